// The kitchen ticket record: written from a sale, read back tolerant of types, each malformed form refused;
// the station filter, the readiness rule and the edit difference.

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_write.h"
#include "app/data/models/kds/kds_diff_helper.h"
#include "app/data/models/kds/kds_ticket_payload.h"
#include "app/domain/entities/catalogo/producto_paquete.h"
#include "app/domain/services/kds_filtro.h"
#include "app/domain/services/paquete_display_helper.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using core::json::Json;
using domain::DetalleVentaDraft;
using domain::EstadoPedido;
using domain::ItemKds;
using domain::TicketKds;

// Builds a draft line with a fixed unit price of 10 and a subtotal that follows the quantity, so 5
// pieces give 50. Variant, options, notes and weight stay untouched, which lets two calls with the
// same product and quantity stand for identical lines in the difference tests.
DetalleVentaDraft linea(const QString& id, const QString& producto, int cantidad, const QString& nombre = "Taco") {
    DetalleVentaDraft d;
    d.idDetalle = id;
    d.idProducto = producto;
    d.cantidad = cantidad;
    d.nombreProducto = nombre;
    d.precioUnitario = 10.0;
    d.subtotal = 10.0 * cantidad;
    return d;
}

// Collects the keys in the order the map yields them, so comparing with a vector checks position
// as well as presence. Sorting here would hide a change in record order.
std::vector<std::string> claves(const Json& mapa) {
    std::vector<std::string> lista;
    for (const auto& [k, v] : mapa.items()) {
        lista.push_back(k);
    }
    return lista;
}

