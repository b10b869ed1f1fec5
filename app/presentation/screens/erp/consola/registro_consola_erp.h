#pragma once

#include "app/domain/entities/erp/erp_categoria.h"
#include "app/domain/entities/erp/erp_transaccion.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QWidget;

namespace korvel::ui::erp {

// The entries of the console's drawer, in the drawer's order.
enum class EntradaConsola {
    inicio,
    cuentas,
    graficos,
    categorias,
    proveedores,
    mermas,
    pagosHabituales,
    recordatorios,
    ajustes,
};
inline constexpr std::array<EntradaConsola, 9> kEntradasConsola = {
    EntradaConsola::inicio,          EntradaConsola::cuentas,       EntradaConsola::graficos,
    EntradaConsola::categorias,      EntradaConsola::proveedores,   EntradaConsola::mermas,
    EntradaConsola::pagosHabituales, EntradaConsola::recordatorios, EntradaConsola::ajustes,
};

// The drawer's title of an entry ("Inicio", "Cuentas (Grupos)", ...), its icon name and the object name of its
// screen (the placeholder's until the screen is registered).
QString tituloEntrada(EntradaConsola entrada);
const char* iconoEntrada(EntradaConsola entrada);
QString pantallaEntrada(EntradaConsola entrada);

// A drawer badge: shown when `cuenta` is at least 1; red or else blue.
struct InsigniaConsola {
    int cuenta = 0;
    bool roja = false;
};

// What the transaction form opens with: an entry to edit, or a new one of `tipo` ("gasto" or "ingreso") in the
// group `idGrupo` (none: consolidated) and, from a category's detail, that category.
struct AperturaTransaccion {
    std::optional<domain::ErpTransaccion> existente;
    QString tipo;
    std::optional<QString> idGrupo;
    std::optional<QString> idCategoria;
};

// What the category form opens with: a new category of `tipo` in `idGrupo` (none: no group), a new subcategory of
// `idCategoriaPadre`, or `existente` to edit.
struct AperturaCategoria {
    std::optional<domain::ErpCategoria> existente;
    QString tipo;
    std::optional<QString> idGrupo;
    std::optional<QString> idCategoriaPadre;
};

// The places of the ERP console that other features fill: the screen behind each drawer entry, the drawer's two
// counts, what the dashboard loads when it starts, the transaction form and the category detail. One call
// registers each (a later call replaces an earlier one); until then the console opens a labelled placeholder.
// Lives in the service container; GUI thread only. See docs/erp-consola.md.
class RegistroConsolaErp : public QObject {
    Q_OBJECT
public:
    using Fabrica = std::function<QWidget*()>;
    using FuenteInsignia = std::function<InsigniaConsola()>;
    using CargaInicial = std::function<void(const QString& idNegocio)>;
    using FabricaTransaccion = std::function<QWidget*(const AperturaTransaccion&)>;
    using FabricaCategoria = std::function<QWidget*(const domain::ErpCategoria&)>;
    // Opens the category form over `contexto`; `alGuardar` gets the stored category (never after `contexto` died).
    using AbrirFormularioCategoria = std::function<void(QWidget* contexto, const AperturaCategoria&,
                                                        std::function<void(const domain::ErpCategoria&)> alGuardar)>;
    using FabricaCategoriasDeGrupo = std::function<QWidget*(const std::optional<QString>& idGrupo)>;

    // The screen of a drawer entry ("Inicio" is the dashboard and takes none).
    void registrarPantalla(EntradaConsola entrada, Fabrica abrir);
    // The count of "Pagos habituales" or "Recordatorios"; call avisarInsignias when it changes.
    void registrarInsignia(EntradaConsola entrada, FuenteInsignia fuente);
    // Run, in registration order, each time a dashboard starts with the business id.
    void registrarCargaInicial(CargaInicial carga);
    void registrarFormularioTransaccion(FabricaTransaccion abrir) { _transaccion = std::move(abrir); }
    void registrarDetalleCategoria(FabricaCategoria abrir) { _categoria = std::move(abrir); }
    void registrarFormularioCategoria(AbrirFormularioCategoria abrir) { _formularioCategoria = std::move(abrir); }
    // The categories screen filtered to one group (the accounts screen's "n categorías").
    void registrarCategoriasDeGrupo(FabricaCategoriasDeGrupo abrir) { _categoriasDeGrupo = std::move(abrir); }

    // Empty when nothing is registered.
    Fabrica pantalla(EntradaConsola entrada) const;
    InsigniaConsola insignia(EntradaConsola entrada) const;
    const std::vector<CargaInicial>& cargasIniciales() const { return _cargas; }
    const FabricaTransaccion& formularioTransaccion() const { return _transaccion; }
    const FabricaCategoria& detalleCategoria() const { return _categoria; }
    const AbrirFormularioCategoria& formularioCategoria() const { return _formularioCategoria; }
    const FabricaCategoriasDeGrupo& categoriasDeGrupo() const { return _categoriasDeGrupo; }

    void avisarInsignias() { emit insigniasCambiaron(); }

    // Lets go of everything registered: the console's services that the factories hold include this registry, so
    // only this ends that circle when the program goes.
    void vaciar();

signals:
    void insigniasCambiaron();

private:
    std::map<EntradaConsola, Fabrica> _pantallas;
    std::map<EntradaConsola, FuenteInsignia> _insignias;
    std::vector<CargaInicial> _cargas;
    FabricaTransaccion _transaccion;
    FabricaCategoria _categoria;
    AbrirFormularioCategoria _formularioCategoria;
    FabricaCategoriasDeGrupo _categoriasDeGrupo;
};

} // namespace korvel::ui::erp
