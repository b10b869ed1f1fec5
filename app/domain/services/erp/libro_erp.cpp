/*
 * Decides the default group, brings concepts and payment methods to a common form, and works out
 * what an entry does to the group balances. The balance functions read the amounts stored in a
 * split's shares, not the percentages, so conRepartoExacto has to refresh those amounts before the
 * effect of a changed split is computed. An edit is handled as the new effect minus the old one.
 */
#include "app/domain/services/erp/libro_erp.h"

#include "app/core/utils/montos.h"
#include "app/core/utils/rounding.h"

#include <QRegularExpression>

#include <algorithm>

namespace korvel::domain::erp {

// Each criterion gets its own pass over the groups, so a later group that meets a stronger
// criterion wins over an earlier one that meets only a weaker one.
std::optional<QString> grupoPredeterminado(const std::vector<GrupoNegocio>& grupos,
                                           const std::optional<QString>& idConfigurado) {
    if (idConfigurado && !idConfigurado->isEmpty()) {
        for (const auto& grupo : grupos) {
            if (grupo.idGrupo == *idConfigurado) {
                return grupo.idGrupo;
            }
        }
    }
    const QString fijo = kNombreGrupoFijo.toLower();
    for (const auto& grupo : grupos) {
        if (grupo.nombre.toLower().contains(fijo)) {
            return grupo.idGrupo;
        }
    }
    for (const auto& grupo : grupos) {
        if (grupo.todoElCatalogo()) {
            return grupo.idGrupo;
        }
    }
    if (grupos.empty()) {
        return std::nullopt;
    }
    return grupos.front().idGrupo;
}

QString limpiarConcepto(const QString& concepto) {
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    return concepto.trimmed().replace(blancos, QStringLiteral(" "));
}

// The order of the tests matters when a text fits both: "transferencia a tarjeta" becomes
// "tarjeta".
QString normalizarMetodoPago(const std::optional<QString>& metodo) {
    const QString m = metodo.value_or(QStringLiteral("efectivo")).toLower().trimmed();
    if (m.contains(u"tarj") || m.contains(u"card") || m.contains(u"terminal")) {
        return QStringLiteral("tarjeta");
    }
    if (m.contains(u"transf") || m.contains(u"spei") || m.contains(u"banca")) {
        return QStringLiteral("transferencia");
    }
    return QStringLiteral("efectivo");
}

// Expects the output of normalizarMetodoPago. The comparison is exact, so "TARJETA" would be
// labelled "Efectivo".
QString labelMetodoPago(const QString& metodoNormalizado) {
    if (metodoNormalizado == u"tarjeta") {
        return QStringLiteral("Tarjeta");
    }
    if (metodoNormalizado == u"transferencia") {
        return QStringLiteral("Transferencia");
    }
    return QStringLiteral("Efectivo");
}

namespace {

// Adds to the group's running change, merging repeated groups. An empty id is dropped, which lets
// callers pass a missing group as an empty string.
void sumar(std::vector<std::pair<QString, std::int64_t>>& efecto, const QString& idGrupo, std::int64_t centavos) {
    if (idGrupo.isEmpty()) {
        return;
    }
    for (auto& [id, delta] : efecto) {
        if (id == idGrupo) {
            delta += centavos;
            return;
        }
    }
    efecto.emplace_back(idGrupo, centavos);
}

} // namespace

std::vector<std::pair<QString, std::int64_t>> efectoEnBalances(const ErpTransaccion& t) {
    std::vector<std::pair<QString, std::int64_t>> efecto;
    const std::int64_t monto = core::aCentavos(t.monto);
    if (t.esIngreso()) {
        sumar(efecto, t.idGrupo.value_or(QString()), monto);
    } else if (t.esGasto() && t.tipoAsignacion == u"especifico") {
        sumar(efecto, t.idGrupo.value_or(QString()), -monto);
    } else if (t.esGasto() && t.tipoAsignacion == u"prorrateo") {
        // Each share is converted to centavos by itself, and two shares of the same group end up
        // as one entry.
        for (const auto& parte : t.distribucionProrrateo) {
            sumar(efecto, parte.idGrupo, -core::aCentavos(parte.monto));
        }
    }
    return efecto;
}

std::vector<std::pair<QString, std::int64_t>> cambioDeEfecto(const std::optional<ErpTransaccion>& antes,
                                                             const ErpTransaccion& despues) {
    // Example: raising an expense of group A from 100.00 to 150.00 gives -15000 + 10000 = -5000
    // for A. Moving it to group B as well gives -15000 for B and +10000 for A.
    auto cambio = efectoEnBalances(despues);
    if (antes) {
        for (const auto& [id, delta] : efectoEnBalances(*antes)) {
            sumar(cambio, id, -delta);
        }
    }
    // Zeros can be dropped only after the old effect has been subtracted, since that is when
    // unchanged groups cancel out.
    std::erase_if(cambio, [](const auto& par) { return par.second == 0; });
    return cambio;
}

ErpTransaccion conRepartoExacto(ErpTransaccion t) {
    // The amount is rounded before it is split, so the shares are parts of the stored amount.
    t.monto = core::alCentavo(t.monto);
    if (t.tipoAsignacion != u"prorrateo" || t.distribucionProrrateo.empty()) {
        return t;
    }
    std::vector<std::int64_t> pesos;
    pesos.reserve(t.distribucionProrrateo.size() + 1);
    std::int64_t suma = 0;
    for (const auto& parte : t.distribucionProrrateo) {
        // Hundredths of a percent: a share of 33.33 % weighs 3333.
        pesos.push_back(core::aCentavos(parte.porcentaje));
        suma += std::max<std::int64_t>(pesos.back(), 0);
    }
    // Percentages short of 100 leave the rest of the amount with nobody, as they say.
    constexpr std::int64_t kCien = 10000;
    // The missing percentage becomes an extra weight: shares of 50 % and 30 % of 100.00 weigh
    // 5000, 3000 and 2000, giving 50.00 and 30.00 with 20.00 unassigned. Without it the two shares
    // would absorb the whole amount.
    if (suma < kCien) {
        pesos.push_back(kCien - suma);
    }
    const auto partes = core::repartirCentavos(core::aCentavos(t.monto), pesos);
    // The loop runs over the shares, not over `partes`, which may hold one more element for the
    // unassigned rest.
    for (size_t i = 0; i < t.distribucionProrrateo.size(); ++i) {
        t.distribucionProrrateo[i].monto = core::desdeCentavos(partes[i]);
    }
    return t;
}

} // namespace korvel::domain::erp
