// The reminders screen, its form and its postpone dialog offscreen with real clicks and keys, on a fixed clock: the
// status and type chips with their counts, the search, the figures, the cards' "Resolver", menu and delete
// confirmation, the form's defaults, validation, amounts to the centavo, time and links, and the postpone dialog's
// quick dates (also past midnight). Failures keep what was typed; a held save cannot start twice. Screenshots of
// each state.

#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/proveedores/proveedores_provider.h"
#include "app/presentation/providers/recordatorios/erp_recordatorios_provider.h"
#include "app/presentation/screens/erp/recordatorios/erp_recordatorios_screen.h"
#include "app/presentation/screens/erp/recordatorios/modal_posponer_recordatorio.h"
#include "app/presentation/screens/erp/recordatorios/modal_recordatorio_form.h"
#include "app/presentation/screens/erp/recordatorios/recordatorio_card_delegate.h"
#include "app/presentation/screens/erp/recordatorios/recordatorio_vista.h"
#include "app/presentation/screens/erp/recordatorios/recordatorios_kpi_header.h"
#include "app/presentation/screens/erp/widgets/erp_calculadora_modal.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/selector_fechas.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/time_picker_12h.h"
#include "tests/presentation/erp/proveedores/fake_proveedores_repository.h"
#include "tests/presentation/erp/recordatorios/recordatorios_en_memoria.h"
#include "tests/presentation/perfil_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/clics_consola.h"
#include "tests/support/event_wait.h"
#include "tests/support/libro_erp_en_memoria.h"
#include "tests/support/teclear.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {
namespace {

using domain::ErpRecordatorio;
using test::clicEn;
using test::esperarGuardiaDialogo;
using test::visibleEn;
using test::waitUntil;

// Shared by the reminders, the profile, the group and the suppliers, so everything SetUp() seeds
// belongs to the business of the loaded profile.
const QString kNegocio = QStringLiteral("neg-1");

// Local time, as QDateTime takes it when no zone is given. An hour of 0 gives the midnight that a
// day picked in the calendar carries.
QDateTime en(int y, int m, int d, int h = 10, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// The due date is stored at midnight; the hour of the day travels apart, in horaLimite. Ids,
// types, priorities and states go through Latin-1, while the title is a QString because the titles
// here have accents.
ErpRecordatorio recordatorio(const char* id, const QString& titulo, const char* tipo, const char* prioridad,
                             const QDate& dia, const char* estado = "pendiente") {
    ErpRecordatorio r;
    r.idRecordatorio = QString::fromLatin1(id);
    r.idNegocio = kNegocio;
    r.titulo = titulo;
    r.tipo = QString::fromLatin1(tipo);
    r.prioridad = QString::fromLatin1(prioridad);
    r.fechaLimite = QDateTime(dia, QTime(0, 0));
    r.estado = QString::fromLatin1(estado);
    return r;
}

// Collects the text of each snack bar under the window, whether or not it is still showing. Older
// messages can therefore sit next to the newest one, which is why the tests ask for contains() and
// not for an exact list.
QStringList avisos(QWidget* ventana) {
    QStringList textos;
    for (auto* barra : ventana->findChildren<SnackBar*>()) {
        textos << barra->text();
    }
    return textos;
}

// Titles in model order, so comparing with an expected list checks the sorting as well as the
// filter.
QStringList titulos(const RecordatoriosListModel* modelo) {
    QStringList t;
    for (const auto& r : modelo->recordatorios()) {
        t << r.titulo;
    }
    return t;
}

// A popup menu is a window of its own, so it is looked for among the application's top-level
// widgets. Null while none is visible, which lets abrirMenu() poll until the menu appears.
QMenu* menuAbierto() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* m = qobject_cast<QMenu*>(w); m != nullptr && m->isVisible()) {
            return m;
        }
    }
    return nullptr;
}

// Null while no picker is up. elegirDia() relies on both answers: a pointer to begin, and null
// again to know that the picker has closed.
DialogoFecha* dialogoFecha(QWidget* ventana) {
    return visibleEn<DialogoFecha>(ventana);
}

// The picker's "Aceptar".
void aceptar(QWidget* dialogo) {
    // The button is found by its label. ADD_FAILURE marks the test as failed when there is none
    // but does not stop it, so the caller's next wait would fail as well.
    for (auto* b : dialogo->findChildren<QPushButton*>()) {
        if (b->text() == QStringLiteral("Aceptar")) {
            clicEn(b);
            return;
        }
    }
    ADD_FAILURE() << "no Aceptar";
}

// Selecting all and pressing Backspace empties the field through real key events, so the new text
// replaces the old one; an empty `texto` just clears the field. The ASSERT leaves this helper, not
// the test that called it.
void escribir(QLineEdit* campo, const QString& texto) {
    ASSERT_NE(campo, nullptr);
    clicEn(campo);
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    test::teclear(campo, texto);
}

