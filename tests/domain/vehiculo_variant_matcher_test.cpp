/*
 * Exercises the two car-wash services that tie a vehicle class to a product variant.
 * AutolavadoClasificacionesHelper turns names into slug keys and collects the classes a catalogue
 * sells; VehiculoVariantMatcher takes such a key and finds the variant that prices it, trying
 * exact slugs, then containment, then keywords. Two spellings that slug alike are the same class.
 * The variante and servicio builders supply the products in memory.
 */
#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/services/autolavado_clasificaciones_helper.h"
#include "app/domain/services/vehiculo_variant_matcher.h"

#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace korvel::domain {
using namespace Qt::StringLiterals;
namespace {

// Lower-cases, folds the Spanish accents and turns each run of other characters into one
// underscore, with none left at the ends: "Camioneta / Van (XL)" gives camioneta_van_xl. Text with
// nothing usable yields vehiculo instead of an empty key.
TEST(AutolavadoSlugify, MakesClassKeys) {
    const struct {
        QString text;
        QString slug;
    } cases[] = {
        {u"Pick-up Doble"_s, u"pick_up_doble"_s},
        {u"Sedán"_s, u"sedan"_s},
        {u"  SUV   Grande  "_s, u"suv_grande"_s},
        {u"Camioneta / Van (XL)"_s, u"camioneta_van_xl"_s},
        {u"Niño Ü"_s, u"nino_u"_s},
        {u"São"_s, u"s_o"_s}, // ã is not folded: it separates
        {u"4x4"_s, u"4x4"_s},
        {u"¡¿--!?"_s, u"vehiculo"_s},
        {u""_s, u"vehiculo"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AutolavadoClasificacionesHelper::slugify(c.text), c.slug) << c.text.toStdString();
    }
}

// Known keys get a fixed label whatever their case, hence SEDAN gives Sedán. Others are split at
// underscores and just the first letter of a word is raised, so ALTA in 4x4_ALTA keeps its
// capitals. Blank input falls back to Vehículo.
TEST(VehiculoVariantMatcher, LabelsClassKeys) {
    const struct {
        QString key;
        QString label;
    } cases[] = {
        {u"suv_grande"_s, u"SUV Grande"_s},
        {u"SEDAN"_s, u"Sedán"_s},
        {u"pickup_xl"_s, u"Pick up XL"_s},
        {u"coche"_s, u"Coche"_s},
        {u"Camioneta"_s, u"Camioneta"_s},
        {u"   "_s, u"Vehículo"_s},
        {u""_s, u"Vehículo"_s},
        {u"mini_van"_s, u"Mini Van"_s},
        {u"4x4_ALTA"_s, u"4x4 ALTA"_s},
        {u"sin_clasificar"_s, u"Sin Clasificar"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VehiculoVariantMatcher::nombreLegibleTipo(c.key), c.label) << c.key.toStdString();
    }
}

TEST(VehiculoVariantMatcher, KeywordsOfAClass) {
    // Order matters, since the lists are compared element by element: the spaced, lower-cased key
    // comes first, then broader words such as camioneta.
    EXPECT_EQ(VehiculoVariantMatcher::keywords(u"SUV_C"_s),
              (QStringList{u"suv c"_s, u"suv chica"_s, u"chica"_s, u"kicks"_s, u"tracker"_s, u"creta"_s, u"duster"_s,
                           u"camioneta"_s}));
    // Synonyms share one list, while a class without a list gets just its own key with the
    // underscore turned into a space.
    EXPECT_EQ(VehiculoVariantMatcher::keywords(u"automovil"_s), VehiculoVariantMatcher::keywords(u"coche"_s));
    EXPECT_EQ(VehiculoVariantMatcher::keywords(u"Lancha_Chica"_s), QStringList{u"lancha chica"_s});
}

} // namespace
} // namespace korvel::domain

