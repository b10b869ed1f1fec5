// The stock chat screen with real input (its replies scripted over loopback HTTP), the report sheet's lines as a
// table of the edge cases, its summary, cache key and saving, and screenshots of both.

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/utils/clock.h"
#include "app/data/services/ai_stock_service.h"
#include "app/platform/documents/file_dialog_service.h"
#include "app/platform/documents/salida_documentos.h"
#include "app/platform/functions/functions_client.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/link_opener.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/ai_chat_stock_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/screens/catalogo/ai_chat_stock_screen.h"
#include "app/presentation/screens/catalogo/widgets/fila_interruptor.h"
#include "app/presentation/screens/catalogo/widgets/informe_stock_dialog.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/catalogo_en_memoria.h"
#include "tests/support/event_wait.h"
#include "tests/support/scripted_http_server.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <mutex>

namespace korvel::test {
namespace {

using core::json::Json;
using domain::Producto;
using domain::ProductoVariante;
using domain::StockReportItem;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// The AI proxy on loopback: each call takes the next scripted reply.
class ProxyGuionado {
public:
    // The handler runs on the server's side while the test adds replies, so the queue is read
    // under the lock. The answer is sent after the lock is gone, so a slow connection does not
    // hold up agregar().
    ProxyGuionado()
        : _server([this](const RecordedRequest&, ScriptedConnection& c) {
              std::string cuerpo;
              {
                  std::lock_guard lock(_mutex);
                  // With no reply left, the answer is a valid envelope with empty data, so an
                  // unplanned call gets a well-formed response instead of hanging.
                  cuerpo = _respuestas.empty() ? R"({"result":{"data":{}}})" : _respuestas.front();
                  if (!_respuestas.empty()) {
                      _respuestas.pop_front();
                  }
              }
              c.respond(200, cuerpo);
          }) {}
    void agregar(const Json& data) {
        std::lock_guard lock(_mutex);
        // The test gives the inner data; the result/data envelope that the client unwraps is added
        // here.
        _respuestas.push_back(Json{{"result", {{"data", data}}}}.dump());
    }
    // The service goes through the real HTTP and functions clients, so request, envelope and
    // parsing are all exercised. The token is a fixed text, because the scripted server does not
    // look at it.
    std::shared_ptr<data::AiStockService> servicio() {
        auto funciones =
            std::make_shared<platform::FunctionsClient>(std::make_shared<platform::CurlHttpClient>(), _server.url(),
                                                        [](bool) { return std::optional<std::string>("t"); });
        return std::make_shared<data::AiStockService>(funciones, 10s);
    }

private:
    std::mutex _mutex;
    std::deque<std::string> _respuestas;
    // Declared last, so it is built after the queue and the mutex and destroyed before them. Its
    // handler uses both.
    ScriptedHttpServer _server;
};

// The texts come in the order in which the chips were added, which the test compares with the
// order of the proposal.
QStringList textosChips(QWidget* pantalla) {
    QStringList t;
    for (auto* l : pantalla->findChildren<QLabel*>(u"textoChip"_s)) {
        t << l->text();
    }
    return t;
}

class AIChatStockScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        // The conversation lives in this provider and not in the screen, which is why a second
        // screen can pick it up.
        chat = std::make_shared<ui::AIChatStockProvider>(proxy.servicio());
        servicios.chat = chat;
        servicios.repositorio =
            std::make_shared<CatalogoEnMemoria>(std::vector<domain::Categoria>{}, std::vector<Producto>{});
        // Counts the calls and answers with a future that is already finished, so a screen waiting
        // for the reload would not be held up.
        servicios.recargarCatalogo = [this](const QString&) {
            ++recargas;
            QPromise<void> p;
            p.start();
            p.finish();
            return p.future();
        };
    }
    // Every call builds a new screen over the same services, so closing and opening again keeps
    // the chat.
    std::unique_ptr<ui::AIChatStockScreen> abrir() {
        auto p = std::make_unique<ui::AIChatStockScreen>(servicios, u"negocio-1"_s);
        p->resize(420, 720);
        p->show();
        return p;
    }
    void escribirYEnviar(ui::AIChatStockScreen& p, const QString& texto) {
        p.campo()->clear();
        // Key events carry ASCII only here; accented text is typed as a paste would put it.
        p.campo()->insert(texto);
        QTest::mouseClick(p.botonEnviar(), Qt::LeftButton);
    }

