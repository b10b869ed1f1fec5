/*
 * Rebuilds a voucher from a stored record and sends it to the cashier printer. An activity-log
 * entry is first turned into a credit payment, a credit voucher or a cash movement, then goes
 * through the same print operation a screen can call directly. The sources of names and business
 * data sit in one mutex-guarded static that configurar replaces; the print operations work on a
 * copy of it. Until configurar has supplied a live printers provider, they answer false. Missing
 * names mostly fall back, source by source, to a generic text instead of stopping the print.
 */
#include "app/presentation/utils/reimpresion_comprobantes_helper.h"

#include "app/data/services/printing/creditos_comprobantes_ticket_builder.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/printers_provider.h"

#include <QPointer>
#include <QPromise>
#include <QRegularExpression>

#include <mutex>

namespace korvel::ui {

using domain::MovimientoCaja;
using domain::TipoMovimientoCaja;

namespace {

using Fuentes = ReimpresionComprobantesHelper::Fuentes;

// Guards fuentesGuardadas. A function-local static is built on first use, so it does not depend on
// the order in which other statics are initialised.
std::mutex& candado() {
    static std::mutex m;
    return m;
}

// Call it with candado held: the returned reference carries no protection of its own.
Fuentes& fuentesGuardadas() {
    static Fuentes f;
    return f;
}

// The copy is made under the lock but its callbacks run after the release. Were the lock held
// during a callback, one that came back here would block on the non-recursive mutex.
Fuentes fuentes() {
    std::lock_guard lock(candado());
    return fuentesGuardadas();
}

// An already finished future for the paths that end before a printer is reached, so callers can
// chain on it as on a real print.
QFuture<bool> respuesta(bool valor) {
    return QtFuture::makeReadyFuture(valor);
}

// Tests the trimmed text but returns it untouched: "  " gives none, while " Ana " keeps its
// spaces.
std::optional<QString> noVacio(const std::optional<QString>& t) {
    if (t && !t->trimmed().isEmpty()) {
        return t;
    }
    return std::nullopt;
}

// A text of the details, when present and not blank.
std::optional<QString> texto(const nlohmann::ordered_json& d, const char* clave) {
    // find gives end() also when the details are not a JSON object, so such details read as a
    // missing key.
    const auto it = d.find(clave);
    if (it == d.end() || it->is_null()) {
        return std::nullopt;
    }
    // A value that is no string is taken as its JSON text: an id stored as the number 42 becomes
    // "42", where get<std::string>() would throw.
    const QString valor =
        it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
    return noVacio(valor);
}

// Stricter than texto: the string "12.5" gives none, while the integers 12 and 0 give 12.0 and
// 0.0, so a zero balance stays distinct from a missing one.
std::optional<double> numero(const nlohmann::ordered_json& d, const char* clave) {
    const auto it = d.find(clave);
    if (it == d.end() || !it->is_number()) {
        return std::nullopt;
    }
    return it->get<double>();
}

// The first employee with the id wins. One found with an empty name gives a present but empty
// string, not none.
std::optional<QString> nombreEmpleado(const Fuentes& f, const QString& id) {
    if (id.isEmpty() || !f.empleados) {
        return std::nullopt;
    }
    for (const domain::Empleado& e : f.empleados()) {
        if (e.id == id) {
            return e.nombre;
        }
    }
    return std::nullopt;
}

// Calling an empty std::function throws, so the source is tested before it is called.
std::optional<domain::UserProfile> perfil(const Fuentes& f) {
    return f.perfil ? f.perfil() : std::nullopt;
}

// Asks the business holder alone; unlike nombreNegocio, it does not go on to the profile's
// business.
std::optional<QString> direccionNegocio(const Fuentes& f) {
    const auto n = f.negocio ? f.negocio() : std::nullopt;
    return n ? n->direccion : std::nullopt;
}

} // namespace

// Replaces the whole set, so a source left out of `f` is cleared, not kept. A reprint already
// under way goes on with the copy it took.
void ReimpresionComprobantesHelper::configurar(Fuentes f) {
    std::lock_guard lock(candado());
    fuentesGuardadas() = std::move(f);
}

// Decides by the event type alone. reimprimirDesdeRegistroActividad handles these same three
// types, so a type added here also needs a branch there, or its reprint answers false.
bool ReimpresionComprobantesHelper::soportaReimpresion(const domain::RegistroActividad& r) {
    return r.tipoEvento == u"salida_caja" || r.tipoEvento == u"devolucion_reembolso" ||
           r.tipoEvento == u"abono_credito";
}

// Cuts the name out between the mark and whichever end comes first, so "Pago [Autorizado por Ana a
// las 03:07 PM]" gives "Ana".
std::optional<QString> ReimpresionComprobantesHelper::autorizadorDeConcepto(const QString& concepto) {
    static const QString marca = QStringLiteral("[Autorizado por ");
    const int inicio = concepto.indexOf(marca);
    if (inicio < 0) {
        return std::nullopt;
    }
    const int desde = inicio + marca.size();
    int fin = concepto.indexOf(QLatin1Char(']'), desde);
    // The movement dialog's mark carries the time after the name: "[Autorizado por Ana a las 03:07 PM]".
    const int hora = concepto.indexOf(QStringLiteral(" a las "), desde);
    // The nearer end wins. In "[Autorizado por Ana] sale a las 5" the bracket comes first, so the
    // later " a las " is ignored.
    if (hora >= 0 && (fin < 0 || hora < fin)) {
        fin = hora;
    }
    // With neither end found `fin` is still -1, and a length of -1 makes mid take the rest of the
    // concept.
    const QString nombre = concepto.mid(desde, fin < 0 ? -1 : fin - desde).trimmed();
    if (nombre.isEmpty()) {
        return std::nullopt;
    }
    return nombre;
}

// For example, "[Cajita:7] Retiro de propinas · Ana" loses its tag, then the space before
// "Retiro", then the lead, and gives "Ana". If nothing remains, the tip jar itself is named as
// receiver.
QString ReimpresionComprobantesHelper::receptorDePropina(const QString& concepto) {
    static const QRegularExpression cajita(QStringLiteral("\\[Cajita:[^\\]]+\\]"));
    static const QRegularExpression retiro(QStringLiteral("^Retiro de propinas\\s*·\\s*"));
    QString receptor = concepto;
    receptor.remove(cajita);
    // Needed before the next removal: `retiro` is anchored at the start, and a space left behind
    // by a tag would keep it from matching.
    receptor = receptor.trimmed();
    receptor.remove(retiro);
    receptor = receptor.trimmed();
    return receptor.isEmpty() ? QStringLiteral("Cajita de Propinas") : receptor;
}

QString ReimpresionComprobantesHelper::nombreNegocio() {
    const Fuentes f = fuentes();
    // A business with an empty name counts as none, so the next source is asked.
    if (const auto n = f.negocio ? f.negocio() : std::nullopt; n && !n->nombre.isEmpty()) {
        return n->nombre;
    }
    if (const auto n = f.negocioDelPerfil ? f.negocioDelPerfil() : std::nullopt; n && !n->nombre.isEmpty()) {
        return n->nombre;
    }
    return QStringLiteral("Korvel");
}

// Sends a tip withdrawal to its own ticket and any other movement to the cash-movement voucher.
// When a supplier has to be looked up, printing starts after this method has returned, and the
// returned future ends with that print's answer.
QFuture<bool> ReimpresionComprobantesHelper::reimprimirMovimientoCaja(QWidget* contexto, const MovimientoCaja& m,
                                                                      bool esReimpresion,
                                                                      const OpcionesMovimiento& opciones) {
    const Fuentes f = fuentes();
    // Null when the provider was destroyed or never configured; otherwise this shared pointer
    // keeps it alive for the print.
    const auto printers = f.printers.lock();
    if (!printers) {
        return respuesta(false);
    }
    if (m.tipo == TipoMovimientoCaja::salida && m.subtipoSalida == QStringLiteral("propina")) {
        // This search must end with some name: the caller's, the staff list's, the operator's, the
        // profile's, then "Cajero". An empty name moves on to the next source just as a missing
        // one does.
        QString cajero = noVacio(opciones.nombreUsuario).value_or(QString());
        if (cajero.isEmpty()) {
            cajero = nombreEmpleado(f, m.idUsuario).value_or(QString());
        }
        if (cajero.isEmpty() && f.operador) {
            if (const auto o = f.operador()) {
                cajero = o->nombre;
            }
        }
        if (cajero.isEmpty()) {
            if (const auto p = perfil(f)) {
                cajero = p->nombre;
            }
        }
        if (cajero.isEmpty()) {
            cajero = QStringLiteral("Cajero");
        }
        // The first 8 characters of the id serve as reference; a shorter id is taken whole.
        const std::optional<QString> referencia =
            m.idMovimiento.isEmpty() ? std::nullopt : std::optional(m.idMovimiento.left(8));
        // Printed only when a printer took both copies.
        return printers->cashier()
            ->printTipSettlementTicket(contexto, cajero, receptorDePropina(m.concepto), referencia, m.monto,
                                       m.creadoEn.toLocalTime())
            .then([](int impresas) { return impresas > 0; });
    }
    // Here the cashier may stay unknown. The profile's name is used only if its id is the
    // movement's user, so one person's movement is not printed under another's name.
    std::optional<QString> cajero = noVacio(opciones.nombreUsuario);
    if (!cajero && !m.idUsuario.isEmpty()) {
        cajero = nombreEmpleado(f, m.idUsuario);
        if (!cajero) {
            if (const auto p = perfil(f); p && p->id == m.idUsuario) {
                cajero = p->nombre;
            }
        }
    }
    // The caller's authoriser goes before the one written in the concept. Only presence is tested,
    // so a blank value must arrive as none for the concept to be read.
    const std::optional<QString> autorizador =
        opciones.autorizadoPor ? opciones.autorizadoPor : autorizadorDeConcepto(m.concepto);
    // Captures by value because it may run after this method has returned, when the references `m`
    // and `opciones` may no longer be valid.
    const auto imprimir = [printers, m, opciones, autorizador, esReimpresion,
                           cajero](QWidget* ctx, std::optional<QString> proveedor) {
        return printers->cashier()->printMovimientoCajaTicket(ctx, m, opciones.abrirCajon, autorizador, esReimpresion,
                                                              proveedor, cajero);
    };
    const QString idProveedor = m.idProveedor.value_or(QString());
    if (idProveedor.isEmpty() || !f.proveedores) {
        return imprimir(contexto, std::nullopt);
    }
    // The supplier's name comes from the business's list, read off the GUI thread.
    auto promesa = std::make_shared<QPromise<bool>>();
    // The promise is shared because QPromise cannot be copied and must outlive this call: the
    // innermost lambda finishes it once the print has answered.
    promesa->start();
    auto salida = promesa->future();
    // The screen may close while the list loads; the pointer then turns null and the voucher is
    // still printed, with no widget as context.
    QPointer<QWidget> ctx(contexto);
    // `imprimir` holds the printers provider: the watcher must not be its child.
    alTerminarVigia(printers.get(), f.proveedores(m.idNegocio), [ctx, imprimir, idProveedor, promesa](auto lista) {
        std::optional<QString> nombre;
        try {
            for (const domain::Proveedor& p : lista.result()) {
                // The loop has no early exit, so with a repeated id the last supplier's name is
                // used.
                if (p.idProveedor == idProveedor) {
                    nombre = p.nombre;
                }
            }
        } catch (...) {
            // An unread list prints the voucher without the supplier.
        }
        imprimir(ctx.data(), nombre).then([promesa](bool impreso) {
            promesa->addResult(impreso);
            promesa->finish();
        });
    });
    return salida;
}

QFuture<bool> ReimpresionComprobantesHelper::reimprimirAbonoCliente(QWidget* contexto, const Abono& a) {
    const Fuentes f = fuentes();
    const auto printers = f.printers.lock();
    if (!printers) {
        return respuesta(false);
    }
    data::ComprobanteAbonoInput recibo;
    recibo.abrirCajon = a.abrirCajon;
    recibo.atendio = a.atendio;
    recibo.detalle = a.detalle;
    recibo.direccionNegocio = direccionNegocio(f);
    recibo.esReimpresion = a.esReimpresion;
    recibo.fecha = a.fecha.toLocalTime();
    recibo.monto = a.monto;
    recibo.metodoPago = a.metodoPago;
    recibo.nombreCliente = a.cliente;
    recibo.nombreNegocio = nombreNegocio();
    recibo.saldoActualCuenta = a.saldoActualCuenta;
    recibo.saldoAnterior = a.saldoAnterior;
    recibo.saldoRestante = a.saldoRestante;
    recibo.telefonoCliente = a.telefono;
    // The paper size is known only inside the print call, so the bytes are built in this callback.
    // It sets the size on its own copy of the receipt, hence `mutable`.
    return printers->cashier()->imprimirDocumentoCustom(
        contexto,
        [recibo](platform::escpos::PaperSize papel) mutable {
            recibo.paper = papel;
            return data::CreditosComprobantesTicketBuilder::generateComprobanteAbonoReceiptBytes(recibo);
        },
        QStringLiteral("Comprobante de Abono - ") + a.cliente);
}

// Takes the same path as reimprimirAbonoCliente, but the drawer stays shut and the reprint mark is
// fixed: Vale has no field for either.
QFuture<bool> ReimpresionComprobantesHelper::reimprimirValeCredito(QWidget* contexto, const Vale& v) {
    const Fuentes f = fuentes();
    const auto printers = f.printers.lock();
    if (!printers) {
        return respuesta(false);
    }
    data::ValeCreditoInput documento;
    documento.abrirCajon = false;
    documento.esReimpresion = true;
    documento.nombreAutorizador = v.autorizador;
    documento.concepto = v.concepto;
    documento.direccionNegocio = direccionNegocio(f);
    documento.fecha = v.fecha.toLocalTime();
    documento.monto = v.monto;
    documento.folio = v.folio;
    documento.nombreCliente = v.cliente;
    documento.nombreNegocio = nombreNegocio();
    documento.telefonoCliente = v.telefono;
    return printers->cashier()->imprimirDocumentoCustom(
        contexto,
        [documento](platform::escpos::PaperSize papel) mutable {
            documento.paper = papel;
            return data::CreditosComprobantesTicketBuilder::generateValeCreditoReceiptBytes(documento);
        },
        QStringLiteral("Vale de Crédito #") + v.folio);
}

// Chooses the document by event type first and by the details second, then fills the same
// structures the screens pass in. Movements rebuilt here are marked as reprints.
QFuture<bool> ReimpresionComprobantesHelper::reimprimirDesdeRegistroActividad(QWidget* contexto,
                                                                              const domain::RegistroActividad& r) {
    const auto& d = r.detallesJson;
    const QString descripcionOTitulo = noVacio(r.descripcion).value_or(r.titulo);
    if (r.tipoEvento == u"abono_credito") {
        Abono a;
        a.atendio = noVacio(r.nombreSolicitante).value_or(QStringLiteral("Cajero"));
        a.detalle = descripcionOTitulo;
        a.fecha = r.creadoEn;
        a.monto = r.monto;
        a.metodoPago = texto(d, "metodo_pago").value_or(QStringLiteral("efectivo"));
        a.cliente = texto(d, "cliente_nombre").value_or(QStringLiteral("Cliente"));
        a.telefono = texto(d, "cliente_telefono");
        a.saldoAnterior = numero(d, "saldo_anterior");
        a.saldoRestante = numero(d, "saldo_restante");
        return reimprimirAbonoCliente(contexto, a);
    }
    if (r.tipoEvento != u"salida_caja" && r.tipoEvento != u"devolucion_reembolso") {
        return respuesta(false);
    }
    // The key's presence decides, even with a null value. This comes before the movement is built
    // because credit vouchers share their event types with ordinary cash movements.
    if (d.contains("id_vale")) {
        Vale v;
        // Without an authorising admin the requester is named instead, and if that is blank too
        // the voucher has no authoriser.
        v.autorizador = noVacio(r.nombreAdminAutorizador) ? r.nombreAdminAutorizador : noVacio(r.nombreSolicitante);
        v.concepto = texto(d, "concepto").value_or(descripcionOTitulo);
        v.fecha = r.creadoEn;
        v.folio = noVacio(r.folio).value_or(QStringLiteral("S/F"));
        v.cliente = texto(d, "nombre_cliente").value_or(texto(d, "cliente_nombre").value_or(QStringLiteral("Cliente")));
        v.monto = r.monto;
        v.telefono = texto(d, "telefono_cliente");
        return reimprimirValeCredito(contexto, v);
    }
    MovimientoCaja m;
    // The log entry's id takes the place of the movement's, so the reference on a tip ticket comes
    // from the entry.
    m.idMovimiento = r.idRegistro;
    m.idCorte = r.idCorte.value_or(QString());
    m.idNegocio = r.idNegocio;
    m.idUsuario = r.idUsuarioSolicitante.value_or(QString());
    m.monto = r.monto;
    // The check above let two types through, so what is not a cash withdrawal here is a refund.
    m.tipo = r.tipoEvento == u"salida_caja" ? TipoMovimientoCaja::salida : TipoMovimientoCaja::reembolso;
    m.concepto = descripcionOTitulo;
    // The subtype "propina" on a withdrawal is what leads reimprimirMovimientoCaja to the tip
    // ticket.
    m.subtipoSalida = texto(d, "subtipo");
    m.idProveedor = texto(d, "id_proveedor");
    m.idCajitaPropina = texto(d, "id_cajita_propina");
    m.idVenta = r.idVenta;
    m.metodoPago = texto(d, "metodo_pago").value_or(QStringLiteral("efectivo"));
    m.creadoEn = r.creadoEn;
    OpcionesMovimiento o;
    o.nombreUsuario = noVacio(r.nombreSolicitante);
    // A blank authoriser becomes none here, which lets the mark in the concept supply the name.
    // `abrirCajon` keeps its default, so the drawer stays shut.
    o.autorizadoPor = noVacio(r.nombreAdminAutorizador);
    return reimprimirMovimientoCaja(contexto, m, true, o);
}

} // namespace korvel::ui
