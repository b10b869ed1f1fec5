/*
 * Turns backend rows into the figures and Spanish texts of the debt screens, without touching
 * widgets or the network. A Resumen is the centre: it is read from the procedure's answer or built
 * from the business row, and the credit and monthly-fee cards are then derived from it. Payment
 * rows take a separate path, parsed into a history entry or a printable receipt, with one shared
 * reading of their state. Instants are converted to local time before a day is taken from them.
 */
#include "app/presentation/screens/finanzas/deuda_korvel_reglas.h"

#include "app/core/utils/formatters.h"
#include "app/core/utils/texto_decimal.h"
#include "app/data/models/finanzas/deuda_plataforma_models.h"

#include <algorithm>
#include <cmath>

namespace korvel::ui::deuda {

using core::json::Json;
using theme::Rol;

namespace {

QString pesos(double valor) {
    return core::formatPlainMoney(valor);
}

// Computes the four fields that depend on base, markup and subscription, so it must run after
// those are set. Base 500 and markup 350 give a discount of 350, a net fee of 150, 70 % covered
// and not free; markup 600 caps the discount at 500 and makes the fee free.
void derivar(Resumen& r) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    r.descuento = std::clamp(r.markup, 0.0, std::max(r.base, 0.0));
    r.neta = r.suscripcionActiva ? std::max(r.base - r.markup, 0.0) : 0.0;
    // A base of 0 counts as fully covered, which also avoids the division.
    r.porcentaje = r.base > 0 ? r.descuento / r.base * 100 : 100;
    r.gratis = !r.suscripcionActiva || r.neta <= 0;
}

QString fecha(const QDateTime& d) {
    return core::formatDate(d.toLocalTime().date());
}

} // namespace

Resumen desdeProcedimiento(const Json& m) {
    return data::ResumenDeudaPlataformaModel::fromJson(m);
}

Resumen desdeNegocio(const Json& f, const Resumen& previo) {
    const data::CuentaNegocioPlataformaModel cuenta = data::CuentaNegocioPlataformaModel::fromJson(f);
    // Starts from the previous summary because the row has no days-remaining value:
    // `diasRestantes` carries over, while the fields assigned below are replaced.
    Resumen r = previo;
    r.deudaTotal = cuenta.deudaPlataforma;
    r.limite = cuenta.limiteDeuda;
    r.markup = cuenta.markupAcumulado;
    r.base = cuenta.montoSuscripcion;
    r.pedidosApp = static_cast<int>(cuenta.pedidosApp);
    r.suscripcionActiva = cuenta.suscripcionActiva;
    r.cicloInicio = cuenta.cicloInicio;
    r.cicloFin = cuenta.cicloFin;
    derivar(r);
    return r;
}

// A positive debt is owed and a negative one is credit in the customer's favour, so at most one of
// `debe` and `aFavor` is above 0. A debt of 800 on a limit of 1000 gives a proportion of 0.8, the
// warning state and "80% del límite".
Credito credito(const Resumen& r) {
    Credito c;
    c.debe = r.deudaTotal >= 0 ? r.deudaTotal : 0;
    c.aFavor = r.deudaTotal < 0 ? -r.deudaTotal : 0;
    // A limit of 0 or less means no proportion and no exceeded state, however large the debt.
    c.proporcion = r.limite > 0 ? std::clamp(c.debe / r.limite, 0.0, 1.0) : 0;
    c.excedido = r.limite > 0 && c.debe >= r.limite;
    // The exceeded test must come first: its proportion is clamped to 1 and would also satisfy the
    // 0.75 branch. Reaching the limit exactly already counts as exceeded.
    if (c.excedido) {
        c.estado = QStringLiteral("Límite Excedido");
        c.color = Rol::peligro;
    } else if (c.proporcion >= 0.75) {
        c.estado = QStringLiteral("Próximo al límite");
        c.color = Rol::aviso;
    } else if (c.aFavor > 0) {
        c.estado = QStringLiteral("Saldo a favor");
        c.color = Rol::primarioClaro;
    } else {
        c.estado = QStringLiteral("Al corriente");
        c.color = Rol::exito;
    }
    // Credit is shown with a minus sign: a debt of -50 reads as "-" before the formatted 50.
    c.monto = c.aFavor > 0 ? QStringLiteral("-") + pesos(c.aFavor) : pesos(c.debe);
    c.conDetalle = r.markup > 0 || r.neta > 0 || r.cicloInicio || r.cicloFin;
    c.mensualidadGratis = r.neta <= 0;
    c.mensualidadAlCorte =
        c.mensualidadGratis ? QStringLiteral("¡GRATIS ($0.00)!") : pesos(r.neta) + QStringLiteral(" MXN");
    if (r.cicloInicio) {
        // The local date matters here: 02:00 UTC on 1 March is still the last day of February at
        // UTC-6, and the day number shown follows that.
        c.fechaCorte = QStringLiteral("Día %1 de cada mes").arg(r.cicloInicio->toLocalTime().date().day());
        if (r.cicloFin) {
            c.fechaCorte += QStringLiteral(" (%1)").arg(
                core::formatDate(r.cicloFin->toLocalTime().date(), QStringLiteral("dd/MM")));
        }
    } else if (r.cicloFin) {
        c.fechaCorte = fecha(*r.cicloFin);
    }
    c.limiteTexto = QStringLiteral("Límite de crédito: ") + pesos(r.limite) + QStringLiteral(" MXN");
    c.porcentajeTexto = QStringLiteral("%1% del límite").arg(std::lround(c.proporcion * 100));
    return c;
}

