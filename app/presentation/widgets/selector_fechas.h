#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QCalendarWidget;
class QLabel;
class QPushButton;

namespace korvel::ui {

// The project's one day picker: a Spanish calendar (weeks from Monday) limited to [minimo, maximo], starting on
// `inicial` brought into those bounds; "Cancelar" and "Aceptar" (Enter, or a double click on a day).
class DialogoFecha : public QDialog {
    Q_OBJECT
public:
    DialogoFecha(const QString& titulo, const QDate& inicial, const QDate& minimo, const QDate& maximo,
                 QWidget* parent = nullptr);
    QCalendarWidget* calendario() const { return _calendario; }
    QDate elegido() const;

private:
    QCalendarWidget* _calendario;
};

// Opens the day picker over `contexto`'s window; `listo` gets the chosen day, or none when dismissed.
void elegirFechaReservacion(QWidget* contexto, const QDate& inicial, const QDate& minimo, const QDate& maximo,
                            std::function<void(std::optional<QDate>)> listo,
                            const QString& titulo = QStringLiteral("Fecha de reservación"));

// A span of whole days, both ends included.
struct RangoFechas {
    QDate desde;
    QDate hasta;
    bool operator==(const RangoFechas&) const = default;
};

// The project's one range picker: "Desde" and "Hasta" calendars limited to [minimo, maximo]; the end can never
// fall before the start.
class SelectorRangoFechas : public QDialog {
    Q_OBJECT
public:
    SelectorRangoFechas(const QString& titulo, const RangoFechas& inicial, const QDate& minimo, const QDate& maximo,
                        QWidget* parent = nullptr);
    QCalendarWidget* desde() const { return _desde; }
    QCalendarWidget* hasta() const { return _hasta; }
    RangoFechas rango() const;

    // Opens the picker over `contexto`'s window (at most `maximo` in size when given); `listo` gets the chosen
    // range, or none when dismissed.
    static SelectorRangoFechas* elegir(QWidget* contexto, const QString& titulo, const RangoFechas& inicial,
                                       const QDate& minimo, const QDate& maximo,
                                       std::function<void(std::optional<RangoFechas>)> listo,
                                       const QSize& tamanoMaximo = QSize());

private:
    void actualizarResumen();

    QCalendarWidget* _desde;
    QCalendarWidget* _hasta;
    QLabel* _resumen;
};

} // namespace korvel::ui
