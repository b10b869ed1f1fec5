/*
 * Lays out report blocks on pages and paints them, with all measures in points. Layout and
 * painting are separate steps: the first only assigns each block a page and a height, so the total
 * is known before the first footer is drawn. The painter is scaled from points to device units,
 * and the font helper shrinks sizes by the matching factor.
 */
#include "app/data/services/pdf_paginas.h"

#include "app/core/services/pdf_asset_cache.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <stdexcept>

namespace korvel::data::pdf {

QPageLayout paginaCarta(double margen) {
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(margen, margen, margen, margen),
                       QPageLayout::Point);
}

// At 1200 dpi the factor is 0.06: a 10 pt font is set to 0.6 pt, which is 10 device pixels, and
// the painter's scale of 1200/72 brings it back to 10 pt on paper. The lower bound of 1 avoids a
// division by zero.
Letras::Letras(QPaintDevice& dispositivo)
    : _dispositivo(dispositivo), _factor(72.0 / std::max(1, dispositivo.logicalDpiY())) {}

QFont Letras::regular(double pt) const {
    return tam(core::PdfAssetCache::getInterFonts().regular, pt);
}

QFont Letras::negrita(double pt) const {
    return tam(core::PdfAssetCache::getInterFonts().bold, pt);
}

QFont Letras::semiNegrita(double pt) const {
    return tam(core::PdfAssetCache::getInterFonts().semiBold, pt);
}

QFont Letras::mono(double pt) const {
    return tam(core::PdfAssetCache::getInterFonts().mono, pt);
}

// The font comes by value, so the size and strategy set here do not change the cached one.
QFont Letras::tam(QFont f, double pt) const {
    f.setPointSizeF(pt * _factor);
    // Inter's contextual forms (a raised ":" between digits, a cased "-" or "(" beside capitals) are glyphs
    // without a character in the PDF's text map: the figures could not be searched or copied.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

void texto(QPainter& p, const QRectF& caja, const QString& t, const QFont& f, const QColor& color,
           Qt::Alignment alineacion) {
    p.setFont(f);
    p.setPen(color);
    p.drawText(caja, int(alineacion | Qt::TextSingleLine), t);
}

// The pages hold pointers into `bloques`, which must stay alive and unmoved until painting ends.
// There is at least one page, even for an empty list.
std::vector<Pagina> paginar(const std::vector<Bloque>& bloques, double arriba, double abajo) {
    std::vector<Pagina> paginas(1);
    double y = arriba;
    for (const auto& b : bloques) {
        const bool inicio = paginas.back().empty();
        if (b.espacio) {
            if (!inicio) {
                // A space is not checked against the bottom; if it passes it, the next real block
                // opens the new page.
                y += b.alto;
            }
            continue;
        }
        // From 36 to 100, two blocks of 40 go at 36 and, since 76 + 40 is over 100, at 36 on the
        // next page. A block taller than the page is still placed when the page is empty, so no
        // blank page comes before it.
        if (y + b.alto > abajo && !inicio) {
            paginas.emplace_back();
            y = arriba;
        }
        // Emptiness is read again here because the break above may just have opened a page.
        if (paginas.back().empty() && b.repetir != nullptr) {
            paginas.back().emplace_back(b.repetir, y);
            y += b.repetir->alto;
        }
        paginas.back().emplace_back(&b, y);
        y += b.alto;
    }
    return paginas;
}

void pintarPaginas(QPagedPaintDevice& dispositivo, const std::vector<Pagina>& paginas, double ancho,
                   const std::function<void(QPainter&)>& cabecera,
                   const std::function<void(QPainter&, int pagina, int paginas)>& pie) {
    QPainter p(&dispositivo);
    if (!p.isActive()) {
        throw std::runtime_error("no se pudo iniciar el documento");
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double escala = dispositivo.logicalDpiX() / 72.0;
    const int total = static_cast<int>(paginas.size());
    for (int i = 0; i < total; ++i) {
        // The painter starts on the device's first page, so a new one is asked for only from the
        // second on.
        if (i > 0 && !dispositivo.newPage()) {
            throw std::runtime_error("no se pudo agregar una página");
        }
        // Saving and restoring around each page keeps the scale from multiplying and stops pens or
        // fonts set on one page from reaching the next.
        p.save();
        p.scale(escala, escala);
        cabecera(p);
        for (const auto& [bloque, by] : paginas[static_cast<size_t>(i)]) {
            bloque->pintar(p, 0, by, ancho);
        }
        pie(p, i + 1, total);
        p.restore();
    }
}

} // namespace korvel::data::pdf
