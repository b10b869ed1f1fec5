#pragma once

// A business's owner and a fleet's manager on the stand-in, with the picture upload of the program and a picker
// that hands back a file the test wrote.

#include "app/core/services/r2_storage_service.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/platform/functions/functions_client.h"
#include "app/platform/media/image_picker.h"
#include "app/platform/upload/presigned_upload.h"
#include "app/presentation/screens/finanzas/modal_subir_comprobante.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/integration/session_state_fixture.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace korvel::test {

// Hands back `archivo` (none when empty).
class PickerDeArchivo : public platform::ImagePicker {
public:
    std::optional<QString> pickImage(QWidget*, platform::OrigenImagen, const platform::PedidoImagen&) override {
        ++veces;
        if (archivo.isEmpty()) {
            return std::nullopt;
        }
        return archivo;
    }
    QString archivo;
    int veces = 0;
};

class FinanzasTest : public SessionStateTest {
protected:
    void SetUp() override {
        SessionStateTest::SetUp();
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        ASSERT_TRUE(_archivos.isValid());
        duenio = nuevoId();
        crearPerfil(duenio, {{"display_name", "Ana Dueña"}, {"rol", "admin"}});
        picker = std::make_shared<PickerDeArchivo>();
    }

    // The services of a receipt sent as `uid`: the stand-in's upload function and its REST gateway.
    ui::ServiciosComprobante comprobanteComo(const QString& uid) {
        ui::ServiciosComprobante s;
        s.picker = picker;
        s.backend = backendCon({{"sub", uid.toStdString()}});
        auto functions = std::make_shared<platform::FunctionsClient>(
            http, platform().firebaseFunctionsUrl.toStdString(),
            [token = platform().mintIdToken(uid).toStdString()](bool) { return std::optional<std::string>(token); });
        auto almacen =
            std::make_shared<core::R2StorageService>(std::make_shared<platform::PresignedUpload>(http, functions));
        s.subir = [almacen](const QByteArray& bytes, const QString& ruta) { return almacen->uploadBytes(bytes, ruta); };
        return s;
    }

    // A real PNG (or, with `imagen` false, a text file named like one) in the test's folder.
    QString archivo(const QString& nombre, bool imagen = true) {
        const QString ruta = _archivos.filePath(nombre);
        if (imagen) {
            QImage foto(40, 30, QImage::Format_RGB32);
            foto.fill(Qt::darkCyan);
            foto.save(ruta, "PNG");
        } else {
            QFile f(ruta);
            f.open(QIODevice::WriteOnly);
            f.write("no es una imagen");
        }
        return ruta;
    }

    static QStringList avisos(QWidget* w) {
        QStringList textos;
        for (auto* barra : w->findChildren<ui::SnackBar*>()) {
            textos << barra->text();
        }
        return textos;
    }

    QString duenio;
    std::shared_ptr<PickerDeArchivo> picker;

private:
    QTemporaryDir _archivos;
};

} // namespace korvel::test
