// The running program against the stand-in: from the PIN and the opened register, the time clock opens over the
// counter's window; an employee checks in by typing their reader code fast and out by their PIN on the pad, and
// the stand-in keeps one row for the day with both. Then their reader enrolment stores a new code and their
// badge opens. Writes the screenshots reloj_checador_programa_*.png.

#include "app/core/services/biometric_reader_service.h"
#include "app/presentation/providers/asistencias_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/screens/empleados/asistencias/modal_enrolar_huella_dialog.h"
#include "app/presentation/screens/empleados/asistencias/modal_gafete_qr_empleado.h"
#include "app/presentation/screens/empleados/asistencias/modal_reloj_checador.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace korvel::test {
namespace {

class RelojChecadorProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        rosa = crearEmpleado("Rosa Jiménez", "cajero", kPinRosa);
        admin->from("empleados_negocio")
            .update({{"huella_template", kCodigoRosa}, {"control_asistencia_activo", true}})
            .eq("id", rosa.toStdString())
            .execute();
    }

    Json filaDelDia() {
        const Json filas = admin->from("asistencias_empleados")
                               .select("*")
                               .eq("id_negocio", negocio.toStdString())
                               .eq("id_empleado", rosa.toStdString())
                               .execute();
        return filas.size() == 1 ? filas[0] : Json();
    }
    static QString texto(QWidget* dentro, const char* nombre) {
        auto* l = dentro->findChild<QLabel*>(QString::fromLatin1(nombre));
        return l != nullptr ? l->text() : QString();
    }
    static bool tarjeta(QWidget* reloj) {
        auto* t = reloj->findChild<QWidget*>(u"tarjetaResultado"_s);
        return t != nullptr && t->isVisible();
    }
    // A badge or fingerprint reader: the code typed fast, then Enter.
    static void leerCodigo(QWidget* destino, const QString& codigo) {
        QTest::keyClicks(destino, codigo);
        QTest::keyClick(destino, Qt::Key_Return);
    }

    static constexpr const char* kPinRosa = "735102";
    static constexpr const char* kCodigoRosa = "0077300042";
    QString rosa;
};

