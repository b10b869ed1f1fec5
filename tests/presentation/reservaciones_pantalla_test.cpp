// The reservation form, pre-order picker, seating, status and reserved-table sheets offscreen with real
// clicks and keys, over the real holders: reservations and tables stored in the stand-in (real HTTP, real
// PostgreSQL), the catalogue and cart in memory, fakes for the customer and modifier dialogs.

#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/repositories/mesas/supabase_areas_repository.h"
#include "app/data/repositories/mesas/supabase_mesas_repository.h"
#include "app/data/repositories/mesas/supabase_reservaciones_repository.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/mesas_provider.h"
#include "app/presentation/providers/reservaciones_provider.h"
#include "app/presentation/screens/mesas/selector_mesas_page.h"
#include "app/presentation/screens/reservaciones/confirmacion_reservacion_modal.h"
#include "app/presentation/screens/reservaciones/crear_reservacion_modal.h"
#include "app/presentation/screens/reservaciones/reservacion_carrito_picker_page.h"
#include "app/presentation/screens/reservaciones/sentar_comensal.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/time_picker_12h.h"
#include "tests/presentation/catalogo_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/local_platform.h"
#include "tests/support/scripted_http_server.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>

namespace korvel::ui {
namespace {

using korvel::test::waitUntil;

using namespace std::chrono_literals;
using core::json::Json;
using domain::EstatusReservacion;
using domain::Mesa;
using domain::Reservacion;
namespace cr = carrito_reservacion;

// Four stored lines: a product twice, one gone from the catalogue, a configured one of 1500, one without product.
cr::Lineas prePedido();

// Searches the open windows and returns the first visible match, or nullptr. An empty name accepts
// any widget of type T. A hidden window is skipped with all its children, so a sheet that was
// closed but not yet destroyed is not picked up. Callers that expect something to appear poll this
// inside waitUntil.
template <typename T = QWidget>
T* visible(const QString& nombre = {}) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) {
            continue;
        }
        // findChildren looks at descendants only, so the window itself is tested first; otherwise
        // a dialog that is its own top-level window would be missed.
        if (auto* propio = qobject_cast<T*>(w); propio != nullptr && (nombre.isEmpty() || w->objectName() == nombre)) {
            return propio;
        }
        for (T* hijo : w->findChildren<T*>(nombre)) {
            if (hijo->isVisible()) {
                return hijo;
            }
        }
    }
    return nullptr;
}

// Collects what a user can read under w. Hidden labels and empty ones are left out, so a contains
// check on the result also proves that the text is on screen. The labels' own order is that of
// findChildren.
QStringList textos(QWidget* w) {
    QStringList t;
    for (auto* l : w->findChildren<QLabel*>()) {
        if (l->isVisible() && !l->text().isEmpty()) {
            t << l->text();
        }
    }
    return t;
}

// New rows are shown on the next turn of the event loop: waits for a visible button of that name.
void clic(QWidget* en, const QString& nombre) {
    // Among several visible buttons of the same name the last one found is taken. The pointer is
    // set within the polling, which ends at the first pass that finds one, or after three seconds.
    QAbstractButton* b = nullptr;
    waitUntil(
        [&] {
            for (auto* c : en->findChildren<QAbstractButton*>(nombre)) {
                if (c->isVisible()) {
                    b = c;
                }
            }
            return b != nullptr;
        },
        3000);
    // A fatal assertion in a helper leaves the helper only. The calling test goes on after a
    // missing button, so later checks in it can fail as a consequence of this one.
    ASSERT_NE(b, nullptr) << nombre.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
}

// Gives the text of the last visible notice found in any window, or a null string when there is
// none. An older notice may still be showing, so tests that expect a message after background work
// poll for its exact text.
QString ultimoAviso() {
    SnackBar* ultima = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        for (auto* s : w->findChildren<SnackBar*>()) {
            if (s->isVisible()) {
                ultima = s;
            }
        }
    }
    return ultima != nullptr ? ultima->text() : QString();
}

// Builds the whole reservation setup anew for each test: a business with four tables in the
// backend, a catalogue in memory, and a window of 1100 by 820 to host the sheets. Tests act
// through the widgets or the holders, then check in two places: buscar sees what the holder has
// loaded, leer reads the stored row itself.
class ReservacionesPantallaTest : public ::testing::Test {
protected:
    // Brings up the shared backend once before the first test, so that its start-up is not spent
    // inside the waits of a single test.
    static void SetUpTestSuite() { korvel::test::localPlatform(); }

    void SetUp() override {
        // Freezes "now" at 10 May 2027, 10:00. The calendar limits and the day of the reservations
        // used here are written out as constants and depend on it.
        core::Clock::setOverride([] { return QDateTime(QDate(2027, 5, 10), QTime(10, 0), Qt::LocalTime); });
        ASSERT_TRUE(_dir.isValid());
        // The random suffix gives each test its own business, which is why tests can expect an
        // empty reservation list at the start and exact counts such as 1, 2 or 3 later.
        negocio = korvel::test::createTestBusiness(QStringLiteral("Reservas ") + QUuid::createUuid().toString());
        _store = data::openLocalObjectStore(_dir.filePath(QStringLiteral("default.sqlite")));
        _prefs = std::make_shared<platform::SettingsPreferences>(_dir.filePath(QStringLiteral("p.ini")));
        const std::string url = korvel::test::localPlatform().supabaseUrl.toStdString();
        auto cliente = korvel::test::backendClientFor(url, negocio.token, 5s);
        auto mesasRepo = std::make_shared<data::SupabaseMesasRepository>(
            cliente, *_store, std::make_shared<data::MutacionesLocalDataSource>(*_store), _prefs, 1500ms);
        auto areasRepo = std::make_shared<data::SupabaseAreasRepository>(cliente, *_store, _prefs);
        auto seccionesRepo = std::make_shared<data::SupabaseSeccionesRepository>(cliente, *_store, _prefs);
        // Two areas (the second switched off) and tables without area last.
        const auto salon = areasRepo->createArea(domain::AreaMesa{{}, QStringLiteral("Salón"), true, 0}, negocio.id);
        const auto terraza =
            areasRepo->createArea(domain::AreaMesa{{}, QStringLiteral("Terraza"), true, 1}, negocio.id);
        for (const auto& [nombre, area] : std::vector<std::pair<QString, std::optional<QString>>>{
                 {"A", salon.id}, {"B", salon.id}, {"C", std::nullopt}, {"T1", terraza.id}}) {
            // The id is left unset here; tests later find the one that was stored by looking the
            // table up by name with idMesa.
            Mesa m;
            m.nombre = nombre;
            m.idArea = area;
            mesasRepo->createMesa(m, negocio.id);
        }
        if (apagarTerraza) {
            auto t = terraza;
            t.activa = false;
            areasRepo->updateArea(t);
        }
        mesas = std::make_shared<MesasProvider>(mesasRepo, areasRepo, seccionesRepo);
        mesas->setNegocioContext(negocio.id);
        // The later helpers turn names into ids through the loaded list, so set-up cannot go on
        // until all four tables are there. A fatal failure here stops SetUp, which is why TearDown
        // checks the holders for null.
        ASSERT_TRUE(waitUntil([&] { return mesas->mesas().size() == 4 && !mesas->isLoading(); }));
        repoReservas = std::make_shared<data::SupabaseReservacionesRepository>(cliente);
        reservaciones = std::make_shared<ReservacionesProvider>(repoReservas);
        reservaciones->start(negocio.id);
        ASSERT_TRUE(waitUntil([&] { return !reservaciones->isLoading(); }));

        // Five products are loaded, of which the picker shows three: row 0 is the water, row 1 the
        // pizza and row 2 the decoration. The tests tap by these row numbers, so the order and the
        // inactive entries matter.
        catalogoRepo = std::make_shared<test::RepoEnMemoria>();
        catalogoRepo->categorias = {test::categoria("bebidas", "Bebidas"),
                                    test::categoria("apagada", "Apagada", false)};
        auto agua = test::producto("agua", "Agua de jamaica", QStringLiteral("bebidas"));
        agua.precioBase = 25;
        agua.sku = QStringLiteral("SKU-77");
        auto pizza = test::producto("pizza", "Pizza familiar");
        pizza.precioBase = 180;
        domain::ProductoVariante grande;
        grande.idVariante = QStringLiteral("v-grande");
        grande.idProducto = QStringLiteral("pizza");
        grande.nombre = QStringLiteral("Grande");
        grande.precio = 30;
        // The variant and the option group make the pizza a product that has to be configured.
        // Tapping it goes through configurarProducto instead of adding a line at once.
        pizza.variantes = {grande};
        domain::GrupoPersonalizacion salsas;
        salsas.id = QStringLiteral("g1");
        salsas.nombre = QStringLiteral("Salsas");
        domain::OpcionPersonalizacion chipotle;
        chipotle.id = QStringLiteral("o-chipotle");
        chipotle.idGrupo = QStringLiteral("g1");
        chipotle.nombre = QStringLiteral("Chipotle");
        chipotle.precioAdicional = 5;
        salsas.opciones = {chipotle};
        pizza.gruposPersonalizacion = {salsas};
        auto masaje = test::producto("masaje", "Decoración de mesa");
        masaje.precioBase = 150;
        // Marks the product as a service; the stored pre-order line is later expected to carry
        // es_servicio as true.
        masaje.tipoProducto = QStringLiteral("servicio");
        auto inactivo = test::producto("viejo", "Agua vieja");
        inactivo.activo = false;
        auto oculto = test::producto("oculto", "Agua oculta", QStringLiteral("apagada"));
        catalogoRepo->productos = {agua, pizza, masaje, inactivo, oculto};
        catalogo = std::make_shared<CatalogoProvider>(catalogoRepo, _prefs);
        catalogo->cargarCatalogo(QStringLiteral("n1"));
        // Five, not three: the holder keeps the inactive product and the one in the inactive
        // category too, and hiding them is left to the picker.
        ASSERT_TRUE(waitUntil([&] { return catalogo->productos().size() == 5; }));
        carrito = std::make_shared<CartProvider>();

        servicios.mesas = mesas;
        servicios.reservaciones = reservaciones;
        // The services take plain pointers to the cart and the catalogue. The fixture's shared
        // pointers keep both alive for as long as the widgets can use them.
        servicios.carrito = carrito.get();
        servicios.catalogo = catalogo.get();
        // Stands in for the customer dialog and answers within the same call. A test therefore
        // sets respuestaCliente before clicking the customer card and can read the new title
        // straight after the click. An empty answer stands for a dialog that was dismissed.
        servicios.identificarCliente = [this](QWidget*, const OpcionesIdentificarCliente& o,
                                              ReservacionesServicios::AlIdentificar listo) {
            opcionesCliente.push_back(o);
            listo(respuestaCliente);
        };
        // Stands in for the modifier sheet. The tapped product's id is recorded even when no
        // answer is prepared, which then counts as a dismissal. Otherwise the prepared answer is
        // used with its product replaced by the one tapped, so tests need not fill that field.
        servicios.configurarProducto = [this](QWidget*, const domain::Producto& p,
                                              std::function<void(std::optional<ConfiguracionPedido>)> listo) {
            configurados << p.id;
            if (!respuestaConfiguracion) {
                listo(std::nullopt);
                return;
            }
            auto c = *respuestaConfiguracion;
            c.producto = p;
            listo(c);
        };
        servicios.volverAlInicio = [this](QWidget*) { ++vueltasAlInicio; };

        ventana = std::make_unique<QWidget>();
        ventana->resize(1100, 820);
        ventana->show();
    }

