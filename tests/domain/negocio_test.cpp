/*
 * Checks how a business row and a terminal row are read from JSON, with their defaults and their
 * treatment of wrong types, and how the business is written back. The two readers differ on
 * purpose in these checks: Negocio refuses several wrongly typed fields with a TypeError, while
 * TerminalNegocio accepts odd values and falls back. Shipping rate names and the test for
 * configured transfers are covered as well.
 */
#include "app/domain/entities/negocio/negocio.h"
#include "app/domain/entities/negocio/terminal_negocio.h"
#include "app/domain/enums/tipo_tarifa_envio.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/clock.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

using core::json::Json;
using namespace Qt::StringLiterals;

// With id and name alone, everything else must take its default. Most flags start false, but the
// three b2c switches checked together start true, so a row lacking those keys leaves the channel
// on.
TEST(Negocio, FilaMinimaLeeLosValoresPorDefecto) {
    const Negocio n = Negocio::fromJson({{"id", "n1"}, {"nombre", "Tacos"}});
    EXPECT_EQ(n.tarifaEnvioBase, 0.0);
    EXPECT_EQ(n.tarifaEnvioLlevar, 0.0);
    EXPECT_EQ(n.tarifaKm, 0.0);
    EXPECT_FALSE(n.estadoSuscripcion || n.bloqueado || n.onboardingCompletado || n.transferenciaActiva ||
                 n.fidelidadActiva || n.reservasMesaB2cActivas || n.anticipoReservaObligatorio ||
                 n.b2cAnticipoPedidoObligatorio || n.b2cAnticipoRecogerObligatorio);
    EXPECT_TRUE(n.b2cHabilitado && n.b2cDomicilioHabilitado && n.b2cRecogerHabilitado);
    EXPECT_EQ(n.b2cMargenRecogerMinutos, 30);
    EXPECT_EQ(n.b2cPorcentajeAnticipoPedido, 50);
    EXPECT_EQ(n.intervaloReservaMinutos, 30);
    EXPECT_EQ(n.capacidadSimultaneaReserva, 1);
    EXPECT_EQ(n.porcentajeAnticipoReserva, 50);
    EXPECT_EQ(n.anticipoReservaMesa, 0.0);
    EXPECT_EQ(n.duracionReservaMesaMinutos, 90);
    EXPECT_EQ(n.minutosAvisoReservaMesa, 30);
    EXPECT_EQ(n.demandaActual, u"baja"_s);
    EXPECT_EQ(n.fidelidadPorcentajeAcumulacion, 5.0);
    EXPECT_EQ(n.fidelidadValorPunto, 1.0);
    EXPECT_EQ(n.fidelidadVencimientoMeses, 12);
    EXPECT_EQ(n.fidelidadMinimoPuntosCanje, 0);
    EXPECT_FALSE(n.envioGratisMinimo || n.latitud || n.urlLogo);
}

// A flag of the wrong type is not treated like a missing one: b2c_domicilio_habilitado defaults to
// true when absent, yet the text "true" turns it off. Whole numbers follow a rule per field: the
// pickup margin cuts 45.9 down to 45 and the table duration takes 90.0, while
// intervalo_reserva_minutos refuses even 30.0.
TEST(Negocio, BanderasYEnterosSegunSuRegla) {
    Json fila = {{"id", "n1"},
                 {"nombre", "Tacos"},
                 {"b2c_habilitado", false},
                 {"b2c_domicilio_habilitado", "true"},
                 {"bloqueado", "true"},
                 {"duracion_reserva_mesa_minutos", 90.0},
                 {"b2c_margen_recoger_minutos", 45.9}};
    const Negocio n = Negocio::fromJson(fila);
    EXPECT_FALSE(n.b2cHabilitado);
    EXPECT_FALSE(n.b2cDomicilioHabilitado) << "solo el booleano true cuenta";
    EXPECT_FALSE(n.bloqueado);
    EXPECT_EQ(n.duracionReservaMesaMinutos, 90);
    EXPECT_EQ(n.b2cMargenRecogerMinutos, 45);

    for (const auto& [clave, valor] : std::vector<std::pair<const char*, Json>>{{"intervalo_reserva_minutos", 30.0},
                                                                                {"tarifa_envio_base", "25"},
                                                                                {"demanda_actual", 3},
                                                                                {"duracion_reserva_mesa_minutos", "90"},
                                                                                {"nombre", nullptr}}) {
        // Each case spoils one key in a fresh copy of a row that reads well, so that key must be
        // the cause of the error.
        Json mala = fila;
        mala[clave] = valor;
        EXPECT_THROW(Negocio::fromJson(mala), core::TypeError) << clave;
    }
}

