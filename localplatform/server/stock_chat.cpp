/*
 * Turns a Spanish chat message about stock into a proposal of catalogue changes by matching
 * phrases and names. responder() folds the message, reads one intent from it, then lets the
 * catalogue's names claim words in it, longest first. Message and names must go through the same
 * plegar(), since matching compares the folded text exactly. Nothing is applied here: the reply
 * asks for confirmation.
 */
#include "localplatform/server/stock_chat.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

namespace korvel::localplatform {

namespace {

using Json = nlohmann::ordered_json;
using namespace Qt::StringLiterals;

// "¿Se acabó?" becomes " se acabo ": form D splits ó into o and a mark, the mark is dropped, and
// punctuation turns into spaces. The single space at each end lets the first and last words match
// like the others.
QString plegar(const QString& texto) {
    const QString descompuesto = texto.normalized(QString::NormalizationForm_D);
    QString salida;
    salida.reserve(descompuesto.size() + 2);
    salida += u' ';
    for (const QChar c : descompuesto) {
        if (c.category() == QChar::Mark_NonSpacing) {
            continue;
        }
        salida += c.isLetterOrNumber() ? c.toLower() : QChar(u' ');
    }
    salida += u' ';
    return salida.simplified().prepend(u' ').append(u' ');
}

// Null when the key is missing or its value is not a string, so callers only test for empty.
QString texto(const Json& objeto, const char* clave) {
    const auto v = objeto.find(clave);
    return v != objeto.end() && v->is_string() ? QString::fromStdString(v->get<std::string>()) : QString();
}

// The shared empty array lets callers loop over a missing list without a check. Otherwise the
// reference points into `objeto`, which must outlive its use.
const Json& lista(const Json& objeto, const char* clave) {
    static const Json vacia = Json::array();
    if (!objeto.is_object()) {
        return vacia;
    }
    const auto v = objeto.find(clave);
    return v != objeto.end() && v->is_array() ? *v : vacia;
}

// Whole-word phrases, folded; the sold-out ones are looked for first ("ya no hay" before "hay").
const QStringList kAgotado = {u"no disponible"_s, u"ya no hay"_s,  u"no hay"_s,      u"no queda"_s,
                              u"no quedan"_s,     u"se acabo"_s,   u"se acabaron"_s, u"acabo"_s,
                              u"agotado"_s,       u"agotada"_s,    u"agotados"_s,    u"agotadas"_s,
                              u"se agoto"_s,      u"se termino"_s, u"sin"_s,         u"falta"_s};
const QStringList kDisponible = {u"ya hay"_s,     u"ya llego"_s, u"llego"_s,    u"llegaron"_s,
                                 u"volvio"_s,     u"de nuevo"_s, u"otra vez"_s, u"disponible"_s,
                                 u"ya tenemos"_s, u"hay"_s,      u"surtimos"_s};

// The spaces on both sides keep "sin" from matching inside "sincero".
bool contiene(const QString& plegado, const QString& frase) {
    return plegado.contains(u' ' + frase + u' ');
}

// True for sold out, false for available again, nothing when no phrase is found. The one result
// applies to every item the message names.
std::optional<bool> intencion(const QString& plegado) {
    for (const QString& f : kAgotado) {
        if (contiene(plegado, f)) {
            return true;
        }
    }
    for (const QString& f : kDisponible) {
        if (contiene(plegado, f)) {
            return false;
        }
    }
    return std::nullopt;
}

struct Candidato {
    std::string tipo;
    std::string id;
    QString nombre;
    // Folded names that must all appear: one, or a product's and its size's.
    QStringList partes;
    // Length of the folded name, the sort key: "pizza" and "grande" give 5 + 6 + 1 = 12.
    qsizetype largo = 0;
};

// Marks the first free whole-word span of `parte`; false when there is none.
bool tomar(const QString& plegado, std::vector<bool>& usado, const QString& parte,
           std::vector<std::pair<qsizetype, qsizetype>>& tramos) {
    // Only records the span in `tramos`; `usado` stays as it is until the caller knows that all
    // parts were found.
    const QString buscado = u' ' + parte + u' ';
    // Moves on by one character, so the space that ends one occurrence can also begin the next.
    for (qsizetype desde = plegado.indexOf(buscado); desde >= 0; desde = plegado.indexOf(buscado, desde + 1)) {
        const qsizetype inicio = desde + 1;
        const qsizetype fin = inicio + parte.size();
        if (std::none_of(usado.begin() + inicio, usado.begin() + fin, [](bool u) { return u; })) {
            tramos.emplace_back(inicio, fin);
            return true;
        }
    }
    return false;
}

std::vector<Candidato> candidatos(const Json& catalogo) {
    std::vector<Candidato> todos;
    for (const Json& p : lista(catalogo, "productos")) {
        const QString nombre = texto(p, "nombre");
        const QString producto = plegar(nombre).trimmed();
        // A product without a usable name or id is skipped together with its variants.
        if (producto.isEmpty() || texto(p, "id").isEmpty()) {
            continue;
        }
        todos.push_back({"producto", texto(p, "id").toStdString(), nombre, {producto}, producto.size()});
        for (const Json& v : lista(p, "variantes")) {
            const QString variante = plegar(texto(v, "nombre")).trimmed();
            if (!variante.isEmpty() && !texto(v, "id").isEmpty()) {
                todos.push_back({"variante",
                                 texto(v, "id").toStdString(),
                                 nombre + u' ' + texto(v, "nombre"),
                                 {producto, variante},
                                 producto.size() + variante.size() + 1});
            }
        }
    }
    for (const Json& g : lista(catalogo, "modificadores")) {
        for (const Json& o : lista(g, "opciones")) {
            const QString opcion = plegar(texto(o, "nombre")).trimmed();
            if (!opcion.isEmpty() && !texto(o, "id").isEmpty()) {
                todos.push_back(
                    {"modificador", texto(o, "id").toStdString(), texto(o, "nombre"), {opcion}, opcion.size()});
            }
        }
    }
    // Longest first, so "coca light" claims its words before "coca" can match inside them. The
    // stable sort keeps catalogue order between equal lengths.
    std::stable_sort(todos.begin(), todos.end(),
                     [](const Candidato& a, const Candidato& b) { return a.largo > b.largo; });
    return todos;
}

} // namespace

Json StockChat::responder(const Json& data) {
    const QString plegado = plegar(texto(data, "message"));
    const auto agotado = intencion(plegado);
    // One flag per character of the folded message, at the same indexes as the spans.
    std::vector<bool> usado(static_cast<std::size_t>(plegado.size()), false);
    Json cambios = Json::array();
    QStringList nombres;
    const auto catalogo = data.find("catalog");
    for (const Candidato& c : candidatos(catalogo != data.end() ? *catalogo : Json::object())) {
        // Without an intent there is nothing to propose, and past the limit further matches are
        // dropped.
        if (!agotado || cambios.size() >= kMaxCambios) {
            break;
        }
        std::vector<std::pair<qsizetype, qsizetype>> tramos;
        // For "pizza grande" the variant takes both words and the product "pizza" then finds none
        // free. For "pizza" alone the variant fails on "grande", marks nothing, and the product
        // matches.
        const bool todas = std::all_of(c.partes.begin(), c.partes.end(),
                                       [&](const QString& parte) { return tomar(plegado, usado, parte, tramos); });
        if (!todas) {
            continue;
        }
        for (const auto& [inicio, fin] : tramos) {
            std::fill(usado.begin() + inicio, usado.begin() + fin, true);
        }
        cambios.push_back({{"tipo", c.tipo},
                           {"id", c.id},
                           {"accion", *agotado ? "desactivado" : "activado"},
                           {"nombre", c.nombre.toStdString()}});
        nombres << c.nombre;
    }
    QString respuesta;
    // The intent is tested first, because without one `cambios` is empty too and the reply would
    // wrongly blame the catalogue.
    if (!agotado) {
        respuesta = QStringLiteral("Dime qué se acabó o qué volvió a estar disponible, por ejemplo: "
                                   "\"Se acabó la salsa búfalo\".");
    } else if (cambios.empty()) {
        respuesta = QStringLiteral("No encontré ese producto, tamaño o ingrediente en tu catálogo. Escríbelo como "
                                   "aparece en el menú.");
    } else {
        respuesta =
            (*agotado ? QStringLiteral("Marcaré como agotado: ") : QStringLiteral("Marcaré como disponible: ")) +
            nombres.join(QStringLiteral(", ")) + QStringLiteral(". Confirma para aplicar los cambios.");
    }
    // `propuesta_cambios` is present in every reply, as an empty array when nothing matched.
    return {{"data", {{"respuesta", respuesta.toStdString()}, {"propuesta_cambios", cambios}}}};
}

} // namespace korvel::localplatform
