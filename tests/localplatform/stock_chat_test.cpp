// The stand-in's stock assistant: what it reads in a message over the request's own catalogue digest.

#include "localplatform/server/stock_chat.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvel::localplatform {
namespace {

using Json = nlohmann::ordered_json;

const Json kCatalogo = Json::parse(R"({
  "productos": [
    {"id": "p-agua", "nombre": "Agua fresca", "activo": true, "en_stock": 4.0,
     "variantes": [{"id": "v-agua-chica", "nombre": "Chica", "stock": 3}, {"id": "v-agua-grande", "nombre": "Grande", "stock": 0}]},
    {"id": "p-jugo", "nombre": "Jugo natural", "activo": true, "en_stock": 12.0,
     "variantes": [{"id": "v-jugo-grande", "nombre": "Grande", "stock": 9}]},
    {"id": "p-alitas", "nombre": "Alitas", "activo": true, "en_stock": 10.5, "variantes": []},
    {"id": "", "nombre": "Sin id", "activo": true, "en_stock": 1.0, "variantes": []}
  ],
  "modificadores": [
    {"grupo": "Salsas", "opciones": [{"id": "o-bufalo", "nombre": "Salsa búfalo", "activo": true},
                                     {"id": "o-salsa", "nombre": "Salsa", "activo": true},
                                     {"id": "o-pina", "nombre": "Piña", "activo": false}]}
  ]
})");

struct Caso {
    const char* mensaje;
    // "tipo:id:accion", in the order proposed.
    std::vector<std::string> cambios;
};

std::vector<std::string> propuestos(const Json& respuesta) {
    std::vector<std::string> salida;
    for (const Json& c : respuesta["data"]["propuesta_cambios"]) {
        salida.push_back(c["tipo"].get<std::string>() + ":" + c["id"].get<std::string>() + ":" +
                         c["accion"].get<std::string>());
    }
    return salida;
}

TEST(StockChatTest, readsWhatRanOutOrCameBackAgainstTheDigestOnly) {
    const std::vector<Caso> casos = {
        // The longest name first: "salsa búfalo" is not the plain "salsa"; accents and case folded.
        {"Se acabó la SALSA BUFALO", {"modificador:o-bufalo:desactivado"}},
        {"se acabo la salsa", {"modificador:o-salsa:desactivado"}},
        // A size is a product's name with its own; the same size name of another product is not taken.
        {"Ya no hay agua fresca grande", {"variante:v-agua-grande:desactivado"}},
        {"no hay jugo natural grande ni alitas",
         {"variante:v-jugo-grande:desactivado", "producto:p-alitas:desactivado"}},
        {"ya llegó la piña", {"modificador:o-pina:activado"}},
        {"Hay alitas de nuevo", {"producto:p-alitas:activado"}},
        // Whole words only: "alitas" is not inside "palitas".
        {"se acabaron las palitas", {}},
        // Nothing said about stock: nothing proposed, even with a name.
        {"¿cuánto cuesta el agua fresca?", {}},
        // A name without an id in the digest is never proposed.
        {"se acabó sin id", {}},
        {"", {}},
    };
    for (const Caso& c : casos) {
        const Json respuesta =
            StockChat::responder({{"mode", "stock_pos"}, {"message", c.mensaje}, {"catalog", kCatalogo}});
        EXPECT_EQ(propuestos(respuesta), c.cambios) << c.mensaje;
        EXPECT_TRUE(respuesta["data"]["respuesta"].is_string()) << c.mensaje;
    }
}

TEST(StockChatTest, aReplyNamesWhatItProposesAndAMissingCatalogueProposesNothing) {
    const Json r = StockChat::responder({{"message", "se acabó la salsa búfalo"}, {"catalog", kCatalogo}});
    EXPECT_EQ(r["data"]["propuesta_cambios"][0]["nombre"], "Salsa búfalo");
    EXPECT_NE(r["data"]["respuesta"].get<std::string>().find("Salsa búfalo"), std::string::npos);

    for (const Json& sinCatalogo :
         {Json::object(), Json{{"catalog", "texto"}}, Json{{"catalog", {{"productos", 3}}}}}) {
        Json data = sinCatalogo;
        data["message"] = "se acabó todo";
        EXPECT_TRUE(StockChat::responder(data)["data"]["propuesta_cambios"].empty()) << data.dump();
    }
}

TEST(StockChatTest, proposesAtMostTheSetNumberOfChanges) {
    Json catalogo = {{"productos", Json::array()}, {"modificadores", Json::array()}};
    QString mensaje = QStringLiteral("se acabó");
    for (int i = 0; i < 40; ++i) {
        const QString nombre = QStringLiteral("producto%1").arg(i);
        catalogo["productos"].push_back({{"id", QStringLiteral("p%1").arg(i).toStdString()},
                                         {"nombre", nombre.toStdString()},
                                         {"variantes", Json::array()}});
        mensaje += u' ' + nombre;
    }
    const Json r = StockChat::responder({{"message", mensaje.toStdString()}, {"catalog", catalogo}});
    EXPECT_EQ(r["data"]["propuesta_cambios"].size(), StockChat::kMaxCambios);
}

} // namespace
} // namespace korvel::localplatform
