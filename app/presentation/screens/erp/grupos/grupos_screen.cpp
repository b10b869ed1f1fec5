/*
 * Shows the business groups as cards under a consolidated total, or an empty view offering a
 * template when there are none. The ledger provider drives it: refrescar runs once at construction
 * and then through seguir, reading the groups and building one of the two views from scratch. Card
 * buttons carry copies of the group or its id into dialogs, the catalogue sheet or a pushed page.
 * Those actions do not touch the cards themselves; a change comes back through the ledger and a
 * new refrescar. Work that finishes later holds the screen through a QPointer.
 */
#include "app/presentation/screens/erp/grupos/grupos_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/erp_icon_helper.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/erp/consola/consola_erp_screen.h"
#include "app/presentation/screens/erp/consola/registro_consola_erp.h"
#include "app/presentation/screens/erp/grupos/grupo_catalogo_filter_sheet.h"
#include "app/presentation/screens/erp/grupos/modal_crear_editar_grupo.h"
#include "app/presentation/screens/erp/grupos/modal_transferencia_fondos.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/dialogs/confirmacion_accion.h"
#include "app/presentation/widgets/page_stack.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using domain::GrupoNegocio;
using theme::Rol;

namespace {

// The "grupos" property picks the rule in the sheet set by the constructor, so `estilo` has to be
// one of the names used there: enlace, contorno, peligro or claro. It is set before the button is
// first polished, so no repolish is needed. The button has no parent until a layout adopts it.
QPushButton* botonTexto(const QString& texto, const QString& nombre, const char* estilo = "enlace") {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setProperty("grupos", QString::fromLatin1(estilo));
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(core::AppFonts::font(13, core::FontWeight::semiBold));
    return b;
}

// Walks the whole ledger list for one group: with categories linked to "a", "b", "a", asking for
// "a" gives 2. An id that no category carries gives 0.
int categoriasDe(const std::vector<domain::ErpCategoria>& categorias, const QString& idGrupo) {
    int n = 0;
    for (const auto& c : categorias) {
        n += c.idGrupo == idGrupo ? 1 : 0;
    }
    return n;
}

} // namespace

GruposScreen::GruposScreen(ServiciosGrupos servicios, QWidget* parent)
    : PantallaListaConsola(QStringLiteral("ErpGruposScreen"), FormaPagina{{}, {16, 16, 16, 24}, 6}, parent),
      _servicios(std::move(servicios)) {
    aplicarHojaConsola(this);
    // setStyleSheet replaces the whole sheet, so the text already on the widget is put in front to
    // keep it. Order matters inside too: the "vacio" rule has the same specificity as "contorno"
    // and comes after it, so its 0 20px padding wins on the empty view's outlined button.
    setStyleSheet(styleSheet() +
                  theme::hoja("#ErpGruposScreen { background: @fondoCajon; }"
                              "QFrame[grupos=\"tarjeta\"] { background: @panelOscuro; border: 1px solid @textoFuerte; "
                              "border-radius: 16px; }"
                              "QFrame[grupos=\"resumen\"] { background: @primarioProfundo; border-radius: 18px; }"
                              "QFrame[grupos=\"divisor\"] { background: @textoFuerte; border: none; }"
                              "QPushButton[grupos=\"enlace\"] { background: transparent; color: @primarioClaro; "
                              "border: none; padding: 6px 8px; }"
                              "QPushButton[grupos=\"enlace\"]:hover { background: @primarioClaro(30); "
                              "border-radius: 8px; }"
                              "QPushButton[grupos=\"peligro\"] { background: transparent; color: @peligro; "
                              "border: 1px solid @peligro(120); border-radius: 10px; padding: 6px 12px; }"
                              "QPushButton[grupos=\"contorno\"] { background: transparent; color: @textoInverso; "
                              "border: 1px solid @textoTenue; border-radius: 10px; padding: 6px 12px; }"
                              "QPushButton[grupos=\"contorno\"]:hover, QPushButton[grupos=\"peligro\"]:hover { "
                              "background: @textoInverso(20); }"
                              "QPushButton[vacio=\"true\"] { min-height: 48px; min-width: 280px; padding: 0 20px; }"
                              "QPushButton[grupos=\"claro\"] { background: @textoInverso; color: @primarioProfundo; "
                              "border: none; border-radius: 12px; padding: 10px 16px; }"));
    QWidget* barra = barraPantallaConsola(QStringLiteral("Cuentas (Grupos de Negocio)"));
    // The cast is unchecked and depends on barraPantallaConsola giving its bar a QHBoxLayout; the
    // two buttons below are appended to that row.
    auto* filaBarra = static_cast<QHBoxLayout*>(barra->layout());
    _transferirBarra = botonTexto(QStringLiteral("Transferir entre Cuentas"), QStringLiteral("transferirBarra"));
    _transferirBarra->setIcon(core::MaterialIcon("swap_horiz").icon(18, theme::color(Rol::primarioClaro)));
    // The bar's transfer starts from no particular group, hence nullopt; a card's own button
    // passes its id.
    connect(_transferirBarra, &QPushButton::clicked, this, [this] { abrirTransferencia(std::nullopt); });
    filaBarra->addWidget(_transferirBarra);
    auto* nuevo = botonTexto(QStringLiteral("Nuevo Grupo"), QStringLiteral("nuevoGrupo"));
    nuevo->setIcon(core::MaterialIcon("add").icon(18, theme::color(Rol::primarioClaro)));
    connect(nuevo, &QPushButton::clicked, this, [this] { abrirModalGrupo(); });
    filaBarra->addWidget(nuevo);
    setBarra(barra);
    // The second selector reaches the content widget inside the scroll area's viewport. With both
    // transparent, the background given to #ErpGruposScreen shows behind the cards.
    pagina()->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // A layout's parentWidget is the widget it is installed on, so this names the body that holds
    // the column.
    columna()->parentWidget()->setObjectName(QStringLiteral("cuerpoGrupos"));

    // Comes after the bar is built because refrescar uses _transferirBarra without a null check.
    // The direct call below draws the first state without waiting for a notification.
    seguir(_servicios.erp.get(), &GruposScreen::refrescar);
    refrescar();
}

