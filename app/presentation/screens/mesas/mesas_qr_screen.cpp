/*
 * Builds a page that lists the tables of the active areas as cards, each opening its QR dialog,
 * and prints their codes as one job. Changes in the provider, the search field and the area chips
 * all lead to reconstruir(), which picks the loading, grid or empty page and then refreshes chips
 * and grid. Both refreshes compare a text signature with the previous one and leave the widgets
 * alone when it is equal. mesasMostradas() applies the filters for the grid and for printing
 * alike. The column count follows the width of the screen and is handled apart, in
 * colocarGrilla().
 */
#include "app/presentation/screens/mesas/mesas_qr_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/platform/documents/print_service.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/mesas_provider.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_controles.h"
#include "app/presentation/screens/mesas/mesa_qr.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pagina_cargando.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::AreaMesa;
using domain::Mesa;

namespace {

// Returns a label without a parent; the layout it is added to gives it one. The tooltip carries
// the whole text, for names too long for the card.
TextoElidido* textoElidido(const QString& texto, double px, core::FontWeight peso, const QColor& color) {
    auto* l = new TextoElidido;
    l->setFont(core::AppFonts::font(px, peso));
    l->setTexto(texto, color);
    l->setToolTip(texto);
    return l;
}

// A radius of 18 is half the minimum height of 36, which gives the chip round ends, so the two
// numbers belong together. Being checkable, the button flips its own state before clicked is
// emitted, and the area chips read that new state to set or clear the filter.
QPushButton* chip(const QString& nombre, const QString& texto, bool elegido) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setCheckable(true);
    b->setChecked(elegido);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(36);
    b->setStyleSheet(
        theme::hoja("QPushButton { border: 1px solid %1; border-radius: 18px; background: @superficie; color: %2;"
                    " padding: 0 14px; font-size: 14px; font-weight: 600; }"
                    "QPushButton:checked { background: %3; border-color: %3; color: @textoInverso; }")
            .arg(core::brand::neutralBorder.name(), core::brand::text.name(), core::brand::primary.name()));
    return b;
}

// The argument comes by value, so the in-place replace works on a copy. Only the plain space
// changes: "Casa Luna" becomes "Casa_Luna", and accents stay as they are.
QString sinEspacios(QString texto) {
    return texto.replace(u' ', u'_');
}

} // namespace

