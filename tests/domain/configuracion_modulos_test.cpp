/*
 * Checks how the module settings are read from and written to JSON, and what each kitchen mode
 * permits. A missing key keeps the value of a freshly built ConfiguracionModulos, while a value of
 * the wrong type throws instead of being converted. The mode is kept as plain text, and the three
 * mode questions are answered from that text alone.
 */
#include "app/domain/entities/modulos/configuracion_modulos.h"

#include "app/core/errors/korvel_exception.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

using core::json::Json;
using namespace Qt::StringLiterals;

TEST(ConfiguracionModulos, MapaVacioEsLaConfiguracionPorDefecto) {
    const Json esperado = ConfiguracionModulos().toJson();
    EXPECT_EQ(ConfiguracionModulos::fromJson(Json::object()).toJson(), esperado);
    // Comparing the text fixes key names, key order and number types at once: a minute count
    // written as 30.0 would fail.
    EXPECT_EQ(esperado.dump(), R"({"impresoras":true,"mesas":true,"venta_a_granel":true,"control_inventario":true,)"
                               R"("codigo_barras":true,"modificadores":true,"servicios_agenda":true,)"
                               R"("intervalo_reserva_minutos":30,"capacidad_simultanea_reserva":1,)"
                               R"("modo_kds":"digital","periodo_promedio_lavado":"dia"})");
}

TEST(ConfiguracionModulos, TiposEstrictos) {
    EXPECT_FALSE(ConfiguracionModulos::fromJson({{"impresoras", false}}).impresoras);
    // A null is read like a missing key, so the default true stays.
    EXPECT_TRUE(ConfiguracionModulos::fromJson({{"impresoras", nullptr}}).impresoras);
    EXPECT_THROW(ConfiguracionModulos::fromJson({{"impresoras", "false"}}), core::TypeError);
    // A whole value is not enough: 30.0 is a floating-point number in JSON and is refused where an
    // integer is expected.
    EXPECT_THROW(ConfiguracionModulos::fromJson({{"intervalo_reserva_minutos", 30.0}}), core::TypeError);
    EXPECT_THROW(ConfiguracionModulos::fromJson({{"modo_kds", 1}}), core::TypeError);
}

struct CasoKds {
    const char* modo;
    bool digital;
    bool comandas;
    bool soloImpresora;
};

class ModoKds : public ::testing::TestWithParam<CasoKds> {};

TEST_P(ModoKds, DecideQueSeUsa) {
    const CasoKds& c = GetParam();
    ConfiguracionModulos m;
    m.modoKds = QString::fromLatin1(c.modo);
    EXPECT_EQ(m.permiteKdsDigital(), c.digital) << c.modo;
    EXPECT_EQ(m.permiteImprimirComandas(), c.comandas) << c.modo;
    EXPECT_EQ(m.esModoKdsImpresora(), c.soloImpresora) << c.modo;
}

// Modes are compared exactly. "Digital" and the empty text permit neither screen nor printing, so
// an unknown mode does not fall back to digital. "mixto" permits printing but is not printer-only.
INSTANTIATE_TEST_SUITE_P(Tabla, ModoKds,
                         ::testing::Values(CasoKds{"digital", true, false, false}, CasoKds{"mixto", true, true, false},
                                           CasoKds{"impresora", false, true, true},
                                           CasoKds{"Digital", false, false, false}, CasoKds{"", false, false, false}));

// The four values differ from the defaults, so a key lost on either side would come back as its
// default and break the comparison.
TEST(ConfiguracionModulos, EscribirYLeerDaLoMismo) {
    ConfiguracionModulos m;
    m.mesas = false;
    m.capacidadSimultaneaReserva = 3;
    m.modoKds = u"mixto"_s;
    m.periodoPromedioLavado = u"6_meses"_s;
    EXPECT_EQ(ConfiguracionModulos::fromJson(m.toJson()).toJson(), m.toJson());
}

} // namespace
} // namespace korvel::domain