// A missing provider counts as zero groups and leads to the empty view. That keeps vistaLista and
// the card builders, which dereference the provider unchecked, from running without one. With n =
// 1 the list appears without transfer buttons; with n = 2 they show in the bar, the summary and
// each card.
void GruposScreen::refrescar() {
    const std::size_t n = _servicios.erp ? _servicios.erp->grupos().size() : 0;
    // A transfer needs two accounts. tarjetaResumen and vistaLista test the same limit for their
    // own buttons, so the three have to change together.
    _transferirBarra->setVisible(n >= 2);
    // One view at a time, built afresh.
    setPagina(Estado::vacio, n == 0 ? vistaVacia() : nullptr);
    // The unused state gets a null page, so its old widgets are not kept next to the new ones with
    // stale balances.
    setPagina(Estado::lista, n == 0 ? nullptr : vistaLista());
    mostrar(n == 0 ? Estado::vacio : Estado::lista);
}

// Needs a provider, which refrescar guarantees by calling vistaLista only when there is at least
// one group. The total is computed here, once per rebuild, from the same list the cards are made
// from.
QWidget* GruposScreen::tarjetaResumen() {
    const auto& grupos = _servicios.erp->grupos();
    auto* tarjeta = new QFrame;
    tarjeta->setObjectName(QStringLiteral("resumenGrupos"));
    tarjeta->setProperty("grupos", QStringLiteral("resumen"));
    auto* fila = new QHBoxLayout(tarjeta);
    fila->setContentsMargins(20, 18, 20, 18);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(4);
    textos->addWidget(textoConsola(QStringLiteral("Balance Consolidado Total"), 13));
    auto* total = tituloConsola(core::formatMoney(sumaBalances(grupos)), 28);
    total->setObjectName(QStringLiteral("balanceConsolidado"));
    textos->addWidget(total);
    fila->addLayout(textos, 1);
    if (grupos.size() >= 2) {
        auto* transferir =
            botonTexto(QStringLiteral("Transferir entre Cuentas"), QStringLiteral("transferirResumen"), "claro");
        connect(transferir, &QPushButton::clicked, this, [this] { abrirTransferencia(std::nullopt); });
        fila->addWidget(transferir, 0, Qt::AlignVCenter);
    }
    return tarjeta;
}

