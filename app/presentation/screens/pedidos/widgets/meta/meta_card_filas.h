#pragma once

#include "app/domain/entities/ventas/solicitud_cancelacion.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/enums/user_role.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace korvel::ui::meta_card {

// What a row's button does; the card maps each to its dialog.
enum class AccionFila {
    ninguna,
    cambiarCita,
    asignarMesa,
    editarPropina,
    asignarRepartidor,
    cambiarMetodoPago,
};

// The object name of an action's button ("cambiarMetodoPago").
QString nombreAccion(AccionFila accion);

enum class TonoFila {
    normal,
    azul,
    verde,
    gris,
    ambar,
};

// One labelled row of the card. A phone row (`esTelefono`) shows its number and, when `chipWhatsApp`, the chip.
struct FilaMeta {
    QString clave;
    QString icono;
    QString etiqueta;
    QString valor;
    TonoFila tono = TonoFila::normal;
    QString etiquetaAccion;
    AccionFila accion = AccionFila::ninguna;
    bool esTelefono = false;
    bool chipWhatsApp = false;
    bool operator==(const FilaMeta&) const = default;
};

// What the rows read besides the order: facts of the state holders, taken when the card is built.
struct HechosMeta {
    std::optional<domain::UserRole> rol;
    std::optional<QString> atendidoPor;
    bool ticketImpreso = false;
    bool esAutolavado = false;
    QDateTime ahora;
};

bool esAgendado(const domain::Venta& venta);
bool entregaADomicilio(const domain::Venta& venta);
bool esMandado(const domain::Venta& venta);
bool esActivo(const domain::Venta& venta);

// "03:05 PM", "12:30 AM".
QString hora12(const QTime& hora);
// "5 de marzo de 2025".
QString fechaLarga(const QDate& fecha);
QString tipoLabel(const domain::Venta& venta);

// The chip beside a number: a role that talks to customers and a number with at least 10 digits.
bool muestraChipWhatsApp(const std::optional<domain::UserRole>& rol, const QString& telefono);

// The rows of the card, in their order; `ocultarVehiculo` when a vehicle card stands beside it.
std::vector<FilaMeta> filas(const domain::Venta& venta, const HechosMeta& hechos, bool ocultarVehiculo);

// The amber banner of a request waiting for the administrator.
QString textoSolicitudPendiente(const domain::SolicitudCancelacion& solicitud);

// What follows the rows.
enum class Pie {
    ninguno,
    mandado,
    direccion,
};
Pie pie(const domain::Venta& venta);

// Rows per line: two halves on the wide card with room for them.
int columnas(bool esDesktop, int ancho);

} // namespace korvel::ui::meta_card
