// A rounded frame drawn from kept pieces paints what the antialiased path paints: large boxes from corners, sides and
// a plain inside, small ones whole at their fraction of a pixel, and anything off the pixel grid by the path itself.

#include "app/presentation/widgets/pintura_tarjeta.h"
#include "tests/presentation/kit_pixeles.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <ostream>

namespace korvel::ui {
namespace {

struct CasoMarco {
    const char* nombre;
    QRectF caja;
    double grosor;
    double radio;
    QColor fondo;
    QColor borde;
    QTransform transformacion;
};

void PrintTo(const CasoMarco& caso, std::ostream* os) {
    *os << caso.nombre;
}

// Painted over an opaque backdrop, the way a card lands on its list.
QImage pintado(const CasoMarco& caso, bool piezas) {
    QImage imagen(860, 220, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(QColor(246, 247, 249));
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(caso.transformacion);
    if (piezas) {
        pintura::marcoFijo(p, caso.caja, caso.fondo, caso.borde, caso.grosor, caso.radio);
    } else {
        p.setPen(caso.grosor > 0 ? QPen(caso.borde, caso.grosor) : QPen(Qt::NoPen));
        p.setBrush(caso.fondo);
        p.drawRoundedRect(caso.caja, caso.radio, caso.radio);
    }
    p.end();
    return imagen;
}

class MarcoFijoTest : public ::testing::TestWithParam<CasoMarco> {};

TEST_P(MarcoFijoTest, PaintsWhatTheAntialiasedPathPaints) {
    const CasoMarco& caso = GetParam();
    // Twice: the second call draws from the pieces the first one kept.
    for (int vez = 0; vez < 2; ++vez) {
        // Rounding of the blend into the kept picture and then onto the backdrop: at most 2 of 255 in a channel.
        EXPECT_LE(test::mayorDiferencia(pintado(caso, true), pintado(caso, false)), 2) << "call " << vez;
    }
}

const QColor kSuperficie(255, 255, 255);
const QColor kBorde(226, 229, 235);
const QColor kTinte(37, 99, 235, 30);

INSTANTIATE_TEST_SUITE_P(
    Cajas, MarcoFijoTest,
    ::testing::Values(
        CasoMarco{"card frame, 798 x 137, pen 1, radius 16", QRectF(1, 1, 798, 137), 1, 16, kSuperficie, kBorde, {}},
        CasoMarco{"tinted strip, no pen", QRectF(11, 87, 790, 50), 0, 10, QColor(243, 244, 246), {}, {}},
        CasoMarco{"translucent large box, pen 2", QRectF(20, 30, 400, 120), 2, 12, kTinte, QColor(0, 0, 0, 90), {}},
        CasoMarco{"disc, 40 x 40, radius 20", QRectF(17, 15, 40, 40), 0, 20, kTinte, {}, {}},
        CasoMarco{"badge at a fraction of a pixel", QRectF(700.37, 21, 77.61, 20), 0, 8, kTinte, {}, {}},
        CasoMarco{"small box with pen at fractions", QRectF(30.5, 40.25, 60.3, 30.7), 1, 6, kSuperficie, kBorde, {}},
        CasoMarco{"large box under a whole translation", QRectF(1, 1, 600, 140), 1, 16, kSuperficie, kBorde,
                  QTransform::fromTranslate(12, 40)},
        CasoMarco{"large box under a fractional translation (the path)", QRectF(1, 1, 600, 140), 1, 16, kSuperficie,
                  kBorde, QTransform::fromTranslate(12.5, 40.25)},
        CasoMarco{"large box, fractional width (the path)", QRectF(1, 1, 600.5, 140), 1, 16, kSuperficie, kBorde, {}},
        CasoMarco{"scaled painter (the path)", QRectF(1, 1, 300, 70), 1, 16, kSuperficie, kBorde,
                  QTransform::fromScale(2, 2)},
        CasoMarco{"box narrower than its corners", QRectF(5, 5, 30, 200), 1, 16, kSuperficie, kBorde, {}}));

} // namespace
} // namespace korvel::ui
