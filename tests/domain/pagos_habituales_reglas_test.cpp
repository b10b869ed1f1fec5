// Booking rules of recurring payments: the next due date per frequency and month length, the weekly template
// that stays overdue until its third booking, and the ledger row a booking posts (group, allocation, split shares
// from the booked amount, description and tags).

#include "app/core/utils/clock.h"
#include "app/core/utils/montos.h"
#include "app/domain/services/erp/pagos_habituales.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace korvel::domain::pagos_habituales {
namespace {

struct SiguienteCase {
    const char* caso;
    QDateTime base;
    const char* frecuencia;
    int diaPago;
    QDateTime esperada;
};

// Builds a local date and time, at midnight unless an hour is given. Rows without an hour
// therefore also expect midnight in the result.
QDateTime a(int y, int m, int d, QTime hora = QTime(0, 0)) {
    return QDateTime(QDate(y, m, d), hora);
}

// Monthly and two-monthly dates aim at diaPago and shorten it to the length of the target month.
// The day wanted is not lost on the way: 31 January gives 28 February, and from there day 31 gives
// 31 March again. A day of 0 is raised to 1, and the hour is reset to midnight.
TEST(PagosHabitualesSiguienteFecha, PorFrecuenciaYLargoDelMes) {
    const QTime tarde(17, 45, 30);
    // The other frequencies start from the base date, ignore diaPago and keep the hour. A year
    // after 29 February 2024 is 1 March 2025, not 28 February. A week from 29 December is 5
    // January, 15 days from 20 February is 7 March, and an unknown key such as "trimestral" adds
    // 30 days, from 15 January to 14 February.
    const SiguienteCase casos[] = {
        {"mensual 31 ene → 28 feb", a(2025, 1, 31), "mensual", 31, a(2025, 2, 28)},
        {"mensual 31 ene bisiesto → 29 feb", a(2024, 1, 31), "mensual", 31, a(2024, 2, 29)},
        {"mensual 28 feb día 31 → 31 mar", a(2025, 2, 28), "mensual", 31, a(2025, 3, 31)},
        {"mensual 29 feb día 31 → 31 mar", a(2024, 2, 29), "mensual", 31, a(2024, 3, 31)},
        {"mensual 30 abr día 31 → 31 may", a(2025, 4, 30), "mensual", 31, a(2025, 5, 31)},
        {"mensual 31 may día 31 → 30 jun", a(2025, 5, 31), "mensual", 31, a(2025, 6, 30)},
        {"mensual diciembre → enero", a(2025, 12, 5), "mensual", 5, a(2026, 1, 5)},
        {"mensual a medianoche", a(2025, 3, 10, tarde), "mensual", 10, a(2025, 4, 10)},
        {"mensual día fuera de rango", a(2025, 3, 10), "mensual", 0, a(2025, 4, 1)},
        {"bimestral 15 nov → 15 ene", a(2025, 11, 15), "bimestral", 15, a(2026, 1, 15)},
        {"bimestral 31 dic → 28 feb", a(2025, 12, 31), "bimestral", 31, a(2026, 2, 28)},
        {"bimestral 31 dic bisiesto → 29 feb", a(2023, 12, 31), "bimestral", 31, a(2024, 2, 29)},
        {"anual 29 feb → 1 mar", a(2024, 2, 29), "anual", 29, a(2025, 3, 1)},
        {"anual 28 feb → 28 feb", a(2023, 2, 28), "anual", 28, a(2024, 2, 28)},
        {"anual conserva la hora", a(2025, 7, 4, tarde), "anual", 1, a(2026, 7, 4, tarde)},
        {"semanal conserva la hora", a(2025, 12, 29, tarde), "semanal", 1, a(2026, 1, 5, tarde)},
        {"quincenal conserva la hora", a(2025, 2, 20, tarde), "quincenal", 1, a(2025, 3, 7, tarde)},
        {"otra clave: 30 días", a(2025, 1, 15, tarde), "trimestral", 15, a(2025, 2, 14, tarde)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(siguienteFecha(c.base, QString::fromUtf8(c.frecuencia), c.diaPago), c.esperada);
    }
}

// Each booking moves the date one week from the stored due date, not from today: 10 March becomes
// 17, 24 and then 31. The first two are still before the fixed today of 31 March, so the payment
// stays overdue until the third.
TEST(PagosHabitualesSiguienteFecha, UnaSemanalConTresSemanasDeAtrasoVenceHoyTrasElTercerAsiento) {
    const core::ScopedFixedClock reloj(a(2025, 3, 31, QTime(9, 0)));
    PagoHabitual pago;
    pago.frecuencia = QStringLiteral("semanal");
    pago.proximaFecha = a(2025, 3, 10);
    ASSERT_EQ(pago.diasParaVencer(), -21);
    const bool vencidoTras[] = {true, true, false};
    for (int asiento = 0; asiento < 3; ++asiento) {
        SCOPED_TRACE(asiento + 1);
        // The result feeds the next round, so the three bookings build on each other.
        pago.proximaFecha = siguienteFecha(pago.proximaFecha, pago.frecuencia, pago.diaPago);
        EXPECT_EQ(pago.estaVencido(), vencidoTras[asiento]);
    }
    EXPECT_TRUE(pago.venceHoy());
}

// A complete template whose amount, payment method and user differ from those the requests below
// carry, so a value taken from the wrong source shows up in the comparison.
PagoHabitual plantilla() {
    PagoHabitual p;
    p.idPagoHabitual = QStringLiteral("ph-1");
    p.idNegocio = QStringLiteral("neg");
    p.idGrupo = QStringLiteral("g-cocina");
    p.idCategoriaErp = QStringLiteral("cat-renta");
    p.idProveedor = QStringLiteral("prov-1");
    p.idUsuario = QStringLiteral("quien-la-guardo");
    p.nombre = QStringLiteral("Renta del local");
    p.frecuencia = QStringLiteral("mensual");
    p.metodoPago = QStringLiteral("transferencia");
    p.montoEstimado = 12000;
    return p;
}

// A request that sets no group, user or note. Tests add those when needed; otherwise the booking
// has to fall back on the template.
SolicitudAsiento solicitud(double monto) {
    SolicitudAsiento s;
    s.idTransaccion = QStringLiteral("tx-1");
    s.fecha = a(2025, 3, 12, QTime(10, 30));
    s.metodoPago = QStringLiteral("efectivo");
    s.monto = monto;
    return s;
}

// Order of precedence: aMatriz wins over everything, then the group chosen in the request, then
// the template's group. With none left, the row is assigned to "matriz" and carries no group.
TEST(PagosHabitualesAsiento, ElGrupoYLaAsignacionSegunLoElegido) {
    struct Caso {
        const char* caso;
        std::optional<QString> grupoPlantilla;
        std::optional<QString> grupoElegido;
        bool aMatriz;
        std::optional<QString> grupo;
        const char* asignacion;
    };
    const QString cocina = QStringLiteral("g-cocina");
    const QString barra = QStringLiteral("g-barra");
    // The second "matriz" row sends a group together with the flag, which proves that the flag is
    // looked at first. The last row has ids that are set but empty; the result must be no group at
    // all, not an empty id.
    const Caso casos[] = {
        {"sin elegir: el de la plantilla", cocina, std::nullopt, false, cocina, "especifico"},
        {"otro grupo elegido", cocina, barra, false, barra, "especifico"},
        {"matriz elegida en una plantilla con grupo", cocina, std::nullopt, true, std::nullopt, "matriz"},
        {"matriz elegida aunque llegue un grupo", cocina, barra, true, std::nullopt, "matriz"},
        {"plantilla sin grupo", std::nullopt, std::nullopt, false, std::nullopt, "matriz"},
        {"grupo vacío cuenta como ninguno", QString(), QString(), false, std::nullopt, "matriz"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A fresh template for each case keeps the group of one row from reaching the next.
        PagoHabitual p = plantilla();
        p.idGrupo = c.grupoPlantilla;
        SolicitudAsiento s = solicitud(100);
        s.idGrupo = c.grupoElegido;
        s.aMatriz = c.aMatriz;
        const ErpTransaccion t = transaccionDeAsiento(p, s);
        EXPECT_EQ(t.idGrupo, c.grupo);
        EXPECT_EQ(t.tipoAsignacion, QString::fromUtf8(c.asignacion));
    }
}

// The amount, date and payment method come from the request, while the type, category and supplier
// come from the template. Type and frequency are changed from the helper's values, so the tags
// must follow the template as it stands now.
TEST(PagosHabitualesAsiento, LaFilaLlevaElMontoAsentadoSuDescripcionYSusEtiquetas) {
    PagoHabitual p = plantilla();
    p.tipo = QStringLiteral("ingreso");
    p.frecuencia = QStringLiteral("quincenal");
    SolicitudAsiento s = solicitud(1234.56);
    s.nota = QStringLiteral("  SPEI 8841  ");
    const ErpTransaccion t = transaccionDeAsiento(p, s);
    EXPECT_EQ(t.idTransaccion, QStringLiteral("tx-1"));
    EXPECT_EQ(t.idNegocio, QStringLiteral("neg"));
    EXPECT_EQ(t.monto, 1234.56);
    EXPECT_EQ(t.tipo, QStringLiteral("ingreso"));
    EXPECT_EQ(t.fecha, s.fecha);
    // The note is trimmed before it goes into the parentheses.
    EXPECT_EQ(t.descripcion, QStringLiteral("Pago Habitual: Renta del local (SPEI 8841)"));
    EXPECT_EQ(t.metodoPago, QStringLiteral("efectivo"));
    EXPECT_EQ(t.idCategoriaErp, QStringLiteral("cat-renta"));
    EXPECT_EQ(t.idProveedor, QStringLiteral("prov-1"));
    // The request names no user here, so the one who saved the template is used; further down a
    // user in the request takes its place.
    EXPECT_EQ(t.idUsuario, QStringLiteral("quien-la-guardo"));
    // The order is fixed: the constant tag, then the frequency, then the type.
    EXPECT_EQ(t.etiquetas, (QStringList{"pago_habitual", "quincenal", "ingreso"}));
    EXPECT_TRUE(t.comprobantes.isEmpty());

    // A note of blanks counts as none, so the description must end without empty parentheses.
    s.nota = QStringLiteral("   ");
    s.idUsuario = QStringLiteral("quien-asienta");
    const ErpTransaccion sinNota = transaccionDeAsiento(p, s);
    EXPECT_EQ(sinNota.descripcion, QStringLiteral("Pago Habitual: Renta del local"));
    EXPECT_EQ(sinNota.idUsuario, QStringLiteral("quien-asienta"));
}

// Shares are worked out from the booked amount and rounded to centavos, and their sum must still
// match it. For 1234.56, 60% is 740.736, 25% is 308.64 and 15% is 185.184, which become 740.74,
// 308.64 and 185.18. Half of 10.01 is 5.005; rounding both halves up would give 10.02, so one
// share is 5.01 and the other 5.00. For 0.01 each third rounds to nothing, and the first share
// takes the centavo.
TEST(PagosHabitualesAsiento, LasPartesDeUnProrrateoSalenDelMontoAsentadoYSumanExacto) {
    struct Caso {
        const char* caso;
        double monto;
        std::vector<double> porcentajes;
        std::vector<double> partes;
    };
    const Caso casos[] = {
        {"tercios con centavo sobrante", 100.00, {33.34, 33.33, 33.33}, {33.34, 33.33, 33.33}},
        {"tercios de 0.01", 0.01, {33.34, 33.33, 33.33}, {0.01, 0.00, 0.00}},
        {"60/25/15 de 1234.56", 1234.56, {60, 25, 15}, {740.74, 308.64, 185.18}},
        {"mitades de 10.01", 10.01, {50, 50}, {5.01, 5.00}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        PagoHabitual p = plantilla();
        // With the template's group cleared, the split is the only allocation left in the
        // template.
        p.idGrupo.reset();
        p.esProrrateado = true;
        for (size_t i = 0; i < c.porcentajes.size(); ++i) {
            ProrrateoItem parte;
            parte.idGrupo = QStringLiteral("g-%1").arg(i);
            parte.porcentaje = c.porcentajes[i];
            // Made from the estimate: must not survive the booking.
            parte.monto = 4000;
            p.distribucionProrrateo.push_back(parte);
        }
        const ErpTransaccion t = transaccionDeAsiento(p, solicitud(c.monto));
        EXPECT_EQ(t.tipoAsignacion, QStringLiteral("prorrateo"));
        // This has to stop the test on a mismatch, because the loop below indexes both lists by
        // the same position.
        ASSERT_EQ(t.distribucionProrrateo.size(), c.partes.size());
        std::int64_t suma = 0;
        for (size_t i = 0; i < c.partes.size(); ++i) {
            // Amounts are compared as whole centavos, since a double cannot hold most decimal
            // amounts exactly and adding them up could leave a tiny difference.
            EXPECT_EQ(core::aCentavos(t.distribucionProrrateo[i].monto), core::aCentavos(c.partes[i])) << i;
            suma += core::aCentavos(t.distribucionProrrateo[i].monto);
        }
        EXPECT_EQ(suma, core::aCentavos(c.monto));
    }
}

} // namespace
} // namespace korvel::domain::pagos_habituales
