/*
 * Chooses the cash-desk printers for receipts, vouchers and drawer pulses, builds the bytes for
 * each printer's paper and reports the outcome to the user. A public print call starts a job
 * through the UI host and returns a future; the job resolves a destination, then sends to one
 * printer after another. Application state and widgets are reached through `enGui`, while waits
 * and byte building stay in the job. The caller's widget travels as a QPointer and is checked
 * again after steps that can take long. The jobs share the logo cache, guarded by its mutex.
 */
#include "app/presentation/providers/printers/cashier_receipt_coordinator.h"
#include "app/presentation/providers/vigias_aplicacion.h"

#include "app/core/utils/montos.h"
#include "app/data/services/printing/cashier_ticket_builder.h"
#include "app/data/services/printing/colaboradores_liquidacion_ticket_builder.h"
#include "app/data/services/printing/creditos_comprobantes_ticket_builder.h"
#include "app/data/services/printing/esc_pos_helpers.h"
#include "app/data/services/printing/reservacion_ticket_builder.h"
#include "app/data/services/printing/waiting_ticket_builder.h"
#include "app/presentation/providers/printers/kitchen_dispatch_coordinator.h"
#include "app/presentation/providers/printers/print_ui_host.h"
#include "app/presentation/providers/printers_provider.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace korvel::ui {

using data::PrintResult;
using domain::Empleado;
using domain::EstacionCaja;
using domain::PrinterConfig;
using domain::PrinterRole;
using domain::PrinterType;
using domain::UserRole;
using domain::Venta;

namespace {

const QByteArray kPulsoCajon = QByteArray::fromHex("1b700019fa1b700119fa");
// Limit in milliseconds for one bounded wait: a look-up in `consultar` or the employee load in
// `receiptOn`. The waits follow one another, so a receipt that needs employees, payments, points
// and debt can spend about 4 x 2000 ms = 8 s on them before it prints.
constexpr int kConsultaMs = 2000;

void log(const QString& line) {
    qDebug().noquote() << line;
}

// A mixed printer serves the cash desk as well, so it passes along with the pure cashier role. The
// cascade and the drawer opening without a screen both rely on this test.
bool esDeCaja(const PrinterConfig& p) {
    return p.role == PrinterRole::cajero || p.role == PrinterRole::mixta;
}

// A station's printers, or nullopt when none is usable (the cascade goes on); empty when the station is off.
std::optional<std::vector<PrinterConfig>> impresorasDeCaja(const CashierCascadeInput& in, const EstacionCaja& caja) {
    // The empty list counts as an answer, whereas nullopt means keep looking. A station switched
    // off therefore prints nowhere, instead of its tickets turning up on the network printer or on
    // another till.
    if (!caja.activa) {
        log(QStringLiteral("[PrintersProvider] Caja \"%1\" está desactivada (apagada). Impresión omitida.")
                .arg(caja.nombre));
        return std::vector<PrinterConfig>{};
    }
    std::vector<PrinterConfig> tomadas;
    // Compares by id, because two entries of a station can resolve to the same live printer, which
    // would otherwise get the ticket twice.
    const auto tomar = [&](const PrinterConfig& p) {
        if (std::none_of(tomadas.begin(), tomadas.end(), [&](const PrinterConfig& t) { return t.id == p.id; })) {
            tomadas.push_back(p);
        }
    };
    for (const PrinterConfig& p : caja.impresorasActivas()) {
        // The copy stored in the station can be out of date, so the live one is preferred. Failing
        // an active live copy, the stored one is used if it is active itself and not marked
        // remote; with no remote check supplied it counts as local.
        const auto viva = buscarImpresoraViva(in.printers, p);
        if (viva && viva->activa) {
            tomar(*viva);
        } else if (p.activa && !(in.isPrinterRemote && in.isPrinterRemote(p))) {
            tomar(p);
        }
    }
    if (tomadas.empty()) {
        return std::nullopt;
    }
    return tomadas;
}

// The operator outranks the signed-in profile: a non-admin operator working under an admin's
// session is not offered the printer picker. With neither present the role is `cliente`, which
// does not get the picker either.
UserRole rolActual(const std::optional<Empleado>& operador, const std::optional<domain::UserProfile>& perfil) {
    if (operador) {
        return operador->rol;
    }
    return perfil ? perfil->rol : UserRole::cliente;
}

// Runs a blocking look-up for at most 2 s; nullopt on time-out or failure (with the log line).
template <typename T>
std::optional<T> consultar(const std::function<T()>& consulta, const QString& fallo) {
    // On a time-out this function returns while the task keeps running, so the callable is copied
    // into it. What the callable captures must be held by value too, as the callers in `receiptOn`
    // do; a reference to a local there would dangle.
    auto future = QtConcurrent::run(hilosDeLaAplicacion(), [consulta] { return consulta(); });
    const QDeadlineTimer limite(kConsultaMs);
    // `waitForFinished()` takes no time limit, so the future is polled in 5 ms steps, about 400 of
    // them at most. This blocks the thread it runs on and belongs in a print job, not on the GUI
    // thread.
    while (!future.isFinished() && !limite.hasExpired()) {
        QThread::msleep(5);
    }
    if (!future.isFinished()) {
        log(fallo + QStringLiteral("tiempo agotado"));
        return std::nullopt;
    }
    // `result()` rethrows what the look-up threw. The handlers turn that into nullopt, so a failed
    // look-up costs the ticket one piece of data and not the whole print.
    try {
        return future.result();
    } catch (const std::exception& error) {
        log(fallo + QString::fromUtf8(error.what()));
    } catch (...) {
        log(fallo + QStringLiteral("error desconocido"));
    }
    return std::nullopt;
}

} // namespace

CashierReceiptCoordinator::CashierReceiptCoordinator(PrintersProvider* printers, PrintUiHost* ui,
                                                     const PrintServicios* servicios,
                                                     KitchenDispatchCoordinator* kitchen)
    : _printers(printers), _ui(ui), _servicios(servicios), _kitchen(kitchen) {}

// Whatever does not begin with 58 is taken as 80 mm, an empty width included: " 58mm" gives mm58
// after trimming, "80mm" and "" give mm80.
platform::escpos::PaperSize CashierReceiptCoordinator::papelDe(const PrinterConfig& printer) {
    return printer.paperWidth.trimmed().startsWith(QStringLiteral("58")) ? platform::escpos::PaperSize::mm58
                                                                         : platform::escpos::PaperSize::mm80;
}

