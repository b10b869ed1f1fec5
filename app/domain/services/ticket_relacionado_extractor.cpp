/*
 * Finds the sales tickets that a cash movement or an activity record refers to. Structured ticket
 * entries come first; only when they yield nothing are the record's own sale id and folio and the
 * "#" folios in its texts used. Candidates pass through the cleaning functions and tests for
 * vouchers and phone numbers, then through a Collector, which drops repeats and hands over the
 * list. The Collector lives for one call, so calls don't affect each other.
 */
#include "app/domain/services/ticket_relacionado_extractor.h"

#include "app/core/json/json_read.h"
#include "app/domain/entities/actividad/registro_actividad.h"
#include "app/domain/entities/cortes_caja/movimiento_caja.h"

#include <QRegularExpression>
#include <QSet>

namespace korvel::domain {

namespace json = core::json;

namespace {

// Captures the letters, digits and hyphens after "#", so "#A-12, pagado" gives "A-12". Built on
// first use and shared by later calls.
const QRegularExpression& hashFolioRegex() {
    static const QRegularExpression regex(QStringLiteral("#([A-Za-z0-9-]+)"));
    return regex;
}

// A run of 8 to 15 digits and nothing else counts as a phone number: "#12345678" is refused as a
// folio, while "#1234567" and "#A12345678" pass.
const QRegularExpression& soloDigitosTelefono() {
    static const QRegularExpression regex(QStringLiteral("^[0-9]{8,15}$"));
    return regex;
}

bool esValeFolio(const QString& folio) {
    return folio.toUpper().startsWith(u"EF-");
}

bool esTelefono(const QString& texto) {
    return soloDigitosTelefono().match(texto).hasMatch();
}

// Keeps discovery order and drops repeats (the folio compared without regard to case).
class Collector {
public:
    // The key joins sale id and upper-cased folio, so "a1" and "A1" without a sale are one ticket,
    // and the first spelling is kept. A bare "|" means both parts are empty and nothing is added.
    // The same folio with and without a sale id makes two different keys.
    void add(const std::optional<QString>& idVenta, const QString& folio) {
        const QString key = idVenta.value_or(QString()) + u'|' + folio.toUpper();
        if (key == u"|" || _keys.contains(key)) {
            return;
        }
        _keys.insert(key);
        _refs.push_back(TicketRelacionadoRef{idVenta, folio});
    }

    // Reads one structured ticket entry; vouchers and entries naming nothing are passed over.
    void addEntry(const nlohmann::ordered_json& entry) {
        const std::optional<QString> tipo = json::optTextForm(entry, "tipo");
        if (tipo && tipo->toLower() == u"vale") {
            return;
        }
        const std::optional<QString> idVenta =
            TicketRelacionadoExtractor::limpiarIdVenta(json::optTextForm(entry, "id_venta"));
        const std::optional<QString> folio =
            TicketRelacionadoExtractor::limpiarFolio(json::optTextForm(entry, "folio"));
        // A sale id is enough to keep the entry, even without a folio. Without one, the folio must
        // exist and not be a voucher's.
        if (!idVenta && (!folio || esValeFolio(*folio))) {
            return;
        }
        add(idVenta, folio.value_or(QString()));
    }

    void addFolios(const QStringList& folios) {
        for (const QString& folio : folios) {
            add(std::nullopt, folio);
        }
    }

