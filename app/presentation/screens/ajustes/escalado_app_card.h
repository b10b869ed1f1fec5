#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;

namespace korvel::ui {

class SettingsProvider;

// "Escalado de la aplicación": makes the whole interface smaller or larger on this device, from 75 % to
// 125 % in steps of 5 % or by six presets. Holds nothing: every refresh reads the device settings, which the
// application root also follows, so a change shows everywhere at once.
class EscaladoAppCard : public QWidget {
    Q_OBJECT

public:
    struct Preset {
        QString etiqueta;
        QString pista;
        double escala;
    };
    static const std::vector<Preset>& presets();

    explicit EscaladoAppCard(std::shared_ptr<SettingsProvider> ajustes, QWidget* parent = nullptr);

    // "Área efectiva actual: 1280 × 720 px".
    static QString textoArea(const QSize& ventana, double escala);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refrescar();

    std::shared_ptr<SettingsProvider> _ajustes;
    QLabel* _insignia = nullptr;
    QLabel* _porcentaje = nullptr;
    QPushButton* _menos = nullptr;
    QPushButton* _mas = nullptr;
    QPushButton* _restablecer = nullptr;
    std::vector<QPushButton*> _chips;
    QLabel* _area = nullptr;
};

} // namespace korvel::ui
