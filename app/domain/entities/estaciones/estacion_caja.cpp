/*
 * Copies, reads and writes a cash-register station, leaving the printer list and its switched-off
 * ids to the inherited printer helpers. The copying methods change a copy and leave the current
 * station as it was.
 */
#include "app/domain/entities/estaciones/estacion_caja.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

namespace korvel::domain {

using namespace core::json;

EstacionCaja EstacionCaja::normalizada() const {
    EstacionCaja copia = *this;
    copia._normalizarImpresoras();
    return copia;
}

EstacionCaja EstacionCaja::copyWith(const Cambios& cambios) const {
    EstacionCaja copia = *this;
    copia.activa = cambios.activa.value_or(activa);
    // An absent value means "keep", so this route can replace the general kitchen printer but
    // cannot clear it.
    if (cambios.impresoraCocinaGeneral) {
        copia.impresoraCocinaGeneral = cambios.impresoraCocinaGeneral;
    }
    // Both lists go in together because the switched-off marks that survive depend on which
    // printers remain.
    copia._reemplazarImpresoras(cambios.impresoras, cambios.impresorasApagadas);
    return copia;
}

EstacionCaja EstacionCaja::fromJson(const Json& json) {
    EstacionCaja e;
    e.id = optTextForm(json, "id").value_or(QString());
    e.nombre = optTextForm(json, "nombre").value_or(QStringLiteral("Caja"));
    // Fills the inherited printer fields from the same row; _escribirImpresoras is its counterpart
    // in toJson.
    e._leerImpresoras(json);
    e.enviarComandaCocina = notFalse(json, "enviar_comanda_cocina");
    e.modoCocinaGeneral = trueOnly(json, "modo_cocina_general");
    e.impresoraCocinaGeneral = estaciones::leerImpresora(json, "impresora_cocina_general");
    e.activa = notFalse(json, "activa");
    e.creadoEn = estaciones::leerCreadoEn(json);
    return e;
}

Json EstacionCaja::toJson() const {
    Json out;
    out["id"] = text(id);
    out["nombre"] = text(nombre);
    _escribirImpresoras(out);
    out["enviar_comanda_cocina"] = enviarComandaCocina;
    out["modo_cocina_general"] = modoCocinaGeneral;
    out["impresora_cocina_general"] = estaciones::impresoraOrNull(impresoraCocinaGeneral);
    out["activa"] = activa;
    out["creado_en"] = text(estaciones::isoPropia(creadoEn));
    return out;
}

} // namespace korvel::domain
