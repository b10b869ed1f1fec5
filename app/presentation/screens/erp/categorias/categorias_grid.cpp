/*
 * Paints the categories of one type as a three-column grid inside a single widget and turns mouse
 * input into signals. A click asks to edit a category, while press-and-hold or the context menu
 * asks to delete it. Painting and hit testing share rectTile, so a click lands on the tile that
 * was drawn there. setCategorias replaces the list together with the group names, which are
 * matched by index, and cancels a press in progress. The press is tracked by the pressed index, a
 * flag for a completed hold and a single-shot timer.
 */
#include "app/presentation/screens/erp/categorias/categorias_grid.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/utils/erp_icon_helper.h"
#include "app/presentation/screens/erp/categorias/reglas_categorias.h"
#include "app/presentation/widgets/pantalla_lista_consola.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleHints>
#include <QTextLayout>
#include <QTimer>

namespace korvel::ui::erp {

using domain::ErpCategoria;
using theme::Rol;

namespace {

constexpr int kColumnas = 3;
constexpr int kMargen = 16;
constexpr int kEntreFilas = 16;
constexpr int kEntreColumnas = 12;
// Tile width divided by height: a tile 100 wide is 117 high after truncation.
constexpr double kProporcion = 0.85;
constexpr int kCirculo = 64;

// Up to two lines of `texto` in `caja`, centred, the second cut with an ellipsis.
void dosLineas(QPainter& p, const QRectF& caja, const QString& texto) {
    const QFontMetricsF fm(p.font());
    QTextLayout capa(texto, p.font());
    capa.beginLayout();
    QStringList lineas;
    for (int i = 0; i < 2; ++i) {
        QTextLine linea = capa.createLine();
        if (!linea.isValid()) {
            break;
        }
        // The width has to be set before the line's length can be read, since it decides where the
        // text breaks.
        linea.setLineWidth(caja.width());
        if (i == 1) {
            // The second line takes the whole rest of the text, not just what fits, so the
            // ellipsis appears when something is cut. simplified() turns line breaks into spaces.
            lineas << fm.elidedText(texto.mid(linea.textStart()).simplified(), Qt::ElideRight, caja.width());
        } else {
            // Trimming drops the space left at the break, which would otherwise shift the centred
            // text.
            lineas << texto.mid(linea.textStart(), linea.textLength()).trimmed();
        }
    }
    capa.endLayout();
    qreal y = caja.top();
    for (const QString& l : lineas) {
        p.drawText(QRectF(caja.left(), y, caja.width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop, l);
        y += fm.height();
    }
}

} // namespace

CategoriasGrid::CategoriasGrid(QString tipo, QWidget* parent)
    : QWidget(parent), _tipo(std::move(tipo)), _mantener(new QTimer(this)) {
    setObjectName(QStringLiteral("categoriasGrid_") + _tipo);
    setMouseTracking(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    _mantener->setSingleShot(true);
    // Uses the platform's own hold time, so the gesture feels the same as elsewhere.
    _mantener->setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    connect(_mantener, &QTimer::timeout, this, [this] {
        if (_presionada >= 0) {
            // Marks the press as used up, so the release that follows does not also emit editar.
            _sostenida = true;
            // A copy, because a slot may call setCategorias and replace the vector while the
            // signal is being handled.
            const ErpCategoria c = _categorias[static_cast<std::size_t>(_presionada)];
            emit eliminar(c);
        }
    });
}

void CategoriasGrid::setCategorias(std::vector<ErpCategoria> categorias,
                                   const std::vector<domain::GrupoNegocio>& grupos) {
    _categorias = std::move(categorias);
    _nombresGrupo.clear();
    for (const ErpCategoria& c : _categorias) {
        // A category whose group is not found gets an empty name, which keeps the indices aligned
        // and makes paintEvent skip the label.
        _nombresGrupo.push_back(nombreGrupoDe(grupos, c.idGrupo).value_or(QString()));
    }
    // The pressed index refers to the old list. Left running, the timer could read past the end of
    // a shorter one.
    _mantener->stop();
    _presionada = -1;
    setMinimumHeight(heightForWidth(width()));
    updateGeometry();
    update();
}

// The index is not checked; it must lie within the current list, as for colorMostrado.
QString CategoriasGrid::nombreGrupoMostrado(int indice) const {
    return _nombresGrupo[static_cast<std::size_t>(indice)];
}

QColor CategoriasGrid::colorMostrado(int indice) const {
    return core::ErpIconHelper::parseColor(_categorias[static_cast<std::size_t>(indice)].color);
}

QString CategoriasGrid::textoVacio() const {
    return QStringLiteral("No hay categorías de ") + _tipo + QStringLiteral(" registradas.");
}

QSize CategoriasGrid::medidaTile(int ancho) const {
    // At width 480, margins and gaps leave 424, so a tile is 141 wide and 165 high. Very narrow
    // widgets keep tiles of 60, which may then reach beyond the edge.
    const int w = std::max(60, (ancho - 2 * kMargen - (kColumnas - 1) * kEntreColumnas) / kColumnas);
    return {w, static_cast<int>(w / kProporcion)};
}

int CategoriasGrid::heightForWidth(int ancho) const {
    if (_categorias.empty()) {
        return 240;
    }
    // Rounds up to whole rows: 7 categories give (7 + 2) / 3 = 3. At width 480 that makes 32 + 3 *
    // 165 + 2 * 16 = 559, plus the room kept for the floating button.
    const int filas = (static_cast<int>(_categorias.size()) + kColumnas - 1) / kColumnas;
    return 2 * kMargen + filas * medidaTile(ancho).height() + (filas - 1) * kEntreFilas +
           PantallaListaConsola::kHolguraBotonFlotante;
}

QSize CategoriasGrid::sizeHint() const {
    return {480, heightForWidth(480)};
}

QRect CategoriasGrid::rectTile(int indice) const {
    const QSize t = medidaTile(width());
    // Fills row by row: index 4 is row 1, column 1, so at width 480 its corner is at x = 16 + 153
    // = 169 and y = 16 + 181 = 197.
    const int fila = indice / kColumnas;
    const int col = indice % kColumnas;
    return {kMargen + col * (t.width() + kEntreColumnas), kMargen + fila * (t.height() + kEntreFilas), t.width(),
            t.height()};
}

int CategoriasGrid::tileEn(const QPoint& punto) const {
    for (int i = 0; i < static_cast<int>(_categorias.size()); ++i) {
        if (rectTile(i).contains(punto)) {
            return i;
        }
    }
    // Margins, gaps and the empty cells of the last row belong to no tile and give -1.
    return -1;
}

void CategoriasGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Inside a scroll area the height follows the width.
    setMinimumHeight(heightForWidth(width()));
}

void CategoriasGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (_categorias.empty()) {
        // The icon ends at the middle of the widget, leaving the lower half for the message.
        const QRectF icono(width() / 2.0 - 24, height() / 2.0 - 48, 48, 48);
        const core::MaterialIcon glifo =
            _tipo == u"ingreso" ? core::MaterialIcon("trending_up") : core::MaterialIcon("trending_down");
        glifo.paint(p, icono, theme::color(Rol::textoInverso, 60));
        p.setPen(theme::color(Rol::textoTenue));
        p.setFont(core::AppFonts::font(14));
        p.drawText(QRectF(16, icono.bottom() + 12, width() - 32, 48),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, textoVacio());
        return;
    }
    const QFont fuenteNombre = core::AppFonts::font(13, core::FontWeight::semiBold);
    const QFont fuenteGrupo = core::AppFonts::font(11, core::FontWeight::medium);
    const QFont fuenteSub = core::AppFonts::font(8, core::FontWeight::bold);
    for (int i = 0; i < static_cast<int>(_categorias.size()); ++i) {
        const ErpCategoria& c = _categorias[static_cast<std::size_t>(i)];
        const QRect tile = rectTile(i);
        const QColor color = colorMostrado(i);
        const QRectF circulo(tile.center().x() - kCirculo / 2.0, tile.top() + 8, kCirculo, kCirculo);
        QColor relleno = color;
        relleno.setAlpha(40);
        p.setBrush(relleno);
        p.setPen(QPen(color, 2));
        // The 2-pixel outline is centred on the path, so the inset of 1 keeps it within the
        // 64-pixel circle.
        p.drawEllipse(circulo.adjusted(1, 1, -1, -1));
        core::ErpIconHelper::getIcon(c.icono).paint(p, QRectF(circulo.center() - QPointF(14, 14), QSizeF(28, 28)),
                                                    color);
        if (c.esSistema) {
            // The badge overhangs the circle by 4 pixels above and to the right; the circle starts
            // 8 below the tile's top, so the badge stays within the tile's height.
            const QRectF insignia(circulo.right() - 18, circulo.top() - 4, 22, 22);
            p.setPen(Qt::NoPen);
            p.setBrush(theme::color(Rol::panelOscuro));
            p.drawEllipse(insignia);
            core::MaterialIcon("warning").paint(p, insignia.adjusted(4, 4, -4, -4), theme::color(Rol::aviso));
        }
        if (c.esSubcategoria()) {
            // The label reaches 2 pixels below the circle, while the name starts 10 below it, so
            // they do not overlap.
            const QRectF sub(circulo.right() - 24, circulo.bottom() - 14, 30, 16);
            p.setPen(Qt::NoPen);
            p.setBrush(theme::color(Rol::textoFuerte));
            p.drawRoundedRect(sub, 8, 8);
            p.setPen(theme::color(Rol::textoInverso));
            p.setFont(fuenteSub);
            p.drawText(sub, Qt::AlignCenter, QStringLiteral("SUB"));
        }
        p.setPen(theme::color(Rol::textoInverso));
        p.setFont(fuenteNombre);
        const qreal altoNombre = QFontMetricsF(fuenteNombre).height();
        // Two lines are reserved even for a short name, so group labels line up across a row.
        const QRectF nombre(tile.left() + 2, circulo.bottom() + 10, tile.width() - 4, altoNombre * 2);
        dosLineas(p, nombre, c.nombre);
        const QString& grupo = _nombresGrupo[static_cast<std::size_t>(i)];
        if (!grupo.isEmpty()) {
            p.setFont(fuenteGrupo);
            p.setPen(color);
            const QFontMetricsF fm(fuenteGrupo);
            p.drawText(QRectF(tile.left() + 2, nombre.bottom() + 2, tile.width() - 4, fm.height()), Qt::AlignHCenter,
                       fm.elidedText(grupo, Qt::ElideRight, tile.width() - 4));
        }
    }
}

void CategoriasGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    _presionada = tileEn(event->position().toPoint());
    _sostenida = false;
    if (_presionada >= 0) {
        _mantener->start();
    }
}

