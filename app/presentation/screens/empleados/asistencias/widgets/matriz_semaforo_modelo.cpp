/*
 * Turns a period's attendance into a table of employees against days and paints it by hand.
 * refrescar works out every row up front, so data, headerData and the delegate read finished cells
 * and compute no attendance themselves. Table columns run one ahead of the day arrays, because
 * column 0 holds the employee: day index d sits in column d + 1. The delegate takes whole rows
 * through fila() rather than through data(), so both ends must agree on that offset and on
 * kColumnaResumen.
 */
#include "app/presentation/screens/empleados/asistencias/widgets/matriz_semaforo_modelo.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/domain/services/evaluador_puntualidad_nomina.h"
#include "app/presentation/providers/asistencias_provider.h"

#include <QPainter>
#include <QPainterPath>

namespace korvel::ui::asistencias {

using core::AppFonts;
using core::FontWeight;
using theme::Rol;

void MatrizSemaforoModelo::refrescar(const std::vector<domain::Empleado>& empleados,
                                     const AsistenciasProvider& asistencias,
                                     const std::optional<domain::ErpConfiguracion>& configuracion, const QDate& hoy) {
    // The reset brackets both the day list and the rows, so an attached view drops its old indexes
    // and never reads new days against old rows.
    beginResetModel();
    _dias = asistencias.diasDelPeriodo();
    // Cleared first, since a week without today must not keep the column of the previous refresh.
    _columnaHoy = -1;
    for (std::size_t d = 0; d < _dias.size(); ++d) {
        if (_dias[d].date() == hoy) {
            // Shifted by one for the employee column: if today is the third day, d is 2 and the
            // column is 3.
            _columnaHoy = static_cast<int>(d) + 1;
        }
    }
    // Evaluated once for the whole staff, outside the row loop. The loop reads evaluaciones[i] for
    // empleados[i], so it relies on one result per employee, in the same order.
    const auto evaluaciones = domain::EvaluadorPuntualidadNomina::evaluarTodos(
        asistencias.asistencias(), configuracion, empleados, asistencias.fechaFin(), asistencias.fechaInicio());
    _filas.clear();
    _filas.reserve(empleados.size());
    for (std::size_t i = 0; i < empleados.size(); ++i) {
        FilaMatriz f;
        f.empleado = empleados[i];
        f.lineaSecundaria = lineaHorarioORol(f.empleado);
        // Both bounds matter: a row has seven cells, and the period may bring another number of
        // days. With five days the last two cells keep their default value; with ten the extra
        // days are left out.
        for (std::size_t d = 0; d < _dias.size() && d < f.celdas.size(); ++d) {
            const QDate dia = _dias[d].date();
            f.celdas[d] = celdaDelDia(dia, asistencias.obtenerAsistencia(f.empleado.id, dia), f.empleado, hoy);
        }
        f.resumen = resumenDeEvaluacion(evaluaciones[i]);
        _filas.push_back(std::move(f));
    }
    endResetModel();
}

int MatrizSemaforoModelo::rowCount(const QModelIndex& parent) const {
    // A table has no children, so a valid parent gets zero, as Qt expects of table models.
    return parent.isValid() ? 0 : static_cast<int>(_filas.size());
}

int MatrizSemaforoModelo::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnaResumen + 1;
}

QVariant MatrizSemaforoModelo::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) {
        return {};
    }
    // Reached with a valid index alone; fila() uses at(), so a row beyond the last refresh throws
    // instead of reading stray memory.
    const FilaMatriz& f = fila(index.row());
    if (index.column() == 0) {
        return f.empleado.nombre;
    }
    if (index.column() == kColumnaResumen) {
        // The summary joins its non-empty parts with one space, so a missing part leaves no double
        // blank.
        QStringList partes{f.resumen.dias};
        if (!f.resumen.retardos.isEmpty()) {
            partes << f.resumen.retardos;
        }
        if (!f.resumen.segunda.isEmpty()) {
            partes << f.resumen.segunda;
        }
        return partes.join(QLatin1Char(' '));
    }
    return textoCelda(f.celdas[static_cast<std::size_t>(index.column() - 1)]);
}

QVariant MatrizSemaforoModelo::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    if (section == 0) {
        return QStringLiteral("COLABORADOR");
    }
    if (section == kColumnaResumen) {
        return QStringLiteral("RESUMEN");
    }
    // Day sections start at 1. The unsigned cast turns a negative section into a huge number,
    // which the size check then answers with an empty header.
    const auto d = static_cast<std::size_t>(section - 1);
    return d < _dias.size() ? etiquetaDia(_dias[d].date()) : QString();
}

