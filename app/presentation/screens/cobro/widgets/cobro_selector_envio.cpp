/*
 * Lets the cashier choose between charging food plus delivery and charging the food only. A tap
 * emits elegido, with true for food only; the owner then answers through actualizar, which sets
 * the amounts and which button is checked. No total is computed here, as the amounts arrive ready
 * and are only formatted.
 */
#include "app/presentation/screens/cobro/widgets/cobro_selector_envio.h"

#include "app/core/theme/app_theme.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/widgets/pos/cobro_estilo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace korvel::ui {

namespace {

// Checkable so that the :checked style can mark the choice. NoFocus keeps keyboard focus where it
// was when a button is tapped.
QPushButton* opcion(QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setCheckable(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(72);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

} // namespace

CobroSelectorEnvio::CobroSelectorEnvio(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("CobroSelectorEnvio"));
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(6);
    columna->addWidget(
        cobro::etiqueta(QStringLiteral("Cobro del envío en domicilio:"), 12, true, core::brand::textSecondary, this));
    auto* fila = new QHBoxLayout;
    fila->setSpacing(8);
    _todo = opcion(this);
    _soloComida = opcion(this);
    fila->addWidget(_todo);
    fila->addWidget(_soloComida);
    columna->addLayout(fila);
    // Listens to clicked and not toggled, because setChecked in actualizar fires toggled and would
    // send the choice back to the owner. The two buttons are not in an exclusive group and a tap
    // flips only the one touched, so the owner must call actualizar after each elegido, even if
    // the choice is the same.
    connect(_todo, &QPushButton::clicked, this, [this] { emit elegido(false); });
    connect(_soloComida, &QPushButton::clicked, this, [this] { emit elegido(true); });
    cobro::fijarEstilo(this, QStringLiteral("QPushButton { background: %1; border: 2px solid %2; border-radius: 12px; "
                                            "color: %3; font-size: 13px; padding: 6px; text-align: center; }"
                                            "QPushButton:checked { background: %4; border-color: %5; }")
                                 .arg(cobro::css(core::brand::neutralFill), cobro::css(core::brand::neutralBorder),
                                      cobro::css(core::brand::text), cobro::css(cobro::tinteClaro(core::brand::info)),
                                      cobro::css(core::brand::info)));
}

QString CobroSelectorEnvio::textoDarRepartidor(double envioPendiente) {
    return QStringLiteral("Dar ") + core::formatMetaMoney(envioPendiente) + QStringLiteral(" al repartidor");
}

void CobroSelectorEnvio::actualizar(bool soloComida, double totalTodo, double totalSoloComida, double envioPendiente) {
    // Both values go in with a single arg call, which replaces them in one pass, so a marker
    // inside the first could not be filled by the second.
    _todo->setText(QStringLiteral("Comida + Envío\n%1\n%2")
                       .arg(core::formatPlainMoney(totalTodo), textoDarRepartidor(envioPendiente)));
    _soloComida->setText(
        QStringLiteral("Solo Comida\n%1\nCliente paga envío al recibir").arg(core::formatPlainMoney(totalSoloComida)));
    // The two states are opposites of one flag, which leaves exactly one button checked after each
    // call.
    _todo->setChecked(!soloComida);
    _soloComida->setChecked(soloComida);
}

} // namespace korvel::ui
