#pragma once

#include "app/domain/entities/mesas/mesa.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/enums/user_role.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace korvel::ui {

struct EntradaPedidoEntrante;

class NotificationBadge;
class NotificationsProvider;
class PosSearchBar;

// What a header's bell counts: incoming orders and reservations, plus the requests for someone who sees them.
int cuentaBandeja(const NotificationsProvider& bandeja, bool veAutorizaciones);
// Opens the notifications sheet over `ancla` from `fabrica` (`hoja` true; its close action closes the sheet);
// without a factory, the sheet's labelled place.
void abrirHojaNotificaciones(QWidget* ancla, const std::function<QWidget*(bool hoja, std::function<void()>)>& fabrica);
// Keeps `insignia` on that count while both live.
void seguirCuentaBandeja(NotificationBadge* insignia, NotificationsProvider* bandeja,
                         std::function<bool()> veAutorizaciones);

// The notifications panel (tablet shell, `panel`) and sheet (phone, `hoja`): the pending count, search,
// "Entrantes" (reservations, then orders) and, for administrators, "Autorizaciones"; one card per item with
// its decisions. Reads the inbox at every change; a failed decision is told in a red notice and its card
// comes back with the reload.
class NotificacionesVista : public QWidget {
    Q_OBJECT
public:
    enum class Forma {
        panel,
        hoja
    };

    // Who is looking: the viewer's role (operator, else profile), whether they may decide requests, and the
    // approver's id ("" when none) and name ("Administrador" when none).
    struct Visor {
        std::optional<domain::UserRole> rol;
        bool puedeResolver = false;
        QString idAprobador;
        QString nombreAprobador = QStringLiteral("Administrador");
    };
    struct Dependencias {
        QPointer<NotificationsProvider> bandeja;
        std::function<Visor()> visor;
        std::function<std::vector<domain::Mesa>()> mesas;
        // The operative cash cut, for an accepted order.
        std::function<std::optional<QString>()> idCorte;
        // The business's deposit percentage (50 without a business).
        std::function<int()> porcentajeAnticipo;
        // The active business's name ("" without one).
        std::function<QString()> nombreNegocio;
        // Prints the accepted order's kitchen tickets (the outcome shows over `contexto`); `esPedidoEntrante`
        // false for a kiosk order.
        std::function<void(QWidget* contexto, const domain::Venta& venta, bool esPedidoEntrante)> imprimirComanda;
        std::function<void()> refrescarPedidos;
        // Opens a chat or call link with the customer; a link the system refuses does nothing.
        std::function<void(const QString& enlace)> abrirEnlace;
        std::function<void()> cerrar;
    };

    NotificacionesVista(Forma forma, Dependencias dependencias, QWidget* parent = nullptr);

    // Shown ("Bandeja al día", or "<n> pedidos nuevos" / "<n> pendientes").
    QString titulo() const;
    int cuentaEncabezado() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reconstruir();
    QWidget* paginaEntrantes(const QString& busqueda);
    QWidget* paginaAutorizaciones(const QString& busqueda, const Visor& visor);
    QWidget* tarjetaPedido(const EntradaPedidoEntrante& entrada);
    // Remembers a card's form across the rebuilds of the inbox.
    std::function<void(bool)> recordarForma(const QString& clave);
    QWidget* vacio(const QString& titulo, const QString& mensaje, bool limpiar);
    void aceptarPedido(const domain::Venta& venta);
    void rechazarPedido(const QString& idVenta);
    void avisar(const QString& texto, SnackBar::Kind tipo);

    Forma _forma;
    Dependencias _d;
    // The cards open in their expanded form ("p:<order>", "r:<reservation>").
    QSet<QString> _expandidas;
    QString _busqueda;
    QLabel* _titulo = nullptr;
    PosSearchBar* _buscador = nullptr;
    QTabBar* _pestanas = nullptr;
    QStackedWidget* _paginas = nullptr;
    bool _refrescadoAlMostrar = false;
};

} // namespace korvel::ui