    // Declared before the provider that calls it, so it is destroyed after it and a late request
    // still finds its server.
    ProxyGuionado proxy;
    std::shared_ptr<ui::AIChatStockProvider> chat;
    ui::AIChatStockServicios servicios;
    int recargas = 0;
};

TEST_F(AIChatStockScreenTest, greetsOnceChipsTheChangesAndShowsRepliesAsPlainText) {
    auto pantalla = abrir();
    // Opening the screen adds the greeting by itself, so the counts below start at 1.
    ASSERT_EQ(chat->mensajes().size(), 1U);
    EXPECT_EQ(chat->mensajes()[0].texto, ui::AIChatStockScreen::kSaludo);
    EXPECT_FALSE(pantalla->barraConfirmacion()->isVisible());
    EXPECT_EQ(pantalla->campo()->placeholderText(), u"Ej: \"Se acabó la salsa búfalo\""_s);

    // A blank question sends nothing and keeps the field.
    escribirYEnviar(*pantalla, u"   "_s);
    EXPECT_EQ(chat->mensajes().size(), 1U);
    // The blanks stay in the field, which shows that the text was refused and not sent and
    // cleared.
    EXPECT_EQ(pantalla->campo()->text(), u"   "_s);

    // Four changes, each with its own twist: an ingredient and a size with an explicit action, a
    // product without one, which counts as available, and a kind without a translation, whose raw
    // name is shown. The markup in the reply and in one name has to appear as typed.
    proxy.agregar({{"respuesta", "<b>Listo</b> <img src=x>"},
                   {"propuesta_cambios",
                    {{{"tipo", "modificador"}, {"id", "o1"}, {"accion", "desactivado"}, {"nombre", "Salsa búfalo"}},
                     {{"tipo", "variante"}, {"id", "v1"}, {"accion", "activado"}, {"nombre", "Agua grande"}},
                     {{"tipo", "producto"}, {"id", "p1"}, {"nombre", "<i>Alitas</i>"}},
                     {{"tipo", "combo"}, {"id", "c1"}, {"accion", "desactivado"}, {"nombre", "Combo"}}}}});
    escribirYEnviar(*pantalla, u"Se acabó la salsa búfalo"_s);
    // A question that was accepted clears the field at once, before its reply arrives.
    EXPECT_TRUE(pantalla->campo()->text().isEmpty());
    // Three messages: the greeting, the question and the reply. The loading flag is checked too,
    // so the chips and the bar are read in their final state.
    ASSERT_TRUE(waitUntil([&] { return chat->mensajes().size() == 3 && !chat->isLoading(); }, 10s));
    EXPECT_EQ(textosChips(pantalla.get()),
              (QStringList{u"Salsa búfalo (Ingrediente): Agotado"_s, u"Agua grande (Tamaño): Disponible"_s,
                           u"<i>Alitas</i> (Plato): Disponible"_s, u"Combo (combo): Agotado"_s}));
    EXPECT_EQ(pantalla->findChildren<QWidget*>(u"chipAgotado"_s).size(), 2);
    EXPECT_EQ(pantalla->findChildren<QWidget*>(u"chipDisponible"_s).size(), 2);
    // Rich text would turn the tags of the reply into formatting or try to load the image, so each
    // bubble and chip must be plain text.
    for (auto* b : pantalla->findChildren<QLabel*>(u"burbujaAsistente"_s)) {
        EXPECT_EQ(b->textFormat(), Qt::PlainText);
    }
    for (auto* c : pantalla->findChildren<QLabel*>(u"textoChip"_s)) {
        EXPECT_EQ(c->textFormat(), Qt::PlainText);
    }
    ASSERT_TRUE(waitUntil([&] { return pantalla->barraConfirmacion()->isVisible(); }));
    EXPECT_EQ(pantalla->textoPendientes()->text(), u"4 cambio(s) pendiente(s) de confirmar"_s);
    QCoreApplication::processEvents(); // widgets added to a shown layout show on the next turn
    saveScreenshot(*pantalla, u"chat_stock_propuesta"_s);

    // A reply without changes brings the same bar back.
    proxy.agregar({{"respuesta", "¿Algo más?"}});
    escribirYEnviar(*pantalla, u"gracias"_s);
    EXPECT_FALSE(pantalla->barraConfirmacion()->isVisible()) << "hidden while the assistant works";
    // Question and reply add two more messages, which makes five. The reply has no proposal, and
    // the four pending changes survive it.
    ASSERT_TRUE(waitUntil([&] { return chat->mensajes().size() == 5 && !chat->isLoading(); }, 10s));
    EXPECT_TRUE(pantalla->barraConfirmacion()->isVisible());
    EXPECT_EQ(pantalla->textoPendientes()->text(), u"4 cambio(s) pendiente(s) de confirmar"_s);

    // Back later: the same conversation, no second greeting.
    pantalla.reset();
    pantalla = abrir();
    EXPECT_EQ(chat->mensajes().size(), 5U);
    // Three assistant rows for five messages: the greeting and two replies. The user's two
    // questions are not among them.
    EXPECT_EQ(pantalla->listaMensajes()->findChildren<QWidget*>(u"filaAsistente"_s).size(), 3);

    // Discarding drops the pending changes and hides the bar, and leaves the messages as they are.
    QTest::mouseClick(pantalla->botonDescartar(), Qt::LeftButton);
    EXPECT_TRUE(chat->cambiosPendientes().empty());
    EXPECT_FALSE(pantalla->barraConfirmacion()->isVisible());

    // Clearing leaves the greeting alone.
    QTest::mouseClick(pantalla->botonLimpiar(), Qt::LeftButton);
    ASSERT_EQ(chat->mensajes().size(), 1U);
    EXPECT_EQ(chat->mensajes()[0].texto, ui::AIChatStockScreen::kSaludo);
    EXPECT_EQ(pantalla->listaMensajes()->findChildren<QWidget*>(u"filaAsistente"_s).size(), 1);
    EXPECT_FALSE(pantalla->barraConfirmacion()->isVisible());
    QCoreApplication::processEvents();
    saveScreenshot(*pantalla, u"chat_stock_limpio"_s);
    // Nothing was confirmed in this test, so the catalogue must not have been reloaded.
    EXPECT_EQ(recargas, 0);
}