// Tries the sources from most to least specific and stops at the first that answers: the station
// pinned to this device, the user's assigned station, the sole usable station, the printer in the
// employee's record, the printers linked to the user, then general rules over the printer list. It
// reads just its arguments, so one snapshot gives one answer. An empty result means either a
// station that is switched off or no usable printer, and the origin text tells which.
CashierPrinterResolution CashierReceiptCoordinator::cascada(const CashierCascadeInput& in,
                                                            const std::optional<QString>& targetUserId) {
    const QString actual = in.operador ? in.operador->id : (in.perfil ? in.perfil->id : QString());
    // A target equal to the current user counts as no target, so the pinned station still applies.
    // Asking for somebody else skips it, because the pin belongs to this device and not to that
    // person.
    const bool otroUsuario = targetUserId && *targetUserId != actual;
    if (!otroUsuario && in.localCaja) {
        if (auto lista = impresorasDeCaja(in, *in.localCaja)) {
            return {*lista,
                    in.localCaja->activa ? QStringLiteral("Caja fijada en este equipo")
                                         : QStringLiteral("Caja fijada en este equipo (desactivada)"),
                    in.localCaja->nombre};
        }
    }
    const QString usuario = targetUserId.value_or(actual);
    std::optional<Empleado> empleado;
    // A blank user id matches nobody, not even an employee whose own id is blank. If the list has
    // no match, for instance because it is not loaded yet, the operator's own record is used
    // below.
    for (const Empleado& e : in.empleados) {
        if (!usuario.isEmpty() && e.id == usuario) {
            empleado = e;
            break;
        }
    }
    if (!empleado) {
        empleado = in.operador;
    }
    if (empleado) {
        if (const auto idCaja = empleado->idCajaAsignada()) {
            for (const EstacionCaja& caja : in.cajas) {
                if (caja.id == *idCaja) {
                    if (auto lista = impresorasDeCaja(in, caja)) {
                        return {*lista,
                                caja.activa ? QStringLiteral("Caja asignada a tu usuario")
                                            : QStringLiteral("Caja asignada a tu usuario (desactivada)"),
                                caja.nombre};
                    }
                    // The assigned station was found but has no usable printer. Leaving the loop
                    // lets the later sources be tried.
                    break;
                }
            }
        }
    }
    // Counts the stations that could print, not merely the active ones: of two active stations
    // where one has no active printer, the other is still the sole candidate. With two candidates
    // nothing says which is meant, so this step is passed over.
    std::vector<const EstacionCaja*> activas;
    for (const EstacionCaja& caja : in.cajas) {
        if (caja.activa && caja.tieneImpresora && !caja.impresorasActivas().empty()) {
            activas.push_back(&caja);
        }
    }
    if (activas.size() == 1) {
        if (auto lista = impresorasDeCaja(in, *activas.front())) {
            return {*lista, QStringLiteral("Única caja activa del negocio"), activas.front()->nombre};
        }
    }
    // Same preference as in `impresorasDeCaja`: the live copy if it is active, otherwise the copy
    // in the employee's record unless it is marked remote. If neither serves, the cascade goes on.
    if (empleado && empleado->impresora && empleado->impresora->activa) {
        const auto viva = buscarImpresoraViva(in.printers, *empleado->impresora);
        if (viva && viva->activa) {
            return {{*viva}, QStringLiteral("Impresora asignada a tu perfil"), std::nullopt};
        }
        if (!(in.isPrinterRemote && in.isPrinterRemote(*empleado->impresora))) {
            return {{*empleado->impresora}, QStringLiteral("Impresora asignada a tu perfil"), std::nullopt};
        }
    }
    // Several printers may be linked to one user, and then the ticket goes to all of them. The
    // rules further down yield a single printer.
    if (!usuario.isEmpty()) {
        std::vector<PrinterConfig> vinculadas;
        for (const PrinterConfig& p : in.printers) {
            if (p.activa && esDeCaja(p) && p.idEmpleadoCajero == usuario) {
                vinculadas.push_back(p);
            }
        }
        if (!vinculadas.empty()) {
            return {vinculadas, QStringLiteral("Impresora vinculada a tu usuario"), std::nullopt};
        }
    }
    // Takes the first match in list order, so between two printers that fit a rule equally the
    // order of `in.printers` decides.
    const auto primera = [&](const std::function<bool(const PrinterConfig&)>& cumple) -> std::optional<PrinterConfig> {
        for (const PrinterConfig& p : in.printers) {
            if (p.activa && cumple(p)) {
                return p;
            }
        }
        return std::nullopt;
    };
    // The rows go from narrow to broad and their order matters. The row that asks for `esDeCaja`
    // alone admits whatever the three above it admit, so moving it up would leave them without
    // effect. A printer without a cash-desk role is reached only by the last row.
    const std::vector<std::pair<std::function<bool(const PrinterConfig&)>, QString>> filas{
        {[&](const PrinterConfig& p) {
             // The device id restricts Bluetooth printers alone: one bound to another device is
             // refused, one without a device id is accepted. A USB printer passes whatever id it
             // carries.
             return esDeCaja(p) && (p.type == PrinterType::usb || p.type == PrinterType::bluetooth) &&
                    (!p.deviceId || *p.deviceId == in.deviceId || p.type == PrinterType::usb);
         },
         QStringLiteral("Impresora local de este equipo")},
        {[](const PrinterConfig& p) { return esDeCaja(p) && p.type == PrinterType::network; },
         QStringLiteral("Impresora de red predeterminada")},
        {[](const PrinterConfig& p) { return esDeCaja(p) && !p.idEmpleadoCajero; },
         QStringLiteral("Impresora general de caja")},
        {[](const PrinterConfig& p) { return esDeCaja(p); }, QStringLiteral("Impresora de caja del negocio")},
        {[](const PrinterConfig&) { return true; }, QStringLiteral("Impresora activa predeterminada")},
    };
    for (const auto& [cumple, origen] : filas) {
        if (const auto p = primera(cumple)) {
            return {{*p}, origen, std::nullopt};
        }
    }
    return {{}, QStringLiteral("Sin impresora de caja configurada"), std::nullopt};
}

int CashierReceiptCoordinator::contarDestinosDisponibles(const std::vector<EstacionCaja>& cajas,
                                                         const std::vector<domain::EstacionCocina>& cocinas,
                                                         const std::vector<PrinterConfig>& printers) {
    return resolverDestinosDisponibles(cajas, cocinas, printers).cantidad();
}

// Gathers users, stations and printers into one snapshot, so the steps of the cascade do not see
// different states. The print jobs call it on the GUI thread through `enGui`. A service that is
// not wired gives an empty value, and the cascade then falls through to the sources that do not
// need it.
CashierCascadeInput CashierReceiptCoordinator::entradaCascada() const {
    CashierCascadeInput in;
    const PrintServicios* s = _servicios;
    in.operador = s->operador ? s->operador() : std::nullopt;
    in.perfil = s->perfil ? s->perfil() : std::nullopt;
    in.empleados = s->empleados ? s->empleados() : std::vector<Empleado>{};
    in.printers = _printers->printers();
    in.cajas = _printers->cajas();
    in.cocinas = _printers->cocinas();
    in.localCaja = _printers->localCaja();
    in.deviceId = _printers->deviceId();
    in.isPrinterRemote = _printers->kitchenRoutingSnapshot().isPrinterRemote;
    return in;
}

CashierPrinterResolution
CashierReceiptCoordinator::describeCashierPrinterDestination(const std::optional<QString>& targetUserId) const {
    return cascada(entradaCascada(), targetUserId);
}

std::vector<PrinterConfig>
CashierReceiptCoordinator::resolveCashierPrinters(const std::optional<QString>& targetUserId) const {
    return describeCashierPrinterDestination(targetUserId).impresoras;
}

// Call this when the logo changes behind the same path or address: `cargarLogo` compares the
// source text and would go on returning the old bytes. The raster cache has to go as well, since
// it is kept apart from the raw bytes.
void CashierReceiptCoordinator::clearLogoCache() {
    {
        // The inner block releases the mutex before the raster cache is cleared, so the two are
        // not locked together.
        std::lock_guard lock(_logoMutex);
        _logoBytes.clear();
        _logoFuente.reset();
    }
    data::EscPosHelpers::clearRasterLogoCache();
}

// The widget can be destroyed on the GUI thread at a moment the job cannot foresee, so the
// question is put there. The answer holds for that instant only, which is why the jobs ask again
// after a picker and before a notice.
bool CashierReceiptCoordinator::enPantalla(const QPointer<QWidget>& llamador) {
    PrintUiHost* ui = _ui;
    return ui->enGui([ui, llamador] { return ui->contexto(llamador.data()) != nullptr; });
}

// Without a screen the text is dropped, not queued. Where a trace is needed, the caller logs it
// separately.
void CashierReceiptCoordinator::avisar(const QPointer<QWidget>& llamador, const QString& texto, NivelAviso tipo) {
    if (enPantalla(llamador)) {
        _ui->mostrarAviso(llamador, {texto, tipo});
    }
}

