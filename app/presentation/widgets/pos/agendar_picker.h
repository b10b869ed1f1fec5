#pragma once

#include "app/domain/entities/horarios/excepcion_horario.h"
#include "app/domain/entities/horarios/horario_estandar.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QToolButton;
class QPushButton;

namespace korvel::ui {

namespace agenda {

// The cart's schedule text "<days>|<HH:mm>" read apart; "2|" has a day and no time.
struct ValorAgenda {
    std::optional<QString> dia;
    std::optional<QString> hora;
    int partes = 0;
};
ValorAgenda leerValor(const std::optional<QString>& valor);

// One of the next seven days.
struct DiaAgenda {
    int offset = 0;
    QDate fecha;
    QString etiqueta; // "Hoy", "Mañana", else "LUN" … "DOM"
    int diaMes = 0;
    bool cerrado = false;
};
std::vector<DiaAgenda> dias(const QDateTime& ahora, const std::vector<domain::HorarioEstandar>& horarios,
                            const std::vector<domain::ExcepcionHorario>& excepciones);
// The day a value chooses: its day text as 0 … 6; none otherwise.
std::optional<int> diaElegido(const ValorAgenda& valor);

// "13:45:00" -> 825; unreadable parts count as 0.
int minutosDeHora(const QString& hora);
// A booking interval that is not a positive number of minutes is taken as 30.
int intervaloEfectivo(int minutos);
// The day's slots: every opening range of its weekday from opening to closing, both included, in steps of
// the interval; today without those less than 15 minutes ahead. None for a closed day.
QStringList horariosDelDia(const DiaAgenda& dia, const std::vector<domain::HorarioEstandar>& horarios,
                           int intervaloMinutos, const QDateTime& ahora);
// "Hoy 16 · 14:30", or "Selecciona un día y horario disponible".
QString resumen(const ValorAgenda& valor, const std::vector<DiaAgenda>& dias, const QStringList& horariosDia);
// "17:00" -> "5:00 PM"; a text without two parts comes back unchanged.
QString hora12(const QString& hora);

} // namespace agenda

// The ticket's date and time. Full: the next seven days and the chosen day's slots from the opening hours
// (scheduled orders). Compact: one optional time today on a 12-hour clock (take-away and delivery). It keeps
// nothing: every choice goes to `alCambiar` and the cart's new value rebuilds it.
class AgendarPicker : public QWidget {
    Q_OBJECT
public:
    struct Fuentes {
        std::function<std::vector<domain::HorarioEstandar>()> horarios;
        std::function<std::vector<domain::ExcepcionHorario>()> excepciones;
        std::function<int()> intervaloMinutos;
    };
    AgendarPicker(Fuentes fuentes, std::optional<QString> valor, std::function<void(std::optional<QString>)> alCambiar,
                  bool compacto, QWidget* parent = nullptr);

    QString resumenTexto() const { return _resumen; }
    QString mensaje() const { return _mensaje; }
    QStringList horariosMostrados() const { return _horarios; }
    QPushButton* dia(int offset) const;
    QPushButton* horario(const QString& hhmm) const;
    QToolButton* botonQuitar() const { return _quitar; }
    // The compact row.
    QWidget* filaCompacta() const { return _fila; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void construirCompleto();
    void construirCompacto();
    void elegirHora();

    Fuentes _fuentes;
    std::optional<QString> _valor;
    std::function<void(std::optional<QString>)> _alCambiar;
    QString _resumen;
    QString _mensaje;
    QStringList _horarios;
    QToolButton* _quitar = nullptr;
    QWidget* _fila = nullptr;
};

} // namespace korvel::ui
