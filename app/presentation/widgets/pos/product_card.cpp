#include "app/presentation/widgets/pos/product_card.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"

#include <QCache>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QStaticText>

#include <algorithm>
#include <cmath>

namespace korvel::ui {

namespace {

const QColor kBordeSuave = theme::color(theme::Rol::tinta, 20);
const QColor kFondoIniciales = theme::color(theme::Rol::superficieApagada);
const QColor kTextoIniciales = theme::color(theme::Rol::textoTenue);
const QColor kAzulCantidad = theme::color(theme::Rol::info);
const QColor kAmbar = theme::color(theme::Rol::avisoEstrella);
const QColor kFondoEstrella = theme::color(theme::Rol::tinta, 217);
const QColor kChipFondo = theme::color(theme::Rol::primarioSuave);
const QColor kChipTexto = theme::color(theme::Rol::infoTexto);

// A frame paints dozens of cards: fonts, shaped texts, icon glyphs and card backgrounds are made once and
// reused (a shaped text draws several times faster than a plain one).
struct Fuente {
    int clave;
    QFont font;
    QFontMetricsF metrics;
};

const Fuente& fuente(int px, QFont::Weight peso) {
    // Never destroyed, as the fonts it points to are not: a table that went at exit would leave them pointed to by
    // nothing.
    static auto* hechas = new QHash<int, Fuente*>;
    const int clave = px * 1000 + static_cast<int>(peso);
    auto it = hechas->constFind(clave);
    if (it == hechas->constEnd()) {
        QFont f;
        f.setPixelSize(px);
        f.setWeight(peso);
        it = hechas->insert(clave, new Fuente{clave, f, QFontMetricsF(f)});
    }
    return **it;
}

// The shaped text, cut with an ellipsis to `anchoMaximo` (whole pixels).
const QStaticText& estatico(const QString& texto, const Fuente& f, int anchoMaximo = 1 << 20) {
    static QCache<QString, QStaticText> cache(6000);
    const QString clave = QString::number(f.clave) + u'|' + QString::number(anchoMaximo) + u'|' + texto;
    if (QStaticText* hecho = cache.object(clave)) {
        return *hecho;
    }
    const QString cortado = f.metrics.horizontalAdvance(texto) <= anchoMaximo
                                ? texto
                                : f.metrics.elidedText(texto, Qt::ElideRight, anchoMaximo);
    auto* nuevo = new QStaticText(cortado);
    nuevo->setTextFormat(Qt::PlainText);
    nuevo->setPerformanceHint(QStaticText::AggressiveCaching);
    nuevo->prepare(QTransform(), f.font);
    cache.insert(clave, nuevo);
    return *cache.object(clave);
}

double anchoDe(const QString& t, const Fuente& f) {
    return estatico(t, f).size().width();
}

// Draws `t` centred (or left-aligned) in `caja`, cut with an ellipsis to its width.
void texto(QPainter& p, const QRectF& caja, const QString& t, const Fuente& f, const QColor& color,
           bool centrado = true) {
    // A pixel of slack: a box sized from the text's own advance must not cut it.
    const QStaticText& s = estatico(t, f, static_cast<int>(std::ceil(caja.width())) + 1);
    const QSizeF tam = s.size();
    const double x = centrado ? caja.left() + (caja.width() - tam.width()) / 2 : caja.left();
    p.setFont(f.font);
    p.setPen(color);
    p.drawStaticText(QPointF(x, caja.top() + (caja.height() - tam.height()) / 2), s);
}

void icono(QPainter& p, core::MaterialIcon icono, const QRectF& caja, const QColor& color) {
    const int lado = std::max(1, qRound(std::min(caja.width(), caja.height())));
    const qreal dpr = p.device() != nullptr ? p.device()->devicePixelRatioF() : 1.0;
    const QString clave =
        QStringLiteral("kv-icon-%1-%2-%3-%4").arg(icono.codepoint()).arg(lado).arg(color.rgba()).arg(dpr);
    QPixmap pm;
    if (!QPixmapCache::find(clave, &pm)) {
        pm = icono.pixmap(lado, color, dpr);
        QPixmapCache::insert(clave, pm);
    }
    p.drawPixmap(QRectF(caja.center().x() - lado / 2.0, caja.center().y() - lado / 2.0, lado, lado), pm,
                 QRectF(pm.rect()));
}

void pill(QPainter& p, const QRectF& r, const QColor& fondo) {
    p.setPen(Qt::NoPen);
    p.setBrush(fondo);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
}

enum class Borde {
    normal,
    poco,
    sin,
    foco
};

// The white card with its border and the grey picture box, painted once per size and border.
QPixmap fondo(QSizeF tam, qreal dpr, Borde borde, const QRectF& foto, double radioFoto, bool cajaGris) {
    const QString clave = QStringLiteral("kv-card-%1x%2-%3-%4-%5-%6-%7")
                              .arg(tam.width())
                              .arg(tam.height())
                              .arg(dpr)
                              .arg(static_cast<int>(borde))
                              .arg(foto.height())
                              .arg(radioFoto)
                              .arg(cajaGris);
    QPixmap pm;
    if (QPixmapCache::find(clave, &pm)) {
        return pm;
    }
    pm = QPixmap((tam * dpr).toSize());
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QColor color = kBordeSuave;
    double grosor = 1.0;
    switch (borde) {
    case Borde::sin:
        color = core::brand::danger;
        color.setAlphaF(0.70);
        grosor = 1.2;
        break;
    case Borde::poco:
        color = core::brand::danger;
        color.setAlphaF(0.45);
        grosor = 1.2;
        break;
    case Borde::foco:
        color = core::brand::primary;
        grosor = 2.0;
        break;
    case Borde::normal:
        break;
    }
    const QRectF card = QRectF(QPointF(0, 0), tam).adjusted(grosor / 2, grosor / 2, -grosor / 2, -grosor / 2);
    p.setPen(QPen(color, grosor));
    p.setBrush(theme::color(theme::Rol::superficie));
    p.drawRoundedRect(card, ProductCard::kRadio, ProductCard::kRadio);
    if (cajaGris) {
        p.setPen(Qt::NoPen);
        p.setBrush(kFondoIniciales);
        p.drawRoundedRect(foto, radioFoto, radioFoto);
    }
    p.end();
    QPixmapCache::insert(clave, pm);
    return pm;
}

// The picture cropped to fill the box with rounded corners, made once per picture and size.
QPixmap fotoRecortada(const QImage& imagen, const QSizeF& tam, qreal dpr, double radio) {
    const QString clave =
        QStringLiteral("kv-photo-%1-%2x%3-%4").arg(imagen.cacheKey()).arg(tam.width()).arg(tam.height()).arg(dpr);
    QPixmap pm;
    if (QPixmapCache::find(clave, &pm)) {
        return pm;
    }
    pm = QPixmap((tam * dpr).toSize());
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF caja(QPointF(0, 0), tam);
    QPainterPath recorte;
    recorte.addRoundedRect(caja, radio, radio);
    p.setClipPath(recorte);
    const QSizeF img = imagen.size();
    const double escala = std::max(caja.width() / img.width(), caja.height() / img.height());
    const QSizeF visible(caja.width() / escala, caja.height() / escala);
    p.drawImage(caja, imagen,
                QRectF((img.width() - visible.width()) / 2, (img.height() - visible.height()) / 2, visible.width(),
                       visible.height()));
    p.end();
    QPixmapCache::insert(clave, pm);
    return pm;
}

} // namespace

ProductCard::PildoraPrecio ProductCard::pildoraPrecio(const QRectF& foto, const ProductCardView& v) {
    PildoraPrecio r;
    r.px = v.compacta ? 13 : 15;
    const double altoPill = v.compacta ? 24 : 28;
    const double boton = altoPill;
    const double margen = v.compacta ? 5 : 7;
    const double cabe = foto.width() - 2 * margen;
    double anchoTexto = anchoDe(v.precio, fuente(r.px, QFont::Bold)) + 2 * r.relleno;
    // The add button is decoration: a price that needs the room takes it, then smaller figures, then less padding.
    for (int menor = r.px - 1; anchoTexto > cabe && menor >= 10; --menor) {
        r.px = menor;
        anchoTexto = anchoDe(v.precio, fuente(r.px, QFont::Bold)) + 2 * r.relleno;
    }
    if (anchoTexto > cabe) {
        r.relleno = 4;
        anchoTexto -= 8;
    }
    r.conBoton = anchoTexto <= foto.width() - boton - 3 * margen;
    const double anchoPill = std::min(anchoTexto, cabe);
    r.pildora = QRectF(foto.left() + margen, foto.bottom() - margen - altoPill, std::max(24.0, anchoPill), altoPill);
    return r;
}

void ProductCard::paint(QPainter& p, const QRectF& rect, const ProductCardView& v) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal dpr = p.device() != nullptr ? p.device()->devicePixelRatioF() : 1.0;

