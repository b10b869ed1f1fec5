/*
 * Covers its parent with a dark layer and walks through a fixed list of steps on a single reused
 * card. The constructor builds the labels and buttons once; mostrarPaso rewrites their texts and
 * colours for a step index, then has colocarTarjeta size and centre the card for the new content.
 * Resizes of the parent arrive through eventFilter, which stretches the cover, and resizeEvent
 * then places the card again. Ending the tour only runs the callback: the overlay neither hides
 * nor deletes itself.
 */
#include "app/presentation/widgets/pos/pos_tour_overlay.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"

#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

namespace {

constexpr int kMargen = 24;
constexpr int kAnchoMaximo = 500;
// From this overlay width on, the card stops at kAnchoMaximo; below it, the card fills the width
// between the margins.
constexpr int kPantallaAncha = 750;
constexpr int kFundido = 300;

} // namespace

// Built on the first call and kept until exit, so the reference stays valid. The order here is the
// order shown, and the badge and the last button take the count from the list. Accents are stored
// as roles and turned into colours each time a step is shown.
const std::vector<TourStep>& PosTourOverlay::pasos() {
    static const std::vector<TourStep> lista{
        {QStringLiteral("Buscador y Escáner 🔍"),
         QStringLiteral("Busca productos al instante por su nombre o SKU. Puedes activar el Escáner Continuo para "
                        "agregar productos rápidamente usando la cámara."),
         core::MaterialIcon("qr_code_scanner"), theme::Rol::primario,
         QStringLiteral("Ubicado en la parte superior del POS")},
        {QStringLiteral("Categorías y Favoritos ⭐"),
         QStringLiteral("Filtra tus productos con el menú horizontal de categorías. Mantén presionado cualquier "
                        "producto para agregarlo a tu barra de favoritos."),
         core::MaterialIcon("star"), theme::Rol::aviso, QStringLiteral("Barra deslizable en la parte superior")},
        {QStringLiteral("Mapa de Mesas Interactivo 🪑"),
         QStringLiteral("Presiona el selector de mesas para abrir tu plano físico. Puedes crear áreas y mover las "
                        "mesas libremente haciendo zoom táctil."),
         core::MaterialIcon("table_restaurant"), theme::Rol::primarioClaro,
         QStringLiteral("Botón de mesa en la barra de navegación superior")},
        {QStringLiteral("Pedidos B2C en Tiempo Real 🔔"),
         QStringLiteral("Recibe al instante pedidos que tus clientes hagan desde la app de Marevia. Revisa los "
                        "pedidos para preparar o entregar aquí."),
         core::MaterialIcon("notifications_active"), theme::Rol::violeta,
         QStringLiteral("Campana de notificaciones superior")},
        {QStringLiteral("Drawer de Configuración ⚙\uFE0F"),
         QStringLiteral("Desliza el Drawer para configurar tus impresoras de tickets por Bluetooth/Red, realizar "
                        "tus cortes de caja de turno, configurar cupones y dar de alta empleados."),
         core::MaterialIcon("settings"), theme::Rol::textoApagado, QStringLiteral("Menú de tres líneas (hamburguesa)")},
    };
    return lista;
}

