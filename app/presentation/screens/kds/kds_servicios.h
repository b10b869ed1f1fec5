#pragma once

#include "app/core/json/json.h"
#include "app/core/utils/subscription.h"
#include "app/core/utils/temporizador.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/estaciones/estacion_cocina.h"
#include "app/domain/entities/kds/ticket_kds.h"
#include "app/domain/enums/user_role.h"
#include "app/presentation/screens/kds/kds_acciones.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace korvel::ui {

class NotificationBadge;

// Everything the kitchen displays read and call, as plain callables so each can be a fake in tests.
struct KdsServicios {
    using OnTickets = std::function<void(const std::vector<domain::TicketKds>&)>;
    using OnError = std::function<void(const QString&)>;

    // The live tickets of a business (the sales repository's streamKds); lists arrive on the GUI thread.
    std::function<core::Subscription(const QString& idNegocio, OnTickets, OnError)> stream;
    std::function<std::optional<QString>()> idNegocio;
    // The operator's role, else the profile's.
    std::function<std::optional<domain::UserRole>()> rol;
    std::function<std::optional<domain::Empleado>()> operador;
    std::function<std::optional<domain::EstacionCocina>()> cocinaFijada;
    // A station id is pinned to this device (whether or not a station still has it).
    std::function<bool()> dispositivoFijado;
    std::function<std::vector<domain::EstacionCocina>()> cocinas;
    // Unpins the device's kitchen station ("Salir de KDS").
    std::function<void()> liberarCocina;
    // "baja", "media" or "alta".
    std::function<QString()> demanda;
    // The business's historical orders per weekday and hour (the forecast banner's rows).
    std::function<std::vector<core::json::Json>()> estadisticasDemanda;
    std::function<bool()> moduloImpresoras;
    std::function<QString()> modoKds;
    std::function<int()> notificaciones;
    // Keeps the bell's badge on the inbox's count while both live; none: the count follows the board's renders.
    std::function<void(NotificationBadge*)> seguirNotificaciones;
    std::function<void(QWidget*)> abrirNotificaciones;
    // Blocking; run off the GUI thread. A failure (the feed write included) throws.
    std::function<void(const QString& claveItem, const QString& idNegocio, const QString& idVenta, bool preparado)>
        marcarItem;
    std::function<void(const QString& idNegocio, const QString& idVenta)> regresarAKds;
    KdsAccionesServicios acciones;
    // The pending-prints chip of the header; none: no chip.
    std::function<QWidget*()> chipPendientes;
    // State holders whose change re-resolves the viewer and the lists.
    std::vector<QPointer<QObject>> avisadores;

    std::function<QDateTime()> ahora = [] { return QDateTime::currentDateTime(); };
    core::FabricaTemporizadores temporizadores = core::temporizadorQt;
};

} // namespace korvel::ui
