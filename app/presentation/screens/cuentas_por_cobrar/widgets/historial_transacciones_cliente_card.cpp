/*
 * Shows the payments of one customer account in a card, with the total paid, a reload button and a
 * reprint button on each row. The credit provider holds the data: its changed signal leads to
 * refrescar, which copies the history into the model, adds up the total and picks the page to
 * show. The delegate draws rows from the model's records and turns a click on the printer icon
 * into the reimprimir signal, which the card answers by filling in a receipt. Reloading only asks
 * the provider, and the new rows come back through the same signal.
 */
#include "app/presentation/screens/cuentas_por_cobrar/widgets/historial_transacciones_cliente_card.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/presentation/providers/creditos_provider.h"
#include "app/presentation/screens/cuentas_por_cobrar/cuentas_por_cobrar_reglas.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/cuenta_tarjetas_kit.h"
#include "app/presentation/utils/reimpresion_comprobantes_helper.h"
#include "app/presentation/widgets/icon_btn.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/pintura_tarjeta.h"
#include "app/presentation/widgets/rueda_carga.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QToolTip>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;
namespace reglas = cuentas_por_cobrar;

namespace {

// Converted to local time before the date and hour are taken apart, as the day itself can change:
// 02:00 UTC on the 5th is 8 in the evening of the 4th at UTC-6.
QString fechaAbono(const QDateTime& fecha) {
    const QDateTime local = fecha.toLocalTime();
    return core::formatDate(local.date(), QStringLiteral("d 'de' MMMM, yyyy")) + QStringLiteral(" · ") +
           core::formatTime12h(local.time(), false, core::Meridiem::EsMx);
}

} // namespace

// The whole list is swapped, so the change must sit between the two reset calls for the view to
// drop its old indexes. Pointers obtained earlier from abono() are no longer valid after this.
void HistorialAbonosModelo::setAbonos(std::vector<domain::TransaccionAbonoCliente> abonos) {
    beginResetModel();
    _abonos = std::move(abonos);
    endResetModel();
}

// Gives null for a row out of range, including the -1 of an invalid index, and callers rely on
// that test. The pointer refers to the model's own storage, so use it before the next setAbonos.
const domain::TransaccionAbonoCliente* HistorialAbonosModelo::abono(int fila) const {
    return fila >= 0 && fila < rowCount() ? &_abonos[static_cast<std::size_t>(fila)] : nullptr;
}

// A flat list: rows have no children, so a valid parent must report 0.
int HistorialAbonosModelo::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : static_cast<int>(_abonos.size());
}

// The delegate does not draw from here but reads the full record through abono(). This supplies
// the concept as plain text for the view and for screen readers.
QVariant HistorialAbonosModelo::data(const QModelIndex& indice, int rol) const {
    const auto* a = abono(indice.row());
    if (a == nullptr) {
        return {};
    }
    if (rol == Qt::DisplayRole || rol == Qt::AccessibleTextRole) {
        return a->concepto;
    }
    return {};
}

// The single source for the icon's place: paint draws in it, and the click and tooltip handlers
// test against it, so they cannot drift apart. In a row 400 wide starting at 0, right() is 399 and
// the square starts at 353. The gap below the card is taken off first, so the icon is centred on
// the card and not on the row.
QRect TransaccionTileDelegado::rectReimprimir(const QRect& fila) {
    const int alto = fila.height() - kSeparacion;
    return {fila.right() - 10 - 36, fila.top() + (alto - 36) / 2, 36, 36};
}

