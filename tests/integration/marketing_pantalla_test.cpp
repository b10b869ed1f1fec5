// The owner's coupons screen, coupon form and loyalty panel against the stand-in, with real clicks and keys: the
// cards' texts and state pills, grid and list either side of 750, pausing and deleting, the form's filters and
// refusals, a duplicate code's message, the expiry with its time dismissed, and the loyalty example and saves
// (also the two refusals: no business held, a share outside 0..100). Screenshots marketing_*.png.

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/data/datasources/remote/marketing_remote_data_source.h"
#include "app/data/repositories/marketing/marketing_repository_impl.h"
#include "app/data/repositories/negocio/negocio_repository_impl.h"
#include "app/presentation/providers/marketing_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/screens/marketing/crear_cupon_screen.h"
#include "app/presentation/screens/marketing/cupon_card.h"
#include "app/presentation/screens/marketing/marketing_screen.h"
#include "app/presentation/screens/marketing/puntos_fidelidad_admin_widget.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/rejilla_pintada.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/integration/session_state_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/widget_visible.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::test {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using ui::CrearCuponScreen;
using ui::CuponCard;
using ui::MarketingScreen;
using ui::VistaCupon;

// Puts the real screens in a visible window over a PageStack. Tests seed and inspect rows through
// admin, act on the widgets with clicks and keys, and then wait for the stored row or the screen
// to change, since saves finish later. negocioProvider stays null unless a test sets it before
// abrir().
class MarketingPantallaTest : public SessionStateTest {
protected:
    void SetUp() override {
        SessionStateTest::SetUp();
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        duenio = nuevoId();
        crearPerfil(duenio, {{"display_name", "Dueña"}, {"rol", "admin"}});
        // These loyalty figures are the starting point of the loyalty test, which expects the
        // panel to show 5.0, 1.00 and 50 and a validity of 12 months.
        negocio = crearNegocio(u"Taquería Añil"_s, duenio,
                               {{"fidelidad_activa", true},
                                {"fidelidad_porcentaje_acumulacion", 5},
                                {"fidelidad_valor_punto", 1},
                                {"fidelidad_vencimiento_meses", 12},
                                {"fidelidad_minimo_puntos_canje", 50}});
        backend = backendCon({{"sub", duenio.toStdString()}, {"id_negocio", negocio.toStdString()}});
        marketing = std::make_shared<ui::MarketingProvider>(std::make_shared<data::MarketingRepositoryImpl>(
            std::make_shared<data::MarketingRemoteDataSource>(backend)));
        // 1000 wide is on the grid side of the 750 limit. The window has to be shown as well,
        // because several checks ask isVisible(), which is false for a child of a hidden window.
        ventana = std::make_unique<QWidget>();
        ventana->resize(1000, 900);
        auto* layout = new QVBoxLayout(ventana.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The layout hands the stack to the window, which deletes it along with itself; pila is a
        // plain pointer that must not be used after ventana is reset.
        pila = new ui::PageStack(new QWidget);
        layout->addWidget(pila);
        ventana->show();
    }

    // A test that stops at a failed assertion can leave a dialog open, so dialogs are closed
    // first. The window goes before the base teardown, while what the base fixture set up still
    // exists.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(w) != nullptr) {
                w->close();
            }
        }
        ventana.reset();
        SessionStateTest::TearDown();
    }

    // Inserts the row directly, past the form and its checks, which is how a test gets an expired
    // coupon, one already used or a chosen creation time. extra is a copy and its own
    // tipo_descuento wins; without one the coupon is a percentage.
    void cupon(const char* codigo, Json extra) {
        extra["id_negocio"] = negocio.toStdString();
        extra["codigo"] = codigo;
        extra["nombre"] = std::string("Promo ") + codigo;
        if (!extra.contains("tipo_descuento")) {
            extra["tipo_descuento"] = "porcentaje";
        }
        admin->from("cupones").insert(extra).execute();
    }

    // Looks for the exact code in this business. With no match it returns a null Json, which the
    // tests read as deleted or not stored. The exact match also makes the upper-case form of a
    // saved code part of the check.
    Json filaCupon(const QString& codigo) {
        const Json filas = admin->from("cupones").select("*").eq("id_negocio", negocio).eq("codigo", codigo).execute();
        return filas.empty() ? Json() : filas[0];
    }

    // Starts the load before pushing the screen and needs at least one seeded coupon: the wait
    // asks for a non-empty list, so an empty business would run out the 10 seconds and record a
    // failure. The provider pointers are copied into the screen's services here, so
    // negocioProvider must be set by now.
    MarketingScreen* abrir(ui::CrearCuponServicios formulario = {}) {
        marketing->start(negocio);
        ui::MarketingServicios s;
        s.marketing = marketing;
        s.negocio = negocioProvider;
        s.formulario = std::move(formulario);
        auto* p = qobject_cast<MarketingScreen*>(pila->push([&] { return new MarketingScreen(s); }));
        EXPECT_TRUE(waitUntil([&] { return !marketing->isLoading() && !marketing->cupones().empty(); }, 10s));
        QCoreApplication::processEvents();
        return p;
    }

    // The card of a code as the list holds it, or none.
    static const VistaCupon* tarjeta(MarketingScreen* p, const QString& codigo) {
        // The pointer returned leads into the model, so a check that spans a reload asks for the
        // card again instead of keeping an old one.
        const int fila = p->filaDe(codigo);
        return fila >= 0 ? &p->modelo()->tarjeta(fila) : nullptr;
    }

    static QRect rect(MarketingScreen* p, const QString& codigo) {
        return p->rejilla()->rectTarjeta(p->filaDe(codigo));
    }

    // A missing label gives a text such as "<sin errorValor>", so the comparison fails with the
    // name in its output instead of the test crashing on a null pointer.
    static QString texto(QWidget* w, const char* nombre) {
        auto* l = w->findChild<QLabel*>(QString::fromLatin1(nombre));
        return l != nullptr ? l->text() : u"<sin %1>"_s.arg(QString::fromLatin1(nombre));
    }

    // Opens the card's menu with a click on its three-dot button; the menu, or none.
    static QMenu* abrirMenu(MarketingScreen* p, const QString& codigo) {
        const QRect boton = CuponCard::rectMenu(rect(p, codigo));
        if (boton.isEmpty()) {
            ADD_FAILURE() << "no card " << codigo.toStdString();
            return nullptr;
        }
        // The cards are painted, not built from widgets, so there is no button to click: the press
        // goes to the viewport, at the centre of the rectangle that CuponCard gives for the three
        // dots.
        QTest::mouseClick(p->rejilla()->viewport(), Qt::LeftButton, {}, boton.center());
        if (!waitUntil([&] { return p->menuAbierto() != nullptr && p->menuAbierto()->isVisible(); }, 5s)) {
            ADD_FAILURE() << "no menu for " << codigo.toStdString();
            return nullptr;
        }
        return p->menuAbierto();
    }

    // Finds an entry by its data ("toggle", "eliminar", "editar") and not by its text, because the
    // toggle reads Activar or Desactivar depending on the coupon.
    static QAction* entrada(QMenu* menu, const QString& valor) {
        for (QAction* a : menu->actions()) {
            if (a->data().toString() == valor) {
                return a;
            }
        }
        return nullptr;
    }

    // Opens the card's menu and clicks the entry `valor`.
    static void elegirEnMenu(MarketingScreen* p, const QString& codigo, const QString& valor) {
        // A failed assertion here returns from this helper alone; the calling test goes on to its
        // own waits.
        QMenu* menu = abrirMenu(p, codigo);
        ASSERT_NE(menu, nullptr);
        QAction* a = entrada(menu, valor);
        ASSERT_NE(a, nullptr) << "no menu entry " << valor.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    }

    // Takes the last bar found among the window's children as the newest. With no bar the result
    // is empty, which equals none of the expected messages, so it can be polled before the message
    // appears.
    QString ultimoSnack() {
        const auto barras = ventana->findChildren<ui::SnackBar*>();
        return barras.isEmpty() ? QString() : barras.back()->text();
    }

    QString duenio;
    QString negocio;
    std::shared_ptr<platform::BackendClient> backend;
    std::shared_ptr<ui::MarketingProvider> marketing;
    std::shared_ptr<ui::NegocioProvider> negocioProvider;
    std::unique_ptr<QWidget> ventana;
    ui::PageStack* pila = nullptr;
};

