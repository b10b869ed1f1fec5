// The money procedures over real HTTP against the demo business, with the tokens the program obtains (the
// cashier's and the administrator's PIN, the console's scope, the fleet manager): an amount that cannot be paid
// is refused with the database unchanged, a payment on account sets its order's state from what is paid, a
// payroll names only an employee of its business, every column that names a person follows a re-keyed profile,
// an oversized cut key is a clear refusal and a page of the cut history is capped.

#include "localplatform/server/pg_connection.h"
#include "tests/localplatform/http_test_client.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_paths.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <regex>

namespace korvel::test {
namespace {

using Json = nlohmann::ordered_json;

// Id128 gives 32 hexadecimal digits without braces or hyphens, so an id can be put into JSON text
// as it is, and rows from different tests do not collide.
std::string newId() {
    return QUuid::createUuid().toString(QUuid::Id128).toStdString();
}

// Replaces each occurrence of the mark and goes on searching after the inserted value, so a value
// that contains the mark is not expanded again. The mark must not be empty: an empty one matches
// everywhere and the loop would not end.
std::string reemplazar(std::string texto, const std::string& marca, const std::string& valor) {
    for (auto at = texto.find(marca); at != std::string::npos; at = texto.find(marca, at + valor.size())) {
        texto.replace(at, marca.size(), valor);
    }
    return texto;
}

// One platform, loaded with the demo data, serves all tests of the suite, so rows left by one test
// are seen by the next. Tests therefore work on rows with fresh ids, or undo what they did to the
// demo's own rows.
class MontosProcedimientosTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        owned = new OwnedLocalPlatform(sourceDir() + QStringLiteral("/localplatform/demo/demo_data.sql"), {});
    }
    static void TearDownTestSuite() {
        delete owned;
        owned = nullptr;
    }

    // A platform that failed to start is reported here. A fatal failure in SetUp keeps the test
    // body from running, so no test uses its addresses.
    void SetUp() override { ASSERT_TRUE(owned->error().isEmpty()) << owned->error().toStdString(); }

    static const LocalPlatform& platform() { return owned->platform(); }

    // Runs one statement on a connection of its own and returns the first column of the first row
    // as text. No row and SQL NULL both come back as an empty string, so a caller that needs a
    // value must check for it. It also serves for inserts and deletes, whose result is ignored.
    // Being a separate connection, it sees only what the HTTP calls have committed.
    static std::string uno(const std::string& sql, const localplatform::PgParams& params = {}) {
        localplatform::PgConnection db(platform().databaseUrl.toStdString());
        const auto r = db.exec(sql, params);
        return r.rows() == 0 || r.isNull(0, 0) ? std::string() : r.text(0, 0);
    }

    // Calls a callable function as `uid` and returns the "jwt" of its result, or an empty string
    // when the result has none. A status other than 200 is recorded as a failure but does not stop
    // the caller.
    static std::string funcion(const std::string& name, const Json& data, const std::string& uid) {
        const HttpReply reply =
            httpRequest("POST", platform().firebaseFunctionsUrl.toStdString() + "/" + name,
                        {"Content-Type: application/json",
                         "Authorization: Bearer " + platform().mintIdToken(QString::fromStdString(uid)).toStdString()},
                        Json({{"data", data}}).dump(), 20000);
        EXPECT_EQ(reply.status, 200) << name << ": " << reply.body;
        return reply.json()["result"].value("jwt", "");
    }
    // Exchanges a PIN for an operator's token, with the demo terminal as the signed-in caller.
    // `erp` is passed on as esErp, and the tests set it for the calls made from the console.
    static std::string pin(const std::string& valor, bool erp = false) {
        return funcion("mintoperadorjwt", {{"idNegocio", "demo-negocio"}, {"pin", valor}, {"esErp", erp}},
                       "term_demo_mostrador");
    }
    static std::string lucia() { return pin("300003"); }
    // This token is minted directly with its claims, without a PIN or an HTTP call.
    static std::string gerenteFlotilla() {
        return platform().mintToken({{"sub", "demo-flotilla-gerente"}, {"role", "authenticated"}}).toStdString();
    }

    // Inside the body the parameter `funcion` hides the method of the same name, so here it is
    // just the procedure's name.
    static HttpReply rpc(const std::string& funcion, const std::string& jwt, const std::string& cuerpo,
                         const std::string& prefer = "return=representation") {
        return restRequest(platform(), "POST", "rpc/" + funcion, jwt, cuerpo, prefer);
    }

