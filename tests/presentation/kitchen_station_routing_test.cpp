// Which kitchens get a ticket, on which printer, and with which lines.

#include "app/presentation/providers/printers/kitchen_station_routing.h"

#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using core::json::Json;
using domain::Empleado;
using domain::EstacionCocina;
using domain::PrinterConfig;
using domain::PrinterRole;
using domain::PrinterType;
using domain::UserRole;
using namespace kitchen_routing;

// The name and address are derived from the id, with the last part of the address kept between 1
// and 200. Tests that match printers by name or address overwrite these values by hand.
PrinterConfig impresora(const QString& id, PrinterRole role = PrinterRole::cocina,
                        PrinterType type = PrinterType::network) {
    PrinterConfig p;
    p.id = id;
    p.name = QStringLiteral("Impresora ") + id;
    p.address = QStringLiteral("127.0.0.") + QString::number(qHash(id) % 200 + 1);
    p.role = role;
    p.type = type;
    return p;
}

// Categories and products are stored as given, and normalizada() settles the rest. Unlike the
// whole-menu flag, which is not set here, the printer flag is switched on explicitly.
EstacionCocina estacion(const QString& id, std::vector<PrinterConfig> printers, QStringList categorias = {},
                        QStringList productos = {}) {
    EstacionCocina e;
    e.id = id;
    e.nombre = QStringLiteral("Estación ") + id;
    e.tieneImpresora = true;
    e.impresoras = std::move(printers);
    e.categorias = std::move(categorias);
    e.productos = std::move(productos);
    return e.normalizada();
}

// With an empty station id the cook gets no filter at all, which is how a test describes a cook
// who belongs to no station.
Empleado cocinero(const QString& id, std::optional<PrinterConfig> printer, const QString& idCocina = {}) {
    Empleado e;
    e.id = id;
    e.nombre = QStringLiteral("Cocinero ") + id;
    e.rol = UserRole::cocinero;
    e.impresoraCocina = std::move(printer);
    if (!idCocina.isEmpty()) {
        e.filtroKds = Json{{"id_cocina", idCocina.toStdString()}};
    }
    return e;
}

// Reduces each route to station@printer in route order, so one comparison covers the pairing, the
// order and the absence of extra routes.
QStringList rutas(const KitchenRouting& routing) {
    QStringList out;
    for (const KitchenRoute& r : routing.rutas) {
        out << r.cocina.nombre + u'@' + r.impresora.id;
    }
    return out;
}

domain::DetalleVenta linea(const QString& id, const QString& producto) {
    domain::DetalleVenta l;
    l.idDetalle = id;
    l.idProducto = producto;
    return l;
}

// Three lines cover the cases: l1 is product P in category A, l2 is Q in B, and l3 has no category
// and no product id of its own.
TEST(KitchenRoutingTest, ProductsOverCategoriesAndProductsWithoutACategory) {
    data::DraftsPorLinea drafts;
    const auto draft = [&](const QString& linea, const QString& producto, std::optional<QString> categoria) {
        domain::DetalleVentaDraft d;
        d.idProducto = producto;
        d.idCategoria = std::move(categoria);
        drafts[linea] = d;
    };
    draft("l1", "P", QStringLiteral("A"));
    draft("l2", "Q", QStringLiteral("B"));
    draft("l3", "R", std::nullopt);
    // The last line has an empty product id, so a match on R can only come through its draft.
    const std::vector<domain::DetalleVenta> lineas{linea("l1", "P"), linea("l2", "Q"), linea("l3", "")};
    const auto ids = [&](const std::optional<Json>& filtro) {
        QStringList out;
        for (const auto& l : filtrarParaEstacion(lineas, filtro, drafts)) {
            out << l.idDetalle;
        }
        return out.join(u',');
    };
    EXPECT_EQ(ids(std::nullopt), QStringLiteral("l1,l2,l3"));
    // The product list takes precedence over the categories: l2 is in category B, which the
    // station lists, yet only l1 passes because the station also names product P.
    EXPECT_EQ(ids(estacion("e", {}, {"A", "B"}, {"P"}).toFiltroKdsMap()), QStringLiteral("l1"));
    EXPECT_EQ(ids(estacion("e", {}, {"B"}).toFiltroKdsMap()), QStringLiteral("l2"));
    // A line without a category is taken only when the station lists the special entry for it;
    // with B alone, as in the check above, l3 is left out.
    EXPECT_EQ(ids(estacion("e", {}, {"B", kSinCategoria}).toFiltroKdsMap()), QStringLiteral("l2,l3"));
    EXPECT_EQ(ids(estacion("e", {}, {}, {"R"}).toFiltroKdsMap()), QStringLiteral("l3")); // product from its draft
    Json todo = estacion("e", {}, {"B"}).toFiltroKdsMap();
    // The flag is set on the finished filter while category B is still in it, which shows that it
    // overrides the category list.
    todo["todo_el_menu"] = true;
    EXPECT_EQ(ids(todo), QStringLiteral("l1,l2,l3"));
}

