/*
 * Registers the customer and vehicle data services, then fills and finally clears the
 * identification context that the whole process shares. Registration has to come first, because
 * conectarIdentificacionCliente resolves the repositories straight away. Its callbacks hold the
 * business, operator, catalogue, sales and geocoding objects weakly and answer with an empty or
 * neutral value once they are gone. The storage service is held by an owning pointer, so
 * quitarIdentificacionCliente is needed to let go of it.
 */
#include "app/presentation/startup/clientes_registration.h"

#include "app/core/services/r2_storage_service.h"
#include "app/core/services/service_container.h"
#include "app/data/datasources/local/clientes_local_data_source.h"
#include "app/data/repositories/clientes/supabase_clientes_repository.h"
#include "app/data/repositories/clientes/supabase_vehiculos_repository.h"
#include "app/data/services/geocoding_service.h"
#include "app/data/services/web_map_picker_service.h"
#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/repositories/ventas_repository.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/functions/functions_client.h"
#include "app/platform/http/http_client.h"
#include "app/platform/local_store/local_store.h"
#include "app/platform/media/image_picker.h"
#include "app/platform/qt_clipboard.h"
#include "app/platform/upload/presigned_upload.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/widgets/pos/modal_identificar_cliente.h"

namespace korvel::ui {

void registerClientesServices(core::ServiceContainer& c) {
    // Pictures go to the object store through a presigned upload.
    if (!c.contains<core::R2StorageService>()) {
        // The two clients are taken from the container when this factory runs, so uploads go
        // through the clients the container provides. The check above leaves an earlier
        // registration in place.
        c.add<core::R2StorageService>([](core::ServiceContainer& c) {
            return std::make_shared<core::R2StorageService>(std::make_shared<platform::PresignedUpload>(
                c.get<platform::HttpClient>(), c.get<platform::FunctionsClient>()));
        });
    }
    if (!c.contains<platform::ImagePicker>()) {
        c.add<platform::ImagePicker>(
            [](core::ServiceContainer&) { return std::make_shared<platform::DesktopImagePicker>(); });
    }
    c.add<data::ClientesLocalDataSource>([](core::ServiceContainer& c) {
        return std::make_shared<data::ClientesLocalDataSource>(*c.get<platform::LocalStore>());
    });
    c.add<data::SupabaseClientesRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::SupabaseClientesRepository>(c.get<platform::BackendClient>(),
                                                                  c.get<data::ClientesLocalDataSource>());
    });
    // This entry and the sync one below hand out the concrete repository registered above instead
    // of building their own. Code that asks for either interface therefore goes through the
    // container's one entry for it.
    c.add<domain::ClientesRepository>(
        [](core::ServiceContainer& c) { return c.get<data::SupabaseClientesRepository>(); });
    c.add<data::ClientesSyncRemote>(
        [](core::ServiceContainer& c) { return c.get<data::SupabaseClientesRepository>(); });
    c.add<domain::VehiculosRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::SupabaseVehiculosRepository>(c.get<platform::BackendClient>(),
                                                                   c.get<data::ClientesLocalDataSource>());
    });
}

void conectarIdentificacionCliente(core::ServiceContainer& c) {
    // A reference to the shared context: the assignments below change it in place. Where an
    // optional service is not registered, its field is left as it was.
    auto& contexto = ContextoIdentificacion::predeterminado();
    contexto.clientes = c.get<domain::ClientesRepository>();
    contexto.vehiculos = c.get<domain::VehiculosRepository>();
    contexto.imagenes = c.get<platform::ImagePicker>();
    auto almacen = c.get<core::R2StorageService>();
    contexto.subirImagen = [almacen](const QByteArray& bytes, const QString& ruta) {
        return almacen->uploadBytes(bytes, ruta);
    };
    // A plain pointer, so the context does not own the cart. The cart has to outlive the context's
    // use of it, or the context has to be cleared first.
    contexto.carrito = c.get<CartProvider>().get();
    std::weak_ptr<NegocioProvider> negocio = c.get<NegocioProvider>();
    // Reads the business at each call, so the dialog sees the current one and not the one present
    // at start-up.
    contexto.negocio = [negocio]() -> std::optional<domain::Negocio> {
        const auto n = negocio.lock();
        return n ? n->negocio() : std::nullopt;
    };
    std::weak_ptr<ActiveEmpleadoProvider> operador = c.get<ActiveEmpleadoProvider>();
    contexto.rolRestringido = [operador] {
        const auto o = operador.lock();
        // Without an operator holder or an acting role this is nullopt, which equals neither role
        // below. So mesero and lavador give true, and an unknown role gives false.
        const auto rol = o ? o->actingRole() : std::nullopt;
        return rol == domain::UserRole::mesero || rol == domain::UserRole::lavador;
    };
    // Geocoding and the map are both optional: each is connected only when its service is
    // registered.
    if (c.contains<data::GeocodingService>()) {
        std::weak_ptr<data::GeocodingService> geo = c.get<data::GeocodingService>();
        contexto.geocodificar = [geo](double lat, double lng) -> std::optional<data::DireccionGeocodificada> {
            const auto g = geo.lock();
            return g ? g->reverseGeocode(lat, lng) : std::nullopt;
        };
    }
    if (c.contains<data::WebMapPickerService>()) {
        contexto.mapa = c.get<data::WebMapPickerService>().get();
    }
    contexto.portapapeles = std::make_shared<platform::QtClipboard>();
    std::weak_ptr<CatalogoProvider> catalogo = c.get<CatalogoProvider>();
    contexto.clasesVehiculo = [catalogo] {
        const auto cat = catalogo.lock();
        // With the catalogue gone, the helper works on an empty product list instead of failing.
        return domain::AutolavadoClasificacionesHelper::extraerClasificaciones(cat ? cat->productos()
                                                                                   : std::vector<domain::Producto>{});
    };
    std::weak_ptr<domain::VentasRepository> ventas = c.get<domain::VentasRepository>();
    contexto.ventaAbierta = [ventas](const QString& idNegocio,
                                     const QString& telefono) -> std::optional<domain::Venta> {
        const auto v = ventas.lock();
        // A repository that is gone answers like a search that found no open sale.
        return v ? v->buscarVentaPendientePorTelefono(idNegocio, telefono) : std::nullopt;
    };
}

void quitarIdentificacionCliente() {
    // Assigning an empty context drops the repositories and callbacks in one step, and also the
    // plain cart and map pointers, which would be left dangling once the container is destroyed.
    ContextoIdentificacion::predeterminado() = {};
}

} // namespace korvel::ui
