// The cash movement dialog and the tip-jar dialogs against the stand-in (a real repository behind a fault proxy)
// with real clicks and keys: kind, subtype and method rules, a cashier's authorised exit, voucher and drawer by
// method and switch on a recording printer, a tip withdrawal from a jar, a save whose answer is lost recorded
// once, the exit-concept ranking and field, and the jar management dialog's confirmations. Screenshots of each
// state land in build/screenshots/movimiento_*.png and cajitas_*.png.

#include "app/core/theme/theme_styles.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/repositories/cortes_caja/cortes_caja_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/http/curl_http_client.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/screens/caja/movimiento_caja_rules.h"
#include "app/presentation/screens/caja/widgets/corte/corte_cajitas_propinas_card.h"
#include "app/presentation/screens/caja/widgets/dialogs/campo_concepto_salida.h"
#include "app/presentation/screens/caja/widgets/dialogs/dialogo_registrar_movimiento_caja.h"
#include "app/presentation/screens/caja/widgets/dialogs/modal_cajitas_propinas.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/pos/switch_impresion_comprobante.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "localplatform/server/pg_connection.h"
#include "tests/presentation/print_dispatch_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>
#include <QUuid>

#include <map>

namespace korvel::ui {
namespace {

using namespace std::chrono_literals;
using domain::TipoMovimientoCaja;
using namespace Qt::StringLiterals;
using localplatform::PgParams;
using test::saveScreenshot;
using test::waitUntil;
namespace mov = movimiento;

// Runs the pending layout passes (each level posts the next), so a grab shows the sizes a user would see.
void asentar() {
    // Handling one LayoutRequest can post another to the parent widget, and queued slot calls can
    // ask for yet another layout, so a single round may stop halfway up the tree. Six rounds are a
    // fixed bound: a form nested deeper than that would need more.
    for (int i = 0; i < 6; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
}

// A random id for each call. The business id comes from here and the other ids are built on it, so
// rows left in the database by one test are not found by the queries of another.
QString nuevo() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Gives back a future that is already finished and holds the value, so a service stub answers
// without a thread. The order counts: start, then the result, then finish; a QPromise destroyed
// before finish() would leave the future cancelled.
template <typename T>
QFuture<T> listo(T valor) {
    QPromise<T> p;
    p.start();
    p.addResult(std::move(valor));
    p.finish();
    return p.future();
}

// The same for services that report only completion; a plain overload is needed because there is
// no value from which the template could deduce its type.
QFuture<void> listo() {
    QPromise<void> p;
    p.start();
    p.finish();
    return p.future();
}

// What the dialog asked of the ledger, the log, the administrators and the printers.
struct Grabado {
    // Requests passed to the autorizar stub, in order. An empty list after a save shows that no
    // PIN was asked for, which is how the administrator cases are checked.
    std::vector<SolicitudAutorizacion> autorizaciones;
    std::optional<domain::ResultadoAutorizacion> respuesta; // none: the PIN dialog is cancelled
    std::vector<domain::MovimientoCajaErp> ledger;
    std::vector<RegistroActividadProvider::Evento> eventos;
    std::vector<domain::AlertaAdminInformativa> alertas;
    // One call of imprimirMovimiento. The drawer flag belongs to the voucher: a drawer opened
    // without any voucher is recorded in `cajones` instead, so the two ways of opening it can be
    // told apart.
    struct Voucher {
        QString concepto;
        bool abrirCajon = false;
        std::optional<QString> autorizadoPor;
    };
    std::vector<Voucher> vouchers;
    struct Propina {
        QString entrego;
        QString cajita;
        QString referencia;
        double monto = 0;
    };
    std::vector<Propina> propinas;
    // The reason given for each drawer opening made apart from a voucher. Being a list, it also
    // exposes a second opening for the same movement.
    QStringList cajones;
};

// Joins a real cut provider, repository and database to recording stubs for everything else the
// dialog touches. SetUp creates a new business and opens a cut, abrirDialogo shows the dialog on
// `pantalla`, the test clicks and types, and then filas() tells what was stored while `grabado`
// tells what was asked of the stubs.
class MovimientoCajaDialogoTest : public test_print::PrintDispatchFixture {
protected:
    void SetUp() override {
        PrintDispatchFixture::SetUp();
        qApp->setStyleSheet(theme::hojaAplicacion());
        pantalla.resize(1100, 800);
        const auto& platform = test::localPlatform();
        negocio = nuevo();
        // These ids carry the business id, so they are unique too. The waiter gets no profile or
        // staff row: he exists in the list that servicios() returns, in the jar's members and as
        // the user of a sale.
        admin = "adm-" + negocio;
        cajero = "caja-" + negocio;
        mesero = "mesero-" + negocio;
        auto db = pg();
        // The profiles go in before the business, whose row names the administrator's profile.
        db.exec(
            "insert into profiles (id, display_name, rol) values ($1, 'Marisol', 'admin'), ($2, 'Lupita', 'cajero')",
            {admin.toStdString(), cajero.toStdString()});
        db.exec("insert into negocios (id, nombre, id_profile) values ($1, 'Café Ñandú', $2)",
                {negocio.toStdString(), admin.toStdString()});
        // The cashier signed in is on the business's staff: the register is written by the roles that charge.
        db.exec("insert into empleados_negocio (id, id_negocio, nombre_pos, rol) values ($1, $2, 'Lupita', 'cajero')",
                {cajero.toStdString(), negocio.toStdString()});
        // The backend sees the cashier in every test of this fixture. Passing the admin role to
        // servicios() changes only the operator the dialog is told about, not the identity that
        // the requests carry.
        const std::string token = platform.mintBackendToken(cajero, negocio).toStdString();
        // The proxy has to exist before the client, which is given its url instead of the
        // platform's. With no rules added it just sits in between; a test adds a rule to disturb
        // chosen requests.
        proxy = std::make_unique<test::FaultProxy>(platform.supabaseUrl.toStdString());
        auto backend = std::make_shared<platform::BackendClient>(std::make_shared<platform::CurlHttpClient>(),
                                                                 proxy->url(), platform.supabaseAnonKey.toStdString(),
                                                                 [token] { return std::optional<std::string>(token); });
        // Kept shorter than the 10 s that the tests wait for a close, so a request whose answer
        // never comes runs out while the test is still waiting.
        backend->setDefaultTimeout(5s);
        auto ventasLocal = std::make_shared<data::VentasLocalDataSource>(*store);
        repo = std::make_shared<data::CortesCajaRepositoryImpl>(backend, *store, ventasLocal);
        cortes = std::make_shared<CortesCajaProvider>(repo, prefs, nullptr, 1h);
        cortes->startEscuchaCortes(negocio, cajero, domain::UserRole::cajero);
        // A new business has no open cut, and the provider has to have found that out before one
        // is opened. A fatal failure here makes the test framework skip the test body but still
        // run TearDown.
        ASSERT_TRUE(waitUntil([&] { return cortes->status() == CortesCajaProvider::Status::sinCaja; }, 10s));
        auto abierto = cortes->abrir(negocio, cajero, false, 500);
        ASSERT_TRUE(waitUntil([&] { return abierto.isFinished(); }, 10s));
        ASSERT_TRUE(abierto.result().has_value()) << cortes->errorMessage().value_or("").toStdString();
        // The dialogs, the inserted sales and filas() all work on this cut.
        idCorte = abierto.result()->idCorte;
    }

    // Also runs after a failed test or SetUp, so dialogs may still be open, a sheet may be locked
    // by a save and `cortes` may be null. Windows are closed first, then the workers are awaited
    // and their posted events delivered while the provider still exists, and only then is it
    // released, ahead of the base fixture's own teardown.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(w) != nullptr) {
                w->close();
            }
        }
        for (BottomSheet* hoja : pantalla.findChildren<BottomSheet*>()) {
            // A sheet that is saving refuses to be dismissed, so the lock is lifted before it is
            // told to finish.
            hoja->setDismissible(true);
            hoja->finish();
        }
        // In this order: the running workers may post results to the main thread, and
        // processEvents() delivers those before the objects they are meant for go away.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        qApp->setStyleSheet(QString());
        cortes.reset();
        PrintDispatchFixture::TearDown();
    }

