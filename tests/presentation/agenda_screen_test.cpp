// The agenda screen with real clicks: one month load at a time while the user jumps months, a day chosen on the
// calendar, earlier pages, cards that open their order; and over HTTP against the stand-in, the month's order and
// reservations of a business in the wide and the narrow layout, with the cards' links.

#include "app/core/utils/clock.h"
#include "app/data/datasources/remote/ventas_remote_data_source.h"
#include "app/data/repositories/mesas/supabase_reservaciones_repository.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/clipboard.h"
#include "app/platform/link_opener.h"
#include "app/presentation/providers/reservaciones_provider.h"
#include "app/presentation/screens/agenda/agenda_screen.h"
#include "app/presentation/screens/pedidos/widgets/agenda/agenda_calendar_month.h"
#include "app/presentation/screens/pedidos/widgets/agenda/agenda_cards.h"
#include "tests/support/event_wait.h"
#include "tests/support/local_platform.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/test_business.h"
#include "tests/support/test_paths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMutex>
#include <QScrollArea>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <atomic>

namespace korvel::ui {
namespace {

using domain::Venta;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::waitUntil;

// Both fixtures install this instant as the clock and also hand it to the screen as its "now", so
// month, "today" and lateness are judged against the same noon. It is local time, as are the dates
// shown on the cards.
const QDateTime kAhora(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime);

// Keeps the last text in memory, so a test can read what the screen copied without touching the
// desktop's clipboard.
class Portapapeles : public platform::Clipboard {
public:
    void setText(const QString& t) override { texto = t; }
    QString text() const override { return texto; }
    QString texto;
};

// Records links instead of opening them, in the order they were asked for. open() reports success
// for whatever it gets; the scheme check lives in canOpen(), which uses the base class's own rule.
class Enlaces : public platform::LinkOpener {
public:
    bool canOpen(const QUrl& url) const override { return isAllowedScheme(url); }
    bool open(const QUrl& url) override {
        abiertos << url.toString();
        return true;
    }
    QStringList abiertos;
};

// Creates the folder when it is missing. The result of the save is not looked at, so a picture
// that can't be written does not fail the test.
void captura(QWidget& w, const QString& nombre) {
    const QString carpeta = test::binDir() + u"/../screenshots"_s;
    QDir().mkpath(carpeta);
    w.grab().save(carpeta + u"/"_s + nombre + u".png"_s);
}

// The same object name can be found on several widgets, some of them hidden, so the first visible
// one is taken. A widget inside a hidden parent counts as hidden too. The answer is null when none
// is on show, which the tests also use to prove that something is gone.
template <typename T>
T* hijo(QWidget& w, const QString& nombre) {
    for (T* c : w.findChildren<T*>(nombre)) {
        if (c->isVisible()) {
            return c;
        }
    }
    return nullptr;
}

// Widgets added to a shown layout show on the next turn of the event loop: wait for the one that is shown.
template <typename T>
T* esperar(QWidget& w, const QString& nombre) {
    T* encontrado = nullptr;
    // The assignment inside the condition keeps the last lookup, so after a timeout the result is
    // null rather than a stale pointer. A caller that goes on to use the widget has to check it
    // first.
    waitUntil([&] { return (encontrado = hijo<T>(w, nombre)) != nullptr; });
    return encontrado;
}

// The folio is the id in capitals, so "m5" gives "M5". The default amounts leave the whole 300
// unpaid.
Venta cita(const QString& id, const QDateTime& cuando, double total = 300, double pagado = 0) {
    Venta v;
    v.idVenta = id;
    v.folio = id.toUpper();
    v.agendadoPara = cuando;
    v.total = total;
    v.montoPagado = pagado;
    v.nombreClienteMostrador = u"Ana"_s;
    return v;
}

// A repository that holds each month load until the test lets it go.
struct MesesGuionados {
    // Guards pedidos, which the loading thread writes while the test's thread reads its size.
    QMutex mutex;
    std::vector<QDate> pedidos;
    // One permit lets one load finish. Permits given ahead of time are kept, so a test that does
    // not care about the timing can release several before opening the screen.
    QSemaphore paso;
    // Loads now waiting for a permit. Atomic because the test polls it without taking the mutex.
    std::atomic<int> enCurso{0};

