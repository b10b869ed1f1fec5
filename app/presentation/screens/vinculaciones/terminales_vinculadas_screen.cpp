/*
 * Lists the terminals linked to the active business and lets the user rename, revoke or reactivate
 * them. The page is a picture of three members, _cargando, _error and _terminales: pintar rebuilds
 * the whole body from them, so whoever changes one calls pintar afterwards. cargar fills them from
 * the repository on a worker thread. A successful rename or revocation ends in another cargar
 * instead of editing the list in place, so the cards show what the repository returns. The rename
 * dialog only collects a name; saving it is the screen's work.
 */
#include "app/presentation/screens/vinculaciones/terminales_vinculadas_screen.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/data/repositories/terminales/terminales_repository.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/widgets/capitalizar_palabras.h"
#include "app/presentation/widgets/dialogs/confirmacion_accion.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::TerminalNegocio;
using theme::Rol;

namespace {

// An unknown or empty kind gets the point-of-sale icon. etiquetaTipo has the same fallback, so a
// new kind has to be added in both.
core::MaterialIcon iconoTipo(const QString& tipo) {
    if (tipo == QStringLiteral("kds")) {
        return "soup_kitchen";
    }
    if (tipo == QStringLiteral("autoservicio")) {
        return "storefront";
    }
    return "point_of_sale";
}

QLabel* texto(const QString& t, theme::Hoja estilo, QWidget* padre) {
    auto* l = new QLabel(t, padre);
    l->setWordWrap(true);
    l->setStyleSheet(theme::hoja(estilo));
    return l;
}

// name() yields #rrggbb without an alpha part, so a translucent theme colour would come out opaque
// in this pill.
QLabel* pildora(const QString& t, Rol fondo, Rol color, QWidget* padre) {
    auto* l = new QLabel(t, padre);
    l->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 10px; padding: 2px 10px; "
                                    "font-size: 11px; font-weight: 700;")
                         .arg(theme::color(fondo).name(), theme::color(color).name()));
    return l;
}

} // namespace

// Static and public because the rename dialog uses the same wording without needing a screen.
QString TerminalesVinculadasScreen::etiquetaTipo(const QString& tipo) {
    if (tipo == QStringLiteral("kds")) {
        return QStringLiteral("Cocina KDS");
    }
    if (tipo == QStringLiteral("autoservicio")) {
        return QStringLiteral("Autoservicio");
    }
    return QStringLiteral("Terminal POS");
}

