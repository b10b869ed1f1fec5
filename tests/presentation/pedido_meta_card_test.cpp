// The order meta card with real clicks: its rows and two-column grid, the WhatsApp chip, a rebuild when a holder
// notifies, and its corrections (payment method by role, unchanged, changed elsewhere; driver name; appointment
// refused for capacity, then another time; dismissal), the delivery block's copies and the errand links row.
// Writes meta_card_*.png.

#include "app/platform/clipboard.h"
#include "app/platform/link_opener.h"
#include "app/presentation/providers/repartidores_locales_provider.h"
#include "app/presentation/screens/pedidos/widgets/meta/dialogo_cambiar_cita.h"
#include "app/presentation/screens/pedidos/widgets/meta/meta_dialogs.h"
#include "app/presentation/screens/pedidos/widgets/meta/meta_direccion_section.h"
#include "app/presentation/screens/pedidos/widgets/meta/meta_row.h"
#include "app/presentation/screens/pedidos/widgets/meta/pedido_meta_card.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <atomic>
#include <mutex>

namespace korvel::ui {
namespace {

using domain::EstadoVenta;
using domain::MetodoPago;
using domain::TipoEntrega;
using domain::UserRole;
using domain::Venta;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::saveScreenshot;

// A state holder as the card sees one: here it only notifies.
struct AvisoFalso {
    // A real provider, used for its changed signal alone; no test here loads data through it.
    RepartidoresLocalesProvider holder{nullptr};
    void avisar() { emit holder.changed(); }
};

// Keeps the copied text in memory, away from the system clipboard. It starts out empty, so a test
// can wait for a first copy by waiting for some text.
class PortapapelesFalso : public platform::Clipboard {
public:
    void setText(const QString& t) override { texto = t; }
    QString text() const override { return texto; }
    QString texto;
};

class AbridorFalso : public platform::LinkOpener {
public:
    // Keeps the scheme check of the base class, so a link it refuses is refused in the tests as
    // well.
    bool canOpen(const QUrl& url) const override { return isAllowedScheme(url); }
    // Records the address and reports success without launching anything.
    bool open(const QUrl& url) override {
        abiertos << url.toString();
        return true;
    }
    QStringList abiertos;
};

// A paid home delivery with customer, recipient and address filled in. Tests start from it and
// reset the fields whose absence they want to see, so a new field here can add rows to cards whose
// rows are counted.
Venta pedidoPagado() {
    Venta v;
    v.idVenta = u"v-9"_s;
    v.idNegocio = u"n1"_s;
    v.folio = u"D-9"_s;
    v.total = 350.50;
    v.costoEnvio = 50;
    v.montoPagado = 350.50;
    v.metodoPago = MetodoPago::efectivo;
    v.estadoVenta = EstadoVenta::pagada;
    v.tipoEntrega = TipoEntrega::domicilio;
    v.nombreClienteMostrador = u"Carlos Méndez"_s;
    v.telefonoCliente = u"33 1234 5678"_s;
    v.direccionEntregaSnapshot = u"Av. Juárez 10, Centro, Guadalajara"_s;
    v.nombreDestinatario = u"Ana López"_s;
    v.telefonoDestinatario = u"33 1111 2222"_s;
    v.creadoEn = QDateTime(QDate(2025, 3, 5), QTime(13, 5));
    v.idCorte = u"c1"_s;
    return v;
}

// Hosts real cards in a visible window and replaces their services with recorders. The lambdas
// read the fixture's fields when they are called, so a test may change rol, impreso or a failure
// flag after the card exists. Services that a test replaces outright are set before it builds the
// widget that takes them.
class PedidoMetaCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ventana = std::make_unique<QWidget>();
        ventana->resize(900, 760);
        auto* l = new QVBoxLayout(ventana.get());
        l->setContentsMargins(16, 16, 16, 16);
        contenedor = new QWidget;
        contenedorLayout = new QVBoxLayout(contenedor);
        contenedorLayout->setContentsMargins(0, 0, 0, 0);
        l->addWidget(contenedor);
        // Takes up the spare height, so the cards are not stretched to fill the window.
        l->addStretch();
        // Shown before any card is added, since clicks and the visibility checks need widgets that
        // are really on screen.
        ventana->show();

