#pragma once

#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/estaciones/estacion_cocina.h"
#include "app/domain/entities/negocio/negocio.h"
#include "app/presentation/screens/vinculaciones/vinculacion_servicios.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace korvel::ui {

namespace monitor {

// An entry of the kitchen choice: its label and key (none: every kitchen).
struct OpcionCocina {
    QString etiqueta;
    std::optional<QString> clave;
};
// "Todas las Cocinas (General / Empaque)", each active station, then each cook with access whose assigned
// kitchen is not one of the listed stations.
std::vector<OpcionCocina> opcionesCocina(const std::vector<domain::EstacionCocina>& cocinas,
                                         const std::vector<domain::Empleado>& empleados);
// The label without its leading "Cocina: " or "Cocinero: ".
QString nombreDeEtiqueta(const QString& etiqueta);

struct Eleccion {
    QString codigo;
    QString tipo; // "cocina" or "clientes"
    std::optional<QString> claveCocina;
    std::optional<QString> nombreCocina;
    QString tema = QStringLiteral("oscuro");
};
QString monitorId(const Eleccion& e);
// The linking request, fields in their fixed order; `negocio` none sends "Mi Negocio" and no logo.
core::json::Json solicitud(const Eleccion& e, const QString& idNegocio, const std::optional<domain::Negocio>& negocio);

} // namespace monitor

// "Vincular Monitor Web": binds a wall screen that shows a six-digit code to the business, as a kitchen monitor
// (of one kitchen or all) or a customer monitor (dark or light).
class VincularMonitorSheet : public QWidget {
    Q_OBJECT
public:
    struct Servicios {
        ServiciosVinculacion vinculacion;
        // The signed-in profile's own business (the monitor is bound to it).
        std::function<std::optional<QString>()> idNegocioPerfil;
        std::function<std::optional<domain::Negocio>()> negocio;
        std::function<std::vector<domain::EstacionCocina>()> cocinas;
        std::function<std::vector<domain::Empleado>()> empleados;
        // The back arrow: the linking menu again over `sobre`.
        std::function<void(QWidget* sobre)> volver;
        // Reads one QR code with the camera; nothing when abandoned or without a camera.
        std::function<std::optional<QString>(QWidget*)> escaner;
    };

    static VincularMonitorSheet* show(QWidget* contexto, Servicios servicios);
    explicit VincularMonitorSheet(Servicios servicios, QWidget* parent = nullptr);

    // "Continuar" and a QR reading: six characters once the white space is gone.
    void prevalidar(const QString& codigo);
    void escanear();
    void elegirRol(const QString& tipo);
    void elegirTema(const QString& tema);
    void elegirCocina(int indice);
    void vincular();

    const monitor::Eleccion& eleccion() const { return _eleccion; }
    bool codigoAceptado() const { return !_eleccion.codigo.isEmpty(); }
    bool ocupado() const { return _ocupado; }
    QLineEdit* campoCodigo() const { return _campo; }
    QComboBox* selectorCocina() const { return _cocinas; }
    QPushButton* botonVincular() const { return _vincular; }
    QLabel* error() const { return _error; }
    QLabel* exito() const { return _exito; }

private:
    void actualizar();

    Servicios _s;
    monitor::Eleccion _eleccion;
    bool _ocupado = false;
    QStackedWidget* _pasos = nullptr;
    QLineEdit* _campo = nullptr;
    QWidget* _panelCocina = nullptr;
    QWidget* _panelTema = nullptr;
    QComboBox* _cocinas = nullptr;
    std::vector<monitor::OpcionCocina> _opciones;
    QPushButton* _rolCocina = nullptr;
    QPushButton* _rolClientes = nullptr;
    QPushButton* _temaOscuro = nullptr;
    QPushButton* _temaClaro = nullptr;
    QPushButton* _vincular = nullptr;
    QLabel* _error = nullptr;
    QLabel* _exito = nullptr;
};

} // namespace korvel::ui
