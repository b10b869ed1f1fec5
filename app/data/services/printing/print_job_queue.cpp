#include "app/data/services/printing/print_job_queue.h"

#include "app/data/models/local/impresion_pendiente_cache.h"
#include "app/data/services/printing/impresion_rechazada_exception.h"
#include "app/platform/escpos/generator.h"
#include "app/platform/local_store/local_collection.h"
#include "app/platform/local_store/local_store.h"

#include <QDebug>
#include <QPromise>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <algorithm>

namespace korvel::data {

using domain::PrinterConfig;
using Cache = ImpresionPendienteCache;

struct PrintJobQueue::Job {
    QString id;
    Solicitud solicitud;
    QString key;
    QDateTime creadoEn;
    QPromise<PrintResult> promise;
    bool resolved = false;
    bool running = false; // a run whose caller a watchdog may have to answer (GUI thread)
    bool queued = false;  // in its lane or running, until its outcome is handled (under the lanes' lock)
    bool retry = false;   // the original caller has its answer; a success is announced by signal
    int intentos = 0;
    QString estado = QStringLiteral("espera");
    QString motivo;
    QTimer* retryTimer = nullptr;
    quint64 attempt = 0; // which run a watchdog belongs to
};

namespace {

const QString kEspera = QStringLiteral("espera");
const QString kReintentando = QStringLiteral("reintentando");
const QString kFallo = QStringLiteral("fallo");
const QString kIncierto = QStringLiteral("incierto");
constexpr std::size_t kFirstCommitJobs = 8;
constexpr std::size_t kMaxCommitJobs = 512;

Cache toRow(const QString& id, const PrintJobQueue::Solicitud& s, const QDateTime& creadoEn, const QString& estado,
            const QString& motivo, int intentos) {
    Cache row;
    row.idTrabajo = id;
    row.idNegocio = s.idNegocio;
    row.impresoraJson = QString::fromStdString(s.impresora.toJson().dump());
    row.bytes = s.bytes;
    row.descripcion = s.descripcion;
    row.estado = estado;
    row.motivo = motivo;
    row.intentos = intentos;
    row.idVenta = s.idVenta;
    row.creadoEn = creadoEn;
    return row;
}

} // namespace

QString TrabajoImpresion::estadoTexto() const {
    if (estado == kReintentando) {
        return QStringLiteral("Reintentando");
    }
    if (estado == kFallo) {
        return QStringLiteral("Falló: ") + motivo;
    }
    if (estado == kIncierto) {
        return QStringLiteral("Puede haberse impreso");
    }
    return QStringLiteral("En espera");
}

PrintJobQueue::PrintJobQueue(Runner runner, platform::LocalStore* store, Options options, QObject* parent)
    : QObject(parent), _runner(std::move(runner)), _store(store), _options(options) {
    _lanesPool.setMaxThreadCount(32);
    _lanesPool.setExpiryTimeout(30000);
    _storePool.setMaxThreadCount(1);
}

PrintJobQueue::~PrintJobQueue() {
    esperarTodo();
}

void PrintJobQueue::esperarTodo() {
    _lanesPool.waitForDone();
    _storePool.waitForDone();
}

QString PrintJobQueue::lockKey(const PrinterConfig& printer) {
    const QString address = printer.address.trimmed();
    if (address.isEmpty()) {
        return QStringLiteral("id:") + printer.id;
    }
    return domain::toWire(printer.type) + u':' + address.toLower() + u':' + QString::number(printer.port);
}

QByteArray PrintJobQueue::sinPulsoCajon(const QByteArray& bytes) {
    static const QByteArray pulse = platform::escpos::Generator::drawerKick();
    static const QByteArray pin2 = pulse.left(5);
    static const QByteArray pin5 = pulse.mid(5);
    QByteArray out = bytes;
    out.replace(pulse, QByteArray());
    out.replace(pin2, QByteArray());
    out.replace(pin5, QByteArray());
    return out;
}

QFuture<PrintResult> PrintJobQueue::enviar(Solicitud solicitud) {
    auto job = std::make_shared<Job>();
    job->promise.start();
    QFuture<PrintResult> future = job->promise.future();
    if (solicitud.bytes.isEmpty()) {
        PrintResult result;
        result.estado = PrintResult::Estado::rechazado;
        result.motivo = QStringLiteral("No hay datos para imprimir.");
        resolve(*job, result);
        return future;
    }
    job->id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    job->key = lockKey(solicitud.impresora);
    job->creadoEn = QDateTime::currentDateTime();
    job->solicitud = std::move(solicitud);
    _toStore.push_back(job);
    if (!_flushScheduled) {
        _flushScheduled = true;
        QMetaObject::invokeMethod(this, &PrintJobQueue::flush, Qt::QueuedConnection);
    }
    return future;
}

void PrintJobQueue::flush() {
    _flushScheduled = false;
    std::vector<std::shared_ptr<Job>> burst;
    burst.swap(_toStore);
    // A burst is stored in commits that grow from a few jobs: the first job prints after a small commit
    // while the rest are written behind it, each before its own first byte.
    std::size_t chunk = kFirstCommitJobs;
    for (std::size_t first = 0; first < burst.size(); first += chunk, chunk = std::min(chunk * 4, kMaxCommitJobs)) {
        const auto end = burst.begin() + static_cast<std::ptrdiff_t>(std::min(burst.size(), first + chunk));
        storeAsync([this, batch = std::vector<std::shared_ptr<Job>>(burst.begin() + static_cast<std::ptrdiff_t>(first),
                                                                    end)] { storeThenPost(batch); });
    }
}

void PrintJobQueue::storeThenPost(const std::vector<std::shared_ptr<Job>>& batch) {
    if (_store != nullptr) {
        std::vector<Cache> rows;
        rows.reserve(batch.size());
        for (const auto& job : batch) {
            if (job->solicitud.conservar) {
                rows.push_back(toRow(job->id, job->solicitud, job->creadoEn, kEspera, {}, 0));
            }
        }
        try {
            if (!rows.empty()) {
                platform::LocalCollection<Cache>(*_store).putAll(rows);
            }
        } catch (const std::exception& error) {
            // Printing goes on: a full disk must not stop the kitchen.
            qWarning().noquote() << "[PrintersProvider] No se pudo guardar el trabajo de impresión:" << error.what();
        }
    }
    for (const auto& job : batch) {
        post(job);
    }
}

void PrintJobQueue::storeAsync(std::function<void()> work) {
    _storePool.start(std::move(work));
}

void PrintJobQueue::forget(std::int64_t rowId) {
    {
        std::lock_guard lock(_forgetMutex);
        _toForget.push_back(rowId);
        if (_forgetScheduled) {
            return;
        }
        _forgetScheduled = true;
    }
    // Printed jobs leave the store together: one durable commit for all that printed meanwhile.
    storeAsync([this] {
        std::vector<std::int64_t> ids;
        {
            std::lock_guard lock(_forgetMutex);
            ids.swap(_toForget);
            _forgetScheduled = false;
        }
        try {
            platform::LocalCollection<Cache>(*_store).deleteAll(ids);
        } catch (const std::exception& error) {
            qWarning().noquote() << "[PrintersProvider] No se pudo borrar el trabajo impreso:" << error.what();
        }
    });
}

bool PrintJobQueue::post(const std::shared_ptr<Job>& job) {
    std::lock_guard lock(_lanesMutex);
    // One job, one lane entry: a retry timer and a printer that came back may both ask for the same job.
    if (job->queued) {
        return false;
    }
    job->queued = true;
    Lane& lane = _lanes[job->key];
    lane.waiting.push_back(job);
    if (!lane.running) {
        lane.running = true;
        const QString key = job->key;
        _lanesPool.start([this, key] { drain(key); });
    }
    return true;
}

bool PrintJobQueue::queued(const Job& job) {
    std::lock_guard lock(_lanesMutex);
    return job.queued;
}

void PrintJobQueue::drain(const QString& key) {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::lock_guard lock(_lanesMutex);
            Lane& lane = _lanes[key];
            if (lane.waiting.empty()) {
                _lanes.erase(key);
                return;
            }
            job = lane.waiting.front();
            lane.waiting.erase(lane.waiting.begin());
        }
        runJob(job);
    }
}