    bool empty() const { return _refs.empty(); }
    // Moves the list out, so it has to be the last call on a Collector.
    std::vector<TicketRelacionadoRef> take() { return std::move(_refs); }

private:
    std::vector<TicketRelacionadoRef> _refs;
    QSet<QString> _keys;
};

} // namespace

// Removes one leading "#" and the blanks around it: "# 123" gives "123". A lone "#" and the
// placeholders "S/F" and "null" count as no folio.
std::optional<QString> TicketRelacionadoExtractor::limpiarFolio(const std::optional<QString>& folio) {
    if (!folio) {
        return std::nullopt;
    }
    QString cleaned = folio->trimmed();
    if (cleaned.startsWith(u'#')) {
        cleaned = cleaned.mid(1).trimmed();
    }
    if (cleaned.isEmpty() || cleaned == u"S/F" || cleaned == u"null") {
        return std::nullopt;
    }
    return cleaned;
}

std::optional<QString> TicketRelacionadoExtractor::limpiarIdVenta(const std::optional<QString>& idVenta) {
    if (!idVenta) {
        return std::nullopt;
    }
    const QString cleaned = idVenta->trimmed();
    // Ids with these prefixes are treated as no sale at all, which sends the callers to the folios
    // found in the texts.
    if (cleaned.isEmpty() || cleaned.startsWith(u"salida_") || cleaned.startsWith(u"cierre_") || cleaned == u"null") {
        return std::nullopt;
    }
    return cleaned;
}

QStringList TicketRelacionadoExtractor::extraerFoliosDeTexto(const QString& texto) {
    QStringList folios;
    if (texto.isEmpty()) {
        return folios;
    }
    const QString lower = texto.toLower();
    const bool mentionsVoucher =
        lower.contains(u"abono a vale") || lower.contains(u"cobro vale") || lower.contains(u"abono vale");
    const bool mentionsSale = lower.contains(u"nota") || lower.contains(u"pedido") || lower.contains(u"ticket");
    // Folios in a text about paying a voucher are taken as the voucher's unless a sale is
    // mentioned too: "Abono vale #123" gives nothing, "Abono vale nota #123" gives 123.
    const bool speaksOfVoucherPayment = mentionsVoucher && !mentionsSale;

    QRegularExpressionMatchIterator it = hashFolioRegex().globalMatch(texto);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString candidate = match.captured(1);
        if (candidate.isEmpty() || esValeFolio(candidate) || esTelefono(candidate)) {
            continue;
        }
        // Looks at what directly follows the folio, so in "#45 vale, #46" only 46 is kept.
        const QString after = texto.mid(match.capturedEnd()).trimmed().toLower();
        if (after.startsWith(u"vale") || speaksOfVoucherPayment) {
            continue;
        }
        // This comparison is case-sensitive; spellings that differ only in case are merged later
        // by the Collector.
        if (!folios.contains(candidate)) {
            folios.append(candidate);
        }
    }
    return folios;
}

std::vector<TicketRelacionadoRef> TicketRelacionadoExtractor::desdeMovimientoCaja(const MovimientoCaja& movimiento) {
    Collector result;
    for (const nlohmann::ordered_json& entry : movimiento.ticketsJson) {
        result.addEntry(entry);
    }
    // One usable structured entry is enough to ignore the concept text and the movement's own sale
    // id.
    if (!result.empty()) {
        return result.take();
    }
    const QStringList folios = extraerFoliosDeTexto(movimiento.concepto);
    const std::optional<QString> idVenta = limpiarIdVenta(movimiento.idVenta);
    // Several folios can't all belong to the one sale id, so "Nota #10 y #11" gives two references
    // without an id. With one folio, id and folio form a single reference; with none, the id
    // stands alone with an empty folio.
    if (!idVenta || folios.size() > 1) {
        result.addFolios(folios);
    } else {
        result.add(idVenta, folios.isEmpty() ? QString() : folios.first());
    }
    return result.take();
}

std::vector<TicketRelacionadoRef>
TicketRelacionadoExtractor::desdeRegistroActividad(const RegistroActividad& registro) {
    Collector result;
    const auto tickets = registro.detallesJson.find("tickets_relacionados");
    if (tickets != registro.detallesJson.end() && tickets->is_array()) {
        for (const nlohmann::ordered_json& entry : *tickets) {
            // Elements that aren't objects are skipped before their keys are read.
            if (entry.is_object()) {
                result.addEntry(entry);
            }
        }
        if (!result.empty()) {
            return result.take();
        }
    }

    const std::optional<QString> idVenta = limpiarIdVenta(registro.idVenta);
    const std::optional<QString> folio = limpiarFolio(registro.folio);
    // The record's own folio must pass the same phone and voucher tests as those found in text.
    const bool folioUsable = folio && !esTelefono(*folio) && !esValeFolio(*folio);
    // Without a sale id the title and the description both contribute folios, title first. The
    // record's own folio is a last resort, used only when the texts gave none.
    if (!idVenta) {
        result.addFolios(extraerFoliosDeTexto(registro.titulo));
        if (registro.descripcion && !registro.descripcion->isEmpty()) {
            result.addFolios(extraerFoliosDeTexto(*registro.descripcion));
        }
        if (result.empty() && folioUsable) {
            result.add(std::nullopt, *folio);
        }
        return result.take();
    }
    // With a sale id there is exactly one reference: the record's own folio if usable, otherwise
    // the first folio in the title, otherwise an empty one. The description isn't consulted here.
    QString folioVenta;
    if (folioUsable) {
        folioVenta = *folio;
    } else {
        const QStringList delTitulo = extraerFoliosDeTexto(registro.titulo);
        folioVenta = delTitulo.isEmpty() ? QString() : delTitulo.first();
    }
    result.add(idVenta, folioVenta);
    return result.take();
}

} // namespace korvel::domain
