/*
 * Computes ledger figures for the whole business or for one group: the amount a transaction counts
 * for, cash exits grouped by concept, and a signed breakdown by payment method. An absent
 * `idGrupo` means the whole business; with a group, a "prorrateo" transaction can count by that
 * group's share. For the breakdown, the caller passes transactions one by one to sumarAlDesglose
 * with the same SumasPorMetodo, then converts it with desgloseEnPesos. Sums stay in centavos until
 * the result is built.
 */
#include "app/domain/services/erp/cifras_libro.h"

#include "app/core/utils/montos.h"
#include "app/domain/services/erp/libro_erp.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace korvel::domain::erp {

namespace {

const QString kMovimientoCaja = QStringLiteral("movimiento_caja");
const QString kTraspasoEntrada = QStringLiteral("traspaso_entrada");

// The transaction's own grouping concept wins. Without one, only a transaction tagged as a cash
// movement gets a concept, from its description after the first ": ", so "Salida: Hielo: 2 bolsas"
// gives "Hielo: 2 bolsas". An empty result keeps the transaction out of the grouping.
QString conceptoDe(const ErpTransaccion& t) {
    QString concepto = t.conceptoAgrupacion.value_or(QString()).trimmed();
    if (!concepto.isEmpty()) {
        return concepto;
    }
    if (!t.etiquetas.contains(kMovimientoCaja)) {
        return {};
    }
    concepto = t.descripcion.value_or(QString()).trimmed();
    const qsizetype separador = concepto.indexOf(QStringLiteral(": "));
    if (separador >= 0) {
        concepto = concepto.mid(separador + 2).trimmed();
    }
    return concepto.isEmpty() ? QStringLiteral("Sin concepto") : concepto;
}

// Makes "Hielo  Bolsa" and "hielo bolsa" one key, whatever the case or the run of blanks.
QString claveDeConcepto(const QString& concepto) {
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    return concepto.toLower().replace(blancos, QStringLiteral(" "));
}

} // namespace

// The group narrows only a "prorrateo" transaction; any other counts whole, without a check that
// it belongs to the group. A split with no part for the group counts 0, unlike in
// salidasCajaPorConcepto, where it keeps its full amount.
std::int64_t centavosContados(const ErpTransaccion& t, const std::optional<QString>& idGrupo) {
    if (!idGrupo || t.tipoAsignacion != u"prorrateo") {
        return core::aCentavos(t.monto);
    }
    for (const auto& parte : t.distribucionProrrateo) {
        if (parte.idGrupo == *idGrupo) {
            return core::aCentavos(parte.monto);
        }
    }
    return 0;
}

std::vector<SalidaPorConcepto> salidasCajaPorConcepto(const std::vector<ErpTransaccion>& gastos,
                                                      const std::optional<QString>& idGrupo) {
    struct Grupo {
        int cantidad = 0;
        QString concepto;
        std::int64_t centavos = 0;
    };
    std::vector<Grupo> grupos;
    // Maps each key to its place in `grupos`, which keeps the order of appearance and the first
    // spelling seen as the name shown.
    QHash<QString, size_t> porClave;
    for (const auto& t : gastos) {
        const QString concepto = conceptoDe(t);
        if (concepto.isEmpty()) {
            continue;
        }
        std::int64_t centavos = core::aCentavos(t.monto);
        if (idGrupo && t.tipoAsignacion == u"prorrateo") {
            // Only a share of the group replaces the whole amount here.
            for (const auto& parte : t.distribucionProrrateo) {
                if (parte.idGrupo == *idGrupo) {
                    centavos = core::aCentavos(parte.monto);
                    break;
                }
            }
        }
        const QString clave = claveDeConcepto(concepto);
        const auto it = porClave.constFind(clave);
        if (it == porClave.constEnd()) {
            porClave.insert(clave, grupos.size());
            grupos.push_back({1, concepto, centavos});
        } else {
            auto& g = grupos[*it];
            ++g.cantidad;
            g.centavos += centavos;
        }
    }
    // Largest sum first; being stable, it leaves concepts with equal sums in order of appearance.
    std::stable_sort(grupos.begin(), grupos.end(),
                     [](const Grupo& a, const Grupo& b) { return a.centavos > b.centavos; });
    std::vector<SalidaPorConcepto> salida;
    salida.reserve(grupos.size());
    for (const auto& g : grupos) {
        salida.push_back({g.cantidad, g.concepto, core::desdeCentavos(g.centavos)});
    }
    return salida;
}

void sumarAlDesglose(SumasPorMetodo& sumas, const ErpTransaccion& t, const std::optional<QString>& idGrupo) {
    const auto sumar = [&](std::int64_t centavos) {
        const QString metodo = normalizarMetodoPago(t.metodoPago);
        // Slot 0 is cash, 1 transfer and 2 card, the order desgloseEnPesos reads. Any other method
        // lands in cash.
        sumas[metodo == u"tarjeta" ? 2 : metodo == u"transferencia" ? 1 : 0] += centavos;
    };
    // Zero marks a transaction that is neither income nor expense, such as a transfer; without a
    // group those add nothing.
    const int signo = t.esIngreso() ? 1 : t.esGasto() ? -1 : 0;
    if (!idGrupo) {
        if (signo != 0) {
            sumar(signo * core::aCentavos(t.monto));
        }
        return;
    }
    // `idGrupo` holds a value from here on, so a transaction without a group can't match.
    if (t.idGrupo == idGrupo) {
        if (signo != 0) {
            sumar(signo * core::aCentavos(t.monto));
        } else if (t.tipo == u"transferencia") {
            // A transfer adds to the group when it carries the incoming tag and subtracts when it
            // doesn't.
            sumar((t.etiquetas.contains(kTraspasoEntrada) ? 1 : -1) * core::aCentavos(t.monto));
        }
        return;
    }
    if (t.tipoAsignacion != u"prorrateo" || signo == 0) {
        return;
    }
    for (const auto& parte : t.distribucionProrrateo) {
        if (parte.idGrupo == *idGrupo) {
            // The share comes from the percentage, not from the part's stored amount: 25 % of an
            // expense of 80.00 subtracts 20.00. Each part naming the group adds its own share.
            sumar(signo * core::aCentavos(parte.porcentaje / 100.0 * t.monto));
        }
    }
}

std::vector<std::pair<QString, double>> desgloseEnPesos(const SumasPorMetodo& sumas) {
    return {{QStringLiteral("efectivo"), core::desdeCentavos(sumas[0])},
            {QStringLiteral("transferencia"), core::desdeCentavos(sumas[1])},
            {QStringLiteral("tarjeta"), core::desdeCentavos(sumas[2])}};
}

} // namespace korvel::domain::erp
