// The balance screen's derivations and status, as tables: the business-row fallback, an empty summary, a
// markup above the fee, a negative debt, a debt at the limit and a limit of 0; the history rows' state words,
// cash marker, folio and print rule; the receipt amount and extension rules.

#include "app/presentation/screens/finanzas/deuda_korvel_reglas.h"

#include <gtest/gtest.h>

namespace korvel::ui::deuda {
namespace {

using core::json::Json;
using namespace Qt::StringLiterals;

// The input mixes a debt sent as text with plain numbers, and both must be read. Of the 1500 fee,
// the 600 of accumulated markup counts as discount, so 900 is left to pay and 600 / 1500 gives 40%
// covered. The days left are not among the business row's fields, which is why a previous Resumen
// is passed in and its 12 must come through.
TEST(DeudaKorvelReglas, TheFallbackRowDerivesTheFeeAndTheStatus) {
    Resumen previo;
    previo.diasRestantes = 12;
    const Resumen r = desdeNegocio({{"deuda_plataforma", "300"},
                                    {"limite_deuda", 400},
                                    {"markup_acumulado_ciclo", 600},
                                    {"monto_suscripcion_mensual", 1500},
                                    {"suscripcion_pos_activa", true}},
                                   previo);
    EXPECT_DOUBLE_EQ(r.descuento, 600);
    EXPECT_DOUBLE_EQ(r.neta, 900);
    EXPECT_DOUBLE_EQ(r.porcentaje, 40);
    EXPECT_FALSE(r.gratis);
    EXPECT_EQ(r.diasRestantes, 12) << "the fallback keeps the days left";
    // 300 of a limit of 400 is 75%, which already earns the near-limit state without being
    // exceeded.
    const Credito c = credito(r);
    EXPECT_EQ(c.estado, u"Próximo al límite"_s);
    EXPECT_EQ(c.porcentajeTexto, u"75% del límite"_s);
    EXPECT_EQ(c.monto, u"$300.00"_s);
    const Mensualidad m = mensualidad(r);
    EXPECT_EQ(m.insignia, u"40% cubierto"_s);
    EXPECT_EQ(m.monto, u"$900.00"_s);
    EXPECT_EQ(m.ahorro, u"-$600.00 ahorrados"_s);
    // The amount still missing is the net fee, 1500 - 600, and not the debt of 300.
    EXPECT_TRUE(m.mensaje.contains(u"Te faltan $900.00"_s)) << m.mensaje.toStdString();
    EXPECT_EQ(m.lateral, u"Corte en 12 d"_s);
}

// Each row is read by desdeProcedimiento and then turned into both cards, credito and mensualidad.
// A field the map leaves out takes its default, so a row lists just what it is about.
TEST(DeudaKorvelReglas, SummariesAndStatusesAsATable) {
    struct Caso {
        const char* nombre;
        Json mapa;
        QString estado;
        QString monto;
        // Share of the limit in use, as a fraction: 1000 of 1000 gives 1. A negative debt gives 0,
        // and so does a limit of 0, where there is nothing to divide by.
        double proporcion;
        QString insignia;
        // This is the monthly card's own amount, while alCorte is the text credito shows for the
        // cut. They differ in the promotional month: $0.00 here, $1500.00 MXN at the cut.
        QString mensualidad;
        QString alCorte;
    };
    // In "at the limit" no limit is given, so 1000 is compared with the default 1000, and being
    // equal already counts as exceeded. In "money in favour" the net fee of 900.5 is taken as sent
    // and not worked out from the 1500 fee, which is why it stands beside 0% covered.
    const std::vector<Caso> casos = {
        // An empty map: limit 1000, net fee 1500, not active: the promotional month.
        {"empty map", Json::object(), u"Al corriente"_s, u"$0.00"_s, 0, u"¡1ER MES GRATIS!"_s, u"$0.00"_s,
         u"$1500.00 MXN"_s},
        {"markup above the fee",
         {{"suscripcion_activa", true},
          {"markup_acumulado_ciclo", 2000},
          {"mensualidad_neta", 0},
          {"es_gratis", true},
          {"descuento_ganado_mensualidad", 1500},
          {"porcentaje_cubierto", 100}},
         u"Al corriente"_s,
         u"$0.00"_s,
         0,
         u"¡POS GRATIS!"_s,
         u"$0.00"_s,
         u"¡GRATIS ($0.00)!"_s},
        {"money in favour",
         {{"deuda_total_plataforma", -50}, {"suscripcion_activa", true}, {"mensualidad_neta", 900.5}},
         u"Saldo a favor"_s,
         u"-$50.00"_s,
         0,
         u"0% cubierto"_s,
         u"$900.50"_s,
         u"$900.50 MXN"_s},
        {"at the limit",
         {{"deuda_total_plataforma", 1000.0}},
         u"Límite Excedido"_s,
         u"$1000.00"_s,
         1,
         u"¡1ER MES GRATIS!"_s,
         u"$0.00"_s,
         u"$1500.00 MXN"_s},
        {"limit 0",
         {{"deuda_total_plataforma", 10.01}, {"limite_deuda", 0}},
         u"Al corriente"_s,
         u"$10.01"_s,
         0,
         u"¡1ER MES GRATIS!"_s,
         u"$0.00"_s,
         u"$1500.00 MXN"_s},
    };
    // All rows share these checks, so the row's name is streamed to tell which one failed.
    for (const Caso& caso : casos) {
        const Resumen r = desdeProcedimiento(caso.mapa);
        const Credito c = credito(r);
        const Mensualidad m = mensualidad(r);
        EXPECT_EQ(c.estado, caso.estado) << caso.nombre;
        EXPECT_EQ(c.monto, caso.monto) << caso.nombre;
        EXPECT_DOUBLE_EQ(c.proporcion, caso.proporcion) << caso.nombre;
        EXPECT_EQ(m.insignia, caso.insignia) << caso.nombre;
        EXPECT_EQ(m.monto, caso.mensualidad) << caso.nombre;
        EXPECT_EQ(c.mensualidadAlCorte, caso.alCorte) << caso.nombre;
    }
    const Resumen vacio = desdeProcedimiento(Json::object());
    EXPECT_DOUBLE_EQ(vacio.limite, 1000);
    EXPECT_DOUBLE_EQ(vacio.neta, 1500);
    // Without an active subscription the side text is the courtesy word instead of the days to the
    // cut, and the bar is drawn full although no markup covers the fee.
    EXPECT_EQ(mensualidad(vacio).lateral, u"Cortesía"_s);
    EXPECT_DOUBLE_EQ(mensualidad(vacio).progreso, 1.0);
    EXPECT_TRUE(credito(vacio).conDetalle);
    // A limit of 0 switches the exceeded state off, however large the debt: 5000 is still not over
    // it.
    EXPECT_FALSE(credito(desdeProcedimiento({{"limite_deuda", 0}, {"deuda_total_plataforma", 5000}})).excedido);
    // A value of the wrong kind throws, so the screen reads the business row instead.
    EXPECT_ANY_THROW(desdeProcedimiento({{"limite_deuda", "mil"}}));
}

// The table covers the list's rows, and the checks after it cover the printed receipt built from
// the same kind of row.
TEST(DeudaKorvelReglas, HistoryRowsAsATable) {
    struct Caso {
        Json fila;
        QString chip;
        bool imprimible;
        QString linea;
        // Whether the row keeps a link to look at. A cash payment stores kMarcaEfectivo in the
        // link's field, so filaHistorial must clear it there.
        bool ver;
    };
    // The state is compared without regard to case, yet "aprobado" is not one of the approved
    // words: it falls back to pending, as a row with no state does. The deposit date wins over the
    // creation date, so the second row shows 2026-12-02, and just the day is kept. With no date
    // the line starts at its separator.
    const std::vector<Caso> casos = {
        {{{"estado", "Aprobada"},
          {"monto", "1500.5"},
          {"creado_en", "2026-12-01T10:00:00Z"},
          {"url_comprobante", "https://x/a.jpg"}},
         u"Aprobado y Liberado"_s,
         true,
         u"2026-12-01 · Transferencia SPEI"_s,
         true},
        {{{"estado", "AUTORIZADO"},
          {"fecha_deposito", "2026-12-02T09:00:00"},
          {"creado_en", "2026-12-01"},
          {"url_comprobante", kMarcaEfectivo}},
         u"Aprobado y Liberado"_s,
         true,
         u"2026-12-02 · Efectivo en mano (SuperAdmin)"_s,
         false},
        {{{"estado", "aprobado"}}, u"Pendiente de aprobación"_s, false, u" · Transferencia SPEI"_s, false},
        {{{"estado", "rechazada"}, {"url_comprobante", "https://x/b.png"}},
         u"Rechazado"_s,
         false,
         u" · Transferencia SPEI"_s,
         true},
        {Json::object(), u"Pendiente de aprobación"_s, false, u" · Transferencia SPEI"_s, false},
    };
    for (const Caso& caso : casos) {
        const FilaHistorial f = filaHistorial(caso.fila);
        EXPECT_EQ(f.chip, caso.chip) << caso.fila.dump();
        EXPECT_EQ(f.imprimible, caso.imprimible) << caso.fila.dump();
        EXPECT_EQ(f.linea, caso.linea) << caso.fila.dump();
        EXPECT_EQ(!f.urlComprobante.isEmpty(), caso.ver) << caso.fila.dump();
    }
    EXPECT_EQ(filaHistorial({{"monto", 0.01}}).titulo, u"$0.01 MXN"_s);
    // The current time is handed in rather than read inside, so the receipt without a date can be
    // compared exactly.
    const QDateTime ahora(QDate(2026, 12, 20), QTime(9, 30));
    const Comprobante c = comprobante({{"id_liquidacion", "abcdefghijklm"},
                                       {"monto", "10.50"},
                                       {"url_comprobante", kMarcaEfectivo},
                                       {"notas", "Pago de noviembre"}},
                                      ahora);
    // The folio is the first eight characters of the id in capitals: abcdefghijklm becomes
    // ABCDEFGH. An id of blanks gives the fixed word PAGO instead.
    EXPECT_EQ(c.folio, u"ABCDEFGH"_s);
    EXPECT_DOUBLE_EQ(c.monto, 10.5);
    EXPECT_EQ(c.metodo, u"Efectivo en mano (SuperAdmin)"_s);
    EXPECT_EQ(c.fecha, ahora) << "no date: now";
    EXPECT_EQ(c.nota, u"Pago de noviembre"_s);
    EXPECT_EQ(comprobante({{"id_liquidacion", "  "}}, ahora).folio, u"PAGO"_s);
}

TEST(DeudaKorvelReglas, ReceiptAmountsAndExtensions) {
    // Commas are dropped as thousands separators and outer spaces are ignored. Text that is no
    // number gives 0, the same as a typed 0, so one check for an amount above 0 rejects both.
    for (const auto& [texto, monto] : std::vector<std::pair<QString, double>>{
             {u"1,500.50"_s, 1500.5}, {u" 0.01 "_s, 0.01}, {u"0"_s, 0}, {u"abc"_s, 0}, {u""_s, 0}}) {
        EXPECT_DOUBLE_EQ(montoDeTexto(texto), monto) << texto.toStdString();
    }
    // What counts is the part after the last dot, in lower case: a.b.WebP gives webp. jpeg is
    // folded into jpg, which is also the answer for a name with no dot.
    for (const auto& [nombre, ext] : std::vector<std::pair<QString, QString>>{{u"recibo.JPEG"_s, u"jpg"_s},
                                                                              {u"recibo"_s, u"jpg"_s},
                                                                              {u"foto.png"_s, u"png"_s},
                                                                              {u"a.b.WebP"_s, u"webp"_s}}) {
        EXPECT_EQ(extensionComprobante(nombre), ext) << nombre.toStdString();
    }
    DatosBancarios datos;
    // The settings come as key and value rows and are applied onto datos in place. The account
    // number has to stay text, because a number would lose its leading 0.
    aplicarConfiguracion(datos, Json::array({Json{{"clave", "cuenta_deposito_numero"}, {"valor", "012180001234567891"}},
                                             Json{{"clave", "cuenta_deposito_banco"}, {"valor", ""}}}));
    EXPECT_EQ(datos.banco, u"BBVA"_s) << "an empty value keeps the current one";
    EXPECT_EQ(datos.numero, u"012180001234567891"_s);
}

} // namespace
} // namespace korvel::ui::deuda
