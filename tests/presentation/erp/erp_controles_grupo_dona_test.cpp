// The group dialog against the stand-in with real keys and clicks (a new group last with balance 0, an edit
// keeping order, balance and filter, a blank name refused, a failed save keeping the input), and the donut chart
// offscreen: its slices' order and colours, the centre text as it grows, and growth kept across new figures.
// Screenshots of the dialog and of the donut at progress 0.5, 1 and empty.

#include "app/core/theme/theme_roles.h"
#include "app/core/utils/erp_icon_helper.h"
#include "app/data/datasources/local/erp_local_data_source.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "app/data/repositories/erp/erp_repository_impl.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/grupos/modal_crear_editar_grupo.h"
#include "app/presentation/screens/erp/widgets/erp_donut_chart.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/snack_bar.h"
#include "localplatform/server/pg_connection.h"
#include "tests/data/local_store_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUuid>

#include <numbers>

namespace korvel::ui::erp {
namespace {

using namespace std::chrono_literals;
using domain::ErpCategoria;
using domain::GrupoNegocio;
using test::waitUntil;

// Fixture for the dialog tests: SetUp seeds one business with three groups and shows a host
// window, crear builds provider and repository over a chosen backend address, and abrir opens the
// dialog. A test then follows the save through hoja, which finishes when the sheet closes, and
// cerrado, which holds the group handed back. crear has to run before abrir, because the dialog is
// given the provider's raw pointer.
class GrupoDialogoTest : public test::LocalStoreTest {
protected:
    void SetUp() override {
        LocalStoreTest::SetUp();
        negocio = test::createTestBusiness(QStringLiteral("Grupos Consola"));
        for (int i = 0; i < 3; ++i) {
            ids << QUuid::createUuid().toString(QUuid::WithoutBraces);
        }
        // The rows differ on purpose: Cocina has a lower-case colour, a catalogue filter and a
        // balance with cents, and Postres has a null icono. Their orden values 1 to 3 are what
        // make a fourth group expect 4. ids[0] to ids[2] follow the same order, so the tests can
        // address a row by index.
        pg().exec("insert into grupos_negocio (id_grupo, id_negocio, nombre, color, icono, balance, orden, "
                  "filtro_catalogo) values ($1, $4, 'Cocina', '#ef4444', 'utensils', 1250.10, 1, "
                  "'{\"todo_el_catalogo\": false, \"categorias\": [\"c1\"]}'), "
                  "($2, $4, 'Barra', '#3B82F6', 'glass-water', 0.01, 2, null), "
                  "($3, $4, 'Postres', '#10B981', null, 0, 3, null)",
                  {s(ids[0]), s(ids[1]), s(ids[2]), s(negocio.id)});
        ventana.resize(1000, 800);
        ventana.show();
    }
    // The provider goes first, then the repository, and both before the base TearDown, because the
    // repository's local data source was built on the base fixture's store().
    void TearDown() override {
        provider.reset();
        repo.reset();
        LocalStoreTest::TearDown();
    }
    // Opens a new connection on each call, so the checks made through it read what the database
    // holds and not what the provider keeps in memory.
    static localplatform::PgConnection pg() {
        return localplatform::PgConnection(test::localPlatform().databaseUrl.toStdString());
    }
    static std::string s(const QString& t) { return t.toStdString(); }
    // Results go into members because the gtest ASSERT macros need a function that returns void.
    // With cargar true it waits for the load and insists on the three seeded groups; with false
    // nothing is requested, which lets a test use an address where no backend answers.
    void crear(const std::string& url, bool cargar = true) {
        auto remoto = std::make_shared<data::ErpRemoteDataSource>(test::backendClientFor(url, negocio.token, 3s));
        repo = std::make_shared<data::ErpRepositoryImpl>(remoto, std::make_shared<data::ErpLocalDataSource>(store()));
        provider = std::make_shared<ErpProvider>(repo);
        if (cargar) {
            auto carga = provider->cargarDatos(negocio.id, true);
            ASSERT_TRUE(waitUntil([&] { return carga.isFinished(); }, 15s));
            ASSERT_EQ(provider->grupos().size(), 3u);
        }
    }
    // Without an argument the dialog opens for a new group, with one it edits that group. The
    // return value is null if no dialog is found under ventana, and findChild gives the first
    // match, so a test that opens a second dialog first waits for the earlier sheet to finish.
    ModalCrearEditarGrupo* abrir(std::optional<GrupoNegocio> editado = {}) {
        // Cleared before opening, so a group left from an earlier dialog cannot pass for the
        // result of this one.
        cerrado.reset();
        hoja = ModalCrearEditarGrupo::show(&ventana, provider.get(), nullptr, std::move(editado),
                                           [this](std::optional<GrupoNegocio> g) { cerrado = std::move(g); })
                   ->result();
        // The click guard lets the first clicks through only after the double-click interval.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        return ventana.findChild<ModalCrearEditarGrupo*>();
    }
    // A null button records a failure and returns before it is dereferenced, so a wrong object
    // name shows up as a failed check instead of a crash.
    static void clic(QAbstractButton* b) {
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
    }
    // Gives an empty string while no snack bar exists, so it can be polled from waitUntil before
    // the message appears.
    QString snack() const {
        const auto* s = ventana.findChild<SnackBar*>();
        return s != nullptr ? s->text() : QString();
    }
    // The column name is joined into the SQL because a bind parameter can carry a value but not an
    // identifier; the id is bound. The cast to text lets numbers, JSON and strings share one
    // return type. A missing row gives an empty string, so matching a non-empty text also proves
    // that the row exists.
    std::string columna(const QString& id, const char* col) const {
        const auto r =
            pg().exec(std::string("select ") + col + "::text from grupos_negocio where id_grupo = $1", {s(id)});
        return r.rows() == 0 || r.value(0, 0).empty() ? std::string() : r.text(0, 0);
    }

