/*
 * Checks the small rules of the cash-cut entities: turning stored texts into enums and back,
 * copying a closed cut, and recognising a tip credit. The two text readers differ on input they do
 * not know: a state falls back to abierta, while a movement type throws.
 */
#include "app/core/errors/korvel_exception.h"
#include "app/domain/entities/cortes_caja/cajita_propina.h"
#include "app/domain/entities/cortes_caja/corte_caja.h"
#include "app/domain/enums/corte_caja_estado.h"
#include "app/domain/enums/tipo_movimiento_caja.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

TEST(CortesCajaEntitiesTest, EstadoReadsCerradaOnlyExactly) {
    EXPECT_EQ(corteCajaEstadoFromWire(QStringLiteral("cerrada")), CorteCajaEstado::cerrada);
    // Wrong case, empty and null all read as open, so a cut counts as closed only when the text
    // says exactly that.
    for (const auto& wire : {std::optional<QString>("Cerrada"), std::optional<QString>(""),
                             std::optional<QString>("abierta"), std::optional<QString>()}) {
        EXPECT_EQ(corteCajaEstadoFromWire(wire), CorteCajaEstado::abierta);
    }
    EXPECT_EQ(toWire(CorteCajaEstado::cerrada), "cerrada");
    EXPECT_EQ(toWire(CorteCajaEstado::abierta), "abierta");
}

TEST(CortesCajaEntitiesTest, TipoMovimiento) {
    // Here outer spaces and letter case are ignored, unlike in the state reader.
    EXPECT_EQ(tipoMovimientoCajaFromWire(" Salida "), TipoMovimientoCaja::salida);
    EXPECT_EQ(tipoMovimientoCajaFromWire("REEMBOLSO"), TipoMovimientoCaja::reembolso);
    EXPECT_EQ(toWire(TipoMovimientoCaja::entrada), "entrada");
    try {
        tipoMovimientoCajaFromWire(" Retiro");
        // Reached only if nothing was thrown; without it, a reader that accepted the text would
        // pass.
        ADD_FAILURE();
    } catch (const core::InvalidArgumentError& error) {
        // The two spaces are intended: one belongs to the message and one to the input, which is
        // reported untrimmed.
        EXPECT_EQ(error.message(), "TipoMovimientoCaja desconocido:  Retiro");
    }
}

TEST(CortesCajaEntitiesTest, CopyOfAClosedCutKeepsItsClosing) {
    CorteCaja cerrado{.idCorte = "c",
                      .fechaCierre = QDateTime(QDate(2025, 3, 1), QTime(20, 0)),
                      .totalEfectivo = 500,
                      .efectivoContado = 480,
                      .estado = CorteCajaEstado::cerrada};
    CorteCaja copia = cerrado;
    // Changing an unrelated field must leave state, closing date and counted cash as they were.
    copia.nombreUsuario = "Ana";
    EXPECT_EQ(copia.estado, CorteCajaEstado::cerrada);
    EXPECT_EQ(copia.fechaCierre, cerrado.fechaCierre);
    EXPECT_EQ(copia.efectivoContado, 480.0);
}

TEST(CortesCajaEntitiesTest, EsAbonoIsExact) {
    MovimientoPropinaHistorial movimiento{.tipo = "abono_propina"};
    EXPECT_TRUE(movimiento.esAbono());
    movimiento.tipo = "pago_propina";
    EXPECT_FALSE(movimiento.esAbono());
    movimiento.tipo = "ABONO_PROPINA";
    EXPECT_FALSE(movimiento.esAbono());
}

} // namespace
} // namespace korvel::domain
