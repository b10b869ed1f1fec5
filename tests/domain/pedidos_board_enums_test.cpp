/*
 * Checks that three enums convert to text as their exact member names, and that reading them back
 * is case-sensitive: "PorCobrar" gives an empty optional, not the nearest member.
 */
#include "app/domain/enums/pedidos_board_enums.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

TEST(PedidosBoardEnumsTest, StoredByMemberName) {
    EXPECT_EQ(name(PedidosTab::paraLlevar), "paraLlevar");
    EXPECT_EQ(pedidosTabFromName("porCobrar"), PedidosTab::porCobrar);
    EXPECT_EQ(pedidosTabFromName("PorCobrar"), std::nullopt);
    EXPECT_EQ(name(SubFiltroModalidad::retiro), "retiro");
    EXPECT_EQ(subFiltroModalidadFromName("hoy"), SubFiltroModalidad::hoy);
    EXPECT_EQ(name(FiltroGiroColumna::aGranel), "aGranel");
    EXPECT_EQ(filtroGiroColumnaFromName("agranel"), std::nullopt);
}

} // namespace
} // namespace korvel::domain
