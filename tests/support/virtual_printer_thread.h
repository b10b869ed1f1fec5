#pragma once

// A virtual printer on a thread of its own, as a real printer is its own device: the sender may block its
// own thread (a queue waiting for its workers) without stalling the printer.

#include "app/core/utils/traspaso.h"
#include "app/platform/escpos/virtual_printer.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace korvel::test {

class VirtualPrinterThread {
public:
    // `port` 0 picks a free one; `countOnly` skips decoding and files (benchmarks).
    explicit VirtualPrinterThread(quint16 port = 0, bool countOnly = true) {
        _thread = QThread::create([this, port, countOnly] {
            QTemporaryDir dir;
            platform::escpos::VirtualPrinter printer(dir.path(), platform::escpos::PaperSize::mm80);
            printer.setCountOnly(countOnly);
            QObject::connect(&printer, &platform::escpos::VirtualPrinter::jobStored, &printer,
                             [this](const platform::escpos::VirtualPrinterJob& job) {
                                 {
                                     std::lock_guard lock(_mutex);
                                     _streams.push_back(job.stream);
                                 }
                                 ++jobs;
                             });
            QEventLoop loop;
            if (printer.listen(port)) {
                _port = printer.port();
                _loop = &loop;
                loop.exec();
                _loop = nullptr;
            } else {
                _failed = true;
            }
            // The last touch of this object: the destructor waits for it under the lock, so nothing the thread
            // wrote here races with the object going (QThread::wait orders it only inside Qt).
            const std::lock_guard lock(_mutex);
            _ended = true;
            _end.notify_all();
        });
        _thread->start();
        while (_port == 0 && !_failed) {
            QThread::msleep(1);
        }
    }
    ~VirtualPrinterThread() {
        while (_loop == nullptr && !_failed) {
            QThread::msleep(1);
        }
        if (!_failed) {
            core::enHiloDe(_loop.load(), [loop = _loop.load()] { loop->quit(); });
        }
        {
            std::unique_lock lock(_mutex);
            _end.wait(lock, [this] { return _ended; });
        }
        _thread->wait();
        delete _thread;
    }
    VirtualPrinterThread(const VirtualPrinterThread&) = delete;
    VirtualPrinterThread& operator=(const VirtualPrinterThread&) = delete;

    bool listening() const { return !_failed; }
    quint16 port() const { return _port; }
    QList<QByteArray> streams() {
        std::lock_guard lock(_mutex);
        return _streams;
    }
    std::atomic<int> jobs{0};

private:
    QThread* _thread = nullptr;
    std::atomic<quint16> _port{0};
    std::atomic<bool> _failed{false};
    std::atomic<QEventLoop*> _loop{nullptr};
    std::mutex _mutex;
    std::condition_variable _end;
    bool _ended = false;
    QList<QByteArray> _streams;
};

} // namespace korvel::test
