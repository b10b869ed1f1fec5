#pragma once

#include <QString>
#include <QStringList>

namespace korvel::data {

// The receipt photos of ledger entries, kept in one folder of the app's data: a picked picture is copied in
// under the SHA-256 of its bytes, and only files of that folder are ever opened. A path read from a shared
// table may come from another machine or be crafted (a network path that would make the terminal contact
// another host): it is judged on its text alone and never touched unless it names a file of the folder.
// Thread-safe: importar runs on a worker.
class ComprobantesErpStore {
public:
    explicit ComprobantesErpStore(QString carpeta);

    // The extensions the picker offers (without the dot).
    static QStringList extensiones();

    // Copies the picture at `origen` into the folder (once per content) and returns its path there. Throws
    // core::KorvelException with a Spanish message when it is not a picture of the offered kinds or cannot be
    // read or written.
    QString importar(const QString& origen) const;
    // Whether `ruta` names a file of the folder, by its text: the folder's own path, a content-hash name and an
    // offered extension. Nothing on disk or on the network is consulted.
    bool esPropia(const QString& ruta) const;

    const QString& carpeta() const { return _carpeta; }

private:
    QString _carpeta;
};

} // namespace korvel::data
