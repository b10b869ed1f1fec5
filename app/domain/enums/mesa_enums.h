#pragma once

#include <QString>

namespace korvel::domain {

// State of a table on the floor plan.
enum class MesaEstatus {
    libre,
    ocupada,
    porLimpiar,
};

// Shape a table is drawn with.
enum class MesaForma {
    cuadrada,
    redonda,
    rectangular,
};

// The member name: "libre", "ocupada", "porLimpiar".
QString toWire(MesaEstatus estatus);
// Lower-cased first; "porlimpiar", "por_limpiar" and "limpiar" give porLimpiar; anything else libre.
MesaEstatus mesaEstatusFromWire(const QString& text);

QString toWire(MesaForma forma);
// Lower-cased first; anything other than "redonda" and "rectangular" gives cuadrada.
MesaForma mesaFormaFromWire(const QString& text);

} // namespace korvel::domain
