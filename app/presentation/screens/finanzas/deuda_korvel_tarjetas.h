#pragma once

#include "app/presentation/screens/finanzas/deuda_korvel_reglas.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace korvel::ui {

// A thin bar filled to `valor` (0..1) in `color`.
class BarraProgreso : public QWidget {
    Q_OBJECT
public:
    BarraProgreso(double valor, theme::Rol color, QWidget* parent = nullptr);
    double valor() const { return _valor; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double _valor;
    theme::Rol _color;
};

// The balance screen's four cards, each built from the values it shows.
QWidget* mensualidadBonificadaCard(const deuda::Resumen& resumen);
QWidget* deudaResumenCard(const deuda::Resumen& resumen);
// "Copiar" puts the account number on the clipboard through `copiar`; the button runs `registrarPago`.
QWidget* datosBancariosCard(const deuda::DatosBancarios& datos, std::function<void(const QString&)> copiar,
                            std::function<void()> registrarPago);
QWidget* historialLiquidacionesList(const std::vector<core::json::Json>& filas,
                                    std::function<void(const QString& url)> verComprobante,
                                    std::function<void(const core::json::Json& fila)> imprimir);

} // namespace korvel::ui
