#pragma once

#include "app/domain/entities/ventas/venta.h"
#include "app/presentation/screens/pedidos/widgets/meta/meta_card_servicios.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace korvel::ui {

class SelectorRepartidorEntrega;

// "Cambiar método de pago": cash, transfer or card as tiles; credit cannot be chosen.
class DialogoMetodoPago : public QDialog {
    Q_OBJECT
public:
    explicit DialogoMetodoPago(const domain::Venta& venta, QWidget* parent = nullptr);

    std::optional<domain::MetodoPago> seleccionado() const { return _seleccionado; }
    QPushButton* tile(domain::MetodoPago metodo) const;
    QPushButton* confirmar() const { return _confirmar; }
    QPushButton* cancelar() const { return _cancelar; }
    void setGuardando(bool guardando);

signals:
    void confirmado(std::optional<domain::MetodoPago> metodo);

private:
    void seleccionar(domain::MetodoPago metodo);

    std::optional<domain::MetodoPago> _seleccionado;
    std::vector<std::pair<domain::MetodoPago, QPushButton*>> _tiles;
    QPushButton* _confirmar = nullptr;
    QPushButton* _cancelar = nullptr;
};

// "Asignar Repartidor": the name with the business's frequent drivers to pick from.
class DialogoRepartidorLocal : public QDialog {
    Q_OBJECT
public:
    DialogoRepartidorLocal(const domain::Venta& venta, std::shared_ptr<RepartidoresLocalesProvider> repartidores,
                           QWidget* parent = nullptr);

    QLineEdit* campo() const { return _campo; }
    QPushButton* guardar() const { return _guardar; }
    QPushButton* cancelar() const { return _cancelar; }

private:
    QLineEdit* _campo = nullptr;
    QPushButton* _guardar = nullptr;
    QPushButton* _cancelar = nullptr;
};

// The corrections the meta card offers on a stored order. Each talks to the backend at once and runs
// `onRecargar` after a change; messages go to a snack bar over the card's window while it is shown.
class MetaDialogs {
public:
    static inline const QString kSinPermiso = QStringLiteral("No tienes permisos para cambiar el método de pago.");
    static inline const QString kOtraTerminal = QStringLiteral("El pedido cambió en otra terminal; vuelve a abrirlo.");

    // Administrators and cashiers change a paid order's method: it moves money between the cut's totals.
    static bool puedeCambiarMetodoPago(const std::optional<domain::UserRole>& rol);

    // Answers the open dialog, or null when the role may not change the method (the refusal is shown).
    static DialogoMetodoPago* cambiarMetodoPago(QWidget* contexto, std::function<void()> onRecargar,
                                                const domain::Venta& venta, const MetaDialogosServicios& s);
    static DialogoRepartidorLocal* asignarRepartidorLocal(QWidget* contexto, std::function<void()> onRecargar,
                                                          const domain::Venta& venta, const MetaDialogosServicios& s);
    static void cambiarFechaHoraCita(QWidget* contexto, std::function<void()> onRecargar, const domain::Venta& venta,
                                     const MetaDialogosServicios& s);

    // The activity entry of a method change.
    static RegistroActividadProvider::Evento eventoCambioMetodo(const domain::Venta& venta, domain::MetodoPago nuevo,
                                                                const ActorMeta& actor);
};

// The dialogs' shared frame: title, body and the two actions at the foot.
namespace meta_dialogo {
QPushButton* botonPrimario(const QString& texto, const QString& nombre);
QPushButton* botonSecundario(const QString& texto, const QString& nombre);
void estiloDialogo(QDialog* dialogo, const QString& nombre, int anchoMaximo);
} // namespace meta_dialogo

} // namespace korvel::ui
