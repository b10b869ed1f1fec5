/*
 * Drives the app's widgets and navigation with simulated keys, clicks and drags, then checks what
 * callbacks, futures and widget state report. A shared fixture installs the fonts, the light theme
 * and a haptics recorder, and puts the earlier ones back afterwards, because all three are
 * process-wide. The widget tests open something over a window or page stack, close it in one of
 * its ways and check the outcome delivered. The navigation tests send drawer ids through one
 * handler and compare its outcome with the stack depth. Screens registered for navigation outlive
 * a test, so a test that registers one must also remove it.
 */
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/presentation/navigation/drawer_navigation.h"
#include "app/presentation/navigation/nav_icons.h"
#include "app/presentation/navigation/pos_nav_items.h"
#include "app/presentation/screens/home/home_screen.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/progress_dialog.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <QApplication>
#include <QDirIterator>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

namespace korvel::ui {
using namespace Qt::StringLiterals;
using domain::UserRole;
namespace {

// The application's fonts and style sheet, as the running program has them; the previous sheet comes back.
class ScreenKit : public ::testing::Test {
protected:
    // The old sheet and font are read before the theme is applied; read afterwards, they would be
    // the test's own values and nothing would be restored.
    void SetUp() override {
        _previousSheet = qApp->styleSheet();
        _previousFont = QApplication::font();
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        // The sink captures this fixture, so it must be replaced before the fixture is destroyed.
        // setSink hands back the sink it replaces, which is kept for TearDown.
        _previousSink = Haptics::setSink([this](Haptics::Kind kind) { haptics.push_back(kind); });
    }
    void TearDown() override {
        Haptics::setSink(_previousSink);
        qApp->setStyleSheet(_previousSheet);
        QApplication::setFont(_previousFont);
    }

    // Filled by the sink in the order the events fire, so a test can compare kinds and sequence.
    std::vector<Haptics::Kind> haptics;

private:
    QString _previousSheet;
    QFont _previousFont;
    Haptics::Sink _previousSink;
};

// Builds sheet content without a parent; the test passes it straight to BottomSheet::show. The
// button has no action of its own, so a test that needs one connects it.
QWidget* textBody(const QString& text) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 8, 24, 24);
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setFont(core::AppFonts::font(16, core::FontWeight::semiBold));
    column->addWidget(label);
    auto* ok = new QPushButton(u"Aceptar"_s);
    // The locked-sheet test finds the button by this object name.
    ok->setObjectName(u"ok"_s);
    ok->setProperty("primario", true);
    column->addWidget(ok);
    return body;
}

TEST_F(ScreenKit, FontsLoadFromTheSystemPackages) {
    ASSERT_TRUE(core::AppFonts::textFontLoaded()) << "fonts-inter (scripts/setup)";
    ASSERT_TRUE(core::AppFonts::iconFontLoaded()) << "fonts-material-design-icons-iconfont (scripts/setup)";
    // QFontInfo reports the font actually matched, while QFont only repeats the family asked for,
    // so a silent substitution shows up here.
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), u"Inter"_s);
    EXPECT_TRUE(QFontDatabase::families().contains(QString::fromLatin1(core::AppFonts::kEmojiFamily)));
    const QFont bold = core::AppFonts::font(18, core::FontWeight::extraBold);
    EXPECT_EQ(bold.pixelSize(), 18);
    EXPECT_EQ(bold.weight(), QFont::ExtraBold);
    EXPECT_EQ(core::AppFonts::cssWeight(core::FontWeight::semiBold), u"600"_s);
}