void PrintJobQueue::runJob(const std::shared_ptr<Job>& job) {
    const QByteArray bytes = job->retry ? sinPulsoCajon(job->solicitud.bytes) : job->solicitud.bytes;
    const QDeadlineTimer deadline(_options.deadlineMs);
    const int deadlineMs = _options.deadlineMs;
    // A network write ends itself at the deadline; any other route may hold on (a spooler call), so its
    // caller is answered by a watchdog.
    if (job->solicitud.impresora.type != domain::PrinterType::network) {
        QMetaObject::invokeMethod(this, [this, job, deadlineMs] {
            job->running = true;
            const quint64 attempt = ++job->attempt;
            QTimer::singleShot(deadlineMs, this, [this, job, attempt] {
                if (job->running && job->attempt == attempt) {
                    timeOut(job);
                }
            });
        });
    }
    Outcome outcome;
    try {
        _runner(job->solicitud.impresora, bytes, deadline);
        outcome.ok = true;
    } catch (const ImpresionRechazadaException& error) {
        outcome.motivo = error.error();
        outcome.rechazo = true;
        outcome.hostOffline = error.hostOffline();
    } catch (const PrinterConnectionError& error) {
        outcome.motivo = error.message();
        outcome.puedeHaberseImpreso = error.mayHavePrinted();
    } catch (const core::KorvelException& error) {
        outcome.motivo = error.message();
    } catch (const std::exception& error) {
        outcome.motivo = QString::fromUtf8(error.what());
    }
    if (deadline.hasExpired() && !outcome.ok && !outcome.rechazo) {
        outcome.motivo = QStringLiteral("Tiempo de espera agotado al enviar datos a \"%1\". Verifica que la impresora "
                                        "esté encendida, con papel y conectada.")
                             .arg(job->solicitud.impresora.name);
        outcome.rechazo = true;
    }
    if (outcome.ok && job->solicitud.conservar && _store != nullptr) {
        forget(Cache::isarIdDe(job->id));
    }
    if (outcome.ok && _options.spacingMs > 0) {
        // The printer gets a moment between tickets; the caller waits it out too.
        QThread::msleep(static_cast<unsigned long>(_options.spacingMs));
    }
    QMetaObject::invokeMethod(this, [this, job, outcome] { finish(job, outcome); });
}

