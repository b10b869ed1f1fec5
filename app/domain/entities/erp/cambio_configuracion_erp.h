#pragma once

#include "app/domain/entities/erp/erp_configuracion.h"

#include <QString>

#include <optional>
#include <utility>

namespace korvel::domain {

// One setting of the ledger settings screen to store. Only the settings set here are written, so a save from
// one screen never undoes what another screen or terminal changed in the rest of the row meanwhile.
struct CambioConfiguracionErp {
    std::optional<bool> exigirPinErp;
    // Symbol, then code.
    std::optional<std::pair<QString, QString>> moneda;
    // Set to none: clears the default account.
    std::optional<std::optional<QString>> idGrupoPredeterminado;
    std::optional<PlantillaProrrateo> prorrateoPredeterminado;
    std::optional<int> diasAnticipacionRecordatorio;
    std::optional<bool> notificacionesLocales;

    void aplicarA(ErpConfiguracion& c) const {
        if (exigirPinErp) {
            c.exigirPinErp = *exigirPinErp;
        }
        if (moneda) {
            c.monedaSimbolo = moneda->first;
            c.monedaCodigo = moneda->second;
        }
        if (idGrupoPredeterminado) {
            c.idGrupoPredeterminado = *idGrupoPredeterminado;
        }
        if (prorrateoPredeterminado) {
            c.prorrateoPredeterminado = *prorrateoPredeterminado;
        }
        if (diasAnticipacionRecordatorio) {
            c.diasAnticipacionRecordatorio = *diasAnticipacionRecordatorio;
        }
        if (notificacionesLocales) {
            c.notificacionesLocales = *notificacionesLocales;
        }
    }
};

} // namespace korvel::domain
