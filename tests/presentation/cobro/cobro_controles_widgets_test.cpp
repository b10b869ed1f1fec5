/*
 * Drives the checkout's widgets with real keys, clicks and clipboard input, and checks what they
 * show and which signals they send. The widgets do not keep the checkout's state: each test plays
 * the owner, calling actualizar with new values and reacting to the signals. The fixture puts
 * every widget in a shown window that it owns, and replaces the haptics sink so that taps can be
 * counted. Several tests also save screenshots, always after the values they picture have been
 * set. The dialogs answer later, so their tests wait on a condition before they read a result.
 */
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/screens/cobro/widgets/cobro_cupon_section.h"
#include "app/presentation/screens/cobro/widgets/cobro_efectivo.h"
#include "app/presentation/screens/cobro/widgets/cobro_impresion_switches.h"
#include "app/presentation/screens/cobro/widgets/cobro_metodos.h"
#include "app/presentation/screens/cobro/widgets/cobro_paneles.h"
#include "app/presentation/screens/cobro/widgets/cobro_totales.h"
#include "app/presentation/screens/cobro/widgets/dialog/editar_monto_dialog.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/pos/switch_impresion_comprobante.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

namespace korvel::ui {
namespace {

using domain::MetodoPago;
using domain::TipoEntrega;

class CobroWidgets : public ::testing::Test {
protected:
    // Theme, fonts and haptics belong to the whole application, not to one widget. The style sheet
    // and the sink found here are kept so that TearDown can put them back for the tests that
    // follow.
    void SetUp() override {
        _hoja = qApp->styleSheet();
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        // setSink hands back the sink it replaces. The new one captures this fixture, so it must
        // not stay installed after the test.
        _sink = Haptics::setSink([this](Haptics::Kind k) { haptics.push_back(k); });
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so a window that closes afterwards can
        // no longer write into haptics.
        Haptics::setSink(_sink);
        qApp->setStyleSheet(_hoja);
    }

    // A window of the face's width holding `w`, shown, for real input and a screenshot.
    QWidget* ventana(QWidget* w, int ancho = 460) {
        // The layout makes w a child of this window and the fixture owns the window, so tests
        // create widgets with plain new and must not delete them.
        auto* v = new QWidget;
        v->setObjectName(QStringLiteral("ventanaPrueba"));
        // The rule is tied to the object name; without it the white background would cascade into
        // the widget being tested and change its look.
        v->setStyleSheet(QStringLiteral("#ventanaPrueba { background: white; }"));
        auto* col = new QVBoxLayout(v);
        col->setContentsMargins(16, 16, 16, 16);
        col->addWidget(w);
        col->addStretch(1);
        v->resize(ancho, 10);
        // adjustSize lets the layout settle but may change the width, so the wanted width is set
        // again afterwards, together with the height the content asks for.
        v->adjustSize();
        v->resize(ancho, v->sizeHint().height());
        v->show();
        _ventanas.emplace_back(v);
        return v;
    }

