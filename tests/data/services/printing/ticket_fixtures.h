/*
 * Supplies the sample sales, lines, names, payments and logo that the ticket tests print. The
 * sales form a chain: ventaPagada is copied and changed by ventaDomicilio, that by ventaMesa, and
 * that by ventaAutolavado, so a field set early reaches the later ones unless it is cleared on the
 * way. Line ids d1 to d4 tie the sale lines to the names in draftsMuestra. The values are
 * constants, because stored byte streams are compared with what is printed from them.
 */
#pragma once

#include "app/core/json/json.h"
#include "app/data/services/printing/ticket_venta_textos.h"
#include "app/domain/entities/cortes_caja/movimiento_caja.h"
#include "app/domain/entities/ventas/venta.h"

#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QPainter>

namespace korvel::test::tickets {

using core::json::Json;

// Local wall time in the pinned test zone (America/Mexico_City).
inline QDateTime local(int day, int hour, int minute) {
    // No zone is given, so Qt reads this as the local time of the process; in another zone the
    // same call means another instant. Year and month are fixed, and only the day of March 2026
    // varies.
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute));
}

inline domain::DetalleVenta linea(const QString& id, int cantidad, double precio, std::vector<Json> opciones = {}) {
    domain::DetalleVenta detalle;
    detalle.idDetalle = id;
    detalle.idVenta = QStringLiteral("v1");
    detalle.idProducto = QStringLiteral("prod-") + id;
    detalle.cantidad = cantidad;
    detalle.precioUnitario = precio;
    detalle.subtotal = precio * cantidad;
    detalle.opciones = std::move(opciones);
    return detalle;
}

inline domain::DetalleVentaDraft draft(const QString& nombre, std::optional<QString> variante = std::nullopt) {
    domain::DetalleVentaDraft d;
    d.nombreProducto = nombre;
    d.nombreVariante = std::move(variante);
    return d;
}

// Four lines that show every way a line prints: a variant with options (one linked to the quantity),
// a package with extra pieces, a weighed line and a line with a kitchen note and a name Latin-1 lacks.
inline std::vector<domain::DetalleVenta> lineasMuestra() {
    // The linked option o2 is listed three times, once for each of the 3 units, while o1 appears
    // once.
    auto tacos = linea(
        "d1", 3, 35.0,
        {Json{{"id", "o1"}, {"nombre", "Queso extra"}, {"precioExtra", 10.0}},
         Json{{"id", "o2"}, {"nombre", "Tortilla de harina"}, {"precioExtra", 0.0}, {"vincular_cantidad", true}},
         Json{{"id", "o2"}, {"nombre", "Tortilla de harina"}, {"precioExtra", 0.0}, {"vincular_cantidad", true}},
         Json{{"id", "o2"}, {"nombre", "Tortilla de harina"}, {"precioExtra", 0.0}, {"vincular_cantidad", true}}});
    // The quantity counts pieces: a package of 12 plus 2 extra makes 14.
    auto alitas = linea("d2", 14, 15.0,
                        {Json{{"id", "paquete_p1"},
                              {"nombre", "Docena"},
                              {"esPaquete", true},
                              {"paquete_nombre", "Docena"},
                              {"paquete_cantidad", 12},
                              {"piezas_extra", 2}}});
    // Replaces the 14 x 15.0 = 210.0 that linea worked out, since a package is not priced by the
    // piece.
    alitas.subtotal = 190.0;
    auto carnitas = linea("d3", 1, 120.0);
    // A weighed line keeps quantity 1 and is priced by weight: 1500 g is 1.5 kg, and 1.5 x 120.0
    // gives the 180.0 set below.
    carnitas.pesoGramos = 1500.0;
    carnitas.unidadMedida = QStringLiteral("kg");
    carnitas.subtotal = 180.0;
    auto cafe = linea("d4", 2, 28.0);
    cafe.notasCocina = QStringLiteral("Sin azúcar 🙏, leche de almendra");
    return {tacos, alitas, carnitas, cafe};
}

inline data::DraftsPorLinea draftsMuestra() {
    // The keys must equal the idDetalle values in lineasMuestra. Only d1 has a variant, so names
    // with and without one are both printed.
    return {{QStringLiteral("d1"), draft(QStringLiteral("Tacos al pastor"), QStringLiteral("Orden grande"))},
            {QStringLiteral("d2"), draft(QStringLiteral("Alitas BBQ"))},
            {QStringLiteral("d3"), draft(QStringLiteral("Carnitas"))},
            {QStringLiteral("d4"), draft(QStringLiteral("Café ☕ de olla"))}};
}