        s.rol = [this] { return rol; };
        s.atendidoPor = [](const Venta&) { return std::optional(u"Lupita"_s); };
        s.ticketImpreso = [this](const Venta&) { return impreso; };
        // A fixed present, one hour after the order was created; the dialogs get the same one
        // below, so no expectation depends on the day the tests run.
        s.ahora = [] { return QDateTime(QDate(2025, 3, 5), QTime(14, 0)); };
        s.enviarWhatsApp = [this](QWidget*, const Venta& v, bool listo) { whatsapps.emplace_back(v.idVenta, listo); };
        // The card listens to this holder, which belongs to the fixture, so the card has to be
        // gone before the fixture's members are.
        s.avisos = {&aviso.holder};
        auto& d = s.dialogos;
        d.rol = s.rol;
        d.ahora = [] { return QDateTime(QDate(2025, 3, 5), QTime(14, 0)); };
        // The attempt is recorded before the answer is given, so a refused change counts in
        // cambios too. An empty errorCambio means saved; a text is the reason for the refusal.
        d.cambiarMetodoPago = [this](const Venta& v, MetodoPago m) {
            cambios.emplace_back(v.idVenta, m);
            return QtFuture::makeReadyFuture(errorCambio);
        };
        // This and the other locked recorders may be called from a thread other than the test's,
        // hence the mutex around the lists and the atomic failure flags.
        d.registrarEvento = [this](const RegistroActividadProvider::Evento& e) {
            std::lock_guard lock(mutex);
            eventos.push_back(e);
        };
        d.actor = [] { return ActorMeta{u"u1"_s, u"Lupita"_s, u"cajero"_s}; };
        d.asignarRepartidorLocal = [this](const QString& id, const QString& nombre) {
            std::lock_guard lock(mutex);
            // Recorded before the throw, so a test can wait for the failed attempt to have
            // happened.
            repartidores.emplace_back(id, nombre);
            if (fallarRepartidor) {
                throw std::runtime_error("sin conexión");
            }
        };
        d.reprogramarCita = [this](const QString&, const QString& id, const QDateTime& cuando) {
            std::lock_guard lock(mutex);
            citas.emplace_back(id, cuando);
            if (cupoLleno) {
                // Clears itself, so one attempt is refused and the next goes through without the
                // test stepping in.
                cupoLleno = false;
                throw std::runtime_error("CAPACIDAD_AGOTADA: el horario 2025-03-07 09:00:00 ya tiene 2 citas");
            }
        };
        d.refrescarPedidos = [this] { ++refrescos; };
        s.direccion.links = abridor;
        s.direccion.portapapeles = portapapeles;
        s.direccion.actualizarLinksMandado = [this](const QString& id, const std::optional<QString>& destino,
                                                    const std::optional<QString>& origen) {
            std::lock_guard lock(mutex);
            // Keeps the optionals as they came: an absent value means that link was not part of
            // the save, which differs from a link saved as blank.
            links.push_back({id, destino, origen});
        };
    }
    // Closes dialogs that a failed or unfinished test left open, since they are top-level widgets
    // and the next test's dialogo() could find them.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(w) != nullptr) {
                w->close();
            }
        }
        // Destroyed here and not with the members: aviso is declared after ventana and would go
        // first, while the cards still listen to it.
        ventana.reset();
    }

    // The layout puts the card under contenedor, which owns it from then on; the returned pointer
    // is good until TearDown. The short wait lets the layout settle, so geometry can be read
    // straight away.
    PedidoMetaCard* tarjeta(const Venta& v, bool escritorio, int ancho = 600) {
        auto* c = new PedidoMetaCard(v, {}, {escritorio, false, [this] { ++mesas; }, [this] { ++recargas; }}, s);
        c->setFixedWidth(ancho);
        contenedorLayout->addWidget(c);
        QTest::qWait(20);
        return c;
    }
    // Includes messages from earlier steps whose bars still exist, so finding a text proves a step
    // only if no earlier step showed the same one.
    QStringList avisos() const {
        QStringList t;
        for (auto* b : ventana->findChildren<SnackBar*>()) {
            t << b->text();
        }
        return t;
    }
    // Gives the first visible top-level widget of that type. Hidden ones are skipped, so a dialog
    // that has closed but is not yet deleted counts as gone. Asking for plain QDialog matches any
    // open dialog.
    template <typename T>
    static T* dialogo() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<T*>(w); d != nullptr && d->isVisible()) {
                return d;
            }
        }
        return nullptr;
    }
    // Waits out the double-click interval first, or two clicks in a row on one button could be
    // taken for a double click. A null widget fails the test but only leaves this function; the
    // caller goes on.
    static void clic(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        QTest::mouseClick(w, Qt::LeftButton);
    }

    std::unique_ptr<QWidget> ventana;
    QWidget* contenedor = nullptr;
    QVBoxLayout* contenedorLayout = nullptr;
    MetaCardServicios s;
    AvisoFalso aviso;
    std::shared_ptr<AbridorFalso> abridor = std::make_shared<AbridorFalso>();
    std::shared_ptr<PortapapelesFalso> portapapeles = std::make_shared<PortapapelesFalso>();
    std::optional<UserRole> rol = UserRole::cajero;
    bool impreso = false;
    // The answer of the next change of payment method: empty for success, otherwise the text to be
    // shown.
    std::optional<QString> errorCambio;
    std::atomic<bool> fallarRepartidor{false};
    std::atomic<bool> cupoLleno{false};
    // Guards the lists that the locked callbacks fill; take it to read one while a save may still
    // be running.
    std::mutex mutex;
    std::vector<std::pair<QString, MetodoPago>> cambios;
    std::vector<RegistroActividadProvider::Evento> eventos;
    std::vector<std::pair<QString, QString>> repartidores;
    std::vector<std::pair<QString, QDateTime>> citas;
    struct Links {
        QString id;
        std::optional<QString> destino;
        std::optional<QString> origen;
    };
    std::vector<Links> links;
    std::vector<std::pair<QString, bool>> whatsapps;
    // Counts the card's own reload callback, while refrescos counts the order refresh asked for
    // through the dialogs' services. Neither changes the order, so a card goes on showing the data
    // it was built with.
    int recargas = 0;
    int refrescos = 0;
    int mesas = 0;
};

