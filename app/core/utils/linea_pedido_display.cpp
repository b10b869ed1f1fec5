/*
 * Composes the texts of one order line and its options for tickets, the cashier and screens. The
 * line's texts branch on whether it is a package: titles and descriptions also need a package name
 * and otherwise fall back to the plain title, while the badge and the extra-piece texts look only
 * at esPaquete. Nothing here changes the line.
 */
#include "app/core/utils/linea_pedido_display.h"

#include "app/core/utils/formatters.h"

namespace korvel::core {

QString OpcionAgrupadaDisplay::formatLabel(bool includePrice, const QString& multiplySymbol) const {
    QString label;
    // A linked option shows its count even at 1 ("1x Queso"); an unlinked single one is just
    // "Queso".
    if (vinculado || cantidad > 1) {
        label = QString::number(cantidad) + multiplySymbol + u' ';
    }
    label += nombre;
    // precioExtra is already the sum for the group, so it is not multiplied by cantidad.
    if (includePrice && precioExtra > 0) {
        label += QStringLiteral(" (+") + formatMoney(precioExtra) + u')';
    }
    return label;
}

bool OpcionAgrupadaDisplay::esExcepcion() const {
    const QString name = nombre.trimmed().toLower();
    // The blank after the word keeps names that merely begin with those letters, such as
    // "Nopales", from counting as removals. "sin" alone counts; "no" alone does not.
    return name.startsWith(u"sin ") || name == u"sin" || name.startsWith(u"no ");
}

std::vector<OpcionAgrupadaDisplay> LineaPedidoDisplay::todasLasOpciones() const {
    std::vector<OpcionAgrupadaDisplay> todas = opcionesVinculadas;
    todas.insert(todas.end(), opcionesNormales.begin(), opcionesNormales.end());
    return todas;
}

// Must be true before *paqueteNombre is read: the methods below dereference it without another
// check.
bool LineaPedidoDisplay::tieneNombrePaquete() const {
    return esPaquete && paqueteNombre && !paqueteNombre->isEmpty();
}

int LineaPedidoDisplay::piezasPaquete() const {
    // Only a missing count falls back to the line quantity; a stored 0 is kept.
    return paqueteCantidad.value_or(cantidadLinea);
}

QString LineaPedidoDisplay::tituloImpresion(const QString& cantidadTexto) const {
    // A named package ignores cantidadTexto and prints a fixed "1x", with its pieces in
    // parentheses.
    if (!tieneNombrePaquete()) {
        return cantidadTexto + u' ' + titulo;
    }
    return QStringLiteral("1x ") + *paqueteNombre + u' ' + titulo + QStringLiteral(" (") +
           QString::number(piezasPaquete()) + QStringLiteral(" pz)");
}

std::optional<QString> LineaPedidoDisplay::lineaExtraImpresion() const {
    // Does not ask for a package name, so an unnamed package still prints its extra pieces.
    if (!esPaquete || piezasExtra <= 0) {
        return std::nullopt;
    }
    return QStringLiteral("+ ") + QString::number(piezasExtra) + QStringLiteral("x ") + titulo +
           QStringLiteral(" (extra)");
}

QString LineaPedidoDisplay::badgeCantidad(const QString& multiplySymbol) const {
    return QString::number(esPaquete ? 1 : cantidadLinea) + multiplySymbol;
}

QString LineaPedidoDisplay::descripcionCaja() const {
    if (!tieneNombrePaquete()) {
        return titulo;
    }
    // The extras go inside the same parentheses as the pieces, and with none the text closes right
    // after "pz".
    const QString extra = piezasExtra >= 1 ? QStringLiteral(" +%1 extra").arg(piezasExtra) : QString();
    return *paqueteNombre + u' ' + titulo + QStringLiteral(" (") + QString::number(piezasPaquete()) +
           QStringLiteral(" pz") + extra + u')';
}

QString LineaPedidoDisplay::tituloSinCantidad() const {
    if (!tieneNombrePaquete()) {
        return titulo;
    }
    return *paqueteNombre + QStringLiteral(" · ") + titulo + QStringLiteral(" (") + QString::number(piezasPaquete()) +
           QStringLiteral(" pz)");
}

std::optional<QString> LineaPedidoDisplay::etiquetaExtraUi() const {
    if (!esPaquete || piezasExtra <= 0) {
        return std::nullopt;
    }
    return QStringLiteral("+ ") + QString::number(piezasExtra) +
           (piezasExtra == 1 ? QStringLiteral(" pz extra") : QStringLiteral(" pzas extra"));
}

} // namespace korvel::core
