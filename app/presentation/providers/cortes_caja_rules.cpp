/*
 * Decides, from lists of register cuts, which cut is the user's own, which one the screens focus
 * on and which one operations are booked on. The functions hold no state of their own:
 * aplicarLista writes its conclusions into the caller's EstadoCortes, and the corteOperativo
 * functions later read them back. Test cuts are kept apart from regular ones almost everywhere,
 * because they must not make the business look open. fusionarCola, idsAbiertos and cierresRemotos
 * work on plain lists and id sets, before or beside that state.
 */
#include "app/presentation/providers/cortes_caja_rules.h"

#include <algorithm>

namespace korvel::ui::cortes_caja_rules {

namespace {

// Returns a copy of the first match, so the result stays valid after the list is replaced.
std::optional<CorteCaja> primero(const std::vector<CorteCaja>& lista, const auto& condicion) {
    const auto it = std::find_if(lista.begin(), lista.end(), condicion);
    return it == lista.end() ? std::nullopt : std::optional<CorteCaja>(*it);
}

// A watched user wins; the owner of the own cut is used only when nobody is being watched.
QString usuarioDeReferencia(const EstadoCortes& estado, const std::optional<QString>& usuarioVigilado) {
    if (usuarioVigilado) {
        return *usuarioVigilado;
    }
    return estado.corteActivo ? estado.corteActivo->idUsuario : QString();
}

} // namespace

std::vector<CorteCaja> fusionarCola(const std::vector<CorteCaja>& lista, const std::vector<CorteCaja>& cola,
                                    const QString& idNegocio) {
    std::vector<CorteCaja> resultado = lista;
    QSet<QString> ids;
    for (const CorteCaja& corte : lista) {
        ids.insert(corte.idCorte);
    }
    // Closed ids are gathered first and erased after the loop, so a cut queued both open and
    // closed is dropped whatever the order. With lista [A, B] and cola [A closed, C open for this
    // business], the result is [B, C].
    QSet<QString> cerrados;
    for (const CorteCaja& enCola : cola) {
        if (enCola.idCorte.isEmpty()) {
            continue;
        }
        if (!estaAbierto(enCola)) {
            cerrados.insert(enCola.idCorte);
        } else if (enCola.idNegocio == idNegocio && !ids.contains(enCola.idCorte)) {
            resultado.push_back(enCola);
            // Recording the id here keeps a second queued copy of the same cut from being added
            // twice.
            ids.insert(enCola.idCorte);
        }
    }
    std::erase_if(resultado, [&](const CorteCaja& corte) { return cerrados.contains(corte.idCorte); });
    return resultado;
}

std::vector<CorteCaja> regulares(const std::vector<CorteCaja>& lista) {
    std::vector<CorteCaja> resultado;
    std::copy_if(lista.begin(), lista.end(), std::back_inserter(resultado),
                 [](const CorteCaja& corte) { return estaAbierto(corte) && !esPrueba(corte); });
    return resultado;
}

Aplicado aplicarLista(EstadoCortes& estado, const std::vector<CorteCaja>& lista, const QString& usuario) {
    const std::vector<CorteCaja> lista_regular = regulares(lista);
    // The own cut is sought in the whole list, so a user's own test cut counts as theirs although
    // it leaves hayCajaAbiertaNegocio false.
    const std::optional<CorteCaja> propio =
        primero(lista, [&](const CorteCaja& corte) { return corte.idUsuario == usuario && estaAbierto(corte); });
    estado.corteActivo = propio;
    estado.hayCajaAbiertaNegocio = !lista_regular.empty();
    estado.cortesActivos = lista;

    std::optional<CorteCaja> enFoco;
    if (propio) {
        estado.focusedUsuarioId = usuario;
        estado.focusedCorte = propio;
        enFoco = propio;
    } else {
        std::optional<CorteCaja> foco;
        if (estado.focusedUsuarioId) {
            foco = primero(lista_regular,
                           [&](const CorteCaja& corte) { return corte.idUsuario == *estado.focusedUsuarioId; });
        }
        // The focus stays with the same user while they have an open regular cut; otherwise it
        // moves to the first one in the list.
        if (!foco && !lista_regular.empty()) {
            foco = lista_regular.front();
        }
        // With no regular cut left, the focused user id is kept while focusedCorte empties, so a
        // later list can bring the focus back to that user.
        if (foco || !estado.focusedUsuarioId) {
            estado.focusedUsuarioId = foco ? std::optional<QString>(foco->idUsuario) : std::nullopt;
        }
        estado.focusedCorte = foco;
        enFoco = foco;
    }

    if (!enFoco) {
        estado.corteSeleccionado.reset();
    } else {
        // Someone with an own cut may keep any listed cut chosen, test cuts included; without one,
        // only an open regular cut can stay chosen.
        const std::vector<CorteCaja>& donde = propio ? lista : lista_regular;
        const bool sigue =
            estado.corteSeleccionado && std::any_of(donde.begin(), donde.end(), [&](const CorteCaja& corte) {
                return corte.idCorte == estado.corteSeleccionado->idCorte;
            });
        if (!sigue) {
            estado.corteSeleccionado = enFoco;
        }
    }
    return Aplicado{propio.has_value() || !lista_regular.empty(), enFoco};
}

IdsAbiertos idsAbiertos(const std::vector<CorteCaja>& lista) {
    IdsAbiertos ids;
    for (const CorteCaja& corte : lista) {
        if (estaAbierto(corte)) {
            (esPrueba(corte) ? ids.pruebas : ids.regulares).insert(corte.idCorte);
        }
    }
    return ids;
}

// Only disappearances count: going from {A, B} to {B, C} reports a closure because A is gone,
// while the new C is ignored. An empty earlier set never reports one.
CierresRemotos cierresRemotos(const IdsAbiertos& antes, const IdsAbiertos& ahora) {
    auto falta = [](const QSet<QString>& previos, const QSet<QString>& nuevos) {
        return std::any_of(previos.begin(), previos.end(), [&](const QString& id) { return !nuevos.contains(id); });
    };
    return CierresRemotos{falta(antes.regulares, ahora.regulares), falta(antes.pruebas, ahora.pruebas)};
}

// Tries the own cut, then the chosen or first regular cut as an administrator would, and last the
// reference user's open test cut.
std::optional<CorteCaja> corteOperativo(const EstadoCortes& estado, const std::optional<QString>& usuarioVigilado) {
    if (estado.corteActivo) {
        return estado.corteActivo;
    }
    if (auto elegido = corteOperativoParaRol(estado, true)) {
        return elegido;
    }
    const QString usuario = usuarioDeReferencia(estado, usuarioVigilado);
    return primero(estado.cortesActivos, [&](const CorteCaja& corte) {
        return estaAbierto(corte) && esPrueba(corte) && corte.idUsuario == usuario;
    });
}

std::optional<CorteCaja> corteOperativoParaRol(const EstadoCortes& estado, bool esAdministrador) {
    if (estado.corteActivo) {
        return estado.corteActivo;
    }
    if (!esAdministrador) {
        return std::nullopt;
    }
    // The chosen cut is a stored copy, so it is looked up again by id to return the current data;
    // if it has left the list, the first open regular cut is used.
    if (estado.corteSeleccionado) {
        if (auto fresco = primero(estado.cortesActivos, [&](const CorteCaja& corte) {
                return corte.idCorte == estado.corteSeleccionado->idCorte;
            })) {
            return fresco;
        }
    }
    return primero(estado.cortesActivos, [](const CorteCaja& corte) { return estaAbierto(corte) && !esPrueba(corte); });
}

bool tieneCajaActivaSuperAdmin(const EstadoCortes& estado, const std::optional<QString>& usuarioVigilado) {
    const QString usuario = usuarioDeReferencia(estado, usuarioVigilado);
    return std::any_of(estado.cortesActivos.begin(), estado.cortesActivos.end(), [&](const CorteCaja& corte) {
        return estaAbierto(corte) && esPrueba(corte) && corte.idUsuario == usuario;
    });
}

bool esErrorDeAutorizacion(const QString& texto) {
    // The text is uppercased once, so the markers below must be written in capitals to match.
    const QString mayusculas = texto.toUpper();
    for (const char* marca : {"42501", "PERMISSION DENIED", "PGRST301", "PGRST302", "JWT"}) {
        if (mayusculas.contains(QLatin1String(marca))) {
            return true;
        }
    }
    return false;
}

} // namespace korvel::ui::cortes_caja_rules
