// The receivables records, the limit check and the phone keys, as tables of cases.

#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/clock.h"
#include "app/domain/entities/creditos/credito_cliente.h"
#include "app/domain/entities/creditos/deudas_cliente.h"
#include "app/domain/services/claves_telefono.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

using korvel::core::json::Json;
using namespace korvel::domain;

namespace {

// The balance is total minus monto_pagado and never below zero, so 100 - 120.5 gives 0. A null
// total counts as 0. In the fourth row the entries "x" and 3 are not objects and are skipped,
// which leaves two lines; details that are not a list give none.
TEST(DeudaItemRecordTest, RowsReadAsTheReceivablesCountThem) {
    struct Caso {
        const char* fila;
        double saldo;
        std::size_t lineas;
    };
    const Caso casos[] = {
        {R"({"id_venta":"v1","total":100,"monto_pagado":40})", 60, 0},
        // More paid than the total: owes nothing, never a negative balance.
        {R"({"id_venta":"v2","total":100,"monto_pagado":120.5})", 0, 0},
        {R"({"id_venta":"v3","total":null})", 0, 0},
        {R"({"total":50.25,"detalles_venta":[{"id":1},"x",3,{"id":2,"productos":{"nombre":"Taco"}}]})", 50.25, 2},
        {R"({"total":10,"detalles_venta":"no es lista"})", 10, 0},
    };
    for (const auto& caso : casos) {
        const auto item = DeudaItem::fromMap(Json::parse(caso.fila));
        EXPECT_DOUBLE_EQ(item.saldoPendiente, caso.saldo) << caso.fila;
        EXPECT_EQ(item.detalles.size(), caso.lineas) << caso.fila;
    }
    // Amounts are stricter than details: a number sent as text throws, even when it could be
    // parsed.
    EXPECT_THROW(DeudaItem::fromMap(Json::parse(R"({"total":"100"})")), korvel::core::TypeError);
    EXPECT_THROW(DeudaItem::fromMap(Json::parse(R"({"total":1,"monto_pagado":"x"})")), korvel::core::TypeError);

    const QDateTime fijo(QDate(2026, 3, 1), QTime(9, 0));
    // The time is captured by value, so the stored function does not depend on this local
    // variable.
    korvel::core::Clock::setOverride([fijo] { return fijo; });
    EXPECT_EQ(DeudaItem::fromMap(Json::parse(R"({"creado_en":"no es fecha"})")).creadoEn, fijo);
    EXPECT_EQ(DeudaItem::fromMap(Json::parse(R"({})")).creadoEn, fijo);
    // The override is shared by the whole process; left in place, later tests would read the fixed
    // time.
    korvel::core::Clock::reset();
    const auto conZona = DeudaItem::fromMap(Json::parse(R"({"creado_en":"2026-03-01T18:00:00Z","folio":" 7 "})"));
    EXPECT_EQ(conZona.creadoEn.toUTC(), QDateTime(QDate(2026, 3, 1), QTime(18, 0), Qt::UTC));
    // The folio keeps its outer spaces, since it is stored as received.
    EXPECT_EQ(conZona.folio, QStringLiteral(" 7 "));
    EXPECT_FALSE(conZona.telefonoCliente);
}

TEST(DeudaItemRecordTest, TicketMapKeysInOrderAndTheTwoViewsLeaveVouchersOut) {
    AbonoGeneralResultado resultado;
    // The values go by position: id, folio, whether it is a sale, amount paid and whether it is
    // settled. The first entry is a voucher, because its third value is false.
    resultado.impactos = {{QStringLiteral("vale-1"), QStringLiteral("EF-001"), false, 150, true},
                          {QStringLiteral("v-1"), QStringLiteral("12"), true, 100, true},
                          {QStringLiteral("v-2"), QStringLiteral("S/F"), true, 50, false}};
    const Json mapa = resultado.impactos[0].toTicketJson();
    std::vector<std::string> claves;
    // The keys are collected by walking the map, because their order is part of what is checked. A
    // map sorted by name would put folio first.
    for (auto it = mapa.begin(); it != mapa.end(); ++it) {
        claves.push_back(it.key());
    }
    EXPECT_EQ(claves, (std::vector<std::string>{"id_venta", "folio", "tipo", "monto_abonado", "liquidado"}));
    EXPECT_EQ(mapa["tipo"], "vale");
    // The key is called id_venta for a voucher too; tipo tells the two apart.
    EXPECT_EQ(mapa["id_venta"], "vale-1");
    ASSERT_EQ(resultado.ticketsImpactados().size(), 2u);
    // Both sales appear in their original order, settled or not. Amounts come out as 100.0 because
    // they are stored as floating-point numbers.
    EXPECT_EQ(resultado.ticketsRelacionadosJson().dump(),
              R"([{"id_venta":"v-1","folio":"12","tipo":"venta","monto_abonado":100.0,"liquidado":true},)"
              R"({"id_venta":"v-2","folio":"S/F","tipo":"venta","monto_abonado":50.0,"liquidado":false}])");
    // With vouchers alone both views are empty, although the result does hold an entry.
    AbonoGeneralResultado soloVales;
    soloVales.impactos = {resultado.impactos[0]};
    EXPECT_TRUE(soloVales.ticketsImpactados().empty());
    EXPECT_TRUE(soloVales.ticketsRelacionadosJson().empty());
}

// A sale is refused when debt, pending vouchers and the sale together pass the limit by at least a
// centavo. For example, 300 + 100 + 100.004 against 500 is accepted and 300 + 100 + 100.01 is
// refused.
TEST(LimiteCreditoTest, RefusalTable) {
    struct Caso {
        std::optional<double> limite;
        double deuda;
        double vales;
        double venta;
        bool rechaza;
    };
    const Caso casos[] = {
        {std::nullopt, 10000, 0, 5000, false}, // no limit
        {0.0005, 100, 0, 50, false},           // a limit of zero means none
        {500, 300, 100, 100, false},           // exactly at the limit
        {500, 300, 100, 100.004, false},       // the same centavo
        {500, 300, 100, 100.01, true},         // one centavo past it
        {500, 300.10, 99.80, 100.10, false},   // binary sums of exact centavos
        {500, 600, 0, 1, true},                // already past it
        {500, 0, 0, 500.5, true},
    };
    for (const auto& caso : casos) {
        CreditoCliente cuenta;
        cuenta.clienteNombre = QStringLiteral("Bea");
        cuenta.limiteCredito = caso.limite;
        cuenta.totalDeuda = caso.deuda;
        // The voucher keeps its default state and paid amount, and must count as pending in full.
        // Without its 100, the sale of 100.01 on a debt of 300 would stay under the limit and the
        // fifth case would fail.
        if (caso.vales > 0) {
            ValeCliente vale;
            vale.monto = caso.vales;
            cuenta.vales.push_back(vale);
        }
        // A missing limit is printed as -1 in the failure text.
        EXPECT_EQ(cuenta.rechazoPorLimite(caso.venta).has_value(), caso.rechaza)
            << caso.deuda << " + " << caso.venta << " / " << caso.limite.value_or(-1);
    }
    CreditoCliente pasada;
    pasada.clienteNombre = QStringLiteral("Bea");
    pasada.limiteCredito = 500;
    // The debt is 100 over the limit, yet the message must show $0.00 available and not a negative
    // amount. It also fixes the thousands separator and the two decimals: 1250.5 becomes
    // $1,250.50.
    pasada.totalDeuda = 600;
    EXPECT_EQ(pasada.rechazoPorLimite(1250.5),
              QStringLiteral("Crédito insuficiente: Bea tiene $0.00 disponibles de su límite de $500.00 y esta venta "
                             "es de $1,250.50."));
}

// The three keys differ in how much of the prefix they drop. From 5215512345678,
// normalizarTelefono keeps the last ten digits, while telefonoIdentificacion removes only the 52
// and leaves 15512345678. It also leaves 044 in place. A number of exactly ten digits stays whole
// even if it starts with 52, and a short one such as 123 is kept as it is.
TEST(ClavesTelefonoTest, KeysTable) {
    struct Caso {
        const char* texto;
        const char* clave;          // normalizarTelefono
        const char* identificacion; // telefonoIdentificacion
        const char* cartera;        // telefonoCartera ("" = none)
    };
    const Caso casos[] = {
        {"5215512345678", "5512345678", "15512345678", "5512345678"},
        {"(55) 1234-5678", "5512345678", "5512345678", "5512345678"},
        {"525512345678", "5512345678", "5512345678", "5512345678"},
        {"5212345678", "5212345678", "5212345678", "5212345678"},
        {"044 55 1234 5678", "5512345678", "0445512345678", "5512345678"},
        {"123", "123", "123", "123"},
        {"sin dígitos", "", "", ""},
    };
    for (const auto& caso : casos) {
        const QString texto = QString::fromUtf8(caso.texto);
        EXPECT_EQ(normalizarTelefono(texto), QString::fromUtf8(caso.clave)) << caso.texto;
        EXPECT_EQ(telefonoIdentificacion(texto), QString::fromUtf8(caso.identificacion)) << caso.texto;
        // No key and an empty text look the same after value_or, so the table cannot tell them
        // apart; the check on "abc" after the loop does.
        EXPECT_EQ(telefonoCartera(texto).value_or(QString()), QString::fromUtf8(caso.cartera)) << caso.texto;
        // telefono10 must agree with telefonoCartera but returns an empty text where the other
        // returns no value.
        EXPECT_EQ(telefono10(texto), QString::fromUtf8(caso.cartera)) << caso.texto;
    }
    EXPECT_FALSE(telefonoCartera(QStringLiteral("abc")));
    EXPECT_EQ(telefono10(std::nullopt), QString());
}

} // namespace
