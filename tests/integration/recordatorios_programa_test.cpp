// Reminders in the running program, on a stand-in of its own with the demo data: the owner at the counter enters
// the ERP console (setting its PIN the first time) and is told once of what comes due, the demo's gas refill due
// tomorrow among it; in "Recordatorios" they create a reminder, postpone it to next week and resolve it, the
// drawer's count following each step and the stand-in holding each change. Neither a reload nor the program
// started again on the same device shows the notice again.

#include "app/presentation/providers/pagos_habituales/pagos_habituales_provider.h"
#include "app/presentation/providers/recordatorios/erp_recordatorios_provider.h"
#include "app/presentation/screens/erp/consola/consola_erp_screen.h"
#include "app/presentation/screens/erp/consola/dialogo_pin_erp.h"
#include "app/presentation/screens/erp/consola/erp_drawer.h"
#include "app/presentation/screens/erp/recordatorios/erp_recordatorios_screen.h"
#include "app/presentation/screens/erp/recordatorios/modal_posponer_recordatorio.h"
#include "app/presentation/screens/erp/recordatorios/modal_recordatorio_form.h"
#include "app/presentation/screens/erp/recordatorios/recordatorio_card_delegate.h"
#include "app/presentation/screens/erp/recordatorios/recordatorio_vista.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "tests/integration/programa_demo_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/clics_consola.h"
#include "tests/support/teclear.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace korvel::test {
namespace {

using namespace std::chrono_literals;

// Every warning notice a window shows, kept even after it went away by itself.
class AvisosVistos : public QObject {
public:
    // The window owns the watcher, so it goes when the program's window does and a second start
    // needs a new one. It sees only direct children of the window, as the filter sits on the
    // window alone.
    explicit AvisosVistos(QWidget* ventana) : QObject(ventana) { ventana->installEventFilter(this); }
    QStringList textos;

protected:
    // Polishing is the moment to look: when a child is merely added its constructor may still be
    // running, and the cast to SnackBar would fail. The event is passed on, so watching changes
    // nothing in the window.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildPolished) {
            auto* barra = qobject_cast<ui::SnackBar*>(static_cast<QChildEvent*>(event)->child());
            // A bar counts once even if it is polished again, which keeps the size of textos equal
            // to the number of notices recorded.
            if (barra != nullptr && barra->kind() == ui::SnackBar::Kind::warning && !_vistas.contains(barra)) {
                _vistas << barra;
                textos << barra->text();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Bars already counted. They are compared by address and not dereferenced, since a bar may be
    // gone by then.
    QList<QObject*> _vistas;
};

class RecordatoriosProgramaTest : public ProgramaDemoTest {
protected:
    static constexpr const char* kNegocioDemo = "demo-negocio";

    int pendientes() const {
        int n = 0;
        for (const Json& fila :
             admin->from("erp_recordatorios").select("estado").eq("id_negocio", kNegocioDemo).execute()) {
            const std::string estado = fila["estado"].get<std::string>();
            n += estado == "pendiente" || estado == "pospuesto" ? 1 : 0;
        }
        return n;
    }
    // Reads the row anew at each call, so it can be polled. The title has to be unique within the
    // business, because single() expects one row.
    Json filaDe(const std::string& titulo) const {
        return admin->from("erp_recordatorios")
            .select("*")
            .eq("id_negocio", kNegocioDemo)
            .eq("titulo", titulo)
            .single();
    }

