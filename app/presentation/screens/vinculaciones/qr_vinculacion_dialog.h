#pragma once

#include "app/core/json/json.h"
#include "app/core/utils/subscription.h"
#include "app/presentation/screens/vinculaciones/vinculacion_servicios.h"

#include <QDialog>

#include <atomic>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;

namespace korvel::ui {

// "Vincular Dispositivo": this administrator's device draws a six-digit code, has it authorised at once for the
// chosen kind of terminal, shows it as a QR code and as digits for five minutes, and waits until another
// terminal has claimed it (its token seen, then the node removed). A code nobody claimed is withdrawn when the
// dialog closes or draws a new one, so it cannot be used after the administrator walked away.
class QrVinculacionDialog : public QDialog {
    Q_OBJECT
public:
    enum class Vista {
        generando,
        fallida,
        vinculada,
        codigo
    };
    static constexpr int kSegundosVigencia = 300;

    // Opens the dialog over `contexto`'s window (a tap outside does not close it) and starts at once.
    static QrVinculacionDialog* show(QWidget* contexto, ServiciosVinculacion servicios);

    explicit QrVinculacionDialog(ServiciosVinculacion servicios, QWidget* parent = nullptr);
    ~QrVinculacionDialog() override;

    // Draws a new code and has it authorised with the current kind and name.
    void generar();
    // One second of the countdown.
    void tick();
    // A value of "qr_auth/<code>" as the watch delivers it.
    void alCambiarNodo(const core::json::Json& valor);
    // "Expira en: 05:00".
    static QString textoRestante(int segundos);

    Vista vista() const;
    const std::optional<QString>& codigo() const { return _codigo; }
    int restantes() const { return _restantes; }
    const QString& tipo() const { return _tipo; }
    void setTipo(const QString& tipo);
    QLineEdit* campoNombre() const { return _nombre; }
    QLabel* textoError() const { return _textoError; }
    QLabel* textoCodigo() const { return _textoCodigo; }
    QLabel* textoCuenta() const { return _cuenta; }
    QLabel* imagenQr() const { return _qr; }

protected:
    void done(int resultado) override;

private:
    void mostrarVista();
    void retirarCodigoSinReclamar();
    void detenerEspera();

    ServiciosVinculacion _s;
    QString _tipo = QStringLiteral("pos");
    std::optional<QString> _codigo;
    // The code the backend authorised and nobody has claimed yet.
    std::optional<QString> _autorizadoSinReclamar;
    bool _generando = true;
    std::optional<QString> _error;
    int _restantes = kSegundosVigencia;
    bool _vinculado = false;
    bool _tokenVisto = false;
    std::shared_ptr<std::atomic_bool> _cerrado = std::make_shared<std::atomic_bool>(false);
    core::Subscription _vigilancia;
    QTimer* _reloj = nullptr;

    QStackedWidget* _vistas = nullptr;
    QToolButton* _cerrar = nullptr;
    QLineEdit* _nombre = nullptr;
    QLabel* _textoError = nullptr;
    QLabel* _textoCodigo = nullptr;
    QLabel* _cuenta = nullptr;
    QLabel* _qr = nullptr;
    QList<QPushButton*> _chips;
};

} // namespace korvel::ui
