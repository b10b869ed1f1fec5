#pragma once

// Opening the register as a person does in the program tests: the first preset, then "Abrir caja".

#include "app/presentation/screens/caja/apertura_caja_screen.h"
#include "tests/support/event_wait.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace korvel::test {

// The opening screen the window shows, if any.
inline ui::AperturaCajaScreen* aperturaVisible(QWidget& ventana) {
    for (auto* apertura : ventana.findChildren<ui::AperturaCajaScreen*>()) {
        if (apertura->isVisible()) {
            return apertura;
        }
    }
    return nullptr;
}

// A tap that lands while the screen rebuilds or reloads is lost, and a person taps again: so does this, at most
// three times. It returns once the opening screen is gone (or never came free); the caller waits for what follows.
// The program may build the opening screen again while events run (a change of the cuts or the session): the
// screen is held through a QPointer and looked up afresh after each pass of the event loop, never used once gone.
inline void abrirCajaConPrimerMonto(QWidget& ventana) {
    const auto boton = [](QWidget* dentro, const QString& nombre) -> QPushButton* {
        for (auto* b : dentro->findChildren<QPushButton*>(nombre)) {
            if (b->isVisible()) {
                return b;
            }
        }
        return nullptr;
    };
    bool reconstruida = false;
    for (int intento = 0; intento < 3; ++intento) {
        QPointer<ui::AperturaCajaScreen> apertura;
        // After a rebuild the home may show its loading page for a moment: wait for the new opening screen.
        const bool libre = waitUntil(
            [&] {
                apertura = aperturaVisible(ventana);
                return apertura == nullptr ? !reconstruida : !apertura->ocupado();
            },
            std::chrono::seconds(10));
        if (!libre || apertura == nullptr) {
            return;
        }
        if (auto* monto = boton(apertura, QStringLiteral("preset1"))) {
            QTest::mouseClick(monto, Qt::LeftButton);
        }
        QCoreApplication::processEvents();
        // Built again meanwhile: the amount went with the old screen, so the next pass taps it anew.
        if (apertura.isNull() || aperturaVisible(ventana) != apertura) {
            reconstruida = true;
            continue;
        }
        if (auto* abrir = boton(apertura, QStringLiteral("abrirCaja"))) {
            QTest::mouseClick(abrir, Qt::LeftButton);
        }
        if (waitUntil([&] { return aperturaVisible(ventana) == nullptr; }, std::chrono::seconds(10))) {
            return;
        }
    }
}

} // namespace korvel::test
