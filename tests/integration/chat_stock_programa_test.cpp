// The stock assistant and the replenishment report in the running program: the owner tells the assistant from
// the catalogue's header that a sauce ran out, confirms, and the counter's modifier dialog shows it sold out;
// then the report PDF is saved in the downloads folder and opened from its notice. The AI proxy is the
// stand-in's. Writes the screenshots chat_stock_programa_*.png.

#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/screens/catalogo/ai_chat_stock_screen.h"
#include "app/presentation/screens/catalogo/catalogo_lista_screen.h"
#include "app/presentation/screens/catalogo/widgets/informe_stock_dialog.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_controles.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <mutex>

namespace korvel::test {
namespace {

// Records what the program opens instead of starting a viewer.
class EnlacesGrabados : public platform::LinkOpener {
public:
    // Keeps the scheme check of the base class, so the program gets the usual answer about which
    // links it may open.
    bool canOpen(const QUrl& url) const override { return isAllowedScheme(url); }
    // Records the address and reports success, so the caller carries on as if a viewer had
    // started.
    bool open(const QUrl& url) override {
        std::lock_guard lock(_mutex);
        _abiertos << url;
        return true;
    }
    // Returns a copy taken under the lock, so the caller can read it while `open` adds more.
    QList<QUrl> abiertos() const {
        std::lock_guard lock(_mutex);
        return _abiertos;
    }

private:
    // Mutable so that the const reader can lock it too.
    mutable std::mutex _mutex;
    QList<QUrl> _abiertos;
};

// Prepares one stock-controlled product with one group of two sauces, sends the home folder to a
// temporary directory and puts the recorder in place of the link opener. All of this happens
// before the test starts the program.
class ChatStockProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(_home.isValid());
        // The old value is saved before it is overwritten, so TearDown can put it back for the
        // tests that follow in this process.
        _homeAnterior = qgetenv("HOME");
        // Set before the base SetUp, so whatever that derives from the home folder already uses
        // the temporary one.
        qputenv("HOME", _home.path().toUtf8());
        ProgramaTest::SetUp();
        // `grabados` keeps the concrete type of the same object, which lets the test read what was
        // opened.
        enlaces = grabados;
        admin->from("negocios")
            .update({{"configuracion_modulos", {{"modificadores", true}}}})
            .eq("id", negocio.toStdString())
            .execute();
        admin->from("categorias")
            .insert(
                {{"id_categoria", botanas.toStdString()}, {"id_negocio", negocio.toStdString()}, {"nombre", "Botanas"}})
            .execute();
        // Stock is controlled and stands at 4, which makes this the one item the report counts as
        // low.
        admin->from("productos")
            .insert({{"id", alitas.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"id_categoria", botanas.toStdString()},
                     {"nombre", "Alitas"},
                     {"precio_base", 120.50},
                     {"controlar_stock", true},
                     {"en_stock", 4}})
            .execute();
        admin->from("grupos_modificadores")
            .insert({{"id", salsas.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"nombre", "Salsas"},
                     {"min_selecciones", 0},
                     {"max_selecciones", 1}})
            .execute();
        // `disponible` is left out, so the options start with the table's default; the test later
        // checks that the sauce is available before the confirmation. The second option needs no
        // named id because nothing looks it up.
        admin->from("opciones_modificadores")
            .insert(Json::array({{{"id", bufalo.toStdString()},
                                  {"id_grupo", salsas.toStdString()},
                                  {"nombre", "Salsa búfalo"},
                                  {"precio_adicional", 10.50}},
                                 {{"id", nuevoId().toStdString()},
                                  {"id_grupo", salsas.toStdString()},
                                  {"nombre", "Ranch"},
                                  {"precio_adicional", 0}}}))
            .execute();
        // Ties the group to the product and comes last because it carries both ids. Without it the
        // product would have no sauces to show.
        admin->from("producto_grupos_modificadores")
            .insert({{"id_producto", alitas.toStdString()}, {"id_grupo", salsas.toStdString()}})
            .execute();
    }
    void TearDown() override {
        // The base tears down first, while HOME still points to the temporary folder; only then is
        // the old value restored.
        ProgramaTest::TearDown();
        qputenv("HOME", _homeAnterior);
    }

    // Asks the backend directly, past the program's own catalogue, so it tells what was really
    // stored. Taking element 0 relies on the row inserted in SetUp.
    bool bufaloDisponible() {
        return admin->from("opciones_modificadores")
            .select("disponible")
            .eq("id", bufalo.toStdString())
            .execute()[0]["disponible"]
            .get<bool>();
    }

