#pragma once

#include "app/core/json/json.h"

#include <QDateTime>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QToolButton;

namespace korvel::ui {

// The hour of historical high demand that the kitchen should get ready for, out of the business's demand
// statistics (rows of "dia_semana" 0 = Sunday, "hora" 0-23, "promedio_pedidos").
struct PrediccionCocina {
    double promedio = 0;
    int hora = 0;
    // The current hour; otherwise the next one.
    bool enCurso = false;
};

// The first row, in list order, of today with an average of at least 0.8 orders for the current hour, or for
// the next one from minute 15. The next hour never crosses midnight. A row that does not read never matches.
std::optional<PrediccionCocina> elegirPrediccionCocina(const std::vector<core::json::Json>& filas,
                                                       const QDateTime& ahora);
// "~1.5 ped/hr".
QString insigniaPrediccion(const PrediccionCocina& p);
QString mensajePrediccion(const PrediccionCocina& p);

// "PREDICCIÓN DE COCINA": a banner above the kitchen displays' lists; hidden when no hour qualifies or once
// closed (for the life of the board: it is not stored). The board re-evaluates it when it rebuilds.
class AlertaPrediccionCocina : public QWidget {
    Q_OBJECT
public:
    explicit AlertaPrediccionCocina(QWidget* parent = nullptr);

    void evaluar(const std::vector<core::json::Json>& filas, const QDateTime& ahora);

    bool descartada() const { return _descartada; }
    // Shown, or would be shown once its parent is.
    bool tieneAviso() const { return _actual.has_value(); }
    QString mensaje() const;
    QString insignia() const;
    QToolButton* cerrar() const { return _cerrar; }

private:
    bool _descartada = false;
    std::optional<PrediccionCocina> _actual;
    QLabel* _insignia = nullptr;
    QLabel* _mensaje = nullptr;
    QToolButton* _cerrar = nullptr;
};

} // namespace korvel::ui