    // The taps felt so far, in order. A test that repeats its steps has to clear it between
    // rounds.
    std::vector<Haptics::Kind> haptics;

private:
    QString _hoja;
    Haptics::Sink _sink;
    // Destroying a window destroys the widgets inside it, so this list is all the cleanup the
    // tests need.
    std::vector<std::unique_ptr<QWidget>> _ventanas;
};

// Gives the test window room for its wrapped texts, then saves the part its content takes.
void captura(QWidget& w, const QString& nombre) {
    QWidget* v = w.window();
    // Wrapped labels take their height from the width they get, which is known only after the
    // layout has run. The window is made far taller than needed, the events are processed, and the
    // picture is then cut 16 pixels below the last child, the same margin the window uses.
    v->resize(v->width(), 1400);
    QCoreApplication::processEvents();
    const int alto = std::min(v->height(), v->childrenRect().bottom() + 16);
    QDir dir(test::binDir() + QStringLiteral("/../screenshots"));
    // Creates the directory with its missing parents, and succeeds if it already exists.
    dir.mkpath(QStringLiteral("."));
    v->grab(QRect(0, 0, v->width(), alto)).save(dir.filePath(nombre + QStringLiteral(".png")));
}

void teclear(QWidget* w, const QString& texto) {
    QTest::keyClicks(w, texto);
}

// Pasting delivers the text in one edit, while typing delivers it key by key, and the filter can
// end differently for each. It replaces whatever the application's clipboard held.
void pegar(QLineEdit* campo, const QString& texto) {
    QApplication::clipboard()->setText(texto);
    QTest::keySequence(campo, QKeySequence::Paste);
}

TEST_F(CobroWidgets, CashFieldKeepsTheValidPrefixAndTheChangeBoxFollows) {
    auto* input = new CobroInputEfectivo;
    ventana(input);
    QSignalSpy cambios(input, &CobroInputEfectivo::textoCambiado);
    QSignalSpy limpiar(input, &CobroInputEfectivo::limpiar);
    CampoMonto* campo = input->campo();
    campo->setFocus();
    // Each step starts from an empty field unless it continues the previous one.
    const struct {
        bool sigue;
        bool pega;
        const char* entrada;
        const char* queda;
    } pasos[] = {{false, false, "12.345", "12.34"}, {true, false, "a,", "12.34"}, {false, true, "1,000", "1"},
                 {false, true, "abc", ""},          {false, false, ".", "."},     {false, false, "5.5.5", "5.55"}};
    for (const auto& p : pasos) {
        if (!p.sigue) {
            campo->clear();
        }
        if (p.pega) {
            pegar(campo, QString::fromUtf8(p.entrada));
        } else {
            teclear(campo, QString::fromUtf8(p.entrada));
        }
        EXPECT_EQ(campo->text(), QString::fromUtf8(p.queda)) << p.entrada;
    }
    ASSERT_FALSE(cambios.isEmpty());
    // The signal carries the filtered text, so the owner never sees the refused keys.
    EXPECT_EQ(cambios.last().at(0).toString(), "5.55");
    // The clear button stands only while there is text, and asks the owner to clear.
    auto* boton = input->findChild<QToolButton*>(QStringLiteral("limpiarEfectivo"));
    EXPECT_TRUE(boton->isVisible());
    QTest::mouseClick(boton, Qt::LeftButton);
    // The click only sends the signal. The test then clears the field itself, as the owner would,
    // and that is what hides the button.
    EXPECT_EQ(limpiar.count(), 1);
    campo->clear();
    EXPECT_FALSE(boton->isVisible());

    const struct {
        double recibido;
        double diferencia;
        const char* titulo;
        const char* monto;
    } cajas[] = {{0, -100, "CAMBIO", "$0.00"}, {100, 0, "CAMBIO / FERIA", "$0"}, {64.5, -35.5, "FALTAN", "$35.50"}};
    // The widget is given the difference and does not compare it with the field, so the rows can
    // be shown whatever the text says.
    for (const auto& c : cajas) {
        input->actualizar(c.recibido, c.diferencia);
        EXPECT_EQ(input->tituloCambio(), c.titulo);
        EXPECT_EQ(input->montoCambio(), c.monto);
    }
    // 1200 received against 150.50 gives the change of 1049.50. Set last, so that the screenshot
    // shows a believable sale.
    campo->setText(QStringLiteral("1200"));
    input->actualizar(1200, 1049.5);
    captura(*input->window(), QStringLiteral("cobro_telefono_efectivo"));
}

TEST_F(CobroWidgets, QuickAmountsAndBillsReportWhatWasTapped) {
    auto* rapidos = new CobroMontosRapidos;
    auto* billetes = new CobroEfectivoTeclado;
    auto* contenedor = new QWidget;
    auto* col = new QVBoxLayout(contenedor);
    col->addWidget(rapidos);
    col->addWidget(billetes);
    ventana(contenedor);
    QSignalSpy elegido(rapidos, &CobroMontosRapidos::montoElegido);
    QSignalSpy billete(billetes, &CobroEfectivoTeclado::denominacionElegida);
    // 200 is a total with only three quick amounts, so one of the buttons has to hide instead of
    // showing an old or repeated amount.
    rapidos->actualizar(200);
    billetes->actualizar(200);
    // Hidden buttons are still in botones(), so the visible ones are picked out before comparing.
    std::vector<QString> visibles;
    for (auto* b : rapidos->botones()) {
        if (b->isVisible()) {
            visibles.push_back(b->text());
        }
    }
    EXPECT_EQ(visibles, (std::vector<QString>{"$200", "$300", "$500"}));
    QTest::mouseClick(rapidos->botones()[1], Qt::LeftButton);
    ASSERT_EQ(elegido.count(), 1);
    // The signal carries the bare number as text, without the currency sign of the button that
    // sent it.
    EXPECT_EQ(elegido.at(0).at(0).toString(), "300");
    // Compared before a bill is tapped, so it proves that one tap on a quick amount gives exactly
    // one haptic.
    EXPECT_EQ(haptics, std::vector<Haptics::Kind>{Haptics::Kind::selection});
    ASSERT_EQ(billetes->botones().size(), 4u);
    EXPECT_EQ(billetes->botones()[0]->text(), "$250");
    // The last of 250, 300, 350 and 400. Unlike the quick amounts, this signal carries a number.
    QTest::mouseClick(billetes->botones()[3], Qt::LeftButton);
    ASSERT_EQ(billete.count(), 1);
    EXPECT_DOUBLE_EQ(billete.at(0).at(0).toDouble(), 400);
    // A second update on the same buttons: they are relabelled for 1234.5, and the first bill
    // becomes 1250, written without a thousands separator.
    rapidos->actualizar(1234.5);
    billetes->actualizar(1234.5);
    EXPECT_EQ(billetes->botones()[0]->text(), "$1250");
    captura(*contenedor->window(), QStringLiteral("cobro_efectivo_montos"));
}

TEST_F(CobroWidgets, MethodButtonsOfferCreditOnlyWhenAskedAndReportEveryTap) {
    for (const auto cara : {CobroMetodosGrid::Cara::tableta, CobroMetodosGrid::Cara::telefono}) {
        // Both faces run in one test, and front() below must see the first tap of this face, not
        // one left by the face before.
        haptics.clear();
        auto* grid = new CobroMetodosGrid(cara);
        ventana(grid, cara == CobroMetodosGrid::Cara::tableta ? 620 : 380);
        QSignalSpy elegido(grid, &CobroMetodosGrid::metodoElegido);
        // Credit starts hidden and is then offered on the same grid, so the flag has to work on
        // each update and not only when the grid is built.
        grid->actualizar(MetodoPago::efectivo, false);
        EXPECT_FALSE(grid->boton(MetodoPago::credito)->isVisible());
        grid->actualizar(MetodoPago::efectivo, true);
        EXPECT_TRUE(grid->boton(MetodoPago::credito)->isVisible());
        EXPECT_EQ(grid->boton(MetodoPago::transferencia)->text(),
                  cara == CobroMetodosGrid::Cara::tableta ? "Transferencia" : "Transf.");
        QTest::mouseClick(grid->boton(MetodoPago::efectivo), Qt::LeftButton); // already chosen: still reported
        QTest::mouseClick(grid->boton(MetodoPago::tarjeta), Qt::LeftButton);
        ASSERT_EQ(elegido.count(), 2);
        EXPECT_EQ(elegido.at(0).at(0).value<MetodoPago>(), MetodoPago::efectivo);
        EXPECT_EQ(elegido.at(1).at(0).value<MetodoPago>(), MetodoPago::tarjeta);
        // The two faces use different haptics for the same tap: light on the tablet and selection
        // on the phone.
        EXPECT_EQ(haptics.front(),
                  cara == CobroMetodosGrid::Cara::tableta ? Haptics::Kind::light : Haptics::Kind::selection);
        grid->actualizar(MetodoPago::tarjeta, true);
        captura(*grid->window(), cara == CobroMetodosGrid::Cara::tableta ? QStringLiteral("cobro_tableta_metodos")
                                                                         : QStringLiteral("cobro_telefono_metodos"));
    }
    auto* digital = new CobroDigitalPlaceholder;
    auto* split = new CobroSplitManagerWidget;
    auto* contenedor = new QWidget;
    auto* col = new QVBoxLayout(contenedor);
    col->addWidget(digital);
    col->addWidget(split);
    ventana(contenedor, 560);
    digital->actualizar(MetodoPago::transferencia);
    EXPECT_EQ(digital->titulo(), "Cobro por transferencia");
    // Cash has no split text, so the panel hides itself. isHidden reads the widget's own flag, so
    // the result does not depend on the window around it.
    split->actualizar(MetodoPago::efectivo, 0, 100, false, false);
    EXPECT_TRUE(split->isHidden());
    // Going from cash to transfer must bring the same panel back with its text: 500.50 - 300
    // leaves 200.50 for the driver.
    split->actualizar(MetodoPago::transferencia, 300, 500.5, true, true);
    EXPECT_EQ(split->texto(),
              QString::fromUtf8("Se registrará un abono de $300.00. El restante de $200.50 lo cobrará el repartidor."));
    captura(*contenedor->window(), QStringLiteral("cobro_paneles_electronicos"));
}

TEST_F(CobroWidgets, TotalsPanelsInBothFaces) {
    auto* telefono = new CobroTotalCard;
    ventana(telefono, 400);
    // Filled by position: balance, whether there was an earlier payment, its amount, delivery
    // type, delivery cost, method and food only. 150.50 + 200 gives the $350.50 below.
    telefono->actualizar({150.5, true, 200, TipoEntrega::domicilio, 40, MetodoPago::efectivo, false});
    EXPECT_EQ(telefono->titulo(), "SALDO A COBRAR (DIFERENCIA)");
    EXPECT_EQ(telefono->pagadoAntes(), QString::fromUtf8("Pagado antes $200 · Total $350.50"));
    EXPECT_EQ(telefono->monto(), "$150.50");
    captura(*telefono->window(), QStringLiteral("cobro_telefono_total"));

    auto* tableta = new CobroResumenTotales;
    ventana(tableta, 620);
    QSignalSpy editar(tableta, &CobroResumenTotales::editarMonto);
    const DatosTotales datos{850, false, 0, TipoEntrega::llevar, 40, MetodoPago::efectivo, false};
    // The totals travel in datos, and what the cashier entered is passed beside them: the text,
    // its number and the change, here 1000 - 850 = 150.
    tableta->actualizar(datos, QStringLiteral("1000"), 1000, 150, false, false);
    EXPECT_EQ(tableta->tituloDerecha(), "Cambio");
    EXPECT_EQ(tableta->textoDerecha(), "$150.00");
    EXPECT_EQ(tableta->notas(), QStringList{QString::fromUtf8("El cobro al repartidor no incluye el envío (-$40.00)")});
    captura(*tableta->window(), QStringLiteral("cobro_tableta_total_cambio"));
    QTest::mouseClick(tableta->cajaRecibido(), Qt::LeftButton);
    // The box only asks for the editor to be opened; the widget does not change the amount itself.
    EXPECT_EQ(editar.count(), 1);
    // A copy, so that only the delivery type and the method differ from the first state. The same
    // widget must then replace its title, amount and notes.
    DatosTotales domicilio = datos;
    domicilio.tipoEntrega = TipoEntrega::domicilio;
    domicilio.metodo = MetodoPago::transferencia;
    tableta->actualizar(domicilio, QStringLiteral("300"), 300, -550, true, true);
    EXPECT_EQ(tableta->tituloDerecha(), "Saldo al repartidor");
    // The difference passed in is -550. Under this title it reads as an amount still to collect,
    // so the sign is dropped.
    EXPECT_EQ(tableta->textoDerecha(), "$550.00");
    captura(*tableta->window(), QStringLiteral("cobro_tableta_total_parcial"));
    domicilio.metodo = MetodoPago::credito;
    tableta->actualizar(domicilio, QString(), 0, 0, false, true);
    EXPECT_TRUE(tableta->cajaRecibido()->isHidden() || !tableta->cajaRecibido()->isVisible());
}

// The editor keeps the valid prefix; Aceptar answers the text, Cancelar and a tap outside answer nothing, and
// the checkout behind gets the keys back.
TEST_F(CobroWidgets, AmountEditorAnswersAndGivesKeysBack) {
    // Declared before the field inside it, which it owns as its parent; both go when the test
    // ends.
    QWidget dialogo;
    dialogo.resize(800, 600);
    auto* detras = new QLineEdit(&dialogo);
    dialogo.show();
    // The cases are Return, Cancelar, a tap outside and Aceptar with an empty field. All four run
    // on one parent, so each sheet must also leave it ready for the next.
    for (const int caso : {0, 1, 2, 3}) {
        // Returns at once with a future. The sheet stays open until the user acts, which is why
        // the test has to find it through abierto.
        auto futuro = EditarMontoDialog::mostrar(&dialogo, QStringLiteral("Ingresar Efectivo Recibido"), "50");
        BottomSheet* hoja = EditarMontoDialog::abierto(&dialogo);
        ASSERT_NE(hoja, nullptr);
        auto* editor = static_cast<EditarMontoDialog*>(hoja->content());
        // The editor opens with 50 in it. Selecting everything makes the first key replace it;
        // without this the digits would be added to the old amount.
        editor->campo()->selectAll();
        QTest::keyClicks(editor->campo(), QStringLiteral("12.345"));
        EXPECT_EQ(editor->campo()->text(), "12.34");
        if (caso == 0) {
            QTest::keyClick(editor->campo(), Qt::Key_Return);
        } else if (caso == 1) {
            QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("cancelarEditor")), Qt::LeftButton);
        } else if (caso == 2) {
            // The sheet covers its parent, so a point in its corner is outside the panel and
            // counts as a tap on the background.
            QTest::mouseClick(hoja, Qt::LeftButton, {}, QPoint(3, 3));
        } else {
            editor->campo()->clear();
            QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("aceptarEditor")), Qt::LeftButton);
        }
        // The answer arrives through the event loop, so the test must keep it running. The assert
        // keeps result() from blocking on a future that never finishes.
        ASSERT_TRUE(test::waitUntil([&] { return futuro.isFinished(); }));
        const auto r = futuro.result();
        if (caso == 0) {
            EXPECT_EQ(r, QStringLiteral("12.34"));
        } else if (caso == 3) {
            // An accepted empty text is an answer and clears the amount. No value means the editor
            // was left and the old amount stays, so a caller must not treat the two alike.
            EXPECT_EQ(r, QString()); // empties the received amount
        } else {
            EXPECT_FALSE(r.has_value()) << caso;
        }
        // Done after the sheet has answered. Focus returns through the event loop as well, hence
        // another wait instead of a direct check.
        devolverFocoTrasCerrar(detras);
        ASSERT_TRUE(test::waitUntil([&] { return detras->hasFocus(); }));
    }
}

