// The vehicle section of a car wash's order card: what each phase offers by window width, the busy guard, the
// cancelled and ready cases, and the painted buttons clicked on a real list of cards.

#include "app/core/utils/clock.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_handlers.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_vehiculo.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_lista.h"
#include "app/presentation/screens/pedidos/widgets/lista/vehiculo_lavado_helper.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/mock_ventas_repository.h"

#include <gtest/gtest.h>

#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <atomic>
#include <mutex>
#include <thread>

using namespace korvel;
using namespace korvel::ui;
using namespace std::chrono_literals;
using domain::EstadoPedido;
using domain::EstadoVenta;
using domain::MockVentasRepository;
using domain::Venta;
using pedidos_card_vehiculo::AccionLavado;
using pedidos_card_vehiculo::AreaFase;
using ::testing::_;
using ::testing::NiceMock;

namespace {

// Every instant in these tests is an offset from this one. The tests of the helper and the section
// pass it in as "now", and the list fixture installs it as the clock, so an expected text such as
// "10 min" never depends on when the tests run.
const QDateTime kAhora{QDate(2026, 3, 10), QTime(13, 0)};

// The folio has to be numeric, because it also decides the creation time. `ajuste` runs last, so
// it can replace or clear any default set here.
Venta lavado(const QString& folio, const std::function<void(Venta&)>& ajuste = {}) {
    Venta v;
    v.idVenta = "id-" + folio;
    v.folio = folio;
    v.idNegocio = "n1";
    v.total = 250;
    // Folio 301 is created 3299 s before kAhora and folio 300 is created 3300 s before it, so 301
    // is newer and takes the row above.
    v.creadoEn = kAhora.addSecs(-3600 + folio.toInt()); // the higher folio first
    v.vehiculoSnapshot = core::json::Json{{"marca_modelo", "Nissan X-Trail"}, {"color", "Gris"}};
    v.numeroTapetes = 4;
    // An empty std::function tests false; calling it would throw std::bad_function_call.
    if (ajuste) {
        ajuste(v);
    }
    return v;
}

// The section's offer as one line: "[big] | area: item, item".
QString oferta(const pedidos_card_vehiculo::SeccionVehiculo& s) {
    QStringList items;
    for (const auto& e : s.elementos) {
        // An element without a button is read as a chip, so one of the two has to be set.
        items << (e.boton ? e.boton->texto : e.chip->texto);
    }
    QString area;
    // Items are printed only for the elementos area. The other areas print their own name, so an
    // expected "ocupada" or "cancelada" means the whole area was replaced.
    switch (s.area) {
    case AreaFase::cancelada:
        area = "cancelada";
        break;
    case AreaFase::ocupada:
        area = "ocupada";
        break;
    case AreaFase::elementos:
        area = items.join(", ");
        break;
    case AreaFase::nada:
        area = "nada";
        break;
    }
    return (s.botonGrande ? "[" + s.botonGrande->texto + "] | " : QString("[] | ")) + area;
}

} // namespace

