#pragma once

#include "app/domain/entities/catalogo/producto.h"

#include <QMap>
#include <QString>

#include <optional>
#include <vector>

namespace korvel::ui {

// The texts of one product row's quick price fields, kept apart from the row's widget so that scrolling the
// list (which builds and drops row widgets) never loses what the owner typed.
struct TextosPrecioRapido {
    QString base;
    std::vector<QString> variantes;                            // in the product's variant order
    std::vector<QString> paquetes;                             // in the product's package order
    QMap<QString, QMap<QString, QString>> paquetesPorVariante; // package id -> variant id -> text
    bool editado = false;

    // The starting texts: prices with two decimals; a package's own price only when above 0.
    static TextosPrecioRapido de(const domain::Producto& producto);
    // The texts stay while the product keeps its id, base price and numbers of variants and packages.
    static bool sigueValido(const domain::Producto& antes, const domain::Producto& ahora);
};

// What a quick save hands to `actualizarPreciosRapido`.
struct PreciosRapidos {
    double base = 0.0;
    std::optional<std::vector<domain::ProductoPaquete>> paquetes;
    std::optional<std::vector<domain::ProductoVariante>> variantes;
};

namespace precio_rapido {

// A typed price: trimmed, "," read as ".", to the centavo; none when it does not read as a number.
std::optional<double> leer(const QString& texto);
// The product with the row's texts: an unreadable or empty base or variant text keeps the old price; an empty
// package text prices the package automatically; an unreadable one keeps the old price.
PreciosRapidos construir(const domain::Producto& producto, const TextosPrecioRapido& textos);
// The hint of a package's own price field: "Auto" with variants, else quantity times the base price in whole pesos.
QString pistaPaquete(const domain::Producto& producto, const domain::ProductoPaquete& paquete);
// The hint of a per-variant package field: the variant's price times the quantity, in whole pesos.
QString pistaPaqueteVariante(const domain::ProductoVariante& variante, const domain::ProductoPaquete& paquete);

} // namespace precio_rapido

} // namespace korvel::ui
