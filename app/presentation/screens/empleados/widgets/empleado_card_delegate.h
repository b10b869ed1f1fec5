#pragma once

#include "app/presentation/screens/empleados/widgets/plantilla_reglas.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include <optional>
#include <vector>

namespace korvel::ui {

// The staff cards, sorted, then the "Crear empleado" tile as the last row.
class EmpleadosListaModel : public QAbstractListModel {
    Q_OBJECT
public:
    struct Fila {
        domain::Empleado empleado;
        InsigniasEmpleado insignias;
        bool enTurno = false;
        bool propia = false; // the terminal's operator
    };

    using QAbstractListModel::QAbstractListModel;

    // Sorts `lista` and replaces the rows.
    void setDatos(std::vector<domain::Empleado> lista, const std::vector<domain::EstacionCocina>& cocinas,
                  const std::vector<domain::EstacionCaja>& cajas, const std::optional<QString>& idOperador,
                  bool cajaAbierta, const QDateTime& ahora);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    bool esCrear(int fila) const { return fila == static_cast<int>(_filas.size()); }
    const Fila* fila(int fila) const;
    const std::vector<Fila>& filas() const { return _filas; }

private:
    std::vector<Fila> _filas;
};

// Paints one staff card (avatar with the on-shift dot, name with role chips, badges, access switch) or the
// create tile.
class EmpleadoCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int kAltoCelda = 92;

    // The card's width, which the list sets for its columns.
    void setAncho(int ancho) { _ancho = ancho; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Where a card's access switch is drawn inside the card's rectangle.
    static QRect rectInterruptor(const QRect& celda);
    static QString tooltipInterruptor(const EmpleadosListaModel::Fila& fila);

private:
    int _ancho = 320;
};

} // namespace korvel::ui
