#pragma once

#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/nominas/asistencia_empleado.h"

#include <QDateTime>
#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace korvel::ui {

class AsistenciasProvider;

// One employee's day: the schedule, how and when they checked in and out, and the administrator's override of
// the day's entry state with a note. The save upserts the row through the state holder, which reloads the week.
class ModalDetalleAsistenciaDia : public QWidget {
    Q_OBJECT
public:
    ModalDetalleAsistenciaDia(std::optional<domain::AsistenciaEmpleado> asistencia, domain::Empleado empleado,
                              QDateTime diaSeleccionado, QString idNegocio,
                              std::shared_ptr<AsistenciasProvider> asistencias, QWidget* parent = nullptr);

    // Opens it over `contexto`'s window (a tap outside closes it); returns at once.
    static ModalDetalleAsistenciaDia* mostrar(QWidget* contexto, std::optional<domain::AsistenciaEmpleado> asistencia,
                                              domain::Empleado empleado, QDateTime diaSeleccionado, QString idNegocio,
                                              std::shared_ptr<AsistenciasProvider> asistencias);

    // The row the save stores, from what is chosen now.
    domain::AsistenciaEmpleado filaAGuardar() const;
    bool guardando() const { return _guardando; }

private:
    QWidget* construirResumen();
    void guardar();
    void ocupado(bool si);
    void cerrar();

    std::optional<domain::AsistenciaEmpleado> _asistencia;
    domain::Empleado _empleado;
    QDateTime _dia;
    QString _idNegocio;
    std::shared_ptr<AsistenciasProvider> _asistencias;
    QString _estadoSalida;
    bool _guardando = false;
    QComboBox* _estado = nullptr;
    QPlainTextEdit* _notas = nullptr;
    QPushButton* _cerrar = nullptr;
    QPushButton* _guardar = nullptr;
    QStackedWidget* _contenidoGuardar = nullptr;
};

} // namespace korvel::ui
