// The staff list holder over a scripted repository: cache-first loads and silent refreshes, the super
// administrator's own row, the role filter and search, optimistic access switches rolled back, and answers
// that arrive after the business changed.

#include "app/core/errors/korvel_exception.h"
#include "app/presentation/providers/empleados_provider.h"

#include "tests/support/event_wait.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QTest>

#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace korvel::ui {
namespace {

using domain::Empleado;
using domain::UserRole;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Scripted staff rows go through a holder whose loads, filters and writes are checked both right
// after the call and once the answer has landed. The fake repository keeps rows per business, can
// delay or fail chosen calls and records what was asked of it. Checks placed directly after a call
// see what the holder shows before the event loop runs again; fallo then spins the loop until the
// future ends and tells whether it failed. Rows built here leave estadoAcceso at its default,
// which the access tests rely on being true.
Empleado empleado(const QString& id, const QString& nombre, UserRole rol, std::vector<UserRole> roles = {},
                  const QString& telefono = {}) {
    Empleado e;
    e.id = id;
    e.nombre = nombre;
    e.rol = rol;
    e.roles = std::move(roles);
    if (!telefono.isEmpty()) {
        e.telefono = telefono;
    }
    return e;
}

// Each business's rows as the backend holds them; reads wait `espera`, writes fail for the listed ids.
class RepositorioGuionado : public domain::EmpleadosRepository {
public:
    // Both reads return the same rows; only the tag written to lecturas differs, which is how a
    // test tells a full load from a silent refresh.
    std::vector<Empleado> getEmpleados(const QString& idNegocio) override { return leer(idNegocio, "get"); }
    std::vector<Empleado> refreshEmpleados(const QString& idNegocio) override { return leer(idNegocio, "refresh"); }
    void guardarEmpleado(const Empleado& e, const QString& idNegocio) override {
        std::lock_guard lock(mutex);
        auto& filas = negocios[idNegocio];
        // Saving replaces by id and appends, so an edited row moves to the end of its business and
        // a new id simply adds one.
        std::erase_if(filas, [&e](const Empleado& f) { return f.id == e.id; });
        filas.push_back(e);
    }
    void darDeBajaEmpleado(const QString& idEmpleado, const QString& idNegocio) override {
        std::lock_guard lock(mutex);
        std::erase_if(negocios[idNegocio], [&](const Empleado& f) { return f.id == idEmpleado; });
    }
    void actualizarEstadoAcceso(const QString& idEmpleado, bool estado,
                                const std::optional<QString>& idNegocio) override {
        std::lock_guard lock(mutex);
        // The attempt is recorded before it can fail, so accesos lists refused updates too.
        accesos.push_back(idEmpleado);
        // Throws before any row is touched: a failed update leaves the backend's value as it was,
        // which a later refresh then shows.
        if (fallanAcceso.contains(idEmpleado)) {
            throw core::KorvelException(QStringLiteral("sin conexión"));
        }
        for (Empleado& f : negocios[idNegocio.value_or(QString())]) {
            if (f.id == idEmpleado) {
                f.estadoAcceso = estado;
            }
        }
    }

