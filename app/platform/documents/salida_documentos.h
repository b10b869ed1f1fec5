#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QObject;
class QWidget;

namespace korvel::platform {

class FileDialogService;
class LinkOpener;

// The one way documents (PDF reports, exports) leave the program. "Guardar" writes into the documents folder
// (the user's downloads folder, else documents); "Compartir" opens "Guardar como…" in that folder (there is no
// share sheet on the desktop); "Abrir" opens a file this program wrote, nothing else. Files are written whole
// on a worker; answers come back on the GUI thread.
class SalidaDocumentos {
public:
    struct Resultado {
        // The full path written; none when cancelled or failed.
        std::optional<QString> ruta;
        // The failure's text, naming where it could not write; empty on success or cancel.
        QString error;
        bool cancelado() const { return !ruta && error.isEmpty(); }
    };
    using AlTerminar = std::function<void(const Resultado&)>;

    // `carpeta` gives the folder to save in (tests use a temporary one); none: downloads, else documents.
    SalidaDocumentos(std::shared_ptr<FileDialogService> archivos, std::shared_ptr<LinkOpener> enlaces,
                     std::function<QString()> carpeta = {});

    // The user's downloads folder, else their documents folder; empty when the system names neither.
    static QString carpetaPredeterminada();
    QString carpeta() const;

    // Writes `bytes` as `nombre` in the folder, replacing a file of that name. `alTerminar` runs on
    // `contexto`'s thread unless `contexto` is gone.
    void guardar(QObject* contexto, const QString& nombre, const QByteArray& bytes, AlTerminar alTerminar);
    // "Guardar como…" over `padre`, starting in the folder with `nombre`; then writes the chosen file.
    void compartir(QWidget* padre, const QString& titulo, const QString& nombre, const QString& extension,
                   const QByteArray& bytes, AlTerminar alTerminar);
    // Opens a file written through this object (or otherwise marked as the program's own); false otherwise.
    bool abrir(const QString& ruta);

    // The file URL of a local path.
    static QUrl urlArchivo(const QString& ruta);

private:
    void escribir(QObject* contexto, const QString& ruta, const QByteArray& bytes, AlTerminar alTerminar);

    std::shared_ptr<FileDialogService> _archivos;
    std::shared_ptr<LinkOpener> _enlaces;
    std::function<QString()> _carpeta;
};

} // namespace korvel::platform
