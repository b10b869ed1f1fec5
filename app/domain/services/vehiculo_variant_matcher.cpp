/*
 * Finds the product variant that fits a vehicle type by trying three tests, from strict to loose,
 * over the active variants, and turns type keys into readable labels. The type is reduced once to
 * a slug, a lowercase text and a keyword list, which the tests share. The keywords come from a
 * static table that is filled on first use and only read afterwards.
 */
#include "app/domain/services/vehiculo_variant_matcher.h"

#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/services/autolavado_clasificaciones_helper.h"

#include <QHash>

#include <algorithm>
#include <functional>

namespace korvel::domain {

namespace {

// Takes UTF-16 literals, each read up to its terminating null, so accented words such as "sedán"
// do not depend on a narrow string encoding.
QStringList words(std::initializer_list<const char16_t*> list) {
    QStringList result;
    for (const char16_t* word : list) {
        result.append(QString::fromUtf16(word));
    }
    return result;
}

// The lambda runs once, on the first call; later calls get a reference to the same table. Keys are
// looked up in lowercase, and the keywords must be lowercase too, because callers lowercase only
// the text they search.
const QHash<QString, QStringList>& keywordTable() {
    static const QHash<QString, QStringList> table = [] {
        QHash<QString, QStringList> t;
        // One list serves three keys. "sedan" and "sedán" are both listed because lowercasing
        // keeps accents and the search does not fold them.
        const QStringList coche =
            words({u"coche", u"auto", u"sedan", u"sedán", u"compacto", u"spark", u"march", u"swift", u"hatchback"});
        t.insert(QStringLiteral("coche"), coche);
        t.insert(QStringLiteral("auto"), coche);
        t.insert(QStringLiteral("automovil"), coche);
        t.insert(QStringLiteral("camioneta"),
                 words({u"camioneta", u"suv", u"pickup", u"pick up", u"van", u"cr-v", u"rav4", u"hilux", u"ranger"}));
        t.insert(QStringLiteral("compacto"),
                 words({u"compacto", u"coche", u"auto", u"spark", u"march", u"swift", u"hatchback", u"i10"}));
        t.insert(QStringLiteral("sedan"),
                 words({u"sedán", u"sedan", u"coche", u"auto", u"versa", u"jetta", u"aveo", u"vento"}));
        // "camioneta" appears in the SUV lists and in two pickup lists, so a variant named just
        // "Camioneta" can serve several size classes once the stricter tests have failed.
        const QStringList suvChica =
            words({u"suv c", u"suv chica", u"chica", u"kicks", u"tracker", u"creta", u"duster", u"camioneta"});
        t.insert(QStringLiteral("suv_chica"), suvChica);
        t.insert(QStringLiteral("suv_c"), suvChica);
        const QStringList suvGrande =
            words({u"suv g", u"suv grande", u"grande", u"cr-v", u"crv", u"rav4", u"tucson", u"sportage", u"camioneta"});
        t.insert(QStringLiteral("suv_grande"), suvGrande);
        t.insert(QStringLiteral("suv_g"), suvGrande);
        const QStringList suvXl =
            words({u"suv xl", u"xl", u"3 filas", u"suburban", u"tahoe", u"explorer", u"traverse", u"camioneta"});
        t.insert(QStringLiteral("suv_xl"), suvXl);
        t.insert(QStringLiteral("xl"), suvXl);
        t.insert(QStringLiteral("pickup_sencilla"), words({u"pick up sencilla", u"pickup sencilla", u"sencilla",
                                                           u"cabina regular", u"c. regular", u"camioneta"}));
        t.insert(QStringLiteral("pickup_doble"), words({u"pick up doble", u"pickup doble", u"doble cabina", u"doble",
                                                        u"hilux", u"ranger", u"frontier", u"camioneta"}));
        t.insert(QStringLiteral("pickup_xl"), words({u"pick up xl", u"pickup xl", u"super duty", u"f-250", u"f-350",
                                                     u"ram 2500", u"ram 3500", u"silverado 2500", u"dual"}));
        t.insert(QStringLiteral("van"), words({u"van", u"urvan", u"hiace", u"sienna", u"odyssey", u"transporter"}));
        const QStringList moto = words({u"moto", u"motocicleta", u"scooter", u"italika", u"motoneta"});
        t.insert(QStringLiteral("moto"), moto);
        t.insert(QStringLiteral("motocicleta"), moto);
        return t;
    }();
    return table;
}

// Plain case-sensitive substring search: "auto" is also found inside "automático". The order of
// the keywords does not change the answer, and an empty list gives false.
bool containsAny(const QString& text, const QStringList& keywords) {
    return std::any_of(keywords.begin(), keywords.end(), [&](const QString& k) { return text.contains(k); });
}

} // namespace

std::optional<ProductoVariante> VehiculoVariantMatcher::encontrarVariantePara(const Producto& producto,
                                                                              const std::optional<QString>& tipo) {
    // The blank check matters beyond saving work: an empty text is contained in every name, so the
    // second test would accept the first active variant.
    if (!tipo || tipo->trimmed().isEmpty() || producto.variantes.empty()) {
        return std::nullopt;
    }
    // The slug serves the exact test and the keyword lookup, while the raw text keeps its accents
    // and inner spaces for the comparison with names as written.
    const QString slug = AutolavadoClasificacionesHelper::slugify(*tipo);
    const QString raw = tipo->trimmed().toLower();
    const QStringList claves = keywords(slug);

    using Pass = std::function<bool(const ProductoVariante&)>;
    // The order of this array is the order of preference, so a looser test belongs after the
    // stricter ones.
    const Pass passes[] = {
        [&](const ProductoVariante& v) {
            return AutolavadoClasificacionesHelper::slugify(v.nombre) == slug ||
                   (v.tipoVehiculo && AutolavadoClasificacionesHelper::slugify(*v.tipoVehiculo) == slug);
        },
        [&](const ProductoVariante& v) {
            // Containment counts in both directions: type "suv" fits a variant "SUV grande", and
            // type "camioneta chica" fits a variant "Camioneta".
            const QString nombre = v.nombre.toLower();
            return nombre.contains(raw) || raw.contains(nombre);
        },
        [&](const ProductoVariante& v) {
            // With the slug "suv_grande", a variant named "Tucson / Sportage" fails the first two
            // tests by its name and is accepted here through "tucson".
            return containsAny(v.nombre.toLower(), claves) ||
                   (v.tipoVehiculo && containsAny(v.tipoVehiculo->toLower(), claves));
        },
    };
    // Tests form the outer loop, so an exact match at the end of the list beats a loose match at
    // its start. Within one test the first active variant in the product's order wins.
    for (const Pass& pass : passes) {
        for (const ProductoVariante& variante : producto.variantes) {
            if (variante.activo && pass(variante)) {
                return variante;
            }
        }
    }
    return std::nullopt;
}

QString VehiculoVariantMatcher::nombreLegibleTipo(const QString& key) {
    if (key.trimmed().isEmpty()) {
        return QStringLiteral("Vehículo");
    }
    const QString lower = key.toLower();
    if (const auto label = AutolavadoClasificacionesHelper::etiquetaPorDefecto(lower)) {
        return *label;
    }
    // Reached only when the helper has no default label for the key; any other key gets a label
    // derived from its original spelling, not from the lowercase copy.
    if (lower == u"coche") {
        return QStringLiteral("Coche");
    }
    if (lower == u"camioneta") {
        return QStringLiteral("Camioneta");
    }
    return AutolavadoClasificacionesHelper::etiquetaDesdeClave(key);
}

QStringList VehiculoVariantMatcher::keywords(const QString& key) {
    const QString lower = key.toLower();
    const auto& table = keywordTable();
    if (const auto it = table.constFind(lower); it != table.constEnd()) {
        return it.value();
    }
    // An unknown key becomes its own single keyword with underscores as spaces, so "moto_grande"
    // searches for "moto grande".
    return {QString(lower).replace(u'_', u' ')};
}

} // namespace korvel::domain
