// The system's keychain (qtkeychain with its session-bus client), in a library of its own so that neither loads
// before the first secret is read.

#include "app/platform/modules/modulos_abi.h"

#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace {

// Runs a keychain job to its end (or the time-out); true when it finished in time.
bool correr(QKeychain::Job& job, int limiteMs) {
    // Turns the job's finished signal into a blocking call through a local event loop, so other
    // events of this thread may run meanwhile.
    QEventLoop loop;
    bool terminado = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        terminado = true;
        loop.quit();
    });
    QTimer::singleShot(limiteMs, &loop, &QEventLoop::quit);
    // The job lives on the caller's stack, so it must not delete itself when it finishes.
    job.setAutoDelete(false);
    job.start();
    // A job that finished inside start has already called quit, which does nothing before exec;
    // entering the loop then would wait out the whole limit.
    if (!terminado) {
        loop.exec();
    }
    return terminado;
}

// Meaningful only after correr returned true; a job that ran out of time has no result to read.
int estado(const QKeychain::Job& job) {
    switch (job.error()) {
    case QKeychain::NoError:
        return korvelLlaveroOk;
    case QKeychain::EntryNotFound:
        return korvelLlaveroNoEsta;
    default:
        return korvelLlaveroFallo;
    }
}

} // namespace

// Hands the secret over through valor, called only on korvelLlaveroOk and before this function
// returns; a missing entry or a failure shows in the result alone.
KORVEL_MODULO_EXPORT int korvel_llavero_leer(const char* servicio, const char* clave, int limiteMs,
                                             KorvelLlaveroValor valor, void* contexto) {
    QKeychain::ReadPasswordJob job(QString::fromUtf8(servicio));
    job.setKey(QString::fromUtf8(clave));
    if (!correr(job, limiteMs)) {
        return korvelLlaveroSinRespuesta;
    }
    const int resultado = estado(job);
    if (resultado == korvelLlaveroOk) {
        const QByteArray texto = job.textData().toUtf8();
        // The bytes belong to texto and die with this block, so the receiver must copy them.
        valor(contexto, texto.constData(), static_cast<int>(texto.size()));
    }
    return resultado;
}

KORVEL_MODULO_EXPORT int korvel_llavero_escribir(const char* servicio, const char* clave, const char* valor,
                                                 int largoValor, int limiteMs) {
    QKeychain::WritePasswordJob job(QString::fromUtf8(servicio));
    job.setKey(QString::fromUtf8(clave));
    // The length is explicit, so the value needs no final zero.
    job.setTextData(QString::fromUtf8(valor, largoValor));
    return correr(job, limiteMs) ? estado(job) : korvelLlaveroSinRespuesta;
}

// Shares the result codes of the other calls, with a time-out reported apart from a keychain
// failure.
KORVEL_MODULO_EXPORT int korvel_llavero_borrar(const char* servicio, const char* clave, int limiteMs) {
    QKeychain::DeletePasswordJob job(QString::fromUtf8(servicio));
    job.setKey(QString::fromUtf8(clave));
    return correr(job, limiteMs) ? estado(job) : korvelLlaveroSinRespuesta;
}
