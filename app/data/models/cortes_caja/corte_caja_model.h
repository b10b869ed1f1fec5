#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/cortes_caja/corte_caja.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace korvel::data {

// A row of `cortes_caja`, possibly with the user's name in a joined row. Also the form of the cuts kept
// in local preferences while offline.
struct CorteCajaModel : domain::CorteCaja {
    // Missing ids or opening time, or values of the wrong kind, throw.
    static CorteCajaModel fromJson(const core::json::Json& row);
    // The cuts of an answer in the usual flat form (core::json::FlatRows), read in place, in its order; nothing
    // when the answer is in any other form or a row holds anything fromJson would read otherwise or refuse (the
    // caller then reads the answer with fromJson, which names the fault).
    static std::optional<std::vector<domain::CorteCaja>> leerPagina(std::string_view respuesta);
    static CorteCajaModel fromEntity(const domain::CorteCaja& corte);
    core::json::Json toJson() const;

    // The cuts kept in preferences: a list of cut maps (elements that are not maps are passed over, a text
    // that is not a list gives none) or one cut map (a text that is not a map gives nullopt). A text that
    // does not parse, or a cut that does not decode, throws; with `tomar` the cuts before the fault stay
    // handed over.
    static void leerListaGuardada(const QString& texto, const std::function<void(domain::CorteCaja)>& tomar);
    static std::optional<domain::CorteCaja> leerGuardado(const QString& texto);
    static QString textoGuardado(const std::vector<domain::CorteCaja>& cortes);
    static QString textoGuardado(const domain::CorteCaja& corte);
};

} // namespace korvel::data
