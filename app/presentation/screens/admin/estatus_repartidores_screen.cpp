/*
 * Loads the driver rows of one fleet, draws a card with an access switch for each, and stores
 * changes through the data source. Data calls go through enSegundoPlano: the first callable does
 * the work with captured copies, the second takes the result and updates the screen. The first
 * load finds the fleet id and keeps it; later reloads reuse it. Whatever changes _filas or
 * _cargando must then call dibujar(), which rebuilds the body from those two. A stored access
 * change triggers a reload rather than an edit of _filas, so the cards show what the data source
 * returns.
 */
#include "app/presentation/screens/admin/estatus_repartidores_screen.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_styles.h"
#include "app/data/models/flotilla/flotilla_models.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/screens/pedidos/widgets/agenda/agenda_ui.h"
#include "app/presentation/widgets/icon_btn.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/rueda_carga.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QComboBox>
#include <QDebug>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using core::FontWeight;
using core::json::Json;
using theme::Rol;

using data::RepartidorFlotillaModel;

namespace {

// Each caller picks its own fallback: the card says that the name is missing, while the warning
// needs a noun that fits into its sentence.
QString nombreDe(const RepartidorFlotillaModel& repartidor, const QString& siFalta) {
    return repartidor.nombre.isEmpty() ? siFalta : repartidor.nombre;
}

} // namespace

