#pragma once

#include "app/core/services/libro_excel/celdas_libro.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/nominas/asistencia_empleado.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace korvel::domain {

// One person of the time clock's report: the punches "HH:mm" of each day that has any, ascending and distinct.
struct EmpleadoChecadorExcel {
    QString idChecador;
    QString nombre;
    QString departamento;
    std::map<QDate, QStringList> checadosPorDia;

    int diasConChecado() const;
};

struct ReporteAsistenciaExcel {
    QDate inicio;
    QDate fin;
    std::vector<EmpleadoChecadorExcel> empleados;
};

// The time clock's attendance report: reading its sheet, matching its people to the staff and turning a
// person's punches into one attendance row per day. Stateless; safe on any thread.
class ExcelAsistenciaParser {
public:
    // Throws core::libro::LibroExcelException with the text the import dialog shows.
    static ReporteAsistenciaExcel parseBytes(const QByteArray& bytes, const QDate& hoy = QDate::currentDate());
    // One sheet of the cell map; `hoy` ends the period when the sheet names none.
    static ReporteAsistenciaExcel parseHojaRegistros(const core::libro::HojaCeldas& hoja, const QDate& hoy);

    // An employee's name as matching reads it; made once per staff list when many people are matched.
    struct NombreCandidato {
        QStringList tokens;
        QString normalizado;
    };
    static std::vector<NombreCandidato> nombresCandidatos(const std::vector<Empleado>& empleados);

    // The employee the person most likely is: by the stored clock id first, then by name. Points into
    // `empleados`; `nombres` are nombresCandidatos(empleados).
    static const Empleado* sugerirEmpleadoMatch(const EmpleadoChecadorExcel& persona,
                                                const std::vector<Empleado>& empleados);
    static const Empleado* sugerirEmpleadoMatch(const EmpleadoChecadorExcel& persona,
                                                const std::vector<Empleado>& empleados,
                                                const std::vector<NombreCandidato>& nombres);

    // One row per day of the period that has ended by `ahora`: today only when it has punches, so a day
    // still under way is never stored as an absence.
    static std::vector<AsistenciaEmpleado>
    construirAsistenciasParaEmpleado(const Empleado& empleado, const EmpleadoChecadorExcel& persona, const QDate& fin,
                                     const QDate& inicio, const QString& idNegocio, int toleranciaDefault,
                                     const QDateTime& ahora = QDateTime::currentDateTime());

    static QString normalizarTexto(const QString& texto);
    static QStringList tokensNombre(const QString& texto);
    static std::optional<int> parseHoraAMinutos(const std::optional<QString>& texto);
};

} // namespace korvel::domain
