#include "app/presentation/screens/auth/widgets/menu_onboarding/menu_review_cards.h"

#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/domain/entities/catalogo/menu_ai_limites.h"
#include "app/presentation/screens/auth/widgets/menu_onboarding/menu_onboarding_piezas.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

using namespace menu_onboarding;
using theme::Rol;

namespace {

QLabel* insignia(const QString& texto, Rol color, Rol fondo) {
    auto* l = new QLabel(texto);
    l->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 9px; padding: 2px 8px; font-size: 11px; "
                                    "font-weight: 700;")
                         .arg(theme::css(color), theme::css(fondo)));
    return l;
}

// A label that shows at most two lines of `texto`, the last cut with an ellipsis.
QLabel* dosLineas(const QString& texto, int px, Rol color, int peso, int ancho) {
    auto* l = etiqueta(texto, px, color, peso);
    const QFontMetrics metrica(l->font());
    const int alto = metrica.lineSpacing() * 2 + 2;
    l->setMaximumHeight(alto + px);
    if (ancho > 0 && metrica.horizontalAdvance(texto) > ancho * 2) {
        l->setText(metrica.elidedText(texto, Qt::ElideRight, ancho * 2 - metrica.averageCharWidth() * 2));
    }
    return l;
}

} // namespace

MenuProductReviewCard::MenuProductReviewCard(const domain::ProductoExtraido& producto, std::function<void()> editar,
                                             std::function<void()> eliminar, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("MenuProductReviewCard"));
    setAttribute(Qt::WA_StyledBackground, true);
    const QString problema = domain::problemaProducto(producto);
    setStyleSheet(problema.isEmpty()
                      ? theme::hoja("#MenuProductReviewCard { background: @superficie; border: 1px solid @borde; "
                                    "border-radius: 12px; }")
                      : theme::hoja("#MenuProductReviewCard { background: @peligroFondo; border: 1px solid "
                                    "@peligroBorde; border-radius: 12px; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(12, 10, 12, 10);
    col->setSpacing(6);
    auto* fila = new QHBoxLayout;
    auto* nombre = dosLineas(producto.nombre, 14, Rol::tinta, 700, 220);
    nombre->setObjectName(QStringLiteral("nombreProducto"));
    fila->addWidget(nombre, 1);
    _precio =
        insignia(QStringLiteral("$") + core::formatFixed(producto.precioBase, 2), Rol::exitoTexto, Rol::exitoFondo);
    _precio->setObjectName(QStringLiteral("precioProducto"));
    fila->addWidget(_precio, 0, Qt::AlignTop);
    col->addLayout(fila);
    if (producto.descripcion && !producto.descripcion->trimmed().isEmpty()) {
        auto* descripcion = dosLineas(*producto.descripcion, 12, Rol::textoSecundario, 400, 240);
        descripcion->setObjectName(QStringLiteral("descripcionProducto"));
        col->addWidget(descripcion);
    }
    if (!problema.isEmpty()) {
        _problema = etiqueta(problema, 12, Rol::peligro, 700);
        _problema->setObjectName(QStringLiteral("problemaProducto"));
        col->addWidget(_problema);
    }
    auto* insignias = new QHBoxLayout;
    insignias->setSpacing(6);
    if (!producto.variantes.empty()) {
        insignias->addWidget(
            insignia(QStringLiteral("%1 var").arg(producto.variantes.size()), Rol::infoTexto, Rol::primarioFondo));
    }
    if (!producto.modificadores.empty()) {
        insignias->addWidget(insignia(QStringLiteral("%1 mod").arg(producto.modificadores.size()), Rol::violetaTexto,
                                      Rol::violetaFondo));
    }
    if (producto.variantes.empty() && producto.modificadores.empty()) {
        insignias->addWidget(etiqueta(QStringLiteral("Producto simple"), 11, Rol::textoTenue, 600));
    }
    insignias->addStretch();
    _editar = botonIcono(core::MaterialIcon("edit"), QStringLiteral("Editar producto"), Rol::textoMedio, 30);
    _editar->setObjectName(QStringLiteral("editarProducto"));
    _eliminar = botonIcono(core::MaterialIcon("delete_outline"), QStringLiteral("Eliminar producto"), Rol::peligro, 30);
    _eliminar->setObjectName(QStringLiteral("eliminarProducto"));
    _eliminar->setStyleSheet(theme::hoja("QPushButton { background: @peligroFondo; border: 1px solid @peligroBorde; "
                                         "border-radius: 8px; }"));
    connect(_editar, &QPushButton::clicked, this, std::move(editar), Qt::QueuedConnection);
    connect(_eliminar, &QPushButton::clicked, this, std::move(eliminar), Qt::QueuedConnection);
    insignias->addWidget(_editar);
    insignias->addWidget(_eliminar);
    col->addLayout(insignias);
}

QString MenuCategoryReviewCard::textoConteo(int productos) {
    return productos == 1 ? QStringLiteral("1 producto detectado")
                          : QStringLiteral("%1 productos detectados").arg(productos);
}

MenuCategoryReviewCard::MenuCategoryReviewCard(const domain::CategoriaExtraida& categoria, bool wide, bool expanded,
                                               Acciones acciones, QWidget* parent)
    : QWidget(parent), _categoria(categoria), _wide(wide), _expanded(expanded), _acciones(std::move(acciones)) {
    setObjectName(QStringLiteral("MenuCategoryReviewCard"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#MenuCategoryReviewCard { background: @superficie; border: 1px solid @borde; "
                              "border-radius: 14px; }"));
    const bool conProductos = !categoria.productos.empty();
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    _cabecera = new QWidget;
    _cabecera->setObjectName(QStringLiteral("cabeceraCategoria"));
    _cabecera->setCursor(Qt::PointingHandCursor);
    _cabecera->installEventFilter(this);
    auto* fila = new QHBoxLayout(_cabecera);
    fila->setContentsMargins(14, 12, 14, 12);
    fila->setSpacing(10);
    auto* icono = new QLabel;
    const Rol acento = conProductos ? Rol::primario : Rol::aviso;
    icono->setPixmap(core::MaterialIcon("restaurant_menu").pixmap(20, theme::color(acento), devicePixelRatioF()));
    icono->setAlignment(Qt::AlignCenter);
    icono->setFixedSize(38, 38);
    icono->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;")
                             .arg(theme::css(conProductos ? Rol::primarioFondo : Rol::avisoFondo)));
    fila->addWidget(icono);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto* nombre = etiqueta(QString(), 15, Rol::tinta, 800);
    nombre->setObjectName(QStringLiteral("nombreCategoria"));
    nombre->setWordWrap(false);
    nombre->setText(categoria.nombre);
    nombre->setMinimumWidth(40);
    nombre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    textos->addWidget(nombre);
    _conteo = etiqueta(textoConteo(static_cast<int>(categoria.productos.size())), 12,
                       conProductos ? Rol::textoSecundario : Rol::avisoTexto, 600);
    _conteo->setObjectName(QStringLiteral("conteoCategoria"));
    textos->addWidget(_conteo);
    fila->addLayout(textos, 1);
    _editar = botonIcono(core::MaterialIcon("edit"), QStringLiteral("Editar categoría"), Rol::textoMedio);
    _editar->setObjectName(QStringLiteral("editarCategoria"));
    _eliminar = botonIcono(core::MaterialIcon("delete_outline"), QStringLiteral("Eliminar categoría"), Rol::peligro);
    _eliminar->setObjectName(QStringLiteral("eliminarCategoria"));
    connect(
        _editar, &QPushButton::clicked, this, [this] { _acciones.editarCategoria(); }, Qt::QueuedConnection);
    connect(
        _eliminar, &QPushButton::clicked, this, [this] { _acciones.eliminarCategoria(); }, Qt::QueuedConnection);
    fila->addWidget(_editar);
    fila->addWidget(_eliminar);
    _chevron = new QLabel;
    _chevron->setObjectName(QStringLiteral("chevron"));
    fila->addWidget(_chevron);
    col->addWidget(_cabecera);
    setExpanded(expanded);
}

