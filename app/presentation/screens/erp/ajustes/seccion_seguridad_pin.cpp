/*
 * Shows a switch that makes the console ask for a PIN, and a panel telling whether the active
 * employee has one, with a button to create or change it. refrescar is the single place that sets
 * the switch and the panel, from the held settings and the session's current employee. It runs on
 * provider changes, after a successful PIN dialog, and whenever a switch change is refused or
 * fails to save. The settings provider must not be null, whereas the employee provider may be.
 */
#include "app/presentation/screens/erp/ajustes/seccion_seguridad_pin.h"

#include "app/core/theme/theme_roles.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/screens/erp/ajustes/kit_ajustes_erp.h"
#include "app/presentation/screens/erp/consola/dialogo_pin_erp.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using theme::Rol;

namespace {

// Either the flag or a non-empty PIN value is enough. Without an employee the answer is false, so
// the panel invites the user to create one.
bool tienePin(const std::optional<domain::Empleado>& empleado) {
    return empleado && (empleado->tienePinErp || (empleado->pinErp && !empleado->pinErp->isEmpty()));
}

} // namespace

SeccionSeguridadPin::SeccionSeguridadPin(ServiciosAjustesErp servicios, QWidget* parent)
    : QFrame(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("SeccionSeguridadPin"));
    auto* v = tarjetaSeccionAjustes(this, "lock", QStringLiteral("Seguridad y PIN de Consola"),
                                    QStringLiteral("Protección de datos financieros y nóminas"));
    _exigir = filaInterruptor(
        v, QStringLiteral("exigirPin"), QStringLiteral("Exigir PIN de 6 dígitos"),
        QStringLiteral("Solicita el PIN cada vez que un usuario ingrese a la Consola ERP desde el mostrador."));
    // This signal starts a save, which is why refrescar blocks the switch's signals while it sets
    // the stored state.
    connect(_exigir, &ToggleSwitch::toggled, this, &SeccionSeguridadPin::cambiarExigir);

    _panel = new QFrame;
    _panel->setObjectName(QStringLiteral("estadoPin"));
    _panel->setProperty("ajustes", QStringLiteral("panel"));
    auto* fila = new QHBoxLayout(_panel);
    fila->setContentsMargins(14, 12, 14, 12);
    fila->setSpacing(12);
    _icono = new QLabel;
    fila->addWidget(_icono, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    _tituloPanel = tituloConsola(QString(), 14);
    _tituloPanel->setObjectName(QStringLiteral("tituloEstadoPin"));
    textos->addWidget(_tituloPanel);
    _textoPanel = textoConsola(QString(), 12);
    _textoPanel->setObjectName(QStringLiteral("textoEstadoPin"));
    textos->addWidget(_textoPanel);
    fila->addLayout(textos, 1);
    _botonPin = new QPushButton;
    _botonPin->setObjectName(QStringLiteral("botonPin"));
    _botonPin->setProperty("consola", QStringLiteral("secundario"));
    _botonPin->setCursor(Qt::PointingHandCursor);
    connect(_botonPin, &QPushButton::clicked, this, [this] {
        // The dialog may answer after this section has been destroyed. The guarded pointer is null
        // by then, and the callback does nothing.
        QPointer<SeccionSeguridadPin> yo(this);
        DialogoPinErp::solicitarConfiguracion(this, _s.sesion, [yo](bool concedido) {
            if (yo && concedido) {
                SnackBar::show(yo, QStringLiteral("PIN de Consola ERP actualizado con éxito."), SnackBar::Kind::success,
                               4000);
                // The panel is refreshed directly, because the employee provider that could
                // announce the change is optional.
                yo->refrescar();
            }
        });
    });
    fila->addWidget(_botonPin, 0, Qt::AlignVCenter);
    v->addWidget(_panel);

    connect(_s.configuracion.get(), &ErpConfiguracionProvider::changed, this, &SeccionSeguridadPin::refrescar);
    if (_s.empleado) {
        connect(_s.empleado.get(), &ActiveEmpleadoProvider::changed, this, &SeccionSeguridadPin::refrescar);
    }
    refrescar();
}

void SeccionSeguridadPin::refrescar() {
    const auto& c = _s.configuracion->configuracion();
    {
        const QSignalBlocker bloqueo(_exigir);
        // Without settings the switch shows on, the stricter state. The blocker's scope ends right
        // after, so later user changes are heard.
        _exigir->setChecked(c ? c->exigirPinErp : true);
    }
    // The accessor itself may be unset, so it is tested before the call and then counts as no
    // employee. The employee is asked for at each refresh, not stored, so a change of operator
    // shows up.
    const bool conPin = tienePin(_s.sesion.empleadoActivo ? _s.sesion.empleadoActivo() : std::nullopt);
    const Rol tono = conPin ? Rol::exito : Rol::aviso;
    _panel->setProperty("tono", conPin ? QStringLiteral("exito") : QStringLiteral("aviso"));
    // The "tono" property was just changed, and style rules that depend on it take effect only
    // after a new polish.
    _panel->style()->unpolish(_panel);
    _panel->style()->polish(_panel);
    _icono->setPixmap(
        (conPin ? core::MaterialIcon("verified_user") : core::MaterialIcon("warning")).pixmap(24, theme::color(tono)));
    _tituloPanel->setText(conPin ? QStringLiteral("PIN Personal configurado")
                                 : QStringLiteral("PIN aún no establecido"));
    _textoPanel->setText(conPin ? QStringLiteral("Tu sesión actual tiene un PIN de 6 dígitos activo.")
                                : QStringLiteral("Establece un código numérico para asegurar tus operaciones."));
    _botonPin->setText(conPin ? QStringLiteral("Cambiar") : QStringLiteral("Crear PIN"));
}

void SeccionSeguridadPin::cambiarExigir(bool exigir) {
    if (!_s.configuracion->configuracion()) {
        // With no settings there is nothing to update, so the switch the user just moved goes back
        // to on.
        refrescar();
        return;
    }
    // The wanted state is passed explicitly and also captured, so the message matches the request
    // even if the switch has moved since.
    alGuardar(this, _s.configuracion->toggleExigirPin(exigir), [this, exigir](const QString& error) {
        if (!error.isEmpty()) {
            SnackBar::show(this, QStringLiteral("Error al actualizar: ") + error, SnackBar::Kind::error);
            // The switch already shows the new position when the save fails; this returns it to
            // the stored one.
            refrescar();
            return;
        }
        SnackBar::show(this,
                       exigir ? QStringLiteral("PIN requerido al acceder al ERP")
                              : QStringLiteral("Acceso directo al ERP habilitado"),
                       SnackBar::Kind::success, 2000);
    });
}

} // namespace korvel::ui::erp
