/*
 * Answers what an employee may do: which roles they hold, which station, table and catalogue they
 * are assigned, and whether they may work at a given moment. The assignment getters share two
 * private readers of filtroKds, which treat a missing map like a missing key. The role checks go
 * through one list that falls back to the single role.
 */
#include "app/domain/entities/empleados/empleado.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/domain/entities/hora_del_dia.h"

#include <algorithm>

namespace korvel::domain {

using namespace core::json;

std::vector<UserRole> Empleado::rolesAsignados() const {
    return roles.empty() ? std::vector<UserRole>{rol} : roles;
}

bool Empleado::tieneRol(UserRole role) const {
    const std::vector<UserRole> asignados = rolesAsignados();
    // The main rol counts even when the roles list is filled and leaves it out.
    return rol == role || std::ranges::find(asignados, role) != asignados.end();
}

bool Empleado::esMultiRol() const {
    return rolesAsignados().size() > 1;
}

bool Empleado::puedeFiltrarKds() const {
    return tieneRol(UserRole::cocinero) || tieneRol(UserRole::admin) || tieneRol(UserRole::superAdmin);
}

std::optional<QString> Empleado::_textoFiltro(const char* clave) const {
    return filtroKds ? optText(*filtroKds, clave) : std::nullopt;
}

std::optional<QStringList> Empleado::_listaFiltro(const char* clave) const {
    // No list and an empty list stay distinct: the first gives none, the second an empty
    // QStringList. The catalogue getters rely on this to choose between the sales and the kitchen
    // list.
    const Json* lista = filtroKds ? optArray(*filtroKds, clave) : nullptr;
    if (lista == nullptr) {
        return std::nullopt;
    }
    QStringList textos;
    for (const Json& elemento : *lista) {
        // One element that is not text rejects the whole list, so a damaged catalogue is not
        // quietly shortened.
        if (!elemento.is_string()) {
            throw core::TypeError(QStringLiteral("Tipo inválido en \"%1\": se esperaba una lista de textos")
                                      .arg(QString::fromLatin1(clave)));
        }
        textos.append(toQString(elemento.get<std::string>()));
    }
    return textos;
}

std::optional<QString> Empleado::idCocinaAsignada() const {
    return _textoFiltro("id_cocina");
}

std::optional<QString> Empleado::nombreCocinaAsignada() const {
    return _textoFiltro("nombre_cocina");
}

std::optional<QString> Empleado::idCajaAsignada() const {
    return _textoFiltro("id_caja");
}

std::optional<QString> Empleado::nombreCajaAsignada() const {
    return _textoFiltro("nombre_caja");
}

std::optional<QString> Empleado::mesaId() const {
    return _textoFiltro("mesaId");
}

std::optional<QString> Empleado::mesaNombre() const {
    return _textoFiltro("mesaNombre");
}

bool Empleado::tieneCatalogoPersonalizado() const {
    return filtroKds && trueOnly(*filtroKds, "catalogo_personalizado");
}

QStringList Empleado::productosCatalogoPersonalizado() const {
    // The sales list wins even when empty; the kitchen list is read only without it.
    if (auto venta = _listaFiltro("productos_venta")) {
        return *venta;
    }
    return _listaFiltro("productos").value_or(QStringList());
}

QStringList Empleado::categoriasCatalogoPersonalizado() const {
    // The sales list wins even when empty; the kitchen list is read only without it.
    if (auto venta = _listaFiltro("categorias_venta")) {
        return *venta;
    }
    return _listaFiltro("categorias").value_or(QStringList());
}

// The order of the checks matters: disabled access refuses before anything else, and an
// unrestricted employee is accepted without reading the hours. Neither diasLaborales nor
// toleranciaMinutos is consulted.
bool Empleado::estaEnTurno(const QDateTime& momento, bool sinHorario) const {
    if (!estadoAcceso) {
        return false;
    }
    if (!restringirFueraHorario) {
        return true;
    }
    // One missing end is enough to leave the answer to the caller's sinHorario.
    if (!horaInicio || !horaFin) {
        return sinHorario;
    }
    const PartesHora desde = partesHora(*horaInicio);
    const PartesHora hasta = partesHora(*horaFin);
    // Hours that do not read ("9", "x:30") are treated as missing: letting the employee in around the
    // clock would defeat the restriction.
    if (!desde.minutosDelDia() || !hasta.minutosDelDia()) {
        return sinHorario;
    }
    const int inicio = *desde.minutosDelDia();
    const int fin = *hasta.minutosDelDia();
    const QTime hora = momento.time();
    // Minutes since midnight, so 08:30 is 510. Seconds are dropped: with an end of 18:00, 18:00:59
    // is still inside.
    const int ahora = hora.hour() * 60 + hora.minute();
    if (inicio < fin) {
        return inicio <= ahora && ahora <= fin;
    }
    // The shift crosses midnight, so either side of it is enough: from 22:00 (1320) to 06:00
    // (360), 23:00 (1380) and 03:00 (180) pass and 12:00 (720) does not. Equal start and end also
    // land here and accept every time of day.
    return ahora >= inicio || ahora <= fin;
}

} // namespace korvel::domain
