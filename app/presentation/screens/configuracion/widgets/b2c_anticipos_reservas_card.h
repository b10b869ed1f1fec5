#pragma once

#include "app/domain/entities/negocio/negocio.h"

#include <QFrame>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace korvel::ui {

class CampoMonto;
class ModulosProvider;
class NegocioProvider;
class ToggleSwitch;

// The consumer app's deposit rules for product orders and the appointment settings. Edits a copy of the
// business taken once; nothing is written before "Guardar Anticipos y Reservas". Interval and capacity go
// through the modules settings (which keep them for the opening hours screen), the rest onto the business.
class B2cAnticiposReservasCard : public QFrame {
    Q_OBJECT
public:
    static inline const std::vector<int> kPorcentajesPedido{25, 50, 75, 100};
    static inline const std::vector<int> kIntervalos{15, 30, 45, 60};
    static inline const std::vector<int> kPorcentajesReserva{20, 30, 50, 70, 100};

    // `abrirHorarios` opens the opening hours over the given widget.
    B2cAnticiposReservasCard(std::shared_ptr<NegocioProvider> negocio, std::shared_ptr<ModulosProvider> modulos,
                             const domain::Negocio& initialNegocio, std::function<void(QWidget*)> abrirHorarios,
                             QWidget* parent = nullptr);

    // Only the transfer warning follows a new business; the controls keep what was chosen.
    void setNegocio(const domain::Negocio& negocio);
    int capacidad() const { return _capacidad; }

private:
    void mostrar();
    void guardar();
    void terminar(const std::optional<QString>& error);

    std::shared_ptr<NegocioProvider> _provider;
    std::shared_ptr<ModulosProvider> _modulos;
    std::function<void(QWidget*)> _abrirHorarios;
    QString _idNegocio;
    bool _pedidoActivo = false;
    int _porcentajePedido = 50;
    bool _anticipoRecoger = false;
    int _capacidad = 1;
    int _intervalo = 30;
    bool _reservaObligatoria = false;
    int _porcentajeReserva = 50;
    bool _guardando = false;

    QLabel* _sinTransferencia = nullptr;
    ToggleSwitch* _pedido = nullptr;
    QWidget* _detallePedido = nullptr;
    std::vector<QPushButton*> _chipsPedido;
    QCheckBox* _usarMinimo = nullptr;
    QWidget* _filaMinimo = nullptr;
    CampoMonto* _minimo = nullptr;
    QCheckBox* _recoger = nullptr;
    QPushButton* _menos = nullptr;
    QLabel* _capacidadTexto = nullptr;
    QPushButton* _mas = nullptr;
    std::vector<QPushButton*> _chipsIntervalo;
    ToggleSwitch* _reserva = nullptr;
    QLabel* _reservaDetalle = nullptr;
    std::vector<QPushButton*> _chipsReserva;
    QPushButton* _guardar = nullptr;
};

} // namespace korvel::ui
