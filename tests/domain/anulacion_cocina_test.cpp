// Which lines a cancellation ticket tells the kitchen to stop: none once the order had left the kitchen, else the
// ones neither the order nor its kitchen ticket shows finished.

#include "app/domain/services/anulacion_cocina.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

DetalleVenta linea(const QString& id, bool preparado = false) {
    DetalleVenta d;
    d.idDetalle = id;
    d.cantidad = 1;
    d.precioUnitario = 10.5;
    d.subtotal = 10.5;
    d.preparado = preparado;
    return d;
}

QStringList ids(const std::vector<DetalleVenta>& lineas) {
    QStringList r;
    for (const auto& l : lineas) {
        r << l.idDetalle;
    }
    return r;
}

TEST(AnulacionCocina, OnlyTheLinesTheKitchenHasNotFinishedAreStopped) {
    const std::vector<DetalleVenta> lineas = {linea("a"), linea("b", true), linea("c")};
    const struct {
        EstadoPedido antes;
        std::optional<QStringList> terminadas;
        QStringList esperadas;
    } casos[] = {
        {EstadoPedido::recibido, std::nullopt, {"a", "c"}},
        {EstadoPedido::enPreparacion, QStringList{"c"}, {"a"}},
        {EstadoPedido::enPreparacion, QStringList{}, {"a", "c"}},
        {EstadoPedido::preparado, std::nullopt, {}},
        {EstadoPedido::enCamino, std::nullopt, {}},
        {EstadoPedido::repartidorEnPuerta, std::nullopt, {}},
        {EstadoPedido::entregado, QStringList{}, {}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ids(lineasPorAnularEnCocina(c.antes, lineas, c.terminadas)), c.esperadas)
            << toWire(c.antes).toStdString();
    }
}

} // namespace
} // namespace korvel::domain
