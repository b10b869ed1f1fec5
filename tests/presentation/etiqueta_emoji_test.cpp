#include "app/presentation/widgets/etiqueta_emoji.h"

#include "app/core/theme/app_fonts.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace korvel::ui {
using namespace Qt::StringLiterals;
namespace {

using core::AppFonts;
using core::FontWeight;

// The label drawn from the emoji's picture must come out pixel for pixel as the same text with the emoji as a glyph:
// the same size, the glyph in the same place (its part under the baseline too) and the text after it where it was.
TEST(EtiquetaEmoji, LooksLikeTheTextWithTheEmojiGlyph) {
    const struct {
        const char* nombre;
        QString emoji;
        QString resto;
        double tamano;
        FontWeight peso;
        QString hoja;
        bool imagen;
    } casos[] = {
        {"the phone prefix", u"🇲🇽"_s, u" <b>+52</b> │"_s, 14, FontWeight::regular, {}, true},
        {"small", u"🇲🇽"_s, u" <b>+52</b> │"_s, 12, FontWeight::regular, {}, true},
        {"big and bold", u"🇲🇽"_s, u" <b>+52</b>"_s, 22, FontWeight::bold, {}, true},
        {"another emoji", u"🍕"_s, u" <i>Don Toño</i>"_s, 15, FontWeight::medium, {}, true},
        {"font by style sheet", u"🇲🇽"_s, u" <b>+52</b> │"_s, 14, FontWeight::regular, u"font-size: 17px;"_s, true},
        // Shaped with the glyph as one run, plain text would not land on the same pixels after a picture.
        {"plain text after the space", u"🇲🇽"_s, u" +52"_s, 22, FontWeight::bold, {}, false},
        {"no space after the emoji", u"🇲🇽"_s, u"<b>+52</b>"_s, 14, FontWeight::regular, {}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        QWidget ventana;
        auto* fila = new QHBoxLayout(&ventana);
        auto* texto = new QLabel(c.emoji + c.resto);
        texto->setTextFormat(Qt::RichText);
        auto* dibujada = new EtiquetaEmoji(c.emoji, c.resto);
        for (QLabel* l : {texto, static_cast<QLabel*>(dibujada)}) {
            l->setFont(AppFonts::font(c.tamano, c.peso));
            l->setStyleSheet(c.hoja);
            fila->addWidget(l);
        }
        ventana.show();
        EXPECT_EQ(!dibujada->text().contains(c.emoji), c.imagen) << "the emoji as a picture, not a glyph to lay out";
        ASSERT_EQ(dibujada->sizeHint(), texto->sizeHint());
        dibujada->resize(texto->size());
        const QImage esperada = texto->grab().toImage();
        const QImage obtenida = dibujada->grab().toImage();
        ASSERT_EQ(obtenida.size(), esperada.size());
        int distintos = 0;
        for (int y = 0; y < esperada.height(); ++y) {
            for (int x = 0; x < esperada.width(); ++x) {
                distintos += esperada.pixel(x, y) != obtenida.pixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(distintos, 0) << "of " << esperada.width() * esperada.height() << " pixels";
    }
}

} // namespace
} // namespace korvel::ui
