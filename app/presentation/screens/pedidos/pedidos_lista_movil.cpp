/*
 * Puts the filters and the order cards into one scrolling page and shows a second copy of the
 * filters fixed at the top once the first one has scrolled up to the edge. The cards' view is made
 * as tall as its rows by ajustarLista, so the outer area does the scrolling. When the provider
 * changes, the filters are rebuilt first, then the list is measured, then the copy is placed,
 * because each step uses the heights left by the one before. An event filter turns pointer drags
 * into scrolling, pull to refresh and cancelled clicks.
 */
#include "app/presentation/screens/pedidos/pedidos_lista_movil.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/screens/pedidos/pedidos_screen_reglas.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_lista.h"
#include "app/presentation/screens/pedidos/widgets/pedidos_controles.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace korvel::ui {

namespace reglas = pedidos_pantalla;

// _lista is read from the member _partes because the parameter has already been moved from. This
// relies on _partes being declared before _lista in the class.
PedidosListaMovil::PedidosListaMovil(PedidosProvider* provider, Partes partes, QWidget* parent)
    : QWidget(parent), _provider(provider), _partes(std::move(partes)), _lista(_partes.lista) {
    setObjectName(QStringLiteral("PedidosListaMovil"));
    auto* exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(0, 0, 0, 0);
    _desplazable = new QScrollArea;
    _desplazable->setObjectName(QStringLiteral("desplazablePedidos"));
    _desplazable->setWidgetResizable(true);
    _desplazable->setFrameShape(QFrame::NoFrame);
    _desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _desplazable->setStyleSheet(QStringLiteral("QScrollArea, #contenidoPedidos { background: transparent; }") +
                                core::AppTheme::scrollBarStyleSheet(false));
    auto* contenido = new QWidget;
    contenido->setObjectName(QStringLiteral("contenidoPedidos"));
    _columna = new QVBoxLayout(contenido);
    _columna->setContentsMargins(0, 12, 0, 0);
    _columna->setSpacing(0);
    _indicador = new QLabel(QStringLiteral("Actualizando pedidos…"));
    _indicador->setObjectName(QStringLiteral("indicadorRefrescoPedidos"));
    _indicador->setAlignment(Qt::AlignCenter);
    _indicador->setFixedHeight(28);
    _indicador->setStyleSheet(
        QStringLiteral("color: %1; font-size: 13px; background: transparent;").arg(core::brand::primary.name()));
    _indicador->hide();
    _bloque = new QWidget;
    _bloque->setObjectName(QStringLiteral("bloqueFiltros"));
    // The block and its copy start with an empty layout; reconstruirFiltros fills both.
    new QVBoxLayout(_bloque);
    _bloque->layout()->setContentsMargins(0, 0, 0, 0);
    auto* margen = new QWidget;
    auto* fila = new QHBoxLayout(margen);
    fila->setContentsMargins(18, 0, 18, 0);
    fila->addWidget(_lista);
    _columna->addWidget(_indicador);
    _columna->addWidget(_partes.superior);
    _columna->addSpacing(10);
    _columna->addWidget(_bloque);
    _columna->addWidget(margen);
    _columna->addStretch();
    _desplazable->setWidget(contenido);
    exterior->addWidget(_desplazable);

    // The copy lies on the page's background, over the orders that pass beneath it.
    _copia = new QWidget(this);
    _copia->setObjectName(QStringLiteral("copiaFiltros"));
    _copia->setAttribute(Qt::WA_StyledBackground);
    _copia->setStyleSheet(QStringLiteral("#copiaFiltros { background: %1; }").arg(core::brand::panelBackground.name()));
    new QVBoxLayout(_copia);
    _copia->layout()->setContentsMargins(0, 0, 0, 0);
    // Hidden until situarCopia finds the original block at the top edge.
    _copia->hide();
    _sombra = new QGraphicsDropShadowEffect(_copia);
    _sombra->setOffset(0, 2);
    _sombra->setEnabled(false);
    _copia->setGraphicsEffect(_sombra);
    _animacion = new QVariantAnimation(this);
    _animacion->setDuration(200);
    connect(_animacion, &QVariantAnimation::valueChanged, this, [this](const QVariant& valor) {
        // The value runs from 0, flat, to 1, raised. Halfway the blur is 4 and the colour's second
        // argument is 35; at 0 the effect is switched off altogether.
        const double t = valor.toDouble();
        _sombra->setEnabled(t > 0);
        _sombra->setBlurRadius(8 * t);
        _sombra->setColor(theme::color(theme::Rol::tinta, static_cast<int>(70 * t)));
    });

    // The cards' view shows them all; the page scrolls instead.
    auto* vista = _lista->lista();
    vista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vista->setAutoScroll(false);
    vista->viewport()->installEventFilter(this);
    _desplazable->viewport()->installEventFilter(this);
    // The range is followed as well as the value, since a change in the content's height can move
    // the filter block without any scrolling.
    connect(_desplazable->verticalScrollBar(), &QScrollBar::valueChanged, this, &PedidosListaMovil::alDesplazar);
    connect(_desplazable->verticalScrollBar(), &QScrollBar::rangeChanged, this, &PedidosListaMovil::situarCopia);
    if (_provider) {
        // After the list has read the board.
        connect(_provider, &PedidosProvider::changed, this, [this] {
            reconstruirFiltros();
            ajustarLista();
            situarCopia();
        });
    }
    // The copy is not placed here, as the page has no final size yet; the resize event does it.
    reconstruirFiltros();
    ajustarLista();
}