    std::mutex mutex;
    std::map<QString, std::vector<Empleado>> negocios;
    std::map<QString, std::chrono::milliseconds> espera;
    std::set<QString> fallanLectura;
    std::set<QString> fallanAcceso;
    std::vector<QString> lecturas; // "get:<negocio>" / "refresh:<negocio>"
    std::vector<QString> accesos;

private:
    // Common body of both reads: note the call, wait, then answer or fail.
    std::vector<Empleado> leer(const QString& idNegocio, const char* tipo) {
        std::chrono::milliseconds pausa{0};
        {
            // This lock covers only the bookkeeping. It is released before the sleep, so a slow
            // read of one business does not hold up writes or reads of another.
            std::lock_guard lock(mutex);
            lecturas.push_back(QString::fromLatin1(tipo) + u':' + idNegocio);
            pausa = espera.count(idNegocio) ? espera[idNegocio] : 0ms;
        }
        std::this_thread::sleep_for(pausa);
        std::lock_guard lock(mutex);
        // Failure and rows are both looked up after the pause, so an answer reflects the state at
        // the end of the wait, not at the moment of the call.
        if (fallanLectura.contains(idNegocio)) {
            throw core::KorvelException(QStringLiteral("sin conexión"));
        }
        return negocios[idNegocio];
    }
};

// Keeps the list's order, so comparing the result checks order as well as membership.
QStringList ids(const std::vector<Empleado>& lista) {
    QStringList salida;
    for (const Empleado& e : lista) {
        salida << e.id;
    }
    return salida;
}

// Waits for a future on the event loop; true when it ended with a failure.
bool fallo(QFuture<void> futuro) {
    EXPECT_TRUE(korvel::test::waitUntil([&] { return futuro.isFinished(); }));
    try {
        // The future has already finished here; the call is made because it rethrows an exception
        // stored in the future.
        futuro.waitForFinished();
        return false;
    } catch (...) {
        return true;
    }
}

// Four rows in neg-a and one in neg-b. Tests index neg-a by position: 0 admin, 1 mesero, 2 cajera,
// 3 cocina, so a reordering here breaks them. The waiter alone has a roles list, with cajero as a
// second role; the others have just their main role.
class EmpleadosProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        repo = std::make_shared<RepositorioGuionado>();
        repo->negocios[u"neg-a"_s] = {
            empleado(u"admin"_s, u"Marisol Ramírez"_s, UserRole::admin, {}, u"5500000001"_s),
            empleado(u"mesero"_s, u"Pedro Núñez"_s, UserRole::mesero, {UserRole::mesero, UserRole::cajero},
                     u"5512345678"_s),
            empleado(u"cajera"_s, u"Lucía Caja"_s, UserRole::cajero),
            empleado(u"cocina"_s, u"Rosa Peña"_s, UserRole::cocinero),
        };
        repo->negocios[u"neg-b"_s] = {empleado(u"otro"_s, u"Iván"_s, UserRole::repartidor)};
        holder = std::make_shared<EmpleadosProvider>(repo);
    }

    std::shared_ptr<RepositorioGuionado> repo;
    std::shared_ptr<EmpleadosProvider> holder;
};

TEST_F(EmpleadosProviderTest, FirstLoadGoesThroughLoadingThenTheSameBusinessRefreshesSilently) {
    auto carga = holder->cargarEmpleados(u"neg-a"_s);
    // Checked before the event loop runs, so the loading state has to be set within the call
    // itself.
    EXPECT_EQ(holder->state(), EmpleadosState::loading);
    EXPECT_TRUE(holder->isLoading());
    EXPECT_FALSE(fallo(carga));
    EXPECT_EQ(holder->state(), EmpleadosState::success);
    EXPECT_EQ(toString(holder->state()), u"EmpleadosState.success"_s);
    EXPECT_EQ(holder->empleados().size(), 4u);

    // The backend gained a row: the second load keeps success, never shows loading, and replaces the list
    // once the refresh lands.
    repo->negocios[u"neg-a"_s].push_back(empleado(u"nuevo"_s, u"Beto"_s, UserRole::lavador));
    // The delay leaves time to see the old four rows while the refresh is still under way.
    repo->espera[u"neg-a"_s] = 100ms;
    holder->cargarEmpleados(u"neg-a"_s);
    EXPECT_EQ(holder->state(), EmpleadosState::success);
    EXPECT_FALSE(holder->isLoading());
    EXPECT_EQ(holder->empleados().size(), 4u);
    ASSERT_TRUE(korvel::test::waitUntil([&] { return holder->empleados().size() == 5u; }));
    // The tag proves that the second load went through refreshEmpleados and not through
    // getEmpleados.
    EXPECT_EQ(repo->lecturas.back(), u"refresh:neg-a"_s);

    // A failed load shows as error; the next load of that business is a full one that keeps the list.
    repo->espera.clear();
    repo->fallanLectura.insert(u"neg-b"_s);
    // A failed load ends its future normally and reports through the state instead, unlike the
    // writes, whose failure reaches the caller.
    EXPECT_FALSE(fallo(holder->cargarEmpleados(u"neg-b"_s)));
    EXPECT_EQ(holder->state(), EmpleadosState::error);
    EXPECT_TRUE(holder->empleados().empty()) << "another business never shows the previous staff";
    repo->fallanLectura.clear();
    holder->cargarEmpleados(u"neg-b"_s);
    // The failed attempt does not count as a loaded list, otherwise this call would have been a
    // silent refresh that stays out of loading.
    EXPECT_EQ(holder->state(), EmpleadosState::loading);
    // Asked again while the previous load may still be running; whichever answers, the list must
    // end with neg-b's single row.
    EXPECT_FALSE(fallo(holder->cargarEmpleados(u"neg-b"_s)));
    EXPECT_EQ(ids(holder->empleados()), QStringList{u"otro"_s});
}

