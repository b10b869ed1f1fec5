// The registration form's branch and direct modes against the stand-in, with real input: the branch request
// gives way to "Sucursal en Revisión", the direct creation hands the new business to the branch sheet's guarded
// switch and closes; the validation messages and the location rule come first.

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/data/datasources/remote/registro_negocio_remote_data_source.h"
#include "app/presentation/screens/auth/solicitud_pendiente_screen.h"
#include "app/presentation/screens/auth/solicitud_registro_screen.h"
#include "app/presentation/widgets/map/map_view.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"
#include "localplatform/server/pg_connection.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/local_platform.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/test_business.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::waitUntil;

// Sets up the screen on a page stack against the local platform and records the branch switches it
// asks for. The base widget is declared before the stack because members are built in that order
// and the stack's constructor takes it.
struct Formulario {
    QWidget* base = new QWidget;
    PageStack stack{base};
    SolicitudRegistroScreen* pantalla = nullptr;
    std::vector<QString> cambios;

    Formulario(const QString& uid, const QString& negocio, SolicitudRegistroScreen::Modo modo) {
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        const auto& lp = test::localPlatform();
        // The type list is read from the database, so two known types are put there before the
        // screen opens. The conflict clause lets each test, and each new run, repeat the insert.
        localplatform::PgConnection db(lp.databaseUrl.toStdString());
        db.exec("insert into tipos_negocio (id_tipo_negocio, nombre) values ('restaurante', 'Restaurante'), "
                "('autolavado', 'Autolavado') on conflict do nothing");
        RegistroServicios s;
        s.registro = std::make_shared<data::RegistroNegocioRemoteDataSource>(
            test::backendClientFor(lp.supabaseUrl.toStdString(), lp.mintBackendToken(uid, negocio).toStdString(), 5s));
        s.cuenta = [uid] { return data::CuentaSolicitante{uid, {}, {}, {}}; };
        // The lambda holds this, so the object must stay where it was built for as long as the
        // screen can call it.
        s.cambiarSucursal = [this](QWidget*, const QString& id) { cambios.push_back(id); };
        stack.resize(1100, 800);
        stack.show();
        stack.push([&] { return new SolicitudRegistroScreen(s, modo); });
        // Valid only while the form is on the stack. Once a request has gone through, the tests
        // look at the stack's top page or at the recorded switches instead.
        pantalla = qobject_cast<SolicitudRegistroScreen*>(stack.top());
    }

    // Types into the fields without clearing them, so a second call would append to the text
    // already there. A failed assertion here ends only this helper, not the test that called it.
    void llenar(const QString& telefono, const QString& nombre) {
        auto* tipo = pantalla->findChild<QComboBox*>(u"campoTipo"_s);
        // The types arrive after the screen is shown; choosing one earlier would find no entry.
        ASSERT_TRUE(waitUntil([&] { return tipo->count() >= 2; }));
        QTest::keyClicks(pantalla->findChild<QLineEdit*>(u"campoTelefono"_s), telefono);
        QTest::keyClicks(pantalla->findChild<QLineEdit*>(u"campoNombre"_s), nombre);
        // Chosen by its id and not by position, since the database may hold other types in any
        // order.
        tipo->setCurrentIndex(tipo->findData(u"restaurante"_s));
    }
    void enviar() { QTest::mouseClick(pantalla->findChild<QPushButton*>(u"enviarSolicitud"_s), Qt::LeftButton); }
    // Collects the text of each message bar under the window, visible or not, so the tests ask
    // whether a message is among them rather than which one is current.
    QStringList avisos() const {
        QStringList textos;
        for (auto* barra : stack.window()->findChildren<SnackBar*>()) {
            textos << barra->text();
        }
        return textos;
    }
};

