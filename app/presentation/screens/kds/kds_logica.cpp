/*
 * Turns tickets, items and viewer data into the labels, colours and lists the kitchen displays
 * show, keeping no state between calls. resolverVisor picks the station filter, which
 * construirListas then applies before it counts, hides future tickets, searches and splits active
 * from finished. That order matters, because the counts are taken before the date and search steps
 * and the history is cut after them. The label functions build on one another, with phone and
 * tablet differing mainly in the wording and in how much they join.
 */
#include "app/presentation/screens/kds/kds_logica.h"

#include "app/core/theme/theme_roles.h"
#include "app/core/utils/nombre_mesa.h"
#include "app/domain/services/kds_filtro.h"

#include <QStringList>

namespace korvel::ui::kds {

using domain::TicketKds;
using domain::TipoEntrega;

QString horaDoceHoras(const QDateTime& hora) {
    const int h = hora.time().hour();
    // Hours 0 and 12 both leave remainder 0 and must read 12: 00:05 gives "12:05 AM", 12:05 gives
    // "12:05 PM" and 19:05 gives "7:05 PM".
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(h12)
        .arg(hora.time().minute(), 2, 10, QLatin1Char('0'))
        .arg(h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString formatAgendadoPara(const QDateTime& hora) {
    static const QStringList dias{QStringLiteral("LUN"), QStringLiteral("MAR"), QStringLiteral("MIÉ"),
                                  QStringLiteral("JUE"), QStringLiteral("VIE"), QStringLiteral("SÁB"),
                                  QStringLiteral("DOM")};
    const int dia = hora.date().dayOfWeek(); // 1 = Monday
    // For an invalid date dayOfWeek() is 0, and value(-1) then yields an empty string where
    // indexing would go out of range.
    return dias.value(dia - 1) + u' ' + QString::number(hora.date().day()) + QStringLiteral(" · ") +
           horaDoceHoras(hora);
}

BannerAgendado bannerAgendado(const QDateTime& hora, bool esEntrega, bool esRecoge) {
    // Converted here because formatAgendadoPara prints the time as it is given.
    const QString cuando = formatAgendadoPara(hora.toLocalTime());
    // Tested first, so pick-up wins when both flags are set.
    if (esRecoge) {
        return {QStringLiteral("RECOGE: ") + cuando, theme::color(theme::Rol::turquesa)};
    }
    if (esEntrega) {
        return {QStringLiteral("ENTREGA: ") + cuando, theme::color(theme::Rol::turquesa)};
    }
    return {QStringLiteral("AGENDADO: ") + cuando, theme::color(theme::Rol::aviso)};
}

QString kdsItemTitle(const domain::ItemKds& item) {
    // A kitchen title is used as it stands: quantity and variant are not added. The extra line is
    // appended only in this branch, not to the plain name below.
    if (item.tituloCocina && !item.tituloCocina->isEmpty()) {
        QString t = *item.tituloCocina;
        if (item.lineaExtra && !item.lineaExtra->isEmpty()) {
            t += u'\n' + *item.lineaExtra;
        }
        return t;
    }
    QStringList partes;
    if (item.qty > 1) {
        partes << QString::number(item.qty) + QStringLiteral("×");
    }
    partes << item.nombre;
    if (item.variante && !item.variante->isEmpty()) {
        partes << u'(' + *item.variante + u')';
    }
    return partes.join(u' ');
}

QString tituloConTextoEstacion(const domain::ItemKds& item, const std::optional<QString>& texto) {
    // A blank station text counts as none. Any other text also takes precedence over the kitchen
    // title, and quantity, variant and extra line are put around it: quantity 2, " Taco " and
    // variant "Grande" give "2× Taco (Grande)".
    if (!texto || texto->trimmed().isEmpty()) {
        return kdsItemTitle(item);
    }
    QStringList partes;
    if (item.qty > 1) {
        partes << QString::number(item.qty) + QStringLiteral("×");
    }
    partes << texto->trimmed();
    if (item.variante && !item.variante->isEmpty()) {
        partes << u'(' + *item.variante + u')';
    }
    QString t = partes.join(u' ');
    if (item.lineaExtra && !item.lineaExtra->isEmpty()) {
        t += u'\n' + *item.lineaExtra;
    }
    return t;
}

std::optional<QString> textoEstacion(const std::optional<core::json::Json>& filtro, const domain::ItemKds& item) {
    // A line without a product id has no key to look up in the station's texts, so it keeps its
    // ordinary title.
    if (!item.idProducto) {
        return std::nullopt;
    }
    return domain::textoComandaProducto(filtro, *item.idProducto);
}

QColor colorTono(TipoEntrega tipo) {
    switch (tipo) {
    case TipoEntrega::local:
        return theme::color(theme::Rol::cian);
    case TipoEntrega::llevar:
        return theme::color(theme::Rol::naranja);
    case TipoEntrega::domicilio:
        return theme::color(theme::Rol::violetaClaro);
    case TipoEntrega::agendar:
        return theme::color(theme::Rol::aviso);
    }
    return theme::color(theme::Rol::cian);
}

namespace {

QString etiquetaLlevar(const TicketKds& t, const QString& sinSubtipo) {
    if (!t.subTipoEntrega) {
        return sinSubtipo;
    }
    // Any sub-kind other than "domicilio" reads as "(Pasa)", including values not known here.
    return *t.subTipoEntrega == u"domicilio" ? QStringLiteral("Llevar (Domicilio)") : QStringLiteral("Llevar (Pasa)");
}

QString etiquetaTono(const TicketKds& t, const QString& llevar) {
    switch (t.tipoEntrega) {
    case TipoEntrega::local:
        return QStringLiteral("Local");
    case TipoEntrega::llevar:
        return etiquetaLlevar(t, llevar);
    case TipoEntrega::domicilio:
        return QStringLiteral("Domicilio");
    case TipoEntrega::agendar:
        return QStringLiteral("Agenda");
    }
    return QString();
}

bool noVacio(const std::optional<QString>& texto) {
    return texto && !texto->isEmpty();
}

} // namespace

QString etiquetaTonoTelefono(const TicketKds& t) {
    return etiquetaTono(t, QStringLiteral("Llevar"));
}

QString etiquetaTonoTableta(const TicketKds& t) {
    return etiquetaTono(t, QStringLiteral("Para llevar"));
}

QString subEtiquetaTelefono(const TicketKds& t) {
    QStringList partes{etiquetaTonoTelefono(t)};
    if (noVacio(t.mesa)) {
        partes << core::nombreMesa(*t.mesa);
    }
    if (noVacio(t.nombreCliente)) {
        partes << *t.nombreCliente;
    }
    return partes.join(QStringLiteral(" · "));
}

bool esEntregaRepartidor(const TicketKds& t) {
    // An empty sub-kind compares unequal to the text, so it needs no check of its own. A scheduled
    // ticket with sub-kind "domicilio" counts as a driver delivery too.
    return t.tipoEntrega == TipoEntrega::domicilio || t.subTipoEntrega == u"domicilio";
}

bool esRecoge(const TicketKds& t) {
    return t.subTipoEntrega == u"pasa" && t.tipoEntrega != TipoEntrega::agendar;
}

QString palabraAgenda(const TicketKds& t) {
    if (t.tipoEntrega == TipoEntrega::agendar) {
        return QStringLiteral("Agenda");
    }
    // Whatever does not leave with a driver reads "Recoge" here, even a local ticket that carries
    // a scheduled time.
    return esEntregaRepartidor(t) ? QStringLiteral("Entrega") : QStringLiteral("Recoge");
}

QString subEtiquetaTableta(const TicketKds& t) {
    if (!t.agendadoPara) {
        QString s = etiquetaTonoTableta(t);
        // Only one of the two is shown, the table first; the phone's label joins both.
        if (noVacio(t.mesa)) {
            s += QStringLiteral(" · ") + *t.mesa;
        } else if (noVacio(t.nombreCliente)) {
            s += QStringLiteral(" · ") + *t.nombreCliente;
        }
        return s;
    }
    QString s = palabraAgenda(t) + QStringLiteral(" · ") + formatAgendadoPara(t.agendadoPara->toLocalTime());
    if (noVacio(t.nombreCliente)) {
        s += QStringLiteral(" · ") + *t.nombreCliente;
    }
    return s;
}

qint64 minutosDesde(const QDateTime& creado, const QDateTime& ahora) {
    // 14 min 59 s gives 14, and 30 s in the future gives 0 rather than -1.
    return creado.msecsTo(ahora) / 60000; // integer division truncates toward zero
}

// Limits compare whole minutes, so with "baja" a ticket turns late at exactly 15:00. At 20 minutes
// it is late under "baja" but not under "media" or "alta".
bool esDemorado(qint64 minutos, const QString& demanda) {
    if (demanda == u"media") {
        return minutos > 29;
    }
    if (demanda == u"alta") {
        return minutos > 49;
    }
    return minutos > 14;
}

std::vector<TicketKds> aplicarBusqueda(const std::vector<TicketKds>& tickets, const QString& consulta) {
    const QString aguja = consulta.trimmed().toLower();
    if (aguja.isEmpty()) {
        return tickets;
    }
    // Both sides are lowered, so " TACO " finds "Tacos al pastor".
    const auto contiene = [&aguja](const QString& texto) { return texto.toLower().contains(aguja); };
    std::vector<TicketKds> resultado;
    for (const auto& t : tickets) {
        bool coincide =
            contiene(t.folio) || (t.nombreCliente && contiene(*t.nombreCliente)) || (t.mesa && contiene(*t.mesa));
        // Lines are looked at only while nothing has matched, so a hit on folio, customer or table
        // skips them. Cancelled lines are searched like the others.
        for (std::size_t i = 0; !coincide && i < t.items.size(); ++i) {
            const auto& item = t.items[i];
            coincide = contiene(item.nombre) || (item.variante && contiene(*item.variante));
            for (const auto& opcion : item.opciones) {
                coincide = coincide || contiene(opcion);
            }
        }
        if (coincide) {
            resultado.push_back(t);
        }
    }
    return resultado;
}

namespace {

// Local and scheduled kinds never reach the hand-over side, neither in its lists nor in its count.
bool entraEnEntrega(const TicketKds& t) {
    return t.tipoEntrega == TipoEntrega::llevar || t.tipoEntrega == TipoEntrega::domicilio;
}

} // namespace

ListasKds construirListas(const std::vector<TicketKds>& tickets, const std::optional<core::json::Json>& filtro,
                          const QString& consulta, domain::KdsStation lado, const QDate& hoy) {
    ListasKds listas;
    const auto filtrados = domain::filtrarTicketsPorCocina(tickets, filtro);
    for (const auto& t : filtrados) {
        // One ticket can add to both counts: a takeaway with lines still to prepare counts for
        // kitchen and hand-over. Once all is prepared, only hand-over counts it, until it is
        // delivered.
        listas.conteoCocina += t.todosPreparados() ? 0 : 1;
        listas.conteoEntrega += entraEnEntrega(t) && !t.entregado ? 1 : 0;
    }
    std::vector<TicketKds> visibles;
    visibles.reserve(filtrados.size());
    for (const auto& t : filtrados) {
        // Compared by local calendar day, not by hour. With today the 5th, tickets for the 3rd and
        // the 5th show and one for the 6th waits, so an overdue ticket stays visible.
        if (!t.agendadoPara || t.agendadoPara->toLocalTime().date() <= hoy) {
            visibles.push_back(t);
        }
    }
    const auto encontrados = aplicarBusqueda(visibles, consulta);
    std::vector<TicketKds> terminados;
    for (const auto& t : encontrados) {
        // Each side has its own idea of finished: all prepared for the kitchen, delivered for
        // hand-over. A takeaway still being cooked is therefore already active on the hand-over
        // side.
        if (lado == domain::KdsStation::cocina) {
            (t.todosPreparados() ? terminados : listas.activos).push_back(t);
        } else if (entraEnEntrega(t)) {
            (t.entregado ? terminados : listas.activos).push_back(t);
        }
    }
    // Keeps the tail, so it relies on the tickets coming oldest first: of 7 finished, desde is 2
    // and the last five stay. The size test also guards the unsigned subtraction, where 3 - 5
    // would wrap to a huge value. As the search ran before, a query can bring up older finished
    // tickets.
    const std::size_t desde = terminados.size() > 5 ? terminados.size() - 5 : 0;
    listas.historial.assign(terminados.begin() + static_cast<std::ptrdiff_t>(desde), terminados.end());
    return listas;
}

Visor resolverVisor(std::optional<domain::UserRole> rol, const std::optional<domain::Empleado>& operador,
                    const std::optional<domain::EstacionCocina>& fijada, bool dispositivoFijado,
                    const std::vector<domain::EstacionCocina>& cocinas, const std::optional<QString>& seleccionada) {
    Visor v;
    v.rol = rol;
    v.cocinero = rol == domain::UserRole::cocinero;
    // A missing role equals none of these, so it is neither cook nor read-only.
    v.soloLectura = rol == domain::UserRole::mesero || rol == domain::UserRole::lavador;
    v.bloqueado = v.cocinero || dispositivoFijado || fijada.has_value();
    if (v.bloqueado) {
        // Order of choice while locked: the station pinned to the device, then the operator's
        // assigned one, then the operator's own filter. If none exists, the filter stays unset.
        std::optional<domain::EstacionCocina> propia = fijada;
        if (!propia && operador) {
            std::optional<QString> asignada;
            try {
                asignada = operador->idCocinaAsignada();
            } catch (const std::exception&) {
                // An unreadable assignment map: no assigned station.
            }
            if (asignada) {
                // An assigned id that is not among the stations leaves propia empty, and the
                // operator's own filter is tried next.
                for (const auto& c : cocinas) {
                    if (c.id == *asignada) {
                        propia = c;
                        break;
                    }
                }
            }
        }
        if (propia) {
            v.filtro = propia->toFiltroKdsMap();
        } else if (operador && operador->filtroKds) {
            v.filtro = operador->filtroKds;
        }
        // Returning here makes a locked display ignore the chosen chip.
        return v;
    }
    // An id no longer in the list leaves the filter unset, the same as choosing no chip.
    if (seleccionada) {
        for (const auto& c : cocinas) {
            if (c.id == *seleccionada) {
                v.filtro = c.toFiltroKdsMap();
                break;
            }
        }
    }
    return v;
}

domain::KdsStation ladoInicial(std::optional<domain::UserRole> rol, bool dispositivoFijado, const QString& modoKds) {
    // A missing role passes the first test, so with "impresora" and no pinned device the display
    // opens on hand-over before any role is known.
    const bool empaque = rol != domain::UserRole::cocinero && !dispositivoFijado && modoKds == u"impresora";
    return empaque ? domain::KdsStation::empaque : domain::KdsStation::cocina;
}

QString textoConteo(int n) {
    return n >= 100 ? QStringLiteral("99+") : QString::number(n);
}

} // namespace korvel::ui::kds
