// The running program against the stand-in, from the owner's PIN: "Empleados" → "Nóminas", a salary set in the
// salary dialog, the payroll period started, one employee paid from their card and another in a batch, each with
// its receipt on the virtual printer, and a cashier paying after her PIN in the cashier-PIN dialog, all read back
// from the backend. Writes nominas_programa_*.png.

#include "app/platform/escpos/decoder.h"
#include "app/presentation/providers/asistencias_provider.h"
#include "app/presentation/providers/creditos_provider.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/nominas_provider.h"
#include "app/presentation/screens/empleados/empleados_screen.h"
#include "app/presentation/screens/empleados/nominas/modal_configurar_salario.h"
#include "app/presentation/screens/empleados/nominas/modal_liquidar_nomina.h"
#include "app/presentation/screens/empleados/nominas/modal_liquidar_nomina_masiva.h"
#include "app/presentation/screens/empleados/nominas/modal_periodo_nomina_config.h"
#include "app/presentation/screens/empleados/nominas/nominas_tab_view.h"
#include "app/presentation/screens/empleados/nominas/widgets/empleado_nomina_item_card.h"
#include "app/presentation/startup/nominas_tab_wiring.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/pos/dialogs/dialogos_pin.h"
#include "app/presentation/widgets/rejilla_pintada.h"
#include "tests/integration/holders_del_programa.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/qstring_printer.h"

#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTabWidget>

namespace korvel::test {
namespace {

class NominasProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(conectarImpresora("caja-nomina", "Caja", "cajero", false));
        ana = crearEmpleado("Ana Caja", "cajero", "311111");
        beto = crearEmpleado("Beto Mesa", "mesero", "322222");
        admin->from("empleados_negocio")
            .update({{"sueldo_base", 2400.75}, {"periodo_pago", "semanal"}})
            .eq("id", beto.toStdString())
            .execute();
    }

    Json empleado(const QString& id) {
        const Json filas = admin->from("empleados_negocio").select("*").eq("id", id.toStdString()).execute();
        return filas.size() == 1 ? filas[0] : Json();
    }
    Json nominasDe(const QString& id) {
        return admin->from("erp_nominas").select("*").eq("id_empleado", id.toStdString()).execute();
    }
    template <typename T>
    T* abierto(Programa& programa) {
        T* w = nullptr;
        const bool visto = waitUntil([&] {
            w = programa.window.findChild<T*>();
            return w != nullptr && w->isVisible();
        });
        if (!visto) {
            ADD_FAILURE() << "no dialog";
            return nullptr;
        }
        QTest::qWait(QApplication::doubleClickInterval() + 50); // past the click guard
        return w;
    }
    static ui::EmpleadoNominaItemCard* tarjeta(ui::NominasTabView* tab, const QString& id) {
        for (auto* t : tab->tarjetas()) {
            if (t->empleado().id == id) {
                return t;
            }
        }
        return nullptr;
    }
    // "Empleados" on the rail and the "Nóminas" tab, with real input: the tab once both cards show, or none (with
    // the failure recorded).
    ui::NominasTabView* abrirNominas(Programa& programa, ui::TabletLayout* shell) {
        QTest::mouseClick(shell->rail()->tile(u"staff"_s), Qt::LeftButton);
        ui::EmpleadosScreen* pantalla = nullptr;
        if (!waitUntil([&] {
                pantalla = programa.window.findChild<ui::EmpleadosScreen*>();
                return pantalla != nullptr && pantalla->isVisible();
            })) {
            ADD_FAILURE() << "no staff screen";
            return nullptr;
        }
        int indice = -1;
        for (int i = 0; i < pantalla->tabs()->count(); ++i) {
            if (pantalla->tabs()->tabText(i) == u"Nóminas"_s) {
                indice = i;
            }
        }
        if (indice < 0) {
            ADD_FAILURE() << "no payroll tab";
            return nullptr;
        }
        QTest::mouseClick(pantalla->tabs()->tabBar(), Qt::LeftButton, {},
                          pantalla->tabs()->tabBar()->tabRect(indice).center());
        ui::NominasTabView* tab = nullptr;
        if (!waitUntil(
                [&] {
                    tab = programa.window.findChild<ui::NominasTabView*>();
                    return tab != nullptr && tab->isVisible() && tarjeta(tab, ana) && tarjeta(tab, beto);
                },
                std::chrono::seconds(20))) {
            ADD_FAILURE() << "no payroll cards";
            return nullptr;
        }
        return tab;
    }
    // Every long-lived holder of the program, the payroll's own among them.
    static Holders holdersDePagos(core::ServiceContainer* c) {
        Holders holders = holdersDe(c);
        holders.insert(holders.end(), {
                                          {u"NominasProvider"_s, c->get<ui::NominasProvider>()},
                                          {u"ErpConfiguracionProvider"_s, c->get<ui::ErpConfiguracionProvider>()},
                                          {u"AsistenciasProvider"_s, c->get<ui::AsistenciasProvider>()},
                                          {u"CreditosProvider"_s, c->get<ui::CreditosProvider>()},
                                      });
        return holders;
    }
    static void clic(QWidget* raiz, const char* nombre) {
        auto* w = raiz->findChild<QWidget*>(QString::fromLatin1(nombre));
        ASSERT_NE(w, nullptr) << nombre;
        QTest::mouseClick(w, Qt::LeftButton);
    }
    QStringList lineas(const QSignalSpy& trabajos, int i) {
        const auto job = trabajos.at(i).first().value<platform::escpos::VirtualPrinterJob>();
        return platform::escpos::Decoder(platform::escpos::PaperSize::mm80).decode(job.stream).textLines();
    }

