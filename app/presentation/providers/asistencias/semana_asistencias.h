#pragma once

#include "app/domain/entities/nominas/asistencia_empleado.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <vector>

namespace korvel::ui {

// One shown week of attendance: its bounds (Monday 00:00 to Sunday 23:59:59 local), its rows in day order,
// the rows by employee and day, and the week's punctuality figures, worked out once per applied load.
class SemanaAsistencias {
public:
    // The week containing `dia`'s local date.
    explicit SemanaAsistencias(const QDate& dia);

    static constexpr qint64 kSegundosSemana = 604800;

    const QDateTime& fechaInicio() const { return _inicio; }
    const QDateTime& fechaFin() const { return _fin; }
    const std::vector<domain::AsistenciaEmpleado>& asistencias() const { return _filas; }

    void irASemanaDe(const QDate& dia);
    void mover(int semanas);
    // Replaces the rows and rebuilds the index and figures; a later row of the same employee and day wins.
    void aplicar(std::vector<domain::AsistenciaEmpleado> filas);

    // That employee's row on `fecha`'s day, or null; valid until the next `aplicar`.
    const domain::AsistenciaEmpleado* obtener(const QString& idEmpleado, const QDate& fecha) const;
    // Monday to Sunday, each a local midnight.
    std::vector<QDateTime> dias() const;

    int totalPuntuales() const { return _puntuales; }
    int totalRetardos() const { return _retardos; }
    int totalFaltas() const { return _faltas; }
    int totalMinutosRetardo() const { return _minutosRetardo; }
    int totalMinutosExtra() const { return _minutosExtra; }
    // Punctual share of punctual and late entries; 100 when there are none.
    double porcentajePuntualidad() const;

private:
    QDateTime _inicio;
    QDateTime _fin;
    std::vector<domain::AsistenciaEmpleado> _filas;
    QHash<QString, QHash<QString, int>> _indice; // employee -> day text -> row
    int _puntuales = 0;
    int _retardos = 0;
    int _faltas = 0;
    int _minutosRetardo = 0;
    int _minutosExtra = 0;
};

} // namespace korvel::ui