    // Connects straight to the database, past the proxy, so a fault rule disturbs the dialog's
    // requests but not the queries that check their outcome.
    static localplatform::PgConnection pg() {
        return localplatform::PgConnection(test::localPlatform().databaseUrl.toStdString());
    }

    domain::Empleado empleado(const QString& id, const QString& nombre, domain::UserRole rol) const {
        domain::Empleado e;
        e.id = id;
        e.nombre = nombre;
        e.rol = rol;
        e.estadoAcceso = true;
        return e;
    }

    // Wires the dialog to the real provider and preferences and to stubs that note each call in
    // `grabado`. The recording stubs hold the shared pointer, so a late call still has somewhere
    // to write; `operador` and `empleados` hold `this` and may be called only while the fixture
    // lives.
    MovimientoCajaServicios servicios(domain::UserRole rol = domain::UserRole::cajero) {
        MovimientoCajaServicios s;
        s.cortes = cortes;
        s.idNegocio = [n = negocio] { return std::optional(n); };
        // Only two people exist: the cashier role gives Lupita, and any other role gives Marisol
        // with that role set on her.
        s.operador = [this, rol] {
            return std::optional(rol == domain::UserRole::cajero ? empleado(cajero, QStringLiteral("Lupita"), rol)
                                                                 : empleado(admin, QStringLiteral("Marisol"), rol));
        };
        s.empleados = [this] {
            return std::vector{empleado(cajero, QStringLiteral("Lupita"), domain::UserRole::cajero),
                               empleado(mesero, QStringLiteral("Pedro"), domain::UserRole::mesero)};
        };
        // Reports completion before it returns, since `empleados` has its list ready without
        // loading.
        s.cargarEmpleados = [](std::function<void()> hecho) { hecho(); };
        s.proveedores = [n = negocio](const QString&) {
            domain::Proveedor p;
            p.idProveedor = QStringLiteral("prov-hielo");
            p.idNegocio = n;
            p.nombre = QStringLiteral("Hielos La Estrella");
            return listo(std::vector{p});
        };
        // The order matters to the suggestion tests: concepts with equal scores are shown in the
        // order given here.
        s.conceptosSalida = [](const QString&) {
            return listo(QStringList{QStringLiteral("Bolsa de hielo"), QStringLiteral("Hielo"),
                                     QStringLiteral("Hielo grande"), QStringLiteral("Gas")});
        };
        s.registrarEnErp = [g = grabado](domain::MovimientoCajaErp m) {
            g->ledger.push_back(std::move(m));
            return listo();
        };
        // Answers at once with what `respuesta` holds at the moment of the call, so a test sets it
        // before pressing the button. Left empty it stands for a cancelled PIN, the state in which
        // each test begins.
        s.autorizar = [g = grabado](QWidget*, const SolicitudAutorizacion& solicitud) {
            g->autorizaciones.push_back(solicitud);
            return listo(g->respuesta);
        };
        s.alertaAdmin = [g = grabado](const domain::AlertaAdminInformativa& a) { g->alertas.push_back(a); };
        s.registrarEvento = [g = grabado](const RegistroActividadProvider::Evento& e) { g->eventos.push_back(e); };
        // Tip withdrawals are recorded apart from ordinary vouchers, so a test can see which of
        // the two printing paths was taken.
        s.imprimirPropina = [g = grabado](QWidget*, const QString& entrego, const QString& cajita,
                                          const QString& referencia, double monto) {
            g->propinas.push_back({entrego, cajita, referencia, monto});
            return listo(2);
        };
        s.abrirCajon = [g = grabado](QWidget*, const QString& motivo) {
            g->cajones << motivo;
            return listo(true);
        };
        s.imprimirMovimiento = [g = grabado](QWidget*, const domain::MovimientoCaja& m, bool abrirCajon,
                                             const std::optional<QString>& autorizadoPor,
                                             const std::optional<QString>&) {
            g->vouchers.push_back({m.concepto, abrirCajon, autorizadoPor});
            return listo(true);
        };
        // Shared by all dialogs of a test: the print switch left in one position shows up in that
        // position in the next dialog.
        s.preferencias = prefs;
        return s;
    }

    // Shows the dialog and returns it once it is visible and takes clicks. The role decides the
    // operator, and the presets fill the form as a caller would. A timeout is reported but may
    // still return null, so tests check the pointer before using it.
    DialogoRegistrarMovimientoCaja* abrirDialogo(domain::UserRole rol = domain::UserRole::cajero,
                                                 PresetsMovimiento presets = {}) {
        // Finishes when this dialog closes. Each opening replaces the previous future, so
        // `cerrado` speaks only for the last dialog shown.
        cerrado = DialogoRegistrarMovimientoCaja::mostrar(&pantalla, servicios(rol), idCorte, std::move(presets));
        DialogoRegistrarMovimientoCaja* d = nullptr;
        // EXPECT rather than ASSERT, because a function that returns a value cannot use the fatal
        // form.
        EXPECT_TRUE(waitUntil(
            [&] {
                d = pantalla.findChild<DialogoRegistrarMovimientoCaja*>();
                return d != nullptr && d->isVisible();
            },
            5s));
        // The click guard lets the first clicks through only after the double-click interval.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        return d;
    }

    // The visible button of that name inside `dentro`.
    static QAbstractButton* boton(QWidget* dentro, const QString& nombre) {
        // A form can hold several buttons with the same name, some of them hidden, so findChild
        // alone could return one that the user does not see. Null means that none is visible,
        // which tests also use to prove that a choice is not offered.
        for (auto* b : dentro->findChildren<QAbstractButton*>(nombre)) {
            if (b->isVisible()) {
                return b;
            }
        }
        return nullptr;
    }

    // Same filter as boton(), but keeps every match in child order, so a test can choose the row
    // of a list by its index.
    static QList<QAbstractButton*> visibles(QWidget* dentro, const QString& nombre) {
        QList<QAbstractButton*> lista;
        for (auto* b : dentro->findChildren<QAbstractButton*>(nombre)) {
            if (b->isVisible()) {
                lista << b;
            }
        }
        return lista;
    }

