/*
 * Merges two sources of refused records, the rows the sync manager set aside and those the cash
 * repository reports, into one list, and retries or discards a single record. A reload gathers
 * both sources on the worker, turns each into the same struct with Spanish texts, and publishes
 * the list through changed(). An action marks its record as busy, goes to the sync manager or the
 * cash repository by origin, and ends in one shared closing step that logs or triggers a sync and
 * then reloads. Worker lambdas get copies of the dependencies and leave the provider's own fields
 * to the callbacks.
 */
#include "app/presentation/providers/registros_no_sincronizados_provider.h"

#include "app/core/utils/formatters.h"
#include "app/data/models/local/registro_aparcado_cache.h"
#include "app/data/services/sync/sync_manager.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/repositories/cortes_caja_repository.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>
#include <QPromise>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>

namespace korvel::ui {

namespace {

// The origin's number comes first, so the same kind and id from the two sources stay apart: a cash
// "corte" with id "7" gives "1:corte:7", and one from the sync list would give "0:corte:7".
QString claveDe(const RegistroNoSincronizado& r) {
    return QString::number(static_cast<int>(r.origen)) + u':' + r.tipo + u':' + r.idRegistro;
}

// The code in a backend error's text ("... (code 42501, details: ...)").
QString codigoEnTexto(const QString& texto) {
    // Takes five to eight capitals or digits after the word "code", so "(code 42501, details: x)"
    // yields "42501". Text without such a run gives an empty string, which callers treat as no
    // code.
    static const QRegularExpression patron(QStringLiteral("\\bcode ([0-9A-Z]{5,8})\\b"));
    const auto m = patron.match(texto);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The message before the backend's "(code ...)" part.
QString mensajeSinDetalles(const QString& texto) {
    // Cuts at the first " (code ", so "Caja cerrada (code P0001, details: x)" becomes "Caja
    // cerrada". Text without that mark comes back whole, only trimmed.
    const auto corte = texto.indexOf(QStringLiteral(" (code "));
    return (corte >= 0 ? texto.left(corte) : texto).trimmed();
}

} // namespace

QString claseRegistro(const QString& tipo) {
    if (tipo == u"venta") {
        return QStringLiteral("Venta");
    }
    if (tipo == u"mutacion") {
        return QStringLiteral("Cambio operativo");
    }
    if (tipo == u"corte") {
        return QStringLiteral("Corte de caja");
    }
    if (tipo == u"movimiento") {
        return QStringLiteral("Movimiento de caja");
    }
    QString texto = QString(tipo).replace(u'_', u' ').trimmed();
    // A kind that is empty or made only of underscores ends up empty here; without this exit,
    // texto[0] below would index an empty string.
    if (texto.isEmpty()) {
        return QStringLiteral("Registro");
    }
    texto[0] = texto[0].toUpper();
    return texto;
}

// A code passed in wins over one found in the text. The order of the tests matters: 23505 and
// 23503 have their own sentences and must come before the "23" prefix, which would otherwise
// swallow them. A P0001 with no message of its own matches none of the later tests and gets the
// closing general sentence.
QString motivoEnEspanol(const QString& codigo, const QString& motivo) {
    const QString code = codigo.isEmpty() ? codigoEnTexto(motivo) : codigo;
    if (code == u"P0001") {
        // The procedures' own refusals are written for the user.
        const QString propio = mensajeSinDetalles(motivo);
        if (!propio.isEmpty()) {
            return propio;
        }
    }
    if (code == u"42501") {
        return QStringLiteral("El servidor no permite guardar este registro para este negocio o usuario.");
    }
    if (code == u"23505") {
        return QStringLiteral("El servidor ya tiene un registro con los mismos datos.");
    }
    if (code == u"23503") {
        return QStringLiteral("El registro hace referencia a algo que no existe en el servidor.");
    }
    if (code.startsWith(u"23") || code.startsWith(u"22")) {
        return QStringLiteral("El servidor rechazó los datos del registro por no ser válidos.");
    }
    if (code.startsWith(u"PGRST")) {
        return QStringLiteral("El servidor no reconoce la forma del registro.");
    }
    // The text goes through unchanged only if it has no "(code " part at all. One whose code the
    // pattern could not read, such as "(code 12)", falls to the general sentence instead.
    if (code.isEmpty() && !motivo.trimmed().isEmpty() && !motivo.contains(QStringLiteral("(code "))) {
        // A refusal this program wrote itself ("El corte no existe en el servidor.").
        return motivo.trimmed();
    }
    return QStringLiteral("El servidor rechazó este registro.");
}

QString RegistroNoSincronizado::descripcion() const {
    QString texto = clase.toLower();
    if (folio && !folio->isEmpty()) {
        texto += QStringLiteral(" ") + *folio;
    }
    // Tests whether an amount is present, not its value, so an amount of 0 is still printed.
    if (monto) {
        texto += QStringLiteral(" por ") + core::formatMoney(*monto);
    }
    return texto;
}

RegistrosNoSincronizadosProvider::RegistrosNoSincronizadosProvider(Dependencias dependencias, QObject* parent)
    : QObject(parent), _d(std::move(dependencias)) {
    // With a single thread, reads and cash writes run one after another, so a reload never reads
    // the cash queue while one of this provider's own cash writes is half done.
    _pool.setMaxThreadCount(1);
    if (_d.sync) {
        connect(_d.sync.get(), &data::SyncManager::registrosApartadosChanged, this,
                &RegistrosNoSincronizadosProvider::recargar);
        // A pass may refuse cash records; it says so only through its end.
        connect(_d.sync.get(), &data::SyncManager::passFinished, this, &RegistrosNoSincronizadosProvider::recargar);
    }
}

RegistrosNoSincronizadosProvider::~RegistrosNoSincronizadosProvider() {
    // Blocks until the reads and cash writes already queued have ended.
    _pool.waitForDone();
}

bool RegistrosNoSincronizadosProvider::ocupado(const RegistroNoSincronizado& registro) const {
    return _ocupados.contains(claveDe(registro));
}

QFuture<void> RegistrosNoSincronizadosProvider::recargar() {
    // The number ties this read to its callback, and the dependencies are copied to locals so that
    // the worker lambda does not need the provider itself.
    const quint64 lectura = ++_lectura;
    _cargando = true;
    auto sync = _d.sync;
    auto cortes = _d.cortes;
    auto ventaEnCola = _d.ventaEnCola;
    return enSegundoPlano(
        this, &_pool,
        [sync, cortes, ventaEnCola] {
            std::vector<RegistroNoSincronizado> registros;
            if (sync) {
                for (const data::RegistroAparcadoCache& fila : sync->registrosApartados()) {
                    RegistroNoSincronizado r;
                    r.origen = RegistroNoSincronizado::Origen::sincronizacion;
                    r.tipo = fila.tipo;
                    r.idRegistro = fila.idRegistro;
                    r.clase = claseRegistro(fila.tipo);
                    r.creadoEn = fila.creadoEn;
                    // These rows are given no separate code, so an empty one is passed and
                    // motivoEnEspanol looks for it in the text.
                    r.motivo = motivoEnEspanol(QString(), fila.motivo);
                    r.descartable = data::SyncManager::puedeDescartar(fila.tipo);
                    // Only sales are looked up in the queue. If the sale is not found, the record
                    // keeps the row's own time and has neither folio nor amount. If it is found,
                    // the offline folio is preferred, and its time replaces the row's only when
                    // valid.
                    if (fila.tipo == u"venta" && ventaEnCola) {
                        if (const auto venta = ventaEnCola(fila.idRegistro)) {
                            r.folio = venta->folioOffline.value_or(venta->folio);
                            r.monto = venta->total;
                            if (venta->creadoEn.isValid()) {
                                r.creadoEn = venta->creadoEn;
                            }
                        }
                    }
                    registros.push_back(std::move(r));
                }
            }
            if (cortes) {
                for (const domain::RegistroCajaRechazado& fila : cortes->getRegistrosRechazados()) {
                    // descartable is not set for cash records, so they keep the struct's default
                    // of true.
                    RegistroNoSincronizado r;
                    r.origen = RegistroNoSincronizado::Origen::caja;
                    r.tipo = fila.tipo;
                    r.idRegistro = fila.idRegistro;
                    r.clase = claseRegistro(fila.tipo);
                    r.monto = fila.monto;
                    const auto hecho = fila.hechoEn();
                    r.creadoEn = hecho ? hecho->toLocalTime() : fila.rechazadoEn;
                    r.motivo = motivoEnEspanol(fila.codigo, fila.motivo);
                    registros.push_back(std::move(r));
                }
            }
            // Oldest first. The sort is stable, so records with equal times keep the order they
            // were added in, sync rows before cash ones.
            std::stable_sort(registros.begin(), registros.end(),
                             [](const auto& a, const auto& b) { return a.creadoEn < b.creadoEn; });
            return registros;
        },
        [this, lectura](const Resultado<std::vector<RegistroNoSincronizado>>& r) {
            // With reads 4 and 5 under way, the answer to 4 finds _lectura at 5 and is dropped
            // whole. _cargando then stays true until 5 answers.
            if (lectura != _lectura) {
                return;
            }
            _cargando = false;
            if (r.ok()) {
                _registros = *r.valor;
            } else {
                // A failed read keeps the previous list, but the loading flag is still cleared and
                // listeners are still told.
                qWarning().noquote() << "[RegistrosNoSincronizados] No se pudieron leer:" << r.error;
            }
            emit changed();
        });
}

QFuture<bool> RegistrosNoSincronizadosProvider::reintentar(const RegistroNoSincronizado& registro) {
    return actuar(registro, false);
}

QFuture<bool> RegistrosNoSincronizadosProvider::descartar(const RegistroNoSincronizado& registro) {
    return actuar(registro, true);
}

// The result says whether the action took effect. A refused start returns false at once, with no
// reload and no signal; descartable is checked only for a discard, not for a retry.
QFuture<bool> RegistrosNoSincronizadosProvider::actuar(const RegistroNoSincronizado& registro, bool descartar) {
    const QString clave = claveDe(registro);
    // One action per record at a time: a second tap while the first runs does nothing.
    if (_ocupados.contains(clave) || (descartar && !registro.descartable)) {
        return QtFuture::makeReadyFuture(false);
    }
    // Marked before the signal, so listeners that ask ocupado() while handling it already get
    // true.
    _ocupados.insert(clave);
    emit changed();
    // Both routes must end here, or the record would stay marked as busy. The record is captured
    // by value because the cash route finishes later, when the caller's reference may be gone. A
    // failed action also reloads, but logs nothing and triggers no sync.
    const auto terminar = [this, clave, registro, descartar](bool hecho) {
        _ocupados.remove(clave);
        if (hecho && descartar) {
            registrarDescarte(registro);
        }
        if (hecho && !descartar && _d.sync) {
            _d.sync->triggerSync();
        }
        recargar();
        return hecho;
    };
    // Records from the sync list are handled on the calling thread and return a finished future.
    // Without a sync manager the result is false, and terminar still runs to lift the mark.
    if (registro.origen == RegistroNoSincronizado::Origen::sincronizacion) {
        const bool hecho = _d.sync && (descartar ? _d.sync->descartarApartado(registro.tipo, registro.idRegistro)
                                                 : _d.sync->devolverACola(registro.tipo, registro.idRegistro));
        return QtFuture::makeReadyFuture(terminar(hecho));
    }
    // QPromise cannot be copied, so the callback shares it through a pointer.
    auto promesa = std::make_shared<QPromise<bool>>();
    promesa->start();
    auto cortes = _d.cortes;
    enSegundoPlano(
        this, &_pool,
        [cortes, registro, descartar] {
            if (!cortes) {
                return false;
            }
            return descartar ? cortes->descartarRechazado(registro.tipo, registro.idRegistro)
                             : cortes->devolverRechazadoACola(registro.tipo, registro.idRegistro);
        },
        [promesa, terminar](const Resultado<bool>& r) {
            // ok() is tested first, so the value is not read after a failure, which reaches the
            // caller as false. The reload has already been requested when the result is published.
            promesa->addResult(terminar(r.ok() && *r.valor));
            promesa->finish();
        });
    return promesa->future();
}

void RegistrosNoSincronizadosProvider::registrarDescarte(const RegistroNoSincronizado& registro) {
    if (!_d.actividad) {
        return;
    }
    // The author's event is the base, and the fields set below overwrite it. Without an author
    // function, the business and operator stay blank.
    RegistroActividadProvider::Evento e = _d.autor ? _d.autor() : RegistroActividadProvider::Evento{};
    e.tipoEvento = QStringLiteral("registro_descartado");
    e.titulo = QStringLiteral("Registro no sincronizado descartado");
    // Both texts are filled in by a single arg() call, so a "%1" or "%2" inside the description is
    // not taken for a placeholder.
    e.descripcion =
        QStringLiteral("Se descartó %1 que el servidor rechazó: %2").arg(registro.descripcion(), registro.motivo);
    e.monto = registro.monto.value_or(0.0);
    e.metodoAutorizacion = QStringLiteral("admin_directo");
    e.folio = registro.folio;
    if (registro.tipo == u"venta") {
        e.idVenta = registro.idRegistro;
    }
    // Starts from an empty object, dropping any details the author's event brought. The id is
    // stored here for every kind, while idVenta is set only for sales.
    e.detallesJson = nlohmann::ordered_json::object();
    e.detallesJson["tipo"] = registro.tipo.toStdString();
    e.detallesJson["id_registro"] = registro.idRegistro.toStdString();
    e.detallesJson["motivo"] = registro.motivo.toStdString();
    (void)_d.actividad->registrarEvento(e);
}

} // namespace korvel::ui
