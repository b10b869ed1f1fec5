#pragma once

#include "app/domain/entities/horarios/excepcion_horario.h"
#include "app/domain/entities/horarios/horario_estandar.h"
#include "app/domain/repositories/horarios_repository.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

namespace korvel::ui {

// The business's opening hours and closing exceptions as the selling screens read them, and whether it is
// open now (checked again every minute). Loads in the background; a failed load keeps what it had.
class HorariosProvider : public QObject {
    Q_OBJECT
public:
    explicit HorariosProvider(std::shared_ptr<domain::HorariosRepository> repository, QObject* parent = nullptr);

    // Loads the business's hours unless they are loaded or loading already.
    void asegurarCargado(const QString& idNegocio);
    void cargar(const QString& idNegocio);

    const std::vector<domain::HorarioEstandar>& horarios() const { return _horarios; }
    const std::vector<domain::ExcepcionHorario>& excepciones() const { return _excepciones; }
    const std::optional<QString>& idNegocioCargado() const { return _idNegocio; }
    bool cargando() const { return _cargando; }
    // Open now by the loaded hours; false before a load or when a range does not read.
    bool abierta() const { return _abierta; }

signals:
    void changed();

private:
    void evaluarAbierta();

    std::shared_ptr<domain::HorariosRepository> _repository;
    std::vector<domain::HorarioEstandar> _horarios;
    std::vector<domain::ExcepcionHorario> _excepciones;
    std::optional<QString> _idNegocio;
    std::optional<QString> _pedido;
    bool _cargando = false;
    bool _abierta = false;
    QTimer _reloj;
};

} // namespace korvel::ui
