#pragma once

#include "app/data/models/clientes/direccion_geocodificada.h"
#include "app/domain/entities/clientes/cliente.h"
#include "app/domain/entities/clientes/cliente_vehiculo.h"
#include "app/domain/entities/clientes/direccion_cliente.h"
#include "app/domain/entities/creditos/deudas_cliente.h"
#include "app/domain/entities/creditos/puntos_cliente_negocio.h"
#include "app/domain/entities/negocio/negocio.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/services/autolavado_clasificaciones_helper.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class QWidget;

namespace korvel::domain {
class ClientesRepository;
class VehiculosRepository;
} // namespace korvel::domain

namespace korvel::platform {
class Clipboard;
class ImagePicker;
} // namespace korvel::platform

namespace korvel::data {
class WebMapPickerService;
} // namespace korvel::data

namespace korvel::ui {

class CartProvider;
class VehiculoPhotoPicker;

// What the identification dialog gives its caller: display name, and phone and customer id on the phone path.
struct ClienteIdentificadoResult {
    QString nombre;
    std::optional<QString> telefono;
    std::optional<QString> idCliente;
};

struct OpcionesIdentificarCliente {
    std::optional<QString> titulo;
    std::optional<QString> subtitulo;
    std::optional<QString> telefonoInicial;
    std::optional<QString> nombreInicial;
    std::optional<QString> nombreLabel;
    std::optional<QString> nombreHint;
    std::optional<QString> textoBotonConfirmar;
    bool pedirDireccion = false;
    bool forzarAutolavado = false;
    bool actualizarCartProvider = true;
};

// The application's services the dialog works with; the running program fills `predeterminado()` at start.
struct ContextoIdentificacion {
    std::shared_ptr<domain::ClientesRepository> clientes;
    std::shared_ptr<domain::VehiculosRepository> vehiculos;
    QPointer<CartProvider> carrito;
    // The loaded business (loyalty settings, id); none without one.
    std::function<std::optional<domain::Negocio>()> negocio;
    // A waiter or car-wash attendant is at the counter.
    std::function<bool()> rolRestringido;
    // Today's open order of a phone, when the business keeps one; failures give none.
    std::function<std::optional<domain::Venta>(const QString& idNegocio, const QString& telefono)> ventaAbierta;
    // The vehicle photo: the device's picker, and the upload (bytes, object path) that answers the public URL
    // (blocking; throws when refused).
    std::shared_ptr<platform::ImagePicker> imagenes;
    std::function<QString(const QByteArray& bytes, const QString& ruta)> subirImagen;
    // The delivery selector's address help: the address at a map point (blocking; none when unknown), the
    // map pin in the browser, and the clipboard of the link field's paste button.
    std::function<std::optional<data::DireccionGeocodificada>(double lat, double lng)> geocodificar;
    QPointer<data::WebMapPickerService> mapa;
    std::shared_ptr<platform::Clipboard> portapapeles;
    // The vehicle classes the business's car-wash products sell (the ten defaults without any); none: the defaults.
    std::function<std::vector<domain::ClasificacionVehiculo>()> clasesVehiculo;

    static ContextoIdentificacion& predeterminado();
};

// Who the customer of a ticket is: by a ten-digit phone (found, or registered, also offline) or by a name alone.
// Shows an open account, a pending credit debt and the points while the phone is typed; asks for a vehicle in
// car-wash mode and an address in delivery mode; pushes the result into the cart. The save runs on the
// application, so a save outliving the dialog still stores the customer.
class ModalIdentificarCliente : public QDialog {
    Q_OBJECT

public:
    using AlTerminar = std::function<void(std::optional<ClienteIdentificadoResult>)>;

    ModalIdentificarCliente(OpcionesIdentificarCliente opciones, ContextoIdentificacion contexto,
                            QWidget* parent = nullptr);
    ~ModalIdentificarCliente() override;

    // Opens the dialog (non-blocking); `alTerminar` gets the result, or none when it closed any other way.
    static ModalIdentificarCliente*
    mostrar(QWidget* parent, const OpcionesIdentificarCliente& opciones, AlTerminar alTerminar,
            const ContextoIdentificacion& contexto = ContextoIdentificacion::predeterminado());

    // How many lookups have started (tests).
    int busquedasIniciadas() const { return _busquedas; }
    bool buscando() const { return _buscando; }
    bool guardando() const { return _guardando; }
    VehiculoPhotoPicker* fotoVehiculo() const { return _foto; }

signals:
    void identificado(const korvel::ui::ClienteIdentificadoResult& resultado);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Busqueda;

    void construir();
    void alEditarTelefono(const QString& texto);
    void buscar(const QString& telefono);
    void aplicar(const Busqueda& busqueda);
    void refrescar();
    void guardar();
    bool modoAutolavado() const;
    bool modoDireccion() const;
    bool usaCarrito() const;
    std::optional<QString> idNegocio() const;
    void mostrarError(const QString& texto);
    // Sized again for what it shows, then held at least as tall as its wrapped notices need at its width.
    void ajustarAlto();
    void sostenerAlto();
    // "Ver detalles" of the debt banner: closes without a result and opens the accounts-receivable page on the
    // typed phone.
    void verDetallesDeuda();

    OpcionesIdentificarCliente _opciones;
    ContextoIdentificacion _contexto;
    bool _usaCarrito = false;

    QLineEdit* _telefono = nullptr;
    QLineEdit* _nombre = nullptr;
    QLabel* _cuentaAbierta = nullptr;
    QLabel* _banner = nullptr;
    QPushButton* _verDetallesDeuda = nullptr;
    QLabel* _error = nullptr;
    QPushButton* _confirmar = nullptr;
    QWidget* _seccionVehiculo = nullptr;
    QComboBox* _vehiculos = nullptr;
    QLineEdit* _marca = nullptr;
    QLineEdit* _color = nullptr;
    QLineEdit* _placa = nullptr;
    QComboBox* _clase = nullptr;
    QSpinBox* _tapetes = nullptr;
    VehiculoPhotoPicker* _foto = nullptr;
    // The photo picked since the dialog opened, uploaded on confirmation.
    std::optional<QString> _fotoElegida;
    QWidget* _seccionDireccion = nullptr;
    QComboBox* _direcciones = nullptr;
    QLineEdit* _calle = nullptr;
    QLineEdit* _colonia = nullptr;
    QLineEdit* _referencias = nullptr;
    QTimer* _pausa = nullptr;

    int _busquedas = 0;
    // Only the latest lookup's answer is applied or saved.
    int _generacion = 0;
    bool _buscando = false;
    bool _guardando = false;
    std::optional<domain::Cliente> _cliente;
    std::optional<domain::PuntosClienteNegocio> _puntos;
    std::optional<domain::ResumenDeudaCliente> _deuda;
    std::optional<domain::Venta> _venta;
    std::vector<domain::ClienteVehiculo> _listaVehiculos;
    std::vector<domain::DireccionCliente> _listaDirecciones;
};

} // namespace korvel::ui
