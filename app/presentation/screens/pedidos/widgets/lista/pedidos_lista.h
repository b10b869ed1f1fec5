#pragma once

#include "app/domain/enums/user_role.h"
#include "app/presentation/providers/pedidos/pedidos_vistas.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_fila_acciones.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_insignias.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_vehiculo.h"

#include <QAbstractListModel>
#include <QFuture>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QListView;
class QStackedLayout;
class QTimer;

namespace korvel::ui {

class NotificationsProvider;
class PedidosProvider;

// The orders of one view. It keeps the board's list alive while it shows pointers into it.
class PedidosListaModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kRolVenta = Qt::UserRole + 1;
    static constexpr int kRolSeleccionada = Qt::UserRole + 2;
    // Whether the order is a car wash, so its card carries the vehicle section.
    static constexpr int kRolLavado = Qt::UserRole + 3;

    using QAbstractListModel::QAbstractListModel;

    void setVista(std::shared_ptr<const std::vector<domain::Venta>> dueno, pedidos::Vista vista);
    void setEsLavado(std::function<bool(const domain::Venta&)> esLavado) { _esLavado = std::move(esLavado); }
    void setSeleccion(bool modo, const QSet<QString>& seleccionados);
    const domain::Venta* venta(int fila) const;
    bool modoSeleccion() const { return _modo; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::shared_ptr<const std::vector<domain::Venta>> _dueno;
    pedidos::Vista _vista;
    bool _modo = false;
    QSet<QString> _seleccionados;
    std::function<bool(const domain::Venta&)> _esLavado;
};

// Paints one order card: kind stripe and avatar, folio, customer and time, status and payment, phone,
// schedule and table, amount and number of lines; below them, for a car wash, the vehicle section with its
// phase buttons. It keeps which orders have a phase change in flight.
class PedidosCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kAlto = 92;
    static constexpr int kSeparacion = 10;
    // Where the vehicle section starts, from the card's top.
    static constexpr int kInicioVehiculo = 86;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The vehicle section's button under `punto` (viewport coordinates) of the card at `option.rect`.
    std::optional<pedidos_card_vehiculo::AccionLavado>
    accionLavadoEn(const QStyleOptionViewItem& option, const QModelIndex& index, const QPoint& punto) const;
    bool ocupado(const QString& idVenta) const { return _ocupados.contains(idVenta); }
    void setOcupado(const QString& idVenta, bool ocupado);

    // Cards end with their action row for the role `rol` gives; without it they have none.
    void setAcciones(std::function<std::optional<domain::UserRole>()> rol) { _rol = std::move(rol); }
    bool conAcciones() const { return static_cast<bool>(_rol); }
    // Whether the cards stand in a view of deliveries: only there they name their driver.
    void setVistaEnvios(std::function<bool()> vistaEnvios) {
        _vistaEnvios = std::move(vistaEnvios);
        emit sizeHintChanged(QModelIndex());
    }
    // Whether the order's card carries badges now (its height may then differ from its neighbours').
    bool conInsignias(const domain::Venta& venta) const { return !insigniasDe(venta).empty(); }
    // What a card reads beyond its order: the server's name (else the order's operator), whether its receipt
    // was printed (no receipt mark without it) and the inbox whose pending requests put a badge on their order's
    // card (the cards are repainted whenever it notifies).
    struct Fuentes {
        std::function<std::optional<QString>(const domain::Venta&)> mesero;
        std::function<bool(const domain::Venta&)> ticketImpreso;
        QPointer<NotificationsProvider> notificaciones;
    };
    void setFuentes(Fuentes fuentes);
    // The receipt mark's tooltip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    // Where the receipt mark of the card at `celda` is drawn.
    static QRectF marcaTicket(const domain::Venta& venta, const QRect& celda, const QFont& base);
    // The action row's button under `punto` and where it was drawn.
    std::optional<std::pair<pedidos_card::BotonFila, QRectF>>
    botonFilaEn(const QStyleOptionViewItem& option, const QModelIndex& index, const QPoint& punto) const;

private:
    struct FilaEnTarjeta {
        pedidos_card::FilaAcciones fila;
        pedidos_card::DisposicionFila disposicion;
    };
    std::vector<pedidos_card::Insignia> insigniasDe(const domain::Venta& venta) const;
    struct InsigniasEnTarjeta {
        std::vector<pedidos_card::Insignia> fila;
        pedidos_card::DisposicionInsignias disposicion;
    };
    InsigniasEnTarjeta insigniasEn(const domain::Venta& venta, const QModelIndex& index, const QRectF& tarjeta,
                                   const QFont& base) const;
    // How much lower than usual the vehicle section and the action row start, for badges on lines of their own.
    qreal bajadaInsignias(const domain::Venta& venta, const QModelIndex& index, int ancho, const QFont& base) const;
    // Where the card's content ends (its vehicle section included), from the card's top.
    qreal fondoContenido(const domain::Venta& venta, const QModelIndex& index, int ancho, const QWidget* widget,
                         const QFont& base) const;
    std::optional<FilaEnTarjeta> filaDe(const domain::Venta& venta, const QModelIndex& index, const QRect& celda,
                                        const QWidget* widget, const QFont& base) const;