TEST_F(ScreenKit, IconNamesResolveAndTheFontDrawsThem) {
    // A name written in code is checked by the compiler; names read at run time are looked up.
    constexpr core::MaterialIcon menu("menu");
    EXPECT_EQ(menu.codepoint(), 0xe5d2);
    ASSERT_TRUE(core::MaterialIcon::fromName(u"point_of_sale").has_value());
    // The dereference relies on the assertion just above, which ends the test if the lookup comes
    // back empty.
    EXPECT_EQ(core::MaterialIcon::fromName(u"point_of_sale")->codepoint(),
              core::MaterialIcon("point_of_sale").codepoint());
    EXPECT_FALSE(core::MaterialIcon::fromName(u"no_such_icon").has_value());
    EXPECT_FALSE(core::MaterialIcon::fromName(u"").has_value());
    EXPECT_FALSE(core::MaterialIcon::fromName(u"zoom_ou").has_value()) << "a prefix is not a name";

    // Every name the code uses is a glyph of the installed font (the package's name list is a little ahead
    // of its font), so no icon draws an empty box.
    const QRawFont raw = QRawFont::fromFont(core::AppFonts::iconFont(24));
    ASSERT_TRUE(raw.isValid());
    // QChar is a single 16-bit unit, so this covers codepoints up to 0xFFFF; 0xe5d2, checked
    // above, fits.
    const auto hasGlyph = [&raw](core::MaterialIcon icon) { return raw.supportsCharacter(QChar(icon.codepoint())); };
    for (const PosNavItem& item : buildPosNavItems(false, true, UserRole::admin, true)) {
        // The name circle counts as having no icon of its own, so an entry that really mapped to
        // circle would fail here too.
        EXPECT_NE(navIcon(item.icon).name(), "circle") << item.id.toStdString() << " has no Material icon";
        EXPECT_TRUE(hasGlyph(navIcon(item.icon))) << item.id.toStdString();
    }
    // Matches a literal name directly inside the parentheses: MaterialIcon("settings") yields
    // settings, while a named variable such as MaterialIcon menu("menu") is not matched.
    const QRegularExpression use(uR"re(MaterialIcon\("([a-z0-9_]+)"\))re"_s);
    // The sources are read from disk while the test runs, so the source tree must be present on
    // the machine that runs it.
    QDirIterator files(test::sourceDir() + u"/app"_s, {u"*.cpp"_s, u"*.h"_s}, QDir::Files,
                       QDirIterator::Subdirectories);
    int uses = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (auto it = use.globalMatch(text); it.hasNext();) {
            const QString name = it.next().captured(1);
            const auto icon = core::MaterialIcon::fromName(name);
            // Stops at the first unknown name, because the next check dereferences the icon.
            ASSERT_TRUE(icon.has_value()) << name.toStdString();
            EXPECT_TRUE(hasGlyph(*icon)) << name.toStdString() << " in " << file.fileName().toStdString();
            ++uses;
        }
    }
    // Without a minimum count, a wrong directory or a pattern that matches nothing would let the
    // loop pass without checking a single name.
    EXPECT_GE(uses, 2) << "the scan finds the names in use";

    // The icon is painted, not blank: some pixels carry the colour.
    const QImage image = core::MaterialIcon("settings").pixmap(32, Qt::black).toImage();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Counts pixels more than half opaque, so the faint edges left by antialiasing do not
            // add up to a drawn icon.
            inked += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 60);

    // A sheet of the icons in use, to look at.
    QWidget sheet;
    sheet.resize(480, 200);
    sheet.setStyleSheet(u"background: white;"_s);
    QPixmap pixmap(sheet.size());
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    int x = 8;
    int y = 8;
    for (const PosNavItem& item : buildPosNavItems(false, true, UserRole::admin, true)) {
        navIcon(item.icon).paint(painter, QRectF(x, y, 32, 32), core::brand::primary);
        x += 44;
        // Starting at 8 in steps of 44, the tenth icon sits at x = 404 and the next would be at
        // 448, so a row holds ten. Rows start at y = 8, 52, 96 and 140; a fifth at 184 would run
        // past the 200 pixel height, so the picture has room for 40 icons.
        if (x > 440) {
            x = 8;
            y += 44;
        }
    }
    // Painting has to end before the pixmap is written to disk.
    painter.end();
    // QPixmap::save does not create directories, so the folder is made first; mkpath also succeeds
    // when it already exists.
    QDir(test::binDir() + u"/../screenshots"_s).mkpath(u"."_s);
    pixmap.save(test::binDir() + u"/../screenshots/screen_kit_icons.png"_s);
}

