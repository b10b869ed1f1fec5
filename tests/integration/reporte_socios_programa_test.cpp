// A partner's settlement in the running program against the stand-in: the owner sells a burger and a drink at the
// counter and charges them, opens "Reporte por Producto y Socios", creates the burger stall's partner on its
// category, settles today's sales, prints the short ticket and the detailed one on a loopback receipt printer and
// saves the signed PDF where a save dialog (answered by the test) points. Writes reporte_socios_programa_*.png.

#include "app/core/theme/theme_roles.h"
#include "app/platform/escpos/decoder.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/reportes/reporte_productos_sheet.h"
#include "app/presentation/screens/reportes/socio_form_dialog.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QCursor>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTimer>

namespace korvel::test {
namespace {

using namespace std::chrono_literals;

// The save dialog as a person answers it: the proposed name in a folder of the test's own, a moment later.
class DialogoGuardarRespondido : public platform::FileDialogService {
public:
    explicit DialogoGuardarRespondido(QString carpeta) : _carpeta(std::move(carpeta)) {}
    // Records the request and returns before answering. The callback and the path are moved or
    // copied into the timer's lambda, so they outlive this call and the caller gets its answer
    // from the event loop.
    void elegirRutaGuardado(QWidget*, const QString& titulo, const QString& nombreSugerido, const QString& extension,
                            AlElegir alElegir) override {
        titulos << titulo;
        sugeridos << nombreSugerido;
        extensiones << extension;
        // Only the file name of the proposal is kept: "/some/folder/a.pdf" becomes "a.pdf" inside
        // _carpeta, so nothing is written outside the test's folder.
        const QString ruta = QDir(_carpeta).filePath(QFileInfo(nombreSugerido).fileName());
        QTimer::singleShot(0, qApp, [alElegir = std::move(alElegir), ruta] { alElegir(ruta); });
    }
    // The three lists grow together, one entry per request, so the same index in each belongs to
    // the same dialog.
    QStringList titulos;
    QStringList sugeridos;
    QStringList extensiones;

private:
    QString _carpeta;
};

// Seeds two categories with one product each at different prices, so a report limited to one
// category can be told from the full one by its rows and by its total: 89.50 against 114.50.
class ReporteSociosProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        // The PDF is checked through its extracted text, which needs this tool. Skipping here
        // leaves SetUp before anything is seeded, and the test body does not run.
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty()) {
            GTEST_SKIP() << "poppler-utils missing: run scripts/setup";
        }
        // A fatal assertion inside a helper only leaves that helper; this wrapper makes SetUp stop
        // too.
        ASSERT_NO_FATAL_FAILURE(conectarImpresora("caja-prueba", "Caja", "cajero", false));
        ASSERT_TRUE(carpeta.isValid());
        // Both pointers share one object. The one kept with its concrete type lets the test read
        // the recorded requests later.
        dialogos = std::make_shared<DialogoGuardarRespondido>(carpeta.path());
        dialogosArchivo = dialogos;
        // Categories go in before the products, which carry their ids.
        for (const auto& [id, nombre] : {std::pair{hamburguesas, "Hamburguesas"}, std::pair{bebidas, "Bebidas"}}) {
            admin->from("categorias")
                .insert({{"id_categoria", id.toStdString()}, {"id_negocio", negocio.toStdString()}, {"nombre", nombre}})
                .execute();
        }
        for (const auto& [id, categoria, nombre, precio] :
             {std::tuple{burger, hamburguesas, "Hamburguesa doble", 89.50},
              std::tuple{agua, bebidas, "Agua de horchata", 25.0}}) {
            admin->from("productos")
                .insert({{"id", id.toStdString()},
                         {"id_negocio", negocio.toStdString()},
                         {"id_categoria", categoria.toStdString()},
                         {"nombre", nombre},
                         {"precio_base", precio}})
                .execute();
        }
    }

    // A tap on the product's card (its modifier dialog confirmed when one opens) until the ticket has `piezas`.
    static void tocarProducto(ui::TabletLayout* shell, ui::CartProvider& cart, const QString& id, int piezas) {
        // `piezas` is the total the cart must reach after the tap, not the amount to add: the test
        // passes 1 for the burger and then 2 for the drink.
        auto* grid = shell->findChild<ui::ProductGrid*>();
        ASSERT_NE(grid, nullptr);
        // The card has a valid rectangle only once the grid shows the product, so this also waits
        // for the products to arrive.
        ASSERT_TRUE(waitUntil([&] { return grid->rectDe(id).isValid(); }, 20s));
        QTest::mouseClick(grid->vista()->viewport(), Qt::LeftButton, {}, grid->rectDe(id).center());
        // Either outcome ends this wait: a modifier dialog opened, or the piece went straight into
        // the cart. The wait at the end then covers both paths.
        ASSERT_TRUE(waitUntil([&] { return modificadoresAbiertos() != nullptr || cart.state().count() == piezas; }));
        if (auto* dialogo = modificadoresAbiertos()) {
            QTest::mouseClick(dialogo->botonConfirmar(), Qt::LeftButton);
        }
        ASSERT_TRUE(waitUntil([&] { return cart.state().count() == piezas; }));
    }

    static void escribir(QLineEdit* campo, const QString& texto) {
        // What the field already holds is selected and deleted first, because typed keys are
        // inserted beside existing text: "30" typed after a "50" would read "5030".
        campo->setFocus();
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, texto);
    }

    // Ticks the row that reads `texto` in the list of the partner's form that shows.
    static void marcar(ui::SocioFormDialog* form, const QString& texto) {
        // The form shows its categories in one of two lists. The visible one is used, and its name
        // later decides how the tick is confirmed.
        QListView* lista = nullptr;
        for (const QString& nombre : {u"listaCategorias"_s, u"listaUnica"_s}) {
            if (auto* l = form->findChild<QListView*>(nombre); l != nullptr && l->isVisible()) {
                lista = l;
            }
        }
        ASSERT_NE(lista, nullptr);
        QModelIndex fila;
        // The loop does not stop at a match, so the last row containing `texto` wins; the text
        // should identify a single row.
        for (int r = 0; r < lista->model()->rowCount(); ++r) {
            if (lista->model()->index(r, 0).data().toString().trimmed().contains(texto)) {
                fila = lista->model()->index(r, 0);
            }
        }
        ASSERT_TRUE(fila.isValid()) << texto.toStdString();
        // The click has to land on the check box itself, so the style is asked where it draws it
        // within the row. Without HasCheckIndicator the style would lay out no box and the
        // rectangle would be empty.
        QStyleOptionViewItem opcion;
        opcion.initFrom(lista);
        opcion.rect = lista->visualRect(fila);
        opcion.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect casilla = lista->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcion, lista);
        // visualRect is in the viewport's coordinates, so the click goes to the viewport and not
        // to the list.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, casilla.center());
        // The box ticks at once; the form has taken the category once its list is drawn again from it.
        const bool dosPaneles = lista->objectName() == u"listaCategorias"_s;
        ASSERT_TRUE(waitUntil([&] {
            // With two panels the heading counts the chosen categories, and "(1/" means exactly
            // one. In this layout the helper therefore serves for the first tick of a form: a
            // second one would read "(2/" and the wait would time out.
            if (dosPaneles) {
                auto* titulo = form->findChild<QLabel*>(u"tituloCategorias"_s);
                return titulo != nullptr && titulo->text().contains(u"(1/"_s);
            }
            // The row is searched again on every pass, since an index taken before the list is
            // redrawn may no longer be valid. The check state alone is not enough because it
            // changes at once; the text colour shows that the row was redrawn as chosen.
            for (int r = 0; r < lista->model()->rowCount(); ++r) {
                const QModelIndex i = lista->model()->index(r, 0);
                if (i.data().toString().contains(texto)) {
                    return i.data(Qt::CheckStateRole).toInt() == Qt::Checked &&
                           i.data(Qt::ForegroundRole).value<QBrush>().color() ==
                               theme::color(theme::Rol::textoPrincipal);
                }
            }
            return false;
        }));
    }

    // The entry of a bottom-bar button's menu, as the owner's tap on it.
    static void elegirDelMenu(QPushButton* boton, const QString& dato) {
        ASSERT_NE(boton, nullptr);
        ASSERT_NE(boton->menu(), nullptr);
        // Entries are found by their data, such as "resumen" or "completo", so the visible wording
        // can change without touching the test. trigger() runs the action without opening the menu
        // as a popup.
        for (QAction* a : boton->menu()->actions()) {
            if (a->data().toString() == dato) {
                a->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no entry " << dato.toStdString();
    }

    // A missing label and an empty one both give an empty string; the waits rely on this while a
    // label is not there yet.
    static QString textoDe(QWidget* dentro, const QString& nombre) {
        auto* l = dentro->findChild<QLabel*>(nombre);
        return l != nullptr ? l->text() : QString();
    }

    static QString pdfATexto(const QString& ruta) {
        QProcess p;
        // The final "-" sends the text to standard output, and simplified() turns the column
        // padding and line breaks into single blanks, so phrases can be searched whatever the
        // layout. A run that does not start or finish within 30 seconds gives an empty string.
        p.start(u"pdftotext"_s, {u"-layout"_s, ruta, u"-"_s});
        if (!p.waitForFinished(30000)) {
            return {};
        }
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }

    // The ids are made when the fixture is constructed, so SetUp and the test body use the same
    // ones.
    const QString hamburguesas = nuevoId();
    const QString bebidas = nuevoId();
    const QString burger = nuevoId();
    const QString agua = nuevoId();
    // The folder and the saved PDF are deleted with the fixture, so the file has to be read within
    // the test.
    QTemporaryDir carpeta;
    std::shared_ptr<DialogoGuardarRespondido> dialogos;
};

TEST_F(ReporteSociosProgramaTest, TheOwnerSellsCreatesThePartnerSettlesTodayPrintsAndSavesTheSignedPdf) {
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    auto cart = programa->startup->container()->get<ui::CartProvider>();

    // The sale: a burger and a drink, charged in cash.
    ASSERT_NO_FATAL_FAILURE(tocarProducto(shell, *cart, burger, 1));
    ASSERT_NO_FATAL_FAILURE(tocarProducto(shell, *cart, agua, 2));
    auto* panel = shell->findChild<ui::TabletCartPanel*>();
    ASSERT_NE(panel, nullptr);
    // The modality is tapped only when the cart has none yet.
    if (!cart->state().modality()) {
        QTest::mouseClick(panel->findChild<QWidget*>(u"modalidad_llevar"_s), Qt::LeftButton);
    }
    ui::CobroDialog* cobro = abrirCobro(*programa, panel);
    ASSERT_NE(cobro, nullptr);
    // 200 in cash covers the ticket of 114.50.
    QTest::keyClicks(cobro, u"200"_s);
    QTest::keyClick(cobro, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return ui::CobroDialog::abierto(&programa->window) == nullptr; }, 20s));
    // Asks for exactly one sale of the business, already paid. The closed dialog does not show
    // that the backend has it, and the report opened next must count it.
    const auto pagada = [&] {
        const Json v = admin->from("ventas").select("*").eq("id_negocio", negocio.toStdString()).execute();
        return v.size() == 1 && v[0]["estado_venta"] == "Pagada";
    };
    ASSERT_TRUE(waitUntil(pagada, 20s));

    // "Reportes y Métricas", then "Reporte por Producto y Socios": today's two products.
    QTest::mouseClick(shell->rail()->tile(u"reports"_s), Qt::LeftButton);
    QWidget* tarjeta = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            // Looked up again on each pass, because the card may not exist yet when the wait
            // begins.
            tarjeta = programa->window.findChild<QWidget*>(u"tarjetaReporteProductos"_s);
            return tarjeta != nullptr && tarjeta->isVisible();
        },
        20s));
    QTest::mouseClick(tarjeta, Qt::LeftButton);
    ui::ReporteProductosSheet* hoja = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            hoja = programa->window.findChild<ui::ReporteProductosSheet*>();
            // The two rows, one per product sold, show that the report has loaded; the total is
            // read only after that.
            return hoja != nullptr && hoja->isVisible() && hoja->filas()->model()->rowCount() == 2;
        },
        20s));
    // 89.50 for the burger plus 25.00 for the drink.
    EXPECT_EQ(textoDe(hoja, u"ventaTotal"_s), u"$114.50"_s);

    // "Liquidación a Socio" without partners opens the form: the stall's name, 30 % and its category.
    QTest::mouseClick(hoja->findChild<QPushButton*>(u"modoSocio"_s), Qt::LeftButton);
    ui::SocioFormDialog* form = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        form = programa->window.findChild<ui::SocioFormDialog*>();
        return form != nullptr && form->isVisible();
    }));
    escribir(form->findChild<QLineEdit*>(u"nombreSocio"_s), u"Burgers Don Beto"_s);
    escribir(form->findChild<QLineEdit*>(u"porcentajeSocio"_s), u"30"_s);
    escribir(form->findChild<QLineEdit*>(u"telefonoSocio"_s), u"5512340000"_s);
    ASSERT_NO_FATAL_FAILURE(marcar(form, u"Hamburguesas"_s));
    saveScreenshot(*form, u"reporte_socios_programa_formulario"_s);
    QTest::mouseClick(form->findChild<QPushButton*>(u"guardarSocio"_s), Qt::LeftButton);
    // Saving also selects the new partner in the sheet, which is what turns the report into that
    // partner's settlement.
    ASSERT_TRUE(waitUntil([&] { return hoja->estado().socio.has_value(); }, 20s));
    const Json socios = admin->from("socios_negocio").select("*").eq("id_negocio", negocio.toStdString()).execute();
    // A fatal check, since the lines below index the first row.
    ASSERT_EQ(socios.size(), 1u);
    EXPECT_EQ(socios[0]["nombre"], "Burgers Don Beto");
    EXPECT_DOUBLE_EQ(socios[0]["porcentaje_comision"].get<double>(), 30);
    // Compared as a whole array, so a second category stored by mistake would fail too.
    EXPECT_EQ(socios[0]["ids_categorias"], Json::array({hamburguesas.toStdString()}));

    // Settled: the burger alone, 30 % to the partner.
    ASSERT_TRUE(waitUntil([&] { return hoja->filas()->model()->rowCount() == 1; }, 20s));
    ASSERT_TRUE(waitUntil([&] { return textoDe(hoja, u"ventaTotal"_s) == u"$89.50"_s; }));
    // 30 % of 89.50 is 26.85, and the business keeps the rest: 89.50 - 26.85 = 62.65.
    EXPECT_EQ(textoDe(hoja, u"montoSocio"_s), u"$26.85"_s);
    EXPECT_EQ(textoDe(hoja, u"montoNegocio"_s), u"$62.65"_s);
    EXPECT_EQ(textoDe(hoja, u"subtituloReporte"_s), u"Liquidación: Burgers Don Beto (30%)"_s);
    // The chip's object name ends in the partner's id, which is known only from the stored row.
    const QString chip = u"chipSocio_"_s + QString::fromStdString(socios[0]["id_socio"].get<std::string>());
    EXPECT_TRUE(waitUntil([&] {
        auto* b = hoja->findChild<QPushButton*>(chip);
        return b != nullptr && b->isVisible();
    })) << "the new partner's chip";
    saveScreenshot(programa->window, u"reporte_socios_programa_liquidacion"_s);

    // The short ticket with the signature line, then the detailed one, on the cash printer (the sale's own receipt
    // may still be arriving there).
    QSignalSpy trabajos(impresora.get(), &platform::escpos::VirtualPrinter::jobStored);
    // The first ticket printed since that reads `marca` and not `sin`.
    const auto impreso = [&](const QString& marca, const QString& sin = {}) {
        for (const auto& senal : trabajos) {
            // The ticket's lines are joined with single blanks, so a text that wraps on the paper
            // can still be matched as one phrase.
            const QString texto = platform::escpos::Decoder(platform::escpos::PaperSize::mm80)
                                      .decode(senal.at(0).value<platform::escpos::VirtualPrinterJob>().stream)
                                      .textLines()
                                      .join(u' ')
                                      .simplified();
            if (texto.contains(marca) && (sin.isEmpty() || !texto.contains(sin))) {
                return texto;
            }
        }
        return QString();
    };
    auto* ticket = hoja->findChild<QPushButton*>(u"ticketTermico"_s);
    ASSERT_NO_FATAL_FAILURE(elegirDelMenu(ticket, u"resumen"_s));
    QString corto;
    // The lambda keeps the text it found in `corto`, so the checks below read the very job that
    // ended the wait.
    ASSERT_TRUE(waitUntil([&] { return !(corto = impreso(u"COMPROBANTE DE LIQUIDACION"_s)).isEmpty(); }, 20s));
    for (const QString& esperado :
         {u"SOCIO: BURGERS DON BETO"_s, u"TEL: 5512340000"_s, u"$89.50"_s, u"PAGO SOCIO (30%):"_s, u"$26.85"_s,
          u"MARGEN NEGOCIO (70%):"_s, u"$62.65"_s, u"FIRMA DE RECIBIDO"_s}) {
        EXPECT_TRUE(corto.contains(esperado)) << esperado.toStdString() << "\n" << corto.toStdString();
    }
    // The drink belongs to the other category, so it must not reach the partner's ticket in any
    // letter case.
    EXPECT_FALSE(corto.contains(u"horchata"_s, Qt::CaseInsensitive));
    ASSERT_NO_FATAL_FAILURE(elegirDelMenu(ticket, u"completo"_s));
    QString detallado;
    // The short ticket is still among the spied jobs, so it is excluded by its heading; otherwise
    // this wait would end at once with the wrong text.
    ASSERT_TRUE(waitUntil(
        [&] { return !(detallado = impreso(u"BURGERS DON BETO"_s, u"COMPROBANTE DE LIQUIDACION"_s)).isEmpty(); }, 20s))
        << trabajos.size() << " jobs; the last: " << impreso(u""_s).toStdString();
    // The product's name wraps under its figures.
    for (const QString& esperado :
         {u"CATEGORIA: BURGERS DON BETO"_s, u"1x Hamburguesa $89.50 $89.50 doble"_s, u"TOTAL PRODUCTOS: 1 piezas"_s,
          u"VENTA TOTAL: $89.50"_s, u"Socio (30%): $26.85"_s, u"Negocio (70%): $62.65"_s}) {
        EXPECT_TRUE(detallado.contains(esperado)) << esperado.toStdString() << "\n" << detallado.toStdString();
    }
    EXPECT_FALSE(detallado.contains(u"horchata"_s, Qt::CaseInsensitive)) << detallado.toStdString();

    // "Compartir por WhatsApp (PDF)": "Guardar como…" answered in the test's folder; the signed document is there.
    ASSERT_NO_FATAL_FAILURE(elegirDelMenu(hoja->findChild<QPushButton*>(u"reportePdf"_s), u"compartir"_s));
    QString guardado;
    ASSERT_TRUE(waitUntil(
        [&] {
            // The notices are read on each pass until the one with the saved path shows. "Guardado
            // en: " has 13 characters, so mid(13) leaves just the path.
            for (const QString& aviso : avisos(&programa->window)) {
                if (aviso.startsWith(u"Guardado en: "_s)) {
                    guardado = aviso.mid(13);
                    return true;
                }
            }
            return false;
        },
        30s))
        << avisos(&programa->window).join(u" | ").toStdString();
    // One dialog and no more; the check is fatal because the first entry is read below.
    ASSERT_EQ(dialogos->sugeridos.size(), 1);
    EXPECT_EQ(dialogos->extensiones, QStringList{u"pdf"_s});
    const QString nombre = QFileInfo(dialogos->sugeridos[0]).fileName();
    EXPECT_TRUE(nombre.startsWith(u"Reporte_Burgers Don Beto_"_s)) << nombre.toStdString();
    // The path in the notice must be the one the dialog answered: the proposed file name inside
    // the test's folder.
    EXPECT_EQ(guardado, QDir(carpeta.path()).filePath(nombre));
    ASSERT_TRUE(QFile::exists(guardado));
    const QString pdf = pdfATexto(guardado);
    // Both signature captions have to be present, and "Página 1 de 1" also fixes that this small
    // settlement takes a single page.
    for (const QString& esperado : {u"BURGERS DON BETO"_s, u"Hamburguesa doble"_s, u"$89.50"_s, u"$26.85"_s,
                                    u"ENTREGA CONFORME"_s, u"RECIBE CONFORME"_s, u"Página 1 de 1"_s}) {
        EXPECT_TRUE(pdf.contains(esperado)) << esperado.toStdString() << "\n" << pdf.toStdString();
    }
    EXPECT_FALSE(pdf.contains(u"horchata"_s, Qt::CaseInsensitive));
    // The printed jobs leave the device's queue before the program goes.
    programa->startup->container()->get<ui::PrintersProvider>()->pendientes()->esperarTodo();
}

} // namespace
} // namespace korvel::test
