/*
 * Reads and writes a business's settings row in erp_configuracion, keyed by id_negocio. A full
 * save and a partial update both upsert on that key and build their result from the row the
 * backend sends back, not from what was sent. The payroll period goes through a stored procedure
 * instead, and the full save strips its two columns. Backend failures are logged here with the
 * operation that failed and then thrown on, so callers must handle them.
 */
#include "app/data/datasources/remote/erp_configuracion_remote_data_source.h"

#include "app/core/json/json_write.h"
#include "app/data/datasources/remote/columnas_nuevas.h"
#include "app/data/datasources/remote/errores_remotos.h"
#include "app/data/models/erp/erp_configuracion_model.h"
#include "app/platform/backend/backend_client.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcErpConfiguracion, "korvel.erp.configuracion", QtInfoMsg)

namespace korvel::data {

namespace json = core::json;

ErpConfiguracionRemoteDataSource::ErpConfiguracionRemoteDataSource(std::shared_ptr<platform::BackendClient> backend)
    : _backend(std::move(backend)) {}

// guardarConfiguracion passes these names to the write helper as the columns it may drop; a name
// not listed here, such as id_negocio, is not offered for dropping.
QStringList ErpConfiguracionRemoteDataSource::columnasNuevas() {
    return {QStringLiteral("bono_puntualidad_activo"), QStringLiteral("bono_puntualidad_monto"),
            QStringLiteral("bono_puntualidad_retardos_perdida"), QStringLiteral("bono_puntualidad_pierde_por_falta"),
            QStringLiteral("tolerancia_retardo_default")};
}

std::optional<domain::ErpConfiguracion>
ErpConfiguracionRemoteDataSource::getConfiguracion(const QString& idNegocio) const {
    try {
        const auto fila = _backend->from("erp_configuracion").select("*").eq("id_negocio", idNegocio).maybeSingle();
        // No row is a normal answer, told apart from a failed read, which throws.
        if (!fila) {
            return std::nullopt;
        }
        return ErpConfiguracionModel::fromMap(*fila);
    } catch (const std::exception& error) {
        qCWarning(lcErpConfiguracion).noquote()
            << "[ErpConfiguracionRemoteDataSource] Error al obtener configuración:" << textoError(error);
        throw;
    }
}

domain::ConfiguracionGuardada
ErpConfiguracionRemoteDataSource::guardarConfiguracion(const domain::ErpConfiguracion& configuracion) const {
    json::Json fila = ErpConfiguracionModel::fromEntity(configuracion).toMap();
    // Erasing rather than sending null matters: an upsert leaves absent columns as stored, while a
    // null would overwrite them.
    fila.erase("dia_corte_nomina");
    fila.erase("fecha_inicio_nomina");
    domain::ConfiguracionGuardada guardada;
    const json::Json leida = escribirSinColumnasDesconocidas(
        std::move(fila), columnasNuevas(),
        [&](const json::Json& datos) {
            // Caught inside the lambda so that each failed attempt is logged, even one the helper
            // recovers from by retrying; the rethrow is what lets the helper see the error.
            try {
                return _backend->from("erp_configuracion").upsert(datos, "id_negocio").select("*").single();
            } catch (const std::exception& error) {
                qCWarning(lcErpConfiguracion).noquote()
                    << "[ErpConfiguracionRemoteDataSource] Error al guardar configuración:" << textoError(error);
                throw;
            }
        },
        guardada.columnasOmitidas);
    if (!guardada.columnasOmitidas.isEmpty()) {
        qCWarning(lcErpConfiguracion).noquote()
            << "[ErpConfiguracionRemoteDataSource] Configuración guardada sin las columnas"
            << guardada.columnasOmitidas;
    }
    guardada.configuracion = ErpConfiguracionModel::fromMap(leida);
    return guardada;
}

domain::ErpConfiguracion
ErpConfiguracionRemoteDataSource::actualizarCampos(const QString& idNegocio,
                                                   const domain::CambioConfiguracionErp& cambio) const {
    // The defaults only serve to turn cambio into column values; those it does not set never leave
    // this method, because fila receives just the copied columns.
    domain::ErpConfiguracion valores = domain::ErpConfiguracion::porDefecto(idNegocio);
    cambio.aplicarA(valores);
    const json::Json completa = ErpConfiguracionModel::fromEntity(valores).toMap();
    json::Json fila = json::Json::object();
    const auto copiar = [&](const char* columna) { fila[columna] = completa.at(columna); };
    copiar("id_negocio");
    copiar("actualizado_en");
    // Each setting needs its own branch here: one added to cambio without it would be applied to
    // valores but never sent.
    if (cambio.exigirPinErp) {
        copiar("exigir_pin_erp");
    }
    // One setting fills two columns, so this method always sends symbol and code together.
    if (cambio.moneda) {
        copiar("moneda_simbolo");
        copiar("moneda_codigo");
    }
    if (cambio.idGrupoPredeterminado) {
        copiar("id_grupo_predeterminado");
    }
    if (cambio.prorrateoPredeterminado) {
        copiar("prorrateo_predeterminado");
    }
    if (cambio.diasAnticipacionRecordatorio) {
        copiar("dias_anticipacion_recordatorio");
    }
    if (cambio.notificacionesLocales) {
        copiar("notificaciones_locales");
    }
    try {
        return ErpConfiguracionModel::fromMap(
            _backend->from("erp_configuracion").upsert(fila, "id_negocio").select("*").single());
    } catch (const std::exception& error) {
        qCWarning(lcErpConfiguracion).noquote()
            << "[ErpConfiguracionRemoteDataSource] Error al guardar configuración:" << textoError(error);
        throw;
    }
}

void ErpConfiguracionRemoteDataSource::reiniciarPeriodoNomina(int diaCorte, const QDateTime& inicioPeriodo,
                                                              const QString& idNegocio, bool reiniciarSaldos) const {
    // Only a UTC time carries its zone in the text: 06:00 UTC ends in T06:00:00.000Z, while 06:00
    // in another time spec ends in T06:00:00.000 with no offset.
    const QString inicio = inicioPeriodo.timeSpec() == Qt::UTC
                               ? inicioPeriodo.toString(Qt::ISODateWithMs)
                               : inicioPeriodo.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    try {
        // Cut day, start and balance reset travel in one call, not as separate writes.
        _backend->rpc("reiniciar_periodo_nomina", {{"p_id_negocio", idNegocio.toStdString()},
                                                   {"p_dia_corte", diaCorte},
                                                   {"p_fecha_inicio", inicio.toStdString()},
                                                   {"p_reiniciar_saldos", reiniciarSaldos}});
    } catch (const std::exception& error) {
        qCWarning(lcErpConfiguracion).noquote()
            << "[ErpConfiguracionRemoteDataSource] Error al reiniciar periodo nómina:" << textoError(error);
        throw;
    }
}

} // namespace korvel::data
