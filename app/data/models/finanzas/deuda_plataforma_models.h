#pragma once

#include "app/core/json/json.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// What the business's account with the platform reads from. Dates are read leniently into local time (absent
// when they do not read).
namespace korvel::data {

// The business's account with the platform, amounts in pesos; read from the account summary procedure's map,
// where a number or flag of another JSON type throws (a whole number given as a real is truncated).
struct ResumenDeudaPlataformaModel {
    double deudaTotal = 0;
    double limite = 1000;
    bool suscripcionActiva = false;
    double base = 1500;
    double markup = 0;
    double descuento = 0;
    double neta = 1500;
    double porcentaje = 0;
    bool gratis = false;
    int pedidosApp = 0;
    int diasRestantes = 30;
    std::optional<QDateTime> cicloInicio;
    std::optional<QDateTime> cicloFin;

    static ResumenDeudaPlataformaModel fromJson(const core::json::Json& mapa);
};

// The business row's account columns: numbers or numeric texts, the subscription on only for `true`.
struct CuentaNegocioPlataformaModel {
    double deudaPlataforma = 0;
    double limiteDeuda = 1000;
    double markupAcumulado = 0;
    double montoSuscripcion = 1500;
    double pedidosApp = 0;
    bool suscripcionActiva = false;
    std::optional<QDateTime> cicloInicio;
    std::optional<QDateTime> cicloFin;

    static CuentaNegocioPlataformaModel fromJson(const core::json::Json& fila);
};

// A `configuraciones_globales` row whose value is a non-empty text; others give nullopt.
struct ConfiguracionGlobalModel {
    QString clave;
    QString valor;

    static std::optional<ConfiguracionGlobalModel> fromJson(const core::json::Json& fila);
    // The rows of a list that give one; anything but a list gives none.
    static std::vector<ConfiguracionGlobalModel> fromRows(const core::json::Json& filas);
};

// A payment the business reported to the platform. Texts in their text form, empty when absent.
struct PagoPlataformaModel {
    double monto = 0;
    QString idLiquidacion;
    QString estado;
    QString urlComprobante;
    std::optional<QString> notas;
    // As written, for the history line; and read as dates.
    QString fechaDepositoTexto;
    QString creadoEnTexto;
    std::optional<QDateTime> fechaDeposito;
    std::optional<QDateTime> creadoEn;

    static PagoPlataformaModel fromJson(const core::json::Json& fila);
};

} // namespace korvel::data
