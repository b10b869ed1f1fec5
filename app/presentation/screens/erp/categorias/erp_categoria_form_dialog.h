#pragma once

#include "app/domain/entities/erp/erp_categoria.h"
#include "app/presentation/screens/erp/consola/registro_consola_erp.h"
#include "app/presentation/screens/erp/widgets/dialogo_color_icono.h"

#include <functional>
#include <optional>

class QComboBox;

namespace korvel::ui {
class BottomSheet;
class RuedaCarga;
} // namespace korvel::ui

namespace korvel::ui::erp {

// Creates or edits a ledger category or subcategory: its kind (fixed once stored), name, group, one of twelve
// colours and one of nineteen icons. It stores the category through the ledger and closes with the stored one; a
// failed save keeps everything typed.
class ErpCategoriaFormDialog : public DialogoColorIcono {
    Q_OBJECT
public:
    ErpCategoriaFormDialog(ErpProvider* erp, const ProfileProvider* perfil, const AperturaCategoria& apertura,
                           QWidget* parent = nullptr);
    // A dialog whose content is at most 480 wide; `alCerrar` gets the stored category, or none when closed
    // without saving (never after `contexto` died).
    static BottomSheet* show(QWidget* contexto, ErpProvider* erp, const ProfileProvider* perfil,
                             const AperturaCategoria& apertura,
                             std::function<void(std::optional<domain::ErpCategoria>)> alCerrar = {});

    const QString& tipo() const { return _tipo; }
    const std::optional<QString>& idGrupo() const { return _idGrupo; }

protected:
    void guardar() override;
    void ponerGuardando(bool si) override;

private:
    void ponerTipo(const QString& tipo);
    QString textoBoton() const;

    std::optional<domain::ErpCategoria> _editada;
    std::optional<QString> _idPadre;
    QString _tipo;
    std::optional<QString> _idGrupo;
    QPushButton* _gasto;
    QPushButton* _ingreso;
    QComboBox* _grupo;
    RuedaCarga* _rueda;
};

} // namespace korvel::ui::erp