// Routes are kept per station and not merged per printer, so a shared printer prints a separate
// ticket for each.
TEST(KitchenRoutingTest, OnePrinterSharedByTwoStationsPrintsOneTicketPerStation) {
    KitchenRoutingSnapshot snapshot;
    const PrinterConfig compartida = impresora("p1");
    snapshot.printers = {compartida};
    snapshot.cocinas = {estacion("a", {compartida}), estacion("b", {compartida})};
    EXPECT_EQ(rutas(resolverEstacionesCocina(snapshot, std::nullopt, {}, false, false, true)),
              QStringList({QStringLiteral("Estación a@p1"), QStringLiteral("Estación b@p1")}));
}

TEST(KitchenRoutingTest, AStationWithEveryPrinterSwitchedOffFallsToTheLastResort) {
    KitchenRoutingSnapshot snapshot;
    const PrinterConfig p1 = impresora("p1");
    snapshot.printers = {p1, impresora("caja", PrinterRole::cajero)};
    EstacionCocina apagada = estacion("a", {p1});
    // The printer is switched off for this station only and stays active in the business list.
    // That is why the last resort can still reach p1, now under the general kitchen name instead
    // of the station's.
    apagada.impresorasApagadas = {QStringLiteral("p1")};
    snapshot.cocinas = {apagada};
    EXPECT_EQ(rutas(resolverEstacionesCocina(snapshot, std::nullopt, {}, false, false, true)),
              QStringList({QStringLiteral("Cocina General@p1")}));
    // A cancellation never uses the role fallbacks: the first active network printer.
    snapshot.printers = {impresora("caja", PrinterRole::cajero), p1};
    EXPECT_EQ(rutas(resolverEstacionesCocina(snapshot, std::nullopt, {}, false, true, false)),
              QStringList({QStringLiteral("Cocina General@caja")}));
}

// Without saved stations the routes come from the cooks, one per station id, or one per cook who
// has no station.
TEST(KitchenRoutingTest, TwoCooksOfOneStationGiveOneRouteAndCooksWithoutPrintersSkipAutomaticPrints) {
    KitchenRoutingSnapshot snapshot;
    const PrinterConfig p1 = impresora("p1");
    const PrinterConfig p2 = impresora("p2");
    snapshot.printers = {p1, p2};
    const std::vector<Empleado> staff{cocinero("ana", p1, "grill"), cocinero("beto", p2, "grill"),
                                      cocinero("caro", p2)};
    // Three cooks give two routes: ana and beto share grill, so the first one's printer p1 stands
    // for both, and caro, who has no station, gets her own route on p2.
    EXPECT_EQ(rutas(resolverEstacionesCocina(snapshot, std::nullopt, staff, false, false, true)),
              QStringList({QStringLiteral("Cocinero ana@p1"), QStringLiteral("Cocinero caro@p2")}));
    const std::vector<Empleado> sinImpresora{cocinero("ana", std::nullopt)};
    const KitchenRouting omitida = resolverEstacionesCocina(snapshot, std::nullopt, sinImpresora, false, false, true);
    // The flag tells a deliberate skip apart from a plain lack of routes, so both it and the empty
    // list are checked.
    EXPECT_TRUE(omitida.omitir);
    EXPECT_TRUE(omitida.rutas.empty());
    // An incoming order still prints, on the last resort.
    EXPECT_EQ(rutas(resolverEstacionesCocina(snapshot, std::nullopt, sinImpresora, true, false, true)).size(), 1);
}

