/*
 * Gives categories a stable colour without comparing them with their neighbours: armonizar keeps
 * the colour stored under an id and otherwise asks colorForCategoria, which hashes the cleaned
 * name, or the id when there is no name, into a fixed palette. Nothing is remembered between
 * calls, so equal input yields equal colours.
 */
#include "app/presentation/providers/catalogo/paleta_categorias.h"

#include <QCryptographicHash>

#include <array>

namespace korvel::ui {

namespace {

constexpr std::uint32_t kGris = 0xFF9E9E9E;
constexpr std::array<std::uint32_t, 16> kPaleta{0xFFE53935, 0xFFD81B60, 0xFF8E24AA, 0xFF5E35B1, 0xFF3949AB, 0xFF1E88E5,
                                                0xFF039BE5, 0xFF00ACC1, 0xFF00897B, 0xFF43A047, 0xFF7CB342, 0xFFC0CA33,
                                                0xFFFDD835, 0xFFFFB300, 0xFFFB8C00, 0xFFF4511E};

// A hash that is the same on every run and machine (qHash is seeded per process).
std::uint32_t huella(const QString& texto) {
    // The first digest byte is enough to choose among 16 colours: 0x2B is 43, and 43 % 16 picks
    // entry 11, 0xFFC0CA33.
    const QByteArray digest = QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Md5);
    return static_cast<std::uint8_t>(digest.at(0));
}

} // namespace

QMap<QString, std::uint32_t>
PaletaCategoriasBasica::armonizar(const std::vector<std::pair<QString, QString>>& categorias,
                                  const QMap<QString, std::uint32_t>& guardados) const {
    QMap<QString, std::uint32_t> colores;
    for (const auto& [id, nombre] : categorias) {
        const auto it = guardados.constFind(id);
        colores.insert(id, it != guardados.constEnd() ? *it : colorForCategoria(nombre, id));
    }
    return colores;
}

std::uint32_t PaletaCategoriasBasica::colorForCategoria(const std::optional<QString>& nombre,
                                                        const std::optional<QString>& idCategoria) const {
    const QString clave = nombre ? nombre->trimmed().toLower() : QString();
    // A name that is present but blank is grey at once; the id is consulted only when the name is
    // absent.
    if (nombre && (clave.isEmpty() || clave == QStringLiteral("default") || clave == QStringLiteral("sin_categoria"))) {
        return kGris;
    }
    const QString base = nombre ? clave : idCategoria.value_or(QString());
    if (base.isEmpty()) {
        return kGris;
    }
    return kPaleta[huella(base) % kPaleta.size()];
}

} // namespace korvel::ui
