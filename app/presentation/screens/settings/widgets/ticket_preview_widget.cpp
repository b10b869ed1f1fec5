/*
 * Paints a sample sale ticket that follows the ticket settings. The data is first turned into a
 * flat list of rows by filas, and that list is the single source for the height, the painted
 * picture and the plain text from textos. setDatos replaces data, rows and logo together, so
 * painting only walks what is ready. altoFila gives a row's height to both the size calculation
 * and paintEvent, which keeps the paper exactly as long as its content.
 */
#include "app/presentation/screens/settings/widgets/ticket_preview_widget.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace korvel::ui {

using theme::Rol;

namespace {

// Inset in pixels between the paper's edge and its content, on all four sides.
constexpr int kMargen = 24;
constexpr int kAnchoPapel = 340;
constexpr double kInterlineado = 1.3;
const QString kLinea = QString(32, u'-');

// `puntos` is applied as a pixel size, so the text does not scale with the screen's point size.
// The style hint asks for another typewriter face where Courier is not installed.
QFont fuente(int puntos, bool negrita) {
    QFont f(QStringLiteral("Courier"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(puntos);
    f.setBold(negrita);
    return f;
}

// Spacers, the logo and the QR carry their own height; text rows derive it from the font. A font
// 14 px high gives 14 * 1.3 = 18.2, rounded up to 19.
int altoFila(const TicketPreviewWidget::Fila& f) {
    using T = TicketPreviewWidget::Fila::Tipo;
    if (f.tipo == T::espacio || f.tipo == T::logo || f.tipo == T::qr) {
        return f.alto;
    }
    return static_cast<int>(std::ceil(QFontMetrics(fuente(f.puntos, f.negrita)).height() * kInterlineado));
}

} // namespace

TicketPreviewWidget::TicketPreviewWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TicketPreviewWidget"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMinimumWidth(260);
    // Rows for the default data, so that the size hint is meaningful before the first setDatos.
    _filas = filas(_datos);
}

// _datos is stored first because the later steps read it. A setting can add or remove rows, so the
// layout must be told about the new height as well as the repaint.
void TicketPreviewWidget::setDatos(const Datos& datos) {
    _datos = datos;
    _filas = filas(_datos);
    cargarLogo();
    updateGeometry();
    update();
}

// The row initialisers are positional: type, text, quantity, amount, bold, size, dim, height. Only
// spacer, logo and QR rows set the last one.
std::vector<TicketPreviewWidget::Fila> TicketPreviewWidget::filas(const Datos& d) {
    using T = Fila::Tipo;
    const auto& s = d.settings;
    std::vector<Fila> out;
    const auto centrada = [&](const QString& texto, bool negrita = false, int puntos = 12, bool tenue = false) {
        out.push_back({T::centrada, texto, {}, {}, negrita, puntos, tenue, 0});
    };
    const auto izquierda = [&](const QString& texto) {
        out.push_back({T::izquierda, texto, {}, {}, false, 12, false, 0});
    };
    const auto espacio = [&](int alto) { out.push_back({T::espacio, {}, {}, {}, false, 12, false, alto}); };
    const auto detalle = [&](const QString& cantidad, const QString& texto, const QString& monto,
                             bool negrita = false) {
        out.push_back({T::detalle, texto, cantidad, monto, negrita, 12, false, 0});
    };
    // The row is reserved even when no image could be loaded, and paintEvent then draws a
    // placeholder. Its 60 px match the square painted there.
    if (s.showLogo) {
        out.push_back({T::logo, {}, {}, {}, false, 12, false, 60});
        espacio(12);
    }
    centrada(d.nombreNegocio.toUpper(), true, 14);
    if (d.telefono && !d.telefono->trimmed().isEmpty()) {
        centrada(QStringLiteral("Tel: ") + d.telefono->trimmed(), false, 11);
    }
    centrada(QStringLiteral("TICKET DE VENTA"));
    espacio(6);
    centrada(kLinea);
    izquierda(QStringLiteral("Folio: #A-0024"));
    izquierda(QStringLiteral("Fecha: 06/06/2026  Hora: 19:42"));
    izquierda(QStringLiteral("Modalidad: A DOMICILIO"));
    izquierda(QStringLiteral("Dirección: Av. Hidalgo 123, Col. Centro"));
    if (s.showServer) {
        izquierda(QStringLiteral("Le atendió: ") + d.atendio);
    }
    if (s.showMapsQr) {
        centrada(QStringLiteral("UBICACIÓN GPS (GOOGLE MAPS)"), true, 10);
        // 52 px hold the 48 px icon with 2 px above and below.
        out.push_back({T::qr, {}, {}, {}, false, 12, false, 52});
        centrada(QStringLiteral("Escanea para abrir en Maps"), false, 9, true);
    }
    centrada(kLinea);
    if (s.showProducts) {
        // The quantity column exists only while quantities are shown.
        const auto q = [&](const char* c) { return s.showQuantity ? QString::fromLatin1(c) : QString(); };
        detalle(q("1x"), QStringLiteral("Hamburguesa Clásica"), QStringLiteral("$120.00"));
        // Without a quantity the text starts at the left edge of the row, so the two leading
        // spaces make the indent.
        detalle(QString(), QStringLiteral("  * Con Extra Queso"), QString());
        detalle(q("2x"), QStringLiteral("Papas Sazonadas"), QStringLiteral("$90.00"));
        detalle(q("1x"), QStringLiteral("Refresco Cola Norte"), QStringLiteral("$35.00"));
        centrada(kLinea);
    }
    // The sample figures agree with each other: 120 + 90 + 35 = 245, and 300 - 245 = 55 in change.
    // Shipping is zero, so hiding its row leaves the total right. Keep them in step when editing a
    // price.
    if (s.showTotal) {
        detalle({}, QStringLiteral("Subtotal:"), QStringLiteral("$245.00"));
        if (s.showShipping) {
            detalle({}, QStringLiteral("Envío:"), QStringLiteral("$0.00"));
        }
        detalle({}, QStringLiteral("TOTAL:"), QStringLiteral("$245.00"), true);
        centrada(QStringLiteral("- - - - - - - - - - - - - - - -"));
        detalle({}, QStringLiteral("Pago: EFECTIVO"), QStringLiteral("$300.00"));
        detalle({}, QStringLiteral("Cambio:"), QStringLiteral("$55.00"));
        centrada(kLinea);
    }
    espacio(6);
    centrada(QStringLiteral("¡Gracias por su preferencia!"), true);
    espacio(12);
    return out;
}

// One string per row that has text, its non-empty parts in reading order, such as "1x Hamburguesa
// Clásica $120.00". Spacers, logo and QR add nothing.
QStringList TicketPreviewWidget::textos() const {
    QStringList out;
    for (const Fila& f : _filas) {
        QStringList partes;
        for (const QString& p : {f.cantidad, f.texto, f.monto}) {
            if (!p.isEmpty()) {
                partes << p;
            }
        }
        if (!partes.isEmpty()) {
            out << partes.join(u' ');
        }
    }
    return out;
}

void TicketPreviewWidget::cargarLogo() {
    const QString ruta = _datos.settings.logoLocalPath.value_or(QString());
    if (ruta == _rutaLogo) {
        return;
    }
    // The path is remembered before loading, so an unreadable file is not tried again on each
    // setDatos, and the old image is dropped so that it cannot stand in for the new one.
    _rutaLogo = ruta;
    _logoGris = {};
    if (ruta.isEmpty()) {
        return;
    }
    QImage imagen(ruta);
    if (imagen.isNull()) {
        return;
    }
    // Scaled to twice the 60 px square to keep detail on dense screens; a 400x200 image becomes
    // 120x60. The conversion to ARGB32 is what allows each scan line to be read as QRgb below.
    imagen = imagen.scaled(60 * 2, 60 * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                 .convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < imagen.height(); ++y) {
        auto* fila = reinterpret_cast<QRgb*>(imagen.scanLine(y));
        for (int x = 0; x < imagen.width(); ++x) {
            const QRgb c = fila[x];
            // Rec. 709 luminance weights; they add up to 1, so the result stays within 0 to 255.
            // Pure red gives 54. Alpha is kept, so transparent areas remain transparent.
            const int l = static_cast<int>(std::lround(0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c)));
            fila[x] = qRgba(l, l, l, qAlpha(c));
        }
    }
    _logoGris = imagen;
}

