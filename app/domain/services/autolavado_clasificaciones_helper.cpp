/*
 * Builds the list of vehicle classes from the catalogue and converts between class keys and
 * labels. extraerClasificaciones takes a variant's stored vehicle type as key, or derives one with
 * slugify, and falls back on the fixed table when nothing qualifies. In the other direction,
 * etiquetaClase looks a key up in that same table and otherwise builds a label from the key
 * itself. The helper keeps no state beyond the constant table.
 */
#include "app/domain/services/autolavado_clasificaciones_helper.h"

#include "app/core/utils/accent_folding.h"
#include "app/domain/entities/catalogo/producto.h"

#include <algorithm>

#include <QStringList>

namespace korvel::domain {

namespace {

bool isSlugChar(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

} // namespace

QString AutolavadoClasificacionesHelper::slugify(const QString& text) {
    const QString lower = text.trimmed().toLower();
    QString slug;
    slug.reserve(lower.size());
    // A separator is only remembered here and written when the next valid character arrives. That
    // merges runs and drops those at either end: " Pick-up  doble!" becomes "pick_up_doble".
    bool pendingSeparator = false;
    for (const QChar raw : lower) {
        // Folding must come before the test, or the accented letter in "Sedán" would act as a
        // separator instead of giving "sedan".
        const QChar c = core::foldAccent(raw, core::AccentSet::Spanish);
        if (isSlugChar(c)) {
            if (pendingSeparator && !slug.isEmpty()) {
                slug.append(u'_');
            }
            pendingSeparator = false;
            slug.append(c);
        } else {
            pendingSeparator = true;
        }
    }
    return slug.isEmpty() ? QStringLiteral("vehiculo") : slug;
}

const std::vector<ClasificacionVehiculo>& AutolavadoClasificacionesHelper::clasificacionesPorDefecto() {
    // Built once on first use, so the returned reference stays valid for later callers.
    static const std::vector<ClasificacionVehiculo> clases{
        {QStringLiteral("compacto"), QStringLiteral("Compacto")},
        {QStringLiteral("sedan"), QStringLiteral("Sedán")},
        {QStringLiteral("suv_chica"), QStringLiteral("SUV Chica")},
        {QStringLiteral("suv_grande"), QStringLiteral("SUV Grande")},
        {QStringLiteral("suv_xl"), QStringLiteral("SUV XL")},
        {QStringLiteral("pickup_sencilla"), QStringLiteral("Pick up sencilla")},
        {QStringLiteral("pickup_doble"), QStringLiteral("Pick up doble")},
        {QStringLiteral("pickup_xl"), QStringLiteral("Pick up XL")},
        {QStringLiteral("van"), QStringLiteral("Van")},
        {QStringLiteral("moto"), QStringLiteral("Moto")},
    };
    return clases;
}

std::optional<QString> AutolavadoClasificacionesHelper::etiquetaPorDefecto(const QString& key) {
    for (const ClasificacionVehiculo& clase : clasificacionesPorDefecto()) {
        if (clase.key == key) {
            return clase.label;
        }
    }
    return std::nullopt;
}

QString AutolavadoClasificacionesHelper::etiquetaClase(const QString& key) {
    // The table goes first because its labels carry their own capitals: "suv_xl" gives "SUV XL",
    // while the key alone would give "Suv Xl".
    return etiquetaPorDefecto(key).value_or(etiquetaDesdeClave(key));
}

std::vector<ClasificacionVehiculo>
AutolavadoClasificacionesHelper::extraerClasificaciones(const std::vector<Producto>& productos) {
    std::vector<ClasificacionVehiculo> clases;
    for (const Producto& producto : productos) {
        if (!producto.activo || !producto.esAutolavado()) {
            continue;
        }
        for (const ProductoVariante& variante : producto.variantes) {
            const QString label = variante.nombre.trimmed();
            if (!variante.activo || label.isEmpty()) {
                continue;
            }
            // A stored type is only trimmed and lower-cased, not passed through slugify; a missing
            // or blank one leaves the key to the label.
            const QString tipo = variante.tipoVehiculo.value_or(QString()).trimmed().toLower();
            const QString key = tipo.isEmpty() ? slugify(label) : tipo;
            // The linear search keeps the classes in catalogue order, and a later variant with a
            // known key changes nothing.
            const bool known =
                std::any_of(clases.begin(), clases.end(), [&](const ClasificacionVehiculo& c) { return c.key == key; });
            if (!known) {
                clases.push_back({key, label});
            }
        }
    }
    return clases.empty() ? clasificacionesPorDefecto() : clases;
}

QString AutolavadoClasificacionesHelper::etiquetaDesdeClave(const QString& key) {
    // The copy is needed because replace edits in place. Skipping empty parts guarantees that each
    // word has a first character to upper-case, even for "mini__van" or an empty key.
    QStringList words = QString(key).replace(u'_', u' ').split(u' ', Qt::SkipEmptyParts);
    for (QString& word : words) {
        word[0] = word[0].toUpper();
    }
    return words.join(u' ');
}

} // namespace korvel::domain