// Builds a card as a snapshot: texts, counts and the copies held by its buttons are those of this
// rebuild, and nothing in it updates later. The caller's layout takes ownership of the returned
// frame.
QWidget* GruposScreen::tarjetaGrupo(const GrupoNegocio& grupo, bool conTransferencia) {
    const QColor color = core::ErpIconHelper::parseColor(grupo.color);
    auto* tarjeta = new QFrame;
    // The id makes each card's name distinct, while inner names such as "balanceGrupo" repeat on
    // every card; find the card first, then its child.
    tarjeta->setObjectName(QStringLiteral("tarjetaGrupo_") + grupo.idGrupo);
    tarjeta->setProperty("grupos", QStringLiteral("tarjeta"));
    auto* v = new QVBoxLayout(tarjeta);
    v->setContentsMargins(16, 14, 16, 10);
    v->setSpacing(10);
    auto* arriba = new QHBoxLayout;
    arriba->setSpacing(12);
    arriba->addWidget(discoIconoConsola(core::ErpIconHelper::getIcon(grupo.icono), color, 48));
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto* nombre = tituloConsola(grupo.nombre, 16);
    nombre->setObjectName(QStringLiteral("nombreGrupo"));
    nombre->setWordWrap(true);
    textos->addWidget(nombre);
    auto* balance = new QLabel(QStringLiteral("Balance: ") + core::formatMoney(grupo.balance));
    balance->setObjectName(QStringLiteral("balanceGrupo"));
    balance->setFont(core::AppFonts::font(14, core::FontWeight::bold));
    // The colour comes from the group's data, so it cannot sit in the shared sheet. QColor::name()
    // gives "#rrggbb": red 76, green 175, blue 80 becomes "#4caf50".
    balance->setStyleSheet(QStringLiteral("QLabel#balanceGrupo { color: %1; }").arg(color.name()));
    textos->addWidget(balance);
    arriba->addLayout(textos, 1);
    auto* editar = botonTexto(QStringLiteral("Editar"), QStringLiteral("editarGrupo"), "contorno");
    // Captured by value, since the reference points into the provider's list, which may have
    // changed or gone by the time the button is pressed.
    connect(editar, &QPushButton::clicked, this, [this, grupo] { abrirModalGrupo(grupo); });
    arriba->addWidget(editar, 0, Qt::AlignVCenter);
    auto* eliminar = botonTexto(QStringLiteral("Eliminar"), QStringLiteral("eliminarGrupo"), "peligro");
    connect(eliminar, &QPushButton::clicked, this, [this, grupo] { confirmarEliminarGrupo(grupo); });
    arriba->addWidget(eliminar, 0, Qt::AlignVCenter);
    v->addLayout(arriba);

    auto* divisor = new QFrame;
    divisor->setProperty("grupos", QStringLiteral("divisor"));
    divisor->setFixedHeight(1);
    v->addWidget(divisor);

    auto* atajos = new QHBoxLayout;
    atajos->setSpacing(4);
    // The figure is the number of associated products alone: three of them read "Menú: 3 prods". A
    // group open to the whole catalogue shows no figure, as its list would not describe what it
    // sells.
    const QString menu = grupo.todoElCatalogo()
                             ? QStringLiteral("Menú: Todo el catálogo")
                             : QStringLiteral("Menú: %1 prods").arg(grupo.productosAsociados().size());
    auto* catalogo = botonTexto(menu, QStringLiteral("catalogoGrupo"));
    catalogo->setIcon(core::MaterialIcon("restaurant_menu").icon(16, theme::color(Rol::primarioClaro)));
    connect(catalogo, &QPushButton::clicked, this, [this, grupo] { abrirCatalogo(grupo); });
    atajos->addWidget(catalogo);
    // Counted again for each card, so a rebuild costs groups times categories: 4 groups and 30
    // categories make 120 comparisons.
    const int n = categoriasDe(_servicios.erp->categorias(), grupo.idGrupo);
    auto* categorias = botonTexto(QStringLiteral("%1 categorías").arg(n), QStringLiteral("categoriasGrupo"));
    categorias->setIcon(core::MaterialIcon("category").icon(16, theme::color(Rol::primarioClaro)));
    // Only the id is captured, as the categories page is opened by id and needs nothing else of
    // the group.
    connect(categorias, &QPushButton::clicked, this, [this, id = grupo.idGrupo] { abrirCategorias(id); });
    atajos->addWidget(categorias);
    atajos->addStretch(1);
    if (conTransferencia) {
        auto* transferir = botonTexto(QStringLiteral("Transferir"), QStringLiteral("transferirGrupo"));
        transferir->setIcon(core::MaterialIcon("swap_horiz").icon(16, theme::color(Rol::primarioClaro)));
        connect(transferir, &QPushButton::clicked, this, [this, id = grupo.idGrupo] { abrirTransferencia(id); });
        atajos->addWidget(transferir);
    }
    v->addLayout(atajos);
    return tarjeta;
}

