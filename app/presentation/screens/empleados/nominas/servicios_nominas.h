#pragma once

#include "app/domain/entities/nominas/nomina.h"
#include "app/platform/escpos/escpos_types.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/servicios_dialogos_credito.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace korvel::core {
class Temporizador;
}

namespace korvel::ui {

class AsistenciasProvider;
class EmpleadosProvider;
class ErpConfiguracionProvider;
class NominasProvider;

// What the payroll tab and its dialogs reach. The credit part brings the receivables, the ledger, the operator,
// the profile, the PIN check and the business name.
struct ServiciosNominas {
    ServiciosDialogosCredito credito;
    std::shared_ptr<NominasProvider> nominas;
    std::shared_ptr<EmpleadosProvider> empleados;
    std::shared_ptr<ErpConfiguracionProvider> configuracion;
    std::shared_ptr<AsistenciasProvider> asistencias;
    // One custom document on each cash printer: the builder gets each printer's paper.
    std::function<QFuture<bool>(QWidget* contexto, std::function<QByteArray(platform::escpos::PaperSize)> constructor,
                                const QString& etiqueta)>
        imprimir;
    // The pause between the batch's receipts.
    std::function<std::unique_ptr<core::Temporizador>()> temporizadores;
    // The punctuality rules dialog; empty hides nothing, the button then does nothing.
    std::function<void(QWidget* sobre, const QString& idNegocio)> abrirReglasPuntualidad;
    // The ledger calculator: `alAplicar` gets the applied number.
    std::function<void(QWidget* sobre, std::function<void(double)> alAplicar)> abrirCalculadora;
};

// Everything the payroll tab shows, read side by side: the settings, the ledger's groups (when `conGrupos` and none
// are there yet), the receivables, the payroll history and, once the accrual wrote their pending pay, the staff.
// Each holder notifies as its read lands; the future ends when all have (runs on `contexto`'s thread, and never
// ends, cancelled, when `contexto` goes first).
QFuture<void> cargarPestanaNominas(const ServiciosNominas& s, QObject* contexto, const QString& idNegocio,
                                   bool conGrupos);

// The payer recorded on a payroll: the operator, else the profile; empty when neither.
QString idUsuarioNomina(const ServiciosNominas& s);
// The business's name for the receipt, "Mi Negocio" when unknown.
QString nombreNegocioNomina(const ServiciosNominas& s);
// Prints the receipt of one stored payroll on every cash printer (58 mm paper gets the 58 mm layout).
QFuture<bool> imprimirReciboNomina(const ServiciosNominas& s, QWidget* contexto, const QString& etiqueta,
                                   const domain::Nomina& nomina, double deudaAnterior, double deudaRestante);

} // namespace korvel::ui
