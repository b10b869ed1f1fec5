/*
 * Builds the kiosk menu page and keeps its chip strip in step with the section grid. setProductos
 * turns products and categories into sections, hands them to the grid and then builds the chips
 * from what the grid reports, so the grid must be filled first. Scrolling comes back through the
 * grid's signals to actualizarSeccionVisible, which updates _seleccionada, restyles the chips and
 * slides the strip. Taps go the other way: a chip or a category card calls irASeccion, which moves
 * the grid and leaves the marking to the scroll signal. Zero-delay timers put off work that reads
 * geometry until the layouts have run.
 */
#include "app/presentation/screens/autoservicio/widgets/autoservicio_catalog.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/catalogo/product_palette.h"
#include "app/presentation/screens/autoservicio/widgets/kiosco_kit.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/gradient_thumb.h"
#include "app/presentation/widgets/haptics.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace korvel::ui {

using theme::Rol;

namespace {

constexpr core::MaterialIcon kIconoMenu("restaurant_menu");

// Turns a section id into a hash key. The section without an id becomes the empty string, which
// marcarChips turns back into "no id".
QString clave(const std::optional<QString>& id) {
    return id.value_or(QString());
}

// Replaces the chip's whole style sheet, so nothing of the previous look lingers. The selected
// look drops the 1 px border, so a chip's size hint can change along with its selection.
void estiloChip(QPushButton* chip, bool seleccionado) {
    chip->setStyleSheet(
        seleccionado ? theme::hoja("QPushButton { background: @primario; color: @textoInverso; border: none; "
                                   "border-radius: 16px; padding: 6px 14px; font-weight: 600; }")
                     : theme::hoja("QPushButton { background: @superficie; color: @textoPrincipal; border: 1px solid "
                                   "@borde; border-radius: 16px; padding: 6px 14px; font-weight: 600; }"));
}

// Both looks of the chip's icon are kept on the chip, so marking the selection is a swap.
QPushButton* chip(core::MaterialIcon icono, const QString& texto, QWidget* padre) {
    auto* b = new QPushButton(texto, padre);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(34);
    b->setProperty("iconoSeleccionado", icono.icon(18, theme::color(Rol::textoInverso)));
    b->setProperty("iconoNormal", icono.icon(18, theme::color(Rol::textoApagado)));
    return b;
}

// Expects a button made by chip(): the two icons are read from its dynamic properties, and a
// button without them would end up with an empty icon.
void pintarIconoChip(QPushButton* b, bool seleccionado) {
    b->setIcon(b->property(seleccionado ? "iconoSeleccionado" : "iconoNormal").value<QIcon>());
    estiloChip(b, seleccionado);
}

} // namespace

