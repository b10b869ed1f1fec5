// The order history, lookups, credit and field updates against the stand-in through the fault proxy, with a
// real local store: what the board, the agenda, the cash close and the checkout read and change.

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/utils/clock.h"
#include "app/data/datasources/remote/ventas_consultas.h"
#include "app/data/repositories/ventas/red_operativa_ventas.h"
#include "app/data/repositories/ventas/ventas_repository_impl.h"
#include "app/domain/errors/ventas_errors.h"
#include "app/platform/backend/backend_exception.h"
#include "tests/integration/ventas_stand_in_fixture.h"

using namespace korvel;
using test::FaultMode;
using test::FaultRule;
using Json = core::json::Json;
using namespace std::chrono_literals;
namespace reglas = data::ventas_consultas;

namespace {

// Only the online flag can change. The local network is reported as off and the live connection as
// up, so in these tests a fallback comes from that flag or from a proxy fault.
class RedFija : public data::RedOperativaVentas {
public:
    bool enLinea() const override { return online; }
    bool lanActiva() const override { return false; }
    bool conexionEnVivo() const override { return true; }
    void actualizarPendientes() override {}
    void avisarCaidaDeRed(const QString&) override {}
    void reintentoRapido(std::chrono::milliseconds) override {}
    std::atomic<bool> online{true};
};

class VentasHistorialTest : public test::VentasStandInTest {
protected:
    // A new repository over the fixture's shared collaborators, so the local queue and the online
    // flag are the same whichever instance is used. The scheduling hook captures the fixture, so
    // the repository must not outlive the test.
    std::shared_ptr<data::VentasRepositoryImpl> repositorio() {
        data::VentasRepositoryImpl::Colaboradores c;
        c.remoto = remoto;
        c.local = ventasLocal;
        c.red = red;
        c.preferences = preferencias;
        // Keeps the order id and time and drops the business id. The lock covers a call from
        // another thread; readers of agendas take it too.
        c.agendaKds = [this](const QString&, const QString& idVenta, const QDateTime& cuando) {
            std::lock_guard lock(mutex);
            agendas.emplace_back(idVenta, cuando);
        };
        return std::make_shared<data::VentasRepositoryImpl>(c);
    }

    // A row written straight into the backend, for arranging the day.
    QString venta(const QDateTime& creadoEn, Json extra = Json::object()) {
        const QString id = test::nuevoId();
        // These three fields overwrite whatever extra holds, while total is filled in only when
        // the caller left it out.
        extra["id_venta"] = id.toStdString();
        extra["id_negocio"] = idNegocio.toStdString();
        // Callers pass local times; converting to UTC here keeps the row at the intended place
        // relative to the local day's window.
        extra["creado_en"] = reglas::instanteUtc(creadoEn).toStdString();
        if (!extra.contains("total")) {
            extra["total"] = 100;
        }
        admin->from("ventas").insert(extra).execute();
        return id;
    }
    // An order created with the gate closed: it waits in the queue on this device.
    domain::Venta encolada(data::VentasRepositoryImpl& repo, double total) {
        // The flag must be down before crearPedido so the sale is queued, and it goes up again
        // before returning so that later calls in the test reach the backend.
        red->online = false;
        domain::VentaDraft d;
        d.idNegocio = idNegocio;
        d.total = d.subtotal = total;
        d.detalles.emplace_back();
        auto venta = repo.crearPedido(d);
        red->online = true;
        return venta;
    }
    // Keeps order and duplicates, so comparing the lists checks sorting and count() reveals an
    // order that was merged twice.
    static QStringList ids(const std::vector<domain::Venta>& ventas) {
        QStringList lista;
        for (const auto& v : ventas) {
            lista << v.idVenta;
        }
        return lista;
    }

    // Must stay declared before dia, which is computed from it: members are initialised in
    // declaration order.
    const QDate hoy = core::Clock::now().toLocalTime().date();
    const reglas::VentanaDia dia = reglas::ventanaDia(hoy);
    std::shared_ptr<RedFija> red = std::make_shared<RedFija>();
    std::mutex mutex;
    std::vector<std::pair<QString, QDateTime>> agendas;
};

} // namespace

