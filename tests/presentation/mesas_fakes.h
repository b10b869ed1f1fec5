/*
 * Stands in for the storage and signal sources that the tables code talks to, keeping everything
 * in memory so a test can script reads, record writes and decide when things happen. Reads come
 * from maps keyed by business. Layout and state writes go to separate lists and leave those maps
 * alone, so a later reload still returns the stored rows. A gate can hold a table read on its
 * worker thread, and the doorbell half keeps the callbacks it is given so a test can ring them or
 * see that they are gone.
 */
#pragma once

// Scripted floor-plan repositories and hand-rung doorbells for the tables holders and screens.

#include "app/domain/repositories/areas_repository.h"
#include "app/domain/repositories/mesas_repository.h"
#include "app/domain/repositories/secciones_repository.h"
#include "app/presentation/providers/mesas/mesas_reglas.h"
#include "app/presentation/providers/mesas_provider.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>

namespace korvel::test::mesas {

using korvel::core::Subscription;
using korvel::domain::AreaMesa;
using korvel::domain::Mesa;
using korvel::domain::MesaEstatus;
using korvel::domain::MesaForma;
using korvel::domain::SeccionArea;
using korvel::ui::MesasProvider;

// A gate the test opens to let a held load finish.
struct Compuerta {
    std::mutex m;
    std::condition_variable cv;
    bool cerrada = false;
    // The wait gives up after five seconds and its result is ignored, so a test that never opens
    // the gate still finishes, with the load going through late.
    void pasar() {
        std::unique_lock l(m);
        cv.wait_for(l, std::chrono::seconds(5), [&] { return !cerrada; });
    }
    void abrir() {
        {
            std::lock_guard l(m);
            cerrada = false;
        }
        cv.notify_all();
    }
};

struct Plano : korvel::domain::MesasRepository, korvel::domain::AreasRepository, korvel::domain::SeccionesRepository {
    std::mutex m;
    std::map<QString, std::vector<Mesa>> mesas;
    std::map<QString, std::vector<AreaMesa>> areas;
    std::map<QString, std::vector<SeccionArea>> secciones;
    // Counts table reads only; area and section reads leave it alone.
    std::atomic<int> lecturas{0};
    std::vector<Mesa> layouts;
    std::vector<SeccionArea> layoutsSeccion;
    std::vector<std::pair<QString, MesaEstatus>> estatus;
    Compuerta compuerta;
    // Creations fail as a backend that cannot be reached does.
    std::atomic<bool> fallarCreacion{false};
    // Shared by tables and areas, so a table created first is m1 and an area created next is a2.
    int siguiente = 1;

    std::vector<Mesa> getMesasByNegocio(const QString& n) override {
        // Counted before the gate, so a test can wait for the count to know that a load is being
        // held.
        ++lecturas;
        compuerta.pasar();
        // Locked after the gate, so a held load does not block other calls on this object.
        std::lock_guard l(m);
        // An unknown business gets an empty entry here, so this read can change the map and needs
        // the lock too.
        return mesas[n];
    }
    void createMesa(const Mesa& mesa, const QString& n) override {
        // Checked before anything changes, so a failed creation adds no row and uses up no number.
        if (fallarCreacion) {
            throw std::runtime_error("sin conexión");
        }
        std::lock_guard l(m);
        Mesa c = mesa;
        c.id = QStringLiteral("m%1").arg(siguiente++);
        mesas[n].push_back(c);
    }
    void renameMesa(const QString&, const QString&) override {}
    void updateLayoutMesa(const Mesa& mesa) override {
        std::lock_guard l(m);
        layouts.push_back(mesa);
    }
    void updateEstatus(const QString& id, MesaEstatus e) override {
        std::lock_guard l(m);
        estatus.emplace_back(id, e);
    }
    void deactivateMesa(const QString&) override {}
    std::vector<AreaMesa> getAreasByNegocio(const QString& n) override {
        std::lock_guard l(m);
        return areas[n];
    }
    AreaMesa createArea(const AreaMesa& a, const QString& n) override {
        if (fallarCreacion) {
            throw std::runtime_error("sin conexión");
        }
        std::lock_guard l(m);
        AreaMesa c = a;
        c.id = QStringLiteral("a%1").arg(siguiente++);
        areas[n].push_back(c);
        return c;
    }
    void updateArea(const AreaMesa&) override {}
    void deleteArea(const QString&) override {}
    std::vector<SeccionArea> getSeccionesByNegocio(const QString& n) override {
        std::lock_guard l(m);
        return secciones[n];
    }
    void createSeccion(const SeccionArea&, const QString&) override {}
    void renameSeccion(const QString&, const QString&) override {}
    void changeColorSeccion(const QString&, const QString&) override {}
    void updateLayoutSeccion(const SeccionArea& s) override {
        std::lock_guard l(m);
        layoutsSeccion.push_back(s);
    }
    void updateBloqueoSeccion(const QString&, bool) override {}
    void deleteSeccion(const QString&) override {}
};

inline Mesa mesa(const QString& id, const QString& area, double x, double y, MesaForma forma = MesaForma::cuadrada) {
    Mesa m;
    m.id = id;
    m.nombre = id;
    m.idArea = area;
    m.posX = x;
    m.posY = y;
    m.forma = forma;
    const QSizeF t = korvel::ui::mesas::tamanoPorForma(forma);
    m.ancho = t.width();
    m.alto = t.height();
    return m;
}

// Doorbells the test rings by hand.
struct Timbres {
    std::map<QString, std::function<QFuture<void>()>> activos;
    std::function<void()> reconectar;
    int suscripciones = 0;
    MesasProvider::Timbres comoTimbres() {
        MesasProvider::Timbres t;
        t.suscribir = [this](const QString& ruta, std::function<QFuture<void>()> f) {
            // Goes up on each subscription and never down, which lets a test tell one lasting
            // subscription from a repeated one.
            ++suscripciones;
            activos[ruta] = std::move(f);
            // Captures this, so the object must outlive the subscriptions it hands out.
            return Subscription([this, ruta] { activos.erase(ruta); });
        };
        t.alReconectar = [this](std::function<void()> f) {
            reconectar = std::move(f);
            return Subscription([this] { reconectar = {}; });
        };
        return t;
    }
};

} // namespace korvel::test::mesas
