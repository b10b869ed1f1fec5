#pragma once

#include "app/core/utils/enlaces_externos.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace korvel::platform {
class LinkOpener;
}

namespace korvel::ui {
class ErpProvider;
class ProveedoresProvider;
} // namespace korvel::ui

namespace korvel::ui::erp {

class RegistroConsolaErp;

// What the supplier screens and form reach.
struct ProveedoresServicios {
    std::shared_ptr<ProveedoresProvider> proveedores;
    std::shared_ptr<ErpProvider> erp;
    // The signed-in profile's business id (empty without one).
    std::function<QString()> negocio;
    std::shared_ptr<platform::LinkOpener> enlaces;
    core::EnlacesExternos direcciones;
    std::shared_ptr<RegistroConsolaErp> registro;

    QString idNegocio() const { return negocio ? negocio() : QString(); }
    // Opens a call or chat address when the platform says it can; nothing otherwise.
    void abrirSiSePuede(const QUrl& direccion) const;
    void abrirLlamada(const QString& telefono) const;
    void abrirWhatsapp(const QString& telefono) const;
};

} // namespace korvel::ui::erp
