/*
 * Pins how a sale is read from a backend row, written to and read from its cache form, and turned
 * into the arguments of a stored procedure. Reading is tested from the barest row up to joined
 * tables, with defaults, derived amounts and the errors for wrong types. The cache tests feed the
 * writer's output back to the reader and expect the same form again. Several expected times assume
 * a local zone six hours behind UTC.
 */
#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/clock.h"
#include "app/data/models/ventas/detalle_venta_model.h"
#include "app/data/models/ventas/venta_model.h"

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using core::json::Json;
using domain::Venta;

// Text that is not valid JSON fails in the parser, before the model sees it, so every case must be
// well-formed JSON.
Venta leer(const char* text) {
    return VentaModel::fromJson(Json::parse(text));
}

// The id is the only key a row must have; the missing ones get the values listed here.
TEST(VentaModelTest, RowWithOnlyTheIdTakesDefaults) {
    const QDateTime ahora(QDate(2025, 3, 1), QTime(9, 0));
    // A row without creado_en takes the current time. Holding the clock still lets the test
    // compare that time exactly.
    core::ScopedFixedClock reloj(ahora);
    const Venta venta = leer(R"({"id_venta":"v1"})");
    EXPECT_EQ(venta.idVenta, "v1");
    EXPECT_EQ(venta.folio, "");
    EXPECT_EQ(venta.idNegocio, "");
    EXPECT_EQ(venta.tipoEntrega, domain::TipoEntrega::local);
    EXPECT_EQ(venta.estadoVenta, domain::EstadoVenta::pendientePago);
    EXPECT_EQ(venta.estadoPedido, domain::EstadoPedido::recibido);
    EXPECT_EQ(venta.total, 0.0);
    // Absent optional values stay empty instead of becoming cash or 0, so "not known" remains
    // distinct from a real value.
    EXPECT_EQ(venta.metodoPago, std::nullopt);
    EXPECT_EQ(venta.montoRecibido, std::nullopt);
    EXPECT_EQ(venta.personas, 1);
    EXPECT_EQ(venta.numeroTapetes, 4);
    EXPECT_EQ(venta.creadoEn, ahora);
    EXPECT_TRUE(venta.cargosExtra.empty());
    EXPECT_TRUE(venta.detalles.empty());
    EXPECT_FALSE(venta.aplicarIva);
}

TEST(VentaModelTest, AmountsAndVat) {
    // With no VAT in the row it is derived from the amounts: 116 less 100 gives 16 and switches
    // the flag on. A difference of 0.004 is too small and gives 0. A VAT in the row is kept as it
    // is, even -3. The flag must be a real boolean: the text "true" reads as false. Amounts that
    // cannot be read, such as "mucho" or true, become 0.
    const struct {
        const char* json;
        double total;
        double iva;
        bool aplicarIva;
    } cases[] = {
        {R"({"id_venta":"v","total":"116.00","subtotal":100})", 116, 16, true},
        {R"({"id_venta":"v","total":0,"subtotal":100,"iva":-3})", 0, -3, false},
        {R"({"id_venta":"v","total":0})", 0, 0, false},
        {R"({"id_venta":"v","total":100,"subtotal":100,"aplicar_iva":"true"})", 100, 0, false},
        {R"({"id_venta":"v","total":100,"subtotal":100,"aplicarIva":true})", 100, 0, true},
        {R"({"id_venta":"v","total":100.004,"subtotal":100})", 100.004, 0, false},
        {R"({"id_venta":"v","total":"mucho","subtotal":true})", 0, 0, false},
    };
    for (const auto& c : cases) {
        const Venta venta = leer(c.json);
        EXPECT_DOUBLE_EQ(venta.total, c.total) << c.json;
        EXPECT_DOUBLE_EQ(venta.iva, c.iva) << c.json;
        EXPECT_EQ(venta.aplicarIva, c.aplicarIva) << c.json;
    }
    // An unreadable optional amount becomes empty rather than 0, unlike the total above, while a
    // number written as text is still parsed.
    EXPECT_EQ(leer(R"({"id_venta":"v","monto_recibido":"x"})").montoRecibido, std::nullopt);
    EXPECT_EQ(leer(R"({"id_venta":"v","cambio":"5"})").cambio, 5.0);
}

