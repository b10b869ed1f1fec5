// Paying a salary against the stand-in (real HTTP, real PostgreSQL): the expense, the debts, the staff credit,
// the payroll row and the pending salary each change once, whether the call ends, stops at any step or loses
// its answer, and is then sent again with the same payroll id.

#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/id_derivado.h"
#include "app/data/datasources/remote/creditos_remote_data_source.h"
#include "app/data/datasources/remote/erp_configuracion_remote_data_source.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "app/data/datasources/remote/nominas_remote_data_source.h"
#include "app/domain/entities/creditos/deudas_cliente.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/preferences/settings_preferences.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUuid>

using korvel::data::CreditosRemoteDataSource;
using korvel::data::ErpConfiguracionRemoteDataSource;
using korvel::data::ErpRemoteDataSource;
using korvel::data::NominasRemoteDataSource;
using korvel::domain::CreditoCliente;
using korvel::domain::Nomina;
using korvel::domain::NominaException;
using korvel::test::FaultMode;
using korvel::test::FaultProxy;
using korvel::test::FaultRule;
using namespace std::chrono_literals;

namespace {

QString nuevo() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

std::string s(const QString& t) {
    return t.toStdString();
}

korvel::localplatform::PgConnection pg() {
    return korvel::localplatform::PgConnection(korvel::test::localPlatform().databaseUrl.toStdString());
}

// A backend from before the one-write payroll procedure: it does not know the function.
FaultRule sinUnaEscritura() {
    FaultRule regla;
    regla.match.method = "POST";
    regla.match.pathContains = "/rpc/fn_liquidar_nomina";
    regla.mode = FaultMode::canned;
    regla.times = -1;
    regla.status = 404;
    regla.body = R"({"code":"PGRST202","message":"Could not find the function public.fn_liquidar_nomina in the )"
                 R"(schema cache","details":null,"hint":null})";
    return regla;
}

double numero(const std::string& sql, const std::vector<std::optional<std::string>>& params) {
    const auto r = pg().exec(sql, params);
    return r.rows() == 0 || r.value(0, 0).empty() ? 0.0 : std::stod(r.text(0, 0));
}

// One terminal: its HTTP client and the three data sources a liquidation writes through; the journal of
// unfinished debt plans lives in `diario`, as on a device.
struct Terminal {
    std::shared_ptr<CreditosRemoteDataSource> creditos;
    std::shared_ptr<NominasRemoteDataSource> nominas;
    std::shared_ptr<ErpConfiguracionRemoteDataSource> configuracion;
};

class NominasRemoteTest : public ::testing::Test {
protected:
    void SetUp() override {
        negocio = korvel::test::createTestBusiness(QStringLiteral("Nómina Prueba"));
        empleado = nuevo();
        auto db = pg();
        db.exec("insert into profiles (id, display_name) values ($1, 'Perfil Ana')", {s(empleado)});
        db.exec("insert into empleados_negocio (id, id_negocio, nombre_pos, telefono, rol, sueldo_base, "
                "saldo_sueldo_pendiente) values ($1, $2, 'Ana López', '5512345678', 'cajero', 3000.50, 3000.50)",
                {s(empleado), s(negocio.id)});
    }

    static std::string upstream() { return korvel::test::localPlatform().supabaseUrl.toStdString(); }

    Terminal terminal(const std::string& url = upstream()) {
        auto backend = korvel::test::backendClientFor(url, negocio.token, 3s);
        Terminal t;
        t.creditos = std::make_shared<CreditosRemoteDataSource>(backend, std::function<QString()>{}, diario());
        t.nominas = std::make_shared<NominasRemoteDataSource>(backend, std::make_shared<ErpRemoteDataSource>(backend),
                                                              t.creditos);
        t.configuracion = std::make_shared<ErpConfiguracionRemoteDataSource>(backend);
        return t;
    }
    std::shared_ptr<korvel::platform::SettingsPreferences> diario() {
        return std::make_shared<korvel::platform::SettingsPreferences>(carpeta.filePath("prefs.ini"));
    }

    QString grupo(const QString& nombre, double balance) {
        const QString id = nuevo();
        pg().exec("insert into grupos_negocio (id_grupo, id_negocio, nombre, balance) values ($1, $2, $3, $4)",
                  {s(id), s(negocio.id), s(nombre), std::to_string(balance)});
        return id;
    }
    QString ticket(double total, double pagado, const char* creado) {
        const QString id = nuevo();
        static int folio = 500;
        pg().exec(
            "insert into ventas (id_venta, id_negocio, folio, total, monto_pagado, metodo_pago, estado_venta, "
            "creado_en, telefono_cliente, nombre_cliente_mostrador) values ($1, $2, $3, $4, $5, 'credito', "
            "'Pagada', $6, '5512345678', 'Ana López')",
            {s(id), s(negocio.id), std::to_string(++folio), std::to_string(total), std::to_string(pagado), creado});
        return id;
    }
    QString vale(double monto, const char* fecha) {
        const QString id = nuevo();
        pg().exec("insert into vales_clientes (id_vale, id_negocio, folio, monto, fecha, telefono_cliente, "
                  "nombre_cliente) values ($1, $2, 'EF-900', $3, $4, '5512345678', 'Ana López')",
                  {s(id), s(negocio.id), std::to_string(monto), fecha});
        return id;
    }
    void cargoPersonal(double monto) {
        pg().exec("insert into creditos_empleados (id_negocio, id_empleado, tipo, monto) values ($1, $2, 'cargo', $3)",
                  {s(negocio.id), s(empleado), std::to_string(monto)});
    }
    std::optional<CreditoCliente> cuenta(CreditosRemoteDataSource& ds) {
        for (const auto& c : ds.getCarteraClientes(negocio.id)) {
            if (c.clienteTelefono && c.clienteTelefono->contains(QStringLiteral("5512345678"))) {
                return c;
            }
        }
        return std::nullopt;
    }