TEST(VehiculoLavadoHelperTest, ElapsedTimeAndStateFlags) {
    // The pairs sit on the edges of each unit. 59 s is still seconds and 60 s is already a minute,
    // 3600 s drops the zero minutes, and 7260 s = 2 x 3600 + 60 gives "2 h 1 min". Zero has a text
    // of its own instead of "0 seg".
    const std::pair<qint64, const char*> duraciones[] = {
        {0, "< 1 min"},  {45, "45 seg"}, {59, "59 seg"},       {60, "1 min"},
        {600, "10 min"}, {3600, "1 h"},  {4500, "1 h 15 min"}, {7260, "2 h 1 min"},
    };
    for (const auto& [segundos, texto] : duraciones) {
        EXPECT_EQ(VehiculoLavadoHelper::duracion(segundos), texto) << segundos;
    }
    // Washing counts to now; a finished wash to its end; a cancelled one keeps its other flags.
    auto e = VehiculoLavadoHelper::calcularEstado(
        lavado("1", [](Venta& v) { v.inicioLavadoEn = kAhora.addSecs(-600); }), kAhora);
    EXPECT_TRUE(e.lavando);
    EXPECT_FALSE(e.pendiente || e.listo || e.entregado || e.cancelado);
    EXPECT_EQ(e.tiempo, "10 min");
    // The wash began 7200 s ago and ended 3600 s ago. Counting to now would give "2 h", so the "1
    // h" below shows that the end time is what closes the count.
    e = VehiculoLavadoHelper::calcularEstado(lavado("2",
                                                    [](Venta& v) {
                                                        v.inicioLavadoEn = kAhora.addSecs(-7200);
                                                        v.finLavadoEn = kAhora.addSecs(-3600);
                                                        v.estadoPedido = EstadoPedido::entregado;
                                                        v.estadoVenta = EstadoVenta::cancelada;
                                                    }),
                                             kAhora);
    EXPECT_TRUE(e.entregado && e.cancelado);
    // The wash has an end time, yet a delivered and cancelled order does not count as ready.
    EXPECT_FALSE(e.listo);
    EXPECT_EQ(e.tiempo, "1 h");
    // Without a start there is no time at all, rather than a zero duration.
    EXPECT_FALSE(VehiculoLavadoHelper::calcularEstado(lavado("3"), kAhora).tiempo);
}

