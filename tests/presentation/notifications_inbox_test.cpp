// The inbox's orders and reservations: the first reload after a start is silent and every later one announces
// each new item once; an item that leaves closes its notice; dismissed cancelled orders stay away after a
// restart; request notices only for someone who may authorise and never for the request's own raiser; a failed
// acceptance brings the card back at once.

#include "app/domain/repositories/reservaciones_repository.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/notificaciones/avisos_bandeja.h"
#include "app/presentation/providers/notifications_provider.h"
#include "tests/presentation/notificaciones_fakes.h"
#include "tests/support/event_wait.h"
#include "tests/support/mock_ventas_repository.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThreadPool>

#include <mutex>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;
using domain::Reservacion;
using domain::SolicitudCancelacion;
using domain::UserRole;
using domain::Venta;
using ::testing::_;

// Only the id and the folio are filled, and the tests tell orders apart by the id. "v1" gives the
// folio "F-v1".
Venta pedido(const char* id) {
    Venta v;
    v.idVenta = QString::fromUtf8(id);
    v.folio = u"F-"_s + v.idVenta;
    return v;
}

Reservacion reservacion(const char* id) {
    Reservacion r;
    r.id = QString::fromUtf8(id);
    return r;
}

// The raiser is the employee the authorisation test compares with the signed-in operator "e1". The
// state stays at its default here, and that test overwrites it for the one request already
// decided.
SolicitudCancelacion solicitud(const char* id, const char* raiser) {
    SolicitudCancelacion s;
    s.id = QString::fromUtf8(id);
    s.solicitadoPorId = QString::fromUtf8(raiser);
    return s;
}

class NotificationsInboxTest : public ::testing::Test {
protected:
    // The order read hands out a copy of the list as it stands at the call, so a test decides what
    // the next reload sees by calling fijarPedidos first.
    void SetUp() override {
        ON_CALL(*ventas, getPedidosEntrantes(_)).WillByDefault([this](const QString&) {
            std::lock_guard lock(mutex);
            return pedidos;
        });
        ON_CALL(*ventas, streamSolicitudesCancelacion(_, _, _))
            .WillByDefault([this](const QString&, auto onData, auto) {
                // Keeps the provider's own callback, so a test pushes a request list by calling it
                // directly. A later subscription replaces it, and the test then reaches only the
                // newest provider.
                entregar = onData;
                return core::Subscription([] {});
            });
    }
    // The mocked reads capture this fixture and may run on pool threads, so they have to end
    // before its members are destroyed.
    void TearDown() override { QThreadPool::globalInstance()->waitForDone(10000); }

    // Each call builds a new provider over the same repositories, notices and preferences file. A
    // second call therefore acts as a restart: what was held in memory is gone, what was saved is
    // still there.
    std::unique_ptr<NotificationsProvider> bandeja() {
        NotificationsProvider::Dependencias d;
        d.ventas = ventas;
        d.reservaciones = reservaciones;
        d.preferencias = std::make_shared<platform::SettingsPreferences>(dir.filePath(u"prefs.ini"_s));
        d.avisos = avisos;
        return std::make_unique<NotificationsProvider>(d);
    }
    void fijarPedidos(std::vector<Venta> lista) {
        std::lock_guard lock(mutex);
        pedidos = std::move(lista);
    }
    // A timeout here records a fatal failure but returns only from this helper, so the calling
    // test goes on to its next line.
    static void esperar(QFuture<void> f) {
        ASSERT_TRUE(test::waitUntil([&] { return f.isFinished(); }));
    }

    // Removed together with the fixture, so no test starts with the dismissals of another.
    QTemporaryDir dir;
    std::mutex mutex;
    std::vector<Venta> pedidos;
    std::shared_ptr<::testing::NiceMock<domain::MockVentasRepository>> ventas =
        std::make_shared<::testing::NiceMock<domain::MockVentasRepository>>();
    std::shared_ptr<ReservacionesFijas> reservaciones = std::make_shared<ReservacionesFijas>();
    std::shared_ptr<AvisosAnotados> avisos = std::make_shared<AvisosAnotados>();
    // Empty until a start has subscribed; a test must start a provider before calling it.
    std::function<void(const std::vector<SolicitudCancelacion>&)> entregar;
};

