/*
 * Draws a month as a seven-column grid of days and reports the day that is clicked.
 * AgendaCalendarMonth builds the frame, the month buttons, the title and the weekday headings,
 * then hands the cells from agenda::celdasMes to AgendaCalendarGrid. The grid paints those cells
 * itself instead of using child widgets, and painting and clicks both take their geometry from
 * rectDeCelda, so what is drawn and what responds stay together. A cell with an invalid date is a
 * blank that keeps its place but is neither painted nor clickable.
 */
#include "app/presentation/screens/pedidos/widgets/agenda/agenda_calendar_month.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"
#include "app/presentation/screens/pedidos/widgets/agenda/agenda_ui.h"
#include "app/presentation/widgets/icon_btn.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace korvel::ui {

using core::FontWeight;
using theme::Rol;

AgendaCalendarGrid::AgendaCalendarGrid(std::vector<agenda::CeldaCalendario> celdas,
                                       std::function<void(const QDate&)> alElegir, QWidget* parent)
    : QWidget(parent), _celdas(std::move(celdas)), _alElegir(std::move(alElegir)) {
    setObjectName(QStringLiteral("agendaCalendarioRejilla"));
    QSizePolicy politica(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Layouts consult heightForWidth only when the size policy carries this flag; without it the
    // rows would not follow the width.
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
    setCursor(Qt::PointingHandCursor);
}

int AgendaCalendarGrid::filas() const {
    // Rounds up so a partial last week gets its own row: 35 cells give 5 rows, 36 give 6, and none
    // give 0.
    return static_cast<int>((_celdas.size() + 6) / 7);
}

int AgendaCalendarGrid::heightForWidth(int ancho) const {
    // Uses the same whole-number column width as rectDeCelda, so at this height the cells are
    // square and fill their columns.
    return filas() * (ancho / 7);
}

QSize AgendaCalendarGrid::sizeHint() const {
    return {7 * 44, filas() * 44};
}

QSize AgendaCalendarGrid::minimumSizeHint() const {
    return {7 * 32, filas() * 32};
}

// The side is the smaller of column width and row height, and the square is centred in its column.
// At 350 by 200 with 5 rows, columns are 50 wide and the side is 40, so column 2 starts at 2 * 50
// + 5 = 105. The max avoids dividing by zero when there are no cells.
QRect AgendaCalendarGrid::rectDeCelda(std::size_t indice) const {
    const int lado = std::min(width() / 7, height() / std::max(1, filas()));
    const int fila = static_cast<int>(indice / 7);
    const int col = static_cast<int>(indice % 7);
    return {col * (width() / 7) + (width() / 7 - lado) / 2, fila * lado, lado, lado};
}

// Matches on the day number alone, so the first valid cell with that number wins; a day that is
// absent gives a null rectangle.
QRect AgendaCalendarGrid::rectDeDia(int dia) const {
    for (std::size_t i = 0; i < _celdas.size(); ++i) {
        if (_celdas[i].fecha.isValid() && _celdas[i].fecha.day() == dia) {
            return rectDeCelda(i);
        }
    }
    return {};
}

void AgendaCalendarGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor acento = theme::color(Rol::primarioProfundo);
    for (std::size_t i = 0; i < _celdas.size(); ++i) {
        const auto& c = _celdas[i];
        if (!c.fecha.isValid()) {
            continue;
        }
        // The inset of 3 on each side leaves a gap of 6 between the painted boxes of touching
        // cells.
        const QRectF r = QRectF(rectDeCelda(i)).adjusted(3, 3, -3, -3);
        // The chosen day's solid fill takes precedence over the faint tint of a marked day. Today,
        // when not chosen, is told apart by its outline and bold accent number, so it can also
        // carry the tint.
        if (c.elegida) {
            p.setBrush(acento);
        } else if (c.marcada) {
            p.setBrush(theme::color(Rol::primarioProfundo, 22));
        } else {
            p.setBrush(Qt::NoBrush);
        }
        p.setPen(c.elegida || c.hoy ? QPen(acento, 1.5) : Qt::NoPen);
        p.drawRoundedRect(r, 10, 10);
        const bool resaltada = c.elegida || c.hoy;
        p.setFont(core::AppFonts::font(14, resaltada ? FontWeight::bold : FontWeight::medium));
        const QColor colorNumero = c.elegida ? theme::color(Rol::textoInverso)
                                   : c.hoy   ? acento
                                             : theme::color(Rol::textoPrincipal);
        p.setPen(colorNumero);
        QRectF numero = r;
        // A marked day gives up the bottom fifth of its box to the dot, so its number is centred a
        // little higher. In a box 38 high the number's area ends 7.6 above the bottom, which is
        // also where the dot is centred.
        if (c.marcada) {
            numero.setBottom(r.bottom() - r.height() * 0.2);
        }
        p.drawText(numero, Qt::AlignCenter, QString::number(c.fecha.day()));
        if (c.marcada) {
            p.setPen(Qt::NoPen);
            // The dot takes the inverse colour on the chosen day because the accent would vanish
            // against the accent fill.
            p.setBrush(c.elegida ? theme::color(Rol::textoInverso) : acento);
            p.drawEllipse(QPointF(r.center().x(), r.bottom() - r.height() * 0.2), 2.5, 2.5);
        }
    }
}

