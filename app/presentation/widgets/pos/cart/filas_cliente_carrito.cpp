/*
 * Builds the cart rows that say who and where an order is for: the table, the customer with an
 * optional car-wash vehicle, and the choice between shipping and pickup. Each row reads the cart
 * state while it is constructed and does not listen for later changes, so new data shows once a
 * new row is built. Taps end in a setter of the shared `CartProvider` or in one of the optional
 * callbacks of `AccionesFilasCliente`. A setter can lead to the rows being replaced, so the
 * handlers keep their own copy of the provider and reach widgets through `QPointer`.
 */
#include "app/presentation/widgets/pos/cart/filas_cliente_carrito.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/nombre_mesa.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/widgets/gradient_thumb.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/icon_btn.h"
#include "app/presentation/widgets/pos/cart/cliente_row_config.h"
#include "app/presentation/widgets/pos/cart/vista_carrito.h"
#include "app/presentation/widgets/pos/modal_identificar_cliente.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

QColor conAlfa(QColor c, double alfa) {
    c.setAlphaF(alfa);
    return c;
}

// A rounded card tinted with its accent colour; a release inside it runs `alTocar`.
class TarjetaTinte : public QWidget {
public:
    // An empty `alTocar` makes a passive card: no hand cursor, and both mouse handlers fall
    // through to `QWidget`, which passes the event on to the parent. `borde` is the opacity of the
    // outline, not its width.
    TarjetaTinte(const QString& nombre, QColor color, double borde, std::function<void()> alTocar)
        : _color(std::move(color)), _borde(borde), _alTocar(std::move(alTocar)) {
        setObjectName(nombre);
        if (_alTocar) {
            setCursor(Qt::PointingHandCursor);
        }
    }

protected:
    // Accepting the press stops it here. The default handler ignores it, and the press would
    // travel on to the parent, which may be another tappable card, as with the vehicle pill inside
    // the customer card.
    void mousePressEvent(QMouseEvent* e) override {
        if (_alTocar && e->button() == Qt::LeftButton) {
            e->accept();
            return;
        }
        QWidget::mousePressEvent(e);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(conAlfa(_color, _borde), 1));
        p.setBrush(conAlfa(_color, 0.08));
        // A 1 px pen is centred on its path, so the half-pixel inset keeps the whole stroke inside
        // the widget. On a card 100 px wide the path runs from 0.5 to 99.5 and the stroke covers 0
        // to 1 and 99 to 100, unclipped and crisp.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The release arrives here even when the pointer has left the card after the press, so the
        // position test is what lets a user cancel a tap by sliding off.
        if (_alTocar && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
            Haptics::light();
            // No member is read after the callback: it may change the cart, and with that replace
            // the rows.
            _alTocar();
            return;
        }
        QWidget::mouseReleaseEvent(e);
    }

private:
    QColor _color;
    double _borde;
    std::function<void()> _alTocar;
};