TEST_F(VentasHistorialTest, TheFirstPageOfTodayCarriesScheduledAndEarlierUnpaidOrdersOnce) {
    // Offsets count from the start of the local day: a falls at 01:00, b at 02:00 and c at 03:00.
    // The negative offsets used further down fall on earlier days.
    const QString a = venta(dia.inicio.addSecs(3600));
    const QString b = venta(dia.inicio.addSecs(7200));
    const QString c = venta(dia.inicio.addSecs(10800), {{"estado_venta", "Pagada"}});
    // Created yesterday, scheduled for today at 01:30 local.
    const QString agendada = venta(
        dia.inicio.addSecs(-20000),
        {{"tipo_entrega", "agendar"}, {"agendado_para", reglas::instanteUtc(dia.inicio.addSecs(5400)).toStdString()}});
    // 90000 seconds is 25 hours, so this order belongs to the day before yesterday, at 23:00. The
    // two that follow, 80000 and 70000 seconds back, fall within yesterday.
    const QString previa = venta(dia.inicio.addSecs(-90000));
    const QString previaCredito = venta(dia.inicio.addSecs(-80000), {{"metodo_pago", "credito"}});
    const QString previaPagada = venta(dia.inicio.addSecs(-70000), {{"estado_venta", "Pagada"}});
    auto repo = repositorio();

    // The limit of 2 applies to the day's own orders, newest first, so c and b fill it. The
    // scheduled and the earlier unpaid order come on top, which makes four results.
    const auto primera = repo->getHistorialPaginado(idNegocio, hoy, true, std::nullopt, 2, 0);
    // Two of the window, the scheduled one sorted by its time, the earlier unpaid one (not the credit sale).
    EXPECT_EQ(ids(primera), (QStringList{c, b, agendada, previa}));
    // Offset 2 skips c and b and leaves a. The scheduled and the earlier unpaid orders are not
    // repeated, so a caller appending pages gets no duplicates.
    const auto segunda = repo->getHistorialPaginado(idNegocio, hoy, true, std::nullopt, 2, 2);
    EXPECT_EQ(ids(segunda), QStringList{a});
    const auto sinPrevias = repo->getHistorialPaginado(idNegocio, hoy, false, std::nullopt, 250, 0);
    EXPECT_FALSE(ids(sinPrevias).contains(previa));
    EXPECT_FALSE(ids(primera).contains(previaCredito));
    EXPECT_FALSE(ids(primera).contains(previaPagada));
    // Yesterday: no earlier unpaid orders carried whatever the flag.
    const auto ayer = repo->getHistorialPaginado(idNegocio, hoy.addDays(-1), true, std::nullopt, 250, 0);
    // The credit sale was created yesterday at about 01:46, so it is listed as one of that day's
    // own orders. Credit keeps an order out of the carried unpaid ones, not out of its own day.
    EXPECT_TRUE(ids(ayer).contains(previaCredito));
    EXPECT_FALSE(ids(ayer).contains(a));
    // An earlier start widens the window: the earlier unpaid order is now one of the day.
    const auto ancho = repo->getHistorialPaginado(idNegocio, hoy, false, dia.inicio.addSecs(-100000), 250, 0);
    // The widened start lies 100000 seconds before today and previa 90000, so it now qualifies by
    // creation time even with the carry flag off.
    EXPECT_TRUE(ids(ancho).contains(previa));

    // Today's page went to the day cache.
    EXPECT_TRUE(test::waitUntil([&] { return ids(repo->getHistorialDiaLocal(idNegocio)).contains(c); }, 5s));

    // The fingerprint counts the earlier unpaid order and moves when an order of the window changes.
    const auto huella = repo->getFingerprintVentasDia(idNegocio, hoy, true, std::nullopt);
    ASSERT_TRUE(huella.has_value());
    // Only previa counts: of the other two earlier orders, one is on credit and the other is paid.
    EXPECT_EQ(huella->pendientesAnteriores, 1);
    // Two reads with nothing changed must agree; otherwise the inequality checked after the update
    // would prove nothing.
    EXPECT_EQ(repo->getFingerprintVentasDia(idNegocio, hoy, true, std::nullopt)->fingerprint, huella->fingerprint);
    // Edited through the admin connection, bypassing the repository, as a change from another
    // terminal would be.
    admin->from("ventas").update({{"estado_pedido", "preparado"}}).eq("id_venta", b.toStdString()).execute();
    EXPECT_NE(repo->getFingerprintVentasDia(idNegocio, hoy, true, std::nullopt)->fingerprint, huella->fingerprint);
    // A refused connection yields an empty optional here, not an exception, so a caller has to
    // handle the missing fingerprint.
    proxy.addRule({{"POST", "fn_obtener_fingerprint"}, FaultMode::refuse, -1});
    EXPECT_FALSE(repo->getFingerprintVentasDia(idNegocio, hoy, true, std::nullopt).has_value());
}

