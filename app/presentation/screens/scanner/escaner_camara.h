#pragma once

#include <QImage>
#include <QString>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace korvel::ui::escaner {

// The scanner's camera and decoder live in the optional library korvel_escaner, opened on the first call of
// any of these; without it the machine simply has no camera and decodes nothing.

// How many cameras the system offers.
int camaras();
// The one code in `imagen` (QR only, or every format).
std::optional<QString> decodificar(const QImage& imagen, bool soloQr);

// A live camera preview inside `padre`; `alLeer` gets every code read, on the GUI thread, until `detener`.
// None without a camera.
class Vista {
public:
    static std::unique_ptr<Vista> abrir(QWidget* padre, bool soloQr, std::function<void(const QString&)> alLeer);
    ~Vista();
    Vista(const Vista&) = delete;
    Vista& operator=(const Vista&) = delete;

    QWidget* widget() const { return _widget; }
    void detener();
    // Returns whether the torch is on afterwards.
    bool alternarLinterna();
    void cambiarCamara();

private:
    Vista() = default;
    static void leido(void* contexto, const char* codigo);

    QPointer<QWidget> _widget;
    std::function<void(const QString&)> _alLeer;
};

} // namespace korvel::ui::escaner
