/*
 * Makes the labels, cards, buttons, bands and scroll areas that forms are put together from,
 * coloured through theme roles. Most functions return a widget without a parent, so the caller
 * must place it in a layout or parent it. Style sheets select by object name, which keeps a
 * container's look from spreading to its children. The scrolling helpers also correct the height
 * of wrapped text, and textoDeFallo turns a failed future into a message.
 */
#include "app/presentation/widgets/kit_formulario.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/theme/theme_sheet.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace korvel::ui {

QLabel* etiquetaFormulario(const QString& texto, int puntos, core::FontWeight peso, theme::Rol color,
                           const QString& nombre) {
    auto* l = new QLabel(texto);
    l->setObjectName(nombre);
    l->setWordWrap(true);
    l->setFont(core::AppFonts::font(puntos, peso));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(theme::css(color)));
    return l;
}

namespace {

// QLabel is itself a QFrame, so a rule without the object name would draw a border around each
// label in the card. The name given must therefore be the frame's own.
void estiloTarjeta(QFrame* f, const QString& nombre, theme::Rol borde) {
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 14px; }")
                         .arg(nombre, theme::css(theme::Rol::superficie), theme::css(borde)));
}

} // namespace

QFrame* tarjetaFormulario(const QString& nombre, theme::Rol borde) {
    auto* f = new QFrame;
    f->setObjectName(nombre);
    estiloTarjeta(f, nombre, borde);
    return f;
}

// Reads the object name for the style rule, so the card must be named first. It must also have no
// layout yet, since Qt refuses a second one. Any border role given earlier is replaced by
// Rol::borde.
QVBoxLayout* cuerpoTarjeta(QFrame* tarjeta, const QString& titulo, const QString& subtitulo) {
    estiloTarjeta(tarjeta, tarjeta->objectName(), theme::Rol::borde);
    auto* v = new QVBoxLayout(tarjeta);
    v->setContentsMargins(16, 14, 16, 16);
    v->setSpacing(8);
    v->addWidget(etiquetaFormulario(titulo, 15, core::FontWeight::bold, theme::Rol::textoPrincipal));
    v->addWidget(etiquetaFormulario(subtitulo, 12, core::FontWeight::regular, theme::Rol::textoSecundario));
    return v;
}

QLabel* errorCampo(const QString& nombre) {
    QLabel* l = etiquetaFormulario({}, 12, core::FontWeight::medium, theme::Rol::peligroFuerte, nombre);
    l->hide();
    return l;
}

// An empty message hides the line, so the same call both reports and clears an error.
void mostrarErrorCampo(QLabel* error, const QString& mensaje) {
    error->setText(mensaje);
    error->setVisible(!mensaje.isEmpty());
}

QPushButton* botonEleccion(const QString& texto, const QString& nombre, theme::Rol activo) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    // Checkable only: the button does not uncheck its neighbours, so an exclusive choice has to be
    // arranged by the caller.
    b->setCheckable(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(44);
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: "
                                    "12px; padding: 0 12px; font-weight: 600; }"
                                    "QPushButton:checked { background: %4; color: %5; border-color: %4; }")
                         .arg(theme::css(theme::Rol::superficie), theme::css(theme::Rol::textoFuerte),
                              theme::css(theme::Rol::bordeFuerte), theme::css(activo),
                              theme::css(theme::Rol::textoInverso)));
    return b;
}

namespace {

// A scroll area sizes its widget from the layout's minimum, which ignores wrapped text: a label that wraps to a
// second line, or a message shown later, would squeeze the rows. Keeps the minimum height at the layout's height
// for the width it has.
class AltoPorAncho : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::LayoutRequest || evento->type() == QEvent::Resize) {
            // The cast relies on the filter being installed on widgets alone, as areaDesplazable
            // does.
            auto* w = static_cast<QWidget*>(objeto);
            if (QLayout* l = w->layout(); l != nullptr && l->hasHeightForWidth()) {
                const int alto = l->totalHeightForWidth(w->width());
                // Setting the minimum height causes another layout pass; the comparison stops that
                // from repeating forever. If the text needs 240 px at this width and the minimum
                // is 200, it becomes 240, and the next pass finds them equal. The minimum also
                // shrinks again when less is needed.
                if (alto > 0 && alto != w->minimumHeight()) {
                    w->setMinimumHeight(alto);
                }
            }
        }
        // The event is only observed, so the widget still handles it.
        return false;
    }
};

} // namespace

QScrollArea* areaDesplazable(QWidget* contenido, const QString& nombre) {
    // Set the layout before calling: without one no filter is installed, even if a layout is added
    // later. The filter is a child of contenido and dies with it.
    if (contenido->layout() != nullptr) {
        contenido->installEventFilter(new AltoPorAncho(contenido));
    }
    auto* area = new QScrollArea;
    area->setObjectName(nombre);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(contenido);
    return area;
}

QVBoxLayout* columnaCentradaDesplazable(QBoxLayout* destino, int anchoMaximo, int separacion) {
    auto* lienzo = new QWidget;
    lienzo->setObjectName(QStringLiteral("lienzoCentrado"));
    lienzo->setStyleSheet(QStringLiteral("#lienzoCentrado { background: transparent; }"));
    auto* centro = new QHBoxLayout(lienzo);
    centro->setContentsMargins(16, 16, 16, 24);
    auto* columna = new QWidget;
    columna->setMaximumWidth(anchoMaximo);
    auto* v = new QVBoxLayout(columna);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(separacion);
    centro->addStretch();
    // The column takes the spare width first, as the side spacers have stretch 0. Once it reaches
    // anchoMaximo the rest is split between them, which centres it: with 968 px inside the margins
    // and a maximum of 720, about 124 px are left on each side.
    centro->addWidget(columna, 10);
    centro->addStretch();
    destino->addWidget(areaDesplazable(lienzo), 1);
    return v;
}

QWidget* franjaFormulario(const QString& nombre, bool pie) {
    auto* f = new QWidget;
    f->setObjectName(nombre);
    // Makes a plain QWidget paint the background and border from its style sheet.
    f->setAttribute(Qt::WA_StyledBackground, true);
    f->setStyleSheet(QStringLiteral("#%1 { background: %2; %3: 1px solid %4; }")
                         .arg(nombre, theme::css(theme::Rol::superficie),
                              pie ? QStringLiteral("border-top") : QStringLiteral("border-bottom"),
                              theme::css(theme::Rol::borde)));
    return f;
}

// Alpha is written on the 0 to 255 scale Qt style sheets accept, so a colour of 10, 20, 30 at 128
// gives "rgba(10,20,30,128)".
QString cssConAlfa(theme::Rol rol, int alfa) {
    const QColor c = theme::color(rol, alfa);
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QString textoDeFallo(const QFuture<void>& futuro) {
    try {
        QFuture<void> copia = futuro;
        // Waiting rethrows the exception stored in the future, which is how the failure is read.
        // It blocks if the write is still running, so call this on a finished future. The copy is
        // needed because waitForFinished is not const; it shares the same result.
        copia.waitForFinished();
    } catch (const core::KorvelException& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Error desconocido");
    }
    return {};
}

} // namespace korvel::ui
