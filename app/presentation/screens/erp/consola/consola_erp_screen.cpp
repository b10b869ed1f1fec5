/*
 * Hosts the ERP console: a page stack with the dashboard at its base, and a drawer that lives on a
 * scrim over it. The drawer's choices arrive as signals; an entry goes to navegar, which swaps the
 * screen over the dashboard, while leaving and locking are handed to the session's callbacks. Each
 * screen built for an entry is tagged with it, and that tag is how the console later knows what it
 * shows. The free functions let a screen reach its console or page stack from one of its own
 * widgets, and build the bars and placeholders the screens share.
 */
#include "app/presentation/screens/erp/consola/consola_erp_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/montos.h"
#include "app/domain/entities/erp/grupo_negocio.h"
#include "app/presentation/screens/erp/consola/erp_drawer.h"
#include "app/presentation/screens/erp/dashboard/erp_dashboard_screen.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/widgets/centered_message_screen.h"
#include "app/presentation/widgets/drawer/drawer_scrim.h"
#include "app/presentation/widgets/page_stack.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {

namespace {

// Name of the dynamic property that construir writes and entradaActual reads; both must use the
// same one.
constexpr const char* kEntrada = "entradaConsola";

} // namespace

double sumaBalances(const std::vector<domain::GrupoNegocio>& grupos) {
    std::int64_t suma = 0;
    for (const auto& g : grupos) {
        // Each balance becomes whole centavos before it is added: 0.10 and 0.20 add as 10 + 20 and
        // give back 0.30.
        suma += core::aCentavos(g.balance);
    }
    return core::desdeCentavos(suma);
}

ConsolaErpScreen::ConsolaErpScreen(ConsolaErpServicios servicios, QWidget* parent)
    : QWidget(parent), _servicios(std::move(servicios)) {
    setObjectName(QStringLiteral("ConsolaErpScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#ConsolaErpScreen { background: @fondoCajon; }"));
    // Takes the member, not the `servicios` parameter, which was moved from in the initialiser
    // list.
    _dashboard = new ErpDashboardScreen(_servicios);
    _pila = new PageStack(_dashboard, this);
    _scrim = new DrawerScrim(this, [this] { cerrarDrawer(); });
    _scrim->hide();
}

ConsolaErpScreen::~ConsolaErpScreen() = default;

ConsolaErpScreen* ConsolaErpScreen::of(QWidget* widget) {
    // The search starts at `widget` itself, so the console finds itself; a null `widget` gives
    // null.
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* consola = qobject_cast<ConsolaErpScreen*>(w)) {
            return consola;
        }
    }
    return nullptr;
}

void ConsolaErpScreen::abrirDrawer() {
    // Built on each opening, so the entries and counts are those of now.
    delete _drawer;
    // The drawer is a child of the scrim, so showing, hiding or raising the scrim takes the drawer
    // along.
    _drawer = new ErpDrawer(_servicios, _scrim);
    connect(_drawer, &ErpDrawer::entradaElegida, this, &ConsolaErpScreen::navegar);
    connect(_drawer, &ErpDrawer::volverPosElegido, this, &ConsolaErpScreen::volverAlPuntoDeVenta);
    connect(_drawer, &ErpDrawer::bloquearElegido, this, &ConsolaErpScreen::bloquear);
    _scrim->setGeometry(rect());
    // Leaves at least 56 pixels of scrim uncovered on a narrow window: at a width of 360 the
    // drawer gets at most 304.
    _drawer->setGeometry(0, 0, std::min(ErpDrawer::kAncho, width() - 56), height());
    _drawer->show();
    _scrim->raise();
    _scrim->show();
}

void ConsolaErpScreen::cerrarDrawer() {
    // The drawer is hidden but not deleted; drawer() keeps returning it until the next opening
    // replaces it.
    _scrim->hide();
}

bool ConsolaErpScreen::drawerAbierto() const {
    // Qt counts a widget as visible only when its ancestors are, so this is also false while the
    // console itself is hidden.
    return _scrim->isVisible();
}

std::optional<EntradaConsola> ConsolaErpScreen::entradaActual() const {
    QWidget* arriba = _pila->top();
    if (arriba == nullptr || arriba == _dashboard) {
        return std::nullopt;
    }
    const QVariant v = arriba->property(kEntrada);
    // A page without the tag gives none. The check is needed because toInt() on an invalid value
    // returns 0, which would be taken for an entry.
    return v.isValid() ? std::optional(static_cast<EntradaConsola>(v.toInt())) : std::nullopt;
}

