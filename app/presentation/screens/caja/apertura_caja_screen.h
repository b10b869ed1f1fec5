#pragma once

#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/empleados/user_profile.h"
#include "app/presentation/screens/caja/apertura_caja_rules.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace korvel::ui {

class AperturaCajeroSelector;
class AperturaFondoDisplay;
class AperturaTecladoGrid;
class CortesCajaProvider;

// What the opening screen reads and asks of the rest of the app. The operator and the staff list come from
// the operator session once it exists; until then they answer none and the profile decides.
struct AperturaCajaServicios {
    std::shared_ptr<CortesCajaProvider> cortes;
    std::function<std::optional<domain::UserProfile>()> perfil;
    std::function<std::optional<QString>()> idNegocioActivo;
    std::function<std::optional<domain::Empleado>()> operador;
    std::function<std::vector<domain::Empleado>()> empleados;
    // Reads the staff list in the background; `listo` runs on the GUI thread once it is in.
    std::function<void(std::function<void()> listo)> cargarEmpleados;
    std::function<void()> cambiarRol;    // the role chooser as at sign-in: leaving it ends the session
    std::function<void()> regresarAlPin; // ends the operator session
};

// Opens a cash register with a starting float for one recipient: typed on the keypad or the keyboard, or a
// quick amount. Administrators choose the recipient or join a register already open. In place of the home
// screen it stays until the home screen sells; pushed over another page it closes with true once a register
// is open or joined.
class AperturaCajaScreen : public QWidget {
    Q_OBJECT
public:
    explicit AperturaCajaScreen(AperturaCajaServicios servicios, std::optional<QString> idUsuarioDestino = {},
                                std::optional<QString> nombreUsuarioDestino = {}, QWidget* parent = nullptr);

    const QString& monto() const { return _monto; }
    double montoValor() const { return apertura::montoValor(_monto); }
    apertura::DestinatarioCaja destinatario() const;
    bool puedeAbrir() const { return montoValor() >= 0; }
    bool ocupado() const;
    // The already-open panel stands in place of the keypad.
    bool muestraCajaAbierta() const;

    void tap(const QString& tecla);
    void setPreset(double monto);
    void abrirCaja();

public slots:
    // Rebuilds what the state holders decide (the cash state, the operator, the staff list).
    void reconstruir();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool puedeCerrarse() const;
    void cerrarCon(const QVariant& resultado);
    apertura::QuienOpera quien() const;
    void abrirSelector();
    void regresar();
    void ingresarConCorte();
    void aplicarAncho();

    AperturaCajaServicios _s;
    std::optional<QString> _idDestino;
    std::optional<QString> _nombreDestino;
    QString _monto;
    std::optional<apertura::DestinatarioCaja> _destinatario;
    bool _enVuelo = false;

    QWidget* _card = nullptr;
    QBoxLayout* _chips = nullptr;
    QToolButton* _regresar = nullptr;
    AperturaCajeroSelector* _selector = nullptr;
    QStackedWidget* _cuerpo = nullptr;
    QBoxLayout* _teclado = nullptr;
    AperturaFondoDisplay* _display = nullptr;
    AperturaTecladoGrid* _grid = nullptr;
    QLabel* _abiertaTitulo = nullptr;
    QLabel* _abiertaTexto = nullptr;
    QPushButton* _ingresar = nullptr;
};

} // namespace korvel::ui