// Serves both the last use and the linking date, so either one may be absent. The value is
// converted to the machine's zone: 00:30 UTC reads 18:30 of the previous day on a machine six
// hours behind.
QString TerminalesVinculadasScreen::formatoFecha(const std::optional<QDateTime>& fecha) {
    if (!fecha) {
        return QStringLiteral("Sin registro reciente");
    }
    return fecha->toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

TerminalesVinculadasScreen::TerminalesVinculadasScreen(Servicios servicios, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("TerminalesVinculadasScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#TerminalesVinculadasScreen { background: @fondoPagina; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* cabecera = new PageHeader(QStringLiteral("Terminales Vinculadas"), this);
    _actualizar = new QToolButton(cabecera);
    _actualizar->setObjectName(QStringLiteral("actualizarTerminales"));
    _actualizar->setToolTip(QStringLiteral("Actualizar lista"));
    _actualizar->setAutoRaise(true);
    _actualizar->setMinimumSize(44, 44);
    _actualizar->setIcon(core::MaterialIcon("refresh").icon(22, theme::color(Rol::primario)));
    connect(_actualizar, &QToolButton::clicked, this, &TerminalesVinculadasScreen::cargar);
    cabecera->layout()->addWidget(_actualizar);
    col->addWidget(cabecera);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* exterior = new QWidget(scroll);
    exterior->setObjectName(QStringLiteral("terminalesFondo"));
    auto* fila = new QHBoxLayout(exterior);
    fila->setContentsMargins(16, 16, 16, 24);
    _contenido = new QWidget(exterior);
    // The content stops growing at 960 pixels, so cards do not become overlong on a wide window.
    _contenido->setMaximumWidth(960);
    _cuerpo = new QVBoxLayout(_contenido);
    _cuerpo->setContentsMargins(0, 0, 0, 0);
    _cuerpo->setSpacing(12);
    fila->addWidget(_contenido, 1);
    scroll->setWidget(exterior);
    col->addWidget(scroll, 1);
    // Draws the first state at once and leaves the loading to the event loop, when the constructor
    // has finished.
    pintar();
    QTimer::singleShot(0, this, &TerminalesVinculadasScreen::cargar);
}

// Fetches the list again. The previous terminals stay in _terminales during the load and after a
// failure, but pintar does not show them then, because it looks at the other two members first.
void TerminalesVinculadasScreen::cargar() {
    const auto negocio = _s.idNegocio ? _s.idNegocio() : std::nullopt;
    // A missing callback, no business, an empty identifier and a missing repository all end the
    // same way: no request and one message. _cargando is cleared so that the refresh button stays
    // usable for another try.
    if (!negocio || negocio->isEmpty() || !_s.repositorio) {
        _cargando = false;
        _error = QStringLiteral("No se detectó un negocio activo.");
        pintar();
        return;
    }
    _cargando = true;
    _error.reset();
    // Painting before the request starts shows the waiting text and disables the refresh button,
    // so that button cannot start a second load on top of this one.
    pintar();
    // The worker gets the repository and the identifier as copies and does not reach into the
    // screen; the members are written only in the callback.
    auto repo = _s.repositorio;
    const QString id = *negocio;
    enSegundoPlano(
        this, [repo, id] { return repo->listarTerminales(id); },
        [this](const Resultado<std::vector<TerminalNegocio>>& r) {
            _cargando = false;
            if (r.ok()) {
                _terminales = *r.valor;
            } else {
                _error = QStringLiteral("No se pudieron cargar las terminales: ") + r.error;
            }
            pintar();
        });
}

// An empty own identifier never matches, so a device that has none does not claim a card whose
// identifier is empty as well.
bool TerminalesVinculadasScreen::esEsteEquipo(const TerminalNegocio& t) const {
    const auto propia = _s.idTerminalPropia ? _s.idTerminalPropia() : std::nullopt;
    return propia && !propia->isEmpty() && *propia == t.id;
}

void TerminalesVinculadasScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int columnas = width() >= kAnchoDosColumnas ? 2 : 1;
    // Only the grid depends on the number of columns, so the other states need no rebuild. pintar
    // stores the new count, and further resizing on the same side of the limit costs nothing.
    if (columnas != _columnas && !_cargando && !_error && !_terminales.empty()) {
        pintar();
    }
}

void TerminalesVinculadasScreen::pintar() {
    while (QLayoutItem* item = _cuerpo->takeAt(0)) {
        if (item->widget() != nullptr) {
            // Hidden at once because deleteLater leaves the widget alive until control returns to
            // the event loop, and it would show through the new content. An immediate delete is
            // not possible here: the retry button inside the error panel calls cargar, which leads
            // back here while that button is still handling its click.
            item->widget()->hide();
            item->widget()->deleteLater();
        }
        // The item itself is no longer owned by the layout after takeAt, whether it held a widget
        // or was the stretch.
        delete item;
    }
    _actualizar->setEnabled(!_cargando);
    auto* info =
        texto(QStringLiteral("Cada terminal vinculada por QR posee su propia credencial aislada. Puedes revocar "
                             "un equipo robado o reemplazado sin cerrar la sesión del propietario ni afectar "
                             "otras cajas."),
              "font-size: 13px; color: @textoSecundario;", _contenido);
    info->setObjectName(QStringLiteral("infoTerminales"));
    theme::aplicarEstilo(info, theme::Estilo::avisoInfo);
    _cuerpo->addWidget(info);
    // The order of the branches matters: loading comes before an error and an error before the
    // list, so old terminals are not mistaken for current ones. An empty list is reported only
    // after a load that succeeded.
    if (_cargando) {
        auto* espera =
            texto(QStringLiteral("Cargando terminales…"), "font-size: 13px; color: @textoApagado;", _contenido);
        espera->setObjectName(QStringLiteral("cargandoTerminales"));
        espera->setAlignment(Qt::AlignCenter);
        _cuerpo->addWidget(espera);
    } else if (_error) {
        auto* panel = new QWidget(_contenido);
        panel->setObjectName(QStringLiteral("errorTerminales"));
        theme::aplicarEstilo(panel, theme::Estilo::avisoError);
        auto* pc = new QVBoxLayout(panel);
        auto* t = texto(*_error, "font-size: 13px; color: @peligroTexto;", panel);
        t->setObjectName(QStringLiteral("textoErrorTerminales"));
        pc->addWidget(t);
        auto* reintentar = new QPushButton(QStringLiteral("Reintentar"), panel);
        reintentar->setObjectName(QStringLiteral("reintentarTerminales"));
        theme::aplicarEstilo(reintentar, theme::Estilo::botonSecundario);
        connect(reintentar, &QPushButton::clicked, this, &TerminalesVinculadasScreen::cargar);
        pc->addWidget(reintentar, 0, Qt::AlignLeft);
        _cuerpo->addWidget(panel);
    } else if (_terminales.empty()) {
        auto* panel = new QWidget(_contenido);
        panel->setObjectName(QStringLiteral("vacioTerminales"));
        theme::aplicarEstilo(panel, theme::Estilo::tarjeta);
        auto* pc = new QVBoxLayout(panel);
        pc->addWidget(texto(QStringLiteral("No hay terminales QR vinculadas todavía"),
                            "font-size: 15px; font-weight: 700; color: @textoPrincipal;", panel));
        pc->addWidget(texto(QStringLiteral("Cuando vincules una caja, tablet o PC con código QR aparecerá aquí."),
                            "font-size: 13px; color: @textoApagado;", panel));
        _cuerpo->addWidget(panel);
    } else {
        // The count is stored while the grid is built, which gives resizeEvent something to
        // compare the next width with.
        _columnas = width() >= kAnchoDosColumnas ? 2 : 1;
        auto* rejilla = new QWidget(_contenido);
        rejilla->setObjectName(QStringLiteral("rejillaTerminales"));
        auto* g = new QGridLayout(rejilla);
        g->setContentsMargins(0, 0, 0, 0);
        g->setHorizontalSpacing(14);
        g->setVerticalSpacing(_columnas == 2 ? 14 : 12);
        // Cards fill the grid row by row. With two columns, index 3 goes to row 3 / 2 = 1 and
        // column 3 % 2 = 1; with one column it goes to row 3, column 0.
        for (int i = 0; i < static_cast<int>(_terminales.size()); ++i) {
            g->addWidget(tarjeta(_terminales[static_cast<std::size_t>(i)], rejilla), i / _columnas, i % _columnas);
        }
        // Equal stretch factors give the columns the same share of the width, whatever the cards
        // contain.
        for (int c = 0; c < _columnas; ++c) {
            g->setColumnStretch(c, 1);
        }
        _cuerpo->addWidget(rejilla);
    }
    _cuerpo->addStretch(1);
}

// Builds one card from a terminal. Both button handlers copy the terminal, because the next load
// replaces the vector this reference points into.
QWidget* TerminalesVinculadasScreen::tarjeta(const TerminalNegocio& t, QWidget* padre) {
    const bool propia = esEsteEquipo(t);
    auto* card = new QFrame(padre);
    // The style sheet selects by this object name, which keeps the background and border on the
    // card and off the labels inside it. Name and selector therefore have to change together. The
    // own device stands out by a border of 2 pixels instead of 1, in the primary colour.
    card->setObjectName(QStringLiteral("terminal_") + t.id);
    card->setStyleSheet(QStringLiteral("#terminal_%1 { background: %2; border: %3px solid %4; border-radius: 14px; }")
                            .arg(t.id, theme::color(Rol::superficie).name(),
                                 propia ? QStringLiteral("2") : QStringLiteral("1"),
                                 theme::color(propia ? Rol::primario : Rol::borde).name()));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(6);
    auto* fila = new QHBoxLayout;
    auto* icono = new QLabel(card);
    icono->setPixmap(iconoTipo(t.tipoTerminal).pixmap(26, theme::color(Rol::primario)));
    fila->addWidget(icono);
    auto* nombres = new QVBoxLayout;
    auto* nombre = new QLabel(card);
    nombre->setObjectName(QStringLiteral("nombreTerminal"));
    nombre->setStyleSheet(theme::hoja("font-size: 15px; font-weight: 700; color: @textoPrincipal;"));
    // A long name is cut with an ellipsis at 260 pixels so that it leaves room for the badge and
    // the state; the tooltip keeps the full text.
    nombre->setText(nombre->fontMetrics().elidedText(t.nombre, Qt::ElideRight, 260));
    nombre->setToolTip(t.nombre);
    auto* filaNombre = new QHBoxLayout;
    filaNombre->addWidget(nombre);
    if (propia) {
        auto* badge = pildora(QStringLiteral("Este equipo"), Rol::primarioFondo, Rol::primario, card);
        badge->setObjectName(QStringLiteral("esteEquipo"));
        filaNombre->addWidget(badge);
    }
    filaNombre->addStretch(1);
    nombres->addLayout(filaNombre);
    nombres->addWidget(texto(etiquetaTipo(t.tipoTerminal), "font-size: 12px; color: @textoApagado;", card));
    fila->addLayout(nombres, 1);
    auto* estado = t.revocada ? pildora(QStringLiteral("Revocada"), Rol::peligroFondo, Rol::peligroFuerte, card)
                              : pildora(QStringLiteral("Activa"), Rol::exitoFondo, Rol::exitoFuerte, card);
    estado->setObjectName(QStringLiteral("estadoTerminal"));
    fila->addWidget(estado, 0, Qt::AlignTop);
    col->addLayout(fila);
    auto* uso = texto(QStringLiteral("Último uso: ") + formatoFecha(t.ultimoUsoEn),
                      "font-size: 12px; color: @textoMedio;", card);
    uso->setObjectName(QStringLiteral("ultimoUso"));
    col->addWidget(uso);
    col->addWidget(
        texto(QStringLiteral("Vinculada: ") + formatoFecha(t.creadoEn), "font-size: 12px; color: @textoMedio;", card));
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    auto* renombrarBtn = new QPushButton(QStringLiteral("Renombrar"), card);
    renombrarBtn->setObjectName(QStringLiteral("renombrarTerminal"));
    theme::aplicarEstilo(renombrarBtn, theme::Estilo::botonSecundario);
    connect(renombrarBtn, &QPushButton::clicked, this, [this, t] { renombrar(t); });
    botones->addWidget(renombrarBtn);
    // One button serves both directions, and its caption and style follow the state the card was
    // drawn with.
    auto* alternar = new QPushButton(t.revocada ? QStringLiteral("Reactivar") : QStringLiteral("Revocar"), card);
    alternar->setObjectName(QStringLiteral("alternarTerminal"));
    theme::aplicarEstilo(alternar, t.revocada ? theme::Estilo::botonPrimario : theme::Estilo::botonPeligro);
    if (t.revocada) {
        // Reactivating uses the success colours, which sets it apart from an ordinary primary
        // button.
        alternar->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; }")
                                    .arg(theme::color(Rol::exito).name(), theme::color(Rol::textoInverso).name()));
    }
    connect(alternar, &QPushButton::clicked, this, [this, t] { alternarRevocada(t); });
    botones->addWidget(alternar);
    col->addLayout(botones);
    return card;
}

