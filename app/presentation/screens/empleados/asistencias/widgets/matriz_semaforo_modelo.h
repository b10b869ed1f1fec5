#pragma once

#include "app/domain/entities/erp/erp_configuracion.h"
#include "app/presentation/screens/empleados/asistencias/widgets/celda_asistencia.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include <array>
#include <optional>
#include <vector>

namespace korvel::ui {

class AsistenciasProvider;

namespace asistencias {

// One employee's line of the matrix, worked out once per refresh.
struct FilaMatriz {
    domain::Empleado empleado;
    QString lineaSecundaria; // hours or role
    std::array<CeldaDia, 7> celdas;
    ResumenSemana resumen;
};

// The week matrix: column 0 the employee, 1..7 Monday to Sunday, 8 the weekly summary.
class MatrizSemaforoModelo : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumnaResumen = 8;

    using QAbstractTableModel::QAbstractTableModel;

    void refrescar(const std::vector<domain::Empleado>& empleados, const AsistenciasProvider& asistencias,
                   const std::optional<domain::ErpConfiguracion>& configuracion, const QDate& hoy);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // Display: the cell's words for a reader of the model (the delegate paints from fila()).
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const FilaMatriz& fila(int r) const { return _filas.at(static_cast<std::size_t>(r)); }
    const std::vector<QDateTime>& dias() const { return _dias; }
    // The column of today, or -1 when the week does not hold it.
    int columnaHoy() const { return _columnaHoy; }

private:
    std::vector<FilaMatriz> _filas;
    std::vector<QDateTime> _dias;
    int _columnaHoy = -1;
};

// Paints the employee, the day cells and the summary of a matrix row.
class MatrizSemaforoDelegado : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static constexpr int kAltoFila = 62;
};

// The words of a day cell ("FALTA", "Descanso", "09:05 | Turno").
QString textoCelda(const CeldaDia& celda);

} // namespace asistencias
} // namespace korvel::ui
