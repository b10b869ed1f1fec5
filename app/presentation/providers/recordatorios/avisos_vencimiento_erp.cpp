#include "app/presentation/providers/recordatorios/avisos_vencimiento_erp.h"

#include "app/core/json/json.h"
#include "app/core/utils/clock.h"
#include "app/data/models/local/valor_local_cache.h"
#include "app/domain/entities/erp/dias_hasta_vencimiento.h"
#include "app/platform/local_store/local_collection.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/recordatorios/insignia_vencimiento.h"

#include <QDebug>

#include <algorithm>

namespace korvel::ui {

namespace json = core::json;
using data::ValorLocalCache;

namespace {

const QString kSeparador = QStringLiteral(" — ");

QString claveStore(const QString& idNegocio) {
    return QStringLiteral("avisos_vencimiento_erp:") + idNegocio;
}

QString textoFecha(const QDate& fecha) {
    return fecha.toString(Qt::ISODate);
}

// Earliest first, keeping the list's order for equal dates.
void porFecha(std::vector<AvisoVencimiento>& avisos, std::size_t desde) {
    std::stable_sort(avisos.begin() + static_cast<std::ptrdiff_t>(desde), avisos.end(),
                     [](const AvisoVencimiento& a, const AvisoVencimiento& b) { return a.fecha < b.fecha; });
}

} // namespace

std::vector<AvisoVencimiento> vencimientosParaAvisar(const QString& idNegocio,
                                                     const std::vector<domain::ErpRecordatorio>& recordatorios,
                                                     const std::vector<domain::PagoHabitual>& pagos,
                                                     int diasAnticipacion, const QDate& hoy) {
    std::vector<AvisoVencimiento> avisos;
    const int anticipacion = std::max(0, diasAnticipacion);
    for (const domain::ErpRecordatorio& r : recordatorios) {
        if (r.idNegocio != idNegocio || !r.esPendiente() || !r.notificarLocal ||
            domain::diasHastaVencimiento(r.fechaLimite, hoy) > anticipacion) {
            continue;
        }
        avisos.push_back({QStringLiteral("recordatorio:") + r.idRecordatorio, r.fechaLimite.date(),
                          r.titulo + kSeparador + textoVencimientoRecordatorio(r, hoy)});
    }
    porFecha(avisos, 0);
    const std::size_t inicioPagos = avisos.size();
    for (const domain::PagoHabitual& p : pagos) {
        if (p.idNegocio != idNegocio || !p.activo ||
            domain::diasHastaVencimiento(p.proximaFecha, hoy) > std::max(0, p.recordatorioDiasAntes)) {
            continue;
        }
        avisos.push_back({QStringLiteral("pago:") + p.idPagoHabitual, p.proximaFecha.date(),
                          p.nombre + kSeparador + textoVencimientoPagoHabitual(p, hoy)});
    }
    porFecha(avisos, inicioPagos);
    return avisos;
}

AvisosVencimientoErp::AvisosVencimientoErp(platform::LocalStore& store,
                                           std::shared_ptr<ErpConfiguracionProvider> configuracion, Sink sink)
    : AvisosVencimientoErp(
          store,
          [configuracion = std::move(configuracion)]() -> std::optional<domain::ErpConfiguracion> {
              return configuracion ? configuracion->configuracion() : std::nullopt;
          },
          std::move(sink)) {}

AvisosVencimientoErp::AvisosVencimientoErp(platform::LocalStore& store, FuenteConfiguracion configuracion, Sink sink)
    : _store(store), _configuracion(std::move(configuracion)), _sink(std::move(sink)) {}

void AvisosVencimientoErp::alimentar(const QString& idNegocio,
                                     const std::vector<domain::ErpRecordatorio>& recordatorios,
                                     const std::vector<domain::PagoHabitual>& pagos) {
    try {
        pasada(idNegocio, recordatorios, pagos);
    } catch (const std::exception& error) {
        qWarning().noquote() << "[AvisosVencimientoErp] Aviso no mostrado:" << QString::fromUtf8(error.what());
    } catch (...) {
        qWarning().noquote() << "[AvisosVencimientoErp] Aviso no mostrado";
    }
}

void AvisosVencimientoErp::pasada(const QString& idNegocio, const std::vector<domain::ErpRecordatorio>& recordatorios,
                                  const std::vector<domain::PagoHabitual>& pagos) {
    if (idNegocio.isEmpty() || !_configuracion) {
        return;
    }
    const std::optional<domain::ErpConfiguracion> configuracion = _configuracion();
    if (!configuracion || configuracion->idNegocio != idNegocio || !configuracion->notificacionesLocales) {
        return;
    }
    const std::vector<AvisoVencimiento> vencidos = vencimientosParaAvisar(
        idNegocio, recordatorios, pagos, configuracion->diasAnticipacionRecordatorio, core::Clock::now().date());
    if (vencidos.empty()) {
        return;
    }
    const QHash<QString, QString>& yaMostrados = mostrados(idNegocio);
    std::vector<const AvisoVencimiento*> nuevos;
    for (const AvisoVencimiento& aviso : vencidos) {
        const auto it = yaMostrados.constFind(aviso.clave);
        if (it == yaMostrados.cend() || *it != textoFecha(aviso.fecha)) {
            nuevos.push_back(&aviso);
        }
    }
    if (nuevos.empty()) {
        return;
    }
    QString texto;
    if (nuevos.size() > kMaxLineas) {
        texto = QStringLiteral("Tienes %1 vencimientos pendientes en el ERP.").arg(nuevos.size());
    } else {
        QStringList lineas;
        for (const AvisoVencimiento* aviso : nuevos) {
            lineas << aviso->linea;
        }
        texto = lineas.join(u'\n');
    }
    if (_sink) {
        _sink(texto);
    }
    QHash<QString, QString> actualizados = yaMostrados;
    for (const AvisoVencimiento* aviso : nuevos) {
        actualizados.insert(aviso->clave, textoFecha(aviso->fecha));
    }
    guardarMostrados(idNegocio, actualizados);
}

const QHash<QString, QString>& AvisosVencimientoErp::mostrados(const QString& idNegocio) {
    const auto fila = platform::LocalCollection<ValorLocalCache>(_store).byId(
        ValorLocalCache{claveStore(idNegocio), {}, {}}.isarId());
    const QString texto = fila && fila->clave == claveStore(idNegocio) ? fila->valorJson : QString();
    if (idNegocio == _negocioLeido && texto == _textoLeido) {
        return _mostrados;
    }
    QHash<QString, QString> leidos;
    if (!texto.isEmpty()) {
        // A damaged value throws here: nothing is shown rather than everything again.
        const json::Json lista = json::Json::parse(texto.toStdString());
        for (const json::Json& entrada : lista) {
            if (!entrada.is_string()) {
                continue;
            }
            const QString par = QString::fromStdString(entrada.get<std::string>());
            const qsizetype igual = par.lastIndexOf(u'=');
            if (igual > 0) {
                leidos.insert(par.left(igual), par.mid(igual + 1));
            }
        }
    }
    _negocioLeido = idNegocio;
    _textoLeido = texto;
    _mostrados = std::move(leidos);
    return _mostrados;
}

void AvisosVencimientoErp::guardarMostrados(const QString& idNegocio, const QHash<QString, QString>& mostrados) {
    json::Json lista = json::Json::array();
    for (auto it = mostrados.cbegin(); it != mostrados.cend(); ++it) {
        lista.push_back((it.key() + u'=' + it.value()).toStdString());
    }
    const QString texto = QString::fromStdString(lista.dump());
    platform::LocalCollection<ValorLocalCache>(_store).put(
        ValorLocalCache{claveStore(idNegocio), texto, QDateTime::currentDateTimeUtc()});
    _negocioLeido = idNegocio;
    _textoLeido = texto;
    _mostrados = mostrados;
}

} // namespace korvel::ui
