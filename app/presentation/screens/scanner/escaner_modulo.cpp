// The camera and the barcode decoder in a library of their own (korvel_escaner), opened by the scanner page on
// first use, so Qt Multimedia and zxing are not loaded at start.

#include "app/platform/modules/modulos_abi.h"
#include "app/presentation/screens/scanner/barcode_frame_decoder.h"

#include <QCamera>
#include <QElapsedTimer>
#include <QImage>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include <cstring>

namespace {

constexpr int kIntervaloMs = 120; // decoding every frame would starve the GUI thread

// The live preview: decodes a frame now and then and reports what it read.
class VistaCamara : public QVideoWidget {
public:
    VistaCamara(QWidget* padre, bool soloQr, KorvelEscanerLeido leido, void* contexto)
        : QVideoWidget(padre), _decodificador(soloQr), _leido(leido), _contexto(contexto) {
        setObjectName(QStringLiteral("preview"));
        _reloj.start();
        _camara = new QCamera(QMediaDevices::defaultVideoInput(), this);
        _sesion = new QMediaCaptureSession(this);
        _sesion->setCamera(_camara);
        _sesion->setVideoOutput(this);
        // With this widget as the receiver, the lambda runs on the widget's own thread, so
        // converting and decoding a frame blocks the GUI while it lasts.
        QObject::connect(videoSink(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& cuadro) {
            const qint64 ahora = _reloj.elapsed();
            // -1 marks that no frame was decoded yet, so the first one is taken at once. After a
            // decode begun at 1000, a frame at 1119 is dropped and one at 1120 is decoded.
            if (_ultimo >= 0 && ahora - _ultimo < kIntervaloMs) {
                return;
            }
            _ultimo = ahora;
            if (const auto codigo = _decodificador.decode(cuadro.toImage()); codigo && _leido != nullptr) {
                // The UTF-8 buffer is a temporary that dies once the call returns, so the receiver
                // must copy the text.
                _leido(_contexto, codigo->toUtf8().constData());
            }
        });
        _camara->start();
    }

    // Runs one numbered command (0 stop, 1 torch, 2 next camera) and answers 1 if the torch is on
    // afterwards; other numbers only read the torch.
    int accion(int que) {
        switch (que) {
        case 0:
            // Cleared before the stop, because a frame already queued may still reach the lambda,
            // which then reports nothing.
            _leido = nullptr;
            _camara->stop();
            break;
        case 1:
            _camara->setTorchMode(_camara->torchMode() == QCamera::TorchOn ? QCamera::TorchOff : QCamera::TorchOn);
            break;
        case 2: {
            const auto camaras = QMediaDevices::videoInputs();
            if (camaras.size() >= 2) {
                // Wraps around: with three cameras, index 2 goes to 0. A current camera that is no
                // longer listed gives -1, which also leads to 0.
                const auto actual = camaras.indexOf(_camara->cameraDevice());
                _camara->setCameraDevice(camaras[(actual + 1) % camaras.size()]);
                _camara->start();
            }
            break;
        }
        default:
            break;
        }
        return _camara->torchMode() == QCamera::TorchOn ? 1 : 0;
    }

private:
    korvel::ui::BarcodeFrameDecoder _decodificador;
    KorvelEscanerLeido _leido;
    void* _contexto;
    QElapsedTimer _reloj;
    qint64 _ultimo = -1;
    QCamera* _camara = nullptr;
    QMediaCaptureSession* _sesion = nullptr;
};

} // namespace

KORVEL_MODULO_EXPORT int korvel_escaner_camaras() {
    return static_cast<int>(QMediaDevices::videoInputs().size());
}

KORVEL_MODULO_EXPORT int korvel_escaner_decodificar(const void* imagen, int soloQr, char* salida, int largo) {
    if (imagen == nullptr || salida == nullptr || largo <= 0) {
        return 0;
    }
    const auto codigo = korvel::ui::BarcodeFrameDecoder(soloQr != 0).decode(*static_cast<const QImage*>(imagen));
    if (!codigo) {
        return 0;
    }
    const QByteArray texto = codigo->toUtf8();
    // The terminator copied below needs a byte too: with `largo` 8, seven UTF-8 bytes fit and
    // eight do not.
    if (texto.size() >= largo) {
        return 0; // a code that does not fit is no code
    }
    std::memcpy(salida, texto.constData(), static_cast<std::size_t>(texto.size()) + 1);
    return 1;
}

KORVEL_MODULO_EXPORT void* korvel_escaner_abrir(void* padre, int soloQr, KorvelEscanerLeido leido, void* contexto) {
    if (QMediaDevices::videoInputs().isEmpty()) {
        return nullptr;
    }
    // Cast to QWidget* before it becomes void*, because korvel_escaner_accion casts back to
    // exactly that type; a pointer to another base could hold a different address.
    return static_cast<QWidget*>(new VistaCamara(static_cast<QWidget*>(padre), soloQr != 0, leido, contexto));
}

KORVEL_MODULO_EXPORT int korvel_escaner_accion(void* vista, int accion) {
    // A null `vista`, or a widget of another class, gives null here and the answer 0.
    auto* camara = dynamic_cast<VistaCamara*>(static_cast<QWidget*>(vista));
    return camara != nullptr ? camara->accion(accion) : 0;
}