    // Waits for the button, since the form may rebuild itself after the previous click. A failed
    // ASSERT leaves only this function and the test goes on, so what the click should have changed
    // is checked by the caller.
    static void clic(QWidget* dentro, const QString& nombre) {
        QAbstractButton* b = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (b = boton(dentro, nombre)) != nullptr; }, 5s)) << nombre.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Tells whether the whole widget lies inside the sheet's panel, or inside its window when it
    // is in no sheet. isVisible() alone is not enough: Qt keeps it true for a widget scrolled out
    // of view. In a panel 700 high, a button 44 high at y = 680 would end at 724 and fail. The
    // widget must not be null.
    static bool visibleEnPantalla(QWidget* w) {
        QWidget* hoja = BottomSheet::of(w) != nullptr ? BottomSheet::of(w)->panel() : w->window();
        const QRect r(w->mapTo(hoja, QPoint(0, 0)), w->size());
        return w->isVisible() && hoja->rect().contains(r);
    }

    // The cut's movements as stored, oldest first, each column as text ("" for null).
    std::vector<std::map<std::string, std::string>> filas() const {
        // The amount is rounded in SQL and read as text, so 12.5 comes back as "12.50" and tests
        // compare exact strings rather than doubles. Sorting by creation time lets a test match
        // row i with the i-th movement it saved.
        auto db = pg();
        const auto r = db.exec("select id_movimiento, tipo, coalesce(subtipo_salida, '') as subtipo_salida, "
                               "round(monto, 2)::text as monto, concepto, metodo_pago from movimientos_caja "
                               "where id_corte = $1 order by creado_en",
                               {idCorte.toStdString()});
        // Cells are read by position, so these names must stay in the order of the select list,
        // and the loop bound of 6 must follow if a column is added.
        static const char* const columnas[] = {"id_movimiento", "tipo",     "subtipo_salida",
                                               "monto",         "concepto", "metodo_pago"};
        std::vector<std::map<std::string, std::string>> todas;
        for (int i = 0; i < r.rows(); ++i) {
            auto& fila = todas.emplace_back();
            for (int c = 0; c < 6; ++c) {
                fila[columnas[c]] = r.text(i, c);
            }
        }
        return todas;
    }

    // Takes the first column of the first row, so the statement must return one; this also suits
    // an insert with `returning`, which gives the id made by the database. Each call opens its own
    // connection.
    static QString unValor(const std::string& sql, const PgParams& params) {
        auto db = pg();
        return QString::fromStdString(db.exec(sql, params).text(0, 0));
    }

    // For count queries; text that is no whole number would come out as 0.
    static long long cuantos(const std::string& sql, const PgParams& params) {
        return unValor(sql, params).toLongLong();
    }

    // Types through key events, so the fields filter the input as they do for a user. Nothing is
    // cleared first: the keys add to what a preset put there, and an empty `concepto` leaves that
    // field untouched.
    void escribir(DialogoRegistrarMovimientoCaja* d, const QString& monto, const QString& concepto = {}) {
        QTest::mouseClick(d->campoMonto(), Qt::LeftButton);
        QTest::keyClicks(d->campoMonto(), monto);
        if (!concepto.isEmpty()) {
            QTest::mouseClick(d->campoConcepto()->campo(), Qt::LeftButton);
            QTest::keyClicks(d->campoConcepto()->campo(), concepto);
        }
    }

    // A "Meseros" jar for the waiter and a paid card sale of his with `propina` as tip; the jar's id.
    QString meserosConPropina(const char* propina) {
        // The braces form a PostgreSQL array literal with the waiter as the jar's only member. The
        // sale below has the same waiter as its user, which is what links its tip to this jar.
        const QString id = unValor("insert into cajitas_propinas (id_negocio, nombre, empleados_ids) "
                                   "values ($1, 'Meseros', $2) returning id_cajita",
                                   {negocio.toStdString(), "{" + mesero.toStdString() + "}"});
        // The tip arrives as text and is cast both times it is used: "35.50" gives a tip of 35.50
        // and a total of 250 + 35.50 = 285.50. The sale belongs to the open cut and is already
        // paid.
        pg().exec("insert into ventas (id_venta, folio, id_negocio, id_usuario, id_corte, tipo_entrega, estado_venta, "
                  "estado_pedido, metodo_pago, subtotal, propina, total) values ($1, 'P-1', $2, $3, $4, 'local', "
                  "'Pagada', 'entregado', 'tarjeta', 250, $5::numeric, 250 + $5::numeric)",
                  {nuevo().toStdString(), negocio.toStdString(), mesero.toStdString(), idCorte.toStdString(),
                   std::string(propina)});
        return id;
    }

    bool esperarCierre() {
        // Waits for the dialog opened last, so abrirDialogo must have been called. The limit
        // leaves room for a request that uses up its 5 s timeout before the dialog closes.
        return waitUntil([&] { return cerrado.isFinished(); }, 10s);
    }

    QString negocio, admin, cajero, mesero, idCorte;
    std::unique_ptr<test::FaultProxy> proxy;
    std::shared_ptr<data::CortesCajaRepositoryImpl> repo;
    std::shared_ptr<CortesCajaProvider> cortes;
    // One object for the whole test, shared with the stubs. To start afresh its content is
    // replaced, not the pointer, so that the stubs already handed out keep writing to the place
    // the test reads.
    std::shared_ptr<Grabado> grabado = std::make_shared<Grabado>();
    QFuture<void> cerrado;
};

// Walks one open dialog through its kinds and subtypes without saving. Each step first waits for
// the new state and then checks the method, because the method is corrected as a result of the
// change.
TEST_F(MovimientoCajaDialogoTest, KindSubtypeAndMethodFollowTheRulesAndTheWholeFormStaysInView) {
    auto* d = abrirDialogo(domain::UserRole::admin);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->tipo(), TipoMovimientoCaja::entrada);
    ASSERT_NE(boton(d, u"metodo_tarjeta"_s), nullptr) << "an entry may be paid by card";
    clic(d, u"metodo_tarjeta"_s);
    ASSERT_TRUE(waitUntil([&] { return d->metodoPago() == u"tarjeta"; }, 5s));
    asentar();
    saveScreenshot(pantalla, u"movimiento_entrada"_s);
    // The top of the form and the buttons are on screen together: nothing scrolled away, no grey well.
    EXPECT_TRUE(visibleEnPantalla(boton(d, u"tipo_entrada"_s)));
    EXPECT_TRUE(visibleEnPantalla(d->interruptorImpresion()));
    EXPECT_TRUE(visibleEnPantalla(d->botonRegistrar()));

    // Card on a tip withdrawal, then "Gasto General" turns it into cash; an entry afterwards keeps cash.
    clic(d, u"tipo_salida"_s);
    // Card was still selected from the entry above, so this step shows that the change of kind
    // itself moves the method back to cash and removes the card button.
    ASSERT_TRUE(waitUntil([&] { return d->tipo() == TipoMovimientoCaja::salida; }, 5s));
    EXPECT_EQ(d->metodoPago(), u"efectivo") << "an ordinary exit is not paid by card";
    EXPECT_EQ(boton(d, u"metodo_tarjeta"_s), nullptr);
    asentar();
    saveScreenshot(pantalla, u"movimiento_salida"_s);
    EXPECT_TRUE(visibleEnPantalla(boton(d, u"subtipo_gasto_general"_s)));
    clic(d, u"subtipo_propina"_s);
    ASSERT_TRUE(waitUntil([&] { return boton(d, u"metodo_tarjeta"_s) != nullptr; }, 5s));
    clic(d, u"metodo_tarjeta"_s);
    ASSERT_TRUE(waitUntil([&] { return d->metodoPago() == u"tarjeta"; }, 5s));
    asentar();
    saveScreenshot(pantalla, u"movimiento_propina"_s);
    EXPECT_TRUE(visibleEnPantalla(boton(d, u"tipo_salida"_s)));
    clic(d, u"subtipo_gasto_general"_s);
    // Only the subtype was clicked here; card becomes cash as a consequence, since an ordinary
    // expense does not accept it.
    ASSERT_TRUE(waitUntil([&] { return d->subtipo() == mov::kGastoGeneral; }, 5s));
    EXPECT_EQ(d->metodoPago(), u"efectivo");
    clic(d, u"tipo_entrada"_s);
    ASSERT_TRUE(waitUntil([&] { return d->tipo() == TipoMovimientoCaja::entrada; }, 5s));
    EXPECT_EQ(d->metodoPago(), u"efectivo") << "the method is not changed back";

    // The supplier section, then a refund: no method buttons at all.
    clic(d, u"tipo_salida"_s);
    ASSERT_TRUE(waitUntil([&] { return d->tipo() == TipoMovimientoCaja::salida; }, 5s));
    clic(d, u"subtipo_pago_proveedor"_s);
    ASSERT_TRUE(waitUntil([&] { return d->findChild<QComboBox*>(u"selectorProveedor"_s) != nullptr; }, 5s));
    asentar();
    saveScreenshot(pantalla, u"movimiento_proveedor"_s);
    clic(d, u"tipo_reembolso"_s);
    ASSERT_TRUE(waitUntil([&] { return d->tipo() == TipoMovimientoCaja::reembolso; }, 5s));
    // A refund shows no method to choose; the table test below finds that it is stored as cash.
    EXPECT_EQ(boton(d, u"metodo_efectivo"_s), nullptr);
    asentar();
    saveScreenshot(pantalla, u"movimiento_reembolso"_s);
    EXPECT_TRUE(visibleEnPantalla(d->botonRegistrar()));
}