// The filters are replaced only when the block's height for the current tab and subfilter changes.
// Otherwise the widgets stay, and with them the text being typed and its focus.
void PedidosListaMovil::reconstruirFiltros() {
    if (!_provider || !_partes.crearFiltros) {
        return;
    }
    const auto& f = _provider->filtros();
    const int alto = reglas::alturaBloqueFijo(f.tab, f.subFiltro);
    if (_alturaFiltros == alto) {
        return;
    }
    _alturaFiltros = alto;
    if (_partes.alCambiarFiltros) {
        _partes.alCambiarFiltros();
    }
    // The factory is called once for each holder, so both get their own equal set of filters. Only
    // direct children are discarded, because their descendants go with them.
    for (QWidget* dueno : {_bloque, _copia}) {
        for (auto* viejo : dueno->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            descartarWidget(viejo);
        }
        dueno->setFixedHeight(alto);
        dueno->layout()->addWidget(_partes.crearFiltros());
    }
    enlazarBusquedas();
}

// Does nothing unless both blocks have a search box. Runs after each rebuild because the new boxes
// start without connections.
void PedidosListaMovil::enlazarBusquedas() {
    auto* original = _bloque->findChild<PedidosSearchBox*>();
    auto* copia = _copia->findChild<PedidosSearchBox*>();
    if (original == nullptr || copia == nullptr) {
        return;
    }
    // One search: what is typed in one copy shows in the other.
    const auto espejo = [](QLineEdit* desde, QLineEdit* hacia) {
        connect(desde, &QLineEdit::textChanged, hacia, [hacia](const QString& texto) {
            // The comparison ends the echo: the text set in one box makes it signal back, and the
            // other already has the same text. It also avoids a setText that would move the
            // cursor.
            if (hacia->text() != texto) {
                hacia->setText(texto);
            }
        });
    };
    espejo(original->campo(), copia->campo());
    espejo(copia->campo(), original->campo());
}

