// The cart at the counter: a ticket of 200 lines (variants, options, packages, stock-controlled products)
// with coupon, tip, extra charges, tax and points, priced after one change, and one more line added to it.
// A cashier must feel nothing: each should stay well under a millisecond.

#include "app/presentation/providers/cart/cart_state.h"

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;
using ui::CartState;

domain::Producto producto(int i) {
    domain::Producto p;
    p.id = QStringLiteral("prod-%1").arg(i % 40);
    p.nombre = QStringLiteral("Producto %1").arg(i % 40);
    p.precioBase = 20 + i % 13;
    p.controlarStock = i % 3 == 0;
    p.enStock = 10000;
    for (int v = 0; v < 3; ++v) {
        domain::ProductoVariante variante;
        variante.idVariante = QStringLiteral("var-%1-%2").arg(i % 40).arg(v);
        variante.precio = 25 + v * 5;
        variante.stock = 10000;
        p.variantes.push_back(variante);
    }
    return p;
}

ui::ConfiguracionLinea linea(int i) {
    ui::ConfiguracionLinea c;
    c.producto = producto(i);
    c.variante = c.producto.variantes[static_cast<std::size_t>(i % 3)];
    for (int o = 0; o < i % 4; ++o) {
        domain::OpcionPersonalizacion opcion;
        opcion.id = QStringLiteral("op-%1").arg(o);
        opcion.precioAdicional = 5;
        c.opciones.push_back(opcion);
    }
    c.qty = 1 + i % 7;
    if (i % 10 == 0) {
        domain::ProductoPaquete paquete;
        paquete.cantidad = 6;
        paquete.precio = 99;
        c.paquete = paquete;
        c.qty = 6;
    }
    return c;
}

CartState ticketGrande() {
    CartState cart;
    for (int i = 0; i < 200; ++i) {
        cart.addConfiguracion(linea(i));
    }
    domain::Cupon cupon;
    cupon.tipoDescuento = QStringLiteral("porcentaje");
    cupon.valor = 10;
    cupon.compraMinima = 100;
    cart.setCupon(cupon);
    cart.setPropinaManual(0, 10);
    cart.setModality(domain::OrderModality::domicilio);
    cart.setCargosExtra({{QStringLiteral("a"), QStringLiteral("Servicio"), 0, 5},
                         {QStringLiteral("b"), QStringLiteral("Empaque"), 12, 0}});
    cart.setAplicarIva(true);
    cart.setPuntosFidelidadCliente(0, 100000, 0.5);
    cart.setCanjePuntos(true, false, 500);
    return cart;
}

void BM_PreciarTrasUnCambio(benchmark::State& state) {
    CartState cart = ticketGrande();
    const QString id = cart.items()[100].id;
    bool subir = true;
    for (auto _ : state) {
        if (subir) {
            cart.incrByKey(id);
        } else {
            cart.decByKey(id);
        }
        subir = !subir;
        benchmark::DoNotOptimize(cart.totales());
    }
}
BENCHMARK(BM_PreciarTrasUnCambio)->Unit(benchmark::kMicrosecond);

void BM_AgregarUnaLinea(benchmark::State& state) {
    const CartState base = ticketGrande();
    const ui::ConfiguracionLinea nueva = linea(3); // stock-controlled: the add counts what the cart holds
    CartState cart;
    for (auto _ : state) {
        // A fresh 200-line ticket each time, copied (and the last one dropped) off the clock.
        state.PauseTiming();
        cart = base;
        state.ResumeTiming();
        cart.addConfiguracion(nueva);
        benchmark::DoNotOptimize(cart.totales());
    }
}
BENCHMARK(BM_AgregarUnaLinea)->Unit(benchmark::kMicrosecond);

} // namespace