int TicketPreviewWidget::altoContenido() const {
    int alto = 0;
    for (const Fila& f : _filas) {
        alto += altoFila(f);
    }
    return alto + 2 * kMargen;
}

QSize TicketPreviewWidget::sizeHint() const {
    // The extra 8 px leave room for the paper's 2 px top offset and the shadow, which reaches 3 px
    // below the paper.
    return {kAnchoPapel, altoContenido() + 8};
}

// The width does not matter because no row wraps: each is drawn on one line and long descriptions
// are elided.
int TicketPreviewWidget::heightForWidth(int) const {
    return altoContenido() + 8;
}

void TicketPreviewWidget::paintEvent(QPaintEvent*) {
    using T = Fila::Tipo;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The paper shrinks with the widget but never exceeds kAnchoPapel. At 260 px it is 252 wide
    // with 4 px on each side; at 500 px it stays 340 and is centred with 80.
    const int ancho = std::min(width() - 8, kAnchoPapel);
    const QRectF papel((width() - ancho) / 2.0, 2, ancho, altoContenido());
    // A soft shadow under off-white paper with a thin border.
    p.setPen(Qt::NoPen);
    QColor sombra = theme::color(Rol::sombra);
    sombra.setAlpha(18);
    p.setBrush(sombra);
    p.drawRoundedRect(papel.translated(0, 3), 6, 6);
    p.setBrush(theme::color(Rol::superficieTenue));
    p.setPen(QPen(theme::color(Rol::borde), 1));
    p.drawRoundedRect(papel, 6, 6);

    const QRectF area = papel.adjusted(kMargen, kMargen, -kMargen, -kMargen);
    const QColor tinta = theme::color(Rol::tinta);
    const QColor gris = theme::color(Rol::textoApagado);
    double y = area.top();
    for (const Fila& f : _filas) {
        const int alto = altoFila(f);
        const QRectF caja(area.left(), y, area.width(), alto);
        switch (f.tipo) {
        case T::espacio:
            break;
        case T::logo: {
            const QRectF cuadro(area.center().x() - 30, y, 60, 60);
            if (_logoGris.isNull()) {
                core::MaterialIcon("image").paint(p, QRectF(cuadro.center().x() - 20, cuadro.center().y() - 20, 40, 40),
                                                  gris);
            } else {
                // Fits the image inside the square without distorting it: 120x60 becomes 60x30,
                // centred.
                const QSizeF tam = QSizeF(_logoGris.size()).scaled(cuadro.size(), Qt::KeepAspectRatio);
                const QRectF destino(cuadro.center().x() - tam.width() / 2, cuadro.center().y() - tam.height() / 2,
                                     tam.width(), tam.height());
                QPainterPath redondo;
                redondo.addRoundedRect(destino, 6, 6);
                // The rounded clip must be undone before the next row, or everything below the
                // logo would be cut away.
                p.save();
                p.setClipPath(redondo);
                p.drawImage(destino, _logoGris);
                p.restore();
            }
            break;
        }
        case T::qr:
            core::MaterialIcon("qr_code_2").paint(p, QRectF(area.center().x() - 24, y + 2, 48, 48), tinta);
            break;
        case T::centrada:
        case T::izquierda:
            p.setFont(fuente(f.puntos, f.negrita));
            p.setPen(f.tenue ? gris : tinta);
            p.drawText(caja, (f.tipo == T::centrada ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, f.texto);
            break;
        case T::detalle: {
            p.setFont(fuente(f.puntos, f.negrita));
            p.setPen(tinta);
            QRectF resto = caja;
            // The quantity takes a fixed 24 px column, and rows without one use the whole width.
            if (!f.cantidad.isEmpty()) {
                p.drawText(QRectF(resto.left(), y, 24, alto), Qt::AlignLeft | Qt::AlignVCenter, f.cantidad);
                resto.setLeft(resto.left() + 24);
            }
            // The description gives up the amount's width plus an 8 px gap, so the two never
            // overlap. On full-width paper the row is 292 px; a quantity leaves 268, and a 50 px
            // amount leaves 210 for the description, elided beyond that.
            const double anchoMonto = f.monto.isEmpty() ? 0 : QFontMetricsF(p.font()).horizontalAdvance(f.monto) + 8;
            const QRectF descripcion(resto.left(), y, resto.width() - anchoMonto, alto);
            p.drawText(descripcion, Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetricsF(p.font()).elidedText(f.texto, Qt::ElideRight, descripcion.width()));
            if (!f.monto.isEmpty()) {
                p.drawText(resto, Qt::AlignRight | Qt::AlignVCenter, f.monto);
            }
            break;
        }
        }
        y += alto;
    }
}

} // namespace korvel::ui
