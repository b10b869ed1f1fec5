#pragma once

#include "app/presentation/widgets/pos/modal_identificar_cliente.h"
#include "app/presentation/widgets/pos/selector_cliente/selector_cliente_display.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace korvel::ui {

class ClienteDireccionesList;
class ClienteNuevoForm;
class ClienteSearchBar;

// The customer of a take-away delivery: found by phone or created, with a saved address picked, a new one typed
// (a map link or a pin dropped in the browser fills the point, the street and the colonia) or one corrected, and
// the result written into the cart with the customer's points; with car-wash lines the vehicle selector follows.
// Closing it any other way changes nothing; answers that arrive after it closed are dropped.
class SelectorClienteSheet : public QDialog {
    Q_OBJECT
public:
    explicit SelectorClienteSheet(ContextoIdentificacion contexto, QWidget* parent = nullptr);
    ~SelectorClienteSheet() override;

    // Opens the selector over `parent`'s window (non-blocking); `alCerrar` runs once it has closed.
    static SelectorClienteSheet*
    mostrar(QWidget* parent, std::function<void()> alCerrar = {},
            const ContextoIdentificacion& contexto = ContextoIdentificacion::predeterminado());

    DisplaySelectorCliente display() const;
    int busquedasIniciadas() const { return _busquedas; }
    bool buscando() const { return _buscando; }
    bool guardando() const { return _guardando; }
    std::optional<double> latitud() const { return _lat; }
    std::optional<double> longitud() const { return _lng; }
    // How many reverse look-ups a map link or pin started (tests).
    int geocodificaciones() const { return _geocodificaciones; }

    // "Cliente" alone or followed by digits: a placeholder name the rename dialog does not offer.
    static bool esNombrePlaceholder(const QString& nombre);

protected:
    void done(int resultado) override;

private:
    void construir();
    void prellenarDesdeCarrito();
    void onTelefonoChanged(const QString& texto);
    void buscarCliente(const QString& telefono);
    void onLinkMapsChanged();
    void abrirMapaPicker();
    void guardar(bool soloIdentificar);
    void asignarYCerrar(const domain::Cliente& cliente, const std::optional<domain::DireccionCliente>& direccion);
    void aplicarPuntosAlCarrito();
    void mostrarDialogoEditarNombre();
    void cancelarEdicion();
    void iniciarNuevaDireccion();
    void iniciarEdicionDireccion(const domain::DireccionCliente& direccion);
    void vaciarDireccion();
    void geocodificarSiFalta(double lat, double lng, bool soloConColonia);
    void refrescar();
    std::optional<domain::Negocio> negocio() const;

    ContextoIdentificacion _contexto;

    QLineEdit* _telefono = nullptr;
    QLineEdit* _nombre = nullptr;
    QLineEdit* _calle = nullptr;
    QLineEdit* _colonia = nullptr;
    QPlainTextEdit* _referencias = nullptr;
    QLineEdit* _linkMaps = nullptr;
    QLineEdit* _otro = nullptr;
    QString _tipo = QStringLiteral("Casa");
    std::optional<double> _lat;
    std::optional<double> _lng;
    bool _buscando = false;
    bool _guardando = false;
    bool _cerrado = false;
    std::optional<domain::Cliente> _cliente;
    std::optional<domain::PuntosClienteNegocio> _puntos;
    std::vector<domain::DireccionCliente> _direcciones;
    bool _formularioAbierto = false;
    std::optional<domain::DireccionCliente> _editando;
    std::optional<QString> _error;
    QTimer* _pausa = nullptr;

    ClienteSearchBar* _barra = nullptr;
    ClienteNuevoForm* _formulario = nullptr;
    ClienteDireccionesList* _bloqueCliente = nullptr;
    QWidget* _cuerpo = nullptr;
    QLabel* _banner = nullptr;
    QWidget* _pie = nullptr;
    QPushButton* _principal = nullptr;
    QPushButton* _secundario = nullptr;

    int _busquedas = 0;
    int _generacion = 0;
    int _geocodificaciones = 0;
};

} // namespace korvel::ui