// The label lets the mouse through, so a tap on the icon counts as a tap on the card that holds
// it.
QLabel* icono(const core::MaterialIcon& glifo, int size, const QColor& color) {
    auto* l = new QLabel;
    l->setPixmap(glifo.pixmap(size, color));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

QLabel* texto(const QString& nombre, const QString& t, double size, core::FontWeight peso, const QColor& color) {
    auto* l = textoCarrito(t, size, peso, color);
    l->setObjectName(nombre);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->setMinimumWidth(0);
    // With the `Ignored` policy and a zero minimum width, a long name cannot push the row wider
    // than the cart; the label takes the width the layout has left. The caller therefore has to
    // give it a stretch factor, or restore another policy when the text must keep its natural
    // width.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return l;
}

// A small flat icon control (the tablet's remove and edit marks); a light tick, then `accion`.
QToolButton* botonIcono(const QString& nombre, const core::MaterialIcon& glifo, const QColor& color,
                        const QString& ayuda, std::function<void()> accion, int size = 28) {
    auto* b = new QToolButton;
    b->setObjectName(nombre);
    b->setAutoRaise(true);
    b->setIcon(glifo.icon(16, color));
    b->setFixedSize(size, size);
    b->setToolTip(ayuda);
    b->setCursor(Qt::PointingHandCursor);
    // The button is also the context object of the connection, so the handler and all it captured
    // are released along with the button.
    QObject::connect(b, &QToolButton::clicked, b, [accion = std::move(accion)] {
        Haptics::light();
        accion();
    });
    return b;
}

// The remove control of a customer: an `IconBtn` on the phone, a small close mark on the tablet.
QWidget* quitarCliente(bool tablet, std::shared_ptr<CartProvider> cart) {
    // The lambda holds a copy of the shared pointer, so the provider lives at least as long as the
    // control that may call it.
    auto quitar = [cart] { cart->clearCliente(); };
    if (tablet) {
        return botonIcono(QStringLiteral("quitarCliente"), "close", core::brand::textSecondary,
                          QStringLiteral("Quitar cliente"), quitar);
    }
    // `botonIcono` adds the haptic tick for the tablet; on this branch the callback has to give it
    // before clearing the customer.
    auto* b = new IconBtn(
        core::MaterialIcon("close").icon(18, core::brand::textSecondary),
        [quitar] {
            Haptics::light();
            quitar();
        },
        QStringLiteral("Quitar cliente"), nullptr, 36);
    b->setObjectName(QStringLiteral("quitarCliente"));
    return b;
}

QWidget* lineaDosTextos(QLabel* titulo, QWidget* subtitulo, QWidget* junto = nullptr) {
    auto* caja = new QWidget;
    // With nothing beside the title the box and its children let the mouse through to the card.
    // With `junto` the box stays visible to the mouse, since the attribute would also silence any
    // control placed there; a plain `QWidget` ignores a press, which then still climbs to the
    // card.
    caja->setAttribute(Qt::WA_TransparentForMouseEvents, junto == nullptr);
    auto* v = new QVBoxLayout(caja);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    if (junto != nullptr) {
        auto* h = new QHBoxLayout;
        h->setSpacing(6);
        h->addWidget(titulo, 1);
        h->addWidget(junto);
        v->addLayout(h);
    } else {
        v->addWidget(titulo);
    }
    v->addWidget(subtitulo);
    return caja;
}

// Installs the layout on `w`, so call it once per widget: Qt refuses a second layout. With no
// margins, a row that adds nothing to it asks for no space.
QVBoxLayout* cuerpoSinMargenes(QWidget* w) {
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    return v;
}

// The car-wash vehicle under the tablet's customer: ask for one, or show it with edit and remove.
QWidget* franjaVehiculo(const AccionesFilasCliente& a, const QColor& acento, QWidget* fila) {
    const CartState& s = a.cart->state();
    auto* franja = new QWidget;
    franja->setObjectName(QStringLiteral("franjaVehiculo"));
    auto* v = new QVBoxLayout(franja);
    v->setContentsMargins(0, 4, 0, 0);
    v->setSpacing(6);
    auto* divisor = new QWidget;
    divisor->setFixedHeight(1);
    divisor->setAttribute(Qt::WA_StyledBackground, true);
    // `HexArgb` writes the colour as #AARRGGBB, which style sheets understand. The plain `name()`
    // drops the alpha and the divider would come out solid.
    divisor->setStyleSheet(QStringLiteral("background: %1;").arg(conAlfa(acento, 0.3).name(QColor::HexArgb)));
    v->addWidget(divisor);
    QPointer<QWidget> contexto(fila);
    const auto abrir = [sel = a.selectorVehiculo, contexto] {
        if (sel && contexto != nullptr) {
            sel(contexto);
        }
    };
    const QColor azul = theme::color(theme::Rol::info);
    // Without a vehicle the strip is just the divider and this pill. The edit button further down
    // runs the same `abrir`, so assigning and changing a vehicle take one path.
    if (!s.vehiculo()) {
        auto* pill = new TarjetaTinte(QStringLiteral("asignarVehiculo"), azul, 0.35, abrir);
        auto* h = new QHBoxLayout(pill);
        h->setContentsMargins(10, 6, 10, 6);
        h->setSpacing(6);
        h->addWidget(icono("directions_car", 16, azul));
        h->addWidget(texto(QStringLiteral("titulo"), QStringLiteral("Asignar vehículo requerido"), 11.5,
                           core::FontWeight::bold, azul),
                     1);
        v->addWidget(pill);
        return franja;
    }
    const domain::ClienteVehiculo& veh = *s.vehiculo();
    auto* fila2 = new QWidget;
    fila2->setObjectName(QStringLiteral("vehiculoCliente"));
    auto* h = new QHBoxLayout(fila2);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    h->addWidget(icono("directions_car", 18, acento));
    auto* tam = texto(QStringLiteral("tamanoVehiculo"), domain::ClienteVehiculo::formatearTipo(veh.tipoTamano), 10,
                      core::FontWeight::bold, azul);
    // Undoes the `Ignored` policy set by `texto`: the size tag stays no wider than its words, and
    // the detail label next to it takes the rest through its stretch of 1.
    tam->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    const QString color = veh.color.trimmed();
    // The separator belongs to the colour, so a blank colour leaves no stray dot. With "Rojo " and
    // 4 mats the text is "Rojo · 4 tapetes"; with only spaces as the colour it is "4 tapetes". The
    // mat count comes from the cart, not from the vehicle.
    const QString detalle = (color.isEmpty() ? QString() : color + QStringLiteral(" · ")) +
                            QString::number(s.numeroTapetes()) + QStringLiteral(" tapetes");
    auto* sub = new QWidget;
    auto* hs = new QHBoxLayout(sub);
    hs->setContentsMargins(0, 0, 0, 0);
    hs->setSpacing(6);
    hs->addWidget(tam);
    hs->addWidget(
        texto(QStringLiteral("detalleVehiculo"), detalle, 10.5, core::FontWeight::regular, core::brand::textSecondary),
        1);
    sub->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(lineaDosTextos(texto(QStringLiteral("nombreVehiculo"), veh.nombreDescriptivo(), 12,
                                      core::FontWeight::bold, core::brand::text),
                                sub),
                 1);
    h->addWidget(botonIcono(QStringLiteral("editarVehiculo"), "edit", acento, QStringLiteral("Cambiar auto"), abrir));
    h->addWidget(botonIcono(QStringLiteral("quitarVehiculo"), "close", core::brand::textSecondary,
                            QStringLiteral("Quitar vehículo"), [cart = a.cart] { cart->setVehiculo(std::nullopt); }));
    v->addWidget(fila2);
    return franja;
}

} // namespace