TEST(KdsTicketPayloadTest, RecordKeepsItsKeyOrderIntegerTimeAndSaleValues) {
    domain::Venta venta;
    venta.idVenta = "v1";
    venta.idNegocio = "n1";
    venta.folio = "A-17";
    venta.tipoEntrega = domain::TipoEntrega::llevar;
    venta.idMesa = "mesa-9";
    // A name made of spaces counts as absent, so the client falls back to the phone, and the phone
    // is trimmed before it is written.
    venta.nombreClienteMostrador = "   ";
    venta.telefonoCliente = "  5512345678 ";
    venta.idUsuario = "u1";
    venta.creadoEn = QDateTime::fromMSecsSinceEpoch(1735689600123);
    venta.agendadoPara = QDateTime(QDate(2025, 3, 1), QTime(12, 30), Qt::UTC);
    venta.subTipoEntrega = "pasa";

    auto queso = linea("l2", "p2", 2, "Quesadilla");
    queso.nombreVariante = "Harina";
    // The same option twice becomes one text with a count: o2 appears two times and is written as
    // "2x Salsa", while the single o1 has no prefix.
    queso.opciones = {Json{{"id", "o1"}, {"nombre", "Queso extra"}}, Json{{"id", "o2"}, {"nombre", "Salsa"}},
                      Json{{"id", "o2"}, {"nombre", "Salsa"}}};
    queso.notas = "sin cebolla";
    // Ticket order, not key order: the second line's key sorts first.
    LineasKds lineas{{"l9", linea("l9", "p1", 5)}, {"l2", queso}};
    // The state's positions are cancelled, added, prepared and quantity override. l9 gets added,
    // prepared and 2 pieces; l2 has no entry here and so is written as not prepared.
    MetaItemsKds meta{{"l9", EstadoItemKds{false, true, true, 2}}};

    const Json r = KdsTicketPayload::fromDraft(KdsTicketPayload::datosDeVenta(venta, lineas, meta, true));
    EXPECT_EQ(claves(r), (std::vector<std::string>{"folio", "tipoEntrega", "mesa", "nombreCliente", "idUsuario",
                                                   "createdAt", "prioridad", "entregado", "origenVenta", "agendadoPara",
                                                   "subTipoEntrega", "items"}));
    EXPECT_EQ(r["tipoEntrega"], "llevar");
    EXPECT_EQ(r["mesa"], "mesa-9"); // no joined table row: its id
    EXPECT_EQ(r["nombreCliente"], "5512345678");
    EXPECT_TRUE(r["createdAt"].is_number_integer());
    EXPECT_EQ(r["createdAt"], 1735689600123);
    EXPECT_EQ(r["origenVenta"], "pos");
    EXPECT_EQ(r["entregado"], false);
    EXPECT_EQ(r["prioridad"], true);
    EXPECT_EQ(r["agendadoPara"], "2025-03-01T12:30:00.000Z");
    EXPECT_FALSE(r.contains("entregadoAt"));
    EXPECT_EQ(claves(r["items"]), (std::vector<std::string>{"l9", "l2"}));
    EXPECT_EQ(claves(r["items"]["l9"]),
              (std::vector<std::string>{"nombre", "variante", "qty", "opciones", "notas", "preparado", "esAgregado",
                                        "cancelado", "idProducto", "idCategoria"}));
    EXPECT_EQ(r["items"]["l9"]["qty"], 2); // the override, not the line's 5
    EXPECT_EQ(r["items"]["l9"]["preparado"], true);
    EXPECT_EQ(r["items"]["l9"]["esAgregado"], true);
    EXPECT_EQ(r["items"]["l2"]["opciones"], Json::array({"Queso extra", "2x Salsa"}));
    EXPECT_EQ(r["items"]["l2"]["variante"], "Harina");
    EXPECT_EQ(r["items"]["l2"]["preparado"], false);

    venta.nombreMesa = "Terraza 2";
    venta.nombreClienteMostrador = "  Ana ";
    venta.origenVenta = "b2c";
    const Json r2 = KdsTicketPayload::fromDraft(KdsTicketPayload::datosDeVenta(venta, {}, std::nullopt));
    EXPECT_EQ(r2["mesa"], "Terraza 2");
    EXPECT_EQ(r2["nombreCliente"], "Ana");
    EXPECT_EQ(r2["origenVenta"], "b2c");
    EXPECT_EQ(r2["items"], Json::object());

    venta.nombreClienteMostrador.reset();
    venta.telefonoCliente = " ";
    venta.nombreMesa.reset();
    venta.idMesa.reset();
    const Json r3 = KdsTicketPayload::fromDraft(KdsTicketPayload::datosDeVenta(venta, {}, std::nullopt));
    EXPECT_TRUE(r3["nombreCliente"].is_null());
    EXPECT_TRUE(r3["mesa"].is_null());
}

TEST(KdsTicketPayloadTest, PackageLineWritesItsKitchenTitleAndExtraPiecesForTheOverriddenQuantity) {
    domain::ProductoPaquete docena;
    docena.id = "pq1";
    docena.nombre = "Docena";
    docena.cantidad = 12;
    auto alitas = linea("l1", "p1", 14, "Alitas BBQ");
    // The package option is built for the full 14 pieces: one package of 12 plus 14 - 12 = 2 loose
    // ones, which is how the title gets "1x" and the extra line "2x".
    alitas.opciones = {domain::PaqueteDisplayHelper::buildPaqueteOpcionMap(docena, 14)};
    const Json item = KdsTicketPayload::itemFromDraft(alitas, false, false, false);
    EXPECT_EQ(item["qty"], 14);
    EXPECT_EQ(item["tituloCocina"], "1x Docena Alitas BBQ (12 pz)");
    EXPECT_EQ(item["lineaExtra"], "+ 2x Alitas BBQ (extra)");

    const Json plano = KdsTicketPayload::itemFromDraft(linea("l2", "p2", 5), false, false, false, 2);
    EXPECT_EQ(plano["qty"], 2);
    EXPECT_FALSE(plano.contains("tituloCocina"));
    EXPECT_FALSE(plano.contains("lineaExtra"));
}

