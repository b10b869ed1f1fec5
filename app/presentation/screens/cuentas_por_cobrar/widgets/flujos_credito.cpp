/*
 * Carries out a confirmed payment or cash voucher from the write to the final message, as a chain
 * of futures. Each operation first needs this terminal's open register, then writes through the
 * credit provider, and a failure there emits fallido and ends the flow. After a successful write
 * come the reloads, the activity log, the administrator alert for a cashier's payment, and last
 * the paper or the drawer. Problems in those later steps are logged or ignored, because the money
 * is already recorded. The paths end in terminar, so an instance serves a single operation.
 */
#include "app/presentation/screens/cuentas_por_cobrar/widgets/flujos_credito.h"
#include "app/presentation/providers/vigias_aplicacion.h"

#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/data/services/printing/creditos_comprobantes_ticket_builder.h"
#include "app/domain/entities/creditos/deudas_cliente.h"
#include "app/platform/http/network_exception.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/creditos_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/printers/cashier_receipt_coordinator.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/registro_actividad_provider.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"

#include <QDateTime>
#include <QDebug>
#include <QtConcurrent/QtConcurrentRun>

namespace korvel::ui {

using core::json::Json;

namespace {

// These two texts reach the dialog through fallido with enParte false, since nothing has been
// written when they are sent.
const QString kSinCajaAbono = QStringLiteral("No hay ninguna caja activa seleccionada para registrar este cobro.");
const QString kSinCajaVale = QStringLiteral("No hay ninguna caja activa seleccionada para entregar este vale.");

// A missing value becomes a JSON null, so the key stays in the logged details. An empty but
// present string stays a string.
Json textoONulo(const std::optional<QString>& texto) {
    return texto ? Json(texto->toStdString()) : Json();
}

// A folio that is absent and one that is empty both read as "S/F", so texts never end in a bare
// "#".
QString folioOSf(const std::optional<QString>& folio) {
    return folio && !folio->isEmpty() ? *folio : QStringLiteral("S/F");
}

// The type of a stored exception can be learned only by throwing it again and seeing which handler
// catches it. `fallo` must hold an exception, as rethrowing a null pointer is undefined; it is
// called here just for results that are not ok.
bool esFalloDeRed(const std::exception_ptr& fallo) {
    try {
        std::rethrow_exception(fallo);
    } catch (const platform::NetworkException&) {
        return true;
    } catch (...) {
        return false;
    }
}

// True when the credit exception itself reports that part of the operation was applied. Any other
// exception type counts as not applied in part, so the dialog gets the ordinary error text.
bool esAplicadoEnParte(const std::exception_ptr& fallo) {
    try {
        std::rethrow_exception(fallo);
    } catch (const domain::AbonoCreditoException& e) {
        return e.aplicadoEnParte();
    } catch (...) {
        return false;
    }
}

} // namespace

// The credit provider is the parent, not the dialog, so closing the dialog leaves the flow
// running. The dialog is held through a QPointer, which turns null when the widget is destroyed;
// that is what imprimirOCajon tests.
FlujoCredito::FlujoCredito(const ServiciosDialogosCredito& s, QWidget* dialogo)
    : QObject(s.creditos.get()), _s(s), _dialogo(dialogo) {}

// The returned object deletes itself, so the caller should connect to its signals right away and
// neither delete it nor rely on the pointer later. The thread needs a running event loop, or the
// queued start never happens.
FlujoCredito* FlujoCredito::abonar(const ServiciosDialogosCredito& s, PeticionAbono peticion, QWidget* dialogo) {
    auto* flujo = new FlujoCredito(s, dialogo);
    // Started on the next turn, so the dialog connects to the signals first.
    QMetaObject::invokeMethod(
        flujo, [flujo, p = std::move(peticion)]() mutable { flujo->registrarAbono(std::move(p)); },
        Qt::QueuedConnection);
    return flujo;
}

// Queued for the same reason as in abonar: crearVale can emit fallido at once when there is no
// register, and a direct call would send it before anyone listens. The lambda is mutable so that
// the request can be moved out of it.
FlujoCredito* FlujoCredito::prestar(const ServiciosDialogosCredito& s, PeticionVale peticion, QWidget* dialogo) {
    auto* flujo = new FlujoCredito(s, dialogo);
    QMetaObject::invokeMethod(
        flujo, [flujo, p = std::move(peticion)]() mutable { flujo->crearVale(std::move(p)); }, Qt::QueuedConnection);
    return flujo;
}

// Chooses between a payment on one voucher and one on the whole account; both meet again in
// trasAbono. The operation id from the request is handed to the provider unchanged.
void FlujoCredito::registrarAbono(PeticionAbono p) {
    const ActorCredito actor = actorCredito(_s);
    // Cash goes to this terminal's register only; without one nothing is written.
    const auto corte = corteDeEstaTerminal(_s, actor);
    if (!corte) {
        emit fallido(kSinCajaAbono, false);
        terminar();
        return;
    }
    const QString idNegocio = idNegocioCredito(_s);
    // The profile source is an optional callback, so it is tested before being called. Without it,
    // or without a profile, the payment is sent with no user id.
    const auto perfil = _s.perfil ? _s.perfil() : std::nullopt;
    const std::optional<QString> idUsuario = perfil ? std::optional(perfil->id) : std::nullopt;
    // Shared by both kinds of payment. A partly applied payment shows its own message without the
    // "Error al registrar abono" prefix, and the flag tells the dialog which case it is.
    const auto alFallar = [this](const Resultado<std::monostate>& r) {
        const bool enParte = esAplicadoEnParte(r.fallo);
        emit fallido(enParte ? r.error : QStringLiteral("Error al registrar abono: ") + r.error, enParte);
        terminar();
    };
    if (p.vale) {
        const QString folio = folioOSf(p.vale->folio);
        const QString concepto = QStringLiteral("Abono a Vale #%1 (%2)").arg(folio, p.cuenta.clienteNombre);
        // The callback runs after this method has returned, so the request, the actor and the
        // register are captured as copies. A voucher payment has no list of impacts, hence the two
        // empty lists given to trasAbono.
        esperarFuturo(this,
                      _s.creditos->registrarAbonoValeCliente(p.idOperacion, concepto, corte->idCorte, p.idGrupo,
                                                             idNegocio, idUsuario, p.monto, p.vale->idVale,
                                                             p.metodoPago),
                      [this, p, actor, corte = *corte, idNegocio, alFallar](const Resultado<std::monostate>& r) {
                          if (!r.ok()) {
                              alFallar(r);
                              return;
                          }
                          trasAbono(p, actor, corte, idNegocio, {}, {});
                      });
        // Without this return the general payment below would be started as well, for the same
        // money.
        return;
    }
    esperarFuturo(
        this,
        _s.creditos->registrarAbonoGeneralCliente(p.idOperacion, p.cuenta, corte->idCorte, p.idGrupo, idNegocio,
                                                  idUsuario, p.monto, p.metodoPago),
        [this, p, actor, corte = *corte, idNegocio, alFallar](const Resultado<domain::AbonoGeneralResultado>& r) {
            if (!r.ok()) {
                // alFallar takes a result with no value, so the exception and text are repacked
                // into that type. Both must be carried over: the exception decides enParte and the
                // text is what the user reads.
                alFallar({std::nullopt, r.fallo, r.error});
                return;
            }
            trasAbono(p, actor, corte, idNegocio, r.valor->impactos, r.valor->ticketsImpactados());
        });
}

// Runs once the payment is recorded. It prepares the concept, folios and balances, starts the
// reloads, and leaves the log, alert and receipt to a callback that waits for the register's
// movements.
void FlujoCredito::trasAbono(const PeticionAbono& p, const ActorCredito& actor, const domain::CorteCaja& corte,
                             const QString& idNegocio, const std::vector<domain::AbonoImpactoItem>& impactos,
                             const std::vector<domain::AbonoImpactoItem>& tickets) {
    const QString nombreCliente = p.cuenta.clienteNombre;
    QString concepto;
    std::optional<QString> folios;
    std::optional<QString> idVenta;
    Json relacionados = Json::array();
    if (p.vale) {
        concepto = QStringLiteral("Abono Vale #") + folioOSf(p.vale->folio);
        folios = p.vale->folio;
    } else {
        concepto = QStringLiteral("Abono Cartera General");
        // The log names a sale only when the payment touched exactly one thing and that was a
        // ticket. With one ticket among two impacts, idVenta stays empty, as the amount does not
        // belong to that sale alone.
        if (tickets.size() == 1 && impactos.size() == 1) {
            idVenta = tickets.front().idVenta;
        }
        if (!tickets.empty()) {
            // Two lists are built because the concept shows every ticket while the log's folio
            // takes only real ones. Tickets "12" and "S/F" give the concept "Abono Cartera General
            // (#12, #S/F)" and the folio "12".
            QStringList conAlmohadilla;
            QStringList conFolio;
            for (const auto& t : tickets) {
                conAlmohadilla << QStringLiteral("#") + t.folio;
                if (!t.folio.isEmpty() && t.folio != QStringLiteral("S/F")) {
                    conFolio << t.folio;
                }
                relacionados.push_back(t.toTicketJson());
            }
            concepto += QStringLiteral(" (") + conAlmohadilla.join(QStringLiteral(", ")) + QStringLiteral(")");
            if (!conFolio.isEmpty()) {
                folios = conFolio.join(QStringLiteral(", "));
            }
        }
    }
    const double saldoAnterior = p.saldoTotal;
    // Worked out from the balance in the request, not from reloaded data. Paying 200 on 500 leaves
    // 300; paying 500.50 on 500 would give -0.50 and is raised to 0.
    const double saldoRestante = std::max(0.0, p.saldoTotal - p.monto);
    const QString cajero = actor.nombre.isEmpty() ? QStringLiteral("Cajero") : actor.nombre;

    // Neither reload is waited for, so the receipt may be printed before the lists are up to date.
    // The figures below do not depend on them. Without a business id there is nothing to ask for.
    if (!idNegocio.isEmpty()) {
        if (_s.erp) {
            (void)_s.erp->cargarDatos(idNegocio, true);
        }
        (void)_s.creditos->cargarHistorialAbonos(p.cuenta, idNegocio);
    }
    // Captures by copy, which also copies the objects behind the reference parameters. They belong
    // to the calling callback and may be gone when the movements arrive.
    const auto despuesDeMovimientos = [=, this](const Resultado<std::monostate>& r) {
        if (!r.ok()) {
            qWarning().noquote() << "[ModalAbonoCliente] Error refrescando movimientos de caja:" << r.error;
        }
        if (!idNegocio.isEmpty() && _s.bitacora) {
            RegistroActividadProvider::Evento e;
            e.descripcion = concepto + QStringLiteral(" · ") + nombreCliente + QStringLiteral(" ($") + p.metodoPago +
                            QStringLiteral(")");
            // The settlement flag is true when the payment reaches the balance: 200 against 500 is
            // false, 500 against 500 is true. Tickets and group are added further down only when
            // present, whereas a missing phone is written as null.
            e.detallesJson = {{"cliente_nombre", nombreCliente.toStdString()},
                              {"cliente_telefono", textoONulo(p.cuenta.clienteTelefono)},
                              {"metodo_pago", p.metodoPago.toStdString()},
                              {"saldo_anterior", saldoAnterior},
                              {"saldo_restante", saldoRestante},
                              {"es_liquidacion_total", core::compararMontos(p.monto, p.saldoTotal) >= 0}};
            if (!relacionados.empty()) {
                e.detallesJson["tickets_relacionados"] = relacionados;
            }
            if (p.idGrupo) {
                e.detallesJson["id_grupo_erp"] = p.idGrupo->toStdString();
            }
            e.idNegocio = idNegocio;
            e.idUsuarioSolicitante = actor.id;
            // Only an administrator at the terminal authorises directly; a cashier's payment is their own.
            e.metodoAutorizacion =
                actor.esAdministrador ? QStringLiteral("admin_directo") : QStringLiteral("pin_cajero");
            e.monto = p.monto;
            e.nombreSolicitante = cajero;
            e.rolSolicitante = actor.rolMiembro();
            e.tipoEvento = QStringLiteral("abono_credito");
            e.titulo = QStringLiteral("Abono a Crédito");
            // When no ticket or voucher gave a folio, the customer's phone takes its place, so the
            // entry can still be traced to someone.
            e.folio = folios ? folios : p.cuenta.clienteTelefono;
            e.idVenta = idVenta;
            e.idCorte = corte.idCorte;
            if (actor.esAdministrador) {
                e.idAdminAutorizador = actor.id;
                e.nombreAdminAutorizador = actor.nombre.isEmpty() ? QStringLiteral("Administrador") : actor.nombre;
            }
            (void)_s.bitacora->registrarEvento(e);
        }
        // An administrator's own payment raises no alert. The call goes to the application's
        // thread pool with copies of the function and the alert and without `this`, because the
        // flow may delete itself before the worker finishes.
        if (!actor.esAdministrador && !idNegocio.isEmpty() && _s.autorizacion.emitirAlerta) {
            domain::AlertaAdminInformativa alerta;
            alerta.idCajero = actor.id;
            alerta.nombreCajero = cajero;
            alerta.idNegocio = idNegocio;
            alerta.motivo = concepto;
            alerta.tipo = QStringLiteral("abono_credito");
            alerta.monto = p.monto;
            alerta.titulo = QStringLiteral("Abono a Crédito");
            alerta.folio = nombreCliente;
            alerta.metadata = Json{{"cliente_nombre", nombreCliente.toStdString()},
                                   {"cliente_telefono", textoONulo(p.cuenta.clienteTelefono)},
                                   {"metodo_pago", p.metodoPago.toStdString()},
                                   {"saldo_anterior", saldoAnterior},
                                   {"saldo_restante", saldoRestante}};
            (void)QtConcurrent::run(hilosDeLaAplicacion(),
                                    [emitir = _s.autorizacion.emitirAlerta, alerta] { emitir(alerta); });
        }
        // The receipt asks for the drawer to open, and repeats the balances computed above, so the
        // paper and the log agree.
        data::ComprobanteAbonoInput recibo;
        recibo.abrirCajon = true;
        recibo.atendio = cajero;
        recibo.detalle = concepto;
        recibo.fecha = QDateTime::currentDateTime();
        recibo.metodoPago = p.metodoPago;
        recibo.monto = p.monto;
        recibo.nombreCliente = nombreCliente;
        recibo.nombreNegocio = nombreNegocioCredito(_s);
        recibo.saldoAnterior = saldoAnterior;
        recibo.saldoRestante = saldoRestante;
        recibo.telefonoCliente = p.cuenta.clienteTelefono;
        imprimirOCajon(
            p.imprimir,
            [recibo](platform::escpos::PaperSize papel) mutable {
                // The paper size is known only when the document is about to be generated, so it
                // is filled in here, on the lambda's own copy of the receipt. That write is why
                // the lambda is mutable.
                recibo.paper = papel;
                return data::CreditosComprobantesTicketBuilder::generateComprobanteAbonoReceiptBytes(recibo);
            },
            QStringLiteral("Comprobante de Abono - ") + nombreCliente,
            QStringLiteral("Abono de crédito - ") + nombreCliente, QStringLiteral("[ModalAbonoCliente]"),
            QStringLiteral("Abono de %1 registrado con éxito.").arg(core::formatPlainMoney(p.monto)));
    };
    if (_s.cortes) {
        esperarFuturo(this, _s.cortes->recargarMovimientos(corte.idCorte), despuesDeMovimientos);
    } else {
        // With no register provider the same continuation is called directly with a successful
        // result, so the log, the alert and the receipt still happen.
        despuesDeMovimientos(Resultado<std::monostate>{std::monostate{}, {}, {}});
    }
}

// Writes the voucher against this terminal's register. The provider returns the created voucher,
// and trasVale works from that rather than from the request for the log and the document.
void FlujoCredito::crearVale(PeticionVale p) {
    const ActorCredito actor = actorCredito(_s);
    const auto corte = corteDeEstaTerminal(_s, actor);
    if (!corte) {
        emit fallido(kSinCajaVale, false);
        terminar();
        return;
    }
    const QString idNegocio = idNegocioCredito(_s);
    const QString autorizadoPor = p.autorizadoPor;
    esperarFuturo(this,
                  _s.creditos->crearValeCliente(p.idOperacion, autorizadoPor, p.concepto, p.cuenta.idCliente,
                                                corte->idCorte, p.idGrupo, p.monto, idNegocio, p.idUsuario,
                                                p.cuenta.clienteNombre, p.cuenta.clienteTelefono),
                  [this, p, actor, corte = *corte, idNegocio](const Resultado<domain::ValeCliente>& r) {
                      if (!r.ok()) {
                          // The cases are tested in this order: a partly applied voucher shows its
                          // own message, since saying that it could not be created would be
                          // untrue; then a network failure gets a plain retry text; anything else
                          // shows the prefixed error.
                          const bool enParte = esAplicadoEnParte(r.fallo);
                          QString texto = QStringLiteral("Error al crear vale: ") + r.error;
                          if (enParte) {
                              texto = r.error;
                          } else if (esFalloDeRed(r.fallo)) {
                              texto = QStringLiteral(
                                  "No se pudo crear el vale: no hay conexión con el servidor. Intenta de nuevo.");
                          }
                          emit fallido(texto, enParte);
                          terminar();
                          return;
                      }
                      trasVale(p, actor, corte, idNegocio, *r.valor);
                  });
}

// Runs the steps after the voucher exists one behind the other: register movements, log, business
// data, then paper or drawer. Each step continues even if the one before it failed.
void FlujoCredito::trasVale(const PeticionVale& p, const ActorCredito& actor, const domain::CorteCaja& corte,
                            const QString& idNegocio, const domain::ValeCliente& vale) {
    const QString folio = vale.folio.value_or(QString());
    // The register stored in the voucher wins, and the one found at the start is used when that id
    // is missing or empty. The reload and the log entry then refer to the same register.
    const QString corteMovimiento = vale.idCorte && !vale.idCorte->isEmpty() ? *vale.idCorte : corte.idCorte;
    const auto despuesDeMovimientos = [=, this](const Resultado<std::monostate>& r) {
        if (!r.ok()) {
            qWarning().noquote() << "[ModalNuevoValeCliente] Error refrescando movimientos de caja:" << r.error;
        }
        if (_s.bitacora) {
            RegistroActividadProvider::Evento e;
            e.descripcion = QStringLiteral("Vale para ") + vale.nombreCliente + QStringLiteral(": ") + vale.concepto;
            e.detallesJson = {{"id_vale", vale.idVale.toStdString()},
                              {"id_cliente", textoONulo(vale.idCliente)},
                              {"nombre_cliente", vale.nombreCliente.toStdString()},
                              {"telefono_cliente", textoONulo(vale.telefonoCliente)},
                              {"concepto", vale.concepto.toStdString()}};
            e.idNegocio = idNegocio;
            e.idUsuarioSolicitante = actor.id;
            e.metodoAutorizacion =
                actor.esAdministrador ? QStringLiteral("admin_directo") : QStringLiteral("pin_cajero");
            e.monto = vale.monto;
            e.nombreSolicitante = actor.nombre.isEmpty() ? p.autorizadoPor : actor.nombre;
            e.rolSolicitante = actor.rol ? domain::memberName(*actor.rol) : QString();
            e.tipoEvento = QStringLiteral("salida_caja");
            // Trimming drops the space left at the end when there is no folio: "Vale en efectivo
            // 45" with one, "Vale en efectivo" without.
            e.titulo = (QStringLiteral("Vale en efectivo ") + folio).trimmed();
            e.folio = vale.folio;
            e.idCorte = corteMovimiento;
            if (actor.esAdministrador) {
                e.idAdminAutorizador = actor.id;
            }
            e.nombreAdminAutorizador = p.autorizadoPor;
            (void)_s.bitacora->registrarEvento(e);
        }
        // The result is ignored on purpose of order alone: printing waits for the reload to end,
        // whether or not it worked. The nested capture copies everything again, because the outer
        // callback is finished by then.
        const auto alImprimir = [=, this](const Resultado<std::monostate>&) {
            data::ValeCreditoInput documento;
            documento.abrirCajon = true;
            documento.nombreAutorizador = vale.autorizadoPor;
            documento.concepto = vale.concepto;
            documento.fecha = vale.fecha;
            documento.monto = vale.monto;
            documento.folio = folioOSf(vale.folio);
            documento.nombreCliente = vale.nombreCliente;
            documento.nombreNegocio = nombreNegocioCredito(_s);
            documento.telefonoCliente = vale.telefonoCliente;
            imprimirOCajon(
                p.imprimir,
                [documento](platform::escpos::PaperSize papel) mutable {
                    documento.paper = papel;
                    return data::CreditosComprobantesTicketBuilder::generateValeCreditoReceiptBytes(documento);
                },
                QStringLiteral("Vale de Crédito #") + folio, QStringLiteral("Vale en efectivo #") + folio,
                QStringLiteral("[ModalNuevoValeCliente]"),
                QStringLiteral("Vale #%1 de %2 emitido con éxito.").arg(folio, core::formatPlainMoney(p.monto)));
        };
        // Unlike the payment, the voucher waits for the business data before printing. When there
        // is no provider or no business id the document step is called at once.
        if (_s.erp && !idNegocio.isEmpty()) {
            esperarFuturo(this, _s.erp->cargarDatos(idNegocio, true), alImprimir);
        } else {
            alImprimir(Resultado<std::monostate>{std::monostate{}, {}, {}});
        }
    };
    if (_s.cortes && !corteMovimiento.isEmpty()) {
        esperarFuturo(this, _s.cortes->recargarMovimientos(corteMovimiento), despuesDeMovimientos);
    } else {
        despuesDeMovimientos(Resultado<std::monostate>{std::monostate{}, {}, {}});
    }
}

// Last step of both operations. `documento` builds the bytes for a given paper size and is used
// only when printing; otherwise motivoCajon goes with the drawer request. Every route through here
// ends in terminar.
void FlujoCredito::imprimirOCajon(bool imprimir, std::function<QByteArray(platform::escpos::PaperSize)> documento,
                                  const QString& etiqueta, const QString& motivoCajon, const QString& componente,
                                  const QString& exito) {
    // Paper and drawer only while the dialog is open; a failure of either never undoes the money.
    if (!_dialogo || !_s.impresoras) {
        // Reached with the dialog gone or with no printers. In the second case the dialog is still
        // waiting, so it must get the success text or it would stay open.
        if (_dialogo) {
            emit hecho(exito);
        }
        terminar();
        return;
    }
    // The dialog is tested again because it may have been destroyed while the printer or drawer
    // was working. A failed print is only logged, and the user still gets the success text.
    const auto fin = [this, exito, componente, imprimir](const Resultado<bool>& r) {
        if (!r.ok()) {
            qWarning().noquote() << componente
                                 << (imprimir ? QStringLiteral("Aviso de impresión:")
                                              : QStringLiteral("Aviso al abrir cajón:"))
                                 << r.error;
        }
        if (_dialogo) {
            emit hecho(exito);
        }
        terminar();
    };
    if (imprimir) {
        esperarFuturo(this, _s.impresoras->cashier()->imprimirDocumentoCustom(_dialogo, std::move(documento), etiqueta),
                      fin);
    } else {
        esperarFuturo(this, _s.impresoras->openCashDrawer(_dialogo, motivoCajon), fin);
    }
}

// Deletion is left to the event loop because this is called from the object's own methods and
// callbacks, which must finish first. Callers return straight afterwards and start nothing new.
void FlujoCredito::terminar() {
    deleteLater();
}

} // namespace korvel::ui
