/*
 * Decides whether an errand may be saved, and derives its fingerprint, folio, delivery code and
 * texts. refusal and huella both read the fee through costo, so the amount that is checked is also
 * the amount that is hashed. No function here keeps anything between calls.
 */
#include "app/presentation/screens/mandados/mandado_reglas.h"

#include "app/core/utils/enlaces_externos.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/texto_decimal.h"
#include "app/domain/services/claves_telefono.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <cmath>

namespace korvel::ui::mandado {

std::optional<QString> refusal(const Formulario& f) {
    const QString clienteFalta = QStringLiteral("Por favor selecciona o registra un cliente para el mandado.");
    if (!f.idCliente || f.idCliente->isEmpty()) {
        return clienteFalta;
    }
    if (!f.telefono || f.telefono->isEmpty()) {
        return clienteFalta;
    }
    // Unreadable text, an infinity and a negative fee all stop here: costo turns the first two
    // into 0, and "-5" is below it.
    if (costo(f.costoTexto) <= 0) {
        return QStringLiteral("Ingresa un costo de envío válido.");
    }
    if (f.tareas.isEmpty()) {
        return QStringLiteral("Por favor agrega al menos una tarea a la lista.");
    }
    return std::nullopt;
}

double costo(const QString& texto) {
    const auto valor = core::leerDecimal(texto.trimmed());
    return valor && std::isfinite(*valor) ? *valor : 0.0;
}

QString huella(const Formulario& f) {
    // The fee goes in normalized to two decimals, so "30" and "30.00" give the same fingerprint,
    // as do names that differ only in outer spaces. The tasks come last because their number
    // varies, and their order counts.
    QStringList partes{f.idCliente.value_or(QString()),
                       f.telefono.value_or(QString()),
                       f.idDireccion.value_or(QString()),
                       f.resumenDireccion.value_or(QString()),
                       f.nombreOrigen.trimmed(),
                       f.linkOrigen.trimmed(),
                       QString::number(costo(f.costoTexto), 'f', 2)};
    partes << f.tareas;
    return QString::fromLatin1(
        QCryptographicHash::hash(partes.join(QChar(0x1F)).toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString nuevoFolio() {
    // The upper bound is exclusive: the number runs from 100000 to 999999, so it has six digits
    // without padding.
    return QStringLiteral("MAND-") + QString::number(QRandomGenerator::system()->bounded(100000, 1000000));
}

QString nuevoPin() {
    return QString::number(QRandomGenerator::system()->bounded(1000, 10000));
}

QString enlaceWhatsApp(const QString& telefono, const QString& pin) {
    const QString mensaje =
        QStringLiteral("¡Hola! Tu mandado ha sido registrado en Korvel y el repartidor va por él. Tu código de "
                       "entrega es: *%1*. Cuando el repartidor vaya en camino hacia tu domicilio, podrás rastrear el "
                       "viaje en tiempo real desde tu app de Korvel.")
            .arg(pin);
    return core::EnlacesExternos{}.clickToChat(QStringLiteral("52") + domain::telefonoLlamada(telefono), mensaje);
}

QString etiquetaCosto(int monto) {
    return QStringLiteral("$") + QString::number(monto, 'f', 1);
}

QString textoCosto(int monto) {
    return QString::number(monto, 'f', 2);
}

} // namespace korvel::ui::mandado
