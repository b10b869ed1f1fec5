/*
 * Runs the marketing screen: a coupons tab with a floating button for new coupons, and a loyalty
 * tab built on first use. Data flows one way: the provider announces a change, reconstruir copies
 * its coupons into the model, and CuponCard paints them. Actions go back to the provider from the
 * card's menu, and this code reports their outcome in a snack bar without editing the model.
 * Provider calls finish later, possibly after the screen is gone, so their callbacks hold it
 * through a QPointer.
 */
#include "app/presentation/screens/marketing/marketing_screen.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/clock.h"
#include "app/presentation/providers/marketing_provider.h"
#include "app/presentation/screens/marketing/cupon_card.h"
#include "app/presentation/screens/marketing/puntos_fidelidad_admin_widget.h"
#include "app/presentation/widgets/dialogs/confirmacion_accion.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/icon_btn.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pagina_cargando.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

namespace {

// Returned without a parent; the stacked widget it is added to takes ownership.
QWidget* estadoVacio() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("vacioCupones"));
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(32, 32, 32, 32);
    v->addStretch();
    auto* circulo = new QLabel;
    circulo->setFixedSize(96, 96);
    circulo->setAlignment(Qt::AlignCenter);
    circulo->setPixmap(core::MaterialIcon("local_offer").pixmap(44, theme::color(Rol::primario)));
    // The radius is half the fixed size of 96, which turns the square label into a circle.
    circulo->setStyleSheet(QStringLiteral("background: %1; border-radius: 48px;").arg(theme::css(Rol::primarioSuave)));
    v->addWidget(circulo, 0, Qt::AlignHCenter);
    QLabel* titulo =
        etiquetaFormulario(QStringLiteral("Sin cupones activos"), 18, core::FontWeight::bold, Rol::textoPrincipal);
    titulo->setAlignment(Qt::AlignCenter);
    v->addWidget(titulo);
    QLabel* texto = etiquetaFormulario(QStringLiteral("Crea cupones de descuento desde aquí para utilizarlos en caja o "
                                                      "publicarlos para tus clientes."),
                                       14, core::FontWeight::regular, Rol::textoSecundario);
    texto->setAlignment(Qt::AlignCenter);
    texto->setMaximumWidth(420);
    v->addWidget(texto, 0, Qt::AlignHCenter);
    v->addStretch();
    return w;
}

} // namespace