TEST(KdsTicketPayloadTest, ReaderIsTolerantOfTypesAndTakesDefaults) {
    const QDateTime ahora(QDate(2025, 5, 5), QTime(10, 0));
    // Numbers stand where text is expected (folio, mesa, idProducto, an option) and are turned
    // into text. Key b precedes a, so a reader that sorted the lines would fail below.
    const Json r = Json::parse(R"({"folio": 17, "tipoEntrega": "servicio", "mesa": 4, "idUsuario": "u1",
        "items": {"b": {"qty": 2.9, "opciones": ["Queso", 3], "preparado": true},
                  "a": {"nombre": "Agua", "idProducto": 55, "cancelado": true}},
        "agendadoPara": "no es fecha"})");
    const TicketKds t = KdsTicketPayload::toTicket("v1", r, ahora);
    EXPECT_EQ(t.key, "v1");
    EXPECT_EQ(t.folio, "17");
    EXPECT_EQ(t.tipoEntrega, domain::TipoEntrega::agendar);
    EXPECT_EQ(t.mesa, QString("4"));
    EXPECT_EQ(t.createdAt, ahora); // missing: the time of reading
    // A date text that cannot be read leaves agendadoPara empty without refusing the ticket,
    // whereas createdAt given as text does refuse it.
    EXPECT_FALSE(t.agendadoPara.has_value());
    EXPECT_FALSE(t.origenVenta.has_value()); // no default on reading
    ASSERT_EQ(t.items.size(), 2u);
    EXPECT_EQ(t.items[0].id, "b"); // stored order
    // 2.9 is cut to 2, not rounded to 3; the other line has no qty at all and gets 1.
    EXPECT_EQ(t.items[0].qty, 2);
    EXPECT_EQ(t.items[0].nombre, "");
    EXPECT_EQ(t.items[0].opciones, (QStringList{"Queso", "3"}));
    EXPECT_EQ(t.items[1].qty, 1);
    EXPECT_EQ(t.items[1].idProducto, QString("55"));
    EXPECT_TRUE(t.items[1].cancelado);
    EXPECT_TRUE(t.todosPreparados()); // b prepared, a cancelled

    const Json conHora = Json::parse(R"({"folio": "1", "items": {}, "createdAt": 1735689600000,
        "agendadoPara": "2025-03-01T18:00:00.000Z"})");
    const TicketKds t2 = KdsTicketPayload::toTicket("v2", conHora, ahora);
    EXPECT_EQ(t2.createdAt, QDateTime::fromMSecsSinceEpoch(1735689600000));
    // Equality of two QDateTime values compares the instant, so the line above would pass for a
    // UTC value too; the local time spec needs its own check.
    EXPECT_EQ(t2.createdAt.timeSpec(), Qt::LocalTime);
    ASSERT_TRUE(t2.agendadoPara.has_value());
    EXPECT_EQ(t2.agendadoPara->toUTC(), QDateTime(QDate(2025, 3, 1), QTime(18, 0), Qt::UTC));
    EXPECT_TRUE(t2.todosPreparados()); // no lines
}

