// The timeline's geometry as a table (scheduled and worked bars, short stays, overnight and unreadable hours,
// entries before the axis and late at night, the track's width, the ruler, the day chosen per week), and the
// punctuality rules dialog with real keys and clicks: its opening values and bounds, the amount's prefix cut,
// empty and out-of-range fields, the stepper, the bonus switched off, a backend that drops the rules and a
// failed save. Writes build/screenshots/asistencias_reglas_<state>.png.

#include "app/core/theme/theme_styles.h"
#include "app/core/utils/clock.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/screens/empleados/asistencias/modal_reglas_puntualidad_dialog.h"
#include "app/presentation/screens/empleados/asistencias/widgets/gantt_geometria.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/presentation/asistencias_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace korvel::ui {
namespace {

using domain::AsistenciaEmpleado;
using domain::Empleado;

// ---- Timeline geometry -----------------------------------------------------------------------------------------

TEST(GanttGeometriaTest, ScheduledBars) {
    struct Caso {
        const char* inicio;
        const char* fin;
        std::optional<QRectF> barra; // on a track 1080 wide: one pixel per minute
    };
    // The axis runs from 06:00 to 24:00, 18 hours or 1080 minutes. 09:00 lies 540 - 360 = 180
    // minutes in and 18:00 lies 720 in, hence x 180 and width 540. A start before 06:00 moves to 0
    // but the bar keeps the length of the shift: 05:00 to 07:00 is still 120 wide.
    const Caso casos[] = {
        {"09:00", "18:00", QRectF(180, 3, 540, 20)},
        {"09:00:30", "18:00:59", QRectF(180, 3, 540, 20)}, // seconds ignored
        {"05:00", "07:00", QRectF(0, 3, 120, 20)},         // before the axis: clamped at its start
        {"00:00", "08:00", std::nullopt},                  // a start at midnight
        {"22:00", "06:00", std::nullopt},                  // overnight
        {"9h", "18:00", std::nullopt},                     // unreadable
        {"09", "18:00", std::nullopt},                     // a single part
        {"", "18:00", std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.inicio) + " - " + c.fin);
        Empleado e;
        e.horaInicio = QString::fromLatin1(c.inicio);
        e.horaFin = QString::fromLatin1(c.fin);
        // Comparing the optionals themselves covers both outcomes: where nullopt is expected, a
        // bar of whatever size fails.
        EXPECT_EQ(gantt::barraProgramada(e, 1080), c.barra);
    }
    Empleado sinHorario;
    EXPECT_FALSE(gantt::barraProgramada(sinHorario, 1080));
}

