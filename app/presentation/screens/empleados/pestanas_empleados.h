#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace korvel::ui {

// What a staff-screen tab page is built with.
struct ContextoPestanaEmpleados {
    QString idNegocio; // may be empty
    bool esAdministrador = false;
};

using FabricaPestanaEmpleados = std::function<QWidget*(const ContextoPestanaEmpleados&)>;

// A tab of the staff screen that another feature builds. The screen keeps the order; the page is built the
// first time its tab is shown.
struct PestanaEmpleados {
    QString id;
    QString titulo;
    FabricaPestanaEmpleados fabrica;
};

// The ids of the tabs the staff screen holds a place for.
namespace pestana_empleados {
inline const QString asistencias = QStringLiteral("asistencias");
inline const QString nominas = QStringLiteral("nominas");
} // namespace pestana_empleados

// Start-up registers a tab; until then the screen shows a labelled placeholder in its place. A second
// registration of the same id replaces the first.
void registrarPestanaEmpleados(PestanaEmpleados pestana);
void quitarPestanaEmpleados(const QString& id);
std::optional<PestanaEmpleados> pestanaEmpleadosRegistrada(const QString& id);

// "Vincular Dispositivo" in the staff screen's title bar shows once the device-linking feature registers its
// dialog here; empty clears it.
void registrarAbridorVinculacion(std::function<void(QWidget* sobre)> abrir);
std::function<void(QWidget* sobre)> abridorVinculacion();

} // namespace korvel::ui
