/*
 * Gathers what the product form and the catalogue list need from the container and turns it into
 * the sheets, screens and callbacks they open. serviciosProductoForm is the base: the list's
 * bundle contains its result, and the empty grid's actions take one ready made. Both bundles fetch
 * the modifier holder that registrarModificadores adds, so that registration has to come before
 * they are built. Business ids are looked up through a callback at the moment of use, not fixed
 * when the bundle is made.
 */
#include "app/presentation/startup/catalogo_wiring.h"

#include "app/core/services/r2_storage_service.h"
#include "app/core/services/service_container.h"
#include "app/presentation/navigation/drawer_navigation.h"
#include "app/presentation/providers/ai_chat_stock_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/modificadores_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/catalogo/producto_form_screen.h"
#include "app/presentation/screens/catalogo/widgets/categoria_sheet.h"
#include "app/presentation/screens/catalogo/widgets/producto_preview_sheet.h"
#include "app/presentation/screens/scanner/barcode_scanner_screen.h"
#include "app/presentation/startup/ai_stock_wiring.h"

namespace korvel::ui {

ProductoFormServicios serviciosProductoForm(core::ServiceContainer& c) {
    ProductoFormServicios s;
    s.repository = c.get<domain::CatalogoRepository>();
    auto almacen = c.get<core::R2StorageService>();
    // The closure owns the storage service, so an upload can still start long after this function
    // has returned.
    s.subirImagen = [almacen](const QByteArray& bytes, const QString& ruta) {
        return almacen->uploadBytes(bytes, ruta);
    };
    // A picker that is already registered is kept, for instance the one from
    // registerClientesServices, which makes the same check. The desktop picker is added only where
    // there is none, so the `get` below finds one in either case.
    if (!c.contains<platform::ImagePicker>()) {
        c.add<platform::ImagePicker>(
            [](core::ServiceContainer&) { return std::make_shared<platform::DesktopImagePicker>(); });
    }
    s.picker = c.get<platform::ImagePicker>();
    s.catalogo = c.get<CatalogoProvider>();
    s.modulos = c.get<ModulosProvider>();
    s.modificadores = c.get<ModificadoresProvider>();
    s.printers = c.get<PrintersProvider>();
    s.empleados = c.get<EmpleadosProvider>();
    std::weak_ptr<ProfileProvider> perfil = c.get<ProfileProvider>();
    // Asked at each use, so the form follows a change of the active business. A non-empty active
    // id wins, then the profile's own: with no active id and a profile on "n1" the result is "n1".
    // A missing holder, profile or id gives an empty string.
    s.negocio = [perfil]() -> QString {
        const auto p = perfil.lock();
        if (!p) {
            return {};
        }
        if (const auto activo = p->idNegocioActivo(); activo && !activo->isEmpty()) {
            return *activo;
        }
        return p->profile() ? p->profile()->idNegocio.value_or(QString()) : QString();
    };
    // The product preview over the form, on the same form state.
    s.vistaPrevia = [modificadores = s.modificadores, catalogo = s.catalogo, negocio = s.negocio](
                        QWidget* contexto, ProductoFormProvider* form, std::function<void()> cerrado) {
        // The sheet gets the caller's form state as a plain pointer and does not own it here, so
        // the form has to stay alive while the preview is open.
        ProductoPreviewSheet::abrirModal(contexto, PreviewDependencias{form, modificadores, catalogo, negocio},
                                         [cerrado = std::move(cerrado)](std::optional<bool>) {
                                             // The sheet's own result is dropped and the caller
                                             // learns only that it closed. The test is needed
                                             // because calling an empty std::function throws.
                                             if (cerrado) {
                                                 cerrado();
                                             }
                                         });
    };
    // The scanner page with its default options; its camera library opens on the first scan, and without a
    // camera the page says so itself and returns nothing.
    s.escanear = &BarcodeScannerScreen::scanCode;
    return s;
}

ProductGridEmptyState::Acciones accionesCatalogoVacio(const ProductoFormServicios& servicios) {
    ProductGridEmptyState::Acciones acciones;
    // Each action keeps a copy of `servicios`, so the actions stay usable after the caller's
    // bundle is gone.
    acciones.anadirProducto = [servicios](QWidget* contexto, const std::optional<QString>& categoria,
                                          std::function<void(bool)> listo) {
        ProductoFormArgs args;
        // The category the grid passes, which may be none, goes on to the form; the other
        // arguments keep their defaults.
        args.categoria = categoria;
        ProductoFormScreen::abrir(contexto, servicios, args, std::move(listo));
    };
    acciones.crearCategoria = [servicios](QWidget* contexto, const QString& idNegocio) {
        CategoriaSheet::show(contexto, servicios, idNegocio, std::nullopt);
    };
    return acciones;
}

void registrarModificadores(core::ServiceContainer& c) {
    c.add<ModificadoresProvider>([](core::ServiceContainer& c) {
        // Weak, so the modifier holder does not own the catalogue through its callback. If the
        // catalogue is already gone when a group is stored, the refresh is skipped.
        std::weak_ptr<CatalogoProvider> catalogo = c.get<CatalogoProvider>();
        return std::make_shared<ModificadoresProvider>(c.get<domain::CatalogoRepository>(),
                                                       [catalogo](const QString& idNegocio) {
                                                           if (const auto cat = catalogo.lock()) {
                                                               (void)cat->sincronizarCatalogo(idNegocio);
                                                           }
                                                       });
    });
}

CatalogoListaServicios serviciosCatalogoLista(core::ServiceContainer& c) {
    CatalogoListaServicios s;
    s.producto = serviciosProductoForm(c);
    s.modificadores = c.get<ModificadoresProvider>();
    // The assistant and the stock report are set together or not at all. Without the stock chat in
    // the container neither callback is assigned, and the rest of the bundle is unaffected.
    if (c.contains<AIChatStockProvider>()) {
        s.asistenteStock = [chat = serviciosChatStock(c)](const QString& id) {
            return new AIChatStockScreen(chat, id);
        };
        s.informeStock = [informe = serviciosInformeStock(c)](QWidget* desde) {
            InformeStockDialog::abrir(desde, informe);
        };
    }
    return s;
}

void registrarPantallaCatalogo(core::ServiceContainer& c) {
    // The capture builds the bundle now, at registration, not when the screen opens. Everything it
    // fetches must already be in the container, and a stock chat added afterwards would not show
    // up. Each opening then creates a new screen from this same bundle.
    registerNavigationScreen(QStringLiteral("catalog"),
                             [servicios = serviciosCatalogoLista(c)](const NavigationContext&) {
                                 return new CatalogoListaScreen(servicios);
                             });
}

} // namespace korvel::ui