// Some fields forgive unknown values and others refuse them; both lists have to be kept apart when
// a field is added.
TEST(VentaModelTest, EnumerationsAndStrictFields) {
    EXPECT_EQ(leer(R"({"id_venta":"v","metodo_pago":null})").metodoPago, std::nullopt);
    // An unknown payment method falls back to cash, but null stays empty, so an unpaid sale does
    // not look like a cash sale.
    EXPECT_EQ(leer(R"({"id_venta":"v","metodo_pago":"cheque"})").metodoPago, domain::MetodoPago::efectivo);
    EXPECT_EQ(leer(R"({"id_venta":"v","tipo_entrega":"servicio"})").tipoEntrega, domain::TipoEntrega::agendar);
    // "rechazado" has no state of its own here and is read as cancelled.
    EXPECT_EQ(leer(R"({"id_venta":"v","estado_pedido":"rechazado"})").estadoPedido, domain::EstadoPedido::cancelado);

    // These rows must fail instead of taking a default. The sale state has no fallback like the
    // payment method's, 2.0 is refused for a whole-number field although its value is whole, and 1
    // does not pass for a boolean. A wrong line inside detalles_venta makes the whole sale fail.
    const struct {
        const char* json;
        const char* kind;
    } failures[] = {
        {R"({"folio":"1"})", "type"},
        {R"({"id_venta":"v","estado_venta":"pagada"})", "argument"},
        {R"({"id_venta":"v","personas":2.0})", "type"},
        {R"({"id_venta":"v","personas":"2"})", "type"},
        {R"({"id_venta":"v","metodo_pago":3})", "type"},
        {R"({"id_venta":"v","repartidor":["Juan"]})", "type"},
        {R"({"id_venta":"v","operador":"Ana"})", "type"},
        {R"({"id_venta":"v","creado_en":"ayer"})", "format"},
        {R"({"id_venta":"v","detalles_venta":[{"id_venta":"v"}]})", "type"},
        {R"({"id_venta":"v","detalles_venta":["linea"]})", "type"},
        {R"({"id_venta":"v","items_mandado":"pan"})", "type"},
        {R"({"id_venta":"v","es_cuenta_dividida":1})", "type"},
    };
    for (const auto& f : failures) {
        const std::string kind = f.kind;
        // EXPECT_THROW needs the exception type at compile time, so the kind named in the table is
        // mapped to a type by hand.
        if (kind == "type") {
            EXPECT_THROW(leer(f.json), core::TypeError) << f.json;
        } else if (kind == "format") {
            EXPECT_THROW(leer(f.json), core::FormatError) << f.json;
        } else {
            EXPECT_THROW(leer(f.json), core::InvalidArgumentError) << f.json;
        }
    }
}

// A time with a zone is converted to local time; one without a zone is taken as local already and
// keeps its hour.
TEST(VentaModelTest, TimesBecomeLocal) {
    const Venta venta =
        leer(R"({"id_venta":"v","creado_en":"2025-03-01T18:00:00Z","agendado_para":"2025-03-02T10:30:00"})");
    // This equality compares the moment, whatever the zone, so the two checks after it are needed
    // to show that the value is really held in local time.
    EXPECT_EQ(venta.creadoEn, QDateTime(QDate(2025, 3, 1), QTime(18, 0), Qt::UTC));
    EXPECT_EQ(venta.creadoEn.timeSpec(), Qt::LocalTime);
    // 18:00 UTC is 12:00 only in a zone six hours behind, so the test depends on the process
    // running in such a zone.
    EXPECT_EQ(venta.creadoEn.time(), QTime(12, 0));
    EXPECT_EQ(venta.agendadoPara, QDateTime(QDate(2025, 3, 2), QTime(10, 30)));
}