// _cargando starts as true, so the dibujar() call here shows the spinner.
EstatusRepartidoresScreen::EstatusRepartidoresScreen(EstatusRepartidoresServicios servicios, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("EstatusRepartidoresScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("QWidget#EstatusRepartidoresScreen { background: %1; }").arg(theme::css(Rol::fondoPagina)));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    QHBoxLayout* h = nullptr;
    auto* cabecera = agenda_ui::cabecera(QStringLiteral("repartidoresCabecera"), h);
    // The button callbacks hold a QPointer instead of this, which turns null once the screen is
    // destroyed.
    QPointer<EstatusRepartidoresScreen> yo(this);
    h->addWidget(new IconBtn(
        core::MaterialIcon("arrow_back").icon(22, theme::color(Rol::textoPrincipal)),
        [yo] {
            // Does nothing when the screen is gone or PageStack::of finds no stack, as when the
            // screen is shown on its own.
            if (PageStack* pila = yo ? PageStack::of(yo) : nullptr) {
                pila->pop();
            }
        },
        QStringLiteral("Atrás")));
    // Two lines on a phone.
    h->addWidget(agenda_ui::texto(QStringLiteral("Estatus de Repartidores en Vivo"), 18, FontWeight::extraBold,
                                  theme::color(Rol::textoPrincipal), true),
                 1);
    auto* refrescar = new IconBtn(
        core::MaterialIcon("refresh").icon(22, theme::color(Rol::primarioProfundo)),
        [yo] {
            if (yo) {
                // Uses the light reload, not iniciarCarga(): the rows stay on view without a
                // spinner while the new ones are fetched.
                yo->cargarRepartidores();
            }
        },
        QStringLiteral("Refrescar"));
    refrescar->setObjectName(QStringLiteral("refrescarRepartidores"));
    h->addWidget(refrescar);
    raiz->addWidget(cabecera);
    // Holds a single widget at a time, _contenido, which dibujar() swaps. The header sits outside
    // it and survives every redraw.
    _cuerpo = new QVBoxLayout;
    _cuerpo->setContentsMargins(0, 0, 0, 0);
    raiz->addLayout(_cuerpo, 1);
    dibujar();
    // Waits for the event loop, so the constructor returns before any service is called. With this
    // as context, the call is dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, [this] { iniciarCarga(); });
}

// Goes through the model so that the count in the summary and the state on each card follow the
// same rule.
bool EstatusRepartidoresScreen::conAcceso(const Json& fila) {
    return RepartidorFlotillaModel::fromJson(fila).conAcceso();
}

// The inner trim cleans the notes, the outer one removes the joining space when there are none:
// "Otro motivo" with "  llanta " gives "Otro motivo llanta", and with blank notes just "Otro
// motivo".
QString EstatusRepartidoresScreen::motivoDesconexion(const QString& motivo, const QString& notas) {
    return (motivo + u' ' + notas.trimmed()).trimmed();
}

// Resolves the user's fleet and its rows in one background task, since the second query needs the
// result of the first.
void EstatusRepartidoresScreen::iniciarCarga() {
    _cargando = true;
    dibujar();
    // Read before the task starts, so the task works on a plain copy and never calls idUsuario
    // itself. An unset function counts as no user.
    const QString uid = _s.idUsuario ? _s.idUsuario() : QString();
    enSegundoPlano(
        this,
        [datos = _s.datos, uid]() -> std::pair<std::optional<QString>, Json> {
            // Stays empty without a user id; the lookup itself may also find no fleet. In both
            // cases the second query is skipped and the screen shows an empty list, not an error.
            std::optional<QString> flotilla;
            if (!uid.isEmpty()) {
                flotilla = datos->flotillaDeAdministrador(uid);
            }
            Json filas = Json::array();
            if (flotilla && !flotilla->isEmpty()) {
                filas = datos->repartidores(*flotilla);
            }
            return {flotilla, filas};
        },
        [this](const Resultado<std::pair<std::optional<QString>, Json>>& r) {
            if (r.ok()) {
                _idFlotilla = r.valor->first;
                // Anything but an array becomes an empty one, because dibujar() loops over _filas
                // and shows its size as the number of drivers.
                _filas = r.valor->second.is_array() ? r.valor->second : Json::array();
            } else {
                SnackBar::show(this, QStringLiteral("Error al cargar estatus de repartidores: ") + r.error,
                               SnackBar::Kind::error);
            }
            // Cleared on success and on failure alike, or the spinner would stay after an error.
            // It must precede dibujar(), which chooses what to build by this flag.
            _cargando = false;
            dibujar();
        });
}

// Fetches the rows again for the fleet already known, after an access change or on the refresh
// button. It leaves _cargando alone, so no spinner replaces the list.
void EstatusRepartidoresScreen::cargarRepartidores() {
    // The id is set only by a successful iniciarCarga(), so until then, or for a user without a
    // fleet, the call returns quietly.
    if (!_idFlotilla || _idFlotilla->isEmpty()) {
        return;
    }
    enSegundoPlano(
        this, [datos = _s.datos, id = *_idFlotilla] { return datos->repartidores(id); },
        [this](const Resultado<Json>& r) {
            if (!r.ok()) {
                // A failed reload keeps the rows shown.
                qWarning().noquote() << "Error recargando repartidores:" << r.error;
                return;
            }
            _filas = r.valor->is_array() ? *r.valor : Json::array();
            dibujar();
        });
}

// For callers that hold a raw row; the cards already have the model and use the other overload.
void EstatusRepartidoresScreen::intentarCambiarAcceso(const Json& fila, bool activo) {
    intentarCambiarAcceso(RepartidorFlotillaModel::fromJson(fila), activo);
}

// Switching on is applied at once. Switching off passes through a check for an active order, which
// ends either in a direct change or in the warning dialog, whose confirm button makes the change.
void EstatusRepartidoresScreen::intentarCambiarAcceso(const RepartidorFlotillaModel& repartidor, bool activo) {
    const QString id = repartidor.id;
    if (activo) {
        aplicarEstado(id, true, std::nullopt);
        return;
    }
    // Off: first whether the driver still has an order under way. Should the screen go meanwhile, its
    // continuation never runs and nothing changes.
    enSegundoPlano(
        this, [datos = _s.datos, id] { return datos->pedidoActivo(id); },
        [this, repartidor, id](const Resultado<std::optional<QString>>& r) {
            // A failed check stops here and leaves the access as it was, because nothing is known
            // about a possible order. The switch needs no repair, as it was put back when clicked.
            if (!r.ok()) {
                qWarning().noquote() << "Error revisando pedidos del repartidor:" << r.error;
                return;
            }
            // Two layers are unwrapped: r.valor holds the result of the call, and the optional
            // inside it holds the order's folio. An optional that is set but holds an empty folio
            // still counts as an active order, and the dialog then shows N/A.
            if (*r.valor) {
                mostrarAdvertencia(repartidor, **r.valor);
                return;
            }
            // No order under way, so no reason is asked for and none is stored.
            aplicarEstado(id, false, std::nullopt);
        });
}

// Builds the dialog and returns without waiting for an answer. Cancelling or closing it changes
// nothing; only the confirm button goes on to aplicarEstado().
void EstatusRepartidoresScreen::mostrarAdvertencia(const RepartidorFlotillaModel& repartidor, const QString& folio) {
    auto* d = new QDialog(window());
    // The dialog deletes itself on closing, and the QPointer then turns null, so advertencia()
    // never returns a dangling pointer.
    _advertencia = d;
    d->setObjectName(QStringLiteral("advertenciaDesconexion"));
    d->setWindowTitle(QStringLiteral("Entrega en Curso"));
    d->setModal(true);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setAttribute(Qt::WA_StyledBackground);
    d->setStyleSheet(
        QStringLiteral("QDialog#advertenciaDesconexion { background: %1; }").arg(theme::css(Rol::superficie)));
    d->setMinimumWidth(420);
    auto* v = new QVBoxLayout(d);
    v->setContentsMargins(24, 20, 24, 20);
    v->setSpacing(12);
    auto* titulo = new QHBoxLayout;
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("warning").pixmap(26, theme::color(Rol::peligro)));
    titulo->addWidget(icono);
    auto* t = agenda_ui::texto(QStringLiteral("⚠️ Entrega en Curso"), 18, FontWeight::extraBold,
                               theme::color(Rol::textoPrincipal));
    t->setObjectName(QStringLiteral("tituloAdvertencia"));
    titulo->addWidget(t, 1);
    v->addLayout(titulo);
    // Both values go into one arg() call, which replaces them in a single pass; with chained
    // calls, a driver name containing %2 would be replaced by the folio.
    auto* texto = agenda_ui::texto(
        QStringLiteral("El repartidor \"%1\" tiene un pedido activo (Folio: #%2).")
            .arg(nombreDe(repartidor, QStringLiteral("Repartidor")), folio.isEmpty() ? QStringLiteral("N/A") : folio),
        14, FontWeight::medium, theme::color(Rol::textoMedio), true);
    texto->setObjectName(QStringLiteral("textoAdvertencia"));
    v->addWidget(texto);
    v->addWidget(agenda_ui::texto(QStringLiteral("Selecciona el motivo para apagar su acceso de todos modos:"), 13,
                                  FontWeight::semiBold, theme::color(Rol::textoPrincipal), true));
    auto* motivos = new QComboBox;
    motivos->setObjectName(QStringLiteral("motivo"));
    motivos->addItems({QStringLiteral("Descompostura / Falla del vehículo"), QStringLiteral("Cancelación del pedido"),
                       QStringLiteral("Accidente / Emergencia personal"),
                       QStringLiteral("Comportamiento / Incumplimiento del repartidor"),
                       QStringLiteral("Otro motivo")});
    motivos->setMinimumHeight(44);
    theme::aplicarEstilo(motivos, theme::Estilo::campo);
    v->addWidget(motivos);
    v->addWidget(agenda_ui::texto(QStringLiteral("Notas adicionales (Opcional)"), 12, FontWeight::semiBold,
                                  theme::color(Rol::textoSecundario)));
    auto* notas = new QLineEdit;
    notas->setObjectName(QStringLiteral("notas"));
    notas->setMinimumHeight(44);
    theme::aplicarEstilo(notas, theme::Estilo::campo);
    v->addWidget(notas);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(agenda_ui::botonTexto(
        QStringLiteral("Cancelar"), theme::color(Rol::textoSecundario), [d] { d->reject(); },
        QStringLiteral("cancelarAdvertencia")));
    // The dialog's parent is the window, not this screen, so it can outlive the screen. The
    // confirm handler therefore checks yo before it applies the change.
    QPointer<EstatusRepartidoresScreen> yo(this);
    const QString id = repartidor.id;
    // Created with an empty callback because the handler has to change the button itself, whose
    // pointer exists only after this call. The handler is connected below.
    auto* apagar = agenda_ui::boton(QStringLiteral("Apagar Acceso"), "power_settings_new", theme::color(Rol::peligro),
                                    true, {}, QStringLiteral("apagarAcceso"));
    connect(apagar, &QPushButton::clicked, d, [d, yo, id, motivos, notas, apagar] {
        apagar->setText(QStringLiteral("Apagando…"));
        // Disabled before anything else can happen, so a second click cannot send the change
        // twice.
        apagar->setEnabled(false);
        // The inputs are read before accept(), since closing the dialog schedules it and its child
        // widgets for deletion.
        const QString motivo = motivoDesconexion(motivos->currentText(), notas->text());
        d->accept();
        if (yo) {
            yo->aplicarEstado(id, false, motivo);
        }
    });
    botones->addWidget(apagar);
    v->addLayout(botones);
    // open() shows the dialog and returns at once, unlike exec(), so no nested event loop runs
    // inside the continuation that called this method.
    d->open();
}

