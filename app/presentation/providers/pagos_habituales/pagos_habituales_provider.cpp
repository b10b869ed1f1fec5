/*
 * Holds the list of recurring payments for the screens, with its filters, counters and monthly
 * total, and carries every change to the backend. All backend work goes through one worker thread
 * in call order, and its callbacks update the list and then answer the caller. Changes answer with
 * an empty optional on success or the error text, so their futures report failure as a value.
 * Saving, toggling and deleting patch the list locally, while registering a payment reloads it.
 */
#include "app/presentation/providers/pagos_habituales/pagos_habituales_provider.h"

#include "app/core/utils/clock.h"
#include "app/core/utils/montos.h"
#include "app/domain/repositories/asiento_pagos_habituales.h"
#include "app/domain/repositories/pagos_habituales_repository.h"
#include "app/domain/services/erp/pagos_habituales.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>
#include <QMetaObject>
#include <QPromise>

#include <algorithm>
#include <cstdint>

namespace korvel::ui {

using domain::PagoHabitual;

namespace {

using Respuesta = QPromise<std::optional<QString>>;

// The promise is shared because QPromise can only be moved, while the callback and the calling
// method both need it. It is started here so that the returned future already counts as running.
std::shared_ptr<Respuesta> nuevaRespuesta() {
    auto promesa = std::make_shared<Respuesta>();
    promesa->start();
    return promesa;
}

// Ends the answer: nullopt means success, any text is the error to show. Each path of a callback
// must reach it exactly once, or the caller waits forever.
void responder(Respuesta& promesa, const std::optional<QString>& error) {
    promesa.addResult(error);
    promesa.finish();
}

// The search text must already be in lower case, since only the field is converted. An absent
// field never matches.
bool contiene(const std::optional<QString>& campo, const QString& busqueda) {
    return campo && campo->toLower().contains(busqueda);
}

// Decides whether a payment belongs under a filter key. The due-state keys leave the rule to the
// entity, gastos and ingresos also require the payment to be active, and a key not listed here
// lets everything through.
bool pasaTipo(const PagoHabitual& p, const QString& clave, const QDate& hoy) {
    if (clave == u"vencidos") {
        return p.estaVencido(hoy);
    }
    if (clave == u"por_vencer") {
        // Due today counts as upcoming, not only the days ahead. countPorVencer uses the same pair
        // of conditions, so the counter matches what the filter shows.
        return p.porVencer(hoy) || p.venceHoy(hoy);
    }
    if (clave == u"al_dia") {
        return p.alDia(hoy);
    }
    if (clave == u"gastos") {
        return p.activo && p.tipo == u"gasto";
    }
    if (clave == u"ingresos") {
        return p.activo && p.tipo == u"ingreso";
    }
    if (clave == u"inactivos") {
        return !p.activo;
    }
    return true;
}

// Goes through the application's clock, so all due-state checks in this provider agree on the
// current day.
QDate hoy() {
    return core::Clock::now().date();
}

template <typename Predicado>
int contar(const std::vector<PagoHabitual>& pagos, Predicado predicado) {
    return static_cast<int>(std::count_if(pagos.begin(), pagos.end(), predicado));
}

} // namespace

PagosHabitualesProvider::PagosHabitualesProvider(std::shared_ptr<domain::PagosHabitualesRepository> repository,
                                                 std::shared_ptr<domain::AsientoPagosHabituales> asiento,
                                                 QObject* parent)
    : QObject(parent), _repository(std::move(repository)), _asiento(std::move(asiento)) {
    // One thread makes the operations run in the order they were asked for: a load requested after
    // a save reads the list with that save already applied.
    _trabajador.setMaxThreadCount(1);
}

// Signals are silenced before waiting, so nothing that completes during destruction reaches the
// screens. The wait lets writes already queued reach the backend.
PagosHabitualesProvider::~PagosHabitualesProvider() {
    _disposed = true;
    _trabajador.waitForDone();
}

// The three filters add up: group, text and type must all accept the payment. The text may match
// the name, category, supplier or notes, and the caller passes it trimmed and in lower case.
bool PagosHabitualesProvider::pasaFiltros(const PagoHabitual& p, const QString& busqueda, const QDate& dia) const {
    if (_filtroGrupo && p.idGrupo != _filtroGrupo) {
        return false;
    }
    if (!busqueda.isEmpty() && !p.nombre.toLower().contains(busqueda) && !contiene(p.nombreCategoria, busqueda) &&
        !contiene(p.nombreProveedor, busqueda) && !contiene(p.notas, busqueda)) {
        return false;
    }
    return pasaTipo(p, _filtroTipo, dia);
}

// Builds a new list on each call and leaves _pagos untouched. The day is read once, so a call that
// crosses midnight does not judge half the rows by another date.
std::vector<PagoHabitual> PagosHabitualesProvider::pagosFiltrados() const {
    const QString busqueda = _searchQuery.trimmed().toLower();
    const QDate dia = hoy();
    std::vector<PagoHabitual> lista;
    for (const PagoHabitual& p : _pagos) {
        if (pasaFiltros(p, busqueda, dia)) {
            lista.push_back(p);
        }
    }
    return lista;
}

// Like the other counters, it covers the whole loaded list and ignores the active filters and
// search.
int PagosHabitualesProvider::countVencidos() const {
    return contar(_pagos, [dia = hoy()](const PagoHabitual& p) { return p.estaVencido(dia); });
}

int PagosHabitualesProvider::countPorVencer() const {
    return contar(_pagos, [dia = hoy()](const PagoHabitual& p) { return p.porVencer(dia) || p.venceHoy(dia); });
}

int PagosHabitualesProvider::countAlDia() const {
    return contar(_pagos, [dia = hoy()](const PagoHabitual& p) { return p.alDia(dia); });
}

int PagosHabitualesProvider::countInactivos() const {
    return contar(_pagos, [](const PagoHabitual& p) { return !p.activo; });
}

double PagosHabitualesProvider::totalCompromisoMensual() const {
    // Summed in centavos, each template's share rounded once.
    std::int64_t centavos = 0;
    for (const PagoHabitual& p : _pagos) {
        if (p.activo && p.esGasto()) {
            // Shares of 33.333 and 33.333 give 3333 + 3333 = 6666 centavos, that is 66.66, which
            // matches the sum of the amounts as shown; rounding 66.666 at the end would give
            // 66.67. Inactive payments and income are left out.
            centavos += core::aCentavos(p.compromisoMensualNormalizado());
        }
    }
    return core::desdeCentavos(centavos);
}

QFuture<void> PagosHabitualesProvider::cargarPagos(const QString& idNegocio) {
    // A counter and not a flag, because loads can overlap: two requests take it to 2, and the
    // first to finish leaves 1, so the second still counts as running.
    ++_cargasEnCurso;
    // Not at once: a screen may start this while it builds.
    QMetaObject::invokeMethod(this, &PagosHabitualesProvider::notificar, Qt::QueuedConnection);
    return enSegundoPlano(
        this, &_trabajador, [repo = _repository, idNegocio] { return repo->getPagosHabituales(idNegocio); },
        [this](const Resultado<std::vector<PagoHabitual>>& r) {
            --_cargasEnCurso;
            if (r.ok()) {
                // Replaces the whole list, local changes included. On failure the previous list
                // stays, and both signals below go out all the same, so cargaTerminada means the
                // load ended, not that it succeeded.
                _pagos = *r.valor;
            } else {
                qWarning().noquote() << "[PagosHabitualesProvider] Error al cargar pagos: " + r.error;
            }
            notificar();
            if (!_disposed) {
                emit cargaTerminada();
            }
        });
}

// Saves a new or edited payment and puts the version returned by the repository in the list, not
// the one passed in, so ids or dates set while saving are the ones shown.
QFuture<std::optional<QString>> PagosHabitualesProvider::guardarPagoHabitual(const PagoHabitual& pago,
                                                                             std::optional<QDate> vencimientoCargado) {
    auto promesa = nuevaRespuesta();
    enSegundoPlano(
        this, &_trabajador,
        [repo = _repository, pago, vencimientoCargado] { return repo->guardarPagoHabitual(pago, vencimientoCargado); },
        [this, promesa](const Resultado<PagoHabitual>& r) {
            if (!r.ok()) {
                qWarning().noquote() << "[PagosHabitualesProvider] Error al guardar pago: " + r.error;
                responder(*promesa, r.error);
                return;
            }
            const PagoHabitual& guardado = *r.valor;
            const auto it = std::find_if(_pagos.begin(), _pagos.end(), [&guardado](const PagoHabitual& p) {
                return p.idPagoHabitual == guardado.idPagoHabitual;
            });
            if (it != _pagos.end()) {
                // In place: the list is sorted again by the next load only.
                *it = guardado;
            } else {
                _pagos.push_back(guardado);
                // Orders by due day, ignoring the time. Being stable, it leaves a new payment
                // after those already due the same day: with the 5th and the 10th listed, another
                // for the 5th lands between them.
                std::stable_sort(_pagos.begin(), _pagos.end(), [](const PagoHabitual& a, const PagoHabitual& b) {
                    return a.proximaFecha.date() < b.proximaFecha.date();
                });
            }
            notificar();
            responder(*promesa, std::nullopt);
        });
    return promesa->future();
}

// The new state is the opposite of the copy the caller passes, not of the one in the list, and it
// is fixed before the job is queued.
QFuture<std::optional<QString>> PagosHabitualesProvider::toggleActivo(const PagoHabitual& pago) {
    auto promesa = nuevaRespuesta();
    const bool nuevo = !pago.activo;
    const QString id = pago.idPagoHabitual;
    enSegundoPlano(
        this, &_trabajador,
        [repo = _repository, id, nuevo, idNegocio = pago.idNegocio] {
            repo->cambiarEstadoActivo(id, nuevo, idNegocio);
        },
        [this, promesa, id, nuevo](const Resultado<std::monostate>& r) {
            if (!r.ok()) {
                qWarning().noquote() << "[PagosHabitualesProvider] Error al alternar activo: " + r.error;
                responder(*promesa, r.error);
                return;
            }
            const auto it = std::find_if(_pagos.begin(), _pagos.end(),
                                         [&id](const PagoHabitual& p) { return p.idPagoHabitual == id; });
            // A load may have dropped the payment while the change was running. The backend has
            // already accepted it, so the answer is still success, just without a signal.
            if (it != _pagos.end()) {
                it->activo = nuevo;
                notificar();
            }
            responder(*promesa, std::nullopt);
        });
    return promesa->future();
}

QFuture<std::optional<QString>> PagosHabitualesProvider::eliminarPagoHabitual(const QString& idPagoHabitual,
                                                                              const QString& idNegocio) {
    auto promesa = nuevaRespuesta();
    enSegundoPlano(
        this, &_trabajador,
        [repo = _repository, idPagoHabitual, idNegocio] { repo->eliminarPagoHabitual(idPagoHabitual, idNegocio); },
        [this, promesa, idPagoHabitual](const Resultado<std::monostate>& r) {
            if (!r.ok()) {
                qWarning().noquote() << "[PagosHabitualesProvider] Error al eliminar pago: " + r.error;
                responder(*promesa, r.error);
                return;
            }
            // The row goes only after the backend has deleted it, so a failure leaves the list as
            // it was.
            std::erase_if(_pagos,
                          [&idPagoHabitual](const PagoHabitual& p) { return p.idPagoHabitual == idPagoHabitual; });
            notificar();
            responder(*promesa, std::nullopt);
        });
    return promesa->future();
}

QFuture<std::optional<QString>> PagosHabitualesProvider::registrarPagoRealizado(const PagoHabitual& pago,
                                                                                const RegistroPagoHabitual& registro) {
    auto promesa = nuevaRespuesta();
    enSegundoPlano(
        this, &_trabajador, [asiento = _asiento, pago, registro] { asiento->registrarPagoRealizado(pago, registro); },
        [this, promesa, idNegocio = pago.idNegocio](const Resultado<std::monostate>& r) {
            if (!r.ok()) {
                qWarning().noquote() << "[PagosHabitualesProvider] Error en registrarPagoRealizado: " + r.error;
                responder(*promesa, r.error);
                return;
            }
            // The worker returns no updated payment, so the list is read again, and the caller is
            // answered only after that reload has ended. A dialog that closes on the answer thus
            // finds the list already reloaded.
            cargarPagos(idNegocio).then(this, [promesa] { responder(*promesa, std::nullopt); });
        });
    return promesa->future();
}

// Choosing the current filter again sends no signal. The key is stored unchecked; pasaTipo treats
// an unknown one as no filter.
void PagosHabitualesProvider::setFiltroTipo(const QString& clave) {
    if (clave == _filtroTipo) {
        return;
    }
    _filtroTipo = clave;
    notificar();
}

void PagosHabitualesProvider::setFiltroGrupo(const std::optional<QString>& idGrupo) {
    // Absent and empty both mean every group.
    const std::optional<QString> nuevo = idGrupo && !idGrupo->isEmpty() ? idGrupo : std::nullopt;
    if (nuevo == _filtroGrupo) {
        return;
    }
    _filtroGrupo = nuevo;
    notificar();
}

// The text is kept as typed, and pagosFiltrados trims it. Adding a trailing space therefore sends
// a signal although the result is the same.
void PagosHabitualesProvider::setSearchQuery(const QString& texto) {
    if (texto == _searchQuery) {
        return;
    }
    _searchQuery = texto;
    notificar();
}

// Every changed() in this provider passes through here, so dispose() silences them all in one
// place.
void PagosHabitualesProvider::notificar() {
    if (!_disposed) {
        emit changed();
    }
}

// Only stops the signals. Work in progress goes on, and its callbacks still update the list and
// answer their futures.
void PagosHabitualesProvider::dispose() {
    _disposed = true;
}

QDateTime siguienteFechaPagoHabitual(const QDateTime& base, const QString& frecuencia, int diaPago) {
    return domain::pagos_habituales::siguienteFecha(base, frecuencia, diaPago);
}

} // namespace korvel::ui
