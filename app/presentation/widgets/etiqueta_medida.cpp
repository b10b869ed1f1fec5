/*
 * Answers the label's size questions from kept results. Each query first builds a fresh key from
 * the label's current properties and compares it with the stored one; a difference drops the hints
 * and the heights, and QLabel then computes what is asked for. The kept state is mutable because
 * the size functions are const.
 */
#include "app/presentation/widgets/etiqueta_medida.h"

#include <QPixmap>

namespace korvel::ui {

bool EtiquetaMedida::Clave::operator==(const Clave& otra) const {
    return margen == otra.margen && sangria == otra.sangria && alineacion == otra.alineacion && ajuste == otra.ajuste &&
           formato == otra.formato && marco == otra.marco && imagen == otra.imagen && maxima == otra.maxima &&
           politica == otra.politica && margenes == otra.margenes && texto == otra.texto && fuente == otra.fuente;
}

void EtiquetaMedida::comprobarClave() const {
    // The font and margins a style sheet gives are known only once the label is polished.
    ensurePolished();
    Clave ahora;
    ahora.texto = text();
    ahora.fuente = font();
    ahora.margenes = contentsMargins();
    ahora.marco = frameWidth();
    ahora.maxima = maximumSize();
    ahora.margen = margin();
    ahora.sangria = indent();
    ahora.alineacion = static_cast<int>(alignment());
    ahora.ajuste = wordWrap();
    ahora.formato = static_cast<int>(textFormat());
    ahora.politica = sizePolicy();
    ahora.imagen = pixmap().cacheKey();
    // _medida is false until the first check, so a default key that happens to match never passes
    // for a measured one.
    if (_medida && ahora == _clave) {
        return;
    }
    _clave = std::move(ahora);
    _medida = true;
    _conSugeridas = false;
    // Width -1 marks a free slot.
    _altos.fill({-1, 0});
    _siguienteAlto = 0;
}

QSize EtiquetaMedida::minimumSizeHint() const {
    comprobarClave();
    if (!_conSugeridas) {
        _minima = QLabel::minimumSizeHint();
        _sugerida = QLabel::sizeHint();
        _conSugeridas = true;
    }
    return _minima;
}

QSize EtiquetaMedida::sizeHint() const {
    // Called for its side effect: afterwards both hints are current.
    minimumSizeHint();
    return _sugerida;
}

int EtiquetaMedida::heightForWidth(int ancho) const {
    comprobarClave();
    for (const auto& [medido, alto] : _altos) {
        if (medido == ancho) {
            return alto;
        }
    }
    const int alto = QLabel::heightForWidth(ancho);
    _altos[static_cast<std::size_t>(_siguienteAlto)] = {ancho, alto};
    // The slots form a ring: after four widths, a fifth overwrites the oldest.
    _siguienteAlto = (_siguienteAlto + 1) % static_cast<int>(_altos.size());
    return alto;
}

} // namespace korvel::ui
