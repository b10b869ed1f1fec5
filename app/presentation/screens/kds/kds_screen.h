#pragma once

#include "app/presentation/screens/kds/kds_board.h"

namespace korvel::ui {

// The kitchen board of a phone-sized window: one station's tickets as cards in a column, the kitchen view and,
// for viewers not locked to the kitchen, the hand-over view ("Entrega"); the last finished tickets one scroll up.
class KdsScreen : public KdsBoard {
    Q_OBJECT
public:
    // `menu`: opens the side drawer (given only where the screen is the home screen of a cook or a pinned device).
    explicit KdsScreen(KdsServicios servicios, std::function<void()> menu = {}, QWidget* parent = nullptr)
        : KdsBoard(Forma::columna, std::move(servicios), std::move(menu), parent) {}

    // 0: history, 1: active tickets.
    int paginaVertical() const { return pagina(); }
    void setPaginaVertical(int p) { setPagina(p); }
    QListView* listaActiva() const { return activa(); }
    QListView* listaHistorial() const { return historial(); }
    KdsCardDelegate* delegado() const { return delegadoActivo(); }
};

} // namespace korvel::ui
