#include "app/presentation/screens/flotilla/flotilla_finanzas_reglas.h"

#include "app/core/json/json_read.h"
#include "app/core/utils/formatters.h"

#include <QHostAddress>

namespace korvel::ui::finanzas_flotilla {

using core::json::Json;
namespace json = core::json;

double numero(const Json& fila, const char* clave) {
    return json::tolerantNumberOr(fila, clave, 0.0);
}

QString pesos(double valor) {
    return QStringLiteral("$") + core::formatFixed(valor, 2);
}

double ganancias(const std::vector<Json>& mandados) {
    double total = 0;
    for (const Json& m : mandados) {
        total += numero(m, "ganancia_flotilla");
    }
    return total;
}

Deuda deuda(const Json& flotilla) {
    const double debe = numero(flotilla, "deuda_plataforma");
    return {pesos(debe) + QStringLiteral(" MXN"),
            debe > 0 ? QStringLiteral("Requiere liquidación") : QStringLiteral("Saldo al corriente"),
            debe > 0 ? theme::Rol::peligro : theme::Rol::exito};
}

namespace {

QString fechaLocal(const Json& fila, const char* clave) {
    const auto f = json::lenientDateTime(fila, clave, true);
    return f ? core::formatDateTime(*f) : QString();
}

} // namespace

Mandado mandado(const Json& v, const Json& flotilla) {
    Mandado m;
    const QString folio = json::optTextForm(v, "folio").value_or(QString()).trimmed();
    m.folio = QStringLiteral("#") + (folio.isEmpty() ? QStringLiteral("S/F") : folio);
    m.fecha = fechaLocal(v, "creado_en");
    QString nombre;
    if (const Json* perfil = json::optObject(v, "profiles")) {
        nombre = json::optTextForm(*perfil, "display_name").value_or(QString()).trimmed();
    }
    m.asignado = QStringLiteral("Asignado: ") + (nombre.isEmpty() ? QStringLiteral("Repartidor") : nombre);
    const QString metodo = json::optTextForm(v, "metodo_pago").value_or(QString()).trimmed();
    m.metodo = QStringLiteral("Método: ") + (metodo.isEmpty() ? QStringLiteral("SIN REGISTRO") : metodo.toUpper());
    m.flete = pesos(numero(v, "costo_envio"));
    m.korvel = QStringLiteral("-") + pesos(numero(flotilla, "comision_korvel_monto"));
    m.ganancia = pesos(numero(v, "ganancia_flotilla"));
    return m;
}

Reporte reporte(const Json& fila) {
    Reporte r;
    r.monto = pesos(numero(fila, "monto")) + QStringLiteral(" MXN");
    r.fecha = fechaLocal(fila, "creado_en");
    const std::optional<QString> estado = json::optTextForm(fila, "estado");
    r.estado = estado && !estado->isEmpty() ? estado->toUpper() : QStringLiteral("PENDIENTE");
    r.aprobado = estado == QStringLiteral("aprobado");
    r.urlComprobante = json::optTextForm(fila, "url_comprobante").value_or(QString()).trimmed();
    return r;
}

bool comprobanteAbrible(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) {
        return false;
    }
    const QString esquema = url.scheme().toLower();
    if (esquema == u"https") {
        return true;
    }
    if (esquema != u"http") {
        return false;
    }
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    const QHostAddress direccion(host);
    return !direccion.isNull() && direccion.isLoopback();
}

} // namespace korvel::ui::finanzas_flotilla