// Expects at least one group. Everything hangs from `vista`, so replacing that one widget replaces
// the summary and all the cards.
QWidget* GruposScreen::vistaLista() {
    auto* vista = new QWidget;
    vista->setObjectName(QStringLiteral("listaGrupos"));
    auto* v = new QVBoxLayout(vista);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);
    v->addWidget(tarjetaResumen());
    v->addSpacing(6);
    auto* encabezado = textoConsola(QStringLiteral("CENTROS DE COSTO ACTIVOS"), 12);
    encabezado->setObjectName(QStringLiteral("encabezadoGrupos"));
    encabezado->setFont(core::AppFonts::font(12, core::FontWeight::bold));
    v->addWidget(encabezado);
    const auto& grupos = _servicios.erp->grupos();
    for (const auto& g : grupos) {
        v->addWidget(tarjetaGrupo(g, grupos.size() >= 2));
    }
    // Takes the spare height, so a short list stays at the top and its cards are not stretched.
    v->addStretch(1);
    return vista;
}

QWidget* GruposScreen::vistaVacia() {
    auto* vista = new QWidget;
    vista->setObjectName(QStringLiteral("EmptyGruposView"));
    auto* v = new QVBoxLayout(vista);
    v->setContentsMargins(24, 48, 24, 24);
    v->setSpacing(14);
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("account_tree").pixmap(72, theme::color(Rol::primarioClaro)));
    icono->setAlignment(Qt::AlignCenter);
    v->addWidget(icono, 0, Qt::AlignHCenter);
    auto* titulo = tituloConsola(QStringLiteral("Centros de Costo (Grupos)"), 22);
    titulo->setAlignment(Qt::AlignCenter);
    v->addWidget(titulo, 0, Qt::AlignHCenter);
    auto* texto = textoConsola(QStringLiteral("Organiza tus finanzas separando Car Wash, Restaurante, Bar y otros "
                                              "departamentos para controlar ingresos, gastos y nóminas de forma "
                                              "independiente."),
                               14);
    texto->setAlignment(Qt::AlignCenter);
    texto->setMaximumWidth(520);
    // Wrapped text takes the width it is given; centred by the stretches around it.
    auto* filaTexto = new QHBoxLayout;
    filaTexto->addStretch(1);
    // With stretches of 1, 10 and 1 the text gets about ten twelfths of the row: around 400 px of
    // 480. In wider rows the 520 px maximum stops it and the side stretches share the rest
    // equally.
    filaTexto->addWidget(texto, 10);
    filaTexto->addStretch(1);
    v->addLayout(filaTexto);
    v->addSpacing(8);
    // The name is only display text here and in the success message; inicializarDefaults takes no
    // argument, so changing nombrePlantilla does not change which groups are created.
    auto* plantilla = botonPrincipalConsola(QStringLiteral("Cargar Plantilla \"%1\"").arg(_servicios.nombrePlantilla),
                                            QStringLiteral("cargarPlantilla"));
    plantilla->setProperty("vacio", true);
    connect(plantilla, &QPushButton::clicked, this, &GruposScreen::crearPlantillaGrupos);
    v->addWidget(plantilla, 0, Qt::AlignHCenter);
    auto* personalizado = botonTexto(QStringLiteral("+ Crear Grupo Personalizado"),
                                     QStringLiteral("crearGrupoPersonalizado"), "contorno");
    personalizado->setFont(core::AppFonts::font(15, core::FontWeight::bold));
    // Turns on the size rule for the empty view's buttons; a true bool property matches the
    // selector value "true".
    personalizado->setProperty("vacio", true);
    connect(personalizado, &QPushButton::clicked, this, [this] { abrirModalGrupo(); });
    v->addWidget(personalizado, 0, Qt::AlignHCenter);
    v->addStretch(1);
    return vista;
}

// isVisible is also false when an ancestor is hidden, so a late result is dropped silently in that
// case. The message is attached to the top-level window, not to this screen.
void GruposScreen::avisar(const QString& texto, SnackBar::Kind tipo, int duracion) {
    if (isVisible()) {
        SnackBar::show(window(), texto, tipo, duracion);
    }
}

void GruposScreen::abrirModalGrupo(const std::optional<GrupoNegocio>& grupo) {
    if (!_servicios.erp) {
        return;
    }
    const bool nuevo = !grupo.has_value();
    // The dialog's callback may run after the screen is destroyed, so it goes through a QPointer.
    // The catalogue opens only if the screen still exists, the dialog was for a new group and
    // something was saved; an edit or a cancelled creation ends there.
    QPointer<GruposScreen> yo(this);
    ModalCrearEditarGrupo::show(this, _servicios.erp.get(), _servicios.perfil.get(), grupo,
                                [yo, nuevo](std::optional<GrupoNegocio> guardado) {
                                    if (yo && nuevo && guardado) {
                                        yo->abrirCatalogo(*guardado);
                                    }
                                });
}

