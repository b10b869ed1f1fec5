#pragma once

#include "app/domain/entities/catalogo/personalizacion.h"
#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/entities/catalogo/producto_paquete.h"
#include "app/presentation/screens/catalogo/widgets/grupo_modificador_estado.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace korvel::ui {

class ProductoFormEstado;

// An option being edited in the preview: the group sheet's option row, always with an id.
using InlineOptionDraft = OpcionDraft;

// A modifier group being edited in the preview, held apart from the stored group until it is saved.
struct InlineGroupDraft {
    QString id;
    QString idNegocio;
    // Created in the preview; never cleared, so a stored new group is not replaced by the holder's copy.
    bool isNew = false;
    bool dirty = false;
    QString nombre;
    QString descripcion;
    int minSeleccion = 0;
    int maxSeleccion = 0;
    bool permitirRepeticion = false;
    bool vincularCantidad = false;
    bool activo = true;
    std::vector<InlineOptionDraft> opciones;

    static InlineGroupDraft fromEntity(const domain::GrupoPersonalizacion& grupo);
    // Options with a blank name are left out; no conditions (they live in the product form).
    domain::GrupoPersonalizacion toEntity() const;
    // A new empty, active option.
    static InlineOptionDraft nuevaOpcion();
    bool tieneOpcionesConNombre() const;
};

// The draft holds what the stored group holds (texts trimmed, prices in the draft's two-decimal form).
bool sameGroupContent(const InlineGroupDraft& draft, const domain::GrupoPersonalizacion& grupo);

// A private copy of a shared group for this product: new ids, " (Copia)" after the name, and the map from each
// source option id to its copy's, so that conditions naming the source's options can follow.
struct CopiaGrupo {
    InlineGroupDraft draft;
    QHash<QString, QString> opcionesNuevas;
};
CopiaGrupo copiaPrivada(const InlineGroupDraft& fuente);
// A new group made in the preview: unnamed, one empty option, no limits, dirty.
InlineGroupDraft grupoNuevo(const QString& idNegocio);

// The totals of the simulated customer choice.
struct TotalesPreview {
    double base = 0;
    double unitario = 0;
    std::optional<domain::ProductoPaquete> paquete;
    std::optional<domain::ProductoVariante> variante;
    double total = 0;
};

// The product preview's state as plain values: the mode, the group drafts and their sync with the form and the
// groups' holder, the customer simulation (variant, package, choices, quantity) and its totals. Reads the form's
// state; never writes it.
class ProductoPreviewModel {
public:
    explicit ProductoPreviewModel(const ProductoFormEstado& form, bool editMode = true);

    const ProductoFormEstado& form() const { return _form; }

    bool editMode() const { return _editMode; }
    void setEditMode(bool edit) { _editMode = edit; }
    bool saving() const { return _saving; }
    void setSaving(bool saving) { _saving = saving; }

    // Drafts follow the assigned groups: unassigned clean ones go, a clean one that differs from the stored group
    // is rebuilt, found groups without a draft get one. Dirty, new and unknown ones stay.
    void syncGroupDrafts(const std::vector<domain::GrupoPersonalizacion>& grupos);
    // The variant choice moves to the first row when it names none; a package no longer offered is cleared.
    void ajustarElecciones();

    std::map<QString, InlineGroupDraft>& drafts() { return _drafts; }
    const std::map<QString, InlineGroupDraft>& drafts() const { return _drafts; }
    InlineGroupDraft* draft(const QString& idGrupo);
    const InlineGroupDraft* draft(const QString& idGrupo) const;
    void ponerDraft(InlineGroupDraft draft);

    const std::optional<QString>& selectedVarianteId() const { return _selectedVarianteId; }
    void seleccionarVariante(const QString& idFila) { _selectedVarianteId = idFila; }
    const std::optional<QString>& selectedPaqueteId() const { return _selectedPaqueteId; }
    int cantidad() const { return _cantidad; }
    const QHash<QString, QStringList>& seleccion() const { return _seleccion; }
    QStringList seleccionDe(const QString& idGrupo) const { return _seleccion.value(idGrupo); }

    double basePrecioActual() const;
    std::optional<domain::ProductoVariante> selectedProductoVariante() const;
    // Packages apply only to physical products sold by the piece.
    bool vendePorPieza() const;
    std::vector<domain::ProductoPaquete> buildPaquetesActivos() const;
    bool isGrupoVisibleCliente(const QString& idGrupo) const;
    bool cumpleRequeridosCliente() const;
    // How many entries the group takes in the simulation; 0 is no limit.
    int tope(const QString& idGrupo) const;

    void toggle(const QString& idGrupo, const QString& idOpcion, bool single);
    void step(const QString& idGrupo, const QString& idOpcion, int paso);
    void setCantidad(int n);
    void seleccionarPaquete(const domain::ProductoPaquete& paquete);

    TotalesPreview calcularTotales(const std::vector<domain::ProductoPaquete>& activos) const;

private:
    void ajustarCantidadesParaCantidad(int n);
    const domain::ProductoPaquete* paqueteElegido(const std::vector<domain::ProductoPaquete>& activos) const;

    const ProductoFormEstado& _form;
    bool _editMode;
    bool _saving = false;
    std::optional<QString> _selectedVarianteId;
    std::optional<QString> _selectedPaqueteId;
    QHash<QString, QStringList> _seleccion;
    std::map<QString, InlineGroupDraft> _drafts;
    int _cantidad = 1;
};

// The price text of a price or package field: trimmed, "," as "."; none when it does not read.
std::optional<double> leerDecimal(const QString& texto);

} // namespace korvel::ui