AutoservicioCatalog::AutoservicioCatalog(RejillaSecciones::VistaDe vistaDe, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AutoservicioCatalog"));
    _pila = new QStackedLayout(this);
    _pila->setContentsMargins(0, 0, 0, 0);

    _vacio = new QWidget(this);
    _vacio->setObjectName(QStringLiteral("catalogoVacio"));
    auto* colVacio = new QVBoxLayout(_vacio);
    colVacio->addStretch(1);
    auto* insignia = new QLabel(_vacio);
    insignia->setFixedSize(88, 88);
    insignia->setAlignment(Qt::AlignCenter);
    insignia->setStyleSheet(theme::hoja("background: @primarioFondo; border-radius: 44px;"));
    insignia->setPixmap(core::MaterialIcon("inventory_2").pixmap(40, theme::color(Rol::primario)));
    colVacio->addWidget(insignia, 0, Qt::AlignHCenter);
    auto* textoVacio = new QLabel(QStringLiteral("Aún no hay productos en el menú"), _vacio);
    textoVacio->setObjectName(QStringLiteral("textoCatalogoVacio"));
    textoVacio->setAlignment(Qt::AlignCenter);
    textoVacio->setStyleSheet(theme::hoja("font-size: 16px; color: @textoApagado;"));
    colVacio->addWidget(textoVacio);
    colVacio->addStretch(1);
    // The first page added to a stacked layout becomes the current one, so the empty notice is
    // what shows until setProductos picks a page.
    _pila->addWidget(_vacio);

    _conMenu = new QWidget(this);
    auto* col = new QVBoxLayout(_conMenu);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* franja = new QWidget(_conMenu);
    franja->setFixedHeight(40);
    auto* filaFranja = new QHBoxLayout(franja);
    filaFranja->setContentsMargins(18, 0, 0, 0);
    filaFranja->setSpacing(8);
    _chipMenu = chip(kIconoMenu, QStringLiteral("Menú"), franja);
    _chipMenu->setObjectName(QStringLiteral("chipMenu"));
    // Painted once as unselected. This chip never enters _chips, so marcarChips leaves it alone
    // and it keeps this look whatever section is on screen.
    pintarIconoChip(_chipMenu, false);
    connect(_chipMenu, &QPushButton::clicked, this, [this] {
        Haptics::selection();
        abrirCategorias();
    });
    filaFranja->addWidget(_chipMenu);
    auto* divisor = new QFrame(franja);
    divisor->setFrameShape(QFrame::VLine);
    divisor->setFixedHeight(22);
    divisor->setStyleSheet(theme::hoja("color: @borde;"));
    filaFranja->addWidget(divisor);
    _tira = new QScrollArea(franja);
    _tira->setObjectName(QStringLiteral("tiraCategorias"));
    _tira->setFrameShape(QFrame::NoFrame);
    _tira->setWidgetResizable(true);
    // The bars are hidden but still work: centrarSeleccionada and its animation move the strip
    // through the horizontal bar's value.
    _tira->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _tira->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _tira->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* chips = new QWidget(_tira);
    _filaChips = new QHBoxLayout(chips);
    _filaChips->setContentsMargins(0, 3, 18, 3);
    _filaChips->setSpacing(8);
    // The stretch stays last because reconstruirChips inserts its chips by position from 0. It
    // takes up the spare width, so a few chips sit at the left instead of spreading out.
    _filaChips->addStretch(1);
    // The content widget already has its layout here. QScrollArea wants it in that order, as a
    // layout added afterwards may leave the content invisible.
    _tira->setWidget(chips);
    filaFranja->addWidget(_tira, 1);
    col->addWidget(franja);

    _rejilla = new RejillaSecciones(std::move(vistaDe), _conMenu);
    connect(_rejilla, &RejillaSecciones::tocado, this, &AutoservicioCatalog::tocado);
    connect(_rejilla, &RejillaSecciones::desplazado, this, &AutoservicioCatalog::actualizarSeccionVisible);
    // Until a section is selected, every new layout of the scroll tries again.
    connect(_rejilla, &RejillaSecciones::recolocada, this, [this] {
        if (!_seleccionada) {
            actualizarSeccionVisible();
        }
    });
    col->addWidget(_rejilla, 1);
    _pila->addWidget(_conMenu);

    // One animation serves all centring moves. Each value it produces is written to the strip's
    // scroll bar.
    _centrado = new QVariantAnimation(this);
    _centrado->setDuration(300);
    _centrado->setEasingCurve(QEasingCurve::OutCubic);
    connect(_centrado, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { _tira->horizontalScrollBar()->setValue(v.toInt()); });
    // After the first frame.
    QTimer::singleShot(0, this, &AutoservicioCatalog::actualizarSeccionVisible);
}

bool AutoservicioCatalog::mostrandoVacio() const {
    return _pila->currentWidget() == _vacio;
}

// Returns null when no chip stands for that section, so callers must check. Passing no id asks for
// the "Otros" chip.
QPushButton* AutoservicioCatalog::chipDe(const std::optional<QString>& idSeccion) const {
    return _chips.value(clave(idSeccion), nullptr);
}

void AutoservicioCatalog::setProductos(const std::vector<const domain::Producto*>& candidatos,
                                       const std::vector<domain::Categoria>& categorias, int columnas) {
    if (candidatos.empty()) {
        _rejilla->setSecciones({}, true, RejillaSecciones::medidasPara(columnas));
        _chips.clear();
        _firmaChips.clear();
        _pila->setCurrentWidget(_vacio);
        return;
    }
    const auto secciones = autoservicio::secciones(candidatos, categorias);
    // _ofrecidas feeds the cards of abrirCategorias. It follows the order of the sections, not of
    // the categories argument, and holds copies, so the sheet doesn't depend on the caller's
    // vector. A category that got no section is left out.
    _ofrecidas.clear();
    for (const auto& s : secciones) {
        // The section without an id has no category behind it, so it gets a chip but no card.
        if (!s.id) {
            continue;
        }
        for (const domain::Categoria& c : categorias) {
            if (c.idCategoria == *s.id) {
                _ofrecidas.push_back(c);
                break;
            }
        }
    }
    _rejilla->setSecciones(secciones, true, RejillaSecciones::medidasPara(columnas));
    _pila->setCurrentWidget(_conMenu);
    // Must come after setSecciones, because the chips are built from the grid's own list of
    // sections.
    reconstruirChips();
    if (!_seleccionada && !_rejilla->secciones().empty()) {
        QTimer::singleShot(0, this, &AutoservicioCatalog::actualizarSeccionVisible);
    }
}