    // Every row of the tables the money procedures write, as one digest.
    static std::string huella() {
        // A write to a table missing from this list would go unnoticed, so a procedure that starts
        // writing another table needs that table added here.
        static const char* const tablas[] = {
            "erp_transacciones",           "grupos_negocio", "erp_nominas",          "empleados_negocio",
            "creditos_empleados",          "ventas",         "vales_clientes",       "repartidores",
            "cortes_repartidor_flotilla",  "erp_mermas",     "cortes_caja",          "movimientos_caja",
            "nomina_descuentos_aplicados", "erp_categorias", "asistencias_empleados"};
        // Each row becomes its table's name followed by the whole row as text, so equal rows of
        // two tables stay distinct and a change in any column changes the digest. Sorting makes it
        // independent of storage order, "union all" keeps duplicates, and coalesce covers the case
        // with no rows at all.
        std::string sql = "select md5(coalesce(string_agg(f, '|' order by f), '')) from (";
        for (std::size_t i = 0; i < std::size(tablas); ++i) {
            sql += std::string(i == 0 ? "" : " union all ") + "select '" + tablas[i] + "' || t::text as f from " +
                   tablas[i] + " t";
        }
        return uno(sql + ") todo");
    }

    // A $300.00 order waiting for its payment, on the counter of the demo business.
    static std::string pedidoPendiente(const std::string& total = "300.00") {
        // The total is bound as text and cast to numeric in SQL, so "300.00" never passes through
        // a floating-point value.
        const std::string id = "pedido-" + newId();
        uno("insert into ventas (id_venta, id_negocio, total, subtotal, estado_venta, monto_pagado) "
            "values ($1, 'demo-negocio', $2::numeric, $2::numeric, 'pendiente_pago', 0)",
            {id, total});
        return id;
    }

    static inline OwnedLocalPlatform* owned = nullptr;
};

// One call with an amount in it: `@` is the amount, `mueve` whether the call moves money (so 0 is refused
// too), `conSigno` whether the amount is a change that may be negative.
struct LlamadaConMonto {
    const char* nombre;
    std::string metodo;
    std::string ruta;
    // It must be a key of `tokens` in the test below; an unknown one makes tokens.at throw.
    std::string quien; // cajero, erp, flotilla
    std::string cuerpo;
    bool mueve;
    bool conSigno;
};

