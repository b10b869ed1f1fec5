#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>

namespace korvel::core {

// The threads of `contexto`'s own background work: a pool that is its child, so the work is waited for while
// `contexto` goes and never outlives it (or what its owner closes right after, as the local store). Call it on
// `contexto`'s thread.
inline QThreadPool* hilosPropios(QObject* contexto) {
    static const QString kNombre = QStringLiteral("hilosPropios");
    auto* hilos = contexto->findChild<QThreadPool*>(kNombre, Qt::FindDirectChildrenOnly);
    if (hilos == nullptr) {
        hilos = new QThreadPool(contexto);
        hilos->setObjectName(kNombre);
    }
    return hilos;
}

} // namespace korvel::core
