// The employee form's rules as tables: the filter map a save composes, the printers it resolves, the values it
// opens with, stored printers found again by address, the field checks and the texts of stations and days.

#include "app/presentation/screens/empleados/widgets/form/empleado_form_reglas.h"

#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using core::json::Json;
using domain::EstacionCaja;
using domain::EstacionCocina;
using domain::PrinterConfig;
using domain::PrinterType;
using domain::UserRole;
using namespace Qt::StringLiterals;

// Builds a printer that counts as network unless a type is given, so USB rows have to pass
// PrinterType::usb. No role is set here, which is why the role checks further down can only be met
// by what the resolver assigns.
PrinterConfig impresora(const QString& id, const QString& nombre, const QString& direccion,
                        PrinterType tipo = PrinterType::network) {
    PrinterConfig p;
    p.id = id;
    p.name = nombre;
    p.address = direccion;
    p.type = tipo;
    return p;
}

// The kitchen station shared by the tables. Its id, name, categories and products are what a
// cook's filter map should copy, and its printer pk stays switched on because impresorasApagadas
// is left empty.
EstacionCocina cocinaCaliente() {
    EstacionCocina c;
    c.id = u"k1"_s;
    c.nombre = u"Cocina Caliente"_s;
    c.tieneImpresora = true;
    c.impresoras = {impresora(u"pk"_s, u"Comandas"_s, u"127.0.0.1:9101"_s)};
    c.categorias = {u"tacos"_s};
    c.productos = {u"p1"_s, u"p2"_s};
    return c;
}

// The cash station shared by the tables. Its printer id pc is not among the known printers of the
// resolution test, so a result of pc can only have come from the station itself.
EstacionCaja cajaPrincipal() {
    EstacionCaja c;
    c.id = u"c1"_s;
    c.nombre = u"Caja Principal"_s;
    c.tieneImpresora = true;
    c.impresoras = {impresora(u"pc"_s, u"Tickets"_s, u"127.0.0.1:9100"_s)};
    return c;
}

// Starts a case with just its roles; everything else keeps the form's defaults. The expected maps
// lean on those defaults: both permission flags come out true unless a case switches one off.
ValoresEmpleadoForm con(std::vector<UserRole> roles) {
    ValoresEmpleadoForm v;
    v.roles = std::move(roles);
    return v;
}

