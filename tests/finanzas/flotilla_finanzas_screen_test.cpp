// The fleet's finances against the stand-in: no fleet, the summary and the configuration, the two tabs, an
// errand without earnings, a report sent with the amount filter that shows pending, receipt addresses other
// than https refused, a forged approved report refused, and the fleet drawer's entry. Writes
// flotilla_finanzas_*.png.

#include "app/platform/backend/backend_exception.h"
#include "app/platform/link_opener.h"
#include "app/presentation/screens/flotilla/flotilla_finanzas_reglas.h"
#include "app/presentation/screens/flotilla/flotilla_finanzas_screen.h"
#include "app/presentation/widgets/drawer/korvel_drawer.h"
#include "app/presentation/widgets/page_stack.h"
#include "tests/finanzas/finanzas_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include "app/core/utils/formatters.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

namespace korvel::test {
namespace {

using namespace Qt::StringLiterals;
using domain::UserRole;

// Records every address it is asked to open instead of launching anything. open() does no check of
// its own, so an address kept out of abiertos was stopped before the call.
class EnlacesAnotados : public platform::LinkOpener {
public:
    bool canOpen(const QUrl& url) const override { return isAllowedScheme(url); }
    bool open(const QUrl& url) override {
        // The result is true for every address, so a warning that a receipt could not be opened
        // never comes from a failed open here.
        abiertos << url.toString();
        return true;
    }
    QStringList abiertos;
};

// Seeds one fleet run by gerente, with one driver, three errands and two payment reports. The
// counts and sums in the tests below rest on exactly these rows, so a row added here changes them.
class FlotillaFinanzasTest : public FinanzasTest {
protected:
    void SetUp() override {
        // The base goes first: the profiles and inserts below already use its admin client and
        // duenio.
        FinanzasTest::SetUp();
        gerente = nuevoId();
        crearPerfil(gerente, {{"display_name", "Héctor Flotilla"}, {"rol", "fleet_manager"}});
        flotilla = nuevoId();
        admin->from("flotillas")
            .insert({{"id", flotilla.toStdString()},
                     {"id_administrador", gerente.toStdString()},
                     {"nombre", "Relámpago"},
                     {"deuda_plataforma", 320.50},
                     {"comision_korvel_monto", 15},
                     {"comision_flotilla_porcentaje", 20}})
            .execute();
        chofer = nuevoId();
        crearPerfil(chofer, {{"display_name", "Memo Rivas"}, {"rol", "repartidor"}});
        // The driver belongs to the fleet but does not administer it, which is the difference the
        // forged report test relies on.
        admin->from("repartidores")
            .insert({{"id", chofer.toStdString()},
                     {"id_flotilla", flotilla.toStdString()},
                     {"estado_aprobacion", "aprobado"}})
            .execute();
        const QString negocio = crearNegocio(u"Farmacia"_s, duenio);
        // Inserts one errand. Only the folio, the order state, the earnings and the creation time
        // vary. The sale state is "pagada" in all of them, so it cannot be what separates a
        // counted errand from one left out. Earnings are passed as Json so that a null can be
        // stored.
        const auto mandado = [&](const char* folio, const char* estado, const Json& ganancia, const char* creado) {
            admin->from("ventas")
                .insert({{"id_venta", nuevoId().toStdString()},
                         {"id_negocio", negocio.toStdString()},
                         {"folio", folio},
                         {"tipo_entrega", "domicilio"},
                         {"estado_venta", "pagada"},
                         {"estado_pedido", estado},
                         {"total", 45},
                         {"costo_envio", 45.5},
                         {"ganancia_flotilla", ganancia},
                         {"metodo_pago", "efectivo"},
                         {"origen_venta", "mandado"},
                         {"id_repartidor", chofer.toStdString()},
                         {"id_flotilla", flotilla.toStdString()},
                         {"creado_en", creado}})
                .execute();
        };
        // Two delivered errands give 30.25 + 0 = 30.25. If the one still "en camino" were counted,
        // the sum would be 42.25 and the number of errands 3. The second is a day newer than the
        // first, which puts it at the front of the screen's list.
        mandado("MAND-000101", "entregado", 30.25, "2026-12-18T18:00:00Z");
        mandado("MAND-000102", "entregado", nullptr, "2026-12-19T18:00:00Z");
        mandado("MAND-000103", "en camino", 12, "2026-12-19T19:00:00Z");
        // The two reports differ in the letter case of the state and in the scheme of the address.
        // No creation time is given, so nothing below may depend on which of them is listed first.
        for (const auto& [estado, url] : {std::pair{"aprobado", "https://ejemplo.invalid/a.jpg"},
                                          std::pair{"APROBADO", "http://ejemplo.invalid/b.jpg"}}) {
            admin->from("liquidaciones_flotilla")
                .insert({{"id_flotilla", flotilla.toStdString()},
                         {"monto", 100.10},
                         {"estado", estado},
                         {"url_comprobante", url}})
                .execute();
        }
        // Shared with the screen through servicios(), so a test can clear and read the list while
        // the screen writes to it.
        enlaces = std::make_shared<EnlacesAnotados>();
    }

