// The active business and its module switches against the stand-in: cache first then the backend,
// optimistic edits that roll back when the write fails, and the local copies.

#include "app/data/repositories/modulos/modulos_repository_impl.h"
#include "app/data/repositories/negocio/negocio_repository_impl.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "tests/integration/session_state_fixture.h"

namespace korvel::test {
namespace {

using domain::ConfiguracionModulos;
using domain::Negocio;
using ui::ModulosProvider;
using ui::NegocioProvider;

// The tests compare three views of one business: the backend row through fila(), the stored copy
// through copiaLocal(), and what the provider shows. `admin` changes rows without passing through
// the repository, which is how a test makes the copy and the row differ.
class NegocioProviderTest : public SessionStateTest {
protected:
    void SetUp() override {
        SessionStateTest::SetUp();
        // The realtime tree opens a business's node to its people: the owner here.
        admin->from("profiles").upsert(Json{{"id", "dueno-pruebas"}}, "id").execute();
        // The phone is set so that a later edit of the transfer data, which gives no phone, can
        // show that the stored one stays.
        idNegocio = crearNegocio(QStringLiteral("Cocina Doña Lupe"), QStringLiteral("dueno-pruebas"),
                                 {{"telefono", "5550001111"}});
        // An administrator of the business, signed in with a PIN: business settings are theirs to change.
        const std::string administrador = nuevoId().toStdString();
        // The claims tie the session to this business. One fresh id serves as both user and
        // employee.
        backend = backendCon({{"sub", administrador},
                              {"id_negocio", idNegocio.toStdString()},
                              {"id_empleado", administrador},
                              {"rol_app", "admin"}});
        // This repository gets the realtime connection. The offline ones that the tests build
        // leave it out and share only the preferences.
        repositorio = std::make_shared<data::NegocioRepositoryImpl>(backend, preferencias, realtimeDeNegocio());
    }

    std::shared_ptr<platform::RealtimeDatabase> realtimeDeNegocio() {
        // The token is minted once, when the connection is made, and captured. The callback
        // ignores its argument and returns that same token each time, under the owner's identity
        // and not the administrator's.
        return std::make_shared<platform::RealtimeDatabase>(
            http, platform().firebaseDatabaseUrl.toStdString(),
            [token = platform().mintIdToken(QStringLiteral("dueno-pruebas")).toStdString()](bool) { return token; });
    }

    // Asks the backend again on each call, so a check after a write sees the current row.
    Json fila() { return admin->from("negocios").select("*").eq("id", idNegocio).single(); }
    // Without a stored copy the text "null" is parsed, which yields a JSON null where an empty
    // string would make the parser throw.
    Json copiaLocal() {
        return Json::parse(preferencias->getString(data::NegocioRepositoryImpl::claveNegocio(idNegocio))
                               .value_or("null")
                               .toStdString());
    }

