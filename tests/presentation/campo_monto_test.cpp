// The one amount field as a person uses it: a click at its left edge, then keys or a paste. A comma never turns
// into digits: each way of reading it keeps it as typed or refuses it alone; a paste reads as the same keys typed;
// a figure shown on entering is selected, so typed digits replace it.

#include "app/presentation/widgets/filtro_monto.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace korvel::ui {
namespace {

struct Tecleo {
    ComaMonto coma;
    int decimales;
    bool pega;
    const char* entrada;
    const char* queda;
    std::optional<double> monto;
};

class CampoMontoTest : public ::testing::TestWithParam<Tecleo> {};

void clicAlInicio(QLineEdit* campo) {
    QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(2, campo->height() / 2));
}

void teclearOPegar(QLineEdit* campo, bool pega, const QString& texto) {
    if (pega) {
        QApplication::clipboard()->setText(texto);
        QTest::keySequence(campo, QKeySequence::Paste);
    } else {
        QTest::keyClicks(campo, texto);
    }
}

TEST_P(CampoMontoTest, KeepsWhatIsShownAndReadsIt) {
    const Tecleo& t = GetParam();
    QWidget ventana;
    auto* campo = new CampoMonto(&ventana, t.decimales);
    campo->setComa(t.coma);
    campo->resize(160, 40);
    ventana.resize(200, 60);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    clicAlInicio(campo);
    teclearOPegar(campo, t.pega, QString::fromUtf8(t.entrada));
    EXPECT_EQ(campo->text(), QString::fromUtf8(t.queda));
    EXPECT_EQ(campo->monto(), t.monto);
}

constexpr auto kSin = ComaMonto::sinNumero;
constexpr auto kPunto = ComaMonto::puntoDecimal;
constexpr auto kFuera = ComaMonto::rechazada;

INSTANTIATE_TEST_SUITE_P(
    Campos, CampoMontoTest,
    ::testing::Values(
        // A comma read as no number stays, with the digits after it, and the text reads as nothing; so does a
        // second point.
        Tecleo{kSin, 2, false, "12,5", "12,5", std::nullopt}, Tecleo{kSin, 2, false, "1,500", "1,500", std::nullopt},
        Tecleo{kSin, 2, true, "1,500", "1,500", std::nullopt}, Tecleo{kSin, 2, false, "10.50", "10.50", 10.50},
        Tecleo{kSin, 2, true, "0.01", "0.01", 0.01}, Tecleo{kSin, 2, false, "159.999", "159.99", 159.99},
        Tecleo{kSin, 2, true, "2a0b0.0c1", "200.01", 200.01}, Tecleo{kSin, 2, false, "1.2.3", "1.2.3", std::nullopt},
        // A comma read as the decimal point: two decimals after it, as after a point; two separators do not read.
        Tecleo{kPunto, 2, false, "12,50", "12,50", 12.50}, Tecleo{kPunto, 2, true, "1,505", "1,50", 1.50},
        Tecleo{kPunto, 2, false, "1,000.50", "1,00.50", std::nullopt}, Tecleo{kPunto, 2, false, "350", "350", 350},
        // A refused comma: a typed one is dropped alone, a paste keeps what comes before it.
        Tecleo{kFuera, 2, false, "12.345", "12.34", 12.34}, Tecleo{kFuera, 2, true, "1,000", "1", 1},
        Tecleo{kFuera, 2, true, "abc", "", std::nullopt},
        // A quantity: digits only.
        Tecleo{kSin, 0, false, "12.5", "125", 125}, Tecleo{kSin, 0, true, "1,2", "12", 12}));

// What the field shows on entering is selected whatever takes the person there, so 350 typed is 350, never 3,500
// after a "0" or 3500.00 after a "0.00"; a second click places the cursor.
TEST(CampoMontoSeleccion, TypedDigitsReplaceTheFigureShown) {
    QWidget ventana;
    auto* otro = new QLineEdit(&ventana);
    auto* campo = new CampoMonto(&ventana);
    campo->move(0, 50);
    campo->resize(160, 40);
    ventana.resize(200, 100);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    for (const char* inicial : {"0", "0.0", "0.00", "159.99"}) {
        SCOPED_TRACE(inicial);
        otro->setFocus();
        campo->setText(QString::fromLatin1(inicial));
        clicAlInicio(campo);
        QTest::keyClicks(campo, QStringLiteral("350"));
        EXPECT_EQ(campo->text(), QStringLiteral("350"));
        otro->setFocus();
        QTest::keyClick(otro, Qt::Key_Tab);
        ASSERT_TRUE(campo->hasFocus());
        QTest::keyClicks(campo, QStringLiteral("45"));
        EXPECT_EQ(campo->text(), QStringLiteral("45")) << "entered by Tab";
    }
}

} // namespace
} // namespace korvel::ui
