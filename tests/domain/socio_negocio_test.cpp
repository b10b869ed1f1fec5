/*
 * Checks how a business partner is read from and written to JSON, and how local couriers compare.
 * Reading fills in defaults and turns ids into text but rejects wrong types, and writing gives a
 * form that can be read again.
 */
#include "app/domain/entities/nominas/repartidor_local.h"
#include "app/domain/entities/nominas/socio_negocio.h"

#include "app/core/errors/korvel_exception.h"

#include <QSet>

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

using core::json::Json;
using namespace Qt::StringLiterals;

// With most keys missing the partner is active and has no categories, and the number id 4 becomes
// the text "4".
TEST(SocioNegocio, LecturaConValoresPorDefecto) {
    const SocioNegocio s = SocioNegocio::fromJson({{"id_socio", 4}, {"porcentaje_comision", 40}});
    EXPECT_EQ(s.idSocio, u"4"_s);
    EXPECT_TRUE(s.activo);
    EXPECT_TRUE(s.idsCategorias.isEmpty());
    EXPECT_EQ(s.porcentajeComision, 40.0);
    EXPECT_FALSE(s.creadoEn);

    // An unreadable date leaves the field empty instead of throwing, unlike the wrong types below.
    EXPECT_FALSE(SocioNegocio::fromJson({{"creado_en", "ayer"}}).creadoEn);
    EXPECT_EQ(SocioNegocio::fromJson({{"creado_en", "2025-03-01T18:00:00Z"}}).creadoEn->timeSpec(), Qt::UTC);

    EXPECT_THROW(SocioNegocio::fromJson({{"porcentaje_comision", "40"}}), core::TypeError);
    EXPECT_THROW(SocioNegocio::fromJson({{"activo", "true"}}), core::TypeError);
    EXPECT_THROW(SocioNegocio::fromJson({{"ids_categorias", "c1"}}), core::TypeError);
}

// The creation date is read but left out when writing. The mixed list of "c1" and 2 comes out as
// two strings.
TEST(SocioNegocio, EscrituraSinFechaDeCreacion) {
    SocioNegocio s = SocioNegocio::fromJson(
        {{"id_socio", "s1"}, {"nombre", "Leo"}, {"ids_categorias", {"c1", 2}}, {"creado_en", "2025-03-01T18:00:00Z"}});
    const Json json = s.toJson();
    EXPECT_FALSE(json.contains("creado_en"));
    EXPECT_TRUE(json["porcentaje_comision"].is_number_float());
    EXPECT_TRUE(json["telefono"].is_null());
    EXPECT_EQ(json["ids_categorias"], (Json{"c1", "2"}));
    // Reading the output and writing it again must change nothing.
    EXPECT_EQ(SocioNegocio::fromJson(json).toJson(), json);
}

// Only the id decides equality, so equal couriers must also hash alike or QSet would keep both.
// The set built from a, b, a therefore holds two.
TEST(RepartidorLocal, IgualesPorId) {
    RepartidorLocal a{u"r1"_s, u"n"_s, u"Luis"_s, std::nullopt, true, {}};
    RepartidorLocal b = a;
    b.nombre = u"Luis Pérez"_s;
    b.activo = false;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.id = u"r2"_s;
    EXPECT_NE(a, b);
    EXPECT_EQ((QSet<RepartidorLocal>{a, b, a}).size(), 2);
}

} // namespace
} // namespace korvel::domain
