/*
 * Checks how printer records and ticket layout settings are read from and written to JSON. The two
 * readers follow different policies: PrinterConfig tolerates odd values and falls back field by
 * field, while PrinterSettings throws when a present value has the wrong type. A parameterised
 * table covers the tolerant cases, and separate tests cover defaults, blank hosts and round trips.
 */
#include "app/domain/entities/impresoras/printer_config.h"

#include "app/core/errors/korvel_exception.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

using core::json::Json;
using namespace Qt::StringLiterals;

TEST(PrinterConfig, MapaVacioDaLosValoresPorDefecto) {
    // An empty object must still give a usable network printer, so older or partial records load
    // without special handling by the caller.
    const PrinterConfig p = PrinterConfig::fromJson(Json::object());
    // QString compares null and empty strings as equal, so this holds for either and does not tell
    // them apart.
    EXPECT_EQ(p.id, QString());
    EXPECT_EQ(p.name, u"Impresora"_s);
    EXPECT_EQ(p.type, PrinterType::network);
    EXPECT_EQ(p.address, QString());
    EXPECT_EQ(p.port, 9100);
    EXPECT_EQ(p.role, PrinterRole::cajero);
    EXPECT_EQ(p.paperWidth, u"80mm"_s);
    EXPECT_TRUE(p.activa);
    // Optional fields stay empty when their keys are absent, which lets a caller tell "not
    // configured" from a real value.
    EXPECT_FALSE(p.deviceId || p.deviceName || p.idEmpleadoCocina || p.idEmpleadoCajero);
    EXPECT_FALSE(p.hostIp || p.hostPort);
}

// One row of the reading table: the input map and the fields expected from it. Each row lists all
// the expected fields, including those its map leaves out, so a change to a default shows up here
// too.
struct CasoLectura {
    const char* nombre;
    Json mapa;
    PrinterType tipo;
    PrinterRole rol;
    int puerto;
    std::optional<int> puertoHost;
    QString papel;
    bool activa;
};

class LecturaImpresora : public ::testing::TestWithParam<CasoLectura> {};

TEST_P(LecturaImpresora, ToleraValoresDeOtraClase) {
    const CasoLectura& c = GetParam();
    const PrinterConfig p = PrinterConfig::fromJson(c.mapa);
    // Adds the row's name to each failure below, since the parameter index alone would not say
    // which case broke.
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(p.type, c.tipo);
    EXPECT_EQ(p.role, c.rol);
    EXPECT_EQ(p.port, c.puerto);
    EXPECT_EQ(p.hostPort, c.puertoHost);
    EXPECT_EQ(p.paperWidth, c.papel);
    EXPECT_EQ(p.activa, c.activa);
}

// Type and role are matched without regard to case, and the type row also has blanks around it;
// unknown texts become network and cajero. The default paper width depends on the type: 58mm for
// bluetooth, 80mm for the others. An explicit width is kept as given, so "110mm" stays even on
// bluetooth. Ports accept numbers, cut to whole ones (9100.7 gives 9100), and numeric text. An
// unreadable port falls back to 9100, while an unreadable hostPort becomes empty. Only the JSON
// boolean false switches a printer off; the text "false" leaves it on.
INSTANTIATE_TEST_SUITE_P(Tabla, LecturaImpresora,
                         ::testing::Values(CasoLectura{"bluetooth en mayusculas con blancos",
                                                       {{"type", "  BlueTooth "}},
                                                       PrinterType::bluetooth,
                                                       PrinterRole::cajero,
                                                       9100,
                                                       std::nullopt,
                                                       u"58mm"_s,
                                                       true},
                                           CasoLectura{"tipo desconocido",
                                                       {{"type", "wifi"}},
                                                       PrinterType::network,
                                                       PrinterRole::cajero,
                                                       9100,
                                                       std::nullopt,
                                                       u"80mm"_s,
                                                       true},
                                           CasoLectura{"rol en mayusculas",
                                                       {{"role", "MIXTA"}, {"type", "usb"}},
                                                       PrinterType::usb,
                                                       PrinterRole::mixta,
                                                       9100,
                                                       std::nullopt,
                                                       u"80mm"_s,
                                                       true},
                                           CasoLectura{"rol desconocido",
                                                       {{"role", "barra"}},
                                                       PrinterType::network,
                                                       PrinterRole::cajero,
                                                       9100,
                                                       std::nullopt,
                                                       u"80mm"_s,
                                                       true},
                                           CasoLectura{"puerto real truncado",
                                                       {{"port", 9100.7}, {"hostPort", 19100.2}},
                                                       PrinterType::network,
                                                       PrinterRole::cajero,
                                                       9100,
                                                       19100,
                                                       u"80mm"_s,
                                                       true},
                                           CasoLectura{"puerto en texto",
                                                       {{"port", "9200"}, {"hostPort", "19100"}},
                                                       PrinterType::network,
                                                       PrinterRole::cajero,
                                                       9200,
                                                       19100,
                                                       u"80mm"_s,
                                                       true},
                                           CasoLectura{"puerto ilegible",
                                                       {{"port", "abc"}, {"hostPort", "abc"}},
                                                       PrinterType::network,
                                                       PrinterRole::cajero,
                                                       9100,
                                                       std::nullopt,
                                                       u"80mm"_s,
                                                       true},
                                           CasoLectura{"activa en texto sigue encendida",
                                                       {{"activa", "false"}},
                                                       PrinterType::network,
                                                       PrinterRole::cajero,
                                                       9100,
                                                       std::nullopt,
                                                       u"80mm"_s,
                                                       true},
                                           CasoLectura{"solo el booleano false apaga",
                                                       {{"activa", false}},
                                                       PrinterType::network,
                                                       PrinterRole::cajero,
                                                       9100,
                                                       std::nullopt,
                                                       u"80mm"_s,
                                                       false},
                                           CasoLectura{"papel sin validar",
                                                       {{"paperWidth", "110mm"}, {"type", "bluetooth"}},
                                                       PrinterType::bluetooth,
                                                       PrinterRole::cajero,
                                                       9100,
                                                       std::nullopt,
                                                       u"110mm"_s,
                                                       true}));

