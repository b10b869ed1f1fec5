/*
 * Works out where tables and sections sit on the floor plan and which state a table takes from its
 * orders. The functions keep no state: they take values and hand back new ones, so a caller must
 * store the result itself. Positions are top-left corners in plan units, and sizes count towards
 * the far edges. The section rule snaps to the grid first and clamps afterwards, so the limits win
 * over the grid.
 */
#include "app/presentation/providers/mesas/mesas_reglas.h"

#include "app/core/utils/rounding.h"

#include <algorithm>
#include <cmath>

namespace korvel::ui::mesas {

using domain::EstadoPedido;
using domain::EstadoVenta;
using domain::Mesa;
using domain::MesaEstatus;
using domain::MesaForma;
using domain::SeccionArea;

QSizeF tamanoPorForma(MesaForma forma) {
    return forma == MesaForma::rectangular ? QSizeF(120, 70) : QSizeF(80, 80);
}

QPointF posicionNuevaMesa(QSizeF tamano, const std::vector<Mesa>& mesasDelArea, std::optional<QPointF> punto) {
    const double w = tamano.width();
    const double h = tamano.height();
    double x = 0;
    double y = 0;
    if (punto) {
        x = punto->x() - w / 2;
        y = punto->y() - h / 2;
    } else if (!mesasDelArea.empty()) {
        const Mesa& ultima = mesasDelArea.back();
        x = ultima.posX + ultima.ancho + 25;
        y = ultima.posY;
        // A last table at x 3450 that is 80 wide gives 3555, past the limit, so the new one starts
        // a row at x 2000, 25 below that table's bottom edge.
        if (x > 3500) {
            x = 2000;
            y = ultima.posY + ultima.alto + 25;
        }
    } else {
        x = kCentroPlano - w / 2;
        y = kCentroPlano - h / 2;
    }
    const auto sujetar = [&] {
        // For an 80 x 80 table this allows 20 to 4900. It runs again after each shift, because a
        // shift can cross the edge.
        x = std::clamp(x, 20.0, kLadoPlano - w - 20);
        y = std::clamp(y, 20.0, kLadoPlano - h - 20);
    };
    sujetar();
    for (int intento = 0; intento < 10; ++intento) {
        const bool encima = std::any_of(mesasDelArea.begin(), mesasDelArea.end(), [&](const Mesa& m) {
            return std::abs(m.posX - x) < 15 && std::abs(m.posY - y) < 15;
        });
        if (!encima) {
            break;
        }
        x += 25;
        y += 25;
        sujetar();
    }
    return {x, y};
}

namespace {

// 100 / 15 is 6.67, which rounds to 7 and gives 105.
double aRejilla(double valor) {
    return core::roundMoney(valor / kRejilla, 0) * kRejilla;
}

} // namespace

SeccionArea ajustarSeccion(SeccionArea s) {
    // The sides are settled before the position, whose upper limit depends on them. A side of 1000
    // snaps to 1005 and is clamped back to 1000, so a side at the maximum is off the grid.
    s.ancho = std::clamp(aRejilla(s.ancho), 60.0, 1000.0);
    s.alto = std::clamp(aRejilla(s.alto), 60.0, 1000.0);
    s.posX = std::clamp(aRejilla(s.posX), 0.0, kLadoPlano - s.ancho);
    s.posY = std::clamp(aRejilla(s.posY), 0.0, kLadoPlano - s.alto);
    return s;
}

QPointF moverDentro(QPointF pos, QSizeF tamano, double dx, double dy) {
    return {std::clamp(pos.x() + dx, 0.0, kLadoPlano - tamano.width()),
            std::clamp(pos.y() + dy, 0.0, kLadoPlano - tamano.height())};
}

std::optional<QRectF> cajaDelArea(const std::vector<Mesa>& mesas, const std::vector<SeccionArea>& secciones) {
    if (mesas.empty() && secciones.empty()) {
        return std::nullopt;
    }
    double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
    const auto incluir = [&](double x, double y, double w, double h) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x + w);
        maxY = std::max(maxY, y + h);
    };
    for (const auto& m : mesas) {
        incluir(m.posX, m.posY, m.ancho, m.alto);
    }
    for (const auto& s : secciones) {
        incluir(s.posX, s.posY, s.ancho, s.alto);
    }
    return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}

bool ventaActivaEnMesa(const domain::Venta& v) {
    if (v.estadoVenta == EstadoVenta::cancelada || v.estadoPedido == EstadoPedido::cancelado) {
        return false;
    }
    return !(v.estadoVenta == EstadoVenta::pagada && v.estadoPedido == EstadoPedido::entregado);
}

MesaEstatus estatusDesdeVentas(const QString& idMesa, const std::vector<domain::Venta>& ventas,
                               const std::optional<QString>& excluir) {
    bool quedan = false;
    for (const auto& v : ventas) {
        if (v.idMesa != idMesa || (excluir && v.idVenta == *excluir) || !ventaActivaEnMesa(v)) {
            continue;
        }
        // One active order awaiting payment decides the state at once, whatever the list order.
        // Other active orders, such as one paid but not delivered, give porLimpiar.
        if (v.estadoVenta == EstadoVenta::pendientePago) {
            return MesaEstatus::ocupada;
        }
        quedan = true;
    }
    return quedan ? MesaEstatus::porLimpiar : MesaEstatus::libre;
}

} // namespace korvel::ui::mesas
