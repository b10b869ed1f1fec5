/*
 * Runs a Bluetooth search through functions looked up by name in an optional module. The
 * constructor hands the module two static functions and this object as context, and those
 * functions turn its C strings into QString for the stored callbacks. Both ways of ending, module
 * missing or search over, go through terminar.
 */
#include "app/platform/printers/busqueda_bluetooth.h"

#include "app/platform/modules/modulo_opcional.h"
#include "app/platform/modules/modulos_abi.h"

#include <QTimer>

#include <utility>

namespace korvel::platform {

namespace {

QFunctionPointer simbolo(const char* nombre) {
    return simboloDeModulo(QStringLiteral("korvel_bluetooth"), nombre);
}

} // namespace

BusquedaBluetooth::BusquedaBluetooth(AlEncontrar alEncontrar, AlTerminar alTerminar, int limiteMs, QObject* parent)
    : QObject(parent), _alEncontrar(std::move(alEncontrar)), _alTerminar(std::move(alTerminar)) {
    const auto buscar = reinterpret_cast<KorvelBluetoothBuscar>(simbolo("korvel_bluetooth_buscar"));
    if (buscar == nullptr) {
        // Posted to the event loop, so the caller has its object before the end is reported; with
        // this as context, the timer is dropped if the object goes first.
        QTimer::singleShot(0, this,
                           [this] { terminar(QStringLiteral("Bluetooth no está disponible en este equipo.")); });
        return;
    }
    _busqueda = buscar(&BusquedaBluetooth::encontrado, &BusquedaBluetooth::fin, this, limiteMs);
}

BusquedaBluetooth::~BusquedaBluetooth() {
    // Null when the module gave no search, so there is nothing to stop.
    if (_busqueda != nullptr) {
        if (const auto detener = reinterpret_cast<KorvelBluetoothDetener>(simbolo("korvel_bluetooth_detener"))) {
            detener(_busqueda);
        }
    }
}

void BusquedaBluetooth::encontrado(void* contexto, const char* nombre, const char* direccion) {
    auto* yo = static_cast<BusquedaBluetooth*>(contexto);
    if (yo->_alEncontrar) {
        yo->_alEncontrar(QString::fromUtf8(nombre), QString::fromUtf8(direccion));
    }
}

void BusquedaBluetooth::fin(void* contexto, const char* error) {
    static_cast<BusquedaBluetooth*>(contexto)->terminar(
        error != nullptr ? std::optional(QStringLiteral("Bluetooth no disponible: ") + QString::fromUtf8(error) +
                                         QStringLiteral("."))
                         : std::nullopt);
}

void BusquedaBluetooth::terminar(const std::optional<QString>& error) {
    // Finds arriving after the end are dropped, and the exchange empties _alTerminar before the
    // call, so a second end does nothing.
    _alEncontrar = nullptr;
    if (const AlTerminar alTerminar = std::exchange(_alTerminar, nullptr)) {
        alTerminar(error);
    }
}

} // namespace korvel::platform