PosTourOverlay::PosTourOverlay(std::function<void()> alCompletar, QWidget* parent)
    : QWidget(parent), _alCompletar(std::move(alCompletar)) {
    setObjectName(QStringLiteral("PosTourOverlay"));
    // Keeps mouse events the overlay does not handle from travelling up to the parent, the very
    // screen it covers.
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);

    _tarjeta = new QFrame(this);
    _tarjeta->setObjectName(QStringLiteral("tarjetaTour"));
    _tarjeta->setStyleSheet(theme::hoja("#tarjetaTour { background: @superficie; border-radius: 24px; }"));
    auto* sombra = new QGraphicsDropShadowEffect(_tarjeta);
    sombra->setBlurRadius(36);
    sombra->setOffset(0, 12);
    sombra->setColor(theme::color(theme::Rol::sombra));
    // The card takes ownership of the effect and deletes it when another replaces it, which
    // mostrarPaso relies on.
    _tarjeta->setGraphicsEffect(sombra);
    auto* columna = new QVBoxLayout(_tarjeta);
    columna->setContentsMargins(24, 20, 24, 24);
    columna->setSpacing(12);

    auto* cabecera = new QHBoxLayout;
    // Labels and buttons made without a parent become the card's children through their layout:
    // those in this row when addLayout attaches it to the column, those added straight to the
    // column at once.
    _insignia = new QLabel;
    _insignia->setObjectName(QStringLiteral("pasoTour"));
    _insignia->setFont(core::AppFonts::font(11, core::FontWeight::bold));
    cabecera->addWidget(_insignia, 0, Qt::AlignVCenter);
    cabecera->addStretch(1);
    auto* cerrar = new QToolButton;
    cerrar->setObjectName(QStringLiteral("cerrarTour"));
    cerrar->setIcon(core::MaterialIcon("close").icon(20, theme::color(theme::Rol::textoSecundario)));
    cerrar->setIconSize(QSize(20, 20));
    cerrar->setFixedSize(44, 44);
    cerrar->setToolTip(QStringLiteral("Cerrar"));
    cerrar->setAccessibleName(QStringLiteral("Cerrar"));
    cerrar->setCursor(Qt::PointingHandCursor);
    cerrar->setStyleSheet(theme::hoja("QToolButton#cerrarTour { background: transparent; border: none; "
                                      "border-radius: 22px; } QToolButton#cerrarTour:hover { background: "
                                      "@superficieApagada; }"));
    connect(cerrar, &QToolButton::clicked, this, &PosTourOverlay::completar);
    cabecera->addWidget(cerrar);
    columna->addLayout(cabecera);

    _icono = new QLabel;
    _icono->setObjectName(QStringLiteral("iconoTour"));
    _icono->setFixedSize(80, 80);
    _icono->setAlignment(Qt::AlignCenter);
    columna->addWidget(_icono, 0, Qt::AlignHCenter);

    _titulo = new QLabel;
    _titulo->setObjectName(QStringLiteral("tituloTour"));
    _titulo->setFont(core::AppFonts::font(22, core::FontWeight::black));
    _titulo->setAlignment(Qt::AlignCenter);
    _titulo->setWordWrap(true);
    columna->addWidget(_titulo);

    _ubicacion = new QLabel;
    _ubicacion->setObjectName(QStringLiteral("ubicacionTour"));
    QFont fuenteUbicacion = core::AppFonts::font(10, core::FontWeight::extraBold);
    fuenteUbicacion.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    _ubicacion->setFont(fuenteUbicacion);
    _ubicacion->setAlignment(Qt::AlignCenter);
    _ubicacion->setWordWrap(true);
    columna->addWidget(_ubicacion);

    _descripcion = new QLabel;
    _descripcion->setObjectName(QStringLiteral("descripcionTour"));
    _descripcion->setFont(core::AppFonts::font(14));
    _descripcion->setAlignment(Qt::AlignCenter);
    _descripcion->setWordWrap(true);
    // Rich text is needed for the line height that mostrarPaso sets, and is why it escapes the
    // description first.
    _descripcion->setTextFormat(Qt::RichText);
    columna->addWidget(_descripcion);
    columna->addSpacing(8);

    auto* botones = new QHBoxLayout;
    botones->setSpacing(12);
    _atras = new QPushButton(QStringLiteral("Atrás"));
    _atras->setObjectName(QStringLiteral("atrasTour"));
    _atras->setMinimumHeight(48);
    _atras->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(_atras, theme::Estilo::botonSecundario);
    // The lower bound keeps the index valid, though the button is hidden on the first step anyway.
    connect(_atras, &QPushButton::clicked, this, [this] { mostrarPaso(std::max(0, _paso - 1)); });
    botones->addWidget(_atras, 1);
    _siguiente = new QPushButton;
    _siguiente->setObjectName(QStringLiteral("siguienteTour"));
    _siguiente->setMinimumHeight(48);
    _siguiente->setCursor(Qt::PointingHandCursor);
    _siguiente->setDefault(true);
    theme::aplicarEstilo(_siguiente, theme::Estilo::botonPrimario);
    connect(_siguiente, &QPushButton::clicked, this, [this] {
        // With five steps the last index is 4: 4 + 1 >= 5 ends the tour, while index 3 moves on to
        // 4.
        if (_paso + 1 >= static_cast<int>(pasos().size())) {
            completar();
        } else {
            mostrarPaso(_paso + 1);
        }
    });
    // Takes twice the width of the back button, and the whole row on the first step, where that
    // one is hidden.
    botones->addWidget(_siguiente, 2);
    columna->addLayout(botones);

    if (parent != nullptr) {
        // A child does not follow its parent's size by itself, so the overlay watches the parent
        // for resizes. Without a parent it keeps its own size.
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    // _paso is already 0, so this first call counts as no change: the card appears without a fade
    // and keeps the shadow set above.
    mostrarPaso(0);
}