TEST_F(ScreenKit, BottomSheetClosesOnEscapeAndScrimTapUnlessForbidden) {
    QWidget window;
    window.resize(420, 760);
    window.show();

    // Collects the outcomes of three sheets in turn. Its size goes to 1 after Escape and 2 after
    // the scrim tap, stays 2 while the locked sheet ignores both, and reaches 3 when the content
    // finishes it.
    std::vector<QVariant> results;
    BottomSheet* sheet = BottomSheet::show(&window, textBody(u"¿Cerrar la cuenta de la mesa 4?"_s),
                                           [&results](const QVariant& r) { results.push_back(r); });
    EXPECT_EQ(sheet->geometry(), window.rect()) << "the scrim covers the window";
    EXPECT_LT(sheet->panel()->height(), window.height());
    test::saveScreenshot(window, u"screen_kit_sheet"_s);
    QTest::keyClick(sheet, Qt::Key_Escape);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].isValid()) << "dismissed: no result";
    // The closed sheet can still be read here because its deletion is deferred and has not been
    // processed yet.
    EXPECT_TRUE(sheet->result().isFinished());

    // A tap inside the panel does not close it; a tap on the scrim does.
    sheet = BottomSheet::show(&window, textBody(u"Mesa 5"_s), [&results](const QVariant& r) { results.push_back(r); });
    // A QPointer turns null when its object is destroyed, which a raw pointer cannot show.
    QPointer<BottomSheet> alive(sheet);
    // The click goes to the sheet itself at a point inside the panel, so the sheet has to tell
    // panel from scrim by position.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, sheet->panel()->geometry().center());
    EXPECT_EQ(results.size(), 1u);
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(results.size(), 2u);
    // Deferred deletions are sent explicitly because a plain processEvents call at this level
    // would leave them pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()) << "a closed sheet is gone";

    // Forbidden: neither Escape nor the scrim nor a drag closes it; the content's own finish does.
    BottomSheet::Options locked;
    locked.dismissible = false;
    sheet = BottomSheet::show(&window, textBody(u"Procesando pago"_s), locked,
                              [&results](const QVariant& r) { results.push_back(r); });
    QTest::keyClick(sheet, Qt::Key_Escape);
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(results.size(), 2u);
    EXPECT_TRUE(sheet->isVisible());
    // Using the sheet as context object drops the connection if the sheet is destroyed first.
    QObject::connect(sheet->content()->findChild<QPushButton*>(u"ok"_s), &QPushButton::clicked, sheet,
                     [sheet] { sheet->finish(u"pagado"_s); });
    // Taken before the click that ends the sheet. The future holds its own share of the result, so
    // it can be read without touching the sheet again.
    const QFuture<QVariant> future = sheet->result();
    QTest::mouseClick(sheet->content()->findChild<QPushButton*>(u"ok"_s), Qt::LeftButton);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[2].toString(), u"pagado"_s);
    EXPECT_EQ(future.result().toString(), u"pagado"_s);
}

TEST_F(ScreenKit, BottomSheetClosesWhenItsHandleIsDraggedDown) {
    QWidget window;
    window.resize(420, 760);
    window.show();
    bool closed = false;
    BottomSheet* sheet =
        BottomSheet::show(&window, textBody(u"Arrastra para cerrar"_s), [&closed](const QVariant&) { closed = true; });
    QWidget* handle = sheet->findChild<QWidget*>(u"sheetHandle"_s);
    ASSERT_NE(handle, nullptr);
    // Positions are local to the handle. This drag covers 28 pixels and the next 138, so the
    // closing distance must lie between them. No move events are sent, so press and release alone
    // must be enough to decide.
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(20, 2));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(20, 30));
    EXPECT_FALSE(closed) << "a short drag keeps it";
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(20, 2));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(20, 140));
    EXPECT_TRUE(closed);
}

