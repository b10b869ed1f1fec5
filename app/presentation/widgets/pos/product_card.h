#pragma once

#include "app/core/theme/theme_roles.h"
#include "app/presentation/widgets/pos/product_card_values.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

namespace korvel::ui {

// Everything one product card shows, worked out before painting.
struct ProductCardView {
    QString nombre;
    QString iniciales;
    QString precio;
    InsigniaTarjeta insignia;
    int cantidad = 0;
    bool favorito = false;
    bool sinStock = false;
    bool pocoStock = false;
    bool compacta = false;                                // the grid's base count is 3
    bool tieneImagen = false;                             // the product has a picture address
    QImage imagen;                                        // decoded picture, null while loading or when it failed
    QColor color = theme::color(theme::Rol::panelOscuro); // price pill and add button
    QStringList etiquetasModificadores;
    bool resaltada = false; // keyboard focus
};

// One tile of the product grid, painted (a grid of thousands of cards has no widget per card).
class ProductCard {
public:
    static constexpr double kRadio = 16;

    static void paint(QPainter& painter, const QRectF& rect, const ProductCardView& vista);

    // Where the price goes in the picture box `foto`: its pill, the figures' pixel size and side padding, and
    // whether the add button fits beside it. A long price ("Desde $1,250") takes smaller figures, never an ellipsis.
    struct PildoraPrecio {
        QRectF pildora;
        int px = 15;
        double relleno = 8;
        bool conBoton = true;
    };
    static PildoraPrecio pildoraPrecio(const QRectF& foto, const ProductCardView& vista);
    // The quantity badge's text; empty below 1.
    static QString textoCantidad(int cantidad) { return cantidad < 1 ? QString() : QString::number(cantidad); }
};

} // namespace korvel::ui
