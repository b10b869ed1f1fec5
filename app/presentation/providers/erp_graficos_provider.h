#pragma once

#include "app/presentation/providers/erp/cifras_graficos.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace korvel::ui {

class ErpProvider;

// The ledger's charts state: what the charts screen last handed over from the ledger (its loaded entries, shared
// with it and not copied, the period kind, the active range and the selected group) and the figures drawn from
// them (CifrasGraficos). It never loads anything; the figures are worked out on the first read after each feed.
// One instance lives in the service container. GUI thread only.
class ErpGraficosProvider : public QObject {
    Q_OBJECT
public:
    explicit ErpGraficosProvider(QObject* parent = nullptr);

    // Takes the ledger's state as it is now, then notifies (its own signal: the screen that feeds it during a
    // build does not rebuild on it).
    void actualizarDesdeErp(const ErpProvider& erp);

    const VistaGraficos& vista() const { return _vista; }
    ErpPeriodoFiltro filtroPeriodo() const { return _vista.filtro; }
    const std::optional<QString>& idGrupo() const { return _vista.idGrupo; }
    // The ledger's whole loaded list as last fed (empty before the first feed or once the ledger is gone).
    const std::vector<domain::ErpTransaccion>& transacciones() const;

    const CifrasGraficos& cifras() const;
    const std::vector<domain::ErpPuntoFlujo>& puntosFlujo() const { return cifras().puntosFlujo; }
    double totalIngresos() const { return cifras().totalIngresos; }
    double totalGastos() const { return cifras().totalGastos; }
    double balanceNeto() const { return cifras().balanceNeto; }
    double margenUtilidad() const { return cifras().margenUtilidad; }
    const std::vector<std::pair<QString, double>>& gastosPorMetodo() const { return cifras().gastosPorMetodo; }
    const std::vector<std::pair<QString, RendimientoGrupo>>& rendimientoPorGrupo() const {
        return cifras().rendimientoPorGrupo;
    }

signals:
    void changed();

private:
    QPointer<const ErpProvider> _erp;
    VistaGraficos _vista;
    mutable std::unique_ptr<CifrasGraficos> _cifras;
};

} // namespace korvel::ui