TEST_F(MontosProcedimientosTest, CadaMontoQueNoSePuedePagarSeRechazaYNadaCambia) {
    // The balance is spliced into the payroll bodies as an unquoted number, so it is read as plain
    // text with two decimals.
    const std::string beto = uno("select saldo_sueldo_pendiente::numeric(12, 2) from empleados_negocio "
                                 "where id = 'demo-lavador'");
    const std::string venta = pedidoPendiente();
    const std::string grupoA = uno("select min(id_grupo) from grupos_negocio where id_negocio = 'demo-negocio' "
                                   "and activo");
    const std::string grupoB = uno("select max(id_grupo) from grupos_negocio where id_negocio = 'demo-negocio' "
                                   "and activo");
    const std::string producto = uno("select min(id) from productos where id_negocio = 'demo-negocio'");
    const std::string movimiento = uno("select min(id_transaccion) from erp_transacciones "
                                       "where id_negocio = 'demo-negocio'");
    // These values go into the bodies and paths. With one of them empty, calls could be refused
    // for a reason other than the amount. The transfer also needs two different groups, and min
    // and max are equal when just one is active.
    ASSERT_FALSE(beto.empty() || grupoA.empty() || grupoA == grupoB || producto.empty() || movimiento.empty());
    // `@` stands here twice, as the expense and as the net pay, so both carry the same amount. The
    // fixed 10.50 in the other pay fields agrees with the payable amount used in the control call.
    const std::string nomina = R"({"p_transaccion": {"id_transaccion": "t-)" + newId() +
                               R"(", "id_negocio": "demo-negocio", "tipo": "gasto", "monto": @, "descripcion": )"
                               R"("Pago de Nómina: Beto", "tipo_asignacion": "matriz"}, "p_nomina": {"id_nomina": ")" +
                               newId() +
                               R"(", "id_negocio": "demo-negocio", "id_empleado": "demo-lavador", "sueldo_base": )"
                               R"(10.50, "total_percepciones": 10.50, "sueldo_neto": @}, "p_saldo_leido": )" +
                               beto + R"(, "p_deudas": {}})";
    // Here the expense is a fixed 0 and the amount under test is the base salary, so a refusal has
    // to come from the payroll part.
    const std::string base = R"({"p_transaccion": {"id_transaccion": "t-)" + newId() +
                             R"(", "id_negocio": "demo-negocio", "tipo": "gasto", "monto": 0, "descripcion": "Pago", )"
                             R"("tipo_asignacion": "matriz"}, "p_nomina": {"id_nomina": ")" +
                             newId() +
                             R"(", "id_negocio": "demo-negocio", "id_empleado": "demo-lavador", "sueldo_base": @}, )"
                             R"("p_saldo_leido": )" +
                             beto + "}";
    // The ids are generated once, when the list is built, and reused for every amount. That works
    // because the payable call is rolled back and the others must be refused, so no id stays in
    // the database. In the flags, zero is refused for the order payment, the transfer and the
    // driver's cut; a negative amount is allowed just for the direct write to the ledger.
    const std::vector<LlamadaConMonto> llamadas = {
        {"gasto_de_nomina", "POST", "rpc/fn_liquidar_nomina", "cajero", nomina, false, false},
        {"base_de_nomina", "POST", "rpc/fn_liquidar_nomina", "cajero", base, false, false},
        {"sueldo_pendiente", "POST", "rpc/descontar_saldo_nomina_empleado", "cajero",
         R"({"p_id_negocio": "demo-negocio", "p_id_empleado": "demo-lavador", "p_monto_liquidado": @})", false, false},
        {"gasto_nomina_por_pasos", "POST", "rpc/fn_registrar_gasto_nomina", "cajero",
         R"({"p_transaccion": {"id_transaccion": ")" + newId() +
             R"(", "id_negocio": "demo-negocio", "tipo": "gasto", "monto": 1, "descripcion": "Pago"}, )"
             R"("p_id_nomina": ")" +
             newId() + R"(", "p_id_empleado": "demo-lavador", "p_monto_liquidado": @})",
         false, false},
        {"abono_de_pedido", "POST", "rpc/fn_registrar_abono_venta", "cajero",
         R"({"p_id_operacion": ")" + newId() + R"(", "p_id_venta": ")" + venta +
             R"(", "p_abono": @, "p_estado_venta": "pendiente_pago", "p_metodo_pago": "efectivo", )"
             R"("p_monto_pagado_leido": 0})",
         true, false},
        {"fondo_de_caja", "POST", "rpc/fn_abrir_corte_caja", "cajero",
         R"({"p_id_corte": ")" + newId() +
             R"(", "p_id_negocio": "demo-negocio", "p_id_usuario": "otra-persona", "p_fondo_inicial": @})",
         false, false},
        {"propina", "POST", "rpc/fn_actualizar_propina_venta", "cajero",
         R"({"p_id_venta": ")" + venta + R"(", "p_propina": @})", false, false},
        {"movimiento_de_cajera", "POST", "rpc/fn_erp_registrar_transaccion", "cajero",
         R"({"p_transaccion": {"id_transaccion": ")" + newId() +
             R"(", "id_negocio": "demo-negocio", "tipo": "gasto", "monto": @, "descripcion": "Hielo"}})",
         false, false},
        {"transferencia", "POST", "rpc/fn_erp_transferir_fondos", "erp",
         R"({"p_id_negocio": "demo-negocio", "p_id_grupo_origen": ")" + grupoA + R"(", "p_id_grupo_destino": ")" +
             grupoB + R"(", "p_monto": @, "p_nota": null, "p_id_usuario": null, "p_id_salida": ")" + newId() +
             R"(", "p_id_entrada": ")" + newId() + R"(", "p_fecha": null, "p_marca": null})",
         true, false},
        {"movimiento_de_consola", "POST", "rpc/fn_erp_registrar_transaccion", "erp",
         R"({"p_transaccion": {"id_transaccion": ")" + newId() + R"(", "id_negocio": "demo-negocio", "id_grupo": ")" +
             grupoA + R"(", "tipo": "ingreso", "monto": @, "descripcion": "Venta", "tipo_asignacion": "especifico"}})",
         false, false},
        {"costo_de_merma", "POST", "rpc/registrar_merma_transaccional", "erp",
         R"({"p_id_negocio": "demo-negocio", "p_id_grupo": null, "p_id_producto": ")" + producto +
             R"(", "p_id_variante": null, "p_cantidad": 1, "p_costo_unitario": @, "p_motivo": "caducado", )"
             R"("p_notas": null, "p_descontar_stock": false, "p_id_usuario": null, "p_fecha": "2026-03-09"})",
         false, false},
        {"corte_de_repartidor", "POST", "rpc/fn_liquidar_deuda_repartidor_flotilla", "flotilla",
         R"({"p_id_repartidor": "demo-flotilla-chofer-1", "p_monto": @, "p_id_corte": ")" + newId() + R"("})", true,
         false},
        {"limite_de_credito", "POST", "rpc/fn_actualizar_limite_credito_cliente", "erp",
         R"({"p_id_cliente": "demo-cliente-1", "p_limite_credito": @, "p_id_negocio": "demo-negocio"})", false, false},
        {"escritura_directa_del_libro", "PATCH", "erp_transacciones?id_transaccion=eq." + movimiento, "erp",
         R"({"monto": @})", false, true},
    };
    // The three tokens are obtained once and shared by all calls, so PINs are not exchanged again
    // for each amount.
    const std::map<std::string, std::string> tokens = {
        {"cajero", lucia()}, {"erp", pin("220022", true)}, {"flotilla", gerenteFlotilla()}};
    // `valor` is JSON source text, quotes included when the amount travels as a string. The two
    // flags mark the values that some calls accept.
    struct Monto {
        std::string valor;
        bool negativo;
        bool cero;
    };
    // JSON has no literal for NaN or infinity, so these travel as strings, which PostgreSQL can
    // cast to a number. 1e300 fits a double while 1e400 does not, and the 400 sevens are an exact
    // integer beyond a double's range. 1e300 comes both quoted and bare, to try a string and a
    // number. "-Infinity" is not flagged as negative, so it is tried even where a signed change is
    // allowed.
    const std::vector<Monto> montos = {
        {R"("NaN")", false, false},       {R"("Infinity")", false, false},
        {R"("-Infinity")", false, false}, {R"("-0.01")", true, false},
        {R"("0")", false, true},          {R"("1e300")", false, false},
        {R"("1e400")", false, false},     {"\"" + std::string(400, '7') + "\"", false, false},
        {"1e300", false, false},
    };

    for (const auto& llamada : llamadas) {
        const std::string& jwt = tokens.at(llamada.quien);
        // The same call with an amount that can be paid goes through (and is rolled back).
        const HttpReply bien = restRequest(platform(), llamada.metodo, llamada.ruta, jwt,
                                           reemplazar(llamada.cuerpo, "@", R"("10.50")"), "tx=rollback");
        // This control gives the refusals below their meaning: a misspelled parameter or a missing
        // permission would fail here first, instead of passing as a refused amount.
        EXPECT_LT(bien.status, 300) << llamada.nombre << ": " << bien.body;
        for (const auto& monto : montos) {
            // Leaves out amounts that are valid for this call. The direct write skips "-0.01" and
            // "0" and is tried with 7 of the 9 amounts; a call that moves money is tried with all
            // 9.
            if ((monto.negativo && llamada.conSigno) || (monto.cero && !llamada.mueve)) {
                continue;
            }
            // The digest is taken again before each call, so a change is blamed on the call that
            // made it.
            const std::string antes = huella();
            const HttpReply r = restRequest(platform(), llamada.metodo, llamada.ruta, jwt,
                                            reemplazar(llamada.cuerpo, "@", monto.valor));
            // The status must be exactly 400, so a server error does not count as a refusal. The
            // amount is cut to 12 characters to keep the 400 digits out of the output.
            EXPECT_EQ(r.status, 400) << llamada.nombre << " con " << monto.valor.substr(0, 12) << ": " << r.body;
            EXPECT_NE(r.body.find("\"message\""), std::string::npos) << r.body;
            EXPECT_EQ(huella(), antes) << llamada.nombre << " con " << monto.valor.substr(0, 12);
        }
    }

    // No number of the stand-in holds NaN or an infinity.
    localplatform::PgConnection db(platform().databaseUrl.toStdString());
    const auto columnas = db.exec("select c.table_name, c.column_name from information_schema.columns c join "
                                  "information_schema.tables t using (table_schema, table_name) where "
                                  "c.table_schema = 'public' and t.table_type = 'BASE TABLE' and c.data_type in "
                                  "('numeric', 'double precision', 'real') order by 1, 2");
    // Without this bound, a catalogue query that finds nothing would let the loop below pass
    // without checking a column.
    ASSERT_GT(columnas.rows(), 20);
    for (int i = 0; i < columnas.rows(); ++i) {
        const std::string tabla = columnas.text(i, 0);
        const std::string columna = columnas.text(i, 1);
        // PostgreSQL treats NaN as equal to itself, unlike IEEE comparison, so "in" does find it.
        EXPECT_EQ(uno("select count(*) from public.\"" + tabla + "\" where \"" + columna +
                      "\" in ('NaN', 'Infinity', '-Infinity')"),
                  "0")
            << tabla << "." << columna;
    }
}