// Settles where a document goes, asking the user when the cascade would only be guessing.
// `cancelado` covers both a picker closed without an answer and a screen that is gone; an empty
// list without it means no usable printer. Callers must test the flag first, or a user who backs
// out would be told that no printer is configured.
DestinoImpresionResult CashierReceiptCoordinator::destinoInteractivo(const QPointer<QWidget>& llamador,
                                                                     const QString& titulo) {
    PrintUiHost* ui = _ui;
    const CashierReceiptCoordinator* self = this;
    const PrintServicios* s = _servicios;
    // Decided and, when it applies, the picker opened on the GUI thread; its answer is awaited here.
    struct Paso {
        bool cancelado = false;
        std::optional<QFuture<DestinoImpresionResult>> selector;
        std::vector<PrinterConfig> impresoras;
    };
    // Role, pinned station and number of destinations are read in a single visit to the GUI
    // thread, so the decision rests on one moment. The visit only opens the picker: waiting for
    // the answer in here would hold up the thread the picker needs to run.
    const Paso paso = ui->enGui([ui, self, s, llamador, titulo] {
        Paso out;
        QWidget* contexto = ui->contexto(llamador.data());
        if (contexto == nullptr) {
            out.cancelado = true;
            return out;
        }
        const CashierCascadeInput in = self->entradaCascada();
        const UserRole rol = rolActual(in.operador, in.perfil);
        // The picker needs an admin role, no station pinned to this device, a wired picker and at
        // least two destinations. An admin of a business with one destination gets the cascade,
        // and so does an operator with another role.
        if ((rol == UserRole::admin || rol == UserRole::superAdmin) && !in.localCaja && s->seleccionarCaja &&
            contarDestinosDisponibles(in.cajas, in.cocinas, in.printers) >= 2) {
            out.selector = s->seleccionarCaja(contexto, titulo);
            return out;
        }
        out.impresoras = cascada(in).impresoras;
        return out;
    });
    if (paso.cancelado) {
        return {{}, true};
    }
    if (paso.selector) {
        QFuture<DestinoImpresionResult> f = ui->esperar(*paso.selector);
        // A picker dismissed without a choice can leave a future with no result, and `result()`
        // must not be called on that. It is treated as a cancellation.
        if (f.isCanceled() || f.resultCount() == 0) {
            return {{}, true};
        }
        return f.result();
    }
    return {paso.impresoras, false};
}

// Makes the asynchronous send look synchronous to the job: it is started on the GUI thread and
// awaited here, so a printer's outcome is known before the next one is tried. A future that ends
// cancelled or empty is reported as a failed print.
PrintResult CashierReceiptCoordinator::enviar(const PrinterConfig& printer, const QByteArray& bytes,
                                              const EnvioImpresion& envio) {
    PrintersProvider* printers = _printers;
    QFuture<PrintResult> future =
        _ui->enGui([printers, printer, bytes, envio] { return printers->sendBytes(printer, bytes, envio); });
    _ui->esperar(future);
    if (future.isCanceled() || future.resultCount() == 0) {
        PrintResult fallo;
        fallo.estado = PrintResult::Estado::fallido;
        return fallo;
    }
    return future.result();
}

// Sends one document to the given printers in order, then shows a single notice for the lot and
// returns how many printed. `porImpresora` builds and sends for one printer; it also gets the
// position, so that a caller can treat the first one differently. A standard exception from one
// printer is recorded as its failure and the loop goes on to the next. An empty list shows no
// notice and returns 0.
int CashierReceiptCoordinator::despacharACajas(
    const QPointer<QWidget>& llamador, const DespachoCaja& textos, const std::vector<PrinterConfig>& printers,
    const std::function<PrintResult(const PrinterConfig&, int)>& porImpresora) {
    ResultadoEnvios resultado;
    for (int i = 0; i < static_cast<int>(printers.size()); ++i) {
        const PrinterConfig& printer = printers[static_cast<size_t>(i)];
        PrintResult envio;
        try {
            envio = porImpresora(printer, i);
        } catch (const HostImpresionCerrado&) {
            // Let through on purpose: once the host has closed there is no point in trying the
            // remaining printers, so the whole job ends.
            throw;
        } catch (const std::exception& error) {
            envio.estado = PrintResult::Estado::fallido;
            envio.motivo = QString::fromUtf8(error.what());
        }
        // This call files the failures and rejections in `resultado`; the loop itself adds just
        // the successes. It has to run for each outcome, because the notice below is built from
        // those lists.
        if (resultado.registrar(printer, envio)) {
            ++resultado.impresas;
            resultado.nombresImpresas << printer.name;
            log(QStringLiteral("[PrintersProvider] ") + textos.documento + QStringLiteral(" enviado a ") +
                printer.name);
        } else if (envio.rechazo || envio.estado == PrintResult::Estado::rechazado) {
            log(QStringLiteral("[PrintersProvider] %1 rechazado (%2): %3")
                    .arg(textos.documento, printer.name, envio.motivo));
        } else {
            log(QStringLiteral("[PrintersProvider] Error al imprimir %1 (%2): %3")
                    .arg(textos.documento, printer.name, envio.motivo));
        }
    }
    // The screen may have closed while the printers worked. The prints are done all the same, so
    // the count is returned even though no notice can be shown.
    if (!enPantalla(llamador)) {
        return resultado.impresas;
    }
    // With three printers: three prints give the success notice with the plural text; two prints
    // and one failure give a warning that names both sides; three failures give an error.
    if (resultado.impresas > 0 && resultado.fallidas.isEmpty() && resultado.rechazos.isEmpty()) {
        _ui->mostrarAviso(llamador,
                          {resultado.impresas == 1 ? textos.textoUna : textos.textoVarias, NivelAviso::success});
    } else if (!resultado.fallidas.isEmpty() || !resultado.rechazos.isEmpty()) {
        const QString texto = PrintersHardwareCoordinator::formatPrintFailureMessage(
            textos.tituloFallo, resultado.fallidas, resultado.nombresImpresas, resultado.rechazos);
        // Amber covers a partial success and a rejection, red is left for the case where nothing
        // printed and nothing was rejected. So a single rejected ticket shows as a warning, a
        // single unreachable printer as an error.
        const bool ambar = resultado.impresas > 0 || !resultado.rechazos.isEmpty();
        _ui->mostrarAviso(llamador, {texto, ambar ? NivelAviso::warning : NivelAviso::error, resultado.pendiente});
    }
    return resultado.impresas;
}

// Gives the logo bytes, or none when the logo is switched off, has no source or cannot be read. A
// receipt prints without its logo rather than failing. The local path in the printer settings wins
// over the address in the business record.
QByteArray CashierReceiptCoordinator::cargarLogo(const std::optional<domain::Negocio>& negocio,
                                                 const domain::PrinterSettings& settings) {
    if (!settings.showLogo) {
        return {};
    }
    QString fuente = settings.logoLocalPath.value_or(QString());
    if (fuente.isEmpty() && negocio) {
        fuente = negocio->urlLogo.value_or(QString());
    }
    if (fuente.isEmpty()) {
        return {};
    }
    {
        std::lock_guard lock(_logoMutex);
        // The cache holds one logo, known by its source. Empty bytes do not count as a hit, so an
        // empty file is read again for the next ticket.
        if (_logoFuente == fuente && !_logoBytes.isEmpty()) {
            return _logoBytes;
        }
    }
    // Bytes and source change under the same lock, so another job cannot pair one logo's bytes
    // with another's source. The file read and the download happen before the lock is taken;
    // otherwise clearing the cache could have to wait for the network.
    const auto guardar = [this, &fuente](const QByteArray& bytes) {
        std::lock_guard lock(_logoMutex);
        _logoBytes = bytes;
        _logoFuente = fuente;
        return bytes;
    };
    try {
        if (!fuente.startsWith(QStringLiteral("http://")) && !fuente.startsWith(QStringLiteral("https://"))) {
            QFile file(fuente);
            if (!file.open(QIODevice::ReadOnly)) {
                return {};
            }
            return guardar(file.readAll());
        }
        // With heavy media blocked nothing is downloaded, and the ticket carries the bytes last
        // cached, which may be none. Local files are handled above and are not affected.
        if (_servicios->bloquearMediosPesados && _servicios->bloquearMediosPesados()) {
            std::lock_guard lock(_logoMutex);
            return _logoBytes;
        }
        if (!_servicios->descargarLogo) {
            return {};
        }
        const QByteArray bytes = _servicios->descargarLogo(fuente);
        // An empty download is not stored, so the next ticket tries again and the logo cached
        // before stays in place.
        return bytes.isEmpty() ? QByteArray() : guardar(bytes);
    } catch (const std::exception& error) {
        log(QStringLiteral("[PrintersProvider] Error al cargar bytes de logo (%1): %2")
                .arg(fuente, QString::fromUtf8(error.what())));
    }
    return {};
}

