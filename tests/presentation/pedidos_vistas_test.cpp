// The orders board's views as tables: channels and sub-filters, search, drivers, sorting, counts, columns with
// their exclusion rule, business lines, the day total, the day window and how the session feeds the board.

#include "app/presentation/providers/pedidos/pedidos_alimentacion.h"
#include "app/presentation/providers/pedidos/pedidos_vistas.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>

using namespace korvel;
using namespace korvel::ui::pedidos;
using domain::EstadoPedido;
using domain::EstadoVenta;
using domain::PedidosColumnaConfig;
using domain::TipoEntrega;

namespace {

// Serves as both the board's day and the device's today unless a test moves one of them, which
// keeps the expected results independent of the date on which the tests run.
const QDate kHoy(2026, 3, 10);

// Builds an order whose folio equals its id, so folio searches and the expected id lists use the
// same text. Left as it is, the order counts as an unpaid counter sale. The adjustment runs last
// and can therefore overwrite any preset, creadoEn included.
Venta venta(const QString& id, std::function<void(Venta&)> ajuste = {}) {
    Venta v;
    v.idVenta = id;
    v.folio = id;
    // Without a time spec this is noon in the local time of the machine; the day window test at
    // the end builds its times in UTC instead.
    v.creadoEn = QDateTime(kHoy, QTime(12, 0));
    // Calling an empty std::function throws std::bad_function_call, so the default argument has to
    // be skipped.
    if (ajuste) {
        ajuste(v);
    }
    return v;
}

// A view holds pointers to orders. Copying the ids in view order lets one comparison check both
// which orders are shown and how they are sorted, and the result stays valid after the orders are
// gone.
QStringList ids(const Vista& vista) {
    QStringList lista;
    for (const Venta* v : vista) {
        lista << v->idVenta;
    }
    return lista;
}

// Starting point with the broadest channel and the board's day equal to today. A test then changes
// just the fields it is about, so a difference in the result comes from those.
FiltrosTablero filtros(std::function<void(FiltrosTablero&)> ajuste = {}) {
    FiltrosTablero f;
    f.tab = PedidosTab::todos;
    f.dia = kHoy;
    f.hoy = kHoy;
    if (ajuste) {
        ajuste(f);
    }
    return f;
}

// The channel test collects its matches in this order and compares whole lists, so the channels
// expected there must follow the same order. A channel absent from this list is not checked at
// all.
const std::vector<PedidosTab> kTabs = {PedidosTab::todos,      PedidosTab::local,      PedidosTab::llevar,
                                       PedidosTab::agenda,     PedidosTab::mesas,      PedidosTab::envios,
                                       PedidosTab::paraLlevar, PedidosTab::mostrador,  PedidosTab::pendientes,
                                       PedidosTab::porCobrar,  PedidosTab::completados};

} // namespace

TEST(PedidosVistasTest, EachKindOfOrderBelongsToItsChannels) {
    struct Caso {
        const char* nombre;
        std::function<void(Venta&)> ajuste;
        QList<PedidosTab> canales;
    };
    using T = PedidosTab;
    const std::vector<Caso> casos = {
        {"counter order, unpaid", {}, {T::todos, T::local, T::mostrador, T::pendientes, T::porCobrar}},
        {"table order",
         [](Venta& v) { v.nombreMesa = "Mesa 4"; },
         {T::todos, T::local, T::mesas, T::pendientes, T::porCobrar}},
        {"take-away 'retiro' without address or fee",
         [](Venta& v) {
             // With no address and no fee, 'retiro' is a pick-up and lands in paraLlevar. The next
             // case adds nothing but an address id, and that moves the same order to envios.
             v.tipoEntrega = TipoEntrega::llevar;
             v.subTipoEntrega = "retiro";
         },
         {T::todos, T::llevar, T::paraLlevar, T::pendientes, T::porCobrar}},
        {"take-away 'retiro' with an address id",
         [](Venta& v) {
             v.tipoEntrega = TipoEntrega::llevar;
             v.subTipoEntrega = "retiro";
             v.idDireccion = "d1";
         },
         {T::todos, T::llevar, T::envios, T::pendientes, T::porCobrar}},
        {"take-away 'pasa' with a fee stays pick-up",
         [](Venta& v) {
             v.tipoEntrega = TipoEntrega::llevar;
             v.subTipoEntrega = "pasa";
             // The sub-type 'pasa' outweighs the fee: the order stays in paraLlevar even with 30
             // charged for delivery.
             v.costoEnvio = 30;
         },
         {T::todos, T::llevar, T::paraLlevar, T::pendientes, T::porCobrar}},
        {"delivery, paid and delivered",
         [](Venta& v) {
             v.tipoEntrega = TipoEntrega::domicilio;
             // completados needs both states. The next case is delivered but not paid, and it
             // stays in pendientes and porCobrar.
             v.estadoVenta = EstadoVenta::pagada;
             v.estadoPedido = EstadoPedido::entregado;
         },
         {T::todos, T::llevar, T::envios, T::completados}},
        {"delivered but unpaid",
         [](Venta& v) { v.estadoPedido = EstadoPedido::entregado; },
         {T::todos, T::local, T::mostrador, T::pendientes, T::porCobrar}},
        {"scheduled",
         [](Venta& v) { v.tipoEntrega = TipoEntrega::agendar; },
         {T::todos, T::agenda, T::pendientes, T::porCobrar}},
        {"cancelled",
         [](Venta& v) {
             v.estadoVenta = EstadoVenta::cancelada;
             v.estadoPedido = EstadoPedido::cancelado;
         },
         {T::todos, T::local, T::mostrador}},
    };
    for (const auto& caso : casos) {
        const Venta v = venta("v", caso.ajuste);
        QList<PedidosTab> vistos;
        for (auto tab : kTabs) {
            if (coincideTab(tab, v)) {
                vistos << tab;
            }
        }
        EXPECT_EQ(vistos, caso.canales) << caso.nombre;
    }
}