    // Opens the catalogue from the rail and returns the screen, or null after recording a failure.
    // ASSERT macros cannot be used in a function that returns a value, so callers must check the
    // result.
    ui::CatalogoListaScreen* abrirCatalogo(Programa& programa, ui::TabletLayout* shell) {
        QTest::mouseClick(shell->rail()->tile(u"catalog"_s), Qt::LeftButton);
        ui::CatalogoListaScreen* pantalla = nullptr;
        // A screen left earlier may linger hidden until it is deleted: the visible one.
        if (!waitUntil([&] {
                // Cleared on every poll, so a screen that was visible in an earlier round is not
                // kept.
                pantalla = nullptr;
                for (auto* p : programa.window.findChildren<ui::CatalogoListaScreen*>()) {
                    pantalla = p->isVisible() ? p : pantalla;
                }
                return pantalla != nullptr;
            })) {
            ADD_FAILURE() << "no catalogue";
            return nullptr;
        }
        return pantalla;
    }

    std::shared_ptr<EnlacesGrabados> grabados = std::make_shared<EnlacesGrabados>();
    const QString botanas = nuevoId();
    const QString alitas = nuevoId();
    const QString salsas = nuevoId();
    const QString bufalo = nuevoId();

private:
    // Removes its folder when the fixture is destroyed, after TearDown, and the saved report goes
    // with it.
    QTemporaryDir _home;
    QByteArray _homeAnterior;
};