// Ends in one of three shapes: an empty row, a "Sin mesa" card that opens the picker, or the
// table's card with a button to drop the table.
MesaLocalRow::MesaLocalRow(const AccionesFilasCliente& a, bool tablet, QWidget* parent) : QWidget(parent) {
    auto* v = cuerpoSinMargenes(this);
    const CartState& s = a.cart->state();
    // A missing value and one made of spaces are treated alike, so a name of "  " with no id
    // counts as having no table. Either a name or an id is enough to show the table.
    const QString nombre = s.mesa().value_or(QString()).trimmed();
    const QString id = s.mesaId().value_or(QString()).trimmed();
    const QColor cian = theme::color(theme::Rol::cian);
    QPointer<QWidget> yo(this);
    std::function<void()> elegir;
    // `elegir` is wrapped only if there is a picker, because its emptiness carries meaning below:
    // it hides the row when there is no table, and makes the table's card passive when there is
    // one.
    if (a.elegirMesa) {
        elegir = [yo, f = a.elegirMesa] {
            if (yo != nullptr) {
                f(yo);
            }
        };
    }
    if (nombre.isEmpty() && id.isEmpty()) {
        // Nothing to show but the way to pick a table; without a picker the row takes no space.
        if (!elegir) {
            return;
        }
        auto* tarjeta = new TarjetaTinte(QStringLiteral("filaMesa"), core::brand::textSecondary, 0.25, elegir);
        auto* h = new QHBoxLayout(tarjeta);
        h->setContentsMargins(10, 8, 10, 8);
        h->addWidget(icono("table_restaurant", 18, core::brand::textSecondary));
        h->addWidget(texto(QStringLiteral("titulo"), QStringLiteral("Sin mesa"), tablet ? 12.5 : 13.5,
                           core::FontWeight::semiBold, core::brand::text),
                     1);
        v->addWidget(tarjeta);
        return;
    }
    auto* tarjeta = new TarjetaTinte(QStringLiteral("filaMesa"), cian, 0.35, elegir);
    tarjeta->setMinimumHeight(tablet ? 48 : 56);
    auto* h = new QHBoxLayout(tarjeta);
    h->setContentsMargins(10, 6, 6, 6);
    h->setSpacing(8);
    h->addWidget(icono("table_restaurant", tablet ? 18 : 22, cian));
    h->addWidget(lineaDosTextos(texto(QStringLiteral("titulo"), core::nombreMesa(nombre, id), tablet ? 12.5 : 14,
                                      core::FontWeight::bold, core::brand::text),
                                texto(QStringLiteral("subtitulo"), QStringLiteral("Comedor interior"),
                                      tablet ? 10.5 : 11.5, core::FontWeight::regular, core::brand::textSecondary)),
                 1);
    // The button takes its own clicks, so pressing it does not also open the table picker of the
    // card around it.
    auto* pasar = new QToolButton;
    pasar->setObjectName(QStringLiteral("pasarAMostrador"));
    pasar->setText(QStringLiteral("Pasar a Mostrador"));
    pasar->setIcon(core::MaterialIcon("close").icon(14, core::brand::danger));
    pasar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    pasar->setAutoRaise(true);
    pasar->setCursor(Qt::PointingHandCursor);
    pasar->setFont(core::AppFonts::font(tablet ? 11 : 12, core::FontWeight::bold));
    pasar->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::danger.name()));
    connect(pasar, &QToolButton::clicked, this, [cart = a.cart] {
        Haptics::light();
        // Name and id are cleared together. If one of them stayed, the test above would still find
        // a table and show its card.
        cart->setMesa(std::nullopt, std::nullopt);
    });
    h->addWidget(pasar);
    v->addWidget(tarjeta);
}