// The cast needs the view to use HistorialAbonosModelo directly. Through a proxy model it would
// give null and the row would stay blank.
void TransaccionTileDelegado::paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const {
    const auto* modelo = qobject_cast<const HistorialAbonosModelo*>(indice.model());
    const auto* a = modelo != nullptr ? modelo->abono(indice.row()) : nullptr;
    if (a == nullptr) {
        return;
    }
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // The half pixels put the 1 pixel border on whole pixels so that it looks sharp. The bottom
    // also gives up kSeparacion, which is the visible space between cards.
    const QRectF caja = QRectF(opcion.rect).adjusted(0.5, 0.5, -0.5, -kSeparacion - 0.5);
    pintura::marco(*p, caja, theme::color(Rol::superficieTenue), theme::color(Rol::borde), 1, 12);
    const QRect icono = rectReimprimir(opcion.rect);
    core::MaterialIcon("print").paint(*p, QRectF(icono).adjusted(8, 8, -8, -8), theme::color(Rol::textoMedio));

    // Laid out from the right: in a row 400 wide the icon starts at 353, the amount fills 225 to
    // 345, and the text begins at 14.5 and is 202.5 wide. The amount keeps its 120 pixels and the
    // concept gives way when the card is narrow.
    const double derecha = icono.left() - 8;
    const double anchoMonto = 120;
    pintura::linea(*p, QRectF(derecha - anchoMonto, caja.top(), anchoMonto, caja.height()),
                   QStringLiteral("+") + core::formatMoney(a->monto), core::AppFonts::font(15, core::FontWeight::bold),
                   theme::color(Rol::exitoFuerte), Qt::AlignRight | Qt::AlignVCenter);

    const double izquierda = caja.left() + 14;
    // Held at 0 because a very narrow row would make the width negative.
    const double ancho = std::max(0.0, derecha - anchoMonto - 8 - izquierda);
    pintura::linea(*p, QRectF(izquierda, caja.top() + 9, ancho, 20), a->concepto,
                   core::AppFonts::font(14, core::FontWeight::semiBold), theme::color(Rol::textoPrincipal));
    const auto metodo = reglas::etiquetaMetodo(a->metodoPago);
    pintura::Pildora pildora;
    pildora.fuente = core::AppFonts::font(11, core::FontWeight::bold);
    pildora.color = theme::color(metodo.color);
    pildora.fondo = theme::color(metodo.color, 28);
    pildora.relleno = QMarginsF(7, 2, 7, 2);
    pildora.radio = 7;
    // The pill returns the rectangle it took up, since its width depends on the method's text. The
    // date starts 8 pixels after it and gets what is left: a pill 60 wide out of 202.5 leaves
    // 134.5.
    const QRectF donde = pintura::pildora(*p, QPointF(izquierda, caja.top() + 33), metodo.texto, pildora);
    pintura::linea(*p, QRectF(donde.right() + 8, caja.top() + 32, std::max(0.0, ancho - donde.width() - 8), 20),
                   fechaAbono(a->fecha), core::AppFonts::font(12), theme::color(Rol::textoSecundario));
    p->restore();
}

// The height is the same for every row, as the list's uniform sizes and the height set in
// refrescar both require. 400 is a stand-by width for when the view has not given one yet.
QSize TransaccionTileDelegado::sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex&) const {
    return {opcion.rect.width() > 0 ? opcion.rect.width() : 400, kAlto + kSeparacion};
}

