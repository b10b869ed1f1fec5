/*
 * Answers whether a business works with a digital display, with printing or with both, and
 * converts its module settings to and from JSON. The three predicates read only modoKds. fromJson
 * and toJson use the same eleven keys, so a new setting has to be added to both or it is lost on a
 * round trip.
 */
#include "app/domain/entities/modulos/configuracion_modulos.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

namespace korvel::domain {

// "mixto" satisfies this and permiteImprimirComandas; a mode outside the three known words
// satisfies neither.
bool ConfiguracionModulos::permiteKdsDigital() const {
    return modoKds == u"digital" || modoKds == u"mixto";
}

bool ConfiguracionModulos::permiteImprimirComandas() const {
    return modoKds == u"impresora" || modoKds == u"mixto";
}

// Printer alone: "mixto" gives false here although it allows printing.
bool ConfiguracionModulos::esModoKdsImpresora() const {
    return modoKds == u"impresora";
}

} // namespace korvel::domain

namespace korvel::domain {

using namespace core::json;

ConfiguracionModulos ConfiguracionModulos::fromJson(const Json& json) {
    ConfiguracionModulos c;
    // The fallbacks repeat the header's initialisers, so an empty object yields the default
    // configuration; change both together.
    c.impresoras = flagOr(json, "impresoras", true);
    c.mesas = flagOr(json, "mesas", true);
    c.ventaAGranel = flagOr(json, "venta_a_granel", true);
    c.controlInventario = flagOr(json, "control_inventario", true);
    c.codigoBarras = flagOr(json, "codigo_barras", true);
    c.modificadores = flagOr(json, "modificadores", true);
    c.serviciosAgenda = flagOr(json, "servicios_agenda", true);
    c.intervaloReservaMinutos = intOr(json, "intervalo_reserva_minutos", 30);
    c.capacidadSimultaneaReserva = intOr(json, "capacidad_simultanea_reserva", 1);
    // The word is not compared with the known modes here.
    c.modoKds = textOr(json, "modo_kds", QStringLiteral("digital"));
    c.periodoPromedioLavado = textOr(json, "periodo_promedio_lavado", QStringLiteral("dia"));
    return c;
}

Json ConfiguracionModulos::toJson() const {
    Json out;
    out["impresoras"] = impresoras;
    out["mesas"] = mesas;
    out["venta_a_granel"] = ventaAGranel;
    out["control_inventario"] = controlInventario;
    out["codigo_barras"] = codigoBarras;
    out["modificadores"] = modificadores;
    out["servicios_agenda"] = serviciosAgenda;
    out["intervalo_reserva_minutos"] = intervaloReservaMinutos;
    out["capacidad_simultanea_reserva"] = capacidadSimultaneaReserva;
    out["modo_kds"] = text(modoKds);
    out["periodo_promedio_lavado"] = text(periodoPromedioLavado);
    return out;
}

} // namespace korvel::domain
