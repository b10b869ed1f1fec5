// Recurring payments against the stand-in (real HTTP, real PostgreSQL), through the booking procedure and through
// the steps a backend without it gets: the read with its names in due-date order; a booking's row, balance in
// centavos and advance; an edit of a copy read before a booking; two terminals booking one due date at once; an answer
// lost and the booking retried with the same id; split shares from the booked amount; an explicit head office; an
// amount of 0; a paused template; a caller without the ledger's scope; and a refused entry that leaves nothing booked.

#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/clock.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "app/data/datasources/remote/pagos_habituales_remote_data_source.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/backend_sin_procedimiento.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <atomic>
#include <thread>

using korvel::data::ErpRemoteDataSource;
using korvel::data::PagosHabitualesRemoteDataSource;
using korvel::domain::PagoHabitual;
using korvel::domain::ProrrateoItem;
using korvel::domain::pagos_habituales::SolicitudAsiento;
using korvel::test::fallaCon;
using korvel::test::FaultMode;
using korvel::test::FaultProxy;
using korvel::test::FaultRule;
using namespace std::chrono_literals;

namespace {

// Compared as exact text, both in the race and in the later repeat, so a booking that fails for
// any other reason does not count as the expected refusal.
const QString kYaAsentado = QStringLiteral("Este vencimiento ya se asentó en otra terminal.");

// Ids are made on the caller's side and without braces, so a test knows the id of a row before
// anything is stored and can look it up directly in SQL.
QString nuevo() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

std::string s(const QString& t) {
    return t.toStdString();
}

// The parameter chooses the path: true books through the procedure, false puts a proxy in front
// that makes the backend look as if it had none. Each test works in a business of its own, so
// counts and balances start from known values whatever ran before.
class PagosHabitualesRemoteTest : public ::testing::TestWithParam<bool> {
protected:
    // The groups start at 1000, 200 and 0, and the balances expected further down are worked out
    // from these figures. The category and supplier must exist before any template, because every
    // template refers to both.
    void SetUp() override {
        negocio = korvel::test::createTestBusiness(QStringLiteral("Pagos Habituales Prueba"));
        cocina = grupo("Cocina", "1000");
        barra = grupo("Barra", "200");
        postres = grupo("Postres", "0");
        categoria = nuevo();
        pg().exec("insert into erp_categorias (id_categoria_erp, id_negocio, nombre, tipo, icono, color) values "
                  "($1, $2, 'Renta del Inmueble', 'gasto', 'building', '#EC4899')",
                  {s(categoria), s(negocio.id)});
        proveedor = nuevo();
        pg().exec("insert into proveedores (id_proveedor, id_negocio, nombre) values ($1, $2, 'Inmobiliaria Sol')",
                  {s(proveedor), s(negocio.id)});
        // Only the variant without the procedure gets a proxy. From here on url() leads to it, so
        // terminals opened with no explicit base go through its rules.
        if (!conProcedimiento()) {
            proxy = std::make_unique<FaultProxy>(upstream());
            proxy->addRule(korvel::test::reglaSinProcedimiento("fn_erp_registrar_pago_habitual"));
        }
    }

    bool conProcedimiento() const { return GetParam(); }
    // Opens a new connection on each call and goes straight to the database, past the proxy.
    // Checks therefore read what was really committed, not what a data source reports.
    static korvel::localplatform::PgConnection pg() {
        return korvel::localplatform::PgConnection(korvel::test::localPlatform().databaseUrl.toStdString());
    }
    static std::string upstream() { return korvel::test::localPlatform().supabaseUrl.toStdString(); }
    std::string url() const { return proxy ? proxy->url() : upstream(); }

    // Each call builds a separate client and separate data sources, so two calls behave as two
    // terminals that share only the backend. Without arguments it uses the path under test and the
    // business's own token; an empty token also means that one.
    std::shared_ptr<PagosHabitualesRemoteDataSource> terminal(std::optional<std::string> base = std::nullopt,
                                                              std::string token = {}) const {
        auto backend = korvel::test::backendClientFor(base.value_or(url()), token.empty() ? negocio.token : token, 5s);
        return std::make_shared<PagosHabitualesRemoteDataSource>(backend,
                                                                 std::make_shared<ErpRemoteDataSource>(backend));
    }

