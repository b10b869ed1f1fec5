/*
 * Wraps a QVariantAnimation from 0 to 1, storing each value as the progress before it signals it.
 * The started flag is set by both the normal start and a directly set progress, and is not cleared
 * again.
 */
#include "app/presentation/widgets/charts/entry_animation.h"

#include <algorithm>

namespace korvel::ui::charts {

EntryAnimation::EntryAnimation(int duracionMs, QObject* parent) : QObject(parent) {
    _animacion.setStartValue(0.0);
    _animacion.setEndValue(1.0);
    _animacion.setDuration(duracionMs);
    _animacion.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_animacion, &QVariantAnimation::valueChanged, this, [this](const QVariant& valor) {
        _progreso = valor.toDouble();
        emit avanzo(_progreso);
    });
}

void EntryAnimation::iniciar() {
    if (_iniciada) {
        return;
    }
    _iniciada = true;
    _animacion.start();
}

void EntryAnimation::setProgreso(double progreso) {
    // Marking the run as started makes a later iniciar() do nothing, so the progress set here
    // stays.
    _iniciada = true;
    _animacion.stop();
    _progreso = std::clamp(progreso, 0.0, 1.0);
    emit avanzo(_progreso);
}

} // namespace korvel::ui::charts
