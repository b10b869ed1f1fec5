// The notifications panel and sheet with real clicks over an inbox fed by fakes: the title and tab counts,
// tabs only for administrators, search with its empty states, accepting and rejecting an order (a failed
// acceptance says so and the card comes back), and approving and rejecting a staff request.

#include "app/presentation/providers/notifications_provider.h"
#include "app/presentation/widgets/pos/notifications/notificaciones_vista.h"
#include "app/presentation/widgets/pos/notifications/tarjeta_entrante.h"
#include "app/presentation/widgets/pos/notifications/vista_pedido_entrante.h"
#include "app/presentation/widgets/pos/pos_search_bar.h"
#include "tests/presentation/cortes_caja_fakes.h"
#include "tests/presentation/notificaciones_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/etiquetas_cortadas.h"
#include "tests/support/event_wait.h"
#include "tests/support/mock_ventas_repository.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QThreadPool>

namespace korvel::ui {
namespace {

using domain::UserRole;
using ::testing::_;

// The texts are read as UTF-8 because the default customer has an accent. Delivery type, payment
// method and phone keep their defaults unless a test sets them.
Venta pedido(const char* id, const char* folio, double total, const char* cliente = "Lucía") {
    Venta v;
    v.idVenta = QString::fromUtf8(id);
    v.folio = QString::fromUtf8(folio);
    v.total = total;
    v.nombreClienteMostrador = QString::fromUtf8(cliente);
    return v;
}

// A pending partial cancellation asked for by a member of staff. Requests differ only in their id,
// so tests tell them apart by it or by their position.
SolicitudCancelacion parcial(const char* id) {
    SolicitudCancelacion s;
    s.id = QString::fromUtf8(id);
    s.folio = u"F-9"_s;
    s.tipo = u"parcial"_s;
    s.solicitadoPor = u"Ana"_s;
    s.solicitadoPorId = u"emp-ana"_s;
    s.motivo = u"Se quemó"_s;
    s.total = 45.5;
    return s;
}

// Runs a real NotificationsProvider and a real view over fake repositories. A test may fill
// pedidos first, then calls abrir, and from there acts on the widgets by object name. Later
// requests are pushed through entregar.
class NotificacionesVistaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ON_CALL(*ventas, getPedidosEntrantes(_)).WillByDefault([this](const QString&) {
            // Returns a copy under the lock, since the inbox may ask from a worker thread. The
            // list does not shrink when an order is accepted or rejected, so a reload brings the
            // same orders again.
            std::lock_guard lock(mutex);
            return pedidos;
        });
        ON_CALL(*ventas, streamSolicitudesCancelacion(_, _, _))
            .WillByDefault([this](const QString&, auto onData, auto) {
                // Keeps the inbox's callback so that the test plays the server. It is empty until
                // start has subscribed, and calling an empty std::function throws.
                entregar = onData;
                return core::Subscription([] {});
            });
        NotificationsProvider::Dependencias d;
        d.ventas = ventas;
        d.cortes = cortes;
        d.actividad = actividad;
        d.reservaciones = reservaciones;
        bandeja = std::make_unique<NotificationsProvider>(d);
    }
    void TearDown() override {
        // The view goes first because it holds a raw pointer to the inbox. The wait then lets
        // tasks left in the global pool finish while the mutex and the order list they may read
        // still exist.
        vista.reset();
        bandeja.reset();
        QThreadPool::globalInstance()->waitForDone(10000);
    }

