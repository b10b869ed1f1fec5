#pragma once

#include "app/domain/entities/ventas/venta.h"

#include <QDate>

#include <vector>

namespace korvel::bench {

// A busy day of `cuantas` orders of today: local, take-away and delivery in turn, each with a customer and a
// phone, one in five at a table, one in four paid, one in seven from the consumer app, two lines
// each.
inline std::vector<domain::Venta> diaDePedidos(int cuantas) {
    std::vector<domain::Venta> lista;
    const QDate hoy = QDate::currentDate();
    const domain::TipoEntrega tipos[] = {domain::TipoEntrega::local, domain::TipoEntrega::llevar,
                                         domain::TipoEntrega::domicilio};
    for (int i = 0; i < cuantas; ++i) {
        domain::Venta v;
        v.idVenta = QStringLiteral("venta-%1").arg(i);
        v.folio = QString::number(1000 + i);
        v.idNegocio = QStringLiteral("n1");
        v.tipoEntrega = tipos[i % 3];
        v.total = 50 + i % 400;
        v.costoEnvio = v.tipoEntrega == domain::TipoEntrega::domicilio ? 30 : 0;
        v.creadoEn = QDateTime(hoy, QTime(7, 0)).addSecs(i * 20);
        v.nombreClienteMostrador = QStringLiteral("Cliente %1").arg(i);
        v.telefonoCliente = QStringLiteral("55%1").arg(10000000 + i);
        if (i % 5 == 0) {
            v.nombreMesa = QStringLiteral("Mesa %1").arg(i % 30);
        }
        if (i % 4 == 0) {
            v.estadoVenta = domain::EstadoVenta::pagada;
        }
        // Some come from the consumer app and carry the platform's logo.
        if (i % 7 == 3) {
            v.origenVenta = QStringLiteral("b2c");
        }
        domain::DetalleVenta linea;
        linea.idProducto = QStringLiteral("p%1").arg(i % 40);
        v.detalles = {linea, linea};
        lista.push_back(std::move(v));
    }
    return lista;
}

} // namespace korvel::bench
