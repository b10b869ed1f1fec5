#pragma once

#include "app/domain/entities/catalogo/menu_ai_extraido.h"
#include "app/domain/services/catalogo/plan_importacion_menu.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace korvel::data {
class MenuAiService;
class MenuImportador;
} // namespace korvel::data
namespace korvel::platform {
class FileDialogService;
}

namespace korvel::ui {

enum class MenuOnboardingStatus {
    initial,
    processing,
    success,
    error
};

// A picked photo of the menu: the prepared file and its name.
struct ImagenMenu {
    QString ruta;
    QString nombre;
};

// The menu import a new business goes through before its first sale: the picked photos or PDF, the
// extraction, the menu the administrator reviews and edits, and the creation of the catalogue from it.
// Long-lived (the container's), so files and menu survive leaving the screen. Every photo is sent on its
// own and the menus merged by category name. The ids a confirm stores the menu under are made once and kept
// with the menu, so a confirm repeated after a failure writes the same rows. Nothing is stored before
// confirm. GUI thread only; the calls run on one worker thread, one at a time.
class MenuOnboardingProvider : public QObject {
    Q_OBJECT
public:
    MenuOnboardingProvider(std::shared_ptr<data::MenuAiService> servicio,
                           std::shared_ptr<platform::FileDialogService> archivos, QObject* parent = nullptr);
    ~MenuOnboardingProvider() override;

    MenuOnboardingStatus status() const { return _status; }
    const std::optional<QString>& errorText() const { return _error; }
    const std::optional<domain::MenuAiExtraido>& menuExtraido() const { return _menu; }
    const std::vector<ImagenMenu>& imagenes() const { return _imagenes; }
    const std::optional<QString>& pdf() const { return _pdf; }
    const domain::IdsMenu& ids() const { return _ids; }
    bool hayArchivos() const { return !_imagenes.empty() || _pdf.has_value(); }

    // The open-file dialog seleccionarPdf uses (tests hand in a recording one).
    void setArchivos(std::shared_ptr<platform::FileDialogService> archivos) { _archivos = std::move(archivos); }

    void agregarImagenes(const std::vector<ImagenMenu>& imagenes);
    void eliminarImagen(int index);
    void seleccionarPdf(QWidget* padre);
    void eliminarPdf();
    void limpiarArchivos();
    void procesarMenuConIA();

    void actualizarCategoriaNombre(int categoria, const QString& nombre);
    void eliminarCategoria(int categoria);
    void actualizarProducto(int categoria, int producto, const domain::ProductoExtraido& nuevo);
    void eliminarProducto(int categoria, int producto);

    // Stores the reviewed menu for `idNegocio` and marks it onboarded; `listo` gets true when all was
    // stored. On failure the menu, the edits and the ids stay for another try.
    void confirmarYCrearCatalogo(std::shared_ptr<data::MenuImportador> importador, const QString& idNegocio,
                                 std::function<void(bool)> listo);

    // MIME type by the file name's extension: "image/png" for png, else "image/jpeg".
    static QString mimeDeImagen(const QString& nombre);

signals:
    void changed();

private:
    void notificar() { emit changed(); }

    std::shared_ptr<data::MenuAiService> _servicio;
    std::shared_ptr<platform::FileDialogService> _archivos;
    QThreadPool _hilo;
    MenuOnboardingStatus _status = MenuOnboardingStatus::initial;
    std::optional<QString> _error;
    std::optional<domain::MenuAiExtraido> _menu;
    domain::IdsMenu _ids;
    std::vector<ImagenMenu> _imagenes;
    std::optional<QString> _pdf;
};

} // namespace korvel::ui
