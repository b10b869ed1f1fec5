// The full photo's viewer with real input: the wheel zooms about the pointer, a drag pans without letting the
// picture leave the view, a pinch zooms, a double click fits again; the car-wash photo opens in it.

#include "app/presentation/screens/pedidos/widgets/lista/vehiculo_lavado_helper.h"
#include "app/presentation/widgets/visor_zoom.h"
#include "tests/presentation/shell_screenshot.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

void rueda(QWidget* w, QPointF donde, int grados) {
    QWheelEvent e(donde, w->mapToGlobal(donde), QPoint(), QPoint(0, grados), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

void pinza(QWidget* w, QPointF donde, double valor) {
    QNativeGestureEvent e(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, donde, donde,
                          w->mapToGlobal(donde), valor, QPointF());
    QApplication::sendEvent(w, &e);
}

// One mouse event straight to the widget, in order (a drag's press, moves with the button held, release).
void raton(QWidget* w, QEvent::Type tipo, QPointF a, Qt::MouseButton boton, Qt::MouseButtons botones) {
    QMouseEvent e(tipo, a, w->mapToGlobal(a), boton, botones, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The picture still covers the view on each axis where it is larger, and is centred where it is not.
void dentroDeLaVista(const VisorZoom& v) {
    const QRectF img = v.rectanguloImagen();
    const QRectF vista = v.rect();
    if (img.width() > vista.width()) {
        EXPECT_LE(img.left(), vista.left() + 0.5);
        EXPECT_GE(img.right(), vista.right() - 0.5);
    } else {
        EXPECT_NEAR(img.center().x(), vista.center().x(), 0.5);
    }
    if (img.height() > vista.height()) {
        EXPECT_LE(img.top(), vista.top() + 0.5);
        EXPECT_GE(img.bottom(), vista.bottom() - 0.5);
    } else {
        EXPECT_NEAR(img.center().y(), vista.center().y(), 0.5);
    }
}

TEST(VisorZoom, WheelDragPinchAndDoubleClickKeepThePictureInTheView) {
    VisorZoom visor(new QWidget, [] { return QSize(800, 400); });
    visor.resize(400, 300);
    visor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&visor));
    EXPECT_EQ(visor.rectanguloImagen(), QRectF(0, 50, 400, 200)) << "fitted and centred";

    // The point under the pointer stays under it where the picture is wider than the view; the still narrower
    // height stays centred.
    const QPointF puntero(100, 120);
    const QRectF antes = visor.rectanguloImagen();
    const double relativo = (puntero.x() - antes.left()) / antes.width();
    rueda(&visor, puntero, 120);
    EXPECT_NEAR(visor.escala(), 1.2, 1e-9);
    const QRectF despues = visor.rectanguloImagen();
    EXPECT_NEAR(despues.left() + relativo * despues.width(), puntero.x(), 0.01);
    EXPECT_NEAR(despues.center().y(), 150, 0.01);
    dentroDeLaVista(visor);

    for (int i = 0; i < 5; ++i) {
        rueda(&visor, QPointF(380, 280), 120);
    }
    EXPECT_GT(visor.escala(), 2.5);
    dentroDeLaVista(visor);

    // Drags far to the right and down stop with the picture's top left corner at the view's.
    for (int i = 0; i < 4; ++i) {
        raton(&visor, QEvent::MouseButtonPress, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton);
        raton(&visor, QEvent::MouseMove, QPointF(200, 150), Qt::NoButton, Qt::LeftButton);
        raton(&visor, QEvent::MouseMove, QPointF(390, 290), Qt::NoButton, Qt::LeftButton);
        raton(&visor, QEvent::MouseButtonRelease, QPointF(390, 290), Qt::LeftButton, Qt::NoButton);
    }
    EXPECT_NEAR(visor.rectanguloImagen().left(), 0, 0.5);
    EXPECT_NEAR(visor.rectanguloImagen().top(), 0, 0.5);
    dentroDeLaVista(visor);
    test::saveScreenshot(visor, QStringLiteral("visor_zoom_ampliado"));

    // Never beyond five times nor below the fitted size; the pinch zooms too.
    for (int i = 0; i < 20; ++i) {
        rueda(&visor, QPointF(200, 150), 120);
    }
    EXPECT_DOUBLE_EQ(visor.escala(), VisorZoom::kEscalaMaxima);
    for (int i = 0; i < 30; ++i) {
        rueda(&visor, QPointF(200, 150), -120);
    }
    EXPECT_DOUBLE_EQ(visor.escala(), 1.0);
    EXPECT_EQ(visor.rectanguloImagen(), QRectF(0, 50, 400, 200));
    pinza(&visor, QPointF(300, 150), 0.5);
    EXPECT_NEAR(visor.escala(), 1.5, 1e-9);
    dentroDeLaVista(visor);

    QTest::mouseDClick(&visor, Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_DOUBLE_EQ(visor.escala(), 1.0);
    EXPECT_EQ(visor.desplazamiento(), QPointF());
    EXPECT_EQ(visor.contenido()->geometry(), visor.rect());
}

TEST(VisorZoom, TheCarWashPhotoOpensInTheViewer) {
    QWidget ventana;
    ventana.resize(1000, 800);
    ventana.show();
    QWidget* dialogo = VehiculoLavadoHelper::mostrarFotoCompleta(&ventana, QString());
    ASSERT_NE(dialogo, nullptr);
    auto* visor = dialogo->findChild<VisorZoom*>();
    ASSERT_NE(visor, nullptr);
    EXPECT_NE(visor->findChild<QWidget*>(QStringLiteral("fotoCompleta")), nullptr);
    dialogo->close();
}

} // namespace
} // namespace korvel::ui
