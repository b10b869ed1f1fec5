// Every money label of the screens, fed the same amounts: whole amounts may drop ".00", centavos never go.
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/domain/entities/erp/erp_configuracion.h"
#include "app/domain/entities/marketing/cupon.h"
#include "app/presentation/screens/caja/corte_caja_rules.h"
#include "app/presentation/screens/catalogo/catalogo_lista_reglas.h"
#include "app/presentation/screens/empleados/nominas/nominas_reglas.h"
#include "app/presentation/screens/erp/categorias/reglas_categorias.h"
#include "app/presentation/screens/marketing/marketing_textos.h"
#include "app/presentation/tablet/tablet_layout_rules.h"
#include "app/presentation/widgets/pos/cart/cart_views_rules.h"
#include "app/presentation/widgets/pos/product_card_values.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace korvel::ui {
namespace {

// One amount with its two expected readings. They differ only when there are no centavos: 3500
// reads "$3,500" or "$3,500.00", while 82.50 reads "$82.50" in both.
struct Monto {
    double pesos;
    const char* entero; // a label that shows whole pesos
    const char* dosDecimales;
};

// Covers zero, amounts under one peso, the thousands comma and negatives, whose sign goes before
// the "$".
const std::vector<Monto> kMontos{
    {0, "$0", "$0.00"},
    {0.5, "$0.50", "$0.50"},
    {0.01, "$0.01", "$0.01"},
    {82.50, "$82.50", "$82.50"},
    {97.50, "$97.50", "$97.50"},
    {1234.5, "$1,234.50", "$1,234.50"},
    {2350.75, "$2,350.75", "$2,350.75"},
    {3500, "$3,500", "$3,500.00"},
    {-0.5, "-$0.50", "-$0.50"},
    {-13.20, "-$13.20", "-$13.20"},
    {-3500, "-$3,500", "-$3,500.00"},
};

// One label under test: how to get its text for an amount, and how that text is built around the
// formatted money. Entries that leave out the last member expect the bare amount.
struct Etiqueta {
    const char* nombre;
    // When false, the test skips the negative amounts for this label.
    bool admiteNegativo;
    std::function<QString(double)> texto;
    // What the label reads for an amount, from the formatter's whole-peso text.
    std::function<QString(const QString&)> esperado = [](const QString& monto) { return monto; };
};

// Sets no variants, so the price under test is the base price unless the caller adds some.
domain::Producto productoA(double precio) {
    domain::Producto p;
    p.id = QStringLiteral("p");
    p.nombre = QStringLiteral("Flan");
    p.precioBase = precio;
    return p;
}

// The list is built on the first call and shared afterwards, so the returned reference stays valid
// for the whole test.
const std::vector<Etiqueta>& etiquetas() {
    static const std::vector<Etiqueta> lista{
        {"formatMetaMoney", true, [](double m) { return core::formatMetaMoney(m); }},
        {"tarjeta de producto", true, [](double m) { return textoPrecioTarjeta(productoA(m), std::nullopt, {}); }},
        {"tarjeta con variantes", true,
         [](double m) {
             // The base price is 0 and the variants cost m and m + 100, so the label must start
             // from the cheaper variant: for 82.50 they are 82.50 and 182.50, and the text is
             // "Desde $82.50".
             auto p = productoA(0);
             domain::ProductoVariante a;
             a.precio = m;
             domain::ProductoVariante b;
             b.precio = m + 100;
             p.variantes = {a, b};
             return textoPrecioTarjeta(p, std::nullopt, {});
         },
         [](const QString& monto) { return QStringLiteral("Desde ") + monto; }},
        {"botón del carrito", true,
         [](double m) {
             // The button's text is read through primario without a check, so elegirCta must
             // return a primary action for this state.
             cart::EstadoCta e;
             e.total = m;
             e.editando = true;
             return cart::elegirCta(e).primario->texto;
         },
         [](const QString& monto) { return QStringLiteral("Guardar cambios · ") + monto; }},
        {"lista del catálogo", true, [](double m) { return catalogo_lista::precioMostrado(productoA(m)); }},
        {"barra de la tableta", true, [](double m) { return tablet::dineroRail(m); }},
        {"contador de monedas", false, [](double m) { return corte::etiquetaDenominacion(m); }},
        {"botón de bono", false,
         [](double m) {
             // The bonus is switched on along with its amount, so the button has a bonus to show.
             domain::ErpConfiguracion c;
             c.bonoPuntualidadActivo = true;
             c.bonoPuntualidadMonto = m;
             return nominas::textoBotonBono(c);
         },
         [](const QString& monto) { return QStringLiteral("Bono ") + monto; }},
        {"total de la categoría", true, [](double m) { return erp::totalTituloDetalle(core::aCentavos(m)); },
         [](const QString& monto) {
             // Zero is the one amount whose text is "$0", and it expects a trailing space instead
             // of the currency: "$0 " against "$0.50 MXN" for 0.5.
             return monto + (monto == QStringLiteral("$0") ? QStringLiteral(" ") : QStringLiteral(" MXN"));
         }},
        {"cupón de monto", false,
         [](double m) {
             // The discount type is set to "monto" so that valor is read as money.
             domain::Cupon c;
             c.tipoDescuento = QStringLiteral("monto");
             c.valor = m;
             return textoDescuentoCupon(c);
         }},
    };
    return lista;
}

TEST(EtiquetasDinero, EveryLabelKeepsTheCentavosOfEveryAmount) {
    for (const Monto& m : kMontos) {
        // The two-decimal formatter is checked once per amount, negatives included, apart from the
        // labels.
        EXPECT_EQ(core::formatMoney(m.pesos), QString::fromUtf8(m.dosDecimales)) << m.pesos;
        for (const Etiqueta& e : etiquetas()) {
            if (m.pesos < 0 && !e.admiteNegativo) {
                continue;
            }
            // The expected text starts from the whole-peso form and passes through the label's own
            // wrapping: 3500 on the bonus button gives "Bono $3,500".
            EXPECT_EQ(e.texto(m.pesos), e.esperado(QString::fromUtf8(m.entero))) << e.nombre << " " << m.pesos;
        }
    }
}

} // namespace
} // namespace korvel::ui
