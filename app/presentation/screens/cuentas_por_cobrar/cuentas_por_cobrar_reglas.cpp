/*
 * Turns credit accounts, vouchers, staff and phone numbers into amounts, yes-or-no decisions and
 * Spanish display texts, without widgets or stored state. The bottom bar's rule and the statement
 * message both take their total from totalAdeudado, so they agree on what is owed. Phones are
 * compared by their ten-digit key and never as typed. The WhatsApp link wraps the statement
 * message, which in turn uses the money rules.
 */
#include "app/presentation/screens/cuentas_por_cobrar/cuentas_por_cobrar_reglas.h"

#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/domain/enums/user_role.h"
#include "app/domain/services/claves_telefono.h"
#include "app/domain/services/whatsapp_helper.h"

#include <QRegularExpression>

namespace korvel::ui::cuentas_por_cobrar {

QString telefonoBusqueda(const QString& texto) {
    return domain::telefono10(texto.trimmed());
}

// Each part is converted to centavos before adding, so binary fractions do not creep into the sum:
// 120.10 and 30.20 become 12010 + 3020 = 15030, which is 150.30.
double totalAdeudado(const domain::CreditoCliente& cuenta) {
    return core::desdeCentavos(core::aCentavos(cuenta.totalDeuda) + core::aCentavos(cuenta.totalValesAdeudado()));
}

// Strictly more than one centavo: a leftover of 0.01 hides the bar and 0.02 shows it.
bool muestraBarraCobro(const domain::CreditoCliente& cuenta) {
    return core::aCentavos(totalAdeudado(cuenta)) > 1;
}

QString iniciales(const QString& nombre) {
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    // Runs of blanks count as one separator: "ana  maría lópez" gives three words and the result
    // "AM".
    const QStringList palabras = nombre.trimmed().split(blancos, Qt::SkipEmptyParts);
    if (palabras.size() >= 2) {
        return (palabras[0].left(1) + palabras[1].left(1)).toUpper();
    }
    return nombre.isEmpty() ? QStringLiteral("C") : nombre.left(1).toUpper();
}

QString inicialDeudor(const QString& nombre) {
    return nombre.isEmpty() ? QStringLiteral("C") : nombre.left(1).toUpper();
}

// Both sides are reduced to the same key, so "+52 555 123 4567" on the account matches
// "5551234567" on the employee.
std::optional<domain::Empleado> empleadoVinculado(const std::vector<domain::Empleado>& personal,
                                                  const std::optional<QString>& telefonoCuenta) {
    const QString clave = domain::telefono10(telefonoCuenta);
    // Without this exit, an account with no phone would match the first employee who has none
    // either.
    if (clave.isEmpty()) {
        return std::nullopt;
    }
    for (const auto& empleado : personal) {
        if (domain::telefono10(empleado.telefono) == clave) {
            return empleado;
        }
    }
    return std::nullopt;
}

QString insigniaNomina(const domain::Empleado& empleado) {
    return QStringLiteral("EN NÓMINA · ") + domain::toWire(empleado.rol).toUpper();
}

theme::Rol colorBarraLimite(double porcentajeUtilizado) {
    if (porcentajeUtilizado > 0.85) {
        return theme::Rol::peligroFuerte;
    }
    if (porcentajeUtilizado > 0.65) {
        return theme::Rol::avisoFuerte;
    }
    return theme::Rol::info;
}

// Takes a fraction of the limit, not a percentage: 0.725 is shown as 72.5%.
QString textoUtilizado(double porcentajeUtilizado, double montoUsado) {
    return QStringLiteral("Utilizado (") + core::formatFixed(porcentajeUtilizado * 100.0, 1) + QStringLiteral("%): ") +
           core::formatMoney(montoUsado);
}

bool ticketVencido(const QDateTime& creadoEn, const QDateTime& ahora) {
    constexpr qint64 kDia = 24LL * 60 * 60 * 1000;
    // The division drops the part day, so 30 days and 23 hours count as 30 and are not overdue,
    // while 31 full days are. An invalid or future creation date is never overdue.
    return creadoEn.isValid() && creadoEn.msecsTo(ahora) / kDia > 30;
}

QString conteo(int cantidad, const QString& singular, const QString& plural) {
    return QString::number(cantidad) + u' ' + (cantidad == 1 ? singular : plural);
}

double saldoVale(const domain::ValeCliente& vale) {
    const double saldo = vale.monto - vale.montoPagado;
    // Overpaid vouchers and rounding dust count as settled: 500 − 120 leaves 380, while 500 − 520
    // gives 0 and not −20.
    return core::compararMontos(saldo, 0.0) > 0 ? saldo : 0.0;
}

std::vector<domain::ValeCliente> valesPendientes(const domain::CreditoCliente& cuenta) {
    std::vector<domain::ValeCliente> pendientes;
    for (const auto& vale : cuenta.vales) {
        if (vale.esPendiente()) {
            pendientes.push_back(vale);
        }
    }
    return pendientes;
}

EtiquetaMetodo etiquetaMetodo(const QString& metodoPago) {
    const QString metodo = metodoPago.toLower();
    if (metodo == u"tarjeta") {
        return {QStringLiteral("Tarjeta"), theme::Rol::violeta};
    }
    if (metodo == u"transferencia") {
        return {QStringLiteral("Transferencia"), theme::Rol::info};
    }
    // Reached by an empty or unknown method as well as by cash.
    return {QStringLiteral("Efectivo"), theme::Rol::exitoFuerte};
}

QString nombreInicialDialogo(const QString& nombre) {
    // The anchors make the whole name match, and the number needs a blank before it: "Cliente 12"
    // is a placeholder, but "Cliente Juan" and "cliente12" are kept.
    static const QRegularExpression marcador(QStringLiteral("^cliente(\\s+\\d+)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QString limpio = nombre.trimmed();
    return marcador.match(limpio).hasMatch() ? QString() : limpio;
}

QString mensajeEstadoCuenta(const domain::CreditoCliente& cuenta, const QString& enlaceDescarga) {
    const QString texto = QStringLiteral("Hola ") + cuenta.clienteNombre +
                          QStringLiteral(", te compartimos el resumen de tu cuenta por cobrar:\n") +
                          QStringLiteral("• Saldo total pendiente: ") + core::formatMoney(totalAdeudado(cuenta)) +
                          QStringLiteral(" MXN\n") + QStringLiteral("  - En tickets de consumo: ") +
                          core::formatMoney(cuenta.totalDeuda) + u'\n' + QStringLiteral("  - En vales de efectivo: ") +
                          core::formatMoney(cuenta.totalValesAdeudado()) + QStringLiteral("\n\n") +
                          QStringLiteral("Puedes consultar el desglose detallado de tus compras y abonos descargando "
                                         "nuestra app:\n") +
                          enlaceDescarga + QStringLiteral("\n\n") + QStringLiteral("¡Agradecemos tu preferencia!\n");
    // Trimming removes the line break that ends the closing sentence.
    return texto.trimmed();
}

QString enlaceEstadoCuenta(const domain::CreditoCliente& cuenta, const core::EnlacesExternos& enlaces) {
    const QString clave = domain::telefono10(cuenta.clienteTelefono);
    if (clave.isEmpty()) {
        return {};
    }
    const domain::WhatsAppHelper whatsapp(enlaces);
    return whatsapp.enlaceChat(domain::WhatsAppHelper::telefonoWhatsApp(clave),
                               mensajeEstadoCuenta(cuenta, enlaces.descargaApp));
}

// The phone is printed right after "+52", so pass only the ten national digits.
QString mensajeClienteRegistrado(const QString& nombre, const QString& telefono) {
    if (!nombre.isEmpty()) {
        return QStringLiteral("Cliente \"") + nombre + QStringLiteral("\" (+52 ") + telefono +
               QStringLiteral(") registrado en el ecosistema.");
    }
    return QStringLiteral("Cliente (+52 ") + telefono +
           QStringLiteral(") registrado. Ya puedes asignarle créditos, vales o nómina.");
}

QString telefonoDeudor(const domain::CreditoCliente& cuenta) {
    return cuenta.clienteTelefono ? QStringLiteral("+52 ") + *cuenta.clienteTelefono : QStringLiteral("Sin teléfono");
}

// Counts every voucher on the account, paid ones included, unlike valesPendientes. One debt and no
// vouchers read "1 nota · 0 vales".
QString detalleDeudor(const domain::CreditoCliente& cuenta) {
    const auto contar = [](int n, const QString& una, const QString& varias) {
        return QString::number(n) + u' ' + (n == 1 ? una : varias);
    };
    return contar(cuenta.cantidadDeudas, QStringLiteral("nota"), QStringLiteral("notas")) + QStringLiteral(" · ") +
           contar(static_cast<int>(cuenta.vales.size()), QStringLiteral("vale"), QStringLiteral("vales"));
}

} // namespace korvel::ui::cuentas_por_cobrar
