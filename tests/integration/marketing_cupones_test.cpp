// Coupons over real HTTP against the stand-in: what is written and read back, duplicate codes, a typed code
// finding only its own coupon, online versus loaded answers, an unreachable backend, the id lookup and writes
// without a business.

#include "app/core/errors/korvel_exception.h"
#include "app/data/datasources/remote/marketing_remote_data_source.h"
#include "app/data/repositories/marketing/marketing_repository_impl.h"
#include "app/presentation/providers/marketing_provider.h"
#include "tests/integration/session_state_fixture.h"

#include <QTest>

#include <thread>

namespace korvel::test {
namespace {

using namespace Qt::StringLiterals;
using domain::Cupon;

// Waits through waitUntil and then hands back the value. A timeout is recorded as a failure but
// does not stop the helper, so result() then blocks on this thread until the future ends. A future
// that failed rethrows its exception from result().
template <typename T>
T esperar(QFuture<T> futuro) {
    EXPECT_TRUE(waitUntil([&] { return futuro.isFinished(); }));
    return futuro.result();
}

// Turns the outcome of a write into a bool: waitForFinished() rethrows the exception the future
// holds, so reaching the line after it means success. The message is copied out for a
// KorvelException alone; with another exception the answer is still true and *mensaje keeps its
// former value.
bool falla(QFuture<void> futuro, QString* mensaje = nullptr) {
    EXPECT_TRUE(waitUntil([&] { return futuro.isFinished(); }));
    try {
        futuro.waitForFinished();
        return false;
    } catch (const core::KorvelException& e) {
        if (mensaje) {
            *mensaje = e.message();
        }
        return true;
    } catch (...) {
        return true;
    }
}

// Gives a test its own business and two ways to its coupons: remoto is called directly to write
// and check rows, while repo wraps the same data source and feeds the MarketingProvider that some
// tests build. A coupon written through remoto is therefore visible to repo without further setup.
class MarketingCuponesTest : public SessionStateTest {
protected:
    void SetUp() override {
        SessionStateTest::SetUp();
        duenio = nuevoId();
        crearPerfil(duenio, {{"display_name", "Dueña"}, {"rol", "admin"}});
        negocio = crearNegocio(u"Cupones de Prueba"_s, duenio);
        backend = backendCon({{"sub", duenio.toStdString()}});
        remoto = std::make_shared<data::MarketingRemoteDataSource>(backend);
        repo = std::make_shared<data::MarketingRepositoryImpl>(remoto);
    }

    // Builds a coupon from its code: VIP21 becomes "Promo VIP21" with 10 percent off. stockUsado
    // is set to 7 so that reading 0 back proves the figure came from the backend. idCupon is not
    // filled in, so edits start from a coupon that was read, not from this one.
    Cupon nuevo(const QString& codigo, double valor = 10) {
        Cupon c;
        c.idNegocio = negocio;
        c.nombre = u"Promo "_s + codigo;
        c.codigo = codigo;
        c.tipoDescuento = u"porcentaje"_s;
        c.valor = valor;
        c.stockMaximo = 50;
        c.stockUsado = 7; // never sent
        c.activo = true;
        return c;
    }