// Counts the lines on screen by the distinct top edges of the rows: two rows side by side share
// one and count once.
int lineas(const std::vector<QWidget*>& filas) {
    QSet<int> y;
    for (auto* f : filas) {
        y.insert(f->geometry().top());
    }
    return static_cast<int>(y.size());
}

TEST_F(PedidoMetaCardTest, TheWideCardPutsTwoRowsPerLineWithRoomAndRebuildsWhenAHolderNotifies) {
    Venta v = pedidoPagado();
    // From here on the order loses its delivery and contact data and gains a driver, which leaves
    // exactly the nine rows listed below.
    v.tipoEntrega = TipoEntrega::llevar;
    v.subTipoEntrega = u"pasa"_s;
    v.telefonoCliente.reset();
    v.nombreDestinatario.reset();
    v.telefonoDestinatario.reset();
    v.direccionEntregaSnapshot.reset();
    v.costoEnvio = 0;
    v.nombreRepartidor = u"Beto"_s;
    auto* ancha = tarjeta(v, true, 600);
    // Tipo, Cliente, Atendido por, Repartidor, Fecha, Hora, Ticket, Estado, Cobro.
    ASSERT_EQ(ancha->filas().size(), 9u);
    EXPECT_EQ(ancha->columnas(), 2);
    // Nine rows at two per line make four full lines and a fifth with one row.
    EXPECT_EQ(lineas(ancha->filasMostradas()), 5) << "an odd last row beside an empty half";
    EXPECT_NE(ancha->findChild<QLabel*>(u"tituloMeta"_s), nullptr);
    saveScreenshot(*ancha, u"meta_card_escritorio"_s);
    // The same card is narrowed in place, so the grid must arrange itself anew on a resize and not
    // only when it is built.
    ancha->setFixedWidth(440);
    QTest::qWait(20);
    EXPECT_EQ(ancha->columnas(), 1);
    EXPECT_EQ(lineas(ancha->filasMostradas()), 9);

    // The receipt gets printed: the holder notifies and the card reads it again.
    auto ticket = [&] { return ancha->findChild<QWidget*>(u"metaTicket"_s)->findChild<QLabel*>(u"valor"_s); };
    EXPECT_EQ(ticket()->text(), u"Sin imprimir"_s);
    impreso = true;
    // Changing impreso alone reaches nobody; the notification makes the card ask ticketImpreso
    // again. The ticket lambda looks the label up on each call because a rebuild may replace it.
    aviso.avisar();
    ASSERT_TRUE(test::waitUntil([&] { return ticket()->text() == u"Impreso"_s; }, 2s));
}