QString textoCelda(const CeldaDia& celda) {
    switch (celda.tipo) {
    case TipoCelda::futuro:
        return QStringLiteral("·");
    case TipoCelda::descanso:
        return QStringLiteral("Descanso");
    case TipoCelda::permiso:
        return QStringLiteral("Permiso");
    case TipoCelda::falta:
        return QStringLiteral("FALTA");
    case TipoCelda::asistencia:
        // An attended day leaves the switch and is worded from its two halves, entry first.
        break;
    }
    return celda.entrada.texto + QStringLiteral(" | ") + celda.salida.texto;
}

namespace {

// Leaves its border pen and fill brush set on the painter, so callers choose their own pen before
// writing text.
void caja(QPainter& p, const QRectF& r, Rol fondo, Rol borde) {
    p.setPen(QPen(theme::color(borde), 1));
    p.setBrush(theme::color(fondo));
    p.drawRoundedRect(r, 8, 8);
}

void mitad(QPainter& p, const QRectF& r, const MitadCelda& m, const QFont& fuente) {
    p.setPen(Qt::NoPen);
    p.setBrush(theme::color(m.color));
    // The dot spans 9 to 15 px below the top, and the text starts at 18, so the two do not touch.
    p.drawEllipse(QPointF(r.center().x(), r.top() + 12), 3, 3);
    p.setPen(theme::color(m.color));
    p.setFont(fuente);
    p.drawText(QRectF(r.left(), r.top() + 18, r.width(), r.height() - 18), Qt::AlignHCenter | Qt::AlignTop, m.texto);
}

void pintarDia(QPainter& p, const QRectF& celda, const CeldaDia& c) {
    // The inset leaves a gap between neighbouring boxes: a 96 by 62 cell gives a box of 88 by 50.
    const QRectF r = celda.adjusted(4, 6, -4, -6);
    // Static, so these fonts are built on the first paint and reused for later cells.
    static const QFont fuenteMitad = AppFonts::font(11, FontWeight::bold);
    static const QFont fuenteEtiqueta = AppFonts::font(11.5, FontWeight::semiBold);
    switch (c.tipo) {
    case TipoCelda::futuro:
        p.setPen(theme::color(Rol::bordeFuerte));
        p.setFont(AppFonts::font(22, FontWeight::bold));
        p.drawText(r, Qt::AlignCenter, QStringLiteral("·"));
        return;
    case TipoCelda::descanso:
        caja(p, r, Rol::superficieApagada, Rol::borde);
        p.setPen(theme::color(Rol::textoApagado));
        p.setFont(fuenteEtiqueta);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("Descanso"));
        return;
    case TipoCelda::permiso:
        caja(p, r, Rol::violetaRelleno, Rol::violetaBorde);
        p.setPen(theme::color(Rol::violetaTexto));
        p.setFont(fuenteEtiqueta);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("Permiso"));
        return;
    case TipoCelda::falta: {
        caja(p, r, Rol::peligroSuave, Rol::peligroBorde);
        p.setFont(AppFonts::font(11.5, FontWeight::extraBold));
        const int anchoTexto = p.fontMetrics().horizontalAdvance(QStringLiteral("FALTA"));
        // Icon and word are centred as one group: 14 px of icon plus a 4 px gap make the 18. A
        // word 40 px wide gives a group of 58, starting 29 px left of the centre.
        const double x = r.center().x() - (anchoTexto + 18) / 2.0;
        core::MaterialIcon("cancel").paint(p, QRectF(x, r.center().y() - 7, 14, 14), theme::color(Rol::peligro));
        p.setPen(theme::color(Rol::peligro));
        p.drawText(QRectF(x + 18, r.top(), anchoTexto + 2, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("FALTA"));
        return;
    }
    case TipoCelda::asistencia:
        break;
    }
    caja(p, r, Rol::superficie, Rol::borde);
    const double medio = r.center().x();
    p.setPen(QPen(theme::color(Rol::borde), 1));
    p.drawLine(QPointF(medio, r.top() + 8), QPointF(medio, r.bottom() - 8));
    mitad(p, QRectF(r.left(), r.top(), r.width() / 2, r.height()), c.entrada, fuenteMitad);
    mitad(p, QRectF(medio, r.top(), r.width() / 2, r.height()), c.salida, fuenteMitad);
}

