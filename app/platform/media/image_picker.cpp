/*
 * Lets the user choose pictures from disk and turns each into a bounded JPEG in the temporary
 * folder. Both dialog paths end in prepararJpeg, which reads, shrinks, flattens and writes;
 * callers get the new file's path, not the chosen one's. Failures leave as PlatformException,
 * while a cancelled dialog gives an empty result.
 */
#include "app/platform/media/image_picker.h"

#include "app/platform/platform_exception.h"

#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QStandardPaths>
#include <QUuid>

namespace korvel::platform {

QString ImagePicker::prepararJpeg(const QString& archivo, const PedidoImagen& pedido) {
    QImageReader lector(archivo);
    // Applies the orientation stored in the file during the read, so the pixels written later are
    // already upright.
    lector.setAutoTransform(true);
    QImage imagen = lector.read();
    if (imagen.isNull()) {
        throw PlatformException(QStringLiteral("el archivo no es una imagen válida"));
    }
    const int lado = pedido.ladoMaximo;
    // Only shrinks: with lado 1200, a 4000x3000 picture becomes 1200x900 and an 800x600 one keeps
    // its size.
    if (imagen.width() > lado || imagen.height() > lado) {
        imagen = imagen.scaled(lado, lado, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (imagen.hasAlphaChannel()) {
        // JPEG keeps no transparency: lay the picture on white.
        QImage opaca(imagen.size(), QImage::Format_RGB32);
        opaca.fill(Qt::white);
        // The temporary painter ends with this statement, so opaca is no longer being painted on
        // when it is assigned below.
        QPainter(&opaca).drawImage(0, 0, imagen);
        imagen = opaca;
    }
    // A fresh UUID in the name keeps pictures prepared one after another from overwriting each
    // other.
    const QString destino =
        QDir(QDir::tempPath())
            .filePath(QStringLiteral("korvel_foto_%1.jpg").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    QImageWriter escritor(destino, "jpeg");
    escritor.setQuality(pedido.calidadJpeg);
    if (!escritor.write(imagen)) {
        throw PlatformException(QStringLiteral("no se pudo guardar la imagen: %1").arg(escritor.errorString()));
    }
    return destino;
}

QStringList ImagePicker::pickImages(QWidget* parent, const PedidoImagen& pedido) {
    const std::optional<QString> una = pickImage(parent, OrigenImagen::galeria, pedido);
    return una ? QStringList{*una} : QStringList{};
}

QStringList DesktopImagePicker::pickImages(QWidget* parent, const PedidoImagen& pedido) {
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QStringList archivos = QFileDialog::getOpenFileNames(parent, pedido.tituloDialogo, carpeta,
                                                               QStringLiteral("Imágenes (*.jpg *.jpeg *.png *.webp)"));
    QStringList preparadas;
    // An unreadable file throws out of the loop, so the caller gets no list rather than a partial
    // one.
    for (const QString& archivo : archivos) {
        preparadas << prepararJpeg(archivo, pedido);
    }
    return preparadas;
}

std::optional<QString> DesktopImagePicker::pickImage(QWidget* parent, OrigenImagen origen, const PedidoImagen& pedido) {
    if (origen == OrigenImagen::camara) {
        throw PlatformException(QStringLiteral("no hay cámara disponible en este equipo"));
    }
    // Qt's own dialog, always: the same on every desktop, and one a test can answer.
    QFileDialog dialogo(parent, pedido.tituloDialogo,
                        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                        QStringLiteral("Imágenes (*.jpg *.jpeg *.png *.webp)"));
    dialogo.setObjectName(QString::fromLatin1(kNombreDialogo));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return prepararJpeg(dialogo.selectedFiles().constFirst(), pedido);
}

} // namespace korvel::platform