TEST(KdsTicketPayloadTest, EachMalformedRecordIsRefusedAndTheFeedReaderDropsItWithItsLine) {
    // Tolerance ends at these forms: containers must be maps, flags must be real booleans (neither
    // "true" nor 1), and createdAt must be a number that fits, which 1e300 does not.
    const std::vector<std::pair<const char*, const char*>> casos{
        {"items no mapa", R"({"folio": "1", "items": [1, 2]})"},
        {"item no mapa", R"({"folio": "1", "items": {"a": "texto"}})"},
        {"tipo desconocido", R"({"folio": "1", "items": {}, "tipoEntrega": "dron"})"},
        {"bandera texto", R"({"folio": "1", "items": {"a": {"preparado": "true"}}})"},
        {"prioridad numero", R"({"folio": "1", "items": {}, "prioridad": 1})"},
        {"createdAt texto", R"({"folio": "1", "items": {}, "createdAt": "1735689600000"})"},
        {"createdAt fuera", R"({"folio": "1", "items": {}, "createdAt": 1e300})"},
    };
    for (const auto& [nombre, texto] : casos) {
        SCOPED_TRACE(nombre);
        const Json r = Json::parse(texto);
        // toTicket is the strict layer and throws; parseSingleTicket turns the same failure into
        // an empty result and a log line that names the ticket key, so one bad record need not
        // stop a feed.
        EXPECT_ANY_THROW(KdsTicketPayload::toTicket("v", r));
        test::LogCapture log;
        EXPECT_FALSE(KdsTicketPayload::parseSingleTicket("v", r).has_value());
        EXPECT_TRUE(log.joined().contains("[KDS] Error al parsear ticket v: "));
    }
    // A partial record (no items, no folio) is not a ticket, and is not an error either.
    EXPECT_FALSE(KdsTicketPayload::parseSingleTicket("v", Json::parse(R"({"folio": "1"})")).has_value());
    EXPECT_FALSE(KdsTicketPayload::parseSingleTicket("v", Json::parse(R"({"items": {}})")).has_value());
    EXPECT_FALSE(KdsTicketPayload::parseSingleTicket("v", Json(true)).has_value());
    try {
        KdsTicketPayload::toTicket("v", Json::parse(R"({"tipoEntrega": "dron"})"));
    } catch (const core::KorvelException& e) {
        EXPECT_EQ(e.message(), "TipoEntrega desconocido: dron");
    }
}

ItemKds item(const QString& id, std::optional<QString> producto, std::optional<QString> categoria) {
    ItemKds i;
    i.id = id;
    i.idProducto = std::move(producto);
    i.idCategoria = std::move(categoria);
    return i;
}

