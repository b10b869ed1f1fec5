/*
 * Translates between the option maps of an order line and the display model. fromOpcionesMap sends
 * each map either to leerPaquete, which fills one package state, or to agruparOpcion, which merges
 * equal options, and then splits the groups into linked and normal ones. buildPaqueteOpcionMap
 * writes the entry that esEntradaPaquete later recognises, so the keys, the id prefix and the tag
 * format must change together on both sides. Nothing is kept between calls.
 */
#include "app/domain/services/paquete_display_helper.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/domain/entities/catalogo/producto_paquete.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace korvel::domain {

namespace {

using core::json::Json;
namespace json = core::json;

// What the package entries of a line have yielded so far. The defaults describe a line without a
// package.
struct EstadoPaquete {
    bool esPaquete = false;
    std::optional<QString> nombre;
    std::optional<int> cantidad;
    int piezasExtra = 0;
};

// Drops the fraction toward zero, so 2.9 gives 2; a value that can't be read as a number stays
// absent instead of turning into 0.
std::optional<int> optWhole(const Json& row, std::string_view key) {
    const auto value = json::optTolerantNumber(row, key);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<int>(std::trunc(*value));
}

// Extra pieces written in an older entry's tag ("[Docena +2 extra]").
int extraDesdeTagLegado(const QString& tag) {
    // Static, so the pattern is compiled once. It needs the plus sign, digits and the word "extra"
    // in any case; without them the tag counts 0 extra pieces.
    static const QRegularExpression pattern(QStringLiteral(R"(\+(\d+)\s*extra)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(tag);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Overwrites the state instead of adding to it: if a line holds several package entries, the last
// one decides name, quantity and extra pieces.
void leerPaquete(const Json& opcion, int cantidadLinea, EstadoPaquete& paquete) {
    const QString tag = json::optTextForm(opcion, "nombre").value_or(QString());
    QString nombre = json::optTextForm(opcion, "paquete_nombre").value_or(QString());
    // The explicit name wins; the tag is parsed only when that name is absent or empty.
    if (nombre.isEmpty()) {
        nombre = PaqueteDisplayHelper::parseNombreDesdeTagLegado(tag);
    }
    paquete.nombre = nombre;

    const std::optional<int> piezas = optWhole(opcion, "paquete_cantidad");
    // A package size below 1 is treated like a missing one and goes to the tag branch.
    if (piezas && *piezas >= 1) {
        paquete.cantidad = *piezas;
        // A stored piezas_extra is taken as it is. Without it the surplus is derived: a line of 14
        // with a package of 12 gives 2, and a line of 10 gives 0.
        paquete.piezasExtra = optWhole(opcion, "piezas_extra").value_or(std::max(0, cantidadLinea - *piezas));
    } else {
        // Older entries only carry the tag: the extra pieces come from it, the rest is the package.
        paquete.piezasExtra = extraDesdeTagLegado(tag);
        // For "[Docena +2 extra]" on a line of 14 the package is min(14 - 2, 14) = 12. The lower
        // bound of 1 covers a tag whose extra reaches or exceeds the line: a line of 2 with that
        // tag gives 0, raised to 1.
        paquete.cantidad = std::max(1, std::min(cantidadLinea - paquete.piezasExtra, cantidadLinea));
    }
    paquete.esPaquete = true;
}

// Merges options by exact name, in order of first appearance. Three "Queso" entries at 16 each
// become one group with cantidad 3 and precioExtra 48, so the price is the sum and not the unit
// price. Options without a name are left out.
void agruparOpcion(const Json& opcion, std::vector<core::OpcionAgrupadaDisplay>& grupos) {
    const QString nombre = json::optTextForm(opcion, "nombre").value_or(QString());
    if (nombre.isEmpty()) {
        return;
    }
    // The price may come under either of two keys; precio_adicional is looked up only when
    // precioExtra isn't found.
    const Json* precio = json::find(opcion, "precioExtra");
    if (precio == nullptr) {
        precio = json::find(opcion, "precio_adicional");
    }
    const double precioExtra = json::tolerantNumber(precio).value_or(0.0);
    const bool vinculado = json::trueOnly(opcion, "vincular_cantidad") || json::trueOnly(opcion, "vincularCantidad");

    const auto existente = std::find_if(grupos.begin(), grupos.end(),
                                        [&](const core::OpcionAgrupadaDisplay& g) { return g.nombre == nombre; });
    if (existente == grupos.end()) {
        grupos.push_back({nombre, 1, precioExtra, vinculado});
        return;
    }
    existente->cantidad += 1;
    existente->precioExtra += precioExtra;
    // One linked entry makes the whole group linked, whatever the order of the entries.
    existente->vinculado = existente->vinculado || vinculado;
}

} // namespace

Json PaqueteDisplayHelper::buildPaqueteOpcionMap(const ProductoPaquete& paquete, int cantidadLinea) {
    // Never negative: a line of 14 with a package of 12 gives 2 and the tag "[Docena +2 extra]",
    // while a line of 12 or fewer gives 0 and the tag "[Docena]".
    const int extra = cantidadLinea > paquete.cantidad ? cantidadLinea - paquete.cantidad : 0;
    const QString tag = extra > 0 ? QStringLiteral("[%1 +%2 extra]").arg(paquete.nombre).arg(extra)
                                  : QStringLiteral("[%1]").arg(paquete.nombre);
    Json entrada;
    // The "paquete_" prefix is one of the two signs esEntradaPaquete looks for, so an entry that
    // lost its esPaquete flag is still told apart from an option.
    entrada["id"] = json::text(QStringLiteral("paquete_") + paquete.id);
    entrada["id_paquete"] = json::text(paquete.id);
    entrada["nombre"] = json::text(tag);
    entrada["paquete_nombre"] = json::text(paquete.nombre);
    entrada["paquete_cantidad"] = paquete.cantidad;
    entrada["piezas_extra"] = extra;
    entrada["precioExtra"] = json::real(0.0);
    entrada["esPaquete"] = true;
    return entrada;
}

bool PaqueteDisplayHelper::esEntradaPaquete(const Json& opcion) {
    return json::trueOnly(opcion, "esPaquete") ||
           json::optTextForm(opcion, "id").value_or(QString()).startsWith(u"paquete_");
}

core::LineaPedidoDisplay PaqueteDisplayHelper::fromOpcionesMap(int cantidadLinea, const QString& nombreProducto,
                                                               const std::optional<QString>& nombreVariante,
                                                               const std::vector<Json>& opciones) {
    core::LineaPedidoDisplay linea;
    linea.cantidadLinea = cantidadLinea;
    linea.titulo = nombreProducto.trimmed();
    if (nombreVariante && !nombreVariante->trimmed().isEmpty()) {
        linea.titulo += QStringLiteral(" (") + nombreVariante->trimmed() + u')';
    }

    EstadoPaquete paquete;
    std::vector<core::OpcionAgrupadaDisplay> grupos;
    for (const Json& opcion : opciones) {
        // Elements that aren't maps are passed over before any key is read from them.
        if (!opcion.is_object()) {
            continue;
        }
        if (esEntradaPaquete(opcion)) {
            leerPaquete(opcion, cantidadLinea, paquete);
        } else {
            agruparOpcion(opcion, grupos);
        }
    }

    linea.esPaquete = paquete.esPaquete;
    linea.paqueteNombre = paquete.nombre;
    linea.paqueteCantidad = paquete.cantidad;
    linea.piezasExtra = paquete.piezasExtra;
    // The split waits until all options are read, because a later entry can still turn a group
    // into a linked one. The groups are moved out, so grupos isn't to be read after this loop.
    for (core::OpcionAgrupadaDisplay& grupo : grupos) {
        (grupo.vinculado ? linea.opcionesVinculadas : linea.opcionesNormales).push_back(std::move(grupo));
    }
    return linea;
}

// The brackets come off first, then the text is cut at the first " +": "[Docena +2 extra]" becomes
// "Docena +2 extra" and then "Docena". A step whose mark is missing leaves the text as it is.
QString PaqueteDisplayHelper::parseNombreDesdeTagLegado(const QString& tag) {
    QString nombre = tag.trimmed();
    if (nombre.length() > 1 && nombre.startsWith(u'[') && nombre.endsWith(u']')) {
        nombre = nombre.mid(1, nombre.length() - 2).trimmed();
    }
    if (const qsizetype plus = nombre.indexOf(QStringLiteral(" +")); plus >= 0) {
        nombre = nombre.left(plus).trimmed();
    }
    return nombre;
}

} // namespace korvel::domain
