// The accounts-receivable state holder over a scripted repository: what it keeps, filters, sorts and answers.

#include "app/domain/repositories/creditos_repository.h"
#include "app/presentation/providers/creditos_provider.h"
#include "tests/support/event_wait.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <mutex>

using namespace korvel::domain;
using korvel::ui::CreditosProvider;

namespace {

// Builds an account whose oldest debt dates from diasAtras days before 1 March 2026, at 10:00, so
// a larger number means an older account: 5 gives 24 February. A folio adds one debt that carries
// only that folio, and totalDeuda stays as passed.
CreditoCliente cuenta(const char* clave, const char* nombre, std::optional<QString> telefono, double deuda,
                      int diasAtras, std::optional<QString> folio = {}) {
    CreditoCliente c;
    c.claveCuenta = QString::fromUtf8(clave);
    c.clienteNombre = QString::fromUtf8(nombre);
    c.clienteTelefono = std::move(telefono);
    c.totalDeuda = deuda;
    c.fechaMasAntigua = QDateTime(QDate(2026, 3, 1).addDays(-diasAtras), QTime(10, 0));
    if (folio) {
        DeudaItem d;
        d.folio = folio;
        c.deudas.push_back(d);
    }
    return c;
}

// Answers come straight from the public fields. Tests write those fields without taking the mutex,
// so they change them only between calls, once the previous future has finished.
class RepositorioGuionado : public CreditosRepository {
public:
    std::vector<EmpleadoCartera> getCarteraEmpleados(const QString&) override { return empleados; }
    std::vector<CreditoCliente> getCarteraClientes(const QString&) override {
        std::lock_guard lock(mutex);
        // The throw comes before the list is copied, so a failing load hands the provider no
        // accounts at all.
        if (fallarCartera) {
            throw std::runtime_error("sin red");
        }
        return clientes;
    }
    std::vector<TransaccionAbonoCliente> getHistorialAbonosCliente(const std::optional<QString>&, const QString&,
                                                                   const QString&, const QString&) override {
        return {};
    }
    // Compares the text as stored, with no clean-up of spaces or prefixes. The first match wins,
    // and an account without a phone cannot match because an empty optional differs from every
    // string.
    std::optional<CreditoCliente> getClienteCreditoPorTelefono(const QString&, const QString& telefono) override {
        for (const auto& c : clientes) {
            if (c.clienteTelefono == telefono) {
                return c;
            }
        }
        return std::nullopt;
    }
    std::optional<CreditoCliente> registrarOActualizarCliente(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    // Ignores its arguments and returns cuentaFresca, which is the account the credit limit check
    // works from.
    std::optional<CreditoCliente> getCuentaCredito(const QString&, const std::optional<QString>&,
                                                   const std::optional<QString>&) override {
        return cuentaFresca;
    }
    void registrarAbonoCliente(const QString& op, const std::optional<QString>&, const QString&,
                               const std::optional<QString>&, const QString&, const QString&, double) override {
        std::lock_guard lock(mutex);
        // The id is kept before the possible throw, so a failed attempt leaves its trace too and a
        // retry can be compared with it.
        operaciones.push_back(op);
        if (fallarAbono) {
            throw AbonoCreditoException(AbonoCreditoException::Alcance::aplicadoEnParte,
                                        creditos_mensajes::aplicadoEnParte());
        }
    }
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

    std::mutex mutex;
    std::vector<CreditoCliente> clientes;
    std::vector<EmpleadoCartera> empleados;
    std::optional<CreditoCliente> cuentaFresca;
    bool fallarCartera = false;
    bool fallarAbono = false;
    std::vector<QString> operaciones;
};

// True also for a future that ended in an exception: isFinished does not rethrow. The failure only
// comes out when the caller asks for result() or waitForFinished().
template <typename F>
bool termina(const F& futuro) {
    return korvel::test::waitUntil([&] { return futuro.isFinished(); }, std::chrono::seconds(10));
}

class CreditosProviderTest : public ::testing::Test {
protected:
    // Declared before the provider because members are initialised in declaration order and the
    // provider is built from this pointer. The test keeps its own share so it can change the
    // answers between loads.
    std::shared_ptr<RepositorioGuionado> repo = std::make_shared<RepositorioGuionado>();
    CreditosProvider provider{repo};
};

TEST_F(CreditosProviderTest, ALoadRefreshesTheSelectionAndAFailedOneKeepsEverything) {
    repo->clientes = {cuenta("cli_1", "Ana", QStringLiteral("5511111111"), 100, 3)};
    // Selected while the debt is still 100. The repository's copy then drops to 40, so reading 40
    // after the load shows that the selection was renewed from the fresh list.
    provider.seleccionarCliente(repo->clientes[0]);
    repo->clientes[0].totalDeuda = 40;
    ASSERT_TRUE(termina(provider.cargarCartera(QStringLiteral("n"))));
    EXPECT_DOUBLE_EQ(provider.clienteSeleccionado()->totalDeuda, 40);

    // Gone from the fresh list: the old entry stays selected.
    repo->clientes = {cuenta("cli_2", "Beto", {}, 10, 1)};
    ASSERT_TRUE(termina(provider.cargarCartera(QStringLiteral("n"))));
    EXPECT_EQ(provider.clienteSeleccionado()->claveCuenta, QStringLiteral("cli_1"));

    // The failed load must lower the loading flag and leave the list of the last good one, which
    // holds cli_2 alone.
    repo->fallarCartera = true;
    ASSERT_TRUE(termina(provider.cargarCartera(QStringLiteral("n"))));
    EXPECT_FALSE(provider.isLoading());
    ASSERT_EQ(provider.carteraClientes().size(), 1u);
    EXPECT_EQ(provider.carteraClientes()[0].claveCuenta, QStringLiteral("cli_2"));

    // The spy is attached after the earlier loads, so it counts only what the empty business id
    // causes: the future still finishes, but no change is announced.
    QSignalSpy cambios(&provider, &CreditosProvider::changed);
    ASSERT_TRUE(termina(provider.cargarCartera(QString())));
    EXPECT_EQ(cambios.count(), 0);
}

TEST_F(CreditosProviderTest, FilterAndOrderTable) {
    // Amount, age and phone each give a different arrangement of these accounts, and b has neither
    // a phone nor the largest debt, but is the only one with a folio.
    repo->clientes = {cuenta("a", "beto", QStringLiteral("5533333333"), 300, 1),
                      cuenta("b", "Ana", {}, 100, 5, QStringLiteral("abc-7")),
                      cuenta("c", "ANA", QStringLiteral("5511111111"), 200, 3)};
    ASSERT_TRUE(termina(provider.cargarCartera(QStringLiteral("n"))));
    struct Caso {
        const char* busqueda;
        const char* orden;
        QStringList claves;
    };
    // A blank search filters nothing, and an unknown order falls back to the oldest debt first: b
    // is 5 days old, c 3 and a 1. Filter and order combine: "an" leaves Ana with 100 and ANA with
    // 200, so the larger amount puts c before b.
    const Caso casos[] = {
        {"", "mayor_monto", {"a", "c", "b"}}, {"   ", "menor_monto", {"b", "c", "a"}},
        {"", "telefono", {"b", "c", "a"}}, // no phone first
        {"", "otra", {"b", "c", "a"}},     // oldest first
        {"ABC", "mayor_monto", {"b"}},     // a ticket folio, whatever the case
        {"5511", "mayor_monto", {"c"}},       {"an", "mayor_monto", {"c", "b"}},
    };
    // Search and order stay set in the provider, so each row sets both. The list is loaded once
    // and only the view of it changes.
    for (const auto& caso : casos) {
        provider.setSearchQuery(QString::fromUtf8(caso.busqueda));
        provider.setOrden(QString::fromUtf8(caso.orden));
        QStringList claves;
        for (const auto* c : provider.clientesFiltrados()) {
            claves << c->claveCuenta;
        }
        EXPECT_EQ(claves, caso.claves) << caso.busqueda << " / " << caso.orden;
    }
    provider.setOrden(QStringLiteral("nombre"));
    // The last row left "an" as the search, which would hide account a. Its presence at the end
    // shows that the reset cleared the search. The 600 is 300 + 100 + 200.
    provider.resetFiltros();
    const auto porNombre = provider.clientesFiltrados();
    EXPECT_EQ(porNombre.back()->claveCuenta, QStringLiteral("a")); // "Ana" and "ANA" sort as equal, before "beto"
    EXPECT_DOUBLE_EQ(provider.totalCarteraClientes(), 600);
    EXPECT_EQ(provider.totalClientesDeudores(), 3);
}

TEST_F(CreditosProviderTest, StaffDebtHelpers) {
    // The account owes 100 in tickets and 50 in a voucher, so its balance is 150. The amounts 30
    // and 40 in e1's own portfolio entry are not added to it.
    auto conVales = cuenta("cli_9", "jose nunez", QStringLiteral("5512345678"), 100, 1);
    ValeCliente vale;
    vale.monto = 50;
    conVales.vales.push_back(vale);
    repo->clientes = {cuenta("x", "Otro", QStringLiteral("5500000000"), 10, 1), conVales};
    repo->empleados = {{QStringLiteral("e1"), QStringLiteral("José"), 30, 40}};
    ASSERT_TRUE(termina(provider.cargarCartera(QStringLiteral("n"))));
    Empleado porTelefono;
    porTelefono.id = QStringLiteral("e1");
    // Punctuation and the country prefix must not matter: the last ten digits are 5512345678, the
    // number stored in the account.
    porTelefono.telefono = QStringLiteral("+52 (55) 1234-5678");
    EXPECT_EQ(provider.buscarCuentaPorCobrarEmpleado(porTelefono)->claveCuenta, QStringLiteral("cli_9"));
    EXPECT_DOUBLE_EQ(provider.saldoDeudaTotalEmpleado(porTelefono), 150);
    Empleado porNombre;
    porNombre.id = QStringLiteral("e2");
    // With no phone to go by, the name decides. Outer spaces, case and accents are ignored, so
    // this equals "jose nunez".
    porNombre.nombre = QStringLiteral("  JOSÉ NÚÑEZ ");
    EXPECT_EQ(provider.buscarCuentaPorCobrarEmpleado(porNombre)->claveCuenta, QStringLiteral("cli_9"));
    Empleado nadie;
    nadie.nombre = QStringLiteral("Nadie");
    EXPECT_FALSE(provider.buscarCuentaPorCobrarEmpleado(nadie));
    EXPECT_DOUBLE_EQ(provider.saldoDeudaTotalEmpleado(nadie), 0);
}

TEST_F(CreditosProviderTest, LimitCheckAndPaymentsPassTheOperationIdAndTheFailure) {
    auto fresca = cuenta("cli_1", "Bea", {}, 450, 1);
    // A limit of 500 with 450 owed leaves 50. Asking for exactly 50 fits and gives an empty
    // result, while 60 gives the message to show, with the amount still available.
    fresca.limiteCredito = 500;
    repo->cuentaFresca = fresca;
    auto cabe = provider.verificarLimiteCredito(QStringLiteral("n"), QStringLiteral("1"), {}, 50);
    ASSERT_TRUE(termina(cabe));
    EXPECT_FALSE(cabe.result());
    auto noCabe = provider.verificarLimiteCredito(QStringLiteral("n"), QStringLiteral("1"), {}, 60);
    ASSERT_TRUE(termina(noCabe));
    EXPECT_TRUE(noCabe.result()->startsWith(QStringLiteral("Crédito insuficiente: Bea tiene $50.00")));

    repo->fallarAbono = true;
    auto fallido = provider.registrarAbonoCliente(QStringLiteral("op-1"), QStringLiteral("corte"), QStringLiteral("n"),
                                                  {}, QStringLiteral("v"), QStringLiteral("efectivo"), 10);
    ASSERT_TRUE(termina(fallido));
    try {
        // Rethrows what the repository threw. The catch names the exact type because the caller
        // needs to tell a partly applied payment from other failures.
        fallido.waitForFinished();
        FAIL() << "el fallo no llegó al llamador";
    } catch (const AbonoCreditoException& e) {
        EXPECT_TRUE(e.aplicadoEnParte());
    }
    repo->fallarAbono = false;
    // The retry repeats op-1, and the repository must receive that same id twice: the id belongs
    // to the caller, and the provider passes it on without making a new one.
    auto reintento =
        provider.registrarAbonoCliente(QStringLiteral("op-1"), QStringLiteral("corte"), QStringLiteral("n"), {},
                                       QStringLiteral("v"), QStringLiteral("efectivo"), 10);
    ASSERT_TRUE(termina(reintento));
    EXPECT_NO_THROW(reintento.waitForFinished());
    EXPECT_EQ(repo->operaciones, (std::vector<QString>{QStringLiteral("op-1"), QStringLiteral("op-1")}));
}

} // namespace
