/*
 * Sorts plain text lines into menu categories in a single pass, judging a line by its shape alone.
 * A line is first tried as a product with a price, and only when that fails as a heading. The loop
 * carries two pieces of state, the last heading seen and the category now being filled, and a
 * category is created when its first product arrives.
 */
#include "localplatform/server/menu_lineas.h"

#include <QRegularExpression>
#include <QString>

namespace korvel::localplatform {

namespace {

using Json = nlohmann::ordered_json;

// Name, then dots/dashes/blanks, an optional "$", and a price with up to two decimals at the end.
const QRegularExpression& lineaConPrecio() {
    // Groups 1 and 2 hold name and price when there is a "$", groups 3 and 4 when there is none.
    // Without the "$" at least one separator must stand before the price, so "Combo2" is no
    // product while "Combo 2" is one priced at 2.
    static const QRegularExpression re(
        QStringLiteral(R"(^(.*?\p{L}.*?)[\s.\-_:…·|]*\$\s*(\d{1,6}(?:[.,]\d{1,2})?)\s*$|)"
                       R"(^(.*?\p{L}.*?)[\s.\-_:…·|]+(\d{1,6}(?:[.,]\d{1,2})?)\s*$)"),
        QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

const QRegularExpression& tieneLetras() {
    static const QRegularExpression re(QStringLiteral(R"(\p{L}{2,})"), QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

QString limpio(QString texto) {
    static const QRegularExpression bordes(QStringLiteral(R"(^[\s.\-_:…·|*•]+|[\s.\-_:…·|*•]+$)"));
    return texto.replace(bordes, QString()).simplified();
}

} // namespace

Json menuDesdeLineas(const std::vector<std::string>& lineas) {
    Json categorias = Json::array();
    QString encabezado = QStringLiteral("General");
    Json* actual = nullptr;
    for (const std::string& cruda : lineas) {
        const QString linea = QString::fromStdString(cruda).simplified();
        if (linea.isEmpty()) {
            continue;
        }
        const QRegularExpressionMatch m = lineaConPrecio().match(linea);
        if (m.hasMatch()) {
            const bool conSigno = m.capturedStart(1) >= 0;
            const QString nombre = limpio(m.captured(conSigno ? 1 : 3));
            const QString precio = m.captured(conSigno ? 2 : 4).replace(QLatin1Char(','), QLatin1Char('.'));
            if (nombre.isEmpty()) {
                continue;
            }
            // The pointer stays valid because categorias grows only here, while actual is null,
            // and actual then moves to the new last element.
            if (actual == nullptr) {
                categorias.push_back({{"nombre", encabezado.toStdString()}, {"productos", Json::array()}});
                actual = &categorias.back();
            }
            (*actual)["productos"].push_back({{"nombre", nombre.toStdString()},
                                              {"descripcion", nullptr},
                                              {"precio_base", precio.toDouble()},
                                              {"variantes", Json::array()},
                                              {"modificadores", Json::array()}});
        } else if (tieneLetras().match(linea).hasMatch()) {
            // Of two headings in a row only the second is kept.
            encabezado = limpio(linea);
            actual = nullptr;
        }
    }
    Json conProductos = Json::array();
    for (Json& categoria : categorias) {
        if (!categoria["productos"].empty()) {
            conProductos.push_back(std::move(categoria));
        }
    }
    return {{"categorias", conProductos}};
}

} // namespace korvel::localplatform
