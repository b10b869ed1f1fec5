#include "app/presentation/screens/finanzas/deuda_korvel_reglas.h"

#include "app/core/json/json_read.h"
#include "app/core/utils/formatters.h"

#include <algorithm>
#include <cmath>

namespace korvel::ui::deuda {

namespace json = core::json;
using json::Json;
using theme::Rol;

namespace {

QString pesos(double valor) {
    return QStringLiteral("$") + core::formatFixed(valor, 2);
}

std::optional<QDateTime> fechaDe(const Json& fila, const char* clave) {
    return json::lenientDateTime(fila, clave, true);
}

void derivar(Resumen& r) {
    r.descuento = std::clamp(r.markup, 0.0, std::max(r.base, 0.0));
    r.neta = r.suscripcionActiva ? std::max(r.base - r.markup, 0.0) : 0.0;
    r.porcentaje = r.base > 0 ? r.descuento / r.base * 100 : 100;
    r.gratis = !r.suscripcionActiva || r.neta <= 0;
}

QString fecha(const QDateTime& d) {
    return core::formatDate(d.toLocalTime().date());
}

} // namespace

Resumen desdeProcedimiento(const Json& m) {
    Resumen r;
    r.deudaTotal = json::numberOr(m, "deuda_total_plataforma", 0);
    r.limite = json::numberOr(m, "limite_deuda", 1000);
    r.base = json::numberOr(m, "monto_base_mensualidad", 1500);
    r.markup = json::numberOr(m, "markup_acumulado_ciclo", 0);
    r.descuento = json::numberOr(m, "descuento_ganado_mensualidad", 0);
    r.neta = json::numberOr(m, "mensualidad_neta", 1500);
    r.porcentaje = json::numberOr(m, "porcentaje_cubierto", 0);
    r.gratis = json::flagOr(m, "es_gratis", false);
    r.suscripcionActiva = json::flagOr(m, "suscripcion_activa", false);
    r.pedidosApp = static_cast<int>(json::truncatedOr(m, "pedidos_b2c_ciclo", 0));
    r.diasRestantes = static_cast<int>(json::truncatedOr(m, "dias_restantes", 0));
    r.cicloInicio = fechaDe(m, "ciclo_inicio");
    r.cicloFin = fechaDe(m, "ciclo_fin");
    return r;
}

Resumen desdeNegocio(const Json& f, const Resumen& previo) {
    Resumen r = previo;
    r.deudaTotal = json::tolerantNumberOr(f, "deuda_plataforma", 0);
    r.limite = json::tolerantNumberOr(f, "limite_deuda", 1000);
    r.markup = json::tolerantNumberOr(f, "markup_acumulado_ciclo", 0);
    r.base = json::tolerantNumberOr(f, "monto_suscripcion_mensual", 1500);
    r.pedidosApp = static_cast<int>(json::tolerantNumberOr(f, "pedidos_b2c_ciclo", 0));
    r.suscripcionActiva = json::trueOnly(f, "suscripcion_pos_activa");
    r.cicloInicio = fechaDe(f, "ciclo_suscripcion_inicio");
    r.cicloFin = fechaDe(f, "ciclo_suscripcion_fin");
    derivar(r);
    return r;
}

Credito credito(const Resumen& r) {
    Credito c;
    c.debe = r.deudaTotal >= 0 ? r.deudaTotal : 0;
    c.aFavor = r.deudaTotal < 0 ? -r.deudaTotal : 0;
    c.proporcion = r.limite > 0 ? std::clamp(c.debe / r.limite, 0.0, 1.0) : 0;
    c.excedido = r.limite > 0 && c.debe >= r.limite;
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
    c.monto = c.aFavor > 0 ? QStringLiteral("-") + pesos(c.aFavor) : pesos(c.debe);
    c.conDetalle = r.markup > 0 || r.neta > 0 || r.cicloInicio || r.cicloFin;
    c.mensualidadGratis = r.neta <= 0;
    c.mensualidadAlCorte =
        c.mensualidadGratis ? QStringLiteral("¡GRATIS ($0.00)!") : pesos(r.neta) + QStringLiteral(" MXN");
    if (r.cicloInicio) {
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

Mensualidad mensualidad(const Resumen& r) {
    Mensualidad m;
    m.promocional = !r.suscripcionActiva;
    m.mostradoGratis = r.gratis || m.promocional;
    m.progreso = m.promocional ? 1.0 : std::clamp(r.porcentaje / 100.0, 0.0, 1.0);
    m.faltante = std::max(r.base - r.markup, 0.0);
    m.linea = m.promocional ? QStringLiteral("Periodo promocional · Sin cargo inicial")
                            : QStringLiteral("Vende por la app y tu mensualidad baja a $0");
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

void aplicarConfiguracion(DatosBancarios& datos, const Json& filas) {
    if (!filas.is_array()) {
        return;
    }
    for (const Json& fila : filas) {
        const QString valor = json::optTextForm(fila, "valor").value_or(QString());
        if (valor.isEmpty() || !fila.value("valor", Json()).is_string()) {
            continue;
        }
        const QString clave = json::optTextForm(fila, "clave").value_or(QString());
        if (clave == u"cuenta_deposito_banco") {
            datos.banco = valor;
        } else if (clave == u"cuenta_deposito_numero") {
            datos.numero = valor;
        } else if (clave == u"cuenta_deposito_titular") {
            datos.titular = valor;
        }
    }
}

EstadoPago estadoPago(const Json& fila) {
    const QString e = json::optTextForm(fila, "estado").value_or(QStringLiteral("pendiente")).toLower();
    if (e == u"autorizado" || e == u"aprobada") {
        return EstadoPago::aprobado;
    }
    if (e == u"rechazado" || e == u"rechazada") {
        return EstadoPago::rechazado;
    }
    return EstadoPago::pendiente;
}

FilaHistorial filaHistorial(const Json& fila) {
    FilaHistorial f;
    f.titulo = pesos(json::tolerantNumberOr(fila, "monto", 0)) + QStringLiteral(" MXN");
    QString fechaTexto = json::optTextForm(fila, "fecha_deposito").value_or(QString());
    if (fechaTexto.isEmpty()) {
        fechaTexto = json::optTextForm(fila, "creado_en").value_or(QString());
    }
    fechaTexto = fechaTexto.section(QLatin1Char('T'), 0, 0);
    const QString url = json::optTextForm(fila, "url_comprobante").value_or(QString());
    f.efectivo = url == QLatin1String(kMarcaEfectivo);
    f.linea = fechaTexto + QStringLiteral(" · ") +
              (f.efectivo ? QStringLiteral("Efectivo en mano (SuperAdmin)") : QStringLiteral("Transferencia SPEI"));
    f.notas = json::optTextForm(fila, "notas").value_or(QString()).trimmed();
    f.estado = estadoPago(fila);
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
    Comprobante c;
    QString folio = json::optTextForm(fila, "id_liquidacion").value_or(QString()).trimmed();
    c.folio = folio.isEmpty() ? QStringLiteral("PAGO") : folio.left(8).toUpper();
    c.monto = json::tolerantNumberOr(fila, "monto", 0);
    c.metodo = json::optTextForm(fila, "url_comprobante").value_or(QString()) == QLatin1String(kMarcaEfectivo)
                   ? QStringLiteral("Efectivo en mano (SuperAdmin)")
                   : QStringLiteral("Transferencia SPEI");
    auto fecha = json::lenientDateTime(fila, "fecha_deposito", true);
    if (!fecha) {
        fecha = json::lenientDateTime(fila, "creado_en", true);
    }
    c.fecha = fecha.value_or(ahora);
    if (const auto nota = json::optTextForm(fila, "notas"); nota && !nota->isEmpty()) {
        c.nota = nota;
    }
    return c;
}

double montoDeTexto(const QString& texto) {
    QString limpio = texto.trimmed();
    limpio.remove(QLatin1Char(','));
    return json::parseDecimal(limpio).value_or(0.0);
}

QString extensionComprobante(const QString& nombre) {
    const int punto = nombre.lastIndexOf(QLatin1Char('.'));
    if (punto < 0) {
        return QStringLiteral("jpg");
    }
    const QString ext = nombre.mid(punto + 1).toLower();
    return ext == u"jpeg" ? QStringLiteral("jpg") : ext;
}

} // namespace korvel::ui::deuda