// Puts one real screen and its providers on top of in-memory repositories. GoogleTest builds a new
// fixture for each test, so nothing carries over. SetUp() leaves the window hidden: a test may
// still change the repository or the clock before mostrar() shows the screen and waits for the
// data.
class RecordatoriosPantallasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Five reminders, one per situation: due today with high priority, overdue with low
        // priority, postponed and due in three days, high priority in ten days, and completed. The
        // counts, totals and orders expected in the tests come from exactly these, so adding or
        // moving one changes many expectations.
        ErpRecordatorio luz = recordatorio("r-luz", QStringLiteral("Pago luz CFE"), "servicio", "alta", hoy());
        luz.horaLimite = QStringLiteral("09:30");
        luz.montoSugerido = 10.50;
        luz.idGrupo = QStringLiteral("g-barra");
        luz.nombreGrupo = QStringLiteral("Barra");
        ErpRecordatorio sat =
            recordatorio("r-sat", QStringLiteral("Declaración mensual SAT"), "impuesto", "baja", hoy().addDays(-1));
        sat.descripcion = QStringLiteral("Folio de la declaración 123");
        sat.idProveedor = QStringLiteral("p-gas");
        sat.nombreProveedor = QStringLiteral("Gas del Valle");
        sat.idCliente = QStringLiteral("c-juan");
        sat.nombreCliente = QStringLiteral("Juan Pérez");
        sat.idGrupo = QStringLiteral("g-barra");
        sat.nombreGrupo = QStringLiteral("Barra");
        // Set so that the card test can prove this name is left out: the names expected there are
        // the group, the supplier and the customer.
        sat.nombrePagoHabitual = QStringLiteral("Renta mensual");
        ErpRecordatorio renta =
            recordatorio("r-renta", QStringLiteral("Renta local"), "general", "media", hoy().addDays(3), "pospuesto");
        // One centavo. With the 10.50 of "Pago luz CFE" the header has to read $10.51, so a total
        // that rounds away the last digit is noticed.
        renta.montoSugerido = 0.01;
        ErpRecordatorio licencia = recordatorio("r-licencia", QStringLiteral("Licencia de funcionamiento"), "tramite",
                                                "alta", hoy().addDays(10));
        ErpRecordatorio clima = recordatorio("r-clima", QStringLiteral("Mantenimiento clima"), "mantenimiento", "media",
                                             hoy().addDays(-9), "completado");
        clima.fechaCompletado = en(2026, 3, 2, 12);
        // Has to stay out of the header's total, which covers pending reminders: counting it would
        // turn $10.51 into $510.51.
        clima.montoSugerido = 500;
        // Deliberately not in display order, so the sorted titles expected later cannot come from
        // the repository's order. `sat` has to stay at index 1, because the edit test changes it
        // through recordatorios[1].
        repo->recordatorios = {clima, sat, luz, renta, licencia};

        domain::UserProfile perfil;
        perfil.id = QStringLiteral("owner");
        perfil.idNegocio = kNegocio;
        s.perfil = std::make_shared<ProfileProvider>(std::make_shared<test::PerfilSinConexion>(perfil), nullptr,
                                                     std::make_shared<test::SesionDelDispositivo>(), nullptr);
        (void)s.perfil->loadProfile(perfil.id);
        // Waits for the profile before going on, since a new reminder is expected to carry this
        // profile's id, "owner", as its idUsuario.
        ASSERT_TRUE(waitUntil([&] { return s.perfil->profile().has_value(); }));

        domain::GrupoNegocio barra;
        barra.idGrupo = QStringLiteral("g-barra");
        barra.idNegocio = kNegocio;
        barra.nombre = QStringLiteral("Barra");
        // The one group, and the one that "Pago luz CFE" and the SAT declaration belong to.
        // Filtering by it leaves two cards, and a single Down key in the form's group box reaches
        // it.
        libro->grupos = {barra};
        s.erp = std::make_shared<ErpProvider>(libro);
        (void)s.erp->cargarDatos(kNegocio);
        ASSERT_TRUE(waitUntil([&] { return !s.erp->grupos().empty(); }));

        // These two and the "Ninguno" entry make the three choices that the form test counts. "Gas
        // del Valle" comes first, so one Down key selects it.
        proveedoresRepo->porNegocio[kNegocio] = {test::proveedorDe("p-gas", kNegocio, "Gas del Valle"),
                                                 test::proveedorDe("p-hielo", kNegocio, "Hielo Polar")};
        s.proveedores = std::make_shared<ProveedoresProvider>(proveedoresRepo);
        s.recordatorios = std::make_shared<ErpRecordatoriosProvider>(repo);

        ventana = std::make_unique<QWidget>();
        auto* col = new QVBoxLayout(ventana.get());
        col->setContentsMargins(0, 0, 0, 0);
        pantalla = new ErpRecordatoriosScreen(s);
        // Adding the screen to the layout makes the window its parent, so `pantalla` is a plain
        // pointer that dies with `ventana`.
        col->addWidget(pantalla);
    }
    // Closes the dialogs and menus a test left open, as those can be windows of their own, and
    // then deletes the window with its screen. That happens while the providers, the repositories
    // and the fixed clock still exist, because the members are destroyed after TearDown().
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(w) != nullptr || qobject_cast<QMenu*>(w) != nullptr) {
                w->close();
            }
        }
        ventana.reset();
    }

    // Has to be the same day as `reloj`: the seeded due dates count from here, while the code
    // under test asks the clock.
    static QDate hoy() { return QDate(2026, 3, 10); }

    // Shows the window and returns once reminders and suppliers are in. Not loading is not enough
    // by itself, as that is also true before a load begins, so the list has to have something in
    // it too. A test with an empty repository would therefore time out here.
    void mostrar(int ancho = 820, int alto = 900) {
        ventana->resize(ancho, alto);
        ventana->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
        ASSERT_TRUE(
            waitUntil([&] { return !s.recordatorios->recordatorios().empty() && !s.recordatorios->isLoading(); }));
        ASSERT_TRUE(waitUntil([&] { return !s.proveedores->proveedores().empty(); }));
        // The layouts follow the loaded figures before anything is looked at.
        QTest::qWait(50);
    }

    // Row of a title in the list as currently filtered, so it changes with the chips and the
    // search. -1 means that the card is not shown, which the "Resolver" test uses as proof that it
    // left the pending list.
    int fila(const QString& titulo) const {
        const auto& lista = pantalla->modelo()->recordatorios();
        for (std::size_t i = 0; i < lista.size(); ++i) {
            if (lista[i].titulo == titulo) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // In the coordinates of the list's viewport, where the clicks go. Scrolling moves it, so it
    // has to be asked for after any scrollTo().
    QRect rectFila(int indice) const { return pantalla->lista()->visualRect(pantalla->modelo()->index(indice)); }

    // The card's menu mark is not looked up as a widget: the delegate works out its place from the
    // row's rectangle, and the click goes to that point of the viewport. The row is scrolled into
    // view first, since a click outside the visible part would miss it.
    QMenu* abrirMenu(const QString& titulo) {
        const int i = fila(titulo);
        EXPECT_GE(i, 0) << titulo.toStdString();
        pantalla->lista()->scrollTo(pantalla->modelo()->index(i));
        clicEn(pantalla->lista()->viewport(), RecordatorioCardDelegate::rectMenu(rectFila(i)).center());
        QMenu* m = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (m = menuAbierto()) != nullptr; }));
        return m;
    }
    // Finds the entry by its visible text and clicks the middle of its rectangle. Good for
    // "Editar" and "Posponer..."; the tests reach the delete entry through the button
    // "menuEliminar" inside the menu instead.
    void elegirEnMenu(QMenu* menu, const QString& texto) {
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions()) {
            if (a->text() == texto) {
                clicEn(menu, menu->actionGeometry(a).center());
                return;
            }
        }
        ADD_FAILURE() << "no entry " << texto.toStdString();
    }
    // Uses EXPECT because ASSERT macros cannot be used in a function that returns a value. When
    // the form does not appear the result is null, and the caller's own ASSERT_NE stops the test.
    ModalRecordatorioForm* abrirNuevo() {
        clicEn(pantalla->botonNuevo());
        ModalRecordatorioForm* f = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (f = visibleEn<ModalRecordatorioForm>(ventana.get())) != nullptr; }));
        esperarGuardiaDialogo();
        return f;
    }
    // The reminder has to be among the cards shown at the moment, since the way in is its card's
    // menu.
    ModalRecordatorioForm* abrirEdicion(const QString& titulo) {
        elegirEnMenu(abrirMenu(titulo), QStringLiteral("Editar"));
        ModalRecordatorioForm* f = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (f = visibleEn<ModalRecordatorioForm>(ventana.get())) != nullptr; }));
        esperarGuardiaDialogo();
        return f;
    }
    // Works for a pending or postponed card. The menu of a completed one has no "Posponer..."
    // entry, and elegirEnMenu() would report that as a failure.
    ModalPosponerRecordatorio* abrirPosponer(const QString& titulo) {
        elegirEnMenu(abrirMenu(titulo), QStringLiteral("Posponer..."));
        ModalPosponerRecordatorio* d = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (d = visibleEn<ModalPosponerRecordatorio>(ventana.get())) != nullptr; }));
        esperarGuardiaDialogo();
        return d;
    }
    // Picks `dia` in the open day picker with the arrow keys, then Enter.
    void elegirDia(const QDate& dia) {
        DialogoFecha* d = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (d = dialogoFecha(ventana.get())) != nullptr; }));
        // The calendar's grid of days is a table view inside QCalendarWidget, reached as a child;
        // it needs the focus for the arrow keys to move the day.
        auto* dias = d->calendario()->findChild<QTableView*>();
        dias->setFocus();
        // The sign gives the direction. From 17 March to 13 March daysTo() is -4, so Left is
        // pressed four times; for the same day no arrow is pressed.
        const int pasos = static_cast<int>(d->calendario()->selectedDate().daysTo(dia));
        for (int i = 0; i < std::abs(pasos); ++i) {
            QTest::keyClick(dias, pasos > 0 ? Qt::Key_Right : Qt::Key_Left);
        }
        // A calendar does not move past its minimum or maximum, so a day out of range is caught
        // here, before Enter accepts another one.
        ASSERT_EQ(d->calendario()->selectedDate(), dia);
        QTest::keyClick(dias, Qt::Key_Return);
        // Once the picker is gone its result has reached the dialog below, whose texts the callers
        // read next.
        ASSERT_TRUE(waitUntil([&] { return dialogoFecha(ventana.get()) == nullptr; }));
    }

    // The first data member, so the time is fixed before the repositories are built and stays
    // fixed until they are gone. Starts at 10:00, the hour the quick postpone dates take over.
    core::ScopedFixedClock reloj{en(2026, 3, 10, 10)};
    // The provider holds this same object, which lets a test set `fallo`, hold a write or read the
    // recorded calls while the screen is in use.
    std::shared_ptr<test::RecordatoriosEnMemoria> repo = std::make_shared<test::RecordatoriosEnMemoria>();
    std::shared_ptr<test::LibroEnMemoria> libro = std::make_shared<test::LibroEnMemoria>();
    std::shared_ptr<test::FakeProveedoresRepository> proveedoresRepo =
        std::make_shared<test::FakeProveedoresRepository>();
    RecordatoriosServicios s;
    std::unique_ptr<QWidget> ventana;
    ErpRecordatoriosScreen* pantalla = nullptr;
};

