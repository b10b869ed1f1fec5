/*
 * Builds one product row of the quick price editor, with a header and one price field per variant,
 * package or package and variant pair. Typing writes straight into the shared EstadoFilaRapida,
 * which the row points to and doesn't delete, so that state must outlive the row. Saving and
 * opening the product are left to whoever listens to guardarPedido and tocada, which carry the
 * product id. The row's height is computed separately from the product alone, so the layout built
 * here and altoPara have to change together.
 */
#include "app/presentation/screens/catalogo/widgets/catalogo_producto_row.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/catalogo/product_palette.h"
#include "app/presentation/screens/catalogo/catalogo_lista_reglas.h"
#include "app/presentation/widgets/gradient_thumb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

namespace {

// These heights feed both altoPara and the widgets' fixed heights; changing a size in one place
// only would leave the row clipped or with a gap.
constexpr int kAltoCabecera = 76;
constexpr int kAltoCampo = 40;
constexpr int kAltoTitulo = 24;

} // namespace

// The field comes back without a parent; it belongs to the caller until a layout adopts it. The
// fixed width keeps the prices of different rows in one column.
CampoMonto* nuevoCampoPrecioRapido(const QString& hint) {
    auto* campo = new CampoMonto;
    campo->setComa(ComaMonto::puntoDecimal);
    campo->setObjectName(QStringLiteral("campoPrecioRapido"));
    campo->setFixedWidth(78);
    campo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    campo->setPlaceholderText(hint);
    theme::aplicarEstilo(campo, theme::Estilo::campo);
    return campo;
}

// Works out the row's height without building any widget. Two packages and no variants give 76 +
// 10 + 2 * 40 = 166. Three variants plus one package priced per variant, without a price of its
// own, give 76 + 10 + 6 * 40 + 24 = 350.
int CatalogoProductoRow::altoPara(const domain::Producto& producto) {
    if (producto.variantes.empty() && producto.paquetesCantidad.empty()) {
        return kAltoCabecera;
    }
    int lineas = static_cast<int>(producto.variantes.size());
    int titulos = 0;
    if (!producto.paquetesCantidad.empty()) {
        // The "Paquetes" heading appears only when variants come before the packages, so it adds
        // height only in that case.
        titulos = producto.variantes.empty() ? 0 : 1;
        for (const auto& p : producto.paquetesCantidad) {
            const bool porVariante = !p.preciosPorVariante.isEmpty() && !producto.variantes.empty();
            if (!porVariante) {
                ++lineas;
                continue;
            }
            // A package priced per variant takes one line for each variant, plus one for its own
            // price when that is above zero.
            lineas += (p.precio && *p.precio > 0 ? 1 : 0) + static_cast<int>(producto.variantes.size());
        }
    }
    // The 10 is the divider block of the constructor: 4 of space, the 1 pixel line and 5 of space.
    return kAltoCabecera + 10 + lineas * kAltoCampo + titulos * kAltoTitulo;
}