TEST_F(ChatStockProgramaTest, TheOwnerReportsASauceSoldOutAndTheCounterShowsIt_ThenSavesAndOpensTheReport) {
    QCursor::setPos(4000, 4000); // keep the offscreen pointer off the rail
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    ui::CatalogoListaScreen* catalogoPantalla = abrirCatalogo(*programa, shell);
    ASSERT_NE(catalogoPantalla, nullptr);
    auto catalogo = programa->startup->container()->get<ui::CatalogoProvider>();
    // Also waits for any refresh to end, so that the chat starts from a settled catalogue.
    ASSERT_TRUE(waitUntil([&] { return catalogo->productoPorId(alitas) != nullptr && !catalogo->revalidando(); },
                          std::chrono::seconds(20)));

    // "Asistente IA de Stock" in the header: the chat with its greeting.
    ASSERT_NE(catalogoPantalla->botonAsistenteStock(), nullptr);
    QTest::mouseClick(catalogoPantalla->botonAsistenteStock(), Qt::LeftButton);
    ui::AIChatStockScreen* chat = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        chat = programa->window.findChild<ui::AIChatStockScreen*>();
        return chat != nullptr && chat->isVisible();
    }));
    // Key events carry ASCII only here; the accented words go in as a paste would put them.
    QTest::keyClicks(chat->campo(), u"Se acabo la salsa "_s);
    chat->campo()->insert(u"búfalo"_s);
    QTest::keyClick(chat->campo(), Qt::Key_Return);
    // The confirm button shows only once the assistant's answer has become a proposal.
    ASSERT_TRUE(waitUntil([&] { return chat->botonConfirmar()->isVisible(); }, std::chrono::seconds(30)));
    QStringList chips;
    for (auto* l : chat->findChildren<QLabel*>(u"textoChip"_s)) {
        chips << l->text();
    }
    // Compares the whole list, so an extra proposed item would fail as well as a missing one.
    EXPECT_EQ(chips, QStringList{u"Salsa búfalo (Ingrediente): Agotado"_s});
    EXPECT_TRUE(bufaloDisponible()) << "nothing written before \"Confirmar\"";
    QCoreApplication::processEvents(); // widgets added to a shown layout show on the next turn
    saveScreenshot(programa->window, u"chat_stock_programa_propuesta"_s);

    QTest::mouseClick(chat->botonConfirmar(), Qt::LeftButton);
    // The effects are awaited in order: first the stored row, then the program's catalogue, then
    // the screen. A timeout therefore shows how far the change got.
    ASSERT_TRUE(waitUntil([&] { return !bufaloDisponible(); }, std::chrono::seconds(30)));
    ASSERT_TRUE(waitUntil(
        [&] {
            // Looked up again on each poll, because a refresh may replace the products and leave
            // an older pointer dangling.
            const auto* p = catalogo->productoPorId(alitas);
            if (p == nullptr || p->gruposPersonalizacion.empty()) {
                return false;
            }
            for (const auto& o : p->gruposPersonalizacion.front().opciones) {
                if (o.id == bufalo) {
                    return !o.disponible;
                }
            }
            return false;
        },
        std::chrono::seconds(30)))
        << "the catalogue read again after the confirmation";
    ASSERT_TRUE(waitUntil([&] { return !chat->botonConfirmar()->isVisible() && !catalogo->revalidando(); }));
    QCoreApplication::processEvents();
    saveScreenshot(programa->window, u"chat_stock_programa_confirmado"_s);

    // At the counter the product's modifier dialog shows the sauce sold out.
    QTest::mouseClick(chat->findChild<QToolButton*>(u"botonAtrasChatStock"_s), Qt::LeftButton);
    // Hidden counts as gone, since a screen that was left may exist for a while before it is
    // deleted.
    ASSERT_TRUE(waitUntil([&] {
        return programa->window.findChild<ui::AIChatStockScreen*>() == nullptr ||
               !programa->window.findChild<ui::AIChatStockScreen*>()->isVisible();
    }));
    QTest::mouseClick(catalogoPantalla->botonInicio(), Qt::LeftButton);
    auto* grid = shell->findChild<ui::ProductGrid*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(
        waitUntil([&] { return grid->isVisible() && grid->rectDe(alitas).isValid(); }, std::chrono::seconds(20)));
    // The click goes to the view's viewport because the card's rectangle is used in its
    // coordinates.
    QTest::mouseClick(grid->vista()->viewport(), Qt::LeftButton, {}, grid->rectDe(alitas).center());
    ui::ModificadoresVista* dialogo = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialogo = modificadoresAbiertos()) != nullptr; }));
    ui::ModificadorOpcionTile* tile = nullptr;
    // Finds the option by id, so the check does not depend on the order or text of the tiles.
    ASSERT_TRUE(waitUntil([&] {
        for (auto* t : dialogo->findChildren<ui::ModificadorOpcionTile*>()) {
            if (t->idOpcion() == bufalo) {
                tile = t;
            }
        }
        return tile != nullptr && tile->isVisible();
    }));
    EXPECT_FALSE(tile->disponible());
    EXPECT_TRUE(tile->agotado()->isVisible());
    QCoreApplication::processEvents();
    saveScreenshot(*dialogo->window(), u"chat_stock_programa_dialogo_agotado"_s);
    QTest::mouseClick(dialogo->botonCerrar(), Qt::LeftButton);
    // The dialog must be gone before the rail is clicked again.
    ASSERT_TRUE(waitUntil([&] { return modificadoresAbiertos() == nullptr; }));

    // The report from the catalogue's header: saved in downloads, then opened from its notice.
    catalogoPantalla = abrirCatalogo(*programa, shell);
    ASSERT_NE(catalogoPantalla, nullptr);
    ASSERT_NE(catalogoPantalla->botonInformeStock(), nullptr);
    QTest::mouseClick(catalogoPantalla->botonInformeStock(), Qt::LeftButton);
    ui::InformeStockDialog* informe = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        informe = programa->window.findChild<ui::InformeStockDialog*>();
        return informe != nullptr && informe->isVisible();
    }));
    // Only "Alitas" is counted: its stock of 4 is low, not zero. The sauce just marked sold out
    // does not add to the 0 "agotados".
    EXPECT_EQ(informe->resumen()->text(), u"Se incluirán 1 ítems en el informe (0 agotados, 1 con poco stock)."_s);
    QCoreApplication::processEvents();
    saveScreenshot(programa->window, u"chat_stock_programa_informe"_s);
    QTest::mouseClick(informe->botonGuardar(), Qt::LeftButton);
    ui::SnackBar* aviso = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            // Several notices can exist at once, so the prefix and the action button together pick
            // out the one about the saved file.
            for (auto* s : programa->window.findChildren<ui::SnackBar*>()) {
                if (s->text().startsWith(u"Guardado en: "_s) && s->actionButton() != nullptr) {
                    aviso = s;
                }
            }
            return aviso != nullptr;
        },
        std::chrono::seconds(30)))
        << avisos(&programa->window).join(u" | "_s).toStdString();
    // "Guardado en: " is 13 characters long with its final space, so the rest is the path.
    const QString ruta = aviso->text().mid(13);
    // HOME is still the temporary folder here, so this also proves that the report did not go to
    // the real downloads.
    EXPECT_TRUE(ruta.startsWith(QString::fromUtf8(qgetenv("HOME")) + u"/Downloads/Informe_Stock_"_s))
        << ruta.toStdString();
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    // A PDF file begins with these five bytes, so an empty file or one of another kind fails.
    EXPECT_TRUE(archivo.read(5) == "%PDF-");
    QTest::mouseClick(aviso->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !grabados->abiertos().isEmpty(); }));
    // The recorder must have received the file's local URL, built from the same path that the
    // notice shows.
    EXPECT_EQ(grabados->abiertos().front(), QUrl::fromLocalFile(ruta));
}

} // namespace
} // namespace korvel::test
