/*
 * Checks how references to sales tickets are drawn from free text, cash movements and activity
 * records. Structured ticket entries come first, then folios found in text combined with the
 * record's own sale id. The helpers build expected references and movements, so each case shows
 * just the inputs that matter. A reference may have a sale id without a folio, or a folio without
 * a sale id.
 */
#include "app/core/json/json.h"
#include "app/domain/entities/actividad/registro_actividad.h"
#include "app/domain/entities/cortes_caja/movimiento_caja.h"
#include "app/domain/services/ticket_relacionado_extractor.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

using core::json::Json;
using Refs = std::vector<TicketRelacionadoRef>;

// Leaves the folio as given, without cleaning, so an expected value must already be in its final
// form.
TicketRelacionadoRef ref(std::optional<QString> idVenta, const char* folio) {
    return TicketRelacionadoRef{std::move(idVenta), QString::fromUtf8(folio)};
}

// By default there is neither a sale id nor ticket entries, which leaves the concept text as the
// only source.
MovimientoCaja movimiento(const char* concepto, std::optional<QString> idVenta = std::nullopt,
                          std::vector<Json> tickets = {}) {
    MovimientoCaja m;
    m.concepto = QString::fromUtf8(concepto);
    m.idVenta = std::move(idVenta);
    m.ticketsJson = std::move(tickets);
    return m;
}

struct TextoCase {
    const char* texto;
    QStringList folios;
};

// The word "vale" near a folio suppresses it, but "del pedido" after the same folio keeps it. Ten
// digits are taken for a phone number while seven are a folio, and the EF- prefix is refused in
// either case. A folio ends at the underscore in "#abc_def", and repeats are reported once, in
// order of first appearance.
TEST(TicketRelacionadoExtractorTest, FoliosInTexts) {
    const std::vector<TextoCase> cases{
        {"Cobro vale #A12", {}},
        {"Cobro vale #A12 del pedido", {"A12"}},
        {"Abono a #A12   Vale de cliente", {}},
        {"Abono a #A12 de la nota", {"A12"}},
        {"Cliente #5512345678", {}},
        {"Folio #1234567", {"1234567"}},
        {"Canje #EF-99 y #ef-100", {}},
        {"#B1, #B2 y otra vez #B1", {"B1", "B2"}},
        {"Ticket #abc_def", {"abc"}},
        {"", {}},
    };
    for (const TextoCase& c : cases) {
        EXPECT_EQ(TicketRelacionadoExtractor::extraerFoliosDeTexto(QString::fromUtf8(c.texto)), c.folios) << c.texto;
    }
}

// Blanks and the leading "#" go first, so " # " is left with nothing and has no value. The "S/F"
// marker is matched with its case: "s/f" passes as a real folio. For sale ids the salida_ and
// cierre_ prefixes are refused, also behind a leading blank.
TEST(TicketRelacionadoExtractorTest, CleaningIdsAndFolios) {
    using E = TicketRelacionadoExtractor;
    EXPECT_EQ(E::limpiarFolio(QStringLiteral("  # A-1 ")), QStringLiteral("A-1"));
    EXPECT_FALSE(E::limpiarFolio(QStringLiteral("S/F")).has_value());
    EXPECT_FALSE(E::limpiarFolio(QStringLiteral("null")).has_value());
    EXPECT_FALSE(E::limpiarFolio(QStringLiteral(" # ")).has_value());
    EXPECT_EQ(E::limpiarFolio(QStringLiteral("s/f")), QStringLiteral("s/f"));
    EXPECT_FALSE(E::limpiarIdVenta(QStringLiteral("salida_123")).has_value());
    EXPECT_FALSE(E::limpiarIdVenta(QStringLiteral(" cierre_9")).has_value());
    EXPECT_FALSE(E::limpiarIdVenta(QStringLiteral("   ")).has_value());
    EXPECT_EQ(E::limpiarIdVenta(QStringLiteral(" v-1 ")), QStringLiteral("v-1"));
}

