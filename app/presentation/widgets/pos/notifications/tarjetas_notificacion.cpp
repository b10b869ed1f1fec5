#include "app/presentation/widgets/pos/notifications/tarjetas_notificacion.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/notificaciones/textos_avisos.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

bool pedidoCanceladoPorCliente(const domain::Venta& venta) {
    return venta.estadoPedido == domain::EstadoPedido::cancelado || venta.estadoVenta == domain::EstadoVenta::cancelada;
}

QString fechaHora12h(const QDateTime& cuando) {
    const QDateTime local = cuando.toLocalTime();
    const QDate d = local.date();
    return QStringLiteral("%1/%2/%3 a las %4")
        .arg(QString::number(d.day()), QString::number(d.month()), QString::number(d.year()),
             core::formatTime12h(local.time(), false));
}

VistaTarjeta vistaPedido(const domain::Venta& venta) {
    // The toast's texts are the card's: one wording for the same order.
    const TextoAviso aviso = avisoNuevoPedido(venta);
    VistaTarjeta v;
    v.titulo = venta.folio.isEmpty() ? QStringLiteral("Pedido") : QStringLiteral("Pedido #") + venta.folio;
    v.detalle = aviso.cuerpo.section(QStringLiteral(" • "), 0, 0) + QStringLiteral(" • ") +
                aviso.cuerpo.section(QStringLiteral(" • "), 2);
    if (venta.tipoEntrega == domain::TipoEntrega::agendar && venta.agendadoPara) {
        v.detalle += QStringLiteral(" • ") + fechaHora12h(*venta.agendadoPara);
    }
    v.monto = core::formatMoney(venta.total);
    if (pedidoCanceladoPorCliente(venta)) {
        v.estado = QStringLiteral("Cancelado por el cliente");
    }
    return v;
}

VistaTarjeta vistaReservacion(const domain::Reservacion& r, const QStringList& mesas) {
    VistaTarjeta v;
    v.titulo = QStringLiteral("Reservación · ") + r.nombreCliente;
    v.detalle = QStringLiteral("%1 pers. • %2 • %3")
                    .arg(QString::number(r.numeroPersonas), fechaHora12h(r.fechaHora),
                         mesas.isEmpty() ? QStringLiteral("Mesa solicitada") : mesas.join(QStringLiteral(", ")));
    if (r.montoAnticipo > 0) {
        v.monto = QStringLiteral("Anticipo ") + core::formatMoney(r.montoAnticipo);
    }
    return v;
}

VistaTarjeta vistaSolicitud(const domain::SolicitudCancelacion& s) {
    VistaTarjeta v;
    if (s.esSalidaCaja()) {
        v.titulo = QStringLiteral("Salida de efectivo");
    } else if (s.esCierreCaja()) {
        v.titulo = QStringLiteral("Cierre de caja");
    } else if (s.esParcial()) {
        v.titulo = QStringLiteral("Cancelación parcial #") + s.folio;
    } else {
        v.titulo = QStringLiteral("Cancelación #") + s.folio;
    }
    v.detalle = QStringLiteral("Solicitado por %1: %2").arg(s.solicitadoPor, s.motivo);
    if (s.nombreMesa && !s.nombreMesa->isEmpty()) {
        v.detalle += QStringLiteral(" • ") + *s.nombreMesa;
    }
    v.monto = core::formatMoney(s.total);
    if (s.esAprobada()) {
        v.estado = QStringLiteral("Aprobada por ") + s.autorizadoPor.value_or(QString());
    } else if (s.esRechazada()) {
        v.estado = QStringLiteral("Rechazada por ") + s.autorizadoPor.value_or(QString());
    }
    return v;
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
        fila->addWidget(monto);
    }
    columna->addLayout(fila);
    auto* detalle = new QLabel(vista.detalle);
    detalle->setObjectName(QStringLiteral("detalle"));
    detalle->setWordWrap(true);
    columna->addWidget(detalle);
    if (!vista.estado.isEmpty()) {
        auto* estado = new QLabel(vista.estado);
        estado->setObjectName(QStringLiteral("estado"));
        theme::aplicarEstilo(estado, theme::Estilo::insignia);
        columna->addWidget(estado, 0, Qt::AlignLeft);
    }
    auto* acciones = new QHBoxLayout;
    acciones->addStretch();
    for (const auto& b : botones) {
        if (!b.accion) {
            continue;
        }
        auto* boton = new QPushButton(b.texto);
        boton->setObjectName(b.texto);
        theme::aplicarEstilo(boton, b.peligro ? theme::Estilo::botonPeligro : theme::Estilo::botonPrimario);
        QObject::connect(boton, &QPushButton::clicked, tarjeta, b.accion);
        acciones->addWidget(boton);
    }
    columna->addLayout(acciones);
    return tarjeta;
}

void pedirMotivo(QWidget* padre, const QString& titulo, const QString& texto, const QString& confirmar,
                 const QString& cancelar, std::function<void(std::optional<QString>)> alConfirmar) {
    auto* dialogo = new QDialog(padre);
    dialogo->setObjectName(QStringLiteral("DialogoMotivo"));
    dialogo->setWindowTitle(titulo);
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
        const QString limpio = motivo->text().trimmed();
        dialogo->accept();
        alConfirmar(limpio.isEmpty() ? std::nullopt : std::optional(limpio));
    });
    dialogo->setModal(true);
    dialogo->open();
}

} // namespace korvel::ui
