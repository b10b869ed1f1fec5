/*
 * Implements a text field with a panel of suggested concepts under it. Typing, focus changes, the
 * toggle button and the setters each change a little state and then call redibujar, which works
 * out from that state whether the panel shows and rebuilds its rows. Picking a row goes through
 * seleccionar, which writes the text and closes the panel. Nothing is stored here: the owner
 * supplies the concepts and reads the text from the field.
 */
#include "app/presentation/screens/caja/widgets/dialogs/campo_concepto_salida.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/screens/caja/movimiento_caja_rules.h"
#include "app/presentation/widgets/scroll_al_contenido.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using core::AppFonts;
using core::FontWeight;

namespace {
// Milliseconds between the field losing focus and the check that closes the panel.
constexpr int kCierreTrasFoco = 160;
}

CampoConceptoSalida::CampoConceptoSalida(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CampoConceptoSalida"));
    setMaximumWidth(480);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    auto* fila = new QHBoxLayout;
    fila->setSpacing(4);
    _campo = new QLineEdit;
    _campo->setObjectName(QStringLiteral("campoConcepto"));
    _campo->setMinimumHeight(44);
    _campo->setFont(AppFonts::font(14, FontWeight::regular));
    _campo->setStyleSheet(theme::hoja("QLineEdit { background: @superficieTenue; border: 1px solid @borde;"
                                      " border-radius: 10px; padding: 0 10px; color: @textoPrincipal; }"
                                      "QLineEdit:focus { border-color: @primario; }"));
    // Focus and mouse presses of the field are watched from outside, which spares a subclass of
    // QLineEdit.
    _campo->installEventFilter(this);
    fila->addWidget(_campo, 1);
    _alternar = new QToolButton;
    _alternar->setObjectName(QStringLiteral("alternarSugerencias"));
    _alternar->setCursor(Qt::PointingHandCursor);
    _alternar->setAutoRaise(true);
    _alternar->setMinimumSize(44, 44);
    _alternar->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    fila->addWidget(_alternar);
    col->addLayout(fila);

    _panel = new QFrame;
    _panel->setObjectName(QStringLiteral("panelSugerencias"));
    _panel->setAttribute(Qt::WA_StyledBackground, true);
    _panel->setStyleSheet(theme::hoja("#panelSugerencias { background: @superficie; border: 1px solid @borde;"
                                      " border-radius: 10px; }"));
    auto* scroll = new ScrollAlContenido;
    // Kept so that redibujar can announce a new wanted height after changing the rows.
    _desplazable = scroll;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMaximumHeight(190);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }") +
                          core::AppTheme::scrollBarStyleSheet(false));
    auto* contenido = new QWidget;
    contenido->setObjectName(QStringLiteral("filasSugerencias"));
    _filas = new QVBoxLayout(contenido);
    _filas->setContentsMargins(6, 6, 6, 6);
    _filas->setSpacing(2);
    scroll->setWidget(contenido);
    // Has to follow setWidget, which switches the background filling of its widget on; otherwise
    // the panel's own colour would be covered.
    scroll->viewport()->setAutoFillBackground(false);
    contenido->setAutoFillBackground(false);
    auto* panelCol = new QVBoxLayout(_panel);
    panelCol->setContentsMargins(0, 0, 0, 0);
    panelCol->addWidget(scroll);
    col->addWidget(_panel);

    connect(_campo, &QLineEdit::textChanged, this, [this] {
        // Set while seleccionar writes the text: the change is then not typing, and must not open
        // the panel again.
        if (_seleccionando) {
            _seleccionando = false;
            return;
        }
        // Text written by code while the field has no focus refreshes the rows but does not open
        // the panel.
        if (_campo->hasFocus() && _activas) {
            _mostrar = true;
        }
        redibujar();
    });
    connect(_campo, &QLineEdit::returnPressed, this, [this] {
        if (_alEnviar) {
            _alEnviar();
        }
    });
    connect(_alternar, &QToolButton::clicked, this, [this] {
        if (!_campo->hasFocus()) {
            _campo->setFocus(Qt::OtherFocusReason);
        }
        _mostrar = !_mostrar;
        redibujar();
    });
    redibujar();
}