TEST_F(CobroWidgets, ReceiptSwitchIsStoredAndTheWarningFollowsIt) {
    // A directory of its own for each run, removed at the end, so neither the user's settings nor
    // an earlier run can supply a value.
    QTemporaryDir dir;
    platform::SettingsPreferences prefs(dir.filePath(QStringLiteral("prefs.ini")));
    EXPECT_FALSE(CobroImpresionSwitches::leerImprimirTicket(prefs)); // missing means off
    auto* switches = new CobroImpresionSwitches;
    ventana(switches);
    const std::optional<QString> host = QStringLiteral("Caja 2");
    bool imprimir = CobroImpresionSwitches::leerImprimirTicket(prefs);
    bool iva = false;
    // The test acts as the owner: it stores the new value, keeps it, and passes the whole state
    // back. The warning depends on that last call, since the widget shows only what actualizar
    // gives it.
    QObject::connect(switches, &CobroImpresionSwitches::imprimirCambiado, [&](bool v) {
        CobroImpresionSwitches::guardarImprimirTicket(prefs, v);
        imprimir = v;
        switches->actualizar(imprimir, iva, iva ? 12.8 : 0, host);
    });
    QObject::connect(switches, &CobroImpresionSwitches::ivaCambiado, [&](bool v) {
        iva = v;
        switches->actualizar(imprimir, iva, iva ? 12.8 : 0, host);
    });
    // The first state is sent by hand, because no signal has been emitted yet.
    switches->actualizar(imprimir, iva, 0, host);
    EXPECT_EQ(switches->aviso(), ""); // off: no warning even with the host down
    QTest::mouseClick(switches->switchImprimir(), Qt::LeftButton);
    EXPECT_TRUE(switches->switchImprimir()->isChecked()); // the warning never changes the switch
    EXPECT_EQ(switches->aviso(), QString::fromUtf8("Host \"Caja 2\" apagado · Se rechazará si intentas imprimir"));
    // A second preferences object on the same file, so the value cannot come from something
    // remembered by the first.
    platform::SettingsPreferences otra(dir.filePath(QStringLiteral("prefs.ini")));
    EXPECT_TRUE(CobroImpresionSwitches::leerImprimirTicket(otra)); // the other face reads it
    QTest::mouseClick(switches->switchIva(), Qt::LeftButton);
    EXPECT_EQ(switches->insignia(), "+16% ($12.80)");
    EXPECT_EQ(switches->subtituloIva(), "Aumenta 16% al costo y se registra en caja");
    captura(*switches->window(), QStringLiteral("cobro_switches_aviso_host"));
    QTest::mouseClick(switches->switchImprimir(), Qt::LeftButton);
    // Clicking the switch off goes the same way round: the setting is stored as false and the
    // warning goes, although the host is still down.
    EXPECT_EQ(switches->aviso(), "");
    EXPECT_FALSE(CobroImpresionSwitches::leerImprimirTicket(prefs));

    auto* comprobante = new SwitchImpresionComprobante;
    ventana(comprobante);
    QSignalSpy cambiado(comprobante, &SwitchImpresionComprobante::cambiado);
    // The first argument sets the switch on and the third locks it. The host is still down, so the
    // warning must show even though the switch cannot be moved.
    comprobante->actualizar(true, QStringLiteral("Imprimir comprobante de salida"), false, core::brand::danger, host);
    QTest::mouseClick(comprobante->interruptor(), Qt::LeftButton); // locked while saving
    EXPECT_EQ(cambiado.count(), 0);
    EXPECT_TRUE(comprobante->interruptor()->isChecked());
    EXPECT_FALSE(comprobante->aviso().isEmpty());
    captura(*comprobante->window(), QStringLiteral("cobro_switch_comprobante"));
}