TEST(TicketRelacionadoExtractorTest, MovementTicketEntriesWinAndDeduplicateByFolioCase) {
    // Six entries give three references: "AB-1" repeats "ab-1", the voucher is skipped and "EF-3"
    // is refused. "S/F" is dropped, but v8 stays with an empty folio, and the numbers 12 and 34
    // become text. "#Z9" in the concept is not used because the entries gave results.
    const Refs refs = TicketRelacionadoExtractor::desdeMovimientoCaja(
        movimiento("Abono #Z9", std::nullopt,
                   {Json::parse(R"({"folio":"#ab-1","monto":5})"), Json::parse(R"({"folio":"AB-1"})"),
                    Json::parse(R"({"tipo":"vale","id_venta":"v7","folio":"X"})"), Json::parse(R"({"folio":"EF-3"})"),
                    Json::parse(R"({"id_venta":"v8","folio":"S/F"})"), Json::parse(R"({"id_venta":12,"folio":34})")}));
    EXPECT_EQ(refs, (Refs{ref(std::nullopt, "ab-1"), ref(QStringLiteral("v8"), ""), ref(QStringLiteral("12"), "34")}));
}

TEST(TicketRelacionadoExtractorTest, MovementFallsBackToConceptAndSaleId) {
    using E = TicketRelacionadoExtractor;
    // A voucher entry in capitals counts as no entry at all.
    EXPECT_EQ(E::desdeMovimientoCaja(movimiento("Pago #F1", QStringLiteral("v1"), {Json::parse(R"({"tipo":"VALE"})")})),
              (Refs{ref(QStringLiteral("v1"), "F1")}));
    // One sale id cannot belong to two folios, so both are returned without it.
    EXPECT_EQ(E::desdeMovimientoCaja(movimiento("Pago #F1 y #F2", QStringLiteral("v1"))),
              (Refs{ref(std::nullopt, "F1"), ref(std::nullopt, "F2")}));
    EXPECT_EQ(E::desdeMovimientoCaja(movimiento("Pago", QStringLiteral("v1"))), (Refs{ref(QStringLiteral("v1"), "")}));
    // The id is refused by its prefix, but the folio in the concept still counts.
    EXPECT_EQ(E::desdeMovimientoCaja(movimiento("Pago #F1", QStringLiteral("salida_1"))),
              (Refs{ref(std::nullopt, "F1")}));
    EXPECT_TRUE(E::desdeMovimientoCaja(movimiento("Retiro de efectivo")).empty());
}

TEST(TicketRelacionadoExtractorTest, ActivityEntries) {
    using E = TicketRelacionadoExtractor;
    // The usable entry in the list wins over the record's own v9, and the plain string "x" is
    // skipped because it is not an object.
    RegistroActividad conLista;
    conLista.detallesJson = Json::parse(R"({"tickets_relacionados":["x",{"id_venta":"v1","folio":"#10"}]})");
    conLista.idVenta = QStringLiteral("v9");
    EXPECT_EQ(E::desdeRegistroActividad(conLista), (Refs{ref(QStringLiteral("v1"), "10")}));

    // Without a sale id the title is read before the description. "#a1" repeats A1 apart from
    // case, and the folio field A3 is ignored while the texts give something.
    RegistroActividad sinVenta;
    sinVenta.titulo = QStringLiteral("Cancelación #A1");
    sinVenta.descripcion = QStringLiteral("Pedido #A2 y #a1");
    sinVenta.folio = QStringLiteral("A3");
    EXPECT_EQ(E::desdeRegistroActividad(sinVenta), (Refs{ref(std::nullopt, "A1"), ref(std::nullopt, "A2")}));

    // With no folio left in the texts, the record's own folio is the last resort, and it too is
    // refused when it looks like a phone number.
    sinVenta.titulo = QStringLiteral("Cancelación");
    sinVenta.descripcion.reset();
    EXPECT_EQ(E::desdeRegistroActividad(sinVenta), (Refs{ref(std::nullopt, "A3")}));
    sinVenta.folio = QStringLiteral("5512345678");
    EXPECT_TRUE(E::desdeRegistroActividad(sinVenta).empty());

    // A sale id whose own folio is a phone number takes the first folio of its title.
    RegistroActividad conVenta;
    conVenta.idVenta = QStringLiteral("v2");
    conVenta.folio = QStringLiteral("5512345678");
    conVenta.titulo = QStringLiteral("Devolución #B7 y #B8");
    EXPECT_EQ(E::desdeRegistroActividad(conVenta), (Refs{ref(QStringLiteral("v2"), "B7")}));
    // A usable folio of the record wins over those in the title.
    conVenta.folio = QStringLiteral("#C1");
    EXPECT_EQ(E::desdeRegistroActividad(conVenta), (Refs{ref(QStringLiteral("v2"), "C1")}));
}

TEST(TicketRelacionadoRefTest, EqualityAndHash) {
    EXPECT_EQ(ref(std::nullopt, "A"), ref(std::nullopt, "A"));
    // An optional holding a null QString has a value, so it differs from an empty optional.
    EXPECT_NE(ref(QString(), "A"), ref(std::nullopt, "A"));
    // Equality heeds case, although the extractor treats folios that differ only in case as
    // duplicates.
    EXPECT_NE(ref(std::nullopt, "A"), ref(std::nullopt, "a"));
    EXPECT_EQ(qHash(ref(QStringLiteral("v"), "A")), qHash(ref(QStringLiteral("v"), "A")));
}

} // namespace
} // namespace korvel::domain
