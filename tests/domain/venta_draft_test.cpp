/*
 * Covers a sale draft from validation to its JSON form. validarDraftPedido checks for lines first,
 * then applies the rules of the delivery type, and reports the first breach as its own exception
 * type. toJson writes keys in a fixed order and leaves out the draft id; fromJson reads that map
 * back, filling defaults for optional keys and throwing core::TypeError for missing amounts or
 * malformed lines. draftCon builds the drafts, and validar turns exceptions into values a table
 * can compare.
 */
#include "app/domain/entities/ventas/venta_draft.h"
#include "app/domain/errors/ventas_errors.h"
#include "app/domain/usecases/ventas/crear_pedido_use_case.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

using core::json::Json;

// Leaves client, address and date unset, so that a case adds just the fields its rule looks at.
VentaDraft draftCon(TipoEntrega tipo, bool conLineas = true) {
    VentaDraft draft;
    draft.idNegocio = "n";
    draft.idUsuario = "u";
    draft.tipoEntrega = tipo;
    if (conLineas) {
        draft.detalles.push_back(DetalleVentaDraft{.idProducto = "p", .nombreProducto = "Taco"});
    }
    return draft;
}

enum class Resultado {
    Pasa,
    CarritoVacio,
    ClienteRequerido,
    FechaRequerida,
    ClienteReserva
};

// Maps each listed exception type to an enumerator. Another type is not caught here, so it reaches
// the test framework and fails the test instead of passing as some listed result.
Resultado validar(const VentaDraft& draft) {
    try {
        validarDraftPedido(draft);
        return Resultado::Pasa;
    } catch (const CarritoVacioException&) {
        return Resultado::CarritoVacio;
    } catch (const ClienteRequeridoException&) {
        return Resultado::ClienteRequerido;
    } catch (const FechaAgendaRequeridaException&) {
        return Resultado::FechaRequerida;
    } catch (const ClienteReservaRequeridoException&) {
        return Resultado::ClienteReserva;
    }
}

// The cases also fix the order of checks: a delivery with neither lines nor client reports the
// empty cart, and a scheduled order with neither date nor client reports the date. Local and
// take-away orders need nothing beyond lines.
TEST(VentaDraftTest, Validation) {
    const QDateTime manana(QDate(2025, 3, 2), QTime(10, 0));
    const struct {
        const char* caso;
        VentaDraft draft;
        Resultado esperado;
    } cases[] = {
        {"sin lineas", draftCon(TipoEntrega::domicilio, false), Resultado::CarritoVacio},
        {"local", draftCon(TipoEntrega::local), Resultado::Pasa},
        {"llevar", draftCon(TipoEntrega::llevar), Resultado::Pasa},
        {"domicilio sin cliente", draftCon(TipoEntrega::domicilio), Resultado::ClienteRequerido},
        {"domicilio completo",
         [] {
             auto d = draftCon(TipoEntrega::domicilio);
             d.idCliente = "c";
             d.idDireccion = "d";
             return d;
         }(),
         Resultado::Pasa},
        {"domicilio con ids en blanco",
         [] {
             auto d = draftCon(TipoEntrega::domicilio);
             d.idCliente = "";
             // Blank ids count as missing, whether empty or made of spaces.
             d.idDireccion = "  ";
             return d;
         }(),
         Resultado::ClienteRequerido},
        {"domicilio sin direccion",
         [] {
             auto d = draftCon(TipoEntrega::domicilio);
             d.idCliente = "c";
             return d;
         }(),
         Resultado::ClienteRequerido},
        {"agendar sin fecha ni cliente", draftCon(TipoEntrega::agendar), Resultado::FechaRequerida},
        {"agendar sin cliente",
         [&] {
             auto d = draftCon(TipoEntrega::agendar);
             d.agendadoPara = manana;
             // Spaces are not a name, so the date check passes and the contact check fails.
             d.nombreClienteMostrador = "   ";
             return d;
         }(),
         Resultado::ClienteReserva},
        {"agendar con nombre",
         [&] {
             auto d = draftCon(TipoEntrega::agendar);
             d.agendadoPara = manana;
             d.nombreClienteMostrador = "Ana";
             return d;
         }(),
         Resultado::Pasa},
        {"agendar con telefono",
         [&] {
             auto d = draftCon(TipoEntrega::agendar);
             d.agendadoPara = manana;
             // Either a counter name or a phone number is enough contact for a scheduled order; no
             // idCliente is needed.
             d.telefonoCliente = "5551234567";
             return d;
         }(),
         Resultado::Pasa},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(validar(c.draft), c.esperado) << c.caso;
    }
}

TEST(VentaDraftTest, ValidationMessagesCarryTheKindName) {
    try {
        validarDraftPedido(draftCon(TipoEntrega::domicilio));
        // Reached only when nothing was thrown; without it a missing exception would pass
        // unnoticed.
        FAIL();
    } catch (const VentaException& error) {
        EXPECT_EQ(error.text(),
                  QString::fromUtf8("ClienteRequeridoException: La modalidad domicilio requiere cliente y dirección."));
    }
}

