/*
 * Works out, without any widget, what the group dialogs start from and what they store. The
 * functions keep no state: each takes the ledger's groups or the edited group and returns a value,
 * except `ajustarTransferencia`, which corrects the caller's pair in place. The transfer dialog
 * calls that one first and then asks `destinosTransferencia` for the list that fits the corrected
 * origin.
 */
#include "app/presentation/screens/erp/grupos/reglas_grupos.h"

#include "app/core/utils/erp_icon_helper.h"

#include <algorithm>
#include <cmath>

namespace korvel::ui::erp {

using domain::GrupoNegocio;

namespace {

// A missing key or a value that is not a list gives an empty result. Entries that are not strings
// are kept as their JSON text, so ["a", 7] becomes "a" and "7".
QStringList textosDe(const nlohmann::ordered_json& filtro, const char* clave) {
    QStringList salida;
    const auto it = filtro.find(clave);
    if (it == filtro.end() || !it->is_array()) {
        return salida;
    }
    for (const auto& v : *it) {
        salida << (v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString::fromStdString(v.dump()));
    }
    return salida;
}

} // namespace

QString colorInicialGrupo(const std::optional<GrupoNegocio>& editado) {
    if (editado && !editado->color.isEmpty()) {
        return editado->color;
    }
    return QString::fromLatin1(core::kColorErpInicial);
}

QString iconoInicialGrupo(const std::optional<GrupoNegocio>& editado) {
    if (editado && editado->icono && !editado->icono->isEmpty()) {
        return *editado->icono;
    }
    return QStringLiteral("store");
}

GrupoNegocio grupoAGuardar(const std::optional<GrupoNegocio>& editado, const QString& idNegocio, const QString& nombre,
                           const QString& color, const QString& icono, std::size_t gruposEnLibro) {
    GrupoNegocio g;
    g.idGrupo = editado ? editado->idGrupo : QString();
    g.idNegocio = idNegocio;
    g.nombre = nombre;
    g.color = color;
    g.icono = icono;
    // A new group in a ledger of three gets order 4; an edited one stays where it was.
    g.orden = editado ? editado->orden : static_cast<int>(gruposEnLibro) + 1;
    g.balance = editado ? editado->balance : 0.0;
    g.activo = true;
    if (editado) {
        g.filtroCatalogo = editado->filtroCatalogo;
        // Stored already: an edit, never a create.
        g.creadoEn = editado->creadoEn;
    }
    return g;
}

SeleccionCatalogo seleccionCatalogoInicial(const GrupoNegocio& grupo) {
    SeleccionCatalogo s;
    if (grupo.filtroCatalogo && grupo.filtroCatalogo->is_object()) {
        s.categorias = textosDe(*grupo.filtroCatalogo, "categorias");
        s.productos = textosDe(*grupo.filtroCatalogo, "productos");
    }
    return s;
}

void ajustarTransferencia(ParTransferencia& par, const std::vector<GrupoNegocio>& grupos) {
    // Leaves the pair untouched while there are no groups, and guarantees that `front()` below has
    // an element.
    if (grupos.empty()) {
        return;
    }
    // A group deleted meanwhile is no longer a choice.
    const auto existe = [&grupos](const std::optional<QString>& id) {
        return id &&
               std::any_of(grupos.begin(), grupos.end(), [&id](const GrupoNegocio& g) { return g.idGrupo == *id; });
    };
    // The origin is settled first because the destination is compared with it. With groups A, B,
    // C, a vanished origin and destination A, the origin becomes A, which then pushes the
    // destination on to B.
    if (!existe(par.origen)) {
        par.origen = grupos.front().idGrupo;
    }
    if (!existe(par.destino)) {
        par.destino.reset();
    }
    if (!par.destino || par.destino == par.origen) {
        // Cleared before the search, so a single group leaves no destination rather than one equal
        // to the origin.
        par.destino.reset();
        for (const auto& g : grupos) {
            if (g.idGrupo != *par.origen) {
                par.destino = g.idGrupo;
                break;
            }
        }
    }
}

double montoTransferencia(const QString& texto) {
    const QString limpio = texto.trimmed();
    // Lets through only the characters of a plain number, which keeps out words such as "inf" and
    // "nan". "1e3" reads as 1000 and "-5" as -5; refusing a negative is left to the caller.
    for (const QChar c : limpio) {
        if (!c.isDigit() && c != u'.' && c != u'-' && c != u'+' && c != u'e' && c != u'E') {
            return 0.0;
        }
    }
    bool ok = false;
    const double valor = limpio.toDouble(&ok);
    return ok && std::isfinite(valor) ? valor : 0.0;
}

std::vector<GrupoNegocio> destinosTransferencia(const std::vector<GrupoNegocio>& grupos,
                                                const std::optional<QString>& origen) {
    std::vector<GrupoNegocio> salida;
    for (const auto& g : grupos) {
        // Without an origin every group is offered.
        if (!origen || g.idGrupo != *origen) {
            salida.push_back(g);
        }
    }
    return salida;
}

} // namespace korvel::ui::erp
