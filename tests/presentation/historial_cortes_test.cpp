// Past cuts against the stand-in: the history list paged, filtered and retried through a fault proxy, the
// detail of a cut with its figures and reprints, and the PDF report dialog's four actions on recording fakes.

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/repositories/cortes_caja/cortes_caja_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/documents/file_dialog_service.h"
#include "app/platform/documents/print_service.h"
#include "app/platform/documents/salida_documentos.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/link_opener.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/screens/caja/historial_cortes_screen.h"
#include "app/presentation/screens/caja/ticket_corte_impresion.h"
#include "app/presentation/widgets/lista_tarjetas.h"
#include "app/presentation/widgets/pintura_tarjeta.h"
#include "app/presentation/widgets/selector_fechas.h"
#include "app/presentation/widgets/snack_bar.h"
#include "localplatform/server/pg_connection.h"
#include "tests/presentation/kit_pixeles.h"
#include "tests/presentation/print_dispatch_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_paths.h"
#include "tests/support/widget_visible.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>
#include <QUuid>

#include <atomic>

namespace korvel::ui {
namespace {

using namespace std::chrono_literals;
using domain::TipoMovimientoCaja;
using test::waitUntil;

QString nuevo() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The text is in UTC and ends in Z, so the instant does not depend on the time zone of the
// database session.
std::string utc(const QDateTime& local) {
    return local.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

// Every document and the answer `fallo`.
struct ImpresionGrabada : platform::PrintService {
    std::vector<platform::DocumentoImpresion> documentos;
    // The answer is given before the call returns, with no error, so a print is finished as soon
    // as it is recorded.
    void imprimirPdf(QWidget*, const platform::DocumentoImpresion& d, AlTerminar alTerminar) override {
        documentos.push_back(d);
        alTerminar(std::nullopt);
    }
};

struct DialogoGrabado : platform::FileDialogService {
    QStringList sugeridos;
    // Left unset, the dialog answers as if no path had been chosen. A test sets the path before
    // the click, because the answer is given at once.
    std::optional<QString> respuesta;
    void elegirRutaGuardado(QWidget*, const QString&, const QString& s, const QString&, AlElegir alElegir) override {
        sugeridos << s;
        alElegir(respuesta);
    }
};

struct EnlacesGrabados : platform::LinkOpener {
    std::vector<QUrl> abiertos;
    // Only the opening is faked; the check of the scheme still applies to the links that are
    // tried.
    bool canOpen(const QUrl& url) const override { return isAllowedScheme(url); }
    bool open(const QUrl& url) override {
        abiertos.push_back(url);
        return true;
    }
};

// Looks through the visible top-level windows, first the window itself and then its descendants;
// an empty name accepts any widget of the type. Hidden windows are skipped whole, so a closed
// dialog that still exists is not found. It returns null when there is no match, which lets a wait
// call it again and again.
template <typename T>
T* visible(const QString& nombre = {}) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) {
            continue;
        }
        if (auto* t = qobject_cast<T*>(w); t && (nombre.isEmpty() || t->objectName() == nombre)) {
            return t;
        }
        for (T* t : w->findChildren<T*>()) {
            if (t->isVisible() && (nombre.isEmpty() || t->objectName() == nombre)) {
                return t;
            }
        }
    }
    return nullptr;
}

// findChild also returns hidden widgets, so the visibility is checked before the click. The
// assertions need a function that returns void, and a failure leaves only this helper: the test
// that called it goes on to its next line.
void clic(QWidget* dentro, const char* nombre) {
    auto* b = dentro->findChild<QAbstractButton*>(QString::fromLatin1(nombre));
    ASSERT_NE(b, nullptr) << nombre;
    ASSERT_TRUE(b->isVisible()) << nombre;
    QTest::mouseClick(b, Qt::LeftButton);
}

// An absent label gives a text with its name in place of a null pointer, so the comparison fails
// and shows which label was looked for.
QString texto(QWidget* dentro, const char* nombre) {
    auto* l = dentro->findChild<QLabel*>(QString::fromUtf8(nombre));
    return l != nullptr ? l->text() : QStringLiteral("<sin %1>").arg(QString::fromUtf8(nombre));
}

// The search starts at the window that holds the widget, because a message may hang from the
// window and not from the widget itself. It matches by the start of the text and returns null
// until such a message exists, so waits can poll it.
SnackBar* snack(QWidget* ventana, const QString& empieza) {
    for (SnackBar* s : ventana->window()->findChildren<SnackBar*>()) {
        if (s->text().startsWith(empieza)) {
            return s;
        }
    }
    return nullptr;
}

