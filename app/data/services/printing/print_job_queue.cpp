#include "app/data/services/printing/print_job_queue.h"

#include "app/core/utils/id_derivado.h"
#include "app/core/utils/traspaso.h"
#include "app/data/models/local/impresion_pendiente_cache.h"
#include "app/data/services/printing/impresion_rechazada_exception.h"
#include "app/platform/escpos/generator.h"
#include "app/platform/local_store/local_collection.h"
#include "app/platform/local_store/local_store.h"
#include "app/platform/printers/tcp_print_hand_off.h"

#include <QDebug>
#include <QPromise>
#include <QRandomGenerator>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <array>
#include <cstring>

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
// A durable commit waits a few milliseconds for the disk, in which a printer on a fast link takes dozens of
// receipts: a large burst's first commit holds enough of them to keep it busy through the second one's wait
// (with 8, and on a busy disk with 16, the lane stood idle through the first commits), for about 2 ms more
// before its first byte. A sale's few tickets fit in one commit either way.
constexpr std::size_t kFirstCommitJobs = 64;
constexpr std::size_t kMaxCommitJobs = 512;
// Rows are built this many at a time while the store thread waits on the disk: with one, a commit twice the size
// of the one before was ready only just as the lane printed its last job.
constexpr std::size_t kRowsThreads = 2;
// Printed jobs a lane holds before it lets them go and hands their rows to the store.
constexpr std::size_t kSettleJobs = 64;

Cache toRow(const QString& id, const PrintJobQueue::Solicitud& s, const QDateTime& creadoEn, const QString& estado,
            const QString& motivo, int intentos) {
    Cache row;
    row.idTrabajo = id;
    row.idNegocio = s.idNegocio;
    row.impresoraJson = QString::fromStdString(s.impresora.toJson().dump());
    row.guardarBytes(s.bytes);
    row.descripcion = s.descripcion;
    row.estado = estado;
    row.motivo = motivo;
    row.intentos = intentos;
    row.idVenta = s.idVenta;
    row.creadoEn = creadoEn;
    return row;
}

// A random (version 4) id from the program's seeded generator: QUuid::createUuid asks the system for
// every one, which costs as much as the rest of queueing a job.
QString newJobId() {
    std::array<quint32, 4> words{};
    QRandomGenerator::global()->fillRange(words.data(), static_cast<qsizetype>(words.size()));
    std::array<char, 16> bytes{};
    std::memcpy(bytes.data(), words.data(), bytes.size());
    bytes[6] = static_cast<char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<char>((bytes[8] & 0x3f) | 0x80);
    return QUuid::fromRfc4122(QByteArrayView(bytes.data(), bytes.size())).toString(QUuid::WithoutBraces);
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
    _rowsPool.setMaxThreadCount(static_cast<int>(kRowsThreads));
}

PrintJobQueue::~PrintJobQueue() {
    esperarTodo();
    // Every run is past its last touch of this queue; the threads end before the members go.
    _lanesPool.waitForDone();
    _storePool.waitForDone();
    _rowsPool.waitForDone();
}

void PrintJobQueue::esperarTodo() {
    // The store posts jobs to the lanes and an idle lane hands work to the store, each run counted before
    // the one handing it over ends: none counted means both rest. The pools keep their threads
    // (waitForDone would end them), so the next burst starts on the same ones.
    std::unique_lock lock(_runsMutex);
    _runsEnded.wait(lock, [this] { return _runs == 0; });
}

void PrintJobQueue::runStarted() {
    std::lock_guard lock(_runsMutex);
    ++_runs;
}

void PrintJobQueue::runEnded() {
    std::lock_guard lock(_runsMutex);
    if (--_runs == 0) {
        _runsEnded.notify_all();
    }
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
    job->key = lockKey(solicitud.impresora);
    if (solicitud.idOperacion && !solicitud.idOperacion->isEmpty()) {
        // Named by its operation and printer, so a replay meets the first job instead of printing again.
        job->id = core::idDerivado({QStringLiteral("impresion"), *solicitud.idOperacion, job->key});
        if (_operaciones.contains(job->id)) {
            resolve(*job, yaTomado(job->id));
            return future;
        }
        _operaciones.insert(job->id);
    } else {
        job->id = newJobId();
    }
    job->creadoEn = QDateTime::currentDateTime();
    job->solicitud = std::move(solicitud);
    _thisTurn.push_back(job);
    if (_thisTurn.size() >= kFirstCommitJobs) {
        // A burst: its first commit starts now, while the caller still queues the rest.
        handOverTurn();
    }
    if (!_flushScheduled) {
        _flushScheduled = true;
        QMetaObject::invokeMethod(this, &PrintJobQueue::flush, Qt::QueuedConnection);
    }
    return future;
}

