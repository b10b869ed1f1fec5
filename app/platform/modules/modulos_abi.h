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

// korvel_qr: the QR symbol of `datos` (8-bit mode, `nivel` 0..3 for L, M, Q, H, the smallest version that holds
// it): writes side * side bytes into `modulos` (1 dark, 0 light, row by row) and returns the side; 0 when the data
// does not fit a symbol or `largo` is too small (177 * 177 holds any).
using KorvelQrCodificar = int (*)(const char* datos, int largoDatos, int nivel, unsigned char* modulos, int largo);

// korvel_impresion: the system's print dialog (Qt Print Support) over `padre` (a QWidget) for a job named
// `nombreUtf8` on the page `pagina` (a QPageLayout). It returns at once; `listo` is called exactly once on the GUI
// thread with what the user chose: cancelled, a PDF file to write (`archivoUtf8`), or a printer whose device
// (`dispositivo`, a QPagedPaintDevice, valid only during the call) gets the pages painted.
enum KorvelImpresionResultado {
    korvelImpresionCancelada = 0,
    korvelImpresionArchivo = 1,
    korvelImpresionDispositivo = 2,
};
using KorvelImpresionListo = void (*)(void* contexto, int resultado, const char* archivoUtf8, void* dispositivo);
using KorvelImpresionDialogo = void (*)(void* padre, const char* nombreUtf8, const void* pagina,
                                        KorvelImpresionListo listo, void* contexto);

// korvel_llavero: the system's keychain (Windows credential store, macOS keychain, Secret Service). Each call runs
// the keychain's job to its end, or for at most `limiteMs`, on the calling thread, and returns how it went; `leer`
// hands a found value to `valor` before it returns.
enum KorvelLlaveroEstado {
    korvelLlaveroOk = 0,
    korvelLlaveroNoEsta = 1,
    korvelLlaveroSinRespuesta = 2,
    korvelLlaveroFallo = 3,
};
using KorvelLlaveroValor = void (*)(void* contexto, const char* datos, int largo);
using KorvelLlaveroLeer = int (*)(const char* servicio, const char* clave, int limiteMs, KorvelLlaveroValor valor,
                                  void* contexto);
using KorvelLlaveroEscribir = int (*)(const char* servicio, const char* clave, const char* valor, int largoValor,
                                      int limiteMs);
using KorvelLlaveroBorrar = int (*)(const char* servicio, const char* clave, int limiteMs);

// korvel_svg: paints the SVG file at `rutaUtf8` (qrc: paths too) with `pintor` (a QPainter) into the rectangle
// given; 0 when the file does not read as SVG.
using KorvelSvgPintar = int (*)(const char* rutaUtf8, void* pintor, double x, double y, double ancho, double alto);
