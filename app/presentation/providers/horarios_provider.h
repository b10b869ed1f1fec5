#pragma once

#include "app/core/utils/subscription.h"
#include "app/core/utils/temporizador.h"
#include "app/domain/entities/horarios/excepcion_horario.h"
#include "app/domain/entities/horarios/horario_estandar.h"
#include "app/domain/repositories/horarios_repository.h"

#include <QDate>
#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <functional>

#include <memory>
#include <optional>
#include <vector>

namespace korvel::data {
class RtdbSignalsService;
}

namespace korvel::ui {

// The active business's weekly opening hours and closing periods, and whether it is open now: checked every
// minute on the lists in memory (no backend request), re-read silently every 15 minutes and when another
// terminal rings "configuracion/horarios". Fed by the profile (start/stop). Loads keep the former lists on
// failure; results for a former business are dropped. GUI thread only.
class HorariosProvider : public QObject {
    Q_OBJECT
public:
    using Turnos = domain::HorariosRepository::Turnos;

    static constexpr std::chrono::seconds kTick{60};
    static constexpr std::chrono::minutes kResincronizacion{15};

    explicit HorariosProvider(std::shared_ptr<domain::HorariosRepository> repository,
                              std::shared_ptr<data::RtdbSignalsService> senales = nullptr,
                              core::FabricaTemporizadores temporizadores = {}, QObject* parent = nullptr);
    ~HorariosProvider() override;

    // Begins or switches to a business; the same one while running does nothing.
    void start(const QString& idNegocio);
    void stop();
    // A visible reload of both lists; never fails.
    QFuture<void> cargarDatos();
    void verificarAbierto();

    // The edits: each reloads afterwards and fails with the backend's error. Without a business they do
    // nothing.
    QFuture<void> guardarHorariosDia(int diaSemana, const Turnos& turnos);
    QFuture<void> crearExcepcion(const QDate& inicio, const QDate& fin);
    QFuture<void> eliminarExcepcion(const QString& idExcepcion);

    const std::optional<QString>& idNegocio() const { return _idNegocio; }
    const std::vector<domain::HorarioEstandar>& horarios() const { return _horarios; }
    const std::vector<domain::ExcepcionHorario>& excepciones() const { return _excepciones; }
    // The held periods of one weekday (1 = Monday), in the held order, as stored texts.
    Turnos turnosDelDia(int diaSemana) const;
    bool isLoading() const { return _isLoading; }
    bool estaAbierto() const { return _estaAbierto; }
    bool tickActivo() const { return _tick && _tick->activo(); }

signals:
    void changed();

private:
    struct Listas {
        std::vector<domain::HorarioEstandar> horarios;
        std::vector<domain::ExcepcionHorario> excepciones;
    };
    void alTick();
    void resincronizar();
    // Both lists of the business, read off the GUI thread by the visible load and the silent resync alike.
    static std::function<Listas()> lectura(std::shared_ptr<domain::HorariosRepository> repo, QString negocio);
    void aplicar(Listas listas);
    void escucharSenal();
    QFuture<void> editar(std::function<void(domain::HorariosRepository&, const QString& idNegocio)> edicion);

    std::shared_ptr<domain::HorariosRepository> _repository;
    std::shared_ptr<data::RtdbSignalsService> _senales;
    core::FabricaTemporizadores _temporizadores;
    std::unique_ptr<core::Temporizador> _tick;
    core::Subscription _quitarSenal;
    std::optional<QString> _idNegocio;
    std::vector<domain::HorarioEstandar> _horarios;
    std::vector<domain::ExcepcionHorario> _excepciones;
    bool _isLoading = false;
    bool _resincronizando = false;
    bool _estaAbierto = false;
    std::optional<QDateTime> _ultimaCarga;
};

} // namespace korvel::ui
