/*
 * Checks how text for table state, table shape and reservation status becomes an enum and is
 * written back, and how a reservation answers questions about its tables, origin and cart. Unknown
 * text never fails; each reader has its own fallback value. The readers differ in strictness:
 * table state and shape accept other letter cases, reservation status does not.
 */
#include "app/domain/entities/mesas/mesa.h"
#include "app/domain/entities/mesas/reservacion.h"
#include "app/domain/enums/estatus_reservacion.h"
#include "app/domain/enums/mesa_enums.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

TEST(MesaEnumsTest, TableStateReadingIsLenientAndFallsBackToFree) {
    // Three spellings lead to porLimpiar, but the one with a blank, "por limpiar", is unknown and
    // so reads as libre, like an empty text.
    const std::vector<std::pair<QString, MesaEstatus>> cases{
        {QStringLiteral("libre"), MesaEstatus::libre},
        {QStringLiteral("Ocupada"), MesaEstatus::ocupada},
        {QStringLiteral("porLimpiar"), MesaEstatus::porLimpiar},
        {QStringLiteral("POR_LIMPIAR"), MesaEstatus::porLimpiar},
        {QStringLiteral("limpiar"), MesaEstatus::porLimpiar},
        {QStringLiteral("por limpiar"), MesaEstatus::libre},
        {QString(), MesaEstatus::libre},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(mesaEstatusFromWire(text), expected) << text.toStdString();
    }
    // Whatever is written must be readable again, or a saved state would come back as libre.
    for (auto estatus : {MesaEstatus::libre, MesaEstatus::ocupada, MesaEstatus::porLimpiar}) {
        EXPECT_EQ(mesaEstatusFromWire(toWire(estatus)), estatus);
    }
    EXPECT_EQ(toWire(MesaEstatus::porLimpiar), "porLimpiar");
}

TEST(MesaEnumsTest, ShapeReadingFallsBackToSquare) {
    EXPECT_EQ(mesaFormaFromWire(QStringLiteral("Redonda")), MesaForma::redonda);
    EXPECT_EQ(mesaFormaFromWire(QStringLiteral("rectangular")), MesaForma::rectangular);
    EXPECT_EQ(mesaFormaFromWire(QStringLiteral("ovalada")), MesaForma::cuadrada);
    EXPECT_EQ(toWire(MesaForma::redonda), "redonda");
}

// One wrong capital is enough for pendiente: "noAsistio" is known, "NoAsistio" is not. Missing
// text also gives pendiente.
TEST(EstatusReservacionTest, ReadingIsExactWithBothNoShowSpellings) {
    const std::vector<std::pair<std::optional<QString>, EstatusReservacion>> cases{
        {QStringLiteral("confirmada"), EstatusReservacion::confirmada},
        {QStringLiteral("sentada"), EstatusReservacion::sentada},
        {QStringLiteral("cancelada"), EstatusReservacion::cancelada},
        {QStringLiteral("no_asistio"), EstatusReservacion::noAsistio},
        {QStringLiteral("noAsistio"), EstatusReservacion::noAsistio},
        {QStringLiteral("NoAsistio"), EstatusReservacion::pendiente},
        {QStringLiteral("Confirmada"), EstatusReservacion::pendiente},
        {std::nullopt, EstatusReservacion::pendiente},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(estatusReservacionFromWire(text), expected) << text.value_or(QStringLiteral("<none>")).toStdString();
    }
    // Two spellings are read, but the one with the underscore is written.
    EXPECT_EQ(toWire(EstatusReservacion::noAsistio), "no_asistio");
}

TEST(ReservacionTest, AllTablesFallsBackToTheFirstTable) {
    Reservacion reservacion;
    EXPECT_TRUE(reservacion.todasMesasIds().isEmpty());
    // An id that is set but empty counts as no table; otherwise the list would hold one blank id.
    reservacion.idMesa = QString();
    EXPECT_TRUE(reservacion.todasMesasIds().isEmpty());
    reservacion.idMesa = QStringLiteral("m1");
    EXPECT_EQ(reservacion.todasMesasIds(), QStringList{QStringLiteral("m1")});
    // Once the list has entries it replaces idMesa altogether: m1 does not appear in the result.
    reservacion.mesasIds = {QStringLiteral("m2"), QStringLiteral("m3")};
    EXPECT_EQ(reservacion.todasMesasIds(), (QStringList{QStringLiteral("m2"), QStringLiteral("m3")}));

    // An edit that empties the list keeps the first table.
    Reservacion editada = reservacion;
    editada.mesasIds.clear();
    EXPECT_EQ(editada.todasMesasIds(), QStringList{QStringLiteral("m1")});
}

TEST(ReservacionTest, PendingConsumerAppValidationNeedsExactOriginAndState) {
    Reservacion reservacion;
    EXPECT_EQ(reservacion.origen, "pos");
    EXPECT_EQ(reservacion.estatus, EstatusReservacion::pendiente);
    EXPECT_FALSE(reservacion.pendienteValidacionB2c());
    reservacion.origen = QStringLiteral("b2c");
    EXPECT_TRUE(reservacion.pendienteValidacionB2c());
    reservacion.origen = QStringLiteral("B2C");
    EXPECT_FALSE(reservacion.pendienteValidacionB2c());
    // The origin returns to the matching value, so the changed status alone explains the next
    // false.
    reservacion.origen = QStringLiteral("b2c");
    reservacion.estatus = EstatusReservacion::confirmada;
    EXPECT_FALSE(reservacion.pendienteValidacionB2c());
    EXPECT_FALSE(reservacion.tieneCarrito());
    reservacion.carritoDraft.push_back({{"id_producto", "p1"}});
    EXPECT_TRUE(reservacion.tieneCarrito());
}

} // namespace
} // namespace korvel::domain