class HistorialCortesTest : public test_print::PrintDispatchFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, since the store and the preferences used further down come
        // from it.
        PrintDispatchFixture::SetUp();
        // The program's style sheet, so the screenshots show the chips and buttons as they are.
        qApp->setStyleSheet(theme::hojaAplicacion());
        const auto& platform = test::localPlatform();
        // A new business for each test keeps its cuts apart from those of other tests on the same
        // local platform. The people's ids contain the business id, so they do not collide either.
        idNegocio = nuevo();
        admin = "adm-" + idNegocio;
        cajeroA = "caja-a-" + idNegocio;
        cajeroB = "caja-b-" + idNegocio;
        auto db = pg();
        // The rows go in the order in which they name one another: the business names the admin's
        // profile, and the employees name the business. The cashiers use the same id as profile
        // and as employee, so a cut's user can be matched with either.
        db.exec(
            "insert into profiles (id, display_name, rol) values ($1, 'Marisol', 'admin'), ($2, 'Lucía', 'cajero'), "
            "($3, 'Pedro', 'cajero')",
            {admin.toStdString(), cajeroA.toStdString(), cajeroB.toStdString()});
        db.exec("insert into negocios (id, nombre, id_profile) values ($1, 'Café Ñandú', $2)",
                {idNegocio.toStdString(), admin.toStdString()});
        db.exec("insert into empleados_negocio (id, id_negocio, nombre_pos, rol, roles, pin_acceso) values "
                "($1, $3, 'Lucía', 'cajero', '{cajero}', '111111'), ($2, $3, 'Pedro', 'cajero', '{cajero}', '222222')",
                {cajeroA.toStdString(), cajeroB.toStdString(), idNegocio.toStdString()});
        token = platform.mintBackendToken(admin, idNegocio).toStdString();
        // The backend client talks to this proxy and not to the platform directly; that is what
        // lets a test fail one chosen request or count the requests made.
        proxy = std::make_unique<test::FaultProxy>(platform.supabaseUrl.toStdString());
        auto backend = std::make_shared<platform::BackendClient>(std::make_shared<platform::CurlHttpClient>(),
                                                                 proxy->url(), platform.supabaseAnonKey.toStdString(),
                                                                 [t = token] { return std::optional<std::string>(t); });
        // A bound on requests, so that one without an answer ends as an error and does not hang
        // the test.
        backend->setDefaultTimeout(5s);
        auto ventasLocal = std::make_shared<data::VentasLocalDataSource>(*store);
        repo = std::make_shared<data::CortesCajaRepositoryImpl>(backend, *store, ventasLocal);
        cortes = std::make_shared<CortesCajaProvider>(repo, prefs, nullptr, 1h);
        // A fatal failure here keeps the test body from running, so the tests can count on having
        // the folder.
        ASSERT_TRUE(docs.isValid());
    }

    void TearDown() override {
        // Dialogs left open by a test that stopped early are closed here, so that the next test
        // does not find them among the visible windows.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(w) != nullptr) {
                w->close();
            }
        }
        // Work in the thread pool may still use this fixture, for instance the composer that
        // counts in generados. It must end before the members go away, and the events it posted
        // are delivered right after.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        // The application object outlives the test, so a style sheet left on it would change the
        // look of the tests that follow.
        qApp->setStyleSheet(QString());
        // The provider works with the store and preferences of the base fixture, so it is let go
        // before the base takes them down.
        cortes.reset();
        PrintDispatchFixture::TearDown();
    }

    static localplatform::PgConnection pg() {
        return localplatform::PgConnection(test::localPlatform().databaseUrl.toStdString());
    }

    // A closed cut opened at `apertura` (local time) and closed four hours later.
    QString corteCerrado(const QString& usuario, const QDateTime& apertura, double fondo = 500, double efectivo = 0,
                         std::optional<double> contado = std::nullopt,
                         std::optional<double> diferencia = std::nullopt) {
        const QString id = nuevo();
        // The card total is fixed at 44 and the transfer total at 0. An absent count or difference
        // is stored as null, which is how a cut closed without a count looks, and is not the same
        // as 0.
        pg().exec("insert into cortes_caja (id_corte, id_negocio, id_usuario, fondo_inicial, fecha_apertura, "
                  "fecha_cierre, total_efectivo, total_tarjeta, total_transferencia, efectivo_contado, diferencia, "
                  "estado) values ($1, $2, $3, $4, $5, $6, $7, 44, 0, $8, $9, 'cerrada')",
                  {id.toStdString(), idNegocio.toStdString(), usuario.toStdString(), std::to_string(fondo),
                   utc(apertura), utc(apertura.addSecs(4 * 3600)), std::to_string(efectivo),
                   contado ? std::optional(std::to_string(*contado)) : std::nullopt,
                   diferencia ? std::optional(std::to_string(*diferencia)) : std::nullopt});
        return id;
    }

    // The sale is paid and its order ready. The amount travels as text, so the database receives
    // the decimals as they are written in the test.
    void venta(const QString& corte, const char* metodo, const char* total) {
        pg().exec("insert into ventas (id_venta, id_negocio, id_corte, estado_venta, estado_pedido, tipo_entrega, "
                  "metodo_pago, total) values ($1, $2, $3, 'Pagada', 'listo', 'local', $4, $5)",
                  {nuevo().toStdString(), idNegocio.toStdString(), corte.toStdString(), metodo, total});
    }

    // The movement is entered by the first cashier whoever owns the cut. Type and method are
    // separate: a transfer entry is an entry but does not touch the cash in the drawer.
    void movimiento(const QString& corte, const char* tipo, const char* metodo, const char* monto,
                    const char* concepto) {
        pg().exec("insert into movimientos_caja (id_movimiento, id_corte, id_negocio, id_usuario, monto, tipo, "
                  "concepto, metodo_pago) values ($1, $2, $3, $4, $5, $6, $7, $8)",
                  {nuevo().toStdString(), corte.toStdString(), idNegocio.toStdString(), cajeroA.toStdString(), monto,
                   tipo, concepto, metodo});
    }

    HistorialCortesServicios servicios(std::optional<domain::UserRole> rolOperador = domain::UserRole::admin) {
        HistorialCortesServicios s;
        s.cortes = cortes;
        s.idNegocioActivo = [n = idNegocio] { return std::optional(n); };
        // The operator's id goes with the role: the admin's for an admin and the first cashier's
        // for a cashier. The history restricts the cuts by this operator, so id and role have to
        // agree.
        s.operador = [this, rolOperador]() -> std::optional<domain::Empleado> {
            domain::Empleado e;
            e.id = rolOperador == domain::UserRole::admin ? admin : cajeroA;
            e.nombre = QStringLiteral("Operador");
            e.rol = rolOperador.value_or(domain::UserRole::admin);
            return e;
        };
        // Two cashiers in a fixed order; the filter puts its entry for everybody before them,
        // which makes Lucía index 1 and Pedro index 2.
        s.empleados = [this] {
            domain::Empleado a;
            a.id = cajeroA;
            a.nombre = QStringLiteral("Lucía");
            domain::Empleado b;
            b.id = cajeroB;
            b.nombre = QStringLiteral("Pedro");
            return std::vector<domain::Empleado>{a, b};
        };
        s.detalle = detalleServicios();
        return s;
    }

    DetalleCorteServicios detalleServicios() {
        DetalleCorteServicios d;
        d.cortes = cortes;
        d.nombreEstacion = [] { return QString(); };
        // Records the movement's concept and the name it would be printed with, in place of
        // printing the voucher.
        d.reimprimirMovimiento = [this](QWidget*, const domain::MovimientoCaja& m, const QString& nombre) {
            reimpresos << m.concepto + " / " + nombre;
        };
        d.informe = informeServicios();
        return d;
    }

    InformeCorteServicios informeServicios() {
        InformeCorteServicios s;
        s.negocio = [] {
            domain::Negocio n;
            n.nombre = QStringLiteral("Café Ñandú");
            return std::optional(n);
        };
        // The fakes are shared with the fixture, so a test can read what they recorded after the
        // dialog has used them. Files saved without a question go to the temporary folder.
        s.documentos = std::make_shared<platform::SalidaDocumentos>(dialogo, enlaces, [this] { return docs.path(); });
        s.impresion = impresion;
        s.generar = [this](const data::ReporteCorteDatos& d) {
            // The attempt is counted before the possible failure, so a failed composition counts
            // too.
            ++generados;
            // exchange reads the flag and clears it in one step: the failure happens once and the
            // next attempt composes normally.
            if (fallaGenerar.exchange(false)) {
                throw std::runtime_error("sin memoria para el documento");
            }
            return data::CorteCajaPdfService::componer(d, std::nullopt, QDateTime::currentDateTime());
        };
        return s;
    }

    QString idNegocio, admin, cajeroA, cajeroB;
    std::string token;
    // Declared before the repository and the provider, so it is destroyed after them and their
    // client does not outlive the address it talks to.
    std::unique_ptr<test::FaultProxy> proxy;
    std::shared_ptr<data::CortesCajaRepositoryImpl> repo;
    std::shared_ptr<CortesCajaProvider> cortes;
    QStringList reimpresos;
    QTemporaryDir docs;
    std::shared_ptr<DialogoGrabado> dialogo = std::make_shared<DialogoGrabado>();
    std::shared_ptr<EnlacesGrabados> enlaces = std::make_shared<EnlacesGrabados>();
    std::shared_ptr<ImpresionGrabada> impresion = std::make_shared<ImpresionGrabada>();
    // Atomic, because the report may be composed on a pool thread while the test reads the counter
    // on its own.
    std::atomic<int> generados{0};
    std::atomic<bool> fallaGenerar{false};
};

// ------------------------------------------------------------------ history

