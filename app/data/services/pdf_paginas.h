#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

class QColor;
class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace korvel::data::pdf {

// A US Letter page upright with `margen` points on every side, the page of every report here.
QPageLayout paginaCarta(double margen);

// Fonts in points whatever the device's resolution: the painter is scaled to points, so the font's own size is
// given for a 72 dpi device. The Inter fonts of every PDF here.
class Letras {
public:
    explicit Letras(QPaintDevice& dispositivo);

    QFont regular(double pt) const;
    QFont negrita(double pt) const;
    QFont semiNegrita(double pt) const;
    QFont mono(double pt) const;
    QFontMetricsF medidas(const QFont& f) const { return QFontMetricsF(f, &_dispositivo); }
    double alto(const QFont& f) const { return medidas(f).height(); }

private:
    QFont tam(QFont f, double pt) const;
    QPaintDevice& _dispositivo;
    double _factor;
};

// One line of text in a box, no wrapping.
void texto(QPainter& p, const QRectF& caja, const QString& t, const QFont& f, const QColor& color,
           Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter);

// One piece of the body; spaces vanish at the top of a page. A block with `repetir` (a table's row) that opens a
// page has that block (the table's header row) drawn above it first.
struct Bloque {
    double alto = 0.0;
    bool espacio = false;
    std::function<void(QPainter&, double x, double y, double ancho)> pintar;
    const Bloque* repetir = nullptr;
};

inline Bloque espacio(double alto) {
    return {alto, true, {}, nullptr};
}

// Where each block of a page goes.
using Pagina = std::vector<std::pair<const Bloque*, double>>;

// Flows the blocks between `arriba` and `abajo` on as many pages as they need.
std::vector<Pagina> paginar(const std::vector<Bloque>& bloques, double arriba, double abajo);

// Paints the pages in points on any paged device: `cabecera` and `pie` (page k of n) on each.
void pintarPaginas(QPagedPaintDevice& dispositivo, const std::vector<Pagina>& paginas, double ancho,
                   const std::function<void(QPainter&)>& cabecera,
                   const std::function<void(QPainter&, int pagina, int paginas)>& pie);

} // namespace korvel::data::pdf
