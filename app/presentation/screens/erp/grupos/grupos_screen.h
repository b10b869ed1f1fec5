#pragma once

#include "app/domain/entities/erp/grupo_negocio.h"
#include "app/presentation/widgets/pantalla_lista_consola.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QPointer>

#include <memory>
#include <optional>

class QPushButton;

namespace korvel::ui {
class CatalogoProvider;
class ErpProvider;
class ProfileProvider;
} // namespace korvel::ui

namespace korvel::ui::erp {

class RegistroConsolaErp;

// The business name the group template is offered under.
inline const QString kNombrePlantillaGrupos = QStringLiteral("Car Wash, Restaurante y Bar");

struct ServiciosGrupos {
    std::shared_ptr<ErpProvider> erp;
    std::shared_ptr<const ProfileProvider> perfil; // may be null
    std::shared_ptr<CatalogoProvider> catalogo;    // may be null: the catalogue link then shows an empty menu
    std::shared_ptr<const RegistroConsolaErp> registro;
    QString nombrePlantilla = kNombrePlantillaGrupos;
};

// The console's accounts: every business group with its balance and the consolidated total, each group's catalogue
// link, its ledger categories and transfers, creation, edits and deletion; with no group, the template. Rebuilt
// from the ledger whenever it notifies (the console loads it). One scrolling page of cards.
class GruposScreen : public PantallaListaConsola {
    Q_OBJECT
public:
    explicit GruposScreen(ServiciosGrupos servicios, QWidget* parent = nullptr);

    // The create (no group) or edit dialog; a group just created opens its catalogue link at once.
    void abrirModalGrupo(const std::optional<domain::GrupoNegocio>& grupo = {});
    void confirmarEliminarGrupo(const domain::GrupoNegocio& grupo);
    void crearPlantillaGrupos();
    void abrirCatalogo(const domain::GrupoNegocio& grupo);
    void abrirCategorias(const QString& idGrupo);
    void abrirTransferencia(const std::optional<QString>& idGrupoOrigen);

protected:
    void recargar() override {}

private:
    void refrescar();
    QWidget* vistaLista();
    QWidget* vistaVacia();
    QWidget* tarjetaResumen();
    QWidget* tarjetaGrupo(const domain::GrupoNegocio& grupo, bool conTransferencia);
    // A message after an awaited call, only while the screen is shown.
    void avisar(const QString& texto, SnackBar::Kind tipo, int duracion = 4000);

    ServiciosGrupos _servicios;
    QPushButton* _transferirBarra = nullptr;
};

} // namespace korvel::ui::erp
