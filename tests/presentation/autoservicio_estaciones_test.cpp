// The kiosk stations' settings offscreen with real clicks and keys: the "Autoservicio" tab (empty state, card lines,
// on/off, delete after confirming, "Usar en este equipo") and the station form (name validation, the waiting-ticket
// printer stored as cashier, a new id, an edit keeping id, activa and creadoEn, pinning and unpinning this device,
// choosing the table, the test print's failure).

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/settings/widgets/autoservicio_form_sheet.h"
#include "app/presentation/screens/settings/widgets/autoservicio_tab.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUuid>

namespace korvel::test {
namespace {

using namespace Qt::StringLiterals;
using domain::EstacionAutoservicio;
using domain::PrinterConfig;

// The stored printers' key, the session lookup and vincularNegocio share this id. With a different
// id in one of them the provider would look for its printers under another key.
const QString kNegocio = u"n1"_s;

// Builds a printer on the loopback address, so no real device is contacted. The role starts as
// mixta, which lets a test see that the form turns it into cajero when it saves the station's
// printer.
PrinterConfig impresora(const QString& id, const QString& nombre, domain::PrinterType tipo, int puerto = 9) {
    PrinterConfig p;
    p.id = id;
    p.name = nombre;
    p.type = tipo;
    p.address = u"127.0.0.1"_s;
    p.port = puerto;
    p.role = domain::PrinterRole::mixta;
    return p;
}

// Holds a printers provider over temporary preferences and the services handed to the tab and the
// form. The tests act through the widgets and then read the result back from s.printers, so a
// check covers both the screen and what was stored.
class AutoservicioEstacionesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_tmp.isValid());
        // Parks the pointer far from the test windows, so that hover effects do not change the
        // screenshots.
        QCursor::setPos(4000, 4000);
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        // A port nobody listens on: the test print fails at once.
        ASSERT_TRUE(_cerrado.listen(QHostAddress::LocalHost, 0));
        // Port 0 made the system pick a free port. It has to be read before close(), because a
        // server that is not listening reports port 0.
        const int puerto = _cerrado.serverPort();
        _cerrado.close();
        prefs = std::make_shared<platform::SettingsPreferences>(_tmp.filePath(u"prefs.ini"_s));
        // The printers are written to the preferences before the provider is built, so it finds
        // them as already saved settings. The USB printer comes first on purpose for the form
        // test: offering red1 there shows that the choice goes by type and not by position.
        prefs->setString(
            ui::PrintersProvider::configsKey(kNegocio),
            QString::fromStdString(
                core::json::Json::array(
                    {impresora(u"usb1"_s, u"Mostrador USB"_s, domain::PrinterType::usb).toJson(),
                     impresora(u"red1"_s, u"Caja y Cocina"_s, domain::PrinterType::network, puerto).toJson()})
                    .dump()));
        ui::PrintersProvider::Dependencias deps;
        deps.preferences = prefs;
        deps.negocioDeSesion = [] { return std::optional(kNegocio); };
        s.printers = std::make_shared<ui::PrintersProvider>(std::move(deps));
        s.printers->vincularNegocio(kNegocio);
        s.negocioDeSesion = [] { return std::optional(kNegocio); };
        // Stands in for the table picker and answers before returning. mesaElegida is read at the
        // moment of the call, so a test sets it first and then clicks the table box.
        s.elegirMesa = [this](QWidget*, std::function<void(std::optional<std::pair<QString, QString>>)> alElegir) {
            alElegir(mesaElegida);
        };
    }

    // Looks inside the top-level windows because the sheet is a child of one of them. The
    // visibility check skips a sheet that is closed but not yet deleted, which lets a null result
    // mean that the form is gone.
    ui::AutoservicioFormSheet* formAbierto() const {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* f = w->findChild<ui::AutoservicioFormSheet*>(); f != nullptr && f->isVisible()) {
                return f;
            }
        }
        return nullptr;
    }
    // Gathers the text of the snack bars found, hidden ones included. Messages from earlier steps
    // can still be in the list, so the tests look for a text in it rather than compare the whole
    // list.
    static QStringList avisos() {
        QStringList textos;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            for (auto* b : w->findChildren<ui::SnackBar*>()) {
                textos << b->text();
            }
        }
        return textos;
    }
    // The tab replaces its cards when a station changes, and an old card can share its object name
    // with the new one until it is deleted. Picking the visible widget gives the current card. The
    // search covers the descendants of dentro, not dentro itself.
    template <class T>
    static T* visible(QWidget* dentro, const QString& nombre) {
        for (auto* w : dentro->findChildren<T*>(nombre)) {
            if (w->isVisible()) {
                return w;
            }
        }
        return nullptr;
    }
    // Saves a station and waits for the write to end, so the caller can use it at once. The
    // returned value is the station as it was sent, not as it was read back, and its fixed date
    // gives the edit test something to compare creadoEn with. The check is an EXPECT because
    // ASSERT needs a function that returns void.
    EstacionAutoservicio alta(const QString& id, const QString& nombre, std::optional<QString> mesa = {}) {
        EstacionAutoservicio e;
        e.id = id;
        e.nombre = nombre;
        e.idMesa = mesa;
        e.creadoEn = QDateTime(QDate(2026, 1, 5), QTime(9, 0));
        auto f = s.printers->addAutoservicio(e);
        EXPECT_TRUE(waitUntil([&] { return f.isFinished(); }));
        return e;
    }

    // Declared first and so destroyed last: the preferences and the provider that use the file
    // inside are released before the directory is removed.
    QTemporaryDir _tmp;
    QTcpServer _cerrado;
    std::shared_ptr<platform::SettingsPreferences> prefs;
    ui::ImpresorasServicios s;
    std::optional<std::pair<QString, QString>> mesaElegida;
};

