/*
 * Moves printer and station data between the realtime database and the provider, turning
 * exceptions into results so that background work does not stop on one bad node. Reads tell a
 * failed call from an absent node, and writes can hand back an error text with addresses removed.
 * The parsers accept a collection stored as an object or an array and drop the elements they
 * cannot read. The reconcilers look up the canonical record of each printer copy, first among the
 * network printers and then in the catalogue, and replace the copy when a compared field differs.
 * Parsing and reconciling are static and work on their arguments alone, so they need no database.
 */
#include "app/presentation/providers/printers/printers_rtdb_sync_helper.h"

#include "app/core/errors/korvel_exception.h"
#include "app/platform/log_redaction.h"
#include "app/platform/realtime/realtime_database.h"

#include <QDebug>
#include <QRegularExpression>

namespace korvel::ui {

using core::json::Json;
using domain::PrinterConfig;

namespace {

void log(const QString& line) {
    qDebug().noquote() << line;
}

// The elements of a collection node: an object's values in order, an array itself, nothing else.
std::vector<const Json*> elementos(const Json& value) {
    // The pointers lead into the value passed in, so that value must outlive the returned list.
    std::vector<const Json*> out;
    if (value.is_object() || value.is_array()) {
        for (const Json& element : value) {
            out.push_back(&element);
        }
    }
    return out;
}

// Reads each station separately: one that fails to deserialise is logged under the given type name
// and skipped, and the rest are kept. Elements that are not objects are passed over without a log
// line.
template <class Estacion>
std::vector<Estacion> parseEstaciones(const Json& value, const char* nombre) {
    std::vector<Estacion> out;
    for (const Json* element : elementos(value)) {
        if (!element->is_object()) {
            continue;
        }
        try {
            out.push_back(Estacion::fromJson(*element));
        } catch (const std::exception& error) {
            log(QStringLiteral("[PrintersProvider] Error deserializando %1: %2")
                    .arg(QLatin1String(nombre), QString::fromUtf8(error.what())));
        }
    }
    return out;
}

// The canonical record when the stored copy differs from it in what prints.
std::optional<PrinterConfig> reemplazo(const PrinterConfig& guardada, const std::vector<PrinterConfig>& red,
                                       const std::vector<PrinterConfig>& catalogo) {
    // An empty result covers two cases, an id that neither list knows and a copy that is already
    // up to date. Callers treat both as nothing to do, so a printer unknown to both lists keeps
    // its stored copy.
    const auto canonica = PrintersRtdbSyncHelper::findCanonical(guardada.id, red, catalogo);
    if (canonica && PrintersRtdbSyncHelper::haCambiado(*canonica, guardada)) {
        return canonica;
    }
    return std::nullopt;
}

// Works on a copy of the list and keeps its order and length, swapping outdated entries in place.
// With [p1, p2] and a new address for p2, the result is [p1, new p2]; with nothing outdated it is
// empty, which tells the caller to leave the station untouched.
std::optional<std::vector<PrinterConfig>> reconciliarImpresoras(const std::vector<PrinterConfig>& impresoras,
                                                                const std::vector<PrinterConfig>& red,
                                                                const std::vector<PrinterConfig>& catalogo) {
    std::vector<PrinterConfig> nuevas = impresoras;
    bool cambio = false;
    for (PrinterConfig& impresora : nuevas) {
        if (auto canonica = reemplazo(impresora, red, catalogo)) {
            impresora = *canonica;
            cambio = true;
        }
    }
    if (!cambio) {
        return std::nullopt;
    }
    return nuevas;
}

} // namespace

PrintersRtdbSyncHelper::PrintersRtdbSyncHelper(std::shared_ptr<platform::RealtimeDatabase> database)
    : _database(std::move(database)) {}

// Prefers the text of the program's own exception type over what(), then cleans it in two passes:
// addresses first, then whatever redactSecrets recognises in the remainder. Both logs and returned
// error texts are built from it.
QString PrintersRtdbSyncHelper::errorSinDireccion(const std::exception& error) {
    QString text;
    if (const auto* korvel = dynamic_cast<const core::KorvelException*>(&error)) {
        text = korvel->text();
    } else {
        text = QString::fromUtf8(error.what());
    }
    // The match runs from the scheme to the next whitespace, so a query string, with any token in
    // it, goes out together with the address. Being static, the expression is compiled once.
    static const QRegularExpression url(QStringLiteral(R"(\b[a-zA-Z][a-zA-Z0-9+.-]*://\S+)"));
    text.replace(url, QStringLiteral("<dirección>"));
    return QString::fromStdString(platform::redactSecrets(text.toStdString()));
}

RtdbRead PrintersRtdbSyncHelper::fetchRtdbNode(const QString& path) const {
    try {
        Json value = _database->get(path.toStdString());
        RtdbRead read;
        read.ok = true;
        // A null answer means the node does not exist, so the read stays ok with no data. The
        // provider's synchronisation relies on this: it empties a collection whose node is absent
        // but keeps its copy when the read failed.
        if (!value.is_null()) {
            read.data = std::move(value);
        }
        return read;
    } catch (const std::exception& error) {
        log(QStringLiteral("[PrintersProvider] Error leyendo %1: %2").arg(path, errorSinDireccion(error)));
        return {};
    }
}

void PrintersRtdbSyncHelper::setRtdbData(const QString& path, const Json& value) const {
    (void)setRtdbDataComprobado(path, value);
}

void PrintersRtdbSyncHelper::removeRtdbData(const QString& path) const {
    (void)removeRtdbDataComprobado(path);
}

// An empty result means the write went through; otherwise it holds the cleaned error text that was
// also logged. setRtdbData is this call with the text dropped, so its callers learn of a failure
// from the log alone.
std::optional<QString> PrintersRtdbSyncHelper::setRtdbDataComprobado(const QString& path, const Json& value) const {
    try {
        _database->set(path.toStdString(), value);
        return std::nullopt;
    } catch (const std::exception& error) {
        const QString texto = errorSinDireccion(error);
        log(QStringLiteral("[PrintersProvider] Error escribiendo %1: %2").arg(path, texto));
        return texto;
    }
}

std::optional<QString> PrintersRtdbSyncHelper::removeRtdbDataComprobado(const QString& path) const {
    try {
        _database->remove(path.toStdString());
        return std::nullopt;
    } catch (const std::exception& error) {
        const QString texto = errorSinDireccion(error);
        log(QStringLiteral("[PrintersProvider] Error borrando %1: %2").arg(path, texto));
        return texto;
    }
}

// Unreadable printers are skipped without a log line. The type filter comes after parsing because
// it tests the parsed record. Repeated ids are kept here; parsePrintersList is the reader that
// removes them.
std::vector<PrinterConfig> PrintersRtdbSyncHelper::parsePrintersCollection(const Json& value, bool soloRed) {
    std::vector<PrinterConfig> out;
    for (const Json* element : elementos(value)) {
        if (!element->is_object()) {
            continue;
        }
        try {
            PrinterConfig printer = PrinterConfig::fromJson(*element);
            if (!soloRed || printer.type == domain::PrinterType::network) {
                out.push_back(std::move(printer));
            }
        } catch (const std::exception&) {
        }
    }
    return out;
}

// Reads a printer list and falls back to the single printer when the list gives none. Entries
// without an id are dropped and the first of a repeated id wins: [p1, p2, p1] becomes [p1, p2].
std::vector<PrinterConfig> PrintersRtdbSyncHelper::parsePrintersList(const Json& value, const Json& single) {
    std::vector<PrinterConfig> leidas = parsePrintersCollection(value);
    if (leidas.empty() && single.is_object()) {
        try {
            leidas.push_back(PrinterConfig::fromJson(single));
        } catch (const std::exception&) {
        }
    }
    std::vector<PrinterConfig> out;
    for (PrinterConfig& printer : leidas) {
        if (printer.id.isEmpty() ||
            std::any_of(out.begin(), out.end(), [&](const PrinterConfig& p) { return p.id == printer.id; })) {
            continue;
        }
        out.push_back(std::move(printer));
    }
    return out;
}

// Collects distinct texts from an array, or from the values of an object, whose keys are ignored.
// Nulls are skipped and other non-strings become their JSON text, so [7, "7", null, "a"] gives "7"
// and "a".
QStringList PrintersRtdbSyncHelper::parseStringList(const Json& value) {
    QStringList out;
    if (!value.is_array() && !value.is_object()) {
        return out;
    }
    for (const Json& element : value) {
        if (element.is_null()) {
            continue;
        }
        const QString text = element.is_string() ? QString::fromStdString(element.get<std::string>())
                                                 : QString::fromStdString(element.dump());
        if (!out.contains(text)) {
            out << text;
        }
    }
    return out;
}

std::vector<domain::EstacionCocina> PrintersRtdbSyncHelper::parseEstacionesCocina(const Json& value) {
    return parseEstaciones<domain::EstacionCocina>(value, "EstacionCocina");
}

std::vector<domain::EstacionCaja> PrintersRtdbSyncHelper::parseEstacionesCaja(const Json& value) {
    return parseEstaciones<domain::EstacionCaja>(value, "EstacionCaja");
}

std::vector<domain::EstacionAutoservicio> PrintersRtdbSyncHelper::parseEstacionesAutoservicio(const Json& value) {
    return parseEstaciones<domain::EstacionAutoservicio>(value, "EstacionAutoservicio");
}

// The network list is searched before the catalogue, so a printer present in both is taken from
// the network list.
std::optional<PrinterConfig> PrintersRtdbSyncHelper::findCanonical(const QString& id,
                                                                   const std::vector<PrinterConfig>& red,
                                                                   const std::vector<PrinterConfig>& catalogo) {
    for (const auto* list : {&red, &catalogo}) {
        for (const PrinterConfig& printer : *list) {
            if (printer.id == id) {
                return printer;
            }
        }
    }
    return std::nullopt;
}

// Compares just the fields that count as a change for a stored copy. A difference limited to the
// role, the owning device or an employee link is not seen, and such a copy stays as it is.
bool PrintersRtdbSyncHelper::haCambiado(const PrinterConfig& canonica, const PrinterConfig& guardada) {
    return canonica.address != guardada.address || canonica.port != guardada.port || canonica.name != guardada.name ||
           canonica.activa != guardada.activa || canonica.paperWidth != guardada.paperWidth ||
           canonica.hostIp != guardada.hostIp || canonica.hostPort != guardada.hostPort;
}

std::vector<domain::EstacionCocina>
PrintersRtdbSyncHelper::reconciliarCocinas(const std::vector<PrinterConfig>& catalogo,
                                           std::vector<domain::EstacionCocina> cocinas,
                                           const std::vector<PrinterConfig>& red) {
    for (domain::EstacionCocina& cocina : cocinas) {
        if (auto nuevas = reconciliarImpresoras(cocina.impresoras, red, catalogo)) {
            domain::EstacionCocina::Cambios cambios;
            cambios.impresoras = std::move(*nuevas);
            cocina = cocina.copyWith(cambios);
        }
    }
    return cocinas;
}

// The ticket printers and the general kitchen printer are checked separately but gathered in one
// Cambios, so a station with both outdated is copied once. A station with neither outdated is
// returned as it came.
std::vector<domain::EstacionCaja> PrintersRtdbSyncHelper::reconciliarCajas(std::vector<domain::EstacionCaja> cajas,
                                                                           const std::vector<PrinterConfig>& catalogo,
                                                                           const std::vector<PrinterConfig>& red) {
    for (domain::EstacionCaja& caja : cajas) {
        domain::EstacionCaja::Cambios cambios;
        bool cambio = false;
        if (auto nuevas = reconciliarImpresoras(caja.impresoras, red, catalogo)) {
            cambios.impresoras = std::move(*nuevas);
            cambio = true;
        }
        if (caja.impresoraCocinaGeneral) {
            if (auto canonica = reemplazo(*caja.impresoraCocinaGeneral, red, catalogo)) {
                cambios.impresoraCocinaGeneral = *canonica;
                cambio = true;
            }
        }
        if (cambio) {
            caja = caja.copyWith(cambios);
        }
    }
    return cajas;
}

std::vector<domain::EstacionAutoservicio>
PrintersRtdbSyncHelper::reconciliarAutoservicios(std::vector<domain::EstacionAutoservicio> kioscos,
                                                 const std::vector<PrinterConfig>& catalogo,
                                                 const std::vector<PrinterConfig>& red) {
    for (domain::EstacionAutoservicio& kiosco : kioscos) {
        if (kiosco.impresora) {
            if (auto canonica = reemplazo(*kiosco.impresora, red, catalogo)) {
                kiosco.impresora = *canonica;
            }
        }
    }
    return kioscos;
}

// Refreshes the general kitchen list in place, keeping its order.
std::vector<PrinterConfig>
PrintersRtdbSyncHelper::reconciliarListaImpresoras(const std::vector<PrinterConfig>& catalogo,
                                                   std::vector<PrinterConfig> lista,
                                                   const std::vector<PrinterConfig>& red) {
    for (PrinterConfig& printer : lista) {
        if (auto canonica = reemplazo(printer, red, catalogo)) {
            printer = *canonica;
            // The canonical record carries the role the printer has elsewhere, so the kitchen role
            // is put back after the copy. haCambiado ignores the role, so this difference does not
            // make the entry look outdated next time.
            printer.role = domain::PrinterRole::cocina;
        }
    }
    return lista;
}

} // namespace korvel::ui
