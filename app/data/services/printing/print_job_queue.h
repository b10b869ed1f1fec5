#pragma once

#include "app/data/models/local/impresion_pendiente_cache.h"
#include "app/domain/entities/impresoras/printer_config.h"

#include <QByteArray>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace korvel::platform {
class LocalStore;
}

namespace korvel::data {

// The one answer of every print request; a print call never throws.
struct PrintResult {
    enum class Estado {
        impreso,   // the printer (or the host that owns it) took every byte
        pendiente, // kept on this device and listed: waiting, retrying or failed, with the reason
        rechazado, // nothing to print on: no printer, an inactive printer, no bytes
        fallido,   // a job that is not kept (test page, bare drawer pulse) failed
    };
    Estado estado = Estado::impreso;
    QString motivo;
    // `motivo` is an operator's message from the printer's refusal, to be shown as it stands (the other
    // failures are connection failures, listed by printer).
    bool rechazo = false;
    bool hostOffline = false;
    // Bytes left for the printer before the failure: repeating the job could print it twice.
    bool puedeHaberseImpreso = false;
    QString idTrabajo;

    bool impreso() const { return estado == Estado::impreso; }
};

// A kept job as the pending list shows it.
struct TrabajoImpresion {
    QString idTrabajo;
    QString idNegocio;
    QString descripcion;
    domain::PrinterConfig impresora;
    QString estado; // "espera", "reintentando", "fallo", "incierto"
    QString motivo;
    int intentos = 0;
    std::optional<QString> idVenta;
    QDateTime creadoEn;

    // "En espera", "Reintentando", "Falló: <motivo>" or "Puede haberse impreso".
    QString estadoTexto() const;
};

// Serialises print jobs per physical printer off the GUI thread and keeps every job (but test pages and
// bare drawer pulses) in the local store from before its first byte until it printed. Jobs sent in one
// event-loop turn share a store commit (a large burst a few growing ones); printed jobs leave it together. A failed job
// stays listed: one that sent no byte retries with back-off for a while and at once when its printer prints another
// job; one that may have printed waits for the operator. A retry never repeats a drawer pulse. After a restart the kept
// jobs are listed, not printed. Lives on the GUI thread; signals arrive there, and so do results, but for a
// first attempt that printed while nothing was listed, whose future resolves on its printer's worker.
class PrintJobQueue : public QObject {
    Q_OBJECT
public:
    // Writes the bytes to the printer, blocking on a worker thread, honouring the deadline; throws on failure.
    using Runner = std::function<void(const domain::PrinterConfig&, const QByteArray&, QDeadlineTimer)>;

    struct Options {
        int deadlineMs = 15000;
        int spacingMs = 150; // after each success on one printer
        int retryInitialMs = 2000;
        int retryMaxMs = 60000;
        int retryWindowMs = 10 * 60 * 1000; // automatic retries stop this long after the job was made
    };

    struct Solicitud {
        domain::PrinterConfig impresora;
        QByteArray bytes;
        QString descripcion;
        bool conservar = true;
        QString idNegocio;
        std::optional<QString> idVenta;
        // The operation the ticket belongs to: a second job of one operation on one printer is answered as
        // the first and never printed, so a replayed operation reaches paper once.
        std::optional<QString> idOperacion;
    };

    PrintJobQueue(Runner runner, platform::LocalStore* store, Options options, QObject* parent = nullptr);
    PrintJobQueue(Runner runner, platform::LocalStore* store, QObject* parent = nullptr)
        : PrintJobQueue(std::move(runner), store, Options{}, parent) {}
    ~PrintJobQueue() override;

    QFuture<PrintResult> enviar(Solicitud solicitud);

    // Jobs of one key never overlap: the type, the trimmed address in lower case and the port (the id when
    // the address is blank).
    static QString lockKey(const domain::PrinterConfig& printer);
    // The bytes without any cash-drawer pulse.
    static QByteArray sinPulsoCajon(const QByteArray& bytes);

    QList<TrabajoImpresion> pendientes() const;
    int cantidadPendientes() const { return static_cast<int>(_pendientes.size()); }
    void reintentar(const QString& idTrabajo);
    void descartar(const QString& idTrabajo);
    // Lists the jobs kept by an earlier run; none is printed on its own.
    void cargarGuardados();
    // Blocks until every queued job and store write has ended (tests, shutdown).
    void esperarTodo();

signals:
    void pendientesChanged();
    // A listed job printed on a retry (the original caller was already answered "pendiente").
    void trabajoImpreso(const QString& idTrabajo, const std::optional<QString>& idVenta);

private:
    struct Job;
    struct Outcome {
        bool ok = false;
        QString motivo;
        bool rechazo = false;
        bool hostOffline = false;
        bool puedeHaberseImpreso = false;
    };
    struct Lane {
        std::deque<std::shared_ptr<Job>> waiting;
        bool running = false;
    };