TEST(PedidosVistasTest, SubFiltersNarrowTheirOwnChannelOnly) {
    // A table id without a name is enough for a table order here, while the channel test above
    // gets the same result from a name without an id.
    const Venta mesa = venta("m", [](Venta& v) { v.idMesa = "t1"; });
    const Venta mostrador = venta("c");
    const Venta envio = venta("e", [](Venta& v) { v.tipoEntrega = TipoEntrega::domicilio; });
    const Venta agendaOtroDia = venta("a", [](Venta& v) { v.agendadoPara = QDateTime(kHoy.addDays(2), QTime(9, 0)); });
    const Venta agendaHoy = venta("h", [](Venta& v) { v.agendadoPara = QDateTime(kHoy, QTime(18, 0)); });
    // Scheduled by its delivery type but with no date. The cases below expect the "today"
    // sub-filter to keep it, so an order with no date is not hidden from the day's agenda.
    const Venta agendaSinHora = venta("s", [](Venta& v) { v.tipoEntrega = TipoEntrega::agendar; });
    struct Caso {
        PedidosTab tab;
        SubFiltroModalidad sub;
        const Venta* venta;
        bool pasa;
    };
    using S = SubFiltroModalidad;
    const std::vector<Caso> casos = {
        {PedidosTab::local, S::mesas, &mesa, true},          {PedidosTab::local, S::mesas, &mostrador, false},
        {PedidosTab::local, S::mostrador, &mostrador, true}, {PedidosTab::local, S::mostrador, &mesa, false},
        {PedidosTab::llevar, S::envio, &envio, true},        {PedidosTab::llevar, S::retiro, &envio, false},
        {PedidosTab::agenda, S::hoy, &agendaOtroDia, false}, {PedidosTab::agenda, S::hoy, &agendaHoy, true},
        {PedidosTab::agenda, S::hoy, &agendaSinHora, true},  {PedidosTab::pendientes, S::mesas, &mostrador, true},
        {PedidosTab::local, S::todos, &mesa, true},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(coincideSubFiltro(c.tab, *c.venta, c.sub, kHoy), c.pasa)
            << domain::toWire(c.tab).toStdString() << "/" << domain::toWire(c.sub).toStdString() << " "
            << c.venta->idVenta.toStdString();
    }
}