void MenuCategoryReviewCard::setExpanded(bool abierto) {
    _expanded = abierto;
    _chevron->setPixmap((abierto ? core::MaterialIcon("expand_less") : core::MaterialIcon("expand_more"))
                            .pixmap(22, theme::color(Rol::textoSecundario), devicePixelRatioF()));
    if (abierto && _cuerpo == nullptr) {
        construirCuerpo();
    }
    if (_cuerpo != nullptr) {
        _cuerpo->setVisible(abierto);
    }
}

void MenuCategoryReviewCard::construirCuerpo() {
    _cuerpo = new QWidget;
    _cuerpo->setObjectName(QStringLiteral("cuerpoCategoria"));
    auto* col = new QVBoxLayout(_cuerpo);
    col->setContentsMargins(14, 0, 14, 14);
    col->setSpacing(10);
    auto* divisor = new QFrame;
    divisor->setFrameShape(QFrame::HLine);
    divisor->setStyleSheet(theme::hoja("color: @borde;"));
    col->addWidget(divisor);
    if (_categoria.productos.empty()) {
        auto* vacio = etiqueta(QStringLiteral("No hay productos en esta categoría."), 13, Rol::avisoTexto, 600);
        vacio->setObjectName(QStringLiteral("sinProductos"));
        vacio->setStyleSheet(
            theme::hoja("color: @avisoTexto; background: @avisoFondo; border-radius: 10px; padding: 12px; "
                        "font-size: 13px; font-weight: 600;"));
        col->addWidget(vacio);
    } else {
        auto* rejilla = new QGridLayout;
        rejilla->setHorizontalSpacing(12);
        rejilla->setVerticalSpacing(_wide ? 12 : 10);
        const int columnas = _wide ? 2 : 1;
        for (int j = 0; j < static_cast<int>(_categoria.productos.size()); ++j) {
            const domain::ProductoExtraido& producto = _categoria.productos[static_cast<std::size_t>(j)];
            auto* tarjeta = new MenuProductReviewCard(
                producto, [this, j, producto] { _acciones.editarProducto(j, producto); },
                [this, j] { _acciones.eliminarProducto(j); });
            rejilla->addWidget(tarjeta, j / columnas, j % columnas);
        }
        for (int c = 0; c < columnas; ++c) {
            rejilla->setColumnStretch(c, 1);
        }
        col->addLayout(rejilla);
    }
    layout()->addWidget(_cuerpo);
}

bool MenuCategoryReviewCard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _cabecera && event->type() == QEvent::MouseButtonRelease) {
        const auto* raton = static_cast<QMouseEvent*>(event);
        if (raton->button() == Qt::LeftButton && _cabecera->rect().contains(raton->position().toPoint())) {
            setExpanded(!_expanded);
            emit expandedChanged(_expanded);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace korvel::ui