// Joined tables may arrive as an object or as a list, and several fields have more than one
// source; these checks fix which source wins.
TEST(VentaModelTest, Joins) {
    const Venta conJoins = leer(R"({"id_venta":"v",
        "mesas":[{"nombre_mesa":"Terraza 1"}],
        "clientes":{"nombre":"Ana","phone":5551234},
        "direcciones_cliente":{"calle_numero":"","colonia":"Centro","referencias":"casa azul",
            "nombre_destinatario":"  Luis ","telefono_destinatario":" ","link_maps":" https://maps/x ",
            "latitud":"19.4","longitud":-99.1},
        "link_destino":"  ",
        "repartidor":{"telefono":"555"},
        "nombre_repartidor":"Juan",
        "operador":{"nombre":"Flota Sur"}})");
    // The table arrives as a list, and the name is taken from its first entry.
    EXPECT_EQ(conJoins.nombreMesa, "Terraza 1");
    EXPECT_EQ(conJoins.nombreClienteMostrador, "Ana");
    // The phone is a JSON number under the key "phone" and is turned into text.
    EXPECT_EQ(conJoins.telefonoCliente, "5551234");
    // The street is empty but the comma after it stays, so the snapshot begins with ", ".
    EXPECT_EQ(conJoins.direccionEntregaSnapshot, ", Centro (casa azul)");
    EXPECT_EQ(conJoins.nombreDestinatario, "Luis");
    // A value of spaces only counts as missing, while "  Luis " is trimmed and kept.
    EXPECT_EQ(conJoins.telefonoDestinatario, std::nullopt);
    // The row's own link is blank, so the link of the joined address is used, trimmed.
    EXPECT_EQ(conJoins.linkDestino, "https://maps/x");
    EXPECT_EQ(conJoins.latitudEntrega, 19.4);
    EXPECT_EQ(conJoins.longitudEntrega, -99.1);
    // The joined courier has only a phone, so the name comes from the row itself. When the join
    // does carry a display_name, that one wins, as the "Pepe" case below shows.
    EXPECT_EQ(conJoins.nombreRepartidor, "Juan");
    EXPECT_EQ(conJoins.telefonoRepartidor, "555");
    EXPECT_EQ(conJoins.nombreOperador, "Flota Sur");

    EXPECT_EQ(leer(R"({"id_venta":"v","mesas":[]})").nombreMesa, std::nullopt);
    EXPECT_EQ(leer(R"({"id_venta":"v","telefono_cliente":5551234})").telefonoCliente, "5551234");
    // A phone on the sale itself wins over the joined customer's.
    EXPECT_EQ(leer(R"({"id_venta":"v","cliente_telefono":"55","clientes":{"telefono":"66"}})").telefonoCliente, "55");
    EXPECT_EQ(leer(R"({"id_venta":"v","direcciones_cliente":[{"telefono_contacto":"77"}]})").telefonoCliente, "77");
    // With street and neighbourhood both empty there is no snapshot at all, rather than a lone
    // comma.
    EXPECT_EQ(
        leer(R"({"id_venta":"v","direcciones_cliente":{"calle_numero":"","colonia":""}})").direccionEntregaSnapshot,
        std::nullopt);
    EXPECT_EQ(
        leer(R"({"id_venta":"v","repartidor":{"display_name":"Pepe"},"nombre_repartidor":"Juan"})").nombreRepartidor,
        "Pepe");
}

TEST(VentaModelTest, LinesFromTheArgumentWinOverTheRow) {
    // The row brings one line and the argument two, so the count alone shows which source was
    // used. The lines are replaced, not merged.
    const Json row = Json::parse(R"({"id_venta":"v","detalles_venta":[{"id_detalle":"d1","id_venta":"v"}]})");
    EXPECT_EQ(VentaModel::fromJson(row).detalles.size(), 1u);
    const std::vector<domain::DetalleVenta> propios{{.idDetalle = "a"}, {.idDetalle = "b"}};
    const Venta venta = VentaModel::fromJson(row, propios);
    ASSERT_EQ(venta.detalles.size(), 2u);
    EXPECT_EQ(venta.detalles[0].idDetalle, "a");
}

// The amounts are chosen to add up, 200 + 30 + 20 = 250. Otherwise the reader would derive a VAT
// this sale does not have, and the cache form would no longer be the same after a round trip.
Venta ventaCompleta() {
    Venta venta;
    venta.idVenta = "v1";
    venta.folio = "120";
    venta.idNegocio = "n";
    venta.idUsuario = QStringLiteral("u");
    venta.tipoEntrega = domain::TipoEntrega::domicilio;
    venta.estadoVenta = domain::EstadoVenta::pagada;
    venta.estadoPedido = domain::EstadoPedido::enPreparacion;
    venta.subtotal = 200;
    venta.costoEnvio = 30;
    venta.total = 250;
    venta.metodoPago = domain::MetodoPago::tarjeta;
    venta.montoRecibido = 250.0;
    venta.cargoExtra = 20;
    venta.cargosExtra = {{"a", "Servicio", 0, 5}, {"b", "Envase", 10, 0}};
    venta.puntosGanados = 12;
    venta.nombreMesa = QStringLiteral("Terraza");
    venta.nombreRepartidor = QStringLiteral("Juan");
    venta.telefonoRepartidor = QStringLiteral("555");
    venta.nombreOperador = QStringLiteral("Flota");
    venta.creadoEn = QDateTime(QDate(2025, 3, 1), QTime(12, 0));
    // Carries seconds and milliseconds, so a loss of precision in the cache would show.
    venta.inicioLavadoEn = QDateTime(QDate(2025, 3, 1), QTime(12, 30, 15, 250));
    venta.itemsMandado = {"pan", "leche"};
    venta.latitudEntrega = 19.4;
    venta.vehiculoSnapshot = Json::parse(R"({"placa":"ABC"})");
    venta.numeroTapetes = 2;
    venta.ticketImpreso = true;
    venta.detalles = {{.idDetalle = "d1", .idVenta = "v1", .cantidad = 2, .precioUnitario = 100, .subtotal = 200}};
    return venta;
}