TEST_F(HistorialCortesTest, TheHistoryPagesInOrderFiltersByDayAndCashierAndRetriesAFailedPage) {
    const QDate hoy = QDate::currentDate();
    // 2 today, 3 yesterday, 1 five days ago, 39 older: 45 cuts, two cashiers.
    std::vector<QString> esperados;
    for (int i = 0; i < 2; ++i) {
        corteCerrado(cajeroA, QDateTime(hoy, QTime(9 + i, 0)));
    }
    for (int i = 0; i < 3; ++i) {
        // Yesterday's three cuts all belong to Pedro; the last step below, with cashier and range
        // together, depends on it.
        corteCerrado(cajeroB, QDateTime(hoy.addDays(-1), QTime(8 + i, 30)));
    }
    corteCerrado(cajeroA, QDateTime(hoy.addDays(-5), QTime(7, 0)));
    for (int i = 0; i < 39; ++i) {
        // These cuts alternate: 20 for Lucía and 19 for Pedro, which with yesterday's three gives
        // Pedro 22, more than one page. They fall on different days, so the order of the list is
        // definite.
        corteCerrado(i % 2 == 0 ? cajeroA : cajeroB, QDateTime(hoy.addDays(-20 - i), QTime(10, 0)), 100 + i, 1234.5);
    }

    HistorialCortesScreen pantalla(servicios());
    pantalla.resize(820, 720);
    pantalla.show();
    auto* lista = pantalla.lista();
    // The 45 cuts arrive as pages of 20, 20 and 5. The wait also asks for the end of loading, so
    // that the scroll that follows does not meet a request still under way.
    ASSERT_TRUE(waitUntil([&] { return pantalla.modelo()->rowCount() == 20 && !cortes->cargandoHistorial(); }));
    EXPECT_TRUE(pantalla.findChild<QWidget*>(QStringLiteral("filtroCajero"))->isVisible());
    test::saveScreenshot(pantalla, QStringLiteral("cortes_historial"));

    // Near the end of the list the next page comes, in order, once.
    const auto alFinal = [&] {
        lista->verticalScrollBar()->setValue(lista->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
    };
    alFinal();
    ASSERT_TRUE(waitUntil([&] { return pantalla.modelo()->rowCount() == 40 && !cortes->cargandoMasHistorial(); }));
    // Newest first, also across the border between the two pages at row 20.
    for (int i = 1; i < 40; ++i) {
        EXPECT_GE(pantalla.modelo()->corte(i - 1).fechaApertura, pantalla.modelo()->corte(i).fechaApertura) << i;
    }
    // A failed page keeps the rows; the next scroll asks for the same page again.
    proxy->addRule({test::FaultMatch{"POST", "/rpc/fn_historial_cortes", R"("p_desplazamiento":40)", std::nullopt},
                    test::FaultMode::canned, 1});
    // The bar goes to the top first because it signals only a change of value. Set to the maximum
    // where it already stands, it would not ask for the page.
    lista->verticalScrollBar()->setValue(0);
    alFinal();
    // The rule matches only the request that starts at row 40 and is used once, so the retry below
    // goes through to the platform.
    ASSERT_TRUE(waitUntil([&] { return proxy->hits(0) == 1 && !cortes->cargandoMasHistorial(); }));
    EXPECT_EQ(pantalla.modelo()->rowCount(), 40);
    // The failed page must not be taken for a short one, or the last five cuts would never be
    // asked for.
    EXPECT_TRUE(cortes->hayMasHistorial());
    lista->verticalScrollBar()->setValue(0);
    alFinal();
    ASSERT_TRUE(waitUntil([&] { return pantalla.modelo()->rowCount() == 45; }));
    EXPECT_FALSE(cortes->hayMasHistorial()) << "a short page ends the paging";

    // Quick filters: today, yesterday, the last seven days (today included).
    const std::pair<int, int> filtros[] = {{1, 2}, {2, 3}, {3, 6}, {0, 20}};
    for (const auto& [chip, filas] : filtros) {
        // The temporary text lives until the call ends, so the pointer taken from it is valid
        // inside the helper.
        clic(&pantalla, QStringLiteral("chip_%1").arg(chip).toLatin1().constData());
        EXPECT_EQ(pantalla.filtroRapido(), chip);
        ASSERT_TRUE(waitUntil([&, f = filas] {
            return !cortes->cargandoHistorial() && pantalla.modelo()->rowCount() == f;
        })) << chip;
    }
    clic(&pantalla, "chip_2");
    ASSERT_TRUE(waitUntil([&] { return !cortes->cargandoHistorial() && pantalla.modelo()->rowCount() == 3; }));
    // Yesterday is one whole local day with both ends included, from 00:00:00 to 23:59:59.
    EXPECT_EQ(*pantalla.fechaDesde(), QDateTime(hoy.addDays(-1), QTime(0, 0)));
    EXPECT_EQ(*pantalla.fechaHasta(), QDateTime(hoy.addDays(-1), QTime(23, 59, 59)));

    // The cashier filter: only Pedro's cuts, and it stays with the day filter.
    auto* combo = pantalla.findChild<QComboBox*>(QStringLiteral("filtroCajero"));
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Todos los cajeros"));
    clic(&pantalla, "chip_0");
    combo->setCurrentIndex(2);
    // A combo box emits activated only when a user chooses an entry, not when code sets the index,
    // so the signal is sent by hand.
    emit combo->activated(2);
    // The list had 20 rows before the filter as well, and Pedro's 22 cuts fill a page again. The
    // row count alone proves nothing here; the owner of each row, checked next, does.
    ASSERT_TRUE(waitUntil([&] { return !cortes->cargandoHistorial() && pantalla.modelo()->rowCount() == 20; }));
    for (int i = 0; i < pantalla.modelo()->rowCount(); ++i) {
        EXPECT_EQ(pantalla.modelo()->corte(i).idUsuario, cajeroB);
    }

    // The range picker: bounded to the last 365 days and tomorrow; dismissing it changes nothing.
    clic(&pantalla, "chip_4");
    SelectorRangoFechas* rango = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (rango = visible<SelectorRangoFechas>()) != nullptr; }));
    // The lower bound is counted in seconds, 365 × 86,400 = 31,536,000, back from the present
    // moment.
    EXPECT_EQ(rango->desde()->minimumDate(), QDateTime::currentDateTime().addSecs(-31536000).date());
    EXPECT_EQ(rango->hasta()->maximumDate(), hoy.addDays(1));
    EXPECT_EQ(rango->rango(), (RangoFechas{hoy.addDays(-7), hoy}));
    EXPECT_LE(rango->maximumWidth(), 480);
    EXPECT_LE(rango->maximumHeight(), 560);
    test::saveScreenshot(*rango, QStringLiteral("cortes_selector_rango"));
    // Dismissing leaves the range chip chosen, but without dates and with its first text, so no
    // filter comes from a range that was not accepted.
    clic(rango, "cancelarFecha");
    ASSERT_TRUE(waitUntil([&] { return visible<SelectorRangoFechas>() == nullptr; }));
    EXPECT_EQ(pantalla.filtroRapido(), 4);
    EXPECT_FALSE(pantalla.fechaDesde().has_value());
    EXPECT_EQ(pantalla.findChild<QPushButton*>(QStringLiteral("chip_4"))->text(), QStringLiteral("Rango fecha..."));

    clic(&pantalla, "chip_4");
    ASSERT_TRUE(waitUntil([&] { return (rango = visible<SelectorRangoFechas>()) != nullptr; }));
    // Both ends on the same day are a valid range and cover that whole day. The filter for Pedro
    // is still on, and the three cuts of yesterday are his.
    rango->desde()->setSelectedDate(hoy.addDays(-1));
    rango->hasta()->setSelectedDate(hoy.addDays(-1));
    clic(rango, "aceptarFecha");
    ASSERT_TRUE(waitUntil([&] { return !cortes->cargandoHistorial() && pantalla.modelo()->rowCount() == 3; }));
    const QString dia = hoy.addDays(-1).toString(QStringLiteral("dd/MM"));
    EXPECT_EQ(pantalla.findChild<QPushButton*>(QStringLiteral("chip_4"))->text(), dia + " - " + dia);

    // A card opens the cut's detail.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(pantalla.modelo()->index(0)).center());
    DialogoDetalleCorte* detalle = nullptr;
    // The dialog is shown before its data arrives, hence one wait for the window and another for
    // the detail.
    ASSERT_TRUE(waitUntil([&] { return (detalle = visible<DialogoDetalleCorte>()) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return detalle->detalle().has_value(); }));
    EXPECT_EQ(detalle->detalle()->corte.idCorte, pantalla.modelo()->corte(0).idCorte);
}

