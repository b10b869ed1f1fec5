// The recurring payments' holder with a fixed clock: filters, counts and the monthly commitment over the whole
// list; one change notice per real change of a filter; the list kept by its own saves (in place, or placed by due
// date); a booking that reloads and one whose failure reaches the caller with the list as it was.

#include "app/core/utils/clock.h"
#include "app/presentation/providers/pagos_habituales/pagos_habituales_provider.h"
#include "tests/presentation/erp/pagos_habituales/repositorio_pagos_de_prueba.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace korvel::ui {
namespace {

using domain::PagoHabitual;

const QString kNegocio = QStringLiteral("negocio-1");
// Every due date is an offset from this day, so -5 means 7 March and 10 means 22 March.
const QDate kHoy(2025, 3, 12);

// Builds a payment due dias days from kHoy, with the id doubling as its name. The payment day is
// taken from the same date, so the two agree: dias = -5 gives 7 March and diaPago 7, which is what
// lets a later booking land on 7 April.
PagoHabitual pago(const char* id, int dias, const char* tipo, double monto, const char* frecuencia,
                  std::optional<QString> grupo = std::nullopt, bool activo = true) {
    PagoHabitual p;
    p.idPagoHabitual = QString::fromUtf8(id);
    p.idNegocio = kNegocio;
    p.nombre = QString::fromUtf8(id);
    p.tipo = QString::fromUtf8(tipo);
    p.montoEstimado = monto;
    p.frecuencia = QString::fromUtf8(frecuencia);
    p.diaPago = kHoy.addDays(dias).day();
    p.idGrupo = std::move(grupo);
    p.activo = activo;
    p.proximaFecha = QDateTime(kHoy.addDays(dias), QTime(0, 0));
    return p;
}

class PagosHabitualesProviderTest : public ::testing::Test {
protected:
    // The offsets put one payment on each side of every boundary the tests check: overdue, due
    // today, due soon, far ahead and paused. Only some rows carry notes, a supplier or a category,
    // so a search hit can be traced to one field.
    void SetUp() override {
        auto renta = pago("renta", -5, "gasto", 12000, "mensual");
        auto luz = pago("luz", 0, "gasto", 2000, "bimestral", QStringLiteral("cocina"));
        luz.notas = QStringLiteral("Servicio cfe 0123");
        auto hielo = pago("hielo", 2, "gasto", 420, "semanal", QStringLiteral("barra"));
        hielo.nombreProveedor = QStringLiteral("Hielo EXPRESS");
        auto terraza = pago("renta terraza", 10, "ingreso", 5000, "mensual", QStringLiteral("barra"));
        auto software = pago("software", 40, "gasto", 1200, "anual");
        software.nombreCategoria = QStringLiteral("Insumos de oficina");
        auto musica = pago("musica", 20, "gasto", 199, "mensual", std::nullopt, false);
        // Stored already sorted by due date (-5, 0, 2, 10, 20, 40). Tests rely on this order when
        // they take front() as renta and [1] as luz.
        repo->pagos = {renta, luz, hielo, terraza, musica, software};
        cargar();
    }
    // A failed ASSERT leaves only this function, but GoogleTest skips the test body after a fatal
    // failure during SetUp, so no test runs on a half-loaded holder.
    void cargar() {
        const auto f = holder.cargarPagos(kNegocio);
        ASSERT_TRUE(test::waitUntil([&] { return f.isFinished(); }));
        QCoreApplication::processEvents();
    }
    // Waits for the future and hands back its result. It uses EXPECT because ASSERT cannot be used
    // in a function that returns a value; after a timeout, result() still blocks until there is
    // one.
    template <typename T>
    static T esperar(const QFuture<T>& f) {
        EXPECT_TRUE(test::waitUntil([&] { return f.isFinished(); }));
        return f.result();
    }
    static std::vector<QString> ids(const std::vector<PagoHabitual>& lista) {
        std::vector<QString> salida;
        for (const auto& p : lista) {
            salida.push_back(p.idPagoHabitual);
        }
        return salida;
    }

