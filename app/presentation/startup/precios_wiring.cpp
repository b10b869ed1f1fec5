/*
 * Prices products by the scheduled rules that the provider holds, and falls back to the catalogue
 * figures when that provider is gone. The container builds the provider over its repository; the
 * cart and the modifier dialog then get hooks that ask it at the moment a price is needed. A watch
 * on the profile decides when the rules are loaded or dropped. Registration has to come before the
 * connecting step, which takes the provider from the container.
 */
#include "app/presentation/startup/precios_wiring.h"

#include "app/core/services/service_container.h"
#include "app/data/repositories/precios/precios_programados_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/precios_programados_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/mostrar_modificadores.h"

#include <QMetaObject>

namespace korvel::ui {

namespace {

// The modifier dialog's prices, read from the rules held when each price is asked for.
class PreciosDelProveedor : public FuentePreciosModificadores {
public:
    explicit PreciosDelProveedor(std::weak_ptr<PreciosProgramadosProvider> precios) : _precios(std::move(precios)) {}

    double precioFinal(const domain::Producto& producto,
                       const std::optional<domain::ProductoVariante>& variante) const override {
        const auto p = _precios.lock();
        if (!p) {
            // Without the rules' holder the list price stands, and a variant's price replaces the
            // base price instead of adding to it: base 50 with a variant at 65 gives 65.
            return variante ? variante->precio : producto.precioBase;
        }
        return p->calcularPrecioFinal(producto, variante);
    }

    double precioModificador(const domain::Producto& producto, double precioAdicional) const override {
        const auto p = _precios.lock();
        // The extra charge passes through unchanged when the holder is gone, so an extra of 10
        // stays 10.
        return p ? p->calcularPrecioModificador(producto, precioAdicional) : precioAdicional;
    }

private:
    std::weak_ptr<PreciosProgramadosProvider> _precios;
};

} // namespace

void registerPreciosServices(core::ServiceContainer& c) {
    c.add<domain::PreciosProgramadosRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::PreciosProgramadosRepositoryImpl>(c.get<platform::BackendClient>());
    });
    c.add<PreciosProgramadosProvider>([](core::ServiceContainer& c) {
        return std::make_shared<PreciosProgramadosProvider>(c.get<domain::PreciosProgramadosRepository>());
    });
}

void conectarPreciosProgramados(core::ServiceContainer& c) {
    auto precios = c.get<PreciosProgramadosProvider>();
    auto profile = c.get<ProfileProvider>();
    std::weak_ptr<PreciosProgramadosProvider> debil = precios;
    c.get<CartProvider>()->setPrecioAlOrdenar(
        [debil](const domain::Producto& producto, const std::optional<domain::ProductoVariante>& variante) {
            const auto p = debil.lock();
            // An empty result means that no price could be asked for, which is distinct from a
            // price of zero.
            return p ? p->precioAlOrdenar(producto, variante) : std::nullopt;
        });
    ContextoModificadores::predeterminado().precios = std::make_shared<PreciosDelProveedor>(debil);
    // The holder is the connection's context object, so Qt drops the connection when the holder is
    // destroyed.
    QObject::connect(profile.get(), &ProfileProvider::changed, precios.get(), [debil, profile] {
        const auto p = debil.lock();
        if (!p) {
            return;
        }
        // Profile changes are frequent; the rules are asked again only for another business or after a
        // failed load.
        if (const auto negocio = profile->idNegocioActivo()) {
            // With rules held for business A, another change that still names A does nothing; a
            // change to B, or A after an error, loads.
            if (p->idNegocio() != negocio || p->error()) {
                p->cargarReglas(*negocio);
            }
        } else if (profile->status() == ProfileProvider::Status::initial) {
            // Rules are dropped only when the profile is back in its initial state. A profile that
            // merely has no active business in another state keeps what is held.
            p->limpiar();
        }
    });
}

} // namespace korvel::ui
