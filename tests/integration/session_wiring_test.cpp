// The session reaching the gates against the stand-in: a sign-in loads the profile and then its business,
// the access guard follows each step, and a sign-out clears the profile.

#include "app/data/repositories/dashboard/dashboard_repository_impl.h"
#include "app/data/repositories/modulos/modulos_repository_impl.h"
#include "app/data/repositories/negocio/negocio_repository_impl.h"
#include "app/data/repositories/profile/profile_repository_impl.h"
#include "app/presentation/providers/cart/cart_feed.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/dashboard_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/settings_provider.h"
#include "app/presentation/routing/session_wiring.h"
#include "tests/integration/session_state_fixture.h"

namespace korvel::test {
namespace {

using ui::AccessScreen;

// Rows are arranged with the admin client, while the providers read through a client that carries
// the cashier's own claims. The loads finish in the background, so each later state is polled with
// waitUntil; the checks without a wait cover what onSignInChanged has already done when it
// returns.
TEST_F(SessionStateTest, SignInLoadsProfileThenBusinessAndSignOutClearsThem) {
    const QString uid = nuevoId();
    crearPerfil(uid, {{"display_name", "Cajera"}, {"rol", "cajero"}});
    const QString negocio =
        crearNegocio(QStringLiteral("Lavado Express"), std::nullopt,
                     {{"onboarding_completado", true}, {"tarifa_envio_base", 45}, {"tarifa_envio_llevar", 20}});
    // The business was created without an owner, so this column on the profile is what links the
    // cashier to it. The profile row is written first, hence an update here and not a value in
    // crearPerfil.
    admin->from("profiles").update({{"id_negocio", negocio.toStdString()}}).eq("id", uid).execute();

    auto backend = backendCon({{"sub", uid.toStdString()}, {"id_negocio", negocio.toStdString()}});
    auto negocios = std::make_shared<data::NegocioRepositoryImpl>(backend, preferencias);
    auto profile = std::make_shared<ui::ProfileProvider>(
        std::make_shared<data::ProfileRepositoryImpl>(backend, preferencias, sesion), negocios, sesion,
        senalesPara(uid));
    auto negocioProvider = std::make_shared<ui::NegocioProvider>(negocios);
    std::optional<QString> signedIn;
    // The wiring reads the user through this callback, which refers to the local variable.
    // Changing signedIn tells the wiring nothing by itself: onSignInChanged has to follow. The
    // variable is declared first so that it outlives the wiring.
    ui::SessionWiring wiring([&signedIn] { return signedIn; }, profile, negocioProvider);
    auto dashboard = std::make_shared<ui::DashboardProvider>(std::make_shared<data::DashboardRepositoryImpl>(backend));
    wiring.setDashboard(dashboard);
    int refreshes = 0;
    QObject::connect(&wiring, &ui::SessionWiring::changed, [&refreshes] { ++refreshes; });
    // With no business loaded the cart's take-away fee is the device's copy; then the business's fees.
    auto settings = std::make_shared<ui::SettingsProvider>(preferencias);
    // The three sources of the take-away fee hold different amounts (12 then 14 on the device, 20
    // on the business), so the value in the cart shows where it came from.
    settings->setTarifaEnvioLlevar(QString(), 12);
    auto cart = std::make_shared<ui::CartProvider>();
    ui::conectarAlimentacionCarrito(cart, negocioProvider, settings);
    ASSERT_TRUE(waitUntil([&] { return cart->state().deliveryTakeawayFee() == 12.0; }));
    // A second change on the device shows that the cart keeps following the settings and did not
    // just copy them once when it was connected.
    settings->setTarifaEnvioLlevar(QString(), 14);
    ASSERT_TRUE(waitUntil([&] { return cart->state().deliveryTakeawayFee() == 14.0; }));

    EXPECT_EQ(ui::decideAccess(wiring.snapshot(), {}).screen, AccessScreen::loginPhone);

    signedIn = uid;
    wiring.onSignInChanged();
    // Checked straight after the call, before any wait gives the profile's load a chance to
    // finish.
    EXPECT_EQ(ui::decideAccess(wiring.snapshot(), {}).screen, AccessScreen::loading) << "profile still loading";
    ASSERT_TRUE(waitUntil([&] { return negocioProvider->status() == ui::NegocioProvider::Status::loaded; }));
    EXPECT_EQ(negocioProvider->negocio()->id, negocio);
    // The business's 20 replaces the device's 14. The cart is polled again because a loaded
    // business does not by itself mean that the feed has already reached the cart.
    ASSERT_TRUE(waitUntil([&] { return cart->state().deliveryTakeawayFee() == 20.0; }));
    EXPECT_EQ(cart->state().deliveryFee(), 45.0);
    EXPECT_EQ(cart->state().idNegocio(), std::optional(negocio));
    EXPECT_EQ(wiring.drawerState().nombreNegocio, QStringLiteral("Lavado Express"));
    EXPECT_EQ(ui::decideAccess(wiring.snapshot(), {}).screen, AccessScreen::pinLogin)
        << "a signed-in cashier of an onboarded business is asked for the operator's PIN";
    // More than one signal is required, but no exact number, so the test does not depend on how
    // many steps the wiring reports.
    EXPECT_GT(refreshes, 1);
    // The shift's figures follow the business; without a cash cut they are zero and nothing is asked.
    ASSERT_TRUE(waitUntil([&] { return dashboard->status() == ui::DashboardProvider::Status::loaded; }));
    EXPECT_EQ(dashboard->idNegocio(), std::optional(negocio));
    EXPECT_FALSE(dashboard->idCorte());
    EXPECT_TRUE(dashboard->sondeoActivo());
    EXPECT_EQ(wiring.drawerState().dashboard, dashboard);

    signedIn.reset();
    wiring.onSignInChanged();
    // Profile and business are back to their initial state as soon as onSignInChanged returns, so
    // they are checked without a wait. The dashboard below is waited for.
    EXPECT_EQ(profile->status(), ui::ProfileProvider::Status::initial);
    EXPECT_EQ(negocioProvider->status(), ui::NegocioProvider::Status::initial);
    EXPECT_EQ(ui::decideAccess(wiring.snapshot(), {}).screen, AccessScreen::loginPhone);
    ASSERT_TRUE(waitUntil([&] { return !dashboard->idNegocio(); }));
    EXPECT_FALSE(dashboard->sondeoActivo());
    EXPECT_EQ(dashboard->status(), ui::DashboardProvider::Status::initial);
}

// A cashier's session reads the business's module switches as the owner's does: a business set to printed
// tickets shows no digital kitchen on the cashier's screens.
TEST_F(SessionStateTest, ACashiersSessionReadsTheBusinessModuleSwitches) {
    const QString uid = nuevoId();
    crearPerfil(uid, {{"display_name", "Cajera"}, {"rol", "cajero"}});
    // Both switches are set away from a digital kitchen with tables, so the checks below can tell
    // the row's values from a configuration that allows them.
    const QString negocio = crearNegocio(
        QStringLiteral("Taquería Impresa"), std::nullopt,
        {{"onboarding_completado", true}, {"configuracion_modulos", {{"modo_kds", "impresora"}, {"mesas", false}}}});
    admin->from("profiles").update({{"id_negocio", negocio.toStdString()}}).eq("id", uid).execute();

    auto backend = backendCon({{"sub", uid.toStdString()}, {"id_negocio", negocio.toStdString()}});
    auto negocios = std::make_shared<data::NegocioRepositoryImpl>(backend, preferencias);
    auto profile = std::make_shared<ui::ProfileProvider>(
        std::make_shared<data::ProfileRepositoryImpl>(backend, preferencias, sesion), negocios, sesion,
        senalesPara(uid));
    auto negocioProvider = std::make_shared<ui::NegocioProvider>(negocios);
    auto modulos = std::make_shared<ui::ModulosProvider>(
        std::make_shared<data::ModulosRepositoryImpl>(backend, preferencias), nullptr);
    std::optional<QString> signedIn;
    ui::SessionWiring wiring([&signedIn] { return signedIn; }, profile, negocioProvider);
    wiring.setModulos(modulos);

    signedIn = uid;
    wiring.onSignInChanged();
    // A loaded status alone would not say whose configuration was loaded, so the wait also asks
    // for this business's id and the printer mode from its row.
    ASSERT_TRUE(waitUntil([&] {
        return modulos->status() == ui::ModulosProvider::Status::loaded && modulos->idNegocioCargado() == negocio &&
               modulos->configuracion().modoKds == QStringLiteral("impresora");
    })) << "status "
        << static_cast<int>(modulos->status());
    EXPECT_FALSE(modulos->configuracion().mesas);
    EXPECT_FALSE(modulos->configuracion().permiteKdsDigital());
    // Signing out and disposing inside the test body puts both before the fixture's TearDown,
    // which waits for the background work that is left.
    signedIn.reset();
    wiring.onSignInChanged();
    modulos->dispose();
}

} // namespace
} // namespace korvel::test
