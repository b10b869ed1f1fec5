#pragma once

#include "app/presentation/widgets/selector_fechas.h"

#include "app/domain/entities/catalogo/categoria.h"
#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/enums/user_role.h"
#include "app/domain/repositories/cortes_caja_repository.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_handlers.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_lista.h"

#include <QDate>
#include <QDialog>
#include <QFuture>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QCalendarWidget;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

namespace korvel::ui {

class ModulosProvider;
class PedidosListBody;
class PedidosListaMovil;
class VentasProvider;
class PedidosMulticolumnBoard;
class PedidosProvider;
class RepartidoresLocalesProvider;
class PedidosSearchBox;

// What the orders screen reads of the session, the catalogue and the cash records.
struct PedidosServicios {
    std::shared_ptr<PedidosProvider> pedidos;
    // The signed-in profile exists.
    std::function<bool()> hayPerfil;
    // The active business, else the profile's.
    std::function<std::optional<QString>()> idNegocio;
    // The operator's role, else the profile's.
    std::function<std::optional<domain::UserRole>()> rol;
    // The operator's own catalogue, when it sells from one.
    std::function<std::optional<QSet<QString>>()> productosEmpleado;
    std::function<std::vector<domain::Producto>()> productos;
    std::function<std::vector<domain::Categoria>()> categorias;
    std::shared_ptr<domain::CortesCajaRepository> cortes;
    // One replay pass of the offline queues; empty without a sync manager.
    std::function<void()> triggerSync;
    // The order cards' actions.
    PedidosCardServicios tarjetas;
    // Joint selection: the merges go through the sale operations holder as the signed-in user.
    std::shared_ptr<VentasProvider> ventas;
    std::function<QString()> idUsuario;
    // The checkout of the chosen order with the others as additional ones; ends when the dialog closes.
    std::function<QFuture<void>(QWidget* contexto, const domain::Venta& venta,
                                const std::vector<domain::Venta>& adicionales)>
        abrirCobroConjunto;
    // The cash-register check before a charge.
    std::function<QFuture<bool>(QWidget* contexto)> validarCaja;
    // The business's module configuration (the car-wash measuring period).
    std::shared_ptr<ModulosProvider> modulos;
    // The business's own drivers, for the driver chips.
    std::shared_ptr<RepartidoresLocalesProvider> repartidores;
    // The cards' server names and receipt marks, and the holders that notify when those may have changed.
    PedidosCardDelegate::Fuentes fuentesTarjeta;
    std::vector<QPointer<QObject>> avisosTarjeta;
};

// The joint-selection bar: how many orders and their amount, "Fusionar" and "Cobrar Junto".
class BarraCobroConjunto : public QWidget {
    Q_OBJECT
public:
    BarraCobroConjunto(std::function<void()> onFusionar, std::function<void()> onCobrarJunto,
                       QWidget* parent = nullptr);
    // The selected orders of the current view, in its order.
    void mostrar(const std::vector<domain::Venta>& seleccionadas, bool cobroDisponible);

private:
    QLabel* _cuantos;
    QLabel* _monto;
    QPushButton* _fusionar;
    QPushButton* _cobrar;
};

// The board's day picker: from today back 365 days.
class DialogoCalendarioPedidos : public DialogoFecha {
    Q_OBJECT
public:
    DialogoCalendarioPedidos(const QDate& elegido, const QDate& hoy, QWidget* parent = nullptr);
};

// The board header: back, "CENTRO DE PEDIDOS" with its day badge, the day controls, the search (wide only),
// settings and refresh. Wide (window 750 or more) is one row, or two rows keeping the search when the header's
// own area cannot hold that row whole (beside an expanded rail); narrow is two rows without the search.
class PedidosHeader : public QWidget {
    Q_OBJECT
public:
    PedidosHeader(PedidosProvider* provider, std::function<void()> onRefrescar,
                  std::function<void(const QDate&)> onFechaCambiada, QWidget* parent = nullptr);

    void refrescar();
    void setAncho(bool ancho);
    bool ancho() const { return _ancho; }
    // Wide, and laid out in two rows for want of room.
    bool enDosFilas() const { return _dosFilas; }
    // The "Junto" toggle: shown to roles that may charge together, on today only.
    void setJunto(bool puede, bool modo);

signals:
    void modoSeleccionPedido();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void disponer();
    // The width the wide single row needs with every control shown whole.
    int anchoFilaUnica() const;
    void cambiarDia(int delta);
    void irA(const QDate& dia);
    void abrirCalendario();
    void abrirAjustes();

    QPointer<PedidosProvider> _provider;
    std::function<void()> _onRefrescar;
    std::function<void(const QDate&)> _onFechaCambiada;
    bool _ancho = true;
    bool _dosFilas = false;
    std::optional<std::pair<bool, bool>> _dispuesto; // (wide, two rows) as last laid out
    QVBoxLayout* _filas;
    QToolButton* _atras;
    QLabel* _titulo;
    QLabel* _insignia;
    QToolButton* _anterior;
    QPushButton* _pildora;
    QToolButton* _siguiente;
    QPushButton* _hoy;
    QToolButton* _calendarioBoton;
    QToolButton* _ajustes;
    QToolButton* _refrescar;
    QPushButton* _junto;
    PedidosSearchBox* _busqueda;
    bool _puedeJunto = false;
    bool _modoJunto = false;
};

// The orders board of the business, "CENTRO DE PEDIDOS": it starts the board for the business when it opens
// (back to today, forced only when the last check is 5 s old), then lists the day's orders in one list or in
// the configured columns, with the day, search and channel filters. Leaving it stops nothing.
class PedidosScreen : public QWidget {
    Q_OBJECT
public:
    explicit PedidosScreen(PedidosServicios servicios, QWidget* parent = nullptr);
    ~PedidosScreen() override;

    PedidosHeader* header() const { return _header; }
    // The single list, when the orders area shows one.
    PedidosListBody* listaUnica() const { return _lista; }
    PedidosMulticolumnBoard* tablero() const { return _tablero; }
    // The narrow page, when the orders area is narrow.
    PedidosListaMovil* listaMovil() const { return _movil; }
    bool areaAncha() const { return _areaAncha; }
    // The opening sequence has run.
    bool abierta() const { return _abierta; }
    bool modoSeleccion() const { return _modoSeleccion; }
    const QStringList& seleccionados() const { return _seleccionados; }
    // The selected orders of the current view, in its order.
    std::vector<domain::Venta> ventasSeleccionadas() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void repintarTarjetas();

private:
    void abrir();
    QFuture<void> refrescar();
    void cargarCortes();
    void reconstruirArea();
    PedidosListBody* crearLista();
    QWidget* crearFiltrosMovil();
    bool esAdmin() const;
    bool puedeCobrarJunto() const;
    void toggleModoSeleccion();
    void toggleSeleccion(const QString& idVenta, bool seleccionada);
    void aplicarSeleccion();
    void fusionarCuentas();
    void cobrarJunto();

    PedidosServicios _servicios;
    PedidosHeader* _header;
    QWidget* _area;
    QVBoxLayout* _areaLayout;
    PedidosListBody* _lista = nullptr;
    PedidosMulticolumnBoard* _tablero = nullptr;
    PedidosListaMovil* _movil = nullptr;
    bool _areaAncha = true;
    std::optional<int> _formaArea;
    bool _abierta = false;
    bool _aperturaPedida = false;
    bool _modoSeleccion = false;
    QStringList _seleccionados;
    BarraCobroConjunto* _barra = nullptr;
};

} // namespace korvel::ui
