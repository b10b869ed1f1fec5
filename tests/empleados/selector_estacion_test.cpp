// The employee form's station blocks: the pencil opens the chosen station's form, "+ Crear" opens an empty one
// and the station it creates becomes the employee's.

#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/empleados/widgets/form/empleado_estaciones_section.h"
#include "app/presentation/screens/empleados/widgets/form/empleado_form_reglas.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;
using core::json::Json;
using domain::EstacionCaja;
using domain::EstacionCocina;

// The stored lists and the session both use this id, because the provider must look for its
// stations under the same keys the test writes.
const QString kNegocio = u"negocio-estaciones"_s;

// Either station type fits, as both have id, nombre and normalizada(). The normalised copy is what
// gets stored and compared, so ids such as "parrilla" have to pass through normalizada()
// unchanged.
template <class Estacion>
Estacion estacion(const QString& id, const QString& nombre) {
    Estacion e;
    e.id = id;
    e.nombre = nombre;
    return e.normalizada();
}

TEST(SelectorEstacionEmpleado, EditOpensTheChosenStationAndANewStationBecomesTheEmployees) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(u"prefs.ini"_s));
    // Both lists are written as JSON text before the provider exists, so the stations are there
    // whenever it reads them.
    prefs->setString(
        PrintersProvider::cocinasKey(kNegocio),
        QString::fromStdString(Json::array({estacion<EstacionCocina>(u"barra"_s, u"Barra"_s).toJson(),
                                            estacion<EstacionCocina>(u"parrilla"_s, u"Parrilla"_s).toJson()})
                                   .dump()));
    prefs->setString(
        PrintersProvider::cajasKey(kNegocio),
        QString::fromStdString(Json::array({estacion<EstacionCaja>(u"caja-1"_s, u"Caja 1"_s).toJson()}).dump()));
    PrintersProvider::Dependencias deps;
    deps.preferences = prefs;
    deps.negocioDeSesion = []() -> std::optional<QString> { return kNegocio; };
    auto printers = std::make_shared<PrintersProvider>(std::move(deps));
    ASSERT_EQ(printers->cocinas().size(), 2u);

    // What each form was opened on ("" for a new one) and how to answer it.
    QStringList abiertas;
    // Answers the form opened last: each opening replaces it, so after "+ Crear" it belongs to the
    // empty form. The callback is captured by value because the opening's parameter is gone by the
    // time the test answers.
    std::function<void(const QString&)> responder;
    AperturasEstacionEmpleado aperturas;
    aperturas.cocina = [&](QWidget*, std::optional<EstacionCocina> e, AperturasEstacionEmpleado::AlTerminarCocina fin) {
        abiertas << (e ? e->id : QString());
        responder = [fin](const QString& id) { fin(estacion<EstacionCocina>(id, u"Nueva"_s)); };
    };
    aperturas.caja = [&](QWidget*, std::optional<EstacionCaja> e, AperturasEstacionEmpleado::AlTerminarCaja fin) {
        abiertas << (e ? e->id : QString());
        responder = [fin](const QString& id) { fin(estacion<EstacionCaja>(id, u"Nueva"_s)); };
    };

    ValoresEmpleadoForm valores;
    valores.roles = {domain::UserRole::cocinero, domain::UserRole::cajero};
    valores.idCocina = u"parrilla"_s;
    valores.idCaja = u"caja-1"_s;
    // The change callback needs the widget, which is not yet built when the callback is written.
    // This pointer bridges the gap and must be set before the first change arrives.
    SelectorEstacionEmpleadoWidget* selector = nullptr;
    // The values live in the test: a change comes as a function to apply to them, and mostrar
    // hands the result back to the widget.
    SelectorEstacionEmpleadoWidget w(printers, aperturas, [&](const std::function<void(ValoresEmpleadoForm&)>& f) {
        f(valores);
        selector->mostrar(valores);
    });
    selector = &w;
    w.mostrar(valores);
    w.resize(600, 900);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    struct Caso {
        const char* editar;
        const char* crear;
        QString elegida;
        QString nueva;
        // A pointer to member lets one loop read idCocina for the kitchen and idCaja for the
        // register.
        std::optional<QString> ValoresEmpleadoForm::*campo;
    };
    const Caso casos[] = {
        {"editarCocina", "crearCocina", u"parrilla"_s, u"cocina-nueva"_s, &ValoresEmpleadoForm::idCocina},
        {"editarCaja", "crearCaja", u"caja-1"_s, u"caja-nueva"_s, &ValoresEmpleadoForm::idCaja},
    };
    for (const Caso& c : casos) {
        // Emptied for each case, so that one edit and one creation give exactly two entries.
        abiertas.clear();
        auto* editar = w.findChild<QToolButton*>(QString::fromLatin1(c.editar));
        ASSERT_NE(editar, nullptr) << c.editar;
        ASSERT_TRUE(editar->isVisible()) << c.editar;
        QTest::mouseClick(editar, Qt::LeftButton);
        // "parrilla" is second in the stored list, so opening the first station instead of the
        // chosen one would fail here.
        EXPECT_EQ(abiertas, QStringList{c.elegida}) << c.editar;

        auto* crear = w.findChild<QPushButton*>(QString::fromLatin1(c.crear));
        ASSERT_NE(crear, nullptr) << c.crear;
        QTest::mouseClick(crear, Qt::LeftButton);
        ASSERT_EQ(abiertas.size(), 2) << c.crear;
        EXPECT_TRUE(abiertas.back().isEmpty()) << "a new station's form opens empty";
        // The next line does not wait, so the new id must be in valores when this call returns:
        // idCocina goes from "parrilla" to "cocina-nueva".
        responder(c.nueva);
        EXPECT_EQ(valores.*(c.campo), std::optional(c.nueva)) << c.crear;
    }
}

} // namespace
} // namespace korvel::ui