TEST_F(MontosProcedimientosTest, UnAbonoFijaElEstadoPorLoPagadoNuncaPorElQueLlama) {
    const std::string jwt = lucia();
    const std::string venta = pedidoPendiente();
    // Each payment has a new operation id, so no two calls share one. `leido` is the paid amount
    // the caller says it has read, and `estado` is the state it claims.
    const auto abonar = [&](const std::string& abono, const std::string& estado, const std::string& leido) {
        return rpc("fn_registrar_abono_venta", jwt,
                   Json({{"p_id_operacion", newId()},
                         {"p_id_venta", venta},
                         {"p_abono", std::stod(abono)},
                         {"p_estado_venta", estado},
                         {"p_metodo_pago", "efectivo"},
                         {"p_monto_pagado_leido", std::stod(leido)}})
                       .dump());
    };
    // Joins state and paid amount in one string, so one comparison checks both.
    const auto estado = [&] {
        return uno("select estado_venta || ' ' || monto_pagado::numeric(12, 2) from ventas where id_venta = $1",
                   {venta});
    };
    // The claimed states are the paid one, a cancelled one, an unknown word and a string of 1 MiB.
    // None of them may reach the order, which stays pending because little has been paid.
    for (const std::string& dicho :
         {std::string("Pagada"), std::string("cancelada"), std::string("xyz"), std::string(1 << 20, 'x')}) {
        SCOPED_TRACE(dicho.substr(0, 10));
        // Read again in each round because the previous payment raised it: 0, then 1.01, 2.02 and
        // 3.03.
        const std::string leido = uno("select monto_pagado from ventas where id_venta = $1", {venta});
        const HttpReply r = abonar("1.01", dicho, leido);
        ASSERT_EQ(r.status, 200) << r.body;
        EXPECT_EQ(r.json().value("estado_venta", ""), "pendiente_pago");
    }
    // Four payments of 1.01 make 4.04, which leaves 300.00 - 4.04 = 295.96 for the last one.
    EXPECT_EQ(estado(), "pendiente_pago 4.04");
    // The rest pays it, whatever the caller says.
    const HttpReply resto = abonar("295.96", "pendiente_pago", "4.04");
    ASSERT_EQ(resto.status, 200) << resto.body;
    EXPECT_EQ(estado(), "Pagada 300.00");
}

