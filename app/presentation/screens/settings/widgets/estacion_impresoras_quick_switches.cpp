/*
 * Builds a compact list of rows, each with an icon, a name, a state word and a switch, once in the
 * constructor from the printers and switched-off ids it is given. The look of a row follows
 * `estadoImpresoraEstacion`, while its switch follows the switched-off list alone. A flip is
 * passed to the owner's callback with the printer's id; the words and colours drawn here stay as
 * they are, so showing a new state takes a new widget.
 */
#include "app/presentation/screens/settings/widgets/estacion_impresoras_quick_switches.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/screens/settings/widgets/estacion_impresoras_selector_card.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::PrinterConfig;

EstacionImpresorasQuickSwitches::EstacionImpresorasQuickSwitches(const std::vector<PrinterConfig>& impresoras,
                                                                 const QStringList& apagadas, const QColor& acento,
                                                                 std::function<void(const QString&, bool)> encender,
                                                                 QWidget* parent)
    : QWidget(parent) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    // With no printer or just one the widget hides itself and keeps an empty layout, so showing it
    // again from outside displays no rows.
    if (impresoras.size() < 2) {
        setVisible(false);
        return;
    }
    for (const PrinterConfig& printer : impresoras) {
        const EstadoImpresoraEstacion estado = estadoImpresoraEstacion(printer, apagadas);
        // An inactive printer and a backup both count as not printing and get the dimmed icon and
        // name; the state word tells them apart.
        const bool imprime = estado == EstadoImpresoraEstacion::encendida;
        auto* fila = new QHBoxLayout;
        auto* icono = new QLabel(this);
        icono->setPixmap(
            core::MaterialIcon("print").pixmap(18, imprime ? acento : theme::color(theme::Rol::textoTenue)));
        fila->addWidget(icono);
        auto* nombre =
            new QLabel(printer.name + QStringLiteral(" (") + domain::toWire(printer.type).toUpper() + u')', this);
        nombre->setObjectName(QStringLiteral("nombreInterruptor"));
        nombre->setStyleSheet(imprime ? theme::hoja("font-weight: bold; color: @textoPrincipal;")
                                      : theme::hoja("color: @textoApagado;"));
        // The stretch gives the name the spare width, which lines up the state words and switches
        // on the right.
        fila->addWidget(nombre, 1);
        auto* palabra = new QLabel(this);
        palabra->setObjectName(QStringLiteral("estadoInterruptor"));
        switch (estado) {
        case EstadoImpresoraEstacion::apagadaEnImpresoras:
            palabra->setText(QStringLiteral("Deshabilitada"));
            palabra->setStyleSheet(theme::hoja("font-size: 12px; font-weight: bold; color: @peligro;"));
            break;
        case EstadoImpresoraEstacion::encendida:
            palabra->setText(QStringLiteral("Encendida"));
            palabra->setStyleSheet(theme::hoja("font-size: 12px; font-weight: bold; color: @exitoFuerte;"));
            break;
        case EstadoImpresoraEstacion::respaldo:
            palabra->setText(QStringLiteral("Respaldo"));
            palabra->setStyleSheet(theme::hoja("font-size: 12px; font-weight: bold; color: @textoApagado;"));
            break;
        }
        fila->addWidget(palabra);
        auto* interruptor = new ToggleSwitch(this);
        interruptor->setObjectName(QStringLiteral("interruptorRapido"));
        interruptor->setAccent(acento);
        // Set before the connection below, so drawing the initial state does not call `encender`.
        // A printer disabled on its own can show its switch on here, next to "Deshabilitada", when
        // its id is not in `apagadas`.
        interruptor->setChecked(!apagadas.contains(printer.id));
        const QString id = printer.id;
        // Copies the callback and the id, because the constructor's arguments are gone by the time
        // the user flips the switch.
        connect(interruptor, &ToggleSwitch::toggled, this, [encender, id](bool valor) {
            if (encender) {
                encender(id, valor);
            }
        });
        fila->addWidget(interruptor);
        col->addLayout(fila);
    }
}

} // namespace korvel::ui
