// The background helpers: the outcome comes back on the holder's thread, a holder destroyed while the
// work is in flight never sees the outcome (and nothing crashes), and an outcome that holds the last reference to
// its holder lets it go cleanly.

#include "app/core/utils/traspaso.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/vigias_aplicacion.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/utils/al_terminar_futuro.h"

#include "tests/support/event_wait.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <semaphore>
#include <stdexcept>
#include <vector>

namespace korvel::ui {
namespace {

using test::waitUntil;

TEST(EnSegundoPlano, OutcomeArrivesOnTheHoldersThreadWithValueOrFailure) {
    QObject holder;
    std::optional<Resultado<int>> valor;
    std::optional<Resultado<int>> fallo;
    QThread* hiloDelValor = nullptr;
    auto f1 = enSegundoPlano(
        &holder, [] { return 42; },
        [&](Resultado<int> r) {
            hiloDelValor = QThread::currentThread();
            valor = std::move(r);
        });
    auto f2 = enSegundoPlano(
        &holder, []() -> int { throw std::runtime_error("sin red"); }, [&](Resultado<int> r) { fallo = std::move(r); });
    ASSERT_TRUE(waitUntil([&] { return f1.isFinished() && f2.isFinished(); }));
    EXPECT_FALSE(f1.isCanceled());
    ASSERT_TRUE(valor && valor->ok());
    EXPECT_EQ(*valor->valor, 42);
    EXPECT_EQ(hiloDelValor, holder.thread());
    ASSERT_TRUE(fallo);
    EXPECT_FALSE(fallo->ok());
    EXPECT_EQ(fallo->error, QStringLiteral("sin red"));
}

TEST(EnSegundoPlano, AFailingOutcomeFailsTheReturnedFuture) {
    QObject holder;
    auto f = enSegundoPlano(
        &holder, [] {}, [](Resultado<std::monostate>) { throw std::runtime_error("roto"); });
    ASSERT_TRUE(waitUntil([&] { return f.isFinished(); }));
    EXPECT_THROW(f.waitForFinished(), std::runtime_error);
}

// The worker finishes at the very moment the holder goes away, over and over: the outcome must never run
// and the returned future must end canceled.
TEST(EnSegundoPlano, HolderDestroyedWhileWorkIsInFlightNeverSeesTheOutcome) {
    std::atomic<int> corridas = 0;
    for (int ronda = 0; ronda < 300; ++ronda) {
        auto holder = std::make_unique<QObject>();
        auto arranque = std::make_shared<std::binary_semaphore>(0);
        bool visto = false;
        auto f = enSegundoPlano(
            holder.get(),
            [arranque, &corridas] {
                arranque->acquire();
                return ++corridas;
            },
            [&visto](Resultado<int>) { visto = true; });
        arranque->release();
        if (ronda % 3 == 1) {
            QThread::yieldCurrentThread();
        }
        holder.reset();
        EXPECT_TRUE(f.isFinished()) << "ronda " << ronda;
        EXPECT_TRUE(f.isCanceled()) << "ronda " << ronda;
        QCoreApplication::processEvents();
        EXPECT_FALSE(visto) << "ronda " << ronda;
    }
    ASSERT_TRUE(waitUntil([&] { return corridas.load() == 300; }));
}

// A state holder shared by screens hands an outcome that keeps it alive (a copy of the services that own it) to each
// helper; the screens then let it go, so the outcome holds the last reference. Freeing the outcome must free the holder
// once, after the helper's own watcher let go of it: the holder must not delete a watcher that is being destroyed.
TEST(EnSegundoPlano, AnOutcomeHoldingTheLastReferenceToItsHolderFreesItOnce) {
    struct Caso {
        const char* nombre;
        std::function<void(QObject*, std::shared_ptr<QObject>, std::function<void()>)> esperar;
    };
    const std::vector<Caso> casos{
        {"alTerminarFuturo",
         [](QObject* contexto, std::shared_ptr<QObject> dueno, std::function<void()> visto) {
             alTerminarFuturo(contexto, futuroTerminado(), [dueno, visto](const std::optional<QString>&) { visto(); });
         }},
        {"alTerminarFuturo with a value",
         [](QObject* contexto, std::shared_ptr<QObject> dueno, std::function<void()> visto) {
             QPromise<int> promesa;
             promesa.start();
             promesa.addResult(7);
             promesa.finish();
             alTerminarFuturo<int>(contexto, promesa.future(),
                                   [dueno, visto](std::optional<int>, std::optional<QString>) { visto(); });
         }},
        {"esperarFuturo",
         [](QObject* contexto, std::shared_ptr<QObject> dueno, std::function<void()> visto) {
             esperarFuturo(contexto, futuroTerminado(), [dueno, visto](const Resultado<std::monostate>&) { visto(); });
         }},
        {"enSegundoPlano",
         [](QObject* contexto, std::shared_ptr<QObject> dueno, std::function<void()> visto) {
             (void)enSegundoPlano(
                 contexto, [] { return 1; }, [dueno, visto](Resultado<int>) { visto(); });
         }},
        {"luegoEn with a value from a worker",
         [](QObject* contexto, std::shared_ptr<QObject> dueno, std::function<void()> visto) {
             (void)luegoEn(contexto,
                           core::enHilo(QThreadPool::globalInstance(),
                                        [] {
                                            QThread::msleep(20);
                                            return 3;
                                        }),
                           [dueno, visto](int) { visto(); });
         }},
        {"luegoEn without a value",
         [](QObject* contexto, std::shared_ptr<QObject> dueno, std::function<void()> visto) {
             (void)luegoEn(contexto, futuroTerminado(), [dueno, visto] { visto(); });
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        auto dueno = std::make_shared<QObject>();
        std::weak_ptr<QObject> vivo = dueno;
        QObject* contexto = dueno.get();
        int vistos = 0;
        caso.esperar(contexto, std::move(dueno), [&vistos] { ++vistos; });
        ASSERT_TRUE(waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return vistos == 1 && vivo.expired();
        })) << "the outcome ran once and the holder went with it";
    }
}

// The holder's own background work is waited for while the holder goes: nothing of it runs afterwards, so what the
// holder's owner closes right after (the local store) is never used by it.
TEST(EnSegundoPlano, TheHolderWaitsForItsOwnWorkAsItGoes) {
    for (const bool widget : {false, true}) {
        SCOPED_TRACE(widget ? "a screen" : "a state holder");
        std::unique_ptr<QObject> holder = widget ? std::unique_ptr<QObject>(new QWidget) : std::make_unique<QObject>();
        auto empezado = std::make_shared<std::binary_semaphore>(0);
        auto terminado = std::make_shared<std::atomic<bool>>(false);
        bool visto = false;
        (void)enSegundoPlano(
            holder.get(),
            [empezado, terminado] {
                empezado->release();
                QThread::msleep(150);
                *terminado = true;
            },
            [&visto](Resultado<std::monostate>) { visto = true; });
        empezado->acquire();
        holder.reset();
        EXPECT_TRUE(*terminado) << "the work ended before its holder was gone";
        QCoreApplication::processEvents();
        EXPECT_FALSE(visto);
    }
}

// Work with no narrower holder than the program (a service wiring's call, an outcome on the application object, an
// ordered pool the application holds) ends before the program's close returns: the store closed right after is
// never used by it.
TEST(EnSegundoPlano, TheProgramsCloseWaitsForTheApplicationsOwnWork) {
    struct Almacen {
        std::atomic<bool> cerrado{false};
        std::atomic<int> usos{0};
        std::atomic<int> tardios{0};
        void usar() { ++(cerrado ? tardios : usos); }
    };
    using Lanzar = std::function<void(std::function<void()>)>;
    struct Caso {
        const char* nombre;
        Lanzar lanzar;
    };
    const std::vector<Caso> casos = {
        {"on the application's own threads", [](std::function<void()> t) { hilosDeLaAplicacion()->start(t); }},
        {"an outcome on the application object",
         [](std::function<void()> t) {
             (void)enSegundoPlano(QCoreApplication::instance(), t, [](Resultado<std::monostate>) {});
         }},
        {"with no holder",
         [](std::function<void()> t) { (void)enSegundoPlano(nullptr, t, [](Resultado<std::monostate>) {}); }},
        {"an ordered pool the application holds",
         [](std::function<void()> t) {
             auto* hilos = new QThreadPool(QCoreApplication::instance());
             hilos->setMaxThreadCount(1);
             hilos->start(t);
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        auto almacen = std::make_shared<Almacen>();
        auto empezado = std::make_shared<std::binary_semaphore>(0);
        caso.lanzar([almacen, empezado] {
            empezado->release();
            QThread::msleep(150);
            almacen->usar();
        });
        empezado->acquire();
        EXPECT_GT(vigiasPendientesDeLaAplicacion(), 0);
        ASSERT_TRUE(esperarVigiasDeLaAplicacion(5000));
        almacen->cerrado = true;
        ASSERT_TRUE(waitUntil([&] {
            return QThreadPool::globalInstance()->waitForDone(10) && hilosDeLaAplicacion()->waitForDone(10) &&
                   hilosPropios(QCoreApplication::instance())->waitForDone(10);
        }));
        for (auto* hilos : QCoreApplication::instance()->findChildren<QThreadPool*>(Qt::FindDirectChildrenOnly)) {
            hilos->waitForDone();
        }
        EXPECT_EQ(almacen->usos, 1);
        EXPECT_EQ(almacen->tardios, 0) << "the store was used after the program's close";
    }
}

// A failed or canceled future skips the outcome; the returned future carries the failure.
TEST(EnSegundoPlano, LuegoEnSkipsTheOutcomeOfAFailedFuture) {
    QObject holder;
    bool visto = false;
    auto fallida = luegoEn(
        &holder, core::enHilo(QThreadPool::globalInstance(), []() -> int { throw std::runtime_error("sin red"); }),
        [&visto](int) { visto = true; });
    ASSERT_TRUE(waitUntil([&] { return fallida.isFinished(); }));
    EXPECT_FALSE(visto);
    EXPECT_ANY_THROW(fallida.waitForFinished());
    QFutureInterface<void> cancelada;
    cancelada.reportStarted();
    cancelada.cancel();
    cancelada.reportFinished();
    auto tras = luegoEn(&holder, cancelada.future(), [&visto] { visto = true; });
    ASSERT_TRUE(waitUntil([&] { return tras.isFinished(); }));
    EXPECT_FALSE(visto);
}

} // namespace
} // namespace korvel::ui
