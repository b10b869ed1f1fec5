#pragma once

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QGridLayout;
class QLabel;

namespace korvel::ui {

class AsistenciasProvider;

// The week's four headline cards (punctuality, lates, absences, overtime) over every row the state holder
// holds, whatever the tab's filter. One row from 600 wide, else two columns.
class AsistenciasKpiHeader : public QWidget {
    Q_OBJECT
public:
    explicit AsistenciasKpiHeader(std::shared_ptr<AsistenciasProvider> asistencias, QWidget* parent = nullptr);

    // Reads the figures again.
    void actualizar();
    // The period's absences as the row summaries and the payroll count them (a working day without a check-in
    // counts too, not only a stored absence); until set, the stored absences.
    void setFaltas(int faltas);
    bool enUnaFila() const { return _unaFila; }
    // Card i's subtitle in full (shown cut with an ellipsis when narrow).
    QString subtitulo(int i) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void colocar(bool unaFila);
    void recortar(int i);

    std::shared_ptr<AsistenciasProvider> _asistencias;
    QGridLayout* _rejilla = nullptr;
    std::array<QWidget*, 4> _tarjetas{};
    std::array<QLabel*, 4> _valores{};
    std::array<QLabel*, 4> _subtitulos{};
    std::array<QString, 4> _completos;
    bool _unaFila = true;
    std::optional<int> _faltas;
};

} // namespace korvel::ui
