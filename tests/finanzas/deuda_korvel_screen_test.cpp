// The balance screen against the stand-in: the business's figures, bank keys and receipts, print only on
// approved rows, the receipt dialog (amount parsing, the image rule, the sending state, a refusal that keeps the
// input) sending a photo that shows pending; a forged approved or changed receipt refused. Writes deuda_*.png.

#include "app/platform/backend/backend_exception.h"
#include "app/presentation/screens/finanzas/deuda_korvel_screen.h"
#include "tests/finanzas/finanzas_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/teclear.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace korvel::test {
namespace {

using namespace Qt::StringLiterals;

// Copying and printing are replaced by functions that record into the fixture, so the tests read
// what would have reached the clipboard or the printer.
class DeudaKorvelTest : public FinanzasTest {
protected:
    // The base SetUp goes first because it creates the owner's id used for the business and the
    // picker used by servicios().
    void SetUp() override {
        FinanzasTest::SetUp();
        // 300.50 of 400 is just over 75%, near the limit but not past it, and 600 of 1500 covers
        // 40% of the fee. The expectations on the cards and on the summary call depend on these
        // figures.
        negocio = crearNegocio(u"Tacos Lupita"_s, duenio,
                               {{"deuda_plataforma", 300.50},
                                {"limite_deuda", 400},
                                {"markup_acumulado_ciclo", 600},
                                {"monto_suscripcion_mensual", 1500},
                                {"suscripcion_pos_activa", true}});
        // The keys belong to no single business, so they are upserted on "clave": a key that
        // already exists is overwritten instead of colliding.
        admin->from("configuraciones_globales")
            .upsert(Json::array({Json{{"clave", "cuenta_deposito_banco"}, {"valor", "BBVA"}},
                                 Json{{"clave", "cuenta_deposito_numero"}, {"valor", "012180001234567891"}},
                                 Json{{"clave", "cuenta_deposito_titular"}, {"valor", "Korvel"}}}),
                    "clave")
            .execute();
        // The creation date is given by hand so that the order of the history does not depend on
        // how fast the rows are inserted.
        const auto fila = [&](const char* estado, double monto, const char* url, const char* creado) {
            admin->from("liquidaciones_negocio")
                .insert({{"id_negocio", negocio.toStdString()},
                         {"monto", monto},
                         {"estado", estado},
                         {"url_comprobante", url},
                         {"creado_en", creado}})
                .execute();
        };
        fila("autorizado", 500.25, "https://ejemplo.invalid/a.jpg", "2026-12-01T10:00:00Z");
        fila("pendiente", 200, "https://ejemplo.invalid/b.jpg", "2026-12-02T10:00:00Z");
        fila("rechazado", 99.99, "https://ejemplo.invalid/c.jpg", "2026-12-03T10:00:00Z");
        // The cash row carries the marker where the others carry a link. It is also the newest of
        // the four, which decides which print button comes first.
        fila("aprobada", 1000, "PAGO_EFECTIVO_ADMIN", "2026-12-04T10:00:00Z");
    }

    // The screen gets a client signed in as the owner, so its reads and writes go through the same
    // access rules as the owner's. The functions capture the fixture, so a screen must not outlive
    // it; the tests keep theirs as locals.
    ui::DeudaKorvelScreen::Servicios servicios() {
        ui::DeudaKorvelScreen::Servicios s;
        s.backend = backendCon({{"sub", duenio.toStdString()}});
        s.idNegocio = [this] { return std::optional(negocio); };
        s.comprobante = comprobanteComo(duenio);
        s.copiar = [this](const QString& t) { copiado = t; };
        // The receipt is flattened to folio|method|amount|remaining so that one text comparison
        // covers several fields. QString::number drops trailing zeros, hence 1000 and 300.5 in the
        // expectation.
        s.imprimir = [this](QWidget*, const ui::deuda::Comprobante& c, double restante) {
            impresos.push_back(c.folio + u"|"_s + c.metodo + u"|"_s + QString::number(c.monto) + u"|"_s +
                               QString::number(restante));
        };
        return s;
    }
    // A label that is missing gives a marker text, so the comparison fails with something readable
    // instead of reading through a null pointer.
    static QString texto(QWidget* w, const QString& nombre) {
        auto* l = w->findChild<QLabel*>(nombre);
        return l ? l->text() : u"<ninguno>"_s;
    }
    // Counts through admin, the client that seeds the rows, so the result does not depend on what
    // the owner may read.
    int liquidaciones(const char* estado) {
        return static_cast<int>(admin->from("liquidaciones_negocio")
                                    .select("id_liquidacion")
                                    .eq("id_negocio", negocio)
                                    .eq("estado", estado)
                                    .execute()
                                    .size());
    }