// Produces and sends one receipt for one printer: it collects the business data, completes a copy
// of the sale with look-ups, builds the bytes for that paper width and marks the sale once
// printed. It runs once for each printer, so the look-ups are repeated. They are optional: one
// that fails or times out leaves its data out and the receipt still prints.
PrintResult CashierReceiptCoordinator::receiptOn(const QPointer<QWidget>& llamador, const Venta& ventaOriginal,
                                                 const PrinterConfig& printer, const CashierTicketOptions& opciones,
                                                 const data::DraftsPorLinea& drafts) {
    PrintUiHost* ui = _ui;
    const PrintServicios* s = _servicios;
    PrintersProvider* printers = _printers;
    struct Lectura {
        std::optional<domain::Negocio> negocio;
        domain::PrinterSettings settings;
        bool sinEmpleados = true;
    };
    const Lectura lectura = ui->enGui([s, printers] {
        Lectura l;
        l.negocio = s->negocio ? s->negocio() : std::nullopt;
        l.settings = printers->settings();
        l.sinEmpleados = !s->empleados || s->empleados().empty();
        return l;
    });
    const QByteArray logo = cargarLogo(lectura.negocio, lectura.settings);
    // The name on the ticket comes from the employee list, so an empty list is loaded first. The
    // wait ends at the time limit or when the host is closing, and the outcome of the load is not
    // examined: a failure costs at most the name.
    if (lectura.sinEmpleados && !ventaOriginal.idNegocio.isEmpty() && s->cargarEmpleados) {
        const QString idNegocio = ventaOriginal.idNegocio;
        QFuture<void> carga = ui->enGui([s, idNegocio] { return s->cargarEmpleados(idNegocio); });
        const QDeadlineTimer limite(kConsultaMs);
        while (!carga.isFinished() && !limite.hasExpired() && !ui->cerrando()) {
            QThread::msleep(5);
        }
    }
    struct Personas {
        std::optional<Empleado> operador;
        std::optional<domain::UserProfile> perfil;
        std::vector<Empleado> empleados;
    };
    // Read anew after the load above, because the first snapshot was taken before it and would
    // still show the list empty.
    const Personas personas = ui->enGui([s] {
        return Personas{s->operador ? s->operador() : std::nullopt, s->perfil ? s->perfil() : std::nullopt,
                        s->empleados ? s->empleados() : std::vector<Empleado>{}};
    });
    std::optional<QString> servidor;
    const QString idUsuario = ventaOriginal.idUsuario.value_or(QString()).trimmed();
    // The person recorded on the sale comes first, sought among the employees and then in the
    // signed-in profile. A match with a blank name is passed over, since it would print an empty
    // line.
    if (!idUsuario.isEmpty()) {
        for (const Empleado& e : personas.empleados) {
            if (e.id == idUsuario && !e.nombre.trimmed().isEmpty()) {
                servidor = e.nombre.trimmed();
                break;
            }
        }
        if (!servidor && personas.perfil && personas.perfil->id == idUsuario &&
            !personas.perfil->nombre.trimmed().isEmpty()) {
            servidor = personas.perfil->nombre.trimmed();
        }
    }
    // Falls back to whoever is at the till now, but just for sales made at a till: origin "pos" or
    // none recorded. A sale from another origin prints without a name rather than crediting an
    // operator who had no part in it.
    if (!servidor && (!ventaOriginal.origenVenta || *ventaOriginal.origenVenta == QStringLiteral("pos"))) {
        if (personas.operador && !personas.operador->nombre.trimmed().isEmpty()) {
            servidor = personas.operador->nombre.trimmed();
        } else if (personas.perfil && !personas.perfil->nombre.trimmed().isEmpty()) {
            servidor = personas.perfil->nombre.trimmed();
        }
    }
    // Points and discount may be filled in below, so a copy is changed and the caller's sale stays
    // as it was, also for the next printer.
    Venta venta = ventaOriginal;
    // A folio such as "off-12" counts too, because of the upper-casing. For these sales the
    // payment and points look-ups are skipped.
    const bool offline = venta.folio.toUpper().startsWith(QStringLiteral("OFF-"));
    std::optional<std::vector<domain::MovimientoCaja>> abonos;
    if (!opciones.omitirConsultaAbonos && !offline && s->abonosDeVenta) {
        // Asks for the payments where the total alone does not explain what was paid: split bills,
        // credit, scheduled or pending sales with something paid, and paid sales whose amount
        // differs from the total. A plain paid sale of 100 with 100 received asks nothing; with 60
        // received it does.
        const bool consultar_ = venta.esCuentaDividida || venta.metodoPago == domain::MetodoPago::credito ||
                                (venta.tipoEntrega == domain::TipoEntrega::agendar && venta.montoPagado > 0) ||
                                (venta.estadoVenta == domain::EstadoVenta::pendientePago && venta.montoPagado > 0) ||
                                (venta.estadoVenta == domain::EstadoVenta::pagada && venta.montoPagado > 0 &&
                                 core::compararMontos(venta.montoPagado, venta.total) != 0);
        if (consultar_ && !venta.idNegocio.isEmpty() && !venta.folio.isEmpty()) {
            const auto consulta = s->abonosDeVenta;
            const QString negocio = venta.idNegocio;
            const QString folio = venta.folio;
            // The search starts 300 s before the sale's creation, so a payment stamped slightly
            // earlier, say by another clock, is still found. A sale created at 12:00 is searched
            // from 11:55.
            const QDateTime desde = venta.creadoEn.addSecs(-300);
            // Stays nullopt when the look-up is not needed or fails, which is a different answer
            // from an empty list, where the look-up worked and found no payments.
            abonos = consultar<std::vector<domain::MovimientoCaja>>(
                [consulta, negocio, folio, desde] { return consulta(negocio, folio, desde); },
                QStringLiteral("[PrintersProvider] Error al obtener abonos de venta para ticket: "));
        }
    }
    // Zero points on a customer's paid sale may just mean that this copy predates their crediting,
    // so the stored row is asked. Sales that already show points, have no customer or belong to a
    // business without an active loyalty programme skip the query.
    if (lectura.negocio && lectura.negocio->fidelidadActiva && !offline && s->puntosDeVenta &&
        !venta.idCliente.value_or(QString()).trimmed().isEmpty() && venta.puntosGanados == 0 &&
        venta.estadoVenta == domain::EstadoVenta::pagada) {
        const auto consulta = s->puntosDeVenta;
        const QString idVenta = venta.idVenta;
        const auto fila = consultar<std::optional<core::json::Json>>(
            [consulta, idVenta] { return consulta(idVenta); },
            QStringLiteral("[PrintersProvider] Error al refrescar puntos de fidelidad para ticket: "));
        // There are two layers here: the outer optional is empty when the look-up failed or timed
        // out, the inner one when it worked but brought no row. Both must be passed before the row
        // is read.
        if (fila && *fila && (*fila)->is_object()) {
            const core::json::Json& row = **fila;
            venta.puntosGanados = static_cast<int>(row.value("puntos_ganados", 0.0));
            // The type is tested before `get`, which throws on a null. A missing or null field
            // leaves the value the sale already had.
            if (row.contains("puntos_canjeados") && row["puntos_canjeados"].is_number()) {
                venta.puntosCanjeados = row["puntos_canjeados"].get<int>();
            }
            if (row.contains("descuento_puntos") && row["descuento_puntos"].is_number()) {
                venta.descuentoPuntos = row["descuento_puntos"].get<double>();
            }
        }
    }
    std::optional<double> deuda;
    // The consolidated debt is looked up for credit sales only, and not once the caller's screen
    // is gone. The query needs a phone or a customer id to identify the debtor; with neither, the
    // receipt leaves the debt out.
    if (venta.metodoPago == domain::MetodoPago::credito && !venta.idNegocio.isEmpty() && s->deudaConsolidada &&
        enPantalla(llamador)) {
        const auto consulta = s->deudaConsolidada;
        const QString negocio = venta.idNegocio;
        const auto telefono = data::textoNoVacio(venta.telefonoCliente);
        const auto cliente = data::textoNoVacio(venta.idCliente);
        if (telefono || cliente) {
            const auto valor = consultar<std::optional<double>>(
                [consulta, negocio, telefono, cliente] { return consulta(negocio, telefono, cliente); },
                QStringLiteral("[PrintersProvider] Aviso al consultar deuda consolidada para ticket: "));
            // `valor` wraps another optional: a look-up that worked but found no figure passes
            // this test and still leaves `deuda` unset.
            if (valor) {
                deuda = *valor;
            }
        }
    }
    log(QStringLiteral("[PrintersProvider] Generando bytes para la venta %1 (precuenta: %2)...")
            .arg(venta.idVenta, opciones.esPrecuenta ? QStringLiteral("true") : QStringLiteral("false")));
    bool autolavado = data::TicketVentaTextos::tieneVehiculo(venta) || venta.idVehiculoCliente.has_value();
    // The vehicle data suggest a car-wash ticket and the service may overrule them. If the screen
    // is gone or the service throws, the first guess stands. Capturing the sale and the drafts by
    // reference works because `enGui` comes back with the answer only after the lambda has run.
    if (autolavado && s->tieneAutolavado) {
        autolavado = ui->enGui([s, llamador, &venta, &drafts] {
            if (!PrintUiHost::enPantalla(llamador.data())) {
                return true;
            }
            try {
                return s->tieneAutolavado(venta, drafts);
            } catch (...) {
                return true;
            }
        });
    }
    data::CashierReceiptInput input;
    input.abonos = abonos;
    input.abrirCajon = opciones.abrirCajon;
    input.deudaConsolidada = deuda;
    input.drafts = drafts;
    input.esPrecuenta = opciones.esPrecuenta;
    input.esAutolavado = autolavado;
    input.logoBytes = logo;
    input.nombreNegocio = lectura.negocio ? lectura.negocio->nombre : QStringLiteral("Mi Negocio");
    // The fallback name is needed twice: above for a missing business record, here for a record
    // whose name is empty.
    if (input.nombreNegocio.isEmpty()) {
        input.nombreNegocio = QStringLiteral("Mi Negocio");
    }
    input.direccionNegocio = lectura.negocio ? lectura.negocio->direccion : std::nullopt;
    input.telefonoNegocio = lectura.negocio ? lectura.negocio->telefono : std::nullopt;
    input.cajeroNombre = servidor;
    // The layout depends on this printer's width, which is why the bytes are built for each
    // printer and not once for the whole dispatch.
    input.paperWidth = printer.paperWidth;
    input.settings = lectura.settings;
    const QByteArray bytes = data::CashierTicketBuilder::generateCashierReceiptBytes(venta, input);
    log(QStringLiteral("[PrintersProvider] Bytes generados exitosamente. Cantidad: %1 bytes.").arg(bytes.size()));
    EnvioImpresion envio;
    envio.descripcion = (opciones.esPrecuenta ? QStringLiteral("Precuenta") : QStringLiteral("Ticket")) +
                        (venta.folio.isEmpty() ? QString() : QStringLiteral(" #") + venta.folio);
    // A pre-bill goes out without the sale's id, so nothing links its print to the sale's real
    // ticket.
    if (!opciones.esPrecuenta) {
        envio.idVenta = venta.idVenta; // printed later from the pending list, it marks the sale then
    }
    const PrintResult result = enviar(printer, bytes, envio);
    // The mark waits for a confirmed print and excludes the pre-bill. Setting it earlier would
    // show a sale as having its ticket when no paper came out.
    if (result.impreso() && !opciones.esPrecuenta) {
        const QString idVenta = venta.idVenta;
        ui->enGui([printers, idVenta] { printers->marcarTicketImpreso(idVenta); });
    }
    return result;
}

