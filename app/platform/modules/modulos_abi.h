#pragma once

// What the app's optional libraries export: plain C, so the app and the library need share nothing but this.

#if defined(_WIN32)
#define KORVEL_MODULO_EXPORT extern "C" __declspec(dllexport)
#else
#define KORVEL_MODULO_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// korvel_sonido: one short sound from a URL (qrc: or file:), played on the GUI thread.
using KorvelSonidoAbrir = void* (*)(const char* urlUtf8);
using KorvelSonidoReproducir = int (*)(void* sonido); // 0 when it cannot be played
using KorvelSonidoCerrar = void (*)(void* sonido);

// korvel_ubicacion: one position fix. `pedir` answers exactly once on the GUI thread through `responder`
// (`error` may be null), or returns 0 at once when the system has no positioning source.
enum KorvelUbicacionEstado {
    korvelUbicacionOk = 0,
    korvelUbicacionServicioApagado = 1,
    korvelUbicacionPermisoDenegadoSiempre = 2,
    korvelUbicacionFallo = 3,
};
using KorvelUbicacionRespuesta = void (*)(void* contexto, int estado, double latitud, double longitud,
                                          const char* error);
using KorvelUbicacionPedir = int (*)(KorvelUbicacionRespuesta responder, void* contexto);

// korvel_bluetooth: a search for nearby Bluetooth devices. `buscar` reports each device through `encontrado`
// and ends exactly once through `fin` (`error` null when it simply ended), at the latest after `limiteMs`;
// both on the GUI thread. It returns the search, which `detener` ends without calling anything more.
using KorvelBluetoothEncontrado = void (*)(void* contexto, const char* nombreUtf8, const char* direccion);
using KorvelBluetoothFin = void (*)(void* contexto, const char* errorUtf8);
using KorvelBluetoothBuscar = void* (*)(KorvelBluetoothEncontrado encontrado, KorvelBluetoothFin fin, void* contexto,
                                        int limiteMs);
using KorvelBluetoothDetener = void (*)(void* busqueda);
// korvel_bluetooth, printing: an RFCOMM (serial port profile) connection to a printer's address
// ("00:11:22:33:44:55"), made, used and closed on the calling thread, which may be a worker; each call blocks at
// most `limiteMs`. `abrir` gives null and `escribir` 0 on failure, with a Spanish reason in `error` (at most
// `largo` bytes with the terminating zero). `escribir` returns once the system took every byte.
using KorvelBluetoothAbrir = void* (*)(const char* direccion, int limiteMs, char* error, int largo);
using KorvelBluetoothEscribir = int (*)(void* conexion, const char* datos, int largoDatos, int limiteMs, char* error,
                                        int largo);
using KorvelBluetoothCerrar = void (*)(void* conexion);

// korvel_escaner: the camera and the barcode decoder (Qt Multimedia, zxing).
// `camaras`: how many cameras the system offers. `decodificar`: the one code in a QImage (`imagen`), written
// as UTF-8 into `salida` (at most `largo` bytes with the terminating zero); 0 when there is none.
using KorvelEscanerCamaras = int (*)();
using KorvelEscanerDecodificar = int (*)(const void* imagen, int soloQr, char* salida, int largo);
// `abrir`: a live preview (a QWidget) inside `padre` (a QWidget) that reports every code it reads through
// `leido` on the GUI thread; null without a camera. `accion` on it: 0 stops the camera, 1 toggles the torch,
// 2 switches to the next camera; it returns whether the torch is on.
using KorvelEscanerLeido = void (*)(void* contexto, const char* codigoUtf8);
using KorvelEscanerAbrir = void* (*)(void* padre, int soloQr, KorvelEscanerLeido leido, void* contexto);
using KorvelEscanerAccion = int (*)(void* vista, int accion);