TEST(InformeStockLineasTest, theLinesFollowTheFiltersAndTheOrder) {
    // The name doubles as the id and as part of the code, so a line can be traced back to its
    // product by what it shows.
    const auto producto = [](const QString& nombre, double stock, bool controla = true) {
        Producto p;
        p.id = nombre;
        p.nombre = nombre;
        p.enStock = stock;
        p.controlarStock = controla;
        p.sku = u"SKU-"_s + nombre;
        return p;
    };
    const auto variante = [](const QString& nombre, int stock, bool activa = true,
                             std::optional<QString> sku = std::nullopt) {
        ProductoVariante v;
        v.idVariante = nombre;
        v.nombre = nombre;
        v.stock = stock;
        v.activo = activa;
        v.sku = std::move(sku);
        return v;
    };
    Producto agua = producto(u"Agua"_s, 40);
    agua.idCategoria = u"cat-bebidas"_s;
    // Split into sizes, this product gives lines of 2 and 7 and its own 40 is not used. The size
    // "Mediana" is inactive and gives no line, although its stock of 0 would make it urgent.
    agua.variantes = {variante(u"Chica"_s, 2, true, u"AG-CH"_s), variante(u"Mediana"_s, 0, false),
                      variante(u"Grande"_s, 7)};
    Producto servicio = producto(u"Lavado"_s, 0);
    servicio.tipoProducto = u"servicio"_s;
    Producto huerfano = producto(u"Huérfano"_s, 1);
    // This id is missing from the category table below, unlike a product that has no category at
    // all. The two cases give different results.
    huerfano.idCategoria = u"cat-borrada"_s;
    const std::vector<Producto> catalogo = {producto(u"cinco"_s, 5),
                                            producto(u"Cinco y medio"_s, 5.5),
                                            producto(u"Cero"_s, 0),
                                            producto(u"Negativo"_s, -2),
                                            producto(u"Libre"_s, 3, false),
                                            agua,
                                            servicio,
                                            huerfano,
                                            producto(u"Raro"_s, std::nan(""))};
    // Names by category id. The one entry leaves "cat-borrada" without a name.
    const QHash<QString, QString> categorias = {{u"cat-bebidas"_s, u"Bebidas"_s}};

    struct Caso {
        const char* nombre;
        ui::FiltrosInformeStock filtros;
        QStringList lineas;
    };
    ui::FiltrosInformeStock base;
    // A limit of 0 means no limit, so every line that passes the filters can be compared.
    base.limite = 0;
    auto sinControl = base;
    sinControl.soloControlados = false;
    // Starts from sinControl and not from base, so the "low or out" filter is tested with the
    // controlled-only switch off.
    auto bajos = sinControl;
    bajos.soloBajosOAgotados = true;
    auto sinVariantes = base;
    sinVariantes.desglosarVariantes = false;
    auto alfa = base;
    alfa.orden = ui::CriterioOrdenStock::alfabetico;
    auto mayor = base;
    mayor.orden = ui::CriterioOrdenStock::mayorAMenor;
    auto top3 = base;
    top3.limite = 3;
    const Caso casos[] = {
        // Ascending stock, equal stock by lower-cased name; a stock that is not a number last; a service never.
        {"menorAMayor",
         base,
         {u"Negativo"_s, u"Cero"_s, u"Huérfano"_s, u"Agua (Chica)"_s, u"cinco"_s, u"Cinco y medio"_s,
          u"Agua (Grande)"_s, u"Raro"_s}},
        {"sinControl",
         sinControl,
         {u"Negativo"_s, u"Cero"_s, u"Huérfano"_s, u"Agua (Chica)"_s, u"Libre"_s, u"cinco"_s, u"Cinco y medio"_s,
          u"Agua (Grande)"_s, u"Raro"_s}},
        // Low or out keeps products without stock control out even with the switch off.
        {"bajos", bajos, {u"Negativo"_s, u"Cero"_s, u"Huérfano"_s, u"Agua (Chica)"_s, u"cinco"_s}},
        {"sinVariantes",
         sinVariantes,
         {u"Negativo"_s, u"Cero"_s, u"Huérfano"_s, u"cinco"_s, u"Cinco y medio"_s, u"Agua"_s, u"Raro"_s}},
        {"alfabetico",
         alfa,
         {u"Agua (Chica)"_s, u"Agua (Grande)"_s, u"Cero"_s, u"cinco"_s, u"Cinco y medio"_s, u"Huérfano"_s,
          u"Negativo"_s, u"Raro"_s}},
        {"mayorAMenor",
         mayor,
         {u"Agua (Grande)"_s, u"Cinco y medio"_s, u"cinco"_s, u"Agua (Chica)"_s, u"Huérfano"_s, u"Cero"_s,
          u"Negativo"_s, u"Raro"_s}},
        {"top3", top3, {u"Negativo"_s, u"Cero"_s, u"Huérfano"_s}},
    };
    for (const Caso& c : casos) {
        QStringList nombres;
        // The shown name is compared because it tells sizes apart, as in "Agua (Chica)". Without
        // the split the product appears once with its 40 and moves behind 5.5.
        for (const auto& l : ui::filtrarYOrdenar(catalogo, categorias, c.filtros)) {
            nombres << l.displayName();
        }
        EXPECT_EQ(nombres, c.lineas) << c.nombre << ": " << nombres.join(u", "_s).toStdString();
    }

    // The flags and cells of single lines.
    const auto lineas = ui::filtrarYOrdenar(catalogo, categorias, sinControl);
    // Returns a copy of the line with that shown name. The name has to exist in lineas, because
    // the search result is used without a check.
    const auto buscar = [&](const QString& nombre) {
        return *std::find_if(lineas.begin(), lineas.end(),
                             [&](const StockReportItem& l) { return l.displayName() == nombre; });
    };
    // The low limit includes 5; 5.5 is already enough stock. A line is low or out, not both.
    EXPECT_TRUE(buscar(u"cinco"_s).pocoStock);
    EXPECT_FALSE(buscar(u"Cinco y medio"_s).pocoStock || buscar(u"Cinco y medio"_s).agotado);
    // Zero and below both count as out of stock.
    EXPECT_TRUE(buscar(u"Cero"_s).agotado && buscar(u"Negativo"_s).agotado);
    // Three units would be low, but this product does not control its stock, so neither flag is
    // set.
    EXPECT_FALSE(buscar(u"Libre"_s).pocoStock || buscar(u"Libre"_s).agotado);
    // Comparisons with a value that is not a number are false, so such a stock is neither low nor
    // out.
    EXPECT_FALSE(buscar(u"Raro"_s).pocoStock || buscar(u"Raro"_s).agotado);
    EXPECT_EQ(buscar(u"Agua (Chica)"_s).sku, u"AG-CH"_s);
    EXPECT_EQ(buscar(u"Agua (Grande)"_s).sku, u"SKU-Agua"_s) << "a size without a code shows the product's";
    EXPECT_EQ(buscar(u"Agua (Grande)"_s).categoria, u"Bebidas"_s);
    // A product without a category reads "General", while one whose category has no entry in the
    // table is left without a name.
    EXPECT_EQ(buscar(u"cinco"_s).categoria, u"General"_s);
    EXPECT_EQ(buscar(u"Huérfano"_s).categoria, std::nullopt);

    // 50 controlled products under the defaults: the 30 most urgent.
    std::vector<Producto> cincuenta;
    for (int i = 0; i < 50; ++i) {
        // Stock falls as the number rises: P00 has 49 and P49 has 0. Sorting by name would give
        // the reverse, so the test can tell the two orders apart.
        cincuenta.push_back(producto(u"P%1"_s.arg(i, 2, 10, QChar(u'0')), 49 - i));
    }
    const auto treinta = ui::filtrarYOrdenar(cincuenta, {}, ui::FiltrosInformeStock{});
    ASSERT_EQ(treinta.size(), 30U);
    EXPECT_EQ(treinta.front().nombre, u"P49"_s);
    // The thirty lowest stocks are 0 to 29. P49 holds 0 and P20 holds 49 − 20 = 29, so those are
    // the two ends.
    EXPECT_EQ(treinta.back().nombre, u"P20"_s);
    // Among stocks 0 to 29, the 0 is out and 1 to 5 are low, which gives one and five.
    EXPECT_EQ(ui::resumenInforme(treinta), u"Se incluirán 30 ítems en el informe (1 agotados, 5 con poco stock)."_s);
    // The key joins the filter values and the number passed in, so a change in any of them gives a
    // different key and an old PDF is not reused.
    EXPECT_EQ(ui::claveFiltro(ui::FiltrosInformeStock{}, 42), u"30|menorAMayor|true|false|true|42"_s);
}

