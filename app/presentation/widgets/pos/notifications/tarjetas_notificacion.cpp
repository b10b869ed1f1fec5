/*
 * Builds the plain notification card, the buttons that cards share, and the dialog that asks for a
 * reason. A card is made from a VistaTarjeta holding ready texts and a list of buttons, and empty
 * optional texts leave their labels out. Widgets start without a parent and get one from the
 * card's layouts, while the card itself is returned without a parent for the caller to place.
 * Clicks run the functions supplied by the caller; nothing here changes an order or a request.
 */
#include "app/presentation/widgets/pos/notifications/tarjetas_notificacion.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/notificaciones/textos_avisos.h"
#include "app/presentation/widgets/pos/notifications/vista_solicitud.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

bool pedidoCanceladoPorCliente(const domain::Venta& venta) {
    // Either status is enough on its own, since the order and its sale carry separate ones.
    return venta.estadoPedido == domain::EstadoPedido::cancelado || venta.estadoVenta == domain::EstadoVenta::cancelada;
}

QString fechaHora12h(const QDateTime& cuando) {
    // Date and time are both read from the converted value; taking the date before the conversion
    // could give the wrong day near midnight.
    const QDateTime local = cuando.toLocalTime();
    const QDate d = local.date();
    return QStringLiteral("%1/%2/%3 a las %4")
        .arg(QString::number(d.day()), QString::number(d.month()), QString::number(d.year()),
             core::formatTime12h(local.time(), false));
}

// `estado` and `pago` stay empty, so tarjetaNotificacion draws neither a status badge nor a
// payment text for a request.
VistaTarjeta vistaSolicitud(const VistaSolicitud& s) {
    VistaTarjeta v;
    v.titulo = s.titulo;
    v.detalle = s.etiqueta;
    v.monto = s.monto;
    v.filas = s.filas;
    return v;
}

namespace {
constexpr int kAnchoMaximoBoton = 200;
// Rows up to this many characters fit a panel's card on one line; only longer ones pay for wrapping, which a
// full inbox's hundreds of cards would feel.
constexpr qsizetype kLargoDeUnaLinea = 44;

// One row over the limit is enough, because the rows share a single label. The limit counts
// characters, not pixels: 44 stays on one line, 45 turns wrapping on.
bool necesitaCorte(const QStringList& lineas) {
    return std::any_of(lineas.begin(), lineas.end(), [](const QString& l) { return l.size() > kLargoDeUnaLinea; });
}
} // namespace

// The action must not be empty: it is connected unchecked, and calling an empty std::function
// throws. The card builders skip such buttons before they get here.
QPushButton* botonTarjeta(const BotonTarjeta& b, QWidget* tarjeta) {
    auto* boton = new QPushButton;
    boton->setObjectName(b.nombre.isEmpty() ? b.texto : b.nombre);
    // Contact is tested first, so a button marked both contact and danger gets the secondary
    // style. The style is applied before the font is measured for the cut below.
    theme::aplicarEstilo(boton, b.contacto  ? theme::Estilo::botonSecundario
                                : b.peligro ? theme::Estilo::botonPeligro
                                            : theme::Estilo::botonPrimario);
    // A long label ("Aceptar y Enviar a Cocina (Terraza 2)") stays on one line within the card.
    boton->setText(b.texto.contains(u'\n')
                       ? b.texto
                       : boton->fontMetrics().elidedText(b.texto, Qt::ElideRight, kAnchoMaximoBoton));
    // The texts differ only when the label was cut, so a label that fits gets no tooltip.
    if (boton->text() != b.texto) {
        boton->setToolTip(b.texto);
    }
    // With the card as context object, Qt drops the connection when the card is destroyed.
    QObject::connect(boton, &QPushButton::clicked, tarjeta, b.accion);
    return boton;
}

