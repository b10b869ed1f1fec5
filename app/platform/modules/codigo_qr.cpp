/*
 * Turns bytes into a QR symbol through an encoder looked up in an optional library. Encoding and
 * the missing-module notice share one cached lookup, so whichever is called first loads the
 * library.
 */
#include "app/platform/modules/codigo_qr.h"

#include "app/platform/modules/modulo_opcional.h"
#include "app/platform/modules/modulos_abi.h"

namespace korvel::platform {

namespace {

const QString kModuloQr = QStringLiteral("korvel_qr");

// The static keeps the first result, null included: a failed load is not tried again while the
// program runs.
KorvelQrCodificar codificador() {
    static const auto codificar =
        reinterpret_cast<KorvelQrCodificar>(simboloDeModulo(kModuloQr, "korvel_qr_codificar"));
    return codificar;
}

} // namespace

QString avisoSinModuloQr() {
    if (codificador() != nullptr) {
        return {};
    }
    const QStringList rutas = rutasDeModuloFaltante(kModuloQr);
    return QStringLiteral("No se pudo cargar el módulo de códigos QR (%1); se buscó en %2.")
        .arg(kModuloQr,
             rutas.isEmpty() ? QStringLiteral("la carpeta del programa") : rutas.join(QStringLiteral(" y ")));
}

SimboloQr codificarQr(const QByteArray& datos, int nivel) {
    const KorvelQrCodificar codificar = codificador();
    SimboloQr simbolo;
    if (codificar == nullptr || datos.isEmpty()) {
        return simbolo;
    }
    // Room for the largest symbol, 177 * 177 = 31329 modules, since the side is known only after
    // encoding.
    constexpr int kMayor = 177 * 177; // version 40
    simbolo.oscuros.resize(kMayor);
    simbolo.lado = codificar(datos.constData(), static_cast<int>(datos.size()), nivel, simbolo.oscuros.data(), kMayor);
    // Cut to the real size: side 21 keeps 441 modules, side 0 leaves none.
    simbolo.oscuros.resize(static_cast<size_t>(simbolo.lado) * simbolo.lado);
    return simbolo;
}

} // namespace korvel::platform
