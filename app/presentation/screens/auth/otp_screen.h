#pragma once

#include "app/presentation/screens/auth/acceso_dispositivo.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvel::ui {

// The six-digit code sent by SMS, typed in six boxes (the sixth digit checks it at once). A right code signs
// the device in (custom token of the sign-in app, else the desktop sign-in) and the screen closes; the access
// guard decides what follows. Typing is ignored while a check runs, so one code is never checked twice.
class OtpScreen : public QWidget {
    Q_OBJECT
public:
    OtpScreen(AccesoDispositivo acceso, QString telefono, QString verificationId, QWidget* parent = nullptr);

    QString otp() const;
    bool verificando() const { return _verificando; }
    QString errorTexto() const;
    QLineEdit* caja(int i) const { return _cajas.at(static_cast<size_t>(i)); }

signals:
    // Back to the phone sign-in (after a success too).
    void cerrado();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onDigitEntered(int indice, const QString& valor);
    void verificar();
    void mostrarError(const QString& texto);

    AccesoDispositivo _acceso;
    QString _telefono;
    QString _verificationId;
    std::array<QLineEdit*, 6> _cajas{};
    QLabel* _error = nullptr;
    QPushButton* _verificar = nullptr;
    bool _verificando = false;
};

} // namespace korvel::ui