// Presses register twice in the same dialog, first with the PIN cancelled and then approved. The
// second attempt relies on the first having left the amount, the concept and the movement id as
// they were.
TEST_F(MovimientoCajaDialogoTest, ACashiersExitNeedsTheAdministratorsPinAndARefusalRecordsNothing) {
    auto* d = abrirDialogo();
    ASSERT_NE(d, nullptr);
    clic(d, u"tipo_salida"_s);
    ASSERT_TRUE(waitUntil([&] { return d->tipo() == TipoMovimientoCaja::salida; }, 5s));
    escribir(d, u"10.50"_s, u"Hielo"_s);

    // Cancelled PIN: nothing stored, everything typed still there.
    QTest::mouseClick(d->botonRegistrar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return grabado->autorizaciones.size() == 1; }, 5s));
    // Leaves time for a save started by mistake to reach the database; checked at once, the empty
    // table would prove nothing.
    QTest::qWait(200);
    EXPECT_TRUE(filas().empty());
    EXPECT_EQ(d->campoMonto()->text(), u"10.50"_s);
    EXPECT_EQ(d->campoConcepto()->campo()->text(), u"Hielo"_s);
    EXPECT_FALSE(d->guardando());
    const auto& pedida = grabado->autorizaciones[0];
    EXPECT_EQ(pedida.tipo, u"salida_caja"_s);
    // The title carries the typed amount in money format, while `monto` carries the number itself.
    EXPECT_EQ(pedida.titulo, u"Salida de Caja: $10.50"_s);
    EXPECT_DOUBLE_EQ(pedida.monto, 10.5);
    EXPECT_EQ(pedida.motivoInicial, u"Hielo"_s);

    // Approved by Marisol: stored once with the mark, booked unmarked, logged with the approver, printed.
    grabado->respuesta = domain::ResultadoAutorizacion::aprobado(admin, u"Marisol"_s, u"Hielo"_s);
    // Read now, because the dialog may be gone once it has closed.
    const QString id = d->idMovimiento();
    // Return in the amount field takes the same path as the button.
    QTest::keyClick(d->campoMonto(), Qt::Key_Return);
    ASSERT_TRUE(esperarCierre());
    const auto f = filas();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].at("id_movimiento"), id.toStdString()) << "the id made when the dialog opened";
    EXPECT_EQ(f[0].at("monto"), "10.50");
    EXPECT_EQ(f[0].at("subtipo_salida"), "gasto_general");
    EXPECT_EQ(f[0].at("metodo_pago"), "efectivo");
    const QString concepto = QString::fromStdString(f[0].at("concepto"));
    // The clock time in the mark changes from run to run, so only the text before it and the end
    // are compared: the final M of the time, the bracket and the concept as typed.
    EXPECT_TRUE(concepto.startsWith(u"[Autorizado por Marisol a las "_s)) << concepto.toStdString();
    EXPECT_TRUE(concepto.endsWith(u"M] Hielo"_s)) << concepto.toStdString();
    ASSERT_EQ(grabado->ledger.size(), 1u);
    // The ledger gets the plain concept. With the mark, each approval would make a different text
    // for the same expense.
    EXPECT_EQ(grabado->ledger[0].concepto, u"Hielo"_s);
    EXPECT_EQ(grabado->ledger[0].tipo, u"salida"_s);
    EXPECT_EQ(grabado->ledger[0].idMovimiento, QString::fromStdString(f[0].at("id_movimiento")));
    ASSERT_EQ(grabado->eventos.size(), 1u);
    EXPECT_EQ(grabado->eventos[0].tipoEvento, u"salida_caja"_s);
    EXPECT_EQ(grabado->eventos[0].metodoAutorizacion, u"pin"_s);
    EXPECT_EQ(grabado->eventos[0].nombreAdminAutorizador, u"Marisol"_s);
    EXPECT_EQ(grabado->eventos[0].idAdminAutorizador, admin);
    ASSERT_EQ(grabado->vouchers.size(), 1u);
    EXPECT_TRUE(grabado->vouchers[0].abrirCajon) << "cash leaves the drawer";
    EXPECT_EQ(grabado->vouchers[0].autorizadoPor, u"Marisol"_s);
    EXPECT_TRUE(grabado->alertas.empty()) << "the PIN dialog alerts the administrators itself";
}

