#pragma once

#include "app/platform/documents/file_dialog_service.h"

namespace korvel::platform {

// QFileDialog in save mode, starting in the folder of a suggested full path, else in the user's pictures folder.
class QtFileDialogService final : public FileDialogService {
public:
    void elegirRutaGuardado(QWidget* padre, const QString& titulo, const QString& nombreSugerido,
                            const QString& extension, AlElegir alElegir) override;
};

} // namespace korvel::platform
