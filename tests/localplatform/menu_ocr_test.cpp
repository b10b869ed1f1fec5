// The stand-in's menu reading: line rules, strict Base64, and the OCR round trip of a rendered photo and a PDF
// through the callable "cf22AiProxy".

#include "localplatform/server/menu_lineas.h"
#include "localplatform/server/menu_ocr.h"
#include "tests/localplatform/http_test_client.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_paths.h"
#include "tools/menu_muestra/menu_muestra.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

using Json = nlohmann::ordered_json;

// `nombre` becomes the suffix of the generated test name, so it must be unique and made of
// letters, digits or underscores.
struct CasoLineas {
    const char* nombre;
    std::vector<std::string> lineas;
    // "Categoría: producto=precio; ..." for each category.
    std::vector<std::string> esperado;
};

// Flattens a menu to one string per category, so a single vector comparison checks names, prices
// and order. Fixed two decimals turn 22 into "22.00". A category without products would show as
// "Name:", which is how a heading kept by mistake is noticed. The menu must have the keys read
// here, since reading a missing key of a const Json is undefined.
std::vector<std::string> resumen(const Json& menu) {
    std::vector<std::string> salida;
    for (const Json& c : menu["categorias"]) {
        std::string texto = c["nombre"].get<std::string>() + ":";
        for (const Json& p : c["productos"]) {
            texto += " " + p["nombre"].get<std::string>() + "=" +
                     QString::number(p["precio_base"].get<double>(), 'f', 2).toStdString();
        }
        salida.push_back(texto);
    }
    return salida;
}

class LineasMenuTest : public testing::TestWithParam<CasoLineas> {};

TEST_P(LineasMenuTest, PricedLinesAreProductsOfTheHeadingAbove) {
    EXPECT_EQ(resumen(localplatform::menuDesdeLineas(GetParam().lineas)), GetParam().esperado);
}

// The first case drops dot leaders and reads "$35,50" with a decimal comma as 35.50. A product
// before any heading falls under "General". "Promociones" vanishes because another heading follows
// it at once. "$ 35" and "-- 12" have a number but no name, so they are left out, while "Coca
// 600ml 25" keeps 600ml in its name and takes the last number as the price.
INSTANTIATE_TEST_SUITE_P(
    Casos, LineasMenuTest,
    testing::Values(
        CasoLineas{"encabezados",
                   {"Tacos", "Pastor $22.00", "Suadero ..... 24", "", "Bebidas", "Café americano $35,50"},
                   {"Tacos: Pastor=22.00 Suadero=24.00", "Bebidas: Café americano=35.50"}},
        CasoLineas{"sinEncabezadoVaAGeneral",
                   {"Flan napolitano $45", "Postres", "Pay $0.01"},
                   {"General: Flan napolitano=45.00", "Postres: Pay=0.01"}},
        CasoLineas{"encabezadoSinProductosFuera", {"Promociones", "Tacos", "Gringa - $55.00"}, {"Tacos: Gringa=55.00"}},
        CasoLineas{"ruidoFuera", {"$ 35", "-- 12", "Menú", "Coca 600ml 25"}, {"Menú: Coca 600ml=25.00"}}),
    [](const testing::TestParamInfo<CasoLineas>& info) { return std::string(info.param.nombre); });

TEST(MenuOcrTest, Base64MustBeStandardAndPadded) {
    EXPECT_EQ(localplatform::MenuOcr::decodificarBase64("aG9sYQ=="), "hola");
    // The bad inputs include missing padding, a space, a line break, padding in the middle, too
    // much padding and the URL-safe "-".
    for (const char* malo : {"aG9sYQ", "aG9s YQ==", "aG9sYQ=\n", "aG=sYQ==", "aG9sY===", "aG9s-Q==", ""}) {
        EXPECT_THROW(localplatform::MenuOcr::decodificarBase64(malo), localplatform::MenuOcrRefused) << malo;
    }
}

class MenuOcrStandInTest : public testing::Test {
protected:
    // Wraps the data in the callable's {"data": ...} envelope and signs in with a fresh token for
    // a fixed uid. The 60 s limit replaces the 10 s default of httpRequest.
    static HttpReply llamar(const Json& data) {
        const std::string token = localPlatform().mintIdToken(QStringLiteral("menu-ocr-uid")).toStdString();
        return httpRequest("POST", localPlatform().firebaseFunctionsUrl.toStdString() + "/cf22AiProxy",
                           {"Content-Type: application/json", "Authorization: Bearer " + token},
                           Json({{"data", data}}).dump(), 60000);
    }
    // Photo and PDF are both made from these lines, so one expected list serves both. A change to
    // the sample file must be matched in `esperado`.
    static QStringList lineasMuestra() {
        return tools::lineasDeMenu(sourceDir() + QStringLiteral("/localplatform/demo/menus/cafeteria_el_portal.txt"));
    }
};

