// The incoming order's card as texts: titles and kinds by table and origin, initials, elapsed times, the total
// once the POS total arrives, the deposit of an appointment paid by transfer, 12-hour times, accept labels and
// the contact links.

#include "app/presentation/widgets/pos/notifications/vista_pedido_entrante.h"

#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;
using domain::TipoEntrega;

// Fills the input of vistaPedidoEntrante and compares the finished texts it returns. The current
// time travels inside the input, so elapsed times do not depend on the machine's clock. Tests
// start from entrada(), overwrite the fields they are about and then ask for the view. A view is a
// plain result that does not follow later changes to its input, so it has to be requested again
// after each one.
const QDateTime kAhora(QDate(2026, 12, 19), QTime(13, 0));

// Sets only what the tests share: a total of 149.90 and a creation time 90 seconds before kAhora.
// Payment method, lines and POS total keep their defaults, and later tests rely on those to get
// the cash label and the loading text.
EntradaPedidoEntrante entrada(TipoEntrega tipo, std::optional<QString> nombre) {
    EntradaPedidoEntrante e;
    e.venta.idVenta = u"v-1"_s;
    e.venta.folio = u"A-7"_s;
    e.venta.tipoEntrega = tipo;
    e.venta.nombreClienteMostrador = std::move(nombre);
    e.venta.total = 149.9;
    e.venta.creadoEn = kAhora.addSecs(-90);
    e.ahora = kAhora;
    return e;
}

