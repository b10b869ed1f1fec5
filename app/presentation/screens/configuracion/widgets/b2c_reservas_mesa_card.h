#pragma once

#include "app/domain/entities/negocio/negocio.h"

#include <QFrame>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;

namespace korvel::ui {

class CampoMonto;
class NegocioProvider;
class ToggleSwitch;

// Table reservations from the consumer app (on or off, deposit, estimated stay) and the floor plan's advance
// warning. Edits a copy of the business taken once; nothing is written before "Guardar configuración de mesas".
class B2cReservasMesaCard : public QFrame {
    Q_OBJECT
public:
    static inline const std::vector<int> kDuraciones{60, 90, 120, 180};
    static inline const std::vector<int> kAvisos{15, 30, 45, 60};

    B2cReservasMesaCard(std::shared_ptr<NegocioProvider> negocio, const domain::Negocio& initialNegocio,
                        QWidget* parent = nullptr);

    // Only the transfer warning follows a new business.
    void setNegocio(const domain::Negocio& negocio);

private:
    void mostrar();
    void guardar();

    std::shared_ptr<NegocioProvider> _provider;
    bool _transferencia = false;
    bool _activas = false;
    int _duracion = 90;
    int _aviso = 30;
    bool _guardando = false;
    ToggleSwitch* _interruptor = nullptr;
    QWidget* _detalle = nullptr;
    CampoMonto* _anticipo = nullptr;
    QLabel* _sinTransferencia = nullptr;
    std::vector<QPushButton*> _chipsDuracion;
    QLabel* _textoAviso = nullptr;
    std::vector<QPushButton*> _chipsAviso;
    QPushButton* _guardar = nullptr;
};

} // namespace korvel::ui
