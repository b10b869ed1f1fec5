#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace korvel::platform {

enum class OrigenImagen {
    camara,
    galeria
};

// What a caller asks of one picture: the box it is scaled down into (keeping its proportions), the JPEG
// quality and the title of the file dialog.
struct PedidoImagen {
    int ladoMaximo = 1200;
    int calidadJpeg = 80;
    QString tituloDialogo;

    // A photo of a customer's vehicle.
    static PedidoImagen vehiculo() { return {1200, 80, QStringLiteral("Elegir foto del vehículo")}; }
    // A product's or a category's picture.
    static PedidoImagen catalogo() { return {1024, 85, QStringLiteral("Elegir imagen")}; }
    // Photos of a printed menu, read by the menu import.
    static PedidoImagen menu() { return {1600, 85, QStringLiteral("Elegir fotos del menú")}; }
};

// The device's image picker: one picture from the camera or from the files, handed back as a JPEG file on the
// device, within the asked bounds and quality. Cancelling gives none; a failure (no camera, a file that is not a
// picture) throws PlatformException with a text for the user.
class ImagePicker {
public:
    virtual ~ImagePicker() = default;
    virtual std::optional<QString> pickImage(QWidget* parent, OrigenImagen origen, const PedidoImagen& pedido) = 0;
    // Several pictures from the files at once, each prepared as pickImage does, in the order chosen; empty when
    // cancelled. By default one picture of the gallery.
    virtual QStringList pickImages(QWidget* parent, const PedidoImagen& pedido);

    // Re-encodes the picture at `archivo` as a JPEG in the temporary folder under those bounds; returns its path.
    static QString prepararJpeg(const QString& archivo, const PedidoImagen& pedido = PedidoImagen::vehiculo());
};

// Desktop: the gallery is a file dialog over the pictures folder; this machine has no camera.
class DesktopImagePicker : public ImagePicker {
public:
    // The object name of the open dialog, for whoever answers it without a person (the program's tests).
    static constexpr const char* kNombreDialogo = "selectorImagenEscritorio";

    std::optional<QString> pickImage(QWidget* parent, OrigenImagen origen, const PedidoImagen& pedido) override;
    QStringList pickImages(QWidget* parent, const PedidoImagen& pedido) override;
};

} // namespace korvel::platform