void PrintJobQueue::flush() {
    _flushScheduled = false;
    handOverTurn();
}

void PrintJobQueue::handOverTurn() {
    if (_thisTurn.empty()) {
        return;
    }
    enqueueStore([this](auto& toStore, auto&) {
        toStore.insert(toStore.end(), _thisTurn.begin(), _thisTurn.end());
        _thisTurn.clear();
        return true;
    });
}

void PrintJobQueue::enqueueStore(
    const std::function<bool(std::deque<std::shared_ptr<Job>>&, std::deque<StoreTask>&)>& add) {
    {
        std::lock_guard lock(_storeMutex);
        const bool wake = add(_toStore, _storeTasks);
        if (!wake || _storeRunning || (_toStore.empty() && _storeTasks.empty() && !_sinVolcar)) {
            return;
        }
        _storeRunning = true;
        runStarted();
    }
    _storePool.start([this] {
        storeLoop();
        runEnded();
    });
}

void PrintJobQueue::storeLoop() {
    // A burst is stored in commits that grow from kFirstCommitJobs: the first job prints after a small commit
    // while the rest are written behind it, each before its own first byte. A commit costs a wait for the
    // disk plus its rows, so each one holds about twice the jobs of the one before, which the lane prints
    // meanwhile; the next commit's rows are built on the rows threads during that wait.
    std::size_t chunk = kFirstCommitJobs;
    std::vector<std::shared_ptr<Job>> ahead;
    std::vector<QFuture<std::vector<Cache>>> aheadRows;
    const auto takeNew = [&] {
        const auto take = static_cast<std::ptrdiff_t>(std::min(chunk, _toStore.size()));
        std::vector<std::shared_ptr<Job>> jobs(_toStore.begin(), _toStore.begin() + take);
        _toStore.erase(_toStore.begin(), _toStore.begin() + take);
        chunk = std::min(chunk * 2, kMaxCommitJobs);
        return jobs;
    };
    for (;;) {
        std::vector<std::shared_ptr<Job>> batch;
        std::optional<StoreTask> task;
        {
            std::lock_guard lock(_storeMutex);
            if (!ahead.empty()) {
                batch.swap(ahead);
            } else if (!_toStore.empty()) {
                batch = takeNew();
            } else if (!_storeTasks.empty()) {
                task = std::move(_storeTasks.front());
                _storeTasks.pop_front();
            } else if (_sinVolcar && lanesIdle()) {
                _sinVolcar = false;
            } else {
                // A lane still printing wakes this thread when it ends, for its printed jobs and the checkpoint.
                _storeRunning = false;
                return;
            }
        }
        if (batch.empty()) {
            if (task) {
                runStoreTask(*task);
            } else {
                checkpoint();
            }
            continue;
        }
        std::vector<Cache> rows;
        if (!aheadRows.empty()) {
            rows = joined(aheadRows);
        } else if (_store != nullptr && batch.size() >= kFirstCommitJobs / 2) {
            // The first commit of a burst waits for its rows before the first byte: the rows threads build
            // half of them meanwhile.
            const auto half = batch.begin() + static_cast<std::ptrdiff_t>(batch.size() / 2);
            auto later = buildRows({half, batch.end()}, 1);
            rows = joined(later, rowsOf({batch.begin(), half}));
        } else if (_store != nullptr) {
            rows = rowsOf(batch);
        }
        // The next commit is taken once these rows are built, so it holds what the caller queued meanwhile.
        if (_store != nullptr) {
            std::lock_guard lock(_storeMutex);
            if (!_toStore.empty()) {
                ahead = takeNew();
            }
        }
        if (!ahead.empty()) {
            aheadRows = buildRows(ahead, kRowsThreads);
        }
        storeThenPost(batch, rows);
    }
}

std::vector<Cache> PrintJobQueue::rowsOf(const std::vector<std::shared_ptr<Job>>& batch) {
    std::vector<Cache> rows;
    rows.reserve(batch.size());
    for (const auto& job : batch) {
        if (job->solicitud.conservar) {
            rows.push_back(toRow(job->id, job->solicitud, job->creadoEn, kEspera, {}, 0));
        }
    }
    return rows;
}