// Hour and minute fall back separately: an unreadable hour becomes 12 and an unreadable minute 00.
// Single digits are padded, so "7:5" reads 07:05, and seconds are dropped. Text without a colon,
// such as "0930", counts as no time at all and reads like a missing value.
TEST(RecordatorioVistaTest, DueTimesReadBackAsTheFormShowsThem) {
    struct Caso {
        std::optional<QString> guardada;
        QString campo;
    };
    for (const Caso& c :
         {Caso{QStringLiteral("09:30"), QStringLiteral("09:30")}, Caso{QStringLiteral("7:5"), QStringLiteral("07:05")},
          Caso{QStringLiteral("07:05:00"), QStringLiteral("07:05")},
          Caso{QStringLiteral("xx:15"), QStringLiteral("12:15")},
          Caso{QStringLiteral("18:yy"), QStringLiteral("18:00")},
          Caso{QStringLiteral("0930"), QStringLiteral("Todo el día")},
          Caso{std::nullopt, QStringLiteral("Todo el día")}}) {
        EXPECT_EQ(textoHoraRecordatorio(horaDeRecordatorio(c.guardada)), c.campo)
            << c.guardada.value_or(QStringLiteral("none")).toStdString();
    }
}

TEST(RecordatorioVistaTest, TheChosenPostponeRowFollowsTheCalendarDayAlsoPastMidnight) {
    const QDateTime tarde = en(2026, 3, 10, 23, 59);
    // One, three and seven days ahead, each keeping the hour of `tarde`: from 10 March at 23:59 to
    // the 11th, the 13th and the 17th at 23:59.
    const auto rapidas = fechasRapidasPosponer(tarde);
    EXPECT_EQ(rapidas[0], en(2026, 3, 11, 23, 59));
    EXPECT_EQ(rapidas[1], en(2026, 3, 13, 23, 59));
    EXPECT_EQ(rapidas[2], en(2026, 3, 17, 23, 59));
    struct Caso {
        QDateTime nueva;
        QDateTime ahora;
        int fila;
    };
    for (const Caso& c : {
             Caso{rapidas[0], tarde, 0},
             // A day picked in the calendar (local midnight) on the day "En 3 días" stands for.
             Caso{en(2026, 3, 13, 0), tarde, 1},
             Caso{en(2026, 3, 17, 0), tarde, 2},
             Caso{en(2026, 3, 12, 0), tarde, 3},
             // Two minutes later it is the next day: tomorrow moved on, the old choice is a calendar day.
             Caso{rapidas[0], en(2026, 3, 11, 0, 1), 3},
             Caso{en(2026, 3, 14, 0), en(2026, 3, 11, 0, 1), 1},
         }) {
        // Rows are matched by day, not by hour: midnight of 13 March finds the quick date at 23:59
        // of that day. Row 3 is the calendar, for a day that fits none of the others, like the
        // 12th. With the clock at 00:01 on the 11th the quick days are the 12th, 14th and 18th, so
        // the 11th falls to row 3 and the 14th is row 1.
        EXPECT_EQ(filaElegidaPosponer(c.nueva, c.ahora), c.fila) << c.nueva.toString().toStdString();
    }
}

TEST_F(RecordatoriosPantallasTest, TheChipsCountEveryReminderAndFilterTheCards) {
    mostrar();
    EXPECT_EQ(pantalla->cuerpoVisible(), QStringLiteral("lista"));
    // The postponed "Renta local" counts as pending, which makes four, and the completed one
    // brings the total to five. The figure on a chip and the cards it lists are checked apart:
    // "Urgentes" carries a 2 here and lists three titles further down.
    const QStringList chips{QStringLiteral("Pendientes (4)"), QStringLiteral("🔴 Urgentes (2)"),
                            QStringLiteral("⏰ Para Hoy (1)"), QStringLiteral("Todos (5)"),
                            QStringLiteral("Completados (1)")};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pantalla->chipEstado(i)->text(), chips[i]);
    }
    EXPECT_TRUE(pantalla->chipEstado(0)->property("seleccionado").toBool());
    // Ordered by due date: 9, 10, 13 and 20 March. Completed reminders stay out of this first
    // view.
    EXPECT_EQ(titulos(pantalla->modelo()),
              (QStringList{QStringLiteral("Declaración mensual SAT"), QStringLiteral("Pago luz CFE"),
                           QStringLiteral("Renta local"), QStringLiteral("Licencia de funcionamiento")}));
    EXPECT_EQ(pantalla->cabecera()->tareas(), QStringLiteral("4 tareas"));
    EXPECT_EQ(pantalla->cabecera()->monto(), QStringLiteral("$10.51"));
    // The overdue SAT declaration. The postpone test sees this same figure drop to 0 once that
    // reminder gets a later date.
    EXPECT_EQ(pantalla->cabecera()->cuenta(0), QStringLiteral("1"));
    EXPECT_EQ(pantalla->cabecera()->cuenta(1), QStringLiteral("1"));
    EXPECT_EQ(pantalla->cabecera()->cuenta(2), QStringLiteral("2"));
    EXPECT_TRUE(pantalla->cabecera()->resaltado(0));
    test::saveScreenshot(*ventana, QStringLiteral("recordatorios_lista"));

    // "Urgentes": the overdue low-priority one as well as the two high-priority ones.
    clicEn(pantalla->chipEstado(1));
    EXPECT_EQ(titulos(pantalla->modelo()),
              (QStringList{QStringLiteral("Declaración mensual SAT"), QStringLiteral("Pago luz CFE"),
                           QStringLiteral("Licencia de funcionamiento")}));
    EXPECT_TRUE(pantalla->chipEstado(1)->property("seleccionado").toBool());
    EXPECT_FALSE(pantalla->chipEstado(0)->property("seleccionado").toBool());
    // "Para Hoy" goes by the fixed clock's day, so the reminder due on 10 March is left alone,
    // without the overdue one from the day before.
    clicEn(pantalla->chipEstado(2));
    EXPECT_EQ(titulos(pantalla->modelo()), QStringList{QStringLiteral("Pago luz CFE")});
    clicEn(pantalla->chipEstado(4));
    EXPECT_EQ(titulos(pantalla->modelo()), QStringList{QStringLiteral("Mantenimiento clima")});
    test::saveScreenshot(*ventana, QStringLiteral("recordatorios_completados"));

    // Types: none chosen at first; a type, then "Todas" again.
    clicEn(pantalla->chipEstado(3));
    EXPECT_EQ(pantalla->modelo()->rowCount(), 5);
    // With no type chosen the list is the same as under "Todas", but no chip is marked. Chip 0
    // gets its mark once it is clicked, as the end of this test shows.
    for (int i = 0; i < 7; ++i) {
        EXPECT_FALSE(pantalla->chipTipo(i)->property("seleccionado").toBool()) << i;
    }
    clicEn(pantalla->chipTipo(2));
    EXPECT_EQ(titulos(pantalla->modelo()), QStringList{QStringLiteral("Declaración mensual SAT")});
    EXPECT_TRUE(pantalla->chipTipo(2)->property("seleccionado").toBool());
    clicEn(pantalla->chipTipo(2));
    EXPECT_TRUE(pantalla->chipTipo(2)->property("seleccionado").toBool()) << "tapping the chosen type changes nothing";
    clicEn(pantalla->chipTipo(0));
    EXPECT_EQ(pantalla->modelo()->rowCount(), 5);
    EXPECT_TRUE(pantalla->chipTipo(0)->property("seleccionado").toBool());

    // The counts never follow the filters.
    EXPECT_EQ(pantalla->chipEstado(3)->text(), QStringLiteral("Todos (5)"));
}