    // Takes things down from the outside in: open dialogs, then the window, then the background
    // work, and the holders last as members. Waiting for the workers first means that none of them
    // is still running when the holders and the local store are destroyed.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(w) != nullptr && w->isVisible()) {
                w->close();
            }
        }
        ventana.reset();
        QCoreApplication::processEvents();
        QThreadPool::globalInstance()->waitForDone();
        if (reservaciones) {
            reservaciones->esperarTrabajador();
        }
        if (mesas) {
            mesas->esperarTrabajador();
        }
        // Finished workers may have queued results for the main thread; this second pass delivers
        // them while the holders still exist.
        QCoreApplication::processEvents();
        // The override is global to the process, so it would otherwise leak into the next test.
        core::Clock::reset();
    }

    // Looks in the loaded list and returns an empty string for an unknown name.
    QString idMesa(const QString& nombre) const {
        for (const auto& m : mesas->mesas()) {
            if (m.nombre == nombre) {
                return m.id;
            }
        }
        return {};
    }
    // Dereferences without a check, so the name has to belong to a loaded table.
    Mesa mesaLlamada(const QString& nombre) const { return *mesas->mesa(idMesa(nombre)); }

    // Stores a reservation straight through the holder and waits until it is loaded back.
    Reservacion reservar(const QStringList& nombresMesas, QTime hora, const cr::Lineas& lineas = {},
                         const QString& cliente = QStringLiteral("Ana López")) {
        ReservacionesProvider::NuevaReservacion d;
        d.fechaHora = QDateTime(QDate(2027, 5, 14), hora, Qt::LocalTime);
        d.nombreCliente = cliente;
        d.numeroPersonas = 4;
        for (const auto& n : nombresMesas) {
            d.mesasIds << idMesa(n);
        }
        d.carritoDraft = lineas;
        d.totalEstimado = cr::totalEstimado(lineas);
        // The holder fills this object with the stored reservation, including its id. Sharing
        // ownership keeps it valid for the worker even if this helper were to return early.
        auto creada = std::make_shared<Reservacion>();
        auto f = reservaciones->crearReservacion(d, creada);
        EXPECT_TRUE(waitUntil([&] { return f.isFinished(); }));
        // A failed EXPECT does not stop the helper, so after a timeout this still blocks until the
        // write has ended, before creada is read.
        f.waitForFinished();
        // The write finishing and the list being reloaded are two steps. Without this wait, a form
        // opened next could still show the table as free.
        EXPECT_TRUE(waitUntil([&] { return buscar(creada->id).has_value(); }));
        return *creada;
    }
    // Searches the holder's loaded list, which may lag behind the stored row; leer goes to the
    // backend instead.
    std::optional<Reservacion> buscar(const QString& id) const {
        for (const auto& r : reservaciones->reservaciones()) {
            if (r.id == id) {
                return r;
            }
        }
        return std::nullopt;
    }
    // The stored row, read again from the stand-in.
    Reservacion leer(const QString& id) {
        for (const auto& r : repoReservas->getReservaciones(negocio.id)) {
            if (r.id == id) {
                return r;
            }
        }
        // A function that returns a value cannot use a fatal assertion, so a missing row is
        // recorded as a failure and a default reservation is returned.
        ADD_FAILURE() << "no row " << id.toStdString();
        return {};
    }

    // Opens the form on 14 May, either blank or filled from the reservation to edit. The 09:00
    // passed here supplies only the day: a new reservation starts at 13:00 and an edited one at
    // its own time.
    CrearReservacionSheet* abrirFormulario(const std::optional<Reservacion>& editar = std::nullopt) {
        mostrarCrearReservacionModal(ventana.get(), QDateTime(QDate(2027, 5, 14), QTime(9, 0), Qt::LocalTime), editar,
                                     servicios);
        CrearReservacionSheet* hoja = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (hoja = visible<CrearReservacionSheet>()) != nullptr; }));
        return hoja;
    }
    static QPushButton* chip(QWidget* hoja, const QString& id) {
        QPushButton* b = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            // Reset on each pass, so that the result describes the chips as they are now. Tests
            // call this again after each change instead of keeping the pointer, because the form
            // may replace its chips when bookings or the time change.
            b = nullptr;
            for (auto* c : hoja->findChildren<QPushButton*>(QStringLiteral("mesa_") + id)) {
                if (c->isVisible()) {
                    b = c;
                }
            }
            return b != nullptr;
        }));
        return b;
    }
    // Returns the last visible summary, or an empty string if none is shown, so it can be polled
    // while the form is being rebuilt.
    static QString resumenMesas(QWidget* hoja) {
        QString t;
        for (auto* l : hoja->findChildren<QLabel*>(QStringLiteral("resumenMesas"))) {
            if (l->isVisible()) {
                t = l->text();
            }
        }
        return t;
    }
    static QString texto(QWidget* en, const QString& nombre) {
        for (auto* l : en->findChildren<QLabel*>(nombre)) {
            if (l->isVisible()) {
                return l->text();
            }
        }
        return {};
    }

    bool apagarTerraza = false;
    // Declared before the store and the preferences, whose files lie in this folder. Members are
    // destroyed in reverse order, so the folder is removed after both have gone.
    QTemporaryDir _dir;
    korvel::test::TestBusiness negocio;
    std::unique_ptr<platform::LocalStore> _store;
    std::shared_ptr<platform::SettingsPreferences> _prefs;
    std::shared_ptr<MesasProvider> mesas;
    std::shared_ptr<data::SupabaseReservacionesRepository> repoReservas;
    std::shared_ptr<ReservacionesProvider> reservaciones;
    std::shared_ptr<test::RepoEnMemoria> catalogoRepo;
    std::shared_ptr<CatalogoProvider> catalogo;
    std::shared_ptr<CartProvider> carrito;
    ReservacionesServicios servicios;
    // One entry for each time the customer dialog was requested, so tests can check both how often
    // it was opened and what it was given.
    std::vector<OpcionesIdentificarCliente> opcionesCliente;
    std::optional<ClienteIdentificadoResult> respuestaCliente;
    std::optional<ConfiguracionPedido> respuestaConfiguracion;
    QStringList configurados;
    // Counts requests to go back to the start screen; seating is expected to make one on success
    // and none when it fails.
    int vueltasAlInicio = 0;
    std::unique_ptr<QWidget> ventana;
};

