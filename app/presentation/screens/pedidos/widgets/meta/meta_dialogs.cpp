/*
 * Builds the dialogs that correct a stored order's payment method and local driver, and runs the
 * change behind each; a change of appointment goes through a dialog built elsewhere. The payment
 * and driver functions open their dialog without blocking and return at once, so the later work
 * lives in callbacks that hold copies of the order and the services, plus guarded pointers to the
 * dialog and the card. When a save ends, the callback first does what must not depend on the
 * screen, then closes the dialog if it is still visible, and touches the card last, if it still
 * exists.
 */
#include "app/presentation/screens/pedidos/widgets/meta/meta_dialogs.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/repartidores_locales_provider.h"
#include "app/presentation/screens/pedidos/widgets/entrega/selector_repartidor_entrega.h"
#include "app/presentation/screens/pedidos/widgets/meta/dialogo_cambiar_cita.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::MetodoPago;
using domain::UserRole;
using domain::Venta;

namespace meta_dialogo {

// The button comes back without a parent; the layout the caller adds it to gives it one, and with
// it an owner.
QPushButton* botonPrimario(const QString& texto, const QString& nombre) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    // As the dialog's default button it answers Enter while the focused widget leaves that key
    // alone. The payment tiles and the secondary button switch autoDefault off, since a focused
    // auto-default button would take over this part.
    b->setDefault(true);
    b->setAutoDefault(true);
    b->setMinimumHeight(40);
    b->setFont(core::AppFonts::font(14, core::FontWeight::bold));
    b->setStyleSheet(theme::hoja("QPushButton { background: @primario; color: @textoInverso; border: none; "
                                 "border-radius: 10px; padding: 8px 18px; }"
                                 "QPushButton:disabled { background: @primarioApagado; }"));
    return b;
}

QPushButton* botonSecundario(const QString& texto, const QString& nombre) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    // A QPushButton inside a QDialog is auto-default unless told otherwise. Left on, Enter would
    // cancel whenever this button had the focus.
    b->setAutoDefault(false);
    b->setMinimumHeight(40);
    b->setFont(core::AppFonts::font(14, core::FontWeight::semiBold));
    b->setStyleSheet(theme::hoja("QPushButton { background: @superficie; color: @textoFuerte; border: 1px solid "
                                 "@bordeFuerte; border-radius: 10px; padding: 8px 18px; }"
                                 "QPushButton:disabled { color: @textoTenue; }"));
    return b;
}

void estiloDialogo(QDialog* d, const QString& nombre, int anchoMaximo) {
    d->setObjectName(nombre);
    d->setModal(true);
    d->setMaximumWidth(anchoMaximo);
    // Keeps the minimum from exceeding the maximum: a maximum of 440 gives a minimum of 340, while
    // a maximum of 300 would give 300.
    d->setMinimumWidth(std::min(anchoMaximo, 340));
    d->setStyleSheet(theme::hoja("QDialog { background: @superficie; } QLabel { background: transparent; }"));
}

} // namespace meta_dialogo

namespace {

QLabel* titulo(const QString& t) {
    auto* l = new QLabel(t);
    l->setObjectName(QStringLiteral("titulo"));
    l->setFont(core::AppFonts::font(18, core::FontWeight::bold));
    l->setStyleSheet(theme::hoja("color: @textoPrincipal;"));
    return l;
}

// Derived from the wire name and not from the tile's label, so the snack bar and the activity
// entry name a method the same way.
QString nombreMetodo(MetodoPago m) {
    return domain::toWire(m).toUpper();
}

// Work that must finish also when the dialog or the screen went away continues on the application.
QObject* duradero() {
    return QCoreApplication::instance();
}

} // namespace

// ---------------------------------------------------------------- payment method

