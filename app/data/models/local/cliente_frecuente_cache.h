#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/clientes/cliente.h"
#include "app/domain/entities/clientes/cliente_vehiculo.h"
#include "app/domain/entities/clientes/direccion_cliente.h"
#include "app/platform/local_store/local_table.h"
#include "app/platform/local_store/sqlite_statement.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace korvel::data {

// A customer's address stored inside the customer's row.
struct DireccionClienteEmbebida {
    QString id;
    QString tipoDomicilio;
    QString calleNumero;
    QString colonia;
    std::optional<QString> referencias;
    std::optional<double> latitud;
    std::optional<double> longitud;
    std::optional<QString> linkMaps;
    bool esPredeterminada = false;
    // Stored here without the backend (a provisional "OFF-DIR-" id, an address of a provisional customer,
    // or a change to such an address): it exists nowhere else until replayed.
    bool esProvisionalOffline = false;

    static DireccionClienteEmbebida fromEntity(const domain::DireccionCliente& direccion,
                                               bool esProvisionalOffline = false);
    // The owning row gives the customer id.
    domain::DireccionCliente toEntity(const QString& idCliente) const;

    core::json::Json toJson() const;
    static DireccionClienteEmbebida fromJson(const core::json::Json& object);
};

// A customer's vehicle stored inside the customer's row.
struct VehiculoClienteEmbebido {
    QString id;
    QString marcaModelo;
    QString color;
    std::optional<QString> placa;
    QString tipoTamano;
    // JSON object from business id to size code; absent when the vehicle has no classification.
    std::optional<QString> clasificacionesJson;
    std::int64_t numeroTapetesDefault = 4;
    std::optional<QString> notas;
    bool esProvisionalOffline = false;

    // The photo and the times are not kept.
    static VehiculoClienteEmbebido fromEntity(const domain::ClienteVehiculo& vehiculo,
                                              bool esProvisionalOffline = false);
    // The owning row gives the customer id; both times are the moment of reading; an unreadable
    // classification text gives no classifications.
    domain::ClienteVehiculo toEntity(const QString& idCliente) const;

    core::json::Json toJson() const;
    static VehiculoClienteEmbebido fromJson(const core::json::Json& object);
};

// A customer this device has dealt with, with the customer's addresses and vehicles.
struct ClienteFrecuenteCache {
    QString idCliente;
    // The phone in normalised form, or "" when the writer had none.
    QString telefonoNormalizado;
    QString nombreCompleto;
    std::optional<QString> email;
    bool bloqueado = false;
    double saldoTolm = 0.0;
    // Created on this device under a provisional "OFF-CLI-" id and not yet merged.
    bool esProvisionalOffline = false;
    std::int64_t frecuenciaUso = 0;
    QDateTime ultimoUso;
    std::vector<DireccionClienteEmbebida> direcciones;
    std::vector<VehiculoClienteEmbebido> vehiculos;

    std::int64_t isarId() const;

    // The customer's phone is the normalised key.
    domain::Cliente toEntity() const;

    static const platform::LocalTable& table();
    void bindTo(platform::SqliteStatement& statement, int first) const;
    static ClienteFrecuenteCache readFrom(const platform::SqliteStatement& statement);
};

} // namespace korvel::data