TEST_F(MontosProcedimientosTest, UnaNominaUnPrestamoOUnaAsistenciaNombranSoloAUnColaboradorDelNegocio) {
    // Another business and its cashier.
    const std::string otro = "neg-" + newId();
    const std::string dueno = "uid-" + newId();
    const std::string cajera = otro + "-cajero";
    // The order of the inserts matters to the references: the business names its owner's profile,
    // and the cashier's profile and employee row name the business. Profile and employee row share
    // one id.
    uno("insert into profiles (id, display_name, rol) values ($1, 'Otra', 'admin')", {dueno});
    uno("insert into negocios (id, nombre, id_profile) values ($1, 'Otra fonda', $2)", {otro, dueno});
    uno("insert into profiles (id, display_name, rol, id_negocio) values ($1, 'Cajera B', 'cajero', $2)",
        {cajera, otro});
    uno("insert into empleados_negocio (id, id_negocio, nombre_pos, rol, roles, pin_acceso, sueldo_base, "
        "saldo_sueldo_pendiente) values ($1, $2, 'Cajera B', 'cajero', '{cajero}', '918273', 2000, 2000)",
        {cajera, otro});
    // Taken after the inserts, because empleados_negocio is among the tables in the digest.
    const std::string antes = huella();
    // The demo cashier tries to pay the other business's employee. The 2000 matches that
    // employee's pending balance and the pay fields agree with each other, so the employee's
    // business is what is wrong.
    const HttpReply nomina =
        rpc("fn_liquidar_nomina", lucia(),
            Json({{"p_transaccion",
                   {{"id_negocio", "demo-negocio"}, {"tipo", "gasto"}, {"monto", 2000}, {"descripcion", "Pago"}}},
                  {"p_nomina",
                   {{"id_nomina", newId()},
                    {"id_negocio", "demo-negocio"},
                    {"id_empleado", cajera},
                    {"sueldo_base", 2000},
                    {"total_percepciones", 2000},
                    {"sueldo_neto", 2000}}},
                  {"p_saldo_leido", 2000},
                  {"p_deudas", Json::object()}})
                .dump());
    EXPECT_EQ(nomina.status, 403) << nomina.body;
    const std::string admin = pin("200002");
    // The loan and the attendance are written straight to their tables, not through a procedure,
    // so the refusal has to hold for direct inserts too.
    const HttpReply prestamo = restRequest(
        platform(), "POST", "creditos_empleados", admin,
        Json({{"id_negocio", "demo-negocio"}, {"id_empleado", cajera}, {"tipo", "cargo"}, {"monto", 100}}).dump());
    EXPECT_EQ(prestamo.status, 403) << prestamo.body;
    const HttpReply asistencia =
        restRequest(platform(), "POST", "asistencias_empleados", admin,
                    Json({{"id_negocio", "demo-negocio"}, {"id_empleado", cajera}, {"fecha", "2026-03-09"}}).dump());
    EXPECT_EQ(asistencia.status, 403) << asistencia.body;
    // One comparison covers all three attempts, since the tables they aim at are in the digest.
    EXPECT_EQ(huella(), antes);
}