TEST_F(RecordatoriosPantallasTest, TheCardsShowTheirBadgesChipsAndAmounts) {
    mostrar();
    clicEn(pantalla->chipEstado(3));
    const auto textos = [&](const QString& titulo) {
        return textosRecordatorioCard(pantalla->modelo()->recordatorios()[static_cast<std::size_t>(fila(titulo))],
                                      hoy());
    };
    const TextosRecordatorioCard luz = textos(QStringLiteral("Pago luz CFE"));
    // The hour is added because this reminder has a horaLimite of "09:30".
    EXPECT_EQ(luz.vencimiento, QStringLiteral("¡Vence hoy! a las 09:30"));
    EXPECT_EQ(luz.prioridad, QStringLiteral("URGENTE"));
    EXPECT_EQ(luz.monto, QStringLiteral("$10.50"));
    EXPECT_EQ(luz.tipo, QStringLiteral("Servicio"));
    const TextosRecordatorioCard sat = textos(QStringLiteral("Declaración mensual SAT"));
    // The type is stored as "impuesto"; the card has its own label for it.
    EXPECT_EQ(sat.tipo, QStringLiteral("SAT"));
    EXPECT_EQ(sat.prioridad, QStringLiteral("BAJA"));
    EXPECT_EQ(sat.nombres,
              (QStringList{QStringLiteral("Barra"), QStringLiteral("Gas del Valle"), QStringLiteral("Juan Pérez")}))
        << "the recurring payment's name never shows";
    // Only the start is compared here, as the text may go on after the count of days. Due on 9
    // March and seen on 10 March, it is one day late.
    EXPECT_TRUE(sat.vencimiento.startsWith(QStringLiteral("Vencido hace 1 día")));
    const TextosRecordatorioCard renta = textos(QStringLiteral("Renta local"));
    EXPECT_EQ(renta.monto, QStringLiteral("$0.01"));
    EXPECT_TRUE(renta.vencimiento.startsWith(QStringLiteral("Vence en 3 días")));
    EXPECT_TRUE(renta.pendiente);
    const TextosRecordatorioCard clima = textos(QStringLiteral("Mantenimiento clima"));
    EXPECT_TRUE(clima.completado);
    EXPECT_TRUE(clima.vencimiento.startsWith(QStringLiteral("Completado el ")));
    // Three days ahead is not close enough for the due text to be bold.
    EXPECT_EQ(
        tonoVencimiento(
            pantalla->modelo()->recordatorios()[static_cast<std::size_t>(fila(QStringLiteral("Renta local")))], hoy())
            .negrita,
        false);
    test::saveScreenshot(*ventana, QStringLiteral("recordatorios_todos"));
}

TEST_F(RecordatoriosPantallasTest, TheSearchNarrowsByTitleSupplierOrNotesAndClears) {
    mostrar();
    clicEn(pantalla->busqueda());
    // "CFE" is part of a title. The next search, "gas del", is part of a supplier's name, typed in
    // lower case to show that capitals do not matter.
    QTest::keyClicks(pantalla->busqueda(), QStringLiteral("CFE"));
    EXPECT_EQ(titulos(pantalla->modelo()), QStringList{QStringLiteral("Pago luz CFE")});
    escribir(pantalla->busqueda(), QStringLiteral("gas del"));
    EXPECT_EQ(titulos(pantalla->modelo()), QStringList{QStringLiteral("Declaración mensual SAT")});
    escribir(pantalla->busqueda(), QStringLiteral("nada parecido"));
    EXPECT_EQ(pantalla->cuerpoVisible(), QStringLiteral("vacio"));
    test::saveScreenshot(*ventana, QStringLiteral("recordatorios_vacio"));
    // The field's clear button.
    QToolButton* limpiar = nullptr;
    // The clear button belongs to the line edit and has no accessor, so it is taken from the
    // field's tool buttons. It has to be visible, which needs text in the field: that is why the
    // search without results is still there.
    for (auto* b : pantalla->busqueda()->findChildren<QToolButton*>()) {
        if (b->isVisible()) {
            limpiar = b;
        }
    }
    clicEn(limpiar);
    EXPECT_TRUE(pantalla->busqueda()->text().isEmpty());
    // The provider has to forget the text too, or the list would stay narrowed under an empty
    // field. The four pending cards are back.
    EXPECT_EQ(s.recordatorios->busqueda(), QString());
    EXPECT_EQ(pantalla->modelo()->rowCount(), 4);
}

TEST_F(RecordatoriosPantallasTest, ResolverMarksTheReminderDoneAndSaysSoOrShowsTheError) {
    mostrar();
    // Used up by the first click, so the second click on the same card goes through without any
    // further setup.
    repo->fallo = QStringLiteral("Sin conexión");
    clicEn(pantalla->lista()->viewport(),
           RecordatorioCardDelegate::rectResolver(rectFila(fila(QStringLiteral("Pago luz CFE")))).center());
    ASSERT_TRUE(
        waitUntil([&] { return avisos(ventana.get()).contains(QStringLiteral("Error al resolver: Sin conexión")); }));
    // Row 1, because the overdue SAT declaration sorts before it.
    EXPECT_EQ(fila(QStringLiteral("Pago luz CFE")), 1) << "the list is unchanged";

    clicEn(pantalla->lista()->viewport(),
           RecordatorioCardDelegate::rectResolver(rectFila(fila(QStringLiteral("Pago luz CFE")))).center());
    ASSERT_TRUE(waitUntil(
        [&] { return avisos(ventana.get()).contains(QStringLiteral("Recordatorio \"Pago luz CFE\" resuelto.")); }));
    // One entry after two clicks: the failed attempt was not recorded.
    EXPECT_EQ(repo->completados, std::vector<QString>{QStringLiteral("r-luz")});
    EXPECT_EQ(fila(QStringLiteral("Pago luz CFE")), -1) << "it left the pending list";
    // The repository still returns the reminder as pending, so this count shows that the provider
    // moved it to completed itself and did not merely read the list again.
    EXPECT_EQ(pantalla->chipEstado(4)->text(), QStringLiteral("Completados (2)"));
    // A completed card has no "Resolver": a click there does nothing.
    clicEn(pantalla->chipEstado(4));
    clicEn(pantalla->lista()->viewport(), RecordatorioCardDelegate::rectResolver(rectFila(0)).center());
    // There is nothing to wait for when nothing should happen, so a wrong write gets a moment to
    // arrive before the count is checked. The same short wait stands before the other "nothing was
    // sent" checks.
    QTest::qWait(50);
    EXPECT_EQ(repo->completados.size(), 1U);
}

