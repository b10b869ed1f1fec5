/*
 * Builds a sheet of options as a plain widget with a vertical layout, filled in call order by
 * agregar, texto and separador. filaOpcion makes the rows, and agregar ties each row to the
 * closing of its sheet and to its action. The root widget is created without a parent, so whoever
 * builds the sheet must hand it to an owner.
 */
#include "app/presentation/screens/mesas/hoja_opciones.h"

#include "app/core/theme/app_fonts.h"
#include "app/presentation/widgets/bottom_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

// The button carries no text of its own: a layout placed on it holds the icon and labels. The
// minimum height is therefore set by hand, 48 for a title alone and 60 with a subtitle.
QPushButton* filaOpcion(const QString& nombre, core::MaterialIcon icono, const QString& titulo,
                        const QString& subtitulo, const QColor& color) {
    auto* b = new QPushButton;
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(subtitulo.isEmpty() ? 48 : 60);
    b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; background: transparent; "
                                    "border-radius: 12px; padding: 0 12px; }"
                                    "QPushButton:hover { background: %1; }")
                         .arg(core::brand::neutralFill.name()));
    auto* fila = new QHBoxLayout(b);
    fila->setContentsMargins(12, 6, 12, 6);
    fila->setSpacing(12);
    auto* i = new QLabel;
    i->setPixmap(icono.pixmap(22, color));
    // The labels cover the button, so they let mouse events through; otherwise they could take the
    // hover and clicks meant for the row.
    i->setAttribute(Qt::WA_TransparentForMouseEvents);
    fila->addWidget(i);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(0);
    auto* t = new QLabel(titulo);
    t->setFont(core::AppFonts::font(15, core::FontWeight::semiBold));
    t->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    textos->addWidget(t);
    if (!subtitulo.isEmpty()) {
        auto* st = new QLabel(subtitulo);
        st->setWordWrap(true);
        st->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(core::brand::textSecondary.name()));
        st->setAttribute(Qt::WA_TransparentForMouseEvents);
        textos->addWidget(st);
    }
    fila->addLayout(textos, 1);
    return b;
}

HojaOpciones::HojaOpciones(const QString& titulo, const QString& nombre, int anchoMaximo) : raiz(new QWidget) {
    raiz->setObjectName(nombre);
    raiz->setMinimumWidth(320);
    raiz->setMaximumWidth(anchoMaximo);
    filas = new QVBoxLayout(raiz);
    filas->setContentsMargins(16, 16, 16, 16);
    filas->setSpacing(2);
    auto* t = new QLabel(titulo);
    t->setObjectName(QStringLiteral("tituloOpciones"));
    t->setFont(core::AppFonts::font(18, core::FontWeight::bold));
    t->setContentsMargins(12, 0, 12, 8);
    filas->addWidget(t);
}

void HojaOpciones::agregar(QPushButton* fila, std::function<void()> accion) {
    // Captures the widget rather than `this`, because the HojaOpciones object may be a local that
    // is gone by the time a row is pressed.
    QWidget* r = raiz;
    QObject::connect(fila, &QPushButton::clicked, raiz, [r, accion] {
        // Without an enclosing sheet nothing is closed, but the action still runs.
        if (BottomSheet* hoja = BottomSheet::of(r)) {
            hoja->finish(QVariant(true));
        }
        // Deferred to the next turn of the event loop, so the action starts after this click
        // handler has returned. The lambda holds its own copy of the action and the timer has no
        // context object, so it runs even if the sheet has been destroyed by then.
        QTimer::singleShot(0, [accion] { accion(); });
    });
    filas->addWidget(fila);
}

void HojaOpciones::texto(const QString& texto) {
    auto* l = new QLabel(texto);
    l->setObjectName(QStringLiteral("textoOpciones"));
    l->setWordWrap(true);
    l->setContentsMargins(12, 0, 12, 8);
    l->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(core::brand::textSecondary.name()));
    filas->addWidget(l);
}

void HojaOpciones::separador() {
    auto* linea = new QFrame;
    linea->setFrameShape(QFrame::HLine);
    linea->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::neutralBorder.name()));
    filas->addWidget(linea);
}

} // namespace korvel::ui
