#pragma once

#include "app/domain/entities/precios/regla_precio_programado.h"
#include "app/domain/entities/ventas/venta.h"

#include <QString>

#include <vector>

namespace korvel::domain {

// Storage of the scheduled price rules. Calls block until answered and throw on failure.
class PreciosProgramadosRepository {
public:
    virtual ~PreciosProgramadosRepository() = default;

    // Newest created first, each with its categories and products.
    virtual std::vector<ReglaPrecioProgramado> getReglas(const QString& idNegocio) = 0;
    // Stores a new active rule (name trimmed, "HH:mm" stored as "HH:mm:00") and then its links. The id,
    // activo and the timestamps of `regla` are ignored.
    virtual ReglaPrecioProgramado crearRegla(const ReglaPrecioProgramado& regla) = 0;
    // Rewrites the rule (updated_at now) and replaces its category and product links.
    virtual ReglaPrecioProgramado actualizarRegla(const ReglaPrecioProgramado& regla) = 0;
    virtual void toggleActivo(const QString& idRegla, bool activo) = 0;
    virtual void eliminarRegla(const QString& idRegla) = 0;
    // Writes a re-priced stored sale's lines, subtotal and total in one backend transaction; refused for a
    // sale that is no longer pending payment.
    virtual void sincronizarPreciosVenta(const Venta& venta) = 0;
};

} // namespace korvel::domain
