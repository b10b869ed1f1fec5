/*
 * Draws the two checkout options, printing the ticket and charging IVA, with a warning line under
 * the first and a badge beside the second. A tap only emits a signal; the owner decides and calls
 * actualizar, which sets both switches and derives every text, icon and colour from the values it
 * receives. Whether the warning and the badge appear depends on whether the helper functions
 * return any text. Reading and saving the print preference are separate static calls that pass
 * through to CobroState, and actualizar does not save anything.
 */
#include "app/presentation/screens/cobro/widgets/cobro_impresion_switches.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/platform/preferences/preferences.h"
#include "app/presentation/providers/cobro/cobro_state.h"
#include "app/presentation/widgets/pos/cobro_estilo.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace korvel::ui {

using namespace cobro;

CobroImpresionSwitches::CobroImpresionSwitches(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("CobroImpresionSwitches"));
    // One sheet serves the frame and the line between the rows. The #divisor rule finds that line
    // by its object name, so the two names must stay the same.
    cobro::fijarEstilo(
        this,
        theme::hoja("#CobroImpresionSwitches { background: @superficie; border: 1px solid %1; border-radius: 14px; }"
                    "#divisor { background: %1; }")
            .arg(css(core::brand::neutralBorder)));
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(14, 6, 8, 6);
    columna->setSpacing(4);

    auto* fila1 = new QHBoxLayout;
    _iconoImprimir = new QLabel(this);
    _iconoImprimir->setFixedSize(32, 32);
    _iconoImprimir->setAlignment(Qt::AlignCenter);
    fila1->addWidget(_iconoImprimir);
    auto* textos1 = new QVBoxLayout;
    textos1->setSpacing(1);
    _etiquetaImprimir = etiqueta(QStringLiteral("Imprimir ticket de venta"), 14, true, core::brand::text, this);
    _aviso = etiqueta({}, 12, false, core::brand::warning.darker(130), this);
    _aviso->setObjectName(QStringLiteral("avisoHost"));
    textos1->addWidget(_etiquetaImprimir);
    textos1->addWidget(_aviso);
    fila1->addLayout(textos1, 1);
    _imprimir = new ToggleSwitch(this);
    _imprimir->setObjectName(QStringLiteral("switchImprimir"));
    fila1->addWidget(_imprimir);
    columna->addLayout(fila1);

    auto* divisor = new QFrame(this);
    divisor->setObjectName(QStringLiteral("divisor"));
    divisor->setFixedHeight(1);
    columna->addWidget(divisor);

    auto* fila2 = new QHBoxLayout;
    auto* iconoIva = new QLabel(this);
    iconoIva->setFixedSize(32, 32);
    iconoIva->setAlignment(Qt::AlignCenter);
    iconoIva->setPixmap(core::MaterialIcon("percent").pixmap(22, core::brand::textSecondary));
    fila2->addWidget(iconoIva);
    auto* textos2 = new QVBoxLayout;
    textos2->setSpacing(1);
    auto* titulo = new QHBoxLayout;
    _etiquetaIva = etiqueta(QStringLiteral("Cobrar e imprimir IVA"), 14, true, core::brand::text, this);
    // With wrapping off, the label and the badge each stay on one line, and the stretch after them
    // takes the spare width, which keeps the badge right beside the label.
    _etiquetaIva->setWordWrap(false);
    _insignia = etiqueta({}, 11, true, core::brand::success.darker(130), this);
    _insignia->setObjectName(QStringLiteral("insigniaIva"));
    _insignia->setWordWrap(false);
    titulo->addWidget(_etiquetaIva);
    titulo->addWidget(_insignia);
    titulo->addStretch(1);
    _subtituloIva = etiqueta({}, 12, false, core::brand::textSecondary, this);
    textos2->addLayout(titulo);
    textos2->addWidget(_subtituloIva);
    fila2->addLayout(textos2, 1);
    _iva = new ToggleSwitch(this);
    _iva->setObjectName(QStringLiteral("switchIva"));
    // A different accent sets the IVA switch apart and matches the green of its badge.
    _iva->setAccent(core::brand::success);
    fila2->addWidget(_iva);
    columna->addLayout(fila2);

    // The switches report the tap; the owner decides and calls actualizar with the value it keeps.
    connect(_imprimir, &QAbstractButton::clicked, this, [this](bool valor) { emit imprimirCambiado(valor); });
    // clicked fires for a tap but not for setChecked, so the values written by actualizar do not
    // come back as new requests.
    connect(_iva, &QAbstractButton::clicked, this, [this](bool valor) { emit ivaCambiado(valor); });
    // Starts with both options off and no host warning, which also hides the empty warning and
    // badge labels.
    actualizar(false, false, 0, std::nullopt);
}