TEST_F(MarketingPantallaTest, CardsShowStateAndFiguresInAGridOrAListAndPauseAndDelete) {
    const QDateTime ayer = QDateTime::currentDateTimeUtc().addDays(-1);
    // Both switched off and past its date: the label read later is VENCIDO, so the expiry outranks
    // INACTIVO. The fixed creado_en days make the newest-first order certain, whatever the speed
    // of the inserts.
    cupon("VENCIDO1", {{"activo", false},
                       {"fecha_limite", ayer.toString(Qt::ISODateWithMs).toStdString()},
                       {"tipo_descuento", "monto"},
                       {"valor", 1250},
                       {"compra_minima", 200.5},
                       {"stock_maximo", 10},
                       {"creado_en", "2026-01-01T10:00:00Z"}});
    // 12.5 is shown as 13%, since the card rounds to a whole percentage. The 3 uses are what later
    // bars this coupon from being deleted.
    cupon("USADO01",
          {{"valor", 12.5}, {"stock_maximo", 50}, {"stock_usado", 3}, {"creado_en", "2026-01-02T10:00:00Z"}});
    cupon("APERTURA10",
          {{"valor", 10}, {"stock_maximo", 100}, {"publicado_b2c", true}, {"creado_en", "2026-01-03T10:00:00Z"}});
    MarketingScreen* p = abrir();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->modelo()->rowCount(), 3);
    const VistaCupon* apertura = tarjeta(p, u"APERTURA10"_s);
    const VistaCupon* vencido = tarjeta(p, u"VENCIDO1"_s);
    const VistaCupon* usado = tarjeta(p, u"USADO01"_s);
    ASSERT_TRUE(apertura && vencido && usado);
    EXPECT_EQ(apertura->etiquetaEstado, u"ACTIVO"_s);
    EXPECT_EQ(apertura->canal, u"Publicado en Marevia B2C"_s);
    EXPECT_EQ(apertura->vencimiento, u"Sin vencimiento"_s);
    EXPECT_EQ(vencido->etiquetaEstado, u"VENCIDO"_s);
    EXPECT_EQ(vencido->descuento, u"$1,250"_s);
    EXPECT_EQ(vencido->minimo, u"$200.50"_s);
    EXPECT_EQ(usado->descuento, u"13%"_s);
    EXPECT_EQ(usado->uso, u"3 / 50"_s);
    EXPECT_EQ(usado->minimo, u"Ninguno"_s);
    EXPECT_LT(p->filaDe(u"APERTURA10"_s), p->filaDe(u"USADO01"_s)) << "newest first";

    // A grid from 750, a list below; one painted view either way.
    EXPECT_TRUE(p->rejilla()->esRejilla());
    EXPECT_TRUE(p->findChildren<QLabel*>(u"nombreCupon"_s).isEmpty()) << "no widget per card";
    EXPECT_EQ(rect(p, u"APERTURA10"_s).height(), 185);
    EXPECT_LE(rect(p, u"APERTURA10"_s).width(), 480);
    EXPECT_EQ(rect(p, u"APERTURA10"_s).y(), rect(p, u"USADO01"_s).y()) << "side by side";
    EXPECT_LT(rect(p, u"APERTURA10"_s).right(), rect(p, u"USADO01"_s).left());
    QCoreApplication::processEvents();
    saveScreenshot(*ventana, u"marketing_cupones_ancho"_s);
    // One pixel under the limit is enough for the list: the second card now starts below the first
    // instead of beside it, and both take the same width.
    ventana->resize(749, 900);
    QCoreApplication::processEvents();
    EXPECT_FALSE(p->rejilla()->esRejilla());
    EXPECT_GT(rect(p, u"USADO01"_s).y(), rect(p, u"APERTURA10"_s).bottom());
    EXPECT_EQ(rect(p, u"APERTURA10"_s).width(), rect(p, u"USADO01"_s).width());
    EXPECT_GT(rect(p, u"APERTURA10"_s).width(), 600) << "a list card takes the width";
    QCoreApplication::processEvents();
    saveScreenshot(*ventana, u"marketing_cupones_angosto"_s);
    ventana->resize(1000, 900);
    QCoreApplication::processEvents();

    // "Eliminar" only while unused; the toggle follows activo; Escape closes the menu without a change.
    QMenu* menu = abrirMenu(p, u"USADO01"_s);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(entrada(menu, u"eliminar"_s)->isEnabled());
    QTest::keyClick(menu, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return p->menuAbierto() == nullptr || !p->menuAbierto()->isVisible(); }, 5s));
    menu = abrirMenu(p, u"VENCIDO1"_s);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(entrada(menu, u"eliminar"_s)->isEnabled());
    EXPECT_EQ(entrada(menu, u"toggle"_s)->text(), u"Activar"_s);
    menu->close();
    menu = abrirMenu(p, u"APERTURA10"_s);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(entrada(menu, u"toggle"_s)->text(), u"Desactivar"_s);
    menu->close();
    // A click on the card outside its button opens nothing.
    QTest::mouseClick(p->rejilla()->viewport(), Qt::LeftButton, {}, rect(p, u"APERTURA10"_s).center());
    QCoreApplication::processEvents();
    EXPECT_TRUE(p->menuAbierto() == nullptr || !p->menuAbierto()->isVisible());

    // Pause: no confirmation, the card reads INACTIVO once the stand-in has it.
    elegirEnMenu(p, u"APERTURA10"_s, u"toggle"_s);
    // value() falls back to true, so a row without the field does not pass for a paused coupon.
    // The stored row is awaited first and the card second, because the card follows after the
    // save.
    ASSERT_TRUE(waitUntil([&] { return filaCupon(u"APERTURA10"_s).value("activo", true) == false; }, 10s));
    ASSERT_TRUE(waitUntil(
        [&] {
            const VistaCupon* c = tarjeta(p, u"APERTURA10"_s);
            return c != nullptr && c->etiquetaEstado == u"INACTIVO"_s;
        },
        10s));

    // Delete: cancelling changes nothing, confirming removes it.
    elegirEnMenu(p, u"VENCIDO1"_s, u"eliminar"_s);
    QMessageBox* caja = nullptr;
    // The predicate also stores the box it finds, so caja is valid as soon as the wait succeeds.
    ASSERT_TRUE(
        waitUntil([&] { return (caja = widgetVisible<QMessageBox>(u"confirmarEliminarCupon"_s)) != nullptr; }, 5s));
    EXPECT_EQ(caja->informativeText(), u"¿Estás seguro de que deseas eliminar permanentemente el cupón \"Promo "
                                       u"VENCIDO1\"? Esta acción no se puede deshacer."_s);
    QTest::mouseClick(caja->findChild<QPushButton*>(u"cancelarEliminarCupon"_s), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(filaCupon(u"VENCIDO1"_s).is_null());
    elegirEnMenu(p, u"VENCIDO1"_s, u"eliminar"_s);
    ASSERT_TRUE(
        waitUntil([&] { return (caja = widgetVisible<QMessageBox>(u"confirmarEliminarCupon"_s)) != nullptr; }, 5s));
    QTest::mouseClick(caja->findChild<QPushButton*>(u"confirmarEliminar"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return filaCupon(u"VENCIDO1"_s).is_null(); }, 10s));
    ASSERT_TRUE(waitUntil([&] { return ultimoSnack() == u"Cupón eliminado exitosamente"_s; }, 10s));
    ASSERT_TRUE(waitUntil([&] { return p->modelo()->rowCount() == 2; }, 10s));

    // A coupon already used is refused by the use case, should a stale card offer the delete.
    QFuture<void> borrar = marketing->eliminarCupon(p->modelo()->elemento(p->filaDe(u"USADO01"_s)));
    ASSERT_TRUE(waitUntil([&] { return borrar.isFinished(); }, 10s));
    // The menu entry is disabled for this coupon, so the provider is called directly. A non-empty
    // failure text means the future ended with an error, and the row must still be there.
    EXPECT_FALSE(ui::textoDeFallo(borrar).isEmpty());
    EXPECT_FALSE(filaCupon(u"USADO01"_s).is_null());
}

