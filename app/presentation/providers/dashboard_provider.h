#pragma once

#include "app/domain/entities/reportes/dashboard_resumen.h"
#include "app/domain/entities/reportes/reporte_producto_item.h"
#include "app/domain/repositories/dashboard_repository.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

namespace korvel::ui {

// The sales dashboard's state: the shift's figures (polled every 120 s while started), the profit chart,
// the 30-day metrics and the product report with a partner's share. Loads run in the background; each kind
// of load counts its generations, so a reply that arrives after `stop` or after a switch of business or cut
// is dropped instead of showing the previous figures. Without a repository every figure stays at zero.
class DashboardProvider : public QObject {
    Q_OBJECT
public:
    enum class Status {
        initial,
        loading,
        loaded,
        error,
    };

    static constexpr int kPeriodoMs = 120 * 1000;
    static constexpr qint64 kCacheMs = 60 * 1000;

    explicit DashboardProvider(std::shared_ptr<domain::DashboardRepository> repository = {}, QObject* parent = nullptr);

    // The business (the fleet in fleet mode) and cut whose shift is shown; the same three values while
    // polling change nothing, another business also forgets the chart, the metrics and the report.
    void start(const QString& idNegocio, bool esFlotilla, const std::optional<QString>& idCorte);
    void stop();
    // Starts a reload of the shift's figures without waiting; never fails.
    void refresh();
    void cargarDatosGrafica(const QString& rango, bool force = false);
    void cargarResumen30Dias(bool force = false);
    void cargarReporteProductos(const QDateTime& inicio, const QDateTime& fin, const QString& idNegocio,
                                const std::optional<QStringList>& idsCategorias,
                                const std::optional<QStringList>& idsProductosExcluidos,
                                const std::optional<QStringList>& idsProductosIncluidos);
    // Clamped to 0..100.
    void setPorcentajeSocio(double porcentaje);

    double ventasTurno() const { return _resumen.totalVentasHoy; }
    int pedidosHoy() const { return _resumen.pedidosHoy; }
    Status status() const { return _status; }
    const domain::DashboardResumen& resumen() const { return _resumen; }
    const std::optional<QString>& idNegocio() const { return _idNegocio; }
    bool esFlotilla() const { return _esFlotilla; }
    const std::optional<QString>& idCorte() const { return _idCorte; }
    bool sondeoActivo() const { return _sondeo.isActive(); }

    const std::optional<domain::ResumenUltimos30Dias>& resumen30Dias() const { return _resumen30Dias; }
    bool cargando30Dias() const { return _cargando30Dias; }
    const std::optional<QString>& error30Dias() const { return _error30Dias; }

    const std::vector<domain::PuntoGrafica>& puntosGrafica() const { return _puntosGrafica; }
    const QString& rangoGrafica() const { return _rangoGrafica; }
    bool cargandoGrafica() const { return _cargandoGrafica; }
    const std::optional<QString>& errorGrafica() const { return _errorGrafica; }
    // Moves on each time the chart's points are replaced (also by equal ones), so a view can tell a new list.
    quint64 versionGrafica() const { return _versionGrafica; }

    const std::vector<domain::ReporteProductoItem>& reporteProductos() const { return _reporteProductos; }
    bool cargandoReporte() const { return _cargandoReporte; }
    const std::optional<QString>& errorReporte() const { return _errorReporte; }
    double porcentajeSocio() const { return _porcentajeSocio; }
    double totalPiezasVendidas() const;
    double totalVentaReporte() const;
    double montoSocio() const;
    double montoNegocio() const;

    // Where a chart of the range starts, for an end: a day, a week, 30 or 365 days before it; any other range
    // the first sales day of 2020.
    static QDateTime inicioRango(const QString& rango, const QDateTime& fin);

signals:
    void changed();

private:
    void resetReportes();

    std::shared_ptr<domain::DashboardRepository> _repository;
    QTimer _sondeo;

    std::optional<QString> _idNegocio;
    bool _esFlotilla = false;
    std::optional<QString> _idCorte;
    domain::DashboardResumen _resumen;
    Status _status = Status::initial;

    std::optional<domain::ResumenUltimos30Dias> _resumen30Dias;
    bool _cargando30Dias = false;
    std::optional<QString> _error30Dias;
    std::optional<QDateTime> _ultimo30Dias;

    std::vector<domain::PuntoGrafica> _puntosGrafica;
    QString _rangoGrafica = QStringLiteral("1d");
    bool _cargandoGrafica = false;
    std::optional<QString> _errorGrafica;
    std::optional<QString> _rangoCargado;
    std::optional<QDateTime> _ultimaGrafica;
    quint64 _versionGrafica = 0;

    std::vector<domain::ReporteProductoItem> _reporteProductos;
    bool _cargandoReporte = false;
    std::optional<QString> _errorReporte;
    double _porcentajeSocio = 0.0;

    // One generation per kind of load: a reply counts only while its generation is the current one. The
    // shift's generation moves on `stop` and a switch of business or cut; within it, polls and refreshes
    // may overlap and a reply older than one already shown is dropped.
    quint64 _genResumen = 0;
    quint64 _pedidoResumen = 0;
    quint64 _mostradoResumen = 0;
    quint64 _genGrafica = 0;
    quint64 _gen30Dias = 0;
    quint64 _genReporte = 0;
};

} // namespace korvel::ui
