/*
 * Builds the bar out of six pieces that are created once and then moved between two containers as
 * the width changes. The constructor makes the pieces and both containers and has colocar fill the
 * wide one; afterwards resizeEvent calls colocar again when the width crosses kAnchoUnaLinea.
 * Clicks on the bar's own buttons leave as signals, while the week text and the chosen view come
 * in through setSemana and setVistaGantt. The shared state is _modoAncho: colocar writes it,
 * resizeEvent compares the new width against it and heightForWidth picks its calculation by it.
 */
#include "app/presentation/screens/empleados/asistencias/widgets/barra_control_asistencias.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/screens/empleados/asistencias/widgets/indicador_lector_biometrico.h"
#include "app/presentation/widgets/flow_layout.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using core::AppFonts;
using core::FontWeight;
using theme::Rol;

namespace {

// The arrow is returned without a parent; it gets one when the caller adds it to the navigator's
// layout, which then owns it through _navegador.
QToolButton* flecha(core::MaterialIcon icono, const QString& nombre, const QString& ayuda) {
    auto* b = new QToolButton;
    b->setObjectName(nombre);
    b->setToolTip(ayuda);
    b->setIcon(icono.icon(22, theme::color(Rol::textoFuerte)));
    b->setIconSize(QSize(22, 22));
    b->setFixedSize(36, 44);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QPushButton* botonContorno(const QString& texto, const QString& nombre, core::MaterialIcon icono, Rol color) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setIcon(icono.icon(18, theme::color(color)));
    b->setMinimumHeight(44);
    b->setCursor(Qt::PointingHandCursor);
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter could then
    // press it; the bar's push buttons all switch this off.
    b->setAutoDefault(false);
    b->setFont(AppFonts::font(13, FontWeight::semiBold));
    // The two-argument arg() fills both places at once: %1 is the surface colour, and %2 serves
    // the text and the border, so the outline matches the label and the icon.
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1.5px solid %2;"
                                    " border-radius: 12px; padding: 0 14px; }")
                         .arg(theme::css(Rol::superficie), theme::css(color)));
    return b;
}

} // namespace