TEST(GanttGeometriaTest, WorkedBars) {
    const QDate dia(2026, 3, 11);
    // The two state words decide the colour and extra the label; nombre only names the case in a
    // failure message.
    struct Caso {
        const char* nombre;
        QTime entrada;
        std::optional<QTime> salida;
        const char* estadoEntrada;
        const char* estadoSalida;
        int extra;
        QRectF caja;
        theme::Rol color;
        const char* etiqueta;
    };
    using theme::Rol;
    // x is the minutes since 06:00, so 09:40 gives 220, and the width is the minutes stayed. An
    // open entry counts as 60 minutes, and a stay of 3 is widened to 8 so that it can be seen. The
    // 23:30 bar is not shortened: 1050 + 60 passes the end at 1080. From 04:00 to 23:59 would be
    // 1199 minutes, so the width stops at 1080. A late entry keeps Rol::aviso even with overtime,
    // while the label shows the extra minutes, not the delay.
    const Caso casos[] = {
        {"a shift", QTime(9, 0), QTime(18, 0), "puntual", "a_tiempo", 0, QRectF(180, 4, 540, 18), Rol::exito, ""},
        {"still in: an hour", QTime(9, 0), std::nullopt, "puntual", "pendiente", 0, QRectF(180, 4, 60, 18), Rol::exito,
         ""},
        {"a short stay: 8 wide", QTime(9, 0), QTime(9, 3), "puntual", "a_tiempo", 0, QRectF(180, 4, 8, 18), Rol::exito,
         ""},
        {"late at night, cut by the track", QTime(23, 30), std::nullopt, "puntual", "pendiente", 0,
         QRectF(1050, 4, 60, 18), Rol::exito, ""},
        {"before the axis: full length from its start", QTime(5, 0), QTime(7, 0), "puntual", "a_tiempo", 0,
         QRectF(0, 4, 120, 18), Rol::exito, ""},
        {"an exit after midnight: to 24:00", QTime(22, 0), QTime(2, 0), "puntual", "a_tiempo", 0,
         QRectF(960, 4, 120, 18), Rol::exito, ""},
        {"longer than the axis", QTime(4, 0), QTime(23, 59), "puntual", "a_tiempo", 0, QRectF(0, 4, 1080, 18),
         Rol::exito, ""},
        {"late", QTime(9, 40), QTime(18, 0), "retardo", "tiempo_extra", 30, QRectF(220, 4, 500, 18), Rol::aviso,
         "+30m"},
        {"overtime", QTime(9, 0), QTime(19, 0), "puntual", "tiempo_extra", 60, QRectF(180, 4, 600, 18), Rol::info,
         "+60m"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        AsistenciaEmpleado f;
        f.fecha = QDateTime(dia, QTime(0, 0));
        f.entradaReal = QDateTime(dia, c.entrada);
        // An exit earlier on the clock than the entry belongs to the next day: in at 22:00 and out
        // at 02:00 puts the exit on 12 March. An open entry leaves salidaReal unset.
        if (c.salida) {
            f.salidaReal = QDateTime(*c.salida < c.entrada ? dia.addDays(1) : dia, *c.salida);
        }
        f.estadoEntrada = QString::fromLatin1(c.estadoEntrada);
        f.estadoSalida = QString::fromLatin1(c.estadoSalida);
        f.minutosExtra = c.extra;
        const auto barra = gantt::barraTrabajada(&f, 1080);
        // Ends the test here if there is no bar, since the lines below dereference the optional.
        ASSERT_TRUE(barra.has_value());
        EXPECT_EQ(barra->caja, c.caja);
        EXPECT_EQ(barra->color, c.color);
        EXPECT_EQ(barra->etiqueta, QString::fromLatin1(c.etiqueta));
    }
    AsistenciaEmpleado sinEntrada;
    sinEntrada.estadoEntrada = QStringLiteral("falta");
    // Without an entry time there is nothing to place on the axis, whatever the state says; a null
    // row, for a day with no record, is accepted as well.
    EXPECT_FALSE(gantt::barraTrabajada(&sinEntrada, 1080));
    EXPECT_FALSE(gantt::barraTrabajada(nullptr, 1080));
    // On a narrower track the same minutes scale down.
    AsistenciaEmpleado f;
    f.entradaReal = QDateTime(dia, QTime(15, 0));
    f.salidaReal = QDateTime(dia, QTime(24 - 1, 0));
    // At 540 wide a minute is half a pixel: 15:00 lies 540 minutes in, so x is 270, and 8 hours or
    // 480 minutes are 240 wide. The vertical position and the height do not scale.
    EXPECT_EQ(gantt::barraTrabajada(&f, 540)->caja, QRectF(270, 4, 240, 18));
}

TEST(GanttGeometriaTest, TrackRulerAndTheDayOfTheWeek) {
    // 160 of the given width is kept back from the track: 1000 - 160 = 840. For 600 that would
    // leave 440, so the minimum takes over.
    EXPECT_DOUBLE_EQ(gantt::anchoEje(1000), 840);
    EXPECT_DOUBLE_EQ(gantt::anchoEje(600), 480); // never narrower than 480
    EXPECT_EQ(gantt::etiquetaHora(0), QStringLiteral("06:00"));
    // Ten labels, 0 to 9, split the 18 hours into steps of two, and the last reads 24:00 rather
    // than 00:00. Their positions are even shares of the width: label 3 of 900 lies at 3 / 9 × 900
    // = 300.
    EXPECT_EQ(gantt::etiquetaHora(9), QStringLiteral("24:00"));
    EXPECT_DOUBLE_EQ(gantt::posicionEtiqueta(0, 900), 0);
    EXPECT_DOUBLE_EQ(gantt::posicionEtiqueta(9, 900), 900);
    EXPECT_DOUBLE_EQ(gantt::posicionEtiqueta(3, 900), 300);
    EXPECT_EQ(gantt::minutosDeHora(QStringLiteral("08:30")), 510);
    // A missing hour gives 0, the same number as midnight, so the result alone cannot tell the two
    // apart.
    EXPECT_EQ(gantt::minutosDeHora(std::nullopt), 0);

    std::vector<QDateTime> semana;
    for (int i = 0; i < 7; ++i) {
        semana.emplace_back(QDate(2026, 3, 9).addDays(i), QTime(0, 0));
    }
    EXPECT_EQ(gantt::diaElegido(semana, QDate(2026, 3, 12)).date(), QDate(2026, 3, 12));
    // The 20th is not in this week, so the choice falls back to its first day.
    EXPECT_EQ(gantt::diaElegido(semana, QDate(2026, 3, 20)).date(), QDate(2026, 3, 9));
    // An empty week has no first day to fall back to and the answer is the current time, so the
    // clock has to be pinned. The pin lasts until the end of the scope.
    const core::ScopedFixedClock ahora(QDateTime(QDate(2026, 3, 11), QTime(10, 0)));
    EXPECT_EQ(gantt::diaElegido({}, QDate(2026, 3, 11)), QDateTime(QDate(2026, 3, 11), QTime(10, 0)));
}

// ---- Punctuality rules dialog ----------------------------------------------------------------------------------

class ReglasPuntualidadTest : public ::testing::Test {
protected:
    // The style sheet belongs to the whole application, so the old one is kept and put back in
    // TearDown; otherwise it would leak into tests that run later in the same process.
    void SetUp() override {
        hojaAnterior = qApp->styleSheet();
        qApp->setStyleSheet(theme::hojaAplicacion());
        ventana.resize(1024, 768);
        ventana.show();
    }
    void TearDown() override { qApp->setStyleSheet(hojaAnterior); }

    // Loads through the provider, so a dialog opened afterwards starts from these rules. A failed
    // ASSERT in here leaves only this helper; the calling test goes on.
    void cargar(const domain::ErpConfiguracion& c) {
        repo->guardada = c;
        auto carga = provider->cargarConfiguracion(QStringLiteral("neg"));
        ASSERT_TRUE(test::waitUntil([&] { return carga.isFinished(); }));
    }
    // The events are processed before returning, so that the dialog is laid out and shown when a
    // test asks for visibility or clicks.
    ModalReglasPuntualidadDialog* abrir() {
        auto* d = ModalReglasPuntualidadDialog::mostrar(&ventana, provider, QStringLiteral("neg"));
        QApplication::processEvents();
        return d;
    }
    // Finds a child by type and object name. A wrong name or type gives nullptr, and the callers
    // use the result unchecked.
    template <typename T>
    static T* en(QWidget* d, const char* nombre) {
        return d->findChild<T*>(QString::fromLatin1(nombre));
    }
    // Sends key events instead of calling setText, so the field's handling of typed input is what
    // gets tested. The Backspace removes the selected text first; an empty texto therefore leaves
    // the field empty.
    static void escribir(QLineEdit* campo, const QString& texto) {
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, texto);
    }
    // Collects the texts of the notices that still exist under the window, including those of
    // earlier steps.
    QStringList avisos() {
        QStringList t;
        for (auto* s : ventana.findChildren<SnackBar*>()) {
            t << s->text();
        }
        return t;
    }
    // Saves and waits for the dialog to close (or for `aviso` when it stays open).
    void guardar(QWidget* d) { QTest::mouseClick(en<QPushButton>(d, "guardarReglas"), Qt::LeftButton); }

    QString hojaAnterior;
    QWidget ventana;
    // Must come before provider, whose initializer uses it.
    std::shared_ptr<test::ConfiguracionEnMemoria> repo = std::make_shared<test::ConfiguracionEnMemoria>();
    std::shared_ptr<ErpConfiguracionProvider> provider = std::make_shared<ErpConfiguracionProvider>(repo);
};

