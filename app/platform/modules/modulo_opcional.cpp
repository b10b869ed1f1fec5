#include "app/platform/modules/modulo_opcional.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>

#include <mutex>

#if !defined(_WIN32)
#include <dlfcn.h>
#endif

namespace korvel::platform {

namespace {

QString& carpetaElegida() {
    static QString carpeta;
    return carpeta;
}

// The folder of the binary this code is in: the app's library in the program's `data` folder.
QString carpetaDeEsteCodigo() {
    if (!carpetaElegida().isEmpty()) {
        return carpetaElegida();
    }
#if !defined(_WIN32)
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&simboloDeModulo), &info) != 0 && info.dli_fname != nullptr) {
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    }
#endif
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
}

std::mutex& candado() {
    static std::mutex mutex;
    return mutex;
}

// The files tried for each module that could not be opened. Never destroyed, like the table of libraries.
QHash<QString, QStringList>& faltantes() {
    static auto* rutas = new QHash<QString, QStringList>;
    return *rutas;
}

} // namespace

void setCarpetaDeModulos(const QString& carpeta) {
    carpetaElegida() = carpeta;
}

QFunctionPointer simboloDeModulo(const QString& modulo, const char* simbolo) {
    // null: tried and missing. Never destroyed, as the libraries are never unloaded: a table that went at exit
    // would leave its libraries' handles pointed to by nothing.
    static auto* abiertas = new QHash<QString, QLibrary*>;
    std::lock_guard lock(candado());
    auto it = abiertas->find(modulo);
    if (it == abiertas->end()) {
        const QDir carpeta(carpetaDeEsteCodigo());
        auto* biblioteca = new QLibrary(carpeta.filePath(modulo));
        QStringList probadas{biblioteca->fileName()};
        // A program that links the app's code itself (a tool beside the program) finds them in its `data` folder.
        if (!biblioteca->load() && carpetaElegida().isEmpty() && carpeta.exists(QStringLiteral("data"))) {
            biblioteca->setFileName(carpeta.filePath(QStringLiteral("data/") + modulo));
            probadas << biblioteca->fileName();
        }
        if (!biblioteca->isLoaded() && !biblioteca->load()) {
            qWarning().noquote() << "Módulo" << modulo << "no disponible:" << biblioteca->errorString();
            delete biblioteca;
            biblioteca = nullptr;
            faltantes().insert(modulo, probadas);
        }
        it = abiertas->insert(modulo, biblioteca);
    }
    return *it != nullptr ? (*it)->resolve(simbolo) : nullptr;
}

QStringList rutasDeModuloFaltante(const QString& modulo) {
    std::lock_guard lock(candado());
    return faltantes().value(modulo);
}

} // namespace korvel::platform
