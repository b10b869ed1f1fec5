#pragma once

#include "app/core/json/json.h"
#include "app/core/theme/theme_roles.h"
#include "app/data/models/finanzas/deuda_plataforma_models.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace korvel::ui::deuda {

// The business's account with the platform, as the balance screen shows it.
using Resumen = data::ResumenDeudaPlataformaModel;

// The summary procedure's map; a value of the wrong kind throws (the caller then reads the business row).
Resumen desdeProcedimiento(const core::json::Json& mapa);
// The business row's columns with the derived discount, net fee, percentage and free flag; days left stay as
// in `previo`.
Resumen desdeNegocio(const core::json::Json& fila, const Resumen& previo);

// The credit card's status and figures.
struct Credito {
    double debe = 0;
    double aFavor = 0;
    double proporcion = 0;
    bool excedido = false;
    QString estado;
    theme::Rol color = theme::Rol::exito;
    // "-$50.00" in favour, else "$<owed>".
    QString monto;
    bool conDetalle = false;
    // "Mensualidad POS al corte:" value: "$<net> MXN" or "¡GRATIS ($0.00)!".
    QString mensualidadAlCorte;
    bool mensualidadGratis = false;
    // "Fecha de corte mensual:" value, empty without a cycle bound.
    QString fechaCorte;
    QString limiteTexto;
    QString porcentajeTexto;
};
Credito credito(const Resumen& r);

// The monthly fee card's texts.
struct Mensualidad {
    bool promocional = false;
    bool mostradoGratis = false;
    double progreso = 0;
    double faltante = 0;
    QString linea;
    QString insignia;
    QString monto;
    QString ahorro; // empty: no chip
    QString mensaje;
    QString lateral;
    QString ciclo; // empty without a cycle bound
};
Mensualidad mensualidad(const Resumen& r);

// Where the business pays; the holder is the platform operator unless the configuration names one.
inline const char* const kTitularPorDefecto = "Korvel";
struct DatosBancarios {
    QString banco = QStringLiteral("BBVA");
    QString numero;
    QString titular = QString::fromLatin1(kTitularPorDefecto);
};
// Applies the `configuraciones_globales` rows (clave, valor); an empty value keeps the current one.
void aplicarConfiguracion(DatosBancarios& datos, const core::json::Json& filas);

// A payment receipt of the history.
enum class EstadoPago {
    aprobado,
    rechazado,
    pendiente
};
EstadoPago estadoPago(const core::json::Json& fila);
inline const char* const kMarcaEfectivo = "PAGO_EFECTIVO_ADMIN";

struct FilaHistorial {
    QString titulo;
    QString linea;
    QString notas;
    EstadoPago estado = EstadoPago::pendiente;
    QString chip;
    bool efectivo = false;
    // The receipt's address, when there is one to look at.
    QString urlComprobante;
    // A voucher says "APROBADO Y LIBERADO": only approved payments print one.
    bool imprimible = false;
};
FilaHistorial filaHistorial(const core::json::Json& fila);

// The payment voucher of a history row.
struct Comprobante {
    QDateTime fecha;
    QString folio;
    QString metodo;
    double monto = 0;
    std::optional<QString> nota;
};
Comprobante comprobante(const core::json::Json& fila, const QDateTime& ahora);

// The receipt dialog's amount: trimmed, without ","; 0 when it does not parse.
double montoDeTexto(const QString& texto);
// The stored receipt's extension: after the name's last ".", lower-cased, "jpeg" as "jpg"; "jpg" without one.
QString extensionComprobante(const QString& nombreArchivo);

} // namespace korvel::ui::deuda
