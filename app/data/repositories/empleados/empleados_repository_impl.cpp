#include "app/data/repositories/empleados/empleados_repository_impl.h"

#include "app/core/services/pin_hash_helper.h"
#include "app/core/utils/traspaso.h"
#include "app/data/models/empleados/empleado_model.h"
#include "app/platform/backend/backend_exception.h"

#include <QDebug>
#include <QRegularExpression>
#include <algorithm>

namespace korvel::data {

using core::json::Json;
using domain::Empleado;
using domain::UserRole;

namespace {

void diagnostico(const QString& linea) {
    qWarning().noquote() << QStringLiteral("[EmpleadosRepositoryImpl] ") + linea;
}

QString textoDe(const Json& fila, const char* clave) {
    const auto it = fila.find(clave);
    return it != fila.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

QString mensajeDe(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

// A row as kept on the device: no PIN and no verifier; a PIN that was there leaves its flag.
Json sinSecretos(Json fila) {
    for (const auto& [pin, bandera] :
         {std::pair{"pin_acceso", "tiene_pin_acceso"}, std::pair{"pin_erp", "tiene_pin_erp"}}) {
        if (!textoDe(fila, pin).trimmed().isEmpty()) {
            fila[bandera] = true;
        }
        fila.erase(pin);
    }
    fila.erase("offline_pin_verifier");
    return fila;
}

Json rolesWire(const Empleado& empleado) {
    Json roles = Json::array();
    for (const UserRole rol : empleado.rolesAsignados()) {
        roles.push_back(domain::toWire(rol).toStdString());
    }
    return roles;
}

} // namespace

EmpleadosRepositoryImpl::EmpleadosRepositoryImpl(std::shared_ptr<platform::BackendClient> backend,
                                                 std::shared_ptr<platform::Preferences> preferences,
                                                 std::shared_ptr<core::OfflinePinVerifiers> verificadores,
                                                 std::shared_ptr<platform::RealtimeDatabase> rtdb)
    : _backend(std::move(backend)), _preferences(std::move(preferences)), _verificadores(std::move(verificadores)),
      _rtdb(std::move(rtdb)) {}

EmpleadosRepositoryImpl::~EmpleadosRepositoryImpl() {
    // A refresh or a copy written behind still running ends first; their last steps are under `_mutex` and
    // `_cacheMutex`, so taking both here orders what they wrote before the members go (the pool's own wait is not
    // seen by a thread checker).
    _revalidaciones.waitForDone();
    const std::scoped_lock lock(_mutex, _cacheMutex);
}

QString EmpleadosRepositoryImpl::cacheKey(const QString& idNegocio) {
    return QStringLiteral("cached_empleados_") + idNegocio;
}

std::optional<Json> EmpleadosRepositoryImpl::leerCacheCruda(const QString& idNegocio) const {
    const auto texto = _preferences->getString(cacheKey(idNegocio));
    if (!texto || texto->isEmpty()) {
        return std::nullopt;
    }
    Json filas = Json::parse(texto->toStdString(), nullptr, false);
    if (!filas.is_array()) {
        return std::nullopt;
    }
    return filas;
}

std::vector<Empleado> EmpleadosRepositoryImpl::convertir(const QString& idNegocio, const Json& filas,
                                                         bool conVerificadoresGuardados) const {
    std::vector<Empleado> empleados;
    for (const Json& fila : filas) {
        if (!fila.is_object()) {
            continue;
        }
        Empleado empleado = EmpleadoModel::fromJson(fila);
        if (conVerificadoresGuardados && _verificadores) {
            empleado.offlinePinVerifier = _verificadores->verificador(idNegocio, empleado.id);
        }
        empleados.push_back(std::move(empleado));
    }
    return empleados;
}

std::optional<std::vector<Empleado>> EmpleadosRepositoryImpl::leerEmpleadosDeCache(const QString& idNegocio) const {
    try {
        const auto filas = leerCacheCruda(idNegocio);
        if (!filas) {
            return std::nullopt;
        }
        auto empleados = convertir(idNegocio, *filas, true);
        if (empleados.empty()) {
            return std::nullopt;
        }
        return empleados;
    } catch (const std::exception& error) {
        diagnostico(QStringLiteral("Error decodificando empleados de caché local: ") + mensajeDe(error));
        return std::nullopt;
    }
}

void EmpleadosRepositoryImpl::escribirCopia(const QString& idNegocio, const Json& filas) {
    _preferences->setString(cacheKey(idNegocio), QString::fromStdString(filas.dump()));
    ++_versionesCopia[idNegocio];
}

void EmpleadosRepositoryImpl::guardarCache(const QString& idNegocio, const Json& filas, bool copiaDetras) {
    std::vector<core::VerificadorPinEmpleado> verificadores;
    Json limpias = Json::array();
    // Only a device of the business is given the verifiers; a list read with an operator's token comes
    // without the field and leaves the kept ones as they are.
    bool conVerificadores = false;
    for (const Json& fila : filas) {
        if (!fila.is_object()) {
            continue;
        }
        conVerificadores = conVerificadores || fila.contains("offline_pin_verifier");
        const QString verificador = textoDe(fila, "offline_pin_verifier");
        verificadores.push_back(
            {textoDe(fila, "id"), verificador.isEmpty() ? std::nullopt : std::optional<QString>(verificador)});
        limpias.push_back(sinSecretos(fila));
    }
    std::lock_guard lock(_cacheMutex);
    if (_verificadores && conVerificadores) {
        _verificadores->guardar(idNegocio, verificadores);
    }
    if (!copiaDetras) {
        escribirCopia(idNegocio, limpias);
        return;
    }
    // The device's copy (a settings file written and synced to disk, about 10 ms for a staff of 50) is written
    // behind the answer on the refresh thread, which this repository waits for as it goes. A copy written
    // meanwhile (a refresh, an edit) is newer: this one is then dropped.
    const quint64 vista = _versionesCopia.value(idNegocio);
    core::enHilos(&_revalidaciones, [yo = this, idNegocio, limpias = std::move(limpias), vista] {
        try {
            std::lock_guard lock(yo->_cacheMutex);
            if (yo->_versionesCopia.value(idNegocio) == vista) {
                yo->escribirCopia(idNegocio, limpias);
            }
        } catch (const std::exception& error) {
            diagnostico(QStringLiteral("Error al cachear empleados: ") + mensajeDe(error));
        }
    });
}

std::vector<Empleado> EmpleadosRepositoryImpl::fetchRemotoYCachear(const QString& idNegocio, bool copiaDetras) {
    Json filas = _backend->rpc("fn_listar_empleados_pos", {{"p_id_negocio", idNegocio.toStdString()}}, kLimiteLista);
    if (filas.is_null()) {
        filas = Json::array();
    }
    if (!filas.is_array()) {
        throw std::runtime_error("fn_listar_empleados_pos no devolvió una lista");
    }
    try {
        // Behind the answer only where a thread of this repository can write it: owned by a shared pointer.
        guardarCache(idNegocio, filas, copiaDetras && !weak_from_this().expired());
    } catch (const std::exception& error) {
        diagnostico(QStringLiteral("Error al cachear empleados: ") + mensajeDe(error));
    }
    const bool traenVerificadores = std::any_of(filas.begin(), filas.end(), [](const Json& fila) {
        return fila.is_object() && fila.contains("offline_pin_verifier");
    });
    return convertir(idNegocio, filas, !traenVerificadores);
}

std::vector<Empleado> EmpleadosRepositoryImpl::getEmpleados(const QString& idNegocio) {
    auto cache = leerEmpleadosDeCache(idNegocio);
    if (!cache) {
        try {
            return fetchRemotoYCachear(idNegocio, true);
        } catch (const std::exception& error) {
            diagnostico(QStringLiteral("Error en getEmpleados remoto sin caché: ") + mensajeDe(error));
            throw;
        }
    }
    bool lanzar = false;
    {
        std::lock_guard lock(_mutex);
        lanzar = _refrescosEnCurso.insert(idNegocio).second;
    }
    if (lanzar) {
        // On this repository's own thread, which its destructor waits for: the refresh never holds the last
        // reference to it, nor outlives what it writes to.
        auto tarea = [yo = this, idNegocio] {
            try {
                yo->fetchRemotoYCachear(idNegocio);
            } catch (const std::exception& error) {
                diagnostico(QStringLiteral("Revalidación en segundo plano omitida: ") + mensajeDe(error));
            }
            std::lock_guard lock(yo->_mutex);
            yo->_refrescosEnCurso.erase(idNegocio);
        };
        if (weak_from_this().expired()) {
            // Not owned by a shared pointer (a test's stack object): refresh inline.
            try {
                fetchRemotoYCachear(idNegocio);
            } catch (const std::exception& error) {
                diagnostico(QStringLiteral("Revalidación en segundo plano omitida: ") + mensajeDe(error));
            }
            std::lock_guard lock(_mutex);
            _refrescosEnCurso.erase(idNegocio);
        } else {
            core::enHilos(&_revalidaciones, std::move(tarea));
        }
    }
    return *cache;
}

std::vector<Empleado> EmpleadosRepositoryImpl::refreshEmpleados(const QString& idNegocio) {
    try {
        return fetchRemotoYCachear(idNegocio);
    } catch (...) {
        if (auto cache = leerEmpleadosDeCache(idNegocio)) {
            return *cache;
        }
        throw;
    }
}

QString EmpleadosRepositoryImpl::perfilDe(const Empleado& empleado, const QString& idNegocio, const QString& digitos) {
    try {
        const Json id =
            _backend->rpc("fn_asegurar_perfil_empleado", {{"p_id_empleado", empleado.id.toStdString()},
                                                          {"p_telefono", digitos.toStdString()},
                                                          {"p_nombre", empleado.nombre.trimmed().toStdString()},
                                                          {"p_rol", domain::toWire(empleado.rol).toStdString()},
                                                          {"p_id_negocio", idNegocio.toStdString()}});
        const QString texto = id.is_string() ? QString::fromStdString(id.get<std::string>()).trimmed() : QString();
        return texto.isEmpty() ? empleado.id : texto;
    } catch (const std::exception& error) {
        diagnostico(QStringLiteral("Fallback en fn_asegurar_perfil_empleado: ") + mensajeDe(error));
    }
    QString idPerfil = empleado.id;
    bool existe = !empleado.id.isEmpty() &&
                  _backend->from("profiles").select("id, rol").eq("id", empleado.id).limit(1).maybeSingle().has_value();
    if (!existe && !digitos.isEmpty()) {
        const Json encontrados =
            _backend->from("profiles")
                .select("id, rol")
                .orFilter(QStringLiteral("telefono.eq.+52%1,telefono.eq.%1").arg(digitos).toStdString())
                .limit(1)
                .execute();
        if (encontrados.is_array() && !encontrados.empty()) {
            idPerfil = textoDe(encontrados[0], "id");
            existe = true;
        }
    }
    Empleado e = empleado;
    e.id = idPerfil;
    const bool esAdmin = e.rol == UserRole::admin || e.rol == UserRole::superAdmin;
    if (existe) {
        bool conflicto = false;
        if (!digitos.isEmpty()) {
            const Json otros = _backend->from("profiles")
                                   .select("id")
                                   .eq("telefono", QStringLiteral("+52") + digitos)
                                   .neq("id", e.id)
                                   .limit(1)
                                   .execute();
            conflicto = otros.is_array() && !otros.empty();
        }
        Json fila = {{"id", e.id.toStdString()}};
        if (!digitos.isEmpty() && !conflicto) {
            fila["telefono"] = (QStringLiteral("+52") + digitos).toStdString();
        }
        if (!esAdmin) {
            fila["rol"] = domain::toWire(e.rol).toStdString();
            fila["id_negocio"] = idNegocio.toStdString();
        }
        _backend->from("profiles").upsert(fila).execute();
    } else {
        _backend->from("profiles").upsert(EmpleadoModel::toProfilesJson(e, idNegocio)).execute();
    }
    return idPerfil;
}

void EmpleadosRepositoryImpl::escribirNodoCocina(const Empleado& f, const QString& idNegocio) {
    if (!_rtdb) {
        return;
    }
    const std::string nodo = "negocios/" + idNegocio.toStdString() + "/configuracion_cocinas/" + f.id.toStdString();
    try {
        const bool escribir = f.tieneRol(UserRole::cocinero) ||
                              (f.puedeFiltrarKds() && (f.impresoraCocina.has_value() || f.filtroKds.has_value()));
        if (escribir) {
            _rtdb->set(nodo, f.filtroKds.value_or(Json{
                                 {"todo_el_menu", true}, {"categorias", Json::array()}, {"productos", Json::array()}}));
        } else {
            _rtdb->remove(nodo);
        }
    } catch (const std::exception& error) {
        diagnostico(QStringLiteral("Aviso sincronizando KDS en RTDB: ") + mensajeDe(error));
    }
}

void EmpleadosRepositoryImpl::guardarEmpleado(const Empleado& empleado, const QString& idNegocio) {
    try {
        QString digitos = empleado.telefono.value_or(QString()).trimmed();
        digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        if (digitos.size() >= 10) {
            digitos = digitos.right(10);
        }
        Empleado f = empleado;
        f.id = perfilDe(empleado, idNegocio, digitos);
        if (!digitos.isEmpty()) {
            f.telefono = digitos;
        }
        // Insert, else update the row with that key: an upsert would read the write-only PIN columns back
        // (its conflict branch reads every column it sets), which the backend refuses.
        const Json fila = EmpleadoModel::toEmpleadosNegocioJson(f, idNegocio);
        try {
            _backend->from("empleados_negocio").insert(fila).execute();
        } catch (const platform::BackendException& error) {
            const bool mismaFila = error.message().contains(QLatin1String("empleados_negocio_pkey")) ||
                                   error.details().contains(QLatin1String("(id, id_negocio)"));
            if (error.code() != QLatin1String("23505") || !mismaFila) {
                throw;
            }
            Json cambios = fila;
            cambios.erase("id");
            cambios.erase("id_negocio");
            _backend->from("empleados_negocio").update(cambios).eq("id", f.id).eq("id_negocio", idNegocio).execute();
        }
        escribirNodoCocina(f, idNegocio);

        try {
            std::lock_guard lock(_cacheMutex);
            auto filas = leerCacheCruda(idNegocio);
            if (filas) {
                const QString pin = f.pinAcceso.value_or(QString()).trimmed();
                const QString pinErp = f.pinErp.value_or(QString()).trimmed();
                std::optional<QString> verificador;
                if (!pin.isEmpty() && _verificadores) {
                    // The staff of a business share the salt: any kept verifier gives it.
                    for (const Json& fila : *filas) {
                        const auto otro = _verificadores->verificador(idNegocio, textoDe(fila, "id"));
                        const QString propio = otro ? core::PinHashHelper::computeLike(*otro, pin) : QString();
                        if (!propio.isEmpty()) {
                            verificador = propio;
                            break;
                        }
                    }
                }
                const Json negocioJson = EmpleadoModel::toEmpleadosNegocioJson(f, idNegocio);
                Json nuevas = Json::array();
                bool encontrado = false;
                for (const Json& fila : *filas) {
                    if (!fila.is_object()) {
                        continue;
                    }
                    if (textoDe(fila, "id") != f.id) {
                        nuevas.push_back(fila);
                        continue;
                    }
                    encontrado = true;
                    Json copia = fila;
                    copia.erase("pin_acceso");
                    copia.erase("pin_erp");
                    copia["nombre_pos"] = f.nombre.toStdString();
                    copia["tiene_pin_acceso"] = f.tienePinAcceso || !pin.isEmpty();
                    copia["tiene_pin_erp"] = f.tienePinErp || !pinErp.isEmpty();
                    for (const char* clave :
                         {"acceso_erp", "hora_inicio", "hora_fin", "restringir_fuera_horario", "estado_acceso", "rol",
                          "filtro_kds", "impresora", "telefono", "sueldo_base", "periodo_pago"}) {
                        copia[clave] = negocioJson.contains(clave) ? negocioJson[clave] : Json();
                    }
                    copia["roles"] = rolesWire(f);
                    nuevas.push_back(std::move(copia));
                }
                if (!encontrado) {
                    Json fila = negocioJson;
                    fila.erase("pin_acceso");
                    fila.erase("pin_erp");
                    fila["tiene_pin_acceso"] = f.tienePinAcceso || !pin.isEmpty();
                    fila["tiene_pin_erp"] = f.tienePinErp || !pinErp.isEmpty();
                    fila["profiles"] = EmpleadoModel::toProfilesJson(f, idNegocio);
                    nuevas.push_back(std::move(fila));
                }
                if (verificador && _verificadores) {
                    // Keep everybody else's verifier; replace only this employee's.
                    std::vector<core::VerificadorPinEmpleado> todos;
                    for (const Json& fila : nuevas) {
                        const QString id = textoDe(fila, "id");
                        todos.push_back({id, id == f.id ? verificador : _verificadores->verificador(idNegocio, id)});
                    }
                    _verificadores->guardar(idNegocio, todos);
                }
                escribirCopia(idNegocio, nuevas);
            }
        } catch (const std::exception& error) {
            diagnostico(QStringLiteral("Error al actualizar caché local en guardarEmpleado: ") + mensajeDe(error));
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("Error en guardarEmpleado: ") + mensajeDe(error);
        throw;
    }
}

void EmpleadosRepositoryImpl::darDeBajaEmpleado(const QString& idEmpleado, const QString& idNegocio) {
    try {
        _backend->from("empleados_negocio").remove().eq("id", idEmpleado).eq("id_negocio", idNegocio).execute();
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("Error en darDeBajaEmpleado: ") + mensajeDe(error);
        throw;
    }
    try {
        _backend->rpc("fn_dar_baja_empleado_negocio",
                      {{"p_id_empleado", idEmpleado.toStdString()}, {"p_id_negocio", idNegocio.toStdString()}});
    } catch (const std::exception& error) {
        diagnostico(QStringLiteral("Aviso en fn_dar_baja_empleado_negocio: ") + mensajeDe(error));
    }
    if (_rtdb) {
        try {
            _rtdb->remove("negocios/" + idNegocio.toStdString() + "/configuracion_cocinas/" + idEmpleado.toStdString());
        } catch (const std::exception&) {
        }
    }
    try {
        std::lock_guard lock(_cacheMutex);
        if (auto filas = leerCacheCruda(idNegocio)) {
            Json quedan = Json::array();
            for (const Json& fila : *filas) {
                if (fila.is_object() && textoDe(fila, "id") != idEmpleado) {
                    quedan.push_back(fila);
                }
            }
            escribirCopia(idNegocio, quedan);
        }
    } catch (const std::exception& error) {
        diagnostico(QStringLiteral("Error limpiando caché tras baja: ") + mensajeDe(error));
    }
}

void EmpleadosRepositoryImpl::actualizarEstadoAcceso(const QString& idEmpleado, bool estadoAcceso,
                                                     const std::optional<QString>& idNegocio) {
    try {
        auto query = _backend->from("empleados_negocio");
        query.update({{"estado_acceso", estadoAcceso}}).eq("id", idEmpleado);
        if (idNegocio && !idNegocio->isEmpty()) {
            query.eq("id_negocio", *idNegocio);
        }
        query.execute();
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("Error en actualizarEstadoAcceso: ") + mensajeDe(error);
        throw;
    }
    actualizarCampoEnCache(idNegocio.value_or(QString()), idEmpleado, "estado_acceso", estadoAcceso);
}

void EmpleadosRepositoryImpl::actualizarCampoEnCache(const QString& idNegocio, const QString& idEmpleado,
                                                     const char* clave, const Json& valor) {
    if (idNegocio.isEmpty()) {
        return;
    }
    try {
        std::lock_guard lock(_cacheMutex);
        auto filas = leerCacheCruda(idNegocio);
        if (!filas) {
            return;
        }
        bool alguno = false;
        for (Json& fila : *filas) {
            if (fila.is_object() && textoDe(fila, "id") == idEmpleado) {
                fila[clave] = valor;
                alguno = true;
            }
        }
        if (alguno) {
            escribirCopia(idNegocio, *filas);
        }
    } catch (const std::exception& error) {
        diagnostico(QStringLiteral("Error actualizando caché (%1): ").arg(QLatin1String(clave)) + mensajeDe(error));
    }
}

} // namespace korvel::data
