// The running program against the stand-in: from the PIN and the opened register the owner opens "Marketing" from
// the rail and creates a coupon with real keys, which the stand-in stores upper-cased and the counter's lookup then
// finds; then "Precios Programados", whose editor opens over it. Writes marketing_programa_*.png.

#include "app/presentation/providers/marketing_provider.h"
#include "app/presentation/screens/marketing/crear_cupon_screen.h"
#include "app/presentation/screens/marketing/marketing_screen.h"
#include "app/presentation/screens/precios_programados/crear_editar_regla_dialog.h"
#include "app/presentation/screens/precios_programados/precios_programados_screen.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QLineEdit>
#include <QPushButton>

namespace korvel::test {
namespace {

using MarketingProgramaTest = ProgramaTest;

template <typename W>
W* visible(QWidget& ventana) {
    for (W* w : ventana.findChildren<W*>()) {
        if (w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

TEST_F(MarketingProgramaTest, TheOwnerOpensBothScreensFromTheRailAndCreatesACouponTheCounterFinds) {
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);

    QTest::mouseClick(shell->rail()->tile(u"marketing"_s), Qt::LeftButton);
    ui::MarketingScreen* marketing = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (marketing = visible<ui::MarketingScreen>(programa->window)) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return marketing->botonNuevo()->isVisible(); }));
    QTest::mouseClick(marketing->botonNuevo(), Qt::LeftButton);
    ui::CrearCuponScreen* formulario = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (formulario = visible<ui::CrearCuponScreen>(programa->window)) != nullptr; }));
    QTest::keyClicks(formulario->findChild<QLineEdit*>(u"campoNombre"_s), u"Bienvenida"_s);
    QTest::keyClicks(formulario->findChild<QLineEdit*>(u"campoCodigo"_s), u"hola-15"_s);
    QTest::keyClicks(formulario->findChild<QLineEdit*>(u"campoValor"_s), u"15"_s);
    QTest::mouseClick(formulario->findChild<QPushButton*>(u"guardarCupon"_s), Qt::LeftButton);
    const auto fila = [&] {
        return admin->from("cupones")
            .select("*")
            .eq("id_negocio", negocio.toStdString())
            .eq("codigo", "HOLA-15")
            .execute();
    };
    ASSERT_TRUE(waitUntil([&] { return fila().size() == 1u; }, std::chrono::seconds(15)));
    ASSERT_TRUE(waitUntil([&] { return visible<ui::CrearCuponScreen>(programa->window) == nullptr; }));
    auto cupones = programa->startup->container()->get<ui::MarketingProvider>();
    ASSERT_TRUE(waitUntil([&] { return !cupones->cupones().empty(); }, std::chrono::seconds(15)));
    const auto encontrado = cupones->validarCuponAhora(u"HOLA-15"_s, true);
    ASSERT_TRUE(encontrado.has_value()) << "the counter's lookup finds the stored code";
    EXPECT_EQ(encontrado->valor, 15.0);
    QCoreApplication::processEvents();
    saveScreenshot(programa->window, u"marketing_programa_cupones"_s);

    QTest::mouseClick(shell->rail()->tile(u"precios_programados"_s), Qt::LeftButton);
    ui::PreciosProgramadosScreen* precios = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (precios = visible<ui::PreciosProgramadosScreen>(programa->window)) != nullptr; }));
    EXPECT_TRUE(precios->amplia());
    QPushButton* crear = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (crear = precios->findChild<QPushButton*>(u"nuevaReglaCabecera"_s)) != nullptr; }));
    QTest::mouseClick(crear, Qt::LeftButton);
    ui::CrearEditarReglaDialog* editor = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<ui::CrearEditarReglaDialog*>(w); d != nullptr && d->isVisible()) {
                editor = d;
            }
        }
        return editor != nullptr;
    }));
    QCoreApplication::processEvents();
    saveScreenshot(programa->window, u"marketing_programa_precios"_s);
    editor->reject();
}

} // namespace
} // namespace korvel::test