TEST_F(MarketingPantallaTest, TheFormFiltersRefusesAndCreatesWithTheExpiryTimeDismissed) {
    // The 30 uses are seeded for the last part of the test, where the maximum may not be set below
    // them.
    cupon("USADO01", {{"valor", 10}, {"stock_maximo", 50}, {"stock_usado", 30}});
    ui::CrearCuponServicios formulario;
    std::optional<QDate> ofrecido;
    QDate maximo;
    // Takes the place of the date dialog and answers before returning, so the chosen date is in
    // the form right after the click. It also keeps the suggested and the latest date for the
    // checks on them.
    formulario.elegirFecha = [&](QWidget*, const QDate& inicial, const QDate&, const QDate& hasta,
                                 std::function<void(std::optional<QDate>)> listo) {
        ofrecido = inicial;
        maximo = hasta;
        listo(QDate(2027, 2, 14));
    };
    // The time dialog is offered 23:59 and answers with no value. Dismissing it keeps the date
    // with that hour: the expiry becomes 14/02/2027 23:59 instead of being dropped.
    formulario.elegirHora = [](QWidget*, core::TimeOfDay inicial,
                               std::function<void(std::optional<core::TimeOfDay>)> listo) {
        EXPECT_EQ(inicial, (core::TimeOfDay{23, 59}));
        listo(std::nullopt); // dismissed
    };
    MarketingScreen* p = abrir(formulario);
    ASSERT_NE(p, nullptr);
    QTest::mouseClick(p->botonNuevo(), Qt::LeftButton);
    auto* f = qobject_cast<CrearCuponScreen*>(pila->top());
    ASSERT_NE(f, nullptr);
    auto* nombre = f->findChild<QLineEdit*>(u"campoNombre"_s);
    auto* codigo = f->findChild<QLineEdit*>(u"campoCodigo"_s);
    auto* valor = f->findChild<QLineEdit*>(u"campoValor"_s);
    auto* minimo = f->findChild<QLineEdit*>(u"campoMinimo"_s);
    auto* usos = f->findChild<QLineEdit*>(u"campoUsos"_s);
    auto* enviar = f->findChild<QPushButton*>(u"guardarCupon"_s);
    EXPECT_EQ(usos->text(), u"100"_s);

    // Empties the preset 100, so that the first submit finds four required fields without a value
    // and each shows its own message.
    usos->clear();
    QTest::mouseClick(enviar, Qt::LeftButton);
    EXPECT_EQ(texto(f, "errorNombre"), u"Requerido"_s);
    EXPECT_EQ(texto(f, "errorCodigo"), u"Requerido"_s);
    EXPECT_EQ(texto(f, "errorValor"), u"Requerido"_s);
    EXPECT_EQ(texto(f, "errorUsos"), u"Requerido"_s);

    QTest::keyClicks(nombre, u"  Descuento de Apertura "_s);
    QTest::keyClicks(codigo, u"ap #"_s);
    EXPECT_EQ(codigo->text(), u"ap"_s) << "a space and a hash never enter";
    // Typed key by key: x is refused, and so is the second point because the field already has
    // one, which leaves 100.5 followed by 3. The resulting 100.53 is also just over the limit that
    // the next submit checks.
    QTest::keyClicks(valor, u"100.5x.3"_s);
    EXPECT_EQ(valor->text(), u"100.53"_s);
    QTest::keyClicks(usos, u"2a0"_s);
    EXPECT_EQ(usos->text(), u"20"_s);
    // The code has 2 of the 4 characters needed and the value is above 100; the name is now
    // filled, so its error label is hidden again.
    QTest::mouseClick(enviar, Qt::LeftButton);
    EXPECT_EQ(texto(f, "errorCodigo"), u"Mínimo 4 caracteres"_s);
    EXPECT_EQ(texto(f, "errorValor"), u"No puede ser mayor a 100%"_s);
    EXPECT_FALSE(f->findChild<QLabel*>(u"errorNombre"_s)->isVisible());

    // Added to the "ap" already in the field, this gives apertura-50; the saved row is then looked
    // up in upper case.
    QTest::keyClicks(codigo, u"ertura-50"_s);
    valor->clear();
    QTest::keyClicks(valor, u"10.50"_s);
    // Letters do not enter, so the minimum stays empty and is saved as 0.
    QTest::keyClicks(minimo, u"abc"_s);
    EXPECT_EQ(minimo->text(), u""_s);
    QTest::mouseClick(f->findChild<QPushButton*>(u"filaVencimiento"_s), Qt::LeftButton);
    ASSERT_TRUE(ofrecido);
    EXPECT_EQ(*ofrecido, QDate::currentDate().addDays(30));
    EXPECT_EQ(maximo, QDateTime::currentDateTime().addDays(1825).date());
    EXPECT_EQ(f->vencimiento(), QDateTime(QDate(2027, 2, 14), QTime(23, 59)));
    EXPECT_EQ(texto(f, "textoVencimiento"), u"14/02/2027 23:59"_s);
    QCoreApplication::processEvents();
    saveScreenshot(*ventana, u"marketing_formulario_cupon"_s);
    QTest::mouseClick(enviar, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return pila->top() == p; }, 10s)) << "the form closes after the save";
    const Json fila = filaCupon(u"APERTURA-50"_s);
    ASSERT_FALSE(fila.is_null()) << "stored upper-cased";
    EXPECT_EQ(fila["nombre"], "Descuento de Apertura");
    EXPECT_EQ(fila["valor"].get<double>(), 10.5);
    EXPECT_EQ(fila["compra_minima"].get<double>(), 0.0);
    EXPECT_EQ(fila["stock_maximo"], 20);
    // Two QDateTime values are equal when they mark the same instant, so the stored text may carry
    // another offset than the local 23:59.
    EXPECT_EQ(QDateTime::fromString(QString::fromStdString(fila["fecha_limite"].get<std::string>()), Qt::ISODateWithMs),
              QDateTime(QDate(2027, 2, 14), QTime(23, 59)));
    EXPECT_TRUE(waitUntil([&] { return ultimoSnack() == u"Cupón creado exitosamente"_s; }, 5s));

    // The same code again, in lower case: the stand-in's message, and the form keeps what was typed.
    QTest::mouseClick(p->botonNuevo(), Qt::LeftButton);
    f = qobject_cast<CrearCuponScreen*>(pila->top());
    ASSERT_NE(f, nullptr);
    QTest::keyClicks(f->findChild<QLineEdit*>(u"campoNombre"_s), u"Otra"_s);
    QTest::keyClicks(f->findChild<QLineEdit*>(u"campoCodigo"_s), u"apertura-50"_s);
    // As an amount, 500 passes the value check, so the save gets as far as the backend and the
    // duplicate code is what stops it.
    QTest::mouseClick(f->findChild<QPushButton*>(u"tipoMonto"_s), Qt::LeftButton);
    QTest::keyClicks(f->findChild<QLineEdit*>(u"campoValor"_s), u"500"_s);
    QTest::mouseClick(f->findChild<QPushButton*>(u"guardarCupon"_s), Qt::LeftButton);
    // The bar of the earlier save may still be there, so the wait asks for the "Error: " prefix
    // and the exact text is compared afterwards.
    ASSERT_TRUE(waitUntil([&] { return ultimoSnack().startsWith(u"Error: "_s); }, 10s));
    // The code in the message is upper case although the field still reads apertura-50: it is
    // converted on its way out and the typed text is left alone.
    EXPECT_EQ(ultimoSnack(), u"Error: Ya existe un cupón con el código \"APERTURA-50\"."_s);
    EXPECT_EQ(pila->top(), f);
    EXPECT_FALSE(f->guardando());
    EXPECT_EQ(f->findChild<QLineEdit*>(u"campoCodigo"_s)->text(), u"apertura-50"_s);
    EXPECT_EQ(f->findChild<QLineEdit*>(u"campoValor"_s)->text(), u"500"_s);
    // Back to a percentage, 500 is refused under the field.
    QTest::mouseClick(f->findChild<QPushButton*>(u"tipoPorcentaje"_s), Qt::LeftButton);
    QTest::mouseClick(f->findChild<QPushButton*>(u"guardarCupon"_s), Qt::LeftButton);
    EXPECT_EQ(texto(f, "errorValor"), u"No puede ser mayor a 100%"_s);
    pila->pop();

    // Editing a coupon used 30 times: 20 is refused, 30 passes.
    ASSERT_TRUE(waitUntil([&] { return tarjeta(p, u"USADO01"_s) != nullptr; }, 10s));
    elegirEnMenu(p, u"USADO01"_s, u"editar"_s);
    f = qobject_cast<CrearCuponScreen*>(pila->top());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->findChild<QLineEdit*>(u"campoValor"_s)->text(), u"10"_s);
    auto* maximoUsos = f->findChild<QLineEdit*>(u"campoUsos"_s);
    maximoUsos->clear();
    // The limit is the 30 uses themselves: 20 is below them and refused, 30 is equal and accepted,
    // leaving no uses to spare. stock_usado comes out of the edit unchanged.
    QTest::keyClicks(maximoUsos, u"20"_s);
    QTest::mouseClick(f->findChild<QPushButton*>(u"guardarCupon"_s), Qt::LeftButton);
    EXPECT_EQ(texto(f, "errorUsos"), u"No puede ser menor a los usados (30)"_s);
    maximoUsos->clear();
    QTest::keyClicks(maximoUsos, u"30"_s);
    QTest::mouseClick(f->findChild<QPushButton*>(u"guardarCupon"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return pila->top() == p; }, 10s));
    EXPECT_EQ(filaCupon(u"USADO01"_s)["stock_maximo"], 30);
    EXPECT_EQ(filaCupon(u"USADO01"_s)["stock_usado"], 30);
}

