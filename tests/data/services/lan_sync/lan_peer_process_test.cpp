// Terminals as separate processes (the headless peer program), on loopback: one hub, events relayed once,
// and a killed hub replaced by another.

#include "tests/support/event_wait.h"
#include "tests/support/test_paths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace korvel::data {
namespace {

using korvel::test::waitUntil;

// Runs the peer program in several child processes, steers them through standard input and checks
// election, single delivery and the replacement of a killed hub. A Peer collects the child's
// output lines, and its role, deliveries and last published id are found by searching them, so a
// change is visible only once its line has been read. Reading hangs on a Qt signal, which is why
// the test waits with waitUntil after each order. The fixture gives its peers one discovery port
// and kills those still running at the end.
struct Peer {
    std::unique_ptr<QProcess> proceso = std::make_unique<QProcess>();
    QStringList lineas;
    QByteArray resto;

    // A read can stop in the middle of a line, so the tail stays in resto until its newline comes:
    // "ROL h" followed by "ub\n" gives the single line "ROL hub".
    void leer() {
        resto += proceso->readAllStandardOutput();
        qsizetype fin = 0;
        while ((fin = resto.indexOf('\n')) >= 0) {
            lineas << QString::fromUtf8(resto.left(fin));
            resto.remove(0, fin + 1);
        }
    }
    void orden(const QByteArray& texto) { proceso->write(texto + '\n'); }
    // Old ROL lines are kept, so the search runs from the newest back. A peer that has printed
    // none counts as dormant.
    QString rol() const {
        for (auto it = lineas.crbegin(); it != lineas.crend(); ++it) {
            if (it->startsWith(u"ROL ")) {
                return it->mid(4);
            }
        }
        return QStringLiteral("dormant");
    }
    // The trailing space ends the id, so a search for e1 does not count a line about e10.
    int veces(const QString& eventId) const {
        return static_cast<int>(lineas.filter(QStringLiteral("EVENTO ") + eventId + u' ').size());
    }
    // The prefix is 10 characters long, so mid(10) leaves what follows it.
    QString ultimoPublicado() const {
        const auto p = lineas.filter(QStringLiteral("PUBLICADO "));
        return p.isEmpty() ? QString() : p.last().mid(10);
    }
};

class LanPeerProcessTest : public ::testing::Test {
protected:
    std::vector<std::unique_ptr<Peer>> peers;
    // Process id 1234 gives 30000 + 1234 * 4 + 2 = 34938. The highest result is 49998, which fits
    // in a quint16.
    const quint16 puerto = static_cast<quint16>(30000 + (QCoreApplication::applicationPid() % 5000) * 4 + 2);

    void TearDown() override {
        for (auto& p : peers) {
            if (p->proceso->state() != QProcess::NotRunning) {
                p->proceso->kill();
                p->proceso->waitForFinished(3000);
            }
        }
    }

    Peer& lanzar() {
        const QString programa = test::binDir() + QStringLiteral("/korvel_lan_peer");
        if (!QFileInfo::exists(programa)) {
            throw std::runtime_error("korvel_lan_peer no está construido");
        }
        peers.push_back(std::make_unique<Peer>());
        // The Peer lives on the heap, so this pointer and the returned reference stay valid when
        // the vector grows.
        Peer* p = peers.back().get();
        QObject::connect(p->proceso.get(), &QProcess::readyReadStandardOutput, [p] { p->leer(); });
        p->proceso->start(programa, {QStringLiteral("--negocio"), QStringLiteral("negocio-proc"),
                                     QStringLiteral("--secreto"), QStringLiteral("00112233445566778899aabbccddeeff"),
                                     QStringLiteral("--discovery-port"), QString::number(puerto)});
        EXPECT_TRUE(p->proceso->waitForStarted(5000));
        EXPECT_TRUE(waitUntil([p] { return !p->lineas.filter(QStringLiteral("LISTO")).isEmpty(); }));
        return *p;
    }

    // Only running processes count, because a killed hub's last ROL line still says hub. A peer
    // that is still dormant leaves the sum below vivos.
    bool unHub(std::size_t vivos) const {
        std::size_t hubs = 0;
        std::size_t clientes = 0;
        for (const auto& p : peers) {
            if (p->proceso->state() == QProcess::Running) {
                hubs += p->rol() == u"hub" ? 1 : 0;
                clientes += p->rol() == u"client" ? 1 : 0;
            }
        }
        return hubs == 1 && hubs + clientes == vivos;
    }
};

TEST_F(LanPeerProcessTest, ProcessesElectOneHubRelayAndFailOver) {
    for (int i = 0; i < 3; ++i) {
        Peer& p = lanzar();
        p.orden("activar");
        ASSERT_TRUE(waitUntil([&p] { return p.rol() != u"dormant"; }, std::chrono::seconds(8)));
    }
    ASSERT_TRUE(waitUntil([&] { return unHub(3); }, std::chrono::seconds(8)));

    Peer* cliente = nullptr;
    Peer* hub = nullptr;
    // The conditional picks which pointer to assign. With one hub and two clients, cliente ends up
    // as the later client in the list.
    for (auto& p : peers) {
        (p->rol() == u"hub" ? hub : cliente) = p.get();
    }
    cliente->orden("publicar v1");
    ASSERT_TRUE(waitUntil([&] { return !cliente->ultimoPublicado().isEmpty(); }));
    const QString primero = cliente->ultimoPublicado();
    const auto todosUnaVez = [&](const QString& id, const Peer* origen) {
        for (const auto& p : peers) {
            // The origin is skipped, and so is a killed process, whose output can no longer grow.
            if (p.get() != origen && p->proceso->state() == QProcess::Running && p->veces(id) != 1) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(waitUntil([&] { return todosUnaVez(primero, cliente); }, std::chrono::seconds(5)));

    hub->proceso->kill();
    hub->proceso->waitForFinished(3000);
    ASSERT_TRUE(waitUntil([&] { return unHub(2); }, std::chrono::seconds(10)));
    cliente->orden("publicar v2");
    // The previous id stays the answer until a new PUBLICADO line arrives, so the wait is for a
    // different id, not for a non-empty one.
    ASSERT_TRUE(waitUntil([&] { return cliente->ultimoPublicado() != primero; }));
    const QString segundo = cliente->ultimoPublicado();
    EXPECT_TRUE(waitUntil([&] { return todosUnaVez(segundo, cliente); }, std::chrono::seconds(5)));
    // Lines pile up over the whole run, so a second delivery of the first event would make its
    // count 2.
    EXPECT_TRUE(todosUnaVez(primero, cliente)) << "an event was delivered twice after the failover";
}

} // namespace
} // namespace korvel::data
