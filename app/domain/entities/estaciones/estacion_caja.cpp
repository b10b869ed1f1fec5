#include "app/domain/entities/estaciones/estacion_caja.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/domain/entities/estaciones/impresoras_estacion.h"

namespace korvel::domain {

using namespace core::json;

EstacionCaja EstacionCaja::normalizada() const {
    EstacionCaja copia = *this;
    copia.impresoras = estaciones::normalizarImpresoras(impresoras);
    copia.impresorasApagadas = estaciones::sinRepetidos(impresorasApagadas);
    return copia;
}

EstacionCaja EstacionCaja::copyWith(const Cambios& cambios) const {
    EstacionCaja copia = *this;
    copia.activa = cambios.activa.value_or(activa);
    if (cambios.impresoraCocinaGeneral) {
        copia.impresoraCocinaGeneral = cambios.impresoraCocinaGeneral;
    }
    copia.impresoras = estaciones::normalizarImpresoras(cambios.impresoras.value_or(impresoras));
    copia.impresorasApagadas =
        estaciones::soloDeImpresoras(cambios.impresorasApagadas.value_or(impresorasApagadas), copia.impresoras);
    return copia.normalizada();
}

std::vector<PrinterConfig> EstacionCaja::impresorasActivas() const {
    return estaciones::activas(tieneImpresora, impresoras, impresorasApagadas);
}

std::optional<PrinterConfig> EstacionCaja::impresora() const {
    return estaciones::principal(tieneImpresora, impresoras, impresorasApagadas);
}

bool EstacionCaja::isImpresoraEncendida(const QString& idImpresora) const {
    return !impresorasApagadas.contains(idImpresora);
}

EstacionCaja EstacionCaja::fromJson(const Json& json) {
    EstacionCaja e;
    e.id = optTextForm(json, "id").value_or(QString());
    e.nombre = optTextForm(json, "nombre").value_or(QStringLiteral("Caja"));
    e.tieneImpresora = trueOnly(json, "tiene_impresora");
    e.impresoras = estaciones::leerImpresoras(json);
    e.impresorasApagadas = estaciones::leerTextos(json, "impresoras_apagadas");
    e.enviarComandaCocina = notFalse(json, "enviar_comanda_cocina");
    e.modoCocinaGeneral = trueOnly(json, "modo_cocina_general");
    e.impresoraCocinaGeneral = estaciones::leerImpresora(json, "impresora_cocina_general");
    e.activa = notFalse(json, "activa");
    e.creadoEn = estaciones::leerCreadoEn(json);
    return e.normalizada();
}

Json EstacionCaja::toJson() const {
    Json out;
    out["id"] = text(id);
    out["nombre"] = text(nombre);
    out["tiene_impresora"] = tieneImpresora;
    out["impresora"] = estaciones::impresoraOrNull(impresora());
    out["impresoras"] = estaciones::impresorasJson(impresoras);
    out["impresoras_apagadas"] = textList(impresorasApagadas);
    out["enviar_comanda_cocina"] = enviarComandaCocina;
    out["modo_cocina_general"] = modoCocinaGeneral;
    out["impresora_cocina_general"] = estaciones::impresoraOrNull(impresoraCocinaGeneral);
    out["activa"] = activa;
    out["creado_en"] = text(estaciones::isoPropia(creadoEn));
    return out;
}

} // namespace korvel::domain