void pintarEmpleado(QPainter& p, const QRectF& r, const FilaMatriz& f) {
    const QRectF avatar(r.left() + 12, r.center().y() - 16, 32, 32);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::color(Rol::primarioSuave));
    p.drawEllipse(avatar);
    p.setPen(theme::color(Rol::primario));
    p.setFont(AppFonts::font(14, FontWeight::bold));
    p.drawText(avatar, Qt::AlignCenter, inicialDe(f.empleado.nombre));
    // The text starts 10 px after the avatar and ends 6 px before the cell's right edge, which is
    // where the 16 comes from.
    const QRectF textos(avatar.right() + 10, r.top(), r.right() - avatar.right() - 16, r.height());
    const QFont nombre = AppFonts::font(13, FontWeight::semiBold);
    p.setFont(nombre);
    p.setPen(theme::color(Rol::textoPrincipal));
    p.drawText(QRectF(textos.left(), r.center().y() - 18, textos.width(), 18), Qt::AlignLeft | Qt::AlignBottom,
               QFontMetrics(nombre).elidedText(f.empleado.nombre, Qt::ElideRight, int(textos.width())));
    const QFont linea = AppFonts::font(11, FontWeight::medium);
    p.setFont(linea);
    p.setPen(theme::color(Rol::textoSecundario));
    p.drawText(QRectF(textos.left(), r.center().y() + 2, textos.width(), 16), Qt::AlignLeft | Qt::AlignTop,
               QFontMetrics(linea).elidedText(f.lineaSecundaria, Qt::ElideRight, int(textos.width())));
}

void pintarResumen(QPainter& p, const QRectF& r, const ResumenSemana& s) {
    const bool dosLineas = !s.segunda.isEmpty();
    // Centres the block: two lines take 34 px (18 to the second line plus its 16), so they start
    // 17 above the middle; a single line starts 8 above it.
    const double y = dosLineas ? r.center().y() - 17 : r.center().y() - 8;
    core::MaterialIcon("check_circle").paint(p, QRectF(r.left() + 10, y + 1, 14, 14), theme::color(Rol::exito));
    const QFont fuente = AppFonts::font(12, FontWeight::bold);
    p.setFont(fuente);
    p.setPen(theme::color(Rol::textoPrincipal));
    const QFontMetrics fm(fuente);
    double x = r.left() + 28;
    // Drawing at a point places the baseline there, hence the 12 px added to the top of the line.
    p.drawText(QPointF(x, y + 12), s.dias);
    x += fm.horizontalAdvance(s.dias) + 4;
    if (!s.retardos.isEmpty()) {
        p.setPen(theme::color(Rol::aviso));
        p.drawText(QPointF(x, y + 12), s.retardos);
    }
    if (dosLineas) {
        p.setFont(AppFonts::font(11.5, FontWeight::bold));
        p.setPen(theme::color(s.colorSegunda));
        p.drawText(QRectF(r.left() + 10, y + 18, r.width() - 14, 16), Qt::AlignLeft | Qt::AlignVCenter, s.segunda);
    }
}

} // namespace

void MatrizSemaforoDelegado::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    // The cast is unchecked: the view must hold a MatrizSemaforoModelo directly, as a proxy model
    // in between would make it undefined behaviour.
    const auto* modelo = static_cast<const MatrizSemaforoModelo*>(index.model());
    const FilaMatriz& f = modelo->fila(index.row());
    QPainter& p = *painter;
    // The view shares one painter among its cells, so pens, fonts and hints set here are undone by
    // restore().
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = option.rect;
    // The base class paint is not called, so the background and the bottom rule are drawn here and
    // no selection highlight appears.
    p.fillRect(r, theme::color(Rol::superficie));
    p.setPen(QPen(theme::color(Rol::borde), 1));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    if (index.column() == 0) {
        pintarEmpleado(p, r, f);
    } else if (index.column() == MatrizSemaforoModelo::kColumnaResumen) {
        pintarResumen(p, r, f.resumen);
    } else {
        pintarDia(p, r, f.celdas[static_cast<std::size_t>(index.column() - 1)]);
    }
    p.restore();
}

QSize MatrizSemaforoDelegado::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {96, kAltoFila};
}

} // namespace korvel::ui::asistencias