    // A cashier at the terminal pays Beto after her PIN (past the question when he is paid for this period
    // already): the payment dialog, once her PIN is typed.
    QPointer<QWidget> pagarComoCajera(Programa& programa, ui::NominasTabView* tab, bool yaPagado) {
        ui::ServiciosNominas s = ui::serviciosNominas(*programa.startup->container());
        domain::Empleado cajera;
        cajera.id = ana;
        cajera.nombre = u"Ana Caja"_s;
        cajera.rol = domain::UserRole::cajero;
        s.credito.autorizacion.operadorActivo = [cajera] { return std::optional(cajera); };
        auto* otra =
            ui::ModalLiquidarNomina::mostrar(tab, s, std::nullopt, tarjeta(tab, beto)->empleado(), negocio, uid);
        QPointer<QWidget> pago(otra);
        [&] {
            ASSERT_TRUE(waitUntil([&] { return otra->botonConfirmar()->isEnabled(); }, std::chrono::seconds(15)));
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            QTest::mouseClick(otra->botonConfirmar(), Qt::LeftButton);
            if (yaPagado) {
                QWidget* pregunta = nullptr;
                ASSERT_TRUE(waitUntil([&] {
                    pregunta = programa.window.findChild<QWidget*>(u"confirmarNominaCruzada"_s);
                    return pregunta != nullptr && pregunta->isVisible();
                }));
                QTest::mouseClick(pregunta->findChild<QPushButton*>(u"pagarCruzada"_s), Qt::LeftButton);
            }
            auto* pin = abierto<ui::DialogoConfirmarPinCajero>(programa);
            ASSERT_NE(pin, nullptr);
            QTest::keyClicks(pin->campoPin(), u"311111"_s);
        }();
        return pago; // the services copied here go before the program closes
    }

    QString ana;
    QString beto;
};

