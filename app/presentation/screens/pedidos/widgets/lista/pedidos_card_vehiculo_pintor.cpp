/*
 * Lays out, paints and hit-tests the vehicle section built from an order. The layout walks down
 * from the top margin through the title row, up to two lines of remarks and the wrapping phase
 * items, and stores the resulting rectangles. Painting and hit-testing only read those rectangles,
 * so both need the same section that was laid out, and painting also needs the same base font.
 * Widths are measured with the very fonts used for drawing; changing a font or a padding on one
 * side alone would cut texts or misplace them.
 */
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_vehiculo_pintor.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace korvel::ui::pedidos_card_vehiculo {

namespace {

constexpr qreal kMargen = 10;
constexpr qreal kAltoTitulo = 32;
// Also the side of the square that holds the busy spinner.
constexpr qreal kAltoElemento = 28;
constexpr qreal kSeparacion = 6;
constexpr qreal kIcono = 15;
const QColor kMarcoFondo = theme::color(theme::Rol::cieloFondo);
const QColor kMarcoBorde = theme::color(theme::Rol::cieloBorde);
const QColor kCielo = theme::color(theme::Rol::cielo);
const QColor kRojo = theme::color(theme::Rol::peligroFuerte);
const QString kCancelado = QStringLiteral("Servicio Cancelado");

// The size is set in whole pixels, with any fraction dropped, so it does not depend on the point
// size of the base font.
QFont fuente(const QFont& base, qreal px, QFont::Weight peso = QFont::Normal, bool italica = false) {
    QFont f = base;
    f.setPixelSize(static_cast<int>(px));
    f.setWeight(peso);
    f.setItalic(italica);
    return f;
}

QFont fuenteBoton(const QFont& base) {
    return fuente(base, 12, QFont::DemiBold);
}
QFont fuenteGrande(const QFont& base) {
    return fuente(base, 13, QFont::Bold);
}

// The width that `pill` fills: 10 before the icon, 15 of icon, 5 of gap, the text and 12 after it.
// A text 80 wide gives 122.
qreal anchoConIcono(const QString& texto, const QFont& f) {
    return 10 + kIcono + 5 + QFontMetricsF(f).horizontalAdvance(texto) + 12;
}

// At most `maximo` lines of `texto` in `ancho`, the last one cut with an ellipsis.
QStringList lineas(const QString& texto, const QFont& f, qreal ancho, int maximo) {
    QStringList out;
    QTextLayout layout(texto, f);
    layout.beginLayout();
    for (;;) {
        QTextLine linea = layout.createLine();
        if (!linea.isValid()) {
            break;
        }
        // The width must be set before the line's start and length are read, because it decides
        // where the text breaks.
        linea.setLineWidth(ancho);
        // On the last allowed line the whole rest of the text is elided, not just what the layout
        // put there, so the ellipsis shows that more follows. With a maximum of 2, the first pass
        // adds a plain line and the second ends here. A rest that fits is kept whole.
        if (out.size() == maximo - 1) {
            out << QFontMetricsF(f).elidedText(texto.mid(linea.textStart()), Qt::ElideRight, ancho);
            break;
        }
        out << texto.mid(linea.textStart(), linea.textLength()).trimmed();
    }
    layout.endLayout();
    return out;
}

void pill(QPainter& p, const QRectF& r, const QColor& fondo, const QColor& borde, const core::MaterialIcon& icono,
          const QString& texto, const QColor& color, const QFont& f) {
    // An invalid colour means no border; callers pass QColor() for that.
    p.setPen(borde.isValid() ? QPen(borde, 1) : Qt::NoPen);
    p.setBrush(fondo);
    // The half-pixel inset keeps the one-pixel border inside the rectangle and sharp.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    const QRectF caja(r.left() + 10, r.center().y() - kIcono / 2, kIcono, kIcono);
    icono.paint(p, caja, color);
    p.setFont(f);
    p.setPen(color);
    p.drawText(QRectF(caja.right() + 5, r.top(), r.right() - caja.right() - 5, r.height()),
               Qt::AlignLeft | Qt::AlignVCenter, texto);
}

} // namespace

// Works from top to bottom with `cy` as the running edge. A section with a title alone is 10 + 32
// + 10 = 52 high; one row of items adds 6 + 28, which makes 86.
Disposicion disponer(const SeccionVehiculo& s, qreal x, qreal y, qreal ancho, const QFont& base) {
    Disposicion d;
    const qreal izquierda = x + kMargen;
    const qreal derecha = x + ancho - kMargen;
    qreal cy = y + kMargen;
    d.icono = QRectF(izquierda, cy + 2, 28, 28);
    qreal finTitulo = derecha;
    if (s.botonGrande) {
        // The large button gets 4 more than its contents need, and the title's room then ends 8
        // before it.
        const qreal w = anchoConIcono(s.botonGrande->texto, fuenteGrande(base)) + 4;
        d.botonGrande = QRectF(derecha - w, cy, w, kAltoTitulo);
        finTitulo = d.botonGrande->left() - 8;
    }
    const QFont fNombre = fuente(base, 14, QFont::Bold);
    const QFont fChico = fuente(base, 11, QFont::DemiBold);
    // 8 of padding, a 12 icon, 4 of gap, the text and 8 of padding. Painting starts the text at
    // 24, the sum of the first three.
    const qreal anchoTapetes = 8 + 12 + 4 + QFontMetricsF(fChico).horizontalAdvance(s.tapetes) + 8;
    const qreal inicioNombre = d.icono.right() + 8;
    // The name gets what the mats pill leaves. In a section 400 wide at x = 0, without the large
    // button and with a pill of 92, that is 390 - 46 - 92 - 6 = 246. The floor of 0 keeps a very
    // narrow card from asking for a negative width.
    const qreal espacioNombre = std::max<qreal>(0, finTitulo - inicioNombre - anchoTapetes - 6);
    d.nombreVisible = QFontMetricsF(fNombre).elidedText(s.nombre, Qt::ElideRight, espacioNombre);
    const qreal anchoNombre = QFontMetricsF(fNombre).horizontalAdvance(d.nombreVisible);
    d.nombre = QRectF(inicioNombre, cy, anchoNombre, kAltoTitulo);
    // Follows the visible name rather than the right edge, so a short name keeps its pill close.
    d.tapetes = QRectF(d.nombre.right() + 6, cy + 6, anchoTapetes, 20);
    cy += kAltoTitulo;

    if (s.observaciones) {
        const QFont fObs = fuente(base, 12, QFont::Normal, true);
        d.lineasObservaciones = lineas(*s.observaciones, fObs, derecha - izquierda, 2);
        const qreal alto = QFontMetricsF(fObs).lineSpacing() * d.lineasObservaciones.size();
        d.observaciones = QRectF(izquierda, cy + 4, derecha - izquierda, alto);
        cy = d.observaciones.bottom();
    }

    // Places items left to right and wraps those that do not fit. With 200 of room, items of 122
    // and 100 do not share a row: the second would end at 228, so it goes 34 lower.
    const auto fila = [&](const std::vector<qreal>& anchos) {
        cy += kSeparacion;
        qreal cx = izquierda;
        for (const qreal w : anchos) {
            // The first item of a row never wraps, which would only leave an empty row above it.
            // One wider than the row is clamped to it instead.
            if (cx > izquierda && cx + w > derecha) {
                cx = izquierda;
                cy += kAltoElemento + kSeparacion;
            }
            d.elementos.emplace_back(cx, cy, std::min(w, derecha - izquierda), kAltoElemento);
            cx += w + kSeparacion;
        }
        cy += kAltoElemento;
    };
    switch (s.area) {
    case AreaFase::cancelada:
        fila({anchoConIcono(kCancelado, fuenteBoton(base))});
        break;
    case AreaFase::ocupada:
        fila({kAltoElemento});
        break;
    case AreaFase::elementos: {
        std::vector<qreal> anchos;
        // Must push one width per item, in order, because painting and hit-testing pair items and
        // rectangles by index.
        for (const auto& e : s.elementos) {
            anchos.push_back(anchoConIcono(e.boton ? e.boton->texto : e.chip->texto, fuenteBoton(base)));
        }
        // An empty row would still add its gap and height to the frame.
        if (!anchos.empty()) {
            fila(anchos);
        }
        break;
    }
    case AreaFase::nada:
        break;
    }
    // The frame comes last, once `cy` has reached the end of the contents; its height is what the
    // card reserves.
    d.marco = QRectF(x, y, ancho, cy + kMargen - y);
    return d;
}

// Saves and restores the painter, so the pens, brushes and render hint set here do not leak into
// the rest of the card.
void pintar(QPainter& p, const SeccionVehiculo& s, const Disposicion& d, const QFont& base) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kMarcoBorde, 1));
    p.setBrush(kMarcoFondo);
    p.drawRoundedRect(d.marco.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);

    p.setPen(Qt::NoPen);
    p.setBrush(theme::color(theme::Rol::cieloSuave));
    p.drawRoundedRect(d.icono, 8, 8);
    core::MaterialIcon("directions_car").paint(p, d.icono.adjusted(5, 5, -5, -5), kCielo);
    p.setFont(fuente(base, 14, QFont::Bold));
    p.setPen(core::brand::text);
    p.drawText(d.nombre, Qt::AlignLeft | Qt::AlignVCenter, d.nombreVisible);
    const QFont fChico = fuente(base, 11, QFont::DemiBold);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::color(theme::Rol::superficie));
    p.drawRoundedRect(d.tapetes, 10, 10);
    core::MaterialIcon("layers").paint(p, QRectF(d.tapetes.left() + 8, d.tapetes.top() + 4, 12, 12),
                                       core::brand::textSecondary);
    p.setFont(fChico);
    p.setPen(core::brand::textSecondary);
    p.drawText(d.tapetes.adjusted(24, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, s.tapetes);
    if (s.botonGrande) {
        const auto& b = *s.botonGrande;
        // The large button is filled with its accent colour and has inverse text, while the same
        // kind of button in the phase area uses the pale fill and the border.
        pill(p, *d.botonGrande, b.acento, QColor(), b.icono, b.texto, theme::color(theme::Rol::textoInverso),
             fuenteGrande(base));
    }

    if (!d.lineasObservaciones.isEmpty()) {
        const QFont fObs = fuente(base, 12, QFont::Normal, true);
        const QFontMetricsF m(fObs);
        p.setFont(fObs);
        p.setPen(core::brand::textSecondary);
        qreal ly = d.observaciones.top();
        for (const QString& l : d.lineasObservaciones) {
            // Drawing at a point takes the baseline, so the ascent is added to the line's top.
            p.drawText(QPointF(d.observaciones.left(), ly + m.ascent()), l);
            ly += m.lineSpacing();
        }
    }

    const QFont fBoton = fuenteBoton(base);
    switch (s.area) {
    case AreaFase::cancelada: {
        QColor fondo = kRojo;
        fondo.setAlphaF(0.12);
        // Relies on the layout having placed one rectangle for this area, as it does for the
        // cancelled and busy cases.
        pill(p, d.elementos.front(), fondo, QColor(), "block", kCancelado, kRojo, fBoton);
        break;
    }
    case AreaFase::ocupada: {
        const QRectF r = d.elementos.front().adjusted(6, 6, -6, -6);
        p.setPen(QPen(kCielo, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree: it starts at twelve o'clock and runs 270
        // degrees clockwise, leaving a quarter open.
        p.drawArc(r, 90 * 16, -270 * 16);
        break;
    }
    case AreaFase::elementos:
        for (size_t i = 0; i < s.elementos.size() && i < d.elementos.size(); ++i) {
            const auto& e = s.elementos[i];
            if (e.boton) {
                pill(p, d.elementos[i], e.boton->fondo, e.boton->borde, e.boton->icono, e.boton->texto, e.boton->acento,
                     fBoton);
            } else {
                pill(p, d.elementos[i], e.chip->fondo, QColor(), e.chip->icono, e.chip->texto, e.chip->color, fBoton);
            }
        }
        break;
    case AreaFase::nada:
        break;
    }
    p.restore();
}

// The title-row button is tested first and apart from the area, since it can be there when the
// area has no items. Chips are passed over, so a point on one gives no action.
std::optional<AccionLavado> accionEn(const SeccionVehiculo& s, const Disposicion& d, const QPointF& punto) {
    if (s.botonGrande && d.botonGrande && d.botonGrande->contains(punto)) {
        return s.botonGrande->accion;
    }
    if (s.area != AreaFase::elementos) {
        return std::nullopt;
    }
    for (size_t i = 0; i < s.elementos.size() && i < d.elementos.size(); ++i) {
        if (s.elementos[i].boton && d.elementos[i].contains(punto)) {
            return s.elementos[i].boton->accion;
        }
    }
    return std::nullopt;
}

} // namespace korvel::ui::pedidos_card_vehiculo
