#pragma once

#include "app/domain/entities/ventas/contacto_entrega.h"
#include "app/domain/entities/ventas/solicitud_cancelacion.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"
#include "app/domain/enums/user_role.h"
#include "app/presentation/providers/registro_actividad_provider.h"

#include <QDateTime>
#include <QFuture>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace korvel::platform {
class Clipboard;
class LinkOpener;
} // namespace korvel::platform

namespace korvel::ui {

class RepartidoresLocalesProvider;

using DraftsMeta = std::vector<std::pair<QString, domain::DetalleVentaDraft>>;

// Who acts in a correction, for its activity entry.
struct ActorMeta {
    QString id;
    QString nombre;
    // The role enumeration's name ("cajero").
    QString rol;
};

// What the correction dialogs use. Blocking calls run off the GUI thread; a missing piece leaves its step out.
struct MetaDialogosServicios {
    std::function<std::optional<domain::UserRole>()> rol;
    // Replaces the method the order shows; the failure's text, or none on success.
    std::function<QFuture<std::optional<QString>>(const domain::Venta& venta, domain::MetodoPago metodo)>
        cambiarMetodoPago;
    // Blocking; throw on failure.
    std::function<void(const QString& idVenta, const QString& nombre)> asignarRepartidorLocal;
    std::function<void(const QString& idNegocio, const QString& idVenta, const QDateTime& cuando)> reprogramarCita;
    std::shared_ptr<RepartidoresLocalesProvider> repartidores;
    // The device's active business, else the profile's.
    std::function<std::optional<QString>()> negocioActivo;
    std::function<void(const RegistroActividadProvider::Evento& evento)> registrarEvento;
    std::function<ActorMeta()> actor;
    std::function<void()> refrescarPedidos;
    std::function<QDateTime()> ahora;
};

// What the address block and the errand rows use.
struct MetaDireccionServicios {
    // Blocking; never throws.
    std::function<domain::ContactoEntrega(const domain::Venta& venta)> resolverContacto;
    // Blocking; throws. Only the links given change.
    std::function<void(const QString& idVenta, const std::optional<QString>& linkDestino,
                       const std::optional<QString>& linkOrigen)>
        actualizarLinksMandado;
    std::shared_ptr<platform::LinkOpener> links;
    std::shared_ptr<platform::Clipboard> portapapeles;
};

// What the meta card reads of the state holders and what its rows open.
struct MetaCardServicios {
    std::function<std::optional<domain::UserRole>()> rol;
    std::function<std::optional<QString>(const domain::Venta& venta)> atendidoPor;
    std::function<bool(const domain::Venta& venta)> ticketImpreso;
    std::function<std::optional<domain::SolicitudCancelacion>(const QString& idVenta)> solicitudPendiente;
    std::function<bool(const domain::Venta& venta, const DraftsMeta& drafts)> esAutolavado;
    // Holders whose `changed()` rebuilds the card.
    std::vector<QPointer<QObject>> avisos;
    // The customer's WhatsApp message ("ready" form when `listo`).
    std::function<void(QWidget* contexto, const domain::Venta& venta, bool listo)> enviarWhatsApp;
    // The tip editor: the order with its new tip, or none when closed.
    std::function<QFuture<std::optional<domain::Venta>>(QWidget* contexto, const domain::Venta& venta)> editarPropina;
    std::function<QDateTime()> ahora;
    MetaDialogosServicios dialogos;
    MetaDireccionServicios direccion;
};

} // namespace korvel::ui