    Nomina nomina(double base, double deduccion, const std::optional<QString>& idGrupo = {}) {
        Nomina n;
        n.idNomina = nuevo();
        n.idEmpleado = empleado;
        n.idGrupo = idGrupo;
        n.idUsuario = negocio.owner;
        n.fechaInicio = QDateTime(QDate(2026, 2, 3), QTime(0, 0));
        n.fechaFin = QDateTime(QDate(2026, 2, 9), QTime(23, 59));
        n.fechaPago = QDateTime(QDate(2026, 2, 9), QTime(18, 30));
        n.sueldoBase = base;
        n.saldoSueldoLeido = pendiente(); // as the dialog read it
        n.bonoPuntualidad = 150;
        n.totalPercepciones = korvel::core::desdeCentavos(korvel::core::aCentavos(base) + 15000);
        n.deduccionPrestamos = deduccion;
        n.totalDeducciones = deduccion;
        n.sueldoNeto = korvel::core::desdeCentavos(korvel::core::aCentavos(n.totalPercepciones) -
                                                   korvel::core::aCentavos(deduccion));
        n.nombreEmpleado = QStringLiteral("Ana López");
        n.resumenAsistencia = korvel::core::json::Json{{"regla_activa", true}, {"bono_ganado", 150.0}};
        return n;
    }

    // Every figure a liquidation moves, to compare before and after a replay.
    struct Huella {
        double gastos, sumaGastos, balances, pagadoVentas, pagadoVales, abonosPersonal, nominas, pendiente, categorias;
        bool operator==(const Huella&) const = default;
    };
    Huella huella() {
        const std::string n = s(negocio.id);
        return {numero("select count(*) from erp_transacciones where id_negocio = $1", {n}),
                numero("select coalesce(sum(monto), 0) from erp_transacciones where id_negocio = $1", {n}),
                numero("select coalesce(sum(balance), 0) from grupos_negocio where id_negocio = $1", {n}),
                numero("select coalesce(sum(monto_pagado), 0) from ventas where id_negocio = $1", {n}),
                numero("select coalesce(sum(monto_pagado), 0) from vales_clientes where id_negocio = $1", {n}),
                numero("select coalesce(sum(monto), 0) from creditos_empleados where id_negocio = $1 and tipo = "
                       "'abono'",
                       {n}),
                numero("select count(*) from erp_nominas where id_negocio = $1", {n}),
                numero("select saldo_sueldo_pendiente from empleados_negocio where id = $1", {s(empleado)}),
                numero("select count(*) from erp_categorias where id_negocio = $1", {n})};
    }
    double pendiente() {
        return numero("select saldo_sueldo_pendiente from empleados_negocio where id = $1", {s(empleado)});
    }

    korvel::test::TestBusiness negocio;
    QString empleado;
    QTemporaryDir carpeta;
};