    // The balance travels as text and is cast to numeric by PostgreSQL, so the starting figure is
    // an exact decimal and never passes through a double.
    QString grupo(const std::string& nombre, const std::string& balance) {
        const QString id = nuevo();
        pg().exec("insert into grupos_negocio (id_grupo, id_negocio, nombre, balance) values ($1, $2, $3, $4::numeric)",
                  {s(id), s(negocio.id), nombre, balance});
        return id;
    }
    // Gives the first column of the first row. No row and an empty value both come back as an
    // empty string, so an expectation with text in it also proves that the row exists.
    std::string texto(const std::string& sql, const korvel::localplatform::PgParams& params) {
        const auto r = pg().exec(sql, params);
        return r.rows() == 0 || r.value(0, 0).empty() ? std::string() : r.text(0, 0);
    }
    // Rounding to two places fixes the text form: a balance of 1000 reads as "1000.00".
    std::string balance(const QString& idGrupo) {
        return texto("select round(balance, 2)::text from grupos_negocio where id_grupo = $1", {s(idGrupo)});
    }
    // One string in the order Cocina, Barra, Postres, so a single comparison also catches money
    // that moved in the wrong group.
    std::string balances() { return balance(cocina) + " " + balance(barra) + " " + balance(postres); }
    int entradas() {
        // A count returns a row even when nothing matches, so stoi gets "0" and not an empty
        // string.
        return std::stoi(texto("select count(*) from erp_transacciones where id_negocio = $1", {s(negocio.id)}));
    }
    // The expression is pasted into the SQL, which lets a test join or round columns; the
    // parentheses make the text cast cover all of it. In SQL, joining with a NULL gives NULL,
    // which is why callers wrap nullable columns in coalesce.
    std::string columna(const QString& idPago, const std::string& expresion) {
        return texto("select (" + expresion + ")::text from erp_pagos_habituales where id_pago_habitual = $1",
                     {s(idPago)});
    }
    std::string deLaEntrada(const QString& idTransaccion, const std::string& expresion) {
        return texto("select (" + expresion + ")::text from erp_transacciones where id_transaccion = $1",
                     {s(idTransaccion)});
    }

    // A template stored through the data source, due on `vence`.
    PagoHabitual plantilla(const QDate& vence, std::optional<QString> idGrupo, const char* frecuencia = "mensual",
                           int diaPago = 0) {
        PagoHabitual p;
        p.idNegocio = negocio.id;
        p.idGrupo = std::move(idGrupo);
        p.idCategoriaErp = categoria;
        p.idProveedor = proveedor;
        p.idUsuario = negocio.owner;
        p.nombre = QStringLiteral("Renta del local");
        p.montoEstimado = 12000;
        p.frecuencia = QString::fromUtf8(frecuencia);
        // Zero means "use the day of the due date". A template due on 5 March gets payment day 5.
        p.diaPago = diaPago > 0 ? diaPago : vence.day();
        p.proximaFecha = QDateTime(vence, QTime(0, 0));
        // Saved through the direct address even when a proxy exists, so preparing a template does
        // not meet the proxy's rules. Tests go on with the returned copy, whose id they need.
        return terminal(upstream())->guardarPagoHabitual(p);
    }

    // Each booking opened a moment after the one before (the first at 10:15:30.250).
    SolicitudAsiento solicitud(double monto) {
        // The entry's id is fixed here, before anything is sent. Sending the same request again is
        // a retry, while a second call to this helper makes a different booking.
        SolicitudAsiento r;
        r.idTransaccion = nuevo();
        // The counter adds one millisecond per request: 30.250 for the first, 30.251 for the
        // second. It starts at 0 in each test, because GoogleTest builds a new fixture object for
        // each one.
        r.fecha = QDateTime(QDate(2026, 3, 12), QTime(10, 15, 30, 250)).addMSecs(abiertas++);
        r.idUsuario = negocio.owner;
        r.metodoPago = QStringLiteral("efectivo");
        r.monto = monto;
        return r;
    }