TEST(PedidosCardVehiculoTest, WhatEachPhaseOffersByWidthBusyAndState) {
    // `hace` is captured by value because the returned function runs later, when construir's order
    // is built, after this call's argument is gone.
    const auto empezado = [](qint64 hace) { return [hace](Venta& v) { v.inicioLavadoEn = kAhora.addSecs(-hace); }; };
    // The wash ends 60 s before kAhora and starts `duro` seconds before that. For 45 the start is
    // at -105 s and the end at -60 s, so the card must say 45 seg and not 1 min.
    const auto terminado = [](qint64 duro, bool telefono) {
        return [duro, telefono](Venta& v) {
            v.inicioLavadoEn = kAhora.addSecs(-duro - 60);
            v.finLavadoEn = kAhora.addSecs(-60);
            if (telefono) {
                // The spaces around the number are deliberate input: a padded phone still brings
                // the WhatsApp button, while the case with only blanks does not.
                v.telefonoCliente = " 5587654321 ";
            }
        };
    };
    // `esperado` is written in the one-line form that oferta() returns, and `nombre` is printed
    // when a case fails.
    struct Caso {
        const char* nombre;
        std::function<void(Venta&)> ajuste;
        bool amplia;
        bool ocupado;
        QString esperado;
    };
    // The cases also fix which state wins. Cancelled beats busy, as the case with both shows, and
    // busy beats the phase and removes the large button too. Width moves the start and finish
    // buttons between the title row and the area, but the hand-over button stays in the area at
    // both widths.
    const std::vector<Caso> casos = {
        {"pending, narrow", {}, false, false, "[] | Iniciar Lavado"},
        {"pending, wide", {}, true, false, "[Iniciar Lavado] | nada"},
        {"washing, wide", empezado(600), true, false, "[Terminar Lavado] | 10 min"},
        {"washing, narrow", empezado(600), false, false, "[] | 10 min, Terminar Lavado"},
        {"busy, wide", {}, true, true, "[] | ocupada"},
        {"busy, narrow", empezado(600), false, true, "[] | ocupada"},
        {"cancelled sale, wide", [](Venta& v) { v.estadoVenta = EstadoVenta::cancelada; }, true, false,
         "[] | cancelada"},
        {"cancelled order while washing",
         [&](Venta& v) {
             // The wash is started first and the order cancelled on top of it, so the result shows
             // that a running wash does not keep its finish button.
             empezado(600)(v);
             v.estadoPedido = EstadoPedido::cancelado;
         },
         true, true, "[] | cancelada"},
        {"ready in 45 s, no phone", terminado(45, false), true, false, "[] | Lavado: 45 seg, Entregar Auto"},
        {"ready in 1 h, with phone", terminado(3600, true), false, false,
         "[] | Lavado: 1 h, Auto Listo WhatsApp, Entregar Auto"},
        {"ready in 75 min, blank phone",
         [&](Venta& v) {
             // terminado() with false leaves the phone alone, so the blank one set next is the
             // only phone the section sees.
             terminado(4500, false)(v);
             v.telefonoCliente = "  ";
         },
         true, false, "[] | Lavado: 1 h 15 min, Entregar Auto"},
        {"delivered",
         [&](Venta& v) {
             // 4500 s is 1 h 15 min. Once the order is delivered the time moves into a single
             // closing chip and the hand-over button is gone.
             terminado(4500, false)(v);
             v.estadoPedido = EstadoPedido::entregado;
         },
         true, false, "[] | Lavado completado en 1 h 15 min"},
        {"delivered without a wash", [](Venta& v) { v.entregadoEn = kAhora; }, false, false,
         "[] | Iniciar Lavado, Vehículo entregado"},
    };
    for (const auto& c : casos) {
        // construir takes the width, the busy flag and the time as arguments, so this table needs
        // neither a window nor a provider.
        const auto s = pedidos_card_vehiculo::construir(lavado("1", c.ajuste), c.amplia, c.ocupado, kAhora);
        EXPECT_EQ(oferta(s), c.esperado) << c.nombre;
    }

    // Title, mats and notes; a vehicle without a description is "Vehículo" in the title and the messages.
    auto s = pedidos_card_vehiculo::construir(
        lavado("1", [](Venta& v) { v.observacionesRecepcion = "  Rayón en puerta  "; }), true, false, kAhora);
    // The title joins the snapshot's marca_modelo and color with a space.
    EXPECT_EQ(s.nombre, "Nissan X-Trail Gris");
    EXPECT_EQ(s.tapetes, "4 tapetes");
    EXPECT_EQ(s.observaciones, "Obs: Rayón en puerta");
    s = pedidos_card_vehiculo::construir(lavado("2",
                                                [](Venta& v) {
                                                    v.vehiculoSnapshot = core::json::Json::object();
                                                    v.numeroTapetes = 0;
                                                    v.observacionesRecepcion = " ";
                                                }),
                                         true, false, kAhora);
    EXPECT_EQ(s.nombre, "Vehículo");
    // Zero mats still produce a text; only the notes disappear when they are blank.
    EXPECT_EQ(s.tapetes, "0 tapetes");
    EXPECT_FALSE(s.observaciones);
    EXPECT_EQ(pedidos_card_vehiculo::mensaje(AccionLavado::iniciar, s.nombre), "Lavado iniciado para Vehículo");
    EXPECT_EQ(pedidos_card_vehiculo::mensaje(AccionLavado::terminar, s.nombre), "Lavado completado para Vehículo");
    EXPECT_EQ(pedidos_card_vehiculo::mensaje(AccionLavado::entregar, s.nombre), "Vehículo entregado al cliente");
    EXPECT_EQ(pedidos_card_vehiculo::fase(AccionLavado::entregar), "entregar");
    // WhatsApp has no phase name because it sends a message and does not move the wash forward.
    EXPECT_FALSE(pedidos_card_vehiculo::fase(AccionLavado::whatsapp));
}

