/*
 * Builds two dialogs and shows them in a BottomSheet: a summary to confirm before an order goes
 * on, and a question about merging a new ticket into an open account. Both follow the same path:
 * the static show creates the content, hands it to the sheet with a callback and gives it the
 * focus, and a button or key calls responder, which finishes the sheet with a QVariant that the
 * callback turns back into an answer. The constructors write the figures into labels once, so a
 * dialog does not follow later changes of the ticket. Helpers at the top build the labels, chips
 * and line rows; the wording comes from the cart rules.
 */
#include "app/presentation/widgets/pos/cart/dialogos_pedido.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/domain/services/paquete_display_helper.h"
#include "app/presentation/providers/venta_draft_builder.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/pos/cart/cart_cta_footer.h"
#include "app/presentation/widgets/pos/cart/cart_totals_card.h"
#include "app/presentation/widgets/pos/cart/cart_views_rules.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

// Returns a label without a parent; it gets one when its layout is installed on a widget, which
// then owns it. The colour is written as #rrggbb, so transparency in the given colour is lost.
QLabel* etiqueta(const QString& texto, double puntos, core::FontWeight peso, const QColor& color) {
    auto* l = new QLabel(texto);
    l->setFont(core::AppFonts::font(puntos, peso));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    return l;
}

// Returned unconnected: the dialogs give the same button different meanings, a refusal in the
// summary and no answer in the merge question.
QToolButton* hacerBotonCerrar(const QString& tooltip) {
    auto* b = new QToolButton;
    b->setObjectName(QStringLiteral("cerrarDialogo"));
    b->setIcon(core::MaterialIcon("close").icon(20, core::brand::text));
    b->setFixedSize(36, 36);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(tooltip);
    return b;
}

// One option chip: red for a removal, accent with a plus when it costs, accent with a check when linked to
// the quantity, grey otherwise.
QWidget* chipOpcion(const core::OpcionAgrupadaDisplay& opcion) {
    // These starting values are the plain option's look; the branches below change just what
    // differs.
    QColor color = core::brand::textSecondary;
    core::MaterialIcon icono("check");
    // Removal is tested first, so a removed option stays red even if it carries a price or is
    // linked to the quantity.
    if (opcion.esExcepcion()) {
        color = core::brand::danger;
        icono = core::MaterialIcon("remove_circle_outline");
    } else if (opcion.precioExtra > 0) {
        color = core::brand::primaryLight;
        icono = core::MaterialIcon("add");
    } else if (opcion.vinculado) {
        // The check icon set above stays; a linked option differs from a plain one by its accent
        // colour.
        color = core::brand::primaryLight;
    }
    auto* chip = new QFrame;
    chip->setObjectName(opcion.esExcepcion() ? QStringLiteral("chipExcepcion") : QStringLiteral("chipOpcion"));
    // The rule is tied to the frame's object name, so the labels inside do not take on the
    // background, and the name must be set before this line reads it. HexArgb keeps the alpha of
    // 24 out of 255, a faint tint of the text colour; the default name format would drop it.
    chip->setStyleSheet(
        QStringLiteral("QFrame#%1 { background: %2; border-radius: 8px; }")
            .arg(chip->objectName(), QColor(color.red(), color.green(), color.blue(), 24).name(QColor::HexArgb)));
    auto* h = new QHBoxLayout(chip);
    h->setContentsMargins(6, 3, 8, 3);
    h->setSpacing(4);
    auto* i = new QLabel;
    i->setPixmap(icono.pixmap(12, color));
    h->addWidget(i);
    auto* texto = etiqueta(opcion.formatLabel(true, QStringLiteral("×")), 11, core::FontWeight::semiBold, color);
    texto->setObjectName(QStringLiteral("textoOpcion"));
    h->addWidget(texto);
    return chip;
}

