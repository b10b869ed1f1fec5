// The time clock with real keys and clicks: a badge read on any tab, each result card and its timer, reads
// dropped while busy, while a card shows or when another screen owns the reader, the PIN pad's limits and
// its refusals; the reader enrolment (focus rule, empty code, save) and the badge read back from its QR.
// Writes the screenshots build/screenshots/reloj_checador_<state>.png, enrolar_huella.png and gafete_qr.png.

#include "app/core/services/biometric_reader_service.h"
#include "app/core/theme/theme_styles.h"
#include "app/domain/repositories/asistencias_repository.h"
#include "app/domain/repositories/empleados_repository.h"
#include "app/domain/services/asistencias/resolver_empleado_lectura.h"
#include "app/presentation/providers/asistencias_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/screens/empleados/asistencias/modal_enrolar_huella_dialog.h"
#include "app/presentation/screens/empleados/asistencias/modal_gafete_qr_empleado.h"
#include "app/presentation/screens/empleados/asistencias/modal_reloj_checador.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/support/event_wait.h"
#include "tests/support/manual_timers.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
// The ZXing headers read this when they are included, so it must stay above them; `leerQr` depends
// on text() being a std::string.
#define ZX_USE_UTF8 1 // text() as UTF-8
#include <ZXing/ReadBarcode.h>

#include <condition_variable>
#include <mutex>

namespace korvel::ui {
namespace {

using core::json::Json;
using ms = std::chrono::milliseconds;

// A fixed staff of two, each known by one means: Ana by a reader code and Beto by a QR token. The
// order counts, as tests take Ana with front() and Beto with back(). The write methods do nothing.
class Personal : public domain::EmpleadosRepository {
public:
    std::vector<domain::Empleado> getEmpleados(const QString&) override {
        domain::Empleado ana;
        ana.id = "emp-ana";
        ana.nombre = "Ana";
        ana.rol = domain::UserRole::cajero;
        ana.huellaTemplate = "0077300003";
        domain::Empleado beto;
        beto.id = "emp-beto";
        beto.nombre = "Beto";
        beto.rol = domain::UserRole::mesero;
        beto.tokenQrAsistencia = "tok-beto";
        return {ana, beto};
    }
    std::vector<domain::Empleado> refreshEmpleados(const QString& id) override { return getEmpleados(id); }
    void guardarEmpleado(const domain::Empleado&, const QString&) override {}
    void darDeBajaEmpleado(const QString&, const QString&) override {}
    void actualizarEstadoAcceso(const QString&, bool, const std::optional<QString>&) override {}
};

// Answers check-ins with the reply the test sets; `retener` holds the answer until `soltar`.
class Checador : public domain::AsistenciasRepository {
public:
    std::vector<domain::AsistenciaEmpleado> getAsistenciasPorRango(const QString&, const QDate&, const QDate&,
                                                                   const std::optional<QString>&) override {
        return {};
    }
    // Logs employee, slash, method, such as "emp-ana/huella". The PIN or QR call below logs
    // method, colon, value, such as "pin:481516", so the log tells which of the two was used.
    Json registrarChecado(const QString& idEmpleado, const QString&, const QString& metodo) override {
        return responder(idEmpleado + "/" + metodo);
    }
    Json registrarChecadoPorPinOQr(const QString&, const QString& metodo, const QString& valor) override {
        return responder(metodo + ":" + valor);
    }
    void vincularIdChecadorExterno(const QString&, const QString&, const QString&) override {}
    // Does not go through `responder`, so an enrolment is never held back and never fails; it is
    // just logged.
    void enrolarHuella(const QString& codigo, const QString& idEmpleado, const QString&) override {
        std::lock_guard lock(_mutex);
        _llamadas << "enrolar:" + codigo + "/" + idEmpleado;
    }
    domain::AsistenciaEmpleado guardarAsistenciaManual(const domain::AsistenciaEmpleado& a) override { return a; }
    int guardarAsistenciasLote(const std::vector<domain::AsistenciaEmpleado>&) override { return 0; }

