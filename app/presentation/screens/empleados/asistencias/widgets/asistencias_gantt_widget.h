#pragma once

#include "app/domain/entities/empleados/empleado.h"

#include "app/presentation/screens/empleados/asistencias/widgets/gantt_geometria.h"

#include <QDateTime>
#include <QFrame>
#include <QStaticText>

#include <memory>
#include <optional>
#include <vector>

class QButtonGroup;
class QHBoxLayout;
class QScrollArea;

namespace korvel::ui {

class AsistenciasProvider;

namespace gantt {

// The ruler and one row per employee with the scheduled and the worked bars, painted; only the rows in view are
// drawn. A tap on a row reports its index.
class LineaTiempoGantt : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAltoRegla = 28;
    static constexpr int kAltoFila = 52;

    LineaTiempoGantt(const AsistenciasProvider& asistencias, QWidget* parent = nullptr);

    void establecer(const std::vector<domain::Empleado>* empleados, const QDate& dia);
    // Sizes itself for a view `disponible` wide: 160 + the track's width.
    void ajustarAncho(int disponible);
    double anchoPista() const { return _anchoPista; }
    // The row under y, or -1.
    int filaEn(int y) const;
    QSize sizeHint() const override;

signals:
    void filaPulsada(int fila);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // What one row paints, worked out when the rows, the day or the width change.
    struct FilaPintada {
        QStaticText inicial;
        QStaticText nombre;
        QStaticText linea;
        std::optional<QRectF> programada;
        std::optional<BarraTrabajada> trabajada;
    };
    void preparar();

    const AsistenciasProvider& _asistencias;
    const std::vector<domain::Empleado>* _empleados = nullptr;
    std::vector<FilaPintada> _filas;
    QDate _dia;
    double _anchoPista = 480;
    int _filaPresionada = -1;
};

} // namespace gantt

// The attendance of one day of the week as a timeline: per employee the scheduled hours and the time worked on
// a 06:00 to 24:00 axis, with a chip per day to choose it. A row tap opens that employee's day detail.
class AsistenciasGanttWidget : public QFrame {
    Q_OBJECT
public:
    AsistenciasGanttWidget(std::shared_ptr<AsistenciasProvider> asistencias, QString idNegocio,
                           QWidget* parent = nullptr);

    // The employees shown, in order; chooses the day again when the week no longer holds the chosen one.
    void setEmpleados(std::vector<domain::Empleado> empleados);
    const QDateTime& diaSeleccionado() const { return _diaSeleccionado; }
    void seleccionarDia(const QDateTime& dia);
    gantt::LineaTiempoGantt* linea() const { return _linea; }
    QScrollArea* desplazamiento() const { return _desplazamiento; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void sincronizarDia();
    void reconstruirChips();
    void ajustar();
    void abrirDetalle(int fila);

    std::shared_ptr<AsistenciasProvider> _asistencias;
    QString _idNegocio;
    std::vector<domain::Empleado> _empleados;
    QDateTime _diaSeleccionado;
    std::vector<QDateTime> _diasChips;
    QWidget* _cabecera = nullptr;
    QWidget* _leyenda = nullptr;
    QHBoxLayout* _filaChips = nullptr;
    QButtonGroup* _chips = nullptr;
    QScrollArea* _desplazamiento = nullptr;
    gantt::LineaTiempoGantt* _linea = nullptr;
};

} // namespace korvel::ui
