/*
 * Prints kitchen tickets and cancellation tickets for a sale on the printers of the kitchen
 * stations. The two print calls hand a job to the UI host; the job preloads settings, copies the
 * GUI-side state in one go, applies the switches that can stop it, asks the routing for stations,
 * filters the lines for each station, then builds and sends the bytes. Drafts keyed by idDetalle
 * travel beside the sale's lines and carry names, categories and options. For an edited order the
 * two carts are compared by text signature. ResultadoEnvios gathers the outcomes, from which one
 * closing notice is chosen.
 */
#include "app/presentation/providers/printers/kitchen_dispatch_coordinator.h"

#include "app/core/json/json.h"
#include "app/data/services/printing/kitchen_ticket_builder.h"
#include "app/domain/entities/ventas/opcion_guardada.h"
#include "app/presentation/providers/printers/kitchen_station_routing.h"
#include "app/presentation/providers/printers/print_servicios.h"
#include "app/presentation/providers/printers/print_ui_host.h"
#include "app/presentation/providers/printers/printers_hardware_coordinator.h"
#include "app/presentation/providers/printers_provider.h"

#include <QDebug>

#include <map>

namespace korvel::ui {

using core::json::Json;
using data::DraftsPorLinea;
using data::PrintResult;
using domain::CartItem;
using domain::DetalleVenta;
using domain::DetalleVentaDraft;
using domain::Empleado;
using domain::PrinterConfig;
using domain::Producto;
using domain::Venta;

namespace {

void log(const QString& line) {
    qDebug().noquote() << line;
}

QString quote(const QString& text) {
    return QStringLiteral("\"") + text + QStringLiteral("\"");
}

// The result points into the vector passed in, so it is valid only while that vector lives
// unchanged. An empty id gives null at once, so a line without a product cannot match a product
// whose id is empty.
const Producto* buscarProducto(const std::vector<Producto>& productos, const QString& id) {
    if (id.isEmpty()) {
        return nullptr;
    }
    for (const Producto& producto : productos) {
        if (producto.id == id) {
            return &producto;
        }
    }
    return nullptr;
}

QString pesoFirma(const std::optional<double>& peso) {
    return peso ? QString::number(*peso, 'f', 2) : QString();
}

// Builds the key that ties a sale line to a cart item: product, variant, option ids, note and
// weight. Product p1 with options a and b, the note "sin sal" and no variant or weight gives
// "p1||a,b|sin sal|". Field order and separators must stay the same as in firmaCartItem, or no
// line would match its cart item. Option order counts too: "a,b" and "b,a" are different keys.
QString firmaDeLinea(const DetalleVenta& linea, const DetalleVentaDraft& draft) {
    QStringList opciones;
    for (const Json& opcion : draft.opciones) {
        const auto leida = domain::leerOpcionParaCocina(opcion);
        // An unreadable option, or one without id, still adds an empty entry, so the line keeps a
        // different key from one with no such option.
        opciones << (leida ? leida->id.value_or(QString()) : QString());
    }
    const std::optional<double> peso = linea.pesoGramos ? linea.pesoGramos : draft.pesoGramos;
    return QStringList{draft.idProducto, draft.idVariante.value_or(QString()), opciones.join(QLatin1Char(',')),
                       draft.notas.value_or(QString()), pesoFirma(peso)}
        .join(QLatin1Char('|'));
}

// The caller's drafts over the catalogue's; a draft without category takes the catalogue's.
DraftsPorLinea draftsDeTrabajo(const std::vector<Producto>& productos, const Venta& venta,
                               const std::optional<DraftsPorLinea>& delLlamador, bool completarCategorias) {
    // The catalogue drafts are kept apart from the working copy because a caller's draft replaces
    // the whole entry, and the category it may lack is then looked up in the untouched original.
    const DraftsPorLinea catalogo = KitchenDispatchCoordinator::resolveDraftsFromCatalogo(productos, venta);
    DraftsPorLinea drafts = catalogo;
    if (delLlamador) {
        for (const auto& [id, draft] : *delLlamador) {
            drafts[id] = draft;
        }
    }
    if (!completarCategorias) {
        return drafts;
    }
    for (auto& [id, draft] : drafts) {
        if (draft.idCategoria && !draft.idCategoria->isEmpty()) {
            continue;
        }
        // The catalogue draft of the same line is asked first. The search by product id covers
        // drafts whose line is not in the sale, or whose catalogue draft has no category either.
        // If both fail, the draft keeps what it had.
        std::optional<QString> categoria;
        if (const auto it = catalogo.find(id);
            it != catalogo.end() && it->second.idCategoria && !it->second.idCategoria->isEmpty()) {
            categoria = it->second.idCategoria;
        } else if (const Producto* producto = buscarProducto(productos, draft.idProducto)) {
            categoria = producto->idCategoria;
        }
        if (categoria && !categoria->isEmpty()) {
            draft.idCategoria = categoria;
        }
    }
    return drafts;
}

// Names the job for the print queue: "Comanda #15" for folio 15, plain "Comanda" when the sale has
// no folio yet.
QString descripcionDe(const QString& documento, const Venta& venta) {
    return venta.folio.isEmpty() ? documento : documento + QStringLiteral(" #") + venta.folio;
}

} // namespace

// True only for a ticket that was printed. Refusals keep their reason in `rechazos`, other
// failures are listed in `fallidas` as "name (address)", and the callers count successes
// themselves from the return value.
bool ResultadoEnvios::registrar(const PrinterConfig& printer, const PrintResult& result) {
    switch (result.estado) {
    case PrintResult::Estado::impreso:
        return true;
    case PrintResult::Estado::rechazado:
        rechazos << result.motivo;
        return false;
    case PrintResult::Estado::pendiente:
        // The flag is set for both kinds of pending result. One that was also refused is reported
        // by its reason and returns here; a plain one leaves the switch and is listed among the
        // failed printers.
        pendiente = true;
        if (result.rechazo) {
            rechazos << result.motivo;
            return false;
        }
        break;
    case PrintResult::Estado::fallido:
        break;
    }
    fallidas << printer.name + QStringLiteral(" (") + printer.address + QStringLiteral(")");
    return false;
}

KitchenDispatchCoordinator::KitchenDispatchCoordinator(PrintersProvider* printers, PrintUiHost* ui,
                                                       const PrintServicios* servicios)
    : _printers(printers), _ui(ui), _servicios(servicios) {}

QFuture<void> KitchenDispatchCoordinator::printKitchenTickets(QWidget* context, const Venta& venta, bool onlyExtras,
                                                              const KitchenPrintOptions& opciones) {
    // The job may outlive the widget, so it holds a QPointer, which turns null when the widget is
    // destroyed. The sale and the options are captured by copy for the same reason.
    QPointer<QWidget> llamador(context);
    return _ui->ejecutar([this, llamador, venta, onlyExtras, opciones] {
        try {
            // No exception derived from std::exception leaves the job: a closed print host ends it
            // silently, as there is nobody to tell, and other errors are logged and shown to the
            // user.
            imprimirComanda(llamador, venta, onlyExtras, opciones);
        } catch (const HostImpresionCerrado&) {
        } catch (const std::exception& error) {
            const QString texto = QString::fromUtf8(error.what());
            log(QStringLiteral("[PrintersProvider] ERROR CRÍTICO EN printKitchenTickets: ") + texto);
            _ui->mostrarAviso(llamador,
                              {QStringLiteral("Error al procesar impresión de cocina: ") + texto, NivelAviso::error});
        }
    });
}

// Takes the same route as printKitchenTickets, but an unexpected exception is only logged, with no
// notice. Printers that fail or refuse are still reported from within imprimirAnulacion.
QFuture<void> KitchenDispatchCoordinator::printKitchenCancellationTickets(
    QWidget* context, const Venta& venta, const std::optional<DraftsPorLinea>& drafts,
    const std::optional<std::vector<DetalleVenta>>& itemsCancelados, const std::optional<QString>& idOperacion) {
    QPointer<QWidget> llamador(context);
    return _ui->ejecutar([this, llamador, venta, drafts, itemsCancelados, idOperacion] {
        try {
            imprimirAnulacion(llamador, venta, drafts, itemsCancelados, idOperacion);
        } catch (const HostImpresionCerrado&) {
        } catch (const std::exception& error) {
            log(QStringLiteral("[PrintersProvider] Error en printKitchenCancellationTickets: ") +
                QString::fromUtf8(error.what()));
        }
    });
}

// Makes one draft for each line of the sale, keyed by idDetalle; if two lines share an id, the
// later one wins. It uses only its arguments, so a product that has left the catalogue still gets
// a draft, with what the line itself holds.
DraftsPorLinea KitchenDispatchCoordinator::resolveDraftsFromCatalogo(const std::vector<Producto>& productos,
                                                                     const Venta& venta) {
    DraftsPorLinea drafts;
    for (const DetalleVenta& linea : venta.detalles) {
        const Producto* producto = buscarProducto(productos, linea.idProducto.value_or(QString()));
        const domain::ProductoVariante* variante = nullptr;
        if (producto != nullptr && linea.idVariante) {
            for (const auto& candidata : producto->variantes) {
                if (candidata.idVariante == *linea.idVariante) {
                    variante = &candidata;
                    break;
                }
            }
        }
        std::vector<Json> opciones;
        for (const Json& entrada : linea.opciones) {
            const auto opcion = domain::leerOpcionParaCocina(entrada);
            // An option that cannot be read is left out of the draft, so it reaches neither the
            // ticket nor the line's signature.
            if (!opcion) {
                continue;
            }
            const std::optional<QString>& id = opcion->id;
            const std::optional<QString>& nombre = opcion->nombre;
            const double precio = opcion->precio;
            const domain::OpcionPersonalizacion* delCatalogo = nullptr;
            if (producto != nullptr && id) {
                for (const auto& grupo : producto->gruposPersonalizacion) {
                    for (const auto& candidata : grupo.opciones) {
                        if (candidata.id == *id) {
                            delCatalogo = &candidata;
                            break;
                        }
                    }
                    // The inner break leaves only one group's options; without this second one the
                    // search would go on and a later group with the same option id could replace
                    // the match.
                    if (delCatalogo != nullptr) {
                        break;
                    }
                }
            }
            if (delCatalogo != nullptr) {
                // A known option takes its present catalogue name but keeps the price saved with
                // the sale when that is above zero: saved 3 against catalogue 5 gives 3, saved 0
                // gives 5.
                opciones.push_back(Json{{"id", core::json::toStd(*id)},
                                        {"nombre", core::json::toStd(delCatalogo->nombre)},
                                        {"precioExtra", precio > 0 ? precio : delCatalogo->precioAdicional}});
            } else if (nombre && !nombre->isEmpty()) {
                // An option the catalogue does not know keeps its saved name and price, so the
                // kitchen still reads it. One with neither a catalogue match nor a name is
                // dropped, as it would print as a blank line.
                opciones.push_back(Json{{"id", core::json::toStd(id.value_or(QString()))},
                                        {"nombre", core::json::toStd(*nombre)},
                                        {"precioExtra", precio}});
            }
        }
        DetalleVentaDraft draft;
        draft.idDetalle = linea.idDetalle;
        draft.idProducto = linea.idProducto.value_or(QString());
        draft.idCategoria = producto != nullptr ? producto->idCategoria : std::nullopt;
        draft.idVariante = linea.idVariante;
        draft.opciones = std::move(opciones);
        draft.cantidad = linea.cantidad;
        draft.precioUnitario = linea.precioUnitario;
        draft.subtotal = linea.subtotal;
        draft.notas = linea.notasCocina;
        draft.pesoGramos = linea.pesoGramos;
        // The unit saved on the line wins over the product's, so a later change in the catalogue
        // does not relabel a quantity already sold.
        draft.unidadMedida =
            linea.unidadMedida ? linea.unidadMedida
                               : (producto != nullptr ? std::optional<QString>(producto->unidadMedida) : std::nullopt);
        draft.nombreProducto = producto != nullptr ? producto->nombre : QStringLiteral("Producto");
        draft.nombreVariante = variante != nullptr ? std::optional<QString>(variante->nombre) : std::nullopt;
        drafts[linea.idDetalle] = std::move(draft);
    }
    return drafts;
}

// Reads the product service on the caller's own thread, without enGui. With no service the
// catalogue is empty: drafts still come back, named "Producto" and without category.
DraftsPorLinea KitchenDispatchCoordinator::resolveDrafts(const Venta& venta) const {
    const std::vector<Producto> productos = _servicios->productos ? _servicios->productos() : std::vector<Producto>{};
    return resolveDraftsFromCatalogo(productos, venta);
}

// The cart's half of the comparison with firmaDeLinea. A field added to one signature must be
// added to the other at the same place; otherwise each edited order would look as if nothing on
// its ticket had been added.
QString KitchenDispatchCoordinator::firmaCartItem(const CartItem& item) {
    QStringList opciones;
    for (const auto& opcion : item.opciones) {
        opciones << opcion.id;
    }
    return QStringList{item.producto.id, item.variante ? item.variante->idVariante : QString(),
                       opciones.join(QLatin1Char(',')), item.nota.value_or(QString()), pesoFirma(item.pesoGramos)}
        .join(QLatin1Char('|'));
}

// Compares the two carts by total quantity per signature, not item by item, so splitting or
// reordering equal items yields no change. A changed note gives a new signature: the old one drops
// to zero and is cancelled, the new one is prepared. Additions are taken from the sale's lines,
// which hold the saved data; removals are built from the original cart, as the sale may no longer
// have them.
DiferenciaEdicion KitchenDispatchCoordinator::diferenciaEdicion(const Venta& venta, const DraftsPorLinea& drafts,
                                                                const std::vector<CartItem>& original,
                                                                const std::vector<CartItem>& actual) {
    std::map<QString, int> antes;
    std::map<QString, int> ahora;
    // The maps are sorted by signature, so this list keeps the order for the cancellation ticket.
    // Its pointers refer to items of `original` and hold only during this call.
    std::vector<std::pair<QString, const CartItem*>> primeras; // first-seen order of the original cart
    for (const CartItem& item : original) {
        const QString firma = firmaCartItem(item);
        if (antes.find(firma) == antes.end()) {
            primeras.emplace_back(firma, &item);
        }
        // Equal items add up: two entries of 1 and 2 with the same signature count as 3.
        antes[firma] += item.qty;
    }
    for (const CartItem& item : actual) {
        ahora[firmaCartItem(item)] += item.qty;
    }
    const auto cuenta = [](const std::map<QString, int>& mapa, const QString& firma) {
        const auto it = mapa.find(firma);
        return it == mapa.end() ? 0 : it->second;
    };

    DiferenciaEdicion out;
    std::map<QString, int> tomadas;
    for (const DetalleVenta& linea : venta.detalles) {
        const auto it = drafts.find(linea.idDetalle);
        if (it == drafts.end()) {
            log(QStringLiteral("[PrintersProvider] Advertencia: d es null para detalle ID: ") + linea.idDetalle);
            // Without a draft there is no signature to compare, so the line is left out of the
            // additions and the rest go on.
            continue;
        }
        const DetalleVentaDraft& draft = it->second;
        const QString firma = firmaDeLinea(linea, draft);
        // Units added for this signature over the whole cart: 2 before and 5 now gives 3. Zero or
        // less means nothing new to prepare.
        const int agregadas = cuenta(ahora, firma) - cuenta(antes, firma);
        if (agregadas < 1) {
            continue;
        }
        // Several lines may share a signature, and `tomadas` keeps them from printing the same
        // addition twice. With 3 added and lines of 2 and 3 units, the first line gives min(3, 2)
        // = 2 and the second min(3 - 2, 3) = 1, so 3 in all.
        int tomar = agregadas - tomadas[firma];
        if (tomar < 1) {
            continue;
        }
        tomar = std::min(tomar, linea.cantidad);
        tomadas[firma] += tomar;
        DetalleVenta copia = linea;
        copia.cantidad = tomar;
        // The copy stands for the added units only, so its subtotal is worked out again: 1 unit at
        // 40 gives 40, even if the sale line holds 3 units.
        copia.subtotal = tomar * linea.precioUnitario;
        copia.pagado = false;
        copia.pesoGramos = linea.pesoGramos ? linea.pesoGramos : draft.pesoGramos;
        copia.unidadMedida = linea.unidadMedida ? linea.unidadMedida : draft.unidadMedida;
        out.preparar.push_back(std::move(copia));
    }

    for (const auto& [firma, item] : primeras) {
        // One cancellation is made per signature, however many cart items shared it: 3 before and
        // 1 now gives a single line of 2 units, with the id and price of the first such item.
        const int quitadas = cuenta(antes, firma) - cuenta(ahora, firma);
        if (quitadas < 1) {
            continue;
        }
        // The prefix keeps this id apart from the sale's own line ids, since imprimirComanda
        // merges these drafts into the map that already holds those.
        const QString id = QStringLiteral("canc_") + item->id;
        const double unitario = item->precioUnitario();
        std::vector<Json> opciones;
        for (const auto& opcion : item->opciones) {
            opciones.push_back(
                Json{{"id", core::json::toStd(opcion.id)}, {"nombre", core::json::toStd(opcion.nombre)}});
        }
        DetalleVentaDraft draft;
        draft.idDetalle = id;
        draft.idProducto = item->producto.id;
        draft.idCategoria = item->producto.idCategoria;
        draft.nombreProducto = item->producto.nombre;
        draft.idVariante = item->variante ? std::optional<QString>(item->variante->idVariante) : std::nullopt;
        draft.nombreVariante = item->variante ? std::optional<QString>(item->variante->nombre) : std::nullopt;
        draft.opciones = opciones;
        draft.cantidad = quitadas;
        draft.precioUnitario = unitario;
        draft.subtotal = unitario * quitadas;
        draft.notas = item->nota;
        draft.pesoGramos = item->pesoGramos;
        draft.unidadMedida = item->producto.unidadMedida;
        out.draftsCancelados[id] = draft;

        // The line and its draft carry the same id and the same figures; the station filter and
        // the ticket builder receive lines and drafts separately, and the id is what links them.
        DetalleVenta linea;
        linea.idDetalle = id;
        linea.idVenta = venta.idVenta;
        linea.idProducto = item->producto.id;
        linea.idVariante = draft.idVariante;
        linea.opciones = opciones;
        linea.cantidad = quitadas;
        linea.precioUnitario = unitario;
        linea.subtotal = draft.subtotal;
        linea.notasCocina = item->nota;
        linea.pesoGramos = item->pesoGramos;
        linea.unidadMedida = draft.unidadMedida;
        linea.preparado = false;
        linea.pagado = false;
        out.cancelar.push_back(std::move(linea));
    }
    return out;
}

// Fills the module settings and the employee list when they are not loaded yet, so that leerEstado
// finds them afterwards. Loading is best effort: a failed load is caught and printing goes on with
// what there is. Only the closing of the print host passes through, as it must end the job.
void KitchenDispatchCoordinator::precargar(const QString& idNegocio, bool modulos) {
    if (idNegocio.isEmpty()) {
        return;
    }
    const PrintServicios* s = _servicios;
    if (modulos && s->cargarModulos) {
        // With no getter to ask, the settings count as not loaded and the loader runs.
        const auto cargada =
            _ui->enGui([s, idNegocio] { return s->modulos ? s->modulos(idNegocio).has_value() : false; });
        if (!cargada) {
            try {
                // The loader is started on the GUI thread but awaited here, outside it.
                // waitForFinished rethrows an exception stored in the future, which brings a
                // failed load into the handlers below.
                _ui->esperar(_ui->enGui([s, idNegocio] { return s->cargarModulos(idNegocio); })).waitForFinished();
            } catch (const HostImpresionCerrado&) {
                throw;
            } catch (const std::exception& error) {
                log(QStringLiteral("[PrintersProvider] No se pudo precargar configuración de módulos: ") +
                    QString::fromUtf8(error.what()));
            }
        }
    }
    if (s->cargarEmpleados) {
        const bool vacia = _ui->enGui([s] { return !s->empleados || s->empleados().empty(); });
        if (vacia) {
            try {
                _ui->esperar(_ui->enGui([s, idNegocio] { return s->cargarEmpleados(idNegocio); })).waitForFinished();
            } catch (const HostImpresionCerrado&) {
                throw;
            } catch (const std::exception& error) {
                // The flag also decides whether this failure is logged: a kitchen ticket notes it,
                // a cancellation passes over it without a word.
                if (modulos) {
                    log(QStringLiteral("[PrintersProvider] No se pudieron precargar empleados para cocina: ") +
                        QString::fromUtf8(error.what()));
                }
            }
        }
    }
}

// A sale without a vehicle is answered at once, with no trip to the GUI thread. With a vehicle the
// answer leans to true: a screen that is gone, a missing service or an exception all leave the
// sale treated as a car wash, and only the service itself can say no.
bool KitchenDispatchCoordinator::esAutolavado(const QPointer<QWidget>& llamador, const Venta& venta,
                                              const DraftsPorLinea& drafts) {
    if (!venta.vehiculoSnapshot && !venta.idVehiculoCliente) {
        return false;
    }
    const PrintServicios* s = _servicios;
    // The sale and drafts can be captured by reference because enGui returns the lambda's result
    // before this function ends.
    return _ui->enGui([s, llamador, &venta, &drafts] {
        if (!PrintUiHost::enPantalla(llamador.data()) || !s->tieneAutolavado) {
            return true;
        }
        try {
            return s->tieneAutolavado(venta, drafts);
        } catch (...) {
            return true;
        }
    });
}

// Starts the send on the GUI thread, where the provider is used, and waits for it from the job.
// Stations are therefore served one after another, and the outcome of one ticket is known before
// the next is sent.
PrintResult KitchenDispatchCoordinator::enviar(const PrinterConfig& printer, const QByteArray& bytes,
                                               const QString& descripcion, const std::optional<QString>& idOperacion) {
    PrintersProvider* printers = _printers;
    QFuture<PrintResult> future = _ui->enGui([printers, printer, bytes, descripcion, idOperacion] {
        PrintersHardwareCoordinator::Envio envio;
        envio.descripcion = descripcion;
        envio.idOperacion = idOperacion;
        return printers->sendBytes(printer, bytes, envio);
    });
    _ui->esperar(future);
    // A cancelled or empty future has no result to read, so it is turned into an ordinary failure;
    // registrar then lists the printer as not reached.
    if (future.isCanceled() || future.resultCount() == 0) {
        PrintResult fallo;
        fallo.estado = PrintResult::Estado::fallido;
        return fallo;
    }
    return future.result();
}

namespace {

// What a print request reads of the GUI thread, at once.
struct EstadoCocina {
    KitchenRoutingSnapshot snapshot;
    std::optional<domain::EstacionCaja> localCaja;
    bool posLocal = true;
    bool appB2c = true;
    // Empty when the settings could not be loaded; a kitchen ticket then falls back on the default
    // configuration, while a cancellation tests for the empty value.
    std::optional<domain::ConfiguracionModulos> modulos;
    std::optional<Empleado> operador;
    std::vector<Empleado> empleados;
    std::vector<Producto> productos;
    std::optional<QString> telefonoNegocio;
};

// Must run inside enGui. Reading everything in a single call makes the values belong to the same
// moment; separate calls could mix a station list from before a settings change with switches from
// after it.
EstadoCocina leerEstado(PrintersProvider* printers, const PrintServicios* s) {
    EstadoCocina e;
    e.snapshot = printers->kitchenRoutingSnapshot();
    e.localCaja = printers->localCaja();
    e.posLocal = printers->imprimirComandasPosLocal();
    e.appB2c = printers->imprimirComandasAppB2c();
    const QString idNegocio = printers->idNegocio().value_or(QString());
    if (s->modulos) {
        e.modulos = s->modulos(idNegocio);
    }
    e.empleados = s->empleados ? s->empleados() : std::vector<Empleado>{};
    const std::optional<Empleado> activo = s->operador ? s->operador() : std::nullopt;
    const std::optional<domain::UserProfile> perfil = s->perfil ? s->perfil() : std::nullopt;
    // The active employee's id is preferred, then the profile's. It is used to find the record in
    // the employee list. If the list lacks it, the active employee is used as it stands; a profile
    // alone, with no match in the list, leaves no operator.
    const QString idOperador = activo ? activo->id : (perfil ? perfil->id : QString());
    for (const Empleado& empleado : e.empleados) {
        if (!idOperador.isEmpty() && empleado.id == idOperador) {
            e.operador = empleado;
            break;
        }
    }
    if (!e.operador) {
        e.operador = activo;
    }
    e.productos = s->productos ? s->productos() : std::vector<Producto>{};
    if (s->negocio) {
        if (const auto negocio = s->negocio()) {
            e.telefonoNegocio = negocio->telefono;
        }
    }
    return e;
}

QString nombreRuta(const KitchenRoute& ruta) {
    return ruta.cocina.nombre + QStringLiteral(" (") + ruta.impresora.name + QStringLiteral(")");
}

} // namespace

// Runs the whole kitchen ticket job. The checks go from broad to narrow and an automatic ticket
// stops at the first that says no, with a log line and no notice. After the routing, each station
// gets its own filtered lines, and the outcomes of all of them are summed into one notice at the
// end.
void KitchenDispatchCoordinator::imprimirComanda(const QPointer<QWidget>& llamador, const Venta& venta, bool onlyExtras,
                                                 const KitchenPrintOptions& opciones) {
    PrintUiHost* ui = _ui;
    // A missing screen is only logged: the paper matters more than the notice, so the job goes on.
    const bool hayPantalla = ui->enGui([ui, llamador] { return ui->contexto(llamador.data()) != nullptr; });
    if (!hayPantalla) {
        log(QStringLiteral("[PrintersProvider] Sin pantalla para la impresión de cocina; se imprime sin avisos."));
    }
    PrintersProvider* printers = _printers;
    const QString idNegocio = ui->enGui([printers] { return printers->idNegocio().value_or(QString()); });
    // Has to come before leerEstado, which copies only what is already loaded.
    precargar(idNegocio, true);
    const PrintServicios* s = _servicios;
    const EstadoCocina estado = ui->enGui([printers, s] { return leerEstado(printers, s); });

    // A reprint asked for by hand skips the switches below, since they govern automatic tickets
    // only. It also makes sure the user is told when no printer is found.
    const bool manual = opciones.esReimpresionManual;
    const domain::ConfiguracionModulos modulos = estado.modulos.value_or(domain::ConfiguracionModulos{});
    // a
    if (!manual && (!modulos.impresoras || !modulos.permiteImprimirComandas())) {
        log(QStringLiteral("[PrintersProvider] Modo KDS ") + quote(modulos.modoKds) + QStringLiteral(" (impresoras=") +
            (modulos.impresoras ? QStringLiteral("true") : QStringLiteral("false")) +
            QStringLiteral("): comanda automática en papel omitida."));
        return;
    }
    // b
    const bool esApp = opciones.esPedidoEntrante || venta.origenVenta == QStringLiteral("b2c");
    // c
    if (!manual && esApp && !estado.appB2c) {
        // Orders from the customer app obey this switch alone; the local one, the cash register's
        // and the employee's are not applied to them.
        log(QStringLiteral("[PrintersProvider] Comanda automática omitida: impresión para pedidos de la App Cliente "
                           "(B2C) desactivada en Ajustes > Cocinas."));
        return;
    }
    // d
    if (!manual && !esApp && !estado.posLocal) {
        log(QStringLiteral("[PrintersProvider] Comanda automática omitida: impresión para ventas locales (POS) "
                           "desactivada en Ajustes > Cocinas."));
        return;
    }
    // e
    if (!manual && !esApp && !onlyExtras && estado.localCaja && !estado.localCaja->enviarComandaCocina) {
        // Extras are exempt: when an order already sent is edited, the kitchen still gets the
        // changes, even if this register does not send new orders.
        log(QStringLiteral("[PrintersProvider] Comanda automática omitida: la caja ") +
            quote(estado.localCaja->nombre) + QStringLiteral(" tiene desactivado el envío de comandas locales."));
        return;
    }
    // f
    if (!manual && !esApp && !onlyExtras && !estado.localCaja && !estado.snapshot.despachoCocinaCargado &&
        estado.operador && !estado.operador->enviarComandaCocina) {
        // The employee's own setting is the last resort. It counts only when this device has no
        // cash register and no kitchen dispatch setup has been loaded, as either of those takes
        // its place.
        log(QStringLiteral("[PrintersProvider] Envío de comanda omitido: el empleado ") + estado.operador->nombre +
            QStringLiteral(" tiene desactivada la opción de mandar a cocina."));
        return;
    }
    // g, h
    const KitchenRouting routing = kitchen_routing::resolverEstacionesCocina(
        estado.snapshot, estado.operador, estado.empleados, opciones.esPedidoEntrante, manual, true);
    // Here the routing itself asks for no ticket, which is not the same as finding no printer: no
    // warning is due.
    if (routing.omitir) {
        return;
    }
    if (routing.rutas.empty()) {
        log(QStringLiteral("[PrintersProvider] No hay impresoras de cocina configuradas (ni remotas ni locales)."));
        // A kitchen that reads its orders on a screen, or a business without the printer module,
        // lacks nothing here, so an automatic ticket ends quietly. A manual one goes on to the
        // warning, as somebody is waiting for paper.
        if (!manual && (modulos.permiteKdsDigital() || !modulos.impresoras)) {
            return;
        }
        ui->mostrarAviso(
            llamador, {QStringLiteral("No hay impresoras de cocina configuradas en el negocio."), NivelAviso::warning});
        return;
    }
    QStringList nombres;
    for (const KitchenRoute& ruta : routing.rutas) {
        nombres << nombreRuta(ruta);
    }
    log(QStringLiteral("[PrintersProvider] Estaciones de cocina a procesar: ") + nombres.join(QStringLiteral(", ")));

    // Categories are completed because the station filter works from the drafts, and a caller's
    // draft may come without one.
    DraftsPorLinea drafts = draftsDeTrabajo(estado.productos, venta, opciones.drafts, true);
    std::vector<DetalleVenta> preparar = venta.detalles;
    std::vector<DetalleVenta> cancelar;
    // Both carts are needed for a comparison. If either is absent, the lines stay those of the
    // whole sale, even with onlyExtras set.
    if (onlyExtras && opciones.originalCartItems && opciones.currentCartItems) {
        DiferenciaEdicion diferencia =
            diferenciaEdicion(venta, drafts, *opciones.originalCartItems, *opciones.currentCartItems);
        preparar = std::move(diferencia.preparar);
        cancelar = std::move(diferencia.cancelar);
        for (auto& [id, draft] : diferencia.draftsCancelados) {
            // Cancelled items may have left the sale, so their drafts are not in the map yet; they
            // must be in it before the stations are filtered.
            drafts[id] = std::move(draft);
        }
        log(QStringLiteral("[PrintersProvider] (Extras) Detalles filtrados a imprimir: %1").arg(preparar.size()));
        log(QStringLiteral("[PrintersProvider] (Cancelados) Detalles a anular en cocina: %1").arg(cancelar.size()));
    }
    if (preparar.empty() && cancelar.empty()) {
        ui->mostrarAviso(llamador,
                         {QStringLiteral("No hay modificaciones para imprimir en cocina."), NivelAviso::warning});
        return;
    }
    // Asked once, before the loop, so each station's ticket gets the same answer.
    const bool autolavado = esAutolavado(llamador, venta, drafts);

    ResultadoEnvios resultado;
    int omitidas = 0;
    for (const KitchenRoute& ruta : routing.rutas) {
        const auto textos = kitchen_routing::textosComanda(ruta.cocina.filtroKds);
        const auto aCancelar = kitchen_routing::filtrarParaEstacion(cancelar, ruta.cocina.filtroKds, drafts);
        const auto aPreparar = kitchen_routing::filtrarParaEstacion(preparar, ruta.cocina.filtroKds, drafts);
        // A station with nothing to do gets no paper. It is counted so that an order matching no
        // station at all can be told apart from one that printed.
        if (aCancelar.empty() && aPreparar.empty()) {
            ++omitidas;
            log(QStringLiteral("[PrintersProvider] Impresora %1 omitida: sin items para preparar ni cancelar en la "
                               "cocina de %2.")
                    .arg(ruta.impresora.name, ruta.cocina.nombre));
            continue;
        }
        data::KitchenTicketInput input;
        input.drafts = drafts;
        input.esAutolavado = autolavado;
        input.onlyExtras = onlyExtras;
        input.esReimpresionManual = manual;
        input.telefonoNegocio = estado.telefonoNegocio;
        input.nombreEstacion = ruta.cocina.nombre;
        input.paperWidth = ruta.impresora.paperWidth;
        input.textosComanda = textos;
        bool ok = true;
        // The cancellation goes first, so the kitchen stops the old item before it reads the new
        // one. If it does not print, the preparation ticket for this station is held back too, as
        // the kitchen could otherwise cook both versions.
        if (!aCancelar.empty()) {
            const QByteArray bytes =
                data::KitchenTicketBuilder::generateKitchenCancellationTicketBytes(venta, aCancelar, input);
            ok = resultado.registrar(ruta.impresora,
                                     enviar(ruta.impresora, bytes, descripcionDe(QStringLiteral("Anulación"), venta)));
        }
        if (ok && !aPreparar.empty()) {
            const QByteArray bytes = data::KitchenTicketBuilder::generateKitchenTicketBytes(venta, aPreparar, input);
            ok = resultado.registrar(ruta.impresora,
                                     enviar(ruta.impresora, bytes, descripcionDe(QStringLiteral("Comanda"), venta)));
        }
        if (ok) {
            // Counts stations served, not tickets: one that received both a cancellation and a
            // preparation ticket adds 1.
            ++resultado.impresas;
            resultado.nombresImpresas << ruta.impresora.name;
        }
    }

    // Success is announced only if nothing failed or was refused. Two stations printed and one
    // unreachable goes to the next branch, whose text lists both the failed and the printed
    // printers.
    if (resultado.impresas >= 1 && resultado.fallidas.isEmpty() && resultado.rechazos.isEmpty()) {
        ui->mostrarAviso(
            llamador, {resultado.impresas == 1
                           ? QStringLiteral("Comanda de cocina enviada correctamente.")
                           : QStringLiteral("Comandas enviadas exitosamente (%1 impresoras).").arg(resultado.impresas),
                       NivelAviso::success});
    } else if (!resultado.fallidas.isEmpty() || !resultado.rechazos.isEmpty()) {
        const QString texto = PrintersHardwareCoordinator::formatPrintFailureMessage(
            QStringLiteral("No se pudo conectar a la(s) impresora(s)"), resultado.fallidas, resultado.nombresImpresas,
            resultado.rechazos);
        // Amber means part of it printed or a printer gave a reason for refusing; red is left for
        // the case where no station was served and there were only connection failures. The
        // pending flag goes along with the notice.
        const bool ambar = resultado.impresas > 0 || !resultado.rechazos.isEmpty();
        ui->mostrarAviso(llamador, {texto, ambar ? NivelAviso::warning : NivelAviso::error, resultado.pendiente});
    } else if (omitidas > 0) {
        ui->mostrarAviso(
            llamador, {QStringLiteral("Este pedido no contiene productos para las estaciones de cocina configuradas."),
                       NivelAviso::warning});
    }
}

// Unlike a new kitchen ticket, a cancellation is not held back by the module settings, the cash
// register or the employee: only the two origin switches apply. What was sent before one of those
// settings changed can still be called off.
void KitchenDispatchCoordinator::imprimirAnulacion(const QPointer<QWidget>& llamador, const Venta& venta,
                                                   const std::optional<DraftsPorLinea>& delLlamador,
                                                   const std::optional<std::vector<DetalleVenta>>& itemsCancelados,
                                                   const std::optional<QString>& idOperacion) {
    PrintUiHost* ui = _ui;
    PrintersProvider* printers = _printers;
    const QString idNegocio = ui->enGui([printers] { return printers->idNegocio().value_or(QString()); });
    try {
        // Even an unknown exception is swallowed here, since a missing employee list is no reason
        // to withhold a cancellation. The module settings are not loaded either; whatever is
        // already there is used.
        precargar(idNegocio, false);
    } catch (const HostImpresionCerrado&) {
        throw;
    } catch (...) {
    }
    const PrintServicios* s = _servicios;
    const EstadoCocina estado = ui->enGui([printers, s] { return leerEstado(printers, s); });

    const bool esApp = venta.origenVenta == QStringLiteral("b2c");
    if (esApp && !estado.appB2c) {
        log(QStringLiteral(
            "[PrintersProvider] Comanda de anulación B2C omitida: impresión B2C desactivada en Ajustes > "
            "Cocinas."));
        return;
    }
    if (!esApp && !estado.posLocal) {
        log(QStringLiteral("[PrintersProvider] Comanda de anulación POS local omitida: impresión POS local desactivada "
                           "en Ajustes > Cocinas."));
        return;
    }
    // The `true` stands where imprimirComanda passes its manual flag, so stations are looked up as
    // for a reprint by hand.
    const KitchenRouting routing = kitchen_routing::resolverEstacionesCocina(estado.snapshot, estado.operador,
                                                                             estado.empleados, false, true, false);
    if (routing.rutas.empty()) {
        log(QStringLiteral("[PrintersProvider] No hay impresoras de cocina configuradas para cancelación."));
        // The kitchen must hear of it: with paper as its only channel, say so.
        if (estado.modulos && estado.modulos->modoKds == QStringLiteral("impresora")) {
            ui->mostrarAviso(llamador, {QStringLiteral("No hay impresoras de cocina configuradas en el negocio."),
                                        NivelAviso::warning});
        }
        return;
    }
    // With `false` a caller's draft keeps its category as given, even an empty one.
    DraftsPorLinea drafts = draftsDeTrabajo(estado.productos, venta, delLlamador, false);
    // A missing list and an empty one mean the same: the whole sale is cancelled. A caller who has
    // nothing to cancel must therefore not call with an empty list.
    const std::vector<DetalleVenta> cancelar =
        itemsCancelados && !itemsCancelados->empty() ? *itemsCancelados : venta.detalles;
    if (cancelar.empty()) {
        log(QStringLiteral("[PrintersProvider] No hay items para anular en cocina."));
        return;
    }
    // Cancelled lines may already be gone from the sale, and then neither the catalogue pass nor
    // the caller has given them a draft. One is made from the line itself, so the filter and the
    // ticket have a product and a name to work with. Existing drafts are left alone.
    for (const DetalleVenta& linea : cancelar) {
        if (drafts.count(linea.idDetalle) != 0) {
            continue;
        }
        const Producto* producto = buscarProducto(estado.productos, linea.idProducto.value_or(QString()));
        DetalleVentaDraft draft;
        draft.idDetalle = linea.idDetalle;
        draft.idProducto = linea.idProducto.value_or(QString());
        draft.idCategoria = producto != nullptr ? producto->idCategoria : std::nullopt;
        draft.idVariante = linea.idVariante;
        // The options are copied as saved, without the catalogue's names or prices.
        draft.opciones = linea.opciones;
        draft.cantidad = linea.cantidad;
        draft.precioUnitario = linea.precioUnitario;
        draft.subtotal = linea.subtotal;
        draft.notas = linea.notasCocina;
        draft.pesoGramos = linea.pesoGramos;
        draft.unidadMedida =
            linea.unidadMedida ? linea.unidadMedida
                               : (producto != nullptr ? std::optional<QString>(producto->unidadMedida) : std::nullopt);
        draft.nombreProducto = producto != nullptr ? producto->nombre : QStringLiteral("Producto");
        drafts[linea.idDetalle] = std::move(draft);
    }
    const bool autolavado = esAutolavado(llamador, venta, drafts);

    ResultadoEnvios resultado;
    for (const KitchenRoute& ruta : routing.rutas) {
        const auto lineas = kitchen_routing::filtrarParaEstacion(cancelar, ruta.cocina.filtroKds, drafts);
        if (lineas.empty()) {
            continue;
        }
        data::KitchenTicketInput input;
        input.drafts = drafts;
        input.esAutolavado = autolavado;
        input.telefonoNegocio = estado.telefonoNegocio;
        input.paperWidth = ruta.impresora.paperWidth;
        const QByteArray bytes =
            data::KitchenTicketBuilder::generateKitchenCancellationTicketBytes(venta, lineas, input);
        // The same operation id accompanies the send to each station, whereas imprimirComanda
        // sends its tickets without one.
        const PrintResult envio =
            enviar(ruta.impresora, bytes, descripcionDe(QStringLiteral("Anulación"), venta), idOperacion);
        if (resultado.registrar(ruta.impresora, envio)) {
            ++resultado.impresas;
            resultado.nombresImpresas << ruta.impresora.name;
            log(QStringLiteral("[PrintersProvider] Ticket de anulación enviado a %1 (%2 items)")
                    .arg(ruta.impresora.name)
                    .arg(lineas.size()));
        } else {
            log(QStringLiteral("[PrintersProvider] Error al enviar ticket de anulación a %1: %2")
                    .arg(ruta.impresora.name, envio.motivo));
        }
    }
    // When no station has lines to cancel, neither branch applies and the job ends without a
    // notice.
    if (!resultado.fallidas.isEmpty() || !resultado.rechazos.isEmpty()) {
        // A cancellation the kitchen never got would keep it cooking: report it like a kitchen ticket.
        const QString texto = PrintersHardwareCoordinator::formatPrintFailureMessage(
            QStringLiteral("No se pudo conectar a la(s) impresora(s)"), resultado.fallidas, resultado.nombresImpresas,
            resultado.rechazos);
        const bool ambar = resultado.impresas > 0 || !resultado.rechazos.isEmpty();
        ui->mostrarAviso(llamador, {texto, ambar ? NivelAviso::warning : NivelAviso::error, resultado.pendiente});
    } else if (resultado.impresas > 0) {
        // Shown at warning level although it succeeded, so it stands out from the green notice of
        // an ordinary kitchen ticket.
        ui->mostrarAviso(
            llamador,
            {QStringLiteral("Comanda de cancelación enviada a cocina (%1 impresora/s).").arg(resultado.impresas),
             NivelAviso::warning});
    }
}

} // namespace korvel::ui
