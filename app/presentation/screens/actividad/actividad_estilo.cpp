/*
 * Maps an activity entry to what the screen shows of it: colours, icons, formatted dates and
 * amounts, and fallback texts. The functions keep no state and depend only on their arguments and
 * the formatters, so the card and the detail dialog agree as long as both ask here. Kinds and
 * methods are compared as exact, case-sensitive codes, and an unknown one gets a neutral default
 * instead of an error.
 */
#include "app/presentation/screens/actividad/actividad_estilo.h"

#include "app/core/utils/formatters.h"

namespace korvel::ui::actividad {

using theme::Rol;

// Both cancellation kinds share one colour. `metricasBanner` repeats the colours of cash outflows,
// cancellations and refunds by hand, so a change here has to be made there too.
theme::Rol acento(const QString& tipo) {
    if (tipo == u"salida_caja") {
        return Rol::peligro;
    }
    if (tipo == u"cancelacion_pedido" || tipo == u"cancelacion_parcial") {
        return Rol::aviso;
    }
    if (tipo == u"devolucion_reembolso") {
        return Rol::primarioClaro;
    }
    if (tipo == u"descuento_aplicado") {
        return Rol::violeta;
    }
    if (tipo == u"modificacion_pedido") {
        return Rol::indigo;
    }
    if (tipo == u"abono_credito") {
        return Rol::exito;
    }
    if (tipo == u"venta_credito") {
        return Rol::turquesa;
    }
    return Rol::primario;
}

// Unlike the accent, the icon tells a full cancellation from a partial one.
core::MaterialIcon icono(const QString& tipo) {
    if (tipo == u"salida_caja") {
        return "money_off";
    }
    if (tipo == u"cancelacion_pedido") {
        return "cancel";
    }
    if (tipo == u"cancelacion_parcial") {
        return "remove_shopping_cart";
    }
    if (tipo == u"devolucion_reembolso") {
        return "undo";
    }
    if (tipo == u"descuento_aplicado") {
        return "local_offer";
    }
    if (tipo == u"modificacion_pedido") {
        return "edit";
    }
    if (tipo == u"abono_credito") {
        return "payments";
    }
    if (tipo == u"venta_credito") {
        return "credit_card";
    }
    return "history";
}

// Only `cierre_caja` differs; on the card the same kind falls through to "history".
core::MaterialIcon iconoDetalle(const QString& tipo) {
    return tipo == u"cierre_caja" ? core::MaterialIcon("point_of_sale") : icono(tipo);
}

core::MaterialIcon iconoMetodo(const QString& metodo) {
    if (metodo == u"pin") {
        return "lock";
    }
    if (metodo == u"remoto") {
        return "phonelink";
    }
    return "verified_user";
}

QString monto(double valor) {
    return core::formatPlainMoney(valor);
}

// Converted to local time before the day is taken, because the two can fall on different dates:
// 02:30 UTC on the 5th is 20:30 on the 4th at UTC-6. The day is padded to two digits, so 4 reads
// "04".
QString horaTarjeta(const QDateTime& creadoEn) {
    const QDateTime local = creadoEn.toLocalTime();
    return QStringLiteral("%1 · %2 %3")
        .arg(core::formatTime12h(local.time()))
        .arg(local.date().day(), 2, 10, QLatin1Char('0'))
        .arg(core::shortMonthName(local.date().month()));
}

QString fechaDetalle(const QDateTime& creadoEn) {
    const QDateTime local = creadoEn.toLocalTime();
    return core::formatDate(local.date()) + QStringLiteral(" · ") + core::formatTime12h(local.time());
}

QString fechaLarga(const QDate& fecha) {
    return core::formatDate(fecha, QStringLiteral("dd MMMM yyyy"));
}

// Whatever is neither approved nor rejected counts as pending, including a state unknown to both
// tests.
EstadoDetalle estadoDetalle(const domain::RegistroActividad& r) {
    if (r.esAprobado()) {
        return {QStringLiteral("APROBADA / EJECUTADA"), Rol::exito};
    }
    if (r.esRechazado()) {
        return {QStringLiteral("RECHAZADA"), Rol::peligro};
    }
    return {QStringLiteral("PENDIENTE DE AUTORIZACIÓN"), Rol::aviso};
}

// A width of exactly 450 already takes the wide form. The number of entries appears only in the
// narrow form, so `registros` is ignored in the wide one.
std::vector<Metrica> metricasBanner(int ancho, double salidas, double cancelaciones, double reembolsos, int registros) {
    if (ancho >= kAnchoBannerAmplio) {
        return {{QStringLiteral("Salidas Caja"), monto(salidas), Rol::peligro},
                {QStringLiteral("Cancelaciones"), monto(cancelaciones), Rol::aviso},
                {QStringLiteral("Reembolsos"), monto(reembolsos), Rol::primarioClaro}};
    }
    return {{QStringLiteral("Salidas Efectivo"), monto(salidas), Rol::peligro},
            {QStringLiteral("Cancelaciones"), monto(cancelaciones), Rol::aviso},
            {QStringLiteral("Reembolsos"), monto(reembolsos), Rol::primarioClaro},
            {QStringLiteral("Movimientos"), QStringLiteral("%1 regs").arg(registros), Rol::primario}};
}

// Blank and missing fields are replaced one by one: with neither stored the result is "Usuario
// (Cajero)".
QString solicitante(const domain::RegistroActividad& r) {
    const QString nombre = r.nombreSolicitante.value_or(QString()).trimmed();
    const QString rol = r.rolSolicitante.value_or(QString()).trimmed();
    return QStringLiteral("%1 (%2)").arg(nombre.isEmpty() ? QStringLiteral("Usuario") : nombre,
                                         rol.isEmpty() ? QStringLiteral("Cajero") : rol);
}

// `find` also returns `end()` when the details aren't a JSON object, so entries without details
// need no check of their own.
QStringList listaDetalles(const domain::RegistroActividad& r, const char* clave) {
    QStringList textos;
    const auto it = r.detallesJson.find(clave);
    if (it == r.detallesJson.end() || !it->is_array()) {
        return textos;
    }
    // Strings are taken without their quotes; any other element is written as JSON, so the number
    // 3 becomes "3".
    for (const auto& e : *it) {
        textos << (e.is_string() ? QString::fromStdString(e.get<std::string>()) : QString::fromStdString(e.dump()));
    }
    return textos;
}

} // namespace korvel::ui::actividad