    // Members are built in this order and destroyed in reverse, so the clock is fixed before the
    // holder exists and stays fixed until it is gone.
    core::ScopedFixedClock reloj{QDateTime(kHoy, QTime(9, 0))};
    std::shared_ptr<test::RepositorioPagosDePrueba> repo = std::make_shared<test::RepositorioPagosDePrueba>();
    // One object serves as both the list repository and the booking port, so a booking changes the
    // same rows the next load reads.
    PagosHabitualesProvider holder{repo, repo};
};

TEST_F(PagosHabitualesProviderTest, CuentasYCompromisoSobreTodaLaLista) {
    // Filters that together match nothing are set first: counts taken from the visible list would
    // all be zero.
    holder.setFiltroTipo(QStringLiteral("vencidos"));
    holder.setFiltroGrupo(QStringLiteral("barra"));
    holder.setSearchQuery(QStringLiteral("nada coincide"));
    EXPECT_EQ(holder.countVencidos(), 1);
    // Due today counts as due soon, never as up to date.
    EXPECT_EQ(holder.countPorVencer(), 2);
    // The rent of the terrace (10 days) and the software (40 days). The paused music is 20 days
    // ahead but is counted only as inactive, so the four counts add up to the six rows.
    EXPECT_EQ(holder.countAlDia(), 2);
    EXPECT_EQ(holder.countInactivos(), 1);
    // 12000 + 2000 / 2 + 420 x 4.33 + 1200 / 12; the income and the paused one do not count.
    EXPECT_DOUBLE_EQ(holder.totalCompromisoMensual(), 14918.60);
}

TEST_F(PagosHabitualesProviderTest, FiltrosPorTipoGrupoYBusqueda) {
    struct Caso {
        const char* tipo;
        std::optional<QString> grupo;
        const char* busqueda;
        std::vector<QString> esperados;
    };
    const Caso casos[] = {
        {"todos", std::nullopt, "", {"renta", "luz", "hielo", "renta terraza", "musica", "software"}},
        {"vencidos", std::nullopt, "", {"renta"}},
        {"por_vencer", std::nullopt, "", {"luz", "hielo"}},
        {"al_dia", std::nullopt, "", {"renta terraza", "software"}},
        {"gastos", std::nullopt, "", {"renta", "luz", "hielo", "software"}},
        {"ingresos", std::nullopt, "", {"renta terraza"}},
        {"inactivos", std::nullopt, "", {"musica"}},
        {"otra clave", std::nullopt, "", {"renta", "luz", "hielo", "renta terraza", "musica", "software"}},
        {"todos", QStringLiteral("barra"), "", {"hielo", "renta terraza"}},
        {"todos", QString(), "", {"renta", "luz", "hielo", "renta terraza", "musica", "software"}},
        {"todos", std::nullopt, "   ", {"renta", "luz", "hielo", "renta terraza", "musica", "software"}},
        {"todos", std::nullopt, " CFE ", {"luz"}},
        {"todos", std::nullopt, "express", {"hielo"}},
        {"todos", std::nullopt, "insumos", {"software"}},
        {"todos", std::nullopt, "Renta", {"renta", "renta terraza"}},
        {"ingresos", QStringLiteral("cocina"), "renta", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " / " + c.busqueda);
        // The holder keeps its filters between cases, so all three are set each time; otherwise
        // one case would narrow the next.
        holder.setFiltroTipo(QString::fromUtf8(c.tipo));
        holder.setFiltroGrupo(c.grupo);
        holder.setSearchQuery(QString::fromUtf8(c.busqueda));
        EXPECT_EQ(ids(holder.pagosFiltrados()), c.esperados);
    }
}

TEST_F(PagosHabitualesProviderTest, CadaSetterAvisaSoloCuandoCambia) {
    QSignalSpy avisos(&holder, &PagosHabitualesProvider::changed);
    // Runs the same step twice and returns the notices of both: 1 means the repeat was silent, 0
    // that neither call changed anything. The count is read without running the event loop, so the
    // notice has to come from inside the setter.
    const auto dosVeces = [&](auto&& paso) {
        avisos.clear();
        paso();
        paso();
        return avisos.count();
    };
    EXPECT_EQ(dosVeces([&] { holder.setFiltroTipo(QStringLiteral("vencidos")); }), 1);
    EXPECT_EQ(dosVeces([&] { holder.setFiltroGrupo(QStringLiteral("barra")); }), 1);
    // Counts as a change only because the step before left barra selected; the order of these
    // steps matters.
    EXPECT_EQ(dosVeces([&] { holder.setFiltroGrupo(std::nullopt); }), 1);
    // Absent and empty both mean every group: a screen passing either on each build rebuilds nothing.
    EXPECT_EQ(dosVeces([&] { holder.setFiltroGrupo(QString()); }), 0);
    EXPECT_EQ(dosVeces([&] { holder.setSearchQuery(QStringLiteral("luz")); }), 1);
    EXPECT_EQ(dosVeces([&] { holder.setFiltroTipo(QStringLiteral("todos")); }), 1);
    EXPECT_EQ(holder.filtroTipo(), QStringLiteral("todos"));
    EXPECT_EQ(holder.searchQuery(), QStringLiteral("luz"));
    EXPECT_EQ(holder.filtroGrupo(), std::nullopt);
}

TEST_F(PagosHabitualesProviderTest, GuardarEditadoSeQuedaEnSuLugarYNuevoSeColocaPorFecha) {
    QSignalSpy avisos(&holder, &PagosHabitualesProvider::changed);
    PagoHabitual editado = holder.pagos().front();
    // The rent goes from 5 days overdue to 85 days ahead, far enough to show that an edit does not
    // move its row.
    editado.proximaFecha = editado.proximaFecha.addDays(90);
    EXPECT_EQ(esperar(holder.guardarPagoHabitual(editado)), std::nullopt);
    EXPECT_EQ(avisos.count(), 1);
    EXPECT_EQ(holder.pagos().front().idPagoHabitual, QStringLiteral("renta"));
    // The repository sets this name only on the row it returns, so finding it here proves the
    // holder keeps the saved answer and not the copy it was given.
    EXPECT_EQ(holder.pagos().front().nombreGrupo, QStringLiteral("nombre desde la unión"));

    // An empty id asks for a new payment. Due in one day, it belongs between luz (today) and hielo
    // (two days).
    PagoHabitual nuevo = pago("", 1, "gasto", 350.50, "mensual");
    EXPECT_EQ(esperar(holder.guardarPagoHabitual(nuevo)), std::nullopt);
    EXPECT_EQ(avisos.count(), 2);
    // A new one sorts the whole list: the edited rent, now 85 days ahead, goes last.
    EXPECT_EQ(ids(holder.pagos()),
              (std::vector<QString>{"luz", "nuevo-1", "hielo", "renta terraza", "musica", "software", "renta"}));

    repo->fallarLaSiguiente(QStringLiteral("Sin conexión"));
    // The exception's text comes back as the future's value; nullopt means success.
    EXPECT_EQ(esperar(holder.guardarPagoHabitual(nuevo)), QStringLiteral("Sin conexión"));
    EXPECT_EQ(holder.pagos().size(), 7u);
    EXPECT_EQ(avisos.count(), 2);
}

TEST_F(PagosHabitualesProviderTest, PausarYBorrarCambianLaListaSoloTrasElBackend) {
    // A copy, so it still says active after the holder's list changes, and the retry asks for the
    // same pause as the rejected call.
    const PagoHabitual luz = holder.pagos()[1];
    repo->fallarLaSiguiente(QStringLiteral("rechazado"));
    EXPECT_EQ(esperar(holder.toggleActivo(luz)), QStringLiteral("rechazado"));
    EXPECT_TRUE(holder.pagos()[1].activo);
    EXPECT_EQ(esperar(holder.toggleActivo(luz)), std::nullopt);
    EXPECT_FALSE(holder.pagos()[1].activo);
    EXPECT_EQ(holder.countInactivos(), 2);

    repo->fallarLaSiguiente(QStringLiteral("rechazado"));
    EXPECT_EQ(esperar(holder.eliminarPagoHabitual(luz.idPagoHabitual, kNegocio)), QStringLiteral("rechazado"));
    EXPECT_EQ(holder.pagos().size(), 6u);
    EXPECT_EQ(esperar(holder.eliminarPagoHabitual(luz.idPagoHabitual, kNegocio)), std::nullopt);
    EXPECT_EQ(holder.pagos().size(), 5u);
}

TEST_F(PagosHabitualesProviderTest, UnAsientoRecargaYUnFalloLlegaAlQueLlamaSinTocarLaLista) {
    QSignalSpy cargas(&holder, &PagosHabitualesProvider::cargaTerminada);
    const PagoHabitual renta = holder.pagos().front();
    RegistroPagoHabitual registro;
    registro.idTransaccion = QStringLiteral("tx-1");
    registro.fecha = QDateTime(kHoy, QTime(10, 15));
    registro.aMatriz = true;
    registro.metodoPago = QStringLiteral("efectivo");
    registro.nota = QStringLiteral("SPEI 1");
    // Differs from the 12000 estimate, so the check below shows that the amount booked is the one
    // entered.
    registro.monto = 12345.67;

    repo->fallarLaSiguiente(QStringLiteral("Este vencimiento ya se asentó en otra terminal."));
    EXPECT_EQ(esperar(holder.registrarPagoRealizado(renta, registro)),
              QStringLiteral("Este vencimiento ya se asentó en otra terminal."));
    EXPECT_EQ(cargas.count(), 0);
    EXPECT_EQ(holder.pagos().front().proximaFecha, renta.proximaFecha);

    // Taken after the failed attempt, so the difference measures only the reload that follows the
    // successful booking.
    const int lecturas = repo->lecturas;
    EXPECT_EQ(esperar(holder.registrarPagoRealizado(renta, registro)), std::nullopt);
    EXPECT_EQ(repo->lecturas, lecturas + 1);
    EXPECT_EQ(cargas.count(), 1);
    // Must be fatal because the next lines index the first element. A size of one also shows that
    // the rejected attempt recorded nothing.
    ASSERT_EQ(repo->asientos.size(), 1u);
    EXPECT_EQ(repo->asientos[0].idTransaccion, QStringLiteral("tx-1"));
    EXPECT_TRUE(repo->asientos[0].aMatriz);
    EXPECT_EQ(repo->asientos[0].monto, 12345.67);
    EXPECT_EQ(repo->asientos[0].nota, QStringLiteral("SPEI 1"));
    // Reloaded: the booked one moved a month on and out of the overdue count.
    EXPECT_EQ(holder.countVencidos(), 0);
    // Due 7 March, monthly, on day 7, so the next date is 7 April. The row is still first because
    // the reload returns rows in stored order.
    EXPECT_EQ(holder.pagos().front().proximaFecha.date(), QDate(2025, 4, 7));
}

TEST_F(PagosHabitualesProviderTest, UnaCargaFallidaAvisaQueTerminoYDejaLaLista) {
    QSignalSpy cargas(&holder, &PagosHabitualesProvider::cargaTerminada);
    repo->fallarLaSiguiente(QStringLiteral("Sin conexión"));
    const auto f = holder.cargarPagos(kNegocio);
    // Checked before any event is processed: the flag is raised by the call itself, not later by
    // the worker.
    EXPECT_TRUE(holder.isLoading());
    ASSERT_TRUE(test::waitUntil([&] { return f.isFinished(); }));
    EXPECT_FALSE(holder.isLoading());
    // The end of a load is announced on failure too, so whoever waits for the signal is not left
    // waiting.
    EXPECT_EQ(cargas.count(), 1);
    EXPECT_EQ(holder.pagos().size(), 6u);
}

} // namespace
} // namespace korvel::ui
