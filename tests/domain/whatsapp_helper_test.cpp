/*
 * Checks the customer messages WhatsAppHelper writes for an order, the chat link that carries them
 * and the loading of the line names they need. formatearMensaje picks its wording from the ready
 * flag, the delivery type, the payment state and whether a vehicle is attached;
 * formatearResumenParaCopiar gives a shorter text. Product names come from drafts keyed by line
 * id, fetched through a loader when the caller has none. The fixture holds one unpaid order, which
 * the tests alter before formatting.
 */
#include "app/domain/entities/negocio/negocio.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"
#include "app/domain/services/whatsapp_helper.h"
#include "tests/support/mock_ventas_repository.h"
#include "tests/support/qstring_printer.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

#include <stdexcept>

namespace korvel::domain {
using namespace Qt::StringLiterals;
namespace json = core::json;
namespace {

domain::DetalleVenta linea(const QString& id, int cantidad) {
    domain::DetalleVenta d;
    d.idDetalle = id;
    d.cantidad = cantidad;
    return d;
}

domain::DetalleVentaDraft draft(const QString& producto, std::optional<QString> variante = std::nullopt) {
    domain::DetalleVentaDraft d;
    d.nombreProducto = producto;
    d.nombreVariante = std::move(variante);
    return d;
}

class WhatsAppHelperTest : public ::testing::Test {
protected:
    // The padded name and address let the tests see the trimming. 1500 less the 200 already paid
    // gives the $1,300.00 of the unpaid messages.
    WhatsAppHelperTest() {
        venta.idVenta = u"v-1"_s;
        venta.folio = u"128"_s;
        venta.nombreClienteMostrador = u" Ana "_s;
        venta.telefonoCliente = u"55 1234-5678"_s;
        venta.tipoEntrega = domain::TipoEntrega::local;
        venta.estadoPedido = domain::EstadoPedido::preparado;
        venta.total = 1500;
        venta.montoPagado = 200;
        venta.detalles = {linea(u"d1"_s, 2), linea(u"d2"_s, 1)};
        negocio.nombre = u"Tacos Don Pepe"_s;
        negocio.direccion = u" Av. Juárez 5, Centro "_s;
        negocio.latitud = 19.4326;
        negocio.longitud = -99.1332;
        // The keys must match the ids in venta.detalles. Horchata has an empty variant, so its
        // line shows no parentheses.
        drafts = {{u"d1"_s, draft(u"Taco al pastor"_s, u"Maíz"_s)}, {u"d2"_s, draft(u"Horchata"_s, u""_s)}};
    }

    // Builds a loader on the mocked repository. The lambda reads the fixture when it runs, so the
    // value of cargaFalla at load time decides the outcome.
    CargadorDrafts cargador() {
        // The records come from the orders repository, as on the screens.
        ON_CALL(ventas, getVentaParaEditar(::testing::_)).WillByDefault([this](const QString& id) {
            // Noted before the possible throw, so failed loads are counted too.
            cargas.append(id);
            if (cargaFalla) {
                throw std::runtime_error("sin red");
            }
            return domain::VentaParaEditar{drafts, venta};
        });
        return WhatsAppHelper::cargadorDe(ventas);
    }

