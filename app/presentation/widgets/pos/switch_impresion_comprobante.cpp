/*
 * Presents a print choice as a framed row of icon, label, optional warning and switch. The owner
 * pushes the whole state in through actualizar, and a user's click comes back out as the signal
 * cambiado. The row keeps no copy of the state beyond what its child widgets hold, so each change
 * of text, colour or lock needs another full actualizar call.
 */
#include "app/presentation/widgets/pos/switch_impresion_comprobante.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/presentation/widgets/pos/cobro_estilo.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace korvel::ui {

using namespace cobro;

SwitchImpresionComprobante::SwitchImpresionComprobante(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("SwitchImpresionComprobante"));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(10, 6, 8, 6);
    fila->setSpacing(10);
    _icono = new QLabel(this);
    _icono->setFixedSize(34, 34);
    _icono->setAlignment(Qt::AlignCenter);
    fila->addWidget(_icono);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(1);
    _etiqueta = etiqueta({}, 14, true, core::brand::text, this);
    _aviso = etiqueta({}, 12, false, core::brand::warning.darker(130), this);
    textos->addWidget(_etiqueta);
    textos->addWidget(_aviso);
    fila->addLayout(textos, 1);
    _switch = new ToggleSwitch(this);
    fila->addWidget(_switch);
    // Listens to clicked rather than toggled: setChecked in actualizar does not emit clicked, so
    // an owner may answer cambiado with actualizar without causing a loop. The signal carries the
    // switch's new checked state.
    connect(_switch, &QAbstractButton::clicked, this, &SwitchImpresionComprobante::cambiado);
    // Gives the row a complete neutral look, with an empty label, until the owner supplies real
    // values.
    actualizar(true, QString(), true, core::brand::primary, std::nullopt);
}

void SwitchImpresionComprobante::actualizar(bool imprimir, const QString& texto, bool editable, const QColor& acento,
                                            const std::optional<QString>& hostApagado) {
    _switch->setChecked(imprimir);
    _switch->setEnabled(editable);
    _switch->setAccent(acento);
    _etiqueta->setText(texto);
    // An empty warning text means there is nothing to warn about, and this one result drives the
    // label, the frame and the icon alike.
    const QString aviso = avisoHostApagado(imprimir, hostApagado);
    _aviso->setText(aviso);
    _aviso->setVisible(!aviso.isEmpty());
    const bool conAviso = !aviso.isEmpty();
    // The selector names this object so that the border and background do not spread to the child
    // labels, which are frames too.
    setStyleSheet(
        QStringLiteral("#SwitchImpresionComprobante { background: %1; border: 1px solid %2; border-radius: 12px; }")
            .arg(css(conAviso ? suave(core::brand::warning, 26) : theme::color(theme::Rol::superficie)),
                 css(conAviso ? core::brand::warning : core::brand::neutralBorder)));
    // The warning takes precedence over the print icon. Without one, the accent marks printing as
    // on, and a transparent box with a hint-coloured icon marks it as off.
    if (conAviso) {
        _icono->setStyleSheet(
            QStringLiteral("background: %1; border-radius: 8px;").arg(css(suave(core::brand::warning, 60))));
        _icono->setPixmap(core::MaterialIcon("warning").pixmap(20, core::brand::warning.darker(120)));
    } else {
        _icono->setStyleSheet(QStringLiteral("background: %1; border-radius: 8px;")
                                  .arg(imprimir ? css(suave(acento, 40)) : QStringLiteral("transparent")));
        _icono->setPixmap(core::MaterialIcon("print").pixmap(20, imprimir ? acento : core::brand::textHint));
    }
}

QString SwitchImpresionComprobante::aviso() const {
    // isHidden reports an explicit hide only, so the warning can be read even before the dialog
    // around this row is shown; isVisible would be false then.
    return _aviso->isHidden() ? QString() : _aviso->text();
}

} // namespace korvel::ui
