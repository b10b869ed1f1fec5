#pragma once

#include "app/presentation/screens/agenda/agenda_filtros.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;

namespace korvel::ui {

// The days of a month as a painted 7-column grid (Sunday first): marked days carry a dot, today an outline,
// the chosen day is filled. A tap on a day reports its date; blanks do nothing.
class AgendaCalendarGrid : public QWidget {
    Q_OBJECT
public:
    AgendaCalendarGrid(std::vector<agenda::CeldaCalendario> celdas, std::function<void(const QDate&)> alElegir,
                       QWidget* parent = nullptr);

    const std::vector<agenda::CeldaCalendario>& celdas() const { return _celdas; }
    // Where the day of this month is drawn (an empty rect for a day the month lacks).
    QRect rectDeDia(int dia) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int filas() const;
    QRect rectDeCelda(std::size_t indice) const;

    std::vector<agenda::CeldaCalendario> _celdas;
    std::function<void(const QDate&)> _alElegir;
};

// The month card: previous and next buttons around the month's name, the weekday initials and the grid.
class AgendaCalendarMonth : public QWidget {
    Q_OBJECT
public:
    struct Acciones {
        std::function<void(const QDate&)> alElegirDia;
        std::function<void()> alMesAnterior;
        std::function<void()> alMesSiguiente;
    };
    AgendaCalendarMonth(const QDate& mes, const std::optional<QDate>& elegido, const QDate& hoy,
                        const std::vector<domain::Reservacion>& visibles, const std::vector<domain::Venta>& ventas,
                        Acciones acciones, QWidget* parent = nullptr);

    AgendaCalendarGrid* rejilla() const { return _rejilla; }

private:
    AgendaCalendarGrid* _rejilla;
};

} // namespace korvel::ui
