// The directory's rules as tables: the WhatsApp and phone addresses built from written phones, the credit texts,
// the search over name, contact, phone and RFC, the totals in centavos and the form's credit days.

#include "app/core/utils/enlaces_externos.h"
#include "app/core/utils/montos.h"
#include "app/presentation/screens/erp/proveedores/proveedores_reglas.h"
#include "tests/presentation/erp/proveedores/fake_proveedores_repository.h"

#include <gtest/gtest.h>

namespace korvel::ui::erp {
namespace {

using domain::Proveedor;

// One written phone with the two complete addresses it must produce, compared as whole strings.
struct CasoTelefono {
    const char* escrito;
    const char* whatsapp;
    const char* llamada;
};

// Each row runs as its own test, so one bad phone doesn't hide the others.
class DireccionesTelefono : public ::testing::TestWithParam<CasoTelefono> {};

TEST_P(DireccionesTelefono, SeArmanDeLosDigitosDelTelefono) {
    const auto& c = GetParam();
    const QString escrito = QString::fromUtf8(c.escrito);
    const QUrl whatsapp = direccionWhatsApp(core::EnlacesExternos{}, escrito);
    const QUrl llamada = direccionLlamada(escrito);
    EXPECT_EQ(whatsapp.toString(), QString::fromUtf8(c.whatsapp)) << c.escrito;
    EXPECT_EQ(llamada.toString(), QString::fromUtf8(c.llamada)) << c.escrito;
}

// Only the WhatsApp address gets the country prefix, and only for ten digits: "(55) 1234-5678"
// gives 5512345678, then 525512345678. Twelve digits that already start with 52 aren't prefixed
// again, and eight digits go out as they are. The tel: address keeps just the written digits, so
// it gains no prefix.
INSTANTIATE_TEST_SUITE_P(
    Proveedores, DireccionesTelefono,
    ::testing::Values(CasoTelefono{"(55) 1234-5678", "https://wa.me/525512345678?text=", "tel:5512345678"},
                      CasoTelefono{"55 1234 5678", "https://wa.me/525512345678?text=", "tel:5512345678"},
                      CasoTelefono{"+52 55 1234 5678", "https://wa.me/525512345678?text=", "tel:525512345678"},
                      CasoTelefono{"1234-5678", "https://wa.me/12345678?text=", "tel:12345678"},
                      CasoTelefono{"sin número", "", ""}));

// Credit starts at one day: -5 and 0 both read as cash. There is no singular form, so 1 gives "1
// días de crédito" and a change of wording has to change this row too.
TEST(TextosCredito, ContadoBajoUnDiaYCreditoDesdeUno) {
    const std::vector<std::tuple<int, const char*, const char*>> casos = {
        {-5, "Contado", "Contado inmediato"},
        {0, "Contado", "Contado inmediato"},
        {1, "Crédito 1d", "1 días de crédito"},
        {15, "Crédito 15d", "15 días de crédito"},
    };
    for (const auto& [dias, insignia, condicion] : casos) {
        EXPECT_EQ(textoCredito(dias), QString::fromUtf8(insignia)) << dias;
        EXPECT_EQ(textoCondicion(dias), QString::fromUtf8(condicion)) << dias;
    }
}

// The query is trimmed and matched as a piece of one field: " pol " finds "Hielo Polar", and "1234
// 56" matches the phone as written, inner space included. Email and notes are filled in just to
// prove they aren't searched: "hielo.mx" and "martes" find nothing.
TEST(BusquedaProveedores, BuscaEnNombreContactoTelefonoYRfcSinDistinguirMayusculas) {
    Proveedor hielo = test::proveedorDe("1", "n", "Hielo Polar");
    hielo.contactoNombre = QStringLiteral("Doña Lupe");
    hielo.telefono = QStringLiteral("55 1234 5678");
    hielo.rfc = QStringLiteral("HPO010101AB1");
    hielo.email = QStringLiteral("lupe@hielo.mx");
    hielo.notas = QStringLiteral("Entrega martes");
    Proveedor gas = test::proveedorDe("2", "n", "Gas del Valle");
    // Inactive, and sharing the word "Hielo" with supplier 1: if the search stopped leaving out
    // inactive suppliers, "hielo" would return 1 and 3.
    Proveedor baja = test::proveedorDe("3", "n", "Hielo Viejo");
    baja.activo = false;
    const std::vector<Proveedor> todos = {hielo, gas, baja};
    const std::vector<std::pair<const char*, std::vector<const char*>>> casos = {
        {"", {"1", "2"}}, {"   ", {"1", "2"}}, {"hielo", {"1"}},   {"VALLE", {"2"}},
        {"lupe", {"1"}},  {"1234 56", {"1"}},  {"hpo0101", {"1"}}, {"martes", {}},
        {"hielo.mx", {}}, {"zzz", {}},         {" pol ", {"1"}},
    };
    for (const auto& [consulta, esperados] : casos) {
        std::vector<QString> ids;
        for (const auto& p : filtrarProveedores(todos, QString::fromUtf8(consulta))) {
            ids.push_back(p.idProveedor);
        }
        std::vector<QString> esperadosQ;
        for (const char* e : esperados) {
            esperadosQ.push_back(QString::fromUtf8(e));
        }
        // Comparing whole vectors checks the order too: results come in the order of the input
        // list.
        EXPECT_EQ(ids, esperadosQ) << consulta;
    }
}

// Income adds to the total just like expense: p1 is 1050 + 1 + 525 = 1576 centavos and p2 is 9990
// + 4570 = 14560. The entry without a supplier makes no key of its own, hence two totals for six
// entries.
TEST(TotalesProveedores, SumaEnCentavosTodoLoQueNombraAlProveedor) {
    const auto entrada = [](std::optional<QString> proveedor, const char* tipo, double monto) {
        domain::ErpTransaccion t;
        t.idProveedor = std::move(proveedor);
        t.tipo = QString::fromUtf8(tipo);
        t.monto = monto;
        return t;
    };
    const std::vector<domain::ErpTransaccion> libro = {
        entrada(QStringLiteral("p1"), "gasto", 10.50),  entrada(QStringLiteral("p1"), "gasto", 0.01),
        entrada(QStringLiteral("p1"), "ingreso", 5.25), entrada(QStringLiteral("p2"), "gasto", 99.90),
        entrada(QStringLiteral("p2"), "gasto", 45.70),  entrada(std::nullopt, "gasto", 1000.0)};
    const auto totales = totalesPorProveedor(libro);
    EXPECT_EQ(totales.value(QStringLiteral("p1")), 1576);
    EXPECT_EQ(totales.value(QStringLiteral("p2")), 14560);
    EXPECT_EQ(totales.size(), 2);
    // The history isn't limited to one type either: two expenses and one income.
    EXPECT_EQ(historialProveedor(libro, QStringLiteral("p1")).size(), 3u);
}

// Text that isn't a whole number counts as 0, so "7.5" isn't cut to 7. A negative number passes
// through unchanged; textoCredito then shows it as cash.
TEST(FormularioProveedor, DiasDeCreditoYCamposOpcionales) {
    EXPECT_EQ(leerDiasCredito(QStringLiteral("abc")), 0);
    EXPECT_EQ(leerDiasCredito(QString()), 0);
    EXPECT_EQ(leerDiasCredito(QStringLiteral("-5")), -5);
    EXPECT_EQ(leerDiasCredito(QStringLiteral(" 7 ")), 7);
    EXPECT_EQ(leerDiasCredito(QStringLiteral("7.5")), 0);
    // Trimming comes before the check for content, so a field with just spaces is stored as
    // absent.
    EXPECT_EQ(valorOpcional(QStringLiteral("  ")), std::nullopt);
    EXPECT_EQ(valorOpcional(QStringLiteral(" RFC ")), QStringLiteral("RFC"));
}

} // namespace
} // namespace korvel::ui::erp
