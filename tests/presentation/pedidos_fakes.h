/*
 * Builds an orders board on a mocked sales repository, with a fixed clock and preferences kept in
 * a temporary folder. Tests fill `ventas` and then start the board, which receives that list
 * whenever it asks for a page of history. The clock override is shared by the whole process, so it
 * is set before each test and removed after it.
 */
#pragma once

#include "app/core/utils/clock.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "tests/support/mock_ventas_repository.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThreadPool>

#include <memory>
#include <mutex>
#include <vector>

namespace korvel::test {

// A board over `ventas` whose doorbell never rings: live as on a terminal, without a realtime channel.
inline std::shared_ptr<ui::PedidosProvider> tableroSinTimbre(std::shared_ptr<domain::VentasRepository> ventas,
                                                             std::shared_ptr<platform::Preferences> preferencias) {
    ui::PedidosProvider::Dependencias deps;
    deps.ventas = std::move(ventas);
    deps.preferences = std::move(preferencias);
    deps.senales.suscribir = [](const QString&, data::RtdbSignalsService::SignalCallback) {
        return core::Subscription([] {});
    };
    return std::make_shared<ui::PedidosProvider>(std::move(deps));
}

// A board whose repository answers `ventas` for any day, on 15 January 2026 at 3 PM.
class TableroEnMemoriaTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::Clock::setOverride([] { return QDateTime(QDate(2026, 1, 15), QTime(15, 0)); });
        ON_CALL(*repo, getHistorialPaginado(::testing::_, ::testing::_, ::testing::_, ::testing::_, ::testing::_,
                                            ::testing::_))
            .WillByDefault([this](const QString&, const QDate&, bool, const std::optional<QDateTime>&, int, int) {
                // The returned copy is made while the lock is held; a test that changes `ventas`
                // after loading has begun should take the same mutex.
                std::lock_guard lock(mutex);
                return ventas;
            });
        preferencias = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("p.ini")));
        pedidos = tableroSinTimbre(repo, preferencias);
    }
    void TearDown() override {
        // Pool tasks may still use the fixed clock or these members, so they have to end before
        // the clock is reset and the fixture destroyed.
        QThreadPool::globalInstance()->waitForDone();
        core::Clock::reset();
    }

    // Members are destroyed in reverse order, so the list and its mutex outlive the repository
    // whose answer reads them.
    std::mutex mutex;
    std::vector<domain::Venta> ventas;
    std::shared_ptr<::testing::NiceMock<domain::MockVentasRepository>> repo =
        std::make_shared<::testing::NiceMock<domain::MockVentasRepository>>();
    QTemporaryDir dir;
    std::shared_ptr<platform::Preferences> preferencias;
    std::shared_ptr<ui::PedidosProvider> pedidos;
};

} // namespace korvel::test
