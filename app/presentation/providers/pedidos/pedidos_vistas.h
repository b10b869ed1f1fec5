#pragma once

#include "app/domain/entities/catalogo/categoria.h"
#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/entities/cortes_caja/corte_caja.h"
#include "app/domain/entities/pedidos/pedidos_columna_config.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"
#include "app/domain/enums/pedidos_tab.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

// The orders board's views over a day of sales: channels, sub-filters, search, drivers, business lines,
// sorting, counts, columns and the day total. Pure functions; the board holder keeps the state.
namespace korvel::ui::pedidos {

using domain::PedidosTab;
using domain::SubFiltroModalidad;
using domain::Venta;

// A view is pointers into the holder's current list (which is replaced as a whole, never changed in place).
using Vista = std::vector<const Venta*>;

enum class FiltroTipoServicio {
    todos,
    productos,
    autolavado,
    barberia,
};

// The board holds `todos` only; every sale passes.
enum class FiltroEstadoPago {
    todos,
};

// Stored in local preferences by member name.
enum class OrdenPedidos {
    masRecientes,
    masAntiguos,
    mayorMonto,
    mesaOFolio,
};
QString toWire(OrdenPedidos orden);
std::optional<OrdenPedidos> ordenPedidosFromWire(const QString& texto);

// The value of the driver filter for orders without a driver.
inline const QString kSinAsignar = QStringLiteral("__sin_asignar__");

// Delivery by the fee (channels): domicilio; llevar with "domicilio"; llevar not "pasa" with an address or a fee.
bool esEnvio(const Venta& venta);
// The channel's membership test.
bool coincideTab(PedidosTab tab, const Venta& venta);
// The modality within a channel; `dia` is the board's chosen day.
bool coincideSubFiltro(PedidosTab tab, const Venta& venta, SubFiltroModalidad subFiltro, const QDate& dia);
// "__sin_asignar__": neither driver name nor id; otherwise the trimmed, lower-cased names are equal.
bool coincideRepartidor(const Venta& venta, const QString& filtro);
// Deliveries still to collect or still on their way; anything else only while unpaid.
bool coincideSoloPorCobrar(const Venta& venta);

// The business lines a catalogue holds, as sets of product ids.
struct LineasNegocio {
    QSet<QString> autolavado;
    QSet<QString> barberia;
    QSet<QString> generales;
    QSet<QString> aGranel;
    bool catalogoSincronizado = false;
    bool conAutolavado = false;
    bool conBarberia = false;

    // `sincronizadoAntes`: a catalogue was received earlier (the flag never goes back).
    static LineasNegocio desdeCatalogo(const std::vector<domain::Producto>& productos,
                                       const std::vector<domain::Categoria>& categorias, bool sincronizadoAntes);
    bool mismasLineas(const LineasNegocio& otras) const;
};

bool tieneVehiculo(const Venta& venta);
bool ventaTieneAutolavado(const Venta& venta, const LineasNegocio& lineas,
                          const std::vector<domain::DetalleVentaDraft>* drafts = nullptr);
bool ventaTieneBarberia(const Venta& venta, const LineasNegocio& lineas);
bool ventaTieneAGranel(const Venta& venta, const LineasNegocio& lineas);
bool ventaTieneProductos(const Venta& venta, const LineasNegocio& lineas);
bool coincideTipo(const Venta& venta, FiltroTipoServicio tipo, const LineasNegocio& lineas);

// Whether the day's catalogue or a loaded sale has each line.
bool hayAutolavado(const LineasNegocio& lineas, const std::vector<Venta>& ventas);
bool hayBarberia(const LineasNegocio& lineas, const std::vector<Venta>& ventas);
bool hayAGranel(const LineasNegocio& lineas, const std::vector<Venta>& ventas);
bool hayProductosGenerales(const LineasNegocio& lineas, const std::vector<Venta>& ventas);

// The filter state of the board.
struct FiltrosTablero {
    PedidosTab tab = PedidosTab::pendientes;
    SubFiltroModalidad subFiltro = SubFiltroModalidad::todos;
    QString busqueda;
    std::optional<QString> filtroRepartidor;
    std::optional<QSet<QString>> productosEmpleado;
    FiltroTipoServicio tipoServicio = FiltroTipoServicio::todos;
    FiltroEstadoPago estadoPago = FiltroEstadoPago::todos;
    OrdenPedidos orden = OrdenPedidos::masRecientes;
    std::optional<QString> idCorte;
    // The board's chosen day and the device's today (local calendar).
    QDate dia;
    QDate hoy;
};

// Operator's products, chosen cut (unpaid sales of other cuts stay) and, with `aplicarTexto`, the search.
bool coincideConFiltrosBase(const Venta& venta, const FiltrosTablero& filtros, bool aplicarTexto = true);
void ordenarVista(Vista& vista, OrdenPedidos orden);

// The single list.
Vista ventasFiltradas(const std::vector<Venta>& ventas, const FiltrosTablero& filtros, const LineasNegocio& lineas);
int countFor(const std::vector<Venta>& ventas, const FiltrosTablero& filtros, const LineasNegocio& lineas,
             PedidosTab tab);
int countForTipo(const std::vector<Venta>& ventas, const FiltrosTablero& filtros, const LineasNegocio& lineas,
                 FiltroTipoServicio tipo);
int countForRepartidor(const std::vector<Venta>& ventas, const FiltrosTablero& filtros,
                       const std::optional<QString>& repartidor);
int countParaLlevarPasa(const std::vector<Venta>& ventas, const FiltrosTablero& filtros);
int countDomicilioTotal(const std::vector<Venta>& ventas, const FiltrosTablero& filtros);

// Columns.
std::vector<domain::PedidosColumnaConfig> columnasDefault();
Vista ventasBaseParaColumna(const std::vector<Venta>& ventas, const FiltrosTablero& filtros,
                            const LineasNegocio& lineas, const domain::PedidosColumnaConfig& columna,
                            bool aplicarFiltroRepartidor = true);
// A column's list: a sale that a more specific visible column shows is left out of general and plain columns.
Vista ventasParaColumna(const std::vector<Venta>& ventas, const FiltrosTablero& filtros, const LineasNegocio& lineas,
                        const std::vector<domain::PedidosColumnaConfig>& columnas, int numeroColumnas,
                        const domain::PedidosColumnaConfig& columna);
bool columnaTieneRepartidoresAsignados(const std::vector<Venta>& ventas, const FiltrosTablero& filtros,
                                       const LineasNegocio& lineas, const domain::PedidosColumnaConfig& columna);
std::vector<domain::FiltroGiroColumna> girosDisponiblesColumna(const LineasNegocio& lineas,
                                                               const std::vector<Venta>& ventas);

// The money a sale brought in: paid (credit: its paid amount; else total without the delivery fee), or a
// partial payment of an unpaid one.
double montoCobrado(const Venta& venta);
double totalDelDia(const std::vector<Venta>& ventas, const std::vector<domain::CorteCaja>& cortes,
                   const std::optional<QString>& idCorte);

// Start of the chosen day: 06:00 UTC of its date.
QDateTime inicioDiaCdmxUtc(const QDate& dia);
// An open regular register opened before today's start and at most 36 h ago reaches back to its opening.
std::optional<QDateTime> inicioJornadaOverrideUtc(const QDate& dia, const QDate& hoy,
                                                  const std::optional<QDateTime>& inicioCajaRegularUtc,
                                                  const QDateTime& ahoraUtc);

} // namespace korvel::ui::pedidos