    QString duenio;
    QString negocio;
    std::shared_ptr<platform::BackendClient> backend;
    std::shared_ptr<data::MarketingRemoteDataSource> remoto;
    std::shared_ptr<data::MarketingRepositoryImpl> repo;
};

TEST_F(MarketingCuponesTest, WritesReadBackAndADuplicateCodeIsNamed) {
    remoto->crearCupon(nuevo(u"APERTURA50"_s));
    remoto->crearCupon(nuevo(u"VIP_1"_s));
    remoto->crearCupon(nuevo(u"VIP21"_s));
    const auto cupones = remoto->getCupones(negocio);
    ASSERT_EQ(cupones.size(), 3u);
    EXPECT_EQ(cupones[0].codigo, u"VIP21"_s) << "newest first";
    EXPECT_EQ(cupones[2].stockUsado, 0) << "the use count is the backend's";
    try {
        // Same letters as APERTURA50 in lower case, so the clash shows that case does not make a
        // code different. The message repeats the code as it was sent, not as it is stored.
        remoto->crearCupon(nuevo(u"apertura50"_s));
        ADD_FAILURE() << "a code in use was accepted";
    } catch (const core::KorvelException& e) {
        EXPECT_EQ(e.message(), u"Ya existe un cupón con el código \"apertura50\"."_s);
    }
    Cupon editado = cupones[0];
    editado.codigo = u"APERTURA50"_s;
    try {
        remoto->editarCupon(editado);
        ADD_FAILURE() << "an edit to a code in use was accepted";
    } catch (const core::KorvelException& e) {
        EXPECT_EQ(e.message(), u"Ya existe otro cupón con el código \"APERTURA50\"."_s);
    }
    // Starts over from the coupon as read: the refused code is still in editado and would make
    // this save fail too.
    editado = cupones[0];
    editado.valor = 15;
    editado.fechaLimite.reset();
    remoto->editarCupon(editado);
    remoto->toggleActivoCupon(editado.idCupon, false);
    const auto leido = remoto->getCuponPorCodigo(u"vip21"_s, negocio);
    ASSERT_TRUE(leido.has_value());
    EXPECT_DOUBLE_EQ(leido->valor, 15);
    EXPECT_FALSE(leido->activo) << "a switched-off coupon is still found";
}

TEST_F(MarketingCuponesTest, ATypedCodeFindsOnlyItsOwnCoupon) {
    remoto->crearCupon(nuevo(u"APERTURA50"_s));
    remoto->crearCupon(nuevo(u"VIP21"_s));
    remoto->crearCupon(nuevo(u"A-B_C"_s));
    struct Caso {
        QString tecleado;
        std::optional<QString> esperado;
    };
    // In SQL pattern matching _ stands for one character and % for any run, so VIP_1 would match
    // VIP21 if the typed text were used as a pattern. A_B_C is the same trap for A-B_C. Outer
    // spaces and letter case are forgiven, an inner space is not, and a mere prefix such as
    // APERTURA finds nothing.
    const std::vector<Caso> casos = {
        {u"apertura50"_s, u"APERTURA50"_s},
        {u"  APERTURA50 "_s, u"APERTURA50"_s},
        {u"a-b_c"_s, u"A-B_C"_s},
        {u"%"_s, std::nullopt},
        {u"*"_s, std::nullopt},
        {u"_"_s, std::nullopt},
        {u"VIP_1"_s, std::nullopt},
        {u"VIP%"_s, std::nullopt},
        {u"APERTURA"_s, std::nullopt},
        {u"A_B_C"_s, std::nullopt},
        {u""_s, std::nullopt},
        {u"VIP 21"_s, std::nullopt},
    };
    for (const Caso& caso : casos) {
        const auto hallado = repo->getCuponPorCodigo(caso.tecleado, negocio);
        EXPECT_EQ(hallado ? std::optional(hallado->codigo) : std::nullopt, caso.esperado)
            << caso.tecleado.toStdString();
    }
    // Another business's coupon is never found.
    const QString otro = crearNegocio(u"Otro"_s, duenio);
    EXPECT_FALSE(repo->getCuponPorCodigo(u"APERTURA50"_s, otro).has_value());
}

TEST_F(MarketingCuponesTest, OnlineAnswersWinOfflineAndFailedLookupsUseTheLoadedCoupons) {
    remoto->crearCupon(nuevo(u"APERTURA50"_s));
    ui::MarketingProvider provider(repo);
    provider.start(negocio);
    ASSERT_TRUE(waitUntil([&] { return provider.cupones().size() == 1u; }));
    // Deleted on the backend after the load: online says none, offline still finds the loaded one.
    admin->from("cupones").remove().eq("id_negocio", negocio).execute();
    // The online answer of none stands even though the provider still has the coupon loaded. The
    // next two checks read that loaded list, where case is ignored but a leading space makes the
    // code differ.
    EXPECT_FALSE(esperar(provider.validarCupon(u"APERTURA50"_s, true)).has_value());
    EXPECT_TRUE(esperar(provider.validarCupon(u"apertura50"_s, false)).has_value());
    EXPECT_FALSE(esperar(provider.validarCupon(u" APERTURA50"_s, false)).has_value()) << "offline does not trim";

    // A backend that cannot be reached falls back to the loaded coupons.
    auto caido = std::make_shared<data::MarketingRepositoryImpl>(
        std::make_shared<data::MarketingRemoteDataSource>(backendSinRed()));
    ui::MarketingProvider sinRed(caido);
    sinRed.start(negocio);
    ASSERT_TRUE(waitUntil([&] { return !sinRed.isLoading(); }, std::chrono::seconds(10)));
    EXPECT_TRUE(sinRed.cupones().empty()) << "a failed load keeps the (empty) list";
    // This provider has no coupons loaded, so its fallback searches an empty list and answers none
    // instead of failing. The first provider still has its coupon, as the next check shows.
    EXPECT_FALSE(esperar(sinRed.validarCupon(u"APERTURA50"_s, true)).has_value());
    EXPECT_TRUE(esperar(provider.validarCupon(u"APERTURA50"_s, false)).has_value());
}

TEST_F(MarketingCuponesTest, IdLookupReloadsOnceAndWritesNeedABusiness) {
    ui::MarketingProvider provider(repo);
    QString mensaje;
    // start() has not run, so there is no business to write to: the call fails through its future,
    // and the backend list read below is still empty.
    EXPECT_TRUE(
        falla(provider.crearCupon({u"SINNEGOCIO"_s, u"X"_s, u"monto"_s, 10, 0, std::nullopt, 5, false}), &mensaje));
    EXPECT_EQ(mensaje, u"No hay un negocio activo seleccionado."_s);
    EXPECT_TRUE(remoto->getCupones(negocio).empty());

    provider.start(negocio);
    ASSERT_TRUE(waitUntil([&] { return !provider.isLoading(); }));
    EXPECT_FALSE(provider.buscarEnMemoriaPorId(u"  "_s).has_value());
    // Created behind the holder's back: found by id after one reload.
    remoto->crearCupon(nuevo(u"NUEVO10"_s));
    const QString id = remoto->getCupones(negocio).at(0).idCupon;
    // The memory lookup does not go to the backend, so a coupon created after the load is absent
    // here; obtenerCuponPorId then reloads and finds it.
    EXPECT_FALSE(provider.buscarEnMemoriaPorId(id).has_value());
    const auto hallado = esperar(provider.obtenerCuponPorId(id));
    ASSERT_TRUE(hallado.has_value());
    EXPECT_EQ(hallado->codigo, u"NUEVO10"_s);
    EXPECT_FALSE(esperar(provider.obtenerCuponPorId(u"no-existe"_s)).has_value());

    // A write through the holder reloads the list.
    EXPECT_FALSE(falla(provider.crearCupon({u"OTRO5"_s, u"Otro"_s, u"monto"_s, 5, 0, std::nullopt, 10, false})));
    // Nothing waits between the end of the write's future and this count, so the reload has to be
    // part of that future. The two are NUEVO10, brought in by the id lookup, and OTRO5.
    EXPECT_EQ(provider.cupones().size(), 2u);
    provider.stop();
    EXPECT_TRUE(provider.cupones().empty());
}

// The checkout's coupon section and the order loader ask from a worker thread and wait there.
TEST_F(MarketingCuponesTest, TheBlockingFormsAnswerOnAWorkerAsTheHolderDoes) {
    remoto->crearCupon(nuevo(u"APERTURA50"_s));
    ui::MarketingProvider provider(repo);
    // Runs the question on a fresh thread and blocks this one in join(), so the provider cannot
    // count on the test thread's event loop while it answers; a call that needed it would hang
    // here. respuesta is read after join(), so the two threads do not touch it at once.
    const auto enUnHilo = [](auto pregunta) {
        std::optional<Cupon> respuesta;
        std::thread hilo([&] { respuesta = pregunta(); });
        hilo.join();
        return respuesta;
    };
    EXPECT_FALSE(enUnHilo([&] { return provider.validarCuponAhora(u"APERTURA50"_s, true); })) << "no business";
    provider.start(negocio);
    ASSERT_TRUE(waitUntil([&] { return provider.cupones().size() == 1u; }));
    const auto enLinea = enUnHilo([&] { return provider.validarCuponAhora(u"apertura50"_s, true); });
    ASSERT_TRUE(enLinea.has_value());
    EXPECT_EQ(enLinea->codigo, u"APERTURA50"_s);
    EXPECT_FALSE(enUnHilo([&] { return provider.validarCuponAhora(u"%"_s, true); }));

    // Created behind the holder's back: found by id with one more read; the held list stays as it was.
    remoto->crearCupon(nuevo(u"NUEVO10"_s));
    QString id;
    for (const auto& c : remoto->getCupones(negocio)) {
        id = c.codigo == u"NUEVO10"_s ? c.idCupon : id;
    }
    const auto porId = enUnHilo([&] { return provider.obtenerCuponPorIdAhora(id); });
    ASSERT_TRUE(porId.has_value());
    EXPECT_EQ(porId->codigo, u"NUEVO10"_s);
    EXPECT_EQ(provider.cupones().size(), 1u);
    EXPECT_FALSE(enUnHilo([&] { return provider.obtenerCuponPorIdAhora(u"no-existe"_s); }));

    // Deleted on the backend: online says none, offline the loaded one.
    admin->from("cupones").remove().eq("id_negocio", negocio).execute();
    EXPECT_FALSE(enUnHilo([&] { return provider.validarCuponAhora(u"APERTURA50"_s, true); }));
    EXPECT_TRUE(enUnHilo([&] { return provider.validarCuponAhora(u"APERTURA50"_s, false); }));
    provider.stop();
    // stop() emptied the held list, so even the offline form, which found the coupon a moment ago,
    // has nothing to search.
    EXPECT_FALSE(enUnHilo([&] { return provider.validarCuponAhora(u"APERTURA50"_s, false); }));
}

} // namespace
} // namespace korvel::test
