// Station editing, the employees that follow a station, and the branch's kitchen dispatch settings: the
// editing half of PrintersProvider.

#include "app/platform/preferences/preferences.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/printers/printers_edicion_util.h"
#include "app/presentation/providers/printers/printers_rtdb_sync_helper.h"
#include "app/presentation/providers/printers_provider.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QThreadPool>

#include <algorithm>

namespace korvel::ui {

using core::json::Json;
using domain::EstacionAutoservicio;
using domain::EstacionCaja;
using domain::EstacionCocina;
using domain::PrinterConfig;
using edicion::despues;
using edicion::listaJson;
using edicion::quitarId;
using edicion::reemplazarOAgregar;

namespace {

// `apagadas` holds the ids that are switched off, so switching on takes the id out. From [a],
// switching off b gives [a, b], doing it again changes nothing, and switching on a leaves [b].
QStringList conInterruptor(QStringList apagadas, const QString& id, bool encendida) {
    if (encendida) {
        apagadas.removeOne(id);
    } else if (!apagadas.contains(id)) {
        apagadas << id;
    }
    return apagadas;
}

// Saves the employees one after the other; a failed save is skipped.
void guardarUnoTrasOtro(QObject* contexto, std::shared_ptr<EmpleadosProvider> staff,
                        std::shared_ptr<const std::vector<domain::Empleado>> lista, QString negocio, std::size_t i,
                        std::shared_ptr<QPromise<void>> fin) {
    if (i >= lista->size()) {
        fin->finish();
        return;
    }
    // The captures by value keep the list and the promise alive between saves. The same callable
    // hangs on both outcomes: `then` is passed over when the save throws, and `onFailed` picks the
    // chain up at the next employee.
    auto siguiente = [=] { guardarUnoTrasOtro(contexto, staff, lista, negocio, i + 1, fin); };
    staff->guardarEmpleado((*lista)[i], negocio).then(contexto, siguiente).onFailed(contexto, siguiente);
}

// Picks the printer an employee gets from a station: its first active one, else the first listed
// even though none is active, else the one the employee already had. With P1 and P2 listed and
// only P2 active the result is P2; with neither active it is P1.
std::optional<PrinterConfig> impresoraDeEstacion(const domain::ImpresorasEstacion& estacion,
                                                 const std::optional<PrinterConfig>& actual) {
    if (!estacion.tieneImpresora) {
        return std::nullopt;
    }
    const auto activas = estacion.impresorasActivas();
    if (!activas.empty()) {
        return activas.front();
    }
    if (!estacion.impresoras.empty()) {
        return estacion.impresoras.front();
    }
    return actual;
}

// Saves, one after the other, the employees whose `asignada` station is `idEstacion`, each changed by
// `seguir`; skipped when `contexto` was given and is gone, or without staff or business.
QFuture<void> cascadaEmpleados(QObject* duenio, const std::shared_ptr<EmpleadosProvider>& staff,
                               const std::optional<QString>& negocio, const QPointer<QObject>& contexto,
                               bool hayContexto,
                               const std::function<std::optional<QString>(const domain::Empleado&)>& asignada,
                               const QString& idEstacion, const std::function<void(domain::Empleado&)>& seguir) {
    if ((hayContexto && contexto.isNull()) || !staff || !negocio) {
        return futuroTerminado();
    }
    auto lista = std::make_shared<std::vector<domain::Empleado>>();
    for (domain::Empleado empleado : staff->empleados()) {
        try {
            // An employee without a station compares unequal to any id and is left out as well.
            if (asignada(empleado) != idEstacion) {
                continue;
            }
        } catch (const std::exception&) {
            continue;
        }
        seguir(empleado);
        lista->push_back(std::move(empleado));
    }
    auto fin = std::make_shared<QPromise<void>>();
    fin->start();
    auto salida = fin->future();
    // The list is complete before the first save starts, so a save that alters the staff does not
    // disturb the loop above.
    guardarUnoTrasOtro(duenio, staff, lista, *negocio, 0, fin);
    return salida;
}

} // namespace

// Persists a change the caller already made in memory: first the whole list to the preferences,
// then the listeners, then one child of the remote database in the background. An `estacion` of
// nullopt means delete. Without a business it returns at once, with nothing stored and no listener
// told.
QFuture<void> PrintersProvider::guardarEstacion(const QString& nodo, const QString& clave, Json lista,
                                                const QString& idEstacion, std::optional<Json> estacion) {
    const auto negocio = resolveIdNegocio();
    if (!negocio) {
        return futuroTerminado();
    }
    _deps.preferences->setString(clave + *negocio, QString::fromStdString(lista.dump()));
    safeNotify();
    // With an empty id the path below would end at the node instead of at one station, so the
    // remote step is left out.
    if (!_deps.rtdb || idEstacion.isEmpty()) {
        return futuroTerminado();
    }
    // Only this station's child: a whole-node write would erase what another terminal saved meanwhile.
    const QString path = QStringLiteral("negocios/") + *negocio + u'/' + nodo + u'/' + idEstacion;
    const bool borrar = !estacion;
    return enSegundoPlano(
        this, _escrituras,
        [rtdb = _deps.rtdb, path, estacion = std::move(estacion)] {
            return estacion ? rtdb->setRtdbDataComprobado(path, *estacion) : rtdb->removeRtdbDataComprobado(path);
        },
        [nodo, borrar](const Resultado<std::optional<QString>>& r) {
            // Two kinds of failure meet here: the call ran and returned an error text, or the task
            // itself failed and left its text in `r.error`. An empty optional means success.
            const std::optional<QString> error = r.ok() ? *r.valor : std::optional<QString>(r.error);
            if (!error) {
                return;
            }
            qDebug().noquote() << QStringLiteral("[PrintersProvider] Error guardando ") + nodo + QStringLiteral(": ") +
                                      *error;
            // A failed delete is only logged; the station is gone here all the same.
            if (!borrar) {
                throw std::runtime_error(error->toStdString());
            }
        });
}

// Adding a known id drops the old entry and puts the new one last: [A, B] plus a new A gives [B,
// A], while an update keeps the position. The list must change first, since `listaJson` takes the
// content that gets stored.
QFuture<void> PrintersProvider::addCocina(const EstacionCocina& cocina) {
    quitarId(_cocinas, cocina.id);
    _cocinas.push_back(cocina);
    return guardarEstacion(QStringLiteral("estaciones_cocina"), QStringLiteral("korvel_estaciones_cocina_"),
                           listaJson(_cocinas), cocina.id, cocina.toJson());
}

QFuture<void> PrintersProvider::addCaja(const EstacionCaja& caja) {
    quitarId(_cajas, caja.id);
    _cajas.push_back(caja);
    return guardarEstacion(QStringLiteral("estaciones_caja"), QStringLiteral("korvel_estaciones_caja_"),
                           listaJson(_cajas), caja.id, caja.toJson());
}

QFuture<void> PrintersProvider::addAutoservicio(const EstacionAutoservicio& kiosco) {
    quitarId(_autoservicios, kiosco.id);
    _autoservicios.push_back(kiosco);
    return guardarEstacion(QStringLiteral("estaciones_autoservicio"), QStringLiteral("korvel_estaciones_autoservicio_"),
                           listaJson(_autoservicios), kiosco.id, kiosco.toJson());
}

// The employees follow only after the station's save is over, even if it failed, and that failure
// still reaches the caller through the returned future. The lambda carries its own copy of
// `cocina`, so the cascade applies this call's values even when `_cocinas` changes meanwhile.
QFuture<void> PrintersProvider::updateCocina(const EstacionCocina& cocina, QPointer<QObject> contexto) {
    reemplazarOAgregar(_cocinas, cocina);
    // Noted now because a QPointer reads null both when none was given and when its object has
    // since died; this flag lets the cascade tell the two apart and skip only the second.
    const bool hayContexto = !contexto.isNull();
    auto guardado = guardarEstacion(QStringLiteral("estaciones_cocina"), QStringLiteral("korvel_estaciones_cocina_"),
                                    listaJson(_cocinas), cocina.id, cocina.toJson());
    return despues(this, guardado,
                   [this, cocina, contexto, hayContexto] { return cascadaCocina(cocina, contexto, hayContexto); });
}

QFuture<void> PrintersProvider::updateCaja(const EstacionCaja& caja, QPointer<QObject> contexto) {
    reemplazarOAgregar(_cajas, caja);
    const bool hayContexto = !contexto.isNull();
    auto guardado = guardarEstacion(QStringLiteral("estaciones_caja"), QStringLiteral("korvel_estaciones_caja_"),
                                    listaJson(_cajas), caja.id, caja.toJson());
    return despues(this, guardado,
                   [this, caja, contexto, hayContexto] { return cascadaCaja(caja, contexto, hayContexto); });
}

QFuture<void> PrintersProvider::updateAutoservicio(const EstacionAutoservicio& kiosco) {
    reemplazarOAgregar(_autoservicios, kiosco);
    return guardarEstacion(QStringLiteral("estaciones_autoservicio"), QStringLiteral("korvel_estaciones_autoservicio_"),
                           listaJson(_autoservicios), kiosco.id, kiosco.toJson());
}

QFuture<void> PrintersProvider::removeCocina(const QString& id) {
    quitarId(_cocinas, id);
    // A selection that names the removed station is cleared too, so it does not point at an entry
    // that has left the list.
    if (_localCocinaId == id) {
        setLocalCocina(std::nullopt);
    }
    return guardarEstacion(QStringLiteral("estaciones_cocina"), QStringLiteral("korvel_estaciones_cocina_"),
                           listaJson(_cocinas), id, std::nullopt);
}

QFuture<void> PrintersProvider::removeCaja(const QString& id) {
    quitarId(_cajas, id);
    if (_localCajaId == id) {
        setLocalCaja(std::nullopt);
    }
    return guardarEstacion(QStringLiteral("estaciones_caja"), QStringLiteral("korvel_estaciones_caja_"),
                           listaJson(_cajas), id, std::nullopt);
}

QFuture<void> PrintersProvider::removeAutoservicio(const QString& id) {
    quitarId(_autoservicios, id);
    if (_localAutoservicioId == id) {
        setLocalAutoservicio(std::nullopt);
    }
    return guardarEstacion(QStringLiteral("estaciones_autoservicio"), QStringLiteral("korvel_estaciones_autoservicio_"),
                           listaJson(_autoservicios), id, std::nullopt);
}

// The whole station passed in replaces the stored one, not just its switch, so callers must pass
// the current value. Going through updateCocina also refreshes the cooks assigned to it.
QFuture<void> PrintersProvider::toggleCocinaActiva(const EstacionCocina& cocina, bool activa,
                                                   QPointer<QObject> contexto) {
    return updateCocina(cocina.copyWith({.activa = activa}), contexto);
}

QFuture<void> PrintersProvider::toggleCajaActiva(const EstacionCaja& caja, bool activa, QPointer<QObject> contexto) {
    return updateCaja(caja.copyWith({.activa = activa}), contexto);
}

QFuture<void> PrintersProvider::toggleAutoservicioActiva(const EstacionAutoservicio& kiosco, bool activa) {
    EstacionAutoservicio copia = kiosco;
    copia.activa = activa;
    return updateAutoservicio(copia);
}

QFuture<void> PrintersProvider::toggleImpresoraEnCocina(const EstacionCocina& cocina, const QString& idImpresora,
                                                        bool encendida, QPointer<QObject> contexto) {
    EstacionCocina::Cambios cambios;
    // Switching a printer off can move cooks to another, because the update hands them the first
    // one still active: with P1 and P2 active, switching P1 off gives them P2.
    cambios.impresorasApagadas = conInterruptor(cocina.impresorasApagadas, idImpresora, encendida);
    return updateCocina(cocina.copyWith(cambios), contexto);
}

QFuture<void> PrintersProvider::toggleImpresoraEnCaja(const EstacionCaja& caja, const QString& idImpresora,
                                                      bool encendida, QPointer<QObject> contexto) {
    EstacionCaja::Cambios cambios;
    cambios.impresorasApagadas = conInterruptor(caja.impresorasApagadas, idImpresora, encendida);
    return updateCaja(caja.copyWith(cambios), contexto);
}

QFuture<void> PrintersProvider::cascadaCocina(const EstacionCocina& cocina, const QPointer<QObject>& contexto,
                                              bool hayContexto) {
    const Json estacion = cocina.toFiltroKdsMap();
    // `estacion` and `cocina` are captured by reference, which holds because the lambda runs for
    // all matching employees before cascadaEmpleados returns; only the saves come later.
    return cascadaEmpleados(
        this, _empleados.lock(), resolveIdNegocio(), contexto, hayContexto,
        [](const domain::Empleado& e) { return e.idCocinaAsignada(); }, cocina.id,
        [&](domain::Empleado& empleado) {
            Json filtro = empleado.filtroKds && empleado.filtroKds->is_object() ? *empleado.filtroKds : Json::object();
            // The other keys of the map (its kitchen texts, its switch) stay the cook's own.
            for (const char* clave : {"id_cocina", "nombre_cocina", "todo_el_menu", "categorias", "productos"}) {
                // A key the station's map lacks is written as null, so the cook does not keep an
                // outdated value.
                filtro[clave] = estacion.value(clave, Json());
            }
            empleado.filtroKds = std::move(filtro);
            empleado.impresoraCocina = impresoraDeEstacion(cocina, empleado.impresoraCocina);
        });
}

QFuture<void> PrintersProvider::cascadaCaja(const EstacionCaja& caja, const QPointer<QObject>& contexto,
                                            bool hayContexto) {
    return cascadaEmpleados(
        this, _empleados.lock(), resolveIdNegocio(), contexto, hayContexto,
        [](const domain::Empleado& e) { return e.idCajaAsignada(); }, caja.id,
        [&](domain::Empleado& empleado) {
            Json filtro = empleado.filtroKds && empleado.filtroKds->is_object() ? *empleado.filtroKds : Json::object();
            filtro["id_caja"] = caja.id.toStdString();
            filtro["nombre_caja"] = caja.nombre.toStdString();
            empleado.filtroKds = std::move(filtro);
            empleado.impresora = impresoraDeEstacion(caja, empleado.impresora);
            // The kitchen printer is replaced only when the general kitchen is on and has a
            // printer; otherwise the employee keeps the current one. The two switches below are
            // copied either way, so turning them off reaches the staff too.
            if (caja.modoCocinaGeneral && caja.impresoraCocinaGeneral) {
                empleado.impresoraCocina = caja.impresoraCocinaGeneral;
            }
            empleado.enviarComandaCocina = caja.enviarComandaCocina;
            empleado.modoCocinaGeneral = caja.modoCocinaGeneral;
        });
}

// Applies a partial change: a field left unset keeps its value. The order matters, since the
// switched-off ids are checked against the general printers set just before, and the stored map is
// built after both.
void PrintersProvider::updateConfigDespachoCocina(const CambiosDespachoCocina& cambios) {
    if (cambios.imprimirComandasPosLocal) {
        _imprimirComandasPosLocal = *cambios.imprimirComandasPosLocal;
    }
    if (cambios.imprimirComandasAppB2c) {
        _imprimirComandasAppB2c = *cambios.imprimirComandasAppB2c;
    }
    if (cambios.modoCocinaGeneral) {
        _modoCocinaGeneral = *cambios.modoCocinaGeneral;
    }
    if (cambios.impresorasGenerales) {
        std::vector<PrinterConfig> generales;
        for (const PrinterConfig& printer : *cambios.impresorasGenerales) {
            // Entries without an id are dropped and the first of each id wins: a, empty, b, a
            // becomes a, b.
            if (printer.id.isEmpty() || std::any_of(generales.begin(), generales.end(),
                                                    [&](const PrinterConfig& p) { return p.id == printer.id; })) {
                continue;
            }
            PrinterConfig copia = printer;
            copia.role = domain::PrinterRole::cocina;
            generales.push_back(std::move(copia));
        }
        _impresorasCocinaGeneral = std::move(generales);
    }
    // Rebuilt on every call, also when no new ids were sent, so a printer that leaves the general
    // list loses its switched-off mark. With a and b off and the general list now b and c, only b
    // stays off.
    QStringList apagadas;
    for (const QString& id : cambios.impresorasApagadasGenerales.value_or(_impresorasApagadasCocinaGeneral)) {
        const bool esGeneral = std::any_of(_impresorasCocinaGeneral.begin(), _impresorasCocinaGeneral.end(),
                                           [&](const PrinterConfig& p) { return p.id == id; });
        if (esGeneral && !apagadas.contains(id)) {
            apagadas << id;
        }
    }
    _impresorasApagadasCocinaGeneral = apagadas;
    _despachoCocinaCargado = true;
    if (const auto negocio = resolveIdNegocio()) {
        const Json mapa = buildDespachoCocinaMap();
        _deps.preferences->setString(despachoKey(*negocio), QString::fromStdString(mapa.dump()));
        if (_deps.rtdb) {
            // Unlike a station, these settings are written as one node. The worker gets copies of
            // the path and map, so it reads no member of this object.
            const QString path = QStringLiteral("negocios/") + *negocio + QStringLiteral("/config_despacho_cocina");
            (void)enSegundoPlano(
                this, _escrituras, [rtdb = _deps.rtdb, path, mapa] { rtdb->setRtdbData(path, mapa); },
                [](const Resultado<std::monostate>&) {});
        }
    }
    // Comes once the members and preferences are settled, so listeners read the final values, and
    // runs without a business too.
    safeNotify();
}

// Sends just the switched-off ids, so the other settings stay. The update filters out an id that
// is not a general printer: switching off x when the list holds a and b marks nothing.
void PrintersProvider::toggleImpresoraEnCocinaGeneral(const QString& idImpresora, bool encendida) {
    CambiosDespachoCocina cambios;
    cambios.impresorasApagadasGenerales = conInterruptor(_impresorasApagadasCocinaGeneral, idImpresora, encendida);
    updateConfigDespachoCocina(cambios);
}

} // namespace korvel::ui
