/*
 * Runs the use cases that open, close and look up a cash register cut against an in-memory
 * repository. Closing reads the sales totals and hands them to cerrarCaja, whose arguments the
 * fake records for the assertions. Opening and lookup share the fake's single open cut, so what
 * one use case stores the other can find. The tests change the fake's public fields between calls
 * to set up the next situation.
 */
#include "app/domain/usecases/cortes_caja/abrir_caja_use_case.h"
#include "app/domain/usecases/cortes_caja/cerrar_caja_use_case.h"
#include "app/domain/usecases/cortes_caja/get_corte_activo_use_case.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

class FakeCortesCajaRepository : public CortesCajaRepository {
public:
    TotalesVentasCorte totales;
    std::vector<MovimientoCaja> movimientos;
    std::optional<CorteCaja> abierto;
    // Filled by position in cerrarCaja, so the order of these members must match the braces there.
    // The two optionals share a type, and swapping them would still compile.
    struct Cierre {
        std::optional<double> diferencia, efectivoContado;
        QString idCorte;
        double efectivo = 0, tarjeta = 0, transferencia = 0;
    };
    // Stays empty until cerrarCaja runs, which lets a test tell "never called" from "called with
    // zeros"; each later close overwrites it.
    std::optional<Cierre> cierre;

    std::vector<MovimientoCaja> getMovimientos(const QString&) override { return movimientos; }
    TotalesVentasCorte getTotalesVentasCorte(const QString&) override { return totales; }
    CorteCaja cerrarCaja(std::optional<double> diferencia, std::optional<double> efectivoContado,
                         const QString& idCorte, double efectivo, double tarjeta, double transferencia) override {
        cierre = Cierre{diferencia, efectivoContado, idCorte, efectivo, tarjeta, transferencia};
        CorteCaja corte;
        corte.idCorte = idCorte;
        corte.estado = CorteCajaEstado::cerrada;
        return corte;
    }
    CorteCaja abrirCaja(bool esSuperAdmin, double fondoInicial, const QString& idNegocio,
                        const QString& idUsuario) override {
        // The first opening wins: while a cut is open, later arguments are ignored and the same
        // cut comes back. A close does not clear it.
        if (!abierto) {
            abierto = CorteCaja{};
            // The id derives from the user, so "u1" gives "corte-u1" and tests can compare cuts
            // without a generator.
            abierto->idCorte = QStringLiteral("corte-%1").arg(idUsuario);
            abierto->idNegocio = idNegocio;
            abierto->idUsuario = idUsuario;
            abierto->fondoInicial = fondoInicial;
            abierto->esSuperAdmin = esSuperAdmin;
        }
        return *abierto;
    }
    std::optional<CorteCaja> getCorteActivo(const QString&, const QString&) override { return abierto; }

    // From here on the overrides only satisfy the interface, with empty results or no effect.
    std::vector<CajitaPropina> obtenerCajitasPropinas(const QString&) override { return {}; }
    std::vector<CorteCaja> getHistorialCortes(const std::optional<QDateTime>&, const std::optional<QDateTime>&,
                                              const QString&, const std::optional<QString>&, int, int) override {
        return {};
    }
    std::vector<CorteCaja> getCortesDelDia(const QDateTime&, const QString&, bool) override { return {}; }
    void sincronizarCortesPendientes() override {}
    bool hayPendientesDeSincronizar() override { return false; }
    std::vector<CorteCaja> getCortesEnCola() override { return {}; }
    std::vector<RegistroCajaRechazado> getRegistrosRechazados() override { return {}; }
    std::vector<CorteCaja> getCortesActivos(const QString&) override { return {}; }
    bool consultarEstadoCajaNegocio(const QString&) override { return false; }
    DetalleCorteCompleto getDetalleCorteCompleto(const QString&) override { return {}; }
    MovimientoCaja registrarMovimiento(const QString&, const QString&, const QString&, const QString&, const QString&,
                                       double, const std::optional<QString>&, TipoMovimientoCaja,
                                       const MovimientoExtras&) override {
        return {};
    }
    std::vector<MovimientoPropinaHistorial> obtenerHistorialCajitaPropina(const QString&, const QString&) override {
        return {};
    }
    void asignarVentaACajita(const QString&, const QString&, const QString&) override {}
    void eliminarCajitaPropina(const QString&, const QString&) override {}
    CajitaPropina actualizarCajitaPropina(const QStringList&, const QString&, const QString&, const QString&) override {
        return {};
    }
    CajitaPropina crearCajitaPropina(const QStringList&, const QString&, const QString&, const QString&) override {
        return {};
    }
};

