/*
 * Keeps one week's bounds, rows and lookup index in step. The bounds move on their own, and the
 * rows stay as they were until `aplicar` swaps them and rebuilds index and totals together.
 * Lookups go through the index to a position in the row vector.
 */
#include "app/presentation/providers/asistencias/semana_asistencias.h"

#include "app/domain/entities/nominas/fecha_asistencia.h"

namespace korvel::ui {

using domain::AsistenciaEmpleado;
using domain::textoFechaAsistencia;

SemanaAsistencias::SemanaAsistencias(const QDate& dia) {
    irASemanaDe(dia);
}

void SemanaAsistencias::irASemanaDe(const QDate& dia) {
    // Qt numbers Monday 1 to Sunday 7, so a Wednesday (3) goes back 2 * 86400 seconds to its
    // Monday.
    _inicio = QDateTime(dia, QTime(0, 0)).addSecs(-qint64(dia.dayOfWeek() - 1) * 86400);
    _fin = _inicio.addSecs(kSegundosSemana - 1);
}

void SemanaAsistencias::mover(int semanas) {
    _inicio = _inicio.addSecs(qint64(semanas) * kSegundosSemana);
    _fin = _fin.addSecs(qint64(semanas) * kSegundosSemana);
}

void SemanaAsistencias::aplicar(std::vector<AsistenciaEmpleado> filas) {
    _filas = std::move(filas);
    // The index holds positions in `_filas`, so no entry of the previous load may survive the
    // swap.
    _indice.clear();
    _puntuales = _retardos = _faltas = _minutosRetardo = _minutosExtra = 0;
    for (int i = 0; i < static_cast<int>(_filas.size()); ++i) {
        const AsistenciaEmpleado& a = _filas[static_cast<std::size_t>(i)];
        _indice[a.idEmpleado].insert(textoFechaAsistencia(a.fecha.date()), i);
        if (a.estadoEntrada == u"puntual") {
            ++_puntuales;
        } else if (a.estadoEntrada == u"retardo") {
            ++_retardos;
        } else if (a.estadoEntrada == u"falta") {
            ++_faltas;
        }
        // Minutes add up for each row, even one whose state matches none of the three counters.
        _minutosRetardo += a.minutosRetardo;
        _minutosExtra += a.minutosExtra;
    }
}

const AsistenciaEmpleado* SemanaAsistencias::obtener(const QString& idEmpleado, const QDate& fecha) const {
    const auto empleado = _indice.constFind(idEmpleado);
    if (empleado == _indice.constEnd()) {
        return nullptr;
    }
    const auto dia = empleado->constFind(textoFechaAsistencia(fecha));
    return dia == empleado->constEnd() ? nullptr : &_filas[static_cast<std::size_t>(*dia)];
}

std::vector<QDateTime> SemanaAsistencias::dias() const {
    std::vector<QDateTime> out;
    for (QDateTime dia(_inicio.date(), QTime(0, 0)); dia <= _fin; dia = dia.addSecs(86400)) {
        out.push_back(dia);
    }
    return out;
}

double SemanaAsistencias::porcentajePuntualidad() const {
    const int contados = _puntuales + _retardos;
    // Absences stay out of the share: 8 punctual and 2 late entries give 80, however many absences
    // there are.
    return contados == 0 ? 100.0 : 100.0 * _puntuales / contados;
}

} // namespace korvel::ui
