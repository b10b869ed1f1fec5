/*
 * Turns a table and its business into a QR link, a file name and printed A6 pages. The text
 * functions give the link and the names. Both document painters hand a lambda to porPagina, which
 * opens the painter, adds pages and scales to points, so the layout numbers in this code are
 * points. pdfQr runs such a painter against an in-memory PDF writer and returns the bytes; a page
 * that cannot be started or added leaves as std::runtime_error through it.
 */
#include "app/presentation/screens/mesas/mesa_qr.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"
#include "app/platform/preferences/preferences.h"
#include "app/presentation/widgets/qr_image.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

namespace korvel::ui {

QString urlBasePedidosMesa(const platform::Preferences* preferencias) {
    QString base =
        preferencias
            ? preferencias->getString(QString::fromLatin1(kPreferenciaUrlPedidosMesa)).value_or(QString()).trimmed()
            : QString();
    // Trimming came first, so a slash followed by blanks is dropped too. urlQrMesa adds its own
    // slash: "base//" becomes "base" here and "base/business/7?mesa=12" there. A preference of "/"
    // ends up empty and falls back to the default.
    while (base.endsWith(u'/')) {
        base.chop(1);
    }
    return base.isEmpty() ? QString::fromLatin1(kUrlPedidosMesaPredeterminada) : base;
}

QString urlQrMesa(const QString& urlBase, const QString& idNegocio, const QString& idMesa) {
    return urlBase + QStringLiteral("/business/") + idNegocio + QStringLiteral("?mesa=") + idMesa;
}

QString nombreNegocioQr(const QString& nombre) {
    return nombre.isEmpty() ? QStringLiteral("Mi Negocio") : nombre;
}

QString nombreAreaQr(const domain::Mesa& mesa, const std::vector<domain::AreaMesa>& areas) {
    for (const auto& area : areas) {
        if (mesa.idArea && area.id == *mesa.idArea) {
            return area.nombre;
        }
    }
    return QStringLiteral("Área General");
}

QString parteNombreArchivo(const QString& texto) {
    static const QRegularExpression fuera(QStringLiteral("[^A-Za-z0-9_\\s-]"));
    static const QRegularExpression espacios(QStringLiteral("\\s"));
    QString limpio = texto;
    // Removal has to come before the replacement: `fuera` spares whitespace, which then turns into
    // underscores. "Café 4/B" becomes "Caf 4B" and then "Caf_4B"; a name with no permitted
    // character becomes empty.
    limpio.remove(fuera);
    return limpio.replace(espacios, QStringLiteral("_"));
}

QString nombreArchivoQr(const QString& nombreNegocio, const QString& nombreMesa) {
    return QStringLiteral("QR_") + parteNombreArchivo(nombreNegocio) + u'_' + parteNombreArchivo(nombreMesa) +
           QStringLiteral(".png");
}

int columnasGrillaQr(int ancho) {
    if (ancho < 600) {
        return 1;
    }
    return ancho <= 900 ? 2 : 3;
}

QPageLayout paginaQr() {
    return QPageLayout(QPageSize(QPageSize::A6), QPageLayout::Portrait, QMarginsF(28.35, 28.35, 28.35, 28.35),
                       QPageLayout::Point);
}

namespace {

// Paints each page in points, from the top-left corner of the printable area, whatever the device's resolution.
template <typename PintarPagina>
void porPagina(QPagedPaintDevice& dispositivo, int paginas, PintarPagina pintarPagina) {
    QPainter painter(&dispositivo);
    if (!painter.isActive()) {
        throw std::runtime_error("no se pudo iniciar el documento");
    }
    // Device units per point: a writer at 1200 dpi gives 1200 / 72 = 16.67. It is applied again
    // for each page between save and restore, so pens, fonts and scale of one page do not carry
    // over to the next.
    const qreal escala = dispositivo.logicalDpiX() / 72.0;
    const QRectF area(QPointF(0, 0), dispositivo.pageLayout().paintRect(QPageLayout::Point).size());
    for (int i = 0; i < paginas; ++i) {
        // Beginning the painter already opened the first page, so newPage is called from the
        // second on.
        if (i > 0 && !dispositivo.newPage()) {
            throw std::runtime_error("no se pudo agregar una página");
        }
        painter.save();
        painter.scale(escala, escala);
        pintarPagina(painter, area, i);
        painter.restore();
    }
}

// A line of text centred in `ancho` at `y`, cut with an ellipsis; returns the y under it.
qreal linea(QPainter& p, const QString& texto, const QFont& fuente, const QColor& color, qreal x, qreal y,
            qreal ancho) {
    p.setFont(fuente);
    p.setPen(color);
    const QFontMetricsF m(fuente);
    const QRectF caja(x, y, ancho, m.height());
    p.drawText(caja, Qt::AlignCenter, m.elidedText(texto, Qt::ElideRight, ancho));
    return caja.bottom();
}

} // namespace

void pintarPaginaQrMesa(QPainter& p, const QRectF& area, const PaginaQrMesa& pagina) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(core::brand::neutralBorder, 1.5));
    p.setBrush(Qt::NoBrush);
    // Half of the 1.5 pen lies outside the outline, so an inset of 0.75 keeps the whole stroke in
    // the printable area.
    p.drawRoundedRect(area.adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);

    const QFont negocio = core::AppFonts::font(15, core::FontWeight::bold);
    const QFont mesa = core::AppFonts::font(13, core::FontWeight::extraBold);
    const QFont areaFuente = core::AppFonts::font(9);
    const QFont texto = core::AppFonts::font(9, core::FontWeight::semiBold);
    const QFont pista = core::AppFonts::font(8);
    const qreal lado = 130;
    const qreal margen = 12;
    const qreal ancho = area.width() - 2 * margen;
    // The column's height, so it can sit centred in the box.
    const qreal altoPildora = QFontMetricsF(mesa).height() + 8;
    // These terms mirror the steps of `y` below and have to change with them; the 10 after the
    // pill is the 4 and the 6 added there.
    qreal alto = QFontMetricsF(negocio).height() + 8 + altoPildora + 10 + lado + 10 + QFontMetricsF(texto).height() +
                 2 + QFontMetricsF(pista).height();
    if (!pagina.nombreArea.isEmpty()) {
        alto += QFontMetricsF(areaFuente).height() + 4;
    }
    // A column too tall for the box starts 12 points under its top instead of above it.
    qreal y = area.top() + std::max(margen, (area.height() - alto) / 2);
    const qreal x = area.left() + margen;
    y = linea(p, pagina.nombreNegocio, negocio, core::brand::text, x, y, ancho) + 8;

    const QString nombreMesa = pagina.nombreMesa.toUpper();
    // The text gets 14 points on each side until the column's width caps the pill. The ellipsis
    // limit is the pill less 16, so an uncapped pill shows its whole text: 50 wide gives a pill of
    // 78 and a limit of 62.
    const qreal anchoPildora = std::min(ancho, QFontMetricsF(mesa).horizontalAdvance(nombreMesa) + 28);
    const QRectF pildora(area.center().x() - anchoPildora / 2, y, anchoPildora, altoPildora);
    p.setPen(Qt::NoPen);
    p.setBrush(core::brand::primary);
    p.drawRoundedRect(pildora, altoPildora / 2, altoPildora / 2);
    p.setFont(mesa);
    p.setPen(theme::color(theme::Rol::textoInverso));
    p.drawText(pildora, Qt::AlignCenter,
               QFontMetricsF(mesa).elidedText(nombreMesa, Qt::ElideRight, pildora.width() - 16));
    y = pildora.bottom() + 4;
    if (!pagina.nombreArea.isEmpty()) {
        y = linea(p, pagina.nombreArea, areaFuente, core::brand::textSecondary, x, y, ancho);
    }
    y += 6;
    // Smoothing would blur the edges between dark and light modules; it is switched back on for
    // the text.
    p.setRenderHint(QPainter::Antialiasing, false);
    paintQr(p, QRectF(area.center().x() - lado / 2, y, lado, lado), qrModules(pagina.url.toUtf8(), QrCorrection::low),
            0);
    p.setRenderHint(QPainter::Antialiasing);
    y += lado + 10;
    y = linea(p, QStringLiteral("Escanea para ordenar desde tu mesa"), texto, core::brand::text, x, y, ancho) + 2;
    linea(p, QStringLiteral("Apunta con la cámara de tu celular"), pista, core::brand::textSecondary, x, y, ancho);
}