MarketingScreen::MarketingScreen(MarketingServicios servicios, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("MarketingScreen"));
    // A QWidget subclass does not paint a style sheet background without this attribute. The rule
    // below is tied to the object name so that child widgets do not inherit the colour.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#MarketingScreen { background: %1; }").arg(theme::css(Rol::superficieTenue)));
    // A form provider that was passed in is kept; otherwise the form shares the screen's own, so
    // that what it saves reaches the same list.
    if (!_s.formulario.marketing) {
        _s.formulario.marketing = _s.marketing;
    }
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    QWidget* barra = franjaFormulario(QStringLiteral("barraMarketing"));
    auto* columnaBarra = new QVBoxLayout(barra);
    columnaBarra->setContentsMargins(0, 0, 0, 0);
    columnaBarra->setSpacing(0);
    auto* filaTitulo = new QHBoxLayout;
    filaTitulo->setContentsMargins(8, 8, 12, 4);
    // The page stack's back button, as every pushed page has.
    auto* atras = new IconBtn(
        core::MaterialIcon("arrow_back").icon(22, theme::color(Rol::textoPrincipal)),
        [this] {
            // Outside a page stack there is nothing to go back to, and the button does nothing.
            if (PageStack* pila = PageStack::of(this)) {
                pila->pop();
            }
        },
        QStringLiteral("Volver"));
    atras->setObjectName(QStringLiteral("volverMarketing"));
    filaTitulo->addWidget(atras);
    filaTitulo->addSpacing(6);
    filaTitulo->addWidget(etiquetaFormulario(QStringLiteral("Marketing & Lealtad"), 19, core::FontWeight::bold,
                                             Rol::textoPrincipal, QStringLiteral("tituloMarketing")),
                          1);
    auto* refrescar = new IconBtn(
        core::MaterialIcon("refresh").icon(22, theme::color(Rol::textoPrincipal)),
        [this] {
            Haptics::light();
            if (_s.marketing) {
                _s.marketing->cargarCupones();
            }
        },
        QStringLiteral("Actualizar"));
    refrescar->setObjectName(QStringLiteral("refrescarCupones"));
    filaTitulo->addWidget(refrescar);
    columnaBarra->addLayout(filaTitulo);
    _pestanas = new QTabBar;
    _pestanas->setObjectName(QStringLiteral("pestanasMarketing"));
    // The order of the tabs matters: cambiarPestana takes index 0 for the coupons and 1 for the
    // loyalty panel.
    _pestanas->addTab(core::MaterialIcon("confirmation_number").icon(18, theme::color(Rol::primario)),
                      QStringLiteral("Cupones"));
    _pestanas->addTab(core::MaterialIcon("loyalty").icon(18, theme::color(Rol::primario)),
                      QStringLiteral("Puntos de Fidelidad"));
    _pestanas->setExpanding(true);
    _pestanas->setDrawBase(false);
    _pestanas->setStyleSheet(
        theme::hoja("QTabBar::tab { background: @superficie; color: @textoSecundario; border: none; "
                    "border-bottom: 2px solid transparent; padding: 10px 16px; font-weight: 600; }"
                    "QTabBar::tab:selected { color: @primario; border-bottom: 2px solid @primario; }"));
    columnaBarra->addWidget(_pestanas);
    raiz->addWidget(barra);

    // Two nested stacks: the outer one switches tabs, the inner one switches between loading,
    // empty and cards. A provider change can thus swap the coupon page while the loyalty tab stays
    // in front.
    _paginas = new QStackedWidget;
    _cupones = new QStackedWidget;
    _cupones->setObjectName(QStringLiteral("paginaCupones"));
    _cargando = crearPaginaCargando();
    _cargando->setObjectName(QStringLiteral("cargandoCupones"));
    _vacio = estadoVacio();
    RejillaPintada::Medidas medidas;
    medidas.altoTile = 185;
    medidas.altoFila = 160;
    // Room for the floating "Nuevo Cupón" under the last card.
    medidas.margenInferior = 88;
    _rejilla = new RejillaPintada(medidas);
    _rejilla->setObjectName(QStringLiteral("rejillaCupones"));
    // Views own neither their model nor their delegate, so both get a parent here that deletes
    // them.
    _modelo = new ModeloTarjetas<domain::Cupon, VistaCupon>(this);
    _rejilla->setModel(_modelo);
    _rejilla->setItemDelegate(new CuponCard(_rejilla));
    connect(_rejilla, &RejillaPintada::tocada, this, [this](int fila, const QPoint& enTarjeta) {
        // The tap arrives relative to its card, so the button is worked out for a card moved to
        // the origin. On a 320 wide card it covers x 272 to 307 and y 14 to 49: a tap at (280, 20)
        // opens the menu, one at (100, 20) does nothing.
        if (CuponCard::rectMenu(QRect(QPoint(0, 0), _rejilla->rectTarjeta(fila).size())).contains(enTarjeta)) {
            abrirMenu(fila);
        }
    });
    connect(_rejilla, &RejillaPintada::activada, this, &MarketingScreen::abrirMenu);
    _cupones->addWidget(_cargando);
    _cupones->addWidget(_vacio);
    _cupones->addWidget(_rejilla);
    _paginas->addWidget(_cupones);
    raiz->addWidget(_paginas, 1);

    // A direct child of the screen that is in no layout, so it floats over the pages and
    // colocarBoton has to place it.
    _nuevo = new QPushButton(QStringLiteral("Nuevo Cupón"), this);
    _nuevo->setObjectName(QStringLiteral("nuevoCupon"));
    _nuevo->setIcon(core::MaterialIcon("add").icon(22, theme::color(Rol::textoInverso)));
    _nuevo->setCursor(Qt::PointingHandCursor);
    // With the 20 that colocarBoton leaves below, the button takes 72 of the 88 of bottom margin
    // given to the cards. A taller button needs a larger margenInferior.
    _nuevo->setFixedHeight(52);
    _nuevo->setMinimumWidth(170);
    theme::aplicarEstilo(_nuevo, theme::Estilo::botonPrimario);
    connect(_nuevo, &QPushButton::clicked, this, [this] {
        Haptics::medium();
        abrirFormulario(std::nullopt);
    });

    // Connected only now because QTabBar already emits currentChanged when its first tab is added,
    // and the slot uses _paginas and _nuevo, which did not exist at that point.
    connect(_pestanas, &QTabBar::currentChanged, this, &MarketingScreen::cambiarPestana);
    if (_s.marketing) {
        connect(_s.marketing.get(), &MarketingProvider::changed, this, &MarketingScreen::reconstruir);
        // After the first frame, as the screen opens.
        QTimer::singleShot(0, _s.marketing.get(), [m = std::weak_ptr<MarketingProvider>(_s.marketing)] {
            // The timer hangs on the provider and not on the screen, so the load still runs if the
            // screen closes first. The weak pointer avoids keeping the provider alive just for
            // this.
            if (const auto p = m.lock()) {
                p->cargarCupones();
            }
        });
    }
    // Shows what the provider holds right now, without waiting for the queued load. With no
    // provider this gives the empty page.
    reconstruir();
}