// Confirms and then applies the opposite of the state on the card. The target is worked out once
// and used for the texts, the request and the final message. The repository receives the wanted
// state and not a request to flip it: an active terminal sends true, a revoked one false.
void TerminalesVinculadasScreen::alternarRevocada(const TerminalNegocio& t) {
    const bool revocar = !t.revocada;
    ConfirmacionAccion c;
    c.nombre = QStringLiteral("confirmarRevocacion");
    c.nombreNo = QStringLiteral("cancelarRevocacion");
    c.nombreSi = QStringLiteral("confirmarRevocacionSi");
    c.titulo = revocar ? QStringLiteral("Revocar terminal") : QStringLiteral("Reactivar terminal");
    // The text depends on what is at stake: reactivating is a plain question, revoking the device
    // in use warns that its own access ends, and revoking another one warns that its operators are
    // thrown out.
    if (!revocar) {
        c.texto =
            QStringLiteral("¿Deseas volver a habilitar \"%1\" para que opere con su credencial QR?").arg(t.nombre);
    } else if (esEsteEquipo(t)) {
        c.texto = QStringLiteral("Estás a punto de revocar ESTE dispositivo (\"%1\"). Se cerrará su acceso y tendrás "
                                 "que volver a vincularlo por QR.")
                      .arg(t.nombre);
    } else {
        c.texto =
            QStringLiteral("Se bloqueará \"%1\" de inmediato. Sus operadores actuales serán expulsados y no podrá "
                           "emitir nuevos JWT hasta reactivarse o revincularse.")
                .arg(t.nombre);
    }
    c.textoSi = revocar ? QStringLiteral("Revocar") : QStringLiteral("Reactivar");
    c.colorSi = theme::color(revocar ? Rol::peligro : Rol::exito);
    QPointer<TerminalesVinculadasScreen> yo(this);
    // The answer can come after the page was closed or the cards rebuilt, so the callback holds a
    // guarded pointer and its own copy of the terminal.
    confirmarAccion(this, c, [yo, t, revocar] {
        if (!yo) {
            return;
        }
        auto repo = yo->_s.repositorio;
        const QString id = t.id;
        enSegundoPlano(
            yo.data(), [repo, id, revocar] { repo->revocarTerminal(id, revocar); },
            [yo, t, revocar](const Resultado<std::monostate>& r) {
                // On failure the list is left alone, and the card goes on showing the state it
                // had.
                if (!r.ok()) {
                    SnackBar::show(yo, QStringLiteral("Error al actualizar estado: ") + r.error, SnackBar::Kind::error);
                    return;
                }
                SnackBar::show(yo,
                               QStringLiteral("Terminal \"%1\" %2.")
                                   .arg(t.nombre, revocar ? QStringLiteral("revocada") : QStringLiteral("reactivada")),
                               revocar ? SnackBar::Kind::warning : SnackBar::Kind::success);
                yo->cargar();
            });
    });
}