TEST_F(ReglasPuntualidadTest, OpensWithTheDefaultsOrTheStoredRulesBroughtIntoBounds) {
    auto* d = abrir(); // nothing loaded
    EXPECT_FALSE(en<ToggleSwitch>(d, "switchBono")->isChecked());
    // The bonus is off, so its amount is hidden, yet the field already holds the default that
    // would be saved.
    EXPECT_FALSE(en<CampoMonto>(d, "montoBono")->isVisible());
    EXPECT_EQ(en<CampoMonto>(d, "montoBono")->text(), QStringLiteral("150.00"));
    EXPECT_EQ(en<QLineEdit>(d, "toleranciaGeneral")->text(), QStringLiteral("10"));
    EXPECT_EQ(d->retardosPerdida(), 1);
    EXPECT_TRUE(en<ToggleSwitch>(d, "switchFalta")->isChecked());
    test::saveScreenshot(ventana, QStringLiteral("asistencias_reglas_apagado"));
    en<QToolButton>(d, "cerrarReglas")->click();
    QApplication::processEvents();

    struct Caso {
        int guardados, abre;
    };
    // A stored count is brought into 1 to 10 on opening: 0 becomes 1, 15 becomes 10, and 4 stays.
    for (const auto c : {Caso{0, 1}, Caso{15, 10}, Caso{4, 4}}) {
        auto conf = domain::ErpConfiguracion::porDefecto(QStringLiteral("neg"));
        conf.bonoPuntualidadActivo = true;
        conf.bonoPuntualidadMonto = 10.5;
        conf.bonoPuntualidadRetardosPerdida = c.guardados;
        cargar(conf);
        auto* r = abrir();
        EXPECT_EQ(r->retardosPerdida(), c.abre);
        EXPECT_EQ(en<QLabel>(r, "numeroRetardos")->text(), QString::number(c.abre));
        // A button is disabled at its own end of the range: at 1 only plus works, at 10 only
        // minus.
        EXPECT_EQ(en<QPushButton>(r, "menosRetardos")->isEnabled(), c.abre > 1);
        EXPECT_EQ(en<QPushButton>(r, "masRetardos")->isEnabled(), c.abre < 10);
        EXPECT_EQ(en<CampoMonto>(r, "montoBono")->text(), QStringLiteral("10.50"));
        EXPECT_TRUE(en<CampoMonto>(r, "montoBono")->isVisible());
        // Closes this round's dialog, so the next round opens one that reads the newly loaded
        // rules.
        en<QPushButton>(r, "cancelarReglas")->click();
        QApplication::processEvents();
    }
}

