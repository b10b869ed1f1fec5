#pragma once

#include "app/presentation/screens/actividad/actividad_estilo.h"

#include <QWidget>

#include <functional>
#include <vector>

class QPushButton;

namespace korvel::ui {

// The three sums of the shown entries: one row of three figures from 450 wide, else two rows of two with the
// number of entries.
class ActividadResumenBanner : public QWidget {
    Q_OBJECT
public:
    explicit ActividadResumenBanner(QWidget* parent = nullptr);
    void setValores(double salidas, double cancelaciones, double reembolsos, int registros);
    // The figures shown at the current width.
    std::vector<actividad::Metrica> metricas() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double _salidas = 0;
    double _cancelaciones = 0;
    double _reembolsos = 0;
    int _registros = 0;
};

// The kind filter: one horizontally scrollable row of five chips; a tap reports the chip's id.
class ActividadFiltroChips : public QWidget {
    Q_OBJECT
public:
    explicit ActividadFiltroChips(std::function<void(const QString&)> alElegir, QWidget* parent = nullptr);
    void setSeleccionado(const QString& id);
    QPushButton* chip(const QString& id) const;

private:
    std::vector<std::pair<QString, QPushButton*>> _chips;
};

// "Sin movimientos registrados" with its explanation and an "Actualizar" button.
QWidget* actividadVacia(std::function<void()> actualizar, QWidget* parent = nullptr);

} // namespace korvel::ui