// Deduction 600.00 over a ticket of 100.25, a voucher of 50.10 and a ticket of 300.00 (oldest first), then
// 149.65 into the staff credit (balance 200): every figure exact to the centavo, and a replay changes nothing.
TEST_F(NominasRemoteTest, PagaUnaVezLiquidaDeudasEnOrdenYLaRepeticionNoCambiaNada) {
    const QString cocina = grupo(QStringLiteral("Matriz Cocina"), 10000);
    const QString cxc = grupo(QStringLiteral("Cuentas por cobrar"), 1000);
    const QString t1 = ticket(100.25, 0, "2026-01-05T10:00:00Z");
    const QString v1 = vale(50.10, "2026-01-06T10:00:00");
    const QString t2 = ticket(300, 0, "2026-01-07T10:00:00Z");
    cargoPersonal(200);
    auto t = terminal();
    const auto cuentaAna = cuenta(*t.creditos);
    ASSERT_TRUE(cuentaAna);

    const Nomina entrada = nomina(3000.50, 600);
    const auto r = t.nominas->liquidarNomina(entrada, negocio.id, cuentaAna, 600, 200);
    EXPECT_EQ(r.nomina.idNomina, entrada.idNomina);
    EXPECT_EQ(r.nomina.idGrupo, cocina);
    EXPECT_EQ(r.nomina.nombre, QStringLiteral("Matriz Cocina"));
    EXPECT_EQ(r.nomina.idTransaccion, NominasRemoteDataSource::idTransaccionNomina(entrada.idNomina));
    EXPECT_DOUBLE_EQ(r.nomina.sueldoNeto, 2550.50);
    EXPECT_TRUE(r.columnasOmitidas.isEmpty());
    ASSERT_TRUE(r.nomina.resumenAsistencia);

    const auto gasto =
        pg().exec("select monto::numeric(12, 2)::text, id_grupo, tipo_asignacion, descripcion, etiquetas::text, "
                  "fecha::text from erp_transacciones where id_transaccion = $1",
                  {s(*r.nomina.idTransaccion)});
    ASSERT_EQ(gasto.rows(), 1);
    EXPECT_EQ(gasto.text(0, 0), "2550.50");
    EXPECT_EQ(gasto.text(0, 1), s(cocina));
    EXPECT_EQ(gasto.text(0, 2), "especifico");
    EXPECT_EQ(gasto.text(0, 3), "Pago de Nómina: Ana López (3/2 al 9/2)");
    EXPECT_EQ(gasto.text(0, 4), "{nomina,personal,sueldos}");
    EXPECT_EQ(gasto.text(0, 5), "2026-02-09 18:30:00");
    EXPECT_DOUBLE_EQ(numero("select balance from grupos_negocio where id_grupo = $1", {s(cocina)}), 7449.50);
    EXPECT_DOUBLE_EQ(numero("select balance from grupos_negocio where id_grupo = $1", {s(cxc)}), 549.65);
    EXPECT_DOUBLE_EQ(numero("select monto_pagado from ventas where id_venta = $1", {s(t1)}), 100.25);
    EXPECT_DOUBLE_EQ(numero("select monto_pagado from vales_clientes where id_vale = $1", {s(v1)}), 50.10);
    EXPECT_DOUBLE_EQ(numero("select monto_pagado from ventas where id_venta = $1", {s(t2)}), 300);
    const auto abono =
        pg().exec("select monto::numeric(12, 2)::text, subtipo, concepto, id_transaccion, id_grupo, notas from "
                  "creditos_empleados where id_credito = $1",
                  {s(CreditosRemoteDataSource::idAbonoPersonalNomina(entrada.idNomina))});
    ASSERT_EQ(abono.rows(), 1);
    EXPECT_EQ(abono.text(0, 0), "149.65");
    EXPECT_EQ(abono.text(0, 1), "deduccion_nomina");
    EXPECT_EQ(abono.text(0, 2), "Deducción de nómina (3/2 al 9/2)");
    EXPECT_EQ(abono.text(0, 3), s(*r.nomina.idTransaccion));
    EXPECT_EQ(abono.text(0, 4), s(cocina));
    EXPECT_EQ(abono.text(0, 5), "Amortización automática aplicada al liquidar nómina");
    EXPECT_DOUBLE_EQ(pendiente(), 0.0);
    EXPECT_EQ(numero("select count(*) from erp_categorias where id_negocio = $1 and nombre = 'Nómina' and tipo = "
                     "'gasto' and icono = 'users' and color = '#3B82F6'",
                     {s(negocio.id)}),
              1);

    const Huella antes = huella();
    const auto otra = terminal().nominas->liquidarNomina(entrada, negocio.id, cuentaAna, 600, 200);
    const auto misma = t.nominas->liquidarNomina(entrada, negocio.id, cuentaAna, 600, 200);
    EXPECT_EQ(otra.nomina.idNomina, entrada.idNomina);
    EXPECT_EQ(misma.nomina.idTransaccion, r.nomina.idTransaccion);
    EXPECT_EQ(huella(), antes);
}

// A ticket paid in part keeps "pendiente_pago" with its paid amount raised; nothing goes to the staff credit
// when the receivables took some and the staff balance is 0.
TEST_F(NominasRemoteTest, DeduccionMenorQueLaDeudaPagaEnParteElTicketMasNuevo) {
    grupo(QStringLiteral("Matriz"), 0);
    const QString t1 = ticket(120.40, 20.40, "2026-01-05T10:00:00Z");
    const QString t2 = ticket(200, 0, "2026-01-07T10:00:00Z");
    auto t = terminal();
    t.nominas->liquidarNomina(nomina(1000, 150.01), negocio.id, cuenta(*t.creditos), 150.01, 0);
    const auto r = pg().exec(
        "select monto_pagado::numeric(12, 2)::text, estado_venta from ventas where id_venta in ($1, $2) order by "
        "creado_en",
        {s(t1), s(t2)});
    EXPECT_EQ(r.text(0, 0), "120.40");
    EXPECT_EQ(r.text(0, 1), "Pagada");
    EXPECT_EQ(r.text(1, 0), "50.01");
    EXPECT_EQ(r.text(1, 1), "pendiente_pago");
    EXPECT_EQ(numero("select count(*) from creditos_empleados where id_negocio = $1", {s(negocio.id)}), 0);
}

