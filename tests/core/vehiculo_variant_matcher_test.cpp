/*
 * Exercises the text rules for vehicle classes: a typed name becomes a key, a key becomes a label,
 * and a class gives a list of search words. Key and label are not exact inverses, because accents
 * lost in the key return only for words the label side knows, such as sedan.
 */
#include "app/core/utils/autolavado_clasificaciones_helper.h"
#include "app/core/utils/vehiculo_variant_matcher.h"

#include <gtest/gtest.h>

namespace korvel::core {
using namespace Qt::StringLiterals;
namespace {

// A run of separators becomes one underscore, with none left at either end. Text with no usable
// character falls back to vehiculo, as empty text does.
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

// Known words have a spelling of their own. Others get a capital first letter and keep the rest as
// typed, which is why ALTA stays in capitals.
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
    EXPECT_EQ(VehiculoVariantMatcher::keywords(u"SUV_C"_s),
              (QStringList{u"suv c"_s, u"suv chica"_s, u"chica"_s, u"kicks"_s, u"tracker"_s, u"creta"_s, u"duster"_s,
                           u"camioneta"_s}));
    EXPECT_EQ(VehiculoVariantMatcher::keywords(u"automovil"_s), VehiculoVariantMatcher::keywords(u"coche"_s));
    // A class without its own list gives just its key, in lower case and with spaces for
    // underscores.
    EXPECT_EQ(VehiculoVariantMatcher::keywords(u"Lancha_Chica"_s), QStringList{u"lancha chica"_s});
}

} // namespace
} // namespace korvel::core
