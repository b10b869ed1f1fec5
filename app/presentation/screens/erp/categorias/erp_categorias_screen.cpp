/*
 * Shows the ledger's categories in two grids, one per kind, and starts adding, editing and
 * deleting them. The open tab, the group filter and the ledger decide what is seen: refrescar
 * reads the ledger, splits its categories by kind under the filter and refills both grids and tab
 * titles. It runs once at construction, on each change signal of the ledger and when the user
 * picks another group. The form and the delete action do not touch the grids themselves, so their
 * results appear through that same signal. Index 0 is spending and index 1 is income in the tabs,
 * pages and grids alike.
 */
#include "app/presentation/screens/erp/categorias/erp_categorias_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/erp/categorias/categorias_grid.h"
#include "app/presentation/screens/erp/categorias/dialogo_categoria_sistema.h"
#include "app/presentation/screens/erp/categorias/erp_categoria_form_dialog.h"
#include "app/presentation/screens/erp/categorias/piezas_categorias.h"
#include "app/presentation/screens/erp/categorias/reglas_categorias.h"
#include "app/presentation/screens/erp/consola/consola_erp_screen.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/dialogs/confirmacion_accion.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using domain::ErpCategoria;
using theme::Rol;

namespace {

// The style is applied again only when the value really changes, because the sheet's
// [seleccionado="true"] rules are not matched anew on a property change alone.
void marcar(QWidget* w, bool si) {
    if (w->property("seleccionado").toBool() != si) {
        w->setProperty("seleccionado", si);
        w->style()->unpolish(w);
        w->style()->polish(w);
    }
}

// Any index other than 1 counts as spending, the same fallback that setPestana uses.
QString tipoDePestana(int pestana) {
    return pestana == 1 ? QStringLiteral("ingreso") : QStringLiteral("gasto");
}

} // namespace

