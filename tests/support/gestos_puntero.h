#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

namespace korvel::test {

// The deepest widget under `punto` of `sobre`, as the window system picks the receiver.
inline QWidget* widgetBajo(QWidget* sobre, const QPoint& punto) {
    QWidget* destino = sobre->childAt(punto);
    return destino != nullptr ? destino : sobre;
}

// A wheel turn as the window system delivers it: to the widget under `punto`, passed up while ignored.
// Negative `muescas` turn it towards the user (the page goes down).
inline void ruedaEn(QWidget* sobre, const QPoint& punto, int muescas) {
    QWidget* destino = widgetBajo(sobre, punto);
    const QPoint local = destino->mapFrom(sobre, punto);
    QWheelEvent e(local, destino->mapToGlobal(local), QPoint(), QPoint(0, 120 * muescas), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(destino, &e);
}

// A finger held on the widget under `punto`, moved `dy` down (up when negative) in ten steps, then lifted.
inline void arrastrarEn(QWidget* sobre, const QPoint& punto, int dy) {
    QWidget* destino = widgetBajo(sobre, punto);
    const QPoint desde = sobre->mapToGlobal(punto);
    // The widget may move under the finger: each point is taken from where the finger is on the screen.
    QTest::mousePress(destino, Qt::LeftButton, {}, destino->mapFromGlobal(desde));
    for (int i = 1; i <= 10; ++i) {
        QTest::mouseMove(destino, destino->mapFromGlobal(desde + QPoint(0, dy * i / 10)));
    }
    QTest::mouseRelease(destino, Qt::LeftButton, {}, destino->mapFromGlobal(desde + QPoint(0, dy)));
}

// A left click as the window system delivers it, stamped `marca` (press) and `marca + 1` (release): the
// second half of a double click after a QTest click is `QTest::lastMouseTimestamp - QTest::mouseDoubleClickInterval
// + ms`. The widget under `punto` of `sobre` gets it, as on the screen.
inline void clicConMarca(QWidget* sobre, const QPoint& punto, quint64 marca) {
    QWidget* destino = widgetBajo(sobre, punto);
    const QPoint local = destino->mapFrom(sobre, punto);
    for (const auto tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const bool pulsado = tipo == QEvent::MouseButtonPress;
        QMouseEvent e(tipo, local, destino->mapToGlobal(local), Qt::LeftButton, pulsado ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        e.setTimestamp(pulsado ? marca : marca + 1);
        QSpontaneKeyEvent::setSpontaneous(&e);
        qApp->notify(destino, &e);
    }
}

// The stamp of the second click of a hurried double click, `ms` after the last QTest click.
inline quint64 segundoClicTras(int ms) {
    return static_cast<quint64>(QTest::lastMouseTimestamp - QTest::mouseDoubleClickInterval + ms);
}

} // namespace korvel::test
