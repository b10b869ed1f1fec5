#pragma once

#include "app/core/json/json.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::data {

// An errand as the form stores it: one row of `ventas` with the origin "mandado".
struct NuevoMandado {
    // Made on the device: a retried save that already landed is recognised by it.
    QString idVenta;
    QString folio;
    QString pinEntrega;
    double costoEnvio = 0.0;
    QString idCliente;
    std::optional<QString> idDireccion;
    std::optional<QString> idFlotilla;
    std::optional<QString> idOperador;
    QString nombreOrigen;
    QString linkOrigen;
    QString nombreDestino;
    QStringList tareas;

    core::json::Json fila() const;
};

// The fleet an errand belongs to and the operator who registers it.
struct FlotillaMandado {
    std::optional<QString> idFlotilla;
    std::optional<QString> idOperador;
};

// The errand form's and the fleet screen's backend reads and writes. Blocking; every call throws on failure
// unless it says otherwise.
class MandadosRemoteDataSource {
public:
    explicit MandadosRemoteDataSource(std::shared_ptr<platform::BackendClient> backend);

    // The fleet operator with that phone (none when no row matches).
    FlotillaMandado flotillaDeOperador(const QString& telefono) const;
    // The fleet administered by that profile.
    std::optional<QString> flotillaDeAdministrador(const QString& idPerfil) const;

    enum class Insercion {
        guardado,
        folioOcupado, // another errand of the business has this folio: draw another and try again
    };
    // Inserts the errand. A row already stored under its id counts as saved.
    Insercion insertar(const NuevoMandado& mandado) const;

    // The fleet's drivers with their profile under "profiles", newest first.
    core::json::Json repartidores(const QString& idFlotilla) const;
    // The folio of one order of the driver that is still under way (ready, on the way or at the door; empty
    // when the order has none), or none.
    std::optional<QString> pedidoActivo(const QString& idRepartidor) const;
    // Access on ("aprobado") or off ("suspendido"); the reason is written only when given.
    void aplicarEstado(const QString& idRepartidor, bool activo, const std::optional<QString>& motivo) const;

private:
    std::shared_ptr<platform::BackendClient> _backend;
};

} // namespace korvel::data
