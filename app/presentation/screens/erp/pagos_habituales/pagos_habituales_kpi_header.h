#pragma once

#include "app/core/theme/material_icon.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QLabel;

namespace korvel::ui {
class PagosHabitualesProvider;
}

namespace korvel::ui::erp {

// The recurring payments' summary (PagosHabitualesKpiHeader): the estimated monthly commitment with the number of
// active templates, and the "Vencidos", "Por vencer" and "Al día" counters, all over the whole loaded list.
class PagosHabitualesKpiHeader : public QWidget {
    Q_OBJECT
public:
    explicit PagosHabitualesKpiHeader(PagosHabitualesProvider* pagos, QWidget* parent = nullptr);

    QString compromiso() const;
    QString activos() const;
    // 0 "Vencidos", 1 "Por vencer", 2 "Al día".
    QString cuenta(int indicador) const;
    bool resaltado(int indicador) const;

    void refrescar();

private:
    struct Indicador {
        core::MaterialIcon glifo;
        QWidget* marco = nullptr;
        QLabel* icono = nullptr;
        QLabel* cuenta = nullptr;
        QLabel* rotulo = nullptr;
        bool resaltado = false;
    };
    Indicador construirIndicador(const QString& nombre, const QString& rotulo, core::MaterialIcon glifo);
    void ponerIndicador(Indicador& indicador, int cuenta, bool resaltar, const QColor& color);

    QPointer<PagosHabitualesProvider> _pagos;
    QLabel* _compromiso = nullptr;
    QLabel* _activos = nullptr;
    std::array<Indicador, 3> _indicadores{Indicador{"error_outline"}, Indicador{"schedule"}, Indicador{"check_circle"}};
};

} // namespace korvel::ui::erp