// --- the form ---------------------------------------------------------------------------------------------

TEST_F(ReservacionesPantallaTest, ANewReservationStartsAtOneOnItsDayAndStoresWhatWasTyped) {
    auto* hoja = abrirFormulario();
    ASSERT_NE(hoja, nullptr);
    EXPECT_EQ(texto(hoja, "tituloReservacion"), QStringLiteral("Nueva Reservación"));
    EXPECT_EQ(hoja->findChild<QPushButton*>("botonFecha")->text(), QStringLiteral("14/05/2027"));
    EXPECT_EQ(hoja->findChild<QPushButton*>("botonHora")->text(), QStringLiteral("01:00 p. m."));
    EXPECT_EQ(texto(hoja, "personas"), QStringLiteral("2"));
    EXPECT_EQ(resumenMesas(hoja), QStringLiteral("Sin mesa (asignar al llegar)"));
    EXPECT_EQ(texto(hoja, "clienteTitulo"), QStringLiteral("Identificar cliente (requerido)"));
    EXPECT_NE(visible<QPushButton>("crearCarrito"), nullptr);
    // Only tables of active areas and tables without area, grouped by area, "General" last.
    EXPECT_EQ(hoja->findChildren<QPushButton*>(QStringLiteral("mesa_") + idMesa("T1")).size(), 1u);
    QStringList grupos;
    for (auto* l : hoja->findChildren<QLabel*>("grupoMesas")) {
        grupos << l->text();
    }
    EXPECT_EQ(grupos, (QStringList{"Salón", "Terraza", "General"}));

    // The party size stops at 1 and has no upper bound.
    clic(hoja, "menosPersonas");
    EXPECT_EQ(texto(hoja, "personas"), QStringLiteral("1"));
    EXPECT_FALSE(hoja->findChild<QPushButton*>("menosPersonas")->isEnabled());
    // Counting from the 1 reached above, four steps give 5, the party size that the stored row is
    // checked for at the end.
    for (int i = 0; i < 4; ++i) {
        clic(hoja, "masPersonas");
    }
    EXPECT_EQ(texto(hoja, "personas"), QStringLiteral("5"));

    // Without a customer nothing is stored.
    clic(hoja, "guardarReservacion");
    EXPECT_EQ(ultimoAviso(), QStringLiteral("Debes identificar al cliente antes de guardar la reservación."));
    EXPECT_EQ(visible<CrearReservacionSheet>(), hoja);
    EXPECT_TRUE(reservaciones->reservaciones().empty());

    // Ten digits with mixed separators: enough to count as a real phone, and stored later exactly
    // as typed, without being normalised.
    respuestaCliente =
        ClienteIdentificadoResult{QStringLiteral("Ana López"), QStringLiteral("55-1234 5678"), std::nullopt};
    clic(hoja, "tarjetaCliente");
    ASSERT_EQ(opcionesCliente.size(), 1u);
    EXPECT_EQ(opcionesCliente[0].titulo, QStringLiteral("Cliente para reservación"));
    EXPECT_FALSE(opcionesCliente[0].actualizarCartProvider);
    EXPECT_FALSE(opcionesCliente[0].pedirDireccion);
    EXPECT_TRUE(opcionesCliente[0].nombreHint->startsWith("Ej. "));
    EXPECT_EQ(texto(hoja, "clienteTitulo"), QStringLiteral("Ana López"));
    EXPECT_EQ(texto(hoja, "clienteSubtitulo"), QStringLiteral("Tel: 55-1234 5678 · Visible en app si tiene cuenta"));

    // The calendar offers today - 30 to today + 365 whatever the selection; a chosen day keeps the time.
    clic(hoja, "botonFecha");
    QCalendarWidget* cal = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cal = visible<QCalendarWidget>("calendario")) != nullptr; }));
    // Counted from the frozen 10 May 2027 and not from the selected 14 May: 30 days back is 10
    // April, and 365 days ahead is 9 May 2028, one day short of the anniversary because 29
    // February 2028 lies between.
    EXPECT_EQ(cal->minimumDate(), QDate(2027, 4, 10));
    EXPECT_EQ(cal->maximumDate(), QDate(2028, 5, 9));
    EXPECT_EQ(cal->selectedDate(), QDate(2027, 5, 14));
    cal->setSelectedDate(QDate(2027, 5, 20));
    // The accept button belongs to the dialog around the calendar, so the click is looked up from
    // the calendar's window.
    clic(cal->window(), "aceptarFecha");
    EXPECT_EQ(hoja->findChild<QPushButton*>("botonFecha")->text(), QStringLiteral("20/05/2027"));
    EXPECT_EQ(hoja->findChild<QPushButton*>("botonHora")->text(), QStringLiteral("01:00 p. m."));

    // The 12-hour picker with its title; Escape changes nothing, a chosen time keeps the day.
    clic(hoja, "botonHora");
    TimePicker12h* reloj = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (reloj = visible<TimePicker12h>()) != nullptr; }));
    EXPECT_EQ(reloj->windowTitle(), QStringLiteral("Hora de reservación"));
    QTest::keyClick(reloj, Qt::Key_Escape);
    // Waiting until the picker is gone matters for the second opening below, where the search
    // would otherwise find the one just cancelled.
    ASSERT_TRUE(waitUntil([&] { return visible<TimePicker12h>() == nullptr; }));
    EXPECT_EQ(hoja->findChild<QPushButton*>("botonHora")->text(), QStringLiteral("01:00 p. m."));
    clic(hoja, "botonHora");
    ASSERT_TRUE(waitUntil([&] { return (reloj = visible<TimePicker12h>()) != nullptr; }));
    reloj->setSelectedTime(core::TimeOfDay{20, 30});
    reloj->accept();
    ASSERT_TRUE(waitUntil([&] { return hoja->findChild<QPushButton*>("botonHora")->text() == "08:30 p. m."; }));
    EXPECT_EQ(hoja->findChild<QPushButton*>("botonFecha")->text(), QStringLiteral("20/05/2027"));

    // Tables in the order tapped, named in list order.
    QTest::mouseClick(chip(hoja, idMesa("B")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return resumenMesas(hoja) == "1 mesa: B"; }));
    // B is tapped before A. The summary sorts them as A, B, but the reservation keeps the tapping
    // order: it is stored as B, A, its main table idMesa is B, and the confirmation reads "B, A".
    QTest::mouseClick(chip(hoja, idMesa("A")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return resumenMesas(hoja) == "2 mesas: A, B"; }));

    auto* notas = hoja->findChild<QPlainTextEdit*>("notas");
    notas->setFocus();
    // The spaces at both ends are there to be trimmed; the stored row and the confirmation have
    // the text without them.
    QTest::keyClicks(notas, QStringLiteral("  Cumple de Ana, pastel  "));
    korvel::test::saveScreenshot(*ventana, QStringLiteral("reservaciones_formulario"));

    clic(hoja, "guardarReservacion");
    ConfirmacionReservacionModal* confirmacion = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (confirmacion = visible<ConfirmacionReservacionModal>()) != nullptr; }));
    EXPECT_EQ(visible<CrearReservacionSheet>(), nullptr) << "the form closes on a successful save";
    ASSERT_TRUE(waitUntil([&] { return reservaciones->reservaciones().size() == 1u; }));
    const Reservacion guardada = leer(reservaciones->reservaciones().front().id);
    EXPECT_EQ(guardada.mesasIds, (QStringList{idMesa("B"), idMesa("A")}));
    EXPECT_EQ(guardada.idMesa, idMesa("B"));
    EXPECT_EQ(guardada.notas, QStringLiteral("Cumple de Ana, pastel"));
    EXPECT_EQ(guardada.telefonoCliente, QStringLiteral("55-1234 5678"));
    EXPECT_EQ(guardada.numeroPersonas, 5);
    // Compared in local time, since the value read back may be expressed in another zone for the
    // same instant.
    EXPECT_EQ(guardada.fechaHora.toLocalTime(), QDateTime(QDate(2027, 5, 20), QTime(20, 30), Qt::LocalTime));
    EXPECT_EQ(guardada.estatus, EstatusReservacion::pendiente);
    // Nothing in this test chose a duration; 90 minutes is what a new reservation gets, and the
    // overlaps in the taken-table test fit that length.
    EXPECT_EQ(guardada.duracionMinutos, 90);
    EXPECT_TRUE(guardada.carritoDraft.empty());

    const QStringList t = textos(confirmacion);
    EXPECT_TRUE(t.contains("Reservación Confirmada"));
    EXPECT_TRUE(t.contains("20/05/2027 · 08:30 PM · 5 personas"));
    EXPECT_TRUE(t.contains("Ana López"));
    EXPECT_TRUE(t.contains("55-1234 5678"));
    EXPECT_TRUE(t.contains("B, A")) << "the tables in the reservation's order";
    EXPECT_TRUE(t.contains("Cumple de Ana, pastel"));
    EXPECT_TRUE(t.contains("Esta reservación ya es visible en el Centro de Pedidos de la app Korvel del cliente."));
    // findChild also returns hidden widgets, so a null result shows that the row was not built at
    // all, which is stronger than its not being visible.
    EXPECT_EQ(confirmacion->findChild<QWidget*>("filaPrePedido"), nullptr);
    korvel::test::saveScreenshot(*ventana, QStringLiteral("reservaciones_confirmacion"));
    clic(confirmacion, "listo");
    EXPECT_TRUE(waitUntil([&] { return visible<ConfirmacionReservacionModal>() == nullptr; }));
}