// Passes no closing callback: a saved filter reaches the card's "Menú" text when the ledger
// notifies and refrescar rebuilds it.
void GruposScreen::abrirCatalogo(const GrupoNegocio& grupo) {
    GrupoCatalogoFilterSheet::show(this, _servicios.erp.get(), _servicios.catalogo.get(), grupo);
}

// Does nothing when the screen is not inside a PageStack, since there is nowhere to push the page.
void GruposScreen::abrirCategorias(const QString& idGrupo) {
    PageStack* pila = PageStack::of(this);
    if (pila == nullptr) {
        return;
    }
    // The factory is copied out of the registry, so the lambda below needs neither the registry
    // nor this screen when it runs. A missing registry gives an empty factory.
    const auto fabrica =
        _servicios.registro ? _servicios.registro->categoriasDeGrupo() : RegistroConsolaErp::FabricaCategoriasDeGrupo{};
    pila->push([fabrica, idGrupo]() -> QWidget* {
        // An empty std::function would throw if called, hence the test. No factory and a factory
        // that returns null both end in the provisional page, so the stack always receives a
        // widget.
        QWidget* pagina = fabrica ? fabrica(idGrupo) : nullptr;
        return pagina != nullptr
                   ? pagina
                   : pantallaProvisionalConsola(QStringLiteral("ErpCategoriasScreen"), QStringLiteral("Categorías"));
    });
}

// Has no provider check of its own; the buttons that lead here are shown only with two or more
// groups, which implies a provider.
void GruposScreen::abrirTransferencia(const std::optional<QString>& idGrupoOrigen) {
    ModalTransferenciaFondos::show(this, _servicios.erp.get(), _servicios.perfil.get(), idGrupoOrigen);
}

void GruposScreen::confirmarEliminarGrupo(const GrupoNegocio& grupo) {
    ConfirmacionAccion c;
    c.nombre = QStringLiteral("confirmarEliminarGrupo");
    c.nombreNo = QStringLiteral("cancelarEliminarGrupo");
    c.nombreSi = QStringLiteral("aceptarEliminarGrupo");
    c.titulo = QStringLiteral("¿Eliminar grupo \"%1\"?").arg(grupo.nombre);
    c.texto = QStringLiteral("Las categorías vinculadas a este grupo no se borrarán; pasarán a estado \"General / Sin "
                             "Grupo\".");
    c.textoSi = QStringLiteral("Eliminar");
    c.colorSi = theme::color(Rol::peligro);
    QPointer<GruposScreen> yo(this);
    // Id and name are copied because the answer comes later, and the name is still needed for the
    // message once the group itself is gone.
    confirmarAccion(this, c, [yo, id = grupo.idGrupo, nombre = grupo.nombre] {
        // `yo` is tested first, as _servicios belongs to the screen. The provider is looked up
        // again here instead of being kept from when the question was asked.
        if (!yo || !yo->_servicios.erp) {
            return;
        }
        esperarFuturo(yo.data(), yo->_servicios.erp->eliminarGrupo(id),
                      [yo, nombre](const Resultado<std::monostate>& r) {
                          if (!r.ok()) {
                              yo->avisar(QStringLiteral("Error: ") + r.error, SnackBar::Kind::error);
                              return;
                          }
                          yo->avisar(QStringLiteral("Grupo \"%1\" eliminado.").arg(nombre), SnackBar::Kind::info);
                      });
    });
}

// Adds no cards itself: the new groups appear when the ledger notifies, and refrescar then swaps
// the empty view for the list.
void GruposScreen::crearPlantillaGrupos() {
    if (!_servicios.erp) {
        return;
    }
    QPointer<GruposScreen> yo(this);
    esperarFuturo(this, _servicios.erp->inicializarDefaults(), [yo](const Resultado<std::monostate>& r) {
        if (!r.ok()) {
            yo->avisar(QStringLiteral("Error al crear plantilla: ") + r.error, SnackBar::Kind::error);
            return;
        }
        yo->avisar(QStringLiteral("Plantilla de \"%1\" configurada con éxito.").arg(yo->_servicios.nombrePlantilla),
                   SnackBar::Kind::success, 4000);
    });
}

} // namespace korvel::ui::erp
