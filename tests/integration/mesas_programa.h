#pragma once

#include "app/platform/backend/backend_client.h"
#include "app/presentation/screens/mesas/mesas_canvas.h"
#include "app/presentation/screens/mesas/selector_mesas_page.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "tests/integration/session_state_fixture.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QTest>

namespace korvel::test {

// A table of `negocio` in an area of its own, placed on the plan, in that state ("libre", "ocupada"); its id.
inline QString crearMesa(platform::BackendClient& admin, const QString& negocio, const std::string& nombre,
                         const std::string& estatus) {
    const QString area = nuevoId();
    const QString mesa = nuevoId();
    admin.from("areas_mesas")
        .insert(
            {{"id_area", area.toStdString()}, {"id_negocio", negocio.toStdString()}, {"nombre", "Salón"}, {"orden", 0}})
        .execute();
    admin.from("mesas")
        .insert({{"id_mesa", mesa.toStdString()},
                 {"id_negocio", negocio.toStdString()},
                 {"id_area", area.toStdString()},
                 {"nombre_mesa", nombre},
                 {"pos_x", 2200},
                 {"pos_y", 2300},
                 {"ancho", 80},
                 {"alto", 80},
                 {"estatus", estatus}})
        .execute();
    return mesa;
}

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
