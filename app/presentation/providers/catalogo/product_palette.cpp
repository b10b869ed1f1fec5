/*
 * Derives colours and icons from text alone. A category name is searched for keywords and, when
 * none fits, hashed into the base palette; armonizarColoresCategorias then walks the categories in
 * display order and replaces a colour that lies too close in hue to the one chosen just before it.
 * Placeholder gradients use the same hash, so changing hashTexto recolours both. The keyword
 * tables are built on first use and never modified, and no other state survives a call.
 */
#include "app/presentation/providers/catalogo/product_palette.h"

#include <QColor>

#include <cmath>

namespace korvel::ui {

namespace {

struct Palabras {
    std::vector<const char16_t*> claves;
    std::uint32_t color;
};

// First contained keyword wins, in this order.
const std::vector<Palabras>& tablaColores() {
    // Keys match as substrings of the lower-cased name, so row order decides overlaps: "combo
    // hamburguesa" takes indigo, because the combo row comes before the burger row.
    static const std::vector<Palabras> tabla{
        {{u"bebida", u"drink", u"refresc", u"agua", u"jugo"}, theme::paleta::cielo},
        {{u"boneles", u"bonele", u"alita", u"costilla"}, theme::paleta::naranja},
        {{u"charola"}, theme::paleta::violeta},
        {{u"combo", u"paquete"}, theme::paleta::indigo},
        {{u"complemen", u"papa", u"side", u"snack"}, theme::paleta::ambar},
        {{u"hamburguesa", u"burger"}, theme::paleta::carmesi},
        {{u"hotdog", u"perro"}, theme::paleta::rojo},
        {{u"pizza"}, theme::paleta::naranjaTostado},
        {{u"taco"}, theme::paleta::lima},
        {{u"postre", u"helado", u"dulce", u"nieve"}, theme::paleta::rosa},
        {{u"mar", u"pescad", u"marisco", u"ceviche"}, theme::paleta::marino},
        {{u"cafe", u"café"}, theme::paleta::cafe},
        {{u"cerveza", u"beer", u"licor", u"alcohol"}, theme::paleta::ambarTostado},
        {{u"ensalada", u"salad", u"fit", u"saludable"}, theme::paleta::verde},
        {{u"corte", u"barber", u"cabello", u"estil"}, theme::paleta::lavanda},
        {{u"una", u"uñas", u"manicur", u"pedicur"}, theme::paleta::rosaClaro},
        {{u"masaje", u"spa", u"terapia", u"facial"}, theme::paleta::turquesa},
        {{u"reparacion", u"taller", u"mecanic", u"mantenimiento"}, theme::paleta::pizarra},
        {{u"envio", u"flete", u"mandado", u"delivery"}, theme::paleta::ambarClaro},
        {{u"clase", u"curso", u"asesoria", u"consulta"}, theme::paleta::indigoClaro},
        {{u"limpieza", u"lavado", u"auto"}, theme::paleta::celeste},
    };
    return tabla;
}

struct Icono {
    std::vector<const char16_t*> claves;
    core::MaterialIcon icono;
};

const std::vector<Icono>& tablaIconos() {
    // This order is independent of the colour table's: "combo hamburguesa" gets "lunch_dining"
    // here, since "hambur" is tested before "combo".
    static const std::vector<Icono> tabla{
        {{u"top", u"vendid"}, "local_fire_department"},
        {{u"burger", u"hambur", u"taco"}, "lunch_dining"},
        {{u"pizza"}, "local_pizza"},
        {{u"pollo"}, "set_meal"},
        {{u"pasta"}, "ramen_dining"},
        {{u"sushi"}, "set_meal"},
        {{u"papa", u"side", u"acompa"}, "fastfood"},
        {{u"bebida", u"drink", u"refresc"}, "local_drink"},
        {{u"café", u"cafe"}, "local_cafe"},
        {{u"cerveza", u"beer"}, "sports_bar"},
        {{u"postre", u"dessert", u"helado"}, "icecream"},
        {{u"combo", u"paquete"}, "celebration"},
        {{u"ensalada", u"salad"}, "eco"},
        {{u"desayuno"}, "bakery_dining"},
        {{u"mar", u"pescad"}, "set_meal"},
    };
    return tabla;
}

bool contiene(const QString& texto, const std::vector<const char16_t*>& claves) {
    for (const char16_t* clave : claves) {
        if (texto.contains(QString::fromUtf16(clave))) {
            return true;
        }
    }
    return false;
}

struct Hsv {
    double h; // degrees
    double s;
    double v;
};

Hsv hsv(std::uint32_t argb) {
    const QColor c = QColor::fromRgba(argb);
    // Qt reports a hue of -1 for achromatic colours; it is raised to 0 so that h stays within 0 to
    // 360.
    return {std::max(0.0, static_cast<double>(c.hsvHueF())) * 360.0, c.hsvSaturationF(), c.valueF()};
}

} // namespace

std::uint32_t ProductPalette::hashTexto(const QString& texto) {
    std::uint32_t h = 0;
    for (const QChar c : texto) {
        h += c.unicode();
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    h &= 0x3FFFFFFFu;
    // Empty text leaves h at 0 through every step, so it hashes to 1.
    return h == 0 ? 1 : h;
}

std::uint32_t ProductPalette::colorForCategoria(const std::optional<QString>& nombre,
                                                const std::optional<QString>& idCategoria) {
    if (nombre && !nombre->trimmed().isEmpty()) {
        const QString clave = nombre->trimmed().toLower();
        for (const Palabras& fila : tablaColores()) {
            if (contiene(clave, fila.claves)) {
                return fila.color;
            }
        }
    }
    // A blank name ends up neutral even when an id is given, because the id stands in only for an
    // absent name. With both absent, "default" leads to the same neutral colour.
    const QString base = (nombre ? *nombre : idCategoria.value_or(QStringLiteral("default"))).trimmed().toLower();
    if (base.isEmpty() || base == QStringLiteral("default") || base == QStringLiteral("sin_categoria")) {
        return kNeutral;
    }
    return kBase[hashTexto(base) % kBase.size()];
}

double ProductPalette::calcularDistanciaHue(std::uint32_t a, std::uint32_t b) {
    const Hsv x = hsv(a);
    const Hsv y = hsv(b);
    const bool grisX = x.s < 0.2;
    const bool grisY = y.s < 0.2;
    if (grisX || grisY) {
        // Hue means little for greys, so two of them are compared by brightness: values 0.9 and
        // 0.4 give 90. A grey beside a coloured one counts as the full 180.
        return grisX && grisY ? std::abs(x.v - y.v) * 180.0 : 180.0;
    }
    const double d = std::abs(x.h - y.h);
    // Hue is a circle, so the shorter way round counts: 350 and 10 differ by 340, which becomes
    // 20.
    return d > 180.0 ? 360.0 - d : d;
}

QMap<QString, std::uint32_t>
ProductPalette::armonizarColoresCategorias(const std::vector<std::pair<QString, QString>>& categorias,
                                           const QMap<QString, std::uint32_t>& guardados) {
    QMap<QString, std::uint32_t> resultado;
    if (categorias.empty()) {
        return resultado;
    }
    std::vector<std::uint32_t> candidatos;
    candidatos.reserve(categorias.size());
    for (const auto& [id, nombre] : categorias) {
        const auto it = guardados.constFind(id);
        candidatos.push_back(it != guardados.constEnd() ? *it : colorForCategoria(nombre, id));
    }
    // The first category keeps its candidate as it is; each later one is judged against the colour
    // already chosen before it, not against that neighbour's original candidate.
    std::vector<std::uint32_t> elegidos{candidatos.front()};
    for (size_t i = 1; i < categorias.size(); ++i) {
        const std::uint32_t prev = elegidos[i - 1];
        const std::uint32_t candidato = candidatos[i];
        if (calcularDistanciaHue(candidato, prev) >= kDistanciaMinima) {
            elegidos.push_back(candidato);
            continue;
        }
        const std::optional<std::uint32_t> next =
            i + 1 < categorias.size() ? std::optional(candidatos[i + 1]) : std::nullopt;
        std::optional<std::uint32_t> mejor;
        double mejorPuntaje = 0;
        std::uint32_t masLejano = kBase.front();
        // Starting below any real distance makes the first palette colour set masLejano, the
        // fallback when no palette colour reaches kDistanciaMinima from prev.
        double mayorDistancia = -1;
        for (const std::uint32_t c : kBase) {
            const double aPrev = calcularDistanciaHue(c, prev);
            if (aPrev > mayorDistancia) {
                mayorDistancia = aPrev;
                masLejano = c;
            }
            if (aPrev < kDistanciaMinima) {
                continue;
            }
            double penalizacion = 0;
            // Discourages reusing a similar hue nearby: a colour within 30 of the choice two,
            // three or four places back loses 150, 100 or 50 points.
            for (size_t k = 1; k <= 4 && k <= i; ++k) {
                if (calcularDistanciaHue(c, elegidos[i - k]) < 30) {
                    penalizacion += static_cast<double>(5 - k) * 50;
                }
            }
            // Distance from the previous colour outweighs distance from the next candidate: 100
            // and 60 score 150 + 48 = 198, or 48 if a similar hue sits two places back. The last
            // category has no next, so every colour gets the same 144 and the ranking is
            // unaffected.
            const double puntaje = 1.5 * aPrev + 0.8 * (next ? calcularDistanciaHue(c, *next) : 180.0) - penalizacion;
            // The strict comparison leaves ties with the earlier colour in kBase, which keeps the
            // result repeatable.
            if (!mejor || puntaje > mejorPuntaje) {
                mejor = c;
                mejorPuntaje = puntaje;
            }
        }
        elegidos.push_back(mejor.value_or(masLejano));
    }
    for (size_t i = 0; i < categorias.size(); ++i) {
        resultado.insert(categorias[i].first, elegidos[i]);
    }
    return resultado;
}

std::pair<std::uint32_t, std::uint32_t> ProductPalette::gradientFor(const QString& texto) {
    const auto& kGradientes = theme::paleta::kGradientesMarcador;
    return kGradientes[hashTexto(texto) % kGradientes.size()];
}

QGradientStops ProductPalette::gradientStopsFor(const QString& texto) {
    const auto [desde, hasta] = gradientFor(texto);
    return {{0.0, QColor::fromRgba(desde)}, {1.0, QColor::fromRgba(hasta)}};
}

core::MaterialIcon iconForCategoria(const QString& nombre) {
    const QString clave = nombre.toLower();
    for (const Icono& fila : tablaIconos()) {
        if (contiene(clave, fila.claves)) {
            return fila.icono;
        }
    }
    return "restaurant";
}

} // namespace korvel::ui
