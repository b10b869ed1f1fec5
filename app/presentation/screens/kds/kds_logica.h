#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/estaciones/estacion_cocina.h"
#include "app/domain/entities/kds/ticket_kds.h"
#include "app/domain/enums/user_role.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// What both kitchen displays work out from the feed's lists: pure, so the lists, labels and late marks are
// tested as tables and a refresh of hundreds of tickets is cheap.
namespace korvel::ui::kds {

// "VIE 3 · 7:05 PM": weekday, day, 12-hour time. The time is taken as it is (local).
QString formatAgendadoPara(const QDateTime& hora);
// "7:05 PM".
QString horaDoceHoras(const QDateTime& hora);

struct BannerAgendado {
    QString texto;
    QColor fondo;
};
// "RECOGE" / "ENTREGA" on teal, "AGENDADO" on amber, then ": " and the scheduled time.
BannerAgendado bannerAgendado(const QDateTime& hora, bool esEntrega, bool esRecoge);

// The title line of an item: the package's kitchen title (with its extra pieces), else "2× Nombre (Variante)".
QString kdsItemTitle(const domain::ItemKds& item);
// The same with the station's own text for the product in place of the name.
QString tituloConTextoEstacion(const domain::ItemKds& item, const std::optional<QString>& textoEstacion);
// The station's text for the item's product, from the filter's "textos_comanda_productos".
std::optional<QString> textoEstacion(const std::optional<core::json::Json>& filtro, const domain::ItemKds& item);

QColor colorTono(domain::TipoEntrega tipo);
// Phone labels: "Local", "Llevar" (with "(Domicilio)" / "(Pasa)" by sub-kind), "Domicilio", "Agenda".
QString etiquetaTonoTelefono(const domain::TicketKds& t);
// Tablet labels: "Para llevar" without a sub-kind.
QString etiquetaTonoTableta(const domain::TicketKds& t);
// Phone: label, "Mesa " + table, customer, joined with " · ".
QString subEtiquetaTelefono(const domain::TicketKds& t);
// Tablet: label and table or customer; scheduled: kind word, time and customer.
QString subEtiquetaTableta(const domain::TicketKds& t);
// "Agenda", "Entrega" or "Recoge".
QString palabraAgenda(const domain::TicketKds& t);

// Leaves with a driver: kind domicilio, or sub-kind "domicilio".
bool esEntregaRepartidor(const domain::TicketKds& t);
bool esRecoge(const domain::TicketKds& t);

// Whole minutes since the ticket was created (truncated; negative for a future time).
qint64 minutosDesde(const QDateTime& creado, const QDateTime& ahora);
// Late from 15 minutes ("baja" and anything else), 30 ("media") or 50 ("alta").
bool esDemorado(qint64 minutos, const QString& demanda);

// Folio, customer, table, or a line's name, variant or options contain the trimmed query (lower case, no
// accent folding). A blank query keeps everything.
std::vector<domain::TicketKds> aplicarBusqueda(const std::vector<domain::TicketKds>& tickets, const QString& consulta);

struct ListasKds {
    std::vector<domain::TicketKds> activos;
    // At most 5: the most recently created completed tickets, oldest first.
    std::vector<domain::TicketKds> historial;
    int conteoCocina = 0;
    int conteoEntrega = 0;
};
// Scheduled tickets hidden until their day, the station filter, the search, then active and history for the
// side; the counts are of the station-filtered list only (neither date nor search).
ListasKds construirListas(const std::vector<domain::TicketKds>& tickets, const std::optional<core::json::Json>& filtro,
                          const QString& consulta, domain::KdsStation lado, const QDate& hoy);

// Who looks at the display and through which station.
struct Visor {
    std::optional<domain::UserRole> rol;
    bool cocinero = false;
    bool soloLectura = false;
    // A cook or a device pinned to a station: one station, the kitchen side.
    bool bloqueado = false;
    std::optional<core::json::Json> filtro;
};
// `fijada`: the station pinned to this device; `seleccionada`: the chip chosen by a free viewer.
Visor resolverVisor(std::optional<domain::UserRole> rol, const std::optional<domain::Empleado>& operador,
                    const std::optional<domain::EstacionCocina>& fijada, bool dispositivoFijado,
                    const std::vector<domain::EstacionCocina>& cocinas, const std::optional<QString>& seleccionada);

// Printer-only kitchen and a viewer neither cook nor on a pinned device: the display opens on hand-over.
domain::KdsStation ladoInicial(std::optional<domain::UserRole> rol, bool dispositivoFijado, const QString& modoKds);

// "99+" from 100 on.
QString textoConteo(int n);

} // namespace korvel::ui::kds