// No group anywhere: the expense goes to the whole business and moves no balance; an existing category named
// without the accent does not count; a net of 0 still books the expense; one centavo of deduction is paid.
TEST_F(NominasRemoteTest, SinGruposNetoCeroYUnCentavoDeDeduccion) {
    pg().exec("insert into erp_categorias (id_negocio, nombre, tipo) values ($1, 'Nomina', 'gasto')", {s(negocio.id)});
    auto t = terminal();
    Nomina n = nomina(0.01, 0.01);
    n.bonoPuntualidad = 0;
    n.totalPercepciones = 0.01;
    n.sueldoNeto = 0;
    const auto r = t.nominas->liquidarNomina(n, negocio.id, std::nullopt, 0.01, 0);
    EXPECT_FALSE(r.nomina.idGrupo);
    const auto gasto =
        pg().exec("select monto::numeric(12, 2)::text, id_grupo, tipo_asignacion from erp_transacciones where "
                  "id_negocio = $1",
                  {s(negocio.id)});
    ASSERT_EQ(gasto.rows(), 1);
    EXPECT_EQ(gasto.text(0, 0), "0.00");
    EXPECT_TRUE(gasto.value(0, 1).empty());
    EXPECT_EQ(gasto.text(0, 2), "matriz");
    EXPECT_EQ(numero("select monto from creditos_empleados where id_negocio = $1", {s(negocio.id)}), 0.01);
    EXPECT_DOUBLE_EQ(pendiente(), 3000.49);
    // A second payroll of the business finds the category the first one made.
    t.nominas->liquidarNomina(nomina(10.50, 0), negocio.id, std::nullopt, 0, 0);
    EXPECT_EQ(numero("select count(*) from erp_categorias where id_negocio = $1", {s(negocio.id)}), 2);
    EXPECT_DOUBLE_EQ(pendiente(), 2989.99);
}

TEST_F(NominasRemoteTest, SinIdentificadorNoEscribeNada) {
    Nomina n = nomina(100, 0);
    n.idNomina.clear();
    try {
        terminal().nominas->liquidarNomina(n, negocio.id, std::nullopt, 0, 0);
        FAIL();
    } catch (const NominaException& error) {
        EXPECT_FALSE(error.aplicadoEnParte());
    }
    EXPECT_EQ(numero("select count(*) from erp_transacciones where id_negocio = $1", {s(negocio.id)}), 0);
}

// On a backend without the one-write procedure, a refused expense is "nothing applied" only while no try of this
// payroll stored it; once one did (the retry after a later step failed), a refusal is "applied in part", so the
// caller keeps the same id.
TEST_F(NominasRemoteTest, GastoRechazadoEsNadaAplicadoSoloSiNingunIntentoLoGuardo) {
    grupo(QStringLiteral("Matriz"), 0);
    FaultProxy proxy(upstream());
    proxy.addRule(sinUnaEscritura());
    FaultRule rechazo;
    rechazo.match.method = "POST";
    rechazo.match.pathContains = "/rpc/fn_registrar_gasto_nomina";
    rechazo.mode = FaultMode::canned;
    rechazo.status = 503;
    proxy.addRule(rechazo);
    auto t = terminal(proxy.url());
    const Nomina n = nomina(100, 0);
    auto alcance = [&] {
        try {
            t.nominas->liquidarNomina(n, negocio.id, std::nullopt, 0, 0);
        } catch (const NominaException& error) {
            return error.alcance();
        }
        return NominaException::Alcance::nadaAplicado; // not reached: the test fails below
    };
    EXPECT_EQ(alcance(), NominaException::Alcance::nadaAplicado);
    EXPECT_EQ(huella().gastos, 0);

    FaultRule sinNomina;
    sinNomina.match.method = "POST";
    sinNomina.match.pathContains = "/rest/v1/erp_nominas";
    sinNomina.mode = FaultMode::refuse;
    proxy.addRule(sinNomina);
    EXPECT_ANY_THROW(t.nominas->liquidarNomina(n, negocio.id, std::nullopt, 0, 0)); // the expense is booked
    proxy.addRule(rechazo);
    EXPECT_EQ(alcance(), NominaException::Alcance::aplicadoEnParte);
    EXPECT_EQ(t.nominas->liquidarNomina(n, negocio.id, std::nullopt, 0, 0).nomina.idNomina, n.idNomina);
    EXPECT_EQ(huella().gastos, 1);
    EXPECT_EQ(huella().nominas, 1);
}

// Each write of a liquidation, stopped (refused) or applied with its answer lost, then sent again with the same
// payroll id from a terminal started afresh on the same device: each table changes exactly once. `porPasos`: the
// cut one is on a backend without the one-write procedure (the debts' own steps exist only there), and the retry
// reaches the current one.
struct Corte {
    const char* nombre;
    const char* metodo;
    const char* ruta;
    FaultMode modo;
    int saltar = 0;
    bool porPasos = false;
};

class NominasCorteTest : public NominasRemoteTest, public ::testing::WithParamInterface<Corte> {};

