/*
 * Combines three sources of input around one text field: key presses caught application-wide by a
 * filter object, the field's own events caught by eventFilter, and clicks on the two buttons.
 * Typing reaches the caller through alCambiar, while a clear made by the bar goes through
 * limpiarDesdeBarra to alLimpiar. Text and focus changes both end in actualizarEstado, which
 * restyles the field and repaints the frame according to the two flags behind activa().
 */
#include "app/presentation/widgets/pos/pos_search_bar.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/haptics.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolButton>

namespace korvel::ui {

namespace {

// Sees every key press of the application before its target does.
class AtajoGlobal : public QObject {
public:
    using Accion = std::function<bool(QObject*, QKeyEvent*)>;
    AtajoGlobal(Accion accion, QObject* parent) : QObject(parent), _accion(std::move(accion)) {
        qApp->installEventFilter(this);
    }
    ~AtajoGlobal() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // An application filter also sees presses sent to objects that are not widgets. Dropping
        // those makes the cast to QWidget in the constructor's action valid.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
            return false;
        }
        return _accion(watched, static_cast<QKeyEvent*>(event));
    }

private:
    Accion _accion;
};

const QString kEstiloCampo = QStringLiteral(
    "QLineEdit { background: transparent; border: none; font-size: 14px; color: %1; font-weight: %2; padding: 0; }");

} // namespace

bool PosSearchBar::esAtajo(int tecla, Qt::KeyboardModifiers modificadores) {
    // Only the Control bit is tested, so Ctrl+Shift+F matches as well.
    return tecla == Qt::Key_F3 || (tecla == Qt::Key_F && modificadores.testFlag(Qt::ControlModifier));
}

// Members are initialised in the order they are declared, so _opciones is filled before the other
// two read the field from it; by then the parameter has been moved from.
PosSearchBar::PosSearchBar(Opciones opciones, QWidget* parent)
    : QFrame(parent), _opciones(std::move(opciones)), _campo(_opciones.campo),
      _campoDelLlamador(_opciones.campo != nullptr) {
    setObjectName(QStringLiteral("PosSearchBar"));
    setFixedHeight(48);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(14, 0, 10, 0);
    fila->setSpacing(8);

    _lupa = new QLabel(this);
    _lupa->setFixedSize(22, 22);
    fila->addWidget(_lupa);

    if (_campo == nullptr) {
        _campo = new QLineEdit(this);
    } else {
        _campo->setParent(this);
    }
    _campo->setObjectName(QStringLiteral("PosSearchField"));
    _campo->setPlaceholderText(_opciones.sugerencia);
    _campo->setFrame(false);
    _campo->setClearButtonEnabled(false);
    _campo->installEventFilter(this);
    // Reparenting leaves a widget hidden, so a field handed in by the caller needs this to appear
    // with the bar.
    _campo->show();
    fila->addWidget(_campo, 1);

    _f3 = new QToolButton(this);
    _f3->setObjectName(QStringLiteral("PosSearchKeyCap"));
    _f3->setText(QStringLiteral("F3"));
    _f3->setToolTip(QStringLiteral("Buscar (F3 o Ctrl+F)"));
    // Neither button takes focus, so clicking one does not pull it out of the field.
    _f3->setFocusPolicy(Qt::NoFocus);
    _f3->setCursor(Qt::PointingHandCursor);
    _f3->setStyleSheet(theme::hoja("#PosSearchKeyCap { background: @superficieApagada; color: @textoMedio; border: 1px "
                                   "solid @bordeFuerte; border-bottom-width: 2px;"
                                   " border-radius: 6px; font-size: 11px; font-weight: 700; padding: 2px 6px; }"));
    fila->addWidget(_f3);

    _limpiar = new QToolButton(this);
    _limpiar->setObjectName(QStringLiteral("PosSearchClear"));
    _limpiar->setFocusPolicy(Qt::NoFocus);
    _limpiar->setCursor(Qt::PointingHandCursor);
    _limpiar->setFixedSize(28, 28);
    _limpiar->setIcon(core::MaterialIcon("close").icon(16, theme::color(theme::Rol::textoMedio)));
    _limpiar->setStyleSheet(
        theme::hoja("#PosSearchClear { background: @fondoPagina; border: none; border-radius: 14px; }"));
    fila->addWidget(_limpiar);

    connect(_f3, &QToolButton::clicked, this, &PosSearchBar::enfocarYSeleccionar);
    connect(_limpiar, &QToolButton::clicked, this, [this] {
        Haptics::medium();
        limpiarDesdeBarra(true);
    });
    // textEdited fires for user edits only: setText and clear() do not reach alCambiar.
    // textChanged, used next, fires for both, so the look follows changes made in code too.
    connect(_campo, &QLineEdit::textEdited, this, [this](const QString& texto) {
        if (_opciones.alCambiar) {
            _opciones.alCambiar(texto);
        }
    });
    connect(_campo, &QLineEdit::textChanged, this, [this] { actualizarEstado(); });

    // As a child of the bar it is deleted with it, and its destructor takes the filter off the
    // application.
    new AtajoGlobal(
        [this](QObject* destino, QKeyEvent* tecla) {
            // Holding F3 down counts once. Returning false lets the press go on to its target.
            if (tecla->isAutoRepeat() || !esAtajo(tecla->key(), tecla->modifiers())) {
                return false;
            }
            auto* widget = static_cast<QWidget*>(destino);
            // With a bar in each of several windows, only the one in the window that got the key
            // answers.
            if (widget->window() != window() || !paginaAlFrente()) {
                return false;
            }
            enfocarYSeleccionar();
            // Swallows the press, so the focused widget does not handle it as well.
            return true;
        },
        this);
    // Sets the first look, including the clear button for a caller's field that already holds
    // text.
    actualizarEstado();
}