TEST_F(PedidoMetaCardTest, ThePhoneChipSendsTheCustomersMessageAndTheBannerNamesThePendingRequest) {
    Venta v = pedidoPagado();
    // A prepared order is what makes the chip ask for the ready message, recorded as true in
    // whatsapps.
    v.estadoPedido = domain::EstadoPedido::preparado;
    domain::SolicitudCancelacion solicitud;
    solicitud.tipo = u"parcial"_s;
    s.solicitudPendiente = [&](const QString& id) -> std::optional<domain::SolicitudCancelacion> {
        // Answers for this order's id alone, so the banner also shows that the card asks with the
        // right id.
        return id == u"v-9"_s ? std::optional(solicitud) : std::nullopt;
    };
    auto* c = tarjeta(v, false, 420);
    ASSERT_NE(c->banner(), nullptr);
    EXPECT_EQ(c->banner()->text(), u"🟡 Pendiente de autorización del Administrador (Modificación de productos)"_s);
    auto* telefono = c->findChild<MetaPhoneRow*>(u"metaTelefono"_s);
    ASSERT_NE(telefono, nullptr);
    EXPECT_EQ(telefono->valor()->text(), u"33 1234 5678"_s);
    clic(telefono->chip());
    ASSERT_EQ(whatsapps.size(), 1u);
    EXPECT_TRUE(whatsapps[0].second) << "a ready order gets the ready message";
    saveScreenshot(*c, u"meta_card_telefono"_s);

    // The role is read again on the rebuild, so the chip goes away once the holder notifies. The
    // row itself stays and has to be looked up afresh.
    rol = UserRole::cocinero;
    aviso.avisar();
    ASSERT_TRUE(test::waitUntil(
        [&] {
            auto* t = c->findChild<MetaPhoneRow*>(u"metaTelefono"_s);
            return t != nullptr && t->chip() == nullptr;
        },
        2s))
        << "a cook is offered no chip";
}

