#pragma once

#include "app/core/utils/time_utils.h"
#include "app/domain/entities/marketing/cupon.h"
#include "app/domain/repositories/negocio_repository.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace korvel::ui {

// What the coupons screen, the coupon form and the loyalty panel show and check, as plain functions of their
// inputs (the current time is always given).

enum class EstadoCupon {
    activo,
    vencido,
    agotado,
    inactivo
};

// Expired wins over used up, used up over switched off; an expiry equal to `ahora` is not yet past.
EstadoCupon estadoCupon(const domain::Cupon& cupon, const QDateTime& ahora);
QString etiquetaEstadoCupon(EstadoCupon estado);
// "$1,250" for an amount, "13%" for a percentage (halves away from zero).
QString textoDescuentoCupon(const domain::Cupon& cupon);
QString textoUsoCupon(const domain::Cupon& cupon);
QString textoMinimoCupon(const domain::Cupon& cupon);
QString textoVencimientoCupon(const domain::Cupon& cupon);
QString textoCanalCupon(const domain::Cupon& cupon);

// The coupon form's fields.
// Keeps only A-Z, a-z, 0-9, "_" and "-", so every stored code is one the counter can type.
QString filtrarCodigoCupon(const QString& texto);
// 15 -> "15", 12.5 -> "12.50".
QString textoCampoCupon(double valor);
// The message under a field, or none when it passes.
std::optional<QString> errorNombreCupon(const QString& texto);
std::optional<QString> errorCodigoCupon(const QString& texto);
std::optional<QString> errorValorCupon(const QString& texto, const QString& tipoDescuento);
std::optional<QString> errorUsosCupon(const QString& texto, const std::optional<int>& usados);
// Unreadable text reads 0.
double leerDecimalCupon(const QString& texto);
int leerEnteroCupon(const QString& texto);

// The expiry's date picker: first offered day and its bounds.
struct OfertaVencimiento {
    QDate inicial;
    QDate minimo;
    QDate maximo;
};
OfertaVencimiento ofertaVencimiento(const std::optional<QDateTime>& actual, const QDateTime& ahora);
core::TimeOfDay horaInicialVencimiento(const std::optional<QDateTime>& actual);
// The picked day at the picked time (seconds 0); a dismissed time gives 23:59.
QDateTime vencimientoElegido(const QDate& dia, const std::optional<core::TimeOfDay>& hora);
QString textoVencimientoFormulario(const std::optional<QDateTime>& vencimiento);

// The loyalty panel.
double leerPorcentajeFidelidad(const QString& texto);
double leerValorPuntoFidelidad(const QString& texto);
int leerMinimoPuntosFidelidad(const QString& texto);
QString etiquetaVencimientoPuntos(int meses);
QString lineaVigenciaPuntos(int meses);
bool chipPorcentajeElegido(double porcentaje, double chip);

struct SimulacionPuntos {
    int puntos = 0;
    QString dinero; // "$10.00 MXN"
};
// A purchase of 200 pesos.
SimulacionPuntos simularPuntos(double porcentaje, double valorPunto);

// What a save sends, from the panel's fields.
domain::ConfiguracionFidelidad configuracionFidelidad(bool activa, const QString& porcentaje, const QString& valorPunto,
                                                      int meses, const QString& minimo);

} // namespace korvel::ui