    // What the store thread does after the new jobs are written, in the order it was asked for: printed or
    // discarded jobs leaving the store (coalesced while nothing else comes between) and changed rows.
    struct StoreTask {
        std::vector<std::int64_t> forget;
        std::optional<ImpresionPendienteCache> row;
    };

    void flush();
    // Hands this turn's jobs to the store thread (GUI thread).
    void handOverTurn();
    void storeLoop();
    static std::vector<ImpresionPendienteCache> rowsOf(const std::vector<std::shared_ptr<Job>>& batch);
    // The rows of `jobs` built on the rows threads, in `slices` parts in their order.
    std::vector<QFuture<std::vector<ImpresionPendienteCache>>> buildRows(const std::vector<std::shared_ptr<Job>>& jobs,
                                                                         std::size_t slices);
    // `rows`, then the parts' rows once they are built.
    static std::vector<ImpresionPendienteCache>
    joined(std::vector<QFuture<std::vector<ImpresionPendienteCache>>>& slices,
           std::vector<ImpresionPendienteCache> rows = {});
    void storeThenPost(const std::vector<std::shared_ptr<Job>>& batch,
                       const std::vector<ImpresionPendienteCache>& rows);
    void runStoreTask(const StoreTask& task);
    // No lane holds a job (any thread).
    bool lanesIdle();
    // Writes the store's journal into its file and syncs it (store thread, while every lane is idle).
    void checkpoint();
    // False when the job is already in its lane or running.
    bool post(const std::shared_ptr<Job>& job);
    bool queued(const Job& job);
    void drain(const QString& key);
    // True when the job printed.
    bool runJob(const std::shared_ptr<Job>& job);
    void finish(const std::shared_ptr<Job>& job, const Outcome& outcome);
    void finishEnded();
    void timeOut(const std::shared_ptr<Job>& job);
    void resolve(Job& job, PrintResult result);
    PrintResult yaTomado(const QString& idTrabajo) const;
    void scheduleRetry(const std::shared_ptr<Job>& job);
    void retryWaitingOn(const QString& key);
    void relist(const std::shared_ptr<Job>& job, const QString& estado, const QString& motivo);
    // A store or lane run was handed to its pool / came to its end (any thread).
    void runStarted();
    void runEnded();
    // Hands work to the store thread (any thread); `add` says whether it should start now if it is idle.
    void enqueueStore(const std::function<bool(std::deque<std::shared_ptr<Job>>&, std::deque<StoreTask>&)>& add);
    // Removes jobs from the store: `now`, or with the next batch (printed jobs, once their lane is idle).
    void forget(const std::vector<std::int64_t>& rowIds, bool now = false);

    Runner _runner;
    platform::LocalStore* _store;
    Options _options;
    QThreadPool _lanesPool;
    QThreadPool _storePool;
    QThreadPool _rowsPool; // build the next commit's rows while the store thread waits on the disk
    std::mutex _lanesMutex;
    std::map<QString, Lane> _lanes;
    // Jobs of this event-loop turn, not yet handed to the store thread (GUI thread).
    std::vector<std::shared_ptr<Job>> _thisTurn;
    bool _flushScheduled = false;
    // The store thread's work: new jobs first, written in commits that grow while a burst lasts, then the
    // rest in order.
    std::mutex _storeMutex;
    std::deque<std::shared_ptr<Job>> _toStore;
    std::deque<StoreTask> _storeTasks;
    bool _storeRunning = false;
    // Printed jobs left the store in commits that did not wait for the disk, and no checkpoint followed yet.
    bool _sinVolcar = false;
    // Store and lane runs handed to their pools and not yet ended, for esperarTodo.
    std::mutex _runsMutex;
    std::condition_variable _runsEnded;
    int _runs = 0;
    // Runs that ended and wait for the GUI thread.
    std::mutex _finishedMutex;
    std::vector<std::pair<std::shared_ptr<Job>, Outcome>> _finished;
    // Listed jobs by id (GUI thread), in the order they were made, and how many (any thread).
    std::vector<std::shared_ptr<Job>> _pendientes;
    std::atomic<int> _listados{0};
    // Ids of the jobs of named operations taken in this run or kept from an earlier one (GUI thread).
    QSet<QString> _operaciones;
};

} // namespace korvel::data