TEST_F(VentasHistorialTest, OutagesFallBackToTheDeviceForTodayButRefusalsAndPastDaysReachTheCaller) {
    auto repo = repositorio();
    const QString remota = venta(dia.inicio.addSecs(60));
    // The result is dropped on purpose: reading today's page while the backend answers is what
    // puts remota in the day cache, where the outage case later has to find it.
    repo->getHistorialPaginado(idNegocio, hoy, false, std::nullopt, 250, 0);
    // Queued offline here, one known remotely as well under the same id (a replayed answer), one only here.
    const auto soloAqui = encolada(*repo, 50);

    // The flag hoy picks today or yesterday as the requested date, and falla says whether the call
    // must throw.
    struct Caso {
        const char* nombre;
        int status;
        const char* code;
        bool hoy;
        bool falla;
    };
    // Status and date decide together. A 503 for today is answered from the device, but the same
    // 503 for yesterday throws. A 401 or 403 throws even for today, since showing local data would
    // hide an expired session or a missing permission.
    for (const auto& caso : std::vector<Caso>{{"caída hoy", 503, "", true, false},
                                              {"token vencido hoy", 401, "PGRST301", true, true},
                                              {"sin permiso hoy", 403, "42501", true, true},
                                              {"caída ayer", 503, "", false, true}}) {
        SCOPED_TRACE(caso.nombre);
        // Removes the previous case's rule so that it cannot answer in place of the new one.
        proxy.clearRules();
        // Only reads of the orders table get the canned answer, and the online flag stays true.
        // The fallback is therefore triggered by the response itself and not by the device knowing
        // it is offline.
        FaultRule regla{{"GET", "/rest/v1/ventas"}, FaultMode::canned, -1};
        regla.status = caso.status;
        // Shaped like a PostgREST error body, so the client can tell a coded refusal from a plain
        // outage, whose code is empty here.
        regla.body = Json{{"code", caso.code}, {"message", "x"}, {"details", nullptr}, {"hint", nullptr}}.dump();
        proxy.addRule(regla);
        const QDate fecha = caso.hoy ? hoy : hoy.addDays(-1);
        if (caso.falla) {
            EXPECT_THROW(repo->getHistorialPaginado(idNegocio, fecha, false, std::nullopt, 250, 0),
                         platform::BackendException);
        } else {
            const auto lista = repo->getHistorialPaginado(idNegocio, fecha, false, std::nullopt, 250, 0);
            // Exactly one, so the check fails both when the queued sale is missing and when it is
            // listed twice.
            EXPECT_EQ(ids(lista).count(soloAqui.idVenta), 1);
            EXPECT_EQ(ids(lista).count(remota), 1);
        }
    }
    // The last case leaves its 503 rule in place; without this the next read would not reach the
    // backend.
    proxy.clearRules();
    // Online again, the unsynchronised sale is merged into today's page once.
    const auto lista = repo->getHistorialPaginado(idNegocio, hoy, false, std::nullopt, 250, 0);
    EXPECT_EQ(ids(lista).count(soloAqui.idVenta), 1);
    // The queued sale was created during the test and remota one minute into the day, so
    // newest-first order puts the queued one in front.
    EXPECT_EQ(ids(lista).front(), soloAqui.idVenta);

    // Once replayed, the backend's copy carries the device's provisional folio.
    auto sync = manager();
    // One sale is waiting in the queue; remota was written directly to the backend and has nothing
    // to send.
    EXPECT_EQ(pase(*sync).ventasSincronizadas, 1);
    for (const auto& v : repo->getHistorialPaginado(idNegocio, hoy, false, std::nullopt, 250, 0)) {
        // Matched by id because the id given offline survives the replay, while the folio does
        // not: the provisional one moves to folioOffline and folio takes another value.
        if (v.idVenta == soloAqui.idVenta) {
            EXPECT_EQ(v.folioOffline, soloAqui.folio);
            EXPECT_NE(v.folio, soloAqui.folio);
        }
    }
}