// Writes a full sale, reads it back and compares it field by field, then compares the whole form
// once more.
TEST(VentaModelTest, CacheFormRoundTrip) {
    const Venta original = ventaCompleta();
    const Json cache = VentaModel::toCacheJson(original);
    // Times are stored in UTC with milliseconds: 12:00 local becomes 18:00Z in the zone these
    // tests assume.
    EXPECT_EQ(cache["creado_en"], "2025-03-01T18:00:00.000Z");
    EXPECT_EQ(cache["inicio_lavado_en"], "2025-03-01T18:30:15.250Z");
    EXPECT_TRUE(cache["total"].is_number_float());
    // Table and courier are written in the nested shape of a joined row, so the same reader
    // handles cached and fetched sales.
    EXPECT_EQ(cache["mesas"], Json::parse(R"({"nombre_mesa":"Terraza"})"));
    EXPECT_EQ(cache["repartidor"], Json::parse(R"({"display_name":"Juan","telefono":"555"})"));
    EXPECT_FALSE(cache.contains("folio_offline"));
    // The first and last keys are checked because the form keeps the order in which the keys were
    // written.
    EXPECT_EQ(cache.begin().key(), "id_venta");
    EXPECT_EQ((--cache.end()).key(), "detalles");

    // The cache keeps the lines under "detalles", not under the row's "detalles_venta", so they
    // are rebuilt here and passed in as the argument.
    std::vector<domain::DetalleVenta> lineas;
    for (const auto& linea : cache["detalles"]) {
        lineas.push_back(DetalleVentaModel::fromJson(linea));
    }
    const Venta leida = VentaModel::fromJson(cache, lineas);
    EXPECT_EQ(leida.idVenta, original.idVenta);
    EXPECT_EQ(leida.folio, original.folio);
    EXPECT_EQ(leida.tipoEntrega, original.tipoEntrega);
    EXPECT_EQ(leida.estadoVenta, original.estadoVenta);
    EXPECT_EQ(leida.estadoPedido, original.estadoPedido);
    EXPECT_EQ(leida.metodoPago, original.metodoPago);
    EXPECT_EQ(leida.montoRecibido, original.montoRecibido);
    EXPECT_EQ(leida.cargosExtra, original.cargosExtra);
    EXPECT_EQ(leida.puntosGanados, 12);
    EXPECT_EQ(leida.nombreMesa, original.nombreMesa);
    EXPECT_EQ(leida.nombreRepartidor, original.nombreRepartidor);
    EXPECT_EQ(leida.telefonoRepartidor, original.telefonoRepartidor);
    EXPECT_EQ(leida.nombreOperador, original.nombreOperador);
    EXPECT_EQ(leida.creadoEn, original.creadoEn);
    EXPECT_EQ(leida.inicioLavadoEn, original.inicioLavadoEn);
    EXPECT_EQ(leida.itemsMandado, original.itemsMandado);
    EXPECT_EQ(leida.latitudEntrega, original.latitudEntrega);
    EXPECT_EQ(leida.vehiculoSnapshot, original.vehiculoSnapshot);
    EXPECT_EQ(leida.numeroTapetes, 2);
    EXPECT_TRUE(leida.ticketImpreso);
    ASSERT_EQ(leida.detalles.size(), 1u);
    EXPECT_EQ(leida.detalles[0].cantidad, 2);
    // The reader derives the VAT the amounts imply: 250 - (200 + 30 + 20) leaves none.
    EXPECT_EQ(leida.iva, 0.0);
    // Catches a difference in any cached field that has no check of its own above.
    EXPECT_EQ(VentaModel::toCacheJson(leida), cache);
}