TEST(PedidosVistasTest, SearchMatchesFolioNamesTablesAndTodaysUnpaidPhones) {
    // x4, x5 and x6 share one phone number and differ in a single respect: x5 is paid and x6 was
    // created the day before. A phone search must therefore return x4 alone.
    const std::vector<Venta> ventas = {
        venta("A-101"),
        venta("x1", [](Venta& v) { v.folioOffline = "OFF-4321"; }),
        venta("x2", [](Venta& v) { v.nombreClienteMostrador = "Lupita Núñez"; }),
        venta("x3", [](Venta& v) { v.nombreMesa = "Terraza 2"; }),
        venta("x4", [](Venta& v) { v.telefonoCliente = "5512345678"; }),
        venta("x5",
              [](Venta& v) {
                  v.telefonoCliente = "5512345678";
                  v.estadoVenta = EstadoVenta::pagada;
              }),
        venta("x6",
              [](Venta& v) {
                  v.telefonoCliente = "5512345678";
                  v.creadoEn = QDateTime(kHoy.addDays(-1), QTime(12, 0));
              }),
    };
    struct Caso {
        QString busqueda;
        QStringList esperados;
    };
    // Blank text means no search and returns all seven orders. Otherwise the text is trimmed and
    // matched as a part of the field without regard to case, accented capitals included: " NÚÑEZ "
    // finds "Lupita Núñez".
    const std::vector<Caso> casos = {
        {"   ", {"A-101", "x1", "x2", "x3", "x4", "x5", "x6"}},
        {"a-10", {"A-101"}},
        {"off-43", {"x1"}},
        {" NÚÑEZ ", {"x2"}},
        {"terraza", {"x3"}},
        {"551234", {"x4"}},
    };
    for (const auto& c : casos) {
        const auto f = filtros([&](FiltrosTablero& f) { f.busqueda = c.busqueda; });
        EXPECT_EQ(ids(ventasFiltradas(ventas, f, {})), c.esperados) << c.busqueda.toStdString();
    }
    // The phone search looks at the device's today even when the board shows another day.
    const auto ayer = filtros([](FiltrosTablero& f) {
        f.busqueda = "551234";
        f.dia = kHoy.addDays(-1);
    });
    // If the search followed the board's day, x6, created on that day, would be found instead of
    // x4.
    EXPECT_EQ(ids(ventasFiltradas(ventas, ayer, {})), QStringList{"x4"});
    // Counts ignore the search text.
    const auto buscando = filtros([](FiltrosTablero& f) { f.busqueda = "terraza"; });
    // All seven orders are counted although "terraza" matches one of them.
    EXPECT_EQ(countFor(ventas, buscando, {}, PedidosTab::todos), 7);
    // The count by service type does apply the search text, unlike the channel count above:
    // "Terraza 2" is the one match.
    EXPECT_EQ(countForTipo(ventas, buscando, {}, FiltroTipoServicio::todos), 1);
}

// Narrowing by cut hides paid orders that belong to another cut or to none. An unpaid order still
// has to be collected by someone, so it stays visible whatever its cut.
TEST(PedidosVistasTest, CutNarrowingKeepsUnpaidOrdersOfOtherCuts) {
    const std::vector<Venta> ventas = {
        venta("propia",
              [](Venta& v) {
                  v.idCorte = "c1";
                  v.estadoVenta = EstadoVenta::pagada;
              }),
        venta("otraPagada",
              [](Venta& v) {
                  v.idCorte = "c2";
                  v.estadoVenta = EstadoVenta::pagada;
              }),
        venta("otraPendiente", [](Venta& v) { v.idCorte = "c2"; }),
        venta("sinCortePagada", [](Venta& v) { v.estadoVenta = EstadoVenta::pagada; }),
    };
    const auto f = filtros([](FiltrosTablero& f) { f.idCorte = "c1"; });
    // otraPagada and otraPendiente carry the same cut c2 and differ in payment alone, which is
    // what decides that one is dropped and the other kept.
    EXPECT_EQ(ids(ventasFiltradas(ventas, f, {})), (QStringList{"propia", "otraPendiente"}));
    // The operator's own catalogue: only orders with one of its products.
    auto conLinea = venta("linea", [](Venta& v) {
        v.detalles.emplace_back();
        v.detalles.back().idProducto = "p1";
    });
    const auto propios = filtros([](FiltrosTablero& f) { f.productosEmpleado = QSet<QString>{"p1"}; });
    // The second order has no lines, so no product of it can be in the set and it drops out. The
    // orders are a temporary that lives until the end of this statement, long enough for ids() to
    // copy from it.
    EXPECT_EQ(ids(ventasFiltradas({conLinea, venta("sin")}, propios, {})), QStringList{"linea"});
}