// Builds the summary row of one cart line from top to bottom: quantity badge, title and subtotal,
// then variant, option chips and note where the line has them. Parts without content are not
// created, so they leave no gap in the layout.
QWidget* filaLinea(const domain::CartItem& linea) {
    // The same option maps the order sends; the variant gets its own row.
    const auto display = domain::PaqueteDisplayHelper::fromOpcionesMap(linea.qty, linea.producto.nombre, std::nullopt,
                                                                       detalleDesdeLinea(linea).opciones);
    auto* fila = new QWidget;
    fila->setObjectName(QStringLiteral("lineaResumen"));
    auto* v = new QVBoxLayout(fila);
    v->setContentsMargins(0, 10, 0, 10);
    v->setSpacing(6);
    auto* primera = new QHBoxLayout;
    primera->setSpacing(10);
    auto* badge = etiqueta(display.badgeCantidad(), 12, core::FontWeight::extraBold, core::brand::primary);
    badge->setAlignment(Qt::AlignCenter);
    badge->setMinimumWidth(34);
    // Replaces the whole sheet that etiqueta set, so the text colour has to be given again along
    // with the background.
    badge->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 4px 6px;")
                             .arg(core::brand::primary.name(), theme::color(theme::Rol::primarioSuave).name()));
    primera->addWidget(badge, 0, Qt::AlignTop);
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(2);
    auto* titulo = etiqueta(display.tituloSinCantidad(), 14, core::FontWeight::bold, core::brand::text);
    titulo->setObjectName(QStringLiteral("tituloLinea"));
    titulo->setWordWrap(true);
    titulos->addWidget(titulo);
    // The optional is empty when there is no extra to announce, and the title then stands alone.
    if (const auto extra = display.etiquetaExtraUi()) {
        auto* chip = etiqueta(*extra, 10.5, core::FontWeight::bold, core::brand::warning);
        chip->setObjectName(QStringLiteral("extraPaquete"));
        titulos->addWidget(chip);
    }
    primera->addLayout(titulos, 1);
    // This is the amount of the whole line, whereas the variant row below shows the variant's own
    // price.
    auto* monto = etiqueta(core::formatMoney(linea.subtotal()), 14, core::FontWeight::extraBold, core::brand::text);
    monto->setObjectName(QStringLiteral("subtotalLinea"));
    primera->addWidget(monto, 0, Qt::AlignTop);
    v->addLayout(primera);
    if (linea.variante) {
        auto* variante = etiqueta(
            QStringLiteral("Variante: %1 (%2)").arg(linea.variante->nombre, core::formatMoney(linea.variante->precio)),
            12, core::FontWeight::medium, core::brand::textSecondary);
        variante->setObjectName(QStringLiteral("varianteLinea"));
        v->addWidget(variante);
    }
    const auto opciones = display.todasLasOpciones();
    // Tested before the container is made, because an empty one would still take up the row's
    // spacing.
    if (!opciones.empty()) {
        auto* chips = new QWidget;
        auto* flow = new FlowLayout(chips, 6, 6);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const auto& opcion : opciones) {
            flow->addWidget(chipOpcion(opcion));
        }
        v->addWidget(chips);
    }
    // An absent note and a note of spaces both end up empty here and get no box.
    const QString nota = linea.nota.value_or(QString()).trimmed();
    if (!nota.isEmpty()) {
        auto* caja = new QFrame;
        caja->setObjectName(QStringLiteral("notaLinea"));
        caja->setStyleSheet(theme::hoja("QFrame#notaLinea { background: @avisoFondo; border: 1px solid @avisoBorde; "
                                        "border-radius: 8px; }"));
        auto* h = new QHBoxLayout(caja);
        h->setContentsMargins(8, 6, 8, 6);
        auto* icono = new QLabel;
        icono->setPixmap(core::MaterialIcon("sticky_note_2").pixmap(14, theme::color(theme::Rol::avisoTexto)));
        h->addWidget(icono, 0, Qt::AlignTop);
        auto* texto = etiqueta(QStringLiteral("Nota: \"%1\"").arg(nota), 12, core::FontWeight::medium,
                               theme::color(theme::Rol::avisoProfundo));
        texto->setWordWrap(true);
        h->addWidget(texto, 1);
        v->addWidget(caja);
    }
    return fila;
}

