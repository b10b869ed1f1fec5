/*
 * Builds a modal dialog that shows the order one row per line and reports the customer's choice
 * through a callback. Its buttons store the answer in `_respuesta` first and then close the
 * dialog, and closing emits `finished`, where `show` hands the stored value on. A dismissal that
 * goes through no button, such as Escape, leaves `_respuesta` unset, so the callback can tell it
 * from an explicit "keep editing". The lines and the total are only read while the dialog is being
 * built, so a later change to the cart does not reach an open dialog.
 */
#include "app/presentation/screens/autoservicio/widgets/autoservicio_resumen_dialog.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/screens/autoservicio/autoservicio_logica.h"
#include "app/presentation/screens/autoservicio/widgets/kiosco_kit.h"
#include "app/presentation/widgets/haptics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

namespace {

// Lays out one order line as quantity badge, text column and amount. Every widget is a child of
// the row, and the row belongs to `padre`, so nothing here needs deleting by hand.
QWidget* filaLinea(const domain::CartItem& linea, QWidget* padre) {
    auto* fila = new QWidget(padre);
    fila->setObjectName(QStringLiteral("lineaResumen"));
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 6, 8, 6);
    auto* cantidad = new QLabel(QString::number(linea.qty), fila);
    cantidad->setObjectName(QStringLiteral("cantidadResumen"));
    cantidad->setFixedSize(32, 32);
    cantidad->setAlignment(Qt::AlignCenter);
    cantidad->setStyleSheet(theme::hoja("background: @primarioFondo; color: @primario; font-weight: bold; "
                                        "border-radius: 8px;"));
    h->addWidget(cantidad, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto* nombre = new QLabel(linea.producto.nombre, fila);
    nombre->setWordWrap(true);
    nombre->setStyleSheet(theme::hoja("font-weight: bold; color: @textoPrincipal;"));
    textos->addWidget(nombre);
    const QString detalle = autoservicio::detalleLinea(linea);
    // A label with no text would still take up a slot and its spacing in the column, so a line
    // without options gets none.
    if (!detalle.isEmpty()) {
        auto* d = new QLabel(detalle, fila);
        d->setObjectName(QStringLiteral("detalleResumen"));
        d->setWordWrap(true);
        d->setStyleSheet(theme::hoja("font-size: 12px; color: @textoApagado;"));
        textos->addWidget(d);
    }
    // A missing note and an empty one are treated alike; without the first test, dereferencing an
    // absent note would be undefined.
    if (linea.nota && !linea.nota->isEmpty()) {
        auto* filaNota = new QHBoxLayout;
        auto* icono = new QLabel(fila);
        icono->setPixmap(core::MaterialIcon("sticky_note_2").pixmap(14, theme::color(Rol::avisoFuerte)));
        filaNota->addWidget(icono);
        auto* nota = new QLabel(*linea.nota, fila);
        nota->setObjectName(QStringLiteral("notaResumen"));
        nota->setWordWrap(true);
        nota->setStyleSheet(theme::hoja("font-size: 12px; font-style: italic; color: @avisoFuerte;"));
        filaNota->addWidget(nota, 1);
        textos->addLayout(filaNota);
    }
    // Only the text column stretches, so long names wrap while the badge and the amount keep their
    // natural width.
    h->addLayout(textos, 1);
    auto* monto = new QLabel(core::formatMetaMoney(linea.subtotal()), fila);
    monto->setObjectName(QStringLiteral("montoResumen"));
    monto->setAlignment(Qt::AlignRight | Qt::AlignTop);
    monto->setStyleSheet(theme::hoja("font-weight: bold; color: @textoPrincipal;"));
    h->addWidget(monto, 0, Qt::AlignTop);
    return fila;
}

} // namespace

QString AutoservicioResumenDialog::titulo(const QString& nombre) {
    return nombre.isEmpty() ? QStringLiteral("Antes de mandarlo a cocina")
                            : QStringLiteral("Antes de mandarlo a cocina, ") + nombre;
}