// Each row gives form values and the whole map expected from them. The two permission keys appear
// in every row, while the station, catalogue and table keys depend on the roles and on the ids
// that are set.
TEST(EmpleadoFormReglas, FilterMapComposition) {
    const std::vector<EstacionCocina> cocinas{cocinaCaliente()};
    const std::vector<EstacionCaja> cajas{cajaPrincipal()};
    struct Caso {
        const char* nombre;
        ValoresEmpleadoForm v;
        // Compared as dumped text, so an extra key, a missing key or an empty list in place of an
        // absent one fails the row.
        Json esperado;
    };
    std::vector<Caso> casos;
    {
        auto v = con({UserRole::cocinero});
        v.idCocina = u"k1"_s;
        casos.push_back({"cook with a station takes the station's lists", v,
                         Json{{"id_cocina", "k1"},
                              {"nombre_cocina", "Cocina Caliente"},
                              {"todo_el_menu", false},
                              {"categorias", {"tacos"}},
                              {"productos", {"p1", "p2"}},
                              {"puede_crear_domicilio", true},
                              {"puede_recibir_notificaciones_app", true}}});
    }
    {
        // The id gone matches no station in cocinas, so there are no lists to copy. The map keeps
        // the id, leaves the name empty and opens the whole menu instead of leaving the cook with
        // nothing to prepare.
        auto v = con({UserRole::cocinero});
        v.idCocina = u"gone"_s;
        casos.push_back({"a deleted station keeps its id with the whole menu", v,
                         Json{{"id_cocina", "gone"},
                              {"nombre_cocina", ""},
                              {"todo_el_menu", true},
                              {"categorias", Json::array()},
                              {"productos", Json::array()},
                              {"puede_crear_domicilio", true},
                              {"puede_recibir_notificaciones_app", true}}});
    }
    {
        // Two rules meet here. The cook has no kitchen station, so bebidas and p9 are dropped for
        // the whole menu and no id_cocina is written; the cashier role still adds the cash station
        // with its name looked up from c1.
        auto v = con({UserRole::cocinero, UserRole::cajero});
        v.catalogoPersonalizado = true;
        v.categorias = {u"bebidas"_s};
        v.productos = {u"p9"_s};
        v.idCaja = u"c1"_s;
        casos.push_back({"cook without a station: whole menu wins over the catalogue; cash station after", v,
                         Json{{"todo_el_menu", true},
                              {"categorias", Json::array()},
                              {"productos", Json::array()},
                              {"id_caja", "c1"},
                              {"nombre_caja", "Caja Principal"},
                              {"puede_crear_domicilio", true},
                              {"puede_recibir_notificaciones_app", true}}});
    }
    {
        // A kiosk gets no catalogue or station keys. Switching home delivery off also shows that
        // this flag follows the form instead of being fixed at true.
        auto v = con({UserRole::autoservicio});
        v.mesaId = u"m4"_s;
        v.mesaNombre = u"Mesa 4"_s;
        v.puedeCrearPedidosDomicilio = false;
        casos.push_back({"kiosk saves only its table", v,
                         Json{{"mesaId", "m4"},
                              {"mesaNombre", "Mesa 4"},
                              {"puede_crear_domicilio", false},
                              {"puede_recibir_notificaciones_app", true}}});
    }
    // With no table chosen both table keys are left out altogether; they are not written as empty
    // strings.
    casos.push_back({"kiosk with its table cleared", con({UserRole::autoservicio}),
                     Json{{"puede_crear_domicilio", true}, {"puede_recibir_notificaciones_app", true}}});
    {
        auto v = con({UserRole::mesero});
        v.catalogoPersonalizado = true;
        v.categorias = {u"bebidas"_s};
        v.productos = {u"p9"_s};
        casos.push_back({"restricted catalogue keeps only its lists", v,
                         Json{{"catalogo_personalizado", true},
                              {"categorias", {"bebidas"}},
                              {"productos", {"p9"}},
                              {"puede_crear_domicilio", true},
                              {"puede_recibir_notificaciones_app", true}}});
    }
    {
        // The id c1 does exist in cajas, so its absence from the result comes from the admin role,
        // even though cashier is listed first.
        auto v = con({UserRole::cajero, UserRole::admin});
        v.idCaja = u"c1"_s;
        casos.push_back({"an administrator never keeps a cash station", v,
                         Json{{"puede_crear_domicilio", true}, {"puede_recibir_notificaciones_app", true}}});
    }
    {
        // A waiter may hold a cash station too. As with a deleted kitchen, an id that is not found
        // is kept and only its name is empty.
        auto v = con({UserRole::mesero});
        v.idCaja = u"gone"_s;
        v.puedeRecibirNotificacionesApp = false;
        casos.push_back({"unknown cash station keeps its id with an empty name", v,
                         Json{{"id_caja", "gone"},
                              {"nombre_caja", ""},
                              {"puede_crear_domicilio", true},
                              {"puede_recibir_notificaciones_app", false}}});
    }
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Every row gets the same station lists, so a map without station keys reflects the form
        // values and not an empty list.
        const Json f = componerFiltroKds(caso.v, cocinas, cajas);
        EXPECT_EQ(f.dump(), caso.esperado.dump());
    }
}