    QString negocio;
    QString copiado;
    std::vector<QString> impresos;
};

TEST_F(DeudaKorvelTest, TheScreenShowsTheAccountAndPrintsOnlyApprovedReceipts) {
    ui::DeudaKorvelScreen pantalla(servicios());
    pantalla.resize(1100, 1000);
    pantalla.show();
    // Both conditions are needed: the end of loading alone would also be reached by a load that
    // failed, with an empty history.
    ASSERT_TRUE(waitUntil([&] { return !pantalla.cargando() && pantalla.estado().historial.size() == 4; },
                          std::chrono::seconds(15)));
    QApplication::processEvents();
    EXPECT_TRUE(pantalla.dosColumnas());
    EXPECT_EQ(texto(&pantalla, u"estadoCredito"_s), u"Próximo al límite"_s);
    EXPECT_EQ(texto(&pantalla, u"montoCredito"_s), u"$300.50"_s);
    EXPECT_EQ(texto(&pantalla, u"insigniaMensualidad"_s), u"40% cubierto"_s);
    EXPECT_EQ(texto(&pantalla, u"clabe"_s), u"012180001234567891"_s);
    EXPECT_EQ(texto(&pantalla, u"tituloHistorial"_s), u"Comprobantes de Pago Registrados"_s);
    saveScreenshot(pantalla, u"deuda_ancha"_s);

    // Two approved rows (one in cash), so two print buttons; the cash row has nothing to look at.
    const auto imprimir = pantalla.findChildren<QPushButton*>(u"imprimirComprobante"_s);
    // This has to be an ASSERT, since the buttons are indexed right after it.
    ASSERT_EQ(imprimir.size(), 2);
    EXPECT_EQ(pantalla.findChildren<QPushButton*>(u"verComprobante"_s).size(), 3);
    // The first button belongs to the newest approved row, the cash payment of 1000. The remaining
    // figure handed to the printer is the current debt of 300.50; the receipt's amount is not
    // subtracted from it.
    QTest::mouseClick(imprimir[0], Qt::LeftButton);
    ASSERT_EQ(impresos.size(), 1u);
    EXPECT_TRUE(impresos[0].contains(u"|Efectivo en mano (SuperAdmin)|1000|300.5"_s)) << impresos[0].toStdString();

    QTest::mouseClick(pantalla.findChild<QPushButton*>(u"copiarClabe"_s), Qt::LeftButton);
    EXPECT_EQ(copiado, u"012180001234567891"_s);
    EXPECT_TRUE(avisos(&pantalla).contains(u"CLABE copiada al portapapeles"_s));

    // At 1100 wide the cards stand in two columns and at 420 in one, which also swaps the
    // history's title for a shorter one. The change comes after the resize event, so it is waited
    // for.
    pantalla.resize(420, 1000);
    ASSERT_TRUE(waitUntil([&] { return !pantalla.dosColumnas(); }));
    QTest::qWait(50); // the rebuilt cards settle their wrapped lines
    EXPECT_EQ(texto(&pantalla, u"tituloHistorial"_s), u"Historial de Comprobantes"_s);
    saveScreenshot(pantalla, u"deuda_angosta"_s);
}

TEST_F(DeudaKorvelTest, AReceiptPhotoIsSentOnceAndShowsPending) {
    ui::DeudaKorvelScreen pantalla(servicios());
    pantalla.resize(1000, 900);
    pantalla.show();
    ASSERT_TRUE(waitUntil([&] { return !pantalla.cargando(); }, std::chrono::seconds(15)));
    QApplication::processEvents();
    QTest::mouseClick(pantalla.findChild<QPushButton*>(u"registrarPago"_s), Qt::LeftButton);
    auto* modal = pantalla.findChild<ui::ModalSubirComprobante*>();
    ASSERT_NE(modal, nullptr);
    // Waiting past the double-click interval keeps the click that opened the dialog from pairing
    // with the next one.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    EXPECT_EQ(modal->monto()->text(), u"300.50"_s) << "the debt is suggested";

    // Text that is no number is read as 0 and refused. The amount is checked before the picture:
    // here both are wrong and the amount's message appears, and once 1,500.50 is typed the missing
    // picture is reported.
    modal->monto()->clear();
    QTest::keyClicks(modal->monto(), u"abc"_s);
    QTest::mouseClick(modal->enviar(), Qt::LeftButton);
    EXPECT_TRUE(avisos(modal).contains(u"Ingresa un monto válido mayor a 0."_s));
    modal->monto()->clear();
    QTest::keyClicks(modal->monto(), u"1,500.50"_s);
    QTest::mouseClick(modal->enviar(), Qt::LeftButton);
    EXPECT_TRUE(avisos(modal).contains(u"Por favor adjunta la captura o foto del comprobante."_s));

    // Not a real picture: the upload refuses in its own words and the dialog keeps amount and image.
    picker->archivo = archivo(u"recibo.png"_s, false);
    // The dialog holds the same picker object as the fixture, so changing its file just before the
    // click decides what is attached. The picker answers at once and the image can be checked
    // without waiting.
    QTest::mouseClick(modal->elegir(), Qt::LeftButton);
    ASSERT_TRUE(modal->imagen().has_value());
    EXPECT_EQ(modal->findChild<QLabel*>(u"nombreComprobante"_s)->text(), u"recibo.png"_s);
    // The file has a picture's name but holds plain text, which passes the choosing and is refused
    // on upload. The sending state is set within the click itself, and it locks cancel and the
    // amount until the answer arrives.
    QTest::mouseClick(modal->enviar(), Qt::LeftButton);
    EXPECT_TRUE(modal->enviando());
    EXPECT_FALSE(modal->cancelar()->isEnabled());
    EXPECT_FALSE(modal->monto()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return !modal->enviando(); }, std::chrono::seconds(15)));
    EXPECT_TRUE(avisos(modal).join(u"|"_s).contains(u"Error al registrar comprobante: Formato de imagen no válido"_s))
        << avisos(modal).join(u"|"_s).toStdString();
    EXPECT_EQ(modal->monto()->text(), u"1,500.50"_s);
    EXPECT_TRUE(modal->imagen().has_value());
    // The one pending row is the seeded one. The upload has to come before the insert, or a
    // refused picture would leave a receipt with nothing to show.
    EXPECT_EQ(liquidaciones("pendiente"), 1) << "nothing written when the upload fails";

    // A real photo, two hurried taps: one pending row.
    QTest::mouseClick(modal->findChild<QToolButton*>(u"quitarComprobante"_s), Qt::LeftButton);
    EXPECT_FALSE(modal->imagen().has_value());
    // The name ends in .JPEG while the fixture writes PNG data, so the upload must accept a
    // picture whose name and content disagree.
    picker->archivo = archivo(u"recibo.JPEG"_s);
    QTest::mouseClick(modal->elegir(), Qt::LeftButton);
    QTest::mouseClick(modal->enviar(), Qt::LeftButton);
    // This click lands while the first send is still running and must do nothing. If it were
    // taken, there would be three pending rows instead of two.
    QTest::mouseClick(modal->enviar(), Qt::LeftButton);
    saveScreenshot(*modal, u"deuda_comprobante_enviando"_s);
    // The dialog disappears from the screen's children only on success; after the refusal above it
    // stayed open.
    ASSERT_TRUE(waitUntil([&] { return pantalla.findChild<ui::ModalSubirComprobante*>() == nullptr; },
                          std::chrono::seconds(20)));
    EXPECT_TRUE(avisos(&pantalla).contains(u"Comprobante enviado por $1,500.50 MXN. Pendiente de aprobación."_s))
        << avisos(&pantalla).join(u"|"_s).toStdString();
    const Json filas = admin->from("liquidaciones_negocio")
                           .select("monto, estado, url_comprobante")
                           .eq("id_negocio", negocio)
                           .eq("estado", "pendiente")
                           .order("creado_en", false)
                           .execute();
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_DOUBLE_EQ(core::json::tolerantNumberOr(filas[0], "monto"), 1500.5);
    EXPECT_FALSE(filas[0]["url_comprobante"].get<std::string>().empty());
    // The screen reloaded: the new receipt is first and pending.
    ASSERT_TRUE(waitUntil([&] { return pantalla.estado().historial.size() == 5; }, std::chrono::seconds(15)));
    EXPECT_EQ(ui::deuda::filaHistorial(pantalla.estado().historial.front()).chip, u"Pendiente de aprobación"_s);
}

