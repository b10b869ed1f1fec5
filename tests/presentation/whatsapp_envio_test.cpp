/*
 * Tests sending an order's message to the customer over WhatsApp and copying its summary, with
 * fakes in place of the link opener, the clipboard and the orders repository. The fixture holds
 * one order with its drafts, and contexto() wires the fakes, a loader and a notice recorder into
 * the context that the calls receive. A send needs a phone number first, then the drafts, then a
 * link that opens; when the link fails, the message goes to the clipboard. Each test sets the
 * fixture's switches before the call and afterwards reads what the fakes recorded.
 */
#include "app/domain/entities/negocio/negocio.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"
#include "app/platform/clipboard.h"
#include "app/platform/link_opener.h"
#include "app/presentation/utils/whatsapp_envio.h"
#include "tests/support/mock_ventas_repository.h"
#include "tests/support/qstring_printer.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

#include <stdexcept>

namespace korvel::ui {
using namespace Qt::StringLiterals;
using domain::DraftsPorDetalle;
using domain::WhatsAppHelper;
namespace {

// Can fail in two ways: allow = false refuses the link in canOpen, and fail = true accepts it
// there but throws in open.
class FakeLinkOpener : public platform::LinkOpener {
public:
    bool canOpen(const QUrl& url) const override { return allow && isAllowedScheme(url); }
    bool open(const QUrl& url) override {
        // Throws before recording, so opened lists just the links that were really handed over.
        if (fail) {
            throw std::runtime_error("no handler");
        }
        opened.append(url);
        return true;
    }
    bool allow = true;
    bool fail = false;
    QList<QUrl> opened;
};

// Keeps the text in memory, so the tests neither read nor change the system clipboard.
class FakeClipboard : public platform::Clipboard {
public:
    void setText(const QString& text) override { held = text; }
    QString text() const override { return held; }
    QString held;
};

// Sets no product name: the names in a message have to come from the draft stored under the same
// idDetalle.
domain::DetalleVenta linea(const QString& id, int cantidad) {
    domain::DetalleVenta d;
    d.idDetalle = id;
    d.cantidad = cantidad;
    return d;
}

domain::DetalleVentaDraft draft(const QString& producto) {
    domain::DetalleVentaDraft d;
    d.nombreProducto = producto;
    return d;
}

class WhatsAppEnvioTest : public ::testing::Test {
protected:
    WhatsAppEnvioTest() {
        venta.idVenta = u"v-1"_s;
        venta.folio = u"128"_s;
        venta.nombreClienteMostrador = u"Ana"_s;
        // The space and the hyphen are deliberate input: the link must carry digits only, with 52
        // in front, giving 525512345678.
        venta.telefonoCliente = u"55 1234-5678"_s;
        venta.tipoEntrega = domain::TipoEntrega::local;
        venta.estadoPedido = domain::EstadoPedido::preparado;
        venta.total = 150.5;
        venta.montoPagado = 0.01;
        venta.detalles = {linea(u"d1"_s, 2), linea(u"d2"_s, 1)};
        negocio.nombre = u"Tacos Don Pepe"_s;
        // The keys match the idDetalle of the two lines above; a line without a matching key is
        // printed as "Producto".
        drafts = {{u"d1"_s, draft(u"Taco al pastor"_s)}, {u"d2"_s, draft(u"Horchata"_s)}};
    }

    // The callbacks capture the fixture, so a context must not outlive the test. They read
    // cargaFalla, drafts and venta when called, which lets a test change these after the context
    // is made.
    WhatsAppContexto contexto() {
        // The records come from the orders repository, as on the screens.
        ON_CALL(ventas, getVentaParaEditar(::testing::_)).WillByDefault([this](const QString& id) {
            // Recorded before the possible throw, so failed loads count too.
            cargas.append(id);
            if (cargaFalla) {
                throw std::runtime_error("sin red");
            }
            return domain::VentaParaEditar{drafts, venta};
        });
        return WhatsAppContexto{links, clipboard, WhatsAppHelper::cargadorDe(ventas),
                                [this](const QString& texto, TipoAviso tipo) {
                                    avisos.append({texto, tipo});
                                }};
    }