    test::TestBusiness negocio;
    QStringList ids;
    std::shared_ptr<data::ErpRepositoryImpl> repo;
    std::shared_ptr<ErpProvider> provider;
    QWidget ventana;
    // The dialog's outcome (the sheet itself goes once closed).
    QFuture<QVariant> hoja;
    // Stays empty until the dialog hands back a group, so has_value() tells a completed save from
    // a sheet that is still open.
    std::optional<GrupoNegocio> cerrado;
};

TEST_F(GrupoDialogoTest, ANewGroupIsStoredLastWithBalanceZeroAndABlankNameIsRefused) {
    crear(test::localPlatform().supabaseUrl.toStdString());
    ModalCrearEditarGrupo* d = abrir();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->findChild<QLabel*>("tituloModal")->text(), QStringLiteral("Nuevo Grupo de Negocio"));
    EXPECT_EQ(d->findChild<QPushButton*>("guardarGrupo")->text(), QStringLiteral("Crear Grupo"));
    // The defaults of a new group: the first disc and the "store" icon are already marked, so a
    // name is all the user must supply.
    EXPECT_EQ(d->colorSeleccionado(), QStringLiteral("#0EA5E9"));
    EXPECT_TRUE(d->discosColor()[0]->isChecked());
    EXPECT_TRUE(d->findChild<QToolButton*>("icono_store")->isChecked());
    EXPECT_EQ(d->mosaicosIcono().size(), 9u);
    EXPECT_EQ(d->discosColor().size(), 12u);

    // Blanks only: refused, nothing stored, the dialog stays.
    auto* nombre = d->findChild<QLineEdit*>("nombreGrupo");
    EXPECT_EQ(nombre->placeholderText(), QStringLiteral("Ej. Car Wash, Restaurante, Bar"));
    nombre->setFocus();
    QTest::keyClicks(nombre, QStringLiteral("   "));
    clic(d->findChild<QPushButton*>("guardarGrupo"));
    EXPECT_EQ(snack(), QStringLiteral("Ingresa el nombre del grupo."));
    // The refusal comes in the same click, without waiting: no save is running and the sheet's
    // future is still open.
    EXPECT_FALSE(d->guardando());
    EXPECT_FALSE(hoja.isFinished());