CatalogoProductoRow::CatalogoProductoRow(EstadoFilaRapida* estado, const QString& categoria, QWidget* parent)
    : QWidget(parent), _estado(estado) {
    const auto& p = _estado->producto;
    // actualizarEstado uses this name as the style sheet selector, which keeps the card's border
    // and background off the child widgets. The attribute on the next line is what makes a plain
    // QWidget subclass paint that background.
    setObjectName(QStringLiteral("filaRapida_") + p.id);
    setAttribute(Qt::WA_StyledBackground, true);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(12, 8, 12, 8);
    v->setSpacing(0);
    auto* cabecera = new QHBoxLayout;
    cabecera->setSpacing(12);
    GradientThumb::Options mini;
    mini.gradient = ProductPalette::gradientStopsFor(p.id);
    mini.imageUrl = p.imagenUrl.value_or(QString());
    cabecera->addWidget(new GradientThumb(p.nombre, 52, mini));
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto* nombreFila = new QHBoxLayout;
    auto* nombre = new QLabel(p.nombre);
    nombre->setObjectName(QStringLiteral("nombreProducto"));
    nombre->setFont(core::AppFonts::font(15, core::FontWeight::semiBold));
    nombre->setStyleSheet(theme::hoja("color: @textoPrincipal; background: transparent; border: none;"));
    // The Ignored policy stops a long name from widening the row; the label takes whatever width
    // the header has left.
    nombre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    nombreFila->addWidget(nombre, 1);
    if (p.esServicio()) {
        auto* servicio = new QLabel(QStringLiteral("Servicio"));
        servicio->setFont(core::AppFonts::font(11, core::FontWeight::bold));
        servicio->setStyleSheet(
            theme::hoja("color: @violetaTexto; background: @violetaSuave; border-radius: 8px; padding: 1px 8px;"));
        nombreFila->addWidget(servicio);
    }
    textos->addLayout(nombreFila);
    auto* subtitulo = new QLabel(catalogo_lista::subtituloFila(p, categoria));
    subtitulo->setObjectName(QStringLiteral("subtituloProducto"));
    subtitulo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Services are left out of the low stock check, so their subtitle keeps the regular colour.
    const bool bajo = !p.esServicio() && catalogo_lista::stockBajo(p);
    subtitulo->setFont(core::AppFonts::font(13, bajo ? core::FontWeight::semiBold : core::FontWeight::regular));
    subtitulo->setStyleSheet(bajo ? theme::hoja("color: @peligroFuerte; background: transparent; border: none;")
                                  : theme::hoja("color: @textoSecundario; background: transparent; border: none;"));
    textos->addWidget(subtitulo);
    cabecera->addLayout(textos, 1);
    // A product with variants has no single base price to edit here; each variant gets its own
    // field below instead.
    if (p.variantes.empty()) {
        _base = campo(_estado->textos.base, QString(), [this](const QString& t) { _estado->textos.base = t; });
        auto* signo = new QLabel(QStringLiteral("$"));
        signo->setStyleSheet(theme::hoja("color: @textoSecundario; background: transparent; border: none;"));
        cabecera->addWidget(signo);
        cabecera->addWidget(_base);
    }
    _guardar = new QToolButton;
    _guardar->setObjectName(QStringLiteral("guardarPrecio"));
    _guardar->setFixedSize(36, 36);
    _guardar->setIconSize(QSize(20, 20));
    _guardar->setCursor(Qt::PointingHandCursor);
    _guardar->setToolTip(QStringLiteral("Guardar precio"));
    connect(_guardar, &QToolButton::clicked, this, [this] { emit guardarPedido(_estado->producto.id); });
    cabecera->addWidget(_guardar);
    auto* arriba = new QWidget;
    // The 16 taken off is the outer layout's top and bottom margins of 8, so header and margins
    // add up to kAltoCabecera.
    arriba->setFixedHeight(kAltoCabecera - 16);
    arriba->setStyleSheet(QStringLiteral("background: transparent;"));
    arriba->setLayout(cabecera);
    cabecera->setContentsMargins(0, 0, 0, 0);
    v->addWidget(arriba);

    if (!p.variantes.empty() || !p.paquetesCantidad.empty()) {
        auto* divisor = new QFrame;
        divisor->setFixedHeight(1);
        divisor->setStyleSheet(theme::hoja("background: @borde; border: none;"));
        v->addSpacing(4);
        v->addWidget(divisor);
        v->addSpacing(5);
        for (std::size_t i = 0; i < p.variantes.size(); ++i) {
            // The stored texts are matched to variants by position, so both the read and the later
            // write check the index. A variant with no stored text starts blank. The callback
            // captures the index and looks the text up again on each edit, rather than keeping a
            // reference into the vector.
            auto* c = campo(i < _estado->textos.variantes.size() ? _estado->textos.variantes[i] : QString(), QString(),
                            [this, i](const QString& t) {
                                if (i < _estado->textos.variantes.size()) {
                                    _estado->textos.variantes[i] = t;
                                }
                            });
            _variantes.push_back(c);
            agregarItem(this, p.variantes[i].nombre, c);
        }
        if (!p.paquetesCantidad.empty()) {
            if (!p.variantes.empty()) {
                auto* titulo = new QLabel(QStringLiteral("Paquetes"));
                titulo->setFixedHeight(kAltoTitulo);
                titulo->setFont(core::AppFonts::font(12, core::FontWeight::bold));
                titulo->setStyleSheet(theme::hoja("color: @textoSecundario; background: transparent; border: none;"));
                layout()->addWidget(titulo);
            }
            for (std::size_t i = 0; i < p.paquetesCantidad.size(); ++i) {
                const auto& paquete = p.paquetesCantidad[i];
                // Whether a package gets per-variant fields depends on the editing state having an
                // entry for its id, not on the product's own price list. The iterator is used only
                // while building; the callbacks keep copies of the ids instead.
                const auto porVariante = _estado->textos.paquetesPorVariante.constFind(paquete.id);
                const bool conVariantes =
                    porVariante != _estado->textos.paquetesPorVariante.constEnd() && !p.variantes.empty();
                const auto alEditarPropio = [this, i](const QString& t) {
                    if (i < _estado->textos.paquetes.size()) {
                        _estado->textos.paquetes[i] = t;
                    }
                };
                const QString propio = i < _estado->textos.paquetes.size() ? _estado->textos.paquetes[i] : QString();
                const QString etiqueta = paquete.nombre + QStringLiteral(" (%1 pzas)").arg(paquete.cantidad);
                // A package without per-variant fields always gets its own field. One that has
                // them gets it only if its own price is above zero, with "Auto" as the hint.
                if (!conVariantes || (paquete.precio && *paquete.precio > 0)) {
                    auto* c =
                        campo(propio, conVariantes ? QStringLiteral("Auto") : precio_rapido::pistaPaquete(p, paquete),
                              alEditarPropio);
                    _paquetes.push_back(c);
                    agregarItem(this, etiqueta, c);
                } else {
                    // The null entry holds the package's place, so that index i in _paquetes still
                    // means package i of the product.
                    _paquetes.push_back(nullptr);
                }
                if (conVariantes) {
                    for (const auto& variante : p.variantes) {
                        if (!porVariante->contains(variante.idVariante)) {
                            continue;
                        }
                        const QString idPaquete = paquete.id;
                        const QString idVariante = variante.idVariante;
                        auto* c = campo(porVariante->value(variante.idVariante),
                                        precio_rapido::pistaPaqueteVariante(variante, paquete),
                                        [this, idPaquete, idVariante](const QString& t) {
                                            _estado->textos.paquetesPorVariante[idPaquete][idVariante] = t;
                                        });
                        _paquetesVariante.push_back({{idPaquete, idVariante}, c});
                        agregarItem(this, paquete.nombre + QStringLiteral(" · ") + variante.nombre, c);
                    }
                }
            }
        }
    }
    // The stretch takes any spare height, keeping the lines packed at the top.
    v->addStretch(1);
    actualizarEstado();
}