    const double pad = v.compacta ? 6 : 8;
    const QRectF card = rect;
    const Fuente& fNombre = fuente(v.compacta ? 13 : 14, QFont::DemiBold);
    const double altoNombre = fNombre.metrics.height();
    const bool conChip = !v.etiquetasModificadores.isEmpty();
    const double altoChip = conChip ? (v.compacta ? 18 : 20) : 0;
    const QRectF interior = card.adjusted(pad, pad, -pad, -pad);
    const double altoFoto = std::max(24.0, interior.height() - altoNombre - 4 - (conChip ? altoChip + 4 : 0));
    const QRectF foto(interior.left(), interior.top(), interior.width(), altoFoto);
    const double radioFoto = kRadio - pad / 2;
    const bool conFoto = !v.imagen.isNull();

    // Card, border and picture box.
    const Borde borde = v.resaltada ? Borde::foco : v.sinStock ? Borde::sin : v.pocoStock ? Borde::poco : Borde::normal;
    // The background and the picture are made at the card's own size and placed on whole pixels: drawn without
    // smoothing (which a widget's painter starts with) they are plain copies; with it Qt samples every pixel and
    // hands each large copy to its worker threads, which on a busy machine made a frame wait several ms.
    const bool suavizado = p.testRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawPixmap(card.topLeft(), fondo(card.size(), dpr, borde, foto.translated(-card.topLeft()), radioFoto, !conFoto));
    if (conFoto) {
        p.drawPixmap(foto.topLeft(), fotoRecortada(v.imagen, foto.size(), dpr, radioFoto));
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform, suavizado);
    if (!conFoto) {
        texto(p, foto, v.iniciales,
              fuente(static_cast<int>(std::clamp(foto.height() * 0.30, 14.0, 44.0)), QFont::ExtraBold),
              kTextoIniciales);
    }

