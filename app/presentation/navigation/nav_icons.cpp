#include "app/presentation/navigation/nav_icons.h"

namespace korvel::ui {

namespace {

struct LucideToMaterial {
    int lucide;
    core::MaterialIcon material;
};

// Lucide code point of each navigation entry and the Material icon that stands for it.
constexpr LucideToMaterial kTable[] = {
    {57788, "point_of_sale"},          // pos: store
    {58323, "receipt_long"},           // orders: receipt
    {58041, "event"},                  // agenda: calendar
    {58028, "soup_kitchen"},           // kds: chef hat
    {57426, "payments"},               // cash: banknote
    {58572, "request_quote"},          // cuentas_por_cobrar: hand coins
    {58484, "groups"},                 // staff: users
    {57823, "link"},                   // vinculaciones: link
    {57855, "history"},                // activity_log: history
    {57599, "menu_book"},              // catalog: book open
    {58116, "price_change"},           // precios_programados: tag with clock
    {57650, "campaign"},               // marketing: megaphone
    {58340, "storefront"},             // visibilidad_b2c: smartphone store
    {57448, "bar_chart"},              // reports: chart
    {57914, "account_balance"},        // deuda_korvel: landmark
    {57479, "schedule"},               // schedules: clock
    {57684, "settings"},               // settings: cog
    {57601, "bug_report"},             // diagnostico_soporte: bug
    {58815, "delivery_dining"},        // mandados: package
    {58816, "local_shipping"},         // repartidores_estatus: truck
    {58271, "account_balance_wallet"}, // erp: wallet
};

} // namespace

core::MaterialIcon navIcon(int lucideCodepoint) {
    for (const auto& entry : kTable) {
        if (entry.lucide == lucideCodepoint) {
            return entry.material;
        }
    }
    return "circle";
}

} // namespace korvel::ui
