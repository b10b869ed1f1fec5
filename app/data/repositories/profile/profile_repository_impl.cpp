/*
 * Resolves a signed-in id to a profile, trying the cheapest source first and keeping a JSON copy
 * on the device for when the backend cannot answer. getProfile drives it: terminals go through one
 * procedure, while people go through a row read, then linking by email, then by phone, then
 * creation of a Google profile, with a fresh read after each attempt. A profile found this way is
 * cached before it is returned. If a remote step throws, getCachedProfile supplies the last copy.
 * The fleet and terminal queries stand apart and use no cache.
 */
#include "app/data/repositories/profile/profile_repository_impl.h"

#include "app/core/json/json_read.h"
#include "app/platform/backend/backend_exception.h"

#include <QDebug>

namespace korvel::data {

using core::json::Json;
using namespace std::chrono_literals;

namespace {

// The embed names its foreign key so that the backend knows which relation between profiles and
// negocios to follow. The two literals are joined into one string, so the comma and space at the
// end of the first are part of the query.
constexpr auto kSelectPerfil =
    "*, negocios:negocios!profiles_id_negocio_fkey(bloqueado), empleados_negocio(id, id_negocio, estado_acceso, "
    "restringir_fuera_horario, hora_inicio, hora_fin, nombre_pos, rol, roles)";
// Bounds the terminal procedure and the first row read; the reads that follow a link or a creation
// pass conLimite as false and set no limit of their own.
constexpr auto kTiempoPerfil = 18s;

// A pattern that matches the text literally, ignoring letter case only.
std::string patronLiteral(const QString& texto) {
    std::string patron;
    for (const char c : texto.toStdString()) {
        // The backslash is escaped along with the two wildcards, or one in the text would change
        // the meaning of the next character. For example, "ana_p" becomes "ana\_p", which no
        // longer matches "anaxp". Going byte by byte keeps accented letters whole, because these
        // ASCII values never occur inside a UTF-8 sequence.
        if (c == '\\' || c == '%' || c == '_') {
            patron += '\\';
        }
        patron += c;
    }
    return patron;
}

// Backend errors are reduced to their code and HTTP status, so the server's message text does not
// reach the log; other exceptions give their own text.
QString textoFallo(const std::exception& error) {
    if (const auto* backend = dynamic_cast<const platform::BackendException*>(&error)) {
        return QStringLiteral("código %1 (HTTP %2)").arg(backend->code()).arg(backend->httpStatus());
    }
    return QString::fromUtf8(error.what());
}

} // namespace

ProfileRepositoryImpl::ProfileRepositoryImpl(std::shared_ptr<platform::BackendClient> backend,
                                             std::shared_ptr<platform::Preferences> preferences,
                                             std::shared_ptr<core::SesionBackend> sesion)
    : _backend(std::move(backend)), _preferences(std::move(preferences)), _sesion(std::move(sesion)) {}

std::optional<Json> ProfileRepositoryImpl::leerFila(const QString& uid, bool conLimite) const {
    auto query = _backend->from("profiles");
    query.select(kSelectPerfil).eq("id", uid).limit(1);
    if (conLimite) {
        query.timeout(kTiempoPerfil);
    }
    return query.maybeSingle();
}

// Failing to store the copy is only logged, since the caller already holds a good profile and must
// still return it.
void ProfileRepositoryImpl::guardarCopia(const QString& uid, const Json& fila) {
    try {
        _preferences->setString(claveCache(uid), QString::fromStdString(fila.dump()));
    } catch (const std::exception& error) {
        qWarning().noquote() << "[ProfileRepository] No se pudo guardar el perfil en caché local:" << uid
                             << error.what();
    }
}

bool ProfileRepositoryImpl::vincular(const QString& uid, const std::string& procedimiento, const std::string& parametro,
                                     const QString& valor) {
    // True says only that the procedure raised no PlatformException. The caller reads the row
    // again to learn whether the profile now exists under this id.
    try {
        _backend->rpc(procedimiento, Json{{"p_nuevo_uid", uid.toStdString()}, {parametro, valor.toStdString()}});
    } catch (const platform::PlatformException& error) {
        // Linking happens only in the backend's own transaction; a refusal leaves every row as it was.
        qWarning().noquote() << "[ProfileRepository]" << QString::fromStdString(procedimiento) << "falló para" << uid
                             << textoFallo(error);
        return false;
    }
    return true;
}

void ProfileRepositoryImpl::crearPerfilGoogle(const QString& uid, const core::IdentidadUsuario& usuario) {
    qInfo().noquote() << "[ProfileRepository] Creando perfil inicial de Google para" << uid;
    const QString email = usuario.email.value_or(QString()).trimmed();
    try {
        // Without an email there is nothing to compare, so the duplicate check is skipped and the
        // row is created with a null email.
        if (!email.isEmpty()) {
            const Json existentes =
                _backend->from("profiles").select("id").ilike("email", patronLiteral(email)).limit(1).execute();
            if (existentes.is_array() && !existentes.empty()) {
                qInfo().noquote() << "[ProfileRepository] El correo ya pertenece a otro perfil; no se crea" << uid;
                return;
            }
        }
    } catch (const platform::PlatformException&) {
        // Unknown whether it exists: create it; the backend's keys refuse a duplicate id.
    }
    try {
        // The default name replaces only an absent one; a present but empty display name is stored
        // as it is. New rows start with the role "cliente".
        Json fila{{"id", uid.toStdString()},
                  {"email", email.isEmpty() ? Json() : Json(email.toStdString())},
                  {"display_name", usuario.displayName.value_or(QStringLiteral("Usuario")).toStdString()},
                  {"rol", "cliente"}};
        // A plain insert, so a row that already has this id is not overwritten. The outcome is not
        // returned: getProfile reads the row afterwards, whether this worked or not.
        _backend->from("profiles").insert(fila).execute();
    } catch (const platform::PlatformException& error) {
        qWarning().noquote() << "[ProfileRepository] Error creando perfil inicial de Google para" << uid
                             << textoFallo(error);
    }
}

std::optional<domain::UserProfile> ProfileRepositoryImpl::getProfile(const QString& uid) {
    qInfo().noquote() << "[ProfileRepository] Buscando perfil para" << uid;
    try {
        // Either sign is enough: the id's prefix, which works even without a session object, or
        // the session's own answer. A terminal never enters the linking steps below.
        if (uid.startsWith(QStringLiteral("term_")) || (_sesion && _sesion->isTerminalSession())) {
            const Json perfil = _backend->rpc("fn_obtener_perfil_terminal", Json::object(), kTiempoPerfil);
            // Anything but an object means no profile, and it returns before guardarCopia so that
            // the stored copy is not replaced by it.
            if (!perfil.is_object()) {
                return std::nullopt;
            }
            guardarCopia(uid, perfil);
            return domain::UserProfile::fromJson(perfil);
        }

        std::optional<Json> fila = leerFila(uid, true);
        qInfo().noquote() << "[ProfileRepository] Perfil" << uid << (fila ? "encontrado" : "sin fila");
        const std::optional<core::IdentidadUsuario> usuario =
            _sesion ? _sesion->usuarioActual() : std::optional<core::IdentidadUsuario>();

        const QString email = usuario ? usuario->email.value_or(QString()).trimmed() : QString();
        // The order of the conditions matters: vincular writes in the backend, so it runs only
        // when no row was found and there is an email to link by.
        if (!fila && !email.isEmpty() && vincular(uid, "fn_vincular_perfil_email", "p_email", email)) {
            fila = leerFila(uid, false);
            if (fila) {
                qInfo().noquote() << "[ProfileRepository] Perfil vinculado por correo a" << uid;
                // _sesion cannot be null here, because a non-empty email can only have come from
                // it. The token is cleared only once the linked row has really been read.
                _sesion->clearJwt();
            }
        }
        const QString telefono = usuario ? usuario->telefono.value_or(QString()) : QString();
        // Tried only if the email step left no row, so an account found by email is never linked a
        // second time by phone.
        if (!fila && !telefono.isEmpty() && vincular(uid, "fn_vincular_perfil_telefono", "p_telefono", telefono)) {
            fila = leerFila(uid, false);
            if (fila) {
                qInfo().noquote() << "[ProfileRepository] Perfil vinculado por teléfono a" << uid;
                _sesion->clearJwt();
            }
        }
        if (!fila && usuario && usuario->esGoogle) {
            crearPerfilGoogle(uid, *usuario);
            fila = leerFila(uid, false);
        }
        if (!fila) {
            qInfo().noquote() << "[ProfileRepository] No hay perfil para" << uid;
            return std::nullopt;
        }
        guardarCopia(uid, *fila);
        return domain::UserProfile::fromJson(*fila);
    } catch (const core::KorvelException& error) {
        qWarning().noquote() << "[ProfileRepository] Error remoto al leer el perfil de" << uid << textoFallo(error)
                             << "; se intenta la copia local";
        // The local copy is consulted only after an error. A clean answer of "no row" returns
        // nullopt above and does not fall back to it.
        if (auto copia = getCachedProfile(uid)) {
            return copia;
        }
        // Rethrows the remote error, not one from the cache: getCachedProfile has already dealt
        // with unreadable copies by returning nullopt.
        throw;
    }
}

std::optional<domain::UserProfile> ProfileRepositoryImpl::getCachedProfile(const QString& uid) {
    const std::optional<QString> texto = _preferences->getString(claveCache(uid));
    if (!texto || texto->isEmpty()) {
        return std::nullopt;
    }
    // Covers both broken JSON and JSON that fromJson rejects, so a damaged copy counts as no copy.
    try {
        const Json copia = Json::parse(texto->toStdString());
        if (!copia.is_object()) {
            return std::nullopt;
        }
        return domain::UserProfile::fromJson(copia);
    } catch (const std::exception&) {
        qWarning().noquote() << "[ProfileRepository] Copia local de perfil ilegible para" << uid;
        return std::nullopt;
    }
}

std::optional<domain::FlotillaAdministrada> ProfileRepositoryImpl::getFlotillaAdministrada(const QString& uid) {
    const auto fila =
        _backend->from("flotillas").select("id, nombre").eq("id_administrador", uid).limit(1).maybeSingle();
    if (!fila) {
        return std::nullopt;
    }
    return domain::FlotillaAdministrada{core::json::textForm((*fila)["id"]),
                                        core::json::optText(*fila, "nombre").value_or(QString())};
}

bool ProfileRepositoryImpl::isTerminalRevocada(const QString& uid) {
    const auto fila =
        _backend->from("terminales_negocio").select("revocada").eq("firebase_uid_terminal", uid).limit(1).maybeSingle();
    // A terminal without a row counts as not revoked, as does one whose flag is anything but true.
    return fila && core::json::trueOnly(*fila, "revocada");
}

} // namespace korvel::data
