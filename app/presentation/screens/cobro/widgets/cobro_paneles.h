#pragma once

#include "app/domain/enums/metodo_pago.h"
#include "app/presentation/screens/cobro/controllers/cobro_split_manager.h"

#include <QFrame>
#include <QPushButton>

#include <functional>
#include <optional>

class QLabel;

namespace korvel::ui {

// Loyalty points of the identified customer and the redemption applied; hidden when there is nothing to say.
class CobroPuntosLoyaltyTile : public QFrame {
    Q_OBJECT
public:
    explicit CobroPuntosLoyaltyTile(QWidget* parent = nullptr);
    void actualizar(int puntosDisponibles, double valorPuntos, int puntosCanjeados, double descuentoPuntos);
    QStringList lineas() const { return _lineas; }

private:
    QLabel* _texto;
    QStringList _lineas;
};

// Opens the customer identification and finishes when it closes, whatever was chosen.
using IdentificarCliente = std::function<void(QWidget* contexto, std::function<void()> alCerrar)>;

// In place of the cash and card panels for a credit sale: the customer it goes to, or the demand to identify one.
class CobroCreditoInfoCard : public QFrame {
    Q_OBJECT
public:
    CobroCreditoInfoCard(IdentificarCliente identificar, QWidget* parent = nullptr);
    static bool tieneCliente(const std::optional<QString>& nombre, const std::optional<QString>& telefono,
                             const std::optional<QString>& idCliente);
    void actualizar(const std::optional<QString>& nombre, const std::optional<QString>& telefono,
                    const std::optional<QString>& idCliente);
    QString titulo() const;
    QPushButton* botonIdentificar() const { return _identificar; }

signals:
    // The identification dialog closed; the owner re-reads the customer.
    void identificacionCerrada();

private:
    IdentificarCliente _abrirIdentificacion;
    QLabel* _icono;
    QLabel* _titulo;
    QLabel* _telefono;
    QLabel* _texto;
    QPushButton* _identificar;
};

// The cashier's notice for a delivery paid by card or transfer (the text of CobroSplitManager::buildAvisoRepartidor).
class CobroAvisoRepartidor : public QFrame {
    Q_OBJECT
public:
    explicit CobroAvisoRepartidor(bool telefono = false, QWidget* parent = nullptr);
    void actualizar(const DatosAvisoRepartidor& datos);
    const AvisoRepartidor& aviso() const { return _aviso; }

private:
    QLabel* _icono;
    QLabel* _titulo;
    QLabel* _texto;
    AvisoRepartidor _aviso;
};

// The phone's confirm bar: its label says what confirming does; a disabled button never calls back.
class CobroCtaButton : public QPushButton {
    Q_OBJECT
public:
    explicit CobroCtaButton(QWidget* parent = nullptr);
    void actualizar(bool procesando, bool puedeConfirmar, bool esParcial, domain::MetodoPago metodo, double recibido,
                    double cambio, double total, bool soloComida);

signals:
    void confirmar();
};

} // namespace korvel::ui
