// The catalogue in the running program: the counter's grid shows the business's products read from the backend,
// and after a restart with the backend out of reach the same products from the device's copy.

#include "app/presentation/routing/root_view.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/apertura_caja.h"

#include <QCursor>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>

namespace korvel::test {
namespace {

class CatalogoProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        const QString categoria = nuevoId();
        admin->from("categorias")
            .insert(
                {{"id_categoria", categoria.toStdString()}, {"id_negocio", negocio.toStdString()}, {"nombre", "Tacos"}})
            .execute();
        for (const auto& [id, nombre, precio] :
             {std::tuple{taco, "Taco de suadero", 22}, std::tuple{gringa, "Gringa de pastor", 65}}) {
            admin->from("productos")
                .insert({{"id", id.toStdString()},
                         {"id_negocio", negocio.toStdString()},
                         {"id_categoria", categoria.toStdString()},
                         {"nombre", nombre},
                         {"precio_base", precio}})
                .execute();
        }
    }

    // Points every address of the bundled `.env` at a loopback port nobody listens on.
    void sinBackend() {
        QTcpServer libre;
        ASSERT_TRUE(libre.listen(QHostAddress::LocalHost, 0));
        const quint16 puerto = libre.serverPort();
        libre.close();
        QString texto = platform().envText();
        texto.replace(QRegularExpression(u"http://127\\.0\\.0\\.1:\\d+"_s), u"http://127.0.0.1:%1"_s.arg(puerto));
        QFile env(paths().bundledEnvFile);
        ASSERT_TRUE(env.open(QIODevice::WriteOnly | QIODevice::Truncate));
        env.write(texto.toUtf8());
    }

    // After the PIN: the counter, through the cash opening when the program asks for it.
    ui::TabletLayout* hastaElMostradorSinRed(Programa& programa) {
        if (!waitUntil([&] { return showing(programa.gates, u"PinLoginScreen"_s); }, std::chrono::seconds(20))) {
            ADD_FAILURE() << "no PIN screen";
            return nullptr;
        }
        typePin(qobject_cast<ui::PinLoginScreen*>(shown(programa.gates)));
        ui::TabletLayout* shell = nullptr;
        const bool llego = waitUntil(
            [&] {
                if (auto* apertura = aperturaVisible(programa.window); apertura != nullptr && !apertura->ocupado()) {
                    abrirCajaConPrimerMonto(programa.window);
                }
                shell = programa.window.findChild<ui::TabletLayout*>();
                return shell != nullptr && shell->isVisible();
            },
            std::chrono::seconds(40));
        if (!llego) {
            saveScreenshot(programa.window, u"catalogo_sin_red_fallo"_s);
            ADD_FAILURE() << "no counter without the backend";
            return nullptr;
        }
        return shell;
    }

    // Whether the counter's grid shows a card for each of `ids` (and, with `ausente`, none for it).
    static bool gridMuestra(ui::TabletLayout* shell, const QStringList& ids, const QString& ausente = {}) {
        auto* grid = shell->findChild<ui::ProductGrid*>();
        if (grid == nullptr || !grid->isVisible()) {
            return false;
        }
        for (const QString& id : ids) {
            if (!grid->rectDe(id).isValid()) {
                return false;
            }
        }
        return ausente.isEmpty() || !grid->rectDe(ausente).isValid();
    }

    const QString taco = nuevoId();
    const QString gringa = nuevoId();
};

TEST_F(CatalogoProgramaTest, TheGridShowsTheCatalogueOnlineAndAfterARestartWithoutTheBackend) {
    QCursor::setPos(4000, 4000); // keep the offscreen pointer off the rail
    signDeviceIn();
    {
        const auto programa = arrancar();
        ui::TabletLayout* shell = hastaElMostrador(*programa);
        ASSERT_NE(shell, nullptr);
        ASSERT_TRUE(waitUntil([&] { return gridMuestra(shell, {taco, gringa}); }, std::chrono::seconds(20)));
        saveScreenshot(programa->window, u"catalogo_en_linea"_s);
    }

    // A product the backend gains while this device is away never reaches it: what shows next comes from its copy.
    const QString nuevo = nuevoId();
    admin->from("productos")
        .insert({{"id", nuevo.toStdString()},
                 {"id_negocio", negocio.toStdString()},
                 {"nombre", "Quesadilla"},
                 {"precio_base", 40}})
        .execute();
    ASSERT_NO_FATAL_FAILURE(sinBackend());
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostradorSinRed(*programa);
    ASSERT_NE(shell, nullptr);
    EXPECT_TRUE(waitUntil([&] { return gridMuestra(shell, {taco, gringa}, nuevo); }, std::chrono::seconds(20)));
    saveScreenshot(programa->window, u"catalogo_sin_red"_s);
}

} // namespace
} // namespace korvel::test
