// The menu review's product dialog as a person corrects a product read at $0: a click at the left edge of the
// base price, a variant's price and an option's extra price (each showing "0.0"), then the digits. What is saved is
// what was typed; a comma gives no number, so the base price stays as it came and a row's price is 0.

#include "app/presentation/screens/auth/widgets/menu_onboarding/edit_extracted_product_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace korvel::ui {
namespace {

domain::ProductoExtraido enCero() {
    domain::ProductoExtraido p;
    p.nombre = QStringLiteral("Tacos de suadero");
    p.variantes = {{QStringLiteral("Orden"), 0.0}};
    domain::GrupoModificadoresExtraido g;
    g.nombreGrupo = QStringLiteral("Salsas");
    g.opciones = {{QStringLiteral("Verde"), 0.0}};
    p.modificadores = {g};
    return p;
}

struct Correccion {
    const char* base;
    const char* variante;
    const char* opcion;
    double guardaBase;
    double guardaVariante;
    double guardaOpcion;
};

class EditExtractedProductTest : public ::testing::TestWithParam<Correccion> {};

TEST_P(EditExtractedProductTest, SavesWhatIsTypedAtTheLeftEdge) {
    const Correccion& c = GetParam();
    QWidget ventana;
    ventana.resize(900, 800);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    domain::ProductoExtraido producto = enCero();
    producto.precioBase = 0.0;
    std::optional<domain::ProductoExtraido> guardado;
    bool cerrado = false;
    auto* d = EditExtractedProductDialog::show(&ventana, producto, [&](std::optional<domain::ProductoExtraido> r) {
        guardado = std::move(r);
        cerrado = true;
    });
    QTest::qWait(QApplication::doubleClickInterval() + 50); // past the dialog's click guard
    const QList<QLineEdit*> filas = d->findChildren<QLineEdit*>(QStringLiteral("precioFila"));
    ASSERT_EQ(filas.size(), 2);
    const std::pair<QLineEdit*, const char*> campos[] = {
        {d->campoPrecio(), c.base}, {filas[0], c.variante}, {filas[1], c.opcion}};
    for (const auto& [campo, teclas] : campos) {
        ASSERT_EQ(campo->text(), QStringLiteral("0.0"));
        QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(2, campo->height() / 2));
        QTest::keyClicks(campo, QString::fromLatin1(teclas));
        EXPECT_EQ(campo->text(), QString::fromLatin1(teclas));
    }
    QTest::mouseClick(d->botonGuardar(), Qt::LeftButton);
    ASSERT_TRUE(cerrado);
    ASSERT_TRUE(guardado.has_value());
    EXPECT_DOUBLE_EQ(guardado->precioBase, c.guardaBase);
    EXPECT_DOUBLE_EQ(guardado->variantes.at(0).precio, c.guardaVariante);
    EXPECT_DOUBLE_EQ(guardado->modificadores.at(0).opciones.at(0).precioExtra, c.guardaOpcion);
}

INSTANTIATE_TEST_SUITE_P(MenuReview, EditExtractedProductTest,
                         ::testing::Values(Correccion{"350", "45", "15", 350, 45, 15},
                                           Correccion{"10.50", "159.99", "0.01", 10.50, 159.99, 0.01},
                                           Correccion{"12,5", "1,500", "2,5", 0, 0, 0}));

} // namespace
} // namespace korvel::ui