// The path is folder, liq_, account id, a unique id and the extension. For n1 the part before the
// unique id is 29 characters long and a UUID without braces takes 36, hence mid(29, 36). The
// random id keeps two receipts of one account from sharing a path.
TEST_F(DeudaKorvelTest, TheDialogsPathsFollowTheExtensionRule) {
    for (const auto& [nombre, fin] : std::vector<std::pair<QString, QString>>{
             {u"recibo.JPEG"_s, u".jpg"_s}, {u"recibo"_s, u".jpg"_s}, {u"captura.png"_s, u".png"_s}}) {
        const QString ruta =
            ui::ModalSubirComprobante::ruta(ui::ModalSubirComprobante::Cuenta::negocio, u"n1"_s, nombre);
        EXPECT_TRUE(ruta.startsWith(u"comprobantes_negocios/liq_n1_"_s)) << ruta.toStdString();
        EXPECT_TRUE(ruta.endsWith(fin)) << ruta.toStdString();
        EXPECT_EQ(QUuid::fromString(ruta.mid(29, 36)).version(), QUuid::Random) << ruta.toStdString();
    }
    // The fleet's account has its own folder and its own extension rule: a name with no dot is
    // used whole, in lower case, where the business account falls back to jpg.
    const QString flotilla =
        ui::ModalSubirComprobante::ruta(ui::ModalSubirComprobante::Cuenta::flotilla, u"f1"_s, u"SinPunto"_s);
    EXPECT_TRUE(flotilla.startsWith(u"comprobantes_liquidaciones_flotilla/liq_f1_"_s));
    EXPECT_TRUE(flotilla.endsWith(u".sinpunto"_s)) << flotilla.toStdString();
}

