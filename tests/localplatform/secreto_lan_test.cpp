// The business's local-network secret: only its staff and unrevoked terminals get it, it stays the same
// between calls, and revoking a terminal replaces it.

#include "localplatform/server/pg_connection.h"
#include "tests/localplatform/http_test_client.h"
#include "tests/support/local_platform.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

using Json = nlohmann::ordered_json;

// Two businesses are inserted straight into the database, then their secrets are requested over
// HTTP with different tokens and the answers compared before and after a terminal is revoked. The
// ids made here are random, 32 hex digits without braces or dashes, so rows from one run stay
// apart from those already in the tables. The inserts have to come before the requests, since the
// tokens carry ids that name those rows.
std::string nuevoId() {
    return QUuid::createUuid().toString(QUuid::Id128).toStdString();
}

// An empty token leaves out the Authorization header altogether, while the apikey header stays.
// The business asked for travels in the body, apart from the one named in the token, so a test can
// ask for another business's secret.
HttpReply pedirSecreto(const std::string& token, const std::string& idNegocio) {
    const LocalPlatform& p = localPlatform();
    std::vector<std::string> headers = {"apikey: " + p.supabaseAnonKey.toStdString(), "Content-Type: application/json"};
    if (!token.empty()) {
        headers.push_back("Authorization: Bearer " + token);
    }
    return httpRequest("POST", p.supabaseUrl.toStdString() + "/rest/v1/rpc/fn_obtener_secreto_lan", headers,
                       Json{{"p_id_negocio", idNegocio}}.dump());
}

struct Negocio {
    std::string id = "neg-" + nuevoId();
    std::string dueno = "uid-" + nuevoId();
    std::string terminal = "term-" + nuevoId();
    std::string uidTerminal = "uidt-" + nuevoId();
};

Negocio crear(localplatform::PgConnection& db) {
    Negocio n;
    // The two rows point at each other, so the profile goes in without a business, the business
    // then names it as owner, and the update closes the loop.
    db.exec("insert into profiles (id, display_name, rol) values ($1, 'Dueño', 'admin')", {n.dueno});
    db.exec("insert into negocios (id, nombre, id_profile) values ($1, 'Negocio LAN', $2)", {n.id, n.dueno});
    db.exec("update profiles set id_negocio = $1 where id = $2", {n.id, n.dueno});
    db.exec(
        "insert into terminales_negocio (id, id_negocio, nombre, firebase_uid_terminal) values ($1, $2, 'Caja', $3)",
        {n.terminal, n.id, n.uidTerminal});
    return n;
}

// The claims repeat what crear stored. Revoking changes none of them, so a refusal after that has
// to come from the terminal's row.
std::string tokenTerminal(const Negocio& n) {
    return localPlatform()
        .mintToken({{"sub", n.uidTerminal},
                    {"role", "authenticated"},
                    {"id_negocio", n.id},
                    {"is_terminal", true},
                    {"id_terminal", n.terminal}})
        .toStdString();
}

TEST(SecretoLan, OnlyTheBusinessGetsItAndARevocationReplacesIt) {
    localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
    const Negocio a = crear(db);
    const Negocio b = crear(db);
    const std::string duenoA =
        localPlatform().mintBackendToken(QString::fromStdString(a.dueno), QString::fromStdString(a.id)).toStdString();
    const std::string duenoB =
        localPlatform().mintBackendToken(QString::fromStdString(b.dueno), QString::fromStdString(b.id)).toStdString();

    const auto primero = pedirSecreto(duenoA, a.id);
    ASSERT_EQ(primero.status, 200) << primero.body;
    const std::string secreto = primero.json().get<std::string>();
    EXPECT_EQ(secreto.size(), 64u);
    EXPECT_EQ(pedirSecreto(duenoA, a.id).json().get<std::string>(), secreto);
    const auto terminal = pedirSecreto(tokenTerminal(a), a.id);
    ASSERT_EQ(terminal.status, 200) << terminal.body;
    EXPECT_EQ(terminal.json().get<std::string>(), secreto);

    // Another business, its terminal, and no sign-in at all are refused.
    EXPECT_GE(pedirSecreto(duenoB, a.id).status, 400);
    EXPECT_GE(pedirSecreto(tokenTerminal(b), a.id).status, 400);
    EXPECT_GE(pedirSecreto({}, a.id).status, 400);
    // Read before the revocation in the other business, so that the last line can show this secret
    // did not change with it.
    const auto deB = pedirSecreto(duenoB, b.id);
    ASSERT_EQ(deB.status, 200);
    EXPECT_NE(deB.json().get<std::string>(), secreto);

    // Revoking the terminal shuts it out and gives the business a new secret.
    db.exec("update terminales_negocio set revocada = true where id = $1", {a.terminal});
    EXPECT_GE(pedirSecreto(tokenTerminal(a), a.id).status, 400);
    const auto nuevo = pedirSecreto(duenoA, a.id);
    ASSERT_EQ(nuevo.status, 200);
    EXPECT_NE(nuevo.json().get<std::string>(), secreto);
    EXPECT_EQ(pedirSecreto(duenoB, b.id).json().get<std::string>(), deB.json().get<std::string>());
}

} // namespace
} // namespace korvel::test