TEST_F(PedidoMetaCardTest, ThePaymentMethodChangesOnlyForCashiersAndAdministratorsAndLeavesATrace) {
    Venta v = pedidoPagado();
    auto* c = tarjeta(v, false, 420);
    const auto botonCobro = [&] { return c->findChild<QPushButton*>(u"cambiarMetodoPago"_s); };

    // A waiter is refused and no dialog opens.
    rol = UserRole::mesero;
    // The role changed without a notification, so the button is still there and the refusal comes
    // from reading the role at the moment of the click.
    clic(botonCobro());
    EXPECT_TRUE(avisos().contains(MetaDialogs::kSinPermiso));
    EXPECT_EQ(dialogo<DialogoMetodoPago>(), nullptr);

    // A cashier: the order's method starts marked; confirming it unchanged sends nothing.
    rol = UserRole::cajero;
    clic(botonCobro());
    DialogoMetodoPago* d = nullptr;
    ASSERT_TRUE(test::waitUntil([&] { return (d = dialogo<DialogoMetodoPago>()) != nullptr; }, 2s));
    EXPECT_EQ(d->seleccionado(), MetodoPago::efectivo);
    EXPECT_TRUE(d->tile(MetodoPago::efectivo)->isChecked());
    saveScreenshot(*d, u"meta_card_dialogo_metodo"_s);
    clic(d->confirmar());
    ASSERT_TRUE(test::waitUntil([&] { return dialogo<DialogoMetodoPago>() == nullptr; }, 2s));
    // Confirming the marked method closes the dialog without calling the service at all, so there
    // is no write to refuse or to log.
    EXPECT_TRUE(cambios.empty());

    // Changed on another terminal meanwhile: told so, nothing reloaded, no trace.
    errorCambio = MetaDialogs::kOtraTerminal;
    clic(botonCobro());
    ASSERT_TRUE(test::waitUntil([&] { return (d = dialogo<DialogoMetodoPago>()) != nullptr; }, 2s));
    clic(d->tile(MetodoPago::tarjeta));
    clic(d->confirmar());
    ASSERT_TRUE(test::waitUntil([&] { return avisos().contains(MetaDialogs::kOtraTerminal); }, 2s));
    // A refused change must leave no sign of success: neither a reload nor an entry in the
    // activity log.
    EXPECT_EQ(recargas, 0);
    EXPECT_TRUE(eventos.empty());

    // Card now: saved, reloaded, and the activity log names both methods.
    errorCambio.reset();
    // The reload is only counted here, so the card still holds the cash order and the dialog opens
    // on cash again; the log entry therefore goes from efectivo to tarjeta.
    clic(botonCobro());
    ASSERT_TRUE(test::waitUntil([&] { return (d = dialogo<DialogoMetodoPago>()) != nullptr; }, 2s));
    clic(d->tile(MetodoPago::tarjeta));
    EXPECT_FALSE(d->tile(MetodoPago::efectivo)->isChecked());
    clic(d->confirmar());
    ASSERT_TRUE(test::waitUntil([&] { return avisos().contains(u"Método de pago actualizado a TARJETA"_s); }, 2s));
    // The refused attempt and the saved one; confirming the unchanged method added none.
    ASSERT_EQ(cambios.size(), 2u);
    EXPECT_EQ(cambios.back(), std::pair(u"v-9"_s, MetodoPago::tarjeta));
    EXPECT_EQ(recargas, 1);
    ASSERT_EQ(eventos.size(), 1u);
    const auto& e = eventos[0];
    EXPECT_EQ(e.tipoEvento, u"modificacion_pedido"_s);
    EXPECT_EQ(e.detallesJson["metodo_anterior"], "efectivo");
    EXPECT_EQ(e.detallesJson["metodo_nuevo"], "tarjeta");
    EXPECT_DOUBLE_EQ(e.monto, 350.50);
    EXPECT_EQ(e.idCorte, u"c1"_s);
    // Comes from the actor service, while the amount and idCorte are taken from the order.
    EXPECT_EQ(e.rolSolicitante, u"cajero"_s);

    // An order paid on credit starts with no tile marked.
    v.metodoPago = MetodoPago::credito;
    // Built directly and never shown, as only the starting choice is read.
    DialogoMetodoPago credito(v);
    EXPECT_EQ(credito.seleccionado(), std::nullopt);
    // One without a method starts on cash, and saving it sends cash.
    v.metodoPago.reset();
    DialogoMetodoPago sinMetodo(v);
    EXPECT_EQ(sinMetodo.seleccionado(), MetodoPago::efectivo);
}

