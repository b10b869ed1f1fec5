// The split dialog: its arithmetic alone (equal parts with the remainder last, clamping, validity at the
// tolerance edges, the confirmed lines), then the dialog offscreen with real keys in its fields and clicks on its
// buttons. Screenshots as dialog and as sheet.

#include "app/presentation/screens/erp/widgets/modal_reparto_prorrateo.h"
#include "app/presentation/screens/erp/widgets/reglas_prorrateo.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <optional>

namespace korvel::ui::erp {
namespace {

using domain::GrupoNegocio;
using domain::ProrrateoItem;

// Builds the first n groups with ids g1 to gn in list order; the tests rely on those ids. The name
// and colour tables hold seven entries, so n must stay between 0 and 7.
std::vector<GrupoNegocio> grupos(int n) {
    const char* nombres[] = {"Car Wash", "Restaurante", "Bar", "Tienda", "Cafetería", "Eventos", "Renta"};
    const char* colores[] = {"#0EA5E9", "#F97316", "#8B5CF6", "#10B981", "#EC4899", "#F59E0B", "#64748B"};
    std::vector<GrupoNegocio> lista;
    for (int i = 0; i < n; ++i) {
        GrupoNegocio g;
        g.idGrupo = QStringLiteral("g%1").arg(i + 1);
        g.nombre = QString::fromUtf8(nombres[i]);
        g.color = QString::fromLatin1(colores[i]);
        g.icono = QStringLiteral("store");
        lista.push_back(g);
    }
    return lista;
}

// Sets only the id and the percentage, which is all a starting split needs here; the name and the
// amount keep their defaults.
ProrrateoItem linea(const char* id, double porcentaje) {
    ProrrateoItem l;
    l.idGrupo = QString::fromLatin1(id);
    l.porcentaje = porcentaje;
    return l;
}

// Every part but the last is 100 / n rounded to two decimals, and the last takes what is missing
// to 100. For seven groups, 100 / 7 rounds to 14.29, six of them make 85.74, and 14.26 is left.
// Rounding up makes the last part the smaller one; with three groups (33.33) it is the larger.
TEST(ReglasProrrateoTest, EqualPartsLeaveTheRemainderToTheLast) {
    const struct {
        int n;
        double parte;
        double ultima;
    } casos[] = {{1, 100, 100}, {2, 50, 50}, {3, 33.33, 33.34}, {6, 16.67, 16.65}, {7, 14.29, 14.26}};
    for (const auto& c : casos) {
        const PorcentajesReparto p = partesIguales(grupos(c.n));
        ASSERT_EQ(p.size(), static_cast<std::size_t>(c.n));
        // Ids count from 1, so this loop covers g1 to the one before the last; the last group has
        // its own expected value.
        for (int i = 1; i < c.n; ++i) {
            EXPECT_DOUBLE_EQ(p.at(QStringLiteral("g%1").arg(i)), c.parte) << c.n;
        }
        EXPECT_DOUBLE_EQ(p.at(QStringLiteral("g%1").arg(c.n)), c.ultima) << c.n;
        EXPECT_TRUE(esValido100(sumaPorcentajes(p))) << c.n;
    }
    EXPECT_TRUE(partesIguales({}).empty());
}

// The sums lie on either side of 99.95 and 100.05: 99.96 and 100.04 pass, 99.94 and 100.06 do not.
// The dialog uses this same tolerance to enable its confirm button.
TEST(ReglasProrrateoTest, ValidityAtTheToleranceEdgesAndTypedPercentages) {
    EXPECT_TRUE(esValido100(50 + 49.96));
    EXPECT_TRUE(esValido100(50 + 50.04));
    EXPECT_FALSE(esValido100(50 + 49.94));
    EXPECT_FALSE(esValido100(50 + 50.06));
    EXPECT_FALSE(esValido100(0));
    // Typed percentages are held between 0 and 100, and text that is no finite number counts as 0.
    // Unlike the amount field of the transaction form, a negative value does not survive: "-5"
    // becomes 0.
    const struct {
        const char* texto;
        double valor;
    } casos[] = {{"25", 25}, {" 12.5 ", 12.5}, {"150", 100}, {"-5", 0},  {"abc", 0},
                 {"", 0},    {"12,5", 0},      {"inf", 0},   {"nan", 0}, {"0.01", 0.01}};
    for (const auto& c : casos) {
        EXPECT_DOUBLE_EQ(porcentajeDeTexto(QString::fromLatin1(c.texto)), c.valor) << c.texto;
    }
}

TEST(ReglasProrrateoTest, StartingSplitAndConfirmedLines) {
    // A later line of one group replaces an earlier one; a group missing from the list still counts in the sum.
    const PorcentajesReparto p =
        porcentajesIniciales({linea("g1", 10), linea("g2", 40), linea("g1", 20), linea("fuera", 40)}, grupos(2));
    EXPECT_DOUBLE_EQ(p.at(QStringLiteral("g1")), 20);
    // 20 for g1, where the later line won, plus 40 for g2 and 40 for the group outside the list.
    EXPECT_DOUBLE_EQ(sumaPorcentajes(p), 100);
    const auto lineas = lineasReparto(1000, grupos(2), p);
    ASSERT_EQ(lineas.size(), 2u) << "the group without a row is left out";
    EXPECT_EQ(lineas[0].nombreGrupo, "Car Wash");
    EXPECT_DOUBLE_EQ(lineas[0].monto, 200);

    // The shares follow the rounded percentages: 33.33 % of 1000 is 333.30 and 33.34 % is 333.40,
    // which add up to 1000 again.
    const auto tres = lineasReparto(1000, grupos(3), partesIguales(grupos(3)));
    ASSERT_EQ(tres.size(), 3u);
    EXPECT_DOUBLE_EQ(tres[0].monto, 333.30);
    EXPECT_DOUBLE_EQ(tres[1].monto, 333.30);
    EXPECT_DOUBLE_EQ(tres[2].monto, 333.40);
    // Centavos: each share to two decimals on its own.
    const auto centavos = lineasReparto(10.50, grupos(3), partesIguales(grupos(3)));
    // 33.33 % of 10.50 is 3.49965 and 33.34 % is 3.5007; both round to 3.50.
    EXPECT_DOUBLE_EQ(centavos[0].monto, 3.50);
    EXPECT_DOUBLE_EQ(centavos[2].monto, 3.50);
    // A group at 0 is left out.
    const auto sinCero = lineasReparto(0.01, grupos(2), {{QStringLiteral("g1"), 100}, {QStringLiteral("g2"), 0}});
    ASSERT_EQ(sinCero.size(), 1u);
    EXPECT_DOUBLE_EQ(sinCero[0].monto, 0.01);
}

// Lets the double-click interval run out, with 50 ms to spare, so that the next click falls
// outside it. Events are still handled during the wait, so a dialog that has just opened can go on
// settling.
void esperarGuardia() {
    QTest::qWait(QApplication::doubleClickInterval() + 50);
}

// Takes the common button base because the dialog is closed with a QToolButton and its other
// buttons are QPushButtons. A failed assertion here leaves only this helper, not the test that
// called it.
void clic(QAbstractButton* b) {
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
}

class ModalRepartoTest : public ::testing::Test {
protected:
    // The window must be shown before the dialog opens in it, since its width decides between
    // dialog and sheet. The result is taken before the wait, so the tests can later check whether
    // it finished.
    void abrir(int ancho, const std::vector<ProrrateoItem>& actual, int nGrupos, double monto) {
        ventana = std::make_unique<QWidget>();
        ventana->resize(ancho, 820);
        ventana->show();
        hoja = ModalRepartoProrrateo::show(ventana.get(), actual, grupos(nGrupos), monto,
                                           [this](const std::vector<ProrrateoItem>& l) { confirmadas = l; });
        resultado = hoja->result();
        esperarGuardia();
        modal = ventana->findChild<ModalRepartoProrrateo*>();
        ASSERT_NE(modal, nullptr);
    }
    // The tests index this list by group, c[0] being g1, so they depend on the fields being found
    // in the order of the groups.
    std::vector<QLineEdit*> campos() const {
        auto lista = modal->findChildren<QLineEdit*>(QStringLiteral("porcentajeGrupo"));
        return {lista.begin(), lista.end()};
    }
    QStringList montos() const {
        QStringList textos;
        for (QLabel* l : modal->findChildren<QLabel*>(QStringLiteral("montoGrupo"))) {
            textos << l->text();
        }
        return textos;
    }
    QString estado() const { return modal->findChild<QLabel*>(QStringLiteral("textoEstadoReparto"))->text(); }
    QPushButton* confirmar() const { return modal->findChild<QPushButton*>(QStringLiteral("confirmarReparto")); }
    // Replaces the content with real key events, so the dialog recalculates as it does for a
    // person typing. It goes through the stages in between: "150" passes an empty field, "1" and
    // "15" first.
    void escribir(QLineEdit* campo, const char* texto) {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, texto);
    }