    // From the counter into the console with the owner's console PIN: set the first time, entered afterwards.
    ui::erp::ConsolaErpScreen* entrarEnConsola(Programa& programa, ui::TabletLayout* shell, bool primeraVez) {
        ui::RailTile* tile = shell->rail()->tile(u"erp"_s);
        EXPECT_NE(tile, nullptr);
        // The fatal ASSERT macros need a function returning void, so failures here are recorded
        // with EXPECT and the null return lets the caller stop with its own ASSERT.
        if (tile == nullptr) {
            return nullptr;
        }
        QTest::mouseClick(tile, Qt::LeftButton);
        ui::erp::DialogoPinErp* pin = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (pin = visibleEn<ui::erp::DialogoPinErp>(&programa.window)) != nullptr; }));
        if (pin == nullptr) {
            return nullptr;
        }
        esperarGuardiaDialogo();
        // The dialog has to agree on whether a PIN is being created; otherwise the digits typed
        // below would not fit what it asks for.
        EXPECT_EQ(pin->crear(), primeraVez);
        if (primeraVez) {
            // Creating takes the six digits twice and then the save button. Entering an existing
            // PIN takes them once and no button: the sixth digit is enough.
            QTest::keyClicks(pin, u"246802246802"_s);
            clicEn(pin->botonGuardar());
        } else {
            QTest::keyClicks(pin, u"246802"_s);
        }
        EXPECT_TRUE(waitUntil([&] { return showing(programa.gates, u"ConsolaErpScreen"_s); }, 20s));
        return qobject_cast<ui::erp::ConsolaErpScreen*>(shown(programa.gates));
    }

    // The drawer's "Recordatorios" count as shown, and whether it is red.
    std::pair<QString, bool> insignia(ui::erp::ConsolaErpScreen* consola) {
        // The drawer must be open for the reading, since a label inside a hidden parent does not
        // count as visible. It is closed again so that it does not cover the page for the next
        // click.
        consola->abrirDrawer();
        QLabel* l = consola->drawer()->insignia(ui::erp::EntradaConsola::recordatorios);
        // A missing or hidden badge reads as an empty text, which differs from any number the test
        // expects. The red flag is read apart from visibility.
        std::pair<QString, bool> visto{l != nullptr && l->isVisible() ? l->text() : QString(),
                                       l != nullptr && l->property("roja").toBool()};
        consola->cerrarDrawer();
        return visto;
    }

    // Scrolls first and measures afterwards: the rectangle is relative to the viewport, so for a
    // row outside it a click at the measured place would miss the list.
    QRect rectFila(ui::erp::ErpRecordatoriosScreen* p, int fila) {
        p->lista()->scrollTo(p->modelo()->index(fila));
        return p->lista()->visualRect(p->modelo()->index(fila));
    }
    // Row of the first reminder with exactly this title, or -1. Positions can change when the list
    // is loaded or a due date moves, so look the row up again before each use.
    int fila(ui::erp::ErpRecordatoriosScreen* p, const QString& titulo) {
        const auto& lista = p->modelo()->recordatorios();
        for (std::size_t i = 0; i < lista.size(); ++i) {
            if (lista[i].titulo == titulo) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

TEST_F(RecordatoriosProgramaTest, TheOwnerCreatesPostponesAndResolvesAndIsToldOnceOfWhatComesDueTomorrow) {
    const QDate hoy = QDate::currentDate();
    const QDate manana = hoy.addDays(1);
    // Taken before any step, so the expected counts follow the demo data: this number, one more
    // while the new reminder is open, and this number again once it is resolved.
    const int alEmpezar = pendientes();

    signDeviceIn(u"demo-dueno"_s);
    auto programa = arrancar();
    // Attached right after the start and before anyone logs in, so a notice shown too early would
    // be counted as well.
    auto* vistos = new AvisosVistos(&programa->window);
    ui::TabletLayout* shell = hastaElMostrador(*programa, "100001");
    ASSERT_NE(shell, nullptr);
    ui::erp::ConsolaErpScreen* consola = entrarEnConsola(*programa, shell, true);
    ASSERT_NE(consola, nullptr);
    auto recordatorios = programa->startup->container()->get<ui::ErpRecordatoriosProvider>();
    ASSERT_TRUE(waitUntil([&] { return !recordatorios->recordatorios().empty() && !recordatorios->isLoading(); }, 20s));

    // When the console opens the reminder due tomorrow is in exactly one notice: its own line, or the summary when
    // more than three came due at once.
    auto pagos = programa->startup->container()->get<ui::PagosHabitualesProvider>();
    // The recurring payments are awaited too, so a notice brought by their load would not arrive
    // unseen after the count.
    ASSERT_TRUE(waitUntil([&] { return !pagos->pagos().empty() && !pagos->isLoading(); }, 20s));
    ASSERT_TRUE(waitUntil([&] { return !vistos->textos.isEmpty(); }, 20s));
    // The notice over the dashboard once the messages before it went.
    ASSERT_TRUE(waitUntil(
        [&] {
            // The text is already recorded by now; this wait is for the screenshot, which needs a
            // bar that is visible and no longer waiting its turn.
            for (auto* barra : programa->window.findChildren<ui::SnackBar*>()) {
                if (barra->kind() == ui::SnackBar::Kind::warning && barra->isVisible() && !barra->enEspera()) {
                    return true;
                }
            }
            return false;
        },
        20s));
    saveScreenshot(programa->window, u"recordatorios_programa_aviso"_s);
    // Accepts either form of the notice. The summary does not name the gas, so it is known by its
    // ending; if both forms appeared the count would be 2 and the check below would fail.
    const auto conGas = [&] {
        return std::count_if(vistos->textos.begin(), vistos->textos.end(), [](const QString& t) {
            return t.contains(u"Recarga de gas — Vence en 1 día"_s) ||
                   t.endsWith(u"vencimientos pendientes en el ERP."_s);
        });
    };
    EXPECT_EQ(conGas(), 1) << vistos->textos.join(u" | "_s).toStdString();
    EXPECT_LE(vistos->textos.size(), 2) << vistos->textos.join(u" | "_s).toStdString();
    // One or two warnings are accepted on opening, so later checks compare with the number
    // actually seen and not with a fixed one.
    const qsizetype alAbrir = vistos->textos.size();
    EXPECT_EQ(insignia(consola).first, QString::number(alEmpezar));
    EXPECT_TRUE(insignia(consola).second) << "the demo's tax filing is overdue";

    // "Recordatorios": its own load and "Recargar" show nothing again.
    consola->abrirDrawer();
    clicEn(consola->drawer()->boton(ui::erp::EntradaConsola::recordatorios));
    ui::erp::ErpRecordatoriosScreen* pantalla = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (pantalla = visibleEn<ui::erp::ErpRecordatoriosScreen>(&programa->window)) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return pantalla->cuerpoVisible() == u"lista"_s && !recordatorios->isLoading(); }, 20s));
    ASSERT_GE(fila(pantalla, u"Recarga de gas"_s), 0);
    clicEn(pantalla->botonRecargar());
    ASSERT_TRUE(waitUntil([&] { return pantalla->botonRecargar()->isVisible() && !recordatorios->isLoading(); }, 20s));
    // That nothing appears cannot be polled for. The wait keeps the event loop turning, so a late
    // notice would still be recorded before the count is compared.
    QTest::qWait(300);
    EXPECT_EQ(vistos->textos.size(), alAbrir) << "nothing shown again on a reload";
    saveScreenshot(programa->window, u"recordatorios_programa_lista"_s);

    // Create.
    clicEn(pantalla->botonNuevo());
    ui::erp::ModalRecordatorioForm* f = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (f = visibleEn<ui::erp::ModalRecordatorioForm>(&programa->window)); }));
    esperarGuardiaDialogo();
    clicEn(f->campoTitulo());
    teclear(f->campoTitulo(), u"Recibo de luz CFE"_s);
    clicEn(f->campoMonto());
    // Only title and amount are filled in. The due date of tomorrow and the empty hour checked
    // below are therefore the form's own defaults.
    QTest::keyClicks(f->campoMonto(), u"1250.50"_s);
    clicEn(f->botonGuardar());
    ASSERT_TRUE(
        waitUntil([&] { return visibleEn<ui::erp::ModalRecordatorioForm>(&programa->window) == nullptr; }, 20s));
    Json creado = filaDe("Recibo de luz CFE");
    EXPECT_EQ(creado["estado"].get<std::string>(), "pendiente");
    EXPECT_EQ(creado["fecha_limite"].get<std::string>(), manana.toString(Qt::ISODate).toStdString());
    EXPECT_DOUBLE_EQ(creado["monto_sugerido"].get<double>(), 1250.50);
    EXPECT_TRUE(creado["hora_limite"].is_null());
    // Polled because the badge may follow the save a little later; each try opens and closes the
    // drawer.
    ASSERT_TRUE(waitUntil([&] { return insignia(consola).first == QString::number(alEmpezar + 1); }));

    // Postpone it to next week.
    int i = fila(pantalla, u"Recibo de luz CFE"_s);
    ASSERT_GE(i, 0);
    // The menu button is painted by the delegate and is no widget, so its place is worked out from
    // the row's rectangle and the click goes to the viewport.
    clicEn(pantalla->lista()->viewport(), ui::erp::RecordatorioCardDelegate::rectMenu(rectFila(pantalla, i)).center());
    QMenu* menu = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (menu = visibleEn<QMenu>(pantalla)) != nullptr; }));
    QAction* posponer = nullptr;
    // Found by the action's data and not by its visible label, so a change of wording does not
    // break the step.
    for (QAction* a : menu->actions()) {
        posponer = a->data().toString() == u"posponer"_s ? a : posponer;
    }
    ASSERT_NE(posponer, nullptr);
    clicEn(menu, menu->actionGeometry(posponer).center());
    ui::erp::ModalPosponerRecordatorio* d = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (d = visibleEn<ui::erp::ModalPosponerRecordatorio>(&programa->window)); }));
    esperarGuardiaDialogo();
    EXPECT_EQ(d->filaElegida(), 0);
    // The dialog opens with its first row chosen; the third is the one that moves the date seven
    // days from today, as the stored row confirms below.
    clicEn(d->fila(2));
    saveScreenshot(programa->window, u"recordatorios_programa_posponer"_s);
    clicEn(d->botonConfirmar());
    ASSERT_TRUE(
        waitUntil([&] { return visibleEn<ui::erp::ModalPosponerRecordatorio>(&programa->window) == nullptr; }, 20s));
    // The expected date is written by the screen's own formatter, so the check follows its format
    // while the day itself is counted here.
    EXPECT_TRUE(avisos(&programa->window)
                    .contains(u"Recordatorio pospuesto al "_s + ui::erp::fechaRecordatorio(hoy.addDays(7))));
    Json pospuesto = filaDe("Recibo de luz CFE");
    EXPECT_EQ(pospuesto["estado"].get<std::string>(), "pospuesto");
    EXPECT_EQ(pospuesto["fecha_limite"].get<std::string>(), hoy.addDays(7).toString(Qt::ISODate).toStdString());
    // Postponing has to change state and date only; the amount must survive the update.
    EXPECT_DOUBLE_EQ(pospuesto["monto_sugerido"].get<double>(), 1250.50);
    // The count does not move: a postponed reminder is still open, so with 4 at the start it reads
    // 5 both before and after this step.
    EXPECT_EQ(insignia(consola).first, QString::number(alEmpezar + 1));

    // Resolve it.
    i = fila(pantalla, u"Recibo de luz CFE"_s);
    ASSERT_GE(i, 0);
    clicEn(pantalla->lista()->viewport(),
           ui::erp::RecordatorioCardDelegate::rectResolver(rectFila(pantalla, i)).center());
    ASSERT_TRUE(
        waitUntil([&] { return filaDe("Recibo de luz CFE")["estado"].get<std::string>() == "completado"; }, 20s));
    EXPECT_FALSE(filaDe("Recibo de luz CFE")["fecha_completado"].is_null());
    ASSERT_TRUE(waitUntil(
        [&] { return avisos(&programa->window).contains(u"Recordatorio \"Recibo de luz CFE\" resuelto."_s); }));
    ASSERT_TRUE(waitUntil([&] { return insignia(consola).first == QString::number(alEmpezar); }));
    EXPECT_EQ(pendientes(), alEmpezar);

    // Reloaded: still the one notice.
    clicEn(pantalla->botonRecargar());
    ASSERT_TRUE(waitUntil([&] { return pantalla->botonRecargar()->isVisible() && !recordatorios->isLoading(); }, 20s));
    QTest::qWait(300);
    EXPECT_EQ(vistos->textos.size(), alAbrir);
    EXPECT_EQ(conGas(), 1);

    // Started again on the same device: the console opens without a notice.
    programa.reset();
    // The first program is destroyed before this one is built; assigning alone would start the
    // second while the first was still running. Its window took the old watcher along, and the
    // other pointers into it are stale until they are fetched again below.
    programa = arrancar();
    vistos = new AvisosVistos(&programa->window);
    // The device is not signed in a second time: the program must find its session kept and go
    // straight to the PIN page.
    ASSERT_TRUE(waitUntil([&] { return showing(programa->gates, u"PinLoginScreen"_s); }, 20s));
    typePin(qobject_cast<ui::PinLoginScreen*>(shown(programa->gates)), "100001");
    shell = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (shell = programa->window.findChild<ui::TabletLayout*>()) != nullptr && shell->isVisible(); },
        30s));
    // The console PIN set in the first run must still be known, so the dialog has to ask for it
    // and not offer to create one.
    consola = entrarEnConsola(*programa, shell, false);
    ASSERT_NE(consola, nullptr);
    recordatorios = programa->startup->container()->get<ui::ErpRecordatoriosProvider>();
    ASSERT_TRUE(waitUntil([&] { return !recordatorios->recordatorios().empty() && !recordatorios->isLoading(); }, 20s));
    EXPECT_EQ(insignia(consola).first, QString::number(alEmpezar));
    pagos = programa->startup->container()->get<ui::PagosHabitualesProvider>();
    // Both loads must end before silence proves anything, since a notice could still come with
    // either of them.
    ASSERT_TRUE(waitUntil([&] { return !pagos->pagos().empty() && !pagos->isLoading(); }, 20s));
    QTest::qWait(500);
    // This watcher began empty with the second start, so an empty list covers that whole run and
    // not just the last wait.
    EXPECT_TRUE(vistos->textos.isEmpty()) << vistos->textos.join(u" | "_s).toStdString();
}

} // namespace
} // namespace korvel::test
