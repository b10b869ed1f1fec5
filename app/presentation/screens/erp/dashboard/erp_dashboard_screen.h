#pragma once

#include "app/presentation/screens/erp/consola/consola_erp_screen.h"

#include <QWidget>

#include <array>

class QPushButton;
class QStackedWidget;
class QToolButton;

namespace korvel::ui::erp {

class ChipsPeriodoErp;
class DashboardTabContent;
class ErpFechaSubBar;
class ErpGroupSelectorTitle;

// The console's home: the app bar (drawer button, group title, "Informes y Reportes", "Volver al Punto de Venta
// (POS)") with the tabs "GASTOS" and "INGRESOS", the five period chips, the date bar and the two tabs, and the
// add button. After its first frame it loads the ledger, the ledger settings and whatever the registered
// start-up loads bring.
class ErpDashboardScreen : public QWidget {
    Q_OBJECT
public:
    explicit ErpDashboardScreen(const ConsolaErpServicios& servicios, QWidget* parent = nullptr);

    // A tap on the period chip `indice` (0 "Día" .. 4 "Período").
    void tocarChip(int indice);
    int chipSeleccionado() const;
    // 0 GASTOS, 1 INGRESOS.
    void setPestana(int indice);
    int pestana() const { return _pestana; }
    // What the add button opens: a new entry of the visible tab's kind in the selected group.
    AperturaTransaccion aperturaNueva() const;

    QPushButton* chip(int indice) const;
    QPushButton* botonPestana(int indice) const { return _botonesPestana[static_cast<std::size_t>(indice)]; }
    DashboardTabContent* contenido(int indice) const { return _contenidos[static_cast<std::size_t>(indice)]; }
    QToolButton* botonAnadir() const { return _anadir; }
    QToolButton* botonMenu() const { return _menu; }
    QToolButton* botonInformes() const { return _informes; }
    QToolButton* botonVolverPos() const { return _volverPos; }
    ErpGroupSelectorTitle* titulo() const { return _titulo; }
    QWidget* cuerpo() const { return _cuerpo; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void iniciar();
    void refrescar();
    void abrirTransaccion(const AperturaTransaccion& apertura);
    void abrirCategoria(const domain::ErpCategoria& categoria);

    ConsolaErpServicios _servicios;
    int _pestana = 0;
    bool _iniciado = false;
    ChipsPeriodoErp* _chips = nullptr;
    std::array<QPushButton*, 2> _botonesPestana{};
    std::array<DashboardTabContent*, 2> _contenidos{};
    QStackedWidget* _paginas = nullptr;
    QWidget* _cuerpo = nullptr;
    ErpGroupSelectorTitle* _titulo = nullptr;
    ErpFechaSubBar* _fechas = nullptr;
    QToolButton* _menu = nullptr;
    QToolButton* _informes = nullptr;
    QToolButton* _volverPos = nullptr;
    QToolButton* _anadir = nullptr;
};

} // namespace korvel::ui::erp
