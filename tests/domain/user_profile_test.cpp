/*
 * Pins how UserProfile::fromJson merges a profile row with the employee row nested under
 * empleados_negocio. Values from the employee row win, a null or absent one falls back to the
 * profile's own column, and fixed defaults fill the rest. Values of the wrong JSON type raise
 * core::TypeError instead of being converted, except for the business's blocked flag.
 */
#include "app/domain/entities/empleados/user_profile.h"

#include "app/core/errors/korvel_exception.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

using core::json::Json;
using namespace Qt::StringLiterals;

TEST(UserProfile, SinFilaDeEmpleado) {
    // The flag arrives as the text "true", not as a boolean: it reads as not blocked and raises no
    // error, unlike estado_acceso below, where text throws.
    const UserProfile p = UserProfile::fromJson({{"id", "u1"}, {"negocios", {{"bloqueado", "true"}}}});
    EXPECT_EQ(p.nombre, u"Usuario"_s);
    EXPECT_EQ(p.rol, UserRole::cliente);
    EXPECT_FALSE(p.estadoAcceso);
    EXPECT_FALSE(p.negocioBloqueado);
    EXPECT_FALSE(p.idNegocio);
}

TEST(UserProfile, LaFilaDeEmpleadoGanaALaDelPerfil) {
    const Json fila = {{"id", "u1"},
                       {"display_name", "Ana"},
                       {"rol", "cliente"},
                       {"id_negocio", "n0"},
                       {"telefono", "555"},
                       {"negocios", {{"bloqueado", true}}},
                       {"empleados_negocio",
                        {{{"nombre_pos", "Anita"},
                          {"rol", "cajero"},
                          {"id_negocio", "n1"},
                          {"estado_acceso", false},
                          {"restringir_fuera_horario", true},
                          {"hora_inicio", "09:00"},
                          {"hora_fin", "18:00"}},
                         {{"nombre_pos", "Otra"}, {"rol", "admin"}, {"id_negocio", "n2"}}}}};
    const UserProfile p = UserProfile::fromJson(fila);
    EXPECT_EQ(p.nombre, u"Anita"_s);
    EXPECT_EQ(p.rol, UserRole::cajero);
    EXPECT_EQ(p.idNegocio, u"n1"_s);
    EXPECT_EQ(p.estadoAcceso, false);
    EXPECT_EQ(p.restringirFueraHorario, true);
    EXPECT_EQ(p.horaFin, u"18:00"_s);
    EXPECT_TRUE(p.negocioBloqueado);
    EXPECT_EQ(p.telefono, u"555"_s);

    Json conNulos = fila;
    // This initializer builds a single object, not a list, so both shapes are accepted. Its nulls,
    // and the id_negocio it lacks, give way to the profile's Ana, cliente and n0.
    conNulos["empleados_negocio"] = {{"nombre_pos", nullptr}, {"rol", nullptr}};
    const UserProfile q = UserProfile::fromJson(conNulos);
    EXPECT_EQ(q.nombre, u"Ana"_s);
    EXPECT_EQ(q.rol, UserRole::cliente);
    EXPECT_EQ(q.idNegocio, u"n0"_s);
    EXPECT_FALSE(q.estadoAcceso);
}

TEST(UserProfile, TiposInvalidosFallan) {
    EXPECT_THROW(UserProfile::fromJson({{"id", 5}}), core::TypeError);
    EXPECT_THROW(UserProfile::fromJson({{"id", "u"}, {"empleados_negocio", {{{"estado_acceso", "si"}}}}}),
                 core::TypeError);
    EXPECT_THROW(UserProfile::fromJson({{"id", "u"}, {"empleados_negocio", {"texto"}}}), core::TypeError);
    // An empty list counts as having no employee row and is not an error.
    EXPECT_FALSE(UserProfile::fromJson({{"id", "u"}, {"empleados_negocio", Json::array()}}).estadoAcceso);
}

} // namespace
} // namespace korvel::domain
