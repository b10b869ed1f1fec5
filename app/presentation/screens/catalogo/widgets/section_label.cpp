/*
 * Lays out a caption that takes the spare width and a fainter text pushed to the right edge, whose
 * label is hidden whenever its text is empty.
 */
#include "app/presentation/screens/catalogo/widgets/section_label.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_sheet.h"

#include <QHBoxLayout>
#include <QLabel>

namespace korvel::ui {

SectionLabel::SectionLabel(const QString& texto, const QString& trailing, QWidget* parent) : QWidget(parent) {
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    _caption = new QLabel(texto);
    _caption->setObjectName(QStringLiteral("sectionCaption"));
    QFont f = core::AppFonts::font(11, core::FontWeight::bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    _caption->setFont(f);
    _caption->setStyleSheet(theme::hoja("color: @textoApagado;"));
    fila->addWidget(_caption, 1);
    _trailing = new QLabel;
    _trailing->setObjectName(QStringLiteral("sectionTrailing"));
    _trailing->setFont(core::AppFonts::font(11, core::FontWeight::medium));
    _trailing->setStyleSheet(theme::hoja("color: @textoTenue;"));
    fila->addWidget(_trailing);
    // Runs after the label has joined the layout and so has a parent; making a parentless label
    // visible would open it as a window of its own.
    setTrailing(trailing);
}

void SectionLabel::setTrailing(const QString& trailing) {
    _trailing->setText(trailing);
    _trailing->setVisible(!trailing.isEmpty());
}

} // namespace korvel::ui
