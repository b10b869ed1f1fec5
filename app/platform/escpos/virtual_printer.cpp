/*
 * Collects print jobs from loopback connections and turns each into files and a jobStored signal.
 * accept gives a connection its entry in _connections and an idle timer, receive gathers the
 * bytes, and finish removes the entry and passes the data to store. A close by the sender, an idle
 * timeout and a refused job all arrive at finish through the socket's disconnected signal, so
 * entries are released in one place. store can also be called directly, without a connection.
 */
#include "app/platform/escpos/virtual_printer.h"

#include "app/platform/escpos/annotated_dump.h"
#include "app/platform/escpos/decoder.h"
#include "app/platform/escpos/escpos_error.h"
#include "app/platform/escpos/renderer.h"

#include <QDateTime>
#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <QtDebug>

namespace korvel::platform::escpos {

namespace {

constexpr int kListenBacklog = 1024;
// DLE EOT's answer with every fault bit clear.
constexpr char kStatusOnline = 0x12;

// A write that stores fewer bytes than given counts as a failure.
bool writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace

VirtualPrinter::VirtualPrinter(const QString& folder, PaperSize paper, QObject* parent)
    : QObject(parent), _folder(folder), _paper(paper) {
    connect(&_server, &QTcpServer::newConnection, this, &VirtualPrinter::accept);
    // A burst of jobs connects faster than one event-loop turn accepts: with Qt's default of 50 the kernel
    // drops the overflow and the sender's retry comes a second later.
    _server.setListenBacklogSize(kListenBacklog);
}

// The sockets are children, so QObject's destructor deletes them after this class's members are
// gone. A disconnected signal sent then would run finish on a destroyed _connections. Jobs still
// arriving are dropped.
VirtualPrinter::~VirtualPrinter() {
    for (auto it = _connections.begin(); it != _connections.end(); ++it) {
        it.key()->disconnect(this);
    }
}

bool VirtualPrinter::listen(quint16 port) {
    // Creates the folder itself with any missing parents, and succeeds when it already exists.
    if (!_folder.mkpath(QStringLiteral("."))) {
        return false;
    }
    return _server.listen(QHostAddress::LocalHost, port);
}

quint16 VirtualPrinter::port() const {
    return _server.serverPort();
}

QString VirtualPrinter::errorString() const {
    // Looked at first because listen gives up on a missing folder before the server has any error
    // to report.
    if (!_folder.exists()) {
        return QStringLiteral("no se pudo crear la carpeta %1").arg(_folder.absolutePath());
    }
    return _server.errorString();
}

void VirtualPrinter::accept() {
    // One signal can stand for several waiting connections, so they are taken until none is left.
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        socket->setParent(this);
        Connection& connection = _connections[socket];
        // As a child of the socket, the timer goes away with it.
        connection.idle = new QTimer(socket);
        connection.idle->setSingleShot(true);
        connection.idle->start(_idleTimeoutMs);
        // This is an ordinary close, so what an idle sender has delivered so far is still stored
        // as a job.
        connect(connection.idle, &QTimer::timeout, socket, &QTcpSocket::disconnectFromHost);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { receive(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { finish(socket); });
    }
}

void VirtualPrinter::receive(QTcpSocket* socket) {
    Connection& connection = _connections[socket];
    if (connection.refused || !socket->isOpen()) {
        return;
    }
    const QByteArray chunk = socket->readAll();
    // Checked before appending, so the gathered data never grows beyond the limit.
    if (connection.data.size() + chunk.size() > _maxJobSize) {
        qWarning().noquote()
            << QStringLiteral("[VirtualPrinter] trabajo de más de %1 bytes rechazado").arg(_maxJobSize);
        connection.refused = true;
        connection.data.clear();
        // abort can emit disconnected at once, which runs finish and removes this entry from the
        // hash. `refused` therefore has to be set before it, and `connection` must not be used
        // after it.
        socket->abort();
        return;
    }
    connection.data += chunk;
    // Each chunk restarts the timer, so it limits the silence between chunks and not the length of
    // the whole job.
    connection.idle->start(_idleTimeoutMs);
    // A real-time status query after the job is answered "on line, no error" and is not part of the job.
    if (connection.data.size() >= 3 && connection.data.at(connection.data.size() - 3) == '\x10' &&
        connection.data.at(connection.data.size() - 2) == '\x04') {
        // The bytes are read from the gathered data and not from the chunk, so a query split
        // between two chunks is still recognised.
        const char n = connection.data.back();
        if (n >= 1 && n <= 4) {
            connection.data.chop(3);
            socket->write(QByteArray(1, kStatusOnline));
            socket->flush();
        }
    }
}

void VirtualPrinter::finish(QTcpSocket* socket) {
    // Picks up bytes that arrived together with the close and have not been read yet.
    receive(socket);
    const Connection connection = _connections.take(socket);
    // Deletion is deferred because this runs inside a signal of the socket itself.
    socket->deleteLater();
    // A probe that only connects and closes is not a job.
    if (!connection.refused && !connection.data.isEmpty()) {
        store(connection.data);
    }
}

VirtualPrinterJob VirtualPrinter::store(const QByteArray& stream) {
    VirtualPrinterJob job;
    job.number = ++_jobCount;
    job.size = stream.size();
    job.stream = stream;
    // Count-only jobs still take a number and carry their bytes, but their paths stay empty.
    if (_countOnly) {
        emit jobStored(job);
        return job;
    }
    // The number keeps apart jobs stored within the same millisecond; job 7 ends in -0007.
    const QString base = _folder.filePath(QStringLiteral("%1-%2")
                                              .arg(QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss-zzz"))
                                              .arg(job.number, 4, 10, QLatin1Char('0')));
    job.streamPath = base + QStringLiteral(".bin");
    job.dumpPath = base + QStringLiteral(".txt");
    QString dump;
    try {
        const QImage picture = Renderer::render(Decoder(_paper).decode(stream));
        job.imagePath = base + QStringLiteral(".png");
        if (!picture.save(job.imagePath, "PNG")) {
            job.error = QStringLiteral("no se pudo escribir %1").arg(job.imagePath);
            job.imagePath.clear();
        }
    } catch (const EscPosError& error) {
        // A stream that does not decode still gets its .bin and .txt files, with the reason at the
        // head of the dump.
        job.error = error.message();
        dump = QStringLiteral("!! %1\n\n").arg(job.error);
    }
    dump += annotatedDump(stream);
    if (!writeFile(job.streamPath, stream) || !writeFile(job.dumpPath, dump.toUtf8())) {
        job.error = QStringLiteral("no se pudo escribir el trabajo en %1").arg(_folder.absolutePath());
    }
    emit jobStored(job);
    return job;
}

} // namespace korvel::platform::escpos
