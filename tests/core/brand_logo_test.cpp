#include "app/core/theme/brand_logo.h"
#include "app/platform/modules/modulo_opcional.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace korvel::core {
namespace {

struct Caso {
    int lado;
    qreal dpr;
    int pixeles;
};

// Drawn at each size and ratio asked, rounded, not a blank square: from the pixels made with the build, or (50 and
// 30 at 1.25) through the SVG library.
TEST(LogoPlataforma, DrawsTheDrawingAtTheSizeAndRatioAsked) {
    for (const Caso& caso :
         {Caso{64, 1.0, 64}, Caso{44, 2.0, 88}, Caso{96, 1.5, 144}, Caso{50, 1.0, 50}, Caso{30, 1.25, 38}}) {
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

// The first start's slide (96), the sign-up request (64) and the orders list (44), at ratios 1 and 2, show the logo
// without the SVG library, so Qt Svg is not loaded before the first paint. A fresh process, where no module is found.
TEST(LogoPlataformaDeathTest, TheScreensSizesNeedNoSvgLibrary) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QTemporaryDir sinModulos;
            platform::setCarpetaDeModulos(sinModulos.path());
            int fallos = 0;
            for (const Caso& caso : {Caso{96, 1.0, 96}, Caso{96, 2.0, 192}, Caso{64, 1.0, 64}, Caso{64, 2.0, 128},
                                     Caso{44, 1.0, 44}, Caso{44, 2.0, 88}}) {
                const QImage imagen = logoPlataforma(caso.lado, caso.dpr).toImage();
                if (imagen.size() != QSize(caso.pixeles, caso.pixeles) || qAlpha(imagen.pixel(0, 0)) != 0 ||
                    qAlpha(imagen.pixel(caso.pixeles / 2, caso.pixeles / 2)) != 255) {
                    ++fallos;
                }
            }
            // A size not made with the build needs the library, which this process cannot find.
            if (!logoPlataforma(50, 1.0).isNull()) {
                ++fallos;
            }
            std::exit(fallos);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace korvel::core
