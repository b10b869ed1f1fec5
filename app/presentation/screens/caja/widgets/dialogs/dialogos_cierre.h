#pragma once

#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/empleados/user_profile.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/presentation/screens/caja/cierre_caja_flow.h"

#include <QDialog>
#include <QFuture>
#include <QSet>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korvel::ui {

class ToggleSwitch;

// "¿Cerrar Caja?" with the print switch; accepted only by "Sí, Cerrar Caja". With nothing counted it says so and
// offers "Volver a contar" (rejects), "Cerrar sin conteo" and "Confirmar conteo de $0.00" (an empty drawer).
class ConfirmarCierreDialog : public QDialog {
    Q_OBJECT
public:
    ConfirmarCierreDialog(bool imprimir, bool hayConteo, std::function<void(bool)> alCambiar,
                          QWidget* parent = nullptr);
    ToggleSwitch* interruptor() const { return _imprimir; }
    // The answer once accepted; `cancelada` otherwise.
    RespuestaCierreCaja respuesta() const { return result() == Accepted ? _respuesta : RespuestaCierreCaja::cancelada; }

private:
    ToggleSwitch* _imprimir;
    RespuestaCierreCaja _respuesta = RespuestaCierreCaja::confirmada;
};

// The backend's answer to an authorisation PIN.
struct ResultadoPinAutorizacion {
    enum class Estado {
        autorizado,   // nombre and id of the PIN's owner
        rechazado,    // not a PIN of an authorised employee
        sinConexion,  // the backend could not be reached
        fueraDeTurno, // the PIN's owner is blocked or outside their hours
        error,        // anything else; `error` says what
    };
    Estado estado = Estado::rechazado;
    QString nombre;
    QString id;
    QString error;
};

// What the administrators are told once a close is authorised.
struct AlertaCierreCaja {
    QString idCajero;
    QString nombreCajero;
    QString idNegocio;
    QString motivo;
    QString tipo = QStringLiteral("cierre_caja");
    double monto = 0.0;
    QString titulo = QStringLiteral("Cierre de Caja Realizado");
    QString idCorte;
    // Both none when nothing was counted.
    std::optional<double> efectivoContado;
    double efectivoEsperado = 0.0;
    std::optional<double> diferencia;
};

struct AutorizacionCierreServicios {
    std::function<std::optional<QString>()> idNegocio;
    std::function<std::optional<domain::Empleado>()> operador;
    std::function<QFuture<ResultadoPinAutorizacion>(const QString& idNegocio, const QString& pin)> verificarPin;
    std::function<void(const AlertaCierreCaja& alerta)> alertaAdmin;
};

// A cashier's close needs a 6-digit PIN: checked by the backend first, else against the operator's own
// offline verifier. Accepted with the approver (the PIN owner's id and name); rejected means not authorised.
class AutorizacionCierreDialog : public QDialog {
    Q_OBJECT
public:
    AutorizacionCierreDialog(AutorizacionCierreServicios servicios, QString nombreCajero, bool hayConteo,
                             QString idCorte, double efectivoContado, double efectivoEsperado,
                             QWidget* parent = nullptr);
    const std::optional<ResultadoAprobacionCierre>& resultado() const { return _resultado; }
    QLineEdit* campoPin() const { return _pin; }
    QPushButton* botonAutorizar() const { return _autorizar; }
    QString error() const;
    bool verificando() const { return _verificando; }
    int verificaciones() const { return _verificaciones; }

    void validarPin();

private:
    void mostrarError(const QString& texto);
    void aprobar(const QString& id, const QString& nombre, const QString& idNegocio);

    AutorizacionCierreServicios _s;
    QString _nombreCajero;
    bool _hayConteo;
    QString _idCorte;
    double _contado;
    double _esperado;
    bool _verificando = false;
    int _verificaciones = 0;
    std::optional<ResultadoAprobacionCierre> _resultado;
    QLineEdit* _pin;
    QLabel* _error;
    QPushButton* _autorizar;
};

// The business's unpaid sales before a close: which go to customer credit, which stay pending.
class VentasPendientesCierreDialog : public QDialog {
    Q_OBJECT
public:
    explicit VentasPendientesCierreDialog(std::vector<domain::Venta> ventas, QWidget* parent = nullptr);
    // The chosen sales in the list's order (valid once accepted).
    std::vector<domain::Venta> seleccionadas() const;
    void toggleTodas(bool todas);

private:
    void reconstruir();

    std::vector<domain::Venta> _ventas;
    QSet<QString> _seleccionadas;
    QWidget* _lista;
    QLabel* _resumen;
    QLabel* _total;
    QPushButton* _todas;
    QLabel* _pieCredito;
    QLabel* _piePendientes;
    QPushButton* _aplicar;
};

} // namespace korvel::ui
