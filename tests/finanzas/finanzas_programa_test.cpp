// The running program against the stand-in: the owner opens "Registro de Actividad" and "Deuda con Korvel" from
// the rail, sends a receipt photo and sees it pending; a fleet's manager signs in, types the fleet PIN and opens
// "Finanzas de la Flotilla" from its drawer. Writes finanzas_programa_*.png.

#include "app/presentation/screens/actividad/actividad_lista.h"
#include "app/presentation/screens/actividad/registro_actividad_screen.h"
#include "app/presentation/screens/empleados/flotilla/flotilla_raiz.h"
#include "app/presentation/screens/finanzas/deuda_korvel_screen.h"
#include "app/presentation/screens/flotilla/flotilla_finanzas_screen.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QToolButton>

namespace korvel::test {
namespace {

// Answers each request with the path given at construction and never cancels, so the program's
// dialog gets its picture without a system window.
class FotoDePrueba : public platform::ImagePicker {
public:
    explicit FotoDePrueba(QString archivo) : _archivo(std::move(archivo)) {}
    std::optional<QString> pickImage(QWidget*, platform::OrigenImagen, const platform::PedidoImagen&) override {
        return _archivo;
    }

private:
    QString _archivo;
};

// Everything here is prepared before a test starts the program, so its screens find the data on
// their first load.
class FinanzasProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        ASSERT_TRUE(_fotos.isValid());
        // The picture is written into a folder owned by the fixture, which outlives the test body;
        // the path must stay valid until the upload has read it.
        const QString foto = _fotos.filePath(u"transferencia.png"_s);
        QImage imagen(60, 80, QImage::Format_RGB32);
        imagen.fill(Qt::white);
        imagen.save(foto, "PNG");
        // This must be set before arrancar(), so that the program starts with this picker.
        selectorImagenes = std::make_shared<FotoDePrueba>(foto);
        // Two log rows, one approved and one rejected. The owner's test waits for exactly this
        // number in the list, so a row added here has to be counted there too.
        for (const auto& [tipo, titulo, estado] :
             {std::tuple{"salida_caja", "Salida de caja: compra de hielo", "aprobado"},
              std::tuple{"devolucion_reembolso", "Devolución Pedido #A-1038", "rechazado"}}) {
            admin->from("registro_actividad")
                .insert({{"id_negocio", negocio.toStdString()},
                         {"tipo_evento", tipo},
                         {"titulo", titulo},
                         {"monto", 180.50},
                         {"estado", estado},
                         {"nombre_solicitante", "Lucía Cajera"},
                         {"detalles_json", Json::object()}})
                .execute();
        }
        admin->from("negocios").update({{"deuda_plataforma", 640.50}}).eq("id", negocio.toStdString()).execute();
    }
    // ASSERT_NE can only be used in a function returning void, and it leaves this helper, not the
    // test. With a null widget the failure is recorded, the click is skipped and the test goes on.
    static void clic(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
    }

private:
    QTemporaryDir _fotos;
};

