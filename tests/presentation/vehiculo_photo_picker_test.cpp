// The vehicle photo control with real clicks over a scripted image picker: which photo it shows, what the X and
// "Cambiar" do, a dismissed sheet, a failing camera; and the picker's JPEG re-encoding. Writes the screenshots
// foto_vehiculo_*.png.

#include "app/platform/media/image_picker.h"
#include "app/platform/platform_exception.h"
#include "app/presentation/widgets/pos/vehiculo_photo_picker.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using korvel::platform::ImagePicker;
using korvel::platform::OrigenImagen;
using korvel::test::waitUntil;
using korvel::ui::OrigenFotoSheet;
using korvel::ui::VehiculoPhotoPicker;
using namespace std::chrono_literals;

namespace {

// Writes a one-colour image into the temporary folder and returns its path. The suffix of the name
// decides the file format, and a repeated name overwrites the earlier image. EXPECT is used
// because ASSERT cannot appear in a function that returns a value.
QString imagenDePrueba(const QTemporaryDir& carpeta, const QString& nombre, QSize tamano, QColor color) {
    QImage imagen(tamano, QImage::Format_ARGB32);
    imagen.fill(color);
    const QString ruta = carpeta.filePath(nombre);
    EXPECT_TRUE(imagen.save(ruta));
    return ruta;
}

// Answers at once and opens no window. A set fallo wins over respuesta and is thrown on each call
// until it is cleared; a respuesta of nullopt plays a cancelled choice. The call is counted and
// its source noted before the throw, so failed calls are counted too.
class PickerGuionado : public ImagePicker {
public:
    std::optional<QString> pickImage(QWidget*, OrigenImagen origen, const korvel::platform::PedidoImagen&) override {
        ++llamadas;
        ultimoOrigen = origen;
        if (fallo) {
            throw korvel::platform::PlatformException(*fallo);
        }
        return respuesta;
    }
    std::optional<QString> respuesta;
    std::optional<QString> fallo;
    int llamadas = 0;
    std::optional<OrigenImagen> ultimoOrigen;
};

// The owner: keeps the picked file and hands both values back, as the identification dialog does.
class VehiculoPhotoPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ventana.resize(420, 260);
        auto* v = new QVBoxLayout(&ventana);
        // The callback stores the new choice, with nullopt for a removed one, and passes it back
        // together with guardada. A test that wants a stored photo to survive a change must
        // therefore set guardada, not only call setValores. The counter tells no callback from a
        // callback that leaves the value as it was.
        control = new VehiculoPhotoPicker(picker, [this](std::optional<QString> archivo) {
            elegida = std::move(archivo);
            ++cambios;
            control->setValores(elegida, guardada);
        });
        v->addWidget(control);
        v->addStretch();
        ventana.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    }
    // A test that stopped at a failed assertion can leave the source sheet open. Rejecting it and
    // running the pending events lets it close while the control and the window still exist.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* hoja = qobject_cast<OrigenFotoSheet*>(w); hoja != nullptr && hoja->isVisible()) {
                hoja->reject();
            }
        }
        QCoreApplication::processEvents();
    }
    // The sheet is looked for among the top-level widgets, and only a visible one counts, since a
    // closed sheet may still exist for a while.
    static OrigenFotoSheet* hojaAbierta() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* hoja = qobject_cast<OrigenFotoSheet*>(w); hoja != nullptr && hoja->isVisible()) {
                return hoja;
            }
        }
        return nullptr;
    }
    // Opens the sheet with the visible control's button and picks a source.
    void elegirOrigen(const char* boton) {
        // The empty box and the change button are never visible together, so the one on show is
        // the one a user could click.
        QPushButton* abrir = control->botonVacio()->isVisible() ? control->botonVacio() : control->botonCambiar();
        QTest::mouseClick(abrir, Qt::LeftButton);
        OrigenFotoSheet* hoja = nullptr;
        // The condition stores the sheet it finds, so once the wait succeeds hoja points to the
        // open sheet.
        ASSERT_TRUE(waitUntil([&] { return (hoja = hojaAbierta()) != nullptr; }, 2s));
        QTest::mouseClick(hoja->findChild<QPushButton*>(QString::fromLatin1(boton)), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return hojaAbierta() == nullptr; }, 2s));
        // Lets the event loop run a little longer, so that work following the closing of the sheet
        // is done before the caller reads the counters.
        QTest::qWait(20);
    }

    QTemporaryDir carpeta;
    std::shared_ptr<PickerGuionado> picker = std::make_shared<PickerGuionado>();
    QWidget ventana;
    VehiculoPhotoPicker* control = nullptr;
    std::optional<QString> elegida;
    std::optional<QString> guardada;
    int cambios = 0;
};

