#pragma once

#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/ventas/resultado_autorizacion.h"
#include "app/domain/repositories/ventas_repository.h"
#include "app/presentation/widgets/pos/dialogs/autorizacion_pin.h"

#include <QFuture>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace korvel::ui {

class BottomSheet;

// What the PIN dialogs read. The two blocking calls run off the GUI thread.
struct FuentesAutorizacion {
    // The backend's answer; throws domain::EmpleadoFueraDeTurnoException for an owner off shift or disabled.
    std::function<VerificacionPin(const QString& idNegocio, const QString& pin)> verificarPin;
    // Publishes or queues the informative alert; its failures never reach the dialog.
    std::function<void(const domain::AlertaAdminInformativa& alerta)> emitirAlerta;
    std::function<std::optional<domain::Empleado>()> operadorActivo;
    std::function<std::vector<domain::Empleado>()> personal;
    std::function<std::optional<QString>()> idNegocioActivo;
    std::function<std::optional<QString>()> idNegocioPerfil;
};

// What the administrator authorisation asks about.
struct SolicitudAutorizacion {
    QString tipo; // "total", "parcial", "salida_caja", "salida_propina", "reembolso"
    QString titulo;
    double monto = 0.0;
    std::optional<QString> folio;
    QStringList itemsEliminados;
    std::optional<QString> motivoInicial;
};

// "AUTORIZACIÓN REQUERIDA": a reason and an employee's 6-digit PIN; answers the approval (the PIN owner is the
// approver) or nothing when closed. Never closes on a tap outside.
class DialogoAutorizacionAdmin : public QWidget {
    Q_OBJECT
public:
    DialogoAutorizacionAdmin(FuentesAutorizacion fuentes, SolicitudAutorizacion solicitud, QWidget* parent = nullptr);

    static QFuture<std::optional<domain::ResultadoAutorizacion>> mostrar(QWidget* contexto, FuentesAutorizacion fuentes,
                                                                         SolicitudAutorizacion solicitud);

    QLineEdit* campoPin() const { return _pin; }
    QPlainTextEdit* campoMotivo() const { return _motivo; }
    QPushButton* botonAutorizar() const { return _autorizar; }
    QToolButton* botonCerrar() const { return _cerrar; }
    QString error() const;
    bool verificando() const { return _verificando; }
    // The whole body's height at the card's width: the card shows all of it when the window allows.
    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void validar();
    void cerrar(const std::optional<domain::ResultadoAutorizacion>& resultado);
    void mostrarError(const QString& texto);

    FuentesAutorizacion _fuentes;
    SolicitudAutorizacion _solicitud;
    QWidget* _cuerpo;
    QLineEdit* _pin;
    QPlainTextEdit* _motivo;
    QPushButton* _autorizar;
    QToolButton* _cerrar;
    QLabel* _error;
    bool _verificando = false;
};

// Who confirmed with a cashier PIN.
struct ResultadoPinCajero {
    QString idEmpleado;
    QString nombreEmpleado;
};

// A cashier's 6-digit PIN before money is handed out; the sixth digit starts the check. Answers who confirmed, or
// nothing when cancelled (only while idle).
class DialogoConfirmarPinCajero : public QWidget {
    Q_OBJECT
public:
    DialogoConfirmarPinCajero(FuentesAutorizacion fuentes, QString resumen, QString instruccion, QString titulo,
                              QWidget* parent = nullptr);

    static QFuture<std::optional<ResultadoPinCajero>> mostrar(QWidget* contexto, FuentesAutorizacion fuentes,
                                                              const QString& resumen, const QString& instruccion,
                                                              const QString& titulo);

    QLineEdit* campoPin() const { return _pin; }
    QPushButton* botonConfirmar() const { return _confirmar; }
    QPushButton* botonCancelar() const { return _cancelar; }
    QString error() const;
    bool verificando() const { return _verificando; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void validar();
    void cerrar(const std::optional<ResultadoPinCajero>& resultado);
    void mostrarError(const QString& texto);
    void ocupado(bool si);

    FuentesAutorizacion _fuentes;
    QLineEdit* _pin;
    QPushButton* _confirmar;
    QPushButton* _cancelar;
    QToolButton* _cerrar;
    QLabel* _error;
    bool _verificando = false;
};

// The Spanish text a failed check shows; never a kind name.
QString mensajeFallo(const std::exception_ptr& fallo, const QString& texto);

} // namespace korvel::ui