    // Price pill bottom left and the round add button bottom right, in the category colour.
    const PildoraPrecio precio = pildoraPrecio(foto, v);
    const double margen = v.compacta ? 5 : 7;
    pill(p, precio.pildora, v.color);
    texto(p, precio.pildora.adjusted(precio.relleno, 0, -precio.relleno, 0), v.precio, fuente(precio.px, QFont::Bold),
          theme::color(theme::Rol::textoInverso));
    if (precio.conBoton) {
        const double boton = precio.pildora.height();
        const QRectF rBoton(foto.right() - margen - boton, foto.bottom() - margen - boton, boton, boton);
        pill(p, rBoton, v.color);
        icono(p, "add", rBoton.adjusted(4, 4, -4, -4), theme::color(theme::Rol::textoInverso));
    }

    // Badge at the top right, the favourite star under it (or in its place).
    double yEstrella = foto.top() + margen;
    if (v.insignia.tipo != InsigniaTarjeta::Tipo::ninguna) {
        const Fuente& fInsignia = fuente(v.compacta ? 9 : 10, QFont::ExtraBold);
        const double ancho = std::min(anchoDe(v.insignia.texto, fInsignia) + 12, card.width() - 2 * pad);
        const QRectF r(card.right() - pad - ancho, card.top() + pad, ancho, v.compacta ? 18 : 20);
        QColor tinte = v.insignia.color;
        tinte.setAlphaF(0.14);
        pill(p, r, theme::color(theme::Rol::superficie));
        pill(p, r, tinte);
        texto(p, r.adjusted(4, 0, -4, 0), v.insignia.texto, fInsignia, v.insignia.color);
        yEstrella = r.bottom() + 4;
    }
    if (v.favorito) {
        const double d = v.compacta ? 24 : 28;
        const QRectF r(foto.right() - margen - d, yEstrella, d, d);
        pill(p, r, kFondoEstrella);
        icono(p, "star", r.adjusted(5, 5, -5, -5), kAmbar);
    }

    // Quantity already in the cart, top left.
    if (const QString cantidad = textoCantidad(v.cantidad); !cantidad.isEmpty()) {
        const Fuente& fc = fuente(12, QFont::ExtraBold);
        const double ancho = std::max(22.0, anchoDe(cantidad, fc) + 12);
        const QRectF r(card.left() + pad, card.top() + pad, ancho, 22);
        p.setPen(QPen(theme::color(theme::Rol::textoInverso), 1.5));
        p.setBrush(kAzulCantidad);
        p.drawRoundedRect(r, 11, 11);
        texto(p, r, cantidad, fc, theme::color(theme::Rol::textoInverso));
    }

    // Name, one line with an ellipsis.
    const QRectF rNombre(interior.left() + 2, foto.bottom() + 4, interior.width() - 4, altoNombre);
    texto(p, rNombre, v.nombre, fNombre, core::brand::text, false);

    if (conChip) {
        const Fuente& fChip = fuente(v.compacta ? 10 : 11, QFont::DemiBold);
        const QString etiquetas = v.etiquetasModificadores.join(QStringLiteral(" • "));
        const double ancho = std::min(anchoDe(etiquetas, fChip) + altoChip + 10, interior.width());
        const QRectF r(interior.left(), rNombre.bottom() + 4, ancho, altoChip);
        pill(p, r, kChipFondo);
        icono(p, "sell", QRectF(r.left() + 4, r.top() + 3, altoChip - 6, altoChip - 6), kChipTexto);
        texto(p, r.adjusted(altoChip, 0, -6, 0), etiquetas, fChip, kChipTexto, false);
    }
    p.restore();
}

} // namespace korvel::ui
