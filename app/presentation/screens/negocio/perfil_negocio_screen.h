#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace korvel::platform {
class ImagePicker;
}

namespace korvel::ui {

class NegocioProvider;

// "Perfil del Negocio": the business's name, contact phone, logo and cover, saved through the business
// holder. Picked images stay pending, shown at once, until the save uploads them. While saving every input
// is disabled; a failed save keeps what was typed and picked. When another terminal changed the profile
// first, the fields take the fresh values and the holder's message says so.
class PerfilNegocioScreen : public QWidget {
    Q_OBJECT

public:
    PerfilNegocioScreen(std::shared_ptr<NegocioProvider> negocio, std::shared_ptr<platform::ImagePicker> picker,
                        QWidget* parent = nullptr);

    // The ten national digits a stored phone opens as ("+52 (55) 1234-5678" gives "5512345678").
    static QString digitosTelefono(const QString& almacenado);
    // The field's message, or empty when it is valid.
    static QString validarNombre(const QString& texto);
    static QString validarTelefono(const QString& texto);

    QLineEdit* campoNombre() const { return _nombre; }
    QLineEdit* campoTelefono() const { return _telefono; }
    QPushButton* botonGuardar() const { return _guardar; }

    enum class Imagen {
        logo,
        portada
    };
    // Picks an image for the logo or the cover (the sheet's only choice).
    void elegirImagen(Imagen cual);

private:
    void construirFormulario(QWidget* formulario);
    void refrescar();
    void llenarCampos();
    void guardar();
    void mostrarPendientes();

    std::shared_ptr<NegocioProvider> _negocio;
    std::shared_ptr<platform::ImagePicker> _picker;
    QStackedWidget* _paginas = nullptr;
    QWidget* _cargando = nullptr;
    QWidget* _formulario = nullptr;
    QLabel* _portada = nullptr;
    QLabel* _logo = nullptr;
    QPushButton* _botonPortada = nullptr;
    QPushButton* _botonLogo = nullptr;
    QLineEdit* _nombre = nullptr;
    QLabel* _errorNombre = nullptr;
    QLineEdit* _telefono = nullptr;
    QLabel* _errorTelefono = nullptr;
    QPushButton* _guardar = nullptr;
    QPushButton* _guardarCabecera = nullptr;
    bool _camposLlenos = false;
    bool _guardando = false;
    std::optional<QString> _logoPendiente;
    QByteArray _bytesLogo;
    std::optional<QString> _portadaPendiente;
    QByteArray _bytesPortada;
};

} // namespace korvel::ui
