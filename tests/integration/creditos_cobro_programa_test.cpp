// The running program's checkout services for credit, against the stand-in: the limit check before a sale goes
// to credit and the payment of a credit ticket go through the credit state holder, and a payment confirmed twice
// (a retry after a time-out) is counted once.

#include "app/presentation/providers/cobro/cobro_state.h"
#include "app/presentation/providers/creditos_provider.h"
#include "app/presentation/routing/root_view.h"
#include "app/presentation/screens/caja/apertura_caja_screen.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "tests/integration/programa_fixture.h"

#include <QCursor>
#include <QPushButton>

namespace korvel::test {
namespace {

class CreditosCobroProgramaTest : public ProgramaTest {
protected:
    template <typename T>
    static bool terminado(QFuture<T> f) {
        return waitUntil([&] { return f.isFinished(); }, std::chrono::seconds(15));
    }
    Json filas(const char* tabla, const char* columna, const QString& valor) {
        return admin->from(tabla).select("*").eq(columna, valor.toStdString()).execute();
    }
};

TEST_F(CreditosCobroProgramaTest, TheCheckoutChecksLimitsAndPaysCreditTicketsThroughTheCreditHolder) {
    const QString idCliente = nuevoId();
    const QString tel = u"55%1"_s.arg(QRandomGenerator::global()->bounded(10000000, 99999999));
    admin->from("clientes")
        .insert({{"id", idCliente.toStdString()},
                 {"nombre_completo", "Carlos Méndez"},
                 {"telefono", tel.toStdString()},
                 {"limite_credito", 200}})
        .execute();
    const QString idVenta = nuevoId();
    admin->from("ventas")
        .insert({{"id_venta", idVenta.toStdString()},
                 {"id_negocio", negocio.toStdString()},
                 {"folio", "C-77"},
                 {"total", 190},
                 {"monto_pagado", 0},
                 {"metodo_pago", "credito"},
                 {"estado_venta", "pendiente_pago"},
                 {"id_cliente", idCliente.toStdString()}})
        .execute();

    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    ASSERT_NE(hastaElMostrador(*programa), nullptr);

    const ui::CobroServicios& s = ui::ContextoCobro::predeterminado().servicios;
    ASSERT_TRUE(s.verificarLimiteCredito);
    ASSERT_TRUE(s.registrarAbonoCliente);
    ASSERT_TRUE(s.corteOperativoId && s.corteOperativoId());
    const QString idCorte = *s.corteOperativoId();

    // The limit, read fresh: $190 owed of $200.
    struct Caso {
        double monto;
        std::optional<QString> rechazo;
    };
    const Caso casos[] = {
        {10, std::nullopt},
        {50, u"Crédito insuficiente: Carlos Méndez tiene $10.00 disponibles de su límite de $200.00 y esta venta es "
             u"de $50.00."_s},
    };
    for (const auto& caso : casos) {
        auto f = s.verificarLimiteCredito(idCliente, tel, caso.monto);
        ASSERT_TRUE(terminado(f));
        EXPECT_EQ(f.result(), caso.rechazo);
    }

    // A payment of $100 on the ticket, confirmed, then sent again with the same operation id.
    const QString operacion = nuevoId();
    for (int vez = 0; vez < 2; ++vez) {
        auto f = s.registrarAbonoCliente(idCorte, negocio, uid, idVenta, u"efectivo"_s, 100, operacion);
        ASSERT_TRUE(terminado(f));
        EXPECT_NO_THROW(f.waitForFinished());
    }
    const Json venta = filas("ventas", "id_venta", idVenta);
    ASSERT_EQ(venta.size(), 1u);
    EXPECT_NEAR(venta[0]["monto_pagado"].get<double>(), 100, 1e-6);
    const Json movimientos = filas("movimientos_caja", "id_venta", idVenta);
    ASSERT_EQ(movimientos.size(), 1u);
    EXPECT_EQ(QString::fromStdString(movimientos[0]["id_corte"].get<std::string>()), idCorte);

    // The holder's portfolio now shows what is still owed.
    auto creditos = programa->startup->container()->get<ui::CreditosProvider>();
    ASSERT_TRUE(terminado(creditos->cargarCartera(negocio)));
    const auto cuentas = creditos->carteraClientes();
    const auto cuenta =
        std::find_if(cuentas.begin(), cuentas.end(), [&](const auto& c) { return c.idCliente == idCliente; });
    ASSERT_NE(cuenta, cuentas.end());
    EXPECT_NEAR(cuenta->totalDeudaConsolidada(), 90, 1e-6);
}

} // namespace
} // namespace korvel::test