TEST_F(ReservacionesPantallaTest, UnderSevenHundredFiftyWideTheSheetsRiseFromTheBottom) {
    const Reservacion r = reservar({"A"}, QTime(14, 0), prePedido());
    // QRect::bottom is top plus height minus one, so in a window 820 high a panel resting on the
    // lower edge ends at 819. The width limit of 560 is checked as well, since the window is 700
    // wide.
    const auto abajo = [this](QWidget* contenido) {
        const QRect panel = BottomSheet::of(contenido)->panel()->geometry();
        return panel.bottom() == ventana->height() - 1 && panel.width() <= 560;
    };
    // Resized before the form is opened, so the sheet is laid out for a narrow window from the
    // start.
    ventana->resize(700, 820);
    auto* hoja = abrirFormulario(r);
    ASSERT_NE(hoja, nullptr);
    EXPECT_TRUE(waitUntil([&] { return abajo(hoja); }));
    korvel::test::saveScreenshot(*ventana, QStringLiteral("reservaciones_formulario_telefono"));
    BottomSheet::of(hoja)->dismiss();
    // The form has to be gone before the status sheet is opened over the same window, so that the
    // two are not on screen together.
    ASSERT_TRUE(waitUntil([&] { return visible<CrearReservacionSheet>() == nullptr; }));
    mostrarCambiarEstatusModal(ventana.get(), r, servicios);
    QWidget* estatus = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (estatus = visible<QWidget>("CambiarEstatusReservacion")) != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return abajo(estatus); }));
    korvel::test::saveScreenshot(*ventana, QStringLiteral("reservaciones_estatus_telefono"));
    BottomSheet::of(estatus)->dismiss();
    EXPECT_EQ(leer(r.id).estatus, EstatusReservacion::pendiente) << "dismissed: nothing changes";
}

TEST_F(ReservacionesPantallaTest, ATakenTableIsGreyedOutAndTheBackendRefusalKeepsTheFormOpen) {
    // Taking the 90 minutes seen in the first form test, this booking runs from 13:30 to 15:00. A
    // new form starts at 13:00 and would end at 14:30, so the two overlap and A is taken.
    reservar({"A"}, QTime(13, 30));
    auto* hoja = abrirFormulario();
    auto* a = chip(hoja, idMesa("A"));
    EXPECT_EQ(a->text(), QStringLiteral("A · Ocupada"));
    EXPECT_FALSE(a->isEnabled());

    // Another terminal books B meanwhile: the open form follows.
    auto* b = chip(hoja, idMesa("B"));
    EXPECT_TRUE(b->isEnabled());
    // From 12:00 to 13:30, which overlaps the form's 13:00 start from the other side. The form is
    // already open, so this proves that it listens to the holder and does not just read the
    // bookings once.
    reservar({"B"}, QTime(12, 0), {}, QStringLiteral("Otra terminal"));
    ASSERT_TRUE(waitUntil([&] { return chip(hoja, idMesa("B"))->text() == "B · Ocupada"; }));
    EXPECT_FALSE(chip(hoja, idMesa("B"))->isEnabled());

    // At four o'clock A is free; chosen, then back at one it stays chosen and tappable.
    clic(hoja, "botonHora");
    TimePicker12h* reloj = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (reloj = visible<TimePicker12h>()) != nullptr; }));
    // The booking on A ends at 15:00, so at 16:00 its chip loses the "Ocupada" suffix and can be
    // chosen.
    reloj->setSelectedTime(core::TimeOfDay{16, 0});
    reloj->accept();
    ASSERT_TRUE(waitUntil([&] { return chip(hoja, idMesa("A"))->text() == "A"; }));
    QTest::mouseClick(chip(hoja, idMesa("A")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return resumenMesas(hoja) == "1 mesa: A"; }));
    clic(hoja, "botonHora");
    ASSERT_TRUE(waitUntil([&] { return (reloj = visible<TimePicker12h>()) != nullptr; }));
    reloj->setSelectedTime(core::TimeOfDay{13, 0});
    reloj->accept();
    ASSERT_TRUE(waitUntil([&] { return hoja->findChild<QPushButton*>("botonHora")->text() == "01:00 p. m."; }));
    // Back at 13:00 the table clashes again, yet its chip stays enabled because it is part of the
    // selection; a disabled chip could not be tapped to take it out. The clash is thus left for
    // the save to refuse.
    EXPECT_TRUE(chip(hoja, idMesa("A"))->isEnabled());
    EXPECT_EQ(chip(hoja, idMesa("A"))->text(), QStringLiteral("A"));

    respuestaCliente = ClienteIdentificadoResult{QStringLiteral("Beto"), std::nullopt, std::nullopt};
    clic(hoja, "tarjetaCliente");
    EXPECT_EQ(texto(hoja, "clienteSubtitulo"), QStringLiteral("Identificado por nombre / referencia"));
    auto* notas = hoja->findChild<QPlainTextEdit*>("notas");
    notas->setFocus();
    QTest::keyClicks(notas, QStringLiteral("Junto a la ventana"));
    clic(hoja, "guardarReservacion");
    // The refusal comes back from the save some time after the click, so the notice is polled for.
    ASSERT_TRUE(waitUntil([&] {
        return ultimoAviso() == QStringLiteral("Una o más mesas seleccionadas ya están reservadas en ese horario.");
    }));
    EXPECT_EQ(visible<CrearReservacionSheet>(), hoja) << "the form stays open";
    // The form has to leave its saving state after a refusal, or the user could not correct the
    // tables and try again. Table, notes and customer are checked next because all that was
    // entered must survive.
    EXPECT_FALSE(hoja->guardando());
    EXPECT_TRUE(hoja->findChild<QPushButton*>("guardarReservacion")->isEnabled());
    EXPECT_TRUE(waitUntil([&] { return resumenMesas(hoja) == "1 mesa: A"; }));
    EXPECT_EQ(notas->toPlainText(), QStringLiteral("Junto a la ventana"));
    EXPECT_EQ(texto(hoja, "clienteTitulo"), QStringLiteral("Beto"));
    // Still just the two bookings made through reservar: the refused one left nothing in the list.
    EXPECT_EQ(reservaciones->reservaciones().size(), 2u);

    // Moving to C (no area, listed under "General") stores it.
    clic(hoja, "limpiarMesas");
    ASSERT_TRUE(waitUntil([&] { return resumenMesas(hoja) == "Sin mesa (asignar al llegar)"; }));
    QTest::mouseClick(chip(hoja, idMesa("C")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return resumenMesas(hoja) == "1 mesa: C"; }));
    clic(hoja, "guardarReservacion");
    ASSERT_TRUE(waitUntil([&] { return visible<ConfirmacionReservacionModal>() != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return reservaciones->reservaciones().size() == 3u; }));
}

