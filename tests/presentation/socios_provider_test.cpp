// The partners' state holder and the partner form with real typing and clicks.

#include "app/core/theme/app_theme.h"
#include "app/presentation/providers/socios_provider.h"
#include "app/presentation/screens/reportes/socio_form_dialog.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/presentation/socios_fakes.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using korvel::domain::SocioNegocio;
using korvel::test::FakeSociosRepository;
using korvel::test::waitUntil;
using korvel::ui::SocioFormDialog;
using korvel::ui::SociosProvider;

namespace {

// An empty id stands for a partner not stored yet: saving one creates a row, while an id such as
// "a" updates. The name goes through UTF-8 so that it may carry accents.
SocioNegocio socio(const char* id, const char* nombre) {
    SocioNegocio s;
    s.idSocio = QString::fromLatin1(id);
    s.idNegocio = QStringLiteral("neg");
    s.nombre = QString::fromUtf8(nombre);
    s.porcentajeComision = 30;
    return s;
}

// Each row runs the name and percentage texts through the validator together. The bounds are
// probed from both sides: 0.01 and 100 pass, 0 and 100.01 fail, and a decimal comma is refused
// where a point is accepted.
TEST(ValidarSocio, NameRequiredAndPercentageAboveZeroUpToHundredWithAPoint) {
    const struct {
        const char* nombre;
        const char* pct;
        bool valida;
        // Null means that no percentage error is expected, even when the row as a whole is
        // invalid.
        const char* errorPct;
    } casos[] = {{"Tacos", "40", true, nullptr},        {"Tacos", "40.5", true, nullptr},
                 {"Tacos", "100", true, nullptr},       {"Tacos", "0.01", true, nullptr},
                 {"Tacos", "40,5", false, "1 - 100"},   {"Tacos", "0", false, "1 - 100"},
                 {"Tacos", "100.01", false, "1 - 100"}, {"Tacos", "  ", false, "Requerido"},
                 {"Tacos", "x", false, "1 - 100"},      {"   ", "40", false, nullptr}};
    for (const auto& c : casos) {
        const auto v = korvel::ui::validarSocio(QString::fromUtf8(c.nombre), QString::fromUtf8(c.pct));
        EXPECT_EQ(v.valida(), c.valida) << c.nombre << "/" << c.pct;
        // A missing error and a null expectation both become an empty string, so an unexpected
        // message fails the row too. The row with a blank name and "40" relies on this: it is
        // invalid through its name alone.
        EXPECT_EQ(v.errorPorcentaje.value_or(QString()), QString::fromUtf8(c.errorPct ? c.errorPct : "")) << c.pct;
    }
    EXPECT_EQ(korvel::ui::validarSocio(QStringLiteral(" "), QStringLiteral("40")).errorNombre,
              QStringLiteral("Ingresa el nombre"));
    EXPECT_EQ(korvel::ui::textoPorcentajeSocio(35), QStringLiteral("35"));
    EXPECT_EQ(korvel::ui::textoPorcentajeSocio(35.5), QStringLiteral("35.5"));
}

// One provider goes through its whole life here, and each step starts from the list the step
// before left: two rows loaded, three after the create, two after the delete, then failures that
// must not change them.
TEST(SociosProvider, CreatesInCodeUnitOrderUpdatesInPlaceDeletesAndClears) {
    auto repo = std::make_shared<FakeSociosRepository>();
    repo->filas = {socio("a", "Birria"), socio("b", "Tortas")};
    SociosProvider p(repo);
    p.cargarSocios(QStringLiteral("neg"));
    ASSERT_TRUE(waitUntil([&] { return p.socios().size() == 2; }));

    bool listo = false;
    // The callback is the signal that the write has finished; the list is read only after it has
    // run.
    p.guardarSocio(socio("", "antojitos"), [&](bool ok) { listo = ok; });
    ASSERT_TRUE(waitUntil([&] { return listo; }));
    ASSERT_EQ(p.socios().size(), 3U);
    // Ordering is by code unit, where "a" (97) comes after "B" (66) and "T" (84), so "antojitos"
    // lands behind "Birria" and "Tortas". An alphabetical order that ignores case would put it
    // first.
    EXPECT_EQ(p.socios().back().nombre, QStringLiteral("antojitos")) << "lower case after upper case";
    ASSERT_TRUE(p.socioGuardado());
    const QString nuevo = p.socioGuardado()->idSocio;

    auto renombrado = socio("a", "Zacatecas");
    // Reset before each call, or the next wait would end at once on the previous result.
    listo = false;
    p.guardarSocio(renombrado, [&](bool ok) { listo = ok; });
    ASSERT_TRUE(waitUntil([&] { return listo; }));
    // By name "Zacatecas" belongs behind "Tortas", so finding it at the front shows that the
    // update did not sort again.
    EXPECT_EQ(p.socios().front().nombre, QStringLiteral("Zacatecas")) << "an edit keeps its place until reloaded";
    // The saved partner still names the one created, not the one just edited.
    EXPECT_EQ(p.socioGuardado()->idSocio, nuevo);

    listo = false;
    p.eliminarSocio(nuevo, [&](bool ok) { listo = ok; });
    ASSERT_TRUE(waitUntil([&] { return listo; }));
    // Deleting the partner that was last created also clears it as the saved one, so no caller can
    // pick up an id that is gone.
    EXPECT_FALSE(p.socioGuardado());
    EXPECT_EQ(p.socios().size(), 2U);

    repo->falla = "permiso denegado";
    bool fallo = false;
    // The flag is set from the negated result, so a save wrongly reported as successful would time
    // out instead of passing.
    p.guardarSocio(socio("", "X"), [&](bool ok) { fallo = !ok; });
    ASSERT_TRUE(waitUntil([&] { return fallo; }));
    EXPECT_TRUE(p.error().has_value());
    EXPECT_EQ(p.socios().size(), 2U);

    repo->fallaCarga = true;
    bool cargado = false;
    // The completion callback takes no result and runs after a failed load as well; the failure
    // shows only in error().
    p.cargarSocios(QStringLiteral("neg"), [&] { cargado = true; });
    ASSERT_TRUE(waitUntil([&] { return cargado; }));
    EXPECT_EQ(p.socios().size(), 2U) << "a failed load keeps the list";
    EXPECT_TRUE(p.error().has_value());

    // A load that answers after limpiar brings nothing back.
    repo->fallaCarga = false;
    cargado = false;
    p.cargarSocios(QStringLiteral("neg"), [&] { cargado = true; });
    // Called right after the load starts, with an error and two rows still held from the steps
    // above. The repository has rows to return, so an empty list shows that the late answer was
    // dropped. The callback must still run, or a caller waiting on it would hang.
    p.limpiar();
    ASSERT_TRUE(waitUntil([&] { return cargado; }));
    EXPECT_TRUE(p.socios().empty());
    EXPECT_FALSE(p.error());
}

// A first click on save with bad input must write nothing and leave the dialog usable; the same
// dialog is then corrected and saved once.
TEST(SocioFormDialog, ValidatesOnSaveThenCreatesWithTheDefaultsAndATrimmedPhone) {
    korvel::core::AppTheme::applyLight(*qApp);
    auto repo = std::make_shared<FakeSociosRepository>();
    auto provider = std::make_shared<SociosProvider>(repo);
    std::optional<SocioNegocio> resultado;
    // Kept apart from the result, so that the wait reacts to the close itself, whether or not a
    // partner comes with it.
    bool cerrado = false;
    auto* d = SocioFormDialog::show(nullptr, provider, QStringLiteral("neg"), std::nullopt, {}, {},
                                    [&](std::optional<SocioNegocio> s) {
                                        resultado = s;
                                        cerrado = true;
                                    });
    EXPECT_EQ(d->campoPorcentaje()->text(), QStringLiteral("40"));
    // There is nothing to delete before the first save, so the button does not exist at all,
    // rather than being hidden.
    EXPECT_EQ(d->botonEliminar(), nullptr);
    d->campoPorcentaje()->clear();
    QTest::keyClicks(d->campoPorcentaje(), QStringLiteral("40,5"));
    QTest::mouseClick(d->botonGuardar(), Qt::LeftButton);
    // Both messages appear after a single click: the name error does not hide the percentage
    // error.
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("errorNombre"))->text(), QStringLiteral("Ingresa el nombre"));
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("errorPorcentaje"))->text(), QStringLiteral("1 - 100"));
    korvel::test::saveScreenshot(*d, QStringLiteral("reporte_productos_socio_form_errores"));
    EXPECT_TRUE(repo->escritos.empty());

    // Qt's test keyboard types ASCII only; the accented part goes in as a paste would.
    QTest::keyClicks(d->campoNombre(), QStringLiteral("  Hamburguesas Do"));
    d->campoNombre()->insert(QStringLiteral("ña Ñeli "));
    d->campoPorcentaje()->clear();
    QTest::keyClicks(d->campoPorcentaje(), QStringLiteral("10.50"));
    QTest::keyClicks(d->campoTelefono(), QStringLiteral("   "));
    QTest::mouseClick(d->botonGuardar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cerrado; }));
    // Exactly one write for two clicks: the first was stopped by validation.
    ASSERT_EQ(repo->escritos.size(), 1U);
    const SocioNegocio& escrito = repo->escritos.front();
    // The form sends an empty id and leaves it to the repository to assign one; the callback then
    // receives the row with "nuevo-1".
    EXPECT_TRUE(escrito.idSocio.isEmpty());
    EXPECT_EQ(escrito.idNegocio, QStringLiteral("neg"));
    EXPECT_EQ(escrito.nombre, QStringLiteral("Hamburguesas Doña Ñeli"));
    EXPECT_DOUBLE_EQ(escrito.porcentajeComision, 10.50);
    EXPECT_FALSE(escrito.telefono) << "a phone of blanks is stored as absent";
    EXPECT_TRUE(escrito.activo);
    EXPECT_TRUE(escrito.idsCategorias.isEmpty() && escrito.idsProductosAdicionales.isEmpty());
    ASSERT_TRUE(resultado);
    EXPECT_EQ(resultado->idSocio, QStringLiteral("nuevo-1")) << "a new partner closes with the stored row";
}

