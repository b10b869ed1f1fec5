/*
 * Decides which reminders pass a set of filters and adds up the figures of a list. The functions
 * keep no state and take the day as an argument, so the same input gives the same answer.
 * pasaFiltros tests group, type and text before it leaves the status to pasaEstado; the counts
 * bypass all of these.
 */
#include "app/presentation/providers/recordatorios/filtros_recordatorios.h"

#include "app/core/utils/montos.h"
#include "app/domain/entities/erp/dias_hasta_vencimiento.h"

#include <algorithm>
#include <cstdint>

namespace korvel::ui {

using domain::ErpRecordatorio;

namespace {

bool contiene(const std::optional<QString>& campo, const QString& texto) {
    return campo && campo->contains(texto, Qt::CaseInsensitive);
}

bool pasaEstado(const ErpRecordatorio& r, const QString& estado, const QDate& hoy) {
    if (estado == u"todos") {
        return true;
    }
    if (estado == u"completados") {
        return r.esCompletado();
    }
    if (!r.esPendiente()) {
        return false;
    }
    if (estado == u"urgentes") {
        // A normal reminder due yesterday (-1) passes and one due today (0) does not; a
        // high-priority one passes even if due in 20 days.
        return domain::diasHastaVencimiento(r.fechaLimite, hoy) < 0 || r.esPrioridadAlta();
    }
    if (estado == u"hoy") {
        return domain::diasHastaVencimiento(r.fechaLimite, hoy) == 0;
    }
    return true;
}

} // namespace

bool pasaFiltros(const ErpRecordatorio& r, const FiltrosRecordatorios& filtros, const QDate& hoy) {
    if (filtros.grupo && !filtros.grupo->isEmpty() && r.idGrupo != filtros.grupo) {
        return false;
    }
    if (filtros.tipo && !filtros.tipo->isEmpty() && *filtros.tipo != u"todos" && r.tipo != *filtros.tipo) {
        return false;
    }
    // Trimmed here as well for direct callers; a search of spaces alone filters nothing.
    const QString texto = filtros.busqueda.trimmed();
    if (!texto.isEmpty() && !r.titulo.contains(texto, Qt::CaseInsensitive) && !contiene(r.descripcion, texto) &&
        !contiene(r.nombreProveedor, texto) && !contiene(r.nombreCliente, texto)) {
        return false;
    }
    return pasaEstado(r, filtros.estado, hoy);
}

std::vector<ErpRecordatorio> filtrarRecordatorios(const std::vector<ErpRecordatorio>& lista,
                                                  const FiltrosRecordatorios& filtros, const QDate& hoy) {
    // Trimmed once, not per reminder.
    FiltrosRecordatorios f = filtros;
    f.busqueda = filtros.busqueda.trimmed();
    std::vector<ErpRecordatorio> salida;
    for (const ErpRecordatorio& r : lista) {
        if (pasaFiltros(r, f, hoy)) {
            salida.push_back(r);
        }
    }
    return salida;
}

ConteosRecordatorios contarRecordatorios(const std::vector<ErpRecordatorio>& lista, const QDate& hoy) {
    ConteosRecordatorios c;
    // Summed in whole centavos to avoid binary rounding drift: 0.10 and 0.20 add as 10 + 20 = 30,
    // giving 0.30.
    std::int64_t centavos = 0;
    for (const ErpRecordatorio& r : lista) {
        if (r.esCompletado()) {
            ++c.completados;
        }
        if (!r.esPendiente()) {
            continue;
        }
        // The figures overlap: a high-priority reminder two days late adds one each to pendientes,
        // vencidos and altaPrioridad.
        ++c.pendientes;
        const int dias = domain::diasHastaVencimiento(r.fechaLimite, hoy);
        if (dias == 0) {
            ++c.venceHoy;
        } else if (dias < 0) {
            ++c.vencidos;
        }
        if (r.esPrioridadAlta()) {
            ++c.altaPrioridad;
        }
        if (r.montoSugerido) {
            // Above 0 to the centavo.
            centavos += std::max<std::int64_t>(0, core::aCentavos(*r.montoSugerido));
        }
    }
    c.totalMontoPendiente = core::desdeCentavos(centavos);
    return c;
}

} // namespace korvel::ui