TEST_F(AutoservicioEstacionesTest, TheTabListsStationsSwitchesDeletesAndPinsThisDevice) {
    ui::AutoservicioTab tab(s, {});
    tab.resize(900, 800);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    ASSERT_NE(visible<QWidget>(&tab, u"sinAutoservicios"_s), nullptr);
    saveScreenshot(tab, u"autoservicio_tab_vacio"_s);

    alta(u"k1"_s, u"Kiosco Entrada"_s);
    alta(u"k2"_s, u"Tablet Mesa 1"_s, u"m1"_s);
    // Stations are listed in the order they were added, so index 1 is k2. The element is copied,
    // changed and handed back through updateAutoservicio; changing the copy alone would store
    // nothing.
    auto e2 = s.printers->autoservicios()[1];
    e2.nombreMesa = u"Mesa 1"_s;
    e2.tieneImpresora = true;
    e2.impresora = impresora(u"red1"_s, u"Caja y Cocina"_s, domain::PrinterType::network);
    auto f = s.printers->updateAutoservicio(e2);
    // The end of the write and the redraw of the tab are separate events. Waiting for both keeps
    // the card lookups below from running before k2 is on screen.
    ASSERT_TRUE(waitUntil([&] { return f.isFinished() && visible<QWidget>(&tab, u"tarjetaAutoservicio_k2"_s); }));
    auto* k1 = visible<QWidget>(&tab, u"tarjetaAutoservicio_k1"_s);
    auto* k2 = visible<QWidget>(&tab, u"tarjetaAutoservicio_k2"_s);
    ASSERT_NE(k1, nullptr);
    EXPECT_EQ(k1->findChild<QLabel*>(u"lineaImpresora"_s)->text(), u"📸 Solo foto de folio (sin impresora)"_s);
    EXPECT_EQ(k1->findChild<QLabel*>(u"lineaModo"_s)->text(),
              u"General (Entrada) · Envía a cocina al pagarse en caja"_s);
    EXPECT_EQ(k2->findChild<QLabel*>(u"lineaImpresora"_s)->text(),
              u"\U0001F5A8\uFE0F Caja y Cocina (Ticket de espera)"_s);
    EXPECT_EQ(k2->findChild<QLabel*>(u"lineaModo"_s)->text(),
              u"Mesa: Mesa 1 · Notifica al cajero para aceptar y enviar a cocina"_s);
    // A table of only spaces is general on the card.
    EstacionAutoservicio espacios;
    espacios.idMesa = u"  "_s;
    EXPECT_EQ(ui::AutoservicioTab::lineaModo(espacios), u"General (Entrada) · Envía a cocina al pagarse en caja"_s);

    // Switched off: still listed, tagged "Apagada".
    QTest::mouseClick(k1->findChild<ui::ToggleSwitch*>(u"interruptorAutoservicio"_s), Qt::LeftButton);
    // The stored state is checked before the card. The tag is then searched in a card looked up
    // anew on each try, because k1 may point to one that the redraw has replaced.
    ASSERT_TRUE(waitUntil([&] { return !s.printers->autoservicios()[0].activa; }));
    ASSERT_TRUE(waitUntil([&] {
        auto* t = visible<QWidget>(&tab, u"tarjetaAutoservicio_k1"_s);
        return t != nullptr && t->findChild<QLabel*>(u"insigniaApagada"_s) != nullptr;
    }));

    // "Usar en este equipo": pinned, tagged, without its button.
    k2 = visible<QWidget>(&tab, u"tarjetaAutoservicio_k2"_s);
    QTest::mouseClick(k2->findChild<QPushButton*>(u"usarEnEsteEquipo"_s), Qt::LeftButton);
    // The pin is read straight after the click with no wait, so it has to take effect inside the
    // click handler. The tag and the missing button come with a later redraw and are waited for.
    ASSERT_EQ(s.printers->localAutoservicio()->id, u"k2"_s);
    EXPECT_TRUE(avisos().contains(u"Este equipo ahora opera como \"Tablet Mesa 1\"."_s));
    ASSERT_TRUE(waitUntil([&] {
        auto* t = visible<QWidget>(&tab, u"tarjetaAutoservicio_k2"_s);
        return t != nullptr && t->findChild<QLabel*>(u"insigniaEsteEquipo"_s) != nullptr &&
               t->findChild<QPushButton*>(u"usarEnEsteEquipo"_s) == nullptr;
    }));
    saveScreenshot(tab, u"autoservicio_tab_estaciones"_s);

    // Deleting asks first; "Cancelar" keeps it, "Eliminar" removes it and unpins the device.
    const auto responder = [](const char* boton) {
        // The confirmation is modal and holds the click until it is answered. The answer is
        // therefore scheduled before the click, and the timer fires inside the dialog's own event
        // loop 50 ms later. The button text is captured by value, since responder has returned by
        // then.
        QTimer::singleShot(50, [boton] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* caja = qobject_cast<QMessageBox*>(w); caja != nullptr && caja->isVisible()) {
                    EXPECT_EQ(caja->text(), u"¿Deseas eliminar la estación \"Tablet Mesa 1\"?"_s);
                    for (auto* b : caja->buttons()) {
                        if (b->text() == QString::fromUtf8(boton)) {
                            b->click();
                        }
                    }
                }
            }
        });
    };
    k2 = visible<QWidget>(&tab, u"tarjetaAutoservicio_k2"_s);
    responder("Cancelar");
    QTest::mouseClick(k2->findChild<QToolButton*>(u"eliminarAutoservicio"_s), Qt::LeftButton);
    EXPECT_EQ(s.printers->autoservicios().size(), 2u);
    k2 = visible<QWidget>(&tab, u"tarjetaAutoservicio_k2"_s);
    responder("Eliminar");
    QTest::mouseClick(k2->findChild<QToolButton*>(u"eliminarAutoservicio"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return s.printers->autoservicios().size() == 1u; }));
    // k2 was the station pinned to this device, so deleting it must also clear the pin. Otherwise
    // the device would keep pointing to a station that is no longer listed.
    EXPECT_FALSE(s.printers->localAutoservicio().has_value());
    ASSERT_TRUE(waitUntil([&] { return avisos().contains(u"Estación \"Tablet Mesa 1\" eliminada."_s); }));
}

