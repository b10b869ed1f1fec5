/*
 * Shows a fleet's drivers and counter operators as cards, with the cash still owed, and lets an
 * administrator approve, settle, add and switch them. cargar reads both lists through the backend
 * in a background task and stores them; redibujar rebuilds the cards from those stored lists, the
 * chosen filter and the search text. Changes made on cards and in dialogs go to the backend and
 * end in a new cargar, so the cards show what was stored and not what was assumed. Background work
 * captures copies and leaves widgets to the completion step.
 */
#include "app/presentation/screens/empleados/flotilla/flotilla_empleados_view.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/data/models/flotilla/flotilla_models.h"
#include "app/platform/backend/backend_client.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/empleados/flotilla/flotilla_reglas.h"
#include "app/presentation/screens/empleados/pestanas_empleados.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/qr_image.h"
#include "app/presentation/widgets/rueda_carga.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/tirar_para_recargar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QBoxLayout>
#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>
#include <climits>

namespace korvel::ui {

using core::json::Json;
using core::json::toStd;
using theme::Rol;

namespace {

// Small grey caption shared by the total, the two list sections and the amount field.
QLabel* titulo(const QString& t, QWidget* parent) {
    auto* l = new QLabel(t, parent);
    l->setStyleSheet(theme::hoja("font-size: 12px; font-weight: 700; color: @textoSecundario;"));
    return l;
}

// Creates a styled input of the given type. Further arguments go to its constructor after the
// parent, which is how the amount field receives its limit of decimals.
template <typename Campo = QLineEdit, typename... Args>
Campo* campo(const QString& nombre, const QString& pista, QWidget* parent, Args... args) {
    auto* c = new Campo(parent, args...);
    c->setObjectName(nombre);
    c->setPlaceholderText(pista);
    c->setMinimumHeight(44);
    theme::aplicarEstilo(c, theme::Estilo::campo);
    return c;
}

// What one load hands from the background task to the view. An empty idFlotilla means that no
// fleet was found or known.
struct Lectura {
    std::optional<QString> idFlotilla;
    std::vector<Json> repartidores;
    std::vector<Json> operadores;
};

} // namespace

FlotillaEmpleadosView::FlotillaEmpleadosView(Servicios servicios, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("FlotillaEmpleadosView"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#FlotillaEmpleadosView { background: @fondoPagina; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* cabecera = new PageHeader(QStringLiteral("Administrador de Empleados"), this);
    if (_s.abrirMenu) {
        auto* menu = new QToolButton(cabecera);
        menu->setObjectName(QStringLiteral("menuFlotilla"));
        menu->setToolTip(QStringLiteral("Menú"));
        menu->setAutoRaise(true);
        menu->setMinimumSize(44, 44);
        menu->setIcon(core::MaterialIcon("menu").icon(22, theme::color(Rol::textoPrincipal)));
        connect(menu, &QToolButton::clicked, this, [this] { _s.abrirMenu(); });
        // Inserted at position 0 so the menu leads the header; the other buttons are appended.
        // This needs a box layout, hence the cast.
        if (auto* fila = qobject_cast<QBoxLayout*>(cabecera->layout())) {
            fila->insertWidget(0, menu);
        }
    }
    // The button exists only if an opener is registered when the view is built. The click asks
    // again, as the registration may have changed since.
    if (abridorVinculacion()) {
        auto* vincular = new QToolButton(cabecera);
        vincular->setObjectName(QStringLiteral("vincularDispositivo"));
        vincular->setToolTip(QStringLiteral("Vincular Dispositivo"));
        vincular->setAutoRaise(true);
        vincular->setMinimumSize(44, 44);
        vincular->setIcon(core::MaterialIcon("qr_code").icon(22, theme::color(Rol::primario)));
        connect(vincular, &QToolButton::clicked, this, [this] {
            Haptics::light();
            if (const auto abrir = abridorVinculacion()) {
                abrir(this);
            }
        });
        cabecera->layout()->addWidget(vincular);
    }
    auto* actualizar = new QToolButton(cabecera);
    actualizar->setObjectName(QStringLiteral("actualizarFlotilla"));
    actualizar->setToolTip(QStringLiteral("Actualizar"));
    actualizar->setAutoRaise(true);
    actualizar->setMinimumSize(44, 44);
    actualizar->setIcon(core::MaterialIcon("refresh").icon(22, theme::color(Rol::primario)));
    // The button, the pull gesture and the end of each successful write share cargar, so they
    // refresh in the same way.
    connect(actualizar, &QToolButton::clicked, this, &FlotillaEmpleadosView::cargar);
    cabecera->layout()->addWidget(actualizar);
    col->addWidget(cabecera);

    auto* centro = new QWidget(this);
    // Caps the content at 1200 px on wide windows.
    centro->setMaximumWidth(1200);
    auto* c = new QVBoxLayout(centro);
    c->setContentsMargins(16, 16, 16, 16);
    c->setSpacing(12);
    auto* encabezado = tarjetaFormulario(QStringLiteral("totalFlotilla"));
    auto* e = new QVBoxLayout(encabezado);
    e->setContentsMargins(16, 12, 16, 12);
    e->addWidget(titulo(QStringLiteral("EFECTIVO PENDIENTE POR ENTREGAR"), encabezado));
    _total = new QLabel(flotilla::montoMxn(0), encabezado);
    _total->setObjectName(QStringLiteral("efectivoPendiente"));
    _total->setStyleSheet(theme::hoja("font-size: 26px; font-weight: 800; color: @textoPrincipal;"));
    e->addWidget(_total);
    c->addWidget(encabezado);
    _busqueda = campo(QStringLiteral("buscarFlotilla"), QStringLiteral("Buscar empleado o teléfono..."), centro);
    _busqueda->setMaximumWidth(480);
    // Typing filters the lists already held; it sends no query to the backend.
    connect(_busqueda, &QLineEdit::textChanged, this, &FlotillaEmpleadosView::redibujar);
    c->addWidget(_busqueda);
    auto* chips = new QHBoxLayout;
    for (const QString& valor : {QStringLiteral("todos"), QStringLiteral("repartidor"), QStringLiteral("operador")}) {
        auto* chip = new QPushButton(centro);
        chip->setObjectName(QStringLiteral("filtro_%1").arg(valor));
        chip->setCheckable(true);
        chip->setMinimumHeight(36);
        theme::aplicarEstilo(chip, theme::Estilo::chip);
        // Captures the chip's own value by copy, because the loop variable is gone by the time of
        // the click.
        connect(chip, &QPushButton::clicked, this, [this, valor] {
            Haptics::light();
            _filtro = valor;
            redibujar();
        });
        chips->addWidget(chip);
        // Kept with its filter value, so redibujar can set label and state, and chip() can find
        // the button, without parsing object names.
        _chips.emplace_back(valor, chip);
    }
    chips->addStretch(1);
    c->addLayout(chips);
    _progreso = new RuedaCarga(theme::color(Rol::primario), 32, centro);
    c->addWidget(_progreso, 0, Qt::AlignHCenter);
    _cuerpo = new QWidget;
    _lista = new QVBoxLayout(_cuerpo);
    // Room under the last card for the floating button.
    _lista->setContentsMargins(0, 0, 0, 72);
    _lista->setSpacing(10);
    auto* area = areaDesplazable(_cuerpo, QStringLiteral("listaFlotilla"));
    new TirarParaRecargar(area, [this] { cargar(); });
    c->addWidget(area, 1);
    // The floating "Nuevo Operador", over the list's bottom right corner.
    _nuevo = new QPushButton(core::MaterialIcon("person_add").icon(18, theme::color(Rol::textoInverso)),
                             QStringLiteral("Nuevo Operador"), this);
    // A direct child of the view and in no layout, so resizeEvent has to place it.
    _nuevo->setObjectName(QStringLiteral("nuevoOperador"));
    _nuevo->setMinimumHeight(48);
    theme::aplicarEstilo(_nuevo, theme::Estilo::botonPrimario);
    connect(_nuevo, &QPushButton::clicked, this, [this] { (void)abrirNuevoOperador(); });
    auto* fila = new QHBoxLayout;
    fila->addWidget(centro);
    col->addLayout(fila, 1);
    // Must come after all the widgets above: redibujar uses the total, the chips, the search
    // field, the wheel, the list and the floating button without null checks.
    redibujar();
    // Runs from the event loop once the constructor has returned, which gives the owner time to
    // connect to cargado. With the view as context, the call is dropped if the view is destroyed
    // first.
    QTimer::singleShot(0, this, &FlotillaEmpleadosView::cargar);
}

void FlotillaEmpleadosView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _nuevo->adjustSize();
    // Keeps 16 px from the right and bottom edges: in a view of 1000 by 700, a button of 180 by 48
    // lands at 804, 636.
    _nuevo->move(width() - _nuevo->width() - 16, height() - _nuevo->height() - 16);
    // Brought to the front so the list does not cover it.
    _nuevo->raise();
}

QPushButton* FlotillaEmpleadosView::chip(const QString& filtro) const {
    for (const auto& [v, c] : _chips) {
        if (v == filtro) {
            return c;
        }
    }
    // Null for a value that has no chip.
    return nullptr;
}

QWidget* FlotillaEmpleadosView::tarjeta(const QString& id) const {
    // Searches the current cards, so a driver or operator hidden by the filter or the search gives
    // null. Cards being discarded have already left _cuerpo and are not found.
    return _cuerpo->findChild<QWidget*>(QStringLiteral("tarjeta_%1").arg(id));
}

// Loads the fleet and its people. It finds the fleet of the administrator, reads drivers and
// operators by that id, and hands everything over in one Lectura, so the view never mixes half of
// a load with the previous one. Without a backend it does nothing and cargado is not emitted.
void FlotillaEmpleadosView::cargar() {
    if (!_s.backend) {
        return;
    }
    // Set before the redraw, which shows the wheel and hides the list while it is true.
    _cargando = true;
    redibujar();
    std::optional<QString> administrador;
    // The loaded profile is preferred; the usuarioActual callback is asked when there is none. If
    // both are missing, the task goes on with the fleet id already known.
    if (_s.perfil && _s.perfil->profile()) {
        administrador = _s.perfil->profile()->id;
    } else if (_s.usuarioActual) {
        administrador = _s.usuarioActual();
    }
    // Copies for the task, which must not reach into the view's members while it runs.
    const auto backend = _s.backend;
    const auto conocida = _idFlotilla;
    enSegundoPlano(
        this,
        [backend, administrador, conocida] {
            Lectura l;
            // Starts from the fleet of an earlier load, so a query that returns no row keeps that
            // id.
            l.idFlotilla = conocida;
            if (administrador && !administrador->isEmpty()) {
                // Asks for two rows although one is expected: the second is enough to tell that
                // the administrator has several fleets, without reading them all.
                const Json filas = backend->from("flotillas")
                                       .select("id")
                                       .eq("id_administrador", toStd(*administrador))
                                       .limit(2)
                                       .execute();
                if (filas.size() > 1) {
                    // Stops instead of picking one of them, since cuts and new operators would
                    // otherwise go to an arbitrary fleet.
                    throw core::KorvelException(QStringLiteral("más de una flotilla para este administrador"));
                }
                if (filas.size() == 1) {
                    l.idFlotilla = data::FlotillaModel::fromJson(filas[0]).id;
                }
            }
            // With no fleet the queries are skipped and both lists come back empty. That counts as
            // a success, and the view shows its two empty messages.
            if (l.idFlotilla && !l.idFlotilla->isEmpty()) {
                // Joins each driver to its profile through the named foreign key, so name, email
                // and phone arrive in the same reply.
                const Json r = backend->from("repartidores")
                                   .select("*, profiles!repartidores_id_fkey(display_name, email, telefono)")
                                   .eq("id_flotilla", toStd(*l.idFlotilla))
                                   .order("created_at", false)
                                   .execute();
                // The columns are named one by one and pin_acceso is not among them, so the view
                // never holds an operator's PIN.
                const Json o = backend->from("operadores_flotilla")
                                   .select("id, id_flotilla, nombre, token_qr, activo, creado_en")
                                   .eq("id_flotilla", toStd(*l.idFlotilla))
                                   .order("creado_en", false)
                                   .execute();
                l.repartidores.assign(r.begin(), r.end());
                l.operadores.assign(o.begin(), o.end());
            }
            return l;
        },
        [this](const Resultado<Lectura>& r) {
            // Cleared on success and failure alike, or the wheel would stay after an error.
            _cargando = false;
            if (!r.ok()) {
                // A failed load leaves the earlier lists in place, and the redraw below shows them
                // again.
                SnackBar::show(this, QStringLiteral("Error cargando flotilla: ") + r.error, SnackBar::Kind::error);
            } else {
                if (r.valor->idFlotilla) {
                    // Overwritten only by an id that was found; abrirNuevoOperador depends on this
                    // value.
                    _idFlotilla = r.valor->idFlotilla;
                }
                _repartidores = r.valor->repartidores;
                _operadores = r.valor->operadores;
            }
            redibujar();
            // Emitted after the redraw, also when the load failed, so listeners find the cards in
            // their final state.
            emit cargado();
        });
}

// Rebuilds everything that depends on the lists, the filter, the search or the loading flag. It is
// cheap to reason about because nothing is patched: old cards are removed and new ones made from
// the stored rows.
void FlotillaEmpleadosView::redibujar() {
    // The total covers all loaded drivers, whatever the filter or the search hides.
    _total->setText(flotilla::montoMxn(flotilla::deudaTotal(_repartidores)));
    for (const auto& [valor, c] : _chips) {
        // Set by code because a checkable button flips itself on a click; pressing the chip
        // already chosen would otherwise leave it unchecked.
        c->setChecked(valor == _filtro);
        theme::aplicarEstilo(c, valor == _filtro ? theme::Estilo::chipSeleccionado : theme::Estilo::chip);
        // The counts are those of the loaded lists, not of the cards that pass the search.
        c->setText(valor == QLatin1String("todos") ? QStringLiteral("Todos")
                   : valor == QLatin1String("repartidor")
                       ? QStringLiteral("Repartidores (%1)").arg(_repartidores.size())
                       : QStringLiteral("Operadores (%1)").arg(_operadores.size()));
    }
    // Hidden while only drivers are listed, as the button creates operators.
    _nuevo->setVisible(_filtro != QLatin1String("repartidor"));
    _progreso->setVisible(_cargando);
    _cuerpo->setVisible(!_cargando);
    // takeAt hands over the layout item but not its widget, so the two are released separately.
    // The trailing stretch has no widget and just loses its item.
    while (QLayoutItem* item = _lista->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Gone at once for finders and the eye; deleted later, as a tap on it may still be running.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    const QString consulta = _busqueda->text();
    if (_filtro != QLatin1String("operador")) {
        _lista->addWidget(titulo(QStringLiteral("REPARTIDORES"), _cuerpo));
        int vistos = 0;
        for (const auto& r : _repartidores) {
            if (flotilla::muestraRepartidor(r, consulta)) {
                _lista->addWidget(tarjetaRepartidor(r));
                ++vistos;
            }
        }
        // Counts the cards shown, not the rows held, so the message also appears when the search
        // matches nobody.
        if (vistos == 0) {
            _lista->addWidget(etiquetaFormulario(QStringLiteral("No hay repartidores registrados en esta flotilla."),
                                                 13, core::FontWeight::regular, Rol::textoSecundario));
        }
    }
    if (_filtro != QLatin1String("repartidor")) {
        _lista->addWidget(titulo(QStringLiteral("OPERADORES DE MOSTRADOR"), _cuerpo));
        int vistos = 0;
        for (const auto& o : _operadores) {
            if (flotilla::muestraOperador(o, consulta)) {
                _lista->addWidget(tarjetaOperador(o));
                ++vistos;
            }
        }
        if (vistos == 0) {
            _lista->addWidget(etiquetaFormulario(QStringLiteral("No hay operadores de mostrador registrados."), 13,
                                                 core::FontWeight::regular, Rol::textoSecundario));
        }
    }
    // Pushes the cards to the top when they do not fill the height.
    _lista->addStretch(1);
}

// Builds a driver's card from the raw row. The row itself is passed on to the flotilla helpers and
// to the cut dialog, while the model supplies the id and the email.
QWidget* FlotillaEmpleadosView::tarjetaRepartidor(const Json& r) {
    const data::RepartidorFlotillaModel repartidor = data::RepartidorFlotillaModel::fromJson(r);
    const QString& id = repartidor.id;
    auto* t = tarjetaFormulario(QStringLiteral("tarjeta_%1").arg(id));
    // Two rows, so a phone's width holds the card: who and the approval; then the cash and the cut.
    auto* filas = new QVBoxLayout(t);
    filas->setContentsMargins(14, 10, 14, 10);
    filas->setSpacing(8);
    auto* fila = new QHBoxLayout;
    filas->addLayout(fila);
    auto* datos = new QVBoxLayout;
    auto* nombre = etiquetaFormulario(flotilla::nombreRepartidor(r), 15, core::FontWeight::bold, Rol::textoPrincipal,
                                      QStringLiteral("nombre"));
    nombre->setWordWrap(true);
    datos->addWidget(nombre);
    const QString& email = repartidor.email;
    if (!email.isEmpty()) {
        auto* correo = etiquetaFormulario(email, 12, core::FontWeight::regular, Rol::textoSecundario);
        correo->setWordWrap(true);
        datos->addWidget(correo);
    }
    if (const QString tel = flotilla::telefonoRepartidor(r); !tel.isEmpty()) {
        datos->addWidget(
            etiquetaFormulario(QStringLiteral("Tel: ") + tel, 12, core::FontWeight::regular, Rol::textoSecundario));
    }
    fila->addLayout(datos, 1);
    // Read once and used for the label, the colours and the click, so the three agree.
    const bool ok = flotilla::aprobado(r);
    auto* pildora = new QPushButton(ok ? QStringLiteral("Aprobado") : QStringLiteral("Suspendido"), t);
    pildora->setObjectName(QStringLiteral("aprobacion"));
    pildora->setMinimumHeight(32);
    pildora->setStyleSheet(
        ok ? theme::hoja("QPushButton { background: @exitoFondo; color: @exitoTexto; border: none; "
                         "border-radius: 14px; padding: 4px 14px; font-weight: 700; }")
           : theme::hoja("QPushButton { background: @superficieApagada; color: @textoSecundario; "
                         "border: none; border-radius: 14px; padding: 4px 14px; font-weight: 700; }"));
    // Captures the state drawn on the card: a click on "Aprobado" writes "suspendido", and a click
    // on "Suspendido" writes "aprobado". The reload after the write draws a new card with the new
    // state.
    connect(pildora, &QPushButton::clicked, this, [this, id, ok] {
        Haptics::light();
        const std::string nuevo = ok ? "suspendido" : "aprobado";
        escribir(
            [id, nuevo](platform::BackendClient& b) {
                b.from("repartidores").update({{"estado_aprobacion", nuevo}}).eq("id", toStd(id)).execute();
            },
            QStringLiteral("Error al actualizar repartidor: "));
    });
    fila->addWidget(pildora, 0, Qt::AlignTop);
    auto* pie = new QHBoxLayout;
    filas->addLayout(pie);
    auto* dinero = new QVBoxLayout;
    dinero->addWidget(etiquetaFormulario(QStringLiteral("Efectivo por Entregar:"), 12, core::FontWeight::regular,
                                         Rol::textoSecundario));
    const double debe = flotilla::deuda(r);
    dinero->addWidget(etiquetaFormulario(flotilla::montoMxn(debe), 15, core::FontWeight::bold, Rol::textoPrincipal,
                                         QStringLiteral("deuda")));
    pie->addLayout(dinero, 1);
    auto* corte = new QPushButton(QStringLiteral("Hacer Corte"), t);
    corte->setObjectName(QStringLiteral("hacerCorte"));
    corte->setMinimumHeight(44);
    // Nothing to settle at zero or below, so the button is disabled and takes the secondary style.
    corte->setEnabled(debe > 0);
    theme::aplicarEstilo(corte, debe > 0 ? theme::Estilo::botonPrimario : theme::Estilo::botonSecundario);
    // Holds its own copy of the row, because _repartidores is replaced by each successful load.
    connect(corte, &QPushButton::clicked, this, [this, r] { (void)abrirCorte(r); });
    pie->addWidget(corte);
    return t;
}

QWidget* FlotillaEmpleadosView::tarjetaOperador(const Json& o) {
    const data::OperadorFlotillaModel operador = data::OperadorFlotillaModel::fromJson(o);
    const QString& id = operador.id;
    auto* t = tarjetaFormulario(QStringLiteral("tarjeta_%1").arg(id));
    auto* fila = new QHBoxLayout(t);
    fila->setContentsMargins(14, 10, 14, 10);
    auto* datos = new QVBoxLayout;
    // A blank name falls back to a generic one, which the QR dialog also uses as its title.
    const QString nombre = operador.nombre.isEmpty() ? QStringLiteral("Operador") : operador.nombre;
    auto* titular = etiquetaFormulario(nombre, 15, core::FontWeight::bold, Rol::textoPrincipal);
    titular->setWordWrap(true);
    datos->addWidget(titular);
    // Fixed text with no value behind it, as the PIN is not loaded.
    datos->addWidget(etiquetaFormulario(QStringLiteral("PIN de Acceso: ****"), 12, core::FontWeight::regular,
                                        Rol::textoSecundario, QStringLiteral("pinOperador")));
    fila->addLayout(datos, 1);
    // Without a token there is nothing to encode, so the button is left out.
    if (const QString& token = operador.tokenQr; !token.isEmpty()) {
        auto* qr = new QToolButton(t);
        qr->setObjectName(QStringLiteral("qrOperador"));
        qr->setToolTip(QStringLiteral("Ver QR de vinculación"));
        qr->setAutoRaise(true);
        qr->setMinimumSize(44, 44);
        qr->setIcon(core::MaterialIcon("qr_code").icon(22, theme::color(Rol::primario)));
        connect(qr, &QToolButton::clicked, this, [this, nombre, token] { mostrarQr(nombre, token); });
        fila->addWidget(qr);
    }
    auto* activo = new ToggleSwitch(t);
    activo->setObjectName(QStringLiteral("activoOperador"));
    // Set before the connection below, so filling in the stored state cannot trigger a write.
    activo->setChecked(operador.activo);
    // The switch has already moved when this runs, and on is its new position. If the write fails,
    // escribir redraws the cards from the stored rows and the switch returns to its old place.
    connect(activo, &ToggleSwitch::clicked, this, [this, id](bool on) {
        escribir(
            [id, on](platform::BackendClient& b) {
                b.from("operadores_flotilla").update({{"activo", on}}).eq("id", toStd(id)).execute();
            },
            QStringLiteral("Error al actualizar operador: "));
    });
    fila->addWidget(activo);
    return t;
}

// Runs one write in the background and then refreshes. The write receives the client as its
// argument and must capture values, not the view. The backend is dereferenced without a check: the
// callers are card buttons, and cards exist only after a load that had a backend.
void FlotillaEmpleadosView::escribir(std::function<void(platform::BackendClient&)> escritura,
                                     const QString& prefijoError) {
    const auto backend = _s.backend;
    enSegundoPlano(
        this, [backend, escritura] { escritura(*backend); },
        [this, prefijoError](const Resultado<std::monostate>& r) {
            if (!r.ok()) {
                SnackBar::show(this, prefijoError + r.error, SnackBar::Kind::error);
                // Puts the controls back to the last loaded values, since the write did not take
                // effect on them.
                redibujar();
                return;
            }
            // Reads the rows again instead of editing them locally, so the totals and states come
            // from the backend.
            cargar();
        });
}

// Opens the settlement of one driver's cash and returns the dialog without waiting for an answer.
// The dialog belongs to the view and deletes itself on closing, so a caller must not keep the
// plain pointer.
QDialog* FlotillaEmpleadosView::abrirCorte(const Json& r) {
    auto* d = new QDialog(this);
    d->setObjectName(QStringLiteral("corteRepartidor"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowTitle(QStringLiteral("Corte de Caja de Repartidor"));
    auto* col = new QVBoxLayout(d);
    col->setContentsMargins(24, 20, 24, 16);
    col->addWidget(etiquetaFormulario(QStringLiteral("Corte de Caja de Repartidor"), 17, core::FontWeight::bold,
                                      Rol::textoPrincipal));
    col->addWidget(etiquetaFormulario(QStringLiteral("Repartidor: ") + flotilla::nombreRepartidor(r), 14,
                                      core::FontWeight::regular, Rol::textoPrincipal));
    // The stored value as it came, not rounded.
    const QString guardado = data::RepartidorFlotillaModel::fromJson(r).deudaGuardada.value_or(QStringLiteral("0"));
    col->addWidget(etiquetaFormulario(QStringLiteral("Efectivo acumulado por entregar: $%1 MXN").arg(guardado), 14,
                                      core::FontWeight::regular, Rol::textoSecundario));
    col->addWidget(titulo(QStringLiteral("Monto Recibido (Pesos MXN)"), d));
    // Any decimals: it opens at the stored figure, whole.
    auto* monto = campo<CampoMonto>(QStringLiteral("montoRecibido"), QString(), d, INT_MAX);
    // A row with no stored debt opens at 0, which the confirm step refuses until a positive amount
    // is typed.
    monto->setText(guardado);
    col->addWidget(monto);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), d);
    cancelar->setObjectName(QStringLiteral("cancelarCorte"));
    theme::aplicarEstilo(cancelar, theme::Estilo::botonDiscreto);
    botones->addWidget(cancelar);
    auto* confirmar = new QPushButton(QStringLiteral("Confirmar Corte"), d);
    confirmar->setObjectName(QStringLiteral("confirmarCorte"));
    theme::aplicarEstilo(confirmar, theme::Estilo::botonPrimario);
    botones->addWidget(confirmar);
    col->addLayout(botones);
    connect(cancelar, &QPushButton::clicked, d, &QDialog::reject);
    // One key for this dialog: a retry after a time-out is the same cut.
    const std::string clave = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    // Turned into a plain string now, so the click and its task need no access to the row.
    const std::string idRepartidor = toStd(data::RepartidorFlotillaModel::fromJson(r).id);
    // The reply may arrive after the view or the dialog is gone; guarded pointers turn null then,
    // where plain ones would dangle.
    QPointer<FlotillaEmpleadosView> yo(this);
    QPointer<QDialog> dialogo(d);
    connect(confirmar, &QPushButton::clicked, d, [yo, dialogo, monto, confirmar, clave, idRepartidor] {
        bool ok = false;
        const double cantidad = monto->text().trimmed().toDouble(&ok);
        if (!ok || !(cantidad > 0) || !yo) {
            return;
        }
        // Blocks a second click while the request is on its way; the failure branch enables the
        // button again.
        confirmar->setEnabled(false);
        confirmar->setText(QStringLiteral("Registrando…"));
        const auto backend = yo->_s.backend;
        enSegundoPlano(
            yo.data(),
            [backend, clave, idRepartidor, cantidad] {
                // One backend call settles the debt and records the cut under clave, then returns
                // the credit left to the driver. The amount sent is what was received, which may
                // differ from the debt.
                const auto corte =
                    backend->rpc("fn_liquidar_deuda_repartidor_flotilla",
                                 {{"p_id_repartidor", idRepartidor}, {"p_monto", cantidad}, {"p_id_corte", clave}});
                return data::CorteRepartidorModel::fromJson(corte).creditoRepartidor;
            },
            [yo, dialogo, confirmar, cantidad](const Resultado<double>& r) {
                // confirmar is a plain pointer to a child of the dialog, so checking dialogo also
                // protects its use below.
                if (!yo || !dialogo) {
                    return;
                }
                if (!r.ok()) {
                    // The dialog stays open with the amount as typed, and the next attempt sends
                    // the same clave.
                    confirmar->setEnabled(true);
                    confirmar->setText(QStringLiteral("Confirmar Corte"));
                    SnackBar::show(dialogo, QStringLiteral("Error registrando corte: ") + r.error,
                                   SnackBar::Kind::error);
                    return;
                }
                // Closed before the notice, which is therefore shown on the view and not on a
                // dialog about to be deleted.
                dialogo->accept();
                QString aviso = QStringLiteral("Corte registrado por %1 MXN.").arg(core::formatMoney(cantidad));
                // More than the debt: the rest is the driver's credit, kept on the cut.
                if (core::compararMontos(r.valor.value_or(0.0), 0.0) > 0) {
                    // Added only for a positive credit: a reply of 50 appends a balance of 50 in
                    // the driver's favour, while a reply of 0 leaves the sentence out.
                    aviso += QStringLiteral(" Saldo a favor del repartidor: %1.").arg(core::formatMoney(*r.valor));
                }
                SnackBar::show(yo, aviso, SnackBar::Kind::success);
                // Brings the reduced debt into the card and the total.
                yo->cargar();
            });
    });
    d->open();
    return d;
}

// Opens the form for a counter operator. It checks the input, inserts one row for the known fleet
// and reloads; like the cut dialog it returns at once and deletes itself on closing.
QDialog* FlotillaEmpleadosView::abrirNuevoOperador() {
    auto* d = new QDialog(this);
    d->setObjectName(QStringLiteral("nuevoOperadorDialog"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowTitle(QStringLiteral("Nuevo Operador de Flotilla"));
    d->setMaximumWidth(560);
    auto* col = new QVBoxLayout(d);
    col->setContentsMargins(24, 20, 24, 16);
    col->addWidget(etiquetaFormulario(QStringLiteral("Nuevo Operador de Flotilla"), 17, core::FontWeight::bold,
                                      Rol::textoPrincipal));
    auto* nombre = campo(QStringLiteral("nombreOperador"), QStringLiteral("Nombre del Operador"), d);
    col->addWidget(nombre);
    auto* pin = campo(QStringLiteral("pinOperadorNuevo"), QStringLiteral("PIN de Acceso (6 dígitos)"), d);
    pin->setEchoMode(QLineEdit::Password);
    // The length limit and the digits hint help with typing but do not enforce a PIN: the hint
    // affects on-screen keyboards, and short text still gets through. operadorValido decides.
    pin->setMaxLength(6);
    pin->setInputMethodHints(Qt::ImhDigitsOnly);
    col->addWidget(pin);
    auto* crear = new QPushButton(QStringLiteral("Crear Operador"), d);
    crear->setObjectName(QStringLiteral("crearOperador"));
    crear->setMinimumHeight(44);
    theme::aplicarEstilo(crear, theme::Estilo::botonPrimario);
    col->addWidget(crear);
    QPointer<FlotillaEmpleadosView> yo(this);
    QPointer<QDialog> dialogo(d);
    connect(crear, &QPushButton::clicked, d, [yo, dialogo, nombre, pin, crear] {
        const QString n = nombre->text().trimmed();
        // Trimmed before the check, so the values checked are the ones stored.
        const QString p = pin->text().trimmed();
        if (!flotilla::operadorValido(n, p)) {
            SnackBar::show(dialogo, QStringLiteral("Ingresa el nombre del operador y un PIN de 6 dígitos."),
                           SnackBar::Kind::error, 4000);
            return;
        }
        // The row needs a fleet id, which comes from a load that found one; without it nothing is
        // sent.
        if (!yo || !yo->_idFlotilla || yo->_idFlotilla->isEmpty()) {
            return;
        }
        crear->setEnabled(false);
        const auto backend = yo->_s.backend;
        // Built in full before the task starts, so the task reads no widgets. The token is made
        // here at each click, so another attempt carries a new one, and the operator starts
        // active.
        const Json fila = {{"id_flotilla", toStd(*yo->_idFlotilla)},
                           {"nombre", toStd(n)},
                           {"pin_acceso", toStd(p)},
                           {"token_qr", toStd(flotilla::tokenOperador())},
                           {"activo", true}};
        enSegundoPlano(
            yo.data(), [backend, fila] { backend->from("operadores_flotilla").insert(fila).execute(); },
            [yo, dialogo, crear, n](const Resultado<std::monostate>& r) {
                if (!yo || !dialogo) {
                    return;
                }
                if (!r.ok()) {
                    // The fields keep their text, so the user can correct it and try again.
                    crear->setEnabled(true);
                    // The raw error goes through textoErrorOperador before it is shown.
                    SnackBar::show(dialogo,
                                   QStringLiteral("Error al crear operador: ") + flotilla::textoErrorOperador(r.error),
                                   SnackBar::Kind::error);
                    return;
                }
                dialogo->accept();
                SnackBar::show(yo, QStringLiteral("Operador \"%1\" creado.").arg(n), SnackBar::Kind::success);
                yo->cargar();
            });
    });
    d->open();
    return d;
}

// Shows an operator's linking code. The token comes from the card that was clicked, so no query is
// made.
void FlotillaEmpleadosView::mostrarQr(const QString& nombre, const QString& token) {
    auto* d = new QDialog(this);
    d->setObjectName(QStringLiteral("qrOperadorDialog"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    auto* col = new QVBoxLayout(d);
    col->setContentsMargins(24, 20, 24, 16);
    col->addWidget(etiquetaFormulario(QStringLiteral("Código QR para ") + nombre, 17, core::FontWeight::bold,
                                      Rol::textoPrincipal));
    col->addWidget(etiquetaFormulario(
        QStringLiteral("Escanea este código desde la esquina superior derecha del Login para vincular sesión."), 13,
        core::FontWeight::regular, Rol::textoSecundario));
    auto* imagen = new QLabel(d);
    imagen->setObjectName(QStringLiteral("qrImagen"));
    // The code holds the token's UTF-8 bytes and nothing else; the label keeps its own pixmap.
    imagen->setPixmap(QPixmap::fromImage(qrImage(token.toUtf8(), 200)));
    col->addWidget(imagen, 0, Qt::AlignHCenter);
    auto* cerrar = new QPushButton(QStringLiteral("Cerrar"), d);
    theme::aplicarEstilo(cerrar, theme::Estilo::botonDiscreto);
    connect(cerrar, &QPushButton::clicked, d, &QDialog::accept);
    col->addWidget(cerrar);
    // open() returns at once, and the delete-on-close attribute set above frees the dialog later.
    d->open();
}

} // namespace korvel::ui