    korvel::test::TestBusiness negocio;
    QString cocina, barra, postres, categoria, proveedor;
    // Null when the procedure is in use; url() and the lost-answer test decide by that.
    std::unique_ptr<FaultProxy> proxy;
    int abiertas = 0;
};

TEST_P(PagosHabitualesRemoteTest, LaLecturaTraeLosNombresEnOrdenDeVencimiento) {
    // The later due date is stored first, so rows returned in the order they were inserted would
    // fail the check.
    const auto luego = plantilla(QDate(2026, 4, 1), cocina);
    const auto antes = plantilla(QDate(2026, 3, 1), std::nullopt);
    const auto pagos = terminal()->getPagosHabituales(negocio.id);
    // Must stop the test on failure, since the next lines index both elements.
    ASSERT_EQ(pagos.size(), 2u);
    EXPECT_EQ(pagos[0].idPagoHabitual, antes.idPagoHabitual);
    EXPECT_EQ(pagos[1].idPagoHabitual, luego.idPagoHabitual);
    EXPECT_EQ(pagos[1].nombreGrupo, QStringLiteral("Cocina"));
    EXPECT_EQ(pagos[1].nombreCategoria, QStringLiteral("Renta del Inmueble"));
    EXPECT_EQ(pagos[1].iconoCategoria, QStringLiteral("building"));
    EXPECT_EQ(pagos[1].nombreProveedor, QStringLiteral("Inmobiliaria Sol"));
    // A template without a group is still listed, with its group name unset and not an empty
    // string.
    EXPECT_EQ(pagos[0].nombreGrupo, std::nullopt);
    // The copy returned by the save carries the group name too, not only the copies from the list.
    EXPECT_EQ(luego.nombreGrupo, QStringLiteral("Cocina"));
}

TEST_P(PagosHabitualesRemoteTest, UnAsientoGuardaLaFilaMueveElSaldoYAvanzaUnCiclo) {
    // Payment day 31 with a due date at the end of January makes the next month too short for it,
    // which the advance has to handle.
    const auto pago = plantilla(QDate(2026, 1, 31), cocina, "mensual", 31);
    SolicitudAsiento r = solicitud(1234.56);
    r.nota = QStringLiteral("SPEI 778899");
    terminal()->registrarPagoRealizado(pago, r);
    EXPECT_EQ(entradas(), 1);
    EXPECT_EQ(deLaEntrada(r.idTransaccion, "round(monto, 2)"), "1234.56");
    // PostgreSQL drops trailing zeros in fractions of a second, so 30.250 prints as 30.25.
    EXPECT_EQ(deLaEntrada(r.idTransaccion, "fecha"), "2026-03-12 10:15:30.25");
    // The description is put together from the template's name and, in brackets, the note given
    // with the booking.
    EXPECT_EQ(deLaEntrada(r.idTransaccion, "descripcion"), "Pago Habitual: Renta del local (SPEI 778899)");
    EXPECT_EQ(deLaEntrada(r.idTransaccion, "etiquetas"), "{pago_habitual,mensual,gasto}");
    EXPECT_EQ(deLaEntrada(r.idTransaccion, "tipo_asignacion || ' ' || id_grupo || ' ' || metodo_pago"),
              "especifico " + s(cocina) + " efectivo");
    EXPECT_EQ(deLaEntrada(r.idTransaccion, "id_categoria_erp || ' ' || id_proveedor || ' ' || id_usuario"),
              s(categoria) + " " + s(proveedor) + " " + s(negocio.owner));
    // 1000 - 1234.56 = -234.56: a booking larger than the balance is accepted and takes the group
    // below zero. The other two groups stay as they were.
    EXPECT_EQ(balances(), "-234.56 200.00 0.00");
    // February 2026 has no day 31, so the due date lands on its last day, the 28th.
    EXPECT_EQ(columna(pago.idPagoHabitual, "proxima_fecha"), "2026-02-28");
    EXPECT_EQ(columna(pago.idPagoHabitual, "round(ultimo_monto_pagado, 2)"), "1234.56");
    // The entry keeps the local time 10:15, while this column holds an instant with a zone, here
    // 16:15 UTC, six hours later. Both must stand for the same moment. Truncating to milliseconds
    // leaves finer digits out of the comparison.
    EXPECT_EQ(columna(pago.idPagoHabitual,
                      "date_trunc('milliseconds', ultima_fecha_pago) = $$2026-03-12 16:15:30.25+00$$::timestamptz"),
              "true");

    // The next booking starts from the recorded due date: 28 February gives 31 March.
    const auto leido = terminal()->getPagosHabituales(negocio.id).front();
    EXPECT_EQ(leido.proximaFecha.date(), QDate(2026, 2, 28));
    terminal()->registrarPagoRealizado(leido, solicitud(10.50));
    // The payment day stays 31 although the last due date was the 28th. Counting on from the 28th
    // alone would give 28 March and lose the end of the month for good.
    EXPECT_EQ(columna(pago.idPagoHabitual, "proxima_fecha"), "2026-03-31");
    // -234.56 - 10.50 = -245.06.
    EXPECT_EQ(balances(), "-245.06 200.00 0.00");
}

// The form edits a copy read before another terminal booked: saving it must not take the due date back (which would
// let the booked due date be booked twice), unless the edit itself moved it.
TEST_P(PagosHabitualesRemoteTest, UnaEdicionSoloMueveElVencimientoSiLaEdicionLoMovio) {
    const PagoHabitual cargado = plantilla(QDate(2026, 1, 31), cocina, "mensual", 31);
    terminal()->registrarPagoRealizado(cargado, solicitud(100.10));
    ASSERT_EQ(columna(cargado.idPagoHabitual, "proxima_fecha"), "2026-02-28");

    // The copy still holds 31 January as its due date, while the stored row has already moved to
    // 28 February.
    PagoHabitual editado = cargado;
    editado.nombre = QStringLiteral("Renta del local y bodega");
    editado.montoEstimado = 12500.75;
    // The second argument is the due date the form was loaded with. It equals the one in the
    // edited copy, so the edit did not move it and the stored 28 February must survive while name
    // and estimate are written.
    terminal()->guardarPagoHabitual(editado, cargado.proximaFecha.date());
    EXPECT_EQ(columna(cargado.idPagoHabitual, "nombre || ' ' || round(monto_estimado, 2) || ' ' || proxima_fecha"),
              "Renta del local y bodega 12500.75 2026-02-28");
    // The last paid amount was recorded by the booking after the copy was read, so the save must
    // leave it alone as well.
    EXPECT_EQ(columna(cargado.idPagoHabitual, "round(ultimo_monto_pagado, 2)"), "100.10");

    // Now the copy says 15 March against a loaded 31 January. The two differ, so the new date is
    // written over the stored 28 February.
    editado.proximaFecha = QDateTime(QDate(2026, 3, 15), QTime(0, 0));
    terminal()->guardarPagoHabitual(editado, cargado.proximaFecha.date());
    EXPECT_EQ(columna(cargado.idPagoHabitual, "proxima_fecha"), "2026-03-15");
}

TEST_P(PagosHabitualesRemoteTest, UnIngresoSubeElSaldoDeSuGrupo) {
    PagoHabitual pago = plantilla(QDate(2026, 3, 5), barra);
    // The helper leaves the type at its default, which books as an expense, so the template is
    // saved a second time as income before it is booked.
    pago.tipo = QStringLiteral("ingreso");
    pago = terminal(upstream())->guardarPagoHabitual(pago);
    const SolicitudAsiento r = solicitud(80);
    terminal()->registrarPagoRealizado(pago, r);
    // 200 + 80 = 280: income adds to the group where an expense subtracts.
    EXPECT_EQ(balances(), "1000.00 280.00 0.00");
    EXPECT_EQ(deLaEntrada(r.idTransaccion, "etiquetas"), "{pago_habitual,mensual,ingreso}");
}

TEST_P(PagosHabitualesRemoteTest, DosTerminalesConUnMismoVencimientoDejanUnaSolaEntrada) {
    const auto pago = plantilla(QDate(2026, 3, 10), cocina);
    std::atomic<int> asentados{0};
    std::vector<QString> mensajes(2);
    // Both requests are made before the threads start, because the helper changes a plain counter.
    // Their ids differ, so the second cannot pass as a retry of the first; only the shared due
    // date ties them together.
    const SolicitudAsiento una[] = {solicitud(500.25), solicitud(500.25)};
    std::vector<std::thread> hilos;
    for (int i = 0; i < 2; ++i) {
        // The terminal is created in the capture, on the main thread, one for each worker. The
        // threads then share only the template, which they read, the atomic counter, and one
        // message slot each, so no lock is needed.
        hilos.emplace_back([&, i, remoto = terminal()] {
            try {
                remoto->registrarPagoRealizado(pago, una[i]);
                ++asentados;
            } catch (const korvel::core::KorvelException& error) {
                mensajes[i] = error.message();
            }
        });
    }
    // Both threads must have ended before the counter and messages are read.
    for (auto& h : hilos) {
        h.join();
    }
    EXPECT_EQ(asentados.load(), 1);
    // The winner leaves its slot empty, so the joined text equals one refusal whichever terminal
    // lost. Two refusals would give the message twice.
    EXPECT_EQ(mensajes[0] + mensajes[1], kYaAsentado);
    EXPECT_EQ(entradas(), 1);
    // 1000 - 500.25 = 499.75, so the amount was taken once.
    EXPECT_EQ(balance(cocina), "499.75");
    EXPECT_EQ(columna(pago.idPagoHabitual, "proxima_fecha"), "2026-04-10");

    // The same template as the screen still shows it, booked again later: refused, nothing written.
    fallaCon([&] { terminal()->registrarPagoRealizado(pago, solicitud(500.25)); }, kYaAsentado);
    EXPECT_EQ(entradas(), 1);
    EXPECT_EQ(balance(cocina), "499.75");
}

TEST_P(PagosHabitualesRemoteTest, UnaRespuestaPerdidaYReintentadaConElMismoIdAsientaUnaVez) {
    // Through the procedure its answer is lost; without it, the entry's or the advance's.
    const std::vector<std::pair<std::string, std::string>> perdidas =
        conProcedimiento()
            ? std::vector<std::pair<std::string, std::string>>{{"/rpc/fn_erp_registrar_pago_habitual", ""}}
            : std::vector<std::pair<std::string, std::string>>{{"/rpc/fn_erp_registrar_transaccion", ""},
                                                               {"/erp_pagos_habituales", "PATCH"}};
    // Each round uses its own due date, starting with 1 March. The counter moves on as soon as the
    // template is made, so the check at the end of the round subtracts one.
    int dia = 1;
    for (const auto& [ruta, metodo] : perdidas) {
        SCOPED_TRACE(ruta);
        // Read again in each round, because an earlier round has already lowered the balance:
        // 1000.00, then 900.01 after the first 99.99.
        const std::string antes = balance(cocina);
        const int entradasAntes = entradas();
        const auto pago = plantilla(QDate(2026, 3, dia++), cocina);
        // One proxy: its canned answers keep the connection, so a proxy in front of another would wait on it.
        std::optional<FaultProxy> propio;
        // Reuses the fixture's proxy when there is one, so the rule that hides the procedure stays
        // in force. Otherwise a proxy is made that lives until the end of the round.
        FaultProxy& perdedor = proxy ? *proxy : propio.emplace(upstream());
        FaultRule regla;
        regla.match.pathContains = ruta;
        // The advance shares its path with other requests on the templates table, so the method
        // narrows the rule to the PATCH.
        if (!metodo.empty()) {
            regla.match.method = metodo;
        }
        // The request reaches the backend and only its answer is lost. The caller sees an error
        // although the step may already be stored, which is the case where a blind retry would
        // book twice.
        regla.mode = FaultMode::forwardThenDrop;
        perdedor.addRule(regla);
        const auto remoto = terminal(perdedor.url());
        const SolicitudAsiento r = solicitud(99.99);
        // The first attempt has to fail, or the retries would prove nothing. The two repeats with
        // the same id must then succeed without an exception: whatever step was left is completed,
        // and nothing is added a second time.
        EXPECT_ANY_THROW(remoto->registrarPagoRealizado(pago, r));
        remoto->registrarPagoRealizado(pago, r);
        remoto->registrarPagoRealizado(pago, r);
        EXPECT_EQ(entradas(), entradasAntes + 1);
        // The subtraction is done in PostgreSQL with numeric values, so the expected text has no
        // rounding error from doubles.
        EXPECT_EQ(balance(cocina), texto("select round($1::numeric - 99.99, 2)::text", {antes}));
        EXPECT_EQ(columna(pago.idPagoHabitual, "proxima_fecha"),
                  QDate(2026, 4, dia - 1).toString(Qt::ISODate).toStdString());
    }
}

TEST_P(PagosHabitualesRemoteTest, UnProrrateoRepartePorPorcentajeElMontoAsentado) {
    PagoHabitual pago = plantilla(QDate(2026, 3, 15), std::nullopt, "quincenal");
    pago.esProrrateado = true;
    // The percentages add up to exactly 100, yet the rounded shares of an amount may not add up to
    // it, as the booking below shows.
    const std::pair<QString, double> partes[] = {{cocina, 33.34}, {barra, 33.33}, {postres, 33.33}};
    for (const auto& [id, porcentaje] : partes) {
        ProrrateoItem parte;
        parte.idGrupo = id;
        parte.nombreGrupo = QStringLiteral("grupo");
        parte.porcentaje = porcentaje;
        // A third of the estimated 12000. Booking 100.01 must ignore these stored amounts and work
        // from the percentages.
        parte.monto = 4000; // from the estimate
        pago.distribucionProrrateo.push_back(parte);
    }
    pago = terminal(upstream())->guardarPagoHabitual(pago);
    const SolicitudAsiento r = solicitud(100.01);
    terminal()->registrarPagoRealizado(pago, r);
    EXPECT_EQ(deLaEntrada(r.idTransaccion, "tipo_asignacion"), "prorrateo");
    // 33.34% of 100.01 rounds to 33.34 and each 33.33% to 33.33, which makes 100.00. The missing
    // centavo is expected on the first share, 33.35, so that the shares add up to the booked
    // amount.
    EXPECT_EQ(
        deLaEntrada(r.idTransaccion,
                    "(select string_agg(i ->> 'monto', ' ') from jsonb_array_elements(distribucion_prorrateo) i)"),
        "33.35 33.33 33.33");
    // Each group moves by its own share: 1000 - 33.35, 200 - 33.33 and 0 - 33.33.
    EXPECT_EQ(balances(), "966.65 166.67 -33.33");
    EXPECT_EQ(columna(pago.idPagoHabitual, "proxima_fecha"), "2026-03-30");
}

TEST_P(PagosHabitualesRemoteTest, MatrizElegidaCeroYPausadaSeAsientanSinMoverLoQueNoToca) {
    const std::string inicial = balances();
    // Head office chosen for a template with a group.
    const auto conGrupo = plantilla(QDate(2026, 3, 1), cocina);
    SolicitudAsiento matriz = solicitud(750.10);
    // The choice made in the booking wins over the group stored in the template.
    matriz.aMatriz = true;
    terminal()->registrarPagoRealizado(conGrupo, matriz);
    // The group is NULL on a head office entry, so without coalesce the whole joined text would be
    // NULL and read back as empty.
    EXPECT_EQ(deLaEntrada(matriz.idTransaccion, "tipo_asignacion || ' ' || coalesce(id_grupo, 'ninguno')"),
              "matriz ninguno");
    EXPECT_EQ(balances(), inicial);

    // An amount of 0 posts its row and moves nothing.
    const auto deCero = plantilla(QDate(2026, 3, 2), barra);
    const SolicitudAsiento cero = solicitud(0);
    terminal()->registrarPagoRealizado(deCero, cero);
    EXPECT_EQ(deLaEntrada(cero.idTransaccion, "round(monto, 2)"), "0.00");
    // A zero amount still settles the due date, so the template advances a month like any other.
    EXPECT_EQ(columna(deCero.idPagoHabitual, "proxima_fecha"), "2026-04-02");
    EXPECT_EQ(balances(), inicial);

    // A paused template is booked and stays paused.
    PagoHabitual pausada = plantilla(QDate(2026, 3, 3), postres, "semanal");
    // Paused by a second save, since the helper has no argument for it.
    pausada.activo = false;
    pausada = terminal(upstream())->guardarPagoHabitual(pausada);
    terminal()->registrarPagoRealizado(pausada, solicitud(20.05));
    // Weekly adds seven days, from 3 to 10 March, and booking does not switch the template back
    // on.
    EXPECT_EQ(columna(pausada.idPagoHabitual, "proxima_fecha || ' ' || activo"), "2026-03-10 false");
    EXPECT_EQ(balance(postres), "-20.05");
    // One entry for each of the three bookings, including the one for head office and the one for
    // 0.
    EXPECT_EQ(entradas(), 3);
}

// Without the procedure only: its transaction rolls back as a whole.
class PagosHabitualesSinProcedimientoTest : public PagosHabitualesRemoteTest {};

TEST_P(PagosHabitualesSinProcedimientoTest, UnaEntradaRechazadaNoDejaNadaAsentado) {
    const auto pago = plantilla(QDate(2026, 3, 4), cocina);
    FaultRule rechazo;
    rechazo.match.pathContains = "/rpc/fn_erp_registrar_transaccion";
    // The proxy answers by itself with the given status and body, so the entry never reaches the
    // backend. The code 23514 is PostgreSQL's check violation.
    rechazo.mode = FaultMode::canned;
    rechazo.status = 400;
    rechazo.body = R"({"code":"23514","message":"rechazada","details":null,"hint":null})";
    // Uses the proxy without a null check, which holds because this suite is instantiated with
    // false only.
    proxy->addRule(rechazo);
    EXPECT_ANY_THROW(terminal()->registrarPagoRealizado(pago, solicitud(300)));
    EXPECT_EQ(entradas(), 0);
    // Neither the due date nor the last paid amount may change when the entry is refused. An
    // advance left behind here would skip a payment that was never booked.
    EXPECT_EQ(columna(pago.idPagoHabitual, "proxima_fecha || ' ' || coalesce(ultimo_monto_pagado::text, 'sin pago')"),
              "2026-03-04 sin pago");
    EXPECT_EQ(balance(cocina), "1000.00");
    // The same booking once the backend accepts it.
    terminal()->registrarPagoRealizado(pago, solicitud(300));
    EXPECT_EQ(entradas(), 1);
    EXPECT_EQ(balance(cocina), "700.00");
}

// Through the procedure only: without it the tables' own rules decide.
class PagosHabitualesProcedimientoTest : public PagosHabitualesRemoteTest {};

TEST_P(PagosHabitualesProcedimientoTest, SoloQuienTieneElAlcanceDelLibroAsienta) {
    const auto pago = plantilla(QDate(2026, 3, 6), cocina);
    const auto& lp = korvel::test::localPlatform();
    // The same owner, business and admin role as a valid operator, with only the ERP flag off, so
    // a refusal can be put down to that flag.
    const std::string sinErp = lp.mintToken({{"sub", s(negocio.owner)},
                                             {"role", "authenticated"},
                                             {"id_negocio", s(negocio.id)},
                                             {"is_terminal", true},
                                             {"id_empleado", s(negocio.owner)},
                                             {"rol_app", "admin"},
                                             {"es_erp", false}})
                                   .toStdString();
    // A valid token, but from a second business, so it tests the boundary between businesses and
    // not a broken login.
    const std::string ajeno = korvel::test::createTestBusiness(QStringLiteral("Ajeno")).token;
    for (const auto& [caso, token] :
         std::vector<std::pair<const char*, std::string>>{{"operador sin modo ERP", sinErp}, {"otro negocio", ajeno}}) {
        SCOPED_TRACE(caso);
        EXPECT_ANY_THROW(terminal(upstream(), token)->registrarPagoRealizado(pago, solicitud(10)));
    }
    // A thrown error alone would not show that nothing was written, so the entries, the balance
    // and the due date are checked too.
    EXPECT_EQ(entradas(), 0);
    EXPECT_EQ(balance(cocina), "1000.00");
    EXPECT_EQ(columna(pago.idPagoHabitual, "proxima_fecha"), "2026-03-06");
}

// Runs the shared tests once for each path, and the name suffix tells which of the two failed.
INSTANTIATE_TEST_SUITE_P(ConYSinProcedimiento, PagosHabitualesRemoteTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "procedimiento" : "sinProcedimiento"; });
// A fixture derived from the shared one does not repeat its tests: GoogleTest ties each TEST_P to
// the suite it names. These two lines run only the tests written for one path.
INSTANTIATE_TEST_SUITE_P(SinProcedimiento, PagosHabitualesSinProcedimientoTest, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(Procedimiento, PagosHabitualesProcedimientoTest, ::testing::Values(true));

} // namespace
