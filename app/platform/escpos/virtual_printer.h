#pragma once

#include "app/platform/escpos/escpos_types.h"

#include <QByteArray>
#include <QDir>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;
class QTimer;

namespace korvel::platform::escpos {

// A job received by the virtual printer and the files written for it.
struct VirtualPrinterJob {
    int number = 0;
    qsizetype size = 0;
    QString streamPath; // the bytes as received (.bin)
    QString dumpPath;   // the annotated dump (.txt)
    QString imagePath;  // the rendering (.png); empty when the stream does not decode
    QString error;      // why the stream does not decode
    QByteArray stream;  // the bytes themselves
};

// Listens like a network receipt printer on a loopback TCP port: each connection is one job, ended when
// the sender closes it (or after `idleTimeoutMs` without data). A real-time status query (DLE EOT n) at the
// end of what arrived is answered "on line" and left out of the job. Every job is stored in the folder as
// <stamp>-<n>.bin with its annotated dump (.txt) and, when it decodes, its rendering (.png).
class VirtualPrinter : public QObject {
    Q_OBJECT

public:
    VirtualPrinter(const QString& folder, PaperSize paper, QObject* parent = nullptr);
    ~VirtualPrinter() override;

    // Starts listening on 127.0.0.1:`port` (0 picks a free port). False with errorString() on failure.
    bool listen(quint16 port);
    quint16 port() const;
    QString errorString() const;
    void setIdleTimeout(int milliseconds) { _idleTimeoutMs = milliseconds; }
    // Jobs larger than this (16 MiB by default) are refused and their connection closed.
    void setMaxJobSize(qsizetype bytes) { _maxJobSize = bytes; }

    // Count-only: jobs are announced but neither decoded nor written to files (benchmarks).
    void setCountOnly(bool countOnly) { _countOnly = countOnly; }
    int jobCount() const { return _jobCount; }

    // Stores a job as if it had arrived over the network.
    VirtualPrinterJob store(const QByteArray& stream);

signals:
    void jobStored(const korvel::platform::escpos::VirtualPrinterJob& job);

private:
    struct Connection {
        QByteArray data;
        QTimer* idle = nullptr;
        bool refused = false;
    };

    void accept();
    void receive(QTcpSocket* socket);
    void finish(QTcpSocket* socket);

    QDir _folder;
    PaperSize _paper;
    QTcpServer _server;
    QHash<QTcpSocket*, Connection> _connections;
    int _idleTimeoutMs = 30000;
    qsizetype _maxJobSize = 16 * 1024 * 1024;
    int _jobCount = 0;
    bool _countOnly = false;
};

} // namespace korvel::platform::escpos