// Rebuilds the strip only when the ids, titles or order of the sections have changed. A product
// refresh that leaves the sections alone keeps the existing buttons and just marks them again.
void AutoservicioCatalog::reconstruirChips() {
    QString firma;
    for (const auto& s : _rejilla->secciones()) {
        // The separators keep neighbouring fields apart. Without them, id "1" with title "2x" and
        // id "12" with title "x" would both read "12x", and a real change would pass unnoticed.
        firma += clave(s.id) + u'\x1f' + s.titulo + u'\x1e';
    }
    if (firma == _firmaChips) {
        marcarChips();
        return;
    }
    _firmaChips = firma;
    for (QPushButton* b : std::as_const(_chips)) {
        // deleteLater waits for the event loop, so the old chips are hidden at once to take no
        // room beside the new ones in the meantime.
        b->hide();
        b->deleteLater();
    }
    _chips.clear();
    int posicion = 0;
    for (const auto& s : _rejilla->secciones()) {
        auto* b = chip(iconForCategoria(s.titulo), s.titulo, _filaChips->parentWidget());
        b->setObjectName(QStringLiteral("chipSeccion_") + clave(s.id));
        // The lambda keeps its own copy of the id, since s refers to an element of the grid's
        // list, which a later setSecciones may replace.
        const std::optional<QString> id = s.id;
        connect(b, &QPushButton::clicked, this, [this, id] {
            Haptics::selection();
            irASeccion(id);
        });
        // Positions count from 0, so three sections land at 0, 1 and 2, ahead of the stretch and
        // of old chips still waiting to be deleted.
        _filaChips->insertWidget(posicion++, b);
        _chips.insert(clave(s.id), b);
    }
    marcarChips();
}

void AutoservicioCatalog::marcarChips() {
    for (auto it = _chips.begin(); it != _chips.end(); ++it) {
        // An empty key has to become nullopt again: an optional holding "" is not equal to an
        // empty optional, so the "Otros" chip would never match _seleccionada.
        const std::optional<QString> id = it.key().isEmpty() ? std::nullopt : std::optional(it.key());
        pintarIconoChip(it.value(), id == _seleccionada);
    }
}

void AutoservicioCatalog::actualizarSeccionVisible() {
    // A grid that is neither visible nor has been given a size has no layout worth measuring. The
    // selection stays as it is, and later signals or timers call this again.
    if (!_rejilla->isVisible() && !_rejilla->testAttribute(Qt::WA_Resized)) {
        return;
    }
    const auto& secciones = _rejilla->secciones();
    std::optional<int> mejor;
    int mejorOffset = 0;
    for (int i = 0; i < static_cast<int>(secciones.size()); ++i) {
        const auto offset = _rejilla->offsetCabecera(i);
        // Picks the header lowest on screen that is still within the threshold. With offsets -300,
        // 20 and 410, the first is taken, then 20 replaces it, and 410 is past 48, so index 1
        // wins. Sections without an offset are skipped, and on a tie the earlier one stays.
        if (offset && *offset <= kUmbralSeccion && (!mejor || *offset > mejorOffset)) {
            mejor = i;
            mejorOffset = *offset;
        }
    }
    // No header has reached the threshold, for example when the first one sits at 60, so the first
    // section counts as the one on screen. With no sections at all, the selection is left
    // untouched.
    if (!mejor && !secciones.empty()) {
        mejor = 0;
    }
    if (!mejor) {
        return;
    }
    const std::optional<QString> elegida = secciones[static_cast<std::size_t>(*mejor)].id;
    // This runs on scroll signals, so stopping here spares restyling the chips and restarting the
    // animation while the same section stays on screen.
    if (elegida == _seleccionada) {
        return;
    }
    _seleccionada = elegida;
    marcarChips();
    // Put off until the event loop runs again, because marking can resize chips and
    // centrarSeleccionada reads their geometry.
    QTimer::singleShot(0, this, &AutoservicioCatalog::centrarSeleccionada);
}

void AutoservicioCatalog::centrarSeleccionada() {
    QPushButton* b = chipDe(_seleccionada);
    if (b == nullptr) {
        return;
    }
    QScrollBar* barra = _tira->horizontalScrollBar();
    const int centro = b->geometry().center().x();
    // The chip's geometry is relative to the strip's content, the same scale as the bar's value. A
    // centre at 500 in a 300 px viewport gives 500 - 150 = 350; if the bar ends at 280, the strip
    // stops there. Chips near either end therefore stay off centre.
    const int destino = std::clamp(centro - _tira->viewport()->width() / 2, barra->minimum(), barra->maximum());
    // A move still under way is stopped first, and the new one starts from the bar's present
    // value, so the strip changes course without jumping.
    _centrado->stop();
    _centrado->setStartValue(barra->value());
    _centrado->setEndValue(destino);
    _centrado->start();
}

