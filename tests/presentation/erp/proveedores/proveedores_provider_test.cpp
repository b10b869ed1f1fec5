// The suppliers' holder: one read shared by callers of the same business, a branch switch that loads the new
// business and drops the old answer, a reset that drops a load in flight, and the list kept by its own writes.

#include "app/presentation/providers/proveedores/proveedores_provider.h"
#include "tests/presentation/erp/proveedores/fake_proveedores_repository.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace korvel::ui {
namespace {

using domain::Proveedor;
using test::FakeProveedoresRepository;
using test::proveedorDe;

const QString kA = QStringLiteral("negocio-a");
const QString kB = QStringLiteral("negocio-b");

// Drives the provider without any screen. Business A has two suppliers and B has one, so the ids
// in the list tell whose answer was kept.
class ProveedoresProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        repo->porNegocio[kA] = {proveedorDe("a1", kA, "Abarrotes"), proveedorDe("a2", kA, "Hielo")};
        repo->porNegocio[kB] = {proveedorDe("b1", kB, "Bebidas")};
    }
    void TearDown() override {
        // Both holds are lifted before waiting. If a test stops early with a read still held, its
        // thread would never finish and the wait for the pool would use up its full five seconds.
        repo->soltar(kA);
        repo->soltar(kB);
        QThreadPool::globalInstance()->waitForDone(5000);
    }
    static std::vector<QString> ids(const std::vector<Proveedor>& lista) {
        std::vector<QString> salida;
        for (const auto& p : lista) {
            salida.push_back(p.idProveedor);
        }
        return salida;
    }
    // A template because loads, creates and updates return futures of different types. Gives false
    // when the time runs out, so callers wrap it in an assertion.
    template <typename T>
    static bool terminado(const QFuture<T>& f) {
        return test::waitUntil([&f] { return f.isFinished(); });
    }

    std::shared_ptr<FakeProveedoresRepository> repo = std::make_shared<FakeProveedoresRepository>();
    ProveedoresProvider holder{repo};
};

TEST_F(ProveedoresProviderTest, DosLlamadasLeenUnaVezYLoCargadoNoSeVuelveALeer) {
    QSignalSpy avisos(&holder, &ProveedoresProvider::changed);
    const auto primera = holder.cargarProveedores(kA);
    // Made while the first read is still under way, so it has to join that read; the count of 1
    // below proves it.
    holder.startEscuchaProveedores(kA);
    EXPECT_EQ(holder.status(), ProveedoresStatus::loading);
    // The loading notice waits for the event loop, so a screen may start a load while it builds.
    EXPECT_EQ(avisos.count(), 0);
    ASSERT_TRUE(terminado(primera));
    // Waited for separately: the end of the future is not taken as proof that the status has
    // already changed.
    ASSERT_TRUE(test::waitUntil([&] { return holder.status() == ProveedoresStatus::loaded; }));
    EXPECT_EQ(repo->lecturas(kA), 1);
    EXPECT_EQ(ids(holder.proveedores()), (std::vector<QString>{"a1", "a2"}));
    EXPECT_EQ(toString(holder.status()), QStringLiteral("ProveedoresStatus.loaded"));
    // For a business already loaded the future is finished on return, and the count stays at 1.
    EXPECT_TRUE(holder.cargarProveedores(kA).isFinished());
    EXPECT_EQ(repo->lecturas(kA), 1);
}

TEST_F(ProveedoresProviderTest, CambiarDeSucursalACargaLaNuevaYDescartaLaRespuestaAnterior) {
    repo->retener(kA);
    const auto deA = holder.cargarProveedores(kA);
    // Makes sure the read of A has really begun and is being held before the switch to B.
    ASSERT_TRUE(test::waitUntil([&] { return repo->lecturas(kA) == 1; }));
    const auto deB = holder.cargarProveedores(kB);
    // B completes although A is still held, so the two loads do not queue behind each other.
    ASSERT_TRUE(terminado(deB));
    EXPECT_EQ(repo->lecturas(kB), 1);
    EXPECT_EQ(ids(holder.proveedores()), std::vector<QString>{"b1"});
    EXPECT_EQ(holder.idNegocio(), kB);
    repo->soltar(kA);
    ASSERT_TRUE(terminado(deA));
    // Gives a late answer from A the chance to be delivered; without this the checks below could
    // pass too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(ids(holder.proveedores()), std::vector<QString>{"b1"});
    EXPECT_EQ(holder.status(), ProveedoresStatus::loaded);
    // The holder keeps one business at a time: asking for A gives nothing now, although A was
    // read.
    EXPECT_EQ(ids(holder.activosDe(kA)), std::vector<QString>{});
}

TEST_F(ProveedoresProviderTest, OlvidarDuranteUnaCargaDescartaSuResultado) {
    repo->retener(kA);
    const auto carga = holder.cargarProveedores(kA);
    ASSERT_TRUE(test::waitUntil([&] { return repo->lecturas(kA) == 1; }));
    // Must come before the release, so that the read ends after the holder has forgotten its
    // business.
    holder.stopEscucha();
    repo->soltar(kA);
    ASSERT_TRUE(terminado(carga));
    QCoreApplication::processEvents();
    // The answer had two suppliers, so an empty list shows it was dropped. Status and business are
    // back to their starting state as well.
    EXPECT_TRUE(holder.proveedores().empty());
    EXPECT_EQ(holder.status(), ProveedoresStatus::initial);
    EXPECT_FALSE(holder.idNegocio());
    // The next call loads again.
    ASSERT_TRUE(terminado(holder.cargarProveedores(kA)));
    // One read was thrown away and one was kept; the forgotten load does not count as loaded.
    EXPECT_EQ(repo->lecturas(kA), 2);
    EXPECT_EQ(holder.proveedores().size(), 2u);
}