// Runs both resolvers on each row, so a row also proves that the other printer is not set by
// accident. The order tested is station first, then the chosen id, then the stored address, then
// the first network printer.
TEST(EmpleadoFormReglas, KitchenAndPortablePrinterResolution) {
    const std::vector<EstacionCocina> cocinas{cocinaCaliente()};
    const std::vector<EstacionCaja> cajas{cajaPrincipal()};
    // The USB printer comes first on purpose: a fallback that took the first entry of any type
    // would return usb1 instead of red1. The address ending in 9300 belongs to red2, which makes
    // an address match distinct from that fallback.
    const std::vector<PrinterConfig> conocidas{impresora(u"usb1"_s, u"USB"_s, u"usb:1"_s, PrinterType::usb),
                                               impresora(u"red1"_s, u"Barra"_s, u"127.0.0.1:9200"_s),
                                               impresora(u"red2"_s, u"Caja y Cocina"_s, u"127.0.0.1:9300"_s)};
    domain::Empleado guardado;
    // Both stored printers have ids that conocidas lacks, but share the address of red2, like a
    // printer that was registered again under a new id.
    guardado.impresora = impresora(u"viejo"_s, u"Vieja"_s, u"127.0.0.1:9300"_s);
    guardado.impresoraCocina = impresora(u"viejoK"_s, u"ViejaK"_s, u"127.0.0.1:9300"_s);
    struct Caso {
        const char* nombre;
        ValoresEmpleadoForm v;
        // Holds the stored employee when editing; nullopt stands for a new one, which has no
        // stored address to search by.
        std::optional<domain::Empleado> editado;
        // Expected printer ids, where an empty optional means that no printer may be returned.
        std::optional<QString> cocina;
        std::optional<QString> portatil;
    };
    std::vector<Caso> casos;
    {
        // The form also names red1 with the kitchen switch on, yet the station's pk is expected: a
        // station outranks the printer picked by hand.
        auto v = con({UserRole::cocinero});
        v.idCocina = u"k1"_s;
        v.cocinaActiva = true;
        v.idImpresoraCocina = u"red1"_s;
        casos.push_back({"cook with a station prints on the station's printer", v, std::nullopt, u"pk"_s, {}});
    }
    {
        auto v = con({UserRole::cocinero});
        v.idCocina = u"gone"_s;
        casos.push_back({"a station that is gone prints nowhere", v, std::nullopt, {}, {}});
    }
    {
        auto v = con({UserRole::cocinero});
        v.cocinaActiva = true;
        v.idImpresoraCocina = u"red1"_s;
        casos.push_back({"cook without a station: the chosen printer", v, std::nullopt, u"red1"_s, {}});
    }
    {
        // Traced for the kitchen: viejoK is not a known id, the stored impresoraCocina has the
        // address ending in 9300, and red2 has the same one. Falling through to the first network
        // printer would give red1, so red2 proves the address step ran.
        auto v = con({UserRole::cocinero, UserRole::mesero});
        v.cocinaActiva = true;
        v.idImpresoraCocina = u"viejoK"_s;
        v.portatilActiva = true;
        v.idImpresoraPortatil = u"viejo"_s;
        casos.push_back(
            {"printers no longer known by id are found by the stored address", v, guardado, u"red2"_s, u"red2"_s});
    }
    {
        // There is no stored employee here, so after the id nadie fails the search goes to the
        // first network printer, passing over usb1.
        auto v = con({UserRole::mesero});
        v.portatilActiva = true;
        v.idImpresoraPortatil = u"nadie"_s;
        casos.push_back({"no match by id or address: the first network printer", v, std::nullopt, {}, u"red1"_s});
    }
    {
        // The id red1 is valid and known, so the switch alone decides the empty result.
        auto v = con({UserRole::mesero});
        v.portatilActiva = false;
        v.idImpresoraPortatil = u"red1"_s;
        casos.push_back({"portable switch off: none", v, std::nullopt, {}, {}});
    }
    {
        // Both routes to a printer are offered, the chosen red1 and the cash station c1, and the
        // admin role closes both.
        auto v = con({UserRole::cajero, UserRole::admin});
        v.portatilActiva = true;
        v.idImpresoraPortatil = u"red1"_s;
        v.idCaja = u"c1"_s;
        casos.push_back({"an administrator never keeps a portable printer", v, std::nullopt, {}, {}});
    }
    {
        auto v = con({UserRole::mesero});
        v.idCaja = u"c1"_s;
        v.portatilActiva = true;
        v.idImpresoraPortatil = u"red1"_s;
        casos.push_back({"a cash station gives its own printer", v, std::nullopt, {}, u"pc"_s});
    }
    {
        // Once a cash station id is set, the hand-picked red1 is not used as a fallback, even when
        // that station cannot be found.
        auto v = con({UserRole::mesero});
        v.idCaja = u"gone"_s;
        v.portatilActiva = true;
        v.idImpresoraPortatil = u"red1"_s;
        casos.push_back({"an unknown cash station gives no printer", v, std::nullopt, {}, {}});
    }
    {
        auto v = con({UserRole::cocinero});
        v.portatilActiva = true;
        v.idImpresoraPortatil = u"red1"_s;
        casos.push_back({"cook only: no portable printer", v, std::nullopt, {}, {}});
    }
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The edited employee is passed to both resolvers because each one has its own stored
        // printer to compare addresses with.
        const auto k = resolverImpresoraCocina(caso.v, cocinas, conocidas, caso.editado);
        const auto p = resolverImpresoraPortatil(caso.v, cajas, conocidas, caso.editado);
        // Reduces the printer to its id while keeping the empty case, so one comparison covers
        // both the wrong printer and a printer where none was expected.
        EXPECT_EQ(k ? std::optional(k->id) : std::nullopt, caso.cocina);
        EXPECT_EQ(p ? std::optional(p->id) : std::nullopt, caso.portatil);
        // The role is checked only for a printer that did not come from a station; for one that
        // did, this test makes no claim about the role.
        if (k && !caso.v.idCocina) {
            EXPECT_EQ(k->role, domain::PrinterRole::cocina);
        }
        if (p && !caso.v.idCaja) {
            EXPECT_EQ(p->role, domain::PrinterRole::cajero);
        }
    }
}

