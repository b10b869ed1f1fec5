// A card drawn from its kept picture lands as the card painted directly: on the whole-pixel grid the picture is made
// once per card and size and copied afterwards; off the grid, or for another card, it is painted again.

#include "app/presentation/widgets/pintura_tarjeta.h"
#include "tests/presentation/kit_pixeles.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <ostream>

namespace korvel::ui {
namespace {

// A card as the lists paint one: a framed box, a tinted strip and text in two weights, with a gap below it.
void tarjeta(QPainter& p, const QRect& caja, const QString& cifra) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF marco = QRectF(caja).adjusted(1, 1, -1, -1);
    pintura::marcoFijo(p, marco, QColor(255, 255, 255), QColor(226, 229, 235), 1, 16);
    pintura::marcoFijo(p, QRectF(marco.left() + 10, marco.top() + 86, marco.width() - 20, 40), QColor(248, 250, 252),
                       {}, 0, 10);
    QFont titulo;
    titulo.setPixelSize(16);
    titulo.setBold(true);
    pintura::lineaFija(p, QRectF(marco.left() + 16, marco.top() + 14, 300, 22), QStringLiteral("29 dic 2026"), titulo,
                       QColor(31, 41, 55));
    QFont texto;
    texto.setPixelSize(12);
    pintura::lineaFija(p, QRectF(marco.left() + 16, marco.top() + 96, 200, 20), cifra, texto, QColor(30, 64, 175));
    p.restore();
}

struct CasoTarjeta {
    const char* nombre;
    QTransform transformacion;
    double razon;  // the picture's pixel ratio
    bool guardada; // drawn from a kept picture
    QColor fondo;  // the card's own backdrop, or none
};

void PrintTo(const CasoTarjeta& caso, std::ostream* os) {
    *os << caso.nombre;
}

// The card at (10, 20) on an opaque backdrop, through the kept picture or painted directly; `pintadas` counts how
// many times the card itself was painted.
QImage lista(const CasoTarjeta& caso, bool guardada, const QString& clave, int& pintadas) {
    QImage imagen(QSize(860, 200) * caso.razon, QImage::Format_ARGB32_Premultiplied);
    imagen.setDevicePixelRatio(caso.razon);
    imagen.fill(QColor(241, 245, 249));
    QPainter p(&imagen);
    p.setTransform(caso.transformacion);
    const QRect caja(10, 20, 780, 138);
    const auto pintar = [&](QPainter& pintor) {
        ++pintadas;
        tarjeta(pintor, caja, QStringLiteral("$1,545.76"));
    };
    if (guardada) {
        pintura::tarjetaFija(p, caja, clave, caso.fondo, pintar);
    } else {
        if (caso.fondo.isValid()) {
            p.fillRect(caja, caso.fondo);
        }
        pintar(p);
    }
    p.end();
    return imagen;
}

class TarjetaFijaTest : public ::testing::TestWithParam<CasoTarjeta> {};

TEST_P(TarjetaFijaTest, DrawsWhatPaintingTheCardDirectlyDraws) {
    const CasoTarjeta& caso = GetParam();
    const QString clave = QStringLiteral("tarjeta de prueba: ") + QString::fromLatin1(caso.nombre);
    int directas = 0;
    const QImage esperada = lista(caso, false, clave, directas);
    const long long antes = pintura::tarjetasHechas();
    for (int vez = 0; vez < 3; ++vez) {
        int pintadas = 0;
        const QImage dibujada = lista(caso, true, clave, pintadas);
        // Rounding of the blend into the kept picture and then onto the backdrop: at most 2 of 255 in a channel.
        EXPECT_LE(test::mayorDiferencia(dibujada, esperada), 2) << "draw " << vez;
        EXPECT_EQ(pintadas, caso.guardada && vez > 0 ? 0 : 1) << "draw " << vez;
    }
    EXPECT_EQ(pintura::tarjetasHechas() - antes, caso.guardada ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pintores, TarjetaFijaTest,
    ::testing::Values(CasoTarjeta{"plain painter", {}, 1, true},
                      CasoTarjeta{"whole translation", QTransform::fromTranslate(3, 17), 1, true},
                      CasoTarjeta{"pixel ratio 2", {}, 2, true},
                      CasoTarjeta{"fractional translation (painted)", QTransform::fromTranslate(0.5, 3.25), 1, false},
                      CasoTarjeta{"scaled painter (painted)", QTransform::fromScale(1.5, 1.5), 1, false},
                      CasoTarjeta{"pixel ratio 1.5 (painted)", {}, 1.5, false},
                      CasoTarjeta{"on its own backdrop", {}, 1, true, QColor(226, 232, 240)},
                      CasoTarjeta{"on its own backdrop, pixel ratio 2", QTransform::fromTranslate(2, 5), 2, true,
                                  QColor(226, 232, 240)},
                      CasoTarjeta{"on its own backdrop, scaled (painted)", QTransform::fromScale(1.25, 1.25), 1, false,
                                  QColor(226, 232, 240)}));

// Another card, or the same card at another width, is painted anew: a kept picture never stands for it.
TEST(TarjetaFijaOtraTest, AnotherKeyOrSizeIsPaintedAgain) {
    QImage imagen(860, 200, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    int pintadas = 0;
    const auto pintar = [&](QPainter& pintor, const QRect& caja, const QString& cifra) {
        ++pintadas;
        tarjeta(pintor, caja, cifra);
    };
    const QRect ancha(0, 0, 780, 138);
    const QRect angosta(0, 0, 600, 138);
    const QString primera = QStringLiteral("otra tarjeta: $10.50");
    pintura::tarjetaFija(p, ancha, primera, QColor(), [&](QPainter& q) { pintar(q, ancha, QStringLiteral("$10.50")); });
    pintura::tarjetaFija(p, ancha, primera, QColor(), [&](QPainter& q) { pintar(q, ancha, QStringLiteral("$10.50")); });
    EXPECT_EQ(pintadas, 1);
    pintura::tarjetaFija(p, ancha, QStringLiteral("otra tarjeta: $0.01"), QColor(),
                         [&](QPainter& q) { pintar(q, ancha, QStringLiteral("$0.01")); });
    EXPECT_EQ(pintadas, 2) << "another card";
    pintura::tarjetaFija(p, angosta, primera, QColor(),
                         [&](QPainter& q) { pintar(q, angosta, QStringLiteral("$10.50")); });
    EXPECT_EQ(pintadas, 3) << "the same card, narrower";
    p.end();
}

} // namespace
} // namespace korvel::ui
