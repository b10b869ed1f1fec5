/*
 * Turns the cart's schedule text into a strip of days with time slots, or into a one-line row with
 * an optional time for today, and hands the user's choice back as new text. The functions in
 * agenda hold no state: they split the text, build seven days from the opening hours, check the
 * chosen day and compute its slots. The constructor builds one of the two layouts from those
 * results, and nothing refreshes it afterwards. Clicks and the time dialog report through one
 * callback, so a choice shows up once a picker is built with the new value.
 */
#include "app/presentation/widgets/pos/agendar_picker.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/clock.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/time_picker_12h.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

namespace agenda {

// "2|14:30" gives partes 2, dia "2" and hora "14:30"; no value gives partes 0. An empty piece
// leaves its field unset but still counts in partes.
ValorAgenda leerValor(const std::optional<QString>& valor) {
    ValorAgenda v;
    if (!valor) {
        return v;
    }
    // split returns at least one piece even when the text has no separator, so partes[0] can be
    // read without a size check.
    const QStringList partes = valor->split(QLatin1Char('|'));
    v.partes = static_cast<int>(partes.size());
    if (!partes[0].isEmpty()) {
        v.dia = partes[0];
    }
    if (partes.size() >= 2 && !partes[1].isEmpty()) {
        v.hora = partes[1];
    }
    return v;
}

// The result has seven entries and the index of an entry equals its offset. Callers index the list
// with the number from diaElegido, so its length and order must stay in step with the 0 to 6
// accepted there.
std::vector<DiaAgenda> dias(const QDateTime& ahora, const std::vector<domain::HorarioEstandar>& horarios,
                            const std::vector<domain::ExcepcionHorario>& excepciones) {
    static const QStringList semana{QStringLiteral("DOM"), QStringLiteral("LUN"), QStringLiteral("MAR"),
                                    QStringLiteral("MIÉ"), QStringLiteral("JUE"), QStringLiteral("VIE"),
                                    QStringLiteral("SÁB")};
    std::vector<DiaAgenda> out;
    for (int i = 0; i < 7; ++i) {
        // momento keeps the time of day of ahora, and the exception test below receives that full
        // moment, not just the date.
        const QDateTime momento = ahora.addDays(i);
        DiaAgenda d;
        d.offset = i;
        d.fecha = momento.date();
        // Qt numbers the weekdays from 1 for Monday to 7 for Sunday; the remainder by 7 moves
        // Sunday to 0, the first entry of semana, and leaves Tuesday at 2, "MAR".
        d.etiqueta = i == 0   ? QStringLiteral("Hoy")
                     : i == 1 ? QStringLiteral("Mañana")
                              : semana[d.fecha.dayOfWeek() % 7];
        d.diaMes = d.fecha.day();
        const bool excepcion = std::any_of(excepciones.begin(), excepciones.end(),
                                           [&](const auto& e) { return e.estaCerrado && e.aplicaAFecha(momento); });
        // diaSemana is compared with Qt's own number, so Sunday is 7 here although it is 0 in the
        // label list. With no opening hours at all, the seven days come out closed.
        const bool sinHorario = std::none_of(horarios.begin(), horarios.end(),
                                             [&](const auto& h) { return h.diaSemana == d.fecha.dayOfWeek(); });
        d.cerrado = excepcion || sinHorario;
        out.push_back(d);
    }
    return out;
}

std::optional<int> diaElegido(const ValorAgenda& valor) {
    if (!valor.dia) {
        return std::nullopt;
    }
    bool ok = false;
    const int n = valor.dia->toInt(&ok);
    // toInt gives 0 for unreadable text, and 0 also means today, so ok must be tested first: "x"
    // and "7" choose no day, "0" chooses today. The range test is what lets callers index the
    // seven-day list directly.
    return ok && n >= 0 && n <= 6 ? std::optional(n) : std::nullopt;
}

// Slots and opening hours both pass through here so that they compare as minutes since midnight.
// Seconds are ignored, and "08:xx" gives 480, because a readable hour is kept when the minutes are
// not.
int minutosDeHora(const QString& hora) {
    const QStringList partes = hora.split(QLatin1Char(':'));
    bool ok = false;
    const int h = partes[0].toInt(&ok);
    int minutos = ok ? h * 60 : 0;
    if (partes.size() > 1) {
        const int m = partes[1].toInt(&ok);
        if (ok) {
            minutos += m;
        }
    }
    return minutos;
}

int intervaloEfectivo(int minutos) {
    return minutos > 0 ? minutos : 30;
}

QStringList horariosDelDia(const DiaAgenda& dia, const std::vector<domain::HorarioEstandar>& horarios,
                           int intervaloMinutos, const QDateTime& ahora) {
    QStringList out;
    if (dia.cerrado) {
        return out;
    }
    // A step of zero or less would keep the slot loop below from ending, so the raw interval must
    // not be used there.
    const int paso = intervaloEfectivo(intervaloMinutos);
    for (const auto& h : horarios) {
        if (h.diaSemana != dia.fecha.dayOfWeek()) {
            continue;
        }
        const int cierre = minutosDeHora(h.horaCierre);
        // From 09:00 to 10:15 in steps of 30, m takes 540, 570 and 600, giving 09:00, 09:30 and
        // 10:00; 630 is past 615. Counting restarts at the opening of each range, so two ranges on
        // one day need not share a grid.
        for (int m = minutosDeHora(h.horaApertura); m <= cierre; m += paso) {
            // The two-digit padding matters beyond looks: the stored time is matched with these
            // slots as text, so "9:00" would not select "09:00".
            out << QStringLiteral("%1:%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
        }
    }
    if (dia.fecha == ahora.date()) {
        // At 13:50 the limit is 13 * 60 + 50 + 15 = 845, or 14:05, so 14:00 (840) is dropped and
        // 14:30 (870) stays. A slot exactly on the limit stays too.
        const int limite = ahora.time().hour() * 60 + ahora.time().minute() + 15;
        out.erase(std::remove_if(out.begin(), out.end(), [&](const QString& s) { return minutosDeHora(s) < limite; }),
                  out.end());
    }
    return out;
}

QString resumen(const ValorAgenda& valor, const std::vector<DiaAgenda>& dias, const QStringList& horariosDia) {
    const auto elegido = diaElegido(valor);
    // A stored time counts only while it is still among the day's slots. Once it has passed, or
    // the day has closed, the prompt returns even though the value still holds the time.
    if (elegido && valor.hora && horariosDia.contains(*valor.hora)) {
        const DiaAgenda& d = dias[static_cast<std::size_t>(*elegido)];
        return QStringLiteral("%1 %2 · %3").arg(d.etiqueta).arg(d.diaMes).arg(*valor.hora);
    }
    return QStringLiteral("Selecciona un día y horario disponible");
}

QString hora12(const QString& hora) {
    const QStringList partes = hora.split(QLatin1Char(':'));
    if (partes.size() < 2) {
        return hora;
    }
    bool ok = false;
    int h = partes[0].toInt(&ok);
    if (!ok) {
        h = 0;
    }
    int m = partes[1].toInt(&ok);
    if (!ok) {
        m = 0;
    }
    // Hours 0 and 12 both leave remainder 0 and are shown as 12: "00:05" becomes "12:05 AM" and
    // "12:30" becomes "12:30 PM", while 17 becomes 5.
    const int mostrada = h % 12 == 0 ? 12 : h % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(mostrada)
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

} // namespace agenda

namespace {

// The label is created without a parent; the layout it is added to hands it to the picker, which
// then owns it.
QLabel* texto(const QString& t, double puntos, core::FontWeight peso, const QColor& color) {
    auto* l = new QLabel(t);
    l->setFont(core::AppFonts::font(puntos, peso));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    return l;
}

// Also returned without a parent, and without a click handler: the layout that uses the button
// connects it.
QToolButton* cruzRoja(const QString& tooltip) {
    auto* b = new QToolButton;
    b->setObjectName(QStringLiteral("quitarHorario"));
    b->setToolTip(tooltip);
    b->setIcon(core::MaterialIcon("close").icon(16, core::brand::danger));
    b->setFixedSize(28, 28);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

// alCambiar is called without a test for emptiness, so it must hold a callable. The functions in
// fuentes may be empty, and the compact layout does not use them.
AgendarPicker::AgendarPicker(Fuentes fuentes, std::optional<QString> valor,
                             std::function<void(std::optional<QString>)> alCambiar, bool compacto, QWidget* parent)
    : QWidget(parent), _fuentes(std::move(fuentes)), _valor(std::move(valor)), _alCambiar(std::move(alCambiar)) {
    setObjectName(QStringLiteral("AgendarPicker"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum); // as tall as its content, never stretched
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground, true);
    // Selecting by object name keeps the border and background off the child widgets, so the name
    // set above has to match.
    setStyleSheet(
        theme::hoja("#AgendarPicker { background: @superficie; border: 1px solid @borde; border-radius: 12px; }"));
    if (compacto) {
        construirCompacto();
    } else {
        construirCompleto();
    }
}

void AgendarPicker::construirCompleto() {
    // The clock is read once, so the day list and the cut-off for today's slots agree even if
    // midnight passes during the build.
    const QDateTime ahora = core::Clock::now();
    const auto horarios = _fuentes.horarios ? _fuentes.horarios() : std::vector<domain::HorarioEstandar>{};
    const auto excepciones = _fuentes.excepciones ? _fuentes.excepciones() : std::vector<domain::ExcepcionHorario>{};
    const int intervalo = _fuentes.intervaloMinutos ? _fuentes.intervaloMinutos() : 30;
    const auto valor = agenda::leerValor(_valor);
    const auto lista = agenda::dias(ahora, horarios, excepciones);
    const auto elegido = agenda::diaElegido(valor);
    // Without a chosen day _horarios stays empty, which makes the summary below fall back to its
    // prompt.
    if (elegido) {
        _horarios = agenda::horariosDelDia(lista[static_cast<std::size_t>(*elegido)], horarios, intervalo, ahora);
    }
    _resumen = agenda::resumen(valor, lista, _horarios);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(12, 10, 12, 12);
    v->setSpacing(10);
    auto* cabecera = new QHBoxLayout;
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("event").pixmap(20, core::brand::primary));
    cabecera->addWidget(icono, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(1);
    auto* titulo = texto(QStringLiteral("Reservar fecha y hora"), 13, core::FontWeight::bold, core::brand::text);
    titulo->setObjectName(QStringLiteral("titulo"));
    textos->addWidget(titulo);
    auto* linea = texto(_resumen, 11.5, core::FontWeight::medium, core::brand::textSecondary);
    linea->setObjectName(QStringLiteral("resumenAgenda"));
    textos->addWidget(linea);
    cabecera->addLayout(textos, 1);
    if (_valor) {
        _quitar = cruzRoja(QStringLiteral("Quitar horario"));
        connect(_quitar, &QToolButton::clicked, this, [this] {
            // Feedback comes before the callback, because the new value can replace this picker;
            // nothing after the call may rely on it.
            Haptics::selection();
            _alCambiar(std::nullopt);
        });
        cabecera->addWidget(_quitar, 0, Qt::AlignTop);
    }
    v->addLayout(cabecera);

    auto* fila = new QWidget;
    auto* dh = new QHBoxLayout(fila);
    dh->setContentsMargins(0, 0, 0, 0);
    dh->setSpacing(6);
    // An empty text stands for no time, so a day tapped before a time is chosen sends "2|".
    const QString hora = valor.hora.value_or(QString());
    for (const auto& d : lista) {
        auto* chip = new QPushButton(QStringLiteral("%1\n%2").arg(d.etiqueta.toUpper()).arg(d.diaMes));
        chip->setObjectName(QStringLiteral("dia_%1").arg(d.offset));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFixedSize(54, 50);
        chip->setFont(core::AppFonts::font(11, core::FontWeight::bold));
        const bool sel = valor.dia == QString::number(d.offset);
        QString estilo = sel ? theme::hoja("QPushButton { background: %1; color: @textoInverso; border: none; "
                                           "border-radius: 10px; }")
                                   .arg(core::brand::darkPanel.name())
                             : theme::hoja("QPushButton { background: %1; color: %2; border: 1px solid @borde; "
                                           "border-radius: 10px; }")
                                   .arg(core::brand::panelBackground.name(), core::brand::text.name());
        chip->setStyleSheet(estilo);
        if (d.cerrado) {
            chip->setProperty("cerrado", true);
            // Greys a closed day by swapping the text colour in the finished sheet. The searched
            // text must match how the unselected sheet above writes it. The selected sheet spells
            // its colour differently and is meant for the chosen day.
            chip->setStyleSheet(estilo.replace(QStringLiteral("color: %1;").arg(core::brand::text.name()),
                                               theme::hoja("color: @textoPista;")));
        }
        // The time already chosen travels with the new day: from "0|14:30", tapping the chip with
        // offset 2 sends "2|14:30". Closed days stay clickable and lead to the closed message.
        connect(chip, &QPushButton::clicked, this, [this, offset = d.offset, hora] {
            Haptics::selection();
            _alCambiar(QString::number(offset) + QLatin1Char('|') + hora);
        });
        dh->addWidget(chip);
    }
    dh->addStretch();
    // Seven chips of 54 and six gaps of 6 need 414 pixels, so the strip scrolls sideways in a
    // narrower picker.
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(56);
    scroll->setWidget(fila);
    scroll->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    v->addWidget(scroll);

    // The order of the tests matters: a closed day also has no slots, so it must be recognised
    // before the general message for an empty list.
    if (!elegido) {
        _mensaje = QStringLiteral("Selecciona un día para ver los horarios");
    } else if (lista[static_cast<std::size_t>(*elegido)].cerrado) {
        _mensaje = QStringLiteral("Cerrado / No laborable este día");
    } else if (_horarios.isEmpty()) {
        _mensaje = QStringLiteral("Sin horarios disponibles para este día");
    }
    if (!_mensaje.isEmpty()) {
        const bool cerrado = elegido && lista[static_cast<std::size_t>(*elegido)].cerrado;
        auto* m = texto(_mensaje, 12, cerrado ? core::FontWeight::bold : core::FontWeight::medium,
                        cerrado ? core::brand::danger : core::brand::textSecondary);
        m->setObjectName(QStringLiteral("mensajeAgenda"));
        v->addWidget(m);
        // Leaving here means that the grid below is built only with a valid day and at least one
        // slot.
        return;
    }
    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    for (int i = 0; i < _horarios.size(); ++i) {
        const QString slot = _horarios[i];
        auto* chip = new QPushButton(slot);
        chip->setObjectName(QStringLiteral("horario_") + slot);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFixedHeight(32);
        chip->setFont(core::AppFonts::font(12, core::FontWeight::bold));
        chip->setStyleSheet(slot == hora ? theme::hoja("QPushButton { background: @avisoSuave; color: @avisoProfundo; "
                                                       "border: 1.5px solid @aviso; border-radius: 8px; }")
                                         : theme::hoja("QPushButton { background: @superficie; color: %1; "
                                                       "border: 1px solid @borde; border-radius: 8px; }")
                                               .arg(core::brand::text.name()));
        // valor.dia can be dereferenced because a missing day has already returned with a message.
        // Day and slot are captured by value, as the locals are gone when the click arrives.
        connect(chip, &QPushButton::clicked, this, [this, slot, dia = *valor.dia] {
            Haptics::selection();
            _alCambiar(dia + QLatin1Char('|') + slot);
        });
        // Four slots to a row: index 5 lands in row 1, column 1.
        grid->addWidget(chip, i / 4, i % 4);
    }
    v->addLayout(grid);
}

void AgendarPicker::construirCompacto() {
    const auto valor = agenda::leerValor(_valor);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(10, 8, 10, 8);
    // The whole widget is the clickable row. It filters its own events, so releases that the
    // labels ignore and pass up to it count as clicks, while the remove button handles its own.
    _fila = this;
    setCursor(Qt::PointingHandCursor);
    installEventFilter(this);
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("schedule").pixmap(18, core::brand::textSecondary));
    h->addWidget(icono);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(0);
    auto* titulo = texto(QStringLiteral("Hora programada"), 12.5, core::FontWeight::semiBold, core::brand::text);
    titulo->setObjectName(QStringLiteral("titulo"));
    textos->addWidget(titulo);
    // The day part is not shown here, since this layout writes 0 for it.
    _resumen = valor.partes >= 2 ? agenda::hora12(valor.hora.value_or(QString()))
                                 : QStringLiteral("Establecer hora programada (opcional)");
    auto* linea = texto(_resumen, 11.5, core::FontWeight::medium, core::brand::textSecondary);
    linea->setObjectName(QStringLiteral("resumenAgenda"));
    textos->addWidget(linea);
    h->addLayout(textos, 1);
    if (_valor) {
        _quitar = cruzRoja(QStringLiteral("Quitar horario"));
        connect(_quitar, &QToolButton::clicked, this, [this] {
            Haptics::light();
            _alCambiar(std::nullopt);
        });
        h->addWidget(_quitar);
    }
    auto* flecha = new QLabel;
    flecha->setPixmap(core::MaterialIcon("chevron_right").pixmap(18, core::brand::textSecondary));
    h->addWidget(flecha);
}

bool AgendarPicker::eventFilter(QObject* watched, QEvent* event) {
    // Acts on release of the left button and consumes the event, so it does not travel on to the
    // parent; everything else takes the normal path.
    if (watched == _fila && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        elegirHora();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void AgendarPicker::elegirHora() {
    const QTime ahora = core::Clock::now().time();
    // The dialog opens at the current time unless the stored value replaces it. Hour and minute
    // are replaced separately, so an unreadable part keeps the value from the clock.
    core::TimeOfDay inicial{ahora.hour(), ahora.minute()};
    const auto valor = agenda::leerValor(_valor);
    if (valor.partes >= 2 && valor.hora) {
        const QStringList partes = valor.hora->split(QLatin1Char(':'));
        if (partes.size() >= 2) {
            bool ok = false;
            const int h = partes[0].toInt(&ok);
            if (ok) {
                inicial.hour = h;
            }
            const int m = partes[1].toInt(&ok);
            if (ok) {
                inicial.minute = m;
            }
        }
    }
    // The dialog's answer works with a copy of the callback instead of this, so it does not depend
    // on the picker still existing by then.
    auto alCambiar = _alCambiar;
    pickTime12Hour(window(), inicial, [alCambiar](std::optional<core::TimeOfDay> elegida) {
        // A dialog closed without a time leaves the cart's value as it was. Five past nine in the
        // morning is sent as "0|09:05", with day 0 for today.
        if (elegida) {
            alCambiar(QStringLiteral("0|%1:%2")
                          .arg(elegida->hour, 2, 10, QLatin1Char('0'))
                          .arg(elegida->minute, 2, 10, QLatin1Char('0')));
        }
    });
}

// Looks the chip up by the object name given while building; null in the compact layout or for an
// offset outside 0 to 6.
QPushButton* AgendarPicker::dia(int offset) const {
    return findChild<QPushButton*>(QStringLiteral("dia_%1").arg(offset));
}

// hhmm must be written as the slot is, such as "09:00"; null when that slot is not shown.
QPushButton* AgendarPicker::horario(const QString& hhmm) const {
    return findChild<QPushButton*>(QStringLiteral("horario_") + hhmm);
}

} // namespace korvel::ui