// Names beyond plain ASCII: accents, "ñ", "ß", Greek and a capital whose lower case is two codes all order by
// their lower-cased shown name, code by code, by name alone as by stock then name.
TEST(InformeStockLineasTest, namesOrderByTheirLowerCaseWhateverTheLetters) {
    const auto producto = [](const QString& nombre) {
        Producto p;
        p.id = nombre;
        p.nombre = nombre;
        p.tipoProducto = u"fisico"_s;
        p.controlarStock = true;
        // All the lines have the same stock, so ordering by stock falls through to the name and
        // both orders must give the same list.
        p.enStock = 3;
        return p;
    };
    std::vector<Producto> catalogo;
    for (const QString& nombre :
         {u"Ñame"_s, u"ñu"_s, u"Nopal"_s, u"naranja"_s, u"Éclair"_s, u"ecler"_s, u"Ölbaum"_s, u"olmo"_s, u"Ωmega"_s,
          u"ωa"_s, u"İzmir"_s, u"izmir"_s, u"Straße"_s, u"STRASSE"_s, u"Cafe"_s}) {
        catalogo.push_back(producto(nombre));
    }
    Producto cafe = producto(u"Café"_s);
    // The sizes are added in the reverse of the expected order: "chica" comes before "Grande" once
    // both are in lower case.
    for (const QString& tamano : {u"Grande"_s, u"chica"_s}) {
        ProductoVariante v;
        v.idVariante = tamano;
        v.nombre = tamano;
        v.stock = 3;
        cafe.variantes.push_back(v);
    }
    catalogo.push_back(cafe);
    // Plain code order, not a language's alphabet: "é" and "ñ" come after "z", so "Éclair" follows
    // "Straße". "STRASSE" precedes "Straße" because "s" is a lower code than "ß". "İ" becomes "i"
    // plus a combining dot, whose code is above "z", so "İzmir" follows "izmir".
    const QStringList esperado = {u"Cafe"_s,   u"Café (chica)"_s, u"Café (Grande)"_s, u"ecler"_s, u"izmir"_s,
                                  u"İzmir"_s,  u"naranja"_s,      u"Nopal"_s,         u"olmo"_s,  u"STRASSE"_s,
                                  u"Straße"_s, u"Éclair"_s,       u"Ñame"_s,          u"ñu"_s,    u"Ölbaum"_s,
                                  u"ωa"_s,     u"Ωmega"_s};
    // The second order is by stock, and its ties have to be broken by the same name rule as the
    // first.
    for (const auto orden : {ui::CriterioOrdenStock::alfabetico, ui::CriterioOrdenStock::menorAMayor}) {
        ui::FiltrosInformeStock filtros;
        filtros.limite = 0;
        filtros.orden = orden;
        QStringList nombres;
        for (const auto& l : ui::filtrarYOrdenar(catalogo, {}, filtros)) {
            nombres << l.displayName();
        }
        EXPECT_EQ(nombres, esperado) << ui::nombreOrden(orden).toStdString() << ": "
                                     << nombres.join(u", "_s).toStdString();
    }
}

class InformeStockDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        std::vector<Producto> productos;
        for (int i = 0; i < 6; ++i) {
            Producto p;
            p.id = u"p%1"_s.arg(i);
            p.nombre = u"Producto %1"_s.arg(i);
            // Stocks of 0, 2.5, 5, 7.5, 10 and 12.5: one out, two low and three with enough. The
            // summaries in both tests follow from these.
            p.enStock = i * 2.5;
            p.controlarStock = true;
            productos.push_back(p);
        }
        repo = std::make_shared<CatalogoEnMemoria>(std::vector<domain::Categoria>{}, productos);
        prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(u"p.ini"_s));
        catalogo = std::make_shared<ui::CatalogoProvider>(repo, prefs);
        catalogo->cargarCatalogo(u"n"_s);
        // The load finishes on a later turn of the event loop, so the dialog is not built until
        // its six products are there.
        ASSERT_TRUE(waitUntil([&] { return catalogo->productos().size() == 6; }));
        servicios.catalogo = catalogo;
        servicios.nombreNegocio = [] { return u"Café Luna"_s; };
        servicios.generadoPor = [] { return u"Marisol"_s; };
        // The two services passed as null are not needed for saving. The downloads folder is
        // redirected into the temporary directory, so nothing is written to the user's own.
        servicios.documentos = std::make_shared<platform::SalidaDocumentos>(
            nullptr, nullptr, [this] { return dir.filePath(u"Descargas"_s); });
        QDir().mkpath(dir.filePath(u"Descargas"_s));
        // One minute for the whole test, so two saves share a file name.
        core::Clock::setOverride([] { return QDateTime(QDate(2025, 3, 7), QTime(14, 5, 30)); });
    }
    void TearDown() override { core::Clock::reset(); }

    // The path is read back from the notice the user sees; the prefix is 13 characters long. The
    // result is empty until such a notice exists, so a test can wait on it.
    QString guardadoEn(QWidget* hoja) {
        for (auto* s : hoja->findChildren<ui::SnackBar*>()) {
            if (s->text().startsWith(u"Guardado en: "_s)) {
                return s->text().mid(13);
            }
        }
        return {};
    }

    // Declared first, so the directory is removed after the preferences, whose file lies inside
    // it, are gone.
    QTemporaryDir dir;
    std::shared_ptr<CatalogoEnMemoria> repo;
    std::shared_ptr<platform::SettingsPreferences> prefs;
    std::shared_ptr<ui::CatalogoProvider> catalogo;
    ui::InformeStockServicios servicios;
};