    WhatsAppHelper helper;
    domain::Venta venta;
    domain::Negocio negocio;
    DraftsPorDetalle drafts;
    ::testing::NiceMock<domain::MockVentasRepository> ventas;
    QStringList cargas;
    bool cargaFalla = false;
};

TEST_F(WhatsAppHelperTest, ReadyForPickUpMessage) {
    // The whole text is compared, blank lines included; WhatsApp shows words between asterisks in
    // bold. With both coordinates present the map link uses them and not the address.
    EXPECT_EQ(helper.formatearMensaje(&drafts, true, &negocio, venta),
              u"👋 ¡Hola *Ana*!\n"
              "🎉 ¡Tu pedido *#128* en *Tacos Don Pepe* ya está *LISTO PARA RECOGER* en mostrador!\n"
              "\n"
              "🛍️ *Detalles del pedido:*\n"
              "• 2x Taco al pastor (Maíz)\n"
              "• 1x Horchata\n"
              "\n"
              "💰 *Total a pagar al recoger en mostrador:* $1,300.00 en efectivo.\n"
              "\n"
              "📍 *Ubicación para recoger:*\n"
              "Av. Juárez 5, Centro\n"
              "🗺️ Cómo llegar: https://www.google.com/maps/search/?api=1&query=19.4326,-99.1332\n"
              "\n"
              "📲 Más detalles en la app: https://korvel.mx/app\n"
              "\n"
              "¡Te esperamos con gusto!"_s);
}

// The false flag selects the state message. Clearing the lines removes their section, and a paid
// order shows the full 1500 instead of the balance.
TEST_F(WhatsAppHelperTest, StateMessageOfAPaidDelivery) {
    venta.nombreClienteMostrador.reset();
    venta.tipoEntrega = domain::TipoEntrega::llevar;
    venta.costoEnvio = 35;
    venta.estadoPedido = domain::EstadoPedido::enCamino;
    venta.estadoVenta = domain::EstadoVenta::pagada;
    venta.detalles.clear();
    // One missing coordinate is enough: longitud is still set, yet the link falls back to the
    // address, percent-encoded so that # and & do not cut the query short.
    negocio.latitud.reset();
    negocio.direccion = u"Calle 5 de Mayo #10 & Juárez"_s;
    EXPECT_EQ(helper.formatearMensaje(nullptr, false, &negocio, venta),
              u"👋 ¡Hola!\n"
              "📋 Te compartimos el estado de tu pedido *#128* en *Tacos Don Pepe*:\n"
              "📌 *Estado:* En camino\n"
              "\n"
              "✅ *Pago:* ¡Tu pedido ya está pagado por Transferencia / Tarjeta! ($1,500.00)\n"
              "\n"
              "📍 *Ubicación del negocio:*\n"
              "Calle 5 de Mayo #10 & Juárez\n"
              "🗺️ Cómo llegar: https://www.google.com/maps/search/?api=1&query="
              "Calle%205%20de%20Mayo%20%2310%20%26%20Ju%C3%A1rez\n"
              "\n"
              "📲 Más detalles en la app: https://korvel.mx/app\n"
              "\n"
              "¡Te esperamos con gusto!"_s);
}

TEST_F(WhatsAppHelperTest, CarWashMessages) {
    // A vehicle snapshot switches to the car-wash wording. The null business passed below gives
    // "nuestro negocio" and leaves out the location section.
    venta.vehiculoSnapshot =
        json::Json{{"marca_modelo", "Aveo"}, {"color", "Rojo"}, {"placa", "abc123"}, {"tipo_tamano", "sedan"}};
    venta.numeroTapetes = 3;
    venta.detalles.clear();
    const QString listo = helper.formatearMensaje(nullptr, true, nullptr, venta);
    EXPECT_TRUE(listo.startsWith(u"👋 ¡Hola *Ana*!\n🎉🚗 ¡Tu auto *Aveo Rojo · (Sedán) · Placa: ABC123* ya está "
                                 "*LISTO Y RELUCIENTE* en *nuestro negocio*! 🫧✨\n🧼 Tapetes colocados: *3*\n\n"
                                 "💰 *Total a pagar al recoger en mostrador:* $1,300.00 en efectivo.\n\n📲"_s))
        << listo.toStdString();

    venta.numeroTapetes = 0;
    venta.estadoPedido = domain::EstadoPedido::enPreparacion;
    EXPECT_TRUE(helper.formatearMensaje(nullptr, false, nullptr, venta)
                    .contains(u"\n🚗 Auto: *Aveo Rojo · (Sedán) · Placa: ABC123* (Folio #128)\n"
                              "📌 *Estado:* En preparación\n\n💰"_s));

    // A vehicle known only by its id: no description to show.
    venta.vehiculoSnapshot.reset();
    venta.idVehiculoCliente = u"veh-1"_s;
    // The id alone keeps the car-wash wording; the description drops out together with its
    // asterisks.
    EXPECT_TRUE(helper.formatearMensaje(nullptr, false, nullptr, venta)
                    .contains(u"\n🚗 Auto (Folio #128)\n📌 *Estado:* En preparación\n"_s));
    EXPECT_TRUE(helper.formatearMensaje(nullptr, true, nullptr, venta)
                    .contains(u"🎉🚗 ¡Tu auto ya está *LISTO Y RELUCIENTE* en *nuestro negocio*! 🫧✨\n\n"_s));
}

// A domicilio order is a delivery. For llevar, subTipoEntrega decides when it is set, so pasa
// beats an address and a fee of 40; when unset, an address or a positive fee makes it a delivery.
// In the local and agendar cases those fields change nothing.
TEST_F(WhatsAppHelperTest, DeliveryWording) {
    const struct {
        domain::TipoEntrega tipo;
        std::optional<QString> subTipo;
        std::optional<QString> idDireccion;
        double costoEnvio;
        bool envio;
    } cases[] = {
        {domain::TipoEntrega::domicilio, std::nullopt, std::nullopt, 0, true},
        {domain::TipoEntrega::llevar, u"domicilio"_s, std::nullopt, 0, true},
        {domain::TipoEntrega::llevar, u"pasa"_s, u"dir-1"_s, 40, false},
        {domain::TipoEntrega::llevar, std::nullopt, u"dir-1"_s, 0, true},
        {domain::TipoEntrega::llevar, std::nullopt, std::nullopt, 25, true},
        {domain::TipoEntrega::llevar, std::nullopt, std::nullopt, 0, false},
        {domain::TipoEntrega::local, std::nullopt, u"dir-1"_s, 25, false},
        {domain::TipoEntrega::agendar, u"domicilio"_s, std::nullopt, 0, false},
    };
    for (const auto& c : cases) {
        venta.tipoEntrega = c.tipo;
        venta.subTipoEntrega = c.subTipo;
        venta.idDireccion = c.idDireccion;
        venta.costoEnvio = c.costoEnvio;
        const QString mensaje = helper.formatearMensaje(nullptr, true, &negocio, venta);
        // One decision drives the headline, the payment line and the location heading, so the
        // three must agree.
        EXPECT_EQ(mensaje.contains(u"*LISTO* para entrega!"_s), c.envio) << mensaje.toStdString();
        EXPECT_EQ(mensaje.contains(u"*Total a pagar al recibir:*"_s), c.envio);
        EXPECT_EQ(mensaje.contains(u"*Ubicación del negocio:*"_s), c.envio);
    }
}

TEST_F(WhatsAppHelperTest, PaymentAndLocationEdges) {
    // Paid 1600 of 1500: the balance stops at zero instead of showing -100.
    venta.montoPagado = 1600;
    EXPECT_TRUE(helper.formatearMensaje(nullptr, false, nullptr, venta)
                    .contains(u"💰 *Total a pagar al recoger en mostrador:* $0.00 en efectivo."_s));
    venta.estadoVenta = domain::EstadoVenta::pagada;
    venta.metodoPago = domain::MetodoPago::credito;
    EXPECT_TRUE(helper.formatearMensaje(nullptr, false, nullptr, venta)
                    .contains(u"¡Tu pedido ya está pagado por Crédito! ($1,500.00)"_s));

    // With no name and a blank address, the name falls back and the location heading stays, but no
    // address or map link follows it.
    domain::Negocio sinDatos;
    sinDatos.direccion = u"   "_s;
    const QString mensaje = helper.formatearMensaje(nullptr, false, &sinDatos, venta);
    EXPECT_TRUE(mensaje.contains(u"en *nuestro negocio*"_s));
    EXPECT_TRUE(mensaje.contains(u"\n📍 *Ubicación para recoger:*\n\n📲 Más detalles"_s)) << mensaje.toStdString();
    // Without lines' records every line reads "Producto".
    EXPECT_TRUE(mensaje.contains(u"• 2x Producto\n• 1x Producto\n"_s));
}

// Unlike the chat message it has no greeting and no location. A paid order shows the full total,
// and a null business drops the dash and the name.
TEST_F(WhatsAppHelperTest, SummaryToCopy) {
    EXPECT_EQ(helper.formatearResumenParaCopiar(&drafts, &negocio, venta),
              u"📋 *Pedido #128* — Tacos Don Pepe\n"
              "📌 *Estado:* Listo para entrega / recoger\n"
              "\n"
              "🛍️ *Lo que pediste:*\n"
              "• 2x Taco al pastor (Maíz)\n"
              "• 1x Horchata\n"
              "\n"
              "💰 *Total a pagar:* $1,300.00\n"
              "\n"
              "📲 *Más detalles en la app:* https://korvel.mx/app"_s);
    venta.estadoVenta = domain::EstadoVenta::pagada;
    venta.detalles.clear();
    EXPECT_EQ(helper.formatearResumenParaCopiar(nullptr, nullptr, venta),
              u"📋 *Pedido #128*\n📌 *Estado:* Listo para entrega / recoger\n\n✅ *Total pagado:* $1,500.00\n\n"
              "📲 *Más detalles en la app:* https://korvel.mx/app"_s);
}

// A number of ten digits is taken as national and gets 52 in front. The other lengths here stay as
// they are: the one that already starts with 52 is not prefixed twice, and 12345 is passed on
// unprefixed. With no digits the result is empty.
TEST_F(WhatsAppHelperTest, PhoneDigits) {
    const struct {
        QString telefono;
        QString digitos;
    } cases[] = {
        {u"55 1234-5678"_s, u"525512345678"_s},
        {u"(55) 1234 5678"_s, u"525512345678"_s},
        {u"+52 1 55 1234 5678"_s, u"5215512345678"_s},
        {u"12345"_s, u"12345"_s},
        {u"sin número"_s, u""_s},
        {u"５５１２３４５６７８"_s, u""_s}, // only ASCII digits count
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WhatsAppHelper::telefonoWhatsApp(c.telefono), c.digitos) << c.telefono.toStdString();
    }
}

TEST_F(WhatsAppHelperTest, ChatLinkCarriesTheMessage) {
    const QString mensaje = helper.formatearMensaje(&drafts, true, &negocio, venta);
    const QUrl url(helper.enlaceChat(WhatsAppHelper::telefonoWhatsApp(*venta.telefonoCliente), mensaje),
                   QUrl::StrictMode);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), u"https"_s);
    EXPECT_EQ(url.host(), u"wa.me"_s);
    EXPECT_EQ(url.path(), u"/525512345678"_s);
    // The message holds line breaks, # and a map link with its own & and =, so it comes back whole
    // only if the text was percent-encoded.
    EXPECT_EQ(QUrlQuery(url).queryItemValue(u"text"_s, QUrl::FullyDecoded), mensaje);
}

// The loader runs in the first and third calls. The second already has drafts and the fourth has
// no lines to name, which makes two loads in all.
TEST_F(WhatsAppHelperTest, HydratesOnlyWhenNeeded) {
    EXPECT_EQ(WhatsAppHelper::hidratarDraftsSiFaltan(cargador(), venta, nullptr)->size(), 2U);
    EXPECT_EQ(WhatsAppHelper::hidratarDraftsSiFaltan(cargador(), venta, &drafts)->size(), 2U);
    cargaFalla = true;
    // The loader's exception is absorbed and becomes nullopt, so a message can still be written
    // with generic line names.
    EXPECT_EQ(WhatsAppHelper::hidratarDraftsSiFaltan(cargador(), venta, nullptr), std::nullopt);
    venta.detalles.clear();
    // cargaFalla is still set, so nullopt alone would not tell a skipped load from a failed one;
    // the count below does.
    EXPECT_EQ(WhatsAppHelper::hidratarDraftsSiFaltan(cargador(), venta, nullptr), std::nullopt);
    EXPECT_EQ(cargas.size(), 2);
}

} // namespace
} // namespace korvel::domain
