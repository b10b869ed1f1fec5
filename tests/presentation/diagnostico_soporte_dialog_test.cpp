// The support report: its clipboard text, the row sent to the stand-in's `reportes_diagnostico`, and the
// dialog's trail, send and copy.

#include "app/core/errors/korvel_exception.h"
#include "app/core/services/service_container.h"
#include "app/core/telemetry/app_breadcrumbs_service.h"
#include "app/core/utils/clock.h"
#include "app/data/datasources/remote/reporte_diagnostico_remote_data_source.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/http/curl_http_client.h"
#include "app/presentation/navigation/drawer_navigation.h"
#include "app/presentation/startup/ajustes_hub_wiring.h"
#include "app/presentation/widgets/dialogs/diagnostico_soporte_dialog.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/event_wait.h"
#include "tests/support/local_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

using korvel::core::AppBreadcrumbsService;
using korvel::core::ScopedFixedClock;
using korvel::core::json::Json;
using korvel::test::waitUntil;
using korvel::ui::DiagnosticoSoporteDialog;

namespace {

// A trail of 100 breadcrumbs, "paso 1" to "paso 100", feeds the report's outputs: the text for the
// clipboard, the row sent to the database and the dialog's list. Text and row keep the newest 50,
// the list the newest 20. The row test goes through the HTTP client and reads the result back over
// a direct database connection, while the dialog test swaps the sender for a lambda that can fail
// on demand. The navigation test does without the fixture: it registers the dialog, opens it by
// its route and unregisters it.
class DiagnosticoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // More entries than either limit, so a missing cut shows up as a wrong count. Numbering
        // from 1 makes the oldest entry kept easy to derive: 100 - 50 + 1 = 51.
        for (int i = 1; i <= 100; ++i) {
            breadcrumbs.recordSync(QStringLiteral("paso %1").arg(i));
        }
    }
    AppBreadcrumbsService breadcrumbs;
};

TEST_F(DiagnosticoFixture, ClipboardTextWithAndWithoutNote) {
    // The "Fecha" line comes from the clock, so it is compared literally only while the clock is
    // fixed.
    const ScopedFixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(12, 30, 0)));
    // The note has outer spaces and a final newline. Left untrimmed, the newline would add a line
    // and break the count below.
    const QString withNote =
        DiagnosticoSoporteDialog::reportText(breadcrumbs, QStringLiteral("  no abrió el cajón \n"));
    const QStringList lines = withNote.split('\n');
    // Five header lines, then one line for each of the 50 breadcrumbs kept. The assertion stops
    // the test before lines[5] is read from a shorter list.
    ASSERT_EQ(lines.size(), 5 + 50);
    EXPECT_EQ(lines.mid(0, 5), (QStringList{"=== REPORTE DE DIAGNÓSTICO KORVEL ===", "Fecha: 2026-03-01T12:30:00.000",
                                            "Plataforma: windows", "Nota del cliente: no abrió el cajón",
                                            "--- ÚLTIMAS ACCIONES (CAJA NEGRA) ---"}));
    // The text runs from oldest to newest, the reverse of the dialog's list. The tag is padded to
    // seven characters: SYNC and three spaces.
    EXPECT_TRUE(lines[5].endsWith(QStringLiteral("[SYNC   ] paso 51")));
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("paso 100")));
    // A note of spaces alone drops its whole line instead of leaving an empty label.
    EXPECT_FALSE(DiagnosticoSoporteDialog::reportText(breadcrumbs, QStringLiteral("   "))
                     .contains(QStringLiteral("Nota del cliente")));
}

