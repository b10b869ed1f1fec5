#pragma once

#include "app/data/datasources/remote/registro_negocio_remote_data_source.h"
#include "app/presentation/screens/auth/aviso_acceso_servicios.h"
#include "app/presentation/screens/auth/mapa_servicios.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QBoxLayout;

namespace korvel::ui {

class MapView;

// What the registration form uses beyond the access notices' services.
struct RegistroServicios {
    AvisoAccesoServicios aviso;
    std::shared_ptr<data::RegistroNegocioRemoteDataSource> registro;
    MapaServicios mapa;
    // The signed-in account (uid, its sign-in phone and e-mail; the profile's phone); an empty uid: nobody.
    std::function<data::CuentaSolicitante()> cuenta;
    bool hayAppFirebase = true;
    // The session's business for the next backend calls.
    std::function<void(const QString& idNegocio)> seleccionarNegocio;
    // The branch sheet's guarded switch (refused, with its message, while a ticket is open).
    std::function<void(QWidget* desde, const QString& idNegocio)> cambiarSucursal;
};

// The form through which an account asks for a business: an owner's first one (shown by the access guard), a
// further branch, or a super administrator's direct creation (both opened from the branch sheet). The address is
// never typed: it comes from the map pin or a GPS fix.
class SolicitudRegistroScreen : public QWidget {
    Q_OBJECT
public:
    enum class Modo {
        propietario,
        sucursal,
        directo
    };

    SolicitudRegistroScreen(RegistroServicios servicios, Modo modo, QWidget* parent = nullptr);

    Modo modo() const { return _modo; }
    bool ubicacionFijada() const { return _ubicacionFijada; }
    const QString& direccion() const { return _direccion; }
    core::Coordenadas ubicacion() const { return _ubicacion; }
    bool enviando() const { return _enviando; }
    // The phone shown read-only, when the account holds one (never in direct creation).
    QString telefonoVerificado() const;
    // As the map pin screen or a GPS fix leaves it.
    void fijarUbicacion(core::Coordenadas punto, const QString& direccion);

    static constexpr double kLatitudInicial = 22.0543;
    static constexpr double kLongitudInicial = -98.1822;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void cargarTipos();
    void construir();
    void actualizarUbicacion();
    void acomodar();
    bool validar();
    void enviar();
    void terminarEnvio();
    void fallar(const QString& error);
    void usarGps();
    void abrirMapa();
    void cerrarPantalla();

    RegistroServicios _servicios;
    Modo _modo;
    core::Coordenadas _ubicacion{kLatitudInicial, kLongitudInicial};
    bool _ubicacionFijada = false;
    QString _direccion;
    bool _enviando = false;
    bool _localizando = false;

    QBoxLayout* _secciones = nullptr;
    QBoxLayout* _centro = nullptr;
    QLineEdit* _telefono = nullptr;
    QLabel* _errorTelefono = nullptr;
    QLineEdit* _nombre = nullptr;
    QLabel* _errorNombre = nullptr;
    QStackedWidget* _tipoPila = nullptr;
    QComboBox* _tipo = nullptr;
    QLabel* _errorTipo = nullptr;
    QPushButton* _gps = nullptr;
    MapView* _vista = nullptr;
    QWidget* _asignada = nullptr;
    QLabel* _textoAsignada = nullptr;
    QLabel* _aviso = nullptr;
    QPushButton* _enviar = nullptr;
    QWidget* _tarjetaDatos = nullptr;
    QWidget* _tarjetaUbicacion = nullptr;
};

} // namespace korvel::ui
