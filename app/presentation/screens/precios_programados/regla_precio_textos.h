#pragma once

#include "app/domain/entities/precios/regla_precio_programado.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace korvel::ui {

// What a rule's card shows and what the rule editor checks, as plain functions.

// "+15%", "-12.50%", "+$10.00".
QString textoValorRegla(const domain::ReglaPrecioProgramado& regla);
// "Aumento (+)" or "Descuento (-)".
QString textoTipoRegla(domain::TipoAjustePrecio tipo);
// "Todos los días" for seven entries, else the short names in the list's order ("Sáb, Dom, Lun").
QString textoDiasRegla(const std::vector<int>& dias);
// "Jue, Vie, Sáb · 10:00 p. m. a 02:00 a. m. (Día sig.)".
QString textoHorarioRegla(const domain::ReglaPrecioProgramado& regla);
// "2 cat. · 5 prod."
QString textoConteosRegla(const domain::ReglaPrecioProgramado& regla);
// "POS", "App", then "Al cobrar" or "Al ordenar".
QStringList chipsRegla(const domain::ReglaPrecioProgramado& regla);

// The editor.
// The days after a tap on `dia`: added and sorted when absent, removed when present unless it is the last one.
std::vector<int> alternarDiaRegla(const std::vector<int>& dias, int dia);
// The longest beginning made of digits, then an optional point and at most two digits; empty when the text
// does not start with a digit.
QString filtrarValorRegla(const QString& texto);
// The trimmed text as a number, 0 when unreadable.
double leerValorRegla(const QString& texto);
// 15 -> "15", 12.5 -> "12.5"; empty for 0 or less.
QString textoInicialValorRegla(double valor);
// Whether the end comes before the start (minutes since midnight of the 24-hour texts).
bool cruzaMedianocheEditor(const QString& inicio, const QString& fin);

enum class CampoRegla {
    nombre,
    valor,
    seleccion
};
struct ErrorRegla {
    CampoRegla campo;
    QString mensaje;
};
// The first refusal of a save, in the editor's order, or none.
std::optional<ErrorRegla> validarRegla(const QString& nombre, double valor, const QStringList& idsCategorias,
                                       const QStringList& idsProductos);

} // namespace korvel::ui
