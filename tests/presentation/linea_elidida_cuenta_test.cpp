// The account cards' one-line texts: cut with "…" and a tooltip when narrow, whole when they fit, and a pixel
// above and below the text so the cards' rows keep their height.
#include "app/core/theme/app_fonts.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/cuenta_tarjetas_kit.h"
#include "app/presentation/widgets/etiqueta_elidida.h"
#include "tests/support/qstring_printer.h"

#include <QHBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

struct Ancho {
    int px;
    bool cortada;
};

class LineaElididaCuentaTest : public ::testing::TestWithParam<Ancho> {};

TEST_P(LineaElididaCuentaTest, CutsAtItsWidthAndKeepsTheRowHeight) {
    const QString nombre = QStringLiteral("Rosa Elena Paz de la Fuente Núñez");
    QWidget fila;
    auto* h = new QHBoxLayout(&fila);
    h->setContentsMargins(0, 0, 0, 0);
    EtiquetaElidida* linea = cuenta_tarjetas::lineaElidida(nombre, core::AppFonts::font(18, core::FontWeight::bold),
                                                           theme::Rol::textoPrincipal, QStringLiteral("nombreCliente"));
    h->addWidget(linea);
    fila.resize(GetParam().px, 60);
    fila.show();
    fila.layout()->activate();

    EXPECT_EQ(linea->height(), linea->fontMetrics().height() + 2);
    EXPECT_EQ(linea->minimumSizeHint().height(), linea->fontMetrics().height() + 2);
    EXPECT_EQ(linea->minimumWidth(), 24);
    EXPECT_EQ(linea->text().endsWith(u'…'), GetParam().cortada) << linea->text().toStdString();
    EXPECT_EQ(linea->toolTip(), GetParam().cortada ? nombre : QString());
    EXPECT_EQ(linea->textoCompleto(), nombre);
}

INSTANTIATE_TEST_SUITE_P(Anchos, LineaElididaCuentaTest, ::testing::Values(Ancho{120, true}, Ancho{900, false}));

} // namespace
} // namespace korvel::ui
