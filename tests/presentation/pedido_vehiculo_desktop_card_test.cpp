// The wide vehicle card of a car wash: the wash badge and buttons per phase at a fixed clock, a second phase tap
// while one runs sends nothing, and the photo flow with a scripted picker (no snapshot, no customer vehicle, a
// refused upload, the card closed meanwhile, taps during an upload). Writes vehiculo_card_*.png.

#include "app/presentation/screens/pedidos/widgets/detalle/pedido_vehiculo_desktop_card.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/mock_ventas_repository.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <atomic>
#include <mutex>
#include <thread>

namespace korvel::ui {
namespace {

using domain::EstadoPedido;
using domain::EstadoVenta;
using domain::Venta;
using ::testing::_;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::saveScreenshot;

// Clicks through the card in a shown window while stubs stand in for the phase change, the photo
// picker, the upload and both photo stores. The stubs write each call into lists of the fixture
// and read its flags when they are called, so a test can hold, refuse or release work after its
// card exists. A test builds a wash order, puts it in a card, acts, waits for the card or a list
// to change and then compares the lists. The held stubs sleep while the test goes on, so they run
// beside it and share a mutex for the lists.
const QDateTime kAhora(QDate(2025, 3, 5), QTime(12, 0));

// Answers at once with a preset path instead of opening a dialog, and keeps each request so that a
// test can check the limits the card asked for.
class PickerGuionado : public platform::ImagePicker {
public:
    std::optional<QString> pickImage(QWidget*, platform::OrigenImagen, const platform::PedidoImagen& p) override {
        pedidos.push_back(p);
        return archivo;
    }
    std::optional<QString> archivo;
    std::vector<platform::PedidoImagen> pedidos;
};

// The starting order for the tests. The wash start and end stay unset, which is why it counts as
// pending; a test derives the other phases by setting those times or the states.
Venta lavado() {
    Venta v;
    v.idVenta = u"v-lav"_s;
    v.idNegocio = u"n1"_s;
    v.folio = u"L-3"_s;
    v.total = 180;
    // A non-blank id here is what makes the card store the photo with the customer's vehicle as
    // well as with the order.
    v.idVehiculoCliente = u"veh-1"_s;
    v.vehiculoSnapshot = core::json::Json{{"marca_modelo", "Nissan X-Trail"}, {"color", "Gris"}, {"placa", "JAL-123"}};
    v.numeroTapetes = 4;
    v.telefonoCliente = u"3312345678"_s;
    v.creadoEn = kAhora.addSecs(-3600);
    return v;
}

class PedidoVehiculoDesktopCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // A real JPEG is written because the upload stub is handed bytes, so the picked path has
        // to lead to a readable file.
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        foto = dir.filePath(u"auto.jpg"_s);
        ASSERT_TRUE(img.save(foto, "JPEG"));
        picker->archivo = foto;
        ventana = std::make_unique<QWidget>();
        ventana->resize(760, 420);
        layout = new QVBoxLayout(ventana.get());
        ventana->show();
        // The call is recorded before the hold begins, so a test can see that it has arrived while
        // it is still running. The inner block frees the mutex before the sleep; otherwise the
        // test's own locked check would wait for the whole hold.
        ON_CALL(*repo, avanzarFaseLavado(_, _)).WillByDefault([this](const QString& id, const QString& fase) {
            {
                std::lock_guard lock(mutex);
                fases.emplace_back(id, fase);
            }
            // The count bounds the hold: 1000 sleeps of 5 ms give up after roughly 5 s, so a test
            // that fails before clearing the flag does not hang.
            for (int i = 0; i < 1000 && retener; ++i) {
                std::this_thread::sleep_for(5ms);
            }
        });
        s.fases = {repo, nullptr};
        // With a fixed clock the minutes in the badge are exact: a wash started 12 * 60 seconds
        // before kAhora always reads 12 min.
        s.ahora = [] { return kAhora; };
        s.avisarListo = [this](QWidget*, const Venta&) { ++listos; };
        s.foto.picker = picker;
        // Calls back before it returns, without showing a menu. An empty fuente plays the user who
        // backs out of the choice.
        s.foto.elegirFuente = [this](QWidget*, std::function<void(std::optional<platform::OrigenImagen>)> listo) {
            ++fuentes;
            listo(fuente);
        };
        // Records, then holds, then decides. The refusal flag is read last, so a refused upload
        // still counts in subidas, and the text of the exception ends up in the message shown to
        // the user.
        s.foto.subir = [this](const QByteArray& bytes, const QString& ruta) -> QString {
            {
                std::lock_guard lock(mutex);
                subidas.emplace_back(bytes.size(), ruta);
            }
            for (int i = 0; i < 1000 && retenerSubida; ++i) {
                std::this_thread::sleep_for(5ms);
            }
            if (rechazar) {
                throw std::runtime_error("La imagen supera 5 MiB");
            }
            return u"https://cdn.example.invalid/veh.jpg"_s;
        };
        s.foto.guardarEnVenta = [this](const Venta& v, const QString& url) {
            std::lock_guard lock(mutex);
            enVenta.emplace_back(v.idVenta, url);
        };
        s.foto.guardarEnVehiculo = [this](const QString& id, const QString& url) {
            std::lock_guard lock(mutex);
            enVehiculo.emplace_back(id, url);
        };
    }
    // Both holds are lifted before the window goes, so a stub that is still sleeping leaves its
    // loop at its next turn instead of using up the full 5 s.
    void TearDown() override {
        retener = false;
        retenerSubida = false;
        ventana.reset();
    }

