#pragma once

// The cut history's list as its screen sets it up (its cards paint their whole rows on the list's backdrop), with the
// cards' delegate counting what it painted, shown and exposed, for the benchmarks that hand it a page and time the
// repaint.

#include "app/presentation/screens/caja/historial_cortes_screen.h"
#include "app/presentation/widgets/lista_tarjetas.h"
#include "bench/support/pantalla_expuesta.h"

#include <vector>

namespace korvel::bench {

struct ListaDeCortes {
    ui::HistorialCortesModel modelo;
    ui::ListaTarjetas lista{theme::Rol::superficieApagada};
    DelegadoContado<ui::CorteCardDelegate>* tarjetas = new DelegadoContado<ui::CorteCardDelegate>(&lista);

    ListaDeCortes() {
        lista.setModel(&modelo);
        lista.setItemDelegate(tarjetas);
        lista.setUniformItemSizes(true);
        lista.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        lista.resize(800, 700);
        exponer(lista);
    }

    // The page handed to the list, laid out and its visible cards painted.
    void mostrar(std::vector<domain::CorteCaja> cortes) {
        modelo.setCortes(std::move(cortes));
        lista.doItemsLayout();
        lista.viewport()->repaint();
    }
};

} // namespace korvel::bench
