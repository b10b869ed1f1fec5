/*
 * Works out how a kitchen ticket must look after an order is edited. The previous lines become a
 * pool of prepared and pending quantities, read from the old ticket where it has them. Each stored
 * line is then paired with the edited line it came from and with at most one pool entry, and the
 * difference in quantity decides which parts are written and with which flags. Pool entries that
 * no stored line claimed are written last as cancelled, so that step must follow the pairing.
 * Signatures link lines whose ids do not match.
 */
#include "app/data/models/kds/kds_diff_helper.h"

#include "app/core/json/json_read.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

namespace korvel::data {

using core::json::Json;
namespace cj = core::json;

namespace {

// What the kitchen had of one previous line.
struct OldPoolEntry {
    // The two quantities add up to the previous line's quantity. Once usado is set the entry
    // belongs to one stored line and cannot be matched again; entries still unset at the end are
    // the removed lines.
    QString id;
    int preparado = 0;
    int pendiente = 0;
    bool usado = false;
    int total() const { return preparado + pendiente; }
};

int cantidadDe(const Json& item, int siFalta) {
    const auto* qty = cj::find(item, "qty");
    if (qty == nullptr || !qty->is_number()) {
        return siFalta;
    }
    return qty->is_number_integer() ? static_cast<int>(qty->get<qint64>())
                                    : static_cast<int>(std::trunc(qty->get<double>()));
}

bool preparadoDe(const Json& item) {
    return cj::trueOnly(item, "preparado");
}

QString recortado(const std::optional<QString>& texto) {
    return texto ? texto->trimmed() : QString();
}

// Keys in order of first use, each with its queue.
template <typename T>
class Cubetas {
public:
    // Creates the queue when the key is new. The reference stays good while more keys are added,
    // because growing a deque at its end does not move its elements.
    std::deque<T>& de(const QString& clave) {
        const auto it = _indice.find(clave);
        if (it != _indice.end()) {
            return _cubetas[it->second].second;
        }
        _indice.emplace(clave, _cubetas.size());
        _cubetas.emplace_back(clave, std::deque<T>{});
        return _cubetas.back().second;
    }
    // Gives null for an unknown key and creates nothing, so lookups do not add empty queues to the
    // order that todas walks.
    std::deque<T>* buscar(const QString& clave) {
        const auto it = _indice.find(clave);
        return it == _indice.end() ? nullptr : &_cubetas[it->second].second;
    }
    std::deque<std::pair<QString, std::deque<T>>>& todas() { return _cubetas; }

private:
    std::map<QString, std::size_t> _indice;
    std::deque<std::pair<QString, std::deque<T>>> _cubetas;
};

} // namespace

// Options are sorted so that the same choices picked in another order give the same signature, and
// each one uses its id or, if that is blank, its name. Quantity is left out, so a line keeps its
// signature when only its quantity changes. Product "p1" with options "b" and "a", note " sin sal
// " and no variant, weight or unit gives "p1||a,b|sin sal||pieza".
QString KdsDiffHelper::makeSig(const domain::DetalleVentaDraft& linea) {
    QStringList claves;
    for (const auto& opcion : linea.opciones) {
        QString clave;
        if (const auto* id = cj::find(opcion, "id"); !cj::isAbsent(id)) {
            clave = cj::textForm(*id).trimmed();
        }
        if (clave.isEmpty()) {
            if (const auto* nombre = cj::find(opcion, "nombre"); !cj::isAbsent(nombre)) {
                clave = cj::textForm(*nombre).trimmed();
            }
        }
        claves.append(clave);
    }
    std::sort(claves.begin(), claves.end()); // QString orders by UTF-16 code unit
    const QString peso = linea.pesoGramos ? QString::number(*linea.pesoGramos, 'f', 3) : QString();
    const QString unidad = linea.unidadMedida ? linea.unidadMedida->trimmed() : QStringLiteral("pieza");
    return QStringList{
        linea.idProducto, linea.idVariante.value_or(QString()), claves.join(u','), recortado(linea.notas), peso, unidad}
        .join(u'|');
}

KdsEditDiffResult KdsDiffHelper::computeEditDiff(const LineasKds& anteriores,
                                                 const std::vector<domain::DetalleVentaDraft>& editadas,
                                                 bool modoImpresora, domain::EstadoPedido estadoAnterior,
                                                 const std::optional<Json>& ticketAnterior,
                                                 const domain::Venta& guardada) {
    using domain::EstadoPedido;
    KdsEditDiffResult r;
    // Items keep the order of writing, while states are held by key: a second write with the same
    // key would add another item but replace the first one's state.
    auto escribir = [&r](const QString& clave, const domain::DetalleVentaDraft& linea, EstadoItemKds estado) {
        r.items.emplace_back(clave, linea);
        r.estados[clave] = estado;
    };

    // Step 1: the pool of what the kitchen had.
    const Json* itemsPrevios = nullptr;
    if (ticketAnterior && ticketAnterior->is_object()) {
        if (const auto* items = cj::find(*ticketAnterior, "items"); items != nullptr && items->is_object()) {
            itemsPrevios = items;
        }
    }
    // Only used for lines the old ticket has no item for: with no record to read, the order's
    // state or printer mode decides whether the whole quantity counts as prepared or as pending.
    const bool todoPreparado =
        modoImpresora || estadoAnterior == EstadoPedido::preparado || estadoAnterior == EstadoPedido::entregado;
    std::vector<OldPoolEntry> pool;
    pool.reserve(anteriores.size());
    std::map<QString, std::size_t> poolPorId;
    Cubetas<std::size_t> poolPorFirma;
    for (const auto& [id, linea] : anteriores) {
        const int q = linea.cantidad;
        OldPoolEntry entrada{id};
        const Json* item = itemsPrevios ? cj::find(*itemsPrevios, id.toStdString()) : nullptr;
        if (item == nullptr || !item->is_object()) {
            entrada.preparado = todoPreparado ? q : 0;
        } else {
            const int t = cantidadDe(*item, q);
            // What is not prepared counts as pending, whatever the ticket says: the quantity bounds both.
            int p = preparadoDe(*item) ? t : 0;
            // A previous edit may have split the line in two, so the prepared amount is the sum of
            // both parts. With a quantity of 5, a main item of 3 prepared and an extra of 2 not
            // prepared, p is 3 and 2 stay pending.
            if (const auto* extra = cj::find(*itemsPrevios, (id + QStringLiteral("_extra")).toStdString());
                extra != nullptr && extra->is_object() && preparadoDe(*extra)) {
                p += cantidadDe(*extra, 0);
            }
            // The cap keeps pendiente from going negative: 4 prepared on the ticket against a line
            // of 3 gives 3 prepared and 0 pending.
            entrada.preparado = std::min(p, q);
        }
        entrada.pendiente = q - entrada.preparado;
        poolPorId[id] = pool.size();
        // Both indexes hold the position this entry is about to take, so they must be filled
        // before the push.
        poolPorFirma.de(makeSig(linea)).push_back(pool.size());
        pool.push_back(entrada);
    }

    // Step 2: the edited lines by id and by signature.
    std::map<QString, std::size_t> editadasPorId;
    Cubetas<std::size_t> editadasPorFirma;
    for (std::size_t i = 0; i < editadas.size(); ++i) {
        if (editadas[i].idDetalle && !editadas[i].idDetalle->isEmpty()) {
            editadasPorId[*editadas[i].idDetalle] = i;
        }
        // Lines with an id are filed here too, because the stored line may carry a different id
        // and then has to be found by its contents.
        editadasPorFirma.de(makeSig(editadas[i])).push_back(i);
    }
    // Takes a paired line out of its signature queue, so that a later stored line with the same
    // contents is matched to another one.
    auto sacarDeCubeta = [&](std::size_t indice) {
        if (auto* cubeta = editadasPorFirma.buscar(makeSig(editadas[indice]))) {
            std::erase(*cubeta, indice);
        }
    };

    // Step 3: the stored lines.
    const auto& guardadas = guardada.detalles;
    for (std::size_t i = 0; i < guardadas.size(); ++i) {
        const auto& l = guardadas[i];
        const QString d = l.idDetalle;
        const int h = l.cantidad;
        std::optional<std::size_t> emparejada;
        if (const auto it = editadasPorId.find(d); it != editadasPorId.end()) {
            emparejada = it->second;
            editadasPorId.erase(it);
        } else {
            // The id is unknown, so the line is recognised by product, variant, quantity and
            // trimmed note. Queues are tried in the order their signatures first appeared, so the
            // earliest one with a match wins. If none matches, the edited line at the same
            // position is taken.
            const QString producto = l.idProducto.value_or(QString());
            const QString variante = l.idVariante.value_or(QString());
            const QString nota = recortado(l.notasCocina);
            for (auto& [firma, cubeta] : editadasPorFirma.todas()) {
                const auto it2 = std::find_if(cubeta.begin(), cubeta.end(), [&](std::size_t k) {
                    const auto& e = editadas[k];
                    return e.idProducto == producto && e.idVariante.value_or(QString()) == variante &&
                           e.cantidad == h && recortado(e.notas) == nota;
                });
                if (it2 != cubeta.end()) {
                    emparejada = *it2;
                    break;
                }
            }
            if (!emparejada && i < editadas.size()) {
                emparejada = i;
            }
        }
        if (!emparejada) {
            continue;
        }
        sacarDeCubeta(*emparejada);
        const auto& e = editadas[*emparejada];

        // The written line mixes two sources: id, quantity and prices come from the order as
        // stored, the descriptive fields from the edited line. Weight and unit prefer the stored
        // value and fall back to the edited one.
        domain::DetalleVentaDraft m;
        m.idDetalle = d;
        m.idProducto = e.idProducto;
        m.idCategoria = e.idCategoria;
        m.idVariante = e.idVariante;
        m.opciones = e.opciones;
        m.notas = e.notas;
        m.nombreProducto = e.nombreProducto;
        m.nombreVariante = e.nombreVariante;
        m.costoOriginal = e.costoOriginal;
        m.precioOriginal = e.precioOriginal;
        m.cantidad = h;
        m.precioUnitario = l.precioUnitario;
        m.subtotal = l.subtotal;
        m.pesoGramos = l.pesoGramos ? l.pesoGramos : e.pesoGramos;
        m.unidadMedida = l.unidadMedida ? l.unidadMedida : e.unidadMedida;

        OldPoolEntry* entrada = nullptr;
        const QString firma = makeSig(m);
        // The id is tried first, since it is the surest link to what the kitchen had. Only when it
        // is unknown or its entry is taken does the signature decide, oldest entry first.
        if (const auto it = poolPorId.find(d); it != poolPorId.end() && !pool[it->second].usado) {
            entrada = &pool[it->second];
            if (auto* cubeta = poolPorFirma.buscar(firma)) {
                std::erase(*cubeta, it->second);
            }
        } else if (auto* cubeta = poolPorFirma.buscar(firma)) {
            while (!cubeta->empty()) {
                const std::size_t k = cubeta->front();
                cubeta->pop_front();
                // An entry claimed by id may still sit in this queue: it was filed under its old
                // signature, and the erase above looks only under the new one, which differs if,
                // say, the note was edited.
                if (!pool[k].usado) {
                    entrada = &pool[k];
                    break;
                }
            }
        }
        if (entrada != nullptr) {
            entrada->usado = true;
        }

        // In printer mode a non-local order is written whole, as prepared and without split parts
        // or overrides. Only the two result flags reflect the change: from a previous total of 3,
        // a stored 4 sets agregado and a stored 2 sets prioridad.
        if (modoImpresora && guardada.tipoEntrega != domain::TipoEntrega::local) {
            escribir(d, m, EstadoItemKds{false, false, true, std::nullopt});
            if (entrada == nullptr || h > entrada->total()) {
                r.agregado = true;
            }
            if (entrada != nullptr && h < entrada->total()) {
                r.prioridad = true;
            }
            continue;
        }
        if (entrada == nullptr) {
            escribir(d, m, EstadoItemKds{false, true, false, std::nullopt});
            r.agregado = true;
            continue;
        }
        // From here h is the new quantity and t the old one, made of mm prepared and o pending.
        // The cases below split h so that prepared units keep their mark.
        const int mm = entrada->preparado;
        const int o = entrada->pendiente;
        const int t = mm + o;
        const QString extra = d + QStringLiteral("_extra");
        const QString canc = QStringLiteral("canc_") + d;
        if (h == t) {
            // One part is enough when all units share a state. With 2 prepared and 1 pending, the
            // line is written as 2 prepared plus an extra of 1. A total of 0 is not marked
            // prepared.
            if (mm == 0 || o == 0) {
                escribir(d, m, EstadoItemKds{false, false, o == 0 && t > 0, std::nullopt});
            } else {
                escribir(d, m, EstadoItemKds{false, false, true, mm});
                escribir(extra, m, EstadoItemKds{false, true, false, o});
            }
        } else if (h > t) {
            // Nothing was prepared, so the known units stay unmarked and only the increase is new:
            // from 2 to 5 gives 2 and an extra of 3.
            if (mm == 0) {
                escribir(d, m, EstadoItemKds{false, false, false, t});
                escribir(extra, m, EstadoItemKds{false, true, false, h - t});
            } else {
                // The extra holds the pending units together with the new ones: 2 prepared and 1
                // pending raised to 5 gives 2 prepared and an extra of 3.
                escribir(d, m, EstadoItemKds{false, false, true, mm});
                escribir(extra, m, EstadoItemKds{false, true, false, h - mm});
            }
            r.agregado = true;
        } else {
            // Lowering cancels pending units before prepared ones. With 3 prepared and 1 pending
            // cut to 2, the line shows 2 prepared and 2 cancelled. With 1 prepared and 3 pending
            // cut to 3, it shows 1 prepared, an extra of 2 and 1 cancelled.
            if (mm >= h) {
                escribir(d, m, EstadoItemKds{false, false, true, h});
            } else if (mm > 0) {
                escribir(d, m, EstadoItemKds{false, false, true, mm});
                escribir(extra, m, EstadoItemKds{false, false, false, h - mm});
            } else {
                escribir(d, m, EstadoItemKds{false, false, false, h});
            }
            escribir(canc, m, EstadoItemKds{true, false, false, t - h});
            r.prioridad = true;
        }
    }

    // Step 4: lines removed altogether.
    std::size_t k = 0;
    for (const auto& [id, linea] : anteriores) {
        // The pool has one entry per previous line, pushed in this same order, so a running index
        // pairs them. The increment has to come before the continue or the two would drift apart.
        const auto& entrada = pool[k++];
        if (entrada.usado) {
            continue;
        }
        // If the id is already a key in the result, the prefix keeps this cancelled state from
        // overwriting that item's state.
        const bool yaEsta = std::any_of(r.items.begin(), r.items.end(), [&](const auto& p) { return p.first == id; });
        escribir(yaEsta ? QStringLiteral("canc_") + id : id, linea, EstadoItemKds{true, false, false, entrada.total()});
        r.prioridad = true;
    }

    // Step 5.
    if (r.agregado &&
        (!ticketAnterior || estadoAnterior == EstadoPedido::preparado || estadoAnterior == EstadoPedido::entregado)) {
        // An addition alone does not raise priority while a previous ticket exists and the order
        // is neither prepared nor delivered.
        r.prioridad = true;
    }
    return r;
}

} // namespace korvel::data