    void abrir(UserRole rol, NotificacionesVista::Forma forma = NotificacionesVista::Forma::panel) {
        // Only fills in orders when the test has set none, so a test with its own list must assign
        // it before calling abrir.
        if (pedidos.empty()) {
            pedidos = {pedido("v1", "A-1", 120.5), pedido("v2", "B-2", 0.01, "Mario")};
        }
        auto inicio = bandeja->start(u"n1"_s, rol, rol == UserRole::admin, u"e1"_s);
        ASSERT_TRUE(test::waitUntil([&] { return inicio.isFinished(); }));
        // Delivered for every role, cashiers included. That a cashier sees no request is then the
        // work of the code under test and not a lack of data.
        entregar({parcial("s1")});
        NotificacionesVista::Dependencias d;
        d.bandeja = bandeja.get();
        // Captures the role by value: the view keeps this callback and may call it after abrir has
        // returned.
        d.visor = [rol] {
            NotificacionesVista::Visor v;
            v.rol = rol;
            v.puedeResolver = rol == UserRole::admin;
            v.idAprobador = u"adm-1"_s;
            v.nombreAprobador = u"Sofía"_s;
            return v;
        };
        // Printing and opening links only note what was asked, so no printer, dialler or browser
        // is involved.
        d.imprimirComanda = [this](QWidget*, const Venta& v, bool) { impresas << v.idVenta; };
        d.abrirEnlace = [this](const QString& enlace) { enlaces << enlace; };
        vista = std::make_unique<NotificacionesVista>(forma, d);
        vista->resize(400, 720);
        // The view has to be really on screen, because the tests send mouse clicks and check
        // isVisible.
        vista->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(vista.get()));
    }
    QStringList titulos(const char* tarjeta) const {
        QStringList s;
        for (auto* t : vista->findChildren<QWidget*>(QString::fromUtf8(tarjeta))) {
            // Visibility is judged relative to the view, so cards hidden by the search or standing
            // on the other tab are left out.
            if (t->isVisibleTo(vista.get())) {
                s << t->findChild<QLabel*>(u"titulo"_s)->text();
            }
        }
        return s;
    }
    // The last argument is the button's object name, not its caption: "Aceptar" also finds the
    // button that reads "Aceptar cita". The index counts visible cards only, so it shifts when a
    // card leaves. A card without that button gives null, but the index itself must be in range.
    QPushButton* boton(const char* tarjeta, int i, const char* texto) const {
        auto tarjetas = vista->findChildren<QWidget*>(QString::fromUtf8(tarjeta));
        tarjetas.removeIf([&](QWidget* w) { return !w->isVisibleTo(vista.get()); });
        return tarjetas.at(i)->findChild<QPushButton*>(QString::fromUtf8(texto));
    }
    TarjetaEntrante* entrante(const char* tarjeta, int i) const {
        auto tarjetas = vista->findChildren<TarjetaEntrante*>(QString::fromUtf8(tarjeta));
        tarjetas.removeIf([&](QWidget* w) { return !w->isVisibleTo(vista.get()); });
        // Unlike at, value gives null past the end, so this can be polled while a card has not
        // arrived yet.
        return tarjetas.value(i);
    }
    // A tap on a compact card opens it; on an open card's header, closes it.
    void tocar(const char* tarjeta, int i) const {
        TarjetaEntrante* t = entrante(tarjeta, i);
        ASSERT_NE(t, nullptr);
        // Aims at the centre of the header, since a click lower down on an open card does not fold
        // it.
        QTest::mouseClick(t, Qt::LeftButton, {}, t->cabecera()->geometry().center());
    }
    void expandir(const char* tarjeta, int i) const {
        // Does nothing when the card is missing or already open; a blind tap would fold an open
        // one.
        if (TarjetaEntrante* t = entrante(tarjeta, i); t && !t->expandida()) {
            tocar(tarjeta, i);
        }
    }
    QString tituloBandeja() const { return vista->findChild<QLabel*>(u"tituloBandeja"_s)->text(); }
    // The dialogs are windows of their own, so they are looked for among the application's
    // top-level widgets. Null means none is visible yet, which lets tests wait for one.
    QDialog* dialogo() const {
        for (auto* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) {
                return d;
            }
        }
        return nullptr;
    }

    std::mutex mutex;
    std::vector<Venta> pedidos;
    std::function<void(const std::vector<SolicitudCancelacion>&)> entregar;
    // NiceMock keeps calls without an expectation from filling the log with warnings.
    std::shared_ptr<::testing::NiceMock<domain::MockVentasRepository>> ventas =
        std::make_shared<::testing::NiceMock<domain::MockVentasRepository>>();
    std::shared_ptr<test::FakeCortesRepo> cortes = std::make_shared<test::FakeCortesRepo>();
    std::shared_ptr<ActividadAnotada> actividad = std::make_shared<ActividadAnotada>();
    std::shared_ptr<ReservacionesFijas> reservaciones = std::make_shared<ReservacionesFijas>();
    std::unique_ptr<NotificationsProvider> bandeja;
    std::unique_ptr<NotificacionesVista> vista;
    QStringList impresas;
    QStringList enlaces;
};