TEST_F(RelojChecadorProgramaTest, AnEmployeeChecksInByReaderAndOutByPinThenIsEnrolledAndGetsTheBadge) {
    signDeviceIn();
    const auto programa = arrancar();
    ASSERT_NE(hastaElMostrador(*programa), nullptr);
    auto contenedor = programa->startup->container();
    auto asistencias = contenedor->get<ui::AsistenciasProvider>();
    auto empleados = contenedor->get<ui::EmpleadosProvider>();
    auto lector = contenedor->get<core::BiometricReaderService>();
    const auto conRosa = [&] {
        for (const auto& e : empleados->empleados()) {
            if (e.id == rosa) {
                return std::optional(e);
            }
        }
        return std::optional<domain::Empleado>();
    };
    empleados->cargarEmpleados(negocio);
    ASSERT_TRUE(waitUntil([&] { return conRosa().has_value(); }, std::chrono::seconds(15)));
    ASSERT_EQ(conRosa()->huellaTemplate, QString::fromLatin1(kCodigoRosa));

    // The time clock over the counter, on its reader tab.
    auto reloj = std::make_unique<ui::ModalRelojChecador>(
        ui::ModalRelojChecador::Servicios{asistencias, empleados, lector, {}}, negocio, &programa->window);
    reloj->show();
    QApplication::setActiveWindow(reloj.get());
    ASSERT_TRUE(waitUntil([&] { return lector->activeOwner() == ui::ModalRelojChecador::kDueno; }));
    saveScreenshot(*reloj, u"reloj_checador_programa_lector"_s);

    leerCodigo(reloj.get(), QString::fromLatin1(kCodigoRosa));
    ASSERT_TRUE(waitUntil([&] { return tarjeta(reloj.get()); }, std::chrono::seconds(15)))
        << texto(reloj.get(), "textoMensaje").toStdString();
    EXPECT_EQ(texto(reloj.get(), "tituloResultado"), u"¡Bienvenido Rosa Jiménez!"_s);
    saveScreenshot(*reloj, u"reloj_checador_programa_entrada"_s);
    Json fila = filaDelDia();
    ASSERT_TRUE(fila.is_object());
    EXPECT_EQ(fila["metodo_entrada"], "huella");
    EXPECT_TRUE(fila["salida_real"].is_null());

    // Her shift went by: the entry is from this morning, so the next check is her exit, not a repeat.
    admin->from("asistencias_empleados")
        .update({{"entrada_real",
                  QDateTime::currentDateTimeUtc().addSecs(-3 * 3600).toString(Qt::ISODateWithMs).toStdString()}})
        .eq("id_negocio", negocio.toStdString())
        .eq("id_empleado", rosa.toStdString())
        .execute();
    ASSERT_TRUE(waitUntil([&] { return !tarjeta(reloj.get()); }, std::chrono::seconds(10)));
    QTest::mouseClick(reloj->findChild<QPushButton*>(u"pestana2"_s), Qt::LeftButton);
    for (const char c : std::string(kPinRosa)) {
        QTest::mouseClick(reloj->findChild<QPushButton*>(u"tecla_"_s + QChar::fromLatin1(c)), Qt::LeftButton);
    }
    ASSERT_TRUE(waitUntil([&] { return tarjeta(reloj.get()); }, std::chrono::seconds(15)))
        << texto(reloj.get(), "textoMensaje").toStdString();
    EXPECT_EQ(texto(reloj.get(), "tituloResultado"), u"¡Hasta luego Rosa Jiménez!"_s);
    saveScreenshot(*reloj, u"reloj_checador_programa_salida"_s);
    fila = filaDelDia();
    ASSERT_TRUE(fila.is_object()); // still one row for the day
    EXPECT_EQ(fila["metodo_salida"], "pin");
    EXPECT_FALSE(fila["salida_real"].is_null());
    EXPECT_GE(fila["minutos_trabajados"].get<int>(), 179);
    reloj->findChild<QToolButton*>(u"cerrarReloj"_s)->click();
    reloj.reset();

    // Her enrolment takes a new reader code and stores it.
    auto enrolar = std::make_unique<ui::ModalEnrolarHuellaDialog>(
        ui::ModalEnrolarHuellaDialog::Servicios{asistencias, empleados, lector}, *conRosa(), negocio,
        &programa->window);
    enrolar->show();
    QApplication::setActiveWindow(enrolar.get());
    ASSERT_TRUE(waitUntil([&] { return lector->activeOwner() == ui::ModalEnrolarHuellaDialog::kDueno; }));
    auto* campo = enrolar->findChild<QLineEdit*>(u"campoHuella"_s);
    EXPECT_EQ(campo->text(), QString::fromLatin1(kCodigoRosa));
    campo->clearFocus();
    leerCodigo(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : enrolar.get(), u"0077300099"_s);
    ASSERT_EQ(campo->text(), u"0077300099"_s);
    QTest::mouseClick(enrolar->findChild<QPushButton*>(u"guardarHuella"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !enrolar->isVisible(); }, std::chrono::seconds(15)));
    EXPECT_EQ(enrolar->result(), QDialog::Accepted);
    EXPECT_EQ(admin->from("empleados_negocio")
                  .select("huella_template")
                  .eq("id", rosa.toStdString())
                  .single()["huella_template"],
              "0077300099");
    enrolar.reset();

    // Her badge: the business, her name and the QR of her own token.
    ui::ModalGafeteQrEmpleado gafete(*conRosa(), negocio, u"Taquería de Prueba"_s, &programa->window);
    gafete.show();
    ASSERT_TRUE(waitUntil([&] { return gafete.isVisible(); }));
    bool conNombre = false;
    for (auto* l : gafete.findChildren<QLabel*>()) {
        conNombre = conNombre || l->text().contains(u"Rosa Jiménez"_s);
    }
    EXPECT_TRUE(conNombre);
    saveScreenshot(gafete, u"reloj_checador_programa_gafete"_s);
    gafete.close();
}

} // namespace
} // namespace korvel::test
