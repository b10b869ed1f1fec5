/*
 * Builds the card where a price rule's weekdays, hours, moment of application and sales channels
 * are chosen. State flows one way: `mostrar` copies the given values into `_valores` and paints
 * the controls from them, while a tap only emits a signal with the proposed value. A new day, hour
 * or moment therefore becomes visible when the receiver calls `mostrar` again. Hour taps take a
 * longer path through `elegir`, which opens a picker and gets its answer in a callback that may
 * arrive after the card is gone.
 */
#include "app/presentation/screens/precios_programados/dias_horarios_card.h"

#include "app/core/theme/material_icon.h"
#include "app/presentation/screens/precios_programados/regla_precio_textos.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/time_picker_12h.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::MomentoAplicacionPrecio;
using theme::Rol;

namespace {

struct Dia {
    const char* letra;
    const char* nombre;
};
// The position in this table fixes the day number: index 0 is day 1 (Monday) and index 6 is day 7
// (Sunday). Reordering the entries would attach the labels to other days of a rule. Tuesday and
// Wednesday share the letter M, so the short name is what tells them apart.
constexpr Dia kDias[] = {{"L", "Lun"}, {"M", "Mar"}, {"M", "Mié"}, {"J", "Jue"},
                         {"V", "Vie"}, {"S", "Sáb"}, {"D", "Dom"}};

// Returns a button with neither text nor parent: `mostrar` writes the hour on it, and the layout
// it is added to gives it a parent.
QPushButton* campoHora(const QString& nombre) {
    auto* b = new QPushButton;
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(44);
    b->setIcon(core::MaterialIcon("schedule").icon(18, theme::color(Rol::primario)));
    b->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: "
                       "12px; padding: 0 12px; font-weight: 600; text-align: left; }")
            .arg(theme::css(Rol::superficieTenue), theme::css(Rol::textoPrincipal), theme::css(Rol::bordeFuerte)));
    return b;
}

// A choice with a radio mark, a title and a line under it.
QPushButton* opcionMomento(const QString& titulo, const QString& linea, const QString& nombre) {
    auto* b = new QPushButton;
    b->setObjectName(nombre);
    b->setCheckable(true);
    b->setCursor(Qt::PointingHandCursor);
    // A QPushButton takes its size hint from its own text and icon, not from a layout placed on
    // it, so the room for two lines of text has to be reserved by hand.
    b->setMinimumHeight(60);
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 12px; }"
                                    "QPushButton:checked { background: %3; border-color: %4; }")
                         .arg(theme::css(Rol::superficie), theme::css(Rol::borde), theme::css(Rol::primarioFondo),
                              theme::css(Rol::primarioClaro)));
    auto* fila = new QHBoxLayout(b);
    fila->setContentsMargins(12, 8, 12, 8);
    auto* marca = new QLabel;
    marca->setObjectName(QStringLiteral("marcaRadio"));
    // Mouse events pass through the label to the button underneath, so a press on the mark counts
    // as a press on the option. The two text labels below get the same attribute.
    marca->setAttribute(Qt::WA_TransparentForMouseEvents);
    fila->addWidget(marca);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    for (auto* l : {etiquetaFormulario(titulo, 13, core::FontWeight::semiBold, Rol::textoPrincipal),
                    etiquetaFormulario(linea, 12, core::FontWeight::regular, Rol::textoSecundario)}) {
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        textos->addWidget(l);
    }
    fila->addLayout(textos, 1);
    return b;
}

// Paints an option as chosen or not. `setChecked` does not emit `clicked`, so painting never
// reports a choice. The mark is found by the object name given in `opcionMomento`; if the two
// names differed, the button would still change but its radio icon would not be painted.
void marcarOpcion(QPushButton* b, bool elegida) {
    b->setChecked(elegida);
    if (auto* marca = b->findChild<QLabel*>(QStringLiteral("marcaRadio"))) {
        marca->setPixmap(
            (elegida ? core::MaterialIcon("radio_button_checked") : core::MaterialIcon("radio_button_unchecked"))
                .pixmap(20, theme::color(elegida ? Rol::primarioClaro : Rol::textoTenue)));
    }
}

// Appends a row to `v` and returns its switch, which the caller must still connect and set. The
// texts take all the stretch, which pushes the switch to the end of the row.
ToggleSwitch* filaCanal(QVBoxLayout* v, const QString& titulo, const QString& linea, const QString& nombre) {
    auto* fila = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    textos->addWidget(etiquetaFormulario(titulo, 13, core::FontWeight::semiBold, Rol::textoPrincipal));
    textos->addWidget(etiquetaFormulario(linea, 12, core::FontWeight::regular, Rol::textoSecundario));
    fila->addLayout(textos, 1);
    auto* s = new ToggleSwitch;
    s->setObjectName(nombre);
    fila->addWidget(s);
    v->addLayout(fila);
    return s;
}

} // namespace

