/*
 * Answers the getters from members filled once in the constructor, so a key altered directly in
 * the preferences afterwards goes unnoticed. The display scale passes through one clamp both when
 * loaded and when set, which keeps the member in range whatever was stored.
 */
#include "app/presentation/providers/settings_provider.h"

#include "app/core/utils/rounding.h"

#include <algorithm>
#include <cmath>

namespace korvel::ui {

namespace {

QString clave(const char* key) {
    return QString::fromLatin1(key);
}

} // namespace

SettingsProvider::SettingsProvider(std::shared_ptr<platform::Preferences> preferences, QObject* parent)
    : QObject(parent), _preferences(std::move(preferences)) {
    _posColumns = static_cast<int>(_preferences->getInt(clave(kPosColumns)).value_or(3));
    _tarifaEnvioLlevar = _preferences->getDouble(clave(kTarifaEnvioLlevar)).value_or(0.0);
    _notificacionesSistemaAndroid = _preferences->getBool(clave(kNotificacionesAndroid)).value_or(true);
    _notificacionesSistemaEscritorio = _preferences->getBool(clave(kNotificacionesEscritorio)).value_or(true);
    _sonidoNotificacionesPOS = _preferences->getBool(clave(kSonidoNotificacionesPos)).value_or(true);
    // A stored scale outside the range is corrected in memory only; the preference keeps its old
    // value until a setter writes it.
    _appScale = SettingsProvider::clampAppScale(_preferences->getDouble(clave(kAppScale)).value_or(1.0));
}

void SettingsProvider::setTarifaEnvioLlevar(const QString& idNegocio, double tarifa) {
    _tarifaEnvioLlevar = tarifa;
    _preferences->setDouble(clave(kTarifaEnvioLlevar), tarifa);
    if (!idNegocio.isEmpty()) {
        // The constructor reads just the unsuffixed key, so this copy never feeds the member here.
        _preferences->setDouble(clave(kTarifaEnvioLlevar) + u'_' + idNegocio, tarifa);
    }
    emit changed();
}

void SettingsProvider::setNotificacionesSistemaEscritorio(bool value) {
    _notificacionesSistemaEscritorio = value;
    _preferences->setBool(clave(kNotificacionesEscritorio), value);
    emit changed();
}

void SettingsProvider::setSonidoNotificacionesPOS(bool value) {
    _sonidoNotificacionesPOS = value;
    _preferences->setBool(clave(kSonidoNotificacionesPos), value);
    emit changed();
}

double SettingsProvider::clampAppScale(double scale) {
    // Must precede the clamp: NaN compares false with both bounds, so std::clamp would hand it
    // back.
    if (!std::isfinite(scale)) {
        return 1.0;
    }
    return core::roundMoney(std::clamp(scale, 0.75, 1.25), 2);
}

void SettingsProvider::setAppScale(double scale) {
    const double normalizada = SettingsProvider::clampAppScale(scale);
    // Compared after normalising: at 1.25, a request for 1.4 clamps to 1.25 and stops here.
    if (std::abs(normalizada - _appScale) < 0.001) {
        return;
    }
    _appScale = normalizada;
    _preferences->setDouble(clave(kAppScale), normalizada);
    emit changed();
}

} // namespace korvel::ui