    std::vector<Venta> cargar(const QDate& dia) {
        {
            // The lock ends with this block, before the wait for a permit. Held any longer, it
            // would block cuantos() while a load is waiting, and the test could not reach the
            // release that frees the load.
            QMutexLocker l(&mutex);
            pedidos.push_back(dia);
        }
        // Raised after the date is stored, so once a test sees enCurso at 1, that load's date is
        // already in pedidos.
        ++enCurso;
        paso.acquire();
        --enCurso;
        // The id carries the month and the order falls on the 20th: a load for 1 May 2026 returns
        // "m5" at 10:00 on 20 May. A test can tell from the id which load the screen is showing.
        return {cita(u"m%1"_s.arg(dia.month()), QDateTime(QDate(dia.year(), dia.month(), 20), QTime(10, 0)))};
    }
    std::size_t cuantos() {
        QMutexLocker l(&mutex);
        return pedidos.size();
    }
};

class AgendaScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::Clock::setOverride([] { return kAhora; });
    }
    void TearDown() override {
        // The order matters. Loads still held need a permit or the wait on the next line would not
        // end, and the wait has to finish before the fixture goes, because the loads use its
        // members.
        meses.paso.release(100);
        QThreadPool::globalInstance()->waitForDone();
        core::Clock::setOverride({});
    }

    // The services capture the fixture itself, so a screen built from them must be gone before the
    // fixture is. The tests keep the screen as a local variable for that reason.
    AgendaServicios servicios() {
        AgendaServicios s;
        s.idNegocio = [] { return std::optional<QString>(u"n1"_s); };
        s.ventasMes = [this](const QString&, const QDate& dia) { return meses.cargar(dia); };
        s.ventasAnteriores = [this](const QString&, const QDateTime& antesDe, int limite) {
            // Stored before the page is built, so the size of cursores already counts this call: 1
            // on the first page, 2 on the second.
            cursores.push_back(antesDe);
            std::vector<Venta> pagina;
            // The first page is full and later ones hold 5, fewer than the limit, which is how the
            // screen learns that nothing older is left.
            const int n = cursores.size() == 1 ? limite : 5;
            for (int i = 0; i < n; ++i) {
                // Orders run backwards one day at a time from the cursor. With a cursor of 10
                // March and a limit of 20, the first page goes from 9 March down to 18 February.
                pagina.push_back(cita(u"a%1_%2"_s.arg(cursores.size()).arg(i), antesDe.addDays(-1 - i)));
            }
            return pagina;
        };
        s.abrirPedido = [this](QWidget*, const QString& id, std::function<void()> alCerrar) {
            abiertos << id;
            // Calls back at once, as if the user had opened the order and closed it straight away,
            // so a single click also triggers the reload that follows a closed detail.
            alCerrar();
        };
        s.ahora = [] { return kAhora; };
        return s;
    }

    MesesGuionados meses;
    std::vector<QDateTime> cursores;
    QStringList abiertos;
};