// A widget can sit in one place only, so a new line is made for each use.
QFrame* divisor() {
    auto* d = new QFrame;
    d->setFixedHeight(1);
    d->setStyleSheet(QStringLiteral("background: %1;").arg(core::brand::neutralFill.name()));
    return d;
}

// Qt reports the main key as Key_Return and the keypad one as Key_Enter; both must confirm.
bool esEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

// ---- the order summary -------------------------------------------------------------------------------------

ModalResumenPedidoMesero::ModalResumenPedidoMesero(const CartState& carrito, const QString& ctaLabel,
                                                   const QString& ctaIcon, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("ModalResumenPedidoMesero"));
    // Lets the dialog itself hold the keyboard focus that show gives it, which is how
    // keyPressEvent gets Enter and Escape.
    setFocusPolicy(Qt::StrongFocus);
    // Caps the dialog's height. The line list is the one stretching part, so a long order scrolls
    // while the heading, total and buttons stay in view.
    setMaximumHeight(680);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 18, 20, 18);
    v->setSpacing(10);

    auto* cabecera = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    textos->addWidget(
        etiqueta(QStringLiteral("Resumen de comanda"), 18, core::FontWeight::extraBold, core::brand::text));
    const auto& lineas = carrito.items();
    // The count passed is the number of cart lines: one line of 5 units reads "1 producto".
    _subtitulo =
        etiqueta(cart::subtituloResumen(cart::destinoResumen(carrito.mesa(), carrito.mesaId(), carrito.modality()),
                                        static_cast<int>(lineas.size())),
                 12.5, core::FontWeight::medium, core::brand::textSecondary);
    _subtitulo->setObjectName(QStringLiteral("subtituloResumen"));
    textos->addWidget(_subtitulo);
    cabecera->addLayout(textos, 1);
    _cerrar = hacerBotonCerrar(QStringLiteral("Regresar"));
    cabecera->addWidget(_cerrar, 0, Qt::AlignTop);
    v->addLayout(cabecera);

    auto* lista = new QWidget;
    auto* lv = new QVBoxLayout(lista);
    lv->setContentsMargins(0, 0, 4, 0);
    lv->setSpacing(0);
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        // Dividers go between rows and not above the first, so three lines get two dividers.
        if (i > 0) {
            lv->addWidget(divisor());
        }
        lv->addWidget(filaLinea(lineas[i]));
    }
    // The scroll area stretches the list to its own height; this takes up the spare room, so that
    // a short order stays at the top instead of spreading out.
    lv->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("lineasResumen"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hands the list over to the scroll area, which owns it from here on.
    scroll->setWidget(lista);
    scroll->setStyleSheet(theme::hoja("QScrollArea, QScrollArea > QWidget > QWidget { background: @superficie; }"));
    v->addWidget(scroll, 1);

    // Every adjustment of the ticket (discount, coupon, points, delivery, tip, extra charges, tax), as its
    // totals card shows them.
    auto* ajustes = new CartTotalsCard(carrito);
    // One row would be just the subtotal, which adds nothing to the total shown below. With a
    // discount there are two rows, and the card is shown.
    if (ajustes->filas().size() > 1) {
        v->addWidget(ajustes);
    } else {
        // The card has no parent and was not put in a layout, so nothing else would free it.
        delete ajustes;
    }
    v->addWidget(divisor());
    auto* totalFila = new QHBoxLayout;
    totalFila->addWidget(
        etiqueta(QStringLiteral("Total del pedido"), 14, core::FontWeight::semiBold, core::brand::textSecondary), 1);
    auto* total = etiqueta(core::formatMoney(carrito.total()), 20, core::FontWeight::extraBold, core::brand::text);
    total->setObjectName(QStringLiteral("totalResumen"));
    totalFila->addWidget(total);
    v->addLayout(totalFila);

    auto* botones = new QHBoxLayout;
    botones->setSpacing(10);
    _regresar = new SecondaryCtaButton(QStringLiteral("Regresar"), QStringLiteral("arrow_back"), 50);
    _confirmar = new PrimaryCtaButton(ctaLabel, ctaIcon, 50);
    // The stretch factors 2 and 3 make the confirming button the wider one, three fifths of the
    // width they share.
    botones->addWidget(_regresar, 2);
    botones->addWidget(_confirmar, 3);
    v->addLayout(botones);

    // Closing and going back give the same answer, false; only the confirming button gives true.
    connect(_cerrar, &QToolButton::clicked, this, [this] { responder(false); });
    // The buttons give their own haptic taps.
    connect(_regresar, &QPushButton::clicked, this, [this] { responder(false); });
    connect(_confirmar, &QPushButton::clicked, this, [this] { responder(true); });
}