TEST_F(NominasProgramaTest, ElDuenoFijaUnSueldoIniciaElPeriodoYPagaUnoYUnLoteConRecibos) {
    signDeviceIn();
    const QWidgetList antes = QApplication::allWidgets();
    auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    ui::NominasTabView* tab = abrirNominas(*programa, shell);
    ASSERT_NE(tab, nullptr);
    saveScreenshot(programa->window, u"nominas_programa_tab"_s);

    // Ana's salary, typed to the centavo.
    ASSERT_NE(tarjeta(tab, ana)->botonSalario(), nullptr);
    QTest::mouseClick(tarjeta(tab, ana)->botonSalario(), Qt::LeftButton);
    auto* salario = abierto<ui::ModalConfigurarSalario>(*programa);
    ASSERT_NE(salario, nullptr);
    auto* sueldo = salario->findChild<QLineEdit*>(u"sueldoBase"_s);
    sueldo->setFocus();
    QTest::keyClicks(sueldo, u"2100.505"_s);
    clic(salario, "guardarSalario");
    ASSERT_TRUE(waitUntil([&] { return empleado(ana).value("sueldo_base", Json()).dump() == "2100.5"; },
                          std::chrono::seconds(15)))
        << empleado(ana).dump();

    // The period, started today with the balances at zero.
    clic(tab, "botonPeriodoNomina");
    auto* periodo = abierto<ui::ModalPeriodoNominaConfig>(*programa);
    ASSERT_NE(periodo, nullptr);
    saveScreenshot(*periodo, u"nominas_programa_periodo"_s);
    clic(periodo, "reiniciarPeriodo");
    ASSERT_TRUE(waitUntil(
        [&] {
            const Json c =
                admin->from("erp_configuracion").select("*").eq("id_negocio", negocio.toStdString()).execute();
            return c.size() == 1 && !c[0].value("fecha_inicio_nomina", Json()).is_null();
        },
        std::chrono::seconds(15)));

    // Ana paid from her card, with her receipt.
    QSignalSpy trabajos(impresora.get(), &platform::escpos::VirtualPrinter::jobStored);
    ASSERT_TRUE(waitUntil([&] { return tarjeta(tab, ana) && tarjeta(tab, ana)->empleado().sueldoBase > 2100; },
                          std::chrono::seconds(15)));
    QTest::mouseClick(tarjeta(tab, ana)->botonPagar(), Qt::LeftButton);
    auto* liquidar = abierto<ui::ModalLiquidarNomina>(*programa);
    ASSERT_NE(liquidar, nullptr);
    ASSERT_TRUE(waitUntil([&] { return liquidar->botonConfirmar()->isEnabled(); }, std::chrono::seconds(15)));
    saveScreenshot(*liquidar, u"nominas_programa_liquidar"_s);
    QTest::mouseClick(liquidar->botonConfirmar(), Qt::LeftButton);
    ASSERT_TRUE(
        waitUntil([&] { return nominasDe(ana).size() == 1 && trabajos.size() >= 1; }, std::chrono::seconds(20)));
    EXPECT_EQ(nominasDe(ana)[0].value("sueldo_neto", Json()).dump(), "2100.5");
    EXPECT_TRUE(lineas(trabajos, 0).contains(u"COLABORADOR: Ana Caja"_s));
    EXPECT_TRUE(lineas(trabajos, 0).contains(u"RECIBO DE NÓMINA"_s));

    // Beto in a batch: Ana, paid for this period already, is taken out of it.
    clic(tab, "botonLiquidarMasivo");
    auto* lote = abierto<ui::ModalLiquidarNominaMasiva>(*programa);
    ASSERT_NE(lote, nullptr);
    ASSERT_TRUE(waitUntil([&] { return lote->asistenciasCargadas(); }, std::chrono::seconds(15)));
    for (int i = 0; i < lote->modelo()->rowCount(); ++i) {
        if (lote->modelo()->filas()[static_cast<std::size_t>(i)].empleado.id == ana &&
            lote->seleccion().contains(ana)) {
            QTest::mouseClick(lote->lista()->viewport(), Qt::LeftButton, {},
                              lote->lista()->visualRect(lote->modelo()->index(i)).center());
        }
    }
    ASSERT_EQ(lote->seleccion(), QSet<QString>{beto});
    saveScreenshot(*lote, u"nominas_programa_lote"_s);
    QTest::mouseClick(lote->botonLiquidar(), Qt::LeftButton);
    ASSERT_TRUE(
        waitUntil([&] { return nominasDe(beto).size() == 1 && trabajos.size() >= 2; }, std::chrono::seconds(20)));
    EXPECT_EQ(nominasDe(beto)[0].value("sueldo_neto", Json()).dump(), "2400.75");
    EXPECT_TRUE(lineas(trabajos, 1).contains(u"COLABORADOR: Beto Mesa"_s));
    EXPECT_EQ(nominasDe(ana).size(), 1u);
    ASSERT_TRUE(waitUntil([&] { return tab->historial()->model()->rowCount() == 2; }, std::chrono::seconds(15)));
    tab->seleccionarLista(1);
    saveScreenshot(programa->window, u"nominas_programa_historial"_s);

    // A cashier at the terminal pays Beto again after her PIN, checked by the backend: she is the payer.
    ASSERT_TRUE(waitUntil([&] { return programa->window.findChild<ui::ModalLiquidarNominaMasiva*>() == nullptr; },
                          std::chrono::seconds(15)));
    const Holders holders = holdersDePagos(programa->startup->container());
    const QPointer<QWidget> pago = pagarComoCajera(*programa, tab, true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([&] { return nominasDe(beto).size() == 2; }, std::chrono::seconds(20)));
    bool porLaCajera = false;
    for (const auto& n : nominasDe(beto)) {
        porLaCajera = porLaCajera || n.value("id_usuario", Json()) == Json(ana.toStdString());
    }
    EXPECT_TRUE(porLaCajera);
    // The reload after the payment and the receipt end with the dialog's close.
    ASSERT_TRUE(waitUntil([&] { return pago.isNull() || !pago->isVisible(); }, std::chrono::seconds(15)));

    // Closing the window after the day's payroll leaves nothing of the program behind.
    EXPECT_EQ(cerrarComoElAnfitrion(std::move(programa), antes), QStringList{});
    EXPECT_EQ(vivos(holders), QStringList{});
}

