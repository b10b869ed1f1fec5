#pragma once

#include "app/presentation/widgets/etiqueta_medida.h"

namespace korvel::ui {

// A rich-text label that starts with a colour emoji, drawn from a picture of the emoji rendered once per font.
// Colour emoji glyphs are compressed bitmaps that the font engine decodes again on every layout and measure of the
// text (a label is laid out many times before its first frame); the picture is placed where the glyph would be and
// takes its advance, so the label looks the same. The rest must start with a space and a tag (the space takes up the
// picture's whole pixels against the glyph's advance, and what follows is laid out on its own); otherwise, and where
// the screen scales the picture (a device pixel ratio other than one) the emoji stays text. The text is set when the
// label is polished (before it is measured or painted).
class EtiquetaEmoji : public EtiquetaMedida {
public:
    EtiquetaEmoji(const QString& emoji, const QString& resto, QWidget* parent = nullptr);

protected:
    bool event(QEvent* e) override;

private:
    void componer();

    QString _emoji;
    QString _resto;
};

// The emoji and a space after it, the emoji as an inline picture of `fuente`'s glyph for a device pixel ratio of one,
// or empty when the font gives it no size.
QString emojiYEspacioComoImagen(const QString& emoji, const QFont& fuente);

} // namespace korvel::ui
