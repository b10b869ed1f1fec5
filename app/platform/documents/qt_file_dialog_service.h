#pragma once

#include "app/platform/documents/file_dialog_service.h"

namespace korvel::platform {

// QFileDialog: saving starts in the folder of a suggested full path, else in the user's pictures folder.
class QtFileDialogService final : public FileDialogService {
public:
    void elegirRutaGuardado(QWidget* padre, const QString& titulo, const QString& nombreSugerido,
                            const QString& extension, AlElegir alElegir) override;
    // QFileDialog in open mode over the user's documents folder.
    void elegirArchivosAbrir(QWidget* padre, const QString& titulo, const QStringList& extensiones, bool varios,
                             AlAbrir alAbrir) override;
};

} // namespace korvel::platform
