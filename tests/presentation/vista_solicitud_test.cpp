// A staff request's card as texts: kind and state labels, titles, the amount, who asked and who decided, a
// closing's reconciliation from its draft or from the request, and a partial cancellation's products.

#include "app/presentation/widgets/pos/notifications/vista_solicitud.h"

#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;
using domain::SolicitudCancelacion;

// Builds the request the tests start from, with a total of 150.5. State, decider, table name,
// draft and new total stay unset, so a test sets just the ones its card depends on.
SolicitudCancelacion solicitud(const char* tipo) {
    SolicitudCancelacion s;
    s.id = u"s1"_s;
    s.folio = u"A-12"_s;
    s.tipo = QString::fromUtf8(tipo);
    s.solicitadoPor = u"Lucía"_s;
    s.motivo = u"Se equivocó"_s;
    s.total = 150.5;
    return s;
}

TEST(VistaSolicitudTest, KindsStatesTitlesAndDeciders) {
    struct Caso {
        const char* tipo;
        const char* estado;
        QString etiqueta, titulo, aprobar;
    };
    // The state "otro" is no known one and must read as pending. A closing is the one kind here
    // whose title carries the requester's name and whose button says "Aprobar Cierre".
    const std::vector<Caso> casos = {
        {"total", "pendiente", u"VENTA CANCELADA · PENDIENTE DE AUTORIZACIÓN"_s, u"Pedido Folio #A-12"_s, u"Aprobar"_s},
        {"", "aprobada", u"VENTA CANCELADA · APROBADA"_s, u"Pedido Folio #A-12"_s, u"Aprobar"_s},
        {"parcial", "rechazada", u"PRODUCTO(S) CANCELADO(S) · RECHAZADA"_s, u"Pedido Folio #A-12"_s, u"Aprobar"_s},
        {"salida_caja", "otro", u"SALIDA DE EFECTIVO · PENDIENTE DE AUTORIZACIÓN"_s, u"Salida de Dinero en Caja"_s,
         u"Aprobar"_s},
        {"cierre_caja", "pendiente", u"CIERRE DE CAJA · PENDIENTE DE AUTORIZACIÓN"_s, u"Cierre de Turno · Lucía"_s,
         u"Aprobar Cierre"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        auto s = solicitud(c.tipo);
        s.estado = QString::fromUtf8(c.estado);
        const auto v = vistaSolicitud(s);
        EXPECT_EQ(v.etiqueta, c.etiqueta);
        EXPECT_EQ(v.titulo, c.titulo);
        EXPECT_EQ(v.aprobar, c.aprobar);
    }

    // With a table name set, the rows run table, requester, reason, decider. No method is given,
    // so the decider is shown as ADMIN.
    auto s = solicitud("total");
    s.estado = u"aprobada"_s;
    s.autorizadoPor = u"Sofía"_s;
    s.nombreMesa = u""_s;
    auto v = vistaSolicitud(s);
    EXPECT_EQ(v.monto, u"$150.50"_s);
    EXPECT_EQ(v.filas, (QStringList{u"Mesa: "_s, u"Solicitante: Lucía"_s, u"Motivo: \"Se equivocó\""_s,
                                    u"Autorizado por: Sofía (ADMIN)"_s}));
    s.estado = u"rechazada"_s;
    s.autorizadoMetodo = u"remoto"_s;
    // Without a table name its row disappears, and the decider moves from index 3 to index 2.
    // QList::value gives an empty string when the index is out of range, so a missing row fails
    // the comparison instead of stopping the run.
    s.nombreMesa.reset();
    EXPECT_EQ(vistaSolicitud(s).filas.value(2), u"Revisado por: Sofía (REMOTO)"_s);
}

TEST(VistaSolicitudTest, AClosingsReconciliationAndAPartialsProducts) {
    struct Caso {
        const char* nombre;
        std::optional<QString> draft;
        double totalNuevo;
        QString monto, diferencia;
    };
    // The difference is counted minus expected: 1500 - 1520 gives -$20.00. With no usable draft
    // the request's totalNuevo is the count and its total the expected cash, so a bad draft with
    // nothing counted gives 0 - 150.5, while the amount shown falls back to the total. A
    // "diferencia" in the draft wins over the subtraction: 100 - 90 would be 10, yet +$7.25 is
    // shown.
    const std::vector<Caso> casos = {
        {"counted short", uR"({"efectivo_contado": 1500, "efectivo_esperado": 1520})"_s, 0, u"$1500.00"_s,
         u"-$20.00 (Faltante)"_s},
        {"no draft", std::nullopt, 150.5, u"$150.50"_s, u"$0.00 (Exacto / Cuadrado)"_s},
        {"bad draft, nothing counted", u"{no es json"_s, 0, u"$150.50"_s, u"-$150.50 (Faltante)"_s},
        // Under half a centavo either way, or the residue of subtracting doubles, is an exact count.
        {"a tenth of a centavo over", uR"({"efectivo_contado": 150.501, "efectivo_esperado": 150.5})"_s, 0,
         u"$150.50"_s, u"$0.00 (Exacto / Cuadrado)"_s},
        {"a tenth of a centavo short", uR"({"efectivo_contado": 150.499, "efectivo_esperado": 150.5})"_s, 0,
         u"$150.50"_s, u"$0.00 (Exacto / Cuadrado)"_s},
        {"an exact count of doubles", uR"({"efectivo_contado": 0.3, "efectivo_esperado": 0.30000000000000004})"_s, 0,
         u"$0.30"_s, u"$0.00 (Exacto / Cuadrado)"_s},
        {"the draft's own difference", uR"({"efectivo_contado": 100, "efectivo_esperado": 90, "diferencia": 7.25})"_s,
         0, u"$100.00"_s, u"+$7.25 (Sobrante)"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto s = solicitud("cierre_caja");
        s.draftJson = c.draft;
        s.totalNuevo = c.totalNuevo;
        const auto v = vistaSolicitud(s);
        EXPECT_EQ(v.monto, c.monto);
        // The difference must stay the closing's last row, whatever rows come before it.
        EXPECT_EQ(v.filas.last(), u"Diferencia de Arqueo: "_s + c.diferencia);
    }

    auto parcial = solicitud("parcial");
    parcial.totalNuevo = 95.5;
    // The two rows are requester and reason. The new total is already set here, so this also shows
    // that its row depends on the removed items.
    EXPECT_EQ(vistaSolicitud(parcial).filas.size(), 2) << "no products box without removed items";
    parcial.itemsEliminados = {u"1x Flan napolitano"_s, u"2x Agua fresca"_s};
    const auto v = vistaSolicitud(parcial);
    // mid(2) skips requester and reason, leaving the heading, one bullet for each item in the
    // given order, and the new total.
    EXPECT_EQ(v.filas.mid(2), (QStringList{u"Productos a eliminar:"_s, u"• 1x Flan napolitano"_s, u"• 2x Agua fresca"_s,
                                           u"Nuevo total: $95.50"_s}));
}

} // namespace
} // namespace korvel::ui
