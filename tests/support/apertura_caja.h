#pragma once

// Opening the register as a person does in the program tests: the first preset, then "Abrir caja".

#include "app/presentation/screens/caja/apertura_caja_screen.h"
#include "tests/support/event_wait.h"

#include <QCoreApplication>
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
inline void abrirCajaConPrimerMonto(QWidget& ventana) {
    const auto boton = [](QWidget* dentro, const QString& nombre) -> QPushButton* {
        for (auto* b : dentro->findChildren<QPushButton*>(nombre)) {
            if (b->isVisible()) {
                return b;
            }
        }
        return nullptr;
    };
    for (int intento = 0; intento < 3; ++intento) {
        ui::AperturaCajaScreen* apertura = nullptr;
        const bool libre = waitUntil(
            [&] {
                apertura = aperturaVisible(ventana);
                return apertura == nullptr || !apertura->ocupado();
            },
            std::chrono::seconds(10));
        if (!libre || apertura == nullptr) {
            return;
        }
        if (auto* monto = boton(apertura, QStringLiteral("preset1"))) {
            QTest::mouseClick(monto, Qt::LeftButton);
        }
        QCoreApplication::processEvents();
        if (auto* abrir = boton(apertura, QStringLiteral("abrirCaja"))) {
            QTest::mouseClick(abrir, Qt::LeftButton);
        }
        if (waitUntil([&] { return aperturaVisible(ventana) == nullptr; }, std::chrono::seconds(10))) {
            return;
        }
    }
}

} // namespace korvel::test
