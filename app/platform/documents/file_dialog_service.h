#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace korvel::platform {

// The platform's file dialogs: where to save a file, and which files to open.
class FileDialogService {
public:
    // Called once with the chosen path, or nothing when the user cancelled.
    using AlElegir = std::function<void(std::optional<QString> ruta)>;
    // Called once with the chosen paths, empty when the user cancelled.
    using AlAbrir = std::function<void(QStringList rutas)>;

    virtual ~FileDialogService() = default;
    // Asks where to save a file with the allowed `extension` (without the dot), proposing `nombreSugerido` (a full
    // path: that file in its folder). Returns at once; the answer comes through `alElegir`.
    virtual void elegirRutaGuardado(QWidget* padre, const QString& titulo, const QString& nombreSugerido,
                                    const QString& extension, AlElegir alElegir) = 0;
    // Asks for an existing file (several with `varios`) with one of `extensiones` (without the dot, "pdf").
    // Returns at once; the answer comes through `alAbrir`. A service without open dialogs answers as a cancel.
    virtual void elegirArchivosAbrir(QWidget* padre, const QString& titulo, const QStringList& extensiones, bool varios,
                                     AlAbrir alAbrir) {
        (void)padre;
        (void)titulo;
        (void)extensiones;
        (void)varios;
        alAbrir({});
    }
};

} // namespace korvel::platform
