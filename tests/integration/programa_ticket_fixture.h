#pragma once

#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/screens/cobro/widgets/dialog/cobro_dialog.h"
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"
#include "app/presentation/widgets/pos/modal_identificar_cliente.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QCursor>
#include <QDateTime>
#include <QLineEdit>

namespace korvel::test {

// The running program with a one-line ticket on the counter.
class ProgramaConTicketTest : public ProgramaTest {
protected:
    // "Orden de tacos" at $65 in the test's business.
    void productoDePrueba(const QString& idProducto) {
        admin->from("productos")
            .insert({{"id", idProducto.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"nombre", "Orden de tacos"},
                     {"precio_base", 65}})
            .execute();
    }
    // A car wash's customer: "Lavado completo" (`idLavado`: Sedán $150, SUV Chica $180.50) and Carlos Méndez, a
    // customer of this business, with his grey X-Trail classed "suv_chica" and 4 mats.
    struct ClienteConAuto {
        QString idCliente = nuevoId();
        QString telefono = u"55%1"_s.arg(QRandomGenerator::global()->bounded(10000000, 99999999));
        QString idVehiculo = nuevoId();
    };
    ClienteConAuto lavadoYCarlos(const QString& idLavado) {
        ClienteConAuto c;
        admin->from("productos")
            .insert({{"id", idLavado.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"nombre", "Lavado completo"},
                     {"precio_base", 150},
                     {"tipo_producto", "servicio"},
                     {"modalidad_servicio", "autolavado"}})
            .execute();
        admin->from("producto_variantes")
            .insert(Json::array({{{"id_variante", nuevoId().toStdString()},
                                  {"id_producto", idLavado.toStdString()},
                                  {"nombre_variante", "Sedán"},
                                  {"precio", 150},
                                  {"tipo_vehiculo", "sedan"}},
                                 {{"id_variante", nuevoId().toStdString()},
                                  {"id_producto", idLavado.toStdString()},
                                  {"nombre_variante", "SUV Chica"},
                                  {"precio", 180.50},
                                  {"tipo_vehiculo", "suv_chica"}}}))
            .execute();
        admin->from("clientes")
            .insert({{"id", c.idCliente.toStdString()},
                     {"nombre_completo", "Carlos Méndez"},
                     {"telefono", c.telefono.toStdString()}})
            .execute();
        admin->from("clientes_negocio")
            .insert({{"id_cliente", c.idCliente.toStdString()}, {"id_negocio", negocio.toStdString()}})
            .execute();
        admin->from("cliente_vehiculos")
            .insert({{"id", c.idVehiculo.toStdString()},
                     {"id_cliente", c.idCliente.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"marca_modelo", "Nissan X-Trail"},
                     {"color", "Gris"},
                     {"placa", "NXT-4521"},
                     {"tipo_tamano", "suv_chica"},
                     {"numero_tapetes_default", 4}})
            .execute();
        return c;
    }
    // The car-wash line of `idLavado` in its `tipoVehiculo` variant added to the ticket, as a ticket brought back
    // would hold it (the grid asks for the car before adding one); false (with the failure recorded) when the
    // catalogue never had it.
    static bool lineaDeLavado(Programa& programa, const QString& idLavado, const QString& tipoVehiculo) {
        auto* contenedor = programa.startup->container();
        auto catalogo = contenedor->get<ui::CatalogoProvider>();
        const auto buscar = [&]() -> const domain::Producto* {
            const auto& ps = catalogo->productos();
            const auto it = std::find_if(ps.begin(), ps.end(), [&](const auto& p) { return p.id == idLavado; });
            return it != ps.end() ? &*it : nullptr;
        };
        if (!waitUntil([&] { return buscar() != nullptr; })) {
            ADD_FAILURE() << "the car-wash product is not in the catalogue";
            return false;
        }
        const domain::Producto servicio = *buscar();
        const auto variante = std::find_if(servicio.variantes.begin(), servicio.variantes.end(),
                                           [&](const auto& v) { return v.tipoVehiculo == tipoVehiculo; });
        if (variante == servicio.variantes.end()) {
            ADD_FAILURE() << "no variant " << tipoVehiculo.toStdString();
            return false;
        }
        ui::ConfiguracionLinea linea;
        linea.producto = servicio;
        linea.variante = *variante;
        contenedor->get<ui::CartProvider>()->addConfiguracion(linea);
        return true;
    }
    // The customer identification dialog once it shows; none (with the failure recorded) when it did not come.
    static ui::ModalIdentificarCliente* identificacionAbierta() {
        ui::ModalIdentificarCliente* abierto = nullptr;
        const bool vino = waitUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* d = qobject_cast<ui::ModalIdentificarCliente*>(w); d != nullptr && d->isVisible()) {
                    abierto = d;
                }
            }
            return abierto != nullptr;
        });
        EXPECT_TRUE(vino) << "no identification dialog";
        return abierto;
    }
    // A known customer's phone typed in the identification dialog, looked up and confirmed.
    static void identificarPorTelefono(ui::ModalIdentificarCliente* dialogo, const QString& telefono,
                                       const QString& nombre) {
        ASSERT_NE(dialogo, nullptr);
        auto* campo = dialogo->findChild<QLineEdit*>(u"telefono"_s);
        campo->setFocus();
        QTest::keyClicks(campo, telefono);
        ASSERT_TRUE(waitUntil([&] { return dialogo->busquedasIniciadas() >= 1 && !dialogo->buscando(); },
                              std::chrono::seconds(15)));
        ASSERT_EQ(dialogo->findChild<QLineEdit*>(u"nombre"_s)->text(), nombre);
        QTest::mouseClick(dialogo->findChild<QPushButton*>(u"confirmar"_s), Qt::LeftButton);
    }
    // A credit ticket of three days ago, nothing paid, owed by the customer.
    void ticketACreditoAnterior(const QString& idVenta, const QString& idCliente, double total) {
        admin->from("ventas")
            .insert({{"id_venta", idVenta.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"folio", "C-77"},
                     {"total", total},
                     {"monto_pagado", 0},
                     {"metodo_pago", "credito"},
                     {"estado_venta", "pendiente_pago"},
                     {"id_cliente", idCliente.toStdString()},
                     {"creado_en", QDateTime::currentDateTimeUtc().addDays(-3).toString(Qt::ISODate).toStdString()}})
            .execute();
    }

    // The business's credit limit for a customer it has served (kept on its link to her), set and read back.
    void limiteDeCredito(const QString& idCliente, double limite) {
        admin->rpc("fn_actualizar_limite_credito_cliente", {{"p_id_cliente", idCliente.toStdString()},
                                                            {"p_limite_credito", limite},
                                                            {"p_id_negocio", negocio.toStdString()}});
    }
    double limiteDeCreditoGuardado(const QString& idCliente) {
        const auto filas = admin->from("clientes_negocio")
                               .select("limite_credito")
                               .eq("id_cliente", idCliente.toStdString())
                               .eq("id_negocio", negocio.toStdString())
                               .execute();
        return filas.size() == 1 && filas[0]["limite_credito"].is_number() ? filas[0]["limite_credito"].get<double>()
                                                                           : -1;
    }

    // From the selling view: taps the product's card (confirming its modifier dialog when one opens) and makes
    // the ticket a take-away when it has no modality. The ticket panel holding that one line, or null.
    static ui::TabletCartPanel* unProductoEnElTicket(Programa& programa, ui::TabletLayout* shell,
                                                     const QString& idProducto) {
        auto* grid = shell->findChild<ui::ProductGrid*>();
        auto* panel = shell->findChild<ui::TabletCartPanel*>();
        if (grid == nullptr || panel == nullptr ||
            !waitUntil([&] { return grid->rectDe(idProducto).isValid(); }, std::chrono::seconds(20))) {
            ADD_FAILURE() << "the product is not on the grid";
            return nullptr;
        }
        auto cart = programa.startup->container()->get<ui::CartProvider>();
        QTest::mouseClick(grid->vista()->viewport(), Qt::LeftButton, {}, grid->rectDe(idProducto).center());
        if (!waitUntil([&] { return modificadoresAbiertos() != nullptr || !cart->state().isEmpty(); })) {
            ADD_FAILURE() << "the tap added nothing";
            return nullptr;
        }
        if (auto* modificadores = modificadoresAbiertos()) {
            QTest::mouseClick(modificadores->botonConfirmar(), Qt::LeftButton);
        }
        if (!waitUntil([&] { return panel->idsLineas().size() == 1; })) {
            ADD_FAILURE() << "no line on the ticket";
            return nullptr;
        }
        if (!cart->state().modality()) {
            QTest::mouseClick(panel->findChild<QWidget*>(u"modalidad_llevar"_s), Qt::LeftButton);
        }
        return panel;
    }

    // "Cobrar" on the ticket panel, through the order summary when the counter shows one.
    static ui::CobroDialog* abrirCobro(QWidget* ventana, ui::TabletCartPanel* panel) {
        QPushButton* cobrar = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (cobrar = botonVisible(panel, u"Cobrar"_s)) != nullptr; }));
        if (cobrar == nullptr) {
            return nullptr;
        }
        QTest::mouseClick(cobrar, Qt::LeftButton);
        QPushButton* confirmarResumen = nullptr;
        if (waitUntil([&] { return (confirmarResumen = botonVisible(ventana, u"Confirmar y cobrar"_s)); },
                      std::chrono::seconds(3))) {
            QTest::mouseClick(confirmarResumen, Qt::LeftButton);
        }
        ui::CobroDialog* dialogo = nullptr;
        const bool abierto = waitUntil([&] { return (dialogo = ui::CobroDialog::abierto(ventana)) != nullptr; },
                                       std::chrono::seconds(10));
        if (!abierto) {
            saveScreenshot(*ventana, u"cobro_credito_sin_dialogo"_s);
        }
        EXPECT_TRUE(abierto);
        return dialogo;
    }

    // The program signed in on this device, taken from the PIN to the counter with the product on the ticket;
    // `shell` and `panel` are null when a step failed (its failure is reported).
    std::unique_ptr<Programa> alMostradorConUnProducto(const QString& idProducto, ui::TabletLayout*& shell,
                                                       ui::TabletCartPanel*& panel) {
        QCursor::setPos(4000, 4000);
        signDeviceIn();
        auto programa = arrancar();
        shell = hastaElMostrador(*programa);
        panel = shell != nullptr ? unProductoEnElTicket(*programa, shell, idProducto) : nullptr;
        return programa;
    }
};

} // namespace korvel::test