// Prints a sale's ticket or pre-bill at the destination the user or the cascade chooses. The sale
// and the options are copied into the job, which can outlive the caller's own. The future tells
// that the job has ended, not whether anything printed; the user learns that from the notice and
// the maintainer from the log.
QFuture<void> CashierReceiptCoordinator::printCashierTicket(QWidget* context, const Venta& venta,
                                                            const CashierTicketOptions& opciones) {
    QPointer<QWidget> llamador(context);
    return _ui->ejecutar([this, llamador, venta, opciones] {
        try {
            PrintUiHost* ui = _ui;
            const PrintServicios* s = _servicios;
            PrintersProvider* printers = _printers;
            // Automatic tickets obey the printer module's switch, manual ones do not ask. A
            // missing service or a missing module record counts as switched on, so printing is not
            // lost merely because the configuration is not there.
            if (!opciones.esImpresionManual && enPantalla(llamador)) {
                const bool modulo = ui->enGui([s, printers] {
                    if (!s->modulos) {
                        return true;
                    }
                    const auto m = s->modulos(printers->idNegocio().value_or(QString()));
                    return !m || m->impresoras;
                });
                if (!modulo) {
                    log(QStringLiteral("[PrintersProvider] Impresión automática de ticket de caja omitida (módulo "
                                       "impresoras desactivado)."));
                    return;
                }
            }
            // Gives "Ticket #123", or plain "Ticket" without a folio, where the trimming removes
            // the trailing space. The picker shows this text.
            const QString titulo = ((opciones.esPrecuenta ? QStringLiteral("Precuenta ") : QStringLiteral("Ticket ")) +
                                    (venta.folio.isEmpty() ? QString() : QStringLiteral("#") + venta.folio))
                                       .trimmed();
            const DestinoImpresionResult destino = destinoInteractivo(llamador, titulo);
            // Asked once more because the picker may have been open for a long while, and the
            // caller's screen can close in the meantime.
            if (destino.cancelado || !enPantalla(llamador)) {
                return;
            }
            if (destino.impresoras.empty()) {
                log(QStringLiteral("[PrintersProvider] No hay impresoras de caja configuradas."));
                // Only someone who asked for the ticket is told that there is no printer. An
                // automatic print leaves a log line, so a business without a printer is not warned
                // at each sale.
                if (opciones.esImpresionManual) {
                    avisar(llamador,
                           QStringLiteral("No hay ninguna impresora de caja configurada para esta estación/cajero."),
                           NivelAviso::warning);
                }
                return;
            }
            KitchenDispatchCoordinator* kitchen = _kitchen;
            // Resolved once, before the loop, so all the printers get the same drafts. Those
            // supplied by the caller take precedence, even when they are empty.
            const data::DraftsPorLinea drafts =
                opciones.drafts ? *opciones.drafts
                                : ui->enGui([kitchen, &venta] { return kitchen->resolveDrafts(venta); });
            // This label goes into the success notice alone. An unpaid sale at a table is
            // announced as a pre-bill even if the option is off, while the receipt itself follows
            // `opciones.esPrecuenta`.
            const QString etiqueta =
                opciones.esPrecuenta || (venta.estadoVenta == domain::EstadoVenta::pendientePago && venta.idMesa)
                    ? QStringLiteral("Precuenta")
                    : QStringLiteral("Ticket de caja");
            DespachoCaja textos;
            textos.tituloFallo = QStringLiteral("No se pudo conectar con la impresora de caja");
            textos.documento = QStringLiteral("Ticket de caja");
            textos.textoUna =
                etiqueta + QStringLiteral(" impreso correctamente en ") + destino.impresoras.front().name + u'.';
            textos.textoVarias = etiqueta + QStringLiteral(" impreso en %1 impresoras.").arg(destino.impresoras.size());
            despacharACajas(llamador, textos, destino.impresoras, [&](const PrinterConfig& printer, int) {
                try {
                    return receiptOn(llamador, venta, printer, opciones, drafts);
                } catch (const HostImpresionCerrado&) {
                    throw;
                } catch (const std::exception& error) {
                    // Logged here and thrown again, so that `despacharACajas` still records the
                    // failure for this printer and moves on to the next.
                    log(QStringLiteral("[PrintersProvider] ERROR CRÍTICO al generar o enviar ticket de caja: ") +
                        QString::fromUtf8(error.what()));
                    throw;
                }
            });
        } catch (const HostImpresionCerrado&) {
        } catch (const std::exception& error) {
            log(QStringLiteral("[PrintersProvider] Error en printCashierTicket: ") + QString::fromUtf8(error.what()));
        }
    });
}

