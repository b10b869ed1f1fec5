/*
 * Keeps changes that could not reach the backend as rows that wait until they are marked
 * synchronised. encolar writes a row with isSynced false, getPendientes hands out the waiting
 * rows, marcarSincronizada flips the flag and purgarSincronizadasAntiguas removes flagged rows by
 * age. Replay order rests on creadoEn alone, which nextCreationTime keeps strictly increasing
 * while the process runs.
 */
#include "app/data/datasources/local/mutaciones_local_data_source.h"

#include "app/core/utils/clock.h"

#include <QUuid>

#include <atomic>

namespace korvel::data {

namespace {

// Changes enqueued within one millisecond still replay in the order they were made: each gets a
// creation time after the previous one.
QDateTime nextCreationTime() {
    static std::atomic<qint64> last{0};
    const qint64 now = core::Clock::now().toMSecsSinceEpoch();
    qint64 previous = last.load();
    // A failed exchange reloads previous, so the maximum is worked out again against the newest
    // value. With last at 1000 and the clock at 1000 or 990, the stored value is 1001.
    while (!last.compare_exchange_weak(previous, std::max(now, previous + 1))) {
    }
    // After a successful exchange previous still holds the value that was replaced, so this gives
    // exactly the number just stored.
    return QDateTime::fromMSecsSinceEpoch(std::max(now, previous + 1));
}

} // namespace

using platform::LocalQuery;
using platform::SortOrder;

MutacionOperativaCache MutacionesLocalDataSource::encolar(const QString& tipo, const QString& idNegocio,
                                                          const core::json::Json& payload,
                                                          const std::optional<QString>& idEntidad) {
    MutacionOperativaCache row;
    row.idMutacion = QUuid::createUuid().toString(QUuid::WithoutBraces);
    row.tipo = tipo;
    row.idNegocio = idNegocio;
    row.idEntidad = idEntidad;
    row.payloadJson = QString::fromStdString(payload.dump());
    row.isSynced = false;
    row.creadoEn = nextCreationTime();
    _mutaciones.put(row);
    return row;
}

std::vector<MutacionOperativaCache> MutacionesLocalDataSource::getPendientes() const {
    return _mutaciones.where(LocalQuery().equalTo("isSynced", false).sortBy("creadoEn", SortOrder::ascending));
}

bool MutacionesLocalDataSource::hasPendientes() const {
    return _mutaciones.count(LocalQuery().equalTo("isSynced", false)) > 0;
}

void MutacionesLocalDataSource::marcarSincronizada(const QString& idMutacion) {
    auto row = _mutaciones.first(LocalQuery().equalTo("idMutacion", idMutacion));
    if (!row) {
        return;
    }
    row->isSynced = true;
    _mutaciones.put(*row);
}

int MutacionesLocalDataSource::purgarSincronizadasAntiguas() {
    // Age counts from creation, not from synchronisation: a change made three days ago and marked
    // a minute ago goes at the next purge.
    const QDateTime cutOff = core::Clock::now().addSecs(-48 * 3600);
    return _mutaciones.deleteWhere(LocalQuery().equalTo("isSynced", true).lessThan("creadoEn", cutOff));
}

} // namespace korvel::data