// `total` is shown as received and is not added up from `lineas`, so the caller must pass two
// values that agree.
AutoservicioResumenDialog::AutoservicioResumenDialog(const std::vector<domain::CartItem>& lineas, const QString& nombre,
                                                     double total, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AutoservicioResumenDialog"));
    setWindowTitle(QStringLiteral("Revisa tu pedido"));
    setModal(true);
    setMaximumSize(560, 640);
    resize(520, 600);
    // The selector names the dialog itself, which keeps this background from cascading to its
    // child widgets.
    setStyleSheet(theme::hoja("#AutoservicioResumenDialog { background: @superficie; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 18, 20, 18);
    auto* cabecera = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    auto* etiqueta = new QLabel(QStringLiteral("REVISA TU PEDIDO"), this);
    etiqueta->setStyleSheet(theme::hoja("font-size: 11px; font-weight: bold; color: @primario;"));
    textos->addWidget(etiqueta);
    auto* t = new QLabel(titulo(nombre), this);
    t->setObjectName(QStringLiteral("tituloResumen"));
    t->setWordWrap(true);
    t->setStyleSheet(theme::hoja("font-size: 19px; font-weight: 800; color: @textoPrincipal;"));
    textos->addWidget(t);
    cabecera->addLayout(textos, 1);
    auto* cerrar = new QToolButton(this);
    cerrar->setObjectName(QStringLiteral("cerrarResumen"));
    cerrar->setToolTip(QStringLiteral("Seguir editando"));
    cerrar->setAutoRaise(true);
    cerrar->setMinimumSize(44, 44);
    cerrar->setIcon(core::MaterialIcon("close").icon(22, theme::color(Rol::textoApagado)));
    connect(cerrar, &QToolButton::clicked, this, [this] {
        // Set before `reject()`, because that call emits `finished` and the handler in `show`
        // reads the answer right then.
        _respuesta = false;
        reject();
    });
    cabecera->addWidget(cerrar, 0, Qt::AlignTop);
    col->addLayout(cabecera);

    // Created without a parent because the scroll area becomes its owner when it receives it
    // below.
    auto* contenido = new QWidget;
    auto* lista = new QVBoxLayout(contenido);
    lista->setContentsMargins(0, 0, 0, 0);
    for (const domain::CartItem& linea : lineas) {
        lista->addWidget(filaLinea(linea, contenido));
    }
    // Takes up the spare height when the order is short, so the rows stay together at the top
    // instead of spreading out.
    lista->addStretch(1);
    // The list alone gets the column's stretch: a long order scrolls inside it while the heading,
    // the total and the buttons stay in view.
    col->addWidget(areaTransparente(contenido, QStringLiteral("contenidoResumen"), this), 1);

    auto* filaTotal = new QHBoxLayout;
    auto* etiquetaTotal = new QLabel(QStringLiteral("Total"), this);
    etiquetaTotal->setStyleSheet(theme::hoja("font-size: 16px; font-weight: bold; color: @textoPrincipal;"));
    filaTotal->addWidget(etiquetaTotal, 1);
    auto* montoTotal = new QLabel(autoservicio::pesosConCentavos(total), this);
    montoTotal->setObjectName(QStringLiteral("totalResumen"));
    montoTotal->setStyleSheet(theme::hoja("font-size: 20px; font-weight: 800; color: @textoPrincipal;"));
    filaTotal->addWidget(montoTotal);
    col->addLayout(filaTotal);

    auto* botones = new QHBoxLayout;
    auto* seguir = new QPushButton(QStringLiteral("Seguir editando"), this);
    seguir->setObjectName(QStringLiteral("seguirEditando"));
    seguir->setMinimumHeight(52);
    theme::aplicarEstilo(seguir, theme::Estilo::botonSecundario);
    connect(seguir, &QPushButton::clicked, this, [this] {
        _respuesta = false;
        reject();
    });
    botones->addWidget(seguir, 1);
    auto* confirmar = new QPushButton(QStringLiteral("Confirmar pedido"), this);
    confirmar->setObjectName(QStringLiteral("confirmarPedido"));
    confirmar->setMinimumHeight(52);
    // Makes Enter confirm the order when no other button has the focus.
    confirmar->setDefault(true);
    theme::aplicarEstilo(confirmar, theme::Estilo::botonPrimario);
    connect(confirmar, &QPushButton::clicked, this, [this] {
        Haptics::medium();
        // The answer has to be in place before `accept()`, for the same reason as in the reject
        // handlers.
        _respuesta = true;
        accept();
    });
    // Stretch 2 against 1 shares the row's width so that confirming gets the larger button.
    botones->addWidget(confirmar, 2);
    col->addLayout(botones);
}

// Returns as soon as the dialog is open, so the answer arrives only through `respuesta`. With a
// null `contexto` the dialog has no parent window. The returned pointer is good only until the
// dialog closes.
AutoservicioResumenDialog* AutoservicioResumenDialog::show(QWidget* contexto,
                                                           const std::vector<domain::CartItem>& lineas,
                                                           const QString& nombre, double total, Respuesta respuesta) {
    auto* d = new AutoservicioResumenDialog(lineas, nombre, total, contexto ? contexto->window() : nullptr);
    // Qt defers this deletion to the event loop, so the dialog still exists while the `finished`
    // handler reads it.
    d->setAttribute(Qt::WA_DeleteOnClose);
    // The result code is ignored because it cannot tell a dismissal from "keep editing": both are
    // rejections. The callback is captured by value, since the parameter is gone by the time the
    // dialog closes.
    connect(d, &QDialog::finished, d, [d, respuesta](int) {
        // Calling an empty `std::function` would throw, so a caller may pass none.
        if (respuesta) {
            respuesta(d->respuesta());
        }
    });
    d->open();
    return d;
}

} // namespace korvel::ui
