#pragma once

#include "app/domain/entities/ventas/venta.h"
#include "app/presentation/screens/pedidos/widgets/entrega/entrega_repartidor_reglas.h"

#include <QDialog>
#include <QFuture>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvel::ui {

class CortesCajaProvider;
class RepartidoresLocalesProvider;
class SelectorRepartidorEntrega;
class ToggleSwitch;

// What a hand-over uses of the rest of the application.
struct EntregaRepartidorServicios {
    // Blocking; throws when the order cannot be marked (a backend refusal). Offline it is queued and returns.
    std::function<void(const QString& idNegocio, const QString& idVenta, const std::optional<QString>& repartidor)>
        marcarEntregado;
    std::shared_ptr<RepartidoresLocalesProvider> repartidores;
    std::shared_ptr<CortesCajaProvider> cortes;
    std::function<QFuture<bool>(QWidget* contexto, const QString& motivo)> abrirCajon;
    // The sale receipt as a manual print, without the drawer.
    std::function<QFuture<void>(QWidget* contexto, const domain::Venta&)> imprimirTicket;
    std::function<bool(const domain::Venta&)> ticketImpreso;
    // Notifies when the printed marks may have changed.
    QPointer<QObject> impresoras;
    std::function<void()> refrescarPedidos;
    // The device's active business, for an order without one.
    std::function<std::optional<QString>()> negocioActivo;
};

// "Entrega a Repartidor": tells the cashier how the order was paid and which money changes hands with the
// driver, takes the driver's name, marks the order delivered, books the prepaid delivery fee paid out to the
// driver (once per order) with the drawer, and prints the receipt. A tap outside does not close it.
class DialogoEntregaRepartidor : public QDialog {
    Q_OBJECT
public:
    // True after a confirmed hand-over, false when left with "Cancelar" or the close button.
    static QFuture<bool> show(QWidget* contexto, const domain::Venta& venta, const EntregaRepartidorServicios& s);

    DialogoEntregaRepartidor(domain::Venta venta, EntregaRepartidorServicios servicios, QWidget* parent = nullptr);

    const entrega_repartidor::Decision& decision() const { return _decision; }
    QLineEdit* campoRepartidor() const { return _repartidorCtrl; }
    SelectorRepartidorEntrega* selector() const { return _selector; }
    ToggleSwitch* switchImprimir() const { return _switch; }
    QPushButton* botonConfirmar() const { return _confirmar; }
    QPushButton* botonCancelar() const { return _cancelar; }
    QPushButton* botonCajon() const { return _cajon; }
    bool ocupado() const { return _ocupado; }

    void confirmar();

private slots:
    void actualizarImpresion();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::optional<QString> negocio() const;
    void setOcupado(bool ocupado);
    void pagarEnvio(std::function<void()> siguiente);
    void imprimir(std::function<void()> siguiente);
    void terminar(const QString& nombre);

    domain::Venta _venta;
    EntregaRepartidorServicios _s;
    entrega_repartidor::Decision _decision;
    QPointer<QWidget> _anfitrion;
    bool _ocupado = false;
    QLineEdit* _repartidorCtrl;
    SelectorRepartidorEntrega* _selector = nullptr;
    ToggleSwitch* _switch;
    QLabel* _impresionDetalle;
    QWidget* _tarjetaImpresion;
    QPushButton* _cerrar;
    QPushButton* _cancelar;
    QPushButton* _confirmar;
    QPushButton* _cajon = nullptr;
};

} // namespace korvel::ui
