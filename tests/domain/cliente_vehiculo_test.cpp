/*
 * Checks a client's vehicle and, at the end, the short summary of a client's address. The vehicle
 * tests cover its readable labels, its size class per business, and the JSON snapshot that
 * toSnapshot writes and fromSnapshot reads back. Blank text is a recurring edge case, and the
 * outcome differs by field: a value may be skipped, written as null or left out.
 */
#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json.h"
#include "app/domain/entities/clientes/cliente_vehiculo.h"
#include "app/domain/entities/clientes/direccion_cliente.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

using core::json::Json;

// Base vehicle without plate, photo or notes; tests add only the field they examine.
ClienteVehiculo aveo() {
    ClienteVehiculo vehiculo;
    vehiculo.id = QStringLiteral("v1");
    vehiculo.idCliente = QStringLiteral("c1");
    vehiculo.marcaModelo = QStringLiteral("Aveo");
    vehiculo.color = QStringLiteral("Rojo");
    vehiculo.tipoTamano = QStringLiteral("sedan");
    return vehiculo;
}

TEST(ClienteVehiculoTest, SizeLabels) {
    // Known codes have fixed labels with their own accents and capitals. Others are split at
    // underscores and each word is capitalized, as in "Sin Clasificar". Matching is
    // case-sensitive, so "Sedan" is not the known code and comes back without the accent.
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("sedan"), QStringLiteral("Sedán")},
        {QStringLiteral("suv_xl"), QStringLiteral("SUV XL")},
        {QStringLiteral("pickup_sencilla"), QStringLiteral("Pick up sencilla")},
        {QStringLiteral("sin_clasificar"), QStringLiteral("Sin Clasificar")},
        {QStringLiteral("camioneta_3_ejes"), QStringLiteral("Camioneta 3 Ejes")},
        {QStringLiteral("Sedan"), QStringLiteral("Sedan")},
        {QString(), QString()},
    };
    for (const auto& [code, label] : cases) {
        EXPECT_EQ(ClienteVehiculo::formatearTipo(code), label) << code.toStdString();
    }
}

TEST(ClienteVehiculoTest, PerBusinessClasses) {
    ClienteVehiculo vehiculo = aveo();
    vehiculo.tipoTamano = QStringLiteral("van");
    vehiculo.clasificacionesPorNegocio.insert(QStringLiteral("A"), QStringLiteral("van"));
    // An empty class for a business counts as none, so the label for E below falls back to the
    // general size.
    vehiculo.clasificacionesPorNegocio.insert(QStringLiteral("E"), QString());

    // Returns a changed copy. The new class is stored for business B and also becomes the general
    // size, while the class of A stays as it was.
    const ClienteVehiculo reclasificado =
        vehiculo.withClasificacionParaNegocio(QStringLiteral("B"), QStringLiteral("suv_xl"));
    EXPECT_EQ(reclasificado.tipoTamano, "suv_xl");
    EXPECT_EQ(reclasificado.clasificacionParaNegocio(QStringLiteral("A")), QStringLiteral("van"));
    EXPECT_EQ(reclasificado.clasificacionParaNegocio(QStringLiteral("B")), QStringLiteral("suv_xl"));
    // The original must keep its size and gain no entry for B.
    EXPECT_EQ(vehiculo.tipoTamano, "van");
    EXPECT_FALSE(vehiculo.clasificacionParaNegocio(QStringLiteral("B")).has_value());

    EXPECT_EQ(reclasificado.tamanoLegibleParaNegocio(QStringLiteral("A")), "Van");
    // An empty business id selects no class and yields the general size.
    EXPECT_EQ(reclasificado.tamanoLegibleParaNegocio(QString()), "SUV XL");
    EXPECT_EQ(vehiculo.tamanoLegibleParaNegocio(QStringLiteral("E")), "Van");
    EXPECT_FALSE(vehiculo.clasificacionParaNegocio(QString()).has_value());
}

TEST(ClienteVehiculoTest, DescriptiveName) {
    ClienteVehiculo vehiculo = aveo();
    EXPECT_EQ(vehiculo.nombreDescriptivo(), "Aveo Rojo");
    // The plate is trimmed and upper-cased for display, then set off with a middle dot.
    vehiculo.placa = QStringLiteral("  abc123 ");
    EXPECT_EQ(vehiculo.nombreDescriptivo(), QStringLiteral("Aveo Rojo · ABC123"));
    vehiculo.placa = QStringLiteral("   ");
    vehiculo.color = QString();
    // A blank plate adds nothing, but the space after the model stays when the colour is empty.
    EXPECT_EQ(vehiculo.nombreDescriptivo(), "Aveo ");
}

