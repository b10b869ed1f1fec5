#pragma once

#include <QString>

#include <optional>

namespace korvel::domain {

// The device-wide count of wrong PINs and the timed lockouts it leads to. Pure: the caller passes the
// time (milliseconds since the epoch) and stores the state under the preference keys below.
struct PinLockoutState {
    static constexpr const char* kIntentosKey = "pin_intentos_fallidos";
    static constexpr const char* kNivelKey = "pin_nivel_penalizacion";
    static constexpr const char* kBloqueadoHastaKey = "pin_bloqueado_hasta_epoch";
    static constexpr int kLimite = 5;

    int intentosFallidos = 0;    // since the last lockout
    int nivelPenalizacion = 0;   // lockouts reached (0..3; 4 signs the device out)
    qint64 bloqueadoHastaMs = 0; // end of the current lockout; 0 or past: unlocked

    // Whole seconds left, rounded up; 0 when unlocked.
    int segundosRestantes(qint64 ahoraMs) const;
};

// "05:00": minutes and seconds, two digits each.
QString formatearTiempoBloqueo(int segundos);

// How a failed PIN login counts.
enum class PinFailureKind {
    connection,    // shown, not counted
    businessState, // shown, not counted
    counted,       // a wrong PIN or any other refusal
};

struct PinFailure {
    PinFailureKind kind;
    QString texto; // what the error line shows
};

// Classifies the login's error message (none: "PIN incorrecto."). `rawNetworkFailure` says the message
// is the network layer's own (a socket error or a failed host-name lookup).
PinFailure classifyPinFailure(const std::optional<QString>& mensaje, bool rawNetworkFailure = false);

// The result of counting one failure.
struct PinFailureOutcome {
    PinLockoutState estado;            // to store
    QString textoError;                // the error line and its red message
    std::optional<int> minutosBloqueo; // a lockout began
    QString avisoBloqueo;              // "Límite de 5 intentos alcanzado. ..." when a lockout began
    bool cerrarSesion = false;         // level 4: clear the state and sign the device out
};

PinFailureOutcome registrarIntentoFallido(const PinLockoutState& estado, const QString& mensaje, qint64 ahoraMs);

// The lockout length of a penalty level (5, 10, 30 minutes), none from level 4.
std::optional<int> minutosDeBloqueo(int nivel);

} // namespace korvel::domain