TEST_F(HistorialCortesTest, ACashierSeesOnlyTheirOwnCutsAndNoCashierFilter) {
    const QDate hoy = QDate::currentDate();
    corteCerrado(cajeroA, QDateTime(hoy.addDays(-1), QTime(9, 0)));
    corteCerrado(cajeroB, QDateTime(hoy.addDays(-1), QTime(10, 0)));
    corteCerrado(cajeroB, QDateTime(hoy.addDays(-2), QTime(10, 0)));
    // The operator is now the first cashier, who owns one of the three cuts; the other two must
    // not reach the list.
    HistorialCortesScreen pantalla(servicios(domain::UserRole::cajero));
    pantalla.resize(820, 600);
    pantalla.show();
    ASSERT_TRUE(waitUntil([&] { return pantalla.modelo()->rowCount() == 1 && !cortes->cargandoHistorial(); }));
    EXPECT_EQ(pantalla.modelo()->corte(0).idUsuario, cajeroA);
    EXPECT_FALSE(pantalla.findChild<QWidget*>(QStringLiteral("filtroCajero"))->isVisible());

    // Nothing today: the empty state, and its button goes back to every cut.
    clic(&pantalla, "chip_1");
    ASSERT_TRUE(waitUntil([&] { return !cortes->cargandoHistorial() && pantalla.modelo()->rowCount() == 0; }));
    auto* vacio = pantalla.findChild<QWidget*>(QStringLiteral("historialVacio"));
    // The row count can reach 0 before the empty state is shown, so its visibility is waited for
    // separately.
    ASSERT_TRUE(waitUntil([&] { return vacio->isVisible(); }));
    test::saveScreenshot(pantalla, QStringLiteral("cortes_historial_vacio"));
    clic(&pantalla, "verTodosCortes");
    // The button clears the day filter but not the restriction to the cashier's own cuts, so one
    // row comes back and not three.
    ASSERT_TRUE(waitUntil([&] { return !cortes->cargandoHistorial() && pantalla.modelo()->rowCount() == 1; }));
    EXPECT_EQ(pantalla.filtroRapido(), 0);
}

// The cashier filter in the program's look: the kit's arrow on the box's own fill, no platform button under it.
TEST_F(HistorialCortesTest, TheCashierFilterShowsTheKitsArrowOnItsOwnFill) {
    // The fonts and the theme are set on the application itself, because the arrow and the fill
    // come from the program's style and not from the screen alone.
    core::AppFonts::apply(*qApp);
    core::AppTheme::applyLight(*qApp);
    corteCerrado(cajeroA, QDateTime(QDate::currentDate().addDays(-1), QTime(9, 0)));
    HistorialCortesScreen pantalla(servicios());
    pantalla.resize(820, 400);
    pantalla.show();
    ASSERT_TRUE(waitUntil([&] { return pantalla.modelo()->rowCount() == 1 && !cortes->cargandoHistorial(); }));
    auto* filtro = pantalla.findChild<QComboBox*>(QStringLiteral("filtroCajero"));
    ASSERT_TRUE(filtro != nullptr && filtro->isVisible());
    // An empty answer means that the arrow and the fill are as expected. The comparison is between
    // texts, so a failure prints what the check found.
    EXPECT_EQ(test::flechaDelKit(*filtro, theme::color(theme::Rol::superficieTenue)).toStdString(), "");
    test::saveScreenshot(pantalla, QStringLiteral("kit_filtro_cajero"));
    qApp->setStyleSheet(QString()); // the other tests of this program run in the platform's look, as before
}

// ------------------------------------------------------------------ detail