TEST_F(MarketingPantallaTest, LoyaltyTabShowsTheExampleAndSavesWithinBounds) {
    cupon("APERTURA10", {{"valor", 10}, {"stock_maximo", 100}});
    // Has to be set before abrir(), which passes the pointer on to the screen; with the business
    // already loaded, the panel starts with the stored figures.
    negocioProvider =
        std::make_shared<ui::NegocioProvider>(std::make_shared<data::NegocioRepositoryImpl>(backend, preferencias));
    auto cargado = negocioProvider->cargarNegocio(negocio);
    ASSERT_TRUE(waitUntil([&] { return cargado.isFinished(); }, 10s));
    MarketingScreen* p = abrir();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->botonNuevo()->isVisible());
    QTabBar* tabs = p->pestanas();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCoreApplication::processEvents();
    EXPECT_FALSE(p->botonNuevo()->isVisible()) << "no floating button on the loyalty tab";
    ui::PuntosFidelidadAdminWidget* w = p->fidelidad();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->cargado());
    auto* pct = w->findChild<QLineEdit*>(u"campoPorcentaje"_s);
    auto* valorPunto = w->findChild<QLineEdit*>(u"campoValorPunto"_s);
    auto* minimo = w->findChild<QLineEdit*>(u"campoMinimoPuntos"_s);
    EXPECT_EQ(pct->text(), u"5.0"_s);
    EXPECT_EQ(valorPunto->text(), u"1.00"_s);
    EXPECT_EQ(minimo->text(), u"50"_s);
    // Reads the label again on each call, since its text changes as the fields do. The expected
    // figures fit a purchase of 200 pesos: 5 percent is 10 pesos, or 10 points at 1 peso; 2.5
    // percent gives 5 points; 3 percent is 6 pesos, or 12 points at 0.50.
    const auto simulacion = [&] { return w->findChild<QLabel*>(u"simulacionPuntos"_s)->text(); };
    EXPECT_TRUE(simulacion().contains(u"10 puntos"_s)) << simulacion().toStdString();
    EXPECT_TRUE(simulacion().contains(u"$10.00 MXN"_s));
    EXPECT_TRUE(w->findChild<QPushButton*>(u"chipPorcentaje5"_s)->isChecked());
    EXPECT_EQ(texto(w, "lineaVigencia"),
              u"• Sus puntos tendrán una vigencia de 1 año (12 meses) a partir de la fecha de compra."_s);

    // Selecting first makes the typing replace the old text. A decimal comma counts like a point:
    // 2,5 halves the 10 points to 5.
    pct->selectAll();
    QTest::keyClicks(pct, u"2,5"_s);
    EXPECT_TRUE(simulacion().contains(u"5 puntos"_s));
    QTest::mouseClick(w->findChild<QPushButton*>(u"chipPorcentaje3"_s), Qt::LeftButton);
    EXPECT_EQ(pct->text(), u"3.0"_s);
    EXPECT_TRUE(w->findChild<QPushButton*>(u"chipPorcentaje3"_s)->isChecked());
    valorPunto->selectAll();
    QTest::keyClicks(valorPunto, u"0.5"_s);
    EXPECT_TRUE(simulacion().contains(u"12 puntos"_s));
    EXPECT_TRUE(simulacion().contains(u"$6.00 MXN"_s));
    // Zero months means that points do not expire, and it is also the value stored by the save at
    // the end.
    QTest::mouseClick(w->findChild<QPushButton*>(u"chipMeses0"_s), Qt::LeftButton);
    EXPECT_EQ(texto(w, "lineaVigencia"), u"• Sus puntos no vencerán nunca."_s);
    EXPECT_EQ(w->meses(), 0);
    QCoreApplication::processEvents();
    saveScreenshot(*ventana, u"marketing_fidelidad"_s);

    // A share above 100 is refused and nothing is written.
    pct->selectAll();
    QTest::keyClicks(pct, u"150"_s);
    QTest::mouseClick(w->findChild<QPushButton*>(u"guardarFidelidad"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !w->guardando(); }, 10s));
    EXPECT_EQ(ultimoSnack(), u"Error al guardar: El porcentaje debe estar entre 0 y 100."_s);
    EXPECT_EQ(

        admin->from("negocios")
            .select("*")
            .eq("id", negocio)
            .single()["fidelidad_porcentaje_acumulacion"]
            .get<double>(),
        5.0);
    EXPECT_EQ(pct->text(), u"150"_s) << "the panel keeps what was typed";

    // Within bounds: 7.5 %, a point worth 50 centavos, a minimum typed with a sign (the field refuses the sign, so
    // it shows and saves 4), no expiry.
    pct->selectAll();
    QTest::keyClicks(pct, u"7.5"_s);
    minimo->selectAll();
    QTest::keyClicks(minimo, u"-4"_s);
    EXPECT_EQ(minimo->text(), u"4"_s);
    QTest::mouseClick(w->findChild<QPushButton*>(u"guardarFidelidad"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !w->guardando(); }, 10s));
    EXPECT_EQ(ultimoSnack(), u"Configuración de Puntos de Fidelidad guardada con éxito."_s);
    // The point value and the 0 months were set before the refused save, so finding 0.5 and 0 here
    // shows that the refusal did not reset them.
    const Json fila = admin->from("negocios").select("*").eq("id", negocio).single();
    EXPECT_EQ(fila["fidelidad_activa"], true);
    EXPECT_EQ(fila["fidelidad_porcentaje_acumulacion"].get<double>(), 7.5);
    EXPECT_EQ(fila["fidelidad_valor_punto"].get<double>(), 0.5);
    EXPECT_EQ(fila["fidelidad_vencimiento_meses"], 0);
    EXPECT_EQ(fila["fidelidad_minimo_puntos_canje"], 4);

    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QCoreApplication::processEvents();
    EXPECT_TRUE(p->botonNuevo()->isVisible());
}

