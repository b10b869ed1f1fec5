// Business groups on the backend: saving and deleting one, money between two, and the default template.

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/id_derivado.h"
#include "app/core/utils/montos.h"
#include "app/data/datasources/remote/erp_lecturas.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "app/data/models/erp/erp_transaccion_model.h"
#include "app/data/models/erp/grupo_negocio_model.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"

#include <QHash>
#include <QSet>

namespace korvel::data {

namespace json = core::json;
using domain::ErpTransaccion;
using domain::GrupoNegocio;
using domain::TransferenciaFondos;
using json::Json;

namespace {

std::string s(const QString& text) {
    return text.toStdString();
}

// One seeded group. The text fields are UTF-8 literals, and `nombre` is more than a label:
// inicializarDefaults upserts on it and uses it to find the group's id for the categories.
struct GrupoPorDefecto {
    const char* nombre;
    const char* color;
    const char* icono;
    int orden;
};

// Names are part of the upsert key with the business id, so changing one here makes the next
// seeding write a group under the new name beside the old one.
constexpr GrupoPorDefecto kGruposPorDefecto[] = {
    {"Car Wash", "#0EA5E9", "car", 1},
    {"Restaurante", "#F59E0B", "utensils", 2},
    {"Bar", "#8B5CF6", "glass-water", 3},
};

// One seeded category. `grupo` has to match a `nombre` of kGruposPorDefecto exactly, or
// inicializarDefaults finds no id for it and leaves the category out.
struct CategoriaPorDefecto {
    const char* nombre;
    const char* tipo;
    const char* icono;
    const char* color;
    // The default group it belongs to; none for a general one.
    const char* grupo;
};

// Keep name and group unique within this table: the seeding compares entries with the stored rows,
// not with each other, so two equal entries would both be inserted. `tipo` plays no part in that
// comparison.
constexpr CategoriaPorDefecto kCategoriasPorDefecto[] = {
    {"Luz CFE", "gasto", "zap", "#F59E0B", nullptr},
    {"Renta del Inmueble", "gasto", "building", "#EC4899", nullptr},
    {"Agua Potable", "gasto", "droplet", "#06B6D4", nullptr},
    {"Internet & Teléfono", "gasto", "wifi", "#3B82F6", nullptr},
    {"Nóminas y Sueldos", "gasto", "users", "#8B5CF6", nullptr},
    {"Mantenimiento General", "gasto", "wrench", "#64748B", nullptr},
    {"Químicos y Jabones", "gasto", "sparkles", "#0EA5E9", "Car Wash"},
    {"Insumos de Cocina", "gasto", "utensils", "#F59E0B", "Restaurante"},
    {"Licores y Cervezas", "gasto", "glass-water", "#8B5CF6", "Bar"},
    {"Ventas de Mostrador POS", "ingreso", "store", "#10B981", nullptr},
    {"Aportación de Capital", "ingreso", "landmark", "#14B8A6", nullptr},
    {"Cobro de Créditos / Abonos", "ingreso", "handshake", "#22C55E", nullptr},
    {"Otros Ingresos", "ingreso", "trending-up", "#10B981", nullptr},
};

// A category's identity for the seeding: its name and group, among those without a supplier.
QString claveCategoria(const QString& nombre, const std::optional<QString>& idGrupo) {
    // The 0x1F separator keeps the two parts apart: without it, name "ab" with group "c" and name
    // "a" with group "bc" would give the same key. No group and an empty group id give the same
    // key.
    return nombre + QChar(0x1F) + idGrupo.value_or(QString());
}

// The transfer's two rows, as the procedure writes them.
ErpTransaccion filaTransferencia(const TransferenciaFondos& t, double monto, const QDateTime& fecha, bool salida,
                                 const GrupoNegocio& origen, const GrupoNegocio& destino) {
    // Both ids come from the operation alone, so building the row again for the same operation
    // gives the same key, and the insert can detect the repeat.
    const auto [idSalida, idEntrada] = ErpRemoteDataSource::idsTransferencia(t.idOperacion);
    // Both rows of a transfer get this same tag because the caller passes one `fecha` for the two;
    // a moment 1500 ms after the epoch gives "transfer_1500".
    const QString marca = QStringLiteral("transfer_") + QString::number(fecha.toMSecsSinceEpoch());
    // The separator belongs to the note, so an empty note leaves no trailing colon: with "renta"
    // and the group Bar the text ends in "Bar: renta", without a note just in "Bar".
    const QString nota = t.nota.isEmpty() ? QString() : QStringLiteral(": ") + t.nota;
    ErpTransaccion fila;
    fila.idNegocio = t.idNegocio;
    fila.idUsuario = t.idUsuario;
    fila.tipo = QStringLiteral("transferencia");
    // The amount is the same in both rows, with no sign for the outgoing one. The direction is
    // told by the group, the description and the tags.
    fila.monto = monto;
    fila.fecha = fecha;
    fila.metodoPago = QStringLiteral("transferencia");
    fila.tipoAsignacion = QStringLiteral("especifico");
    if (salida) {
        fila.idTransaccion = idSalida;
        fila.idGrupo = origen.idGrupo;
        fila.descripcion = QStringLiteral("Traspaso enviado a ") + destino.nombre + nota;
        // Each row's last tag names the other group: the outgoing row carries the destination's
        // id, the incoming one the origin's.
        fila.etiquetas = {QStringLiteral("transferencia"), QStringLiteral("traspaso_salida"), marca,
                          QStringLiteral("hacia_") + destino.idGrupo};
    } else {
        fila.idTransaccion = idEntrada;
        fila.idGrupo = destino.idGrupo;
        fila.descripcion = QStringLiteral("Traspaso recibido de ") + origen.nombre + nota;
        fila.etiquetas = {QStringLiteral("transferencia"), QStringLiteral("traspaso_entrada"), marca,
                          QStringLiteral("desde_") + origen.idGrupo};
    }
    return fila;
}

} // namespace

// Creates or updates depending on what the entity carries. An empty id is created under a fresh id
// and read back; an id without a creation time is inserted if absent and then updated; an id with
// a creation time is only updated. The returned entity is built from the stored row in all three
// cases, so it holds the backend's values rather than the form's.
GrupoNegocio ErpRemoteDataSource::guardarGrupo(const GrupoNegocio& grupo) const {
    Json fila = GrupoNegocioModel::fromEntity(grupo).toJson();
    try {
        // A new one (never read back, so no creation time) may come named by its form.
        const bool delDispositivo = grupo.idGrupo.isEmpty();
        const QString id = delDispositivo ? core::nuevoId() : grupo.idGrupo;
        if (delDispositivo || !grupo.creadoEn) {
            // A new group starts at zero whatever the entity says. On a resend this zero does not
            // reach a row that already exists, since the upsert leaves that row alone.
            fila["balance"] = 0;
            fila["id_grupo"] = json::text(id);
            // Keyed here, so a resent insert finds its row and leaves it as it is.
            (void)_backend->from("grupos_negocio").upsert(fila, "id_grupo", true).execute();
            if (delDispositivo) {
                return GrupoNegocioModel::fromJson(
                    _backend->from("grupos_negocio").select("*").eq("id_grupo", id).single());
            }
            // The form's id: a save pressed again finds the row an earlier press wrote and gives it these values.
        }
        // The balance moves only with money; the one a screen loaded may be behind already.
        fila.erase("balance");
        // The id already selects the row through the filter, so it is not sent as a value to
        // change.
        fila.erase("id_grupo");
        return GrupoNegocioModel::fromJson(
            _backend->from("grupos_negocio").update(fila).eq("id_grupo", id).select("*").single());
    } catch (const platform::BackendException& error) {
        // 23505 is PostgreSQL's unique violation. It is turned into a message the user can act on;
        // other backend errors go up unchanged.
        if (error.code() == u"23505") {
            throw core::InvalidArgumentError(QStringLiteral("Ya existe un grupo con ese nombre."));
        }
        throw;
    }
}

// Categories are released before the group is removed, so they stay as general ones and none still
// points at the group when it goes. Both requests also filter by business, so an id from another
// business matches nothing.
void ErpRemoteDataSource::eliminarGrupo(const QString& idGrupo, const QString& idNegocio) const {
    _backend->from("erp_categorias")
        .update({{"id_grupo", nullptr}})
        .eq("id_negocio", idNegocio)
        .eq("id_grupo", idGrupo)
        .execute();
    _backend->from("grupos_negocio").remove().eq("id_negocio", idNegocio).eq("id_grupo", idGrupo).execute();
}

// Derives the two row ids from the operation id; the last part, "salida" or "entrada", is what
// makes them differ. Changing any of these texts changes the ids, and a repeat of an operation
// already written would no longer meet its own rows.
std::pair<QString, QString> ErpRemoteDataSource::idsTransferencia(const QString& idOperacion) {
    return {core::idDerivado({QStringLiteral("erp_transferencia"), idOperacion, QStringLiteral("salida")}),
            core::idDerivado({QStringLiteral("erp_transferencia"), idOperacion, QStringLiteral("entrada")})};
}

// Checks the request, then lets the backend procedure do the transfer, and falls back to separate
// steps only where that procedure does not exist. The checks come first so that a rejected
// transfer sends nothing.
bool ErpRemoteDataSource::realizarTransferencia(const TransferenciaFondos& t) const {
    if (t.idGrupoOrigen == t.idGrupoDestino) {
        throw core::InvalidArgumentError(QStringLiteral("El grupo de origen y destino no pueden ser el mismo."));
    }
    // Adjusted before the check, so the value compared with zero is the same one the procedure or
    // the fallback receives.
    const double monto = core::alCentavo(t.monto);
    if (core::compararMontos(monto, 0.0) <= 0) {
        throw core::InvalidArgumentError(QStringLiteral("El monto a transferir debe ser mayor a 0."));
    }
    // Without an operation id the derived row ids would be identical for all such transfers, and a
    // second one would be taken for a repeat of the first.
    if (t.idOperacion.isEmpty()) {
        throw core::InvalidArgumentError(QStringLiteral("La transferencia no trae su id de operación."));
    }
    const auto [idSalida, idEntrada] = idsTransferencia(t.idOperacion);
    const QDateTime fecha = core::Clock::now();
    Json args = Json::object();
    args["p_id_negocio"] = s(t.idNegocio);
    args["p_id_grupo_origen"] = s(t.idGrupoOrigen);
    args["p_id_grupo_destino"] = s(t.idGrupoDestino);
    args["p_monto"] = json::real(monto);
    args["p_nota"] = s(t.nota);
    args["p_id_usuario"] = t.idUsuario ? Json(s(*t.idUsuario)) : Json();
    args["p_id_salida"] = s(idSalida);
    args["p_id_entrada"] = s(idEntrada);
    args["p_fecha"] = s(json::localIso(fecha));
    // Taken from the same moment as p_fecha, as the fallback does for its tag, so date and mark
    // agree.
    args["p_marca"] = fecha.toMSecsSinceEpoch();
    try {
        const Json respuesta = _backend->rpc("fn_erp_transferir_fondos", args);
        return json::trueOnly(respuesta, "nueva");
    } catch (const platform::BackendException& error) {
        // P0001 is what PostgreSQL reports for an exception raised by a procedure, so its text is
        // passed on as the reason for the refusal.
        if (error.code() == u"P0001") {
            throw core::InvalidArgumentError(error.message());
        }
        // PGRST202 means PostgREST found no such function, so nothing ran and the fallback may
        // start. After any other error the outcome is not known to be that, and the error goes up.
        if (error.code() != u"PGRST202") {
            throw;
        }
    }
    transferirSinProcedimiento(t, monto, fecha);
    return true;
}

// A backend without the procedure: the same steps from here. Each row goes under its id (a duplicate key counts
// as written) and each balance by a guarded write keyed by its row, so a repeat completes what is missing and
// moves nothing twice.
void ErpRemoteDataSource::transferirSinProcedimiento(const TransferenciaFondos& t, double monto,
                                                     const QDateTime& fecha) const {
    const std::vector<GrupoNegocio> grupos = getGrupos(t.idNegocio);
    const auto buscar = [&](const QString& id) -> const GrupoNegocio* {
        for (const auto& g : grupos) {
            if (g.idGrupo == id) {
                return &g;
            }
        }
        return nullptr;
    };
    // These point into `grupos`, which must stay alive and unchanged until the last balance is
    // moved.
    const GrupoNegocio* origen = buscar(t.idGrupoOrigen);
    const GrupoNegocio* destino = buscar(t.idGrupoDestino);
    // Both groups are resolved before the first write, so an unknown id ends the transfer with no
    // row inserted and no balance moved.
    if (origen == nullptr || destino == nullptr) {
        throw core::InvalidArgumentError(QStringLiteral("Uno de los grupos de la transferencia no fue encontrado."));
    }
    // Whole cents, so the two movements cancel exactly: 125.50 becomes 12550, taken from the
    // origin and added to the destination.
    const std::int64_t centavos = core::aCentavos(monto);
    for (const bool salida : {true, false}) {
        const ErpTransaccion fila = filaTransferencia(t, monto, fecha, salida, *origen, *destino);
        try {
            _backend->from("erp_transacciones").insert(ErpTransaccionModel::fromEntity(fila).toMap()).execute();
        } catch (const platform::BackendException& error) {
            // A duplicate key must not end the call: an earlier attempt may have stopped after the
            // rows, and the balances below still have to be brought up to date.
            if (error.code() != u"23505") {
                throw;
            }
        }
    }
    const auto [idSalida, idEntrada] = idsTransferencia(t.idOperacion);
    moverBalance(t.idNegocio, origen->idGrupo, -centavos, QStringLiteral("erp:") + idSalida, true);
    moverBalance(t.idNegocio, destino->idGrupo, centavos, QStringLiteral("erp:") + idEntrada, true);
}

// Seeds groups first and categories second, because a category needs the id its group has in the
// backend, which may come from an earlier seeding.
void ErpRemoteDataSource::inicializarDefaults(const QString& idNegocio) const {
    Json grupos = Json::array();
    for (const auto& g : kGruposPorDefecto) {
        grupos.push_back({{"id_negocio", s(idNegocio)},
                          {"nombre", g.nombre},
                          {"color", g.color},
                          {"icono", g.icono},
                          {"orden", g.orden}});
    }
    const Json escritos = _backend->from("grupos_negocio").upsert(grupos, "id_negocio,nombre").select("*").execute();
    QHash<QString, QString> idPorNombre;
    for (const Json& fila : escritos) {
        // The ids are taken from the answer, since the rows sent carried none.
        idPorNombre.insert(json::textOr(fila, "nombre"), json::textOr(fila, "id_grupo"));
    }
    // Seeding again adds nothing: a category of the same name and group without a supplier is already there.
    QSet<QString> presentes;
    // Ordering by the category's id gives the pages the total order the paged read needs.
    leerPorPaginas(
        [&] {
            return _backend->from("erp_categorias")
                .select("id_categoria_erp, nombre, id_grupo")
                .eq("id_negocio", idNegocio)
                .isNull("id_proveedor")
                .order("id_categoria_erp");
        },
        [&](const Json& fila) {
            presentes.insert(claveCategoria(json::textOr(fila, "nombre"), json::optTextForm(fila, "id_grupo")));
        });
    Json categorias = Json::array();
    for (const auto& c : kCategoriasPorDefecto) {
        std::optional<QString> idGrupo;
        if (c.grupo != nullptr) {
            const auto it = idPorNombre.constFind(QString::fromUtf8(c.grupo));
            // A category whose group is missing from the answer is left out; going on without an
            // id would store it as a general one.
            if (it == idPorNombre.constEnd()) {
                continue;
            }
            idGrupo = *it;
        }
        const QString nombre = QString::fromUtf8(c.nombre);
        if (presentes.contains(claveCategoria(nombre, idGrupo))) {
            continue;
        }
        categorias.push_back({{"id_negocio", s(idNegocio)},
                              {"nombre", c.nombre},
                              {"tipo", c.tipo},
                              {"icono", c.icono},
                              {"color", c.color},
                              {"id_grupo", idGrupo ? Json(s(*idGrupo)) : Json()}});
    }
    // On a repeated seeding everything may be present already, and then no insert is sent.
    if (!categorias.empty()) {
        _backend->from("erp_categorias").insert(categorias).execute();
    }
}

} // namespace korvel::data