QWidget* tarjetaNotificacion(const QString& nombre, const VistaTarjeta& vista,
                             const std::vector<BotonTarjeta>& botones) {
    auto* tarjeta = new QFrame;
    tarjeta->setObjectName(nombre);
    theme::aplicarEstilo(tarjeta, theme::Estilo::tarjeta);
    auto* columna = new QVBoxLayout(tarjeta);
    columna->setContentsMargins(12, 10, 12, 10);
    columna->setSpacing(4);
    auto* fila = new QHBoxLayout;
    auto* titulo = new QLabel(vista.titulo);
    titulo->setObjectName(QStringLiteral("titulo"));
    titulo->setFont(core::AppFonts::font(14, core::FontWeight::bold));
    fila->addWidget(titulo, 1);
    if (!vista.monto.isEmpty()) {
        auto* monto = new QLabel(vista.monto);
        monto->setObjectName(QStringLiteral("monto"));
        monto->setFont(core::AppFonts::font(14, core::FontWeight::bold));
        monto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fila->addWidget(monto);
    }
    columna->addLayout(fila);
    auto* filaDetalle = new QHBoxLayout;
    auto* detalle = new QLabel(vista.detalle);
    detalle->setObjectName(QStringLiteral("detalle"));
    // Wrapping is decided by the same length rule as for the rows below.
    detalle->setWordWrap(necesitaCorte({vista.detalle}));
    filaDetalle->addWidget(detalle, 1);
    if (!vista.pago.isEmpty()) {
        auto* pago = new QLabel(vista.pago);
        pago->setObjectName(QStringLiteral("pago"));
        pago->setAlignment(Qt::AlignRight | Qt::AlignTop);
        filaDetalle->addWidget(pago);
    }
    columna->addLayout(filaDetalle);
    if (!vista.filas.isEmpty()) {
        // One label for all the rows: a full inbox lays out hundreds of cards.
        auto* filas = new QLabel(vista.filas.join(u'\n'));
        filas->setObjectName(QStringLiteral("filasTarjeta"));
        filas->setWordWrap(necesitaCorte(vista.filas));
        columna->addWidget(filas);
    }
    if (!vista.estado.isEmpty()) {
        auto* estado = new QLabel(vista.estado);
        estado->setObjectName(QStringLiteral("estado"));
        theme::aplicarEstilo(estado, theme::Estilo::insignia);
        columna->addWidget(estado, 0, Qt::AlignLeft);
    }
    auto* contactos = new QHBoxLayout;
    auto* acciones = new QHBoxLayout;
    // The leading stretch pushes the decisions to the right edge, whereas contact buttons share
    // their row's full width.
    acciones->addStretch();
    for (const auto& b : botones) {
        if (!b.accion) {
            continue;
        }
        QPushButton* boton = botonTarjeta(b, tarjeta);
        if (b.contacto) {
            contactos->addWidget(boton, 1);
        } else {
            acciones->addWidget(boton);
        }
    }
    if (contactos->count() > 0) {
        columna->addLayout(contactos);
    } else {
        // Without buttons this layout is not added to the card, so nothing owns it and it has to
        // be deleted here.
        delete contactos;
    }
    columna->addLayout(acciones);
    return tarjeta;
}

// Returns at once, while the dialog is still open; the answer arrives later through `alConfirmar`,
// which must hold a function. The captions of the two buttons also serve as their object names.
void pedirMotivo(QWidget* padre, const QString& titulo, const QString& texto, const QString& confirmar,
                 const QString& cancelar, std::function<void(std::optional<QString>)> alConfirmar) {
    auto* dialogo = new QDialog(padre);
    dialogo->setObjectName(QStringLiteral("DialogoMotivo"));
    dialogo->setWindowTitle(titulo);
    // The dialog frees itself on closing, so no pointer to it may be kept for later use.
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->setMaximumWidth(420);
    auto* columna = new QVBoxLayout(dialogo);
    auto* encabezado = new QLabel(titulo);
    encabezado->setFont(core::AppFonts::font(16, core::FontWeight::bold));
    columna->addWidget(encabezado);
    auto* cuerpo = new QLabel(texto);
    cuerpo->setWordWrap(true);
    columna->addWidget(cuerpo);
    auto* motivo = new QLineEdit;
    motivo->setObjectName(QStringLiteral("motivo"));
    motivo->setPlaceholderText(QStringLiteral("Motivo de rechazo (opcional)…"));
    theme::aplicarEstilo(motivo, theme::Estilo::campo);
    columna->addWidget(motivo);
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    auto* volver = new QPushButton(cancelar);
    volver->setObjectName(cancelar);
    theme::aplicarEstilo(volver, theme::Estilo::botonDiscreto);
    auto* si = new QPushButton(confirmar);
    si->setObjectName(confirmar);
    theme::aplicarEstilo(si, theme::Estilo::botonPeligro);
    fila->addWidget(volver);
    fila->addWidget(si);
    columna->addLayout(fila);
    QObject::connect(volver, &QPushButton::clicked, dialogo, &QDialog::reject);
    QObject::connect(si, &QPushButton::clicked, dialogo, [dialogo, motivo, alConfirmar = std::move(alConfirmar)] {
        // The text is read before accept() starts closing the dialog. The callback runs after
        // that, so whatever it opens does not appear behind this dialog. A reason of only blanks
        // becomes nullopt, while "  sin stock " arrives as "sin stock".
        const QString limpio = motivo->text().trimmed();
        dialogo->accept();
        alConfirmar(limpio.isEmpty() ? std::nullopt : std::optional(limpio));
    });
    dialogo->setModal(true);
    // open() shows the dialog without a nested event loop, so the caller's code carries on.
    dialogo->open();
}

} // namespace korvel::ui
