#include "app/data/models/local/cliente_frecuente_cache.h"

#include "app/core/json/json_read.h"
#include "app/core/utils/clock.h"
#include "app/data/models/local/embedded_json.h"
#include "app/platform/local_store/fast_hash.h"

#include <limits>

namespace korvel::data {

using embedded::Json;
using platform::ColumnKind;

DireccionClienteEmbebida DireccionClienteEmbebida::fromEntity(const domain::DireccionCliente& direccion,
                                                              bool esProvisionalOffline) {
    return {direccion.id,        direccion.tipoDomicilio, direccion.calleNumero,
            direccion.colonia,   direccion.referencias,   direccion.latitud,
            direccion.longitud,  direccion.linkMaps,      direccion.esPredeterminada,
            esProvisionalOffline};
}

domain::DireccionCliente DireccionClienteEmbebida::toEntity(const QString& idCliente) const {
    return {id,          idCliente, tipoDomicilio, calleNumero, colonia,
            referencias, latitud,   longitud,      linkMaps,    esPredeterminada};
}

Json DireccionClienteEmbebida::toJson() const {
    Json object = Json::object();
    embedded::put(object, "calleNumero", calleNumero);
    embedded::put(object, "colonia", colonia);
    embedded::put(object, "esPredeterminada", esPredeterminada);
    embedded::put(object, "esProvisionalOffline", esProvisionalOffline);
    embedded::put(object, "id", id);
    embedded::put(object, "latitud", latitud);
    embedded::put(object, "linkMaps", linkMaps);
    embedded::put(object, "longitud", longitud);
    embedded::put(object, "referencias", referencias);
    embedded::put(object, "tipoDomicilio", tipoDomicilio);
    return object;
}

DireccionClienteEmbebida DireccionClienteEmbebida::fromJson(const Json& object) {
    DireccionClienteEmbebida direccion;
    direccion.calleNumero = embedded::text(object, "calleNumero").value_or(QString());
    direccion.colonia = embedded::text(object, "colonia").value_or(QString());
    direccion.esPredeterminada = embedded::flag(object, "esPredeterminada").value_or(false);
    direccion.esProvisionalOffline = embedded::flag(object, "esProvisionalOffline").value_or(false);
    direccion.id = embedded::text(object, "id").value_or(QString());
    direccion.latitud = embedded::real(object, "latitud");
    direccion.linkMaps = embedded::text(object, "linkMaps");
    direccion.longitud = embedded::real(object, "longitud");
    direccion.referencias = embedded::text(object, "referencias");
    direccion.tipoDomicilio = embedded::text(object, "tipoDomicilio").value_or(QString());
    return direccion;
}

VehiculoClienteEmbebido VehiculoClienteEmbebido::fromEntity(const domain::ClienteVehiculo& vehiculo,
                                                            bool esProvisionalOffline) {
    VehiculoClienteEmbebido embebido;
    embebido.id = vehiculo.id;
    embebido.marcaModelo = vehiculo.marcaModelo;
    embebido.color = vehiculo.color;
    embebido.placa = vehiculo.placa;
    embebido.tipoTamano = vehiculo.tipoTamano;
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
    vehiculo.numeroTapetesDefault = embedded::comoEntero(numeroTapetesDefault);
    vehiculo.notas = notas;
    vehiculo.creadoEn = core::Clock::now();
    vehiculo.actualizadoEn = vehiculo.creadoEn;
    return vehiculo;
}

Json VehiculoClienteEmbebido::toJson() const {
    Json object = Json::object();
    embedded::put(object, "clasificacionesJson", clasificacionesJson);
    embedded::put(object, "color", color);
    embedded::put(object, "esProvisionalOffline", esProvisionalOffline);
    embedded::put(object, "id", id);
    embedded::put(object, "marcaModelo", marcaModelo);
    embedded::put(object, "notas", notas);
    embedded::put(object, "numeroTapetesDefault", numeroTapetesDefault);
    embedded::put(object, "placa", placa);
    embedded::put(object, "tipoTamano", tipoTamano);
    return object;
}

VehiculoClienteEmbebido VehiculoClienteEmbebido::fromJson(const Json& object) {
    VehiculoClienteEmbebido vehiculo;
    vehiculo.clasificacionesJson = embedded::text(object, "clasificacionesJson");
    vehiculo.color = embedded::text(object, "color").value_or(QString());
    vehiculo.esProvisionalOffline = embedded::flag(object, "esProvisionalOffline").value_or(false);
    vehiculo.id = embedded::text(object, "id").value_or(QString());
    vehiculo.marcaModelo = embedded::text(object, "marcaModelo").value_or(QString());
    vehiculo.notas = embedded::text(object, "notas");
    vehiculo.numeroTapetesDefault =
        embedded::integer(object, "numeroTapetesDefault").value_or(std::numeric_limits<std::int64_t>::min());
    vehiculo.placa = embedded::text(object, "placa");
    vehiculo.tipoTamano = embedded::text(object, "tipoTamano").value_or(QString());
    return vehiculo;
}

std::int64_t ClienteFrecuenteCache::isarId() const {
    return platform::fastHash(idCliente);
}

domain::Cliente ClienteFrecuenteCache::toEntity() const {
    return {idCliente, nombreCompleto, telefonoNormalizado, email, bloqueado, saldoTolm};
}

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

void ClienteFrecuenteCache::bindTo(platform::SqliteStatement& statement, int first) const {
    statement.bind(first, bloqueado);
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

ClienteFrecuenteCache ClienteFrecuenteCache::readFrom(const platform::SqliteStatement& statement) {
    ClienteFrecuenteCache row;
    row.bloqueado = statement.boolean(0);
    row.direcciones = embedded::decodeList<DireccionClienteEmbebida>(statement.text(1));
    row.email = statement.optionalText(2);
    row.esProvisionalOffline = statement.boolean(3);
    row.frecuenciaUso = statement.integer(4);
    row.idCliente = statement.text(5);
    row.nombreCompleto = statement.text(6);
    row.saldoTolm = statement.real(7);
    row.telefonoNormalizado = statement.text(8);
    row.ultimoUso = statement.dateTime(9);
    row.vehiculos = embedded::decodeList<VehiculoClienteEmbebido>(statement.text(10));
    return row;
}

} // namespace korvel::data
