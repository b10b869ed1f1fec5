#include "app/platform/modules/codigo_qr.h"

#include "app/platform/modules/modulo_opcional.h"
#include "app/platform/modules/modulos_abi.h"

namespace korvel::platform {

SimboloQr codificarQr(const QByteArray& datos, int nivel) {
    static const auto codificar =
        reinterpret_cast<KorvelQrCodificar>(simboloDeModulo(QStringLiteral("korvel_qr"), "korvel_qr_codificar"));
    SimboloQr simbolo;
    if (codificar == nullptr || datos.isEmpty()) {
        return simbolo;
    }
    constexpr int kMayor = 177 * 177; // version 40
    simbolo.oscuros.resize(kMayor);
    simbolo.lado = codificar(datos.constData(), static_cast<int>(datos.size()), nivel, simbolo.oscuros.data(), kMayor);
    simbolo.oscuros.resize(static_cast<size_t>(simbolo.lado) * simbolo.lado);
    return simbolo;
}

} // namespace korvel::platform
