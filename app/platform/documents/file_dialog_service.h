#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace korvel::platform {

// The platform's save-file dialog.
class FileDialogService {
public:
    // Called once with the chosen path, or nothing when the user cancelled.
    using AlElegir = std::function<void(std::optional<QString> ruta)>;

    virtual ~FileDialogService() = default;
    // Asks where to save a file with the allowed `extension` (without the dot), proposing `nombreSugerido` (a full
    // path: that file in its folder). Returns at once; the answer comes through `alElegir`.
    virtual void elegirRutaGuardado(QWidget* padre, const QString& titulo, const QString& nombreSugerido,
                                    const QString& extension, AlElegir alElegir) = 0;
};

} // namespace korvel::platform
