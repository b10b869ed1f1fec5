/*
 * Draws the weekly opening hours and the closing periods from shared state holders, and sends
 * edits back to those holders. A change signal, a tab change or a day button leads to reconstruir,
 * which discards the page on view and builds a new one for the selected tab. _dia, the selected
 * day, decides which list of turns is drawn, edited and saved. An edited time goes from the picker
 * through esPosterior to guardarDia, which sends the day's whole list, while closing periods are
 * created and deleted one by one. Pickers and saves answer later through callbacks, so these hold
 * a QPointer and stop if the screen is gone.
 */
#include "app/presentation/screens/configuracion/horarios_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/horarios_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/time_picker_12h.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <algorithm>

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

namespace {

// The strings are UTF-8 literals, so they are read through QString::fromUtf8 to keep the accents
// of "Miércoles" and "Sábado".
struct DiaSemana {
    int id;
    const char* nombre;
    const char* letra;
};
// The order is part of the contract: a day's id is its position plus one, because other code
// indexes with kDias[_dia - 1]. Day 3, for example, reads kDias[2], "Miércoles". Moving an entry
// without its id would put the wrong name over a day's turns.
constexpr DiaSemana kDias[] = {{1, "Lunes", "L"},   {2, "Martes", "M"}, {3, "Miércoles", "M"}, {4, "Jueves", "J"},
                               {5, "Viernes", "V"}, {6, "Sábado", "S"}, {7, "Domingo", "D"}};

// Returns a label without a parent; the layout it is added to gives it one, and with it an owner.
// The colour is written into the style sheet when the label is made, so showing another role needs
// a new label or a new sheet.
QLabel* texto(const QString& t, int puntos, core::FontWeight peso, Rol color, const QString& nombre = {}) {
    auto* l = new QLabel(t);
    l->setObjectName(nombre);
    l->setWordWrap(true);
    l->setFont(core::AppFonts::font(puntos, peso));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(theme::css(color)));
    return l;
}

// Makes a checkable button whose mark comes from the stored value at build time. The buttons of a
// row are not linked to each other: a click toggles just the one pressed, and the next rebuild
// sets the whole row from the state again.
QPushButton* opcion(const QString& t, const QString& nombre, bool elegida) {
    auto* b = new QPushButton(t);
    b->setObjectName(nombre);
    b->setCheckable(true);
    b->setChecked(elegida);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(36);
    b->setStyleSheet(theme::hoja("QPushButton { background: @superficie; color: @textoFuerte; border: 1px solid "
                                 "@bordeFuerte; border-radius: 18px; padding: 0 14px; font-weight: 600; }"
                                 "QPushButton:checked { background: @primario; color: @textoInverso; "
                                 "border-color: @primario; }"));
    return b;
}

// The icon is painted in the same role as the text, because a style sheet colour does not tint a
// pixmap icon.
QPushButton* botonAncho(const QString& t, const QString& nombre, Rol color, core::MaterialIcon icono) {
    auto* b = new QPushButton(t);
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(46);
    b->setIcon(icono.icon(20, theme::color(Rol::textoInverso)));
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px; "
                                    "font-weight: 700; padding: 0 16px; }")
                         .arg(theme::css(color), theme::css(Rol::textoInverso)));
    return b;
}

// The sheet is bound to the object name through "#%1", so the border and background stay on the
// card and do not spread to the labels and buttons inside it. The name must therefore be usable as
// a style sheet id, as "turno_0" is.
QFrame* tarjeta(const QString& nombre) {
    auto* f = new QFrame;
    f->setObjectName(nombre);
    f->setStyleSheet(
        theme::hoja("#%1 { background: @superficie; border: 1px solid @borde; border-radius: 14px; }").arg(nombre));
    return f;
}

// The scroll area takes ownership of `contenido`, so deleting the area later deletes the whole
// page. Resizing the content with the area lets wrapped labels follow the window's width instead
// of keeping their first size.
QWidget* desplazable(QWidget* contenido) {
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(contenido);
    return area;
}

} // namespace

QString HorariosScreen::horaLegible(const QString& guardada) {
    return core::TimeUtils::format12HourFromString(guardada);
}

