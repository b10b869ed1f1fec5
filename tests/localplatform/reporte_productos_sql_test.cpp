// The product report's procedure gives, row for row and character for character, what its definition before the
// single read (the one with the "Descuentos y cargos del ticket" row) gave, on sales with centavos, discounts,
// charges, an app order's counter total, a delivery fee, a line without a product and sales that do not count,
// under every kind of filter a partner's report uses.

#include "localplatform/server/pg_connection.h"
#include "tests/support/definicion_anterior.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <optional>
#include <string>
#include <vector>

namespace korvel::test {
namespace {

using localplatform::PgConnection;

// Runs the current fn_reporte_ventas_por_producto and an earlier definition of it side by side and
// expects the same rows from both. The suite's setup inserts one business with its categories,
// products, sales and lines. The test then creates the earlier definition as a temporary function
// on its own connection and calls both with the same arguments for each filter. Rows are compared
// as text and in order, so a different number of decimals or another sequence fails just as a
// wrong amount does. Fixture keys become ids by prefixing the business id, both when inserting and
// when filtering.
std::string nuevo() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

struct Linea {
    const char* producto; // a key of the fixture's products; nullptr: a line without a product
    int cantidad;
    // Amounts stay decimal text until SQL casts them to numeric, so no binary rounding enters the
    // centavos.
    const char* subtotal;
};

// The members with defaults come last, so an ordinary sale can stop after its lines. Setting a
// later one, such as creado, means spelling out those before it.
struct VentaFixture {
    const char* estadoVenta;
    const char* estadoPedido;
    const char* total;
    std::vector<Linea> lineas;
    const char* origen = "pos";
    const char* totalPos = nullptr;
    const char* costoEnvio = "0";
    // Falls inside the February range the test asks for; the sale dated 2025-04-01 falls outside
    // it.
    const char* creado = "2025-02-10 13:00:00-06";
};

class ReporteProductosSqlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Has to be set before the first id() call, which builds every fixture id from it.
        negocio = createTestBusiness(QStringLiteral("Reporte SQL")).id.toStdString();
        PgConnection db(localPlatform().databaseUrl.toStdString());
        for (const char* c : {"bebidas", "comida"}) {
            db.exec("insert into categorias (id_categoria, id_negocio, nombre) values ($1, $2, $3)",
                    {id(c), negocio, std::string("Categoría ") + c});
        }
        const struct {
            const char* clave;
            const char* categoria; // nullptr: none
        } productos[] = {{"agua", "bebidas"}, {"refresco", "bebidas"}, {"taco", "comida"}, {"suelto", nullptr}};
        for (const auto& p : productos) {
            db.exec("insert into productos (id, id_negocio, id_categoria, nombre, precio_base) "
                    "values ($1, $2, $3, $4, 10)",
                    {id(p.clave), negocio, p.categoria ? std::optional(id(p.categoria)) : std::nullopt,
                     std::string("Producto ") + p.clave});
        }
        // The first ticket's lines add up to its total, 10.50 + 21.00 = 31.50; the second has the
        // same lines at 30.25. The b2c order has a line of 115.00 against a counter total of
        // 112.50, so 2.50 comes off. The next one, 135.00 less its fee of 35.00, matches its line
        // of 100.00 exactly.
        const std::vector<VentaFixture> ventas = {
            {"Pagada", "entregado", "31.50", {{"agua", 1, "10.50"}, {"taco", 1, "21.00"}}},
            // A discount of 1.25 and a charge of 0.33, shared by the lines' subtotals.
            {"Pagada", "entregado", "30.25", {{"agua", 1, "10.50"}, {"taco", 1, "21.00"}}},
            {"Pagada", "entregado", "10.34", {{"refresco", 1, "10.01"}}},
            {"Pagada", "entregado", "0.02", {{"suelto", 3, "0.01"}, {"agua", 1, "0.01"}}},
            // Thirds of a centavo: 0.01 off three equal lines.
            {"pagada", "entregado", "29.99", {{"taco", 1, "10.00"}, {"agua", 1, "10.00"}, {"refresco", 1, "10.00"}}},
            {"Pagada", "entregado", "44.01", {{nullptr, 2, "44.01"}}},
            // An app order: its counter total counts, the delivery fee does not.
            {"Pagada", "entregado", "150.00", {{"taco", 5, "115.00"}}, "b2c", "112.50", "25.00"},
            {"Pagada", "entregado", "135.00", {{"taco", 2, "100.00"}}, "pos", nullptr, "35.00"},
            {"Pagada", "entregado", "0.00", {{"agua", 1, "0.00"}}},
            {"cancelada", "cancelado", "70.00", {{"taco", 9, "70.00"}}},
            {"Pagada", "rechazado", "55.00", {{"refresco", 8, "55.00"}}},
            {"pendiente_pago", "entregado", "80.00", {{"agua", 4, "80.00"}}},
            {"Pagada", "entregado", "99.90", {{"agua", 1, "99.90"}}, "pos", nullptr, "0", "2025-04-01 12:00:00-06"},
        };
        for (const auto& v : ventas) {
            const std::string venta = nuevo();
            // $5 fills both subtotal and total, so the sale's own subtotal is the ticket's total
            // and not the sum of its lines.
            db.exec("insert into ventas (id_venta, id_negocio, estado_venta, estado_pedido, subtotal, total, "
                    "total_pos, costo_envio, origen_venta, creado_en) values ($1, $2, $3, $4, $5::numeric, "
                    "$5::numeric, $6::numeric, $7::numeric, $8, $9::timestamptz)",
                    {venta, negocio, v.estadoVenta, v.estadoPedido, v.total,
                     v.totalPos ? std::optional<std::string>(v.totalPos) : std::nullopt, v.costoEnvio, v.origen,
                     v.creado});
            for (const auto& l : v.lineas) {
                // $4 fills both the unit price and the subtotal: the five tacos at 115.00 also
                // carry a precio_unitario of 115.00. Quantity times unit price therefore does not
                // give the subtotal in this fixture.
                db.exec("insert into detalles_venta (id_venta, id_producto, cantidad, precio_unitario, subtotal) "
                        "values ($1, $2, $3::integer, $4::numeric, $4::numeric)",
                        {venta, l.producto ? std::optional(id(l.producto)) : std::nullopt, std::to_string(l.cantidad),
                         l.subtotal});
            }
        }
    }