// Opens the panel on focus, and also on a mouse press, because after a pick the field still has
// focus and no new FocusIn would come. The event is passed on in the end, so the field keeps its
// normal behaviour.
bool CampoConceptoSalida::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _campo) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
            if (_activas) {
                _mostrar = true;
                redibujar();
            }
        } else if (event->type() == QEvent::FocusOut) {
            // A tap on a suggestion takes the focus away first: the panel waits for it.
            QTimer::singleShot(kCierreTrasFoco, this, [self = QPointer<CampoConceptoSalida>(this)] {
                // Focus may have returned during the wait, and then the panel stays open. The
                // QPointer covers a widget destroyed in the meantime.
                if (self && !self->_campo->hasFocus()) {
                    self->_mostrar = false;
                    self->redibujar();
                }
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Reads the panel's own hidden flag. isVisible() would also be false whenever a parent is not on
// screen.
bool CampoConceptoSalida::panelVisible() const {
    return !_panel->isHidden();
}

// Collects the texts from the layout itself: the heading is a label, the rows are buttons. A long
// suggestion appears in its shortened form, as drawn.
QStringList CampoConceptoSalida::filasPanel() const {
    QStringList textos;
    for (int i = 0; i < _filas->count(); ++i) {
        QWidget* w = _filas->itemAt(i)->widget();
        if (const auto* l = qobject_cast<QLabel*>(w)) {
            textos << l->text();
        } else if (const auto* b = qobject_cast<QPushButton*>(w)) {
            textos << b->text();
        }
    }
    return textos;
}

// May be called at a later time than construction, with the panel already open; the rows then
// follow the new list.
void CampoConceptoSalida::setConceptos(const QStringList& conceptos) {
    _conceptos = conceptos;
    redibujar();
}

void CampoConceptoSalida::setSugerenciasActivas(bool activas) {
    _activas = activas;
    redibujar();
}

void CampoConceptoSalida::setPista(const QString& pista) {
    _campo->setPlaceholderText(pista);
}

void CampoConceptoSalida::seleccionar(const QString& sugerencia) {
    _seleccionando = true;
    _campo->setText(sugerencia);
    _campo->setCursorPosition(static_cast<int>(sugerencia.size()));
    // setText emits nothing when the field already holds the same text, so the flag would stay set
    // and swallow the next typed change. It is therefore cleared here as well.
    _seleccionando = false;
    _mostrar = false;
    redibujar();
}

void CampoConceptoSalida::redibujar() {
    // With no concepts to offer, the toggle button is hidden too.
    const bool conBoton = _activas && !_conceptos.isEmpty();
    _alternar->setVisible(conBoton);
    _alternar->setToolTip(_mostrar ? QStringLiteral("Ocultar sugerencias") : QStringLiteral("Ver conceptos recientes"));
    _alternar->setIcon((_mostrar ? core::MaterialIcon("expand_less") : core::MaterialIcon("history"))
                           .icon(20, core::brand::textSecondary));
    const QString texto = _campo->text().trimmed();
    const QStringList sugerencias = movimiento::sugerenciasConcepto(_conceptos, _campo->text());
    // An empty field with no suggestions leaves nothing to show. Typed text is enough by itself:
    // "Hielo" with no match still opens the panel, to announce a new concept.
    const bool ver = _activas && _mostrar && (!sugerencias.isEmpty() || !texto.isEmpty());
    while (QLayoutItem* item = _filas->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    _panel->setVisible(ver);
    if (!ver) {
        return;
    }
    // Three headings: an empty field lists recent concepts, typed text with matches offers them
    // for grouping, and typed text without matches is announced as new.
    const QString encabezado = texto.isEmpty() ? QStringLiteral("Conceptos usados recientemente")
                               : !sugerencias.isEmpty()
                                   ? QStringLiteral("Sugerencias para agrupar en ERP")
                                   : QStringLiteral("Nuevo concepto — se guardará automáticamente");
    auto* titulo = new QLabel(encabezado);
    titulo->setFont(AppFonts::font(11, FontWeight::bold));
    titulo->setStyleSheet(theme::hoja("color: @textoSecundario; background: transparent; padding: 2px 6px;"));
    _filas->addWidget(titulo);
    // Rows are shown at once, not on the next turn of the event loop, so the panel is never drawn empty.
    titulo->show();
    const auto fila = [this](const QString& etiqueta, const QString& nombre, std::function<void()> alPulsar) {
        auto* b = new QPushButton(etiqueta);
        b->setObjectName(nombre);
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(36);
        b->setFont(AppFonts::font(13, FontWeight::medium));
        b->setStyleSheet(theme::hoja("QPushButton { text-align: left; border: none; border-radius: 8px;"
                                     " background: transparent; color: @textoPrincipal; padding: 0 8px; }"
                                     "QPushButton:hover { background: @primarioFondo; }"));
        // Pressing a row leaves the keyboard focus in the field.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, std::move(alPulsar));
        _filas->addWidget(b);
        b->show();
    };
    for (const QString& s : sugerencias) {
        // The button shows the text cut to 420 pixels, while the handler captures the full
        // concept, so the field receives it whole.
        fila(_campo->fontMetrics().elidedText(s, Qt::ElideRight, 420), QStringLiteral("sugerencia"),
             [this, s] { seleccionar(s); });
    }
    // This row informs: pressing it returns the focus to the field and creates nothing.
    if (movimiento::esConceptoNuevo(_conceptos, texto)) {
        fila(QStringLiteral("Se creará \"%1\" automáticamente").arg(texto), QStringLiteral("seCrearaConcepto"),
             [this] { _campo->setFocus(Qt::OtherFocusReason); });
    }
    // The panel is as tall as its rows, up to its cap; the dialog around it follows.
    if (_desplazable != nullptr) {
        _desplazable->updateGeometry();
    }
}

} // namespace korvel::ui
