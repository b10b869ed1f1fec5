#include "app/presentation/widgets/sombra_suave.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace korvel::ui {
namespace {

struct Caso {
    const char* nombre;
    QSize tamano;
    EstiloSombra estilo;
};

// The introduction's card and its button, at sizes of both parities, and one too small to cut in slices.
const Caso kCasos[] = {
    {"card", {520, 480}, {36, {0, 10}, QColor(86, 132, 255, 50), 24}},
    {"card odd", {473, 391}, {36, {0, 10}, QColor(34, 197, 94, 50), 24}},
    {"card short", {320, 250}, {36, {0, 10}, QColor(139, 92, 246, 50), 24}},
    {"button", {180, 56}, {22, {0, 6}, QColor(86, 132, 255, 89), 14}},
    {"button odd", {219, 57}, {22, {0, 6}, QColor(34, 197, 94, 89), 14}},
    {"offset left", {200, 120}, {12, {-5, 3}, QColor(20, 20, 20, 120), 8}},
    {"small", {40, 30}, {22, {0, 6}, QColor(20, 20, 20, 120), 10}},
};

// An opaque rounded panel drawn by a style sheet, as the screens draw their cards.
QWidget* panel(QWidget* padre, const Caso& caso) {
    auto* w = new QWidget(padre);
    w->setObjectName(QStringLiteral("panel"));
    w->setAttribute(Qt::WA_StyledBackground, true);
    w->setStyleSheet(QStringLiteral("#panel { background: white; border: 1px solid #dddddd; border-radius: %1px; }")
                         .arg(caso.estilo.radioEsquina));
    w->setGeometry(60, 50, caso.tamano.width(), caso.tamano.height());
    return w;
}

QImage pintado(bool conEfecto, const Caso& caso) {
    QWidget fondo;
    fondo.setAttribute(Qt::WA_StyledBackground, true);
    fondo.setStyleSheet(QStringLiteral("background: #f1f3f7;"));
    fondo.resize(caso.tamano + QSize(120, 120));
    QWidget* w = panel(&fondo, caso);
    if (conEfecto) {
        auto* efecto = new QGraphicsDropShadowEffect(w);
        efecto->setBlurRadius(caso.estilo.desenfoque);
        efecto->setOffset(caso.estilo.desplazamiento);
        efecto->setColor(caso.estilo.color);
        w->setGraphicsEffect(efecto);
    } else {
        new SombraSuave(w, caso.estilo);
    }
    return fondo.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The cut shadow paints what the effect paints, within a level of rounding on a channel.
TEST(SombraSuave, PaintsWhatTheDropShadowEffectPaints) {
    for (const Caso& caso : kCasos) {
        const QImage esperado = pintado(true, caso);
        const QImage obtenido = pintado(false, caso);
        ASSERT_EQ(esperado.size(), obtenido.size()) << caso.nombre;
        int peor = 0;
        QPoint donde;
        // The widget's own anti-aliased rim is composited in another order than through the effect's
        // offscreen picture; a pixel or two in from it only the shadow counts.
        const QRect borde = QRect(QPoint(60, 50), caso.tamano).adjusted(-2, -2, 2, 2);
        for (int y = 0; y < esperado.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(esperado.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(obtenido.constScanLine(y));
            for (int x = 0; x < esperado.width(); ++x) {
                if (borde.contains(x, y)) {
                    continue;
                }
                const int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                        std::abs(qBlue(a[x]) - qBlue(b[x]))});
                if (d > peor) {
                    peor = d;
                    donde = {x, y};
                }
            }
        }
        EXPECT_LE(peor, 4) << caso.nombre << ": worst at " << donde.x() << "," << donde.y();
    }
}

// It stays under its widget as the widget moves, grows, hides or is raised, and never takes a click.
TEST(SombraSuave, FollowsItsWidget) {
    QWidget fondo;
    fondo.resize(600, 400);
    auto* w = new QWidget(&fondo);
    w->setGeometry(100, 100, 200, 80);
    auto* otro = new QWidget(&fondo);
    const EstiloSombra estilo{22, {0, 6}, QColor(0, 0, 0, 80), 14};
    auto* sombra = new SombraSuave(w, estilo);
    fondo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fondo));
    const QMargins alcance = alcanceSombra(estilo);
    EXPECT_EQ(sombra->geometry(), w->geometry().marginsAdded(alcance));
    w->setGeometry(20, 30, 260, 90);
    EXPECT_EQ(sombra->geometry(), w->geometry().marginsAdded(alcance));
    w->hide();
    EXPECT_FALSE(sombra->isVisible());
    w->show();
    EXPECT_TRUE(sombra->isVisible());
    otro->raise();
    w->raise();
    const auto hijos = fondo.children();
    EXPECT_EQ(hijos.indexOf(sombra) + 1, hijos.indexOf(w)) << "right below its widget";
    EXPECT_TRUE(sombra->testAttribute(Qt::WA_TransparentForMouseEvents));
    fondo.hide();
    fondo.show();
    EXPECT_TRUE(sombra->isVisible()) << "back with its parent";
    QPointer<SombraSuave> vigilada(sombra);
    delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vigilada.isNull()) << "gone with its widget";
}

} // namespace
} // namespace korvel::ui
