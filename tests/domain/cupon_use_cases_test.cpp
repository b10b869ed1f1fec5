/*
 * Checks the coupon use cases against a repository that only records its calls. Each use case
 * validates its input first and throws on the first rule broken, so a refused coupon must leave
 * the record empty. Valid input has to arrive as exactly one call per use case, in the order made.
 * Broken input and a forbidden deletion raise different error types, and the message texts are
 * checked as well.
 */
#include "app/core/errors/korvel_exception.h"
#include "app/domain/usecases/marketing/crear_cupon_use_case.h"
#include "app/domain/usecases/marketing/editar_cupon_use_case.h"
#include "app/domain/usecases/marketing/eliminar_cupon_use_case.h"
#include "app/domain/usecases/marketing/get_cupon_por_codigo_use_case.h"
#include "app/domain/usecases/marketing/get_cupones_use_case.h"

#include <gtest/gtest.h>

#include <functional>

namespace korvel::domain {
namespace {

// Writes every call as one line of text, so a test can compare order, arguments and number of
// calls in a single check. The two queries return nothing, as no test here uses their result.
class FakeMarketingRepository : public MarketingRepository {
public:
    QStringList calls;

    std::vector<Cupon> getCupones(const QString& idNegocio) override {
        calls << QStringLiteral("getCupones ") + idNegocio;
        return {};
    }
    std::optional<Cupon> getCuponPorCodigo(const QString& codigo, const QString& idNegocio) override {
        calls << QStringLiteral("getCuponPorCodigo %1 %2").arg(codigo, idNegocio);
        return std::nullopt;
    }
    void crearCupon(const Cupon& cupon) override { calls << QStringLiteral("crear ") + cupon.codigo; }
    void editarCupon(const Cupon& cupon) override { calls << QStringLiteral("editar ") + cupon.idCupon; }
    void eliminarCupon(const QString& idCupon) override { calls << QStringLiteral("eliminar ") + idCupon; }
    void toggleActivoCupon(const QString& idCupon, bool activo) override {
        // The flag is written as a number, so false is recorded as 0.
        calls << QStringLiteral("toggle %1 %2").arg(idCupon).arg(activo);
    }
};

// Passes all the checks, so a case that changes one field can be refused only because of that
// field.
Cupon valido() {
    Cupon c;
    c.idCupon = QStringLiteral("c1");
    c.codigo = QStringLiteral("VERANO");
    c.tipoDescuento = QStringLiteral("monto");
    c.valor = 50;
    c.stockMaximo = 10;
    return c;
}

// cambio spoils a valid coupon in place, and alCrear chooses between the create and the edit use
// case.
struct RechazoCase {
    const char* nombre;
    std::function<void(Cupon&)> cambio;
    bool alCrear;
    QString mensaje;
};

TEST(CuponUseCasesTest, ChecksRefuseBeforeTheRepository) {
    const std::vector<RechazoCase> cases{
        {"empty code", [](Cupon& c) { c.codigo.clear(); }, true,
         QStringLiteral("El código del cupón no puede estar vacío")},
        {"blank code", [](Cupon& c) { c.codigo = QStringLiteral("   "); }, true,
         QStringLiteral("El código del cupón no puede estar vacío")},
        {"zero value", [](Cupon& c) { c.valor = 0; }, true,
         QStringLiteral("El valor del descuento debe ser mayor a 0")},
        {"zero stock", [](Cupon& c) { c.stockMaximo = 0; }, true, QStringLiteral("El stock máximo debe ser mayor a 0")},
        {"code checked before value",
         [](Cupon& c) {
             // Code and value are both wrong; the message expected shows that the code is looked
             // at first.
             c.codigo.clear();
             c.valor = -1;
         },
         true, QStringLiteral("El código del cupón no puede estar vacío")},
        {"edit without id",
         [](Cupon& c) {
             // The code is empty as well, so this also fixes that an edit checks the id before the
             // code.
             c.idCupon.clear();
             c.codigo.clear();
         },
         false, QStringLiteral("El ID del cupón no puede estar vacío al editar")},
        {"stock below uses",
         [](Cupon& c) {
             // Lowering the stock below the 7 uses already made is refused. Equal numbers are
             // accepted, as the test of valid calls shows.
             c.stockMaximo = 5;
             c.stockUsado = 7;
         },
         false, QStringLiteral("El stock máximo (5) no puede ser menor al stock ya utilizado (7)")},
        {"blank code on edit", [](Cupon& c) { c.codigo = QStringLiteral(" "); }, false,
         QStringLiteral("El código del cupón no puede estar vacío")},
    };
    for (const RechazoCase& c : cases) {
        // A new repository for each case, so that a recorded call can belong only to that case.
        FakeMarketingRepository repository;
        Cupon cupon = valido();
        c.cambio(cupon);
        try {
            if (c.alCrear) {
                CrearCuponUseCase(repository).call(cupon);
            } else {
                EditarCuponUseCase(repository).call(cupon);
            }
            ADD_FAILURE() << c.nombre << ": no error";
        } catch (const core::InvalidArgumentError& error) {
            // The text is compared, not just the type, because the rules share one exception type
            // and only the message tells them apart.
            EXPECT_EQ(error.message(), c.mensaje) << c.nombre;
        }
        EXPECT_TRUE(repository.calls.isEmpty()) << c.nombre;
    }
}

TEST(CuponUseCasesTest, ValidCallsReachTheRepository) {
    FakeMarketingRepository repository;
    Cupon cupon = valido();
    // The limit case for editing: 7 uses with a stock of 7 leaves nothing over but is still valid.
    cupon.stockMaximo = 7;
    cupon.stockUsado = 7;
    CrearCuponUseCase(repository).call(cupon);
    EditarCuponUseCase(repository).call(cupon);
    EditarCuponUseCase(repository).toggleActivo(QStringLiteral("c1"), false);
    GetCuponesUseCase(repository).call(QStringLiteral("n1"));
    // The code is passed on as typed; the use case does not change it to upper case.
    GetCuponPorCodigoUseCase(repository).call(QStringLiteral("verano"), QStringLiteral("n1"));
    // Deleting needs a coupon without uses, so the count is set back before that call.
    cupon.stockUsado = 0;
    EliminarCuponUseCase(repository).call(cupon);
    EXPECT_EQ(repository.calls, (QStringList{"crear VERANO", "editar c1", "toggle c1 0", "getCupones n1",
                                             "getCuponPorCodigo verano n1", "eliminar c1"}));
}

TEST(CuponUseCasesTest, ToggleAndDeleteChecks) {
    FakeMarketingRepository repository;
    try {
        EditarCuponUseCase(repository).toggleActivo(QString(), true);
        ADD_FAILURE();
    } catch (const core::InvalidArgumentError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("El ID del cupón no puede estar vacío"));
    }
    Cupon usado = valido();
    // A single use is enough to block the deletion.
    usado.stockUsado = 1;
    try {
        EliminarCuponUseCase(repository).call(usado);
        // The coupon itself is valid, so the error is one of state and not of argument.
        ADD_FAILURE();
    } catch (const core::InvalidStateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("No se puede eliminar un cupón que ya ha sido utilizado por "
                                                  "clientes. Desactívalo para que nadie más lo use."));
    }
    // The coupon still has its use, so the argument error expected next shows that the missing id
    // is reported before the use.
    usado.idCupon.clear();
    EXPECT_THROW(EliminarCuponUseCase(repository).call(usado), core::InvalidArgumentError);
    // Covers all three refusals above, since they share this repository.
    EXPECT_TRUE(repository.calls.isEmpty());
}

} // namespace
} // namespace korvel::domain
