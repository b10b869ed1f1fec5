#pragma once

#include "app/core/services/package_info.h"

#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace korvel::platform {
class LinkOpener;
}

namespace korvel::ui {

// "ACERCA DE": the application's version and the maker's terms and privacy pages.
class AcercaDeCard : public QWidget {
    Q_OBJECT

public:
    struct Servicios {
        // Absent when the package information cannot be read.
        std::function<std::optional<core::PackageInfo>()> version;
        std::shared_ptr<platform::LinkOpener> enlaces;
        // The maker's web site; the pages are "/korvel/terminos" and "/korvel/privacidad" under it.
        QString sitioWeb;
    };

    explicit AcercaDeCard(Servicios servicios, QWidget* parent = nullptr);

    // "v1.4.2 (compilación 57)", "v1.4.2" when the build number is blank, "Versión no disponible" without one.
    static QString textoVersion(const std::optional<core::PackageInfo>& info, const QString& compilacion);

    QString versionMostrada() const;
    static QUrl direccion(const QString& sitioWeb, const QString& ruta);

private:
    void abrirEnlace(const QString& ruta);

    Servicios _s;
    QLabel* _version = nullptr;
};

} // namespace korvel::ui
