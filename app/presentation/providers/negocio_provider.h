#pragma once

#include "app/core/json/json.h"
#include "app/core/utils/subscription.h"
#include "app/data/services/configuracion/escritura_guardada.h"
#include "app/data/services/configuracion/senal_configuracion.h"
#include "app/data/services/realtime/rtdb_signals_service.h"
#include "app/domain/entities/negocio/negocio.h"
#include "app/domain/repositories/negocio_repository.h"

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvel::ui {

// The active business and the settings the owner edits on it. Loads cache-first with a background
// revalidation; every edit shows the new values at once and puts the old ones back when the write fails.
// GUI thread only.
class NegocioProvider : public QObject {
    Q_OBJECT

public:
    enum class Status {
        initial,
        loading,
        loaded,
        saving,
        saved,
        error
    };

    // Uploads image bytes to an object path and returns the public URL; throws on failure.
    using SubirImagen = std::function<QString(const QByteArray& bytes, const QString& ruta)>;

    NegocioProvider(std::shared_ptr<domain::NegocioRepository> repository, SubirImagen subirImagen = {},
                    QObject* parent = nullptr);

    const std::optional<domain::Negocio>& negocio() const { return _negocio; }
    Status status() const { return _status; }
    const std::optional<QString>& errorMessage() const { return _errorMessage; }
    const std::vector<core::json::Json>& estadisticasDemanda() const { return _estadisticasDemanda; }

    // Finishes when the foreground part is done; never fails.
    QFuture<void> cargarNegocio(const QString& idNegocio,
                                const std::optional<domain::Negocio>& initialNegocio = std::nullopt);
    void clear();

    // Each fails (through the future) when the write fails, after putting the old values back.
    QFuture<void> actualizarAnticipoReservaObligatorio(bool obligatorio);
    QFuture<void> actualizarPorcentajeAnticipoReserva(int porcentaje);
    QFuture<void> actualizarConfiguracionB2c(const domain::CambiosConfiguracionB2c& cambios);
    QFuture<void> actualizarDatosTransferencia(const domain::DatosTransferencia& datos);
    QFuture<void> actualizarConfiguracionFidelidad(const domain::ConfiguracionFidelidad& fidelidad);
    // Never fails: the outcome is the status and the error text. The write is guarded: when another terminal
    // changed the profile first nothing is written, the held business takes the fresh values and
    // `cambioDeOtroEquipo` is true until `clearStatus`.
    QFuture<void> actualizarPerfil(const std::optional<QString>& archivoLogo, const QString& nombre,
                                   const std::optional<QString>& archivoPortada,
                                   const std::optional<QString>& telefono);
    // Never fails: a failed write puts the old level back and keeps the error text.
    QFuture<void> cambiarDemandaActual(const QString& demanda);
    void clearStatus();
    bool cambioDeOtroEquipo() const { return _conflicto; }

    // From then on each business loaded is re-read quietly when another terminal rings its doorbell.
    void escucharSenales(std::shared_ptr<data::RtdbSignalsService> senales);

    // The extension an uploaded image is stored with.
    static QString sanitizeImageExt(const QString& nombreArchivo);

signals:
    void changed();

private:
    // Copies the fields an edit changes from `origen` into `destino`.
    using CopiarCampos = std::function<void(domain::Negocio& destino, const domain::Negocio& origen)>;
    using Escritura = std::function<void(domain::NegocioRepository&, const QString& idNegocio)>;

    QFuture<void> actualizarOptimista(const std::function<void(domain::Negocio&)>& asignar, CopiarCampos copiarCampos,
                                      Escritura escritura);
    void revalidarEnSegundoPlano(const QString& idNegocio);
    void cargarEstadisticasDemanda(const QString& idNegocio);
    void suscribirSenal(const QString& idNegocio);

    std::shared_ptr<domain::NegocioRepository> _repository;
    SubirImagen _subirImagen;
    std::optional<domain::Negocio> _negocio;
    Status _status = Status::initial;
    std::optional<QString> _errorMessage;
    std::vector<core::json::Json> _estadisticasDemanda;
    bool _conflicto = false;
    std::shared_ptr<data::RtdbSignalsService> _senales;
    QString _idSenal;
    core::Subscription _quitarSenal;
};

} // namespace korvel::ui
