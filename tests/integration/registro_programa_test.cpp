// A new account in the running program: signed in without a profile, it gets the registration form, places its
// business with the map pin (the stand-in's demo places answer the lookup), sends the request and lands on the
// pending notice; the business is stored blocked and the profile administers it.

#include "app/presentation/screens/auth/mapa_ajustar_pin_screen.h"
#include "app/presentation/screens/auth/solicitud_registro_screen.h"
#include "app/presentation/widgets/map/map_view.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace korvel::test {
namespace {

using namespace std::chrono_literals;

class RegistroProgramaTest : public ProgramaTest {};

TEST_F(RegistroProgramaTest, ANewAccountFilesItsRequestAndWaitsForApproval) {
    admin->from("tipos_negocio")
        .upsert(Json::array({{{"id_tipo_negocio", "restaurante"}, {"nombre", "Restaurante"}},
                             {{"id_tipo_negocio", "autolavado"}, {"nombre", "Autolavado"}}}))
        .execute();
    const QString nuevo = nuevoId();
    signDeviceIn(nuevo);
    const auto programa = arrancar();
    auto* gates = programa->gates;
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"SolicitudRegistroScreen"_s); }, 20s));
    auto* form = programa->window.findChild<ui::SolicitudRegistroScreen*>();
    ASSERT_NE(form, nullptr);
    auto* tipo = form->findChild<QComboBox*>(u"campoTipo"_s);
    ASSERT_TRUE(waitUntil([&] { return tipo->count() >= 2; }, 20s));
    EXPECT_EQ(tipo->itemText(0), u"Restaurante"_s) << "kinds from Z to A";
    QTest::keyClicks(form->findChild<QLineEdit*>(u"campoTelefono"_s), u"55 0000 0099"_s);
    QTest::keyClicks(form->findChild<QLineEdit*>(u"campoNombre"_s), u"tacos la lupe"_s);
    EXPECT_EQ(form->findChild<QLineEdit*>(u"campoNombre"_s)->text(), u"Tacos La Lupe"_s);
    tipo->setCurrentIndex(0);

    // Without a location the request is refused.
    QTest::mouseClick(form->findChild<QPushButton*>(u"enviarSolicitud"_s), Qt::LeftButton);
    EXPECT_TRUE(avisos(&programa->window)
                    .contains(u"Es obligatorio fijar la ubicación en el mapa o usar GPS para registrar tu negocio."_s));
    saveScreenshot(programa->window, u"registro_formulario"_s);

    // The pin screen opens on a tap of the preview; the map is dragged next to the demo business.
    auto* vista = form->findChild<ui::MapView*>(u"vistaPreviaMapa"_s);
    QTest::mouseClick(vista, Qt::LeftButton, {}, QPoint(40, 70));
    ui::MapaAjustarPinScreen* pin = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (pin = programa->window.findChild<ui::MapaAjustarPinScreen*>()) != nullptr; }));
    pin->mapa()->setCamara({19.3866, -99.1708}, 16.5);
    QTest::mousePress(pin->mapa(), Qt::LeftButton, {}, QPoint(500, 400));
    for (int i = 1; i <= 4; ++i) {
        QTest::mouseMove(pin->mapa(), QPoint(500 + i * 2, 400));
    }
    QTest::mouseRelease(pin->mapa(), Qt::LeftButton, {}, QPoint(508, 400));
    auto* titulo = pin->findChild<QLabel*>(u"tituloDireccion"_s);
    ASSERT_TRUE(waitUntil([&] { return titulo->toolTip() == u"Avenida Insurgentes Sur 1234"_s; }, 20s))
        << titulo->text().toStdString();
    saveScreenshot(programa->window, u"registro_mapa_programa"_s);
    QTest::mouseClick(pin->findChild<QPushButton*>(u"confirmarUbicacion"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return form->ubicacionFijada() && form->isVisible(); }));
    EXPECT_TRUE(form->direccion().startsWith(u"Avenida Insurgentes Sur 1234, Col. Del Valle"_s))
        << form->direccion().toStdString();
    saveScreenshot(programa->window, u"registro_formulario_listo"_s);

    QTest::mouseClick(form->findChild<QPushButton*>(u"enviarSolicitud"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"SolicitudPendienteScreen"_s); }, 30s))
        << avisos(&programa->window).join(u" | "_s).toStdString();
    saveScreenshot(programa->window, u"registro_pendiente_programa"_s);
    const Json perfil = admin->from("profiles").select("rol,id_negocio").eq("id", nuevo.toStdString()).single();
    EXPECT_EQ(perfil.value("rol", ""), "admin");
    const Json fila =
        admin->from("negocios").select("bloqueado,telefono").eq("id", perfil.value("id_negocio", "")).single();
    EXPECT_EQ(fila.value("bloqueado", false), true);
    EXPECT_EQ(fila.value("telefono", ""), "+525500000099");
}

} // namespace
} // namespace korvel::test
