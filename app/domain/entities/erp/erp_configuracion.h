#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace korvel::domain {

// The default split template: group id -> percentage, in the stored order.
using PlantillaProrrateo = std::vector<std::pair<QString, double>>;

// The ledger settings of one business, with the payroll settings the attendance subsystem reads.
struct ErpConfiguracion {
    QString idNegocio;
    QString monedaSimbolo = QStringLiteral("$");
    QString monedaCodigo = QStringLiteral("MXN");
    // Receives entries for which no group is chosen.
    std::optional<QString> idGrupoPredeterminado;
    PlantillaProrrateo prorrateoPredeterminado;
    int diasAnticipacionRecordatorio = 3;
    bool exigirPinErp = true;
    bool notificacionesLocales = true;
    // Weekday the weekly payroll period is cut: 1 Monday to 7 Sunday.
    int diaCorteNomina = 6;
    // Changes only through the payroll-period restart.
    std::optional<QDateTime> fechaInicioNomina;
    bool bonoPuntualidadActivo = false;
    double bonoPuntualidadMonto = 150.0;
    int bonoPuntualidadRetardosPerdida = 1;
    bool bonoPuntualidadPierdePorFalta = true;
    // Minutes late allowed for employees without their own tolerance.
    int toleranciaRetardoDefault = 10;
    std::optional<QDateTime> actualizadoEn;

    static ErpConfiguracion porDefecto(const QString& idNegocio) {
        ErpConfiguracion configuracion;
        configuracion.idNegocio = idNegocio;
        return configuracion;
    }
};

} // namespace korvel::domain
