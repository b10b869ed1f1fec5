#pragma once

#include "app/core/json/json.h"
#include "app/data/datasources/remote/mandados_remote_data_source.h"
#include "app/data/models/flotilla/flotilla_models.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QVBoxLayout;

namespace korvel::ui {

struct EstatusRepartidoresServicios {
    std::shared_ptr<data::MandadosRemoteDataSource> datos;
    // The signed-in user's id, whose fleet is shown.
    std::function<QString()> idUsuario;
};

// The drivers of the fleet the signed-in user administers, whether each may work, and a switch for it. Turning
// a driver off while one of their orders is under way first asks for the reason.
class EstatusRepartidoresScreen : public QWidget {
    Q_OBJECT
public:
    explicit EstatusRepartidoresScreen(EstatusRepartidoresServicios servicios, QWidget* parent = nullptr);

    bool cargando() const { return _cargando; }
    const core::json::Json& filas() const { return _filas; }
    void cargarRepartidores();
    void intentarCambiarAcceso(const core::json::Json& fila, bool activo);
    void intentarCambiarAcceso(const data::RepartidorFlotillaModel& repartidor, bool activo);
    // The "Entrega en Curso" warning while it is open.
    QDialog* advertencia() const { return _advertencia; }

    static QString motivoDesconexion(const QString& motivo, const QString& notas);
    static bool conAcceso(const core::json::Json& fila);

private:
    void iniciarCarga();
    void dibujar();
    void mostrarAdvertencia(const data::RepartidorFlotillaModel& repartidor, const QString& folio);
    void aplicarEstado(const QString& idRepartidor, bool activo, const std::optional<QString>& motivo);

    EstatusRepartidoresServicios _s;
    std::optional<QString> _idFlotilla;
    core::json::Json _filas = core::json::Json::array();
    bool _cargando = true;
    QVBoxLayout* _cuerpo = nullptr;
    QWidget* _contenido = nullptr;
    QPointer<QDialog> _advertencia;
};

} // namespace korvel::ui
