/*
 * Shows one supplier: a contact card, the total spent with them and the list of their expenses,
 * with actions to call, write, edit, delete and book a new expense. The screen has two independent
 * halves. construirContacto draws the title and contact card from the screen's own copy
 * `_proveedor`, and runs again after an edit; refrescarLedger derives total and list from the
 * ErpProvider, and runs again on its `changed` signal. Dialogs and the deletion answer later, so
 * their callbacks hold a QPointer to the screen and do nothing once it is gone.
 */
#include "app/presentation/screens/erp/proveedores/erp_proveedor_detalle_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/erp_icon_helper.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/proveedores/proveedores_provider.h"
#include "app/presentation/screens/erp/consola/consola_erp_screen.h"
#include "app/presentation/screens/erp/dashboard/filas_erp.h"
#include "app/presentation/screens/erp/proveedores/modal_proveedor_form.h"
#include "app/presentation/screens/erp/proveedores/proveedor_avatar.h"
#include "app/presentation/screens/erp/proveedores/proveedores_reglas.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/dialogs/confirmacion_accion.h"
#include "app/presentation/widgets/page_stack.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using domain::Proveedor;
using theme::Rol;

namespace {

// From this screen width on, the column stops filling the screen and is held at kAnchoMaximo: a
// width of 749 gives a full-width column, 750 one of 720 with the rest left at the sides.
constexpr int kAnchoCentrado = 750;
constexpr int kAnchoMaximo = 720;

// A text of nothing but blanks counts as absent, so such a field gets no empty row. The value
// itself is not trimmed for display.
bool presente(const std::optional<QString>& valor) {
    return valor && !valor->trimmed().isEmpty();
}

// The `detalle` property ties the frame to the screen's style sheet, while the object name
// identifies this one card.
QFrame* tarjeta(const QString& nombre) {
    auto* t = new QFrame;
    t->setObjectName(nombre);
    t->setProperty("detalle", QStringLiteral("tarjeta"));
    return t;
}

QFrame* divisor() {
    auto* d = new QFrame;
    d->setProperty("detalle", QStringLiteral("divisor"));
    d->setFixedHeight(1);
    return d;
}

// Returns a layout without a parent; the caller adds it to a widget's layout, which then adopts
// the icon and `texto`, and may append buttons at the end as the phone row does. The text is made
// selectable so that it can be copied.
QHBoxLayout* filaDato(core::MaterialIcon icono, QLabel* texto) {
    auto* fila = new QHBoxLayout;
    fila->setSpacing(10);
    auto* i = new QLabel;
    i->setPixmap(icono.pixmap(18, theme::color(Rol::textoTenue)));
    fila->addWidget(i);
    texto->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fila->addWidget(texto, 1);
    return fila;
}

} // namespace