// The given group becomes the first filter. The ledger may be null, and the screen then shows two
// empty tabs.
ErpCategoriasScreen::ErpCategoriasScreen(ErpProvider* erp, const ProfileProvider* perfil,
                                         std::optional<QString> idGrupo, QWidget* parent)
    : PantallaListaConsola(QStringLiteral("ErpCategoriasScreen"), 0, 0, parent), _erp(erp), _perfil(perfil),
      _filtro(std::move(idGrupo)) {
    aplicarHojaConsola(this);
    // Appended to the current sheet, because setStyleSheet would otherwise discard the rules
    // already there.
    setStyleSheet(styleSheet() +
                  theme::hoja("#ErpCategoriasScreen { background: @fondoCajon; }"
                              "#barraPestanas, #barraGrupo { background: @panelOscuro; }"
                              "QPushButton[erp=\"pestana\"] { background: transparent; color: @textoTenue; border: "
                              "none; border-bottom: 3px solid transparent; padding: 12px 8px; font-weight: bold; }"
                              "QPushButton[erp=\"pestana\"][seleccionado=\"true\"] { color: @textoInverso; "
                              "border-bottom: 3px solid @primarioClaro; }"
                              "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
                              "QToolButton#anadirCategoria { background: @primarioClaro; border-radius: 28px; }"
                              "QToolButton#anadirCategoria:hover { background: @info; }"));
    QWidget* barra = barraPantallaConsola(QStringLiteral("Categorías Financieras"));
    _anadirBarra =
        botonIconoConsola("add", QStringLiteral("anadirCategoriaBarra"), QStringLiteral("Añadir Categoría"), 44);
    connect(_anadirBarra, &QToolButton::clicked, this, [this] { abrirModalCategoria(); });
    barra->layout()->addWidget(_anadirBarra);
    setBarra(barra);

    _barraGrupo = new QWidget;
    _barraGrupo->setObjectName(QStringLiteral("barraGrupo"));
    _barraGrupo->setAttribute(Qt::WA_StyledBackground, true);
    auto* fila = new QHBoxLayout(_barraGrupo);
    fila->setContentsMargins(16, 6, 16, 6);
    fila->setSpacing(10);
    auto* rotulo = textoConsola(QStringLiteral("Centro de Costo:"), 13);
    rotulo->setWordWrap(false);
    fila->addWidget(rotulo);
    // Stays hidden until refrescarSelector finds at least one group to offer.
    _barraGrupo->hide();
    ponerFranja(_barraGrupo);

    auto* pestanas = new QWidget;
    pestanas->setObjectName(QStringLiteral("barraPestanas"));
    pestanas->setAttribute(Qt::WA_StyledBackground, true);
    auto* pfila = new QHBoxLayout(pestanas);
    pfila->setContentsMargins(8, 0, 8, 0);
    pfila->setSpacing(0);
    // The buttons get no text here; refrescar writes it together with the counts. The index is
    // captured by value, so each button keeps its own tab after the loop ends.
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton;
        b->setObjectName(i == 0 ? QStringLiteral("pestanaGastos") : QStringLiteral("pestanaIngresos"));
        b->setProperty("erp", QStringLiteral("pestana"));
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, [this, i] { setPestana(i); });
        pfila->addWidget(b, 1);
        _pestanas[static_cast<std::size_t>(i)] = b;
    }
    ponerFranja(pestanas);

    _paginas = new QStackedWidget;
    for (int i = 0; i < 2; ++i) {
        auto* grid = new CategoriasGrid(tipoDePestana(i));
        connect(grid, &CategoriasGrid::editar, this, [this](const ErpCategoria& c) { abrirModalCategoria(c); });
        connect(grid, &CategoriasGrid::eliminar, this, &ErpCategoriasScreen::confirmarEliminarCategoria);
        // Each grid has its own scroll area, so the two tabs keep separate scroll positions. The
        // area owns the grid, and _grids only points to it.
        auto* desplazable = new QScrollArea;
        desplazable->setWidgetResizable(true);
        desplazable->setFrameShape(QFrame::NoFrame);
        desplazable->setWidget(grid);
        _paginas->addWidget(desplazable);
        _grids[static_cast<std::size_t>(i)] = grid;
    }
    ponerCuerpo(_paginas);

    _anadir = ponerBotonRedondo(QStringLiteral("anadirCategoria"), QStringLiteral("Añadir Categoría"),
                                [this] { abrirModalCategoria(); });

    if (_erp) {
        connect(_erp.data(), &ErpProvider::changed, this, &ErpCategoriasScreen::refrescar);
    }
    // Both calls need the tabs, pages and grids built above. setPestana marks the first tab, and
    // refrescar fills in the content without waiting for a first change signal.
    setPestana(0);
    refrescar();
}

void ErpCategoriasScreen::setPestana(int indice) {
    // Keeps the index within the two tabs, so setPestana(5) opens GASTOS just as setPestana(0)
    // does.
    _pestana = indice == 1 ? 1 : 0;
    _paginas->setCurrentIndex(_pestana);
    for (int i = 0; i < 2; ++i) {
        marcar(_pestanas[static_cast<std::size_t>(i)], i == _pestana);
    }
}

void ErpCategoriasScreen::refrescarSelector() {
    // The conditional yields a temporary list, which the const reference keeps alive until the
    // function ends.
    const auto& grupos = _erp ? _erp->grupos() : std::vector<domain::GrupoNegocio>{};
    QStringList ids;
    for (const auto& g : grupos) {
        // Name and colour belong to the key as well as the id, so renaming or recolouring a group
        // rebuilds the list too. The separator keeps the fields apart: "ab" with "c" cannot look
        // like "a" with "bc".
        ids << g.idGrupo + QLatin1Char('\x1f') + g.nombre + QLatin1Char('\x1f') + g.color;
    }
    // Choosing a group calls refrescar from inside the combo's own signal. With the groups
    // unchanged this returns early, so the combo is not deleted while it is still emitting. On a
    // first call without groups both tests hold as well, and the bar stays hidden.
    if (ids == _gruposListados && (_selector != nullptr) == !grupos.empty()) {
        return;
    }
    _gruposListados = ids;
    // Deleting the widget also takes it out of the bar's layout. The pointer is cleared at once
    // because the function may return without building another combo.
    delete _selector;
    _selector = nullptr;
    _barraGrupo->setVisible(!grupos.empty());
    if (grupos.empty()) {
        return;
    }
    _selector = selectorGruposConsola(QStringLiteral("Todos los Grupos"), grupos, QStringLiteral("filtroGrupo"));
    // The new combo starts without the user's choice, so the current filter is put back before the
    // signal is connected.
    elegirGrupoEn(_selector, _filtro);
    connect(_selector, &QComboBox::activated, this, [this] {
        _filtro = grupoElegidoEn(_selector);
        refrescar();
    });
    // The cast is needed for the stretch argument, which QLayout::addWidget does not have.
    static_cast<QHBoxLayout*>(_barraGrupo->layout())->addWidget(_selector, 1);
}

