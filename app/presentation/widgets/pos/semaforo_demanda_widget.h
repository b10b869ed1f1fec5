#pragma once

#include <QWidget>

#include <memory>
#include <optional>

class QPushButton;
class QLabel;

namespace korvel::ui {

class HorariosProvider;
class NegocioProvider;

// The demand light: the business's current demand level as three buttons and whether the business is
// open in the consumer app. A tap saves the level for the whole business (the holder shows it at once and
// puts the old one back when the save fails). Empty while no business is loaded.
class SemaforoDemandaWidget : public QWidget {
    Q_OBJECT
public:
    SemaforoDemandaWidget(std::shared_ptr<NegocioProvider> negocio, int margen, QWidget* parent = nullptr);

    // Open now by the opening hours; none (not loaded) shows no app state.
    void setAbiertoEnApp(std::optional<bool> abierto);
    // Takes the app state from the business's opening hours (loaded when they are not) and follows their
    // changes; none until the hours of `idNegocio` are loaded.
    void seguirHorarios(const std::shared_ptr<HorariosProvider>& horarios, const QString& idNegocio);

    // The wire value of the selected level, or empty when none matches.
    QString seleccionado() const;
    QPushButton* boton(const QString& nivel) const;
    // The height it takes with a business shown, whatever the business: for a slot that must not change size.
    static int alturaConNegocio(int margen);

private:
    void refrescar();

    std::shared_ptr<NegocioProvider> _negocio;
    std::optional<bool> _abierto;
    QWidget* _panel = nullptr;
    QLabel* _estadoApp = nullptr;
    QLabel* _punto = nullptr;
    QPushButton* _botones[3] = {nullptr, nullptr, nullptr};
};

} // namespace korvel::ui
