#pragma once

#include "app/presentation/screens/erp/consola/sesion_consola_erp.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace korvel::ui {
class PinDots;
class PinKeypad;
} // namespace korvel::ui

namespace korvel::ui::erp {

// The ERP console's PIN dialog: creation (a new PIN typed twice, "Guardar PIN") or validation (the sixth digit
// asks the token service for an operator token with ERP scope). Keys come from its keypad or the keyboard
// (digits, Backspace; Escape is "Cancelar"); while busy every key is ignored. A result that arrives after the
// dialog closed is dropped. ERP mode is switched on only after a successful ERP token.
class DialogoPinErp : public QWidget {
    Q_OBJECT
public:
    using AlTerminar = std::function<void(bool concedido)>;

    DialogoPinErp(bool crear, QString idEmpleado, SesionConsolaErp sesion, QWidget* parent = nullptr);
    ~DialogoPinErp() override;

    // The console's gate: administrators only, validation when the employee has an ERP PIN, else creation; the
    // dialog cannot be dismissed by a tap outside. `alTerminar` gets true once ERP mode is on.
    static void solicitarAcceso(QWidget* contexto, const SesionConsolaErp& sesion, AlTerminar alTerminar = {});
    // The settings' action: administrators only, always creation; a tap outside closes it.
    static void solicitarConfiguracion(QWidget* contexto, const SesionConsolaErp& sesion, AlTerminar alTerminar = {});

    // Runs a key as the keypad would: 0..9, or -1 for erase.
    void pulsar(int tecla);
    void guardar();
    void cancelar();

    bool crear() const { return _crear; }
    bool ocupado() const { return _ocupado; }
    const QString& pin() const { return _pin; }
    const QString& confirmacion() const { return _confirmacion; }
    QString error() const;
    PinKeypad* teclado() const { return _teclado; }
    QPushButton* botonCancelar() const { return _cancelar; }
    QPushButton* botonGuardar() const { return _guardar; }

    static const QString kSoloAdminAcceso;
    static const QString kSoloAdminConfiguracion;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void enviar();
    void validar(const QString& pin);
    void crearPin(const QString& pin);
    void setOcupado(bool ocupado);
    void pintarBorrar();
    void setError(const QString& texto);
    void refrescar();
    void cerrar(bool resultado);

    bool _crear;
    QString _idEmpleado;
    SesionConsolaErp _sesion;
    QString _pin;
    QString _confirmacion;
    bool _ocupado = false;
    bool _cerrado = false;

    PinDots* _puntosPin = nullptr;
    PinDots* _puntosConfirmacion = nullptr;
    QLabel* _error = nullptr;
    PinKeypad* _teclado = nullptr;
    QPushButton* _cancelar = nullptr;
    QPushButton* _guardar = nullptr;
};

} // namespace korvel::ui::erp