TEST_F(EmpleadosProviderTest, ASuperAdministratorSeesTheirOwnRowAndNotOtherSuperAdministrators) {
    // A second super administrator in the backend, to be hidden once the holder knows who is
    // looking.
    repo->negocios[u"neg-a"_s].push_back(empleado(u"otro-sa"_s, u"Otra Súper"_s, UserRole::superAdmin));
    domain::UserProfile perfil;
    perfil.id = u"yo-sa"_s;
    perfil.nombre = u"Súper Admin"_s;
    perfil.rol = UserRole::superAdmin;
    holder->setPerfilActual(perfil);
    EXPECT_FALSE(fallo(holder->cargarEmpleados(u"neg-a"_s)));
    // While the id is unset every row shows, the synthetic one first.
    EXPECT_EQ(ids(holder->empleados()).first(), u"yo-sa"_s);
    EXPECT_TRUE(ids(holder->empleados()).contains(u"otro-sa"_s));
    EXPECT_EQ(holder->empleados().front().rol, UserRole::superAdmin);
    // The profile above sets no pay period, so this value is filled in when the synthetic row is
    // built.
    EXPECT_EQ(holder->empleados().front().periodoPago, u"semanal"_s);
    // Setting the id is enough to drop otro-sa from the list; no reload is made in between.
    holder->setIdPerfilActual(u"yo-sa"_s);
    EXPECT_EQ(ids(holder->empleados()), (QStringList{u"yo-sa"_s, u"admin"_s, u"mesero"_s, u"cajera"_s, u"cocina"_s}));
    // With a staff row of their own, no synthetic row is added.
    repo->negocios[u"neg-a"_s].push_back(empleado(u"yo-sa"_s, u"Súper"_s, UserRole::superAdmin));
    // A forced reload is used so that the row just added to the backend is in the list before the
    // count.
    EXPECT_FALSE(fallo(holder->forzarRecarga(u"neg-a"_s)));
    EXPECT_EQ(ids(holder->empleados()).count(u"yo-sa"_s), 1);
}