// Sends the drawer pulse without asking anything and without a notice; outcomes go to the log
// along with `motivo`. The future gives true when at least one printer took the pulse, and false
// when the opening was left out, found no printer or failed.
QFuture<bool> CashierReceiptCoordinator::openCashDrawer(QWidget* context, const QString& motivo) {
    QPointer<QWidget> llamador(context);
    // A QPromise cannot be copied, so it is shared between this function and the job. The job must
    // add a result and finish it on whichever way it ends; otherwise whoever waits on the future
    // would wait forever.
    auto promesa = std::make_shared<QPromise<bool>>();
    promesa->start();
    QFuture<bool> salida = promesa->future();
    _ui->ejecutar([this, llamador, motivo, promesa] {
        bool abierto = false;
        try {
            PrintUiHost* ui = _ui;
            const CashierReceiptCoordinator* self = this;
            struct Plan {
                bool omitir = false;
                std::vector<PrinterConfig> impresoras;
            };
            const Plan plan = ui->enGui([ui, self, llamador] {
                Plan p;
                const bool conPantalla = ui->contexto(llamador.data()) != nullptr;
                const CashierCascadeInput in = self->entradaCascada();
                if (conPantalla) {
                    const UserRole rol = rolActual(in.operador, in.perfil);
                    // Nearly the test that opens the picker in `destinoInteractivo`. As no picker
                    // is shown here, an admin with two or more destinations and no pinned station
                    // opens no drawer, instead of perhaps opening one at a till where nobody is
                    // standing.
                    if ((rol == UserRole::admin || rol == UserRole::superAdmin) && !in.localCaja &&
                        contarDestinosDisponibles(in.cajas, in.cocinas, in.printers) >= 2) {
                        p.omitir = true;
                        return p;
                    }
                    p.impresoras = cascada(in).impresoras;
                } else {
                    // Without a screen the cascade is not consulted, and the pulse goes to the
                    // active cash-desk printers of the whole list.
                    for (const PrinterConfig& printer : in.printers) {
                        if (printer.activa && esDeCaja(printer)) {
                            p.impresoras.push_back(printer);
                        }
                    }
                }
                return p;
            });
            if (plan.omitir) {
                log(QStringLiteral("[PrintersProvider] Apertura automática de cajón omitida en Admin móvil multi-caja "
                                   "(%1).")
                        .arg(motivo));
            } else if (plan.impresoras.empty()) {
                log(QStringLiteral("[PrintersProvider] No hay impresoras de caja activas para abrir cajón (%1).")
                        .arg(motivo));
            }
            for (const PrinterConfig& printer : plan.impresoras) {
                EnvioImpresion envio;
                envio.descripcion = QStringLiteral("Apertura de cajón");
                // Tells the sender not to keep a pulse that fails. A receipt can come out late,
                // but a drawer that springs open long after the sale must not happen.
                envio.conservar = false;
                // The loop does not stop at the first success, so each printer of the plan gets
                // the pulse. One failure does not undo an earlier success in `abierto`.
                const PrintResult result = enviar(printer, kPulsoCajon, envio);
                if (result.impreso()) {
                    abierto = true;
                    log(QStringLiteral("[PrintersProvider] Cajón de dinero abierto en %1 (%2)")
                            .arg(printer.name, motivo));
                } else {
                    log(QStringLiteral("[PrintersProvider] Error al abrir cajón en %1 (%2): %3")
                            .arg(printer.name, motivo, result.motivo));
                }
            }
        } catch (...) {
        }
        // Reached after an exception as well, since the handler above swallows it. The future then
        // carries what had been achieved up to that point: true if a drawer had already opened.
        promesa->addResult(abierto);
        promesa->finish();
    });
    return salida;
}

namespace {

struct DatosNegocio {
    QString nombre = QStringLiteral("Mi Negocio");
    std::optional<QString> direccion;
    std::optional<QString> telefono;
};

} // namespace

// Common path for documents whose layout depends on nothing but the paper size. `constructor` is
// called once for each printer, so a 58 mm and an 80 mm printer in the same dispatch get their own
// layout. It runs later, inside the job, and must own the data it uses. The future gives true when
// at least one printer succeeded.
QFuture<bool> CashierReceiptCoordinator::imprimirDocumentoCustom(QWidget* context, ConstructorDocumento constructor,
                                                                 const QString& etiqueta) {
    QPointer<QWidget> llamador(context);
    auto promesa = std::make_shared<QPromise<bool>>();
    promesa->start();
    QFuture<bool> salida = promesa->future();
    _ui->ejecutar([this, llamador, constructor, etiqueta, promesa] {
        bool impreso = false;
        try {
            const DestinoImpresionResult destino = destinoInteractivo(llamador, etiqueta);
            if (!destino.cancelado && enPantalla(llamador)) {
                // These documents are printed at the user's request, so a missing printer is
                // reported on screen, unlike an automatic sale ticket.
                if (destino.impresoras.empty()) {
                    avisar(llamador, QStringLiteral("No hay impresoras de caja activas configuradas."),
                           NivelAviso::warning);
                } else {
                    DespachoCaja textos;
                    textos.tituloFallo = QStringLiteral("No se pudo imprimir ") + etiqueta + QStringLiteral(" en");
                    textos.documento = etiqueta;
                    textos.textoUna =
                        etiqueta + QStringLiteral(" impreso con éxito en ") + destino.impresoras.front().name + u'.';
                    textos.textoVarias =
                        etiqueta + QStringLiteral(" impreso con éxito (%1 impresoras).").arg(destino.impresoras.size());
                    EnvioImpresion envio;
                    envio.descripcion = etiqueta;
                    impreso =
                        despacharACajas(llamador, textos, destino.impresoras, [&](const PrinterConfig& printer, int) {
                            const QByteArray bytes = constructor(papelDe(printer));
                            return enviar(printer, bytes, envio);
                        }) > 0;
                }
            }
        } catch (...) {
        }
        promesa->addResult(impreso);
        promesa->finish();
    });
    return salida;
}

