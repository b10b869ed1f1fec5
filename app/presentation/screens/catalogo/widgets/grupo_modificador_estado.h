#pragma once

#include "app/domain/entities/catalogo/personalizacion.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace korvel::ui {

// One editable option row of the group sheet.
struct OpcionDraft {
    QString idOpcion; // empty for a new option
    QString nombre;
    QString precio; // as typed
    bool activo = true;

    static OpcionDraft de(const domain::OpcionPersonalizacion& opcion);
};

// What the group sheet edits, as a plain value with its rules.
struct GrupoModificadorEstado {
    QString nombre;
    QString etiqueta;
    int minSelecciones = 0;
    int maxSelecciones = 0; // 0: no limit
    bool permitirRepeticion = false;
    bool vincularCantidad = false;
    std::vector<OpcionDraft> opciones;

    static constexpr int kTope = 99;

    static GrupoModificadorEstado desde(const std::optional<domain::GrupoPersonalizacion>& existente);

    // The minimum's upper bound: the maximum when it is 1 or more, else 99.
    int topeMinimo() const { return maxSelecciones >= 1 ? maxSelecciones : kTope; }
    void setMinimo(int valor);
    // A maximum above 0 that is below the minimum lowers the minimum to it.
    void setMaximo(int valor);
    // Linking to the quantity switches repetition on too.
    void setVincular(bool valor);

    // The save's checks in order; the message of the first that fails, or none.
    std::optional<QString> errorAlConfirmar() const;
    // The group a save stores: the existing id (else a new one), new options get new ids, trimmed names, prices
    // read with "," as "." (0 when unreadable), active, no conditions.
    domain::GrupoPersonalizacion construir(const QString& idNegocio,
                                           const std::optional<domain::GrupoPersonalizacion>& existente,
                                           const std::function<QString()>& nuevoId) const;
};

// A new version-4 UUID without braces.
QString nuevoUuid();
// An option's extra price as typed: "12,5" is 12.5; anything that does not read is 0.
double leerPrecioOpcion(const QString& texto);

} // namespace korvel::ui
