#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace korvel::ui {

// The signed-in account as the identity service knows it: the sign-in methods attached to it and its phone.
struct IdentidadCuenta {
    struct Proveedor {
        QString id;
        std::optional<QString> email;
    };

    std::vector<Proveedor> proveedores;
    QString telefono;

    // The identity service's id of Google sign-in.
    static inline const QString kGoogle = QStringLiteral("google.com");
};

// What the account cards show, decided from the identity (none when the identity service is not active or
// nobody is signed in) and the signed-in profile's e-mail and phone.
struct VistaCuenta {
    bool googleVinculado = false;
    QString googleTitulo;
    QString googleSubtitulo;
    bool telefonoVinculado = false;
    QString telefonoTitulo;
    QString telefonoSubtitulo;

    static VistaCuenta de(const std::optional<IdentidadCuenta>& identidad, const std::optional<QString>& emailPerfil,
                          const std::optional<QString>& telefonoPerfil);
};

} // namespace korvel::ui
