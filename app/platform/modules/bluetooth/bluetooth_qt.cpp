// The search for Bluetooth printers and the connection that prints on one, through Qt Bluetooth, in a library of
// its own so that the Bluetooth stack (and its system bus) is touched only when someone scans or prints.

#include "app/platform/modules/modulos_abi.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothLocalDevice>
#include <QBluetoothSocket>
#include <QBluetoothUuid>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstring>
#include <functional>

namespace {

const char* const kSinAdaptador = "no se encontró un adaptador Bluetooth en este equipo";

// The stack's own texts are English: the operator reads these.
const char* motivoDeBusqueda(QBluetoothDeviceDiscoveryAgent::Error error) {
    // Returns string literals, so the pointer stays valid however long the receiver of the end
    // callback keeps it.
    switch (error) {
    case QBluetoothDeviceDiscoveryAgent::PoweredOffError:
        return "el Bluetooth de este equipo está apagado";
    case QBluetoothDeviceDiscoveryAgent::InvalidBluetoothAdapterError:
        return kSinAdaptador;
    case QBluetoothDeviceDiscoveryAgent::MissingPermissionsError:
        return "el sistema no permite usar Bluetooth a este programa";
    default:
        return "el adaptador Bluetooth no responde";
    }
}

// One search, reporting devices through _encontrado and its end through _fin, at most once. A
// non-null _fin marks the search as still open: terminar and detener clear it, and later signals
// then do nothing. The object outlives its end callback and is released only through detener.
class Busqueda : public QObject {
public:
    Busqueda(KorvelBluetoothEncontrado encontrado, KorvelBluetoothFin fin, void* contexto, int limiteMs)
        : _encontrado(encontrado), _fin(fin), _contexto(contexto) {
        // The end comes within the limit whatever the stack does.
        QTimer::singleShot(std::max(1, limiteMs), this, [this] { terminar(nullptr); });
        if (QBluetoothLocalDevice::allDevices().isEmpty()) {
            // Deferred to the event loop, so the end callback runs after the constructor has
            // returned and the caller can hold the handle. The limit timer still fires later and
            // finds _fin cleared.
            QTimer::singleShot(0, this, [this] { terminar(kSinAdaptador); });
            return;
        }
        _agente = new QBluetoothDeviceDiscoveryAgent(this);
        _agente->setLowEnergyDiscoveryTimeout(std::max(1, limiteMs));
        QObject::connect(
            _agente, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this, [this](const QBluetoothDeviceInfo& d) {
                if (_encontrado != nullptr) {
                    // Both texts are temporaries that die with this statement: the receiver must
                    // copy what it wants to keep.
                    _encontrado(_contexto, d.name().toUtf8().constData(), d.address().toString().toUtf8().constData());
                }
            });
        QObject::connect(_agente, &QBluetoothDeviceDiscoveryAgent::finished, this, [this] { terminar(nullptr); });
        QObject::connect(_agente, &QBluetoothDeviceDiscoveryAgent::canceled, this, [this] { terminar(nullptr); });
        QObject::connect(_agente, &QBluetoothDeviceDiscoveryAgent::errorOccurred, this,
                         [this] { terminar(motivoDeBusqueda(_agente->error())); });
        _agente->start(QBluetoothDeviceDiscoveryAgent::ClassicMethod);
    }