TEST_F(InformeStockDialogTest, savingTwiceBuildsOnceAndAnotherOrderBuildsAgain) {
    ui::InformeStockDialog hoja(servicios);
    hoja.resize(520, 760);
    hoja.show();
    EXPECT_EQ(hoja.resumen()->text(), u"Se incluirán 6 ítems en el informe (1 agotados, 2 con poco stock)."_s);
    saveScreenshot(hoja, u"informe_stock_hoja"_s);

    QTest::mouseClick(hoja.botonGuardar(), Qt::LeftButton);
    QString ruta;
    // The path is kept from inside the condition. The dialog must also be idle, otherwise the next
    // click could come while it is still busy.
    ASSERT_TRUE(waitUntil([&] { return !(ruta = guardadoEn(&hoja)).isEmpty() && !hoja.ocupado(); }, 20s));
    // "Café Luna" becomes "caf_luna": lower case, the accented letter dropped and the space turned
    // into an underscore. The date and time come from the fixed clock, down to the minute.
    EXPECT_TRUE(ruta.startsWith(dir.filePath(u"Descargas/Informe_Stock_caf_luna_20250307_1405.pdf"_s)))
        << ruta.toStdString();
    EXPECT_TRUE(QFile::exists(ruta));
    // A saved file is registered as the program's own, which is what this check asks about.
    EXPECT_TRUE(platform::LinkOpener::isOwnFile(QUrl::fromLocalFile(ruta)));
    EXPECT_EQ(hoja.pdfsConstruidos(), 1);
    // The first save's notice has to go, or guardadoEn() would find it again and the wait after
    // the second save would end too early.
    for (auto* s : hoja.findChildren<ui::SnackBar*>()) {
        s->deleteLater();
    }
    QCoreApplication::processEvents();

    QTest::mouseClick(hoja.botonGuardar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !guardadoEn(&hoja).isEmpty() && !hoja.ocupado(); }, 20s));
    EXPECT_EQ(hoja.pdfsConstruidos(), 1) << "the same filters reuse the PDF";
    EXPECT_EQ(QDir(dir.filePath(u"Descargas"_s)).entryList(QDir::Files).size(), 1) << "same minute, same file";

    // The order is part of the filters and so of the cache key, which is why the next save must
    // build a second PDF.
    QTest::mouseClick(hoja.filaOrden(ui::CriterioOrdenStock::alfabetico), Qt::LeftButton);
    EXPECT_EQ(hoja.filtros().orden, ui::CriterioOrdenStock::alfabetico);
    QTest::mouseClick(hoja.botonGuardar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return hoja.pdfsConstruidos() == 2 && !hoja.ocupado(); }, 20s));
}