TEST_F(VentasHistorialTest, LookupsFindOrdersByFolioPhoneCutAndMonth) {
    auto repo = repositorio();
    const QDateTime ahora = core::Clock::now();
    const QString viejo = venta(ahora.addDays(-2), {{"folio", "77"}});
    const QString nuevo = venta(ahora.addSecs(-60), {{"folio", "77"}});
    // Folio 77 exists twice, so the reference time decides. With the current time the newer order
    // wins; with the time two days back it is the older one, created at exactly that instant. The
    // space and the # around the typed folio are ignored.
    EXPECT_EQ(repo->buscarIdVentaPorFolio(idNegocio, QStringLiteral(" #77"), ahora), nuevo);
    EXPECT_EQ(repo->buscarIdVentaPorFolio(idNegocio, QStringLiteral("77"), ahora.addDays(-2)), viejo);
    // Typed text reaches the backend only as a value.
    for (const char* hostil : {"77,folio.neq.0", "77)&or=(id_venta.neq.x", "%", "'; delete from ventas; --"}) {
        // Two orders with folio 77 exist, so a string whose separators or wildcard were
        // interpreted as part of the filter could return one of them. Taken literally, none of
        // these equals a stored folio.
        EXPECT_FALSE(repo->buscarIdVentaPorFolio(idNegocio, QString::fromUtf8(hostil), ahora).has_value()) << hostil;
    }
    // A provisional folio of a sale still queued here is found on the device.
    const auto offline = encolada(*repo, 30);
    // The device is online again at this point, so the lookup has to consult the local queue even
    // when the backend can be reached.
    EXPECT_EQ(repo->buscarIdVentaPorFolio(idNegocio, offline.folio, ahora), offline.idVenta);

    const QString conTelefono = venta(ahora.addSecs(-30), {{"telefono_cliente", "5512345678"}});
    // Without symbols the typed number is 5215512345678, which ends in the stored 5512345678; the
    // country prefix must not prevent the match.
    EXPECT_EQ(repo->buscarVentaPendientePorTelefono(idNegocio, QStringLiteral("+52 1 55 1234 5678"))->idVenta,
              conTelefono);
    // 12345 does occur inside 5512345678, so a plain substring search would find the order. A
    // fragment this short must give no result.
    EXPECT_FALSE(repo->buscarVentaPendientePorTelefono(idNegocio, QStringLiteral("12345")).has_value());

    const QString corte = test::nuevoId();
    admin->from("cortes_caja")
        .insert({{"id_corte", corte.toStdString()}, {"id_negocio", idNegocio.toStdString()}, {"id_usuario", "u"}})
        .execute();
    // The other orders of this test carry no cut, so the list must hold this one alone.
    const QString delCorte = venta(ahora, {{"id_corte", corte.toStdString()}});
    EXPECT_EQ(ids(repo->getVentasPorCorte(idNegocio, corte)), QStringList{delCorte});

    // An appointment and a scheduled order of the month, the appointment's phone filling a sale without one.
    const QDateTime cita(QDate(hoy.year(), hoy.month(), 1).addMonths(1).addDays(-1), QTime(18, 45));
    // The appointment is on the last day of the month at 18:45 local, and the order below on the
    // first at 09:00, so both ends of the month are covered. In a zone six hours behind UTC the
    // stored instant is already 00:45 of the next month, yet it must count for this one.
    const QString conCita =
        venta(ahora, {{"tipo_entrega", "agendar"}, {"agendado_para", reglas::instanteUtc(cita).toStdString()}});
    admin->from("citas_agenda")
        .insert({{"id_venta", conCita.toStdString()},
                 {"id_negocio", idNegocio.toStdString()},
                 {"fecha_servicio", cita.date().toString(Qt::ISODate).toStdString()},
                 {"hora_servicio", "18:45:00"},
                 {"telefono_cliente", "5599887766"}})
        .execute();
    // Has no row in citas_agenda, so it can only be found through its own agendado_para.
    const QString agendada =
        venta(ahora, {{"tipo_entrega", "servicio"},
                      {"agendado_para",
                       reglas::instanteUtc(QDateTime(QDate(hoy.year(), hoy.month(), 1), QTime(9, 0))).toStdString()}});
    const auto mes = repo->getVentasAgendadas(idNegocio, hoy);
    // Sorted by scheduled time, not by insertion: conCita was written first but comes last.
    EXPECT_EQ(ids(mes), (QStringList{agendada, conCita}));
    EXPECT_EQ(mes.back().telefonoCliente, QStringLiteral("5599887766"));
}