    // Sets the reply for the calls that follow, until it is replaced. A null Json makes them throw
    // instead of answering.
    void poner(Json r) {
        std::lock_guard lock(_mutex);
        _respuesta = std::move(r);
    }
    // Call it before the read that should be held; a call that has already answered is not
    // affected.
    void retener() {
        std::lock_guard lock(_mutex);
        _retenido = true;
    }
    void soltar() {
        {
            // The inner scope frees the mutex before the notify, so the woken call does not run
            // straight into a lock that is still taken.
            std::lock_guard lock(_mutex);
            _retenido = false;
        }
        _cv.notify_all();
    }
    // Returns a copy made under the lock, so the test can look at it while a call is still in
    // progress.
    QStringList llamadas() {
        std::lock_guard lock(_mutex);
        return _llamadas;
    }

private:
    Json responder(const QString& llamada) {
        // A unique_lock, because the wait has to release the mutex; otherwise `soltar` and
        // `llamadas` would block while a reply is held.
        std::unique_lock lock(_mutex);
        // Logged before the wait, which lets a test see that a call has arrived while its answer
        // is still held.
        _llamadas << llamada;
        // The ten second limit keeps a test that never calls `soltar` from hanging; when it runs
        // out the call answers as usual.
        _cv.wait_for(lock, std::chrono::seconds(10), [this] { return !_retenido; });
        // Checked after the wait, so a reply set while the call was held is the one that counts.
        if (_respuesta.is_null()) {
            throw std::runtime_error("sin red");
        }
        return _respuesta;
    }
    std::mutex _mutex;
    std::condition_variable _cv;
    bool _retenido = false;
    Json _respuesta = Json{{"ok", true}, {"tipo_checado", "entrada"}, {"estado_entrada", "puntual"}};
    QStringList _llamadas;
};

// The dialog and the reader take their timers from the same manual clock, so cards and messages
// expire when a test advances it and not as real time passes.
class RelojChecadorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program's own sheet, so the screenshots show the pad as it looks at the counter.
        hojaAnterior = qApp->styleSheet();
        qApp->setStyleSheet(theme::hojaAplicacion());
        // The staff list must be loaded before a badge is read, since the code "0077300003" is
        // matched to Ana through it.
        auto carga = empleados->cargarEmpleados("neg");
        ASSERT_TRUE(test::waitUntil([&] { return carga.isFinished(); }));
        // Gives the reader a previous owner, so the tests can check that closing the dialog hands
        // it back.
        lector->startListening("asistencias_tab");
        dialogo = std::make_unique<ModalRelojChecador>(
            ModalRelojChecador::Servicios{asistencias, empleados, lector, reloj.fabrica()}, "neg");
        dialogo->show();
        QApplication::setActiveWindow(dialogo.get());
    }
    void TearDown() override {
        // Comes first so that a call still being held is let go before the dialog is destroyed.
        checador->soltar();
        dialogo.reset();
        qApp->setStyleSheet(hojaAnterior);
    }

    // Sends a badge the way the reader does, as quick keys ended by Return. The clock moves 500 ms
    // first, which sets the read apart from earlier keys and also runs down any card or message
    // timer; tests that count time must include it.
    void leer(const QString& codigo) {
        reloj.avanzar(ms(500));
        QTest::keyClicks(dialogo.get(), codigo);
        QTest::keyClick(dialogo.get(), Qt::Key_Return);
    }
    QString textoDe(const char* nombre) { return dialogo->findChild<QLabel*>(nombre)->text(); }
    bool tarjeta() { return dialogo->findChild<QWidget*>("tarjetaResultado")->isVisible(); }
    bool mensaje() { return dialogo->findChild<QWidget*>("mensajeReloj")->isVisible(); }
    // Takes the end of the button's object name: a digit, "borrar" for the last digit or "C" for
    // all of them.
    void pulsar(const QString& tecla) {
        QTest::mouseClick(dialogo->findChild<QPushButton*>("tecla_" + tecla), Qt::LeftButton);
    }
    void captura(const char* estado) {
        const QString carpeta = test::binDir() + QStringLiteral("/../screenshots");
        QDir().mkpath(carpeta);
        dialogo->grab().save(carpeta + QStringLiteral("/reloj_checador_%1.png").arg(estado));
    }