QString ModalResumenPedidoMesero::subtitulo() const {
    return _subtitulo->text();
}

void ModalResumenPedidoMesero::keyPressEvent(QKeyEvent* event) {
    if (esEnter(event)) {
        // Goes through the button instead of calling responder, so Enter follows the same path as
        // a tap and has no effect while the button is disabled.
        _confirmar->click();
        return;
    }
    // Handled here because show opens the sheet as not dismissible; Escape then counts as going
    // back and still gives an answer.
    if (event->key() == Qt::Key_Escape) {
        responder(false);
        return;
    }
    QWidget::keyPressEvent(event);
}

void ModalResumenPedidoMesero::responder(bool confirmado) {
    // Outside a sheet there is nobody to answer, so the call does nothing.
    if (BottomSheet* hoja = BottomSheet::of(this)) {
        hoja->finish(confirmado);
    }
}

// Opens the summary and reports through respuesta, true for a confirmed order and false otherwise.
// The lambda holds its own copy of respuesta, so the caller's function object need not outlive
// this call.
void ModalResumenPedidoMesero::show(QWidget* contexto, const CartState& carrito, std::function<void(bool)> respuesta,
                                    const QString& ctaLabel, const QString& ctaIcon) {
    auto* modal = new ModalResumenPedidoMesero(carrito, ctaLabel, ctaIcon);
    BottomSheet::Options opciones;
    opciones.placement = BottomSheet::Placement::centre;
    opciones.maxWidth = 540;
    // Both ways of dismissing are turned off, so a stray tap beside the dialog does not discard
    // the summary; the user answers with its buttons or keys.
    opciones.dismissible = false;
    opciones.scrimDismisses = false;
    BottomSheet::show(contexto, modal, opciones,
                      [respuesta](const QVariant& v) { respuesta(v.isValid() && v.toBool()); });
    // Without the focus, Enter and Escape would go to whichever widget had it before.
    modal->setFocus();
}

// ---- the merge question ------------------------------------------------------------------------------------

