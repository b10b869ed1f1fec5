// The order meta card's rows as a pure function of the order and the holders' facts (kinds, schedule texts,
// table, tip with its server, driver, payment, the phone chip by role and digits, the request banner, the
// desktop columns), and the delivery block's texts (the map link, the receiver's WhatsApp, the driver message's
// money lines and the basic data).

#include "app/presentation/screens/pedidos/widgets/meta/meta_card_filas.h"
#include "app/presentation/screens/pedidos/widgets/meta/meta_direccion_textos.h"

#include <gtest/gtest.h>

#include <QUrl>
#include <QUrlQuery>

namespace korvel::ui {
namespace {

using domain::EstadoPedido;
using domain::EstadoVenta;
using domain::MetodoPago;
using domain::TipoEntrega;
using domain::UserRole;
using domain::Venta;
using meta_card::AccionFila;
using meta_card::FilaMeta;
using meta_card::HechosMeta;
using meta_card::TonoFila;
using namespace Qt::StringLiterals;

// The order that the cases start from: take-away collected by the customer, $350, created on 5
// March 2025 at 15:05, with no tip, table, driver or scheduled time set here. Each case changes
// just the fields it is about.
Venta base() {
    Venta v;
    v.idVenta = u"v1"_s;
    v.idNegocio = u"n1"_s;
    v.folio = u"A-12"_s;
    v.total = 350;
    v.creadoEn = QDateTime(QDate(2025, 3, 5), QTime(15, 5));
    v.tipoEntrega = TipoEntrega::llevar;
    v.subTipoEntrega = u"pasa"_s;
    return v;
}

// Facts that do not come from the order. The clock is fixed at 16:00 on the day the order was
// created, so texts that depend on the current time stay the same in each run.
HechosMeta hechos() {
    HechosMeta h;
    h.rol = UserRole::cajero;
    h.ahora = QDateTime(QDate(2025, 3, 5), QTime(16, 0));
    return h;
}

// Returns a pointer into the given list, or null when no row has that key. The list must outlive
// the pointer: a temporary is fine within a single expression, but a pointer that is kept needs a
// named list.
const FilaMeta* fila(const std::vector<FilaMeta>& filas, const QString& clave) {
    for (const auto& f : filas) {
        if (f.clave == clave) {
            return &f;
        }
    }
    return nullptr;
}

// Turns a missing row into a fixed text, so a case can state that a row is absent with the same
// comparison it uses for its value.
QString valor(const std::vector<FilaMeta>& filas, const QString& clave) {
    const auto* f = fila(filas, clave);
    return f ? f->valor : u"<sin fila>"_s;
}

// Each case compares the kind, the scheduled time and the table, and whether the date and time
// rows are there. An absent row is as much a part of the result as a text.
TEST(MetaCardFilasTest, KindsScheduleAndTableFollowTheOrder) {
    struct Caso {
        const char* nombre;
        // May be left empty, in which case the basic order is used as it is.
        std::function<void(Venta&)> preparar;
        QString tipo;
        QString cita; // "<sin fila>" when none
        QString etiquetaCita;
        AccionFila accionCita;
        QString mesa;
        bool fechaHora;
    };
    // A take-away time always reads as today: 9 March at 0:30 still gives "Hoy a las 12:30 AM"
    // with the clock on 5 March. Appointments show their own date instead.
    const std::vector<Caso> casos{
        {"pickup", {}, u"Para llevar"_s, u"<sin fila>"_s, {}, AccionFila::ninguna, u"<sin fila>"_s, true},
        {"take-away other day reads today",
         [](Venta& v) { v.agendadoPara = QDateTime(QDate(2025, 3, 9), QTime(0, 30)); }, u"Para llevar"_s,
         u"Hoy a las 12:30 AM"_s, u"Hora recolección"_s, AccionFila::ninguna, u"<sin fila>"_s, true},
        {"home delivery sub-kind",
         [](Venta& v) {
             // The delivery type stays llevar; the sub-kind alone changes the kind text and turns
             // the label from collection time into delivery time.
             v.subTipoEntrega = u"domicilio"_s;
             v.agendadoPara = QDateTime(QDate(2025, 3, 5), QTime(15, 5));
         },
         u"Para llevar (A domicilio)"_s, u"Hoy a las 03:05 PM"_s, u"Hora entrega"_s, AccionFila::ninguna,
         u"<sin fila>"_s, true},
        {"appointment",
         [](Venta& v) {
             // An appointment drops the ordinary date and time rows, and its time can be changed
             // from the card.
             v.tipoEntrega = TipoEntrega::agendar;
             v.agendadoPara = QDateTime(QDate(2025, 3, 7), QTime(9, 0));
         },
         u"Servicio"_s, u"7 de marzo a las 09:00 AM"_s, u"Cita"_s, AccionFila::cambiarCita, u"<sin fila>"_s, false},
        {"delivered appointment has no action",
         [](Venta& v) {
             // Delivery takes away the action but keeps the row and its text.
             v.tipoEntrega = TipoEntrega::agendar;
             v.estadoPedido = EstadoPedido::entregado;
             v.agendadoPara = QDateTime(QDate(2025, 3, 7), QTime(9, 0));
         },
         u"Servicio"_s, u"7 de marzo a las 09:00 AM"_s, u"Cita"_s, AccionFila::ninguna, u"<sin fila>"_s, false},
        {"appointment without time",
         [](Venta& v) { v.tipoEntrega = TipoEntrega::agendar; },
         u"Servicio"_s,
         u"<sin fila>"_s,
         {},
         AccionFila::ninguna,
         u"<sin fila>"_s,
         false},
        {"errand",
         [](Venta& v) {
             // The origin of the sale wins over the delivery type: although the order is local, it
             // reads as an errand and has no table row.
             v.origenVenta = u"mandado"_s;
             v.tipoEntrega = TipoEntrega::local;
         },
         u"Mandado"_s,
         u"<sin fila>"_s,
         {},
         AccionFila::ninguna,
         u"<sin fila>"_s,
         true},
        {"dine-in without table",
         [](Venta& v) { v.tipoEntrega = TipoEntrega::local; },
         u"Local"_s,
         u"<sin fila>"_s,
         {},
         AccionFila::ninguna,
         u"Sin asignar"_s,
         true},
        {"delivered dine-in without table",
         [](Venta& v) {
             // Once delivered there is no table left to assign, so the row goes away instead of
             // saying "Sin asignar".
             v.tipoEntrega = TipoEntrega::local;
             v.estadoPedido = EstadoPedido::entregado;
         },
         u"Local"_s,
         u"<sin fila>"_s,
         {},
         AccionFila::ninguna,
         u"<sin fila>"_s,
         true},
        {"table by id when unnamed",
         [](Venta& v) {
             // The facts used here carry no table name, so the id is shown in its place.
             v.tipoEntrega = TipoEntrega::local;
             v.idMesa = u"m4"_s;
         },
         u"Local"_s,
         u"<sin fila>"_s,
         {},
         AccionFila::ninguna,
         u"m4"_s,
         true},
    };
    for (const auto& c : casos) {
        Venta v = base();
        // Calling an empty std::function would throw, so the case without changes is skipped here.
        if (c.preparar) {
            c.preparar(v);
        }
        const auto filas = meta_card::filas(v, hechos(), false);
        EXPECT_EQ(valor(filas, u"metaTipo"_s), c.tipo) << c.nombre;
        EXPECT_EQ(valor(filas, u"metaCita"_s), c.cita) << c.nombre;
        // Label, action and tone are compared only when the row exists; its absence has already
        // been checked through the text above.
        if (const auto* f = fila(filas, u"metaCita"_s)) {
            EXPECT_EQ(f->etiqueta, c.etiquetaCita) << c.nombre;
            EXPECT_EQ(f->accion, c.accionCita) << c.nombre;
            EXPECT_EQ(f->tono, v.tipoEntrega == TipoEntrega::agendar ? TonoFila::normal : TonoFila::azul) << c.nombre;
        }
        EXPECT_EQ(valor(filas, u"metaMesa"_s), c.mesa) << c.nombre;
        EXPECT_EQ(fila(filas, u"metaFecha"_s) != nullptr, c.fechaHora) << c.nombre;
        EXPECT_EQ(fila(filas, u"metaHora"_s) != nullptr, c.fechaHora) << c.nombre;
        // The row telling when the appointment was booked needs both the appointment type and a
        // time. An appointment without a time therefore has neither this row nor the ordinary date
        // and time.
        EXPECT_EQ(fila(filas, u"metaAgendadoEl"_s) != nullptr,
                  v.tipoEntrega == TipoEntrega::agendar && v.agendadoPara.has_value())
            << c.nombre;
    }
    Venta v = base();
    const auto filas = meta_card::filas(v, hechos(), false);
    EXPECT_EQ(valor(filas, u"metaFecha"_s), u"5 de marzo de 2025"_s);
    EXPECT_EQ(valor(filas, u"metaHora"_s), u"03:05 PM"_s);
}

// Follows the rows that change as a sale moves from pending to paid or cancelled, then checks the
// complete list of rows and their order.
TEST(MetaCardFilasTest, TipDriverTicketStateAndPayment) {
    struct Caso {
        const char* nombre;
        std::function<void(Venta&)> preparar;
        // Passed in through the facts and not through the order, because the name of the server is
        // looked up outside the sale.
        std::optional<QString> atendio;
        QString propina;
        AccionFila accionPropina;
        QString repartidor;
        QString cobro;
        TonoFila tonoCobro;
        QString estado;
    };
    // While payment is pending an empty tip still has a row, so that it can be added. Once the
    // sale is paid or cancelled, an empty tip has no row.
    const std::vector<Caso> casos{
        {"pending pickup",
         {},
         std::nullopt,
         u"Sin propina"_s,
         AccionFila::editarPropina,
         u"Sin asignar"_s,
         u"Pendiente"_s,
         TonoFila::normal,
         u"Recibido"_s},
        {"tip with its server", [](Venta& v) { v.propina = 20; }, u"Lupita"_s, u"+$20 (Lupita)"_s,
         AccionFila::editarPropina, u"Sin asignar"_s, u"Pendiente"_s, TonoFila::normal, u"Recibido"_s},
        {"paid with tip and no server",
         [](Venta& v) {
             // Payment closes the tip: the amount is still shown but can no longer be edited.
             // Compare the case above, with the same 20 and a pending sale.
             v.propina = 20;
             v.estadoVenta = EstadoVenta::pagada;
             v.metodoPago = MetodoPago::tarjeta;
         },
         std::nullopt, u"+$20"_s, AccionFila::ninguna, u"Sin asignar"_s, u"TARJETA (pagada)"_s, TonoFila::normal,
         u"Recibido"_s},
        {"paid without method or tip",
         [](Venta& v) {
             // With no method recorded, a dash stands in its place before "(pagada)".
             v.estadoVenta = EstadoVenta::pagada;
             v.estadoPedido = EstadoPedido::preparado;
         },
         std::nullopt, u"<sin fila>"_s, AccionFila::ninguna, u"Sin asignar"_s, u"- (pagada)"_s, TonoFila::normal,
         u"Listo"_s},
        {"deposit with centavos",
         [](Venta& v) {
             // A partial payment gives the amber tone and keeps the sale pending. The centavos are
             // written out as $100.50, while whole amounts such as +$20 have none, and the blanks
             // around the driver's name are trimmed.
             v.montoPagado = 100.50;
             v.metodoPago = MetodoPago::transferencia;
             v.estadoPedido = EstadoPedido::enCamino;
             v.nombreRepartidor = u" Beto "_s;
         },
         std::nullopt, u"Sin propina"_s, AccionFila::editarPropina, u"Beto"_s,
         u"Abono $100.50 (TRANSFERENCIA) · Pendiente"_s, TonoFila::ambar, u"En camino"_s},
        {"cancelled sale whatever the order state",
         [](Venta& v) {
             // On its own, preparado would read "Listo"; the cancelled sale takes precedence over
             // it.
             v.estadoVenta = EstadoVenta::cancelada;
             v.estadoPedido = EstadoPedido::preparado;
         },
         std::nullopt, u"<sin fila>"_s, AccionFila::ninguna, u"Sin asignar"_s, u"Pendiente"_s, TonoFila::normal,
         u"Cancelado"_s},
        {"fleet driver without phone",
         [](Venta& v) {
             // A driver id without a name still counts as assigned, so the row does not fall back
             // to "Sin asignar".
             v.idRepartidor = u"r1"_s;
             v.estadoPedido = EstadoPedido::repartidorEnPuerta;
         },
         std::nullopt, u"Sin propina"_s, AccionFila::editarPropina, u"Asignado"_s, u"Pendiente"_s, TonoFila::normal,
         u"En puerta"_s},
    };
    for (const auto& c : casos) {
        Venta v = base();
        if (c.preparar) {
            c.preparar(v);
        }
        HechosMeta h = hechos();
        h.atendidoPor = c.atendio;
        const auto filas = meta_card::filas(v, h, false);
        EXPECT_EQ(valor(filas, u"metaPropina"_s), c.propina) << c.nombre;
        // The tip row is missing in some cases, so the pointer is checked before its action is
        // read.
        if (const auto* f = fila(filas, u"metaPropina"_s)) {
            EXPECT_EQ(f->accion, c.accionPropina) << c.nombre;
        }
        EXPECT_EQ(valor(filas, u"metaRepartidor"_s), c.repartidor) << c.nombre;
        EXPECT_EQ(valor(filas, u"metaCobro"_s), c.cobro) << c.nombre;
        EXPECT_EQ(fila(filas, u"metaCobro"_s)->tono, c.tonoCobro) << c.nombre;
        // The payment method can be changed only once the sale is paid; a pending sale or a
        // deposit offers no action.
        EXPECT_EQ(fila(filas, u"metaCobro"_s)->accion,
                  v.estadoVenta == EstadoVenta::pagada ? AccionFila::cambiarMetodoPago : AccionFila::ninguna)
            << c.nombre;
        EXPECT_EQ(valor(filas, u"metaEstado"_s), c.estado) << c.nombre;
        // Unlike the driver, an unknown server gives no row at all.
        EXPECT_EQ(valor(filas, u"metaAtendio"_s), c.atendio.value_or(u"<sin fila>"_s)) << c.nombre;
    }

    // The receipt's printed mark, and the rows in their order.
    Venta v = base();
    HechosMeta h = hechos();
    h.ticketImpreso = true;
    auto filas = meta_card::filas(v, h, false);
    EXPECT_EQ(valor(filas, u"metaTicket"_s), u"Impreso"_s);
    EXPECT_EQ(fila(filas, u"metaTicket"_s)->tono, TonoFila::verde);
    QStringList orden;
    for (const auto& f : filas) {
        orden << f.clave;
    }
    // Compares the whole list, so an extra row, a missing row or a swap all fail. Table, scheduled
    // time and server are absent because the basic order has none of them.
    EXPECT_EQ(orden, (QStringList{u"metaTipo"_s, u"metaPropina"_s, u"metaRepartidor"_s, u"metaFecha"_s, u"metaHora"_s,
                                  u"metaTicket"_s, u"metaEstado"_s, u"metaCobro"_s}));
    // A dine-in order names its server "Mesero"; others "Atendido por".
    v.idMesa = u"m1"_s;
    h.atendidoPor = u"Ana"_s;
    EXPECT_EQ(fila(meta_card::filas(v, h, false), u"metaAtendio"_s)->etiqueta, u"Mesero"_s);
}

// The chip needs both a role that may write to customers and a number with enough digits. The row
// itself appears in each case, with or without the chip.
TEST(MetaCardFilasTest, ThePhoneChipFollowsRoleAndDigits) {
    struct Caso {
        std::optional<UserRole> rol;
        const char* telefono;
        bool chip;
    };
    // Digits are counted without blanks, signs or brackets: ten are enough, and the 13 of "+52 1
    // 33 1234 5678" are accepted too. The mesero case has nine digits, so it tests the length. The
    // cook and the driver have ten and are refused for their role, and so is a user without one.
    const std::vector<Caso> casos{
        {UserRole::cajero, "33 1234 5678", true},      {UserRole::cocinero, "33 1234 5678", false},
        {UserRole::admin, "+52 1 33 1234 5678", true}, {UserRole::lavador, "3312345678", true},
        {UserRole::mesero, "331234567", false},        {UserRole::repartidor, "3312345678", false},
        {std::nullopt, "3312345678", false},           {UserRole::superAdmin, "(33) 1234-5678", true},
    };
    for (const auto& c : casos) {
        Venta v = base();
        v.telefonoCliente = QString::fromUtf8(c.telefono);
        HechosMeta h = hechos();
        h.rol = c.rol;
        // Kept in a variable because the pointer found below refers to a row inside it.
        const auto filas = meta_card::filas(v, h, false);
        const auto* f = fila(filas, u"metaTelefono"_s);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->esTelefono);
        EXPECT_EQ(f->valor, QString::fromUtf8(c.telefono)) << "shown as written";
        EXPECT_EQ(f->chipWhatsApp, c.chip) << c.telefono << " " << (c.rol ? domain::toWire(*c.rol).toStdString() : "");
    }
    // A fleet driver with a phone is a phone row under the driver's name.
    Venta v = base();
    // With id, name and phone all present, the name moves into the label, leaving the value for
    // the phone; without a phone, the earlier cases show the name as the value.
    v.idRepartidor = u"r1"_s;
    v.nombreRepartidor = u"Chuy"_s;
    v.telefonoRepartidor = u"3398765432"_s;
    const auto conRepartidor = meta_card::filas(v, hechos(), false); // the row points into it
    const auto* f = fila(conRepartidor, u"metaRepartidor"_s);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->esTelefono);
    EXPECT_EQ(f->etiqueta, u"Chuy"_s);
    EXPECT_TRUE(f->chipWhatsApp);
}

