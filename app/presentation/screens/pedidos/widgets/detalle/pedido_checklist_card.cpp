/*
 * Shows an errand's tasks as a list that can be ticked off. The ticks live only in this card, in a
 * vector parallel to the tasks, and are not written back to the order. A tap on a row goes through
 * its callback to alternar(), which flips one tick and has dibujar() rebuild the whole content.
 * Giving the card an order starts again with no ticks.
 */
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_checklist_card.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"
#include "app/presentation/screens/pedidos/widgets/agenda/agenda_ui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace korvel::ui {

using core::FontWeight;
using theme::Rol;

namespace {

// One task: a tap anywhere on it flips its tick.
class FilaTarea : public QWidget {
public:
    // The look is fixed here from `marcada`; a row never changes itself. After a tap the card
    // replaces it with a new row in the other state.
    FilaTarea(const QString& tarea, bool marcada, std::function<void()> alTocar) : _alTocar(std::move(alTocar)) {
        setObjectName(QStringLiteral("tarea"));
        setProperty("marcada", marcada);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(44);
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(0, 6, 0, 6);
        h->setSpacing(10);
        auto* caja = new QLabel;
        caja->setPixmap((marcada ? core::MaterialIcon("check_box") : core::MaterialIcon("check_box_outline_blank"))
                            .pixmap(22, marcada ? theme::color(Rol::primarioProfundo) : theme::color(Rol::textoPista)));
        h->addWidget(caja);
        auto* texto =
            agenda_ui::texto(tarea, 14, marcada ? FontWeight::regular : FontWeight::medium,
                             marcada ? theme::color(Rol::textoSecundario) : theme::color(Rol::textoPrincipal), true);
        texto->setObjectName(QStringLiteral("textoTarea"));
        QFont f = texto->font();
        f.setStrikeOut(marcada);
        texto->setFont(f);
        h->addWidget(texto, 1);
    }

protected:
    // Acts on release and only inside the row, so a press can be called off by dragging away. The
    // callback leads to this very row being discarded, so nothing may be added after it that
    // relies on the row still being on show.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _alTocar) {
            _alTocar();
        }
    }

private:
    std::function<void()> _alTocar;
};

} // namespace

// The layout must exist before setVenta(), which draws into it straight away.
PedidoChecklistCard::PedidoChecklistCard(const domain::Venta& venta, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("pedidoChecklistCard"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("QFrame#pedidoChecklistCard { background: %1; border: 1px solid %2; border-radius: 16px; }")
            .arg(theme::css(Rol::superficie), theme::css(Rol::borde)));
    _lista = new QVBoxLayout(this);
    _lista->setContentsMargins(18, 18, 18, 18);
    _lista->setSpacing(6);
    setVenta(venta);
}

// Sizes the ticks to the tasks, which is what makes indexing both with the same number valid in
// dibujar(). Setting the same order again also clears its ticks.
void PedidoChecklistCard::setVenta(const domain::Venta& venta) {
    _tareas = venta.itemsMandado;
    _marcadas.assign(static_cast<std::size_t>(_tareas.size()), false);
    dibujar();
}

// An index outside the list is ignored without redrawing.
void PedidoChecklistCard::alternar(int indice) {
    if (indice < 0 || indice >= static_cast<int>(_marcadas.size())) {
        return;
    }
    _marcadas[static_cast<std::size_t>(indice)] = !_marcadas[static_cast<std::size_t>(indice)];
    dibujar();
}

void PedidoChecklistCard::dibujar() {
    // The old content leaves the layout and is hidden at once, so it never shows beside the new
    // one. Its deletion has to wait for the event loop: when a tap brought us here, the row's
    // handler and its callback are still running inside that content.
    if (_contenido != nullptr) {
        _lista->removeWidget(_contenido);
        _contenido->hide();
        _contenido->deleteLater();
    }
    _contenido = new QWidget;
    auto* v = new QVBoxLayout(_contenido);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* titulo = new QHBoxLayout;
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("checklist").pixmap(20, theme::color(Rol::primarioProfundo)));
    titulo->addWidget(icono);
    auto* t = agenda_ui::texto(QStringLiteral("TAREAS DEL MANDADO (%1)").arg(_tareas.size()), 13, FontWeight::extraBold,
                               theme::color(Rol::primarioProfundo));
    t->setObjectName(QStringLiteral("tituloChecklist"));
    titulo->addWidget(t, 1);
    v->addLayout(titulo);
    v->addSpacing(8);
    // With no tasks the heading reads "(0)", this note takes the list's place and the loop below
    // does not run.
    if (_tareas.isEmpty()) {
        auto* fila = new QHBoxLayout;
        auto* i = new QLabel;
        i->setPixmap(core::MaterialIcon("info").pixmap(18, theme::color(Rol::textoSecundario)));
        fila->addWidget(i);
        auto* l = agenda_ui::texto(QStringLiteral("No se especificaron instrucciones en lista para este mandado."), 13,
                                   FontWeight::regular, theme::color(Rol::textoSecundario), true);
        l->setObjectName(QStringLiteral("sinTareas"));
        QFont f = l->font();
        f.setItalic(true);
        l->setFont(f);
        fila->addWidget(l, 1);
        v->addLayout(fila);
    }
    for (int i = 0; i < _tareas.size(); ++i) {
        // The hairline goes before every row but the first, so three tasks get two lines and none
        // at the edges.
        if (i > 0) {
            auto* linea = new QFrame;
            linea->setFixedHeight(1);
            linea->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(theme::css(Rol::lineaFina)));
            v->addWidget(linea);
        }
        // The index is captured by value, giving each row its own. Capturing `this` holds because
        // the rows are descendants of the card and go with it.
        v->addWidget(new FilaTarea(_tareas[i], _marcadas[static_cast<std::size_t>(i)], [this, i] { alternar(i); }));
    }
    _lista->addWidget(_contenido);
}

} // namespace korvel::ui
