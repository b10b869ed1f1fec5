/*
 * Loads the activity log of one business, filters it in memory and totals the approved amounts.
 * Explicit loads and the refresh after a recorded event both go through leer, which numbers its
 * reads so that only the latest one is applied. Changes to the records or the filters end in
 * avisar(), which drops the cached filtered list and notifies. The totals are taken from that
 * filtered list, so they follow what the filters let through.
 */
#include "app/presentation/providers/registro_actividad_provider.h"

#include "app/core/utils/clock.h"
#include "app/core/utils/rounding.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QLoggingCategory>

namespace korvel::ui {

namespace {
Q_LOGGING_CATEGORY(lcActividad, "korvel.actividad", QtInfoMsg)

bool contiene(const std::optional<QString>& campo, const QString& texto) {
    return campo && campo->contains(texto, Qt::CaseInsensitive);
}
} // namespace

RegistroActividadProvider::RegistroActividadProvider(std::shared_ptr<domain::RegistroActividadRepository> repository,
                                                     QObject* parent)
    : QObject(parent), _repository(std::move(repository)) {}

// The cache goes first: a directly connected slot runs inside the emit and would otherwise read
// the old rows.
void RegistroActividadProvider::avisar() {
    _filtrados.reset();
    emit changed();
}

QFuture<void> RegistroActividadProvider::cargarRegistros(const QString& idNegocio) {
    // Remembered so that a new date filter can reload the same business and a recorded event can
    // tell whether it belongs to the one loaded.
    _idNegocio = idNegocio;
    _status = RegistroActividadStatus::loading;
    avisar();
    if (_fechaFiltro) {
        // The bounds of the chosen day are in local time, in line with pasaFiltros, which compares
        // the local date of each entry.
        const QDateTime desde(*_fechaFiltro, QTime(0, 0), Qt::LocalTime);
        const QDateTime hasta(*_fechaFiltro, QTime(23, 59, 59, 999), Qt::LocalTime);
        return leer(idNegocio, kLimiteDia, desde, hasta, true);
    }
    return leer(idNegocio, kLimiteReciente, std::nullopt, std::nullopt, true);
}

// With `marcaEstado` false the read leaves _status as it is, on success and on failure, so a
// refresh does not show as a load.
QFuture<void> RegistroActividadProvider::leer(const QString& idNegocio, int limit, std::optional<QDateTime> desde,
                                              std::optional<QDateTime> hasta, bool marcaEstado) {
    const quint64 lectura = ++_ultimaLectura;
    return enSegundoPlano(
        this,
        [repo = _repository, idNegocio, limit, desde, hasta] {
            return repo->getRegistros(idNegocio, limit, desde, hasta);
        },
        [this, lectura, marcaEstado](Resultado<std::vector<domain::RegistroActividad>> resultado) {
            // With reads 4 and 5 both under way, _ultimaLectura is 5, so the result of 4 is
            // dropped whenever it arrives, be it rows or an error. Without this a slow old read
            // could overwrite newer rows.
            if (lectura != _ultimaLectura) {
                return;
            }
            if (!resultado.ok()) {
                qCWarning(lcActividad).noquote() << "[RegistroActividadProvider] Error al cargar:" << resultado.error;
                if (marcaEstado) {
                    _status = RegistroActividadStatus::error;
                    avisar();
                }
                return;
            }
            _registros = std::move(*resultado.valor);
            if (marcaEstado) {
                _status = RegistroActividadStatus::loaded;
            }
            avisar();
        });
}

// Fills the whole record before the worker starts; the task gets its own copy, so `evento` need
// not outlive the call.
QFuture<void> RegistroActividadProvider::registrarEvento(const Evento& evento) {
    domain::RegistroActividad registro;
    registro.idRegistro = evento.idRegistro.value_or(QString());
    registro.idNegocio = evento.idNegocio;
    registro.tipoEvento = evento.tipoEvento;
    registro.titulo = evento.titulo;
    registro.descripcion = evento.descripcion;
    registro.monto = evento.monto;
    registro.folio = evento.folio;
    registro.idVenta = evento.idVenta;
    registro.idCorte = evento.idCorte;
    registro.idUsuarioSolicitante = evento.idUsuarioSolicitante;
    registro.nombreSolicitante = evento.nombreSolicitante;
    registro.rolSolicitante = evento.rolSolicitante;
    registro.idAdminAutorizador = evento.idAdminAutorizador;
    registro.nombreAdminAutorizador = evento.nombreAdminAutorizador;
    registro.metodoAutorizacion = evento.metodoAutorizacion;
    // Set here and not taken from the event: what this method records is stored as approved.
    registro.estado = QStringLiteral("aprobado");
    // Anything but a JSON object, such as null or an array, is replaced by an empty object, so the
    // stored details are always an object.
    registro.detallesJson = evento.detallesJson.is_object() ? evento.detallesJson : nlohmann::ordered_json::object();
    // Stamped when the event is reported, so waiting for the worker does not shift its time.
    registro.creadoEn = core::Clock::now().toLocalTime();
    return enSegundoPlano(
        this, [repo = _repository, registro] { repo->registrarActividad(registro); },
        [this, idNegocio = evento.idNegocio](const Resultado<std::monostate>& resultado) {
            if (!resultado.ok()) {
                qCWarning(lcActividad).noquote()
                    << "[RegistroActividadProvider] Error al registrar evento:" << resultado.error;
                return;
            }
            // False while no business has been loaded or when another one is. On a match the rows
            // are read back from the repository rather than appended here.
            if (_idNegocio == idNegocio) {
                leer(idNegocio, kLimiteReciente, std::nullopt, std::nullopt, false);
            }
        });
}

void RegistroActividadProvider::setFiltro(const QString& filtro) {
    if (filtro == _filtro) {
        return;
    }
    _filtro = filtro;
    avisar();
}

void RegistroActividadProvider::setSearchQuery(const QString& texto) {
    // Trimmed once on entry, so pasaFiltros can take an empty string as no search.
    _searchQuery = texto.trimmed();
    avisar();
}

void RegistroActividadProvider::setFechaFiltro(const std::optional<QDate>& fecha) {
    _fechaFiltro = fecha;
    // Narrows the rows already held at once; the reload then fetches those of the chosen day.
    // Before the first load the date is only kept, and cargarRegistros applies it later.
    avisar();
    if (_idNegocio) {
        cargarRegistros(*_idNegocio);
    }
}

bool RegistroActividadProvider::pasaFiltros(const domain::RegistroActividad& registro) const {
    if (_filtro != kFiltroTodos) {
        // The cancellations filter goes by esCancelacion(); any other key must equal the event
        // type exactly.
        const bool pasa = _filtro == kFiltroCancelaciones ? registro.esCancelacion() : registro.tipoEvento == _filtro;
        if (!pasa) {
            return false;
        }
    }
    if (_fechaFiltro && registro.creadoEn.toLocalTime().date() != *_fechaFiltro) {
        return false;
    }
    if (_searchQuery.isEmpty()) {
        return true;
    }
    return contiene(registro.folio, _searchQuery) || contiene(registro.nombreSolicitante, _searchQuery) ||
           contiene(registro.nombreAdminAutorizador, _searchQuery) ||
           registro.titulo.contains(_searchQuery, Qt::CaseInsensitive) || contiene(registro.descripcion, _searchQuery);
}

// Filters on the first call after a change and reuses the result until avisar() drops it; an empty
// result is cached too. The reference is good only until then, so callers must not keep it across
// a change.
const std::vector<domain::RegistroActividad>& RegistroActividadProvider::registrosFiltrados() const {
    if (!_filtrados) {
        _filtrados.emplace();
        for (const auto& registro : _registros) {
            if (pasaFiltros(registro)) {
                _filtrados->push_back(registro);
            }
        }
    }
    return *_filtrados;
}

template <typename Criterio>
double RegistroActividadProvider::sumaAprobados(Criterio criterio) const {
    double total = 0.0;
    for (const auto& registro : registrosFiltrados()) {
        if (registro.esAprobado() && criterio(registro)) {
            total += registro.monto;
        }
    }
    // Rounded once, after the sum, which clears the binary residue: 0.1 + 0.2 adds up to
    // 0.30000000000000004 and comes out as 0.3.
    return core::roundMoney(total, 2);
}

double RegistroActividadProvider::totalSalidasFiltradas() const {
    return sumaAprobados([](const domain::RegistroActividad& r) { return r.esSalidaCaja(); });
}

double RegistroActividadProvider::totalCancelacionesFiltradas() const {
    return sumaAprobados([](const domain::RegistroActividad& r) { return r.esCancelacion(); });
}

double RegistroActividadProvider::totalDevolucionesFiltradas() const {
    return sumaAprobados([](const domain::RegistroActividad& r) { return r.esDevolucion(); });
}

} // namespace korvel::ui