// Covers what surrounds the ordinary rows: the wash and its timer, the text of a cancellation
// request, the block at the foot of the card and the number of columns.
TEST(MetaCardFilasTest, VehicleRowsBannerFootAndColumns) {
    Venta v = base();
    v.idVehiculoCliente = u"veh1"_s;
    v.vehiculoSnapshot = core::json::Json{{"marca_modelo", "Nissan X-Trail"}, {"color", "Gris"}};
    // The wash began at 15:00 and has no end yet, so it is measured up to the fixed 16:00, giving
    // "1 h".
    v.inicioLavadoEn = QDateTime(QDate(2025, 3, 5), QTime(15, 0));
    HechosMeta h = hechos();
    h.esAutolavado = true;
    auto filas = meta_card::filas(v, h, false);
    EXPECT_NE(fila(filas, u"metaVehiculo"_s), nullptr);
    EXPECT_EQ(fila(filas, u"metaLavado"_s)->etiqueta, u"Lavado en curso"_s);
    EXPECT_EQ(valor(filas, u"metaLavado"_s), u"1 h"_s) << "counted to the card's clock";
    // With an end time the clock no longer matters: 15:00 to 15:42 is 42 minutes, and the label
    // changes from running to finished.
    v.finLavadoEn = QDateTime(QDate(2025, 3, 5), QTime(15, 42));
    filas = meta_card::filas(v, h, false);
    EXPECT_EQ(fila(filas, u"metaLavado"_s)->etiqueta, u"Tiempo de lavado"_s);
    EXPECT_EQ(valor(filas, u"metaLavado"_s), u"42 min"_s);
    EXPECT_EQ(fila(meta_card::filas(v, h, true), u"metaLavado"_s), nullptr) << "a vehicle card stands beside it";
    // The vehicle data is still on the order; turning off this one fact is enough to hide the row.
    h.esAutolavado = false;
    EXPECT_EQ(fila(meta_card::filas(v, h, false), u"metaVehiculo"_s), nullptr);

    // The banner wording depends on the request type: "parcial" speaks of changed products and
    // "total" of a full cancellation.
    domain::SolicitudCancelacion s;
    s.tipo = u"parcial"_s;
    EXPECT_EQ(meta_card::textoSolicitudPendiente(s),
              u"🟡 Pendiente de autorización del Administrador (Modificación de productos)"_s);
    s.tipo = u"total"_s;
    EXPECT_EQ(meta_card::textoSolicitudPendiente(s),
              u"🟡 Pendiente de autorización del Administrador (Cancelación total)"_s);

    // The same order is built up step by step, so each check also includes the fields set before
    // it.
    Venta pie = base();
    EXPECT_EQ(meta_card::pie(pie), meta_card::Pie::ninguno);
    // Any text left after trimming calls for the address block; these four digits would be too few
    // for a chat link.
    pie.telefonoDestinatario = u"  3311 "_s;
    EXPECT_EQ(meta_card::pie(pie), meta_card::Pie::direccion);
    // The recipient's phone is still set, so this shows that an errand takes precedence over the
    // address block.
    pie.origenVenta = u"mandado"_s;
    EXPECT_EQ(meta_card::pie(pie), meta_card::Pie::mandado);
    Venta envio = base();
    envio.subTipoEntrega = std::nullopt;
    // The smallest possible fee is enough, even with no sub-kind and no recipient.
    envio.costoEnvio = 0.01;
    EXPECT_EQ(meta_card::pie(envio), meta_card::Pie::direccion) << "a delivery fee means an address";

    // Two columns need both the flag and enough width. The change lies above 459 and no higher
    // than 600, and without the flag even 900 gives one column.
    EXPECT_EQ(meta_card::columnas(true, 600), 2);
    EXPECT_EQ(meta_card::columnas(true, 459), 1);
    EXPECT_EQ(meta_card::columnas(false, 900), 1);
}

