// The bulk-sale converter and the line configuration's total, as tables without widgets.

#include "app/presentation/screens/catalogo/widgets/modificadores/granel_converter.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/granel_converter_panel.h"
#include "app/presentation/widgets/pos/configuracion_pedido.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using Modo = GranelConverter::Modo;

// The initial base counts small units while the text shows large ones, so 250 reads "0.250", which
// is 250 / 1000 with three decimals. An initial 0 stands for no amount yet: the converter then
// starts at "1", a base of 1000, and not at an empty or zero text.
TEST(GranelConverterTest, StartsInLargeUnitsFromTheInitialBase) {
    struct Caso {
        double inicial;
        const char* texto;
        double base;
    };
    for (const Caso& caso : {Caso{0, "1", 1000}, Caso{250, "0.250", 250}, Caso{1500, "1.500", 1500}}) {
        GranelConverter c(80, QStringLiteral("kg"), caso.inicial);
        EXPECT_EQ(c.modo(), Modo::mayor);
        EXPECT_EQ(c.texto(), QString::fromLatin1(caso.texto));
        EXPECT_DOUBLE_EQ(c.baseCalculada(), caso.base);
    }
}

TEST(GranelConverterTest, ModesRewriteTheTextThroughTheBase) {
    GranelConverter c(120, QStringLiteral("kg"), 0);
    c.setTexto(QStringLiteral("1.5"));
    // The return value tells whether the mode changed. The text is rewritten from the base and not
    // from the old text: "1.5" large units are a base of 1500, shown as "1500" in small units and,
    // at 120 per kilo, as 1.5 × 120 = "180.00" in money.
    EXPECT_TRUE(c.cambiarModo(Modo::menor));
    EXPECT_EQ(c.texto(), QStringLiteral("1500"));
    EXPECT_FALSE(c.cambiarModo(Modo::menor)) << "the same mode changes nothing";
    c.cambiarModo(Modo::precio);
    EXPECT_EQ(c.texto(), QStringLiteral("180.00"));
    EXPECT_EQ(c.sufijo(), QStringLiteral("MXN"));
    // The rewritten text must lead back to the same base: 180 / 120 × 1000 is 1500 again, so going
    // through the modes loses nothing here.
    EXPECT_DOUBLE_EQ(c.baseCalculada(), 1500);

    // An empty field stays empty and stands for 0 in every mode.
    c.setTexto(QString());
    c.cambiarModo(Modo::mayor);
    EXPECT_EQ(c.texto(), QString());
    EXPECT_EQ(c.baseCalculada(), 0);
    EXPECT_EQ(c.resumen(), QStringLiteral("Ingresa una cantidad o monto válido"));
}

TEST(GranelConverterTest, MoneyModeBuysWhatTheCartCharges) {
    struct Caso {
        const char* unidad;
        double precio;
        double base;
    };
    // "$100" at 80 per kilo is 1250 g; at 0.5 per gram ("gr") it is 200 g.
    for (const Caso& caso :
         {Caso{"kg", 80, 1250}, Caso{"gr", 0.5, 200}, Caso{"ml", 0.25, 400}, Caso{"lts", 40, 2500}}) {
        // kg and lts are priced per 1000 base units, gr and ml per single one. So 100 / 40 × 1000
        // gives 2500 for lts, but 100 / 0.25 gives 400 for ml.
        GranelConverter c(caso.precio, QString::fromLatin1(caso.unidad), 0);
        c.cambiarModo(Modo::precio);
        // The shortcuts depend on the mode, so they are read after the change to money; in large
        // units the same positions hold fractions such as "1/4 lts".
        const auto atajos = c.atajos();
        c.seleccionarAtajo(atajos[1]);
        EXPECT_EQ(atajos[1].etiqueta, QStringLiteral("$100"));
        EXPECT_TRUE(c.atajoActivo(atajos[1]));
        EXPECT_FALSE(c.atajoActivo(atajos[0]));
        EXPECT_DOUBLE_EQ(c.baseCalculada(), caso.base) << caso.unidad;
        // This goes the other way, from base to money. Both directions must use the same rule for
        // the unit, or $100 would not come back as 100.
        EXPECT_DOUBLE_EQ(c.montoCalculado(), 100) << caso.unidad;
    }
    GranelConverter gratis(0, QStringLiteral("kg"), 0);
    gratis.cambiarModo(Modo::precio);
    // With a price of 0 the division has no answer, so the base stays 0.
    gratis.setTexto(QStringLiteral("50"));
    EXPECT_EQ(gratis.baseCalculada(), 0) << "no price, no weight";
}