TEST(PedidosVistasTest, DriverFilterAppliesOnlyToTheDeliveryViewAndCountsPerDriver) {
    // Name and driver id are given separately because an order can have an id without a name. The
    // inner lambda may capture by reference since venta() runs it before returning.
    const auto envio = [](const char* id, std::optional<QString> nombre, std::optional<QString> idRepartidor = {}) {
        return venta(id, [&](Venta& v) {
            v.tipoEntrega = TipoEntrega::domicilio;
            v.nombreRepartidor = nombre;
            v.idRepartidor = idRepartidor;
        });
    };
    const std::vector<Venta> ventas = {envio("a", " Juan "),           envio("b", "JUAN"),  envio("c", "  "),
                                       envio("d", std::nullopt, "r9"), envio("e", "Pedro"), venta("local")};
    // The stored name is " Juan ": spaces around it and capitals make no difference to the match.
    EXPECT_TRUE(coincideRepartidor(ventas[0], "juan"));
    const auto enEnvios = filtros([](FiltrosTablero& f) {
        f.tab = PedidosTab::llevar;
        f.subFiltro = SubFiltroModalidad::envio;
        f.filtroRepartidor = "juan";
    });
    // Both spellings, " Juan " and "JUAN", count as the same driver.
    EXPECT_EQ(ids(ventasFiltradas(ventas, enEnvios, {})), (QStringList{"a", "b"}));
    auto sinAsignar = enEnvios;
    sinAsignar.filtroRepartidor = QString(kSinAsignar);
    // A blank name with no id means nobody is assigned. Order d has no name either, but its id r9
    // shows that it has a driver, so it is left out.
    EXPECT_EQ(ids(ventasFiltradas(ventas, sinAsignar, {})), QStringList{"c"});
    // Outside the delivery view the driver filter does nothing.
    auto todosLlevar = enEnvios;
    todosLlevar.subFiltro = SubFiltroModalidad::todos;
    // The five deliveries are all back although the filter still says "juan"; the sixth order is
    // local and does not belong to this channel.
    EXPECT_EQ(ventasFiltradas(ventas, todosLlevar, {}).size(), 5u);
    EXPECT_EQ(countForRepartidor(ventas, filtros(), std::nullopt), 5);
    EXPECT_EQ(countForRepartidor(ventas, filtros(), QString("Juan")), 2);
    EXPECT_EQ(countForRepartidor(ventas, filtros(), QString(kSinAsignar)), 1);
}

TEST(PedidosVistasTest, SortOrders) {
    // The creation times run F-4, F-1, F-2, F-3, unlike the folio order, so a sort that used the
    // wrong key would show.
    const std::vector<Venta> ventas = {
        venta("F-1",
              [](Venta& v) {
                  v.creadoEn = QDateTime(kHoy, QTime(9, 0));
                  v.total = 130;
                  // The amount compared leaves out the delivery fee: 130 - 30 = 100, a tie with
                  // F-2 and F-3. With the fee included, F-1 would come second instead of last.
                  v.costoEnvio = 30;
                  v.nombreMesa = "b";
              }),
        venta("F-2",
              [](Venta& v) {
                  v.creadoEn = QDateTime(kHoy, QTime(10, 0));
                  v.total = 100;
              }),
        venta("F-3",
              [](Venta& v) {
                  v.creadoEn = QDateTime(kHoy, QTime(11, 0));
                  v.total = 100;
                  v.nombreMesa = " A ";
              }),
        venta("F-4",
              [](Venta& v) {
                  v.creadoEn = QDateTime(kHoy, QTime(8, 0));
                  v.total = 500;
              }),
    };
    struct Caso {
        OrdenPedidos orden;
        QStringList esperados;
    };
    const std::vector<Caso> casos = {
        {OrdenPedidos::masRecientes, {"F-3", "F-2", "F-1", "F-4"}},
        {OrdenPedidos::masAntiguos, {"F-4", "F-1", "F-2", "F-3"}},
        // 130 - 30 equals 100: equal amounts newest first.
        {OrdenPedidos::mayorMonto, {"F-4", "F-3", "F-2", "F-1"}},
        // Tables first by name, then the rest by folio descending.
        {OrdenPedidos::mesaOFolio, {"F-3", "F-1", "F-4", "F-2"}},
    };
    for (const auto& c : casos) {
        const auto f = filtros([&](FiltrosTablero& f) { f.orden = c.orden; });
        EXPECT_EQ(ids(ventasFiltradas(ventas, f, {})), c.esperados) << toWire(c.orden).toStdString();
        // The wire text must lead back to the same order, otherwise a choice written out as text
        // would be read back as another one.
        EXPECT_EQ(ordenPedidosFromWire(toWire(c.orden)), c.orden);
    }
    // Text that names no known order gives an empty optional, so the caller has to choose what to
    // use instead.
    EXPECT_FALSE(ordenPedidosFromWire("porMesa").has_value());
}