// ---------------------------------------------------------------- the delivery block's texts

Venta entrega(double total, double envio, double pagado, EstadoVenta estado,
              std::optional<MetodoPago> metodo = std::nullopt) {
    Venta v = base();
    v.tipoEntrega = TipoEntrega::domicilio;
    // The total already includes the delivery fee: 350 with a fee of 50 leaves 300 for the food.
    v.total = total;
    v.costoEnvio = envio;
    v.montoPagado = pagado;
    v.estadoVenta = estado;
    v.metodoPago = metodo;
    return v;
}

// The driver pays the business for the food not yet covered and collects from the customer what is
// still owed. Whole lists are compared, so the order of the lines and the absence of others are
// checked too.
TEST(MetaDireccionTextosTest, TheMoneyLinesSayWhoCollectsWhat) {
    struct Caso {
        const char* nombre;
        Venta venta;
        QStringList lineas;
    };
    // For the deposit, food is 350 - 50 = 300 and 300 - 100 = 200 goes to the business, while the
    // customer owes 200 + 50 = 250. A deposit of 300 covers the food exactly and leaves just the
    // fee of 50. Full payment adds a line for the fee of 50, which the driver collects at the
    // till. In the last case the paid state decides, although the recorded amount is 0.
    const std::vector<Caso> casos{
        {"paid in full by card",
         entrega(350, 50, 350, EstadoVenta::pagada, MetodoPago::tarjeta),
         {u"💵 *Total:* $350 (TARJETA)"_s, u"🏪 *Pagar en el negocio:* $0 (Comida pagada)"_s,
          u"💵 *Cobrar en negocio (Caja):* $50 (Envío transferido)"_s,
          u"🛵 *Cobrar al entregar:* $0 (Pedido pagado)"_s}},
        {"unpaid",
         entrega(350, 50, 0, EstadoVenta::pendientePago),
         {u"💵 *Total:* $350"_s, u"🏪 *Pagar en el negocio:* $300"_s,
          u"🛵 *Cobrar al entregar:* $350 ($300 comida + $50 envío)"_s}},
        {"deposit",
         entrega(350, 50, 100, EstadoVenta::pendientePago),
         {u"💵 *Total:* $350 (Anticipo: $100)"_s, u"🏪 *Pagar en el negocio:* $200"_s,
          u"🛵 *Cobrar al entregar:* $250 ($200 comida + $50 envío)"_s}},
        {"unpaid without fee",
         entrega(120.50, 0, 0, EstadoVenta::pendientePago),
         {u"💵 *Total:* $120.50"_s, u"🏪 *Pagar en el negocio:* $120.50"_s, u"🛵 *Cobrar al entregar:* $120.50"_s}},
        {"food paid, fee due",
         entrega(350, 50, 300, EstadoVenta::pendientePago),
         {u"💵 *Total:* $350 (Anticipo: $300)"_s, u"🏪 *Pagar en el negocio:* $0 (Comida pagada)"_s,
          u"🛵 *Cobrar al entregar:* $50 (Tarifa de envío)"_s}},
        {"paid without amount or method",
         entrega(99.99, 0, 0, EstadoVenta::pagada),
         {u"💵 *Total:* $99.99 (PAGADO)"_s, u"🏪 *Pagar en el negocio:* $0 (Comida pagada)"_s,
          u"🛵 *Cobrar al entregar:* $0 (Pedido pagado)"_s}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(meta_direccion::lineasCobro(c.venta), c.lineas) << c.nombre;
    }
}

// One order is filled in step by step from here to the end, so the order of the statements
// matters: the early checks rely on the name and address still being unset.
TEST(MetaDireccionTextosTest, ContactLinesMapLinkAndTheReceiversWhatsApp) {
    Venta v = entrega(350, 50, 0, EstadoVenta::pendientePago);
    // A whole number keeps its decimal in the link, 19.0 and not 19.
    v.latitudEntrega = 19.0;
    v.longitudEntrega = -103.3496;
    EXPECT_EQ(meta_direccion::resolverMapsUrl(v), u"https://www.google.com/maps/search/?api=1&query=19.0,-103.3496"_s);
    // The longitude is still set, so one coordinate alone must not produce a link.
    v.latitudEntrega.reset();
    v.linkDestino = u"   "_s;
    EXPECT_EQ(meta_direccion::resolverMapsUrl(v), std::nullopt) << "blanks copy no map line";
    EXPECT_EQ(meta_direccion::enlaceChipMaps(v), u"   "_s) << "but the chip shows";

    // A receiver with only a phone.
    domain::ContactoEntrega c;
    // The name is missing, so "Otra persona" takes its place and the phone follows in brackets.
    c.telRecibe = u"33 1111 2222"_s;
    EXPECT_EQ(meta_direccion::lineasContacto(v, c), QStringList{u"👤 *Recibe:* Otra persona (33 1111 2222)"_s});

    // Nothing to copy.
    EXPECT_EQ(meta_direccion::datosBasicos(v, {}), QString());

    v.nombreClienteMostrador = u"Carlos Méndez"_s;
    // The blanks around the address are trimmed in the message. The blank map link set earlier is
    // still there and adds no line after it.
    v.direccionEntregaSnapshot = u" Av. Juárez 10, Centro "_s;
    c.telCliente = u"3312345678"_s;
    c.nomRecibe = u"Ana"_s;
    v.detalles.push_back({});
    v.detalles.back().idDetalle = u"d1"_s;
    v.detalles.back().cantidad = 2;
    // Product names are not on the sale line itself. They come from a map keyed by the line's id,
    // here d1, while the quantity comes from the sale.
    domain::DetalleVentaDraft d;
    d.nombreProducto = u"Torta ahogada"_s;
    d.nombreVariante = u"Grande"_s;
    const QString mensaje = meta_direccion::mensajeRepartidor(v, {{u"d1"_s, d}}, c);
    const QStringList lineas = mensaje.split(u'\n');
    ASSERT_GE(lineas.size(), 10);
    EXPECT_EQ(lineas[0], u"📦 *PEDIDO #A-12*"_s);
    EXPECT_EQ(lineas[1], QString(32, u'-'));
    EXPECT_EQ(lineas[2], u"👤 *Cliente:* Carlos Méndez"_s);
    EXPECT_EQ(lineas[3], u"📞 *Teléfono:* 3312345678"_s);
    EXPECT_EQ(lineas[4], u"👤 *Recibe:* Ana (33 1111 2222)"_s);
    EXPECT_EQ(lineas[5], u"📍 *Dirección:* Av. Juárez 10, Centro"_s);
    EXPECT_EQ(lineas[6], QString());
    EXPECT_EQ(lineas[7], u"🛒 *Productos:*"_s);
    EXPECT_EQ(lineas[8], u"• 2x Torta ahogada (Grande)"_s);
    EXPECT_EQ(lineas[9], QString(32, u'-'));
    // Checked from the end, so the number of money lines in between does not matter; it also shows
    // that no line break follows the last one.
    EXPECT_TRUE(mensaje.endsWith(u"🛵 *Cobrar al entregar:* $350 ($300 comida + $50 envío)"_s));
    // Without the lines' names: no products block.
    EXPECT_FALSE(meta_direccion::mensajeRepartidor(v, {}, c).contains(u"Productos"_s));

    // The receiver's chat: the last ten digits with 52 and the greeting.
    v.nombreDestinatario = u"Ana"_s;
    // The digits are 5213311112222; the last ten, 3311112222, follow 52 and give 523311112222. The
    // greeting takes the name from the order and not from the contact used above.
    v.telefonoDestinatario = u"+52 1 33 1111 2222"_s;
    const auto enlace = meta_direccion::enlaceWhatsAppReceptor(v);
    ASSERT_TRUE(enlace);
    const QUrl url(*enlace);
    EXPECT_TRUE(url.path().endsWith(u"/523311112222"_s)) << enlace->toStdString();
    // Compared after decoding, so the check is on the text the reader sees and not on how its
    // blanks and signs are escaped.
    EXPECT_EQ(QUrlQuery(url).queryItemValue(u"text"_s, QUrl::FullyDecoded),
              u"Hola Ana, te contactamos por tu pedido #A-12."_s);
    // Nine digits are one short of a full number, so there is no link at all.
    v.telefonoDestinatario = u"331111222"_s;
    EXPECT_EQ(meta_direccion::enlaceWhatsAppReceptor(v), std::nullopt);
}

} // namespace
} // namespace korvel::ui
