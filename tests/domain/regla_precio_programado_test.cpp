/*
 * Checks scheduled price rules and percentage coupons: when a rule is in force, how it changes
 * product and modifier prices, and how its enums are stored. Time and price behaviour run through
 * parameterised tables built with two small helpers or a filled row. The last part compares
 * coupons and rules with results worked in integers, so that all of them round money the same way.
 */
#include "app/domain/entities/marketing/cupon.h"
#include "app/domain/entities/precios/regla_precio_programado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace korvel::domain {
namespace {

using namespace Qt::StringLiterals;

// 2025-03-03 is a Monday, so day d of that week is 2025-03-(2+d).
QDateTime momento(int diaSemana, int hora, int minuto, int segundo = 0) {
    // Days run from 1 to 7, and 7 gives Sunday 2025-03-09. The result stays within one month, so
    // no date arithmetic is needed.
    return QDateTime(QDate(2025, 3, 2 + diaSemana), QTime(hora, minuto, segundo));
}

// Sets only the days and hours. The rule keeps its default active flag, which must be on for the
// table rows that expect a rule in force.
ReglaPrecioProgramado regla(std::vector<int> dias, QString inicio, QString fin) {
    ReglaPrecioProgramado r;
    r.diasSemana = std::move(dias);
    r.horaInicio = std::move(inicio);
    r.horaFin = std::move(fin);
    return r;
}

struct CasoVigencia {
    const char* nombre;
    std::vector<int> dias;
    const char* inicio;
    const char* fin;
    int dia;
    int hora;
    int minuto;
    bool enVigor;
};

class VigenciaRegla : public ::testing::TestWithParam<CasoVigencia> {};

TEST_P(VigenciaRegla, DecideSiEstaEnVigor) {
    const CasoVigencia& c = GetParam();
    const auto r = regla(c.dias, QString::fromLatin1(c.inicio), QString::fromLatin1(c.fin));
    // Second 59 is passed on purpose: a rule ending at 16:00 is still in force at 16:00:59, so the
    // final minute counts whole and seconds play no part.
    EXPECT_EQ(r.estaActivaEn(momento(c.dia, c.hora, c.minuto, 59)), c.enVigor) << c.nombre;
}

// A window that crosses midnight belongs to the day it starts. With only Friday (5) listed, 22:00
// to 02:00 covers Saturday 01:59 but not Friday 01:00, which would need Thursday. The previous day
// of Monday is Sunday, so {7} covers Monday 01:00. Both ends are included, and equal ends leave
// exactly one minute. "10" reads as 10:00, and unreadable text as 00:00, so "abc" to "00:30"
// includes 00:10.
INSTANTIATE_TEST_SUITE_P(
    Tabla, VigenciaRegla,
    ::testing::Values(CasoVigencia{"viernes noche 23:30", {5}, "22:00", "02:00", 5, 23, 30, true},
                      CasoVigencia{"sabado 01:59 sigue la noche del viernes", {5}, "22:00", "02:00", 6, 1, 59, true},
                      CasoVigencia{"sabado 02:00 cuenta el fin", {5}, "22:00:00", "02:00:00", 6, 2, 0, true},
                      CasoVigencia{"sabado 02:01 ya no", {5}, "22:00", "02:00", 6, 2, 1, false},
                      CasoVigencia{"viernes 01:00: el jueves no esta", {5}, "22:00", "02:00", 5, 1, 0, false},
                      CasoVigencia{"domingo noche sigue el lunes", {7}, "22:00", "02:00", 1, 1, 0, true},
                      CasoVigencia{"12:59 antes de abrir", {1, 2, 3, 4, 5, 6, 7}, "13:00", "16:00", 3, 12, 59, false},
                      CasoVigencia{"13:00 inicio incluido", {1, 2, 3, 4, 5, 6, 7}, "13:00", "16:00", 3, 13, 0, true},
                      CasoVigencia{"16:00 fin incluido", {1, 2, 3, 4, 5, 6, 7}, "13:00", "16:00", 3, 16, 0, true},
                      CasoVigencia{"16:01 fuera", {1, 2, 3, 4, 5, 6, 7}, "13:00", "16:00", 3, 16, 1, false},
                      CasoVigencia{"dia no listado", {1, 2}, "13:00", "16:00", 3, 14, 0, false},
                      CasoVigencia{"inicio igual al fin: ese minuto", {3}, "10:15", "10:15", 3, 10, 15, true},
                      CasoVigencia{"inicio igual al fin: minuto siguiente", {3}, "10:15", "10:15", 3, 10, 16, false},
                      CasoVigencia{"hora sin minutos se lee como 10:00", {3}, "10", "11", 3, 10, 0, true},
                      CasoVigencia{"texto ilegible cuenta como medianoche", {3}, "abc", "00:30", 3, 0, 10, true}));

TEST(ReglaPrecioProgramado, ApagadaNuncaEstaEnVigor) {
    // Every day and nearly the whole day are covered, so only the switch can make the result
    // false.
    auto r = regla({1, 2, 3, 4, 5, 6, 7}, "00:00", "23:59");
    r.activo = false;
    EXPECT_FALSE(r.estaActivaEn(momento(3, 12, 0)));
}

TEST(ReglaPrecioProgramado, CruzaMedianocheSoloConFinAntesDelInicio) {
    EXPECT_TRUE(regla({1}, "22:00", "02:00").cruzaMedianoche());
    // The two texts differ but mean the same minute. Comparing them as strings would put "08:30"
    // before "08:30:00" and wrongly report a crossing.
    EXPECT_FALSE(regla({1}, "08:30:00", "08:30").cruzaMedianoche());
    EXPECT_FALSE(regla({1}, "13:00", "16:00").cruzaMedianoche());
}

// One row gives the same rule and starting price to both calculations, because products and
// modifiers differ on fixed amounts.
struct CasoPrecio {
    TipoAjustePrecio tipo;
    UnidadCalculoPrecio unidad;
    double valor;
    double precio;
    double producto;    // calcularPrecioAjustado
    double modificador; // calcularPrecioModificadorAjustado
};

class PrecioRegla : public ::testing::TestWithParam<CasoPrecio> {};

TEST_P(PrecioRegla, AjustaProductoYModificador) {
    const CasoPrecio& c = GetParam();
    ReglaPrecioProgramado r;
    r.tipoAjuste = c.tipo;
    r.unidadCalculo = c.unidad;
    r.valor = c.valor;
    EXPECT_DOUBLE_EQ(r.calcularPrecioAjustado(c.precio), c.producto);
    EXPECT_DOUBLE_EQ(r.calcularPrecioModificadorAjustado(c.precio), c.modificador);
}

constexpr auto kAumento = TipoAjustePrecio::aumento;
constexpr auto kDescuento = TipoAjustePrecio::descuento;
constexpr auto kPorcentaje = UnidadCalculoPrecio::porcentaje;
constexpr auto kFijo = UnidadCalculoPrecio::montoFijo;

// Results are whole pesos with halves rounded up: 99.9 + 0.55 = 100.45 gives 100, and 12.5 + 3 =
// 15.5 gives 16. Fixed amounts change only products, so modifiers keep their price, unrounded. A
// discount stops at zero, as with 15 off 10 or 150 % off 40. A starting price of -5 stays -5 for a
// product but becomes 0 for a modifier.
INSTANTIATE_TEST_SUITE_P(Tabla, PrecioRegla,
                         ::testing::Values(CasoPrecio{kDescuento, kPorcentaje, 15, 100, 85, 85},
                                           CasoPrecio{kDescuento, kPorcentaje, 10, 25, 23, 23}, // 22.5 sube
                                           CasoPrecio{kDescuento, kFijo, 15, 10, 0, 10},
                                           CasoPrecio{kDescuento, kFijo, 15, 0, 0, 0},
                                           CasoPrecio{kDescuento, kFijo, 15, -5, -5, 0},
                                           CasoPrecio{kAumento, kFijo, 0.55, 99.9, 100, 99.9},
                                           CasoPrecio{kAumento, kFijo, 3, 12.5, 16, 12.5},
                                           CasoPrecio{kAumento, kPorcentaje, 10, 15, 17, 17}, // 16.5 sube
                                           CasoPrecio{kDescuento, kPorcentaje, 150, 40, 0, 0}));

// Reading is case-sensitive and never fails: "Descuento" becomes aumento, an empty text porcentaje
// and an unknown moment alOrdenar. A misspelt discount would therefore raise prices, so the stored
// strings must not change.
TEST(ReglaPrecioProgramado, CadenasGuardadasConSusValoresPorDefecto) {
    EXPECT_EQ(tipoAjustePrecioFromWire(u"descuento"_s), TipoAjustePrecio::descuento);
    EXPECT_EQ(tipoAjustePrecioFromWire(u"Descuento"_s), TipoAjustePrecio::aumento);
    EXPECT_EQ(unidadCalculoPrecioFromWire(u"monto_fijo"_s), UnidadCalculoPrecio::montoFijo);
    EXPECT_EQ(unidadCalculoPrecioFromWire(QString()), UnidadCalculoPrecio::porcentaje);
    EXPECT_EQ(momentoAplicacionPrecioFromWire(u"al_cobrar"_s), MomentoAplicacionPrecio::alCobrar);
    EXPECT_EQ(momentoAplicacionPrecioFromWire(u"otro"_s), MomentoAplicacionPrecio::alOrdenar);
    EXPECT_EQ(toWire(UnidadCalculoPrecio::montoFijo), u"monto_fijo"_s);
    EXPECT_EQ(toWire(MomentoAplicacionPrecio::alOrdenar), u"al_ordenar"_s);
    EXPECT_EQ(toWire(TipoAjustePrecio::descuento), u"descuento"_s);
}

} // namespace
} // namespace korvel::domain

