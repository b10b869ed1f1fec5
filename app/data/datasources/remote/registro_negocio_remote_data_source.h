#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::data {

struct TipoNegocio {
    QString id;
    QString nombre;
};

// What the registration form sends: the name, the resolved address, the typed phone, the kind and the point.
struct SolicitudNegocio {
    QString nombre;
    QString direccion;
    QString telefonoEscrito;
    QString idTipoNegocio;
    double latitud = 0.0;
    double longitud = 0.0;
};

// The signed-in account asking: its user id, the phone and e-mail its sign-in holds, and its profile's phone.
struct CuentaSolicitante {
    QString uid;
    QString telefonoCuenta;
    QString telefonoPerfil;
    QString email;
};

// Requests for a business: an owner's first one, an owner's further branch, and a super administrator's direct
// creation. Calls block and throw; a failure's message is the Spanish text the form shows after its prefix.
class RegistroNegocioRemoteDataSource {
public:
    explicit RegistroNegocioRemoteDataSource(std::shared_ptr<platform::BackendClient> backend);

    // Ordered by name from Z to A.
    std::vector<TipoNegocio> tiposNegocio() const;

    // Stores the owner's request (a blocked business owned by the account, the account its administrator)
    // and returns the business id. A repeated request reuses the account's newest blocked business. The link
    // procedures and the e-mail check never fail it.
    QString solicitarNegocio(const SolicitudNegocio& solicitud, const CuentaSolicitante& cuenta) const;
    // Stores a further blocked business owned by the account; nothing else changes.
    QString solicitarSucursal(const SolicitudNegocio& solicitud, const CuentaSolicitante& cuenta) const;
    // A super administrator's business, active at once; its id when the backend gave one.
    std::optional<QString> crearNegocioDirecto(const SolicitudNegocio& solicitud) const;

    // Blanks, "-", "(" and ")" removed; ten digits get "+52" in front.
    static QString normalizarTelefono(const QString& telefono);
    // The phone the request keeps: the sign-in's, else the profile's, else the typed one (trimmed).
    static QString telefonoElegido(const SolicitudNegocio& solicitud, const CuentaSolicitante& cuenta);

private:
    // The business id the request will use, after the phone check; throws when another account has it.
    void comprobarTelefono(const QString& telefono, const QString& uid) const;
    void insertarNegocio(const QString& id, const SolicitudNegocio& solicitud, const QString& telefono,
                         const QString& uid) const;
    std::optional<QString> negocioPendiente(const QString& uid) const;
    // Whether the e-mail may stay on the profile: no other profile holds it.
    bool emailDisponible(const QString& email, const QString& uid) const;

    std::shared_ptr<platform::BackendClient> _backend;
};

} // namespace korvel::data