TEST(GranelConverterTest, UnitsShortcutsAndSummary) {
    // The unit is recognised in capitals too, and the tabs and shortcuts then speak of ml and lts.
    GranelConverter volumen(30, QStringLiteral("ML"), 0);
    EXPECT_TRUE(volumen.esVolumen());
    EXPECT_EQ(volumen.textoPestana(Modo::menor), QStringLiteral("ML"));
    EXPECT_EQ(volumen.textoPestana(Modo::mayor), QStringLiteral("LTS"));
    EXPECT_EQ(volumen.atajos()[0].etiqueta, QStringLiteral("1/4 lts"));
    volumen.cambiarModo(Modo::menor);
    EXPECT_EQ(volumen.atajos()[3].etiqueta, QStringLiteral("1000 ml"));
    // Pieces, weights and an unknown unit all count as not volume.
    for (const char* unidad : {"pza", "kg", "gr", "xyz"}) {
        EXPECT_FALSE(GranelConverter(1, QString::fromLatin1(unidad), 0).esVolumen()) << unidad;
    }

    GranelConverter c(80, QStringLiteral("kg"), 0);
    // A comma works as the decimal sign: "0,5" of a kilo is 500 g and costs 0.5 × 80 = $40.00.
    c.setTexto(QStringLiteral("0,5"));
    EXPECT_DOUBLE_EQ(c.baseCalculada(), 500);
    EXPECT_EQ(c.resumen(), QStringLiteral("500 g  ·  0.500 kg  ·  $40.00"));
    c.cambiarModo(Modo::menor);
    // A small amount keeps a decimal in the summary and a larger one is rounded to a whole number:
    // 7.5 stays "7.5 g" while 12.4 becomes "12 g".
    c.setTexto(QStringLiteral("7.5"));
    EXPECT_TRUE(c.resumen().startsWith(QStringLiteral("7.5 g  ·  ")));
    c.setTexto(QStringLiteral("12.4"));
    EXPECT_TRUE(c.resumen().startsWith(QStringLiteral("12 g  ·  ")));
}

TEST(GranelConverterTest, TheFieldKeepsOnlyALeadingNumber) {
    // The text is cut at the first character that does not fit and nothing after it is picked up,
    // so "12a3" gives "12" and not "123". A second point or comma ends the number as well, and a
    // leading comma is kept as typed.
    const std::pair<const char*, const char*> casos[] = {
        {"12.5", "12.5"}, {"12.5.3", "12.5"}, {"12,5,3", "12,5"}, {"a12", ""}, {"12a3", "12"}, {"", ""}, {",5", ",5"},
    };
    for (const auto& [entrada, salida] : casos) {
        EXPECT_EQ(GranelConverter::filtrar(QString::fromLatin1(entrada)), QString::fromLatin1(salida)) << entrada;
    }
}

TEST(GranelConverterTest, OnlyAPriceMoveOverOneThousandthReportsAgain) {
    GranelConverter c(80, QStringLiteral("kg"), 0);
    EXPECT_FALSE(c.setPrecioUnitario(80.001));
    // Going back to 80.0 makes the next step a move of 0.002, whether or not the small move before
    // it was kept as the new price.
    EXPECT_FALSE(c.setPrecioUnitario(80.0));
    EXPECT_TRUE(c.setPrecioUnitario(80.002));
    EXPECT_TRUE(c.setPrecioUnitario(90));
}

