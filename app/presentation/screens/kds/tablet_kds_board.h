#pragma once

#include "app/presentation/screens/kds/kds_board.h"

namespace korvel::ui {

// The kitchen board of the counter and tablet shell: the live tickets as 340-wide cards in a row, the last
// finished ones on a page to the left, round buttons to scroll the row.
class TabletKdsBoard : public KdsBoard {
    Q_OBJECT
public:
    explicit TabletKdsBoard(KdsServicios servicios, QWidget* parent = nullptr)
        : KdsBoard(Forma::fila, std::move(servicios), {}, parent) {}

    QListView* filaActiva() const { return activa(); }
    QListView* filaHistorial() const { return historial(); }
};

} // namespace korvel::ui
