// QR symbols through libqrencode, in a library of its own so it loads with the first code drawn or printed.

#include "app/platform/modules/modulos_abi.h"

#include <qrencode.h>

#include <algorithm>
#include <memory>

KORVEL_MODULO_EXPORT int korvel_qr_codificar(const char* datos, int largoDatos, int nivel, unsigned char* modulos,
                                             int largo) {
    static constexpr QRecLevel niveles[] = {QR_ECLEVEL_L, QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H};
    if (datos == nullptr || largoDatos <= 0) {
        return 0;
    }
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> simbolo(
        QRcode_encodeData(largoDatos, reinterpret_cast<const unsigned char*>(datos), 0,
                          niveles[std::clamp(nivel, 0, 3)]),
        &QRcode_free);
    if (!simbolo || simbolo->width * simbolo->width > largo) {
        return 0;
    }
    const int total = simbolo->width * simbolo->width;
    for (int i = 0; i < total; ++i) {
        modulos[i] = static_cast<unsigned char>(simbolo->data[i] & 1);
    }
    return simbolo->width;
}