// Builds a movement with just the fields that could matter for the totals; the rest keep their
// defaults.
MovimientoCaja mov(TipoMovimientoCaja tipo, const char* metodo, double monto,
                   std::optional<QString> subtipo = std::nullopt) {
    MovimientoCaja m;
    m.tipo = tipo;
    m.metodoPago = QString::fromUtf8(metodo);
    m.monto = monto;
    m.subtipoSalida = std::move(subtipo);
    return m;
}

TEST(CerrarCajaUseCaseTest, ClosesWithTheSalesAloneAndPassesTheCountThrough) {
    FakeCortesCajaRepository repository;
    repository.totales.efectivo = 1000;
    repository.totales.tarjeta = 500;
    repository.totales.transferencia = 200;
    // An amount found in no other total, so it would stand out if digital sales were added to
    // cash, card or transfer.
    repository.totales.digital = 999;
    CerrarCajaUseCase useCase(repository);

    const CorteCaja sinMovimientos = useCase.call(QStringLiteral("c1"));
    ASSERT_TRUE(repository.cierre.has_value());
    EXPECT_EQ(sinMovimientos.estado, CorteCajaEstado::cerrada);
    EXPECT_EQ(repository.cierre->idCorte, "c1");
    EXPECT_EQ(repository.cierre->efectivo, 1000);
    EXPECT_EQ(repository.cierre->tarjeta, 500);
    EXPECT_EQ(repository.cierre->transferencia, 200);
    // Leaving out the count must reach the repository as "not counted", which is different from a
    // count of 0.
    EXPECT_FALSE(repository.cierre->efectivoContado.has_value());
    EXPECT_FALSE(repository.cierre->diferencia.has_value());

    // Amounts chosen so that mixing them in would show: card would become 500 + 100 - 30 = 570 and
    // cash 1000 - 1200 = -200.
    repository.movimientos = {mov(TipoMovimientoCaja::entrada, "tarjeta", 100),
                              mov(TipoMovimientoCaja::salida, "tarjeta", 30),
                              mov(TipoMovimientoCaja::salida, "efectivo", 1200)};
    // The second close passes a count and a difference, which must arrive unchanged: 950 counted
    // against 1000 in cash sales is -50.
    useCase.call(QStringLiteral("c1"), 950.0, -50.0);
    // Entries and exits are not sales: the history shows them on their own lines.
    EXPECT_EQ(repository.cierre->efectivo, 1000);
    EXPECT_EQ(repository.cierre->tarjeta, 500);
    EXPECT_EQ(repository.cierre->transferencia, 200);
    EXPECT_EQ(repository.cierre->efectivoContado, 950.0);
    EXPECT_EQ(repository.cierre->diferencia, -50.0);
}

TEST(AbrirCajaUseCaseTest, SecondOpeningReturnsTheOpenCut) {
    FakeCortesCajaRepository repository;
    // The use case takes business, user, fund and admin flag, while the repository method expects
    // flag, fund, business and user. Both ids are strings, so a swap between them would not be
    // caught by the compiler.
    AbrirCajaUseCase abrir(repository);
    const CorteCaja primero = abrir.call(QStringLiteral("n1"), QStringLiteral("u1"), 500);
    // Different fund and admin flag on purpose: the assertions below show that neither replaces
    // the values of the first opening.
    const CorteCaja segundo = abrir.call(QStringLiteral("n1"), QStringLiteral("u1"), 800, true);
    EXPECT_EQ(primero.idCorte, segundo.idCorte);
    EXPECT_EQ(segundo.fondoInicial, 500);
    EXPECT_FALSE(segundo.esSuperAdmin);
    // A separate use case over the same repository must see the cut, since the state lives in the
    // repository and not in the use case.
    const std::optional<CorteCaja> activo =
        GetCorteActivoUseCase(repository).call(QStringLiteral("n1"), QStringLiteral("u1"));
    ASSERT_TRUE(activo.has_value());
    EXPECT_EQ(activo->idCorte, primero.idCorte);
}

} // namespace
} // namespace korvel::domain