    QString hojaAnterior;
    test::RelojManual reloj;
    std::shared_ptr<Checador> checador = std::make_shared<Checador>();
    std::shared_ptr<AsistenciasProvider> asistencias = std::make_shared<AsistenciasProvider>(checador);
    std::shared_ptr<EmpleadosProvider> empleados = std::make_shared<EmpleadosProvider>(std::make_shared<Personal>());
    // Gets both the timers and the time from the manual clock, so the spacing between keys is
    // under the test's control.
    std::shared_ptr<core::BiometricReaderService> lector =
        std::make_shared<core::BiometricReaderService>(reloj.fabrica(), reloj.reloj());
    std::unique_ptr<ModalRelojChecador> dialogo;
};

TEST_F(RelojChecadorTest, ABadgeOnThePinTabChecksInAndTheCardClearsAfterItsTime) {
    captura("lector");
    EXPECT_EQ(lector->activeOwner(), "reloj_checador");
    QTest::mouseClick(dialogo->findChild<QPushButton*>("pestana2"), Qt::LeftButton);
    EXPECT_EQ(dialogo->modo(), 2);

    // Held before the read, so the dialog is surely still busy when the second badge arrives.
    checador->retener();
    leer("0077300003");
    ASSERT_TRUE(test::waitUntil([&] { return checador->llamadas().size() == 1; }));
    captura("registrando");
    leer("0077300003"); // while busy: dropped
    checador->soltar();
    ASSERT_TRUE(test::waitUntil([&] { return tarjeta(); }));
    // Comparing the whole list proves two things: the code became Ana's id, and the read sent
    // while busy added no call.
    EXPECT_EQ(checador->llamadas(), QStringList{"emp-ana/huella"});
    EXPECT_EQ(textoDe("tituloResultado"), "¡Bienvenido Ana!");
    EXPECT_EQ(textoDe("estadoResultado"), "Entrada registrada • PUNTUAL");
    // The PIN tab is still selected, but the card takes the place of its keys.
    EXPECT_FALSE(dialogo->findChild<QPushButton*>("tecla_1")->isVisible());
    captura("entrada");

    leer("0077300003"); // while the card shows: dropped
    // Lets pending events run first, so a call started by mistake would have a chance to show up
    // in the count.
    QApplication::processEvents();
    EXPECT_EQ(checador->llamadas().size(), 1);
    // The dropped read already used 500 ms, so this step of 2998 brings the card to 3498 ms, where
    // it must still show; the next 2 ms reach 3500 and it must be gone.
    reloj.avanzar(ms(3499 - 500 - 1));
    EXPECT_TRUE(tarjeta());
    reloj.avanzar(ms(2));
    EXPECT_FALSE(tarjeta());

    // Another screen on top of the reader: the clock leaves the read alone.
    lector->startListening("enrolar_huella");
    leer("0077300003");
    QApplication::processEvents();
    EXPECT_EQ(checador->llamadas().size(), 1);
    // The clock owns the reader again after this, which is why closing it below passes the reader
    // on to the tab.
    lector->stopListening("enrolar_huella");

    dialogo->findChild<QToolButton*>("cerrarReloj")->click();
    EXPECT_EQ(lector->activeOwner(), "asistencias_tab");
}

TEST_F(RelojChecadorTest, EachReaderReplyShowsWhatItSays) {
    // No employee has this code, so the message comes from the staff lookup and not from a reply.
    leer("9999");
    ASSERT_TRUE(mensaje());
    EXPECT_EQ(textoDe("textoMensaje"), "Huella no reconocida en el sistema.");
    captura("no_reconocida");
    reloj.avanzar(ms(3000));
    EXPECT_FALSE(mensaje());

    // Each row sets either `mensaje` or `estado`, and the null one tells which view to expect. A
    // reply without "ok" counts as accepted, and an empty object reads as an entry on time. Json()
    // is null, unlike Json::object(), and makes the fake throw.
    const struct {
        Json respuesta;
        const char* mensaje;
        const char* estado;
    } casos[] = {
        {Json{{"ok", false}, {"mensaje", "Empleado sin control de asistencia."}}, "Empleado sin control de asistencia.",
         nullptr},
        {Json{{"ok", false}}, "No se pudo registrar la asistencia.", nullptr},
        {Json::object(), nullptr, "Entrada registrada • PUNTUAL"},
        {Json{{"tipo_checado", "salida"}, {"estado_salida", "tiempo_extra"}}, nullptr,
         "Salida registrada • TIEMPO_EXTRA"},
        {Json(), "Error al registrar: sin red", nullptr},
    };
    for (const auto& c : casos) {
        checador->poner(c.respuesta);
        reloj.avanzar(ms(4000)); // any earlier card or message gone
        // The log grows through the whole loop, so each row compares with the count it started
        // from.
        const int antes = checador->llamadas().size();
        leer("0077300003");
        // The count alone is not enough: a call is logged before it answers, so the wait also
        // needs the card or message to be on screen.
        ASSERT_TRUE(
            test::waitUntil([&] { return checador->llamadas().size() == antes + 1 && (tarjeta() || mensaje()); }));
        if (c.mensaje != nullptr) {
            EXPECT_TRUE(mensaje());
            EXPECT_EQ(textoDe("textoMensaje"), QString::fromUtf8(c.mensaje));
        } else {
            EXPECT_TRUE(tarjeta());
            EXPECT_EQ(textoDe("estadoResultado"), QString::fromUtf8(c.estado));
        }
    }
    captura("salida_tiempo_extra_error");
}