// _fidelidad doubles as the mark that the panel was built, so later visits reuse it with its
// state, and fidelidad() returns null until the first visit. The panel lands at index 1 because
// the coupons page was added to _paginas in the constructor.
void MarketingScreen::cambiarPestana(int indice) {
    if (indice == 1 && _fidelidad == nullptr) {
        _fidelidad = new PuntosFidelidadAdminWidget(_s.negocio);
        _paginas->addWidget(_fidelidad);
    }
    _paginas->setCurrentIndex(indice == 1 ? 1 : 0);
    _nuevo->setVisible(indice == 0);
    colocarBoton();
}

// Loading wins over the other pages and leaves the model as it was, so filaDe still answers from
// the previous list meanwhile.
void MarketingScreen::reconstruir() {
    const bool cargando = _s.marketing && _s.marketing->isLoading();
    std::vector<domain::Cupon> cupones = _s.marketing ? _s.marketing->cupones() : std::vector<domain::Cupon>{};
    if (cargando) {
        _cupones->setCurrentWidget(_cargando);
        return;
    }
    if (cupones.empty()) {
        // Drops the old rows, so that filaDe finds no coupon that is gone.
        _modelo->setElementos({}, {});
        _cupones->setCurrentWidget(_vacio);
        return;
    }
    // Read once, so that all cards are judged against the same instant.
    const QDateTime ahora = core::Clock::now();
    if (_menu) {
        _menu->close(); // its card may have changed under it
    }
    // Exactly 750 already gives the grid, 749 the list. resizeEvent applies the same test.
    _rejilla->setRejilla(width() >= kAnchoRejilla);
    _modelo->setElementos(std::move(cupones), [ahora](const domain::Cupon& c) { return vistaCupon(c, ahora); });
    _cupones->setCurrentWidget(_rejilla);
}