TEST(Negocio, EscribirYLeerDaElMismoNegocio) {
    Negocio n = Negocio::fromJson({{"id", "n1"}, {"nombre", "Tacos"}});
    n.latitud = 19.43;
    n.tarifaEnvioBase = 35;
    n.envioGratisMinimo = 300;
    n.transferenciaCuentaClabe = u"012180001234567891"_s;
    n.fidelidadVencimientoMeses = 6;
    const Json json = n.toJson();
    // All keys are written even when the value is unset, as url_logo shows with null, so a field
    // added to toJson changes this number.
    EXPECT_EQ(json.size(), 42U);
    EXPECT_TRUE(json["tarifa_envio_base"].is_number_float());
    EXPECT_TRUE(json["fidelidad_vencimiento_meses"].is_number_integer());
    EXPECT_TRUE(json["url_logo"].is_null());
    // The comparison is between two JSON forms, so a field lost or altered in either direction
    // shows up here.
    EXPECT_EQ(Negocio::fromJson(json).toJson(), json);
}

// Both conditions are needed: the active flag and an account that is not blank. Three spaces count
// as blank, whereas the four characters "0121" are enough, so no length is demanded here.
TEST(Negocio, TransferenciaConfigurada) {
    Negocio n;
    n.transferenciaActiva = true;
    EXPECT_FALSE(n.tieneTransferenciaConfigurada());
    n.transferenciaCuentaClabe = u"   "_s;
    EXPECT_FALSE(n.tieneTransferenciaConfigurada());
    n.transferenciaCuentaClabe = u"0121"_s;
    EXPECT_TRUE(n.tieneTransferenciaConfigurada());
    n.transferenciaActiva = false;
    EXPECT_FALSE(n.tieneTransferenciaConfigurada());
}

// The match is exact, so a capital letter is enough to fall back to estandar.
TEST(TipoTarifaEnvio, NombreExactoOEstandar) {
    EXPECT_EQ(tipoTarifaEnvioFromWire(u"gratis"_s), TipoTarifaEnvio::gratis);
    EXPECT_EQ(tipoTarifaEnvioFromWire(u"Gratis"_s), TipoTarifaEnvio::estandar);
    EXPECT_EQ(tipoTarifaEnvioFromWire(u"especial"_s), TipoTarifaEnvio::especial);
    EXPECT_EQ(toWire(TipoTarifaEnvio::especial), u"especial"_s);
    EXPECT_EQ(etiqueta(TipoTarifaEnvio::estandar), u"Estándar"_s);
}

TEST(TerminalNegocio, ToleraCualquierValor) {
    const QDateTime ahora(QDate(2025, 3, 3), QTime(10, 0));
    // Holds the clock still for the test, so a terminal without a creation date gets exactly this
    // moment and can be compared for equality.
    core::ScopedFixedClock reloj(ahora);
    const TerminalNegocio vacia = TerminalNegocio::fromJson({{"ultimo_uso_en", "no es fecha"}, {"revocada", "true"}});
    EXPECT_EQ(vacia.nombre, u"Terminal POS"_s);
    EXPECT_EQ(vacia.tipoTerminal, u"pos"_s);
    EXPECT_EQ(vacia.creadoEn, ahora);
    // A date that cannot be read leaves the optional empty; it does not throw or turn into the
    // current time.
    EXPECT_FALSE(vacia.ultimoUsoEn);
    EXPECT_FALSE(vacia.revocada);

    const TerminalNegocio t =
        TerminalNegocio::fromJson({{"id", 12}, {"creado_en", "2025-03-01T18:00:00Z"}, {"revocada", true}});
    EXPECT_EQ(t.id, u"12"_s);
    // 18:00 UTC equals noon local time only where the local zone is six hours behind UTC, so the
    // test needs such a zone.
    EXPECT_EQ(t.creadoEn, QDateTime(QDate(2025, 3, 1), QTime(12, 0)));
    // QDateTime equality compares instants, so the conversion to local time needs its own check.
    EXPECT_EQ(t.creadoEn.timeSpec(), Qt::LocalTime);
    EXPECT_TRUE(t.revocada);
}

} // namespace
} // namespace korvel::domain
