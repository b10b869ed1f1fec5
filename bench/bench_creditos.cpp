// Customer credit: the accounts-receivable list after a search keystroke over 10,000 accounts (goal: under
// 8 ms per keystroke), the same keystroke typed into the debtors list with its model refreshed and its visible rows
// painted (goal: under 16 ms of GUI-thread work), and grouping 5,000 open credit sales into accounts (goal: under
// 50 ms).

#include "app/data/datasources/remote/creditos_cartera.h"
#include "app/domain/repositories/creditos_repository.h"
#include "app/presentation/providers/creditos_provider.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/admin_deudores_list_dialog.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/deudores_modelo.h"
#include "bench/support/pantalla_expuesta.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>

namespace {

namespace json = korvel::core::json;
using korvel::domain::AbonoGeneralResultado;
using korvel::domain::CreditoCliente;
using korvel::domain::DeudaItem;
using korvel::domain::ValeCliente;

// Times customer credit work on accounts and sales generated by formula. CarteraFija builds its
// accounts once and serves them to a provider; cargar runs the asynchronous load and tells whether
// all of them arrived, and both keystroke benchmarks stop with an error if not. One of these
// measures the provider's filter alone, the other the dialog down to the paint. The grouping
// benchmark needs no provider: it feeds JSON sale rows straight to agruparCartera. The names below
// serve both sets of data.
const char* const kNombres[] = {"María López", "Juan Pérez",    "Lucía Núñez", "Pedro Ramírez",
                                "Rosa Peña",   "Carlos Méndez", "Ana Torres",  "Jorge Ávila"};

// A portfolio of fixed accounts; the writes are never called here.
class CarteraFija : public korvel::domain::CreditosRepository {
public:
    // Everything follows from the index. Account 4 gets 1 + 4 % 3 = 2 debts, of 128 and 141, so
    // its totalDeuda is 269 and its cantidadDeudas 2.
    explicit CarteraFija(int cuentas) {
        const QDateTime base(QDate(2026, 1, 5), QTime(12, 0));
        for (int i = 0; i < cuentas; ++i) {
            CreditoCliente c;
            c.clienteTelefono = QStringLiteral("55%1").arg(10000000 + i * 37);
            c.claveCuenta = QStringLiteral("tel_") + *c.clienteTelefono;
            c.clienteNombre = QStringLiteral("%1 %2").arg(QString::fromUtf8(kNombres[i % 8])).arg(i);
            for (int d = 0; d < 1 + i % 3; ++d) {
                DeudaItem deuda;
                deuda.idVenta = QStringLiteral("v-%1-%2").arg(i).arg(d);
                // Folios advance by three per account and no account has more than three debts, so
                // they never collide: account 4 uses 1012 and 1013, account 5 starts at 1015.
                deuda.folio = QString::number(1000 + i * 3 + d);
                deuda.total = 100 + (i * 7 + d * 13) % 900;
                deuda.saldoPendiente = deuda.total;
                // Each further debt of an account is one second older than the one before, which
                // leaves the oldest at the end of the list. The hours repeat every 500 accounts,
                // so accounts 4 and 504 share their dates.
                deuda.creadoEn = base.addSecs(-3600LL * (i % 500) - d);
                c.totalDeuda += deuda.saldoPendiente;
                c.deudas.push_back(std::move(deuda));
            }
            c.cantidadDeudas = static_cast<int>(c.deudas.size());
            // Relies on the order made above, where the last debt is the oldest. back() is valid
            // because 1 + i % 3 gives at least one debt.
            c.fechaMasAntigua = c.deudas.back().creadoEn;
            if (i % 10 == 0) {
                ValeCliente vale;
                vale.idVale = QStringLiteral("vale-%1").arg(i);
                // Three is a minimum width, not a limit: account 10 gives EF-010 and account 1230
                // gives EF-1230.
                vale.folio = QStringLiteral("EF-%1").arg(i, 3, 10, QLatin1Char('0'));
                vale.monto = 200;
                c.vales.push_back(std::move(vale));
            }
            _cartera.push_back(std::move(c));
        }
    }
    std::vector<korvel::domain::EmpleadoCartera> getCarteraEmpleados(const QString&) override { return {}; }
    // Returned by value, so a load gets its own copy and the accounts kept here stay as they were
    // built.
    std::vector<CreditoCliente> getCarteraClientes(const QString&) override { return _cartera; }
    std::vector<korvel::domain::TransaccionAbonoCliente>
    getHistorialAbonosCliente(const std::optional<QString>&, const QString&, const QString&, const QString&) override {
        return {};
    }
    std::optional<CreditoCliente> getClienteCreditoPorTelefono(const QString&, const QString&) override { return {}; }
    std::optional<CreditoCliente> registrarOActualizarCliente(const QString&, const QString&, const QString&) override {
        return {};
    }
    std::optional<CreditoCliente> getCuentaCredito(const QString&, const std::optional<QString>&,
                                                   const std::optional<QString>&) override {
        return {};
    }
    void registrarAbonoCliente(const QString&, const std::optional<QString>&, const QString&,
                               const std::optional<QString>&, const QString&, const QString&, double) override {}
    AbonoGeneralResultado registrarAbonoGeneralCliente(const QString&, const CreditoCliente&,
                                                       const std::optional<QString>&, const std::optional<QString>&,
                                                       const QString&, const std::optional<QString>&, double,
                                                       const QString&) override {
        return {};
    }
    void registrarAbonoValeCliente(const QString&, const QString&, const std::optional<QString>&,
                                   const std::optional<QString>&, const QString&, const std::optional<QString>&, double,
                                   const QString&, const QString&) override {}
    void actualizarLimiteCreditoCliente(const QString&, const QString&, double) override {}
    ValeCliente crearValeCliente(const QString&, const std::optional<QString>&, const QString&,
                                 const std::optional<QString>&, const std::optional<QString>&,
                                 const std::optional<QString>&, double, const QString&, const std::optional<QString>&,
                                 const QString&, const std::optional<QString>&) override {
        return {};
    }

private:
    std::vector<CreditoCliente> _cartera;
};

// Loads the fixed portfolio into the holder; false when it did not arrive.
bool cargar(korvel::ui::CreditosProvider& provider) {
    const auto carga = provider.cargarCartera(QStringLiteral("neg"));
    QElapsedTimer reloj;
    reloj.start();
    // The load finishes through the event loop, so blocking on the future here could keep it from
    // ending; events are pumped instead, for up to 10 seconds.
    while (!carga.isFinished() && reloj.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // One more pass runs whatever was posted as the load finished, before the accounts are
    // counted.
    QCoreApplication::processEvents();
    // The number must match the size both callers give CarteraFija; changing it there alone makes
    // this return false and the benchmarks stop.
    return provider.carteraClientes().size() == 10000;
}

void BM_CarteraTrasUnaTecla(benchmark::State& state) {
    korvel::ui::CreditosProvider provider(std::make_shared<CarteraFija>(10000));
    if (!cargar(provider)) {
        state.SkipWithError("la cartera no cargó");
        return;
    }
    // A cashier typing a name, then a phone's digits; the list is rebuilt for each.
    const QString textos[] = {QStringLiteral("m"), QStringLiteral("ma"),  QStringLiteral("mar"),
                              QStringLiteral("5"), QStringLiteral("551"), QStringLiteral("5510")};
    int tecla = 0;
    for (auto _ : state) {
        // Neighbouring texts differ, also from the last back to the first, so the query changes in
        // each iteration. The 6 is the length of textos.
        provider.setSearchQuery(textos[tecla++ % 6]);
        // The filtered list is asked for inside the loop, so its cost is counted whether the
        // setter or this getter works it out.
        benchmark::DoNotOptimize(provider.clientesFiltrados().size());
    }
}
BENCHMARK(BM_CarteraTrasUnaTecla)->Unit(benchmark::kMillisecond);

// The administrator's debtors list at 10,000 accounts: each keystroke goes from the search field through the
// holder's filter to the model's reset and a paint of the rows in view.
void BM_ListaDeudoresTrasUnaTecla(benchmark::State& state) {
    auto provider = std::make_shared<korvel::ui::CreditosProvider>(std::make_shared<CarteraFija>(10000));
    korvel::ui::AdminDeudoresListDialog dialogo(provider, [] { return QString(); });
    dialogo.resize(540, 620);
    korvel::bench::exponer(dialogo);
    if (!cargar(*provider)) {
        state.SkipWithError("la cartera no cargó");
        return;
    }
    const QString textos[] = {QStringLiteral("m"), QStringLiteral("ma"),  QStringLiteral("mar"),
                              QStringLiteral("5"), QStringLiteral("551"), QStringLiteral("5510")};
    int tecla = 0;
    // Created after the load, so that paints from opening and filling the dialog stay out of the
    // count checked after the loop.
    korvel::bench::PintadasDe pintadas(dialogo.lista()->viewport());
    for (auto _ : state) {
        dialogo.busqueda()->setText(textos[tecla++ % 6]);
        // repaint() paints at once, where update() would only queue a paint for the event loop and
        // leave it outside the measurement.
        dialogo.lista()->viewport()->repaint();
        benchmark::DoNotOptimize(dialogo.modelo()->rowCount());
    }
    korvel::bench::exigirPintado(state, pintadas.pintadas, "the debtors list");
    // An empty list has no rows to paint and would make the time look better than it is. Only the
    // text typed last is checked here, and which one that is depends on the number of iterations.
    if (dialogo.modelo()->rowCount() == 0) {
        state.SkipWithError("la búsqueda no dejó filas");
    }
}
BENCHMARK(BM_ListaDeudoresTrasUnaTecla)->Unit(benchmark::kMillisecond);

// 5,000 open credit sales of 1,200 customers (by id, by phone, by name alone) as the backend sends them.
void BM_AgruparCincoMilVentasACredito(benchmark::State& state) {
    json::Json ventas = json::Json::array();
    const QDateTime base(QDate(2026, 1, 5), QTime(12, 0), Qt::UTC);
    for (int i = 0; i < 5000; ++i) {
        // 5,000 is four rounds of 1,200 plus 200, so customers 0 to 199 have five sales and the
        // others four.
        const int cliente = i % 1200;
        // At most 30 is paid against a total of at least 100, so each sale still owes money,
        // whatever its estado_venta says. Sale 6 is marked Pagada with a total of 142 and 20 paid,
        // which leaves 122.
        json::Json fila{{"id_venta", QStringLiteral("v-%1").arg(i).toStdString()},
                        {"folio", std::to_string(1000 + i)},
                        {"total", 100 + (i * 7) % 900},
                        {"monto_pagado", (i % 4) * 10},
                        {"estado_venta", i % 3 == 0 ? "Pagada" : "pendiente_pago"},
                        {"metodo_pago", "credito"},
                        {"creado_en", base.addSecs(-60LL * i).toString(Qt::ISODate).toStdString()},
                        {"nombre_cliente_mostrador", QString::fromUtf8(kNombres[cliente % 8]).toStdString()},
                        {"detalles_venta", json::Json::array({{{"cantidad", 2},
                                                               {"precio_unitario", 50},
                                                               {"productos", {{"nombre", "Taco al pastor"}}}}})}};
        // A remainder of 0 identifies the customer by id and 1 by phone. With 2 the row carries
        // just the counter name, and the 400 customers of that kind share the eight names of
        // kNombres.
        if (cliente % 3 == 0) {
            fila["id_cliente"] = QStringLiteral("cli-%1").arg(cliente).toStdString();
        } else if (cliente % 3 == 1) {
            fila["telefono_cliente"] = QStringLiteral("55%1").arg(20000000 + cliente).toStdString();
        }
        ventas.push_back(std::move(fila));
    }
    QHash<QString, korvel::data::ClienteRegistradoCartera> registrados;
    // The step of 3 matches the customers whose rows carry id_cliente, so each id in the sales has
    // an entry here.
    for (int c = 0; c < 1200; c += 3) {
        registrados.insert(QStringLiteral("cli-%1").arg(c),
                           {QString::fromUtf8(kNombres[c % 8]), QStringLiteral("55%1").arg(30000000 + c), 1500});
    }
    for (auto _ : state) {
        // agruparCartera takes the rows by move, so each iteration needs a fresh copy and ventas
        // must stay whole. The copy is made with the clock stopped because it is no part of the
        // grouping.
        state.PauseTiming();
        auto filas = std::make_unique<json::Json>(ventas); // as the backend hands them over
        std::vector<CreditoCliente> cartera;
        state.ResumeTiming();
        cartera = korvel::data::agruparCartera(std::move(*filas), {}, registrados);
        benchmark::DoNotOptimize(cartera.size());
        // The rows and the accounts are freed with the clock stopped, so that destroying them is
        // not charged to the grouping. This is why filas is held by pointer and cartera is
        // declared before the timing resumes.
        state.PauseTiming();
        filas.reset();
        cartera.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AgruparCincoMilVentasACredito)->Unit(benchmark::kMillisecond);

} // namespace
