/*
 * Turns an order into the texts, flags and links that its incoming card shows, without creating
 * any widget. vistaPedidoEntrante fills the result from top to bottom, and later parts rely on
 * earlier ones: the deposit uses the chosen total, and the contact links need the trimmed phone
 * and the cancelled flag. The small helpers handle missing names, tables, phones and times, so a
 * gap in the order becomes a fallback or an empty text. The current time comes in with the input,
 * which makes the elapsed time repeatable.
 */
#include "app/presentation/widgets/pos/notifications/vista_pedido_entrante.h"

#include "app/core/utils/enlaces_externos.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/core/utils/nombre_mesa.h"
#include "app/core/utils/rounding.h"
#include "app/domain/entities/ventas/opcion_guardada.h"
#include "app/domain/enums/metodo_pago.h"
#include "app/domain/services/claves_telefono.h"
#include "app/presentation/widgets/pos/notifications/tarjetas_notificacion.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace korvel::ui {

using domain::TipoEntrega;
using domain::Venta;

namespace {

// A missing text and a blank one both come out empty, so callers need only isEmpty().
QString recortado(const std::optional<QString>& texto) {
    return texto ? texto->trimmed() : QString();
}

// A name stored on the order wins over the table list, which is searched by id only when that name
// is missing or blank. An unknown id gives nullopt, and callers then use their wording without a
// table.
std::optional<QString> nombreMesa(const Venta& v, const std::vector<domain::Mesa>& mesas) {
    if (v.nombreMesa && !v.nombreMesa->trimmed().isEmpty()) {
        return *v.nombreMesa;
    }
    if (v.idMesa && !v.idMesa->isEmpty()) {
        for (const auto& m : mesas) {
            if (m.id == *v.idMesa) {
                return m.nombre;
            }
        }
    }
    return std::nullopt;
}

QString etiquetaPago(const Venta& v, bool kiosco) {
    // An unpaid kiosk order says so before its payment method is looked at, even if it has one.
    if (kiosco && v.estadoVenta == domain::EstadoVenta::pendientePago) {
        return QStringLiteral("Por cobrar");
    }
    // An order without a method pays at the counter, in cash.
    return domain::etiquetaMetodoPago(v.metodoPago.value_or(domain::MetodoPago::efectivo));
}

// For a quantity of 2, "Café" and the variant "Grande", this gives "2x Café (Grande)".
QString lineaCorta(const domain::DetalleVentaDraft& d) {
    QString t = QStringLiteral("%1x %2").arg(d.cantidad).arg(d.nombreProducto);
    if (d.nombreVariante && !d.nombreVariante->isEmpty()) {
        t += QStringLiteral(" (%1)").arg(*d.nombreVariante);
    }
    return t;
}

QString hora12(const QDateTime& cuando) {
    return core::formatTime12h(cuando.toLocalTime().time(), false);
}

} // namespace

// "ana maría lópez" gives "AM", from the first two words only; "Ana" gives "AN". A missing or
// blank name returns `sinNombre` unchanged.
QString inicialesCliente(const std::optional<QString>& nombre, const QString& sinNombre) {
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    const QStringList palabras =
        nombre ? nombre->trimmed().toUpper().split(blancos, Qt::SkipEmptyParts) : QStringList();
    if (palabras.isEmpty()) {
        return sinNombre;
    }
    if (palabras.size() == 1) {
        return palabras.front().left(2);
    }
    return palabras[0].left(1) + palabras[1].left(1);
}

// Whole units are counted and the rest is dropped: 3599 seconds read as 59 min, 7199 as 1 h. A
// `desde` later than `ahora` gives a negative difference and falls into the first case.
QString tiempoTranscurrido(const QDateTime& desde, const QDateTime& ahora) {
    const qint64 segundos = desde.secsTo(ahora);
    if (segundos < 60) {
        return QStringLiteral("hace unos instantes");
    }
    if (segundos < 3600) {
        return QStringLiteral("hace %1 min").arg(segundos / 60);
    }
    if (segundos < 24 * 3600) {
        return QStringLiteral("hace %1 h").arg(segundos / 3600);
    }
    return QStringLiteral("hace %1 d").arg(segundos / (24 * 3600));
}

// The deposit is converted to cents first and the balance is what remains, so the two add up to
// the total without a stray cent. For 250.50 at 30%, the deposit is 7515 cents and the balance
// 25050 - 7515 = 17535, that is 75.15 and 175.35. A percentage above 100 leaves a balance of 0,
// not a negative one.
std::pair<double, double> anticipoCita(double total, int porcentaje) {
    const std::int64_t anticipo = core::aCentavos(total * porcentaje / 100.0);
    return {core::desdeCentavos(anticipo),
            core::desdeCentavos(std::max<std::int64_t>(0, core::aCentavos(total) - anticipo))};
}