void CategoriasGrid::mouseMoveEvent(QMouseEvent* event) {
    // Mouse tracking is off, so moves arrive only with a button held. Leaving the tile cancels the
    // press for good: coming back neither restarts the hold nor allows a click.
    if (_presionada >= 0 && !_sostenida && tileEn(event->position().toPoint()) != _presionada) {
        _mantener->stop();
        _presionada = -1;
    }
}

void CategoriasGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    _mantener->stop();
    // The state is cleared before emitting, so a slot that replaces the list or runs its own event
    // loop finds no press pending.
    const int presionada = _presionada;
    _presionada = -1;
    // A click needs press and release on the same tile and no completed hold in between.
    if (presionada >= 0 && !_sostenida && tileEn(event->position().toPoint()) == presionada) {
        const ErpCategoria c = _categorias[static_cast<std::size_t>(presionada)];
        emit editar(c);
    }
    _sostenida = false;
}

void CategoriasGrid::contextMenuEvent(QContextMenuEvent* event) {
    const int indice = tileEn(event->pos());
    if (indice < 0) {
        return;
    }
    const ErpCategoria c = _categorias[static_cast<std::size_t>(indice)];
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menuCategoria"));
    // popup() returns at once, so the menu must outlive this method; it deletes itself when
    // closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(core::MaterialIcon("delete").icon(18, theme::color(Rol::peligro)), QStringLiteral("Eliminar"), this,
                    [this, c] { emit eliminar(c); });
    menu->popup(event->globalPos());
}

} // namespace korvel::ui::erp