TEST_F(EmpleadosProviderTest, RoleFilterAndSearchKeepTheMatchingRowsInOrder) {
    EXPECT_FALSE(fallo(holder->cargarEmpleados(u"neg-a"_s)));
    struct Caso {
        QString rol;
        QString busqueda;
        QStringList esperados;
    };
    // The cajero cases cover both sources of a role: the waiter matches through the roles list,
    // the cashier through rol because that list is empty. In the searches every word must match
    // the same person: "ramirez 5500" finds Marisol Ramírez with phone 5500000001, while "ramirez
    // caja" finds nobody, since the two words belong to different rows.
    const std::vector<Caso> casos = {
        {u"todos"_s, u""_s, {u"admin"_s, u"mesero"_s, u"cajera"_s, u"cocina"_s}},
        {u"todos"_s, u"   "_s, {u"admin"_s, u"mesero"_s, u"cajera"_s, u"cocina"_s}},
        {u"cajero"_s, u""_s, {u"mesero"_s, u"cajera"_s}}, // a waiter who also charges
        {u"mesero"_s, u""_s, {u"mesero"_s}},
        {u"repartidor"_s, u""_s, {}},
        {u"todos"_s, u"nunez"_s, {u"mesero"_s}},       // accents ignored
        {u"todos"_s, u"PEÑA"_s, {u"cocina"_s}},        // case ignored, ñ kept matching
        {u"todos"_s, u"ramirez 5500"_s, {u"admin"_s}}, // every word, name or phone
        {u"todos"_s, u"ramirez caja"_s, {}},
        {u"cajero"_s, u"lucia"_s, {u"cajera"_s}},
    };
    for (const Caso& caso : casos) {
        // Both settings are written for each case, so nothing carries over from the one before.
        holder->setFiltroRol(caso.rol);
        holder->setQueryBusqueda(caso.busqueda);
        EXPECT_EQ(ids(holder->empleadosFiltrados()), caso.esperados)
            << caso.rol.toStdString() << " / " << caso.busqueda.toStdString();
    }
}

TEST_F(EmpleadosProviderTest, AccessSwitchesAreOptimisticAndRolledBackOnFailure) {
    EXPECT_FALSE(fallo(holder->cargarEmpleados(u"neg-a"_s)));
    // Someone not in the list: nothing at all.
    EXPECT_FALSE(fallo(holder->alternarEstadoAcceso(empleado(u"ajeno"_s, u"X"_s, UserRole::cajero))));
    EXPECT_TRUE(repo->accesos.empty());

    // A copy taken while access is still on. It is passed to both switches below, so each of them
    // asks for access off.
    const Empleado cajera = holder->empleados()[2];
    repo->fallanAcceso.insert(u"cajera"_s);
    auto cambio = holder->alternarEstadoAcceso(cajera);
    // No event loop has run since the call, so this is the holder's own change and not the
    // backend's answer.
    EXPECT_FALSE(holder->empleados()[2].estadoAcceso) << "shown at once";
    EXPECT_TRUE(fallo(cambio)) << "the failure reaches the caller";
    EXPECT_TRUE(holder->empleados()[2].estadoAcceso) << "rolled back";

    // The same switch with the backend accepting it: the change now stays after the future ends.
    repo->fallanAcceso.clear();
    EXPECT_FALSE(fallo(holder->alternarEstadoAcceso(cajera)));
    EXPECT_FALSE(holder->empleados()[2].estadoAcceso);
}

TEST_F(EmpleadosProviderTest, SwitchingEverybodySkipsAdministratorsAndAPartialFailureShowsWhatTheBackendHolds) {
    EXPECT_FALSE(fallo(holder->cargarEmpleados(u"neg-a"_s)));
    // One of the three updates fails, so the backend ends up with a mix: waiter and cashier off,
    // cook still on.
    repo->fallanAcceso.insert(u"cocina"_s);
    auto cambio = holder->cambiarAccesoTodos(u"neg-a"_s, false);
    for (const Empleado& e : holder->empleados()) {
        // Seen before any answer: everyone but the administrator is already shown without access.
        EXPECT_EQ(e.estadoAcceso, e.rol == UserRole::admin) << e.id.toStdString();
    }
    EXPECT_TRUE(fallo(cambio));
    // Compared as a set because the order of the updates is not part of what is tested.
    std::set<QString> pedidos(repo->accesos.begin(), repo->accesos.end());
    EXPECT_EQ(pedidos, (std::set<QString>{u"mesero"_s, u"cajera"_s, u"cocina"_s})) << "never the administrator";
    // Rolled back at once, then refreshed: the two updates that went through show as the backend holds them.
    ASSERT_TRUE(korvel::test::waitUntil([&] { return !holder->empleados()[1].estadoAcceso; }));
    const auto lista = holder->empleados();
    EXPECT_TRUE(lista[0].estadoAcceso);
    EXPECT_FALSE(lista[1].estadoAcceso);
    EXPECT_FALSE(lista[2].estadoAcceso);
    EXPECT_TRUE(lista[3].estadoAcceso) << "its update failed";
}

