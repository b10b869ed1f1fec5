/*
 * Turns a business registration into backend rows. Both owner requests choose one phone, check
 * that no other account's profile has it and insert a blocked business under a UUID made here; a
 * first request also makes the account that business's administrator, while a branch leaves the
 * profile alone. The steps are separate backend calls, not one transaction, so their order decides
 * what a failure leaves behind. The super administrator's creation skips these checks and hands
 * everything to one backend procedure.
 */
#include "app/data/datasources/remote/registro_negocio_remote_data_source.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_query.h"

#include <QDebug>
#include <QRegularExpression>
#include <QUuid>

namespace korvel::data {

namespace json = core::json;
using json::Json;

namespace {

std::string texto(const QString& valor) {
    return valor.toStdString();
}

Json textoONulo(const QString& valor) {
    // An empty value is stored as null, so a missing phone is not written as an empty string.
    return valor.isEmpty() ? Json(nullptr) : Json(valor.toStdString());
}

// Whether any of the rows belongs to someone other than `uid`.
bool deOtraCuenta(const Json& filas, const QString& uid) {
    // An answer that is not a list counts as no rows, hence as nobody else's.
    if (!filas.is_array()) {
        return false;
    }
    for (const Json& fila : filas) {
        if (json::textOr(fila, "id") != uid) {
            return true;
        }
    }
    return false;
}

} // namespace

RegistroNegocioRemoteDataSource::RegistroNegocioRemoteDataSource(std::shared_ptr<platform::BackendClient> backend)
    : _backend(std::move(backend)) {}

// "(55) 1234-5678" becomes "5512345678" and then "+525512345678". A number that already starts
// with "+", or has another length, only loses its separators, so normalizing twice gives the same
// text. Empty stays empty.
QString RegistroNegocioRemoteDataSource::normalizarTelefono(const QString& telefono) {
    QString limpio = telefono;
    static const QRegularExpression quitar(QStringLiteral(R"([\s\-()])"));
    limpio.remove(quitar);
    static const QRegularExpression diezDigitos(QStringLiteral(R"(^[0-9]{10}$)"));
    return diezDigitos.match(limpio).hasMatch() ? QStringLiteral("+52") + limpio : limpio;
}

QString RegistroNegocioRemoteDataSource::telefonoElegido(const SolicitudNegocio& solicitud,
                                                         const CuentaSolicitante& cuenta) {
    // The form's phone counts only when the account has none at all; it can't replace a known one.
    if (!cuenta.telefonoCuenta.isEmpty()) {
        return cuenta.telefonoCuenta;
    }
    if (!cuenta.telefonoPerfil.isEmpty()) {
        return cuenta.telefonoPerfil;
    }
    return solicitud.telefonoEscrito.trimmed();
}

std::vector<TipoNegocio> RegistroNegocioRemoteDataSource::tiposNegocio() const {
    const Json filas =
        _backend->from("tipos_negocio").select("id_tipo_negocio,nombre").order("nombre", false, false).execute();
    std::vector<TipoNegocio> tipos;
    for (const Json& fila : filas) {
        tipos.push_back({json::textOr(fila, "id_tipo_negocio"), json::textOr(fila, "nombre")});
    }
    return tipos;
}

void RegistroNegocioRemoteDataSource::comprobarTelefono(const QString& telefono, const QString& uid) const {
    // A request without a phone is allowed: there is nothing to compare, and the business gets a
    // null phone.
    if (telefono.isEmpty()) {
        return;
    }
    // The search uses the normalized form, the same one insertarNegocio stores for the business.
    // Two rows are enough: the account can own one of them, so a second one belongs to someone
    // else.
    const Json filas =
        _backend->from("profiles").select("id").eq("telefono", texto(normalizarTelefono(telefono))).limit(2).execute();
    if (deOtraCuenta(filas, uid)) {
        throw core::KorvelException(QStringLiteral("El número de teléfono ya está registrado en otra cuenta."));
    }
}

// The row starts blocked and owned by the account, the two marks negocioPendiente searches by. The
// phone is normalized here, so callers pass it as chosen; the id comes from the caller, who needs
// it afterwards without reading the row back.
void RegistroNegocioRemoteDataSource::insertarNegocio(const QString& id, const SolicitudNegocio& solicitud,
                                                      const QString& telefono, const QString& uid) const {
    _backend->from("negocios")
        .insert({{"id", texto(id)},
                 {"nombre", texto(solicitud.nombre.trimmed())},
                 {"direccion", texto(solicitud.direccion.trimmed())},
                 {"telefono", textoONulo(normalizarTelefono(telefono))},
                 {"tarifa_envio_base", nullptr},
                 {"bloqueado", true},
                 {"id_profile", texto(uid)},
                 {"latitud", solicitud.latitud},
                 {"longitud", solicitud.longitud},
                 {"id_tipo_negocio", texto(solicitud.idTipoNegocio)}})
        .execute();
}

// The newest blocked business of the account, or nothing when it has none and a new row is needed.
std::optional<QString> RegistroNegocioRemoteDataSource::negocioPendiente(const QString& uid) const {
    const Json filas = _backend->from("negocios")
                           .select("id")
                           .eq("id_profile", texto(uid))
                           .eq("bloqueado", true)
                           .order("created_at", false)
                           .limit(1)
                           .execute();
    if (filas.is_array() && !filas.empty()) {
        return json::textOr(filas[0], "id");
    }
    return std::nullopt;
}

// A failed check answers false: the request goes on, but without the e-mail, rather than risk
// storing one that another profile holds.
bool RegistroNegocioRemoteDataSource::emailDisponible(const QString& email, const QString& uid) const {
    try {
        const Json filas = _backend->from("profiles").select("id").eq("email", texto(email)).limit(2).execute();
        return !deOtraCuenta(filas, uid);
    } catch (const std::exception& error) {
        qInfo().noquote() << "Error verificando email único:" << QString::fromUtf8(error.what());
        return false;
    }
}

// There is no search for a pending business here, so each successful call adds another one, even
// with the same data.
QString RegistroNegocioRemoteDataSource::solicitarSucursal(const SolicitudNegocio& solicitud,
                                                           const CuentaSolicitante& cuenta) const {
    const QString telefono = telefonoElegido(solicitud, cuenta);
    comprobarTelefono(telefono, cuenta.uid);
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    insertarNegocio(id, solicitud, telefono, cuenta.uid);
    return id;
}

// The business must exist before the profile that points to it. If a later step throws, the
// business stays, and a repeated request finds it through negocioPendiente and carries on from
// there instead of inserting a second one.
QString RegistroNegocioRemoteDataSource::solicitarNegocio(const SolicitudNegocio& solicitud,
                                                          const CuentaSolicitante& cuenta) const {
    const QString telefono = telefonoElegido(solicitud, cuenta);
    comprobarTelefono(telefono, cuenta.uid);
    QString id;
    if (const auto pendiente = negocioPendiente(cuenta.uid)) {
        id = *pendiente; // a repeated request keeps the first one's data
    } else {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        insertarNegocio(id, solicitud, telefono, cuenta.uid);
    }
    // Only the phone held by the sign-in is linked; one from the profile or the form doesn't reach
    // this procedure.
    if (!cuenta.telefonoCuenta.isEmpty()) {
        try {
            _backend->rpc("fn_vincular_perfil_telefono",
                          {{"p_nuevo_uid", texto(cuenta.uid)}, {"p_telefono", texto(cuenta.telefonoCuenta)}});
        } catch (const std::exception& error) {
            qInfo().noquote() << "Error en fn_vincular_perfil_telefono en registro:" << QString::fromUtf8(error.what());
        }
    }
    const QString email = cuenta.email.trimmed();
    bool conservarEmail = false;
    if (!email.isEmpty()) {
        try {
            _backend->rpc("fn_vincular_perfil_email", {{"p_nuevo_uid", texto(cuenta.uid)}, {"p_email", texto(email)}});
        } catch (const std::exception& error) {
            qInfo().noquote() << "Error en fn_vincular_perfil_email en registro:" << QString::fromUtf8(error.what());
        }
        // Checked after the link procedure, whether it worked or not, so the answer reflects the
        // profiles as that call left them.
        conservarEmail = emailDisponible(email, cuenta.uid);
    }
    Json perfil = {{"id", texto(cuenta.uid)},
                   {"telefono", textoONulo(telefono)},
                   {"display_name", "Admin " + texto(solicitud.nombre.trimmed())},
                   {"rol", "admin"},
                   {"id_negocio", texto(id)}};
    // Without permission to keep it, the e-mail is left out of the map altogether, not sent as
    // null.
    if (conservarEmail) {
        perfil["email"] = texto(email);
    }
    // An upsert, because the account may or may not have a profile row yet. Unlike the link calls
    // above, its failure reaches the caller.
    _backend->from("profiles").upsert(perfil).execute();
    return id;
}

std::optional<QString> RegistroNegocioRemoteDataSource::crearNegocioDirecto(const SolicitudNegocio& solicitud) const {
    const QString telefono = normalizarTelefono(solicitud.telefonoEscrito.trimmed());
    // The length is taken after normalizing, when ten plain digits have already become 13
    // characters. An empty phone stops here, before any backend call, whereas the owners' requests
    // accept it.
    if (telefono.size() < 10) {
        throw core::KorvelException(QStringLiteral("Por favor ingresa un número de teléfono válido (10 dígitos)."));
    }
    const Json respuesta =
        _backend->rpc("fn_superadmin_crear_negocio_directo", {{"p_nombre", texto(solicitud.nombre.trimmed())},
                                                              {"p_direccion", texto(solicitud.direccion.trimmed())},
                                                              {"p_telefono", texto(telefono)},
                                                              {"p_id_tipo_negocio", texto(solicitud.idTipoNegocio)},
                                                              {"p_latitud", solicitud.latitud},
                                                              {"p_longitud", solicitud.longitud}});
    if (respuesta.is_object()) {
        if (auto id = json::optTextForm(respuesta, "id_negocio"); id && !id->isEmpty()) {
            return id;
        }
    }
    // Reaching this point means the procedure didn't throw but gave no usable id, so an empty
    // result is not a failed creation.
    return std::nullopt;
}

} // namespace korvel::data