TEST_F(ReservacionesPantallaTest, EditingKeepsItsOwnTablesFreeAndStoresWhatWasCleared) {
    Reservacion r = reservar({"A", "B"}, QTime(14, 0));
    // reservar takes neither phone nor notes, so they are added with an edit first. The test needs
    // them stored to show later that they can be cleared.
    r.telefonoCliente = QStringLiteral("5512345678");
    r.notas = QStringLiteral("Ventana");
    {
        auto f = reservaciones->editarReservacion(r);
        ASSERT_TRUE(waitUntil([&] { return f.isFinished(); }));
    }
    ASSERT_TRUE(waitUntil([&] { return buscar(r.id) && buscar(r.id)->notas == QStringLiteral("Ventana"); }));
    // Taken again from the holder, so that the form edits the loaded version and createdAt can be
    // compared with what the backend gave.
    r = *buscar(r.id);
    auto* hoja = abrirFormulario(r);
    EXPECT_EQ(texto(hoja, "tituloReservacion"), QStringLiteral("Editar Reservación"));
    EXPECT_EQ(hoja->findChild<QPushButton*>("guardarReservacion")->text(), QStringLiteral("Guardar Cambios"));
    EXPECT_EQ(hoja->findChild<QPushButton*>("botonHora")->text(), QStringLiteral("02:00 p. m."));
    EXPECT_EQ(texto(hoja, "personas"), QStringLiteral("4"));
    EXPECT_EQ(resumenMesas(hoja), QStringLiteral("2 mesas: A, B"));
    EXPECT_TRUE(chip(hoja, idMesa("A"))->isEnabled()) << "its own booking never makes its tables occupied";
    EXPECT_EQ(chip(hoja, idMesa("A"))->text(), QStringLiteral("A"));
    EXPECT_EQ(hoja->findChild<QPlainTextEdit*>("notas")->toPlainText(), QStringLiteral("Ventana"));

    clic(hoja, "limpiarMesas");
    ASSERT_TRUE(waitUntil([&] { return resumenMesas(hoja) == "Sin mesa (asignar al llegar)"; }));
    auto* notas = hoja->findChild<QPlainTextEdit*>("notas");
    notas->setFocus();
    // Replaces the old notes with spaces only. They have to be stored as an absent value, neither
    // as blanks nor as the earlier "Ventana".
    QTest::keyClick(notas, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(notas, Qt::Key_Delete);
    QTest::keyClicks(notas, QStringLiteral("   "));
    // The new customer has no phone. The dialog is still offered the old number as its starting
    // value, but once the answer comes without one, the old number must not stay on the
    // reservation.
    respuestaCliente = ClienteIdentificadoResult{QStringLiteral("Mesa ventana"), std::nullopt, std::nullopt};
    clic(hoja, "tarjetaCliente");
    EXPECT_EQ(opcionesCliente.back().telefonoInicial, QStringLiteral("5512345678"));
    clic(hoja, "guardarReservacion");
    ConfirmacionReservacionModal* confirmacion = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (confirmacion = visible<ConfirmacionReservacionModal>()) != nullptr; }));
    const QStringList t = textos(confirmacion);
    EXPECT_TRUE(t.contains("Reservación Actualizada"));
    EXPECT_TRUE(t.contains("Por asignar al llegar"));
    EXPECT_EQ(confirmacion->findChild<QWidget*>("filaTelefono"), nullptr);
    EXPECT_EQ(confirmacion->findChild<QWidget*>("filaNotas"), nullptr);
    EXPECT_EQ(confirmacion->findChild<QWidget*>("avisoApp"), nullptr);

    const Reservacion leida = leer(r.id);
    // Read from the backend, because the danger is in the write: an update that left the cleared
    // fields out would keep the old tables, notes and phone in the row. The main table idMesa has
    // to go together with the list.
    EXPECT_TRUE(leida.mesasIds.isEmpty());
    EXPECT_FALSE(leida.idMesa.has_value());
    EXPECT_FALSE(leida.notas.has_value());
    EXPECT_FALSE(leida.telefonoCliente.has_value());
    EXPECT_FALSE(leida.idCliente.has_value());
    EXPECT_EQ(leida.nombreCliente, QStringLiteral("Mesa ventana"));
    // Editing must leave alone what the form does not offer, here the status and the creation
    // time.
    EXPECT_EQ(leida.estatus, EstatusReservacion::pendiente);
    EXPECT_EQ(leida.createdAt, r.createdAt);
}

// --- the pre-order picker ---------------------------------------------------------------------------------

TEST_F(ReservacionesPantallaTest, ThePickerAddsLinesWithoutMergingAndStepsTheirQuantities) {
    // Two levels on purpose: the outer one tells whether the page called back at all, the inner
    // one what it handed over. A confirmed empty cart is therefore different from no cart being
    // returned.
    std::optional<std::optional<cr::Lineas>> devuelto;
    auto* pagina = ReservacionCarritoPickerPage::push(
        ventana.get(), {}, [&](std::optional<cr::Lineas> l) { devuelto = std::move(l); }, servicios);
    ASSERT_TRUE(waitUntil([&] { return pagina->isVisible(); }));
    EXPECT_TRUE(pagina->esAncho());
    EXPECT_EQ(pagina->columnas(), 3);
    EXPECT_EQ(visible<QWidget>("barraPicker"), nullptr);
    EXPECT_EQ(pagina->productosMostrados(), 3) << "inactive products and inactive categories never show";
    const auto arriba = [&](int fila) {
        // The view may put off its layout, so it is forced before positions are read. Two rows
        // with the same top edge lie side by side.
        pagina->grid()->doItemsLayout();
        return pagina->grid()->visualRect(pagina->grid()->model()->index(fila, 0)).top();
    };
    EXPECT_TRUE(waitUntil([&] { return arriba(2) == arriba(0); })) << "three tiles in a row";
    EXPECT_EQ(visible<QPushButton>("vaciarCarrito"), nullptr);

    // A plain product twice: two lines of one.
    const auto tocar = [&](int fila) {
        // Clicks the middle of the tile on the view's viewport, which is where an item view
        // receives its mouse events.
        const QRect r = pagina->grid()->visualRect(pagina->grid()->model()->index(fila, 0));
        QTest::mouseClick(pagina->grid()->viewport(), Qt::LeftButton, {}, r.center());
    };
    tocar(0);
    tocar(0);
    ASSERT_EQ(pagina->lineas().size(), 2u);
    EXPECT_EQ(cr::qty(pagina->lineas()[0]), 1);
    // With equal products and quantities, the draft key is what tells the two lines apart.
    EXPECT_NE(pagina->lineas()[0]["draft_key"], pagina->lineas()[1]["draft_key"]);
    EXPECT_EQ(pagina->lineas()[0]["precio_unitario"].get<double>(), 25.0);
    EXPECT_TRUE(pagina->lineas()[0]["opciones"].empty());

    // A product with variants goes through the modifier sheet; dismissed adds nothing.
    tocar(1);
    // No answer is prepared yet, so the fake reports a dismissal: the request was made for the
    // pizza, but the cart still has its two lines.
    EXPECT_EQ(configurados, QStringList{"pizza"});
    EXPECT_EQ(pagina->lineas().size(), 2u);
    ConfiguracionPedido c;
    c.cantidad = 3;
    c.variante = catalogo->productoPorId("pizza")->variantes.front();
    c.opciones = {catalogo->productoPorId("pizza")->gruposPersonalizacion.front().opciones.front()};
    c.notas = QStringLiteral("Bien cocida");
    respuestaConfiguracion = c;
    tocar(1);
    ASSERT_EQ(pagina->lineas().size(), 3u);
    // The fake filled in the product on its own copy. This copy needs it too before totalCalculado
    // can work out the expected amount, so the test does not hard-code a price.
    c.producto = *catalogo->productoPorId("pizza");
    const double total = c.totalCalculado();
    const Json& pizza = pagina->lineas()[2];
    EXPECT_EQ(cr::qty(pizza), 3);
    EXPECT_DOUBLE_EQ(cr::subtotal(pizza), total);
    // The total covers all three pieces, so the line's unit price is a third of it, with variant
    // and option included.
    EXPECT_DOUBLE_EQ(cr::precioUnitario(pizza), total / 3);
    EXPECT_EQ(pizza["id_variante"], "v-grande");
    EXPECT_EQ(pizza["variante_nombre"], "Grande");
    EXPECT_EQ(pizza["notas"], "Bien cocida");
    ASSERT_EQ(pizza["opciones"].size(), 1u);
    EXPECT_EQ(pizza["opciones"][0]["id_opcion"], "o-chipotle");
    EXPECT_EQ(pizza["opciones"][0]["precio_extra"].get<double>(), 5.0);

    // Raising it to 4 prices it at its unit price; the first line at 1 goes with its delete button.
    clic(pagina->findChild<QWidget*>("linea_2"), "mas");
    ASSERT_TRUE(waitUntil([&] { return cr::qty(pagina->lineas()[2]) == 4; }));
    // One more piece costs one more unit price: the total for three, divided by 3 and multiplied
    // by 4.
    EXPECT_DOUBLE_EQ(cr::subtotal(pagina->lineas()[2]), total / 3 * 4);
    // The first line has a quantity of 1, so lowering it removes the line. What remains is one
    // water and four pizzas; the title therefore says 5, counting pieces and not the two lines.
    clic(pagina->findChild<QWidget*>("linea_0"), "menos");
    ASSERT_TRUE(waitUntil([&] { return pagina->lineas().size() == 2u; }));
    EXPECT_EQ(texto(pagina, "tituloCarrito"), QStringLiteral("Carrito de reservación (5)"));
    korvel::test::saveScreenshot(*ventana, QStringLiteral("reservaciones_picker_ancho"));

    // The search finds a SKU and shows the empty text when nothing matches.
    auto* busqueda = pagina->findChild<QLineEdit*>("buscarProducto");
    busqueda->setFocus();
    // Part of the code in lower case still finds "SKU-77". The next keystroke makes it "sku-7x",
    // which matches nothing.
    QTest::keyClicks(busqueda, QStringLiteral("sku-7"));
    EXPECT_EQ(pagina->productosMostrados(), 1);
    QTest::keyClicks(busqueda, QStringLiteral("x"));
    EXPECT_EQ(pagina->productosMostrados(), 0);
    EXPECT_NE(visible<QLabel>("sinProductos"), nullptr);
    clic(pagina, "limpiarBusqueda");
    EXPECT_EQ(pagina->productosMostrados(), 3);
    // A category chip filters; only "Todos" clears it.
    clic(pagina, "chip_bebidas");
    ASSERT_TRUE(waitUntil([&] { return pagina->productosMostrados() == 1; }));
    clic(pagina, "chip_bebidas");
    // The second tap on the same chip should change nothing, so there is no event to wait for. The
    // short pause gives a wrong toggle the chance to show up.
    QTest::qWait(20);
    EXPECT_EQ(pagina->productosMostrados(), 1);
    EXPECT_EQ(pagina->findChild<QPushButton*>("chip_apagada"), nullptr);
    clic(pagina, "chipTodos");
    ASSERT_TRUE(waitUntil([&] { return pagina->productosMostrados() == 3; }));

    // Under 750 wide: two columns and the bottom bar carries the confirm button.
    ventana->resize(740, 820);
    ASSERT_TRUE(waitUntil([&] { return !pagina->esAncho(); }));
    EXPECT_EQ(pagina->columnas(), 2);
    EXPECT_TRUE(waitUntil([&] { return arriba(1) == arriba(0) && arriba(2) > arriba(0); })) << "two tiles in a row";
    auto* guardar = visible<QPushButton>("guardarCarritoAngosto");
    ASSERT_NE(guardar, nullptr);
    // The sum is one water at 25 plus four pizzas at their unit price, shown without decimals; the
    // 5 counts pieces, as in the wide title.
    EXPECT_EQ(guardar->text(), QStringLiteral("Guardar carrito (5) · ") + core::formatMoney(25 + total / 3 * 4, 0));
    korvel::test::saveScreenshot(*ventana, QStringLiteral("reservaciones_picker_angosto"));
    ventana->resize(760, 820);
    ASSERT_TRUE(waitUntil([&] { return pagina->esAncho(); }));
    EXPECT_EQ(pagina->columnas(), 3);

    // "Vaciar" keeps the page open; confirming then hands back an empty list.
    clic(pagina, "vaciarCarrito");
    EXPECT_TRUE(pagina->lineas().empty());
    EXPECT_TRUE(pagina->isVisible());
    ventana->resize(740, 820);
    ASSERT_TRUE(waitUntil([&] { return !pagina->esAncho(); }));
    // An empty cart can still be confirmed, and the button's text changes to say so.
    EXPECT_EQ(visible<QPushButton>("guardarCarritoAngosto")->text(), QStringLiteral("Continuar sin artículos"));
    clic(ventana.get(), "guardarCarritoAngosto");
    // First that the page called back, then that it passed a list, and last that the list is
    // empty. This is how a caller can clear an earlier pre-order.
    ASSERT_TRUE(devuelto.has_value());
    ASSERT_TRUE(devuelto->has_value());
    EXPECT_TRUE((*devuelto)->empty());
}