TEST_F(VehiculoPhotoPickerTest, ShowsThePickedPhotoElseTheStoredOneElseTheEmptyBox) {
    const QString archivo = imagenDePrueba(carpeta, QStringLiteral("auto.png"), {300, 200}, Qt::red);
    // foto says whether the photo view takes the place of the empty box, quitar whether the X
    // shows. The X needs a picked file: a photo that is only stored can be changed but not removed
    // here.
    struct Caso {
        const char* nombre;
        std::optional<QString> elegida;
        std::optional<QString> guardada;
        bool foto;
        bool quitar;
    };
    // A stored address made only of spaces counts as no photo, just like nullopt.
    const Caso casos[] = {
        {"nada", std::nullopt, std::nullopt, false, false},
        {"url_en_blanco", std::nullopt, QStringLiteral("   "), false, false},
        // A URL nobody serves: the box with the neutral icon, "Cambiar" and no X.
        {"guardada", std::nullopt, QStringLiteral("http://127.0.0.1:9/vehiculos/veh_x.jpg"), true, false},
        {"elegida", archivo, std::nullopt, true, true},
        {"elegida_sobre_guardada", archivo, QStringLiteral("http://127.0.0.1:9/vehiculos/veh_x.jpg"), true, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        control->setValores(caso.elegida, caso.guardada);
        QCoreApplication::processEvents();
        EXPECT_EQ(control->mostrandoFoto(), caso.foto);
        EXPECT_EQ(control->botonVacio()->isVisible(), !caso.foto);
        EXPECT_EQ(control->botonCambiar()->isVisible(), caso.foto);
        EXPECT_EQ(control->botonQuitar()->isVisible(), caso.quitar);
        // Only a picked file has a known size to compare. In the last case 300 by 200 also proves
        // that the picked file wins over the stored address.
        if (caso.elegida) {
            EXPECT_EQ(control->imagenMostrada().size(), QSize(300, 200));
        }
    }
    // The picture shows the state left by the last case, so a case added at the end of the table
    // changes the screenshot.
    korvel::test::saveScreenshot(ventana, QStringLiteral("foto_vehiculo_elegida"));
}

TEST_F(VehiculoPhotoPickerTest, APickedPhotoReplacesTheStoredOneUntilItsXIsTapped) {
    // The field is set as well as the control, because the callback hands guardada back after each
    // change and would otherwise drop the stored photo at the first pick.
    guardada = QStringLiteral("http://127.0.0.1:9/vehiculos/veh_guardada.jpg");
    control->setValores(std::nullopt, guardada);
    // An image of 640 by 480 is small enough to keep its size when re-encoded, so the same numbers
    // can be expected from the control.
    picker->respuesta =
        ImagePicker::prepararJpeg(imagenDePrueba(carpeta, QStringLiteral("nueva.png"), {640, 480}, Qt::blue));
    elegirOrigen("origenGaleria");
    EXPECT_EQ(picker->ultimoOrigen, OrigenImagen::galeria);
    ASSERT_EQ(cambios, 1);
    EXPECT_EQ(elegida, picker->respuesta);
    EXPECT_TRUE(control->botonQuitar()->isVisible());
    EXPECT_EQ(control->imagenMostrada().size(), QSize(640, 480));

    // The X reports nullopt, the second change, and the stored photo that the callback hands back
    // takes over.
    QTest::mouseClick(control->botonQuitar(), Qt::LeftButton);
    EXPECT_EQ(cambios, 2);
    EXPECT_FALSE(elegida);
    EXPECT_TRUE(control->mostrandoFoto()) << "the stored photo shows again";
    EXPECT_FALSE(control->botonQuitar()->isVisible());

    // Without a stored photo the X brings back the empty box.
    guardada.reset();
    control->setValores(std::nullopt, std::nullopt);
    // The scripted answer is still the earlier file, so the camera delivers the same photo and the
    // count goes from 2 to 3.
    elegirOrigen("origenCamara");
    ASSERT_EQ(cambios, 3);
    QTest::mouseClick(control->botonQuitar(), Qt::LeftButton);
    EXPECT_FALSE(control->mostrandoFoto());
}

TEST_F(VehiculoPhotoPickerTest, ADismissedSheetOrACancelledPickerChangesNothingAndAFailureIsShown) {
    // Three ways to end without a photo follow: Escape on the sheet never reaches the picker, a
    // cancelled picker is called once but reports no change, and a failing one shows a message.
    QTest::mouseClick(control->botonVacio(), Qt::LeftButton);
    OrigenFotoSheet* hoja = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (hoja = hojaAbierta()) != nullptr; }, 2s));
    korvel::test::saveScreenshot(*hoja, QStringLiteral("foto_vehiculo_origen"));
    QTest::keyClick(hoja, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return hojaAbierta() == nullptr; }, 2s));
    QTest::qWait(20);
    EXPECT_EQ(picker->llamadas, 0);

    picker->respuesta.reset(); // the user closed the file dialog
    elegirOrigen("origenGaleria");
    EXPECT_EQ(picker->llamadas, 1);
    EXPECT_EQ(cambios, 0);
    EXPECT_FALSE(control->mostrandoFoto());

    // The exception's text has to reach the user after the control's own prefix, in a snack bar
    // that is a child of the window and may take a moment to appear.
    picker->fallo = QStringLiteral("no hay cámara disponible en este equipo");
    elegirOrigen("origenCamara");
    EXPECT_EQ(cambios, 0);
    korvel::ui::SnackBar* barra = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (barra = ventana.findChild<korvel::ui::SnackBar*>()) != nullptr; }, 2s));
    EXPECT_TRUE(
        barra->text().contains(QStringLiteral("Error al capturar imagen: no hay cámara disponible en este equipo")));
}