// Creates the controls from top to bottom and paints them at the end. The button, label and switch
// pointers other than the `_dias` array have no initial value in the header, so `mostrar` must not
// run until each of them has been assigned.
DiasHorariosCard::DiasHorariosCard(const DiasHorarios& valores, ElegirHora elegirHora, QWidget* parent)
    : QFrame(parent), _valores(valores), _elegirHora(std::move(elegirHora)) {
    setObjectName(QStringLiteral("DiasHorariosCard"));
    QVBoxLayout* v = cuerpoTarjeta(this, QStringLiteral("Días y Horarios de Aplicación"),
                                   QStringLiteral("Ventana operativa automática en el TPV"));
    v->addWidget(etiquetaFormulario(QStringLiteral("Días activos de la semana"), 13, core::FontWeight::semiBold,
                                    Rol::textoFuerte));
    auto* dias = new QHBoxLayout;
    dias->setSpacing(6);
    for (int i = 0; i < 7; ++i) {
        QPushButton* b =
            botonEleccion(QString::fromUtf8(kDias[i].letra) + QStringLiteral("\n") + QString::fromUtf8(kDias[i].nombre),
                          QStringLiteral("dia_%1").arg(i + 1), Rol::primarioClaro);
        b->setMinimumHeight(52);
        b->setMinimumWidth(44);
        // `i` is captured by value, because the loop variable is gone by the time the button is
        // clicked.
        connect(b, &QPushButton::clicked, this, [this, i] {
            Haptics::light();
            // The button's own check state is the editor's to set.
            mostrar(_valores);
            // The new list is worked out from the days last painted, with i + 1 turning the index
            // into the day number: a tap on the third button passes 3. `_valores` itself is not
            // changed here.
            emit diasCambiados(alternarDiaRegla(_valores.diasSemana, i + 1));
        });
        _dias[static_cast<std::size_t>(i)] = b;
        dias->addWidget(b, 1);
    }
    v->addLayout(dias);

    auto* horas = new QHBoxLayout;
    horas->setSpacing(12);
    auto* colInicio = new QVBoxLayout;
    colInicio->addWidget(
        etiquetaFormulario(QStringLiteral("De (Inicio):"), 13, core::FontWeight::semiBold, Rol::textoFuerte));
    _inicio = campoHora(QStringLiteral("horaInicio"));
    colInicio->addWidget(_inicio);
    horas->addLayout(colInicio, 1);
    auto* colFin = new QVBoxLayout;
    auto* filaFin = new QHBoxLayout;
    filaFin->addWidget(
        etiquetaFormulario(QStringLiteral("Hasta (Fin):"), 13, core::FontWeight::semiBold, Rol::textoFuerte));
    _cruce = new QLabel;
    _cruce->setObjectName(QStringLiteral("badgeCruce"));
    _cruce->setFont(core::AppFonts::font(11, core::FontWeight::bold));
    filaFin->addWidget(_cruce);
    filaFin->addStretch();
    colFin->addLayout(filaFin);
    _fin = campoHora(QStringLiteral("horaFin"));
    colFin->addWidget(_fin);
    horas->addLayout(colFin, 1);
    v->addLayout(horas);
    // `_valores` is read at the moment of the tap, so the picker starts from the hour last painted
    // and not from the one given at construction.
    connect(_inicio, &QPushButton::clicked, this, [this] { elegir(_valores.horaInicio, true); });
    connect(_fin, &QPushButton::clicked, this, [this] { elegir(_valores.horaFin, false); });

    auto* divisor = new QFrame;
    divisor->setFixedHeight(1);
    divisor->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(theme::css(Rol::borde)));
    v->addSpacing(4);
    v->addWidget(divisor);
    v->addWidget(etiquetaFormulario(QStringLiteral("Momento de Aplicación en la cuenta:"), 13,
                                    core::FontWeight::semiBold, Rol::textoFuerte));
    _alOrdenar = opcionMomento(QStringLiteral("Al ordenar / comanda (Estándar)"),
                               QStringLiteral("Congela el precio del producto al momento de solicitarlo."),
                               QStringLiteral("momentoAlOrdenar"));
    _alCobrar = opcionMomento(QStringLiteral("Al cobrar / liquidar cuenta"),
                              QStringLiteral("Recalcula el total al instante exacto de pagar en caja."),
                              QStringLiteral("momentoAlCobrar"));
    v->addWidget(_alOrdenar);
    v->addWidget(_alCobrar);
    connect(_alOrdenar, &QPushButton::clicked, this, [this] {
        Haptics::light();
        // Clicking a checkable button has already flipped its check state when `clicked` fires.
        // Painting the held values first undoes that, so a tap on the option already chosen does
        // not leave both options unmarked.
        mostrar(_valores);
        emit momentoCambiado(MomentoAplicacionPrecio::alOrdenar);
    });
    connect(_alCobrar, &QPushButton::clicked, this, [this] {
        Haptics::light();
        mostrar(_valores);
        emit momentoCambiado(MomentoAplicacionPrecio::alCobrar);
    });

    v->addWidget(
        etiquetaFormulario(QStringLiteral("Canales Habilitados:"), 13, core::FontWeight::semiBold, Rol::textoFuerte));
    _pos = filaCanal(v, QStringLiteral("Punto de Venta (POS Local)"),
                     QStringLiteral("Aplica a ventas físicas de mostrador y mesas"), QStringLiteral("switchPos"));
    _b2c =
        filaCanal(v, QStringLiteral("App de Clientes (Marevia)"),
                  QStringLiteral("Aplica a pedidos a domicilio y para llevar digitales"), QStringLiteral("switchB2c"));
    // The state the switch reports is passed on as it is. Unlike the day and moment buttons, the
    // switches are not painted back to the held value before the signal goes out.
    connect(_pos, &ToggleSwitch::clicked, this, [this](bool activo) { emit aplicaPosCambiado(activo); });
    connect(_b2c, &ToggleSwitch::clicked, this, [this](bool activo) { emit aplicaB2cCambiado(activo); });
    // First painting; until here the hour buttons and the midnight badge have no text.
    mostrar(_valores);
}

