/*
 * Draws a fixed header and three tiles, one for each way the kitchen can work, and redraws the
 * tiles when the mode or the available width class changes. _modo and _enFila are the state
 * reconstruir reads: the first picks the highlighted tile, the second the direction of the layout.
 * A click does not change _modo. It passes the tile's value to the callback, and the highlight
 * moves once setModo is called with a different value.
 */
#include "app/presentation/screens/settings/widgets/modo_cocina_card.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include <array>

namespace korvel::ui {

namespace {

// valor is the key compared with _modo and given to the callback; titulo and descripcion hold
// accented UTF-8 text, so they are decoded with fromUtf8.
struct Modo {
    const char* valor;
    const char* titulo;
    const char* descripcion;
    core::MaterialIcon icono;
};

// The tiles appear in this order. A mode that matches no valor here leaves all three tiles without
// a highlight.
const std::array<Modo, 3> kModos{{
    {"digital", "KDS Digital", "Pantalla en cocina. Marca platillos listos.", "tablet"},
    {"impresora", "Comandas Impresas", "Papel en cocina. KDS solo para Entrega.", "receipt_long"},
    {"mixto", "Mixto (KDS + Papel)", "Pantalla KDS y tickets impresos a la vez.", "devices"},
}};

} // namespace

ModoCocinaCard::ModoCocinaCard(const QString& modoActual, std::function<void(const QString&)> alElegir, QWidget* parent)
    : QWidget(parent), _modo(modoActual), _alElegir(std::move(alElegir)) {
    setObjectName(QStringLiteral("ModoCocinaCard"));
    theme::aplicarEstilo(this, theme::Estilo::tarjeta);
    setAttribute(Qt::WA_StyledBackground, true);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 14, 16, 14);
    col->setSpacing(10);
    auto* cabecera = new QHBoxLayout;
    auto* icono = new QLabel(this);
    icono->setPixmap(core::MaterialIcon("soup_kitchen").pixmap(24, theme::color(theme::Rol::primario)));
    cabecera->addWidget(icono, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    auto* titulo = new QLabel(QStringLiteral("Modalidad de Cocina y KDS"), this);
    titulo->setStyleSheet(theme::hoja("font-size: 15px; font-weight: bold; color: @textoPrincipal;"));
    textos->addWidget(titulo);
    auto* texto =
        new QLabel(QStringLiteral("Elige si tu cocina prepara con pantalla KDS, tickets impresos o ambos."), this);
    texto->setWordWrap(true);
    texto->setStyleSheet(theme::hoja("font-size: 12px; color: @textoApagado;"));
    textos->addWidget(texto);
    cabecera->addLayout(textos, 1);
    col->addLayout(cabecera);
    // The tiles have a container of their own, so reconstruir can empty its layout without
    // touching the header.
    _tiles = new QWidget(this);
    new QBoxLayout(QBoxLayout::LeftToRight, _tiles);
    _tiles->layout()->setContentsMargins(0, 0, 0, 0);
    _tiles->layout()->setSpacing(8);
    col->addWidget(_tiles);
    reconstruir();
}

void ModoCocinaCard::setModo(const QString& modo) {
    // Setting the mode already shown does nothing, which spares the tiles a needless rebuild.
    if (modo != _modo) {
        _modo = modo;
        reconstruir();
    }
}

void ModoCocinaCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // At 520 px the tiles are stacked, at 521 px they sit side by side. _enFila starts as true, so
    // a first narrow size triggers one rebuild.
    const bool enFila = event->size().width() > 520;
    // Tiles are rebuilt only when the width crosses the limit, not on each step of a drag.
    if (enFila != _enFila) {
        _enFila = enFila;
        reconstruir();
    }
}

void ModoCocinaCard::reconstruir() {
    auto* caja = static_cast<QBoxLayout*>(_tiles->layout());
    // Later: the tile that was tapped may be the sender still running.
    while (auto* item = caja->takeAt(0)) {
        if (auto* w = item->widget()) {
            // Deferred deletion keeps the old tile alive until the event loop runs; hiding it
            // stops it from showing together with its replacement.
            w->hide();
            w->deleteLater();
        }
        // takeAt hands the layout item over to the caller, and deleting the item does not delete
        // the widget it holds.
        delete item;
    }
    caja->setDirection(_enFila ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    for (const Modo& m : kModos) {
        const QString valor = QString::fromLatin1(m.valor);
        const bool elegido = _modo == valor;
        auto* tile = new QPushButton(_tiles);
        tile->setObjectName(QStringLiteral("modo_") + valor);
        tile->setCheckable(true);
        tile->setChecked(elegido);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setMinimumHeight(92);
        // The look follows elegido and not the button's checked state, so a click alone does not
        // restyle a tile.
        tile->setStyleSheet(
            elegido ? theme::hoja("QPushButton { background: @primarioFondo; border: 2px solid @primarioClaro; "
                                  "border-radius: 12px; text-align: left; }")
                    : theme::hoja("QPushButton { background: @superficie; border: 1px solid @borde; "
                                  "border-radius: 12px; text-align: left; }"));
        auto* c = new QVBoxLayout(tile);
        c->setContentsMargins(12, 10, 12, 10);
        auto* fila = new QHBoxLayout;
        auto* icono = new QLabel(tile);
        icono->setPixmap(m.icono.pixmap(22, theme::color(elegido ? theme::Rol::primario : theme::Rol::textoApagado)));
        fila->addWidget(icono);
        auto* titulo = new QLabel(QString::fromUtf8(m.titulo), tile);
        titulo->setStyleSheet(elegido ? theme::hoja("font-weight: bold; color: @primario;")
                                      : theme::hoja("font-weight: bold; color: @textoPrincipal;"));
        fila->addWidget(titulo, 1);
        if (elegido) {
            auto* check = new QLabel(tile);
            check->setObjectName(QStringLiteral("modoElegido"));
            check->setPixmap(core::MaterialIcon("check_circle").pixmap(20, theme::color(theme::Rol::primario)));
            fila->addWidget(check);
        }
        c->addLayout(fila);
        auto* descripcion = new QLabel(QString::fromUtf8(m.descripcion), tile);
        descripcion->setWordWrap(true);
        descripcion->setStyleSheet(theme::hoja("font-size: 12px; color: @textoApagado;"));
        c->addWidget(descripcion);
        // The labels cover most of the button; letting mouse events through makes a click on the
        // text or icon reach the tile.
        for (auto* l : tile->findChildren<QLabel*>()) {
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        // valor is captured by copy because the loop variable is gone by the time of the click. An
        // empty callback makes the click do nothing.
        connect(tile, &QPushButton::clicked, this, [this, valor] {
            if (_alElegir) {
                _alElegir(valor);
            }
        });
        caja->addWidget(tile, 1);
    }
}

} // namespace korvel::ui