// A null holder is accepted: nothing is connected, the print button stays hidden and the loading
// page stays up. The closing reconstruir() writes to the print button, the chips, the stack and
// the grid, so it has to come after all of them exist.
MesasQrScreen::MesasQrScreen(std::shared_ptr<MesasProvider> mesas, MesaQrServicios servicios, QWidget* parent)
    : QWidget(parent), _mesas(std::move(mesas)), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("MesasQrScreen"));
    // Without this attribute a QWidget subclass does not paint the background its style sheet asks
    // for. The id selector below keeps that colour off the child widgets.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#MesasQrScreen { background: %1; }").arg(core::brand::pageBackground.name()));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* cabecera = new PageHeader(QStringLiteral("Códigos QR de Mesas"));
    _imprimirTodo = new QPushButton(QStringLiteral("Imprimir Todo"));
    _imprimirTodo->setObjectName(QStringLiteral("imprimirTodo"));
    _imprimirTodo->setIcon(core::MaterialIcon("print").icon(20, core::brand::primary));
    _imprimirTodo->setCursor(Qt::PointingHandCursor);
    _imprimirTodo->setMinimumHeight(44);
    _imprimirTodo->setStyleSheet(
        QStringLiteral("QPushButton { border: none; border-radius: 12px; background: transparent;"
                       " color: %1; font-weight: 700; font-size: 15px; padding: 0 12px; }"
                       "QPushButton:hover { background: %2; }")
            .arg(core::brand::primary.name(), core::brand::neutralFill.name()));
    // The cast is not checked at run time: it relies on PageHeader using a QHBoxLayout. The button
    // goes to the right end of that row.
    static_cast<QHBoxLayout*>(cabecera->layout())->addWidget(_imprimirTodo);
    connect(_imprimirTodo, &QPushButton::clicked, this, &MesasQrScreen::imprimirTodo);
    col->addWidget(cabecera);

    auto* cuerpo = new QWidget;
    auto* v = new QVBoxLayout(cuerpo);
    v->setContentsMargins(16, 16, 16, 0);
    v->setSpacing(12);
    auto* info = new QWidget;
    info->setObjectName(QStringLiteral("infoQr"));
    info->setAttribute(Qt::WA_StyledBackground, true);
    info->setStyleSheet(
        theme::hoja("#infoQr { background: @primarioFondo; border: 1px solid @primarioBorde; border-radius: 14px; }"));
    auto* filaInfo = new QHBoxLayout(info);
    filaInfo->setContentsMargins(14, 12, 14, 12);
    filaInfo->setSpacing(12);
    auto* iconoInfo = new QLabel;
    iconoInfo->setPixmap(core::MaterialIcon("qr_code_2").pixmap(30, core::brand::primary, devicePixelRatioF()));
    filaInfo->addWidget(iconoInfo, 0, Qt::AlignTop);
    auto* textosInfo = new QVBoxLayout;
    textosInfo->setSpacing(2);
    auto* tituloInfo = new QLabel(QStringLiteral("Pedidos en Mesa desde Korvel Marevia"));
    tituloInfo->setFont(core::AppFonts::font(15, core::FontWeight::bold));
    tituloInfo->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(core::brand::primary.name()));
    auto* textoInfo = new QLabel(QStringLiteral(
        "Pega el código QR en cada mesa. Cuando el comensal lo escanea, la app detecta la mesa automáticamente para "
        "que mande su comanda a la cocina."));
    textoInfo->setWordWrap(true);
    textoInfo->setStyleSheet(
        QStringLiteral("color: %1; font-size: 13px; background: transparent;").arg(core::brand::text.name()));
    textosInfo->addWidget(tituloInfo);
    textosInfo->addWidget(textoInfo);
    filaInfo->addLayout(textosInfo, 1);
    v->addWidget(info);

    _buscar = new QLineEdit;
    _buscar->setObjectName(QStringLiteral("buscarMesaQr"));
    _buscar->setPlaceholderText(QStringLiteral("Buscar mesa…"));
    _buscar->addAction(core::MaterialIcon("search").icon(18, core::brand::textSecondary), QLineEdit::LeadingPosition);
    _buscar->setMinimumHeight(44);
    _buscar->setStyleSheet(theme::hoja("QLineEdit { background: @superficie; border: 1px solid %1; border-radius: 12px;"
                                       " padding: 0 10px; font-size: 15px; }"
                                       "QLineEdit:focus { border-color: %2; }")
                               .arg(core::brand::neutralBorder.name(), core::brand::primary.name()));
    // The search text is stored trimmed, so a field with nothing but blanks counts as no search.
    // Typing does not touch the chips, because their signature leaves the search out.
    connect(_buscar, &QLineEdit::textChanged, this, [this](const QString& texto) {
        _busqueda = texto.trimmed();
        reconstruir();
    });
    v->addWidget(_buscar);

    auto* desplazaChips = new QScrollArea;
    desplazaChips->setObjectName(QStringLiteral("chipsAreasQr"));
    desplazaChips->setWidgetResizable(true);
    desplazaChips->setFrameShape(QFrame::NoFrame);
    desplazaChips->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desplazaChips->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    desplazaChips->setFixedHeight(44);
    desplazaChips->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    _filaChips = new QWidget;
    _chips = new QHBoxLayout(_filaChips);
    _chips->setContentsMargins(0, 0, 0, 0);
    _chips->setSpacing(8);
    desplazaChips->setWidget(_filaChips);
    v->addWidget(desplazaChips);

    // The order of the addWidget calls matters: loading is page 0, the grid's scroll area page 1
    // and the empty notice page 2. The grid page has no member of its own, and reconstruir()
    // selects it by index 1.
    _cuerpo = new QStackedWidget;
    _cargando = crearPaginaCargando();
    _cuerpo->addWidget(_cargando);

    auto* desplazaGrilla = new QScrollArea;
    desplazaGrilla->setWidgetResizable(true);
    desplazaGrilla->setFrameShape(QFrame::NoFrame);
    desplazaGrilla->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desplazaGrilla->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    _contenedorGrilla = new QWidget;
    _contenedorGrilla->setObjectName(QStringLiteral("grillaQr"));
    _contenedorGrilla->setStyleSheet(QStringLiteral("#grillaQr { background: transparent; }"));
    _grilla = new QGridLayout(_contenedorGrilla);
    _grilla->setContentsMargins(0, 4, 0, 16);
    _grilla->setSpacing(12);
    desplazaGrilla->setWidget(_contenedorGrilla);
    _cuerpo->addWidget(desplazaGrilla);

    _vacio = new QWidget;
    _vacio->setObjectName(QStringLiteral("vacioQr"));
    auto* vv = new QVBoxLayout(_vacio);
    vv->addStretch();
    auto* iconoVacio = new QLabel;
    iconoVacio->setPixmap(core::MaterialIcon("qr_code_2").pixmap(64, core::brand::textHint, devicePixelRatioF()));
    iconoVacio->setAlignment(Qt::AlignCenter);
    vv->addWidget(iconoVacio);
    _textoVacio = new QLabel;
    _textoVacio->setObjectName(QStringLiteral("textoVacioQr"));
    _textoVacio->setAlignment(Qt::AlignCenter);
    _textoVacio->setWordWrap(true);
    _textoVacio->setStyleSheet(QStringLiteral("color: %1; font-size: 15px;").arg(core::brand::textSecondary.name()));
    vv->addWidget(_textoVacio);
    vv->addStretch();
    _cuerpo->addWidget(_vacio);
    v->addWidget(_cuerpo, 1);
    col->addWidget(cuerpo, 1);

    if (_mesas) {
        connect(_mesas.get(), &MesasProvider::changed, this, &MesasQrScreen::reconstruir);
    }
    reconstruir();
}

