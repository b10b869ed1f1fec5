#pragma once

#include "app/core/utils/time_utils.h"
#include "app/domain/enums/precio_programado_enums.h"

#include <QFrame>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace korvel::ui {

class ToggleSwitch;

// What the days-and-hours card shows.
struct DiasHorarios {
    std::vector<int> diasSemana;
    QString horaInicio;
    QString horaFin;
    domain::MomentoAplicacionPrecio momento = domain::MomentoAplicacionPrecio::alOrdenar;
    bool aplicaPos = true;
    bool aplicaB2c = true;
};

// The rule editor's days, hours, moment of application and channels. Keeps no state: `mostrar` paints the
// values the editor holds, and each tap reports a new value.
class DiasHorariosCard : public QFrame {
    Q_OBJECT
public:
    using ElegirHora =
        std::function<void(QWidget*, core::TimeOfDay, std::function<void(std::optional<core::TimeOfDay>)>)>;

    // `elegirHora` empty: the 12-hour time picker.
    explicit DiasHorariosCard(const DiasHorarios& valores, ElegirHora elegirHora = {}, QWidget* parent = nullptr);
    void mostrar(const DiasHorarios& valores);

signals:
    void diasCambiados(const std::vector<int>& dias);
    void inicioCambiado(const QString& hora);
    void finCambiado(const QString& hora);
    void momentoCambiado(domain::MomentoAplicacionPrecio momento);
    void aplicaPosCambiado(bool aplica);
    void aplicaB2cCambiado(bool aplica);

private:
    void elegir(const QString& actual, bool inicio);

    DiasHorarios _valores;
    ElegirHora _elegirHora;
    std::array<QPushButton*, 7> _dias{};
    QPushButton* _inicio;
    QPushButton* _fin;
    QLabel* _cruce;
    QPushButton* _alOrdenar;
    QPushButton* _alCobrar;
    ToggleSwitch* _pos;
    ToggleSwitch* _b2c;
};

} // namespace korvel::ui
