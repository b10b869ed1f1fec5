// The console's due notices with a real store file: each item and due date shown once across passes, a second
// instance and a reopened store; a new due date shown again; silence with the switch off, the reminder's flag off,
// completed or paused items and settings not loaded; the lead-day edges; the summary line; a failed sink.

#include "app/core/utils/clock.h"
#include "app/presentation/providers/recordatorios/avisos_vencimiento_erp.h"
#include "tests/data/local_store_fixture.h"
#include "tests/presentation/erp/recordatorios/recordatorios_fixture.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace korvel::ui {
namespace {

using domain::ErpRecordatorio;
using domain::PagoHabitual;
using test::pagoDe;
using test::recordatorioDe;

// Every due date is an offset in days from the fixed day, 10 March 2026, so the expected texts can
// name exact dates.
class AvisosVencimientoErpTest : public test::LocalStoreTest {
protected:
    // Builds a separate instance over the same store. Both lambdas capture the fixture, so a test
    // can change configuracion or sinkFalla after construction and the next pass sees it.
    std::unique_ptr<AvisosVencimientoErp> avisos() {
        return std::make_unique<AvisosVencimientoErp>(
            store(), [this] { return configuracion; },
            [this](const QString& texto) {
                // Throws before adding the text, so mostrados holds just the notices that were
                // really delivered.
                if (sinkFalla) {
                    throw std::runtime_error("sin consola");
                }
                mostrados.push_back(texto);
            });
    }
    // The instance is made on first use and kept for later passes, until reabrir drops it. The
    // business is fixed to "n1", which the settings and items must match to be shown.
    void alimentar(const std::vector<ErpRecordatorio>& r, const std::vector<PagoHabitual>& p = {}) {
        if (!_avisos) {
            _avisos = avisos();
        }
        _avisos->alimentar(QStringLiteral("n1"), r, p);
    }
    // Drops the instance before reopening the store, so the next pass builds a new one from
    // store(). After that, only what was saved can stop a repeated notice.
    void reabrir() {
        _avisos.reset();
        reopen();
    }

