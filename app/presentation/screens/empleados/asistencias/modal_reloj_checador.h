#pragma once

#include "app/core/json/json.h"
#include "app/core/utils/temporizador.h"
#include "app/domain/entities/empleados/empleado.h"

#include <QDialog>

#include <memory>
#include <optional>

class QButtonGroup;
class QLabel;
class QStackedWidget;
class QVariantAnimation;

namespace korvel::core {
class BiometricReaderService;
}

namespace korvel::ui {

class AsistenciasProvider;
class EmpleadosProvider;

// The time clock at the counter: staff check in and out one after another by the badge reader (on any tab)
// or by PIN. The backend decides entry or exit; the outcome shows for 3.5 s, then the next person. Owns the
// reader while open ("reloj_checador"); it has no default button, so a read's Enter clicks nothing.
class ModalRelojChecador : public QDialog {
    Q_OBJECT

public:
    struct Servicios {
        std::shared_ptr<AsistenciasProvider> asistencias;
        std::shared_ptr<EmpleadosProvider> empleados;
        std::shared_ptr<core::BiometricReaderService> lector;
        core::FabricaTemporizadores temporizadores; // empty: real timers
    };

    static constexpr const char* kDueno = "reloj_checador";

    ModalRelojChecador(Servicios servicios, QString idNegocio, QWidget* parent = nullptr);
    ~ModalRelojChecador() override;

    // Opens it over `parent` and returns when it closes.
    static void mostrar(QWidget* parent, Servicios servicios, const QString& idNegocio);

    int modo() const { return _modo; }
    const QString& pin() const { return _pin; }

protected:
    void done(int resultado) override;

private:
    QWidget* construirCabecera();
    QWidget* construirPestanas();
    QWidget* construirLector();
    QWidget* construirQr();
    QWidget* construirPin();
    void elegirModo(int modo);
    void alLeer(const QString& codigo);
    void teclaPin(const QString& tecla);
    void checarEmpleado(const domain::Empleado& empleado, const QString& metodo);
    void checarPorPin(const QString& metodo, const QString& valor);
    void mostrarResultado(core::json::Json respuesta, domain::Empleado empleado);
    void mostrarError(const QString& mensaje);
    void actualizar();
    void soltarLector();

    Servicios _s;
    QString _idNegocio;
    int _modo = 0;
    bool _procesando = false;
    std::optional<core::json::Json> _resultado;
    std::optional<domain::Empleado> _empleadoResultado;
    std::optional<QString> _mensaje;
    QString _pin;
    bool _escuchando = false;
    std::unique_ptr<core::Temporizador> _timerResultado;
    std::unique_ptr<core::Temporizador> _timerError;

    QButtonGroup* _pestanas = nullptr;
    QStackedWidget* _vistas = nullptr;    // result, processing, tabs
    QStackedWidget* _contenido = nullptr; // reader, QR, PIN
    QLabel* _mensajeLabel = nullptr;
    QWidget* _mensajeCaja = nullptr;
    QLabel* _puntos = nullptr;
    QWidget* _tarjeta = nullptr;
    QLabel* _tarjetaIcono = nullptr;
    QLabel* _tarjetaTitulo = nullptr;
    QLabel* _tarjetaEstado = nullptr;
    QLabel* _huella = nullptr;
    QVariantAnimation* _pulso = nullptr;
};

} // namespace korvel::ui