TEST_F(HistorialCortesTest, AClosedCutsDetailIsLoadedOnceWithItsFiguresAndReprintsToThePrinter) {
    // Float 500, cash sales 1,200, cash entries 100, exits 50, counted 1,748: expected 1,750, 2 short.
    const QString id =
        corteCerrado(cajeroA, QDateTime(QDate::currentDate().addDays(-1), QTime(8, 0)), 500, 1200, 1748.00, -2.00);
    // The three sales add up to 1,244.50. Their card amount of 44.50 differs on purpose from the
    // 44 stored in the cut, so the figure below shows that the detail is worked out from the sales
    // and not read from the stored total.
    venta(id, "efectivo", "1000");
    venta(id, "efectivo", "200");
    venta(id, "tarjeta", "44.50");
    movimiento(id, "entrada", "efectivo", "100", "Cambio del banco");
    movimiento(id, "salida", "efectivo", "50", "Gas [Autorizado por Marisol]");
    // The transfer entry stays out of the expected cash, which is 500 + 1200 + 100 - 50 = 1,750.
    // It appears only in the expected transfers.
    movimiento(id, "entrada", "transferencia", "200.10", "Abono transferencia");
    guardarImpresoras({impresoraVirtual(QStringLiteral("C"), domain::PrinterRole::cajero)});
    domain::Negocio n;
    n.nombre = QStringLiteral("Café Ñandú");
    PrintDispatchFixture::negocio = n;
    crear();
    auto s = detalleServicios();
    // The ticket goes through the program's own printing path to the virtual printer, so its lines
    // can be read afterwards.
    s.imprimirTicket = [this](QWidget* contexto, const TicketCorteDatos& t) {
        return imprimirTicketCorte(*provider, t, contexto);
    };
    // Requests made before the dialog opens are left out of the count at the end.
    const int antes = static_cast<int>(proxy->requests().size());
    auto* d = DialogoDetalleCorte::show(&pantalla, s, id, QStringLiteral("Cajero"));
    ASSERT_TRUE(waitUntil([&] { return d->detalle().has_value(); }));
    // One more turn of the event loop lets the dialog put the loaded figures into its labels
    // before they are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(texto(d, "esperadoDetalle"), QStringLiteral("$1,750.00"));
    EXPECT_EQ(texto(d, "contadoDetalle"), QStringLiteral("$1,748.00"));
    EXPECT_EQ(texto(d, "diferenciaDetalle"), QStringLiteral("-$2.00"));
    EXPECT_EQ(colorDiferenciaDetalle(-2.0), korvel::theme::color(korvel::theme::Rol::peligroFuerte));
    EXPECT_EQ(texto(d, "estadoDetalle"), QStringLiteral("CERRADA"));
    // The cut opened at 8:00 and the helper closes it four hours later, so the local hours shown
    // end at 12:00 PM.
    EXPECT_TRUE(texto(d, "abrioDetalle").startsWith(QStringLiteral("Abrió: Lucía (08:00 AM - 12:00 PM)")))
        << texto(d, "abrioDetalle").toStdString();
    EXPECT_EQ(texto(d, "metrica_Ventas con Tarjeta"), QStringLiteral("$44.50"));
    EXPECT_EQ(texto(d, "metrica_Total Ventas (3 pedidos)"), QStringLiteral("$1,244.50"));
    EXPECT_EQ(texto(d, "metrica_Transferencia esperada (con movs.)"), QStringLiteral("$200.10"));
    EXPECT_EQ(texto(d, "metrica_Entradas adicionales"), QStringLiteral("+$100.00"));
    EXPECT_EQ(texto(d, "metrica_Salidas / Gastos"), QStringLiteral("-$50.00"));
    EXPECT_EQ(texto(d, "metrica_Reembolsos"), QStringLiteral("$0.00")) << "no sign before a zero";
    test::saveScreenshot(*d, QStringLiteral("cortes_detalle_cerrado"));

    // Each movement reprints its voucher with the cashier's name.
    const auto botones = d->findChildren<QToolButton*>(QStringLiteral("reimprimirMovimiento"));
    // One button for each movement, the transfer entry included.
    ASSERT_EQ(botones.size(), 3);
    QTest::mouseClick(botones[0], Qt::LeftButton);
    ASSERT_EQ(reimpresos.size(), 1);
    // Only the name is checked, so the test does not depend on which movement comes first.
    EXPECT_TRUE(reimpresos[0].endsWith(QStringLiteral(" / Lucía")));

    // The cut ticket reaches the virtual printer and says so.
    clic(d, "reimprimirTicket");
    // The wait is longer here because the ticket really goes through the printing path before the
    // message appears.
    ASSERT_TRUE(waitUntil([&] { return snack(d, QStringLiteral("Ticket de corte enviado")) != nullptr; }, 15s));
    EXPECT_EQ(snack(d, QStringLiteral("Ticket de corte enviado"))->text(),
              QStringLiteral("Ticket de corte enviado a imprimir."));
    ASSERT_EQ(impresorasDeTrabajos(), QStringList{"C"});
    EXPECT_TRUE(trabajos[0].lineas.join('\n').contains(QStringLiteral("EFECTIVO ESPERADO:")));
    EXPECT_FALSE(d->imprimiendo());

    // Loaded once: nothing asked again while the dialog is used.
    const auto pedidosCorte = [&] {
        int n = 0;
        // The list is copied once, so requests that arrive meanwhile do not change it during the
        // loop.
        const auto rs = proxy->requests();
        for (size_t i = static_cast<size_t>(antes); i < rs.size(); ++i) {
            n += rs[i].target.find("/cortes_caja") != std::string::npos ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(pedidosCorte(), 1);
    d->close();
}

// A cut closed with every denomination at 0 stored no count: its card, detail, reprinted ticket and report say
// "Sin conteo" where the count and the difference go, beside a counted cut that keeps its figures.
TEST_F(HistorialCortesTest, ACutClosedWithoutACountSaysSoOnItsCardDetailTicketAndReport) {
    const QDate ayer = QDate::currentDate().addDays(-1);
    // The stored 210.75 has no sales behind it, and the detail works from the sales, so the
    // expected cash is just the float of 500.
    const QString sinConteo = corteCerrado(cajeroA, QDateTime(ayer, QTime(8, 0)), 500, 210.75);
    // A difference of 0.0 is a stored value: this cut was counted and is exact, which must not be
    // confused with having no count.
    corteCerrado(cajeroA, QDateTime(ayer, QTime(14, 0)), 500, 0, 500.0, 0.0);
    guardarImpresoras({impresoraVirtual(QStringLiteral("C"), domain::PrinterRole::cajero)});
    crear();
    HistorialCortesScreen historial(servicios());
    historial.resize(820, 720);
    historial.show();
    ASSERT_TRUE(waitUntil([&] { return historial.modelo()->rowCount() == 2 && !cortes->cargandoHistorial(); }));
    QStringList insignias;
    for (int i = 0; i < 2; ++i) {
        // Collects the id of an uncounted cut and an empty text for a counted one, so the check
        // does not depend on the order of the two rows.
        insignias << (historial.modelo()->textos(i).sinConteo ? historial.modelo()->corte(i).idCorte : QString());
    }
    EXPECT_TRUE(insignias.contains(sinConteo)) << insignias.join(',').toStdString();
    EXPECT_EQ(insignias.count(QString()), 1) << "the counted cut has no such badge";
    test::saveScreenshot(historial, QStringLiteral("cortes_historial_sin_conteo"));

    auto s = detalleServicios();
    s.imprimirTicket = [this](QWidget* contexto, const TicketCorteDatos& t) {
        return imprimirTicketCorte(*provider, t, contexto);
    };
    std::optional<data::ReporteCorteDatos> reporte;
    // Keeps the data handed to the composer and still returns a real document, so the test can
    // read exactly what the report was made from.
    s.informe.generar = [&reporte](const data::ReporteCorteDatos& d) {
        reporte = d;
        return data::CorteCajaPdfService::componer(d, std::nullopt, QDateTime::currentDateTime());
    };
    auto* d = DialogoDetalleCorte::show(&pantalla, s, sinConteo, QStringLiteral("Cajero"));
    ASSERT_TRUE(waitUntil([&] { return d->detalle().has_value(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(texto(d, "esperadoDetalle"), QStringLiteral("$500.00")) << "the float; the cut has no sales rows";
    EXPECT_EQ(texto(d, "contadoDetalle"), QStringLiteral("Sin conteo"));
    EXPECT_EQ(texto(d, "diferenciaDetalle"), QStringLiteral("Sin conteo"));
    test::saveScreenshot(*d, QStringLiteral("cortes_detalle_sin_conteo"));

    clic(d, "reimprimirTicket");
    ASSERT_TRUE(waitUntil([&] { return !trabajos.empty(); }, 15s));
    // The label and its value are checked on the same line of the ticket, so "Sin conteo" printed
    // somewhere else would not be enough.
    const QStringList& ticket = trabajos[0].lineas;
    for (const char* etiqueta : {"EFECTIVO CONTADO:", "DIFERENCIA:"}) {
        EXPECT_TRUE(std::any_of(
            ticket.begin(), ticket.end(),
            [&](const QString& l) { return l.startsWith(QString::fromUtf8(etiqueta)) && l.endsWith(u"Sin conteo"); }))
            << etiqueta << "\n"
            << ticket.join(u'\n').toStdString();
    }
    // A missing difference read as 0 would print as an exact cut, which would claim a count that
    // nobody made.
    EXPECT_FALSE(ticket.join(u'\n').contains(QStringLiteral("Exacto")));

    clic(d, "informePdf");
    InformeCorteCajaDialog* informe = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (informe = test::widgetVisible<InformeCorteCajaDialog>()) != nullptr; }));
    EXPECT_EQ(texto(informe, "diferenciaInforme"), QStringLiteral("Sin conteo"));
    // The report is composed when an action asks for it, so a print is needed before there is data
    // to look at.
    clic(informe, "imprimirInforme");
    ASSERT_TRUE(waitUntil([&] { return reporte.has_value(); }, 15s));
    EXPECT_FALSE(reporte->contado.has_value()) << "the PDF reads no count";
    EXPECT_FALSE(reporte->diferencia.has_value());
    informe->close();
    d->close();
}

TEST_F(HistorialCortesTest, TheTicketReprintIsGuardedAndSaysWhenNothingPrinted) {
    const QString id =
        corteCerrado(cajeroA, QDateTime(QDate::currentDate().addDays(-3), QTime(8, 0)), 500, 0, 500.30, 0.30);
    auto s = detalleServicios();
    // The test holds the promises and so decides how long a print lasts: the dialog stays busy
    // until finish is called. The length of the list is the number of prints started.
    std::vector<std::shared_ptr<QPromise<int>>> envios;
    s.imprimirTicket = [&envios](QWidget*, const TicketCorteDatos&) {
        auto p = std::make_shared<QPromise<int>>();
        p->start();
        envios.push_back(p);
        return p->future();
    };
    auto* d = DialogoDetalleCorte::show(&pantalla, s, id, QStringLiteral("Cajero"));
    ASSERT_TRUE(waitUntil([&] { return d->detalle().has_value(); }));
    EXPECT_EQ(texto(d, "diferenciaDetalle"), QStringLiteral("+$0.30"));
    // The colour follows the size of the difference: 0.30 over still counts as good, while 0.50
    // already has the warning colour.
    EXPECT_EQ(colorDiferenciaDetalle(0.30), korvel::theme::color(korvel::theme::Rol::exitoFuerte));
    EXPECT_EQ(colorDiferenciaDetalle(0.50), korvel::theme::color(korvel::theme::Rol::avisoFuerte));
    auto* boton = d->findChild<QPushButton*>(QStringLiteral("reimprimirTicket"));
    QTest::mouseClick(boton, Qt::LeftButton);
    QTest::mouseClick(boton, Qt::LeftButton);
    ASSERT_EQ(envios.size(), 1u) << "a second press finds the button disabled";
    EXPECT_FALSE(boton->isEnabled());
    EXPECT_EQ(boton->text(), QStringLiteral("Imprimiendo…"));
    // The result is 0, so the dialog says that the ticket was not printed. It has to be added
    // before finish, because a finished future takes no more results.
    envios[0]->addResult(0);
    envios[0]->finish();
    ASSERT_TRUE(waitUntil([&] { return snack(d, QStringLiteral("El ticket")) != nullptr; }));
    EXPECT_EQ(snack(d, QStringLiteral("El ticket"))->text(), QStringLiteral("El ticket de corte no se imprimió."));
    // The button comes back after a print that produced nothing, so the cashier can try again.
    EXPECT_TRUE(boton->isEnabled());
    d->close();
}

TEST_F(HistorialCortesTest, AnOpenCutShowsInCourseAndAnUnreadableOneItsErrorWithClose) {
    const QString id = nuevo();
    // An open cut has no closing time, no count and no difference. Without sales or movements the
    // expected cash is the float alone, $300.00.
    pg().exec("insert into cortes_caja (id_corte, id_negocio, id_usuario, fondo_inicial, fecha_apertura, estado) "
              "values ($1, $2, $3, 300, $4, 'abierta')",
              {id.toStdString(), idNegocio.toStdString(), cajeroB.toStdString(),
               utc(QDateTime(QDate::currentDate().addDays(-1), QTime(9, 15)))});
    auto* d = DialogoDetalleCorte::show(&pantalla, detalleServicios(), id, QStringLiteral("Cajero"));
    ASSERT_TRUE(waitUntil([&] { return d->detalle().has_value(); }));
    EXPECT_EQ(texto(d, "estadoDetalle"), QStringLiteral("ABIERTA"));
    EXPECT_TRUE(texto(d, "abrioDetalle").endsWith(QStringLiteral("- En curso)")));
    EXPECT_EQ(texto(d, "esperadoDetalle"), QStringLiteral("$300.00"));
    // The labels are not created at all for an open cut, so there is no empty or zero count to
    // misread.
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("contadoDetalle")), nullptr);
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("diferenciaDetalle")), nullptr);
    test::saveScreenshot(*d, QStringLiteral("cortes_detalle_abierto"));
    d->close();

    // This id belongs to no cut, so the load fails and the dialog shows its error page in place of
    // the figures.
    auto* malo = DialogoDetalleCorte::show(&pantalla, detalleServicios(), nuevo(), QStringLiteral("Cajero"));
    // The dialog may delete itself when it closes. The guarded pointer then turns null, and the
    // wait accepts either a deleted or a hidden dialog.
    QPointer<DialogoDetalleCorte> vigia(malo);
    // The error page's widgets are shown on the event loop's next turn after they are made.
    ASSERT_TRUE(waitUntil([&] {
        auto* cerrar = malo->findChild<QAbstractButton*>(QStringLiteral("cerrarDetalle"));
        return cerrar != nullptr && cerrar->isVisible();
    }));
    EXPECT_FALSE(texto(malo, "errorDetalle").isEmpty());
    clic(malo, "cerrarDetalle");
    ASSERT_TRUE(waitUntil([&] { return vigia.isNull() || !vigia->isVisible(); }));
}