TEST_F(MenuOcrStandInTest, ReadsARenderedPhotoAndATextPdf) {
    const QStringList lineas = lineasMuestra();
    ASSERT_FALSE(lineas.isEmpty());
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(tools::imagenDeMenu(lineas).save(&buffer, "PNG"));
    const HttpReply foto =
        llamar({{"mode", "menu_ocr_pos"}, {"base64Data", png.toBase64().toStdString()}, {"mimeType", "image/png"}});
    ASSERT_EQ(foto.status, 200) << foto.body;
    const std::vector<std::string> leido = resumen(foto.json()["result"]["data"]);
    // There are three categories: the last two literals have no comma between them and join into
    // one string.
    const std::vector<std::string> esperado = {
        "Bebidas calientes: Café americano=35.00 Capuchino=48.50 Chocolate caliente=42.00",
        "Bebidas frías: Frappé de moka=65.00 Limonada natural=30.00",
        "Desayunos: Chilaquiles verdes=89.00 Molletes con pico de gallo=72.50 "
        "Enfrijoladas=78.00"};
    EXPECT_EQ(leido, esperado);

    // The directory and the PDF in it are removed when `dir` goes out of scope; `archivo` is
    // declared later and so closes first.
    QTemporaryDir dir;
    ASSERT_TRUE(tools::pdfDeMenu(lineas, dir.filePath("menu.pdf")));
    QFile archivo(dir.filePath("menu.pdf"));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const HttpReply pdf = llamar({{"mode", "menu_ocr_pos"},
                                  {"base64Data", archivo.readAll().toBase64().toStdString()},
                                  {"mimeType", "application/pdf"}});
    ASSERT_EQ(pdf.status, 200) << pdf.body;
    EXPECT_EQ(resumen(pdf.json()["result"]["data"]), esperado);
}

TEST_F(MenuOcrStandInTest, RefusesWhatItCannotRead) {
    // The bytes start with the PDF signature, which contradicts the declared image/png.
    const std::string pdfComoPng = QByteArray("%PDF-1.4 nada").toBase64().toStdString();
    // The first two cases send the same bytes: with image/gif the answer is about mimeType, so the
    // type list has to be checked before the content. 12 MiB of "A" is well-formed Base64 for 9
    // MiB, above the 8 MB limit. The last case uses another mode and expects 503 instead of 400.
    const struct {
        Json data;
        int status;
        const char* mensaje;
    } casos[] = {
        {{{"mode", "menu_ocr_pos"}, {"base64Data", pdfComoPng}, {"mimeType", "image/png"}},
         400,
         "El contenido no corresponde al tipo image/png."},
        {{{"mode", "menu_ocr_pos"}, {"base64Data", pdfComoPng}, {"mimeType", "image/gif"}},
         400,
         "mimeType debe ser image/png, image/jpeg o application/pdf."},
        {{{"mode", "menu_ocr_pos"}, {"base64Data", "no es base64"}, {"mimeType", "image/png"}},
         400,
         "base64Data no es Base64 estándar."},
        {{{"mode", "menu_ocr_pos"}, {"base64Data", std::string(12 * 1024 * 1024, 'A')}, {"mimeType", "image/png"}},
         400,
         "El archivo excede el tamaño máximo de 8 MB."},
        {{{"mode", "resumen_ventas_pos"}}, 503, "El asistente de IA no está disponible en la plataforma local."},
    };
    for (const auto& caso : casos) {
        const HttpReply r = llamar(caso.data);
        EXPECT_EQ(r.status, caso.status) << caso.mensaje;
        EXPECT_EQ(r.json()["error"]["message"], caso.mensaje);
    }
    // The body lacks the file data as well, so 401 instead of 400 shows that the token is checked
    // before the data.
    const HttpReply sinToken = httpRequest("POST", localPlatform().firebaseFunctionsUrl.toStdString() + "/cf22AiProxy",
                                           {"Content-Type: application/json"}, R"({"data":{"mode":"menu_ocr_pos"}})");
    EXPECT_EQ(sinToken.status, 401);
}

} // namespace
} // namespace korvel::test