TEST_F(RelojChecadorTest, ThePinPadTakesSixDigitsAndSubmitsThemAtOnce) {
    QTest::mouseClick(dialogo->findChild<QPushButton*>("pestana2"), Qt::LeftButton);
    // Deleting with no digits entered must leave the PIN empty and the six placeholder dots in
    // place.
    pulsar("borrar");
    EXPECT_EQ(dialogo->pin(), "");
    EXPECT_EQ(textoDe("puntosPin"), "••••••");
    pulsar("1");
    pulsar("2");
    // Entered digits replace the placeholders and show as filled dots, one for each digit, never
    // the digits themselves.
    EXPECT_EQ(textoDe("puntosPin"), "●  ●");
    pulsar("borrar");
    EXPECT_EQ(dialogo->pin(), "1");
    pulsar("C");
    EXPECT_EQ(dialogo->pin(), "");
    captura("pin");

    // With no "mensaje" in the reply the PIN pad uses its own text, unlike the badge reader, which
    // says the attendance could not be registered.
    checador->poner(Json{{"ok", false}});
    checador->retener();
    // There is no confirm key: the sixth digit sends the PIN.
    for (const char* d : {"4", "8", "1", "5", "1", "6"}) {
        pulsar(d);
    }
    ASSERT_TRUE(test::waitUntil([&] { return checador->llamadas().size() == 1; }));
    EXPECT_EQ(checador->llamadas(), QStringList{"pin:481516"});
    checador->soltar();
    ASSERT_TRUE(test::waitUntil([&] { return mensaje(); }));
    EXPECT_EQ(textoDe("textoMensaje"), "PIN incorrecto. Intenta nuevamente.");
    // A refused PIN is wiped, so the next attempt starts from nothing without pressing "C".
    EXPECT_EQ(textoDe("puntosPin"), "••••••");
    captura("pin_incorrecto");

    // An employee the staff list lacks: the reply's name, or "Colaborador".
    checador->poner(Json{{"ok", true},
                         {"empleado_id", "emp-nuevo"},
                         {"tipo_checado", "salida"},
                         {"estado_salida", "salida_anticipada"}});
    for (const char* d : {"2", "3", "4", "2", "2", "3", "9"}) { // the seventh is never taken
        pulsar(d);
    }
    ASSERT_TRUE(test::waitUntil([&] { return tarjeta(); }));
    // Six of the seven digits were sent; the final 9 neither changes this PIN nor starts another
    // call.
    EXPECT_EQ(checador->llamadas().last(), "pin:234223");
    // The id "emp-nuevo" is not in the staff list and the reply carries no name, so the greeting
    // falls back to the general word.
    EXPECT_EQ(textoDe("tituloResultado"), "¡Hasta luego Colaborador!");
    EXPECT_EQ(textoDe("estadoResultado"), "Salida registrada • SALIDA_ANTICIPADA");
    captura("salida_anticipada");
}