// From 3 to 5 May 2025 gives "03/05/2025 al 05/05/2025"; when both dates are 3 May it gives just
// "03/05/2025". The dates are joined as they come, without checking their order.
QString HorariosScreen::fechasLegibles(const QDate& inicio, const QDate& fin) {
    const QString a = inicio.toString(QStringLiteral("dd/MM/yyyy"));
    return inicio == fin ? a : a + QStringLiteral(" al ") + fin.toString(QStringLiteral("dd/MM/yyyy"));
}

// Compares within a single day: 09:00 to 18:00 is true, 09:00 to 09:00 is false, and 22:00 to
// 02:00 is false too. A turn that crosses midnight is thus refused by the callers and has to be
// entered as two turns on two days.
bool HorariosScreen::esPosterior(const core::TimeOfDay& apertura, const core::TimeOfDay& cierre) {
    return cierre.hour > apertura.hour || (cierre.hour == apertura.hour && cierre.minute > apertura.minute);
}

HorariosScreen::HorariosScreen(HorariosServicios servicios, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("HorariosScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#HorariosScreen { background: @superficieTenue; }"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(new PageHeader(QStringLiteral("Horarios de Atención")));
    _pestanas = new QTabBar;
    _pestanas->setObjectName(QStringLiteral("pestanasHorarios"));
    _pestanas->addTab(QStringLiteral("Horarios Estándar"));
    _pestanas->addTab(QStringLiteral("Cierres / Excepciones"));
    _pestanas->setExpanding(true);
    v->addWidget(_pestanas);
    _paginas = new QStackedWidget;
    // This page stays in the stack for the life of the screen. reconstruir removes the other two
    // but never this one, so there is something to show while the holder loads.
    _cargando = texto(QStringLiteral("Cargando…"), 14, core::FontWeight::medium, Rol::textoSecundario,
                      QStringLiteral("cargandoHorarios"));
    // The field is declared as a plain QWidget, but texto has just created a QLabel, so the static
    // cast holds.
    static_cast<QLabel*>(_cargando)->setAlignment(Qt::AlignCenter);
    _paginas->addWidget(_cargando);
    v->addWidget(_paginas, 1);
    // Connected after the tabs are added: QTabBar emits currentChanged when its first tab goes in,
    // and at that moment _paginas does not exist yet.
    connect(_pestanas, &QTabBar::currentChanged, this, &HorariosScreen::reconstruir);
    const auto alCambiar = [this] { reconstruir(); };
    // The holders are shared and may outlive the screen. Passing `this` as context ends the
    // connections when the screen is destroyed, so the lambda is not called on a dead object.
    if (_s.horarios) {
        connect(_s.horarios.get(), &HorariosProvider::changed, this, alCambiar);
    }
    if (_s.modulos) {
        connect(_s.modulos.get(), &ModulosProvider::changed, this, alCambiar);
    }
    if (_s.negocio) {
        connect(_s.negocio.get(), &NegocioProvider::changed, this, alCambiar);
    }
    // Connecting emits nothing, so the first page has to be built by hand.
    reconstruir();
}

// Gives an empty string both without a profile holder and without an active business. The agenda
// buttons test for that before they save.
QString HorariosScreen::idNegocio() const {
    const auto id = _s.perfil ? _s.perfil->idNegocioActivo() : std::nullopt;
    return id.value_or(QString());
}

// Replaces the page of the selected tab with one built from the current state. Just one of the two
// pages exists at a time, and the other tab's page is built when its tab is chosen. While the
// hours load, the loading page is shown instead and a later change signal builds the real one.
void HorariosScreen::reconstruir() {
    // A call that arrives during a build is dropped, since a nested run would remove or replace
    // the pages the outer run is still filling.
    if (_reconstruyendo) {
        return;
    }
    _reconstruyendo = true;
    // removeWidget takes the page out of the stack without deleting it. The deletion waits for the
    // event loop because this method can run inside a signal that came from a control on that very
    // page.
    for (QWidget* viejo : {_estandar, _excepciones}) {
        if (viejo != nullptr) {
            _paginas->removeWidget(viejo);
            viejo->deleteLater();
        }
    }
    // Cleared at once, as the early return below would otherwise leave pointers to pages already
    // due for deletion, and the next call would use them.
    _estandar = _excepciones = nullptr;
    if (_s.horarios && _s.horarios->isLoading()) {
        _paginas->setCurrentWidget(_cargando);
        _reconstruyendo = false;
        return;
    }
    auto* contenido = new QWidget;
    auto* v = new QVBoxLayout(contenido);
    v->setContentsMargins(20, 16, 20, 20);
    v->setSpacing(12);
    // Tab 0 is the standard hours and tab 1 the closings, in the order the constructor added them.
    // The stretch after the content keeps the cards at the top when they do not fill the height.
    if (_pestanas->currentIndex() == 0) {
        construirEstandar(v);
        v->addStretch();
        _estandar = desplazable(contenido);
        _paginas->addWidget(_estandar);
        _paginas->setCurrentWidget(_estandar);
    } else {
        construirExcepciones(v);
        v->addStretch();
        _excepciones = desplazable(contenido);
        _paginas->addWidget(_excepciones);
        _paginas->setCurrentWidget(_excepciones);
    }
    _reconstruyendo = false;
}

// Lays out, from top to bottom, the day buttons, the title, one card per turn or the closed
// notice, the add button and, with the module on, the agenda settings.
void HorariosScreen::construirEstandar(QVBoxLayout* v) {
    auto* letras = new QHBoxLayout;
    for (const auto& d : kDias) {
        auto* b = opcion(QString::fromUtf8(d.letra), QStringLiteral("dia_%1").arg(d.id), d.id == _dia);
        b->setFixedSize(44, 44);
        b->setToolTip(QString::fromUtf8(d.nombre));
        // The rebuild is queued so that the button finishes its click before its page is replaced.
        // It also repairs the marks: clicking the day already chosen unchecks its button, and the
        // new page checks it again.
        connect(b, &QPushButton::clicked, this, [this, id = d.id] {
            _dia = id;
            QMetaObject::invokeMethod(this, &HorariosScreen::reconstruir, Qt::QueuedConnection);
        });
        letras->addWidget(b);
    }
    letras->addStretch();
    v->addLayout(letras);
    v->addWidget(texto(QStringLiteral("Configuración para el día ") + QString::fromUtf8(kDias[_dia - 1].nombre), 16,
                       core::FontWeight::bold, Rol::textoPrincipal, QStringLiteral("tituloDia")));

    // A local copy of the day's turns, used to draw the cards. The click handlers keep only the
    // index and ask the holder for the list again, because it may have changed since the drawing.
    const auto turnos = _s.horarios ? _s.horarios->turnosDelDia(_dia) : HorariosProvider::Turnos{};
    for (int i = 0; i < static_cast<int>(turnos.size()); ++i) {
        auto* t = tarjeta(QStringLiteral("turno_%1").arg(i));
        auto* h = new QHBoxLayout(t);
        h->setContentsMargins(14, 10, 10, 10);
        auto* reloj = new QLabel;
        reloj->setPixmap(core::MaterialIcon("schedule").pixmap(22, theme::color(Rol::primario)));
        h->addWidget(reloj);
        // Adds one time button to the card's row, so the order of the calls below is the order on
        // screen: "De", "a", "Hasta". The object names repeat from card to card; the card's own
        // name, such as "turno_1", tells them apart.
        const auto campoHora = [this, i, h](const QString& etiqueta, const QString& valor, bool apertura) {
            auto* b = new QPushButton(etiqueta + QStringLiteral("  ") + horaLegible(valor));
            b->setObjectName(apertura ? QStringLiteral("apertura") : QStringLiteral("cierre"));
            b->setCursor(Qt::PointingHandCursor);
            b->setMinimumHeight(38);
            b->setStyleSheet(
                theme::hoja("QPushButton { background: @superficieApagada; color: @textoPrincipal; border: "
                            "none; border-radius: 10px; padding: 0 12px; font-weight: 600; }"));
            connect(b, &QPushButton::clicked, this, [this, i, apertura] { editarHora(i, apertura); });
            h->addWidget(b);
        };
        campoHora(QStringLiteral("De"), turnos[std::size_t(i)].first, true);
        h->addWidget(texto(QStringLiteral("a"), 13, core::FontWeight::medium, Rol::textoSecundario));
        campoHora(QStringLiteral("Hasta"), turnos[std::size_t(i)].second, false);
        h->addStretch();
        auto* borrar = new QPushButton;
        borrar->setObjectName(QStringLiteral("eliminarTurno"));
        borrar->setCursor(Qt::PointingHandCursor);
        borrar->setFlat(true);
        borrar->setIcon(core::MaterialIcon("delete_outline").icon(22, theme::color(Rol::peligro)));
        // The list is read again on the click and the index checked against it, since it may be
        // shorter than when the card was drawn. No test of the holder is needed: without one there
        // are no turns, and so no card with this button.
        connect(borrar, &QPushButton::clicked, this, [this, i] {
            auto lista = _s.horarios->turnosDelDia(_dia);
            if (i < static_cast<int>(lista.size())) {
                lista.erase(lista.begin() + i);
                guardarDia(std::move(lista), QStringLiteral("Error al eliminar turno: "), true);
            }
        });
        h->addWidget(borrar);
        v->addWidget(t);
    }
    // A day without turns is how "closed" is represented; there is no separate flag for it.
    if (turnos.empty()) {
        auto* t = tarjeta(QStringLiteral("diaCerrado"));
        auto* c = new QVBoxLayout(t);
        c->addWidget(texto(QStringLiteral("Cerrado todo el día"), 14, core::FontWeight::bold, Rol::textoPrincipal));
        c->addWidget(texto(QStringLiteral("El negocio no mostrará turnos de atención de cara al cliente este día."), 12,
                           core::FontWeight::medium, Rol::textoSecundario));
        v->addWidget(t);
    }
    auto* agregar =
        botonAncho(QStringLiteral("Agregar Horario (Turno)"), QStringLiteral("agregarTurno"), Rol::primario, "add");
    connect(agregar, &QPushButton::clicked, this, &HorariosScreen::agregarTurno);
    v->addWidget(agregar);
    // This test is also the precondition of construirAgenda, which uses _s.modulos without
    // checking it.
    if (_s.modulos && _s.modulos->configuracion().serviciosAgenda) {
        construirAgenda(v);
    }
}

// Requires _s.modulos to be set. Option handlers capture plain numbers and not the configuration,
// which is read here just to mark the stored choice.
void HorariosScreen::construirAgenda(QVBoxLayout* v) {
    v->addSpacing(8);
    v->addWidget(texto(QStringLiteral("Configuración de Agenda"), 16, core::FontWeight::bold, Rol::textoPrincipal));
    v->addWidget(texto(QStringLiteral("Define el intervalo de tiempo para las reservaciones y citas de los clientes."),
                       12, core::FontWeight::medium, Rol::textoSecundario));
    const auto& config = _s.modulos->configuracion();
    // Adds a title, an optional help text and an empty row to the page, and returns the row for
    // the caller to fill. The row already belongs to `v` by then.
    const auto grupo = [v](const QString& titulo, const QString& ayuda) {
        v->addWidget(texto(titulo, 14, core::FontWeight::semiBold, Rol::textoPrincipal));
        if (!ayuda.isEmpty()) {
            v->addWidget(texto(ayuda, 12, core::FontWeight::medium, Rol::textoSecundario));
        }
        auto* fila = new QHBoxLayout;
        v->addLayout(fila);
        return fila;
    };
    auto* intervalos = grupo(QStringLiteral("Intervalo de Reservas"), {});
    // The mark needs an exact match: a stored interval of 20 minutes would leave the four buttons
    // unchecked, not pick the nearest one.
    for (int minutos : {15, 30, 45, 60}) {
        auto* b = opcion(QStringLiteral("%1 min").arg(minutos), QStringLiteral("intervalo_%1").arg(minutos),
                         config.intervaloReservaMinutos == minutos);
        connect(b, &QPushButton::clicked, this, [this, minutos] {
            if (!idNegocio().isEmpty()) {
                (void)_s.modulos->guardarIntervaloReservas(idNegocio(), minutos);
            }
        });
        intervalos->addWidget(b);
    }
    intervalos->addStretch();
    auto* capacidad = grupo(QStringLiteral("Reservaciones Simultáneas"),
                            QStringLiteral("Cantidad máxima de reservaciones o citas que se pueden atender al mismo "
                                           "tiempo en cada horario."));
    for (int n = 1; n <= 5; ++n) {
        // The first placeholder takes the number and the second the noun, so 1 gives "1 cita" and
        // 3 gives "3 citas".
        auto* b = opcion(QStringLiteral("%1 %2").arg(n).arg(n == 1 ? QStringLiteral("cita") : QStringLiteral("citas")),
                         QStringLiteral("capacidad_%1").arg(n), config.capacidadSimultaneaReserva == n);
        connect(b, &QPushButton::clicked, this, [this, n] {
            if (!idNegocio().isEmpty()) {
                (void)_s.modulos->guardarCapacidadSimultanea(idNegocio(), n);
            }
        });
        capacidad->addWidget(b);
    }
    capacidad->addStretch();
    // Mixing the holder's value with nullopt makes the conditional produce a temporary optional.
    // The const reference keeps it alive until the end of the function, so this is a copy and not
    // a view into the holder.
    const auto& negocio = _s.negocio ? _s.negocio->negocio() : std::nullopt;
    // Without a loaded business the 50% option is shown as chosen.
    const int porcentaje = negocio ? negocio->porcentajeAnticipoReserva : 50;
    auto* anticipos = grupo(QStringLiteral("Anticipo Requerido (Transferencia)"),
                            QStringLiteral("Porcentaje que el cliente debe transferir para apartar su cita."));
    for (int p : {20, 30, 50, 70, 100}) {
        auto* b = opcion(QStringLiteral("%1%").arg(p), QStringLiteral("anticipo_%1").arg(p), porcentaje == p);
        connect(b, &QPushButton::clicked, this, [this, p] {
            if (_s.negocio) {
                (void)_s.negocio->actualizarPorcentajeAnticipoReserva(p);
            }
        });
        anticipos->addWidget(b);
    }
    anticipos->addStretch();
    const bool obligatorio = negocio && negocio->anticipoReservaObligatorio;
    auto* fila = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    textos->addWidget(
        texto(QStringLiteral("Hacer obligatorio el anticipo"), 14, core::FontWeight::semiBold, Rol::textoPrincipal));
    textos->addWidget(texto(obligatorio ? QStringLiteral("Obligatorio: solo transferencia para apartar citas.")
                                        : QStringLiteral("Opcional: el cliente puede pagar en establecimiento o "
                                                         "transferir."),
                            12, core::FontWeight::medium, Rol::textoSecundario, QStringLiteral("subtituloAnticipo")));
    fila->addLayout(textos, 1);
    auto* interruptor = new ToggleSwitch;
    interruptor->setObjectName(QStringLiteral("anticipoObligatorio"));
    interruptor->setCheckable(true);
    interruptor->setChecked(obligatorio);
    // The click arrives with the switch already flipped: from off, `activar` is true and the
    // switch is put back to off until the state says otherwise. The work is queued because it may
    // open a dialog or cause a rebuild that discards this switch, and its click should be over by
    // then.
    connect(interruptor, &ToggleSwitch::clicked, this, [this, interruptor](bool activar) {
        interruptor->setChecked(!activar); // the holder decides; the screen follows it
        QMetaObject::invokeMethod(
            this, [this, activar] { cambiarAnticipoObligatorio(activar); }, Qt::QueuedConnection);
    });
    fila->addWidget(interruptor);
    v->addLayout(fila);
}

// Turning the requirement off is saved directly. Turning it on first needs complete transfer data;
// when some is missing a dialog offers to configure it and nothing is saved.
void HorariosScreen::cambiarAnticipoObligatorio(bool activar) {
    if (!_s.negocio) {
        return;
    }
    if (!activar) {
        (void)_s.negocio->actualizarAnticipoReservaObligatorio(false);
        return;
    }
    const auto& n = _s.negocio->negocio();
    // All three must hold: transfers active, an account and a phone. A value that is absent or
    // made of spaces counts as missing, so an account of "   " leads to the dialog. `n` is tested
    // first, which keeps the later accesses away from an empty optional.
    const bool listo = n && n->transferenciaActiva &&
                       !n->transferenciaCuentaClabe.value_or(QString()).trimmed().isEmpty() &&
                       !n->telefono.value_or(QString()).trimmed().isEmpty();
    if (!listo) {
        auto* dialogo = new QDialog(this);
        dialogo->setObjectName(QStringLiteral("dialogoDatosTransferencia"));
        // open() returns at once, so the dialog cannot live on the stack; it deletes itself when
        // closed.
        dialogo->setAttribute(Qt::WA_DeleteOnClose);
        dialogo->setWindowTitle(QStringLiteral("Datos de Transferencia"));
        auto* v = new QVBoxLayout(dialogo);
        v->setContentsMargins(22, 20, 22, 20);
        v->addWidget(texto(QStringLiteral("Datos de Transferencia"), 16, core::FontWeight::bold, Rol::textoPrincipal));
        v->addWidget(texto(QStringLiteral("Para hacer obligatorio el anticipo de citas, es indispensable configurar y "
                                          "activar tus datos bancarios y el número de WhatsApp donde recibirás los "
                                          "comprobantes."),
                           13, core::FontWeight::medium, Rol::textoMedio));
        auto* botones = new QHBoxLayout;
        auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
        cancelar->setObjectName(QStringLiteral("cancelarTransferencia"));
        auto* configurar = new QPushButton(QStringLiteral("Configurar Ahora"));
        configurar->setObjectName(QStringLiteral("configurarAhora"));
        connect(cancelar, &QPushButton::clicked, dialogo, &QDialog::reject);
        // The dialog is closed before the transfer details open, so they do not appear behind a
        // dialog that still blocks this window.
        connect(configurar, &QPushButton::clicked, this, [this, dialogo] {
            dialogo->accept();
            if (_s.abrirTransferencia) {
                _s.abrirTransferencia(this);
            }
        });
        botones->addStretch();
        botones->addWidget(cancelar);
        botones->addWidget(configurar);
        v->addLayout(botones);
        dialogo->open();
        return;
    }
    (void)_s.negocio->actualizarAnticipoReservaObligatorio(true);
    SnackBar::show(
        this, QStringLiteral("Anticipo obligatorio activado para citas y reservas."), SnackBar::Kind::success,
        QStringLiteral("Ver Datos"),
        [yo = QPointer<HorariosScreen>(this)] {
            // The bar stays for 10 * 60 * 1000 = 600,000 ms, ten minutes, so its action can be
            // pressed after the screen has been closed. The QPointer is null in that case.
            if (yo && yo->_s.abrirTransferencia) {
                yo->_s.abrirTransferencia(yo);
            }
        },
        10 * 60 * 1000); // until dismissed, in practice
}

void HorariosScreen::construirExcepciones(QVBoxLayout* v) {
    auto* agregar = botonAncho(QStringLiteral("Agregar Cierre / Periodo Excepcional"), QStringLiteral("agregarCierre"),
                               Rol::peligroFuerte, "event_busy");
    connect(agregar, &QPushButton::clicked, this, &HorariosScreen::agregarCierre);
    v->addWidget(agregar);
    v->addWidget(
        texto(QStringLiteral("PERIODOS DE CIERRE REGISTRADOS"), 12, core::FontWeight::bold, Rol::textoSecundario));
    // As with the business above, the conditional yields a temporary that the reference keeps
    // alive: the loop walks over its own copy of the list. Without a holder the list is empty and
    // the "no closings" card is shown.
    const auto& excepciones = _s.horarios ? _s.horarios->excepciones() : std::vector<domain::ExcepcionHorario>{};
    for (const auto& e : excepciones) {
        auto* t = tarjeta(QStringLiteral("cierre_") + e.idExcepcion);
        auto* h = new QHBoxLayout(t);
        h->setContentsMargins(14, 10, 10, 10);
        auto* textos = new QVBoxLayout;
        textos->addWidget(texto(QStringLiteral("Cerrado (Excepción)"), 14, core::FontWeight::bold, Rol::peligroFuerte));
        // date() drops the time of day, so a closing that starts and ends on the same date reads
        // as a single date whatever its hours.
        textos->addWidget(texto(fechasLegibles(e.fechaInicio.date(), e.fechaFin.date()), 13, core::FontWeight::medium,
                                Rol::textoSecundario, QStringLiteral("fechasCierre")));
        h->addLayout(textos, 1);
        auto* borrar = new QPushButton;
        borrar->setObjectName(QStringLiteral("eliminarCierre"));
        borrar->setFlat(true);
        borrar->setCursor(Qt::PointingHandCursor);
        borrar->setIcon(core::MaterialIcon("delete_outline").icon(22, theme::color(Rol::peligro)));
        // The id is captured by value because `e` belongs to the local list, which is gone long
        // before the click. The answer may also come after the screen has closed, hence the
        // QPointer.
        connect(borrar, &QPushButton::clicked, this, [this, id = e.idExcepcion] {
            QPointer<HorariosScreen> yo(this);
            esperarFuturo(this, _s.horarios->eliminarExcepcion(id), [yo](const Resultado<std::monostate>& r) {
                if (yo) {
                    SnackBar::show(yo,
                                   r.ok() ? QStringLiteral("Periodo de cierre eliminado.")
                                          : QStringLiteral("Error al eliminar excepción: ") + r.error,
                                   r.ok() ? SnackBar::Kind::success : SnackBar::Kind::error);
                }
            });
        });
        h->addWidget(borrar);
        v->addWidget(t);
    }
    if (excepciones.empty()) {
        auto* t = tarjeta(QStringLiteral("sinCierres"));
        auto* c = new QVBoxLayout(t);
        c->addWidget(texto(QStringLiteral("Sin periodos de cierre temporales"), 14, core::FontWeight::bold,
                           Rol::textoPrincipal));
        c->addWidget(texto(QStringLiteral("La tienda operará bajo sus horarios estándar."), 12,
                           core::FontWeight::medium, Rol::textoSecundario));
        v->addWidget(t);
    }
}

// Single entry to the time picker for adding and editing. A picker given in the services replaces
// the default one; both receive the same callback, which gets nullopt when no time was chosen.
void HorariosScreen::elegirHora(core::TimeOfDay inicial, std::function<void(std::optional<core::TimeOfDay>)> listo) {
    if (_s.elegirHora) {
        _s.elegirHora(this, inicial, std::move(listo));
    } else {
        pickTime12Hour(this, inicial, std::move(listo));
    }
}

// Chains two pickers, the opening starting at 9:00 and the closing at 18:00. Leaving either
// without a time ends the chain, and nothing is saved until both are known and in order.
void HorariosScreen::agregarTurno() {
    QPointer<HorariosScreen> yo(this);
    elegirHora({9, 0}, [yo](std::optional<core::TimeOfDay> apertura) {
        if (!yo || !apertura) {
            return;
        }
        yo->elegirHora({18, 0}, [yo, apertura](std::optional<core::TimeOfDay> cierre) {
            if (!yo || !cierre) {
                return;
            }
            if (!esPosterior(*apertura, *cierre)) {
                SnackBar::show(yo, QStringLiteral("La hora de cierre debe ser posterior a la de apertura."),
                               SnackBar::Kind::error);
                return;
            }
            // Read after both pickers have closed, so the new turn is added to the list as it
            // stands now. The ":00" adds the seconds the stored times carry, turning "18:00" into
            // "18:00:00".
            auto lista = yo->_s.horarios->turnosDelDia(yo->_dia);
            lista.emplace_back(core::TimeUtils::to24HourString(*apertura) + QStringLiteral(":00"),
                               core::TimeUtils::to24HourString(*cierre) + QStringLiteral(":00"));
            yo->guardarDia(std::move(lista), QStringLiteral("Error al guardar horarios: "), false);
        });
    });
}

// Changes one end of a turn and keeps the other. The index refers to the day's list at the time of
// drawing, so it is checked against the current list first.
void HorariosScreen::editarHora(int indice, bool apertura) {
    auto lista = _s.horarios->turnosDelDia(_dia);
    if (indice >= static_cast<int>(lista.size())) {
        return;
    }
    // Without a reference in the binding these are copies, which the callback can keep after this
    // method returns.
    const auto [abre, cierra] = lista[std::size_t(indice)];
    QPointer<HorariosScreen> yo(this);
    // Remembered to compare in the callback: if another day is selected by the time the picker
    // answers, the index would point into a different list, so the answer is dropped.
    const int dia = _dia;
    elegirHora(core::TimeUtils::parseTime(apertura ? abre : cierra),
               [yo, lista, indice, apertura, abre, cierra, dia](std::optional<core::TimeOfDay> nueva) mutable {
                   if (!yo || !nueva || yo->_dia != dia) {
                       return;
                   }
                   const auto otra = core::TimeUtils::parseTime(apertura ? cierra : abre);
                   // The new time is checked against the end that stays. For 09:00 to 18:00, an
                   // opening of 19:00 fails because 18:00 is not after it, and a closing of 08:00
                   // fails because it is not after 09:00.
                   if (apertura ? !esPosterior(*nueva, otra) : !esPosterior(otra, *nueva)) {
                       SnackBar::show(yo, QStringLiteral("La hora de cierre debe ser posterior a la de apertura."),
                                      SnackBar::Kind::error);
                       return;
                   }
                   const QString texto = core::TimeUtils::to24HourString(*nueva) + QStringLiteral(":00");
                   (apertura ? lista[std::size_t(indice)].first : lista[std::size_t(indice)].second) = texto;
                   yo->guardarDia(std::move(lista), QStringLiteral("Error al guardar horarios: "), false);
               });
}

// Sends the complete list of turns of the selected day, so callers must pass the unchanged turns
// as well. An empty list leaves the day closed.
void HorariosScreen::guardarDia(std::vector<std::pair<QString, QString>> turnos, const QString& prefijoError,
                                bool eliminado) {
    if (!_s.horarios) {
        return;
    }
    // Each edit is saved at once: the owner sees that it reached the backend, as with the other settings.
    const QString dia = QString::fromUtf8(kDias[std::clamp(_dia, 1, 7) - 1].nombre).toLower();
    // The message is composed before the save, so it names the day that was saved even if another
    // is selected when the answer comes. Day 3 gives "Horario del miércoles guardado."; the clamp
    // keeps the index between 0 and 6.
    const QString guardado = eliminado ? QStringLiteral("Turno del %1 eliminado.").arg(dia)
                                       : QStringLiteral("Horario del %1 guardado.").arg(dia);
    QPointer<HorariosScreen> yo(this);
    esperarFuturo(this, _s.horarios->guardarHorariosDia(_dia, turnos),
                  [yo, prefijoError, guardado](const Resultado<std::monostate>& r) {
                      if (yo) {
                          SnackBar::show(yo, r.ok() ? guardado : prefijoError + r.error,
                                         r.ok() ? SnackBar::Kind::success : SnackBar::Kind::error);
                      }
                  });
}

// Offers dates from yesterday to 365 days ahead: on 10 March 2025 that is 9 March 2025 to 10 March
// 2026.
void HorariosScreen::agregarCierre() {
    const QDate hoy = QDate::currentDate();
    const QDate minimo = hoy.addDays(-1);
    const QDate maximo = hoy.addDays(365);
    QPointer<HorariosScreen> yo(this);
    // The same callback serves both pickers. It gets nullopt when no range was chosen, and then
    // nothing is created.
    auto listo = [yo](std::optional<RangoFechas> rango) {
        if (!yo || !rango || !yo->_s.horarios) {
            return;
        }
        esperarFuturo(yo.data(), yo->_s.horarios->crearExcepcion(rango->desde, rango->hasta),
                      [yo](const Resultado<std::monostate>& r) {
                          if (yo) {
                              SnackBar::show(yo,
                                             r.ok() ? QStringLiteral("Periodo de cierre guardado.")
                                                    : QStringLiteral("Error al guardar la excepción: ") + r.error,
                                             r.ok() ? SnackBar::Kind::success : SnackBar::Kind::error);
                          }
                      });
    };
    if (_s.elegirRango) {
        _s.elegirRango(this, minimo, maximo, std::move(listo));
    } else {
        // Starts with today as both ends, so accepting it as it is creates a closing of one day.
        SelectorRangoFechas::elegir(this, QStringLiteral("SELECCIONA FECHA O PERIODO DE CIERRE"), {hoy, hoy}, minimo,
                                    maximo, std::move(listo));
    }
}

} // namespace korvel::ui