// Can be called as often as needed, since each part of the look is set again for both of its cases
// and nothing lingers from the previous state.
void CobroImpresionSwitches::actualizar(bool imprimir, bool aplicarIva, double iva,
                                        const std::optional<QString>& hostApagado) {
    // If the owner turns a tap down and passes the old value, this puts the switch back to it.
    _imprimir->setChecked(imprimir);
    _iva->setChecked(aplicarIva);
    // The warning depends on the print choice as well as on the host, so it is worked out again
    // whenever either one changes. An empty text means there is nothing to warn about.
    const QString aviso = avisoHostApagado(imprimir, hostApagado);
    _aviso->setText(aviso);
    _aviso->setVisible(!aviso.isEmpty());
    // A warning takes over the printer icon as well as the line of text.
    if (!aviso.isEmpty()) {
        cobro::fijarEstilo(
            _iconoImprimir,
            QStringLiteral("background: %1; border-radius: 8px;").arg(css(suave(core::brand::warning, 50))));
        _iconoImprimir->setPixmap(core::MaterialIcon("warning").pixmap(20, core::brand::warning.darker(120)));
    } else {
        // The background must be cleared explicitly, or the tint of an earlier warning would stay
        // behind the printer icon.
        cobro::fijarEstilo(_iconoImprimir, QStringLiteral("background: transparent;"));
        _iconoImprimir->setPixmap(
            core::MaterialIcon("print").pixmap(22, imprimir ? core::brand::primary : core::brand::textHint));
    }
    // Each label is dimmed while its own option is off, independently of the other one.
    const QString tinta = css(imprimir ? core::brand::text : core::brand::textSecondary);
    cobro::fijarEstilo(
        _etiquetaImprimir,
        QStringLiteral("font-size: 14px; font-weight: bold; background: transparent; color: %1;").arg(tinta));
    cobro::fijarEstilo(_etiquetaIva,
                       QStringLiteral("font-size: 14px; font-weight: bold; background: transparent; color: %1;")
                           .arg(css(aplicarIva ? core::brand::text : core::brand::textSecondary)));
    // The badge follows the same rule as the warning: an empty text hides it, so no blank label
    // takes up room in the title row.
    const QString insignia = insigniaIva(aplicarIva, iva);
    _insignia->setText(insignia);
    _insignia->setVisible(!insignia.isEmpty());
    // The cobro:: prefix is required: inside this class the plain name finds the member
    // subtituloIva(), which takes no argument and hides the helper function.
    _subtituloIva->setText(cobro::subtituloIva(aplicarIva));
}

// Returns an empty string while the warning is hidden. isHidden tests the label's own flag, so the
// answer is right even before the checkout is shown.
QString CobroImpresionSwitches::aviso() const {
    return _aviso->isHidden() ? QString() : _aviso->text();
}
QString CobroImpresionSwitches::insignia() const {
    return _insignia->isHidden() ? QString() : _insignia->text();
}
QString CobroImpresionSwitches::subtituloIva() const {
    return _subtituloIva->text();
}

// The preference is handled in CobroState alone, so this class and the state cannot come to
// disagree about how it is stored.
bool CobroImpresionSwitches::leerImprimirTicket(const platform::Preferences& preferencias) {
    return CobroState::leerImprimirTicket(preferencias);
}

// The owner has to call this itself when the choice should be remembered, because neither a tap
// nor actualizar writes the preference.
void CobroImpresionSwitches::guardarImprimirTicket(platform::Preferences& preferencias, bool imprimir) {
    CobroState::guardarImprimirTicket(preferencias, imprimir);
}

} // namespace korvel::ui
