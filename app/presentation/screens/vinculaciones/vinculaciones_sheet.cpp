/*
 * Shows a menu of linking destinations in a bottom sheet and opens the chosen one once the menu
 * has been told to close. The constructor builds the cards from a table that ties each one to a
 * callback in `_destinos`. A click hands that callback to `elegir`, which picks the widget to open
 * over, finishes the sheet and queues the callback for the event loop. The callback therefore
 * never runs inside the click handler itself.
 */
#include "app/presentation/screens/vinculaciones/vinculaciones_sheet.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/screens/vinculaciones/vinculacion_ui.h"
#include "app/presentation/widgets/bottom_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

VinculacionesSheet* VinculacionesSheet::show(QWidget* contexto, Destinos destinos) {
    auto* menu = new VinculacionesSheet(std::move(destinos));
    BottomSheet::Options o;
    o.maxWidth = 560;
    o.maxHeightFactor = 0.95;
    BottomSheet::show(contexto, menu, o);
    return menu;
}

VinculacionesSheet::VinculacionesSheet(Destinos destinos, QWidget* parent)
    : QWidget(parent), _destinos(std::move(destinos)) {
    setObjectName(QStringLiteral("VinculacionesSheet"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 4, 20, 20);
    col->setSpacing(10);
    col->addWidget(vinculacion::cabecera("link", QStringLiteral("Vinculaciones"),
                                         QStringLiteral("Conecta dispositivos al ecosistema de tu negocio"), this));
    struct Tarjeta {
        const char* nombre;
        core::MaterialIcon icono;
        QString titulo;
        QString texto;
        // A pointer to member names which callback of `Destinos` the card uses without holding the
        // callback, so the table can be constant and is resolved against `_destinos` in the loop.
        Abrir Destinos::*destino;
    };
    // The cards appear in the order of this table, and a new destination needs one more entry here
    // plus its field in `Destinos`.
    const Tarjeta tarjetas[] = {
        {"vincularCarrito", "phone_iphone", QStringLiteral("Vincular Carrito (Celular)"),
         QStringLiteral("Comparte el carrito en tiempo real con otro celular o mesero."), &Destinos::carrito},
        {"vincularPc", "desktop_windows", QStringLiteral("Vincular Terminal PC (Windows)"),
         QStringLiteral("Autoriza el inicio de sesión del POS en Windows Desktop."), &Destinos::pc},
        {"vincularMonitor", "tv", QStringLiteral("Vincular Monitor Web (Pantalla)"),
         QStringLiteral("Conecta Smart TVs para ver comanda KDS o folios de clientes."), &Destinos::monitor},
        {"terminalesVinculadas", "devices", QStringLiteral("Terminales Vinculadas (QR)"),
         QStringLiteral("Revisa, renombra o revoca el acceso de cajas y equipos conectados."), &Destinos::terminales},
    };
    for (const Tarjeta& t : tarjetas) {
        auto* boton = new QPushButton(this);
        boton->setObjectName(QString::fromLatin1(t.nombre));
        boton->setCursor(Qt::PointingHandCursor);
        // QPushButton computes its size hint from its own text and icon, both unset here, and not
        // from the layout inside it. This minimum is what gives the labels their room, so longer
        // texts may need a larger one.
        boton->setMinimumHeight(72);
        // The title is drawn by a child label and the button's own text stays empty, so assistive
        // tools get the card's name from here.
        boton->setAccessibleName(t.titulo);
        boton->setStyleSheet(theme::hoja("QPushButton { background: @superficie; border: 1px solid @borde; "
                                         "border-radius: 14px; text-align: left; }"
                                         "QPushButton:hover { border-color: @primario; background: @primarioFondo; }"));
        auto* fila = new QHBoxLayout(boton);
        fila->setContentsMargins(14, 10, 14, 10);
        fila->setSpacing(12);
        auto* icono = new QLabel(boton);
        icono->setPixmap(t.icono.pixmap(26, theme::color(Rol::primario)));
        // The labels cover much of the button. Making them transparent to the mouse lets presses
        // and hovering go straight to the button beneath.
        icono->setAttribute(Qt::WA_TransparentForMouseEvents);
        fila->addWidget(icono);
        auto* textos = new QVBoxLayout;
        textos->setSpacing(2);
        auto* titulo = new QLabel(t.titulo, boton);
        titulo->setStyleSheet(theme::hoja("font-size: 15px; font-weight: 700; color: @textoPrincipal;"));
        titulo->setAttribute(Qt::WA_TransparentForMouseEvents);
        textos->addWidget(titulo);
        auto* texto = new QLabel(t.texto, boton);
        texto->setWordWrap(true);
        texto->setStyleSheet(theme::hoja("font-size: 12px; color: @textoApagado;"));
        texto->setAttribute(Qt::WA_TransparentForMouseEvents);
        textos->addWidget(texto);
        fila->addLayout(textos, 1);
        auto* flecha = new QLabel(boton);
        flecha->setPixmap(core::MaterialIcon("chevron_right").pixmap(22, theme::color(Rol::textoApagado)));
        flecha->setAttribute(Qt::WA_TransparentForMouseEvents);
        fila->addWidget(flecha);
        // The click handler keeps its own copy of the callback. An empty one is allowed: the card
        // still closes the menu, but nothing opens.
        const Abrir abrir = _destinos.*(t.destino);
        connect(boton, &QPushButton::clicked, this, [this, abrir] { elegir(abrir); });
        col->addWidget(boton);
    }
    col->addStretch(1);
}

void VinculacionesSheet::elegir(const Abrir& abrir) {
    // The menu goes first, so it never stays open under what it opened.
    QPointer<QWidget> sobre = window();
    if (auto* hoja = BottomSheet::of(this)) {
        // The sheet is about to finish, so its parent is preferred as the anchor for the next
        // screen. The menu's own window serves when the sheet has no parent or the menu is not in
        // a sheet.
        sobre = hoja->parentWidget() != nullptr ? hoja->parentWidget() : sobre.data();
        hoja->finish();
    }
    if (abrir && sobre) {
        // The zero timer waits for the next pass of the event loop, after `finish()` and the click
        // handler have returned. With `sobre` as context the call is dropped if that widget is
        // destroyed first, and the lambda captures copies, not `this`, so the menu itself may be
        // gone by then.
        QTimer::singleShot(0, sobre, [abrir, sobre] { abrir(sobre); });
    }
}

} // namespace korvel::ui
