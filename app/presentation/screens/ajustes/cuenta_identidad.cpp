/*
 * Turns the identity and the profile's contact data into the texts and flags of the account cards.
 * Identity data comes first, the profile fills gaps, and fixed texts cover the rest.
 */
#include "app/presentation/screens/ajustes/cuenta_identidad.h"

namespace korvel::ui {

namespace {

// A value made only of spaces counts as missing.
bool conTexto(const std::optional<QString>& valor) {
    return valor && !valor->trimmed().isEmpty();
}

} // namespace

VistaCuenta VistaCuenta::de(const std::optional<IdentidadCuenta>& identidad, const std::optional<QString>& emailPerfil,
                            const std::optional<QString>& telefonoPerfil) {
    VistaCuenta v;
    const IdentidadCuenta::Proveedor* google = nullptr;
    if (identidad) {
        for (const auto& p : identidad->proveedores) {
            if (p.id == IdentidadCuenta::kGoogle) {
                google = &p;
                break;
            }
        }
    }
    // Only a Google entry among the providers makes the link; a profile e-mail alone does not, and
    // just replaces a missing Google address below.
    v.googleVinculado = google != nullptr;
    v.googleTitulo =
        v.googleVinculado ? QStringLiteral("Google vinculado") : QStringLiteral("Vincular cuenta de Google");
    if (!v.googleVinculado) {
        v.googleSubtitulo = QStringLiteral("Disponible desde la app móvil (Android) o Web.");
    } else if (conTexto(google->email)) {
        v.googleSubtitulo = *google->email;
    } else if (conTexto(emailPerfil)) {
        v.googleSubtitulo = *emailPerfil;
    } else {
        v.googleSubtitulo = QStringLiteral("Entra también con tu correo de Google.");
    }

    QString telefono;
    // Trimming is used only for the test; the number is shown as stored. An identity phone of "  "
    // falls through to the profile's, so `telefono` ends up either empty or with real text.
    if (identidad && !identidad->telefono.trimmed().isEmpty()) {
        telefono = identidad->telefono;
    } else if (conTexto(telefonoPerfil)) {
        telefono = *telefonoPerfil;
    }
    v.telefonoVinculado = !telefono.isEmpty();
    v.telefonoTitulo = v.telefonoVinculado ? QStringLiteral("Teléfono vinculado") : QStringLiteral("Vincular teléfono");
    v.telefonoSubtitulo =
        v.telefonoVinculado ? telefono : QStringLiteral("Disponible desde la app móvil (Android/iOS) o Web.");
    return v;
}

} // namespace korvel::ui