TEST_F(NotificacionesVistaTest, CountsTabsAndSearchFollowTheViewerAndTheText) {
    abrir(UserRole::admin);
    // Two orders and one request add up to 3; no reservations are set.
    EXPECT_EQ(tituloBandeja(), u"3 pedidos nuevos"_s);
    auto* pestanas = vista->findChild<QTabBar*>(u"pestanasBandeja"_s);
    ASSERT_TRUE(pestanas->isVisible());
    EXPECT_EQ(pestanas->tabText(0), u"Entrantes (2)"_s);
    EXPECT_EQ(pestanas->tabText(1), u"Autorizaciones (1)"_s);
    EXPECT_EQ(titulos("TarjetaPedido"), (QStringList{u"Lucía"_s, u"Mario"_s}));
    test::saveScreenshot(*vista, u"notificaciones_panel_entrantes"_s);

    auto* campo = vista->findChild<PosSearchBar*>()->campo();
    // The folio is B-2: the search has to ignore both the leading # and the case.
    QTest::keyClicks(campo, u"#b-2"_s);
    EXPECT_EQ(titulos("TarjetaPedido"), QStringList{u"Mario"_s});
    campo->clear();
    QTest::keyClicks(campo, u"zzz"_s);
    // The empty state is awaited rather than read at once, because it may appear after the
    // keystrokes return.
    ASSERT_TRUE(test::waitUntil([&] { return vista->findChild<QLabel*>(u"tituloVacio"_s) != nullptr; }));
    auto* limpiar = vista->findChild<QPushButton*>(u"Limpiar búsqueda"_s);
    ASSERT_NE(limpiar, nullptr);
    QTest::mouseClick(limpiar, Qt::LeftButton);
    EXPECT_EQ(titulos("TarjetaPedido").size(), 2);

    // Clicks inside the second tab's own rectangle instead of setting the index, so the path a
    // user takes is the one tested.
    QTest::mouseClick(vista->findChild<QTabBar*>(u"pestanasBandeja"_s), Qt::LeftButton, {},
                      pestanas->tabRect(1).center());
    EXPECT_EQ(titulos("TarjetaSolicitud"), QStringList{u"Pedido Folio #F-9"_s});
    test::saveScreenshot(*vista, u"notificaciones_panel_autorizaciones"_s);
}

TEST_F(NotificacionesVistaTest, ACashierSeesNoRequestsAndNoTabs) {
    abrir(UserRole::cajero, NotificacionesVista::Forma::hoja);
    // The request was delivered as well, yet only the two orders count and no request card shows.
    EXPECT_EQ(tituloBandeja(), u"2 pendientes"_s);
    EXPECT_FALSE(vista->findChild<QTabBar*>(u"pestanasBandeja"_s)->isVisible());
    EXPECT_TRUE(titulos("TarjetaSolicitud").isEmpty());
}

TEST_F(NotificacionesVistaTest, AcceptingPrintsAndAFailedAcceptanceSaysSoAndBringsTheCardBack) {
    abrir(UserRole::cajero);
    expandir("TarjetaPedido", 0);
    QTest::mouseClick(boton("TarjetaPedido", 0, "Aceptar"), Qt::LeftButton);
    // The note from the print callback is the sign that the acceptance went through.
    ASSERT_TRUE(test::waitUntil([&] { return impresas == QStringList{u"v1"_s}; }));

    // Replaces the default action from here on: the next acceptance fails with the text that must
    // reach the user.
    ON_CALL(*ventas, aceptarPedido(_)).WillByDefault([](auto&&) { throw std::runtime_error("sin red"); });
    // Looked up anew, since the first acceptance may have rebuilt the cards or left another order
    // in first place.
    expandir("TarjetaPedido", 0);
    QTest::mouseClick(boton("TarjetaPedido", 0, "Aceptar"), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] {
        // Searches the whole window, because the message need not be a child of a card. The
        // exception's text is expected after the fixed part.
        for (auto* l : vista->window()->findChildren<QLabel*>()) {
            if (l->isVisible() && l->text() == u"No se pudo aceptar el pedido: sin red"_s) {
                return true;
            }
        }
        return false;
    }));
    // The reload brings both back (the fake backend still lists them).
    ASSERT_TRUE(test::waitUntil([&] { return titulos("TarjetaPedido").size() == 2; }));
    // Still the one ticket from the first acceptance: a failed one must print nothing.
    EXPECT_EQ(impresas.size(), 1);
}

