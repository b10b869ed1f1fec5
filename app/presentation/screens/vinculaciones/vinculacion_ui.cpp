/*
 * Builds the widgets that linking sheets are composed of and opens those sheets and the QR reader.
 * The builders return widgets already styled and parented to `padre`, so the caller only places
 * them in a layout and connects them. Message boxes start hidden, and `mostrar` alone then decides
 * both their text and their visibility. The QR road checks for a camera first and, lacking one,
 * leads back to typing the code.
 */
#include "app/presentation/screens/vinculaciones/vinculacion_ui.h"
#include "app/presentation/screens/scanner/barcode_scanner_screen.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace korvel::ui::vinculacion {

using theme::Rol;

void abrirHoja(QWidget* contexto, QWidget* contenido) {
    BottomSheet::Options o;
    o.maxWidth = 560;
    o.maxHeightFactor = 0.95;
    BottomSheet::show(contexto, contenido, o);
}

QWidget* cabecera(core::MaterialIcon icono, const QString& titulo, const QString& linea, QWidget* padre) {
    auto* w = new QWidget(padre);
    // A vertical maximum policy stops the header from growing past its size hint, so spare sheet
    // height goes to the content below it.
    w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* fila = new QHBoxLayout(w);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(12);
    auto* marco = new QLabel(w);
    marco->setFixedSize(44, 44);
    marco->setAlignment(Qt::AlignCenter);
    marco->setPixmap(icono.pixmap(24, theme::color(Rol::primario)));
    marco->setStyleSheet(theme::hoja("background: @primarioFondo; border-radius: 12px;"));
    fila->addWidget(marco, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto* t = new QLabel(titulo, w);
    t->setObjectName(QStringLiteral("tituloVinculacion"));
    t->setStyleSheet(theme::hoja("font-size: 18px; font-weight: 800; color: @textoPrincipal;"));
    textos->addWidget(t);
    auto* l = new QLabel(linea, w);
    l->setWordWrap(true);
    l->setStyleSheet(theme::hoja("font-size: 13px; color: @textoApagado;"));
    textos->addWidget(l);
    // The stretch takes up leftover height, keeping the title and its line together at the top,
    // level with the icon.
    textos->addStretch(1);
    fila->addLayout(textos, 1);
    return w;
}

QLineEdit* campoCodigo(const QString& nombre, QWidget* padre) {
    auto* campo = new QLineEdit(padre);
    campo->setObjectName(nombre);
    campo->setMaxLength(6);
    campo->setPlaceholderText(QStringLiteral("------"));
    campo->setAlignment(Qt::AlignCenter);
    campo->setInputMethodHints(Qt::ImhDigitsOnly);
    // The validator enforces the digits, since the input hint only advises on-screen keyboards.
    // With {0,6} an empty or partial code is acceptable too, so "123" can still be submitted with
    // Enter and the full length has to be checked separately.
    campo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), campo));
    QFont f = campo->font();
    f.setPointSize(22);
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 8);
    campo->setFont(f);
    campo->setMinimumHeight(56);
    theme::aplicarEstilo(campo, theme::Estilo::campo);
    return campo;
}

namespace {

QLabel* caja(const QString& nombre, theme::Estilo estilo, QWidget* padre) {
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setWordWrap(true);
    theme::aplicarEstilo(l, estilo);
    // A hidden label takes no room in a layout, so an unused box leaves no gap.
    l->setVisible(false);
    return l;
}

} // namespace

QLabel* cajaError(const QString& nombre, QWidget* padre) {
    return caja(nombre, theme::Estilo::avisoError, padre);
}

QLabel* cajaExito(const QString& nombre, QWidget* padre) {
    auto* l = caja(nombre, theme::Estilo::avisoInfo, padre);
    // The order matters: `caja` has already applied the info style, and the green colours are set
    // after it so that they prevail.
    l->setStyleSheet(theme::hoja("background: @exitoFondo; color: @exitoTexto; border: 1px solid @exitoBorde; "
                                 "border-radius: 10px; padding: 10px; font-weight: 600;"));
    return l;
}

// One call both reports and clears: a text shows the box, an empty string hides it again.
void mostrar(QLabel* caja, const QString& texto) {
    caja->setText(texto);
    caja->setVisible(!texto.isEmpty());
}

QPushButton* botonAncho(const QString& texto, core::MaterialIcon icono, const QString& nombre, bool primario,
                        QWidget* padre) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setMinimumHeight(46);
    b->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(b, primario ? theme::Estilo::botonPrimario : theme::Estilo::botonSecundario);
    // The colour is drawn into the icon here, so it has to follow the style chosen above: inverse
    // on the filled primary button, primary on the secondary one.
    b->setIcon(icono.icon(20, theme::color(primario ? Rol::textoInverso : Rol::primario)));
    return b;
}

// An empty result means that no code was read, and callers must test for it before using the
// value.
std::optional<QString> escanerQr(QWidget* sobre) {
    if (!BarcodeScannerScreen::cameraAvailable()) {
        return sinCamara(sobre);
    }
    ScanOptions opciones;
    opciones.isQr = true;
    return BarcodeScannerScreen::scan(sobre, opciones);
}

// The notice is shown here, so a caller receiving the empty result needs no message of its own for
// a missing camera.
std::optional<QString> sinCamara(QWidget* sobre) {
    SnackBar::show(sobre, QStringLiteral("No hay cámara disponible en este equipo. Teclea el código de 6 dígitos."),
                   SnackBar::Kind::info);
    return std::nullopt;
}

QWidget* divisor(const QString& palabra, QWidget* padre) {
    auto* w = new QWidget(padre);
    auto* fila = new QHBoxLayout(w);
    fila->setContentsMargins(0, 4, 0, 4);
    // A widget can hold only one place in a layout, so each side of the word gets a new line from
    // this lambda.
    const auto linea = [w] {
        auto* f = new QFrame(w);
        f->setFrameShape(QFrame::HLine);
        f->setStyleSheet(theme::hoja("color: @borde;"));
        return f;
    };
    fila->addWidget(linea(), 1);
    auto* l = new QLabel(palabra, w);
    l->setStyleSheet(theme::hoja("font-size: 12px; color: @textoApagado;"));
    fila->addWidget(l);
    fila->addWidget(linea(), 1);
    return w;
}

} // namespace korvel::ui::vinculacion