TEST_F(EmpleadosProviderTest, AnAnswerThatArrivesAfterTheBusinessChangedIsDropped) {
    EXPECT_FALSE(fallo(holder->cargarEmpleados(u"neg-a"_s)));
    // Holds neg-a's answers back long enough for neg-b to be loaded in between.
    repo->espera[u"neg-a"_s] = 300ms;
    // Two kinds of late answer are left pending, this forced reload and the silent refresh after
    // it, as both must be dropped.
    auto recarga = holder->forzarRecarga(u"neg-a"_s);
    holder->cargarEmpleados(u"neg-a"_s); // a silent refresh too
    EXPECT_FALSE(fallo(holder->cargarEmpleados(u"neg-b"_s)));
    EXPECT_EQ(ids(holder->empleados()), QStringList{u"otro"_s});
    // The outdated reload ends without a failure: its answer is ignored, not reported.
    EXPECT_FALSE(fallo(recarga));
    // Longer than the 300 ms delay, so the silent refresh, whose future is not kept, has had time
    // to answer as well.
    QTest::qWait(400);
    EXPECT_EQ(ids(holder->empleados()), QStringList{u"otro"_s}) << "neg-a's late answers never replace neg-b's list";
    EXPECT_EQ(holder->state(), EmpleadosState::success);
    // Leaving neg-a with reads pending must not leave the busy flag set.
    EXPECT_FALSE(holder->isLoading());
}

TEST_F(EmpleadosProviderTest, WritesReloadOrRemoveAndPassFailuresOnAfterTheBusyFlag) {
    EXPECT_FALSE(fallo(holder->cargarEmpleados(u"neg-a"_s)));
    auto guardado = holder->guardarEmpleado(empleado(u"nuevo"_s, u"Beto"_s, UserRole::lavador), u"neg-a"_s);
    // The flag is raised within the call, and the check after the future ends shows it lowered
    // again.
    EXPECT_TRUE(holder->isLoading());
    EXPECT_FALSE(fallo(guardado));
    EXPECT_FALSE(holder->isLoading());
    EXPECT_TRUE(ids(holder->empleados()).contains(u"nuevo"_s));
    EXPECT_FALSE(fallo(holder->darDeBajaEmpleado(u"nuevo"_s, u"neg-a"_s)));
    EXPECT_FALSE(ids(holder->empleados()).contains(u"nuevo"_s));

    // Only reads fail from here. The fake still stores the row "x", so the failure passed on comes
    // from reading the list again after the save.
    repo->fallanLectura.insert(u"neg-a"_s);
    EXPECT_TRUE(fallo(holder->guardarEmpleado(empleado(u"x"_s, u"X"_s, UserRole::cajero), u"neg-a"_s)));
    EXPECT_FALSE(holder->isLoading());
    // The four original rows: "nuevo" was added and removed above, and "x" never got into the list
    // because it could not be read again.
    EXPECT_EQ(holder->empleados().size(), 4u) << "the list stays";

    holder->dispose();
    holder->cargarEmpleados(u"neg-b"_s);
    // Only the new id is ruled out; which id stays after dispose is left open.
    EXPECT_NE(holder->idNegocioCargado(), std::optional(u"neg-b"_s)) << "nothing after dispose";
}

} // namespace
} // namespace korvel::ui