namespace korvel::domain {
using namespace Qt::StringLiterals;
namespace {

domain::ProductoVariante variante(const QString& nombre, std::optional<QString> tipo = std::nullopt,
                                  bool activo = true) {
    domain::ProductoVariante v;
    v.idVariante = nombre;
    v.nombre = nombre;
    v.tipoVehiculo = std::move(tipo);
    v.activo = activo;
    return v;
}

// With autolavado false the modality stays unset, so the product counts as car wash only if one of
// its variants carries a vehicle type.
domain::Producto servicio(std::vector<domain::ProductoVariante> variantes, bool autolavado = true) {
    domain::Producto p;
    p.nombre = u"Lavado"_s;
    if (autolavado) {
        p.modalidadServicio = u"autolavado"_s;
    }
    p.variantes = std::move(variantes);
    return p;
}

// A pass covers the active variants before the next one starts. For suv_xl the earlier SUV is
// contained in the key, yet SUV XL wins because its slug is equal. For suv_grande no slug among
// Chico, Mediano and Grande is equal, but the key contains grande. When no pass matches, the
// result is empty, not a default variant.
TEST(VehiculoVariantMatcher, FindsTheVariantThatPricesTheClass) {
    const struct {
        const char* caso;
        std::vector<domain::ProductoVariante> variantes;
        std::optional<QString> tipo;
        std::optional<QString> esperada;
    } cases[] = {
        {"pass 2: the type contains the name",
         {variante(u"Chico"_s), variante(u"Mediano"_s), variante(u"Grande"_s)},
         u"suv_grande"_s,
         u"Grande"_s},
        {"pass 3: keyword", {variante(u"Auto chico"_s), variante(u"Camioneta"_s)}, u"suv_chica"_s, u"Camioneta"_s},
        {"pass 1: both slug to sedan", {variante(u"Compacto"_s), variante(u"Sedan"_s)}, u"Sedán"_s, u"Sedan"_s},
        {"pass 1: by vehicle type",
         {variante(u"Chica"_s, u"suv_chica"_s), variante(u"Grande"_s, u"SUV Grande"_s)},
         u"suv_grande"_s,
         u"Grande"_s},
        {"exact class beats an earlier containment",
         {variante(u"SUV"_s), variante(u"SUV XL"_s)},
         u"suv_xl"_s,
         u"SUV XL"_s},
        {"inactive never returned",
         {variante(u"Sedán"_s, std::nullopt, false), variante(u"Moto"_s)},
         u"sedan"_s,
         std::nullopt},
        {"keywords tried per variant in order",
         {variante(u"Pick up sencilla"_s), variante(u"Pick up doble (cabina)"_s)},
         u"pickup_doble"_s,
         u"Pick up doble (cabina)"_s},
        {"keyword in the vehicle type",
         {variante(u"Tamaño A"_s, u"motoneta"_s), variante(u"Tamaño B"_s)},
         u"moto"_s,
         u"Tamaño A"_s},
        {"unknown class, no keyword", {variante(u"Chico"_s), variante(u"Grande"_s)}, u"lancha"_s, std::nullopt},
        {"blank type", {variante(u"Chico"_s)}, u"  "_s, std::nullopt},
        {"no type", {variante(u"Chico"_s)}, std::nullopt, std::nullopt},
        {"no variants", {}, u"sedan"_s, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto found = VehiculoVariantMatcher::encontrarVariantePara(servicio(c.variantes), c.tipo);
        EXPECT_EQ(found ? std::optional(found->nombre) : std::nullopt, c.esperada) << c.caso;
    }
}

TEST(AutolavadoClasificaciones, DerivesTheClassesTheBusinessSells) {
    domain::Producto inactivo = servicio({variante(u"Tráiler"_s)});
    inactivo.activo = false;
    const std::vector<domain::Producto> catalogo{
        servicio({variante(u"Hamburguesa"_s)}, false),
        servicio({variante(u" SUV "_s), variante(u"Pick-up Doble"_s), variante(u"  "_s),
                  variante(u"Van"_s, std::nullopt, false)}),
        inactivo,
        // Marked by a vehicle type alone, without the car-wash modality.
        servicio({variante(u"Suv"_s), variante(u"Camioneta grande"_s, u" SUV_Grande "_s)}, false),
    };
    // Hamburguesa is not car wash, and the blank name, the inactive Van and the inactive product
    // are skipped. " SUV " and "Suv" both slug to suv, so the first one sets the trimmed label.
    // The last variant takes its key from the vehicle type and its label from its name.
    EXPECT_EQ(AutolavadoClasificacionesHelper::extraerClasificaciones(catalogo),
              (std::vector<ClasificacionVehiculo>{{u"suv"_s, u"SUV"_s},
                                                  {u"pick_up_doble"_s, u"Pick-up Doble"_s},
                                                  {u"suv_grande"_s, u"Camioneta grande"_s}}));

    // With no car-wash product the helper answers with ten built-in classes, so such a business
    // still has classes to choose from.
    const auto porDefecto = AutolavadoClasificacionesHelper::extraerClasificaciones({servicio({}, false)});
    ASSERT_EQ(porDefecto.size(), 10U);
    EXPECT_EQ(porDefecto.front(), (ClasificacionVehiculo{u"compacto"_s, u"Compacto"_s}));
    EXPECT_EQ(porDefecto.back(), (ClasificacionVehiculo{u"moto"_s, u"Moto"_s}));
}

} // namespace
} // namespace korvel::domain

namespace korvel::domain {
using namespace Qt::StringLiterals;
namespace {

// Differs from nombreLegibleTipo, which turns SEDAN into Sedán, so the two helpers are not
// interchangeable for keys in another case.
TEST(AutolavadoClasificaciones, LabelsOfSizeCodes) {
    EXPECT_EQ(AutolavadoClasificacionesHelper::etiquetaClase(u"pickup_xl"_s), u"Pick up XL"_s);
    // Exact codes only: other spellings and unknown codes are capitalised word by word.
    EXPECT_EQ(AutolavadoClasificacionesHelper::etiquetaClase(u"SEDAN"_s), u"SEDAN"_s);
    EXPECT_EQ(AutolavadoClasificacionesHelper::etiquetaClase(u"sin_clasificar"_s), u"Sin Clasificar"_s);
}

} // namespace
} // namespace korvel::domain
