#pragma once

// How the device works out tip-jar balances and histories from the raw rows when the backend's procedures
// cannot answer. The stand-in's procedures (fn_obtener_saldos_cajitas_propinas, fn_obtener_historial_cajita_propina)
// follow the same rules, so both give the same figures. Pure: nothing here reads or writes.

#include "app/core/json/json.h"
#include "app/domain/entities/cortes_caja/cajita_propina.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace korvel::data::cortes_caja {

using MapaVentasCajitas = std::map<QString, QString>;

// The default jar of a business without any: the same id on every device.
domain::CajitaPropina cajitaGeneralPorDefecto(const QString& idNegocio);

// Which jar a paid sale's tip goes to: the sale's own jar column, else the sale-to-jar map, else the
// employee's jar, else the jar for unassigned tips (the general jar; in histories the first jar when there is
// no general one).
class RepartoPropinas {
public:
    RepartoPropinas(const std::vector<domain::CajitaPropina>& cajitas, const MapaVentasCajitas& mapa,
                    bool primeraSinGeneral);
    // None when the row does not count (not paid, cancelled or refused, no tip) or no jar takes it.
    std::optional<QString> cajitaDe(const core::json::Json& venta) const;

private:
    const MapaVentasCajitas& _mapa;
    std::map<QString, QString> _porEmpleado;
    std::vector<QString> _conocidas;
    std::optional<QString> _sinAsignar;
};

// The tip of a sale row in centavos (0 when missing).
std::int64_t propinaCentavos(const core::json::Json& venta);

// The jars with their accumulated, withdrawn and available amounts from every paid tipped sale and every tip
// withdrawal of the business.
std::vector<domain::CajitaPropina> cajitasConSaldos(std::vector<domain::CajitaPropina> cajitas,
                                                    const std::vector<core::json::Json>& ventas,
                                                    const std::vector<core::json::Json>& retiros,
                                                    const MapaVentasCajitas& mapa);

// A jar's latest entries (newest first, at most 50) from the newest sales and withdrawals.
std::vector<domain::MovimientoPropinaHistorial> historialDeCajita(const std::vector<domain::CajitaPropina>& cajitas,
                                                                  const QString& idCajita,
                                                                  const std::vector<core::json::Json>& ventas,
                                                                  const std::vector<core::json::Json>& retiros,
                                                                  const MapaVentasCajitas& mapa);

// Member ids without repeats, in order of first appearance, blanks dropped.
QStringList idsDistintos(const QStringList& ids);

} // namespace korvel::data::cortes_caja
