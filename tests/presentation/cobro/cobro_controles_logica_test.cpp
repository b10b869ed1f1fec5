/*
 * Checks the checkout's rules that need no widget: filtering typed amounts, suggesting cash
 * amounts, wording buttons and panels, identifying customers and validating coupons. Nearly every
 * test is a table of inputs and exact results, and the functions take plain values and return a
 * text, a list or a small struct. Where several conditions can hold at once, the rows are chosen
 * so that they overlap and show which one wins. The phone and tablet faces format the same totals
 * differently, so both are compared.
 */
#include "app/presentation/providers/cobro/cobro_controles_logica.h"
#include "app/presentation/widgets/filtro_monto.h"

#include <gtest/gtest.h>

namespace korvel::ui::cobro {
namespace {

using domain::MetodoPago;
using domain::TipoEntrega;

TEST(CobroControlesTest, AmountFilterKeepsTheValidPrefix) {
    // Reading stops at the first character that cannot continue an amount, and nothing after it is
    // looked at: "1,000" gives 1, not 1000. One point and two decimals are allowed, a lone "."
    // stays so that ".55" can be typed, and leading zeros are kept. Full-width digits are refused
    // although Unicode counts them as digits.
    const struct {
        const char* entrada;
        const char* salida;
    } casos[] = {{"12.345", "12.34"}, {"12.3.4", "12.3"}, {"1,000", "1"}, {"abc", ""},
                 {".", "."},          {"12a", "12"},      {"", ""},       {".55", ".55"},
                 {"100.", "100."},    {"-5", ""},         {"１２", ""},   {"007.10", "007.10"},
                 {"9 9", "9"}};
    for (const auto& c : casos) {
        EXPECT_EQ(ui::prefijoMontoValido(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.salida)) << c.entrada;
    }
}

// The worked values: amount to charge -> quick amounts / denominations.
TEST(CobroControlesTest, QuickAmountsAndDenominations) {
    // The quick amounts are the total rounded up to 50, to 100, that hundred plus 100, and the
    // total rounded up to 500, without repeats. So 520 gives 550, 600, 700 and 1000, while 1000
    // gives just 1000 and 1100. An exact total may appear here, but not among the bills.
    const struct {
        double total;
        std::vector<int> rapidos;
        std::vector<double> billetes;
    } casos[] = {
        {0, {0, 100}, {20, 50, 100, 200}},
        {15, {50, 100, 200, 500}, {20, 50, 100, 200}},
        {35, {50, 100, 200, 500}, {50, 100, 200, 500}},
        {150, {150, 200, 300, 500}, {200, 250, 300, 400}},
        {200, {200, 300, 500}, {250, 300, 350, 400}},
        {520, {550, 600, 700, 1000}, {550, 600, 650, 700}},
        {1000, {1000, 1100}, {1050, 1100, 1150, 1200}},
        {1234.5, {1250, 1300, 1400, 1500}, {1250, 1300, 1350, 1400}},
        {999.99, {1000, 1100}, {1000, 1050, 1100, 1150}},
        {25000, {25000, 25100}, {25050, 25100, 25150, 25200}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(montosRapidos(c.total), c.rapidos) << c.total;
        const auto billetes = denominacionesInteligentes(c.total);
        EXPECT_EQ(billetes, c.billetes) << c.total;
        // An assert, because the screen has four bill buttons to fill whatever the total is.
        ASSERT_EQ(billetes.size(), 4u);
        for (const double b : billetes) {
            // Strictly greater: a bill equal to the total would need no change. That is why 200
            // starts at 250 here while the quick amounts start at 200.
            EXPECT_GT(b, c.total);
        }
    }
    // These labels carry no thousands separator, and decimals appear only when there are some. The
    // plain text drops the currency sign as well, so that it can go into the amount field.
    EXPECT_EQ(etiquetaDenominacion(250), "$250");
    EXPECT_EQ(etiquetaDenominacion(1234.5), "$1234.50");
    EXPECT_EQ(textoDenominacion(1000), "1000");
}

TEST(CobroControlesTest, ConfirmButtonFirstMatchingRow) {
    // The rows follow the order in which the conditions are tried. Processing beats a partial
    // payment, and a partial payment beats the method, so a card and a credit sale both read as
    // "abono". A cash payment of 95 against 100 has a change of -5, which is shown as $0 and never
    // as a negative amount.
    const struct {
        bool procesando;
        bool puede;
        bool parcial;
        MetodoPago metodo;
        double recibido;
        double cambio;
        double total;
        bool soloComida;
        const char* etiqueta;
        Tono tono;
        // Taken from the second flag, except while processing, when the button is disabled even
        // though that flag is true.
        bool habilitado;
    } casos[] = {
        {true, true, true, MetodoPago::efectivo, 50, -50, 100, false, "Procesando…", Tono::azul, false},
        {false, true, true, MetodoPago::tarjeta, 50, -50, 100, false, "Registrar abono de $50", Tono::ambar, true},
        {false, true, true, MetodoPago::credito, 1234.5, 0, 2000, false, "Registrar abono de $1,234.50", Tono::ambar,
         true},
        {false, false, false, MetodoPago::credito, 0, 0, 100, false, "Confirmar Venta a Crédito", Tono::indigo, false},
        {false, true, false, MetodoPago::efectivo, 95, -5, 100, false, "Confirmar y dar $0 de cambio", Tono::verde,
         true},
        {false, true, false, MetodoPago::efectivo, 112.5, 12.5, 100, false, "Confirmar y dar $12.50 de cambio",
         Tono::verde, true},
        {false, true, false, MetodoPago::transferencia, 0, 0, 210, true, "Confirmar solo comida de $210", Tono::verde,
         true},
        {false, true, false, MetodoPago::tarjeta, 0, 0, 1500, false, "Confirmar pago de $1,500", Tono::verde, true},
    };
    for (const auto& c : casos) {
        const auto b =
            botonConfirmar(c.procesando, c.puede, c.parcial, c.metodo, c.recibido, c.cambio, c.total, c.soloComida);
        EXPECT_EQ(b.etiqueta, QString::fromUtf8(c.etiqueta));
        EXPECT_EQ(b.tono, c.tono) << c.etiqueta;
        EXPECT_EQ(b.habilitado, c.habilitado) << c.etiqueta;
    }
}

TEST(CobroControlesTest, SplitPanelAndChangeBoxTexts) {
    // The remainder is worked out inside: 500.5 - 300 = 200.50. The last flag only chooses who
    // collects it, so it makes no difference in the third call, where the payment is not partial.
    EXPECT_EQ(textoSplitManager(MetodoPago::transferencia, 300, 500.5, true, true),
              "Se registrará un abono de $300.00. El restante de $200.50 lo cobrará el repartidor.");
    EXPECT_EQ(textoSplitManager(MetodoPago::transferencia, 300, 500.5, true, false),
              "Se registrará un abono de $300.00. Saldo restante por liquidar: $200.50.");
    EXPECT_EQ(textoSplitManager(MetodoPago::transferencia, 500.5, 500.5, false, true),
              "Escribe una cantidad menor para abonar o confirma el pago total transferido a la cuenta bancaria.");
    EXPECT_EQ(textoSplitManager(MetodoPago::tarjeta, 100, 250, true, false),
              "Se registrará un abono con tarjeta de $100.00. Saldo restante: $150.00.");
    EXPECT_EQ(textoSplitManager(MetodoPago::tarjeta, 0, 250, false, false),
              "Escribe una cantidad para abonar o confirma el cobro en terminal bancaria / CLIP.");
    // Cash has no split text, and the empty answer is what lets the panel disappear.
    EXPECT_EQ(textoSplitManager(MetodoPago::efectivo, 0, 250, false, false), "");

    // Nothing received is a state of its own: the box stays neutral at $0.00 although the
    // difference is -100. Once something is received the sign decides, and a shortage of -35.5 is
    // shown as a positive 35.50 under another title.
    const struct {
        double recibido;
        double diferencia;
        const char* titulo;
        const char* monto;
        Tono tono;
    } cajas[] = {{0, -100, "CAMBIO", "$0.00", Tono::neutro},
                 {100, 0, "CAMBIO / FERIA", "$0", Tono::verde},
                 {64.5, -35.5, "FALTAN", "$35.50", Tono::rojo},
                 {2000, 1500, "CAMBIO / FERIA", "$1,500", Tono::verde}};
    for (const auto& c : cajas) {
        const auto caja = cajaCambio(c.recibido, c.diferencia);
        EXPECT_EQ(caja.titulo, c.titulo);
        EXPECT_EQ(caja.monto, c.monto);
        EXPECT_EQ(caja.tono, c.tono);
    }
}

TEST(CobroControlesTest, CustomerIdentificationAndCreditCard) {
    // A generic name does not identify anyone, in capitals either, but one good field is enough. A
    // phone needs seven characters after trimming: " 123456 " is eight long as typed, yet only six
    // count. Blank ids and names are the same as missing ones.
    const struct {
        const char* nombre;
        const char* telefono;
        const char* id;
        bool identificado;
    } casos[] = {{"Cliente Mostrador", nullptr, nullptr, false},
                 {"Deuda General", nullptr, nullptr, false},
                 {"Ferretería Sur", nullptr, nullptr, true},
                 {nullptr, "1234567", nullptr, true},
                 {nullptr, " 123456 ", nullptr, false},
                 {nullptr, nullptr, " c1 ", true},
                 {"MOSTRADOR", "55", " ", false},
                 {" ", nullptr, nullptr, false}};
    // Keeps null apart from an empty text, so the rows can test both an unset field and one
    // holding just spaces.
    const auto opt = [](const char* s) { return s ? std::optional<QString>(QString::fromUtf8(s)) : std::nullopt; };
    for (const auto& c : casos) {
        EXPECT_EQ(tieneCliente(opt(c.nombre), opt(c.telefono), opt(c.id)), c.identificado)
            << (c.nombre ? c.nombre : "-") << "|" << (c.telefono ? c.telefono : "-");
    }
    // With no name the title is built from the phone exactly as passed, spaces included, while the
    // line below it shows the phone trimmed.
    const auto sinNombre = tarjetaCredito(std::nullopt, QStringLiteral(" 5512345678 "), std::nullopt);
    EXPECT_TRUE(sinNombre.identificado);
    EXPECT_EQ(sinNombre.titulo, "Cliente  5512345678 ");
    EXPECT_EQ(sinNombre.telefono, "Tel: 5512345678");
    const auto conNombre = tarjetaCredito(QStringLiteral(" Ana "), std::nullopt, QStringLiteral("c1"));
    EXPECT_EQ(conNombre.titulo, "Ana");
    EXPECT_EQ(conNombre.telefono, "");
    const auto falta = tarjetaCredito(QStringLiteral("Mostrador"), std::nullopt, std::nullopt);
    EXPECT_FALSE(falta.identificado);
    EXPECT_EQ(falta.titulo, QString::fromUtf8("Identificación requerida"));
}

// Builds an active coupon with stock left, so that a test fails only for what it changes. Without
// a customer the coupon is open to everyone.
domain::Cupon cupon(const char* codigo, double valor, double minima = 0, const char* cliente = nullptr) {
    domain::Cupon c;
    c.idCupon = QStringLiteral("cup-1");
    c.codigo = QString::fromUtf8(codigo);
    c.tipoDescuento = QStringLiteral("monto");
    c.valor = valor;
    c.compraMinima = minima;
    c.activo = true;
    c.stockMaximo = 100;
    if (cliente) {
        c.idCliente = QString::fromUtf8(cliente);
    }
    return c;
}

// The coupon tests run in their order: the first failing one names the error.
TEST(CobroControlesTest, CouponTestsInOrder) {
    // Each coupon breaks more than one rule on purpose. clienteVencido, used offline by c2, is a
    // customer coupon, expired and someone else's all at once, and the offline error must be the
    // one reported.
    auto vencido = cupon("VIEJO", 50);
    vencido.activo = false;
    auto clienteVencido = cupon("SUYO", 50, 0, "c1");
    clienteVencido.activo = false;
    const struct {
        std::optional<domain::Cupon> cupon;
        bool enLinea;
        const char* cliente;
        // 499.99 is one centavo under the minimum of 500, which pins the limit. No discount is
        // checked last, so a coupon worth 0 gets there only after passing the rest.
        double subtotal;
        const char* error;
        double descuento;
    } casos[] = {
        {std::nullopt, true, nullptr, 100, "Cupón no encontrado", 0},
        {cupon("SUYO", 50, 0, "c1"), false, "c1", 100, "Los cupones de cliente no son válidos offline", 0},
        {clienteVencido, false, "c2", 100, "Los cupones de cliente no son válidos offline", 0},
        {cupon("SUYO", 50, 0, "c1"), true, "c2", 100, "Este cupón es exclusivo para otro cliente", 0},
        {vencido, true, nullptr, 100, "El cupón ha expirado o está inactivo", 0},
        {cupon("MIN", 50, 500), true, nullptr, 499.99, "Compra mínima requerida: $500", 0},
        {cupon("CERO", 0), true, nullptr, 100, "Este cupón no aplica descuento sobre este subtotal", 0},
        {cupon("APERTURA50", 50), false, nullptr, 100, nullptr, 50},
        {cupon("SUYO", 30, 0, "c1"), true, "c1", 100, nullptr, 30},
    };
    for (const auto& c : casos) {
        const auto r =
            validarCupon(c.cupon, c.enLinea, c.cliente ? std::optional<QString>(c.cliente) : std::nullopt, c.subtotal);
        if (c.error) {
            // An assert, because std::get on the wrong alternative throws and would hide which row
            // failed.
            ASSERT_TRUE(std::holds_alternative<QString>(r)) << c.error;
            EXPECT_EQ(std::get<QString>(r), QString::fromUtf8(c.error));
        } else {
            ASSERT_TRUE(std::holds_alternative<CuponAceptado>(r));
            EXPECT_NEAR(std::get<CuponAceptado>(r).descuento, c.descuento, 1e-9);
        }
    }
    EXPECT_EQ(normalizarCodigoCupon(QStringLiteral("  apertura50 ")), "APERTURA50");
    // The notice rounds to whole pesos, so 49.6 reads as $50. The discount itself is a separate
    // value and is not rounded here.
    EXPECT_EQ(avisoCuponAplicado(cupon("APERTURA50", 50), 49.6), QString::fromUtf8("Cupón \"APERTURA50\" aplicado. "
                                                                                   "Descuento: -$50"));
}

TEST(CobroControlesTest, TitlesTotalsPointsAndSwitchTexts) {
    EXPECT_EQ(tituloEditorMonto(MetodoPago::efectivo), "Ingresar Efectivo Recibido");
    EXPECT_EQ(tituloEditorMonto(MetodoPago::transferencia), "Ingresar Monto Transferido");
    EXPECT_EQ(tituloEditorMonto(MetodoPago::tarjeta), "Ingresar Monto con Tarjeta");
    // The count includes the main sale: one plus two additional ones makes three.
    EXPECT_EQ(tituloCobroConjunto("101", {"102", "103"}), "Cobrar 3 Pedidos (#101, #102, #103)");

    // The total shown is the balance plus what was paid before, 150.50 + 200 = 350.50. The phone
    // drops zero decimals ($200) and the tablet keeps them ($200.00), which is why the same inputs
    // need two expectations.
    const auto telefono = textosTotalCard(150.5, true, 200, TipoEntrega::domicilio, 40, MetodoPago::efectivo, false);
    EXPECT_EQ(telefono.titulo, "SALDO A COBRAR (DIFERENCIA)");
    EXPECT_EQ(telefono.pagadoAntes, QString::fromUtf8("Pagado antes $200 · Total $350.50"));
    EXPECT_EQ(telefono.monto, "$150.50");
    EXPECT_EQ(telefono.notas, QStringList{QString::fromUtf8("El cobro al repartidor no incluye el envío (-$40)")});
    const auto tableta =
        textosResumenTotales(150.5, true, 200, TipoEntrega::domicilio, 40, MetodoPago::efectivo, false);
    EXPECT_EQ(tableta.pagadoAntes, QString::fromUtf8("Pagado antes $200.00 · Total $350.50"));
    EXPECT_TRUE(tableta.notas.isEmpty()); // the tablet's driver note is for take-away only
    const auto llevar = textosResumenTotales(850, false, 0, TipoEntrega::llevar, 40, MetodoPago::efectivo, false);
    EXPECT_EQ(llevar.titulo, "TOTAL A COBRAR");
    EXPECT_EQ(llevar.notas, QStringList{QString::fromUtf8("El cobro al repartidor no incluye el envío (-$40.00)")});
    const auto soloComida = textosTotalCard(210, false, 0, TipoEntrega::domicilio, 40, MetodoPago::tarjeta, true);
    EXPECT_EQ(soloComida.notas,
              QStringList{QString::fromUtf8(
                  "Cobrando solo comida · Envío (-$40) lo paga el cliente al repartidor al recibir")});
    EXPECT_EQ(
        textosResumenTotales(210, false, 0, TipoEntrega::domicilio, 40, MetodoPago::tarjeta, true).notas,
        QStringList{QString::fromUtf8("Cobrando solo comida · Envío ($40.00) por pagar al repartidor al recibir")});

    // The fourth argument is received minus total, so 1000 - 850 = 150. In the partial transfer
    // below, 300 - 850 = -550 is shown without its sign, as a balance.
    const auto cambio = cajasResumen(MetodoPago::efectivo, "1000", 1000, 150, 850, false, false);
    ASSERT_TRUE(cambio);
    EXPECT_EQ(cambio->tituloDerecha, "Cambio");
    EXPECT_EQ(cambio->derecha, "$150.00");
    const auto parcial = cajasResumen(MetodoPago::transferencia, "300", 300, -550, 850, true, true);
    EXPECT_EQ(parcial->tituloRecibido, "Monto transferido");
    EXPECT_EQ(parcial->tituloDerecha, "Saldo al repartidor");
    EXPECT_EQ(parcial->derecha, "$550.00");
    // An empty text means nothing has been typed yet, so the -850 is not shown as a debt.
    const auto vacio = cajasResumen(MetodoPago::tarjeta, "", 0, -850, 850, false, false);
    EXPECT_EQ(vacio->recibido, "$0.00");
    EXPECT_EQ(vacio->derecha, "$0.00");
    // Credit receives no money now, so there are no boxes at all rather than boxes with zeros.
    EXPECT_FALSE(cajasResumen(MetodoPago::credito, "", 0, 0, 850, false, false));

    // The redeemed line does not depend on points being left. The equivalence line needs a value
    // above zero, so 350 points worth 0 give a single line.
    EXPECT_EQ(lineasPuntos(0, 0, 120, 12), QStringList{"Canje aplicado: -120 pts (-$12.00 MXN)"});
    EXPECT_EQ(lineasPuntos(350, 350, 0, 0),
              (QStringList{"350 Puntos Korvel disponibles", "Equivalente a $350.00 de descuento"}));
    EXPECT_EQ(lineasPuntos(350, 0, 0, 0), QStringList{"350 Puntos Korvel disponibles"});
    EXPECT_TRUE(lineasPuntos(0, 0, 0, 0).isEmpty());

    // Both conditions are needed: the receipt switch on and a host known to be down.
    EXPECT_EQ(avisoHostApagado(false, QStringLiteral("Caja 2")), "");
    EXPECT_EQ(avisoHostApagado(true, std::nullopt), "");
    EXPECT_EQ(avisoHostApagado(true, QStringLiteral("Caja 2")),
              QString::fromUtf8("Host \"Caja 2\" apagado · Se rechazará si intentas imprimir"));
    // The tax amount comes from the caller and is only formatted. An amount of 0 hides the badge
    // even with the switch on.
    EXPECT_EQ(insigniaIva(true, 12.8), "+16% ($12.80)");
    EXPECT_EQ(insigniaIva(true, 0), "");
    EXPECT_EQ(insigniaIva(false, 12.8), "");
    EXPECT_EQ(subtituloIva(true), "Aumenta 16% al costo y se registra en caja");
}

} // namespace
} // namespace korvel::ui::cobro
