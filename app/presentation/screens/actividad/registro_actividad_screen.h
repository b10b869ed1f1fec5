#pragma once

#include "app/domain/entities/actividad/registro_actividad.h"
#include "app/domain/entities/cortes_caja/ticket_relacionado_ref.h"

#include "app/presentation/widgets/pantalla_lista_consola.h"

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QListView;
class QToolButton;

namespace korvel::ui {

class ActividadCardDelegate;
class ActividadFiltroChips;
class ActividadListaModel;
class ActividadResumenBanner;
class RegistroActividadProvider;

// "Registro de Actividad": the business's audit trail of cash-outs, cancellations, refunds and the rest, newest
// first, with search, a kind filter, a day filter, the sums of what is shown and each entry's detail.
class RegistroActividadScreen : public PantallaListaConsola {
    Q_OBJECT
public:
    struct Servicios {
        std::shared_ptr<RegistroActividadProvider> registros;
        // The active business, else the signed-in profile's.
        std::function<std::optional<QString>()> idNegocio;
        // Prints an entry's voucher again (the reprint helper in the program).
        std::function<void(QWidget* contexto, const domain::RegistroActividad& registro)> reimprimir;
        // Whether an entry's voucher can be printed again.
        std::function<bool(const domain::RegistroActividad& registro)> reimprimible;
        // Opens a related ticket (the order detail in the program).
        std::function<void(QWidget* contexto, const domain::RegistroActividad& registro,
                           const domain::TicketRelacionadoRef& ticket)>
            abrirTicket;
    };
    static constexpr int kAnchoMaximo = 900;

    explicit RegistroActividadScreen(Servicios servicios, QWidget* parent = nullptr);

    void cargar();
    // Opens the day picker; its choice filters that day.
    void elegirFecha();
    void abrirDetalle(int fila);

    QLineEdit* busqueda() const { return _busqueda; }
    ActividadFiltroChips* chips() const { return _chips; }
    ActividadResumenBanner* banner() const { return _banner; }
    ActividadListaModel* modelo() const { return _modelo; }
    ActividadCardDelegate* delegado() const { return _delegado; }
    QToolButton* botonFecha() const { return _fecha; }
    QToolButton* botonLimpiarFecha() const { return _limpiarFecha; }
    QLabel* lineaFecha() const { return _lineaFecha; }
    // "cargando", "lista" or "vacio".
    QString estadoMostrado() const { return cuerpoVisible(); }

protected:
    void recargar() override { cargar(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refrescar();
    void tocarEn(const QPoint& punto);

    Servicios _s;
    QLineEdit* _busqueda = nullptr;
    QAction* _limpiarBusqueda = nullptr;
    ActividadFiltroChips* _chips = nullptr;
    ActividadResumenBanner* _banner = nullptr;
    QLabel* _lineaFecha = nullptr;
    QToolButton* _fecha = nullptr;
    QToolButton* _limpiarFecha = nullptr;
    QListView* _lista = nullptr;
    ActividadListaModel* _modelo = nullptr;
    ActividadCardDelegate* _delegado = nullptr;
    QPoint _presion;
};

} // namespace korvel::ui
