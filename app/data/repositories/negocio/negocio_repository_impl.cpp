/*
 * Reads businesses from the backend with a fallback to copies in the preferences, and writes their
 * settings back column by column. getNegocio also remembers the raw row in `_filasLeidas`, and
 * escribir uses it to guard saves of several columns against changes made elsewhere. Most setters
 * just build the columns and hand them to escribir, which writes, merges them into both copies and
 * signals the other terminals; updatePerfilNegocio takes the same steps but compares with the
 * business its caller saw. `_mutexFilas` guards the remembered rows.
 */
#include "app/data/repositories/negocio/negocio_repository_impl.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"

#include <QDebug>

namespace korvel::data {

using core::json::Json;
using domain::Negocio;
using namespace std::chrono_literals;

namespace {

// Last resort for the delivery fee, when neither the business nor the platform row supplies one.
constexpr double kTarifaEnvioPorDefecto = 35.0;

// A reply that is not a list gives no businesses instead of an error.
std::vector<Negocio> negociosDe(const Json& filas) {
    std::vector<Negocio> negocios;
    if (filas.is_array()) {
        for (const Json& fila : filas) {
            negocios.push_back(Negocio::fromJson(fila));
        }
    }
    return negocios;
}

// No text becomes null, while a blank text becomes an empty string: the two stay distinct in the
// column.
Json textoONulo(const std::optional<QString>& texto) {
    return texto ? Json(texto->trimmed().toStdString()) : Json();
}

} // namespace

// `backend` and `realtime` are copied into their own members first and moved into `_escritura` and
// `_senal` afterwards, so the declaration order of these members matters. `_realtime` is kept
// because actualizarDemandaActual writes to it directly.
NegocioRepositoryImpl::NegocioRepositoryImpl(std::shared_ptr<platform::BackendClient> backend,
                                             std::shared_ptr<platform::Preferences> preferences,
                                             std::shared_ptr<platform::RealtimeDatabase> realtime)
    : _backend(backend), _preferences(std::move(preferences)), _realtime(realtime), _escritura(std::move(backend)),
      _senal(std::move(realtime)) {}

// A missing row, an unusable value or a backend error all end in the constant, so a failed fee
// lookup does not make getNegocio fall back to its cached copy.
double NegocioRepositoryImpl::tarifaEnvioPlataforma() const {
    try {
        const auto fila = _backend->from("configuracion_plataforma")
                              .select("tarifa_envio_default")
                              .eq("id", 1)
                              .limit(1)
                              .timeout(2s)
                              .maybeSingle();
        if (fila) {
            return core::json::tolerantNumber(core::json::find(*fila, "tarifa_envio_default"))
                .value_or(kTarifaEnvioPorDefecto);
        }
    } catch (const core::KorvelException& error) {
        qWarning().noquote() << "ERROR al leer configuracion_plataforma en getNegocio fallback:" << error.what();
    }
    return kTarifaEnvioPorDefecto;
}

std::optional<Negocio> NegocioRepositoryImpl::getNegocio(const QString& idNegocio) {
    try {
        auto fila = _backend->from("negocios").select("*").eq("id", idNegocio).limit(1).timeout(4s).maybeSingle();
        // A business the backend does not have is a valid answer: the cached copy is not
        // consulted.
        if (!fila) {
            return std::nullopt;
        }
        // Remembered before the fee is filled in below. A guarded save must compare with what the
        // column really holds; a row carrying the platform's fee in place of null would look
        // changed by someone else.
        recordarFila(idNegocio, *fila);
        // The fee goes into the returned business and its cached copy, not into the backend. This
        // second request has a limit of 2 s on top of the 4 s of the first.
        if (core::json::isAbsent(core::json::find(*fila, "tarifa_envio_base"))) {
            (*fila)["tarifa_envio_base"] = tarifaEnvioPlataforma();
        }
        Negocio negocio = Negocio::fromJson(*fila);
        _preferences->setString(claveNegocio(idNegocio), QString::fromStdString(negocio.toJson().dump()));
        return negocio;
    } catch (const core::KorvelException& error) {
        qWarning().noquote() << "ERROR [NegocioRepositoryImpl.getNegocio]:" << idNegocio << error.what()
                             << ", buscando en caché local...";
        if (auto copia = getCachedNegocio(idNegocio)) {
            qInfo().noquote() << "[NegocioRepositoryImpl] Negocio cargado desde caché local (" + idNegocio + ").";
            return copia;
        }
        // Without a copy the original error goes on to the caller, so an empty result still means
        // that the business does not exist.
        throw;
    }
}

// A missing, empty or unreadable copy gives no value and never an error about its content, which
// lets getNegocio rethrow the backend's own error.
std::optional<Negocio> NegocioRepositoryImpl::getCachedNegocio(const QString& idNegocio) {
    const auto texto = _preferences->getString(claveNegocio(idNegocio));
    if (!texto || texto->isEmpty()) {
        return std::nullopt;
    }
    try {
        return Negocio::fromJson(Json::parse(texto->toStdString()));
    } catch (const std::exception& error) {
        qWarning().noquote() << "ERROR al decodificar caché local de negocio:" << idNegocio << error.what();
        return std::nullopt;
    }
}

// Saves the list under its key and each business under its own key as well, so getCachedNegocio
// can find one that was never opened alone. A failed save is logged and the caller still gets its
// list.
void NegocioRepositoryImpl::guardarLista(const QString& clave, const std::vector<Negocio>& negocios) {
    Json lista = Json::array();
    for (const Negocio& negocio : negocios) {
        lista.push_back(negocio.toJson());
    }
    try {
        _preferences->setString(clave, QString::fromStdString(lista.dump()));
        for (const Negocio& negocio : negocios) {
            _preferences->setString(claveNegocio(negocio.id), QString::fromStdString(negocio.toJson().dump()));
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << "ERROR guardando sucursales en caché local:" << error.what();
    }
}

// An empty result can mean a missing copy, an unreadable one or a stored list with nothing in it;
// callers cannot tell these apart.
std::vector<Negocio> NegocioRepositoryImpl::leerLista(const QString& clave) const {
    const auto texto = _preferences->getString(clave);
    if (!texto || texto->isEmpty()) {
        return {};
    }
    try {
        return negociosDe(Json::parse(texto->toStdString()));
    } catch (const std::exception& error) {
        qWarning().noquote() << "ERROR decodificando sucursales de caché local:" << error.what();
        return {};
    }
}

// The try covers the read alone. An empty list from the backend is a success and replaces the
// cached one.
std::vector<Negocio> NegocioRepositoryImpl::getNegociosPorPerfil(const QString& idPerfil) {
    std::vector<Negocio> negocios;
    try {
        negocios = negociosDe(
            _backend->from("negocios").select("*").eq("id_profile", idPerfil).order("nombre").timeout(4s).execute());
    } catch (const core::KorvelException& error) {
        qWarning().noquote() << "ERROR [NegocioRepositoryImpl.getNegociosPorPerfil]:" << error.what()
                             << ", recuperando de caché...";
        return leerLista(claveSucursales(idPerfil));
    }
    guardarLista(claveSucursales(idPerfil), negocios);
    return negocios;
}

// Three sources in turn: the support function, a plain read of the table, then the cached list.
// With 4 s for each request, the cache may be reached after about 8 s.
std::vector<Negocio> NegocioRepositoryImpl::getTodosLosNegociosSoporte() {
    std::vector<Negocio> negocios;
    try {
        const Json lista = _backend->rpc("fn_superadmin_obtener_negocios_soporte", Json::object(), 4s);
        if (!lista.is_array()) {
            // Thrown so that a reply of the wrong shape takes the same way to the table read as a
            // failed call.
            throw core::KorvelException(QStringLiteral("Sin lista de negocios"));
        }
        negocios = negociosDe(lista);
    } catch (const core::KorvelException&) {
        try {
            negocios = negociosDe(_backend->from("negocios").select("*").order("nombre").timeout(4s).execute());
        } catch (const core::KorvelException& error) {
            qWarning().noquote() << "ERROR [NegocioRepositoryImpl.getTodosLosNegociosSoporte]:" << error.what()
                                 << ", recuperando de caché...";
            return leerLista(claveSoporte());
        }
    }
    guardarLista(claveSoporte(), negocios);
    return negocios;
}

// A null reply means no history and gives an empty list. One row that is not an object discards
// the whole result, so callers never get part of a history.
std::vector<Json> NegocioRepositoryImpl::getEstadisticasDemandaHistorica(const QString& idNegocio) {
    try {
        const Json filas =
            _backend->rpc("fn_obtener_estadisticas_demanda_historica", Json{{"p_id_negocio", idNegocio.toStdString()}});
        std::vector<Json> resultado;
        if (filas.is_null()) {
            return resultado;
        }
        if (!filas.is_array()) {
            throw core::TypeError(QStringLiteral("La demanda histórica no es una lista"));
        }
        for (const Json& fila : filas) {
            if (!fila.is_object()) {
                throw core::TypeError(QStringLiteral("Fila de demanda histórica inválida"));
            }
            resultado.push_back(fila);
        }
        return resultado;
    } catch (const core::KorvelException& error) {
        qWarning().noquote() << "ERROR [NegocioRepositoryImpl.getEstadisticasDemandaHistorica]:" << error.what();
        return {};
    }
}

// Replaces the earlier row of that business. The lock is needed because valoresVistos and
// mergeCacheNegocio use the same map.
void NegocioRepositoryImpl::recordarFila(const QString& idNegocio, const Json& fila) {
    std::lock_guard cerrojo(_mutexFilas);
    _filasLeidas[idNegocio] = fila;
}

// Picks from the remembered row just the columns about to be written. A column the row lacks
// counts as null; a business not read since this object was created gives no value, which makes
// escribir update without a comparison.
std::optional<Json> NegocioRepositoryImpl::valoresVistos(const QString& idNegocio, const Json& columnas) const {
    std::lock_guard cerrojo(_mutexFilas);
    const auto it = _filasLeidas.find(idNegocio);
    if (it == _filasLeidas.end()) {
        return std::nullopt;
    }
    Json vistos = Json::object();
    for (const auto& [columna, _] : columnas.items()) {
        vistos[columna] = it->second.contains(columna) ? it->second[columna] : Json();
    }
    return vistos;
}

// Brings both copies up to date after a save. The remembered row matters for the next form: if it
// kept the old values, that form would be compared with a state this device itself has already
// replaced.
void NegocioRepositoryImpl::mergeCacheNegocio(const QString& idNegocio, const Json& columnas) {
    {
        // The inner block releases the lock before the preferences are read and written.
        std::lock_guard cerrojo(_mutexFilas);
        if (const auto it = _filasLeidas.find(idNegocio); it != _filasLeidas.end()) {
            for (const auto& [clave, valor] : columnas.items()) {
                it->second[clave] = valor;
            }
        }
    }
    try {
        const auto texto = _preferences->getString(claveNegocio(idNegocio));
        // No copy is started from a few columns, since getCachedNegocio would then return a
        // business with most of its fields missing.
        if (!texto || texto->isEmpty()) {
            return;
        }
        Json copia = Json::parse(texto->toStdString());
        for (const auto& [clave, valor] : columnas.items()) {
            copia[clave] = valor;
        }
        _preferences->setString(claveNegocio(idNegocio), QString::fromStdString(copia.dump()));
    } catch (const std::exception&) {
        // The next successful read replaces the copy whole.
    }
}

// Common path of the setters. The order matters: the copies change and the signal sounds after the
// backend accepts the write, so an error, which is logged and rethrown, leaves them as they were.
void NegocioRepositoryImpl::escribir(const char* operacion, const QString& idNegocio, const Json& columnas,
                                     bool avisar) {
    // A form without changes sends nothing and signals nothing.
    if (columnas.empty()) {
        return;
    }
    try {
        // A form of several fields is written only over the values this device last read of them, so a stale
        // form never undoes another terminal's save; one column alone has nothing else to undo.
        const std::optional<Json> vistos = columnas.size() > 1 ? valoresVistos(idNegocio, columnas) : std::nullopt;
        // Three columns of a business read earlier go through the comparison; a single column, or
        // a business without a remembered row, is updated directly.
        if (vistos) {
            _escritura.guardarFormulario(idNegocio, *vistos, columnas);
        } else {
            _backend->from("negocios").update(columnas).eq("id", idNegocio).execute();
        }
    } catch (const core::KorvelException& error) {
        qWarning().noquote() << QStringLiteral("ERROR [NegocioRepositoryImpl.%1]:").arg(QLatin1String(operacion))
                             << idNegocio << error.what();
        throw;
    }
    mergeCacheNegocio(idNegocio, columnas);
    if (avisar) {
        _senal.sonar(idNegocio, SenalConfiguracion::kNegocio);
    }
}

// Compares with `visto`, the business the form was opened on, and not with `_filasLeidas`: a later
// getNegocio may have refreshed that row while the form still showed the older values.
void NegocioRepositoryImpl::updatePerfilNegocio(const domain::Negocio& visto, const QString& nombre,
                                                const std::optional<QString>& telefono,
                                                const std::optional<QString>& urlLogo,
                                                const std::optional<QString>& urlPortada) {
    const auto texto = [](const std::optional<QString>& valor) { return valor ? Json(valor->toStdString()) : Json(); };
    Json columnas{{"nombre", nombre.toStdString()}};
    Json vistos{{"nombre", visto.nombre.toStdString()}};
    // Fills both objects together, so that each column written has its earlier value to compare
    // with. A field without a new value stays out of both and keeps what is stored; an earlier
    // value that was absent is compared as null.
    const auto poner = [&](const char* columna, const std::optional<QString>& nuevo,
                           const std::optional<QString>& anterior) {
        if (nuevo) {
            columnas[columna] = nuevo->toStdString();
            vistos[columna] = texto(anterior);
        }
    };
    poner("telefono", telefono, visto.telefono);
    poner("url_logo", urlLogo, visto.urlLogo);
    poner("url_portada", urlPortada, visto.urlPortada);
    try {
        _escritura.guardarFormulario(visto.id, vistos, columnas);
    } catch (const core::KorvelException& error) {
        qWarning().noquote() << "ERROR [NegocioRepositoryImpl.updatePerfilNegocio]:" << visto.id << error.what();
        throw;
    }
    mergeCacheNegocio(visto.id, columnas);
    _senal.sonar(visto.id, SenalConfiguracion::kNegocio);
}

void NegocioRepositoryImpl::updateConfiguracionB2c(const QString& idNegocio, const domain::CambiosConfiguracionB2c& c) {
    Json columnas = Json::object();
    // Tests whether the optional holds something, not what it holds, so false and 0 are written
    // too. A field without a value is left out and stays as stored.
    const auto poner = [&columnas](const char* columna, const auto& valor) {
        if (valor) {
            columnas[columna] = *valor;
        }
    };
    poner("b2c_domicilio_habilitado", c.b2cDomicilioHabilitado);
    poner("b2c_recoger_habilitado", c.b2cRecogerHabilitado);
    poner("b2c_margen_recoger_minutos", c.b2cMargenRecogerMinutos);
    poner("tarifa_envio_llevar", c.tarifaEnvioLlevar);
    // The clear flag exists because an absent value already means "leave as it is". It wins over a
    // value: with the flag set and a minimum of 200 given, null is written.
    if (c.clearEnvioGratisMinimo) {
        columnas["envio_gratis_minimo"] = nullptr;
    } else {
        poner("envio_gratis_minimo", c.envioGratisMinimo);
    }
    poner("b2c_anticipo_pedido_obligatorio", c.b2cAnticipoPedidoObligatorio);
    if (c.clearAnticipoPedidoMontoMinimo) {
        columnas["b2c_anticipo_pedido_monto_minimo"] = nullptr;
    } else {
        poner("b2c_anticipo_pedido_monto_minimo", c.b2cAnticipoPedidoMontoMinimo);
    }
    poner("b2c_anticipo_recoger_obligatorio", c.b2cAnticipoRecogerObligatorio);
    poner("b2c_porcentaje_anticipo_pedido", c.b2cPorcentajeAnticipoPedido);
    poner("capacidad_simultanea_reserva", c.capacidadSimultaneaReserva);
    poner("intervalo_reserva_minutos", c.intervaloReservaMinutos);
    poner("anticipo_reserva_obligatorio", c.anticipoReservaObligatorio);
    poner("porcentaje_anticipo_reserva", c.porcentajeAnticipoReserva);
    poner("reservas_mesa_b2c_activas", c.reservasMesaB2cActivas);
    poner("anticipo_reserva_mesa", c.anticipoReservaMesa);
    poner("duracion_reserva_mesa_minutos", c.duracionReservaMesaMinutos);
    poner("minutos_aviso_reserva_mesa", c.minutosAvisoReservaMesa);
    // If no field was given, `columnas` is still an empty object and escribir returns at once.
    escribir("updateConfiguracionB2c", idNegocio, columnas);
}

// The five transfer columns are written on each call, so `d` must carry all of them: leaving out
// `instrucciones` sets that column to null, while leaving out one of the three optional fields
// below keeps its stored value.
void NegocioRepositoryImpl::updateDatosTransferencia(const QString& idNegocio, const domain::DatosTransferencia& d) {
    Json columnas{{"transferencia_activa", d.activa},
                  {"transferencia_banco", d.banco.trimmed().toStdString()},
                  {"transferencia_cuenta_clabe", d.cuentaClabe.trimmed().toStdString()},
                  {"transferencia_beneficiario", d.beneficiario.trimmed().toStdString()},
                  {"transferencia_instrucciones", textoONulo(d.instrucciones)}};
    if (d.porcentajeAnticipoReserva) {
        columnas["porcentaje_anticipo_reserva"] = *d.porcentajeAnticipoReserva;
    }
    if (d.anticipoReservaObligatorio) {
        columnas["anticipo_reserva_obligatorio"] = *d.anticipoReservaObligatorio;
    }
    if (d.telefono) {
        columnas["telefono"] = d.telefono->trimmed().toStdString();
    }
    escribir("updateDatosTransferencia", idNegocio, columnas);
}

// The five loyalty columns are saved as one form, so they go through the comparison in escribir
// whenever the business has been read before.
void NegocioRepositoryImpl::updateConfiguracionFidelidad(const QString& idNegocio,
                                                         const domain::ConfiguracionFidelidad& f) {
    escribir("updateConfiguracionFidelidad", idNegocio,
             Json{{"fidelidad_activa", f.activa},
                  {"fidelidad_porcentaje_acumulacion", f.porcentajeAcumulacion},
                  {"fidelidad_valor_punto", f.valorPunto},
                  {"fidelidad_vencimiento_meses", f.vencimientoMeses},
                  {"fidelidad_minimo_puntos_canje", f.minimoPuntosCanje}});
}

// One column alone, so escribir updates it without comparing: the last terminal to write wins. The
// same holds for the single-column setters below.
void NegocioRepositoryImpl::setB2cHabilitado(const QString& idNegocio, bool habilitado) {
    escribir("setB2cHabilitado", idNegocio, Json{{"b2c_habilitado", habilitado}});
}

void NegocioRepositoryImpl::marcarOnboardingCompletado(const QString& idNegocio) {
    escribir("marcarOnboardingCompletado", idNegocio, Json{{"onboarding_completado", true}});
}

// updateConfiguracionB2c and updateDatosTransferencia can write this same column as part of their
// forms.
void NegocioRepositoryImpl::updateAnticipoReservaObligatorio(const QString& idNegocio, bool obligatorio) {
    escribir("updateAnticipoReservaObligatorio", idNegocio, Json{{"anticipo_reserva_obligatorio", obligatorio}});
}

void NegocioRepositoryImpl::updatePorcentajeAnticipoReserva(const QString& idNegocio, int porcentaje) {
    escribir("updatePorcentajeAnticipoReserva", idNegocio, Json{{"porcentaje_anticipo_reserva", porcentaje}});
}

// Writes the level to `negocios` first and then mirrors it in the realtime database. An error in
// the first write reaches the caller and the mirror is not touched.
void NegocioRepositoryImpl::actualizarDemandaActual(const QString& idNegocio, const QString& nivel) {
    // The demand level changes through the day; it is not a setting the other terminals re-read for.
    escribir("actualizarDemandaActual", idNegocio, Json{{"demanda_actual", nivel.toStdString()}}, false);
    // Without a realtime database the saved column is the whole result.
    if (!_realtime) {
        return;
    }
    try {
        _realtime->set("negocios/" + idNegocio.toStdString() + "/demanda_actual", nivel.toStdString());
    } catch (const std::exception& error) {
        // The level is already stored by now, so a failed mirror is logged and the call still
        // counts as done.
        qWarning().noquote() << "ERROR best-effort al actualizar demanda_actual en Firebase:" << error.what();
    }
}

} // namespace korvel::data