// The active flag is left at the type's default, which the dialog accepts, as APERTURA50 going
// through shows. The minimum is 0 unless a test asks for one.
domain::Cupon cupon(const QString& codigo, double valor, double minima = 0) {
    domain::Cupon c;
    c.idCupon = QStringLiteral("cup-") + codigo;
    c.codigo = codigo;
    c.tipoDescuento = QStringLiteral("monto");
    c.valor = valor;
    c.compraMinima = minima;
    c.stockMaximo = 10;
    return c;
}

// Failures stay in the dialog and keep the previous coupon; a good code reaches the owner once.
TEST_F(CobroWidgets, CouponDialogErrorsKeepThePreviousCoupon) {
    // Records the codes that reach the lookup, which shows both their normalised form and which
    // attempts never got that far.
    QStringList buscados;
    const BuscarCupon buscar = [&buscados](const QString& codigo, bool) -> std::optional<domain::Cupon> {
        buscados << codigo;
        // Stands for a lookup that breaks, as opposed to one that finds nothing. The dialog must
        // show the exception's text after its own prefix and stay open.
        if (codigo == "FALLA") {
            throw std::runtime_error("sin conexión");
        }
        if (codigo == "MIN500") {
            return cupon(codigo, 50, 500);
        }
        if (codigo == "APERTURA50") {
            return cupon(codigo, 50);
        }
        return std::nullopt;
    };
    auto* seccion = new CobroCuponSection(buscar, [] { return true; });
    QWidget* v = ventana(seccion);
    v->resize(700, 500);
    std::vector<std::pair<std::optional<domain::Cupon>, double>> recibidos;
    QObject::connect(seccion, &CobroCuponSection::cuponCambiado,
                     [&](const std::optional<domain::Cupon>& c, double d) { recibidos.emplace_back(c, d); });
    // No coupon, a manual discount of 50 and a subtotal one centavo below the 500 that MIN500 asks
    // for.
    seccion->actualizar(std::nullopt, 50, 499.99, std::nullopt);
    EXPECT_EQ(seccion->subtitulo(), QString::fromUtf8("Descuento manual previo: $50 (toca para reemplazar por cupón)"));
    QTest::mouseClick(seccion, Qt::LeftButton);
    auto* dialogo = qobject_cast<CuponDialog*>(seccion->dialogo());
    ASSERT_NE(dialogo, nullptr);
    const struct {
        const char* codigo;
        const char* error;
    } intentos[] = {{"   ", "Ingresa un código"},
                    {"nada", "Cupón no encontrado"},
                    {" min500 ", "Compra mínima requerida: $500"},
                    {"falla", "Error al validar: sin conexión"}};
    for (const auto& i : intentos) {
        dialogo->campo()->clear();
        QTest::keyClicks(dialogo->campo(), QString::fromUtf8(i.codigo));
        QTest::mouseClick(dialogo->botonAplicar(), Qt::LeftButton);
        // The check runs asynchronously, and the error is read only once it has ended; otherwise
        // the text of the attempt before could still be showing.
        ASSERT_TRUE(test::waitUntil([&] { return !dialogo->verificando(); }));
        EXPECT_EQ(dialogo->error(), QString::fromUtf8(i.error));
    }
    // Three searches for four attempts: the blank code is turned away before the lookup.
    EXPECT_EQ(buscados, (QStringList{"NADA", "MIN500", "FALLA"}));
    // No failure may reach the owner, since a signal here would replace or remove the coupon
    // already applied.
    EXPECT_TRUE(recibidos.empty());
    // The dialog at the size it opens with (the panel helper would stretch a window to its full height).
    dialogo->adjustSize();
    QCoreApplication::processEvents();
    test::saveScreenshot(*dialogo, QStringLiteral("cobro_cupon_dialogo_error"));
    seccion->actualizar(std::nullopt, 50, 600, std::nullopt); // a new subtotal for the next dialog
    dialogo->reject();
    QCoreApplication::processEvents();
    QTest::mouseClick(seccion, Qt::LeftButton);
    dialogo = qobject_cast<CuponDialog*>(seccion->dialogo());
    ASSERT_NE(dialogo, nullptr);
    EXPECT_EQ(dialogo->campo()->text(), ""); // a new empty field each time
    QTest::keyClicks(dialogo->campo(), QStringLiteral("apertura50"));
    QTest::keyClick(dialogo->campo(), Qt::Key_Return);
    // Waiting for the first signal and then requiring exactly one catches a Return key that would
    // apply the same coupon twice.
    ASSERT_TRUE(test::waitUntil([&] { return !recibidos.empty(); }));
    ASSERT_EQ(recibidos.size(), 1u);
    EXPECT_EQ(recibidos[0].first->codigo, "APERTURA50");
    EXPECT_DOUBLE_EQ(recibidos[0].second, 50);
    // The section shows the coupon only once the owner passes it back; sending the signal does not
    // change its title by itself.
    seccion->actualizar(recibidos[0].first, 50, 600, std::nullopt);
    EXPECT_EQ(seccion->titulo(), QString::fromUtf8("Cupón aplicado: APERTURA50"));
    captura(*seccion->window(), QStringLiteral("cobro_cupon_aplicado"));
    // Removing uses the same signal as applying, with no coupon and a discount of 0, so one
    // handler in the owner serves both.
    QTest::mouseClick(seccion->botonQuitar(), Qt::LeftButton);
    ASSERT_EQ(recibidos.size(), 2u);
    EXPECT_FALSE(recibidos[1].first.has_value());
    EXPECT_DOUBLE_EQ(recibidos[1].second, 0);
}