TEST_F(NotificationsInboxTest, TheFirstReloadIsSilentAndEachNewItemIsAnnouncedOnce) {
    fijarPedidos({pedido("v1")});
    reservaciones->entrantes = {reservacion("r1")};
    auto b = bandeja();
    esperar(b->start(u"n1"_s, UserRole::cajero, false, u"e1"_s));
    EXPECT_EQ(b->pedidosEntrantes().size(), 1u);
    EXPECT_EQ(b->reservacionesEntrantes().size(), 1u);
    EXPECT_TRUE(avisos->anunciados.isEmpty()) << "what was there at start is not news";

    // v1 stays and v2 is new, while r1 gives way to r2. That makes two pieces of news and one
    // departure.
    fijarPedidos({pedido("v2"), pedido("v1")});
    {
        std::lock_guard lock(reservaciones->mutex);
        reservaciones->entrantes = {reservacion("r2")};
    }
    esperar(b->refresh());
    // The second reload sees the same lists and must add nothing, or the exact comparison below
    // would find an id twice.
    esperar(b->refresh());
    // An order is announced under its bare id and a reservation under "reserva_" plus its id, so
    // equal ids of the two kinds stay apart.
    EXPECT_EQ(avisos->anunciados, (QStringList{u"v2"_s, u"reserva_r2"_s}));
    EXPECT_EQ(avisos->cerrados, QStringList{u"reserva_r1"_s});
    // Two orders and one reservation.
    EXPECT_EQ(b->notificacionesCount(), 3);

    fijarPedidos({pedido("v2")});
    esperar(b->refresh());
    EXPECT_EQ(avisos->cerrados.last(), u"v1"_s);
}

TEST_F(NotificationsInboxTest, ADismissedCancelledOrderStaysAwayAfterARestart) {
    fijarPedidos({pedido("v1"), pedido("v2")});
    {
        // This block ends the first provider before the second is built, so the dismissal can
        // reach the second only through the preferences file.
        auto b = bandeja();
        esperar(b->start(u"n1"_s, UserRole::cajero, false, u"e1"_s));
        b->descartarPedidoCancelado(u"v1"_s);
        ASSERT_EQ(b->pedidosEntrantes().size(), 1u);
    }
    auto otra = bandeja();
    esperar(otra->start(u"n1"_s, UserRole::cajero, false, u"e1"_s));
    ASSERT_EQ(otra->pedidosEntrantes().size(), 1u);
    EXPECT_EQ(otra->pedidosEntrantes().front().idVenta, u"v2"_s);
    // Another business keeps its own list.
    esperar(otra->start(u"n2"_s, UserRole::cajero, false, u"e1"_s));
    // The mock returns the same two orders for any business, so v1 comes back only because its
    // dismissal was kept under n1.
    EXPECT_EQ(otra->pedidosEntrantes().size(), 2u);
}

TEST_F(NotificationsInboxTest, RequestNoticesGoOnlyToWhoMayAuthoriseAndNeverToTheRaiser) {
    struct Caso {
        const char* nombre;
        UserRole rol;
        bool esAdmin;
        QStringList esperados;
    };
    const std::vector<Caso> casos = {
        {"cashier", UserRole::cajero, false, {}},
        {"cashier holding the admin role", UserRole::cajero, true, {u"solicitud_s2"_s}},
        {"admin", UserRole::admin, false, {u"solicitud_s2"_s}},
        {"super admin", UserRole::superAdmin, false, {u"solicitud_s2"_s}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The notices object is shared by the passes of this loop, so the previous case's entries
        // have to go.
        avisos->anunciados.clear();
        auto b = bandeja();
        esperar(b->start(u"n1"_s, caso.rol, caso.esAdmin, u"e1"_s));
        // The first list is the silent starting point: s0 is never announced, although another
        // employee raised it.
        entregar({solicitud("s0", "e9")});
        auto propia = solicitud("s1", "e1");
        auto resuelta = solicitud("s3", "e9");
        resuelta.estado = u"aprobada"_s;
        // Only s2 qualifies: s1 was raised by the operator, s3 is already decided and s0 was known
        // before.
        entregar({solicitud("s2", "e9"), propia, resuelta, solicitud("s0", "e9")});
        EXPECT_EQ(avisos->anunciados, caso.esperados);
        EXPECT_EQ(b->notificacionesCount(), 4) << "listed and counted whoever may decide";
        EXPECT_EQ(b->shouldOpenNotificationsSheet(), !caso.esperados.isEmpty());
    }
}

TEST_F(NotificationsInboxTest, AFailedAcceptanceBringsTheCardBackAtOnce) {
    fijarPedidos({pedido("v1")});
    ON_CALL(*ventas, aceptarPedido(_)).WillByDefault([](auto&&) { throw std::runtime_error("sin red"); });
    auto b = bandeja();
    esperar(b->start(u"n1"_s, UserRole::admin, false, u"e1"_s));
    auto aceptado = b->aceptar(u"v1"_s, false, false, std::nullopt, std::nullopt, 10.5);
    // Checked before any waiting, because the card is expected to return once the failure arrives.
    EXPECT_TRUE(b->pedidosEntrantes().empty()) << "optimistic";
    ASSERT_TRUE(test::waitUntil([&] { return aceptado.isFinished(); }));
    EXPECT_THROW(aceptado.waitForFinished(), std::runtime_error);
    // The return of the card has its own wait, so the test does not depend on whether it comes
    // before or after the future ends.
    ASSERT_TRUE(test::waitUntil([&] { return b->pedidosEntrantes().size() == 1u; }));
    EXPECT_TRUE(avisos->anunciados.isEmpty()) << "the card that came back is not a new order";
}

} // namespace
} // namespace korvel::ui
