/*
 * Puts the fleet staff view in a page stack and lays a scrim with the side drawer over it. The
 * view's menu callback shows the scrim; picking an entry hides it and then navigates from the page
 * on top of the stack. The drawer is a child of the scrim, so both appear and vanish together.
 */
#include "app/presentation/screens/empleados/flotilla/flotilla_raiz.h"

#include "app/presentation/navigation/drawer_navigation.h"
#include "app/presentation/navigation/pos_nav_items.h"
#include "app/presentation/widgets/drawer/drawer_scrim.h"
#include "app/presentation/widgets/page_stack.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace korvel::ui {

FlotillaRaiz::FlotillaRaiz(FlotillaEmpleadosView::Servicios servicios, std::function<DrawerState()> cajon,
                           QWidget* parent)
    : QWidget(parent), _estado(std::move(cajon)) {
    setObjectName(QStringLiteral("FlotillaRaiz"));
    // Replaces any callback the caller set, and must come before servicios is moved into the view.
    servicios.abrirMenu = [this] { abrirCajon(); };
    _vista = new FlotillaEmpleadosView(std::move(servicios));
    _pila = new PageStack(_vista, this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(_pila);
    _scrim = new DrawerScrim(this, [this] { cerrarCajon(); });
    _drawer = new KorvelDrawer(_estado ? _estado() : DrawerState{}, _scrim);
    connect(_drawer, &KorvelDrawer::entrySelected, this, [this](const QString& id) {
        cerrarCajon();
        // Read again at each pick, so the role and business are the current ones, not those the
        // drawer was built with.
        const DrawerState estado = _estado ? _estado() : DrawerState{};
        NavigationContext contexto;
        contexto.rol = actingRole(estado.rolOperador, estado.rolPerfil);
        contexto.admin = isAdministrator(contexto.rol);
        contexto.idNegocio = estado.idNegocio;
        handleDrawerNavigation(_pila->top(), id, contexto);
    });
    _scrim->hide();
}

void FlotillaRaiz::abrirCajon() {
    _scrim->setGeometry(rect());
    _drawer->setGeometry(0, 0, KorvelDrawer::kWidth, height());
    _scrim->raise();
    _scrim->show();
}

void FlotillaRaiz::cerrarCajon() {
    _scrim->hide();
}

bool FlotillaRaiz::cajonAbierto() const {
    return _scrim->isVisible();
}

void FlotillaRaiz::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A hidden scrim can keep an old size, because abrirCajon sets both geometries before showing
    // it.
    if (_scrim->isVisible()) {
        _scrim->setGeometry(rect());
        _drawer->setGeometry(0, 0, KorvelDrawer::kWidth, height());
    }
}

} // namespace korvel::ui
