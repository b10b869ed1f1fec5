/*
 * Places child widgets as a grid of equal tiles or as a list with individual heights. All the
 * geometry lives in colocar(), which returns the height needed for a width and moves the cards
 * only when asked to. heightForWidth() and sizeHint() use it to measure; setTarjetas(),
 * setRejilla() and resizeEvent() use it to apply.
 */
#include "app/presentation/widgets/rejilla_tarjetas.h"

#include <algorithm>

namespace korvel::ui {

RejillaTarjetas::RejillaTarjetas(Medidas medidas, QWidget* parent) : QWidget(parent), _m(medidas) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// The new list must not reuse a card of the old one, since each old card is scheduled for deletion
// here.
void RejillaTarjetas::setTarjetas(std::vector<QWidget*> tarjetas) {
    for (QWidget* vieja : _tarjetas) {
        // A card may be the sender of what rebuilt the list: it goes later, but leaves the list now.
        vieja->hide();
        vieja->setParent(nullptr);
        vieja->deleteLater();
    }
    _tarjetas = std::move(tarjetas);
    for (QWidget* t : _tarjetas) {
        t->setParent(this);
        t->show();
    }
    colocar(width(), true);
    updateGeometry();
}

void RejillaTarjetas::setRejilla(bool rejilla) {
    if (_rejilla == rejilla) {
        return;
    }
    _rejilla = rejilla;
    colocar(width(), true);
    updateGeometry();
}

QSize RejillaTarjetas::sizeHint() const {
    // At least 320, so the hint stays usable while the widget is still narrow.
    const int ancho = std::max(width(), 320);
    return {ancho, heightForWidth(ancho)};
}

int RejillaTarjetas::heightForWidth(int ancho) const {
    // The cast is sound because colocar() changes neither members nor cards when aplicar is false.
    return const_cast<RejillaTarjetas*>(this)->colocar(ancho, false);
}

void RejillaTarjetas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int alto = colocar(width(), true);
    // A higher minimum makes the widget grow and brings another resize; at the same width the
    // heights then match and it stops.
    if (alto != height()) {
        setMinimumHeight(alto);
    }
}

int RejillaTarjetas::colocar(int ancho, bool aplicar) {
    if (_tarjetas.empty()) {
        return 0;
    }
    if (!_rejilla) {
        const int interior = std::max(0, ancho - 2 * _m.margenLista);
        int y = _m.margenLista;
        for (QWidget* t : _tarjetas) {
            const int alto = t->hasHeightForWidth() ? t->heightForWidth(interior) : t->sizeHint().height();
            if (aplicar) {
                t->setGeometry(_m.margenLista, y, interior, alto);
            }
            y += alto + _m.separacionLista;
        }
        if (aplicar) {
            _columnas = 1;
        }
        // Swaps the gap after the last card for the bottom margin. Two cards of 100 with margin 16
        // and gap 12 leave y at 240, and the result is 244.
        return y - _m.separacionLista + _m.margenLista;
    }
    const int interior = std::max(0, ancho - 2 * _m.margenRejilla);
    const int paso = _m.anchoMaximo + _m.separacionRejilla;
    // Rounds up to keep tiles within anchoMaximo: with 480 and a gap of 16, an interior of 976
    // gives 2 tiles of 480, and 977 gives 3 of 315.
    const int columnas = std::max(1, (interior + _m.separacionRejilla + paso - 1) / paso);
    const int anchoTile = (interior - (columnas - 1) * _m.separacionRejilla) / columnas;
    const int filas = (static_cast<int>(_tarjetas.size()) + columnas - 1) / columnas;
    if (aplicar) {
        _columnas = columnas;
        for (std::size_t i = 0; i < _tarjetas.size(); ++i) {
            const int fila = static_cast<int>(i) / columnas;
            const int columna = static_cast<int>(i) % columnas;
            _tarjetas[i]->setGeometry(_m.margenRejilla + columna * (anchoTile + _m.separacionRejilla),
                                      _m.margenRejilla + fila * (_m.altoTile + _m.separacionRejilla), anchoTile,
                                      _m.altoTile);
        }
    }
    return 2 * _m.margenRejilla + filas * _m.altoTile + (filas - 1) * _m.separacionRejilla;
}

} // namespace korvel::ui
