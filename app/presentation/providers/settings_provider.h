#pragma once

#include "app/platform/preferences/preferences.h"

#include <QObject>
#include <QString>

#include <memory>

namespace korvel::ui {

// The settings that belong to this device rather than to the business: product columns, the device copy
// of the take-away fee, the desktop notice and alert sound switches, and the display scale. Read once
// from the preferences at creation and written back one by one. Each setter keeps the new value, writes
// it, then notifies; a failed write reaches the caller with no notice. GUI thread only.
class SettingsProvider : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kPosColumns = "pos_columns";
    static constexpr const char* kTarifaEnvioLlevar = "tarifa_envio_llevar";
    static constexpr const char* kNotificacionesAndroid = "notificaciones_sistema_android";
    static constexpr const char* kNotificacionesEscritorio = "notificaciones_sistema_escritorio";
    static constexpr const char* kSonidoNotificacionesPos = "sonido_notificaciones_pos";
    static constexpr const char* kAppScale = "app_ui_scale";

    explicit SettingsProvider(std::shared_ptr<platform::Preferences> preferences, QObject* parent = nullptr);

    int posColumns() const { return _posColumns; }
    double tarifaEnvioLlevar() const { return _tarifaEnvioLlevar; }
    bool notificacionesSistemaAndroid() const { return _notificacionesSistemaAndroid; }
    bool notificacionesSistemaEscritorio() const { return _notificacionesSistemaEscritorio; }
    bool sonidoNotificacionesPOS() const { return _sonidoNotificacionesPOS; }
    double appScale() const { return _appScale; }

    // Also writes the business's own copy ("tarifa_envio_llevar_<id>") when the id is not empty.
    void setTarifaEnvioLlevar(const QString& idNegocio, double tarifa);
    void setNotificacionesSistemaEscritorio(bool value);
    void setSonidoNotificacionesPOS(bool value);
    // Normalised to 0.75-1.25 in hundredths; a change under 0.001 writes and notifies nothing.
    void setAppScale(double scale);
    void resetAppScale() { setAppScale(1.0); }
    // Within 0.75 to 1.25, to hundredths (halves away from zero); anything unreadable reads as 1.
    static double clampAppScale(double scale);

signals:
    void changed();

private:
    std::shared_ptr<platform::Preferences> _preferences;
    int _posColumns = 3;
    double _tarifaEnvioLlevar = 0.0;
    bool _notificacionesSistemaAndroid = true;
    bool _notificacionesSistemaEscritorio = true;
    bool _sonidoNotificacionesPOS = true;
    double _appScale = 1.0;
};

} // namespace korvel::ui
