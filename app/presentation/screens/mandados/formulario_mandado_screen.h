#pragma once

#include "app/data/datasources/remote/mandados_remote_data_source.h"
#include "app/domain/entities/empleados/user_profile.h"
#include "app/presentation/screens/mandados/mandado_reglas.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace korvel::platform {
class LinkOpener;
}

namespace korvel::ui {

class CartProvider;

// What the errand form works with; the program fills it, tests hand in their own.
struct FormularioMandadoServicios {
    std::shared_ptr<data::MandadosRemoteDataSource> datos;
    std::shared_ptr<CartProvider> carrito;
    std::function<std::optional<domain::UserProfile>()> perfil;
    // Opens the customer selector; the chosen customer and address land in the cart.
    std::function<void(QWidget* desde)> seleccionarCliente;
    std::shared_ptr<platform::LinkOpener> enlaces;
};

// "Registro de Mandado Manual": an errand registered by hand, stored as an order with its folio and delivery
// code, which the customer may then get by WhatsApp.
class FormularioMandadoScreen : public QWidget {
    Q_OBJECT
public:
    explicit FormularioMandadoScreen(FormularioMandadoServicios servicios, QWidget* parent = nullptr);

    void agregarTarea(const QString& texto);
    void guardarMandado();
    const QStringList& tareas() const { return _tareas; }
    bool guardando() const { return _guardando; }
    const std::optional<QString>& idFlotilla() const { return _idFlotilla; }
    const std::optional<QString>& idOperador() const { return _idOperador; }
    // The success dialog while it is open.
    QDialog* dialogoExito() const { return _dialogo; }

private:
    struct Intento {
        QString huella;
        data::NuevoMandado mandado;
    };

    void resolverFlotilla();
    void dibujarCliente();
    void dibujarTareas();
    void dibujarCostos();
    void actualizarBoton();
    mandado::Formulario formulario() const;
    void mostrarDialogoExito(const QString& telefono, const QString& pin, const QString& folio);
    void cerrarFormulario();

    FormularioMandadoServicios _s;
    QStringList _tareas;
    bool _guardando = false;
    std::optional<QString> _idFlotilla;
    std::optional<QString> _idOperador;
    std::optional<Intento> _intento;

    QVBoxLayout* _cliente = nullptr;
    QWidget* _clienteContenido = nullptr;
    QPushButton* _seleccionar = nullptr;
    QLineEdit* _origen = nullptr;
    QLineEdit* _link = nullptr;
    QLineEdit* _nuevaTarea = nullptr;
    QLabel* _cuentaTareas = nullptr;
    QVBoxLayout* _listaTareas = nullptr;
    QWidget* _tareasContenido = nullptr;
    QLineEdit* _costo = nullptr;
    std::vector<QPushButton*> _opcionesCosto;
    QPushButton* _registrar = nullptr;
    QPointer<QDialog> _dialogo;
};

} // namespace korvel::ui