// What names a person, by its name: ids of employees, users, profiles, drivers and authors, and lists of
// employees. A column added later under such a name is found here too.
bool nombraPersona(const std::string& columna) {
    // The whole name has to match. "id_empleado", "creado_por" and "id_usuario_cierre" do;
    // "id_negocio" does not, nor does "id_cliente", because a customer counts only as
    // "id_cliente_perfil". The expression is static, so it is compiled once.
    static const std::regex patron(
        "^(id_(empleado|usuario|profile|perfil|repartidor|administrador|operador|cajero|mesero|dueno|cliente_"
        "perfil)|id_[a-z_]*(autorizador|solicitante)|[a-z]+_por|empleados_ids|id_[a-z_]*usuario[a-z_]*)$");
    return std::regex_match(columna, patron);
}

TEST_F(MontosProcedimientosTest, CadaColumnaQueNombraAUnaPersonaSigueSuIdNuevo) {
    localplatform::PgConnection db(platform().databaseUrl.toStdString());
    // For each text or text-array column of a public table this returns two flags. The first is
    // true when the column leads a foreign key to profiles that cascades updates (confupdtype
    // 'c'). The second is true when korvel_private.columnas_de_persona() lists the column. "_text"
    // is PostgreSQL's internal name for text[], which brings in lists of ids.
    const auto columnas = db.exec(
        "select c.table_name, c.column_name, exists (select 1 from pg_constraint k join pg_attribute a on "
        "a.attrelid = k.conrelid and a.attnum = k.conkey[1] where k.contype = 'f' and k.confrelid = "
        "'public.profiles'::regclass and k.confupdtype = 'c' and k.conrelid = ('public.' || "
        "quote_ident(c.table_name))::regclass and a.attname = c.column_name), exists (select 1 from "
        "korvel_private.columnas_de_persona() s where s.tabla = c.table_name and s.columna = c.column_name) from "
        "information_schema.columns c join information_schema.tables t using (table_schema, table_name) where "
        "c.table_schema = 'public' and t.table_type = 'BASE TABLE' and (c.data_type = 'text' or c.udt_name = "
        "'_text') order by 1, 2");
    int personas = 0;
    for (int i = 0; i < columnas.rows(); ++i) {
        if (!nombraPersona(columnas.text(i, 1))) {
            continue;
        }
        ++personas;
        // Either way of following the new id is enough: the cascade of the foreign key or an entry
        // in the list.
        EXPECT_TRUE(columnas.value(i, 2) == "t" || columnas.value(i, 3) == "t")
            << columnas.text(i, 0) << "." << columnas.text(i, 1) << " no sigue al perfil que cambia de id";
    }
    // Keeps the loop from passing with few or no matches, should the pattern or the query stop
    // finding columns.
    EXPECT_GT(personas, 20);

    // Rosa signs in by phone: her profile takes the new id, and her loan, attendance and payroll follow it.
    const std::string prestamoAntes = uno("select sum(monto) from creditos_empleados where id_empleado = "
                                          "'demo-cocinero'");
    // A sum over no rows is NULL and would arrive as an empty string. Two empty strings would
    // compare equal later and prove nothing.
    ASSERT_FALSE(prestamoAntes.empty());
    const std::string nuevo = "uid-" + newId();
    const std::string telefono = uno("select telefono from profiles where id = 'demo-cocinero'");
    // The token's subject is the new id and its phone_number claim is the number stored in the
    // profile, so token and arguments agree.
    const HttpReply enlace =
        rpc("fn_vincular_perfil_telefono",
            platform().mintToken({{"sub", nuevo}, {"role", "authenticated"}, {"phone_number", telefono}}).toStdString(),
            Json({{"p_nuevo_uid", nuevo}, {"p_telefono", telefono}}).dump());
    ASSERT_EQ(enlace.status, 200) << enlace.body;
    ASSERT_EQ(enlace.json(), nuevo);
    // No row under the old id and the same sum under the new one together show that the loans were
    // moved, neither copied nor lost.
    EXPECT_EQ(uno("select count(*) from creditos_empleados where id_empleado = 'demo-cocinero'"), "0");
    EXPECT_EQ(uno("select sum(monto) from creditos_empleados where id_empleado = $1", {nuevo}), prestamoAntes);
    for (int i = 0; i < columnas.rows(); ++i) {
        // empleados_ids is a list, and PostgreSQL would fail to read 'demo-cocinero' as an array
        // in this comparison, so it is left out here. The check above still covers it.
        if (nombraPersona(columnas.text(i, 1)) && columnas.text(i, 1) != "empleados_ids") {
            EXPECT_EQ(uno("select count(*) from public.\"" + columnas.text(i, 0) + "\" where \"" + columnas.text(i, 1) +
                          "\" = 'demo-cocinero'"),
                      "0")
                << columnas.text(i, 0) << "." << columnas.text(i, 1);
        }
    }
    // Back under her first id, as the demo names her at every start.
    uno("select korvel_private.fn_lp_rekey_profile($1, 'demo-cocinero')", {nuevo});
    EXPECT_EQ(uno("select sum(monto) from creditos_empleados where id_empleado = 'demo-cocinero'"), prestamoAntes);
}

