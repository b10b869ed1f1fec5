#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace korvel::platform {

enum class OrigenImagen {
    camara,
    galeria
};

// The device's image picker: one picture from the camera or from the files, handed back as a JPEG file (quality
// 80, scaled down to at most 1200×1200 keeping its proportions) on the device. Cancelling gives none; a failure
// (no camera, a file that is not a picture) throws PlatformException with a text for the user.
class ImagePicker {
public:
    static constexpr int kLadoMaximo = 1200;
    static constexpr int kCalidadJpeg = 80;

    virtual ~ImagePicker() = default;
    virtual std::optional<QString> pickImage(QWidget* parent, OrigenImagen origen) = 0;

    // Re-encodes the picture at `archivo` as a JPEG in the temporary folder under those bounds; returns its path.
    static QString prepararJpeg(const QString& archivo);
};

// Desktop: the gallery is a file dialog over the pictures folder; this machine has no camera.
class DesktopImagePicker : public ImagePicker {
public:
    std::optional<QString> pickImage(QWidget* parent, OrigenImagen origen) override;
};

} // namespace korvel::platform
