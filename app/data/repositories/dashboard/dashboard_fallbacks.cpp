#include "app/data/repositories/dashboard/dashboard_fallbacks.h"

#include "app/core/json/json_read.h"
#include "app/core/utils/montos.h"

#include <QHash>

#include <algorithm>

namespace korvel::data::dashboard {

namespace json = core::json;
using core::json::Json;

namespace {

bool esTexto(const Json& fila, std::string_view clave, const char* valor) {
    const Json* v = json::find(fila, clave);
    return v != nullptr && v->is_string() && v->get_ref<const std::string&>() == valor;
}

QString minusculas(const Json& fila, std::string_view clave) {
    const Json* v = json::find(fila, clave);
    return v != nullptr && v->is_string() ? QString::fromStdString(v->get<std::string>()).toLower() : QString();
}

std::int64_t centavosNeto(const Json& venta) {
    const std::optional<double> totalPos = json::optNumber(venta, "total_pos");
    if (esTexto(venta, "origen_venta", "b2c") && totalPos && *totalPos > 0) {
        return core::aCentavos(*totalPos);
    }
    return core::aCentavos(json::numberOr(venta, "total")) - core::aCentavos(json::numberOr(venta, "costo_envio"));
}

struct Acumulado {
    QString nombre;
    double cantidad = 0.0;
    std::int64_t centavos = 0;
};

} // namespace

double netoVenta(const Json& venta) {
    return core::desdeCentavos(centavosNeto(venta));
}

domain::DashboardResumen resumenFlotilla(const Json& filas) {
    domain::DashboardResumen r;
    std::int64_t centavos = 0;
    for (const Json& fila : filas) {
        if (!esTexto(fila, "estado_venta", "cancelada")) {
            ++r.pedidosHoy;
        }
        if (esTexto(fila, "estado_pedido", "entregado")) {
            centavos += core::aCentavos(json::tolerantNumberOr(fila, "ganancia_flotilla"));
        }
    }
    r.totalVentasHoy = core::desdeCentavos(centavos);
    return r;
}

domain::DashboardResumen resumenCorte(const Json& filas) {
    domain::DashboardResumen r;
    std::int64_t centavos = 0;
    for (const Json& fila : filas) {
        ++r.pedidosHoy;
        if (esTexto(fila, "estado_venta", "Pagada")) {
            centavos += centavosNeto(fila);
        } else if (const double pagado = json::numberOr(fila, "monto_pagado"); pagado > 0) {
            centavos += core::aCentavos(pagado);
        }
    }
    r.totalVentasHoy = core::desdeCentavos(centavos);
    return r;
}

domain::ResumenUltimos30Dias resumen30Dias(const Json& filas) {
    domain::ResumenUltimos30Dias r;
    std::int64_t ingreso = 0;
    QHash<QString, qsizetype> indice;
    std::vector<Acumulado> productos;
    for (const Json& fila : filas) {
        const QString pedido = minusculas(fila, "estado_pedido");
        if (minusculas(fila, "estado_venta") != u"pagada" || pedido == u"cancelado" || pedido == u"rechazado") {
            continue;
        }
        ++r.numeroVentas;
        ingreso += centavosNeto(fila);
        const Json* lineas = json::optArray(fila, "detalles_venta");
        if (lineas == nullptr) {
            continue;
        }
        for (const Json& linea : *lineas) {
            const Json* producto = json::joinObject(json::find(linea, "productos"));
            const QString nombre =
                producto != nullptr ? json::optTextForm(*producto, "nombre").value_or(QString()) : QString();
            const QString clave = nombre.isNull() ? QStringLiteral("Producto Desconocido") : nombre;
            qsizetype pos = indice.value(clave, -1);
            if (pos < 0) {
                pos = static_cast<qsizetype>(productos.size());
                indice.insert(clave, pos);
                productos.push_back({clave});
            }
            Acumulado& a = productos[static_cast<size_t>(pos)];
            a.cantidad += json::numberOr(linea, "cantidad");
            a.centavos += core::aCentavos(json::numberOr(linea, "subtotal"));
        }
    }
    r.ingresoNeto = core::desdeCentavos(ingreso);
    std::stable_sort(productos.begin(), productos.end(), [](const Acumulado& a, const Acumulado& b) {
        if (a.cantidad != b.cantidad) {
            return a.cantidad > b.cantidad;
        }
        if (a.centavos != b.centavos) {
            return a.centavos > b.centavos;
        }
        return a.nombre < b.nombre;
    });
    for (size_t i = 0; i < productos.size() && i < 5; ++i) {
        r.topProductos.push_back(
            {productos[i].nombre, productos[i].cantidad, core::desdeCentavos(productos[i].centavos)});
    }
    return r;
}

} // namespace korvel::data::dashboard
