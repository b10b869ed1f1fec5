/*
 * Keeps the partner list in memory in step with the repository: each operation runs the repository
 * call in the background, and its continuation applies the result to the list or records the
 * error. Listeners are notified before the caller's callback runs, so that callback finds the
 * state already updated. A generation counter ties a load to the session in which it began.
 */
#include "app/presentation/providers/socios_provider.h"

#include "app/presentation/providers/en_segundo_plano.h"

#include <algorithm>

namespace korvel::ui {

SociosProvider::SociosProvider(std::shared_ptr<domain::SociosRepository> repository, QObject* parent)
    : QObject(parent), _repository(std::move(repository)) {}

void SociosProvider::cargarSocios(const QString& idNegocio, std::function<void()> listo) {
    _error.reset();
    emit changed();
    // Taken before the work starts: if limpiar raises the counter from 0 to 1 meanwhile, this load
    // still holds 0 and its result or error is discarded.
    const quint64 gen = _generacion;
    enSegundoPlano(
        this, [repo = _repository, idNegocio] { return repo->getSocios(idNegocio); },
        [this, gen, listo = std::move(listo)](Resultado<std::vector<domain::SocioNegocio>> r) {
            if (gen == _generacion) {
                if (r.ok()) {
                    _socios = std::move(*r.valor);
                    _error.reset();
                } else {
                    _error = r.error;
                }
                emit changed();
            }
            // Outside the generation check, so a caller waiting on a discarded load is still
            // released.
            if (listo) {
                listo();
            }
        });
}

void SociosProvider::guardarSocio(const domain::SocioNegocio& socio, Listo listo) {
    _error.reset();
    // Decided from the id as passed in and carried to the continuation, which must know whether to
    // append or replace.
    const bool nuevo = socio.idSocio.isEmpty();
    enSegundoPlano(
        this,
        [repo = _repository, socio, nuevo] { return nuevo ? repo->crearSocio(socio) : repo->actualizarSocio(socio); },
        [this, nuevo, listo = std::move(listo)](Resultado<domain::SocioNegocio> r) {
            if (!r.ok()) {
                _error = r.error;
                emit changed();
                if (listo) {
                    listo(false);
                }
                return;
            }
            const domain::SocioNegocio& guardado = *r.valor;
            if (nuevo) {
                // Sorted in a copy, so the held list is replaced only once it is complete and in
                // order.
                auto copia = _socios;
                copia.push_back(guardado);
                domain::ordenarPorNombre(copia);
                _socios = std::move(copia);
                _socioGuardado = guardado;
            } else {
                // No sorting here: a renamed partner keeps its position, and an id absent from the
                // list adds nothing.
                for (auto& s : _socios) {
                    if (s.idSocio == guardado.idSocio) {
                        s = guardado;
                    }
                }
                if (_socioGuardado && _socioGuardado->idSocio == guardado.idSocio) {
                    _socioGuardado = guardado;
                }
            }
            emit changed();
            if (listo) {
                listo(true);
            }
        });
}

void SociosProvider::eliminarSocio(const QString& idSocio, Listo listo) {
    _error.reset();
    enSegundoPlano(
        this, [repo = _repository, idSocio] { repo->eliminarSocio(idSocio); },
        [this, idSocio, listo = std::move(listo)](Resultado<std::monostate> r) {
            if (r.ok()) {
                // Removed only after the repository succeeded, so a failed deletion leaves the
                // partner listed.
                std::erase_if(_socios, [&](const domain::SocioNegocio& s) { return s.idSocio == idSocio; });
                if (_socioGuardado && _socioGuardado->idSocio == idSocio) {
                    _socioGuardado.reset();
                }
            } else {
                _error = r.error;
            }
            emit changed();
            if (listo) {
                listo(r.ok());
            }
        });
}

void SociosProvider::limpiar() {
    // Invalidates loads still in flight, whose late answers would otherwise refill the list
    // emptied below.
    ++_generacion;
    _socios.clear();
    _socioGuardado.reset();
    _error.reset();
    emit changed();
}

} // namespace korvel::ui
