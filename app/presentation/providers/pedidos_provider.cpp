/*
 * Keeps the state behind an order board for one business and one day: the sales shown, their
 * filters, the column layout, cash cuts and wash statistics. Blocking reads and writes run through
 * enSegundoPlano, and their callbacks update the members and call notificar. Page loads run one at
 * a time through cargar, then ejecutarCarga, pasoHuella, pasoPagina and aplicarPagina. A timer, a
 * realtime doorbell and explicit refreshes all feed that path, while single-order, LAN and
 * cash-cut reads update the list directly. Call start() with a business before expecting loads;
 * stop() returns the board to its initial state and makes page loads under way drop their results.
 */
#include "app/presentation/providers/pedidos_provider.h"

#include "app/core/json/json.h"
#include "app/core/utils/clock.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>
#include <QPromise>

#include <algorithm>

namespace korvel::ui {

using domain::PedidosColumnaConfig;
using domain::Venta;

namespace {

// The current day in the machine's local zone, read through core::Clock. The midnight checks
// compare _fecha with this value, so both sides must come from here.
QDate hoyLocal() {
    return core::Clock::now().toLocalTime().date();
}

// The promise is started before its future is handed out, so callers see a running operation. It
// is shared because QPromise can only be moved, while several copied callbacks need to reach the
// same one.
std::shared_ptr<QPromise<void>> nuevaPromesa() {
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    return promesa;
}

// Ends `promesa` once `futuro` ends (on `contexto`'s thread).
void alTerminar(QObject* contexto, QFuture<void> futuro, const std::shared_ptr<QPromise<void>>& promesa) {
    // A cancelled future skips its then() continuation, so the onCanceled handler is what ends
    // `promesa` in that case.
    futuro.then(contexto, [promesa] { promesa->finish(); }).onCanceled([promesa] { promesa->finish(); });
}

// Runs the blocking write; on success waits for `luego` (a refresh), on failure passes the failure on.
QFuture<void> escribirYLuego(QObject* contexto, std::function<void()> escritura, std::function<QFuture<void>()> luego) {
    auto promesa = nuevaPromesa();
    // `luego` is called inside the completion callback, so the refresh starts only once the write
    // has succeeded and can read its effect.
    enSegundoPlano(contexto, std::move(escritura), [contexto, promesa, luego](const Resultado<std::monostate>& r) {
        if (!r.ok()) {
            // The failure travels to the caller as the future's exception; finish() is still
            // needed to end the future.
            promesa->setException(r.fallo);
            promesa->finish();
            return;
        }
        alTerminar(contexto, luego(), promesa);
    });
    return promesa->future();
}

// Decides whether a poll changed anything worth repainting. Detail lines are compared by count
// only, not by content. A field whose change must repaint the board during polling has to be
// compared here.
bool mismoContenido(const Venta& a, const Venta& b) {
    return a.idVenta == b.idVenta && a.estadoVenta == b.estadoVenta && a.estadoPedido == b.estadoPedido &&
           a.montoPagado == b.montoPagado && a.metodoPago == b.metodoPago && a.total == b.total &&
           a.propina == b.propina && a.detalles.size() == b.detalles.size();
}

// Newest first. The stable sort leaves orders with the same creation time in the sequence they
// already had.
void ordenarPorCreacion(std::vector<Venta>& ventas) {
    std::stable_sort(ventas.begin(), ventas.end(),
                     [](const Venta& a, const Venta& b) { return a.creadoEn > b.creadoEn; });
}

} // namespace

// Snapshot of one load, taken when it starts and shared by its asynchronous steps. epoca, negocio
// and dia are what vigente() later compares with the live board, so they must not be updated along
// the way.
struct PedidosProvider::Carga {
    Banderas banderas;
    quint64 epoca = 0;
    QString negocio;
    QDate dia;
    bool hoy = false;
    // Computed once per load, so the fingerprint query and the page query use the same start of
    // the working day even if the clock moves between them.
    std::optional<QDateTime> override;
    // Stays true unless a fingerprint read shows there are no earlier pending orders; a load that
    // skips or fails that read therefore includes them.
    bool incluirPrevios = true;
    // Filled only by a poll that read a fingerprint, and copied to _ultimoFingerprint only after
    // the page has been read too.
    std::optional<QString> huella;
    // Each way out of the load's steps must finish this promise, because cargar() queues later
    // loads behind its future.
    std::shared_ptr<QPromise<void>> promesa;
};

// Adapts the signal service to two plain functions. With a null service both stay empty, which
// suscribirTimbre() tests before calling them.
PedidosProvider::Senales PedidosProvider::Senales::desde(const std::shared_ptr<data::RtdbSignalsService>& servicio) {
    Senales s;
    if (!servicio) {
        return s;
    }
    // The functions hold the service weakly, so a board does not keep it alive. Once it is gone
    // they return a default Subscription.
    std::weak_ptr<data::RtdbSignalsService> debil = servicio;
    s.suscribir = [debil](const QString& path, data::RtdbSignalsService::SignalCallback callback) {
        const auto servicio = debil.lock();
        return servicio ? servicio->subscribeSignal(path, std::move(callback)) : core::Subscription();
    };
    s.alReconectar = [debil](std::function<void()> callback) {
        const auto servicio = debil.lock();
        return servicio ? servicio->addReconnectListener(std::move(callback)) : core::Subscription();
    };
    return s;
}

PedidosProvider::PedidosProvider(Dependencias dependencias, QObject* parent)
    : QObject(parent), _deps(std::move(dependencias)), _ventas(std::make_shared<const std::vector<Venta>>()),
      _fecha(hoyLocal()) {
    // Only the interval is set here; start() runs the timer, and only when the selected day is
    // today.
    _timer.setInterval(kPollingMs);
    connect(&_timer, &QTimer::timeout, this, [this] {
        // The rollover check must come first. If the board follows today and a tick arrives at
        // 00:00:20, _fecha moves to the new day and esHoy() is true again; in the reverse order
        // that tick would load nothing.
        verificarRolloverMedianoche();
        if (esHoy()) {
            cargar({.polling = true});
        }
    });
}

PedidosProvider::~PedidosProvider() {
    // The timer and both subscriptions have callbacks that capture `this`, so they are shut off
    // before the members they use are destroyed.
    _timer.stop();
    _timbre.reset();
    _reconexion.reset();
}

bool PedidosProvider::esHoy() const {
    return _fecha == hoyLocal();
}

// The list is replaced as a whole and is const once stored, so edits copy it, change the copy and
// pass it here. References into the previous list may dangle after this call.
void PedidosProvider::setVentas(std::vector<Venta> ventas) {
    _ventas = std::make_shared<const std::vector<Venta>>(std::move(ventas));
}

// ---------------------------------------------------------------- start, stop, refresh

QFuture<void> PedidosProvider::start(const QString& idNegocio, bool force) {
    // Starts or resumes the board for a business. Calling it again with nothing to change returns
    // a finished future, so it can be repeated freely.
    const bool mismo = _idNegocio == idNegocio;
    const bool hoy = esHoy();
    const bool cargaEnCurso = _cargaEnCurso && !_cargaEnCurso->isFinished();
    // The shortcut needs the same business, the selected day loaded or being loaded again, and,
    // for today, a running timer and a live doorbell. If the doorbell has dropped, the call goes
    // on, subscribes again and reloads.
    if (mismo && _fechaCargada == _fecha && (_status == Status::loaded || cargaEnCurso) &&
        (!hoy || (_timer.isActive() && _timbre.isActive())) && !force) {
        return futuroTerminado();
    }
    if (!mismo) {
        // Nothing from the previous business may survive: an old fingerprint could make a poll
        // skip its page, and raising _epoca makes page loads still running fail vigente().
        _ultimoFingerprint.reset();
        _fechaCargada.reset();
        _ultimaConsulta.reset();
        setVentas({});
        ++_epoca;
    }
    // Set before the calls below, because the column key and cargar() both read _idNegocio.
    _idNegocio = idNegocio;
    _timer.stop();
    // The layout is stored per business, so it is read again on a change of business or when none
    // is in memory.
    if (!mismo || _columnas.empty()) {
        cargarConfiguracionColumnas();
    }
    if (hoy) {
        // A live subscription for the same business is kept; a new one is made only when the
        // business changed or the old one ended.
        if (!mismo || !_timbre.isActive()) {
            suscribirTimbre(idNegocio);
        }
        _timer.start();
    } else {
        // A past day is neither polled nor signalled; both subscriptions are dropped and the timer
        // stays stopped.
        _timbre.reset();
        _reconexion.reset();
    }
    // The loading state is forced only when there are no rows worth keeping on screen; otherwise
    // the reload happens quietly beneath the current ones.
    return cargar({.forzarLoading = !mismo || _ventas->empty()});
}

// Clears what belongs to the business and day, but leaves the column layout and the filters other
// than the cash cut. Because _idNegocio is emptied, the next start() counts as a change of
// business and reads the layout again.
void PedidosProvider::stop() {
    _timer.stop();
    _timbre.reset();
    _reconexion.reset();
    // Loads under way still finish their promises, but vigente() now rejects their results, even
    // if the same business is started again.
    ++_epoca;
    _idNegocio.reset();
    _status = Status::initial;
    setVentas({});
    _error.reset();
    _offsetPagina = 0;
    _hayMasPaginas = true;
    _fecha = hoyLocal();
    _seguirHoy = true;
    _fechaCargada.reset();
    _ultimaConsulta.reset();
    _ultimoFingerprint.reset();
    _inicioCajaRegularUtc.reset();
    _cortes.clear();
    _filtros.idCorte.reset();
    _cargandoCortes = false;
    _estadisticas.reset();
    _estadisticasEn.reset();
    notificar();
}

// Returns to the first page and forgets the fingerprint. The returned future covers the sales load
// only; the wash statistics are requested alongside and not waited for.
QFuture<void> PedidosProvider::refresh() {
    _offsetPagina = 0;
    _hayMasPaginas = true;
    _ultimoFingerprint.reset();
    if (hayAutolavado()) {
        cargarEstadisticasLavado(true);
    }
    return cargar({});
}

// Gate that keeps page loads from overlapping. A poll arriving during a load shares that load's
// future, since one more identical read would add nothing; other requests wait their turn because
// their flags differ.
QFuture<void> PedidosProvider::cargar(Banderas banderas) {
    if (!_idNegocio) {
        return futuroTerminado();
    }
    if (_cargaEnCurso && !_cargaEnCurso->isFinished()) {
        if (banderas.polling) {
            return *_cargaEnCurso;
        }
        // Waits for the running load, then runs its own (which may again find one running).
        auto promesa = nuevaPromesa();
        _cargaEnCurso->then(this, [this, banderas, promesa] { alTerminar(this, cargar(banderas), promesa); })
            .onCanceled([promesa] { promesa->finish(); });
        return promesa->future();
    }
    // The number identifies this load for the cleanup below. If load 7 ends and load 8 is stored
    // before 7's continuation runs, 8 differs from 7 and _cargaEnCurso is left alone.
    const quint64 numero = ++_numeroCarga;
    auto futuro = ejecutarCarga(banderas);
    _cargaEnCurso = futuro;
    futuro.then(this, [this, numero] {
        if (_numeroCarga == numero) {
            _cargaEnCurso.reset();
        }
    });
    return futuro;
}

// Tells whether a load's result still belongs on the board. The epoch catches a stop() followed by
// a start() of the same business; the day catches a date change or a midnight rollover, which do
// not raise the epoch by themselves.
bool PedidosProvider::vigente(const Carga& carga) const {
    return _epoca == carga.epoca && _idNegocio == carga.negocio && _fecha == carga.dia;
}

QFuture<void> PedidosProvider::ejecutarCarga(Banderas banderas) {
    if (!_idNegocio) {
        return futuroTerminado();
    }
    // State is copied now, on the provider's side, so the background steps do not read members
    // that may change meanwhile.
    auto carga = std::make_shared<Carga>();
    carga->banderas = banderas;
    carga->epoca = _epoca;
    carga->negocio = *_idNegocio;
    carga->dia = _fecha;
    carga->hoy = esHoy();
    carga->override = inicioOverride();
    carga->promesa = nuevaPromesa();
    auto salida = carga->promesa->future();

    // Polls, refreshes and further pages go straight on, leaving status and rows as they are until
    // an answer arrives.
    if (!banderas.forzarLoading) {
        pasoHuella(carga);
        return salida;
    }
    if (carga->hoy && _ventas->empty() && !banderas.siguientePagina) {
        // First paint from the device's copy of today while the backend answers.
        enSegundoPlano(
            this, [repo = _deps.ventas, negocio = carga->negocio] { return repo->getHistorialDiaLocal(negocio); },
            [this, carga](const Resultado<std::vector<Venta>>& r) {
                // A stale result is dropped, yet the promise is still finished so that loads
                // queued in cargar() can run.
                if (!vigente(*carga)) {
                    carga->promesa->finish();
                    return;
                }
                // An empty or failed local read is not shown as an error; the board just shows
                // loading until the page arrives.
                if (r.ok() && !r.valor->empty()) {
                    setVentas(*r.valor);
                    _status = Status::loaded;
                    _error.reset();
                } else {
                    _status = Status::loading;
                }
                notificar();
                // The backend read follows in both cases, since the local rows are only a first
                // paint.
                pasoHuella(carga);
            });
        return salida;
    }
    _status = Status::loading;
    notificar();
    pasoHuella(carga);
    return salida;
}

// A cheap check made by polls alone: if the day's fingerprint is unchanged, the page read is
// skipped. Explicit loads and further pages go directly to pasoPagina().
void PedidosProvider::pasoHuella(const std::shared_ptr<Carga>& carga) {
    if (!carga->banderas.polling || carga->banderas.siguientePagina) {
        pasoPagina(carga);
        return;
    }
    enSegundoPlano(
        this,
        [repo = _deps.ventas, negocio = carga->negocio, dia = carga->dia, hoy = carga->hoy,
         override = carga->override] { return repo->getFingerprintVentasDia(negocio, dia, hoy, override); },
        [this, carga](const Resultado<std::optional<domain::FingerprintVentasDia>>& r) {
            if (!vigente(*carga)) {
                carga->promesa->finish();
                return;
            }
            // A failed fingerprint read does not end the poll. It continues to the page with
            // incluirPrevios still true and no fingerprint to store.
            if (!r.ok()) {
                qWarning().noquote() << "[PedidosProvider] Error consultando fingerprint:" << r.error;
            } else if (r.valor->has_value()) {
                const auto& huella = **r.valor;
                // An equal fingerprint is enough only when there are rows on the board; with an
                // empty list the page is read anyway.
                if (huella.fingerprint == _ultimoFingerprint && !_ventas->empty()) {
                    // The confirmation that nothing changed also counts as an up-to-date query.
                    _ultimaConsulta = core::Clock::now();
                    carga->promesa->finish();
                    return;
                }
                // Both sides are asked: if the backend reports 0 earlier pending orders but the
                // board still holds one, the query keeps including earlier orders.
                carga->incluirPrevios = huella.pendientesAnteriores != 0 || pendientesPreviosEnMemoria();
                carga->huella = huella.fingerprint;
            }
            pasoPagina(carga);
        });
}

void PedidosProvider::pasoPagina(const std::shared_ptr<Carga>& carga) {
    const bool polling = carga->banderas.polling;
    // A poll rereads at least as many rows as are shown, from offset 0. If kTamPagina were 50, a
    // board with 120 rows would ask for 120 and one with 30 would ask for 50. Other loads read one
    // page at _offsetPagina.
    const int limite = polling ? std::max<int>(kTamPagina, static_cast<int>(_ventas->size())) : kTamPagina;
    const int offset = polling ? 0 : _offsetPagina;
    enSegundoPlano(
        this,
        [repo = _deps.ventas, c = *carga, limite, offset] {
            return repo->getHistorialPaginado(c.negocio, c.dia, c.incluirPrevios, c.override, limite, offset);
        },
        [this, carga](Resultado<std::vector<Venta>> r) {
            // A read for a business or day the board no longer shows is dropped.
            if (!vigente(*carga)) {
                carga->promesa->finish();
                return;
            }
            // A failed poll records the error but leaves the status alone, so rows already loaded
            // stay usable; any other load moves the board to the error state.
            if (!r.ok()) {
                _error = r.error;
                if (!carga->banderas.polling) {
                    _status = Status::error;
                }
                notificar();
                carga->promesa->finish();
                return;
            }
            _ultimaConsulta = core::Clock::now();
            _fechaCargada = carga->dia;
            // Stored only after the page was read. Saving it earlier would let a failed page read
            // be followed by a matching fingerprint, and the next poll would skip rows that had
            // not arrived.
            if (carga->huella) {
                _ultimoFingerprint = carga->huella;
            }
            aplicarPagina(*carga, std::move(*r.valor));
            carga->promesa->finish();
        });
}

void PedidosProvider::aplicarPagina(const Carga& carga, std::vector<Venta> pagina) {
    // A reference into the current snapshot, valid only until setVentas() replaces it, so each
    // branch finishes reading it before that call.
    const auto& actuales = *_ventas;
    if (carga.banderas.siguientePagina) {
        QSet<QString> ids;
        for (const auto& v : actuales) {
            ids.insert(v.idVenta);
        }
        // Counted on the raw page, before repeats are removed. If the page size were 50 and 3 of
        // 50 rows were already held, 47 would be added and paging would still go on.
        const bool hayMas = static_cast<int>(pagina.size()) >= kTamPagina;
        std::vector<Venta> lista = actuales;
        for (auto& v : pagina) {
            // Rows can shift between two offset reads, so a page may repeat orders already on the
            // board; the copy held stays.
            if (!ids.contains(v.idVenta)) {
                lista.push_back(std::move(v));
            }
        }
        setVentas(std::move(lista));
        _hayMasPaginas = hayMas;
    } else if (carga.banderas.polling) {
        QSet<QString> ids;
        for (const auto& v : pagina) {
            ids.insert(v.idVenta);
        }
        // The polled rows come first, with their fresh content, and held orders absent from the
        // answer are kept after them.
        std::vector<Venta> lista = std::move(pagina);
        for (const auto& v : actuales) {
            if (!ids.contains(v.idVenta)) {
                lista.push_back(v);
            }
        }
        // The comparison goes position by position, so a change of sequence counts as a change
        // even when the orders themselves are equal.
        const bool igual =
            lista.size() == actuales.size() && std::equal(lista.begin(), lista.end(), actuales.begin(), mismoContenido);
        // Returning without notificar() spares the board a repaint on each quiet poll.
        if (igual) {
            return;
        }
        setVentas(std::move(lista));
    } else {
        // A full page is taken to mean there may be more. With a page size of 50 and exactly 100
        // orders, the second page is full, and only the empty third one ends the paging.
        _hayMasPaginas = static_cast<int>(pagina.size()) >= kTamPagina;
        setVentas(std::move(pagina));
    }
    _error.reset();
    _status = Status::loaded;
    if (hayAutolavado() && !_estadisticas) {
        programarEstadisticas();
    }
    notificar();
}

// Looks for unpaid orders on the board created before the working day began. The limit is strict:
// an order created exactly at the start belongs to the day.
bool PedidosProvider::pendientesPreviosEnMemoria() const {
    const QDateTime inicio = inicioOverride().value_or(pedidos::inicioDiaCdmxUtc(_fecha));
    return std::any_of(_ventas->begin(), _ventas->end(), [&](const Venta& v) {
        return v.estadoVenta == domain::EstadoVenta::pendientePago && v.creadoEn.toUTC() < inicio;
    });
}

// Depends on the current time and the open register, so it is worked out on each call rather than
// stored. With no value, callers fall back to inicioDiaCdmxUtc().
std::optional<QDateTime> PedidosProvider::inicioOverride() const {
    return pedidos::inicioJornadaOverrideUtc(_fecha, hoyLocal(), _inicioCajaRegularUtc, core::Clock::nowUtc());
}

// ---------------------------------------------------------------- doorbell, rollover, counters

void PedidosProvider::suscribirTimbre(const QString& idNegocio) {
    // The old subscriptions go first, so signals for two businesses are not listened to at once.
    _timbre.reset();
    _reconexion.reset();
    // Without a signal source the board simply has no doorbell; the timer works independently of
    // it.
    if (_deps.senales.suscribir) {
        _timbre = _deps.senales.suscribir(QStringLiteral("negocios/%1/signals/pedidos").arg(idNegocio),
                                          [this, idNegocio](const data::RtdbSignalEvent& evento) -> QFuture<void> {
                                              // As with the timer, the day is moved forward first
                                              // so that a signal arriving just after midnight is
                                              // not ignored.
                                              verificarRolloverMedianoche();
                                              // The business captured at subscription time filters
                                              // out a signal that reaches the board after it
                                              // changed to another one.
                                              if (esHoy() && _idNegocio == idNegocio) {
                                                  return procesarTimbre(idNegocio, evento);
                                              }
                                              return futuroTerminado();
                                          });
    }
    if (_deps.senales.alReconectar) {
        // Signals sent while disconnected may have been missed, so a poll catches up after
        // reconnecting.
        _reconexion = _deps.senales.alReconectar([this, idNegocio] {
            verificarRolloverMedianoche();
            if (_idNegocio == idNegocio && esHoy()) {
                cargar({.polling = true});
            }
        });
    }
}

QFuture<void> PedidosProvider::procesarTimbre(const QString& idNegocio, const data::RtdbSignalEvent& evento) {
    // With no id to fetch, or on a DELETE, the single-order read is skipped and a poll of the day
    // takes its place.
    if (evento.id.isEmpty() || evento.op == QStringLiteral("DELETE")) {
        return cargar({.polling = true});
    }
    auto promesa = nuevaPromesa();
    enSegundoPlano(
        this, [repo = _deps.ventas, id = evento.id] { return repo->getVentaPorId(id); },
        [this, idNegocio, promesa, id = evento.id](const Resultado<std::optional<Venta>>& r) {
            // This read does not pass through Carga, so it makes its own check that the business
            // is still the one shown.
            if (_idNegocio != idNegocio) {
                promesa->finish();
                return;
            }
            // An order that cannot be read or is not found falls back to a poll, and the promise
            // ends with that poll.
            if (!r.ok() || !r.valor->has_value()) {
                if (!r.ok()) {
                    qWarning().noquote() << "[PedidosProvider] Error en fetch puntual " + id + ": " + r.error;
                }
                alTerminar(this, cargar({.polling = true}), promesa);
                return;
            }
            const Venta& venta = **r.valor;
            // The list is about to change outside a page read, so the stored fingerprint no longer
            // describes it; clearing it makes the next poll read the page.
            _ultimoFingerprint.reset();
            _ultimaConsulta = core::Clock::now();
            std::vector<Venta> lista = *_ventas;
            const auto it =
                std::find_if(lista.begin(), lista.end(), [&](const Venta& v) { return v.idVenta == venta.idVenta; });
            if (it != lista.end()) {
                *it = venta;
            } else {
                // Inserted at the front before the stable sort, so a new order leads any others
                // with the same creation time.
                lista.insert(lista.begin(), venta);
                ordenarPorCreacion(lista);
            }
            setVentas(std::move(lista));
            _status = Status::loaded;
            if (hayAutolavado() && !_estadisticas) {
                cargarEstadisticasLavado();
            }
            notificar();
            promesa->finish();
        });
    return promesa->future();
}

// Moves the board to the new day only if it was following today; a day picked from the past stays
// selected. It loads nothing itself, so callers follow it with a poll.
void PedidosProvider::verificarRolloverMedianoche() {
    if (_seguirHoy && _fecha != hoyLocal()) {
        _fecha = hoyLocal();
        _ultimoFingerprint.reset();
    }
}

// Repaints today from the device's local copy, without asking the backend and without passing
// through cargar().
void PedidosProvider::onLanEventApplied() {
    if (!_idNegocio || !esHoy()) {
        return;
    }
    enSegundoPlano(
        this, [repo = _deps.ventas, negocio = *_idNegocio] { return repo->getHistorialDiaLocal(negocio); },
        [this, negocio = *_idNegocio](const Resultado<std::vector<Venta>>& r) {
            if (!r.ok()) {
                qWarning().noquote() << "[PedidosProvider] Error leyendo el día local tras evento LAN:" << r.error;
                return;
            }
            // An empty local copy is ignored rather than blanking the rows already shown.
            if (_idNegocio != negocio || r.valor->empty()) {
                return;
            }
            setVentas(*r.valor);
            _status = Status::loaded;
            _error.reset();
            notificar();
        });
}

// Orders sent during the sync can change today's list, so it is reloaded in full; a past day is
// left as it is.
void PedidosProvider::onOfflineSyncCompleted() {
    if (_idNegocio && esHoy()) {
        refresh();
    }
}

// ---------------------------------------------------------------- day, pages, open register

QFuture<void> PedidosProvider::setFechaSeleccionada(const QDate& dia) {
    // The same day is a no-op only while a business is active; without one, the selection is just
    // stored for a later start().
    if (dia == _fecha && _idNegocio) {
        return futuroTerminado();
    }
    _fecha = dia;
    // Picking today turns the midnight rollover back on, and picking another day turns it off.
    _seguirHoy = dia == hoyLocal();
    _fechaCargada.reset();
    _ultimoFingerprint.reset();
    // A cash cut belongs to the day being left, so its filter must not hide the new day's orders.
    _filtros.idCorte.reset();
    _offsetPagina = 0;
    _hayMasPaginas = true;
    setVentas({});
    if (!_idNegocio) {
        notificar();
        return futuroTerminado();
    }
    // Forced, so the shortcut in start() cannot apply. The epoch does not change for the same
    // business; loads for the previous day are rejected by the day check in vigente().
    return start(*_idNegocio, true);
}

QFuture<void> PedidosProvider::cargarSiguientePagina() {
    // The flag stops repeated scroll events from advancing the offset twice for one page.
    if (_status == Status::loading || _status == Status::refreshing || _cargandoSiguientePagina || !_hayMasPaginas ||
        !_idNegocio) {
        return futuroTerminado();
    }
    _cargandoSiguientePagina = true;
    // Advanced before loading because pasoPagina() reads _offsetPagina when it runs: with a page
    // size of 50, the first call moves it from 0 to 50.
    _offsetPagina += kTamPagina;
    notificar();
    auto promesa = nuevaPromesa();
    cargar({.siguientePagina = true}).then(this, [this, promesa] {
        _cargandoSiguientePagina = false;
        notificar();
        promesa->finish();
    });
    return promesa->future();
}

void PedidosProvider::syncCajaRegularAbierta(const std::optional<QDateTime>& apertura) {
    // Compared in UTC, so the same instant given in another zone does not trigger a reload.
    const std::optional<QDateTime> utc = apertura ? std::optional(apertura->toUTC()) : std::nullopt;
    if (utc == _inicioCajaRegularUtc) {
        return;
    }
    _inicioCajaRegularUtc = utc;
    // The register's opening feeds inicioOverride(), so a fingerprint taken with the earlier
    // boundary cannot be compared with a new one.
    _ultimoFingerprint.reset();
    if (_status == Status::loaded && esHoy()) {
        cargar({.polling = true});
    }
}

// ---------------------------------------------------------------- order edits

QFuture<void> PedidosProvider::transferirVentaMesa(const QString& idVenta, const QString& idMesaDestino,
                                                   const std::optional<QString>& idCliente,
                                                   const std::optional<QString>& nombreCliente,
                                                   const std::optional<QString>& telefonoCliente) {
    // The future ends after the refresh, so a caller that waits on it finds the board already
    // reloaded; a failed write arrives as an exception.
    return escribirYLuego(
        this,
        [repo = _deps.ventas, idVenta, idMesaDestino, idCliente, nombreCliente, telefonoCliente] {
            repo->transferirPedidoMesa(idCliente, idMesaDestino, idVenta, nombreCliente, telefonoCliente);
        },
        [this] { return refresh(); });
}

QFuture<bool> PedidosProvider::cambiarMetodoPago(const QString& idVenta, domain::MetodoPago metodo,
                                                 std::optional<domain::MetodoPago> leido) {
    // Unlike the other edits, a failure here resolves to false and leaves its text in _error
    // instead of throwing through the future.
    auto promesa = std::make_shared<QPromise<bool>>();
    promesa->start();
    enSegundoPlano(
        this,
        [repo = _deps.ventas, idVenta, metodo, leido] { repo->actualizarMetodoPagoVenta(idVenta, metodo, leido); },
        [this, promesa, idVenta, metodo](const Resultado<std::monostate>& r) {
            if (!r.ok()) {
                _error = r.error;
                notificar();
                promesa->addResult(false);
                promesa->finish();
                return;
            }
            // The stored list is const, so the new method is written into a copy; the board shows
            // it at once without a reload.
            std::vector<Venta> lista = *_ventas;
            for (auto& v : lista) {
                if (v.idVenta == idVenta) {
                    v.metodoPago = metodo;
                }
            }
            setVentas(std::move(lista));
            notificar();
            promesa->addResult(true);
            promesa->finish();
        });
    return promesa->future();
}

QFuture<std::optional<QStringList>> PedidosProvider::cancelarVenta(const QString& idVenta) {
    using Terminadas = std::optional<QStringList>;
    // No active business gives an empty optional, without touching the repository.
    if (!_idNegocio) {
        return QtFuture::makeReadyFuture(Terminadas());
    }
    auto promesa = std::make_shared<QPromise<Terminadas>>();
    promesa->start();
    enSegundoPlano(
        this,
        [repo = _deps.ventas, negocio = *_idNegocio, idVenta] {
            // Read before cancelling, so the answer describes the kitchen as it stood beforehand.
            // If this read throws, the cancellation is not attempted.
            auto terminadas = repo->lineasTerminadasEnCocina(negocio, idVenta);
            repo->cancelarPedido(negocio, idVenta, QStringLiteral("Liberación de mesa"));
            return terminadas;
        },
        [this, promesa](const Resultado<Terminadas>& r) {
            if (!r.ok()) {
                promesa->setException(r.fallo);
                promesa->finish();
                return;
            }
            const Terminadas terminadas = *r.valor;
            // Shared by both outcomes of the refresh: the cancellation has already succeeded, so
            // its result is delivered even if the refresh is cancelled.
            const auto terminar = [promesa, terminadas] {
                promesa->addResult(terminadas);
                promesa->finish();
            };
            refresh().then(this, terminar).onCanceled(terminar);
        });
    return promesa->future();
}

// ---------------------------------------------------------------- filters and counts

namespace {

// Stamps the selected day and today's date on a copy of the filters at each call, so the stored
// filters cannot carry an outdated day past midnight.
pedidos::FiltrosTablero conDia(pedidos::FiltrosTablero f, const QDate& dia) {
    f.dia = dia;
    f.hoy = hoyLocal();
    return f;
}

} // namespace

pedidos::Vista PedidosProvider::ventasFiltradas() const {
    return pedidos::ventasFiltradas(*_ventas, conDia(_filtros, _fecha), _lineas);
}

void PedidosProvider::setTab(domain::PedidosTab tab) {
    if (tab == _filtros.tab) {
        return;
    }
    _filtros.tab = tab;
    _filtros.subFiltro =
        tab == domain::PedidosTab::agenda ? domain::SubFiltroModalidad::hoy : domain::SubFiltroModalidad::todos;
    // Only the llevar tab keeps a courier filter; elsewhere it would go on narrowing the list from
    // another tab.
    if (tab != domain::PedidosTab::llevar) {
        _filtros.filtroRepartidor.reset();
    }
    notificar();
}

void PedidosProvider::setSubFiltroMobile(domain::SubFiltroModalidad subFiltro) {
    if (subFiltro == _filtros.subFiltro) {
        return;
    }
    _filtros.subFiltro = subFiltro;
    // The courier filter survives only with the envio sub-filter, the same dependency that
    // setTab() keeps for tabs.
    if (subFiltro != domain::SubFiltroModalidad::envio) {
        _filtros.filtroRepartidor.reset();
    }
    notificar();
}

void PedidosProvider::setBusqueda(const QString& texto) {
    if (texto == _filtros.busqueda) {
        return;
    }
    _filtros.busqueda = texto;
    notificar();
}

void PedidosProvider::setFiltroRepartidor(const std::optional<QString>& repartidor) {
    // Works as a toggle: choosing the courier already selected clears the filter.
    _filtros.filtroRepartidor = repartidor == _filtros.filtroRepartidor ? std::nullopt : repartidor;
    notificar();
}

void PedidosProvider::setFiltroTipoServicio(pedidos::FiltroTipoServicio tipo) {
    _filtros.tipoServicio = tipo == _filtros.tipoServicio ? pedidos::FiltroTipoServicio::todos : tipo;
    notificar();
}

void PedidosProvider::setFiltroProductosEmpleado(const std::optional<QSet<QString>>& productos) {
    if (productos == _filtros.productosEmpleado) {
        return;
    }
    _filtros.productosEmpleado = productos;
    notificar();
}

int PedidosProvider::countFor(domain::PedidosTab tab) const {
    return pedidos::countFor(*_ventas, conDia(_filtros, _fecha), _lineas, tab);
}

int PedidosProvider::countForTipo(pedidos::FiltroTipoServicio tipo) const {
    return pedidos::countForTipo(*_ventas, conDia(_filtros, _fecha), _lineas, tipo);
}

int PedidosProvider::countForRepartidor(const std::optional<QString>& repartidor) const {
    return pedidos::countForRepartidor(*_ventas, conDia(_filtros, _fecha), repartidor);
}

int PedidosProvider::countParaLlevarPasa() const {
    return pedidos::countParaLlevarPasa(*_ventas, _filtros);
}

int PedidosProvider::countDomicilioTotal() const {
    return pedidos::countDomicilioTotal(*_ventas, _filtros);
}

// ---------------------------------------------------------------- columns

QString PedidosProvider::claveColumnas() const {
    // Base key for the stored layout, one per business, or `default` when none is active. The
    // column count and sort order use the same key with _num and _sort, so changing it loses sight
    // of all three.
    return QStringLiteral("pedidos_board_v3_") + _idNegocio.value_or(QStringLiteral("default"));
}

const std::vector<PedidosColumnaConfig>& PedidosProvider::columnasConfig() {
    // Filled on first use, which is why this getter is not const.
    if (_columnas.empty()) {
        _columnas = pedidos::columnasDefault();
    }
    return _columnas;
}

// Reads count, sort order and column list in turn. Problems with the list lead to the default
// columns, but a count or order already read stays applied.
void PedidosProvider::cargarConfiguracionColumnas() {
    const QString clave = claveColumnas();
    try {
        if (!_deps.preferences) {
            // Missing preferences take the same path as unreadable ones: the catch logs it and the
            // defaults below are used.
            throw std::runtime_error("sin preferencias");
        }
        if (const auto numero = _deps.preferences->getInt(clave + QStringLiteral("_num")); numero) {
            // A stored count outside 1 to 3 is ignored and the current one stays.
            if (*numero >= 1 && *numero <= 3) {
                _numeroColumnas = static_cast<int>(*numero);
            }
        }
        if (const auto orden = _deps.preferences->getString(clave + QStringLiteral("_sort")); orden) {
            if (const auto o = pedidos::ordenPedidosFromWire(*orden)) {
                _filtros.orden = *o;
            }
        }
        if (const auto guardado = _deps.preferences->getString(clave); guardado) {
            const auto json = core::json::Json::parse(guardado->toStdString());
            if (!json.is_array()) {
                throw std::runtime_error("no es una lista");
            }
            // Built apart from _columnas, so a bad item halfway through leaves no partial layout
            // behind.
            std::vector<PedidosColumnaConfig> columnas;
            for (const auto& item : json) {
                if (!item.is_object()) {
                    throw std::runtime_error("una columna no es un objeto");
                }
                columnas.push_back(PedidosColumnaConfig::fromJson(item));
            }
            // Three columns are kept in memory even if fewer are shown. A stored list of 5 is cut
            // to its first 3; a list of 2 is discarded for the defaults.
            if (columnas.size() >= 3) {
                columnas.resize(3);
                _columnas = std::move(columnas);
                notificar();
                return;
            }
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << "[PedidosProvider] Error cargando columnas config:" << error.what();
    }
    _columnas = pedidos::columnasDefault();
    notificar();
}

// Saves all three values on any change, so they stay together. A failure is only logged, and the
// layout in memory remains in use.
void PedidosProvider::guardarConfiguracionColumnas() {
    if (!_deps.preferences) {
        return;
    }
    const QString clave = claveColumnas();
    try {
        auto lista = core::json::Json::array();
        for (const auto& c : _columnas) {
            lista.push_back(c.toJson());
        }
        _deps.preferences->setString(clave, QString::fromStdString(lista.dump()));
        _deps.preferences->setInt(clave + QStringLiteral("_num"), _numeroColumnas);
        _deps.preferences->setString(clave + QStringLiteral("_sort"), pedidos::toWire(_filtros.orden));
    } catch (const std::exception& error) {
        qWarning().noquote() << "[PedidosProvider] Error guardando columnas config:" << error.what();
    }
}

void PedidosProvider::setNumeroColumnas(int numero) {
    // Brought into range before comparing: 7 becomes 3, so asking for 7 while 3 are shown changes
    // nothing and saves nothing.
    numero = std::clamp(numero, 1, 3);
    if (numero == _numeroColumnas) {
        return;
    }
    _numeroColumnas = numero;
    guardarConfiguracionColumnas();
    notificar();
}

void PedidosProvider::setOrdenPedidos(pedidos::OrdenPedidos orden) {
    if (orden == _filtros.orden) {
        return;
    }
    _filtros.orden = orden;
    guardarConfiguracionColumnas();
    notificar();
}

void PedidosProvider::actualizarColumnaConfig(int posicion, const PedidosColumnaConfig& columna) {
    // Called for its effect: it fills in the defaults when no layout is loaded, so the range check
    // below has columns to work with.
    columnasConfig();
    if (posicion < 0 || posicion >= static_cast<int>(_columnas.size())) {
        return;
    }
    auto lista = _columnas;
    lista[static_cast<size_t>(posicion)] = columna;
    _columnas = std::move(lista);
    guardarConfiguracionColumnas();
    notificar();
}

// Takes the preset as given. An empty one is replaced by the defaults the next time
// columnasConfig() is called.
void PedidosProvider::aplicarPreset(const std::vector<PedidosColumnaConfig>& columnas) {
    _columnas = columnas;
    guardarConfiguracionColumnas();
    notificar();
}

// Also resets the payment-state filter, which guardarConfiguracionColumnas() does not store.
void PedidosProvider::restablecerColumnasDefault() {
    _numeroColumnas = 3;
    _filtros.orden = pedidos::OrdenPedidos::masRecientes;
    _filtros.estadoPago = pedidos::FiltroEstadoPago::todos;
    _columnas = pedidos::columnasDefault();
    guardarConfiguracionColumnas();
    notificar();
}

pedidos::Vista PedidosProvider::ventasParaColumna(const PedidosColumnaConfig& columna) {
    return pedidos::ventasParaColumna(*_ventas, conDia(_filtros, _fecha), _lineas, columnasConfig(), _numeroColumnas,
                                      columna);
}

bool PedidosProvider::columnaTieneRepartidoresAsignados(const PedidosColumnaConfig& columna) const {
    return pedidos::columnaTieneRepartidoresAsignados(*_ventas, conDia(_filtros, _fecha), _lineas, columna);
}

std::vector<domain::FiltroGiroColumna> PedidosProvider::girosDisponiblesColumna() const {
    return pedidos::girosDisponiblesColumna(_lineas, *_ventas);
}

// ---------------------------------------------------------------- cash cuts and statistics

QFuture<void> PedidosProvider::cargarCortesDelDia(std::shared_ptr<domain::CortesCajaRepository> repositorio,
                                                  const QString& idNegocio) {
    _cargandoCortes = true;
    notificar();
    auto promesa = nuevaPromesa();
    // The day and the today flag are captured here, before the background read, so a later date
    // change does not alter the query.
    enSegundoPlano(
        this,
        [repositorio, idNegocio, dia = _fecha.startOfDay(), hoy = esHoy()] {
            return repositorio->getCortesDelDia(dia, idNegocio, hoy);
        },
        [this, promesa](const Resultado<std::vector<domain::CorteCaja>>& r) {
            if (r.ok()) {
                _cortes = *r.valor;
                // If the selected cut is not in the new list, its filter is cleared; otherwise the
                // board would stay filtered by a cut that can no longer be picked.
                if (_filtros.idCorte && std::none_of(_cortes.begin(), _cortes.end(), [&](const domain::CorteCaja& c) {
                        return c.idCorte == *_filtros.idCorte;
                    })) {
                    _filtros.idCorte.reset();
                }
            } else {
                // On failure the previous cuts remain, and the code below still lowers the loading
                // flag and ends the promise.
                qWarning().noquote() << "[PedidosProvider] Error cargando cortes del día:" << r.error;
            }
            _cargandoCortes = false;
            notificar();
            promesa->finish();
        });
    return promesa->future();
}

void PedidosProvider::setCorteSeleccionado(const std::optional<QString>& idCorte) {
    if (idCorte == _filtros.idCorte) {
        return;
    }
    _filtros.idCorte = idCorte;
    // Notified at once, so the filter applies to the rows in memory while any extra ones are
    // fetched.
    notificar();
    if (!idCorte || !_idNegocio) {
        return;
    }
    const auto corte =
        std::find_if(_cortes.begin(), _cortes.end(), [&](const domain::CorteCaja& c) { return c.idCorte == *idCorte; });
    const QDateTime inicio = inicioOverride().value_or(pedidos::inicioDiaCdmxUtc(_fecha));
    // A cut opened before the day began can own sales the day's query left out. With a day
    // starting at 00:00 and a cut opened at 22:00 the evening before, its sales from those two
    // hours may be absent even though later ones are loaded. A cut missing from _cortes counts as
    // not earlier.
    const bool antesDelDia = corte != _cortes.end() && corte->fechaApertura.toUTC() < inicio;
    const bool cargadas =
        std::any_of(_ventas->begin(), _ventas->end(), [&](const Venta& v) { return v.idCorte == *idCorte; });
    // The extra read is also needed when no loaded sale belongs to the cut, for example because
    // its page has not been reached yet.
    if (antesDelDia || !cargadas) {
        cargarVentasCorteAdicional(*_idNegocio, *idCorte);
    }
}

void PedidosProvider::cargarVentasCorteAdicional(const QString& idNegocio, const QString& idCorte) {
    enSegundoPlano(
        this, [repo = _deps.ventas, idNegocio, idCorte] { return repo->getVentasPorCorte(idNegocio, idCorte); },
        [this, idNegocio, idCorte](const Resultado<std::vector<Venta>>& r) {
            if (!r.ok()) {
                qWarning().noquote() << "[PedidosProvider] Error cargando ventas del corte " + idCorte + ": " + r.error;
                return;
            }
            if (_idNegocio != idNegocio || r.valor->empty()) {
                return;
            }
            // Orders already on the board win over the fetched copies; only unknown ids are added.
            QSet<QString> ids;
            for (const auto& v : *_ventas) {
                ids.insert(v.idVenta);
            }
            std::vector<Venta> lista = *_ventas;
            const size_t antes = lista.size();
            for (const auto& v : *r.valor) {
                if (!ids.contains(v.idVenta)) {
                    lista.push_back(v);
                }
            }
            // Nothing new means no sorting and no repaint.
            if (lista.size() == antes) {
                return;
            }
            ordenarPorCreacion(lista);
            setVentas(std::move(lista));
            notificar();
        });
}

double PedidosProvider::totalDelDia() const {
    return pedidos::totalDelDia(*_ventas, _cortes, _filtros.idCorte);
}

void PedidosProvider::programarEstadisticas() {
    // Queued on the event loop, so the request starts after the caller has finished updating and
    // notifying. Having `this` as context drops the call if the provider is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { cargarEstadisticasLavado(); }, Qt::QueuedConnection);
}

QFuture<void> PedidosProvider::cargarEstadisticasLavado(bool force) {
    if (!_idNegocio || !hayAutolavado() || _cargandoEstadisticas) {
        return futuroTerminado();
    }
    // Results are reused for 60 seconds: loaded at 12:00:00, a call at 12:00:45 is ignored and one
    // at 12:01:00 reads again. `force` skips this wait, but not the check for a request already
    // running.
    if (!force && _estadisticasEn && _estadisticasEn->secsTo(core::Clock::now()) < 60) {
        return futuroTerminado();
    }
    _cargandoEstadisticas = true;
    auto promesa = nuevaPromesa();
    enSegundoPlano(
        this, [repo = _deps.ventas, negocio = *_idNegocio] { return repo->getEstadisticasTiempoLavado(negocio); },
        [this, promesa](const Resultado<domain::EstadisticaTiempoLavado>& r) {
            if (r.ok()) {
                _estadisticas = *r.valor;
                // Only a successful read sets the time, so a failure does not start the wait and
                // the next call may try again.
                _estadisticasEn = core::Clock::now();
            } else {
                qWarning().noquote() << "[PedidosProvider] Error cargando estadísticas de lavado:" << r.error;
            }
            _cargandoEstadisticas = false;
            notificar();
            promesa->finish();
        });
    return promesa->future();
}

// ---------------------------------------------------------------- business lines

void PedidosProvider::syncCatalogo(const std::vector<domain::Producto>& productos,
                                   const std::vector<domain::Categoria>& categorias) {
    auto nuevas = pedidos::LineasNegocio::desdeCatalogo(productos, categorias, _lineas.catalogoSincronizado);
    const bool iguales = nuevas.mismasLineas(_lineas);
    // Saved before the early return, because the catalogue can become synchronised without the
    // business lines changing.
    _lineas.catalogoSincronizado = nuevas.catalogoSincronizado;
    if (iguales) {
        return;
    }
    _lineas = std::move(nuevas);
    if (_filtros.tipoServicio == pedidos::FiltroTipoServicio::autolavado && !hayAutolavado()) {
        _filtros.tipoServicio = pedidos::FiltroTipoServicio::todos;
    }
    if (_filtros.tipoServicio == pedidos::FiltroTipoServicio::barberia && !hayBarberia()) {
        _filtros.tipoServicio = pedidos::FiltroTipoServicio::todos;
    }
    // The car-wash line may appear only now, after the sales were applied, so the statistics that
    // aplicarPagina() did not request are scheduled here.
    if (hayAutolavado() && !_estadisticas) {
        programarEstadisticas();
    }
    notificar();
}

} // namespace korvel::ui