    // Builds the screen's services for one identity. The backend's "sub" claim, the current user
    // and the receipt service must all carry the same uid, or the screen would ask for one user's
    // data with another's session.
    ui::FlotillaFinanzasScreen::Servicios servicios(const QString& uid) {
        ui::FlotillaFinanzasScreen::Servicios s;
        s.backend = backendCon({{"sub", uid.toStdString()}});
        // Captures uid by value because the function outlives this call, and the reference
        // parameter may not.
        s.usuario = [uid] { return std::optional(uid); };
        s.comprobante = comprobanteComo(uid);
        s.enlaces = enlaces;
        return s;
    }
    // Reads a label by its object name inside a named card, since the same label name, such as
    // "valor", occurs in several cards. A missing card or label gives "<ninguno>", so the
    // comparison fails with a readable text instead of a null pointer.
    static QString texto(QWidget* dentro, const QString& tarjeta, const QString& nombre) {
        auto* t = dentro->findChild<QWidget*>(tarjeta);
        auto* l = t ? t->findChild<QLabel*>(nombre) : nullptr;
        return l ? l->text() : u"<ninguno>"_s;
    }

    QString gerente;
    QString flotilla;
    QString chofer;
    std::shared_ptr<EnlacesAnotados> enlaces;
};

// Signs in as duenio, who is not the administrator of the seeded fleet.
TEST_F(FlotillaFinanzasTest, SomeoneWithoutAFleetIsToldSo) {
    ui::FlotillaFinanzasScreen pantalla(servicios(duenio));
    pantalla.resize(420, 800);
    pantalla.show();
    // Only the end of loading can be waited for here, as no fleet id will ever arrive.
    ASSERT_TRUE(waitUntil([&] { return !pantalla.cargando(); }, std::chrono::seconds(15)));
    QApplication::processEvents();
    auto* aviso = pantalla.findChild<QLabel*>(u"sinFlotilla"_s);
    ASSERT_NE(aviso, nullptr);
    EXPECT_EQ(aviso->text(), u"No se encontró una flotilla vinculada a tu cuenta."_s);
    EXPECT_EQ(pantalla.cabecera()->title(), u"Finanzas de Flotilla"_s);
    // With no fleet to report for, the call gives back null instead of a dialog, so callers have
    // to check the result.
    EXPECT_EQ(pantalla.abrirModalReportarPago(), nullptr);
}

TEST_F(FlotillaFinanzasTest, TheManagerSeesTheFleetsAccountsAndReportsADeposit) {
    ui::FlotillaFinanzasScreen pantalla(servicios(gerente));
    pantalla.resize(1100, 900);
    pantalla.show();
    // Waiting for the fleet id too makes a load that ends without a fleet fail here, rather than
    // in the amounts further down.
    ASSERT_TRUE(waitUntil([&] { return !pantalla.cargando() && pantalla.idFlotilla(); }, std::chrono::seconds(15)));
    QApplication::processEvents();
    EXPECT_EQ(pantalla.cabecera()->title(), u"Finanzas — Relámpago"_s);
    // This is an ASSERT because front() is called on the same list below and needs at least one
    // element.
    ASSERT_EQ(pantalla.mandados().size(), 2u) << "only delivered errands";
    EXPECT_DOUBLE_EQ(pantalla.ganancias(), 30.25) << "an errand without earnings adds 0";
    EXPECT_EQ(texto(&pantalla, u"deudaFlotilla"_s, u"valor"_s), u"$320.50 MXN"_s);
    EXPECT_EQ(texto(&pantalla, u"deudaFlotilla"_s, u"linea"_s), u"Requiere liquidación"_s);
    EXPECT_EQ(texto(&pantalla, u"gananciasFlotilla"_s, u"valor"_s), u"$30.25 MXN"_s);
    EXPECT_EQ(texto(&pantalla, u"enviosFlotilla"_s, u"valor"_s), u"2"_s);
    // The stored 20 is already a percentage: it is shown with two decimals and not multiplied by
    // 100.
    EXPECT_EQ(texto(&pantalla, u"configuracionFlotilla"_s, u"comisionFlotilla"_s), u"20.00%"_s);
    // Formats the null-earnings errand on its own. The commission is passed as the text "15" and
    // still comes out as -$15.00, so numbers that arrive as strings must keep working.
    const ui::finanzas_flotilla::Mandado sinGanancia =
        ui::finanzas_flotilla::mandado(pantalla.mandados().front(), Json{{"comision_korvel_monto", "15"}});
    EXPECT_EQ(sinGanancia.folio, u"#MAND-000102"_s);
    EXPECT_EQ(sinGanancia.ganancia, u"$0.00"_s);
    EXPECT_EQ(sinGanancia.korvel, u"-$15.00"_s);
    EXPECT_EQ(sinGanancia.asignado, u"Asignado: Memo Rivas"_s);
    EXPECT_EQ(sinGanancia.metodo, u"Método: EFECTIVO"_s);
    ASSERT_NE(pantalla.listaMandados(), nullptr);
    EXPECT_EQ(pantalla.listaMandados()->model()->rowCount(), 2);
    saveScreenshot(pantalla, u"flotilla_finanzas_ancha"_s);

    // Reports: only the exact "aprobado" is green.
    QTest::mouseClick(pantalla.findChild<QPushButton*>(u"pestana_liquidaciones"_s), Qt::LeftButton);
    const auto* reportes = pantalla.findChild<QWidget*>(u"listaReportes"_s);
    ASSERT_NE(reportes, nullptr);
    // Finding the list is not enough, since findChild also returns hidden widgets. Visibility is
    // what shows that the tab changed.
    EXPECT_TRUE(reportes->isVisible());
    // Either position may hold the approved report, so the check accepts both orders.
    EXPECT_EQ(ui::finanzas_flotilla::reporte(pantalla.reportes()[0]).aprobado ||
                  ui::finanzas_flotilla::reporte(pantalla.reportes()[1]).aprobado,
              true);
    // The uppercase state is tested on a literal row, which does not depend on the order of the
    // seeded ones.
    EXPECT_FALSE(ui::finanzas_flotilla::reporte(Json{{"estado", "APROBADO"}}).aprobado);
    // A report with no state at all reads as pending, never as approved.
    EXPECT_EQ(ui::finanzas_flotilla::reporte(Json::object()).estado, u"PENDIENTE"_s);

    // A deposit of 250.5, typed with one decimal too many.
    QTest::mouseClick(pantalla.findChild<QPushButton*>(u"reportarPago"_s), Qt::LeftButton);
    auto* modal = pantalla.findChild<ui::ModalSubirComprobante*>();
    ASSERT_NE(modal, nullptr);
    // Lets the double-click interval run out so that the clicks in the dialog cannot be paired
    // with the one that opened it.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    EXPECT_TRUE(modal->monto()->text().isEmpty());
    // The keys arrive one by one and the third decimal is not taken. The field keeps 12.34,
    // whereas rounding would have given 12.35.
    QTest::keyClicks(modal->monto(), u"12.345"_s);
    EXPECT_EQ(modal->monto()->text(), u"12.34"_s);
    modal->monto()->clear();
    // The amount and the receipt are both missing, and the warning is about the amount. Once 250.5
    // is typed, the same button complains about the receipt instead.
    QTest::mouseClick(modal->enviar(), Qt::LeftButton);
    EXPECT_TRUE(avisos(modal).contains(u"Ingresa un monto válido para el reporte."_s));
    QTest::keyClicks(modal->monto(), u"250.5"_s);
    QTest::mouseClick(modal->enviar(), Qt::LeftButton);
    EXPECT_TRUE(avisos(modal).contains(u"El comprobante es obligatorio para verificar la transferencia."_s));
    // The file has to be set before the click on elegir(), which obtains it from this picker.
    picker->archivo = archivo(u"deposito.png"_s);
    QTest::mouseClick(modal->elegir(), Qt::LeftButton);
    QTest::mouseClick(modal->enviar(), Qt::LeftButton);
    // Read straight after the click, with no wait in between: the button must change its text and
    // be disabled within the click itself, so that a second click cannot send the deposit twice.
    EXPECT_EQ(modal->enviar()->text(), u"Enviando comprobante..."_s);
    EXPECT_FALSE(modal->enviar()->isEnabled());
    saveScreenshot(*modal, u"flotilla_finanzas_reporte"_s);
    // The dialog goes away by itself once the report is sent, and its absence is the signal that
    // the upload and the insert have ended.
    ASSERT_TRUE(waitUntil([&] { return pantalla.findChild<ui::ModalSubirComprobante*>() == nullptr; },
                          std::chrono::seconds(20)));
    EXPECT_TRUE(avisos(&pantalla).contains(u"Reporte enviado por $250.50 MXN. Pendiente de aprobación."_s))
        << avisos(&pantalla).join(u"|"_s).toStdString();
    // The screen reloads after sending: the 2 seeded reports plus the new one make 3.
    ASSERT_TRUE(
        waitUntil([&] { return !pantalla.cargando() && pantalla.reportes().size() == 3; }, std::chrono::seconds(15)));
    // The report just sent comes first in the list, and it is pending although the sender manages
    // the fleet.
    EXPECT_EQ(ui::finanzas_flotilla::reporte(pantalla.reportes().front()).estado, u"PENDIENTE"_s);
    EXPECT_EQ(core::formatShortestReal(300), u"300.0"_s) << "a report of 300 confirms with 300.0";

    pantalla.resize(420, 900);
    // The change to one column follows the resize with some delay, so it is waited for. The short
    // pause after it gives the new layout time to be painted before the picture is taken.
    ASSERT_TRUE(waitUntil([&] { return !pantalla.dosColumnas(); }));
    QTest::qWait(50);
    saveScreenshot(pantalla, u"flotilla_finanzas_angosta"_s);
}

// Calls abrirComprobante() directly with each address, so no report row is needed for them.
TEST_F(FlotillaFinanzasTest, OnlyHttpsReceiptAddressesAreOpened) {
    ui::FlotillaFinanzasScreen pantalla(servicios(gerente));
    pantalla.show();
    ASSERT_TRUE(waitUntil([&] { return !pantalla.cargando(); }, std::chrono::seconds(15)));
    // The two http rows differ by host: the loopback address is accepted and the other is refused.
    // Plain http is therefore a local exception and not a second allowed scheme.
    for (const auto& [direccion, abre] :
         std::vector<std::pair<QString, bool>>{{u"https://ejemplo.invalid/a.jpg"_s, true},
                                               {u"http://127.0.0.1:5400/storage/a.png"_s, true},
                                               {u"http://ejemplo.invalid/a.jpg"_s, false},
                                               {u"file:///etc/passwd"_s, false},
                                               {u"javascript:alert(1)"_s, false},
                                               {u"ftp://ejemplo.invalid/a.jpg"_s, false}}) {
        enlaces->abiertos.clear();
        // Removes the warnings of the previous address. A leftover one would make a refused
        // address pass without a warning of its own. Detaching takes the bar out of findChildren
        // at once, while deleteLater only acts when the event loop runs.
        for (auto* barra : pantalla.findChildren<ui::SnackBar*>()) {
            barra->setParent(nullptr);
            barra->deleteLater();
        }
        pantalla.abrirComprobante(direccion);
        // Both effects are checked for each address: an accepted one is opened once with no
        // warning, and a refused one is not opened and does warn.
        EXPECT_EQ(enlaces->abiertos.size(), abre ? 1 : 0) << direccion.toStdString();
        EXPECT_EQ(avisos(&pantalla).contains(u"No se pudo abrir el comprobante."_s), !abre) << direccion.toStdString();
    }
}

TEST_F(FlotillaFinanzasTest, AForgedApprovedReportIsRefused) {
    // Runs the call and returns the backend's error code, or an empty string if nothing was
    // thrown. An insert that goes through therefore fails the comparison with "42501",
    // PostgreSQL's code for insufficient privilege. Other kinds of exception are not caught and
    // fail the test.
    const auto codigo = [](auto&& llamada) {
        try {
            llamada();
        } catch (const platform::BackendException& e) {
            return e.code();
        }
        return QString();
    };
    // The manager does run this fleet, so it is the state "aprobado" that gets the row refused.
    // The same client succeeds further down with "pendiente".
    auto comoGerente = backendCon({{"sub", gerente.toStdString()}});
    EXPECT_EQ(codigo([&] {
                  comoGerente->from("liquidaciones_flotilla")
                      .insert({{"id_flotilla", flotilla.toStdString()}, {"monto", 999}, {"estado", "aprobado"}})
                      .execute();
              }),
              u"42501"_s);
    // Here the state is acceptable and the user is not: a driver of the fleet may not report even
    // a pending payment.
    auto comoChofer = backendCon({{"sub", chofer.toStdString()}});
    EXPECT_EQ(codigo([&] {
                  comoChofer->from("liquidaciones_flotilla")
                      .insert({{"id_flotilla", flotilla.toStdString()}, {"monto", 1}, {"estado", "pendiente"}})
                      .execute();
              }),
              u"42501"_s);
    // The counterpart that must succeed. It is not wrapped in codigo, so a refusal would throw and
    // fail the test.
    comoGerente->from("liquidaciones_flotilla")
        .insert({{"id_flotilla", flotilla.toStdString()}, {"monto", 0.01}, {"estado", "pendiente"}})
        .execute();
    // Counted with the admin client: 2 seeded reports plus the 0.01 one make 3. Had a refused
    // insert left its row behind, there would be 4 or more.
    EXPECT_EQ(
        admin->from("liquidaciones_flotilla").select("id_liquidacion").eq("id_flotilla", flotilla).execute().size(),
        3u);
}

// Needs neither the fixture nor a backend, because the drawer's entries are computed from the
// state it is built with.
TEST(FlotillaCajon, FleetRolesListTheFleetsFinances) {
    const auto ids = [](UserRole rol) {
        ui::DrawerState estado;
        // Both roles are set alike, so the result does not depend on which of the two the drawer
        // consults.
        estado.rolOperador = rol;
        estado.rolPerfil = rol;
        return ui::KorvelDrawer(estado).entryIds();
    };
    EXPECT_TRUE(ids(UserRole::fleetManager).contains(u"flotilla_finanzas"_s));
    EXPECT_TRUE(ids(UserRole::fleetOperator).contains(u"flotilla_finanzas"_s));
    // An administrator does not get the entry, which shows that it is tied to the fleet roles and
    // not to a high rank.
    EXPECT_FALSE(ids(UserRole::admin).contains(u"flotilla_finanzas"_s));
}

} // namespace
} // namespace korvel::test
