// Totals of one busy cut from its rows: 5,000 sales and 1,000 entry movements (goal: under 10 ms).

#include "app/domain/services/cortes_caja/totales_corte.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <string>

using korvel::core::json::Json;

// Generates sale and movement rows as JSON in memory, then times the function that computes a
// cut's totals from them. Both row sets are built once before the loop, so neither making the rows
// nor formatting their ids is measured.
static std::string txt(const char* prefijo, int numero) {
    return QStringLiteral("%1%2").arg(QString::fromUtf8(prefijo)).arg(numero).toStdString();
}

static void BM_TotalesDeUnCorteOcupado(benchmark::State& state) {
    const char* metodos[] = {"efectivo", "tarjeta", "transferencia", "credito"};
    std::vector<Json> ventas;
    for (int i = 0; i < 5000; ++i) {
        // The remainders mix the cases predictably: 1,250 sales per payment method, 1,667 with a
        // delivery cost, 500 with a wallet amount, 1,000 of origin b2c and 100 marked as split
        // bills.
        ventas.push_back(Json{{"id_venta", txt("v", i)},
                              {"folio", txt("A-", i)},
                              {"subtotal", 120.5},
                              {"descuento", 0},
                              {"descuento_puntos", 0},
                              {"total", 150.25 + i % 7},
                              {"costo_envio", i % 3 == 0 ? 30.0 : 0.0},
                              {"propina", 0},
                              {"cargo_extra", 0},
                              {"metodo_pago", metodos[i % 4]},
                              {"monto_billetera", i % 10 == 0 ? 20.0 : 0.0},
                              {"origen_venta", i % 5 == 0 ? "b2c" : "pos"},
                              {"total_pos", 100},
                              {"ganancia_markup", 0},
                              {"es_cuenta_dividida", i % 50 == 0},
                              {"cobro_solo_comida", false},
                              {"estado_venta", "Pagada"},
                              {"estado_pedido", "entregado"}});
    }
    std::vector<Json> movimientos;
    for (int i = 0; i < 1000; ++i) {
        // Even movements carry a sale id and odd ones an empty Json(). The largest references,
        // v2994 and A-4995, still fall within the 5,000 sales, so each id and folio named here
        // exists. For i = 2 they are v6 and A-10, two different sales.
        movimientos.push_back(Json{{"id_movimiento", txt("m", i)},
                                   {"id_venta", i % 2 == 0 ? Json(txt("v", i * 3)) : Json()},
                                   {"monto", 25.5},
                                   {"metodo_pago", "efectivo"},
                                   {"concepto", txt("Abono ticket #A-", i * 5)},
                                   {"tipo", "entrada"}});
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(korvel::domain::calcularTotalesVentasCorteDesdeFilas(movimientos, ventas));
    }
}
BENCHMARK(BM_TotalesDeUnCorteOcupado)->Unit(benchmark::kMillisecond);
