/*
 * Builds the row of payment-method buttons and the two panels that explain a card or transfer
 * payment. A tap only emits the method: the highlight moves when the owner calls actualizar with
 * the new selection, so the owner holds the state and the buttons mirror it. The panels work the
 * same way and are not linked to the grid; each call rewrites their icon and text from the
 * arguments. In the split panel an empty text means there is nothing to explain, and the panel
 * hides.
 */
#include "app/presentation/screens/cobro/widgets/cobro_metodos.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/pos/cobro_estilo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace korvel::ui {

using domain::MetodoPago;
using namespace cobro;

namespace {

// One button: its method, a label for each face and its icon. The labels are UTF-8 bytes because
// of accents such as the one in "Crédito", so they must go through QString::fromUtf8.
struct Metodo {
    MetodoPago metodo;
    const char* tableta;
    const char* telefono;
    core::MaterialIcon icono;
};

// The order here is the order of the buttons in the row. The constructor and actualizar both walk
// this table, so a method left out of it gets no button and boton() throws for it.
const Metodo kMetodos[] = {
    {MetodoPago::efectivo, "Efectivo", "Efectivo", "payments"},
    {MetodoPago::transferencia, "Transferencia", "Transf.", "account_balance"},
    {MetodoPago::tarjeta, "Tarjeta", "Tarjeta", "credit_card"},
    {MetodoPago::credito, "Crédito", "Crédito", "account_balance_wallet"},
};

} // namespace

CobroMetodosGrid::CobroMetodosGrid(Cara cara, QWidget* parent) : QWidget(parent), _cara(cara) {
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(cara == Cara::tableta ? 8 : 6);
    for (const Metodo& m : kMetodos) {
        auto* b = new QPushButton(QString::fromUtf8(cara == Cara::tableta ? m.tableta : m.telefono), this);
        // The name ends in the method's wire form, so changing that form also renames the button
        // for findChild or a style sheet.
        b->setObjectName(QStringLiteral("metodo_") + toWire(m.metodo));
        b->setIcon(m.icono.icon(20, core::brand::textSecondary));
        b->setMinimumHeight(cara == Cara::tableta ? 52 : 46);
        b->setCursor(Qt::PointingHandCursor);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // A QIcon does not tell which glyph it was drawn from, so the codepoint is kept as a
        // property that can be read back.
        b->setProperty("icono", QVariant::fromValue(static_cast<int>(m.icono.codepoint())));
        const MetodoPago metodo = m.metodo;
        // The handler emits even if the method is already chosen, and it restyles nothing itself.
        connect(b, &QPushButton::clicked, this, [this, metodo] {
            if (_cara == Cara::tableta) {
                Haptics::light();
            } else {
                Haptics::selection();
            }
            emit metodoElegido(metodo);
        });
        fila->addWidget(b, 1);
        _botones[m.metodo] = b;
    }
    // Must follow the loop, since actualizar looks up every method of the table in _botones. Until
    // the owner's first call, cash is highlighted and credit is offered.
    actualizar(MetodoPago::efectivo, true);
}

// Throws std::out_of_range for a method that has no row in kMetodos; it never returns null for an
// unknown one.
QPushButton* CobroMetodosGrid::boton(MetodoPago metodo) const {
    return _botones.at(metodo);
}

// Restyles all the buttons and emits nothing, so it can be called from a metodoElegido handler
// without looping. Withdrawing credit does not move the selection: with credito selected and
// ofrecerCredito false, no visible button is highlighted, so the caller must pass another method.
void CobroMetodosGrid::actualizar(MetodoPago seleccionado, bool ofrecerCredito) {
    // Used for the chosen button only; the others have a 1px border on both faces.
    const int borde = _cara == Cara::tableta ? 2 : 1;
    for (const Metodo& m : kMetodos) {
        QPushButton* b = _botones.at(m.metodo);
        b->setVisible(m.metodo != MetodoPago::credito || ofrecerCredito);
        const bool elegido = m.metodo == seleccionado;
        const QColor acento = core::brand::primary;
        b->setIcon(m.icono.icon(20, elegido ? acento : core::brand::textSecondary));
        cobro::fijarEstilo(
            b, elegido
                   ? QStringLiteral("QPushButton { background: %1; border: %2px solid %3; border-radius: 12px; "
                                    "color: %3; font-weight: bold; font-size: 14px; padding: 0 6px; }")
                         .arg(css(suave(acento, 24)))
                         .arg(borde)
                         .arg(css(acento))
                   : theme::hoja("QPushButton { background: @superficie; border: 1px solid %1; border-radius: 12px; "
                                 "color: %2; font-size: 14px; padding: 0 6px; }")
                         .arg(css(core::brand::neutralBorder), css(core::brand::textSecondary)));
        b->setProperty("elegido", elegido);
    }
}