TEST_F(ReservacionesPantallaTest, TheFormShowsThePreOrderAndTheBackArrowKeepsIt) {
    auto* hoja = abrirFormulario();
    clic(hoja, "crearCarrito");
    ReservacionCarritoPickerPage* pagina = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (pagina = visible<ReservacionCarritoPickerPage>()) != nullptr; }));
    for (int i = 0; i < 6; ++i) {
        // Rows 0 and 2 by turns: three waters at 25 and three decorations at 150 give 75 + 450 =
        // 525. Both are simple products, so each tap adds a line without going through the
        // modifier sheet.
        pagina->tocarProducto(i % 2 == 0 ? 0 : 2);
    }
    clic(pagina, "guardarCarritoAncho");
    ASSERT_TRUE(waitUntil([&] { return visible<ReservacionCarritoPickerPage>() == nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return !texto(hoja, "resumenCarrito").isEmpty(); }));
    EXPECT_EQ(texto(hoja, "resumenCarrito"), QStringLiteral("Carrito configurado (6 línea(s)) · $525.00"));
    QStringList lineas;
    for (auto* l : hoja->findChildren<QLabel*>("lineaCarrito")) {
        if (l->isVisible()) {
            lineas << l->text();
        }
    }
    // The form lists the first four of the six lines and sums up the other two in a separate
    // label. Line prices appear without decimals, the total with two.
    EXPECT_EQ(lineas, (QStringList{"• 1x Agua de jamaica ($25)", "• 1x Decoración de mesa ($150)",
                                   "• 1x Agua de jamaica ($25)", "• 1x Decoración de mesa ($150)"}));
    EXPECT_EQ(texto(hoja, "lineaCarritoMas"), QStringLiteral("+ 2 artículo(s) más"));

    // Back arrow: the previous cart stays.
    clic(hoja, "editarCarrito");
    ASSERT_TRUE(waitUntil([&] { return (pagina = visible<ReservacionCarritoPickerPage>()) != nullptr; }));
    // Emptying changes the picker's own lines. Leaving by the arrow does not confirm them, so the
    // form keeps the six it had.
    clic(pagina, "vaciarCarrito");
    clic(pagina, "atras");
    ASSERT_TRUE(waitUntil([&] { return visible<ReservacionCarritoPickerPage>() == nullptr; }));
    EXPECT_EQ(hoja->carrito().size(), 6u);

    respuestaCliente = ClienteIdentificadoResult{QStringLiteral("Carla"), QStringLiteral("551234567"), std::nullopt};
    clic(hoja, "tarjetaCliente");
    clic(hoja, "guardarReservacion");
    ConfirmacionReservacionModal* confirmacion = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (confirmacion = visible<ConfirmacionReservacionModal>()) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return reservaciones->reservaciones().size() == 1u; }));
    EXPECT_TRUE(textos(confirmacion).contains("6 línea(s) · $525.00"));
    EXPECT_EQ(confirmacion->findChild<QWidget*>("avisoApp"), nullptr) << "nine digits are not a real phone";
    const Reservacion r = leer(reservaciones->reservaciones().front().id);
    EXPECT_EQ(r.carritoDraft.size(), 6u);
    EXPECT_DOUBLE_EQ(r.totalEstimado, 525.0);
    // The second line is the decoration, whose product type is a service; the flag has to survive
    // being stored and read back.
    EXPECT_EQ(r.carritoDraft[1]["es_servicio"], true);
}

// --- seating, status and the reserved table -----------------------------------------------------------------

cr::Lineas prePedido() {
    // Stored subtotals are 50 for the water and 100 for the pizza, and the other two lines have
    // none. The total is therefore 150, which the reserved-table sheet shows.
    Json agua = Json::object();
    agua["id_producto"] = "agua";
    agua["nombre"] = "Agua de jamaica";
    agua["qty"] = 2;
    agua["subtotal"] = 50.0;
    Json ida = Json::object();
    ida["id_producto"] = "ya-no-existe";
    ida["qty"] = 1;
    Json pizza = Json::object();
    pizza["id_producto"] = "pizza";
    // Above the limit of 999 pieces per line that the cart lines are held to when the pre-order is
    // converted.
    pizza["qty"] = 1500;
    pizza["id_variante"] = "v-grande";
    pizza["notas"] = "Sin cebolla";
    // Three kinds of stored option: one the catalogue knows, under a different name; one it no
    // longer has, which must carry its own group, name and price; and an entry that is not an
    // object and has to be skipped.
    pizza["opciones"] =
        Json::array({Json{{"id_opcion", "o-chipotle"}, {"nombre", "otro nombre"}},
                     Json{{"id_opcion", "o-vieja"}, {"id_grupo", "g9"}, {"nombre", "Habanero"}, {"precio_extra", 7.5}},
                     "no es un mapa"});
    pizza["subtotal"] = 100.0;
    return {agua, ida, pizza, Json{{"nombre", "sin producto"}}};
}