TEST(ClienteVehiculoTest, SnapshotRoundTripWithoutIdPlateOrPhoto) {
    ClienteVehiculo vehiculo = aveo();
    // A blank id and a blank photo leave their keys out of the snapshot altogether, whereas a
    // missing plate or missing notes are written as null.
    vehiculo.id = QStringLiteral("   ");
    vehiculo.fotoUrl = QStringLiteral("  ");
    // The mat count comes from the argument, and reading the snapshot back turns it into the
    // vehicle's default.
    const Json snapshot = vehiculo.toSnapshot(2);
    EXPECT_EQ(
        snapshot.dump(),
        R"({"marca_modelo":"Aveo","color":"Rojo","placa":null,"tipo_tamano":"sedan","numero_tapetes":2,"notas":null})");

    // The snapshot carries no client id, so the caller has to supply it. The creation date is not
    // stored either, but the reader still sets a valid one.
    const ClienteVehiculo leido = ClienteVehiculo::fromSnapshot(snapshot, QStringLiteral("c9"));
    EXPECT_EQ(leido.id, "");
    EXPECT_FALSE(leido.placa.has_value());
    EXPECT_EQ(leido.numeroTapetesDefault, 2);
    EXPECT_EQ(leido.idCliente, "c9");
    EXPECT_TRUE(leido.creadoEn.isValid());
}

TEST(ClienteVehiculoTest, SnapshotTrimsAndUpperCasesThePlate) {
    ClienteVehiculo vehiculo = aveo();
    vehiculo.placa = QStringLiteral(" abc 12 ");
    vehiculo.notas = QStringLiteral(" raspón ");
    vehiculo.fotoUrl = QStringLiteral(" https://x/f.jpg ");
    const Json snapshot = vehiculo.toSnapshot(4);
    EXPECT_EQ(snapshot["id_vehiculo"], "v1");
    // Only the ends are trimmed; the space inside the plate remains.
    EXPECT_EQ(snapshot["placa"], "ABC 12");
    // Notes keep their outer spaces, unlike plate and photo.
    EXPECT_EQ(snapshot["notas"], " raspón ");
    EXPECT_EQ(snapshot["foto_url"], "https://x/f.jpg");
}

TEST(ClienteVehiculoTest, SnapshotReadingDefaultsAndFailures) {
    // An empty object is valid input, and every field gets a usable default.
    const ClienteVehiculo vacio = ClienteVehiculo::fromSnapshot(Json::object());
    EXPECT_EQ(vacio.marcaModelo, QStringLiteral("Vehículo"));
    EXPECT_EQ(vacio.color, "");
    EXPECT_EQ(vacio.tipoTamano, "sedan");
    EXPECT_EQ(vacio.numeroTapetesDefault, 4);
    EXPECT_TRUE(vacio.clasificacionesPorNegocio.isEmpty());
    EXPECT_EQ(vacio.idCliente, "");

    // A numeric class is turned into text, and a fractional mat count is cut, 2.9 to 2.
    const ClienteVehiculo conClases =
        ClienteVehiculo::fromSnapshot(Json::parse(R"({"clasificaciones_por_negocio":{"n1":3},"numero_tapetes":2.9})"));
    EXPECT_EQ(conClases.clasificacionesPorNegocio.value(QStringLiteral("n1")), "3");
    EXPECT_EQ(conClases.numeroTapetesDefault, 2);

    // A present value of the wrong type throws instead of taking the default; even the text "4" is
    // refused as a count.
    EXPECT_THROW(ClienteVehiculo::fromSnapshot(Json::parse(R"({"clasificaciones_por_negocio":[]})")), core::TypeError);
    EXPECT_THROW(ClienteVehiculo::fromSnapshot(Json::parse(R"({"numero_tapetes":"4"})")), core::TypeError);
}

TEST(DireccionClienteTest, SummarySkipsBlankParts) {
    DireccionCliente direccion;
    direccion.calleNumero = QStringLiteral("Juárez 12");
    // A part made only of spaces is skipped together with its comma.
    direccion.colonia = QStringLiteral("   ");
    EXPECT_EQ(direccion.resumen(), QStringLiteral("Juárez 12"));
    // A part that has text is joined as it stands, including its trailing space.
    direccion.colonia = QStringLiteral("Centro ");
    EXPECT_EQ(direccion.resumen(), QStringLiteral("Juárez 12, Centro "));
    direccion.calleNumero = QString();
    direccion.colonia = QString();
    EXPECT_EQ(direccion.resumen(), "");
}

} // namespace
} // namespace korvel::domain