TEST_F(PedidoMetaCardTest, TheDriverDialogSendsAlsoAnEmptyNameAndStaysOpenOnFailure) {
    Venta v = pedidoPagado();
    auto* c = tarjeta(v, false, 420);
    clic(c->findChild<QPushButton*>(u"asignarRepartidor"_s));
    DialogoRepartidorLocal* d = nullptr;
    ASSERT_TRUE(test::waitUntil([&] { return (d = dialogo<DialogoRepartidorLocal>()) != nullptr; }, 2s));
    saveScreenshot(*d, u"meta_card_dialogo_repartidor"_s);
    // Set before the click, because the save reads the flag while it runs.
    fallarRepartidor = true;
    QTest::keyClicks(d->campo(), u"  Beto "_s);
    clic(d->guardar());
    ASSERT_TRUE(test::waitUntil([&] {
        std::lock_guard lock(mutex);
        return repartidores.size() == 1;
    }));
    // The attempt is recorded before it throws, so the failure needs a moment to get back to the
    // dialog; checking at once could pass before the dialog had a chance to close.
    QTest::qWait(100);
    EXPECT_NE(dialogo<DialogoRepartidorLocal>(), nullptr) << "a failure keeps the dialog";
    // The typed spaces are gone: the name is trimmed before it is sent.
    EXPECT_EQ(repartidores[0].second, u"Beto"_s);

    fallarRepartidor = false;
    d->campo()->clear();
    clic(d->guardar());
    ASSERT_TRUE(test::waitUntil([&] { return dialogo<DialogoRepartidorLocal>() == nullptr; }, 2s));
    // Clearing the field is a valid save that removes the driver's name, so the service must get
    // the call with nothing in it.
    EXPECT_EQ(repartidores.back(), std::pair(u"v-9"_s, QString()));
    // Two attempts were made, but only the successful one refreshes the orders and reloads the
    // card.
    EXPECT_EQ(refrescos, 1);
    EXPECT_EQ(recargas, 1);
}

TEST_F(PedidoMetaCardTest, AFullSlotIsToldInsideTheDialogAndAnotherTimeSaves) {
    Venta v = pedidoPagado();
    v.tipoEntrega = TipoEntrega::agendar;
    v.estadoVenta = EstadoVenta::pendientePago;
    v.agendadoPara = QDateTime(QDate(2025, 3, 7), QTime(9, 0));
    auto* c = tarjeta(v, false, 420);
    EXPECT_EQ(c->findChild<QWidget*>(u"metaCita"_s)->findChild<QLabel*>(u"valor"_s)->text(),
              u"7 de marzo a las 09:00 AM"_s);
    clic(c->findChild<QPushButton*>(u"cambiarCita"_s));
    DialogoCambiarCita* d = nullptr;
    ASSERT_TRUE(test::waitUntil([&] { return (d = dialogo<DialogoCambiarCita>()) != nullptr; }, 2s));
    EXPECT_EQ(d->findChild<QLabel*>(u"textoCitaActual"_s)->text(), u"Viernes, 7 de marzo de 2025 a las 09:00 AM"_s);
    cupoLleno = true;
    clic(d->guardar());
    // The service threw a message starting with CAPACIDAD_AGOTADA; the dialog must show its own
    // wording for it and not the raw text.
    ASSERT_TRUE(test::waitUntil([&] { return d->error() == DialogoCambiarCita::kSinCupo; }, 2s));
    // The dialog has to leave its saving state after a refusal, or the second save below could not
    // be made.
    EXPECT_FALSE(d->guardando());
    EXPECT_TRUE(d->cajaError()->isVisible());
    saveScreenshot(*d, u"meta_card_dialogo_cita_sin_cupo"_s);
    EXPECT_TRUE(eventos.empty());
    // Changes the time alone; the date stays on 7 March, as the saved 2025-03-07 10:30 shows.
    d->setHora(QTime(10, 30));
    EXPECT_TRUE(d->error().isEmpty()) << "another time clears the message";
    clic(d->guardar());
    ASSERT_TRUE(test::waitUntil([&] { return avisos().contains(u"Cita actualizada correctamente."_s); }, 2s));
    // The refused 09:00 and the accepted 10:30. The log, the refresh and the reload follow the
    // accepted one only, hence one of each.
    ASSERT_EQ(citas.size(), 2u);
    EXPECT_EQ(citas.back().second, QDateTime(QDate(2025, 3, 7), QTime(10, 30)));
    ASSERT_EQ(eventos.size(), 1u);
    EXPECT_EQ(eventos[0].descripcion, u"Cita reprogramada al Viernes, 7 de marzo de 2025 a las 10:30 AM."_s);
    EXPECT_EQ(eventos[0].titulo, u"Reprogramación Cita #D-9"_s);
    EXPECT_EQ(eventos[0].detallesJson["fecha_nueva"], "2025-03-07T10:30:00");
    EXPECT_EQ(refrescos, 1);
    EXPECT_EQ(recargas, 1);

    // Dismissed with Escape: nothing changes, nothing is said.
    std::optional<std::optional<bool>> resultado;
    Venta sinCita = v;
    // With no appointment to start from, the dialog falls back to the fixed present given by
    // ahora.
    sinCita.agendadoPara.reset();
    auto* otro =
        DialogoCambiarCita::mostrar(ventana.get(), sinCita, s.dialogos, [&](std::optional<bool> r) { resultado = r; });
    EXPECT_EQ(otro->findChild<QLabel*>(u"textoCitaActual"_s)->text(), u"Sin fecha asignada"_s);
    EXPECT_EQ(otro->fecha(), QDate(2025, 3, 5)) << "starts at the present";
    saveScreenshot(*otro, u"meta_card_dialogo_cita"_s);
    QTest::keyClick(otro, Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] { return resultado.has_value(); }, 2s));
    // The outer optional tells that the callback ran, the inner one what it said: no value means
    // dismissed, which differs from an answer of true or false.
    EXPECT_EQ(*resultado, std::nullopt);
    EXPECT_EQ(citas.size(), 2u);
    // The range runs from 30 days before the given day to one year after it: 5 March 2025 gives 3
    // February 2025 to 5 March 2026.
    EXPECT_EQ(DialogoCambiarCita::rango(QDate(2025, 3, 5)), std::pair(QDate(2025, 2, 3), QDate(2026, 3, 5)));
}