// A show event arrives again when the screen is hidden and shown later, so _iniciada limits this
// refresh to the first time. Later updates arrive through the holder's changed signal.
void MesasQrScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!_iniciada) {
        _iniciada = true;
        QPointer<MesasQrScreen> yo(this);
        // Waits one turn of the event loop, so the refresh starts after the show event has been
        // handled. The guarded pointer covers a screen destroyed in between.
        QTimer::singleShot(0, this, [yo] {
            if (yo && yo->_mesas) {
                yo->_mesas->refresh();
            }
        });
    }
}

// Cards are placed again only when the new width gives another column count, not on each pixel of
// a drag. The test must use the same width() as colocarGrilla(), or the two would disagree about
// _columnas.
void MesasQrScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (columnasGrillaQr(width()) != _columnas) {
        colocarGrilla();
    }
}

std::vector<AreaMesa> MesasQrScreen::areasActivas() const {
    std::vector<AreaMesa> activas;
    if (_mesas) {
        for (const auto& a : _mesas->areas()) {
            if (a.activa) {
                activas.push_back(a);
            }
        }
    }
    return activas;
}

// Both filters must pass, and the holder's order is kept. The search looks for a substring of the
// table name without regard to case: "mesa 1" finds "Mesa 1" and also "Mesa 10". The area's name
// is not searched.
std::vector<Mesa> MesasQrScreen::mesasMostradas() const {
    std::vector<Mesa> mostradas;
    if (!_mesas) {
        return mostradas;
    }
    const QString buscada = _busqueda.toLower();
    for (const auto& m : _mesas->mesasDeAreasActivas()) {
        if (_filtroArea && m.idArea != _filtroArea) {
            continue;
        }
        if (!buscada.isEmpty() && !m.nombre.toLower().contains(buscada)) {
            continue;
        }
        mostradas.push_back(m);
    }
    return mostradas;
}

// Can be called at any time after construction; the signatures make a repeated call cheap.
void MesasQrScreen::reconstruir() {
    // Measured before the filters. It therefore keeps the print button visible when a filter hides
    // every table, and it tells the two empty texts apart: no match for the filter, or no tables
    // at all.
    const bool hayMesas = _mesas && !_mesas->mesasDeAreasActivas().empty();
    _imprimirTodo->setVisible(hayMesas);
    reconstruirChips();
    const auto mostradas = mesasMostradas();
    if (!_mesas || _mesas->isLoading()) {
        _cuerpo->setCurrentWidget(_cargando);
    } else if (!mostradas.empty()) {
        _cuerpo->setCurrentIndex(1);
    } else {
        _textoVacio->setText(hayMesas ? QStringLiteral("No se encontraron mesas con ese filtro")
                                      : QStringLiteral("No tienes mesas creadas en el sistema"));
        _cuerpo->setCurrentWidget(_vacio);
    }
    // Runs for the loading and empty pages too, so the cards match the filters by the time the
    // grid page is shown again.
    reconstruirGrilla();
}