void DiasHorariosCard::mostrar(const DiasHorarios& valores) {
    // The click handlers pass `_valores` itself, so this can be a self-assignment, which the
    // vector, the strings and the plain fields all tolerate.
    _valores = valores;
    for (int i = 0; i < 7; ++i) {
        // Membership decides, so the order of the list and repeated days make no difference. With
        // {1, 6} the buttons at index 0 and 5 are checked, Lun and Sáb; a number outside 1 to 7
        // matches no button.
        const bool elegido =
            std::find(valores.diasSemana.begin(), valores.diasSemana.end(), i + 1) != valores.diasSemana.end();
        _dias[static_cast<std::size_t>(i)]->setChecked(elegido);
    }
    // Only the button's text is in 12-hour form. The held string stays as it came and is what
    // `elegir` later parses.
    _inicio->setText(core::TimeUtils::format12HourFromString(valores.horaInicio));
    _fin->setText(core::TimeUtils::format12HourFromString(valores.horaFin));
    // One flag chooses the badge's text, text colour and background, so the three always agree.
    const bool cruza = cruzaMedianocheEditor(valores.horaInicio, valores.horaFin);
    _cruce->setText(cruza ? QStringLiteral("🌙 Siguiente día") : QStringLiteral("\u2600\uFE0F Mismo día"));
    _cruce->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 2px 8px;")
                              .arg(theme::css(cruza ? Rol::avisoTexto : Rol::exitoTexto),
                                   theme::css(cruza ? Rol::avisoSuave : Rol::exitoSuave)));
    // Each option is compared separately with the held moment, so the same call marks one and
    // clears the other.
    marcarOpcion(_alOrdenar, valores.momento == MomentoAplicacionPrecio::alOrdenar);
    marcarOpcion(_alCobrar, valores.momento == MomentoAplicacionPrecio::alCobrar);
    _pos->setChecked(valores.aplicaPos);
    _b2c->setChecked(valores.aplicaB2c);
}

// Opens the time picker at `actual` and reports the chosen hour as the start or the end. The card
// does not store the result; the button shows it after the next `mostrar`.
void DiasHorariosCard::elegir(const QString& actual, bool inicio) {
    // The picker may answer after the card has been destroyed. A QPointer turns null in that case,
    // where a captured `this` would dangle.
    QPointer<DiasHorariosCard> yo(this);
    auto listo = [yo, inicio](std::optional<core::TimeOfDay> hora) {
        // An empty `hora` means no time was chosen, so nothing is emitted and the rule keeps its
        // hour.
        if (!yo || !hora) {
            return;
        }
        const QString texto = core::TimeUtils::to24HourString(*hora);
        if (inicio) {
            emit yo->inicioCambiado(texto);
        } else {
            emit yo->finCambiado(texto);
        }
    };
    // `actual` refers to a field of `_valores`, which `mostrar` can overwrite while the picker is
    // open. Parsing it now leaves the callback independent of that string.
    const core::TimeOfDay hora = core::TimeUtils::parseTime(actual);
    // Calling an empty std::function throws, so the built-in picker is used when none was
    // supplied.
    if (_elegirHora) {
        _elegirHora(this, hora, listo);
    } else {
        pickTime12Hour(this, hora, listo, inicio ? QStringLiteral("Hora de inicio") : QStringLiteral("Hora de fin"));
    }
}

} // namespace korvel::ui