TEST_F(VentasHistorialTest, CreditWritesItsLedgerLineAndRespectsTheLimitOnTheServer) {
    auto repo = repositorio();
    const QString cliente = test::nuevoId();
    admin->from("clientes").insert({{"id", cliente.toStdString()}, {"nombre_completo", "Rosa"}}).execute();
    // The business's own limit for her, on its link to her.
    admin->from("clientes_negocio")
        .insert(
            {{"id_cliente", cliente.toStdString()}, {"id_negocio", idNegocio.toStdString()}, {"limite_credito", 150}})
        .execute();
    // The ledger line takes its category from this system row; the check on id_categoria_erp below
    // depends on it being there.
    admin->from("erp_categorias")
        .insert({{"id_negocio", idNegocio.toStdString()},
                 {"nombre", "Créditos a clientes"},
                 {"tipo", "gasto"},
                 {"es_sistema", true}})
        .execute();
    // 100 fits within the limit of 150. It also uses up most of it, which is what makes the second
    // order fail.
    const QString primera = venta(core::Clock::now(), {{"total", 100}, {"folio", "15"}});
    const auto enCredito = repo->mandarVentaACredito(cliente, QString(), primera, std::nullopt, std::nullopt);
    EXPECT_EQ(enCredito.metodoPago, domain::MetodoPago::credito);
    const auto ledger =
        admin->from("erp_transacciones").select("*").eq("id_negocio", idNegocio.toStdString()).execute();
    // A single line is required before indexing; an assertion that stops the test avoids reading
    // past an empty result.
    ASSERT_EQ(ledger.size(), 1u);
    // The customer's name comes with the order.
    EXPECT_EQ(ledger.at(0)["descripcion"], "Venta a Crédito: Rosa (Folio #15)");
    // Compared as a whole array, so the order of the tags counts as well as their text. The
    // order's id and folio are both embedded in them.
    EXPECT_EQ(ledger.at(0)["etiquetas"], (Json{"credito_otorgado", ("venta_" + primera).toStdString(), "folio_15"}));
    EXPECT_FALSE(ledger.at(0)["id_categoria_erp"].is_null());
    // A repeat changes nothing; a second order over the limit is refused by the server.
    repo->mandarVentaACredito(cliente, QString(), primera, std::nullopt, std::nullopt);
    // 100 already granted plus 80 makes 180, above the limit of 150.
    const QString segunda = venta(core::Clock::now(), {{"total", 80}});
    // Caught by hand instead of with EXPECT_THROW because the message is checked too; the failure
    // line runs only if nothing was thrown.
    try {
        repo->mandarVentaACredito(cliente, QString(), segunda, QStringLiteral("Rosa"), std::nullopt);
        ADD_FAILURE() << "credit above the limit";
    } catch (const platform::BackendException& error) {
        EXPECT_TRUE(error.message().contains(u"no alcanza")) << error.message().toStdString();
    }
    // A refusal must leave the order untouched, so its payment method is still null.
    EXPECT_EQ(admin->from("ventas").select("metodo_pago").eq("id_venta", segunda.toStdString()).single()["metodo_pago"],
              nullptr);

    // Without any name the ledger says "Cliente".
    const QString mostrador = venta(core::Clock::now(), {{"total", 20}, {"folio", "16"}});
    repo->mandarVentaACredito(std::nullopt, QString(), mostrador, std::nullopt, std::nullopt);
    // The pattern finds only this order's line, since the earlier one ends in #15; single() needs
    // exactly one match.
    const auto segundaLinea = admin->from("erp_transacciones")
                                  .select("descripcion")
                                  .eq("id_negocio", idNegocio.toStdString())
                                  .ilike("descripcion", "%#16%")
                                  .single();
    EXPECT_EQ(segundaLinea["descripcion"], "Venta a Crédito: Cliente (Folio #16)");

    // Bulk: the unpaid non-credit list, then to credit; an empty list sends nothing.
    const QString pendiente = venta(core::Clock::now().addDays(-3));
    EXPECT_TRUE(ids(repo->getVentasPendientesDePago(idNegocio)).contains(pendiente));
    // Still unpaid, but already on credit, which is enough to keep it off this list.
    EXPECT_FALSE(ids(repo->getVentasPendientesDePago(idNegocio)).contains(primera));
    // Taken just before the empty call, so the comparison shows whether that call sent a request
    // of its own.
    const int antes = llamadas("fn_mandar_ventas_pendientes_a_credito");
    repo->mandarVentasPendientesACredito(QString(), {});
    EXPECT_EQ(llamadas("fn_mandar_ventas_pendientes_a_credito"), antes);
    repo->mandarVentasPendientesACredito(QString(), {pendiente});
    // Once on credit the order leaves the list, which confirms that the bulk call changed it.
    EXPECT_FALSE(ids(repo->getVentasPendientesDePago(idNegocio)).contains(pendiente));
}