TEST(PrinterConfig, HostEnBlancoNoSeEscribe) {
    // A host made only of blanks is read as no host at all, and the number 7 becomes the id "7".
    const PrinterConfig p = PrinterConfig::fromJson({{"hostIp", "   "}, {"id", 7}});
    EXPECT_FALSE(p.hostIp);
    EXPECT_EQ(p.id, u"7"_s);
    // The key is left out entirely, not written as null or as the blank text, so the blank does
    // not return on the next save.
    EXPECT_FALSE(p.toJson().contains("hostIp"));
}

TEST(PrinterConfig, EscribeYLeeLoMismo) {
    // deviceName and idEmpleadoCajero are deliberately left unset, while activa and the width
    // differ from their defaults. A field lost in either direction would therefore come back as a
    // default and change the comparison.
    PrinterConfig p;
    p.id = u"imp-1"_s;
    p.name = u"Cocina fría"_s;
    p.type = PrinterType::usb;
    p.address = u"EPSON_TM"_s;
    p.port = 9101;
    p.role = PrinterRole::cocina;
    p.deviceId = u"dev"_s;
    p.idEmpleadoCocina = u"emp"_s;
    p.paperWidth = u"58mm"_s;
    p.activa = false;
    p.hostIp = u"127.0.0.1"_s;
    p.hostPort = 19100;

    const Json json = p.toJson();
    // The exact text fixes the key order and the two ways of writing a missing value: the device
    // and employee fields appear as null, unlike hostIp, which is dropped when empty. Accented
    // letters are written as they are, not as escape sequences.
    EXPECT_EQ(json.dump(), R"({"id":"imp-1","name":"Cocina fría","type":"usb","address":"EPSON_TM","port":9101,)"
                           R"("role":"cocina","deviceId":"dev","deviceName":null,"idEmpleadoCocina":"emp",)"
                           R"("idEmpleadoCajero":null,"paperWidth":"58mm","activa":false,"hostIp":"127.0.0.1",)"
                           R"("hostPort":19100})");
    // Both sides are compared as JSON, so the null entries must read back as empty optionals and
    // be written as null again.
    EXPECT_EQ(PrinterConfig::fromJson(json).toJson(), json);
}

// Covers the ticket layout: with nothing stored, each of the listed switches is on and there is no
// logo file.
TEST(PrinterSettings, DisenoPorDefectoEstrictoConLosTipos) {
    const PrinterSettings vacio = PrinterSettings::fromJson(Json::object());
    EXPECT_TRUE(vacio.showProducts && vacio.showQuantity && vacio.showTotal && vacio.showShipping && vacio.showServer &&
                vacio.showLogo && vacio.showMapsQr);
    EXPECT_FALSE(vacio.logoLocalPath);
    // All eight keys are written even for default settings, so the output has a fixed size with
    // the logo path unset.
    EXPECT_EQ(vacio.toJson().size(), 8U);

    // A value of the wrong type is an error here. The text "false" is not quietly taken as true,
    // as happens with a printer's activa field, so a caller must be ready for core::TypeError.
    EXPECT_THROW(PrinterSettings::fromJson({{"showLogo", "false"}}), core::TypeError);
    // The optional path follows the same strict rule: it may be absent, but a number is not
    // converted to text as a printer id would be.
    EXPECT_THROW(PrinterSettings::fromJson({{"logoLocalPath", 3}}), core::TypeError);

    PrinterSettings s;
    s.showMapsQr = false;
    s.logoLocalPath = u"/tmp/logo.png"_s;
    // showMapsQr is switched off because it is on by default. If the key were not written or not
    // read, the value would return as true and the next check would fail.
    const PrinterSettings leido = PrinterSettings::fromJson(s.toJson());
    EXPECT_FALSE(leido.showMapsQr);
    EXPECT_EQ(leido.logoLocalPath, u"/tmp/logo.png"_s);
}

} // namespace
} // namespace korvel::domain
