// Business settings written from two terminals against the stand-in: a write never undoes the other
// terminal's change, a form that raced another terminal shows the fresh values, and the configuration
// doorbell brings one terminal's change to the other.

#include "app/data/repositories/modulos/modulos_repository_impl.h"
#include "app/data/repositories/negocio/negocio_repository_impl.h"
#include "app/data/services/configuracion/escritura_guardada.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "tests/integration/session_state_fixture.h"

#include <QTemporaryDir>

namespace korvel::test {
namespace {

using namespace std::chrono_literals;
using domain::ConfiguracionModulos;
using ui::ModulosProvider;
using ui::NegocioProvider;

// One counter: its own preferences file, its own backend token and realtime client, one stand-in for both.
struct Terminal {
    std::shared_ptr<platform::SettingsPreferences> preferencias;
    std::shared_ptr<platform::BackendClient> backend;
    std::shared_ptr<data::RtdbSignalsService> senales;
    std::shared_ptr<data::ModulosRepositoryImpl> modulosRepo;
    std::shared_ptr<data::NegocioRepositoryImpl> negocioRepo;
    std::unique_ptr<ModulosProvider> modulos;
    std::unique_ptr<NegocioProvider> negocio;
};

class ConfiguracionGuardadaTest : public SessionStateTest {
protected:
    void SetUp() override {
        SessionStateTest::SetUp();
        ASSERT_TRUE(_carpeta.isValid());
        crearPerfil(duenio, Json::object());
        idNegocio = crearNegocio(QStringLiteral("Taquería Ñandú"), duenio, {{"telefono", "+525512345678"}});
    }

    void TearDown() override {
        for (Terminal* t : {&a, &b}) {
            if (t->modulos) {
                t->modulos->dispose();
            }
        }
        SessionStateTest::TearDown();
    }

    // `conTimbre`: the terminal listens to the configuration doorbell (else it only re-reads when asked).
    void armar(Terminal& t, const QString& nombre, bool conTimbre) {
        t.preferencias = std::make_shared<platform::SettingsPreferences>(_carpeta.filePath(nombre + ".ini"));
        const std::string empleado = nuevoId().toStdString();
        t.backend = backendCon({{"sub", empleado},
                                {"id_negocio", idNegocio.toStdString()},
                                {"id_empleado", empleado},
                                {"rol_app", "admin"}});
        auto rtdb = std::make_shared<platform::RealtimeDatabase>(
            http, platform().firebaseDatabaseUrl.toStdString(),
            [token = platform().mintIdToken(duenio).toStdString()](bool) { return token; });
        t.senales = conTimbre ? std::make_shared<data::RtdbSignalsService>(rtdb) : nullptr;
        t.modulosRepo = std::make_shared<data::ModulosRepositoryImpl>(t.backend, t.preferencias, rtdb);
        t.negocioRepo = std::make_shared<data::NegocioRepositoryImpl>(t.backend, t.preferencias, rtdb);
        t.modulos = std::make_unique<ModulosProvider>(t.modulosRepo, t.senales);
        t.negocio = std::make_unique<NegocioProvider>(t.negocioRepo);
        t.negocio->escucharSenales(t.senales);
        ASSERT_TRUE(esperar(t.modulos->cargar(idNegocio)));
        ASSERT_TRUE(esperar(t.negocio->cargarNegocio(idNegocio)));
    }

    Json fila() { return admin->from("negocios").select("*").eq("id", idNegocio).single(); }

    const QString duenio = nuevoId();
    QString idNegocio;
    Terminal a;
    Terminal b;

private:
    QTemporaryDir _carpeta;
};

TEST_F(ConfiguracionGuardadaTest, TwoTerminalsSwitchingModulesKeepEachOthersChange) {
    armar(a, QStringLiteral("a"), false);
    armar(b, QStringLiteral("b"), false);

    // Different modules: B still shows the switches as they were before A's save.
    ASSERT_TRUE(esperar(a.modulos->toggleMesas(idNegocio)));
    ASSERT_TRUE(b.modulos->configuracion().mesas);
    ASSERT_TRUE(esperar(b.modulos->toggleCodigoBarras(idNegocio)));
    const Json tras = fila()["configuracion_modulos"];
    EXPECT_EQ(tras["mesas"], false);
    EXPECT_EQ(tras["codigo_barras"], false);
    EXPECT_FALSE(b.modulos->configuracion().mesas) << "B now holds what it wrote, A's switch included";
    EXPECT_FALSE(b.modulos->errorMessage().has_value());

    // The same module on both: both meant "off", so it stays off rather than flipping back on.
    ASSERT_TRUE(esperar(a.modulos->toggleImpresoras(idNegocio)));
    ASSERT_TRUE(b.modulos->configuracion().impresoras);
    ASSERT_TRUE(esperar(b.modulos->toggleImpresoras(idNegocio)));
    EXPECT_EQ(fila()["configuracion_modulos"]["impresoras"], false);

    // A kitchen mode chosen on B while A changed the slot length in its own column: both kept.
    admin->from("negocios").update({{"intervalo_reserva_minutos", 45}}).eq("id", idNegocio).execute();
    ASSERT_TRUE(esperar(b.modulos->setModoKds(idNegocio, QStringLiteral("mixto"))));
    const Json final = fila();
    EXPECT_EQ(final["configuracion_modulos"]["modo_kds"], "mixto");
    EXPECT_EQ(final["intervalo_reserva_minutos"], 45);
    EXPECT_EQ(final["configuracion_modulos"]["codigo_barras"], false);
    // The device copy holds what was written.
    const auto copia = b.preferencias->getString(data::ModulosRepositoryImpl::claveCache(idNegocio));
    ASSERT_TRUE(copia.has_value());
    EXPECT_EQ(ConfiguracionModulos::fromJson(Json::parse(copia->toStdString())).modoKds, QStringLiteral("mixto"));
}

TEST_F(ConfiguracionGuardadaTest, AFormThatRacedAnotherTerminalShowsTheFreshValuesAndWritesNothing) {
    armar(a, QStringLiteral("a"), false);
    armar(b, QStringLiteral("b"), false);
    a.negocio->actualizarPerfil(std::nullopt, QStringLiteral("Taquería El Güero"), std::nullopt,
                                QStringLiteral("+525599887766"));
    ASSERT_TRUE(waitUntil([&] { return a.negocio->status() == NegocioProvider::Status::saved; }, 10s));

    b.negocio->actualizarPerfil(std::nullopt, QStringLiteral("Taquería Doña Rosa"), std::nullopt, std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return b.negocio->status() == NegocioProvider::Status::error; }, 10s));
    EXPECT_TRUE(b.negocio->cambioDeOtroEquipo());
    EXPECT_EQ(b.negocio->errorMessage(), data::ConfiguracionCambiadaException::kMensaje);
    EXPECT_EQ(b.negocio->negocio()->nombre, QStringLiteral("Taquería El Güero"));
    EXPECT_EQ(b.negocio->negocio()->telefono, QStringLiteral("+525599887766"));
    EXPECT_EQ(fila()["nombre"], "Taquería El Güero");

