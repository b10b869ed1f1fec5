// Desktop notices: their texts as tables, the 1500 ms limits on a fake clock (one sound and one order or
// reservation toast per burst, requests always), the device settings read at every notice, closing by key,
// and a click that brings the window up and opens the sheet.

#include "app/platform/notifications/desktop_notifier.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/notificaciones/pos_desktop_notification_service.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;

// Stands in for the desktop by writing down what it is told to show or close. It keeps the click
// action of the latest toast so that a test can fire it by hand, and drops the second callback.
class NotificadorAnotado : public platform::DesktopNotifier {
public:
    std::vector<std::tuple<QString, QString, QString>> mostrados;
    QStringList cerrados;
    std::function<void()> ultimoClic;
    void mostrar(const QString& id, const QString& t, const QString& c, std::function<void()> alClic,
                 std::function<void()>) override {
        mostrados.emplace_back(id, t, c);
        // Each toast replaces the action of the one before. Calling it before any toast was shown
        // would throw std::bad_function_call.
        ultimoClic = std::move(alClic);
    }
    void cerrar(const QString& id) override { cerrados << id; }
};

domain::Venta venta(const char* id, const char* folio, double total) {
    domain::Venta v;
    v.idVenta = QString::fromUtf8(id);
    v.folio = QString::fromUtf8(folio);
    v.total = total;
    return v;
}

