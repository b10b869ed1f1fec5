#include "app/data/repositories/clientes/escrituras_cache_clientes.h"

#include "app/core/utils/traspaso.h"

#include <QThreadPool>

namespace korvel::data {

namespace {

QThreadPool& trabajador() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool();
        p->setMaxThreadCount(1);
        p->setExpiryTimeout(-1);
        return p;
    }();
    return *pool;
}

} // namespace

void encolarEscrituraCacheClientes(std::function<void()> escritura) {
    core::enHilos(&trabajador(), [escritura = std::move(escritura)] {
        try {
            escritura();
        } catch (...) {
        }
    });
}

void esperarEscriturasCacheClientes() {
    trabajador().waitForDone();
}

} // namespace korvel::data
