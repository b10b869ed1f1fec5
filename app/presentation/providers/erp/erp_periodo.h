#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>

namespace korvel::ui {

enum class ErpStatus {
    initial,
    loading,
    loaded,
    error,
};

enum class ErpPeriodoFiltro {
    dia,
    semana,
    mes,
    anio,
    periodo,
};

// "ErpStatus.loaded", "ErpPeriodoFiltro.mes".
QString toText(ErpStatus status);
QString toText(ErpPeriodoFiltro filtro);

// The ledger's period: its kind around a reference date, a custom range, or the whole history. A plain value;
// every step that needs "now" is given it, so the same input always gives the same period. Dates local.
struct PeriodoErp {
    ErpPeriodoFiltro filtro = ErpPeriodoFiltro::mes;
    QDateTime fechaReferencia;
    bool filtroTodos = false;
    std::optional<QDateTime> fechaInicio;
    std::optional<QDateTime> fechaFin;

    // The first and last instant (both included; the end at .999). Whole history ignores it.
    std::pair<QDateTime, QDateTime> rango() const;

    // The reference date, never later than now; leaves whole-history mode.
    void setFechaReferencia(const QDateTime& fecha, const QDateTime& ahora);
    // A custom range ending at most now; a start after the end starts at the end.
    void setPeriodoPersonalizado(const QDateTime& inicio, const QDateTime& fin, const QDateTime& ahora);
    bool puedeAvanzar(const QDateTime& ahora) const;
    // False, changing nothing, when it cannot step forward.
    bool avanzar(const QDateTime& ahora);
    void retroceder();
    QString etiqueta(const QDateTime& ahora) const;
};

} // namespace korvel::ui
