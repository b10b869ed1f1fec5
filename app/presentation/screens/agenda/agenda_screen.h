#pragma once

#include "app/domain/entities/ventas/venta.h"
#include "app/presentation/screens/agenda/agenda_load_policy.h"
#include "app/presentation/screens/reservaciones/reservaciones_servicios.h"

#include <QDate>
#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace korvel::platform {
class Clipboard;
class LinkOpener;
} // namespace korvel::platform

namespace korvel::ui {

// What the agenda reads and opens; the program fills it from its container, tests hand in their own.
struct AgendaServicios {
    // The active business, else the signed-in profile's; none: nothing loads.
    std::function<std::optional<QString>()> idNegocio;
    // The scheduled orders of the month of a day (blocking; run off the GUI thread).
    std::function<std::vector<domain::Venta>(const QString& idNegocio, const QDate& diaDelMes)> ventasMes;
    // Up to `limite` scheduled orders due strictly before an instant (blocking).
    std::function<std::vector<domain::Venta>(const QString& idNegocio, const QDateTime& antesDe, int limite)>
        ventasAnteriores;
    ReservacionesServicios reservaciones;
    // Opens an order's detail over the agenda; `alCerrar` runs when it is closed.
    std::function<void(QWidget* desde, const QString& idVenta, std::function<void()> alCerrar)> abrirPedido;
    std::shared_ptr<platform::LinkOpener> enlaces;
    std::shared_ptr<platform::Clipboard> portapapeles;
    std::function<void()> abrirNotificaciones;
    std::function<QDateTime()> ahora;
};

// The agenda of a business: the month's scheduled orders and appointments and the table reservations, all
// upcoming ones or those of one chosen day, plus on demand the earlier scheduled orders in pages of 20.
class AgendaScreen : public QWidget {
    Q_OBJECT
public:
    explicit AgendaScreen(AgendaServicios servicios, QWidget* parent = nullptr);

    const AgendaLoadPolicy& politica() const { return _politica; }
    const QDate& fechaSeleccionada() const { return _fechaSeleccionada; }
    const std::optional<QDate>& filtroDia() const { return _filtroDia; }
    const std::vector<domain::Venta>& ventasAgendadas() const { return _ventasAgendadas; }

    // The header's "Refrescar": the shown month again (dropped while a load runs).
    void recargar();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void cargarVentasAgendadas(const QDate& fecha);
    void cargarAgendasAnteriores();
    void elegirDia(const QDate& dia);
    void cambiarMes(int delta);
    void verTodas();
    void abrirCalendario();
    void programarDibujo();
    void dibujar();
    void revisarMes();
    QDateTime ahora() const;
    QDate hoy() const { return ahora().date(); }

    AgendaServicios _s;
    AgendaLoadPolicy _politica;
    QDate _fechaSeleccionada;
    std::optional<QDate> _filtroDia;
    std::vector<domain::Venta> _ventasAgendadas;
    bool _dibujoPendiente = false;
    bool _ancho = false;

    QLabel* _titulo = nullptr;
    QPushButton* _verTodas = nullptr;
    QPushButton* _refrescar = nullptr;
    QPushButton* _elegirFecha = nullptr;
    QVBoxLayout* _cuerpo = nullptr;
    QWidget* _vista = nullptr;
};

} // namespace korvel::ui
