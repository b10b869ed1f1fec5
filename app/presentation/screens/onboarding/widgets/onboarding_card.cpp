/*
 * Supplies the content of the introduction slides and builds the widget tree that shows one of
 * them. The OnboardingCard constructor turns one OnboardingPageData into a scrollable canvas with
 * a centred card, choosing the hero widget and leaving out the chip section when there are no
 * chips. The slide's accent and the theme give the colours, mostly through one style sheet matched
 * by object name. Later size changes only adjust margins, in resizeEvent, which relies on the
 * layouts the constructor installed.
 */
#include "app/presentation/screens/onboarding/widgets/onboarding_card.h"

#include "app/core/theme/brand_logo.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/screens/onboarding/widgets/multiplatform_illustration.h"
#include "app/presentation/widgets/etiqueta_medida.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/sombra_suave.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

using theme::Rol;

const std::vector<OnboardingPageData>& paginasOnboarding() {
    // Built on the first call and shared by reference afterwards, so the theme colours are read
    // once, at that moment. The third slide stores a function instead of a widget: each call makes
    // a new drawing, and the shared data owns none.
    static const std::vector<OnboardingPageData> paginas = {
        {QStringLiteral(":/assets/images/iconopos_ios.png"),
         {},
         QStringLiteral("Korvel Quillmar"),
         QStringLiteral("Tu negocio al día"),
         QStringLiteral("Diseñado para que cualquier negocio o emprendimiento venda desde su casa o local físico. "
                        "Controla pedidos, caja e inventario de forma muy sencilla."),
         theme::color(Rol::primarioClaro),
         {{"point_of_sale", QStringLiteral("Punto de venta")},
          {"payments", QStringLiteral("Caja y cortes")},
          {"inventory_2", QStringLiteral("Inventario")}}},
        {QStringLiteral(":/assets/images/icono_korvel.png"),
         {},
         QStringLiteral("Korvel Marevia"),
         QStringLiteral("Comercio local"),
         QStringLiteral("Tu catálogo se sincroniza con la app de clientes \"Korvel Marevia\", permitiendo que los "
                        "compradores de tu zona te descubran y pidan directamente."),
         theme::color(Rol::exito),
         {{"sync", QStringLiteral("Catálogo sincronizado")},
          {"visibility", QStringLiteral("Visibilidad local")},
          {"shopping_bag", QStringLiteral("Pedidos directos")}}},
        {QString(),
         [] { return new MultiplatformIllustration; },
         QStringLiteral("Móvil, Tablet y Windows"),
         QStringLiteral("En cualquier dispositivo"),
         QStringLiteral("Opera tu punto de venta desde tu celular, tablet o computadora Windows con sincronización en "
                        "la nube. Trabaja en equipo y mantén tu negocio conectado."),
         theme::color(Rol::violetaClaro),
         {{"smartphone", QStringLiteral("Celular y tablet")},
          {"desktop_windows", QStringLiteral("POS en Windows")},
          {"cloud_done", QStringLiteral("Sincronización en la nube")}}},
    };
    return paginas;
}

BrandTile::BrandTile(const QString& inicial, const QColor& acento, int lado, QWidget* parent)
    : QWidget(parent), _inicial(inicial), _acento(acento) {
    setFixedSize(lado, lado);
}

void BrandTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF caja = rect();
    QLinearGradient degradado(caja.topLeft(), caja.bottomRight());
    degradado.setColorAt(0, _acento.lighter(125));
    degradado.setColorAt(1, _acento.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(degradado);
    // The corner and the letter scale with the tile: a side of 96 gives a corner radius of about
    // 21 and a letter at pixel size 48.
    p.drawRoundedRect(caja, caja.width() * 0.22, caja.width() * 0.22);
    QFont letra = font();
    letra.setPixelSize(int(caja.height() * 0.5));
    letra.setWeight(QFont::ExtraBold);
    p.setFont(letra);
    p.setPen(theme::color(Rol::textoInverso));
    p.drawText(caja, Qt::AlignCenter, _inicial);
}