TEST_F(AgendaScreenTest, MonthJumpsDuringTheOpeningLoadLoadOnlyTheMonthFinallyShown) {
    AgendaScreen pantalla(servicios());
    pantalla.resize(1100, 760);
    pantalla.show();
    // The jumps must happen while the March load is held, so the test first waits until that load
    // has reached the semaphore.
    ASSERT_TRUE(waitUntil([&] { return meses.enCurso == 1; }));
    EXPECT_EQ(meses.cuantos(), 1u) << "the opening step and the first rebuild make one load";

    for (int i = 0; i < 2; ++i) {
        // Looked up again on each turn, so the click does not depend on the button of the previous
        // month still being there.
        auto* siguiente = esperar<QAbstractButton>(pantalla, u"mesSiguiente"_s);
        ASSERT_NE(siguiente, nullptr);
        QTest::mouseClick(siguiente, Qt::LeftButton);
        QApplication::processEvents();
    }
    EXPECT_EQ(esperar<QLabel>(pantalla, u"tituloMes"_s)->text(), u"MAYO 2026"_s);
    EXPECT_EQ(meses.cuantos(), 1u) << "nothing starts while a load runs";
    // One permit ends the March load. The screen has moved two months on by then, so the next load
    // it starts should be May's.
    meses.paso.release();
    // Both halves are needed: the count shows that a second load was asked for, and enCurso shows
    // that it is the one now held.
    ASSERT_TRUE(waitUntil([&] { return meses.cuantos() == 2 && meses.enCurso == 1; }));
    EXPECT_EQ(meses.pedidos[1], QDate(2026, 5, 1)) << "April is never loaded";
    meses.paso.release();
    // The end of the load and the arrival of its order are awaited together, so the checks below
    // don't run between the two.
    ASSERT_TRUE(
        waitUntil([&] { return !pantalla.politica().cargandoMes() && pantalla.ventasAgendadas().size() == 1; }));
    EXPECT_EQ(pantalla.ventasAgendadas()[0].idVenta, u"m5"_s);
    EXPECT_EQ(meses.cuantos(), 2u);

    // A day of May on the calendar: day mode, its order listed, the title names the day.
    auto* rejilla = esperar<AgendaCalendarGrid>(pantalla, u"agendaCalendarioRejilla"_s);
    ASSERT_NE(rejilla, nullptr);
    // The click goes to the middle of the cell the grid reports for the 20th, the day on which the
    // scripted order falls. No pixel position is written into the test.
    QTest::mouseClick(rejilla, Qt::LeftButton, {}, rejilla->rectDeDia(20).center());
    ASSERT_TRUE(waitUntil([&] { return pantalla.filtroDia() == QDate(2026, 5, 20); }));
    EXPECT_EQ(esperar<QLabel>(pantalla, u"tituloAgenda"_s)->text(), u"Reservas para el 20 de mayo de 2026"_s);
    // The second count is 0 because this fixture gives the screen no reservations provider.
    EXPECT_EQ(esperar<QLabel>(pantalla, u"cuentas"_s)->text(), u"1 citas de servicio · 0 reservaciones de mesa"_s);
    ASSERT_NE(esperar<QWidget>(pantalla, u"sinReservacionesFecha"_s), nullptr);

    // A card opens its order; closing the detail reloads the month (one more load).
    auto* tarjeta = esperar<PedidoAgendadoCard>(pantalla, u"pedidoAgendadoCard"_s);
    ASSERT_NE(tarjeta, nullptr);
    // A point near the card's top left corner, so the click lands on the card itself.
    QTest::mouseClick(tarjeta, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(abiertos, QStringList{u"m5"_s});
    ASSERT_TRUE(waitUntil([&] { return meses.cuantos() == 3; }));
    // Lets the reload finish. The wait above proves that it was asked for, not that its data has
    // arrived.
    meses.paso.release();

    // The same day again: back to upcoming mode, the month stays.
    rejilla = esperar<AgendaCalendarGrid>(pantalla, u"agendaCalendarioRejilla"_s);
    QTest::mouseClick(rejilla, Qt::LeftButton, {}, rejilla->rectDeDia(20).center());
    ASSERT_TRUE(waitUntil([&] { return !pantalla.filtroDia(); }));
    // The selected date falls back to the first of the month, not to the 20th that was just left.
    EXPECT_EQ(pantalla.fechaSeleccionada(), QDate(2026, 5, 1));
    EXPECT_EQ(esperar<QLabel>(pantalla, u"tituloAgenda"_s)->text(), u"Próximas reservas y citas"_s);
}

TEST_F(AgendaScreenTest, EarlierPagesFromTheButtonUntilAShortPage) {
    // Month loads are not the subject here, so their permits are given in advance and none of them
    // blocks.
    meses.paso.release(10);
    AgendaScreen pantalla(servicios());
    pantalla.resize(1100, 760);
    pantalla.show();
    ASSERT_TRUE(waitUntil([&] { return meses.cuantos() == 1 && !pantalla.politica().cargandoMes(); }));
    auto* boton = esperar<QAbstractButton>(pantalla, u"cargarAnteriores"_s);
    ASSERT_NE(boton, nullptr);
    EXPECT_EQ(boton->text(), u"Agendas anteriores"_s);
    QTest::mouseClick(boton, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return pantalla.politica().anteriores().size() == 20; }));
    // The list in the policy fills before the widgets that show it are visible, so the title gets
    // its own wait.
    ASSERT_TRUE(waitUntil([&] { return hijo<QLabel>(pantalla, u"tituloAnteriores"_s) != nullptr; }));
    // The first cursor is the start of today, 10 March at 00:00, although the clock says noon. An
    // order from this morning therefore does not count as an earlier one.
    EXPECT_EQ(cursores[0], QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    EXPECT_EQ(esperar<QLabel>(pantalla, u"tituloAnteriores"_s)->text(), u"AGENDAS ANTERIORES (20)"_s);
    boton = esperar<QAbstractButton>(pantalla, u"cargarAnteriores"_s);
    EXPECT_EQ(boton->text(), u"Cargar 20 más anteriores"_s);
    QTest::mouseClick(boton, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return pantalla.politica().anteriores().size() == 25; }));
    // The list is held oldest first. The second page's five orders, 13 to 17 February, take
    // indexes 0 to 4, so index 5 is 18 February, the oldest of the first page and the cursor the
    // second request had to use.
    EXPECT_EQ(cursores[1], *pantalla.politica().anteriores()[5].agendadoPara) << "the oldest of the first page";
    ASSERT_TRUE(waitUntil([&] { return hijo<QAbstractButton>(pantalla, u"cargarAnteriores"_s) == nullptr; }))
        << "a short page removes the button";
    // Going back drops the earlier pages and makes the load button available again, even though
    // the last page had been reached.
    QTest::mouseClick(esperar<QAbstractButton>(pantalla, u"volverAActuales"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return pantalla.politica().anteriores().empty(); }));
    EXPECT_NE(esperar<QAbstractButton>(pantalla, u"cargarAnteriores"_s), nullptr);
}

