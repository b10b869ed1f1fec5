#pragma once

#include "app/domain/enums/user_role.h"
#include "app/presentation/widgets/pos/cart/cart_item_rows.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;
class QScrollArea;

namespace korvel::platform {
class Preferences;
}

namespace korvel::ui {

class CartProvider;
class HorariosProvider;

// The footer's height limit: 72 % of the window, within 260 and 680.
int alturaMaximaFooterCarrito(int altoVentana);

// The adjustments button's label and whether it shows as active, by role.
struct BotonAjustes {
    QString texto;
    bool activo = false;
};
BotonAjustes botonAjustes(std::optional<domain::UserRole> rol, double propina, double cargosExtra, bool tieneAjustes);

// The ticket of the counter's selling view: header with the table and "Vaciar ticket", the lines (or the
// empty state), and a footer with the modality, the rows the modality asks for, the adjustments, the totals
// and the actions. It keeps nothing of its own: every change goes through the cart.
class TabletCartPanel : public QWidget {
    Q_OBJECT
public:
    struct Dependencias {
        std::shared_ptr<CartProvider> cart;
        std::shared_ptr<platform::Preferences> preferences;
        std::optional<domain::UserRole> rol;
        std::optional<bool> puedeCrearPedidosDomicilio;
        // The shell's order actions, given the panel.
        std::function<void(QWidget*)> cobrar;
        std::function<void(QWidget*)> enviar;
        std::function<void(QWidget*)> guardar;
        // Reopens a line's configuration; opens the ticket adjustments.
        std::function<void(QWidget*, const QString& idLinea)> editarLinea;
        std::function<void(QWidget*)> ajustes;
        // Opens the customer identification from the customer row.
        std::function<void(QWidget*)> identificarCliente;
        // The scheduling picker's sources; without hours every day reads closed.
        std::shared_ptr<HorariosProvider> horarios;
        std::function<int()> intervaloReserva;
        QString idNegocio;
    };
    TabletCartPanel(Dependencias deps, int width, QWidget* parent = nullptr);

    QStringList idsLineas() const;
    bool mostrandoVacio() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refrescar();
    void refrescarFilasModalidad();
    void colocarFilas(const std::vector<CartLineRow*>& filas);
    void ajustarPie();
    void pintarBotonAjustes(const BotonAjustes& boton);
    QWidget* makeHeader();

    // The rows shown, by line id, with what each shows: a cart change rebuilds only the rows that show
    // something else.
    struct Fila {
        QString firma;
        QPointer<CartLineRow> row;
    };
    QHash<QString, Fila> _filas;
    QString _firmaModalidad = QStringLiteral("-");
    QString _firmaCabecera = QStringLiteral("-");
    QString _firmaAjustes;
    Dependencias _deps;
    QWidget* _header = nullptr;
    QVBoxLayout* _lista = nullptr;
    QWidget* _vacio = nullptr;
    QScrollArea* _scroll = nullptr;
    QScrollArea* _footerScroll = nullptr;
    QWidget* _filasModalidad = nullptr;
    QWidget* _botonAjustes = nullptr;
    QWidget* _totales = nullptr;
};

} // namespace korvel::ui