TEST(VentaDraftTest, KioskDraftJson) {
    VentaDraft draft = draftCon(TipoEntrega::llevar);
    draft.id = "draft-1";
    draft.subtotal = 100;
    draft.total = 100;
    draft.origenVenta = "autoservicio";
    const Json json = draft.toJson();
    // The size pins the key set: adding or dropping a field in toJson must be matched here, and
    // likewise for the line below.
    ASSERT_EQ(json.size(), 34u);
    EXPECT_FALSE(json.contains("id"));
    EXPECT_TRUE(json["agendadoPara"].is_null());
    EXPECT_EQ(json["numeroTapetes"], 4);
    EXPECT_EQ(json["personas"], 1);
    EXPECT_EQ(json["cargosExtra"], Json::array());
    EXPECT_EQ(json["tipoEntrega"], "llevar");
    // The amount was set from the integer 100 but must be written as a floating-point number.
    EXPECT_TRUE(json["total"].is_number_float());
    // agendadoPara would sort before idNegocio alphabetically, so this holds only if the JSON type
    // keeps insertion order.
    EXPECT_EQ(json.begin().key(), "idNegocio");
    EXPECT_EQ((--json.end()).key(), "detalles");

    const Json linea = json["detalles"][0];
    ASSERT_EQ(linea.size(), 15u);
    EXPECT_TRUE(linea["idDetalle"].is_null());
    EXPECT_EQ(linea["nombreProducto"], "Taco");
    EXPECT_EQ((--linea.end()).key(), "precioOriginal");
}

TEST(VentaDraftTest, ScheduledTimeIsLocalWallTime) {
    VentaDraft draft = draftCon(TipoEntrega::agendar);
    // 18:00 UTC becomes 12:00 with no zone suffix, which holds where the process runs in a zone
    // six hours behind UTC on that date.
    draft.agendadoPara = QDateTime(QDate(2025, 3, 2), QTime(18, 0), Qt::UTC);
    EXPECT_EQ(draft.toJson()["agendadoPara"], "2025-03-02T12:00:00.000");
}

} // namespace
} // namespace korvel::domain

namespace korvel::domain {
namespace {

TEST(VentaDraftTest, QueueMapRoundTrip) {
    VentaDraft draft;
    draft.idNegocio = "n";
    draft.idUsuario = "u";
    draft.tipoEntrega = TipoEntrega::agendar;
    draft.subtotal = 100;
    draft.costoEnvio = 0;
    draft.total = 116;
    draft.idCupon = QStringLiteral("cup");
    draft.cargosExtra = {{"a", "Servicio", 0, 10}};
    draft.agendadoPara = QDateTime(QDate(2025, 3, 2), QTime(12, 0));
    draft.vehiculoSnapshot = core::json::Json::parse(R"({"placa":"ABC"})");
    // Zero differs from the 4 used for a missing key, so the round trip shows that a stored 0
    // survives.
    draft.numeroTapetes = 0;
    draft.detalles.push_back(DetalleVentaDraft{.idDetalle = QStringLiteral("d1"),
                                               .idProducto = "p",
                                               .opciones = {core::json::Json::parse(R"({"id":"o"})")},
                                               .cantidad = 3,
                                               .subtotal = 90,
                                               .nombreProducto = "Taco",
                                               .precioOriginal = 30.0});
    const VentaDraft leido = VentaDraft::fromJson(draft.toJson());
    EXPECT_EQ(leido.toJson(), draft.toJson());
    EXPECT_EQ(leido.id, std::nullopt);
    EXPECT_EQ(leido.agendadoPara, draft.agendadoPara);

    // These amounts have no default: removing any one of the three throws, while the other keys
    // may be absent, as the minimal map below shows.
    for (const char* requerido : {"subtotal", "costoEnvio", "total"}) {
        auto map = draft.toJson();
        map.erase(requerido);
        EXPECT_THROW(VentaDraft::fromJson(map), core::TypeError) << requerido;
    }
    auto defaults = core::json::Json::parse(R"({"subtotal":1,"costoEnvio":0,"total":1})");
    const VentaDraft minimo = VentaDraft::fromJson(defaults);
    EXPECT_EQ(minimo.personas, 1);
    EXPECT_EQ(minimo.numeroTapetes, 4);
    EXPECT_EQ(minimo.origenVenta, "pos");
    EXPECT_EQ(minimo.tipoEntrega, TipoEntrega::local);
    // Added to a map that has just been read without error, so the text entry in place of a line
    // object is what causes the throw.
    defaults["detalles"] = core::json::Json::array({"x"});
    EXPECT_THROW(VentaDraft::fromJson(defaults), core::TypeError);
}

} // namespace
} // namespace korvel::domain