// Over HTTP: a business with a scheduled order later this month and reservations, seen by the agenda.
class AgendaStandInTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::localPlatform(); }
    void SetUp() override {
        core::Clock::setOverride([] { return kAhora; });
        // The random part of the name keeps this test's business apart from those of other runs.
        negocio = test::createTestBusiness(u"Agenda "_s + QUuid::createUuid().toString());
        backend = test::backendClientFor(test::localPlatform().supabaseUrl.toStdString(), negocio.token, 5s);
        // The rows carry their instants in UTC, while the test writes local times. Without the
        // conversion, the hours on the cards would shift with the time zone of the machine.
        const auto utc = [](const QDateTime& t) { return t.toUTC().toString(Qt::ISODateWithMs).toStdString(); };
        backend->from("ventas")
            .insert({{"id_venta", "cita-" + negocio.id.toStdString()},
                     {"folio", "C-88"},
                     {"tipo_entrega", "agendar"},
                     {"estado_pedido", "recibido"},
                     {"total", 450.0},
                     {"monto_pagado", 100.50},
                     {"nombre_cliente_mostrador", "Lucía Pérez"},
                     {"telefono_cliente", "+52 (33) 1234-5678"},
                     {"agendado_para", utc(QDateTime(QDate(2026, 3, 24), QTime(17, 30)))}})
            .execute();
        // What varies between the reservations is passed in; the phone, the four people and the
        // note are the same for all three. The deposit goes into both amount columns, so the two
        // agree.
        const auto reserva = [&](const char* nombre, const QDateTime& cuando, const char* estatus, const char* origen,
                                 double anticipo) {
            backend->from("reservaciones")
                .insert({{"id_negocio", negocio.id.toStdString()},
                         {"nombre_cliente", nombre},
                         {"telefono_cliente", "3398765432"},
                         {"fecha_hora", utc(cuando)},
                         {"numero_personas", 4},
                         {"estatus", estatus},
                         {"origen", origen},
                         {"monto_anticipo", anticipo},
                         {"total_anticipo_b2c", anticipo},
                         {"notas", "Mesa junto a la ventana"}})
                .execute();
        };
        // Three cases against a clock at noon: a pending one from 11:30 today, half an hour late;
        // a confirmed one; and a pending one with origin "b2c". The test below expects a count of
        // two and a separate notice about one.
        reserva("Familia Ortega", QDateTime(QDate(2026, 3, 10), QTime(11, 30)), "pendiente", "pos", 0);
        reserva("Cumpleaños Rosa", QDateTime(QDate(2026, 3, 18), QTime(20, 0)), "confirmada", "pos", 250);
        reserva("Pendiente App", QDateTime(QDate(2026, 3, 19), QTime(14, 0)), "pendiente", "b2c", 100);
        reservaciones =
            std::make_shared<ReservacionesProvider>(std::make_shared<data::SupabaseReservacionesRepository>(backend));
    }
    void TearDown() override {
        reservaciones.reset();
        core::Clock::setOverride({});
    }

    AgendaServicios servicios() {
        AgendaServicios s;
        s.idNegocio = [id = negocio.id] { return std::optional<QString>(id); };
        // Both sales lambdas hold a share of this source, which keeps it alive for as long as the
        // screen has the services.
        auto remoto = std::make_shared<data::VentasRemoteDataSource>(backend);
        s.ventasMes = [remoto](const QString& id, const QDate& dia) { return remoto->getVentasAgendadas(id, dia); };
        s.ventasAnteriores = [remoto](const QString& id, const QDateTime& antes, int limite) {
            return remoto->getVentasAgendadasAnteriores(id, antes, limite);
        };
        s.reservaciones.reservaciones = reservaciones;
        // The closing callback is left uncalled, unlike in the scripted fixture, so opening an
        // order here causes no reload.
        s.abrirPedido = [this](QWidget*, const QString& id, std::function<void()>) { abiertos << id; };
        s.enlaces = enlaces;
        s.portapapeles = portapapeles;
        s.ahora = [] { return kAhora; };
        return s;
    }

    test::TestBusiness negocio;
    std::shared_ptr<platform::BackendClient> backend;
    std::shared_ptr<ReservacionesProvider> reservaciones;
    std::shared_ptr<Enlaces> enlaces = std::make_shared<Enlaces>();
    std::shared_ptr<Portapapeles> portapapeles = std::make_shared<Portapapeles>();
    QStringList abiertos;
};