// Saves one movement per row and compares which printer and drawer calls it caused. With the
// switch on, a voucher is printed and carries the drawer flag for cash; with it off, cash leaving
// the till opens the drawer alone, and a transfer opens nothing.
TEST_F(MovimientoCajaDialogoTest, VoucherOrDrawerFollowTheMethodAndTheSwitch) {
    const QString idCajita = unValor("insert into cajitas_propinas (id_negocio, nombre) values ($1, 'Meseros') "
                                     "returning id_cajita",
                                     {negocio.toStdString()});
    // A row reads as input and then expected calls. For "salida en efectivo sin comprobante" the
    // switch is off, so 0 vouchers and 0 tip vouchers are expected, and the drawer opens once with
    // "SALIDA de caja ($12.50)" as its reason.
    const struct {
        const char* nombre;
        TipoMovimientoCaja tipo;
        const char* subtipo;
        const char* metodo;
        bool imprimir;
        int vouchers; // movement vouchers
        bool cajonEnVoucher;
        int propinas;      // two-copy tip vouchers
        const char* cajon; // the drawer opened alone, or ""
    } casos[] = {
        {"entrada por transferencia sin comprobante", TipoMovimientoCaja::entrada, "", "transferencia", false, 0, false,
         0, ""},
        {"salida en efectivo sin comprobante", TipoMovimientoCaja::salida, "gasto_general", "efectivo", false, 0, false,
         0, "SALIDA de caja ($12.50)"},
        {"entrada en efectivo con comprobante", TipoMovimientoCaja::entrada, "", "efectivo", true, 1, true, 0, ""},
        {"entrada por transferencia con comprobante", TipoMovimientoCaja::entrada, "", "transferencia", true, 1, false,
         0, ""},
        {"propina por transferencia con comprobante", TipoMovimientoCaja::salida, "propina", "transferencia", true, 0,
         false, 1, ""},
        {"propina en efectivo sin comprobante", TipoMovimientoCaja::salida, "propina", "efectivo", false, 0, false, 0,
         "Retiro de propina ($12.50)"},
        {"reembolso sin comprobante", TipoMovimientoCaja::reembolso, "", "efectivo", false, 0, false, 0,
         "REEMBOLSO de caja ($12.50)"},
    };
    for (const auto& c : casos) {
        // Names the row in any failure below, since all rows share the same checks.
        SCOPED_TRACE(c.nombre);
        *grabado = Grabado{};
        PresetsMovimiento presets;
        presets.tipo = c.tipo;
        // An empty C string means that the row has no subtype, and the preset is then left unset.
        if (*c.subtipo != 0) {
            presets.subtipo = QString::fromLatin1(c.subtipo);
        }
        // A tip withdrawal is taken from a jar, so these rows also preselect the one created
        // above.
        if (QString::fromLatin1(c.subtipo) == mov::kPropina) {
            presets.idCajitaPropina = idCajita;
        }
        auto* d = abrirDialogo(domain::UserRole::admin, presets);
        ASSERT_NE(d, nullptr);
        // Refunds have no method buttons to click.
        if (c.tipo != TipoMovimientoCaja::reembolso) {
            clic(d, u"metodo_"_s + QString::fromLatin1(c.metodo));
            ASSERT_TRUE(waitUntil([&] { return d->metodoPago() == QString::fromLatin1(c.metodo); }, 5s));
        }
        auto* interruptor = d->interruptorImpresion()->interruptor();
        // The dialog starts with the position kept from the previous row, so a click is made only
        // when it differs; clicking every time would turn a correct switch the wrong way.
        if (interruptor->isChecked() != c.imprimir) {
            QTest::mouseClick(interruptor, Qt::LeftButton);
        }
        ASSERT_EQ(interruptor->isChecked(), c.imprimir);
        // Typed with spaces around it and a single decimal, the amount must still come out as
        // 12.50, both in the drawer's reason and in the stored row.
        escribir(d, u" 12.5 "_s,
                 c.tipo == TipoMovimientoCaja::salida && QString::fromLatin1(c.subtipo) != mov::kPropina ? u"Gas"_s
                                                                                                         : u"Fondo"_s);
        QTest::mouseClick(d->botonRegistrar(), Qt::LeftButton);
        ASSERT_TRUE(esperarCierre());
        EXPECT_TRUE(grabado->autorizaciones.empty()) << "an administrator needs no PIN";
        EXPECT_EQ(static_cast<int>(grabado->vouchers.size()), c.vouchers);
        if (c.vouchers > 0) {
            EXPECT_EQ(grabado->vouchers[0].abrirCajon, c.cajonEnVoucher);
        }
        EXPECT_EQ(static_cast<int>(grabado->propinas.size()), c.propinas);
        // The whole list is compared, so an unexpected opening or a repeated one fails as well as
        // a missing one.
        EXPECT_EQ(grabado->cajones, *c.cajon == 0 ? QStringList{} : QStringList{QString::fromUtf8(c.cajon)});
        EXPECT_EQ(prefs->getBool(QString::fromLatin1(DialogoRegistrarMovimientoCaja::kPreferenciaImprimir)),
                  std::optional(c.imprimir))
            << "the switch's position is kept for the next movement";
    }
    // Rows are saved one after another, so f[i] belongs to casos[i]: 6 is the refund and 1 the
    // cash exit. An equal count shows that no row was lost or stored twice.
    const auto f = filas();
    ASSERT_EQ(f.size(), std::size(casos));
    EXPECT_EQ(f[6].at("tipo"), "reembolso");
    EXPECT_EQ(f[6].at("metodo_pago"), "efectivo");
    EXPECT_EQ(f[1].at("monto"), "12.50");
}

// Follows a withdrawal of the full balance, from the jar picked by preset to the reloaded balance
// of zero, through the stored row, the alert, the tip voucher and the log.
TEST_F(MovimientoCajaDialogoTest, AnAdministratorTakesAJarsTipsOutTaggedAndTheBalanceFollows) {
    const QString idCajita = meserosConPropina("35.50");
    (void)cortes->cargarCajitasPropinas(negocio);
    // The jars have to be loaded, tip included, before the dialog opens, because the balance and
    // the names it shows are checked right away.
    ASSERT_TRUE(waitUntil(
        [&] { return cortes->cajitasPropinas().size() == 1 && cortes->cajitasPropinas()[0].saldoDisponible > 35; },
        10s));

    PresetsMovimiento presets;
    presets.tipo = TipoMovimientoCaja::salida;
    presets.subtipo = mov::kPropina;
    presets.idCajitaPropina = idCajita;
    auto* d = abrirDialogo(domain::UserRole::admin, presets);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->campoConcepto()->campo()->text(), u"Retiro de propinas · Meseros"_s);
    auto* saldo = d->findChild<QLabel*>(u"saldoDisponible"_s);
    ASSERT_NE(saldo, nullptr);
    EXPECT_EQ(saldo->text(), u"$35.50"_s);
    EXPECT_EQ(d->findChild<QComboBox*>(u"selectorCajita"_s)->currentText().contains(u"Meseros (Pedro)"_s), true);
    // Fills the amount with the jar's whole balance, 35.50, so nothing is typed in this test.
    clic(d, u"liquidarTotal"_s);
    EXPECT_EQ(d->campoMonto()->text(), u"35.50"_s);
    EXPECT_FALSE(d->campoConcepto()->botonSugerencias()->isVisible()) << "a tip withdrawal offers no concepts";
    asentar();
    saveScreenshot(pantalla, u"movimiento_propina_cajita"_s);
    EXPECT_TRUE(visibleEnPantalla(boton(d, u"tipo_salida"_s)));
    EXPECT_TRUE(visibleEnPantalla(d->botonRegistrar()));
    QTest::mouseClick(d->botonRegistrar(), Qt::LeftButton);
    ASSERT_TRUE(esperarCierre());

    const auto f = filas();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].at("subtipo_salida"), "propina");
    // The jar's id is appended to the stored concept as a tag, which ties the withdrawal to its
    // jar; the field on screen showed the text without it.
    EXPECT_EQ(f[0].at("concepto"), "Retiro de propinas · Meseros [Cajita:" + idCajita.toStdString() + "]");
    // No PIN dialog takes part here, so the alert comes from this dialog. In the cashier's case
    // above the same list stays empty.
    ASSERT_EQ(grabado->alertas.size(), 1u) << "an administrator's withdrawal alerts the others";
    EXPECT_EQ(grabado->alertas[0].tipo, u"salida_propina"_s);
    EXPECT_EQ(grabado->alertas[0].titulo, u"Retiro de Propinas (Meseros): $35.50 (EFECTIVO)"_s);
    EXPECT_TRUE(grabado->ledger.empty()) << "tip withdrawals are not booked in the ledger";
    ASSERT_EQ(grabado->propinas.size(), 1u);
    EXPECT_EQ(grabado->propinas[0].cajita, u"Meseros"_s);
    EXPECT_EQ(grabado->propinas[0].entrego, u"Marisol"_s);
    // The voucher's reference is the first eight characters of the movement's id, so paper and
    // stored row can be matched.
    EXPECT_EQ(grabado->propinas[0].referencia, QString::fromStdString(f[0].at("id_movimiento")).left(8));
    ASSERT_EQ(grabado->eventos.size(), 1u);
    EXPECT_EQ(grabado->eventos[0].metodoAutorizacion, u"admin_directo"_s);
    EXPECT_EQ(grabado->eventos[0].detallesJson["nombre_cajita_propina"], "Meseros");
    // 35.50 less 35.50 leaves zero; the limit of half a centavo only absorbs rounding in a double.
    // The wait is needed because the jars are reloaded after the dialog has closed.
    ASSERT_TRUE(waitUntil([&] { return cortes->cajitasPropinas()[0].saldoDisponible < 0.005; }, 10s))
        << "the holder reloads the jars after a withdrawal";
    EXPECT_DOUBLE_EQ(cortes->cajitasPropinas()[0].totalRetirado, 35.5);
}