// Opens the dialog without blocking; the saving happens in the handler of accepted, so cancelling
// needs no code.
void TerminalesVinculadasScreen::renombrar(const TerminalNegocio& t) {
    auto* dialogo = new RenombrarTerminalDialog(t, this);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<TerminalesVinculadasScreen> yo(this);
    // The dialog pointer is still valid here: accepted is emitted while the dialog closes, and its
    // deletion on close waits for the event loop.
    connect(dialogo, &QDialog::accepted, this, [yo, dialogo, t] {
        const QString nuevo = dialogo->nombre();
        // A name that is empty or unchanged sends no request. The comparison uses the name from
        // when the dialog was opened.
        if (!yo || nuevo.isEmpty() || nuevo == t.nombre) {
            return;
        }
        auto repo = yo->_s.repositorio;
        const QString id = t.id;
        enSegundoPlano(
            yo.data(), [repo, id, nuevo] { repo->renombrarTerminal(id, nuevo); },
            [yo](const Resultado<std::monostate>& r) {
                if (!r.ok()) {
                    SnackBar::show(yo, QStringLiteral("Error al renombrar: ") + r.error, SnackBar::Kind::error);
                    return;
                }
                // There is no success message; the new name appearing on the reloaded card is the
                // confirmation.
                yo->cargar();
            });
    });
    dialogo->open();
}

