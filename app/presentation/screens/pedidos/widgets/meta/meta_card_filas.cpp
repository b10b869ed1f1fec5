/*
 * Turns an order and a few outside facts into the labelled rows of its card, along with the texts
 * and layout choices around them. filas walks the order once and appends rows in display order,
 * handing the courier and payment rows to helpers that push into the same vector. The small
 * predicates on delivery type, origin and state decide which rows appear and which carry a button,
 * and pie reuses them for what follows. Nothing is kept between calls except constant tables, so a
 * changed order needs a new call. Stored moments are converted to local time before being shown.
 */
#include "app/presentation/screens/pedidos/widgets/meta/meta_card_filas.h"

#include "app/core/utils/formatters.h"
#include "app/domain/services/claves_telefono.h"
#include "app/presentation/screens/pedidos/widgets/lista/vehiculo_lavado_helper.h"

#include <algorithm>
#include <array>

namespace korvel::ui::meta_card {

using domain::EstadoPedido;
using domain::EstadoVenta;
using domain::TipoEntrega;
using domain::UserRole;
using domain::Venta;

namespace {

// Text made only of spaces counts as missing. A true result also guarantees the optional has a
// value, which is why callers dereference it without another check.
bool lleno(const std::optional<QString>& t) {
    return t && !t->trimmed().isEmpty();
}

QString recortado(const std::optional<QString>& t) {
    return t ? t->trimmed() : QString();
}

// Gives an empty text when there is no method; filaCobro checks for that first, to show "-" or
// leave out the brackets.
QString metodoEnMayusculas(const std::optional<domain::MetodoPago>& metodo) {
    return metodo ? domain::toWire(*metodo).toUpper() : QString();
}

// The sale's cancellation wins over the order's progress: a cancelled sale whose order is still
// enCamino reads "Cancelado". The switch has no default, so compilers can warn when a new state
// lacks a text.
QString estadoTexto(const Venta& v) {
    if (v.estadoVenta == EstadoVenta::cancelada) {
        return QStringLiteral("Cancelado");
    }
    switch (v.estadoPedido) {
    case EstadoPedido::recibido:
        return QStringLiteral("Recibido");
    case EstadoPedido::enPreparacion:
        return QStringLiteral("Preparando");
    case EstadoPedido::preparado:
        return QStringLiteral("Listo");
    case EstadoPedido::enCamino:
        return QStringLiteral("En camino");
    case EstadoPedido::repartidorEnPuerta:
        return QStringLiteral("En puerta");
    case EstadoPedido::entregado:
        return QStringLiteral("Entregado");
    case EstadoPedido::cancelado:
        return QStringLiteral("Cancelado");
    }
    return {};
}

FilaMeta fila(const QString& clave, const QString& icono, const QString& etiqueta, const QString& valor,
              TonoFila tono = TonoFila::normal) {
    FilaMeta f;
    f.clave = clave;
    f.icono = icono;
    f.etiqueta = etiqueta;
    f.valor = valor;
    f.tono = tono;
    return f;
}

// Works on its own copy, so the caller's row stays without a button. filas relies on this to
// choose between the plain row and the one with an action.
FilaMeta conAccion(FilaMeta f, const QString& etiqueta, AccionFila accion) {
    f.etiquetaAccion = etiqueta;
    f.accion = accion;
    return f;
}

// The same number is used for the value and for deciding the WhatsApp chip, so the chip depends on
// both the viewer's role and the number shown.
FilaMeta telefono(const QString& clave, const QString& etiqueta, const QString& numero,
                  const std::optional<UserRole>& rol) {
    FilaMeta f = fila(clave, QStringLiteral("phone"), etiqueta, numero);
    f.esTelefono = true;
    f.chipWhatsApp = muestraChipWhatsApp(rol, numero);
    return f;
}

// Appends exactly one row, testing the cases in order: paid, partly paid, nothing paid. Only a
// paid sale offers "Cambiar". An unpaid one with montoPagado 100 shows "Abono", the amount, the
// method in brackets if known, and " · Pendiente" in amber.
void filaCobro(const Venta& v, std::vector<FilaMeta>& r) {
    if (v.estadoVenta == EstadoVenta::pagada) {
        const QString metodo = v.metodoPago ? metodoEnMayusculas(v.metodoPago) : QStringLiteral("-");
        r.push_back(conAccion(fila(QStringLiteral("metaCobro"), QStringLiteral("payments"), QStringLiteral("Cobro"),
                                   metodo + QStringLiteral(" (pagada)")),
                              QStringLiteral("Cambiar"), AccionFila::cambiarMetodoPago));
        return;
    }
    if (v.montoPagado > 0) {
        QString texto = QStringLiteral("Abono ") + core::formatMetaMoney(v.montoPagado);
        if (v.metodoPago) {
            texto += QStringLiteral(" (") + metodoEnMayusculas(v.metodoPago) + u')';
        }
        texto += QStringLiteral(" · Pendiente");
        r.push_back(fila(QStringLiteral("metaCobro"), QStringLiteral("payments"), QStringLiteral("Cobro"), texto,
                         TonoFila::ambar));
        return;
    }
    r.push_back(fila(QStringLiteral("metaCobro"), QStringLiteral("payments"), QStringLiteral("Cobro"),
                     QStringLiteral("Pendiente")));
}

// Appends at most one row. Without a courier id, a bare name can be changed, a delivery or
// takeaway order can be assigned, and an errand says it is searching; other orders get no row.
// With an id the row has no button.
void filaRepartidor(const Venta& v, const HechosMeta& h, std::vector<FilaMeta>& r) {
    const QString clave = QStringLiteral("metaRepartidor");
    const QString icono = QStringLiteral("delivery_dining");
    const QString etiqueta = QStringLiteral("Repartidor");
    // The order of these tests matters: an errand that is also a home delivery stops at "Sin
    // asignar" with its button and never reaches the searching text.
    if (!lleno(v.idRepartidor)) {
        if (lleno(v.nombreRepartidor)) {
            r.push_back(conAccion(fila(clave, icono, etiqueta, recortado(v.nombreRepartidor)),
                                  QStringLiteral("Cambiar"), AccionFila::asignarRepartidor));
        } else if (entregaADomicilio(v) || v.tipoEntrega == TipoEntrega::llevar) {
            r.push_back(conAccion(fila(clave, icono, etiqueta, QStringLiteral("Sin asignar")),
                                  QStringLiteral("Asignar"), AccionFila::asignarRepartidor));
        } else if (esMandado(v)) {
            r.push_back(fila(clave, icono, etiqueta, QStringLiteral("Buscando repartidor...")));
        }
        return;
    }
    const QString nombre = recortado(v.nombreRepartidor);
    // With a phone, the courier's name moves to the label and the number becomes the value.
    // Without one, the name is the value, or "Asignado" when only the id is known.
    if (lleno(v.telefonoRepartidor)) {
        r.push_back(telefono(clave, nombre.isEmpty() ? etiqueta : nombre, *v.telefonoRepartidor, h.rol));
    } else {
        r.push_back(fila(clave, icono, etiqueta, nombre.isEmpty() ? QStringLiteral("Asignado") : nombre));
    }
}

QString nombreMes(int mes) {
    static const std::array<const char*, 12> meses{"enero",      "febrero", "marzo",     "abril",
                                                   "mayo",       "junio",   "julio",     "agosto",
                                                   "septiembre", "octubre", "noviembre", "diciembre"};
    // Months count from 1, so 3 reads index 2, "marzo". Qt gives month 0 for an invalid date,
    // which yields an empty name instead of reading outside the table.
    return mes >= 1 && mes <= 12 ? QString::fromLatin1(meses[static_cast<std::size_t>(mes - 1)]) : QString();
}

} // namespace

// The switch lists each action without a default, so compilers can point out a new one that lacks
// a name. `ninguna` falls through to the generic "accion".
QString nombreAccion(AccionFila accion) {
    switch (accion) {
    case AccionFila::cambiarCita:
        return QStringLiteral("cambiarCita");
    case AccionFila::asignarMesa:
        return QStringLiteral("asignarMesa");
    case AccionFila::editarPropina:
        return QStringLiteral("editarPropina");
    case AccionFila::asignarRepartidor:
        return QStringLiteral("asignarRepartidor");
    case AccionFila::cambiarMetodoPago:
        return QStringLiteral("cambiarMetodoPago");
    case AccionFila::ninguna:
        break;
    }
    return QStringLiteral("accion");
}

// Looks only at the delivery type, not at whether a date is set: other types can carry
// agendadoPara too, and filas shows it differently for them.
bool esAgendado(const Venta& v) {
    return v.tipoEntrega == TipoEntrega::agendar;
}

// For takeaway orders an explicit subtype decides: "domicilio" is a delivery and "pasa" is not,
// even with an address. With any other or no subtype, an address or a shipping cost is enough:
// costoEnvio 25 without a subtype counts as a delivery.
bool entregaADomicilio(const Venta& v) {
    if (v.tipoEntrega == TipoEntrega::domicilio) {
        return true;
    }
    if (v.tipoEntrega != TipoEntrega::llevar) {
        return false;
    }
    const QString sub = v.subTipoEntrega.value_or(QString());
    if (sub == u"domicilio") {
        return true;
    }
    return sub != u"pasa" && (lleno(v.direccionEntregaSnapshot) || v.costoEnvio > 0);
}

// An order with no origin compares as empty text and so isn't an errand.
bool esMandado(const Venta& v) {
    return v.origenVenta.value_or(QString()) == u"mandado";
}

// Judges by the order's progress alone; the state of the sale isn't consulted.
bool esActivo(const Venta& v) {
    return v.estadoPedido != EstadoPedido::cancelado && v.estadoPedido != EstadoPedido::entregado;
}

QString hora12(const QTime& hora) {
    return core::formatTime12h(hora, true, core::Meridiem::Capitals);
}

// Needs a valid date: an invalid one would print zeros around an empty month name.
// DialogoCambiarCita::formatearFecha checks this before calling.
QString fechaLarga(const QDate& fecha) {
    return QStringLiteral("%1 de %2 de %3").arg(fecha.day()).arg(nombreMes(fecha.month())).arg(fecha.year());
}

// The errand test comes first, so an errand reads "Mandado" whatever its delivery type. Only the
// explicit "domicilio" subtype adds "(A domicilio)"; a takeaway order that entregaADomicilio
// recognises by address or cost still reads "Para llevar".
QString tipoLabel(const Venta& v) {
    if (esMandado(v)) {
        return QStringLiteral("Mandado");
    }
    if (v.tipoEntrega == TipoEntrega::llevar && v.subTipoEntrega.value_or(QString()) == u"domicilio") {
        return QStringLiteral("Para llevar (A domicilio)");
    }
    switch (v.tipoEntrega) {
    case TipoEntrega::local:
        return QStringLiteral("Local");
    case TipoEntrega::llevar:
        return QStringLiteral("Para llevar");
    case TipoEntrega::domicilio:
        return QStringLiteral("Domicilio");
    case TipoEntrega::agendar:
        return QStringLiteral("Servicio");
    }
    return {};
}

bool muestraChipWhatsApp(const std::optional<UserRole>& rol, const QString& numero) {
    static const std::vector<UserRole> conClientes{UserRole::admin, UserRole::superAdmin, UserRole::cajero,
                                                   UserRole::mesero, UserRole::lavador};
    // A missing role is refused like one outside the list, before the number is examined.
    if (!rol || std::find(conClientes.begin(), conClientes.end(), *rol) == conClientes.end()) {
        return false;
    }
    return domain::telefonoWhatsApp52(numero).has_value();
}

// The order of the push_back calls is the order on the card, so moving a block moves its rows. The
// type, ticket, state and payment rows appear for every order; the others depend on its data.
std::vector<FilaMeta> filas(const Venta& v, const HechosMeta& h, bool ocultarVehiculo) {
    std::vector<FilaMeta> r;
    const bool agendado = esAgendado(v);
    const bool activo = esActivo(v);
    r.push_back(fila(QStringLiteral("metaTipo"), QStringLiteral("category"), QStringLiteral("Tipo"), tipoLabel(v)));

    if (v.agendadoPara) {
        const QDateTime cita = v.agendadoPara->toLocalTime();
        // The same field has two readings: for `agendar` orders it is the appointment, with day
        // and month, and for other types the hour of delivery or pick-up.
        if (agendado) {
            FilaMeta f = fila(QStringLiteral("metaCita"), QStringLiteral("event"), QStringLiteral("Cita"),
                              QStringLiteral("%1 de %2 a las %3")
                                  .arg(cita.date().day())
                                  .arg(nombreMes(cita.date().month()))
                                  .arg(hora12(cita.time())));
            // A delivered or cancelled order keeps its appointment row but loses the button that
            // would move it.
            r.push_back(activo ? conAccion(f, QStringLiteral("Cambiar"), AccionFila::cambiarCita) : f);
            // Carries the creation moment for appointments, since the separate date and hour rows
            // further down are skipped for them.
            const QDateTime creado = v.creadoEn.toLocalTime();
            r.push_back(fila(QStringLiteral("metaAgendadoEl"), QStringLiteral("history"), QStringLiteral("Agendado el"),
                             fechaLarga(creado.date()) + QStringLiteral(" a las ") + hora12(creado.time())));
        } else {
            r.push_back(fila(QStringLiteral("metaCita"), QStringLiteral("schedule"),
                             entregaADomicilio(v) ? QStringLiteral("Hora entrega") : QStringLiteral("Hora recolección"),
                             QStringLiteral("Hoy a las ") + hora12(cita.time()), TonoFila::azul));
        }
    }

    // Errands never get a table row. Otherwise an assigned table is shown by name, or by id when
    // the name is blank. Only an active `local` order without a table offers "Asignar".
    if (!esMandado(v)) {
        if (lleno(v.idMesa)) {
            r.push_back(fila(QStringLiteral("metaMesa"), QStringLiteral("table_restaurant"), QStringLiteral("Mesa"),
                             lleno(v.nombreMesa) ? recortado(v.nombreMesa) : *v.idMesa));
        } else if (v.tipoEntrega == TipoEntrega::local && activo) {
            r.push_back(conAccion(fila(QStringLiteral("metaMesa"), QStringLiteral("table_restaurant"),
                                       QStringLiteral("Mesa"), QStringLiteral("Sin asignar")),
                                  QStringLiteral("Asignar"), AccionFila::asignarMesa));
        }
    }

    if (lleno(v.nombreClienteMostrador)) {
        r.push_back(fila(QStringLiteral("metaCliente"), QStringLiteral("person"), QStringLiteral("Cliente"),
                         recortado(v.nombreClienteMostrador)));
    }
    if (lleno(v.telefonoCliente)) {
        r.push_back(telefono(QStringLiteral("metaTelefono"), QStringLiteral("Teléfono"), *v.telefonoCliente, h.rol));
    }
    // Kept in a variable because the tip row below also names this person. An absent or blank name
    // leaves out both mentions.
    const QString atendio = h.atendidoPor.value_or(QString()).trimmed();
    if (!atendio.isEmpty()) {
        r.push_back(fila(QStringLiteral("metaAtendio"), QStringLiteral("badge"),
                         lleno(v.idMesa) ? QStringLiteral("Mesero") : QStringLiteral("Atendido por"), atendio));
    }

    const bool pendientePago = v.estadoVenta == EstadoVenta::pendientePago;
    // A tip is shown whatever the payment state, but can be changed only while payment is pending.
    // With no tip, the row appears only during that time, offering "Agregar"; after payment it is
    // omitted.
    if (v.propina > 0) {
        QString texto = u'+' + core::formatMetaMoney(v.propina);
        if (!atendio.isEmpty()) {
            texto += QStringLiteral(" (") + atendio + u')';
        }
        FilaMeta f = fila(QStringLiteral("metaPropina"), QStringLiteral("volunteer_activism"),
                          QStringLiteral("Propina"), texto, TonoFila::azul);
        r.push_back(pendientePago ? conAccion(f, QStringLiteral("Cambiar"), AccionFila::editarPropina) : f);
    } else if (pendientePago) {
        r.push_back(conAccion(fila(QStringLiteral("metaPropina"), QStringLiteral("volunteer_activism"),
                                   QStringLiteral("Propina"), QStringLiteral("Sin propina")),
                              QStringLiteral("Agregar"), AccionFila::editarPropina));
    }

    const bool conVehiculo = lleno(v.idVehiculoCliente) || v.vehiculoSnapshot.has_value();
    // All three conditions are needed: no vehicle card beside this one, an order with a vehicle id
    // or snapshot, and a car wash business.
    if (!ocultarVehiculo && conVehiculo && h.esAutolavado) {
        std::optional<QString> descripcion;
        try {
            descripcion = v.vehiculoDescripcion();
        } catch (const std::exception&) {
            // An unreadable description counts as absent.
        }
        if (descripcion) {
            r.push_back(fila(QStringLiteral("metaVehiculo"), QStringLiteral("directions_car"),
                             QStringLiteral("Vehículo"), *descripcion));
        }
        // With both moments known the duration is final: a wash from 09:00 to 09:25 passes 1500
        // seconds to the helper. A start without an end is shown as in progress instead, and
        // without a start there is no row.
        if (v.inicioLavadoEn && v.finLavadoEn) {
            r.push_back(fila(QStringLiteral("metaLavado"), QStringLiteral("timer"), QStringLiteral("Tiempo de lavado"),
                             VehiculoLavadoHelper::duracion(v.inicioLavadoEn->secsTo(*v.finLavadoEn))));
        } else if (v.inicioLavadoEn) {
            // Measured against the `ahora` stored in the facts, not a live clock, so the figure
            // stays put until the rows are built again with newer facts.
            r.push_back(fila(QStringLiteral("metaLavado"), QStringLiteral("timer"), QStringLiteral("Lavado en curso"),
                             VehiculoLavadoHelper::duracion(v.inicioLavadoEn->secsTo(h.ahora))));
        }
    }

    filaRepartidor(v, h, r);
    if (lleno(v.nombreOperador)) {
        r.push_back(fila(QStringLiteral("metaCreador"), QStringLiteral("support_agent"), QStringLiteral("Creador"),
                         recortado(v.nombreOperador)));
    }
    // Appointments already showed their creation moment under "Agendado el", so these two rows
    // would repeat it.
    if (!agendado) {
        const QDateTime creado = v.creadoEn.toLocalTime();
        r.push_back(fila(QStringLiteral("metaFecha"), QStringLiteral("calendar_today"), QStringLiteral("Fecha"),
                         fechaLarga(creado.date())));
        r.push_back(fila(QStringLiteral("metaHora"), QStringLiteral("schedule"), QStringLiteral("Hora"),
                         hora12(creado.time())));
    }
    r.push_back(h.ticketImpreso ? fila(QStringLiteral("metaTicket"), QStringLiteral("receipt_long"),
                                       QStringLiteral("Ticket Venta"), QStringLiteral("Impreso"), TonoFila::verde)
                                : fila(QStringLiteral("metaTicket"), QStringLiteral("receipt_long"),
                                       QStringLiteral("Ticket Venta"), QStringLiteral("Sin imprimir"), TonoFila::gris));
    r.push_back(fila(QStringLiteral("metaEstado"), QStringLiteral("flag"), QStringLiteral("Estado"), estadoTexto(v)));
    filaCobro(v, r);
    return r;
}

// Only the exact type "parcial" reads as a change of products; any other value is announced as a
// total cancellation.
QString textoSolicitudPendiente(const domain::SolicitudCancelacion& s) {
    return QStringLiteral("🟡 Pendiente de autorización del Administrador (") +
           (s.tipo == u"parcial" ? QStringLiteral("Modificación de productos") : QStringLiteral("Cancelación total")) +
           u')';
}

// Errands are tested first, so one with an address still gets the errand footer. For the rest, a
// recipient's name or phone alone is enough for the address footer, even when the order isn't a
// home delivery.
Pie pie(const Venta& v) {
    if (esMandado(v)) {
        return Pie::mandado;
    }
    if (entregaADomicilio(v) || lleno(v.nombreDestinatario) || lleno(v.telefonoDestinatario)) {
        return Pie::direccion;
    }
    return Pie::ninguno;
}

// Both conditions must hold: on desktop a width of 460 gives two columns and 459 gives one, while
// off desktop the result is one at any width.
int columnas(bool esDesktop, int ancho) {
    return esDesktop && ancho >= 460 ? 2 : 1;
}

} // namespace korvel::ui::meta_card
