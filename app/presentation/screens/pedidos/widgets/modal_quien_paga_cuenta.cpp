/*
 * Lets the user pick, among several orders charged together, the one whose guest pays, and hands
 * the choice back through a future. abrir creates the dialog and turns its closing code into the
 * result: an order on accept, nothing otherwise. The dialog keeps its own copy of the orders plus
 * the id of the chosen one, and elegir redraws the rows from those two when the choice changes.
 * The static functions derive a row's texts and amount from one order, without needing an open
 * dialog.
 */
#include "app/presentation/screens/pedidos/widgets/modal_quien_paga_cuenta.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_detalle_reglas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPromise>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace korvel::ui {

using domain::Venta;

namespace {

QString recortado(const std::optional<QString>& texto) {
    return texto.value_or(QString()).trimmed();
}

QLabel* texto(const QString& t, int px, const QColor& color, int peso = 400) {
    auto* l = new QLabel(t);
    l->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: %3; background: transparent;")
                         .arg(color.name())
                         .arg(px)
                         .arg(peso));
    return l;
}

} // namespace

// An order with 80 pending out of 250 counts as 80; one with nothing pending counts as its full
// 250. The rows and the joint total both go through here, so they agree.
double ModalQuienPagaCuenta::monto(const Venta& v) {
    const double pendiente = pedido_detalle::saldoPendiente(v);
    return pendiente > 0 ? pendiente : v.total;
}

// Tries a personal name first, then the table, then the folio. An order with no usable name at a
// table called Mesa 4 gives "Comensal de Mesa 4"; without a table it gives "Pedido #" and the
// folio.
QString ModalQuienPagaCuenta::nombreComensal(const Venta& v) {
    // A counter name present but blank does not fall back to the receiver's.
    QString nombre = v.nombreClienteMostrador ? recortado(v.nombreClienteMostrador) : recortado(v.nombreDestinatario);
    if (!nombre.isEmpty()) {
        return nombre;
    }
    const QString mesa = recortado(v.nombreMesa);
    return mesa.isEmpty() ? QStringLiteral("Pedido #") + v.folio
                          : QStringLiteral("Comensal de ") + v.nombreMesa.value();
}

// The phone wins over the customer id, and the id itself is not shown, just the fact that there is
// one. With neither, and no table, folio 12 reads "Mostrador #12 · Sin identificar".
QString ModalQuienPagaCuenta::ubicacion(const Venta& v) {
    const QString mesa = recortado(v.nombreMesa);
    QString linea = mesa.isEmpty() ? QStringLiteral("Mostrador #") + v.folio : v.nombreMesa.value();
    if (!recortado(v.telefonoCliente).isEmpty()) {
        linea += QStringLiteral(" · Tel: ") + recortado(v.telefonoCliente);
    } else if (!recortado(v.idCliente).isEmpty()) {
        linea += QStringLiteral(" · Cliente identificado");
    } else {
        linea += QStringLiteral(" · Sin identificar");
    }
    return linea;
}

QFuture<std::optional<Venta>> ModalQuienPagaCuenta::abrir(QWidget* contexto, std::vector<Venta> ventas) {
    // QPromise cannot be copied, so the lambda shares it through a pointer that keeps it alive
    // until the dialog closes. Should the dialog be destroyed first, dropping the last reference
    // makes QPromise cancel the future instead of leaving it waiting.
    auto promesa = std::make_shared<QPromise<std::optional<Venta>>>();
    promesa->start();
    auto* modal = new ModalQuienPagaCuenta(std::move(ventas), contexto);
    modal->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(modal, &QDialog::finished, modal, [modal, promesa](int resultado) {
        // elegida returns a copy, so the order outlives the dialog, which deletes itself on
        // closing. Escape and the window's close button end as rejected too and therefore yield
        // nothing.
        promesa->addResult(resultado == QDialog::Accepted ? std::optional(modal->elegida()) : std::nullopt);
        promesa->finish();
    });
    modal->open();
    return promesa->future();
}

