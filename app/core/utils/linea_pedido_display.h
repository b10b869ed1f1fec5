#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace korvel::core {

// The options of an order line that share one name, counted and priced together.
struct OpcionAgrupadaDisplay {
    // The name as stored (not trimmed).
    QString nombre;
    // How many option entries of the line carry that name.
    int cantidad = 0;
    // The sum of their extra prices.
    double precioExtra = 0.0;
    // Linked to the line's quantity (one per unit).
    bool vinculado = false;

    // "2x Queso (+$20.00)": the count when linked or above 1, the name, and the price when asked and
    // above 0. Printed tickets use "x"; screens pass "×".
    QString formatLabel(bool includePrice = false, const QString& multiplySymbol = QStringLiteral("x")) const;
    // A removal ("Sin cebolla", "No picante") rather than an addition.
    bool esExcepcion() const;

    bool operator==(const OpcionAgrupadaDisplay&) const = default;
};

// How every screen and printout shows one order line: its title, its package (a dozen, a box) with the
// extra loose pieces, and its options grouped by name. Built by PaqueteDisplayHelper::fromOpcionesMap.
struct LineaPedidoDisplay {
    bool esPaquete = false;
    std::optional<QString> paqueteNombre;
    // Pieces included in the package.
    std::optional<int> paqueteCantidad;
    // Pieces sold on top of the package.
    int piezasExtra = 0;
    int cantidadLinea = 0;
    // Product name, with the variant in parentheses when there is one.
    QString titulo;
    std::vector<OpcionAgrupadaDisplay> opcionesVinculadas;
    std::vector<OpcionAgrupadaDisplay> opcionesNormales;

    // Linked groups first, then the others.
    std::vector<OpcionAgrupadaDisplay> todasLasOpciones() const;

    // Printed title: "1x Docena Alitas BBQ (12 pz)" for a package line, else the caller's quantity text
    // (quantity and "x", or a weight) and the title.
    QString tituloImpresion(const QString& cantidadTexto) const;
    // Printed line of the extra pieces of a package line: "+ 2x Alitas BBQ (extra)".
    std::optional<QString> lineaExtraImpresion() const;

    // "3×", or "1×" for a package line (one package).
    QString badgeCantidad(const QString& multiplySymbol = QStringLiteral("×")) const;
    // Cashier receipt: "Docena Alitas BBQ (12 pz +2 extra)", else the title.
    QString descripcionCaja() const;
    // Screens: "Docena · Alitas BBQ (12 pz)", else the title.
    QString tituloSinCantidad() const;
    // "+ 2 pzas extra" / "+ 1 pz extra" for a package line with extra pieces.
    std::optional<QString> etiquetaExtraUi() const;

    bool operator==(const LineaPedidoDisplay&) const = default;

private:
    bool tieneNombrePaquete() const;
    // Pieces of the package, or the line quantity when the entry did not say.
    int piezasPaquete() const;
};

} // namespace korvel::core
