/*
 * Opens save and open dialogs without blocking and turns their signals into one answer per dialog.
 * The selection signal and the finished signal share the caller's callback; whichever comes first
 * takes it out, so the other finds it empty and does nothing.
 */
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
    // The dialog frees itself on closing, and the connections that hold the callback go with it.
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->setAcceptMode(QFileDialog::AcceptSave);
    dialogo->setFileMode(QFileDialog::AnyFile);
    // Added by the dialog when the user types a name without an extension. The filter below turns
    // "pdf" into "PDF (*.pdf)".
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
            // Emptying the shared callback before the call keeps it from running twice, even if it
            // opens an event loop that delivers the other signal.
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

// Follows the same single-answer scheme as saving, with an empty list standing for a cancel.
void QtFileDialogService::elegirArchivosAbrir(QWidget* padre, const QString& titulo, const QStringList& extensiones,
                                              bool varios, AlAbrir alAbrir) {
    auto* dialogo = new QFileDialog(padre, titulo);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->setAcceptMode(QFileDialog::AcceptOpen);
    dialogo->setFileMode(varios ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    QStringList patrones;
    for (const QString& extension : extensiones) {
        patrones << QStringLiteral("*.%1").arg(extension);
    }
    // All extensions share one filter: "png" and "jpg" give "PNG JPG (*.png *.jpg)".
    dialogo->setNameFilter(
        QStringLiteral("%1 (%2)").arg(extensiones.join(QLatin1Char(' ')).toUpper(), patrones.join(QLatin1Char(' '))));
    dialogo->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    auto respuesta = std::make_shared<AlAbrir>(std::move(alAbrir));
    QObject::connect(dialogo, &QFileDialog::filesSelected, dialogo, [respuesta](const QStringList& rutas) {
        if (*respuesta) {
            std::exchange(*respuesta, {})(rutas);
        }
    });
    QObject::connect(dialogo, &QDialog::finished, dialogo, [respuesta] {
        if (*respuesta) {
            std::exchange(*respuesta, {})({});
        }
    });
    dialogo->open();
}

} // namespace korvel::platform
