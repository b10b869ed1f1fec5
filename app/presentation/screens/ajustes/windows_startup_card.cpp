/*
 * Puts a switch over two functions, one that reads the startup entry and one that writes it, both
 * run in the background. The constructor starts the read with the switch disabled; later each
 * click starts a write. The results update _enabled and _loading first, and mostrar then copies
 * both to the switch.
 */
#include "app/presentation/screens/ajustes/windows_startup_card.h"

#include "app/core/services/windows_startup_service.h"
#include "app/core/utils/escritorio.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/screens/ajustes/ajustes_kit.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QVBoxLayout>

namespace korvel::ui {

WindowsStartupCard::Servicio WindowsStartupCard::Servicio::delSistema() {
    return {[] { return core::WindowsStartupService::isEnabled(); },
            [](bool enabled) { return core::WindowsStartupService::setEnabled(enabled); }};
}

WindowsStartupCard::WindowsStartupCard(Servicio servicio, QWidget* parent)
    : QWidget(parent), _servicio(std::move(servicio)) {
    setObjectName(QStringLiteral("WindowsStartupCard"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    TarjetaAjustes tarjeta(QStringLiteral("tarjetaInicioWindows"));
    FilaInterruptor fila(
        QStringLiteral("inicioWindows"), "power_settings_new",
        core::segunEscritorio(QStringLiteral("Abrir Korvel Quillmar al iniciar Windows"),
                              QStringLiteral("Abrir Korvel Quillmar al iniciar sesión")),
        QStringLiteral("Inicia automáticamente el punto de venta al encender o iniciar sesión en esta PC."));
    _interruptor = fila.interruptor;
    tarjeta.filas->addWidget(fila.raiz);
    col->addWidget(tarjeta.raiz);
    connect(_interruptor, &ToggleSwitch::clicked, this, [this](bool valor) { cambiar(valor); });
    mostrar();
    // The worker gets a copy of the function, so it does not depend on the card still being there.
    auto leer = _servicio.isEnabled;
    enSegundoPlano(
        this, [leer] { return leer ? leer() : false; },
        [this](Resultado<bool> r) {
            // A failed read, like a missing function, counts as off. ok() is tested first because
            // the value is only read after a success.
            _enabled = r.ok() && *r.valor;
            _loading = false;
            mostrar();
        });
}

void WindowsStartupCard::mostrar() {
    _interruptor->setChecked(_enabled);
    _interruptor->setEnabled(!_loading);
}

// _enabled keeps its old value during the write, so mostrar puts the switch back and locks it. It
// moves to the new position only once the write has succeeded.
void WindowsStartupCard::cambiar(bool valor) {
    _loading = true;
    mostrar();
    auto escribir = _servicio.setEnabled;
    enSegundoPlano(
        this, [escribir, valor] { return escribir ? escribir(valor) : false; },
        [this, valor](Resultado<bool> r) {
            // An exception and a plain false are both failures; either leaves _enabled as it was.
            const bool escrito = r.ok() && *r.valor;
            if (escrito) {
                _enabled = valor;
            }
            // Cleared on success and failure alike, so the user can try again.
            _loading = false;
            mostrar();
            if (!escrito) {
                SnackBar::show(this,
                               core::segunEscritorio(
                                   QStringLiteral("No se pudo actualizar el inicio automático en Windows."),
                                   QStringLiteral("No se pudo actualizar el inicio automático al iniciar sesión.")),
                               SnackBar::Kind::error, 4000);
            }
        });
}

} // namespace korvel::ui
