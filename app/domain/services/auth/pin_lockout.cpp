/*
 * Sorts failed PIN logins and turns each fifth counted one into a longer wait, ending in a
 * sign-out at the fourth lockout. classifyPinFailure decides whether a failure counts;
 * registrarIntentoFallido then takes the current state and returns a new one, leaving its argument
 * untouched. segundosRestantes and formatearTiempoBloqueo turn the end time into a countdown.
 */
#include "app/domain/services/auth/pin_lockout.h"

#include <QStringList>

namespace korvel::domain {

int PinLockoutState::segundosRestantes(qint64 ahoraMs) const {
    const qint64 restante = bloqueadoHastaMs - ahoraMs;
    if (restante <= 0) {
        return 0;
    }
    // Adding 999 rounds up, so 1 ms left still reads as 1 second and 0 appears only once the
    // lockout is over.
    return static_cast<int>((restante + 999) / 1000);
}

QString formatearTiempoBloqueo(int segundos) {
    segundos = std::max(0, segundos);
    // 125 seconds give "02:05"; minutes are not wrapped into hours.
    return QStringLiteral("%1:%2")
        .arg(segundos / 60, 2, 10, QLatin1Char('0'))
        .arg(segundos % 60, 2, 10, QLatin1Char('0'));
}

PinFailure classifyPinFailure(const std::optional<QString>& mensaje, bool rawNetworkFailure) {
    const QString texto = mensaje.value_or(QStringLiteral("PIN incorrecto."));
    // Tested before any text, because the network layer's own message need not contain the phrases
    // below; it is replaced, not shown.
    if (rawNetworkFailure) {
        return {PinFailureKind::connection,
                QStringLiteral("Sin conexión a internet y sin credenciales guardadas en este dispositivo. "
                               "Conéctate a internet para el primer acceso.")};
    }
    if (texto.contains(QStringLiteral("Error de conexión")) || texto.contains(QStringLiteral("Sin conexión"))) {
        return {PinFailureKind::connection, texto};
    }
    static const QStringList estadoNegocio{
        QStringLiteral("negocio cerrado"), QStringLiteral("Acceso suspendido"), QStringLiteral("Acceso restringido"),
        QStringLiteral("No hay ninguna caja abierta"), QStringLiteral("caja cerrada")};
    // The match is case-sensitive, so rewording these login messages would make them count as
    // wrong PINs.
    for (const QString& marca : estadoNegocio) {
        if (texto.contains(marca)) {
            return {PinFailureKind::businessState, texto};
        }
    }
    return {PinFailureKind::counted, texto};
}

std::optional<int> minutosDeBloqueo(int nivel) {
    switch (nivel) {
    case 1:
        return 5;
    case 2:
        return 10;
    case 3:
        return 30;
    default:
        return std::nullopt;
    }
}

PinFailureOutcome registrarIntentoFallido(const PinLockoutState& estado, const QString& mensaje, qint64 ahoraMs) {
    PinFailureOutcome out;
    out.estado = estado;
    out.estado.intentosFallidos = estado.intentosFallidos + 1;
    if (out.estado.intentosFallidos < PinLockoutState::kLimite) {
        const int quedan = PinLockoutState::kLimite - out.estado.intentosFallidos;
        out.textoError = QStringLiteral("%1 Te quedan %2 intento%3.")
                             .arg(mensaje)
                             .arg(quedan)
                             .arg(quedan == 1 ? QString() : QStringLiteral("s"));
        return out;
    }
    // The count restarts but the level stays, so five more failures lead to the next, longer wait.
    // From level 0, the fifth failure gives level 1 and an end time 300,000 ms after ahoraMs.
    out.estado.intentosFallidos = 0;
    out.estado.nivelPenalizacion = estado.nivelPenalizacion + 1;
    out.textoError = mensaje;
    if (const auto minutos = minutosDeBloqueo(out.estado.nivelPenalizacion)) {
        out.minutosBloqueo = minutos;
        out.estado.bloqueadoHastaMs = ahoraMs + qint64(*minutos) * 60'000;
        out.avisoBloqueo =
            QStringLiteral("Límite de 5 intentos alcanzado. Espera %1 minutos para volver a intentar.").arg(*minutos);
        return out;
    }
    // Level 4 has no minutes, so everything returns to zero and the caller is told to sign out.
    out.estado = PinLockoutState{};
    out.cerrarSesion = true;
    out.avisoBloqueo = QStringLiteral("Se excedió el límite de intentos permitidos. Se cerró la sesión por seguridad.");
    return out;
}

} // namespace korvel::domain