TEST_F(ScreenKit, PageStackReturnsResultsAndSurvivesAPageThatThrows) {
    auto* base = new QLabel(u"Inicio"_s);
    PageStack stack(base);
    stack.resize(420, 760);
    stack.show();
    EXPECT_EQ(stack.top(), base);
    EXPECT_FALSE(stack.pop()) << "the base never pops";

    // A valid starting value separates a callback that ran with an empty result, leaving an
    // invalid QVariant, from one that never ran.
    QVariant got = u"sin tocar"_s;
    QWidget* page =
        stack.push([] { return makePage(u"DetallePage"_s, u"Detalle del pedido"_s, new QLabel(u"Pedido #12"_s)); },
                   [&got](const QVariant& r) { got = r; });
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(stack.top(), page);
    EXPECT_EQ(page->geometry(), stack.rect());
    test::saveScreenshot(stack, u"screen_kit_page"_s);
    EXPECT_TRUE(stack.pop(42));
    EXPECT_EQ(got.toInt(), 42);
    EXPECT_EQ(stack.top(), base);

    // Back by Escape and by the header's back button, each with no result.
    QFuture<QVariant> future = stack.pushForResult([] { return makePage(u"A"_s, u"A"_s, nullptr); });
    QTest::keyClick(&stack, Qt::Key_Escape);
    // Must be an assertion: result() on an unfinished future would block the test for good.
    ASSERT_TRUE(future.isFinished());
    EXPECT_FALSE(future.result().isValid());
    // Set again because the earlier pop left 42 here, which would also count as valid.
    got = u"sin tocar"_s;
    page = stack.push([] { return makePage(u"B"_s, u"B"_s, nullptr); }, [&got](const QVariant& r) { got = r; });
    QTest::mouseClick(page->findChild<QToolButton*>(u"backButton"_s), Qt::LeftButton);
    EXPECT_FALSE(got.isValid());
    // Depth counts the pages above the base, so the base alone gives 0.
    EXPECT_EQ(stack.depth(), 0);

    // A page whose construction throws is never shown, and the stack stays usable.
    struct Broken : QWidget {
        // The label is parented before the throw, so unwinding the QWidget base deletes it along
        // with the half-built page.
        Broken() {
            new QLabel(u"medio construida"_s, this);
            throw std::runtime_error("sin datos");
        }
    };
    got = u"sin tocar"_s;
    // A failed push returns null and still runs the callback with an invalid value, so whoever
    // waits for the page gets an answer.
    EXPECT_EQ(stack.push([]() -> QWidget* { return new Broken; }, [&got](const QVariant& r) { got = r; }), nullptr);
    EXPECT_EQ(stack.depth(), 0);
    EXPECT_FALSE(got.isValid());
    EXPECT_EQ(stack.top(), base);
    auto* snack = stack.findChild<SnackBar*>();
    ASSERT_NE(snack, nullptr) << "the user is told";
    EXPECT_EQ(snack->kind(), SnackBar::Kind::error);
    EXPECT_NE(stack.push([] { return makePage(u"C"_s, u"C"_s, nullptr); }), nullptr);
    EXPECT_EQ(stack.depth(), 1);
}

TEST_F(ScreenKit, ProgressDialogCannotBeClosedAndEndsWithTheWork) {
    QWidget window;
    window.resize(420, 760);
    window.show();
    QPromise<int> work;
    // Until finish is called, the future counts as running, which keeps the dialog up for the
    // checks below.
    work.start();
    ProgressDialog::whileRunning(&window, work.future());
    // The call above gives no pointer to the dialog, so it is looked up among the window's
    // children.
    auto* dialog = window.findChild<ProgressDialog*>();
    ASSERT_NE(dialog, nullptr);
    QPointer<ProgressDialog> alive(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->text(), u"Procesando..."_s);
    test::saveScreenshot(*dialog, u"screen_kit_progress"_s);
    QTest::keyClick(dialog, Qt::Key_Escape);
    dialog->close();
    EXPECT_TRUE(dialog->isVisible()) << "neither Escape nor close ends it while the work runs";
    work.addResult(7);
    work.finish();
    // The end of the work is waited for with events running, since the dialog need not be gone as
    // soon as finish returns.
    ASSERT_TRUE(test::waitUntil([&] { return alive.isNull(); }));

    // Work that already ended shows nothing.
    QPromise<int> done;
    done.start();
    // Finished without adding a result, so the dialog code must also accept a future that holds no
    // value.
    done.finish();
    ProgressDialog::whileRunning(&window, done.future(), u"Guardando..."_s);
    // Queued notifications run first, then the deletions they may have requested. A dialog object
    // may still remain afterwards, provided it is hidden.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (auto* left : window.findChildren<ProgressDialog*>()) {
        EXPECT_FALSE(left->isVisible());
    }
}