// Prints the customer's waiting ticket, either on a given printer or at the usual destination.
// With `targetPrinter` neither the cascade nor the picker takes part. `esImpresionManual` decides
// whether a printer that is missing or switched off is announced on screen.
QFuture<bool> CashierReceiptCoordinator::printWaitingTicket(QWidget* context, const Venta& venta,
                                                            const std::optional<data::DraftsPorLinea>& drafts,
                                                            bool esImpresionManual,
                                                            const std::optional<PrinterConfig>& targetPrinter) {
    QPointer<QWidget> llamador(context);
    auto promesa = std::make_shared<QPromise<bool>>();
    promesa->start();
    QFuture<bool> salida = promesa->future();
    // Captures by copy, because the parameters are references that may be gone when the job runs.
    // The reference captures further in are handed to calls that finish before this body does.
    _ui->ejecutar([=, this] {
        bool impreso = false;
        try {
            if (!enPantalla(llamador)) {
                // The early exits skip the closing lines at the bottom, so each of them has to add
                // its result and finish the promise itself.
                promesa->addResult(false);
                promesa->finish();
                return;
            }
            std::vector<PrinterConfig> impresoras;
            if (targetPrinter) {
                // A kiosk's stored printer: its live copy when the configuration moved, never a picker.
                PrintersProvider* printers = _printers;
                const PrinterConfig viva = _ui->enGui([printers, &targetPrinter] {
                    return buscarImpresoraViva(printers->printers(), *targetPrinter).value_or(*targetPrinter);
                });
                // The live copy carries the current switch, so a printer turned off after it was
                // stored is respected. If the printer is no longer in the list, the stored copy
                // and its own switch decide.
                if (!viva.activa) {
                    if (esImpresionManual) {
                        avisar(llamador, QStringLiteral("La impresora \"%1\" está desactivada.").arg(viva.name),
                               NivelAviso::warning);
                    }
                    promesa->addResult(false);
                    promesa->finish();
                    return;
                }
                impresoras.push_back(viva);
            } else {
                const QString titulo =
                    (QStringLiteral("Ticket de Espera ") + (venta.folio.isEmpty() ? QString() : u'#' + venta.folio))
                        .trimmed();
                const DestinoImpresionResult destino = destinoInteractivo(llamador, titulo);
                if (destino.cancelado || !enPantalla(llamador)) {
                    promesa->addResult(false);
                    promesa->finish();
                    return;
                }
                impresoras = destino.impresoras;
                // No exit is needed here: the block below is skipped and the job ends through the
                // normal closing lines with false.
                if (impresoras.empty()) {
                    log(QStringLiteral("[PrintersProvider] No hay impresoras configuradas para Ticket de Espera."));
                    if (esImpresionManual) {
                        avisar(
                            llamador,
                            QStringLiteral("No hay ninguna impresora configurada para imprimir el Ticket de Espera."),
                            NivelAviso::warning);
                    }
                }
            }
            if (!impresoras.empty()) {
                const PrintServicios* s = _servicios;
                KitchenDispatchCoordinator* kitchen = _kitchen;
                struct Datos {
                    QString nombre;
                    std::optional<QString> telefono;
                    data::DraftsPorLinea drafts;
                };
                // Business name, phone and drafts are taken in one visit to the GUI thread and
                // reused for all the printers. Drafts given by the caller spare the kitchen
                // coordinator's look-up.
                const Datos datos = _ui->enGui([s, kitchen, &venta, &drafts] {
                    Datos d;
                    const auto n = s->negocio ? s->negocio() : std::nullopt;
                    d.nombre = n && !n->nombre.isEmpty() ? n->nombre : QStringLiteral("Mi Negocio");
                    d.telefono = n ? n->telefono : std::nullopt;
                    d.drafts = drafts ? *drafts : kitchen->resolveDrafts(venta);
                    return d;
                });
                DespachoCaja textos;
                textos.tituloFallo = QStringLiteral("No se pudo imprimir el Ticket de Espera");
                textos.documento = QStringLiteral("Ticket de espera");
                textos.textoUna = QStringLiteral("Ticket de espera impreso en ") + impresoras.front().name + u'.';
                textos.textoVarias =
                    QStringLiteral("Ticket de espera impreso en %1 impresoras.").arg(impresoras.size());
                EnvioImpresion envio;
                envio.descripcion = QStringLiteral("Ticket de espera") +
                                    (venta.folio.isEmpty() ? QString() : QStringLiteral(" #") + venta.folio);
                // The bytes are built inside the loop because the printers may differ in paper
                // width. A count above zero is enough for true, so one failed printer out of two
                // still gives true.
                impreso = despacharACajas(llamador, textos, impresoras, [&](const PrinterConfig& printer, int) {
                              return enviar(printer,
                                            data::WaitingTicketBuilder::generateWaitingTicketBytes(
                                                venta, datos.drafts, datos.nombre, datos.telefono, printer.paperWidth),
                                            envio);
                          }) > 0;
            }
        } catch (const HostImpresionCerrado&) {
        } catch (const std::exception& error) {
            log(QStringLiteral("[PrintersProvider] Error al imprimir Ticket de Espera: ") +
                QString::fromUtf8(error.what()));
        }
        promesa->addResult(impreso);
        promesa->finish();
    });
    return salida;
}

// The capture by value matters: the lambda runs in a later job, after the caller's references may
// have ended.
QFuture<bool> CashierReceiptCoordinator::imprimirTicketReservacion(
    QWidget* context, const std::optional<QString>& direccionNegocio, const QString& nombreNegocio,
    const std::optional<QString>& telefonoNegocio, const QStringList& mesas, const domain::Reservacion& reservacion) {
    return imprimirDocumentoCustom(
        context,
        [=](platform::escpos::PaperSize paper) {
            // This builder wants the width as text, so the size worked out by `papelDe` is turned
            // back into one of two fixed strings. A printer with an unusual width is therefore
            // laid out as 80 mm.
            return data::ReservacionTicketBuilder::generateReservacionTicketBytes(
                reservacion, mesas, nombreNegocio, direccionNegocio, telefonoNegocio,
                paper == platform::escpos::PaperSize::mm58 ? QStringLiteral("58mm") : QStringLiteral("80mm"));
        },
        QStringLiteral("Ticket de Reservación"));
}

// Goes through the common document path, so destination, notices and the meaning of the future are
// the same as there. The input is filled again for each printer, because its paper size is part of
// it.
QFuture<bool> CashierReceiptCoordinator::imprimirComprobantePagoKorvel(QWidget* context, const QDateTime& fecha,
                                                                       const QString& referencia, const QString& metodo,
                                                                       const QString& nombreNegocio, double monto,
                                                                       double deudaRestante,
                                                                       const std::optional<QString>& nota) {
    return imprimirDocumentoCustom(
        context,
        [=](platform::escpos::PaperSize paper) {
            data::ComprobantePagoPlataformaInput input;
            input.fecha = fecha;
            input.folio = referencia;
            input.tipoPago = metodo;
            input.nombreNegocio = nombreNegocio;
            input.nota = nota;
            input.paper = paper;
            input.montoPagado = monto;
            input.deudaRestante = deudaRestante;
            return data::CreditosComprobantesTicketBuilder::generateComprobantePagoKorvelBytes(input);
        },
        QStringLiteral("Comprobante de Pago a Korvel"));
}

// Prints two copies of the tip voucher on each printer chosen. The future counts printers, not
// sheets: two printers that both succeed give 2, with four vouchers on paper.
QFuture<int> CashierReceiptCoordinator::printTipSettlementTicket(QWidget* context, const QString& entrego,
                                                                 const QString& receptor,
                                                                 const std::optional<QString>& referencia, double monto,
                                                                 const std::optional<QDateTime>& fechaHora) {
    QPointer<QWidget> llamador(context);
    auto promesa = std::make_shared<QPromise<int>>();
    promesa->start();
    QFuture<int> salida = promesa->future();
    _ui->ejecutar([=, this] {
        int impresas = 0;
        try {
            const DestinoImpresionResult destino =
                destinoInteractivo(llamador, QStringLiteral("Comprobante de Propina"));
            if (!destino.cancelado && enPantalla(llamador)) {
                if (destino.impresoras.empty()) {
                    // A missing printer is just logged here, and the caller sees it as a count of
                    // 0.
                    log(QStringLiteral("[PrintersProvider] No hay impresoras de caja configuradas para comprobante de "
                                       "propinas."));
                } else {
                    const PrintServicios* s = _servicios;
                    const QString negocio = _ui->enGui([s] {
                        const auto n = s->negocio ? s->negocio() : std::nullopt;
                        return n && !n->nombre.isEmpty() ? n->nombre : QStringLiteral("Mi Negocio");
                    });
                    DespachoCaja textos;
                    textos.tituloFallo = QStringLiteral("Error al imprimir comprobante en");
                    textos.documento = QStringLiteral("Comprobante de propinas (2 copias)");
                    textos.textoUna = QStringLiteral("Comprobante de propina (2 copias) impreso en ") +
                                      destino.impresoras.front().name + u'.';
                    textos.textoVarias = QStringLiteral("Comprobante de propina impreso en %1 impresoras.")
                                             .arg(destino.impresoras.size());
                    impresas =
                        despacharACajas(llamador, textos, destino.impresoras, [&](const PrinterConfig& printer, int) {
                            PrintResult result;
                            // Each copy is a separate send with its own description and is awaited
                            // before the next begins, so the copies come out in order.
                            for (int copia = 1; copia <= 2; ++copia) {
                                data::TipSettlementTicketInput input;
                                input.entrego = entrego;
                                input.receptor = receptor;
                                input.fechaHora = fechaHora;
                                input.referencia = referencia;
                                input.nombreNegocio = negocio;
                                input.copia = copia;
                                input.monto = monto;
                                input.paperWidth = printer.paperWidth;
                                EnvioImpresion envio;
                                envio.descripcion = QStringLiteral("Comprobante de propina (copia %1)").arg(copia);
                                result = enviar(
                                    printer,
                                    data::ColaboradoresLiquidacionTicketBuilder::generateTipSettlementTicketBytes(
                                        input),
                                    envio);
                                if (!result.impreso()) {
                                    break; // copy 2 never goes out without copy 1
                                }
                            }
                            // The outcome of the last copy sent stands for the printer. If copy 1
                            // prints and copy 2 fails, the printer counts as failed, although one
                            // voucher is on paper.
                            return result;
                        });
                }
            }
        } catch (...) {
        }
        promesa->addResult(impresas);
        promesa->finish();
    });
    return salida;
}