// Closing the window the moment the cashier's payment is stored, while its reload still runs, leaves no holder of
// the program behind to write into a store that is gone.
TEST_F(NominasProgramaTest, CerrarAlMomentoDelPagoDeLaCajeraNoDejaNadaVivo) {
    // The program reaches the backend through the proxy, so the ledger's part of the reload can be slowed.
    FaultProxy proxy(platform().supabaseUrl.toStdString());
    ASSERT_NO_FATAL_FAILURE(backendEn(proxy.url()));
    signDeviceIn();
    const QWidgetList antes = QApplication::allWidgets();
    auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    ui::NominasTabView* tab = abrirNominas(*programa, shell);
    ASSERT_NE(tab, nullptr);
    const Holders holders = holdersDePagos(programa->startup->container());
    // The reload that follows a stored payment starts with the receivables.
    auto* creditos = programa->startup->container()->get<ui::CreditosProvider>().get();
    auto* nominas = programa->startup->container()->get<ui::NominasProvider>().get();
    QObject guardia;
    bool recargando = false;
    QObject::connect(creditos, &ui::CreditosProvider::changed, &guardia, [&] {
        const auto& pagadas = nominas->nominas();
        recargando = recargando || (creditos->isLoading() &&
                                    std::any_of(pagadas.begin(), pagadas.end(),
                                                [&](const domain::Nomina& n) { return n.idEmpleado == beto; }));
    });
    pagarComoCajera(*programa, tab, false);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([&] { return recargando; }, std::chrono::seconds(20)));
    // The ledger answers late: the reload is still under way when the window closes.
    FaultRule lento;
    lento.match.method = "GET";
    lento.match.pathContains = "/erp_";
    lento.mode = FaultMode::delay;
    lento.delay = std::chrono::milliseconds(3000);
    lento.times = -1;
    proxy.addRule(lento);

    EXPECT_EQ(cerrarComoElAnfitrion(std::move(programa), antes), QStringList{});
    EXPECT_EQ(vivos(holders), QStringList{});
    ASSERT_EQ(nominasDe(beto).size(), 1u);
    EXPECT_EQ(nominasDe(beto)[0].value("id_usuario", Json()), Json(ana.toStdString()));
}

} // namespace
} // namespace korvel::test
