#include "app/presentation/screens/empleados/flotilla/flotilla_reglas.h"

#include "app/core/json/json_read.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"

#include <QRegularExpression>
#include <QUuid>

namespace korvel::ui::flotilla {

using core::json::Json;

namespace {

QString texto(const Json& fila, const char* clave) {
    if (!fila.is_object() || !fila.contains(clave) || !fila[clave].is_string()) {
        return {};
    }
    return core::json::toQString(fila[clave].get<std::string>());
}

const Json& perfil(const Json& repartidor) {
    static const Json vacio = Json::object();
    return repartidor.is_object() && repartidor.contains("profiles") && repartidor["profiles"].is_object()
               ? repartidor["profiles"]
               : vacio;
}

} // namespace

double deuda(const Json& repartidor) {
    return repartidor.is_object() ? core::json::tolerantNumberOr(repartidor, "deuda_plataforma", 0.0) : 0.0;
}

double deudaTotal(const std::vector<Json>& repartidores) {
    std::int64_t centavos = 0;
    for (const auto& r : repartidores) {
        centavos += core::aCentavos(deuda(r));
    }
    return core::desdeCentavos(centavos);
}

QString montoMxn(double pesos) {
    return QStringLiteral("$%1 MXN").arg(core::formatFixed(pesos, 2));
}

QString nombreRepartidor(const Json& repartidor) {
    const QString nombre = texto(perfil(repartidor), "display_name");
    return nombre.isEmpty() ? QStringLiteral("Sin nombre") : nombre;
}

QString telefonoRepartidor(const Json& repartidor) {
    return texto(perfil(repartidor), "telefono");
}

bool aprobado(const Json& repartidor) {
    return texto(repartidor, "estado_aprobacion") == QLatin1String("aprobado");
}

bool muestraRepartidor(const Json& repartidor, const QString& consulta) {
    const QString q = consulta.trimmed().toLower();
    return q.isEmpty() || texto(perfil(repartidor), "display_name").toLower().contains(q) ||
           telefonoRepartidor(repartidor).toLower().contains(q);
}

bool muestraOperador(const Json& operador, const QString& consulta) {
    const QString q = consulta.trimmed().toLower();
    return q.isEmpty() || texto(operador, "nombre").toLower().contains(q);
}

QString tokenOperador() {
    return QStringLiteral("op_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool operadorValido(const QString& nombre, const QString& pin) {
    static const QRegularExpression seis(QStringLiteral("^[0-9]{6}$"));
    return !nombre.trimmed().isEmpty() && seis.match(pin.trimmed()).hasMatch();
}

QString textoErrorOperador(const QString& error) {
    if (error.contains(QLatin1String("PIN_DUPLICADO"))) {
        return QStringLiteral("ese PIN ya lo usa la flotilla o uno de sus operadores; elige otro.");
    }
    return error;
}

} // namespace korvel::ui::flotilla
