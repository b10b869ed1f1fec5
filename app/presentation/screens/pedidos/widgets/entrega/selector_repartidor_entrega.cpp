/*
 * Lets the cashier type a driver's name or pick it from chips, and rename or remove saved drivers
 * through small popups. The text of the field is the selection: a chip is drawn as chosen when its
 * name matches that text, and no separate choice is stored. Chip clicks write the field, whose
 * change signal calls reconstruir(); the link, the provider's changes and the end of a rename or
 * removal call it too. The popups open without blocking, and the menu leads to the edit or delete
 * dialog, whose outcome comes back through a future.
 */
#include "app/presentation/screens/pedidos/widgets/entrega/selector_repartidor_entrega.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/repartidores_locales_provider.h"
#include "app/presentation/screens/pedidos/widgets/lista/driver_color_palette.h"
#include "app/presentation/widgets/flow_layout.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::RepartidorLocal;

namespace {

QLabel* etiqueta(const QString& t, int px, const QColor& color, int peso = 400, bool cursiva = false) {
    auto* l = new QLabel(t);
    l->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: %3; background: transparent;%4")
                         .arg(color.name())
                         .arg(px)
                         .arg(peso)
                         .arg(cursiva ? QStringLiteral(" font-style: italic;") : QString()));
    return l;
}

QString boton(const QColor& fondo, const QColor& texto = theme::color(theme::Rol::textoInverso)) {
    return theme::hoja("QPushButton { background: %1; color: %2; border: none; border-radius: 8px; padding: 8px "
                       "14px; font-weight: 700; } QPushButton:disabled { background: @bordeFuerte; }")
        .arg(fondo.name(), texto.name());
}

// A small dialog that a tap outside closes (a popup window), opened with open().
QDialog* dialogo(QWidget* padre, const QString& nombre, int ancho) {
    auto* d = new QDialog(padre, Qt::Popup | Qt::FramelessWindowHint);
    // The name is also the selector in the stylesheet below, which keeps the border and background
    // on the dialog and off its child widgets.
    d->setObjectName(nombre);
    // Closing also schedules the deletion, so callers own nothing and must not keep the pointer
    // past close().
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setMaximumWidth(ancho);
    d->setStyleSheet(theme::hoja("QDialog#%1 { background: @superficie; border: 1px solid %2; border-radius: 12px; }")
                         .arg(nombre, core::brand::neutralBorder.name()));
    return d;
}

void centrar(QDialog* d, QWidget* sobre) {
    // Sizing comes first because the offset uses the final width and height: a 360 by 200 dialog
    // over a window centred at (800, 450) moves to (620, 350). The centre is mapped to global
    // coordinates because a popup is a top-level window.
    d->adjustSize();
    if (sobre != nullptr && sobre->window() != nullptr) {
        QWidget* w = sobre->window();
        const QPoint centro = w->mapToGlobal(w->rect().center());
        d->move(centro - QPoint(d->width() / 2, d->height() / 2));
    }
}

} // namespace

// The typed text is trimmed and both sides are lowercased, so "  ana " matches "Ana". The stored
// name is compared with its spaces as they are.
bool SelectorRepartidorEntrega::seleccionado(const QString& texto, const QString& nombre) {
    return texto.trimmed().toLower() == nombre.toLower();
}