    // Saved again over the fresh values, it goes through.
    b.negocio->clearStatus();
    EXPECT_FALSE(b.negocio->cambioDeOtroEquipo());
    b.negocio->actualizarPerfil(std::nullopt, QStringLiteral("Taquería Doña Rosa"), std::nullopt, std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return b.negocio->status() == NegocioProvider::Status::saved; }, 10s));
    EXPECT_EQ(fila()["nombre"], "Taquería Doña Rosa");
    EXPECT_EQ(fila()["telefono"], "+525599887766");
}

TEST_F(ConfiguracionGuardadaTest, AStaleSettingsFormFailsInsteadOfUndoingTheOtherTerminal) {
    armar(a, QStringLiteral("a"), false);
    armar(b, QStringLiteral("b"), false);
    domain::DatosTransferencia datosA;
    datosA.activa = true;
    datosA.banco = QStringLiteral("Banco del Bajío");
    datosA.beneficiario = QStringLiteral("Guadalupe Peña");
    datosA.cuentaClabe = QStringLiteral("030180900012345678");
    ASSERT_TRUE(esperar(a.negocio->actualizarDatosTransferencia(datosA)));

    domain::DatosTransferencia datosB = datosA;
    datosB.banco = QStringLiteral("Banorte");
    datosB.cuentaClabe = QStringLiteral("072180000000000001");
    ASSERT_TRUE(esperar(b.negocio->actualizarDatosTransferencia(datosB)));
    EXPECT_EQ(b.negocio->status(), NegocioProvider::Status::error);
    EXPECT_EQ(b.negocio->errorMessage(), data::ConfiguracionCambiadaException::kMensaje);
    EXPECT_TRUE(b.negocio->cambioDeOtroEquipo());
    EXPECT_EQ(fila()["transferencia_banco"], "Banco del Bajío");
    EXPECT_TRUE(
        waitUntil([&] { return b.negocio->negocio()->transferenciaBanco == QStringLiteral("Banco del Bajío"); }, 10s))
        << "B shows what is stored now";

    // One value alone goes through over the other terminal's form: it has nothing else to undo.
    ASSERT_TRUE(esperar(b.negocio->actualizarPorcentajeAnticipoReserva(40)));
    EXPECT_EQ(fila()["porcentaje_anticipo_reserva"], 40);
    EXPECT_EQ(fila()["transferencia_cuenta_clabe"], "030180900012345678");
}

TEST_F(ConfiguracionGuardadaTest, ARefusedWriteIsAFailureNotARace) {
    // A token of another business: the row rules let it change nothing.
    const std::string extrano = nuevoId().toStdString();
    const data::EscrituraGuardada escritura(
        backendCon({{"sub", extrano}, {"id_negocio", nuevoId().toStdString()}, {"rol_app", "admin"}}));
    const Json vistos{{"nombre", "Taquería Ñandú"}};
    try {
        escritura.guardarFormulario(idNegocio, vistos, {{"nombre", "Otro"}});
        ADD_FAILURE() << "the write went through";
    } catch (const data::ConfiguracionCambiadaException&) {
        ADD_FAILURE() << "a refusal reported as another terminal's change";
    } catch (const core::KorvelException&) {
    }
    EXPECT_EQ(fila()["nombre"], "Taquería Ñandú");
}

TEST_F(ConfiguracionGuardadaTest, TheDoorbellBringsOneTerminalsChangeToTheOther) {
    armar(a, QStringLiteral("a"), true);
    armar(b, QStringLiteral("b"), true);
    // The value already there when a channel starts never rings: let both channels settle.
    waitUntil([] { return false; }, 1500ms);

    ASSERT_TRUE(esperar(a.modulos->toggleMesas(idNegocio)));
    EXPECT_TRUE(waitUntil([&] { return !b.modulos->configuracion().mesas; }, 15s));

    a.negocio->actualizarPerfil(std::nullopt, QStringLiteral("Taquería Ñandú Centro"), std::nullopt, std::nullopt);
    EXPECT_TRUE(waitUntil(
        [&] { return b.negocio->negocio() && b.negocio->negocio()->nombre == QStringLiteral("Taquería Ñandú Centro"); },
        15s));
    EXPECT_EQ(b.negocio->status(), NegocioProvider::Status::loaded) << "re-read silently";
}

} // namespace
} // namespace korvel::test