DialogoMetodoPago::DialogoMetodoPago(const Venta& venta, QWidget* parent) : QDialog(parent) {
    meta_dialogo::estiloDialogo(this, QStringLiteral("DialogoMetodoPago"), 440);
    setWindowTitle(QStringLiteral("Cambiar método de pago"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(22, 20, 22, 18);
    col->setSpacing(12);
    col->addWidget(titulo(QStringLiteral("Cambiar método de pago")));
    auto* texto = new QLabel(QStringLiteral("Si se registró un método de cobro incorrecto, cámbialo aquí para que los "
                                            "totales del corte de caja cuadren exactamente."));
    texto->setWordWrap(true);
    texto->setFont(core::AppFonts::font(13, core::FontWeight::regular));
    texto->setStyleSheet(theme::hoja("color: @textoSecundario;"));
    col->addWidget(texto);
    const std::vector<std::tuple<MetodoPago, QString, core::MaterialIcon>> opciones{
        {MetodoPago::efectivo, QStringLiteral("Efectivo"), core::MaterialIcon("payments")},
        {MetodoPago::transferencia, QStringLiteral("Transferencia"), core::MaterialIcon("account_balance")},
        {MetodoPago::tarjeta, QStringLiteral("Tarjeta"), core::MaterialIcon("credit_card")},
    };
    for (const auto& [metodo, etiqueta, icono] : opciones) {
        auto* t = new QPushButton(icono.icon(20, theme::color(theme::Rol::primario)), QStringLiteral("  ") + etiqueta);
        // The wire name makes each tile's object name distinct, so one tile can be found among the
        // dialog's children.
        t->setObjectName(QStringLiteral("metodo_") + domain::toWire(metodo));
        t->setCheckable(true);
        t->setAutoDefault(false);
        t->setCursor(Qt::PointingHandCursor);
        t->setMinimumHeight(48);
        t->setFont(core::AppFonts::font(14, core::FontWeight::semiBold));
        t->setStyleSheet(theme::hoja("QPushButton { text-align: left; padding: 8px 14px; background: @superficie; "
                                     "color: @textoPrincipal; border: 1px solid @borde; border-radius: 12px; }"
                                     "QPushButton:checked { background: @primarioFondo; border: 2px solid @info; "
                                     "color: @primarioProfundo; }"));
        // A checkable button has already toggled itself when clicked arrives, so a click on the
        // marked tile would leave it unmarked. seleccionar() sets all tiles again, which keeps the
        // clicked one marked.
        connect(t, &QPushButton::clicked, this, [this, metodo] { seleccionar(metodo); });
        // The list must be complete before the first seleccionar() below, because a method counts
        // as selectable only when tile() finds it here.
        _tiles.emplace_back(metodo, t);
        col->addWidget(t);
    }
    // Credit has no tile: an order paid on credit starts with none marked.
    seleccionar(venta.metodoPago.value_or(MetodoPago::efectivo));
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    _cancelar = meta_dialogo::botonSecundario(QStringLiteral("Cancelar"), QStringLiteral("cancelar"));
    _confirmar = meta_dialogo::botonPrimario(QStringLiteral("Confirmar"), QStringLiteral("confirmar"));
    pie->addWidget(_cancelar);
    pie->addWidget(_confirmar);
    col->addLayout(pie);
    connect(_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Confirming only emits and leaves the dialog open: the listener decides whether to save,
    // shows the waiting state and closes it. The value is empty when no tile is marked.
    connect(_confirmar, &QPushButton::clicked, this, [this] { emit confirmado(_seleccionado); });
}

// Answers null for a method without a tile; seleccionar() relies on that to tell whether the
// method can be chosen.
QPushButton* DialogoMetodoPago::tile(MetodoPago metodo) const {
    for (const auto& [m, t] : _tiles) {
        if (m == metodo) {
            return t;
        }
    }
    return nullptr;
}

// Keeps the chosen method, the checked state and the tick in step. A method without a tile clears
// the choice, so no tile stays marked.
void DialogoMetodoPago::seleccionar(MetodoPago metodo) {
    _seleccionado = tile(metodo) != nullptr ? std::optional(metodo) : std::nullopt;
    for (const auto& [m, t] : _tiles) {
        t->setChecked(_seleccionado == m);
        // Rebuilds the label from its bare text, so repeated calls do not pile up ticks. "
        // Tarjeta  ✓" is trimmed to "Tarjeta  ✓", loses the tick to become "Tarjeta", and gets the
        // indent back, with a new tick only if it is the chosen one.
        t->setText(QStringLiteral("  ") + t->text().trimmed().remove(QStringLiteral("  ✓")) +
                   (_seleccionado == m ? QStringLiteral("  ✓") : QString()));
    }
}

// Disabling both buttons prevents a second confirmation while the save runs. Escape can still
// close the dialog, which is why the result callback checks that it is there before using it.
void DialogoMetodoPago::setGuardando(bool guardando) {
    _confirmar->setEnabled(!guardando);
    _cancelar->setEnabled(!guardando);
    _confirmar->setText(guardando ? QStringLiteral("Guardando...") : QStringLiteral("Confirmar"));
}

// An unknown role compares unequal to all three, so an empty optional is refused.
bool MetaDialogs::puedeCambiarMetodoPago(const std::optional<UserRole>& rol) {
    return rol == UserRole::admin || rol == UserRole::superAdmin || rol == UserRole::cajero;
}

// Takes the order as it was before the change, since the previous method is read from it. It only
// builds the entry; the caller hands it to registrarEvento.
RegistroActividadProvider::Evento MetaDialogs::eventoCambioMetodo(const Venta& v, MetodoPago nuevo,
                                                                  const ActorMeta& actor) {
    RegistroActividadProvider::Evento e;
    e.tipoEvento = QStringLiteral("modificacion_pedido");
    e.titulo = QStringLiteral("Cambio de método de pago #") + v.folio;
    // An order without a method still gets a readable sentence: going from none to a new method
    // reads "cambiado de SIN MÉTODO a ...".
    const QString antes = v.metodoPago ? nombreMetodo(*v.metodoPago) : QStringLiteral("SIN MÉTODO");
    e.descripcion =
        QStringLiteral("Método de pago cambiado de ") + antes + QStringLiteral(" a ") + nombreMetodo(nuevo) + u'.';
    e.monto = v.total;
    e.idNegocio = v.idNegocio;
    e.idUsuarioSolicitante = actor.id;
    // An empty name or role falls back to the generic cashier, so a default ActorMeta yields
    // "Cajero" and "cajero" with an empty user id.
    e.nombreSolicitante = actor.nombre.isEmpty() ? QStringLiteral("Cajero") : actor.nombre;
    e.rolSolicitante = actor.rol.isEmpty() ? QStringLiteral("cajero") : actor.rol;
    e.metodoAutorizacion = QStringLiteral("cajero_directo");
    e.detallesJson = nlohmann::ordered_json::object();
    // A missing previous method is stored as JSON null and not as the "SIN MÉTODO" text, so a
    // reader of the details can tell it from a real wire name.
    e.detallesJson["metodo_anterior"] =
        v.metodoPago ? nlohmann::ordered_json(domain::toWire(*v.metodoPago).toStdString()) : nlohmann::ordered_json();
    e.detallesJson["metodo_nuevo"] = domain::toWire(nuevo).toStdString();
    e.folio = v.folio;
    e.idVenta = v.idVenta;
    e.idCorte = v.idCorte;
    return e;
}

// Checks the role, opens the dialog and returns; the save starts from the confirmado handler. The
// returned pointer is good only until the dialog closes, because it deletes itself.
DialogoMetodoPago* MetaDialogs::cambiarMetodoPago(QWidget* contexto, std::function<void()> onRecargar,
                                                  const Venta& venta, const MetaDialogosServicios& s) {
    const QPointer<QWidget> donde(contexto);
    // Without a role callback the role counts as unknown, which puedeCambiarMetodoPago() refuses.
    if (!puedeCambiarMetodoPago(s.rol ? s.rol() : std::nullopt)) {
        SnackBar::show(contexto, kSinPermiso, SnackBar::Kind::error);
        return nullptr;
    }
    // The parent is the window and not the card, so the dialog survives when the card is rebuilt
    // while it is open.
    auto* d = new DialogoMetodoPago(venta, contexto != nullptr ? contexto->window() : nullptr);
    d->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<DialogoMetodoPago> dialogo(d);
    // The capture is by value, so the order and the whole services struct are copied. Both arrive
    // as references that may be gone by the time the user confirms.
    QObject::connect(d, &DialogoMetodoPago::confirmado, d, [=](std::optional<MetodoPago> metodo) {
        // Nothing to save: either no tile is marked, as with an order on credit left untouched, or
        // the marked method is the one the order already has. The dialog closes with no backend
        // call, entry or reload.
        if (!metodo || metodo == venta.metodoPago) {
            dialogo->accept();
            return;
        }
        if (!s.cambiarMetodoPago) {
            dialogo->reject();
            return;
        }
        dialogo->setGuardando(true);
        // The application is the context of the continuation, so it runs even if the dialog is
        // destroyed during the save, and on the application's thread, where widgets may be
        // touched.
        s.cambiarMetodoPago(venta, *metodo).then(duradero(), [=](std::optional<QString> error) {
            // The entry is written once the backend took the change, also when the screen closed meanwhile.
            if (!error && s.registrarEvento) {
                s.registrarEvento(eventoCambioMetodo(venta, *metodo, s.actor ? s.actor() : ActorMeta{}));
            }
            // A closed dialog is deleted a little later, so the pointer can still be set while the
            // dialog is already hidden; both tests are needed.
            if (!dialogo || !dialogo->isVisible()) {
                return;
            }
            // Closes on success and on failure alike, so the disabled buttons never need enabling
            // again.
            dialogo->accept();
            // The card may have been replaced while the dialog stayed open. Without it there is no
            // place for the message, and onRecargar is skipped too.
            if (!donde) {
                return;
            }
            if (error) {
                // Only the text about another terminal is shown as it came, because it tells the
                // user what to do. Any other error text is replaced by a general message.
                SnackBar::show(donde,
                               *error == kOtraTerminal ? kOtraTerminal
                                                       : QStringLiteral("Error al cambiar el método de pago"),
                               SnackBar::Kind::error, 4000);
                return;
            }
            SnackBar::show(donde, QStringLiteral("Método de pago actualizado a ") + nombreMetodo(*metodo),
                           SnackBar::Kind::success);
            if (onRecargar) {
                onRecargar();
            }
        });
    });
    d->open();
    return d;
}

// ---------------------------------------------------------------- local driver

DialogoRepartidorLocal::DialogoRepartidorLocal(const Venta& venta,
                                               std::shared_ptr<RepartidoresLocalesProvider> repartidores,
                                               QWidget* parent)
    : QDialog(parent) {
    meta_dialogo::estiloDialogo(this, QStringLiteral("DialogoRepartidorLocal"), 420);
    setWindowTitle(QStringLiteral("Asignar Repartidor"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(22, 20, 22, 18);
    col->setSpacing(12);
    col->addWidget(titulo(QStringLiteral("Asignar Repartidor")));
    // Starts from the driver already on the order, or empty, so that saving without edits sends
    // the same name again apart from outer spaces.
    _campo = new QLineEdit(venta.nombreRepartidor.value_or(QString()));
    _campo->setObjectName(QStringLiteral("campoRepartidor"));
    _campo->setPlaceholderText(QStringLiteral("Nombre del repartidor"));
    _campo->setMinimumHeight(40);
    col->addWidget(new SelectorRepartidorEntrega(_campo, std::move(repartidores)));
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    _cancelar = meta_dialogo::botonSecundario(QStringLiteral("Cancelar"), QStringLiteral("cancelar"));
    _guardar = meta_dialogo::botonPrimario(QStringLiteral("Guardar"), QStringLiteral("guardar"));
    pie->addWidget(_cancelar);
    pie->addWidget(_guardar);
    col->addLayout(pie);
    // Only the cancel button is wired here. MetaDialogs::asignarRepartidorLocal() connects the
    // save button through guardar(), so a dialog created on its own does nothing on save.
    connect(_cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Opens the driver dialog and returns it at once. There is no role check here, unlike for the
// payment method.
DialogoRepartidorLocal* MetaDialogs::asignarRepartidorLocal(QWidget* contexto, std::function<void()> onRecargar,
                                                            const Venta& venta, const MetaDialogosServicios& s) {
    // The order's own business goes first; the active one is asked for only when the order carries
    // none. If neither is known, the driver list is not loaded but the dialog still opens.
    std::optional<QString> negocio = venta.idNegocio.isEmpty() ? (s.negocioActivo ? s.negocioActivo() : std::nullopt)
                                                               : std::optional(venta.idNegocio);
    if (negocio && !negocio->isEmpty() && s.repartidores) {
        (void)s.repartidores->cargarRepartidores(*negocio);
    }
    auto* d = new DialogoRepartidorLocal(venta, s.repartidores, contexto != nullptr ? contexto->window() : nullptr);
    d->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<DialogoRepartidorLocal> dialogo(d);
    const QPointer<QWidget> donde(contexto);
    QObject::connect(d->guardar(), &QPushButton::clicked, d, [=] {
        // Read on the GUI thread before the work starts, because the background step must not
        // touch the field.
        const QString nombre = dialogo->campo()->text().trimmed();
        // The name is offered to the frequent drivers before the save and whatever its outcome. An
        // empty name is left out of that list but still goes to the backend as the order's driver.
        if (!nombre.isEmpty() && s.repartidores) {
            (void)s.repartidores->agregarRepartidor(nombre);
        }
        if (!s.asignarRepartidorLocal) {
            return;
        }
        // The worker gets only the function, the id and the name, so it depends on no widget. A
        // throw from the blocking call arrives below as a result that is not ok.
        enSegundoPlano(
            duradero(), [asignar = s.asignarRepartidorLocal, id = venta.idVenta, nombre] { asignar(id, nombre); },
            [=](const Resultado<std::monostate>& r) {
                // On failure the dialog stays open with the typed name, so the user can try again.
                if (!r.ok()) {
                    qWarning().noquote() << "Error asignando repartidor: " + r.error;
                    return;
                }
                if (!dialogo || !dialogo->isVisible()) {
                    return;
                }
                dialogo->accept();
                if (!donde) {
                    return;
                }
                if (s.refrescarPedidos) {
                    s.refrescarPedidos();
                }
                if (onRecargar) {
                    onRecargar();
                }
            });
    });
    d->open();
    return d;
}

// Leaves the dialog and the save to DialogoCambiarCita and handles only what follows a move.
void MetaDialogs::cambiarFechaHoraCita(QWidget* contexto, std::function<void()> onRecargar, const Venta& venta,
                                       const MetaDialogosServicios& s) {
    const QPointer<QWidget> donde(contexto);
    DialogoCambiarCita::mostrar(contexto, venta, s, [=](std::optional<bool> movida) {
        // An empty optional and false both differ from true, so only a confirmed move gets past
        // this line.
        if (movida != true) {
            return;
        }
        // The card is needed only for the message; the refresh and the reload run without it,
        // unlike in the two functions above.
        if (donde) {
            SnackBar::show(donde, QStringLiteral("Cita actualizada correctamente."), SnackBar::Kind::success, 4000);
        }
        if (s.refrescarPedidos) {
            s.refrescarPedidos();
        }
        if (onRecargar) {
            onRecargar();
        }
    });
}

} // namespace korvel::ui