DialogoConfirmarFusionCuentas::DialogoConfirmarFusionCuentas(const domain::VentaDraft& nuevo,
                                                             const domain::Venta& cuenta, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("DialogoConfirmarFusionCuentas"));
    setFocusPolicy(Qt::StrongFocus);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 18, 20, 18);
    v->setSpacing(12);

    auto* cabecera = new QHBoxLayout;
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("merge_type").pixmap(28, core::brand::primaryLight));
    cabecera->addWidget(icono, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    textos->addWidget(
        etiqueta(QStringLiteral("Cuenta abierta detectada"), 17, core::FontWeight::extraBold, core::brand::text));
    // The open account's phone wins, then the new ticket's, then empty text. What counts is
    // whether a value is set, so an account phone set to empty text is still the one used.
    const QString telefono = cuenta.telefonoCliente.value_or(nuevo.telefonoCliente.value_or(QString()));
    auto* tel =
        etiqueta(QStringLiteral("Teléfono: ") + telefono, 12.5, core::FontWeight::medium, core::brand::textSecondary);
    tel->setObjectName(QStringLiteral("telefonoFusion"));
    textos->addWidget(tel);
    cabecera->addLayout(textos, 1);
    _cerrar = hacerBotonCerrar(QStringLiteral("Cerrar"));
    cabecera->addWidget(_cerrar, 0, Qt::AlignTop);
    v->addLayout(cabecera);

    // The open account.
    auto* abierta = new QFrame;
    abierta->setObjectName(QStringLiteral("cuentaAbierta"));
    abierta->setStyleSheet(QStringLiteral("QFrame#cuentaAbierta { background: %1; border-radius: 12px; }")
                               .arg(core::brand::panelBackground.name()));
    auto* av = new QVBoxLayout(abierta);
    av->setContentsMargins(12, 10, 12, 10);
    auto* af = new QHBoxLayout;
    QString insignia = QStringLiteral("Pedido #") + cuenta.folio;
    // The table is added when it has a name: folio 12 at table 4 reads "Pedido #12 · Mesa 4",
    // without a table just "Pedido #12".
    if (cuenta.nombreMesa && !cuenta.nombreMesa->isEmpty()) {
        insignia += QStringLiteral(" · Mesa ") + *cuenta.nombreMesa;
    }
    auto* badge = etiqueta(insignia, 13, core::FontWeight::bold, core::brand::primary);
    badge->setObjectName(QStringLiteral("insigniaCuenta"));
    af->addWidget(badge, 1);
    af->addWidget(etiqueta(core::formatMoney(cuenta.total), 15, core::FontWeight::extraBold, core::brand::text));
    av->addLayout(af);
    // The row exists only when there is vehicle text to show; the snapshots go in with the
    // account's first, which gives it precedence.
    if (const auto vehiculo = cart::textoVehiculoFusion(cuenta.vehiculoSnapshot, nuevo.vehiculoSnapshot)) {
        auto* fila = new QHBoxLayout;
        auto* carro = new QLabel;
        carro->setPixmap(core::MaterialIcon("directions_car").pixmap(16, core::brand::textSecondary));
        fila->addWidget(carro);
        auto* texto = etiqueta(QStringLiteral("Vehículo: ") + *vehiculo, 12, core::FontWeight::medium,
                               core::brand::textSecondary);
        texto->setObjectName(QStringLiteral("vehiculoFusion"));
        fila->addWidget(texto, 1);
        av->addLayout(fila);
    }
    v->addWidget(abierta);

    // The new products.
    auto* nuevos = new QFrame;
    nuevos->setObjectName(QStringLiteral("nuevosProductos"));
    nuevos->setStyleSheet(
        theme::hoja("QFrame#nuevosProductos { background: @exitoFondo; border: 1px solid @exitoBorde; "
                    "border-radius: 12px; }"));
    auto* nv = new QVBoxLayout(nuevos);
    nv->setContentsMargins(12, 10, 12, 10);
    auto* nf = new QHBoxLayout;
    const QColor verde = theme::color(theme::Rol::exitoTexto);
    // The heading counts units while the text below lists lines, so "2x Taco, 1x Agua" stands
    // under "+ Nuevos productos (3)".
    auto* titulo = etiqueta(QStringLiteral("+ Nuevos productos (%1)").arg(cart::unidadesFusion(nuevo.detalles)), 13,
                            core::FontWeight::bold, verde);
    titulo->setObjectName(QStringLiteral("tituloNuevos"));
    nf->addWidget(titulo, 1);
    nf->addWidget(
        etiqueta(QStringLiteral("+") + core::formatMoney(nuevo.total), 15, core::FontWeight::extraBold, verde));
    nv->addLayout(nf);
    auto* lineas = etiqueta(cart::lineasNuevasFusion(nuevo.detalles), 12, core::FontWeight::medium, verde);
    lineas->setObjectName(QStringLiteral("lineasNuevas"));
    lineas->setWordWrap(true);
    // Limits the wrapped text to two lines plus 2 pixels to spare: a line spacing of 15 gives 32.
    // It is measured from the label's font, so it must come after etiqueta has set that font.
    lineas->setMaximumHeight(lineas->fontMetrics().lineSpacing() * 2 + 2);
    nv->addWidget(lineas);
    v->addWidget(nuevos);

    auto* barra = new QFrame;
    barra->setObjectName(QStringLiteral("totalUnificado"));
    barra->setStyleSheet(QStringLiteral("QFrame#totalUnificado { background: %1; border-radius: 12px; }")
                             .arg(core::brand::darkPanel.name()));
    auto* bh = new QHBoxLayout(barra);
    bh->setContentsMargins(14, 10, 14, 10);
    bh->addWidget(etiqueta(QStringLiteral("Total Unificado en Caja:"), 13, core::FontWeight::semiBold,
                           theme::color(theme::Rol::superficie)),
                  1);
    // The sum of both tickets' totals as they stand: an account of 150 and a new ticket of 80 show
    // 230. It is for display; the answer the dialog sends back carries no amount.
    auto* unificado = etiqueta(core::formatMoney(cuenta.total + nuevo.total), 17, core::FontWeight::extraBold,
                               theme::color(theme::Rol::superficie));
    unificado->setObjectName(QStringLiteral("montoUnificado"));
    bh->addWidget(unificado);
    v->addWidget(barra);

    _fusionar =
        new PrimaryCtaButton(QStringLiteral("Fusionar a cuenta #") + cuenta.folio, QStringLiteral("call_merge"), 50);
    // Sets the button's own sheet anew to make it green, so colour, border, radius and padding are
    // spelled out too. The selector relies on the button's object name being PrimaryCtaButton. The
    // @ names are handled by hoja and the %1 is filled afterwards by arg.
    _fusionar->setStyleSheet(theme::hoja("QPushButton#PrimaryCtaButton { color: @textoInverso; border: none; "
                                         "border-radius: 14px; padding: 0 12px; background: %1; }"
                                         "QPushButton#PrimaryCtaButton:hover { background: @exitoFuerte; }")
                                 .arg(core::brand::success.name()));
    v->addWidget(_fusionar);
    _separada = new SecondaryCtaButton(QStringLiteral("Crear como cuenta separada"), QString(), 46);
    v->addWidget(_separada);

    // Three outcomes leave this dialog: closing gives no answer, which callers must tell apart
    // from choosing a separate account.
    connect(_cerrar, &QToolButton::clicked, this, [this] { responder(std::nullopt); });
    connect(_fusionar, &QPushButton::clicked, this, [this] { responder(fusionar); });
    connect(_separada, &QPushButton::clicked, this, [this] { responder(cuentaSeparada); });
}

