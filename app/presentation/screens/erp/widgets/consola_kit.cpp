#include "app/presentation/screens/erp/widgets/consola_kit.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace korvel::ui::erp {

BottomSheet::Options opcionesDialogoConsola(int anchoMaximo) {
    BottomSheet::Options opciones;
    opciones.placement = BottomSheet::Placement::centre;
    opciones.maxWidth = anchoMaximo;
    opciones.centreRadius = 20;
    opciones.dark = true;
    opciones.darkPanel = true;
    return opciones;
}

using theme::Rol;

void aplicarHojaConsola(QWidget* raiz) {
    raiz->setStyleSheet(theme::hoja(
        "QLabel { color: @textoInverso; background: transparent; }"
        "QLabel[consola=\"tenue\"] { color: @textoTenue; }"
        "QLabel:disabled, QLabel[consola=\"tenue\"]:disabled { color: @textoApagado; }"
        "QPushButton[seleccionado=\"true\"] QLabel { color: @textoInverso; }"
        "QToolButton { background: transparent; border: none; border-radius: 20px; }"
        "QToolButton:hover { background: @textoInverso(20); }"
        "QPushButton[consola=\"celda\"] { background: @textoFuerte(150); color: @textoInverso; border: 1px solid "
        "transparent; border-radius: 12px; padding: 10px 12px; text-align: center; }"
        "QPushButton[consola=\"celda\"]:hover { background: @textoFuerte; }"
        "QPushButton[consola=\"celda\"]:disabled { background: @textoFuerte(50); color: @textoApagado; }"
        "QPushButton[consola=\"celda\"][actual=\"true\"] { border: 1px solid @primarioClaro(150); "
        "background: @primarioClaro(40); }"
        "QPushButton[consola=\"celda\"][seleccionado=\"true\"] { background: @primarioClaro; border: 1px solid "
        "@primarioClaro; }"
        "QPushButton[consola=\"principal\"] { background: @primarioClaro; color: @textoInverso; border: none; "
        "border-radius: 12px; min-height: 46px; }"
        "QPushButton[consola=\"principal\"]:disabled { background: @primarioClaro(120); }"
        "QPushButton[consola=\"enlace\"] { background: transparent; color: @primarioClaro; border: none; "
        "padding: 8px; }"
        "QLineEdit { background: @textoFuerte(150); color: @textoInverso; border: 1px solid @textoFuerte; "
        "border-radius: 12px; padding: 10px 12px; }"
        "QLineEdit:focus { border: 1px solid @primarioClaro; }"));
}

QLabel* tituloConsola(const QString& texto, int tamano) {
    auto* l = new QLabel(texto);
    l->setFont(core::AppFonts::font(tamano, core::FontWeight::bold));
    return l;
}

QLabel* textoConsola(const QString& texto, int tamano, bool tenue) {
    auto* l = new QLabel(texto);
    l->setFont(core::AppFonts::font(tamano, core::FontWeight::regular));
    l->setWordWrap(true);
    if (tenue) {
        l->setProperty("consola", QStringLiteral("tenue"));
    }
    return l;
}

QToolButton* botonIconoConsola(core::MaterialIcon icono, const QString& nombre, const QString& ayuda, int lado) {
    auto* b = new QToolButton;
    b->setObjectName(nombre);
    QIcon glifo = icono.icon(22, theme::color(Rol::textoInverso));
    glifo.addPixmap(icono.pixmap(22, theme::color(Rol::textoApagado)), QIcon::Disabled);
    b->setIcon(glifo);
    b->setIconSize(QSize(22, 22));
    b->setFixedSize(lado, lado);
    b->setCursor(Qt::PointingHandCursor);
    if (!ayuda.isEmpty()) {
        b->setToolTip(ayuda);
    }
    return b;
}

QHBoxLayout* cabeceraConsola(const QString& titulo, QToolButton** cerrar) {
    auto* fila = new QHBoxLayout;
    auto* t = tituloConsola(titulo);
    t->setObjectName(QStringLiteral("tituloModal"));
    fila->addWidget(t, 1);
    *cerrar = botonIconoConsola("close", QStringLiteral("cerrar"), QStringLiteral("Cerrar"));
    fila->addWidget(*cerrar);
    return fila;
}

QPushButton* botonPrincipalConsola(const QString& texto, const QString& nombre) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setProperty("consola", QStringLiteral("principal"));
    b->setFont(core::AppFonts::font(15, core::FontWeight::bold));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(46);
    return b;
}

void colocarBotonFlotante(QWidget* boton) {
    const QWidget* pantalla = boton->parentWidget();
    boton->adjustSize();
    boton->move(pantalla->width() - boton->width() - 24, pantalla->height() - boton->height() - 24);
    boton->raise();
}

void ponerPropiedadHoja(QWidget* w, const char* nombre, const QVariant& valor) {
    if (w->property(nombre) == valor) {
        return;
    }
    w->setProperty(nombre, valor);
    w->style()->unpolish(w);
    w->style()->polish(w);
}

void marcarCelda(QPushButton* celda, bool seleccionado, bool actual) {
    celda->setFont(core::AppFonts::font(14, core::FontWeight::semiBold));
    celda->setProperty("consola", QStringLiteral("celda"));
    celda->setProperty("seleccionado", seleccionado);
    celda->setProperty("actual", actual);
    celda->style()->unpolish(celda);
    celda->style()->polish(celda);
}

QLabel* discoIconoConsola(core::MaterialIcon icono, const QColor& color, int lado) {
    auto* l = new QLabel;
    l->setObjectName(QStringLiteral("discoGrupo"));
    l->setFixedSize(lado, lado);
    l->setAlignment(Qt::AlignCenter);
    l->setPixmap(icono.pixmap(lado / 2 + 2, color));
    QColor tinte = color;
    tinte.setAlpha(50);
    l->setStyleSheet(QStringLiteral("QLabel#discoGrupo { background: %1; border-radius: %2px; }")
                         .arg(tinte.name(QColor::HexArgb))
                         .arg(lado / 2));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

} // namespace korvel::ui::erp
