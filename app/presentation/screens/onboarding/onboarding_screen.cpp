/*
 * Shows the introduction slides side by side on one wide strip and moves that strip behind the
 * window. Buttons, keys and swipes end in irA, which sets the current slide, slides the strip and
 * refreshes the controls, or in completar, which runs the callback once. The strip's x is always
 * derived from the current slide and the screen's width, except during a drag or an animation.
 * Cards after the first are made late, so any step that could reveal them calls completarTarjetas
 * beforehand.
 */
#include "app/presentation/screens/onboarding/onboarding_screen.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/screens/onboarding/widgets/onboarding_card.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/sombra_suave.h"

#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>
#include <QVariantAnimation>
#include <algorithm>

namespace korvel::ui {

using theme::Rol;

namespace {

constexpr int kDuracionPagina = 350;
constexpr int kArrastreMinimo = 60; // pixels a swipe must travel to change the slide

// One dot per slide; the current one is wide and in the slide's accent, and both change over 200 ms.
class PuntosPagina : public QWidget {
public:
    explicit PuntosPagina(int cuenta, QWidget* parent) : QWidget(parent), _cuenta(cuenta) {
        setObjectName(QStringLiteral("puntosPagina"));
        // One wide dot of 22, then 7 for each other dot and 6 for each gap: four slides give 22 +
        // 21 + 18 = 61.
        setFixedSize(22 + (cuenta - 1) * 7 + (cuenta - 1) * 6, 7);
        _animacion = new QVariantAnimation(this);
        _animacion->setDuration(200);
        _animacion->setStartValue(0.0);
        _animacion->setEndValue(1.0);
        connect(_animacion, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    }

    void setActual(int actual, const QColor& acento) {
        _anterior = _actual;
        _actual = actual;
        _acento = acento;
        _animacion->stop();
        _animacion->start();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // With no animation running the change counts as finished, so a repaint at rest draws the
        // final widths.
        const qreal avance =
            _animacion->state() == QAbstractAnimation::Running ? _animacion->currentValue().toReal() : 1.0;
        qreal x = 0;
        for (int i = 0; i < _cuenta; ++i) {
            qreal ancho = 7;
            if (i == _actual) {
                ancho = 7 + 15 * avance;
            } else if (i == _anterior && _anterior != _actual) {
                // One dot shrinks as the other grows, and together they always take 29 pixels:
                // halfway both are 14.5 wide. The row keeps its total width during the change.
                ancho = 22 - 15 * avance;
            }
            p.setBrush(i == _actual ? _acento : theme::color(Rol::textoPista, 115));
            p.drawRoundedRect(QRectF(x, 0, ancho, 7), 3.5, 3.5);
            x += ancho + 6;
        }
    }

private:
    int _cuenta;
    int _actual = 0;
    int _anterior = 0;
    QColor _acento;
    QVariantAnimation* _animacion;
};

} // namespace

OnboardingScreen::OnboardingScreen(std::function<void()> alCompletar, QWidget* parent)
    : QWidget(parent), _alCompletar(std::move(alCompletar)), _tira(new QWidget(this)) {
    setObjectName(QStringLiteral("OnboardingScreen"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#OnboardingScreen { background: @superficieTenue; }"));
    _tira->setObjectName(QStringLiteral("tiraOnboarding"));
    // Only the first slide before the first frame; the others right after it (completarTarjetas).
    _tarjetas.push_back(new OnboardingCard(paginasOnboarding().front(), _tira));
    _tarjetas.back()->setObjectName(QStringLiteral("paginaOnboarding1"));
    _deslizar = new QPropertyAnimation(_tira, "pos", this);
    _deslizar->setDuration(kDuracionPagina);
    _deslizar->setEasingCurve(QEasingCurve::InOutCubic);

    _omitir = new QPushButton(QStringLiteral("Omitir"), this);
    _omitir->setObjectName(QStringLiteral("omitir"));
    _omitir->setCursor(Qt::PointingHandCursor);
    // Neither button takes the focus, so the arrows, Enter and Escape keep reaching keyPressEvent
    // after a click.
    _omitir->setFocusPolicy(Qt::NoFocus);
    _omitir->setStyleSheet(theme::hoja("QPushButton { background: transparent; border: none; color: @textoSecundario; "
                                       "font-size: 15px; font-weight: 600; padding: 8px 14px; }"
                                       "QPushButton:hover { color: @textoPrincipal; }"));
    _opacidadOmitir = new QGraphicsOpacityEffect(_omitir);
    _opacidadOmitir->setOpacity(1.0);
    _omitir->setGraphicsEffect(_opacidadOmitir);
    _fundidoOmitir = new QPropertyAnimation(_opacidadOmitir, "opacity", this);
    _fundidoOmitir->setDuration(200);
    connect(_omitir, &QPushButton::clicked, this, [this] {
        if (_actual == numeroPaginas() - 1) {
            return; // invisible on the last slide
        }
        Haptics::light();
        completar();
    });

    _principal = new QPushButton(this);
    _principal->setObjectName(QStringLiteral("siguiente"));
    _principal->setCursor(Qt::PointingHandCursor);
    _principal->setFocusPolicy(Qt::NoFocus);
    _principal->setLayoutDirection(Qt::RightToLeft); // the icon after the text
    _principal->setIconSize(QSize(20, 20));
    connect(_principal, &QPushButton::clicked, this, &OnboardingScreen::siguiente);
    _sombraPrincipal = new SombraSuave(_principal, {22, {0, 6}, QColor(), 14}); // its colour: actualizarControles

    _puntos = new PuntosPagina(numeroPaginas(), this);
    // Comes last because it uses the animations, both buttons, the shadow and the dots created
    // above.
    irA(0, false);
}

int OnboardingScreen::numeroPaginas() const {
    return static_cast<int>(paginasOnboarding().size());
}

// The slides the first frame does not show; before anything moves the strip, or right after the first frame.
void OnboardingScreen::completarTarjetas() {
    const auto& paginas = paginasOnboarding();
    // Several paths call this without checking first, so a full set of cards returns at once.
    if (_tarjetas.size() == paginas.size()) {
        return;
    }
    while (_tarjetas.size() < paginas.size()) {
        auto* tarjeta = new OnboardingCard(paginas[_tarjetas.size()], _tira);
        // The count is read before the card is added: with one card present, the next takes index
        // 1 and the name paginaOnboarding2.
        tarjeta->setObjectName(QStringLiteral("paginaOnboarding%1").arg(_tarjetas.size() + 1));
        _tarjetas.push_back(tarjeta);
        tarjeta->show(); // made after the strip was shown
    }
    colocarTarjetas();
}

void OnboardingScreen::colocarTarjetas() {
    const int w = width();
    for (std::size_t i = 0; i < _tarjetas.size(); ++i) {
        // Each card is as wide as the screen: at 400 pixels the third starts at x = 800, and a
        // strip at -800 shows exactly that one.
        _tarjetas[i]->setGeometry(int(i) * w, 0, w, height());
    }
}

// On the last slide moving forward means finishing, which is how "Comenzar" and Enter complete the
// introduction.
void OnboardingScreen::siguiente() {
    if (_actual >= numeroPaginas() - 1) {
        Haptics::medium();
        completar();
        return;
    }
    Haptics::light();
    irA(_actual + 1);
}

void OnboardingScreen::anterior() {
    if (_actual == 0) {
        return;
    }
    Haptics::light();
    irA(_actual - 1);
}

void OnboardingScreen::completar() {
    if (_completado) {
        return;
    }
    // Set before the callback, so a second click or key during it cannot complete twice. Nothing
    // here may use a member after the callback returns.
    _completado = true;
    if (_alCompletar) {
        _alCompletar(); // may delete this screen
    }
}

void OnboardingScreen::irA(int pagina, bool animar) {
    // The cards have to exist before the strip moves towards them; slide 0 is exempt, so the
    // constructor's call keeps the first frame light.
    if (pagina != 0) {
        completarTarjetas();
    }
    // Read before _actual changes; compared with esUltima below, it tells whether the last slide
    // was entered or left.
    const bool eraUltima = _actual == numeroPaginas() - 1;
    _actual = std::clamp(pagina, 0, numeroPaginas() - 1);
    const QPoint destino(-_actual * width(), 0);
    // Stopping first leaves the strip where it is, and the new slide starts from there without a
    // jump.
    _deslizar->stop();
    if (animar && isVisible()) {
        _deslizar->setStartValue(_tira->pos());
        _deslizar->setEndValue(destino);
        _deslizar->start();
    } else {
        _tira->move(destino);
    }
    const bool esUltima = _actual == numeroPaginas() - 1;
    // "Omitir" fades just when crossing to or from the last slide. Starting from the present
    // opacity lets an interrupted fade turn back smoothly.
    if (esUltima != eraUltima || !animar) {
        _fundidoOmitir->stop();
        _fundidoOmitir->setStartValue(_opacidadOmitir->opacity());
        _fundidoOmitir->setEndValue(esUltima ? 0.0 : 1.0);
        _fundidoOmitir->start();
    }
    actualizarControles();
}

void OnboardingScreen::actualizarControles() {
    const bool ultima = _actual == numeroPaginas() - 1;
    const Rol color = ultima ? Rol::exito : Rol::primarioClaro;
    _principal->setText(ultima ? QStringLiteral("Comenzar") : QStringLiteral("Siguiente"));
    _principal->setIcon((ultima ? core::MaterialIcon("rocket_launch") : core::MaterialIcon("arrow_forward"))
                            .icon(20, theme::color(Rol::textoInverso)));
    const QString fondo = theme::css(color);
    _principal->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: "
                                             "14px; font-size: 16px; font-weight: 700; padding: 14px 26px; }")
                                  .arg(fondo, theme::css(Rol::textoInverso)));
    _sombraPrincipal->setColor(theme::color(color, 89)); // its own colour at 35 %
    // A button at zero opacity would still take the mouse, so on the last slide it is also made
    // transparent to it.
    _omitir->setAttribute(Qt::WA_TransparentForMouseEvents, ultima);
    // The cast holds because the constructor is the one place that sets _puntos, and it stores a
    // PuntosPagina.
    static_cast<PuntosPagina*>(_puntos)->setActual(_actual, paginasOnboarding()[std::size_t(_actual)].acento);
}

void OnboardingScreen::colocarTira(qreal desplazamiento) {
    // Keeps a drag from pulling the strip past either end: four slides of 400 pixels allow x from
    // -1200 to 0.
    const qreal minimo = -qreal(numeroPaginas() - 1) * width();
    _tira->move(int(std::clamp(desplazamiento, minimo, 0.0)), 0);
}

void OnboardingScreen::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        siguiente();
        // Returns without touching the screen, since siguiente may have completed and deleted it;
        // the Escape case does the same.
        return;
    case Qt::Key_Left:
        anterior();
        return;
    case Qt::Key_Escape:
        completar();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void OnboardingScreen::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    completarTarjetas(); // a drag shows the neighbouring slide
    // Catches a strip that is still sliding, so the drag goes on from its present x and not from a
    // slide's resting place.
    _deslizar->stop();
    _inicioArrastre = event->globalPosition();
    _tiraAlIniciar = _tira->x();
    event->accept();
}

void OnboardingScreen::mouseMoveEvent(QMouseEvent* event) {
    if (!_inicioArrastre) {
        return;
    }
    colocarTira(_tiraAlIniciar + (event->globalPosition().x() - _inicioArrastre->x()));
}

void OnboardingScreen::mouseReleaseEvent(QMouseEvent* event) {
    if (!_inicioArrastre) {
        return;
    }
    // The net distance decides, not the speed: 80 pixels to the left moves on one slide, while 40
    // falls through and slides back. A swipe beyond the first or last slide goes back too.
    const qreal recorrido = event->globalPosition().x() - _inicioArrastre->x();
    _inicioArrastre.reset();
    if (recorrido <= -kArrastreMinimo && _actual < numeroPaginas() - 1) {
        Haptics::light();
        irA(_actual + 1);
    } else if (recorrido >= kArrastreMinimo && _actual > 0) {
        Haptics::light();
        irA(_actual - 1);
    } else {
        irA(_actual); // back into place
    }
}

void OnboardingScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    // Moved without animation, because the offset of the current slide depends on the new width.
    _tira->setGeometry(-_actual * w, 0, w * numeroPaginas(), h);
    colocarTarjetas();
    _omitir->adjustSize();
    _omitir->move(w - _omitir->width() - 16, 12);
    const int margen = w < 420 ? 16 : 24;
    _principal->adjustSize();
    // The text's own width is kept between 180 and 260, so a hint of 150 gives 180 and one of 300
    // gives 260.
    const int anchoBoton = std::min(260, std::max(_principal->sizeHint().width(), 180));
    _principal->setGeometry(w - anchoBoton - margen, h - 56 - 24, anchoBoton, 56);
    // Centres the dots on the button: at a height of 800 the button spans 720 to 776, its middle
    // is 748 and the dots start at 745.
    _puntos->move(margen + 8, h - 24 - 28 - _puntos->height() / 2);
    _omitir->raise();
    _principal->raise();
    _puntos->raise();
}

void OnboardingScreen::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (_tarjetas.size() < paginasOnboarding().size()) {
        // Several paints may queue this before it runs; the extra calls find the cards complete
        // and return. Deleting the screen cancels a pending one.
        QTimer::singleShot(0, this, &OnboardingScreen::completarTarjetas); // after this frame reached the screen
    }
}

void OnboardingScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason); // the keys work at once
}

} // namespace korvel::ui
