#pragma once

#include "app/domain/entities/negocio/negocio.h"

#include <QWidget>

#include <memory>
#include <vector>

class QGraphicsOpacityEffect;
class QLabel;
class QPushButton;
class QFrame;

namespace korvel::ui {

class CampoMonto;
class NegocioProvider;
class SettingsProvider;
class ToggleSwitch;

// How consumer-app customers get their orders: home delivery and pick-up (saved at once), the pick-up margin
// (saved at once) and the estimated delivery fee with the free-delivery minimum (saved with "Guardar Envío").
// The switches and chips follow the business last given; the two fields keep what was typed unless a business
// with another id comes.
class B2cEntregasEnvioCard : public QWidget {
    Q_OBJECT
public:
    static inline const std::vector<int> kMargenes{15, 30, 45, 60, 90, 120};

    // `settings` may be null: the fee then stays on the business only.
    B2cEntregasEnvioCard(std::shared_ptr<NegocioProvider> negocio, std::shared_ptr<SettingsProvider> settings,
                         const domain::Negocio& inicial, QWidget* parent = nullptr);

    void setNegocio(const domain::Negocio& negocio);

private:
    void mostrar();
    void cambiarModalidad(bool domicilio, bool recoger);
    void elegirMargen(int minutos);
    void guardarTarifas();
    void ponerTextos();

    std::shared_ptr<NegocioProvider> _provider;
    std::shared_ptr<SettingsProvider> _settings;
    domain::Negocio _negocio;
    bool _guardando = false;
    ToggleSwitch* _domicilio = nullptr;
    QLabel* _domicilioDetalle = nullptr;
    ToggleSwitch* _recoger = nullptr;
    QLabel* _recogerDetalle = nullptr;
    QLabel* _soloRecoger = nullptr;
    QFrame* _margen = nullptr;
    std::vector<QPushButton*> _chips;
    QLabel* _ejemplo = nullptr;
    QFrame* _envio = nullptr;
    QGraphicsOpacityEffect* _atenuado = nullptr;
    CampoMonto* _tarifa = nullptr;
    CampoMonto* _envioGratis = nullptr;
    QPushButton* _guardar = nullptr;
};

} // namespace korvel::ui