// In this mode the general printers are the routes, each under the same kitchen name and in list
// order.
TEST(KitchenRoutingTest, GeneralKitchenModeUsesEveryActiveGeneralPrinterAndNoFallback) {
    KitchenRoutingSnapshot snapshot;
    const PrinterConfig g1 = impresora("g1");
    const PrinterConfig g2 = impresora("g2");
    PrinterConfig g2Apagada = g2;
    g2Apagada.activa = false;
    snapshot.modoCocinaGeneral = true;
    snapshot.printers = {g1, g2};
    snapshot.impresorasActivasCocinaGeneral = {g1, g2};
    EXPECT_EQ(rutas(resolverEstacionesCocina(snapshot, std::nullopt, {}, false, false, true)),
              QStringList({QStringLiteral("Cocina General@g1"), QStringLiteral("Cocina General@g2")}));
    snapshot.printers = {g2Apagada};
    // The general list still holds a copy of g2 marked active, while the business list has it
    // switched off. The live state wins, and no other printer is used in its place.
    snapshot.impresorasActivasCocinaGeneral = {g2};
    EXPECT_TRUE(resolverEstacionesCocina(snapshot, std::nullopt, {}, false, false, true).rutas.empty());
}

// Stored printer copies can be out of date, so each one is looked up again among the current
// printers. Both copies here have an old id, which forces the later steps of the search.
TEST(KitchenRoutingTest, TheLivePrinterIsFoundByIdThenAddressThenName) {
    KitchenRoutingSnapshot snapshot;
    PrinterConfig actual = impresora("nuevo-id");
    actual.address = QStringLiteral("127.9.9.9");
    actual.name = QStringLiteral("Parrilla");
    snapshot.printers = {actual};
    PrinterConfig porDireccion = impresora("viejo");
    porDireccion.address = QStringLiteral("127.9.9.9");
    EXPECT_EQ(resolverImpresoraViva(snapshot, porDireccion, std::nullopt)->id, QStringLiteral("nuevo-id"));
    PrinterConfig porNombre = impresora("otro");
    porNombre.address = QStringLiteral("127.1.1.1");
    // The address is changed so that it cannot match, and the capitals show that the name
    // comparison ignores case.
    porNombre.name = QStringLiteral("PARRILLA");
    EXPECT_EQ(resolverImpresoraViva(snapshot, porNombre, std::nullopt)->id, QStringLiteral("nuevo-id"));
    // A match by address is not enough: the printer found must also be active.
    snapshot.printers[0].activa = false;
    EXPECT_FALSE(resolverImpresoraViva(snapshot, porDireccion, std::nullopt));
    // A Bluetooth printer of another terminal with neither owner nor host is not reachable.
    snapshot.isPrinterRemote = [](const PrinterConfig&) { return true; };
    PrinterConfig remota = impresora("bt", PrinterRole::cocina, PrinterType::bluetooth);
    remota.address = QStringLiteral("AA:BB");
    EXPECT_FALSE(resolverImpresoraViva(snapshot, remota, std::nullopt));
    // The owner's device id is the only change between the two checks. It is enough for the
    // printer to be accepted although it is not in the snapshot's list.
    remota.deviceId = QStringLiteral("otra-terminal");
    EXPECT_TRUE(resolverImpresoraViva(snapshot, remota, std::nullopt));
}

TEST(KitchenRoutingTest, KitchenTextsAreTrimmedAndEmptyOnesDropped) {
    // Of three entries one survives: p1 loses its outer spaces, p2 is blank once trimmed, and p3
    // is null rather than text. Leaving the last two out means a product without a usable text has
    // no entry at all.
    const Json filtro{{"textos_comanda_productos", {{"p1", " Sin cebolla "}, {"p2", "  "}, {"p3", nullptr}}}};
    const auto textos = textosComanda(filtro);
    ASSERT_EQ(textos.size(), 1u);
    EXPECT_EQ(textos.at(QStringLiteral("p1")), QStringLiteral("Sin cebolla"));
}

} // namespace
} // namespace korvel::ui
