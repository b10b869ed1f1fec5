#pragma once

#include "app/presentation/screens/mesas/mesas_canvas.h"
#include "app/presentation/screens/mesas/selector_mesas_page.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QTest>

namespace korvel::test {

// Taps the counter's table title and waits for the tables page showing table `idMesa`; none (with the failure
// recorded) when it did not come.
inline ui::SelectorMesasPage* abrirMesasDelMostrador(QWidget& ventana, ui::TabletLayout* shell, const QString& idMesa) {
    QWidget* titulo = nullptr;
    EXPECT_TRUE(waitUntil([&] {
        titulo = shell->findChild<QWidget*>(QStringLiteral("tituloMesa"));
        return titulo != nullptr && titulo->isVisible();
    }));
    if (titulo == nullptr) {
        return nullptr;
    }
    QTest::mouseClick(titulo, Qt::LeftButton);
    ui::SelectorMesasPage* pagina = nullptr;
    EXPECT_TRUE(waitUntil(
        [&] {
            pagina = nullptr;
            for (auto* p : ventana.findChildren<ui::SelectorMesasPage*>()) {
                if (p->isVisible() && p->canvas()->isVisible() && p->canvas()->itemMesa(idMesa) != nullptr) {
                    pagina = p;
                }
            }
            return pagina != nullptr;
        },
        std::chrono::seconds(20)));
    return pagina;
}

} // namespace korvel::test