TEST_F(MovimientoCajaDialogoTest, ASaveWhoseAnswerIsLostIsRecordedOnceAfterTheReplay) {
    // The backend stores the insert but the answer never arrives: the movement is kept on the device under the
    // id the dialog made when it opened, and the replay finds it already stored.
    test::FaultRule perdida;
    // Only the insert of movements is disturbed; other requests pass, so the lost answer is the
    // only thing that goes wrong.
    perdida.match.method = "POST";
    perdida.match.pathContains = "/rest/v1/movimientos_caja";
    perdida.mode = test::FaultMode::forwardThenDrop;
    perdida.times = -1;
    proxy->addRule(perdida);
    auto* d = abrirDialogo(domain::UserRole::admin);
    ASSERT_NE(d, nullptr);
    // The same id has to appear in the stored row, in the replay and in the ledger entry, so it is
    // kept before the dialog closes.
    const QString id = d->idMovimiento();
    escribir(d, u"0.01"_s, u"Cambio"_s);
    QTest::mouseClick(d->botonRegistrar(), Qt::LeftButton);
    // Escape has to arrive during the save, so the test waits until saving has begun; before that,
    // the sheet would be free to close.
    ASSERT_TRUE(waitUntil([&] { return d->guardando(); }, 5s));
    // Saving: neither Escape nor a click outside closes it.
    QTest::keyClick(BottomSheet::of(d), Qt::Key_Escape);
    EXPECT_FALSE(cerrado.isFinished());
    ASSERT_TRUE(esperarCierre()) << "a movement the device keeps counts as stored";
    // Shows that the rule really caught the insert. Without this the test could pass on a save
    // that went through normally.
    ASSERT_GE(proxy->hits(0), 1);
    EXPECT_TRUE(repo->hayPendientesDeSincronizar());
    proxy->clearRules();
    // The rule must be gone first, or the replay would lose its answer too. The pending flag is
    // read right after the call, with no wait in between.
    repo->sincronizarCortesPendientes();
    EXPECT_FALSE(repo->hayPendientesDeSincronizar());
    const auto f = filas();
    ASSERT_EQ(f.size(), 1u) << "one movement, however often it was sent";
    EXPECT_EQ(f[0].at("id_movimiento"), id.toStdString());
    EXPECT_EQ(f[0].at("monto"), "0.01");
    ASSERT_EQ(grabado->ledger.size(), 1u);
    EXPECT_EQ(grabado->ledger[0].idMovimiento, id) << "the ledger entry carries the same id, so it books once";
}

// Checks the ranking as a plain function, without a dialog: every typed word must appear in the
// concept, better matches come first, and ties keep the order of the list.
TEST(ConceptosSalida, RankingByTokensAccentsAndTies) {
    // The order is part of the test. For "elo", which is found inside four of these, the answer is
    // those four in exactly this order, whereas "hielo" lifts the exact match, then the one that
    // starts with it, above "Bolsa de hielo".
    const QStringList lista = {u"Bolsa de hielo"_s, u"Hielo"_s,       u"Hielo grande"_s,
                               u"Chelo"_s,          u"Café molido"_s, u"Niño envuelto"_s};
    // Case, outer spaces and the accent in "café" make no difference, but ñ is a letter of its
    // own: "nino" finds nothing and "niño" does. Word order is free, as "grande hielo" shows, and
    // an empty text returns the whole list.
    const struct {
        const char* texto;
        QStringList esperadas;
    } casos[] = {
        {"hielo", {u"Hielo"_s, u"Hielo grande"_s, u"Bolsa de hielo"_s}},
        {"elo", {u"Bolsa de hielo"_s, u"Hielo"_s, u"Hielo grande"_s, u"Chelo"_s}},
        {"  HIELO  ", {u"Hielo"_s, u"Hielo grande"_s, u"Bolsa de hielo"_s}},
        {"cafe", {u"Café molido"_s}},
        {"CAFÉ", {u"Café molido"_s}},
        {"nino", {}},
        {"niño", {u"Niño envuelto"_s}},
        {"de hie", {u"Bolsa de hielo"_s, u"Hielo grande"_s}}, // 10 + 10 over 2 + 10: "de" inside "grande"
        {"grande hielo", {u"Hielo grande"_s}},
        {"", {u"Bolsa de hielo"_s, u"Hielo"_s, u"Hielo grande"_s, u"Chelo"_s, u"Café molido"_s, u"Niño envuelto"_s}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(mov::sugerenciasConcepto(lista, QString::fromUtf8(c.texto)), c.esperadas) << c.texto;
    }
    QStringList muchos;
    for (int i = 0; i < 12; ++i) {
        muchos << u"Gas %1"_s.arg(i);
    }
    // Added last on purpose for the check: it can come first only through its score. Of the 13
    // entries 8 are returned, so after "Gas" there is room for "Gas 0" to "Gas 6".
    muchos << u"Gas"_s;
    const QStringList ocho = mov::sugerenciasConcepto(muchos, u"gas"_s);
    ASSERT_EQ(ocho.size(), 8);
    EXPECT_EQ(ocho[0], u"Gas"_s) << "the exact match first";
    EXPECT_EQ(ocho[1], u"Gas 0"_s) << "equal scores keep the list's order";
    EXPECT_EQ(ocho[7], u"Gas 6"_s);

    // A text counts as known when it equals a listed concept apart from case, accents and outer
    // spaces. A longer text such as "Hielo seco" is new, while an empty one is not.
    const struct {
        const char* texto;
        bool nuevo;
    } nuevos[] = {{"Hielo", false}, {"  hiélo ", false}, {"HIELO", false}, {"Hielo seco", true}, {"", false}};
    for (const auto& c : nuevos) {
        EXPECT_EQ(mov::esConceptoNuevo(lista, QString::fromUtf8(c.texto)), c.nuevo) << c.texto;
    }
}

// Drives the suggestion panel with real keys in a single dialog and ends by saving with the
// concept that was picked, so the chosen text is followed into the database.
TEST_F(MovimientoCajaDialogoTest, TheConceptFieldSuggestsByRealKeysAndEnterRegisters) {
    auto* d = abrirDialogo(domain::UserRole::admin);
    ASSERT_NE(d, nullptr);
    CampoConceptoSalida* campo = d->campoConcepto();
    EXPECT_FALSE(campo->botonSugerencias()->isVisible()) << "entries get a plain field";
    clic(d, u"tipo_salida"_s);
    ASSERT_TRUE(waitUntil([&] { return d->tipo() == TipoMovimientoCaja::salida; }, 5s));
    ASSERT_TRUE(waitUntil([&] { return campo->botonSugerencias()->isVisible(); }, 5s));
    QTest::mouseClick(campo->campo(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return campo->panelVisible(); }, 5s));
    // Row 0 of the panel is its heading; the concepts come after it. With nothing typed yet, the
    // heading speaks of recent use.
    EXPECT_EQ(campo->filasPanel().value(0), u"Conceptos usados recientemente"_s);
    QTest::keyClicks(campo->campo(), u"hielo"_s);
    EXPECT_EQ(campo->filasPanel(),
              (QStringList{u"Sugerencias para agrupar en ERP"_s, u"Hielo"_s, u"Hielo grande"_s, u"Bolsa de hielo"_s}));
    asentar();
    saveScreenshot(pantalla, u"movimiento_concepto_sugerencias"_s);
    EXPECT_TRUE(visibleEnPantalla(campo->panel())) << "the dialog grows with the panel";
    // The keys continue the earlier text, giving "hielo seco". No concept contains both words, so
    // the suggestions give way to the notice about a new one.
    QTest::keyClicks(campo->campo(), u" seco"_s);
    EXPECT_EQ(campo->filasPanel(), (QStringList{u"Nuevo concepto — se guardará automáticamente"_s,
                                                u"Se creará \"hielo seco\" automáticamente"_s}));
    asentar();
    saveScreenshot(pantalla, u"movimiento_concepto_nuevo"_s);

    // A row chosen by a click replaces the text and closes the panel, which does not reopen from that change.
    campo->campo()->clear();
    QTest::keyClicks(campo->campo(), u"bolsa"_s);
    QAbstractButton* fila = nullptr;
    // Looked up inside the panel and only among visible rows, so a row left over from the earlier
    // text is not the one clicked.
    ASSERT_TRUE(waitUntil([&] { return (fila = boton(campo->panel(), u"sugerencia"_s)) != nullptr; }, 5s));
    QTest::mouseClick(fila, Qt::LeftButton);
    EXPECT_EQ(campo->campo()->text(), u"Bolsa de hielo"_s);
    // The cursor stands after the last letter, so further typing extends the chosen concept.
    EXPECT_EQ(campo->campo()->cursorPosition(), campo->campo()->text().size());
    EXPECT_FALSE(campo->panelVisible());

    // Enter in the concept field registers.
    QTest::mouseClick(d->campoMonto(), Qt::LeftButton);
    QTest::keyClicks(d->campoMonto(), u"45.10"_s);
    QTest::mouseClick(campo->campo(), Qt::LeftButton);
    QTest::keyClick(campo->campo(), Qt::Key_Return);
    ASSERT_TRUE(esperarCierre());
    const auto f = filas();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].at("concepto"), "Bolsa de hielo");
    EXPECT_EQ(f[0].at("monto"), "45.10");
}