TEST_F(VentasHistorialTest, PaymentsOnAStaleReadAreRefusedAndFolioPaymentsAreExact) {
    auto repo = repositorio();
    const QString id = venta(core::Clock::now(), {{"total", 200}, {"folio", "12"}});
    // This terminal read 0 paid; meanwhile another one recorded 50: its payment is refused, nothing changes.
    admin->from("ventas").update({{"monto_pagado", 50}}).eq("id_venta", id.toStdString()).execute();
    // The last two arguments are the accumulated amount after the payment and the amount this
    // terminal had read. The backend holds 50, not 0, so writing 30 would have erased the other
    // terminal's payment.
    EXPECT_THROW(repo->registrarAbonoVenta(QStringLiteral("Pendiente de pago"), QString(), id,
                                           QStringLiteral("efectivo"), 30, 0),
                 core::InvalidStateError);
    auto fila = admin->from("ventas").select("*").eq("id_venta", id.toStdString()).single();
    EXPECT_DOUBLE_EQ(core::json::tolerantNumber(&fila["monto_pagado"]).value(), 50.0);
    // Read again, it goes through.
    repo->registrarAbonoVenta(QStringLiteral("Pendiente de pago"), QString(), id, QStringLiteral("efectivo"), 80, 50);
    // The result is 80, not 130: the amount passed replaces the stored one and is not added to it.
    fila = admin->from("ventas").select("*").eq("id_venta", id.toStdString()).single();
    EXPECT_DOUBLE_EQ(core::json::tolerantNumber(&fila["monto_pagado"]).value(), 80.0);
    // The label "Pendiente de pago" is stored as pendiente_pago, whereas "Pagada" is stored as
    // written.
    EXPECT_EQ(fila["estado_venta"], "pendiente_pago");
    repo->registrarAbonoVenta(QStringLiteral("Pagada"), QString(), id, QStringLiteral("tarjeta"), 200, 80);
    fila = admin->from("ventas").select("*").eq("id_venta", id.toStdString()).single();
    EXPECT_EQ(fila["estado_venta"], "Pagada");
    // Holds the accumulated 200, not the 120 that this last step added to the previous 80.
    EXPECT_DOUBLE_EQ(core::json::tolerantNumber(&fila["monto_recibido"]).value(), 200.0);

    const QString corte = test::nuevoId();
    admin->from("cortes_caja")
        .insert({{"id_corte", corte.toStdString()}, {"id_negocio", idNegocio.toStdString()}, {"id_usuario", "u"}})
        .execute();
    // The folio has to match as a whole number. For 12, the first and third concepts qualify; the
    // second mentions only #123, and #1234 in the third neither helps nor spoils its match.
    for (const char* concepto : {"Abono pedido #12", "Abono pedido #123", "Abono #12 y #1234"}) {
        admin->from("movimientos_caja")
            .insert({{"id_corte", corte.toStdString()},
                     {"id_negocio", idNegocio.toStdString()},
                     {"tipo", "entrada"},
                     {"concepto", concepto},
                     {"monto", 10},
                     {"id_usuario", "u"}})
            .execute();
    }
    const auto abonos = repo->getAbonosDeVenta(idNegocio, QStringLiteral("12"), core::Clock::now().addDays(-1));
    ASSERT_EQ(abonos.size(), 2u);
    // The plain concept was inserted first and is expected first.
    EXPECT_EQ(abonos.front().concepto, QStringLiteral("Abono pedido #12"));
}

