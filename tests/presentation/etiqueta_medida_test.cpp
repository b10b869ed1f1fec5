/*
 * Puts a plain QLabel and an EtiquetaMedida through the same series of changes and compares their
 * measures after each one. Both labels sit in one styled window, so the inherited sheet, the
 * layout and the show reach them alike. The steps build on each other: each runs in the state left
 * by those before it.
 */
#include "app/presentation/widgets/etiqueta_medida.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace korvel::ui {
namespace {

// The kept measures must always be the ones a plain QLabel gives in the same state: each step changes one
// thing a measure depends on, and both labels are compared after it.
TEST(EtiquetaMedida, MeasuresLikeAPlainLabelAfterEveryChange) {
    QWidget ventana;
    ventana.setStyleSheet(QStringLiteral("QLabel { font-size: 15px; }"));
    auto* columna = new QVBoxLayout(&ventana);
    // Both labels are declared after the window, so they are destroyed first and leave its child
    // list. Declared before it, they would still be its children when it dies, and it would delete
    // stack objects.
    QLabel simple(QStringLiteral("Vende, cobra e imprime tickets aun sin conexión a internet."));
    EtiquetaMedida medida(simple.text());
    columna->addWidget(&simple);
    columna->addWidget(&medida);
    ventana.resize(420, 300);
    ventana.show();

    QPixmap imagen(24, 18);
    imagen.fill(Qt::transparent);
    const std::vector<std::pair<const char*, std::function<void(QLabel&)>>> pasos = {
        {"as built", [](QLabel&) {}},
        {"word wrap", [](QLabel& l) { l.setWordWrap(true); }},
        {"another text", [](QLabel& l) { l.setText(QStringLiteral("Tu negocio, en tu bolsillo")); }},
        {"a longer text", [](QLabel& l) { l.setText(l.text().repeated(6)); }},
        {"a bigger font by sheet",
         [](QLabel& l) { l.setStyleSheet(QStringLiteral("font-size: 28px; font-weight: 800;")); }},
        {"padding by sheet",
         [](QLabel& l) { l.setStyleSheet(QStringLiteral("font-size: 28px; padding: 4px 12px; border: 2px solid; ")); }},
        {"margins", [](QLabel& l) { l.setContentsMargins(9, 3, 17, 5); }},
        {"margin and indent",
         [](QLabel& l) {
             l.setMargin(6);
             l.setIndent(11);
         }},
        {"alignment", [](QLabel& l) { l.setAlignment(Qt::AlignCenter); }},
        {"maximum width", [](QLabel& l) { l.setMaximumWidth(160); }},
        {"rich text",
         [](QLabel& l) { l.setText(QStringLiteral("Consulta nuestros <a href=\"x\">Términos</a> y<br>avisos")); }},
        {"no wrap", [](QLabel& l) { l.setWordWrap(false); }},
        {"a picture", [&imagen](QLabel& l) { l.setPixmap(imagen); }},
        {"a larger picture",
         [](QLabel& l) {
             // Only the picture's size differs from the step before, 60x40 after 24x18, so a
             // measure kept from the first picture would show up here.
             QPixmap otra(60, 40);
             otra.fill(Qt::transparent);
             l.setPixmap(otra);
         }},
        {"text again", [](QLabel& l) { l.setText(QStringLiteral("Código de vinculación")); }},
        {"no sheet", [](QLabel& l) { l.setStyleSheet({}); }},
    };
    for (const auto& [nombre, cambio] : pasos) {
        cambio(simple);
        cambio(medida);
        EXPECT_EQ(medida.minimumSizeHint(), simple.minimumSizeHint()) << nombre;
        EXPECT_EQ(medida.sizeHint(), simple.sizeHint()) << nombre;
        // 90 comes back after 240, so a height kept for one width must not be returned for
        // another, nor be lost or mixed up when the first width is asked again.
        for (const int ancho : {90, 240, 90, 400}) {
            EXPECT_EQ(medida.heightForWidth(ancho), simple.heightForWidth(ancho)) << nombre << " at " << ancho;
        }
    }
}

} // namespace
} // namespace korvel::ui
