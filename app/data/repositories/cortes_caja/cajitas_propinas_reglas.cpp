/*
 * Decides which jar each tip belongs to and derives jar balances and histories from rows already
 * loaded. cajitasConSaldos and historialDeCajita each build a RepartoPropinas from the jars and
 * the sale map, then ask it about one sale at a time. Withdrawals do not pass through it: they
 * belong to a jar by the "[Cajita:<id>]" tag in their concept text. Sums are kept in whole
 * centavos and turned back into amounts only for the result, so long histories gather no rounding
 * error.
 */
#include "app/data/repositories/cortes_caja/cajitas_propinas_reglas.h"

#include "app/core/json/json_read.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/montos.h"
#include "app/data/repositories/cortes_caja/cortes_caja_interno.h"

#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <algorithm>

namespace korvel::data::cortes_caja {

namespace json = core::json;
using domain::CajitaPropina;
using domain::MovimientoPropinaHistorial;

namespace {

constexpr int kMaxHistorial = 50;

// A row without `estado_venta` passes the first test, so only a status that is present and
// different from "Pagada" excludes it. The order status is tested separately: a paid sale whose
// order was cancelled or refused does not count.
bool cuentaComoPagada(const Json& venta) {
    const Json* estado = json::find(venta, "estado_venta");
    if (!json::isAbsent(estado) && json::textForm(*estado) != u"Pagada") {
        return false;
    }
    const QString pedido = textoDe(venta, "estado_pedido");
    return pedido != u"cancelado" && pedido != u"rechazado";
}

// A row with no readable date takes the current time, which places it among the newest entries of
// a history.
QDateTime fechaDe(const Json& fila) {
    return json::lenientDateTime(fila, "creado_en", true).value_or(core::Clock::now());
}

QString metodoDe(const Json& fila) {
    const QString metodo = textoDe(fila, "metodo_pago");
    return metodo.isEmpty() ? QStringLiteral("efectivo") : metodo;
}

} // namespace

CajitaPropina cajitaGeneralPorDefecto(const QString& idNegocio) {
    static const QUuid espacioUrl(QStringLiteral("6ba7b811-9dad-11d1-80b4-00c04fd430c8"));
    CajitaPropina cajita;
    // A version 5 UUID is computed from the namespace and the name alone, so changing either
    // string would give businesses a different default jar and orphan tips already assigned to the
    // old id.
    cajita.idCajita =
        QUuid::createUuidV5(espacioUrl, QStringLiteral("cajita_general_") + idNegocio).toString(QUuid::WithoutBraces);
    cajita.idNegocio = idNegocio;
    cajita.nombre = QStringLiteral("Cajita General");
    cajita.creadoEn = QDateTime::currentDateTimeUtc();
    return cajita;
}

// Keeps a reference to `mapa`, which must outlive this object; the jar ids are copied, so the list
// may change afterwards.
RepartoPropinas::RepartoPropinas(const std::vector<CajitaPropina>& cajitas, const MapaVentasCajitas& mapa,
                                 bool primeraSinGeneral)
    : _mapa(mapa) {
    for (const CajitaPropina& cajita : cajitas) {
        _conocidas.push_back(cajita.idCajita);
        // The first jar without employees takes the unassigned tips. With jars A (Ana), B (nobody)
        // and C (nobody), that is B.
        if (!_sinAsignar && cajita.empleadosIds.isEmpty()) {
            _sinAsignar = cajita.idCajita;
        }
        for (const QString& empleado : cajita.empleadosIds) {
            // An employee listed in two jars counts for the later one.
            _porEmpleado[empleado] = cajita.idCajita;
        }
    }
    if (!_sinAsignar && primeraSinGeneral && !cajitas.empty()) {
        _sinAsignar = cajitas.front().idCajita;
    }
}

std::optional<QString> RepartoPropinas::cajitaDe(const Json& venta) const {
    if (!cuentaComoPagada(venta) || propinaCentavos(venta) <= 0) {
        return std::nullopt;
    }
    // An id that is not in the jar list, such as that of a retired jar, is ignored and the next
    // rule is tried, so no tip is credited to a jar the result does not show.
    const auto conocida = [this](const QString& id) {
        return !id.isEmpty() && std::find(_conocidas.begin(), _conocidas.end(), id) != _conocidas.end();
    };
    if (const QString propia = textoDe(venta, "id_cajita_propina"); conocida(propia)) {
        return propia;
    }
    if (const auto it = _mapa.find(textoDe(venta, "id_venta")); it != _mapa.end() && conocida(it->second)) {
        return it->second;
    }
    if (const QString usuario = textoDe(venta, "id_usuario"); !usuario.isEmpty()) {
        if (const auto it = _porEmpleado.find(usuario); it != _porEmpleado.end()) {
            return it->second;
        }
    }
    // Empty when no jar takes unassigned tips; callers then leave the sale out.
    return _sinAsignar;
}

std::int64_t propinaCentavos(const Json& venta) {
    return core::aCentavos(json::tolerantNumberOr(venta, "propina", 0.0));
}

std::vector<CajitaPropina> cajitasConSaldos(std::vector<CajitaPropina> cajitas, const std::vector<Json>& ventas,
                                            const std::vector<Json>& retiros, const MapaVentasCajitas& mapa) {
    static const QRegularExpression etiqueta(QStringLiteral("\\[Cajita:([^\\]]+)\\]"),
                                             QRegularExpression::CaseInsensitiveOption);
    std::map<QString, std::int64_t> acumulado;
    std::map<QString, std::int64_t> retirado;
    // With `false`, a tip that matches no jar is left out of the balances when every jar has
    // employees. Histories pass `true` and give it to the first jar.
    const RepartoPropinas reparto(cajitas, mapa, false);
    for (const Json& venta : ventas) {
        if (const auto cajita = reparto.cajitaDe(venta)) {
            acumulado[*cajita] += propinaCentavos(venta);
        }
    }
    for (const Json& retiro : retiros) {
        // For "Pago [Cajita:abc]" the captured id is "abc". A withdrawal without a tag lowers no
        // jar's balance.
        const auto encontrada = etiqueta.match(textoDe(retiro, "concepto"));
        if (encontrada.hasMatch()) {
            retirado[encontrada.captured(1)] += core::aCentavos(json::tolerantNumberOr(retiro, "monto", 0.0));
        }
    }
    for (CajitaPropina& cajita : cajitas) {
        // A jar with no movements gets 0 here, because the map's operator[] inserts a zero for a
        // missing key.
        const std::int64_t entra = acumulado[cajita.idCajita];
        const std::int64_t sale = retirado[cajita.idCajita];
        cajita.totalAcumulado = core::desdeCentavos(entra);
        cajita.totalRetirado = core::desdeCentavos(sale);
        // The balance never goes below zero: with 50.00 in and 60.00 out it is 0, while the
        // withdrawn total still says 60.00.
        cajita.saldoDisponible = core::desdeCentavos(std::max<std::int64_t>(0, entra - sale));
    }
    return cajitas;
}

std::vector<MovimientoPropinaHistorial> historialDeCajita(const std::vector<CajitaPropina>& cajitas,
                                                          const QString& idCajita, const std::vector<Json>& ventas,
                                                          const std::vector<Json>& retiros,
                                                          const MapaVentasCajitas& mapa) {
    static const QRegularExpression etiquetas(QStringLiteral("\\s*\\[Cajita:[^\\]]+\\]"));
    std::vector<MovimientoPropinaHistorial> entradas;
    const RepartoPropinas reparto(cajitas, mapa, true);
    for (const Json& venta : ventas) {
        // An empty optional differs from every id, so sales that do not count or have no jar are
        // skipped here too.
        if (reparto.cajitaDe(venta) != idCajita) {
            continue;
        }
        QString folio = textoDe(venta, "folio");
        if (folio.isEmpty()) {
            folio = textoDe(venta, "id_venta").left(8);
        }
        MovimientoPropinaHistorial e;
        e.id = textoDe(venta, "id_venta");
        e.tipo = QStringLiteral("abono_propina");
        e.monto = core::desdeCentavos(propinaCentavos(venta));
        e.concepto = QStringLiteral("Propina en orden #") + folio;
        e.metodoPago = metodoDe(venta);
        e.fecha = fechaDe(venta);
        entradas.push_back(e);
    }
    const QString marca = QStringLiteral("[Cajita:") + idCajita + QStringLiteral("]");
    for (const Json& retiro : retiros) {
        const QString concepto = textoDe(retiro, "concepto");
        if (!concepto.contains(marca)) {
            continue;
        }
        // The tag is for matching only and is removed from the text shown: "Pago semanal
        // [Cajita:abc]" becomes "Pago semanal", and a concept made of the tag alone gets the
        // default text.
        QString limpio = QString(concepto).remove(etiquetas).trimmed();
        MovimientoPropinaHistorial e;
        e.id = textoDe(retiro, "id_movimiento");
        e.tipo = QStringLiteral("pago_propina");
        e.monto = core::alCentavo(json::tolerantNumberOr(retiro, "monto", 0.0));
        e.concepto = limpio.isEmpty() ? QStringLiteral("Retiro de cajita de propinas") : limpio;
        e.metodoPago = metodoDe(retiro);
        e.fecha = fechaDe(retiro);
        entradas.push_back(e);
    }
    // The sort must come before the cut, since sales and withdrawals were appended as two separate
    // groups. Entries with equal dates keep that order, sales first.
    std::stable_sort(
        entradas.begin(), entradas.end(),
        [](const MovimientoPropinaHistorial& a, const MovimientoPropinaHistorial& b) { return a.fecha > b.fecha; });
    if (entradas.size() > static_cast<size_t>(kMaxHistorial)) {
        entradas.resize(kMaxHistorial);
    }
    return entradas;
}

QStringList idsDistintos(const QStringList& ids) {
    QStringList distintos;
    QSet<QString> vistos;
    for (const QString& id : ids) {
        const QString limpio = id.trimmed();
        if (!limpio.isEmpty() && !vistos.contains(limpio)) {
            vistos.insert(limpio);
            distintos.append(limpio);
        }
    }
    return distintos;
}

} // namespace korvel::data::cortes_caja
