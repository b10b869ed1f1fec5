/*
 * Turns reminders and recurring payments that are overdue or close to due into a single notice
 * text, and remembers what was shown so that an item is not announced twice for the same date.
 * alimentar is the guarded entry to pasada, which checks the configuration, collects the due items
 * with vencidos, removes those found by mostrados, hands the text to the sink and then records
 * them with guardarMostrados. That memory is one row per business in the local store, with a
 * parsed copy kept in _mostrados. vencimientosParaAvisar gives the same selection without
 * consulting configuration or memory.
 */
#include "app/presentation/providers/recordatorios/avisos_vencimiento_erp.h"

#include "app/core/json/json.h"
#include "app/core/utils/clock.h"
#include "app/data/models/local/valor_local_cache.h"
#include "app/platform/local_store/local_collection.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/recordatorios/insignia_vencimiento.h"

#include <QDebug>

#include <algorithm>
#include <cstdint>
#include <string>

namespace korvel::ui {

namespace json = core::json;
using data::ValorLocalCache;

namespace {

const QString kSeparador = QStringLiteral(" — ");
// Both prefixes are also written into the stored list. Changing one makes the entries saved under
// it unrecognisable, and their items would be announced again.
const QString kPrefijoRecordatorio = QStringLiteral("recordatorio:");
const QString kPrefijoPago = QStringLiteral("pago:");

QString claveStore(const QString& idNegocio) {
    return QStringLiteral("avisos_vencimiento_erp:") + idNegocio;
}

// One item due for a notice: a reminder or a recurring payment.
struct Vencido {
    // Exactly one of the two pointers is set, and a null recordatorio means pago is used. They
    // point into the vectors given to vencidos, so a Vencido must not outlive those.
    const domain::ErpRecordatorio* recordatorio = nullptr;
    const domain::PagoHabitual* pago = nullptr;
    QDate fecha;