TEST_F(PedidoMetaCardTest, TheAddressBlockCopiesForTheDriverAndSaysWhenThereIsNothingToCopy) {
    Venta v = pedidoPagado();
    // Set before the card is built; it passes the order's own contact fields on, so the
    // recipient's number is the one the chip uses.
    s.direccion.resolverContacto = [](const Venta& venta) {
        domain::ContactoEntrega c;
        c.telCliente = venta.telefonoCliente;
        c.nomRecibe = venta.nombreDestinatario;
        c.telRecibe = venta.telefonoDestinatario;
        return c;
    };
    auto* c = tarjeta(v, true, 640);
    auto* bloque = c->findChild<MetaDireccionSection*>();
    ASSERT_NE(bloque, nullptr);
    saveScreenshot(*c, u"meta_card_direccion"_s);
    ASSERT_NE(bloque->chipWhatsAppReceptor(), nullptr);
    clic(bloque->chipWhatsAppReceptor());
    ASSERT_EQ(abridor->abiertos.size(), 1);
    // The number is reduced to its digits and gets the country code 52 in front: 33 1111 2222
    // becomes 523311112222.
    EXPECT_TRUE(abridor->abiertos[0].contains(u"523311112222"_s));
    EXPECT_EQ(bloque->chipMaps(), nullptr) << "no point and no link";

    clic(bloque->botonRepartidor());
    // The copied text and the message may arrive after the click returns, so both are waited for.
    ASSERT_TRUE(test::waitUntil([&] { return !portapapeles->texto.isEmpty(); }, 2s));
    EXPECT_TRUE(portapapeles->texto.startsWith(u"📦 *PEDIDO #D-9*"_s));
    EXPECT_TRUE(portapapeles->texto.contains(u"💵 *Total:* $350.50 (EFECTIVO)"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return avisos().contains(u"Datos del pedido #D-9 copiados al portapapeles. Listo para WhatsApp Web."_s);
        },
        2s));

    // Nothing to copy.
    Venta vacio = pedidoPagado();
    vacio.nombreClienteMostrador.reset();
    vacio.telefonoCliente.reset();
    vacio.nombreDestinatario.reset();
    vacio.telefonoDestinatario.reset();
    vacio.direccionEntregaSnapshot.reset();
    // Without a resolver the section has just the order to go by, and its contact fields were all
    // reset above.
    s.direccion.resolverContacto = {};
    auto* sinDatos = new MetaDireccionSection(vacio, {}, s.direccion);
    contenedorLayout->addWidget(sinDatos);
    // A marker that must survive: with nothing to copy, the clipboard keeps what the user had
    // there and only the message appears.
    portapapeles->texto = u"antes"_s;
    clic(sinDatos->botonBasicos());
    ASSERT_TRUE(test::waitUntil([&] { return avisos().contains(MetaDireccionSection::kSinDatosBasicos); }, 2s));
    EXPECT_EQ(portapapeles->texto, u"antes"_s);
}