void PrintJobQueue::resolve(Job& job, PrintResult result) {
    if (job.resolved) {
        return;
    }
    job.resolved = true;
    result.idTrabajo = job.id;
    job.promise.addResult(result);
    job.promise.finish();
}

void PrintJobQueue::timeOut(const std::shared_ptr<Job>& job) {
    // The caller is answered now; the worker still holds the printer until its call returns.
    PrintResult result;
    result.estado = job->solicitud.conservar ? PrintResult::Estado::pendiente : PrintResult::Estado::fallido;
    result.motivo = QStringLiteral("Tiempo de espera agotado al enviar datos a \"%1\". Verifica que la impresora esté "
                                   "encendida, con papel y conectada.")
                        .arg(job->solicitud.impresora.name);
    result.rechazo = true;
    resolve(*job, result);
}

void PrintJobQueue::finish(const std::shared_ptr<Job>& job, const Outcome& outcome) {
    job->running = false;
    {
        std::lock_guard lock(_lanesMutex);
        job->queued = false;
    }
    ++job->intentos;
    if (outcome.ok) {
        const auto listed = std::find(_pendientes.begin(), _pendientes.end(), job);
        if (listed != _pendientes.end()) {
            _pendientes.erase(listed);
            emit pendientesChanged();
        }
        if (job->retry) {
            emit trabajoImpreso(job->id, job->solicitud.idVenta);
        }
        resolve(*job, PrintResult{});
        retryWaitingOn(job->key);
        return;
    }
    PrintResult result;
    result.motivo = outcome.motivo;
    result.rechazo = outcome.rechazo;
    result.hostOffline = outcome.hostOffline;
    if (!job->solicitud.conservar) {
        result.estado = PrintResult::Estado::fallido;
        resolve(*job, result);
        return;
    }
    result.estado = PrintResult::Estado::pendiente;
    resolve(*job, result);
    const bool inTime = job->creadoEn.msecsTo(QDateTime::currentDateTime()) < _options.retryWindowMs;
    if (outcome.puedeHaberseImpreso) {
        relist(job, kIncierto, outcome.motivo);
    } else if (inTime) {
        relist(job, kReintentando, outcome.motivo);
        scheduleRetry(job);
    } else {
        relist(job, kFallo, outcome.motivo);
    }
}

void PrintJobQueue::relist(const std::shared_ptr<Job>& job, const QString& estado, const QString& motivo) {
    job->estado = estado;
    job->motivo = motivo;
    if (std::find(_pendientes.begin(), _pendientes.end(), job) == _pendientes.end()) {
        _pendientes.push_back(job);
    }
    if (_store != nullptr) {
        const Cache row = toRow(job->id, job->solicitud, job->creadoEn, estado, motivo, job->intentos);
        storeAsync([this, row] {
            try {
                platform::LocalCollection<Cache>(*_store).put(row);
            } catch (const std::exception& error) {
                qWarning().noquote() << "[PrintersProvider] No se pudo guardar el trabajo de impresión:"
                                     << error.what();
            }
        });
    }
    emit pendientesChanged();
}