    // The layout makes the window the card's parent, so the window deletes it unless a test does
    // so first. The short wait lets the layout settle before geometry is compared or a picture is
    // taken.
    PedidoVehiculoDesktopCard* tarjeta(const Venta& v, int ancho = 700) {
        auto* c = new PedidoVehiculoDesktopCard(
            v, [this] { ++recargas; }, s);
        c->setFixedWidth(ancho);
        layout->addWidget(c);
        QTest::qWait(30);
        return c;
    }
    // Keeps the order of the buttons, so comparing the names checks their sequence as well as
    // their presence.
    static QStringList nombres(const std::vector<QPushButton*>& botones) {
        QStringList r;
        for (auto* b : botones) {
            r << b->objectName();
        }
        return r;
    }
    // Searches below the window rather than the card, so messages can still be found after a card
    // is deleted. Those raised by an earlier card in the same test may be included.
    QStringList avisos() const {
        QStringList t;
        for (auto* b : ventana->findChildren<SnackBar*>()) {
            t << b->text();
        }
        return t;
    }

    QTemporaryDir dir;
    QString foto;
    std::unique_ptr<QWidget> ventana;
    // Not owned here: the window is its parent and deletes it.
    QVBoxLayout* layout = nullptr;
    std::shared_ptr<::testing::NiceMock<domain::MockVentasRepository>> repo =
        std::make_shared<::testing::NiceMock<domain::MockVentasRepository>>();
    std::shared_ptr<PickerGuionado> picker = std::make_shared<PickerGuionado>();
    VehiculoCardServicios s;
    std::optional<platform::OrigenImagen> fuente = platform::OrigenImagen::galeria;
    // The flags are atomic because the test changes them while a stub may be polling them on
    // another thread.
    std::atomic<bool> retener{false};
    std::atomic<bool> retenerSubida{false};
    std::atomic<bool> rechazar{false};
    // Guards the four lists below it that the stubs append to.
    std::mutex mutex;
    std::vector<std::pair<QString, QString>> fases;
    std::vector<std::pair<qsizetype, QString>> subidas;
    std::vector<std::pair<QString, QString>> enVenta;
    std::vector<std::pair<QString, QString>> enVehiculo;
    int fuentes = 0;
    int recargas = 0;
    int listos = 0;
};

