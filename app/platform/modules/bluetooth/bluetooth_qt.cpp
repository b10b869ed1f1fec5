// The search for Bluetooth printers through Qt Bluetooth, in a library of its own so that the Bluetooth stack
// (and its system bus) is touched only when someone asks for a scan.

#include "app/platform/modules/modulos_abi.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothLocalDevice>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace {

class Busqueda : public QObject {
public:
    Busqueda(KorvelBluetoothEncontrado encontrado, KorvelBluetoothFin fin, void* contexto, int limiteMs)
        : _encontrado(encontrado), _fin(fin), _contexto(contexto) {
        // The end comes within the limit whatever the stack does.
        QTimer::singleShot(std::max(1, limiteMs), this, [this] { terminar(nullptr); });
        if (QBluetoothLocalDevice::allDevices().isEmpty()) {
            QTimer::singleShot(0, this, [this] { terminar("no se encontró un adaptador Bluetooth en este equipo"); });
            return;
        }
        _agente = new QBluetoothDeviceDiscoveryAgent(this);
        _agente->setLowEnergyDiscoveryTimeout(std::max(1, limiteMs));
        QObject::connect(
            _agente, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this, [this](const QBluetoothDeviceInfo& d) {
                if (_encontrado != nullptr) {
                    _encontrado(_contexto, d.name().toUtf8().constData(), d.address().toString().toUtf8().constData());
                }
            });
        QObject::connect(_agente, &QBluetoothDeviceDiscoveryAgent::finished, this, [this] { terminar(nullptr); });
        QObject::connect(_agente, &QBluetoothDeviceDiscoveryAgent::canceled, this, [this] { terminar(nullptr); });
        QObject::connect(_agente, &QBluetoothDeviceDiscoveryAgent::errorOccurred, this, [this] {
            const QByteArray texto = _agente->errorString().isEmpty() ? QByteArray("el adaptador Bluetooth no responde")
                                                                      : _agente->errorString().toUtf8();
            terminar(texto.constData());
        });
        _agente->start(QBluetoothDeviceDiscoveryAgent::ClassicMethod);
    }

    void detener() {
        _encontrado = nullptr;
        _fin = nullptr;
        if (_agente != nullptr && _agente->isActive()) {
            _agente->stop();
        }
        deleteLater();
    }

private:
    void terminar(const char* error) {
        if (_fin == nullptr) {
            return;
        }
        const KorvelBluetoothFin fin = _fin;
        _encontrado = nullptr;
        _fin = nullptr;
        if (_agente != nullptr && _agente->isActive()) {
            _agente->stop();
        }
        fin(_contexto, error);
    }

    KorvelBluetoothEncontrado _encontrado;
    KorvelBluetoothFin _fin;
    void* _contexto;
    QBluetoothDeviceDiscoveryAgent* _agente = nullptr;
};

} // namespace

KORVEL_MODULO_EXPORT void* korvel_bluetooth_buscar(KorvelBluetoothEncontrado encontrado, KorvelBluetoothFin fin,
                                                   void* contexto, int limiteMs) {
    return new Busqueda(encontrado, fin, contexto, limiteMs);
}

KORVEL_MODULO_EXPORT void korvel_bluetooth_detener(void* busqueda) {
    if (busqueda != nullptr) {
        static_cast<Busqueda*>(busqueda)->detener();
    }
}
