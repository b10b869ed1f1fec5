#pragma once

#include "app/domain/entities/ventas/venta.h"
#include "app/presentation/screens/pedidos/widgets/meta/meta_card_filas.h"
#include "app/presentation/screens/pedidos/widgets/meta/meta_card_servicios.h"

#include <QFrame>

#include <functional>
#include <vector>

class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace korvel::ui {

// What an order is, when it is due and who handles it, with in-place corrections (appointment, table, tip, local
// driver, payment method) and, below the rows, the errand places or the delivery address. The rows are a pure
// function of the order and the holders' facts; the card rebuilds them whenever one of those holders notifies.
class PedidoMetaCard : public QFrame {
    Q_OBJECT
public:
    struct Opciones {
        // Wide: the title line and, with room, two rows per line.
        bool esDesktop = false;
        // A vehicle card stands beside it: no vehicle or wash-time rows.
        bool ocultarVehiculo = false;
        std::function<void()> onAsignarMesa;
        std::function<void()> onRecargar;
    };

    PedidoMetaCard(const domain::Venta& venta, DraftsMeta drafts, Opciones opciones, MetaCardServicios servicios,
                   QWidget* parent = nullptr);

    const std::vector<meta_card::FilaMeta>& filas() const { return _filas; }
    int columnas() const { return _columnas; }
    // The rows' widgets, in order.
    std::vector<QWidget*> filasMostradas() const;
    QLabel* banner() const { return _banner; }

    static meta_card::HechosMeta hechos(const domain::Venta& venta, const DraftsMeta& drafts,
                                        const MetaCardServicios& s);

private slots:
    void programarReconstruccion();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void reconstruir();
    void colocarFilas();
    std::vector<bool> filasEnteras() const;
    void ejecutar(meta_card::AccionFila accion);

    domain::Venta _venta;
    DraftsMeta _drafts;
    Opciones _o;
    MetaCardServicios _s;
    std::vector<meta_card::FilaMeta> _filas;
    std::vector<QWidget*> _widgetsFilas;
    int _columnas = 1;
    std::vector<bool> _enteras;
    QVBoxLayout* _cuerpo = nullptr;
    QWidget* _contenido = nullptr;
    QGridLayout* _cuadricula = nullptr;
    QLabel* _banner = nullptr;
    bool _reconstruccionPendiente = false;
};

} // namespace korvel::ui
