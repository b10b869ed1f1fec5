#pragma once

#include "app/domain/enums/precio_programado_enums.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace korvel::domain {

// A scheduled price rule of a business: on chosen weekdays, between two times of day, it raises or lowers
// the price of chosen products or of every product of chosen categories. Which rule applies to which
// product is decided by the scheduled-price state holder; this value only knows when it is in force and
// what it does to a price.
struct ReglaPrecioProgramado {
    QString id;
    QString idNegocio;
    QString nombre;
    bool activo = true;
    TipoAjustePrecio tipoAjuste = TipoAjustePrecio::aumento;
    UnidadCalculoPrecio unidadCalculo = UnidadCalculoPrecio::porcentaje;
    double valor = 0.0; // pesos, or per cent (15 means 15 %)
    std::vector<int> diasSemana{1, 2, 3, 4, 5, 6, 7};
    QString horaInicio = QStringLiteral("00:00");
    QString horaFin = QStringLiteral("23:59"); // before the start: the window crosses midnight
    MomentoAplicacionPrecio momentoAplicacion = MomentoAplicacionPrecio::alOrdenar;
    bool aplicaPos = true;
    bool aplicaB2c = true;
    QStringList idsCategorias;
    QStringList idsProductos;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;

    bool cruzaMedianoche() const;

    // Whether the rule is in force at a local moment. A window that crosses midnight belongs to the day it
    // starts on. Does not look at aplicaPos, aplicaB2c or momentoAplicacion: callers filter on those.
    bool estaActivaEn(const QDateTime& momento) const;

    // A product's price under the rule, rounded to whole pesos and never negative; 0 or less is left alone.
    double calcularPrecioAjustado(double precio) const;

    // A modifier option's extra price under the rule; fixed-amount rules leave modifiers alone.
    double calcularPrecioModificadorAjustado(double precio) const;

private:
    static int _minutosDelDia(const QString& hora);
    double _ajustar(double precio, double ajuste) const;
};

} // namespace korvel::domain
