#pragma once

#include "app/domain/entities/ventas/venta.h"
#include "app/presentation/screens/mesas/mesa_acciones.h"
#include "app/presentation/screens/mesas/mesa_estado.h"
#include "app/presentation/screens/mesas/mesa_qr_dialog.h"
#include "app/presentation/screens/mesas/resultado_mesa.h"
#include "app/presentation/screens/reservaciones/reservaciones_servicios.h"

#include <QFuture>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;
class QHBoxLayout;

namespace korvel::ui {

class MesasCanvas;
class MesasProvider;
class ReservacionesProvider;
class ToggleSwitch;

// What the tables page reads; everything but the floor-plan holder may be missing.
struct SelectorMesasServicios {
    std::shared_ptr<MesasProvider> mesas;
    std::shared_ptr<ReservacionesProvider> reservaciones;
    std::function<std::optional<QString>()> idNegocio;
    // The acting role is an administrator (admin or super_admin).
    std::function<bool()> esAdmin;
    // The business's warning minutes before a reservation (30 without a business).
    std::function<int()> minutosAviso;
    // The orders board's loaded orders of the day; none: tables show their stored state.
    std::function<std::vector<domain::Venta>()> ventas;
    // Reloads the board's orders; the callback runs when they are in (or at once without a board).
    std::function<void(std::function<void()> listo)> refrescarPedidos;
    // The cart's total and item count when the cart is bound to that table.
    std::function<std::optional<std::pair<double, int>>(const QString& idMesa)> cuentaCarrito;
    // Opened only to pick a table: any tapped table is returned at once.
    bool soloElegir = false;
    // The occupied table's actions.
    MesaAccionesServicios acciones;
    // The table options' QR card.
    MesaQrServicios qr;
    // The reservation form, seating and status sheets; empty: the application's (the holders above stand
    // in for missing ones).
    ReservacionesServicios reservas;
    // The calendar button opens the agenda over this page; false (or empty) lists the coming reservations.
    std::function<bool(QWidget* desde)> abrirAgenda;
};

// "Gestor de Mesas": the floor plan of one area at a time. A waiter picks a table for the order being taken
// (or none), acts on the order seated at an occupied table; an administrator draws the dining room. It closes
// with a ResultadoMesa (see resultado_mesa.h for what openers do with each).
class SelectorMesasPage : public QWidget {
    Q_OBJECT
public:
    explicit SelectorMesasPage(SelectorMesasServicios servicios, QWidget* parent = nullptr);
    ~SelectorMesasPage() override;

    MesasCanvas* canvas() const { return _canvas; }
    const SelectorMesasServicios& servicios() const { return _s; }
    VistaMesa vista(const domain::Mesa& mesa) const;
    // Closes the page (pops its stack) with `resultado`.
    void cerrarCon(const ResultadoMesa& resultado);
    // What a tap on a table does (also from tests).
    void tocarMesa(const QString& idMesa);
    void mostrarDialogoCrearMesa(std::optional<QPointF> posicion);
    void mostrarDialogoCrearArea();
    // The reservations of today onwards with "Nueva reservación" on top.
    void abrirReservaciones();
    ReservacionesServicios serviciosReservas() const;

signals:
    void terminado(const korvel::ui::ResultadoMesa& resultado);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reconstruir();
    void reconstruirPestanas();
    void actualizarBanner();
    void abrirMenuEstado(const QString& idMesa);
    void abrirOpcionesMesa(const QString& idMesa);
    void abrirOpcionesSeccion(const QString& idSeccion);
    void abrirOpcionesArea(const QString& idArea);
    bool esAdmin() const;
    int minutosAviso() const;
    void avisarError(const QString& prefijo, const QFuture<void>& futuro);

    SelectorMesasServicios _s;
    bool _iniciada = false;
    bool _cerrada = false;
    QTimer* _reloj;
    QStackedWidget* _cuerpo;
    QWidget* _bienvenida;
    QWidget* _contenido;
    QWidget* _cargando;
    QPushButton* _sinMesa;
    QLabel* _banner;
    QWidget* _pestanas;
    QHBoxLayout* _filaPestanas;
    QString _firmaPestanas;
    QStackedWidget* _plano;
    MesasCanvas* _canvas;
    QLabel* _vacio;
    QToolButton* _actualizar;
    QToolButton* _reservaciones;
    QToolButton* _centrarDiseno;
    QLabel* _modo;
    ToggleSwitch* _interruptor;
};

// Pushes the tables page on the page stack around `anchor` (or shows it in its own window when there is
// none) and hands its result to `alCerrar`: nothing when it is left by the back action.
void abrirSelectorMesas(QWidget* anchor, SelectorMesasServicios servicios,
                        std::function<void(const ResultadoMesa&)> alCerrar);

} // namespace korvel::ui
