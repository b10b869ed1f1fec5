#pragma once

#include "app/core/json/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

// The menu a photo or a PDF gave, before anything is stored. Prices are pesos as the reply wrote them; the
// review marks the ones a catalogue cannot take (see menu_ai_limites.h).
struct OpcionModificadorExtraida {
    QString nombre;
    double precioExtra = 0.0;

    static OpcionModificadorExtraida fromJson(const core::json::Json& json);
    core::json::Json toJson() const;
};

struct GrupoModificadoresExtraido {
    QString nombreGrupo;
    int minSelecciones = 0;
    int maxSelecciones = 1;
    bool esRequerido = false;
    std::vector<OpcionModificadorExtraida> opciones;

    static GrupoModificadoresExtraido fromJson(const core::json::Json& json);
    core::json::Json toJson() const;
};

struct VarianteExtraida {
    QString nombre;
    double precio = 0.0;

    static VarianteExtraida fromJson(const core::json::Json& json);
    core::json::Json toJson() const;
};

struct ProductoExtraido {
    QString nombre;
    std::optional<QString> descripcion;
    double precioBase = 0.0;
    std::vector<VarianteExtraida> variantes;
    std::vector<GrupoModificadoresExtraido> modificadores;

    static ProductoExtraido fromJson(const core::json::Json& json);
    core::json::Json toJson() const;
};

struct CategoriaExtraida {
    QString nombre;
    std::vector<ProductoExtraido> productos;

    static CategoriaExtraida fromJson(const core::json::Json& json);
    core::json::Json toJson() const;
};

// Reading is strict: a value of another JSON type fails the whole reading with core::TypeError, and a reply
// beyond the limits of menu_ai_limites.h with core::FormatError; nothing is partly kept. Categories are
// trimmed and merged by name, products with blank names dropped, empty categories left out.
struct MenuAiExtraido {
    std::vector<CategoriaExtraida> categorias;

    static MenuAiExtraido fromJson(const core::json::Json& json);
    core::json::Json toJson() const;

    int totalProductos() const;
    // Appends the categories of `otro` by the same merge rule as a reading (one photo after another).
    void fusionar(const MenuAiExtraido& otro);
};

} // namespace korvel::domain