// campo must not be null: it is used at once and moves into this widget, which becomes its parent
// and deletes it. repartidores may be null, and then no chips are offered. reconstruir() comes
// last because it uses the link, the clear button, the panel and the chip container.
SelectorRepartidorEntrega::SelectorRepartidorEntrega(QLineEdit* campo,
                                                     std::shared_ptr<RepartidoresLocalesProvider> repartidores,
                                                     QWidget* parent)
    : QWidget(parent), _campo(campo), _repartidores(std::move(repartidores)) {
    setObjectName(QStringLiteral("SelectorRepartidorEntrega"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    auto* cabeza = new QHBoxLayout;
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("delivery_dining").pixmap(18, core::brand::text, devicePixelRatioF()));
    cabeza->addWidget(icono);
    cabeza->addWidget(etiqueta(QStringLiteral("Repartidor asignado"), 13, core::brand::text, 700));
    cabeza->addWidget(etiqueta(QStringLiteral("(Opcional)"), 12, core::brand::textHint));
    cabeza->addStretch();
    _enlace = new QPushButton;
    _enlace->setObjectName(QStringLiteral("enlaceListaRepartidores"));
    _enlace->setFlat(true);
    _enlace->setCursor(Qt::PointingHandCursor);
    _enlace->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; font-size: 12px; font-weight: 600; }")
                               .arg(core::brand::info.name()));
    connect(_enlace, &QPushButton::clicked, this, [this] {
        _desplegado = !_desplegado;
        reconstruir();
    });
    cabeza->addWidget(_enlace);
    col->addLayout(cabeza);

    auto* fila = new QHBoxLayout;
    _campo->setParent(this);
    _campo->setObjectName(QStringLiteral("campoRepartidor"));
    _campo->setPlaceholderText(QStringLiteral("Escribe o selecciona repartidor..."));
    _campo->addAction(core::MaterialIcon("person").icon(18, core::brand::textSecondary), QLineEdit::LeadingPosition);
    _campo->setMinimumHeight(38);
    // setParent() hides a widget, so the field has to be shown again.
    _campo->show();
    fila->addWidget(_campo, 1);
    _limpiar = new QPushButton;
    _limpiar->setObjectName(QStringLiteral("limpiarRepartidor"));
    _limpiar->setFlat(true);
    _limpiar->setIcon(core::MaterialIcon("close").icon(16, core::brand::textSecondary));
    _limpiar->setToolTip(QStringLiteral("Limpiar"));
    // Clearing emits textChanged, and the rebuild that follows hides this button and resets the
    // chosen chip.
    connect(_limpiar, &QPushButton::clicked, _campo, &QLineEdit::clear);
    fila->addWidget(_limpiar);
    col->addLayout(fila);

    _panel = new QWidget;
    _panel->setObjectName(QStringLiteral("panelRepartidores"));
    _panel->setStyleSheet(QStringLiteral("#panelRepartidores { background: %1; border-radius: 10px; }")
                              .arg(core::brand::panelBackground.name()));
    auto* panelCol = new QVBoxLayout(_panel);
    panelCol->setContentsMargins(10, 8, 10, 10);
    auto* panelCabeza = new QHBoxLayout;
    panelCabeza->addWidget(etiqueta(QStringLiteral("Repartidores frecuentes:"), 12, core::brand::textSecondary, 600));
    panelCabeza->addStretch();
    panelCabeza->addWidget(etiqueta(QStringLiteral("Click derecho para editar"), 11, core::brand::textHint, 400, true));
    panelCol->addLayout(panelCabeza);
    _chips = new QWidget;
    new FlowLayout(_chips, 6, 6);
    panelCol->addWidget(_chips);
    col->addWidget(_panel);

    // Fires for typed text and for text set from code, which keeps the chosen chip and the clear
    // button in step with the field.
    connect(_campo, &QLineEdit::textChanged, this, [this] { reconstruir(); });
    if (_repartidores) {
        connect(_repartidores.get(), &RepartidoresLocalesProvider::changed, this, [this] { reconstruir(); });
    }
    reconstruir();
}

// Chips replaced by reconstruir() stay children until the event loop deletes them, so hidden ones
// are skipped. isHidden() reads the chip's own flag and not that of its parents, so current chips
// are listed even while the window is not on screen.
std::vector<QPushButton*> SelectorRepartidorEntrega::chips() const {
    std::vector<QPushButton*> lista;
    for (auto* b : _chips->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!b->isHidden()) {
            lista.push_back(b);
        }
    }
    return lista;
}

// Compares the exact name, case included, unlike seleccionado(). Two drivers with the same name
// give the first chip, and a folded list gives nullptr because it holds no chips.
QPushButton* SelectorRepartidorEntrega::chipDe(const QString& nombre) const {
    for (auto* b : chips()) {
        if (b->property("nombre").toString() == nombre) {
            return b;
        }
    }
    return nullptr;
}

