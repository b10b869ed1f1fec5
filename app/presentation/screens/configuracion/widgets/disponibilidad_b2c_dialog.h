#pragma once

#include "app/core/utils/time_utils.h"
#include "app/presentation/providers/visibilidad_b2c/visibilidad_b2c_estado.h"

#include <QDialog>

#include <functional>
#include <optional>

class QPushButton;

namespace korvel::ui {

// The weekdays and hours in which one category or product is offered in the consumer app. Nothing is
// checked: no day at all, or an end before the start, is saved as it stands. Days stay in tap order.
class DisponibilidadB2cDialog : public QDialog {
    Q_OBJECT
public:
    using ElegirHora =
        std::function<void(QWidget*, core::TimeOfDay, std::function<void(std::optional<core::TimeOfDay>)>)>;

    // `elegirHora` empty: the 12-hour time picker.
    DisponibilidadB2cDialog(const QString& nombre, const std::vector<int>& dias, const QString& inicio,
                            const QString& fin, ElegirHora elegirHora = {}, QWidget* parent = nullptr);

    // The window to write: the days as tapped, hours as "HH:MM:00".
    visibilidad_b2c::Ventana ventana() const;

private:
    void mostrarHoras();
    void elegir(bool esInicio);

    ElegirHora _elegirHora;
    std::vector<int> _dias;
    core::TimeOfDay _inicio;
    core::TimeOfDay _fin;
    QPushButton* _botonInicio = nullptr;
    QPushButton* _botonFin = nullptr;
};

} // namespace korvel::ui