// An inactive subscription is treated as the promotional period, and that case overrides the
// others: full progress bar, zero amount, no savings line and its own message, whatever the
// summary's figures say.
Mensualidad mensualidad(const Resumen& r) {
    Mensualidad m;
    m.promocional = !r.suscripcionActiva;
    m.mostradoGratis = r.gratis || m.promocional;
    // `porcentaje` runs on a 0..100 scale and the progress on 0..1, so 70 becomes 0.7.
    m.progreso = m.promocional ? 1.0 : std::clamp(r.porcentaje / 100.0, 0.0, 1.0);
    m.faltante = std::max(r.base - r.markup, 0.0);
    m.linea = m.promocional ? QStringLiteral("Periodo promocional · Sin cargo inicial")
                            : QStringLiteral("Vende por la app y tu mensualidad baja a $0");
    // Promotion is tested before `gratis`, since a summary without an active subscription can be
    // free as well and would otherwise get the wrong badge.
    m.insignia = m.promocional ? QStringLiteral("¡1ER MES GRATIS!")
                 : r.gratis    ? QStringLiteral("¡POS GRATIS!")
                               : QStringLiteral("%1% cubierto").arg(std::lround(r.porcentaje));
    m.monto = m.mostradoGratis ? QStringLiteral("$0.00") : pesos(r.neta);
    if (!m.promocional && r.descuento > 0) {
        m.ahorro = QStringLiteral("-") + pesos(r.descuento) + QStringLiteral(" ahorrados");
    }
    if (m.promocional) {
        m.mensaje = QStringLiteral("🎉 ¡Primer mes gratis! Invita a tus clientes a pedir por la app para mantener tu "
                                   "POS en $0.");
        m.lateral = QStringLiteral("Cortesía");
    } else {
        m.mensaje = r.gratis ? QStringLiteral("🎉 ¡Felicidades! Tus pedidos de la app cubrieron el 100% de la "
                                              "mensualidad.")
                             : QStringLiteral("%1 pedidos app · Te faltan %2 en ventas de la app para $0")
                                   .arg(r.pedidosApp)
                                   .arg(pesos(m.faltante));
        m.lateral = QStringLiteral("Corte en %1 d").arg(r.diasRestantes);
    }
    // Either cycle date may be absent, so each combination has its own wording; with neither, the
    // text stays empty.
    if (r.cicloInicio && r.cicloFin) {
        m.ciclo = QStringLiteral("Corte mensual: cada día %1 del mes · Ciclo: %2 al %3")
                      .arg(r.cicloInicio->toLocalTime().date().day())
                      .arg(fecha(*r.cicloInicio), fecha(*r.cicloFin));
    } else if (r.cicloInicio) {
        m.ciclo = QStringLiteral("Inicio de corte mensual: cada día %1 del mes (%2)")
                      .arg(r.cicloInicio->toLocalTime().date().day())
                      .arg(fecha(*r.cicloInicio));
    } else if (r.cicloFin) {
        m.ciclo = QStringLiteral("Próximo corte mensual: ") + fecha(*r.cicloFin);
    }
    return m;
}

// Rows with other keys are ignored, and a key that does not appear leaves its field unchanged. If
// a key came twice, the later row would win.
void aplicarConfiguracion(DatosBancarios& datos, const Json& filas) {
    for (const data::ConfiguracionGlobalModel& fila : data::ConfiguracionGlobalModel::fromRows(filas)) {
        if (fila.clave == u"cuenta_deposito_banco") {
            datos.banco = fila.valor;
        } else if (fila.clave == u"cuenta_deposito_numero") {
            datos.numero = fila.valor;
        } else if (fila.clave == u"cuenta_deposito_titular") {
            datos.titular = fila.valor;
        }
    }
}