TEST(PedidosVistasTest, PickUpAndDeliveryTotalsJudgeByTheAddressText) {
    // Four orders that separate the two rules: a plain take-away, one with a fee, one with an
    // address text and a real delivery. The totals split them two and two.
    const std::vector<Venta> ventas = {
        venta("pasa", [](Venta& v) { v.tipoEntrega = TipoEntrega::llevar; }),
        venta("conTarifa",
              [](Venta& v) {
                  v.tipoEntrega = TipoEntrega::llevar;
                  v.costoEnvio = 25;
              }),
        venta("conTexto",
              [](Venta& v) {
                  v.tipoEntrega = TipoEntrega::llevar;
                  v.direccionEntregaSnapshot = "Av. Juárez 10";
              }),
        venta("domicilio", [](Venta& v) { v.tipoEntrega = TipoEntrega::domicilio; }),
    };
    // A fee alone makes a delivery for the channels but not for these totals.
    EXPECT_EQ(countParaLlevarPasa(ventas, filtros()), 2);
    // These are conTexto, because of its address text, and domicilio, because of its type.
    // conTarifa is counted as a pick-up above.
    EXPECT_EQ(countDomicilioTotal(ventas, filtros()), 2);
    EXPECT_TRUE(coincideTab(PedidosTab::envios, ventas[1]));
}

// The number after the column list says how many of its columns are visible, counted from the
// front. Visible columns can claim orders from a broader one, so an order is not shown twice;
// columns beyond that number claim nothing.
TEST(PedidosVistasTest, ColumnsLeaveOutWhatAMoreSpecificVisibleColumnShows) {
    const std::vector<Venta> ventas = {
        venta("envio",
              [](Venta& v) {
                  v.tipoEntrega = TipoEntrega::llevar;
                  v.subTipoEntrega = "domicilio";
              }),
        venta("mostrador"),
        venta("mesa", [](Venta& v) { v.idMesa = "t1"; }),
        venta("entregada",
              [](Venta& v) {
                  v.estadoPedido = EstadoPedido::entregado;
                  v.estadoVenta = EstadoVenta::pagada;
              }),
    };
    const auto columnas = columnasDefault();
    // The test indexes these columns directly, so it has to stop here if there are fewer; an
    // EXPECT would go on and read past the end.
    ASSERT_EQ(columnas.size(), 3u);
    EXPECT_EQ(columnas[1].id, "col_2");
    const auto f = filtros();
    EXPECT_EQ(ids(ventasParaColumna(ventas, f, {}, columnas, 3, columnas[1])), QStringList{"envio"});
    EXPECT_TRUE(ventasParaColumna(ventas, f, {}, columnas, 3, columnas[2]).empty())
        << "local and delivery orders are shown by their own columns; the delivered one is not pending";
    // The third column is hidden here, yet the local column shows the same two orders it would
    // claim from the general one. The paid and delivered order is missing from it too.
    EXPECT_EQ(ids(ventasParaColumna(ventas, f, {}, columnas, 2, columnas[0])), (QStringList{"mostrador", "mesa"}));
    // With one column visible nothing is claimed.
    const std::vector<PedidosColumnaConfig> generalPrimero = {columnas[2], columnas[0], columnas[1]};
    // The general column stands first and is the one visible, so it shows all three unfinished
    // orders: envio, mostrador and mesa.
    EXPECT_EQ(ventasParaColumna(ventas, f, {}, generalPrimero, 1, columnas[2]).size(), 3u);

    // A plain local column beside a visible table column shows only the rest of the local orders.
    auto mesas = columnas[1];
    mesas.id = "mesas";
    mesas.canal = PedidosTab::local;
    // Same channel as the first column plus a sub-filter, which makes this one the more specific
    // of the two and gives it the table orders.
    mesas.subFiltro = SubFiltroModalidad::mesas;
    const std::vector<PedidosColumnaConfig> conMesas = {columnas[0], mesas, columnas[2]};
    EXPECT_EQ(ids(ventasParaColumna(ventas, f, {}, conMesas, 3, columnas[0])), QStringList{"mostrador"});
    // The table column is now third with two visible, so it cannot claim anything and the table
    // order returns to the local column. Were it left out of both, nobody would see it on the
    // board.
    const std::vector<PedidosColumnaConfig> mesasFuera = {columnas[0], columnas[2], mesas};
    EXPECT_EQ(ids(ventasParaColumna(ventas, f, {}, mesasFuera, 2, columnas[0])), (QStringList{"mostrador", "mesa"}));

    // A driver column shows that driver only; whether drivers are assigned looks at all its orders.
    std::vector<Venta> envios = {ventas[0], ventas[0]};
    // Both orders are copies of the same delivery, so they need ids of their own for the result to
    // tell them apart.
    envios[0].idVenta = "ana";
    envios[0].nombreRepartidor = "Ana";
    envios[1].idVenta = "nadie";
    auto deAna = columnas[1];
    deAna.filtroRepartidorNombre = "ana";
    EXPECT_EQ(ids(ventasParaColumna(envios, f, {}, columnas, 3, deAna)), QStringList{"ana"});
    auto deBeto = deAna;
    deBeto.filtroRepartidorNombre = "beto";
    // No order belongs to beto, and the answer is still true because Ana has one. If the column's
    // own driver filter applied here, the column would appear to have no drivers at all.
    EXPECT_TRUE(columnaTieneRepartidoresAsignados(envios, f, {}, deBeto));
}

