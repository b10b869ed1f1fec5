/*
 * Checks the life of a cancellation request, from state and kind tests through its resolution to
 * an approval by PIN. Resolving gives a new request and leaves the first one as it was.
 */
#include "app/domain/entities/ventas/resultado_autorizacion.h"
#include "app/domain/entities/ventas/solicitud_cancelacion.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

// Texts are compared with their case, so "Pendiente" is none of the three states, and an unknown
// kind answers false to every kind test.
TEST(SolicitudCancelacionTest, StateAndKindTestsAreExact) {
    SolicitudCancelacion solicitud;
    solicitud.estado = "Pendiente";
    EXPECT_FALSE(solicitud.esPendiente() || solicitud.esAprobada() || solicitud.esRechazada());
    solicitud.tipo = "parcial";
    EXPECT_TRUE(solicitud.esParcial());
    EXPECT_FALSE(solicitud.esTotal() || solicitud.esCierreCaja() || solicitud.esSalidaCaja());
    solicitud.tipo = "otro";
    EXPECT_FALSE(solicitud.esParcial() || solicitud.esTotal() || solicitud.esCierreCaja() || solicitud.esSalidaCaja());
}

// Without a new reason the copy keeps the earlier "antes"; a given reason replaces it. The id
// carries over and the method becomes "remoto" in both cases.
TEST(SolicitudCancelacionTest, Resolution) {
    SolicitudCancelacion solicitud;
    solicitud.id = "v1";
    solicitud.motivoRechazo = "antes";
    const auto sinMotivo = solicitud.resuelta("rechazada", "Ana");
    EXPECT_TRUE(sinMotivo.esRechazada());
    EXPECT_EQ(sinMotivo.autorizadoPor, "Ana");
    EXPECT_EQ(sinMotivo.autorizadoMetodo, "remoto");
    EXPECT_EQ(sinMotivo.motivoRechazo, "antes");
    EXPECT_EQ(sinMotivo.id, "v1");
    const auto conMotivo = solicitud.resuelta("rechazada", "Ana", QStringLiteral("no procede"));
    EXPECT_EQ(conMotivo.motivoRechazo, "no procede");
    EXPECT_EQ(conMotivo.autorizadoMetodo, "remoto");
    // The state was not set in this test, so this shows both that a new request starts as pending
    // and that resolving did not alter it.
    EXPECT_TRUE(solicitud.esPendiente());
}

TEST(SolicitudCancelacionTest, ApprovedByPin) {
    const auto resultado = ResultadoAutorizacion::aprobado("e1", "Ana", "Sin motivo especificado");
    EXPECT_TRUE(resultado.autorizado);
    EXPECT_FALSE(resultado.rechazado);
    EXPECT_EQ(resultado.metodo, "pin");
    EXPECT_EQ(resultado.idAutorizador, "e1");
    EXPECT_EQ(resultado.nombreAutorizador, "Ana");
}

} // namespace
} // namespace korvel::domain
