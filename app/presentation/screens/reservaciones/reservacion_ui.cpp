/*
 * Builds the small widgets and modal sheets that the reservation screens have in common. The
 * builders return widgets without a parent, so the caller takes them over by adding them to a
 * layout or handing them to a sheet. A sheet is opened with abrirHoja and closed from any widget
 * inside it with cerrarHoja, which passes the result on. preguntar puts these pieces together into
 * a question whose answer comes back as an index, and two mappings give each reservation status
 * its text and colour.
 */
#include "app/presentation/screens/reservaciones/reservacion_ui.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/widgets/modal_adaptable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::reservacion_ui {

// The width of the anchor's whole window picks the options, not the anchor's own width, so a small
// button still opens the face that suits the screen. A null anchor counts as width 0. The last two
// options are set afterwards and override whatever the adaptive choice put there.
BottomSheet* abrirHoja(QWidget* anchor, QWidget* contenido, int anchoMaximo, bool dismissible) {
    const int ancho = anchor != nullptr ? anchor->window()->width() : 0;
    BottomSheet::Options o = opcionesModalAdaptable(ancho);
    o.maxWidth = anchoMaximo;
    o.dismissible = dismissible;
    return BottomSheet::show(anchor, contenido, o);
}

// Does nothing when no sheet is found for the widget, so callers need not check first.
void cerrarHoja(QWidget* w, const QVariant& resultado) {
    if (BottomSheet* hoja = BottomSheet::of(w)) {
        hoja->finish(resultado);
    }
}

QLabel* titulo(const QString& texto, int puntos) {
    auto* l = new QLabel(texto);
    l->setObjectName(QStringLiteral("tituloHoja"));
    l->setWordWrap(true);
    l->setFont(core::AppFonts::font(puntos, core::FontWeight::bold));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::text.name()));
    return l;
}

// The @ names are resolved by theme::hoja first and the % places are filled afterwards by arg, so
// colours passed in must go through arg.
QPushButton* botonPrimario(const QString& texto, const QColor& color) {
    auto* b = new QPushButton(texto);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(48);
    b->setStyleSheet(
        theme::hoja("QPushButton { background: %1; color: @textoInverso; border: none; border-radius: 12px; "
                    "font-size: 15px; font-weight: bold; padding: 0 20px; }"
                    "QPushButton:disabled { background: %2; color: %3; }")
            .arg(color.name(), core::brand::disabledFill.name(), core::brand::textHint.name()));
    return b;
}

// One colour serves both text and border: arg replaces every %1 at once, and %2 does the same for
// the disabled look.
QPushButton* botonContorno(const QString& texto, const QColor& color) {
    auto* b = new QPushButton(texto);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(48);
    b->setStyleSheet(theme::hoja("QPushButton { background: @superficie; color: %1; border: 1.5px solid %1; "
                                 "border-radius: 12px; font-size: 15px; font-weight: 600; padding: 0 18px; }"
                                 "QPushButton:disabled { color: %2; border-color: %2; }")
                         .arg(color.name(), core::brand::textHint.name()));
    return b;
}

QPushButton* botonTexto(const QString& texto, const QColor& color) {
    auto* b = new QPushButton(texto);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(44);
    b->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none; "
                                    "font-size: 15px; font-weight: 600; padding: 0 14px; }")
                         .arg(color.name()));
    return b;
}

// Nothing is connected to the click here, because each sheet closes with its own result. Radius 22
// is half of 44, which makes the hover background a circle.
QPushButton* botonCerrar() {
    auto* b = new QPushButton;
    b->setObjectName(QStringLiteral("cerrarHoja"));
    b->setIcon(core::MaterialIcon("close").icon(22, core::brand::textSecondary));
    b->setIconSize(QSize(22, 22));
    b->setFixedSize(44, 44);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(QStringLiteral("Cerrar"));
    b->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 22px; background: transparent; }"
                                    "QPushButton:hover { background: %1; }")
                         .arg(core::brand::neutralFill.name()));
    return b;
}

// The sheet is dismissible by default, so alElegir may never run; callers that wait for an answer
// must also handle the sheet going away.
BottomSheet* preguntar(QWidget* anchor, const QString& nombre, const QString& t, const QString& texto,
                       const QStringList& respuestas, std::function<void(int)> alElegir, int principal) {
    auto* w = new QWidget;
    w->setObjectName(nombre);
    w->setMinimumWidth(320);
    w->setMaximumWidth(480);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(24, 22, 24, 16);
    v->setSpacing(12);
    v->addWidget(titulo(t));
    auto* cuerpo = new QLabel(texto);
    cuerpo->setObjectName(QStringLiteral("textoPregunta"));
    cuerpo->setWordWrap(true);
    cuerpo->setStyleSheet(QStringLiteral("color: %1; font-size: 15px;").arg(core::brand::textSecondary.name()));
    v->addWidget(cuerpo);
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    for (int i = 0; i < respuestas.size(); ++i) {
        // The answer at the index principal is filled and becomes the default button, the others
        // are plain text. An index outside the list leaves no answer highlighted.
        QPushButton* b = i == principal ? botonPrimario(respuestas[i]) : botonTexto(respuestas[i]);
        b->setObjectName(QStringLiteral("respuesta%1").arg(i));
        if (i == principal) {
            b->setDefault(true);
        }
        // The sheet is told to finish before the answer is delivered, but both happen within the
        // same click. A callback that opens another sheet may therefore want to wait for the next
        // event loop turn.
        QObject::connect(b, &QPushButton::clicked, w, [w, i, alElegir] {
            cerrarHoja(w);
            if (alElegir) {
                alElegir(i);
            }
        });
        fila->addWidget(b);
    }
    v->addLayout(fila);
    return abrirHoja(anchor, w, 480);
}

QString etiqueta(domain::EstatusReservacion e) {
    using E = domain::EstatusReservacion;
    // There is no default case, so a compiler that checks enum switches can point out a status
    // added later. A value outside the enum gives an empty text.
    switch (e) {
    case E::pendiente:
        return QStringLiteral("Pendiente");
    case E::confirmada:
        return QStringLiteral("Confirmada");
    case E::sentada:
        return QStringLiteral("Sentado");
    case E::cancelada:
        return QStringLiteral("Cancelada");
    case E::noAsistio:
        return QStringLiteral("No asistió");
    }
    return {};
}

// Cancelled and no-show share red, since both end the reservation without a visit; an unknown
// value falls back to the grey of a pending one.
QColor color(domain::EstatusReservacion e) {
    using E = domain::EstatusReservacion;
    switch (e) {
    case E::pendiente:
        return kGris;
    case E::confirmada:
        return kAmbar;
    case E::sentada:
        return kVerde;
    case E::cancelada:
    case E::noAsistio:
        return kRojo;
    }
    return kGris;
}

} // namespace korvel::ui::reservacion_ui
