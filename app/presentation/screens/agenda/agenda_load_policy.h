#pragma once

#include "app/domain/entities/ventas/venta.h"

#include <QDate>
#include <QDateTime>

#include <optional>
#include <vector>

namespace korvel::ui {

// When the agenda loads what: one month load at a time (a request while one runs is dropped, and the month
// shown is loaded once the running load ends), and the earlier scheduled orders in pages before a cursor,
// merged without duplicates, oldest first. Pure: the screen runs the loads and reports their outcomes.
class AgendaLoadPolicy {
public:
    static constexpr int kPaginaAnteriores = 20;

    // The first day of the month of `fecha`.
    static QDate mesDe(const QDate& fecha) { return QDate(fecha.year(), fecha.month(), 1); }

    // A month load was asked for `fecha`: the month to load, or none when a load already runs.
    std::optional<QDate> pedirMes(const QDate& fecha);
    // The running month load ended, well or badly: that month counts as loaded.
    void mesTerminado();
    // After a change of the shown month: true when that month is neither loaded nor being loaded and no load
    // runs, so a load must start.
    bool faltaMes(const QDate& mostrado) const;
    bool cargandoMes() const { return _cargandoMes; }
    const std::optional<QDate>& mesCargado() const { return _mesCargado; }

    // An earlier page was asked for: the cursor (strictly before it), or none when a page load already runs.
    // The first page ends at today's local midnight, the next ones at the oldest listed appointment.
    std::optional<QDateTime> pedirAnteriores(const QDate& hoy);
    // The page arrived: orders not yet listed join, sorted by appointment (none last); another page may exist
    // when this one was full.
    void anterioresLlegaron(const std::vector<domain::Venta>& pagina);
    void anterioresFallaron();
    void volverAActuales();
    bool cargandoAnteriores() const { return _cargandoAnteriores; }
    bool hayMasAnteriores() const { return _hayMasAnteriores; }
    const std::vector<domain::Venta>& anteriores() const { return _anteriores; }

private:
    std::optional<QDate> _mesCargado;
    std::optional<QDate> _mesEnCarga;
    bool _cargandoMes = false;
    std::vector<domain::Venta> _anteriores;
    bool _cargandoAnteriores = false;
    bool _hayMasAnteriores = true;
};

} // namespace korvel::ui