ModalQuienPagaCuenta::ModalQuienPagaCuenta(std::vector<Venta> ventas, QWidget* parent)
    : QDialog(parent), _ventas(std::move(ventas)) {
    setObjectName(QStringLiteral("ModalQuienPagaCuenta"));
    setWindowTitle(QStringLiteral("¿Quién paga la cuenta?"));
    setMaximumSize(480, 600);
    setStyleSheet(theme::hoja("QDialog { background: @superficie; }"));
    // The first order starts as the choice, so continuing without touching a row is a valid
    // answer.
    if (!_ventas.empty()) {
        _seleccionada = _ventas.front().idVenta;
    }
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 18, 20, 18);
    col->setSpacing(10);
    auto* cabeza = new QHBoxLayout;
    auto* icono = new QLabel;
    icono->setFixedSize(44, 44);
    icono->setAlignment(Qt::AlignCenter);
    icono->setPixmap(core::MaterialIcon("groups").pixmap(24, core::brand::primary, devicePixelRatioF()));
    icono->setStyleSheet(theme::hoja("background: @primarioSuave; border-radius: 22px;"));
    auto* titulos = new QVBoxLayout;
    titulos->addWidget(texto(QStringLiteral("¿Quién paga la cuenta?"), 17, core::brand::text, 800));
    titulos->addWidget(
        texto(QStringLiteral("Selecciona al comensal responsable del pago conjunto"), 13, core::brand::textSecondary));
    cabeza->addWidget(icono);
    cabeza->addLayout(titulos, 1);
    col->addLayout(cabeza);
    auto* divisor = new QWidget;
    divisor->setFixedHeight(1);
    divisor->setStyleSheet(QStringLiteral("background: %1;").arg(core::brand::neutralBorder.name()));
    col->addWidget(divisor);
    auto* desplazable = new QScrollArea;
    desplazable->setFrameShape(QFrame::NoFrame);
    desplazable->setWidgetResizable(true);
    auto* lista = new QWidget;
    _filas = new QVBoxLayout(lista);
    _filas->setContentsMargins(0, 0, 0, 0);
    _filas->setSpacing(8);
    desplazable->setWidget(lista);
    col->addWidget(desplazable, 1);
    double suma = 0.0;
    for (const auto& v : _ventas) {
        suma += monto(v);
    }
    auto* totalCaja = new QWidget;
    totalCaja->setObjectName(QStringLiteral("totalQuienPaga"));
    totalCaja->setStyleSheet(QStringLiteral("#totalQuienPaga { background: %1; border-radius: 10px; }")
                                 .arg(core::brand::neutralFill.name()));
    auto* filaTotal = new QHBoxLayout(totalCaja);
    filaTotal->addWidget(
        texto(QStringLiteral("Total a cobrar (%1 pedidos)").arg(_ventas.size()), 14, core::brand::text, 600), 1);
    auto* total = texto(core::formatPlainMoney(suma), 16, core::brand::text, 800);
    total->setObjectName(QStringLiteral("sumaQuienPaga"));
    filaTotal->addWidget(total);
    col->addWidget(totalCaja);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
    cancelar->setObjectName(QStringLiteral("cancelarQuienPaga"));
    auto* continuar = new QPushButton(QStringLiteral("Continuar al Cobro"));
    continuar->setObjectName(QStringLiteral("continuarQuienPaga"));
    continuar->setDefault(true);
    continuar->setStyleSheet(
        theme::hoja("QPushButton { background: %1; color: @textoInverso; border: none; border-radius: "
                    "10px; padding: 8px 16px; font-weight: 700; }")
            .arg(core::brand::primary.name()));
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(continuar, &QPushButton::clicked, this, &QDialog::accept);
    botones->addWidget(cancelar);
    botones->addWidget(continuar);
    col->addLayout(botones);
    // Must come after _filas exists, since elegir empties and refills that layout.
    elegir(_seleccionada);
}

// Rebuilds the whole list because the colours live in each row's style sheet and are fixed when
// the row is built. Rows are matched by idVenta, so ids have to be unique: two orders sharing one
// would both look chosen and elegida would return the first.
void ModalQuienPagaCuenta::elegir(const QString& idVenta) {
    _seleccionada = idVenta;
    // On a click, the row being removed is still inside its clicked signal, so rows are hidden and
    // detached now and deleted later by the event loop. The layout item is ours after takeAt; the
    // closing stretch is an item without a widget.
    while (auto* item = _filas->takeAt(0)) {
        if (auto* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    for (const auto& v : _ventas) {
        const bool elegida = v.idVenta == _seleccionada;
        const QColor acento = elegida ? core::brand::primary : core::brand::text;
        auto* fila = new QPushButton;
        fila->setObjectName(QStringLiteral("quienPaga_") + v.idVenta);
        fila->setCursor(Qt::PointingHandCursor);
        fila->setMinimumHeight(60);
        fila->setStyleSheet(elegida ? theme::hoja("QPushButton { background: @primarioFondo; border: 2px solid %1; "
                                                  "border-radius: 12px; }")
                                          .arg(core::brand::primary.name())
                                    : theme::hoja("QPushButton { background: @superficie; border: 1px solid %1; "
                                                  "border-radius: 12px; }")
                                          .arg(core::brand::neutralBorder.name()));
        auto* dentro = new QHBoxLayout(fila);
        dentro->setContentsMargins(12, 8, 12, 8);
        auto* radio = new QRadioButton;
        radio->setChecked(elegida);
        auto* textos = new QVBoxLayout;
        auto* nombre = texto(nombreComensal(v), 14, acento, 700);
        // Lets the click pass through the label to the row button beneath.
        nombre->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* lugar = texto(ubicacion(v), 12, core::brand::textSecondary);
        lugar->setAttribute(Qt::WA_TransparentForMouseEvents);
        textos->addWidget(nombre);
        textos->addWidget(lugar);
        auto* importe = texto(core::formatPlainMoney(monto(v)), 15, acento, 800);
        importe->setAttribute(Qt::WA_TransparentForMouseEvents);
        dentro->addWidget(radio);
        dentro->addLayout(textos, 1);
        dentro->addWidget(importe);
        // The handlers outlive this loop, so they keep their own copy of the id. The radio takes
        // the clicks that land on it and does not pass them on, hence its own connection.
        const QString id = v.idVenta;
        connect(fila, &QPushButton::clicked, this, [this, id] { elegir(id); });
        connect(radio, &QRadioButton::clicked, this, [this, id] { elegir(id); });
        _filas->addWidget(fila);
    }
    _filas->addStretch();
}

Venta ModalQuienPagaCuenta::elegida() const {
    const auto it =
        std::find_if(_ventas.begin(), _ventas.end(), [this](const Venta& v) { return v.idVenta == _seleccionada; });
    return it != _ventas.end() ? *it : _ventas.front();
}

} // namespace korvel::ui