// Two helpers decide what the row shows: `config` gives the accent colour and the identification
// options, while `vista` gives the texts, the avatar and the debt, if it is to be shown for this
// role. The constructor only lays them out.
ClienteRow::ClienteRow(const AccionesFilasCliente& a, bool esEnvio, bool obligatorio, bool tablet, QWidget* parent)
    : QWidget(parent) {
    auto* v = cuerpoSinMargenes(this);
    const CartState& s = a.cart->state();
    const ClienteRowConfig config = ClienteRowConfig::resolver(obligatorio, tablet, esEnvio);
    const VistaClienteRow vista = vistaClienteRow(s, config, ocultaDeudaCliente(a.rol));
    QPointer<QWidget> yo(this);
    std::function<void()> abrir;
    if (a.identificar) {
        // The options are worked out now and stored in the lambda, because `config` is a local
        // that no longer exists when the tap comes.
        abrir = [yo, f = a.identificar, opciones = config.opcionesIdentificacion()] {
            if (yo != nullptr) {
                f(yo, opciones);
            }
        };
    }
    auto* tarjeta = new TarjetaTinte(QStringLiteral("filaCliente"), config.color, 0.24, abrir);
    auto* cuerpo = new QVBoxLayout(tarjeta);
    cuerpo->setContentsMargins(10, 8, tablet ? 6 : 8, 8);
    cuerpo->setSpacing(4);
    auto* h = new QHBoxLayout;
    h->setSpacing(10);
    GradientThumb::Options redondo;
    redondo.radius = 999;
    redondo.fontSize = tablet ? 12 : 14;
    const QColor acento = config.color;
    redondo.gradient = QGradientStops{{0, acento.lighter(125)}, {1, acento}};
    redondo.text = vista.avatar;
    auto* avatar = new GradientThumb(QString(), tablet ? 36 : 40, redondo);
    avatar->setObjectName(QStringLiteral("avatarCliente"));
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(avatar);
    QWidget* insignias = nullptr;
    // `insignias` stays null unless there is a badge to show, since a non-null pointer makes
    // `lineaDosTextos` build the title line with a second column. An identified customer with 0
    // points and no debt gets the plain title.
    if (vista.identificado && (vista.deuda || s.puntosDisponibles() > 0)) {
        insignias = new QWidget;
        insignias->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* hi = new QHBoxLayout(insignias);
        hi->setContentsMargins(0, 0, 0, 0);
        hi->setSpacing(4);
        if (s.puntosDisponibles() > 0) {
            hi->addWidget(texto(QStringLiteral("puntosCliente"), QStringLiteral("%1 pts").arg(s.puntosDisponibles()),
                                10.5, core::FontWeight::bold, theme::color(theme::Rol::exitoVivo)));
        }
        if (vista.deuda) {
            // Uses `textoCarrito` directly instead of `texto`, so the badge does not get the
            // `Ignored` policy and can ask for the width of its amount. It needs no mouse
            // attribute of its own because `insignias` already covers its children.
            auto* deuda =
                textoCarrito(*vista.deuda, 10.5, core::FontWeight::bold, theme::color(theme::Rol::superficie));
            deuda->setObjectName(QStringLiteral("deudaCliente"));
            deuda->setStyleSheet(theme::hoja("background: @peligro; color: @superficie; border-radius: 8px; "
                                             "padding: 1px 6px;"));
            hi->addWidget(deuda);
        }
    }
    h->addWidget(lineaDosTextos(texto(QStringLiteral("titulo"), vista.titulo, tablet ? 12.5 : 14,
                                      core::FontWeight::bold, core::brand::text),
                                texto(QStringLiteral("subtitulo"), vista.subtitulo, tablet ? 10.5 : 11.5,
                                      core::FontWeight::regular, core::brand::textSecondary),
                                insignias),
                 1);
    if (vista.identificado) {
        h->addWidget(quitarCliente(tablet, a.cart));
    }
    // The mark is a label, not a button: a tap on it falls through to the card and runs `abrir`.
    // Only its icon, colour and object name tell an identified customer from a missing one.
    auto* marca = icono(vista.identificado ? core::MaterialIcon("edit") : core::MaterialIcon("chevron_right"),
                        tablet ? 16 : 18, vista.identificado ? acento : core::brand::textSecondary);
    marca->setObjectName(vista.identificado ? QStringLiteral("editarCliente") : QStringLiteral("abrirCliente"));
    h->addWidget(marca);
    cuerpo->addLayout(h);
    // The strip sits inside the card, so its pill and buttons must handle their own clicks; a tap
    // elsewhere on it reaches the card and opens the identification.
    if (tablet && s.hasAutolavado()) {
        cuerpo->addWidget(franjaVehiculo(a, acento, this));
    }
    v->addWidget(tarjeta);
}