namespace {

// A list of cards over a real board holder whose backend is a mock; the phase change can be held open.
class PedidosCardVehiculoListaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The override is global to the process, so TearDown has to undo it or later tests would
        // run at kAhora.
        core::Clock::setOverride([] { return kAhora; });
        // Each read returns the current `backend` and is counted, which lets a test prove a
        // refresh by comparing `lecturas` before and after. The lock is needed because the
        // repository can be called off the test's thread.
        ON_CALL(*repo, getHistorialPaginado(_, _, _, _, _, _))
            .WillByDefault([this](const QString&, const QDate&, bool, const std::optional<QDateTime>&, int, int) {
                std::lock_guard lock(mutex);
                ++lecturas;
                return backend;
            });
        // The phase is recorded first, then the call may be held, then it may fail. A test can
        // therefore see that the call arrived while it is still pending, and a failed call is
        // listed too.
        ON_CALL(*repo, avanzarFaseLavado(_, _)).WillByDefault([this](const QString& id, const QString& fase) {
            {
                std::lock_guard lock(mutex);
                fases.emplace_back(id, fase);
            }
            // The lock was released in the block above, so numeroFases() can still read during the
            // hold. The hold is capped at 1000 x 10 ms = 10 s, so a test that never lowers
            // `retener` cannot hang here forever.
            for (int i = 0; i < 1000 && retener; ++i) {
                std::this_thread::sleep_for(10ms);
            }
            if (fallar) {
                throw std::runtime_error("sin conexión");
            }
        });
        PedidosProvider::Dependencias deps;
        deps.ventas = repo;
        // GoogleTest builds a new fixture for each test, so each one gets its own directory and
        // starts without saved preferences.
        deps.preferences = std::make_shared<platform::SettingsPreferences>(dir.filePath("prefs.ini"));
        // The callback is dropped and the subscription does nothing, so no live signal can cause a
        // read that a test would mistake for the refresh after a phase change.
        deps.senales.suscribir = [](const QString&, data::RtdbSignalsService::SignalCallback) {
            return core::Subscription([] {});
        };
        pedidos = std::make_shared<PedidosProvider>(std::move(deps));
        // The handlers get the same repository and provider as the list, so a click is recorded by
        // the mock and refreshes the board on show.
        servicios.ventas = repo;
        servicios.pedidos = pedidos;
        servicios.enviarWhatsApp = [this](QWidget*, const Venta& v, bool listo) {
            whatsapps.emplace_back(v.idVenta, listo);
        };
    }
    void TearDown() override {
        // If an ASSERT ended the test early, a phase change may still be held; lowering the flag
        // lets it finish before the fixture is destroyed.
        retener = false;
        core::Clock::reset();
    }

    // The board of `ventas` in a window `ancho` wide.
    PedidosListBody* mostrar(std::vector<Venta> ventas, int ancho) {
        {
            std::lock_guard lock(mutex);
            backend = std::move(ventas);
        }
        ventana = std::make_unique<QWidget>();
        ventana->resize(ancho, 900);
        auto* col = new QVBoxLayout(ventana.get());
        auto* lista = new PedidosListBody(
            pedidos.get(), [this] { return pedidos->ventasFiltradas(); }, false);
        // A click on a painted button comes here with the order and the action. The lambda uses
        // `servicios` through the fixture, so the list must not outlive it.
        lista->setAccionesLavado([this](QWidget* tarjeta, const Venta& v, AccionLavado accion) {
            return PedidosCardHandlers::ejecutarFaseLavado(tarjeta, v, accion, servicios);
        });
        col->addWidget(lista);
        ventana->show();
        pedidos->setTab(domain::PedidosTab::todos);
        (void)pedidos->start("n1", true);
        const size_t esperadas = backend.size();
        // This is an EXPECT because a fatal assertion cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(test::waitUntil([&] { return lista->modelo()->rowCount() == static_cast<int>(esperadas); }, 10s));
        return lista;
    }

    // Where the card of row `fila` draws the button for `accion`, found by asking the card itself.
    static std::optional<QPoint> boton(PedidosListBody* lista, int fila, AccionLavado accion) {
        // The buttons are painted by the delegate and are not child widgets, so there is nothing
        // to look up by name. The card is scanned on a 3-pixel grid and the delegate is asked what
        // lies under each point, which keeps layout numbers out of the tests.
        auto* vista = lista->lista();
        const QModelIndex index = vista->model()->index(fila, 0);
        QStyleOptionViewItem opcion;
        opcion.rect = vista->visualRect(index);
        opcion.widget = vista;
        opcion.font = vista->font();
        for (int y = opcion.rect.top(); y < opcion.rect.bottom(); y += 3) {
            for (int x = opcion.rect.left(); x < opcion.rect.right(); x += 3) {
                if (lista->delegado()->accionLavadoEn(opcion, index, QPoint(x, y)) == accion) {
                    // The first hit may lie on the button's edge, so the point moves 3 pixels
                    // inwards on both axes before it is clicked.
                    return QPoint(x + 3, y + 3);
                }
            }
        }
        return std::nullopt;
    }

    // Collects every notice in the window, not just the latest, so callers test with contains().
    QStringList avisos() const {
        QStringList textos;
        for (auto* barra : ventana->findChildren<SnackBar*>()) {
            textos << barra->text();
        }
        return textos;
    }
    size_t numeroFases() {
        std::lock_guard lock(mutex);
        return fases.size();
    }

    // Members are destroyed in reverse order: the window goes first, then the services and the
    // provider, and this directory with the preferences file goes last.
    QTemporaryDir dir;
    std::mutex mutex;
    std::vector<Venta> backend;
    int lecturas = 0;
    std::vector<std::pair<QString, QString>> fases;
    std::vector<std::pair<QString, bool>> whatsapps;
    // Atomic because the test changes these flags while a phase change may be reading them.
    std::atomic<bool> retener{false};
    std::atomic<bool> fallar{false};
    std::shared_ptr<NiceMock<MockVentasRepository>> repo = std::make_shared<NiceMock<MockVentasRepository>>();
    std::shared_ptr<PedidosProvider> pedidos;
    PedidosCardServicios servicios;
    std::unique_ptr<QWidget> ventana;
};

} // namespace