// Gives the cards' view the height of its content, so it has nothing to scroll by itself. In any
// state other than "lista" the content counts as 0 and the minimum height decides.
void PedidosListaMovil::ajustarLista() {
    auto* vista = _lista->lista();
    int contenido = 0;
    if (_lista->estadoMostrado() == QLatin1String("lista") && vista->model() != nullptr) {
        // Forces the layout now; the view would otherwise put it off and the rectangle of the last
        // row could be out of date.
        vista->doItemsLayout();
        const int filas = vista->model()->rowCount();
        if (filas > 0) {
            // bottom() is the last pixel inside the rectangle, hence the 1. The rectangle is
            // relative to the viewport, so the scroll offset is added: a bottom of 1199 with no
            // offset gives 1200.
            contenido = vista->visualRect(vista->model()->index(filas - 1, 0)).bottom() + 1 +
                        vista->verticalScrollBar()->value();
        }
    }
    // The rows the list body shows around the cards (refreshing, loading the next page).
    int filasVecinas = 0;
    if (auto* columna = vista->parentWidget()->layout()) {
        for (int i = 0; i < columna->count(); ++i) {
            QWidget* w = columna->itemAt(i)->widget();
            if (w != nullptr && w != vista && !w->isHidden()) {
                // The hint is held within the widget's limits: a row with a hint of 20 and a fixed
                // height of 28 counts as 28.
                filasVecinas += std::clamp(w->sizeHint().height(), w->minimumHeight(), w->maximumHeight());
            }
        }
    }
    // At least the height under the filter block, so the copy stays while a search shortens the list and an empty
    // state still sits under the filters.
    const int minimo = std::max(0, _desplazable->viewport()->height() - _bloque->height());
    // With a viewport of 700 and filters of 120 the minimum is 580. Cards of 300 and a
    // neighbouring row of 40 need only 340, so the list gets 580 and the view 540.
    const int alto = std::max(minimo, contenido + filasVecinas);
    vista->setFixedHeight(alto - filasVecinas);
    _lista->setFixedHeight(alto);
}

// The rule is told whether a page is already loading and whether more remain, as this runs at
// every step of the scroll.
void PedidosListaMovil::alDesplazar(int valor) {
    if (_provider && reglas::pideSiguientePagina(valor, _desplazable->verticalScrollBar()->maximum(),
                                                 _provider->cargandoSiguientePagina(), _provider->hayMasPaginas())) {
        _provider->cargarSiguientePagina();
    }
    situarCopia();
}

// Compares the original block's top with the viewport's. At 0 the copy already covers it, and only
// beyond that does it get a shadow, once orders pass beneath.
void PedidosListaMovil::situarCopia() {
    auto* vp = _desplazable->viewport();
    const int tope = _bloque->mapTo(vp, QPoint(0, 0)).y();
    const bool ver = tope <= 0;
    _copia->setGeometry(QRect(vp->mapTo(this, QPoint(0, 0)), QSize(vp->width(), _bloque->height())));
    // True only when the copy has to change state: it should show and is hidden, or the reverse.
    if (ver == _copia->isHidden()) {
        // The search being typed follows to the copy that shows.
        auto* foco = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QWidget* desde = ver ? _bloque : _copia;
        QWidget* hacia = ver ? _copia : _bloque;
        if (ver) {
            _copia->show();
            _copia->raise();
        }
        // The focus moves between showing and hiding. A hidden field cannot take it, and hiding
        // the field that has it would send it elsewhere. The twin is found by object name, which
        // both sets share.
        if (foco != nullptr && desde->isAncestorOf(foco)) {
            if (auto* gemelo = hacia->findChild<QLineEdit*>(foco->objectName())) {
                gemelo->setFocus();
                gemelo->setCursorPosition(foco->cursorPosition());
            }
        }
        if (!ver) {
            _copia->hide();
        }
    }
    elevar(ver && tope < 0);
}

void PedidosListaMovil::elevar(bool elevada) {
    if (elevada == _elevada) {
        return;
    }
    _elevada = elevada;
    // A change of direction halfway goes on from the current value, for example from 0.4 back to
    // 0, so the shadow does not jump. The value is read before the animation is stopped and
    // restarted.
    const QVariant actual =
        _animacion->state() == QAbstractAnimation::Running ? _animacion->currentValue() : QVariant(elevada ? 0.0 : 1.0);
    _animacion->stop();
    _animacion->setStartValue(actual);
    _animacion->setEndValue(elevada ? 1.0 : 0.0);
    _animacion->start();
}