TEST_F(MontosProcedimientosTest, UnaClaveDeCorteEnormeYUnaPaginaEnormeTienenRespuestaClara) {
    const std::string antes = huella();
    // The driver and the amount are the same as in the accepted control call of the first test, so
    // the key of 1,048,576 characters is what should be refused.
    const HttpReply corte = rpc("fn_liquidar_deuda_repartidor_flotilla", gerenteFlotilla(),
                                Json({{"p_id_repartidor", "demo-flotilla-chofer-1"},
                                      {"p_monto", 10.5},
                                      {"p_id_corte", std::string(1 << 20, 'c')}})
                                    .dump());
    EXPECT_EQ(corte.status, 400) << corte.body.substr(0, 300);
    EXPECT_EQ(huella(), antes);

    // Adds 230 closed cuts, opened one hour apart, so the business has more than one full page of
    // 200 whatever the demo data holds. The "historial-" prefix lets the delete at the end find
    // them.
    uno("insert into cortes_caja (id_corte, id_negocio, id_usuario, fondo_inicial, estado, fecha_apertura) "
        "select 'historial-' || g, 'demo-negocio', 'demo-cajero', 0, 'cerrada', now() - g * interval '1 hour' "
        "from generate_series(1, 230) g");
    const HttpReply pagina =
        rpc("fn_historial_cortes", lucia(), Json({{"p_id_negocio", "demo-negocio"}, {"p_limite", 1000000000}}).dump());
    ASSERT_EQ(pagina.status, 200) << pagina.body.substr(0, 300);
    // A limit of 1000000000 is answered with 200 rows: the excess is cut down and not treated as
    // an error.
    EXPECT_EQ(pagina.json().size(), 200U);
    uno("delete from cortes_caja where id_corte like 'historial-%'");
}

} // namespace
} // namespace korvel::test
