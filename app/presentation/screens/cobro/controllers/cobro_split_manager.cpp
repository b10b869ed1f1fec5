/*
 * Works out, from the amounts of a delivery order, the cash the cashier gives to or takes from the
 * driver, and words it as a notice. A single static method does this with no stored state: it
 * first fills in the amounts the caller left out, then follows either the food-only path (green)
 * or the path where the payment may also reach the delivery fee (amber). Both paths set the
 * payment against the food first and derive the driver's share from what remains. The main choices
 * between texts go through hayMonto, so a tiny floating-point remainder does not pick the wrong
 * wording.
 */
#include "app/presentation/screens/cobro/controllers/cobro_split_manager.h"

#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"

#include <algorithm>

namespace korvel::ui {

namespace {

// At least a centavo.
bool hayMonto(double monto) {
    return core::compararMontos(monto, 0.0) > 0;
}

QString m(double monto) {
    return core::formatPlainMoney(monto);
}

// std::clamp needs a lower bound that is not above the upper one, so a negative maximo is raised
// to 0 first: limitar(50, -10) gives 0 and limitar(60, 40) gives 40.
double limitar(double valor, double maximo) {
    return std::clamp(valor, 0.0, std::max(maximo, 0.0));
}

} // namespace

AvisoRepartidor CobroSplitManager::buildAvisoRepartidor(const DatosAvisoRepartidor& d) {
    // Without a split, the food is the charge minus the fee and never below 0: a totalBase of 240
    // with a costoEnvio of 40 gives 200. value_or replaces only an absent value, so a split that
    // says 0 is kept.
    const double comida = d.comidaPendiente.value_or(std::max(0.0, d.totalBase - d.costoEnvio));
    const double envio = d.envioPendiente.value_or(d.costoEnvio);
    // A received amount of 0 counts as paying the whole charge.
    const double pagado = d.montoRecibido > 0 ? d.montoRecibido : d.totalBase;
    const double puntos = d.puntosEnvioPendientes;

    AvisoRepartidor aviso;
    if (d.soloComida) {
        aviso.tono = AvisoRepartidor::Tono::verde;
        aviso.titulo = QStringLiteral("ATENCIÓN CAJERO · SOLO COMIDA POR TRANSFERENCIA");
        const double resto = std::max(0.0, comida - pagado);
        const double entregar = limitar(puntos, d.costoEnvio);
        if (hayMonto(resto)) {
            aviso.texto = QStringLiteral("El cliente abona %1 de %2 de la comida.\n• ").arg(m(pagado), m(comida));
            aviso.texto += entregar > 0
                               ? QStringLiteral("Debes ENTREGARLE %1 en EFECTIVO de caja al repartidor (cubiertos con "
                                                "puntos).")
                                     .arg(m(entregar))
                               : QStringLiteral("NO debes entregarle dinero de caja al repartidor (sin salida de caja "
                                                "por envío).");
            // The driver collects the unpaid food together with the fee: food 200, fee 40 and 150
            // paid leave a resto of 50, so 90 is due at the door.
            aviso.texto += QStringLiteral("\n• El repartidor cobrará %1 (%2 restante comida + %3 envío) al cliente.")
                               .arg(m(resto + envio), m(resto), m(envio));
        } else {
            aviso.texto =
                QStringLiteral("El cliente transfiere únicamente lo de la comida (%1).\n• ").arg(m(d.totalBase));
            aviso.texto +=
                entregar > 0 ? QStringLiteral("Debes ENTREGARLE %1 en EFECTIVO de caja al repartidor (envío "
                                              "cubierto con puntos).")
                                   .arg(m(entregar))
                             : QStringLiteral("NO debes entregarle dinero de caja al repartidor (sin salida de caja).");
            aviso.texto += QStringLiteral("\n• ");
            aviso.texto += envio > 0 ? QStringLiteral("El repartidor cobrará sus %1 de envío en efectivo directamente "
                                                      "al cliente al entregar.")
                                           .arg(m(envio))
                                     : QStringLiteral("El cliente no pagará envío en efectivo en el domicilio.");
        }
        return aviso;
    }

    aviso.tono = AvisoRepartidor::Tono::ambar;
    aviso.titulo = QStringLiteral("ATENCIÓN CAJERO");
    // Only what exceeds the food goes to the fee. With food 200 and fee 40, 220 paid gives cubre
    // 20 and queda 20, while 150 paid gives cubre 0, queda 40 and falta 50.
    const double cubre = limitar(pagado - comida, envio);
    const double queda = limitar(envio - cubre, envio);
    const double falta = std::max(0.0, comida - pagado);
    // Short food has to be tested first: cubre is 0 here, but points alone could still make
    // entregar positive and lead to a text below that treats the food as paid.
    if (hayMonto(falta)) {
        aviso.texto = QStringLiteral("El cliente solo transfirió %1 de %2 de la comida.\n• Debes COBRARLE %3 en "
                                     "EFECTIVO al repartidor en caja por el restante de la comida")
                          .arg(m(pagado), m(comida), m(falta));
        if (puntos > 0) {
            aviso.texto += QStringLiteral(" (y entregar %1 cubiertos con puntos)").arg(m(puntos));
        }
        aviso.texto +=
            QStringLiteral(".\n• El repartidor cobrará %1 (%2 comida + %3 envío) al cliente en el domicilio.")
                .arg(m(falta + envio), m(falta), m(envio));
        return aviso;
    }
    // Fee money that came in electronically and fee covered by points both leave the register as
    // cash. Continuing the example without points, 220 paid takes the first text with 20 and 20,
    // and 240 paid takes the second with 40 and nothing left to collect.
    const double entregar = cubre + puntos;
    if (hayMonto(entregar) && hayMonto(queda)) {
        // %1 appears twice, and the single arg call puts entregar in both places.
        aviso.texto = QStringLiteral("El cliente cubrió %1 del envío.\n• Debes ENTREGARLE %1 en EFECTIVO de la caja al "
                                     "repartidor.\n• El repartidor cobrará los %2 restantes de envío al cliente en el "
                                     "domicilio.")
                          .arg(m(entregar), m(queda));
    } else if (hayMonto(entregar)) {
        aviso.texto = QStringLiteral("El cliente pagó el pedido y el envío pendientes");
        if (puntos > 0) {
            aviso.texto += QStringLiteral(" (incluyendo puntos)");
        }
        aviso.texto += QStringLiteral(".\n• Debes ENTREGARLE %1 en EFECTIVO de la caja al repartidor.\n• El cliente no "
                                      "pagará nada en el domicilio.")
                           .arg(m(entregar));
    } else {
        aviso.texto =
            QStringLiteral("El cliente cubrió la comida pendiente (%1).\n• No debes entregarle dinero de caja "
                           "al repartidor.\n• El repartidor cobrará sus %2 de envío en efectivo directamente "
                           "al cliente al entregar.")
                .arg(m(comida), m(envio));
    }
    return aviso;
}

} // namespace korvel::ui