TEST_P(NominasCorteTest, DetenidaEnUnPasoYRepetidaCambiaCadaTablaUnaVez) {
    grupo(QStringLiteral("Matriz"), 5000);
    grupo(QStringLiteral("Cuentas por cobrar"), 0);
    ticket(100.25, 0, "2026-01-05T10:00:00Z");
    vale(50.10, "2026-01-06T10:00:00");
    ticket(300, 0, "2026-01-07T10:00:00Z");
    cargoPersonal(200);
    const Nomina entrada = nomina(3000.50, 600);

    // The same payroll paid on a sound line, in a twin business, gives the figures to expect.
    Huella esperada{};
    {
        auto t = terminal();
        const auto c = cuenta(*t.creditos);
        ASSERT_TRUE(c);
        FaultProxy proxy(upstream());
        FaultRule regla;
        regla.match.method = GetParam().metodo;
        regla.match.pathContains = GetParam().ruta;
        regla.mode = GetParam().modo;
        regla.skip = GetParam().saltar;
        proxy.addRule(regla);
        if (GetParam().porPasos) {
            proxy.addRule(sinUnaEscritura());
        }
        auto cortada = terminal(proxy.url());
        try {
            cortada.nominas->liquidarNomina(entrada, negocio.id, c, 600, 200);
            ADD_FAILURE() << "la liquidación debía cortarse";
        } catch (const NominaException& error) {
            if (error.aplicadoEnParte()) {
                EXPECT_EQ(error.message(), NominaException::mensajeEnParte());
            }
        }
        EXPECT_EQ(proxy.hits(0), 1);
        // Started afresh: no plan in memory, only the device journal.
        terminal().nominas->liquidarNomina(entrada, negocio.id, c, 600, 200);
        esperada = huella();
        terminal().nominas->liquidarNomina(entrada, negocio.id, c, 600, 200);
        EXPECT_EQ(huella(), esperada);
    }
    EXPECT_EQ(esperada.gastos, 1);
    EXPECT_DOUBLE_EQ(esperada.sumaGastos, 2550.50);
    EXPECT_DOUBLE_EQ(esperada.balances, 5000 - 2550.50 - 450.35);
    EXPECT_DOUBLE_EQ(esperada.pagadoVentas, 400.25);
    EXPECT_DOUBLE_EQ(esperada.pagadoVales, 50.10);
    EXPECT_DOUBLE_EQ(esperada.abonosPersonal, 149.65);
    EXPECT_EQ(esperada.nominas, 1);
    EXPECT_DOUBLE_EQ(esperada.pendiente, 0.0);
    EXPECT_EQ(esperada.categorias, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Pasos, NominasCorteTest,
    ::testing::Values(
        Corte{"una_escritura_rechazada", "POST", "/rpc/fn_liquidar_nomina", FaultMode::refuse},
        Corte{"una_escritura_sin_respuesta", "POST", "/rpc/fn_liquidar_nomina", FaultMode::forwardThenDrop},
        Corte{"ticket_sin_respuesta", "PATCH", "/rest/v1/ventas", FaultMode::forwardThenDrop, 0, true},
        Corte{"segundo_ticket_rechazado", "PATCH", "/rest/v1/ventas", FaultMode::refuse, 1, true},
        Corte{"vale_sin_respuesta", "PATCH", "/rest/v1/vales_clientes", FaultMode::forwardThenDrop, 0, true},
        Corte{"cxc_sin_respuesta", "POST", "/rest/v1/rpc/fn_mover_balance_credito", FaultMode::forwardThenDrop, 0,
              true},
        Corte{"gasto_rechazado", "POST", "/rpc/fn_registrar_gasto_nomina", FaultMode::refuse, 0, true},
        Corte{"gasto_sin_respuesta", "POST", "/rpc/fn_registrar_gasto_nomina", FaultMode::forwardThenDrop, 0, true},
        Corte{"abono_personal_por_pasos_sin_respuesta", "POST", "/rest/v1/creditos_empleados",
              FaultMode::forwardThenDrop, 0, true},
        Corte{"nomina_rechazada", "POST", "/rest/v1/erp_nominas", FaultMode::refuse, 0, true},
        Corte{"nomina_sin_respuesta", "POST", "/rest/v1/erp_nominas", FaultMode::forwardThenDrop, 0, true},
        Corte{"descuento_sin_respuesta", "POST", "/rpc/descontar_saldo_nomina_empleado", FaultMode::forwardThenDrop, 0,
              true}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Who pays a payroll is decided before anything is written, by the same rule the procedures and the row rules
// hold: an administrator or a cashier pays it whole (the expense, the row and the lower pending salary in one
// write); anyone else is refused with nothing stored. A refused write stores nothing; one whose answer was lost
// stored it all, and its retry completes it once.
struct QuienPaga {
    const char* rol;
    bool paga;
};

class NominasQuienPagaTest : public NominasRemoteTest, public ::testing::WithParamInterface<QuienPaga> {
protected:
    // What a PIN login on the business's terminal gives the operator.
    std::string tokenOperador(const QString& idOperador) const {
        return s(korvel::test::localPlatform().mintToken({{"sub", s(idOperador)},
                                                          {"role", "authenticated"},
                                                          {"id_negocio", s(negocio.id)},
                                                          {"is_terminal", true},
                                                          {"id_empleado", s(idOperador)},
                                                          {"rol_app", GetParam().rol}}));
    }
    Terminal terminalDe(const std::string& url, const std::string& token) {
        auto backend = korvel::test::backendClientFor(url, token, 3s);
        Terminal t;
        t.creditos = std::make_shared<CreditosRemoteDataSource>(backend, std::function<QString()>{}, diario());
        t.nominas = std::make_shared<NominasRemoteDataSource>(backend, std::make_shared<ErpRemoteDataSource>(backend),
                                                              t.creditos);
        return t;
    }
};

TEST_P(NominasQuienPagaTest, SePagaEnteraONoSeEmpieza) {
    grupo(QStringLiteral("Matriz"), 5000);
    const QString operador = nuevo();
    pg().exec("insert into profiles (id, display_name) values ($1, 'Operador')", {s(operador)});
    pg().exec("insert into empleados_negocio (id, id_negocio, nombre_pos, rol) values ($1, $2, 'Operador', $3)",
              {s(operador), s(negocio.id), GetParam().rol});
    pg().exec("update empleados_negocio set sueldo_base = 2350.75, saldo_sueldo_pendiente = 2350.75 where id = $1",
              {s(empleado)});
    const std::string token = tokenOperador(operador);
    Nomina n = nomina(2350.75, 0);
    n.idUsuario = operador;
    n.nombreEmpleado = QStringLiteral("Beto");

    if (!GetParam().paga) {
        try {
            terminalDe(upstream(), token).nominas->liquidarNomina(n, negocio.id, std::nullopt, 0, 0);
            ADD_FAILURE() << "debía rechazarse";
        } catch (const NominaException& error) {
            EXPECT_FALSE(error.aplicadoEnParte());
            EXPECT_EQ(error.message(), NominaException::mensajeQuienPaga());
        }
        EXPECT_EQ(huella().gastos, 0);
        EXPECT_EQ(huella().nominas, 0);
        EXPECT_DOUBLE_EQ(pendiente(), 2350.75);
        // Past the client, the procedures and the row rule hold the same line.
        auto directo = korvel::test::backendClientFor(upstream(), token, 3s);
        EXPECT_ANY_THROW(directo->rpc(
            "descontar_saldo_nomina_empleado",
            {{"p_id_negocio", s(negocio.id)}, {"p_id_empleado", s(empleado)}, {"p_monto_liquidado", 2350.75}}));
        EXPECT_ANY_THROW(directo->from("erp_nominas")
                             .insert({{"id_nomina", s(nuevo())},
                                      {"id_negocio", s(negocio.id)},
                                      {"id_empleado", s(empleado)},
                                      {"sueldo_neto", 2350.75}})
                             .execute());
        EXPECT_DOUBLE_EQ(pendiente(), 2350.75);
        EXPECT_EQ(huella().nominas, 0);
        return;
    }

    const Huella antes = huella();
    FaultProxy proxy(upstream());
    FaultRule unaEscritura;
    unaEscritura.match.method = "POST";
    unaEscritura.match.pathContains = "/rpc/fn_liquidar_nomina";
    unaEscritura.mode = FaultMode::canned;
    proxy.addRule(unaEscritura);
    try {
        terminalDe(proxy.url(), token).nominas->liquidarNomina(n, negocio.id, std::nullopt, 0, 0);
        ADD_FAILURE() << "debía fallar";
    } catch (const NominaException& error) {
        EXPECT_FALSE(error.aplicadoEnParte());
    }
    EXPECT_EQ(huella(), antes);
    EXPECT_DOUBLE_EQ(pendiente(), 2350.75);

    // Stored whole, its answer lost: the salary is no longer owed.
    unaEscritura.mode = FaultMode::forwardThenDrop;
    proxy.addRule(unaEscritura);
    EXPECT_THROW(terminalDe(proxy.url(), token).nominas->liquidarNomina(n, negocio.id, std::nullopt, 0, 0),
                 NominaException);
    EXPECT_EQ(proxy.hits(1), 1);
    EXPECT_EQ(huella().gastos, 1);
    EXPECT_EQ(huella().nominas, 1);
    EXPECT_DOUBLE_EQ(pendiente(), 0.0);

    // The retry with the same id completes it, once.
    const auto r = terminalDe(upstream(), token).nominas->liquidarNomina(n, negocio.id, std::nullopt, 0, 0);
    EXPECT_EQ(r.nomina.idNomina, n.idNomina);
    const Huella completa = huella();
    EXPECT_EQ(completa.gastos, 1);
    EXPECT_DOUBLE_EQ(completa.sumaGastos, 2500.75);
    EXPECT_EQ(completa.nominas, 1);
    EXPECT_DOUBLE_EQ(completa.pendiente, 0.0);
    terminalDe(upstream(), token).nominas->liquidarNomina(n, negocio.id, std::nullopt, 0, 0);
    EXPECT_EQ(huella(), completa);
}

INSTANTIATE_TEST_SUITE_P(Roles, NominasQuienPagaTest,
                         ::testing::Values(QuienPaga{"cajero", true}, QuienPaga{"admin", true},
                                           QuienPaga{"mesero", false}, QuienPaga{"cocinero", false},
                                           QuienPaga{"lavador", false}),
                         [](const auto& info) { return std::string(info.param.rol); });

// A backend without the newer payroll columns (nor the one-write procedure) keeps the payroll without them and
// says which; any other refusal of the row is a failure, never a silent retry.
TEST_F(NominasRemoteTest, LaFilaSinColumnasNuevasSoloAnteUnPGRST204QueLasNombra) {
    grupo(QStringLiteral("Matriz"), 0);
    FaultProxy proxy(upstream());
    proxy.addRule(sinUnaEscritura());
    FaultRule sinColumna;
    sinColumna.match.method = "POST";
    sinColumna.match.pathContains = "/rest/v1/erp_nominas";
    sinColumna.mode = FaultMode::canned;
    sinColumna.status = 400;
    sinColumna.body = R"({"code":"PGRST204","message":"Could not find the 'resumen_asistencia' column of )"
                      R"('erp_nominas' in the schema cache","details":null,"hint":null})";
    proxy.addRule(sinColumna);
    auto t = terminal(proxy.url());
    const auto r = t.nominas->liquidarNomina(nomina(100, 0), negocio.id, std::nullopt, 0, 0);
    EXPECT_EQ(r.columnasOmitidas, QStringList{QStringLiteral("resumen_asistencia")});
    EXPECT_FALSE(r.nomina.resumenAsistencia);

    FaultRule otroError = sinColumna;
    otroError.body = R"({"code":"23514","message":"violates check constraint","details":null,"hint":null})";
    proxy.addRule(otroError);
    try {
        t.nominas->liquidarNomina(nomina(100, 0), negocio.id, std::nullopt, 0, 0);
        FAIL();
    } catch (const NominaException& error) {
        EXPECT_TRUE(error.aplicadoEnParte()); // the expense is booked; a retry completes it
    }
    EXPECT_EQ(numero("select count(*) from erp_nominas where id_negocio = $1", {s(negocio.id)}), 1);
}