// Covers the two ways the form opens: a new employee started from a name and phone already at
// hand, and a stored cook whose printer has to be placed under the right switch.
TEST(EmpleadoFormReglas, PrefillRules) {
    struct Caso {
        const char* nombre;
        QString nombreInicial;
        QString telefonoInicial;
        QString nombreEsperado;
        QString telefonoEsperado;
    };
    // The phone loses its separators and country code: +52 55-1234-5678 becomes 5512345678, while
    // a short 12 34 is kept as 1234 for the field check to refuse. Clientela Ruiz begins with the
    // placeholder word and still stays, so a plain prefix test would be wrong.
    const std::vector<Caso> casos{
        {"placeholder customer", u"Cliente 7"_s, u"+52 55-1234-5678"_s, u""_s, u"5512345678"_s},
        {"the word alone, any case", u"  CLIENTE "_s, u"12 34"_s, u""_s, u"1234"_s},
        {"a real name stays", u"Clientela Ruiz"_s, u"5512345678"_s, u"Clientela Ruiz"_s, u"5512345678"_s},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const auto v = valoresIniciales(std::nullopt, caso.nombreInicial, caso.telefonoInicial);
        EXPECT_EQ(v.nombre, caso.nombreEsperado);
        EXPECT_EQ(v.telefono, caso.telefonoEsperado);
        // A new employee opens as a waiter working days 1 to 6, Monday to Saturday, with
        // attendance control off.
        EXPECT_EQ(v.roles, std::vector<UserRole>{UserRole::mesero});
        EXPECT_EQ(v.diasLaborales, (std::vector<int>{1, 2, 3, 4, 5, 6}));
        EXPECT_FALSE(v.controlAsistenciaActivo);
    }

    // A cook whose only printer is stored on the cash side: it becomes the kitchen printer.
    domain::Empleado cocinero;
    cocinero.id = u"e1"_s;
    cocinero.nombre = u"Rogelio"_s;
    cocinero.rol = UserRole::cocinero;
    cocinero.roles = {UserRole::cocinero};
    // Only impresora is filled; impresoraCocina stays empty, which is what makes the form look on
    // the cash side.
    cocinero.impresora = impresora(u"red1"_s, u"Barra"_s, u"127.0.0.1:9200"_s);
    auto v = valoresIniciales(cocinero, {}, {});
    EXPECT_TRUE(v.cocinaActiva);
    EXPECT_EQ(v.idImpresoraCocina, std::optional(u"red1"_s));
    EXPECT_FALSE(v.portatilActiva) << "cook only";
    EXPECT_EQ(v.idImpresoraPortatil, std::nullopt);
    // Adding a selling role to the same record changes only the portable side: red1, until now
    // used for the kitchen alone, is offered there as well.
    cocinero.roles = {UserRole::cocinero, UserRole::cajero};
    v = valoresIniciales(cocinero, {}, {});
    EXPECT_TRUE(v.portatilActiva) << "a cook who also sells keeps the portable printer";
    EXPECT_EQ(v.idImpresoraPortatil, std::optional(u"red1"_s));
}