TEST(PedidosVistasTest, BusinessLinesFromTheCatalogueAndTheSalesVehicles) {
    domain::Categoria lavado;
    lavado.idCategoria = "cat-lav";
    // The modality sits on the category, and the product "lavado" has none of its own, so it gets
    // its line through the category id. "corte" has no category and gets its line from its own
    // modality.
    lavado.modalidadServicio = "autolavado";
    const auto producto = [](const char* id, std::optional<QString> categoria, QString unidad = "pza",
                             std::optional<QString> modalidad = {}) {
        domain::Producto p;
        p.id = id;
        p.idCategoria = categoria;
        p.unidadMedida = unidad;
        p.modalidadServicio = modalidad;
        return p;
    };
    const std::vector<domain::Producto> productos = {
        producto("lavado", "cat-lav"), producto("corte", std::nullopt, "pza", "barberia"),
        producto("queso", std::nullopt, " KG "), producto("pieza", std::nullopt, "kilo")};
    const auto lineas = LineasNegocio::desdeCatalogo(productos, {lavado}, false);
    EXPECT_EQ(lineas.autolavado, QSet<QString>{"lavado"});
    EXPECT_EQ(lineas.barberia, QSet<QString>{"corte"});
    EXPECT_EQ(lineas.generales, (QSet<QString>{"queso", "pieza"}));
    // A product sold by weight is in this set and among the general products as well. " KG "
    // matches after trimming and ignoring case, while "kilo" is not taken as that unit.
    EXPECT_EQ(lineas.aGranel, QSet<QString>{"queso"});
    // The catalogue counts as synchronized although the last argument is false.
    EXPECT_TRUE(lineas.conAutolavado && lineas.conBarberia && lineas.catalogoSincronizado);
    // Built with the other value of the last argument, the lines still compare as equal: the
    // comparison covers the product lines and not that argument.
    EXPECT_TRUE(lineas.mismasLineas(LineasNegocio::desdeCatalogo(productos, {lavado}, true)));

    // Makes one sale line per entry. An empty entry gives a line without a product id, which is a
    // different case from a sale with no lines at all.
    const auto conLineas = [](std::vector<std::optional<QString>> productosLinea, bool vehiculo) {
        return venta("v", [&](Venta& v) {
            for (const auto& p : productosLinea) {
                v.detalles.emplace_back();
                v.detalles.back().idProducto = p;
            }
            if (vehiculo) {
                v.idVehiculoCliente = "veh";
            }
        });
    };
    // Before any catalogue the vehicle decides.
    EXPECT_TRUE(ventaTieneAutolavado(conLineas({"queso"}, true), LineasNegocio{}));
    // With neither a catalogue nor a vehicle there is nothing that points to a car wash.
    EXPECT_FALSE(ventaTieneAutolavado(conLineas({}, false), LineasNegocio{}));
    // With one, the lines decide; a sale without lines by its drafts, else by its vehicle.
    EXPECT_FALSE(ventaTieneAutolavado(conLineas({"queso"}, true), lineas));
    std::vector<domain::DetalleVentaDraft> drafts(1);
    drafts[0].idProducto = "lavado";
    // The sale has no lines and no vehicle, so the result can come from the draft alone.
    EXPECT_TRUE(ventaTieneAutolavado(conLineas({}, false), lineas, &drafts));
    EXPECT_TRUE(ventaTieneAutolavado(conLineas({}, true), lineas));
    // A line without a product id counts as a general product only without a vehicle.
    EXPECT_TRUE(ventaTieneProductos(conLineas({std::nullopt}, false), lineas));
    // The vehicle makes the line without an id not count as a general product, and "lavado"
    // belongs to the car wash, so no general product remains.
    EXPECT_FALSE(ventaTieneProductos(conLineas({std::nullopt, "lavado"}, true), lineas));
    EXPECT_TRUE(coincideTipo(conLineas({"corte"}, false), FiltroTipoServicio::barberia, lineas));
    EXPECT_TRUE(ventaTieneAGranel(conLineas({"queso"}, false), lineas));

    // Business lines offered to a column: none with fewer than two.
    const auto soloProductos = LineasNegocio::desdeCatalogo({producto("queso", std::nullopt, "kg")}, {}, false);
    EXPECT_EQ(
        girosDisponiblesColumna(soloProductos, {}),
        (std::vector<domain::FiltroGiroColumna>{domain::FiltroGiroColumna::todos, domain::FiltroGiroColumna::productos,
                                                domain::FiltroGiroColumna::aGranel}));
    const auto soloPiezas = LineasNegocio::desdeCatalogo({producto("pan", std::nullopt)}, {}, false);
    EXPECT_TRUE(girosDisponiblesColumna(soloPiezas, {}).empty());
}