// The history reads every page (more than one page of rows), newest payment first, names from the staff row.
TEST_F(NominasRemoteTest, HistorialCompletoMasNuevoPrimero) {
    pg().exec("insert into erp_nominas (id_negocio, id_empleado, fecha_pago, sueldo_neto) select $1, $2, "
              "timestamptz '2026-01-01 12:00Z' + make_interval(mins => g), 10.50 from generate_series(1, 1005) g",
              {s(negocio.id), s(empleado)});
    const auto nominas = terminal().nominas->getNominas(negocio.id);
    ASSERT_EQ(nominas.size(), 1005u);
    EXPECT_GT(nominas.front().fechaPago, nominas.back().fechaPago);
    EXPECT_EQ(nominas.front().nombreEmpleado, QStringLiteral("Ana López"));
    EXPECT_EQ(nominas.front().telefono, QStringLiteral("5512345678"));
    EXPECT_DOUBLE_EQ(nominas.back().sueldoNeto, 10.50);
}

// Accrual: one base salary per weekly cut since the start, a repeat adds nothing; the period restart sets the
// day and start and may zero the pending salaries; a payroll may leave the pending salary below zero.
TEST_F(NominasRemoteTest, DevengoUnaVezPorSemanaYReinicioDePeriodo) {
    auto t = terminal();
    pg().exec("update empleados_negocio set saldo_sueldo_pendiente = 0, creado_en = now() - interval '60 days' where "
              "id = $1",
              {s(empleado)});
    const QDate hoy = QDateTime::currentDateTimeUtc().addSecs(-6 * 3600).date();
    // Started 15 days ago: two or three cuts on the chosen weekday have passed, depending on the weekday.
    const QDateTime inicio(hoy.addDays(-15), QTime(0, 0));
    int esperados = 0;
    for (QDate d = inicio.date(); d <= hoy; d = d.addDays(1)) {
        esperados += d.dayOfWeek() == 6 ? 1 : 0;
    }
    t.configuracion->reiniciarPeriodoNomina(6, inicio, negocio.id, false);
    EXPECT_EQ(t.nominas->sincronizarDevengoNomina(negocio.id), esperados);
    EXPECT_EQ(t.nominas->sincronizarDevengoNomina(negocio.id), 0);
    EXPECT_DOUBLE_EQ(pendiente(), 3000.50 * esperados);

    const auto config = t.configuracion->getConfiguracion(negocio.id);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->diaCorteNomina, 6);
    EXPECT_EQ(config->fechaInicioNomina, inicio);

    t.nominas->liquidarNomina(nomina(3000.50 * (esperados + 1), 0), negocio.id, std::nullopt, 0, 0);
    EXPECT_DOUBLE_EQ(pendiente(), 0.0); // paid ahead: the pending salary never goes below zero
    t.configuracion->reiniciarPeriodoNomina(3, QDateTime(hoy, QTime(0, 0)), negocio.id, true);
    EXPECT_DOUBLE_EQ(pendiente(), 0.0);
    EXPECT_EQ(t.configuracion->getConfiguracion(negocio.id)->diaCorteNomina, 3);
}