TEST_F(PedidoMetaCardTest, AnErrandRowSavesOnlyItsOwnLinkAndCancellingSendsNothing) {
    Venta v = pedidoPagado();
    // This origin makes the card show the two errand rows in place of the address section,
    // although the order still has an address.
    v.origenVenta = u"mandado"_s;
    v.linkDestino = u"https://maps.app.goo.gl/destino"_s;
    auto* c = tarjeta(v, false, 420);
    auto* origen = c->findChild<MetaMandadoMapsRow*>(u"mandadoOrigen"_s);
    auto* destino = c->findChild<MetaMandadoMapsRow*>(u"mandadoDestino"_s);
    ASSERT_NE(origen, nullptr);
    ASSERT_NE(destino, nullptr);
    EXPECT_EQ(c->findChild<MetaDireccionSection*>(), nullptr);
    ASSERT_NE(origen->botonMaps(), nullptr) << "no link yet";
    // Each row offers the action that fits its state: the origin has no link and asks for one, the
    // destination has one and opens it.
    ASSERT_NE(destino->botonAbrir(), nullptr);
    saveScreenshot(*c, u"meta_card_mandado"_s);

    clic(destino->botonAbrir());
    EXPECT_EQ(abridor->abiertos, QStringList{u"https://maps.app.goo.gl/destino"_s});

    clic(origen->botonMaps());
    QDialog* d = nullptr;
    ASSERT_TRUE(test::waitUntil([&] { return (d = dialogo<QDialog>()) != nullptr; }, 2s));
    EXPECT_EQ(d->windowTitle(), u"Ingresar enlace de Maps de Origen"_s);
    clic(d->findChild<QPushButton*>(u"cancelar"_s));
    // Lets the cancelled dialog go away, so the search after the next click cannot pick it up
    // again.
    QTest::qWait(50);
    EXPECT_TRUE(links.empty());

    clic(origen->botonMaps());
    ASSERT_TRUE(test::waitUntil([&] { return (d = dialogo<QDialog>()) != nullptr; }, 2s));
    // The spaces around the link must not be saved; the value checked below comes without them.
    QTest::keyClicks(d->findChild<QPlainTextEdit*>(u"campoLink"_s), u"  https://maps.app.goo.gl/origen  "_s);
    saveScreenshot(*d, u"meta_card_dialogo_link"_s);
    clic(d->findChild<QPushButton*>(u"guardar"_s));
    ASSERT_TRUE(
        test::waitUntil([&] { return avisos().contains(u"Enlace de Maps de Origen guardado exitosamente."_s); }, 2s));
    ASSERT_EQ(links.size(), 1u);
    // Each row sends its own link and leaves the other one absent, so saving the origin cannot
    // overwrite the stored destination.
    EXPECT_EQ(links[0].origen, u"https://maps.app.goo.gl/origen"_s);
    EXPECT_EQ(links[0].destino, std::nullopt) << "the other link stays as it is";
    EXPECT_EQ(recargas, 1);
}

} // namespace
} // namespace korvel::ui
