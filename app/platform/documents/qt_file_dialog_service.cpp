#include "app/platform/documents/qt_file_dialog_service.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <memory>

namespace korvel::platform {

void QtFileDialogService::elegirRutaGuardado(QWidget* padre, const QString& titulo, const QString& nombreSugerido,
                                             const QString& extension, AlElegir alElegir) {
    auto* dialogo = new QFileDialog(padre, titulo);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->setAcceptMode(QFileDialog::AcceptSave);
    dialogo->setFileMode(QFileDialog::AnyFile);
    dialogo->setDefaultSuffix(extension);
    dialogo->setNameFilter(QStringLiteral("%1 (*.%2)").arg(extension.toUpper(), extension));
    // A suggested full path starts the dialog in its folder; a bare name in the user's pictures.
    const QFileInfo sugerido(nombreSugerido);
    if (sugerido.isAbsolute()) {
        dialogo->setDirectory(sugerido.absolutePath());
        dialogo->selectFile(sugerido.fileName());
    } else {
        dialogo->setDirectory(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
        dialogo->selectFile(nombreSugerido);
    }
    // One answer per dialog: a path when accepted, nothing when it closes any other way.
    auto respuesta = std::make_shared<AlElegir>(std::move(alElegir));
    QObject::connect(dialogo, &QFileDialog::fileSelected, dialogo, [respuesta](const QString& ruta) {
        if (*respuesta) {
            auto r = std::exchange(*respuesta, {});
            r(ruta.isEmpty() ? std::nullopt : std::optional<QString>(ruta));
        }
    });
    QObject::connect(dialogo, &QDialog::finished, dialogo, [respuesta] {
        if (*respuesta) {
            std::exchange(*respuesta, {})(std::nullopt);
        }
    });
    dialogo->open();
}

} // namespace korvel::platform
