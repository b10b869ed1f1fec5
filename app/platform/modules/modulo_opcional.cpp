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

} // namespace

void setCarpetaDeModulos(const QString& carpeta) {
    carpetaElegida() = carpeta;
}

QFunctionPointer simboloDeModulo(const QString& modulo, const char* simbolo) {
    static std::mutex mutex;
    // null: tried and missing. Never destroyed, as the libraries are never unloaded: a table that went at exit
    // would leave its libraries' handles pointed to by nothing.
    static auto* abiertas = new QHash<QString, QLibrary*>;
    std::lock_guard lock(mutex);
    auto it = abiertas->find(modulo);
    if (it == abiertas->end()) {
        const QDir carpeta(carpetaDeEsteCodigo());
        auto* biblioteca = new QLibrary(carpeta.filePath(modulo));
        // A program that links the app's code itself (a tool beside the program) finds them in its `data` folder.
        if (!biblioteca->load() && carpetaElegida().isEmpty() && carpeta.exists(QStringLiteral("data"))) {
            biblioteca->setFileName(carpeta.filePath(QStringLiteral("data/") + modulo));
        }
        if (!biblioteca->isLoaded() && !biblioteca->load()) {
            qWarning().noquote() << "Módulo" << modulo << "no disponible:" << biblioteca->errorString();
            delete biblioteca;
            biblioteca = nullptr;
        }
        it = abiertas->insert(modulo, biblioteca);
    }
    return *it != nullptr ? (*it)->resolve(simbolo) : nullptr;
}

} // namespace korvel::platform
