/*
 * Registers the stock assistant's service and provider, and builds the bundles for its chat screen
 * and for the stock report. registerAiStockServices has to come first, because
 * registrarPantallaAiStock resolves the chat bundle at once instead of when the screen is opened.
 * Closures that need the profile or the catalogue hold them weakly and return a substitute when
 * they are gone.
 */
#include "app/presentation/startup/ai_stock_wiring.h"

#include "app/core/services/service_container.h"
#include "app/data/services/ai_stock_service.h"
#include "app/domain/repositories/catalogo_repository.h"
#include "app/platform/documents/qt_print_service.h"
#include "app/platform/documents/salida_documentos.h"
#include "app/platform/functions/functions_client.h"
#include "app/presentation/navigation/drawer_navigation.h"
#include "app/presentation/providers/ai_chat_stock_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/profile_provider.h"

namespace korvel::ui {

void registerAiStockServices(core::ServiceContainer& c) {
    c.add<data::AiStockService>([](core::ServiceContainer& c) {
        return std::make_shared<data::AiStockService>(c.get<platform::FunctionsClient>());
    });
    c.add<AIChatStockProvider>(
        [](core::ServiceContainer& c) { return std::make_shared<AIChatStockProvider>(c.get<data::AiStockService>()); });
}

AIChatStockServicios serviciosChatStock(core::ServiceContainer& c) {
    AIChatStockServicios s;
    s.chat = c.get<AIChatStockProvider>();
    s.repositorio = c.get<domain::CatalogoRepository>();
    std::weak_ptr<CatalogoProvider> catalogo = c.get<CatalogoProvider>();
    // Forced reads: a plain load of a loaded catalogue would only start a refresh and end at once.
    s.recargarCatalogo = [catalogo](const QString& id) {
        const auto p = catalogo.lock();
        // With the catalogue provider gone the caller still receives a future, so it needs no
        // separate case.
        return p ? p->sincronizarCatalogo(id) : futuroTerminado();
    };
    return s;
}

InformeStockServicios serviciosInformeStock(core::ServiceContainer& c) {
    InformeStockServicios s;
    s.catalogo = c.get<CatalogoProvider>();
    std::weak_ptr<ProfileProvider> perfil = c.get<ProfileProvider>();
    // Without a profile the name is "Mi Negocio". Otherwise the branch whose id equals the active
    // one is used, provided its name is not empty: active "b2" with a branch "b2" called "Centro"
    // gives "Centro". No match, or a match without a name, gives the profile's `nombre`.
    s.nombreNegocio = [perfil]() -> QString {
        const auto p = perfil.lock();
        if (!p || !p->profile()) {
            return QStringLiteral("Mi Negocio");
        }
        if (const auto activo = p->idNegocioActivo(); activo && !p->sucursales().empty()) {
            for (const auto& n : p->sucursales()) {
                if (n.id == *activo && !n.nombre.isEmpty()) {
                    return n.nombre;
                }
            }
        }
        return p->profile()->nombre;
    };
    s.generadoPor = [perfil]() -> QString {
        const auto p = perfil.lock();
        // "Cajero" covers only a missing profile; a profile with an empty name yields the empty
        // name.
        return p && p->profile() ? p->profile()->nombre : QStringLiteral("Cajero");
    };
    s.impresion = std::make_shared<platform::QtPrintService>();
    s.documentos = c.get<platform::SalidaDocumentos>();
    return s;
}

void registrarPantallaAiStock(core::ServiceContainer& c) {
    // The bundle is captured by value, so all screens made by this factory start from the same
    // services; only the business id is taken from the navigation context of the moment.
    registerNavigationScreen(QStringLiteral("ai_stock"), [s = serviciosChatStock(c)](const NavigationContext& ctx) {
        return new AIChatStockScreen(s, ctx.idNegocio);
    });
}

void quitarPantallaAiStock() {
    unregisterNavigationScreen(QStringLiteral("ai_stock"));
}

} // namespace korvel::ui