// Some keys are left out when they have no value and others are written as null; this fixes which
// does which.
TEST(VentaModelTest, CacheFormOptionalKeys) {
    Venta venta;
    venta.idVenta = "v";
    venta.creadoEn = QDateTime(QDate(2025, 3, 1), QTime(12, 0));
    venta.telefonoRepartidor = QStringLiteral("555");
    venta.folioOffline = QStringLiteral("OFF-1234");

    Json cache = VentaModel::toCacheJson(venta);
    EXPECT_FALSE(cache.contains("mesas"));
    EXPECT_FALSE(cache.contains("operador"));
    // Only the courier's phone is set, so the nested object holds that alone, while the flat
    // nombre_repartidor key is still written as null.
    EXPECT_EQ(cache["repartidor"], Json::parse(R"({"telefono":"555"})"));
    EXPECT_TRUE(cache["nombre_repartidor"].is_null());
    EXPECT_TRUE(cache["metodo_pago"].is_null());
    EXPECT_EQ(cache["folio_offline"], "OFF-1234");
    // An empty second argument counts as not given, and the sale's own offline number is used; a
    // filled one replaces it.
    EXPECT_EQ(VentaModel::toCacheJson(venta, QStringLiteral(""))["folio_offline"], "OFF-1234");
    EXPECT_EQ(VentaModel::toCacheJson(venta, QStringLiteral("OFF-9"))["folio_offline"], "OFF-9");
    // The null written for the payment method is read back as empty and not as cash.
    EXPECT_EQ(VentaModel::fromJson(cache).metodoPago, std::nullopt);

    venta.folioOffline.reset();
    EXPECT_FALSE(VentaModel::toCacheJson(venta).contains("folio_offline"));
    // An empty offline number is treated like none, so the presence of the key alone says that the
    // sale has one.
    venta.folioOffline = QStringLiteral("");
    EXPECT_FALSE(VentaModel::toCacheJson(venta).contains("folio_offline"));
}

// Fixes the names, number and order of the arguments, and which texts are trimmed or turned into
// null.
TEST(VentaModelTest, ProcedureArguments) {
    domain::VentaDraft draft;
    draft.idNegocio = "n";
    draft.idUsuario = "u";
    draft.tipoEntrega = domain::TipoEntrega::agendar;
    draft.subtotal = 100;
    draft.total = 116;
    // Ids of spaces only must go out as null, since the procedure would otherwise get a text that
    // names no coupon.
    draft.idCupon = QStringLiteral("   ");
    draft.idCliente = QStringLiteral(" c1 ");
    draft.nombreClienteMostrador = QStringLiteral(" Ana ");
    draft.cargoExtraConcepto = QStringLiteral(" Servicio ");
    draft.aplicarIva = true;
    draft.iva = 16;
    draft.agendadoPara = QDateTime(QDate(2025, 3, 2), QTime(12, 0));
    draft.detalles.push_back(domain::DetalleVentaDraft{.idProducto = "p", .nombreProducto = "Taco"});

    Json args = VentaModel::draftToRpcArgs(draft);
    // An argument added or dropped changes this count, so the draft and the procedure cannot drift
    // apart unnoticed.
    ASSERT_EQ(args.size(), 29u);
    EXPECT_EQ(args.begin().key(), "p_id_negocio");
    EXPECT_EQ((--args.end()).key(), "p_id_cajita_propina");
    EXPECT_TRUE(args["p_id_cupon"].is_null());
    EXPECT_EQ(args["p_id_cliente"], "c1");
    EXPECT_TRUE(args["p_id_direccion"].is_null());
    EXPECT_EQ(args["p_nombre_mostrador"], "Ana");
    // The charge's concept is passed on with its spaces, unlike the customer's name and id, which
    // are trimmed.
    EXPECT_EQ(args["p_cargo_extra_concepto"], " Servicio ");
    EXPECT_EQ(args["p_tipo_entrega"], "agendar");
    EXPECT_EQ(args["p_agendado_para"], "2025-03-02T18:00:00.000Z");
    EXPECT_TRUE(args["p_total"].is_number_float());
    // The line has no id yet and sends null instead of an empty text.
    EXPECT_TRUE(args["p_detalles"][0]["id_detalle"].is_null());
    EXPECT_EQ(args["p_origen_venta"], "pos");
    // The draft has VAT switched on with an amount of 16, yet no argument may mention it; only the
    // total of 116 includes it.
    for (const auto& [clave, valor] : args.items()) {
        EXPECT_EQ(clave.find("iva"), std::string::npos) << clave;
    }
    args["p_id_venta"] = "v1"; // the caller adds the sale id
    EXPECT_EQ(args.size(), 30u);

    // The same draft without a time sends null under the same key, and a coupon id with spaces
    // around it is trimmed rather than dropped.
    draft.agendadoPara.reset();
    draft.idCupon = QStringLiteral(" cup-1 ");
    args = VentaModel::draftToRpcArgs(draft);
    EXPECT_TRUE(args["p_agendado_para"].is_null());
    EXPECT_EQ(args["p_id_cupon"], "cup-1");
}

} // namespace
} // namespace korvel::data