void DialogoConfirmarFusionCuentas::keyPressEvent(QKeyEvent* event) {
    if (esEnter(event)) {
        // Enter means merge, the same as pressing the main button; a separate account has to be
        // chosen on its own button.
        _fusionar->click();
        return;
    }
    QWidget::keyPressEvent(event); // Escape reaches the sheet, which closes without an answer
}

void DialogoConfirmarFusionCuentas::responder(std::optional<Accion> accion) {
    if (BottomSheet* hoja = BottomSheet::of(this)) {
        // The choice travels as an int because the sheet carries a QVariant; an invalid QVariant
        // stands for no answer.
        hoja->finish(accion ? QVariant(static_cast<int>(*accion)) : QVariant());
    }
}

// Opens the merge question and reports the choice through respuesta, or nullopt when the dialog is
// closed without one. The callback keeps its own copy of respuesta.
void DialogoConfirmarFusionCuentas::show(QWidget* contexto, const domain::VentaDraft& nuevo,
                                         const domain::Venta& cuenta,
                                         std::function<void(std::optional<Accion>)> respuesta) {
    auto* dialogo = new DialogoConfirmarFusionCuentas(nuevo, cuenta);
    // Unlike the summary, the dismissal settings keep their defaults, since leaving without an
    // answer is a valid result here.
    BottomSheet::Options opciones;
    opciones.placement = BottomSheet::Placement::centre;
    opciones.maxWidth = 480;
    BottomSheet::show(contexto, dialogo, opciones, [respuesta](const QVariant& v) {
        // The validity test has to come before the cast: toInt on an invalid QVariant gives 0,
        // which would turn a closed dialog into the action with that number, if there is one.
        respuesta(v.isValid() ? std::optional(static_cast<Accion>(v.toInt())) : std::nullopt);
    });
    // Gives the dialog the keyboard, so Enter reaches its keyPressEvent and other keys are passed
    // on from there.
    dialogo->setFocus();
}

} // namespace korvel::ui