void AgendaCalendarGrid::mouseReleaseEvent(QMouseEvent* event) {
    for (std::size_t i = 0; i < _celdas.size(); ++i) {
        // The whole square responds, including the margin left unpaint around the box. The search
        // ends at the first hit, since cells do not overlap.
        if (_celdas[i].fecha.isValid() && rectDeCelda(i).contains(event->position().toPoint())) {
            if (_alElegir) {
                _alElegir(_celdas[i].fecha);
            }
            return;
        }
    }
}

AgendaCalendarMonth::AgendaCalendarMonth(const QDate& mes, const std::optional<QDate>& elegido, const QDate& hoy,
                                         const std::vector<domain::Reservacion>& visibles,
                                         const std::vector<domain::Venta>& ventas, Acciones acciones, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("agendaCalendario"));
    auto* marco = agenda_ui::tarjeta(QStringLiteral("agendaCalendarioMarco"), theme::color(Rol::borde));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    // Adding the frame to this widget's layout makes this widget its parent, which then owns and
    // deletes it.
    raiz->addWidget(marco);
    auto* v = new QVBoxLayout(marco);
    v->setContentsMargins(12, 12, 12, 12);
    v->setSpacing(8);

    auto* cabecera = new QHBoxLayout;
    auto* anterior = new IconBtn(core::MaterialIcon("chevron_left").icon(22, theme::color(Rol::textoPrincipal)),
                                 acciones.alMesAnterior, QStringLiteral("Mes anterior"), nullptr, 36);
    anterior->setObjectName(QStringLiteral("mesAnterior"));
    auto* siguiente = new IconBtn(core::MaterialIcon("chevron_right").icon(22, theme::color(Rol::textoPrincipal)),
                                  acciones.alMesSiguiente, QStringLiteral("Mes siguiente"), nullptr, 36);
    siguiente->setObjectName(QStringLiteral("mesSiguiente"));
    auto* titulo =
        agenda_ui::texto(agenda::mesAnio(mes).toUpper(), 15, FontWeight::extraBold, theme::color(Rol::textoPrincipal));
    titulo->setObjectName(QStringLiteral("tituloMes"));
    titulo->setAlignment(Qt::AlignCenter);
    cabecera->addWidget(anterior);
    cabecera->addWidget(titulo, 1);
    cabecera->addWidget(siguiente);
    v->addLayout(cabecera);

    auto* dias = new QGridLayout;
    // With no spacing the seven headings can line up with the grid's columns, which also touch
    // each other.
    dias->setSpacing(0);
    // The week starts on Sunday here, unlike QDate's Monday-based numbering. The grid places cell
    // i in column i % 7, so the cell list has to begin at a Sunday column for the dates to fall
    // under the right heading.
    const QStringList iniciales{QStringLiteral("D"), QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("M"),
                                QStringLiteral("J"), QStringLiteral("V"), QStringLiteral("S")};
    for (int i = 0; i < 7; ++i) {
        auto* l = agenda_ui::texto(iniciales[i], 12, FontWeight::bold, theme::color(Rol::textoSecundario));
        l->setAlignment(Qt::AlignCenter);
        dias->addWidget(l, 0, i);
    }
    v->addLayout(dias);
    // The day callback is moved out of acciones, so it must not be read from there after this
    // point; the month callbacks were already passed to their buttons above.
    _rejilla =
        new AgendaCalendarGrid(agenda::celdasMes(mes, elegido, hoy, visibles, ventas), std::move(acciones.alElegirDia));
    v->addWidget(_rejilla);
}

} // namespace korvel::ui