TEST_F(NotificacionesVistaTest, RejectingAnOrderAsksForAnOptionalReason) {
    abrir(UserRole::cajero);
    // Set before the click, as the mock needs its expectation before the call. The reason is
    // expected without the blanks typed around it below.
    EXPECT_CALL(*ventas, cancelarPedido(u"n1"_s, u"v2"_s, std::optional<QString>(u"Sin producto"_s)));
    expandir("TarjetaPedido", 1);
    QTest::mouseClick(boton("TarjetaPedido", 1, "Rechazar"), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return dialogo() != nullptr; }));
    test::saveScreenshot(*dialogo(), u"notificaciones_rechazar_pedido"_s);
    QTest::keyClicks(dialogo()->findChild<QLineEdit*>(u"motivo"_s), u"  Sin producto "_s);
    QTest::mouseClick(dialogo()->findChild<QPushButton*>(u"Confirmar Rechazo"_s), Qt::LeftButton);
    // The fake still lists both orders, so the card's going comes from the inbox itself and not
    // from a reload.
    ASSERT_TRUE(test::waitUntil([&] { return titulos("TarjetaPedido") == QStringList{u"Lucía"_s}; }));
    // Lets the cancellation reach the mock before the test ends and its expectation is checked.
    QThreadPool::globalInstance()->waitForDone(5000);
}