// Unlike the clock's fixture, SetUp opens no dialog, because the tests need different employees
// and call `abrir` themselves. The manual clock here serves just the reader.
class EnrolarHuellaTest : public ::testing::Test {
protected:
    void SetUp() override {
        hojaAnterior = qApp->styleSheet();
        qApp->setStyleSheet(theme::hojaAplicacion());
        auto carga = empleados->cargarEmpleados("neg");
        ASSERT_TRUE(test::waitUntil([&] { return carga.isFinished(); }));
        lector->startListening("asistencias_tab");
    }
    void TearDown() override {
        dialogo.reset();
        qApp->setStyleSheet(hojaAnterior);
    }
    void abrir(const domain::Empleado& empleado) {
        dialogo = std::make_unique<ModalEnrolarHuellaDialog>(
            ModalEnrolarHuellaDialog::Servicios{asistencias, empleados, lector}, empleado, "neg");
        dialogo->show();
        QApplication::setActiveWindow(dialogo.get());
    }
    // The target is a parameter because the outcome depends on it: keys sent to the focused field
    // are typing, and keys sent elsewhere are a read.
    void leer(QWidget* destino, const QString& codigo) {
        reloj.avanzar(ms(500));
        QTest::keyClicks(destino, codigo);
        QTest::keyClick(destino, Qt::Key_Return);
    }
    QString textoDe(const char* nombre) { return dialogo->findChild<QLabel*>(nombre)->text(); }

    QString hojaAnterior;
    test::RelojManual reloj;
    std::shared_ptr<Checador> checador = std::make_shared<Checador>();
    std::shared_ptr<AsistenciasProvider> asistencias = std::make_shared<AsistenciasProvider>(checador);
    std::shared_ptr<EmpleadosProvider> empleados = std::make_shared<EmpleadosProvider>(std::make_shared<Personal>());
    std::shared_ptr<core::BiometricReaderService> lector =
        std::make_shared<core::BiometricReaderService>(reloj.fabrica(), reloj.reloj());
    std::unique_ptr<ModalEnrolarHuellaDialog> dialogo;
};

TEST_F(EnrolarHuellaTest, AStoredCodeShowsAsDetectedAndAReadWithTheFieldFocusedIsTyping) {
    abrir(empleados->empleados().front()); // Ana, with a stored code
    // Opening the dialog takes the reader from the tab; both saving and cancelling must give it
    // back.
    EXPECT_EQ(lector->activeOwner(), "enrolar_huella");
    EXPECT_EQ(textoDe("estadoEnrolar"), "¡Huella detectada por el sensor!");
    EXPECT_EQ(textoDe("notaEnrolar"), "Este empleado ya tiene una huella registrada. Al guardar se sobrescribirá.");
    auto* campo = dialogo->findChild<QLineEdit*>("campoHuella");
    EXPECT_EQ(campo->text(), "0077300003");

    campo->setFocus();
    ASSERT_TRUE(test::waitUntil([&] { return QApplication::focusWidget() == campo; }));
    // Removes Ana's stored code, so the text checked next can come only from the keys sent here.
    campo->clear();
    leer(campo, "5511");
    EXPECT_EQ(campo->text(), "5511"); // the user's own typing, no read
    campo->clearFocus();
    ASSERT_TRUE(test::waitUntil([&] { return QApplication::focusWidget() != campo; }));
    // Clearing the focus may leave it on another widget or on none, so the keys go to whichever
    // has it, or to the dialog itself.
    leer(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : dialogo.get(), "0099123");
    // The read replaces the typed "5511" instead of being added to it.
    EXPECT_EQ(campo->text(), "0099123");
    dialogo->grab().save(test::binDir() + QStringLiteral("/../screenshots/enrolar_huella.png"));

    QTest::mouseClick(dialogo->findChild<QPushButton*>("guardarHuella"), Qt::LeftButton);
    // Saving ends after the click returns, so the result and the log are read once the dialog has
    // closed.
    ASSERT_TRUE(test::waitUntil([&] { return !dialogo->isVisible(); }));
    EXPECT_EQ(dialogo->result(), QDialog::Accepted);
    // What is stored is the code in the field at the time of saving, followed by the employee's
    // id.
    EXPECT_EQ(checador->llamadas(), QStringList{"enrolar:0099123/emp-ana"});
    EXPECT_EQ(lector->activeOwner(), "asistencias_tab");
}

