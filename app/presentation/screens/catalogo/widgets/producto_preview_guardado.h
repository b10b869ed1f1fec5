#pragma once

#include "app/domain/entities/catalogo/producto.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace korvel::ui {

class CatalogoProvider;
class ModificadoresProvider;
class ProductoFormProvider;
class ProductoPreviewModel;

// What the product preview stores through: the form it edits, the business's groups and the catalogue.
struct PreviewDependencias {
    ProductoFormProvider* form = nullptr;
    std::shared_ptr<ModificadoresProvider> modificadores;
    std::shared_ptr<CatalogoProvider> catalogo;
    // The signed-in business; empty when none.
    std::function<QString()> negocio;

    QString idNegocio() const { return negocio ? negocio() : QString(); }
};

// How the preview's work reaches storage: edited groups first, one at a time in the product's order, then the
// product through the form. Callbacks run on the GUI thread and never after `contexto` has gone.
class ProductoPreviewGuardado {
public:
    using Listo = std::function<void(const std::optional<QString>& fallo)>;

    ProductoPreviewGuardado(QObject* contexto, ProductoPreviewModel& modelo, PreviewDependencias deps);

    // Stores every dirty draft of an assigned group (new ones added, known ones edited); an unnamed new group is
    // taken off the product, an unnamed known one stays edited. A failed write stops here: the ones before it
    // are stored and clean, the rest stay edited and the failure reaches `listo`.
    void commitInlineGroups(Listo listo);

    // The product's save from the preview: the name warning, the form's own checks when `validar` is given, the
    // groups, then the product. `alGuardar` runs only when a product came back; failures show their text.
    void guardarTodo(QWidget* avisos, const std::function<bool()>& validar,
                     std::function<void(const domain::Producto&)> alGuardar, std::function<void()> alTerminar);

    // The modal sheet's close: stores the edited groups but not the product. A failed write keeps the sheet open
    // with its text; `cerrar` runs only when everything was stored.
    void cerrarSinGuardarProducto(QWidget* avisos, std::function<void()> cerrar, std::function<void()> alTerminar);

    // A new, unnamed group at the end of the product's groups; returns its id.
    QString createInlineGroup();
    // A private copy in place of a shared group, with its conditions, and the product's option conditions that
    // named the source's options pointed at the copy's.
    QString duplicateSharedGroup(const QString& idFuente);

private:
    void commitDesde(std::vector<QString> ids, std::size_t i, std::vector<QString> sinNombre, Listo listo);

    QPointer<QObject> _contexto;
    ProductoPreviewModel& _modelo;
    PreviewDependencias _deps;
};

} // namespace korvel::ui