// An id that matches no section does nothing. _seleccionada isn't set here; it follows when the
// grid reports its new position.
void AutoservicioCatalog::irASeccion(const std::optional<QString>& idSeccion) {
    Haptics::selection();
    const auto& secciones = _rejilla->secciones();
    for (int i = 0; i < static_cast<int>(secciones.size()); ++i) {
        if (secciones[static_cast<std::size_t>(i)].id == idSeccion) {
            _rejilla->irASeccion(i);
            return;
        }
    }
}

void AutoservicioCatalog::abrirCategorias() {
    auto* hoja = new QWidget;
    hoja->setObjectName(QStringLiteral("hojaCategoriasMenu"));
    auto* col = new QVBoxLayout(hoja);
    col->setContentsMargins(16, 4, 16, 16);
    auto* cabecera = new QHBoxLayout;
    auto* icono = new QLabel(hoja);
    icono->setPixmap(core::MaterialIcon(kIconoMenu).pixmap(22, theme::color(Rol::primario)));
    cabecera->addWidget(icono);
    auto* titulo = new QLabel(QStringLiteral("Categorías del menú"), hoja);
    titulo->setStyleSheet(theme::hoja("font-size: 17px; font-weight: bold; color: @textoPrincipal;"));
    cabecera->addWidget(titulo, 1);
    col->addLayout(cabecera);
    auto* rejilla = new QWidget;
    auto* grid = new QGridLayout(rejilla);
    grid->setContentsMargins(0, 8, 0, 8);
    grid->setSpacing(10);
    int i = 0;
    for (const domain::Categoria& c : _ofrecidas) {
        auto* tarjeta = new QPushButton(rejilla);
        tarjeta->setObjectName(QStringLiteral("tarjetaCategoria_") + c.idCategoria);
        tarjeta->setCursor(Qt::PointingHandCursor);
        tarjeta->setFixedSize(150, 183); // 0.82 wide to high
        tarjeta->setStyleSheet(theme::hoja("QPushButton { background: @superficie; border: 1px solid @borde; "
                                           "border-radius: 14px; }"));
        auto* t = new QVBoxLayout(tarjeta);
        t->setContentsMargins(8, 8, 8, 8);
        GradientThumb::Options opciones;
        opciones.radius = 12;
        opciones.imageUrl = c.imagenUrl.value_or(QString());
        auto* foto = new GradientThumb(c.nombre, 124, opciones, tarjeta);
        // Lets taps on the photo pass through to the card's button; the name label below does the
        // same.
        foto->setAttribute(Qt::WA_TransparentForMouseEvents);
        t->addWidget(foto, 0, Qt::AlignHCenter);
        auto* nombre = new QLabel(c.nombre, tarjeta);
        nombre->setWordWrap(true);
        nombre->setAlignment(Qt::AlignCenter);
        nombre->setMaximumHeight(36);
        nombre->setAttribute(Qt::WA_TransparentForMouseEvents);
        nombre->setStyleSheet(theme::hoja("font-size: 13px; font-weight: 600; color: @textoPrincipal;"));
        t->addWidget(nombre);
        const QString id = c.idCategoria;
        connect(tarjeta, &QPushButton::clicked, hoja, [hoja, id] {
            // Closes the sheet with the category id as its result, which the callback given to
            // BottomSheet::show receives.
            if (auto* s = BottomSheet::of(hoja)) {
                s->finish(id);
            }
        });
        // Three cards to a row: the fifth card has i = 4 and goes to row 1, column 1.
        grid->addWidget(tarjeta, i / 3, i % 3);
        ++i;
    }
    // An empty row below the cards takes the spare height, keeping them at the top. Seven cards
    // fill rows 0 to 2, and 7 / 3 + 1 = 3 is the row that stretches.
    grid->setRowStretch(i / 3 + 1, 1);
    col->addWidget(areaTransparente(rejilla, QStringLiteral("rejillaCategorias"), hoja), 1);
    BottomSheet::Options o;
    o.startHeightFactor = 0.55;
    o.minHeightFactor = 0.35;
    o.maxHeightFactor = 0.88;
    // The sheet may report its result after the catalogue has been destroyed, so the callback goes
    // through a guarded pointer.
    QPointer<AutoservicioCatalog> yo(this);
    BottomSheet::show(this, hoja, o, [yo](const QVariant& r) {
        if (yo && r.isValid()) {
            yo->irASeccion(r.toString());
        }
    });
}

} // namespace korvel::ui