// ------------------------------------------------------------------ report dialog

TEST_F(HistorialCortesTest, TheReportIsComposedOnceAndPrintedSavedSharedAndOpened) {
    // The entry is built by hand with no row in the database: the dialog shows the figures it is
    // given. The sales are 80 + 44 = 124, and the expected cash is 500 + 80 = 580.
    InformeCorteEntrada e;
    e.corte.idCorte = QStringLiteral("9f8e7d6c");
    e.corte.estado = domain::CorteCajaEstado::cerrada;
    e.corte.fondoInicial = 500;
    e.corte.fechaApertura = QDateTime(QDate(2026, 12, 18), QTime(8, 0));
    e.corte.fechaCierre = QDateTime(QDate(2026, 12, 18), QTime(20, 0));
    e.nombreCaja = QStringLiteral("Caja Principal");
    e.nombreOperador = QStringLiteral("Lucía");
    e.totales.count = 1;
    e.totales.efectivo = 80;
    e.totales.tarjeta = 44;
    e.esperado = 580;
    e.contado = 580;
    // A difference far below one cent must read as exact, not as a surplus of $0.00.
    e.diferencia = 0.001;
    // Makes the first composition fail, and only that one.
    fallaGenerar = true;
    auto* d = InformeCorteCajaDialog::show(&pantalla, informeServicios(), e);
    QPointer<InformeCorteCajaDialog> vigia(d);
    // The turn's name is "T-" and the first five characters of the id in capitals: 9f8e7d6c gives
    // T-9F8E7.
    EXPECT_EQ(texto(d, "tituloInforme"), QStringLiteral("Corte Turno T-9F8E7 (PDF)"));
    EXPECT_EQ(texto(d, "pedidosInforme"), QStringLiteral("1 pedido"));
    EXPECT_EQ(texto(d, "ventasInforme"), QStringLiteral("$124.00"));
    EXPECT_EQ(texto(d, "diferenciaInforme"), QStringLiteral("Exacto ($0.00)"));
    EXPECT_EQ(texto(d, "estadoInforme"), QStringLiteral("CERRADO"));
    test::saveScreenshot(*d, QStringLiteral("cortes_informe"));

    // A failed composition says so and keeps nothing: the next action composes again.
    clic(d, "imprimirInforme");
    ASSERT_TRUE(waitUntil([&] { return snack(d, QStringLiteral("Error al procesar el reporte: ")) != nullptr; }));
    EXPECT_TRUE(impresion->documentos.empty());
    EXPECT_FALSE(d->ocupado());

    // Nothing was kept from the failure and the dialog is no longer busy, so the same button
    // composes a second time and now prints.
    clic(d, "imprimirInforme");
    ASSERT_TRUE(waitUntil([&] { return impresion->documentos.size() == 1; }));
    EXPECT_EQ(impresion->documentos[0].nombreTrabajo, QStringLiteral("Corte_T-9F8E7_Caja Principal.pdf"));
    EXPECT_TRUE(impresion->documentos[0].pdf.startsWith("%PDF"));

    clic(d, "guardarInforme");
    ASSERT_TRUE(waitUntil([&] { return snack(d, QStringLiteral("Guardado en: ")) != nullptr; }));
    // "Guardado en: " is 13 characters long, and the rest of the message is the path.
    const QString guardado = snack(d, QStringLiteral("Guardado en: "))->text().mid(13);
    // The business name is reduced to plain lower-case letters: in "Café Ñandú" the run "é Ñ"
    // becomes one underscore and "ú" another, followed by the separator.
    EXPECT_TRUE(guardado.startsWith(docs.path() + "/T-9F8E7_caf_and__")) << guardado.toStdString();
    EXPECT_TRUE(QFile::exists(guardado));
    // The action of the message opens the file just saved; the fake records the address and starts
    // no program.
    QTest::mouseClick(snack(d, QStringLiteral("Guardado en: "))->actionButton(), Qt::LeftButton);
    ASSERT_EQ(enlaces->abiertos.size(), 1u);
    EXPECT_EQ(enlaces->abiertos[0], QUrl::fromLocalFile(guardado));

    // Set before the click, because the fake dialog answers as soon as it is asked.
    dialogo->respuesta = docs.filePath(QStringLiteral("para_contador.pdf"));
    clic(d, "compartirInforme");
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(*dialogo->respuesta); }));
    ASSERT_EQ(dialogo->sugeridos.size(), 1);
    EXPECT_TRUE(dialogo->sugeridos[0].startsWith(docs.path() + "/T-9F8E7_2")) << "starts in the documents folder";
    QFile a(guardado), b(*dialogo->respuesta);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // A second composition would be given another current time, so equal bytes support that the
    // saved and the shared file come from one document.
    EXPECT_EQ(a.readAll(), b.readAll()) << "every action of one opening uses the same document";
    // This counter includes the failed attempt, while the dialog's own counter below has only the
    // one that succeeded.
    EXPECT_EQ(generados.load(), 2) << "one failed, then one report for three actions";
    EXPECT_EQ(d->composiciones(), 1);
    d->close();
}

