/*
 * Turns raw driver and operator rows into the amounts, texts and filter answers of the fleet staff
 * screen, and checks the data of a new operator. The row functions parse the Json through the
 * fleet models on each call, so nothing is cached and a changed row reads correctly at once.
 */
#include "app/presentation/screens/empleados/flotilla/flotilla_reglas.h"

#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/data/models/flotilla/flotilla_models.h"

#include <QRegularExpression>
#include <QUuid>

namespace korvel::ui::flotilla {

using core::json::Json;

using data::OperadorFlotillaModel;
using data::RepartidorFlotillaModel;

double deuda(const Json& repartidor) {
    return RepartidorFlotillaModel::fromJson(repartidor).deudaPlataforma;
}

double deudaTotal(const std::vector<Json>& repartidores) {
    std::int64_t centavos = 0;
    for (const auto& r : repartidores) {
        // Added as whole centavos, so binary fractions don't pile up: 0.10 and 0.20 add as 10 + 20
        // = 30.
        centavos += core::aCentavos(deuda(r));
    }
    return core::desdeCentavos(centavos);
}

QString montoMxn(double pesos) {
    return core::formatPlainMoney(pesos) + QStringLiteral(" MXN");
}

QString nombreRepartidor(const Json& repartidor) {
    const QString nombre = RepartidorFlotillaModel::fromJson(repartidor).nombre;
    return nombre.isEmpty() ? QStringLiteral("Sin nombre") : nombre;
}

QString telefonoRepartidor(const Json& repartidor) {
    return RepartidorFlotillaModel::fromJson(repartidor).telefono;
}

bool aprobado(const Json& repartidor) {
    return RepartidorFlotillaModel::fromJson(repartidor).estadoAprobacion == QLatin1String("aprobado");
}

bool muestraRepartidor(const Json& repartidor, const QString& consulta) {
    const QString q = consulta.trimmed().toLower();
    // A blank query hides nothing.
    if (q.isEmpty()) {
        return true;
    }
    const RepartidorFlotillaModel r = RepartidorFlotillaModel::fromJson(repartidor);
    return r.nombre.toLower().contains(q) || r.telefono.toLower().contains(q);
}

bool muestraOperador(const Json& operador, const QString& consulta) {
    const QString q = consulta.trimmed().toLower();
    return q.isEmpty() || OperadorFlotillaModel::fromJson(operador).nombre.toLower().contains(q);
}

QString tokenOperador() {
    return QStringLiteral("op_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool operadorValido(const QString& nombre, const QString& pin) {
    static const QRegularExpression seis(QStringLiteral("^[0-9]{6}$"));
    // The check trims its own copy: " 123456 " passes, "12345" doesn't, and a caller that stores
    // the PIN has to trim it as well.
    return !nombre.trimmed().isEmpty() && seis.match(pin.trimmed()).hasMatch();
}

QString textoErrorOperador(const QString& error) {
    // Looked for anywhere in the text, so words placed before the code don't matter.
    if (error.contains(QLatin1String("PIN_DUPLICADO"))) {
        return QStringLiteral("ese PIN ya lo usa la flotilla o uno de sus operadores; elige otro.");
    }
    return error;
}

} // namespace korvel::ui::flotilla