// Creates a field wired to the state. textEdited fires for typing but not for setText, so the
// initial text doesn't mark the row as edited. That also lets the base field be created before
// _guardar, which actualizarEstado needs. The row is restyled only on the first edit, not on every
// keystroke; Enter asks for a save just like the button.
CampoMonto* CatalogoProductoRow::campo(const QString& texto, const QString& hint,
                                       std::function<void(const QString&)> alEditar) {
    auto* c = nuevoCampoPrecioRapido(hint);
    c->setText(texto);
    connect(c, &QLineEdit::textEdited, this, [this, alEditar](const QString& t) {
        alEditar(t);
        if (!_estado->textos.editado) {
            _estado->textos.editado = true;
            actualizarEstado();
        }
    });
    connect(c, &QLineEdit::returnPressed, this, [this] { emit guardarPedido(_estado->producto.id); });
    return c;
}

// Appends one labelled line to the row's own layout; the unnamed parent argument is not used.
// Labels are also recorded in display order, without the colon, for etiquetas.
void CatalogoProductoRow::agregarItem(QWidget*, const QString& etiqueta, CampoMonto* campo) {
    auto* fila = new QWidget;
    fila->setFixedHeight(kAltoCampo);
    fila->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* h = new QHBoxLayout(fila);
    // These margins line the fields up with the header: 64 is the 52 thumbnail plus 12 of spacing,
    // and 48 is the 36 save button plus 12.
    h->setContentsMargins(64, 0, 48, 0);
    auto* texto = new QLabel(etiqueta + QStringLiteral(": "));
    texto->setObjectName(QStringLiteral("etiquetaPrecio"));
    texto->setStyleSheet(theme::hoja("color: @textoFuerte; background: transparent; border: none;"));
    h->addWidget(texto, 1);
    auto* signo = new QLabel(QStringLiteral("$"));
    signo->setStyleSheet(theme::hoja("color: @textoSecundario; background: transparent; border: none;"));
    h->addWidget(signo);
    h->addWidget(campo);
    layout()->addWidget(fila);
    _etiquetas << etiqueta;
}

