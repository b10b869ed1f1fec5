// How open credit sales and vouchers fall into customer accounts.

#include "app/core/json/json.h"
#include "app/data/datasources/remote/creditos_cartera.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

using korvel::core::json::Json;
using korvel::data::agruparCartera;
using korvel::data::ClienteRegistradoCartera;
using korvel::domain::CreditoCliente;
using korvel::domain::ValeCliente;

namespace {

// Takes extra by value and writes the four fixed fields last, so the caller's table entry stays
// unchanged and a field of the same name in extra would be overwritten.
Json venta(const char* id, double total, double pagado, const char* creado, Json extra = Json::object()) {
    extra["id_venta"] = id;
    extra["total"] = total;
    extra["monto_pagado"] = pagado;
    extra["creado_en"] = creado;
    return extra;
}

// Returns a pointer into the given vector, valid while that vector lives unchanged, or null when
// no account has the key. Callers assert on it before reading through it.
const CreditoCliente* cuenta(const std::vector<CreditoCliente>& cuentas, const QString& clave) {
    for (const auto& c : cuentas) {
        if (c.claveCuenta == clave) {
            return &c;
        }
    }
    return nullptr;
}

// Each case sends one sale on its own, so exactly one account must come out. The phone is reduced
// to its last ten digits: "+52 (55) 1234-5678" has the digits 525512345678 and gives
// tel_5512345678. Six digits are too few for a phone key, so the name decides, and a generic
// counter name or none falls to deuda_general.
TEST(CreditosCarteraTest, AccountKeysTable) {
    struct Caso {
        Json extra;
        const char* clave;
        const char* nombre;
    };
    const Caso casos[] = {
        {{{"telefono_cliente", "55 1234 5678"}}, "tel_5512345678", "Cliente 5512345678"},
        {{{"telefono_cliente", "+52 (55) 1234-5678"}, {"nombre_cliente_mostrador", " Ana "}}, "tel_5512345678", "Ana"},
        {{{"telefono_cliente", "123456"}, {"nombre_cliente_mostrador", "CLIENTE MOSTRADOR 3"}},
         "deuda_general",
         "Deuda General"},
        {{{"telefono_cliente", "123456"}, {"nombre_cliente_mostrador", "Taller Norte"}},
         "nom_taller norte",
         "Taller Norte"},
        {Json::object(), "deuda_general", "Deuda General"},
        {{{"id_cliente", "c1"}}, "cli_c1", "Registrada"},
        // A counter sale with the phone of a customer another debt names joins that customer's account.
        {{{"telefono_cliente", "5599990000"}}, "cli_c1", "Cliente 5599990000"},
    };
    // The phone stored here for c1 is what sends the last case to cli_c1, although that sale
    // carries no customer id.
    const QHash<QString, ClienteRegistradoCartera> registrados{
        {QStringLiteral("c1"), {QStringLiteral("Registrada"), QStringLiteral("5599990000"), 800}}};
    for (const auto& caso : casos) {
        Json filas = Json::array({venta("v", 100, 0, "2026-03-01T10:00:00Z", caso.extra)});
        const auto cuentas = agruparCartera(std::move(filas), {}, registrados);
        // Fatal on purpose: the next checks index element 0.
        ASSERT_EQ(cuentas.size(), 1u) << caso.extra.dump();
        EXPECT_EQ(cuentas[0].claveCuenta, QString::fromUtf8(caso.clave)) << caso.extra.dump();
        EXPECT_EQ(cuentas[0].clienteNombre, QString::fromUtf8(caso.nombre)) << caso.extra.dump();
    }
}

TEST(CreditosCarteraTest, BalancesVouchersAndOrder) {
    // Owed per row: a 0.005, b 0.02, c 50, d 70. The first three share a phone and a is dropped as
    // settled, which leaves two debts worth 50.02.
    Json filas = Json::array({
        venta("a", 100, 99.995, "2026-03-01T10:00:00Z", {{"telefono_cliente", "5511111111"}}),
        venta("b", 100, 99.98, "2026-03-03T10:00:00Z", {{"telefono_cliente", "5511111111"}}),
        venta("c", 50, 0, "2026-03-02T10:00:00Z", {{"telefono_cliente", "5511111111"}}),
        venta("d", 70, 0, "2026-03-04T10:00:00Z", {{"id_cliente", "c2"}}),
    });
    ValeCliente soloVale;
    soloVale.telefonoCliente = QStringLiteral("5522222222");
    soloVale.monto = 40;
    soloVale.fecha = QDateTime(QDate(2026, 2, 1), QTime(10, 0));
    // Carries a customer id and no phone, so it must join sale d through c2: 70 + 30 = 100. The
    // registered name Dora wins over the name on the voucher.
    ValeCliente deC2;
    deC2.idCliente = QStringLiteral("c2");
    deC2.nombreCliente = QStringLiteral("cliente");
    deC2.monto = 30;
    deC2.fecha = QDateTime(QDate(2026, 3, 10), QTime(10, 0));
    const QHash<QString, ClienteRegistradoCartera> registrados{
        {QStringLiteral("c2"), {QStringLiteral("Dora"), QString(), 0}}};
    const auto cuentas = agruparCartera(std::move(filas), {soloVale, deC2}, registrados);
    ASSERT_EQ(cuentas.size(), 3u);
    // Oldest first: the voucher-only account is dated by its voucher.
    EXPECT_EQ(cuentas[0].claveCuenta, QStringLiteral("tel_5522222222"));
    const auto* tel = cuenta(cuentas, QStringLiteral("tel_5511111111"));
    ASSERT_TRUE(tel);
    EXPECT_EQ(tel->cantidadDeudas, 2); // 0.005 owed is not open
    // 100 - 99.98 is not exact in binary floating point, hence the tolerance.
    EXPECT_NEAR(tel->totalDeuda, 50.02, 1e-9);
    EXPECT_EQ(tel->deudas[0].idVenta, QStringLiteral("c")); // oldest first within the account
    const auto* dora = cuenta(cuentas, QStringLiteral("cli_c2"));
    ASSERT_TRUE(dora);
    EXPECT_EQ(dora->clienteNombre, QStringLiteral("Dora"));
    EXPECT_EQ(dora->limiteCredito, 0.0);
    EXPECT_DOUBLE_EQ(dora->totalDeudaConsolidada(), 100);
}

} // namespace