namespace korvel::domain {
namespace {

// Whole and half pesos from $0.50 to $500 and every percentage 1-100, against the exact figure worked in
// integers: coupons, price rules up and down, and modifier prices all round decimal halves away from zero.
TEST(PorcentajesDeDinero, CuponesReglasYModificadoresCoincidenConLosEnteros) {
    // Adding half a peso before the integer division rounds halves up: 10 % of $25.00 is 25,000,
    // plus 5,000 makes 30,000, which gives 3. This works only for amounts of zero or more, which
    // holds here because the percentage stops at 100.
    const auto redondeoPesos = [](std::int64_t diezmilesimos) { return (diezmilesimos + 5000) / 10000; };
    int fallos = 0;
    // Stops starting new prices once ten failures are reached, to keep the output readable; the
    // percentages of the current price still run to the end.
    for (std::int64_t centavos = 50; centavos <= 50000 && fallos < 10; centavos += 50) {
        // Steps of 50 cents give only whole and half pesos, which a double holds exactly, so the
        // input adds no error of its own.
        const double precio = static_cast<double>(centavos) / 100.0;
        for (std::int64_t pct = 1; pct <= 100; ++pct) {
            const std::int64_t parte = centavos * pct; // ten-thousandths of a peso
            Cupon cupon;
            cupon.tipoDescuento = QStringLiteral("porcentaje");
            cupon.valor = static_cast<double>(pct);
            // The cap matters for small prices: 100 % of $0.50 rounds to 1 peso, which is more
            // than the subtotal, so 0.50 is expected.
            const double descuento =
                std::min(static_cast<double>(redondeoPesos(parte)), precio); // never above the subtotal
            ReglaPrecioProgramado sube;
            sube.tipoAjuste = TipoAjustePrecio::aumento;
            sube.unidadCalculo = UnidadCalculoPrecio::porcentaje;
            sube.valor = static_cast<double>(pct);
            ReglaPrecioProgramado baja = sube;
            baja.tipoAjuste = TipoAjustePrecio::descuento;
            // Multiplying by 100 brings the price to the same ten-thousandths as parte. For $90.00
            // and 35 %, 900,000 + 315,000 = 1,215,000, which rounds to 122.
            const double arriba = static_cast<double>(redondeoPesos(centavos * 100 + parte));
            const double abajo = static_cast<double>(redondeoPesos(centavos * 100 - parte));
            // Exact comparison is intended. Expected values are whole pesos or the price itself,
            // so a difference of any size means the rounding went another way.
            if (cupon.calcularDescuento(precio) != descuento || sube.calcularPrecioAjustado(precio) != arriba ||
                baja.calcularPrecioAjustado(precio) != abajo ||
                sube.calcularPrecioModificadorAjustado(precio) != arriba ||
                baja.calcularPrecioModificadorAjustado(precio) != abajo) {
                ADD_FAILURE() << pct << " % of " << precio;
                ++fallos;
            }
        }
    }
}

struct CasoNombrado {
    const char* nombre;
    double precio;
    double pct;
    double cupon;
    double sube;
    double baja;
};

TEST(PorcentajesDeDinero, CasosConNombre) {
    // Most rows land exactly on half a peso. A fraction such as 0.35 has no exact binary form, so
    // a plain product can fall just below the half and round down; these rows would then be one
    // peso short. The last row has no tie: 34.65, 111.65 and 42.35 give 35, 112 and 42.
    const CasoNombrado casos[] = {
        {"35 % de $90.00 es $31.50 exactos", 90.0, 35, 32, 122, 59}, // 58.50 -> 59
        {"15 % de $30.00 es $4.50", 30.0, 15, 5, 35, 26},            // 34.50 -> 35, 25.50 -> 26
        {"7 % de $150.00 es $10.50", 150.0, 7, 11, 161, 140},        // 160.50 -> 161, 139.50 -> 140
        {"45 % de $77.00 es $34.65", 77.0, 45, 35, 112, 42},
    };
    for (const CasoNombrado& c : casos) {
        Cupon cupon;
        cupon.tipoDescuento = QStringLiteral("porcentaje");
        cupon.valor = c.pct;
        ReglaPrecioProgramado sube;
        sube.tipoAjuste = TipoAjustePrecio::aumento;
        sube.unidadCalculo = UnidadCalculoPrecio::porcentaje;
        sube.valor = c.pct;
        // The copy shares the percentage and unit, so the two rules differ only in direction.
        ReglaPrecioProgramado baja = sube;
        baja.tipoAjuste = TipoAjustePrecio::descuento;
        EXPECT_EQ(cupon.calcularDescuento(c.precio), c.cupon) << c.nombre;
        EXPECT_EQ(sube.calcularPrecioAjustado(c.precio), c.sube) << c.nombre;
        EXPECT_EQ(baja.calcularPrecioAjustado(c.precio), c.baja) << c.nombre;
        EXPECT_EQ(sube.calcularPrecioModificadorAjustado(c.precio), c.sube) << c.nombre;
        EXPECT_EQ(baja.calcularPrecioModificadorAjustado(c.precio), c.baja) << c.nombre;
    }
}

} // namespace
} // namespace korvel::domain