    // Nothing here clears the three blanks typed before, so the stored "Car Wash" checked below
    // also shows that leading blanks are dropped.
    QTest::keyClicks(nombre, QStringLiteral("Car Wash"));
    clic(d->discosColor()[4]); // #EC4899
    clic(d->findChild<QToolButton*>("icono_car"));
    // Choosing another disc or icon must unmark the default, since each set allows one choice.
    EXPECT_FALSE(d->discosColor()[0]->isChecked());
    EXPECT_TRUE(d->discosColor()[4]->isChecked());
    EXPECT_FALSE(d->findChild<QToolButton*>("icono_store")->isChecked());
    test::saveScreenshot(ventana, QStringLiteral("erp_grupo_nuevo"));
    // Saves with Return from the name field, while the other tests use the button, so both ways of
    // submitting are covered.
    QTest::keyClick(nombre, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return hoja.isFinished(); }, 15s));
    ASSERT_TRUE(cerrado.has_value());
    EXPECT_FALSE(cerrado->idGrupo.isEmpty());
    EXPECT_EQ(columna(cerrado->idGrupo, "nombre"), "Car Wash");
    EXPECT_EQ(columna(cerrado->idGrupo, "orden"), "4");
    // Compared as a number because the text form depends on the column's scale, such as "0" or
    // "0.00". If the row were missing, std::stod would throw on the empty string and fail the
    // test.
    EXPECT_EQ(std::stod(columna(cerrado->idGrupo, "balance")), 0.0);
    EXPECT_EQ(columna(cerrado->idGrupo, "color"), "#EC4899");
    EXPECT_EQ(columna(cerrado->idGrupo, "icono"), "car");
    EXPECT_EQ(columna(cerrado->idGrupo, "id_negocio"), s(negocio.id));
    // The test does not reload, so the provider itself must have added the new group to its three.
    EXPECT_EQ(provider->grupos().size(), 4u);
}

TEST_F(GrupoDialogoTest, EditingMarksTheLowerCaseColourAndKeepsOrderBalanceAndFilter) {
    crear(test::localPlatform().supabaseUrl.toStdString());
    const GrupoNegocio cocina = provider->grupos().front();
    // Relies on the provider listing groups by orden, which puts Cocina (1) at the front and
    // Postres (3) at the back.
    ASSERT_EQ(cocina.idGrupo, ids[0]);
    ModalCrearEditarGrupo* d = abrir(cocina);
    EXPECT_EQ(d->findChild<QLabel*>("tituloModal")->text(), QStringLiteral("Editar Grupo"));
    EXPECT_EQ(d->findChild<QPushButton*>("guardarGrupo")->text(), QStringLiteral("Actualizar Grupo"));
    EXPECT_EQ(d->findChild<QLineEdit*>("nombreGrupo")->text(), QStringLiteral("Cocina"));
    // The row holds "#ef4444", so the disc is found only if the comparison ignores case.
    EXPECT_TRUE(d->discosColor()[5]->isChecked()) << "#ef4444 is the red disc";
    EXPECT_TRUE(d->findChild<QToolButton*>("icono_utensils")->isChecked());
    test::saveScreenshot(ventana, QStringLiteral("erp_grupo_editar"));

    auto* nombre = d->findChild<QLineEdit*>("nombreGrupo");
    nombre->setFocus();
    // setFocus() from code does not select the text, and the cursor sits at its end, so the keys
    // append: "Cocina" becomes "Cocina Central".
    QTest::keyClicks(nombre, QStringLiteral(" Central"));
    clic(d->findChild<QToolButton*>("icono_coffee"));
    clic(d->findChild<QPushButton*>("guardarGrupo"));
    ASSERT_TRUE(waitUntil([&] { return hoja.isFinished(); }, 15s));
    ASSERT_TRUE(cerrado.has_value());
    EXPECT_EQ(cerrado->idGrupo, ids[0]);
    EXPECT_EQ(columna(ids[0], "nombre"), "Cocina Central");
    EXPECT_EQ(columna(ids[0], "orden"), "1");
    EXPECT_EQ(std::stod(columna(ids[0], "balance")), 1250.10);
    // The colour was not touched, so it must come back exactly as stored, in lower case, and not
    // rewritten in the palette's spelling.
    EXPECT_EQ(columna(ids[0], "color"), "#ef4444");
    EXPECT_EQ(columna(ids[0], "icono"), "coffee");
    EXPECT_EQ(columna(ids[0], "filtro_catalogo"), R"({"categorias": ["c1"], "todo_el_catalogo": false})");

    // A group without an icon opens on "store".
    d = abrir(provider->grupos().back());
    EXPECT_EQ(d->iconoSeleccionado(), QStringLiteral("store"));
}

