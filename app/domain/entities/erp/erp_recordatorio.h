#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace korvel::domain {

// A reminder of something to do by a date.
struct ErpRecordatorio {
    // Empty for one not yet stored.
    QString idRecordatorio;
    QString idNegocio;
    std::optional<QString> idGrupo;
    std::optional<QString> idPagoHabitual;
    std::optional<QString> idProveedor;
    // The customer of a collection.
    std::optional<QString> idCliente;
    std::optional<QString> idUsuario;
    QString titulo;
    std::optional<QString> descripcion;
    // "general", "servicio", "impuesto", "tramite", "mantenimiento" or "credito".
    QString tipo = QStringLiteral("servicio");
    // "alta", "media" or "baja".
    QString prioridad = QStringLiteral("media");
    // Only its calendar date counts.
    QDateTime fechaLimite;
    // "HH:mm"; absent for the whole day.
    std::optional<QString> horaLimite;
    // "pendiente", "pospuesto" or "completado".
    QString estado = QStringLiteral("pendiente");
    std::optional<double> montoSugerido;
    bool notificarLocal = true;
    std::optional<QDateTime> fechaCompletado;
    std::optional<QDateTime> creadoEn;
    std::optional<QDateTime> actualizadoEn;
    std::optional<QString> nombreGrupo;
    std::optional<QString> nombreProveedor;
    std::optional<QString> nombreCliente;
    std::optional<QString> nombrePagoHabitual;

    bool esCompletado() const { return estado == u"completado"; }
    bool esPendiente() const { return estado == u"pendiente" || estado == u"pospuesto"; }
    bool esPrioridadAlta() const { return prioridad == u"alta"; }
    // Against today's date from the clock.
    int diasParaVencer() const;
    bool venceHoy() const { return esPendiente() && diasParaVencer() == 0; }
    bool estaVencido() const { return esPendiente() && diasParaVencer() < 0; }
};

} // namespace korvel::domain