    QString idNegocio;
    std::shared_ptr<platform::BackendClient> backend;
    // It writes to the same `preferencias` that the offline repositories read, and that is how
    // those find a copy.
    std::shared_ptr<data::NegocioRepositoryImpl> repositorio;
};

TEST_F(NegocioProviderTest, ReadsFillTheBaseFareAndKeepACopyThatServesOffline) {
    // The expected fare is read from the platform row and not written as a number, so a different
    // default in the database does not break the test.
    const Json plataforma = admin->from("configuracion_plataforma").select("tarifa_envio_default").eq("id", 1).single();
    const auto negocio = repositorio->getNegocio(idNegocio);
    ASSERT_TRUE(negocio.has_value());
    EXPECT_DOUBLE_EQ(negocio->tarifaEnvioBase, core::json::tolerantNumber(&plataforma["tarifa_envio_default"]).value());
    EXPECT_EQ(copiaLocal()["nombre"], "Cocina Doña Lupe");

    // With no backend, the name can only come from the copy that the read above stored.
    data::NegocioRepositoryImpl sinRed(backendSinRed(), preferencias);
    EXPECT_EQ(sinRed.getNegocio(idNegocio)->nombre, QStringLiteral("Cocina Doña Lupe"));
    // Offline, an id without a copy throws, while the connected repository below answers the same
    // question with an empty optional. Callers can thus tell "could not ask" from "does not
    // exist".
    EXPECT_THROW(sinRed.getNegocio(nuevoId()), core::KorvelException);
    // No row: absent, and the copy of another id is neither read nor written.
    EXPECT_FALSE(repositorio->getNegocio(nuevoId()).has_value());
}

TEST_F(NegocioProviderTest, CachedBusinessShowsAtOnceThenTheRevalidatedRow) {
    // This read stores the copy under the first name.
    ASSERT_TRUE(repositorio->getNegocio(idNegocio).has_value());
    // Written past the repository, so the copy keeps the old name while the row has the new one.
    admin->from("negocios").update({{"nombre", "Cocina Doña Lupe 2"}}).eq("id", idNegocio).execute();
    NegocioProvider provider(repositorio);
    // The future is already finished on return because the copy is served within the call. The new
    // name comes later, while waitUntil polls, so the old one has to be checked before that wait.
    EXPECT_TRUE(provider.cargarNegocio(idNegocio).isFinished());
    EXPECT_EQ(provider.status(), NegocioProvider::Status::loaded);
    EXPECT_EQ(provider.negocio()->nombre, QStringLiteral("Cocina Doña Lupe"));
    EXPECT_TRUE(waitUntil([&] { return provider.negocio()->nombre == QStringLiteral("Cocina Doña Lupe 2"); }));

    NegocioProvider sinCopia(repositorio);
    // The revalidation above may have refreshed the copy, so it is removed before this load. With
    // nothing to show, the provider stays in `loading` until the backend answers.
    preferencias->remove(data::NegocioRepositoryImpl::claveNegocio(idNegocio));
    const QFuture<void> carga = sinCopia.cargarNegocio(idNegocio);
    EXPECT_EQ(sinCopia.status(), NegocioProvider::Status::loading);
    ASSERT_TRUE(esperar(carga));
    EXPECT_EQ(sinCopia.status(), NegocioProvider::Status::loaded);
    EXPECT_EQ(sinCopia.negocio()->nombre, QStringLiteral("Cocina Doña Lupe 2"));
}

TEST_F(NegocioProviderTest, EditsWriteTheRowAndMergeIntoTheLocalCopy) {
    NegocioProvider provider(repositorio);
    ASSERT_TRUE(esperar(provider.cargarNegocio(idNegocio)));

    domain::DatosTransferencia datos;
    datos.activa = true;
    datos.banco = QStringLiteral("  Banco del Bajío ");
    datos.beneficiario = QStringLiteral("Guadalupe Ruiz");
    datos.cuentaClabe = QStringLiteral("030180900012345678");
    // The edit shows before the write is confirmed: status and trimmed bank name are checked ahead
    // of the wait, and the row only after it.
    const QFuture<void> guardado = provider.actualizarDatosTransferencia(datos);
    EXPECT_EQ(provider.status(), NegocioProvider::Status::saving);
    EXPECT_EQ(provider.negocio()->transferenciaBanco, QStringLiteral("Banco del Bajío"));
    ASSERT_TRUE(esperar(guardado));
    EXPECT_EQ(provider.status(), NegocioProvider::Status::saved);
    EXPECT_EQ(fila()["transferencia_banco"], "Banco del Bajío");
    EXPECT_EQ(fila()["telefono"], "5550001111"); // no phone given: not written
    EXPECT_TRUE(fila()["transferencia_instrucciones"].is_null());
    // The copy takes the edited fields as well, so a later offline start shows them.
    EXPECT_EQ(copiaLocal()["transferencia_cuenta_clabe"], "030180900012345678");
    EXPECT_EQ(provider.negocio()->telefono, QStringLiteral("5550001111"));

    domain::CambiosConfiguracionB2c cambios;
    // A value and its clear flag are set together to show which one wins: the flag does, so 300.0
    // is dropped and the column ends up null, while the interval of 45 is stored as usual.
    cambios.envioGratisMinimo = 300.0;
    cambios.clearEnvioGratisMinimo = true;
    cambios.intervaloReservaMinutos = 45;
    ASSERT_TRUE(esperar(provider.actualizarConfiguracionB2c(cambios)));
    EXPECT_TRUE(fila()["envio_gratis_minimo"].is_null());
    EXPECT_EQ(fila()["intervalo_reserva_minutos"], 45);
    EXPECT_FALSE(provider.negocio()->envioGratisMinimo.has_value());

    // Clearing takes the status from `saved` back to `loaded`.
    provider.clearStatus();
    EXPECT_EQ(provider.status(), NegocioProvider::Status::loaded);

    // A demand change goes to two places, the row and the realtime tree, and both are read back.
    ASSERT_TRUE(esperar(provider.cambiarDemandaActual(QStringLiteral("alta"))));
    EXPECT_EQ(fila()["demanda_actual"], "alta");
    // Reads through a new connection, so the value comes from the tree and not from anything the
    // repository holds.
    EXPECT_EQ(realtimeDeNegocio()->get("negocios/" + idNegocio.toStdString() + "/demanda_actual"), "alta");
}

TEST_F(NegocioProviderTest, AFailedWritePutsTheOldValuesBackAndReportsIt) {
    // The connected read stores the copy that the offline provider depends on.
    ASSERT_TRUE(repositorio->getNegocio(idNegocio).has_value());
    // This snapshot is both the starting value given to the provider and the reference for the
    // rollback checks.
    const Negocio guardado = *repositorio->getCachedNegocio(idNegocio);
    NegocioProvider provider(std::make_shared<data::NegocioRepositoryImpl>(backendSinRed(), preferencias));
    int avisos = 0;
    QObject::connect(&provider, &NegocioProvider::changed, [&] { ++avisos; });
    ASSERT_TRUE(esperar(provider.cargarNegocio(idNegocio, guardado)));
    // Offline, the revalidation re-delivers the local copy.
    ASSERT_TRUE(waitUntil([&] { return avisos == 2; }));

    domain::ConfiguracionFidelidad fidelidad;
    fidelidad.activa = true;
    fidelidad.porcentajeAcumulacion = 10.0;
    // What each notification showed: the failure may come back before the call returns.
    std::vector<std::pair<NegocioProvider::Status, bool>> vistos;
    // Status and value are recorded together at each notification, because by the time the call
    // returns the optimistic state may already be gone.
    QObject::connect(&provider, &NegocioProvider::changed,
                     [&] { vistos.emplace_back(provider.status(), provider.negocio()->fidelidadActiva); });
    QFuture<void> edicion = provider.actualizarConfiguracionFidelidad(fidelidad);
    ASSERT_TRUE(esperar(edicion));
    ASSERT_EQ(vistos.size(), 2u);
    // The flag goes from false to true with `saving`, then back to false with `error`: exactly two
    // notifications, each with a matching pair.
    EXPECT_EQ(vistos[0], std::make_pair(NegocioProvider::Status::saving, true));
    EXPECT_EQ(vistos[1], std::make_pair(NegocioProvider::Status::error, false));
    // esperar() only tells that the future has finished. Waiting on it here rethrows the exception
    // stored in it.
    EXPECT_THROW(edicion.waitForFinished(), core::KorvelException);
    EXPECT_EQ(provider.status(), NegocioProvider::Status::error);
    EXPECT_TRUE(provider.errorMessage().has_value());
    EXPECT_FALSE(provider.negocio()->fidelidadActiva);
    // The 10.0 of the failed edit is dropped along with the flag, and the earlier percentage
    // returns.
    EXPECT_DOUBLE_EQ(provider.negocio()->fidelidadPorcentajeAcumulacion, guardado.fidelidadPorcentajeAcumulacion);
    // The stored copy must not keep the failed edit either, or the next offline start would show a
    // setting that the backend never accepted.
    EXPECT_FALSE(copiaLocal()["fidelidad_activa"].get<bool>());

    std::vector<QString> demandas;
    QObject::connect(&provider, &NegocioProvider::changed,
                     [&] { demandas.push_back(provider.negocio()->demandaActual); });
    QFuture<void> demanda = provider.cambiarDemandaActual(QStringLiteral("media"));
    ASSERT_TRUE(esperar(demanda));
    // At least two notifications are needed to read the one before the last, which carries the
    // optimistic "media". Further ones ahead of it do not matter.
    ASSERT_GE(demandas.size(), 2u);
    EXPECT_EQ(demandas[demandas.size() - 2], QStringLiteral("media"));
    // Unlike the loyalty edit, a failed demand change does not throw through its future. The old
    // value simply comes back.
    EXPECT_NO_THROW(demanda.waitForFinished());
    EXPECT_EQ(provider.negocio()->demandaActual, guardado.demandaActual);
}

TEST_F(NegocioProviderTest, DemandStatisticsAverageOrdersPerWeekdayAndHourOverEightWeeks) {
    // Two days ago falls well inside the eight weeks, and one shared timestamp puts both sales in
    // the same weekday and hour.
    const QDateTime venta = QDateTime::currentDateTimeUtc().addDays(-2);
    for (int i = 0; i < 2; ++i) {
        admin->from("ventas")
            .insert({{"id_negocio", idNegocio.toStdString()},
                     {"creado_en", venta.toString(Qt::ISODateWithMs).toStdString()}})
            .execute();
    }
    NegocioProvider provider(repositorio);
    ASSERT_TRUE(esperar(provider.cargarNegocio(idNegocio)));
    // The statistics may arrive after the load has finished, so they get their own wait. Two sales
    // in one slot give a single entry.
    ASSERT_TRUE(waitUntil([&] { return provider.estadisticasDemanda().size() == 1; }));
    const Json& fila = provider.estadisticasDemanda().front();
    const QDateTime local = venta.toLocalTime();
    // Weekday and hour are those of local time, not of the UTC timestamp. Qt counts Monday as 1 up
    // to Sunday as 7, so the remainder leaves Saturday at 6 and turns Sunday into 0.
    EXPECT_EQ(fila["dia_semana"], local.date().dayOfWeek() % 7);
    EXPECT_EQ(fila["hora"], local.time().hour());
    // Two orders spread over eight weeks: 2 / 8 = 0.25.
    EXPECT_DOUBLE_EQ(core::json::tolerantNumber(&fila["promedio_pedidos"]).value(), 0.25);
}

TEST_F(NegocioProviderTest, TheSupportListComesFromItsProcedureOrElseTheTable) {
    const QString soporte = nuevoId();
    crearPerfil(soporte, {{"rol", "super_admin"}});
    // Support staff see every business; anyone else falls back to the table, where the row rules leave
    // only their own businesses.
    for (const QString& uid : {soporte, nuevoId()}) {
        // Both users share the preferences, so the list is removed before each pass and the second
        // user cannot be served the first one's.
        preferencias->remove(data::NegocioRepositoryImpl::claveSoporte());
        data::NegocioRepositoryImpl lector(backendCon({{"sub", uid.toStdString()}}), preferencias);
        const auto negocios = lector.getTodosLosNegociosSoporte();
        EXPECT_EQ(std::any_of(negocios.begin(), negocios.end(), [&](const Negocio& n) { return n.id == idNegocio; }),
                  uid == soporte);
    }
    // The key was removed at the start of the last pass, so the list read by the user without the
    // support role was stored too.
    EXPECT_TRUE(preferencias->contains(data::NegocioRepositoryImpl::claveSoporte()));
    // Only support staff may call the procedure; the others read the table.
    EXPECT_THROW(backendCon({{"sub", nuevoId().toStdString()}})->rpc("fn_superadmin_obtener_negocios_soporte"),
                 core::KorvelException);
    EXPECT_TRUE(backendCon({{"sub", soporte.toStdString()}})->rpc("fn_superadmin_obtener_negocios_soporte").is_array());
}

TEST(NegocioProviderImages, ExtensionsAreSanitised) {
    // The text after the last dot counts, lowercased and without blanks: "x.tar.webp" gives "webp"
    // and "a.JPEG " gives "jpeg". A name with no dot, nothing after it or an extension that is not
    // accepted, such as "virus.exe", falls back to "jpg".
    const std::vector<std::pair<QString, QString>> casos{{"logo.PNG", "png"},  {"foto", "jpg"},
                                                         {"foto.", "jpg"},     {"x.tar.webp", "webp"},
                                                         {"virus.exe", "jpg"}, {"a.JPEG ", "jpeg"}};
    for (const auto& [archivo, esperado] : casos) {
        EXPECT_EQ(NegocioProvider::sanitizeImageExt(archivo), esperado) << archivo.toStdString();
    }
}

class ModulosProviderTest : public SessionStateTest {
protected:
    void SetUp() override {
        SessionStateTest::SetUp();
        idNegocio = crearNegocio(QStringLiteral("Autolavado Brillo"));
        const std::string administrador = nuevoId().toStdString();
        repositorio = std::make_shared<data::ModulosRepositoryImpl>(backendCon({{"sub", administrador},
                                                                                {"id_negocio", idNegocio.toStdString()},
                                                                                {"id_empleado", administrador},
                                                                                {"rol_app", "admin"}}),
                                                                    preferencias);
    }