TEST_F(PedidosCardVehiculoListaTest, ANarrowCardStartsTheWashOnceWhileTheSpinnerShows) {
    auto* lista = mostrar({lavado("301"), lavado("300", [](Venta& v) { v.vehiculoSnapshot.reset(); })}, 520);
    // Only the order with a vehicle is a car wash: its card is taller and carries the section.
    auto* vista = lista->lista();
    EXPECT_GT(vista->visualRect(vista->model()->index(0, 0)).height(),
              vista->visualRect(vista->model()->index(1, 0)).height());
    EXPECT_FALSE(boton(lista, 0, AccionLavado::terminar));
    const auto iniciar = boton(lista, 0, AccionLavado::iniciar);
    ASSERT_TRUE(iniciar);
    test::saveScreenshot(*ventana, "pedidos_card_vehiculo_angosta");

    // Raised before the click, or the call could finish before the busy state is looked at.
    retener = true;
    const int antes = lecturas;
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, *iniciar);
    // A recorded phase means the call has reached the mock and is now being held.
    ASSERT_TRUE(test::waitUntil([&] { return numeroFases() == 1; }, 5s));
    EXPECT_TRUE(lista->delegado()->ocupado("id-301"));
    EXPECT_FALSE(boton(lista, 0, AccionLavado::iniciar)) << "the spinner stands in for the button";
    test::saveScreenshot(*ventana, "pedidos_card_vehiculo_ocupada");
    // The second click lands where the button was. The list of phases below, with a single entry,
    // shows that the busy card ignored it.
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, *iniciar);
    retener = false;
    ASSERT_TRUE(test::waitUntil([&] { return !lista->delegado()->ocupado("id-301"); }, 5s));
    EXPECT_EQ(fases, (std::vector<std::pair<QString, QString>>{{"id-301", "iniciar_lavado"}}));
    EXPECT_TRUE(avisos().contains("Lavado iniciado para Nissan X-Trail Gris"));
    EXPECT_TRUE(test::waitUntil([&] { return lecturas > antes; }, 5s)) << "the board is refreshed";
}