// A paid counter sale with discounts, points, an extra charge, VAT, a tip and change.
inline domain::Venta ventaPagada() {
    domain::Venta v;
    v.idVenta = QStringLiteral("v1");
    v.folio = QStringLiteral("A-1024");
    v.idNegocio = QStringLiteral("n1");
    v.creadoEn = local(14, 13, 5);
    v.tipoEntrega = domain::TipoEntrega::local;
    v.estadoVenta = domain::EstadoVenta::pagada;
    v.metodoPago = domain::MetodoPago::efectivo;
    v.detalles = lineasMuestra();
    v.subtotal = 530.0;
    v.descuento = 30.0;
    v.descuentoPuntos = 10.0;
    v.puntosCanjeados = 100;
    v.puntosGanados = 25;
    v.cargosExtra = {domain::CargoExtraItem{QStringLiteral("c1"), QStringLiteral("Servicio"), 0.0, 10.0}};
    v.propina = 50.0;
    v.redondeo = -0.4;
    v.iva = 80.0;
    v.total = 672.6;
    v.montoPagado = 672.6;
    // The cash fields agree with each other: 700.0 received less 672.6 paid leaves 27.4 in change.
    v.montoRecibido = 700.0;
    v.cambio = 27.4;
    v.nombreClienteMostrador = QStringLiteral("Begoña Núñez");
    v.telefonoCliente = QStringLiteral("55 1234 5678");
    v.idCliente = QStringLiteral("c-77");
    v.origenVenta = QStringLiteral("pos");
    return v;
}

// A delivery sale scheduled for later, with receiver, coordinates and a delivery fee, paid by card.
inline domain::Venta ventaDomicilio() {
    // Starts from the paid sale, so the lines, customer phone, customer id and paid state carry
    // over. What a card delivery must not show is cleared below.
    domain::Venta v = ventaPagada();
    v.folio = QStringLiteral("D-88");
    v.tipoEntrega = domain::TipoEntrega::llevar;
    v.subTipoEntrega = QStringLiteral("domicilio");
    v.agendadoPara = local(14, 15, 30);
    v.costoEnvio = 45.0;
    v.direccionEntregaSnapshot = QStringLiteral("Calle Piñón 12, Col. Centro");
    v.latitudEntrega = 19.4326;
    v.longitudEntrega = -99.1332;
    v.nombreDestinatario = QStringLiteral("José");
    v.telefonoDestinatario = QStringLiteral("5598765432");
    v.nombreClienteMostrador.reset();
    v.metodoPago = domain::MetodoPago::tarjeta;
    // With discounts, points, charges, VAT, rounding and tip all gone, the total is just 530.0
    // plus the 45.0 delivery fee, 575.0.
    v.descuento = 0;
    v.descuentoPuntos = 0;
    v.puntosCanjeados = 0;
    v.puntosGanados = 0;
    v.cargosExtra.clear();
    v.iva = 0;
    v.redondeo = 0;
    v.propina = 0;
    v.total = 575.0;
    v.montoPagado = 575.0;
    v.montoRecibido.reset();
    v.cambio.reset();
    return v;
}

// A table's order still to be paid.
inline domain::Venta ventaMesa() {
    // The delivery fields must be cleared one by one, because any field left over from
    // ventaDomicilio would make this look like a delivery. A new delivery field set there needs a
    // reset here too.
    domain::Venta v = ventaDomicilio();
    v.folio = QStringLiteral("M-7");
    v.tipoEntrega = domain::TipoEntrega::local;
    v.subTipoEntrega.reset();
    v.agendadoPara.reset();
    v.costoEnvio = 0;
    v.direccionEntregaSnapshot.reset();
    v.latitudEntrega.reset();
    v.longitudEntrega.reset();
    v.nombreDestinatario.reset();
    v.telefonoDestinatario.reset();
    v.idMesa = QStringLiteral("mesa-4");
    v.nombreMesa = QStringLiteral("Terraza 4");
    v.estadoVenta = domain::EstadoVenta::pendientePago;
    v.metodoPago.reset();
    v.montoPagado = 0;
    // Back to the subtotal of 530.0, now that the delivery fee is zero.
    v.total = 530.0;
    return v;
}

// A car wash order with a vehicle snapshot.
inline domain::Venta ventaAutolavado() {
    // Inherits the unpaid state and the amounts of ventaMesa. A test that wants a paid wash sets
    // state, method and amounts itself.
    domain::Venta v = ventaMesa();
    v.folio = QStringLiteral("L-15");
    v.idMesa.reset();
    v.nombreMesa.reset();
    v.tipoEntrega = domain::TipoEntrega::local;
    v.nombreClienteMostrador = QStringLiteral("Ramón");
    v.vehiculoSnapshot = Json{{"marca_modelo", "Nissan Versa"},
                              {"color", "Gris"},
                              {"tipo_tamano", "suv_grande"},
                              {"placa", "abc-123"},
                              {"notas", "Rayón en la puerta"}};
    v.numeroTapetes = 4;
    v.detalles = {linea("d1", 1, 180.0)};
    return v;
}

// An incoming payment at 12:00 on 14 March. The id is the same on every call, so two of these
// differ only in amount and method.
inline domain::MovimientoCaja abono(double monto, const QString& metodo) {
    domain::MovimientoCaja m;
    m.idMovimiento = QStringLiteral("mov-1");
    m.monto = monto;
    m.metodoPago = metodo;
    m.tipo = domain::TipoMovimientoCaja::entrada;
    m.creadoEn = local(14, 12, 0);
    return m;
}

// A small PNG logo, wider than the paper.
inline QByteArray logoPng() {
    QImage image(420, 120, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so without this fill the background could change from run
    // to run.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRect(20, 10, 380, 100));
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(150, 40, 120, 40));
    // The painter must let go of the image before it is saved.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace korvel::test::tickets