namespace {

// "Envío" / "Retiro": a tinted button with the icon and title in its colour and a grey subtitle.
QWidget* botonSubmodalidad(const QString& nombre, const core::MaterialIcon& glifo, const QString& titulo,
                           const QString& subtitulo, const QColor& color, bool tablet, std::function<void()> alTocar) {
    auto* b = new TarjetaTinte(nombre, color, 0.28, std::move(alTocar));
    b->setMinimumHeight(tablet ? 46 : 54);
    auto* h = new QHBoxLayout(b);
    h->setContentsMargins(10, 6, 8, 6);
    h->setSpacing(8);
    h->addWidget(icono(glifo, tablet ? 18 : 20, color));
    h->addWidget(
        lineaDosTextos(texto(QStringLiteral("titulo"), titulo, tablet ? 12.5 : 13.5, core::FontWeight::bold, color),
                       texto(QStringLiteral("subtitulo"), subtitulo, tablet ? 10 : 11, core::FontWeight::regular,
                             core::brand::textSecondary)),
        1);
    return b;
}

} // namespace

// Has two shapes, chosen by `vista.eligiendo`: a pair of buttons to pick shipping or pickup, or a
// card for the one picked. The card's switch button clears the submodality to bring the pair back.
ClienteLlevarRow::ClienteLlevarRow(const AccionesFilasCliente& a, bool tablet, QWidget* parent) : QWidget(parent) {
    auto* v = cuerpoSinMargenes(this);
    const CartState& s = a.cart->state();
    const VistaClienteLlevar vista = vistaClienteLlevar(s);
    const QColor violeta = theme::color(theme::Rol::violetaClaro);
    const QColor naranja = theme::color(theme::Rol::naranja);
    QPointer<QWidget> yo(this);
    auto cart = a.cart;
    // Compares the current tariff with the fee in the cart at the moment of the tap, not with the
    // state read at construction. When `tarifaLlevarAAplicar` answers nothing, the cart is not
    // written to.
    const auto actualizarTarifa = [cart, tarifa = a.tarifaLlevar] {
        if (!tarifa) {
            return;
        }
        if (const auto nueva = tarifaLlevarAAplicar(tarifa(), cart->state().deliveryTakeawayFee())) {
            cart->setDeliveryTakeawayFee(*nueva);
        }
    };
    const auto retiro = [yo, f = a.retiro] {
        if (f && yo != nullptr) {
            f(yo);
        }
    };
    if (vista.eligiendo) {
        auto* h = new QHBoxLayout;
        h->setSpacing(8);
        h->addWidget(botonSubmodalidad(
            QStringLiteral("botonEnvio"), "delivery_dining", QStringLiteral("Envío"), QStringLiteral("A domicilio"),
            violeta, tablet, [yo, cart, actualizarTarifa, sel = a.selectorCliente] {
                // The change below rebuilds the rows: the selector hangs from what holds them.
                QPointer<QWidget> contexto(yo != nullptr && yo->parentWidget() != nullptr ? yo->parentWidget()
                                                                                          : yo.data());
                actualizarTarifa();
                cart->setSubModalityLlevar(QStringLiteral("domicilio"));
                // With no selector the order simply stays as "domicilio"; the undo below exists
                // only as the selector's callback.
                if (!sel || contexto == nullptr) {
                    return;
                }
                sel(contexto, [cart, contexto] {
                    // Only while the rows are still on screen; a customer chosen without an address stays.
                    if (contexto != nullptr && !cart->state().direccionId() &&
                        cart->state().modality() == domain::OrderModality::llevar) {
                        // Undoes the choice made above. If the selector ends with no address and
                        // the order is still a takeaway, the submodality goes from "domicilio"
                        // back to none, which is the state that offers both buttons. If the order
                        // has changed modality in the meantime, it is left alone.
                        cart->setSubModalityLlevar(std::nullopt);
                    }
                });
            }));
        h->addWidget(botonSubmodalidad(QStringLiteral("botonRetiro"), "storefront", QStringLiteral("Retiro"),
                                       QStringLiteral("Pasa a recoger"), naranja, tablet, [cart, retiro] {
                                           // The customer is looked up at the tap. With one in the
                                           // cart, pickup is set at once; without one, the
                                           // `retiro` callback takes over and this handler sets no
                                           // submodality itself.
                                           if (llevarTieneCliente(cart->state())) {
                                               cart->setSubModalityLlevar(QStringLiteral("pasa"));
                                           } else {
                                               retiro();
                                           }
                                       }));
        v->addLayout(h);
        return;
    }
    const QColor color = vista.esEnvio ? violeta : naranja;
    const core::MaterialIcon glifo =
        vista.esEnvio ? core::MaterialIcon("delivery_dining") : core::MaterialIcon("storefront");
    // The card gets no tap action, because it holds three different ones: switch, remove and edit
    // each have their own button.
    auto* tarjeta = new TarjetaTinte(QStringLiteral("filaLlevar"), color, 0.24, {});
    auto* h = new QHBoxLayout(tarjeta);
    h->setContentsMargins(8, 6, 6, 6);
    h->setSpacing(8);
    auto* cambiar = new QToolButton;
    cambiar->setObjectName(QStringLiteral("cambiarEnvioRetiro"));
    cambiar->setToolTip(QStringLiteral("Cambiar entre envío y retiro"));
    cambiar->setIcon(glifo.icon(tablet ? 18 : 20, color));
    cambiar->setFixedSize(tablet ? 34 : 40, tablet ? 34 : 40);
    cambiar->setCursor(Qt::PointingHandCursor);
    // The radius is half the fixed side, 17 of 34 on the tablet and 20 of 40 on the phone, which
    // makes the background a full circle.
    cambiar->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: %2px; }")
                               .arg(conAlfa(color, 0.16).name(QColor::HexArgb))
                               .arg(tablet ? 17 : 20));
    connect(cambiar, &QToolButton::clicked, this, [cart] {
        Haptics::light();
        cart->setSubModalityLlevar(std::nullopt);
    });
    h->addWidget(cambiar);
    h->addWidget(lineaDosTextos(texto(QStringLiteral("titulo"), vista.titulo, tablet ? 12.5 : 14,
                                      core::FontWeight::bold, core::brand::text),
                                texto(QStringLiteral("subtitulo"), vista.subtitulo, tablet ? 10.5 : 11.5,
                                      core::FontWeight::regular, core::brand::textSecondary)),
                 1);
    h->addWidget(quitarCliente(tablet, cart));
    // Captures `vista` by value, as the constructor's locals are gone when the button is pressed.
    // Pickup goes back to the `retiro` callback. Shipping refreshes the fee and opens the selector
    // with an empty callback, so closing it without an address does not undo the submodality as it
    // does on the first choice.
    const auto editar = [yo, vista, actualizarTarifa, retiro, sel = a.selectorCliente] {
        if (!vista.esEnvio) {
            retiro();
            return;
        }
        actualizarTarifa();
        if (sel && yo != nullptr) {
            sel(yo, {});
        }
    };
    if (tablet) {
        h->addWidget(botonIcono(QStringLiteral("editarLlevar"), "edit", color, QStringLiteral("Editar"), editar));
    } else {
        auto* b = new IconBtn(
            core::MaterialIcon("edit").icon(18, color),
            [editar] {
                Haptics::light();
                editar();
            },
            QStringLiteral("Editar"), nullptr, 36);
        b->setObjectName(QStringLiteral("editarLlevar"));
        h->addWidget(b);
    }
    v->addWidget(tarjeta);
}

} // namespace korvel::ui