    WhatsAppHelper helper;
    WhatsAppEnvio envio;
    domain::Venta venta;
    domain::Negocio negocio;
    DraftsPorDetalle drafts;
    FakeLinkOpener links;
    FakeClipboard clipboard;
    ::testing::NiceMock<domain::MockVentasRepository> ventas;
    QStringList cargas;
    bool cargaFalla = false;
    QList<std::pair<QString, TipoAviso>> avisos;
};

TEST_F(WhatsAppEnvioTest, OpensClickToChatWithTheLoadedLines) {
    EXPECT_EQ(envio.enviarNotificacionPedido(contexto(), true, &negocio, venta), ResultadoEnvio::abierto);
    EXPECT_EQ(cargas, QStringList{u"v-1"_s});
    ASSERT_EQ(links.opened.size(), 1);
    const QUrl url = links.opened.front();
    EXPECT_EQ(url.scheme(), u"https"_s);
    EXPECT_EQ(url.host(), u"wa.me"_s);
    EXPECT_EQ(url.path(), u"/525512345678"_s);
    // FullyDecoded undoes the percent-encoding, so the comparison is with the plain message.
    // Building the expected text with the helper keeps this test about delivery rather than
    // wording.
    EXPECT_EQ(QUrlQuery(url).queryItemValue(u"text"_s, QUrl::FullyDecoded),
              helper.formatearMensaje(&drafts, true, &negocio, venta));
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_TRUE(clipboard.held.isEmpty());

    // Given records are used as they are.
    DraftsPorDetalle otros{{u"d1"_s, draft(u"Gringa"_s)}};
    envio.enviarNotificacionPedido(contexto(), false, nullptr, venta, &otros);
    // Still the one load from the first send: drafts passed by the caller keep the repository from
    // being asked.
    EXPECT_EQ(cargas.size(), 1);
    EXPECT_TRUE(QUrlQuery(links.opened.back())
                    .queryItemValue(u"text"_s, QUrl::FullyDecoded)
                    .contains(u"• 2x Gringa\n• 1x Producto"_s));
}

TEST_F(WhatsAppEnvioTest, FallsBackToTheClipboard) {
    // Two failures at once: the link is refused and the drafts cannot be loaded.
    links.allow = false;
    cargaFalla = true;
    EXPECT_EQ(envio.enviarNotificacionPedido(contexto(), true, &negocio, venta), ResultadoEnvio::copiado);
    // A failed load does not stop the send; the message is the one formatted with no drafts at
    // all.
    EXPECT_EQ(clipboard.held, helper.formatearMensaje(nullptr, true, &negocio, venta));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos.front().first, u"Mensaje copiado al portapapeles. Pégalo en WhatsApp."_s);
    EXPECT_EQ(avisos.front().second, TipoAviso::exito);

    links.allow = true;
    links.fail = true;
    // Cleared so that the copy from the first send cannot satisfy the check below.
    clipboard.held.clear();
    EXPECT_EQ(envio.enviarNotificacionPedido(contexto(), true, &negocio, venta), ResultadoEnvio::copiado);
    EXPECT_FALSE(clipboard.held.isEmpty());

    // A closed screen gets no snack bar, but the message is still copied.
    WhatsAppContexto cerrado = contexto();
    cerrado.avisar = nullptr;
    EXPECT_EQ(envio.enviarNotificacionPedido(cerrado, true, &negocio, venta), ResultadoEnvio::copiado);
}

TEST_F(WhatsAppEnvioTest, WithoutAPhoneNothingIsSent) {
    // Not empty, but without a single digit, so it has to count as no phone.
    venta.telefonoCliente = u" -- "_s;
    EXPECT_EQ(envio.enviarNotificacionPedido(contexto(), true, &negocio, venta), ResultadoEnvio::sinTelefono);
    // No load was recorded, so the phone is checked before the repository is asked.
    EXPECT_TRUE(cargas.isEmpty());
    EXPECT_TRUE(links.opened.isEmpty());
    EXPECT_TRUE(clipboard.held.isEmpty());
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos.front().first, u"El pedido no cuenta con número de teléfono registrado del cliente."_s);
    EXPECT_EQ(avisos.front().second, TipoAviso::advertencia);
}

TEST_F(WhatsAppEnvioTest, CopiesTheSummary) {
    envio.copiarDatosPedido(contexto(), &negocio, venta);
    // No drafts were passed in, yet the summary includes them: this call loads them through the
    // context as well.
    EXPECT_EQ(clipboard.held, helper.formatearResumenParaCopiar(&drafts, &negocio, venta));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos.front().first, u"Datos del pedido copiados al portapapeles."_s);
}

} // namespace
} // namespace korvel::ui
