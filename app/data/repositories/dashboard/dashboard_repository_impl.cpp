#include "app/data/repositories/dashboard/dashboard_repository_impl.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/dia_negocio.h"
#include "app/data/datasources/remote/ventas_consultas.h"
#include "app/data/repositories/dashboard/dashboard_fallbacks.h"

#include <QDebug>

namespace korvel::data {

namespace json = core::json;
using core::json::Json;
using ventas_consultas::instanteUtc;

namespace {

std::string utc(const QDateTime& instante) {
    return instanteUtc(instante).toStdString();
}

QString textoError(const std::exception& error) {
    if (const auto* k = dynamic_cast<const core::KorvelException*>(&error)) {
        return k->message();
    }
    return QString::fromUtf8(error.what());
}

Json listaONula(const std::optional<QStringList>& ids) {
    if (!ids) {
        return nullptr;
    }
    Json lista = Json::array();
    for (const QString& id : *ids) {
        lista.push_back(id.toStdString());
    }
    return lista;
}

const Json& comoLista(const Json& respuesta, const char* procedimiento) {
    if (!respuesta.is_array()) {
        throw core::KorvelException(QStringLiteral("Respuesta inesperada de ") + QString::fromUtf8(procedimiento));
    }
    return respuesta;
}

} // namespace

DashboardRepositoryImpl::DashboardRepositoryImpl(std::shared_ptr<platform::BackendClient> backend)
    : _backend(std::move(backend)) {}

domain::DashboardResumen DashboardRepositoryImpl::getResumen(const QString& idNegocio, bool esFlotilla,
                                                             const std::optional<QString>& idCorte) {
    // A business's summary is the whole day over all its cuts: a cut closed and the next one opened must not
    // start "Ventas hoy" again at zero. The cut is still sent; the procedure no longer narrows by it.
    const QDateTime inicioDia = core::dia_negocio::inicioDelDia(core::Clock::nowUtc());
    try {
        const Json r = _backend->rpc("fn_obtener_resumen_dashboard_turno",
                                     {{"p_id_negocio", idNegocio.toStdString()},
                                      {"p_es_flotilla", esFlotilla},
                                      {"p_id_corte", idCorte ? Json(idCorte->toStdString()) : Json(nullptr)},
                                      {"p_inicio_utc", utc(inicioDia)}});
        if (r.is_object()) {
            domain::DashboardResumen resumen;
            resumen.totalVentasHoy = json::numberOr(r, "total_ventas_hoy");
            resumen.pedidosHoy = static_cast<int>(json::truncatedOr(r, "pedidos_hoy", 0));
            return resumen;
        }
    } catch (const std::exception& error) {
        qWarning().noquote()
            << "[DashboardRepositoryImpl] Error en RPC fn_obtener_resumen_dashboard_turno, usando fallback: " +
                   textoError(error);
    }
    return resumenDirecto(idNegocio, esFlotilla, inicioDia);
}

domain::DashboardResumen DashboardRepositoryImpl::resumenDirecto(const QString& idNegocio, bool esFlotilla,
                                                                 const QDateTime& inicioDia) {
    if (esFlotilla) {
        return dashboard::resumenFlotilla(_backend->from("ventas")
                                              .select("ganancia_flotilla,estado_pedido,estado_venta")
                                              .eq("id_flotilla", idNegocio)
                                              .gte("creado_en", utc(inicioDia))
                                              .execute());
    }
    return dashboard::resumenCorte(_backend->from("ventas")
                                       .select("total,monto_pagado,estado_venta,costo_envio,origen_venta,total_pos")
                                       .eq("id_negocio", idNegocio)
                                       .gte("creado_en", utc(inicioDia))
                                       .neq("estado_venta", "cancelada")
                                       .execute());
}

std::vector<domain::PuntoGrafica> DashboardRepositoryImpl::getDatosGrafica(const QDateTime& fechaFin,
                                                                           const QDateTime& fechaInicio,
                                                                           const QString& idNegocio,
                                                                           const QString& rango) {
    const Json r = _backend->rpc("fn_obtener_grafica_ganancias", {{"p_id_negocio", idNegocio.toStdString()},
                                                                  {"p_rango", rango.toStdString()},
                                                                  {"p_fecha_inicio", utc(fechaInicio)},
                                                                  {"p_fecha_fin", utc(fechaFin)}});
    std::vector<domain::PuntoGrafica> puntos;
    for (const Json& fila : comoLista(r, "fn_obtener_grafica_ganancias")) {
        domain::PuntoGrafica p;
        p.timestamp = json::requiredDateTime(fila, "punto_tiempo", true);
        p.ganancia = json::numberOr(fila, "ganancia");
        puntos.push_back(std::move(p));
    }
    return puntos;
}

domain::ResumenUltimos30Dias DashboardRepositoryImpl::getResumenUltimos30Dias(const QString& idNegocio) {
    const QDateTime fin = core::Clock::nowUtc();
    const QDateTime inicio = fin.addDays(-30);
    try {
        const Json r = _backend->rpc(
            "fn_obtener_resumen_ultimos_30_dias",
            {{"p_id_negocio", idNegocio.toStdString()}, {"p_inicio_utc", utc(inicio)}, {"p_fin_utc", utc(fin)}});
        if (r.is_object()) {
            domain::ResumenUltimos30Dias resumen;
            resumen.ingresoNeto = json::numberOr(r, "ingreso_neto");
            resumen.numeroVentas = static_cast<int>(json::truncatedOr(r, "total_ventas", 0));
            if (const Json* top = json::optArray(r, "top_productos")) {
                for (const Json& p : *top) {
                    resumen.topProductos.push_back(
                        {json::optTextForm(p, "nombre").value_or(QStringLiteral("Producto Desconocido")),
                         json::numberOr(p, "cantidad"), json::numberOr(p, "ingreso")});
                }
            }
            return resumen;
        }
    } catch (const std::exception& error) {
        qWarning().noquote()
            << "[DashboardRepositoryImpl] Error en RPC fn_obtener_resumen_ultimos_30_dias, usando fallback: " +
                   textoError(error);
    }
    return resumen30DiasDirecto(idNegocio, inicio);
}

domain::ResumenUltimos30Dias DashboardRepositoryImpl::resumen30DiasDirecto(const QString& idNegocio,
                                                                           const QDateTime& inicio) {
    return dashboard::resumen30Dias(
        _backend->from("ventas")
            .select("total,total_pos,costo_envio,origen_venta,estado_venta,estado_pedido,creado_en,"
                    "detalles_venta(cantidad,subtotal,productos(nombre))")
            .eq("id_negocio", idNegocio)
            .gte("creado_en", utc(inicio))
            .execute());
}

std::vector<domain::ReporteProductoItem> DashboardRepositoryImpl::getReporteProductosVendidos(
    const QDateTime& fechaFin, const QDateTime& fechaInicio, const QString& idNegocio,
    const std::optional<QStringList>& idsCategorias, const std::optional<QStringList>& idsProductosExcluidos,
    const std::optional<QStringList>& idsProductosIncluidos) {
    const Json r = _backend->rpc("fn_reporte_ventas_por_producto",
                                 {{"p_id_negocio", idNegocio.toStdString()},
                                  {"p_fecha_inicio", utc(fechaInicio)},
                                  {"p_fecha_fin", utc(fechaFin)},
                                  {"p_id_categoria", nullptr},
                                  {"p_ids_productos", nullptr},
                                  {"p_ids_categorias", listaONula(idsCategorias)},
                                  {"p_ids_productos_incluidos", listaONula(idsProductosIncluidos)},
                                  {"p_ids_productos_excluidos", listaONula(idsProductosExcluidos)}});
    std::vector<domain::ReporteProductoItem> filas;
    for (const Json& fila : comoLista(r, "fn_reporte_ventas_por_producto")) {
        if (!fila.is_object()) {
            throw core::KorvelException(QStringLiteral("Fila inesperada del reporte de productos"));
        }
        filas.push_back(domain::ReporteProductoItem::fromJson(fila));
    }
    return filas;
}

} // namespace korvel::data