TEST_F(DiagnosticoFixture, ReportRowReachesTheStandIn) {
    const auto& platform = korvel::test::localPlatform();
    // The queries filter on this id, so a new one for each run keeps rows left by earlier runs out
    // of the counts.
    const QString negocio = QUuid::createUuid().toString(QUuid::WithoutBraces);
    korvel::data::ReporteDiagnosticoRemoteDataSource source(std::make_shared<korvel::platform::BackendClient>(
        std::make_shared<korvel::platform::CurlHttpClient>(), platform.supabaseUrl.toStdString(),
        platform.supabaseAnonKey.toStdString()));
    const QDateTime tarde(QDate(2026, 3, 1), QTime(21, 45, 0)); // evening: a UTC "Z" would land next day
    for (const auto& [note, usuario] : std::vector<std::pair<QString, std::optional<QString>>>{
             {QStringLiteral(" cobro lento "), QStringLiteral("emp-1")}, {QStringLiteral(" "), std::nullopt}}) {
        // The fixed time ends with each pass, so both rows carry 21:45 and the queries below run
        // on the normal clock.
        const ScopedFixedClock clock(tarde);
        source.enviarReporte(DiagnosticoSoporteDialog::buildReporte(breadcrumbs, note, {negocio, usuario}));
    }
    korvel::localplatform::PgConnection db(platform.databaseUrl.toStdString());
    // The blank note is stored as null and sorts last, so row 0 is " cobro lento " and row 1 the
    // empty case. JSON arrays count from 0, so element 49 is the fiftieth and newest breadcrumb.
    const auto rows = db.exec("select id_usuario, descripcion, tipo, plataforma, jsonb_array_length(breadcrumbs), "
                              "breadcrumbs->49->>'message' from reportes_diagnostico where id_negocio = $1 "
                              "order by descripcion nulls last",
                              {negocio.toStdString()});
    ASSERT_EQ(rows.rows(), 2);
    EXPECT_EQ(rows.text(0, 0), "emp-1");
    EXPECT_EQ(rows.text(0, 1), "cobro lento");
    EXPECT_EQ(rows.text(0, 2), "reporte_manual");
    EXPECT_EQ(rows.text(0, 3), "windows");
    EXPECT_EQ(rows.text(0, 4), "50");
    EXPECT_EQ(rows.text(0, 5), "paso 100");
    EXPECT_TRUE(rows.isNull(1, 0)) << "no operator and no profile: no user";
    EXPECT_TRUE(rows.isNull(1, 1)) << "a blank note sends no description";
    // The zone-less column reads back as the local wall time it was written at.
    const auto creado = db.exec("select to_char(creado_en, 'YYYY-MM-DD\"T\"HH24:MI:SS') from reportes_diagnostico "
                                "where id_negocio = $1",
                                {negocio.toStdString()});
    // Both rows were written at the same fixed time, so this query needs no order.
    ASSERT_EQ(creado.rows(), 2);
    EXPECT_EQ(creado.text(0, 0), "2026-03-01T21:45:00");
    EXPECT_EQ(creado.text(1, 0), "2026-03-01T21:45:00");
}