// The sales side adds up money received without delivery fees, and the cuts side adds cash, card
// and transfer. The larger of the two is the total, so neither an incomplete list of sales nor a
// small cut lowers it.
TEST(PedidosVistasTest, DayTotalTakesTheLargerOfSalesAndCuts) {
    const std::vector<Venta> ventas = {
        venta("envio",
              [](Venta& v) {
                  v.estadoVenta = EstadoVenta::pagada;
                  v.total = 230;
                  v.costoEnvio = 30;
                  v.idCorte = "c1";
              }),
        venta("credito",
              [](Venta& v) {
                  v.estadoVenta = EstadoVenta::pagada;
                  v.metodoPago = domain::MetodoPago::credito;
                  v.total = 500;
                  // On credit, what counts is the amount paid so far: 100 and not the full 500.
                  v.montoPagado = 100;
              }),
        venta("abono",
              [](Venta& v) {
                  v.total = 300;
                  // Not paid in full, but the 50 already received count toward the day.
                  v.montoPagado = 50;
              }),
        venta("cancelada",
              [](Venta& v) {
                  v.estadoVenta = EstadoVenta::cancelada;
                  v.total = 999;
              }),
    };
    // 230 - 30 = 200 from the delivery, 100 from the credit sale and 50 from the part payment make
    // 350. The cancelled 999 adds nothing.
    EXPECT_DOUBLE_EQ(totalDelDia(ventas, {}, std::nullopt), 350);
    domain::CorteCaja corte;
    corte.idCorte = "c1";
    corte.totalEfectivo = 1000;
    corte.totalTarjeta = 400;
    corte.totalTransferencia = 100;
    // The cut gives 1000 + 400 + 100 = 1500, more than the 350 from sales.
    EXPECT_DOUBLE_EQ(totalDelDia(ventas, {corte}, std::nullopt), 1500);
    corte.totalEfectivo = 0;
    corte.totalTarjeta = 0;
    corte.totalTransferencia = 10;
    EXPECT_DOUBLE_EQ(totalDelDia(ventas, {corte}, std::nullopt), 350);
    // Limited to cut c1, just the delivery remains on the sales side: 200 against the cut's 10.
    EXPECT_DOUBLE_EQ(totalDelDia(ventas, {corte}, QString("c1")), 200);
    EXPECT_DOUBLE_EQ(totalDelDia(ventas, {}, QString("otro")), 0);
}

// A shift that began the evening before should stay on today's board, so the opening time of the
// register can replace midnight as the start of the day. The result is empty when the normal start
// applies.
TEST(PedidosVistasTest, AnOpenRegisterOfYesterdayEveningWidensTodayUpTo36Hours) {
    // Today's start: 06:00 UTC. A register opened 20:00 of yesterday in Mexico City (02:00 UTC today).
    const QDateTime inicio = inicioDiaCdmxUtc(kHoy);
    // Midnight in Mexico City is 06:00 UTC.
    EXPECT_EQ(inicio, QDateTime(kHoy, QTime(6, 0), Qt::UTC));
    const QDateTime ahora(kHoy, QTime(18, 0), Qt::UTC);
    const QDateTime anoche(kHoy, QTime(2, 0), Qt::UTC);
    // The register opened 16 hours before ahora and 4 hours before today's start, so its opening
    // time becomes the start.
    EXPECT_EQ(inicioJornadaOverrideUtc(kHoy, kHoy, anoche, ahora), anoche);
    // More than 36 hours ago, after today's start, in the future, another day, no register: no override.
    EXPECT_FALSE(inicioJornadaOverrideUtc(kHoy, kHoy, ahora.addSecs(-36 * 3600 - 1), ahora));
    // The limit is inclusive: exactly 36 hours back, 06:00 UTC of the day before, is accepted, and
    // one second earlier is refused above.
    EXPECT_TRUE(inicioJornadaOverrideUtc(kHoy, kHoy, ahora.addSecs(-36 * 3600), ahora));
    // 06:01 UTC already lies inside today. Using it as the start would cut off the first minute of
    // the day instead of widening it.
    EXPECT_FALSE(inicioJornadaOverrideUtc(kHoy, kHoy, inicio.addSecs(60), ahora));
    EXPECT_FALSE(inicioJornadaOverrideUtc(kHoy, kHoy, ahora.addSecs(60), ahora));
    EXPECT_FALSE(inicioJornadaOverrideUtc(kHoy.addDays(-1), kHoy, anoche, ahora));
    EXPECT_FALSE(inicioJornadaOverrideUtc(kHoy, kHoy, std::nullopt, ahora));
}

