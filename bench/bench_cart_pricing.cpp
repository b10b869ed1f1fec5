// Pricing a large cart: the cart's totals add up every line's amount on each change, and a scheduled
// price rule is checked and applied to each product put in the cart.

#include "app/domain/entities/carrito/cart_item.h"
#include "app/domain/entities/precios/regla_precio_programado.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace korvel::domain;

CartItem linea(int i) {
    CartItem item;
    item.producto.id = QStringLiteral("producto-%1").arg(i);
    item.producto.precioBase = 20 + i % 50;
    item.qty = 1 + i % 7;
    for (int o = 0; o < i % 4; ++o) {
        item.opciones.push_back(
            {QStringLiteral("op-%1").arg(o), QStringLiteral("g"), QStringLiteral("Extra"), 5, true});
    }
    switch (i % 4) {
    case 1: {
        GrupoPersonalizacion grupo;
        grupo.vincularCantidad = true;
        item.producto.gruposPersonalizacion.push_back(grupo);
        break;
    }
    case 2: {
        ProductoPaquete paquete;
        paquete.cantidad = 3;
        paquete.precio = 50;
        item.paquete = paquete;
        break;
    }
    case 3:
        item.producto.unidadMedida = QStringLiteral("kg");
        item.pesoGramos = 250 + i % 500;
        break;
    default:
        break;
    }
    return item;
}

void BM_TotalDelCarrito(benchmark::State& state) {
    std::vector<CartItem> carrito;
    for (int i = 0; i < state.range(0); ++i) {
        carrito.push_back(linea(i));
    }
    for (auto _ : state) {
        double total = 0;
        for (const CartItem& item : carrito) {
            total += item.subtotal() + item.precioUnitario();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TotalDelCarrito)->Arg(100)->Arg(1000);

void BM_ReglaProgramada(benchmark::State& state) {
    ReglaPrecioProgramado regla;
    regla.diasSemana = {5, 6};
    regla.horaInicio = QStringLiteral("22:00:00");
    regla.horaFin = QStringLiteral("02:00:00");
    regla.tipoAjuste = TipoAjustePrecio::descuento;
    regla.valor = 15;
    const QDateTime momento(QDate(2025, 3, 8), QTime(1, 30));
    for (auto _ : state) {
        double suma = 0;
        for (int i = 0; i < state.range(0); ++i) {
            if (regla.estaActivaEn(momento)) {
                suma += regla.calcularPrecioAjustado(20 + i % 50) + regla.calcularPrecioModificadorAjustado(5);
            }
        }
        benchmark::DoNotOptimize(suma);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReglaProgramada)->Arg(1000);

} // namespace