TEST_F(RecordatoriosPantallasTest, TheCardMenuOffersPostponeOnlyForPendingAndDeletesAfterTheQuestion) {
    mostrar();
    QMenu* menu = abrirMenu(QStringLiteral("Renta local"));
    ASSERT_NE(menu, nullptr);
    QStringList entradas;
    // Compares the actions' data and not their texts, so rewording an entry does not break this
    // check.
    for (QAction* a : menu->actions()) {
        entradas << a->data().toString();
    }
    EXPECT_EQ(entradas,
              (QStringList{QStringLiteral("posponer"), QStringLiteral("editar"), QStringLiteral("eliminar")}));
    test::saveScreenshot(*menu, QStringLiteral("recordatorios_menu"));
    // Closed before the next one is opened, because menuAbierto() returns the first visible menu
    // it meets.
    menu->close();

    clicEn(pantalla->chipEstado(4));
    menu = abrirMenu(QStringLiteral("Mantenimiento clima"));
    ASSERT_NE(menu, nullptr);
    entradas.clear();
    for (QAction* a : menu->actions()) {
        entradas << a->data().toString();
    }
    EXPECT_EQ(entradas, (QStringList{QStringLiteral("editar"), QStringLiteral("eliminar")}));

    // "Eliminar": the question first; "Cancelar" keeps the reminder.
    clicEn(menu->findChild<QPushButton*>(QStringLiteral("menuEliminar")));
    QWidget* pregunta = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (pregunta = visibleEn<QWidget>(ventana.get(), QStringLiteral("confirmarEliminarRecordatorio")));
    }));
    EXPECT_TRUE(pregunta->findChild<QLabel*>() != nullptr);
    // The question holds several labels and the one with the text is not looked up by name, so
    // each is compared; one match is enough.
    bool textoVisto = false;
    for (auto* l : pregunta->findChildren<QLabel*>()) {
        textoVisto = textoVisto ||
                     l->text() == QStringLiteral("¿Estás seguro de eliminar el recordatorio \"Mantenimiento clima\"?");
    }
    EXPECT_TRUE(textoVisto);
    test::saveScreenshot(*pregunta, QStringLiteral("recordatorios_eliminar"));
    // Comes after the dialog is visible and before the first click in it, as wherever these tests
    // open a dialog.
    esperarGuardiaDialogo();
    clicEn(pregunta->findChild<QPushButton*>(QStringLiteral("cancelarEliminarRecordatorio")));
    QTest::qWait(50);
    EXPECT_TRUE(repo->eliminados.empty());

    menu = abrirMenu(QStringLiteral("Mantenimiento clima"));
    clicEn(menu->findChild<QPushButton*>(QStringLiteral("menuEliminar")));
    ASSERT_TRUE(waitUntil([&] {
        return (pregunta = visibleEn<QWidget>(ventana.get(), QStringLiteral("confirmarEliminarRecordatorio")));
    }));
    esperarGuardiaDialogo();
    clicEn(pregunta->findChild<QPushButton*>(QStringLiteral("eliminarRecordatorio")));
    // The "Completados" chip is still chosen and this was its one card, so the list becomes empty.
    ASSERT_TRUE(waitUntil([&] { return pantalla->modelo()->rowCount() == 0; }));
    EXPECT_EQ(repo->eliminados, std::vector<QString>{QStringLiteral("r-clima")});
    EXPECT_EQ(pantalla->chipEstado(3)->text(), QStringLiteral("Todos (4)"));
}

TEST_F(RecordatoriosPantallasTest, TheListFollowsTheLedgersGroupWithoutRedrawingByItself) {
    mostrar();
    ASSERT_TRUE(waitUntil([&] { return s.erp->status() == ErpStatus::loaded; }));
    QTest::qWait(100);
    // Taken after the ledger has loaded and things have settled, so the redraws of the start are
    // not counted against the quiet period that follows.
    const int antes = pantalla->redibujados();
    // A few turns of the event loop: nothing changes, nothing redraws.
    QTest::qWait(300);
    // Catches a loop in which drawing the list makes a provider notify and the notification draws
    // it again.
    EXPECT_EQ(pantalla->redibujados(), antes);

    s.erp->seleccionarGrupo(QStringLiteral("g-barra"));
    // The SAT declaration and "Pago luz CFE" are the two pending reminders of the group.
    ASSERT_TRUE(waitUntil([&] { return pantalla->modelo()->rowCount() == 2; }));
    EXPECT_EQ(titulos(pantalla->modelo()),
              (QStringList{QStringLiteral("Declaración mensual SAT"), QStringLiteral("Pago luz CFE")}));
    EXPECT_EQ(s.recordatorios->filtroGrupo(), std::optional<QString>(QStringLiteral("g-barra")));
    EXPECT_EQ(pantalla->lineaCentro()->text(), QStringLiteral("Centro: Barra"));
    EXPECT_EQ(pantalla->chipEstado(0)->text(), QStringLiteral("Pendientes (4)")) << "the counts cover every group";
    const int trasElegir = pantalla->redibujados();
    // An upper limit, not an exact number: one choice may cause a few redraws, and the quiet wait
    // after it then proves that they end.
    EXPECT_LE(trasElegir - antes, 4);
    QTest::qWait(300);
    EXPECT_EQ(pantalla->redibujados(), trasElegir);

    // No group means the whole business: the four pending reminders return and the line reads
    // "Total".
    s.erp->seleccionarGrupo(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return pantalla->modelo()->rowCount() == 4; }));
    EXPECT_EQ(pantalla->lineaCentro()->text(), QStringLiteral("Centro: Total"));
}