// Every access change ends here. motivo is set only when the change was confirmed in the warning
// dialog; turning on, or off with no active order, passes nullopt.
void EstatusRepartidoresScreen::aplicarEstado(const QString& idRepartidor, bool activo,
                                              const std::optional<QString>& motivo) {
    enSegundoPlano(
        this, [datos = _s.datos, idRepartidor, activo, motivo] { datos->aplicarEstado(idRepartidor, activo, motivo); },
        [this, activo](const Resultado<std::monostate>& r) {
            if (!r.ok()) {
                SnackBar::show(this, QStringLiteral("Error al cambiar acceso: ") + r.error, SnackBar::Kind::error);
                // _filas was never altered, so this redraw shows the access that was in force
                // before the attempt.
                dibujar();
                return;
            }
            SnackBar::show(
                this, activo ? QStringLiteral("Acceso activado correctamente.") : QStringLiteral("Acceso desactivado."),
                activo ? SnackBar::Kind::success : SnackBar::Kind::info);
            // The new state reaches the card only through this reload. If the reload fails, the
            // earlier rows stay on view although the change was stored.
            cargarRepartidores();
        });
}

// Rebuilds the body from scratch: the spinner while _cargando is set, otherwise the summary and
// one card per row. Pointers to widgets inside the body must not be kept across a call.
void EstatusRepartidoresScreen::dibujar() {
    // The old page leaves the layout and is hidden at once, so the two never show together.
    // deleteLater() frees it once control is back in the event loop, which keeps a widget that is
    // still handling an event valid until then.
    if (_contenido != nullptr) {
        _cuerpo->removeWidget(_contenido);
        _contenido->hide();
        _contenido->deleteLater();
    }
    if (_cargando) {
        _contenido = new QWidget;
        auto* centro = new QVBoxLayout(_contenido);
        auto* rueda = new RuedaCarga(theme::color(Rol::primarioProfundo), 36);
        rueda->setObjectName(QStringLiteral("cargandoRepartidores"));
        centro->addWidget(rueda, 0, Qt::AlignCenter);
        _cuerpo->addWidget(_contenido, 1);
        return;
    }
    auto* lista = new QWidget;
    auto* v = new QVBoxLayout(lista);
    v->setContentsMargins(16, 16, 16, 16);
    v->setSpacing(10);
    int conAccesoCuenta = 0;
    // Counted in a pass of its own because the summary is built above the cards. Three rows, two
    // of them with access, give "2 de 3".
    for (const auto& fila : _filas) {
        conAccesoCuenta += conAcceso(fila) ? 1 : 0;
    }
    auto* resumen = agenda_ui::tarjeta(QStringLiteral("resumenRepartidores"), theme::color(Rol::primarioBorde));
    resumen->setStyleSheet(
        QStringLiteral("QFrame#resumenRepartidores { background: %1; border: 1px solid %2; border-radius: 16px; }")
            .arg(theme::css(Rol::primarioFondo), theme::css(Rol::primarioBorde)));
    auto* rv = new QVBoxLayout(resumen);
    rv->setContentsMargins(16, 14, 16, 14);
    rv->addWidget(agenda_ui::texto(QStringLiteral("REPARTIDORES CON ACCESO"), 12, FontWeight::extraBold,
                                   theme::color(Rol::primarioProfundo)));
    auto* cifra = agenda_ui::texto(QStringLiteral("%1 de %2").arg(conAccesoCuenta).arg(_filas.size()), 26,
                                   FontWeight::black, theme::color(Rol::primarioProfundo));
    cifra->setObjectName(QStringLiteral("cifraAcceso"));
    rv->addWidget(cifra);
    v->addWidget(resumen);
    if (_filas.empty()) {
        auto* vacio = agenda_ui::texto(QStringLiteral("No hay repartidores en esta flotilla."), 14, FontWeight::medium,
                                       theme::color(Rol::textoSecundario));
        vacio->setObjectName(QStringLiteral("sinRepartidores"));
        vacio->setAlignment(Qt::AlignCenter);
        // Together with the stretch added after the loop, this centres the message vertically. The
        // summary above it then reads "0 de 0".
        v->addStretch();
        v->addWidget(vacio);
    }
    for (const auto& fila : _filas) {
        const RepartidorFlotillaModel repartidor = RepartidorFlotillaModel::fromJson(fila);
        const bool activo = repartidor.conAcceso();
        auto* card = agenda_ui::tarjeta(QStringLiteral("tarjetaRepartidor"), theme::color(Rol::borde));
        // All cards share one object name, so this property is what tells them apart.
        card->setProperty("idRepartidor", repartidor.id);
        auto* h = new QHBoxLayout(card);
        h->setContentsMargins(14, 12, 14, 12);
        h->setSpacing(12);
        auto* avatar = new QLabel;
        avatar->setFixedSize(44, 44);
        avatar->setAlignment(Qt::AlignCenter);
        avatar->setPixmap(core::MaterialIcon("person").pixmap(24, theme::color(Rol::textoInverso)));
        // A radius of 22 is half the fixed 44 pixel side, which makes the square label a circle.
        avatar->setStyleSheet(QStringLiteral("background: %1; border-radius: 22px;")
                                  .arg(theme::css(activo ? Rol::exito : Rol::textoPista)));
        h->addWidget(avatar);
        auto* datos = new QVBoxLayout;
        datos->setSpacing(2);
        auto* nombre = agenda_ui::texto(nombreDe(repartidor, QStringLiteral("Sin nombre")), 15, FontWeight::bold,
                                        theme::color(Rol::textoPrincipal));
        nombre->setObjectName(QStringLiteral("nombreRepartidor"));
        datos->addWidget(nombre);
        if (const QString& tel = repartidor.telefono; !tel.isEmpty()) {
            datos->addWidget(
                agenda_ui::texto(QStringLiteral("Tel: ") + tel, 13, FontWeight::medium, theme::color(Rol::textoMedio)));
        }
        auto* estado = agenda_ui::texto(
            QStringLiteral("● ") + (activo ? QStringLiteral("Acceso Habilitado") : QStringLiteral("Acceso Apagado")),
            13, FontWeight::semiBold, activo ? theme::color(Rol::exito) : theme::color(Rol::textoSecundario));
        estado->setObjectName(QStringLiteral("estadoAcceso"));
        datos->addWidget(estado);
        h->addLayout(datos, 1);
        auto* interruptor = new ToggleSwitch;
        interruptor->setObjectName(QStringLiteral("interruptorAcceso"));
        interruptor->setChecked(activo);
        // setChecked() does not emit clicked, so putting the switch back does not call this
        // handler again. With activo true, a click arrives as nuevo false, the switch returns to
        // on, and the request to turn off goes ahead. The captures are copies because the loop
        // variables are gone by the time of the click.
        connect(interruptor, &QAbstractButton::clicked, this, [this, interruptor, repartidor, activo](bool nuevo) {
            // The switch shows the stored state until the change is stored.
            interruptor->setChecked(activo);
            intentarCambiarAcceso(repartidor, nuevo);
        });
        h->addWidget(interruptor);
        v->addWidget(card);
    }
    v->addStretch();
    auto* area = agenda_ui::desplazable(lista);
    // Keeps the outer scroll area rather than lista, so that the next redraw removes the area and
    // the list together.
    _contenido = area;
    _cuerpo->addWidget(_contenido, 1);
}

} // namespace korvel::ui
