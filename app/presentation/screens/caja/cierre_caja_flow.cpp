/*
 * Carries a register close from the list of pending sales to the sign-out, as a chain of
 * asynchronous steps that each start the next. The questions come first: which sales go to credit,
 * whether to close, and an authorisation when a cashier closes. Only then does anything change:
 * sales move to credit, tables are freed, figures are read again and the cut is closed. Printing,
 * the activity entry and the ledger follow, and a failure there is logged without stopping the
 * flow. The steps share _datos, _resumen and the counted values, and use the host only while it
 * still exists. The flow owns itself and ends through terminar, which reports the outcome once.
 */
#include "app/presentation/screens/caja/cierre_caja_flow.h"

#include "app/core/utils/formatters.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/widgets/haptics.h"

#include <QDebug>
#include <QPromise>

namespace korvel::ui {

using domain::CorteCaja;
using domain::Venta;

namespace {

// Wraps a value in a future that is already finished, so that a missing service can go through the
// same chain as a real one.
template <typename T>
QFuture<T> listo(T valor) {
    QPromise<T> promesa;
    promesa.start();
    promesa.addResult(std::move(valor));
    // Needed before the promise is destroyed: an unfinished QPromise cancels its future, and the
    // continuation attached to it would not run.
    promesa.finish();
    return promesa.future();
}

} // namespace

// The first step is queued, not called, so the caller gets the pointer back and can connect to the
// signals before any of them is sent. The flow deletes itself; the caller must not.
CierreCajaFlow* CierreCajaFlow::iniciar(CierreCajaServicios servicios, QObject* hostObjeto, CierreCajaHost* host,
                                        DatosCierre datos) {
    auto* flow = new CierreCajaFlow(std::move(servicios), hostObjeto, host, std::move(datos));
    QMetaObject::invokeMethod(flow, &CierreCajaFlow::pedirPendientes, Qt::QueuedConnection);
    return flow;
}

// The base class is initialised first, so the parent pointer is read from servicios before the
// move into _s empties it. The cash provider must be present, because later steps call it without
// a null check.
CierreCajaFlow::CierreCajaFlow(CierreCajaServicios servicios, QObject* hostObjeto, CierreCajaHost* host,
                               DatosCierre datos)
    : QObject(servicios.cortes.get()), _s(std::move(servicios)), _hostObjeto(hostObjeto), _host(host),
      _datos(std::move(datos)) {
    // A first summary from the figures handed in. recargar replaces it when fresh totals can be
    // read; otherwise the close uses this one.
    _resumen = domain::ResumenMovimientosCorte::fromMovimientos(_datos.movimientos, _datos.totales.pagosDeVentas);
}

CierreCajaFlow::~CierreCajaFlow() {
    // The state holder is the parent, and after a sign-out this flow may hold its last reference: leave it
    // before the members go, or its destructor would delete this flow a second time.
    setParent(nullptr);
}

// The signal goes out while the object is still whole. deleteLater then waits for the event loop,
// so the continuation that called this can return first. Callers do nothing more with the flow
// afterwards.
void CierreCajaFlow::terminar(Fin fin) {
    emit terminado(fin);
    deleteLater();
}

void CierreCajaFlow::pedirPendientes() {
    if (!host()) {
        return terminar(Fin::sinCambios);
    }
    const QString idNegocio = _datos.corte.idNegocio;
    // Without the service there are no pending sales, and the flow goes straight to the
    // confirmation.
    QFuture<std::vector<Venta>> pendientes =
        _s.ventasPendientes ? _s.ventasPendientes(idNegocio) : listo(std::vector<Venta>{});
    pendientes
        .then(this,
              [this](const std::vector<Venta>& ventas) {
                  // The host can disappear during any wait, so it is tested again after each
                  // answer. Until sales are moved, that ends the flow with nothing changed.
                  if (!host()) {
                      return terminar(Fin::sinCambios);
                  }
                  if (ventas.empty()) {
                      return confirmar({});
                  }
                  // This inner chain is not returned to the outer one, so the failure handler
                  // below does not cover the answer to this question.
                  host()->elegirVentasACredito(ventas).then(this,
                                                            [this](const std::optional<std::vector<Venta>>& elegidas) {
                                                                // No value means that the question was cancelled. An
                                                                // empty list is a valid answer: it sends nothing to
                                                                // credit and goes on.
                                                                if (!elegidas || !host()) {
                                                                    return terminar(Fin::sinCambios);
                                                                }
                                                                confirmar(*elegidas);
                                                            });
              })
        .onFailed(this, [this] {
            // An unreadable list counts as no pending sales.
            if (!host()) {
                return terminar(Fin::sinCambios);
            }
            confirmar({});
        });
}

// Uses host() without a test, so callers must have checked it just before.
void CierreCajaFlow::confirmar(std::vector<Venta> aCredito) {
    // The dialog keeps the print callback and may call it after the flow has gone, hence the
    // guarded pointer instead of a bare this.
    QPointer<CierreCajaFlow> self(this);
    host()
        ->confirmarCierre(_datos.imprimirTicket, _datos.hayConteo,
                          [self](bool imprimir) {
                              if (self) {
                                  // Stored and announced as soon as the option is switched, so the
                                  // choice is reported even when the close is then cancelled.
                                  self->_datos.imprimirTicket = imprimir;
                                  emit self->imprimirCambiado(imprimir);
                              }
                          })
        .then(this, [this, aCredito = std::move(aCredito)](RespuestaCierreCaja respuesta) mutable {
            if (respuesta == RespuestaCierreCaja::cancelada || !host()) {
                return terminar(Fin::sinCambios);
            }
            if (respuesta == RespuestaCierreCaja::contadoEnCero) {
                // An empty drawer, counted as such.
                _datos.hayConteo = true;
                // A counted zero differs from no count. With hayConteo set, cerrar stores 0 and a
                // difference; without it both stay empty.
                _datos.totalContado = 0.0;
            }
            autorizar(std::move(aCredito));
        });
}

void CierreCajaFlow::autorizar(std::vector<Venta> aCredito) {
    // With no count this is a placeholder 0, and hayConteo is passed next to it so that the host
    // can tell it from an empty drawer.
    const double contado = _datos.hayConteo ? _datos.totalContado : 0.0;
    // An administrator needs no second person. The empty approval travels on, and bitacoraYLibro
    // then names the requester as approver.
    if (!_datos.esCajero) {
        return moverACredito(std::move(aCredito), std::nullopt);
    }
    host()
        ->autorizarCierre(_datos.nombreCajero, _datos.hayConteo, _datos.corte.idCorte, contado, _datos.efectivoEsperado)
        .then(this, [this, aCredito = std::move(aCredito)](const std::optional<ResultadoAprobacionCierre>& r) mutable {
            if (!r || !host()) {
                return terminar(Fin::sinCambios);
            }
            moverACredito(std::move(aCredito), r);
        });
}

void CierreCajaFlow::moverACredito(std::vector<Venta> aCredito, std::optional<ResultadoAprobacionCierre> aprobacion) {
    // Only now, confirmed and authorised, do the sales leave the selling screens.
    if (aCredito.empty() || !_s.mandarACredito) {
        if (!aCredito.empty()) {
            qWarning().noquote() << "[CorteCaja] Ventas a crédito sin servicio de ventas: quedan pendientes.";
        }
        return recargar(aprobacion);
    }
    QStringList ids;
    for (const Venta& v : aCredito) {
        ids << v.idVenta;
    }
    _s.mandarACredito(_datos.corte.idCorte, ids)
        .then(this,
              [this, aCredito, aprobacion](const std::optional<QString>& error) {
                  // The future carries an error text when the move was refused and no value when
                  // it worked.
                  if (error) {
                      if (host()) {
                          host()->mostrarError(QStringLiteral("Error al enviar ventas a crédito: ") + *error);
                      }
                      // Stops before the cut is closed, so the register stays open with its count
                      // unsaved. The failure handler below treats an exception in the same way.
                      return terminar(Fin::errorCredito);
                  }
                  liberarMesas(aCredito, 0, aprobacion);
              })
        .onFailed(this, [this](const std::exception& e) {
            if (host()) {
                host()->mostrarError(QStringLiteral("Error al enviar ventas a crédito: ") +
                                     QString::fromUtf8(e.what()));
            }
            terminar(Fin::errorCredito);
        });
}

// Frees one table at a time and calls itself with the next index when the answer arrives. For
// sales with tables A, none and B it frees A, skips index 1, frees B, and finishes at index 3.
void CierreCajaFlow::liberarMesas(std::vector<Venta> ventas, size_t i, std::optional<ResultadoAprobacionCierre> a) {
    // Passes over sales without a table. If there is no service to free tables, it runs to the end
    // of the list.
    while (i < ventas.size() && (!ventas[i].idMesa || ventas[i].idMesa->isEmpty() || !_s.liberarMesa)) {
        ++i;
    }
    if (i >= ventas.size()) {
        // Once, after the last table, so the orders are refreshed with all the releases already
        // attempted.
        if (_s.refrescarPedidos) {
            _s.refrescarPedidos();
        }
        return recargar(a);
    }
    const QString idMesa = *ventas[i].idMesa;
    _s.liberarMesa(idMesa)
        .then(this, [this, ventas, i, a] { liberarMesas(ventas, i + 1, a); })
        .onFailed(this, [this, ventas, i, a, idMesa](const std::exception& e) {
            // One table that cannot be freed is logged and the rest still get their turn; it does
            // not hold up the close.
            qWarning().noquote() << "[CorteCaja] Error al liberar mesa " + idMesa + ": " + QString::fromUtf8(e.what());
            liberarMesas(ventas, i + 1, a);
        });
}

void CierreCajaFlow::recargar(std::optional<ResultadoAprobacionCierre> aprobacion) {
    Haptics::heavy();
    if (host()) {
        // Paired with setCerrando(false) in cerrar, which runs when the close has answered.
        host()->setCerrando(true);
    }
    // A shared copy captured by the continuations keeps the provider alive until they have run,
    // even if everyone else lets go of it.
    auto cortes = _s.cortes;
    const QString idCorte = _datos.corte.idCorte;
    // Fresh figures: the movements and totals as they are now, so what is stored matches the drawer.
    cortes->obtenerMovimientosCorte(idCorte).then(
        this, [this, cortes, idCorte, aprobacion](std::vector<domain::MovimientoCaja> movimientos) {
            cortes->getTotalesVentasActuales(idCorte).then(
                this, [this, movimientos = std::move(movimientos),
                       aprobacion](const std::optional<domain::TotalesVentasCorte>& totales) mutable {
                    // If the totals cannot be read, the new movements are dropped too. The close
                    // then goes on with the earlier movements, totals and expected cash, which
                    // belong together.
                    if (!totales) {
                        qWarning().noquote()
                            << "Error al sincronizar datos antes del cierre: no se pudieron leer los totales";
                    } else {
                        // The order counts: the summary is built from the new movements and
                        // totals, and the expected cash from the new totals and that summary.
                        _datos.movimientos = std::move(movimientos);
                        _datos.totales = *totales;
                        _resumen = domain::ResumenMovimientosCorte::fromMovimientos(_datos.movimientos,
                                                                                    _datos.totales.pagosDeVentas);
                        _datos.efectivoEsperado =
                            domain::efectivoEsperadoCorte(_datos.corte.fondoInicial, _datos.totales, _resumen);
                    }
                    cerrar(aprobacion);
                });
        });
}

// Runs after recargar, so the difference is measured against the refreshed expected cash whenever
// that could be read.
void CierreCajaFlow::cerrar(std::optional<ResultadoAprobacionCierre> aprobacion) {
    // Nothing counted: no counted cash and no difference, stored or printed.
    _contadoGuardado.reset();
    _diferencia.reset();
    if (_datos.hayConteo) {
        _contadoGuardado = _datos.totalContado;
        _diferencia = domain::diferenciaCorte(_datos.totalContado, _datos.efectivoEsperado);
    }
    auto cortes = _s.cortes;
    cortes->cerrar(_datos.corte.idCorte, _diferencia, _contadoGuardado)
        .then(this, [this, cortes, aprobacion](const std::optional<CorteCaja>& cerrado) {
            // Released on success and on failure, before any error is shown, so that the host is
            // not left in its closing state.
            if (host()) {
                host()->setCerrando(false);
            }
            if (!cerrado) {
                if (host()) {
                    host()->mostrarError(QStringLiteral("Error al cerrar caja: ") +
                                         cortes->errorMessage().value_or(QStringLiteral("la caja no está abierta")));
                }
                // Without a closed cut there is nothing to print or record, and the employee stays
                // signed in.
                return terminar(Fin::errorCierre);
            }
            despuesDelCierre(*cerrado, aprobacion);
        });
}

void CierreCajaFlow::despuesDelCierre(const CorteCaja& cerrado, std::optional<ResultadoAprobacionCierre> aprobacion) {
    // True while the closed cut still waits to be synchronised; the ticket is then marked as a
    // preliminary offline close.
    const bool preliminar = _s.cortes->esCortePendienteSync(cerrado.idCorte);
    // Printing needs the option switched on, a live host and a print service. Lacking any of them,
    // the flow moves on to the records.
    if (!_datos.imprimirTicket || !host() || !_s.imprimirTicket) {
        return bitacoraYLibro(cerrado, aprobacion);
    }
    TicketCorteDatos t;
    t.corte = cerrado;
    t.nombreCajero = _datos.nombreCajero;
    t.numeroVentas = _datos.totales.count;
    t.movimientos = _datos.movimientos;
    t.diferencia = _diferencia;
    // The same values that cerrar used, so the ticket and the stored cut agree. With no count, the
    // counted cash and the difference stay empty here as well.
    t.efectivoEsperado = _datos.efectivoEsperado;
    t.efectivoContado = _contadoGuardado;
    t.entradas = _resumen.entradasEfectivo;
    t.reembolsos = _resumen.reembolsosEfectivo;
    t.salidas = _resumen.salidasEfectivo;
    t.totales = _datos.totales;
    t.esCierrePreliminarOffline = preliminar;
    // The cast gives null when the host object is not a widget, so the print service has to be
    // ready for an empty pointer.
    _s.imprimirTicket(t, QPointer<QWidget>(qobject_cast<QWidget*>(_hostObjeto.data())))
        .then(this, [this, cerrado, aprobacion] { bitacoraYLibro(cerrado, aprobacion); })
        .onFailed(this, [this, cerrado, aprobacion](const std::exception& e) {
            // The cut is already closed, so a printer failure must not keep the entry and the
            // sign-out from happening.
            qWarning().noquote() << "Error al imprimir ticket de corte de caja: " + QString::fromUtf8(e.what());
            bitacoraYLibro(cerrado, aprobacion);
        });
}

void CierreCajaFlow::bitacoraYLibro(const CorteCaja& cerrado, std::optional<ResultadoAprobacionCierre> aprobacion) {
    // Tries the closed cut first, then the cut as it was at the start, then the active business.
    // If all three are empty, neither the activity entry nor the ledger income is written, but the
    // flow still leaves normally.
    QString idNegocio = cerrado.idNegocio.isEmpty() ? _datos.corte.idNegocio : cerrado.idNegocio;
    if (idNegocio.isEmpty() && _s.idNegocioActivo) {
        idNegocio = _s.idNegocioActivo().value_or(QString());
    }
    if (idNegocio.isEmpty()) {
        return salir();
    }
    // Each gap is filled by itself: a requester with a name but no id keeps the name and takes the
    // id of the cut's user.
    Solicitante s = _s.solicitante ? _s.solicitante().value_or(Solicitante{}) : Solicitante{};
    if (s.nombre.isEmpty()) {
        s.nombre = _datos.nombreCajero;
    }
    if (s.id.isEmpty()) {
        s.id = _datos.corte.idUsuario;
    }
    if (s.rol.isEmpty()) {
        s.rol = _datos.esCajero ? QStringLiteral("cajero") : QStringLiteral("admin");
    }
    domain::RegistroActividad r;
    r.idNegocio = idNegocio;
    r.tipoEvento = QStringLiteral("cierre_caja");
    r.titulo = QStringLiteral("Cierre de Caja Realizado");
    // One sign rule for money texts: a shortage reads "-$12.50".
    r.descripcion = _contadoGuardado ? QStringLiteral("Cierre de turno de %1. Efectivo contado: %2 (Diferencia: %3)")
                                           .arg(_datos.nombreCajero, core::formatPlainMoney(*_contadoGuardado),
                                                core::formatPlainMoney(_diferencia.value_or(0.0)))
                                     : QStringLiteral("Cierre de turno de %1. Efectivo contado: %2")
                                           .arg(_datos.nombreCajero, domain::kSinConteo);
    // The amount field cannot be empty, so an uncounted close has 0 here. The null in the details
    // below is what tells it apart from a drawer counted at zero.
    r.monto = _contadoGuardado.value_or(0.0);
    r.idCorte = _datos.corte.idCorte;
    r.idUsuarioSolicitante = s.id;
    r.nombreSolicitante = s.nombre;
    r.rolSolicitante = s.rol;
    r.metodoAutorizacion = _datos.esCajero ? QStringLiteral("pin_cajero") : QStringLiteral("admin_directo");
    // The approver is whoever's PIN was accepted; an administrator closing alone approves itself.
    r.idAdminAutorizador = aprobacion ? aprobacion->idAutorizador : s.id;
    r.nombreAdminAutorizador = aprobacion ? aprobacion->nombreAutorizador : s.nombre;
    r.estado = QStringLiteral("aprobado");
    r.creadoEn = QDateTime::currentDateTimeUtc();
    r.detallesJson = nlohmann::ordered_json::object();
    r.detallesJson["id_corte"] = _datos.corte.idCorte.toStdString();
    r.detallesJson["fondo_inicial"] = _datos.corte.fondoInicial;
    r.detallesJson["ventas_efectivo"] = _datos.totales.efectivo;
    r.detallesJson["total_entradas"] = _resumen.entradasEfectivo;
    r.detallesJson["total_salidas"] = _resumen.salidasEfectivo;
    r.detallesJson["total_reembolsos"] = _resumen.reembolsosEfectivo;
    r.detallesJson["efectivo_esperado"] = _datos.efectivoEsperado;
    // Null when nothing was counted: the cut's detail reads this entry for closes that kept their count here.
    r.detallesJson["efectivo_contado"] = _contadoGuardado ? nlohmann::ordered_json(*_contadoGuardado) : nullptr;
    r.detallesJson["diferencia"] = _diferencia ? nlohmann::ordered_json(*_diferencia) : nullptr;
    r.detallesJson["cantidad_ventas"] = _datos.totales.count;
    if (_s.registrarEvento) {
        // Recording is an extra step after the close, so an exception is logged and the flow goes
        // on to the ledger.
        try {
            _s.registrarEvento(r);
        } catch (const std::exception& e) {
            qWarning().noquote() << "[CorteCaja] Error al registrar el cierre en la bitácora:" << e.what();
        }
    } else {
        // The description was set above whichever way the count went, so it can be dereferenced
        // here.
        qInfo().noquote() << "[CorteCaja] Bitácora no disponible: " + *r.descripcion;
    }

    const auto& t = _datos.totales;
    // Either some money or a sale count is enough: three sales whose amounts add up to 0 still
    // count as sales. A shift with neither adds no income to the ledger.
    const bool hayVentas = t.efectivo + t.tarjeta + t.transferencia + t.digital > 0 || t.count > 0;
    if (!hayVentas || !_s.ledger) {
        return salir();
    }
    _s.ledger->alimentarIngresoPorCorteCaja(_datos.corte.idCorte, idNegocio, _datos.corte.idUsuario)
        .then(this, [this] { salir(); })
        .onFailed(this, [this](const std::exception& e) {
            // A ledger failure leaves the close as it is, and the flow still signs the employee
            // out.
            qWarning().noquote() << "[CorteCaja] Error no bloqueante al registrar ingreso en ERP: " +
                                        QString::fromUtf8(e.what());
            salir();
        });
}

// The host leaves its page before the sign-out starts, and it is skipped if it has already gone.
void CierreCajaFlow::salir() {
    if (host()) {
        host()->salir();
    }
    if (!_s.logoutEmpleado) {
        return terminar(Fin::cerrado);
    }
    // The register is closed by now, so a failed sign-out still reports cerrado, the same as a
    // successful one.
    _s.logoutEmpleado(kMotivoCierre).then(this, [this] { terminar(Fin::cerrado); }).onFailed(this, [this] {
        terminar(Fin::cerrado);
    });
}

} // namespace korvel::ui
