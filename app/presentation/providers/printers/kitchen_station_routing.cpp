/*
 * Works out the routes of a kitchen ticket, pairs of a kitchen identity and a printer, and which
 * sale lines belong to each kitchen. resolverEstacionesCocina picks one of three sources (general
 * kitchen, configured stations or employees) and passes their saved printers through
 * resolverImpresoraViva, which swaps a stored configuration for its current entry in the snapshot.
 * Stations and the general kitchen are dressed up as Empleado so that all routes have one shape.
 * The filter carried in that identity is the input filtrarParaEstacion and textosComanda expect.
 * Nothing here prints or keeps state between calls: the inputs come in as const and results are
 * returned by value.
 */
#include "app/presentation/providers/printers/kitchen_station_routing.h"

#include <QDateTime>
#include <QDebug>
#include <QSet>

#include <algorithm>

namespace korvel::ui::kitchen_routing {

using core::json::Json;
using domain::Empleado;
using domain::PrinterConfig;
using domain::PrinterRole;
using domain::PrinterType;
using domain::UserRole;

namespace {

// noquote keeps QDebug from wrapping the line in quotes and escaping the ones around printer
// names.
void log(const QString& line) {
    qDebug().noquote() << line;
}

// List order is the priority: the first active printer that passes the test wins, and inactive
// ones are passed over before the test runs.
std::optional<PrinterConfig> primera(const std::vector<PrinterConfig>& printers,
                                     const std::function<bool(const PrinterConfig&)>& cumple) {
    for (const PrinterConfig& printer : printers) {
        if (printer.activa && cumple(printer)) {
            return printer;
        }
    }
    return std::nullopt;
}

bool esCocina(const PrinterConfig& p) {
    return p.role == PrinterRole::cocina || p.role == PrinterRole::mixta;
}

// The kitchen printer hides the general one even when it can't be used: if impresoraCocina is set
// but inactive, the result is empty and impresora is not tried.
std::optional<PrinterConfig> impresoraDeOperador(const KitchenRoutingSnapshot& snapshot,
                                                 const std::optional<Empleado>& operador) {
    if (!operador) {
        return std::nullopt;
    }
    const std::optional<PrinterConfig> configurada =
        operador->impresoraCocina ? operador->impresoraCocina : operador->impresora;
    if (!configurada) {
        return std::nullopt;
    }
    return resolverImpresoraViva(snapshot, configurada, operador->id);
}

// Non-string values come back as their JSON text, so an id stored as the number 7 matches the
// string "7". Missing and null both give an empty string.
QString texto(const Json& filtro, const char* key) {
    const auto found = filtro.find(key);
    if (found == filtro.end() || found->is_null()) {
        return {};
    }
    return found->is_string() ? QString::fromStdString(found->get<std::string>())
                              : QString::fromStdString(found->dump());
}

// A missing key or a value that isn't an array gives an empty list, which filtrarParaEstacion
// reads as "no restriction", not as "nothing allowed". Nulls are dropped and numbers become text,
// as in texto.
QStringList lista(const Json& filtro, const char* key) {
    QStringList out;
    const auto found = filtro.find(key);
    if (found == filtro.end() || !found->is_array()) {
        return out;
    }
    for (const Json& value : *found) {
        if (value.is_string()) {
            out << QString::fromStdString(value.get<std::string>());
        } else if (!value.is_null()) {
            out << QString::fromStdString(value.dump());
        }
    }
    return out;
}

// Duplicates are judged by the pair of ids. Two saved printers that resolve to the same live one
// give a kitchen a single ticket, while two kitchens sharing a printer keep one route each.
void agregar(std::vector<KitchenRoute>& rutas, const Empleado& cocina, const PrinterConfig& impresora) {
    const bool ya = std::any_of(rutas.begin(), rutas.end(), [&](const KitchenRoute& r) {
        return r.cocina.id == cocina.id && r.impresora.id == impresora.id;
    });
    if (!ya) {
        rutas.push_back({cocina, impresora});
    }
}

} // namespace

Empleado identidadEstacion(const domain::EstacionCocina& estacion) {
    Empleado e;
    e.id = estacion.id;
    e.nombre = estacion.nombre;
    e.rol = UserRole::cocinero;
    e.roles = {};
    e.tienePinAcceso = false;
    e.tienePinErp = false;
    e.accesoErp = false;
    e.restringirFueraHorario = false;
    e.estadoAcceso = true;
    e.creadoEn = estacion.creadoEn;
    e.enviarComandaCocina = true;
    e.modoCocinaGeneral = false;
    // This is what makes the identity behave as a station: the employee fields above are fixed
    // values, but the filter decides which lines it gets.
    e.filtroKds = estacion.toFiltroKdsMap();
    return e;
}

// Leaves filtroKds unset, so filtrarParaEstacion returns the whole sale for this identity. The id
// is the operator's when there is one, otherwise the one the caller supplies.
Empleado identidadCocinaGeneral(const std::optional<Empleado>& operador, const QString& idSinOperador) {
    Empleado e;
    e.id = operador ? operador->id : idSinOperador;
    e.nombre = QStringLiteral("Cocina General");
    e.rol = operador ? operador->rol : UserRole::admin;
    e.creadoEn = QDateTime::currentDateTime();
    return e;
}

std::optional<PrinterConfig> resolverImpresoraViva(const KitchenRoutingSnapshot& snapshot,
                                                   const std::optional<PrinterConfig>& configurada,
                                                   const std::optional<QString>& idEmpleado) {
    if (configurada) {
        // A saved printer that is switched off ends the search here, so the lookup by employee at
        // the bottom can't bring another one in its place.
        if (!configurada->activa) {
            return std::nullopt;
        }
        const PrinterConfig& c = *configurada;
        const auto buscar = [&](const std::function<bool(const PrinterConfig&)>& igual) -> const PrinterConfig* {
            for (const PrinterConfig& p : snapshot.printers) {
                if (igual(p)) {
                    return &p;
                }
            }
            return nullptr;
        };
        // Tried from the most to the least specific: id, then address, then name ignoring case. A
        // printer registered again under a new id is still found by its address. Empty addresses
        // and names are skipped, since they would match any other printer that lacks one.
        const PrinterConfig* encontrada = buscar([&](const PrinterConfig& p) { return p.id == c.id; });
        if (encontrada == nullptr && !c.address.isEmpty()) {
            encontrada = buscar([&](const PrinterConfig& p) { return p.address == c.address; });
        }
        if (encontrada == nullptr && !c.name.isEmpty()) {
            encontrada =
                buscar([&](const PrinterConfig& p) { return p.name.compare(c.name, Qt::CaseInsensitive) == 0; });
        }
        // The live entry has the last word on being active, even if the saved copy says otherwise.
        if (encontrada != nullptr) {
            return encontrada->activa ? std::optional(*encontrada) : std::nullopt;
        }
        const QString owner = c.deviceId.value_or(QString());
        // Not in the snapshot, so the saved copy may be used as it is. A remote printer needs an
        // owning device or a host IP in that copy; with neither, it is given up. The callback may
        // be unset, in which case the printer is treated as not remote.
        if (snapshot.isPrinterRemote && snapshot.isPrinterRemote(c)) {
            if (!owner.isEmpty() || (c.hostIp && !c.hostIp->isEmpty())) {
                return c;
            }
            log(QStringLiteral("[PrintersProvider] Impresora remota \"%1\" (%2) no está disponible en la red.")
                    .arg(c.name, owner));
            return std::nullopt;
        }
        // Network and USB printers are accepted whatever device saved them; other types only if
        // they have no owner or belong to this device. A printer of another type owned by a
        // different device falls through to the lookup by employee.
        if (c.type == PrinterType::network || c.type == PrinterType::usb || owner.isEmpty() ||
            owner == snapshot.deviceId) {
            return c;
        }
    }
    // Reached with no saved printer or with one that couldn't be used. The first printer assigned
    // to the employee decides: if it is inactive the result is empty, and later ones assigned to
    // the same person are not looked at.
    if (idEmpleado && !idEmpleado->isEmpty()) {
        for (const PrinterConfig& p : snapshot.printers) {
            if (p.idEmpleadoCocina == *idEmpleado) {
                return p.activa ? std::optional(p) : std::nullopt;
            }
        }
    }
    return std::nullopt;
}

KitchenRouting resolverEstacionesCocina(const KitchenRoutingSnapshot& snapshot, const std::optional<Empleado>& operador,
                                        const std::vector<Empleado>& empleados, bool esPedidoEntrante,
                                        bool esReimpresionManual, bool conRespaldos) {
    KitchenRouting out;
    const std::optional<QString> idOperador = operador ? std::optional(operador->id) : std::nullopt;
    // The operator's own flag counts only while the dispatch settings have not loaded and no
    // stations are known. Once they load, the snapshot's flag alone decides.
    const bool modoGeneral =
        snapshot.modoCocinaGeneral ||
        (!snapshot.despachoCocinaCargado && snapshot.cocinas.empty() && operador && operador->modoCocinaGeneral);
    if (modoGeneral) {
        const Empleado general = identidadCocinaGeneral(operador, QStringLiteral("cocina_general"));
        if (!snapshot.impresorasActivasCocinaGeneral.empty()) {
            for (const PrinterConfig& printer : snapshot.impresorasActivasCocinaGeneral) {
                if (const auto viva = resolverImpresoraViva(snapshot, printer, idOperador)) {
                    agregar(out.rutas, general, *viva);
                }
            }
            // An explicit list is final: if none of its printers resolves, the routes stay empty
            // and no fallback below is tried.
            return out;
        }
        std::optional<PrinterConfig> elegida = impresoraDeOperador(snapshot, operador);
        // conRespaldos gates only the choice by kitchen role. The network printer and then the
        // first active one are tried regardless, so a single route results unless no printer is
        // active.
        if (!elegida && conRespaldos) {
            elegida = primera(snapshot.printers, esCocina);
        }
        if (!elegida) {
            elegida = primera(snapshot.printers, [](const PrinterConfig& p) { return p.type == PrinterType::network; });
        }
        if (!elegida) {
            elegida = primera(snapshot.printers, [](const PrinterConfig&) { return true; });
        }
        if (elegida) {
            out.rutas.push_back({general, *elegida});
        }
        return out;
    }
    if (!snapshot.cocinas.empty()) {
        for (const domain::EstacionCocina& estacion : snapshot.cocinas) {
            const std::vector<PrinterConfig> activas = estacion.impresorasActivas();
            // A station without a usable printer is skipped, not treated as an error. If all are
            // skipped, the routes stay empty and control reaches the fallbacks at the end, with
            // omitir untouched.
            if (!estacion.activa || !estacion.tieneImpresora || activas.empty()) {
                continue;
            }
            const Empleado cocina = identidadEstacion(estacion);
            for (const PrinterConfig& printer : activas) {
                if (const auto viva = resolverImpresoraViva(snapshot, printer, std::nullopt)) {
                    agregar(out.rutas, cocina, *viva);
                }
            }
        }
    } else {
        // Kitchens that already have a route, so that several cooks of one kitchen produce one
        // ticket.
        QSet<QString> enrutadas;
        int cocineros = 0;
        for (const Empleado& empleado : empleados) {
            const bool cocinero = empleado.tieneRol(UserRole::cocinero);
            // Administrators count as a station only with a kitchen printer of their own and
            // outside general mode; their general printer doesn't qualify them.
            const bool adminConImpresora =
                (empleado.tieneRol(UserRole::admin) || empleado.tieneRol(UserRole::superAdmin)) &&
                empleado.impresoraCocina && !empleado.modoCocinaGeneral;
            if (!empleado.estadoAcceso || !(cocinero || adminConImpresora)) {
                continue;
            }
            // Counted before the printer is checked, so that "there are cooks but none can print"
            // can be told apart from "there are no cooks".
            ++cocineros;
            // The kitchen key is id_cocina, else the id of the printer, else the employee's id.
            // Two cooks without id_cocina who both have printer "P1" share the key "P1", and the
            // second is omitted.
            QString idCocina = empleado.filtroKds ? texto(*empleado.filtroKds, "id_cocina") : QString();
            if (idCocina.isEmpty()) {
                idCocina = empleado.impresoraCocina ? empleado.impresoraCocina->id
                           : empleado.impresora     ? empleado.impresora->id
                                                    : empleado.id;
            }
            if (enrutadas.contains(idCocina)) {
                log(QStringLiteral("[PrintersProvider] Omitiendo empleado %1: comanda ya enrutada a la cocina %2.")
                        .arg(empleado.nombre, idCocina));
                continue;
            }
            std::optional<PrinterConfig> configurada = empleado.impresoraCocina;
            if (!configurada && cocinero) {
                configurada = empleado.impresora;
            }
            if (!configurada) {
                log(QStringLiteral("[PrintersProvider] Estación %1 tiene el switch de impresora apagado; estación "
                                   "omitida.")
                        .arg(empleado.nombre));
                continue;
            }
            const auto viva = resolverImpresoraViva(snapshot, configurada, empleado.id);
            if (!viva) {
                continue;
            }
            out.rutas.push_back({empleado, *viva});
            // Marked only once a printer resolved. If the first cook's printer is unavailable, a
            // colleague with the same key still gets a chance.
            enrutadas.insert(idCocina);
        }
        // With two cooks and no usable printer, an ordinary order sets omitir and stops. An
        // incoming order or a manual reprint goes on to the fallbacks instead, as does a business
        // with no cooks at all.
        if (cocineros > 0 && out.rutas.empty() && !esPedidoEntrante && !esReimpresionManual) {
            log(QStringLiteral(
                "[PrintersProvider] Todas las estaciones de cocina activas tienen su switch de impresora "
                "apagado. Envío de comanda omitido."));
            out.omitir = true;
            return out;
        }
    }
    if (!out.rutas.empty()) {
        return out;
    }
    // Last resort for stations and employees alike: one general ticket with all the lines. As
    // above, conRespaldos gates the kitchen role and the assigned printers, but not the last two
    // choices.
    std::optional<PrinterConfig> elegida = impresoraDeOperador(snapshot, operador);
    if (!elegida && conRespaldos) {
        elegida = primera(snapshot.printers, esCocina);
    }
    if (!elegida && conRespaldos) {
        elegida = primera(snapshot.printers,
                          [](const PrinterConfig& p) { return p.idEmpleadoCocina && !p.idEmpleadoCocina->isEmpty(); });
    }
    if (!elegida) {
        elegida = primera(snapshot.printers, [](const PrinterConfig& p) { return p.type == PrinterType::network; });
    }
    if (!elegida) {
        elegida = primera(snapshot.printers, [](const PrinterConfig&) { return true; });
    }
    if (elegida) {
        out.rutas.push_back({identidadCocinaGeneral(operador, QString()), *elegida});
    }
    return out;
}

std::vector<domain::DetalleVenta> filtrarParaEstacion(const std::vector<domain::DetalleVenta>& lineas,
                                                      const std::optional<Json>& filtro,
                                                      const data::DraftsPorLinea& drafts) {
    if (!filtro || !filtro->is_object()) {
        return lineas;
    }
    const auto todo = filtro->find("todo_el_menu");
    const QStringList categorias = lista(*filtro, "categorias");
    const QStringList productos = lista(*filtro, "productos");
    if ((todo != filtro->end() && todo->is_boolean() && todo->get<bool>()) ||
        (categorias.isEmpty() && productos.isEmpty())) {
        return lineas;
    }
    std::vector<domain::DetalleVenta> out;
    for (const domain::DetalleVenta& linea : lineas) {
        const auto draft = drafts.find(linea.idDetalle);
        // The line's own product id wins; the draft's fills in only when the line has none.
        QString producto = linea.idProducto.value_or(QString());
        if (producto.isEmpty() && draft != drafts.end()) {
            producto = draft->second.idProducto;
        }
        bool pertenece = false;
        // A product list replaces the categories instead of adding to them. With productos ["p1"]
        // and categorias ["c1"], a line of product "p2" in category "c1" is left out.
        if (!productos.isEmpty()) {
            pertenece = !producto.isEmpty() && productos.contains(producto);
        } else {
            const std::optional<QString> categoria =
                draft != drafts.end() ? draft->second.idCategoria : std::optional<QString>();
            // The category comes only from the draft. A line without a draft or without a category
            // goes to the stations that list kSinCategoria, and to no other station filtered by
            // category.
            if (categoria && !categoria->isEmpty()) {
                pertenece = categorias.contains(*categoria);
            } else {
                pertenece = categorias.contains(kSinCategoria);
            }
        }
        if (pertenece) {
            out.push_back(linea);
        }
    }
    return out;
}

std::map<QString, QString> textosComanda(const std::optional<Json>& filtro) {
    std::map<QString, QString> out;
    if (!filtro || !filtro->is_object()) {
        return out;
    }
    const auto textos = filtro->find("textos_comanda_productos");
    if (textos == filtro->end() || !textos->is_object()) {
        return out;
    }
    // Blank texts are dropped after trimming, so a key present in the map always has something to
    // print: "  Sin sal " is kept as "Sin sal", and "   " leaves no entry.
    for (auto it = textos->begin(); it != textos->end(); ++it) {
        if (it.value().is_null()) {
            continue;
        }
        const QString value = (it.value().is_string() ? QString::fromStdString(it.value().get<std::string>())
                                                      : QString::fromStdString(it.value().dump()))
                                  .trimmed();
        if (!value.isEmpty()) {
            out[QString::fromStdString(it.key())] = value;
        }
    }
    return out;
}

} // namespace korvel::ui::kitchen_routing