TEST_F(CobroWidgets, PointsCreditNoticeAndConfirmButton) {
    auto* puntos = new CobroPuntosLoyaltyTile;
    int identificaciones = 0;
    // Stands for the identification screen: it counts the request and reports itself closed at
    // once. The card must pass that on through its signal, so that the owner can read the customer
    // again.
    auto* credito = new CobroCreditoInfoCard([&identificaciones](QWidget*, std::function<void()> alCerrar) {
        ++identificaciones;
        alCerrar();
    });
    auto* aviso = new CobroAvisoRepartidor;
    auto* boton = new CobroCtaButton;
    auto* contenedor = new QWidget;
    auto* col = new QVBoxLayout(contenedor);
    for (QWidget* w : std::initializer_list<QWidget*>{puntos, credito, aviso, boton}) {
        col->addWidget(w);
    }
    ventana(contenedor, 440);

    // With nothing to show or redeem, the tile takes no room at all.
    puntos->actualizar(0, 0, 0, 0);
    EXPECT_TRUE(puntos->isHidden());
    puntos->actualizar(350, 350, 120, 12);
    // Points available, what they are worth, and the 120 already redeemed.
    EXPECT_EQ(puntos->lineas().size(), 3);

    QSignalSpy cerrada(credito, &CobroCreditoInfoCard::identificacionCerrada);
    credito->actualizar(QStringLiteral("Cliente Mostrador"), std::nullopt, std::nullopt);
    EXPECT_EQ(credito->titulo(), QString::fromUtf8("Identificación requerida"));
    // "Cliente Mostrador" is a generic name, so the card still asks for a customer and offers this
    // button.
    QTest::mouseClick(credito->botonIdentificar(), Qt::LeftButton);
    EXPECT_EQ(identificaciones, 1);
    EXPECT_EQ(cerrada.count(), 1);

    aviso->actualizar({210.0, 40.0, false, 40, 0, 100, 250});
    EXPECT_TRUE(aviso->aviso().texto.startsWith(QString::fromUtf8("El cliente solo transfirió $100.00")));

    QSignalSpy confirmar(boton, &CobroCtaButton::confirmar);
    // The sale could be confirmed here, so only the processing flag can be what stops the tap. A
    // tap getting through would charge the sale a second time.
    boton->actualizar(true, true, false, MetodoPago::efectivo, 100, 0, 100, false);
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(confirmar.count(), 0); // processing: taps ignored
    boton->actualizar(false, false, false, MetodoPago::credito, 0, 0, 100, false);
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(confirmar.count(), 0); // a disabled button never calls back
    // The first state that allows confirming, and the count goes from 0 to 1, so the ignored taps
    // were not queued for later.
    boton->actualizar(false, true, false, MetodoPago::efectivo, 112.5, 12.5, 100, false);
    EXPECT_EQ(boton->text(), "Confirmar y dar $12.50 de cambio");
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(confirmar.count(), 1);
    captura(*contenedor->window(), QStringLiteral("cobro_paneles_credito_aviso"));
    // A real name is enough to identify the customer, so the same card switches to showing it and
    // withdraws the button.
    credito->actualizar(QStringLiteral("Ferretería Sur"), QStringLiteral("5512345678"), std::nullopt);
    EXPECT_EQ(credito->titulo(), QString::fromUtf8("Ferretería Sur"));
    EXPECT_FALSE(credito->botonIdentificar()->isVisible());
}

} // namespace
} // namespace korvel::ui
