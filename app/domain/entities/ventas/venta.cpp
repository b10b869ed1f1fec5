/*
 * Derives what is shown of a sale from its stored fields, without changing the sale. Tax and extra
 * charges use the stored value when there is one and are otherwise rebuilt from other fields,
 * while the vehicle texts come from the snapshot alone.
 */
#include "app/domain/entities/ventas/venta.h"

#include "app/core/json/json_read.h"
#include "app/core/utils/montos.h"
#include "app/core/utils/rounding.h"
#include "app/domain/services/autolavado_clasificaciones_helper.h"

namespace korvel::domain {

namespace json = core::json;

double ivaImplicito(double total, double subtotal, double descuento, double descuentoPuntos, double costoEnvio,
                    double cargoExtra, double propina, double redondeo) {
    // Discounts lower the expected total and the other parts raise it: total 116 with subtotal 100
    // and nothing else leaves 16, but with propina 16 it leaves 0.
    const double diferencia =
        total - ((((((subtotal - descuento) - descuentoPuntos) + costoEnvio) + cargoExtra) + propina) + redondeo);
    return core::compararMontos(diferencia, 0.0) > 0 ? core::roundMoney(diferencia, 2) : 0.0;
}

double Venta::effectiveIva() const {
    if (iva > 0) {
        return iva;
    }
    return ivaImplicito(total, subtotal, descuento, descuentoPuntos, costoEnvio, cargoExtra, propina, redondeo);
}

std::vector<CargoExtraItem> Venta::effectiveCargosExtra() const {
    if (!cargosExtra.empty()) {
        return cargosExtra;
    }
    // The negated test also gives an empty list for a NaN charge.
    if (!(cargoExtra > 0)) {
        return {};
    }
    // A percentage line carries monto 0, so its amount follows the base later passed to
    // calcularImporte, not the stored cargoExtra.
    return {CargoExtraItem{
        .id = QStringLiteral("legacy"),
        .concepto = cargoExtraConcepto.value_or(QString()),
        .monto = cargoExtraPorcentaje > 0 ? 0.0 : cargoExtra,
        .porcentaje = cargoExtraPorcentaje,
    }};
}

std::optional<QString> Venta::vehiculoDescripcion() const {
    if (!vehiculoSnapshot) {
        return std::nullopt;
    }
    const json::Json& snapshot = *vehiculoSnapshot;
    const QString marcaModelo = json::textOr(snapshot, "marca_modelo");
    const QString color = json::textOr(snapshot, "color");
    const QString tamano = json::textOr(snapshot, "tipo_tamano");
    const QString placa = json::textOr(snapshot, "placa");

    QStringList partes;
    // Trimming removes the joining space when one side is empty: no model and "Rojo" gives "Rojo".
    const QString modeloColor = (marcaModelo + QLatin1Char(' ') + color).trimmed();
    if (!modeloColor.isEmpty()) {
        partes.append(modeloColor);
    }
    if (!tamano.isEmpty()) {
        const QString etiqueta = domain::AutolavadoClasificacionesHelper::etiquetaClase(tamano);
        // A size without a label is left out, which avoids an empty "()".
        if (!etiqueta.isEmpty()) {
            partes.append(QLatin1Char('(') + etiqueta + QLatin1Char(')'));
        }
    }
    if (!placa.trimmed().isEmpty()) {
        partes.append(QStringLiteral("Placa: ") + placa.trimmed().toUpper());
    }
    const QString descripcion = partes.join(QStringLiteral(" · ")).trimmed();
    return descripcion.isEmpty() ? std::nullopt : std::optional<QString>(descripcion);
}

std::optional<QString> Venta::vehiculoFotoUrl() const {
    if (!vehiculoSnapshot) {
        return std::nullopt;
    }
    const QString url = json::textOr(*vehiculoSnapshot, "foto_url").trimmed();
    return url.isEmpty() ? std::nullopt : std::optional<QString>(url);
}

} // namespace korvel::domain