TEST(KdsFiltroTest, StationFilterKeepsTheLinesItPreparesAndDropsEmptyTickets) {
    TicketKds t;
    t.key = "v1";
    t.folio = "9";
    t.prioridad = true;
    t.items = {item("sin-producto", std::nullopt, std::nullopt), item("taco", "p1", "c1"), item("agua", "p2", "c2"),
               item("sin-cat", "p3", std::nullopt)};
    TicketKds soloBebida;
    soloBebida.key = "v2";
    soloBebida.items = {item("agua", "p2", "c2")};
    const std::vector<TicketKds> tickets{t, soloBebida};

    struct Caso {
        const char* nombre;
        std::optional<Json> filtro;
        std::vector<std::vector<QString>> esperado;
    };
    const std::vector<Caso> casos{
        {"sin filtro", std::nullopt, {{"sin-producto", "taco", "agua", "sin-cat"}, {"agua"}}},
        {"todo el menu",
         Json{{"id_cocina", "k"}, {"todo_el_menu", true}},
         {{"sin-producto", "taco", "agua", "sin-cat"}, {"agua"}}},
        {"estacion vacia", Json{{"id_cocina", "k"}, {"categorias", Json::array()}, {"productos", Json::array()}}, {}},
        {"listas vacias sin estacion",
         Json{{"categorias", Json::array()}},
         {{"sin-producto", "taco", "agua", "sin-cat"}, {"agua"}}},
        {"categoria", Json{{"id_cocina", "k"}, {"categorias", {"c1"}}}, {{"sin-producto", "taco"}}},
        {"sin categoria",
         Json{{"id_cocina", "k"}, {"categorias", {"c1", "__sin_categoria__"}}},
         {{"sin-producto", "taco", "sin-cat"}}},
        {"productos mandan",
         Json{{"id_cocina", "k"}, {"categorias", {"c1"}}, {"productos", {"p2"}}},
         {{"sin-producto", "agua"}, {"agua"}}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const auto r = domain::filtrarTicketsPorCocina(tickets, caso.filtro);
        ASSERT_EQ(r.size(), caso.esperado.size());
        for (std::size_t i = 0; i < r.size(); ++i) {
            std::vector<QString> ids;
            for (const auto& it : r[i].items) {
                ids.push_back(it.id);
            }
            EXPECT_EQ(ids, caso.esperado[i]);
        }
        if (!r.empty()) {
            EXPECT_EQ(r[0].folio, "9");
            EXPECT_TRUE(r[0].prioridad);
        }
    }
    EXPECT_EQ(tickets[0].items.size(), 4u); // the input is untouched
}

TEST(KdsFiltroTest, ReadinessCountsOnlyLinesThatAreNotCancelled) {
    TicketKds t;
    EXPECT_TRUE(t.todosPreparados());
    ItemKds a;
    a.cancelado = true;
    t.items = {a};
    EXPECT_TRUE(t.todosPreparados());
    ItemKds b;
    t.items.push_back(b);
    EXPECT_FALSE(t.todosPreparados());
    t.items.back().preparado = true;
    EXPECT_TRUE(t.todosPreparados());
}

// --- edit difference

domain::DetalleVenta guardada(const QString& id, const QString& producto, int cantidad) {
    domain::DetalleVenta d;
    d.idDetalle = id;
    d.idProducto = producto;
    d.cantidad = cantidad;
    d.precioUnitario = 10.0;
    d.subtotal = 10.0 * cantidad;
    return d;
}

Json ticketCon(const Json& items) {
    return Json{{"folio", "1"}, {"items", items}};
}

// One expected ticket entry: the key it is written under and its state. An empty quantity in the
// state means the entry stands for the whole line, with no override.
struct Esperado {
    QString clave;
    EstadoItemKds estado;
};

// Walks both lists by position, so the order of entries is checked too, and finds each state
// through its key. The function must return void for ASSERT_EQ; a size mismatch ends this helper
// but not the test that called it.
void revisar(const KdsEditDiffResult& r, const std::vector<Esperado>& esperado) {
    ASSERT_EQ(r.items.size(), esperado.size());
    for (std::size_t i = 0; i < esperado.size(); ++i) {
        EXPECT_EQ(r.items[i].first, esperado[i].clave) << i;
        EXPECT_EQ(r.estados.at(r.items[i].first), esperado[i].estado) << esperado[i].clave.toStdString();
    }
}

TEST(KdsDiffHelperTest, QuantityChangesKeepWhatTheKitchenPrepared) {
    const EstadoItemKds pendiente{};
    struct Caso {
        const char* nombre;
        int antes;
        Json items;
        int despues;
        EstadoPedido estado;
        std::vector<Esperado> esperado;
        bool agregado;
        bool prioridad;
    };
    // Prepared pieces are kept first, then pending ones, and the rest is cancelled. From 4 with 1
    // prepared down to 2: l1 keeps 1, l1_extra keeps 2 - 1 = 1, canc_l1 takes 4 - 2 = 2. Going
    // from 3 prepared up to 5 leaves l1 at 3 and puts 2 in l1_extra. A cut raises priority; a rise
    // does so once the order is already preparado.
    const std::vector<Caso> casos{
        {"sin cambios",
         2,
         {{"l1", {{"qty", 2}, {"preparado", false}}}},
         2,
         EstadoPedido::recibido,
         {{"l1", pendiente}},
         false,
         false},
        {"3 preparados suben a 5",
         3,
         {{"l1", {{"qty", 3}, {"preparado", true}}}},
         5,
         EstadoPedido::enPreparacion,
         {{"l1", {false, false, true, 3}}, {"l1_extra", {false, true, false, 2}}},
         true,
         false},
        {"3 preparados suben a 5 en pedido listo",
         3,
         {{"l1", {{"qty", 3}, {"preparado", true}}}},
         5,
         EstadoPedido::preparado,
         {{"l1", {false, false, true, 3}}, {"l1_extra", {false, true, false, 2}}},
         true,
         true},
        {"4 con 1 preparado bajan a 2",
         4,
         {{"l1", {{"qty", 1}, {"preparado", true}}}, {"l1_extra", {{"qty", 3}, {"preparado", false}}}},
         2,
         EstadoPedido::enPreparacion,
         {{"l1", {false, false, true, 1}},
          {"l1_extra", {false, false, false, 1}},
          {"canc_l1", {true, false, false, 2}}},
         false,
         true},
        {"pendientes bajan",
         4,
         {{"l1", {{"qty", 4}}}},
         1,
         EstadoPedido::recibido,
         {{"l1", {false, false, false, 1}}, {"canc_l1", {true, false, false, 3}}},
         false,
         true},
        {"pendientes suben",
         2,
         {{"l1", {{"qty", 2}}}},
         3,
         EstadoPedido::recibido,
         {{"l1", {false, false, false, 2}}, {"l1_extra", {false, true, false, 1}}},
         true,
         false},
        {"preparado y pendiente igual",
         3,
         {{"l1", {{"qty", 1}, {"preparado", true}}}, {"l1_extra", {{"qty", 2}}}},
         3,
         EstadoPedido::recibido,
         {{"l1", {false, false, true, 1}}, {"l1_extra", {false, true, false, 2}}},
         false,
         false},
        {"todo preparado igual",
         2,
         {{"l1", {{"qty", 2}, {"preparado", true}}}},
         2,
         EstadoPedido::recibido,
         {{"l1", {false, false, true, std::nullopt}}},
         false,
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        domain::Venta v;
        v.detalles = {guardada("l1", "p1", c.despues)};
        const auto r =
            KdsDiffHelper::computeEditDiff({{"l1", linea("l1", "p1", c.antes)}}, {linea("l1", "p1", c.despues)}, false,
                                           c.estado, ticketCon(c.items), v);
        revisar(r, c.esperado);
        EXPECT_EQ(r.agregado, c.agregado);
        EXPECT_EQ(r.prioridad, c.prioridad);
        for (const auto& [clave, l] : r.items) {
            // Every part shares the complete edited line; its own share lives in the state's
            // quantity. In the drop from 4 to 1, canc_l1 holds a line of 1 and a state of 3, so a
            // writer has to use the override, as fromDraft does for l9 above.
            EXPECT_EQ(l.idDetalle, QString("l1"));
            EXPECT_EQ(l.cantidad, c.despues);
        }
    }
}

TEST(KdsDiffHelperTest, NewRemovedRenamedAndTwinLines) {
    // A new line with no previous ticket: added, and the kitchen's attention.
    domain::Venta v;
    v.detalles = {guardada("l1", "p1", 1), guardada("l2", "p2", 1)};
    // The new line arrives with an empty id and is written under l2, the id it received on saving.
    // Priority is raised here although the order is just recibido, while a mere rise in quantity
    // at that stage does not raise it.
    auto r = KdsDiffHelper::computeEditDiff({{"l1", linea("l1", "p1", 1)}}, {linea("l1", "p1", 1), linea("", "p2", 1)},
                                            false, EstadoPedido::recibido, std::nullopt, v);
    revisar(r, {{"l1", {}}, {"l2", {false, true, false, std::nullopt}}});
    EXPECT_TRUE(r.agregado);
    EXPECT_TRUE(r.prioridad);

    // A removed line is written cancelled with its previous quantity.
    v.detalles = {guardada("l1", "p1", 1)};
    r = KdsDiffHelper::computeEditDiff({{"l1", linea("l1", "p1", 1)}, {"l2", linea("l2", "p2", 3)}},
                                       {linea("l1", "p1", 1)}, false, EstadoPedido::recibido,
                                       ticketCon({{"l1", {{"qty", 1}}}, {"l2", {{"qty", 3}}}}), v);
    // The removed line follows the surviving one and keeps its plain key l2; the canc_ prefix
    // serves a partial cut, where l1 itself remains in the ticket.
    revisar(r, {{"l1", {}}, {"l2", {true, false, false, 3}}});
    EXPECT_TRUE(r.prioridad);
    EXPECT_FALSE(r.agregado);

    // The backend gave the line a new id: matched by content, keeps its prepared state through its signature.
    v.detalles = {guardada("nuevo", "p1", 2)};
    r = KdsDiffHelper::computeEditDiff({{"viejo", linea("viejo", "p1", 2)}}, {linea("", "p1", 2)}, false,
                                       EstadoPedido::enPreparacion,
                                       ticketCon({{"viejo", {{"qty", 2}, {"preparado", true}}}}), v);
    // The entry moves to the new key, and the old one does not turn up as cancelled, so a mere
    // change of id gives the kitchen nothing to do.
    revisar(r, {{"nuevo", {false, false, true, std::nullopt}}});
    EXPECT_FALSE(r.prioridad);

    // Two identical lines take the two previous entries in order.
    v.detalles = {guardada("n1", "p1", 1), guardada("n2", "p1", 1)};
    // A previous entry can be used once. Were a matched twice, n2 would be shown as prepared and b
    // would be left over as removed.
    r = KdsDiffHelper::computeEditDiff({{"a", linea("a", "p1", 1)}, {"b", linea("b", "p1", 1)}},
                                       {linea("", "p1", 1), linea("", "p1", 1)}, false, EstadoPedido::enPreparacion,
                                       ticketCon({{"a", {{"qty", 1}, {"preparado", true}}}, {"b", {{"qty", 1}}}}), v);
    revisar(r, {{"n1", {false, false, true, std::nullopt}}, {"n2", {}}});
    EXPECT_FALSE(r.agregado);
    EXPECT_FALSE(r.prioridad);
}

TEST(KdsDiffHelperTest, PrinterModeTakeAwayWritesEverythingPreparedWithoutParts) {
    domain::Venta v;
    v.tipoEntrega = domain::TipoEntrega::llevar;
    v.detalles = {guardada("l1", "p1", 1), guardada("l3", "p3", 2)};
    // The third argument is the printer mode. l1 drops from 3 to 1, which would otherwise split
    // off a canc_l1; here it stays one entry. There is no previous ticket, so prepared comes from
    // the mode and not from earlier progress.
    const auto r = KdsDiffHelper::computeEditDiff({{"l1", linea("l1", "p1", 3)}, {"l2", linea("l2", "p2", 1)}},
                                                  {linea("l1", "p1", 1), linea("", "p3", 2)}, true,
                                                  EstadoPedido::recibido, std::nullopt, v);
    revisar(r, {{"l1", {false, false, true, std::nullopt}},
                {"l3", {false, false, true, std::nullopt}},
                {"l2", {true, false, false, 1}}});
    EXPECT_TRUE(r.agregado);
    EXPECT_TRUE(r.prioridad);
}

TEST(KdsDiffHelperTest, SignatureSortsOptionKeysByCodeUnitAndFormatsWeightAndUnit) {
    auto l = linea("l1", "p1", 1);
    l.idVariante = "v2";
    // An option's key is its id, trimmed and turned into text, or its name when the id is missing
    // or empty: " b " gives b, 7 gives "7", and an object with neither gives an empty key.
    l.opciones = {Json{{"id", " b "}}, Json{{"nombre", "Árbol"}}, Json{{"id", ""}, {"nombre", "a"}}, Json{{"id", 7}},
                  Json::object()};
    l.notas = "  poco picante ";
    l.pesoGramos = 250.5;
    // Sorted keys are joined by commas, and the empty one comes first, hence the leading comma. Á
    // lies above the ASCII letters by code unit, so it ends last where a locale order would place
    // it near a. Weight has three decimals, and a line with no unit set shows pieza. Neither
    // quantity nor price takes part, so a changed quantity can still match its old line.
    EXPECT_EQ(KdsDiffHelper::makeSig(l), QStringLiteral("p1|v2|,7,a,b,Árbol|poco picante|250.500|pieza"));
    l.unidadMedida = " gr ";
    l.pesoGramos.reset();
    l.opciones.clear();
    l.notas.reset();
    l.idVariante.reset();
    // Empty fields keep their bars, so a value cannot slide into its neighbour's place: five bars
    // enclose variant, options, notes and weight.
    EXPECT_EQ(KdsDiffHelper::makeSig(l), "p1|||||gr");
}

} // namespace
} // namespace korvel::data