TEST_F(PedidoVehiculoDesktopCardTest, EachPhaseShowsItsBadgeAndButtons) {
    struct Caso {
        const char* nombre;
        // May be empty, as in the pending row; the loop checks for that because calling an empty
        // std::function throws.
        std::function<void(Venta&)> preparar;
        QString badge;
        QStringList botones;
    };
    const std::vector<Caso> casos{
        {"pendiente", {}, u"Lavado pendiente por iniciar"_s, {u"faseIniciar"_s}},
        {"lavando",
         [](Venta& v) { v.inicioLavadoEn = kAhora.addSecs(-12 * 60); },
         u"En lavado · 12 min"_s,
         {u"faseTerminar"_s}},
        {"listo",
         [](Venta& v) {
             // 61 minutes before the end, so the duration has to roll over into 1 h 1 min.
             v.inicioLavadoEn = kAhora.addSecs(-61 * 60);
             v.finLavadoEn = kAhora;
         },
         u"Lavado terminado (1 h 1 min) · Listo para entrega"_s,
         {u"faseWhatsApp"_s, u"faseEntregar"_s}},
        {"listo_sin_telefono",
         [](Venta& v) {
             v.inicioLavadoEn = kAhora.addSecs(-40 * 60);
             v.finLavadoEn = kAhora;
             // A phone made of blanks counts as no phone, so only the hand-over button remains.
             v.telefonoCliente = u"  "_s;
         },
         u"Lavado terminado (40 min) · Listo para entrega"_s,
         {u"faseEntregar"_s}},
        {"entregado",
         [](Venta& v) {
             // 120 minutes come out as 2 h, without a minutes part.
             v.inicioLavadoEn = kAhora.addSecs(-120 * 60);
             v.finLavadoEn = kAhora;
             v.estadoPedido = EstadoPedido::entregado;
         },
         u"Vehículo entregado · Lavado en 2 h"_s,
         {}},
        {"cancelado",
         [](Venta& v) {
             // Cancellation wins over a wash in progress, which would otherwise read as 5 minutes
             // of washing.
             v.inicioLavadoEn = kAhora.addSecs(-5 * 60);
             v.estadoVenta = EstadoVenta::cancelada;
         },
         u"Servicio Cancelado"_s,
         {}},
    };
    for (const auto& c : casos) {
        Venta v = lavado();
        if (c.preparar) {
            c.preparar(v);
        }
        auto* t = tarjeta(v);
        EXPECT_EQ(t->badge()->text(), c.badge) << c.nombre;
        EXPECT_EQ(nombres(t->botonesFase()), c.botones) << c.nombre;
        saveScreenshot(*t, u"vehiculo_card_"_s + QString::fromLatin1(c.nombre));
        // Removed in each round so that the next card does not share the layout with it.
        delete t;
    }
    // No snapshot: "Vehículo registrado" and the order's mats; narrow: the compact placeholder above.
    Venta v = lavado();
    v.vehiculoSnapshot.reset();
    v.numeroTapetes = 2;
    auto* t = tarjeta(v, 420);
    EXPECT_EQ(t->findChild<QLabel*>(u"vehiculoDescripcion"_s)->text(), u"Vehículo registrado"_s);
    EXPECT_EQ(t->findChild<QLabel*>(u"chipTapetes"_s)->text(), u"2 tapetes"_s);
    // The badge's corner is mapped into the card's coordinates before comparing. The photo block
    // ending above it shows that the two are stacked at 420 pixels.
    EXPECT_LT(t->bloqueFoto()->geometry().bottom(), t->badge()->mapTo(t, QPoint(0, 0)).y());
    saveScreenshot(*t, u"vehiculo_card_angosta"_s);
}

TEST_F(PedidoVehiculoDesktopCardTest, ASecondPhaseTapWhileOneRunsSendsNothing) {
    Venta v = lavado();
    auto* t = tarjeta(v);
    // Set before the click, so the call cannot finish before the checks on the running state.
    retener = true;
    auto* iniciar = t->botonesFase().at(0);
    QTest::mouseClick(iniciar, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] {
        std::lock_guard lock(mutex);
        return fases.size() == 1;
    }));
    EXPECT_TRUE(t->faseEnCurso());
    EXPECT_TRUE(t->botonesFase().empty()) << "a spinner stands in their place";
    saveScreenshot(*t, u"vehiculo_card_fase_en_curso"_s);
    retener = false;
    ASSERT_TRUE(test::waitUntil([&] { return !t->faseEnCurso(); }, 5s));
    EXPECT_EQ(fases, (std::vector<std::pair<QString, QString>>{{u"v-lav"_s, u"iniciar_lavado"_s}}));
    EXPECT_EQ(recargas, 1);
    // Only the start of the message is matched, since the vehicle's name follows it.
    EXPECT_FALSE(avisos().filter(u"Lavado iniciado para "_s).isEmpty());
}

