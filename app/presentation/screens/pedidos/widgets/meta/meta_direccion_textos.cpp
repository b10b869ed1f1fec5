/*
 * Turns an order and its delivery contact into map and chat links and into the Spanish text that
 * goes to a driver. The contact lines are built once and shared: the basic copy is those lines
 * alone, while the full message puts them between the heading and the products and ends with the
 * amounts to collect. The functions keep no state and touch no widget; a missing value drops its
 * line or is replaced by a neutral word. Amounts are worked out in whole centavos and become text
 * last.
 */
#include "app/presentation/screens/pedidos/widgets/meta/meta_direccion_textos.h"

#include "app/core/utils/enlaces_externos.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/domain/services/claves_telefono.h"

#include <algorithm>
#include <cstdint>

namespace korvel::ui::meta_direccion {

using domain::Venta;

namespace {

// Treats blank text as absent, so callers test one condition: "  Ana " gives "Ana", while "   "
// gives no value.
std::optional<QString> recortado(const std::optional<QString>& t) {
    if (!t || t->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return t->trimmed();
}

QString dinero(std::int64_t centavos) {
    return core::formatMetaMoney(core::desdeCentavos(centavos));
}

const QString kRegla(32, u'-');

} // namespace

// Both coordinates are needed for a point search. With only one of them the result falls back to
// the destination link, and a blank link gives none.
std::optional<QString> resolverMapsUrl(const Venta& v) {
    if (v.latitudEntrega && v.longitudEntrega) {
        return core::EnlacesExternos().mapaBusquedaBase + QStringLiteral("?api=1&query=") +
               core::formatShortestReal(*v.latitudEntrega) + u',' + core::formatShortestReal(*v.longitudEntrega);
    }
    return recortado(v.linkDestino);
}

// Differs from resolverMapsUrl only without a complete point: the link is returned untrimmed, so a
// link of blanks still yields a value here but none there.
std::optional<QString> enlaceChipMaps(const Venta& v) {
    if (v.latitudEntrega && v.longitudEntrega) {
        return resolverMapsUrl(v);
    }
    if (v.linkDestino && !v.linkDestino->isEmpty()) {
        return v.linkDestino;
    }
    return std::nullopt;
}

std::optional<QString> enlaceWhatsAppReceptor(const Venta& v) {
    const auto numero = domain::telefonoWhatsApp52(v.telefonoDestinatario.value_or(QString()));
    if (!numero) {
        return std::nullopt;
    }
    // Without a name the greeting closes up: "Hola, te contactamos..." instead of "Hola Ana, te
    // contactamos...".
    const auto nombre = recortado(v.nombreDestinatario);
    const QString texto = QStringLiteral("Hola") + (nombre ? u' ' + *nombre : QString()) +
                          QStringLiteral(", te contactamos por tu pedido #") + v.folio + u'.';
    return core::EnlacesExternos().clickToChat(*numero, texto);
}

QStringList lineasContacto(const Venta& v, const ContactoEntrega& c) {
    QStringList l;
    if (const auto cliente = recortado(v.nombreClienteMostrador)) {
        l << QStringLiteral("👤 *Cliente:* ") + *cliente;
    }
    if (c.telCliente && !c.telCliente->isEmpty()) {
        l << QStringLiteral("📞 *Teléfono:* ") + *c.telCliente;
    }
    // Either datum is enough for the receiver's line. A phone alone is shown after "Otra persona",
    // and a name alone goes without the brackets. Both are used as given, with no trimming here.
    const bool hayNombre = c.nomRecibe && !c.nomRecibe->isEmpty();
    const bool hayTel = c.telRecibe && !c.telRecibe->isEmpty();
    if (hayNombre || hayTel) {
        l << QStringLiteral("👤 *Recibe:* ") + (hayNombre ? *c.nomRecibe : QStringLiteral("Otra persona")) +
                 (hayTel ? QStringLiteral(" (") + *c.telRecibe + u')' : QString());
    }
    if (const auto direccion = recortado(v.direccionEntregaSnapshot)) {
        l << QStringLiteral("📍 *Dirección:* ") + *direccion;
    }
    if (const auto mapa = resolverMapsUrl(v)) {
        l << QStringLiteral("🗺️ *Ubicación Maps:* ") + *mapa;
    }
    return l;
}

// Payments cover the food first and the delivery fee after it. Total 250, fee 50 and 220 paid:
// food is 200, so it owes 0; the remaining 20 goes to the fee, which still owes 30. The lines then
// show a 220 advance, 0 to pay at the business, 20 to collect at its till and 30 on delivery.
QStringList lineasCobro(const Venta& v) {
    const std::int64_t t = core::aCentavos(v.total);
    const std::int64_t e = core::aCentavos(v.costoEnvio);
    const std::int64_t comida = std::max<std::int64_t>(t - e, 0);
    std::int64_t pagado = core::aCentavos(v.montoPagado);
    // An order marked as paid may carry no paid amount. The amount received stands in for it, or
    // the whole total when that is absent too, so the driver is not told to collect a settled
    // order.
    if (v.estadoVenta == domain::EstadoVenta::pagada && pagado == 0) {
        pagado = v.montoRecibido ? core::aCentavos(*v.montoRecibido) : t;
    }
    const std::int64_t comidaDebe = std::max<std::int64_t>(comida - pagado, 0);
    // The upper bound is raised to at least 0 because std::clamp requires it not to be below the
    // lower one. The clamp also keeps any payment beyond food and fee out of the result.
    const std::int64_t envioPagado = std::clamp<std::int64_t>(pagado - comida, 0, std::max<std::int64_t>(e, 0));
    const std::int64_t envioDebe = std::max<std::int64_t>(e - envioPagado, 0);

    QStringList l;
    // A zero total does not count as paid here: with nothing paid either, it takes the last branch
    // and shows no payment note.
    if (pagado >= t && t > 0) {
        l << QStringLiteral("💵 *Total:* ") + dinero(t) + QStringLiteral(" (") +
                 (v.metodoPago ? domain::toWire(*v.metodoPago).toUpper() : QStringLiteral("PAGADO")) + u')';
    } else if (pagado > 0) {
        l << QStringLiteral("💵 *Total:* ") + dinero(t) + QStringLiteral(" (Anticipo: ") + dinero(pagado) + u')';
    } else {
        l << QStringLiteral("💵 *Total:* ") + dinero(t);
    }
    if (comidaDebe > 0) {
        l << QStringLiteral("🏪 *Pagar en el negocio:* ") + dinero(comidaDebe);
    } else {
        l << QStringLiteral("🏪 *Pagar en el negocio:* $0 (Comida pagada)");
        if (envioPagado > 0) {
            l << QStringLiteral("💵 *Cobrar en negocio (Caja):* ") + dinero(envioPagado) +
                     QStringLiteral(" (Envío transferido)");
        }
    }
    // The food still owed is counted here as well as in the line for the business. With 200 of
    // food, a 50 fee and nothing paid, the driver pays 200 there and collects 250 on delivery,
    // noted as 200 food plus 50 fee.
    const std::int64_t alEntregar = comidaDebe + envioDebe;
    if (alEntregar > 0) {
        QString nota;
        // The note tells food from fee, so an order without a fee needs none.
        if (e > 0) {
            if (comidaDebe > 0 && envioDebe > 0) {
                nota = QStringLiteral(" (") + dinero(comidaDebe) + QStringLiteral(" comida + ") + dinero(envioDebe) +
                       QStringLiteral(" envío)");
            } else if (comidaDebe == 0 && envioDebe > 0) {
                nota = envioPagado > 0 ? QStringLiteral(" (Restante de envío)") : QStringLiteral(" (Tarifa de envío)");
            } else if (comidaDebe > 0 && envioDebe == 0) {
                nota = QStringLiteral(" (Comida restante)");
            }
        }
        l << QStringLiteral("🛵 *Cobrar al entregar:* ") + dinero(alEntregar) + nota;
    } else {
        l << QStringLiteral("🛵 *Cobrar al entregar:* $0 (Pedido pagado)");
    }
    return l;
}

QString mensajeRepartidor(const Venta& v, const Drafts& drafts, const ContactoEntrega& c) {
    QStringList l;
    l << QStringLiteral("📦 *PEDIDO #") + v.folio + u'*';
    l << kRegla;
    l << lineasContacto(v, c);
    if (!drafts.empty() && !v.detalles.empty()) {
        // The leading line break, added to the one from the join, leaves an empty line above the
        // products.
        l << QStringLiteral("\n🛒 *Productos:*");
        for (const auto& linea : v.detalles) {
            // Lines are matched to drafts by idDetalle, not by position. A line without a draft,
            // or with an unnamed one, is still listed with its quantity as "Producto".
            const auto d = std::find_if(drafts.begin(), drafts.end(),
                                        [&](const auto& par) { return par.first == linea.idDetalle; });
            QString nombre = QStringLiteral("Producto");
            QString variante;
            if (d != drafts.end()) {
                if (!d->second.nombreProducto.isEmpty()) {
                    nombre = d->second.nombreProducto;
                }
                variante = d->second.nombreVariante.value_or(QString());
            }
            l << QStringLiteral("• ") + QString::number(linea.cantidad) + QStringLiteral("x ") + nombre +
                     (variante.isEmpty() ? QString() : QStringLiteral(" (") + variante + u')');
        }
    }
    l << kRegla;
    l << lineasCobro(v);
    return l.join(u'\n').trimmed();
}

QString datosBasicos(const Venta& v, const ContactoEntrega& c) {
    return lineasContacto(v, c).join(u'\n').trimmed();
}

} // namespace korvel::ui::meta_direccion
