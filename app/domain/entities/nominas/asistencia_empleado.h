#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace korvel::domain {

// One day of one employee's attendance.
struct AsistenciaEmpleado {
    QString idAsistencia; // "" for a day not yet stored
    QString idNegocio;
    QString idEmpleado;
    QDateTime fecha; // only its local calendar day counts
    std::optional<QString> horaEntradaProgramada;
    std::optional<QString> horaSalidaProgramada;
    std::optional<QDateTime> entradaReal;
    std::optional<QDateTime> salidaReal;
    QString estadoEntrada = QStringLiteral("puntual");  // puntual, retardo, falta, justificado, descanso
    QString estadoSalida = QStringLiteral("pendiente"); // pendiente, a_tiempo, salida_anticipada, ...
    int minutosRetardo = 0;
    int minutosSalidaAnticipada = 0;
    int minutosExtra = 0;
    int minutosTrabajados = 0;
    std::optional<QString> metodoEntrada;
    std::optional<QString> metodoSalida;
    std::optional<QString> notas;
    std::optional<QString> justificadoPor;
    QDateTime creadoEn;
    QDateTime actualizadoEn;
    std::optional<QString> nombreEmpleado; // display only
    std::optional<QString> rolEmpleado;    // display only

    bool esFalta() const { return estadoEntrada == u"falta"; }
    bool esJustificado() const { return estadoEntrada == u"justificado"; }
    bool esDescanso() const { return estadoEntrada == u"descanso"; }
};

} // namespace korvel::domain
