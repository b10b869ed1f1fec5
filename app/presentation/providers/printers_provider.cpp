/*
 * Holds a terminal's printers, stations, pins and ticket settings for one business and joins them
 * to the hardware, print and LAN services. Linking a business first loads the copies kept in
 * preferences, then starts a background read of the shared database, then replaces the print
 * server. State is changed through the provider, which announces it with the changed signal, while
 * background tasks mostly receive copies of what they need. Printing goes to the kitchen and
 * cashier coordinators, and raw bytes go to the hardware coordinator. Views of the printer lists
 * are merged by id, so the same printer known from several sources appears once.
 */
#include "app/presentation/providers/printers_provider.h"

#include "app/presentation/providers/printers/print_ui_host.h"

#include "app/data/services/print_server_service.h"
#include "app/data/services/printing/printer_transport_driver.h"
#include "app/platform/preferences/preferences.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/printers/printers_edicion_util.h"
#include "app/presentation/providers/printers/printers_rtdb_sync_helper.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>
#include <QTimer>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include <array>

namespace korvel::ui {

using core::json::Json;
using domain::PrinterConfig;
using domain::PrinterType;

namespace {

const QString kDeviceIdKey = QStringLiteral("korvel_device_id");
const QString kTicketsImpresosKey = QStringLiteral("korvel_tickets_impresos_ids");
const QString kLegacyConfigsKey = QStringLiteral("korvel_printer_configs");

void log(const QString& line) {
    qDebug().noquote() << line;
}

Json parseJson(const QString& text) {
    return Json::parse(text.toStdString());
}

// Missing or empty text gives an empty list, but text that is not a list, or a single station that
// cannot be read, throws. The caller then empties the whole list, unlike the database parser,
// which skips just the bad station.
template <class T>
std::vector<T> readStations(const std::optional<QString>& text) {
    std::vector<T> out;
    if (!text || text->isEmpty()) {
        return out;
    }
    const Json array = parseJson(*text);
    if (!array.is_array()) {
        throw std::runtime_error("no es una lista");
    }
    for (const Json& element : array) {
        out.push_back(T::fromJson(element));
    }
    return out;
}

// A pin of blanks counts as no pin: " c1 " becomes "c1" and "   " becomes empty. Without this a
// blank value would still count as a pin and push out the other kinds of station.
std::optional<QString> trimmedPin(const std::optional<QString>& value) {
    if (!value) {
        return std::nullopt;
    }
    const QString trimmed = value->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

// The station whose id is the pin, if the pin is set and such a station exists.
template <class Estacion>
std::optional<Estacion> pinned(const std::vector<Estacion>& estaciones, const std::optional<QString>& pin) {
    if (!pin || pin->isEmpty()) {
        return std::nullopt;
    }
    for (const Estacion& estacion : estaciones) {
        if (estacion.id == *pin) {
            return estacion;
        }
    }
    return std::nullopt;
}

// Device names that say nothing about the station. enrichLocalPrinterMetadata replaces them with
// the name of the pinned station when there is one.
const QStringList kGenericDeviceNames{QStringLiteral("PC Windows"),  QStringLiteral("PC Linux"),
                                      QStringLiteral("Mac POS"),     QStringLiteral("Tablet/Móvil Android"),
                                      QStringLiteral("iPhone/iPad"), QStringLiteral("Equipo POS")};

} // namespace

PrintersProvider::PrintersProvider(Dependencias dependencias, QObject* parent)
    : QObject(parent), _deps(std::move(dependencias)) {
    if (!_deps.transport) {
        _deps.transport = std::make_shared<data::PrinterTransportDriver>();
    }
    platform::Preferences& prefs = *_deps.preferences;
    // The device id is created on the first start and read back afterwards. Local printers are
    // stamped with it, and esImpresoraRemota compares owners against it, so a new id would make
    // this terminal's own stamped printers look remote.
    _deviceId = prefs.getString(kDeviceIdKey).value_or(QString());
    if (_deviceId.isEmpty()) {
        _deviceId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        prefs.setString(kDeviceIdKey, _deviceId);
    }

    PrintersHardwareCoordinator::Views views;
    // The views are callbacks rather than copies, so the hardware coordinator sees the lists as
    // they are when it asks. They capture this, which is why the destructor deletes the
    // coordinator while the lists still exist.
    views.localPrinters = [this] { return _localPrinters; };
    views.allPrinters = [this] { return printers(); };
    views.isPrinterRemote = [this](const PrinterConfig& printer) { return isPrinterRemote(printer); };
    views.notify = [this] { safeNotify(); };
    views.deviceId = _deviceId;
    _hardware = new PrintersHardwareCoordinator(std::move(views), _deps.transport, _deps.store, _deps.cola, this);
    _ui = new PrintUiHost(this);
    // The cashier coordinator keeps a plain pointer to the kitchen one, so the kitchen must be
    // built first and destroyed last.
    _kitchen = std::make_unique<KitchenDispatchCoordinator>(this, _ui, &_servicios);
    _cashier = std::make_unique<CashierReceiptCoordinator>(this, _ui, &_servicios, _kitchen.get());
    // A receipt printed later from the pending list marks its sale then.
    connect(_hardware->cola(), &data::PrintJobQueue::trabajoImpreso, this,
            [this](const QString&, const std::optional<QString>& idVenta) {
                // A printed job without a sale id has no sale to mark.
                if (idVenta) {
                    marcarTicketImpreso(*idVenta);
                }
            });

    // The print host follows what it shows (its printers, its station): a refresh shortly after a change.
    _refrescoLan = new QTimer(this);
    _refrescoLan->setSingleShot(true);
    _refrescoLan->setInterval(250);
    connect(_refrescoLan, &QTimer::timeout, this, [this] {
        if (_printServer) {
            _printServer->refreshLocalHostState();
        }
    });
    connect(this, &PrintersProvider::changed, _refrescoLan, [this] {
        // A running timer is not restarted, so a steady stream of changes cannot keep postponing
        // the refresh. Changes at 0, 100 and 200 ms lead to one refresh about 250 ms after the
        // first.
        if (_printServer && !_refrescoLan->isActive()) {
            _refrescoLan->start();
        }
    });

    _escrituras = new QThreadPool(this);
    // One thread makes database writes run in the order they were queued. With more, an older
    // version of a printer could land after a newer one.
    _escrituras->setMaxThreadCount(1);
    _ticketsImpresos = prefs.getStringList(kTicketsImpresosKey).value_or(QStringList());
    const std::optional<QString> negocio = resolveIdNegocio();
    if (prefs.contains(kLegacyConfigsKey)) {
        const QString legacy = prefs.getString(kLegacyConfigsKey).value_or(QString());
        if (!legacy.isEmpty() && negocio) {
            const QString key = configsKey(*negocio);
            const auto current = prefs.getString(key);
            // The old shared configuration is copied only when the business has none of its own; a
            // stored value of "null" counts as none. Printers already saved for the business are
            // therefore not overwritten.
            if (!current || current->isEmpty() || *current == QLatin1String("null")) {
                prefs.setString(key, legacy);
                log(QStringLiteral("[PrintersProvider] Configuraciones de impresoras migradas exitosamente a ") + key);
            }
        }
        prefs.remove(kLegacyConfigsKey);
    }
    if (negocio) {
        loadFromPrefsParaNegocio(*negocio);
    }
    // Comes after the trabajoImpreso connection and the loading of printers, so that a saved job
    // printed from here on can still mark its sale.
    _hardware->cola()->cargarGuardados();
}

// Tears down in order of dependence. _disposed goes first so that nothing closed below emits
// changed from a half-destroyed object.
PrintersProvider::~PrintersProvider() {
    _disposed = true;
    cerrarPrintServer();
    // Running print requests stop at their next wait before anything they use goes.
    delete _ui;
    _ui = nullptr;
    // The cashier goes before the kitchen it points to, and both go before the hardware
    // coordinator. The coordinator is a child object, but leaving it to the QObject destructor
    // would delete it after the members its callbacks read were gone.
    _cashier.reset();
    _kitchen.reset();
    delete _hardware;
    _hardware = nullptr;
}

void PrintersProvider::safeNotify() {
    if (!_disposed) {
        emit changed();
    }
}

// The business requested by vincularNegocio wins, and the session is asked only when there is
// none. The session's answer is remembered, so later calls keep returning it until another
// business is linked or limpiarPorCierreSesion clears it.
std::optional<QString> PrintersProvider::resolveIdNegocio() {
    if (_idNegocioSolicitado && !_idNegocioSolicitado->isEmpty()) {
        return _idNegocioSolicitado;
    }
    if (_deps.negocioDeSesion) {
        const std::optional<QString> sesion = _deps.negocioDeSesion();
        if (sesion && !sesion->isEmpty()) {
            _idNegocioSolicitado = sesion;
            return sesion;
        }
    }
    return std::nullopt;
}

// Replaces the in-memory state with what preferences hold for the business. Printers, settings,
// stations, catalogue and dispatch settings are read in separate try blocks, so an unreadable part
// falls back to empty or default without costing the others. One notification at the end covers
// the whole load.
void PrintersProvider::loadFromPrefsParaNegocio(const QString& id) {
    platform::Preferences& prefs = *_deps.preferences;
    _localPrinters.clear();
    _networkPrinters.clear();
    try {
        if (const auto text = prefs.getString(configsKey(id)); text && !text->isEmpty()) {
            const Json array = parseJson(*text);
            for (const Json& element : array) {
                PrinterConfig printer = PrinterConfig::fromJson(element);
                (printer.type == PrinterType::network ? _networkPrinters : _localPrinters)
                    .push_back(std::move(printer));
            }
        }
    } catch (const std::exception& error) {
        // Printers read before the failure are dropped too: if the third of five is unreadable,
        // the lists end up empty rather than holding the first two.
        _localPrinters.clear();
        _networkPrinters.clear();
        log(QStringLiteral("[PrintersProvider] Error al cargar impresoras de %1: %2")
                .arg(id, QString::fromUtf8(error.what())));
    }
    _settings = {};
    try {
        if (const auto text = prefs.getString(settingsKey(id)); text && !text->isEmpty()) {
            _settings = domain::PrinterSettings::fromJson(parseJson(*text));
        }
    } catch (const std::exception& error) {
        _settings = {};
        log(QStringLiteral("[PrintersProvider] Error al cargar personalización de ticket para %1: %2")
                .arg(id, QString::fromUtf8(error.what())));
    }
    // One loader serves the three station lists; the element type is taken from the list passed
    // in, and the name is used only in the log line.
    const auto loadStations = [&](auto& list, const QString& key, const char* nombre) {
        using T = typename std::decay_t<decltype(list)>::value_type;
        try {
            list = readStations<T>(prefs.getString(key));
        } catch (const std::exception& error) {
            list.clear();
            log(QStringLiteral("[PrintersProvider] Error al cargar %1 de %2: %3")
                    .arg(QLatin1String(nombre), id, QString::fromUtf8(error.what())));
        }
    };
    loadStations(_cocinas, cocinasKey(id), "cocinas");
    loadStations(_cajas, cajasKey(id), "cajas");
    loadStations(_autoservicios, autoserviciosKey(id), "autoservicios");
    try {
        _catalogoImpresoras.clear();
        if (const auto text = prefs.getString(catalogoKey(id)); text && !text->isEmpty()) {
            for (const Json& element : parseJson(*text)) {
                _catalogoImpresoras.push_back(PrinterConfig::fromJson(element));
            }
        }
    } catch (const std::exception& error) {
        _catalogoImpresoras.clear();
        log(QStringLiteral("[PrintersProvider] Error al cargar catálogo de impresoras de %1: %2")
                .arg(id, QString::fromUtf8(error.what())));
    }
    const auto caja = trimmedPin(prefs.getString(localCajaKey(id)));
    const auto cocina = trimmedPin(prefs.getString(localCocinaKey(id)));
    const auto kiosco = trimmedPin(prefs.getString(localAutoservicioKey(id)));
    // At most one kind of station stays pinned, with cash before kitchen before kiosk. If both a
    // cash pin c1 and a kitchen pin k1 were stored, only c1 is used.
    _localCajaId = caja;
    _localCocinaId = caja ? std::nullopt : cocina;
    _localAutoservicioId = (caja || cocina) ? std::nullopt : kiosco;
    const auto despacho = prefs.getString(despachoKey(id));
    if (despacho && !despacho->isEmpty()) {
        try {
            // The defaults are restored first because applyDespachoCocinaMap leaves everything as
            // it was when the value is not an object, and settings of another business could
            // remain. The reset in the handler also undoes a map that was applied in part.
            resetDespachoSucursalState();
            applyDespachoCocinaMap(parseJson(*despacho));
        } catch (const std::exception& error) {
            log(QStringLiteral("[PrintersProvider] Error al cargar config_despacho_cocina de %1: %2")
                    .arg(id, QString::fromUtf8(error.what())));
            resetDespachoSucursalState();
        }
    } else {
        resetDespachoSucursalState();
    }
    safeNotify();
}

// Saves local and network printers as one list; loading splits it again by type. A network entry
// replaces a local one with the same id but keeps its place: local [p1, p2] and network [p2, p3]
// are stored as p1, the network p2, p3. Without a business it neither saves nor notifies.
void PrintersProvider::savePrintersToPrefs() {
    const auto id = resolveIdNegocio();
    if (!id) {
        return;
    }
    std::vector<PrinterConfig> ordered;
    for (const auto* list : {&_localPrinters, &_networkPrinters}) {
        for (const PrinterConfig& printer : *list) {
            auto found = std::find_if(ordered.begin(), ordered.end(),
                                      [&](const PrinterConfig& p) { return p.id == printer.id; });
            if (found != ordered.end()) {
                *found = printer;
            } else {
                ordered.push_back(printer);
            }
        }
    }
    _deps.preferences->setString(configsKey(*id), QString::fromStdString(edicion::listaJson(ordered).dump()));
    safeNotify();
}

// The defaults print orders from both the till and the app, with the general kitchen mode off and
// no general printers. Clearing _despachoCocinaCargado lets the routing snapshot tell these
// defaults from settings that were really read.
void PrintersProvider::resetDespachoSucursalState() {
    _imprimirComandasPosLocal = true;
    _imprimirComandasAppB2c = true;
    _modoCocinaGeneral = false;
    _impresorasCocinaGeneral.clear();
    _impresorasApagadasCocinaGeneral.clear();
    _despachoCocinaCargado = false;
}

// Applies the dispatch settings from preferences or from the database. A value that is not an
// object changes nothing, and any object replaces the whole set, with missing keys taking their
// defaults.
void PrintersProvider::applyDespachoCocinaMap(const Json& value) {
    if (!value.is_object()) {
        return;
    }
    // An absent key and a value that is not a boolean both give an empty result, leaving the
    // default to the comparisons below.
    const auto flag = [&](const char* key) -> std::optional<bool> {
        const auto found = value.find(key);
        if (found == value.end() || !found->is_boolean()) {
            return std::nullopt;
        }
        return found->get<bool>();
    };
    // An empty optional differs from false and from true alike. Hence a missing flag leaves these
    // two settings on, while the == true test below leaves the general kitchen mode off.
    _imprimirComandasPosLocal = flag("imprimir_pos_local") != false;
    _imprimirComandasAppB2c = flag("imprimir_app_b2c") != false;
    _modoCocinaGeneral = flag("modo_cocina_general") == true;
    const Json none;
    // The list comes first; the single printer stored beside it is used only when the list gives
    // no printer.
    _impresorasCocinaGeneral = PrintersRtdbSyncHelper::parsePrintersList(value.value("impresoras_cocina_general", none),
                                                                         value.value("impresora_cocina_general", none));
    QStringList apagadas;
    // Switched-off ids are kept only for printers in the list just read: with printers [p1, p2]
    // and stored ids [p2, p9], p2 remains. This must follow the reading of the list, or the ids
    // would be matched against the previous one.
    for (const QString& id :
         PrintersRtdbSyncHelper::parseStringList(value.value("impresoras_apagadas_cocina_general", none))) {
        if (std::any_of(_impresorasCocinaGeneral.begin(), _impresorasCocinaGeneral.end(),
                        [&](const PrinterConfig& p) { return p.id == id; })) {
            apagadas << id;
        }
    }
    _impresorasApagadasCocinaGeneral = apagadas;
    _despachoCocinaCargado = true;
}

// Writes the same keys that applyDespachoCocinaMap reads, so the settings can be stored and loaded
// again.
Json PrintersProvider::buildDespachoCocinaMap() const {
    Json out;
    out["imprimir_pos_local"] = _imprimirComandasPosLocal;
    out["imprimir_app_b2c"] = _imprimirComandasAppB2c;
    out["modo_cocina_general"] = _modoCocinaGeneral;
    const auto general = impresoraCocinaGeneralSucursal();
    // The single printer is derived from the list, the first active one or else the first, and is
    // null when the list is empty. It is written beside the list, which readers here prefer.
    out["impresora_cocina_general"] = general ? general->toJson() : Json();
    out["impresoras_cocina_general"] = edicion::listaJson(_impresorasCocinaGeneral);
    Json apagadas = Json::array();
    for (const QString& id : _impresorasApagadasCocinaGeneral) {
        apagadas.push_back(id.toStdString());
    }
    out["impresoras_apagadas_cocina_general"] = std::move(apagadas);
    return out;
}

// Merges the sources into one list with one entry per id, where the order of the passes decides
// which record wins. The catalogue comes first, network printers replace it, station copies only
// fill in unknown ids, and this terminal's local printers replace whatever is there. A replaced
// record keeps its place: catalogue [p1, p2] with a network p1 gives the network p1, then p2.
std::vector<PrinterConfig> PrintersProvider::printers() const {
    std::vector<PrinterConfig> out;
    const auto put = [&out](const PrinterConfig& printer, bool replace) {
        auto found = std::find_if(out.begin(), out.end(), [&](const PrinterConfig& p) { return p.id == printer.id; });
        if (found == out.end()) {
            out.push_back(printer);
        } else if (replace) {
            *found = printer;
        }
    };
    for (const PrinterConfig& printer : _catalogoImpresoras) {
        put(printer, true);
    }
    for (const PrinterConfig& printer : _networkPrinters) {
        if (printer.type == PrinterType::network) {
            put(printer, true);
        }
    }
    for (const auto& cocina : _cocinas) {
        // Printers of a station whose printer switch is off are not added from here, though they
        // may still come from the catalogue. The general kitchen printer of a cash station does
        // not depend on that switch.
        if (cocina.tieneImpresora) {
            for (const PrinterConfig& printer : cocina.impresoras) {
                put(printer, false);
            }
        }
    }
    for (const auto& caja : _cajas) {
        if (caja.tieneImpresora) {
            for (const PrinterConfig& printer : caja.impresoras) {
                put(printer, false);
            }
        }
        if (caja.impresoraCocinaGeneral) {
            put(*caja.impresoraCocinaGeneral, false);
        }
    }
    for (const PrinterConfig& printer : _impresorasCocinaGeneral) {
        put(printer, false);
    }
    // Last and replacing, so a local printer edited on this terminal shows its local record even
    // when the catalogue or a station holds an older one.
    for (const PrinterConfig& printer : _localPrinters) {
        if (printer.type != PrinterType::network) {
            put(printer, true);
        }
    }
    return out;
}

// Pinning a cash station releases the other two pins, as a terminal acts as one station at a time.
// Passing an empty or blank id clears this pin and leaves the others alone. The kitchen and kiosk
// setters follow the same rule.
void PrintersProvider::setLocalCaja(const std::optional<QString>& id) {
    _localCajaId = trimmedPin(id);
    if (_localCajaId) {
        _localCocinaId.reset();
        _localAutoservicioId.reset();
    }
    guardarPines();
}

void PrintersProvider::setLocalCocina(const std::optional<QString>& id) {
    _localCocinaId = trimmedPin(id);
    if (_localCocinaId) {
        _localCajaId.reset();
        _localAutoservicioId.reset();
    }
    guardarPines();
}

void PrintersProvider::setLocalAutoservicio(const std::optional<QString>& id) {
    _localAutoservicioId = trimmedPin(id);
    if (_localAutoservicioId) {
        _localCajaId.reset();
        _localCocinaId.reset();
    }
    guardarPines();
}

// Unset pins are removed from preferences rather than skipped. A cash pin left behind would win on
// the next load, because cash comes before the kitchen and kiosk pins there.
void PrintersProvider::guardarPines() {
    if (const auto negocio = resolveIdNegocio()) {
        platform::Preferences& prefs = *_deps.preferences;
        const auto guardar = [&prefs](const QString& key, const std::optional<QString>& value) {
            if (value) {
                prefs.setString(key, *value);
            } else {
                prefs.remove(key);
            }
        };
        guardar(localCajaKey(*negocio), _localCajaId);
        guardar(localCocinaKey(*negocio), _localCocinaId);
        guardar(localAutoservicioKey(*negocio), _localAutoservicioId);
    }
    safeNotify();
}

std::optional<domain::EstacionCocina> PrintersProvider::localCocina() const {
    return pinned(_cocinas, _localCocinaId);
}

std::optional<domain::EstacionCaja> PrintersProvider::localCaja() const {
    return pinned(_cajas, _localCajaId);
}

std::optional<domain::EstacionAutoservicio> PrintersProvider::localAutoservicio() const {
    return pinned(_autoservicios, _localAutoservicioId);
}

// A general kitchen printer has two switches: its own activa flag and the branch's list of
// switched-off ids. It is returned only when neither turns it off.
std::vector<PrinterConfig> PrintersProvider::impresorasActivasCocinaGeneralSucursal() const {
    std::vector<PrinterConfig> out;
    for (const PrinterConfig& printer : _impresorasCocinaGeneral) {
        if (printer.activa && !_impresorasApagadasCocinaGeneral.contains(printer.id)) {
            out.push_back(printer);
        }
    }
    return out;
}

// Falls back to the first printer of the list when all are off, so the result is empty only when
// the list is. A result here therefore does not mean the printer is active;
// impresorasActivasCocinaGeneralSucursal answers that.
std::optional<PrinterConfig> PrintersProvider::impresoraCocinaGeneralSucursal() const {
    const auto activas = impresorasActivasCocinaGeneralSucursal();
    if (!activas.empty()) {
        return activas.front();
    }
    if (!_impresorasCocinaGeneral.empty()) {
        return _impresorasCocinaGeneral.front();
    }
    return std::nullopt;
}

// Finds a name for this station by trying ever weaker sources: the pinned cash station, the cash
// station assigned to the operator, the one active cash station, a cashier or mixed printer, and
// then a fixed text. Empty names are passed over, so the result is not empty.
QString PrintersProvider::stationName() const {
    if (const auto caja = localCaja(); caja && !caja->nombre.isEmpty()) {
        return caja->nombre;
    }
    try {
        const std::optional<domain::Empleado> operador = _operador ? _operador() : std::nullopt;
        if (operador) {
            if (const auto nombre = operador->nombreCajaAsignada(); nombre && !nombre->isEmpty()) {
                return *nombre;
            }
            // The assigned id is used when the operator carries no station name; it helps only if
            // that station is in the loaded list.
            if (const auto idCaja = operador->idCajaAsignada()) {
                for (const auto& caja : _cajas) {
                    if (caja.id == *idCaja && !caja.nombre.isEmpty()) {
                        return caja.nombre;
                    }
                }
            }
        }
        const auto activas = std::count_if(_cajas.begin(), _cajas.end(), [](const auto& c) { return c.activa; });
        // With two or more active cash stations there is no telling which one this is, so the step
        // applies to exactly one.
        if (activas == 1) {
            const auto caja = std::find_if(_cajas.begin(), _cajas.end(), [](const auto& c) { return c.activa; });
            if (!caja->nombre.isEmpty()) {
                return caja->nombre;
            }
        }
    } catch (const std::exception&) {
        // An unreadable operator skips the operator and station steps.
    }
    for (const PrinterConfig& printer : printers()) {
        if ((printer.role == domain::PrinterRole::cajero || printer.role == domain::PrinterRole::mixta) &&
            !printer.name.isEmpty()) {
            return printer.name;
        }
    }
    return QStringLiteral("Caja Principal");
}

void PrintersProvider::saveSettings(const domain::PrinterSettings& settings) {
    _settings = settings;
    if (const auto id = resolveIdNegocio()) {
        _deps.preferences->setString(settingsKey(*id), QString::fromStdString(settings.toJson().dump()));
    }
    safeNotify();
}

// Marks a sale's ticket as printed, first on this terminal and then, in the background, through
// marcarVentaImpresa. The local part is done once per sale, while the background call is made on
// every print that is not a test.
void PrintersProvider::marcarTicketImpreso(const QString& idVenta) {
    if (idVenta.isEmpty()) {
        return;
    }
    if (!_ticketsImpresos.contains(idVenta)) {
        _ticketsImpresos << idVenta;
        // Only the stored list is cut, keeping the newest ids at its end. With a limit of 3 and
        // ids a, b, c, d, the slice starts at 1 and stores b, c, d. The max stops the start from
        // going negative while the list is short.
        const QStringList stored =
            _ticketsImpresos.mid(std::max<qsizetype>(0, _ticketsImpresos.size() - kMaxTicketsImpresos));
        _deps.preferences->setStringList(kTicketsImpresosKey, stored);
        safeNotify();
    }
    // Test sales are recognised by the start of their id and stay local, as there is no sale to
    // mark elsewhere.
    const bool prueba = std::any_of(kPrefijosPrueba.begin(), kPrefijosPrueba.end(),
                                    [&](const QString& prefix) { return idVenta.startsWith(prefix); });
    if (prueba || !_deps.marcarVentaImpresa) {
        return;
    }
    // The function is copied so that the worker does not reach into this object, which may be
    // destroyed while the call runs.
    auto marcar = _deps.marcarVentaImpresa;
    (void)QtConcurrent::run(hilosPropios(this), [marcar, idVenta] {
        try {
            marcar(idVenta);
        } catch (...) {
            // The local mark stays; the backend copy is only a convenience for other devices.
        }
    });
}

bool PrintersProvider::esVentaTicketImpreso(const QString& idVenta, bool ticketImpreso) const {
    return ticketImpreso || _ticketsImpresos.contains(idVenta);
}

// Switches the provider to a business. Linking the same one again returns at once unless forzar is
// set, so repeated calls do not restart the print server. An empty id changes nothing and just
// notifies.
void PrintersProvider::vincularNegocio(const QString& idNegocio, bool forzar) {
    if (idNegocio.isEmpty()) {
        safeNotify();
        return;
    }
    if (_vinculado && _idNegocioSolicitado == idNegocio && !forzar) {
        return;
    }
    // The lists of the previous business are emptied before the new id is set, so its printers and
    // stations cannot show under the new one.
    if (_idNegocioSolicitado && *_idNegocioSolicitado != idNegocio) {
        _networkPrinters.clear();
        _localPrinters.clear();
        _cocinas.clear();
        _cajas.clear();
        _autoservicios.clear();
        _catalogoImpresoras.clear();
    }
    _idNegocioSolicitado = idNegocio;
    _vinculado = true;
    // The stored copies are loaded first so there is something to show and print with while the
    // server read, started next, is still running.
    loadFromPrefsParaNegocio(idNegocio);
    (void)sincronizarTodoDesdeServidor();
    // The print server is built for one business id, so it is replaced on every link that gets
    // this far.
    reemplazarPrintServer();
    safeNotify();
}

// The hardware coordinator lets go of the bridge before the server is disposed, so it does not
// send through a server that is shutting down. It can be called with no server running, which
// limpiarPorCierreSesion and reemplazarPrintServer rely on.
void PrintersProvider::cerrarPrintServer() {
    if (_hardware) {
        _hardware->setBridge(nullptr);
    }
    if (_printServer) {
        _printServer->dispose();
        _printServer.reset();
    }
}

// Closes the current print server and starts one for the linked business. Without an HTTP service
// or a business the terminal stays without a server, and the LAN queries below answer with their
// defaults.
void PrintersProvider::reemplazarPrintServer() {
    cerrarPrintServer();
    const QString negocio = _idNegocioSolicitado.value_or(QString());
    if (!_deps.http || negocio.isEmpty()) {
        return;
    }
    _printServer = std::make_shared<data::PrintServerService>(negocio, _deviceId, _deps.lan, _deps.http);
    data::PrintServerService::Fuentes fuentes;
    // Read on the GUI thread (the host side) and copied for the workers.
    fuentes.readLocalPrinters = [this] { return _localPrinters; };
    fuentes.readNetworkReachability = [this] { return networkReachabilityByPrinterId(); };
    fuentes.readStationName = [this]() -> std::optional<QString> {
        // The pinned cash station is preferred to the kitchen one, and a name made of blanks
        // counts as missing. The name is looked up at each call, so a renamed station is picked up
        // without a restart.
        if (const auto caja = localCaja(); caja && !caja->nombre.trimmed().isEmpty()) {
            return caja->nombre;
        }
        if (const auto cocina = localCocina(); cocina && !cocina->nombre.trimmed().isEmpty()) {
            return cocina->nombre;
        }
        return std::nullopt;
    };
    fuentes.printLocally = [this](const QString& id, const QByteArray& bytes) {
        return imprimirBytesEnImpresoraLocal(id, bytes);
    };
    fuentes.onChanged = [this] { safeNotify(); };
    // The secret for this business may not have arrived yet. The server starts anyway,
    // _pedirSecretoLan asks for it below, and setSecretoLan hands it to the running server when it
    // comes.
    _printServer->start(std::move(fuentes), _secretosLan.value(negocio));
    _hardware->setBridge(_printServer);
    repararColasUsb();
    if (_pedirSecretoLan) {
        _pedirSecretoLan(negocio);
    }
}

void PrintersProvider::repararColasUsb() {
    // Once per print server: the spooler queues of this terminal's active USB printers, each name once.
    QStringList nombres;
    QStringList vistos;
    for (const PrinterConfig& printer : _localPrinters) {
        // The queue name is the address, or the printer's name when the address is empty. Names
        // are compared in lower case, so "EPSON" and "epson" are repaired once.
        const QString nombre = printer.address.isEmpty() ? printer.name : printer.address;
        if (!printer.activa || printer.type != PrinterType::usb || nombre.isEmpty() ||
            vistos.contains(nombre.toLower())) {
            continue;
        }
        vistos << nombre.toLower();
        nombres << nombre;
    }
    if (nombres.isEmpty()) {
        return;
    }
    (void)QtConcurrent::run(hilosPropios(this),
                            [transport = _deps.transport, servidor = std::weak_ptr(_printServer), nombres] {
                                for (const QString& nombre : nombres) {
                                    // The worker holds the server weakly, so a long repair does
                                    // not keep it alive. It checks before each queue and stops
                                    // once the server is gone or has no bridge.
                                    const auto vivo = servidor.lock();
                                    if (!vivo || !vivo->bridge()) {
                                        return;
                                    }
                                    try {
                                        transport->selfHealWindowsPrinter(nombre);
                                    } catch (const std::exception&) {
                                        // One queue that cannot be repaired leaves the others.
                                    }
                                }
                            });
}

// The function may be set after the print server has started, in which case the request made at
// start did not happen and is made here.
void PrintersProvider::setPedirSecretoLan(std::function<void(const QString&)> pedir) {
    _pedirSecretoLan = std::move(pedir);
    if (_pedirSecretoLan && _printServer) {
        _pedirSecretoLan(_printServer->idNegocio());
    }
}

// The secret is remembered for each business, so a later server for the same business starts with
// it. The running server receives it only when it serves that business; an answer that arrives
// after a switch is stored but not applied to the wrong server.
void PrintersProvider::setSecretoLan(const QString& idNegocio, const QByteArray& secreto) {
    if (idNegocio.isEmpty() || secreto.isEmpty()) {
        return;
    }
    _secretosLan.insert(idNegocio, secreto);
    if (_printServer && _printServer->idNegocio() == idNegocio) {
        _printServer->setSecreto(secreto);
    }
}

// Makes sure there is a print server and, if no remote printers are known yet, looks for hosts.
// Once some are known it finishes at once, so calling it before each use is cheap.
QFuture<void> PrintersProvider::ensurePrintServerInitialized() {
    const auto negocio = resolveIdNegocio();
    if (!negocio || negocio->isEmpty()) {
        return futuroTerminado();
    }
    if (!_printServer) {
        // The link is forced because the business may already be linked while the server is
        // absent, and an unforced call would then return early.
        vincularNegocio(*negocio, true);
    }
    const auto bridge = _printServer ? _printServer->bridge() : nullptr;
    if (!bridge || !bridge->remotePrinters().empty()) {
        return futuroTerminado();
    }
    return bridge->discoverHosts().then([](const std::vector<data::LanDiscoveredHost>&) {});
}

// Searches the LAN for print hosts and answers how many were found, or 0 when there is no bridge.
QFuture<int> PrintersProvider::buscarHostsLan() {
    const auto bridge = _printServer && !_disposed ? _printServer->bridge() : nullptr;
    if (!bridge) {
        QPromise<int> cero;
        // A promise has to be started and finished for its future to count as done; without finish
        // the caller would wait forever.
        cero.start();
        cero.addResult(0);
        cero.finish();
        return cero.future();
    }
    // Copied before the worker starts, as the provider's lists belong to the thread that edits
    // them.
    const std::vector<PrinterConfig> todas = printers();
    return QtConcurrent::run(
               hilosPropios(this),
               [bridge, todas] {
                   // Discovery blocks for its time window, which is why it runs in a worker. The
                   // known printers are probed after it, so hosts just found can be taken into
                   // account.
                   const int hallados = static_cast<int>(
                       bridge->discoverHostsBlocking(data::LanPrintBridgeService::kDescubrimientoMs).size());
                   bridge->probeKnownRemotePrinters(todas);
                   return hallados;
               })
        .then(this, [this](int hallados) {
            safeNotify();
            return hallados;
        });
}

// Drops old reachability results first, so a printer that has gone is not shown with its earlier
// state. The host search and the printer probes then run side by side, with a further notification
// when both are done.
QFuture<void> PrintersProvider::refrescarConectividadLan() {
    if (_disposed) {
        return futuroTerminado();
    }
    _hardware->clearNetworkReachability();
    if (_printServer) {
        _printServer->refreshLocalHostState();
    }
    QFuture<int> hosts = buscarHostsLan();
    QFuture<void> probes = verificarEstadoImpresorasRed();
    return QtFuture::whenAll(hosts, probes).then(this, [this](const auto&) { safeNotify(); });
}

// Checks one host typed in by address and port. An empty result means that it did not answer or
// that there is no bridge, and listeners are notified only when a host was found.
QFuture<std::optional<data::LanDiscoveredHost>> PrintersProvider::conectarHostLanManual(const QString& ip, int port) {
    const auto bridge = _printServer && !_disposed ? _printServer->bridge() : nullptr;
    if (!bridge) {
        QPromise<std::optional<data::LanDiscoveredHost>> nada;
        nada.start();
        nada.addResult(std::nullopt);
        nada.finish();
        return nada.future();
    }
    return QtConcurrent::run(hilosPropios(this), [bridge, ip, port] { return bridge->probeHostHealth(ip, port); })
        .then(this, [this](const std::optional<data::LanDiscoveredHost>& host) {
            if (host) {
                safeNotify();
            }
            return host;
        });
}

// Lists network printers reachable from this terminal: those answering in the subnet, then
// configured ones that another host can reach. Without a bridge the list is empty.
QFuture<std::vector<PrintersProvider::EntradaEscaneoLan>>
PrintersProvider::scanLanNetworkPrinters(std::optional<int> extraPort) {
    const auto bridge = _printServer ? _printServer->bridge() : nullptr;
    const auto config = _deps.lan;
    const std::vector<PrinterConfig> red = _networkPrinters;
    return QtConcurrent::run(hilosPropios(this), [bridge, extraPort, red] {
        std::vector<EntradaEscaneoLan> out;
        const auto poner = [&out](const QString& ip, int port, const QString& origen) {
            // An address and port pair is listed once and the first source wins, so a printer seen
            // directly keeps that label even when a host also offers it. Two ports on one address
            // are separate entries.
            if (std::none_of(out.begin(), out.end(), [&](const auto& e) { return e.ip == ip && e.port == port; })) {
                out.push_back({ip, port, origen});
            }
        };
        if (!bridge) {
            return out;
        }
        for (const data::LanEndpoint& hit : bridge->discoverNetworkPrintersInSubnet(extraPort)) {
            poner(hit.ip, hit.port, QStringLiteral("Detectada en tu Wi-Fi/LAN"));
        }
        for (const PrinterConfig& printer : red) {
            const auto host = bridge->findBridgeHostForNetworkPrinter(printer.id);
            if (host && !printer.address.trimmed().isEmpty()) {
                poner(printer.address.trimmed(), printer.port,
                      QStringLiteral("Alcanzable vía ") + host->displayLabel());
            }
        }
        return out;
    });
}

// Passes on what the printer record knows of its host, with empty texts for missing parts, and
// leaves the choice of endpoint to the bridge.
std::optional<data::LanEndpoint> PrintersProvider::resolveLanHostEndpoint(const PrinterConfig& printer) const {
    const auto bridge = _printServer ? _printServer->bridge() : nullptr;
    if (!bridge) {
        return std::nullopt;
    }
    return bridge->resolveHostEndpoint(printer.deviceId.value_or(QString()), printer.id,
                                       printer.hostIp.value_or(QString()), printer.hostPort);
}

// The LAN queries from here to lanDisplayName can be called with no print server, as before
// linking or after closing a session. They answer with an empty or default value, so screens need
// not test for the server.
std::vector<data::LanDiscoveredHost> PrintersProvider::discoveredLanHosts() const {
    return _printServer ? _printServer->discoveredHosts() : std::vector<data::LanDiscoveredHost>{};
}

std::vector<PrinterConfig> PrintersProvider::remotePrinters() const {
    return _printServer ? _printServer->remotePrinters() : std::vector<PrinterConfig>{};
}

std::optional<QString> PrintersProvider::lanServerError() const {
    return _printServer ? _printServer->lastServerError() : std::nullopt;
}

bool PrintersProvider::isDiscoveringLanHosts() const {
    return _printServer && _printServer->isDiscovering();
}

int PrintersProvider::sharedLocalPrintersCount() const {
    return _printServer ? _printServer->sharedLocalPrintersCount() : 0;
}

int PrintersProvider::localLanPort() const {
    return _printServer ? _printServer->activeHttpPort() : data::lan_print::kPuertoHttp;
}

std::optional<QString> PrintersProvider::localLanIp() const {
    return _printServer ? _printServer->localLanIp() : std::nullopt;
}

bool PrintersProvider::isLanServerRunning() const {
    return _printServer && _printServer->isServerRunning();
}

QString PrintersProvider::lanDisplayName() const {
    return _printServer ? _printServer->currentDisplayName()
                        : data::lan_print::resolveDefaultDeviceName(std::nullopt, std::nullopt);
}

QMap<QString, bool> PrintersProvider::networkReachabilityByPrinterId() const {
    return _hardware->getNetworkReachabilityByPrinterId(printers());
}

// Returns the provider to its unlinked state when the session closes. The server is closed first,
// while the lists it reads still exist. Only memory is cleared: preferences stay, so linking the
// business again brings its printers back. With _idNegocioSolicitado empty, resolveIdNegocio asks
// the session again.
void PrintersProvider::limpiarPorCierreSesion() {
    cerrarPrintServer();
    _cashier->clearLogoCache();
    _hardware->clearNetworkReachability();
    _networkPrinters.clear();
    _localPrinters.clear();
    _catalogoImpresoras.clear();
    _cocinas.clear();
    _cajas.clear();
    _autoservicios.clear();
    _localCajaId.reset();
    _localCocinaId.reset();
    _localAutoservicioId.reset();
    resetDespachoSucursalState();
    _idNegocioSolicitado.reset();
    _vinculado = false;
    _settings = {};
    safeNotify();
}

// Stamps a local printer with this device's id, name and host port so that other terminals can
// tell where it is attached. Applying it twice gives the same result while the pinned station is
// unchanged.
PrinterConfig PrintersProvider::enrichLocalPrinterMetadata(PrinterConfig printer) const {
    const QString owner = printer.deviceId.value_or(QString());
    // Network printers have no owning terminal, and a printer owned by another device keeps its
    // data; stamping that one would make it look attached here.
    if (printer.type == PrinterType::network || (!owner.isEmpty() && owner != _deviceId)) {
        return printer;
    }
    printer.deviceId = _deviceId;
    const QString name = printer.deviceName.value_or(QString()).trimmed();
    // An empty or generic name gives way to the pinned station's name: "PC Windows" on a till
    // pinned to "Barra" becomes "Barra". With no pinned station the generic name stays, and an
    // empty one is cleared to no value. A name someone chose is only trimmed.
    if (name.isEmpty() || kGenericDeviceNames.contains(name)) {
        const auto caja = localCaja();
        const auto cocina = localCocina();
        if (caja && !caja->nombre.isEmpty()) {
            printer.deviceName = caja->nombre;
        } else if (cocina && !cocina->nombre.isEmpty()) {
            printer.deviceName = cocina->nombre;
        } else if (name.isEmpty()) {
            printer.deviceName.reset();
        }
    } else {
        printer.deviceName = name;
    }
    if (!printer.hostPort) {
        printer.hostPort = 19100;
    }
    return printer;
}

// Reads the shared nodes in the background and replaces the local copies with what arrives. A
// failed read leaves its part as it was, so being offline does not empty the lists.
QFuture<void> PrintersProvider::sincronizarTodoDesdeServidor() {
    const auto id = resolveIdNegocio();
    if (!id || !_deps.rtdb) {
        return futuroTerminado();
    }
    _sincronizando = true;
    safeNotify();
    const QString negocio = *id;
    // With no stations in memory the stored copies are loaded first, so that a failed read still
    // leaves the terminal with what it last knew.
    if (_cocinas.empty() && _cajas.empty() && _autoservicios.empty()) {
        loadFromPrefsParaNegocio(negocio);
    }
    const std::shared_ptr<PrintersRtdbSyncHelper> rtdb = _deps.rtdb;
    const QString base = QStringLiteral("negocios/") + negocio + u'/';
    // The position of a name here is the index used for its result below, r[0] for kitchens up to
    // r[5] for kiosks, so the two must change together.
    static const std::array<const char*, 6> nodos{"estaciones_cocina",      "estaciones_caja",
                                                  "impresoras_red",         "catalogo_impresoras",
                                                  "config_despacho_cocina", "estaciones_autoservicio"};
    QThreadPool* hilos = hilosPropios(this);
    return enSegundoPlano(
        this, hilos,
        [rtdb, base, hilos] {
            std::vector<QFuture<RtdbRead>> lecturas;
            for (const char* nodo : nodos) {
                const QString path = base + QLatin1String(nodo);
                // The reads run as separate tasks, and results are gathered in the order they were
                // started, not the order they finish, which keeps the indexes true.
                lecturas.push_back(QtConcurrent::run(hilos, [rtdb, path] { return rtdb->fetchRtdbNode(path); }));
            }
            std::vector<RtdbRead> out;
            for (auto& lectura : lecturas) {
                out.push_back(lectura.result());
            }
            return out;
        },
        [this, negocio, base, rtdb](Resultado<std::vector<RtdbRead>> resultado) {
            try {
                if (!resultado.ok()) {
                    throw std::runtime_error(resultado.error.toStdString());
                }
                // The business may have changed while the reads ran.
                if (_idNegocioSolicitado != negocio) {
                    _sincronizando = false;
                    safeNotify();
                    return;
                }
                const std::vector<RtdbRead>& r = *resultado.valor;
                platform::Preferences& prefs = *_deps.preferences;
                const Json none;
                // An absent node becomes JSON null, which the parsers read as an empty collection.
                // Deleting a node on the server thus empties the list here, while a read that is
                // not ok is skipped.
                const auto value = [&](int i) -> const Json& { return r[i].data ? *r[i].data : none; };
                if (r[0].ok) {
                    _cocinas = PrintersRtdbSyncHelper::parseEstacionesCocina(value(0));
                    prefs.setString(cocinasKey(negocio), QString::fromStdString(edicion::listaJson(_cocinas).dump()));
                }
                if (r[1].ok) {
                    _cajas = PrintersRtdbSyncHelper::parseEstacionesCaja(value(1));
                    prefs.setString(cajasKey(negocio), QString::fromStdString(edicion::listaJson(_cajas).dump()));
                }
                if (r[2].ok) {
                    _networkPrinters = PrintersRtdbSyncHelper::parsePrintersCollection(value(2), true);
                    // Also writes the local printers, which share one stored list with the network
                    // ones.
                    savePrintersToPrefs();
                }
                if (r[3].ok) {
                    _catalogoImpresoras = PrintersRtdbSyncHelper::parsePrintersCollection(value(3));
                    prefs.setString(catalogoKey(negocio),
                                    QString::fromStdString(edicion::listaJson(_catalogoImpresoras).dump()));
                }
                // Unlike the collections, an absent settings node keeps the current dispatch
                // settings, since it has no flags to apply.
                if (r[4].ok && value(4).is_object()) {
                    applyDespachoCocinaMap(value(4));
                    // Stores the rebuilt map rather than the raw node, so preferences hold the
                    // filtered ids and filled-in defaults now in use.
                    prefs.setString(despachoKey(negocio), QString::fromStdString(buildDespachoCocinaMap().dump()));
                }
                if (r[5].ok) {
                    _autoservicios = PrintersRtdbSyncHelper::parseEstacionesAutoservicio(value(5));
                    prefs.setString(autoserviciosKey(negocio),
                                    QString::fromStdString(edicion::listaJson(_autoservicios).dump()));
                }
                std::vector<PrinterConfig> enriquecidas;
                for (const PrinterConfig& printer : _localPrinters) {
                    enriquecidas.push_back(enrichLocalPrinterMetadata(printer));
                }
                _localPrinters = enriquecidas;
                // Local printers are known first-hand on this terminal alone, so it publishes them
                // to the catalogue for the others. The worker gets copies, and a failed write is
                // logged by the helper.
                if (!enriquecidas.empty()) {
                    (void)QtConcurrent::run(hilosPropios(this), [rtdb, base, enriquecidas] {
                        for (const PrinterConfig& printer : enriquecidas) {
                            rtdb->setRtdbData(base + QStringLiteral("catalogo_impresoras/") + printer.id,
                                              printer.toJson());
                        }
                    });
                }
                // Must come after the network printers, catalogue and stations have been replaced,
                // or station copies would be compared with the old records.
                reconciliarEstacionesConCatalogo();
            } catch (const std::exception& error) {
                log(QStringLiteral("[PrintersProvider] Error general en sincronizarTodoDesdeServidor: ") +
                    QString::fromUtf8(error.what()));
            }
            // Reached after an error too, so the synchronising state does not stay on when a step
            // throws.
            _sincronizando = false;
            safeNotify();
        });
}

// Gathers what kitchen routing needs into one copy, so a job sees the same printers and settings
// from start to end even if the lists are edited meanwhile.
KitchenRoutingSnapshot PrintersProvider::kitchenRoutingSnapshot() const {
    KitchenRoutingSnapshot snapshot;
    snapshot.printers = printers();
    snapshot.cocinas = _cocinas;
    snapshot.modoCocinaGeneral = _modoCocinaGeneral;
    snapshot.impresorasActivasCocinaGeneral = impresorasActivasCocinaGeneralSucursal();
    snapshot.despachoCocinaCargado = _despachoCocinaCargado;
    snapshot.deviceId = _deviceId;
    // Captures copies of the local list and device id instead of this, so the snapshot can outlive
    // the provider and does not see later edits.
    snapshot.isPrinterRemote = [locales = _localPrinters, deviceId = _deviceId](const PrinterConfig& printer) {
        return esImpresoraRemota(printer, locales, deviceId);
    };
    return snapshot;
}

bool PrintersProvider::isPrinterRemote(const PrinterConfig& printer) const {
    return esImpresoraRemota(printer, _localPrinters, _deviceId);
}

// Tells whether a printer must be reached through another terminal. Network printers are reached
// directly, so they are not remote. Otherwise the owner decides: a printer owned by d2 is remote
// on d1. Records without an owner are remote when their id is not in the local list.
bool PrintersProvider::esImpresoraRemota(const PrinterConfig& printer, const std::vector<PrinterConfig>& localPrinters,
                                         const QString& deviceId) {
    if (printer.type == PrinterType::network) {
        return false;
    }
    const QString owner = printer.deviceId.value_or(QString()).trimmed();
    if (!owner.isEmpty()) {
        return owner != deviceId;
    }
    return std::none_of(localPrinters.begin(), localPrinters.end(),
                        [&](const PrinterConfig& p) { return p.id == printer.id; });
}

QFuture<void> PrintersProvider::printKitchenTickets(QWidget* context, const domain::Venta& venta, bool onlyExtras,
                                                    const KitchenPrintOptions& opciones) {
    return _kitchen->printKitchenTickets(context, venta, onlyExtras, opciones);
}

QFuture<void> PrintersProvider::printCashierTicket(QWidget* context, const domain::Venta& venta,
                                                   const CashierTicketOptions& opciones) {
    return _cashier->printCashierTicket(context, venta, opciones);
}

QFuture<bool> PrintersProvider::openCashDrawer(QWidget* context, const QString& motivo) {
    return _cashier->openCashDrawer(context, motivo);
}

QFuture<bool> PrintersProvider::printWaitingTicket(QWidget* context, const domain::Venta& venta,
                                                   const std::optional<data::DraftsPorLinea>& drafts,
                                                   bool esImpresionManual,
                                                   const std::optional<PrinterConfig>& targetPrinter) {
    return _cashier->printWaitingTicket(context, venta, drafts, esImpresionManual, targetPrinter);
}

std::vector<PrinterConfig> PrintersProvider::resolveCashierPrinters(const std::optional<QString>& targetUserId) const {
    return _cashier->resolveCashierPrinters(targetUserId);
}

CashierPrinterResolution PrintersProvider::describeCashierPrinterDestination() const {
    return _cashier->describeCashierPrinterDestination();
}

QFuture<void> PrintersProvider::printKitchenCancellationTickets(
    QWidget* context, const domain::Venta& venta, const std::optional<data::DraftsPorLinea>& drafts,
    const std::optional<std::vector<domain::DetalleVenta>>& itemsCancelados,
    const std::optional<QString>& idOperacion) {
    return _kitchen->printKitchenCancellationTickets(context, venta, drafts, itemsCancelados, idOperacion);
}

// Answers from a different source for each kind of printer: the network probe, the host that owns
// it, or the local hardware. A remote printer counts as offline when there is no print server, as
// there is no route to it.
bool PrintersProvider::isPrinterOnline(const PrinterConfig& printer) const {
    if (printer.type == PrinterType::network) {
        return _hardware->isNetworkPrinterOnline(printer);
    }
    if (isPrinterRemote(printer)) {
        return _printServer && _printServer->isHostOnline(printer.deviceId.value_or(QString()).trimmed(), printer.id);
    }
    // An unknown hardware state counts as online, so a local printer that has not been probed is
    // not shown as failed.
    return _hardware->getLocalHardwareStatus(printer).value_or(true);
}

// Starts the network, local and remote probes together and finishes when all have ended. The
// remote probe is added only when there is a bridge.
QFuture<void> PrintersProvider::verificarEstadoImpresorasRed() {
    if (_disposed) {
        return futuroTerminado();
    }
    const std::vector<PrinterConfig> todas = printers();
    QList<QFuture<void>> probes{_hardware->probeNetworkPrinters(todas),
                                _hardware->probeLocalHardwarePrinters(_localPrinters)};
    if (const auto bridge = _printServer ? _printServer->bridge() : nullptr) {
        probes << QtConcurrent::run(hilosPropios(this), [bridge, todas] { bridge->probeKnownRemotePrinters(todas); });
    }
    return QtFuture::whenAll(probes.begin(), probes.end()).then([](const QList<QFuture<void>>&) {});
}

QFuture<data::PrintResult> PrintersProvider::sendBytes(const PrinterConfig& printer, const QByteArray& bytes,
                                                       const PrintersHardwareCoordinator::Envio& envio) {
    PrintersHardwareCoordinator::Envio conNegocio = envio;
    // A caller that names a business keeps it, which matters for a job that belongs to one other
    // than the business now linked. Only an empty field is filled in.
    if (conNegocio.idNegocio.isEmpty()) {
        conNegocio.idNegocio = _idNegocioSolicitado.value_or(QString());
    }
    return _hardware->sendBytes(printer, bytes, conNegocio);
}

// The print server calls this through printLocally, so it is the way in for bytes meant for a
// printer attached to this terminal.
QFuture<data::PrintResult> PrintersProvider::imprimirBytesEnImpresoraLocal(const QString& printerId,
                                                                           const QByteArray& bytes) {
    return _hardware->imprimirBytesEnImpresoraLocal(printerId, bytes);
}

} // namespace korvel::ui
