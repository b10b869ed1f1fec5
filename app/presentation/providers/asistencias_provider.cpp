/*
 * Runs attendance reads and writes on a one-thread pool and hands their outcomes back as futures.
 * A write that changes the shown rows follows one path: start a promise, call the repository on
 * the worker, return to this object's thread, reload the week, and only then finish the promise,
 * so a caller that waits finds the reload already done. The week and the load generation are
 * touched only on this object's thread; workers get copies of what they need.
 */
#include "app/presentation/providers/asistencias_provider.h"

#include "app/core/utils/clock.h"
#include "app/domain/entities/nominas/fecha_asistencia.h"
#include "app/domain/repositories/asistencias_repository.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>
#include <QSet>

#include <algorithm>

namespace korvel::ui {

using core::json::Json;
using domain::AsistenciaEmpleado;

namespace {

// QPromise can be moved but not copied, so a shared pointer lets the result callback and the
// reload's continuation hold the same one. It is started here because a promise destroyed after
// starting but before finishing cancels its future instead of leaving the caller waiting.
template <typename T>
std::shared_ptr<QPromise<T>> promesaIniciada() {
    auto promesa = std::make_shared<QPromise<T>>();
    promesa->start();
    return promesa;
}

// The exception has to be stored before `finish`, since a finished promise takes no further
// outcome. The caller receives the original failure; the log line is only a trace of it.
template <typename T>
void fallar(const std::shared_ptr<QPromise<T>>& promesa, const Resultado<T>& r, const char* linea) {
    qWarning().noquote() << "[AsistenciasProvider]" << linea << r.error;
    promesa->setException(r.fallo);
    promesa->finish();
}

// For promises that carry a value. A `QPromise<void>` has no result to add, so the void operations
// call `finish` themselves.
template <typename T>
void cumplir(const std::shared_ptr<QPromise<T>>& promesa, T valor) {
    promesa->addResult(std::move(valor));
    promesa->finish();
}

// An import never overwrites a day an administrator justified: those rows leave the batch.
std::vector<AsistenciaEmpleado> sinDiasJustificados(domain::AsistenciasRepository& repository,
                                                    const std::vector<AsistenciaEmpleado>& asistencias,
                                                    const QString& idNegocio) {
    // With no rows, `minmax_element` returns the end iterator, which must not be dereferenced
    // below.
    if (asistencias.empty()) {
        return asistencias;
    }
    // One read covers the whole batch: rows dated the 3rd, 9th and 5th lead to a single query from
    // the 3rd to the 9th.
    const auto [menor, mayor] = std::minmax_element(asistencias.begin(), asistencias.end(),
                                                    [](const auto& a, const auto& b) { return a.fecha < b.fecha; });
    QSet<QString> justificados;
    for (const AsistenciaEmpleado& a :
         repository.getAsistenciasPorRango(idNegocio, menor->fecha.date(), mayor->fecha.date())) {
        if (a.esJustificado()) {
            // Employee and day together form the key, so a justified day of one employee does not
            // hold back another employee's row for the same date.
            justificados.insert(a.idEmpleado + u'|' + domain::textoFechaAsistencia(a.fecha.date()));
        }
    }
    std::vector<AsistenciaEmpleado> quedan;
    quedan.reserve(asistencias.size());
    for (const AsistenciaEmpleado& a : asistencias) {
        if (!justificados.contains(a.idEmpleado + u'|' + domain::textoFechaAsistencia(a.fecha.date()))) {
            quedan.push_back(a);
        }
    }
    return quedan;
}

} // namespace

AsistenciasProvider::AsistenciasProvider(std::shared_ptr<domain::AsistenciasRepository> repository, QObject* parent)
    : QObject(parent), _repository(std::move(repository)), _semana(core::Clock::now().date()) {
    // A single thread makes the pool a queue: a read started after a write runs once that write
    // has ended.
    _trabajo.setMaxThreadCount(1);
}

AsistenciasProvider::~AsistenciasProvider() {
    // Blocks until the queued tasks have run as well as the current one, so closing can take as
    // long as the pending repository calls.
    _trabajo.waitForDone();
}

void AsistenciasProvider::semanaSiguiente(const QString& idNegocio) {
    _semana.mover(1);
    // Announced before the load so the new bounds show at once; the rows are still those of the
    // previous week until the load is applied.
    emit changed();
    cargarAsistencias(idNegocio);
}

void AsistenciasProvider::semanaAnterior(const QString& idNegocio) {
    _semana.mover(-1);
    emit changed();
    cargarAsistencias(idNegocio);
}

void AsistenciasProvider::irSemanaActual(const QString& idNegocio) {
    _semana.irASemanaDe(core::Clock::now().date());
    emit changed();
    cargarAsistencias(idNegocio);
}

QFuture<void> AsistenciasProvider::cargarAsistencias(const QString& idNegocio) {
    if (idNegocio.isEmpty()) {
        // Returns before the generation and the loading flag are touched, so a load already under
        // way keeps its right to answer.
        return futuroTerminado();
    }
    // Two quick week changes might take generations 5 and 6. When 5 answers, the counter already
    // reads 6 and its rows are dropped; 6 then applies its own and clears the loading flag.
    const quint64 generacion = ++_generacion;
    _cargando = true;
    emit changed();
    auto repository = _repository;
    // The dates are copied here because the shown week may move on this thread while the worker is
    // still reading.
    const QDate desde = _semana.fechaInicio().date();
    const QDate hasta = _semana.fechaFin().date();
    return enSegundoPlano(
        this, &_trabajo,
        [repository, idNegocio, desde, hasta] { return repository->getAsistenciasPorRango(idNegocio, desde, hasta); },
        [this, generacion](Resultado<std::vector<AsistenciaEmpleado>> r) {
            if (generacion != _generacion) {
                return; // a later load (another week, or the same one again) answers for the shown week
            }
            if (r.ok()) {
                _semana.aplicar(std::move(*r.valor));
            } else {
                // The failure ends here, in the log. The writes below rely on that: their
                // continuations run after the reload even if it failed, so a saved change is not
                // reported as an error.
                qWarning().noquote() << "[AsistenciasProvider] Error cargando asistencias:" << r.error;
            }
            _cargando = false;
            emit changed();
        });
}

QFuture<Json> AsistenciasProvider::registrarChecado(const QString& idEmpleado, const QString& idNegocio,
                                                    const QString& metodo) {
    auto promesa = promesaIniciada<Json>();
    auto repository = _repository;
    enSegundoPlano(
        this, &_trabajo,
        [repository, idEmpleado, idNegocio, metodo] {
            return repository->registrarChecado(idEmpleado, idNegocio, metodo);
        },
        [this, promesa, idNegocio](Resultado<Json> r) {
            if (!r.ok()) {
                fallar(promesa, r, "Error al registrar checado:");
                return;
            }
            // The reply is copied into the continuation because `r` is gone by the time the reload
            // ends.
            cargarAsistencias(idNegocio).then(this, [promesa, respuesta = *r.valor] { cumplir(promesa, respuesta); });
        });
    return promesa->future();
}

QFuture<Json> AsistenciasProvider::registrarChecadoPorPinOQr(const QString& idNegocio, const QString& metodo,
                                                             const QString& valor) {
    auto promesa = promesaIniciada<Json>();
    auto repository = _repository;
    enSegundoPlano(
        this, &_trabajo,
        [repository, idNegocio, metodo, valor] {
            return repository->registrarChecadoPorPinOQr(idNegocio, metodo, valor);
        },
        [this, promesa, idNegocio](Resultado<Json> r) {
            if (!r.ok()) {
                fallar(promesa, r, "Error al registrar checado por PIN/QR:");
                return;
            }
            const Json respuesta = *r.valor;
            const auto ok = respuesta.find("ok");
            // A reply whose `ok` is missing, not a boolean or false is still delivered as a normal
            // result, with no reload; only an exception fails the future. The type is checked
            // before `get<bool>`, which throws on other types.
            if (ok == respuesta.end() || !ok->is_boolean() || !ok->get<bool>()) {
                cumplir(promesa, respuesta);
                return;
            }
            cargarAsistencias(idNegocio).then(this, [promesa, respuesta] { cumplir(promesa, respuesta); });
        });
    return promesa->future();
}

QFuture<void> AsistenciasProvider::guardarAsistenciaManual(const AsistenciaEmpleado& asistencia) {
    auto promesa = promesaIniciada<void>();
    auto repository = _repository;
    enSegundoPlano(
        this, &_trabajo, [repository, asistencia] { repository->guardarAsistenciaManual(asistencia); },
        [this, promesa, idNegocio = asistencia.idNegocio](Resultado<std::monostate> r) {
            // `fallar` does not fit here: the promise is of void while the worker's result carries
            // a `std::monostate`, so the same steps are written out.
            if (!r.ok()) {
                qWarning().noquote() << "[AsistenciasProvider] Error al guardar asistencia manual:" << r.error;
                promesa->setException(r.fallo);
                promesa->finish();
                return;
            }
            cargarAsistencias(idNegocio).then(this, [promesa] { promesa->finish(); });
        });
    return promesa->future();
}

QFuture<int> AsistenciasProvider::importarAsistenciasLote(const std::vector<AsistenciaEmpleado>& asistencias,
                                                          const QString& idNegocio, const QDate& fechaReferencia,
                                                          const std::vector<std::pair<QString, QString>>& idsChecador) {
    auto promesa = promesaIniciada<int>();
    auto repository = _repository;
    enSegundoPlano(
        this, &_trabajo,
        [repository, asistencias, idNegocio, idsChecador] {
            // Links, filter and save form one task, so no other call of this pool runs between
            // them. An exception while linking ends the task before any row is saved.
            for (const auto& [idEmpleado, idChecador] : idsChecador) {
                repository->vincularIdChecadorExterno(idChecador, idEmpleado, idNegocio);
            }
            // Justified days are looked up when the task runs, not when the import is requested,
            // so a correction queued earlier is already taken into account.
            return repository->guardarAsistenciasLote(sinDiasJustificados(*repository, asistencias, idNegocio));
        },
        [this, promesa, idNegocio, fechaReferencia](Resultado<int> r) {
            if (!r.ok()) {
                promesa->setException(r.fallo);
                promesa->finish();
                return;
            }
            // The shown week moves only after a successful save; a failed import leaves the user
            // where they were.
            _semana.irASemanaDe(fechaReferencia);
            emit changed();
            cargarAsistencias(idNegocio).then(this, [promesa, guardadas = *r.valor] { cumplir(promesa, guardadas); });
        });
    return promesa->future();
}

QFuture<void> AsistenciasProvider::enrolarHuella(const QString& huellaTemplate, const QString& idEmpleado,
                                                 const QString& idNegocio) {
    auto repository = _repository;
    auto promesa = promesaIniciada<void>();
    // No reload follows, and the callback does not use this object: it only settles the promise,
    // with `finish` shared by both outcomes.
    enSegundoPlano(
        this, &_trabajo,
        [repository, huellaTemplate, idEmpleado, idNegocio] {
            repository->enrolarHuella(huellaTemplate, idEmpleado, idNegocio);
        },
        [promesa](Resultado<std::monostate> r) {
            if (!r.ok()) {
                qWarning().noquote() << "[AsistenciasProvider] Error al enrolar huella:" << r.error;
                promesa->setException(r.fallo);
            }
            promesa->finish();
        });
    return promesa->future();
}

QFuture<std::vector<AsistenciaEmpleado>>
AsistenciasProvider::consultarAsistenciasParaNomina(const QString& idNegocio, const QDate& desde, const QDate& hasta,
                                                    const std::optional<QString>& idEmpleado) {
    auto promesa = promesaIniciada<std::vector<AsistenciaEmpleado>>();
    auto repository = _repository;
    // Goes through the same queue as the writes, so payroll reads what was saved before it. It
    // neither raises the generation nor touches the loading flag, so it cannot displace a week
    // load.
    enSegundoPlano(
        this, &_trabajo,
        [repository, idNegocio, desde, hasta, idEmpleado] {
            return repository->getAsistenciasPorRango(idNegocio, desde, hasta, idEmpleado);
        },
        [promesa](Resultado<std::vector<AsistenciaEmpleado>> r) {
            if (!r.ok()) {
                promesa->setException(r.fallo);
                promesa->finish();
                return;
            }
            cumplir(promesa, std::move(*r.valor));
        });
    return promesa->future();
}

} // namespace korvel::ui