// The style uses the object name as selector, so the border and background stay on the frame and
// do not reach the labels inside.
CobroDigitalPlaceholder::CobroDigitalPlaceholder(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("CobroDigitalPlaceholder"));
    cobro::fijarEstilo(
        this, QStringLiteral("#CobroDigitalPlaceholder { background: %1; border: 1px solid %2; border-radius: 16px; }")
                  .arg(css(core::brand::neutralFill), css(core::brand::neutralBorder)));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(16, 16, 16, 16);
    fila->setSpacing(14);
    _icono = new QLabel(this);
    _icono->setFixedSize(40, 40);
    fila->addWidget(_icono, 0, Qt::AlignTop);
    auto* columna = new QVBoxLayout;
    columna->setSpacing(4);
    _titulo = etiqueta({}, 16, true, core::brand::text, this);
    _texto = etiqueta({}, 13, false, core::brand::textSecondary, this);
    columna->addWidget(_titulo);
    columna->addWidget(_texto);
    fila->addLayout(columna, 1);
    actualizar(MetodoPago::tarjeta);
}

// A two-way choice: whatever is not tarjeta gets the transfer wording, cash and credit included,
// so the panel is meant to be on screen for card and transfer only.
void CobroDigitalPlaceholder::actualizar(MetodoPago metodo) {
    const bool tarjeta = metodo == MetodoPago::tarjeta;
    const core::MaterialIcon icono =
        tarjeta ? core::MaterialIcon("credit_card") : core::MaterialIcon("account_balance");
    _icono->setPixmap(icono.pixmap(36, tarjeta ? core::brand::purple : core::brand::info));
    _titulo->setText(tarjeta ? QStringLiteral("Cobro con tarjeta") : QStringLiteral("Cobro por transferencia"));
    _texto->setText(tarjeta ? QStringLiteral("Procesa el cobro en la terminal bancaria / CLIP / Mercado Pago.")
                            : QStringLiteral("Verifica en tu banca móvil que el depósito haya caído."));
}

QString CobroDigitalPlaceholder::titulo() const {
    return _titulo->text();
}

CobroSplitManagerWidget::CobroSplitManagerWidget(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("CobroSplitManager"));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(14, 12, 14, 12);
    fila->setSpacing(12);
    _icono = new QLabel(this);
    _icono->setFixedSize(28, 28);
    fila->addWidget(_icono, 0, Qt::AlignTop);
    _texto = etiqueta({}, 13, false, core::brand::text, this);
    fila->addWidget(_texto, 1);
    // Hidden until actualizar receives a non-empty text.
    hide();
}

// The text decides visibility. When it is empty the function returns before touching the label,
// which therefore still holds the previous message while the panel is hidden.
void CobroSplitManagerWidget::actualizar(MetodoPago metodo, double recibido, double total, bool esParcial,
                                         bool esDomicilio) {
    const QString texto = textoSplitManager(metodo, recibido, total, esParcial, esDomicilio);
    setVisible(!texto.isEmpty());
    if (texto.isEmpty()) {
        return;
    }
    const QColor tono = colorTono(tonoSplitManager(metodo));
    cobro::fijarEstilo(
        this, QStringLiteral("#CobroSplitManager { background: %1; border: 1px solid %2; border-radius: 12px; }")
                  .arg(css(suave(tono, 22)), css(suave(tono, 90))));
    const core::MaterialIcon icono =
        metodo == MetodoPago::tarjeta ? core::MaterialIcon("credit_card") : core::MaterialIcon("account_balance");
    _icono->setPixmap(icono.pixmap(24, tono));
    _texto->setText(texto);
}

// Checks for hidden because the label may hold an old message. isHidden() is about this widget's
// own flag, so the text can be read even before the parent window is shown, when isVisible() would
// still be false.
QString CobroSplitManagerWidget::texto() const {
    return isHidden() ? QString() : _texto->text();
}

} // namespace korvel::ui
