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
