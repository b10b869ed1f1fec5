#pragma once

#include "app/domain/entities/negocio/negocio.h"

#include "app/core/json/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

// The consumer-app, deposit and reservation settings an owner edits; absent values are not written.
struct CambiosConfiguracionB2c {
    std::optional<double> tarifaEnvioLlevar;
    std::optional<double> envioGratisMinimo;
    bool clearEnvioGratisMinimo = false; // writes null
    std::optional<bool> b2cDomicilioHabilitado;
    std::optional<bool> b2cRecogerHabilitado;
    std::optional<int> b2cMargenRecogerMinutos;
    std::optional<bool> b2cAnticipoPedidoObligatorio;
    std::optional<double> b2cAnticipoPedidoMontoMinimo;
    bool clearAnticipoPedidoMontoMinimo = false; // writes null
    std::optional<bool> b2cAnticipoRecogerObligatorio;
    std::optional<int> b2cPorcentajeAnticipoPedido;
    std::optional<int> intervaloReservaMinutos;
    std::optional<int> capacidadSimultaneaReserva;
    std::optional<int> porcentajeAnticipoReserva;
    std::optional<bool> anticipoReservaObligatorio;
    std::optional<bool> reservasMesaB2cActivas;
    std::optional<double> anticipoReservaMesa;
    std::optional<int> duracionReservaMesaMinutos;
    std::optional<int> minutosAvisoReservaMesa;
};

struct DatosTransferencia {
    bool activa = false;
    QString banco;
    QString beneficiario;
    QString cuentaClabe;
    std::optional<QString> instrucciones;
    std::optional<bool> anticipoReservaObligatorio;
    std::optional<int> porcentajeAnticipoReserva;
    std::optional<QString> telefono;
};

struct ConfiguracionFidelidad {
    bool activa = false;
    double porcentajeAcumulacion = 5.0;
    double valorPunto = 1.0;
    int vencimientoMeses = 12;
    int minimoPuntosCanje = 0;
};

// Storage of the business and its settings. Calls block until answered and throw on failure; every write
// also merges the written values into the device's copy.
class NegocioRepository {
public:
    virtual ~NegocioRepository() = default;

    virtual std::optional<Negocio> getNegocio(const QString& idNegocio) = 0;
    // The device's copy, answered at once; absent when there is none or it does not read.
    virtual std::optional<Negocio> getCachedNegocio(const QString& idNegocio) = 0;
    virtual std::vector<Negocio> getNegociosPorPerfil(const QString& idPerfil) = 0;
    virtual std::vector<Negocio> getTodosLosNegociosSoporte() = 0;
    // Empty on failure.
    virtual std::vector<core::json::Json> getEstadisticasDemandaHistorica(const QString& idNegocio) = 0;
    // Written only while the row still holds what `visto` holds in the columns it changes; otherwise throws
    // the data layer's "another terminal changed it" failure and writes nothing.
    virtual void updatePerfilNegocio(const Negocio& visto, const QString& nombre,
                                     const std::optional<QString>& telefono, const std::optional<QString>& urlLogo,
                                     const std::optional<QString>& urlPortada) = 0;
    // Writes nothing when no value is given.
    virtual void updateConfiguracionB2c(const QString& idNegocio, const CambiosConfiguracionB2c& cambios) = 0;
    virtual void updateDatosTransferencia(const QString& idNegocio, const DatosTransferencia& datos) = 0;
    virtual void updateConfiguracionFidelidad(const QString& idNegocio, const ConfiguracionFidelidad& fidelidad) = 0;
    virtual void setB2cHabilitado(const QString& idNegocio, bool habilitado) = 0;
    virtual void marcarOnboardingCompletado(const QString& idNegocio) = 0;
    virtual void updateAnticipoReservaObligatorio(const QString& idNegocio, bool obligatorio) = 0;
    virtual void updatePorcentajeAnticipoReserva(const QString& idNegocio, int porcentaje) = 0;
    // Also writes the level to the realtime database, at best effort.
    virtual void actualizarDemandaActual(const QString& idNegocio, const QString& nivel) = 0;
};

} // namespace korvel::domain
