/*
 * Decides, from values passed in, how the orders screen is laid out, which days can be chosen,
 * when an opening is forced and when scrolling loads or refreshes. No function keeps changing
 * state or reads the clock: today and the current time are arguments, so equal inputs give equal
 * answers.
 */
#include "app/presentation/screens/pedidos/pedidos_screen_reglas.h"

#include <QStringList>

namespace korvel::ui::pedidos_pantalla {

using domain::PedidosTab;

bool esAncho(double ancho) {
    return ancho >= kAnchoAmplio;
}

// With 3 configured, a width of 1049 gives 2 and 1050 gives 3; other counts pass through at any
// width.
int columnasVisibles(int numeroColumnas, double ancho) {
    return numeroColumnas == 3 && ancho < kAnchoTresColumnas ? 2 : numeroColumnas;
}

QString textoFecha(const QDate& dia) {
    static const QStringList dias = {"Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado", "Domingo"};
    static const QStringList meses = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                                      "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
    // An invalid date has day of week and month 0, which would index both lists at -1 below.
    if (!dia.isValid()) {
        return {};
    }
    return QStringLiteral("%1 %2 de %3").arg(dias[dia.dayOfWeek() - 1]).arg(dia.day()).arg(meses[dia.month() - 1]);
}

bool diaAnteriorPermitido(const QDate& elegido, const QDate& hoy) {
    return elegido > hoy.addDays(-kDiasAtras);
}

bool diaSiguientePermitido(const QDate& elegido, const QDate& hoy) {
    return elegido < hoy;
}

// Both ends are allowed: from today - 365, a delta of -1 gives none, while +1 gives today - 364.
std::optional<QDate> pasoDia(const QDate& elegido, int delta, const QDate& hoy) {
    const QDate destino = elegido.addDays(delta);
    if (destino > hoy || destino < hoy.addDays(-kDiasAtras)) {
        return std::nullopt;
    }
    return destino;
}

QDate diaInicialCalendario(const QDate& elegido, const QDate& hoy) {
    return std::clamp(elegido, hoy.addDays(-kDiasAtras), hoy);
}

// With no earlier check the answer is false, as it is for a check dated later than ahora.
bool forzarAlAbrir(const std::optional<QDateTime>& ultimaConsulta, const QDateTime& ahora) {
    return ultimaConsulta && ultimaConsulta->secsTo(ahora) >= 5;
}

bool muestraSubFiltros(PedidosTab tab) {
    return tab == PedidosTab::local || tab == PedidosTab::llevar || tab == PedidosTab::agenda;
}

bool muestraRepartidores(PedidosTab tab, domain::SubFiltroModalidad subFiltro) {
    return tab == PedidosTab::llevar && subFiltro == domain::SubFiltroModalidad::envio;
}

// The driver row needs llevar, which also shows the modality row, so the tallest block is 104 + 38
// + 40 = 182.
int alturaBloqueFijo(PedidosTab tab, domain::SubFiltroModalidad subFiltro) {
    return 104 + (muestraSubFiltros(tab) ? 38 : 0) + (muestraRepartidores(tab, subFiltro) ? 40 : 0);
}

bool pideSiguientePagina(int desplazamiento, int maximo, bool cargando, bool hayMas) {
    // With maximo 1000 this starts at 750. When maximo is under 250 the threshold is negative, so
    // the first test stops a page resting at its top from asking.
    return desplazamiento > 0 && desplazamiento >= maximo - kMargenSiguientePagina && !cargando && hayMas;
}

bool tiroRefresca(int destino) {
    return destino < -kTiroRefresco;
}

} // namespace korvel::ui::pedidos_pantalla
