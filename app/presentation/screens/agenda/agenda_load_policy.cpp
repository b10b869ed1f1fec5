/*
 * Guards the agenda's loads with two independent flags, one for the month and one for the earlier
 * pages. Each request raises its flag and the matching outcome call must lower it, or later
 * requests of that kind get nothing. A failed month still counts as loaded, so faltaMes doesn't
 * ask for it after every redraw, while pedirMes still accepts it.
 */
#include "app/presentation/screens/agenda/agenda_load_policy.h"

#include "app/presentation/screens/agenda/agenda_filtros.h"

#include <QSet>

namespace korvel::ui {

std::optional<QDate> AgendaLoadPolicy::pedirMes(const QDate& fecha) {
    if (_cargandoMes) {
        return std::nullopt;
    }
    _cargandoMes = true;
    _mesEnCarga = mesDe(fecha);
    return _mesEnCarga;
}

void AgendaLoadPolicy::mesTerminado() {
    _cargandoMes = false;
    _mesCargado = _mesEnCarga;
}

bool AgendaLoadPolicy::faltaMes(const QDate& mostrado) const {
    const QDate mes = mesDe(mostrado);
    return !_cargandoMes && _mesCargado != mes && _mesEnCarga != mes;
}

std::optional<QDateTime> AgendaLoadPolicy::pedirAnteriores(const QDate& hoy) {
    if (_cargandoAnteriores) {
        return std::nullopt;
    }
    _cargandoAnteriores = true;
    // The list is sorted with undated orders last, so the front holds the oldest appointment.
    if (!_anteriores.empty() && _anteriores.front().agendadoPara) {
        return *_anteriores.front().agendadoPara;
    }
    return QDateTime(hoy, QTime(0, 0));
}

void AgendaLoadPolicy::anterioresLlegaron(const std::vector<domain::Venta>& pagina) {
    QSet<QString> listados;
    for (const auto& v : _anteriores) {
        listados.insert(v.idVenta);
    }
    std::vector<domain::Venta> unidos;
    unidos.reserve(pagina.size() + _anteriores.size());
    for (const auto& v : pagina) {
        if (!listados.contains(v.idVenta)) {
            listados.insert(v.idVenta);
            unidos.push_back(v);
        }
    }
    unidos.insert(unidos.end(), _anteriores.begin(), _anteriores.end());
    agenda::ordenarPorCita(unidos);
    _anteriores = std::move(unidos);
    // Counted on the page as received: 20 orders of which 3 were already listed still mean another
    // page.
    _hayMasAnteriores = static_cast<int>(pagina.size()) >= kPaginaAnteriores;
    _cargandoAnteriores = false;
}

void AgendaLoadPolicy::anterioresFallaron() {
    _cargandoAnteriores = false;
}

void AgendaLoadPolicy::volverAActuales() {
    _anteriores.clear();
    _hayMasAnteriores = true;
}

} // namespace korvel::ui
