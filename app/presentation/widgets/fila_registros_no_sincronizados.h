#pragma once

#include <QString>

#include <functional>
#include <memory>

class QPushButton;

namespace korvel::ui {

class RegistrosNoSincronizadosProvider;

// The row that leads an administrator to "Registros no sincronizados": a warning icon, the title and the count,
// shown only while the backend refused something. On the drawer's dark ground or on a light page; `alTocar`
// opens the screen.
QPushButton* crearFilaRegistrosNoSincronizados(const std::shared_ptr<RegistrosNoSincronizadosProvider>& registros,
                                               bool oscura, std::function<void()> alTocar);

} // namespace korvel::ui
