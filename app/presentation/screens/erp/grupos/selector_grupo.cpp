/*
 * Shows which business group the console is looking at and lets the user switch to another or to
 * the consolidated total. The title button reads the active group from the ledger's state and
 * repaints whenever the ledger changes; a click opens the selector sheet. The sheet builds one
 * tile for the total and one per group, and a chosen tile passes its id, or none for the total, to
 * the ledger before the sheet closes. The way to group administration is a callback handed in by
 * whoever opens the sheet, run only after closing has been requested.
 */
#include "app/presentation/screens/erp/grupos/selector_grupo.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/erp_icon_helper.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/consola/consola_erp_screen.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/dialogs/kit_dialogo.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/modal_adaptable.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using theme::Rol;

namespace {

// Also serves as a marker: `TileGrupo` compares its icon name with this one to tell the
// consolidated tile from a group.
constexpr const char* kIconoConsolidado = "account_balance";

// Gives the colour as #AARRGGBB, the order Qt style sheets read, with the alpha first: pure red at
// alpha 30 becomes "#1eff0000".
QString rgba(QColor c, int alfa) {
    c.setAlpha(alfa);
    return c.name(QColor::HexArgb);
}

// A method missing from the breakdown counts as 0, so its chip is still shown with a zero amount.
double valorMetodo(const std::vector<std::pair<QString, double>>& metodos, const char* clave) {
    for (const auto& [k, v] : metodos) {
        if (k == QLatin1String(clave)) {
            return v;
        }
    }
    return 0.0;
}

QLabel* miniChip(const QString& etiqueta, const QString& valor, const QColor& color) {
    auto* l = new QLabel(etiqueta + QStringLiteral(": ") + valor);
    // `TileGrupo::metodos` finds the chips by this name, and the style below selects by it too;
    // the three have to change together.
    l->setObjectName(QStringLiteral("metodoMiniChip"));
    l->setFont(core::AppFonts::font(11, core::FontWeight::bold));
    l->setStyleSheet(QStringLiteral("QLabel#metodoMiniChip { color: %1; background: %2; border: 1px solid %3; "
                                    "border-radius: 8px; padding: 2px 8px; }")
                         .arg(color.name(), rgba(color, 30), rgba(color, 110)));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

} // namespace

ErpGroupSelectorTitle::ErpGroupSelectorTitle(ErpProvider* erp, QWidget* parent) : QPushButton(parent), _erp(erp) {
    setObjectName(QStringLiteral("ErpGroupSelectorTitle"));
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    setStyleSheet(theme::hoja("QPushButton#ErpGroupSelectorTitle { background: transparent; border: none; "
                              "text-align: left; padding: 0; }"
                              "QPushButton#ErpGroupSelectorTitle:hover { background: @textoInverso(14); "
                              "border-radius: 10px; }"
                              "QLabel { color: @textoInverso; background: transparent; }"
                              "QLabel#nombreGrupoActivo { color: @textoTenue; }"));
    setMinimumHeight(52);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(6, 2, 10, 2);
    fila->setSpacing(10);
    _icono = new QLabel;
    _icono->setFixedSize(34, 34);
    _icono->setAttribute(Qt::WA_TransparentForMouseEvents);
    fila->addWidget(_icono);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(0);
    auto* primera = new QHBoxLayout;
    primera->setSpacing(2);
    _nombre = new QLabel;
    _nombre->setObjectName(QStringLiteral("nombreGrupoActivo"));
    _nombre->setFont(core::AppFonts::font(12, core::FontWeight::semiBold));
    primera->addWidget(_nombre);
    auto* marca = new QLabel;
    marca->setPixmap(core::MaterialIcon("arrow_drop_down").pixmap(18, theme::color(Rol::textoTenue)));
    primera->addWidget(marca);
    primera->addStretch(1);
    textos->addLayout(primera);
    _balance = new QLabel;
    _balance->setObjectName(QStringLiteral("balanceGrupoActivo"));
    _balance->setFont(core::AppFonts::font(19, core::FontWeight::bold));
    textos->addWidget(_balance);
    fila->addLayout(textos, 1);
    // A label would otherwise take the hover and the click meant for the button. The loop must
    // follow the last `addLayout`: widgets in a nested layout become children of the button only
    // when that layout is attached, and `findChildren` would miss them before.
    for (auto* l : findChildren<QLabel*>()) {
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    connect(this, &QPushButton::clicked, this, [this] {
        // The administration callback runs on a later turn of the event loop, when this title may
        // be gone, hence the guarded pointer.
        QPointer<QWidget> yo(this);
        ModalSelectorGrupo::show(this, _erp, [yo] {
            if (yo) {
                navegarConsola(yo, EntradaConsola::cuentas);
            }
        });
    });
    if (_erp) {
        connect(_erp, &ErpProvider::changed, this, &ErpGroupSelectorTitle::refrescar);
    }
    // Fills the labels for the first time; without a ledger they stay blank.
    refrescar();
}

void ErpGroupSelectorTitle::refrescar() {
    if (!_erp) {
        return;
    }
    const ErpEstado& e = _erp->estado();
    const auto grupo = e.selectedGrupo();
    // With no group selected the title stands for the consolidated total and takes the success
    // colour and the bank glyph in place of a group's own.
    const QColor color = grupo ? core::ErpIconHelper::parseColor(grupo->color) : theme::color(Rol::exito);
    const core::MaterialIcon icono =
        grupo ? core::ErpIconHelper::getIcon(grupo->icono) : core::MaterialIcon(kIconoConsolidado);
    QColor tinte = color;
    tinte.setAlpha(50);
    _icono->setPixmap(icono.pixmap(20, color));
    _icono->setAlignment(Qt::AlignCenter);
    // The radius of 17 is half the label's fixed 34, which makes the tinted background a full
    // circle.
    _icono->setStyleSheet(
        QStringLiteral("QLabel { background: %1; border-radius: 17px; }").arg(tinte.name(QColor::HexArgb)));
    _nombre->setText(e.nombreGrupoActivo());
    _balance->setText(core::formatMoney(e.balanceActivo()));
    // The new texts may need another width, so the surrounding layout is told to ask for
    // `sizeHint` again.
    updateGeometry();
}

// The button has no text of its own and the stock hint would ignore the labels inside it, so the
// size comes from the layout.
QSize ErpGroupSelectorTitle::sizeHint() const {
    return layout()->sizeHint();
}

QString ErpGroupSelectorTitle::nombre() const {
    return _nombre->text();
}

QString ErpGroupSelectorTitle::balance() const {
    return _balance->text();
}

// Builds a whole row as one button: icon disc, name, balance, three payment chips and an end mark.
// Selection is fixed at construction and decides background, border, balance colour and mark; a
// tile is not restyled afterwards.
TileGrupo::TileGrupo(const QString& titulo, const QString& balance,
                     const std::vector<std::pair<QString, double>>& metodos, const QString& icono, const QColor& color,
                     bool seleccionado, QWidget* parent)
    : QPushButton(parent), _seleccionado(seleccionado) {
    setObjectName(QStringLiteral("TileGrupo"));
    setCursor(Qt::PointingHandCursor);
    QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // The chips sit in a flow layout, so the height depends on the width. Without this flag the
    // parent layout would not ask `heightForWidth`.
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
    // The texts are kept as properties as well, and `titulo()` and `balance()` read them from
    // there instead of looking up the labels.
    setProperty("titulo", titulo);
    setProperty("balance", balance);
    setStyleSheet(seleccionado ? QStringLiteral("QPushButton#TileGrupo { background: %1; border: 1.5px solid %2; "
                                                "border-radius: 14px; text-align: left; }")
                                     .arg(rgba(color, 40), color.name())
                               : theme::hoja("QPushButton#TileGrupo { background: @textoInverso(12); border: none; "
                                             "border-radius: 14px; text-align: left; }"
                                             "QPushButton#TileGrupo:hover { background: @textoInverso(22); }"));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(14, 12, 14, 12);
    fila->setSpacing(12);
    // The consolidated glyph is taken by name directly, while a group's icon goes through the
    // helper that maps stored icon names.
    fila->addWidget(discoIconoConsola(icono == QLatin1String(kIconoConsolidado) ? core::MaterialIcon(kIconoConsolidado)
                                                                                : core::ErpIconHelper::getIcon(icono),
                                      color, 36),
                    0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(4);
    auto* t = new QLabel(titulo);
    t->setObjectName(QStringLiteral("tituloTile"));
    t->setFont(core::AppFonts::font(14, core::FontWeight::bold));
    t->setStyleSheet(theme::hoja("QLabel#tituloTile { color: @textoInverso; }"));
    col->addWidget(t);
    auto* b = new QLabel(balance);
    b->setObjectName(QStringLiteral("balanceTile"));
    b->setFont(core::AppFonts::font(16, core::FontWeight::bold));
    b->setStyleSheet(seleccionado ? QStringLiteral("QLabel#balanceTile { color: %1; }").arg(color.name())
                                  : theme::hoja("QLabel#balanceTile { color: @textoTenue; }"));
    col->addWidget(b);
    // The three chips are always present, in this order. Any other payment method in the breakdown
    // is not shown, so the chips need not add up to the balance.
    auto* chips = new QWidget;
    auto* flujo = new FlowLayout(chips, 6, 6);
    flujo->addWidget(miniChip(QStringLiteral("Efectivo"), core::formatMoney(valorMetodo(metodos, "efectivo")),
                              theme::color(Rol::exito)));
    flujo->addWidget(miniChip(QStringLiteral("Transf."), core::formatMoney(valorMetodo(metodos, "transferencia")),
                              theme::color(Rol::cielo).lighter(140)));
    flujo->addWidget(miniChip(QStringLiteral("Tarjeta"), core::formatMoney(valorMetodo(metodos, "tarjeta")),
                              theme::color(Rol::violeta).lighter(150)));
    // The loop further down reaches only labels; this container is a plain widget and has to let
    // the mouse through on its own, or the gaps between chips would not be clickable.
    chips->setAttribute(Qt::WA_TransparentForMouseEvents);
    col->addWidget(chips);
    fila->addLayout(col, 1);
    auto* fin = new QLabel;
    const core::MaterialIcon marca =
        seleccionado ? core::MaterialIcon("check_circle") : core::MaterialIcon("chevron_right");
    fin->setPixmap(marca.pixmap(22, seleccionado ? color : theme::color(Rol::textoTenue)));
    fin->setAttribute(Qt::WA_TransparentForMouseEvents);
    fila->addWidget(fin, 0, Qt::AlignVCenter);
    for (auto* l : findChildren<QLabel*>()) {
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

QSize TileGrupo::sizeHint() const {
    return layout()->sizeHint();
}

// The width may shrink to the layout's minimum, but the height stays at the full hint, so a
// crowded sheet does not squash the tile and cut its rows.
QSize TileGrupo::minimumSizeHint() const {
    return {layout()->minimumSize().width(), layout()->sizeHint().height()};
}

int TileGrupo::heightForWidth(int ancho) const {
    // The total variant includes the layout's margins, here 12 above and 12 below.
    return layout()->totalHeightForWidth(ancho);
}

QString TileGrupo::titulo() const {
    return property("titulo").toString();
}

QString TileGrupo::balance() const {
    return property("balance").toString();
}

// Reads the chip texts back from the labels, each in the form "Efectivo: " followed by the
// formatted amount.
QStringList TileGrupo::metodos() const {
    QStringList textos;
    for (auto* l : findChildren<QLabel*>(QStringLiteral("metodoMiniChip"))) {
        textos << l->text();
    }
    return textos;
}

// Fills the sheet once from the ledger's state at the moment of opening. It does not follow later
// changes, so the balances and the selected mark are those of that moment.
ModalSelectorGrupo::ModalSelectorGrupo(ErpProvider* erp, std::function<void()> administrar, QWidget* parent)
    : QWidget(parent), _erp(erp), _administrar(std::move(administrar)) {
    setObjectName(QStringLiteral("ModalSelectorGrupo"));
    aplicarHojaConsola(this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 12, 20, 20);
    col->setSpacing(10);

    col->addLayout(
        cabeceraIconoConsola(this, "account_tree", Rol::primarioClaro, QStringLiteral("Seleccionar Cuenta / Grupo")));

    // Without a ledger there is no state: the group list is empty, no id is chosen, and the sheet
    // shows a zero total marked as selected together with the notice below.
    const ErpEstado* e = _erp ? &_erp->estado() : nullptr;
    const std::optional<QString> elegido = e ? e->idGrupo() : std::nullopt;
    const std::vector<domain::GrupoNegocio> grupos = e ? e->grupos() : std::vector<domain::GrupoNegocio>{};
    // No selected id means the consolidated view is active, which is why this tile is marked
    // exactly when `elegido` is empty. Its balance is the sum over the groups, and its breakdown
    // is asked for without a group id.
    auto* total = new TileGrupo(QStringLiteral("Total Consolidado"), core::formatMoney(sumaBalances(grupos)),
                                e ? e->desglosePorMetodoPago(std::nullopt) : std::vector<std::pair<QString, double>>{},
                                QString::fromLatin1(kIconoConsolidado), theme::color(Rol::exito), !elegido);
    connect(total, &QPushButton::clicked, this, [this] { elegir(std::nullopt); });
    col->addWidget(total);

    auto* centros = textoConsola(QStringLiteral("CENTROS DE COSTO"), 11);
    centros->setObjectName(QStringLiteral("tituloCentros"));
    centros->setFont(core::AppFonts::font(11, core::FontWeight::bold));
    centros->setContentsMargins(2, 8, 0, 0);
    col->addWidget(centros);
    if (grupos.empty()) {
        auto* aviso = new QHBoxLayout;
        auto* glifo = new QLabel;
        glifo->setPixmap(core::MaterialIcon("info").pixmap(20, theme::color(Rol::aviso)));
        aviso->addWidget(glifo);
        auto* texto = textoConsola(QStringLiteral("No tienes unidades configuradas todavía."), 13);
        texto->setObjectName(QStringLiteral("sinGrupos"));
        aviso->addWidget(texto, 1);
        col->addLayout(aviso);
    }
    for (const auto& g : grupos) {
        // `e` is used without a check because the list has entries only when there is a state. A
        // group without an icon passes an empty name on to the helper.
        auto* tile =
            new TileGrupo(g.nombre, core::formatMoney(g.balance), e->desglosePorMetodoPago(g.idGrupo),
                          g.icono.value_or(QString()), core::ErpIconHelper::parseColor(g.color), elegido == g.idGrupo);
        // The click comes long after the constructor's local list is gone, so the lambda holds its
        // own copy of the id.
        const QString id = g.idGrupo;
        connect(tile, &QPushButton::clicked, this, [this, id] { elegir(id); });
        col->addWidget(tile);
    }
    auto* administrarBoton =
        botonPrincipalConsola(QStringLiteral("Administrar Cuentas y Grupos"), QStringLiteral("administrarGrupos"));
    connect(administrarBoton, &QPushButton::clicked, this, [this] {
        // The callback is copied out first, so nothing is read from this object once closing has
        // begun. It then runs from the event loop, after this click has been fully handled, and is
        // tied to the application rather than to the sheet, so the sheet's end does not cancel it.
        auto abrir = _administrar;
        terminarHoja(this);
        if (abrir) {
            QTimer::singleShot(0, qApp, abrir);
        }
    });
    col->addStretch(1);
    col->addSpacing(6);
    col->addWidget(administrarBoton);
}

// Includes the consolidated tile along with those of the groups, so with three groups it returns
// four.
std::vector<TileGrupo*> ModalSelectorGrupo::tiles() const {
    const auto todos = findChildren<TileGrupo*>();
    return {todos.begin(), todos.end()};
}

// An empty id selects the consolidated total. Choosing the tile that is already selected takes the
// same path and also closes the sheet.
void ModalSelectorGrupo::elegir(const std::optional<QString>& idGrupo) {
    if (_erp) {
        _erp->seleccionarGrupo(idGrupo);
    }
    terminarHoja(this);
}

// `administrar` runs only through the administration button; choosing a tile or closing the sheet
// does not call it.
BottomSheet* ModalSelectorGrupo::show(QWidget* contexto, ErpProvider* erp, std::function<void()> administrar) {
    return abrirModalAdaptableOscuro(contexto, new ModalSelectorGrupo(erp, std::move(administrar)), 480);
}

} // namespace korvel::ui::erp
