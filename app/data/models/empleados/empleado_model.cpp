/*
 * Builds an employee from the business row and the profile joined to it, and writes the two rows
 * separately. Name, phone, role and id are taken from the business row first and from the profile
 * second. Permissions, printers and roles have fallback rules of their own, kept in the helpers
 * that fromJson calls. The writers produce the shape those helpers look for first, so a change to
 * a key or a default has to be made on both sides.
 */
#include "app/data/models/empleados/empleado_model.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"

#include <algorithm>
#include <cmath>

namespace korvel::data {

using namespace core::json;
using domain::Empleado;
using domain::PrinterConfig;
using domain::UserRole;

namespace {

// Stands in for a missing profile, so lookups in it find nothing and need no null check. It lives
// at namespace scope because fromJson holds a reference to it.
const Json kSinPerfil = Json::object();

// The business row's text, else the joined profile's.
std::optional<QString> textoConPerfil(const Json& row, const Json& perfil, std::string_view clave,
                                      std::string_view claveDelPerfil) {
    // The two keys can differ: the name is "nombre_pos" in the business row and "display_name" in
    // the profile.
    if (auto texto = optText(row, clave)) {
        return texto;
    }
    return optText(perfil, claveDelPerfil);
}

// A true flag is enough, so a row that carries the flag without the PIN still counts as having
// one. A flag that is false or absent does not settle it: with false and "1234" the answer is
// true, with false and blanks it is false.
bool tienePin(const Json& row, std::string_view bandera, std::string_view pin) {
    const Json* valor = find(row, bandera);
    if (valor != nullptr && valor->is_boolean() && valor->get<bool>()) {
        return true;
    }
    const auto texto = optTextForm(row, pin);
    return texto && !texto->trimmed().isEmpty();
}

// Keeps the order of the list and drops repeats after decoding, so ["cocinero", "cocinero"] gives
// one role. The result is never empty: a missing list, an empty one or a value that is not a list
// falls back to the main role, which must therefore be decoded first.
std::vector<UserRole> leerRoles(const Json& row, UserRole rol) {
    std::vector<UserRole> roles;
    const Json* lista = find(row, "roles");
    if (lista != nullptr && lista->is_array()) {
        for (const Json& elemento : *lista) {
            const UserRole leido = domain::userRoleFromWire(textForm(elemento));
            if (std::find(roles.begin(), roles.end(), leido) == roles.end()) {
                roles.push_back(leido);
            }
        }
    }
    if (roles.empty()) {
        roles.push_back(rol);
    }
    return roles;
}

// A permission kept inside filtro_kds wins over the row's own column.
bool leerPermiso(const Json* filtro, const Json& row, std::string_view claveFiltro, std::string_view columna) {
    if (filtro != nullptr) {
        const Json* valor = find(*filtro, claveFiltro);
        if (!isAbsent(valor)) {
            // Once the filter holds a value, the column is no longer consulted, and anything but a
            // boolean true denies: the text "true" reads as false.
            return valor->is_boolean() && valor->get<bool>();
        }
    }
    return notFalse(row, columna);
}

// Fills the printer fields from either of two stored shapes. When `impresora` is missing or not an
// object, the employee keeps the values it was created with.
void leerImpresoras(Empleado& e, const Json& row, const std::optional<QString>& rolTexto) {
    const Json* valor = find(row, "impresora");
    if (valor == nullptr || !valor->is_object()) {
        return;
    }
    // Any one of these four keys marks the current shape, so an object with just "enviar_comanda"
    // is recognised even though it names no printer.
    const bool formaActual = valor->contains("caja") || valor->contains("cocina") ||
                             valor->contains("enviar_comanda") || valor->contains("modo_general");
    if (formaActual) {
        if (const Json* caja = find(*valor, "caja"); caja != nullptr && caja->is_object()) {
            e.impresora = PrinterConfig::fromJson(*caja);
        }
        if (const Json* cocina = find(*valor, "cocina"); cocina != nullptr && cocina->is_object()) {
            e.impresoraCocina = PrinterConfig::fromJson(*cocina);
        }
        // The two switches have opposite defaults: without its key, sending orders to the kitchen
        // is on and the general mode is off. A value that is present has to be true to switch
        // either on.
        e.enviarComandaCocina = !has(*valor, "enviar_comanda") || trueOnly(*valor, "enviar_comanda");
        e.modoCocinaGeneral = has(*valor, "modo_general") && trueOnly(*valor, "modo_general");
        return;
    }
    // Older rows hold one printer by itself; a kitchen employee's or a kitchen printer is the kitchen one.
    if (!valor->contains("id")) {
        // An object with neither the current keys nor an "id" describes no printer, so nothing is
        // set.
        return;
    }
    const PrinterConfig impresora = PrinterConfig::fromJson(*valor);
    // Compares the role's stored text, not the decoded role. With no role text the comparison is
    // false and the printer's own role decides.
    if (rolTexto == u"cocinero" || impresora.role == domain::PrinterRole::cocina) {
        e.impresoraCocina = impresora;
    } else {
        e.impresora = impresora;
    }
}

// Reads a date without moving it to local time. Unreadable text gives nullopt instead of failing
// the whole employee, whereas a malformed creado_en does stop fromJson.
std::optional<QDateTime> fechaSinConvertir(const Json& row, std::string_view clave) {
    const auto texto = optTextForm(row, clave);
    if (!texto) {
        return std::nullopt;
    }
    try {
        return parseIsoDateTime(*texto, false);
    } catch (const core::FormatError&) {
        return std::nullopt;
    }
}

} // namespace

Empleado EmpleadoModel::fromJson(const Json& row) {
    const Json* perfilUnido = optObject(row, "profiles");
    // Both branches are lvalues of the same type, so the reference binds to the joined profile or
    // to the constant without a copy.
    const Json& perfil = perfilUnido != nullptr ? *perfilUnido : kSinPerfil;
    const Json* filtro = optObject(row, "filtro_kds");
    const std::optional<QString> rolTexto = textoConPerfil(row, perfil, "rol", "rol");

    Empleado e;
    e.id = textoConPerfil(row, perfil, "id", "id").value_or(QString());
    e.nombre = textoConPerfil(row, perfil, "nombre_pos", "display_name").value_or(QStringLiteral("Empleado"));
    e.email = optText(perfil, "email");
    e.telefono = textoConPerfil(row, perfil, "telefono", "telefono");
    e.rol = domain::userRoleFromWire(rolTexto.value_or(QString()));
    // Needs e.rol from the line above as its fallback.
    e.roles = leerRoles(row, e.rol);
    e.pinAcceso = optText(row, "pin_acceso");
    e.pinErp = optText(row, "pin_erp");
    e.tienePinAcceso = tienePin(row, "tiene_pin_acceso", "pin_acceso");
    e.tienePinErp = tienePin(row, "tiene_pin_erp", "pin_erp");
    e.offlinePinVerifier = optTextForm(row, "offline_pin_verifier");
    e.accesoErp = trueOnly(row, "acceso_erp");
    e.horaInicio = optText(row, "hora_inicio");
    e.horaFin = optText(row, "hora_fin");
    e.restringirFueraHorario = flagOr(row, "restringir_fuera_horario", false);
    e.estadoAcceso = flagOr(row, "estado_acceso", true);
    e.creadoEn = optLocalDateTime(row, "creado_en").value_or(core::Clock::now());
    if (filtro != nullptr) {
        // The filter is kept whole, with keys this class does not use, so that
        // toEmpleadosNegocioJson can write them back.
        e.filtroKds = *filtro;
    }
    leerImpresoras(e, row, rolTexto);
    e.sueldoBase = numberOr(row, "sueldo_base", 0);
    e.periodoPago = textOr(row, "periodo_pago", QStringLiteral("semanal"));
    e.idGrupo = optTextForm(row, "id_grupo");
    // A share of the pay: a stored cap outside 0-100 % is read at the nearest end.
    e.topeRetencion = std::clamp(numberOr(row, "tope_retencion", 50), 0.0, 100.0);
    e.puedeCrearPedidosDomicilio = leerPermiso(filtro, row, "puede_crear_domicilio", "puede_crear_pedidos_domicilio");
    e.puedeRecibirNotificacionesApp =
        leerPermiso(filtro, row, "puede_recibir_notificaciones_app", "puede_recibir_notificaciones_app");
    // The list test has to come first because the optional is dereferenced unchecked. A missing
    // value or one that is not a list leaves the entity's initial days in place.
    if (const Json* dias = find(row, "dias_laborales"); dias != nullptr && dias->is_array()) {
        e.diasLaborales = *optTruncatedIntList(row, "dias_laborales");
    }
    // Fractions are dropped, not rounded: 12.9 minutes become 12.
    e.toleranciaMinutos = static_cast<int>(std::trunc(numberOr(row, "tolerancia_minutos", 10)));
    e.tokenQrAsistencia = optTextForm(row, "token_qr_asistencia");
    e.huellaTemplate = optTextForm(row, "huella_template");
    e.controlAsistenciaActivo = flagOr(row, "control_asistencia_activo", false);
    e.saldoSueldoPendiente = numberOr(row, "saldo_sueldo_pendiente", 0);
    e.ultimaFechaCorteDevengada = fechaSinConvertir(row, "ultima_fecha_corte_devengada");
    e.idChecadorExterno = optTextForm(row, "id_checador_externo");
    // The bonus pair stays optional, so "not set for this employee" remains distinct from false or
    // 0, and the writer can leave the keys out.
    e.bonoPuntualidadActivo = optFlag(row, "bono_puntualidad_activo");
    e.bonoPuntualidadMonto = optNumber(row, "bono_puntualidad_monto");
    e.descuentoPrestamoSemanal = numberOr(row, "descuento_prestamo_semanal", 0);
    return e;
}

// Several fields that fromJson reads are not written here: the offline PIN verifier, the has-PIN
// flags, the creation time, the pending salary balance and the last accrued date. The email goes
// out through toProfilesJson.
Json EmpleadoModel::toEmpleadosNegocioJson(const Empleado& e, const QString& idNegocio) {
    Json out;
    out["id"] = text(e.id);
    out["id_negocio"] = text(idNegocio);
    // The PIN is trimmed before writing, so " 1234 " is stored as "1234", and one made of blanks
    // counts as no PIN.
    if (e.pinAcceso && !e.pinAcceso->trimmed().isEmpty()) {
        out["pin_acceso"] = text(e.pinAcceso->trimmed());
    }
    if (e.pinErp && !e.pinErp->trimmed().isEmpty()) {
        out["pin_erp"] = text(e.pinErp->trimmed());
    }
    out["acceso_erp"] = e.accesoErp;
    out["hora_inicio"] = textOrNull(e.horaInicio);
    out["hora_fin"] = textOrNull(e.horaFin);
    out["restringir_fuera_horario"] = e.restringirFueraHorario;
    out["estado_acceso"] = e.estadoAcceso;
    out["nombre_pos"] = text(e.nombre);

    // Starts from a copy of the stored filter so its other keys survive, then overwrites the two
    // permissions. These are the keys leerPermiso tries first; the first one is shorter than the
    // column's name, "puede_crear_pedidos_domicilio".
    Json filtro = e.filtroKds && e.filtroKds->is_object() ? *e.filtroKds : Json::object();
    filtro["puede_crear_domicilio"] = e.puedeCrearPedidosDomicilio;
    filtro["puede_recibir_notificaciones_app"] = e.puedeRecibirNotificacionesApp;
    out["filtro_kds"] = filtro;

    out["rol"] = text(domain::toWire(e.rol));
    Json roles = Json::array();
    for (const UserRole rol : e.rolesAsignados()) {
        roles.push_back(toStd(domain::toWire(rol)));
    }
    out["roles"] = roles;

    // Both switches are written even without a printer, which makes leerImpresoras take the result
    // for the current shape. A printer that is not set has no key, so it reads back as not set.
    Json impresora = Json::object();
    if (e.impresora) {
        impresora["caja"] = e.impresora->toJson();
    }
    if (e.impresoraCocina) {
        impresora["cocina"] = e.impresoraCocina->toJson();
    }
    impresora["enviar_comanda"] = e.enviarComandaCocina;
    impresora["modo_general"] = e.modoCocinaGeneral;
    out["impresora"] = impresora;

    out["telefono"] = textOrNull(e.telefono);
    out["sueldo_base"] = real(e.sueldoBase);
    out["periodo_pago"] = text(e.periodoPago);
    out["id_grupo"] = textOrNull(e.idGrupo);
    out["tope_retencion"] = real(e.topeRetencion);
    out["dias_laborales"] = e.diasLaborales;
    out["tolerancia_minutos"] = e.toleranciaMinutos;
    out["token_qr_asistencia"] = textOrNull(e.tokenQrAsistencia);
    out["huella_template"] = textOrNull(e.huellaTemplate);
    out["control_asistencia_activo"] = e.controlAsistenciaActivo;
    // An unset value here leaves its key out, while textOrNull above writes an explicit null.
    if (e.idChecadorExterno) {
        out["id_checador_externo"] = text(*e.idChecadorExterno);
    }
    if (e.bonoPuntualidadActivo) {
        out["bono_puntualidad_activo"] = *e.bonoPuntualidadActivo;
    }
    if (e.bonoPuntualidadMonto) {
        out["bono_puntualidad_monto"] = real(*e.bonoPuntualidadMonto);
    }
    if (e.descuentoPrestamoSemanal > 0) {
        out["descuento_prestamo_semanal"] = real(e.descuentoPrestamoSemanal);
    }
    return out;
}

// Repeats the id, name, phone and role of the business row. Since fromJson prefers that row, a
// change written to the profile alone stays hidden wherever the business row has its own value.
Json EmpleadoModel::toProfilesJson(const Empleado& e, const QString& idNegocio) {
    Json out;
    out["id"] = text(e.id);
    out["display_name"] = text(e.nombre);
    out["email"] = textOrNull(e.email);
    out["telefono"] = textOrNull(e.telefono);
    out["rol"] = text(domain::toWire(e.rol));
    out["id_negocio"] = text(idNegocio);
    return out;
}

} // namespace korvel::data