    // Ends the search silently: the callbacks are cleared before the agent stops, so the canceled
    // signal reaches nobody and _contexto is not used again.
    void detener() {
        _encontrado = nullptr;
        _fin = nullptr;
        if (_agente != nullptr && _agente->isActive()) {
            _agente->stop();
        }
        // Deferred deletion lets the caller stop the search from inside one of its own callbacks.
        deleteLater();
    }

private:
    // Common end for the time limit, the agent's finish or cancellation, and errors; a null error
    // means the search ended without one. Whichever comes first wins.
    void terminar(const char* error) {
        if (_fin == nullptr) {
            return;
        }
        // Kept in a local and cleared before stop, because stopping can emit canceled and enter
        // terminar again; that inner call then returns at the check above, and the callback still
        // runs once.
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

// Writes the text as zero-terminated UTF-8 into a buffer of largo bytes, shortening it to fit; a
// null or empty buffer is left alone.
void copiar(const QString& texto, char* salida, int largo) {
    if (salida == nullptr || largo <= 0) {
        return;
    }
    QString corto = texto;
    QByteArray utf8 = corto.toUtf8();
    // The >= leaves room for the final zero. "año" takes 4 bytes: with largo 4 it is cut to "añ"
    // (3 bytes), and with largo 3 to "a", because "añ" would fill the buffer.
    while (utf8.size() >= largo) { // whole characters only
        corto.chop(1);
        utf8 = corto.toUtf8();
    }
    std::memcpy(salida, utf8.constData(), static_cast<std::size_t>(utf8.size()));
    salida[utf8.size()] = '\0';
}

QString motivoDelSocket(QBluetoothSocket::SocketError error) {
    switch (error) {
    case QBluetoothSocket::SocketError::HostNotFoundError:
        return QStringLiteral("la impresora no está encendida o no está al alcance");
    case QBluetoothSocket::SocketError::ServiceNotFoundError:
        return QStringLiteral("la impresora no ofrece el puerto serie Bluetooth");
    case QBluetoothSocket::SocketError::RemoteHostClosedError:
        return QStringLiteral("la impresora cerró la conexión");
    case QBluetoothSocket::SocketError::MissingPermissionsError:
        return QStringLiteral("el sistema no permite usar Bluetooth a este programa");
    default:
        return QStringLiteral("el adaptador Bluetooth no pudo conectar con la impresora");
    }
}

// Runs the calling thread's events until `listo` holds, the socket fails or `limiteMs` passes. A worker of the
// print queue has no event loop of its own: this one lives only for the call.
bool esperar(QBluetoothSocket& socket, int limiteMs, const std::function<bool()>& listo) {
    // Checked before the loop starts: if the condition already holds, no further signal may come
    // to end the wait.
    if (listo()) {
        return true;
    }
    QEventLoop bucle;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &bucle, &QEventLoop::quit);
    // A signal alone does not end the wait: bytesWritten can come for part of the data, so the
    // loop goes on until the condition holds or the socket has failed or disconnected.
    const auto revisar = [&] {
        if (listo() || socket.error() != QBluetoothSocket::SocketError::NoSocketError ||
            socket.state() == QBluetoothSocket::SocketState::UnconnectedState) {
            bucle.quit();
        }
    };
    QObject::connect(&socket, &QBluetoothSocket::connected, &bucle, revisar);
    QObject::connect(&socket, &QBluetoothSocket::bytesWritten, &bucle, revisar);
    QObject::connect(&socket, &QBluetoothSocket::errorOccurred, &bucle, &QEventLoop::quit);
    QObject::connect(&socket, &QBluetoothSocket::disconnected, &bucle, &QEventLoop::quit);
    limite.start(std::max(1, limiteMs));
    bucle.exec();
    // Asks the condition again instead of recording why the loop ended; on false, callers look at
    // socket.error() to tell a failure from a time-out.
    return listo();
}

// Rounds up to whole seconds for the messages: 1500 ms gives 2499 / 1000 = 2, and 0 ms gives 1.
QString segundos(int limiteMs) {
    return QString::number((std::max(1, limiteMs) + 999) / 1000);
}

} // namespace

// Returns the connected socket as an opaque handle that the caller owns and gives back to
// korvel_bluetooth_cerrar. On failure it returns null, with the reason in error. The call blocks
// for up to limiteMs while the thread's events keep running.
KORVEL_MODULO_EXPORT void* korvel_bluetooth_abrir(const char* direccion, int limiteMs, char* error, int largo) {
    // A null pointer is read as empty text; that, like malformed text, gives a null address and is
    // refused before any adapter is touched.
    const QBluetoothAddress destino(QString::fromUtf8(direccion != nullptr ? direccion : "").trimmed());
    if (destino.isNull()) {
        copiar(QStringLiteral("la dirección de la impresora no es una dirección Bluetooth"), error, largo);
        return nullptr;
    }
    if (QBluetoothLocalDevice::allDevices().isEmpty()) {
        copiar(QString::fromUtf8(kSinAdaptador), error, largo);
        return nullptr;
    }
    // The socket belongs to the calling thread, and esperar runs only that thread's events, so
    // writing and closing belong on the same thread.
    auto* socket = new QBluetoothSocket(QBluetoothServiceInfo::RfcommProtocol);
    socket->connectToService(destino, QBluetoothUuid(QBluetoothUuid::ServiceClassUuid::SerialPort));
    if (esperar(*socket, limiteMs,
                [socket] { return socket->state() == QBluetoothSocket::SocketState::ConnectedState; })) {
        return socket;
    }
    // The socket's own error gives the reason; with none recorded, the failure is reported as no
    // answer within the limit.
    copiar(socket->error() != QBluetoothSocket::SocketError::NoSocketError
               ? motivoDelSocket(socket->error())
               : QStringLiteral("la impresora no respondió en %1 s").arg(segundos(limiteMs)),
           error, largo);
    socket->abort();
    delete socket;
    return nullptr;
}

// Returns 1 once the socket has no bytes left to write, which says nothing about the paper coming
// out. On 0 the handle is still the caller's to close.
KORVEL_MODULO_EXPORT int korvel_bluetooth_escribir(void* conexion, const char* datos, int largoDatos, int limiteMs,
                                                   char* error, int largo) {
    auto* socket = static_cast<QBluetoothSocket*>(conexion);
    if (socket == nullptr || socket->state() != QBluetoothSocket::SocketState::ConnectedState) {
        copiar(QStringLiteral("la conexión con la impresora se cerró"), error, largo);
        return 0;
    }
    // write only queues the data, so the wait below is what lets it go out. With largoDatos 0
    // nothing is queued, and the call succeeds at once if nothing else is pending.
    if (largoDatos > 0 && socket->write(datos, largoDatos) != largoDatos) {
        copiar(motivoDelSocket(socket->error()), error, largo);
        return 0;
    }
    if (esperar(*socket, limiteMs, [socket] { return socket->bytesToWrite() == 0; })) {
        return 1;
    }
    copiar(socket->error() != QBluetoothSocket::SocketError::NoSocketError
               ? motivoDelSocket(socket->error())
               : QStringLiteral("la impresora no recibió el ticket en %1 s").arg(segundos(limiteMs)),
           error, largo);
    return 0;
}

// Accepts null; any other handle is destroyed here and must not be used afterwards.
KORVEL_MODULO_EXPORT void korvel_bluetooth_cerrar(void* conexion) {
    auto* socket = static_cast<QBluetoothSocket*>(conexion);
    if (socket != nullptr) {
        socket->disconnectFromService();
        delete socket;
    }
}

// Returns at once; results come from the calling thread's event loop, which must be running. The
// handle stays owned by the caller, even after the end callback, until it is passed to
// korvel_bluetooth_detener.
KORVEL_MODULO_EXPORT void* korvel_bluetooth_buscar(KorvelBluetoothEncontrado encontrado, KorvelBluetoothFin fin,
                                                   void* contexto, int limiteMs) {
    return new Busqueda(encontrado, fin, contexto, limiteMs);
}

// To be called once per handle, since it schedules the search's deletion.
KORVEL_MODULO_EXPORT void korvel_bluetooth_detener(void* busqueda) {
    if (busqueda != nullptr) {
        static_cast<Busqueda*>(busqueda)->detener();
    }
}