void PrintJobQueue::scheduleRetry(const std::shared_ptr<Job>& job) {
    const int shift = std::clamp(job->intentos - 1, 0, 16);
    const int delay = static_cast<int>(std::min<qint64>(qint64(_options.retryInitialMs) << shift, _options.retryMaxMs));
    if (job->retryTimer == nullptr) {
        job->retryTimer = new QTimer(this);
        job->retryTimer->setSingleShot(true);
        std::weak_ptr<Job> weak = job;
        connect(job->retryTimer, &QTimer::timeout, this, [this, weak] {
            const auto job = weak.lock();
            if (job && job->estado == kReintentando && !queued(*job)) {
                job->retry = true;
                post(job);
            }
        });
    }
    job->retryTimer->start(delay);
}

void PrintJobQueue::retryWaitingOn(const QString& key) {
    for (const auto& job : _pendientes) {
        if (job->key == key && job->estado == kReintentando && !queued(*job)) {
            if (job->retryTimer != nullptr) {
                job->retryTimer->stop();
            }
            job->retry = true;
            post(job);
        }
    }
}

QList<TrabajoImpresion> PrintJobQueue::pendientes() const {
    QList<TrabajoImpresion> out;
    for (const auto& job : _pendientes) {
        TrabajoImpresion view;
        view.idTrabajo = job->id;
        view.idNegocio = job->solicitud.idNegocio;
        view.descripcion = job->solicitud.descripcion;
        view.impresora = job->solicitud.impresora;
        view.estado = job->estado;
        view.motivo = job->motivo;
        view.intentos = job->intentos;
        view.idVenta = job->solicitud.idVenta;
        view.creadoEn = job->creadoEn;
        out << view;
    }
    return out;
}

void PrintJobQueue::reintentar(const QString& idTrabajo) {
    for (const auto& job : _pendientes) {
        if (job->id == idTrabajo && !queued(*job)) {
            if (job->retryTimer != nullptr) {
                job->retryTimer->stop();
            }
            job->estado = kEspera;
            job->retry = true;
            // A manual retry gets a fresh window of automatic retries.
            job->creadoEn = QDateTime::currentDateTime();
            emit pendientesChanged();
            post(job);
            return;
        }
    }
}

void PrintJobQueue::descartar(const QString& idTrabajo) {
    const auto found =
        std::find_if(_pendientes.begin(), _pendientes.end(), [&](const auto& job) { return job->id == idTrabajo; });
    if (found == _pendientes.end()) {
        return;
    }
    const std::shared_ptr<Job> job = *found;
    if (job->retryTimer != nullptr) {
        job->retryTimer->stop();
    }
    job->estado = QStringLiteral("descartado");
    _pendientes.erase(found);
    if (_store != nullptr) {
        const qint64 rowId = Cache::isarIdDe(job->id);
        storeAsync([this, rowId] { platform::LocalCollection<Cache>(*_store).deleteById(rowId); });
    }
    emit pendientesChanged();
}

void PrintJobQueue::cargarGuardados() {
    if (_store == nullptr) {
        return;
    }
    std::vector<Cache> rows;
    try {
        rows = platform::LocalCollection<Cache>(*_store).where();
    } catch (const std::exception& error) {
        qWarning().noquote() << "[PrintersProvider] No se pudieron leer los trabajos pendientes:" << error.what();
        return;
    }
    std::sort(rows.begin(), rows.end(), [](const Cache& a, const Cache& b) { return a.creadoEn < b.creadoEn; });
    for (const Cache& row : rows) {
        if (std::any_of(_pendientes.begin(), _pendientes.end(),
                        [&](const auto& j) { return j->id == row.idTrabajo; })) {
            continue;
        }
        auto job = std::make_shared<Job>();
        job->id = row.idTrabajo;
        job->solicitud.idNegocio = row.idNegocio;
        job->solicitud.impresora =
            PrinterConfig::fromJson(core::json::Json::parse(row.impresoraJson.toStdString(), nullptr, false));
        job->solicitud.bytes = row.bytesDelTrabajo();
        job->solicitud.descripcion = row.descripcion;
        job->solicitud.idVenta = row.idVenta;
        job->key = lockKey(job->solicitud.impresora);
        job->creadoEn = row.creadoEn;
        job->intentos = row.intentos;
        job->resolved = true;
        job->retry = true;
        // One that was waiting may have been printing when the program stopped; one that was retrying sent
        // nothing but waits for the operator now.
        if (row.estado == kEspera) {
            job->estado = kIncierto;
        } else if (row.estado == kReintentando) {
            job->estado = kFallo;
        } else {
            job->estado = row.estado;
        }
        job->motivo = row.motivo;
        _pendientes.push_back(job);
    }
    emit pendientesChanged();
}

} // namespace korvel::data
