#pragma once

#include "app/domain/entities/ventas/venta.h"

#include <QFrame>

#include <vector>

class QVBoxLayout;

namespace korvel::ui {

// The task list of an errand on its order detail. Ticks are a working aid on this screen only: never stored,
// and cleared whenever the order is loaded again.
class PedidoChecklistCard : public QFrame {
    Q_OBJECT
public:
    explicit PedidoChecklistCard(const domain::Venta& venta, QWidget* parent = nullptr);

    // A freshly loaded order: its tasks, all unticked.
    void setVenta(const domain::Venta& venta);
    const std::vector<bool>& marcadas() const { return _marcadas; }
    void alternar(int indice);

private:
    void dibujar();

    QStringList _tareas;
    std::vector<bool> _marcadas;
    QVBoxLayout* _lista = nullptr;
    QWidget* _contenido = nullptr;
};

} // namespace korvel::ui