// Builds the chips anew on each call, in the provider's order, so a rename or removal needs no
// matching against old buttons. A null provider acts as an empty list, which hides both link and
// panel.
void SelectorRepartidorEntrega::reconstruir() {
    const std::vector<RepartidorLocal> lista =
        _repartidores ? _repartidores->repartidores() : std::vector<RepartidorLocal>{};
    _limpiar->setVisible(_campo && !_campo->text().isEmpty());
    _enlace->setVisible(!lista.empty());
    _enlace->setText(_desplegado ? QStringLiteral("Ocultar lista")
                                 : QStringLiteral("Ver lista (%1)").arg(lista.size()));
    _panel->setVisible(_desplegado && !lista.empty());
    auto* flujo = _chips->layout();
    // takeAt() hands over the layout item, which is deleted here; its widget is a separate object.
    // The widget goes through deleteLater() because a chip click reaches this loop by way of
    // setText() while that chip is still emitting clicked, and deleting it outright would destroy
    // the sender in the middle of its signal. Hiding it first takes it out of chips() at once.
    while (auto* item = flujo->takeAt(0)) {
        if (auto* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    if (!_desplegado || lista.empty()) {
        return;
    }
    const QString texto = _campo ? _campo->text() : QString();
    for (const RepartidorLocal& r : lista) {
        const auto paleta = DriverColorPalette::forName(r.nombre);
        const bool elegido = seleccionado(texto, r.nombre);
        auto* chip = new QPushButton(r.nombre, _chips);
        chip->setObjectName(QStringLiteral("chipRepartidor"));
        chip->setProperty("nombre", r.nombre);
        chip->setProperty("elegido", elegido);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setIcon(core::MaterialIcon("delivery_dining")
                          .icon(14, elegido ? theme::color(theme::Rol::textoInverso) : paleta.text));
        chip->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; "
                                           "border-radius: 14px; padding: 5px 10px; font-size: 12px; "
                                           "font-weight: 600; }")
                                .arg(elegido ? paleta.accent.name() : paleta.background.name(),
                                     elegido ? theme::css(theme::Rol::textoInverso) : paleta.text.name(),
                                     elegido ? paleta.accent.name() : paleta.border.name()));
        chip->setContextMenuPolicy(Qt::CustomContextMenu);
        const QString nombre = r.nombre;
        // The name is copied because the lambda outlives the loop. Setting the text replaces
        // whatever was typed and triggers the rebuild that colours the chosen chip.
        connect(chip, &QPushButton::clicked, this, [this, nombre] {
            if (_campo) {
                _campo->setText(nombre);
            }
        });
        connect(chip, &QWidget::customContextMenuRequested, this, [this, r] { abrirMenu(r); });
        flujo->addWidget(chip);
        chip->show();
    }
}

// Reached by a right click on a chip. The handlers copy the driver, because r belongs to that
// chip's own lambda and a rebuild can delete the chip while the menu is open.
QDialog* SelectorRepartidorEntrega::abrirMenu(const RepartidorLocal& r) {
    auto* menu = dialogo(this, QStringLiteral("menuRepartidor"), 360);
    auto* col = new QVBoxLayout(menu);
    col->setContentsMargins(16, 14, 16, 12);
    auto* titulo = etiqueta(QString(), 15, core::brand::text, 800);
    titulo->setObjectName(QStringLiteral("tituloMenuRepartidor"));
    // A long name is cut to 320 px so that it fits: the maximum width of 360 less two margins of
    // 16 leaves 328.
    titulo->setText(titulo->fontMetrics().elidedText(QStringLiteral("Repartidor: ") + r.nombre, Qt::ElideRight, 320));
    col->addWidget(titulo);
    auto* editar =
        new QPushButton(core::MaterialIcon("edit").icon(18, core::brand::info), QStringLiteral("Editar nombre"));
    editar->setObjectName(QStringLiteral("editarRepartidor"));
    auto* eliminar = new QPushButton(core::MaterialIcon("delete_outline").icon(18, core::brand::danger),
                                     QStringLiteral("Eliminar de la lista"));
    eliminar->setObjectName(QStringLiteral("eliminarRepartidor"));
    eliminar->setStyleSheet(QStringLiteral("QPushButton { color: %1; text-align: left; padding: 8px; border: none; }")
                                .arg(core::brand::danger.name()));
    editar->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 8px; border: none; }"));
    auto* cerrar = new QPushButton(QStringLiteral("Cerrar"));
    cerrar->setObjectName(QStringLiteral("cerrarMenuRepartidor"));
    col->addWidget(editar);
    col->addWidget(eliminar);
    col->addWidget(cerrar, 0, Qt::AlignRight);
    QPointer<SelectorRepartidorEntrega> yo(this);
    connect(editar, &QPushButton::clicked, menu, [menu, yo, r] {
        // The menu closes before the next popup opens. Its deletion is deferred, so the captured
        // yo and r can still be used on the following lines.
        menu->close();
        if (yo) {
            yo->dialogoEditar(r);
        }
    });
    connect(eliminar, &QPushButton::clicked, menu, [menu, yo, r] {
        menu->close();
        if (yo) {
            yo->confirmarEliminar(r);
        }
    });
    connect(cerrar, &QPushButton::clicked, menu, &QDialog::close);
    centrar(menu, this);
    menu->open();
    return menu;
}