TEST_F(VentasHistorialTest, FieldUpdatesGoToTheBackendExceptTheTipOfAQueuedCreation) {
    auto repo = repositorio();
    // Queued creation: the tip changes on the device only.
    const auto offline = encolada(*repo, 100);
    const int antes = llamadas("fn_actualizar_propina_venta");
    // The caller passes the new total along with the tip: 100 plus 15.
    EXPECT_DOUBLE_EQ(repo->actualizarPropinaVenta(offline.idVenta, 115, 15).propina, 15.0);
    // The backend does not have this order yet, so a call would find nothing to update, even
    // though the device is online.
    EXPECT_EQ(llamadas("fn_actualizar_propina_venta"), antes);

    // A row carrying only a queued charge is an order the backend has: the tip goes there, moving its total
    // by the difference so a change made elsewhere meanwhile stays.
    const QString id = venta(core::Clock::now(), {{"total", 100}});
    ventasLocal->queueCobro(QStringLiteral(R"({"metodoPago":"efectivo","montoRecibido":100,"redondeo":0,"cambio":0})"),
                            id);
    // Another terminal raises the total from 100 to 130 while this one still works from 100.
    admin->from("ventas").update({{"total", 130}}).eq("id_venta", id.toStdString()).execute();
    const auto conPropina = repo->actualizarPropinaVenta(id, 110, 10);
    // The tip adds 10 to the current 130, giving 140. Storing the 110 passed in would have lost
    // the other terminal's 30.
    EXPECT_DOUBLE_EQ(conPropina.total, 140.0);
    EXPECT_DOUBLE_EQ(conPropina.propina, 10.0);

    // The surrounding spaces are deliberate: the stored name is checked below as "Beto".
    repo->asignarRepartidorLocal(id, QStringLiteral("  Beto "));
    // The last argument is the method this terminal last read. None matches the backend, where the
    // order still has no method; the queued cash charge exists on the device only.
    repo->actualizarMetodoPagoVenta(id, domain::MetodoPago::transferencia, std::nullopt);
    // A second terminal still showing no method (or a stale one) changes nothing and is told so.
    for (const auto leido : {std::optional<domain::MetodoPago>(), std::optional(domain::MetodoPago::efectivo)}) {
        // The stored method is now transferencia, so neither "none" nor efectivo matches it and
        // both attempts must be rejected.
        try {
            repo->actualizarMetodoPagoVenta(id, domain::MetodoPago::tarjeta, leido);
            ADD_FAILURE() << "a stale method was replaced";
        } catch (const core::InvalidStateError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("El pedido cambió en otra terminal; vuelve a abrirlo."));
        }
    }
    // Counts requests to the orders table; with both links absent the update has nothing to write
    // and must not send one.
    const int links = llamadas("/rest/v1/ventas");
    repo->actualizarLinksMandado(id, std::nullopt, std::nullopt);
    EXPECT_EQ(llamadas("/rest/v1/ventas"), links);
    repo->actualizarLinksMandado(id, QStringLiteral("https://maps/destino"), std::nullopt);
    // Read once after the three field updates, so it also shows that none of them overwrote
    // another's field.
    auto fila = admin->from("ventas").select("*").eq("id_venta", id.toStdString()).single();
    EXPECT_EQ(fila["nombre_repartidor"], "Beto");
    EXPECT_EQ(fila["metodo_pago"], "transferencia");
    EXPECT_EQ(fila["link_destino"], "https://maps/destino");
    EXPECT_TRUE(fila["link_origen"].is_null());

    // Rescheduling: the appointment gets local date and 09:05:00, the order the same instant in UTC.
    admin->from("citas_agenda")
        .insert({{"id_venta", id.toStdString()},
                 {"id_negocio", idNegocio.toStdString()},
                 {"fecha_servicio", "2026-01-01"},
                 {"hora_servicio", "10:00:00"}})
        .execute();
    // A time with a one-digit hour and minute, so the stored text shows whether both are padded
    // with zeros.
    const QDateTime nueva(hoy.addDays(2), QTime(9, 5));
    // One call has three effects checked below: the appointment row, the order's instant and the
    // scheduling hook.
    repo->reprogramarCita(idNegocio, id, nueva);
    const auto cita = admin->from("citas_agenda").select("*").eq("id_venta", id.toStdString()).single();
    EXPECT_EQ(cita["fecha_servicio"], nueva.date().toString(Qt::ISODate).toStdString());
    EXPECT_EQ(cita["hora_servicio"], "09:05:00");
    fila = admin->from("ventas").select("agendado_para").eq("id_venta", id.toStdString()).single();
    // Both sides are converted to UTC, so the comparison is about the instant and not about the
    // zone in which it was written.
    EXPECT_EQ(core::json::lenientDateTime(fila, "agendado_para", false)->toUTC(), nueva.toUTC());
    {
        // Same lock as the hook, held just for these reads. One entry is expected because, of the
        // updates in this test, only the rescheduling calls the hook.
        std::lock_guard lock(mutex);
        ASSERT_EQ(agendas.size(), 1u);
        EXPECT_EQ(agendas.front().second, nueva);
    }

    // Linking by phone finds or creates the customer; a blank name goes as null.
    const auto vinculo =
        repo->vincularClienteAVenta(std::nullopt, id, QStringLiteral("  "), QStringLiteral("55 4444 3333"));
    // Stops the test before the optional is dereferenced. The id must be present although none was
    // passed in, since the phone alone has to lead to a customer.
    ASSERT_TRUE(vinculo && vinculo->idCliente);
    EXPECT_EQ(vinculo->telefono, QStringLiteral("55 4444 3333"));
    // The same digits without spaces must reach the same customer; comparing phones as typed would
    // create a second one.
    const auto otraVez = repo->vincularClienteAVenta(std::nullopt, id, std::nullopt, QStringLiteral("5544443333"));
    EXPECT_EQ(otraVez->idCliente, vinculo->idCliente);
    // With no customer, name or phone there is nothing to link, so the result is empty and not an
    // error.
    EXPECT_FALSE(repo->vincularClienteAVenta(std::nullopt, test::nuevoId(), std::nullopt, std::nullopt).has_value());
}

TEST_F(VentasHistorialTest, IncomingOrdersAreThoseOfTheLast24HoursMeasuredAsInstants) {
    const QDateTime ahora = core::Clock::now();
    // Both fields are shared by the three orders, so only age tells them apart. The helper takes
    // its JSON by value and leaves this one unchanged.
    const Json app = {{"origen_venta", "b2c"}, {"estado_pedido", "recibido"}};
    const QString reciente = venta(ahora.addSecs(-23 * 3600), app);
    // Within a day of the wall clock read as UTC, but older than 24 hours.
    venta(ahora.addSecs(-25 * 3600), app);
    // Six hours behind UTC, a cutoff in local time misread as UTC would lie 30 hours back and let
    // in both this order and the 25-hour one.
    venta(ahora.addSecs(-29 * 3600), app);
    // Asks the remote source directly, so neither the local store nor the repository's merging can
    // affect the result.
    EXPECT_EQ(ids(remoto->getPedidosEntrantes(idNegocio)), QStringList{reciente});
}
