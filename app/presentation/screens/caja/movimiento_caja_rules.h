#pragma once

// The cash movement dialog's rules that need no widget: reading the amount, the texts it builds, which
// method a kind allows, and the exit-concept suggestions.

#include "app/domain/entities/cortes_caja/movimiento_caja.h"

#include <QStringList>
#include <QTime>

#include <optional>

namespace korvel::ui::movimiento {

inline const QString kGastoGeneral = QStringLiteral("gasto_general");
inline const QString kPagoProveedor = QStringLiteral("pago_proveedor");
inline const QString kPropina = QStringLiteral("propina");

// The amount typed: blanks around it ignored, a point as decimal separator, an optional sign and exponent.
// None unless it is a finite number above 0 ("12,50", "abc", "0", "-5", "inf" all give none).
std::optional<double> leerMonto(const QString& texto);

bool esRetiroPropina(domain::TipoMovimientoCaja tipo, const QString& subtipo);

// The method kept valid after a change of kind or subtype: card only for entries and tip withdrawals, cash
// always for refunds.
QString metodoValido(domain::TipoMovimientoCaja tipo, const QString& subtipo, const QString& metodo);

// "Retiro de Propinas (Meseros): $150.00 (EFECTIVO)", "Salida de Caja: $10.50", "Reembolso en Caja: $0.01";
// entries have none.
QString tituloMovimiento(domain::TipoMovimientoCaja tipo, const QString& subtipo, double monto,
                         const QString& nombreCajita, const QString& metodo);

// "[Autorizado por Ana a las 03:07 PM] Hielo".
QString conceptoAutorizado(const QString& aprobador, const QTime& hora, const QString& concepto);

// "ENTRADA de caja ($50.00)", "Retiro de propina ($10.50)": the drawer's reason when nothing prints.
QString motivoCajon(domain::TipoMovimientoCaja tipo, const QString& subtipo, double monto);

// The first 8 characters of the movement id (all of it when shorter): the tip voucher's reference.
QString referenciaPropina(const QString& idMovimiento);

// --- exit concepts

// Lower case, the twenty accented vowels plain, blanks at the ends removed; ñ and inner blanks kept.
QString normalizarConcepto(const QString& texto);
// At most 8 concepts for the text, best first (equal scores keep the list's order); the first 8 when the
// text is empty.
QStringList sugerenciasConcepto(const QStringList& conceptos, const QString& texto);
// True when the text is not empty and no concept has its comparison form: the field announces a new one.
bool esConceptoNuevo(const QStringList& conceptos, const QString& texto);

} // namespace korvel::ui::movimiento
