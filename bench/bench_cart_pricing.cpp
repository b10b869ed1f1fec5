// Pricing a large cart: the cart's totals add up every line's amount on each change, and a scheduled
// price rule is checked and applied to each product put in the cart. Repricing a 200-line ticket after one
// change must stay under 1 ms: the ticket's totals in centavos, beside the same formulas summed in binary
// doubles (as the cart priced before its money moved to centavos), measured in one run; and the same pair
// interleaved, with the doubles exactly as the cart summed them then (commit cc781ab), aim at most 1.2x.

#include "app/domain/entities/carrito/cart_item.h"
#include "app/domain/entities/precios/regla_precio_programado.h"
#include "app/presentation/providers/cart/cart_state.h"
#include "bench/support/pares.h"

#include <algorithm>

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

korvel::ui::CartState ticket200() {
    korvel::ui::CartState cart;
    for (int i = 0; i < 200; ++i) {
        korvel::ui::ConfiguracionLinea c;
        c.producto.id = QStringLiteral("producto-%1").arg(i % 40);
        c.producto.precioBase = 10.03 + i % 50;
        c.qty = 1 + i % 7;
        for (int o = 0; o < i % 4; ++o) {
            korvel::domain::OpcionPersonalizacion opcion;
            opcion.id = QStringLiteral("op-%1").arg(o);
            opcion.precioAdicional = 5.5;
            c.opciones.push_back(opcion);
        }
        cart.addConfiguracion(c);
    }
    cart.setDescuentoManual(0, 7.5);
    cart.setPropinaManual(0, 10);
    cart.setCargosExtra({{QStringLiteral("a"), QStringLiteral("Servicio"), 0, 5},
                         {QStringLiteral("b"), QStringLiteral("Empaque"), 12.5, 0}});
    cart.setAplicarIva(true);
    return cart;
}

// One line of the ticket goes up or down by one, then `precio` prices the ticket.
template <typename Precio>
void repreciarTrasUnCambio(benchmark::State& state, Precio precio) {
    korvel::ui::CartState cart = ticket200();
    const QString id = cart.items()[100].id;
    bool subir = true;
    for (auto _ : state) {
        if (subir) {
            cart.incrByKey(id);
        } else {
            cart.decByKey(id);
        }
        subir = !subir;
        benchmark::DoNotOptimize(precio(cart));
    }
}

// The ticket's totals, in centavos.
void BM_RepreciarTicket200EnCentavos(benchmark::State& state) {
    repreciarTrasUnCambio(state, [](const korvel::ui::CartState& cart) { return cart.totales(); });
}
BENCHMARK(BM_RepreciarTicket200EnCentavos)->Unit(benchmark::kMicrosecond);

// The same formulas added in binary doubles, unrounded: the yardstick of the centavo pricing.
void BM_RepreciarTicket200EnDobles(benchmark::State& state) {
    repreciarTrasUnCambio(state, [](const korvel::ui::CartState& cart) {
        double subtotal = 0.0;
        for (const CartItem& linea : cart.items()) {
            subtotal += linea.subtotal();
        }
        const double descuento = std::clamp(subtotal * 0.075, 0.0, subtotal);
        const double base = std::max(0.0, subtotal - descuento);
        const double propina = base * 0.10;
        const double cargos = subtotal * 0.05 + 12.5;
        const double iva = base * 0.16;
        return std::max(0.0, subtotal - descuento + propina + cargos + iva);
    });
}
BENCHMARK(BM_RepreciarTicket200EnDobles)->Unit(benchmark::kMicrosecond);

// The ticket's totals as the cart added them before its money moved to centavos (commit cc781ab), from the
// same fields: every figure a binary double, nothing brought to its centavo.
korvel::ui::CartTotales totalesEnDobles(const korvel::ui::CartState& c) {
    korvel::ui::CartTotales t;
    for (const CartItem& l : c.items()) {
        t.subtotal += l.subtotal();
    }
    const double cupon = c.cupon() ? c.cupon()->calcularDescuento(t.subtotal) : 0.0;
    const double porcentaje = c.descuentoPorcentaje() > 0 ? t.subtotal * (c.descuentoPorcentaje() / 100.0) : 0.0;
    const double monto = c.descuentoMonto() > 0 ? c.descuentoMonto() : 0.0;
    t.descuentoTotal = std::clamp(cupon + porcentaje + monto, 0.0, std::max(0.0, t.subtotal));
    t.baseIva = std::max(0.0, t.subtotal - t.descuentoTotal);
    t.propina = c.propinaPorcentaje() > 0 ? t.baseIva * (c.propinaPorcentaje() / 100.0) : c.propinaMonto();
    t.delivery = c.delivery();
    for (const CargoExtraItem& cargo : c.cargosExtra()) {
        t.cargoExtraTotal += cargo.porcentaje > 0 ? t.subtotal * (cargo.porcentaje / 100.0) : cargo.monto;
    }
    t.ivaMonto = c.aplicarIva() ? t.baseIva * korvel::ui::CartState::kTasaIva : 0.0;
    t.totalPrevioPuntos =
        std::max(0.0, t.subtotal - t.descuentoTotal + t.delivery + t.propina + t.cargoExtraTotal + t.ivaMonto);
    t.total = t.totalPrevioPuntos;
    return t;
}

// 1,000 changes each priced, the project's totals then the doubles of before, interleaved in one run.
void BM_RepreciarTicket200ContraLosDoblesDeAntes(benchmark::State& state) {
    korvel::ui::CartState cart = ticket200();
    const QString id = cart.items()[100].id;
    const auto mil = [&](auto precio) {
        return korvel::bench::microsegundos([&] {
                   for (int i = 0; i < 1000; ++i) {
                       if (i % 2 == 0) {
                           cart.incrByKey(id);
                       } else {
                           cart.decByKey(id);
                       }
                       benchmark::DoNotOptimize(precio(cart));
                   }
               }) /
               1000.0;
    };
    korvel::bench::medirPar(
        state, "centavos", "dobles_cc781ab",
        [&] { return mil([](const korvel::ui::CartState& c) { return c.totales(); }); },
        [&] { return mil([](const korvel::ui::CartState& c) { return totalesEnDobles(c); }); });
}
BENCHMARK(BM_RepreciarTicket200ContraLosDoblesDeAntes)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(15);

} // namespace