// Prints the voucher of a cash movement, with the picker title and the notice wording chosen by
// its type. The future gives true when at least one printer succeeded; a missing printer is
// announced on screen.
QFuture<bool>
CashierReceiptCoordinator::printMovimientoCajaTicket(QWidget* context, const domain::MovimientoCaja& movimiento,
                                                     bool abrirCajon, const std::optional<QString>& autorizadoPor,
                                                     bool esReimpresion, const std::optional<QString>& nombreProveedor,
                                                     const std::optional<QString>& nombreUsuario) {
    QPointer<QWidget> llamador(context);
    auto promesa = std::make_shared<QPromise<bool>>();
    promesa->start();
    QFuture<bool> salida = promesa->future();
    _ui->ejecutar([=, this] {
        bool impreso = false;
        try {
            // The entry wording is the default, so a type that is neither an exit nor a refund is
            // printed under the title of an entry.
            QString titulo = QStringLiteral("Comprobante de Entrada a Caja");
            QString etiqueta = QStringLiteral("Comprobante de entrada");
            if (movimiento.tipo == domain::TipoMovimientoCaja::salida) {
                titulo = QStringLiteral("Comprobante de Salida de Caja");
                etiqueta = QStringLiteral("Comprobante de salida");
            } else if (movimiento.tipo == domain::TipoMovimientoCaja::reembolso) {
                titulo = QStringLiteral("Comprobante de Reembolso");
                etiqueta = QStringLiteral("Comprobante de reembolso");
            }
            const DestinoImpresionResult destino = destinoInteractivo(llamador, titulo);
            if (!destino.cancelado && enPantalla(llamador)) {
                if (destino.impresoras.empty()) {
                    avisar(llamador, QStringLiteral("No hay impresoras de caja activas configuradas."),
                           NivelAviso::warning);
                } else {
                    const PrintServicios* s = _servicios;
                    // Read once for all the printers. The record may be missing, so the input
                    // below falls back to the default name and to no address.
                    const auto negocio = _ui->enGui([s] { return s->negocio ? s->negocio() : std::nullopt; });
                    DespachoCaja textos;
                    textos.tituloFallo = QStringLiteral("No se pudo imprimir el comprobante en");
                    textos.documento = QStringLiteral("Movimiento de caja");
                    textos.textoUna =
                        etiqueta + QStringLiteral(" impreso en ") + destino.impresoras.front().name + u'.';
                    textos.textoVarias =
                        etiqueta + QStringLiteral(" impreso en %1 impresoras.").arg(destino.impresoras.size());
                    impreso =
                        despacharACajas(
                            llamador, textos, destino.impresoras, [&](const PrinterConfig& printer, int posicion) {
                                data::MovimientoCajaTicketInput input;
                                input.movimiento = movimiento;
                                input.nombreNegocio = negocio && !negocio->nombre.isEmpty()
                                                          ? negocio->nombre
                                                          : QStringLiteral("Mi Negocio");
                                input.direccionNegocio = negocio ? negocio->direccion : std::nullopt;
                                input.nombreProveedor = nombreProveedor;
                                input.nombreCajero = nombreUsuario;
                                input.nombreAutorizador = autorizadoPor;
                                // Only the first printer's drawer opens.
                                input.abrirCajon = abrirCajon && posicion == 0;
                                input.esReimpresion = esReimpresion;
                                input.paperWidth = printer.paperWidth;
                                EnvioImpresion envio;
                                envio.descripcion = titulo;
                                return enviar(
                                    printer,
                                    data::CorteReportesTicketBuilder::generateMovimientoCajaReceiptBytes(input), envio);
                            }) > 0;
                }
            }
        } catch (...) {
        }
        promesa->addResult(impreso);
        promesa->finish();
    });
    return salida;
}

// Starts the print of a till closing. The job has no handler of its own because `imprimirCorte`
// catches what is thrown and gives 0 instead; that way the promise gets exactly one result before
// it is finished.
QFuture<int> CashierReceiptCoordinator::printCorteCajaTicket(QWidget* context, const domain::CorteCaja& corte,
                                                             const QString& nombreCajero,
                                                             const data::CorteCajaTicketInput& cifras,
                                                             bool esCierrePreliminarOffline) {
    QPointer<QWidget> llamador(context);
    auto promesa = std::make_shared<QPromise<int>>();
    promesa->start();
    QFuture<int> salida = promesa->future();
    _ui->ejecutar([=, this] {
        promesa->addResult(imprimirCorte(llamador, corte, nombreCajero, cifras, esCierrePreliminarOffline));
        promesa->finish();
    });
    return salida;
}

// Does the work of the till closing inside the job and returns the number of printers that
// succeeded. A cancelled picker, a closed screen, a missing printer and an exception all come back
// as 0, so the caller cannot tell them apart by the number.
int CashierReceiptCoordinator::imprimirCorte(const QPointer<QWidget>& llamador, const domain::CorteCaja& corte,
                                             const QString& nombreCajero, const data::CorteCajaTicketInput& cifras,
                                             bool esCierrePreliminarOffline) {
    {
        try {
            DestinoImpresionResult destino = destinoInteractivo(llamador, QStringLiteral("Ticket de Corte de Caja"));
            if (destino.cancelado || !enPantalla(llamador)) {
                return 0;
            }
            // If nothing was found for the current user, the owner of the closing is tried. A
            // supervisor without a printer who closes another cashier's till thus gets the ticket
            // at that cashier's printer. A cancelled picker has already returned and does not
            // reach this.
            if (destino.impresoras.empty() && !corte.idUsuario.isEmpty()) {
                const CashierReceiptCoordinator* self = this;
                const QString owner = corte.idUsuario;
                destino.impresoras = _ui->enGui([self, owner] { return self->resolveCashierPrinters(owner); });
            }
            if (destino.impresoras.empty()) {
                log(QStringLiteral("[PrintersProvider] No hay impresoras de caja configuradas para el corte."));
                avisar(llamador,
                       QStringLiteral("No hay ninguna impresora de caja configurada para este operador/caja."),
                       NivelAviso::warning);
                return 0;
            }
            const PrintServicios* s = _servicios;
            const QString negocio = _ui->enGui([s] {
                const auto n = s->negocio ? s->negocio() : std::nullopt;
                return n && !n->nombre.isEmpty() ? n->nombre : QStringLiteral("Mi Negocio");
            });
            DespachoCaja textos;
            textos.tituloFallo = QStringLiteral("No se pudo conectar con la impresora de caja para el corte");
            textos.documento = QStringLiteral("Ticket de corte de caja");
            textos.textoUna = QStringLiteral("Ticket de corte de caja impreso correctamente en ") +
                              destino.impresoras.front().name + u'.';
            textos.textoVarias =
                QStringLiteral("Ticket de corte de caja impreso en %1 impresoras.").arg(destino.impresoras.size());
            return despacharACajas(llamador, textos, destino.impresoras, [&](const PrinterConfig& printer, int) {
                // The figures are copied for each printer, then name, width and the other fields
                // set here replace what the caller had put in them. Reusing one input would carry
                // the first printer's name into the next ticket.
                data::CorteCajaTicketInput input = cifras;
                input.nombreImpresora = printer.name;
                input.nombreCajero = nombreCajero;
                input.corte = corte;
                input.esCierrePreliminarOffline = esCierrePreliminarOffline;
                input.nombreNegocio = negocio;
                input.paperWidth = printer.paperWidth;
                EnvioImpresion envio;
                envio.descripcion = QStringLiteral("Corte de caja");
                return enviar(printer, data::CorteReportesTicketBuilder::generateCorteCajaReceiptBytes(input), envio);
            });
        } catch (...) {
        }
    }
    // Reached only after an exception. It gives 0 even if a printer had finished before the job
    // was interrupted.
    return 0;
}

} // namespace korvel::ui