TEST(ConfiguracionPedidoTest, TotalByWeightPackageLinkAndUnit) {
    domain::Producto base;
    base.precioBase = 20;
    domain::OpcionPersonalizacion queso;
    queso.precioAdicional = 15;

    struct Caso {
        const char* nombre;
        ConfiguracionPedido config;
        double total;
    };
    // Builds a fresh line for the plain product at 20 and lets the case change only what its name
    // says, so the cases share no state.
    auto con = [&](auto cambiar) {
        ConfiguracionPedido c;
        c.producto = base;
        cambiar(c);
        return c;
    };
    domain::ProductoPaquete seis;
    seis.cantidad = 6;
    seis.precio = 100;
    // The price stays unset here, which sends the total down another path than the package with a
    // price.
    domain::ProductoPaquete sinPrecio;
    sinPrecio.cantidad = 3;
    domain::ProductoVariante grande;
    grande.precio = 30;
    domain::GrupoPersonalizacion vinculado;
    vinculado.vincularCantidad = true;

    const std::vector<Caso> casos{
        {"250 g at 80/kg with an option of 10", con([&](ConfiguracionPedido& c) {
             c.producto.unidadMedida = QStringLiteral("kg");
             c.producto.precioBase = 80;
             domain::OpcionPersonalizacion diez;
             diez.precioAdicional = 10;
             c.opciones = {diez};
             // The option is charged by weight like the product: (80 + 10) × 250 / 1000 = 22.5.
             c.pesoGramos = 250;
         }),
         22.5},
        {"250 gr at 0.1 per gram", con([&](ConfiguracionPedido& c) {
             c.producto.unidadMedida = QStringLiteral("gr");
             c.producto.precioBase = 0.1;
             // A price per gram is not divided by 1000: 0.1 × 250 = 25.
             c.pesoGramos = 250;
         }),
         25},
        {"weight 0 is a piece line", con([&](ConfiguracionPedido& c) {
             c.pesoGramos = 0;
             c.cantidad = 2;
         }),
         40},
        {"package of 6 with 8", con([&](ConfiguracionPedido& c) {
             c.paquete = seis;
             // One package and the two units over it: 100 + 2 × 20 = 140.
             c.cantidad = 8;
         }),
         140},
        {"package of 6 with 5 is ignored", con([&](ConfiguracionPedido& c) {
             c.paquete = seis;
             // Below the package size the units are charged one by one: 5 × 20 = 100.
             c.cantidad = 5;
         }),
         100},
        {"package without a price: variant price times its quantity", con([&](ConfiguracionPedido& c) {
             c.paquete = sinPrecio;
             c.variante = grande;
             // The variant's price replaces the base price of 20: 3 × 30 = 90.
             c.cantidad = 3;
         }),
         90},
        {"three units with an option", con([&](ConfiguracionPedido& c) {
             c.opciones = {queso};
             // The option is charged with every unit: (20 + 15) × 3 = 105.
             c.cantidad = 3;
         }),
         105},
        {"three units with an option and a linked group", con([&](ConfiguracionPedido& c) {
             c.opciones = {queso};
             c.cantidad = 3;
             // A linked group makes the option count once for the line: 20 × 3 + 15 = 75.
             c.producto.gruposPersonalizacion = {vinculado};
         }),
         75},
        {"no options", con([&](ConfiguracionPedido& c) { c.cantidad = 1; }), 20},
    };
    for (const Caso& caso : casos) {
        EXPECT_DOUBLE_EQ(caso.config.totalCalculado(), caso.total) << caso.nombre;
    }
}

TEST(GranelConverterPanelTest, ReportsTheBaseAfterShowingAndAfterEveryChange) {
    GranelConverterPanel panel(80, QStringLiteral("kg"), 0);
    // The first report comes only once the panel is shown, so a listener connected after
    // construction does not miss it.
    QSignalSpy reportes(&panel, &GranelConverterPanel::baseCambiada);
    EXPECT_EQ(reportes.count(), 0) << "nothing before the first frame";
    panel.resize(420, 260);
    panel.show();
    ASSERT_TRUE(test::waitUntil([&] { return reportes.count() == 1; }));
    // takeFirst also removes the report, so later counts start again from zero.
    EXPECT_DOUBLE_EQ(reportes.takeFirst().at(0).toDouble(), 1000);

    auto* campo = panel.findChild<QLineEdit*>();
    ASSERT_NE(campo, nullptr);
    campo->selectAll();
    // The text is selected first, so typing replaces the initial "1".
    QTest::keyClicks(campo, QStringLiteral("0,5x"));
    EXPECT_EQ(campo->text(), QStringLiteral("0,5")) << "a letter typed is dropped";
    EXPECT_DOUBLE_EQ(reportes.last().at(0).toDouble(), 500);

    // The buttons are collected once but their texts are read at each lookup. The panel must
    // therefore keep its button widgets when the mode changes, or "$100" would not be found below.
    const auto botones = panel.findChildren<QPushButton*>();
    auto boton = [&](const QString& texto) {
        for (QPushButton* b : botones) {
            if (b->text() == texto) {
                return b;
            }
        }
        return static_cast<QPushButton*>(nullptr);
    };
    QTest::mouseClick(boton(QStringLiteral("PRECIO $")), Qt::LeftButton);
    EXPECT_EQ(campo->text(), QStringLiteral("40.00"));
    QTest::mouseClick(boton(QStringLiteral("$100")), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(reportes.last().at(0).toDouble(), 1250);
    test::saveScreenshot(panel, QStringLiteral("granel_converter_precio"));

    const int antes = reportes.count();
    panel.setPrecioUnitario(80.0005);
    // The event loop runs for a moment so that a queued report would have arrived; without the
    // wait the count could look unchanged too early.
    QTest::qWait(20);
    EXPECT_EQ(reportes.count(), antes) << "a move of 0.001 or less reports nothing";
    // The amount typed stays $100, so at 100 per kilo the base falls from 1250 to 1000.
    panel.setPrecioUnitario(100);
    ASSERT_TRUE(test::waitUntil([&] { return reportes.count() == antes + 1; }));
    EXPECT_DOUBLE_EQ(reportes.last().at(0).toDouble(), 1000) << "the same money now buys another weight";
}

} // namespace
} // namespace korvel::ui