TEST(ImagePickerJpeg, ReencodesWithinTheBoundsKeepingProportions) {
    QTemporaryDir carpeta;
    struct Caso {
        QSize original;
        QSize esperado;
    };
    // No side may exceed 1200: 3000 by 1500 shrinks by 0.4 to 1200 by 600, 900 by 2400 by one half
    // to 450 by 1200, and 800 by 600 fits and is not enlarged.
    const Caso casos[] = {{{3000, 1500}, {1200, 600}}, {{900, 2400}, {450, 1200}}, {{800, 600}, {800, 600}}};
    for (const auto& caso : casos) {
        const QString salida =
            ImagePicker::prepararJpeg(imagenDePrueba(carpeta, QStringLiteral("o.png"), caso.original, Qt::green));
        QImageReader lector(salida);
        EXPECT_EQ(lector.format(), "jpeg");
        EXPECT_EQ(lector.size(), caso.esperado);
        QFile::remove(salida);
    }
    // The name ends in .png but the content is plain text, so the conversion must throw instead of
    // returning a path.
    QFile texto(carpeta.filePath(QStringLiteral("no_es_imagen.png")));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("hola");
    texto.close();
    EXPECT_THROW(ImagePicker::prepararJpeg(texto.fileName()), korvel::platform::PlatformException);
}

} // namespace