// The salary travels as text in the form and as a number in the record, so the trip there and back
// must not alter an amount nobody edited.
TEST(EmpleadoFormReglas, StoredSalaryRoundTripsUntouched) {
    domain::Empleado e;
    e.id = u"e1"_s;
    e.sueldoBase = 1234.56;
    auto v = valoresIniciales(e, {}, {});
    EXPECT_EQ(v.sueldo, u"1234.56"_s) << "shown to the centavo";
    EXPECT_DOUBLE_EQ(sueldoAGuardar(v, e), 1234.56);
    e.sueldoBase = 1500.0;
    v = valoresIniciales(e, {}, {});
    // A whole amount is shown without decimals, so 1500.0 reads 1500 and not 1500.00.
    EXPECT_EQ(v.sueldo, u"1500"_s);
    v.sueldo = u"10.50"_s;
    EXPECT_DOUBLE_EQ(sueldoAGuardar(v, e), 10.50);
    // One centavo is the smallest amount two decimals can hold; it must not be taken for an empty
    // field or rounded to zero.
    v.sueldo = u"0.01"_s;
    EXPECT_DOUBLE_EQ(sueldoAGuardar(v, e), 0.01);
    v.sueldo.clear();
    EXPECT_DOUBLE_EQ(sueldoAGuardar(v, e), 1500.0) << "a cleared field keeps the current salary";
    // With neither text nor a stored employee to fall back on, the salary is zero.
    EXPECT_DOUBLE_EQ(sueldoAGuardar(ValoresEmpleadoForm{}, std::nullopt), 0.0);
    // The third decimal is cut off, not rounded up: 12.345 gives 12.34. Text is kept up to the
    // first character that does not fit, so 25a gives 25 and abc gives nothing.
    EXPECT_EQ(recortarSueldo(u"12.345"_s), u"12.34"_s);
    EXPECT_EQ(recortarSueldo(u"25a"_s), u"25"_s);
    EXPECT_EQ(recortarSueldo(u"abc"_s), u""_s);
}

