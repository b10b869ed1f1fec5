/*
 * Keeps two function-local statics, a table of tabs by id and a single dialog opener, which the
 * register functions write and the getters read as copies. Nothing locks them.
 */
#include "app/presentation/screens/empleados/pestanas_empleados.h"

#include <QHash>

namespace korvel::ui {

namespace {

// GUI thread only, like the navigation table.
QHash<QString, PestanaEmpleados>& registro() {
    static QHash<QString, PestanaEmpleados> pestanas;
    return pestanas;
}

std::function<void(QWidget*)>& vinculacion() {
    static std::function<void(QWidget*)> abrir;
    return abrir;
}

} // namespace

void registrarAbridorVinculacion(std::function<void(QWidget* sobre)> abrir) {
    vinculacion() = std::move(abrir);
}

std::function<void(QWidget* sobre)> abridorVinculacion() {
    return vinculacion();
}

void registrarPestanaEmpleados(PestanaEmpleados pestana) {
    // Copied first because the insert moves `pestana`, and argument order is not fixed.
    const QString id = pestana.id;
    registro().insert(id, std::move(pestana));
}

void quitarPestanaEmpleados(const QString& id) {
    registro().remove(id);
}

std::optional<PestanaEmpleados> pestanaEmpleadosRegistrada(const QString& id) {
    const auto it = registro().constFind(id);
    // A tab with an empty `fabrica` counts as absent, so a returned tab can be built.
    if (it == registro().constEnd() || !it->fabrica) {
        return std::nullopt;
    }
    return *it;
}

} // namespace korvel::ui