TEST_F(RecordatoriosPantallasTest, ANewReminderStartsWithTheDefaultsAndIsRefusedWithoutATitle) {
    mostrar(420, 820);
    ModalRecordatorioForm* f = abrirNuevo();
    ASSERT_NE(f, nullptr);
    // A dialog also in a narrow window.
    BottomSheet* hoja = BottomSheet::of(f);
    ASSERT_NE(hoja, nullptr);
    // The panel ends more than 10 pixels above the window's lower edge, so it floats as a dialog
    // and is not a sheet resting on that edge.
    EXPECT_LT(hoja->panel()->geometry().bottom(), ventana->height() - 10);
    EXPECT_EQ(f->tipo(), QStringLiteral("servicio"));
    EXPECT_EQ(f->prioridad(), QStringLiteral("media"));
    // Due tomorrow, 11 March by the fixed clock.
    EXPECT_EQ(f->fechaLimite().date(), hoy().addDays(1));
    EXPECT_EQ(f->botonFecha()->text(), fechaRecordatorio(hoy().addDays(1)));
    EXPECT_EQ(f->botonHora()->text(), QStringLiteral("Todo el día"));
    EXPECT_FALSE(f->quitarHora()->isVisible());
    EXPECT_TRUE(f->campoMonto()->text().isEmpty());
    EXPECT_EQ(f->grupos()->currentText(), QStringLiteral("Todos / General"));
    EXPECT_EQ(f->proveedores()->currentText(), QStringLiteral("Ninguno"));
    EXPECT_EQ(f->proveedores()->count(), 3);
    EXPECT_EQ(f->botonGuardar()->text(), QStringLiteral("Crear Recordatorio"));
    test::saveScreenshot(*ventana, QStringLiteral("recordatorios_formulario_angosto"));

    clicEn(f->botonGuardar());
    EXPECT_TRUE(f->errorTitulo()->isVisible());
    EXPECT_EQ(f->errorTitulo()->text(), QStringLiteral("El título es obligatorio"));
    // Spaces alone count as no title. This time the save is tried with Enter, so the key is shown
    // to pass the same check as the button.
    escribir(f->campoTitulo(), QStringLiteral("   "));
    QTest::keyClick(f->campoTitulo(), Qt::Key_Return);
    EXPECT_TRUE(f->errorTitulo()->isVisible());
    QTest::qWait(50);
    // The count of started writes is stricter than `guardados`, as it would also show a write that
    // failed or was held.
    EXPECT_EQ(repo->escriturasEmpezadas(), 0);
}

TEST_F(RecordatoriosPantallasTest, TheFormSavesTheAmountToTheCentavoTheTimeAndTheChoices) {
    mostrar();
    // What is typed, what the field then shows, and what is stored. In "1500.505" the third
    // decimal does not get in, leaving 1500.50. Zero stays visible in the field but is stored as
    // no amount, the same as an empty field.
    struct Caso {
        QString tecleado;
        QString campo;
        std::optional<double> guardado;
    };
    const std::vector<Caso> casos{
        {QStringLiteral("10.50"), QStringLiteral("10.50"), 10.50},
        {QStringLiteral("0.01"), QStringLiteral("0.01"), 0.01},
        {QStringLiteral("1500.505"), QStringLiteral("1500.50"), 1500.50},
        {QStringLiteral("0"), QStringLiteral("0"), std::nullopt},
        {QString(), QString(), std::nullopt},
    };
    for (const Caso& c : casos) {
        ModalRecordatorioForm* f = abrirNuevo();
        ASSERT_NE(f, nullptr);
        escribir(f->campoTitulo(), QStringLiteral("Declaración anual"));
        escribir(f->campoMonto(), c.tecleado);
        EXPECT_EQ(f->campoMonto()->text(), c.campo);
        clicEn(f->botonGuardar());
        // The form closes after a successful save, so from here on the reminder is in `guardados`
        // and the next round can open a new form.
        ASSERT_TRUE(waitUntil([&] { return visibleEn<ModalRecordatorioForm>(ventana.get()) == nullptr; }));
        ASSERT_FALSE(repo->guardados.empty());
        EXPECT_EQ(repo->guardados.back().montoSugerido, c.guardado) << c.tecleado.toStdString();
    }
    EXPECT_TRUE(avisos(ventana.get()).contains(QStringLiteral("Recordatorio programado con éxito.")));

    ModalRecordatorioForm* f = abrirNuevo();
    ASSERT_NE(f, nullptr);
    // The spaces around the title are there to be trimmed: "Pago agua" is expected in the saved
    // reminder.
    escribir(f->campoTitulo(), QStringLiteral("  Pago agua  "));
    clicEn(f->chipTipo(1));
    // The form's chips have no "Todas" in front, so "impuesto" is index 1 here and index 2 among
    // the screen's filters.
    clicEn(f->tilePrioridad(0));
    EXPECT_EQ(f->tipo(), QStringLiteral("impuesto"));
    EXPECT_EQ(f->prioridad(), QStringLiteral("alta"));
    EXPECT_TRUE(f->tilePrioridad(0)->property("seleccionado").toBool());

    // The time: the 12-hour picker opens at 12:00; 7:05 is written 07:05; the clear mark takes it away again.
    clicEn(f->botonHora());
    TimePicker12h* selector = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (selector = visibleEn<TimePicker12h>(ventana.get())) != nullptr; }));
    EXPECT_EQ(selector->selectedTime(), (core::TimeOfDay{12, 0}));
    selector->setSelectedTime(core::TimeOfDay{7, 5});
    aceptar(selector);
    ASSERT_TRUE(waitUntil([&] { return f->botonHora()->text() == QStringLiteral("07:05"); }));
    EXPECT_TRUE(f->quitarHora()->isVisible());
    clicEn(f->quitarHora());
    EXPECT_EQ(f->botonHora()->text(), QStringLiteral("Todo el día"));
    clicEn(f->botonHora());
    ASSERT_TRUE(waitUntil([&] { return (selector = visibleEn<TimePicker12h>(ventana.get())) != nullptr; }));
    // An afternoon hour, to show that the 12-hour picker's choice is written in 24-hour form.
    selector->setSelectedTime(core::TimeOfDay{19, 45});
    aceptar(selector);
    ASSERT_TRUE(waitUntil([&] { return f->botonHora()->text() == QStringLiteral("19:45"); }));

    // The due date from the picker (bounded to 2020 .. 1 January 2035).
    clicEn(f->botonFecha());
    DialogoFecha* d = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (d = dialogoFecha(ventana.get())) != nullptr; }));
    EXPECT_EQ(d->calendario()->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(d->calendario()->maximumDate(), QDate(2035, 1, 1));
    elegirDia(QDate(2026, 3, 31));
    EXPECT_EQ(f->botonFecha()->text(), fechaRecordatorio(QDate(2026, 3, 31)));

    // The links: a group and a supplier from the loaded lists.
    f->grupos()->setFocus();
    // Both boxes start on their entry for no link, so one Down selects the first loaded item.
    QTest::keyClick(f->grupos(), Qt::Key_Down);
    f->proveedores()->setFocus();
    QTest::keyClick(f->proveedores(), Qt::Key_Down);
    EXPECT_EQ(f->grupos()->currentText(), QStringLiteral("Barra"));
    EXPECT_EQ(f->proveedores()->currentText(), QStringLiteral("Gas del Valle"));
    clicEn(f->notas());
    // The space at the end has to disappear, as in the title: the stored notes are "Referencia
    // 55".
    test::teclear(f->notas(), QStringLiteral("Referencia 55 "));
    test::saveScreenshot(*ventana, QStringLiteral("recordatorios_formulario"));
    clicEn(f->botonGuardar());
    ASSERT_TRUE(waitUntil([&] { return visibleEn<ModalRecordatorioForm>(ventana.get()) == nullptr; }));
    // A reference into the vector, good as long as no further save makes it grow; this test sends
    // none after it.
    const ErpRecordatorio& g = repo->guardados.back();
    // New: under the id its form made, never stored before.
    EXPECT_FALSE(g.idRecordatorio.isEmpty());
    EXPECT_FALSE(g.creadoEn.has_value());
    EXPECT_EQ(g.idNegocio, kNegocio);
    EXPECT_EQ(g.idUsuario, std::optional<QString>(QStringLiteral("owner")));
    EXPECT_EQ(g.titulo, QStringLiteral("Pago agua"));
    EXPECT_EQ(g.tipo, QStringLiteral("impuesto"));
    EXPECT_EQ(g.prioridad, QStringLiteral("alta"));
    EXPECT_EQ(g.fechaLimite.date(), QDate(2026, 3, 31));
    EXPECT_EQ(g.horaLimite, std::optional<QString>(QStringLiteral("19:45")));
    EXPECT_EQ(g.estado, QStringLiteral("pendiente"));
    EXPECT_EQ(g.idGrupo, std::optional<QString>(QStringLiteral("g-barra")));
    EXPECT_EQ(g.idProveedor, std::optional<QString>(QStringLiteral("p-gas")));
    EXPECT_EQ(g.descripcion, std::optional<QString>(QStringLiteral("Referencia 55")));
    EXPECT_FALSE(g.idCliente.has_value());
    EXPECT_TRUE(g.notificarLocal);
}

