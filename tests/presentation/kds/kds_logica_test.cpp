// What both kitchen displays work out: the scheduled-time texts, line titles, late marks, labels, the list
// pipeline (day, station, search, active and history, hand-over kinds, counts) and who sees what.

#include "app/presentation/screens/kds/kds_logica.h"

#include <gtest/gtest.h>

namespace korvel::ui::kds {
namespace {

using domain::ItemKds;
using domain::KdsStation;
using domain::TicketKds;
using domain::TipoEntrega;
using domain::UserRole;

// Checks the rules behind the kitchen displays as plain functions, with no widgets and with the
// date passed in. item and ticket build small orders: a line's product id is its own id with p- in
// front, and station texts and station filters are matched against that. Tickets go through
// construirListas, which splits them into active and history and counts them for each side.
// resolverVisor works out the station filter for a viewer, and ladoInicial the side the viewer
// starts on.
ItemKds item(const QString& id, const QString& nombre, int qty = 1, bool preparado = false) {
    ItemKds i;
    i.id = id;
    i.nombre = nombre;
    i.qty = qty;
    i.preparado = preparado;
    i.idProducto = QStringLiteral("p-") + id;
    return i;
}

// Every ticket carries a single Taco with product p-a. minuto counts from 10:00 and gives the
// tickets their order in time; listo marks that one line as prepared, which makes the whole ticket
// finished.
TicketKds ticket(const QString& folio, int minuto, TipoEntrega tipo = TipoEntrega::local, bool listo = false) {
    TicketKds t;
    t.key = QStringLiteral("v-") + folio;
    t.folio = folio;
    t.tipoEntrega = tipo;
    t.createdAt = QDateTime(QDate(2026, 12, 18), QTime(10, 0)).addSecs(60 * minuto);
    t.items = {item("a", "Taco", 1, listo)};
    return t;
}

QStringList folios(const std::vector<TicketKds>& l) {
    QStringList f;
    for (const auto& t : l) {
        f << t.folio;
    }
    return f;
}

TEST(KdsTextos, ScheduledTimesTitlesAndCounts) {
    // The hour has no leading zero but the minutes keep two digits, so 19:05 becomes 7:05 PM. Half
    // past midnight and half past noon both read 12:30.
    EXPECT_EQ(formatAgendadoPara(QDateTime(QDate(2026, 4, 3), QTime(19, 5))), QStringLiteral("VIE 3 · 7:05 PM"));
    EXPECT_EQ(formatAgendadoPara(QDateTime(QDate(2026, 6, 14), QTime(0, 30))), QStringLiteral("DOM 14 · 12:30 AM"));
    EXPECT_EQ(formatAgendadoPara(QDateTime(QDate(2026, 12, 16), QTime(12, 30))), QStringLiteral("MIÉ 16 · 12:30 PM"));
    EXPECT_EQ(horaDoceHoras(QDateTime(QDate(2026, 1, 1), QTime(0, 5))), QStringLiteral("12:05 AM"));

    const auto hora = QDateTime(QDate(2026, 4, 3), QTime(19, 5));
    // The third argument turns AGENDADO into RECOGE, and the second swaps the amber background for
    // teal.
    EXPECT_EQ(bannerAgendado(hora, false, true).texto, QStringLiteral("RECOGE: VIE 3 · 7:05 PM"));
    EXPECT_EQ(bannerAgendado(hora, true, false).fondo, QColor(0x0D9488));
    EXPECT_EQ(bannerAgendado(hora, false, false).texto, QStringLiteral("AGENDADO: VIE 3 · 7:05 PM"));
    EXPECT_EQ(bannerAgendado(hora, false, false).fondo, QColor(0xF59E0B));

    auto i = item("a", "Taco");
    // A quantity of 1 is not written.
    EXPECT_EQ(kdsItemTitle(i), "Taco");
    i.qty = 2;
    i.variante = "Maíz";
    EXPECT_EQ(kdsItemTitle(i), QStringLiteral("2× Taco (Maíz)"));
    i.tituloCocina = "1x Docena Alitas (12 pz)";
    i.lineaExtra = "+ 2x Alitas (extra)";
    // A kitchen title replaces everything built from the line: the 2× and the (Maíz) set above are
    // gone. The extra goes on a second line.
    EXPECT_EQ(kdsItemTitle(i), QStringLiteral("1x Docena Alitas (12 pz)\n+ 2x Alitas (extra)"));
    auto j = item("b", "Taco", 3);
    j.variante = "Harina";
    // The station's text takes the place of the name only, without its outer spaces; the quantity
    // and the variant stay.
    EXPECT_EQ(tituloConTextoEstacion(j, QStringLiteral(" T. Pastor ")), QStringLiteral("3× T. Pastor (Harina)"));
    // p-b belongs to j. The text for p-c is only a space, which must count as no text at all.
    const core::json::Json filtro{{"textos_comanda_productos", {{"p-b", "  T. Pastor "}, {"p-c", " "}}}};
    EXPECT_EQ(textoEstacion(filtro, j), QString("T. Pastor"));
    EXPECT_EQ(textoEstacion(filtro, item("c", "Agua")), std::nullopt);
    EXPECT_EQ(textoEstacion(std::nullopt, j), std::nullopt);

    EXPECT_EQ(textoConteo(99), "99");
    EXPECT_EQ(textoConteo(100), "99+");
    EXPECT_EQ(textoConteo(120), "99+");
}

TEST(KdsTextos, LateMarksAtEachDemandLevel) {
    const QDateTime creado(QDate(2026, 12, 18), QTime(10, 0));
    struct Caso {
        int segundos;
        const char* demanda;
        bool demorado;
    };
    // The limits are 15 minutes for baja, 30 for media and 50 for alta, and reaching the limit is
    // already late: 14:59 is not, 15:00 is. An empty or unknown level behaves like baja. A ticket
    // dated ten minutes ahead is not late.
    const std::vector<Caso> casos{{14 * 60 + 59, "baja", false},  {15 * 60, "baja", true},  {15 * 60, "", true},
                                  {29 * 60 + 59, "media", false}, {30 * 60, "media", true}, {49 * 60, "alta", false},
                                  {50 * 60, "alta", true},        {15 * 60, "otra", true},  {-600, "baja", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.segundos);
        const auto min = minutosDesde(creado, creado.addSecs(c.segundos));
        EXPECT_EQ(esDemorado(min, QString::fromLatin1(c.demanda)), c.demorado);
    }
    EXPECT_EQ(minutosDesde(creado, creado.addSecs(59)), 0);
    // Only the sign is fixed here: for a ticket dated in the future, zero and a negative number
    // are both accepted.
    EXPECT_LE(minutosDesde(creado, creado.addSecs(-61)), 0);
}

TEST(KdsTextos, LabelsByKindOnEachFace) {
    // One ticket is changed step by step, so each expectation depends on the assignments above it.
    auto llevar = ticket("1", 0, TipoEntrega::llevar);
    EXPECT_EQ(etiquetaTonoTelefono(llevar), "Llevar");
    EXPECT_EQ(etiquetaTonoTableta(llevar), "Para llevar");
    llevar.subTipoEntrega = "pasa";
    EXPECT_EQ(etiquetaTonoTableta(llevar), "Llevar (Pasa)");
    EXPECT_EQ(subEtiquetaTableta(llevar), "Llevar (Pasa)");
    llevar.mesa = "4";
    llevar.nombreCliente = "Ana";
    // The tablet shows the bare table and leaves the customer out, while the phone writes Mesa 4
    // and adds Ana.
    EXPECT_EQ(subEtiquetaTableta(llevar), "Llevar (Pasa) · 4");
    EXPECT_EQ(subEtiquetaTelefono(llevar), QStringLiteral("Llevar (Pasa) · Mesa 4 · Ana"));
    llevar.subTipoEntrega = "domicilio";
    EXPECT_EQ(etiquetaTonoTelefono(llevar), "Llevar (Domicilio)");
    EXPECT_TRUE(esEntregaRepartidor(llevar));
    llevar.agendadoPara = QDateTime(QDate(2026, 4, 3), QTime(19, 5));
    // With a delivery that has a scheduled time the tablet label changes shape: the time and the
    // customer appear, and table 4, still set on the ticket, does not.
    EXPECT_EQ(subEtiquetaTableta(llevar), QStringLiteral("Entrega · VIE 3 · 7:05 PM · Ana"));
    EXPECT_EQ(colorTono(TipoEntrega::domicilio), QColor(0x8B5CF6));
    EXPECT_EQ(etiquetaTonoTableta(ticket("2", 0, TipoEntrega::agendar)), "Agenda");
}

TEST(KdsListas, PipelineTable) {
    const QDate hoy(2026, 12, 18);
    std::vector<TicketKds> tickets;
    // Seven finished tickets are more than the history keeps, so the limit of five has something
    // to cut.
    for (int i = 1; i <= 7; ++i) {
        tickets.push_back(ticket(QStringLiteral("L%1").arg(i), i, TipoEntrega::local, true)); // finished
    }
    auto manana = ticket("MAN", 20);
    manana.agendadoPara = QDateTime(hoy.addDays(1), QTime(9, 0));
    tickets.push_back(manana);
    auto cliente = ticket("C1", 21, TipoEntrega::llevar);
    cliente.nombreCliente = "maría lópez";
    tickets.push_back(cliente);
    auto entregado = ticket("D1", 22, TipoEntrega::domicilio, true);
    // Handed over as well as finished, so it belongs in the history of both sides.
    entregado.entregado = true;
    tickets.push_back(entregado);
    tickets.push_back(ticket("AG", 23, TipoEntrega::agendar));

    auto l = construirListas(tickets, std::nullopt, QString(), KdsStation::cocina, hoy);
    // MAN is unfinished too, but it is scheduled for tomorrow and stays out of today's list.
    EXPECT_EQ(folios(l.activos), (QStringList{"C1", "AG"}));
    // Eight tickets are finished, L1 to L7 and D1; dropping the three oldest leaves these five.
    EXPECT_EQ(folios(l.historial), (QStringList{"L4", "L5", "L6", "L7", "D1"})); // the last 5, oldest first
    // The three are MAN, C1 and AG.
    EXPECT_EQ(l.conteoCocina, 3);  // tomorrow's ticket counts, though hidden
    // This is C1 alone, because D1 has already been handed over.
    EXPECT_EQ(l.conteoEntrega, 1); // take-away and delivery only
    // After midnight tomorrow's ticket shows.
    l = construirListas(tickets, std::nullopt, QString(), KdsStation::cocina, hoy.addDays(1));
    EXPECT_EQ(folios(l.activos), (QStringList{"MAN", "C1", "AG"}));

    // The hand-over side leaves out the local tickets, MAN among them, and also AG, whose kind is
    // agendar.
    l = construirListas(tickets, std::nullopt, QString(), KdsStation::empaque, hoy);
    EXPECT_EQ(folios(l.activos), QStringList{"C1"});
    EXPECT_EQ(folios(l.historial), QStringList{"D1"});

    struct Busqueda {
        QString consulta;
        QStringList activos;
    };
    // A blank search filters nothing, and outer spaces and letter case are ignored, even for Í.
    // The text is looked for in the customer's name (MARÍA), the folio (ag) and the line names
    // (taco).
    const std::vector<Busqueda> busquedas{
        {"   ", {"C1", "AG"}}, {"MARÍA", {"C1"}},      {"maria", {}}, // no accent folding
        {" ag ", {"AG"}},      {"taco", {"C1", "AG"}}, {"zzz", {}}};
    for (const auto& b : busquedas) {
        SCOPED_TRACE(b.consulta.toStdString());
        const auto r = construirListas(tickets, std::nullopt, b.consulta, KdsStation::cocina, hoy);
        EXPECT_EQ(folios(r.activos), b.activos);
        EXPECT_EQ(r.conteoCocina, 3); // the search leaves the counts alone
    }
    // A station that prepares nothing of these sees nothing.
    const core::json::Json estacion{{"id_cocina", "k"}, {"productos", {"otro"}}};
    l = construirListas(tickets, estacion, QString(), KdsStation::cocina, hoy);
    EXPECT_TRUE(l.activos.empty());
    EXPECT_EQ(l.conteoCocina, 0);
}

domain::EstacionCocina cocina(const QString& id, QStringList categorias) {
    domain::EstacionCocina c;
    c.id = id;
    c.nombre = QStringLiteral("Cocina ") + id;
    c.categorias = std::move(categorias);
    return c;
}

TEST(KdsVisor, WhoIsLockedAndThroughWhichStation) {
    const std::vector<domain::EstacionCocina> cocinas{cocina("k1", {"c1"}), cocina("k2", {"c2"})};
    domain::Empleado cocinero;
    cocinero.rol = UserRole::cocinero;
    cocinero.filtroKds = core::json::Json{{"id_cocina", "k2"}};

    // The employee is assigned k2 while the chip asks for k1, so the result shows which of the two
    // wins.
    auto v = resolverVisor(UserRole::cocinero, cocinero, std::nullopt, false, cocinas, QString("k1"));
    EXPECT_TRUE(v.bloqueado);
    EXPECT_TRUE(v.cocinero);
    ASSERT_TRUE(v.filtro.has_value());
    EXPECT_EQ((*v.filtro)["id_cocina"], "k2"); // the assigned station, not the chip

    // The same conflict for a cajero: the display is pinned to k1 and the chip says k2.
    v = resolverVisor(UserRole::cajero, std::nullopt, cocinas[0], true, cocinas, QString("k2"));
    EXPECT_TRUE(v.bloqueado);
    EXPECT_EQ((*v.filtro)["id_cocina"], "k1"); // the pinned station

    v = resolverVisor(UserRole::admin, std::nullopt, std::nullopt, false, cocinas, QString("k2"));
    EXPECT_FALSE(v.bloqueado);
    EXPECT_EQ((*v.filtro)["id_cocina"], "k2");
    // A chip that names a station no longer in the list gives no filter, so the viewer is not left
    // with a station that matches nothing.
    v = resolverVisor(UserRole::admin, std::nullopt, std::nullopt, false, cocinas, QString("ya-no-existe"));
    EXPECT_FALSE(v.filtro.has_value());

    for (const auto rol : {UserRole::mesero, UserRole::lavador}) {
        EXPECT_TRUE(resolverVisor(rol, std::nullopt, std::nullopt, false, cocinas, std::nullopt).soloLectura);
    }
    // Having no role at all does not make the display read-only.
    EXPECT_FALSE(resolverVisor(std::nullopt, std::nullopt, std::nullopt, false, cocinas, std::nullopt).soloLectura);

    // With the same flag and mode as the next line, the role alone decides: mesero starts on the
    // hand-over side and cocinero in the kitchen. An admin starts in the kitchen when the flag is
    // set, and also in mixto mode without it.
    EXPECT_EQ(ladoInicial(UserRole::mesero, false, "impresora"), KdsStation::empaque);
    EXPECT_EQ(ladoInicial(UserRole::cocinero, false, "impresora"), KdsStation::cocina);
    EXPECT_EQ(ladoInicial(UserRole::admin, true, "impresora"), KdsStation::cocina);
    EXPECT_EQ(ladoInicial(UserRole::admin, false, "mixto"), KdsStation::cocina);
}

} // namespace
} // namespace korvel::ui::kds