TEST_F(PedidoVehiculoDesktopCardTest, APhotoIsStoredWithTheOrderAndTheCustomersVehicle) {
    Venta v = lavado();
    v.vehiculoSnapshot.reset();
    auto* t = tarjeta(v);
    retenerSubida = true;
    QTest::mouseClick(t->accionFoto(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return t->subiendo(); }));
    ASSERT_EQ(picker->pedidos.size(), 1u);
    EXPECT_EQ(picker->pedidos[0].ladoMaximo, 1600);
    EXPECT_EQ(picker->pedidos[0].calidadJpeg, 85);
    saveScreenshot(*t, u"vehiculo_card_subiendo"_s);
    // Taps during the upload do nothing.
    QTest::mouseClick(t->accionFoto(), Qt::LeftButton);
    // The count staying at 1 shows that the second tap did not even reach the choice of source.
    EXPECT_EQ(fuentes, 1);
    retenerSubida = false;
    ASSERT_TRUE(test::waitUntil([&] { return !t->subiendo(); }, 5s));
    ASSERT_EQ(subidas.size(), 1u);
    // Just the folder prefix and the extension are compared; the middle of the name is left open.
    EXPECT_TRUE(subidas[0].second.startsWith(u"vehiculos_clientes/veh_"_s));
    EXPECT_TRUE(subidas[0].second.endsWith(u".jpg"_s));
    EXPECT_EQ(enVenta,
              (std::vector<std::pair<QString, QString>>{{u"v-lav"_s, u"https://cdn.example.invalid/veh.jpg"_s}}));
    EXPECT_EQ(enVehiculo.size(), 1u);
    EXPECT_TRUE(avisos().contains(u"Foto del vehículo guardada exitosamente"_s));
    EXPECT_EQ(recargas, 1);

    // Without a customer vehicle only the order is updated; a refused upload says why and stores nothing.
    v.idVehiculoCliente = u" "_s;
    auto* sinVehiculo = tarjeta(v);
    QTest::mouseClick(sinVehiculo->accionFoto(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return enVenta.size() == 2; }, 5s));
    // The card has to be idle before the next click, because it ignores taps while uploading.
    ASSERT_TRUE(test::waitUntil([&] { return !sinVehiculo->subiendo(); }, 5s));
    EXPECT_EQ(enVehiculo.size(), 1u);
    rechazar = true;
    QTest::mouseClick(sinVehiculo->accionFoto(), Qt::LeftButton);
    ASSERT_TRUE(
        test::waitUntil([&] { return avisos().contains(u"Error al subir foto: La imagen supera 5 MiB"_s); }, 5s));
    EXPECT_EQ(enVenta.size(), 2u);
    EXPECT_FALSE(sinVehiculo->subiendo());

    // No source chosen: nothing at all.
    fuente.reset();
    // Taken as a baseline, so the check does not depend on how many reloads came before.
    const int antes = recargas;
    QTest::mouseClick(sinVehiculo->accionFoto(), Qt::LeftButton);
    // There is no event to wait for when nothing should happen, so a fixed pause gives a wrong
    // call time to show up.
    QTest::qWait(50);
    // Three uploads were tried: two stored and one refused. A fourth would mean that the missing
    // source was ignored.
    EXPECT_EQ(subidas.size(), 3u);
    EXPECT_EQ(recargas, antes);
}

TEST_F(PedidoVehiculoDesktopCardTest, ClosedDuringTheUploadTheUpdatesStillLandWithoutMessageOrReload) {
    Venta v = lavado();
    auto* t = tarjeta(v);
    retenerSubida = true;
    QTest::mouseClick(t->accionFoto(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return t->subiendo(); }));
    // The upload is still held at this point, so the card is certain to go away in the middle of
    // it.
    delete t;
    retenerSubida = false;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            std::lock_guard lock(mutex);
            return enVehiculo.size() == 1;
        },
        5s));
    // Leaves time for a late message or reload to appear before the checks that neither did.
    QTest::qWait(100);
    EXPECT_EQ(enVenta.size(), 1u);
    EXPECT_EQ(recargas, 0);
    EXPECT_FALSE(avisos().contains(u"Foto del vehículo guardada exitosamente"_s));
}

} // namespace
} // namespace korvel::ui