namespace {

// Compares in lower case and accepts two words for each final state. An empty or unknown state
// falls to pending, so it is never shown as approved or made printable.
EstadoPago estadoDe(const data::PagoPlataformaModel& pago) {
    const QString e = pago.estado.toLower();
    if (e == u"autorizado" || e == u"aprobada") {
        return EstadoPago::aprobado;
    }
    if (e == u"rechazado" || e == u"rechazada") {
        return EstadoPago::rechazado;
    }
    return EstadoPago::pendiente;
}

} // namespace

EstadoPago estadoPago(const Json& fila) {
    return estadoDe(data::PagoPlataformaModel::fromJson(fila));
}

FilaHistorial filaHistorial(const Json& fila) {
    const data::PagoPlataformaModel pago = data::PagoPlataformaModel::fromJson(fila);
    FilaHistorial f;
    f.titulo = pesos(pago.monto) + QStringLiteral(" MXN");
    // The deposit date is preferred and the creation date stands in when it is empty. Both are
    // handled as text: the part before 'T' is kept, so "2025-03-04T10:00:00" shows as
    // "2025-03-04", and a text without 'T' is kept whole.
    const QString& fechaTexto = pago.fechaDepositoTexto.isEmpty() ? pago.creadoEnTexto : pago.fechaDepositoTexto;
    const QString& url = pago.urlComprobante;
    // Cash payments hold a marker where others hold the receipt's URL. The marker must not be
    // offered as a link, which is why `urlComprobante` is filled further down only for a non-empty
    // value that is not the marker.
    f.efectivo = url == QLatin1String(kMarcaEfectivo);
    f.linea = fechaTexto.section(QLatin1Char('T'), 0, 0) + QStringLiteral(" · ") +
              (f.efectivo ? QStringLiteral("Efectivo en mano (SuperAdmin)") : QStringLiteral("Transferencia SPEI"));
    f.notas = pago.notas.value_or(QString()).trimmed();
    f.estado = estadoDe(pago);
    f.chip = f.estado == EstadoPago::aprobado    ? QStringLiteral("Aprobado y Liberado")
             : f.estado == EstadoPago::rechazado ? QStringLiteral("Rechazado")
                                                 : QStringLiteral("Pendiente de aprobación");
    if (!url.isEmpty() && !f.efectivo) {
        f.urlComprobante = url;
    }
    f.imprimible = f.estado == EstadoPago::aprobado;
    return f;
}

Comprobante comprobante(const Json& fila, const QDateTime& ahora) {
    const data::PagoPlataformaModel pago = data::PagoPlataformaModel::fromJson(fila);
    Comprobante c;
    const QString folio = pago.idLiquidacion.trimmed();
    // The folio is the first eight characters of the id in capitals: "ab12cd34ef" becomes
    // "AB12CD34". A blank id gives "PAGO", so the receipt is not left without one.
    c.folio = folio.isEmpty() ? QStringLiteral("PAGO") : folio.left(8).toUpper();
    c.monto = pago.monto;
    c.metodo = pago.urlComprobante == QLatin1String(kMarcaEfectivo) ? QStringLiteral("Efectivo en mano (SuperAdmin)")
                                                                    : QStringLiteral("Transferencia SPEI");
    // Falls back from the deposit date to the creation date, and to the caller's `ahora` when both
    // are absent.
    c.fecha = pago.fechaDeposito ? *pago.fechaDeposito : pago.creadoEn.value_or(ahora);
    if (pago.notas && !pago.notas->isEmpty()) {
        c.nota = pago.notas;
    }
    return c;
}

double montoDeTexto(const QString& texto) {
    QString limpio = texto.trimmed();
    // Commas are taken as thousands separators and dropped, so "1,250.50" is read as 1250.50. Text
    // that does not read as a number gives 0, which callers cannot tell from a typed 0.
    limpio.remove(QLatin1Char(','));
    return core::leerDecimal(limpio).value_or(0.0);
}

QString extensionComprobante(const QString& nombre) {
    // The last dot decides, so "recibo.marzo.PDF" gives "pdf". A name without a dot is taken as
    // "jpg", and "jpeg" is folded into it so that one format has one extension.
    const int punto = nombre.lastIndexOf(QLatin1Char('.'));
    if (punto < 0) {
        return QStringLiteral("jpg");
    }
    const QString ext = nombre.mid(punto + 1).toLower();
    return ext == u"jpeg" ? QStringLiteral("jpg") : ext;
}

} // namespace korvel::ui::deuda