TEST_F(ReglasPuntualidadTest, TypedValuesAreCutAndBoundedAndTheStepperStopsAtItsEnds) {
    auto conf = domain::ErpConfiguracion::porDefecto(QStringLiteral("neg"));
    conf.bonoPuntualidadActivo = true;
    cargar(conf);
    auto* d = abrir();
    test::saveScreenshot(ventana, QStringLiteral("asistencias_reglas"));
    auto* monto = en<CampoMonto>(d, "montoBono");
    escribir(monto, QStringLiteral("12.345"));
    // The third decimal is dropped as it is typed, not rounded: rounding could have given 12.35.
    EXPECT_EQ(monto->text(), QStringLiteral("12.34"));
    escribir(monto, QStringLiteral("0.01"));
    auto* tolerancia = en<QLineEdit>(d, "toleranciaGeneral");
    escribir(tolerancia, QStringLiteral("3a0"));
    EXPECT_EQ(tolerancia->text(), QStringLiteral("30")); // the letter does nothing
    // Above the upper bound; the save further down stores it as 120.
    escribir(tolerancia, QStringLiteral("300"));
    auto* mas = en<QPushButton>(d, "masRetardos");
    // Twelve rounds are more than the range from 1 to 10 needs. The check inside skips the clicks
    // once the button is disabled, and the count must then stand at 10.
    for (int i = 0; i < 12; ++i) {
        if (mas->isEnabled()) {
            QTest::mouseClick(mas, Qt::LeftButton);
        }
    }
    EXPECT_EQ(d->retardosPerdida(), 10);
    EXPECT_FALSE(mas->isEnabled());
    QTest::mouseClick(en<QPushButton>(d, "menosRetardos"), Qt::LeftButton);
    EXPECT_EQ(d->retardosPerdida(), 9);
    QTest::mouseClick(en<ToggleSwitch>(d, "switchFalta"), Qt::LeftButton);

    // guardar only clicks, so the test waits by itself: the QPointer turns null when the dialog is
    // deleted after a successful save. The raw d must not be used from then on.
    QPointer<ModalReglasPuntualidadDialog> vigia(d);
    guardar(d);
    ASSERT_TRUE(test::waitUntil([&] { return vigia.isNull(); }));
    ASSERT_TRUE(repo->guardada.has_value());
    EXPECT_TRUE(repo->guardada->bonoPuntualidadActivo);
    EXPECT_DOUBLE_EQ(repo->guardada->bonoPuntualidadMonto, 0.01);
    EXPECT_EQ(repo->guardada->toleranciaRetardoDefault, 120);
    EXPECT_EQ(repo->guardada->bonoPuntualidadRetardosPerdida, 9);
    EXPECT_FALSE(repo->guardada->bonoPuntualidadPierdePorFalta);
    EXPECT_TRUE(avisos().contains(QStringLiteral("Reglas de puntualidad y bono guardadas correctamente.")));

    // Empty fields save the defaults.
    d = abrir();
    escribir(en<CampoMonto>(d, "montoBono"), QString());
    escribir(en<QLineEdit>(d, "toleranciaGeneral"), QString());
    vigia = d;
    guardar(d);
    ASSERT_TRUE(test::waitUntil([&] { return vigia.isNull(); }));
    // The values are the defaults, not the 0.01 and 120 stored a moment ago, so an empty field
    // does not mean "unchanged".
    EXPECT_DOUBLE_EQ(repo->guardada->bonoPuntualidadMonto, 150.0);
    EXPECT_EQ(repo->guardada->toleranciaRetardoDefault, 10);
}

