/*
 * Turns ledger entries into chart figures in one pass: each entry that is not a transfer and lies
 * in the range adds to its group's sums, and then, if it belongs to the view, to the totals, the
 * payment methods and a day or month bucket. Amounts stay whole centavos until the end, when they
 * become pesos and the buckets become sorted, labelled points. The input must come newest first,
 * because a bucket takes its date from the first entry that opens it.
 */
#include "app/presentation/providers/erp/cifras_graficos.h"

#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"

#include <QHash>

#include <algorithm>
#include <cstdint>

namespace korvel::ui {

using domain::ErpPuntoFlujo;
using domain::ErpTransaccion;

namespace {

// Sums in centavos by a text key, keeping the order in which keys first came.
template <typename Valor>
class SumasEnOrden {
public:
    // The returned reference lasts only until a new key arrives, since growing the vector may move
    // its elements; use it at once.
    Valor& en(const QString& clave) {
        // Runs of the same key skip the hash. The null test matters on the first call: a null
        // QString equals an empty one, so an empty first key would otherwise read element 0 of an
        // empty vector.
        if (!_ultima.isNull() && clave == _ultima) {
            return _valores[_ultimoIndice].second;
        }
        auto it = _indices.constFind(clave);
        size_t indice = 0;
        if (it == _indices.constEnd()) {
            indice = _valores.size();
            _indices.insert(clave, indice);
            _valores.emplace_back(clave, Valor{});
        } else {
            indice = *it;
        }
        _ultima = clave;
        _ultimoIndice = indice;
        return _valores[indice].second;
    }
    const std::vector<std::pair<QString, Valor>>& valores() const { return _valores; }

private:
    QHash<QString, size_t> _indices;
    std::vector<std::pair<QString, Valor>> _valores;
    QString _ultima;
    size_t _ultimoIndice = 0;
};

struct CentavosGrupo {
    std::int64_t ingresos = 0;
    std::int64_t gastos = 0;
};

struct CubetaFlujo {
    QDateTime fecha;
    QDate dia;
    std::int64_t ingresos = 0;
    std::int64_t egresos = 0;
};

bool esTransferencia(const ErpTransaccion& t) {
    return t.tipo == u"transferencia";
}

// The day is the one on the local calendar: at six hours behind UTC, an entry of 02:00 UTC on 5
// March counts on 4 March.
QDate diaLocal(const QDateTime& fecha) {
    return fecha.timeSpec() == Qt::LocalTime ? fecha.date() : fecha.toLocalTime().date();
}

} // namespace

CifrasGraficos calcularCifrasGraficos(const std::vector<ErpTransaccion>& transacciones, const VistaGraficos& vista) {
    const bool porMes = vista.filtro == ErpPeriodoFiltro::anio;
    const QString sinAsignar = QString::fromUtf16(kSinAsignar);
    const QString efectivo = QStringLiteral("efectivo");

    std::int64_t ingresos = 0;
    std::int64_t gastos = 0;
    SumasEnOrden<std::int64_t> porMetodo;
    SumasEnOrden<CentavosGrupo> porGrupo;
    std::vector<CubetaFlujo> cubetas;
    QHash<qint64, size_t> indiceCubeta;
    qint64 ultimaClave = -1;
    size_t ultimaCubeta = 0;

    for (const ErpTransaccion& t : transacciones) {
        if (esTransferencia(t)) {
            continue;
        }
        if (vista.rango && (t.fecha < vista.rango->first || t.fecha > vista.rango->second)) {
            continue;
        }
        const std::int64_t monto = core::aCentavos(t.monto);
        const bool ingreso = t.esIngreso();
        // Added before the group filter below, so the comparison keeps every group while one is
        // selected.
        CentavosGrupo& grupo = porGrupo.en(t.idGrupo.value_or(sinAsignar));
        (ingreso ? grupo.ingresos : grupo.gastos) += monto;

        if (vista.idGrupo && t.idGrupo != vista.idGrupo) {
            continue;
        }
        // A kind that is neither income nor expense leaves the totals alone, yet still reaches its
        // bucket's egresos further down.
        if (ingreso) {
            ingresos += monto;
        } else if (t.esGasto()) {
            gastos += monto;
            porMetodo.en(t.metodoPago.isEmpty() ? efectivo : t.metodoPago) += monto;
        }

        const QDate dia = diaLocal(t.fecha);
        // Month keys never collide across years: December 2024 gives 2024 x 12 + 12 = 24300 and
        // January 2025 gives 24301.
        const qint64 clave = porMes ? dia.year() * 12LL + dia.month() : dia.toJulianDay();
        size_t indice = ultimaCubeta;
        // Neighbouring entries mostly share a bucket, so the last one is tried before the hash.
        if (clave != ultimaClave) {
            const auto it = indiceCubeta.constFind(clave);
            if (it == indiceCubeta.constEnd()) {
                indice = cubetas.size();
                indiceCubeta.insert(clave, indice);
                cubetas.push_back({t.fecha, dia, 0, 0});
            } else {
                indice = *it;
            }
            ultimaClave = clave;
            ultimaCubeta = indice;
        }
        (ingreso ? cubetas[indice].ingresos : cubetas[indice].egresos) += monto;
    }

    CifrasGraficos c;
    c.totalIngresos = core::desdeCentavos(ingresos);
    c.totalGastos = core::desdeCentavos(gastos);
    c.balanceNeto = core::desdeCentavos(ingresos - gastos);
    // Income of 300 and expenses of 200 give (30000 - 20000) / 30000 x 100 = 33.3; without income
    // the division is skipped.
    c.margenUtilidad =
        ingresos > 0 ? static_cast<double>(ingresos - gastos) / static_cast<double>(ingresos) * 100.0 : 0.0;
    c.gastosPorMetodo.reserve(porMetodo.valores().size());
    for (const auto& [metodo, centavos] : porMetodo.valores()) {
        c.gastosPorMetodo.emplace_back(metodo, core::desdeCentavos(centavos));
    }
    c.rendimientoPorGrupo.reserve(porGrupo.valores().size());
    for (const auto& [id, sumas] : porGrupo.valores()) {
        c.rendimientoPorGrupo.emplace_back(
            id, RendimientoGrupo{core::desdeCentavos(sumas.ingresos), core::desdeCentavos(sumas.gastos)});
    }
    // Buckets were opened newest first, while the trend runs oldest first.
    std::sort(cubetas.begin(), cubetas.end(),
              [](const CubetaFlujo& a, const CubetaFlujo& b) { return a.fecha < b.fecha; });
    c.puntosFlujo.reserve(cubetas.size());
    for (const CubetaFlujo& cubeta : cubetas) {
        c.puntosFlujo.push_back({cubeta.fecha, etiquetaPuntoFlujo(cubeta.dia, porMes),
                                 core::desdeCentavos(cubeta.ingresos), core::desdeCentavos(cubeta.egresos)});
    }
    return c;
}

QString textoMargen(double margen) {
    QString texto = QString::number(margen, 'f', 1);
    // A tiny loss such as -0.04 rounds to "-0.0"; the sign is dropped.
    if (texto == u"-0.0") {
        texto = QStringLiteral("0.0");
    }
    return texto + QStringLiteral(" %");
}

QString etiquetaPuntoFlujo(const QDate& dia, bool porMes) {
    if (porMes) {
        return core::shortMonthName(dia.month());
    }
    return QStringLiteral("%1 %2").arg(dia.day()).arg(core::shortMonthName(dia.month()));
}

} // namespace korvel::ui