    core::ScopedFixedClock reloj{QDateTime(test::kHoyRecordatorios, QTime(8, 0))};
    // Optional so that a test can stand for settings that haven't loaded, by clearing it.
    std::optional<domain::ErpConfiguracion> configuracion = domain::ErpConfiguracion::porDefecto("n1");
    bool sinkFalla = false;
    QStringList mostrados;
    // Declared last, so it is destroyed before the fields its lambdas use.
    std::unique_ptr<AvisosVencimientoErp> _avisos;
};

// The same list is fed four times: twice to one instance, once to a second one and once after
// reopening. "lejos", ten days away, is outside the lead days and never appears.
TEST_F(AvisosVencimientoErpTest, UnoQueVenceMananaSeMuestraUnaSolaVezAunqueSeReabra) {
    const std::vector<ErpRecordatorio> lista = {recordatorioDe("a", 1), recordatorioDe("lejos", 10)};
    alimentar(lista);
    ASSERT_EQ(mostrados, QStringList{QStringLiteral("Recordatorio a — Vence en 1 día (11 mar 2026)")});
    alimentar(lista);
    // A second screen's instance over the same store.
    avisos()->alimentar(QStringLiteral("n1"), lista, {});
    reabrir();
    alimentar(lista);
    EXPECT_EQ(mostrados.size(), 1);
}

TEST_F(AvisosVencimientoErpTest, UnIdConComillasYBarrasSeGuardaYSeLeeIgual) {
    // Quotes, backslashes, an equals sign and a line break are characters that a careless way of
    // saving would damage. The id read back would then not match, and the second pass would show
    // the notice again.
    const std::vector<ErpRecordatorio> lista = {recordatorioDe("a\"b\\c=d", 0)};
    const std::vector<PagoHabitual> pagos = {pagoDe("p\nq", 0)};
    alimentar(lista, pagos);
    reabrir();
    alimentar(lista, pagos);
    EXPECT_EQ(mostrados.size(), 1);
}

TEST_F(AvisosVencimientoErpTest, UnaNuevaFechaSeMuestraOtraVez) {
    ErpRecordatorio r = recordatorioDe("a", 0);
    PagoHabitual p = pagoDe("p", -2);
    alimentar({r}, {p});
    // Both items are new in the same pass, so they arrive as one text with two lines, not as two
    // notices.
    ASSERT_EQ(mostrados, QStringList{QStringLiteral("Recordatorio a — ¡Vence hoy!\nPago p — Vencido (2 d)")});
    // Postponed to tomorrow, and the payment booked: its next date is next month.
    r.estado = QStringLiteral("pospuesto");
    // What is remembered is the id together with its due date, so one day later counts as new. The
    // payment moves from 8 March to 8 April, beyond its alert days, which leaves the reminder
    // alone in the second notice.
    r.fechaLimite = r.fechaLimite.addDays(1);
    p.proximaFecha = p.proximaFecha.addMonths(1);
    reabrir();
    alimentar({r}, {p});
    ASSERT_EQ(mostrados.size(), 2);
    EXPECT_EQ(mostrados[1], QStringLiteral("Recordatorio a — Vence en 1 día (11 mar 2026)"));
}

TEST_F(AvisosVencimientoErpTest, CalladoSinInterruptorSinMarcaCompletadoPausadoOSinAjustes) {
    ErpRecordatorio sinMarca = recordatorioDe("sin-marca", 0);
    sinMarca.notificarLocal = false;
    ErpRecordatorio deOtro = recordatorioDe("otro", 0);
    deOtro.idNegocio = QStringLiteral("n2");
    // Each of the four items has its own reason to stay silent: flag off, another business,
    // completed and paused.
    alimentar({sinMarca, deOtro, recordatorioDe("hecho", -1, "completado")}, {pagoDe("pausado", -3, 3, false)});
    EXPECT_TRUE(mostrados.isEmpty());

    const std::vector<ErpRecordatorio> vence = {recordatorioDe("a", 0)};
    // Three states of the settings silence an item that is due today: the switch off, no settings
    // at all, and settings that belong to another business than the one being fed.
    configuracion->notificacionesLocales = false;
    alimentar(vence);
    configuracion = std::nullopt;
    alimentar(vence);
    configuracion = domain::ErpConfiguracion::porDefecto("n2");
    alimentar(vence);
    EXPECT_TRUE(mostrados.isEmpty());
    // Nothing was recorded while silent: once the switch is on it shows.
    configuracion = domain::ErpConfiguracion::porDefecto("n1");
    alimentar(vence);
    EXPECT_EQ(mostrados.size(), 1);
}

// Here avisos counts the items that are due, not the notices shown.
struct CasoAnticipacion {
    const char* nombre;
    int diasAnticipacion;
    std::vector<ErpRecordatorio> recordatorios;
    std::vector<PagoHabitual> pagos;
    int avisos;
};

class AnticipacionTest : public AvisosVencimientoErpTest, public ::testing::WithParamInterface<CasoAnticipacion> {};

TEST_P(AnticipacionTest, AvisaDentroDeSusDias) {
    // The same lead days reach the code twice, through the settings for alimentar and as an
    // argument for vencimientosParaAvisar. They must match, or the two checks would test different
    // cases.
    configuracion->diasAnticipacionRecordatorio = GetParam().diasAnticipacion;
    const auto lista = vencimientosParaAvisar("n1", GetParam().recordatorios, GetParam().pagos,
                                              GetParam().diasAnticipacion, test::kHoyRecordatorios);
    EXPECT_EQ(static_cast<int>(lista.size()), GetParam().avisos);
    alimentar(GetParam().recordatorios, GetParam().pagos);
    // However many items are due, one pass gives a single text, so the count is compared with 1
    // and not with avisos.
    EXPECT_EQ(mostrados.size(), GetParam().avisos > 0 ? 1 : 0);
}

// The limit is inclusive: with a lead of 3, day 3 is in and day 4 is out. Overdue items have no
// lower limit, so 40 days late still counts with a lead of 0. For payments, 2 days away with 2
// alert days is shown despite a lead of 0, while 3 days away with 2 alert days is hidden despite a
// lead of 9.
INSTANTIATE_TEST_SUITE_P(
    Tabla, AnticipacionTest,
    ::testing::Values(CasoAnticipacion{"TresDiasIncluyeElTercero", 3, {recordatorioDe("a", 3)}, {}, 1},
                      CasoAnticipacion{"TresDiasNoElCuarto", 3, {recordatorioDe("a", 4)}, {}, 0},
                      CasoAnticipacion{"CeroDiasSoloHoy", 0, {recordatorioDe("a", 0), recordatorioDe("b", 1)}, {}, 1},
                      CasoAnticipacion{"VencidoHaceMucho", 0, {recordatorioDe("a", -40, "pospuesto")}, {}, 1},
                      CasoAnticipacion{"AnticipacionNegativaComoCero", -2, {recordatorioDe("a", 0)}, {}, 1},
                      // A payment's own alert days decide, not the reminders' lead.
                      CasoAnticipacion{"PagoEnSusDias", 0, {}, {pagoDe("p", 2, 2)}, 1},
                      CasoAnticipacion{"PagoPasadoSusDias", 9, {}, {pagoDe("p", 3, 2)}, 0},
                      CasoAnticipacion{"PagoHoySinDiasDeAviso", 0, {}, {pagoDe("p", 0, 0)}, 1}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Up to three new items are listed one per line; from four on, a single sentence gives the number.
// Reminders and payments count together: three reminders plus one payment make 4.
TEST_F(AvisosVencimientoErpTest, MasDeTresJuntosSonUnaLineaDeResumen) {
    alimentar({recordatorioDe("a", 0), recordatorioDe("b", -1), recordatorioDe("c", 2)});
    ASSERT_EQ(mostrados.size(), 1);
    // Earliest first.
    EXPECT_EQ(mostrados[0], QStringLiteral("Recordatorio b — Vencido hace 1 día (09 mar 2026)\n"
                                           "Recordatorio a — ¡Vence hoy!\n"
                                           "Recordatorio c — Vence en 2 días (12 mar 2026)"));
    // Only the new ones count: one more is a single line.
    alimentar({recordatorioDe("a", 0), recordatorioDe("b", -1), recordatorioDe("c", 2), recordatorioDe("d", 1)});
    EXPECT_EQ(mostrados.last(), QStringLiteral("Recordatorio d — Vence en 1 día (11 mar 2026)"));
    alimentar({recordatorioDe("e", 0), recordatorioDe("f", 0), recordatorioDe("g", 0)}, {pagoDe("p", 0)});
    EXPECT_EQ(mostrados.last(), QStringLiteral("Tienes 4 vencimientos pendientes en el ERP."));
    // One text for each of the three passes.
    EXPECT_EQ(mostrados.size(), 3);
}

// The sink's exception must not leave alimentar; it is logged instead. The item must be marked as
// shown only after delivery, or the second pass would stay silent and the user would never see it.
TEST_F(AvisosVencimientoErpTest, UnAvisoFallidoSeRegistraYSeIntentaEnLaSiguienteCarga) {
    test::LogCapture log;
    sinkFalla = true;
    alimentar({recordatorioDe("a", 0)});
    EXPECT_TRUE(log.joined().contains(QStringLiteral("[AvisosVencimientoErp] Aviso no mostrado: sin consola")))
        << log.joined().toStdString();
    sinkFalla = false;
    alimentar({recordatorioDe("a", 0)});
    EXPECT_EQ(mostrados.size(), 1);
}

TEST_F(AvisosVencimientoErpTest, UnValorDanadoEnElAlmacenNoMuestraNadaNiLanza) {
    test::LogCapture log;
    // The row id has to be the hash of the same key, or the lookup would miss this row and the
    // test would see an empty store. The value is a JSON list cut off inside a string, so it can't
    // be parsed, and the pass ends with a log line instead of a notice.
    sql("INSERT INTO ValorLocalCache (isarId, clave, valorJson, actualizadoEn) VALUES (" +
        std::to_string(platform::fastHash(QStringLiteral("avisos_vencimiento_erp:n1"))) +
        ", 'avisos_vencimiento_erp:n1', '[\"roto', 0)");
    alimentar({recordatorioDe("a", 0)});
    EXPECT_TRUE(mostrados.isEmpty());
    EXPECT_TRUE(log.joined().contains(QStringLiteral("[AvisosVencimientoErp] Aviso no mostrado")));
}

} // namespace
} // namespace korvel::ui