TEST_F(ReglasPuntualidadTest, SwitchingTheBonusOffKeepsTheHiddenValues) {
    auto conf = domain::ErpConfiguracion::porDefecto(QStringLiteral("neg"));
    conf.bonoPuntualidadActivo = true;
    // Each of these values differs from what the dialog opens with by default (150, 1, on, 10), so
    // a save that reset the hidden fields would show up below.
    conf.bonoPuntualidadMonto = 200.5;
    conf.bonoPuntualidadRetardosPerdida = 3;
    conf.bonoPuntualidadPierdePorFalta = false;
    conf.toleranciaRetardoDefault = 15;
    cargar(conf);
    auto* d = abrir();
    QTest::mouseClick(en<ToggleSwitch>(d, "switchBono"), Qt::LeftButton);
    EXPECT_FALSE(en<CampoMonto>(d, "montoBono")->isVisible());
    QPointer<ModalReglasPuntualidadDialog> vigia(d);
    guardar(d);
    ASSERT_TRUE(test::waitUntil([&] { return vigia.isNull(); }));
    EXPECT_FALSE(repo->guardada->bonoPuntualidadActivo);
    EXPECT_DOUBLE_EQ(repo->guardada->bonoPuntualidadMonto, 200.5);
    EXPECT_EQ(repo->guardada->bonoPuntualidadRetardosPerdida, 3);
    EXPECT_FALSE(repo->guardada->bonoPuntualidadPierdePorFalta);
    EXPECT_EQ(repo->guardada->toleranciaRetardoDefault, 15);
}

TEST_F(ReglasPuntualidadTest, ABackendWithoutTheRuleColumnsOrAFailedSaveKeepsTheDialogOpen) {
    auto conf = domain::ErpConfiguracion::porDefecto(QStringLiteral("neg"));
    conf.bonoPuntualidadActivo = true;
    cargar(conf);
    struct Caso {
        bool falla;
        QStringList omitidas;
        const char* aviso;
    };
    // In the first case the save itself succeeds but the rule columns are reported as left out,
    // which the dialog has to treat as not saved. In the second the call fails and its text ends
    // up in the notice.
    const Caso casos[] = {
        {false,
         {QStringLiteral("bono_puntualidad_activo"), QStringLiteral("tolerancia_retardo_default")},
         "El servidor no admite las reglas de puntualidad; no se guardaron."},
        {true, {}, "Error al guardar reglas: sin red"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aviso);
        // Removes the notices of the round before, so the wait below can only be met by this
        // round's text.
        qDeleteAll(ventana.findChildren<SnackBar*>());
        repo->falla = c.falla;
        // Both settings are written in every round; otherwise the left-out columns of the first
        // case would still apply in the second.
        repo->omitidas = c.omitidas;
        auto* d = abrir();
        escribir(en<CampoMonto>(d, "montoBono"), QStringLiteral("99.90"));
        guardar(d);
        // Checked straight after the click, before events are processed again, so the save cannot
        // have been completed in the dialog yet.
        EXPECT_FALSE(en<QPushButton>(d, "cancelarReglas")->isEnabled()); // while saving
        // The dialog stays open in both cases, so its deletion cannot be the signal to go on; the
        // notice is.
        ASSERT_TRUE(test::waitUntil([&] { return avisos().contains(QString::fromUtf8(c.aviso)); }))
            << avisos().join(" | ").toStdString();
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(d->guardando());
        EXPECT_TRUE(en<QPushButton>(d, "guardarReglas")->isEnabled());
        EXPECT_EQ(en<CampoMonto>(d, "montoBono")->text(), QStringLiteral("99.90"));
        if (!c.falla) {
            test::saveScreenshot(ventana, QStringLiteral("asistencias_reglas_sin_columnas"));
        }
        en<QPushButton>(d, "cancelarReglas")->click();
        QApplication::processEvents();
    }
}

} // namespace
} // namespace korvel::ui