    const QString& id() const { return recordatorio ? recordatorio->idRecordatorio : pago->idPagoHabitual; }
    QString clave() const { return (recordatorio ? kPrefijoRecordatorio : kPrefijoPago) + id(); }
    QString linea(const QDate& hoy) const {
        return recordatorio ? recordatorio->titulo + kSeparador + textoVencimientoRecordatorio(*recordatorio, hoy)
                            : pago->nombre + kSeparador + textoVencimientoPagoHabitual(*pago, hoy);
    }
};

// The reminders, then the payments, each earliest first (the list's order for equal dates).
std::vector<Vencido> vencidos(const QString& idNegocio, const std::vector<domain::ErpRecordatorio>& recordatorios,
                              const std::vector<domain::PagoHabitual>& pagos, int diasAnticipacion, const QDate& hoy) {
    const auto porFecha = [](const Vencido& a, const Vencido& b) { return a.fecha < b.fecha; };
    std::vector<Vencido> salida;
    // A negative setting counts as 0, which leaves items due today or already overdue.
    const int anticipacion = std::max(0, diasAnticipacion);
    for (const domain::ErpRecordatorio& r : recordatorios) {
        if (r.idNegocio != idNegocio || !r.notificarLocal || !r.esPendiente()) {
            continue;
        }
        const QDate fecha = r.fechaLimite.date();
        // daysTo is negative for past dates, so overdue items always qualify. With an anticipation
        // of 3 and today the 10th, the 8th gives -2 and the 13th gives 3, both included; the 14th
        // gives 4 and is left out.
        if (hoy.daysTo(fecha) <= anticipacion) {
            salida.push_back({&r, nullptr, fecha});
        }
    }
    std::stable_sort(salida.begin(), salida.end(), porFecha);
    // Kept as an index because the push_back calls below may reallocate and would invalidate an
    // iterator.
    const auto inicioPagos = static_cast<std::ptrdiff_t>(salida.size());
    for (const domain::PagoHabitual& p : pagos) {
        if (p.idNegocio != idNegocio || !p.activo) {
            continue;
        }
        const QDate fecha = p.proximaFecha.date();
        // Each payment brings its own lead time, whereas the reminders share diasAnticipacion.
        if (hoy.daysTo(fecha) <= std::max(0, p.recordatorioDiasAntes)) {
            salida.push_back({nullptr, &p, fecha});
        }
    }
    // Sorts only the payments, so they stay behind the reminders even when their dates are
    // earlier.
    std::stable_sort(salida.begin() + inicioPagos, salida.end(), porFecha);
    return salida;
}

} // namespace

std::vector<AvisoVencimiento> vencimientosParaAvisar(const QString& idNegocio,
                                                     const std::vector<domain::ErpRecordatorio>& recordatorios,
                                                     const std::vector<domain::PagoHabitual>& pagos,
                                                     int diasAnticipacion, const QDate& hoy) {
    std::vector<AvisoVencimiento> avisos;
    for (const Vencido& v : vencidos(idNegocio, recordatorios, pagos, diasAnticipacion, hoy)) {
        avisos.push_back({v.clave(), v.fecha, v.linea(hoy)});
    }
    return avisos;
}

// Wraps the provider in a function that is called on each pass, so a changed setting applies from
// the next one. A null provider yields no configuration, and pasada then does nothing.
AvisosVencimientoErp::AvisosVencimientoErp(platform::LocalStore& store,
                                           std::shared_ptr<ErpConfiguracionProvider> configuracion, Sink sink)
    : AvisosVencimientoErp(
          store,
          [configuracion = std::move(configuracion)]() -> std::optional<domain::ErpConfiguracion> {
              return configuracion ? configuracion->configuracion() : std::nullopt;
          },
          std::move(sink)) {}

AvisosVencimientoErp::AvisosVencimientoErp(platform::LocalStore& store, FuenteConfiguracion configuracion, Sink sink)
    : _store(store), _configuracion(std::move(configuracion)), _sink(std::move(sink)) {}

// A failure in the configuration source, the stored value, the sink or the write ends the pass
// here and never reaches the caller. Items not yet recorded remain new for the next pass.
void AvisosVencimientoErp::alimentar(const QString& idNegocio,
                                     const std::vector<domain::ErpRecordatorio>& recordatorios,
                                     const std::vector<domain::PagoHabitual>& pagos) {
    try {
        pasada(idNegocio, recordatorios, pagos);
    } catch (const std::exception& error) {
        qWarning().noquote() << "[AvisosVencimientoErp] Aviso no mostrado:" << QString::fromUtf8(error.what());
    } catch (...) {
        qWarning().noquote() << "[AvisosVencimientoErp] Aviso no mostrado";
    }
}

void AvisosVencimientoErp::pasada(const QString& idNegocio, const std::vector<domain::ErpRecordatorio>& recordatorios,
                                  const std::vector<domain::PagoHabitual>& pagos) {
    if (idNegocio.isEmpty() || !_configuracion) {
        return;
    }
    const std::optional<domain::ErpConfiguracion> configuracion = _configuracion();
    // The configuration held may still be that of another business; its lead time and its switch
    // must not be applied to these lists.
    if (!configuracion || configuracion->idNegocio != idNegocio || !configuracion->notificacionesLocales) {
        return;
    }
    const QDate hoy = core::Clock::now().date();
    const std::vector<Vencido> vencen =
        vencidos(idNegocio, recordatorios, pagos, configuracion->diasAnticipacionRecordatorio, hoy);
    // Leaves before the store is read, so a pass with nothing due costs no lookup.
    if (vencen.empty()) {
        return;
    }
    const Mostrados& yaMostrados = mostrados(idNegocio);
    std::vector<const Vencido*> nuevos;
    for (const Vencido& v : vencen) {
        // Reminders and payments are remembered separately, so equal ids in the two kinds do not
        // hide each other.
        const QHash<QString, QDate>& vistos = v.recordatorio ? yaMostrados.recordatorios : yaMostrados.pagos;
        const auto it = vistos.constFind(v.id());
        // An item counts as shown only for the date it was shown with. Moved from the 10th to the
        // 15th, it is announced again once it falls within the lead time.
        if (it == vistos.cend() || *it != v.fecha) {
            nuevos.push_back(&v);
        }
    }
    if (nuevos.empty()) {
        return;
    }
    QString texto;
    // Beyond kMaxLineas the text gives only a number, which counts the items not shown before, not
    // everything due.
    if (nuevos.size() > kMaxLineas) {
        texto = QStringLiteral("Tienes %1 vencimientos pendientes en el ERP.").arg(nuevos.size());
    } else {
        QStringList lineas;
        for (const Vencido* v : nuevos) {
            lineas << v->linea(hoy);
        }
        texto = lineas.join(u'\n');
    }
    // The sink runs before anything is recorded: if it throws, the items are not marked as shown.
    if (_sink) {
        _sink(texto);
    }
    // A copy, because yaMostrados refers to _mostrados, which guardarMostrados replaces. Inserting
    // an id already present overwrites its date, so each item keeps just the latest one shown.
    Mostrados actualizados = yaMostrados;
    actualizados.recordatorios.reserve(actualizados.recordatorios.size() + static_cast<qsizetype>(nuevos.size()));
    actualizados.pagos.reserve(actualizados.pagos.size() + static_cast<qsizetype>(nuevos.size()));
    for (const Vencido* v : nuevos) {
        (v->recordatorio ? actualizados.recordatorios : actualizados.pagos).insert(v->id(), v->fecha);
    }
    guardarMostrados(idNegocio, std::move(actualizados));
}

// Reads the row on each call but parses it only when the business or the text differs from last
// time. The returned reference is to _mostrados and changes with the next parse or save.
const AvisosVencimientoErp::Mostrados& AvisosVencimientoErp::mostrados(const QString& idNegocio) {
    const QString clave = claveStore(idNegocio);
    const auto fila = platform::LocalCollection<ValorLocalCache>(_store).byId(ValorLocalCache{clave, {}, {}}.isarId());
    // The lookup goes by isarId, so the key itself is compared as well; a row with another key is
    // treated as no row and gives an empty text.
    const QString texto = fila && fila->clave == clave ? fila->valorJson : QString();
    if (idNegocio == _negocioLeido && texto == _textoLeido) {
        return _mostrados;
    }
    Mostrados leidos;
    if (!texto.isEmpty()) {
        // A damaged value throws here: nothing is shown rather than everything again.
        for (const json::Json& entrada : json::Json::parse(texto.toStdString())) {
            if (!entrada.is_string()) {
                continue;
            }
            const QString par = QString::fromStdString(entrada.get<std::string>());
            // The last '=' separates the date, since an id may contain one itself. In
            // "pago:a=b=<date>" igual is 8, the date starts at 9 and the id is the 3 characters
            // from position 5, "a=b".
            const qsizetype igual = par.lastIndexOf(u'=');
            const QDate fecha = QDate::fromString(par.mid(igual + 1), Qt::ISODate);
            // Without any '=' igual is -1 and the entry is skipped, as is one with an unreadable
            // date; the others are still used.
            if (igual <= 0 || !fecha.isValid()) {
                continue;
            }
            if (par.startsWith(kPrefijoRecordatorio)) {
                leidos.recordatorios.insert(par.mid(kPrefijoRecordatorio.size(), igual - kPrefijoRecordatorio.size()),
                                            fecha);
            } else if (par.startsWith(kPrefijoPago)) {
                leidos.pagos.insert(par.mid(kPrefijoPago.size(), igual - kPrefijoPago.size()), fecha);
            }
        }
    }
    // Updated only after the whole text was parsed, so an exception above leaves business, text
    // and parsed maps matching each other.
    _negocioLeido = idNegocio;
    _textoLeido = texto;
    _mostrados = std::move(leidos);
    return _mostrados;
}

void AvisosVencimientoErp::guardarMostrados(const QString& idNegocio, Mostrados mostrados) {
    // A JSON list of "<prefix><id>=<yyyy-MM-dd>" texts, written out by hand: this runs on the GUI thread.
    std::string lista = "[";
    // Few distinct dates among many items: each is written out once.
    QHash<QDate, std::string> fechas;
    const auto escribir = [&lista, &fechas](const QString& prefijo, const QHash<QString, QDate>& vistos) {
        for (auto it = vistos.cbegin(); it != vistos.cend(); ++it) {
            auto fecha = fechas.constFind(it.value());
            if (fecha == fechas.cend()) {
                fecha = fechas.insert(it.value(), it.value().toString(Qt::ISODate).toStdString());
            }
            // The list starts as "[", one character long, so the first entry gets no comma and
            // each later one does.
            if (lista.size() > 1) {
                lista += ',';
            }
            // Only a text with a quote, a backslash or a control character needs escaping.
            const std::string par = (prefijo + it.key()).toStdString() + '=' + *fecha;
            // The cast matters for UTF-8: where char is signed, a byte such as 0xC3 is negative
            // and would pass for a control character.
            if (std::any_of(par.begin(), par.end(),
                            [](char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; })) {
                lista += json::Json(par).dump();
            } else {
                lista += '"' + par + '"';
            }
        }
    };
    escribir(kPrefijoRecordatorio, mostrados.recordatorios);
    escribir(kPrefijoPago, mostrados.pagos);
    lista += ']';
    const QString texto = QString::fromStdString(lista);
    // A power cut may undo it: the notice then shows once more, which harms nothing.
    _store.writeWithoutFlush([&] {
        platform::LocalCollection<ValorLocalCache>(_store).put(
            ValorLocalCache{claveStore(idNegocio), texto, QDateTime::currentDateTimeUtc()});
    });
    // Set after the write, so a write that throws leaves the old memory in place. Keeping the
    // exact text written lets the next call to mostrados recognise it and skip parsing.
    _negocioLeido = idNegocio;
    _textoLeido = texto;
    _mostrados = std::move(mostrados);
}

} // namespace korvel::ui
