#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/estaciones/estacion_caja.h"
#include "app/domain/entities/estaciones/estacion_cocina.h"
#include "app/domain/entities/impresoras/printer_config.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace korvel::ui {

// Every value the employee form edits. The sections read these and report changes; only the form saves.
struct ValoresEmpleadoForm {
    QString nombre;
    QString telefono;
    QString pin;
    QString pinErp;
    QString sueldo;
    // The salary text the form opened with: saving it untouched keeps the stored amount to the centavo.
    QString sueldoInicial;
    std::vector<domain::UserRole> roles{domain::UserRole::mesero};
    QString periodoPago = QStringLiteral("semanal");
    bool accesoErp = false;
    bool puedeCrearPedidosDomicilio = true;
    bool puedeRecibirNotificacionesApp = true;
    bool todoElMenu = false;
    QStringList categorias;
    QStringList productos;
    bool catalogoPersonalizado = false;
    std::optional<QString> mesaId;
    std::optional<QString> mesaNombre;
    std::optional<QString> idCocina;
    std::optional<QString> idCaja;
    bool portatilActiva = false;
    std::optional<QString> idImpresoraPortatil;
    bool cocinaActiva = false;
    std::optional<QString> idImpresoraCocina;
    std::optional<QString> horaInicio;
    std::optional<QString> horaFin;
    std::vector<int> diasLaborales{1, 2, 3, 4, 5, 6};
    int toleranciaMinutos = 10;
    std::optional<QString> huellaTemplate;
    bool controlAsistenciaActivo = false;

    domain::UserRole rolPrincipal() const { return roles.empty() ? domain::UserRole::mesero : roles.front(); }
    bool tiene(domain::UserRole rol) const;
    bool tieneCocinero() const { return tiene(domain::UserRole::cocinero); }
    bool tieneAdmin() const { return tiene(domain::UserRole::admin) || tiene(domain::UserRole::superAdmin); }
    bool soloCocinero() const;
    // Which parts of the form show.
    bool muestraErp() const;
    bool muestraCaja() const;
    bool muestraPortatil() const;
    bool muestraMesa() const { return rolPrincipal() == domain::UserRole::autoservicio; }
    bool muestraCatalogo() const;
    bool muestraNomina() const { return rolPrincipal() != domain::UserRole::autoservicio; }
};

// The Spanish texts of the save's outcome.
namespace textos_form_empleado {
inline const QString pinRequerido = QStringLiteral("Ingresa un PIN de acceso de 6 dígitos.");
inline const QString pinDuplicado =
    QStringLiteral("El PIN ingresado ya está asignado a otro colaborador. Elige un PIN distinto.");
inline const QString prefijoErrorGuardar = QStringLiteral("Error al persistir en base de datos: ");
inline const QString creado = QStringLiteral("Empleado registrado con éxito");
inline const QString actualizado = QStringLiteral("Empleado actualizado con éxito");
} // namespace textos_form_empleado

// Placeholder customer names ("Cliente", "cliente 7") are never proposed as an employee's name.
bool esNombreProvisional(const QString& nombre);
// Digits only; of 10 or more, the last 10.
QString telefonoPrellenado(const QString& telefono);
// The values the form opens with for `empleado` (none: a new one), with the initial name and phone.
ValoresEmpleadoForm valoresIniciales(const std::optional<domain::Empleado>& empleado, const QString& nombreInicial,
                                     const QString& telefonoInicial);

// After the stations loaded: a cook without a station gets the first kitchen; an administrator no cash station.
void elegirEstacionesPorDefecto(ValoresEmpleadoForm& v, const std::vector<domain::EstacionCocina>& cocinas);
// Editing: stored printers the device no longer knows by id are found again by address.
void reidentificarImpresoras(ValoresEmpleadoForm& v, const domain::Empleado& empleado,
                             const std::vector<domain::PrinterConfig>& conocidas);
// Creating: the first network printer becomes the kitchen printer of a cook, else the portable one.
void preseleccionarImpresoraRed(ValoresEmpleadoForm& v, const std::vector<domain::PrinterConfig>& conocidas);

// What a save stores.
std::optional<domain::PrinterConfig> resolverImpresoraCocina(const ValoresEmpleadoForm& v,
                                                             const std::vector<domain::EstacionCocina>& cocinas,
                                                             const std::vector<domain::PrinterConfig>& conocidas,
                                                             const std::optional<domain::Empleado>& editado);
std::optional<QString> resolverIdCaja(const ValoresEmpleadoForm& v);
std::optional<domain::PrinterConfig> resolverImpresoraPortatil(const ValoresEmpleadoForm& v,
                                                               const std::vector<domain::EstacionCaja>& cajas,
                                                               const std::vector<domain::PrinterConfig>& conocidas,
                                                               const std::optional<domain::Empleado>& editado);
core::json::Json componerFiltroKds(const ValoresEmpleadoForm& v, const std::vector<domain::EstacionCocina>& cocinas,
                                   const std::vector<domain::EstacionCaja>& cajas);
// The salary typed; untouched or unreadable, the stored amount (0 for a new employee).
double sueldoAGuardar(const ValoresEmpleadoForm& v, const std::optional<domain::Empleado>& editado);

struct ContextoGuardado {
    QString id;
    QDateTime ahora;
    std::vector<domain::EstacionCocina> cocinas;
    std::vector<domain::EstacionCaja> cajas;
    std::vector<domain::PrinterConfig> conocidas;
};
domain::Empleado construirEmpleado(const ValoresEmpleadoForm& v, const std::optional<domain::Empleado>& editado,
                                   const ContextoGuardado& c);

// Field checks; an empty answer passes.
QString validarNombre(const QString& texto);
QString validarTelefono(const QString& texto);
QString validarPin(const QString& texto, bool yaTienePin);
QString validarPinErp(const QString& texto, bool accesoErp);
// The salary field keeps its leading amount: digits, an optional point and at most two decimals.
QString recortarSueldo(const QString& texto);

// " [🖨️ Barra]" or " [🖨️ 2 imp.]" after a station's name; empty when it prints on nothing.
QString marcaImpresoras(const domain::ImpresorasEstacion& estacion);
// The printer line of a station's card.
QString lineaImpresoras(const domain::ImpresorasEstacion& estacion, bool esCocina);
// "Descanso asignado: Dom (no marcan falta ni quitan bono)" or the line for no rest day.
QString resumenDescanso(const std::vector<int>& dias);
QString etiquetaDia(int dia);

} // namespace korvel::ui
