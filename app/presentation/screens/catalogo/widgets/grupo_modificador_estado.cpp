/*
 * Holds the editable copy of a group, apart from any widget, and turns it back into a domain
 * group. A draft starts in desde, changes through the setters or direct field writes, and is
 * checked by errorAlConfirmar before construir reads it. The setters keep the two limits
 * consistent with each other; construir itself checks nothing.
 */
#include "app/presentation/screens/catalogo/widgets/grupo_modificador_estado.h"

#include "app/core/utils/montos.h"

#include <QUuid>

#include <algorithm>
#include <cmath>

namespace korvel::ui {

OpcionDraft OpcionDraft::de(const domain::OpcionPersonalizacion& opcion) {
    OpcionDraft d;
    d.idOpcion = opcion.id;
    d.nombre = opcion.nombre;
    d.activo = opcion.disponible;
    // A price of 0 becomes an empty text, which leerPrecioOpcion reads back as 0; 12.5 becomes
    // "12.50".
    d.precio =
        opcion.precioAdicional > 0 ? QString::number(core::alCentavo(opcion.precioAdicional), 'f', 2) : QString();
    return d;
}

GrupoModificadorEstado GrupoModificadorEstado::desde(const std::optional<domain::GrupoPersonalizacion>& existente) {
    GrupoModificadorEstado e;
    // Without an existing group the defaults stand: empty texts, both limits 0 and no options.
    if (!existente) {
        return e;
    }
    e.nombre = existente->nombre;
    e.etiqueta = existente->etiquetaDistintiva.value_or(QString());
    e.minSelecciones = existente->minSelecciones;
    e.maxSelecciones = existente->maxSelecciones;
    e.permitirRepeticion = existente->permitirRepeticion;
    e.vincularCantidad = existente->vincularCantidad;
    for (const auto& o : existente->opciones) {
        e.opciones.push_back(OpcionDraft::de(o));
    }
    return e;
}

void GrupoModificadorEstado::setMinimo(int valor) {
    // With a maximum of 3, asking for 5 gives 3; with a maximum of 0 the bound is 99. The bound is
    // at least 1, so the clamp's range is valid.
    minSelecciones = std::clamp(valor, 0, topeMinimo());
}

void GrupoModificadorEstado::setMaximo(int valor) {
    maxSelecciones = std::clamp(valor, 0, kTope);
    // With a minimum of 4, a new maximum of 2 lowers the minimum to 2. A maximum of 0 means no
    // limit, so it leaves the minimum alone.
    if (maxSelecciones > 0 && maxSelecciones < minSelecciones) {
        minSelecciones = maxSelecciones;
    }
}

void GrupoModificadorEstado::setVincular(bool valor) {
    vincularCantidad = valor;
    // Unlinking leaves repetition as it is.
    if (valor) {
        permitirRepeticion = true;
    }
}

// Prices aren't checked here, because construir turns an unreadable one into 0.
std::optional<QString> GrupoModificadorEstado::errorAlConfirmar() const {
    if (nombre.trimmed().isEmpty()) {
        return QStringLiteral("Ingresa un nombre");
    }
    if (opciones.empty()) {
        return QStringLiteral("Agrega al menos una opción");
    }
    for (const auto& o : opciones) {
        if (o.nombre.trimmed().isEmpty()) {
            return QStringLiteral("Completa el nombre de cada opción");
        }
    }
    return std::nullopt;
}

domain::GrupoPersonalizacion
GrupoModificadorEstado::construir(const QString& idNegocio,
                                  const std::optional<domain::GrupoPersonalizacion>& existente,
                                  const std::function<QString()>& nuevoId) const {
    domain::GrupoPersonalizacion g;
    // The group's id is settled first because each option below copies it into idGrupo.
    g.id = existente && !existente->id.isEmpty() ? existente->id : nuevoId();
    g.idNegocio = idNegocio;
    g.nombre = nombre.trimmed();
    const QString e = etiqueta.trimmed();
    if (!e.isEmpty()) {
        g.etiquetaDistintiva = e;
    }
    g.minSelecciones = minSelecciones;
    g.maxSelecciones = maxSelecciones;
    g.permitirRepeticion = permitirRepeticion;
    g.vincularCantidad = vincularCantidad;
    g.activo = true;
    for (const auto& d : opciones) {
        domain::OpcionPersonalizacion o;
        o.id = d.idOpcion.isEmpty() ? nuevoId() : d.idOpcion;
        o.idGrupo = g.id;
        o.nombre = d.nombre.trimmed();
        o.precioAdicional = leerPrecioOpcion(d.precio);
        o.disponible = d.activo;
        g.opciones.push_back(std::move(o));
    }
    return g;
}

QString nuevoUuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

double leerPrecioOpcion(const QString& texto) {
    QString limpio = texto.trimmed();
    limpio.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double valor = limpio.toDouble(&ok);
    return ok && std::isfinite(valor) && valor > 0 ? core::alCentavo(valor) : 0.0;
}

} // namespace korvel::ui