// The partner differs on purpose from what a new form would give: 35.5 instead of 40, inactive
// instead of active, plus a creation time and an added product. A form that rebuilt the partner
// from its fields alone would lose these.
TEST(SocioFormDialog, EditingKeepsActiveCreationAndAddedProductsAndAFailedSaveStaysOpen) {
    korvel::core::AppTheme::applyLight(*qApp);
    auto repo = std::make_shared<FakeSociosRepository>();
    auto provider = std::make_shared<SociosProvider>(repo);
    SocioNegocio s = socio("s1", "Birria");
    s.porcentajeComision = 35.5;
    s.activo = false;
    s.creadoEn = QDateTime(QDate(2026, 1, 2), QTime(3, 4), Qt::UTC);
    s.idsProductosAdicionales = {QStringLiteral("p4")};
    s.telefono = QStringLiteral("5512345678");
    std::optional<SocioNegocio> resultado;
    bool cerrado = false;
    repo->falla = "permiso denegado";
    auto* d =
        SocioFormDialog::show(nullptr, provider, QStringLiteral("neg"), s, {}, {}, [&](std::optional<SocioNegocio> r) {
            resultado = r;
            cerrado = true;
        });
    EXPECT_EQ(d->campoPorcentaje()->text(), QStringLiteral("35.5"));
    EXPECT_EQ(d->botonGuardar()->text(), QStringLiteral("Actualizar Socio"));
    ASSERT_NE(d->botonEliminar(), nullptr);
    QTest::mouseClick(d->botonGuardar(), Qt::LeftButton);
    // The close callback does not run on a failure, so the enabled button serves as the sign that
    // a second try is possible.
    ASSERT_TRUE(waitUntil([&] { return d->botonGuardar()->isEnabled(); }));
    EXPECT_FALSE(cerrado) << "a failed save keeps the form open";
    EXPECT_EQ(d->campoNombre()->text(), QStringLiteral("Birria"));

    repo->falla.clear();
    QTest::mouseClick(d->botonGuardar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cerrado; }));
    // The fake throws before it records, so the failed attempt is not counted and only the retry
    // shows.
    ASSERT_EQ(repo->escritos.size(), 1U);
    const SocioNegocio& escrito = repo->escritos.front();
    EXPECT_EQ(escrito.idSocio, QStringLiteral("s1"));
    EXPECT_FALSE(escrito.activo);
    EXPECT_EQ(escrito.creadoEn, s.creadoEn);
    EXPECT_EQ(escrito.idsProductosAdicionales, QStringList{QStringLiteral("p4")});
    EXPECT_EQ(escrito.telefono, QStringLiteral("5512345678"));
    ASSERT_TRUE(resultado);
    EXPECT_EQ(resultado->nombre, QStringLiteral("Birria"));
}

} // namespace
