#include "app/core/theme/brand_logo.h"

#include <QImage>

#include <gtest/gtest.h>

namespace korvel::core {
namespace {

// The logo is read through the SVG image plugin: drawn at each size and ratio asked, rounded, not a blank square.
TEST(LogoPlataforma, DrawsTheDrawingAtTheSizeAndRatioAsked) {
    struct Caso {
        int lado;
        qreal dpr;
        int pixeles;
    };
    for (const Caso& caso : {Caso{64, 1.0, 64}, Caso{44, 2.0, 88}, Caso{96, 1.5, 144}}) {
        SCOPED_TRACE(caso.lado);
        const QPixmap logo = logoPlataforma(caso.lado, caso.dpr);
        ASSERT_FALSE(logo.isNull());
        EXPECT_EQ(logo.size(), QSize(caso.pixeles, caso.pixeles));
        EXPECT_DOUBLE_EQ(logo.devicePixelRatio(), caso.dpr);
        const QImage imagen = logo.toImage();
        EXPECT_EQ(qAlpha(imagen.pixel(0, 0)), 0) << "rounded corners";
        EXPECT_EQ(qAlpha(imagen.pixel(caso.pixeles / 2, caso.pixeles / 2)), 255) << "the drawing itself";
    }
}

} // namespace
} // namespace korvel::core