TEST_F(GrupoDialogoTest, AFailedSaveSaysWhyAndKeepsEverythingTyped) {
    // Nothing is expected to listen on this local port, so the save fails at the connection. The
    // initial load is skipped because it would fail the same way.
    crear("http://127.0.0.1:1", false);
    ModalCrearEditarGrupo* d = abrir();
    auto* nombre = d->findChild<QLineEdit*>("nombreGrupo");
    nombre->setFocus();
    QTest::keyClicks(nombre, QStringLiteral("Lavado"));
    clic(d->discosColor()[8]);
    clic(d->findChild<QPushButton*>("guardarGrupo"));
    // Only the prefix is compared, since the rest is the reason for the failure and can vary by
    // platform. The message arrives after the network attempt, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return snack().startsWith(QStringLiteral("Error al guardar: ")); }, 15s))
        << snack().toStdString();
    // After the failure the dialog must be ready for another try: no longer saving, button
    // enabled, sheet open, name and colour intact.
    EXPECT_FALSE(d->guardando());
    EXPECT_TRUE(d->findChild<QPushButton*>("guardarGrupo")->isEnabled());
    EXPECT_FALSE(hoja.isFinished());
    EXPECT_EQ(nombre->text(), QStringLiteral("Lavado"));
    EXPECT_EQ(d->colorSeleccionado(), QStringLiteral("#10B981"));
}

ErpCategoria categoria(const char* id, const char* color) {
    ErpCategoria c;
    c.idCategoriaErp = QString::fromLatin1(id);
    c.color = QString::fromLatin1(color);
    return c;
}