// Settings: a business without a row has none; the first save creates it with the column defaults for the
// period; a save never writes the period, so it cannot undo a restart made elsewhere.
TEST_F(NominasRemoteTest, ConfiguracionGuardadaNuncaEscribeElPeriodo) {
    auto t = terminal();
    EXPECT_FALSE(t.configuracion->getConfiguracion(negocio.id));
    auto valor = korvel::domain::ErpConfiguracion::porDefecto(negocio.id);
    valor.diaCorteNomina = 2;
    valor.bonoPuntualidadActivo = true;
    valor.bonoPuntualidadMonto = 175.50;
    const auto guardada = t.configuracion->guardarConfiguracion(valor);
    EXPECT_EQ(guardada.configuracion.diaCorteNomina, 6);
    EXPECT_TRUE(guardada.configuracion.exigirPinErp);
    EXPECT_DOUBLE_EQ(guardada.configuracion.bonoPuntualidadMonto, 175.50);
    EXPECT_EQ(guardada.configuracion.bonoPuntualidadRetardosPerdida, 1);
    EXPECT_EQ(guardada.configuracion.toleranciaRetardoDefault, 10);

    const QDateTime inicio(QDate(2026, 3, 2), QTime(8, 0));
    terminal().configuracion->reiniciarPeriodoNomina(4, inicio, negocio.id, false);
    valor.monedaSimbolo = QStringLiteral("MX$");
    const auto otra = t.configuracion->guardarConfiguracion(valor); // still holding day 2 and no start
    EXPECT_EQ(otra.configuracion.diaCorteNomina, 4);
    EXPECT_EQ(otra.configuracion.fechaInicioNomina, inicio);
    EXPECT_EQ(otra.configuracion.monedaSimbolo, QStringLiteral("MX$"));
}

