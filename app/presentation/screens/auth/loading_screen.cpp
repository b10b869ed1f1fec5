/*
 * Builds a centred column with a logo, a busy bar and a status label, then keeps that label
 * changing for as long as the widget lives. The constructor shows the first text and starts a
 * repeating timer; each timeout steps the index, swaps the text and runs a short fade and rise on
 * the label. The index and the label are the state shared between the timer slot and the
 * accessors.
 */
#include "app/presentation/screens/auth/loading_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using core::AppFonts;
using core::FontWeight;
using core::MaterialIcon;

const QStringList& LoadingScreen::lineas() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The order here is the order on screen.
    static const QStringList textos{
        QStringLiteral("Cargando perfil..."),    QStringLiteral("Cargando catálogo y productos..."),
        QStringLiteral("Cargando caja..."),      QStringLiteral("Sincronizando datos..."),
        QStringLiteral("Cargando servicios..."), QStringLiteral("Cargando módulos...")};
    return textos;
}

LoadingScreen::LoadingScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LoadingScreen"));
    setAutoFillBackground(true);
    QPalette fondo = palette();
    // setAutoFillBackground paints with the palette's Window colour, so the page colour is set
    // there and no style sheet reaches the child widgets.
    fondo.setColor(QPalette::Window, core::brand::pageBackground);
    setPalette(fondo);
    auto* v = new QVBoxLayout(this);
    v->addStretch();
    auto* columna = new QWidget;
    columna->setMaximumWidth(380);
    auto* c = new QVBoxLayout(columna);
    c->setSpacing(18);
    auto* logo = new QLabel;
    logo->setObjectName(QStringLiteral("logoCarga"));
    logo->setFixedSize(80, 80);
    logo->setAlignment(Qt::AlignCenter);
    logo->setStyleSheet(QStringLiteral("background: %1; border-radius: 20px;").arg(core::brand::primary.name()));
    logo->setPixmap(MaterialIcon("point_of_sale").pixmap(44, theme::color(theme::Rol::textoInverso)));
    c->addWidget(logo, 0, Qt::AlignHCenter);
    auto* barra = new QProgressBar;
    // An equal minimum and maximum turns the bar into a busy indicator with no percentage.
    barra->setRange(0, 0);
    barra->setTextVisible(false);
    barra->setFixedSize(160, 6);
    barra->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: %1; border-radius: 3px; }"
                                        "QProgressBar::chunk { background: %2; border-radius: 3px; }")
                             .arg(core::brand::hairline.name(QColor::HexArgb), core::brand::primary.name()));
    c->addWidget(barra, 0, Qt::AlignHCenter);
    _linea = new QLabel(lineas().front());
    _linea->setObjectName(QStringLiteral("lineaCarga"));
    _linea->setAlignment(Qt::AlignCenter);
    _linea->setFont(AppFonts::font(14));
    _linea->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::textSecondary.name()));
    c->addWidget(_linea);
    v->addWidget(columna, 0, Qt::AlignHCenter);
    v->addStretch();

    _timer = new QTimer(this);
    _timer->setInterval(kIntervaloMs);
    connect(_timer, &QTimer::timeout, this, &LoadingScreen::avanzar);
    _timer->start();
}

QString LoadingScreen::lineaActual() const {
    return _linea->text();
}

void LoadingScreen::avanzar() {
    // Wraps at the end of the list: with six texts, index 5 gives (5 + 1) % 6 = 0 and the first
    // text returns.
    _indice = (_indice + 1) % static_cast<int>(lineas().size());
    _linea->setText(lineas().at(_indice));
    // The new line fades in while it rises into place.
    auto* efecto = new QGraphicsOpacityEffect(_linea);
    // The label takes ownership of the effect and deletes the one it held before, so a fresh
    // effect per step does not pile up.
    _linea->setGraphicsEffect(efecto);
    auto* grupo = new QParallelAnimationGroup(_linea);
    auto* opacidad = new QPropertyAnimation(efecto, "opacity");
    opacidad->setDuration(350);
    opacidad->setStartValue(0.0);
    opacidad->setEndValue(1.0);
    grupo->addAnimation(opacidad);
    // About 15% of the label's height in whole pixels: 20 px gives 3. Below 7 px the division
    // gives 0, so the floor of 1 keeps some movement.
    const int sube = std::max(1, _linea->height() * 15 / 100);
    // Applied before the animation starts, so the new text is not seen at its resting place first.
    // A top margin pushes the text down, and shrinking it to 0 lets the text rise.
    _linea->setContentsMargins(0, sube, 0, 0);
    auto* margen = new QVariantAnimation(grupo);
    margen->setDuration(350);
    margen->setStartValue(sube);
    margen->setEndValue(0);
    connect(margen, &QVariantAnimation::valueChanged, _linea,
            [linea = _linea](const QVariant& valor) { linea->setContentsMargins(0, valor.toInt(), 0, 0); });
    grupo->addAnimation(margen);
    // Passing null deletes the effect, so between changes the label is painted directly. The 350
    // ms animation ends well before the next 1400 ms step.
    connect(grupo, &QAbstractAnimation::finished, _linea, [linea = _linea] { linea->setGraphicsEffect(nullptr); });
    // The group frees itself when it stops, and takes both animations with it as their parent.
    grupo->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace korvel::ui