TEST_F(EnrolarHuellaTest, AnEmptyCodeIsRefusedWithoutCallingAnything) {
    abrir(empleados->empleados().back()); // Beto, without a code
    EXPECT_EQ(textoDe("estadoEnrolar"), "Coloca el dedo del colaborador en el lector USB...");
    EXPECT_EQ(textoDe("notaEnrolar"), "El lector registrará el template biométrico único de forma encriptada.");
    auto* campo = dialogo->findChild<QLineEdit*>("campoHuella");
    // Spaces alone count as no code, so this also covers a field that looks filled by its length.
    QTest::keyClicks(campo, "   ");
    QTest::mouseClick(dialogo->findChild<QPushButton*>("guardarHuella"), Qt::LeftButton);
    const auto* aviso = dialogo->findChild<SnackBar*>();
    ASSERT_NE(aviso, nullptr);
    EXPECT_EQ(aviso->text(), "Coloca el dedo en el lector o ingresa el identificador biométrico.");
    EXPECT_TRUE(dialogo->isVisible());
    // Gives a call queued by mistake the chance to run before the log is checked for being empty.
    QApplication::processEvents();
    EXPECT_TRUE(checador->llamadas().isEmpty());
    QTest::mouseClick(dialogo->findChild<QPushButton*>("cancelarEnrolar"), Qt::LeftButton);
    EXPECT_EQ(dialogo->result(), QDialog::Rejected);
    EXPECT_EQ(lector->activeOwner(), "asistencias_tab");
}

std::optional<QString> leerQr(const QImage& imagen) {
    // One byte per pixel, which is the layout the Lum format below expects.
    const QImage gris = imagen.convertToFormat(QImage::Format_Grayscale8);
    // The view points into `gris` without copying, so that image must live until the read is done.
    // The row length is passed because QImage pads rows to four bytes: one 401 pixels wide takes
    // 404 bytes.
    const ZXing::ImageView vista(gris.constBits(), gris.width(), gris.height(), ZXing::ImageFormat::Lum,
                                 static_cast<int>(gris.bytesPerLine()));
    ZXing::DecodeHints pistas;
    pistas.setFormats(ZXing::BarcodeFormat::QRCode);
    // A slower and more thorough search, as the code is one part of a picture of the whole dialog.
    pistas.setTryHarder(true);
    const ZXing::Result r = ZXing::ReadBarcode(vista, pistas);
    if (!r.isValid()) {
        return std::nullopt;
    }
    return QString::fromStdString(r.text());
}

TEST(GafeteQrTest, TheRenderedBadgeCarriesTheTokenElseAFallbackThatMatchesNobody) {
    const QString hojaAnterior = qApp->styleSheet();
    qApp->setStyleSheet(theme::hojaAplicacion());
    const auto personal = Personal().getEmpleados("neg");
    domain::Empleado beto = personal.back();
    domain::Empleado ana = personal.front();

    ModalGafeteQrEmpleado gafete(beto, "neg-1", "Taquería La Esquina");
    gafete.show();
    // Reads the dialog as drawn, so size, margins and colours must leave a code that can be
    // scanned, not just hold the right text.
    const QImage captura = gafete.grab().toImage();
    captura.save(test::binDir() + QStringLiteral("/../screenshots/gafete_qr.png"));
    EXPECT_EQ(leerQr(captura), "tok-beto");
    // The same token must lead back to Beto through the lookup used for reads; the arrow needs a
    // match to exist.
    EXPECT_EQ(domain::resolverEmpleadoPorLectura("tok-beto", personal)->id, "emp-beto");

    // Without a token the badge carries a text built from the business and employee ids.
    ana.tokenQrAsistencia = QString();
    ModalGafeteQrEmpleado respaldo(ana, "neg-1", "Taquería La Esquina");
    respaldo.show();
    const auto leido = leerQr(respaldo.grab().toImage());
    EXPECT_EQ(leido, "korvel://asistencia/neg-1/emp-ana");
    // The fallback contains Ana's id, yet the lookup must not accept it as hers: a badge without a
    // token identifies nobody.
    EXPECT_EQ(domain::resolverEmpleadoPorLectura(leido.value_or(""), personal), std::nullopt);
    // The style sheet belongs to the whole application, so it is put back for the tests that run
    // afterwards.
    qApp->setStyleSheet(hojaAnterior);
}

} // namespace
} // namespace korvel::ui
