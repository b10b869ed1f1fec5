// Printer editing, where a printer is used, the employees' printer links and the reconciliation of the
// copies stations keep: the printer half of PrintersProvider's editing.

#include "app/data/services/print_server_service.h"
#include "app/platform/preferences/preferences.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/printers/printers_edicion_util.h"
#include "app/presentation/providers/printers/printers_rtdb_sync_helper.h"
#include "app/presentation/providers/printers_provider.h"

#include <QDebug>

namespace korvel::ui {

using core::json::Json;
using domain::EstacionAutoservicio;
using domain::EstacionCaja;
using domain::EstacionCocina;
using domain::PrinterConfig;
using domain::PrinterType;
using edicion::conReemplazo;
using edicion::listaJson;
using edicion::quitarId;
using edicion::reemplazarOAgregar;
using edicion::tieneId;

namespace {

// Both prefixes end in a slash and are relative to the business node, so appending a printer id
// gives the node of one record. The network node holds network printers alone, while the catalogue
// node receives printers of either kind.
const QString kNodoRed = QStringLiteral("impresoras_red/");
const QString kNodoCatalogo = QStringLiteral("catalogo_impresoras/");

QString entreComillas(const QString& nombre) {
    return u'"' + nombre + u'"';
}

// An empty link matches no id, so callers can pass a station's optional printer without testing it
// first.
bool esDeImpresora(const std::optional<PrinterConfig>& impresora, const QString& id) {
    return impresora && impresora->id == id;
}

} // namespace

// Queues a batch of node changes in which a pair with a value is written and a pair without one is
// deleted. The batch goes to _escrituras, a pool limited to one thread, so two quick edits of the
// same printer reach the database in the order they were made. With no business, no database or an
// empty batch it returns a finished future, which lets callers pass whatever they gathered.
QFuture<void> PrintersProvider::escribirNodos(std::vector<std::pair<QString, std::optional<Json>>> nodos) {
    const auto negocio = resolveIdNegocio();
    if (!negocio || !_deps.rtdb || nodos.empty()) {
        return futuroTerminado();
    }
    // For business b1 and the entry impresoras_red/p1 the full path becomes
    // negocios/b1/impresoras_red/p1. The base is built before the work is queued, so a later
    // change of business does not redirect this batch.
    const QString base = QStringLiteral("negocios/") + *negocio + u'/';
    return enSegundoPlano(
        this, _escrituras,
        [rtdb = _deps.rtdb, base, nodos = std::move(nodos)] {
            // Each helper call logs its own failure and never throws.
            for (const auto& [ruta, valor] : nodos) {
                if (valor) {
                    rtdb->setRtdbData(base + ruta, *valor);
                } else {
                    rtdb->removeRtdbData(base + ruta);
                }
            }
        },
        [](const Resultado<std::monostate>&) {});
}

// Stores the catalogue under the key of the current business and does nothing when none is known.
// An error is logged and goes no further, so the edit that called this still carries on to its
// other saves and database writes.
void PrintersProvider::guardarCatalogo() {
    const auto negocio = resolveIdNegocio();
    if (!negocio) {
        return;
    }
    try {
        _deps.preferences->setString(catalogoKey(*negocio),
                                     QString::fromStdString(listaJson(_catalogoImpresoras).dump()));
    } catch (const std::exception& error) {
        qDebug().noquote() << QStringLiteral("[PrintersProvider] Error guardando catálogo de impresoras: ") +
                                  QString::fromUtf8(error.what());
    }
}

// Adds the printer at the end of the list for its type and of the catalogue, after taking out any
// entry with the same id, so adding a known id replaces it and moves it last. The local copies are
// saved before the database writes are queued, so the edit is kept on this terminal even when the
// database refuses it.
QFuture<void> PrintersProvider::addPrinter(const PrinterConfig& original) {
    const PrinterConfig printer = enrichLocalPrinterMetadata(original);
    std::vector<std::pair<QString, std::optional<Json>>> nodos;
    auto& lista = printer.type == PrinterType::network ? _networkPrinters : _localPrinters;
    quitarId(lista, printer.id);
    lista.push_back(printer);
    if (printer.type == PrinterType::network) {
        nodos.emplace_back(kNodoRed + printer.id, printer.toJson());
    }
    quitarId(_catalogoImpresoras, printer.id);
    _catalogoImpresoras.push_back(printer);
    nodos.emplace_back(kNodoCatalogo + printer.id, printer.toJson());
    guardarCatalogo();
    savePrintersToPrefs();
    return escribirNodos(std::move(nodos));
}

// Saves an edited printer under the list its type now calls for and takes it out of the other one.
// If p1 changes from network to USB, it moves from _networkPrinters to _localPrinters,
// impresoras_red/p1 is deleted and catalogo_impresoras/p1 is rewritten. The stations' own copies
// follow once that write has finished.
QFuture<void> PrintersProvider::updatePrinter(const PrinterConfig& original) {
    const PrinterConfig printer = enrichLocalPrinterMetadata(original);
    std::vector<std::pair<QString, std::optional<Json>>> nodos;
    if (printer.type == PrinterType::network) {
        reemplazarOAgregar(_networkPrinters, printer);
        quitarId(_localPrinters, printer.id);
        nodos.emplace_back(kNodoRed + printer.id, printer.toJson());
    } else {
        // A printer that stopped being a network printer leaves the shared network node.
        reemplazarOAgregar(_localPrinters, printer);
        quitarId(_networkPrinters, printer.id);
        nodos.emplace_back(kNodoRed + printer.id, std::nullopt);
    }
    reemplazarOAgregar(_catalogoImpresoras, printer);
    nodos.emplace_back(kNodoCatalogo + printer.id, printer.toJson());
    guardarCatalogo();
    savePrintersToPrefs();
    auto escrito = escribirNodos(std::move(nodos));
    // The printer is captured by value, so the stations receive exactly the record that was just
    // written, even if the lists change while the write is under way.
    return edicion::despues(this, escrito, [this, printer] { return propagarImpresoraAEstaciones(printer); });
}

// Kitchen stations, then cash stations, one awaited update at a time. Each step looks its station up by id
// when it runs, so a station another caller added or removed meanwhile is neither skipped twice nor
// written back.
QFuture<void> PrintersProvider::propagarImpresoraAEstaciones(const PrinterConfig& printer) {
    std::vector<edicion::Paso> pasos;
    for (const EstacionCocina& cocina : _cocinas) {
        if (!tieneId(cocina.impresoras, printer.id)) {
            continue;
        }
        pasos.push_back([this, id = cocina.id, printer]() -> QFuture<void> {
            auto it =
                std::find_if(_cocinas.begin(), _cocinas.end(), [&](const EstacionCocina& c) { return c.id == id; });
            if (it == _cocinas.end() || !tieneId(it->impresoras, printer.id)) {
                return futuroTerminado();
            }
            EstacionCocina::Cambios cambios;
            cambios.impresoras = conReemplazo(it->impresoras, printer);
            return updateCocina(it->copyWith(cambios));
        });
    }
    // A cash station can hold the printer in its ticket list, as its general kitchen printer, or
    // both, so either link is enough to queue a step.
    for (const EstacionCaja& caja : _cajas) {
        if (!tieneId(caja.impresoras, printer.id) && !esDeImpresora(caja.impresoraCocinaGeneral, printer.id)) {
            continue;
        }
        pasos.push_back([this, id = caja.id, printer]() -> QFuture<void> {
            auto it = std::find_if(_cajas.begin(), _cajas.end(), [&](const EstacionCaja& c) { return c.id == id; });
            if (it == _cajas.end()) {
                return futuroTerminado();
            }
            // Both links are tested again here because an earlier step or another caller may have
            // edited the station since the step was queued. When both hold the printer, the two
            // changes travel in one updateCaja call.
            const bool enTickets = tieneId(it->impresoras, printer.id);
            const bool esGeneral = esDeImpresora(it->impresoraCocinaGeneral, printer.id);
            if (!enTickets && !esGeneral) {
                return futuroTerminado();
            }
            EstacionCaja::Cambios cambios;
            if (enTickets) {
                cambios.impresoras = conReemplazo(it->impresoras, printer);
            }
            if (esGeneral) {
                cambios.impresoraCocinaGeneral = printer;
            }
            return updateCaja(it->copyWith(cambios));
        });
    }
    // The branch-wide general kitchen list comes last. This step is queued whether or not the list
    // holds the printer now, since the test is made when the step runs.
    pasos.push_back([this, printer]() -> QFuture<void> {
        if (tieneId(_impresorasCocinaGeneral, printer.id)) {
            CambiosDespachoCocina cambios;
            cambios.impresorasGenerales = conReemplazo(_impresorasCocinaGeneral, printer);
            updateConfigDespachoCocina(cambios);
        }
        return futuroTerminado();
    });
    return edicion::unoTrasOtro(this, std::move(pasos));
}

// Takes the printer out of the lists, the catalogue and the bridge's remote printers, then queues
// the deletion of its nodes. Copies held by stations are not edited here; getEstacionesVinculadas
// tells which stations still hold one.
QFuture<void> PrintersProvider::removePrinter(const QString& id) {
    // Read before the lists are changed: after quitarId the answer would be false and the network
    // node would stay in the database.
    const bool enRed = tieneId(_networkPrinters, id);
    quitarId(_networkPrinters, id);
    quitarId(_localPrinters, id);
    quitarId(_catalogoImpresoras, id);
    if (_printServer) {
        if (const auto bridge = _printServer->bridge()) {
            bridge->removeRemotePrinter(id);
        }
    }
    std::vector<std::pair<QString, std::optional<Json>>> nodos;
    if (enRed) {
        nodos.emplace_back(kNodoRed + id, std::nullopt);
    }
    nodos.emplace_back(kNodoCatalogo + id, std::nullopt);
    guardarCatalogo();
    savePrintersToPrefs();
    return escribirNodos(std::move(nodos));
}

// Switches a printer on or off through updatePrinter, which carries the change to kitchen and cash
// stations and the general kitchen list. Kiosks are outside that path, so those holding a copy are
// updated afterwards, one at a time.
QFuture<void> PrintersProvider::togglePrinterActiva(const PrinterConfig& printer, bool activa) {
    PrinterConfig copia = printer;
    copia.activa = activa;
    // updatePrinter enriches its own copy, but the kiosks receive this one, so it needs the same
    // device data.
    copia = enrichLocalPrinterMetadata(copia);
    auto actualizado = updatePrinter(copia);
    return edicion::despues(this, actualizado, [this, copia] {
        std::vector<edicion::Paso> pasos;
        // The kiosks are gathered inside the continuation, so the list is read as it stands after
        // the other stations were updated. Each step then looks its kiosk up by id again, as the
        // kiosk may be gone or hold another printer by then.
        for (const EstacionAutoservicio& kiosco : _autoservicios) {
            if (!esDeImpresora(kiosco.impresora, copia.id)) {
                continue;
            }
            pasos.push_back([this, id = kiosco.id, copia]() -> QFuture<void> {
                auto it = std::find_if(_autoservicios.begin(), _autoservicios.end(),
                                       [&](const EstacionAutoservicio& k) { return k.id == id; });
                if (it == _autoservicios.end() || !esDeImpresora(it->impresora, copia.id)) {
                    return futuroTerminado();
                }
                EstacionAutoservicio editado = *it;
                editado.impresora = copia;
                return updateAutoservicio(editado);
            });
        }
        return edicion::unoTrasOtro(this, std::move(pasos));
    });
}

// Names the places where the printer is in use, so a link counts here only while the station's
// tieneImpresora flag, or the general kitchen mode, is on. A kitchen with the flag off that still
// lists p1 is left out here but appears in getEstacionesVinculadas.
QStringList PrintersProvider::getEstacionesUsandoImpresora(const QString& id) const {
    QStringList out;
    for (const EstacionCocina& cocina : _cocinas) {
        if (cocina.tieneImpresora && tieneId(cocina.impresoras, id)) {
            out << QStringLiteral("Cocina: ") + cocina.nombre;
        }
    }
    for (const EstacionCaja& caja : _cajas) {
        if (caja.tieneImpresora && tieneId(caja.impresoras, id)) {
            out << QStringLiteral("Caja: ") + caja.nombre;
        }
    }
    for (const EstacionAutoservicio& kiosco : _autoservicios) {
        if (kiosco.tieneImpresora && esDeImpresora(kiosco.impresora, id)) {
            out << QStringLiteral("Autoservicio: ") + kiosco.nombre;
        }
    }
    if (_modoCocinaGeneral && tieneId(_impresorasCocinaGeneral, id)) {
        out << QStringLiteral("Cocina General");
    }
    return out;
}

// Names every link held by a station or the general kitchen list, switched on or not. One cash
// station can give two lines, one for tickets and one for the general kitchen order, because the
// two links are separate.
QStringList PrintersProvider::getEstacionesVinculadas(const QString& id) const {
    QStringList out;
    for (const EstacionCocina& cocina : _cocinas) {
        if (tieneId(cocina.impresoras, id)) {
            out << QStringLiteral("Cocina ") + entreComillas(cocina.nombre);
        }
    }
    for (const EstacionCaja& caja : _cajas) {
        if (tieneId(caja.impresoras, id)) {
            out << QStringLiteral("Caja ") + entreComillas(caja.nombre) + QStringLiteral(" (Tickets)");
        }
        if (esDeImpresora(caja.impresoraCocinaGeneral, id)) {
            out << QStringLiteral("Caja ") + entreComillas(caja.nombre) + QStringLiteral(" (Comanda Cocina General)");
        }
    }
    for (const EstacionAutoservicio& kiosco : _autoservicios) {
        if (esDeImpresora(kiosco.impresora, id)) {
            out << QStringLiteral("Autoservicio ") + entreComillas(kiosco.nombre);
        }
    }
    if (tieneId(_impresorasCocinaGeneral, id)) {
        out << QStringLiteral("Cocina General (Contingencia)");
    }
    return out;
}

// Makes the chosen printers the employee's cashier and kitchen printers and takes the employee off
// any other printer. If e1 was cashier on p1 and p2 is chosen, p1 loses the link and p2 gains it.
// A missing or empty choice just removes the link. A printer holds one employee per role, so
// choosing one that belongs to e0 replaces e0.
QFuture<void> PrintersProvider::asociarImpresorasAEmpleado(const QString& idEmpleado,
                                                           const std::optional<QString>& idImpresoraCajero,
                                                           const std::optional<QString>& idImpresoraCocina) {
    // One link field moved to or away from this employee; true when it changed.
    const auto enlazar = [&](std::optional<QString>& campo, const std::optional<QString>& elegida,
                             const QString& idImpresora) {
        if (elegida && !elegida->isEmpty() && *elegida == idImpresora) {
            if (campo != idEmpleado) {
                campo = idEmpleado;
                return true;
            }
            return false;
        }
        // A field naming another employee is left as it is; clearing it would unlink people this
        // call is not about.
        if (campo == idEmpleado) {
            campo.reset();
            return true;
        }
        return false;
    };
    bool hubo = false;
    std::vector<std::pair<QString, std::optional<Json>>> nodos;
    for (auto* lista : {&_networkPrinters, &_localPrinters}) {
        for (PrinterConfig& printer : *lista) {
            PrinterConfig copia = printer;
            // Both calls are made before either result is tested. Joined with || in one condition,
            // a change to the cashier link would skip the kitchen link.
            const bool cajero = enlazar(copia.idEmpleadoCajero, idImpresoraCajero, printer.id);
            const bool cocina = enlazar(copia.idEmpleadoCocina, idImpresoraCocina, printer.id);
            if (!cajero && !cocina) {
                continue;
            }
            printer = copia;
            hubo = true;
            // A link on a local printer is kept in this terminal's preferences, so it adds no
            // node. If only local printers changed, the batch stays empty and escribirNodos
            // finishes at once.
            if (lista == &_networkPrinters) {
                nodos.emplace_back(kNodoRed + printer.id, printer.toJson());
            }
        }
    }
    if (!hubo) {
        return futuroTerminado();
    }
    savePrintersToPrefs();
    return escribirNodos(std::move(nodos));
}

// Refreshes the printer copies inside the stations and the general kitchen list from the network
// list and the catalogue. It changes memory only, and it needs both source lists loaded first. The
// argument order differs between the helpers, and in reconciliarListaImpresoras the three lists
// share one type, so the compiler would not notice a swap.
void PrintersProvider::reconciliarEstacionesConCatalogo() {
    _cocinas = PrintersRtdbSyncHelper::reconciliarCocinas(_catalogoImpresoras, _cocinas, _networkPrinters);
    _cajas = PrintersRtdbSyncHelper::reconciliarCajas(_cajas, _catalogoImpresoras, _networkPrinters);
    _autoservicios =
        PrintersRtdbSyncHelper::reconciliarAutoservicios(_autoservicios, _catalogoImpresoras, _networkPrinters);
    _impresorasCocinaGeneral = PrintersRtdbSyncHelper::reconciliarListaImpresoras(
        _catalogoImpresoras, _impresorasCocinaGeneral, _networkPrinters);
}

} // namespace korvel::ui
