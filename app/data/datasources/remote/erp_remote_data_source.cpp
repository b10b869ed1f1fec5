/*
 * Keeps a business's ledger entries, categories, groups and outgoing-payment concepts in the
 * backend. Booking an entry goes first to a stored procedure; when the backend lacks it, the same
 * steps run from here, storing the entry, then moving group balances, then counting the concept.
 * Balances are shared with other terminals, so that path writes them by compare-and-set under an
 * operation key, which lets a repeated call skip steps already applied. Entry ids carry the same
 * idea: those derived from a cash movement or a cash closing are built from its own identifiers.
 * Concept lookups and the default group are best effort and give an empty result on failure, while
 * ledger and category calls throw.
 */
#include "app/data/datasources/remote/erp_remote_data_source.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/id_derivado.h"
#include "app/core/utils/montos.h"
#include "app/data/datasources/remote/erp_lecturas.h"
#include "app/data/models/erp/erp_categoria_model.h"
#include "app/data/models/erp/erp_transaccion_model.h"
#include "app/data/models/erp/grupo_negocio_model.h"
#include "app/domain/services/erp/libro_erp.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/http/network_exception.h"

#include <QDebug>
#include <QSet>

namespace korvel::data {

namespace json = core::json;
using domain::ErpCategoria;
using domain::ErpTransaccion;
using domain::GrupoNegocio;
using json::Json;

namespace {

// Enough for a few terminals booking into one group at the same moment.
constexpr int kIntentosBalance = 12;

// QString::toStdString gives UTF-8, which the JSON values need for accented text.
std::string s(const QString& text) {
    return text.toStdString();
}

// A filter value exactly as the backend sent it, so the guard compares with the stored number.
std::string comoLeido(const Json& valor) {
    if (valor.is_null()) {
        return "0";
    }
    // A string is taken without JSON quotes, so "150.50" stays 150.50 with its trailing zero; a
    // number is written in its JSON form.
    return valor.is_string() ? valor.get<std::string>() : json::dump(valor);
}

} // namespace

ErpRemoteDataSource::ErpRemoteDataSource(std::shared_ptr<platform::BackendClient> backend)
    : _backend(std::move(backend)) {}

// The row mapper captures nothing, and must stay free of shared state because pages are converted
// in parallel.
std::vector<ErpTransaccion> ErpRemoteDataSource::getTransacciones(const QString& idNegocio) const {
    // The console's largest read (a business's whole ledger): its pages are made entities side by side.
    return leerFilasPorPaginas<ErpTransaccion>(
        [&] {
            // The id is the last sort key because many entries can share a date; without a
            // tie-breaker, rows could change places between page requests and be skipped or read
            // twice.
            return _backend->from("erp_transacciones")
                .select("*")
                .eq("id_negocio", idNegocio)
                .order("fecha", false, false)
                .order("id_transaccion");
        },
        [](const Json& fila) { return ErpTransaccionModel::fromMap(fila); });
}

std::vector<ErpCategoria> ErpRemoteDataSource::getCategorias(const QString& idNegocio) const {
    std::vector<ErpCategoria> categorias;
    leerPorPaginas(
        [&] {
            // Only active categories are read. Equal `orden` and `nombre` values are settled by
            // the id, which keeps page boundaries stable.
            return _backend->from("erp_categorias")
                .select("*")
                .eq("id_negocio", idNegocio)
                .eq("activo", true)
                .order("orden", true, false)
                .order("nombre", false, false)
                .order("id_categoria_erp");
        },
        [&](const Json& fila) { categorias.push_back(ErpCategoriaModel::fromJson(fila)); });
    return categorias;
}

std::vector<GrupoNegocio> ErpRemoteDataSource::getGrupos(const QString& idNegocio) const {
    std::vector<GrupoNegocio> grupos;
    leerPorPaginas(
        [&] {
            // Inactive groups are left out, so they are also absent when
            // resolverGrupoPredeterminadoId loads the groups itself.
            return _backend->from("grupos_negocio")
                .select("*")
                .eq("id_negocio", idNegocio)
                .eq("activo", true)
                .order("orden", true, false)
                .order("id_grupo");
        },
        [&](const Json& fila) { grupos.push_back(GrupoNegocioModel::fromJson(fila)); });
    return grupos;
}

ErpCategoria ErpRemoteDataSource::garantizarCategoriaIngresoPorDefecto(const QString& idNegocio) const {
    const Json filas = _backend->from("erp_categorias")
                           .select("*")
                           .eq("id_negocio", idNegocio)
                           .eq("tipo", "ingreso")
                           .eq("activo", true)
                           .order("orden", false, false)
                           .limit(1)
                           .execute();
    // An existing active income category wins, whatever its name; the one below is created only
    // when the business has none.
    if (filas.is_array() && !filas.empty()) {
        return ErpCategoriaModel::fromJson(filas.front());
    }
    // No id is sent here, so the created row is read back with select to learn the one it was
    // given.
    const Json nueva = {{"id_negocio", s(idNegocio)},
                        {"id_grupo", nullptr},
                        {"nombre", "Ventas de Caja (POS)"},
                        {"tipo", "ingreso"},
                        {"icono", "store"},
                        {"color", "#10B981"},
                        {"orden", 0},
                        {"activo", true}};
    return ErpCategoriaModel::fromJson(_backend->from("erp_categorias").insert(nueva).select("*").single());
}

ErpTransaccion ErpRemoteDataSource::registrarTransaccion(const ErpTransaccion& transaccion, ModoRegistro modo,
                                                         bool* nueva,
                                                         const std::optional<QString>& conceptoSalida) const {
    // The split is settled before anything is sent, so the procedure and the fallback both work
    // from the same figures.
    ErpTransaccion t = domain::erp::conRepartoExacto(transaccion);
    // An edit must name its target, so an empty id is refused there. Otherwise an id is made
    // before the first request, and the fallback reuses it through `t`. A caller that wants its
    // own retries recognised has to supply the id, because each call with an empty one gets a new
    // id.
    if (t.idTransaccion.isEmpty()) {
        if (modo == ModoRegistro::edicion) {
            throw core::InvalidArgumentError(QStringLiteral("La transacción a modificar no trae su id."));
        }
        t.idTransaccion = core::nuevoId();
    }
    Json args = Json::object();
    args["p_transaccion"] = ErpTransaccionModel::fromEntity(t).toMap();
    // Null: replace the stored entry with this id, or store it as new.
    args["p_edicion"] = modo == ModoRegistro::porId ? Json() : Json(modo == ModoRegistro::edicion);
    args["p_concepto_salida"] = conceptoSalida ? Json(s(*conceptoSalida)) : Json();
    Json respuesta;
    try {
        respuesta = _backend->rpc("fn_erp_registrar_transaccion", args);
    } catch (const platform::BackendException& error) {
        // PGRST202 is PostgREST's code for a function it cannot find with these parameters, so
        // nothing has run and the fallback can start from scratch. Other backend errors are passed
        // on, since running the steps again here could hide a real rejection.
        if (error.code() != u"PGRST202") {
            throw;
        }
        return registrarSinProcedimiento(t, modo, nueva, conceptoSalida);
    }
    const Json* fila = json::optObject(respuesta, "transaccion");
    if (fila == nullptr) {
        // This is raised after the procedure has answered, so it does not mean that the entry was
        // left unstored.
        throw core::FormatError(QStringLiteral("Respuesta inválida al registrar la transacción"));
    }
    // The out parameter is optional, and it is left untouched when the call throws.
    if (nueva != nullptr) {
        *nueva = json::trueOnly(respuesta, "nueva");
    }
    return ErpTransaccionModel::fromMap(*fila);
}

// A backend without the procedure: the same steps from here, the balances by guarded updates.
ErpTransaccion ErpRemoteDataSource::registrarSinProcedimiento(const ErpTransaccion& t, ModoRegistro modo, bool* nueva,
                                                              const std::optional<QString>& conceptoSalida) const {
    const Json fila = ErpTransaccionModel::fromEntity(t).toMap();
    std::optional<ErpTransaccion> antes;
    ErpTransaccion guardada;
    bool esNueva = false;
    std::optional<Json> previa;
    // An edit needs its row, so single fails when there is none. The other modes accept an absent
    // row and go on to insert it.
    if (modo == ModoRegistro::edicion) {
        previa = _backend->from("erp_transacciones").select("*").eq("id_transaccion", t.idTransaccion).single();
    } else {
        previa = _backend->from("erp_transacciones").select("*").eq("id_transaccion", t.idTransaccion).maybeSingle();
    }
    // A stored row makes this an edit under edicion or porId. Under nueva the same row is a
    // repeat: it is returned as stored, and the incoming values are not written.
    const bool esEdicion = previa && modo != ModoRegistro::nueva;
    if (esEdicion) {
        // The old values are kept before the update because the balance change is the difference
        // between the old and new entry.
        antes = ErpTransaccionModel::fromMap(*previa);
        Json cambios = fila;
        // The id and the business are left out of the update, so an edit cannot move an entry to
        // another business.
        cambios.erase("id_transaccion");
        cambios.erase("id_negocio");
        guardada = ErpTransaccionModel::fromMap(_backend->from("erp_transacciones")
                                                    .update(cambios)
                                                    .eq("id_transaccion", t.idTransaccion)
                                                    .select("*")
                                                    .single());
    } else {
        if (previa) {
            guardada = ErpTransaccionModel::fromMap(*previa);
        } else {
            try {
                guardada =
                    ErpTransaccionModel::fromMap(_backend->from("erp_transacciones").insert(fila).select("*").single());
                // Set only once the insert has succeeded. When the row was already there, it stays
                // false and the balance steps below first check whether they were applied.
                esNueva = true;
            } catch (const platform::BackendException& error) {
                // 23505 is PostgreSQL's unique violation: the row appeared between the lookup
                // above and this insert. It is read back and treated as a repeat.
                if (error.code() != u"23505") {
                    throw;
                }
                // Stored meanwhile by a repeat of this same entry.
                guardada = ErpTransaccionModel::fromMap(
                    _backend->from("erp_transacciones").select("*").eq("id_transaccion", t.idTransaccion).single());
            }
        }
    }
    if (nueva != nullptr) {
        *nueva = esNueva;
    }
    // A new entry's balance steps carry its key, so a repeat applies only the steps that never landed; an edit's
    // steps carry a key of their own.
    const QString clave = esEdicion ? QStringLiteral("erp:%1:%2").arg(guardada.idTransaccion, core::nuevoId())
                                    : QStringLiteral("erp:") + guardada.idTransaccion;
    // The network handler must come before the general one, which would log the failure and let
    // the call return as if the balances had moved.
    try {
        // Without `antes` the whole effect of the entry is applied; with it, only the difference.
        // The last argument is true just for an entry found already stored: a fresh insert has no
        // earlier steps, and an edit's key is new.
        for (const auto& [idGrupo, centavos] : domain::erp::cambioDeEfecto(antes, guardada)) {
            moverBalance(guardada.idNegocio, idGrupo, centavos, clave, !esEdicion && !esNueva);
        }
    } catch (const platform::NetworkException&) {
        throw; // the entry is stored; its repeat completes the balances
    } catch (const std::exception& error) {
        // The entry is stored: a balance that cannot be moved does not undo it.
        qWarning().noquote() << "[ErpRemoteDataSource] Error ajustando balances de" << guardada.idTransaccion << ":"
                             << error.what();
    }
    // Only the call that inserted the row counts the concept, so edits and repeats do not raise
    // its usage.
    if (esNueva && conceptoSalida) {
        registrarConceptoSalida(guardada.idNegocio, *conceptoSalida);
    }
    return guardada;
}

// Adds `centavos` to the group's balance with a guard on the value read, naming the step's key, which the backend
// records with the new value; a key already recorded means the step is done. A group that is gone is skipped.
void ErpRemoteDataSource::moverBalance(const QString& idNegocio, const QString& idGrupo, std::int64_t centavos,
                                       const QString& clave, bool verificar) const {
    // One entry can move several groups under the same key, so the group id is part of the lookup;
    // a step done for one group must not hide a pending one for another.
    const auto registrado = [&] {
        const Json filas = _backend->from("abonos_credito_aplicados")
                               .select("id_fila")
                               .eq("id_operacion", clave)
                               .eq("tabla", "grupos_negocio")
                               .eq("id_fila", idGrupo)
                               .limit(1)
                               .execute();
        return filas.is_array() && !filas.empty();
    };
    if (verificar && registrado()) {
        return;
    }
    // Each try reads the balance again. Say we add 20.00 and read 100.00, but another terminal
    // writes 130.00 first: the update filtered on 100.00 changes no row, the next try reads 130.00
    // and writes 150.00.
    for (int intento = 0; intento < kIntentosBalance; ++intento) {
        const auto fila = _backend->from("grupos_negocio")
                              .select("balance")
                              .eq("id_grupo", idGrupo)
                              .eq("id_negocio", idNegocio)
                              .maybeSingle();
        // The read also filters by business, so a group belonging to another one counts as gone.
        if (!fila) {
            return;
        }
        const Json leido = json::find(*fila, "balance") ? (*fila)["balance"] : Json(0);
        const double valor = json::tolerantNumber(&leido).value_or(0.0);
        // The sum is done in whole cents to avoid floating-point drift: 100.10 with -2550 becomes
        // 10010 - 2550 = 7460, stored as 74.60.
        const double nuevo = core::desdeCentavos(core::aCentavos(valor) + centavos);
        // When set, this runs between the read and the guarded write, the window in which another
        // writer can make the guard miss.
        if (_antesDeEscribirBalance) {
            _antesDeEscribirBalance(idGrupo);
        }
        Json cambiadas;
        try {
            cambiadas = _backend->from("grupos_negocio")
                            .update({{"balance", nuevo}, {"id_operacion_credito", s(clave)}})
                            .eq("id_grupo", idGrupo)
                            .eq("balance", comoLeido(leido))
                            .select("id_grupo")
                            .execute();
        } catch (const platform::BackendException& error) {
            if (error.code() == u"23505") {
                return; // the key is recorded: an earlier try of this step landed
            }
            throw;
        }
        // The update returns the rows it changed, so a non-empty answer means the guard matched
        // and the new balance is in place.
        if (cambiadas.is_array() && !cambiadas.empty()) {
            return;
        }
        // Another terminal moved the balance first: add ours to its value.
    }
    // Reached after kIntentosBalance missed guards in a row. registrarSinProcedimiento logs this
    // error and keeps the entry.
    throw core::InvalidStateError(QStringLiteral("El saldo de la cuenta cambió en otra terminal; intenta de nuevo."));
}

ErpCategoria ErpRemoteDataSource::guardarCategoria(const ErpCategoria& categoria) const {
    Json fila = ErpCategoriaModel::fromEntity(categoria).toJson();
    // A new one (never read back, so no creation time) may come named by its form.
    const bool delDispositivo = categoria.idCategoriaErp.isEmpty();
    // An empty id leads to an insert and a read back. An id without creadoEn leads to an insert if
    // absent, then the update. An id with creadoEn goes straight to the update.
    const QString id = delDispositivo ? core::nuevoId() : categoria.idCategoriaErp;
    if (delDispositivo || !categoria.creadoEn) {
        fila["id_categoria_erp"] = json::text(id);
        // Keyed here, so a resent insert finds its row and leaves it as it is.
        (void)_backend->from("erp_categorias").upsert(fila, "id_categoria_erp", true).execute();
        if (delDispositivo) {
            return ErpCategoriaModel::fromJson(
                _backend->from("erp_categorias").select("*").eq("id_categoria_erp", id).single());
        }
        // The form's id: a save pressed again finds the row an earlier press wrote and gives it these values.
    }
    // single makes the update fail when the category no longer exists, so a save that changed
    // nothing is not reported as done.
    return ErpCategoriaModel::fromJson(
        _backend->from("erp_categorias").update(fila).eq("id_categoria_erp", id).select("*").single());
}

void ErpRemoteDataSource::eliminarCategoria(const QString& idCategoria, const QString& idNegocio) const {
    // The business filter keeps a category id from deleting another business's row.
    _backend->from("erp_categorias").remove().eq("id_negocio", idNegocio).eq("id_categoria_erp", idCategoria).execute();
}

QStringList ErpRemoteDataSource::getConceptosSalida(const QString& idNegocio) const {
    try {
        const Json filas = _backend->from("erp_conceptos_salida")
                               .select("nombre")
                               .eq("id_negocio", idNegocio)
                               .order("ultimo_uso", false, false)
                               .order("veces_usado", false, false)
                               .limit(200)
                               .execute();
        QStringList conceptos;
        QSet<QString> vistos;
        for (const Json& fila : filas) {
            const QString nombre = json::optTextForm(fila, "nombre").value_or(QString()).trimmed();
            // Names are compared trimmed and without case, and the first one in query order keeps
            // its spelling: "Gasolina" followed by " gasolina " gives just "Gasolina". The limit
            // of 200 applies to rows before this step, so the list can be shorter.
            if (nombre.isEmpty() || vistos.contains(nombre.toLower())) {
                continue;
            }
            vistos.insert(nombre.toLower());
            conceptos.append(nombre);
        }
        return conceptos;
    } catch (const std::exception& error) {
        qWarning().noquote() << "[ErpRemoteDataSource] Error obteniendo conceptos salida:" << error.what();
        // The failure is logged and the caller gets an empty list, the same result as for a
        // business with no concepts.
        return {};
    }
}

void ErpRemoteDataSource::registrarConceptoSalida(const QString& idNegocio, const QString& concepto) const {
    const QString limpio = domain::erp::limpiarConcepto(concepto);
    // A concept with nothing left after cleaning is ignored without a request.
    if (limpio.isEmpty()) {
        return;
    }
    try {
        // The inner try lets only a missing procedure through to the table steps below. Other
        // failures reach the outer handler, which logs them, so a concept that cannot be saved
        // does not fail the entry it came with.
        try {
            _backend->rpc("fn_erp_registrar_concepto_salida",
                          {{"p_id_negocio", s(idNegocio)}, {"p_concepto", s(limpio)}});
            return;
        } catch (const platform::BackendException& error) {
            if (error.code() != u"PGRST202") {
                throw;
            }
        }
        // The lower-case form is the lookup key, so "Renta" and "RENTA" share one row, whose
        // visible name becomes the latest spelling.
        const QString normalizado = limpio.toLower();
        const QString ahora = json::utcIso(core::Clock::nowUtc());
        const auto fila = _backend->from("erp_conceptos_salida")
                              .select("id_concepto, veces_usado")
                              .eq("id_negocio", idNegocio)
                              .eq("nombre_normalizado", normalizado)
                              .maybeSingle();
        if (!fila) {
            _backend->from("erp_conceptos_salida")
                .insert({{"id_negocio", s(idNegocio)},
                         {"nombre", s(limpio)},
                         {"nombre_normalizado", s(normalizado)},
                         {"veces_usado", 1},
                         {"ultimo_uso", s(ahora)}})
                .execute();
            return;
        }
        // A row without a count is taken as used once, so this use makes it 2; a stored 4 becomes
        // 5.
        const qint64 veces = json::has(*fila, "veces_usado") ? json::wholeOr(*fila, "veces_usado", 1) : 1;
        _backend->from("erp_conceptos_salida")
            .update({{"nombre", s(limpio)}, {"veces_usado", veces + 1}, {"ultimo_uso", s(ahora)}})
            .eq("id_concepto", json::textForm((*fila)["id_concepto"]))
            .execute();
    } catch (const std::exception& error) {
        qWarning().noquote() << "[ErpRemoteDataSource] Error registrando concepto salida:" << error.what();
    }
}

std::optional<QString>
ErpRemoteDataSource::resolverGrupoPredeterminadoId(const QString& idNegocio,
                                                   const std::optional<std::vector<GrupoNegocio>>& gruposCache) const {
    try {
        const auto configuracion = _backend->from("erp_configuracion")
                                       .select("id_grupo_predeterminado")
                                       .eq("id_negocio", idNegocio)
                                       .maybeSingle();
        const std::optional<QString> configurado =
            configuracion ? json::optTextForm(*configuracion, "id_grupo_predeterminado") : std::nullopt;
        // The caller's groups, when given, spare a read, even if the list is empty. The configured
        // id may be absent, and the choice is then left to grupoPredeterminado.
        return domain::erp::grupoPredeterminado(gruposCache ? *gruposCache : getGrupos(idNegocio), configurado);
    } catch (const std::exception&) {
        // A failed read looks the same to the caller as having no default group, and it is not
        // logged here.
        return std::nullopt;
    }
}

QString ErpRemoteDataSource::idTransaccionMovimiento(const std::optional<QString>& idMovimiento) {
    // Without a movement id there is nothing to derive from, so each call gets a different id and
    // repeats cannot be matched.
    if (!idMovimiento || idMovimiento->isEmpty()) {
        return core::nuevoId();
    }
    // Only a fixed tag and the movement id go in, so booking the same movement again names the
    // same entry, which registrarTransaccion can then find already stored.
    return core::idDerivado({QStringLiteral("erp_movimiento_caja"), *idMovimiento});
}

QString ErpRemoteDataSource::idTransaccionCorte(const QString& idCorte, const std::optional<QString>& idGrupo,
                                                const QString& metodo) {
    // A closing can yield one entry per group and payment method, so both are part of the id. With
    // no group, "general" takes its place: closing C1 with method "efectivo" is derived from
    // erp_corte_caja, C1, general and efectivo. Changing these parts or their order would give new
    // ids to closings already booked.
    return core::idDerivado(
        {QStringLiteral("erp_corte_caja"), idCorte, idGrupo.value_or(QStringLiteral("general")), metodo});
}

} // namespace korvel::data
