#pragma once

#include "app/domain/entities/erp/grupo_negocio.h"

#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QObject;
class QWidget;

namespace korvel::domain {
struct Nomina;
}

namespace korvel::ui {

class BottomSheet;
struct ServiciosNominas;

// What the single and the bulk payroll dialogs share.
namespace liquidacion {

// Opens a payroll dialog over `contexto`'s window: centred from 750 wide, at most `anchoMaximo`, else a bottom
// sheet; a tap outside closes it only when `cierraFuera`.
BottomSheet* abrirDialogoNomina(QWidget* contexto, QWidget* contenido, int anchoMaximo, bool cierraFuera);

// "Matriz / General" (no group), then one entry per group; on `inicial` when it is listed, else the first.
QComboBox* comboGrupos(const std::vector<domain::GrupoNegocio>& grupos, const std::optional<QString>& inicial,
                       const QString& nombre);
// The chosen group, none for the first entry.
std::optional<QString> grupoElegido(const QComboBox* combo);
// "Efectivo", "Transferencia", "Tarjeta" with their wire values, on "efectivo".
QComboBox* comboMetodo(const QString& nombre);

// Administrators pay as `idUsuarioAdministrador`; anybody else types a cashier PIN first, and the PIN's owner is the
// payer. `continuar` never runs when the PIN dialog is cancelled or `dialogo` is gone.
void autorizar(QWidget* dialogo, const ServiciosNominas& s, const QString& idUsuarioAdministrador,
               const QString& titulo, const QString& mensaje, const QString& detalle,
               std::function<void(const QString& idUsuario)> continuar);

// After a payment: receivables, staff, then the ledger (forced), one after another; `alTerminar` gets the first
// failure's text, none when all loaded. Runs on `contexto`, a long-lived object; holds none of the providers, so
// closing the program meanwhile ends it. `alTerminar` must hold none either.
void recargarTrasPago(QObject* contexto, const ServiciosNominas& s, const QString& idNegocio,
                      std::function<void(const std::optional<QString>& error)> alTerminar);

// The notice after a payment whose follow-up reload failed.
QString avisoRecargaFallida(const QString& error);
// The notices over `ventana` after a payment: `texto` in green, then the reload's failure when it failed.
void avisarPago(QWidget* ventana, const QString& texto, const std::optional<QString>& errorRecarga);

// The receipt of one paid payroll (imprimirReciboNomina), `antes` and `despues` the debt around it; a failure to
// print is only logged. `alTerminar` runs once it is done, while `vigia` lives.
void imprimirRecibo(QObject* vigia, const ServiciosNominas& s, QWidget* contexto, const QString& etiqueta,
                    const domain::Nomina& nomina, double antes, double despues, std::function<void()> alTerminar = {});

// Whether a failed liquidation stored some of its steps (only the same payroll id completes it).
bool aplicadoEnParte(const std::exception_ptr& fallo);

} // namespace liquidacion
} // namespace korvel::ui