TEST_F(ScreenKit, SnackBarKindsAndHaptics) {
    QWidget window;
    window.resize(420, 520);
    window.setStyleSheet(u"background: #E2E8F0;"_s);
    window.show();
    const std::pair<SnackBar::Kind, QString> kinds[] = {
        {SnackBar::Kind::info, u"Pedido enviado a cocina"_s},
        {SnackBar::Kind::success, u"Venta cobrada: $1,250.00"_s},
        {SnackBar::Kind::warning, u"Sin conexión: la venta se guardó en este equipo"_s},
        {SnackBar::Kind::error, u"No se pudo imprimir el ticket"_s},
    };
    // One at a time, at the top of the window, in the order they came; the one shown makes way soon.
    std::vector<SnackBar*> bars;
    for (const auto& [kind, text] : kinds) {
        bars.push_back(SnackBar::show(&window, text, kind, 60000));
        EXPECT_EQ(bars.back()->kind(), kind);
    }
    EXPECT_TRUE(bars[0]->isVisible());
    EXPECT_EQ(bars[0]->y(), 16);
    for (std::size_t i = 1; i < bars.size(); ++i) {
        EXPECT_FALSE(bars[i]->isVisible());
        EXPECT_TRUE(bars[i]->enEspera());
    }
    test::saveScreenshot(window, u"screen_kit_snackbars"_s);
    // The bar may be deleted while the wait runs events, so the condition checks the pointer
    // before using it.
    QPointer<SnackBar> segunda = bars[1];
    ASSERT_TRUE(test::waitUntil([&] { return segunda && segunda->isVisible(); }));
    int visibles = 0;
    for (auto* bar : window.findChildren<SnackBar*>()) {
        visibles += bar->isVisible() ? 1 : 0;
    }
    // Once the second bar shows, the first must already be hidden, or this would count 2.
    EXPECT_EQ(visibles, 1);

    Haptics::light();
    Haptics::selection();
    // The whole list is compared, so the snack bars shown earlier must not have fired any haptics
    // themselves.
    EXPECT_EQ(haptics, (std::vector{Haptics::Kind::light, Haptics::Kind::selection}));
}

TEST_F(ScreenKit, DrawerEntriesOpenTheirScreenOrPlaceholder) {
    DrawerState state;
    state.rolOperador = UserRole::admin;
    state.nombreNegocio = u"Tacos Lupita"_s;
    state.idNegocio = u"neg-1"_s;
    HomeScreen home(state);
    home.resize(420, 800);
    home.show();
    PageStack* stack = home.pages();

    // Every page entry of the table opens its labelled placeholder until its screen registers.
    for (const NavDestination& destination : navigationTable()) {
        // Entries of other kinds do not push a page; going home and opening a sheet are tried
        // separately below.
        if (destination.kind != NavKind::page) {
            continue;
        }
        // Holds only while no screen is registered for the id. It asserts because the next lines
        // look inside the page that was pushed.
        ASSERT_EQ(handleDrawerNavigation(stack, destination.id, home.navigationContext()), NavOutcome::placeholder)
            << destination.id.toStdString();
        ASSERT_EQ(stack->top()->objectName(), destination.screen);
        EXPECT_EQ(stack->top()->findChild<PageHeader*>()->title(), destination.title);
        // Each entry starts from the bare base, and the later depth check of 1 depends on nothing
        // being left over.
        stack->popToRoot();
    }

    // A drawer tap closes the drawer and pushes the page; the base stays beneath.
    test::saveScreenshot(home, u"screen_kit_home_phone"_s);
    QTest::mouseClick(home.findChild<QToolButton*>(u"menuButton"_s), Qt::LeftButton);
    test::saveScreenshot(home, u"screen_kit_home_drawer"_s);
    // The button's name is nav_ followed by the destination id, here catalog.
    QTest::mouseClick(home.drawer()->findChild<QPushButton*>(u"nav_catalog"_s), Qt::LeftButton);
    EXPECT_FALSE(home.isDrawerOpen());
    ASSERT_EQ(stack->depth(), 1);
    EXPECT_EQ(stack->top()->objectName(), u"CatalogoListaScreen"_s);
    test::saveScreenshot(home, u"screen_kit_placeholder_page"_s);
    // "pos" goes back to the home screen.
    EXPECT_EQ(handleDrawerNavigation(stack->top(), u"pos"_s, home.navigationContext()), NavOutcome::home);
    // The call above passed the page on top rather than the stack, so the handler has to find the
    // stack from a widget inside it.
    EXPECT_EQ(stack->depth(), 0);
    EXPECT_FALSE(haptics.empty());
    // Earlier steps may have added entries too, so only the latest is compared.
    EXPECT_EQ(haptics.back(), Haptics::Kind::selection);

    // A registered screen wins; one that throws leaves the stack as it was.
    registerNavigationScreen(u"reports"_s, [](const NavigationContext& c) {
        // The business id travels from the drawer state through the home screen's context into
        // this factory, so neg-1 gives the title "Reportes de neg-1".
        return makePage(u"ReportesScreen"_s, u"Reportes de "_s + c.idNegocio, nullptr);
    });
    EXPECT_EQ(handleDrawerNavigation(stack, u"reports"_s, home.navigationContext()), NavOutcome::opened);
    EXPECT_EQ(stack->top()->findChild<PageHeader*>()->title(), u"Reportes de neg-1"_s);
    stack->popToRoot();
    // Registering the same id again replaces the earlier factory, as the changed outcome shows.
    // The exception comes back as an outcome and does not reach the caller.
    registerNavigationScreen(u"reports"_s, [](const NavigationContext&) -> QWidget* { throw std::runtime_error("x"); });
    EXPECT_EQ(handleDrawerNavigation(stack, u"reports"_s, home.navigationContext()), NavOutcome::failed);
    EXPECT_EQ(stack->depth(), 0);
    // The registration would otherwise outlive this test, and a repeat run in the same process
    // would find the throwing screen where the table walk expects a placeholder.
    unregisterNavigationScreen(u"reports"_s);

    // Sheets open their placeholder in a bottom sheet.
    EXPECT_EQ(handleDrawerNavigation(stack, u"vinculaciones"_s, home.navigationContext()), NavOutcome::placeholder);
    // Searched from the top-level window, because the sheet need not be a child of the stack.
    auto* sheet = home.window()->findChild<BottomSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->property("screen").toString(), u"VinculacionesSheet"_s);
    test::saveScreenshot(home, u"screen_kit_placeholder_sheet"_s);
    sheet->dismiss();
    EXPECT_EQ(handleDrawerNavigation(stack, u"nada"_s, home.navigationContext()), NavOutcome::unknown);
}

