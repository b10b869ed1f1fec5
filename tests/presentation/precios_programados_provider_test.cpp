// The scheduled-price holder: which rule prices a product at a moment, what it costs, and how the list
// follows the business and the backend's answers.

#include "app/core/utils/clock.h"
#include "app/presentation/providers/precios_programados_provider.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <mutex>

namespace korvel::ui {
namespace {

using domain::MomentoAplicacionPrecio;
using domain::ReglaPrecioProgramado;
using domain::TipoAjustePrecio;
using domain::UnidadCalculoPrecio;

// The id doubles as the name, so a failed expectation names the rule directly. Everything not
// passed in keeps the struct's defaults, and tests narrow days, hours or flags afterwards. Those
// defaults set no day or hour limit, as the "cobro" rule shows by matching on a Tuesday at 12:30
// with neither set.
ReglaPrecioProgramado regla(const QString& id, double valor, QStringList productos, QStringList categorias = {}) {
    ReglaPrecioProgramado r;
    r.id = id;
    r.nombre = id;
    r.valor = valor;
    r.idsProductos = std::move(productos);
    r.idsCategorias = std::move(categorias);
    return r;
}

// Answers from its list per business; can hold reads or fail them.
class RepoEnMemoria : public domain::PreciosProgramadosRepository {
public:
    std::map<QString, std::vector<ReglaPrecioProgramado>> porNegocio;
    // Both switches are atomic because the test thread flips them while a provider's read may be
    // running on another thread.
    std::atomic<bool> retener{false};
    std::atomic<bool> fallar{false};