QWidget* ConsolaErpScreen::construir(EntradaConsola entrada) {
    QWidget* pantalla = nullptr;
    // A missing registry and an entry with no factory both end in an empty function, and a factory
    // may still return null; each case falls through to the placeholder.
    if (const auto fabrica =
            _servicios.registro ? _servicios.registro->pantalla(entrada) : RegistroConsolaErp::Fabrica{}) {
        pantalla = fabrica();
    }
    if (pantalla == nullptr) {
        pantalla = pantallaProvisionalConsola(pantallaEntrada(entrada), tituloEntrada(entrada));
    }
    // A name the screen gave itself is kept, as its own style sheet may select by it.
    if (pantalla->objectName().isEmpty()) {
        pantalla->setObjectName(pantallaEntrada(entrada));
    }
    pantalla->setProperty(kEntrada, static_cast<int>(entrada));
    return pantalla;
}

void ConsolaErpScreen::navegar(EntradaConsola entrada) {
    // Closed before anything is decided, so choosing the entry already shown still closes the
    // drawer.
    cerrarDrawer();
    const std::optional<EntradaConsola> actual = entradaActual();
    if (entrada == EntradaConsola::inicio) {
        if (actual) {
            _pila->pop();
        }
        return;
    }
    // With the dashboard on top `actual` is empty and equals no entry, so the push below goes
    // ahead.
    if (actual == entrada) {
        return;
    }
    if (actual) {
        // The old screen goes before the new one comes, which keeps at most one entry's screen
        // over the dashboard.
        _pila->pop();
    }
    _pila->push([this, entrada] { return construir(entrada); });
}

// Both replace the console: the switch runs once the tap that asked for it has been handled.
void ConsolaErpScreen::volverAlPuntoDeVenta() {
    cerrarDrawer();
    // The callback is copied and the timer hangs on `qApp`, not on the console: the call still
    // runs if the console is destroyed first, and it touches no member.
    if (const auto setModoErp = _servicios.sesion.setModoErp) {
        QTimer::singleShot(0, qApp, [setModoErp] { setModoErp(false); });
    }
}

void ConsolaErpScreen::bloquear() {
    cerrarDrawer();
    if (const auto logout = _servicios.sesion.logoutEmpleado) {
        QTimer::singleShot(0, qApp, logout);
    }
}

void ConsolaErpScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The stack is in no layout, so its size has to follow the console's here.
    _pila->setGeometry(rect());
    // A hidden scrim can keep its old size, because abrirDrawer sets the geometry anew on each
    // opening.
    if (_scrim->isVisible()) {
        _scrim->setGeometry(rect());
        if (_drawer != nullptr) {
            _drawer->setGeometry(0, 0, std::min(ErpDrawer::kAncho, width() - 56), height());
        }
    }
}

void abrirDrawerConsola(QWidget* desde) {
    if (auto* consola = ConsolaErpScreen::of(desde)) {
        consola->abrirDrawer();
    }
}

void navegarConsola(QWidget* desde, EntradaConsola entrada) {
    if (auto* consola = ConsolaErpScreen::of(desde)) {
        consola->navegar(entrada);
    }
}

QWidget* barraPantallaConsola(const QString& titulo) {
    auto* barra = new QWidget;
    barra->setObjectName(QStringLiteral("barraConsola"));
    barra->setAttribute(Qt::WA_StyledBackground, true);
    aplicarHojaConsola(barra);
    // setStyleSheet replaces the whole sheet, so the bar's own rule is appended to the kit's,
    // which was applied just before.
    barra->setStyleSheet(barra->styleSheet() + theme::hoja("#barraConsola { background: @panelOscuro; }"));
    auto* fila = new QHBoxLayout(barra);
    fila->setContentsMargins(8, 8, 16, 8);
    fila->setSpacing(8);
    auto* menu = botonIconoConsola("menu", QStringLiteral("menuErp"), QStringLiteral("Menú ERP"), 44);
    // The bar has no parent yet when it is built, so the console is looked up at the moment of the
    // click, when the bar sits inside a screen.
    QObject::connect(menu, &QToolButton::clicked, barra, [barra] { abrirDrawerConsola(barra); });
    fila->addWidget(menu);
    auto* t = tituloConsola(titulo, 18);
    t->setObjectName(QStringLiteral("tituloBarraConsola"));
    fila->addWidget(t, 1);
    return barra;
}