TEST_F(NominasRemoteTest, ConfiguracionSinColumnasNuevasSoloAnteUnPGRST204) {
    FaultProxy proxy(upstream());
    FaultRule sinColumna;
    sinColumna.match.method = "POST";
    sinColumna.match.pathContains = "/rest/v1/erp_configuracion";
    sinColumna.mode = FaultMode::canned;
    sinColumna.status = 400;
    sinColumna.body = R"({"code":"PGRST204","message":"Could not find the 'tolerancia_retardo_default' column of )"
                      R"('erp_configuracion' in the schema cache","details":null,"hint":null})";
    proxy.addRule(sinColumna);
    auto t = terminal(proxy.url());
    auto valor = korvel::domain::ErpConfiguracion::porDefecto(negocio.id);
    valor.toleranciaRetardoDefault = 25;
    valor.monedaCodigo = QStringLiteral("USD");
    const auto guardada = t.configuracion->guardarConfiguracion(valor);
    EXPECT_EQ(guardada.columnasOmitidas, QStringList{QStringLiteral("tolerancia_retardo_default")});
    EXPECT_EQ(guardada.configuracion.toleranciaRetardoDefault, 10);
    EXPECT_EQ(guardada.configuracion.monedaCodigo, QStringLiteral("USD"));

    FaultRule caido = sinColumna;
    caido.status = 503;
    caido.body = R"({"code":"","message":"Servicio no disponible","details":null,"hint":null})";
    proxy.addRule(caido);
    valor.monedaCodigo = QStringLiteral("EUR");
    EXPECT_ANY_THROW(t.configuracion->guardarConfiguracion(valor));
    EXPECT_EQ(t.configuracion->getConfiguracion(negocio.id)->monedaCodigo, QStringLiteral("USD"));
}

// Salary settings: the inherit flag writes both bonus columns empty; a missing employee is an error.
TEST_F(NominasRemoteTest, ConfiguracionSalarialYHerenciaDelBono) {
    auto t = terminal();
    korvel::domain::ConfiguracionSalarial c;
    c.sueldoBase = 3500.75;
    c.topeRetencion = 30;
    c.descuentoPrestamoSemanal = 250.10;
    c.bonoSigueAlNegocio = false;
    c.bonoPuntualidadActivo = true;
    c.bonoPuntualidadMonto = 200;
    EXPECT_TRUE(t.nominas->actualizarConfiguracionSalarial(empleado, negocio.id, c).isEmpty());
    const auto fila =
        pg().exec("select sueldo_base::numeric(12, 2)::text, descuento_prestamo_semanal::numeric(12, 2)::text, "
                  "bono_puntualidad_activo::text, bono_puntualidad_monto::numeric(12, 2)::text from empleados_negocio "
                  "where id = $1",
                  {s(empleado)});
    EXPECT_EQ(fila.text(0, 0), "3500.75");
    EXPECT_EQ(fila.text(0, 1), "250.10");
    EXPECT_EQ(fila.text(0, 2), "true");
    EXPECT_EQ(fila.text(0, 3), "200.00");
    c.bonoSigueAlNegocio = true;
    t.nominas->actualizarConfiguracionSalarial(empleado, negocio.id, c);
    const auto heredado = pg().exec(
        "select bono_puntualidad_activo, bono_puntualidad_monto from empleados_negocio where id = $1", {s(empleado)});
    EXPECT_TRUE(heredado.value(0, 0).empty());
    EXPECT_TRUE(heredado.value(0, 1).empty());
    EXPECT_ANY_THROW(t.nominas->actualizarConfiguracionSalarial(nuevo(), negocio.id, c));
}

// A retention cap is a share of the pay: outside 0-100 % the save is refused, by the client and by the backend.
TEST_F(NominasRemoteTest, UnTopeDeRetencionFueraDeCeroACienSeRechaza) {
    auto t = terminal();
    korvel::domain::ConfiguracionSalarial c;
    c.sueldoBase = 1000;
    for (const double tope : {150.0, 100.01, -0.01}) {
        c.topeRetencion = tope;
        EXPECT_THROW(t.nominas->actualizarConfiguracionSalarial(empleado, negocio.id, c),
                     korvel::core::InvalidArgumentError)
            << tope;
    }
    EXPECT_ANY_THROW(korvel::test::backendClientFor(upstream(), negocio.token, 3s)
                         ->from("empleados_negocio")
                         .update({{"tope_retencion", 150}})
                         .eq("id", s(empleado))
                         .execute());
    for (const double tope : {0.0, 100.0}) {
        c.topeRetencion = tope;
        EXPECT_NO_THROW(t.nominas->actualizarConfiguracionSalarial(empleado, negocio.id, c)) << tope;
    }
    EXPECT_EQ(numero("select tope_retencion from empleados_negocio where id = $1", {s(empleado)}), 100.0);
}

} // namespace
