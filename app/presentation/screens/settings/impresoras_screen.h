#pragma once

#include "app/presentation/screens/settings/cocinas/impresoras_servicios.h"

#include <QFuture>
#include <QWidget>

class QTabWidget;

namespace korvel::ui {

class CocinasTab;

// "Impresoras y Estaciones": the printers of this device and the branch, the kitchen stations, the cash and
// kiosk stations and the ticket design, one tab each. It syncs printers, stations, modules and staff once
// on opening, on "Sincronizar todo" and on a tab's reload.
class ImpresorasScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTabImpresoras = 0;
    static constexpr int kTabCocinas = 1;

    // `tabInicial` is clamped to the five tabs.
    ImpresorasScreen(ImpresorasServicios servicios, int tabInicial = kTabImpresoras, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return _tabs; }
    CocinasTab* cocinas() const { return _cocinas; }

    enum class Sincronizacion {
        hecha,
        sinNegocio,
        fallida, // a part failed all the same; no message
    };
    QFuture<Sincronizacion> sincronizar();
    // "Sincronizar todo": the sync and its message.
    void sincronizarTodo();

private:
    ImpresorasServicios _s;
    QTabWidget* _tabs = nullptr;
    CocinasTab* _cocinas = nullptr;
};

} // namespace korvel::ui
