#pragma once

#include "app/presentation/screens/catalogo/ai_chat_stock_screen.h"
#include "app/presentation/screens/catalogo/widgets/informe_stock_dialog.h"

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The stock assistant (its AI proxy call and the conversation kept for the application's life).
void registerAiStockServices(core::ServiceContainer& c);
AIChatStockServicios serviciosChatStock(core::ServiceContainer& c);
InformeStockServicios serviciosInformeStock(core::ServiceContainer& c);
// The "ai_stock" entry: the chat with the signed-in profile's business.
void registrarPantallaAiStock(core::ServiceContainer& c);
// The entry back to its placeholder, as the container holding its services goes.
void quitarPantallaAiStock();

} // namespace korvel::ui