TEST_F(ScreenKit, DrawerNavigationChecksTheRoleAgain) {
    // The admin flag is derived from the role, so a case cannot set the two at odds. By default
    // there is no business id and kitchen-display mode is off.
    const auto context = [](std::optional<UserRole> rol, QString negocio = {}, bool kds = false) {
        NavigationContext c;
        c.rol = rol;
        c.admin = isAdministrator(rol);
        c.idNegocio = std::move(negocio);
        c.kdsMode = kds;
        return c;
    };
    // Each row gives an id, who asks and the expected outcome. Some differ in one input: cash is
    // refused to a mesero but opens for a cajero, and ai_stock is refused to an admin until a
    // business id is present. A missing role may open kds, while kds requested inside
    // kitchen-display mode leads home. Ids are case-sensitive, so Cash is unknown even to an
    // admin.
    const struct {
        const char16_t* id;
        NavigationContext context;
        NavOutcome expected;
    } cases[] = {
        {u"cash", context(UserRole::mesero), NavOutcome::refused},
        {u"cash", context(UserRole::cajero), NavOutcome::placeholder},
        {u"kds", context(UserRole::lavador), NavOutcome::refused},
        {u"kds", context(std::nullopt), NavOutcome::placeholder},
        {u"agenda", context(UserRole::mesero), NavOutcome::refused},
        {u"reports", context(UserRole::cajero), NavOutcome::refused},
        {u"activity_log", context(UserRole::superAdmin), NavOutcome::placeholder},
        {u"ai_stock", context(UserRole::admin), NavOutcome::refused},
        {u"ai_stock", context(UserRole::admin, u"n"_s), NavOutcome::placeholder},
        {u"kds", context(UserRole::cajero, {}, true), NavOutcome::home},
        {u"Cash", context(UserRole::admin), NavOutcome::unknown},
    };
    for (const auto& c : cases) {
        // A new stack for each case keeps one case's page out of the next one's depth.
        PageStack stack(new QWidget);
        stack.resize(400, 700);
        EXPECT_EQ(handleDrawerNavigation(&stack, QString::fromUtf16(c.id), c.context), c.expected)
            << QString::fromUtf16(c.id).toStdString();
        // Of the outcomes listed, only a placeholder adds a page; refused, home and unknown must
        // leave the stack untouched.
        EXPECT_EQ(stack.depth(), c.expected == NavOutcome::placeholder ? 1 : 0);
    }

    // Leaving kitchen-display mode through "pos" unpins the station; "pos" outside it does not.
    int unpinned = 0;
    PageStack stack(new QWidget);
    NavigationContext kds = context(UserRole::cajero, {}, true);
    kds.unpinKitchenStation = [&unpinned] { ++unpinned; };
    EXPECT_EQ(handleDrawerNavigation(&stack, u"pos"_s, kds), NavOutcome::home);
    EXPECT_EQ(unpinned, 1);
    // The unpin callback stays set, so a count still at 1 shows that the mode decides, not a
    // missing callback.
    kds.kdsMode = false;
    EXPECT_EQ(handleDrawerNavigation(&stack, u"pos"_s, kds), NavOutcome::home);
    EXPECT_EQ(unpinned, 1);
}

} // namespace
} // namespace korvel::ui