// Keeps the chips as they are unless the areas or the chosen one changed, which avoids rebuilding
// the row while the user types.
void MesasQrScreen::reconstruirChips() {
    const auto areas = areasActivas();
    // With no filter and one area the signature reads like "*|a1=Terraza"; choosing that area
    // turns it into "a1|a1=Terraza". The asterisk also makes the first signature differ from the
    // empty initial _firmaChips, so the first pass goes on to build.
    QString firma = _filtroArea.value_or(QStringLiteral("*"));
    for (const auto& a : areas) {
        firma += u'|' + a.id + u'=' + a.nombre;
    }
    if (firma == _firmaChips) {
        return;
    }
    _firmaChips = firma;
    // takeAt() hands over the layout item but not its widget, so each is released separately. The
    // widget is hidden at once because deleteLater() leaves it alive until the event loop runs.
    // The final stretch has no widget, hence the null test.
    while (auto* item = _chips->takeAt(0)) {
        if (auto* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // QScrollArea puts its content inside a viewport, so the first parent is the viewport and the
    // second the scroll area. Hiding the latter gives its 44 pixels back when there are no areas.
    _filaChips->parentWidget()->parentWidget()->setVisible(!areas.empty());
    if (areas.empty()) {
        return;
    }
    auto* todas = chip(QStringLiteral("chipTodas"), QStringLiteral("Todas las áreas"), !_filtroArea);
    connect(todas, &QPushButton::clicked, this, [this] {
        _filtroArea.reset();
        // The rebuild discards the chip whose click is still being delivered, so it is left for
        // the next turn of the event loop.
        QTimer::singleShot(0, this, &MesasQrScreen::reconstruir);
    });
    _chips->addWidget(todas);
    for (const auto& a : areas) {
        auto* c = chip(QStringLiteral("chipArea_") + a.id, a.nombre, _filtroArea == a.id);
        // Clicking the chosen area again unchecks it, elegido arrives false and the filter is
        // cleared, the same result as the chip for all areas. The id is captured by value because
        // the loop's areas are gone by then.
        connect(c, &QPushButton::clicked, this, [this, id = a.id](bool elegido) {
            _filtroArea = elegido ? std::optional<QString>(id) : std::nullopt;
            QTimer::singleShot(0, this, &MesasQrScreen::reconstruir);
        });
        _chips->addWidget(c);
    }
    _chips->addStretch();
}

// Recreates the cards when the id, name or area name of a shown table changes, or when their order
// does. Anything else a card is made to display has to join the signature, or a change in it would
// not reach the screen.
void MesasQrScreen::reconstruirGrilla() {
    const auto mostradas = mesasMostradas();
    const auto areas = areasActivas();
    QString firma;
    for (const auto& m : mostradas) {
        firma += m.id + u'=' + m.nombre + u'@' + nombreAreaQr(m, areas) + u'|';
    }
    if (firma == _firmaGrilla && !_entradas.empty() == !mostradas.empty()) {
        return;
    }
    _firmaGrilla = firma;
    // Old cards stay in the grid until deleteLater() takes effect. Hidden widgets take no room in
    // a QGridLayout, so the new cards can use the same cells meanwhile.
    for (QWidget* w : _entradas) {
        w->hide();
        w->deleteLater();
    }
    _entradas.clear();
    for (const auto& m : mostradas) {
        const QString area = nombreAreaQr(m, areas);
        auto* entrada = new QWidget;
        entrada->setObjectName(QStringLiteral("entradaQr_") + m.id);
        entrada->setAttribute(Qt::WA_StyledBackground, true);
        // The selector names this one card, so the border and background do not spread to the
        // labels inside it.
        entrada->setStyleSheet(
            theme::hoja("#entradaQr_%1 { background: @superficie; border: 1px solid %2; border-radius: 14px; }")
                .arg(m.id, core::brand::neutralBorder.name()));
        entrada->setMinimumHeight(76);
        auto* fila = new QHBoxLayout(entrada);
        fila->setContentsMargins(14, 10, 12, 10);
        fila->setSpacing(12);
        auto* icono = new QLabel;
        icono->setPixmap(core::MaterialIcon("qr_code_2").pixmap(32, core::brand::primary, devicePixelRatioF()));
        fila->addWidget(icono);
        auto* textos = new QVBoxLayout;
        textos->setSpacing(0);
        textos->addWidget(textoElidido(m.nombre, 16, core::FontWeight::bold, core::brand::text));
        textos->addWidget(textoElidido(area, 13, core::FontWeight::regular, core::brand::textSecondary));
        fila->addLayout(textos, 1);
        auto* ver = new QPushButton(QStringLiteral("Ver QR"));
        ver->setObjectName(QStringLiteral("verQr_") + m.id);
        ver->setCursor(Qt::PointingHandCursor);
        ver->setMinimumHeight(40);
        ver->setStyleSheet(
            theme::hoja("QPushButton { background: %1; color: @textoInverso; border: none; border-radius: 10px;"
                        " font-weight: 700; padding: 0 14px; }")
                .arg(core::brand::primary.name()));
        // The table and its area name are copies taken when the card was built, so the click does
        // not depend on the local lists. The business is asked for at the click and is therefore
        // the current one; with no such service the dialog gets a default NegocioQr.
        connect(ver, &QPushButton::clicked, this, [this, m, area] {
            const NegocioQr n = _s.negocio ? _s.negocio() : NegocioQr{};
            MesaQrDialog::show(this, _s, n.id, m, area, nombreNegocioQr(n.nombre));
        });
        fila->addWidget(ver);
        _entradas.push_back(entrada);
    }
    _columnas = 0;
    colocarGrilla();
}

// Takes the cards out of the grid and puts them back by index, without recreating them:
// removeWidget() neither deletes nor hides a widget. columnasGrillaQr() has to return at least 1,
// since the count is used as a divisor below.
void MesasQrScreen::colocarGrilla() {
    _columnas = columnasGrillaQr(width());
    for (QWidget* w : _entradas) {
        _grilla->removeWidget(w);
    }
    // All three possible columns are set each time. Going from 3 to 2 columns, the third must drop
    // to 0 or it would keep a share of the width with no cards in it.
    for (int c = 0; c < 3; ++c) {
        _grilla->setColumnStretch(c, c < _columnas ? 1 : 0);
    }
    // With 3 columns the card at index 4 lands in row 1, column 1; with 2 columns it moves to row
    // 2, column 0.
    for (size_t i = 0; i < _entradas.size(); ++i) {
        _grilla->addWidget(_entradas[i], static_cast<int>(i) / _columnas, static_cast<int>(i) % _columnas);
    }
    _grilla->setRowStretch(_grilla->rowCount(), 1);
}

// Prints what the filters leave. When they leave nothing, it prints all the tables of the active
// areas instead.
void MesasQrScreen::imprimirTodo() {
    if (!_mesas) {
        return;
    }
    auto mesas = mesasMostradas();
    if (mesas.empty()) {
        mesas = _mesas->mesasDeAreasActivas();
    }
    const NegocioQr n = _s.negocio ? _s.negocio() : NegocioQr{};
    imprimirTodosLosQr(mesas, areasActivas(), n.id, nombreNegocioQr(n.nombre));
}

// Does nothing, and shows no message, when there are no tables or no print service. Pages keep the
// order of the tables passed in, which need not be those on screen.
void MesasQrScreen::imprimirTodosLosQr(const std::vector<Mesa>& mesas, const std::vector<AreaMesa>& areas,
                                       const QString& idNegocio, const QString& nombreNegocio) {
    if (mesas.empty() || !_s.impresion) {
        return;
    }
    // Read once, so all the pages of a job share the same base address; the constant serves when
    // no urlBase function was given.
    const QString base = _s.urlBase ? _s.urlBase() : QString::fromLatin1(kUrlPedidosMesaPredeterminada);
    std::vector<PaginaQrMesa> paginas;
    for (const auto& m : mesas) {
        paginas.push_back({nombreNegocio, m.nombre, nombreAreaQr(m, areas), urlQrMesa(base, idNegocio, m.id)});
    }
    const QString trabajo = QStringLiteral("QRs_Mesas_") + sinEspacios(nombreNegocio);
    QPointer<MesasQrScreen> yo(this);
    // The error is logged in either case, but the snack bar needs a screen that still exists and
    // is visible. The guarded pointer turns null if the screen is destroyed before the error
    // arrives.
    const auto avisar = [yo](const QString& error) {
        qWarning().noquote() << "[MesasQrScreen] Error imprimiendo lote de QRs: " + error;
        if (yo && yo->isVisible()) {
            SnackBar::show(yo, QStringLiteral("Error al preparar impresión: ") + error, SnackBar::Kind::error);
        }
    };
    // The painter holds its own copy of the pages, so it uses neither this function's locals nor
    // the screen.
    imprimirDocumentoQr(
        this, _s.impresion, trabajo, [paginas](QPagedPaintDevice& d) { pintarPaginasQr(d, paginas); }, avisar);
}

} // namespace korvel::ui