TEST_F(DeudaKorvelTest, AForgedApprovalOrAChangedReceiptIsRefused) {
    auto comoDuenio = backendCon({{"sub", duenio.toStdString()}});
    // Runs a call and gives back the backend's error code, or an empty text when nothing was
    // thrown, so a call that wrongly succeeds shows up as a failed comparison.
    const auto codigo = [](auto&& llamada) {
        try {
            llamada();
        } catch (const platform::BackendException& e) {
            return e.code();
        }
        return QString();
    };
    // 42501 is PostgreSQL's code for insufficient privilege. The business is the owner's own, so
    // what is refused here is the approved state.
    EXPECT_EQ(codigo([&] {
                  comoDuenio->from("liquidaciones_negocio")
                      .insert({{"id_negocio", negocio.toStdString()}, {"monto", 5000}, {"estado", "autorizado"}})
                      .execute();
              }),
              u"42501"_s);
    // The other half of the rule: the state is the permitted one, but the business is not this
    // owner's.
    const QString ajeno = crearNegocio(u"Otro"_s);
    EXPECT_EQ(codigo([&] {
                  comoDuenio->from("liquidaciones_negocio")
                      .insert({{"id_negocio", ajeno.toStdString()}, {"monto", 1}, {"estado", "pendiente"}})
                      .execute();
              }),
              u"42501"_s);
    EXPECT_FALSE(codigo([&] {
                     comoDuenio->from("liquidaciones_negocio")
                         .update({{"estado", "autorizado"}})
                         .eq("id_negocio", negocio)
                         .execute();
                 }).isEmpty());
    // The stored rows are counted as well as the errors. A forged insert that got through would
    // make two authorized rows, and the update would have turned all four seeded ones.
    EXPECT_EQ(liquidaciones("autorizado"), 1);
    EXPECT_EQ(liquidaciones("pendiente"), 1);
    // A pending row for the owner's own business is accepted, which shows that the refusals above
    // come from the state and the business and not from a ban on inserting.
    comoDuenio->from("liquidaciones_negocio")
        .insert({{"id_negocio", negocio.toStdString()}, {"monto", 10.50}, {"estado", "pendiente"}})
        .execute();
    EXPECT_EQ(liquidaciones("pendiente"), 2);
    // The summary comes from the business row, for its callers only.
    const Json resumen = comoDuenio->rpc("fn_obtener_resumen_deuda_korvel", {{"p_id_negocio", negocio.toStdString()}});
    // The debt is still 300.50 although a pending receipt for 10.50 was just added: sending one
    // does not lower it. The net fee is 1500 - 600 = 900.
    EXPECT_DOUBLE_EQ(core::json::tolerantNumberOr(resumen, "deuda_total_plataforma"), 300.50);
    EXPECT_DOUBLE_EQ(core::json::tolerantNumberOr(resumen, "mensualidad_neta"), 900);
    EXPECT_EQ(codigo([&] {
                  comoDuenio->rpc("fn_obtener_resumen_deuda_korvel", {{"p_id_negocio", ajeno.toStdString()}});
              }),
              u"42501"_s);
}

TEST_F(DeudaKorvelTest, ALoadThatFailsLeavesTheLoadingStateWithTheDefaults) {
    auto s = servicios();
    // Only the screen's client is swapped for one without a network. The business stays seeded
    // with a limit of 400, so the 1000 checked below can only be the default.
    s.backend = backendSinRed();
    ui::DeudaKorvelScreen pantalla(s);
    pantalla.show();
    ASSERT_TRUE(waitUntil([&] { return !pantalla.cargando(); }, std::chrono::seconds(20)));
    EXPECT_DOUBLE_EQ(pantalla.estado().resumen.limite, 1000);
    EXPECT_TRUE(pantalla.estado().historial.empty());
    QApplication::processEvents();
    EXPECT_EQ(texto(&pantalla, u"historialVacio"_s), u"Sin comprobantes registrados"_s);
}

} // namespace
} // namespace korvel::test
