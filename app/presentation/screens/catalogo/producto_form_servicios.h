#pragma once

#include "app/domain/entities/catalogo/categoria.h"
#include "app/domain/repositories/catalogo_repository.h"
#include "app/platform/media/image_picker.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QThreadPool;
class QWidget;

namespace korvel::ui {

class CatalogoProvider;
class EmpleadosProvider;
class ModificadoresProvider;
class ModulosProvider;
class PrintersProvider;
class ProductoFormProvider;

// What the product form and the category sheet need of the program.
struct ProductoFormServicios {
    std::shared_ptr<domain::CatalogoRepository> repository;
    // Stores picture bytes under a path ("productos/…", "categorias/…"); returns the public URL.
    std::function<QString(const QByteArray& bytes, const QString& ruta)> subirImagen;
    std::shared_ptr<platform::ImagePicker> picker;
    std::shared_ptr<CatalogoProvider> catalogo;
    std::shared_ptr<ModulosProvider> modulos;
    // The business's modifier groups, for the form's "Modificadores" section.
    std::shared_ptr<ModificadoresProvider> modificadores;
    std::shared_ptr<PrintersProvider> printers;
    std::shared_ptr<EmpleadosProvider> empleados;
    // The business the catalogue screens work on: the active one, else the signed-in profile's, else empty.
    std::function<QString()> negocio;
    // The barcode scanner with its default options; none when cancelled. Empty: no scan button.
    std::function<std::optional<QString>(QWidget* contexto)> escanear;
    // The product preview, a later screen's: opens over the form and calls `cerrado` when it closes. None: the
    // save closes the form at once.
    std::function<void(QWidget* contexto, ProductoFormProvider* form, std::function<void()> cerrado)> vistaPrevia;
    // Microseconds since the epoch, for the internal barcode; none: the clock.
    std::function<qint64()> reloj;
    QThreadPool* pool = nullptr;

    QString idNegocio() const { return negocio ? negocio() : QString(); }
};

} // namespace korvel::ui