    // Writes the column without touching the stored copy, so a test can set the two apart.
    void ponerColumna(const Json& valor) {
        admin->from("negocios").update({{"configuracion_modulos", valor}}).eq("id", idNegocio).execute();
    }

    QString idNegocio;
    std::shared_ptr<data::ModulosRepositoryImpl> repositorio;
};

TEST_F(ModulosProviderTest, ColumnFormsReadAsTheConfigurationAndAreKeptLocally) {
    // `columna` is the raw value put in the column; the fields after it are what the configuration
    // must read as.
    struct Caso {
        const char* nombre;
        Json columna;
        bool mesas;
        QString modoKds;
    };
    // Absent keys take their defaults, tables on and "digital". An object stored as JSON text is
    // unwrapped, and text that does not parse gives the defaults instead of an error.
    const std::vector<Caso> casos{
        {"empty object", Json::object(), true, QStringLiteral("digital")},
        {"object", {{"mesas", false}, {"modo_kds", "mixto"}}, false, QStringLiteral("mixto")},
        {"object as text", Json(Json{{"mesas", false}}.dump()), false, QStringLiteral("digital")},
        {"not json", Json("{roto"), true, QStringLiteral("digital")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ponerColumna(caso.columna);
        // Asks the backend directly, so a copy left by the previous case cannot answer for this
        // one.
        const ConfiguracionModulos leida = repositorio->refrescarConfiguracionRemota(idNegocio);
        EXPECT_EQ(leida.mesas, caso.mesas);
        EXPECT_EQ(leida.modoKds, caso.modoKds);
        const auto copia = preferencias->getString(data::ModulosRepositoryImpl::claveCache(idNegocio));
        ASSERT_TRUE(copia.has_value());
        EXPECT_EQ(ConfiguracionModulos::fromJson(Json::parse(copia->toStdString())).mesas, caso.mesas);
    }

    // A copy stored twice encoded reads too, before the backend is asked.
    preferencias->setString(data::ModulosRepositoryImpl::claveCache(idNegocio),
                            QString::fromStdString(Json(Json{{"impresoras", false}}.dump()).dump()));
    // The column still holds the malformed text of the last case, which says nothing about
    // printers, so the false can only come from the copy.
    EXPECT_FALSE(repositorio->getConfiguracion(idNegocio).impresoras);
}

TEST_F(ModulosProviderTest, LoadsTheCopyThenTheBackendAndAgainAfterEachReconnection) {
    ponerColumna({{"codigo_barras", false}});
    // The copy disagrees with the column on barcodes and turns tables off, a key that the column
    // does not mention.
    preferencias->setString(data::ModulosRepositoryImpl::claveCache(idNegocio),
                            QString::fromStdString(Json{{"codigo_barras", true}, {"mesas", false}}.dump()));
    auto senales = senalesPara(QStringLiteral("dueno-pruebas"));
    ModulosProvider provider(repositorio, senales);
    ASSERT_TRUE(esperar(provider.cargar(idNegocio)));
    EXPECT_EQ(provider.status(), ModulosProvider::Status::loaded);
    EXPECT_FALSE(provider.configuracion().codigoBarras);
    // The backend's answer replaces the copy as a whole. Tables return to their default of on,
    // where a merge would have kept the copy's false.
    EXPECT_TRUE(provider.configuracion().mesas);

    ponerColumna({{"servicios_agenda", false}});
    // The provider is not asked to load again: the reconnection signal alone must bring in the new
    // column.
    senales->notificarReconexion();
    EXPECT_TRUE(waitUntil([&] { return !provider.configuracion().serviciosAgenda; }));

    // Another business loaded: the first one's reconnection no longer refreshes.
    const QString otro = crearNegocio(QStringLiteral("Otro"));
    ASSERT_TRUE(esperar(provider.cargar(otro)));
    // The first business has the agenda off and this one has the default, so a true shows which
    // configuration is held.
    EXPECT_TRUE(provider.configuracion().serviciosAgenda);
}

TEST_F(ModulosProviderTest, EditsSaveBothColumnsAndRollBackOffline) {
    // Without a signals object the provider still loads and saves; it has no reconnections to
    // follow.
    ModulosProvider provider(repositorio, nullptr);
    ASSERT_TRUE(esperar(provider.cargar(idNegocio)));
    ASSERT_TRUE(esperar(provider.guardarIntervaloReservas(idNegocio, 20)));
    const Json fila = admin->from("negocios").select("*").eq("id", idNegocio).single();
    EXPECT_EQ(fila["intervalo_reserva_minutos"], 20);
    EXPECT_EQ(fila["configuracion_modulos"]["intervalo_reserva_minutos"], 20);
    // The save writes the full set of 11 keys and not just the edited interval.
    EXPECT_EQ(fila["configuracion_modulos"].size(), 11u);

    auto sinRed = std::make_shared<data::ModulosRepositoryImpl>(backendSinRed(), preferencias);
    ModulosProvider offline(sinRed, nullptr);
    // With the copy removed and no backend, this load has no source at all.
    preferencias->remove(data::ModulosRepositoryImpl::claveCache(idNegocio));
    ASSERT_TRUE(esperar(offline.cargar(idNegocio)));
    EXPECT_EQ(offline.status(), ModulosProvider::Status::loaded);
    EXPECT_TRUE(offline.configuracion().impresoras);
    // The load still ends as `loaded` with defaults, but these are not stored, so they cannot
    // later pass for a copy of the real configuration.
    EXPECT_FALSE(preferencias->contains(data::ModulosRepositoryImpl::claveCache(idNegocio)));

    std::vector<bool> impresoras;
    QObject::connect(&offline, &ModulosProvider::changed,
                     [&] { impresoras.push_back(offline.configuracion().impresoras); });
    const QFuture<void> toggle = offline.toggleImpresoras(idNegocio);
    ASSERT_TRUE(esperar(toggle));
    // Printers start on by default. The toggle shows false at once, and the failed write brings
    // true back in a second notification.
    EXPECT_EQ(impresoras, (std::vector<bool>{false, true}));
    EXPECT_TRUE(offline.configuracion().impresoras);
    EXPECT_TRUE(offline.errorMessage().has_value());
}

} // namespace
} // namespace korvel::test