BarraListaConsola barraListaConsola(const QString& nombre) {
    BarraListaConsola b;
    b.barra = new QWidget;
    b.barra->setObjectName(nombre);
    // A plain QWidget paints a style sheet background only with this attribute set.
    b.barra->setAttribute(Qt::WA_StyledBackground, true);
    b.fila = new QHBoxLayout(b.barra);
    b.fila->setContentsMargins(8, 6, 8, 6);
    b.menu = botonIconoConsola("menu", QStringLiteral("menuErp"), QStringLiteral("Menú ERP"), 44);
    QObject::connect(b.menu, &QToolButton::clicked, b.barra, [barra = b.barra] { abrirDrawerConsola(barra); });
    b.fila->addWidget(b.menu);
    return b;
}

QPushButton* tituloConCentroConsola(QHBoxLayout* fila, QLabel* titulo, const QString& nombre, core::FontWeight peso) {
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(0);
    titulos->addWidget(titulo);
    auto* centro = new QPushButton;
    centro->setObjectName(nombre);
    centro->setCursor(Qt::PointingHandCursor);
    centro->setFont(core::AppFonts::font(12, peso));
    // The alignment keeps the button at its own width instead of filling the row, so taps beside
    // the text do not count; AlignAbsolute holds it on the left in right-to-left layouts too.
    titulos->addWidget(centro, 0, Qt::AlignLeft | Qt::AlignAbsolute);
    fila->addLayout(titulos, 1);
    return centro;
}

QWidget* pantallaProvisionalConsola(const QString& nombreObjeto, const QString& titulo) {
    auto* pagina = new QWidget;
    pagina->setObjectName(nombreObjeto);
    pagina->setAttribute(Qt::WA_StyledBackground, true);
    // The selector names the page by its object name, so the background does not spread to the
    // child widgets.
    pagina->setStyleSheet(theme::hoja("QWidget#%1 { background: @fondoPagina; }").arg(nombreObjeto));
    auto* col = new QVBoxLayout(pagina);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(barraPantallaConsola(titulo));
    col->addWidget(makePlaceholderScreen(nombreObjeto + QStringLiteral("Body"), titulo), 1);
    return pagina;
}

namespace {

void empujarPagina(QWidget* desde, QWidget* pagina) {
    PageStack* pila = PageStack::of(desde);
    if (pila == nullptr) {
        // The page has no parent at this point, so without a stack to take it, it must be deleted
        // here or it would leak.
        delete pagina;
        return;
    }
    // The builder hands over a page that already exists, so running it twice would give the same
    // widget again.
    pila->push([pagina] { return pagina; });
}

} // namespace

void abrirFormularioTransaccion(QWidget* desde, const RegistroConsolaErp* registro,
                                const AperturaTransaccion& apertura) {
    const auto fabrica = registro ? registro->formularioTransaccion() : RegistroConsolaErp::FabricaTransaccion{};
    QWidget* pagina = fabrica ? fabrica(apertura) : nullptr;
    if (pagina == nullptr) {
        // Only "ingreso" gives the income titles; any other type reads as an expense.
        pagina = pantallaProvisionalConsola(QStringLiteral("ErpTransaccionScreen"),
                                            apertura.tipo == u"ingreso" ? QStringLiteral("Nuevo ingreso")
                                                                        : QStringLiteral("Nuevo gasto"));
        if (apertura.existente) {
            // Used without a null check because barraPantallaConsola names its title label exactly
            // so; the two names must change together.
            pagina->findChild<QLabel*>(QStringLiteral("tituloBarraConsola"))
                ->setText(apertura.tipo == u"ingreso" ? QStringLiteral("Editar ingreso")
                                                      : QStringLiteral("Editar gasto"));
        }
        pagina->setProperty("tipoTransaccion", apertura.tipo);
    }
    empujarPagina(desde, pagina);
}

void abrirDetalleCategoria(QWidget* desde, const RegistroConsolaErp* registro, const domain::ErpCategoria& categoria) {
    const auto fabrica = registro ? registro->detalleCategoria() : RegistroConsolaErp::FabricaCategoria{};
    QWidget* pagina = fabrica ? fabrica(categoria) : nullptr;
    if (pagina == nullptr) {
        // The placeholder carries the category's name as its title.
        pagina = pantallaProvisionalConsola(QStringLiteral("ErpCategoriaDetalleScreen"), categoria.nombre);
    }
    empujarPagina(desde, pagina);
}

} // namespace korvel::ui::erp
