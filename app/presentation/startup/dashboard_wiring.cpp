#include "app/presentation/startup/dashboard_wiring.h"

#include "app/core/services/service_container.h"
#include "app/data/repositories/dashboard/dashboard_repository_impl.h"
#include "app/presentation/providers/dashboard_provider.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/centered_message_screen.h"

namespace korvel::ui {

void registerDashboardServices(core::ServiceContainer& c) {
    c.add<domain::DashboardRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::DashboardRepositoryImpl>(c.get<platform::BackendClient>());
    });
    c.add<DashboardProvider>([](core::ServiceContainer& c) {
        return std::make_shared<DashboardProvider>(c.get<domain::DashboardRepository>());
    });
}

void abrirReporteProductosProvisional(QWidget* desde) {
    if (desde == nullptr) {
        return;
    }
    QWidget* contenido =
        makePlaceholderScreen(QStringLiteral("ReporteProductosSheet"), QStringLiteral("Reporte de Productos y Socios"));
    contenido->setAutoFillBackground(false);
    contenido->setMinimumHeight(240);
    BottomSheet::show(desde, contenido);
}

} // namespace korvel::ui
