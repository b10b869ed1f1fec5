/*
 * Carries the preview's edits to storage in two stages: dirty group drafts first, then the product
 * through the form. The group stage is a chain in which the end of one write starts the next, and
 * both the full save and the sheet's close hang their remaining work on its result. The model's
 * saving flag goes up before that chain and comes down when the work ends or fails. Creating or
 * duplicating a group writes nothing itself: it puts a draft in the model and ties its id to the
 * product, leaving storage to a later commit.
 */
#include "app/presentation/screens/catalogo/widgets/producto_preview_guardado.h"

#include "app/presentation/providers/catalogo/producto_form_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/modificadores_provider.h"
#include "app/presentation/screens/catalogo/widgets/producto_preview_model.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/snack_bar.h"

#include <algorithm>

namespace korvel::ui {

namespace {

const QString kAvisoNombre = QStringLiteral("Escribe el nombre del producto antes de guardar");
const QString kAvisoCampos = QStringLiteral("Revisa los campos requeridos en la configuración");

// Callers that wait for a write hold the widget in a QPointer, so `donde` can be null by then; the
// notice is dropped in that case.
void avisar(QWidget* donde, const QString& texto) {
    if (donde != nullptr) {
        SnackBar::show(donde, texto, SnackBar::Kind::warning, 4000);
    }
}

void fallo(QWidget* donde, const QString& texto) {
    if (donde != nullptr) {
        SnackBar::show(donde, QStringLiteral("Error al guardar: ") + texto, SnackBar::Kind::error);
    }
}

// Compares what a write sent with what the draft holds now. Option order counts, and lists of
// different length are unequal. Both sides come from toEntity, so a space typed after the name or
// a new blank option row doesn't count as a change.
bool mismoGrupo(const domain::GrupoPersonalizacion& a, const domain::GrupoPersonalizacion& b) {
    const auto mismaOpcion = [](const domain::OpcionPersonalizacion& x, const domain::OpcionPersonalizacion& y) {
        return x.id == y.id && x.nombre == y.nombre && x.precioAdicional == y.precioAdicional &&
               x.disponible == y.disponible;
    };
    return a.nombre == b.nombre && a.etiquetaDistintiva == b.etiquetaDistintiva &&
           a.minSelecciones == b.minSelecciones && a.maxSelecciones == b.maxSelecciones &&
           a.permitirRepeticion == b.permitirRepeticion && a.vincularCantidad == b.vincularCantidad &&
           a.activo == b.activo &&
           std::equal(a.opciones.cbegin(), a.opciones.cend(), b.opciones.cbegin(), b.opciones.cend(), mismaOpcion);
}

} // namespace

ProductoPreviewGuardado::ProductoPreviewGuardado(QObject* contexto, ProductoPreviewModel& modelo,
                                                 PreviewDependencias deps)
    : _contexto(contexto), _modelo(modelo), _deps(std::move(deps)) {}

void ProductoPreviewGuardado::commitInlineGroups(Listo listo) {
    commitDesde(_deps.form->estado().idGruposAsignados(), 0, {}, std::move(listo));
}

// Works from index `i` on; `ids` is a copy, so changes to the product's groups during a write
// don't shift the index. With A clean, B dirty and C new and unnamed, A is skipped, B's write
// starts and the call returns; the continuation resumes at 2, C goes to `sinNombre`, and after the
// loop C is taken off the product. If B fails, `listo` gets the error and C stays assigned. With
// nothing to write, `listo` runs before this call returns.
void ProductoPreviewGuardado::commitDesde(std::vector<QString> ids, std::size_t i, std::vector<QString> sinNombre,
                                          Listo listo) {
    for (; i < ids.size(); ++i) {
        InlineGroupDraft* d = _modelo.draft(ids[i]);
        if (d == nullptr || !d->dirty) {
            continue;
        }
        const domain::GrupoPersonalizacion grupo = d->toEntity();
        if (grupo.nombre.isEmpty()) {
            if (d->isNew) {
                sinNombre.push_back(grupo.id);
            }
            continue;
        }
        if (!_deps.modificadores) {
            continue;
        }
        // The provider's list, not `isNew`, decides between editing and adding, so a group added
        // by an earlier commit is edited the next time once it is in that list.
        const auto& lista = _deps.modificadores->gruposActuales();
        const bool conocido = std::any_of(lista.cbegin(), lista.cend(),
                                          [&](const domain::GrupoPersonalizacion& g) { return g.id == grupo.id; });
        auto escritura = conocido ? _deps.modificadores->editarGrupo(grupo) : _deps.modificadores->agregarGrupo(grupo);
        esperarFuturo(_contexto.data(), escritura,
                      [this, ids, i, sinNombre, listo, grupo](const Resultado<std::monostate>& r) {
                          if (!r.ok()) {
                              listo(r.error.isEmpty() ? QStringLiteral("no se pudo guardar el grupo") : r.error);
                              return;
                          }
                          // Edits typed while the write ran keep the draft dirty.
                          if (InlineGroupDraft* hecho = _modelo.draft(grupo.id);
                              hecho != nullptr && mismoGrupo(hecho->toEntity(), grupo)) {
                              hecho->dirty = false;
                          }
                          commitDesde(ids, i + 1, sinNombre, listo);
                      });
        return;
    }
    // Reached when no write is left. Removing the unnamed groups inside the loop would take them
    // off the product even if a later write failed.
    for (const QString& id : sinNombre) {
        _deps.form->toggleGrupo(id);
    }
    if (_deps.modificadores) {
        _deps.form->sincronizarGruposCatalogo(_deps.modificadores->grupos());
    }
    listo(std::nullopt);
}

void ProductoPreviewGuardado::guardarTodo(QWidget* avisos, const std::function<bool()>& validar,
                                          std::function<void(const domain::Producto&)> alGuardar,
                                          std::function<void()> alTerminar) {
    if (_deps.form->estado().nombre.trimmed().isEmpty()) {
        avisar(avisos, kAvisoNombre);
        return;
    }
    if (validar && !validar()) {
        avisar(avisos, kAvisoCampos);
        return;
    }
    // The refusals above return before the flag goes up and run neither callback. From here on,
    // each outcome that comes back lowers the flag and calls `alTerminar`.
    _modelo.setSaving(true);
    QPointer<QWidget> donde(avisos);
    commitInlineGroups([this, donde, alGuardar, alTerminar](const std::optional<QString>& error) {
        if (error) {
            fallo(donde, *error);
            _modelo.setSaving(false);
            alTerminar();
            return;
        }
        esperarFuturo(
            _contexto.data(), _deps.form->guardarProducto(),
            [this, donde, alGuardar, alTerminar](const Resultado<ProductoFormProvider::ResultadoGuardado>& r) {
                _modelo.setSaving(false);
                // Failure has two levels: the call itself failed, or it went through and its value
                // carries a `fallo`. A result with neither and no product falls to the last branch
                // below.
                const std::optional<QString> falla = !r.ok()   ? std::optional<QString>(r.error)
                                                     : r.valor ? r.valor->fallo
                                                               : std::nullopt;
                if (falla) {
                    fallo(donde, *falla);
                } else if (r.valor && r.valor->producto) {
                    const domain::Producto producto = *r.valor->producto;
                    if (_deps.catalogo) {
                        // The saved product is put in the list first; the full load is then
                        // started without being waited for, so the callbacks below don't depend on
                        // it.
                        _deps.catalogo->actualizarProductoEnLista(producto);
                        if (const QString negocio = _deps.idNegocio(); !negocio.isEmpty()) {
                            (void)_deps.catalogo->cargarCatalogo(negocio);
                        }
                    }
                    alTerminar();
                    alGuardar(producto);
                    return;
                } else {
                    // The form refused its own fields: nothing was stored and nothing typed is lost.
                    avisar(donde, kAvisoCampos);
                }
                alTerminar();
            });
    });
}

void ProductoPreviewGuardado::cerrarSinGuardarProducto(QWidget* avisos, std::function<void()> cerrar,
                                                       std::function<void()> alTerminar) {
    _modelo.setSaving(true);
    QPointer<QWidget> donde(avisos);
    commitInlineGroups([this, donde, cerrar, alTerminar](const std::optional<QString>& error) {
        // Both outcomes lower the flag and run `alTerminar` first, so the saving state is already
        // over when `cerrar` runs.
        _modelo.setSaving(false);
        alTerminar();
        if (error) {
            fallo(donde, *error);
            return;
        }
        cerrar();
    });
}

QString ProductoPreviewGuardado::createInlineGroup() {
    InlineGroupDraft d = grupoNuevo(_deps.idNegocio());
    const QString id = d.id;
    const domain::GrupoPersonalizacion entidad = d.toEntity();
    _modelo.ponerDraft(std::move(d));
    // The entity goes along with the id because the new group exists so far only as a draft.
    _deps.form->toggleGrupo(id, entidad);
    return id;
}

QString ProductoPreviewGuardado::duplicateSharedGroup(const QString& idFuente) {
    const InlineGroupDraft* fuente = _modelo.draft(idFuente);
    if (fuente == nullptr) {
        return {};
    }
    // The copy takes all it needs from `fuente` before ponerDraft changes the draft store; the
    // pointer isn't read after that.
    CopiaGrupo copia = copiaPrivada(*fuente);
    const QString id = copia.draft.id;
    const domain::GrupoPersonalizacion entidad = copia.draft.toEntity();
    _modelo.ponerDraft(std::move(copia.draft));
    ProductoFormProvider* form = _deps.form;
    // The other groups that hang on an option of the source now hang on its copy's, so they still show.
    std::vector<std::pair<QString, QString>> reescribir;
    // Collected before the id is replaced and applied afterwards, so the list isn't changed while
    // it is walked. If the source's option X became X2, a group conditioned on X ends up
    // conditioned on X2; conditions on other groups' options aren't in the map and stay as they
    // are.
    for (const QString& otro : form->estado().idGruposAsignados()) {
        if (const auto o = form->estado().getOpcionCondicion(otro); o && copia.opcionesNuevas.contains(*o)) {
            reescribir.emplace_back(otro, copia.opcionesNuevas.value(*o));
        }
    }
    form->replaceAssignedGrupoId(idFuente, entidad);
    for (const auto& [otro, opcion] : reescribir) {
        form->setCondicionGrupo(otro, opcion, std::nullopt);
    }
    return id;
}

} // namespace korvel::ui
