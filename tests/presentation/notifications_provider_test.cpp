// The inbox's request stream follows what it watches: one subscription while the business and the operator stay
// the same, a fresh one (with the old list dropped) when either changes, none after stop; a list that arrives for
// an earlier start is dropped.

#include "app/presentation/providers/notifications_provider.h"
#include "tests/support/mock_ventas_repository.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;
using domain::SolicitudCancelacion;
using domain::UserRole;
using ::testing::_;

SolicitudCancelacion pendiente(const QString& id) {
    SolicitudCancelacion s;
    s.id = id;
    return s;
}

TEST(NotificationsProviderTest, TheStreamRestartsOnlyWhenTheBusinessOrTheOperatorChanges) {
    auto repo = std::make_shared<::testing::NiceMock<domain::MockVentasRepository>>();
    std::vector<QString> negocios;
    std::vector<std::function<void(const std::vector<SolicitudCancelacion>&)>> entregas;
    int cancelados = 0;
    ON_CALL(*repo, streamSolicitudesCancelacion(_, _, _)).WillByDefault([&](const QString& negocio, auto onData, auto) {
        negocios.push_back(negocio);
        entregas.push_back(onData);
        return core::Subscription([&cancelados] { ++cancelados; });
    });
    NotificationsProvider bandeja(repo);
    QSignalSpy avisos(&bandeja, &NotificationsProvider::changed);

    bandeja.start(u"n1"_s, UserRole::cajero, false, u"e1"_s);
    bandeja.start(u"n1"_s, UserRole::cajero, false, u"e1"_s);
    ASSERT_EQ(negocios.size(), 1u) << "the same values keep the one subscription";
    entregas.back()({pendiente(u"v1"_s)});
    EXPECT_TRUE(bandeja.getSolicitudPendiente(u"v1"_s));

    // Another operator on the same business: a fresh subscription; the earlier one's late list is dropped.
    const auto anterior = entregas.back();
    bandeja.start(u"n1"_s, UserRole::admin, true, u"e2"_s);
    ASSERT_EQ(negocios.size(), 2u);
    EXPECT_EQ(cancelados, 1);
    EXPECT_TRUE(bandeja.solicitudes().empty());
    anterior({pendiente(u"v9"_s)});
    EXPECT_FALSE(bandeja.getSolicitudPendiente(u"v9"_s));
    entregas.back()({pendiente(u"v2"_s)});
    EXPECT_TRUE(bandeja.getSolicitudPendiente(u"v2"_s));

    bandeja.start(u"n2"_s, UserRole::admin, true, u"e2"_s);
    EXPECT_EQ(negocios.back(), u"n2"_s);
    bandeja.stop();
    EXPECT_EQ(cancelados, 3);
    EXPECT_FALSE(bandeja.idNegocio());
    EXPECT_TRUE(bandeja.solicitudes().empty());
    EXPECT_GE(avisos.count(), 6);
}

TEST(NotificationsProviderTest, ABackendWithoutTheRequestStreamLeavesTheInboxEmpty) {
    auto repo = std::make_shared<::testing::NiceMock<domain::MockVentasRepository>>();
    ON_CALL(*repo, streamSolicitudesCancelacion(_, _, _))
        .WillByDefault([](const QString&, auto, auto) -> core::Subscription {
            throw std::runtime_error("sin base de datos en tiempo real");
        });
    NotificationsProvider bandeja(repo);
    bandeja.start(u"n1"_s, UserRole::cajero, false, u"e1"_s);
    EXPECT_EQ(bandeja.idNegocio(), u"n1"_s);
    EXPECT_TRUE(bandeja.solicitudes().empty());
    EXPECT_FALSE(bandeja.getSolicitudPendiente(u"v1"_s));
}

} // namespace
} // namespace korvel::ui
