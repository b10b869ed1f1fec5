#pragma once

#include "app/domain/enums/pedidos_tab.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// The orders screen's choices as pure functions: layouts by width, the day controls and the opening's force.
namespace korvel::ui::pedidos_pantalla {

inline constexpr int kAnchoAmplio = 750;
inline constexpr int kAnchoTresColumnas = 1050;
inline constexpr int kDiasAtras = 365;

// The orders area (its own width) and the header (the window's) switch at 750.
bool esAncho(double ancho);
// Columns shown side by side: three only from 1050 wide; never from 2 down to 1.
int columnasVisibles(int numeroColumnas, double ancho);

// "Martes 10 de marzo".
QString textoFecha(const QDate& dia);
bool diaAnteriorPermitido(const QDate& elegido, const QDate& hoy);
bool diaSiguientePermitido(const QDate& elegido, const QDate& hoy);
// The day one step away, or none when it leaves today .. today - 365.
std::optional<QDate> pasoDia(const QDate& elegido, int delta, const QDate& hoy);
// The calendar opens on the chosen day moved into today - 365 .. today.
QDate diaInicialCalendario(const QDate& elegido, const QDate& hoy);

// The board is forced at opening only when its last check is 5 or more whole seconds old.
bool forzarAlAbrir(const std::optional<QDateTime>& ultimaConsulta, const QDateTime& ahora);

// The narrow layout's pinned filter block: 104, plus 38 with the modality row, plus 40 with the driver row.
bool muestraSubFiltros(domain::PedidosTab tab);
bool muestraRepartidores(domain::PedidosTab tab, domain::SubFiltroModalidad subFiltro);
int alturaBloqueFijo(domain::PedidosTab tab, domain::SubFiltroModalidad subFiltro);

// The narrow page asks for the next page from 250 before its end, not while one loads nor after the last.
inline constexpr int kMargenSiguientePagina = 250;
bool pideSiguientePagina(int desplazamiento, int maximo, bool cargando, bool hayMas);
// A drag that would take the page more than 80 above its top refreshes.
inline constexpr int kTiroRefresco = 80;
bool tiroRefresca(int destino);

} // namespace korvel::ui::pedidos_pantalla