TEST_F(AutoservicioEstacionesTest, TheFormValidatesStoresTheCashierPrinterAndPinsANewStation) {
    QWidget ventana;
    ventana.resize(1000, 800);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    ui::AutoservicioFormSheet::show(&ventana, s);
    ui::AutoservicioFormSheet* form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = formAbierto()) != nullptr; }));
    // The first network printer is offered after the first frame.
    ASSERT_TRUE(waitUntil([&] { return form->idImpresora() == u"red1"_s; }));
    // Waits out the double-click interval with 50 ms to spare before the first click. With an
    // interval of 400 ms, for example, the pause is 450 ms.
    QTest::qWait(QApplication::doubleClickInterval() + 50);

    // The name is still empty, so saving must stop at the form: the error appears under the field
    // and the list of stations stays empty.
    QTest::mouseClick(form->botonGuardar(), Qt::LeftButton);
    EXPECT_TRUE(form->findChild<QLabel*>(u"errorNombreAutoservicio"_s)->isVisible());
    EXPECT_TRUE(s.printers->autoservicios().empty());
    // Sent as single key presses so that the field's handling of typed text runs. The lower-case
    // input comes out with a capital at the start of both words.
    QTest::keyClicks(form->campoNombre(), u"kiosco entrada"_s);
    EXPECT_EQ(form->campoNombre()->text(), u"Kiosco Entrada"_s);

    // The table picker: a table, then back to general.
    mesaElegida = std::pair{u"m1"_s, u"Mesa 1"_s};
    QTest::mouseClick(form->cajaMesa(), Qt::LeftButton);
    EXPECT_EQ(form->idMesa(), u"m1"_s);
    EXPECT_EQ(form->findChild<QLabel*>(u"tituloMesaAutoservicio"_s)->text(), u"Mesa asignada: Mesa 1"_s);
    // Choosing no table is an answer of its own, a pair with the id CLEAR. The form must turn it
    // into an empty idMesa and not store the word as a table id.
    mesaElegida = std::pair{u"CLEAR"_s, QString()};
    QTest::mouseClick(form->cajaMesa(), Qt::LeftButton);
    EXPECT_FALSE(form->idMesa().has_value());

    QTest::mouseClick(form->interruptorImpresora(), Qt::LeftButton);
    ASSERT_TRUE(form->listaImpresoras()->isVisible());
    EXPECT_EQ(form->listaImpresoras()->currentText(), u"Caja y Cocina [NETWORK]"_s);
    QTest::mouseClick(form->interruptorEsteEquipo(), Qt::LeftButton);
    // The sheet grows with the printer box.
    auto* caja = form->findChild<QWidget*>(u"cajaImpresoraAutoservicio"_s);
    // Waits until the box has reached its wanted height, so that the screenshot does not catch it
    // half open.
    ASSERT_TRUE(waitUntil([&] { return caja->height() >= caja->sizeHint().height(); }));
    saveScreenshot(*form->window(), u"autoservicio_form_nuevo"_s);

    // The test print on a printer that does not answer says so.
    QTest::mouseClick(form->botonProbar(), Qt::LeftButton);
    // The fixed start of the message is compared, since the reason after it depends on the system.
    // The button must also be enabled again, which shows that the test print is over before the
    // form is saved.
    ASSERT_TRUE(waitUntil(
        [&] {
            return avisos().join(u"|"_s).contains(u"Error al conectar con la impresora: "_s) &&
                   form->botonProbar()->isEnabled();
        },
        std::chrono::seconds(15)));

    // One second of slack allows for a creation time kept in whole seconds. If the station is
    // created at 10:00:05.600 and stored as 10:00:05, it is still later than 10:00:04.600.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    QTest::mouseClick(form->botonGuardar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return s.printers->autoservicios().size() == 1u && formAbierto() == nullptr; }));
    const EstacionAutoservicio e = s.printers->autoservicios()[0];
    EXPECT_EQ(e.nombre, u"Kiosco Entrada"_s);
    // fromString gives a null id for text that is not a UUID, so this one check rejects both an
    // empty id and a malformed one.
    EXPECT_FALSE(QUuid::fromString(e.id).isNull());
    EXPECT_TRUE(e.activa);
    EXPECT_GE(e.creadoEn, antes);
    EXPECT_TRUE(e.tieneImpresora);
    ASSERT_TRUE(e.impresora.has_value());
    EXPECT_EQ(e.impresora->id, u"red1"_s);
    // The saved printer had the role mixta. The station keeps its own copy with the role cajero,
    // which is the role a waiting ticket needs.
    EXPECT_EQ(e.impresora->role, domain::PrinterRole::cajero);
    EXPECT_FALSE(e.idMesa.has_value());
    EXPECT_EQ(s.printers->localAutoservicio()->id, e.id);
    EXPECT_TRUE(avisos().contains(u"Estación de Autoservicio creada"_s));
}