TEST_F(InformeStockDialogTest, choicesChangeTheSummaryAndNoLinesMeansANotice) {
    ui::InformeStockDialog hoja(servicios);
    hoja.resize(520, 760);
    hoja.show();
    QTest::mouseClick(hoja.chipLimite(15), Qt::LeftButton);
    EXPECT_EQ(hoja.filtros().limite, 15);
    // The row holds the switch as a separate widget, and the click goes to the switch itself.
    QTest::mouseClick(hoja.interruptorBajos()->interruptor(), Qt::LeftButton);
    EXPECT_TRUE(hoja.filtros().soloBajosOAgotados);
    // Of the six products, those with 0, 2.5 and 5 remain. The limit of 15 does not cut anything
    // here.
    EXPECT_EQ(hoja.resumen()->text(), u"Se incluirán 3 ítems en el informe (1 agotados, 2 con poco stock)."_s);
    QTest::mouseClick(hoja.interruptorVariantes()->interruptor(), Qt::LeftButton);
    EXPECT_FALSE(hoja.filtros().desglosarVariantes);

    // A catalogue change shows at once: everything well stocked leaves no line.
    Producto lleno;
    lleno.id = u"p0"_s;
    lleno.nombre = u"Producto 0"_s;
    // 50 is well above the low limit. Giving it to p0, p1 and p2 takes away the three lines that
    // passed the filter.
    lleno.enStock = 50;
    lleno.controlarStock = true;
    for (const QString& id : {u"p1"_s, u"p2"_s}) {
        Producto p = lleno;
        p.id = id;
        // Goes through the provider and not the dialog, so the summary can change only if the open
        // dialog follows the provider.
        catalogo->actualizarProductoEnLista(p);
    }
    catalogo->actualizarProductoEnLista(lleno);
    EXPECT_EQ(hoja.resumen()->text(), u"Se incluirán 0 ítems en el informe (0 agotados, 0 con poco stock)."_s);
    // With no lines there is nothing to build: sharing must end in an error notice, without
    // starting any work.
    QTest::mouseClick(hoja.botonCompartir(), Qt::LeftButton);
    bool aviso = false;
    for (auto* s : hoja.findChildren<ui::SnackBar*>()) {
        // Text and kind are checked on the same notice, so an unrelated error or a neutral message
        // with this text does not pass.
        aviso = aviso || (s->text() == u"No hay productos que coincidan con los filtros para generar el reporte."_s &&
                          s->kind() == ui::SnackBar::Kind::error);
    }
    EXPECT_TRUE(aviso);
    EXPECT_FALSE(hoja.ocupado());
    // The empty case stops before the PDF step, so the counter stays at zero.
    EXPECT_EQ(hoja.pdfsConstruidos(), 0);
}

} // namespace
} // namespace korvel::test
