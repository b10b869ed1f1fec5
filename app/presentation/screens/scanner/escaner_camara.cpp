/*
 * Bridges the scanner screen to an optional module whose functions are looked up by name at run
 * time. If a function is not found, callers get a neutral answer: no cameras, no code, no view or
 * no torch. An open Vista links the module's widget to a C++ callback.
 */
#include "app/presentation/screens/scanner/escaner_camara.h"

#include "app/platform/modules/modulo_opcional.h"
#include "app/platform/modules/modulos_abi.h"

#include <array>

namespace korvel::ui::escaner {

namespace {

template <class F>
F simbolo(const char* nombre) {
    return reinterpret_cast<F>(platform::simboloDeModulo(QStringLiteral("korvel_escaner"), nombre));
}

// The action codes used below are 0 to stop, 1 to toggle the torch and 2 to switch camera.
int accion(QWidget* widget, int que) {
    const auto f = simbolo<KorvelEscanerAccion>("korvel_escaner_accion");
    return f != nullptr && widget != nullptr ? f(widget, que) : 0;
}

} // namespace

int camaras() {
    const auto f = simbolo<KorvelEscanerCamaras>("korvel_escaner_camaras");
    return f != nullptr ? f() : 0;
}

std::optional<QString> decodificar(const QImage& imagen, bool soloQr) {
    const auto f = simbolo<KorvelEscanerDecodificar>("korvel_escaner_decodificar");
    // Zero-filled, and its size is passed along; the text is then read up to the first zero byte.
    std::array<char, 4096> salida{};
    if (f == nullptr || imagen.isNull() ||
        f(&imagen, soloQr ? 1 : 0, salida.data(), static_cast<int>(salida.size())) == 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(salida.data());
}

std::unique_ptr<Vista> Vista::abrir(QWidget* padre, bool soloQr, std::function<void(const QString&)> alLeer) {
    const auto f = simbolo<KorvelEscanerAbrir>("korvel_escaner_abrir");
    if (f == nullptr) {
        return nullptr;
    }
    std::unique_ptr<Vista> vista(new Vista);
    // The callback is stored before opening, since the module receives this object's address and
    // may report through it.
    vista->_alLeer = std::move(alLeer);
    vista->_widget = static_cast<QWidget*>(f(padre, soloQr ? 1 : 0, &Vista::leido, vista.get()));
    if (vista->_widget == nullptr) {
        return nullptr;
    }
    return vista;
}

Vista::~Vista() {
    detener();
}

// A static function can serve as a plain function pointer; the context carries the object back.
void Vista::leido(void* contexto, const char* codigo) {
    auto* yo = static_cast<Vista*>(contexto);
    if (yo->_alLeer) {
        yo->_alLeer(QString::fromUtf8(codigo));
    }
}

void Vista::detener() {
    // Cleared first, so reads during or after the stop are ignored.
    _alLeer = nullptr;
    accion(_widget, 0);
}

bool Vista::alternarLinterna() {
    return accion(_widget, 1) != 0;
}

void Vista::cambiarCamara() {
    accion(_widget, 2);
}

} // namespace korvel::ui::escaner
