/*
 * Saves documents to a default or chosen folder and opens those the program wrote. Both ways of
 * saving end in escribir(), which does the disk work on a thread pool and reports through a future
 * watcher. A successful write marks the path as the program's own, and abrir() relies on that
 * mark.
 */
#include "app/platform/documents/salida_documentos.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/hilos_propios.h"
#include "app/core/utils/traspaso.h"
#include "app/platform/documents/file_dialog_service.h"
#include "app/platform/documents/file_writer.h"
#include "app/platform/link_opener.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QStandardPaths>
#include <QThreadPool>
#include <QWidget>

namespace korvel::platform {

SalidaDocumentos::SalidaDocumentos(std::shared_ptr<FileDialogService> archivos, std::shared_ptr<LinkOpener> enlaces,
                                   std::function<QString()> carpeta)
    : _archivos(std::move(archivos)), _enlaces(std::move(enlaces)), _carpeta(std::move(carpeta)) {}

QString SalidaDocumentos::carpetaPredeterminada() {
    const QString descargas = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (!descargas.isEmpty()) {
        return descargas;
    }
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString SalidaDocumentos::carpeta() const {
    return _carpeta ? _carpeta() : carpetaPredeterminada();
}

QUrl SalidaDocumentos::urlArchivo(const QString& ruta) {
    return QUrl::fromLocalFile(ruta);
}

void SalidaDocumentos::guardar(QObject* contexto, const QString& nombre, const QByteArray& bytes,
                               AlTerminar alTerminar) {
    const QString destino = carpeta();
    // This answer arrives before guardar() returns, unlike the one from a write, so callers must
    // be ready for both.
    if (destino.isEmpty()) {
        alTerminar({std::nullopt, QStringLiteral("no hay carpeta de descargas ni de documentos")});
        return;
    }
    escribir(contexto, QDir(destino).filePath(nombre), bytes, std::move(alTerminar));
}

void SalidaDocumentos::compartir(QWidget* padre, const QString& titulo, const QString& nombre, const QString& extension,
                                 const QByteArray& bytes, AlTerminar alTerminar) {
    if (!_archivos) {
        alTerminar({std::nullopt, QStringLiteral("no se puede elegir dónde guardar")});
        return;
    }
    const QString destino = carpeta();
    // With no folder known, the bare name leaves the starting place to the dialog service.
    const QString sugerido = destino.isEmpty() ? nombre : QDir(destino).filePath(nombre);
    // The widget can be destroyed while the dialog is open; then nothing is written and alTerminar
    // is not called.
    QPointer<QWidget> yo(padre);
    _archivos->elegirRutaGuardado(padre, titulo, sugerido, extension,
                                  [this, yo, bytes, alTerminar](const std::optional<QString>& ruta) {
                                      if (!yo) {
                                          return;
                                      }
                                      if (!ruta) {
                                          // An empty result, with neither path nor error, is what
                                          // cancelado() recognises.
                                          alTerminar({});
                                          return;
                                      }
                                      escribir(yo, *ruta, bytes, alTerminar);
                                  });
}

void SalidaDocumentos::escribir(QObject* contexto, const QString& ruta, const QByteArray& bytes,
                                AlTerminar alTerminar) {
    // Being a child of contexto, the watcher dies with it, which drops the answer but not the
    // write. With a null contexto it has no parent and only the deleteLater() below frees it.
    auto* vigia = new QFutureWatcher<Resultado>(contexto);
    QObject::connect(vigia, &QFutureWatcherBase::finished, vigia, [vigia, alTerminar] {
        vigia->deleteLater();
        core::recibirTraspaso();
        const Resultado r = vigia->result();
        if (r.ruta) {
            // Marked before the answer goes out, so that alTerminar can call abrir() on the path
            // straight away.
            LinkOpener::markOwnFile(*r.ruta);
        }
        alTerminar(r);
    });
    // On the holder's own threads: a document half written when its screen goes is finished first.
    QThreadPool* hilos = contexto != nullptr ? core::hilosPropios(contexto) : QThreadPool::globalInstance();
    // The task copies the path and bytes and does not touch this object. Exceptions become a
    // Resultado inside it, so success and failure reach alTerminar the same way.
    vigia->setFuture(core::enHilo(hilos, [ruta, bytes]() -> Resultado {
        try {
            // A fresh account may have no downloads folder yet.
            QDir().mkpath(QFileInfo(ruta).absolutePath());
            escribirArchivo(ruta, bytes);
            return {ruta, {}};
        } catch (const core::KorvelException& e) {
            return {std::nullopt, e.message()};
        } catch (const std::exception& e) {
            return {std::nullopt, QStringLiteral("no se pudo escribir %1 (%2)").arg(ruta, QString::fromUtf8(e.what()))};
        }
    }));
}

bool SalidaDocumentos::abrir(const QString& ruta) {
    const QUrl url = urlArchivo(ruta);
    // The mark is checked before the opener is asked, so a path the program has not marked is
    // refused whatever its type.
    if (!_enlaces || !LinkOpener::isOwnFile(url) || !_enlaces->canOpen(url)) {
        return false;
    }
    return _enlaces->open(url);
}

} // namespace korvel::platform