TEST_F(AgendaStandInTest, TheMonthAndItsReservationsInBothLayoutsWithTheirLinks) {
    AgendaScreen pantalla(servicios());
    pantalla.resize(1180, 820);
    pantalla.show();
    // Orders and reservations come from separate requests, so the wait covers one sign of each
    // before anything is checked.
    ASSERT_TRUE(waitUntil([&] {
        return pantalla.ventasAgendadas().size() == 1 && hijo<ReservacionCard>(pantalla, u"reservacionCard"_s);
    }));
    ASSERT_TRUE(waitUntil([&] { return pantalla.findChildren<ReservacionCard*>().size() >= 2; }));
    EXPECT_EQ(esperar<QLabel>(pantalla, u"cuentas"_s)->text(), u"1 citas de servicio · 2 reservaciones de mesa"_s);
    EXPECT_TRUE(
        esperar<QLabel>(pantalla, u"textoPendientes"_s)->text().startsWith(u"Tienes 1 reservación(es) de mesa"_s));
    // The summary repeats the amounts of the single order of the month: 100.50 paid out of 450,
    // which leaves 349.50.
    EXPECT_EQ(esperar<QWidget>(pantalla, u"metricaAnticipos"_s)->findChild<QLabel*>(u"valor"_s)->text(), u"$100.50"_s);
    EXPECT_EQ(esperar<QWidget>(pantalla, u"metricaSaldo"_s)->findChild<QLabel*>(u"valor"_s)->text(), u"$349.50"_s);
    auto* tarjeta = esperar<PedidoAgendadoCard>(pantalla, u"pedidoAgendadoCard"_s);
    ASSERT_NE(tarjeta, nullptr);
    // The row was stored in UTC; 17:30 local has to come back as 05:30 PM on the same day.
    EXPECT_EQ(tarjeta->findChild<QLabel*>(u"cuando"_s)->text(), u"24 mar · 05:30 PM"_s);
    EXPECT_EQ(tarjeta->findChild<QLabel*>(u"anticipo"_s)->text(), u"Anticipo: $100.50"_s);
    EXPECT_EQ(tarjeta->findChild<QLabel*>(u"pendiente"_s)->text(), u"Pendiente: $349.50"_s);
    EXPECT_EQ(tarjeta->findChild<QLabel*>(u"estado"_s)->text(), u"recibido"_s);
    // The phone buttons: a call to the last ten digits and a chat with 52 in front.
    QTest::mouseClick(tarjeta->findChild<QAbstractButton*>(u"llamar"_s), Qt::LeftButton);
    QTest::mouseClick(tarjeta->findChild<QAbstractButton*>(u"whatsapp"_s), Qt::LeftButton);
    ASSERT_EQ(enlaces->abiertos.size(), 2);
    // "+52 (33) 1234-5678" stripped to digits is 523312345678. The call takes the last ten,
    // 3312345678, and the chat link puts 52 back in front.
    EXPECT_EQ(enlaces->abiertos[0], u"tel:3312345678"_s);
    EXPECT_TRUE(enlaces->abiertos[1].contains(u"/523312345678?text="_s));
    EXPECT_TRUE(abiertos.isEmpty()) << "the phone buttons do not open the order";
    // Collecting the balance goes through the same callback as opening the order, so it is the
    // first id to be recorded.
    QTest::mouseClick(tarjeta->findChild<QAbstractButton*>(u"cobrarSaldo"_s), Qt::LeftButton);
    EXPECT_EQ(abiertos, QStringList{u"cita-"_s + negocio.id});
    captura(pantalla, u"agenda_ancha"_s);

    // This morning's pending reservation is late; "WA" copies its link.
    ReservacionCard* tarde = nullptr;
    for (auto* c : pantalla.findChildren<ReservacionCard*>()) {
        // The late mark is recognised by the label being there at all. Hidden cards are skipped,
        // as they are elsewhere in this test.
        if (c->isVisible() && c->findChild<QLabel*>(u"retrasado"_s) != nullptr) {
            tarde = c;
        }
    }
    ASSERT_NE(tarde, nullptr);
    EXPECT_EQ(tarde->findChild<QLabel*>(u"nombre"_s)->text(), u"Familia Ortega"_s);
    QTest::mouseClick(tarde->findChild<QAbstractButton*>(u"copiarWhatsApp"_s), Qt::LeftButton);
    // The copied link carries the ten digits as stored, without the 52 that the order card's chat
    // link adds.
    EXPECT_TRUE(portapapeles->texto.contains(u"phone=3398765432"_s)) << portapapeles->texto.toStdString();
    // Both card pictures are taken before the window is narrowed, while the wide layout that owns
    // these cards is still showing.
    captura(*tarde, u"agenda_tarjeta_reservacion"_s);
    captura(*tarjeta, u"agenda_tarjeta_cita"_s);

    pantalla.resize(420, 820);
    ASSERT_TRUE(waitUntil([&] { return hijo<QWidget>(pantalla, u"agendaMobileView"_s) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return hijo<QLabel>(pantalla, u"tituloReservaciones"_s) != nullptr; }));
    EXPECT_EQ(esperar<QLabel>(pantalla, u"tituloReservaciones"_s)->text(), u"PRÓXIMAS RESERVAS"_s);
    // Looked up without waiting, since a wait for something that should be absent would run to its
    // timeout. The waits above have already shown that the narrow layout is up.
    EXPECT_EQ(hijo<QWidget>(pantalla, u"metricaCitas"_s), nullptr) << "no summary in the narrow layout";
    captura(pantalla, u"agenda_angosta"_s);

    // A phone's width: everything fits, nothing scrolls sideways and no text is cut.
    pantalla.resize(390, 780);
    // There is no single condition to wait for after this resize, because the view keeps its name.
    // A short pause lets the layout settle before widths are measured.
    QTest::qWait(50);
    QApplication::processEvents();
    auto* area = hijo<QScrollArea>(pantalla, u"agendaMobileView"_s);
    ASSERT_NE(area, nullptr);
    // A larger minimum would stop the window from shrinking to 390, and the checks below would
    // then measure a wider screen than the phone's.
    EXPECT_LE(pantalla.minimumSizeHint().width(), 390);
    EXPECT_LE(area->widget()->width(), area->viewport()->width()) << "the list is wider than the phone";
    for (auto* etiqueta : pantalla.findChildren<QLabel*>()) {
        // These labels have no single line of text to measure: hidden ones may not be laid out,
        // wrapped ones break their lines, and the others show a picture or nothing.
        if (!etiqueta->isVisible() || etiqueta->wordWrap() || etiqueta->text().isEmpty() ||
            !etiqueta->pixmap().isNull()) {
            continue;
        }
        // A label's own position is relative to its parent, so it is mapped to the screen before
        // its right edge is compared with the screen's width.
        const QRect enPantalla(etiqueta->mapTo(&pantalla, QPoint()), etiqueta->size());
        EXPECT_LE(enPantalla.right(), pantalla.width()) << etiqueta->text().toStdString() << " runs off the screen";
        // Text ending in an ellipsis was shortened on purpose and is left out of the comparison
        // with the full text's width.
        if (!etiqueta->text().endsWith(u'…')) {
            EXPECT_GE(etiqueta->width(),
                      etiqueta->fontMetrics().horizontalAdvance(etiqueta->text()) - etiqueta->margin() * 2 - 1)
                << etiqueta->objectName().toStdString() << ": " << etiqueta->text().toStdString() << " is cut";
        }
    }
    captura(pantalla, u"agenda_telefono_390"_s);
}

} // namespace
} // namespace korvel::ui