// A repaint of the history draws the cards' kept texts and shapes none; new figures of a cut (a new first page)
// are worked out once and painted, never the old ones kept for the same card.
TEST(HistorialCortesCardsTest, ARepaintShapesNoTextAndNewFiguresReplaceTheOldOnes) {
    const auto pagina = [](double efectivo) {
        std::vector<domain::CorteCaja> lista;
        for (int i = 0; i < 6; ++i) {
            domain::CorteCaja c;
            // The ids are the same on each call, so a second page differs from the first only in
            // its cash figures. Texts kept by id alone would then show old amounts.
            c.idCorte = QStringLiteral("c-%1").arg(i);
            c.nombreUsuario = QStringLiteral("Cajera %1").arg(i);
            c.fechaApertura = QDateTime(QDate(2026, 3, 10 - i), QTime(9, 0));
            c.fechaCierre = c.fechaApertura.addSecs(8 * 3600);
            c.fondoInicial = 500;
            c.totalEfectivo = efectivo + i;
            c.totalTarjeta = 310.25;
            c.totalTransferencia = 0.01;
            c.estado = domain::CorteCajaEstado::cerrada;
            lista.push_back(std::move(c));
        }
        return lista;
    };
    // The view does not own its model, so the model is declared first and destroyed last. The
    // delegate is not owned through setItemDelegate either; it belongs to the list as its parent.
    HistorialCortesModel modelo;
    QListView lista;
    lista.setModel(&modelo);
    lista.setItemDelegate(new CorteCardDelegate(&lista));
    lista.setUniformItemSizes(true);
    lista.resize(760, 700);
    lista.show();
    modelo.setCortes(pagina(1234.50));
    // The view normally delays its layout to the event loop, which does not run here; the rows
    // need their places before they can be rendered.
    lista.doItemsLayout();
    QPixmap lienzo(lista.viewport()->size());
    // The first render prepares the texts and has to come before the counter is read, or that work
    // would be charged to the repaints.
    lista.viewport()->render(&lienzo);
    EXPECT_EQ(modelo.textos(0).efectivo, QStringLiteral("$1,234.50"));
    EXPECT_EQ(modelo.textos(1).tarjetaTransferencia, QStringLiteral("$310.26"));
    // Row 1 has 1,235.50 in cash, and with 310.25 and 0.01 the total is 1,545.76.
    EXPECT_EQ(modelo.textos(1).totalVentas, QStringLiteral("$1,545.76"));

    // Only the change of the counter matters, because it may already hold work done by other
    // painting.
    const long long antes = pintura::disposicionesHechas();
    lista.viewport()->render(&lienzo);
    lista.viewport()->render(&lienzo);
    EXPECT_EQ(pintura::disposicionesHechas(), antes) << "a repaint shaped its texts again";

    // Another terminal closed a cut meanwhile: the page comes again with other figures.
    modelo.setCortes(pagina(99.99));
    lista.doItemsLayout();
    lista.viewport()->render(&lienzo);
    EXPECT_EQ(modelo.textos(0).efectivo, QStringLiteral("$99.99"));
    // 99.99 + 310.25 + 0.01 = 410.25, so the total is worked out again together with the cash.
    EXPECT_EQ(modelo.textos(0).totalVentas, QStringLiteral("$410.25"));
    EXPECT_GT(pintura::disposicionesHechas(), antes) << "the new figures were painted";
}