// The decision compares the business and operator identity the board was started with against the
// current ones. It returns what to do, whether to force a restart, and the identity that goes with
// that decision.
TEST(PedidosVistasTest, TheSessionStartsOrStopsTheBoardByOperatorIdentity) {
    using Perfil = EntradaAlimentacion::Perfil;
    using Accion = DecisionAlimentacion::Accion;
    using domain::UserRole;
    // A loaded admin profile on business n1 with no operator, which is enough to start the board.
    // The cases for a missing or loading profile build their input from scratch, so that none of
    // this is set.
    const auto cargado = [](std::function<void(EntradaAlimentacion&)> ajuste = {}) {
        EntradaAlimentacion e;
        e.perfil = Perfil::cargado;
        e.hayPerfil = true;
        e.rolPerfil = UserRole::admin;
        e.idNegocioActivo = "n1";
        if (ajuste) {
            ajuste(e);
        }
        return e;
    };
    struct Caso {
        const char* nombre;
        EntradaAlimentacion entrada;
        Accion accion;
        bool force;
        std::optional<QString> identidad;
    };
    // The identity is "base" without an operator and the operator's id and role joined by an
    // underscore with one, as in e7_cajero. A new identity on the same business forces the
    // restart; a change of business restarts without force.
    const std::vector<Caso> casos = {
        {"first start, no operator", cargado(), Accion::iniciar, false, "base"},
        {"started for the business, same identity", cargado([](auto& e) {
             e.tableroInicial = false;
             e.negocioTablero = "n1";
             e.identidadRecordada = "base";
         }),
         Accion::nada, false, "base"},
        {"another operator signs in", cargado([](auto& e) {
             e.tableroInicial = false;
             e.negocioTablero = "n1";
             e.identidadRecordada = "base";
             e.idOperador = "e7";
             e.rolOperador = UserRole::cajero;
         }),
         Accion::iniciar, true, "e7_cajero"},
        {"another business", cargado([](auto& e) {
             e.tableroInicial = false;
             e.negocioTablero = "n0";
             e.identidadRecordada = "base";
         }),
         Accion::iniciar, false, "base"},
        {"role choice pending", cargado([](auto& e) { e.rolPendiente = true; }), Accion::nada, false, std::nullopt},
        {"base terminal without operator", cargado([](auto& e) {
             // This role needs an operator to run the board. Without one the board stops and the
             // identity is dropped, so a later sign-in is not mistaken for the earlier session.
             e.rolPerfil = UserRole::terminalBase;
             e.identidadRecordada = "base";
         }),
         Accion::detener, false, std::nullopt},
        {"profile not found",
         [] {
             EntradaAlimentacion e;
             e.perfil = Perfil::noEncontrado;
             e.identidadRecordada = "base";
             return e;
         }(),
         Accion::detener, false, std::nullopt},
        {"profile loading keeps everything",
         [] {
             EntradaAlimentacion e;
             // Loading is a passing state: stopping or forgetting the identity here would restart
             // the board whenever the profile is read again. The missing profile above does stop
             // it.
             e.perfil = Perfil::cargando;
             e.identidadRecordada = "base";
             return e;
         }(),
         Accion::nada, false, "base"},
    };
    for (const auto& c : casos) {
        const auto d = decidirAlimentacion(c.entrada);
        // The case name is printed with each check, since all the cases fail on the same lines.
        EXPECT_EQ(d.accion, c.accion) << c.nombre;
        EXPECT_EQ(d.force, c.force) << c.nombre;
        EXPECT_EQ(d.identidad, c.identidad) << c.nombre;
    }
}
