#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace korvel::platform {

// One search for nearby Bluetooth devices through the optional Bluetooth library (korvel_bluetooth), which
// is opened on the first search so nothing of the Bluetooth stack loads at start. Each device found is
// reported; the end comes exactly once, with a Spanish reason when the search could not run (no library, no
// adapter, no system bus), at the latest after the limit. Nothing is reported once the object is gone.
class BusquedaBluetooth : public QObject {
public:
    static constexpr int kLimiteMs = 12000;
    using AlEncontrar = std::function<void(const QString& nombre, const QString& direccion)>;
    using AlTerminar = std::function<void(const std::optional<QString>& error)>;

    BusquedaBluetooth(AlEncontrar alEncontrar, AlTerminar alTerminar, int limiteMs = kLimiteMs,
                      QObject* parent = nullptr);
    ~BusquedaBluetooth() override;

private:
    static void encontrado(void* contexto, const char* nombre, const char* direccion);
    static void fin(void* contexto, const char* error);
    void terminar(const std::optional<QString>& error);

    AlEncontrar _alEncontrar;
    AlTerminar _alTerminar;
    void* _busqueda = nullptr;
};

} // namespace korvel::platform
