#pragma once

#include "app/core/utils/formatters.h"
#include "app/domain/entities/marketing/cupon.h"
#include "app/domain/enums/metodo_pago.h"
#include "app/domain/enums/tipo_entrega.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

// What the checkout controls show, as pure functions of the values their owner passes in; the widgets only
// draw these.
namespace korvel::ui::cobro {

// Phone quick amounts: the total rounded up to 50, to 100, that plus 100, and rounded up to 500; whole pesos,
// no repeats, ascending.
std::vector<int> montosRapidos(double total);
// Tablet bills: always four, each strictly above the total.
std::vector<double> denominacionesInteligentes(double total);
// "$250" when whole, "$1234.50" otherwise; no thousands separators.
QString etiquetaDenominacion(double monto);
// The received-amount text a denomination writes: "250" or "1234.50".
QString textoDenominacion(double monto);

// A button's look as a tone name the widgets map to the theme.
enum class Tono {
    neutro,
    verde,
    ambar,
    rojo,
    azul,
    indigo,
    morado,
};

struct BotonConfirmar {
    QString etiqueta;
    Tono tono = Tono::verde;
    bool habilitado = false;
};
// First matching row: processing, partial, credit, cash, food only, other.
BotonConfirmar botonConfirmar(bool procesando, bool puedeConfirmar, bool esParcial, domain::MetodoPago metodo,
                              double recibido, double cambio, double totalACobrar, bool soloComida);

// The tablet's card and transfer hint; empty for cash and credit.
QString textoSplitManager(domain::MetodoPago metodo, double recibido, double total, bool esParcial, bool esDomicilio);
Tono tonoSplitManager(domain::MetodoPago metodo);

// Phone cash field's side box.
struct CajaCambio {
    QString titulo;
    QString monto;
    Tono tono = Tono::neutro;
};
CajaCambio cajaCambio(double recibido, double diferencia);

// A customer counts as identified: phone of 7 or more characters, an id, or a counter name that is not a
// placeholder ("deuda general", anything with "mostrador").
bool tieneCliente(const std::optional<QString>& nombreMostrador, const std::optional<QString>& telefono,
                  const std::optional<QString>& idCliente);

// The coupon tests in their order: found, offline customer coupon, customer, validity, minimum, discount.
struct CuponAceptado {
    domain::Cupon cupon;
    double descuento = 0.0;
};
std::variant<QString, CuponAceptado> validarCupon(const std::optional<domain::Cupon>& cupon, bool enLinea,
                                                  const std::optional<QString>& idCliente, double subtotal);
// "Cupón "APERTURA50" aplicado. Descuento: -$50"
QString avisoCuponAplicado(const domain::Cupon& cupon, double descuento);
// The code as looked up: trimmed, upper case.
QString normalizarCodigoCupon(const QString& texto);

QString tituloEditorMonto(domain::MetodoPago metodo);
// "Cobrar 3 Pedidos (#101, #102, #103)": the main folio first, then each further one.
QString tituloCobroConjunto(const QString& folioPrincipal, const QStringList& foliosAdicionales);

// Totals panels.
struct TextosTotales {
    QString titulo;      // "TOTAL A COBRAR" / "SALDO A COBRAR (DIFERENCIA)"
    QString monto;       // the amount to charge
    QString pagadoAntes; // empty unless re-charging
    QStringList notas;   // the driver and food-only notes
};
TextosTotales textosTotalCard(double total, bool esRecobro, double pagadoAntes, domain::TipoEntrega tipo,
                              double costoEnvio, domain::MetodoPago metodo, bool soloComida);
TextosTotales textosResumenTotales(double total, bool esRecobro, double pagadoAntes, domain::TipoEntrega tipo,
                                   double costoEnvio, domain::MetodoPago metodo, bool soloComida);
struct CajasResumen {
    QString tituloRecibido; // "Efectivo recibido", "Monto transferido", "Monto con tarjeta"
    QString recibido;       // the text after its "$", "$0.00" when empty
    bool recibidoVacio = true;
    QString tituloDerecha; // "Cambio", "Saldo pendiente", "Saldo al repartidor"
    QString derecha;
    bool parcial = false;
};
// Absent for credit (only the dark panel shows).
std::optional<CajasResumen> cajasResumen(domain::MetodoPago metodo, const QString& recibidoTexto, double recibido,
                                         double cambio, double total, bool esParcial, bool esDomicilio);

// Points tile lines, top to bottom; empty when nothing to show.
QStringList lineasPuntos(int puntosDisponibles, double valorPuntos, int puntosCanjeados, double descuentoPuntos);

// Credit card.
struct TarjetaCredito {
    bool identificado = false;
    QString titulo;
    QString telefono; // "Tel: ..." or empty
    QString texto;
};
TarjetaCredito tarjetaCredito(const std::optional<QString>& nombreMostrador, const std::optional<QString>& telefono,
                              const std::optional<QString>& idCliente);

// The offline-host warning line, or empty: only while the print switch is on and a host is named.
QString avisoHostApagado(bool imprimir, const std::optional<QString>& hostApagado);
// "+16% ($12.80)" while the switch is on and the tax above 0, else empty.
QString insigniaIva(bool aplicarIva, double iva);
QString subtituloIva(bool aplicarIva);

} // namespace korvel::ui::cobro