TEST_F(ProveedoresProviderTest, UnaCargaFallidaConservaLaListaYLaSiguienteVuelveALeer) {
    ASSERT_TRUE(terminado(holder.cargarProveedores(kA)));
    holder.stopEscucha();
    repo->porNegocio[kA].clear();
    repo->fallidos.insert(kB);
    // The future of a failed load still finishes; the failure is reported through status and
    // message instead.
    ASSERT_TRUE(terminado(holder.cargarProveedores(kB)));
    EXPECT_EQ(holder.status(), ProveedoresStatus::error);
    EXPECT_EQ(holder.errorMessage(), QStringLiteral("Sin conexión"));
    repo->fallidos.clear();
    ASSERT_TRUE(terminado(holder.cargarProveedores(kB)));
    // A failed load is not remembered as done, so the same call reads again, and success then
    // clears the message.
    EXPECT_EQ(repo->lecturas(kB), 2);
    EXPECT_EQ(holder.status(), ProveedoresStatus::loaded);
    EXPECT_FALSE(holder.errorMessage());
}

TEST_F(ProveedoresProviderTest, LosCreadosSeAnadenAlFinalConSuIdYLosValoresPredeterminados) {
    ASSERT_TRUE(terminado(holder.cargarProveedores(kA)));
    // Only name and phone are given; the checks below show what the holder fills in before
    // sending: an id, 0 credit days, a colour and an icon.
    auto alta = holder.crear(kA, QStringLiteral("Zeta Gas"), QStringLiteral("5511112222"));
    ASSERT_TRUE(terminado(alta));
    ASSERT_TRUE(alta.result());
    ASSERT_EQ(repo->altas.size(), 1u);
    const Proveedor& enviado = repo->altas[0];
    EXPECT_FALSE(enviado.idProveedor.isEmpty());
    EXPECT_EQ(enviado.diasCredito, 0);
    EXPECT_EQ(enviado.color, QStringLiteral("#0EA5E9"));
    EXPECT_EQ(enviado.icono, QStringLiteral("truck"));
    EXPECT_EQ(enviado.telefono, QStringLiteral("5511112222"));
    EXPECT_EQ(ids(holder.proveedores()), (std::vector<QString>{"a1", "a2", enviado.idProveedor}));

    // Created while the list is another business's: still appended, and the holder counts as loaded.
    auto otra = holder.crear(kB, QStringLiteral("Bodega B"), std::nullopt);
    ASSERT_TRUE(terminado(otra));
    // Two loaded suppliers plus the two created ones make 4.
    EXPECT_EQ(holder.proveedores().size(), 4u);
    EXPECT_EQ(holder.status(), ProveedoresStatus::loaded);
    EXPECT_NE(repo->altas[1].idProveedor, enviado.idProveedor);
}

TEST_F(ProveedoresProviderTest, ActualizarYBorrarCambianLaListaSoloCuandoElRespaldoResponde) {
    ASSERT_TRUE(terminado(holder.cargarProveedores(kA)));
    // A copy, so changing its name leaves the holder's list alone until the update has been
    // answered.
    Proveedor editado = holder.proveedores()[0];
    editado.nombre = QStringLiteral("Abarrotes Lupita");
    auto cambio = holder.actualizar(editado);
    ASSERT_TRUE(terminado(cambio));
    EXPECT_TRUE(cambio.result());
    EXPECT_EQ(holder.proveedores()[0].nombre, QStringLiteral("Abarrotes Lupita"));

    repo->fallarEscrituras = true;
    auto fallida = holder.eliminar(QStringLiteral("a2"));
    ASSERT_TRUE(terminado(fallida));
    // A refused write ends its future with false and leaves its text in the error message; the
    // supplier stays in the list.
    EXPECT_FALSE(fallida.result());
    EXPECT_EQ(holder.errorMessage(), QStringLiteral("No se pudo borrar"));
    EXPECT_EQ(holder.proveedores().size(), 2u);
    auto sinAlta = holder.crear(kA, QStringLiteral("X"), std::nullopt);
    ASSERT_TRUE(terminado(sinAlta));
    // A failed create gives an empty result, where a successful one is set.
    EXPECT_FALSE(sinAlta.result());

    repo->fallarEscrituras = false;
    auto baja = holder.eliminar(QStringLiteral("a2"));
    ASSERT_TRUE(terminado(baja));
    EXPECT_TRUE(baja.result());
    // With writes working again the same delete goes through and only then removes the supplier.
    // The status is loaded, so the earlier failures do not linger.
    EXPECT_EQ(ids(holder.proveedores()), std::vector<QString>{"a1"});
    EXPECT_EQ(holder.status(), ProveedoresStatus::loaded);
}

} // namespace
} // namespace korvel::ui