void pintarImagenQr(QPagedPaintDevice& dispositivo, const QImage& imagen) {
    porPagina(dispositivo, 1, [&](QPainter& p, const QRectF& area, int) {
        QSizeF tam = imagen.size();
        // Fits the image by its tighter side, up or down: 1120 x 1400 pixels in an area of 240 x
        // 360 become 240 x 300, centred.
        tam.scale(area.size(), Qt::KeepAspectRatio);
        const QRectF destino(area.center().x() - tam.width() / 2, area.center().y() - tam.height() / 2, tam.width(),
                             tam.height());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(destino, imagen);
    });
}

void pintarPaginasQr(QPagedPaintDevice& dispositivo, const std::vector<PaginaQrMesa>& paginas) {
    porPagina(dispositivo, static_cast<int>(paginas.size()), [&](QPainter& p, const QRectF& area, int i) {
        pintarPaginaQrMesa(p, area, paginas[static_cast<size_t>(i)]);
    });
}

QByteArray pdfQr(const std::function<void(QPagedPaintDevice&)>& pintar) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter escritor(&buffer);
        // The layout has to be in place before `pintar` begins painting, since the first page is
        // opened with it.
        escritor.setPageLayout(paginaQr());
        escritor.setCreator(QStringLiteral("Korvel"));
        pintar(escritor);
    }
    if (bytes.isEmpty()) {
        throw std::runtime_error("el documento quedó vacío");
    }
    return bytes;
}

} // namespace korvel::ui