TEST_F(AutoservicioEstacionesTest, AnEditKeepsIdStateAndDateAndTurningTheDeviceSwitchOffUnpins) {
    EstacionAutoservicio e = alta(u"k1"_s, u"Kiosco Entrada"_s);
    // New stations are active by default, so the station is switched off first. If the form built
    // a fresh station instead of changing the loaded one, activa would come back as true.
    auto apagar = s.printers->toggleAutoservicioActiva(s.printers->autoservicios()[0], false);
    ASSERT_TRUE(waitUntil([&] { return apagar.isFinished(); }));
    s.printers->setLocalAutoservicio(u"k1"_s);
    ui::AutoservicioFormSheet form(s, s.printers->autoservicios()[0]);
    form.QWidget::show();
    // The pin must show in the form before anything is changed. Turning the switch off then is a
    // real change from on to off, which is what should unpin the device.
    ASSERT_TRUE(waitUntil([&] { return form.interruptorEsteEquipo()->isChecked(); }));
    // A trimmed name, the printer switched on (a printer is chosen) and the device switch off.
    form.campoNombre()->setText(u"  Kiosco Norte  "_s);
    form.interruptorImpresora()->setChecked(true);
    EXPECT_TRUE(form.idImpresora().has_value());
    form.interruptorEsteEquipo()->setChecked(false);
    auto guardado = form.guardar();
    ASSERT_TRUE(waitUntil([&] { return guardado.isFinished(); }));
    const EstacionAutoservicio editada = s.printers->autoservicios()[0];
    EXPECT_EQ(editada.id, u"k1"_s);
    EXPECT_EQ(editada.nombre, u"Kiosco Norte"_s);
    EXPECT_FALSE(editada.activa);
    // The date is the fixed 5 January 2026 at 09:00 set by alta. A save that stamped the current
    // time, as a new station gets, would fail here.
    EXPECT_EQ(editada.creadoEn, e.creadoEn);
    EXPECT_FALSE(s.printers->localAutoservicio().has_value());
    EXPECT_TRUE(avisos().contains(u"Estación de Autoservicio actualizada"_s));
}

} // namespace
} // namespace korvel::test
