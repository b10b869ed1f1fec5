#pragma once

#include "app/core/utils/subscription.h"
#include "app/presentation/screens/auth/acceso_dispositivo.h"
#include "app/presentation/screens/auth/otp_screen.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;

namespace korvel::ui {

// Signs the device in, by phone (the number is verified through the platform's page, then the SMS code is
// typed on the code screen that opens over this one) or by a six-digit QR code that a phone signed in to the
// business authorises. It never navigates after a sign-in: the access guard replaces it.
class LoginPhoneScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoginPhoneScreen(AccesoDispositivo acceso, QWidget* parent = nullptr);
    ~LoginPhoneScreen() override;

    // "+52" and the digits for a number typed without its own prefix; spaces removed, other marks kept.
    static QString normalizarTelefono(const QString& texto);
    // The message under the field, or nothing when the number is valid.
    static std::optional<QString> validarTelefono(const QString& texto);
    // A fresh linking code: 100000..999999 from a secure generator.
    static QString nuevoCodigoQr();

    bool enviando() const { return _enviando; }
    bool esperandoNavegador() const { return _esperandoNavegador; }
    bool modoQr() const { return _modoQr; }
    const QString& codigoQr() const { return _codigoQr; }
    bool falloQr() const { return _falloQr; }
    OtpScreen* pantallaCodigo() const { return _otp; }

private:
    void sendOtp();
    void startQrAuthSession();
    void cancelQrAuthSession();
    void alValorQr(const QString& codigo, const core::json::Json& valor);
    void abrirCodigo(const QString& telefono, const QString& verificationId);
    void actualizar();

    AccesoDispositivo _acceso;
    bool _enviando = false;
    bool _esperandoNavegador = false;
    bool _modoQr = false;
    QString _codigoQr;
    bool _falloQr = false;
    core::Subscription _vigilanciaQr;

    QStackedLayout* _paginas = nullptr;
    QWidget* _formulario = nullptr;
    QWidget* _paginaTelefono = nullptr;
    QWidget* _paginaQr = nullptr;
    QLineEdit* _telefono = nullptr;
    QLabel* _errorTelefono = nullptr;
    QPushButton* _enviar = nullptr;
    QWidget* _esperaNavegador = nullptr;
    QPushButton* _vincular = nullptr;
    QLabel* _pie = nullptr;
    QLabel* _imagenQr = nullptr;
    QLabel* _textoCodigo = nullptr;
    QPushButton* _reintentar = nullptr;
    QWidget* _esperaQr = nullptr;
    QPointer<OtpScreen> _otp;
};

} // namespace korvel::ui