// Builds the fixed frame of the screen first and fills it last: construirContacto and
// refrescarLedger write to widgets created here, so they must stay at the end.
ErpProveedorDetalleScreen::ErpProveedorDetalleScreen(ProveedoresServicios servicios, Proveedor proveedor,
                                                     QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _proveedor(std::move(proveedor)) {
    setObjectName(QStringLiteral("ErpProveedorDetalleScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    aplicarHojaConsola(this);
    // setStyleSheet replaces the whole sheet, so the text already set is read back and extended.
    // Assigning the new rules alone would lose whatever the widget's sheet held before this line.
    setStyleSheet(styleSheet() + hojaBarrasConsola() +
                  theme::hoja("#ErpProveedorDetalleScreen { background: @fondoCajon; }"
                              "#barraDetalleProveedor { background: @panelOscuro; }"
                              "QFrame[detalle=\"tarjeta\"] { background: @panelOscuro; border-radius: 16px; }"
                              "QFrame[detalle=\"divisor\"] { background: @textoFuerte; }"
                              "QFrame#notasProveedorDetalle { background: @textoFuerte(120); border-radius: 10px; }"
                              "QFrame#sinHistorial { background: @panelOscuro; border-radius: 12px; }"
                              "QLabel#totalProveedor { color: @textoInverso; }"
                              "QPushButton#registrarGasto { background: @avisoEstrella; color: @tinta; border: none; "
                              "border-radius: 26px; padding: 0 22px; }"
                              "QPushButton#registrarGasto:hover { background: @avisoClaro; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto* barra = new QWidget;
    barra->setObjectName(QStringLiteral("barraDetalleProveedor"));
    barra->setAttribute(Qt::WA_StyledBackground, true);
    auto* fila = new QHBoxLayout(barra);
    fila->setContentsMargins(8, 8, 12, 8);
    fila->setSpacing(6);
    auto* volver = botonIconoConsola("arrow_back", QStringLiteral("volverProveedores"), QStringLiteral("Volver"), 44);
    connect(volver, &QToolButton::clicked, this, &ErpProveedorDetalleScreen::cerrar);
    fila->addWidget(volver);
    _titulo = tituloConsola(_proveedor.nombre, 18);
    _titulo->setObjectName(QStringLiteral("tituloDetalleProveedor"));
    fila->addWidget(_titulo, 1);
    auto* editar = botonIconoConsola("edit", QStringLiteral("editarProveedor"), QStringLiteral("Editar Proveedor"), 44);
    connect(editar, &QToolButton::clicked, this, &ErpProveedorDetalleScreen::editarProveedor);
    fila->addWidget(editar);
    auto* eliminar =
        botonIconoConsola("delete", QStringLiteral("eliminarProveedor"), QStringLiteral("Eliminar Proveedor"), 44);
    // Replaces the button's icon with a red one to set the destructive action apart from its
    // neighbours.
    eliminar->setIcon(core::MaterialIcon("delete").icon(22, theme::color(Rol::peligro)));
    connect(eliminar, &QToolButton::clicked, this, &ErpProveedorDetalleScreen::confirmarEliminar);
    fila->addWidget(eliminar);
    col->addWidget(barra);

    auto* desplazable = new QScrollArea;
    desplazable->setWidgetResizable(true);
    desplazable->setFrameShape(QFrame::NoFrame);
    // Makes the scroll area and the widget inside it see-through, so the screen's own background
    // shows between the cards.
    desplazable->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    col->addWidget(desplazable, 1);
    auto* lienzo = new QWidget;
    desplazable->setWidget(lienzo);
    auto* centro = new QHBoxLayout(lienzo);
    centro->setContentsMargins(0, 0, 0, 0);
    _columna = new QWidget;
    centro->addWidget(_columna, 1);
    auto* v = new QVBoxLayout(_columna);
    // The bottom margin leaves room for the floating button: it is 52 high and sits 20 above the
    // edge, 72 in total, so 96 lets the last row scroll clear of it with 24 to spare.
    v->setContentsMargins(16, 16, 16, 96);
    v->setSpacing(14);

    _contacto = tarjeta(QStringLiteral("contactoProveedor"));
    // This layout is kept as a member because construirContacto empties and refills it, while the
    // card around it stays in place.
    _colContacto = new QVBoxLayout(_contacto);
    _colContacto->setContentsMargins(18, 18, 18, 18);
    _colContacto->setSpacing(10);
    v->addWidget(_contacto);

    auto* totalCard = tarjeta(QStringLiteral("totalProveedorCard"));
    auto* tcol = new QVBoxLayout(totalCard);
    tcol->setContentsMargins(18, 16, 18, 16);
    tcol->setSpacing(4);
    tcol->addWidget(textoConsola(QStringLiteral("Total Pagado / Comprado a este Proveedor"), 13));
    _total = new QLabel;
    _total->setObjectName(QStringLiteral("totalProveedor"));
    _total->setFont(core::AppFonts::font(26, core::FontWeight::bold));
    tcol->addWidget(_total);
    v->addWidget(totalCard);

    _encabezadoHistorial = textoConsola(QString(), 12);
    _encabezadoHistorial->setObjectName(QStringLiteral("encabezadoHistorial"));
    _encabezadoHistorial->setFont(core::AppFonts::font(12, core::FontWeight::bold));
    v->addWidget(_encabezadoHistorial);
    _filas = new FilasErp;
    _filas->setObjectName(QStringLiteral("historialProveedor"));
    // The row number is also the index into `_historial`, since refrescarLedger fills both in the
    // same order. The bounds check drops a tap whose number no longer fits the list. The form
    // opens with the tapped transaction and its type, group and category.
    connect(_filas, &FilasErp::filaTocada, this, [this](int i) {
        if (i >= 0 && i < static_cast<int>(_historial.size())) {
            const auto& t = _historial[static_cast<std::size_t>(i)];
            abrirFormularioTransaccion(this, _s.registro.get(), {t, t.tipo, t.idGrupo, t.idCategoriaErp});
        }
    });
    v->addWidget(_filas);
    auto* vacio = new QFrame;
    vacio->setObjectName(QStringLiteral("sinHistorial"));
    auto* vcol = new QVBoxLayout(vacio);
    vcol->setContentsMargins(18, 22, 18, 22);
    // The message sits inside its own frame; refrescarLedger reaches that frame through
    // parentWidget(), so the label has to remain its direct child.
    _sinHistorial = textoConsola(QStringLiteral("No hay compras o gastos registrados con este proveedor."), 14);
    _sinHistorial->setAlignment(Qt::AlignCenter);
    vcol->addWidget(_sinHistorial);
    v->addWidget(vacio);
    v->addStretch(1);

    // A child of the screen itself and in no layout, so it floats over the scrolling content;
    // resizeEvent gives it its place.
    _registrarGasto = new QPushButton(QStringLiteral("Registrar Gasto"), this);
    _registrarGasto->setObjectName(QStringLiteral("registrarGasto"));
    _registrarGasto->setIcon(core::MaterialIcon("add_shopping_cart").icon(20, theme::color(Rol::tinta)));
    _registrarGasto->setFont(core::AppFonts::font(15, core::FontWeight::bold));
    _registrarGasto->setFixedHeight(52);
    _registrarGasto->setCursor(Qt::PointingHandCursor);
    // Outside a layout nothing sizes the button, so it takes its size from its contents here,
    // after text, icon, font and height are set. resizeEvent relies on that width.
    _registrarGasto->adjustSize();
    connect(_registrarGasto, &QPushButton::clicked, this, &ErpProveedorDetalleScreen::registrarGasto);

    construirContacto();
    // Without an ErpProvider the screen still works as a contact card, with a total of zero and
    // the empty history message.
    if (_s.erp) {
        connect(_s.erp.get(), &ErpProvider::changed, this, &ErpProveedorDetalleScreen::refrescarLedger);
    }
    refrescarLedger();
}

// Applies the column limit and keeps the floating button 20 from the right and bottom edges: on a
// screen 1000 wide, a button 200 wide starts at x = 780. raise() keeps it above the content it
// overlaps.
void ErpProveedorDetalleScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _columna->setMaximumWidth(width() >= kAnchoCentrado ? kAnchoMaximo : QWIDGETSIZE_MAX);
    _registrarGasto->move(width() - _registrarGasto->width() - 20, height() - _registrarGasto->height() - 20);
    _registrarGasto->raise();
}

// Empties the contact card and builds it again from `_proveedor`, so optional rows appear or
// vanish with the edited data. It also sets the title in the bar, which shows the same name.
void ErpProveedorDetalleScreen::construirContacto() {
    // takeAt detaches the layout item but leaves its widget alive, so item and widget are released
    // separately. The widgets go through deleteLater, which waits for the event loop and so does
    // not destroy one that is still handling an event.
    while (QLayoutItem* item = _colContacto->takeAt(0)) {
        if (item->widget() != nullptr) {
            item->widget()->deleteLater();
        } else if (item->layout() != nullptr) {
            QLayout* hijo = item->layout();
            while (QLayoutItem* nieto = hijo->takeAt(0)) {
                if (nieto->widget() != nullptr) {
                    nieto->widget()->deleteLater();
                }
                delete nieto;
            }
        }
        delete item;
    }
    const Proveedor& p = _proveedor;
    _titulo->setText(p.nombre);
    auto* cabecera = new QWidget;
    auto* fila = new QHBoxLayout(cabecera);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(14);
    auto* avatar = new QLabel;
    avatar->setObjectName(QStringLiteral("avatarProveedor"));
    avatar->setPixmap(avatarProveedor(p.color, p.icono, 56));
    fila->addWidget(avatar);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto* nombre = tituloConsola(p.nombre, 18);
    nombre->setObjectName(QStringLiteral("nombreDetalle"));
    nombre->setWordWrap(true);
    textos->addWidget(nombre);
    // Name, avatar and payment condition are shown for any supplier; the other details get a row
    // only when they hold text.
    if (presente(p.contactoNombre)) {
        auto* contacto = textoConsola(QStringLiteral("Contacto: ") + *p.contactoNombre, 14);
        contacto->setObjectName(QStringLiteral("contactoDetalle"));
        textos->addWidget(contacto);
    }
    fila->addLayout(textos, 1);
    _colContacto->addWidget(cabecera);
    _colContacto->addWidget(divisor());

    auto* datos = new QWidget;
    auto* dcol = new QVBoxLayout(datos);
    dcol->setContentsMargins(0, 0, 0, 0);
    dcol->setSpacing(10);
    if (presente(p.telefono)) {
        auto* telefono = textoConsola(*p.telefono, 15, false);
        telefono->setObjectName(QStringLiteral("telefonoDetalle"));
        auto* filaTel = filaDato("phone", telefono);
        auto* llamar = botonIconoConsola("phone", QStringLiteral("llamarProveedor"), QStringLiteral("Llamar"), 40);
        llamar->setIcon(core::MaterialIcon("phone").icon(22, theme::color(Rol::exito)));
        // The number is read from `_proveedor` at the tap, not captured when the row is built.
        // value_or covers an absent number, which the optional allows.
        connect(llamar, &QToolButton::clicked, this,
                [this] { _s.abrirLlamada(_proveedor.telefono.value_or(QString())); });
        auto* whatsapp = botonIconoConsola("chat", QStringLiteral("whatsappProveedor"), QStringLiteral("WhatsApp"), 40);
        whatsapp->setIcon(core::MaterialIcon("chat").icon(22, theme::color(Rol::exito)));
        connect(whatsapp, &QToolButton::clicked, this,
                [this] { _s.abrirWhatsapp(_proveedor.telefono.value_or(QString())); });
        filaTel->addWidget(llamar);
        filaTel->addWidget(whatsapp);
        dcol->addLayout(filaTel);
    }
    if (presente(p.email)) {
        auto* email = textoConsola(*p.email, 14, false);
        email->setObjectName(QStringLiteral("emailDetalle"));
        dcol->addLayout(filaDato("email", email));
    }
    if (presente(p.rfc)) {
        auto* rfc = textoConsola(QStringLiteral("RFC: ") + *p.rfc, 14, false);
        rfc->setObjectName(QStringLiteral("rfcDetalle"));
        dcol->addLayout(filaDato("badge", rfc));
    }
    if (presente(p.direccion)) {
        auto* direccion = textoConsola(*p.direccion, 14, false);
        direccion->setObjectName(QStringLiteral("direccionDetalle"));
        dcol->addLayout(filaDato("place", direccion));
    }
    // The one row that does not depend on `presente`: textoCondicion receives the credit days as
    // they are, so the list of details is not left empty.
    auto* condicion = textoConsola(QStringLiteral("Condición: ") + textoCondicion(p.diasCredito), 14, false);
    condicion->setObjectName(QStringLiteral("condicionDetalle"));
    dcol->addLayout(filaDato("schedule", condicion));
    _colContacto->addWidget(datos);
    if (presente(p.notas)) {
        auto* caja = new QFrame;
        caja->setObjectName(QStringLiteral("notasProveedorDetalle"));
        auto* ncol = new QVBoxLayout(caja);
        ncol->setContentsMargins(12, 10, 12, 10);
        auto* notas = textoConsola(*p.notas, 14);
        notas->setObjectName(QStringLiteral("notasDetalle"));
        // Starts from the label's own font so that family and size stay and just the slant
        // changes.
        QFont cursiva = notas->font();
        cursiva.setItalic(true);
        notas->setFont(cursiva);
        ncol->addWidget(notas);
        _colContacto->addWidget(caja);
    }
}

// Rebuilds list, total and header from scratch out of the ledger. Everything comes from the one
// `_historial` computed here, so the amount, the number in the header and the rows agree with each
// other.
void ErpProveedorDetalleScreen::refrescarLedger() {
    // Static empty lists give the references below something lasting to bind to when there is no
    // ErpProvider; the rest of the method then needs no special case.
    static const std::vector<domain::ErpTransaccion> kNinguna;
    static const std::vector<domain::ErpCategoria> kNingunaCategoria;
    const auto& transacciones = _s.erp ? _s.erp->transacciones() : kNinguna;
    const auto& categorias = _s.erp ? _s.erp->categorias() : kNingunaCategoria;
    // Must be stored in the member before the rows are set, because a tap on a row looks up its
    // transaction there by position.
    _historial = historialProveedor(transacciones, _proveedor.idProveedor);
    std::int64_t centavos = 0;
    std::vector<FilaErp> filas;
    filas.reserve(_historial.size());
    for (const auto& t : _historial) {
        // Adds up in whole cents to keep binary rounding out of the total: amounts of 0.10 and
        // 0.20 add as 10 + 20 = 30 cents, where adding doubles gives 0.30000000000000004.
        centavos += core::aCentavos(t.monto);
        FilaErp f;
        const auto categoria = categoriaPorId(categorias, t.idCategoriaErp);
        // A known category supplies icon, colour and title, and the description is then not shown.
        // If the lookup finds none, the row falls back to a receipt icon in red, titled with the
        // description or, when that is blank, "Gasto".
        if (categoria) {
            f.icono = core::ErpIconHelper::getIcon(categoria->icono);
            f.color = core::ErpIconHelper::parseColor(categoria->color);
            f.titulo = categoria->nombre;
        } else {
            f.icono = "receipt_long";
            f.color = theme::color(Rol::peligro);
            f.titulo = presente(t.descripcion) ? *t.descripcion : QStringLiteral("Gasto");
        }
        f.subtitulo = core::formatDateTime(t.fecha, QStringLiteral("dd MMM yyyy, HH:mm"));
        f.derecha = core::formatMoney(t.monto);
        f.colorDerecha = theme::color(Rol::peligro);
        filas.push_back(std::move(f));
    }
    _total->setText(core::formatMoney(core::desdeCentavos(centavos)));
    _encabezadoHistorial->setText(QStringLiteral("HISTORIAL DE GASTOS (%1)").arg(_historial.size()));
    _filas->setFilas(std::move(filas));
    _filas->setVisible(!_historial.empty());
    // Hides the frame around the message, not just the label, as an empty card would otherwise
    // remain. List and message are exclusive: exactly one is set visible, depending on whether
    // `_historial` is empty.
    _sinHistorial->parentWidget()->setVisible(_historial.empty());
}

// The form receives the current supplier and reports back later. An empty result changes nothing
// on the screen.
void ErpProveedorDetalleScreen::editarProveedor() {
    QPointer<ErpProveedorDetalleScreen> yo(this);
    ModalProveedorForm::show(this, _s, _proveedor, [yo](const std::optional<Proveedor>& guardado) {
        if (yo && guardado) {
            // The copy is replaced first because construirContacto reads it. Total and history are
            // not touched here; they wait for the next `changed` of the ErpProvider.
            yo->_proveedor = *guardado;
            yo->construirContacto();
        }
    });
}

// Nothing is deleted until the user accepts. The callback then checks both the screen and the
// suppliers provider, as either may be missing at that point.
void ErpProveedorDetalleScreen::confirmarEliminar() {
    ConfirmacionAccion c;
    c.nombre = QStringLiteral("confirmarEliminarProveedor");
    c.nombreNo = QStringLiteral("cancelarEliminarProveedor");
    c.nombreSi = QStringLiteral("confirmarEliminar");
    c.titulo = QStringLiteral("¿Eliminar Proveedor?");
    c.texto = QStringLiteral("Se eliminará \"%1\" del directorio comercial. Los gastos históricos previos no serán "
                             "borrados.")
                  .arg(_proveedor.nombre);
    c.textoSi = QStringLiteral("Eliminar");
    c.colorSi = theme::color(Rol::peligro);
    QPointer<ErpProveedorDetalleScreen> yo(this);
    confirmarAccion(this, c, [yo] {
        if (!yo || !yo->_s.proveedores) {
            return;
        }
        // The provider is also handed to esperarFuturo along with the future it returned, while
        // the screen is watched separately through `yo`: leaving the screen does not call off a
        // deletion already requested.
        ProveedoresProvider* holder = yo->_s.proveedores.get();
        // Closes either way; a failure stays in the holder's error text.
        esperarFuturo(holder, holder->eliminar(yo->_proveedor.idProveedor), [yo](const Resultado<bool>&) {
            if (yo) {
                yo->cerrar();
            }
        });
    });
}

// Opens an empty expense form with as much filled in as is known: the current group, and the
// category linked to this supplier if there is one. Without an ErpProvider just the type is set,
// and group and category keep their defaults.
void ErpProveedorDetalleScreen::registrarGasto() {
    AperturaTransaccion a;
    a.tipo = QStringLiteral("gasto");
    if (_s.erp) {
        a.idGrupo = _s.erp->estado().idGrupo();
        if (const auto categoria = categoriaDeProveedor(_s.erp->categorias(), _proveedor.idProveedor)) {
            a.idCategoria = categoria->idCategoriaErp;
        }
    }
    abrirFormularioTransaccion(this, _s.registro.get(), a);
}

// Pops only while this screen is on top. A deletion may finish after another page has been opened
// over it, and popping then would close that other page. Outside a PageStack it does nothing.
void ErpProveedorDetalleScreen::cerrar() {
    if (auto* pila = PageStack::of(this); pila != nullptr && pila->top() == this) {
        pila->pop();
    }
}

} // namespace korvel::ui::erp
