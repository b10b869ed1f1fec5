/*
 * Turns the raw JSON of a fleet, its errands and its payment reports into ready-to-show texts and
 * colours, and decides which receipt addresses may be opened. The functions keep no state; each
 * parses its input through the data models, fills gaps with fixed texts and formats money through
 * pesos().
 */
#include "app/presentation/screens/flotilla/flotilla_finanzas_reglas.h"

#include "app/core/utils/formatters.h"
#include "app/data/models/flotilla/flotilla_models.h"

#include <QHostAddress>

namespace korvel::ui::finanzas_flotilla {

using core::json::Json;

QString pesos(double valor) {
    return core::formatPlainMoney(valor);
}

double ganancias(const std::vector<Json>& mandados) {
    double total = 0;
    for (const Json& m : mandados) {
        total += data::MandadoFlotillaModel::fromJson(m).gananciaFlotilla;
    }
    return total;
}

// Zero and negative balances both count as up to date: 0 gives the "Saldo al corriente" line in
// the success colour, while 0.01 already asks for payment.
Deuda deuda(const Json& flotilla) {
    const double debe = data::FlotillaModel::fromJson(flotilla).deudaPlataforma;
    return {pesos(debe) + QStringLiteral(" MXN"),
            debe > 0 ? QStringLiteral("Requiere liquidación") : QStringLiteral("Saldo al corriente"),
            debe > 0 ? theme::Rol::peligro : theme::Rol::exito};
}

namespace {

QString fechaLocal(const std::optional<QDateTime>& fecha) {
    return fecha ? core::formatDateTime(*fecha) : QString();
}

} // namespace

// The `korvel` amount comes from the fleet's present commission, not from the errand, so a changed
// commission alters the figure on older errands too.
Mandado mandado(const Json& v, const Json& flotilla) {
    const data::MandadoFlotillaModel leido = data::MandadoFlotillaModel::fromJson(v);
    Mandado m;
    m.folio = QStringLiteral("#") + (leido.folio.isEmpty() ? QStringLiteral("S/F") : leido.folio);
    m.fecha = fechaLocal(leido.creadoEn);
    m.asignado = QStringLiteral("Asignado: ") +
                 (leido.nombreRepartidor.isEmpty() ? QStringLiteral("Repartidor") : leido.nombreRepartidor);
    m.metodo = QStringLiteral("Método: ") +
               (leido.metodoPago.isEmpty() ? QStringLiteral("SIN REGISTRO") : leido.metodoPago.toUpper());
    m.flete = pesos(leido.costoEnvio);
    m.korvel = QStringLiteral("-") + pesos(data::FlotillaModel::fromJson(flotilla).comisionKorvelMonto);
    m.ganancia = pesos(leido.gananciaFlotilla);
    return m;
}

Reporte reporte(const Json& fila) {
    const data::LiquidacionFlotillaModel leida = data::LiquidacionFlotillaModel::fromJson(fila);
    Reporte r;
    r.monto = pesos(leida.monto) + QStringLiteral(" MXN");
    r.fecha = fechaLocal(leida.creadoEn);
    // A missing and an empty state are both shown as pending.
    r.estado = leida.estado && !leida.estado->isEmpty() ? leida.estado->toUpper() : QStringLiteral("PENDIENTE");
    // Compares the stored value, case included, and not the upper-cased label; a missing state
    // never equals it.
    r.aprobado = leida.estado == QStringLiteral("aprobado");
    r.urlComprobante = leida.urlComprobante;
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
    // QHostAddress parses literals and looks no names up, so a host name other than localhost
    // gives a null address and is refused over http.
    const QHostAddress direccion(host);
    return !direccion.isNull() && direccion.isLoopback();
}

} // namespace korvel::ui::finanzas_flotilla
