/*
 * Moves employee data between the stored record and the form: valoresIniciales fills a
 * ValoresEmpleadoForm, and construirEmpleado turns the edited values back into a record to save.
 * Between the two, the station and printer steps adjust those values against the loaded lists, so
 * they must run after valoresIniciales. At save time the resolver functions decide again from
 * roles and stations which printer and cash station apply, whatever ids the form still holds. The
 * remaining functions check field texts and build display lines. Apart from constant patterns and
 * day names no state is kept here; everything arrives through the parameters.
 */
#include "app/presentation/screens/empleados/widgets/form/empleado_form_reglas.h"

#include "app/core/utils/formatters.h"

#include <QRegularExpression>

#include <algorithm>

namespace korvel::ui {

using core::json::Json;
using core::json::toStd;
using domain::EstacionCaja;
using domain::EstacionCocina;
using domain::PrinterConfig;
using domain::UserRole;

namespace {

// Starts from an explicit array, so an empty list is stored as [] and not as null.
Json lista(const QStringList& ids) {
    Json out = Json::array();
    for (const auto& id : ids) {
        out.push_back(toStd(id));
    }
    return out;
}

// Returns a pointer into the caller's vector, valid only while that vector lives and is not
// modified. No id and an unknown id both give nullptr, so callers can't tell the two apart from
// the result alone.
template <typename Estacion>
const Estacion* estacionPorId(const std::vector<Estacion>& estaciones, const std::optional<QString>& id) {
    if (!id) {
        return nullptr;
    }
    const auto it = std::find_if(estaciones.begin(), estaciones.end(), [&](const Estacion& e) { return e.id == *id; });
    return it == estaciones.end() ? nullptr : &*it;
}

const PrinterConfig* impresoraPorId(const std::vector<PrinterConfig>& conocidas, const QString& id) {
    const auto it =
        std::find_if(conocidas.begin(), conocidas.end(), [&](const PrinterConfig& p) { return p.id == id; });
    return it == conocidas.end() ? nullptr : &*it;
}

// Exact text comparison; when two known printers share an address, the first in the list wins.
const PrinterConfig* impresoraPorDireccion(const std::vector<PrinterConfig>& conocidas, const QString& direccion) {
    const auto it = std::find_if(conocidas.begin(), conocidas.end(),
                                 [&](const PrinterConfig& p) { return p.address == direccion; });
    return it == conocidas.end() ? nullptr : &*it;
}

const PrinterConfig* primeraDeRed(const std::vector<PrinterConfig>& conocidas) {
    const auto it = std::find_if(conocidas.begin(), conocidas.end(),
                                 [](const PrinterConfig& p) { return p.type == domain::PrinterType::network; });
    return it == conocidas.end() ? nullptr : &*it;
}

// The printer chosen on the form: by id, else the stored one's address, else the first network printer.
std::optional<PrinterConfig> impresoraElegida(bool activa, const std::optional<QString>& id,
                                              const std::vector<PrinterConfig>& conocidas,
                                              const std::optional<PrinterConfig>& guardada, domain::PrinterRole rol) {
    // No printer is a valid answer here. The fallbacks below run only when an id was chosen but is
    // not among the known printers, so leaving the choice empty never picks a network printer.
    if (!activa || !id || id->isEmpty()) {
        return std::nullopt;
    }
    const PrinterConfig* p = impresoraPorId(conocidas, *id);
    if (!p && guardada) {
        p = impresoraPorDireccion(conocidas, guardada->address);
    }
    if (!p) {
        p = primeraDeRed(conocidas);
    }
    if (!p) {
        return std::nullopt;
    }
    // Works on a copy because the role depends on the slot being filled: the same known printer
    // can be saved once as cocina and once as cajero without changing the list.
    PrinterConfig copia = *p;
    copia.role = rol;
    return copia;
}

// Editing: a stored printer the device no longer knows by id is looked up by its address.
void reidentificar(bool& activa, std::optional<QString>& id, const std::optional<PrinterConfig>& guardada,
                   const std::vector<PrinterConfig>& conocidas, bool seguirResultado) {
    // A slot that is switched off must not keep an id, or switching it on later would bring back
    // an old choice.
    if (!activa) {
        id.reset();
        return;
    }
    // Nothing to repair when there is no id or the device still knows it; in both cases the switch
    // stays as it was.
    if (!id || impresoraPorId(conocidas, *id)) {
        return;
    }
    // The address comes from the stored record, since the form holds only the id. Without a match
    // the id is cleared.
    const PrinterConfig* p = guardada ? impresoraPorDireccion(conocidas, guardada->address) : nullptr;
    id = p ? std::optional(p->id) : std::nullopt;
    // With seguirResultado the switch follows the search, going off when no printer was found.
    // Without it the slot stays on with no id, which impresoraElegida resolves to no printer.
    if (seguirResultado) {
        activa = p != nullptr;
    }
}

} // namespace

bool ValoresEmpleadoForm::tiene(UserRole rol) const {
    return std::find(roles.begin(), roles.end(), rol) != roles.end();
}

// The empty check is needed because all_of is true for an empty range, and an employee without
// roles would otherwise count as a cook. For {cocinero} this is true, for {cocinero, mesero}
// false.
bool ValoresEmpleadoForm::soloCocinero() const {
    return !roles.empty() &&
           std::all_of(roles.begin(), roles.end(), [](UserRole r) { return r == UserRole::cocinero; });
}

// Looks at the first role only, unlike tieneAdmin, which searches them all. With {mesero, admin}
// the ERP panel stays hidden although tieneAdmin is true, so the order of the roles matters.
bool ValoresEmpleadoForm::muestraErp() const {
    return rolPrincipal() == UserRole::admin || rolPrincipal() == UserRole::superAdmin;
}

bool ValoresEmpleadoForm::muestraCaja() const {
    return !soloCocinero() && rolPrincipal() != UserRole::autoservicio;
}

// A chosen cash station hides the portable printer because resolverImpresoraPortatil then takes
// the station's printer and ignores the one chosen here.
bool ValoresEmpleadoForm::muestraPortatil() const {
    return muestraCaja() && !tieneAdmin() && !idCaja;
}

bool ValoresEmpleadoForm::muestraCatalogo() const {
    return muestraCaja();
}

// The pattern is anchored at both ends after trimming, so "Cliente" and " cliente 12 " match but
// "Cliente Juan" and "cliente12" do not.
bool esNombreProvisional(const QString& nombre) {
    static const QRegularExpression patron(QStringLiteral("^cliente(\\s+\\d+)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return patron.match(nombre.trimmed()).hasMatch();
}

QString telefonoPrellenado(const QString& telefono) {
    QString digitos;
    for (const QChar c : telefono) {
        // Compares against ASCII 0 to 9 rather than using QChar::isDigit, which also accepts the
        // digits of other scripts.
        if (c >= u'0' && c <= u'9') {
            digitos.append(c);
        }
    }
    // Keeping the right end drops a leading country prefix: 12 digits lose their first two. Fewer
    // than 10 are returned as they are and left for validarTelefono to reject.
    return digitos.size() >= 10 ? digitos.right(10) : digitos;
}

// Starts from the struct's defaults, which a new employee keeps apart from name and phone. For an
// existing one the record overrides them, and the initial name and phone only fill in where the
// stored ones are empty.
ValoresEmpleadoForm valoresIniciales(const std::optional<domain::Empleado>& empleado, const QString& nombreInicial,
                                     const QString& telefonoInicial) {
    ValoresEmpleadoForm v;
    if (!empleado) {
        v.nombre = nombreInicial;
        v.telefono = telefonoInicial;
    } else {
        const auto& e = *empleado;
        v.nombre = e.nombre.isEmpty() ? nombreInicial : e.nombre;
        // The dereference is reached only when the phone is non-empty, so the optional is known to
        // hold a value there.
        v.telefono = e.telefono.value_or(QString()).isEmpty() ? telefonoInicial : *e.telefono;
        // A salary of 0 opens as an empty field, not as a typed zero.
        v.sueldo = e.sueldoBase > 0 ? core::formatMontoCampo(e.sueldoBase) : QString();
        v.roles = e.rolesAsignados();
        v.periodoPago = e.periodoPago.isEmpty() ? QStringLiteral("semanal") : e.periodoPago;
        v.accesoErp = e.accesoErp;
        v.puedeCrearPedidosDomicilio = e.puedeCrearPedidosDomicilio;
        v.puedeRecibirNotificacionesApp = e.puedeRecibirNotificacionesApp;
        if (e.filtroKds && e.filtroKds->is_object()) {
            const Json& f = *e.filtroKds;
            // Comparing Json values instead of converting them means a wrongly typed entry, such
            // as the string "true" or the number 1, reads as false and does not throw.
            v.todoElMenu = f.value("todo_el_menu", Json(false)) == Json(true);
            v.catalogoPersonalizado = f.value("catalogo_personalizado", Json(false)) == Json(true);
            const auto ids = [&f](const char* clave) {
                QStringList out;
                // The contains check has to come first: f is const, and operator[] on a const
                // object must not be used with a key that is absent.
                if (f.contains(clave) && f[clave].is_array()) {
                    for (const auto& x : f[clave]) {
                        // Entries that are not strings are skipped, since get<std::string> would
                        // throw on them.
                        if (x.is_string()) {
                            out << core::json::toQString(x.get<std::string>());
                        }
                    }
                }
                return out;
            };
            v.categorias = ids("categorias");
            v.productos = ids("productos");
        }
        v.mesaId = e.mesaId();
        v.mesaNombre = e.mesaNombre();
        v.idCocina = e.idCocinaAsignada();
        v.idCaja = e.idCajaAsignada();
        // The record has no separate on/off flag read here; a stored printer is what switches the
        // slot on.
        v.portatilActiva = e.impresora.has_value();
        if (e.impresora) {
            v.idImpresoraPortatil = e.impresora->id;
        }
        v.cocinaActiva = e.impresoraCocina.has_value();
        if (e.impresoraCocina) {
            v.idImpresoraCocina = e.impresoraCocina->id;
        }
        v.horaInicio = e.horaInicio;
        v.horaFin = e.horaFin;
        v.diasLaborales = e.diasLaborales;
        v.toleranciaMinutos = e.toleranciaMinutos;
        v.huellaTemplate = e.huellaTemplate;
        v.controlAsistenciaActivo = e.controlAsistenciaActivo;
        // A cook's only printer, stored on the cash side, prints the kitchen's tickets.
        if (v.tieneCocinero() && e.impresora && !e.impresoraCocina) {
            v.cocinaActiva = true;
            v.idImpresoraCocina = e.impresora->id;
            // For a pure cook the printer moves to the kitchen slot. A cook who has other roles
            // too keeps it in both slots, because the cash side still needs it.
            if (v.soloCocinero()) {
                v.portatilActiva = false;
                v.idImpresoraPortatil.reset();
            }
        }
    }
    // Runs after both branches, so a placeholder is cleared whether it came from the stored record
    // or from the initial name. The phone is normalised here for the same reason.
    if (esNombreProvisional(v.nombre)) {
        v.nombre.clear();
    }
    v.telefono = telefonoPrellenado(v.telefono);
    // Must follow the last change to sueldo: sueldoAGuardar compares the two texts to find out
    // whether the user touched the field.
    v.sueldoInicial = v.sueldo;
    return v;
}

// Fills only a missing kitchen; an id already set is kept even if it is not in cocinas.
void elegirEstacionesPorDefecto(ValoresEmpleadoForm& v, const std::vector<EstacionCocina>& cocinas) {
    if (!v.idCocina && !cocinas.empty() && v.tieneCocinero()) {
        v.idCocina = cocinas.front().id;
    }
    if (v.tieneAdmin()) {
        v.idCaja.reset();
    }
}

// The portable slot switches off when its printer can't be found again. The kitchen slot does so
// only if cocinero is the first role; otherwise it stays on without a printer.
void reidentificarImpresoras(ValoresEmpleadoForm& v, const domain::Empleado& empleado,
                             const std::vector<PrinterConfig>& conocidas) {
    reidentificar(v.portatilActiva, v.idImpresoraPortatil, empleado.impresora, conocidas, true);
    reidentificar(v.cocinaActiva, v.idImpresoraCocina, empleado.impresoraCocina, conocidas,
                  v.rolPrincipal() == UserRole::cocinero);
}

void preseleccionarImpresoraRed(ValoresEmpleadoForm& v, const std::vector<PrinterConfig>& conocidas) {
    const PrinterConfig* red = primeraDeRed(conocidas);
    if (!red) {
        return;
    }
    if (v.rolPrincipal() == UserRole::cocinero) {
        v.cocinaActiva = true;
        v.idImpresoraCocina = red->id;
    } else {
        v.portatilActiva = true;
        v.idImpresoraPortatil = red->id;
        // The kitchen id is prepared but cocinaActiva is left alone. If the cook role is added
        // later, the role selector's handler switches the slot on and this printer is already
        // chosen.
        v.idImpresoraCocina = red->id;
    }
}

std::optional<PrinterConfig> resolverImpresoraCocina(const ValoresEmpleadoForm& v,
                                                     const std::vector<EstacionCocina>& cocinas,
                                                     const std::vector<PrinterConfig>& conocidas,
                                                     const std::optional<domain::Empleado>& editado) {
    if (!v.tieneCocinero()) {
        return std::nullopt;
    }
    // A station takes precedence over the employee's own printer. If the station is unknown or has
    // no printer, the result is none, with no fall back to idImpresoraCocina.
    if (v.idCocina) {
        const EstacionCocina* estacion = estacionPorId(cocinas, v.idCocina);
        return estacion && estacion->tieneImpresora ? estacion->impresora() : std::nullopt;
    }
    return impresoraElegida(v.cocinaActiva, v.idImpresoraCocina, conocidas,
                            editado ? editado->impresoraCocina : std::nullopt, domain::PrinterRole::cocina);
}

// Repeats the administrator rule of elegirEstacionesPorDefecto because the roles can change after
// that step ran; a leftover idCaja is then ignored on save.
std::optional<QString> resolverIdCaja(const ValoresEmpleadoForm& v) {
    return v.tieneAdmin() ? std::nullopt : v.idCaja;
}

std::optional<PrinterConfig> resolverImpresoraPortatil(const ValoresEmpleadoForm& v,
                                                       const std::vector<EstacionCaja>& cajas,
                                                       const std::vector<PrinterConfig>& conocidas,
                                                       const std::optional<domain::Empleado>& editado) {
    // Any administrator role rules out a cash-side printer, and so does being nothing but a cook.
    // A cook who is also a mesero still gets one.
    if (v.soloCocinero() || v.tieneAdmin()) {
        return std::nullopt;
    }
    if (const auto idCaja = resolverIdCaja(v)) {
        const EstacionCaja* estacion = estacionPorId(cajas, idCaja);
        return estacion && estacion->tieneImpresora ? estacion->impresora() : std::nullopt;
    }
    return impresoraElegida(v.portatilActiva, v.idImpresoraPortatil, conocidas,
                            editado ? editado->impresora : std::nullopt, domain::PrinterRole::cajero);
}

// Builds the filter from an empty object, so keys of a previously stored filter are not carried
// over. At most one branch of the chain runs, and the cook role comes first: a cook with a
// personalised catalogue gets the kitchen's filter, not v.categorias.
Json componerFiltroKds(const ValoresEmpleadoForm& v, const std::vector<EstacionCocina>& cocinas,
                       const std::vector<EstacionCaja>& cajas) {
    Json f = Json::object();
    if (v.tieneCocinero() && v.idCocina) {
        const EstacionCocina* estacion = estacionPorId(cocinas, v.idCocina);
        f["id_cocina"] = toStd(*v.idCocina);
        f["nombre_cocina"] = estacion ? toStd(estacion->nombre) : std::string();
        // A station id missing from the list is still saved, with an empty name and the whole
        // menu, so the cook is not left with a filter that shows nothing.
        f["todo_el_menu"] = estacion ? estacion->todoElMenu : true;
        f["categorias"] = estacion ? lista(estacion->categorias) : Json::array();
        f["productos"] = estacion ? lista(estacion->productos) : Json::array();
    } else if (v.tieneCocinero()) {
        f["todo_el_menu"] = true;
        f["categorias"] = Json::array();
        f["productos"] = Json::array();
    } else if (v.tiene(UserRole::autoservicio)) {
        if (v.mesaId) {
            f["mesaId"] = toStd(*v.mesaId);
        }
        if (v.mesaNombre) {
            f["mesaNombre"] = toStd(*v.mesaNombre);
        }
    } else if (v.catalogoPersonalizado) {
        f["catalogo_personalizado"] = true;
        f["categorias"] = lista(v.categorias);
        f["productos"] = lista(v.productos);
    }
    // Stands outside the chain, so a cook who also works at a cash station gets both the kitchen
    // and the cash keys.
    if (const auto idCaja = resolverIdCaja(v)) {
        const EstacionCaja* estacion = estacionPorId(cajas, idCaja);
        f["id_caja"] = toStd(*idCaja);
        f["nombre_caja"] = estacion ? toStd(estacion->nombre) : std::string();
    }
    f["puede_crear_domicilio"] = v.puedeCrearPedidosDomicilio;
    f["puede_recibir_notificaciones_app"] = v.puedeRecibirNotificacionesApp;
    return f;
}

// With 2500 stored, leaving the field alone, clearing it or typing something unreadable gives
// 2500, because an empty text does not parse; typing 0 gives 0. The untouched case returns the
// stored number before parsing, so digits lost in formatting are not lost in the record.
double sueldoAGuardar(const ValoresEmpleadoForm& v, const std::optional<domain::Empleado>& editado) {
    const double guardado = editado ? editado->sueldoBase : 0.0;
    const QString texto = v.sueldo.trimmed();
    if (editado && texto == v.sueldoInicial.trimmed()) {
        return guardado;
    }
    bool ok = false;
    const double leido = texto.toDouble(&ok);
    return ok ? leido : guardado;
}

domain::Empleado construirEmpleado(const ValoresEmpleadoForm& v, const std::optional<domain::Empleado>& editado,
                                   const ContextoGuardado& c) {
    // Copies the stored record first, so fields that are not assigned below survive an edit.
    domain::Empleado e = editado.value_or(domain::Empleado{});
    e.id = c.id;
    e.nombre = v.nombre.trimmed();
    e.telefono = v.telefono.trimmed();
    e.rol = v.rolPrincipal();
    e.roles = v.roles;
    const QString pin = v.pin.trimmed();
    // An empty PIN field is saved as no value, while tienePinAcceso stays true if the employee
    // already had one. The pair tells "unchanged" from "never had a PIN".
    e.pinAcceso = pin.isEmpty() ? std::nullopt : std::optional(pin);
    e.tienePinAcceso = !pin.isEmpty() || (editado && editado->tienePinAcceso);
    e.accesoErp = v.accesoErp;
    const QString pinErp = v.pinErp.trimmed();
    // A typed ERP PIN is dropped when ERP access is off, even if the text is still in the form.
    e.pinErp = v.accesoErp && !pinErp.isEmpty() ? std::optional(pinErp) : std::nullopt;
    e.tienePinErp = e.pinErp.has_value() || (editado && editado->tienePinErp);
    e.filtroKds = componerFiltroKds(v, c.cocinas, c.cajas);
    e.impresora = resolverImpresoraPortatil(v, c.cajas, c.conocidas, editado);
    e.impresoraCocina = resolverImpresoraCocina(v, c.cocinas, c.conocidas, editado);
    // These two are written with the same values on each save, replacing whatever the stored
    // record held.
    e.enviarComandaCocina = true;
    e.modoCocinaGeneral = false;
    e.sueldoBase = sueldoAGuardar(v, editado);
    e.periodoPago = v.periodoPago;
    e.puedeCrearPedidosDomicilio = v.puedeCrearPedidosDomicilio;
    e.puedeRecibirNotificacionesApp = v.puedeRecibirNotificacionesApp;
    e.horaInicio = v.horaInicio;
    e.horaFin = v.horaFin;
    e.diasLaborales = v.diasLaborales;
    e.toleranciaMinutos = v.toleranciaMinutos;
    e.controlAsistenciaActivo = v.controlAsistenciaActivo;
    e.huellaTemplate = v.huellaTemplate;
    // An edit keeps the original creation time; c.ahora is used only for a new employee.
    e.creadoEn = editado ? editado->creadoEn : c.ahora;
    return e;
}

QString validarNombre(const QString& texto) {
    return texto.trimmed().isEmpty() ? QStringLiteral("Ingresa el nombre") : QString();
}

QString validarTelefono(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        return QStringLiteral("Ingresa el número telefónico real (10 dígitos)");
    }
    // Checks the length only. That the characters are digits is enforced by the validator
    // soloDigitos puts on the field.
    return t.size() != 10 ? QStringLiteral("El teléfono debe tener exactamente 10 dígitos") : QString();
}

// A blank PIN passes only when one is already stored; once something is typed, it must be exactly
// 6 characters.
QString validarPin(const QString& texto, bool yaTienePin) {
    const QString t = texto.trimmed();
    if (t.isEmpty() && yaTienePin) {
        return {};
    }
    return t.size() != 6 ? QStringLiteral("Ingresa un PIN de 6 dígitos") : QString();
}

// Only a started but short PIN is an error: with access on, "123" fails while an empty text
// passes. The upper limit comes from the field, which campoPinOculto holds to 6 digits.
QString validarPinErp(const QString& texto, bool accesoErp) {
    const QString t = texto.trimmed();
    return accesoErp && !t.isEmpty() && t.size() < 6 ? QStringLiteral("Ingresa un PIN de ERP de 6 dígitos") : QString();
}

// "2500.505" becomes "2500.50", "12a" becomes "12", and "2500." is kept so the user can go on
// typing decimals. ".5" has no leading digit, so it gives an empty text.
QString recortarSueldo(const QString& texto) {
    static const QRegularExpression patron(QStringLiteral("^\\d+\\.?\\d{0,2}"));
    const auto m = patron.match(texto);
    return m.hasMatch() ? m.captured(0) : QString();
}

QString marcaImpresoras(const domain::ImpresorasEstacion& estacion) {
    const auto activas = estacion.impresorasActivas();
    // Both conditions count: a station may have its printer flag off while its list still holds
    // active printers.
    if (!estacion.tieneImpresora || activas.empty()) {
        return {};
    }
    if (activas.size() == 1) {
        return QStringLiteral(" [🖨️ %1]").arg(activas.front().name);
    }
    return QStringLiteral(" [🖨️ %1 imp.]").arg(activas.size());
}

QString lineaImpresoras(const domain::ImpresorasEstacion& estacion, bool esCocina) {
    const auto activas = estacion.impresorasActivas();
    if (estacion.tieneImpresora && !activas.empty()) {
        QStringList partes;
        for (const auto& p : activas) {
            partes << QStringLiteral("%1 (%2)").arg(p.name, domain::toWire(p.type).toUpper());
        }
        return QStringLiteral("Impresora(s): ") + partes.join(QStringLiteral(", "));
    }
    // Reached when printers are configured but none is active, so the count is taken from the full
    // list and not from activas.
    if (estacion.tieneImpresora && !estacion.impresoras.empty()) {
        return QStringLiteral("Impresoras: %1 en respaldo (apagadas)").arg(estacion.impresoras.size());
    }
    return esCocina ? QStringLiteral("Impresora: Sin impresión física (Solo pantalla KDS)")
                    : QStringLiteral("Impresora: Sin impresora fija asignada");
}

// Days run from 1 for Monday to 7 for Sunday. The range check also protects dias.at, which must
// not be called with an index outside the list.
QString etiquetaDia(int dia) {
    static const QStringList dias{QStringLiteral("Lun"), QStringLiteral("Mar"), QStringLiteral("Mié"),
                                  QStringLiteral("Jue"), QStringLiteral("Vie"), QStringLiteral("Sáb"),
                                  QStringLiteral("Dom")};
    return dia >= 1 && dia <= 7 ? dias.at(dia - 1) : QString();
}

// Lists the days missing from dias: {1, 2, 3, 4, 5, 6} gives "Dom", and an empty vector names all
// seven. Order and duplicates in the input don't matter, because the loop goes over the week and
// not over dias.
QString resumenDescanso(const std::vector<int>& dias) {
    QStringList descanso;
    for (int d = 1; d <= 7; ++d) {
        if (std::find(dias.begin(), dias.end(), d) == dias.end()) {
            descanso << etiquetaDia(d);
        }
    }
    if (descanso.isEmpty()) {
        return QStringLiteral("Sin día de descanso asignado: todos los días contarán como laborales.");
    }
    return QStringLiteral("Descanso asignado: %1 (no marcan falta ni quitan bono)").arg(descanso.join(u", "));
}

} // namespace korvel::ui