RenombrarTerminalDialog::RenombrarTerminalDialog(const TerminalNegocio& terminal, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RenombrarTerminalDialog"));
    setWindowTitle(QStringLiteral("Renombrar terminal"));
    setMaximumWidth(560);
    setMinimumWidth(360);
    setStyleSheet(theme::hoja("#RenombrarTerminalDialog { background: @superficie; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 20, 20, 16);
    col->setSpacing(10);
    col->addWidget(texto(QStringLiteral("Renombrar terminal"),
                         "font-size: 17px; font-weight: 700; color: @textoPrincipal;", this));
    col->addWidget(texto(QStringLiteral("Asigna un nombre descriptivo para identificar este dispositivo (%1).")
                             .arg(TerminalesVinculadasScreen::etiquetaTipo(terminal.tipoTerminal)),
                         "font-size: 13px; color: @textoSecundario;", this));
    col->addWidget(
        texto(QStringLiteral("Nombre de la terminal"), "font-size: 12px; font-weight: 600; color: @textoMedio;", this));
    _campo = new QLineEdit(terminal.nombre, this);
    _campo->setObjectName(QStringLiteral("campoNombreTerminal"));
    _campo->setPlaceholderText(QStringLiteral("Ej. Caja Principal, Barra, Cocina"));
    theme::aplicarEstilo(_campo, theme::Estilo::campo);
    capitalizarPalabras(_campo);
    col->addWidget(_campo);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("cancelarRenombrar"));
    theme::aplicarEstilo(cancelar, theme::Estilo::botonDiscreto);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    botones->addWidget(cancelar);
    auto* guardar = new QPushButton(QStringLiteral("Guardar"), this);
    guardar->setObjectName(QStringLiteral("guardarRenombrar"));
    // As the default button, it also answers the Enter key in the name field, so that route passes
    // the same check for an empty name.
    guardar->setDefault(true);
    theme::aplicarEstilo(guardar, theme::Estilo::botonPrimario);
    // With an empty name the click has no effect and the dialog stays open.
    connect(guardar, &QPushButton::clicked, this, [this] {
        if (!nombre().isEmpty()) {
            accept();
        }
    });
    botones->addWidget(guardar);
    col->addLayout(botones);
    _campo->setFocus();
    // The current name is selected, so typing replaces it and an arrow key keeps it for editing.
    _campo->selectAll();
}

// The save button and the screen both read the name through here, so they agree on what counts as
// empty: "  Barra " becomes "Barra", and a name of blanks only is refused.
QString RenombrarTerminalDialog::nombre() const {
    return _campo->text().trimmed();
}

} // namespace korvel::ui
