// A fleet on the stand-in: the administrator records a driver's cash cut once whatever the retries, two cuts
// that meet both count, another fleet's administrator and a driver are refused, only the administrator writes
// the fleet's drivers and operators, and it reads its drivers' names.

#include "app/platform/backend/backend_exception.h"
#include "tests/integration/session_state_fixture.h"

#include <QtConcurrent/QtConcurrentRun>

namespace korvel::test {
namespace {

using namespace Qt::StringLiterals;

class FlotillaCortesTest : public SessionStateTest {
protected:
    void SetUp() override {
        SessionStateTest::SetUp();
        gerente = nuevoId();
        crearPerfil(gerente, {{"display_name", "Gerente Rayo"}, {"rol", "fleet_manager"}});
        flotilla = nuevoId();
        admin->from("flotillas")
            .insert({{"id", flotilla.toStdString()}, {"id_administrador", gerente.toStdString()}, {"nombre", "Rayo"}})
            .execute();
        for (QString* id : {&chofer, &otroChofer}) {
            *id = nuevoId();
            crearPerfil(*id, {{"display_name", id == &chofer ? "Memo Rivas" : "Sara Luna"},
                              {"telefono", "+525511223344"},
                              {"rol", "repartidor"}});
            admin->from("repartidores")
                .insert({{"id", id->toStdString()},
                         {"id_flotilla", flotilla.toStdString()},
                         {"estado_aprobacion", "aprobado"},
                         {"deuda_plataforma", 850.50}})
                .execute();
        }
    }

    double deuda(const QString& id) {
        const Json fila = admin->from("repartidores").select("deuda_plataforma").eq("id", id).single();
        return fila["deuda_plataforma"].is_string() ? std::stod(fila["deuda_plataforma"].get<std::string>())
                                                    : fila["deuda_plataforma"].get<double>();
    }
    int cortes(const QString& id) {
        return static_cast<int>(
            admin->from("cortes_repartidor_flotilla").select("id_corte").eq("id_repartidor", id).execute().size());
    }
    template <typename F>
    static QString rechazo(F&& llamada) {
        try {
            llamada();
        } catch (const platform::BackendException& error) {
            return error.code();
        }
        return {};
    }

    QString gerente;
    QString flotilla;
    QString chofer;
    QString otroChofer;
};

TEST_F(FlotillaCortesTest, ACutRetriedWithItsKeyIsRecordedOnce) {
    auto backend = backendCon({{"sub", gerente.toStdString()}});
    const std::string clave = nuevoId().toStdString();
    const Json args = {{"p_id_repartidor", chofer.toStdString()}, {"p_monto", 150.25}, {"p_id_corte", clave}};
    const Json primero = backend->rpc("fn_liquidar_deuda_repartidor_flotilla", args);
    EXPECT_EQ(primero["repetido"], false);
    const Json repetido = backend->rpc("fn_liquidar_deuda_repartidor_flotilla", args);
    EXPECT_EQ(repetido["repetido"], true);
    EXPECT_DOUBLE_EQ(deuda(chofer), 700.25);
    EXPECT_EQ(cortes(chofer), 1);
    EXPECT_DOUBLE_EQ(deuda(otroChofer), 850.50) << "a fellow driver untouched";
}

TEST_F(FlotillaCortesTest, TwoCutsThatMeetBothCount) {
    std::vector<QFuture<Json>> llamadas;
    for (int i = 0; i < 2; ++i) {
        auto backend = backendCon({{"sub", gerente.toStdString()}});
        const Json args = {
            {"p_id_repartidor", chofer.toStdString()}, {"p_monto", 0.25}, {"p_id_corte", nuevoId().toStdString()}};
        llamadas.push_back(
            QtConcurrent::run([backend, args] { return backend->rpc("fn_liquidar_deuda_repartidor_flotilla", args); }));
    }
    for (auto& l : llamadas) {
        l.waitForFinished();
    }
    EXPECT_DOUBLE_EQ(deuda(chofer), 850.00);
    EXPECT_EQ(cortes(chofer), 2);
}

TEST_F(FlotillaCortesTest, OnlyTheFleetsAdministratorWritesItsDriversOperatorsAndCuts) {
    const QString ajeno = nuevoId();
    crearPerfil(ajeno, {{"display_name", "Otro Gerente"}, {"rol", "fleet_manager"}});
    admin->from("flotillas")
        .insert({{"id", nuevoId().toStdString()}, {"id_administrador", ajeno.toStdString()}, {"nombre", "Otra"}})
        .execute();
    const Json corte = {{"p_id_repartidor", chofer.toStdString()}, {"p_monto", 10}};
    EXPECT_EQ(rechazo([&] {
                  backendCon({{"sub", ajeno.toStdString()}})->rpc("fn_liquidar_deuda_repartidor_flotilla", corte);
              }),
              u"42501"_s);
    auto comoChofer = backendCon({{"sub", otroChofer.toStdString()}});
    EXPECT_EQ(rechazo([&] { comoChofer->rpc("fn_liquidar_deuda_repartidor_flotilla", corte); }), u"42501"_s);
    // A driver changes neither a fellow's approval nor its own debt, and creates no operator.
    comoChofer->from("repartidores").update({{"estado_aprobacion", "suspendido"}}).eq("id", chofer).execute();
    comoChofer->from("repartidores").update({{"deuda_plataforma", 0}}).eq("id", otroChofer).execute();
    EXPECT_EQ(admin->from("repartidores").select("estado_aprobacion").eq("id", chofer).single()["estado_aprobacion"],
              "aprobado");
    EXPECT_DOUBLE_EQ(deuda(otroChofer), 850.50);
    EXPECT_FALSE(rechazo([&] {
                     comoChofer->from("operadores_flotilla")
                         .insert({{"id_flotilla", flotilla.toStdString()}, {"nombre", "Colado"}})
                         .execute();
                 }).isEmpty());
    EXPECT_DOUBLE_EQ(deuda(chofer), 850.50);
    EXPECT_EQ(cortes(chofer), 0);

    // The administrator approves, and reads its drivers' names.
    auto comoGerente = backendCon({{"sub", gerente.toStdString()}});
    comoGerente->from("repartidores").update({{"estado_aprobacion", "suspendido"}}).eq("id", chofer).execute();
    EXPECT_EQ(admin->from("repartidores").select("estado_aprobacion").eq("id", chofer).single()["estado_aprobacion"],
              "suspendido");
    const Json filas = comoGerente->from("repartidores")
                           .select("id, deuda_plataforma, profiles!repartidores_id_fkey(display_name, telefono)")
                           .eq("id_flotilla", flotilla)
                           .execute();
    ASSERT_EQ(filas.size(), 2u);
    for (const auto& f : filas) {
        ASSERT_TRUE(f["profiles"].is_object()) << f.dump();
        EXPECT_FALSE(f["profiles"]["display_name"].is_null()) << "no driver reads \"Sin nombre\"";
    }
}

} // namespace
} // namespace korvel::test