TEST_F(MarketingPantallaTest, LoyaltySaveWithoutABusinessFailsInsteadOfClaimingSuccess) {
    auto sinNegocio =
        std::make_shared<ui::NegocioProvider>(std::make_shared<data::NegocioRepositoryImpl>(backend, preferencias));
    // The panel is shown without the coupons screen around it. No business was loaded into this
    // provider, so the panel has nothing to fill in and its percentage field starts empty.
    auto* w = new ui::PuntosFidelidadAdminWidget(sinNegocio);
    pila->push([w] { return w; });
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->cargado());
    EXPECT_TRUE(w->findChild<QLineEdit*>(u"campoPorcentaje"_s)->text().isEmpty());
    EXPECT_FALSE(w->findChild<QWidget*>(u"opcionesFidelidad"_s)->isVisible()) << "the switch starts off";
    // Turning the switch on brings the default figures into play, enough for the example to read
    // 10 points although nothing was loaded.
    QTest::mouseClick(w->findChild<ui::ToggleSwitch*>(u"switchFidelidad"_s), Qt::LeftButton);
    EXPECT_TRUE(texto(w, "simulacionPuntos").contains(u"10 puntos"_s)) << "the defaults: 5 % and 1 peso";
    // The panel can be switched on and filled without a business; the refusal comes at the save,
    // so the click must end in an error bar and not in the success message.
    QTest::mouseClick(w->findChild<QPushButton*>(u"guardarFidelidad"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !w->guardando(); }, 10s));
    EXPECT_EQ(ultimoSnack(), u"Error al guardar: No hay un negocio activo seleccionado."_s);
}

} // namespace
} // namespace korvel::test
