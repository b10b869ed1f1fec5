// The reader's status chip: the label and tooltip of each status, the icon-only form, and a click that marks
// the reader ready and says so.

#include "app/core/services/biometric_reader_service.h"
#include "app/presentation/screens/empleados/asistencias/widgets/indicador_lector_biometrico.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/support/event_wait.h"
#include "tests/support/manual_timers.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QVBoxLayout>

namespace korvel::ui {
namespace {

using core::BiometricStatus;

// Puts two chips on one shared reader, a full one and an icon-only one, and takes the reader from
// not connected, through listening and reading, to ready after a click. The chips follow the
// reader's status, so the test changes the reader and then waits for the tooltip to catch up. The
// order matters: keystrokes are sent only after startListening has taken effect.
TEST(IndicadorLectorTest, EachStatusHasItsLabelAndTheClickSaysTheReaderIsReady) {
    test::RelojManual reloj;
    auto lector = std::make_shared<core::BiometricReaderService>(reloj.fabrica(), reloj.reloj());
    QWidget ventana;
    auto* col = new QVBoxLayout(&ventana);
    auto* chip = new IndicadorLectorBiometrico(lector);
    auto* icono = new IndicadorLectorBiometrico(lector, true);
    col->addWidget(chip, 0, Qt::AlignLeft);
    col->addWidget(icono, 0, Qt::AlignLeft);
    ventana.resize(320, 160);
    ventana.show();

    EXPECT_EQ(chip->etiqueta(), "Sin conexión con lector USB");
    EXPECT_EQ(chip->toolTip(), "No se detecta lector de huella USB conectado.");
    EXPECT_LT(icono->sizeHint().width(), chip->sizeHint().width());

    lector->startListening("asistencias_tab");
    ASSERT_TRUE(test::waitUntil([&] { return chip->toolTip().startsWith("Lector biométrico"); }));
    EXPECT_EQ(chip->etiqueta(), "Lector USB Listo");
    for (const QChar c : QStringLiteral("0077\r")) {
        lector->processKeystroke(c);
    }
    // Nothing in this test advances reloj, so the reading state is not ended by a manual timer
    // before the label and the screenshot are taken.
    ASSERT_TRUE(test::waitUntil([&] { return chip->toolTip() == "Procesando lectura dactilar..."; }));
    EXPECT_EQ(chip->etiqueta(), "Leyendo huella...");
    const QString carpeta = test::binDir() + QStringLiteral("/../screenshots");
    QDir().mkpath(carpeta);
    ventana.grab().save(carpeta + QStringLiteral("/indicador_lector_leyendo.png"));

    QTest::mouseClick(chip, Qt::LeftButton);
    // The click acts on the reader directly, so its status is read without waiting.
    EXPECT_EQ(lector->status(), BiometricStatus::conectado);
    // The notice is looked up among the window's descendants, so the chip has to show it inside
    // its own window.
    const auto* aviso = ventana.findChild<SnackBar*>();
    ASSERT_NE(aviso, nullptr);
    EXPECT_EQ(aviso->text(), "✅ Lector USB conectado y listo para checar.");
}

} // namespace
} // namespace korvel::ui
