/*
 * Computes how an expense is split, with percentages held by group id and lines made from them at
 * the end. Starting values come from an existing split or from equal parts, typed text is turned
 * into a bounded number, and the sum is checked against 100 with a tolerance.
 */
#include "app/presentation/screens/erp/widgets/reglas_prorrateo.h"

#include <algorithm>
#include <cmath>

namespace korvel::ui::erp {

namespace {

// Written with two decimals and read back, as the shares are shown.
double aDosDecimales(double valor) {
    return QString::number(valor, 'f', 2).toDouble();
}

} // namespace

PorcentajesReparto porcentajesIniciales(const std::vector<domain::ProrrateoItem>& distribucionActual,
                                        const std::vector<domain::GrupoNegocio>& grupos) {
    if (distribucionActual.empty()) {
        return partesIguales(grupos);
    }
    PorcentajesReparto porcentajes;
    for (const domain::ProrrateoItem& linea : distribucionActual) {
        porcentajes[linea.idGrupo] = linea.porcentaje;
    }
    return porcentajes;
}

PorcentajesReparto partesIguales(const std::vector<domain::GrupoNegocio>& grupos) {
    PorcentajesReparto porcentajes;
    if (grupos.empty()) {
        return porcentajes;
    }
    // With seven groups the part is 14.29; six of them take 85.74 and the last group gets 14.26,
    // so the total stays 100.
    const double parte = aDosDecimales(100.0 / static_cast<double>(grupos.size()));
    double resto = 100.0;
    for (std::size_t i = 0; i + 1 < grupos.size(); ++i) {
        porcentajes[grupos[i].idGrupo] = parte;
        resto -= parte;
    }
    // Rounded again because repeated subtraction leaves binary residue in `resto`.
    porcentajes[grupos.back().idGrupo] = aDosDecimales(resto);
    return porcentajes;
}

double sumaPorcentajes(const PorcentajesReparto& porcentajes) {
    double suma = 0;
    for (const auto& [idGrupo, porcentaje] : porcentajes) {
        suma += porcentaje;
    }
    return suma;
}

bool esValido100(double suma) {
    // The tolerance lets hand-typed thirds through: 3 × 33.33 = 99.99.
    return std::abs(suma - 100.0) < 0.05;
}

double porcentajeDeTexto(const QString& texto) {
    bool ok = false;
    const double valor = texto.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(valor)) {
        return 0;
    }
    return std::clamp(valor, 0.0, 100.0);
}

std::vector<domain::ProrrateoItem> lineasReparto(double montoTotal, const std::vector<domain::GrupoNegocio>& grupos,
                                                 const PorcentajesReparto& porcentajes) {
    std::vector<domain::ProrrateoItem> lineas;
    for (const domain::GrupoNegocio& grupo : grupos) {
        const auto it = porcentajes.find(grupo.idGrupo);
        const double porcentaje = it != porcentajes.end() ? it->second : 0.0;
        // Written as a negation so that NaN is skipped as well. A group without an entry counts as
        // 0 and gets no line.
        if (!(porcentaje > 0)) {
            continue;
        }
        domain::ProrrateoItem linea;
        linea.idGrupo = grupo.idGrupo;
        linea.nombreGrupo = grupo.nombre;
        linea.porcentaje = porcentaje;
        linea.monto = aDosDecimales(montoTotal * porcentaje / 100.0);
        lineas.push_back(linea);
    }
    return lineas;
}

} // namespace korvel::ui::erp