PosSearchBar::~PosSearchBar() {
    // This has to happen before the base destructor, which deletes the children still attached; a
    // field made by the bar is left to it.
    if (_campoDelLlamador && _campo != nullptr) {
        // The caller's field outlives the bar.
        _campo->removeEventFilter(this);
        // The filter is already off, so the focus loss that hiding can cause does not come back
        // into a bar being destroyed.
        _campo->hide();
        _campo->setParent(nullptr);
    }
}

bool PosSearchBar::activa() const {
    return _enfocada || _conTexto;
}

bool PosSearchBar::paginaAlFrente() const {
    // Also false when an ancestor is hidden, such as a page that is not the current one.
    if (!isVisible()) {
        return false;
    }
    if (QApplication::activePopupWidget() != nullptr) {
        return false;
    }
    // A bar inside the modal dialog itself still answers.
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != window()) {
        return false;
    }
    // The search is recursive, so a visible sheet at any depth of the window blocks the shortcut,
    // except one that contains this bar.
    for (BottomSheet* hoja : window()->findChildren<BottomSheet*>()) {
        if (hoja->isVisible() && !hoja->isAncestorOf(this)) {
            return false;
        }
    }
    return true;
}

void PosSearchBar::enfocarYSeleccionar() {
    Haptics::light();
    if (!_campo->hasFocus()) {
        _campo->setFocus(Qt::ShortcutFocusReason);
    }
    // Needed here as well as on FocusIn: a field that already has focus gets no such event.
    seleccionarTodoLuego();
}

// After focus moved and the text is laid out, select it all so the next keys replace it.
void PosSearchBar::seleccionarTodoLuego() {
    // The field may be gone before the timer fires, hence the guarded pointer; the context object
    // drops the call if the bar goes first.
    QPointer<QLineEdit> campo = _campo;
    QTimer::singleShot(0, this, [campo] {
        if (campo && !campo->text().isEmpty()) {
            campo->selectAll();
        }
    });
}

void PosSearchBar::limpiarDesdeBarra(bool enfocar) {
    // Empties the field before telling the caller, so alLimpiar finds it blank.
    _campo->clear();
    if (_opciones.alLimpiar) {
        _opciones.alLimpiar();
    }
    if (enfocar) {
        _campo->setFocus(Qt::OtherFocusReason);
    }
}

bool PosSearchBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _campo) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            const bool enfocada = event->type() == QEvent::FocusIn;
            // Repeated events with the same state are ignored, so one focus change gives one
            // vibration and one selection.
            if (enfocada != _enfocada) {
                _enfocada = enfocada;
                actualizarEstado();
                if (enfocada) {
                    Haptics::light();
                    seleccionarTodoLuego();
                }
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            // A tap on a filled field selects all rather than placing the caret.
            seleccionarTodoLuego();
            break;
        }
        case QEvent::KeyPress: {
            auto* tecla = static_cast<QKeyEvent*>(event);
            if (tecla->key() == Qt::Key_Escape) {
                if (!_campo->text().isEmpty()) {
                    Haptics::light();
                    limpiarDesdeBarra(false);
                } else {
                    _campo->clearFocus();
                }
                // Escape stops here in both cases, so it does not also close a dialog around the
                // bar.
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void PosSearchBar::actualizarEstado() {
    // Must be refreshed before activa() is read, or the colours would follow the previous text.
    _conTexto = !_campo->text().isEmpty();
    _limpiar->setVisible(_conTexto);
    const bool activo = activa();
    const QColor color = activo ? core::brand::primary : theme::color(theme::Rol::textoApagado);
    _lupa->setPixmap(core::MaterialIcon("search").pixmap(22, color, devicePixelRatioF()));
    _campo->setStyleSheet(kEstiloCampo.arg(
        activo ? theme::css(theme::Rol::primario) : theme::css(theme::Rol::textoPrincipal), activo ? "600" : "400"));
    update();
}

void PosSearchBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 2 px inset is room for the glow: its widest ring, i = 3, grows by 3 / 1.5 = 2 px and
    // ends exactly at the widget's edge.
    const QRectF caja = QRectF(rect()).adjusted(2, 2, -2, -2);
    QPainterPath forma;
    forma.addRoundedRect(caja, 14, 14);
    // The rings overlap, so the glow is strongest next to the box and fades outwards. The surface
    // is painted after them, and the border last so that no fill covers it.
    if (activa()) {
        // A soft glow, then the tint and the brand border.
        for (int i = 3; i >= 1; --i) {
            QPainterPath halo;
            halo.addRoundedRect(caja.adjusted(-i / 1.5, -i / 1.5, i / 1.5, i / 1.5), 14 + i, 14 + i);
            QColor c = core::brand::primary;
            c.setAlpha(10);
            p.fillPath(halo, c);
        }
        p.fillPath(forma, theme::color(theme::Rol::superficie));
        QColor tinte = core::brand::primary;
        tinte.setAlpha(10);
        p.fillPath(forma, tinte);
        p.setPen(QPen(core::brand::primary, 1.5));
    } else {
        p.fillPath(forma, theme::color(theme::Rol::superficie));
        p.setPen(QPen(theme::color(theme::Rol::bordeFuerte), 1));
    }
    p.drawPath(forma);
}

} // namespace korvel::ui