TEST_F(RecordatoriosPantallasTest, TheCalculatorFillsTheAmountOnlyWithAPositiveResult) {
    mostrar();
    ModalRecordatorioForm* f = abrirNuevo();
    ASSERT_NE(f, nullptr);
    escribir(f->campoMonto(), QStringLiteral("12.5"));
    // The calculator starts from the amount in the field. 12.5*0 is 0, which is not positive, so
    // the field keeps 12.5; the second round needs that value, as 12.5*20 gives 250. The order of
    // the two pairs therefore matters.
    for (const auto& [teclas, campo] : {std::pair{"*0", "12.5"}, std::pair{"*20", "250"}}) {
        clicEn(f->botonCalculadora());
        ErpCalculadoraModal* calc = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (calc = visibleEn<ErpCalculadoraModal>(ventana.get())) != nullptr; }));
        esperarGuardiaDialogo();
        QTest::keyClicks(calc, QString::fromLatin1(teclas));
        QTest::keyClick(calc, Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return visibleEn<ErpCalculadoraModal>(ventana.get()) == nullptr; }));
        EXPECT_EQ(f->campoMonto()->text(), QString::fromLatin1(campo)) << teclas;
    }
}

TEST_F(RecordatoriosPantallasTest, AnEditKeepsStateCustomerAndPaymentLinksAndNingunoClearsTheOthers) {
    // `sat`, changed before mostrar() so that the screen loads it this way. State, payment link
    // and notification flag get values that differ from those of a new reminder, so a save that
    // rebuilt the reminder from the form's fields would lose them and fail at the end.
    ErpRecordatorio& sat = repo->recordatorios[1];
    sat.estado = QStringLiteral("pospuesto");
    // Stored unpadded on purpose: the form shows 07:05, and saving without touching the time
    // writes "07:05" back.
    sat.horaLimite = QStringLiteral("7:5");
    sat.montoSugerido = 1500.5;
    sat.idPagoHabitual = QStringLiteral("ph-renta");
    sat.notificarLocal = false;
    mostrar();
    ModalRecordatorioForm* f = abrirEdicion(QStringLiteral("Declaración mensual SAT"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->campoTitulo()->text(), QStringLiteral("Declaración mensual SAT"));
    EXPECT_EQ(f->botonGuardar()->text(), QStringLiteral("Guardar Cambios"));
    EXPECT_EQ(f->botonHora()->text(), QStringLiteral("07:05"));
    EXPECT_EQ(f->campoMonto()->text(), QStringLiteral("1500.50"));
    EXPECT_EQ(f->grupos()->currentText(), QStringLiteral("Barra"));
    EXPECT_EQ(f->proveedores()->currentText(), QStringLiteral("Gas del Valle"));
    EXPECT_EQ(f->notas()->toPlainText(), QStringLiteral("Folio de la declaración 123"));
    EXPECT_EQ(f->tipo(), QStringLiteral("impuesto"));
    EXPECT_EQ(f->prioridad(), QStringLiteral("baja"));

    f->grupos()->setFocus();
    // Home jumps to the first entry, the one for no link. The saved reminder then has neither
    // group nor supplier, while its customer and payment links remain.
    QTest::keyClick(f->grupos(), Qt::Key_Home);
    f->proveedores()->setFocus();
    QTest::keyClick(f->proveedores(), Qt::Key_Home);
    EXPECT_EQ(f->grupos()->currentText(), QStringLiteral("Todos / General"));
    EXPECT_EQ(f->proveedores()->currentText(), QStringLiteral("Ninguno"));

    // A failed save keeps everything and lets the owner try again.
    repo->fallo = QStringLiteral("El recordatorio ya no existe");
    clicEn(f->botonGuardar());
    ASSERT_TRUE(waitUntil([&] {
        return avisos(ventana.get()).contains(QStringLiteral("Error al guardar: El recordatorio ya no existe"));
    }));
    ASSERT_TRUE(waitUntil([&] { return f->botonGuardar()->isEnabled(); }));
    // The same pointer as before: the form stayed open and was not replaced by a new one. The
    // group cleared a moment ago is still cleared, so the retry sends the same choices.
    EXPECT_EQ(visibleEn<ModalRecordatorioForm>(ventana.get()), f);
    EXPECT_EQ(f->campoTitulo()->text(), QStringLiteral("Declaración mensual SAT"));
    EXPECT_EQ(f->grupos()->currentText(), QStringLiteral("Todos / General"));
    EXPECT_EQ(f->botonGuardar()->text(), QStringLiteral("Guardar Cambios"));

    // A held save: both buttons off, "Guardando...", a second click sends nothing.
    repo->retener();
    clicEn(f->botonGuardar());
    // Two, because the failed save counted as the first. Waiting for it makes sure that the second
    // has reached the repository and is held there before the buttons are looked at.
    ASSERT_TRUE(waitUntil([&] { return repo->escriturasEmpezadas() == 2; }));
    EXPECT_FALSE(f->botonGuardar()->isEnabled());
    EXPECT_FALSE(f->botonCancelar()->isEnabled());
    EXPECT_EQ(f->botonGuardar()->text(), QStringLiteral("Guardando..."));
    // Calls the save directly and then presses Enter, two ways around the disabled button. Neither
    // may start a write, so the count below is still 2.
    f->guardar();
    QTest::keyClick(f->campoTitulo(), Qt::Key_Return);
    test::saveScreenshot(*ventana, QStringLiteral("recordatorios_formulario_guardando"));
    // The held write waits without a time limit, so the form cannot close before this call.
    repo->soltar();
    ASSERT_TRUE(waitUntil([&] { return visibleEn<ModalRecordatorioForm>(ventana.get()) == nullptr; }));
    EXPECT_EQ(repo->escriturasEmpezadas(), 2);
    // One stored reminder from two started writes: the failed one threw before it was recorded.
    ASSERT_EQ(repo->guardados.size(), 1U);
    const ErpRecordatorio& g = repo->guardados.back();
    EXPECT_EQ(g.idRecordatorio, QStringLiteral("r-sat"));
    EXPECT_EQ(g.estado, QStringLiteral("pospuesto"));
    EXPECT_FALSE(g.idGrupo.has_value());
    EXPECT_FALSE(g.idProveedor.has_value());
    EXPECT_EQ(g.idCliente, std::optional<QString>(QStringLiteral("c-juan")));
    EXPECT_EQ(g.idPagoHabitual, std::optional<QString>(QStringLiteral("ph-renta")));
    EXPECT_EQ(g.horaLimite, std::optional<QString>(QStringLiteral("07:05")));
    EXPECT_EQ(g.montoSugerido, std::optional<double>(1500.5));
    EXPECT_FALSE(g.notificarLocal);
    EXPECT_TRUE(avisos(ventana.get()).contains(QStringLiteral("Recordatorio actualizado.")));
}

TEST_F(RecordatoriosPantallasTest, PostponingOffersQuickDatesOrTheCalendarAndKeepsTheChoiceOnFailure) {
    mostrar(420, 820);
    ModalPosponerRecordatorio* d = abrirPosponer(QStringLiteral("Declaración mensual SAT"));
    ASSERT_NE(d, nullptr);
    BottomSheet* hoja = BottomSheet::of(d);
    ASSERT_NE(hoja, nullptr);
    EXPECT_LT(hoja->panel()->geometry().bottom(), ventana->height() - 10) << "a dialog also in a narrow window";
    EXPECT_EQ(d->filaElegida(), 0);
    // Tomorrow at 10:00, the fixed clock's hour: a quick row adds days to the present moment.
    EXPECT_EQ(d->nuevaFecha(), en(2026, 3, 11, 10));
    EXPECT_EQ(d->tituloRecordatorio()->text(), QStringLiteral("Declaración mensual SAT"));
    EXPECT_EQ(d->fechaDeFila(0), core::formatDate(QDate(2026, 3, 11), QStringLiteral("ddd d MMM")));
    EXPECT_EQ(d->fechaDeFila(2), core::formatDate(QDate(2026, 3, 17), QStringLiteral("ddd d MMM")));
    test::saveScreenshot(*ventana, QStringLiteral("recordatorios_posponer"));

    clicEn(d->fila(2));
    EXPECT_EQ(d->filaElegida(), 2);
    EXPECT_TRUE(d->fila(2)->property("seleccionado").toBool());
    EXPECT_FALSE(d->fila(0)->property("seleccionado").toBool());

    // The calendar: from today to 730 days ahead; the day "En 3 días" stands for chooses that row.
    clicEn(d->fila(3));
    // Opens on the day chosen so far, the 17th from the quick row, so the way to the 13th is four
    // days back.
    DialogoFecha* cal = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cal = dialogoFecha(ventana.get())) != nullptr; }));
    EXPECT_EQ(cal->calendario()->minimumDate(), hoy());
    EXPECT_EQ(cal->calendario()->maximumDate(), hoy().addDays(730));
    EXPECT_EQ(cal->calendario()->selectedDate(), QDate(2026, 3, 17));
    elegirDia(QDate(2026, 3, 13));
    EXPECT_EQ(d->filaElegida(), 1);
    // Midnight and not 10:00, as a day picked in the calendar has no hour. The row is still "En 3
    // días", because 10 March plus three is the 13th whatever the hour.
    EXPECT_EQ(d->nuevaFecha(), QDateTime(QDate(2026, 3, 13), QTime(0, 0)));
    clicEn(d->fila(3));
    elegirDia(QDate(2026, 3, 25));
    // The 25th is none of the 11th, 13th or 17th, so the choice stays on the calendar's own row,
    // which then shows the date in full.
    EXPECT_EQ(d->filaElegida(), 3);
    EXPECT_EQ(d->fechaDeFila(3), core::formatDate(QDate(2026, 3, 25), QStringLiteral("dddd d 'de' MMMM, yyyy")));
    test::saveScreenshot(*ventana, QStringLiteral("recordatorios_posponer_calendario"));

    repo->fallo = QStringLiteral("Sin conexión");
    clicEn(d->botonConfirmar());
    ASSERT_TRUE(
        waitUntil([&] { return avisos(ventana.get()).contains(QStringLiteral("Error al posponer: Sin conexión")); }));
    ASSERT_TRUE(waitUntil([&] { return d->botonConfirmar()->isEnabled(); }));
    // The dialog is the same one and still has 25 March chosen, so the next confirmation sends it
    // without picking again.
    EXPECT_EQ(visibleEn<ModalPosponerRecordatorio>(ventana.get()), d);
    EXPECT_EQ(d->filaElegida(), 3);
    EXPECT_TRUE(repo->pospuestos.empty());

    repo->retener();
    clicEn(d->botonConfirmar());
    ASSERT_TRUE(waitUntil([&] { return repo->escriturasEmpezadas() == 2; }));
    EXPECT_EQ(d->botonConfirmar()->text(), QStringLiteral("Guardando..."));
    EXPECT_FALSE(d->botonCancelar()->isEnabled());
    // A direct call while the first confirmation is held. It must send nothing, which the single
    // entry in `pospuestos` confirms after the release.
    d->confirmar();
    repo->soltar();
    ASSERT_TRUE(waitUntil([&] { return visibleEn<ModalPosponerRecordatorio>(ventana.get()) == nullptr; }));
    ASSERT_EQ(repo->pospuestos.size(), 1U);
    EXPECT_EQ(repo->pospuestos[0].first, QStringLiteral("r-sat"));
    EXPECT_EQ(repo->pospuestos[0].second.date(), QDate(2026, 3, 25));
    EXPECT_TRUE(avisos(ventana.get())
                    .contains(QStringLiteral("Recordatorio pospuesto al ") + fechaRecordatorio(QDate(2026, 3, 25))));
    // The overdue reminder now counts as pending, no longer overdue.
    EXPECT_EQ(pantalla->cabecera()->cuenta(0), QStringLiteral("0"));
}

