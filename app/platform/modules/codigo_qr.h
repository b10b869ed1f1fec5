#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace korvel::platform {

// The QR symbol of some bytes (8-bit mode), drawn by the screens and printed on receipts.
struct SimboloQr {
    int lado = 0;                       // modules per side; 0 when the data does not fit a symbol
    std::vector<unsigned char> oscuros; // lado * lado, row by row, 1 for a dark module

    bool vacio() const { return lado == 0; }
    bool oscuro(int x, int y) const { return oscuros[static_cast<size_t>(y * lado + x)] != 0; }
};

// `nivel` 0..3 is the error correction L, M, Q, H. The encoder is the korvel_qr library, opened on the first
// symbol; without it no symbol is made.
SimboloQr codificarQr(const QByteArray& datos, int nivel);

// Empty while the encoder is there; else that the QR module could not be loaded, and where it was looked for.
QString avisoSinModuloQr();

} // namespace korvel::platform
