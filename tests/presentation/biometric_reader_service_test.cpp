// The badge reader: reads made of quick keys on the test's own clock, the focus rule with real key events,
// the owner stack, the status and its read timers, and whose a read is.

#include "app/core/services/biometric_reader_service.h"
#include "app/domain/services/asistencias/resolver_empleado_lectura.h"
#include "tests/support/event_wait.h"
#include "tests/support/manual_timers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

namespace korvel::core {
namespace {

using ms = std::chrono::milliseconds;

// Drives the reader with a hand-moved clock and collects each emitted read in lecturas, so timing
// rules can be checked to the millisecond without real waiting.
class LectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        QObject::connect(&lector, &BiometricReaderService::fingerprintScanned,
                         [this](const QString& c) { lecturas << c; });
    }
    // The clock moves before each key, the first one included, so pausa is the gap in front of a
    // key. An Enter written as \r in texto comes after the same gap as the other characters.
    void teclas(const QString& texto, ms pausa) {
        for (const QChar c : texto) {
            reloj.avanzar(pausa);
            lector.processKeystroke(c);
        }
    }

    // Must stay declared ahead of lector, whose initializer takes its timer factory and its clock
    // from here. Members are destroyed in reverse order, so the clock also outlives the reader.
    test::RelojManual reloj;
    BiometricReaderService lector{reloj.fabrica(), reloj.reloj()};
    QStringList lecturas;
};

TEST_F(LectorTest, AReadIsQuickKeysClosedByAQuickEnter) {
    lector.startListening("reloj_checador");
    // A gap of exactly 200 ms still joins keys, while 250 ms starts over: 1, 2, a 250 ms pause, 3
    // and Enter give "3". A late Enter closes nothing, so "123" is lost. Surrounding spaces are
    // cut off, and a read of nothing but spaces is not emitted.
    const struct {
        const char* nombre;
        std::vector<std::pair<int, char>> pulsos; // ms since the key before, character
        QStringList esperado;
    } casos[] = {
        {"rápido", {{50, '1'}, {50, '2'}, {50, '3'}, {50, '\r'}}, {"123"}},
        {"pausa antes del 3", {{50, '1'}, {50, '2'}, {250, '3'}, {50, '\n'}}, {"3"}},
        {"Enter tardío", {{50, '1'}, {50, '2'}, {50, '3'}, {250, '\r'}}, {}},
        {"justo 200 ms", {{200, '7'}, {200, '\r'}}, {"7"}},
        {"solo espacios", {{10, ' '}, {10, ' '}, {10, '\r'}}, {}},
        {"espacios alrededor", {{10, ' '}, {10, '4'}, {10, '2'}, {10, ' '}, {10, '\r'}}, {"42"}},
        {"dos lecturas", {{10, 'A'}, {10, '\r'}, {10, 'B'}, {10, '\r'}}, {"A", "B"}},
    };
    for (const auto& c : casos) {
        lecturas.clear();
        // One second is longer than any gap that joins keys, so characters left over from the
        // previous case cannot run into this one.
        reloj.avanzar(ms(1000)); // a fresh start
        for (const auto& [pausa, caracter] : c.pulsos) {
            reloj.avanzar(ms(pausa));
            lector.processKeystroke(QChar::fromLatin1(caracter));
        }
        EXPECT_EQ(lecturas, c.esperado) << c.nombre;
    }

    // The only owner leaves here, so the same quick keys that made reads above must now make none.
    lector.stopListening("reloj_checador");
    lecturas.clear();
    teclas("99\r", ms(10));
    EXPECT_TRUE(lecturas.isEmpty());
}