void ErpCategoriasScreen::refrescar() {
    refrescarSelector();
    const auto& grupos = _erp ? _erp->grupos() : std::vector<domain::GrupoNegocio>{};
    PestanasCategorias p = dividirCategorias(_erp ? _erp->categorias() : std::vector<ErpCategoria>{}, _filtro);
    // The counts follow the group filter. They must be read before the lists are moved into the
    // grids below: with 3 spending categories in the chosen group the tab reads "GASTOS (3)".
    _pestanas[0]->setText(QStringLiteral("GASTOS (%1)").arg(p.gastos.size()));
    _pestanas[1]->setText(QStringLiteral("INGRESOS (%1)").arg(p.ingresos.size()));
    _grids[0]->setCategorias(std::move(p.gastos), grupos);
    _grids[1]->setCategorias(std::move(p.ingresos), grupos);
}

// The kind and group set here matter only for a new category, since the form takes both from an
// existing one. No parent is set, so a new category opened from here is not a subcategory.
void ErpCategoriasScreen::abrirModalCategoria(const std::optional<ErpCategoria>& categoria) {
    AperturaCategoria a;
    a.existente = categoria;
    a.tipo = tipoDePestana(_pestana);
    a.idGrupo = _filtro;
    ErpCategoriaFormDialog::show(this, _erp.data(), _perfil.data(), a);
}

void ErpCategoriasScreen::confirmarEliminarCategoria(const ErpCategoria& categoria) {
    // A system category ends here with an explanatory dialog and never reaches the delete
    // confirmation.
    if (categoria.esSistema) {
        DialogoCategoriaSistema::show(this, categoria.nombre);
        return;
    }
    ConfirmacionAccion c;
    c.nombre = QStringLiteral("confirmarEliminarCategoria");
    c.nombreNo = QStringLiteral("cancelarEliminarCategoria");
    c.nombreSi = QStringLiteral("eliminarCategoria");
    c.titulo = QStringLiteral("¿Eliminar categoría \"%1\"?").arg(categoria.nombre);
    c.texto = QStringLiteral("Se eliminará del catálogo de clasificaciones contables.");
    c.textoSi = QStringLiteral("Eliminar");
    c.colorSi = theme::color(Rol::peligro);
    // The answer may come after the screen is gone, so the callback holds a guarded pointer. The
    // category is copied, because the reference passed in need not last until the user answers.
    QPointer<ErpCategoriasScreen> yo(this);
    confirmarAccion(this, c, [yo, categoria] {
        if (!yo || !yo->_erp) {
            return;
        }
        esperarFuturo(yo->_erp.data(), yo->_erp->eliminarCategoria(categoria.idCategoriaErp),
                      [yo, nombre = categoria.nombre](const Resultado<std::monostate>& r) {
                          // The screen can also close while the deletion is running; its outcome
                          // is then not announced.
                          if (!yo) {
                              return;
                          }
                          if (r.ok()) {
                              // Only the message is handled here, as the grids are refilled by
                              // refrescar when the ledger signals a change.
                              SnackBar::show(yo->window(), QStringLiteral("Categoría \"%1\" eliminada.").arg(nombre));
                          } else {
                              SnackBar::show(yo->window(), QStringLiteral("Error: ") + r.error, SnackBar::Kind::error);
                          }
                      });
    });
}

} // namespace korvel::ui::erp