void PedidosListaMovil::tirarParaRefrescar() {
    // One refresh at a time: further pulls are ignored until the running one has finished.
    if (_refrescando || !_partes.refrescar) {
        return;
    }
    _refrescando = true;
    _indicador->show();
    QPointer<PedidosListaMovil> yo(this);
    // The continuation runs in the thread of this object, so it may touch widgets. The page itself
    // can be gone by then, which the QPointer checks.
    QObject* contexto = _provider ? static_cast<QObject*>(_provider.data()) : qApp;
    _partes.refrescar().then(contexto, [yo] {
        if (yo) {
            yo->_refrescando = false;
            yo->_indicador->hide();
        }
    });
}

// Ends the press the view has already seen with a release outside its area, so no card takes it as
// a click. The flag lets this event through the filter, which would otherwise handle it as part of
// a drag.
void PedidosListaMovil::anularClic(QWidget* vista, const QPointF& global) {
    _anulando = true;
    const QPointF fuera(-1, -1);
    QMouseEvent suelta(QEvent::MouseButtonRelease, fuera, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vista, &suelta);
    _anulando = false;
}

bool PedidosListaMovil::eventFilter(QObject* watched, QEvent* event) {
    auto* tarjetas = _lista->lista()->viewport();
    if (_anulando || (watched != tarjetas && watched != _desplazable->viewport())) {
        return QWidget::eventFilter(watched, event);
    }
    auto* barra = _desplazable->verticalScrollBar();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            // Global coordinates, because the cards move under the pointer while the page scrolls
            // and a local position would move with them.
            _arrastre = Arrastre{e->globalPosition().y(), barra->value()};
        }
        break;
    }
    case QEvent::MouseMove: {
        const auto* e = static_cast<QMouseEvent*>(event);
        if (!_arrastre || !(e->buttons() & Qt::LeftButton)) {
            break;
        }
        const double dy = e->globalPosition().y() - _arrastre->desdeY;
        // Below the system's drag distance the movement still counts as part of a click and goes
        // on to the view.
        if (!_arrastre->moviendo && std::abs(dy) < QApplication::startDragDistance()) {
            break;
        }
        // The page follows the pointer; pulled far enough past its top, it refreshes once per drag.
        _arrastre->moviendo = true;
        // Starting at 200, a pull of 50 downwards gives 150. Starting at 30, a pull of 100 gives
        // -70: the bar stops at 0, but the refresh rule receives the -70.
        const int destino = _arrastre->desdeValor - static_cast<int>(dy);
        barra->setValue(destino);
        if (reglas::tiroRefresca(destino) && !_arrastre->refrescado) {
            _arrastre->refrescado = true;
            tirarParaRefrescar();
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // The drag is cleared at every release, whether it moved or not, so the next press starts
        // anew.
        const auto arrastre = std::exchange(_arrastre, std::nullopt);
        if (arrastre && arrastre->moviendo) {
            if (watched == tarjetas) {
                anularClic(tarjetas, static_cast<QMouseEvent*>(event)->globalPosition());
            }
            return true;
        }
        break;
    }
    case QEvent::Resize:
        // For the cards only a change of width counts. ajustarLista sets their height itself, so
        // reacting to that too would make it call itself again and again. The work is queued to
        // run after the current resize has been handled.
        if (watched == _desplazable->viewport() ||
            static_cast<QResizeEvent*>(event)->size().width() != static_cast<QResizeEvent*>(event)->oldSize().width()) {
            // Card heights follow the width; the least height follows the page's.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    ajustarLista();
                    situarCopia();
                },
                Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void PedidosListaMovil::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The copy is in no layout, so it has to be placed by hand at each new size.
    situarCopia();
}

void PedidosListaMovil::wheelEvent(QWheelEvent* event) {
    // Wheel events that reach the page, such as those over the fixed copy outside the scroll area,
    // scroll the list all the same.
    QApplication::sendEvent(_desplazable->verticalScrollBar(), event);
}

} // namespace korvel::ui