    // A held read spins here until the test releases it, so it must run off the test thread, or
    // the release would never come. The failure switch is looked at after the hold: a read that
    // starts held still fails if `fallar` is set by the time it is let go.
    std::vector<ReglaPrecioProgramado> getReglas(const QString& idNegocio) override {
        while (retener) {
            QThread::msleep(2);
        }
        if (fallar) {
            throw std::runtime_error("sin red");
        }
        // `operator[]` inserts an empty list for an unknown business, so even this read can change
        // the map, and overlapping reads need the lock. Tests fill the map before the first load
        // and take no lock for it.
        std::lock_guard lock(_mutex);
        return porNegocio[idNegocio];
    }
    ReglaPrecioProgramado crearRegla(const ReglaPrecioProgramado& r) override {
        if (fallar) {
            throw std::runtime_error("rechazada");
        }
        // The stored rule differs from the one sent in, by its id, so a test can tell that the
        // provider lists the backend's answer and not its own argument.
        ReglaPrecioProgramado nueva = r;
        nueva.id = QStringLiteral("nueva");
        nueva.activo = true;
        return nueva;
    }
    ReglaPrecioProgramado actualizarRegla(const ReglaPrecioProgramado& r) override { return r; }
    // Nothing is recorded in `porNegocio`: an accepted switch lives only in the provider, and a
    // later load brings back the original flag.
    void toggleActivo(const QString&, bool) override {
        if (fallar) {
            throw std::runtime_error("sin red");
        }
    }
    void eliminarRegla(const QString&) override {}
    void sincronizarPreciosVenta(const domain::Venta&) override {}

private:
    std::mutex _mutex;
};

domain::Producto producto(const QString& id, double precio, const QString& categoria) {
    domain::Producto p;
    p.id = id;
    p.precioBase = precio;
    p.idCategoria = categoria;
    return p;
}

TEST(PreciosProgramadosProviderTest, ChoosesTheRuleAtAMomentAndPricesWithIt) {
    auto repo = std::make_shared<RepoEnMemoria>();
    auto noche = regla(QStringLiteral("noche"), 10, {}, {QStringLiteral("bebidas")});
    // Days count from Monday as 1, so 4 is Thursday. The end hour is earlier than the start, which
    // makes the window run past midnight while still belonging to the day it began. One end is
    // written with seconds and the next rule's without, so both forms have to be understood.
    noche.diasSemana = {4};
    noche.horaInicio = QStringLiteral("22:00");
    noche.horaFin = QStringLiteral("02:00:00");
    auto domingo = regla(QStringLiteral("domingo"), 5, {QStringLiteral("flan")});
    // Sunday is the last day number, so its night has to wrap from 7 to 1 to be found in the first
    // hours of Monday.
    domingo.diasSemana = {7};
    domingo.horaInicio = QStringLiteral("22:00");
    domingo.horaFin = QStringLiteral("02:00");
    // This rule and the next two each cover "agua" with no day or hour limit and differ in one
    // property that must exclude them. At 50 % a wrongly accepted one would show at once: 45 would
    // become 67.5 and round to 68 instead of 52.
    auto apagada = regla(QStringLiteral("apagada"), 50, {QStringLiteral("agua")});
    apagada.activo = false;
    auto app = regla(QStringLiteral("app"), 50, {QStringLiteral("agua")});
    app.aplicaPos = false;
    auto cobro = regla(QStringLiteral("cobro"), 50, {QStringLiteral("agua")});
    cobro.momentoAplicacion = MomentoAplicacionPrecio::alCobrar;
    // Newest first: a newer category rule, then an older product rule, then the oldest product rule.
    auto categoriaNueva = regla(QStringLiteral("cat"), 20, {}, {QStringLiteral("bebidas")});
    auto productoViejo = regla(QStringLiteral("prod"), 15, {QStringLiteral("agua")});
    auto productoMasViejo = regla(QStringLiteral("prod2"), 30, {QStringLiteral("agua")});
    for (auto* r : {&categoriaNueva, &productoViejo, &productoMasViejo}) {
        r->diasSemana = {1};
        r->horaInicio = QStringLiteral("12:00");
        r->horaFin = QStringLiteral("13:00");
    }
    // Order matters, since among product rules the first match wins: "prod" has to beat "prod2" in
    // the same window. The three excluded rules stand in front, so they must be skipped rather
    // than merely lose to an earlier one.
    repo->porNegocio[QStringLiteral("n1")] = {apagada,          app,   cobro,  categoriaNueva, productoViejo,
                                              productoMasViejo, noche, domingo};
    PreciosProgramadosProvider provider(repo);
    provider.cargarReglas(QStringLiteral("n1"));
    // The wait means something only because `cargando()` is already true when `cargarReglas`
    // returns.
    ASSERT_TRUE(test::waitUntil([&] { return !provider.cargando(); }));

    struct Caso {
        const char* cuando; // local, 2025-03-03 is a Monday
        const char* producto;
        const char* categoria;
        const char* regla; // nullptr: none
    };
    const Caso casos[] = {
        {"2025-03-03T12:30:00", "agua", "bebidas", "prod"},  // the product beats a newer category rule
        {"2025-03-03T12:30:00", "jugo", "bebidas", "cat"},   // only the category applies
        {"2025-03-03T12:30:00", "jugo", nullptr, nullptr},   // no category given: no category test
        {"2025-03-03T13:00:59", "agua", "bebidas", "prod"},  // the end minute is inside
        {"2025-03-03T13:01:00", "agua", "bebidas", nullptr}, // one minute later nothing
        {"2025-03-06T23:30:00", "jugo", "bebidas", "noche"}, // Thursday night
        {"2025-03-07T01:59:00", "jugo", "bebidas", "noche"}, // after midnight, Friday
        {"2025-03-07T02:00:00", "jugo", "bebidas", "noche"},   {"2025-03-07T02:01:00", "jugo", "bebidas", nullptr},
        {"2025-03-06T01:00:00", "jugo", "bebidas", nullptr},   // Thursday before dawn belongs to Wednesday
        {"2025-03-03T01:00:00", "flan", "postres", "domingo"}, // Sunday's night ends on Monday
    };
    for (const Caso& c : casos) {
        const auto r = provider.obtenerReglaActivaPara(
            QString::fromLatin1(c.producto),
            c.categoria ? std::optional<QString>(QString::fromLatin1(c.categoria)) : std::nullopt,
            QDateTime::fromString(QString::fromLatin1(c.cuando), Qt::ISODate));
        // An absent rule and a null expectation both become an empty string, so one comparison
        // serves the matching and the non-matching cases.
        EXPECT_EQ(r ? r->id : QString(), c.regla ? QString::fromLatin1(c.regla) : QString())
            << c.cuando << " " << c.producto;
    }
    EXPECT_EQ(provider
                  .obtenerReglaActivaPara(QStringLiteral("agua"), std::nullopt,
                                          QDateTime::fromString(QStringLiteral("2025-03-04T12:30:00"), Qt::ISODate),
                                          MomentoAplicacionPrecio::alCobrar)
                  ->id,
              QStringLiteral("cobro"))
        << "a rule of the other moment is chosen only for its own moment";

    // Prices now, under the product rule of +15 % (halves away from zero) and its options.
    const core::ScopedFixedClock reloj(QDateTime::fromString(QStringLiteral("2025-03-03T12:15:00"), Qt::ISODate));
    const auto agua = producto(QStringLiteral("agua"), 45, QStringLiteral("bebidas"));
    // 45 × 1.15 = 51.75, rounded to the whole unit 52.
    EXPECT_DOUBLE_EQ(provider.calcularPrecioFinal(agua), 52);
    domain::ProductoVariante grande;
    grande.precio = 30;
    // The variant's price replaces the product's base price of 45 before the rule applies: 30 ×
    // 1.15 = 34.5.
    EXPECT_DOUBLE_EQ(provider.calcularPrecioFinal(agua, grande), 35) << "34.5 rounds up";
    // The extra is adjusted and rounded on its own, apart from the base: 12.5 × 1.15 = 14.375, so
    // 14. A free extra stays free.
    EXPECT_DOUBLE_EQ(provider.calcularPrecioModificador(agua, 12.5), 14);
    EXPECT_DOUBLE_EQ(provider.calcularPrecioModificador(agua, 0), 0);
    domain::OpcionPersonalizacion gratis;
    gratis.id = QStringLiteral("gratis");
    EXPECT_EQ(provider.ajustarOpcion(agua, gratis).precioAdicional, 0);
    EXPECT_EQ(provider.precioAlOrdenar(agua, std::nullopt), 52);
    // The fixed clock says Monday 12:15, long after the Sunday rule's window closed at 02:00, so
    // no rule covers "flan". The empty optional keeps "no scheduled price" distinct from a price
    // equal to the base.
    EXPECT_EQ(provider.precioAlOrdenar(producto(QStringLiteral("flan"), 45, QStringLiteral("postres")), std::nullopt),
              std::nullopt)
        << "no rule, no price of its own";
}

TEST(PreciosProgramadosProviderTest, FollowsTheBusinessAndTheBackendsAnswers) {
    auto repo = std::make_shared<RepoEnMemoria>();
    repo->porNegocio[QStringLiteral("a")] = {regla(QStringLiteral("ra"), 10, {QStringLiteral("x")})};
    repo->porNegocio[QStringLiteral("b")] = {regla(QStringLiteral("rb"), 10, {QStringLiteral("x")})};
    PreciosProgramadosProvider provider(repo);
    int avisos = 0;
    QObject::connect(&provider, &PreciosProgramadosProvider::changed, [&] { ++avisos; });

    // The future can be read without waiting because the call is turned down before any backend
    // work, and no change is signalled.
    EXPECT_FALSE(provider.crearRegla(ReglaPrecioProgramado{}).result()) << "no business yet";
    EXPECT_EQ(avisos, 0);

    provider.cargarReglas(QStringLiteral("a"));
    ASSERT_TRUE(test::waitUntil([&] { return !provider.cargando(); }));
    ASSERT_EQ(provider.reglas().size(), 1u);

    // The same business while loading does nothing; another one empties the list at once; the earlier
    // answer arriving late is dropped.
    repo->retener = true;
    // The first load has finished, so asking for "a" again starts a real second read, which stays
    // held in the repository.
    provider.cargarReglas(QStringLiteral("a"));
    // Counted after that call, so any signal it sends is not blamed on the repeated one below.
    const int antes = avisos;
    provider.cargarReglas(QStringLiteral("a"));
    EXPECT_EQ(avisos, antes);
    provider.cargarReglas(QStringLiteral("b"));
    EXPECT_TRUE(provider.reglas().empty());
    EXPECT_EQ(provider.idNegocio(), QStringLiteral("b"));
    repo->retener = false;
    ASSERT_TRUE(test::waitUntil([&] { return !provider.cargando(); }));
    // Loading can end with the answer for "b" while the held read for "a" is still on its way. The
    // pause and the event round give that stale answer time to arrive; without them the check
    // could pass before it had a chance to overwrite the list.
    QThread::msleep(20);
    QCoreApplication::processEvents();
    ASSERT_EQ(provider.reglas().size(), 1u);
    EXPECT_EQ(provider.reglas()[0].id, QStringLiteral("rb"));

    // A failed load keeps the list and says why.
    repo->fallar = true;
    provider.cargarReglas(QStringLiteral("c"));
    ASSERT_TRUE(test::waitUntil([&] { return !provider.cargando(); }));
    EXPECT_EQ(provider.error(), QStringLiteral("Error al cargar reglas de precio: sin red"));
    // The move from "b" to "c" had already emptied the list, so empty is the state the failed load
    // leaves alone.
    EXPECT_TRUE(provider.reglas().empty());

    // A refused switch flips back.
    repo->fallar = false;
    provider.cargarReglas(QStringLiteral("b"));
    ASSERT_TRUE(test::waitUntil([&] { return !provider.cargando() && !provider.reglas().empty(); }));
    // Set only after the reload has finished, because reads look at the same switch and would fail
    // too.
    repo->fallar = true;
    auto cambio = provider.toggleActivo(QStringLiteral("rb"), false);
    // Read straight after the call and before any wait, since the refusal undoes the change.
    EXPECT_FALSE(provider.reglas()[0].activo) << "switched at once";
    ASSERT_TRUE(test::waitUntil([&] { return cambio.isFinished(); }));
    EXPECT_TRUE(provider.reglas()[0].activo) << "and back after the refusal";

    // A refused creation keeps the list and says why; a stored one goes first.
    auto creada = provider.crearRegla(regla(QString(), 5, {}));
    ASSERT_TRUE(test::waitUntil([&] { return creada.isFinished(); }));
    // A refusal arrives as a false result and an error text, not as an exception from the future.
    EXPECT_FALSE(creada.result());
    EXPECT_EQ(provider.error(), QStringLiteral("Error al crear regla de precio: rechazada"));
    repo->fallar = false;
    creada = provider.crearRegla(regla(QString(), 5, {}));
    ASSERT_TRUE(test::waitUntil([&] { return creada.isFinished(); }));
    EXPECT_TRUE(creada.result());
    // The front is the newest place, and position decides which of two matching rules wins, so a
    // new rule has to be there without a reload.
    EXPECT_EQ(provider.reglas().front().id, QStringLiteral("nueva"));

    // Clearing forgets the business as well as its rules.
    provider.limpiar();
    EXPECT_TRUE(provider.reglas().empty());
    EXPECT_FALSE(provider.idNegocio().has_value());
}

} // namespace
} // namespace korvel::ui
