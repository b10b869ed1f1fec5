/*
 * Stores scheduled price rules in one main table plus two link tables, for categories and
 * products, and pushes a sale's recalculated prices to the backend. Reads fetch a rule with its
 * links in one query and turn each row into a domain value. Writes go the other way: the rule row
 * first, then its links, which carry the rule's id. The rule operations run inside a wrapper that
 * logs a failure and rethrows it, so callers still have to handle the error.
 */
#include "app/data/repositories/precios/precios_programados_repository_impl.h"

#include "app/core/json/json_read.h"
#include "app/core/utils/clock.h"
#include "app/platform/backend/backend_client.h"

#include <QLoggingCategory>

namespace korvel::data {

namespace json = core::json;
using domain::ReglaPrecioProgramado;

namespace {
Q_LOGGING_CATEGORY(lcPrecios, "korvel.precios", QtInfoMsg)

constexpr const char* kTabla = "reglas_precio_programado";
// These two names serve both as tables to write to and as the keys under which the embedded lists
// arrive in `getReglas`, so they must match the text of its select.
constexpr const char* kCategorias = "regla_precio_categorias";
constexpr const char* kProductos = "regla_precio_productos";

// Runs `paso`, and on failure writes "[PreciosProgramadosRepo] <texto>: <error>" before passing it on.
template <typename Paso>
auto registrando(const char* texto, Paso paso) {
    try {
        // Returning the call directly also works when `paso` returns void, as in `toggleActivo`
        // and `eliminarRegla`.
        return paso();
    } catch (const std::exception& error) {
        qCWarning(lcPrecios).noquote() << QStringLiteral("[PreciosProgramadosRepo] %1: %2")
                                              .arg(QString::fromLatin1(texto), QString::fromUtf8(error.what()));
        // A bare `throw` keeps the original exception type, so callers can still catch a more
        // specific class than `std::exception`.
        throw;
    }
}

// The ids of one embedded link list ("regla_precio_categorias": [{"id_categoria": ...}, ...]).
QStringList enlaces(const json::Json& fila, const char* tabla, const char* columna) {
    QStringList ids;
    const json::Json* lista = json::optArray(fila, tabla);
    if (lista == nullptr) {
        return ids;
    }
    for (const json::Json& enlace : *lista) {
        // A link without a readable id is skipped and the rest are kept, so one bad entry does not
        // lose the whole list.
        if (const auto id = json::optTextForm(enlace, columna)) {
            ids << *id;
        }
    }
    return ids;
}

// Holds just the columns that creating and updating share. The business id is left out, so an
// update cannot move a rule to another business; `crearRegla` adds it, and `actualizarRegla` adds
// `updated_at`. Links are also absent because they live in their own tables.
json::Json columnas(const ReglaPrecioProgramado& r) {
    json::Json fila = json::Json::object();
    fila["nombre"] = json::toStd(r.nombre.trimmed());
    fila["activo"] = r.activo;
    fila["tipo_ajuste"] = json::toStd(domain::toWire(r.tipoAjuste));
    fila["unidad_calculo"] = json::toStd(domain::toWire(r.unidadCalculo));
    fila["valor"] = r.valor;
    fila["dias_semana"] = r.diasSemana;
    fila["hora_inicio"] = json::toStd(PreciosProgramadosRepositoryImpl::horaParaGuardar(r.horaInicio));
    fila["hora_fin"] = json::toStd(PreciosProgramadosRepositoryImpl::horaParaGuardar(r.horaFin));
    fila["momento_aplicacion"] = json::toStd(domain::toWire(r.momentoAplicacion));
    fila["aplica_pos"] = r.aplicaPos;
    fila["aplica_b2c"] = r.aplicaB2c;
    return fila;
}

std::string ahoraUtc() {
    return json::toStd(core::Clock::nowUtc().toString(Qt::ISODateWithMs));
}

} // namespace

PreciosProgramadosRepositoryImpl::PreciosProgramadosRepositoryImpl(std::shared_ptr<platform::BackendClient> backend)
    : _backend(std::move(backend)) {}

// Adds seconds to a five-character time: "08:30" becomes "08:30:00", while "08:30:00" has eight
// characters and passes unchanged. Only the length is checked, not whether the text is a valid
// time.
QString PreciosProgramadosRepositoryImpl::horaParaGuardar(const QString& hora) {
    return hora.size() == 5 ? hora + QStringLiteral(":00") : hora;
}

// Fills gaps with wide defaults: without days or hours, a rule reads as valid on days 1 to 7 from
// 00:00 to 23:59, and without channel flags it applies to both. `activo` has no such default and
// needs an explicit true.
ReglaPrecioProgramado PreciosProgramadosRepositoryImpl::desdeFila(const json::Json& fila) {
    ReglaPrecioProgramado r;
    r.id = json::optTextForm(fila, "id").value_or(QString());
    r.idNegocio = json::optTextForm(fila, "id_negocio").value_or(QString());
    r.nombre = json::textOr(fila, "nombre");
    r.activo = json::trueOnly(fila, "activo");
    r.tipoAjuste = domain::tipoAjustePrecioFromWire(json::textOr(fila, "tipo_ajuste"));
    r.unidadCalculo = domain::unidadCalculoPrecioFromWire(json::textOr(fila, "unidad_calculo"));
    r.valor = json::numberOr(fila, "valor", 0.0);
    r.diasSemana = json::optTruncatedIntList(fila, "dias_semana").value_or(std::vector<int>{1, 2, 3, 4, 5, 6, 7});
    r.horaInicio = json::optTextForm(fila, "hora_inicio").value_or(QStringLiteral("00:00"));
    r.horaFin = json::optTextForm(fila, "hora_fin").value_or(QStringLiteral("23:59"));
    r.momentoAplicacion = domain::momentoAplicacionPrecioFromWire(json::textOr(fila, "momento_aplicacion"));
    r.aplicaPos = json::flagOr(fila, "aplica_pos", true);
    r.aplicaB2c = json::flagOr(fila, "aplica_b2c", true);
    r.idsCategorias = enlaces(fila, kCategorias, "id_categoria");
    r.idsProductos = enlaces(fila, kProductos, "id_producto");
    // A present timestamp must be text; an unreadable one reads as none.
    if (json::optText(fila, "created_at")) {
        r.createdAt = json::lenientDateTime(fila, "created_at", true);
    }
    if (json::optText(fila, "updated_at")) {
        r.updatedAt = json::lenientDateTime(fila, "updated_at", true);
    }
    return r;
}

std::vector<ReglaPrecioProgramado> PreciosProgramadosRepositoryImpl::getReglas(const QString& idNegocio) {
    return registrando("Error al cargar reglas", [&] {
        // The embedded selects bring the link ids along with each rule, so `desdeFila` can fill
        // both id lists without a further query per rule.
        const json::Json filas =
            _backend->from(kTabla)
                .select("*,regla_precio_categorias(id_categoria),regla_precio_productos(id_producto)")
                .eq("id_negocio", idNegocio)
                .order("created_at", false)
                .execute();
        std::vector<ReglaPrecioProgramado> reglas;
        for (const json::Json& fila : filas) {
            reglas.push_back(desdeFila(fila));
        }
        return reglas;
    });
}

void PreciosProgramadosRepositoryImpl::_reemplazarEnlaces(const QString& idRegla, const ReglaPrecioProgramado& regla,
                                                          bool borrarAntes) {
    // `ids` is a reference into `regla`, so the lists are not copied; this table must not outlive
    // the call.
    const struct {
        const char* tabla;
        const char* columna;
        const QStringList& ids;
    } listas[] = {{kCategorias, "id_categoria", regla.idsCategorias}, {kProductos, "id_producto", regla.idsProductos}};
    for (const auto& lista : listas) {
        // Deleting comes before the empty check so that clearing a list takes effect. With no
        // categories and two products, an update deletes both sets of links, skips the category
        // insert and sends one insert with two product rows.
        if (borrarAntes) {
            _backend->from(lista.tabla).remove().eq("id_regla", idRegla).execute();
        }
        if (lista.ids.isEmpty()) {
            continue;
        }
        json::Json filas = json::Json::array();
        for (const QString& id : lista.ids) {
            filas.push_back({{"id_regla", json::toStd(idRegla)}, {lista.columna, json::toStd(id)}});
        }
        _backend->from(lista.tabla).insert(filas).execute();
    }
}

ReglaPrecioProgramado PreciosProgramadosRepositoryImpl::crearRegla(const ReglaPrecioProgramado& regla) {
    return registrando("Error al crear regla", [&] {
        ReglaPrecioProgramado nueva = regla;
        // A new rule starts active whatever the caller passed, both in the stored row and in the
        // returned value.
        nueva.activo = true;
        json::Json fila = columnas(nueva);
        fila["id_negocio"] = json::toStd(regla.idNegocio);
        // The inserted row is read back because the link rows below need the id it carries.
        const json::Json guardada = _backend->from(kTabla).insert(fila).select().single();
        nueva.id = json::optTextForm(guardada, "id").value_or(QString());
        // A rule just created has no earlier links, so the delete step is skipped.
        _reemplazarEnlaces(nueva.id, nueva, false);
        // Repeats the trimming done in `columnas`, so the returned name equals the stored one. The
        // two timestamps below come from the app's clock, not from the inserted row.
        nueva.nombre = regla.nombre.trimmed();
        nueva.createdAt = core::Clock::now();
        nueva.updatedAt = nueva.createdAt;
        return nueva;
    });
}

ReglaPrecioProgramado PreciosProgramadosRepositoryImpl::actualizarRegla(const ReglaPrecioProgramado& regla) {
    return registrando("Error al actualizar regla", [&] {
        json::Json fila = columnas(regla);
        fila["updated_at"] = ahoraUtc();
        _backend->from(kTabla).update(fila).eq("id", regla.id).execute();
        _reemplazarEnlaces(regla.id, regla, true);
        // Returns the argument as it came: the trimmed name and the new `updated_at` were sent to
        // the backend but are not copied into this value.
        return regla;
    });
}

void PreciosProgramadosRepositoryImpl::toggleActivo(const QString& idRegla, bool activo) {
    registrando("Error en toggleActivo", [&] {
        // Sends two columns only, leaving the rule's schedule, amount and links as they are.
        _backend->from(kTabla).update({{"activo", activo}, {"updated_at", ahoraUtc()}}).eq("id", idRegla).execute();
    });
}

void PreciosProgramadosRepositoryImpl::eliminarRegla(const QString& idRegla) {
    registrando("Error al eliminar regla", [&] { _backend->from(kTabla).remove().eq("id", idRegla).execute(); });
}

void PreciosProgramadosRepositoryImpl::sincronizarPreciosVenta(const domain::Venta& venta) {
    json::Json detalles = json::Json::array();
    for (const auto& d : venta.detalles) {
        // Starting from an explicit array makes a line without options send an empty list instead
        // of null.
        json::Json opciones = json::Json::array();
        for (const auto& o : d.opciones) {
            opciones.push_back(o);
        }
        detalles.push_back({{"id_detalle", json::toStd(d.idDetalle)},
                            {"precio_unitario", d.precioUnitario},
                            {"subtotal", d.subtotal},
                            {"opciones", std::move(opciones)}});
    }
    // Sends the totals and all lines in a single call, using the amounts already in `venta`;
    // nothing is recalculated here. This call is outside `registrando`, so a failure reaches the
    // caller without a log entry from this class.
    _backend->rpc("fn_sincronizar_precios_venta_programados", {{"p_id_venta", json::toStd(venta.idVenta)},
                                                               {"p_subtotal", venta.subtotal},
                                                               {"p_total", venta.total},
                                                               {"p_iva", venta.iva},
                                                               {"p_detalles", std::move(detalles)}});
}

} // namespace korvel::data