BarraControlAsistencias::BarraControlAsistencias(std::shared_ptr<core::BiometricReaderService> lector, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("barraControlAsistencias"));
    _navegador = new QWidget;
    _navegador->setObjectName(QStringLiteral("navegadorSemana"));
    auto* nav = new QHBoxLayout(_navegador);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(2);
    auto* anterior = flecha("chevron_left", QStringLiteral("semanaAnterior"), QStringLiteral("Semana anterior"));
    auto* siguiente = flecha("chevron_right", QStringLiteral("semanaSiguiente"), QStringLiteral("Semana siguiente"));
    _semana = new QPushButton;
    _semana->setObjectName(QStringLiteral("etiquetaSemana"));
    _semana->setIcon(core::MaterialIcon("calendar_month").icon(18, theme::color(Rol::primario)));
    _semana->setMinimumHeight(44);
    _semana->setCursor(Qt::PointingHandCursor);
    _semana->setAutoDefault(false);
    _semana->setFont(AppFonts::font(13, FontWeight::bold));
    _semana->setStyleSheet(theme::hoja("QPushButton { background: @primarioFondo; color: @primario; border: none;"
                                       " border-radius: 12px; padding: 0 10px; }"));
    nav->addWidget(anterior);
    nav->addWidget(_semana);
    nav->addWidget(siguiente);
    connect(anterior, &QToolButton::clicked, this, &BarraControlAsistencias::semanaAnterior);
    connect(siguiente, &QToolButton::clicked, this, &BarraControlAsistencias::semanaSiguiente);
    // A click on the week label itself asks for the current week; the label's text changes only
    // when setSemana is called.
    connect(_semana, &QPushButton::clicked, this, &BarraControlAsistencias::semanaActual);

    _selector = new QWidget;
    _selector->setObjectName(QStringLiteral("selectorVista"));
    // The id selector keeps the grey rounded background on the container alone, and the :checked
    // rule makes the chosen view stand out as a raised segment.
    _selector->setStyleSheet(theme::hoja("#selectorVista { background: @superficieApagada; border-radius: 12px; }"
                                         "#selectorVista QPushButton { border: none; border-radius: 10px;"
                                         " padding: 0 10px; background: transparent; color: @textoSecundario;"
                                         " font-weight: 600; }"
                                         "#selectorVista QPushButton:checked { background: @superficie;"
                                         " color: @primario; }"));
    auto* seg = new QHBoxLayout(_selector);
    seg->setContentsMargins(3, 3, 3, 3);
    seg->setSpacing(2);
    _matriz = new QPushButton(QStringLiteral("Matriz"));
    _matriz->setObjectName(QStringLiteral("vistaMatriz"));
    _gantt = new QPushButton(QStringLiteral("Gantt"));
    _gantt->setObjectName(QStringLiteral("vistaGantt"));
    // The two buttons are checkable but belong to no exclusive group, so nothing in Qt keeps them
    // opposite; setVistaGantt does that by writing both.
    for (auto* b : {_matriz, _gantt}) {
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->setMinimumHeight(38);
        b->setCursor(Qt::PointingHandCursor);
        seg->addWidget(b);
    }
    // The signal carries the view as a flag, false for the matrix and true for the Gantt, the same
    // meaning as the argument of setVistaGantt.
    connect(_matriz, &QPushButton::clicked, this, [this] { emit vistaElegida(false); });
    connect(_gantt, &QPushButton::clicked, this, [this] { emit vistaElegida(true); });
    setVistaGantt(false);

    // This is the last use of `lector`, so the shared pointer is moved into the chip; the bar
    // keeps no reference of its own. The false asks for the chip with its text label.
    _chip = new IndicadorLectorBiometrico(std::move(lector), false);
    _reglas = botonContorno(QStringLiteral("Reglas y Bono"), QStringLiteral("botonReglas"), "workspace_premium",
                            Rol::avisoFuerte);
    _importar = botonContorno(QStringLiteral("Importar Excel USB"), QStringLiteral("botonImportar"), "upload_file",
                              Rol::exitoFuerte);
    _reloj = new QPushButton(QStringLiteral("Reloj Checador"));
    _reloj->setObjectName(QStringLiteral("botonReloj"));
    _reloj->setIcon(core::MaterialIcon("access_time").icon(18, theme::color(Rol::textoInverso)));
    _reloj->setMinimumHeight(44);
    _reloj->setCursor(Qt::PointingHandCursor);
    _reloj->setAutoDefault(false);
    _reloj->setFont(AppFonts::font(13, FontWeight::bold));
    _reloj->setStyleSheet(theme::hoja("QPushButton { background: @info; color: @textoInverso; border: none;"
                                      " border-radius: 12px; padding: 0 16px; }"));
    connect(_reglas, &QPushButton::clicked, this, &BarraControlAsistencias::reglas);
    connect(_importar, &QPushButton::clicked, this, &BarraControlAsistencias::importar);
    connect(_reloj, &QPushButton::clicked, this, &BarraControlAsistencias::reloj);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    // Both containers stay in the root layout for good. colocar hides one of them, and a hidden
    // widget takes no room there, so the bar is as tall as the visible one.
    _ancho = new QWidget;
    _flujoAncho = new FlowLayout(_ancho, 10, 10);
    raiz->addWidget(_ancho);
    _estrecho = new QWidget;
    auto* col = new QVBoxLayout(_estrecho);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    _filaEstrecha = new QWidget;
    auto* fila = new QHBoxLayout(_filaEstrecha);
    fila->setContentsMargins(0, 0, 0, 0);
    col->addWidget(_filaEstrecha);
    auto* flujo = new QWidget;
    _flujoEstrecho = new FlowLayout(flujo, 8, 8);
    col->addWidget(flujo);
    raiz->addWidget(_estrecho);
    // Has to come last, since it uses the pieces and both containers. It is also what first gives
    // the six pieces a parent: _modoAncho already starts as true, so a first resize to a wide bar
    // would not call colocar.
    colocar(true);
}