std::vector<QFuture<std::vector<Cache>>> PrintJobQueue::buildRows(const std::vector<std::shared_ptr<Job>>& jobs,
                                                                  std::size_t slices) {
    std::vector<QFuture<std::vector<Cache>>> out;
    for (std::size_t i = 0; i < slices; ++i) {
        const auto from = jobs.begin() + static_cast<std::ptrdiff_t>(jobs.size() * i / slices);
        const auto to = jobs.begin() + static_cast<std::ptrdiff_t>(jobs.size() * (i + 1) / slices);
        out.push_back(core::enHilo(&_rowsPool, [slice = std::vector(from, to)] { return rowsOf(slice); }));
    }
    return out;
}

std::vector<Cache> PrintJobQueue::joined(std::vector<QFuture<std::vector<Cache>>>& slices, std::vector<Cache> rows) {
    for (auto& slice : slices) {
        slice.waitForFinished();
        core::recibirTraspaso();
        std::vector<Cache> built = slice.takeResult();
        rows.insert(rows.end(), std::make_move_iterator(built.begin()), std::make_move_iterator(built.end()));
    }
    slices.clear();
    return rows;
}

void PrintJobQueue::storeThenPost(const std::vector<std::shared_ptr<Job>>& batch, const std::vector<Cache>& rows) {
    if (_store != nullptr && !rows.empty()) {
        try {
            platform::LocalCollection<Cache>(*_store).putAll(rows);
        } catch (const std::exception& error) {
            // Printing goes on: a full disk must not stop the kitchen.
            qWarning().noquote() << "[PrintersProvider] No se pudo guardar el trabajo de impresión:" << error.what();
        }
    }
    for (const auto& job : batch) {
        post(job);
    }
}

void PrintJobQueue::runStoreTask(const StoreTask& task) {
    try {
        if (task.row) {
            platform::LocalCollection<Cache>(*_store).put(*task.row);
        } else {
            // A power cut that undoes this lists the jobs again as "may have printed", never loses one.
            _store->writeWithoutFlush([&] { platform::LocalCollection<Cache>(*_store).deleteAll(task.forget); });
            std::lock_guard lock(_storeMutex);
            _sinVolcar = true;
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << "[PrintersProvider] No se pudo actualizar el trabajo de impresión:" << error.what();
    }
}

bool PrintJobQueue::lanesIdle() {
    std::lock_guard lock(_lanesMutex);
    return _lanes.empty();
}

void PrintJobQueue::checkpoint() {
    // Printed jobs leave the store without waiting for the disk; left so, the next job's durable commit would wait
    // for their pages too, and for SQLite's own checkpoint of the journal when it grew past its limit. Both are done
    // here while no printer waits, so the next ticket's first byte waits for its own rows alone.
    try {
        _store->execute("PRAGMA wal_checkpoint(PASSIVE)");
    } catch (const std::exception& error) {
        qWarning().noquote() << "[PrintersProvider] No se pudo volcar el registro de impresión:" << error.what();
    }
}

void PrintJobQueue::forget(const std::vector<std::int64_t>& rowIds, bool now) {
    // Printed jobs leave the store together, once their lane is idle (or a large batch waits): one commit
    // for all that printed meanwhile, unless a changed row was queued after them, which must not overtake a
    // later removal.
    enqueueStore([&rowIds, now](auto&, std::deque<StoreTask>& tasks) {
        if (tasks.empty() || tasks.back().row) {
            tasks.emplace_back();
        }
        auto& forget = tasks.back().forget;
        forget.insert(forget.end(), rowIds.begin(), rowIds.end());
        return now || forget.size() >= kMaxCommitJobs;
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
        runStarted();
        const QString key = job->key;
        core::enHilos(&_lanesPool, [this, key] {
            drain(key);
            runEnded();
        });
    }
    return true;
}

bool PrintJobQueue::queued(const Job& job) {
    std::lock_guard lock(_lanesMutex);
    return job.queued;
}

void PrintJobQueue::drain(const QString& key) {
    Lane* lane = nullptr;
    {
        // Only this run erases its lane, so the entry stays put while it runs.
        std::lock_guard lock(_lanesMutex);
        lane = &_lanes[key];
    }
    // Between one job's close and the next one's connect the printer may go idle and then has to be woken, so
    // nothing waits there but the caller's answer: the jobs that ended are let go of, and their rows handed to
    // the store, a few at a time.
    std::vector<std::pair<std::shared_ptr<Job>, bool>> ended;
    ended.reserve(kSettleJobs);
    std::vector<std::int64_t> printed;
    const auto settle = [&] {
        for (const auto& [job, ok] : ended) {
            if (ok && job->solicitud.conservar) {
                printed.push_back(Cache::isarIdDe(job->id));
            }
        }
        ended.clear();
        if (!printed.empty() && _store != nullptr) {
            forget(printed);
        }
        printed.clear();
    };
    {
        // A printed job's socket is closed after the next job connected, not in between.
        const platform::PrintRun run;
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::lock_guard lock(_lanesMutex);
                if (lane->waiting.empty()) {
                    _lanes.erase(key);
                    break;
                }
                job = std::move(lane->waiting.front());
                lane->waiting.pop_front();
            }
            const bool ok = runJob(job);
            ended.emplace_back(std::move(job), ok);
            if (ended.size() >= kSettleJobs) {
                settle();
            }
        }
    }
    settle();
    // The printed jobs of this lane leave the store now that it is idle.
    enqueueStore([](auto&, auto&) { return true; });
}

