/*
 * Checks how sales charged together come to share one customer, and what the cashier is told about
 * cash for the driver. Phones and ids are first reduced to keys; the keys decide whether the group
 * has exactly one customer, and that customer goes through an injected linking callback to the
 * sales that lack one. The fixture records those calls, so the order of linking can be compared as
 * well as the returned copies. The driver notice is tested apart, as a table of amounts against
 * tone, title and full text.
 */
#include "app/presentation/providers/cobro/cobro_agrupado_helper.h"
#include "app/presentation/screens/cobro/controllers/cobro_split_manager.h"
#include "tests/presentation/cobro/cobro_fixtures.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace korvel::ui {
namespace {

using domain::Venta;
using namespace korvel::test::cobro;

// Null leaves a field unset, which is not the same input as a blank or digitless text such as "  "
// or "()". The helper must treat both as missing, so the tests need to build each form.
Venta con(const QString& id, const char* telefono = nullptr, const char* idCliente = nullptr,
          const char* nombre = nullptr) {
    Venta v = venta(id, 100, 100);
    if (telefono) {
        v.telefonoCliente = QString::fromUtf8(telefono);
    }
    if (idCliente) {
        v.idCliente = QString::fromUtf8(idCliente);
    }
    if (nombre) {
        v.nombreClienteMostrador = QString::fromUtf8(nombre);
    }
    return v;
}

TEST(CobroAgrupadoHelperTest, PhonesKeysAndIdentification) {
    // Only digits count and the last ten win: "0052 1 55 1234 5678" has fifteen digits and ends as
    // 5512345678. A shorter number passes as it is, like 1234, and a text without digits gives no
    // phone at all.
    const struct {
        const char* entrada;
        const char* salida;
    } telefonos[] = {{"+52 (55) 1234-5678", "5512345678"},
                     {"55 0000 0000", "5500000000"},
                     {"12-34", "1234"},
                     {"sin número", nullptr},
                     {"", nullptr},
                     {"0052 1 55 1234 5678", "5512345678"}};
    for (const auto& t : telefonos) {
        const auto r = CobroAgrupadoHelper::normalizarTelefono10(QString::fromUtf8(t.entrada));
        EXPECT_EQ(r, t.salida ? std::optional<QString>(QString::fromUtf8(t.salida)) : std::nullopt) << t.entrada;
    }
    EXPECT_EQ(CobroAgrupadoHelper::normalizarTelefono10(std::nullopt), std::nullopt);
    // The phone outranks the id when a sale has both. A phone without digits, such as "--", falls
    // back to the trimmed id, and a name alone gives no key because two customers can share it.
    EXPECT_EQ(CobroAgrupadoHelper::claveCliente(con("a", "55 1234 5678", "c1")), QStringLiteral("tel:5512345678"));
    EXPECT_EQ(CobroAgrupadoHelper::claveCliente(con("a", "--", " c1 ")), QStringLiteral("id:c1"));
    EXPECT_EQ(CobroAgrupadoHelper::claveCliente(con("a", nullptr, nullptr, "Juan")), std::nullopt);
    EXPECT_TRUE(CobroAgrupadoHelper::estaIdentificada(con("a", nullptr, "c1")));
    EXPECT_FALSE(CobroAgrupadoHelper::estaIdentificada(con("a", "()", "  ", "Juan")));
}

// One call to the linking callback, with its arguments as received. The optionals stay optional so
// that a test can tell an unset value from an empty one.
struct Vinculacion {
    QString idVenta;
    std::optional<QString> idCliente;
    std::optional<QString> telefono;
    std::optional<QString> nombre;
};

class PropagarTest : public ::testing::Test {
protected:
    // The callback keeps a pointer to the fixture, so it must not be called once the test has
    // ended. The answer is copied into it and returned on every call; the default stands for a
    // linking that reports no customer.
    VincularClienteAVenta vincular(std::optional<domain::ClienteVinculado> respuesta = std::nullopt) {
        return [this, respuesta](const QString& idVenta, const std::optional<QString>& idCliente,
                                 const std::optional<QString>& telefono, const std::optional<QString>& nombre) {
            llamadas.push_back({idVenta, idCliente, telefono, nombre});
            return respuesta;
        };
    }
    std::vector<Vinculacion> llamadas;
};

TEST_F(PropagarTest, OneCustomerReachesTheUnnamedSalesOnly) {
    // Only v1 is identified. v3 has a name, but a name does not identify a sale, so it is linked
    // just like the empty v2.
    const Venta principal = con("v1", "55 0000 0000", nullptr, " Ana ");
    const std::vector<Venta> adicionales{con("v2"), con("v3", nullptr, nullptr, "Mesa 4")};
    const auto r = CobroAgrupadoHelper::propagarIdentificacionSiAplica(adicionales, principal, vincular());
    ASSERT_EQ(llamadas.size(), 2u);
    EXPECT_EQ(llamadas[0].idVenta, "v2");
    EXPECT_EQ(llamadas[1].idVenta, "v3");
    // The callback gets the normalised phone and the trimmed name, although the main sale wrote
    // them as "55 0000 0000" and " Ana ". The main sale's own copy keeps its spelling, as the
    // check on r.principal shows.
    EXPECT_EQ(llamadas[0].telefono, QStringLiteral("5500000000"));
    EXPECT_EQ(llamadas[0].nombre, QStringLiteral("Ana"));
    EXPECT_EQ(llamadas[0].idCliente, std::nullopt);
    // The linking answered nothing: the checkout's copies still carry the group's customer.
    EXPECT_EQ(r.principal.telefonoCliente, principal.telefonoCliente);
    EXPECT_EQ(r.adicionales[0].telefonoCliente, QStringLiteral("5500000000"));
    EXPECT_EQ(r.adicionales[0].nombreClienteMostrador, QStringLiteral("Ana"));
    EXPECT_EQ(r.adicionales[1].nombreClienteMostrador, QStringLiteral("Mesa 4")); // its own name stays
}

TEST_F(PropagarTest, TheBackendsAnswerWinsAndANamedMainSaleIsLinkedTooWhenUnnamed) {
    // The identity sits in an additional sale here: v2 holds the only key, so the customer flows
    // back to the main sale as well as on to v3.
    const Venta principal = con("v1");
    const std::vector<Venta> adicionales{con("v2", nullptr, "cli-9"), con("v3")};
    const auto r = CobroAgrupadoHelper::propagarIdentificacionSiAplica(
        adicionales, principal,
        vincular(
            domain::ClienteVinculado{QStringLiteral("cli-9"), QStringLiteral("Beto"), QStringLiteral("5511112222")}));
    ASSERT_EQ(llamadas.size(), 2u);
    EXPECT_EQ(llamadas[0].idVenta, "v1"); // main sale first
    EXPECT_EQ(llamadas[1].idVenta, "v3");
    EXPECT_EQ(llamadas[0].idCliente, QStringLiteral("cli-9"));
    EXPECT_EQ(r.principal.idCliente, QStringLiteral("cli-9"));
    // The group knew only the id cli-9, so this phone and the name below can come from nowhere but
    // the callback's answer.
    EXPECT_EQ(r.principal.telefonoCliente, QStringLiteral("5511112222"));
    EXPECT_EQ(r.principal.nombreClienteMostrador, QStringLiteral("Beto"));
    EXPECT_EQ(r.adicionales[0].telefonoCliente, std::nullopt); // identified: untouched
}

TEST_F(PropagarTest, TwoCustomersOrNoneOrNothingMissingPropagateNothing) {
    // Each row stops the propagation for its own reason. Two different phones are two customers,
    // and an id against a phone also makes two keys, since nothing shows that they belong
    // together. "Juan" alone identifies nobody, "+52 55 1111 1111" equals 5511111111 so no sale
    // lacks a customer, and a single sale has nobody to pass it to.
    const struct {
        const char* caso;
        Venta principal;
        std::vector<Venta> adicionales;
    } casos[] = {
        {"dos teléfonos", con("v1", "5511111111"), {con("v2", "5522222222"), con("v3")}},
        {"id contra teléfono", con("v1", nullptr, "cli-1"), {con("v2", "5511111111"), con("v3")}},
        {"nadie identificado", con("v1"), {con("v2", nullptr, nullptr, "Juan")}},
        {"todos identificados", con("v1", "5511111111"), {con("v2", "+52 55 1111 1111")}},
        {"sin adicionales", con("v1", "5511111111"), {}},
    };
    for (const auto& c : casos) {
        // All rows share the fixture, so calls left from one row would make the next one fail.
        llamadas.clear();
        const auto r = CobroAgrupadoHelper::propagarIdentificacionSiAplica(c.adicionales, c.principal, vincular());
        EXPECT_TRUE(llamadas.empty()) << c.caso;
        EXPECT_EQ(r.principal.telefonoCliente, c.principal.telefonoCliente) << c.caso;
        // The copies must come back in the order they went in, because they are compared by
        // position.
        for (std::size_t i = 0; i < c.adicionales.size(); ++i) {
            EXPECT_EQ(r.adicionales[i].telefonoCliente, c.adicionales[i].telefonoCliente) << c.caso;
            EXPECT_EQ(r.adicionales[i].idCliente, c.adicionales[i].idCliente) << c.caso;
        }
    }
    // The same phone written two ways is one customer; earlier sales' values win, later ones fill gaps.
    const auto grupo = CobroAgrupadoHelper::resolverIdentificacionPropagable(
        {con("v1", "55 1111 1111"), con("v2", "+52 5511111111", "cli-3", "Carla"), con("v3")});
    ASSERT_TRUE(grupo.has_value());
    EXPECT_EQ(*grupo, (ClienteIdentificadoAgrupado{QStringLiteral("cli-3"), QStringLiteral("5511111111"),
                                                   QStringLiteral("Carla")}));
}

TEST_F(PropagarTest, ALinkingFailureReachesTheCaller) {
    // The return type has to be written out: with only a throw in the body it would be deduced as
    // void, which does not fit the callback.
    const VincularClienteAVenta falla = [](const QString&, const std::optional<QString>&, const std::optional<QString>&,
                                           const std::optional<QString>&) -> std::optional<domain::ClienteVinculado> {
        throw std::runtime_error("sin red");
    };
    // The main sale is identified and v2 is not, so the callback is certain to run. Its exception
    // must come out unchanged instead of turning into a sale that looks linked.
    EXPECT_THROW(CobroAgrupadoHelper::propagarIdentificacionSiAplica({con("v2")}, con("v1", "5511111111"), falla),
                 std::runtime_error);
}

TEST(CobroSplitManagerTest, DriverNoticeEveryBranch) {
    using Tono = AvisoRepartidor::Tono;
    const QString ambar = QStringLiteral("ATENCIÓN CAJERO");
    const QString verde = QStringLiteral("ATENCIÓN CAJERO · SOLO COMIDA POR TRANSFERENCIA");
    // With 210 of food and 40 of delivery, 100 typed leaves 110 of food, and the driver collects
    // 110 + 40 = 150. Typing 230 covers the food and 20 of the delivery, so 20 is handed over and
    // 20 collected. Typing nothing counts as paying the whole 250, not as paying zero.
    const struct {
        const char* caso;
        // Filled by position, so reordering the fields of this type would silently change what the
        // rows mean. When the first two amounts are unset, the food is taken from the total less
        // the delivery: 290 - 40 = 250, of which 150 leaves 100.
        DatosAvisoRepartidor datos;
        // Green belongs to the rows that charge the food only. There the till pays out just what
        // points covered: 10 of a 40 delivery in one row, and in the last one 40 although the
        // points are worth 60, since the delivery is the ceiling.
        Tono tono;
        const char* texto;
    } casos[] = {
        {"transfirió parte de la comida",
         {210.0, 40.0, false, 40, 0, 100, 250},
         Tono::ambar,
         "El cliente solo transfirió $100.00 de $210.00 de la comida.\n• Debes COBRARLE $110.00 en EFECTIVO al "
         "repartidor en caja por el restante de la comida.\n• El repartidor cobrará $150.00 ($110.00 comida + $40.00 "
         "envío) al cliente en el domicilio."},
        {"parte de la comida, con puntos",
         {210.0, 30.0, false, 40, 10, 100, 240},
         Tono::ambar,
         "El cliente solo transfirió $100.00 de $210.00 de la comida.\n• Debes COBRARLE $110.00 en EFECTIVO al "
         "repartidor en caja por el restante de la comida (y entregar $10.00 cubiertos con puntos).\n• El repartidor "
         "cobrará $140.00 ($110.00 comida + $30.00 envío) al cliente en el domicilio."},
        {"cubrió parte del envío",
         {210.0, 40.0, false, 40, 0, 230, 250},
         Tono::ambar,
         "El cliente cubrió $20.00 del envío.\n• Debes ENTREGARLE $20.00 en EFECTIVO de la caja al repartidor.\n• El "
         "repartidor cobrará los $20.00 restantes de envío al cliente en el domicilio."},
        {"pagó todo",
         {210.0, 40.0, false, 40, 0, 250, 250},
         Tono::ambar,
         "El cliente pagó el pedido y el envío pendientes.\n• Debes ENTREGARLE $40.00 en EFECTIVO de la caja al "
         "repartidor.\n• El cliente no pagará nada en el domicilio."},
        {"nada tecleado: pago completo",
         {210.0, 40.0, false, 40, 0, 0, 250},
         Tono::ambar,
         "El cliente pagó el pedido y el envío pendientes.\n• Debes ENTREGARLE $40.00 en EFECTIVO de la caja al "
         "repartidor.\n• El cliente no pagará nada en el domicilio."},
        {"pagó todo, con puntos",
         {0.0, 30.0, false, 40, 10, 30, 30},
         Tono::ambar,
         "El cliente pagó el pedido y el envío pendientes (incluyendo puntos).\n• Debes ENTREGARLE $40.00 en EFECTIVO "
         "de la caja al repartidor.\n• El cliente no pagará nada en el domicilio."},
        {"solo la comida por tarjeta",
         {200.0, 40.0, false, 40, 0, 200, 240},
         Tono::ambar,
         "El cliente cubrió la comida pendiente ($200.00).\n• No debes entregarle dinero de caja al repartidor.\n• El "
         "repartidor cobrará sus $40.00 de envío en efectivo directamente al cliente al entregar."},
        {"compuesto: sin reparto",
         {std::nullopt, std::nullopt, false, 40, 0, 150, 290},
         Tono::ambar,
         "El cliente solo transfirió $150.00 de $250.00 de la comida.\n• Debes COBRARLE $100.00 en EFECTIVO al "
         "repartidor en caja por el restante de la comida.\n• El repartidor cobrará $140.00 ($100.00 comida + $40.00 "
         "envío) al cliente en el domicilio."},
        {"solo comida, nada tecleado",
         {210.0, 40.0, true, 40, 0, 0, 210},
         Tono::verde,
         "El cliente transfiere únicamente lo de la comida ($210.00).\n• NO debes entregarle dinero de caja al "
         "repartidor (sin salida de caja).\n• El repartidor cobrará sus $40.00 de envío en efectivo directamente al "
         "cliente al entregar."},
        {"solo comida, abono",
         {210.0, 40.0, true, 40, 0, 150, 210},
         Tono::verde,
         "El cliente abona $150.00 de $210.00 de la comida.\n• NO debes entregarle dinero de caja al repartidor (sin "
         "salida de caja por envío).\n• El repartidor cobrará $100.00 ($60.00 restante comida + $40.00 envío) al "
         "cliente."},
        {"solo comida, abono con puntos",
         {210.0, 30.0, true, 40, 10, 150, 210},
         Tono::verde,
         "El cliente abona $150.00 de $210.00 de la comida.\n• Debes ENTREGARLE $10.00 en EFECTIVO de caja al "
         "repartidor (cubiertos con puntos).\n• El repartidor cobrará $90.00 ($60.00 restante comida + $30.00 envío) "
         "al cliente."},
        {"solo comida, envío cubierto con puntos",
         {0.0, 0.0, true, 40, 60, 0, 0},
         Tono::verde,
         "El cliente transfiere únicamente lo de la comida ($0.00).\n• Debes ENTREGARLE $40.00 en EFECTIVO de caja al "
         "repartidor (envío cubierto con puntos).\n• El cliente no pagará envío en efectivo en el domicilio."},
    };
    for (const auto& c : casos) {
        const AvisoRepartidor aviso = CobroSplitManager::buildAvisoRepartidor(c.datos);
        EXPECT_EQ(aviso.tono, c.tono) << c.caso;
        EXPECT_EQ(aviso.titulo, c.tono == Tono::verde ? verde : ambar) << c.caso;
        // The whole text is compared, line breaks and bullets included, so any change of wording
        // has to be made in the table too.
        EXPECT_EQ(aviso.texto, QString::fromUtf8(c.texto)) << c.caso;
    }
}

} // namespace
} // namespace korvel::ui