// Reacts to the release of the left button inside the icon and returns true to mark the event as
// handled. Everything else goes to the base class.
bool TransaccionTileDelegado::editorEvent(QEvent* evento, QAbstractItemModel* modelo,
                                          const QStyleOptionViewItem& opcion, const QModelIndex& indice) {
    if (evento->type() == QEvent::MouseButtonRelease) {
        const auto* raton = static_cast<QMouseEvent*>(evento);
        if (raton->button() == Qt::LeftButton && rectReimprimir(opcion.rect).contains(raton->position().toPoint())) {
            emit reimprimir(indice.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(evento, modelo, opcion, indice);
}

// The tooltip belongs to the icon alone; over the rest of the row the base class decides.
bool TransaccionTileDelegado::helpEvent(QHelpEvent* evento, QAbstractItemView* vista,
                                        const QStyleOptionViewItem& opcion, const QModelIndex& indice) {
    if (evento->type() == QEvent::ToolTip && rectReimprimir(opcion.rect).contains(evento->pos())) {
        QToolTip::showText(evento->globalPos(), QStringLiteral("Reimprimir comprobante"), vista);
        return true;
    }
    return QStyledItemDelegate::helpEvent(evento, vista, opcion, indice);
}

// Builds the widgets once; after that refrescar only changes their contents. It does not request
// the history, it shows what the provider already holds, so loading must be started elsewhere or
// with the button.
HistorialTransaccionesClienteCard::HistorialTransaccionesClienteCard(CuentasPorCobrarServicios servicios,
                                                                     domain::CreditoCliente cuenta, QWidget* parent)
    : QFrame(parent), _s(std::move(servicios)), _cuenta(std::move(cuenta)) {
    setObjectName(QStringLiteral("HistorialTransaccionesClienteCard"));
    setStyleSheet(QStringLiteral("QFrame#HistorialTransaccionesClienteCard { background: %1; border: 1px solid %2; "
                                 "border-radius: 14px; }")
                      .arg(theme::css(Rol::superficie), theme::css(Rol::borde)));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(18, 16, 18, 16);
    v->setSpacing(10);
    auto* cabecera = new QHBoxLayout;
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(2);
    titulos->addWidget(etiquetaFormulario(QStringLiteral("PAGOS Y ABONOS RECIENTES"), 14, core::FontWeight::bold,
                                          Rol::textoPrincipal));
    titulos->addWidget(etiquetaFormulario(QStringLiteral("Transacciones registradas en esta cuenta"), 12,
                                          core::FontWeight::regular, Rol::textoSecundario));
    cabecera->addLayout(titulos, 1);
    _totalPagado = cuenta_tarjetas::insignia({}, Rol::exitoRelleno, Rol::exitoTexto, QStringLiteral("totalPagado"));
    cabecera->addWidget(_totalPagado, 0, Qt::AlignVCenter);
    // Page 0 is the button and page 1 the spinner. The fixed size keeps the header from moving
    // when they swap.
    _recarga = new QStackedWidget;
    _recarga->setFixedSize(36, 36);
    _botonRecargar = new IconBtn(
        core::MaterialIcon("refresh").icon(18, theme::color(Rol::textoPrincipal)), [this] { recargar(); },
        QStringLiteral("Recargar historial"), nullptr, 36);
    _botonRecargar->setObjectName(QStringLiteral("recargarHistorial"));
    _recarga->addWidget(_botonRecargar);
    auto* girando = new QWidget;
    auto* centro = new QHBoxLayout(girando);
    centro->setContentsMargins(0, 0, 0, 0);
    centro->addWidget(new RuedaCarga(theme::color(Rol::primario), 16), 0, Qt::AlignCenter);
    _recarga->addWidget(girando);
    cabecera->addWidget(_recarga, 0, Qt::AlignVCenter);
    v->addLayout(cabecera);

    // The order of the pages matters because refrescar selects them by number: 0 loading, 1 no
    // payments, 2 the list. Adding a page in between means changing the numbers there.
    _cuerpo = new QStackedWidget;
    auto* cargando = new QWidget;
    auto* centroCarga = new QVBoxLayout(cargando);
    centroCarga->addWidget(new RuedaCarga(theme::color(Rol::primario), 28), 0, Qt::AlignCenter);
    _cuerpo->addWidget(cargando);
    auto* vacio = new QWidget;
    vacio->setObjectName(QStringLiteral("sinAbonos"));
    auto* columnaVacio = new QVBoxLayout(vacio);
    columnaVacio->setContentsMargins(0, 8, 0, 8);
    QLabel* sin = etiquetaFormulario(QStringLiteral("No se registran pagos o abonos para esta cuenta"), 13,
                                     core::FontWeight::semiBold, Rol::textoMedio);
    sin->setAlignment(Qt::AlignCenter);
    columnaVacio->addWidget(sin);
    QLabel* nota =
        etiquetaFormulario(QStringLiteral("Los abonos a tickets o vales aparecerán aquí automáticamente al recibirse."),
                           12, core::FontWeight::regular, Rol::textoSecundario);
    nota->setAlignment(Qt::AlignCenter);
    columnaVacio->addWidget(nota);
    _cuerpo->addWidget(vacio);
    _modelo = new HistorialAbonosModelo(this);
    _lista = new QListView;
    _lista->setObjectName(QStringLiteral("listaAbonos"));
    _lista->setModel(_modelo);
    auto* delegado = new TransaccionTileDelegado(_lista);
    _lista->setItemDelegate(delegado);
    _lista->setFrameShape(QFrame::NoFrame);
    _lista->setUniformItemSizes(true);
    _lista->setSelectionMode(QAbstractItemView::NoSelection);
    _lista->setFocusPolicy(Qt::NoFocus);
    // No scroll bars are needed, as the list is made as tall as all its rows together.
    _lista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _lista->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    connect(delegado, &TransaccionTileDelegado::reimprimir, this, &HistorialTransaccionesClienteCard::reimprimir);
    _cuerpo->addWidget(_lista);
    v->addWidget(_cuerpo);

    // With `this` as receiver the connection ends when the card is destroyed. Without a provider
    // the card still works and shows the empty page.
    if (_s.dialogos.creditos) {
        connect(_s.dialogos.creditos.get(), &CreditosProvider::changed, this,
                &HistorialTransaccionesClienteCard::refrescar);
    }
    refrescar();
}

void HistorialTransaccionesClienteCard::refrescar() {
    const auto& creditos = _s.dialogos.creditos;
    const bool cargando = creditos && creditos->isLoadingHistorial();
    std::vector<domain::TransaccionAbonoCliente> abonos =
        creditos ? creditos->historialAbonos() : std::vector<domain::TransaccionAbonoCliente>{};
    // Added in whole cents so that the total does not collect floating point error: 0.10 and 0.20
    // become 10 and 20, and 30 goes back to 0.30.
    std::int64_t pagado = 0;
    for (const auto& a : abonos) {
        pagado += core::aCentavos(a.monto);
    }
    _totalPagado->setText(core::formatMoney(core::desdeCentavos(pagado)) + QStringLiteral(" pagado"));
    _totalPagado->setVisible(!abonos.empty());
    _recarga->setCurrentIndex(cargando ? 1 : 0);
    _botonRecargar->setEnabled(!cargando);
    // Counted here because the vector is moved into the model on the next line and must not be
    // read afterwards.
    const int filas = static_cast<int>(abonos.size());
    _modelo->setAbonos(std::move(abonos));
    // The loading page is used only when there are no rows. If payments are already listed, they
    // stay in view during a reload and just the header spinner turns.
    if (filas == 0) {
        _cuerpo->setCurrentIndex(cargando ? 0 : 1);
        _cuerpo->setFixedHeight(cargando ? 60 : _cuerpo->widget(1)->sizeHint().height());
        return;
    }
    // Full length: the page scrolls, not the card.
    _lista->setFixedHeight(filas * (TransaccionTileDelegado::kAlto + TransaccionTileDelegado::kSeparacion));
    // The stack takes the list's height, which counts one kAlto plus kSeparacion for each row. It
    // must match the delegate's sizeHint, or rows would be cut off with no scroll bar to reach
    // them.
    _cuerpo->setFixedHeight(_lista->height());
    _cuerpo->setCurrentIndex(2);
}

// Does nothing without a business id or a provider. The result is not read here; the card redraws
// when the provider emits changed.
void HistorialTransaccionesClienteCard::recargar() {
    const QString id = idNegocioCxc(_s);
    if (id.isEmpty() || !_s.dialogos.creditos) {
        return;
    }
    _s.dialogos.creditos->cargarHistorialAbonos(_cuenta, id);
}

// Picks the name for the reprinted receipt in order: the cashier stored with the payment, the
// active operator, the profile, and last the word "Cajero". A name of only spaces counts as
// missing, but the one chosen is returned untrimmed.
QString HistorialTransaccionesClienteCard::cajeroParaReimpresion(const domain::TransaccionAbonoCliente& abono,
                                                                 const ServiciosDialogosCredito& s) {
    if (abono.cajero && !abono.cajero->trimmed().isEmpty()) {
        return *abono.cajero;
    }
    const auto operador = s.autorizacion.operadorActivo ? s.autorizacion.operadorActivo() : std::nullopt;
    if (operador && !operador->nombre.trimmed().isEmpty()) {
        return operador->nombre;
    }
    const auto perfil = s.perfil ? s.perfil() : std::nullopt;
    if (perfil && !perfil->nombre.trimmed().isEmpty()) {
        return perfil->nombre;
    }
    return QStringLiteral("Cajero");
}

// The row comes from the delegate's signal and is checked again through the model. A row that no
// longer exists prints nothing.
void HistorialTransaccionesClienteCard::reimprimir(int fila) {
    const auto* a = _modelo->abono(fila);
    if (a == nullptr) {
        return;
    }
    ReimpresionComprobantesHelper::Abono datos;
    // A reprint moves no money, so the drawer stays shut, and the receipt is flagged as a reprint.
    datos.abrirCajon = false;
    datos.atendio = cajeroParaReimpresion(*a, _s.dialogos);
    datos.detalle = a->concepto;
    datos.esReimpresion = true;
    datos.fecha = a->fecha;
    datos.monto = a->monto;
    datos.metodoPago = a->metodoPago;
    datos.cliente = _cuenta.clienteNombre;
    datos.telefono = _cuenta.clienteTelefono;
    // This is what the card's account owes in total, not the balance left right after the old
    // payment, which the row's fields used here do not carry.
    datos.saldoActualCuenta = reglas::totalAdeudado(_cuenta);
    ReimpresionComprobantesHelper::reimprimirAbonoCliente(this, datos);
}

} // namespace korvel::ui