TEST_F(PedidosCardVehiculoListaTest, AWideCardOffersEachPhaseAndReportsAFailure) {
    auto* lista = mostrar(
        {
            lavado("405", [](Venta& v) { v.estadoVenta = EstadoVenta::cancelada; }),
            lavado("404",
                   [](Venta& v) {
                       // 5400 - 900 = 4500 s of washing, so this card shows 1 h 15 min.
                       v.inicioLavadoEn = kAhora.addSecs(-5400);
                       v.finLavadoEn = kAhora.addSecs(-900);
                       v.telefonoCliente = "5587654321";
                       v.observacionesRecepcion = "Rayón en la puerta trasera, revisar antes de entregar";
                   }),
            lavado("403",
                   [](Venta& v) {
                       // 1000 - 955 = 45 s, a wash shorter than a minute.
                       v.inicioLavadoEn = kAhora.addSecs(-1000);
                       v.finLavadoEn = kAhora.addSecs(-955);
                   }),
            lavado("402", [](Venta& v) { v.inicioLavadoEn = kAhora.addSecs(-720); }),
            lavado("401"),
        },
        1000);
    auto* vista = lista->lista();
    // The rest of the test addresses cards by row, from 405 in row 0 to 401 in row 4, so it stops
    // here if the order differs.
    ASSERT_EQ(lista->modelo()->venta(0)->folio, "405");
    test::saveScreenshot(*ventana, "pedidos_card_vehiculo_fases");
    // Cancelled: nothing to press, even in a wide window.
    for (auto a : {AccionLavado::iniciar, AccionLavado::terminar, AccionLavado::entregar, AccionLavado::whatsapp}) {
        EXPECT_FALSE(boton(lista, 0, a));
    }
    // Ready with a phone: the customer's message is sent, nothing changes on the backend.
    const auto whatsapp = boton(lista, 1, AccionLavado::whatsapp);
    ASSERT_TRUE(whatsapp);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, *whatsapp);
    // Checked without waiting, since the sender is called within the click. The `true` marks the
    // message as the one for a finished car.
    EXPECT_EQ(whatsapps, (std::vector<std::pair<QString, bool>>{{"id-404", true}}));
    EXPECT_EQ(numeroFases(), 0u);
    // Ready without a phone: only the hand-over.
    EXPECT_FALSE(boton(lista, 2, AccionLavado::whatsapp));
    const auto entregar = boton(lista, 2, AccionLavado::entregar);
    ASSERT_TRUE(entregar);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, *entregar);
    // This car is a Nissan X-Trail Gris, yet the hand-over notice says "Vehículo": its text does
    // not use the name.
    ASSERT_TRUE(test::waitUntil([&] { return avisos().contains("Vehículo entregado al cliente"); }, 5s));
    // Washing and pending: the large title-row buttons.
    const auto terminar = boton(lista, 3, AccionLavado::terminar);
    ASSERT_TRUE(terminar);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, *terminar);
    ASSERT_TRUE(test::waitUntil([&] { return numeroFases() == 2; }, 5s));
    // `fallar` is read at the end of each call, so card 402 must be finished before the flag is
    // raised, or its change could fail instead.
    ASSERT_TRUE(test::waitUntil([&] { return !lista->delegado()->ocupado("id-402"); }, 5s));
    fallar = true;
    const auto iniciar = boton(lista, 4, AccionLavado::iniciar);
    ASSERT_TRUE(iniciar);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, *iniciar);
    // The text after "Error: " is the message of the exception thrown by the mock.
    ASSERT_TRUE(test::waitUntil([&] { return avisos().contains("Error: sin conexión"); }, 5s));
    ASSERT_TRUE(test::waitUntil([&] { return !lista->delegado()->ocupado("id-401"); }, 5s));
    EXPECT_TRUE(boton(lista, 4, AccionLavado::iniciar)) << "the button is back after a failure";
    // The failed start is listed because the mock records a phase before it throws. The WhatsApp
    // click left no entry.
    EXPECT_EQ(fases, (std::vector<std::pair<QString, QString>>{
                         {"id-403", "entregar"}, {"id-402", "terminar_lavado"}, {"id-401", "iniciar_lavado"}}));
}