    std::unique_ptr<QWidget> ventana;
    // Not owned here, and neither is modal below; both are set by abrir and must not be used
    // before it has run.
    BottomSheet* hoja = nullptr;
    QFuture<QVariant> resultado;
    ModalRepartoProrrateo* modal = nullptr;
    // Without a value until the dialog calls back, which lets a test tell a closed dialog from one
    // confirmed with an empty list.
    std::optional<std::vector<ProrrateoItem>> confirmadas;
};

TEST_F(ModalRepartoTest, ThreeGroupsStartEqualAndConfirmTheirShares) {
    // 750 is the narrowest width that gives the 480 wide dialog; the next test opens at 749 and
    // gets the sheet.
    abrir(750, {}, 3, 1000);
    EXPECT_EQ(hoja->panel()->width(), 480);
    const auto c = campos();
    ASSERT_EQ(c.size(), 3u);
    // The fields show one decimal while the stored percentages keep two. That is why all three
    // read 33.3, yet the last amount is ten centavos higher.
    EXPECT_EQ(c[0]->text(), "33.3");
    EXPECT_EQ(c[2]->text(), "33.3");
    EXPECT_EQ(montos(), QStringList({"$333.30", "$333.30", "$333.40"}));
    EXPECT_EQ(estado(), QString::fromUtf8("Distribución exacta: 100.0%"));
    EXPECT_TRUE(confirmar()->isEnabled());
    test::saveScreenshot(*ventana, QStringLiteral("erp_reparto_dialogo"));

    // Real keys: 150 is held at 100 while the field keeps what was typed; the sum is then off.
    escribir(c[0], "150");
    EXPECT_EQ(c[0]->text(), "150");
    EXPECT_DOUBLE_EQ(modal->porcentajes().at(QStringLiteral("g1")), 100);
    // 100 + 33.33 + 33.34 is 166.67, shown with one decimal.
    EXPECT_EQ(estado(), "Debe sumar 100% (Actual: 166.7%)");
    EXPECT_FALSE(confirmar()->isEnabled());
    // The button is disabled, so the click must do nothing and the result must stay open.
    clic(confirmar());
    EXPECT_FALSE(resultado.isFinished());
    test::saveScreenshot(*ventana, QStringLiteral("erp_reparto_invalido"));

    // 50 and 49.96 with the third at 0 pass; the group at 0 is left out.
    escribir(c[0], "50");
    escribir(c[1], "49.96");
    escribir(c[2], "0");
    EXPECT_TRUE(confirmar()->isEnabled());
    // 50 + 49.94 is 99.94: just outside the tolerance, and shown rounded as 99.9.
    escribir(c[1], "49.94");
    EXPECT_EQ(estado(), "Debe sumar 100% (Actual: 99.9%)");
    EXPECT_FALSE(confirmar()->isEnabled());
    escribir(c[1], "50");
    clic(confirmar());
    ASSERT_TRUE(test::waitUntil([&] { return resultado.isFinished(); }, 5000));
    ASSERT_TRUE(confirmadas.has_value());
    ASSERT_EQ(confirmadas->size(), 2u);
    EXPECT_EQ((*confirmadas)[1].idGrupo, "g2");
    EXPECT_DOUBLE_EQ((*confirmadas)[1].porcentaje, 50);
    EXPECT_DOUBLE_EQ((*confirmadas)[1].monto, 500);
}

TEST_F(ModalRepartoTest, AStartingSplitWithAMissingGroupAndEqualPartsInASheet) {
    abrir(749, {linea("g1", 30), linea("fuera", 70)}, 2, 10.50);
    // The sheet sits on the window's lower edge. QRect::bottom() is the last row inside the
    // rectangle, hence the 1 taken off the height.
    EXPECT_EQ(hoja->panel()->geometry().bottom(), ventana->height() - 1);
    const auto c = campos();
    EXPECT_EQ(c[0]->text(), "30.0");
    EXPECT_EQ(c[1]->text(), "0.0");
    // 30 % of 10.50 is 3.15. g2 was not in the starting split, so it opens at 0 instead of taking
    // an equal part.
    EXPECT_EQ(montos(), QStringList({"$3.15", "$0.00"}));
    EXPECT_EQ(estado(), QString::fromUtf8("Distribución exacta: 100.0%")) << "the missing group's share counts";
    test::saveScreenshot(*ventana, QStringLiteral("erp_reparto_hoja"));
    clic(modal->findChild<QPushButton*>(QStringLiteral("partesIguales")));
    // The same field pointers are read again after the click, so equal parts must rewrite the
    // existing fields rather than rebuild the rows.
    EXPECT_EQ(c[0]->text(), "50.0");
    EXPECT_EQ(modal->porcentajes().count(QStringLiteral("fuera")), 0u) << "equal parts drop the missing group";
    EXPECT_EQ(montos(), QStringList({"$5.25", "$5.25"}));
    // Closing returns nothing.
    clic(modal->findChild<QToolButton*>(QStringLiteral("cerrar")));
    ASSERT_TRUE(test::waitUntil([&] { return resultado.isFinished(); }, 5000));
    EXPECT_FALSE(confirmadas.has_value());
}

TEST_F(ModalRepartoTest, NoGroupsCannotBeConfirmed) {
    abrir(1000, {}, 0, 100);
    EXPECT_EQ(estado(), "Debe sumar 100% (Actual: 0.0%)");
    EXPECT_FALSE(confirmar()->isEnabled());
    // Equal parts over no groups is an empty split whose sum stays 0, so the button must neither
    // fail nor make the dialog confirmable.
    clic(modal->findChild<QPushButton*>(QStringLiteral("partesIguales")));
    EXPECT_EQ(estado(), "Debe sumar 100% (Actual: 0.0%)");
}

} // namespace
} // namespace korvel::ui::erp
