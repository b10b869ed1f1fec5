// The waste state holder over a repository in memory: a load narrowed by the reason filter, a failed load keeping
// the list, a registration put first, a deletion removing every copy, failures passed on with the list unchanged,
// and the loading flag around each call.

#include "app/core/errors/korvel_exception.h"
#include "app/domain/repositories/erp_mermas_repository.h"
#include "app/presentation/providers/erp_mermas_provider.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <mutex>

namespace korvel::ui {
namespace {

using domain::ErpMerma;
using domain::ErpMotivoMerma;
using test::waitUntil;

// Sets only what these tests look at: the id for deletions, the reason for the filter and the
// total for the sum.
ErpMerma merma(const QString& id, ErpMotivoMerma motivo, double total) {
    ErpMerma m;
    m.idMerma = id;
    m.motivo = motivo;
    m.totalPerdida = total;
    return m;
}

// Registering and deleting leave guardadas as it is, so a list that changes afterwards was changed
// by the provider itself. The calls may run on another thread, hence the lock. The test sets the
// public fields without it and so must do that only while no call is pending.
class Repositorio : public domain::ErpMermasRepository {
public:
    std::vector<ErpMerma> guardadas;
    std::optional<ErpMotivoMerma> motivoPedido;
    std::optional<QString> grupoPedido;
    bool fallar = false;

    std::vector<ErpMerma> getMermas(const QString&, const std::optional<QString>& idGrupo,
                                    const std::optional<ErpMotivoMerma>& motivo) override {
        std::lock_guard l(_m);
        // The request is noted before the possible failure, so even a failed load shows what was
        // asked for.
        motivoPedido = motivo;
        grupoPedido = idGrupo;
        fallarSiToca();
        std::vector<ErpMerma> r;
        for (const auto& m : guardadas) {
            // No reason means all of them; otherwise only exact matches are returned, as the real
            // filter would be applied at the source.
            if (!motivo || m.motivo == *motivo) {
                r.push_back(m);
            }
        }
        return r;
    }
    ErpMerma registrarMerma(const ErpMerma& m, bool) override {
        std::lock_guard l(_m);
        fallarSiToca();
        return m;
    }
    void eliminarMerma(const QString&, bool) override {
        std::lock_guard l(_m);
        fallarSiToca();
    }

private:
    // Runs with the mutex already held by the caller and must not lock it again, as std::mutex is
    // not recursive. The caller's guard releases it when this throws.
    void fallarSiToca() {
        if (fallar) {
            throw core::InvalidStateError(QStringLiteral("Sin conexión con el servidor."));
        }
    }
    std::mutex _m;
};

// True only when the future finished with a KorvelException. A timeout and a normal result both
// give false, so a call that hangs does not pass for a failure.
template <typename T>
bool falla(QFuture<T> f) {
    if (!waitUntil([&] { return f.isFinished(); })) {
        return false;
    }
    try {
        // The future has finished, so this does not block; it is called because it rethrows the
        // stored exception.
        f.waitForFinished();
        return false;
    } catch (const core::KorvelException&) {
        return true;
    }
}

TEST(ErpMermasProviderTest, LoadsRegistersAndDeletesKeepingTheListOnFailure) {
    auto repo = std::make_shared<Repositorio>();
    repo->guardadas = {merma("a", ErpMotivoMerma::rotura, 10), merma("b", ErpMotivoMerma::caducidad, 5)};
    ErpMermasProvider p(repo);
    int avisos = 0;
    QObject::connect(&p, &ErpMermasProvider::changed, [&] { ++avisos; });

    auto carga = p.cargarMermas(QStringLiteral("neg"), QStringLiteral("g1"));
    // Checked with no wait in between, so the flag has to be raised before cargarMermas returns.
    EXPECT_TRUE(p.isLoading());
    ASSERT_TRUE(waitUntil([&] { return carga.isFinished(); }));
    EXPECT_FALSE(p.isLoading());
    EXPECT_EQ(p.mermas().size(), 2u);
    EXPECT_EQ(repo->grupoPedido, QStringLiteral("g1"));
    EXPECT_EQ(p.idGrupoCargado(), QStringLiteral("g1"));
    // One notice for the start of the load and one for its end.
    EXPECT_EQ(avisos, 2);

    // The reason filter narrows the next load too; the search never reaches the repository.
    p.setFiltroMotivo(ErpMotivoMerma::rotura);
    p.setBusqueda(QStringLiteral("x"));
    carga = p.cargarMermas(QStringLiteral("neg"), std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return carga.isFinished(); }));
    EXPECT_EQ(repo->motivoPedido, ErpMotivoMerma::rotura);
    ASSERT_EQ(p.mermas().size(), 1u);
    p.setFiltroMotivo(std::nullopt);
    p.setBusqueda({});
    // Clearing the filter does not load again: "b" was left out by the last load and stays out
    // until the next one.
    EXPECT_EQ(p.mermasFiltradas().size(), 1u);

    repo->fallar = true;
    carga = p.cargarMermas(QStringLiteral("neg"), std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return carga.isFinished(); }));
    EXPECT_EQ(p.mermas().size(), 1u) << "a failed load keeps the list";
    // The failure must reach the caller through the future, while the list and the loading flag
    // end up as they were.
    EXPECT_TRUE(falla(p.registrarMerma(merma("c", ErpMotivoMerma::otro, 1), true)));
    EXPECT_TRUE(falla(p.eliminarMerma(QStringLiteral("a"), true)));
    EXPECT_EQ(p.mermas().size(), 1u);
    EXPECT_FALSE(p.isLoading());

    repo->fallar = false;
    auto registro = p.registrarMerma(merma("c", ErpMotivoMerma::otro, 1), true);
    ASSERT_TRUE(waitUntil([&] { return registro.isFinished(); }));
    ASSERT_EQ(p.mermas().size(), 2u);
    EXPECT_EQ(p.mermas().front().idMerma, QStringLiteral("c")) << "whatever the filters, first";
    // 10 of "a" plus 1 of "c". The 5 of "b" is not counted, since it is not among the loaded
    // records.
    EXPECT_DOUBLE_EQ(p.totalPerdidaMermas(), 11.0);
    auto borrado = p.eliminarMerma(QStringLiteral("c"), true);
    ASSERT_TRUE(waitUntil([&] { return borrado.isFinished(); }));
    ASSERT_EQ(p.mermas().size(), 1u);
    EXPECT_EQ(p.mermas().front().idMerma, QStringLiteral("a"));
}

} // namespace
} // namespace korvel::ui
