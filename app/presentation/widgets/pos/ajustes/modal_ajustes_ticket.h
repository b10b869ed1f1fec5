#pragma once

#include "app/domain/entities/marketing/cupon.h"
#include "app/domain/enums/user_role.h"
#include "app/domain/repositories/ventas_repository.h"
#include "app/presentation/providers/registro_actividad_provider.h"
#include "app/presentation/widgets/pos/ajustes/ajustes_ticket_logica.h"

#include <QFuture>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace korvel::ui {

class BottomSheet;
class CartProvider;
class CortesCajaProvider;

// Everything on a ticket that is not a line: delivery fare, discount (amount, percentage or coupon), points,
// tip and extra charges with the IVA switch. It edits a working copy and writes the cart only on "Aplicar
// ajustes" (or Enter); "Cancelar", Escape, the close button and a tap outside leave the cart untouched.
// Waiters and car-wash attendants get the tip and extra-charge tabs only. Free delivery and discounts are
// audited in the background; an audit never holds up or fails an apply.
class ModalAjustesTicket : public QWidget {
    Q_OBJECT
public:
    struct Operador {
        QString id;
        QString nombre;
        QString rolWire; // "cajero", "admin", ...
    };
    struct Dependencias {
        std::shared_ptr<CartProvider> cart;
        std::optional<domain::UserRole> rol; // the operator's, else the profile's
        Operador operador;
        std::optional<QString> idNegocio; // none: nothing is audited
        // The standard take-away fare (the business's, else the device setting).
        std::function<double()> tarifaEstandarLlevar;
        // Whether the business runs the points programme; none when unknown (treated as on).
        std::optional<bool> fidelidadActiva;
        std::function<QFuture<std::optional<domain::Cupon>>(const QString& codigo, bool enLinea)> buscarCupon;
        std::function<bool()> enLinea;
        std::function<void(const RegistroActividadProvider::Evento&)> registrarEvento;
        std::function<void(const domain::AlertaAdminInformativa&)> alertaAdmin;
        // The tip jars the tip tab offers; none: every tip goes to the general jar.
        std::shared_ptr<CortesCajaProvider> cortes;
    };

    explicit ModalAjustesTicket(Dependencias deps, QWidget* parent = nullptr);
    ~ModalAjustesTicket() override;

    // The counter's dialog (at most 640 wide) from 750 wide, else the phone's bottom sheet.
    static BottomSheet* abrir(QWidget* ancla, Dependencias deps);

    const AjustesTicketBorrador& borrador() const { return _b; }
    QString titulo() const;
    QStringList pestanas() const;

    void aplicar();
    void restablecer();
    void validarCupon();

signals:
    void cerrar();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refrescar();
    double subtotal() const;
    double descuentoParaTabs() const;
    double tarifaEstandar() const;
    void auditarEnvioGratis();
    void auditarDescuento(const DescuentoAplicado& d);

    Dependencias _deps;
    AjustesTicketBorrador _b;
    std::shared_ptr<bool> _vivo;
    QLabel* _titulo = nullptr;
    QTabBar* _tabs = nullptr;
    QStackedWidget* _paginas = nullptr;
    QPushButton* _restablecer = nullptr;
    std::vector<std::function<void()>> _refrescos;
};

} // namespace korvel::ui