void BarraControlAsistencias::setSemana(const QString& texto) {
    _semana->setText(texto);
}

// setChecked does not emit clicked, so setting the view from outside never sends vistaElegida back
// to the caller.
void BarraControlAsistencias::setVistaGantt(bool gantt) {
    _matriz->setChecked(!gantt);
    _gantt->setChecked(gantt);
}

// Answers for the arrangement now in force, not for the one that `ancho` would select; the
// updateGeometry call in colocar makes the parent layout ask again after a switch.
int BarraControlAsistencias::heightForWidth(int ancho) const {
    if (_modoAncho) {
        return _flujoAncho->heightForWidth(ancho);
    }
    // The 10 repeats the spacing of the narrow column's layout, between the row and the flow; the
    // two values must change together.
    return _filaEstrecha->sizeHint().height() + 10 + _flujoEstrecho->heightForWidth(ancho);
}

void BarraControlAsistencias::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool ancho = event->size().width() >= kAnchoUnaLinea;
    // Rebuilds only when the threshold is crossed: going from 760 to 750 stays wide, and 749
    // switches to the narrow form. Without this test each step of a window drag would move all the
    // pieces again.
    if (ancho != _modoAncho) {
        colocar(ancho);
    }
}

// Moves the same six widgets into the wide flow or into the narrow row and flow, so their texts,
// checked states and connections survive the switch.
void BarraControlAsistencias::colocar(bool ancho) {
    _modoAncho = ancho;
    QWidget* piezas[] = {_navegador, _selector, _chip, _reglas, _importar, _reloj};
    for (auto* w : piezas) {
        // Takes the piece out of the layout it sits in now; removeWidget neither deletes nor
        // reparents it. On the constructor's call the pieces have no parent yet, so there is
        // nothing to remove.
        if (auto* l = w->parentWidget() != nullptr ? w->parentWidget()->layout() : nullptr) {
            l->removeWidget(w);
        }
    }
    auto* fila = static_cast<QHBoxLayout*>(_filaEstrecha->layout());
    // With the widgets gone, the row still holds the stretch from an earlier narrow arrangement.
    // takeAt hands the item to the caller, hence the delete; without this loop the stretches would
    // pile up with each return to narrow.
    while (fila->count() > 0) {
        delete fila->takeAt(0);
    }
    if (ancho) {
        for (auto* w : piezas) {
            _flujoAncho->addWidget(w);
        }
    } else {
        fila->addWidget(_navegador);
        fila->addStretch();
        fila->addWidget(_selector);
        for (auto* w : {static_cast<QWidget*>(_chip), static_cast<QWidget*>(_reglas), static_cast<QWidget*>(_importar),
                        static_cast<QWidget*>(_reloj)}) {
            _flujoEstrecho->addWidget(w);
        }
    }
    // Changing a widget's parent hides it, so each piece is shown again. This must follow the
    // addWidget calls, because show() on a widget without a parent would open it as a window of
    // its own.
    for (auto* w : piezas) {
        w->show();
    }
    // On a narrow bar the switch drops its icons so that the navigator and the switch share one row.
    _matriz->setIcon(ancho ? core::MaterialIcon("grid_view").icon(16, theme::color(Rol::textoSecundario)) : QIcon());
    _gantt->setIcon(ancho ? core::MaterialIcon("view_timeline").icon(16, theme::color(Rol::textoSecundario)) : QIcon());
    _ancho->setVisible(ancho);
    _estrecho->setVisible(!ancho);
    updateGeometry();
}

} // namespace korvel::ui
