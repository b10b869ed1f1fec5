/*
 * Polls the shift's figures on a timer and loads the chart, the 30-day metrics and the product
 * report when asked. Each load marks its state as loading, emits `changed`, and hands the query to
 * `enSegundoPlano` with copies of its inputs; the reply handler then compares the counter it
 * captured with the current one before it stores anything. `start` must come before the shift,
 * chart and 30-day loads, since these return at once while no business is set, whereas the product
 * report is given its own. Partner and business amounts are not stored but worked out from the
 * report rows on each read.
 */
#include "app/presentation/providers/dashboard_provider.h"

#include "app/core/utils/clock.h"
#include "app/core/utils/dia_negocio.h"
#include "app/core/utils/montos.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <algorithm>

namespace korvel::ui {

namespace {

// Missing times count as old, and so does a time ahead of the clock, which gives a negative span
// and would otherwise stay fresh until the clock caught up. The limit itself is excluded: with
// 60000 ms, an age of 59999 is recent and 60000 is not.
bool reciente(const std::optional<QDateTime>& cuando, qint64 ms) {
    if (!cuando) {
        return false;
    }
    const qint64 transcurrido = cuando->msecsTo(core::Clock::now());
    return transcurrido >= 0 && transcurrido < ms;
}

} // namespace

DashboardProvider::DashboardProvider(std::shared_ptr<domain::DashboardRepository> repository, QObject* parent)
    : QObject(parent), _repository(std::move(repository)) {
    _sondeo.setInterval(kPeriodoMs);
    connect(&_sondeo, &QTimer::timeout, this, &DashboardProvider::refresh);
}

void DashboardProvider::start(const QString& idNegocio, bool esFlotilla, const std::optional<QString>& idCorte) {
    if (_idNegocio == idNegocio && _esFlotilla == esFlotilla && _idCorte == idCorte && _sondeo.isActive()) {
        return;
    }
    // These comparisons need the previous values, so they come before the assignments below. After
    // `stop` the held business is empty and differs from any id, so the next start passes through
    // both branches.
    if (_idNegocio != idNegocio) {
        resetReportes();
    }
    if (_idNegocio != idNegocio || _esFlotilla != esFlotilla || _idCorte != idCorte) {
        ++_genResumen;
    }
    _idNegocio = idNegocio;
    _esFlotilla = esFlotilla;
    _idCorte = idCorte;
    // Stopping first makes the next poll fall a full period after this refresh, not whenever the
    // old countdown would have ended.
    _sondeo.stop();
    refresh();
    _sondeo.start();
}

void DashboardProvider::stop() {
    _sondeo.stop();
    ++_genResumen;
    _idNegocio.reset();
    _idCorte.reset();
    _esFlotilla = false;
    _resumen = {};
    _status = Status::initial;
    resetReportes();
    emit changed();
}

// Only the first load shows as loading. Later polls leave the status and figures in place until
// the reply, so the screen does not flicker every period.
void DashboardProvider::refresh() {
    if (!_idNegocio) {
        return;
    }
    if (_status == Status::initial) {
        _status = Status::loading;
        emit changed();
    }
    if (!_repository) {
        _status = Status::loaded;
        emit changed();
        return;
    }
    const quint64 gen = _genResumen;
    const quint64 pedido = ++_pedidoResumen;
    enSegundoPlano(
        this,
        [repo = _repository, id = *_idNegocio, flotilla = _esFlotilla, corte = _idCorte] {
            return repo->getResumen(id, flotilla, corte);
        },
        [this, gen, pedido](Resultado<domain::DashboardResumen> r) {
            // Two checks: the generation drops replies for another business or cut, the request
            // number drops those overtaken within the same one. If requests 4 and 5 overlap and 5
            // answers first, `_mostradoResumen` becomes 5 and the late 4 is ignored. A failure
            // also counts as shown, and it keeps the last good figures under the error status.
            if (gen != _genResumen || pedido < _mostradoResumen) {
                return;
            }
            _mostradoResumen = pedido;
            if (r.ok()) {
                _resumen = *r.valor;
                _status = Status::loaded;
            } else {
                _status = Status::error;
            }
            emit changed();
        });
}

// Static and free of members, so the background job can call it without touching the object. The
// month is a fixed 30 days: an end on 31 March starts on 1 March at the same time.
QDateTime DashboardProvider::inicioRango(const QString& rango, const QDateTime& fin) {
    if (rango == u"1d") {
        return fin.addDays(-1);
    }
    if (rango == u"1w") {
        return fin.addDays(-7);
    }
    if (rango == u"1m") {
        return fin.addDays(-30);
    }
    if (rango == u"1y") {
        return fin.addDays(-365);
    }
    return core::dia_negocio::inicioDe(QDate(2020, 1, 1));
}

void DashboardProvider::cargarDatosGrafica(const QString& rango, bool force) {
    if (!_idNegocio) {
        return;
    }
    // `_rangoCargado` is the range the held points belong to, `_rangoGrafica` the one selected. A
    // standing error rules the cache out, so asking again after a failure queries again even
    // within the cache period.
    if (!force && _rangoCargado == rango && reciente(_ultimaGrafica, kCacheMs) && !_errorGrafica) {
        if (_rangoGrafica != rango) {
            _rangoGrafica = rango;
            emit changed();
        }
        return;
    }
    _rangoGrafica = rango;
    _cargandoGrafica = true;
    _errorGrafica.reset();
    emit changed();
    if (!_repository) {
        _cargandoGrafica = false;
        emit changed();
        return;
    }
    const quint64 gen = ++_genGrafica;
    // Taken once here, so the start is derived from the very end that is queried.
    const QDateTime fin = core::Clock::now();
    enSegundoPlano(
        this,
        [repo = _repository, id = *_idNegocio, rango, fin] {
            // The end goes before the start in this call, as in the product report's; both are
            // QDateTime, so swapping them would still compile.
            return repo->getDatosGrafica(fin, inicioRango(rango, fin), id, rango);
        },
        [this, gen, rango](Resultado<std::vector<domain::PuntoGrafica>> r) {
            if (gen != _genGrafica) {
                return;
            }
            if (r.ok()) {
                _puntosGrafica = std::move(*r.valor);
                ++_versionGrafica;
                _rangoCargado = rango;
                _ultimaGrafica = core::Clock::now();
                _errorGrafica.reset();
            } else {
                _errorGrafica = r.error;
                _puntosGrafica.clear();
                ++_versionGrafica;
            }
            _cargandoGrafica = false;
            emit changed();
        });
}

void DashboardProvider::cargarResumen30Dias(bool force) {
    if (!_idNegocio) {
        return;
    }
    if (!force && _resumen30Dias && reciente(_ultimo30Dias, kCacheMs)) {
        return;
    }
    _cargando30Dias = true;
    _error30Dias.reset();
    emit changed();
    if (!_repository) {
        _resumen30Dias = domain::ResumenUltimos30Dias{};
        _cargando30Dias = false;
        emit changed();
        return;
    }
    const quint64 gen = ++_gen30Dias;
    enSegundoPlano(
        this, [repo = _repository, id = *_idNegocio] { return repo->getResumenUltimos30Dias(id); },
        [this, gen](Resultado<domain::ResumenUltimos30Dias> r) {
            if (gen != _gen30Dias) {
                return;
            }
            if (r.ok()) {
                _resumen30Dias = std::move(*r.valor);
                _ultimo30Dias = core::Clock::now();
                _error30Dias.reset();
            } else {
                _error30Dias = r.error;
                // Earlier figures survive a failed reload; with none, an empty summary stands in.
                // `_ultimo30Dias` is left unset in that case, so the placeholder never passes for
                // a recent result and the next call queries again.
                if (!_resumen30Dias) {
                    _resumen30Dias = domain::ResumenUltimos30Dias{};
                }
            }
            _cargando30Dias = false;
            emit changed();
        });
}

// Nothing is cached here: each call queries again, and a newer call makes the reply of an older
// one void, so quick filter changes end on the last filter chosen.
void DashboardProvider::cargarReporteProductos(const QDateTime& inicio, const QDateTime& fin, const QString& idNegocio,
                                               const std::optional<QStringList>& idsCategorias,
                                               const std::optional<QStringList>& idsProductosExcluidos,
                                               const std::optional<QStringList>& idsProductosIncluidos) {
    _cargandoReporte = true;
    _errorReporte.reset();
    emit changed();
    if (!_repository) {
        _cargandoReporte = false;
        emit changed();
        return;
    }
    const quint64 gen = ++_genReporte;
    enSegundoPlano(
        this,
        [repo = _repository, inicio, fin, idNegocio, idsCategorias, idsProductosExcluidos, idsProductosIncluidos] {
            return repo->getReporteProductosVendidos(fin, inicio, idNegocio, idsCategorias, idsProductosExcluidos,
                                                     idsProductosIncluidos);
        },
        [this, gen](Resultado<std::vector<domain::ReporteProductoItem>> r) {
            if (gen != _genReporte) {
                return;
            }
            if (r.ok()) {
                _reporteProductos = std::move(*r.valor);
                _errorReporte.reset();
            } else {
                _errorReporte = r.error;
                _reporteProductos.clear();
            }
            _cargandoReporte = false;
            emit changed();
        });
}

// No amount needs recomputing, as `montoSocio` and `montoNegocio` read the percentage on each
// call.
void DashboardProvider::setPorcentajeSocio(double porcentaje) {
    _porcentajeSocio = std::clamp(porcentaje, 0.0, 100.0);
    emit changed();
}

double DashboardProvider::totalPiezasVendidas() const {
    double total = 0.0;
    for (const auto& fila : _reporteProductos) {
        total += fila.cantidadTotal;
    }
    return total;
}

// Adds whole cents, so binary fractions do not pile up over many rows: 0.10 and 0.20 add as 10 +
// 20 = 30 cents, where doubles would give 0.30000000000000004.
double DashboardProvider::totalVentaReporte() const {
    std::int64_t centavos = 0;
    for (const auto& fila : _reporteProductos) {
        centavos += core::aCentavos(fila.totalGenerado);
    }
    return core::desdeCentavos(centavos);
}

double DashboardProvider::montoSocio() const {
    return core::alCentavo(totalVentaReporte() * _porcentajeSocio / 100.0);
}

// The remainder, not a second percentage, so both shares add up to the total to the cent. With
// 100.01 at 33 %, the partner gets 33.00 (from 33.0033) and the business 10001 - 3300 = 6701
// cents, 67.01.
double DashboardProvider::montoNegocio() const {
    return core::desdeCentavos(core::aCentavos(totalVentaReporte()) - core::aCentavos(montoSocio()));
}

// The counters move along with the loading flags: a dropped reply returns before it reaches its
// flag, so the flags must be lowered here. The counters are never set back to zero, as a reused
// number would let an old reply in.
void DashboardProvider::resetReportes() {
    ++_genGrafica;
    ++_gen30Dias;
    ++_genReporte;
    _resumen30Dias.reset();
    _error30Dias.reset();
    _errorGrafica.reset();
    _errorReporte.reset();
    _cargando30Dias = false;
    _cargandoGrafica = false;
    _cargandoReporte = false;
    _puntosGrafica.clear();
    ++_versionGrafica;
    _reporteProductos.clear();
    _rangoGrafica = QStringLiteral("1d");
    _porcentajeSocio = 0.0;
    _ultimo30Dias.reset();
    _rangoCargado.reset();
    _ultimaGrafica.reset();
}

} // namespace korvel::ui