TEST_F(DiagnosticoFixture, DialogShowsTwentyAndSendsOrCopies) {
    // This list and the flag below are declared before the dialog, so they outlive it and the
    // sender's references to them stay valid.
    std::vector<korvel::domain::ReporteDiagnostico> sent;
    bool fail = true;
    DiagnosticoSoporteDialog dialog(
        breadcrumbs,
        [] {
            return DiagnosticoSoporteDialog::Contexto{QStringLiteral("neg-1"), QStringLiteral("emp-2")};
        },
        [&](const korvel::domain::ReporteDiagnostico& reporte) {
            // The failure leaves before the push, so a failed attempt adds nothing to the list and
            // the final count of 1 stands for the successful send alone.
            if (fail) {
                throw korvel::core::KorvelException(QStringLiteral("sin red"));
            }
            sent.push_back(reporte);
        });
    dialog.show();
    auto* trail = dialog.findChild<QListWidget*>(QStringLiteral("lista_rastro"));
    auto* toggle = dialog.findChild<QPushButton*>(QStringLiteral("rastro"));
    ASSERT_EQ(trail->count(), 20);
    EXPECT_TRUE(trail->item(0)->text().endsWith(QStringLiteral("paso 100"))) << "newest first";
    EXPECT_TRUE(toggle->text().startsWith(QStringLiteral("Rastro de Acciones (20 eventos en memoria)")));
    // The list is already filled while collapsed; the toggle changes its visibility, not its
    // content.
    EXPECT_FALSE(trail->isVisible());
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(trail->isVisible());

    QTest::keyClicks(dialog.findChild<QPlainTextEdit*>(QStringLiteral("nota")),
                     QStringLiteral("no imprimio el ticket"));
    auto* send = dialog.findChild<QPushButton*>(QStringLiteral("enviar"));
    QTest::mouseClick(send, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !dialog.statusMessage().isEmpty(); }));
    EXPECT_TRUE(dialog.statusIsError());
    EXPECT_EQ(dialog.statusMessage(),
              QStringLiteral("No se pudo enviar a la nube: sin red. Puedes usar \"Copiar Diagnóstico\"."));
    // A failed send must leave the button usable, because the retry below clicks the same one.
    EXPECT_TRUE(send->isEnabled());

    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("copiar")), Qt::LeftButton);
    // Copying replaces the error message at once, with no wait. The clipboard check that follows
    // also shows that the note survived the failed send.
    EXPECT_EQ(dialog.statusMessage(), QStringLiteral("Diagnóstico copiado al portapapeles con éxito"));
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("Nota del cliente: no imprimio el ticket")));

    fail = false;
    QTest::mouseClick(send, Qt::LeftButton);
    // The wait names the exact text: the copy message is still showing, so waiting for a non-empty
    // status would end too early.
    ASSERT_TRUE(
        waitUntil([&] { return dialog.statusMessage() == QStringLiteral("¡Reporte enviado a soporte con éxito!"); }));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].idUsuario.value_or(QString()), QStringLiteral("emp-2"));
    EXPECT_EQ(sent[0].descripcion.value_or(QString()), QStringLiteral("no imprimio el ticket"));
    // The row carries 50 breadcrumbs although the list on screen stops at 20.
    EXPECT_EQ(sent[0].breadcrumbs.size(), 50u);
    // Success does not close the dialog at once, so the message can be read. The next wait allows
    // 5 s, well above the delay.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(waitUntil([&] { return !dialog.isVisible(); }, std::chrono::seconds(5))) << "closes itself after 1.5 s";
}

} // namespace

// The drawer's "Reportar Problema" and the hub's row open the registered dialog, not a placeholder.
TEST(DiagnosticoNavegacion, TheDrawerEntryOpensTheRegisteredReportDialog) {
    using namespace korvel;
    core::ServiceContainer c;
    // Nobody listens on port 9: the dialog opens without a server.
    c.addInstance<platform::BackendClient>(std::make_shared<platform::BackendClient>(
        std::make_shared<platform::CurlHttpClient>(), "http://127.0.0.1:9", "anon"));
    ui::registrarDiagnosticoSoporte(c);
    QWidget ventana;
    ventana.resize(800, 600);
    ventana.show();
    EXPECT_EQ(ui::handleDrawerNavigation(&ventana, QStringLiteral("diagnostico_soporte"), ui::NavigationContext{}),
              ui::NavOutcome::opened);
    // The dialog is looked up among the window's children, so it must have been opened with that
    // window as its ancestor.
    auto* dialogo = ventana.findChild<DiagnosticoSoporteDialog*>();
    ASSERT_NE(dialogo, nullptr);
    EXPECT_TRUE(dialogo->isVisible());
    dialogo->close();
    // The registration lies outside the window and has to be removed explicitly. The same route
    // then yields a placeholder, and later tests do not inherit the dialog.
    ui::quitarDiagnosticoSoporte();
    EXPECT_EQ(ui::handleDrawerNavigation(&ventana, QStringLiteral("diagnostico_soporte"), ui::NavigationContext{}),
              ui::NavOutcome::placeholder);
}
