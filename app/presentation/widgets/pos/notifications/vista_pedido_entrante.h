#pragma once

#include "app/domain/entities/mesas/mesa.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace korvel::ui {

// What the incoming order's card reads at a render.
struct EntradaPedidoEntrante {
    // The expanded copy when loaded, else the listed order.
    domain::Venta venta;
    // The lines, absent until loaded.
    std::optional<std::vector<std::pair<QString, domain::DetalleVentaDraft>>> lineas;
    std::optional<double> totalPos;
    std::vector<domain::Mesa> mesas;
    int porcentajeAnticipo = 50;
    QDateTime ahora;
};

// The incoming order's card as texts: who ordered, how it is handed over, how long ago, what it holds and costs,
// what accepting does and how the customer is reached.
struct VistaPedidoEntrante {
    QString titulo;
    QString iniciales;
    // Index of the avatar's gradient, the same for the same order on every run.
    int degradado = 0;
    // The delivery kind, upper case ("PARA LLEVAR", "MESA TERRAZA 2").
    QString tipo;
    QString telefono;
    QString transcurrido;
    QString total;
    QString pago;
    bool pagoTransferencia = false;
    // One line, "Cargando detalles…" while the lines are missing.
    QString resumen;
    // Each line, then its options' row ("• Verde · Queso") when it has named options; empty while loading.
    QStringList lineas;
    QString direccion;
    QString recibe;
    // Transfer orders: the box's lines; empty for the others.
    QStringList avisoTransferencia;
    QString horario;
    QString aceptar;
    bool cancelado = false;
    // The compact strip of a cancelled order and the expanded box's reason line ("" without a reason).
    QString franjaCancelado;
    QString motivoCancelado;
    // Contact buttons: a WhatsApp link with its prepared message (transfer orders), or "Llamar" and a WhatsApp
    // link without a message (appointments); empty when the button does not apply.
    QString enlaceWhatsAppConMensaje;
    QStringList textoWhatsAppConMensaje;
    QString enlaceLlamar;
    QString enlaceWhatsApp;
};

VistaPedidoEntrante vistaPedidoEntrante(const EntradaPedidoEntrante& entrada);

// `sinNombre` without a name; one word: its first two characters; more: the first characters of the first two.
QString inicialesCliente(const std::optional<QString>& nombre, const QString& sinNombre = QStringLiteral("CL"));
// "hace unos instantes", "hace 5 min", "hace 3 h", "hace 2 d".
QString tiempoTranscurrido(const QDateTime& desde, const QDateTime& ahora);
// An appointment's deposit (its share of the total, to the centavo) and the balance left for the visit.
std::pair<double, double> anticipoCita(double total, int porcentaje);
// The phone's digits, the last 10 when there are more.
QString digitosContacto(const QString& telefono);
// The customer's chat: Mexico's 52 before the digits, the message (when there is one) as its text.
QString enlaceChatCliente(const QString& digitos, const QString& mensaje);

} // namespace korvel::ui