// The chart as it shows on the console's dark card.
void capturaOscura(ErpDonutChart& dona, const QString& nombre) {
    QImage img(dona.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(theme::color(theme::Rol::panelOscuro));
    // DrawChildren without DrawWindowBackground keeps the widget from filling its own background,
    // so the dark colour painted above shows wherever the chart draws nothing.
    dona.render(&img, {}, {}, QWidget::DrawChildren);
    QDir carpeta(test::binDir() + QStringLiteral("/../screenshots"));
    carpeta.mkpath(QStringLiteral("."));
    img.save(carpeta.filePath(nombre + QStringLiteral(".png")));
}

// Reads the pixel on the ring's radius at an angle in radians. Angle 0 is three o'clock and,
// because y grows downwards, positive angles run clockwise. It assumes a square image, as the
// radius comes from the width.
QColor enAnillo(const QImage& img, double angulo) {
    const double r = charts::radioAnillo(img.width());
    return img.pixelColor(
        QPoint(qRound(img.width() / 2.0 + r * std::cos(angulo)), qRound(img.height() / 2.0 + r * std::sin(angulo))));
}

TEST(ErpDonutChartTest, SlicesGoLargestFirstInTheirColoursAndTheCentreCountsUpWithTheRing) {
    const std::vector<ErpCategoria> categorias = {categoria("a", "#EF4444"), categoria("b", "#3B82F6"),
                                                  categoria("c", "azul"), categoria("d", "#F59E0B")};
    // "d" has nothing; "sin_categoria" is no category: it stays in the total only.
    const std::vector<std::pair<QString, double>> montos = {
        {"a", 10}, {"b", 30}, {"c", 20.50}, {"d", 0}, {"sin_categoria", 39.50}};
    std::unique_ptr<ErpDonutChart> dona(
        ErpDonutChart::fromCategorias(categorias, QStringLiteral("Total Egresos"), montos, 100));
    // Five amounts give three slices: "d" drops out for its zero and "sin_categoria" for having no
    // category. The rest are sorted as 30, 20.50 and 10, whatever order the input had.
    ASSERT_EQ(dona->segmentos().size(), 3u);
    EXPECT_EQ(dona->segmentos()[0].monto, 30);
    EXPECT_EQ(dona->segmentos()[0].color, core::ErpIconHelper::parseColor(QStringLiteral("#3B82F6")));
    EXPECT_EQ(dona->segmentos()[1].monto, 20.50);
    EXPECT_EQ(dona->segmentos()[1].color.rgba(), 0xFF10B981) << "an unreadable colour is green";
    EXPECT_EQ(dona->segmentos()[2].monto, 10);
    EXPECT_EQ(dona->size(), QSize(175, 175));

    // Setting the progress by hand makes the test independent of timing. The amount shown is the
    // total times the progress, 100 x 0.5 = 50, while the category count does not scale.
    dona->animacion().setProgreso(0.5);
    EXPECT_EQ(dona->textoMonto(), QStringLiteral("$50.00"));
    EXPECT_EQ(dona->findChild<QLabel*>("montoDona")->text(), QStringLiteral("$50.00"));
    EXPECT_EQ(dona->findChild<QLabel*>("etiquetaDona")->text(), QStringLiteral("Total Egresos"));
    EXPECT_EQ(dona->findChild<QLabel*>("conteoDona")->text(), QStringLiteral("3 categorías"));
    capturaOscura(*dona, QStringLiteral("erp_dona_medio"));

    dona->animacion().setProgreso(1.0);
    EXPECT_EQ(dona->textoMonto(), QStringLiteral("$100.00"));
    const QImage img = dona->grab().toImage();
    capturaOscura(*dona, QStringLiteral("erp_dona_completa"));
    // Blue from twelve to 30 %, green to 50.5 %, red to 60.5 %, then the uncategorised rest is bare track.
    constexpr double pi = std::numbers::pi;
    // Turns a share of the circle into an angle that starts at twelve o'clock: 0 gives -pi/2 and
    // 0.25 gives 0, three o'clock.
    const auto angulo = [](double parte) { return -pi / 2 + parte * 2 * pi; };
    // The samples sit at or near the middle of each slice, away from rounded ends and gaps: 0.15
    // within 0 to 0.30, 0.40 within 0.30 to 0.505, and 0.555 within 0.505 to 0.605. The later 0.8
    // falls in the uncovered rest.
    EXPECT_EQ(enAnillo(img, angulo(0.15)).rgb(), core::ErpIconHelper::parseColor(QStringLiteral("#3B82F6")).rgb());
    EXPECT_EQ(enAnillo(img, angulo(0.40)).rgb(), QColor::fromRgb(0x10B981).rgb());
    EXPECT_EQ(enAnillo(img, angulo(0.555)).rgb(), core::ErpIconHelper::parseColor(QStringLiteral("#EF4444")).rgb());
    const QColor resto = enAnillo(img, angulo(0.8));
    EXPECT_NE(resto.rgb(), QColor::fromRgb(0x10B981).rgb());
    EXPECT_NE(resto.rgb(), core::ErpIconHelper::parseColor(QStringLiteral("#EF4444")).rgb());

    // Many slim slices (drawn as short capsules): each shows its rounded start and the gaps.
    std::vector<ErpCategoria> muchas;
    std::vector<std::pair<QString, double>> montosMuchas;
    for (int i = 0; i < 60; ++i) {
        // The temporary byte array lives until the end of the full expression, and categoria
        // copies it into a QString, so the pointer stays valid long enough.
        muchas.push_back(categoria(QString::number(i).toLatin1().constData(), core::kColoresErp[i % 12]));
        montosMuchas.emplace_back(QString::number(i), 10.01 + i * 0.5);
    }
    ErpDonutChart delgadas(0, QStringLiteral("Total Egresos"), {});
    // The total matches the sum of the slices: 60 times 10.01 plus 0.5 times 1770, the sum of 0 to
    // 59, which is 1485.60. The smallest slice is then about 0.7 % of the ring.
    delgadas.setDatos(60 * 10.01 + 0.5 * 1770, QStringLiteral("Total Egresos"),
                      ErpDonutChart::segmentosDe(muchas, montosMuchas));
    delgadas.animacion().setProgreso(1.0);
    EXPECT_EQ(delgadas.textoConteo(), QStringLiteral("60 categorías"));
    capturaOscura(delgadas, QStringLiteral("erp_dona_60"));

    // One category holding everything: "1 categoría".
    dona->setDatos(10.01, QStringLiteral("Total Ingresos"), ErpDonutChart::segmentosDe(categorias, {{"a", 10.01}}));
    EXPECT_EQ(dona->textoConteo(), QStringLiteral("1 categoría"));
    EXPECT_EQ(dona->textoMonto(), QStringLiteral("$10.01"));
}

TEST(ErpDonutChartTest, AnEmptyChartShowsTheTrackZeroAndNoCountAndNewFiguresDoNotRestartTheGrowth) {
    QWidget fondo;
    fondo.resize(175, 175);
    // Given a parent, the chart belongs to fondo, which deletes it; the test above has no parent
    // and therefore holds its chart in a unique_ptr.
    auto* dona =
        ErpDonutChart::fromCategorias({categoria("a", "#EF4444")}, QStringLiteral("Total Egresos"), {}, 0, &fondo);
    EXPECT_TRUE(dona->segmentos().empty());
    EXPECT_FALSE(dona->animacion().iniciada());
    // Showing the parent also shows the child, and that first showing starts the growth; building
    // the chart did not.
    fondo.show();
    EXPECT_TRUE(dona->animacion().iniciada()) << "it grows once shown";
    dona->animacion().setProgreso(1.0);
    EXPECT_EQ(dona->findChild<QLabel*>("montoDona")->text(), QStringLiteral("$0.00"));
    // isHidden() tells whether the label itself was hidden, whatever the state of its parents, so
    // it is a stricter check than not being visible.
    EXPECT_TRUE(dona->findChild<QLabel*>("conteoDona")->isHidden());
    // Only the track: the same grey all around, unlike the ground in the corner.
    const QImage img = dona->grab().toImage();
    // The angles are radians: 1, 2 and 3 lie in the lower half and -1 at the upper right, each
    // compared with three o'clock.
    for (double angulo : {1.0, 2.0, 3.0, -1.0}) {
        EXPECT_EQ(enAnillo(img, angulo).rgb(), enAnillo(img, 0).rgb()) << angulo;
    }
    EXPECT_NE(enAnillo(img, 0).rgb(), img.pixelColor(0, 0).rgb());
    capturaOscura(*dona, QStringLiteral("erp_dona_vacia"));

    // A positive total without any category: the total and the label, no count line.
    dona->setDatos(250.75, QStringLiteral("Total Egresos"), {});
    EXPECT_EQ(dona->textoMonto(), QStringLiteral("$250.75"));
    EXPECT_TRUE(dona->findChild<QLabel*>("conteoDona")->isHidden());

    // Part way through the growth, new figures keep the progress where it was.
    dona->animacion().setProgreso(0.3);
    // The new total takes up the current progress: 500 x 0.3 = 150, neither starting from zero nor
    // jumping to the full amount.
    dona->setDatos(500, QStringLiteral("Total Egresos"),
                   ErpDonutChart::segmentosDe({categoria("a", "#EF4444")}, {{"a", 500}}));
    EXPECT_DOUBLE_EQ(dona->animacion().progreso(), 0.3);
    EXPECT_EQ(dona->textoMonto(), QStringLiteral("$150.00"));
    // Hiding and showing sends the chart another show event, the same trigger that started the
    // growth the first time.
    dona->hide();
    dona->show();
    EXPECT_DOUBLE_EQ(dona->animacion().progreso(), 0.3) << "showing again does not restart it";
}

} // namespace
} // namespace korvel::ui::erp
