// The demand light over the business holder against the stand-in: a tap shows the level at once and saves it
// on the row and the realtime node; without the backend the selection goes back.

#include "app/data/repositories/horarios/horarios_repository_impl.h"
#include "app/data/repositories/negocio/negocio_repository_impl.h"
#include "app/presentation/providers/horarios_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/widgets/pos/semaforo_demanda_widget.h"
#include "tests/integration/session_state_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/qstring_printer.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace korvel::test {
namespace {

using core::json::Json;
using test::waitUntil;
using ui::NegocioProvider;
using ui::SemaforoDemandaWidget;

class SemaforoDemandaTest : public SessionStateTest {
protected:
    void SetUp() override {
        SessionStateTest::SetUp();
        admin->from("profiles").upsert(Json{{"id", "dueno-semaforo"}}, "id").execute();
        idNegocio = crearNegocio(QStringLiteral("Fonda Señora Peña"), QStringLiteral("dueno-semaforo"));
    }
    std::shared_ptr<platform::RealtimeDatabase> realtimeDeNegocio() {
        return std::make_shared<platform::RealtimeDatabase>(
            http, platform().firebaseDatabaseUrl.toStdString(),
            [token = platform().mintIdToken(QStringLiteral("dueno-semaforo")).toStdString()](bool) { return token; });
    }
    Json fila() { return admin->from("negocios").select("demanda_actual").eq("id", idNegocio).single(); }

    QString idNegocio;
};

TEST_F(SemaforoDemandaTest, ATapSavesTheLevelAndAFailedSaveGoesBack) {
    auto backend = backendCon({{"sub", nuevoId().toStdString()}, {"id_negocio", idNegocio.toStdString()}});
    auto negocio = std::make_shared<NegocioProvider>(
        std::make_shared<data::NegocioRepositoryImpl>(backend, preferencias, realtimeDeNegocio()));
    SemaforoDemandaWidget light(negocio, 12);
    light.resize(252, 120);
    light.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&light));
    EXPECT_EQ(light.seleccionado(), QString()); // nothing shown before the business is loaded
    ASSERT_TRUE(esperar(negocio->cargarNegocio(idNegocio)));
    EXPECT_EQ(light.seleccionado(), QStringLiteral("baja")); // a row without a level reads as low
    light.setAbiertoEnApp(false);
    EXPECT_EQ(light.findChild<QLabel*>(QStringLiteral("estadoApp"))->text(), QStringLiteral("Cerrado en app"));

    QTest::mouseClick(light.boton(QStringLiteral("alta")), Qt::LeftButton);
    EXPECT_EQ(light.seleccionado(), QStringLiteral("alta")); // at once, before the save
    ASSERT_TRUE(waitUntil([&] { return fila()["demanda_actual"] == "alta"; }));
    ASSERT_TRUE(waitUntil(
        [&] { return realtimeDeNegocio()->get("negocios/" + idNegocio.toStdString() + "/demanda_actual") == "alta"; }));

    // The app state follows the business's opening hours, read from the backend: open all day, every day.
    EXPECT_EQ(light.findChild<QLabel*>(QStringLiteral("estadoApp"))->text(), QStringLiteral("Cerrado en app"));
    for (int dia = 1; dia <= 7; ++dia) {
        admin->from("horarios")
            .insert({{"id_negocio", idNegocio.toStdString()},
                     {"dia_semana", dia},
                     {"hora_apertura", "00:00:00"},
                     {"hora_cierre", "23:59:59"}})
            .execute();
    }
    auto horarios = std::make_shared<ui::HorariosProvider>(std::make_shared<data::HorariosRepositoryImpl>(backend));
    light.seguirHorarios(horarios, idNegocio);
    ASSERT_TRUE(waitUntil([&] {
        return light.findChild<QLabel*>(QStringLiteral("estadoApp"))->text() == QStringLiteral("Abierto en app");
    }));
    QPalette oscuro = light.palette(); // as it stands in the dark rail
    oscuro.setColor(QPalette::Window, QColor(0x0F, 0x17, 0x2A));
    light.setPalette(oscuro);
    light.setAutoFillBackground(true);
    saveScreenshot(light, QStringLiteral("semaforo_demanda"));

    // The same light over a holder whose backend is gone: the new level shows, then the old one comes back.
    auto sinRed = std::make_shared<NegocioProvider>(
        std::make_shared<data::NegocioRepositoryImpl>(backendSinRed(), preferencias, realtimeDeNegocio()));
    ASSERT_TRUE(esperar(sinRed->cargarNegocio(idNegocio, negocio->negocio())));
    SemaforoDemandaWidget offline(sinRed, 14);
    offline.show();
    std::vector<QString> vistos;
    QObject::connect(sinRed.get(), &NegocioProvider::changed, [&] { vistos.push_back(offline.seleccionado()); });
    QTest::mouseClick(offline.boton(QStringLiteral("media")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !vistos.empty() && vistos.back() == QStringLiteral("alta"); }));
    EXPECT_NE(std::find(vistos.begin(), vistos.end(), QStringLiteral("media")), vistos.end());
    EXPECT_EQ(fila()["demanda_actual"], "alta");
}

} // namespace
} // namespace korvel::test