// The history's list leaves its rows to their cards: a repaint paints every pixel once, the cards with the gaps
// and corners around them in the list's backdrop, the list only below the last row; nothing is left unpainted, at
// the top of the list, scrolled, or with fewer cuts than fill it.
TEST(HistorialCortesCardsTest, EveryPixelOfTheListIsPaintedByItsCardsOrBelowThem) {
    const auto pagina = [](int cuantos) {
        std::vector<domain::CorteCaja> lista;
        for (int i = 0; i < cuantos; ++i) {
            domain::CorteCaja c;
            c.idCorte = QStringLiteral("p-%1").arg(i);
            c.nombreUsuario = QStringLiteral("Cajera %1").arg(i);
            c.fechaApertura = QDateTime(QDate(2026, 3, 20 - i), QTime(9, 0));
            c.fechaCierre = c.fechaApertura.addSecs(8 * 3600);
            c.totalEfectivo = 10.50 + i;
            c.totalTarjeta = 0.01;
            c.estado = domain::CorteCajaEstado::cerrada;
            lista.push_back(std::move(c));
        }
        return lista;
    };
    HistorialCortesModel modelo;
    // The list is given the colour of its backdrop, the same one the pixels around the cards are
    // compared with below.
    ListaTarjetas lista(theme::Rol::superficieApagada);
    lista.setModel(&modelo);
    lista.setItemDelegate(new CorteCardDelegate(&lista));
    lista.setUniformItemSizes(true);
    // Scrolling by pixel lets the 230 of the third case be an offset in pixels and not a number of
    // rows.
    lista.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    lista.setStyleSheet(core::AppTheme::scrollBarStyleSheet(false));
    lista.resize(760, 600);
    lista.show();
    // A marker colour: a pixel that still has it after the render was painted by nobody.
    const QColor sinPintar(255, 0, 255);
    const QColor fondo = theme::color(theme::Rol::superficieApagada);
    // A row is the card and the gap below it, so the rows follow one another with no space that
    // belongs to neither.
    const int fila = CorteCardDelegate::kAlto + CorteCardDelegate::kSeparacion;
    struct Caso {
        const char* nombre;
        int cortes;
        int desplazamiento;
    };
    for (const Caso& caso : {Caso{"two cuts", 2, 0}, Caso{"a full page", 8, 0}, Caso{"scrolled", 8, 230}}) {
        modelo.setCortes(pagina(caso.cortes));
        lista.doItemsLayout();
        lista.verticalScrollBar()->setValue(caso.desplazamiento);
        for (int vez = 0; vez < 2; ++vez) { // the second from the kept cards
            QImage lienzo(lista.viewport()->size(), QImage::Format_RGB32);
            lienzo.fill(sinPintar);
            // DrawChildren alone leaves out the background that render would otherwise fill in
            // first. With that background the marker would vanish and hide the pixels that nobody
            // paints.
            lista.viewport()->render(&lienzo, {}, {}, QWidget::DrawChildren);
            int huecos = 0;
            for (int y = 0; y < lienzo.height(); ++y) {
                for (int x = 0; x < lienzo.width(); ++x) {
                    huecos += lienzo.pixelColor(x, y) == sinPintar ? 1 : 0;
                }
            }
            EXPECT_EQ(huecos, 0) << caso.nombre << ", paint " << vez;
            // The first row that starts inside the list.
            const int y = (lista.verticalScrollBar()->value() / fila + 1) * fila - lista.verticalScrollBar()->value();
            // Unscrolled, y equals one row height, the top of the second row. Four pixels above it
            // is the gap that ends the previous row, so that row's card has to paint it.
            EXPECT_EQ(lienzo.pixelColor(380, y - 4), fondo) << caso.nombre << ": the gap below a card";
            // At the left edge, one pixel below the top, the point lies outside the card's rounded
            // corner and must show the backdrop.
            EXPECT_EQ(lienzo.pixelColor(0, y + 1), fondo) << caso.nombre << ": a card's corner";
            EXPECT_EQ(lienzo.pixelColor(380, y + 70), theme::color(theme::Rol::superficie))
                << caso.nombre << ": a card";
            if (caso.cortes == 2) {
                // Two rows end at 2 × fila, and 20 pixels further down no card reaches, so this
                // colour can come only from the list.
                EXPECT_EQ(lienzo.pixelColor(380, 2 * fila + 20), fondo) << "below the last card";
            }
        }
    }
}

// The demo's earlier cuts, on a stand-in of this test's own seeded as scripts/run seeds it.
TEST(HistorialCortesDemoTest, TheDemoHasTwoClosedCutsOfEarlierDaysAndNoneToday) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString rtdb = carpeta.filePath(QStringLiteral("rtdb.json"));
    // The platform works on a copy in the temporary folder, so the demo's own file stays as it is.
    ASSERT_TRUE(QFile::copy(test::sourceDir() + QStringLiteral("/localplatform/demo/demo_rtdb.json"), rtdb));
    test::OwnedLocalPlatform demo(test::sourceDir() + QStringLiteral("/localplatform/demo/demo_data.sql"), rtdb);
    ASSERT_TRUE(demo.error().isEmpty()) << demo.error().toStdString();
    localplatform::PgConnection db(demo.platform().databaseUrl.toStdString());
    // Both dates are taken in the same named time zone, so "before today" does not change with the
    // zone of the machine or of the database session.
    const auto filas = db.exec("select id_corte, (fecha_apertura at time zone 'America/Mexico_City')::date < "
                               "(now() at time zone 'America/Mexico_City')::date from cortes_caja "
                               "where id_negocio = 'demo-negocio' order by id_corte");
    // Exactly two cuts, both from earlier days, also means that the demo starts with none today.
    ASSERT_EQ(filas.rows(), 2);
    for (int i = 0; i < filas.rows(); ++i) {
        EXPECT_EQ(filas.text(i, 1), "t") << filas.text(i, 0) << " opened before today";
    }
    // The short one reads back with its sales and movements: 1,000 + 480 - 120 - 35 = 1,325 expected, 15 short.
    const std::string token = demo.platform().mintBackendToken("demo-dueno", "demo-negocio").toStdString();
    auto backend = std::make_shared<platform::BackendClient>(
        std::make_shared<platform::CurlHttpClient>(), demo.platform().supabaseUrl.toStdString(),
        demo.platform().supabaseAnonKey.toStdString(), [token] { return std::optional<std::string>(token); });
    // Declared after the folder and so closed before the folder is removed; the repository,
    // declared later still, goes before the store it refers to.
    auto store = data::openLocalObjectStore(carpeta.filePath(QStringLiteral("default.sqlite")));
    auto ventasLocal = std::make_shared<data::VentasLocalDataSource>(*store);
    data::CortesCajaRepositoryImpl repo(backend, *store, ventasLocal);
    const auto corto = repo.getDetalleCorteCompleto(QStringLiteral("demo-corte-anteayer"));
    // The figures are derived from the sales and movements read back, so the seeded rows have to
    // agree with the cut they belong to.
    const auto c = CifrasDetalleCorte::de(corto);
    EXPECT_EQ(core::formatMoney(c.esperado), QStringLiteral("$1,325.00"));
    // An absent difference would turn into 0 and show as $0.00, so the check fails in that case
    // too.
    EXPECT_EQ(core::formatMoney(c.diferencia.value_or(0)), QStringLiteral("-$15.00"));
    EXPECT_EQ(corto.totales.count, 4);
    EXPECT_EQ(corto.movimientos.size(), 2u);
    EXPECT_EQ(corto.corte.nombreUsuario, QStringLiteral("Marisol"));
    const auto exacto = CifrasDetalleCorte::de(repo.getDetalleCorteCompleto(QStringLiteral("demo-corte-ayer")));
    EXPECT_EQ(core::formatMoney(exacto.esperado), QStringLiteral("$904.50"));
    EXPECT_EQ(core::compararMontos(exacto.diferencia.value_or(1), 0), 0);
}

} // namespace
} // namespace korvel::ui