QString digitosContacto(const QString& telefono) {
    return domain::telefono10(telefono);
}

// Both forms put 52 in front, so `digitos` has to come without it.
QString enlaceChatCliente(const QString& digitos, const QString& mensaje) {
    const core::EnlacesExternos enlaces;
    return mensaje.isEmpty() ? enlaces.whatsAppBase + QStringLiteral("/52") + digitos
                             : enlaces.clickToChat(QStringLiteral("52") + digitos, mensaje);
}

VistaPedidoEntrante vistaPedidoEntrante(const EntradaPedidoEntrante& e) {
    const Venta& v = e.venta;
    VistaPedidoEntrante r;
    const bool kiosco = v.origenVenta == u"autoservicio";
    const bool cita = v.tipoEntrega == TipoEntrega::agendar;
    // An order without a method compares as false here, in line with etiquetaPago treating it as
    // cash.
    const bool transferencia = v.metodoPago == domain::MetodoPago::transferencia;
    const auto mesa = nombreMesa(v, e.mesas);
    const auto& nombre = v.nombreClienteMostrador;

    // Only a local order with a known table gets the table in its title. The table's part is
    // upper-cased and the customer's name is left as written. A local order without a table is
    // titled like the others.
    if (v.tipoEntrega == TipoEntrega::local && mesa) {
        r.titulo = core::nombreMesa(*mesa).toUpper() + QStringLiteral(" · ") +
                   nombre.value_or(kiosco ? QStringLiteral("Autoservicio") : QStringLiteral("Comensal"));
    } else {
        r.titulo = nombre.value_or(kiosco ? QStringLiteral("Autoservicio") : QStringLiteral("Cliente B2C"));
    }
    r.iniciales = inicialesCliente(nombre);
    // The gradient index, 0 to 2, comes from a hash of the sale's id, so an order keeps its
    // colours each time the view is rebuilt. The cast matters where char is signed: a first byte
    // of 200 gives 2, but read as -56 it would give -2.
    r.degradado =
        static_cast<unsigned char>(QCryptographicHash::hash(v.idVenta.toUtf8(), QCryptographicHash::Md5).front()) % 3;
    switch (v.tipoEntrega) {
    case TipoEntrega::local:
        r.tipo = mesa ? core::nombreMesa(*mesa) : QStringLiteral("Local");
        break;
    case TipoEntrega::llevar:
        r.tipo = QStringLiteral("Para llevar");
        break;
    case TipoEntrega::domicilio:
        r.tipo = QStringLiteral("Domicilio");
        break;
    case TipoEntrega::agendar:
        r.tipo = QStringLiteral("Agenda");
        break;
    }
    r.tipo = r.tipo.toUpper();
    r.telefono = recortado(v.telefonoCliente);
    r.transcurrido = tiempoTranscurrido(v.creadoEn, e.ahora);
    // A total supplied by the caller replaces the order's own, and the deposit further down is
    // worked out from this same amount.
    const double total = e.totalPos.value_or(v.total);
    r.total = core::formatMoney(total);
    r.pago = etiquetaPago(v, kiosco);
    r.pagoTransferencia = transferencia;

    // Lines not supplied and an empty list are treated alike: the summary shows a loading text and
    // r.lineas stays empty.
    if (!e.lineas || e.lineas->empty()) {
        r.resumen = QStringLiteral("Cargando detalles…");
    } else {
        QStringList cortas;
        for (const auto& [clave, d] : *e.lineas) {
            Q_UNUSED(clave);
            // The short form feeds the one-line summary; the detailed rows add the note and, on a
            // row of their own, the options. A note "sin azúcar" gives the row 2x Café · "sin
            // azúcar", followed by a row such as • Leche · Canela.
            cortas << lineaCorta(d);
            QString linea = lineaCorta(d);
            if (d.notas && !d.notas->isEmpty()) {
                linea += QStringLiteral(" · \"%1\"").arg(*d.notas);
            }
            r.lineas << linea;
            QStringList opciones;
            for (const auto& o : d.opciones) {
                // A stored option that yields no name is dropped, so it leaves no empty gap
                // between the separators.
                if (const QString n = domain::leerOpcionGuardada(o).nombre.value_or(QString()); !n.isEmpty()) {
                    opciones << n;
                }
            }
            if (!opciones.isEmpty()) {
                r.lineas << QStringLiteral("• ") + opciones.join(QStringLiteral(" · "));
            }
        }
        r.resumen = cortas.join(QStringLiteral(" · "));
    }
    r.direccion = recortado(v.direccionEntregaSnapshot);
    const QString recibe = recortado(v.nombreDestinatario);
    const QString telRecibe = recortado(v.telefonoDestinatario);
    // The recipient's phone goes in brackets after the name, or stands alone under its own caption
    // when there is no name. With neither, r.recibe stays empty.
    if (!recibe.isEmpty()) {
        r.recibe = QStringLiteral("Recibe: ") + recibe +
                   (telRecibe.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(telRecibe));
    } else if (!telRecibe.isEmpty()) {
        r.recibe = QStringLiteral("Tel. recibe: ") + telRecibe;
    }
    // The appointment case comes first because it is also a transfer and would otherwise get the
    // general notice, without the deposit and the balance.
    if (transferencia && cita) {
        const auto [anticipo, saldo] = anticipoCita(total, e.porcentajeAnticipo);
        r.avisoTransferencia = {QStringLiteral("Anticipo Requerido (%1%): %2 · Saldo: %3")
                                    .arg(e.porcentajeAnticipo)
                                    .arg(core::formatMetaMoney(anticipo), core::formatMetaMoney(saldo)),
                                QStringLiteral("Verifica el comprobante de transferencia en WhatsApp antes de "
                                               "confirmar la cita.")};
    } else if (transferencia) {
        r.avisoTransferencia = {
            QStringLiteral("Pago por Transferencia · Revisa el comprobante del cliente antes de preparar.")};
    }
    if (v.agendadoPara) {
        const QDateTime local = v.agendadoPara->toLocalTime();
        // An appointment shows its day and its time, for instance "Cita: 9 de marzo a las 7:05
        // PM"; the other kinds show only the time. Delivery is recognised by the kind or by the
        // subtype, and what is left counts as a pickup. Without a scheduled time r.horario stays
        // empty.
        if (cita) {
            r.horario = QStringLiteral("Cita: %1 de %2 a las %3")
                            .arg(local.date().day())
                            .arg(QLocale(QLocale::Spanish, QLocale::Mexico).monthName(local.date().month()).toLower(),
                                 hora12(local));
        } else if (v.tipoEntrega == TipoEntrega::domicilio || v.subTipoEntrega == u"domicilio") {
            r.horario = QStringLiteral("Hora de entrega programada: ") + hora12(local);
        } else {
            r.horario = QStringLiteral("Hora de recolección programada: ") + hora12(local);
        }
    }
    // The caption follows the kind of order, and for appointments also the payment. A long table
    // name can make it exceed the button's width; botonTarjeta then shortens it and keeps the full
    // text in a tooltip.
    if (v.tipoEntrega == TipoEntrega::local) {
        r.aceptar = mesa ? QStringLiteral("Aceptar y Enviar a Cocina (%1)").arg(*mesa)
                         : QStringLiteral("Aceptar y Mandar a Cocina");
    } else if (cita) {
        r.aceptar = transferencia ? QStringLiteral("Aceptar cita con anticipo") : QStringLiteral("Aceptar cita");
    } else {
        r.aceptar = QStringLiteral("Aceptar pedido");
    }
    r.cancelado = pedidoCanceladoPorCliente(v);
    // A cancelled order gets its strip and reason but no contact links, even when it has a phone.
    if (r.cancelado) {
        const QString motivo = v.motivoCancelacion.value_or(QString());
        // A reason made only of blanks counts as none: the strip then uses the general wording and
        // the separate reason row stays empty.
        r.franjaCancelado = motivo.trimmed().isEmpty() ? QStringLiteral("Cancelado por el cliente")
                                                       : QStringLiteral("Cancelado por cliente: ") + motivo;
        r.motivoCancelado = motivo.trimmed().isEmpty() ? QString() : QStringLiteral("Motivo: ") + motivo;
    } else if (!r.telefono.isEmpty()) {
        const QString digitos = digitosContacto(r.telefono);
        // A transfer gets a chat link with a prepared message about the receipt, and an
        // appointment paid another way gets a call link and a plain chat link. Other orders get no
        // links from here.
        if (transferencia) {
            const QString quien = nombre.value_or(QString());
            const QString mensaje =
                cita ? QStringLiteral("Hola %1, te contactamos sobre tu cita #%2 y el comprobante del anticipo.")
                           .arg(quien, v.folio)
                     : QStringLiteral("Hola %1, te contactamos sobre tu pedido #%2 pagado por transferencia.")
                           .arg(quien, v.folio);
            r.enlaceWhatsAppConMensaje = enlaceChatCliente(digitos, mensaje);
            r.textoWhatsAppConMensaje = {QStringLiteral("WhatsApp: ") + r.telefono,
                                         cita ? QStringLiteral("Confirmar anticipo de cita")
                                              : QStringLiteral("Confirmar comprobante de transferencia")};
        } else if (cita) {
            r.enlaceLlamar = QStringLiteral("tel:") + digitos;
            r.enlaceWhatsApp = enlaceChatCliente(digitos, {});
        }
    }
    return r;
}

} // namespace korvel::ui
