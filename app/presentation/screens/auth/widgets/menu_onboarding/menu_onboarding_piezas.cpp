/*
 * Builds the shared labels, buttons and fields as raw, parentless widgets that belong to the
 * caller until a layout or parent takes them. Fixed looks come from the theme's sheets or named
 * styles, and the object name passed in lets a sheet or a lookup find the widget later. The rest
 * empties layouts for a rebuild and turns prices into field text and back.
 */
#include "app/presentation/screens/auth/widgets/menu_onboarding/menu_onboarding_piezas.h"

#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/texto_decimal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace korvel::ui::menu_onboarding {

QLabel* etiqueta(const QString& texto, int px, theme::Rol color, int peso) {
    auto* l = new QLabel(texto);
    l->setWordWrap(true);
    // Plain text shows a name containing something like "<b>" literally instead of as markup.
    l->setTextFormat(Qt::PlainText);
    // The sheet sits on the label itself, so a later setStyleSheet on it replaces colour, size and
    // weight together.
    l->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: %3; background: transparent;")
                         .arg(theme::css(color))
                         .arg(px)
                         .arg(peso));
    return l;
}

QPushButton* botonIcono(core::MaterialIcon icono, const QString& tooltip, theme::Rol color, int lado) {
    auto* b = new QPushButton;
    b->setIcon(icono.icon(18, theme::color(color)));
    b->setToolTip(tooltip);
    // The button has no text, so the tooltip doubles as the name a screen reader announces.
    b->setAccessibleName(tooltip);
    b->setFixedSize(lado, lado);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(
        theme::hoja("QPushButton { background: @superficie; border: 1px solid @borde; border-radius: 8px; }"
                    "QPushButton:hover { background: @superficieApagada; }"));
    return b;
}

QPushButton* botonPrincipal(const QString& texto, const QString& nombre) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(48);
    theme::aplicarEstilo(b, theme::Estilo::botonPrimario);
    return b;
}

QPushButton* botonTexto(const QString& texto, const QString& nombre) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(40);
    theme::aplicarEstilo(b, theme::Estilo::botonDiscreto);
    return b;
}

QPushButton* botonAgregar(const QString& texto, const QString& nombre) {
    auto* b = new QPushButton(core::MaterialIcon("add").icon(16, theme::color(theme::Rol::primario)), texto);
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(theme::hoja("QPushButton { background: @primarioFondo; color: @primario; border: 1px solid "
                                 "@primarioBorde; border-radius: 14px; padding: 5px 12px; font-weight: 700; }"));
    return b;
}

namespace {

// Works on the base QLineEdit, so the plain field and the amount field get the same height and
// style.
void prepararCampo(QLineEdit* c, const QString& hint, const QString& nombre) {
    c->setObjectName(nombre);
    c->setPlaceholderText(hint);
    c->setMinimumHeight(38);
    theme::aplicarEstilo(c, theme::Estilo::campo);
}

} // namespace

QLineEdit* campo(const QString& hint, const QString& nombre) {
    auto* c = new QLineEdit;
    prepararCampo(c, hint, nombre);
    return c;
}

CampoMonto* campoMonto(const QString& hint, const QString& nombre) {
    auto* c = new CampoMonto;
    prepararCampo(c, hint, nombre);
    return c;
}

QWidget* campoPrecio(QLineEdit* campoTexto, const QString& prefijo, int ancho) {
    auto* caja = new QWidget;
    caja->setFixedWidth(ancho);
    auto* fila = new QHBoxLayout(caja);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(4);
    // The prefix loses its blanks because the row's spacing makes the gap: "$ " is shown as "$"
    // followed by 4 pixels.
    fila->addWidget(etiqueta(prefijo.trimmed(), 14, theme::Rol::textoSecundario, 600));
    campoTexto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Adding the field to the row makes `caja` its parent, so the field is destroyed along with
    // the box.
    fila->addWidget(campoTexto, 1);
    return caja;
}

void vaciarCapa(QLayout* capa) {
    // takeAt hands over ownership of the item, but deleting a widget's item leaves the widget
    // alive, hence the separate deleteLater. A nested layout is its own item: it is emptied first,
    // then freed by the same delete that frees spacers.
    while (QLayoutItem* item = capa->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        } else if (QLayout* hija = item->layout()) {
            vaciarCapa(hija);
        }
        delete item;
    }
}

QLabel* chipEtiqueta(const QString& texto) {
    auto* chip = etiqueta(texto, 11, theme::Rol::primario, 800);
    chip->setWordWrap(false);
    // Replaces the whole sheet set by etiqueta, which is why size and weight are repeated here.
    chip->setStyleSheet(
        theme::hoja("color: @primario; background: @primarioFondo; border-radius: 8px; padding: 3px 8px; "
                    "font-size: 11px; font-weight: 800;"));
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

QString textoPrecioCampo(double precio) {
    // The 'f' format avoids exponents and number() uses a point in any locale: 12.5 gives "12.5",
    // 12 gives "12" and then "12.0", and 1000000 gives "1000000.0".
    QString texto = QString::number(precio, 'f', QLocale::FloatingPointShortest);
    if (!texto.contains(QLatin1Char('.'))) {
        texto += QStringLiteral(".0");
    }
    return texto;
}

std::optional<double> leerPrecio(const QString& texto) {
    return core::leerDecimal(texto);
}

} // namespace korvel::ui::menu_onboarding