// Tries amounts that must not be saved in one open dialog, and checks after each that neither the
// text nor the dialog has changed.
TEST_F(MovimientoCajaDialogoTest, RefusedAmountsKeepTheDialogAsItWas) {
    auto* d = abrirDialogo(domain::UserRole::admin);
    ASSERT_NE(d, nullptr);
    // What the amount field can hold and is no amount above 0 (a sign or a letter never gets in).
    for (const QString& texto : {u""_s, u"0"_s, u"0.00"_s, u"12,50"_s, u"1.2.3"_s}) {
        // setText() skips the filter that applies to typed keys, so each text is sure to reach the
        // amount check. The comma in "12,50" is not taken as a decimal point, and "1.2.3" is no
        // number at all.
        d->campoMonto()->setText(texto);
        QTest::mouseClick(d->botonRegistrar(), Qt::LeftButton);
        EXPECT_FALSE(d->guardando()) << texto.toStdString();
        EXPECT_EQ(d->campoMonto()->text(), texto);
    }
    // Gives a save that should not have started time to store something before the table is read.
    QTest::qWait(100);
    EXPECT_TRUE(filas().empty());
    EXPECT_FALSE(cerrado.isFinished());
}

// Goes through the jar screens in one run: a blocked removal, a cancelled one, a confirmed one, a
// new jar and the history. Later steps count on the jars the earlier ones left.
TEST_F(MovimientoCajaDialogoTest, TheJarDialogsCreateAndRetireAJarWithTheCashConfirmations) {
    auto db = pg();
    // One centavo is the smallest balance there can be, so this jar shows that the removal is
    // blocked by any money left. The second jar has neither members nor tips.
    const QString conSaldo = meserosConPropina("0.01");
    db.exec("insert into cajitas_propinas (id_negocio, nombre) values ($1, 'Cajita Vacía')", {negocio.toStdString()});
    (void)cortes->cargarCajitasPropinas(negocio);
    ASSERT_TRUE(waitUntil([&] { return cortes->cajitasPropinas().size() == 2; }, 10s));

    // The card on the closing screen.
    auto* tarjeta = new CorteCajitasPropinasCard(servicios(domain::UserRole::admin), true, idCorte, {}, &pantalla);
    tarjeta->show();
    ASSERT_TRUE(waitUntil([&] { return boton(tarjeta, u"retirarCajita"_s) != nullptr; }, 5s));
    asentar();
    // Nothing lays the card out on this window, so it gets its size by hand, after the pending
    // layouts have made its size hint final.
    tarjeta->setGeometry(24, 24, 520, tarjeta->sizeHint().height());
    tarjeta->grab().save(test::binDir() + u"/../screenshots/cajitas_tarjeta.png"_s);

    (void)mostrarGestionCajitas(&pantalla, servicios(domain::UserRole::admin));
    ModalGestionarCajitasPropinas* gestion = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            // The dialog can be visible before its rows are, so the wait also asks for a delete
            // button.
            gestion = pantalla.findChild<ModalGestionarCajitasPropinas*>();
            return gestion != nullptr && gestion->isVisible() && boton(gestion, u"eliminarCajita"_s) != nullptr;
        },
        10s));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    asentar();
    saveScreenshot(pantalla, u"cajitas_gestion"_s);
    EXPECT_TRUE(visibleEnPantalla(boton(gestion, u"crearCajita"_s)));

    // A balance of one centavo blocks the removal with the notice.
    ASSERT_TRUE(waitUntil([&] { return visibles(gestion, u"eliminarCajita"_s).size() == 2; }, 5s));
    QTest::mouseClick(visibles(gestion, u"eliminarCajita"_s).at(0), Qt::LeftButton);
    // The notice may be deleted when it closes. QPointer turns null in that case, so the later
    // check for its disappearance does not read a dead object.
    QPointer<QDialog> aviso;
    ASSERT_TRUE(waitUntil(
        [&] {
            aviso = gestion->findChild<QDialog*>(u"liquidacionRequerida"_s);
            return aviso != nullptr && aviso->isVisible();
        },
        5s));
    EXPECT_EQ(aviso->findChild<QLabel*>(u"avisoTexto"_s)->text(),
              u"La cajita \"Meseros\" tiene un saldo pendiente de $0.01.\n\nDebes liquidar (retirar) el saldo de la "
              "cajita en $0.00 antes de poder eliminarla."_s);
    // The notice offers only one way out: there is nothing to confirm while money is left.
    EXPECT_EQ(aviso->findChild<QPushButton*>(u"avisoNo"_s), nullptr);
    aviso->grab().save(test::binDir() + u"/../screenshots/cajitas_liquidacion_requerida.png"_s);
    QTest::mouseClick(aviso->findChild<QPushButton*>(u"avisoSi"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return aviso == nullptr || !aviso->isVisible(); }, 5s));
    EXPECT_EQ(cortes->cajitasPropinas().size(), 2u) << "nothing retired";

    // The empty jar: "Cancelar" keeps it, "Eliminar" retires it.
    const auto confirmar = [&] {
        // Clicks delete on the empty jar and returns the question it opens, or null after a
        // timeout. Used twice, so it first waits until both rows are back.
        EXPECT_TRUE(waitUntil([&] { return visibles(gestion, u"eliminarCajita"_s).size() == 2; }, 5s));
        QTest::mouseClick(visibles(gestion, u"eliminarCajita"_s).value(1), Qt::LeftButton);
        QDialog* pregunta = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                pregunta = nullptr;
                // The question cancelled earlier may still exist as a hidden child with the same
                // name, so the visible one is searched for.
                for (auto* q : gestion->findChildren<QDialog*>(u"confirmarEliminarCajita"_s)) {
                    if (q->isVisible()) {
                        pregunta = q;
                    }
                }
                return pregunta != nullptr;
            },
            5s));
        return pregunta;
    };
    QDialog* pregunta = confirmar();
    ASSERT_NE(pregunta, nullptr);
    pregunta->grab().save(test::binDir() + u"/../screenshots/cajitas_confirmar_eliminar.png"_s);
    QTest::mouseClick(pregunta->findChild<QPushButton*>(u"avisoNo"_s), Qt::LeftButton);
    // Time for a removal that should not happen to reach the database before the active jars are
    // counted.
    QTest::qWait(200);
    EXPECT_EQ(
        cuantos("select count(*) from cajitas_propinas where id_negocio = $1 and activa", {negocio.toStdString()}), 2);
    pregunta = confirmar();
    ASSERT_NE(pregunta, nullptr);
    QTest::mouseClick(pregunta->findChild<QPushButton*>(u"avisoSi"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cortes->cajitasPropinas().size() == 1; }, 10s));
    // The jar left over is the one with the balance, so the right row was retired.
    EXPECT_EQ(cortes->cajitasPropinas()[0].idCajita, conSaldo);

    // A new jar: the form fits the dialog, with its footer.
    clic(gestion, u"crearCajita"_s);
    ASSERT_TRUE(waitUntil([&] { return gestion->mostrandoFormulario(); }, 5s));
    // The remaining jar has a member, so the form for a new one starts out as general.
    EXPECT_TRUE(gestion->esGeneral()) << "no general jar is left";
    // Typed with spaces at both ends; the query further down looks for the exact name 'Cajita
    // Noche', so they must be gone when it is stored.
    QTest::keyClicks(gestion->campoNombre(), u"  Cajita Noche  "_s);
    asentar();
    saveScreenshot(pantalla, u"cajitas_formulario"_s);
    EXPECT_TRUE(visibleEnPantalla(gestion->campoNombre()));
    ASSERT_NE(boton(gestion, u"guardarCajita"_s), nullptr);
    EXPECT_TRUE(visibleEnPantalla(boton(gestion, u"guardarCajita"_s)));
    clic(gestion, u"guardarCajita"_s);
    ASSERT_TRUE(
        waitUntil([&] { return !gestion->mostrandoFormulario() && cortes->cajitasPropinas().size() == 2; }, 10s));
    EXPECT_EQ(cuantos("select count(*) from cajitas_propinas where id_negocio = $1 and activa and "
                      "nombre = 'Cajita Noche'",
                      {negocio.toStdString()}),
              1);

    // The jar's history, from the card.
    clic(gestion, u"cerrarGestion"_s);
    // The management dialog is closed first, since the card lies on the window beneath it. The
    // click takes the card's first visible history button, and the amount shown is the tip of 0.01
    // in "Meseros".
    clic(tarjeta, u"historialCajita"_s);
    ModalHistorialCajitaPropina* historial = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            // The dialog appears before its entries do, so the wait also asks for an amount label.
            historial = pantalla.findChild<ModalHistorialCajitaPropina*>();
            return historial != nullptr && historial->findChild<QLabel*>(u"montoHistorial"_s) != nullptr;
        },
        10s));
    EXPECT_EQ(historial->findChild<QLabel*>(u"montoHistorial"_s)->text(), u"+$0.01"_s);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    asentar();
    saveScreenshot(pantalla, u"cajitas_historial"_s);
}

