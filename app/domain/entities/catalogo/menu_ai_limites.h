#pragma once

#include "app/domain/entities/catalogo/menu_ai_extraido.h"

#include <QString>

namespace korvel::domain {

// What an extraction may hold: the reply is untrusted, so it is read within these bounds.
struct MenuAiLimites {
    static constexpr int kMaxCategorias = 100;
    static constexpr int kMaxProductos = 2000;
    static constexpr int kMaxVariantes = 30;
    static constexpr int kMaxGrupos = 20;
    static constexpr int kMaxOpciones = 50;
    static constexpr int kMaxTexto = 200;
    static constexpr int kMaxDescripcion = 500;
    static constexpr int kMaxSelecciones = 99;
    static constexpr double kMaxPrecio = 1000000.0;
    // The largest reply body the service reads.
    static constexpr qsizetype kMaxRespuestaBytes = 2 * 1024 * 1024;
};

// Drops control characters (keeps none: names are one line) and cuts to `maximo` characters.
QString textoExtraido(const QString& texto, int maximo);

// Why a value cannot go into the catalogue as it stands, or an empty text. Shown on the card; any such
// value keeps the confirm button disabled.
QString problemaPrecio(double precio);
QString problemaGrupo(const GrupoModificadoresExtraido& grupo);
QString problemaProducto(const ProductoExtraido& producto);
// Whether any product of the menu has a problem.
bool menuConProblemas(const MenuAiExtraido& menu);

} // namespace korvel::domain
