#pragma once

#include "app/domain/entities/erp/prorrateo_item.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

// A recurring payment or income of the ledger.
struct PagoHabitual {
    // Empty for one not yet stored.
    QString idPagoHabitual;
    QString idNegocio;
    // Charged when the amount is not split.
    std::optional<QString> idGrupo;
    std::optional<QString> idCategoriaErp;
    std::optional<QString> idProveedor;
    std::optional<QString> idUsuario;
    QString nombre;
    // "gasto" or "ingreso".
    QString tipo = QStringLiteral("gasto");
    double montoEstimado = 0.0;
    // "semanal", "quincenal", "mensual", "bimestral" or "anual".
    QString frecuencia = QStringLiteral("mensual");
    // Day of the month of a monthly or bimonthly payment (1 to 31).
    int diaPago = 1;
    QString metodoPago = QStringLiteral("transferencia");
    bool esProrrateado = false;
    std::vector<ProrrateoItem> distribucionProrrateo;
    // Only its calendar date counts.
    QDateTime proximaFecha;
    std::optional<QDateTime> ultimaFechaPago;
    std::optional<double> ultimoMontoPagado;
    // Days before the due date at which it counts as due soon.
    int recordatorioDiasAntes = 3;
    // False while paused.
    bool activo = true;
    std::optional<QString> notas;
    std::optional<QDateTime> creadoEn;
    std::optional<QDateTime> actualizadoEn;
    // Display values read from the joins.
    std::optional<QString> nombreCategoria;
    std::optional<QString> iconoCategoria;
    std::optional<QString> colorCategoria;
    std::optional<QString> nombreProveedor;
    std::optional<QString> nombreGrupo;

    // Against today's date from the clock.
    int diasParaVencer() const;
    bool venceHoy() const;
    bool estaVencido() const;
    bool porVencer() const;
    bool alDia() const;
    // The same against `hoy`, so a whole list reads the clock once.
    int diasParaVencer(const QDate& hoy) const;
    bool venceHoy(const QDate& hoy) const { return activo && diasParaVencer(hoy) == 0; }
    bool estaVencido(const QDate& hoy) const { return activo && diasParaVencer(hoy) < 0; }
    bool porVencer(const QDate& hoy) const;
    bool alDia(const QDate& hoy) const { return activo && diasParaVencer(hoy) > recordatorioDiasAntes; }
    // The monthly equivalent of montoEstimado by frecuencia.
    double compromisoMensualNormalizado() const;
    bool esGasto() const { return tipo == u"gasto"; }
};

} // namespace korvel::domain
