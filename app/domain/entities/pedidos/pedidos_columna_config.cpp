/*
 * Builds the title shown for a column of the orders board and converts the column to and from its
 * saved map. The title comes from the custom text if there is one, otherwise from the channel plus
 * at most one filter. Reading falls back to a default for each unknown filter name, so a saved
 * layout still loads.
 */
#include "app/domain/entities/pedidos/pedidos_columna_config.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

namespace korvel::domain {

namespace {

const QString kSeparador = QStringLiteral(" \u00B7 ");

// In the other channels a stored sub-filter is ignored by the title.
bool muestraSubFiltro(PedidosTab canal) {
    return canal == PedidosTab::local || canal == PedidosTab::llevar || canal == PedidosTab::agenda;
}

} // namespace

QString PedidosColumnaConfig::tituloGenerado() const {
    // A custom title is returned trimmed and as it stands, without the " ($)" mark added below.
    if (tituloPersonalizado && !tituloPersonalizado->trimmed().isEmpty()) {
        return tituloPersonalizado->trimmed();
    }
    QString titulo;
    // This channel never names the sub-filter, only the giro when one is chosen.
    if (canal == PedidosTab::porCobrar) {
        titulo = giro == FiltroGiroColumna::todos ? etiqueta(canal) : etiqueta(canal) + kSeparador + etiqueta(giro);
    } else if (subFiltro == SubFiltroModalidad::todos || !muestraSubFiltro(canal)) {
        if (giro == FiltroGiroColumna::todos) {
            titulo = etiqueta(canal);
        } else if (canal == PedidosTab::todos || canal == PedidosTab::pendientes) {
            // These two channels are broad, so the giro alone serves as the title.
            titulo = etiqueta(giro);
        } else {
            titulo = etiqueta(canal) + kSeparador + etiqueta(giro);
        }
    } else {
        // A sub-filter takes the place of the giro, which is not named even when it is also set.
        titulo = etiqueta(canal) + kSeparador + etiqueta(subFiltro);
    }
    // The porCobrar channel already says this in its own label, so the mark would repeat it.
    if (soloPorCobrar && canal != PedidosTab::porCobrar) {
        titulo += QStringLiteral(" ($)");
    }
    return titulo;
}

} // namespace korvel::domain

namespace korvel::domain {

using namespace core::json;

namespace {

template <typename Enum>
Enum miembroOr(const Json& row, std::string_view key, std::optional<Enum> (*fromWire)(const QString&), Enum fallback) {
    // An absent key and a name that fromWire does not recognise both end in the fallback.
    const auto nombre = optTextForm(row, key);
    return nombre ? fromWire(*nombre).value_or(fallback) : fallback;
}

} // namespace

PedidosColumnaConfig PedidosColumnaConfig::fromJson(const Json& json) {
    PedidosColumnaConfig c;
    c.canal = miembroOr(json, "canal", &pedidosTabFromWire, PedidosTab::pendientes);
    c.subFiltro = miembroOr(json, "subFiltro", &subFiltroModalidadFromWire, SubFiltroModalidad::todos);
    c.giro = miembroOr(json, "giro", &filtroGiroColumnaFromWire, FiltroGiroColumna::todos);
    c.id = optTextForm(json, "id").value_or(QStringLiteral("col_default"));
    c.tituloPersonalizado = optTextForm(json, "tituloPersonalizado");
    c.filtroRepartidorNombre = optTextForm(json, "filtroRepartidorNombre");
    c.soloPorCobrar = trueOnly(json, "soloPorCobrar");
    c.soloSinEntregar = trueOnly(json, "soloSinEntregar");
    return c;
}

Json PedidosColumnaConfig::toJson() const {
    Json out;
    out["id"] = text(id);
    // Optional texts are left out when empty, not written as null; reading the missing key gives
    // an empty optional again.
    if (tituloPersonalizado) {
        out["tituloPersonalizado"] = text(*tituloPersonalizado);
    }
    out["canal"] = text(toWire(canal));
    out["subFiltro"] = text(toWire(subFiltro));
    out["giro"] = text(toWire(giro));
    out["soloPorCobrar"] = soloPorCobrar;
    out["soloSinEntregar"] = soloSinEntregar;
    if (filtroRepartidorNombre) {
        out["filtroRepartidorNombre"] = text(*filtroRepartidorNombre);
    }
    return out;
}

} // namespace korvel::domain
