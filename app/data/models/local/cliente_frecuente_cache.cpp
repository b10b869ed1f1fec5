/*
 * Converts a customer's row, with the addresses and vehicles nested in it, between memory, SQLite
 * columns and domain entities. The nested records become JSON objects through field lists, and
 * encodeList and decodeList pack them into one text column per list. The nested records do not
 * hold the customer's id, so their toEntity takes it from the caller. bindTo and readFrom address
 * columns by position and must match the order in table().
 */
#include "app/data/models/local/cliente_frecuente_cache.h"

#include "app/core/json/json_fields.h"
#include "app/core/utils/clock.h"
#include "app/data/models/local/embedded_json.h"
#include "app/platform/local_store/fast_hash.h"

#include <limits>

namespace korvel::data {

using embedded::Json;
using platform::ColumnKind;

namespace {

using Direccion = DireccionClienteEmbebida;
using Vehiculo = VehiculoClienteEmbebido;

// toJson and fromJson share this list, so a member added to the struct is neither written nor read
// until it is listed here too.
const auto kCamposDireccion = std::tuple{KORVEL_JSON_FIELD(Direccion, calleNumero),
                                         KORVEL_JSON_FIELD(Direccion, colonia),
                                         KORVEL_JSON_FIELD(Direccion, esPredeterminada),
                                         KORVEL_JSON_FIELD(Direccion, esProvisionalOffline),
                                         KORVEL_JSON_FIELD(Direccion, id),
                                         KORVEL_JSON_FIELD(Direccion, latitud),
                                         KORVEL_JSON_FIELD(Direccion, linkMaps),
                                         KORVEL_JSON_FIELD(Direccion, longitud),
                                         KORVEL_JSON_FIELD(Direccion, referencias),
                                         KORVEL_JSON_FIELD(Direccion, tipoDomicilio)};

// A row without a mat count keeps the smallest value, which reads back as "none written".
const auto kCamposVehiculo = std::tuple{KORVEL_JSON_FIELD(Vehiculo, clasificacionesJson),
                                        KORVEL_JSON_FIELD(Vehiculo, color),
                                        KORVEL_JSON_FIELD(Vehiculo, esProvisionalOffline),
                                        KORVEL_JSON_FIELD(Vehiculo, id),
                                        KORVEL_JSON_FIELD(Vehiculo, marcaModelo),
                                        KORVEL_JSON_FIELD(Vehiculo, notas),
                                        core::json::field("numeroTapetesDefault", &Vehiculo::numeroTapetesDefault,
                                                          std::numeric_limits<std::int64_t>::min()),
                                        KORVEL_JSON_FIELD(Vehiculo, placa),
                                        KORVEL_JSON_FIELD(Vehiculo, tipoTamano)};

} // namespace

DireccionClienteEmbebida DireccionClienteEmbebida::fromEntity(const domain::DireccionCliente& direccion,
                                                              bool esProvisionalOffline) {
    // Filled by position in the struct's declaration order; swapping two members of the same type,
    // such as latitud and longitud, would still compile and exchange their values.
    return {direccion.id,        direccion.tipoDomicilio, direccion.calleNumero,
            direccion.colonia,   direccion.referencias,   direccion.latitud,
            direccion.longitud,  direccion.linkMaps,      direccion.esPredeterminada,
            esProvisionalOffline};
}

// The provisional flag is not passed on, so code that needs it must look at the embedded record.
domain::DireccionCliente DireccionClienteEmbebida::toEntity(const QString& idCliente) const {
    return {id,          idCliente, tipoDomicilio, calleNumero, colonia,
            referencias, latitud,   longitud,      linkMaps,    esPredeterminada};
}

Json DireccionClienteEmbebida::toJson() const {
    return core::json::writeFields(*this, kCamposDireccion);
}

DireccionClienteEmbebida DireccionClienteEmbebida::fromJson(const Json& object) {
    return core::json::readFields(object, kCamposDireccion);
}

VehiculoClienteEmbebido VehiculoClienteEmbebido::fromEntity(const domain::ClienteVehiculo& vehiculo,
                                                            bool esProvisionalOffline) {
    VehiculoClienteEmbebido embebido;
    embebido.id = vehiculo.id;
    embebido.marcaModelo = vehiculo.marcaModelo;
    embebido.color = vehiculo.color;
    embebido.placa = vehiculo.placa;
    embebido.tipoTamano = vehiculo.tipoTamano;
    // An empty map leaves clasificacionesJson absent instead of storing an empty object. Otherwise
    // business N1 with code G is stored as the text {"N1":"G"}.
    if (!vehiculo.clasificacionesPorNegocio.isEmpty()) {
        Json mapa = Json::object();
        for (auto it = vehiculo.clasificacionesPorNegocio.cbegin(); it != vehiculo.clasificacionesPorNegocio.cend();
             ++it) {
            mapa[it.key().toStdString()] = it.value().toStdString();
        }
        embebido.clasificacionesJson = embedded::dump(mapa);
    }
    embebido.numeroTapetesDefault = vehiculo.numeroTapetesDefault;
    embebido.notas = vehiculo.notas;
    embebido.esProvisionalOffline = esProvisionalOffline;
    return embebido;
}

domain::ClienteVehiculo VehiculoClienteEmbebido::toEntity(const QString& idCliente) const {
    domain::ClienteVehiculo vehiculo;
    vehiculo.id = id;
    vehiculo.idCliente = idCliente;
    vehiculo.marcaModelo = marcaModelo;
    vehiculo.color = color;
    vehiculo.placa = placa;
    vehiculo.tipoTamano = tipoTamano;
    if (const auto mapa = embedded::objectIn(clasificacionesJson)) {
        for (auto it = mapa->begin(); it != mapa->end(); ++it) {
            vehiculo.clasificacionesPorNegocio.insert(QString::fromStdString(it.key()),
                                                      core::json::textForm(it.value()));
        }
    }
    // A record whose JSON had no numeroTapetesDefault holds the smallest 64-bit integer and comes
    // out as -2147483648, not as the 4 a new record starts with.
    vehiculo.numeroTapetesDefault = embedded::comoEntero(numeroTapetesDefault);
    vehiculo.notas = notas;
    // The clock is read once and copied to both fields to keep them equal. Two conversions of the
    // same record can still differ in their times.
    vehiculo.creadoEn = core::Clock::now();
    vehiculo.actualizadoEn = vehiculo.creadoEn;
    return vehiculo;
}

Json VehiculoClienteEmbebido::toJson() const {
    return core::json::writeFields(*this, kCamposVehiculo);
}

VehiculoClienteEmbebido VehiculoClienteEmbebido::fromJson(const Json& object) {
    return core::json::readFields(object, kCamposVehiculo);
}

// Depends on idCliente alone, so edits to the customer's other data leave the number unchanged.
std::int64_t ClienteFrecuenteCache::isarId() const {
    return platform::fastHash(idCliente);
}

// Filled by position, so the order must follow the members of domain::Cliente. Addresses,
// vehicles, the usage data and the provisional flag stay behind; callers convert the nested
// records separately with this row's idCliente.
domain::Cliente ClienteFrecuenteCache::toEntity() const {
    return {idCliente, nombreCompleto, telefonoNormalizado, email, bloqueado, saldoTolm};
}

// direcciones and vehiculos are text columns because each holds a whole JSON array. The definition
// is built once, on the first call, and later calls return the same object.
const platform::LocalTable& ClienteFrecuenteCache::table() {
    static const platform::LocalTable table{"ClienteFrecuenteCache",
                                            "idCliente",
                                            {{"bloqueado", ColumnKind::integer},
                                             {"direcciones", ColumnKind::text},
                                             {"email", ColumnKind::text},
                                             {"esProvisionalOffline", ColumnKind::integer},
                                             {"frecuenciaUso", ColumnKind::integer},
                                             {"idCliente", ColumnKind::text},
                                             {"nombreCompleto", ColumnKind::text},
                                             {"saldoTolm", ColumnKind::real},
                                             {"telefonoNormalizado", ColumnKind::text},
                                             {"ultimoUso", ColumnKind::integer},
                                             {"vehiculos", ColumnKind::text}},
                                            {{"telefonoNormalizado"}, {"ultimoUso"}}};
    return table;
}

// Takes eleven consecutive positions: with first = 1, bloqueado is 1 and vehiculos is 11.
void ClienteFrecuenteCache::bindTo(platform::SqliteStatement& statement, int first) const {
    statement.bind(first, bloqueado);
    // Encoded at binding time, so later edits to the vector do not reach the statement. A row
    // without addresses stores [] rather than no value.
    statement.bind(first + 1, embedded::encodeList(direcciones));
    statement.bind(first + 2, email);
    statement.bind(first + 3, esProvisionalOffline);
    statement.bind(first + 4, frecuenciaUso);
    statement.bind(first + 5, idCliente);
    statement.bind(first + 6, nombreCompleto);
    statement.bind(first + 7, saldoTolm);
    statement.bind(first + 8, telefonoNormalizado);
    statement.bind(first + 9, ultimoUso);
    statement.bind(first + 10, embedded::encodeList(vehiculos));
}

// Counts columns from 0, so the query must return them in table() order with nothing in front.
ClienteFrecuenteCache ClienteFrecuenteCache::readFrom(const platform::SqliteStatement& statement) {
    ClienteFrecuenteCache row;
    row.bloqueado = statement.boolean(0);
    // Array elements that are not objects are dropped and the rest are kept; text that is not an
    // array gives no addresses.
    row.direcciones = embedded::decodeList<DireccionClienteEmbebida>(statement.text(1));
    row.email = statement.optionalText(2);
    row.esProvisionalOffline = statement.boolean(3);
    row.frecuenciaUso = statement.integer(4);
    row.idCliente = statement.text(5);
    row.nombreCompleto = statement.text(6);
    row.saldoTolm = statement.real(7);
    row.telefonoNormalizado = statement.text(8);
    // Held in an integer column, so it needs the date accessor to come back as a QDateTime.
    row.ultimoUso = statement.dateTime(9);
    row.vehiculos = embedded::decodeList<VehiculoClienteEmbebido>(statement.text(10));
    return row;
}

} // namespace korvel::data