// These functions change the form values in place once stations and printers are known. New
// employees get preselected choices; edited ones have their stored printers matched against the
// known list.
TEST(EmpleadoFormReglas, StartingChoicesAfterTheStationsLoad) {
    const std::vector<PrinterConfig> conocidas{impresora(u"usb1"_s, u"USB"_s, u"usb:1"_s, PrinterType::usb),
                                               impresora(u"red1"_s, u"Barra"_s, u"127.0.0.1:9200"_s)};
    // A new cook: first kitchen and the network printer in the kitchen.
    auto v = con({UserRole::cocinero});
    // The station is chosen before the printer, and the cook still gets red1 as the kitchen
    // printer id along with the station.
    elegirEstacionesPorDefecto(v, {cocinaCaliente()});
    preseleccionarImpresoraRed(v, conocidas);
    EXPECT_EQ(v.idCocina, std::optional(u"k1"_s));
    EXPECT_TRUE(v.cocinaActiva);
    EXPECT_EQ(v.idImpresoraCocina, std::optional(u"red1"_s));
    EXPECT_FALSE(v.portatilActiva);
    // A new waiter: portable on, the kitchen id set too (its switch unchanged).
    v = con({UserRole::mesero});
    preseleccionarImpresoraRed(v, conocidas);
    EXPECT_TRUE(v.portatilActiva);
    EXPECT_EQ(v.idImpresoraPortatil, std::optional(u"red1"_s));
    EXPECT_EQ(v.idImpresoraCocina, std::optional(u"red1"_s));
    EXPECT_FALSE(v.cocinaActiva);
    // An administrator's cash station is cleared.
    v = con({UserRole::admin, UserRole::cajero});
    v.idCaja = u"c1"_s;
    // No kitchens are passed, so clearing the administrator's cash station does not depend on any
    // having loaded.
    elegirEstacionesPorDefecto(v, {});
    EXPECT_EQ(v.idCaja, std::nullopt);

    // Editing: stored printers found again by address, else switched off.
    domain::Empleado e;
    e.rol = UserRole::mesero;
    e.roles = {UserRole::mesero};
    e.impresora = impresora(u"viejo"_s, u"Vieja"_s, u"127.0.0.1:9200"_s);
    v = valoresIniciales(e, {}, {});
    // Follows valoresIniciales, which fills in the stored printer. The id viejo is unknown, but
    // its address ending in 9200 belongs to red1, so the form now points to red1.
    reidentificarImpresoras(v, e, conocidas);
    EXPECT_TRUE(v.portatilActiva);
    EXPECT_EQ(v.idImpresoraPortatil, std::optional(u"red1"_s));
    // No known printer has the address ending in 9999. Here the switch goes off and the id is
    // cleared, unlike when resolving for a save, where the first network printer would step in.
    e.impresora = impresora(u"viejo"_s, u"Vieja"_s, u"127.0.0.1:9999"_s);
    v = valoresIniciales(e, {}, {});
    reidentificarImpresoras(v, e, conocidas);
    EXPECT_FALSE(v.portatilActiva);
    EXPECT_EQ(v.idImpresoraPortatil, std::nullopt);
}