namespace {

// The picture in a white rounded frame of 112 over a glow of 132 in the accent.
class HeroImagen : public QWidget {
public:
    HeroImagen(const OnboardingPageData& pagina, QWidget* parent) : QWidget(parent), _acento(pagina.acento) {
        setFixedSize(132, 132);
        const qreal dpr = devicePixelRatioF();
        // The slide's own file comes first. Without it, a title ending in "Quillmar" gets the
        // platform logo, and other titles leave _imagen null.
        if (QFile::exists(pagina.imagen)) {
            _imagen = QPixmap(pagina.imagen);
        } else if (pagina.titulo.endsWith(u"Quillmar")) {
            _imagen = core::logoPlataforma(96, dpr);
        }
        // Null also covers a file that exists but cannot be decoded, so the check is on the pixmap
        // and not on the path.
        if (_imagen.isNull()) {
            // The picture did not ship: the brand's tile in its place.
            auto* tile = new BrandTile(pagina.titulo.section(u' ', -1).left(1), pagina.acento, 96, this);
            // Centres the tile in the widget: (132 - 96) / 2 = 18. Being a child, it is painted
            // after paintEvent and so lies over the white frame. Its letter comes from the title's
            // last word: "Korvel Marevia" gives "M".
            tile->move(18, 18);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The radius of 66 is half the widget's side, so the glow reaches alpha 0 right at the
        // edge and shows no hard rim.
        QRadialGradient brillo(rect().center(), 66);
        brillo.setColorAt(0, QColor(_acento.red(), _acento.green(), _acento.blue(), 90));
        brillo.setColorAt(1, QColor(_acento.red(), _acento.green(), _acento.blue(), 0));
        p.setPen(Qt::NoPen);
        p.setBrush(brillo);
        p.drawEllipse(rect());
        const QRectF marco(10, 10, 112, 112);
        p.setBrush(theme::color(Rol::superficie));
        p.drawRoundedRect(marco, 26, 26);
        if (!_imagen.isNull()) {
            QPainterPath recorte;
            // Taking 8 off each side of the 112 frame leaves 96, the size asked of logoPlataforma.
            // drawPixmap stretches a picture of another size to this square, and the clip rounds
            // its corners.
            const QRectF dentro = marco.adjusted(8, 8, -8, -8);
            recorte.addRoundedRect(dentro, 20, 20);
            p.setClipPath(recorte);
            p.drawPixmap(dentro.toRect(), _imagen);
        }
    }

private:
    QColor _acento;
    QPixmap _imagen;
};

// alfa goes from 0 to 255, not from 0 to 1: the badge's 28 is about 11 percent opaque.
QString rgba(const QColor& c, int alfa) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alfa);
}

// One sheet for the whole card: a sheet on each of its widgets made each one restyle itself again when the layout
// took it in, the main cost of the introduction's first frame.
QString hojaTarjeta(const QColor& acento) {
    // The theme part uses @ names and the accent part %1 to %4. The call to arg binds tighter than
    // the +, so it fills only the second literal and never scans the theme part.
    return theme::hoja("#tarjetaOnboarding { background: @superficie; border: 1px solid @borde; border-radius: 24px; }"
                       "#tituloOnboarding { color: @tinta; font-size: 28px; font-weight: 800; }"
                       "#descripcionOnboarding { color: @textoSecundario; font-size: 15px; }"
                       "#divisorOnboarding { background: @borde; }"
                       "#textoChip { color: @textoFuerte; font-size: 12px; font-weight: 600; }") +
           QStringLiteral("#marcoVisual { background: %1; border-radius: 18px; }"
                          "#insigniaOnboarding { color: %2; background: %3; border-radius: 11px; padding: 4px 12px; "
                          "font-size: 11px; font-weight: 800; letter-spacing: 1.5px; }"
                          "#chipOnboarding { background: %4; border-radius: 14px; }")
               .arg(rgba(acento, 20), acento.name(), rgba(acento, 28), rgba(acento, 24));
}

} // namespace

