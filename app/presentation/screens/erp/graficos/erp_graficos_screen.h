#pragma once

#include "app/presentation/screens/erp/consola/consola_erp_screen.h"

#include <QFuture>
#include <QWidget>

#include <memory>

class QScrollArea;
class QToolButton;

namespace korvel::ui {
class ErpGraficosProvider;
class RuedaCarga;
} // namespace korvel::ui

namespace korvel::ui::erp {

class ChipsPeriodoErp;
class ErpFechaSubBar;
class ErpGroupSelectorTitle;
class GraficaComparativaGrupos;
class GraficaMetodosPago;
class GraficaTendenciaFlujo;
class GraficosKpiSummary;

// The console's charts: the app bar (drawer button, group title, "Recargar"), then in a scrolling body the period
// chips, the date bar, the summary cards, the cash-flow trend, the comparison by group and the expenses by payment
// method. Every ledger change rebuilds it: the charts state is fed from the ledger and the charts read it. After
// its first frame it loads the ledger (cache allowed); "Recargar", F5 and a pull from the top load it afresh.
class ErpGraficosScreen : public QWidget {
    Q_OBJECT
public:
    ErpGraficosScreen(const ConsolaErpServicios& servicios, std::shared_ptr<ErpGraficosProvider> graficos,
                      QWidget* parent = nullptr);
    ~ErpGraficosScreen() override;

    // Loads the signed-in profile's business; nothing without one (the future is then finished).
    QFuture<void> sincronizarDatos(bool force = false);

    ChipsPeriodoErp* chips() const { return _chips; }
    ErpFechaSubBar* fechas() const { return _fechas; }
    GraficosKpiSummary* resumen() const { return _resumen; }
    GraficaTendenciaFlujo* tendencia() const { return _tendencia; }
    GraficaComparativaGrupos* comparativa() const { return _comparativa; }
    GraficaMetodosPago* metodos() const { return _metodos; }
    ErpGroupSelectorTitle* titulo() const { return _titulo; }
    QToolButton* botonMenu() const { return _menu; }
    QToolButton* botonRecargar() const { return _recargar; }
    QWidget* ruedaRecarga() const;
    QScrollArea* area() const { return _area; }
    // How many times the screen was built from the ledger.
    int construcciones() const { return _construcciones; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void construir();

    ConsolaErpServicios _servicios;
    std::shared_ptr<ErpGraficosProvider> _graficos;
    bool _iniciado = false;
    int _construcciones = 0;
    QToolButton* _menu = nullptr;
    ErpGroupSelectorTitle* _titulo = nullptr;
    QToolButton* _recargar = nullptr;
    RuedaCarga* _rueda = nullptr;
    QScrollArea* _area = nullptr;
    QWidget* _cuerpo = nullptr;
    ChipsPeriodoErp* _chips = nullptr;
    ErpFechaSubBar* _fechas = nullptr;
    GraficosKpiSummary* _resumen = nullptr;
    GraficaTendenciaFlujo* _tendencia = nullptr;
    GraficaComparativaGrupos* _comparativa = nullptr;
    GraficaMetodosPago* _metodos = nullptr;
};

} // namespace korvel::ui::erp