TEST_F(FinanzasProgramaTest, TheOwnerReadsTheLogAndSendsAReceiptThatShowsPending) {
    // The device is signed in before the program starts, so the start finds a session and can get
    // as far as the counter.
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);

    clic(shell->rail()->tile(u"activity_log"_s));
    ui::RegistroActividadScreen* bitacora = nullptr;
    // The screen may not exist yet when the tile is clicked, so each poll looks it up again. The
    // order of the conditions matters: the null check has to come before the pointer is used.
    ASSERT_TRUE(waitUntil(
        [&] {
            bitacora = programa->window.findChild<ui::RegistroActividadScreen*>();
            return bitacora != nullptr && bitacora->isVisible() && bitacora->modelo()->rowCount() == 2;
        },
        std::chrono::seconds(20)));
    saveScreenshot(programa->window, u"finanzas_programa_actividad"_s);

    clic(shell->rail()->tile(u"deuda_korvel"_s));
    ui::DeudaKorvelScreen* deuda = nullptr;
    // Finding the screen is not enough, because findChild also returns hidden widgets and the
    // figures arrive later. Visible and no longer loading are both required before reading the
    // debt.
    ASSERT_TRUE(waitUntil(
        [&] {
            deuda = programa->window.findChild<ui::DeudaKorvelScreen*>();
            return deuda != nullptr && deuda->isVisible() && !deuda->cargando();
        },
        std::chrono::seconds(20)));
    EXPECT_DOUBLE_EQ(deuda->estado().resumen.deudaTotal, 640.50);
    QApplication::processEvents();
    // The whole path runs from here: the button opens the dialog, the picker fills in the picture,
    // sending uploads it and writes the row, and the history is read again.
    clic(deuda->findChild<QPushButton*>(u"registrarPago"_s));
    ui::ModalSubirComprobante* modal = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (modal = deuda->findChild<ui::ModalSubirComprobante*>()) != nullptr; }));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // The suggestion is the debt with two decimals. It is sent unchanged, so the same 640.50 must
    // be found in the stored row.
    EXPECT_EQ(modal->monto()->text(), u"640.50"_s);
    clic(modal->elegir());
    ASSERT_TRUE(modal->imagen().has_value());
    saveScreenshot(*modal, u"finanzas_programa_comprobante"_s);
    clic(modal->enviar());
    ASSERT_TRUE(
        waitUntil([&] { return deuda->findChild<ui::ModalSubirComprobante*>() == nullptr; }, std::chrono::seconds(20)));
    // The dialog closing says that the receipt was sent, not that the list is up to date. The
    // history is loaded on its own, so the new row has its own wait.
    ASSERT_TRUE(waitUntil(
        [&] {
            return deuda->estado().historial.size() == 1 &&
                   ui::deuda::filaHistorial(deuda->estado().historial.front()).chip == u"Pendiente de aprobación"_s;
        },
        std::chrono::seconds(20)));
    // The business starts with no receipts in this test, so single(), which expects exactly one
    // row, also checks that the send wrote just one.
    const Json fila = admin->from("liquidaciones_negocio").select("monto, estado").eq("id_negocio", negocio).single();
    EXPECT_EQ(fila["estado"], "pendiente");
    EXPECT_DOUBLE_EQ(core::json::tolerantNumberOr(fila, "monto"), 640.50);
    QTest::qWait(50);
    saveScreenshot(programa->window, u"finanzas_programa_deuda"_s);
}

// The fleet is tied to the manager only through id_administrador, so the profile and the fleet
// must use the same id. The PIN typed later has to match the one stored with the fleet.
TEST_F(FinanzasProgramaTest, TheFleetManagerReachesTheFleetsFinancesFromItsDrawer) {
    const QString gerente = nuevoId();
    crearPerfil(gerente, {{"display_name", "Héctor Flotilla"}, {"rol", "fleet_manager"}});
    admin->from("flotillas")
        .insert({{"id", nuevoId().toStdString()},
                 {"id_administrador", gerente.toStdString()},
                 {"nombre", "Relámpago"},
                 {"pin_acceso", "246817"},
                 {"deuda_plataforma", 860.75}})
        .execute();
    signDeviceIn(gerente);
    const auto programa = arrancar();
    // The PIN screen must be the one shown before it is cast and typed into, since the start
    // passes through its gates on its own time.
    ASSERT_TRUE(waitUntil([&] { return showing(programa->gates, u"PinLoginScreen"_s); }, std::chrono::seconds(20)));
    typePin(qobject_cast<ui::PinLoginScreen*>(shown(programa->gates)), "246817");
    ui::FlotillaRaiz* raiz = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            raiz = programa->window.findChild<ui::FlotillaRaiz*>();
            return raiz != nullptr && raiz->isVisible();
        },
        std::chrono::seconds(20)));
    clic(raiz->vista()->findChild<QToolButton*>(u"menuFlotilla"_s));
    ASSERT_TRUE(raiz->cajonAbierto());
    // The drawer knows the entry by its id, and the button is named nav_ plus that id. Checking
    // the id first separates an entry that is not offered from a button that cannot be found.
    ASSERT_TRUE(raiz->cajon()->entryIds().contains(u"flotilla_finanzas"_s));
    QApplication::processEvents();
    clic(raiz->cajon()->findChild<QPushButton*>(u"nav_flotilla_finanzas"_s));
    ui::FlotillaFinanzasScreen* finanzas = nullptr;
    // idFlotilla() is part of the wait because the title below contains the fleet's name, which
    // can be known only once the manager's fleet has been found.
    ASSERT_TRUE(waitUntil(
        [&] {
            finanzas = programa->window.findChild<ui::FlotillaFinanzasScreen*>();
            return finanzas != nullptr && finanzas->isVisible() && !finanzas->cargando() && finanzas->idFlotilla();
        },
        std::chrono::seconds(20)));
    EXPECT_EQ(finanzas->cabecera()->title(), u"Finanzas — Relámpago"_s);
    QTest::qWait(50);
    saveScreenshot(programa->window, u"finanzas_programa_flotilla"_s);
}

} // namespace
} // namespace korvel::test
