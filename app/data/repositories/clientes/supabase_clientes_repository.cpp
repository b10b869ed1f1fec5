#include "app/data/repositories/clientes/supabase_clientes_repository.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/utils/id_derivado.h"
#include "app/data/datasources/local/clientes_local_data_source.h"
#include "app/data/datasources/remote/creditos_cartera.h"
#include "app/data/models/clientes/cliente_dto.h"
#include "app/data/models/clientes/cliente_vehiculo_dto.h"
#include "app/data/models/clientes/direccion_cliente_dto.h"
#include "app/data/repositories/clientes/escrituras_cache_clientes.h"
#include "app/domain/services/claves_telefono.h"
#include "app/platform/backend/backend_client.h"

#include <QLoggingCategory>

#include <atomic>

Q_LOGGING_CATEGORY(lcClientes, "korvel.clientes", QtInfoMsg)

namespace korvel::data {

namespace json = core::json;
using domain::Cliente;
using domain::DireccionCliente;
using json::Json;

namespace {

constexpr Limite kPlazo{4000};

std::string s(const QString& t) {
    return t.toStdString();
}

QString textoError(const std::exception& error) {
    if (const auto* propio = dynamic_cast<const core::KorvelException*>(&error)) {
        return propio->message();
    }
    return QString::fromUtf8(error.what());
}

std::atomic<bool> recorteIniciado{false};

QString provisional(const char* prefijo) {
    return QString::fromLatin1(prefijo) + core::nuevoId();
}

} // namespace

QString telefonoParaLog(const QString& telefono) {
    const QString digitos = domain::normalizarTelefono(telefono);
    return digitos.size() <= 2 ? QStringLiteral("…") : QStringLiteral("…") + digitos.right(2);
}

SupabaseClientesRepository::SupabaseClientesRepository(std::shared_ptr<platform::BackendClient> backend,
                                                       std::shared_ptr<ClientesLocalDataSource> local)
    : _backend(std::move(backend)), _local(std::move(local)) {}

void SupabaseClientesRepository::cachearClienteAsync(const Cliente& cliente, const QString& clave, bool esProvisional) {
    if (!_local) {
        return;
    }
    encolarEscrituraCacheClientes([local = _local, cliente, clave, esProvisional] {
        local->upsertCliente(cliente, esProvisional, clave);
        if (!recorteIniciado.exchange(true)) {
            local->purgarExcedentesLruLfu();
        }
    });
}

std::optional<Cliente> SupabaseClientesRepository::buscarRemoto(const QString& clave,
                                                                const std::optional<QString>& idNegocioActual,
                                                                Limite limite) {
    // A phone that also belongs to an administrator of another business: such a customer is not shown by a
    // name holding "admin".
    bool adminDeOtro = false;
    if (idNegocioActual) {
        try {
            const Json filas = _backend->from("profiles")
                                   .select("id_negocio")
                                   .eq("rol", "admin")
                                   .like("telefono", QStringLiteral("*") + clave)
                                   .timeout(limite)
                                   .execute();
            for (const auto& fila : filas) {
                const auto negocio = json::optTextForm(fila, "id_negocio");
                if (negocio && *negocio != *idNegocioActual) {
                    adminDeOtro = true;
                }
            }
        } catch (const std::exception&) {
        }
    }
    std::optional<Json> fila =
        _backend->from("clientes").select("*").eq("telefono", clave).timeout(limite).maybeSingle();
    if (!fila && clave.size() >= 10) {
        const Json filas = _backend->from("clientes")
                               .select("*")
                               .like("telefono", QStringLiteral("*") + clave)
                               .limit(1)
                               .timeout(limite)
                               .execute();
        if (filas.is_array() && !filas.empty()) {
            fila = filas.front();
        }
    }
    if (!fila) {
        if (clave.size() < 10) {
            return std::nullopt;
        }
        try {
            const Json perfiles = _backend->from("profiles")
                                      .select("id, display_name, telefono")
                                      .like("telefono", QStringLiteral("*") + clave)
                                      .limit(1)
                                      .timeout(limite)
                                      .execute();
            if (!perfiles.is_array() || perfiles.empty()) {
                return std::nullopt;
            }
            QString nombre = json::textOr(perfiles.front(), "display_name").trimmed();
            if (nombre == u"Usuario" || nombre == u"Cliente") {
                nombre.clear();
            }
            return obtenerOCrearRemoto(nombre, clave, limite);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    Cliente cliente = ClienteDto::fromJson(*fila).toDomain();
    if (adminDeOtro && cliente.nombreCompleto.toLower().contains(u"admin")) {
        cliente.nombreCompleto = QStringLiteral("Cliente");
    }
    return cliente;
}

std::optional<Cliente> SupabaseClientesRepository::buscarPorTelefono(const QString& telefono,
                                                                     const std::optional<QString>& idNegocioActual) {
    const QString clave = domain::normalizarTelefono(telefono);
    if (clave.isEmpty()) {
        return std::nullopt;
    }
    try {
        auto cliente = buscarRemoto(clave, idNegocioActual, kPlazo);
        if (cliente) {
            cachearClienteAsync(*cliente, clave);
        }
        return cliente;
    } catch (const std::exception& error) {
        qCInfo(lcClientes).noquote() << "[SupabaseClientesRepository] Fallo remoto en buscarPorTelefono("
                                     << telefonoParaLog(clave) << "):" << textoError(error);
        return _local ? _local->buscarPorTelefono(clave) : std::nullopt;
    }
}

Cliente SupabaseClientesRepository::obtenerOCrearRemoto(const QString& nombre, const QString& clave, Limite limite) {
    const Json id = _backend->rpc("fn_get_or_create_cliente",
                                  Json{{"p_telefono", s(clave)}, {"p_nombre", s(nombre.trimmed())}}, limite);
    if (!id.is_string()) {
        throw core::TypeError(QStringLiteral("fn_get_or_create_cliente no devolvió un id"));
    }
    const Json fila = _backend->from("clientes").select("*").eq("id", id.get<std::string>()).timeout(limite).single();
    return ClienteDto::fromJson(fila).toDomain();
}

Cliente SupabaseClientesRepository::obtenerOCrearCliente(const QString& nombre, const QString& telefono) {
    const QString clave = domain::normalizarTelefono(telefono);
    if (clave.isEmpty()) {
        throw core::InvalidArgumentError(QStringLiteral("Teléfono inválido"));
    }
    try {
        Cliente cliente = obtenerOCrearRemoto(nombre, clave, kPlazo);
        cachearClienteAsync(cliente, clave);
        return cliente;
    } catch (const std::exception& error) {
        qCInfo(lcClientes).noquote() << "[SupabaseClientesRepository] Fallo remoto en obtenerOCrearCliente("
                                     << telefonoParaLog(clave) << "):" << textoError(error);
        if (!_local) {
            throw;
        }
    }
    if (auto cacheado = _local->buscarPorTelefono(clave)) {
        // One more use of it; a provisional customer made earlier for this phone is reused, never doubled.
        cachearClienteAsync(*cacheado, clave, ClientesLocalDataSource::esIdProvisional(cacheado->id));
        return *cacheado;
    }
    Cliente nuevo;
    nuevo.id = provisional("OFF-CLI-");
    nuevo.nombreCompleto = nombre.trimmed().isEmpty() ? QStringLiteral("Cliente ") + clave : nombre.trimmed();
    nuevo.telefono = clave;
    _local->upsertCliente(nuevo, true, clave);
    return nuevo;
}

DireccionCliente SupabaseClientesRepository::crearDireccionRemota(const DireccionCliente& direccion, Limite limite) {
    DireccionCliente aGuardar = direccion;
    if (!aGuardar.esPredeterminada) {
        const Json otras = _backend->from("direcciones_cliente")
                               .select("id_direccion")
                               .eq("id_cliente", direccion.idCliente)
                               .limit(1)
                               .timeout(limite)
                               .execute();
        aGuardar.esPredeterminada = !otras.is_array() || otras.empty();
    }
    const Json fila = _backend->from("direcciones_cliente")
                          .insert(DireccionClienteDto::toInsertJson(aGuardar))
                          .select("*")
                          .timeout(limite)
                          .single();
    return DireccionClienteDto::fromJson(fila).toDomain();
}

DireccionCliente SupabaseClientesRepository::crearDireccion(const DireccionCliente& direccion) {
    if (ClientesLocalDataSource::esIdProvisional(direccion.idCliente)) {
        DireccionCliente local = direccion;
        if (local.id.isEmpty()) {
            local.id = provisional("OFF-DIR-");
        }
        if (_local) {
            _local->upsertDireccion(local.idCliente, local, true);
        }
        return local;
    }
    try {
        const DireccionCliente creada = crearDireccionRemota(direccion, kPlazo);
        if (_local) {
            encolarEscrituraCacheClientes(
                [local = _local, creada] { local->upsertDireccion(creada.idCliente, creada); });
        }
        return creada;
    } catch (const std::exception& error) {
        qCInfo(lcClientes).noquote() << "[SupabaseClientesRepository] Fallo remoto en crearDireccion:"
                                     << textoError(error);
        if (!_local) {
            throw;
        }
    }
    DireccionCliente local = direccion;
    local.id = provisional("OFF-DIR-");
    _local->upsertDireccion(local.idCliente, local, true);
    return local;
}

DireccionCliente SupabaseClientesRepository::actualizarDireccion(const DireccionCliente& direccion) {
    if (ClientesLocalDataSource::esDireccionProvisional(direccion.id)) {
        if (_local) {
            _local->upsertDireccion(direccion.idCliente, direccion, true);
        }
        return direccion;
    }
    const Json fila = _backend->from("direcciones_cliente")
                          .update(DireccionClienteDto::toUpdateJson(direccion))
                          .eq("id_direccion", direccion.id)
                          .select("*")
                          .timeout(kPlazo)
                          .single();
    const DireccionCliente guardada = DireccionClienteDto::fromJson(fila).toDomain();
    if (_local) {
        encolarEscrituraCacheClientes([local = _local, guardada, idCliente = direccion.idCliente] {
            local->upsertDireccion(idCliente, guardada);
        });
    }
    return guardada;
}

std::vector<DireccionCliente> SupabaseClientesRepository::getDirecciones(const QString& idCliente) {
    if (ClientesLocalDataSource::esIdProvisional(idCliente)) {
        return _local ? _local->getDirecciones(idCliente) : std::vector<DireccionCliente>{};
    }
    try {
        const Json filas = _backend->from("direcciones_cliente")
                               .select("*")
                               .eq("id_cliente", idCliente)
                               .order("es_predeterminada", false)
                               .order("creado_en")
                               .timeout(kPlazo)
                               .execute();
        std::vector<DireccionCliente> direcciones;
        for (const auto& fila : filas) {
            direcciones.push_back(DireccionClienteDto::fromJson(fila).toDomain());
        }
        if (_local) {
            encolarEscrituraCacheClientes(
                [local = _local, idCliente, direcciones] { local->saveDirecciones(idCliente, direcciones); });
        }
        return direcciones;
    } catch (const std::exception& error) {
        qCInfo(lcClientes).noquote() << "[SupabaseClientesRepository] Fallo remoto en getDirecciones(" << idCliente
                                     << "):" << textoError(error);
        return _local ? _local->getDirecciones(idCliente) : std::vector<DireccionCliente>{};
    }
}

void SupabaseClientesRepository::actualizarNombreCliente(const QString& idCliente, const QString& nuevoNombre,
                                                         const QString& telefono) {
    Json args{{"p_id_cliente", s(idCliente)}, {"p_nuevo_nombre", s(nuevoNombre.trimmed())}};
    const QString clave = domain::normalizarTelefono(telefono);
    if (!clave.isEmpty()) {
        args["p_telefono"] = s(clave);
    }
    _backend->rpc("fn_actualizar_nombre_cliente", args);
}

domain::ResumenDeudaCliente SupabaseClientesRepository::getDeudaCliente(const std::optional<QString>& idCliente,
                                                                        const QString& idNegocio,
                                                                        const QString& telefono) {
    const QString id = idCliente ? idCliente->trimmed() : QString();
    const QString clave = domain::normalizarTelefono(telefono);
    if (id.isEmpty() && clave.isEmpty()) {
        return {};
    }
    const QString llave = idNegocio + u'|' + id + u'|' + clave;
    try {
        // What the receivables account counts: open credit sales whatever their state, and pending vouchers.
        QStringList condiciones;
        if (!id.isEmpty()) {
            condiciones << QStringLiteral("id_cliente.eq.") + id;
        }
        if (!clave.isEmpty()) {
            condiciones << filtroTelefono(QStringLiteral("telefono_cliente"), clave);
        }
        const std::string filtro = s(condiciones.join(u','));
        const Json ventas = _backend->from("ventas")
                                .select("id_venta, total, monto_pagado")
                                .eq("id_negocio", idNegocio)
                                .eq("metodo_pago", "credito")
                                .neq("estado_venta", "cancelada")
                                .orFilter(filtro)
                                .execute();
        double total = 0.0;
        for (const auto& venta : ventas) {
            if (ventaCreditoAbierta(venta)) {
                total += domain::DeudaItem::fromMap(venta).saldoPendiente;
            }
        }
        const Json vales = _backend->from("vales_clientes")
                               .select("*")
                               .eq("id_negocio", idNegocio)
                               .eq("estado", "pendiente")
                               .orFilter(filtro)
                               .execute();
        for (const auto& fila : vales) {
            total += domain::ValeCliente::fromMap(fila).saldoPendiente();
        }
        std::lock_guard lock(_conocidosMutex);
        _deudasConocidas.insert(llave, {total});
        return {total};
    } catch (const std::exception& error) {
        qCInfo(lcClientes).noquote() << "[SupabaseClientesRepository.getDeudaCliente] Error:" << textoError(error);
        std::lock_guard lock(_conocidosMutex);
        return _deudasConocidas.value(llave);
    }
}

std::optional<domain::PuntosClienteNegocio>
SupabaseClientesRepository::getPuntosClienteEnNegocio(const QString& idCliente, const QString& idNegocio) {
    try {
        _backend->rpc("fn_procesar_vencimiento_puntos",
                      Json{{"p_id_cliente", s(idCliente)}, {"p_id_negocio", s(idNegocio)}});
    } catch (const std::exception&) {
    }
    try {
        const auto fila = _backend->from("puntos_fidelidad_cliente")
                              .select("*")
                              .eq("id_cliente", idCliente)
                              .eq("id_negocio", idNegocio)
                              .maybeSingle();
        const QString llave = idNegocio + u'|' + idCliente;
        std::lock_guard lock(_conocidosMutex);
        if (!fila) {
            _puntosConocidos.remove(llave);
            return std::nullopt;
        }
        const auto puntos = domain::PuntosClienteNegocio::fromJson(*fila);
        _puntosConocidos.insert(llave, puntos);
        return puntos;
    } catch (const std::exception& error) {
        qCInfo(lcClientes).noquote() << "[SupabaseClientesRepository.getPuntosClienteEnNegocio] Error:"
                                     << textoError(error);
        std::lock_guard lock(_conocidosMutex);
        const auto conocido = _puntosConocidos.find(idNegocio + u'|' + idCliente);
        return conocido != _puntosConocidos.end() ? std::optional(*conocido) : std::nullopt;
    }
}

// --- the sync replay: never the cache, failures escape, never a provisional id

std::optional<Cliente> SupabaseClientesRepository::buscarPorTelefono(const QString& telefono, const QString& idNegocio,
                                                                     Limite limite) {
    const QString clave = domain::normalizarTelefono(telefono);
    if (clave.isEmpty()) {
        return std::nullopt;
    }
    return buscarRemoto(clave, idNegocio, limite);
}

Cliente SupabaseClientesRepository::obtenerOCrearCliente(const QString& nombre, const QString& telefono,
                                                         Limite limite) {
    const QString clave = domain::normalizarTelefono(telefono);
    if (clave.isEmpty()) {
        throw core::InvalidArgumentError(QStringLiteral("Teléfono inválido"));
    }
    return obtenerOCrearRemoto(nombre, clave, limite);
}

QString SupabaseClientesRepository::crearDireccion(const DireccionCliente& direccion, Limite limite) {
    if (ClientesLocalDataSource::esIdProvisional(direccion.idCliente)) {
        throw core::InvalidArgumentError(QStringLiteral("El cliente aún no existe en el servidor"));
    }
    return crearDireccionRemota(direccion, limite).id;
}

QString SupabaseClientesRepository::crearVehiculo(const domain::ClienteVehiculo& vehiculo, Limite limite) {
    if (ClientesLocalDataSource::esIdProvisional(vehiculo.idCliente)) {
        throw core::InvalidArgumentError(QStringLiteral("El cliente aún no existe en el servidor"));
    }
    domain::ClienteVehiculo nuevo = vehiculo;
    nuevo.id.clear();
    const Json fila = _backend->from("cliente_vehiculos")
                          .insert(ClienteVehiculoDto::toInsertJson(nuevo))
                          .select("id")
                          .timeout(limite)
                          .single();
    return json::textOr(fila, "id");
}

} // namespace korvel::data