TEST_F(RecordatoriosPantallasTest, ConfirmingAtOnceIsTomorrowAndTheQuickDatesMoveOnAtMidnight) {
    // Replaces the fixture's 10:00 before the screen is shown, so that the dialog opens two
    // minutes before midnight with 11 March as tomorrow.
    core::Clock::setOverride([] { return en(2026, 3, 10, 23, 58); });
    mostrar();
    ModalPosponerRecordatorio* d = abrirPosponer(QStringLiteral("Renta local"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->filaElegida(), 0);
    core::Clock::setOverride([] { return en(2026, 3, 11, 0, 2); });
    // Asks the dialog to look at the clock again, now at 00:02 on the 11th. The first row moves on
    // to the 12th, while the chosen date stays on the 11th and no longer matches a quick row.
    d->actualizar();
    EXPECT_EQ(d->fechaDeFila(0), core::formatDate(QDate(2026, 3, 12), QStringLiteral("ddd d MMM")));
    EXPECT_EQ(d->filaElegida(), 3) << "the old tomorrow is now a calendar day";
    clicEn(d->fila(0));
    // Clicking the row takes the new present moment plus one day: 00:02 on the 11th becomes 00:02
    // on the 12th.
    EXPECT_EQ(d->nuevaFecha(), en(2026, 3, 12, 0, 2));
    clicEn(d->botonConfirmar());
    ASSERT_TRUE(waitUntil([&] { return visibleEn<ModalPosponerRecordatorio>(ventana.get()) == nullptr; }));
    ASSERT_EQ(repo->pospuestos.size(), 1U);
    // The date sent is the one chosen after midnight, not the tomorrow that the dialog had opened
    // with.
    EXPECT_EQ(repo->pospuestos[0].second.date(), QDate(2026, 3, 12));
}

} // namespace
} // namespace korvel::ui::erp