// The rules are met one layer at a time: empty fields first, then complete fields without a
// location, then a full request. Only the last one may leave the form.
TEST(SolicitudRegistroScreenTest, ABranchRequestValidatesThenGivesWayToThePendingNotice) {
    const auto negocio = test::createTestBusiness(u"Sucursal Pantalla"_s);
    Formulario f(negocio.owner, negocio.id, SolicitudRegistroScreen::Modo::sucursal);
    EXPECT_EQ(f.pantalla->findChild<QLabel*>(u"encabezado"_s)->text(), u"Registra tu Sucursal"_s);
    f.enviar();
    EXPECT_EQ(f.pantalla->findChild<QLabel*>(u"errorTelefono"_s)->text(), u"Ingresa un teléfono válido (10 dígitos)"_s);
    EXPECT_EQ(f.pantalla->findChild<QLabel*>(u"errorNombre"_s)->text(), u"Requerido"_s);
    EXPECT_EQ(f.pantalla->findChild<QLabel*>(u"errorTipo"_s)->text(), u"Por favor selecciona una categoría"_s);
    // Ten digits once the spaces are dropped. The name is typed in lower case to show that it is
    // stored as "Centro".
    f.llenar(u"55 2222 3333"_s, u"centro"_s);
    f.enviar();
    // Read straight after the click, without a wait: the location rule is applied before anything
    // is sent.
    EXPECT_TRUE(
        f.avisos().contains(u"Es obligatorio fijar la ubicación en el mapa o usar GPS para registrar tu negocio."_s));
    f.pantalla->fijarUbicacion({19.3867, -99.1707}, u"Avenida Insurgentes Sur 1234, Col. Del Valle"_s);
    auto* vista = f.pantalla->findChild<MapView*>(u"vistaPreviaMapa"_s);
    ASSERT_TRUE(waitUntil([&] { return vista->zoom() == 17.0; })) << "the preview moves to the point";
    QApplication::processEvents(); // the address card's place in the layout
    test::saveScreenshot(f.stack, u"registro_sucursal_formulario"_s);
    f.enviar();
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<SolicitudPendienteScreen*>(f.stack.top()) != nullptr; }))
        << f.avisos().join(u" | "_s).toStdString();
    EXPECT_EQ(f.stack.top()->findChild<QLabel*>(u"titulo"_s)->text(), u"Sucursal en Revisión"_s);
    EXPECT_EQ(f.stack.depth(), 1) << "the form was replaced, not covered";
    localplatform::PgConnection db(test::localPlatform().databaseUrl.toStdString());
    // The owner already has the business made at the start; leaving its id out makes the requested
    // branch the only row expected. It must be stored as blocked, since it still awaits its
    // review.
    const auto fila = db.exec("select bloqueado::text, nombre from negocios where id_profile = $1 and id <> $2",
                              {negocio.owner.toStdString(), negocio.id.toStdString()});
    ASSERT_EQ(fila.rows(), 1);
    EXPECT_EQ(fila.text(0, 0), "true");
    EXPECT_EQ(fila.text(0, 1), "Centro");
}

TEST(SolicitudRegistroScreenTest, ADirectCreationSwitchesThroughTheGuardedSwitchAndCloses) {
    // A new id on each run, because the profile inserted below stays in the database and a fixed
    // one would collide the next time.
    const QString soporte = u"uid-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    localplatform::PgConnection db(test::localPlatform().databaseUrl.toStdString());
    db.exec("insert into profiles (id, display_name, rol) values ($1, 'Soporte', 'super_admin')",
            {soporte.toStdString()});
    // No current business is given: the direct mode works for a support account that belongs to
    // none.
    Formulario f(soporte, {}, SolicitudRegistroScreen::Modo::directo);
    EXPECT_FALSE(f.pantalla->findChild<QLineEdit*>(u"campoTelefono"_s)->isReadOnly());
    // Nine digits in thirteen characters, so the refusal comes only on sending and tests the path
    // after the field checks.
    f.llenar(u"55-12-34-56-7"_s, u"lavado express"_s); // passes the field only through its hyphens
    f.pantalla->fijarUbicacion({19.3792, -99.1663}, u"Calle Amores 1520, Col. Del Valle Centro"_s);
    f.enviar();
    ASSERT_TRUE(waitUntil([&] { return !f.pantalla->enviando(); }));
    EXPECT_TRUE(f.avisos().contains(
        u"Error al enviar solicitud: Por favor ingresa un número de teléfono válido (10 dígitos)."_s));
    EXPECT_EQ(f.pantalla->findChild<QLineEdit*>(u"campoNombre"_s)->text(), u"Lavado Express"_s) << "the form keeps it";
    auto* telefono = f.pantalla->findChild<QLineEdit*>(u"campoTelefono"_s);
    // Cleared first because typed keys are added to the existing text. The name, type and location
    // are left as they were, so the second try also shows that the refusal lost none of them.
    telefono->clear();
    QTest::keyClicks(telefono, u"(55) 4444 5555"_s);
    f.enviar();
    // The form is the only page pushed, so nothing left to pop means that it has closed. On a
    // timeout the messages shown are printed to tell why.
    ASSERT_TRUE(waitUntil([&] { return !f.stack.canPop(); }, 15s)) << f.avisos().join(u" | "_s).toStdString();
    // One switch for two submissions: the refused one must not ask for any. The recorded id then
    // finds the new row.
    ASSERT_EQ(f.cambios.size(), 1u);
    const auto fila =
        db.exec("select bloqueado::text, telefono from negocios where id = $1", {f.cambios[0].toStdString()});
    ASSERT_EQ(fila.rows(), 1);
    EXPECT_EQ(fila.text(0, 0), "false");
    // The ten digits of "(55) 4444 5555" are stored without punctuation and with +52 in front.
    // Unlike a branch request, this row is not blocked.
    EXPECT_EQ(fila.text(0, 1), "+525544445555");
    EXPECT_TRUE(f.avisos().contains(u"Negocio \"Lavado Express\" creado y activado exitosamente."_s));
}

} // namespace
} // namespace korvel::ui