TEST_F(LectorTest, TheLatestOwnerTakesReadsAndTheHandlerGoesWithTheLastOne) {
    EXPECT_EQ(lector.activeOwner(), std::nullopt);
    lector.startListening("asistencias_tab");
    lector.startListening("reloj_checador");
    // Starting an owner that is already in the stack moves it to the top instead of adding it
    // twice. Four starts with two names leave two entries, which is why one stop for each name
    // below empties the stack.
    lector.startListening("asistencias_tab");
    EXPECT_EQ(lector.activeOwner(), "asistencias_tab");
    lector.startListening("reloj_checador");
    EXPECT_EQ(lector.activeOwner(), "reloj_checador");

    // Stopping an owner that is not there only clears the half-typed read.
    teclas("12", ms(10));
    lector.stopListening("enrolar_huella");
    teclas("3\r", ms(10));
    EXPECT_EQ(lecturas, QStringList{"3"});
    EXPECT_TRUE(lector.isListening());

    lector.stopListening("reloj_checador");
    EXPECT_EQ(lector.activeOwner(), "asistencias_tab");
    lector.stopListening("asistencias_tab");
    EXPECT_EQ(lector.activeOwner(), std::nullopt);
    EXPECT_FALSE(lector.isListening());
    // The status keeps its value; the read's timer no longer changes it once nobody listens.
    EXPECT_EQ(lector.status(), BiometricStatus::leyendo);
    // 1300 ms goes past the 1200 ms for which a read shows leyendo, so the timer of read "3" has
    // run out by the next check.
    reloj.avanzar(ms(1300));
    EXPECT_EQ(lector.status(), BiometricStatus::leyendo);
}

TEST_F(LectorTest, AReadShowsReadingForItsOwnTimeAndALaterReadsTimerChangesNothing) {
    std::vector<BiometricStatus> oidos;
    QObject::connect(&lector, &BiometricReaderService::statusChanged, [&](BiometricStatus s) { oidos.push_back(s); });
    EXPECT_EQ(lector.status(), BiometricStatus::desconectado);
    lector.startListening("asistencias_tab");
    EXPECT_EQ(lector.status(), BiometricStatus::conectado); // at once; listeners hear it from the loop
    // No turn of the event loop has run yet, so the status has changed but the signal has not been
    // delivered.
    EXPECT_TRUE(oidos.empty());
    ASSERT_TRUE(test::waitUntil([&] { return oidos.size() == 1; }));

    teclas("55\r", ms(10));
    EXPECT_EQ(lector.status(), BiometricStatus::leyendo);
    ASSERT_TRUE(test::waitUntil([&] { return oidos.size() == 2; }));
    EXPECT_EQ(oidos.back(), BiometricStatus::leyendo);
    reloj.avanzar(ms(500));
    teclas("66\r", ms(10));
    // Counted from the Enter of "55", 500 ms plus three keys of 10 ms make 530, and these 669 ms
    // bring the clock to 1199, one short of the first read's 1200.
    reloj.avanzar(ms(1200 - 500 - 30 - 1));
    EXPECT_EQ(lector.status(), BiometricStatus::leyendo);
    // Now at 1201 ms the first read's timer has ended the reading status, although "66" was closed
    // at 530 ms and its own timer runs until 1730.
    reloj.avanzar(ms(2));
    EXPECT_EQ(lector.status(), BiometricStatus::conectado);
    ASSERT_TRUE(test::waitUntil([&] { return oidos.size() == 3; }));
    EXPECT_EQ(oidos.back(), BiometricStatus::conectado);
    reloj.avanzar(ms(600)); // the second read's timer: nothing to change
    EXPECT_EQ(lector.status(), BiometricStatus::conectado);

    // Reading and back inside one turn of the loop: nothing changed for the listeners.
    teclas("77\r", ms(10));
    // The status goes to leyendo and back before the loop turns, so the processEvents below finds
    // the value the listeners last heard and the count stays at three.
    reloj.avanzar(ms(1300));
    QApplication::processEvents();
    EXPECT_EQ(oidos.size(), 3U);
    EXPECT_EQ(lecturas, (QStringList{"55", "66", "77"}));
}