OnboardingCard::OnboardingCard(const OnboardingPageData& pagina, QWidget* parent) : QWidget(parent) {
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("desplazamientoTarjeta"));
    // The canvas follows the viewport's size, which lets the stretches above and below centre the
    // card. When the content needs more height than the window has, the canvas stays taller and
    // scrolls.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, #lienzoTarjeta { background: transparent; }"));
    // Made without a parent because setWidget takes ownership of it.
    auto* lienzo = new QWidget;
    lienzo->setObjectName(QStringLiteral("lienzoTarjeta"));
    scroll->setWidget(lienzo);
    auto* externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->addWidget(scroll);

    auto* centrado = new QVBoxLayout(lienzo);
    centrado->setContentsMargins(24, 56, 24, 96); // room for "Omitir" above, the dots and the button below
    centrado->addStretch();
    // Made in place, each widget inside its parent before its first style: nothing is restyled on the way in.
    _tarjeta = new QWidget(lienzo);
    _tarjeta->setObjectName(QStringLiteral("tarjetaOnboarding"));
    _tarjeta->setMaximumWidth(520);
    // Makes the plain QWidget draw the sheet's whole box: background, border and rounded corners.
    _tarjeta->setAttribute(Qt::WA_StyledBackground, true);
    _tarjeta->setStyleSheet(hojaTarjeta(pagina.acento));
    // Not aligned: the card takes the width the side margins leave (at most 520, see resizeEvent), so its height
    // follows its wrapped texts and chips at that width.
    centrado->addWidget(_tarjeta);
    centrado->addStretch();
    new SombraSuave(_tarjeta,
                    {36, {0, 10}, QColor(pagina.acento.red(), pagina.acento.green(), pagina.acento.blue(), 50), 24});

    auto* columna = new QVBoxLayout(_tarjeta);
    // The same widget as _tarjeta. resizeEvent reaches the column's margins through its layout, so
    // the column has to stay installed directly on it.
    _interior = _tarjeta;
    columna->setContentsMargins(28, 28, 28, 28);
    columna->setSpacing(14);

    QWidget* hero = nullptr;
    // The slide's drawing is used only when no image path is given. A path to a missing file still
    // goes to HeroImagen, which has its own fallbacks, and so does a slide with neither image nor
    // drawing.
    if (pagina.imagen.isEmpty() && pagina.visual) {
        auto* marco = new QWidget(_tarjeta);
        marco->setObjectName(QStringLiteral("marcoVisual"));
        marco->setFixedSize(220, 124);
        marco->setAttribute(Qt::WA_StyledBackground, true);
        auto* dentro = new QVBoxLayout(marco);
        // 124 minus 2 above and 2 below leaves 120, exactly the height of
        // MultiplatformIllustration.
        dentro->setContentsMargins(0, 2, 0, 2);
        dentro->addWidget(pagina.visual(), 0, Qt::AlignCenter);
        hero = marco;
    } else {
        hero = new HeroImagen(pagina, _tarjeta);
        hero->setObjectName(QStringLiteral("heroOnboarding"));
    }
    columna->addWidget(hero, 0, Qt::AlignHCenter);

    auto* insignia = new EtiquetaMedida(pagina.insignia.toUpper(), _tarjeta);
    // The object names are the link to the selectors in hojaTarjeta. Changing a name on one side
    // alone drops that widget's style without an error.
    insignia->setObjectName(QStringLiteral("insigniaOnboarding"));
    // Aligned, so the badge keeps its own width and its rounded background hugs the text. The
    // title and the description are added without alignment to fill the column, which is the width
    // they wrap at.
    columna->addWidget(insignia, 0, Qt::AlignHCenter);

    auto* titulo = new EtiquetaMedida(pagina.titulo, _tarjeta);
    titulo->setObjectName(QStringLiteral("tituloOnboarding"));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setWordWrap(true);
    columna->addWidget(titulo);

    auto* descripcion = new EtiquetaMedida(pagina.descripcion, _tarjeta);
    descripcion->setObjectName(QStringLiteral("descripcionOnboarding"));
    descripcion->setAlignment(Qt::AlignCenter);
    descripcion->setWordWrap(true);
    columna->addWidget(descripcion);

    // The divider belongs to the chips: a slide without chips gets neither, and the card ends at
    // the description.
    if (!pagina.chips.empty()) {
        auto* divisor = new QWidget(_tarjeta);
        divisor->setObjectName(QStringLiteral("divisorOnboarding"));
        divisor->setFixedHeight(1);
        divisor->setAttribute(Qt::WA_StyledBackground, true);
        columna->addWidget(divisor);
        auto* chips = new QWidget(_tarjeta);
        auto* flujo = new FlowLayout(chips, 8, 8);
        for (const auto& item : pagina.chips) {
            auto* chip = new QWidget(chips);
            chip->setObjectName(QStringLiteral("chipOnboarding"));
            chip->setAttribute(Qt::WA_StyledBackground, true);
            auto* fila = new QHBoxLayout(chip);
            fila->setContentsMargins(10, 5, 12, 5);
            fila->setSpacing(6);
            auto* icono = new EtiquetaMedida(QString(), chip);
            // The icon is drawn in the accent for the pixel ratio known while the card is being
            // built.
            icono->setPixmap(item.icono.pixmap(16, pagina.acento, devicePixelRatioF()));
            fila->addWidget(icono);
            auto* etiqueta = new EtiquetaMedida(item.etiqueta, chip);
            etiqueta->setObjectName(QStringLiteral("textoChip"));
            fila->addWidget(etiqueta);
            flujo->addWidget(chip);
        }
        columna->addWidget(chips);
    }
}

void OnboardingCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Narrow windows: smaller side margins and inner spacing.
    const int ancho = event->size().width();
    const bool estrecha = ancho < 420;
    // Beyond the minimum margin, the spare width is split evenly so the card stops at 520. A width
    // of 900 gives (900 - 520) / 2 = 190 per side; 500 gives a negative half, so 24 wins and the
    // card is 452 wide; 400 counts as narrow and takes 16, for a card of 368.
    const int margen = std::max(estrecha ? 16 : 24, (ancho - 520) / 2);
    // The canvas is not kept as a member, so it is looked up by the name set in the constructor.
    // findChild searches the whole tree, which it needs to do because the canvas sits inside the
    // scroll area.
    if (auto* lienzo = findChild<QWidget*>(QStringLiteral("lienzoTarjeta"))) {
        // The top and bottom values repeat the constructor's. Change them together, or the first
        // resize undoes the new ones.
        lienzo->layout()->setContentsMargins(margen, 56, margen, 96);
    }
    _interior->layout()->setContentsMargins(estrecha ? 20 : 28, 28, estrecha ? 20 : 28, 28);
}

} // namespace korvel::ui