// Exact, case-sensitive match that returns the first hit. The row holds only until the model is
// filled again.
int MarketingScreen::filaDe(const QString& codigo) const {
    const auto& cupones = _modelo->elementos();
    for (std::size_t i = 0; i < cupones.size(); ++i) {
        if (cupones[i].codigo == codigo) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The menu deletes itself on closing and the QPointer then turns null, so callers must expect
// null.
QMenu* MarketingScreen::menuAbierto() const {
    return _menu;
}

void MarketingScreen::abrirMenu(int fila) {
    if (fila < 0 || fila >= _modelo->rowCount()) {
        return;
    }
    if (_menu) {
        _menu->close();
    }
    _menu = menuCupon(_modelo->tarjeta(fila), this);
    // Without this, closed menus would pile up as children of the screen until it is destroyed.
    _menu->setAttribute(Qt::WA_DeleteOnClose);
    // A copy, because the model may be refilled before an entry is chosen; the action then works
    // on the coupon as it was when the menu opened.
    const domain::Cupon cupon = _modelo->elemento(fila);
    connect(_menu, &QMenu::triggered, this, [this, cupon](QAction* accion) {
        const QString que = accion->data().toString();
        if (que == QLatin1String("editar")) {
            Haptics::light();
            abrirFormulario(cupon);
        } else if (que == QLatin1String("toggle")) {
            Haptics::light();
            alternar(cupon);
        } else if (que == QLatin1String("eliminar")) {
            Haptics::medium();
            confirmarEliminar(cupon);
        }
    });
    const QRect boton = CuponCard::rectMenu(_rejilla->rectTarjeta(fila));
    // Lines up the menu's right edge with the button's, given the minimum width of 140 set in
    // menuCupon; keep the two numbers equal. A button ending at (307, 49) puts the menu at (168,
    // 50). popup returns at once, so the choice arrives through triggered.
    _menu->popup(_rejilla->viewport()->mapToGlobal(QPoint(boton.right() + 1 - 140, boton.bottom() + 1)));
}

void MarketingScreen::abrirFormulario(const std::optional<domain::Cupon>& cupon) {
    // Copied so that the page builder does not depend on this screen when the stack calls it.
    const CrearCuponServicios servicios = _s.formulario;
    if (PageStack* pila = PageStack::of(this)) {
        pila->push([servicios, cupon] { return new CrearCuponScreen(servicios, cupon); });
    }
}

void MarketingScreen::alternar(const domain::Cupon& cupon) {
    if (!_s.marketing) {
        return;
    }
    QPointer<MarketingScreen> yo(this);
    // The continuation takes the QFuture itself because one taking no future would be skipped on
    // failure, and the error would go unreported. An empty text from textoDeFallo counts as
    // success.
    _s.marketing->toggleActivo(cupon).then(_s.marketing.get(), [yo](QFuture<void> f) {
        const QString fallo = textoDeFallo(f);
        if (yo && !fallo.isEmpty()) {
            SnackBar::show(yo, QStringLiteral("Error: ") + fallo, SnackBar::Kind::error);
        }
    });
}

void MarketingScreen::confirmarEliminar(const domain::Cupon& cupon) {
    ConfirmacionAccion c;
    c.nombre = QStringLiteral("confirmarEliminarCupon");
    c.nombreNo = QStringLiteral("cancelarEliminarCupon");
    c.nombreSi = QStringLiteral("confirmarEliminar");
    c.titulo = QStringLiteral("Eliminar Cupón");
    c.texto = QStringLiteral("¿Estás seguro de que deseas eliminar permanentemente el cupón \"%1\"? Esta acción no se "
                             "puede deshacer.")
                  .arg(cupon.nombre);
    c.textoSi = QStringLiteral("Eliminar");
    c.colorSi = theme::color(Rol::peligro);
    QPointer<MarketingScreen> yo(this);
    confirmarAccion(this, c, [yo, cupon] {
        // Checked again because the screen may have closed while the question was open; in that
        // case nothing is deleted.
        if (!yo || !yo->_s.marketing) {
            return;
        }
        yo->_s.marketing->eliminarCupon(cupon).then(yo->_s.marketing.get(), [yo](QFuture<void> f) {
            const QString fallo = textoDeFallo(f);
            // From here the deletion has already been carried out or has failed; a closed screen
            // only loses the message.
            if (!yo) {
                return;
            }
            if (fallo.isEmpty()) {
                SnackBar::show(yo, QStringLiteral("Cupón eliminado exitosamente"), SnackBar::Kind::success, 4000);
            } else {
                SnackBar::show(yo, QStringLiteral("Error: ") + fallo, SnackBar::Kind::error);
            }
        });
    });
}

void MarketingScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _rejilla->setRejilla(width() >= kAnchoRejilla);
    colocarBoton();
}

void MarketingScreen::colocarBoton() {
    // Sized first, since the position depends on the width. In a 1000 by 700 screen a 170 by 52
    // button goes to (810, 628).
    _nuevo->adjustSize();
    _nuevo->move(width() - _nuevo->width() - 20, height() - _nuevo->height() - 20);
    _nuevo->raise();
}

} // namespace korvel::ui