    // A fixture key as this business's own id.
    static std::string id(const char* clave) { return negocio + "-" + clave; }

    static inline std::string negocio;
};

// A null category and an empty list both reach SQL as null, which is how a filter is left unset.
struct Filtro {
    const char* nombre;
    const char* categoria;
    std::vector<const char*> productos;
    std::vector<const char*> categorias;
    std::vector<const char*> incluidos;
    std::vector<const char*> excluidos;
};

TEST_F(ReporteProductosSqlTest, EveryFilterGivesTheRowsOfTheEarlierDefinition) {
    PgConnection db(localPlatform().databaseUrl.toStdString());
    // A pg_temp function lives only in the session that created it, so both functions have to be
    // called through this same connection.
    db.exec(definicionAnterior(QStringLiteral("0960_cifras_de_lo_cobrado.sql"),
                               QStringLiteral("fn_reporte_ventas_por_producto"), QStringLiteral("reporte_anterior")));
    const std::vector<Filtro> filtros = {
        {"none", nullptr, {}, {}, {}, {}},
        {"one category", "comida", {}, {}, {}, {}},
        {"some products", nullptr, {"agua", "taco"}, {}, {}, {}},
        {"categories less a product", nullptr, {}, {"bebidas"}, {}, {"refresco"}},
        {"categories and products of others", nullptr, {}, {"bebidas"}, {"taco"}, {}},
        {"included and excluded", nullptr, {}, {"comida", "bebidas"}, {"suelto"}, {"agua"}},
        {"nothing chosen", "ninguna", {}, {}, {}, {}},
    };
    // Builds a PostgreSQL array literal: agua and taco become {<negocio>-agua,<negocio>-taco}.
    // Elements are not quoted, so a fixture key may not contain commas, braces or quotes. An empty
    // list gives null, not {}, which would be an array without elements.
    const auto arreglo = [](const std::vector<const char*>& claves) -> std::optional<std::string> {
        if (claves.empty()) {
            return std::nullopt;
        }
        std::string texto;
        for (const char* c : claves) {
            texto.append(texto.empty() ? "{" : ",").append(id(c));
        }
        return texto.append("}");
    };
    const auto filas = [&](const std::string& funcion, const Filtro& f) {
        // A function name cannot be a bound parameter, so it is concatenated; the values are all
        // bound.
        const auto r =
            db.exec("select r::text from " + funcion +
                        "($1, '2025-02-01 00:00-06', '2025-02-28 23:59-06', $2, $3::text[], $4::text[], "
                        "$5::text[], $6::text[]) r",
                    {negocio, f.categoria ? std::optional(id(f.categoria)) : std::nullopt, arreglo(f.productos),
                     arreglo(f.categorias), arreglo(f.incluidos), arreglo(f.excluidos)});
        std::vector<std::string> texto;
        for (int i = 0; i < r.rows(); ++i) {
            texto.push_back(r.text(i, 0));
        }
        return texto;
    };
    // Guards against a comparison that agrees without touching adjustments: at least one filter
    // must return the adjustment row.
    bool conAjuste = false;
    for (const auto& f : filtros) {
        const auto hoy = filas("fn_reporte_ventas_por_producto", f);
        // PostgreSQL does not look for functions in the temporary schema unless it is named, hence
        // the prefix.
        EXPECT_EQ(hoy, filas("pg_temp.reporte_anterior", f)) << f.nombre;
        for (const auto& fila : hoy) {
            conAjuste = conAjuste || fila.find("Descuentos y cargos del ticket") != std::string::npos;
        }
    }
    EXPECT_TRUE(conAjuste) << "the fixture's tickets take something off their lines";
}

} // namespace
} // namespace korvel::test