void PosTourOverlay::mostrarPaso(int paso) {
    // Compared before _paso is overwritten, since only a real change of step fades.
    const bool cambio = paso != _paso;
    _paso = paso;
    // The index must be within the list; at() throws for any other, including a negative one,
    // which the cast turns into a huge value.
    const TourStep& s = pasos().at(static_cast<std::size_t>(paso));
    const QColor acento = theme::color(s.acento);
    QColor tinte = acento;
    tinte.setAlphaF(0.1);
    // Indexes start at 0 and the badge at 1, so the first of five reads "Paso 1 de 5".
    _insignia->setText(QStringLiteral("Paso %1 de %2").arg(paso + 1).arg(pasos().size()));
    _insignia->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 10px; padding: 4px 10px;")
                                 .arg(core::cssColor(tinte), acento.name()));
    _icono->setPixmap(s.icono.pixmap(40, acento));
    // The radius is half of the label's fixed 80 px, which makes the background a circle.
    _icono->setStyleSheet(QStringLiteral("background: %1; border-radius: 40px;").arg(core::cssColor(tinte)));
    _titulo->setText(s.titulo);
    _titulo->setStyleSheet(theme::hoja("color: @tinta;"));
    _ubicacion->setText(s.ubicacion.toUpper());
    _ubicacion->setStyleSheet(QStringLiteral("color: %1;").arg(acento.name()));
    _descripcion->setText(
        QStringLiteral("<div style=\"line-height:150%\">%1</div>").arg(s.descripcion.toHtmlEscaped()));
    _descripcion->setStyleSheet(theme::hoja("color: @textoMedio;"));
    _atras->setVisible(paso > 0);
    _siguiente->setText(paso + 1 == static_cast<int>(pasos().size()) ? QStringLiteral("¡Comenzar a Vender!")
                                                                     : QStringLiteral("Siguiente"));
    // Comes after the texts and the back button are set, because the wrapped height depends on
    // them and differs between steps.
    colocarTarjeta();
    if (cambio) {
        // Each step fades in over the last; the shadow goes while it fades (one effect per widget).
        auto* fundido = new QGraphicsOpacityEffect(_tarjeta);
        // Deletes the previous effect. If a fade is still running, its animation is a child of
        // that effect and goes with it, so its finished handler cannot put the shadow back in the
        // middle of the new fade.
        _tarjeta->setGraphicsEffect(fundido);
        auto* animacion = new QPropertyAnimation(fundido, "opacity", fundido);
        animacion->setDuration(kFundido);
        animacion->setStartValue(0.0);
        animacion->setEndValue(1.0);
        connect(animacion, &QPropertyAnimation::finished, _tarjeta, [tarjeta = _tarjeta] {
            // Replacing the shadow deleted it, so it is built again. The values must match those
            // in the constructor, or the card would look different after the first change of step.
            auto* sombra = new QGraphicsDropShadowEffect(tarjeta);
            sombra->setBlurRadius(36);
            sombra->setOffset(0, 12);
            sombra->setColor(theme::color(theme::Rol::sombra));
            tarjeta->setGraphicsEffect(sombra);
        });
        animacion->start();
    }
}

void PosTourOverlay::colocarTarjeta() {
    // An overlay 1000 px wide gives min(500, 952) = 500, and one 600 px wide gives 600 - 48 = 552.
    // Below 48 px the width stops at 0 rather than going negative.
    const int ancho =
        width() >= kPantallaAncha ? std::min(kAnchoMaximo, width() - 2 * kMargen) : std::max(0, width() - 2 * kMargen);
    _tarjeta->setFixedWidth(ancho);
    // The labels wrap, so the height follows from the width. The layout answers with a negative
    // number when it has no such dependency, and the size hint is used then.
    const int alto = _tarjeta->layout()->heightForWidth(ancho);
    // The height is capped as well: in an overlay 600 px high the card gets at most 552, even if
    // its content asks for more.
    _tarjeta->setFixedHeight(
        std::min(alto > 0 ? alto : _tarjeta->sizeHint().height(), std::max(0, height() - 2 * kMargen)));
    _tarjeta->move((width() - ancho) / 2, (height() - _tarjeta->height()) / 2);
}

void PosTourOverlay::completar() {
    // The callback may be empty, in which case the closing buttons do nothing. Taking the overlay
    // off the screen is up to the callback.
    if (_alCompletar) {
        _alCompletar();
    }
}

void PosTourOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor fondo = theme::color(theme::Rol::sombra);
    // Replaces whatever alpha the role's colour has, so the screen beneath shows through at 20%.
    fondo.setAlphaF(0.8);
    p.fillRect(rect(), fondo);
}

void PosTourOverlay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Keeps the card centred and within the margins at each new size.
    colocarTarjeta();
}

// Presses on the card's plain labels end up here too, since a label showing simple text leaves
// them to its parent.
void PosTourOverlay::mousePressEvent(QMouseEvent* event) {
    event->accept(); // the screen under it stays untouched
}

void PosTourOverlay::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

bool PosTourOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        // The parent already has its new size when the event is delivered, so its rect can be
        // copied directly. The event then goes on to the parent as usual.
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

bool PosTourOverlay::event(QEvent* event) {
    // Wheel turns are consumed here so that the screen beneath does not scroll. Other events go to
    // QWidget::event, which calls the handlers above.
    if (event->type() == QEvent::Wheel) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

} // namespace korvel::ui