    QSet<QString> _ocupados;
    std::function<std::optional<domain::UserRole>()> _rol;
    std::function<bool()> _vistaEnvios;
    Fuentes _fuentes;
    QMetaObject::Connection _avisoNotificaciones;
};

// One list of order cards with its states: the spinner of a first load, "Error: …", "Sin pedidos en esta
// vista.", the next page when the end comes near, and a pull past the top to refresh.
class PedidosListBody : public QWidget {
    Q_OBJECT
public:
    using Vista = std::function<pedidos::Vista()>;
    using AlSeleccionar = std::function<void(const QString& idVenta, bool seleccionada)>;
    // A secondary click on an order, at the pointer's global position.
    using AlMenu = std::function<void(QWidget* tarjeta, const domain::Venta& venta, const QPoint& posicion)>;
    // A phase button of a car wash's vehicle section; the card shows a spinner until the future ends.
    using AlLavado = std::function<QFuture<void>(QWidget* tarjeta, const domain::Venta& venta,
                                                 pedidos_card_vehiculo::AccionLavado accion)>;
    // A tap on the card's primary action or on "Más"; `debajo` is the global point under the button.
    using AlAccionFila = std::function<void(QWidget* tarjeta, const domain::Venta& venta, pedidos_card::BotonFila boton,
                                            const QPoint& debajo)>;

    // `vista` gives the orders to show (the single list or a column); `paginar` the infinite scroll.
    PedidosListBody(PedidosProvider* provider, Vista vista, bool paginar, QWidget* parent = nullptr);

    void setSeleccion(bool modo, const QSet<QString>& seleccionados, AlSeleccionar alSeleccionar);
    void setMenuContextual(AlMenu alMenu) { _alMenu = std::move(alMenu); }
    void setAccionesLavado(AlLavado alLavado) { _alLavado = std::move(alLavado); }
    // The cards' action rows, for the role `rol` gives.
    void setAccionesTarjeta(std::function<std::optional<domain::UserRole>()> rol, AlAccionFila alAccion);
    // Reads the board again.
    void refrescar();

    QListView* lista() const { return _lista; }
    PedidosListaModel* modelo() const { return _modelo; }
    PedidosCardDelegate* delegado() const { return _delegado; }
    // "spinner", "error", "vacio" or "lista".
    QString estadoMostrado() const;
    bool refrescando() const { return _refrescando; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void alDesplazar(int valor);
    void tirarParaRefrescar();
    // The vehicle button under a press or release of the list's viewport, if any.
    std::optional<std::pair<const domain::Venta*, pedidos_card_vehiculo::AccionLavado>>
    botonLavadoEn(const QPoint& punto) const;
    struct BotonTocado {
        const domain::Venta* venta = nullptr;
        pedidos_card::BotonFila boton = pedidos_card::BotonFila::primaria;
        QRectF donde;
    };
    std::optional<BotonTocado> botonFilaEn(const QPoint& punto) const;
    QStyleOptionViewItem opcionDe(const QModelIndex& index) const;
    void lavar(const domain::Venta& venta, pedidos_card_vehiculo::AccionLavado accion);

    QPointer<PedidosProvider> _provider;
    Vista _vista;
    bool _paginar;
    QStackedLayout* _pila = nullptr;
    QWidget* _spinner = nullptr;
    QWidget* _vacio = nullptr;
    QLabel* _vacioIcono = nullptr;
    QLabel* _vacioTexto = nullptr;
    QWidget* _contenido = nullptr;
    QLabel* _indicador = nullptr;
    QListView* _lista = nullptr;
    PedidosListaModel* _modelo = nullptr;
    PedidosCardDelegate* _delegado = nullptr;
    QLabel* _cargandoMas = nullptr;
    AlSeleccionar _alSeleccionar;
    AlMenu _alMenu;
    AlLavado _alLavado;
    AlAccionFila _alAccionFila;
    std::optional<pedidos_card_vehiculo::AccionLavado> _lavadoPresionado;
    std::optional<std::pair<QString, pedidos_card::BotonFila>> _filaPresionada;
    bool _refrescando = false;
    std::optional<int> _tiroDesde;
    // Repaints the washing time of car washes in view.
    QTimer* _reloj = nullptr;
};

} // namespace korvel::ui
