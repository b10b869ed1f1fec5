/*
 * Builds the WhatsApp texts for an order as a list of lines joined with line breaks: a full
 * message for the customer and a shorter summary. Both take their item lines, status label and
 * amounts from the same local helpers, so the two texts agree on them. Item names come from
 * optional line records, which can be loaded beforehand through a loader function. Phone cleaning
 * and link building are separate steps that the caller combines with the finished message.
 */
#include "app/domain/services/whatsapp_helper.h"

#include "app/core/utils/formatters.h"
#include "app/domain/entities/negocio/negocio.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"
#include "app/domain/repositories/ventas_repository.h"

#include <QStringList>

#include <algorithm>

namespace korvel::domain {

namespace {

// Written as escapes so that the source file's encoding does not matter. Characters above U+FFFF
// take two UTF-16 units, hence strings and not single QChar values.
const QString kSaludo = QString::fromUtf16(u"\U0001F44B");
const QString kFiesta = QString::fromUtf16(u"\U0001F389");
const QString kAuto = QString::fromUtf16(u"\U0001F697");
const QString kBurbujas = QString::fromUtf16(u"\U0001FAE7");
const QString kDestellos = QString::fromUtf16(u"\u2728");
const QString kJabon = QString::fromUtf16(u"\U0001F9FC");
const QString kPortapapeles = QString::fromUtf16(u"\U0001F4CB");
const QString kChincheta = QString::fromUtf16(u"\U0001F4CC");
// The trailing U+FE0F asks for the colour emoji form of a character that also has a plain text
// form.
const QString kBolsas = QString::fromUtf16(u"\U0001F6CD\uFE0F");
const QString kPalomita = QString::fromUtf16(u"\u2705");
const QString kBolsaDinero = QString::fromUtf16(u"\U0001F4B0");
const QString kUbicacion = QString::fromUtf16(u"\U0001F4CD");
const QString kMapa = QString::fromUtf16(u"\U0001F5FA\uFE0F");
const QString kCelular = QString::fromUtf16(u"\U0001F4F2");

bool hasText(const std::optional<QString>& value) {
    return value && !value->trimmed().isEmpty();
}

// Whether the order travels to the customer (decides "entrega" or "recoger" in the wording).
bool esEnvio(const Venta& venta) {
    switch (venta.tipoEntrega) {
    case TipoEntrega::domicilio:
        return true;
    case TipoEntrega::llevar:
        // For takeaway orders an explicit subtype decides before the address or the fee is looked
        // at, so a "pasa" order is a pickup even if it has an address.
        if (venta.subTipoEntrega == u"domicilio") {
            return true;
        }
        if (venta.subTipoEntrega == u"pasa") {
            return false;
        }
        // Without a known subtype, a delivery address or a positive shipping cost marks the order
        // as a delivery.
        return hasText(venta.idDireccion) || venta.costoEnvio > 0;
    default:
        return false;
    }
}

// Either sign is enough: a snapshot that holds something other than null, or a vehicle id that is
// not blank.
bool esAutolavado(const Venta& venta) {
    return (venta.vehiculoSnapshot && !venta.vehiculoSnapshot->is_null()) || hasText(venta.idVehiculoCliente);
}

// Turns a failure to describe the vehicle into "no description", so the message can still be
// composed with its wording for an unnamed vehicle.
std::optional<QString> descripcionVehiculo(const Venta& venta) {
    try {
        return venta.vehiculoDescripcion();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The switch has no default, which lets compilers warn when a new state lacks a label; a value
// outside the enum gives an empty text.
QString etiquetaEstado(EstadoPedido estado) {
    switch (estado) {
    case EstadoPedido::recibido:
        return QStringLiteral("Recibido");
    case EstadoPedido::enPreparacion:
        return QStringLiteral("En preparación");
    case EstadoPedido::preparado:
        return QStringLiteral("Listo para entrega / recoger");
    case EstadoPedido::enCamino:
        return QStringLiteral("En camino");
    case EstadoPedido::repartidorEnPuerta:
        return QStringLiteral("Repartidor en puerta");
    case EstadoPedido::entregado:
        return QStringLiteral("Entregado");
    case EstadoPedido::cancelado:
        return QStringLiteral("Cancelado");
    }
    return {};
}

bool estaPagada(const Venta& venta) {
    return venta.estadoVenta == EstadoVenta::pagada;
}

// Never negative: a total of 150 with 50 paid leaves 100, and with 200 paid it leaves 0.
double montoPendiente(const Venta& venta) {
    return std::max(0.0, venta.total - venta.montoPagado);
}

// A missing business and a blank name both give an empty string, so callers need only one check.
QString nombreNegocio(const Negocio* negocio) {
    return negocio ? negocio->nombre.trimmed() : QString();
}

// "• 2x Taco (Maíz)" for each line, names from the line records ("Producto" without one).
QStringList lineasDeArticulos(const Venta& venta, const DraftsPorDetalle* drafts) {
    QStringList lineas;
    for (const DetalleVenta& detalle : venta.detalles) {
        QString nombre = QStringLiteral("Producto");
        QString variante;
        if (drafts) {
            // Records are matched by line id and not by position, so their order and number may
            // differ from the sale's lines.
            const auto it = std::find_if(drafts->begin(), drafts->end(),
                                         [&](const auto& entrada) { return entrada.first == detalle.idDetalle; });
            if (it != drafts->end()) {
                nombre = it->second.nombreProducto;
                variante = it->second.nombreVariante.value_or(QString());
            }
        }
        // The name is appended after arg() has run, so a "%1" inside a product name stays plain
        // text.
        QString linea = QStringLiteral("• %1x ").arg(detalle.cantidad) + nombre;
        if (!variante.isEmpty()) {
            linea += QStringLiteral(" (") + variante + u')';
        }
        lineas.append(linea);
    }
    return lineas;
}

} // namespace

// The loader keeps a reference to the repository, which must outlive every copy of the returned
// function.
CargadorDrafts WhatsAppHelper::cargadorDe(VentasRepository& ventas) {
    return [&ventas](const QString& idVenta) { return ventas.getVentaParaEditar(idVenta).lineas; };
}

WhatsAppHelper::WhatsAppHelper(core::EnlacesExternos enlaces) : _enlaces(std::move(enlaces)) {}

// Assembles the blocks in reading order: greeting, order or vehicle status, items, payment,
// location, app link and farewell. Both pointers may be null. The ready wording follows esListo
// alone; the stored order state is printed only when esListo is false.
QString WhatsAppHelper::formatearMensaje(const DraftsPorDetalle* drafts, bool esListo, const Negocio* negocio,
                                         const Venta& venta) const {
    const QString nombre = venta.nombreClienteMostrador.value_or(QString()).trimmed();
    QString lugar = nombreNegocio(negocio);
    if (lugar.isEmpty()) {
        lugar = QStringLiteral("nuestro negocio");
    }
    // Computed once because the ready line, the payment line and the location heading all choose
    // their wording by it.
    const bool envio = esEnvio(venta);
    const QString estado = etiquetaEstado(venta.estadoPedido);

    QStringList m;
    // The asterisks around a text are WhatsApp's bold marks, so each opening one needs its closing
    // one, even where the two sit in different literals.
    m << (nombre.isEmpty() ? kSaludo + QStringLiteral(" ¡Hola!")
                           : kSaludo + QStringLiteral(" ¡Hola *") + nombre + "*!");

    if (!esAutolavado(venta)) {
        if (esListo) {
            m << kFiesta + QStringLiteral(" ¡Tu pedido *#") + venta.folio + QStringLiteral("* en *") + lugar +
                     (envio ? QStringLiteral("* ya está *LISTO* para entrega!")
                            : QStringLiteral("* ya está *LISTO PARA RECOGER* en mostrador!"));
        } else {
            m << kPortapapeles + QStringLiteral(" Te compartimos el estado de tu pedido *#") + venta.folio +
                     QStringLiteral("* en *") + lugar + QStringLiteral("*:");
            m << kChincheta + QStringLiteral(" *Estado:* ") + estado;
        }
    } else {
        const std::optional<QString> vehiculo = descripcionVehiculo(venta);
        if (esListo) {
            // Without a description of the vehicle the bold name is left out.
            const QString auto_ = vehiculo ? QStringLiteral(" ¡Tu auto *") + *vehiculo + QStringLiteral("* ya está")
                                           : QStringLiteral(" ¡Tu auto ya está");
            m << kFiesta + kAuto + auto_ + QStringLiteral(" *LISTO Y RELUCIENTE* en *") + lugar +
                     QStringLiteral("*! ") + kBurbujas + kDestellos;
            // The mat count is mentioned only when positive; zero leaves the line out altogether.
            if (venta.numeroTapetes > 0) {
                m << kJabon + QStringLiteral(" Tapetes colocados: *%1*").arg(venta.numeroTapetes);
            }
        } else {
            m << kAuto +
                     (vehiculo ? QStringLiteral(" Auto: *") + *vehiculo + QStringLiteral("* (Folio #")
                               : QStringLiteral(" Auto (Folio #")) +
                     venta.folio + u')';
            m << kChincheta + QStringLiteral(" *Estado:* ") + estado;
            if (venta.numeroTapetes > 0) {
                m << kJabon + QStringLiteral(" Tapetes registrados: *%1*").arg(venta.numeroTapetes);
            }
        }
    }
    // An empty entry becomes a blank line once the list is joined.
    m << QString();

    if (!venta.detalles.empty()) {
        m << kBolsas + QStringLiteral(" *Detalles del pedido:*");
        // Streaming a whole list appends each of its entries as a line of its own.
        m << lineasDeArticulos(venta, drafts);
        m << QString();
    }

    // A paid sale shows its full total and payment method. Any other state shows what is left
    // after partial payments, so a total of 150 with 50 paid asks for 100.
    if (estaPagada(venta)) {
        m << kPalomita + QStringLiteral(" *Pago:* ¡Tu pedido ya está pagado por ") +
                 etiquetaMetodoPago(venta.metodoPago) + QStringLiteral("! (") + core::formatMoney(venta.total) + u')';
    } else {
        m << kBolsaDinero +
                 (envio ? QStringLiteral(" *Total a pagar al recibir:* ")
                        : QStringLiteral(" *Total a pagar al recoger en mostrador:* ")) +
                 core::formatMoney(montoPendiente(venta)) + QStringLiteral(" en efectivo.");
    }
    m << QString();

    // Without a business the whole block goes, including its closing blank line, so no gap is left
    // in the message.
    if (negocio) {
        m << kUbicacion +
                 (envio ? QStringLiteral(" *Ubicación del negocio:*") : QStringLiteral(" *Ubicación para recoger:*"));
        const QString direccion = negocio->direccion.value_or(QString()).trimmed();
        if (!direccion.isEmpty()) {
            m << direccion;
        }
        // Coordinates are preferred for the map link but are used only when both are present;
        // otherwise the written address is searched. The test is for presence, so a coordinate of
        // 0 counts. With neither, only the heading remains.
        if (negocio->latitud && negocio->longitud) {
            m << kMapa + QStringLiteral(" Cómo llegar: ") +
                     _enlaces.busquedaMapa(core::Coordenadas{*negocio->latitud, *negocio->longitud});
        } else if (!direccion.isEmpty()) {
            m << kMapa + QStringLiteral(" Cómo llegar: ") + _enlaces.busquedaMapa(direccion);
        }
        m << QString();
    }

    m << kCelular + QStringLiteral(" Más detalles en la app: ") + _enlaces.descargaApp;
    m << QString();
    m << QStringLiteral("¡Te esperamos con gusto!");
    return m.join(u'\n');
}

// Has no greeting, vehicle or delivery wording. The same null rules hold for the line records and
// the business as in the full message.
QString WhatsAppHelper::formatearResumenParaCopiar(const DraftsPorDetalle* drafts, const Negocio* negocio,
                                                   const Venta& venta) const {
    QStringList m;
    QString titulo = kPortapapeles + QStringLiteral(" *Pedido #") + venta.folio + u'*';
    // A business without a name is simply left out of the title; no general phrase takes its place
    // here.
    if (const QString nombre = nombreNegocio(negocio); !nombre.isEmpty()) {
        titulo += QStringLiteral(" — ") + nombre;
    }
    m << titulo;
    m << kChincheta + QStringLiteral(" *Estado:* ") + etiquetaEstado(venta.estadoPedido);
    // The blank line belongs to the item block, so an order without lines keeps a single gap
    // between status and total.
    if (!venta.detalles.empty()) {
        m << QString();
        m << kBolsas + QStringLiteral(" *Lo que pediste:*");
        m << lineasDeArticulos(venta, drafts);
    }
    m << QString();
    m << (estaPagada(venta)
              ? kPalomita + QStringLiteral(" *Total pagado:* ") + core::formatMoney(venta.total)
              : kBolsaDinero + QStringLiteral(" *Total a pagar:* ") + core::formatMoney(montoPendiente(venta)));
    m << QString();
    m << kCelular + QStringLiteral(" *Más detalles en la app:* ") + _enlaces.descargaApp;
    return m.join(u'\n');
}

std::optional<DraftsPorDetalle> WhatsAppHelper::hidratarDraftsSiFaltan(const CargadorDrafts& cargar, const Venta& venta,
                                                                       const DraftsPorDetalle* drafts) {
    // Given records are copied and returned as they are; an empty list also counts as given and
    // triggers no load.
    if (drafts) {
        return *drafts;
    }
    // Calling an empty std::function throws, so a missing loader is treated like a sale with
    // nothing to load.
    if (venta.detalles.empty() || !cargar) {
        return std::nullopt;
    }
    try {
        return cargar(venta.idVenta);
    } catch (...) {
        // Without the records the lines read "Producto"; the message still goes out.
        return std::nullopt;
    }
}

QString WhatsAppHelper::telefonoWhatsApp(const QString& telefono) {
    QString digitos;
    for (const QChar c : telefono) {
        // Accepts ASCII digits only; QChar::isDigit would also let through digits of other
        // scripts.
        if (c >= u'0' && c <= u'9') {
            digitos.append(c);
        }
    }
    // "(555) 010-0199" becomes "525550100199". Any other length is returned unchanged, so a number
    // that already carries its country code does not get a second one.
    return digitos.size() == 10 ? QStringLiteral("52") + digitos : digitos;
}

// The digits are passed on as received, so the phone must go through telefonoWhatsApp first.
QString WhatsAppHelper::enlaceChat(const QString& digitosTelefono, const QString& mensaje) const {
    return _enlaces.clickToChat(digitosTelefono, mensaje);
}

} // namespace korvel::domain