TEST_F(LectorTest, KeysInATextFieldAreTypingAndNoKeyIsTakenFromTheScreen) {
    QWidget ventana;
    auto* col = new QVBoxLayout(&ventana);
    auto* campo = new QLineEdit;
    auto* numero = new QSpinBox;
    auto* boton = new QPushButton(QStringLiteral("Checar"));
    col->addWidget(campo);
    col->addWidget(numero);
    col->addWidget(boton);
    ventana.show();
    // A widget gets the application's focus only inside the active window, so the focus waits
    // below depend on this call.
    QApplication::setActiveWindow(&ventana);
    lector.startListening("reloj_checador");

    boton->setFocus();
    ASSERT_TRUE(test::waitUntil([&] { return QApplication::focusWidget() == boton; }));
    // These keys do not move the manual clock, so a slow machine cannot split the read.
    QTest::keyClicks(boton, "0077");
    QTest::keyClick(boton, Qt::Key_Return);
    EXPECT_EQ(lecturas, QStringList{"0077"});

    campo->setFocus();
    ASSERT_TRUE(test::waitUntil([&] { return QApplication::focusWidget() == campo; }));
    QTest::keyClicks(campo, "0088");
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_EQ(campo->text(), "0088"); // the field still got its keys
    numero->setFocus();
    // Asks only that focus has left the field. The keys then go to whichever widget holds it, so
    // the test does not care whether the spin box or an editor inside it takes focus.
    ASSERT_TRUE(test::waitUntil([&] { return QApplication::focusWidget() != campo; }));
    QTest::keyClicks(QApplication::focusWidget(), "12");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(lecturas, QStringList{"0077"});

    // An auto-repeated key is not a read's character.
    boton->setFocus();
    ASSERT_TRUE(test::waitUntil([&] { return QApplication::focusWidget() == boton; }));
    // The last argument marks the key as auto-repeated. Had it counted, the read below would be
    // "59" instead of "9".
    QKeyEvent repetida(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5", true);
    QApplication::sendEvent(boton, &repetida);
    QTest::keyClicks(boton, "9");
    QTest::keyClick(boton, Qt::Key_Return);
    EXPECT_EQ(lecturas, (QStringList{"0077", "9"}));
}

TEST(ResolverEmpleadoLecturaTest, TheFirstEmployeeThatMatchesAnyWayWins) {
    domain::Empleado telefono;
    telefono.id = "e1";
    telefono.telefono = " 0042";
    domain::Empleado huella;
    huella.id = "e2";
    huella.huellaTemplate = "0042 ";
    domain::Empleado porTelefono;
    porTelefono.id = "e3";
    porTelefono.telefono = "0042";
    domain::Empleado qr;
    qr.id = "e4";
    qr.tokenQrAsistencia = " tok-9 ";

    // The read is trimmed and so is the stored fingerprint, but the stored phone is compared as it
    // is: " 0042" of e1 does not match "0042", so e2 wins.
    EXPECT_EQ(domain::resolverEmpleadoPorLectura(" 0042 ", {telefono, huella})->id, "e2");
    // Both employees match here, one by phone and one by fingerprint. The order of the list
    // decides, not the kind of match.
    EXPECT_EQ(domain::resolverEmpleadoPorLectura("0042", {porTelefono, huella})->id, "e3");
    EXPECT_EQ(domain::resolverEmpleadoPorLectura("tok-9", {telefono, qr})->id, "e4");
    EXPECT_EQ(domain::resolverEmpleadoPorLectura("e1", {telefono, qr})->id, "e1");
    // Upper and lower case differ in a token, so "TOK-9" does not find "tok-9".
    EXPECT_EQ(domain::resolverEmpleadoPorLectura("TOK-9", {qr}), std::nullopt);
    // A blank read must match nobody, even though these employees leave several of the compared
    // fields unset.
    EXPECT_EQ(domain::resolverEmpleadoPorLectura("   ", {telefono, huella, qr}), std::nullopt);
}

} // namespace
} // namespace korvel::core
