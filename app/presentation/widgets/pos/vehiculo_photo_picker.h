#pragma once

#include "app/platform/media/image_picker.h"

#include <QDialog>
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QStackedLayout;

namespace korvel::ui {

// The source sheet of the vehicle photo: camera or gallery; closing it otherwise chooses nothing.
class OrigenFotoSheet : public QDialog {
    Q_OBJECT
public:
    explicit OrigenFotoSheet(QWidget* parent = nullptr);
    std::optional<platform::OrigenImagen> origen() const { return _origen; }

private:
    std::optional<platform::OrigenImagen> _origen;
};

// An optional photo of the customer's vehicle: shows the photo picked now, else the vehicle's stored one, else a
// box to take one. It only picks: its owner keeps the picked file (through `alCambiar`) and uploads it on
// confirmation. The X drops the picked photo (the stored one shows again); the stored one is never removed here.
class VehiculoPhotoPicker : public QWidget {
    Q_OBJECT
public:
    using AlCambiar = std::function<void(std::optional<QString> archivo)>;

    VehiculoPhotoPicker(std::shared_ptr<platform::ImagePicker> picker, AlCambiar alCambiar, QWidget* parent = nullptr);

    // The owner's values; a blank URL counts as none.
    void setValores(const std::optional<QString>& fotoElegida, const std::optional<QString>& fotoGuardadaUrl);

    // Opens the source sheet (non-blocking); a chosen source asks the picker.
    void seleccionarOrigen();

    QPushButton* botonCambiar() const { return _cambiar; }
    QPushButton* botonQuitar() const { return _quitar; }
    QPushButton* botonVacio() const { return _vacio; }
    bool mostrandoFoto() const;
    // The picture the box shows (null while none is loaded).
    const QImage& imagenMostrada() const { return _imagen; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elegir(platform::OrigenImagen origen);
    void mostrar();
    void pintar();

    std::shared_ptr<platform::ImagePicker> _picker;
    AlCambiar _alCambiar;
    std::optional<QString> _fotoElegida;
    std::optional<QString> _fotoGuardadaUrl;
    QImage _imagen;
    int _carga = 0;

    QStackedLayout* _pila = nullptr;
    QPushButton* _vacio = nullptr;
    QWidget* _caja = nullptr;
    QLabel* _foto = nullptr;
    QPushButton* _cambiar = nullptr;
    QPushButton* _quitar = nullptr;
};

} // namespace korvel::ui