CampoMonto* CatalogoProductoRow::campoVariante(int i) const {
    return i >= 0 && i < static_cast<int>(_variantes.size()) ? _variantes[static_cast<std::size_t>(i)] : nullptr;
}

// Null means either an index out of range or a package that is priced only through its variants,
// so callers must check the result.
CampoMonto* CatalogoProductoRow::campoPaquete(int i) const {
    return i >= 0 && i < static_cast<int>(_paquetes.size()) ? _paquetes[static_cast<std::size_t>(i)] : nullptr;
}

CampoMonto* CatalogoProductoRow::campoPaqueteVariante(const QString& idPaquete, const QString& idVariante) const {
    for (const auto& [clave, c] : _paquetesVariante) {
        if (clave.first == idPaquete && clave.second == idVariante) {
            return c;
        }
    }
    return nullptr;
}

QStringList CatalogoProductoRow::etiquetas() const {
    return _etiquetas;
}

// Repaints the card and save button from the state. Nothing here watches the state, so a change to
// guardando, activo or editado made elsewhere shows only after another call.
void CatalogoProductoRow::actualizarEstado() {
    const bool editado = _estado->textos.editado;
    const bool activo = _estado->producto.activo;
    const QString id = objectName();
    // Being inactive wins over being edited: an inactive row with edits keeps the muted card and
    // thin border, while its save button still takes the highlighted colours.
    if (!activo) {
        setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 14px; }")
                          .arg(id, theme::css(Rol::superficieApagada), theme::css(Rol::peligroBorde)));
    } else if (editado) {
        setStyleSheet(QStringLiteral("#%1 { background: %2; border: 2px solid %3; border-radius: 14px; }")
                          .arg(id, theme::css(Rol::superficie), theme::css(Rol::primario)));
    } else {
        setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 14px; }")
                          .arg(id, theme::css(Rol::superficie), theme::css(Rol::borde)));
    }
    _guardar->setEnabled(!_estado->guardando);
    _guardar->setIcon((_estado->guardando ? core::MaterialIcon("hourglass_top") : core::MaterialIcon("save"))
                          .icon(20, theme::color(editado ? Rol::textoInverso : Rol::textoApagado)));
    _guardar->setStyleSheet(
        editado ? theme::hoja("QToolButton { background: @primario; border: none; border-radius: 10px; }")
                : theme::hoja("QToolButton { background: @superficieApagada; border: none; "
                              "border-radius: 10px; }"));
}

void CatalogoProductoRow::mousePressEvent(QMouseEvent* event) {
    _pulsada = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void CatalogoProductoRow::mouseReleaseEvent(QMouseEvent* event) {
    // A tap counts only when the left button went down on this row and is released inside it, so
    // dragging off cancels it. The flag is cleared before the signal, leaving no stale press
    // behind.
    if (_pulsada && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        _pulsada = false;
        emit tocada(_estado->producto.id);
        return;
    }
    _pulsada = false;
    QWidget::mouseReleaseEvent(event);
}

} // namespace korvel::ui
