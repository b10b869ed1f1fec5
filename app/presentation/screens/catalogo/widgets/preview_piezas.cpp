/*
 * Implements the small helpers the preview's sections share: themed labels, setters that skip
 * unchanged values, the price field and the status badge. The setters compare first, so a section
 * can refresh all its rows after an edit without needless repaints.
 */
#include "app/presentation/screens/catalogo/widgets/preview_piezas.h"

#include "app/core/theme/theme_sheet.h"

#include <QLineEdit>
#include <QStyle>

namespace korvel::ui::preview {

QLabel* texto(const QString& t, double px, core::FontWeight peso, theme::Rol color, QWidget* parent) {
    auto* l = new QLabel(t, parent);
    l->setFont(core::AppFonts::font(px, peso));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, theme::color(color));
    l->setPalette(p);
    return l;
}

void propiedad(QWidget* w, const char* nombre, const QVariant& valor) {
    // A property that was never set reads as an invalid QVariant, so the first call gets past this
    // check even for `false`.
    if (w->property(nombre) == valor) {
        return;
    }
    w->setProperty(nombre, valor);
    // Qt doesn't re-evaluate selectors such as `[listo="true"]` when a dynamic property changes;
    // unpolishing and polishing makes it match the rules again.
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}

void ponerTexto(QLabel* l, const QString& t) {
    if (l->text() != t) {
        l->setText(t);
    }
}

void ponerTexto(QLineEdit* l, const QString& t) {
    if (l->text() != t) {
        l->setText(t);
    }
}

CampoMonto* campoPrecio() {
    auto* campo = new CampoMonto;
    campo->setComa(ComaMonto::puntoDecimal);
    return campo;
}

Insignia::Insignia(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("insigniaPreview"));
    setFont(core::AppFonts::font(11, core::FontWeight::bold));
    setStyleSheet(theme::hoja("#insigniaPreview { border-radius: 8px; padding: 2px 8px; background: @rosa(0.12);"
                              " color: @rosa; }"
                              " #insigniaPreview[listo=\"true\"] { background: @exitoSuave; color: @exitoFuerte; }"));
    mostrar(false);
}

void Insignia::mostrar(bool listo) {
    // `_listo` already starts as false, so without `_puesto` the constructor's `mostrar(false)`
    // would return here and leave the badge without text.
    if (_puesto && listo == _listo) {
        return;
    }
    _puesto = true;
    _listo = listo;
    setText(listo ? QStringLiteral("✓ Listo") : QStringLiteral("Obligatorio"));
    propiedad(this, "listo", listo);
}

} // namespace korvel::ui::preview
