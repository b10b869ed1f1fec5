/*
 * Holds a pointer to the ledger and a copy of its view filters, and builds the chart figures
 * lazily: each feed drops the cached figures, and the next read computes them from the ledger's
 * current list.
 */
#include "app/presentation/providers/erp_graficos_provider.h"

#include "app/presentation/providers/erp_provider.h"

namespace korvel::ui {

ErpGraficosProvider::ErpGraficosProvider(QObject* parent) : QObject(parent) {}

void ErpGraficosProvider::actualizarDesdeErp(const ErpProvider& erp) {
    const ErpEstado& estado = erp.estado();
    _erp = &erp;
    _vista.filtro = estado.filtroPeriodo();
    _vista.idGrupo = estado.idGrupo();
    // Cleared first, so a ledger showing all periods leaves no earlier range behind.
    _vista.rango.reset();
    if (!estado.filtroTodos()) {
        _vista.rango = estado.rango();
    }
    _cifras.reset();
    emit changed();
}

const std::vector<domain::ErpTransaccion>& ErpGraficosProvider::transacciones() const {
    static const std::vector<domain::ErpTransaccion> kNinguna;
    return _erp ? _erp->transacciones() : kNinguna;
}

const CifrasGraficos& ErpGraficosProvider::cifras() const {
    if (!_cifras) {
        _cifras = std::make_unique<CifrasGraficos>(calcularCifrasGraficos(transacciones(), _vista));
    }
    return *_cifras;
}

} // namespace korvel::ui