// The driver is removed by id, while the field, which knows no ids, is compared by name.
// Cancelling or tapping outside changes nothing.
void SelectorRepartidorEntrega::confirmarEliminar(const RepartidorLocal& r) {
    auto* d = dialogo(this, QStringLiteral("confirmarEliminarRepartidor"), 380);
    auto* col = new QVBoxLayout(d);
    col->setContentsMargins(18, 16, 18, 14);
    col->addWidget(etiqueta(QStringLiteral("Eliminar Repartidor"), 16, core::brand::text, 800));
    auto* texto =
        etiqueta(QStringLiteral("¿Deseas quitar a \"%1\" de la lista de repartidores frecuentes?").arg(r.nombre), 13,
                 core::brand::textSecondary);
    texto->setWordWrap(true);
    col->addWidget(texto);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
    auto* eliminar = new QPushButton(QStringLiteral("Eliminar"));
    eliminar->setObjectName(QStringLiteral("confirmarEliminar"));
    eliminar->setStyleSheet(boton(core::brand::danger));
    botones->addWidget(cancelar);
    botones->addWidget(eliminar);
    col->addLayout(botones);
    connect(cancelar, &QPushButton::clicked, d, &QDialog::close);
    QPointer<SelectorRepartidorEntrega> yo(this);
    connect(eliminar, &QPushButton::clicked, d, [d, yo, r] {
        d->close();
        if (!yo || !yo->_repartidores) {
            return;
        }
        // The selector is the context of the continuation, so it runs in the selector's thread,
        // where widgets may be touched. The name is captured by value since the answer can arrive
        // after the dialog is gone. A different name typed in the meantime stays in the field.
        yo->_repartidores->eliminarRepartidor(r.id).then(yo.data(), [yo, nombre = r.nombre](bool) {
            // Whatever the store answered: the removed name does not stay in the field.
            if (yo && yo->_campo && seleccionado(yo->_campo->text(), nombre)) {
                yo->_campo->clear();
            }
            // Needed when the field was left alone: without a text change, the code above redraws
            // no chips.
            if (yo) {
                yo->reconstruir();
            }
        });
    });
    centrar(d, this);
    d->open();
}

void SelectorRepartidorEntrega::dialogoEditar(const RepartidorLocal& r) {
    auto* d = dialogo(this, QStringLiteral("editarNombreRepartidor"), 360);
    auto* col = new QVBoxLayout(d);
    col->setContentsMargins(18, 16, 18, 14);
    col->addWidget(etiqueta(QStringLiteral("Editar Nombre de Repartidor"), 16, core::brand::text, 800));
    col->addWidget(etiqueta(QStringLiteral("Nombre del repartidor"), 12, core::brand::textSecondary, 600));
    auto* nombre = new QLineEdit(r.nombre);
    nombre->setObjectName(QStringLiteral("nuevoNombreRepartidor"));
    nombre->addAction(core::MaterialIcon("badge").icon(18, core::brand::textSecondary), QLineEdit::LeadingPosition);
    col->addWidget(nombre);
    auto* error = etiqueta(QStringLiteral("Ingresa un nombre"), 12, core::brand::danger);
    error->setObjectName(QStringLiteral("errorNombreRepartidor"));
    error->hide();
    col->addWidget(error);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
    auto* guardar = new QPushButton(QStringLiteral("Guardar"));
    guardar->setObjectName(QStringLiteral("guardarNombreRepartidor"));
    guardar->setStyleSheet(boton(core::brand::info));
    botones->addWidget(cancelar);
    botones->addWidget(guardar);
    col->addLayout(botones);
    connect(cancelar, &QPushButton::clicked, d, &QDialog::close);
    QPointer<SelectorRepartidorEntrega> yo(this);
    // Shared by the button and the Enter key. The name is trimmed, so "  Ana " is sent as "Ana",
    // while spaces alone show the error and keep the dialog open with nothing saved.
    const auto aceptar = [d, yo, r, nombre, error] {
        const QString nuevo = nombre->text().trimmed();
        if (nuevo.isEmpty()) {
            error->show();
            return;
        }
        d->close();
        if (!yo || !yo->_repartidores) {
            return;
        }
        // A field that still holds the old name follows the rename: with Ana chosen, changing her
        // to Ana Ruiz puts Ana Ruiz in the field. The old name has to be captured here, because
        // the match is made against it once the answer arrives.
        yo->_repartidores->actualizarRepartidor(r.id, nuevo).then(yo.data(), [yo, viejo = r.nombre, nuevo](bool) {
            if (yo && yo->_campo && seleccionado(yo->_campo->text(), viejo)) {
                yo->_campo->setText(nuevo);
            }
            if (yo) {
                yo->reconstruir();
            }
        });
    };
    connect(guardar, &QPushButton::clicked, d, aceptar);
    connect(nombre, &QLineEdit::returnPressed, d, aceptar);
    centrar(d, this);
    // open() returns at once and aceptar runs later from the signals, so it holds copies of the
    // driver and of the widget pointers.
    d->open();
    nombre->setFocus();
}

} // namespace korvel::ui