TEST(VistaPedidoEntranteTest, TitleKindAndAcceptLabelFollowTheTableAndTheOrigin) {
    struct Caso {
        const char* nombre;
        TipoEntrega tipo;
        std::optional<QString> cliente;
        std::optional<QString> nombreMesa;
        std::optional<QString> idMesa;
        bool kiosco;
        QString titulo, tipoTexto, aceptar;
    };
    // An absent name and an empty one differ: the delivery without a name is titled "Cliente B2C",
    // while the appointment with an empty name gets an empty title. A blank table name counts as
    // none, and a name that already begins with "Mesa" does not get the word twice. Titles are in
    // capitals, but the accept label keeps the table's own spelling.
    const std::vector<Caso> casos = {
        {"named table",
         TipoEntrega::local,
         u"Ana"_s,
         u"terraza 2"_s,
         {},
         false,
         u"MESA TERRAZA 2 · Ana"_s,
         u"MESA TERRAZA 2"_s,
         u"Aceptar y Enviar a Cocina (terraza 2)"_s},
        {"table stored with the word",
         TipoEntrega::local,
         u"Ana"_s,
         u"Mesa 1"_s,
         {},
         false,
         u"MESA 1 · Ana"_s,
         u"MESA 1"_s,
         u"Aceptar y Enviar a Cocina (Mesa 1)"_s},
        {"unknown table",
         TipoEntrega::local,
         {},
         u"  "_s,
         u"m-x"_s,
         false,
         u"Cliente B2C"_s,
         u"LOCAL"_s,
         u"Aceptar y Mandar a Cocina"_s},
        {"table found by id",
         TipoEntrega::local,
         {},
         {},
         u"m-1"_s,
         true,
         u"MESA BARRA 1 · Autoservicio"_s,
         u"MESA BARRA 1"_s,
         u"Aceptar y Enviar a Cocina (Barra 1)"_s},
        {"take-away",
         TipoEntrega::llevar,
         u"Mario"_s,
         {},
         {},
         false,
         u"Mario"_s,
         u"PARA LLEVAR"_s,
         u"Aceptar pedido"_s},
        {"delivery", TipoEntrega::domicilio, {}, {}, {}, false, u"Cliente B2C"_s, u"DOMICILIO"_s, u"Aceptar pedido"_s},
        {"appointment", TipoEntrega::agendar, u""_s, {}, {}, false, u""_s, u"AGENDA"_s, u"Aceptar cita"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto e = entrada(c.tipo, c.cliente);
        e.venta.nombreMesa = c.nombreMesa;
        e.venta.idMesa = c.idMesa;
        e.venta.origenVenta = c.kiosco ? u"autoservicio"_s : u"b2c"_s;
        domain::Mesa barra;
        barra.id = u"m-1"_s;
        barra.nombre = u"Barra 1"_s;
        // Only m-1 is known, so the id m-x in the unknown table case finds nothing and the order
        // is treated as having no table.
        e.mesas = {barra};
        const auto v = vistaPedidoEntrante(e);
        EXPECT_EQ(v.titulo, c.titulo);
        EXPECT_EQ(v.tipo, c.tipoTexto);
        EXPECT_EQ(v.aceptar, c.aceptar);
    }
}

TEST(VistaPedidoEntranteTest, InitialsElapsedTimesAndContactDigits) {
    // A single word gives up to two of its letters, two words give the first letter of each, and
    // extra spaces do not count as words. A blank or absent name gives CL.
    EXPECT_EQ(inicialesCliente(u"ana"_s), u"AN"_s);
    EXPECT_EQ(inicialesCliente(u"a"_s), u"A"_s);
    EXPECT_EQ(inicialesCliente(u"  rosa   díaz  "_s), u"RD"_s);
    EXPECT_EQ(inicialesCliente(u"   "_s), u"CL"_s);
    EXPECT_EQ(inicialesCliente(std::nullopt), u"CL"_s);

    // Units are rounded down, so 3 hours 59 minutes reads as 3 h. The negative entry is an order
    // created five minutes after the current time, as when two clocks disagree, and it reads like
    // a new one.
    const std::vector<std::pair<qint64, QString>> transcurridos = {
        {59, u"hace unos instantes"_s},      {60, u"hace 1 min"_s},
        {3 * 3600 + 59 * 60, u"hace 3 h"_s}, {24 * 3600, u"hace 1 d"_s},
        {-300, u"hace unos instantes"_s},
    };
    for (const auto& [segundos, texto] : transcurridos) {
        EXPECT_EQ(tiempoTranscurrido(kAhora.addSecs(-segundos), kAhora), texto) << segundos;
    }
    // Punctuation goes and so does the leading 52, which leaves ten digits. A number with only
    // eight is kept as it is.
    EXPECT_EQ(digitosContacto(u"+52 (55) 1234-5678"_s), u"5512345678"_s);
    EXPECT_EQ(digitosContacto(u"5512-3456"_s), u"55123456"_s);
}

TEST(VistaPedidoEntranteTest, TotalsDepositsAndScheduledTimes) {
    auto e = entrada(TipoEntrega::llevar, u"Mario"_s);
    EXPECT_EQ(vistaPedidoEntrante(e).total, u"$149.90"_s);
    EXPECT_EQ(vistaPedidoEntrante(e).pago, u"Efectivo"_s);
    e.totalPos = 160.01;
    EXPECT_EQ(vistaPedidoEntrante(e).total, u"$160.01"_s) << "the POS total once it arrives";

    // Returns the deposit and the balance, each compared exactly. Half of 200.01 is 100.005, which
    // rounds up to 100.01, and the balance is what remains, 100.00, so the two still add up to the
    // total.
    EXPECT_EQ(anticipoCita(250.50, 50), (std::pair<double, double>(125.25, 125.25)));
    EXPECT_EQ(anticipoCita(99, 30), (std::pair<double, double>(29.70, 69.30)));
    EXPECT_EQ(anticipoCita(0.50, 100), (std::pair<double, double>(0.50, 0)));
    EXPECT_EQ(anticipoCita(200.01, 50), (std::pair<double, double>(100.01, 100))) << "half a centavo rounds up";

    auto cita = entrada(TipoEntrega::agendar, u"Ana"_s);
    // An appointment, a transfer and a percentage together bring up the deposit notice and change
    // the accept label.
    cita.venta.metodoPago = domain::MetodoPago::transferencia;
    cita.venta.total = 250.5;
    cita.porcentajeAnticipo = 50;
    cita.venta.agendadoPara = QDateTime(QDate(2026, 12, 21), QTime(13, 7));
    const auto v = vistaPedidoEntrante(cita);
    EXPECT_EQ(v.avisoTransferencia.value(0), u"Anticipo Requerido (50%): $125.25 · Saldo: $125.25"_s);
    EXPECT_EQ(v.horario, u"Cita: 21 de diciembre a las 1:07 PM"_s);
    EXPECT_EQ(v.aceptar, u"Aceptar cita con anticipo"_s);
    EXPECT_EQ(v.pago, u"Transferencia"_s);

    // The two edges of the 12-hour clock: hours 0 and 12 are both written as 12, apart only by AM
    // and PM.
    const std::vector<std::pair<QTime, QString>> horas = {
        {QTime(0, 5), u"Hora de recolección programada: 12:05 AM"_s},
        {QTime(12, 0), u"Hora de recolección programada: 12:00 PM"_s}};
    for (const auto& [hora, texto] : horas) {
        auto llevar = entrada(TipoEntrega::llevar, u"Mario"_s);
        llevar.venta.agendadoPara = QDateTime(QDate(2026, 12, 20), hora);
        EXPECT_EQ(vistaPedidoEntrante(llevar).horario, texto);
    }
    auto domicilio = entrada(TipoEntrega::llevar, u"Mario"_s);
    // The type is still take-away; the subtype alone turns the wording from pick-up to delivery.
    domicilio.venta.subTipoEntrega = u"domicilio"_s;
    domicilio.venta.agendadoPara = QDateTime(QDate(2026, 12, 20), QTime(13, 7));
    EXPECT_EQ(vistaPedidoEntrante(domicilio).horario, u"Hora de entrega programada: 1:07 PM"_s);
}

TEST(VistaPedidoEntranteTest, LinesLoadingCancelledOrdersAndTheKioskStillToCharge) {
    auto e = entrada(TipoEntrega::llevar, u"Mario"_s);
    // No lines have been set yet, which reads as still loading and not as an empty order.
    EXPECT_EQ(vistaPedidoEntrante(e).resumen, u"Cargando detalles…"_s);
    domain::DetalleVentaDraft taco;
    taco.cantidad = 2;
    taco.nombreProducto = u"Taco al pastor"_s;
    taco.notas = u"sin cebolla"_s;
    // The option with an empty name is left out, so the row joins only Verde and Queso with no gap
    // between them.
    taco.opciones = {core::json::Json{{"nombre", "Verde"}}, core::json::Json{{"nombre", ""}},
                     core::json::Json{{"nombre", "Queso"}}};
    domain::DetalleVentaDraft agua;
    agua.cantidad = 1;
    agua.nombreProducto = u"Agua fresca"_s;
    agua.nombreVariante = u"Grande"_s;
    e.lineas = {{{u"d1"_s, taco}, {u"d2"_s, agua}}};
    auto v = vistaPedidoEntrante(e);
    // The summary carries quantities, names and variants. Notes and options appear only in the
    // detailed lines, the options on a row of their own.
    EXPECT_EQ(v.resumen, u"2x Taco al pastor · 1x Agua fresca (Grande)"_s);
    EXPECT_EQ(v.lineas, (QStringList{u"2x Taco al pastor · \"sin cebolla\""_s, u"• Verde · Queso"_s,
                                     u"1x Agua fresca (Grande)"_s}));

    e.venta.estadoPedido = domain::EstadoPedido::cancelado;
    // The phone is set so that the empty link below is due to the cancellation and not to a
    // missing number.
    e.venta.telefonoCliente = u"5511112222"_s;
    e.venta.metodoPago = domain::MetodoPago::transferencia;
    v = vistaPedidoEntrante(e);
    EXPECT_TRUE(v.cancelado);
    EXPECT_EQ(v.franjaCancelado, u"Cancelado por el cliente"_s);
    EXPECT_TRUE(v.motivoCancelado.isEmpty());
    EXPECT_TRUE(v.enlaceWhatsAppConMensaje.isEmpty()) << "no contact for a cancelled order";
    e.venta.motivoCancelacion = u"Tardaba mucho"_s;
    EXPECT_EQ(vistaPedidoEntrante(e).franjaCancelado, u"Cancelado por cliente: Tardaba mucho"_s);

    // The pending payment replaces the method on the label, which would otherwise say cash as for
    // the plain order above.
    auto kiosco = entrada(TipoEntrega::local, {});
    kiosco.venta.origenVenta = u"autoservicio"_s;
    kiosco.venta.estadoVenta = domain::EstadoVenta::pendientePago;
    EXPECT_EQ(vistaPedidoEntrante(kiosco).pago, u"Por cobrar"_s);
}

} // namespace
} // namespace korvel::ui