bool PrintJobQueue::runJob(const std::shared_ptr<Job>& job) {
    const QByteArray bytes = job->retry ? sinPulsoCajon(job->solicitud.bytes) : job->solicitud.bytes;
    const QDeadlineTimer deadline(_options.deadlineMs);
    const int deadlineMs = _options.deadlineMs;
    // A network write ends itself at the deadline; any other route may hold on (a spooler call), so its
    // caller is answered by a watchdog.
    if (job->solicitud.impresora.type != domain::PrinterType::network) {
        core::enHiloDe(this, [this, job, deadlineMs] {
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
    if (outcome.ok && _options.spacingMs > 0) {
        // The printer gets a moment between tickets; the caller waits it out too.
        QThread::msleep(static_cast<unsigned long>(_options.spacingMs));
    }
    // A first attempt that printed while no job is listed needs nothing of the GUI thread (no listed job
    // waits on this printer; a network job has no watchdog there): its caller is answered from here.
    if (outcome.ok && !job->retry && job->solicitud.impresora.type == domain::PrinterType::network &&
        _listados.load() == 0) {
        {
            std::lock_guard lock(_lanesMutex);
            job->queued = false;
        }
        resolve(*job, PrintResult{});
        return true;
    }
    // Outcomes reach the GUI thread together: one wake-up for all that ended since it last looked.
    bool first = false;
    {
        std::lock_guard lock(_finishedMutex);
        first = _finished.empty();
        _finished.emplace_back(job, outcome);
    }
    if (first) {
        // Handed over where a thread checker sees it: the queued call is made here and freed on the GUI thread.
        core::enHiloDe(this, [this] { finishEnded(); });
    }
    return outcome.ok;
}

void PrintJobQueue::finishEnded() {
    std::vector<std::pair<std::shared_ptr<Job>, Outcome>> ended;
    {
        std::lock_guard lock(_finishedMutex);
        ended.swap(_finished);
    }
    for (const auto& [job, outcome] : ended) {
        finish(job, outcome);
    }
}

void PrintJobQueue::resolve(Job& job, PrintResult result) {
    if (job.resolved) {
        return;
    }
    job.resolved = true;
    result.idTrabajo = job.id;
    {
        // A caller that saw the future finished calls recibirTraspaso() before it reads the answer.
        const auto entrega = core::traspaso();
        job.promise.addResult(result);
    }
    job.promise.finish();
}

PrintResult PrintJobQueue::yaTomado(const QString& idTrabajo) const {
    PrintResult result;
    const auto listado =
        std::find_if(_pendientes.begin(), _pendientes.end(), [&](const auto& job) { return job->id == idTrabajo; });
    if (listado != _pendientes.end()) {
        // Still waiting: the listed job is the one to retry, never a second copy.
        result.estado = PrintResult::Estado::pendiente;
        result.motivo = (*listado)->motivo;
    }
    return result;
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
            _listados = static_cast<int>(_pendientes.size());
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
    result.puedeHaberseImpreso = outcome.puedeHaberseImpreso;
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
        _listados = static_cast<int>(_pendientes.size());
    }
    if (_store != nullptr) {
        StoreTask task;
        task.row = toRow(job->id, job->solicitud, job->creadoEn, estado, motivo, job->intentos);
        enqueueStore([&task](auto&, std::deque<StoreTask>& tasks) {
            tasks.push_back(std::move(task));
            return true;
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
    // A discarded ticket never reached paper: its operation may send it again.
    _operaciones.remove(job->id);
    _pendientes.erase(found);
    _listados = static_cast<int>(_pendientes.size());
    if (_store != nullptr) {
        forget({Cache::isarIdDe(job->id)}, true);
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
        _operaciones.insert(job->id);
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
        _listados = static_cast<int>(_pendientes.size());
    }
    emit pendientesChanged();
}

} // namespace korvel::data