// Each check returns the message to show, or an empty text when the field is fine. An expected
// value of {} is a null QString, which Qt compares as equal to an empty one.
TEST(EmpleadoFormReglas, FieldChecks) {
    struct Caso {
        const char* nombre;
        QString mensaje;
        QString esperado;
    };
    // The flag of validarPin tells whether a PIN is already stored, which is what lets an empty
    // field pass. The flag of validarPinErp tells whether ERP access is on: when off even a single
    // digit passes, and when on an empty field is still accepted.
    const std::vector<Caso> casos{
        {"empty name", validarNombre(u"   "_s), u"Ingresa el nombre"_s},
        {"name", validarNombre(u"Ana"_s), {}},
        {"empty phone", validarTelefono({}), u"Ingresa el número telefónico real (10 dígitos)"_s},
        {"short phone", validarTelefono(u"55123"_s), u"El teléfono debe tener exactamente 10 dígitos"_s},
        {"phone", validarTelefono(u"5512345678"_s), {}},
        {"five digits", validarPin(u"12345"_s, false), u"Ingresa un PIN de 6 dígitos"_s},
        {"no PIN for a new one", validarPin({}, false), u"Ingresa un PIN de 6 dígitos"_s},
        {"empty keeps a stored PIN", validarPin({}, true), {}},
        {"six digits", validarPin(u"482915"_s, false), {}},
        {"ERP PIN short", validarPinErp(u"123"_s, true), u"Ingresa un PIN de ERP de 6 dígitos"_s},
        {"ERP PIN empty", validarPinErp({}, true), {}},
        {"ERP off", validarPinErp(u"1"_s, false), {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EXPECT_EQ(caso.mensaje, caso.esperado);
    }
}

// Checks the short mark shown beside a station, the longer printer line, and the rest-day summary,
// including their empty forms.
TEST(EmpleadoFormReglas, PrinterMarksLinesAndRestDays) {
    EstacionCocina k = cocinaCaliente();
    EXPECT_EQ(marcaImpresoras(k), u" [🖨️ Comandas]"_s);
    EXPECT_EQ(lineaImpresoras(k, true), u"Impresora(s): Comandas (NETWORK)"_s);
    // A second printer turns the mark from a name into a count, while the line goes on naming each
    // printer with its type.
    k.impresoras.push_back(impresora(u"pk2"_s, u"Barra"_s, u"usb:2"_s, PrinterType::usb));
    EXPECT_EQ(marcaImpresoras(k), u" [🖨️ 2 imp.]"_s);
    EXPECT_EQ(lineaImpresoras(k, true), u"Impresora(s): Comandas (NETWORK), Barra (USB)"_s);
    // Both ids are now listed as switched off, though the printers remain in the station. The mark
    // disappears and the line reports two in reserve instead of saying that there is no printer.
    k.impresorasApagadas = {u"pk"_s, u"pk2"_s};
    EXPECT_EQ(marcaImpresoras(k), u""_s);
    EXPECT_EQ(lineaImpresoras(k, true), u"Impresoras: 2 en respaldo (apagadas)"_s);
    EstacionCaja sin;
    // The second argument selects the wording for a station without printers: true for a kitchen,
    // which can work from its screen, false for a cash station.
    EXPECT_EQ(lineaImpresoras(sin, false), u"Impresora: Sin impresora fija asignada"_s);
    EXPECT_EQ(lineaImpresoras(EstacionCocina{}, true), u"Impresora: Sin impresión física (Solo pantalla KDS)"_s);

    // The list holds working days, 1 for Monday to 7 for Sunday, and the text names those missing
    // from it: 1 to 6 leaves Dom.
    EXPECT_EQ(resumenDescanso({1, 2, 3, 4, 5, 6}), u"Descanso asignado: Dom (no marcan falta ni quitan bono)"_s);
    // Sunday is put first to show that the order of the list does not matter, only which days it
    // holds.
    EXPECT_EQ(resumenDescanso({7, 1, 2, 3, 4, 5, 6}),
              u"Sin día de descanso asignado: todos los días contarán como laborales."_s);
    EXPECT_EQ(resumenDescanso({}),
              u"Descanso asignado: Lun, Mar, Mié, Jue, Vie, Sáb, Dom (no marcan falta ni quitan bono)"_s);
}

// Fills the record with data the form does not edit, changes one field and checks that the rebuilt
// employee still carries the rest. A field that construirEmpleado forgot to copy would be wiped by
// an ordinary edit.
TEST(EmpleadoFormReglas, RecordBuiltForAnEditKeepsWhatTheFormDoesNotTouch) {
    domain::Empleado e;
    e.id = u"e1"_s;
    e.nombre = u"Rosa"_s;
    e.rol = UserRole::cajero;
    e.roles = {UserRole::cajero};
    e.tienePinAcceso = true;
    e.estadoAcceso = false;
    e.idGrupo = u"g1"_s;
    e.descuentoPrestamoSemanal = 150.5;
    e.huellaTemplate = u"0077"_s;
    e.creadoEn = QDateTime(QDate(2026, 1, 5), QTime(9, 0));
    auto v = valoresIniciales(e, {}, {});
    v.telefono = u"5512345678"_s;
    ContextoGuardado c;
    c.id = e.id;
    // The save time differs from the stored creation date, so the later check on creadoEn would
    // fail if an edit stamped the record as newly created.
    c.ahora = QDateTime::currentDateTime();
    const auto r = construirEmpleado(v, e, c);
    EXPECT_EQ(r.pinAcceso, std::nullopt) << "an empty PIN field sends no PIN";
    EXPECT_TRUE(r.tienePinAcceso);
    EXPECT_FALSE(r.estadoAcceso);
    EXPECT_EQ(r.idGrupo, std::optional(u"g1"_s));
    EXPECT_DOUBLE_EQ(r.descuentoPrestamoSemanal, 150.5);
    EXPECT_EQ(r.huellaTemplate, std::optional(u"0077"_s)) << "a stored template the form did not change stays";
    EXPECT_EQ(r.creadoEn, e.creadoEn);
    EXPECT_EQ(r.telefono, std::optional(u"5512345678"_s));
}

} // namespace
} // namespace korvel::ui