TEST_F(NotificacionesVistaTest, AnAdministratorApprovesAndRejectsRequests) {
    abrir(UserRole::admin);
    QTest::mouseClick(vista->findChild<QTabBar*>(u"pestanasBandeja"_s), Qt::LeftButton, {},
                      vista->findChild<QTabBar*>(u"pestanasBandeja"_s)->tabRect(1).center());
    // The approver's name and id are those the viewer callback in abrir gives. An approval carries
    // no reason, hence the empty optional.
    EXPECT_CALL(*ventas, actualizarEstadoSolicitudCancelacion(_, u"remoto"_s, u"Sofía"_s, u"adm-1"_s, u"aprobada"_s,
                                                              u"n1"_s, u"s1"_s, std::optional<QString>()));
    QTest::mouseClick(boton("TarjetaSolicitud", 0, "Aprobar"), Qt::LeftButton);
    // Finds the card again on each call, because resolving a request may rebuild the list and
    // leave an older pointer dangling.
    const auto tarjeta = [&]() -> QWidget* {
        for (auto* t : vista->findChildren<QWidget*>(u"TarjetaSolicitud"_s)) {
            if (t->isVisibleTo(vista.get())) {
                return t;
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(test::waitUntil([&] {
        return tarjeta() &&
               tarjeta()->findChild<QLabel*>(u"detalle"_s)->text() == u"PRODUCTO(S) CANCELADO(S) · APROBADA"_s;
    }));
    // The rows share one label, separated by line breaks, so they are split before looking for a
    // whole row.
    const QStringList filas = tarjeta()->findChild<QLabel*>(u"filasTarjeta"_s)->text().split(u'\n');
    EXPECT_TRUE(filas.contains(u"Autorizado por: Sofía (REMOTO)"_s)) << filas.join(u'|').toStdString();
    EXPECT_EQ(boton("TarjetaSolicitud", 0, "Aprobar"), nullptr) << "a resolved request only goes away";
    EXPECT_NE(boton("TarjetaSolicitud", 0, "Entendido"), nullptr);

    // Sends the first request again, still pending as the server would see it, plus a new one. The
    // new one comes second, so index 1 below is s2.
    entregar({parcial("s1"), parcial("s2")});
    EXPECT_CALL(*ventas,
                actualizarEstadoSolicitudCancelacion(_, _, _, _, u"rechazada"_s, _, u"s2"_s, std::optional<QString>()));
    QTest::mouseClick(boton("TarjetaSolicitud", 1, "Rechazar"), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return dialogo() != nullptr; }));
    // A reason made only of blanks counts as none: the mock expects an empty optional, not an
    // empty text.
    QTest::keyClicks(dialogo()->findChild<QLineEdit*>(u"motivo"_s), u"   "_s);
    // Searched inside the dialog, because the card has a button of the same name.
    QTest::mouseClick(dialogo()->findChild<QPushButton*>(u"Rechazar"_s), Qt::LeftButton);
    // Read from the inbox and not from the card; the size is checked first so that index 1 exists.
    ASSERT_TRUE(
        test::waitUntil([&] { return bandeja->solicitudes().size() == 2 && bandeja->solicitudes()[1].esRechazada(); }));
}

TEST_F(NotificacionesVistaTest, AnAppointmentCallsOrChatsAndATransferChatsWithItsMessage) {
    Venta cita = pedido("v3", "C-3", 250.5, "Ana Ruiz");
    cita.tipoEntrega = domain::TipoEntrega::agendar;
    // Written with country code and punctuation on purpose. The call link must come out as
    // 5512345678 and the chat link as 525512345678.
    cita.telefonoCliente = u"+52 (55) 1234-5678"_s;
    Venta transferencia = pedido("v4", "D-4", 99, "Beto");
    transferencia.metodoPago = domain::MetodoPago::transferencia;
    // Ten bare digits: the chat link must add the 52 itself and give 525587654321.
    transferencia.telefonoCliente = u"5587654321"_s;
    Venta efectivo = pedido("v5", "E-5", 10.5, "Caro");
    efectivo.tipoEntrega = domain::TipoEntrega::llevar;
    efectivo.telefonoCliente = u"5511112222"_s;
    pedidos = {cita, transferencia, efectivo};
    abrir(UserRole::cajero);
    // The contact and decision buttons are missing from compact cards, so all three are opened
    // before any button is looked up. The indices follow the order of pedidos.
    for (int i = 0; i < 3; ++i) {
        expandir("TarjetaPedido", i);
    }

    EXPECT_EQ(boton("TarjetaPedido", 0, "Aceptar")->text(), u"Aceptar cita"_s);
    QTest::mouseClick(boton("TarjetaPedido", 0, "Llamar"), Qt::LeftButton);
    QTest::mouseClick(boton("TarjetaPedido", 0, "WhatsApp"), Qt::LeftButton);
    QTest::mouseClick(boton("TarjetaPedido", 1, "WhatsApp"), Qt::LeftButton);
    // Only the transfer's chat carries a message, percent-encoded: %23D-4 is the folio #D-4 and
    // %2C the comma after the name. The appointment's chat opens empty.
    EXPECT_EQ(enlaces, (QStringList{u"tel:5512345678"_s, u"https://wa.me/525512345678"_s,
                                    u"https://wa.me/525587654321?text=Hola%20Beto%2C%20te%20contactamos%20sobre%20tu%20"
                                    u"pedido%20%23D-4%20pagado%20por%20transferencia."_s}));
    EXPECT_EQ(boton("TarjetaPedido", 2, "WhatsApp"), nullptr) << "cash for pick-up: no contact buttons";
    EXPECT_EQ(boton("TarjetaPedido", 2, "Aceptar")->text(), u"Aceptar pedido"_s);
    test::saveScreenshot(*vista, u"notificaciones_panel_contacto"_s);
}

// On a phone an appointment paid by transfer shows its decisions whole, one under the other when side by side
// they would cut "Aceptar cita con anticipo" at both ends; at the panel's width they stand side by side.
TEST_F(NotificacionesVistaTest, AnAppointmentsDecisionsStayWholeOnAPhone) {
    // Appointment and transfer together give the longest accept caption, which is what makes the
    // row too wide for a narrow card.
    Venta cita = pedido("v3", "C-3", 250.5, "Ana Ruiz");
    cita.tipoEntrega = domain::TipoEntrega::agendar;
    cita.metodoPago = domain::MetodoPago::transferencia;
    cita.telefonoCliente = u"5512345678"_s;
    pedidos = {cita};
    abrir(UserRole::cajero);
    expandir("TarjetaPedido", 0);
    // The card stays open while the view is resized, so both widths are measured on the same
    // order.
    for (const int ancho : {390, 300}) {
        SCOPED_TRACE(ancho);
        vista->resize(ancho, 780);
        // Lets the pending resize and layout events run; before that the sizes below could still
        // be the old ones.
        QCoreApplication::processEvents();
        QPushButton* aceptar = boton("TarjetaPedido", 0, "Aceptar");
        ASSERT_NE(aceptar, nullptr);
        EXPECT_EQ(aceptar->text(), u"Aceptar cita con anticipo"_s);
        // The size hint covers caption and padding, so a narrower button would cut its text. The
        // height check catches the opposite case, buttons squeezed when stacked.
        EXPECT_GE(aceptar->width(), aceptar->sizeHint().width()) << "its text and its padding";
        EXPECT_GE(aceptar->height(), aceptar->sizeHint().height()) << "stacked, each keeps its height";
        QWidget* decisiones = entrante("TarjetaPedido", 0)->findChild<QWidget*>(u"decisionesTarjeta"_s);
        ASSERT_NE(decisiones, nullptr);
        // Lists the captions that do not fit; the same list goes into the message, so a failure
        // names them.
        EXPECT_TRUE(test::etiquetasCortadas(decisiones).isEmpty())
            << test::etiquetasCortadas(decisiones).join(u" | "_s).toStdString();
    }
    test::saveScreenshot(*vista, u"notificaciones_cita_anticipo_telefono"_s);
}

// Each incoming card opens compact: who, the kind, the time, the total and one summary row. A tap expands it
// with its details and decisions; a tap on its header folds it again; the form survives the inbox's rebuilds.
// Avatars and kind colours are theme roles.
TEST_F(NotificacionesVistaTest, IncomingCardsExpandAndCollapseAndOnlyTheExpandedOneDecides) {
    Venta mesa = pedido("v1", "A-1", 120.5, "Ana");
    mesa.tipoEntrega = domain::TipoEntrega::local;
    mesa.nombreMesa = u"Mesa 1"_s;
    Venta cita = pedido("v2", "B-2", 250.5, "Beto");
    cita.tipoEntrega = domain::TipoEntrega::agendar;
    cita.telefonoCliente = u"5587654321"_s;
    pedidos = {mesa, cita};
    domain::Reservacion r;
    r.id = u"r1"_s;
    r.nombreCliente = u"Marta Ruiz"_s;
    r.telefonoCliente = u"5512345678"_s;
    r.numeroPersonas = 4;
    r.duracionMinutos = 90;
    r.fechaHora = QDateTime(QDate(2026, 3, 5), QTime(19, 5));
    r.createdAt = QDateTime::currentDateTime();
    // Two different amounts on purpose: the deposit is 150 and the app charged 162.75. The open
    // card must show the second.
    r.montoAnticipo = 150;
    r.totalAnticipoB2c = 162.75;
    reservaciones->entrantes = {r};
    abrir(UserRole::cajero);
    // Reservations may arrive after start has finished, so the first card is awaited.
    ASSERT_TRUE(test::waitUntil([&] { return entrante("TarjetaReservacion", 0) != nullptr; }));

    // Each row names a card and the buttons it may show only while open. The table order has no
    // phone and so lists no contact buttons.
    const struct {
        const char* tarjeta;
        int indice;
        std::vector<const char*> decisiones;
    } casos[] = {
        {"TarjetaPedido", 0, {"Rechazar", "Aceptar"}},
        {"TarjetaPedido", 1, {"Rechazar", "Aceptar", "Llamar", "WhatsApp"}},
        {"TarjetaReservacion", 0, {"Rechazar", "Confirmar", "WhatsApp"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tarjeta) + " " + std::to_string(c.indice));
        TarjetaEntrante* t = entrante(c.tarjeta, c.indice);
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->expandida());
        for (const char* d : c.decisiones) {
            // Null and not just hidden: a compact card that was never opened has not got these
            // buttons at all.
            EXPECT_EQ(boton(c.tarjeta, c.indice, d), nullptr) << d << " shows on a compact card";
        }
        tocar(c.tarjeta, c.indice);
        // Fetched again after the tap, because opening a card may replace its widget.
        t = entrante(c.tarjeta, c.indice);
        ASSERT_TRUE(t->expandida());
        for (const char* d : c.decisiones) {
            QPushButton* b = boton(c.tarjeta, c.indice, d);
            ASSERT_NE(b, nullptr) << d;
            EXPECT_TRUE(b->isVisible()) << d;
        }
        // A tap below the header reads; it folds nothing.
        auto* filas = t->findChild<QLabel*>(u"filasExpandidas"_s);
        ASSERT_NE(filas, nullptr);
        // The label's centre is translated to the card's coordinates, since the click is sent to
        // the card.
        QTest::mouseClick(t, Qt::LeftButton, {}, filas->mapTo(t, filas->rect().center()));
        EXPECT_TRUE(t->expandida());
        tocar(c.tarjeta, c.indice);
        EXPECT_FALSE(entrante(c.tarjeta, c.indice)->expandida());
        for (const char* d : c.decisiones) {
            QPushButton* b = boton(c.tarjeta, c.indice, d);
            // After folding, the buttons may be gone or merely hidden; both pass.
            EXPECT_TRUE(b == nullptr || !b->isVisible()) << d << " stays after folding";
        }
    }

    // The order's avatar and kind take their colours from roles; the table is named once.
    TarjetaEntrante* orden = entrante("TarjetaPedido", 0);
    // The expected gradient is worked out from the same order by the functions the view code
    // offers, so the test fixes no colour of its own.
    const DegradadoAvatar esperado = degradadoPedido(vistaPedidoEntrante({mesa, {}, {}, {}, 50, {}}).degradado);
    EXPECT_EQ(orden->avatar()->degradado(), esperado);
    const QImage avatar = orden->avatar()->grab().toImage();
    // Samples one pixel near the top edge, halfway across. Its red must lie between those of the
    // gradient's two ends, with 2 of slack for rounding, which shows the roles are really painted.
    const QColor centro = avatar.pixelColor(avatar.width() / 2, 2);
    const QColor desde = theme::color(esperado.desde), hasta = theme::color(esperado.hasta);
    EXPECT_GE(centro.red(), std::min(desde.red(), hasta.red()) - 2);
    EXPECT_LE(centro.red(), std::max(desde.red(), hasta.red()) + 2);
    EXPECT_EQ(orden->property("rolAcento").toString(), u"cian"_s);
    EXPECT_EQ(entrante("TarjetaPedido", 1)->property("rolAcento").toString(), u"aviso"_s);
    // The table's name comes in capitals, followed by the customer.
    EXPECT_EQ(orden->findChild<QLabel*>(u"titulo"_s)->text(), u"MESA 1 · Ana"_s);
    TarjetaEntrante* reserva = entrante("TarjetaReservacion", 0);
    EXPECT_EQ(reserva->avatar()->degradado(), degradadoReservacion());
    EXPECT_EQ(reserva->property("rolBorde").toString(), u"aviso"_s) << "a deposit draws the amber border";

    // Expanded, the reservation shows what the customer paid in the app; the form survives a rebuild.
    tocar("TarjetaReservacion", 0);
    EXPECT_TRUE(entrante("TarjetaReservacion", 0)
                    ->findChild<QLabel*>(u"filasExpandidas"_s)
                    ->text()
                    .contains(u"Total pagado en App (con comisión): $162.75"_s));
    // The loop above left every card folded, so this tap opens the second order and leaves the
    // first closed.
    tocar("TarjetaPedido", 1);
    QTest::qWait(30);
    test::saveScreenshot(*vista, u"notificaciones_tarjetas_expandidas"_s);
    // A reload rebuilds the list from the repositories. Which cards are open must be remembered
    // per order: the second stays open and the first folded.
    auto recarga = bandeja->refresh();
    ASSERT_TRUE(test::waitUntil([&] { return recarga.isFinished(); }));
    ASSERT_TRUE(test::waitUntil([&] { return entrante("TarjetaPedido", 1) != nullptr; }));
    EXPECT_TRUE(entrante("TarjetaPedido", 1)->expandida());
    EXPECT_FALSE(entrante("TarjetaPedido", 0)->expandida());
}

} // namespace
} // namespace korvel::ui