// Starts a platform of its own from the demo data and reads it through the real repository, so a
// change to the demo files that loses one of these rows shows up here.
TEST(CajitasDemoTest, TheDemoHasTheWaitersJarWithATipASupplierAndExitConcepts) {
    // Declared first so that it is destroyed last, after the platform and the local store that use
    // files in it.
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString rtdb = carpeta.filePath(u"rtdb.json"_s);
    // The platform is given a copy in the temporary directory, so the demo file in the source tree
    // is not the one it works on.
    ASSERT_TRUE(QFile::copy(test::sourceDir() + u"/localplatform/demo/demo_rtdb.json"_s, rtdb));
    test::OwnedLocalPlatform demo(test::sourceDir() + u"/localplatform/demo/demo_data.sql"_s, rtdb);
    ASSERT_TRUE(demo.error().isEmpty()) << demo.error().toStdString();
    const std::string token = demo.platform().mintBackendToken("demo-dueno", "demo-negocio").toStdString();
    auto backend = std::make_shared<platform::BackendClient>(
        std::make_shared<platform::CurlHttpClient>(), demo.platform().supabaseUrl.toStdString(),
        demo.platform().supabaseAnonKey.toStdString(), [token] { return std::optional<std::string>(token); });
    auto store = data::openLocalObjectStore(carpeta.filePath(u"default.sqlite"_s));
    auto ventasLocal = std::make_shared<data::VentasLocalDataSource>(*store);
    data::CortesCajaRepositoryImpl repo(backend, *store, ventasLocal);
    const auto cajitas = repo.obtenerCajitasPropinas(u"demo-negocio"_s);
    ASSERT_EQ(cajitas.size(), 1u);
    EXPECT_EQ(cajitas[0].nombre, u"Meseros"_s);
    EXPECT_EQ(cajitas[0].empleadosIds, QStringList{u"demo-mesero"_s});
    // The demo's single tip makes up the whole balance, which is why the history below has exactly
    // one entry.
    EXPECT_DOUBLE_EQ(cajitas[0].saldoDisponible, 35.5);
    const auto historial = repo.obtenerHistorialCajitaPropina(u"demo-negocio"_s, cajitas[0].idCajita);
    ASSERT_EQ(historial.size(), 1u);
    EXPECT_EQ(historial[0].concepto, u"Propina en orden #A-104"_s);
    localplatform::PgConnection db(demo.platform().databaseUrl.toStdString());
    EXPECT_EQ(db.exec("select nombre from proveedores where id_negocio = 'demo-negocio'").text(0, 0),
              "Hielos La Estrella");
    const auto conceptos = db.exec("select nombre from erp_conceptos_salida where id_negocio = 'demo-negocio' "
                                   "order by ultimo_uso desc");
    // Sorted by last use, newest first, so the demo dates must keep "Hielo" ahead of "Gas".
    ASSERT_EQ(conceptos.rows(), 2);
    EXPECT_EQ(conceptos.text(0, 0), "Hielo");
    EXPECT_EQ(conceptos.text(1, 0), "Gas");
    // Yesterday's cut keeps its exact cash: the tipped sale was paid by card.
    EXPECT_EQ(db.exec("select total_tarjeta::text from cortes_caja where id_corte = 'demo-corte-ayer'").text(0, 0),
              "406.00");
}

} // namespace
} // namespace korvel::ui