TEST_F(ReservacionesPantallaTest, ThePreOrderBecomesCartLinesFromTheCurrentCatalogue) {
    Reservacion r;
    r.carritoDraft = prePedido();
    // The conversion gets its products through a lookup function, so it can be checked without
    // seating anyone or touching the cart.
    const auto lineas =
        configuracionesDePrePedido(r, [this](const QString& id) { return catalogo->productoPorId(id); });
    ASSERT_EQ(lineas.size(), 2u) << "lines without a product or whose product is gone are skipped";
    EXPECT_EQ(lineas[0].producto.id, QStringLiteral("agua"));
    EXPECT_EQ(lineas[0].qty, 2);
    // No adjusted price is carried over from the pre-order: the line is priced from the product as
    // the catalogue has it now, not from the subtotal stored back then.
    EXPECT_FALSE(lineas[0].precioUnitarioAjustado.has_value());
    EXPECT_EQ(lineas[1].qty, 999);
    ASSERT_TRUE(lineas[1].variante.has_value());
    EXPECT_EQ(lineas[1].variante->nombre, QStringLiteral("Grande"));
    EXPECT_EQ(lineas[1].nota, QStringLiteral("Sin cebolla"));
    // Two out of three: the plain string is dropped without losing the rest of the line.
    ASSERT_EQ(lineas[1].opciones.size(), 2u);
    EXPECT_EQ(lineas[1].opciones[0].nombre, QStringLiteral("Chipotle")) << "the catalogue's option wins";
    EXPECT_EQ(lineas[1].opciones[1].nombre, QStringLiteral("Habanero"));
    EXPECT_EQ(lineas[1].opciones[1].idGrupo, QStringLiteral("g9"));
    // Unknown to the catalogue, so the stored precio_extra becomes the option's price.
    EXPECT_DOUBLE_EQ(lineas[1].opciones[1].precioAdicional, 7.5);
}

TEST_F(ReservacionesPantallaTest, SeatingAtTwoTablesFillsTheCartAndAsksBeforeDiscardingOne) {
    const Reservacion r = reservar({"A", "B"}, QTime(14, 0), prePedido());
    // A cart with lines: the question comes first; "Cancelar" keeps it.
    ConfiguracionLinea previa;
    // The decoration is not in the pre-order, so its presence or absence later shows plainly
    // whether the old cart was kept or replaced.
    previa.producto = *catalogo->productoPorId("masaje");
    carrito->addConfiguracion(previa);
    mostrarSentarComensalModal(ventana.get(), r, servicios);
    QWidget* pregunta = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (pregunta = visible<QWidget>("SentarComensal")) != nullptr; }));
    EXPECT_TRUE(textos(pregunta).contains(QStringLiteral("¿Deseas sentar al cliente en las mesas asignadas \"A, B\"?"
                                                         "\n\nSe cargará el carrito pre-configurado en el POS.")));
    // In these questions respuesta0 is the button that backs out and respuesta1 the one that goes
    // ahead.
    clic(pregunta, "respuesta1");
    QWidget* descartar = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (descartar = visible<QWidget>("DescartarTicket")) != nullptr; }));
    EXPECT_TRUE(textos(descartar).contains(
        QStringLiteral("El ticket actual tiene productos. ¿Descartarlo para sentar la reservación?")));
    clic(descartar, "respuesta0");
    // Cancelling should do nothing, so there is no condition to poll. After the pause, the old
    // line must still be in the cart and the row still pending.
    QTest::qWait(50);
    ASSERT_EQ(carrito->state().items().size(), 1u);
    EXPECT_EQ(leer(r.id).estatus, EstatusReservacion::pendiente);

    // Enters one step later, with the tables given, so the first question is skipped and just the
    // one about discarding remains. The future finishes only after that answer, which is why the
    // test clicks before waiting for it.
    auto hecho = sentarComensalEnMesas(ventana.get(), r, {mesaLlamada("A"), mesaLlamada("B")}, servicios);
    ASSERT_TRUE(waitUntil([&] { return (descartar = visible<QWidget>("DescartarTicket")) != nullptr; }));
    clic(descartar, "respuesta1");
    ASSERT_TRUE(waitUntil([&] { return hecho.isFinished(); }));
    const CartState& c = carrito->state();
    ASSERT_EQ(c.items().size(), 2u) << "the earlier line is gone, the missing product skipped";
    EXPECT_EQ(c.items()[0].producto.id, QStringLiteral("agua"));
    EXPECT_EQ(c.items()[0].qty, 2);
    EXPECT_EQ(c.items()[1].producto.id, QStringLiteral("pizza"));
    EXPECT_LE(c.items()[1].qty, 999);
    // The group's label joins the names with " + ", while the cart is tied to a single table id,
    // that of the first table in the list.
    EXPECT_EQ(c.mesa(), QStringLiteral("A + B"));
    EXPECT_EQ(c.mesaId(), idMesa("A"));
    EXPECT_EQ(c.modality(), domain::OrderModality::local);
    EXPECT_EQ(c.clienteNombre(), QStringLiteral("Ana López"));
    const Reservacion leida = leer(r.id);
    // The row is read from the backend: the cart being ready does not prove that the status was
    // stored.
    EXPECT_EQ(leida.estatus, EstatusReservacion::sentada);
    EXPECT_EQ(leida.idMesa, idMesa("A"));
    EXPECT_EQ(ultimoAviso(),
              QStringLiteral("Comensal sentado en A + B con su pre-pedido listo para editar o mandar a cocina."));
    EXPECT_EQ(vueltasAlInicio, 1);
}

TEST_F(ReservacionesPantallaTest, WithoutTablesTheFreeOnesAreOfferedAndNoneLeftSaysSo) {
    const Reservacion r = reservar({}, QTime(14, 0));
    // Occupies B before the sheet is opened, so that it must be missing from the free tables while
    // A and C are offered.
    auto f = mesas->marcarMesaOcupada(idMesa("B"));
    ASSERT_TRUE(waitUntil([&] { return f.isFinished(); }));
    mostrarSentarComensalModal(ventana.get(), r, servicios);
    QWidget* hoja = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (hoja = visible<QWidget>("SeleccionarMesa")) != nullptr; }));
    EXPECT_NE(hoja->findChild<QPushButton*>(QStringLiteral("libre_") + idMesa("A")), nullptr);
    EXPECT_EQ(hoja->findChild<QPushButton*>(QStringLiteral("libre_") + idMesa("B")), nullptr) << "occupied";
    auto* c = hoja->findChild<QPushButton*>(QStringLiteral("libre_") + idMesa("C"));
    ASSERT_NE(c, nullptr);
    // C belongs to no area, and the tile shows a general label in its place.
    EXPECT_TRUE(textos(c).contains(QStringLiteral("Área General")));
    korvel::test::saveScreenshot(*ventana, QStringLiteral("reservaciones_seleccionar_mesa"));
    QTest::mouseClick(c, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return leer(r.id).estatus == EstatusReservacion::sentada; }));
    EXPECT_EQ(carrito->state().mesa(), QStringLiteral("C"));
    // This reservation has no pre-order: the table is linked but the cart stays empty. As the cart
    // was empty beforehand, no question about discarding comes up either.
    EXPECT_TRUE(carrito->state().items().empty());
    ASSERT_TRUE(waitUntil([&] { return ultimoAviso() == QStringLiteral("Comensal sentado en C. Carrito enlazado."); }));

    // Together with B, marked earlier, all four tables are now occupied, so the next attempt has
    // nothing to offer.
    for (const char* n : {"A", "C", "T1"}) {
        auto g = mesas->marcarMesaOcupada(idMesa(QString::fromUtf8(n)));
        ASSERT_TRUE(waitUntil([&] { return g.isFinished(); }));
    }
    // The same copy of the reservation is used again. It was taken before the seating and has no
    // tables, so it goes down the same path as the first time.
    mostrarSentarComensalModal(ventana.get(), r, servicios);
    QWidget* sin = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sin = visible<QWidget>("SinMesasLibres")) != nullptr; }));
    EXPECT_TRUE(textos(sin).contains(QStringLiteral("No hay mesas disponibles libres para sentar al comensal. Por "
                                                    "favor, libera una mesa primero.")));
    clic(sin, "respuesta0");
}

TEST_F(ReservacionesPantallaTest, AFailedStatusWriteKeepsTheCartPreparedAndSaysSoInRed) {
    const Reservacion r = reservar({"A"}, QTime(14, 0), prePedido());
    // A second holder whose client points at a loopback port with nothing listening, so its writes
    // fail. The repositories of the fixture stay connected, which lets leer check the real row
    // afterwards.
    auto caido = std::make_shared<ReservacionesProvider>(
        std::make_shared<data::SupabaseReservacionesRepository>(korvel::test::backendClientFor(
            "http://127.0.0.1:" + std::to_string(korvel::test::freeLoopbackPort()), negocio.token, 2s)));
    // A copy of the services with just the reservations swapped; the cart is still the fixture's
    // own, so its contents can be checked after the failure.
    ReservacionesServicios s = servicios;
    s.reservaciones = caido;
    auto hecho = sentarComensalEnMesas(ventana.get(), r, {mesaLlamada("A")}, s);
    // Given fifteen seconds, because the client may use its own two-second limit before the
    // failure is reported.
    ASSERT_TRUE(waitUntil([&] { return hecho.isFinished(); }, 15000));
    // The cart is filled before the status is written and is not undone when that write fails, so
    // the order can still be served. The screen stays where it is, and the row remains pending.
    EXPECT_EQ(carrito->state().items().size(), 2u);
    EXPECT_EQ(carrito->state().mesa(), QStringLiteral("A"));
    EXPECT_TRUE(ultimoAviso().startsWith(QStringLiteral("Error al sentar comensal: "))) << ultimoAviso().toStdString();
    EXPECT_EQ(vueltasAlInicio, 0);
    EXPECT_EQ(leer(r.id).estatus, EstatusReservacion::pendiente);
    // TearDown waits for the fixture's own holders only, so this one has to be waited for here
    // before it goes out of scope.
    caido->esperarTrabajador();
}