TEST(TextosAvisos, OrdersReservationsAndRequestsReadAsTheCounterExpects) {
    auto kiosco = venta("k1", "K-3", 99.9);
    kiosco.origenVenta = u"autoservicio"_s;
    auto kioscoMesa = kiosco;
    kioscoMesa.nombreMesa = u"4"_s;
    // The empty folio also takes away its "#" in the title, while the spaces on both sides stay,
    // so the expected text has two spaces in a row.
    auto domicilio = venta("d1", "", 250.05);
    domicilio.tipoEntrega = domain::TipoEntrega::domicilio;
    domicilio.nombreClienteMostrador = u"Lucía"_s;
    auto llevar = venta("l1", "A-7", 0.01);
    llevar.tipoEntrega = domain::TipoEntrega::llevar;
    const struct {
        domain::Venta venta;
        TextoAviso esperado;
    } casos[] = {
        {venta("v1", "A-12", 120.5),
         {u"pedido_v1"_s, u"🛎️ ¡Nuevo Pedido #A-12 Recibido!"_s,
          u"Cliente en Línea • $120.50 • En Restaurante"_s}},
        {domicilio, {u"pedido_d1"_s, u"🛎️ ¡Nuevo Pedido  Recibido!"_s, u"Lucía • $250.05 • A Domicilio"_s}},
        {llevar,
         {u"pedido_l1"_s, u"🛎️ ¡Nuevo Pedido #A-7 Recibido!"_s, u"Cliente en Línea • $0.01 • Para Llevar"_s}},
        {kiosco,
         {u"pedido_k1"_s, u"🛎️ ¡Pedido de Autoservicio #K-3!"_s, u"Autoservicio • $99.90 • Autoservicio"_s}},
        {kioscoMesa, {u"pedido_k1"_s, u"🛎️ ¡Pedido de Autoservicio #K-3!"_s, u"Mesa 4 • $99.90 • Mesa 4"_s}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(avisoNuevoPedido(c.venta), c.esperado) << c.venta.idVenta.toStdString();
    }

    domain::Reservacion r;
    r.id = u"r1"_s;
    r.nombreCliente = u"Marta"_s;
    r.numeroPersonas = 4;
    r.fechaHora = QDateTime(QDate(2026, 12, 21), QTime(19, 5));
    EXPECT_EQ(avisoNuevaReservacion(r),
              (TextoAviso{u"reserva_r1"_s, u"📅 ¡Nueva Reservación de Mesa!"_s, u"Marta • 4 pers. • 21/12 07:05 PM"_s}));
    // One cent is already enough to add the "Con anticipo" part. Half past midnight must read
    // 12:30 AM, not 00:30 AM.
    r.montoAnticipo = 0.01;
    r.fechaHora = QDateTime(QDate(2026, 12, 21), QTime(0, 30));
    EXPECT_EQ(avisoNuevaReservacion(r).cuerpo, u"Marta • 4 pers. • 21/12 12:30 AM • Con anticipo"_s);

    domain::SolicitudCancelacion s;
    // The id has an underscore of its own and is kept whole behind the "solicitud_" prefix.
    s.id = u"salida_9"_s;
    s.folio = u"S-1"_s;
    s.solicitadoPor = u"Ana"_s;
    s.motivo = u"Gas"_s;
    EXPECT_EQ(avisoSolicitud(s), (TextoAviso{u"solicitud_salida_9"_s, u"⚠️ Solicitud de Cancelación #S-1"_s,
                                             u"Solicitado por Ana: Gas"_s}));
}

class AvisosEscritorioTest : public ::testing::Test {
protected:
    // The callbacks capture the fixture, so counters and clock stay readable from the test and the
    // service must not outlive it. Since the clock is read through `this`, adding to `reloj`
    // between two notices is all it takes to move time.
    PosDesktopNotificationService servicio() {
        PosDesktopNotificationService::Escritorio e;
        e.sonar = [this] { ++sonidos; };
        e.destellar = [this] { ++destellos; };
        e.restaurar = [this] { ++restauradas; };
        e.relojMs = [this] { return reloj; };
        return PosDesktopNotificationService(notificador, preferencias, e);
    }
    // Must be declared before `preferencias`, whose initializer asks it for a path. Members are
    // destroyed in reverse, so the directory also outlasts the fixture's hold on the settings.
    QTemporaryDir dir;
    std::shared_ptr<NotificadorAnotado> notificador = std::make_shared<NotificadorAnotado>();
    std::shared_ptr<platform::SettingsPreferences> preferencias =
        std::make_shared<platform::SettingsPreferences>(dir.filePath(u"prefs.ini"_s));
    qint64 reloj = 10'000;
    int sonidos = 0;
    int destellos = 0;
    int restauradas = 0;
};

TEST_F(AvisosEscritorioTest, ABurstRingsAndShowsOnceWhileRequestsAlwaysShow) {
    auto s = servicio();
    int abiertas = 0;
    s.nuevoPedido(venta("v1", "1", 10), [&] { ++abiertas; });
    reloj += 200;
    // Comes at 10200, 200 ms after v1 took the toast and the sound at 10000, so it only flashes.
    s.nuevoPedido(venta("v2", "2", 10), {});
    domain::Reservacion r;
    r.id = u"r1"_s;
    reloj += 1000;
    // At 11200 the distance to v1 is 1200 ms, still under 1500. Orders and reservations share one
    // limit, so a different kind of notice doesn't get around it.
    s.nuevaReservacion(r, {});
    domain::SolicitudCancelacion sol;
    sol.id = u"s1"_s;
    // A request shows its toast inside the same burst but stays silent, which leaves the sound
    // count at 1 and brings the flashes to 4.
    s.nuevaSolicitud(sol, {});
    ASSERT_EQ(notificador->mostrados.size(), 2u);
    EXPECT_EQ(std::get<0>(notificador->mostrados[0]), u"pedido_v1"_s);
    EXPECT_EQ(std::get<0>(notificador->mostrados[1]), u"solicitud_s1"_s);
    EXPECT_EQ(sonidos, 1);
    EXPECT_EQ(destellos, 4);

    // 1500 ms after the first: a new toast and a new sound.
    reloj += 300;
    // 11500 is exactly 1500 ms after v1, so the limit itself already lets a notice through. It is
    // also just 300 ms after the held back reservation and the request's toast, so neither of
    // those may restart the wait.
    s.nuevaReservacion(r, {});
    EXPECT_EQ(notificador->mostrados.size(), 3u);
    EXPECT_EQ(sonidos, 2);

    // A click brings the window up and runs the open action its toast was given.
    notificador->ultimoClic();
    // The reservation was given an empty open action, so the click has to restore the window
    // without calling it.
    EXPECT_EQ(restauradas, 1);
    // The clock still reads 11500, so v3 is held back by the reservation toast and its action
    // can't be clicked. v4 at 16500 gets a toast, and its click alone makes the count 1.
    s.nuevoPedido(venta("v3", "3", 10), [&] { ++abiertas; });
    reloj += 5000;
    s.nuevoPedido(venta("v4", "4", 10), [&] { ++abiertas; });
    notificador->ultimoClic();
    EXPECT_EQ(abiertas, 1);
    EXPECT_EQ(restauradas, 2);
}

TEST_F(AvisosEscritorioTest, TheDeviceSettingsApplyToTheNextNotice) {
    auto s = servicio();
    // Written after the service was built, so a value read once at construction would fail here.
    preferencias->setBool(QString::fromLatin1(PosDesktopNotificationService::kClaveEscritorio), false);
    s.nuevoPedido(venta("v1", "1", 10), {});
    EXPECT_TRUE(notificador->mostrados.empty());
    EXPECT_EQ(sonidos + destellos, 0) << "notices off: no toast, no sound, no flash";

    preferencias->setBool(QString::fromLatin1(PosDesktopNotificationService::kClaveEscritorio), true);
    preferencias->setBool(QString::fromLatin1(PosDesktopNotificationService::kClaveSonido), false);
    // The clock has not moved since v1. A notice that was switched off must therefore not use up
    // the burst limit, or this toast would be held back.
    s.nuevoPedido(venta("v2", "2", 10), {});
    EXPECT_EQ(notificador->mostrados.size(), 1u);
    EXPECT_EQ(sonidos, 0);
    EXPECT_EQ(destellos, 1);
}

TEST_F(AvisosEscritorioTest, ClosingByKeyReachesOrderAndReservationToastsEvenUnseen) {
    auto s = servicio();
    // A bare id is closed as an order and gains "pedido_", while a key already starting with
    // "reserva_" passes unchanged. Neither toast was shown before, and the call must still reach
    // the notifier.
    s.cerrar(u"v9"_s);
    s.cerrar(u"reserva_r2"_s);
    EXPECT_EQ(notificador->cerrados, (QStringList{u"pedido_v9"_s, u"reserva_r2"_s}));
}

} // namespace
} // namespace korvel::ui
