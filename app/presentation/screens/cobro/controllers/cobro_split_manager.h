#pragma once

#include <QString>

#include <optional>

namespace korvel::ui {

// The cashier's notice for a delivery order paid by card or transfer: what cash goes to or comes from the
// driver and what the driver collects at the door. Each line after the first starts with "• ".
struct AvisoRepartidor {
    enum class Tono {
        verde, // only the food is charged electronically
        ambar,
    };
    Tono tono = Tono::ambar;
    QString titulo;
    QString texto;
};

struct DatosAvisoRepartidor {
    std::optional<double> comidaPendiente; // from the delivery split; none for a compound checkout
    std::optional<double> envioPendiente;
    bool soloComida = false;
    double costoEnvio = 0.0;
    double puntosEnvioPendientes = 0.0; // fee covered by points still to hand to the driver
    double montoRecibido = 0.0;
    double totalBase = 0.0; // the amount this confirmation charges
};

class CobroSplitManager {
public:
    // The one builder of the notice; both checkout faces draw what it returns.
    static AvisoRepartidor buildAvisoRepartidor(const DatosAvisoRepartidor& datos);
};

} // namespace korvel::ui