TEST_F(ReservacionesPantallaTest, TheStatusSheetListsTheFiveStatesAndStoresTheChosenOne) {
    const Reservacion r = reservar({"A"}, QTime(14, 0), prePedido());
    mostrarCambiarEstatusModal(ventana.get(), r, servicios);
    QWidget* hoja = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (hoja = visible<QWidget>("CambiarEstatusReservacion")) != nullptr; }));
    QStringList filas;
    for (auto* b : hoja->findChildren<QPushButton*>()) {
        if (b->objectName().startsWith("estatus_")) {
            filas << b->objectName();
            // Each state can be chosen, including the current one, whatever the reservation's
            // status is.
            EXPECT_TRUE(b->isEnabled());
        }
    }
    EXPECT_EQ(filas, (QStringList{"estatus_pendiente", "estatus_confirmada", "estatus_sentada", "estatus_cancelada",
                                  "estatus_no_asistio"}));
    const QStringList t = textos(hoja);
    for (const char* e : {"Pendiente", "Confirmada", "Sentado", "Cancelada", "No asistió"}) {
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e;
    }
    // The button is named after the stored value "sentada", while the notice uses the label
    // "Sentado".
    clic(hoja, "estatus_sentada");
    ASSERT_TRUE(waitUntil([&] { return leer(r.id).estatus == EstatusReservacion::sentada; }));
    ASSERT_TRUE(
        waitUntil([&] { return ultimoAviso() == QStringLiteral("Estatus de reservación actualizado a Sentado."); }));
    // Seating through this sheet changes the status alone. The reservation has a pre-order, so an
    // empty cart shows that the path through sentarComensalEnMesas was not taken.
    EXPECT_TRUE(carrito->state().items().empty()) << "the status sheet prepares no cart";
}

TEST_F(ReservacionesPantallaTest, TheReservedTableSheetSeatsUsesTheTableOrMarksANoShow) {
    const Reservacion r = reservar({"A", "B"}, QTime(14, 0), prePedido());
    // One entry for each time the sheet closes: true when the user wants the table anyway, false
    // when the sheet dealt with the reservation and the table is not to be opened.
    std::vector<bool> cierres;
    mostrarMesaReservadaSheet(
        ventana.get(), mesaLlamada("A"), r, [&](bool usar) { cierres.push_back(usar); }, servicios);
    QWidget* hoja = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (hoja = visible<QWidget>("MesaReservadaSheet")) != nullptr; }));
    const QStringList t = textos(hoja);
    EXPECT_TRUE(t.contains("A · Reservada"));
    EXPECT_TRUE(t.contains("02:00 PM · 4 personas"));
    EXPECT_TRUE(t.contains("Mesas del grupo: A, B"));
    // Counts the four stored lines, including the two that will be skipped when seating, and shows
    // the stored total of 50 + 100.
    EXPECT_TRUE(t.contains("Pre-pedido: 4 línea(s) · $150.00"));
    korvel::test::saveScreenshot(*ventana, QStringLiteral("reservaciones_mesa_reservada"));
    clic(hoja, "usarMesa");
    ASSERT_TRUE(waitUntil([&] { return cierres.size() == 1u; }));
    EXPECT_TRUE(cierres[0]);
    // Using the table says nothing about the guests, so the reservation has to stay as it was.
    EXPECT_EQ(leer(r.id).estatus, EstatusReservacion::pendiente);

    mostrarMesaReservadaSheet(
        ventana.get(), mesaLlamada("A"), r, [&](bool usar) { cierres.push_back(usar); }, servicios);
    ASSERT_TRUE(waitUntil([&] { return (hoja = visible<QWidget>("MesaReservadaSheet")) != nullptr; }));
    clic(hoja, "marcarNoAsistio");
    ASSERT_TRUE(waitUntil([&] { return cierres.size() == 2u; }));
    EXPECT_FALSE(cierres[1]);
    // The callback and the status write do not finish together, so the row is polled after the
    // sheet has reported back.
    ASSERT_TRUE(waitUntil([&] { return leer(r.id).estatus == EstatusReservacion::noAsistio; }));
    ASSERT_TRUE(waitUntil(
        [&] { return ultimoAviso() == QStringLiteral("Reservación marcada como No asistió. Mesa liberada."); }));

    // The sheet gets the copy made at the start, which is still pending although the row now says
    // no-show. Seating from it overwrites that status.
    mostrarMesaReservadaSheet(
        ventana.get(), mesaLlamada("A"), r, [&](bool usar) { cierres.push_back(usar); }, servicios);
    ASSERT_TRUE(waitUntil([&] { return (hoja = visible<QWidget>("MesaReservadaSheet")) != nullptr; }));
    clic(hoja, "sentarCliente");
    ASSERT_TRUE(waitUntil([&] { return leer(r.id).estatus == EstatusReservacion::sentada; }));
    // The sheet was opened from A, but seating takes the whole group of the reservation.
    EXPECT_EQ(carrito->state().mesa(), QStringLiteral("A + B"));
    EXPECT_EQ(carrito->state().items().size(), 2u);
}

TEST_F(ReservacionesPantallaTest, TheTablesScreenOpensTheFormAndTheReservedTableSheet) {
    // Today at 14:00 with a 30-minute warning: at 13:45 table A shows as reserved.
    core::Clock::setOverride([] { return QDateTime(QDate(2027, 5, 14), QTime(13, 45), Qt::LocalTime); });
    // The booking is fifteen minutes ahead of the new clock time, inside the warning period, and
    // its date is that clock's today, as the table view needs.
    const Reservacion r = reservar({"A"}, QTime(14, 0));
    SelectorMesasServicios s;
    s.mesas = mesas;
    s.reservaciones = reservaciones;
    s.idNegocio = [this] { return std::optional<QString>(negocio.id); };
    s.reservas = servicios;
    // The page stack hosts the selector above a bare root page. It is a child of the window and is
    // destroyed with it; it is sized by hand because the window has no layout.
    auto* base = new QWidget;
    auto* pila = new PageStack(base, ventana.get());
    pila->resize(ventana->size());
    pila->show();
    std::vector<ResultadoMesa> resultados;
    abrirSelectorMesas(base, s, [&](const ResultadoMesa& res) { resultados.push_back(res); });
    SelectorMesasPage* pagina = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (pagina = pila->findChild<SelectorMesasPage*>()) != nullptr; }));
    // The table's shown state combines the stored table with the loaded reservations and the
    // clock, so tapping has to wait until the page has worked it out.
    ASSERT_TRUE(waitUntil([&] { return pagina->vista(mesaLlamada("A")).estado == EstadoMostrado::reservada; }));

    pagina->tocarMesa(idMesa("A"));
    QWidget* hoja = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (hoja = visible<QWidget>("MesaReservadaSheet")) != nullptr; }));
    clic(hoja, "usarMesa");
    // Choosing to use the reserved table passes back through the sheet to the selector, which then
    // reports a result as it would for a table picked directly.
    ASSERT_TRUE(waitUntil([&] { return resultados.size() == 1u; }));

    abrirSelectorMesas(base, s, [&](const ResultadoMesa& res) { resultados.push_back(res); });
    // Looks for a visible page this time, since the first selector may not have been destroyed yet
    // and would be found by a plain child search.
    ASSERT_TRUE(waitUntil([&] { return (pagina = visible<SelectorMesasPage>()) != nullptr; }));
    clic(pagina, "reservaciones");
    QWidget* lista = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (lista = visible<QWidget>("HojaReservaciones")) != nullptr; }));
    EXPECT_NE(lista->findChild<QPushButton*>(QStringLiteral("reservacion_") + r.id), nullptr);
    clic(lista, "nuevaReservacion");
    CrearReservacionSheet* formulario = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (formulario = visible<CrearReservacionSheet>()) != nullptr; }));
    // The new form takes its day from the screen it was opened on, which here is the clock's 14
    // May.
    EXPECT_EQ(formulario->findChild<QPushButton*>("botonFecha")->text(), QStringLiteral("14/05/2027"));
    BottomSheet::of(formulario)->dismiss();
    // The selector's callback refers to resultados, a local of this test, so the page is taken off
    // the stack before the test body ends.
    pila->popToRoot();
}

} // namespace
} // namespace korvel::ui
