#pragma once

#include "app/core/theme/theme_roles.h"
#include "app/core/utils/enlaces_externos.h"
#include "app/domain/entities/creditos/credito_cliente.h"
#include "app/domain/entities/creditos/vale_cliente.h"
#include "app/domain/entities/empleados/empleado.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// What the accounts-receivable screen, its cards and the debtors list decide, apart from the widgets that show it.
namespace korvel::ui::cuentas_por_cobrar {

// At least this wide, the account shows in two columns and the long subtitle.
inline constexpr int kAnchoAmplio = 750;

// The digits a lookup uses: every non-digit dropped; of 10 or more digits the last 10 ("" without digits).
QString telefonoBusqueda(const QString& texto);

// Total owed: ticket debt plus what is still owed on pending vouchers.
double totalAdeudado(const domain::CreditoCliente& cuenta);
// The bottom bar shows while the account owes more than one centavo.
bool muestraBarraCobro(const domain::CreditoCliente& cuenta);

// Two words or more: the first letters of the first two; else the first letter of the name; "C" when empty.
QString iniciales(const QString& nombre);
// The debtors list's badge: the name's first character upper-cased, "C" when empty.
QString inicialDeudor(const QString& nombre);

// The first staff member (in list order) whose phone has the same last 10 digits as the account's phone.
std::optional<domain::Empleado> empleadoVinculado(const std::vector<domain::Empleado>& personal,
                                                  const std::optional<QString>& telefonoCuenta);
// "EN NÓMINA · CAJERO": the role's wire value upper-cased.
QString insigniaNomina(const domain::Empleado& empleado);

// The limit bar: red above 0.85 of the limit in use, amber above 0.65, blue otherwise.
theme::Rol colorBarraLimite(double porcentajeUtilizado);
// "Utilizado (72.5%): $3,625.00".
QString textoUtilizado(double porcentajeUtilizado, double montoUsado);

// A ticket is overdue when more than 30 whole days have passed since it was created.
bool ticketVencido(const QDateTime& creadoEn, const QDateTime& ahora);
// "1 ticket", "0 tickets": the count and the singular for exactly one, else the plural.
QString conteo(int cantidad, const QString& singular, const QString& plural);

// What is still unpaid on a voucher; 0 unless above 0.001.
double saldoVale(const domain::ValeCliente& vale);
// The account's pending vouchers, in the account's order.
std::vector<domain::ValeCliente> valesPendientes(const domain::CreditoCliente& cuenta);

// A payment method's badge: its label and the role of its colour.
struct EtiquetaMetodo {
    QString texto;
    theme::Rol color;
};
// "tarjeta" and "transferencia" (any case) have their own badges; everything else reads "Efectivo".
EtiquetaMetodo etiquetaMetodo(const QString& metodoPago);

// The name dialog starts empty for placeholder names ("Cliente", "cliente 12"), else with the trimmed name.
QString nombreInicialDialogo(const QString& nombre);

// The account statement sent by WhatsApp, with the customer-app download link.
QString mensajeEstadoCuenta(const domain::CreditoCliente& cuenta, const QString& enlaceDescarga);
// Its click-to-chat link on the account's phone: Mexico's 52 and the phone's last 10 digits, so a phone stored
// with its country code does not carry it twice. Empty without a phone.
QString enlaceEstadoCuenta(const domain::CreditoCliente& cuenta, const core::EnlacesExternos& enlaces);

// The green message after registering a customer.
QString mensajeClienteRegistrado(const QString& nombre, const QString& telefono);

// The debtors list row's second and third lines.
QString telefonoDeudor(const domain::CreditoCliente& cuenta);
QString detalleDeudor(const domain::CreditoCliente& cuenta);

} // namespace korvel::ui::cuentas_por_cobrar
