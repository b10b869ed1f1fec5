// The README's "A first sale", step by step, in the running program and driven only through the screens:
// 1 first start and sign-in; 2 opening the register; 3 one ticket (the agua fresca with its size and flavour, the
// refresco and its "+") sent to the kitchen, its ticket decoded with the project's own decoder and the order on
// the kitchen and orders boards; 4 the flan with its -$10 charged in cash, the receipt read line by line; 5 a
// table order from the ticket's table title, charged by card from the board; 6 a sale made while the backend is
// away that arrives once when it is back; 7 closing the register with the cut by method. Each step leaves
// build/screenshots/journey_NN_<step>.png, NN being the README's step.

#include "app/presentation/screens/auth/login_phone_screen.h"
#include "app/presentation/screens/auth/otp_screen.h"
#include "app/presentation/screens/auth/pin_login_screen.h"
#include "app/presentation/screens/caja/apertura_caja_screen.h"
#include "app/presentation/screens/caja/corte_caja_screen.h"
#include "app/presentation/screens/caja/widgets/dialogs/dialogos_cierre.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_controles.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_vista.h"
#include "app/presentation/screens/cobro/widgets/dialog/cobro_dialog.h"
#include "app/presentation/screens/kds/kds_controlador.h"
#include "app/presentation/screens/kds/tablet_kds_board.h"
#include "app/presentation/screens/mesas/mesas_canvas.h"
#include "app/presentation/screens/mesas/selector_mesas_page.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_lista.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"
#include "app/presentation/widgets/pos/ajustes/modal_ajustes_ticket.h"
#include "app/presentation/widgets/pos/cart/modalidad_grid.h"
#include "app/presentation/widgets/pos/cart/qty_stepper.h"
#include "app/presentation/widgets/pos/pos_tour_overlay.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "tests/journey/journey_fixture.h"
#include "tests/support/apertura_caja.h"
#include "tests/support/pedidos_tablero.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

namespace korvel::test {
namespace {

using std::chrono::seconds;

// The visible modifier dialog, if one is open.
ui::ModificadoresVista* dialogoModificadores() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* v = w->findChild<ui::ModificadoresVista*>(); v != nullptr && v->isVisible()) {
            return v;
        }
    }
    return nullptr;
}

QPushButton* botonVisible(QWidget* dentro, const QString& nombre, const QString& empiezaCon) {
    for (auto* b : dentro->findChildren<QPushButton*>(nombre)) {
        if (b->isVisible() && b->text().startsWith(empiezaCon)) {
            return b;
        }
    }
    return nullptr;
}

// A visible button anywhere on screen whose label contains `texto`, as a person finds it.
QPushButton* botonConTexto(const QString& texto) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) {
            continue;
        }
        for (auto* b : w->findChildren<QPushButton*>()) {
            if (b->isVisible() && b->isEnabled() && b->text().contains(texto)) {
                return b;
            }
        }
    }
    return nullptr;
}

// The visible widget of that name inside `dentro` (a rebuilt control leaves its hidden predecessor behind).
QWidget* visible(QWidget* dentro, const QString& nombre) {
    for (auto* w : dentro->findChildren<QWidget*>(nombre)) {
        if (w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

// A visible top-level window (dialog) with that object name.
QWidget* ventanaVisible(const QString& nombre) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->objectName() == nombre) {
            return w;
        }
        if (auto* hijo = w->findChild<QWidget*>(nombre); hijo != nullptr && hijo->isVisible()) {
            return hijo;
        }
    }
    return nullptr;
}

// The orders the board shows: the one whose folio is `folio` (or starts with it), or the one with that id.
const domain::Venta* ventaEnTablero(QWidget* shell, const QString& folio, bool prefijo = false,
                                    const QString& idVenta = {}) {
    return tarjetaDonde(shell,
                        [&](const domain::Venta& v) {
                            return !idVenta.isEmpty() ? v.idVenta == idVenta
                                   : prefijo          ? v.folio.startsWith(folio)
                                                      : v.folio == folio;
                        })
        .venta();
}
const domain::Venta* ventaPorId(QWidget* shell, const QString& idVenta) {
    return ventaEnTablero(shell, {}, false, idVenta);
}

// Taps a product card of the grid and, when its modifier dialog opens, picks the variant and options named.
void tocarProducto(ui::ProductGrid* grid, const QString& idProducto, const QString& idVariante = {},
                   const QStringList& opciones = {}) {
    ASSERT_TRUE(waitUntil([&] { return grid->rectDe(idProducto).isValid(); }, seconds(20))) << idProducto.toStdString();
    QTest::mouseClick(grid->vista()->viewport(), Qt::LeftButton, {}, grid->rectDe(idProducto).center());
    if (!waitUntil([] { return dialogoModificadores() != nullptr; }, seconds(2))) {
        return; // added at once
    }
    auto* dialogo = dialogoModificadores();
    if (!idVariante.isEmpty()) {
        ui::ChipVariante* chip = nullptr;
        for (auto* c : dialogo->findChildren<ui::ChipVariante*>()) {
            if (c->idVariante() == idVariante) {
                chip = c;
            }
        }
        ASSERT_NE(chip, nullptr) << idVariante.toStdString();
        QTest::mouseClick(chip, Qt::LeftButton);
    }
    for (const QString& idOpcion : opciones) {
        ui::ModificadorOpcionTile* tile = nullptr;
        for (auto* t : dialogo->findChildren<ui::ModificadorOpcionTile*>()) {
            if (t->idOpcion() == idOpcion) {
                tile = t;
            }
        }
        ASSERT_NE(tile, nullptr) << idOpcion.toStdString();
        QTest::mouseClick(tile, Qt::LeftButton);
    }
    ASSERT_TRUE(dialogo->botonConfirmar()->isEnabled());
    EXPECT_TRUE(dialogo->textoConfirmar().startsWith(u"Agregar · $"_s))
        << "the README names the button: " << dialogo->textoConfirmar().toStdString();
    QTest::mouseClick(dialogo->botonConfirmar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return dialogoModificadores() == nullptr; }));
}

// A dialog centred on the program's window (a few pixels of rounding aside).
void centradoEnLaVentana(const QWidget& dialogo, const QWidget& ventana) {
    const QPoint desvio =
        dialogo.geometry().center() - QRect(ventana.mapToGlobal(QPoint(0, 0)), ventana.size()).center();
    EXPECT_LE(desvio.manhattanLength(), 8)
        << dialogo.objectName().toStdString() << " at " << dialogo.x() << "," << dialogo.y();
}

// The "Resumen de comanda" that "Crear pedido" and "Cobrar" open first, confirmed with its button.
void confirmarResumen(const QString& boton) {
    QPushButton* confirmar = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (confirmar = botonConTexto(boton)) != nullptr; }, seconds(10)))
        << boton.toStdString();
    const auto titulos = confirmar->window()->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(titulos.begin(), titulos.end(),
                            [](const QLabel* l) { return l->text() == u"Resumen de comanda"_s; }));
    QTest::mouseClick(confirmar, Qt::LeftButton);
}

// "Cobrar" on the ticket panel, the bill typed into the cash field with the receipt switch on, the change checked
// as shown, and Enter to confirm.
void cobrarEnEfectivo(QWidget& ventana, ui::TabletCartPanel* panel, const QString& billete, const QString& cambio,
                      int paso, const QString& nombreCaptura) {
    QPushButton* cobrar = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cobrar = botonVisible(panel, u"PrimaryCtaButton"_s, u"Cobrar"_s)); }));
    QTest::mouseClick(cobrar, Qt::LeftButton);
    // "Cobrar" opens the "Resumen de comanda" first; the bill is typed only after "Confirmar y cobrar".
    confirmarResumen(u"Confirmar y cobrar"_s);
    ui::CobroDialog* cobro = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cobro = ui::CobroDialog::abierto(&ventana)) != nullptr; }, seconds(10)));
    ASSERT_TRUE(waitUntil([&] { return cobro->hasFocus(); }));
    QTest::keyClicks(cobro, billete);
    auto* imprimir = cobro->findChild<QWidget*>(u"switchImprimir"_s);
    ASSERT_NE(imprimir, nullptr);
    if (!imprimir->property("checked").toBool()) {
        QTest::mouseClick(imprimir, Qt::LeftButton);
    }
    QTest::qWait(50);
    cobro->setFocus();
    const auto muestra = [&](const QString& texto) {
        for (auto* l : cobro->findChildren<QLabel*>()) {
            if (l->isVisible() && l->text().contains(texto)) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(waitUntil([&] { return muestra(cambio); })) << "the change of " << billete.toStdString();
    JourneyTest::captura(*cobro, paso, nombreCaptura);
    QTest::keyClick(cobro, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return ui::CobroDialog::abierto(&ventana) == nullptr; }, seconds(30)));
    ASSERT_TRUE(waitUntil([&] { return panel->idsLineas().isEmpty(); }, seconds(10))) << "the ticket is cleared";
}

TEST_F(JourneyTest, ADayAtTheCounter) {
    QSignalSpy impresos(impresora, &platform::escpos::VirtualPrinter::jobStored);
    QCursor::setPos(4000, 4000); // the offscreen pointer off the rail
    const auto programa = arrancar();
    auto& ventana = programa->window;
    auto* gates = programa->gates;
    ASSERT_NE(gates, nullptr);

    // 1. First start: the introduction, the owner's phone, the terms, the code from the stand-in's log, the PIN.
    // The three slides, through "Siguiente", "Siguiente" and "Comenzar".
    ASSERT_TRUE(waitUntil([&] { return ventana.findChild<QPushButton*>(u"siguiente"_s) != nullptr; }));
    captura(ventana, 1, u"bienvenida"_s);
    for (const QString& texto : {u"Siguiente"_s, u"Siguiente"_s, u"Comenzar"_s}) {
        auto* boton = ventana.findChild<QPushButton*>(u"siguiente"_s);
        ASSERT_NE(boton, nullptr);
        ASSERT_EQ(boton->text(), texto);
        QTest::mouseClick(boton, Qt::LeftButton);
    }
    ASSERT_TRUE(waitUntil([&] { return mostrando(gates, u"LoginPhoneScreen"_s); }, seconds(20)));
    auto* login = qobject_cast<ui::LoginPhoneScreen*>(pantalla(gates));
    QTest::keyClicks(login->findChild<QLineEdit*>(u"campoTelefono"_s), u"55 0000 0001"_s);
    captura(ventana, 1, u"telefono"_s);
    QTest::mouseClick(login->findChild<QPushButton*>(u"enviarCodigo"_s), Qt::LeftButton);
    QDialog* terminos = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        terminos = ventana.findChild<QDialog*>(u"LegalTermsDialog"_s);
        return terminos != nullptr && terminos->isVisible();
    }));
    ASSERT_EQ(terminos->findChild<QPushButton*>(u"aceptarTerminos"_s)->text(), u"Aceptar y continuar"_s);
    centradoEnLaVentana(*terminos, ventana);
    QTest::mouseClick(terminos->findChild<QPushButton*>(u"aceptarTerminos"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return login->pantallaCodigo() != nullptr; }, seconds(20)));
    const QString codigo = codigoEnviado(u"+525500000001"_s);
    ASSERT_EQ(codigo.size(), 6);
    for (int i = 0; i < 6; ++i) {
        QTest::keyClicks(login->pantallaCodigo()->caja(i), codigo.mid(i, 1));
    }
    ASSERT_TRUE(waitUntil([&] { return mostrando(gates, u"PinLoginScreen"_s); }, seconds(20)));
    captura(ventana, 1, u"pin"_s);
    QTest::keyClicks(pantalla(gates), u"100001"_s);

    // 2. No register is open: the opening screen, an opening amount, "Abrir caja".
    ui::AperturaCajaScreen* apertura = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            apertura = ventana.findChild<ui::AperturaCajaScreen*>();
            return apertura != nullptr && apertura->isVisible() && !apertura->ocupado();
        },
        seconds(20)));
    captura(ventana, 2, u"apertura"_s);
    {
        const auto rotulos = apertura->findChild<QPushButton*>(u"preset1"_s)->findChildren<QLabel*>();
        EXPECT_TRUE(
            std::any_of(rotulos.begin(), rotulos.end(), [](const QLabel* l) { return l->text() == u"$200"_s; }));
        EXPECT_EQ(apertura->findChild<QPushButton*>(u"abrirCaja"_s)->text(), u"ABRIR CAJA Y EMPEZAR"_s);
    }
    abrirCajaConPrimerMonto(ventana);
    ui::TabletLayout* shell = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (shell = ventana.findChild<ui::TabletLayout*>()) != nullptr && shell->isVisible(); },
                  seconds(20)));
    // The business's first use: the tour over the selling view, walked to its end with its own buttons.
    QPointer<ui::PosTourOverlay> tour;
    ASSERT_TRUE(waitUntil([&] { return (tour = ventana.findChild<ui::PosTourOverlay*>()) && tour->isVisible(); }));
    captura(ventana, 2, u"tour"_s);
    for (int paso = 0; paso < 5; ++paso) {
        auto* siguiente = tour->findChild<QPushButton*>(u"siguienteTour"_s);
        ASSERT_EQ(siguiente->text(), paso < 4 ? u"Siguiente"_s : u"¡Comenzar a Vender!"_s) << paso;
        QTest::mouseClick(siguiente, Qt::LeftButton);
    }
    ASSERT_TRUE(waitUntil([&] { return tour.isNull() || !tour->isVisible(); }));

    // 3. A counter sale: a drink found by typing, with its size and flavour; a soda tapped; one more soda.
    auto* grid = shell->findChild<ui::ProductGrid*>();
    ASSERT_NE(grid, nullptr);
    auto* buscador = shell->findChild<QLineEdit*>(u"buscarProducto"_s);
    ASSERT_NE(buscador, nullptr);
    QTest::mouseClick(buscador, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return grid->rectDe(u"demo-prod-pastor"_s).isValid(); }, seconds(20)))
        << "the demo catalogue is shown";
    QTest::keyClicks(buscador, u"fresca"_s);
    captura(ventana, 3, u"busqueda"_s);
    ASSERT_TRUE(waitUntil([&] { return !grid->rectDe(u"demo-prod-pastor"_s).isValid(); }))
        << "the search leaves only matching products";
    tocarProducto(grid, u"demo-prod-agua"_s, u"demo-var-agua-grande"_s, {u"demo-opc-horchata"_s});
    QTest::mouseClick(buscador, Qt::LeftButton);
    QTest::keyClick(buscador, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(buscador, Qt::Key_Backspace);
    tocarProducto(grid, u"demo-prod-refresco"_s);
    auto* panel = shell->findChild<ui::TabletCartPanel*>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitUntil([&] { return panel->idsLineas().size() == 2; }));
    const QString idRefresco = panel->idsLineas().at(1);
    auto stepperDe = [&](const QString& idLinea) -> ui::QtyStepper* {
        auto* fila = panel->findChild<QWidget*>(u"linea_"_s + idLinea);
        return fila != nullptr ? fila->findChild<ui::QtyStepper*>() : nullptr;
    };
    ASSERT_NE(stepperDe(idRefresco), nullptr);
    QTest::mouseClick(stepperDe(idRefresco)->plus(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return stepperDe(idRefresco) && stepperDe(idRefresco)->quantityText() == u"2"_s; }))
        << stepperDe(idRefresco)->quantityText().toStdString();
    captura(ventana, 3, u"ticket"_s);

    // Sent to the kitchen (take-away): the kitchen ticket reaches the printer with both products and options.
    // "Para llevar", "Crear pedido", "Confirmar y enviar".
    QTest::mouseClick(visible(panel, u"modalidad_llevar"_s), Qt::LeftButton);
    QPushButton* crear = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (crear = botonVisible(panel, u"SecondaryCtaButton"_s, u"Crear pedido"_s)); }));
    QTest::mouseClick(crear, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return botonConTexto(u"Confirmar y enviar"_s) != nullptr; }));
    captura(ventana, 3, u"resumen"_s);
    confirmarResumen(u"Confirmar y enviar"_s);
    ASSERT_TRUE(waitUntil([&] { return panel->idsLineas().isEmpty(); }, seconds(20)));
    ASSERT_TRUE(waitUntil([&] { return impresos.count() >= 1; }, seconds(20)));
    const QStringList comanda = lineasImpresas(impresos.at(0).at(0).value<platform::escpos::VirtualPrinterJob>());
    const QString texto = comanda.join(u'\n');
    // One ticket: the drink's line with its size, its flavour on a line of its own, the two sodas.
    const auto linea = [&](const QStringList& partes) {
        return std::any_of(comanda.begin(), comanda.end(), [&](const QString& l) {
            return std::all_of(partes.begin(), partes.end(), [&](const QString& p) { return l.contains(p); });
        });
    };
    EXPECT_TRUE(linea({u"Agua fresca"_s})) << texto.toStdString();
    EXPECT_TRUE(linea({u"Grande"_s})) << texto.toStdString();
    EXPECT_TRUE(linea({u"Horchata"_s}) && !linea({u"Agua fresca"_s, u"Horchata"_s})) << "the option on its own line\n"
                                                                                     << texto.toStdString();
    EXPECT_TRUE(linea({u"2"_s, u"Refresco"_s})) << texto.toStdString();
    EXPECT_EQ(impresos.count(), 1) << "one kitchen ticket";
    captura(ventana, 3, u"comanda_enviada"_s);

    // The order is on the kitchen board and on the orders board, with its lines.
    const auto irA = [&](const QString& clave) {
        ui::RailTile* tile = shell->rail()->tile(clave);
        ASSERT_NE(tile, nullptr) << clave.toStdString();
        QTest::mouseClick(tile, Qt::LeftButton);
    };
    irA(u"kds"_s);
    ui::TabletKdsBoard* cocina = nullptr;
    QString folioComanda;
    ASSERT_TRUE(waitUntil(
        [&] {
            cocina = shell->findChild<ui::TabletKdsBoard*>();
            if (cocina == nullptr || !cocina->isVisible()) {
                return false;
            }
            for (const auto& t : cocina->controlador()->listas().activos) {
                for (const auto& item : t.items) {
                    if (item.nombre.contains(u"Agua fresca"_s) && item.opciones.join(u' ').contains(u"Horchata"_s)) {
                        folioComanda = t.folio;
                    }
                }
            }
            return !folioComanda.isEmpty();
        },
        seconds(20)))
        << "the kitchen board shows the order with its options";
    captura(ventana, 3, u"cocina"_s);
    irA(u"orders"_s);
    ASSERT_TRUE(waitUntil([&] { return ventaEnTablero(shell, folioComanda) != nullptr; }, seconds(20)))
        << "the orders board shows order " << folioComanda.toStdString();
    captura(ventana, 3, u"tablero"_s);
    // Back at the selling view, which the shell builds anew.
    irA(u"pos"_s);
    ASSERT_TRUE(waitUntil([&] {
        grid = shell->findChild<ui::ProductGrid*>();
        panel = shell->findChild<ui::TabletCartPanel*>();
        return grid != nullptr && grid->isVisible() && panel != nullptr && panel->isVisible();
    }));

    // 4. The flan with "-$10" in "Ajustes del pedido", charged in cash with a 100 bill: the change shown is right
    // to the cent, and the customer's receipt reaches the printer with every totals line.
    tocarProducto(grid, u"demo-prod-flan"_s);
    ASSERT_TRUE(waitUntil([&] { return panel->idsLineas().size() == 1; }));
    EXPECT_EQ(panel->findChild<QPushButton*>(u"botonAjustes"_s)->text(), u"Ajustar envío, promos o cargo extra"_s);
    QTest::mouseClick(panel->findChild<QPushButton*>(u"botonAjustes"_s), Qt::LeftButton);
    QWidget* ajustes = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        ajustes = ventanaVisible(u"ModalAjustesTicket"_s);
        return ajustes != nullptr;
    }));
    QTest::mouseClick(ajustes->findChild<QPushButton*>(u"menos_10"_s), Qt::LeftButton);
    captura(*ajustes, 4, u"descuento"_s);
    QTest::mouseClick(ajustes->findChild<QPushButton*>(u"aplicarAjustes"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return ventanaVisible(u"ModalAjustesTicket"_s) == nullptr; }));
    const int antesDelCobro = impresos.count();
    cobrarEnEfectivo(ventana, panel, u"100"_s, u"65.00"_s, 4, u"cobro_efectivo"_s);
    ASSERT_TRUE(waitUntil(
        [&] { return reciboDesde(impresos, antesDelCobro).contains(u"Efectivo"_s, Qt::CaseInsensitive); }, seconds(20)))
        << "the customer's receipt";
    const QString recibo = reciboDesde(impresos, antesDelCobro);
    const QStringList renglones = recibo.split(u'\n');
    // A line that starts with `etiqueta` (spaces aside) and ends with `monto`.
    const auto renglonRecibo = [&](const QString& etiqueta, const QString& monto) {
        return std::any_of(renglones.begin(), renglones.end(), [&](const QString& l) {
            return l.trimmed().startsWith(etiqueta) && l.trimmed().endsWith(monto);
        });
    };
    EXPECT_TRUE(std::any_of(renglones.begin(), renglones.end(), [](const QString& l) { return l.contains(u"Flan"_s); }))
        << recibo.toStdString();
    EXPECT_TRUE(renglonRecibo(u"Subtotal:"_s, u"$45.00"_s)) << recibo.toStdString();
    EXPECT_TRUE(renglonRecibo(u"Descuento:"_s, u"$10.00"_s)) << recibo.toStdString();
    EXPECT_TRUE(renglonRecibo(u"TOTAL:"_s, u"$35.00"_s)) << recibo.toStdString();
    EXPECT_TRUE(renglonRecibo(u"Pago: EFECTIVO"_s, u"$100.00"_s)) << recibo.toStdString();
    EXPECT_TRUE(renglonRecibo(u"Cambio:"_s, u"$65.00"_s)) << recibo.toStdString();
    captura(ventana, 4, u"cobrado"_s);

    // 5. A table order: "Local", the ticket's table row ("Sin mesa"), "Mesa 1" on the floor plan, two tacos with
    // "Verde" sent to the kitchen.
    {
        auto* local = qobject_cast<ui::ModalityTile*>(visible(panel, u"modalidad_local"_s));
        ASSERT_NE(local, nullptr);
        if (!local->isSelected()) {
            QTest::mouseClick(local, Qt::LeftButton);
        }
    }
    QWidget* filaMesa = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (filaMesa = visible(panel, u"filaMesa"_s)) != nullptr; }));
    {
        const auto* titulo = filaMesa->findChild<QLabel*>(u"titulo"_s);
        ASSERT_NE(titulo, nullptr);
        EXPECT_EQ(titulo->text(), u"Sin mesa"_s) << "the ticket's table row before a table is picked";
    }
    QTest::mouseClick(filaMesa, Qt::LeftButton);
    ui::SelectorMesasPage* plano = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            plano = ventana.findChild<ui::SelectorMesasPage*>();
            return plano != nullptr && plano->isVisible() && plano->canvas()->itemMesa(u"demo-mesa-1"_s) != nullptr &&
                   plano->canvas()->itemMesa(u"demo-mesa-1"_s)->isVisible();
        },
        seconds(20)));
    QTest::qWait(50);
    captura(ventana, 5, u"mesas"_s);
    {
        auto* canvas = plano->canvas();
        const QPoint punto = canvas->mapFromScene(canvas->itemMesa(u"demo-mesa-1"_s)->sceneBoundingRect().center());
        QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {}, punto);
    }
    ASSERT_TRUE(waitUntil([&] { return ventana.findChild<ui::SelectorMesasPage*>() == nullptr; }, seconds(10)));
    ASSERT_TRUE(waitUntil([&] {
        grid = shell->findChild<ui::ProductGrid*>();
        panel = shell->findChild<ui::TabletCartPanel*>();
        return grid != nullptr && grid->isVisible() && panel != nullptr && panel->isVisible();
    }));
    tocarProducto(grid, u"demo-prod-pastor"_s, {}, {u"demo-opc-verde"_s});
    ASSERT_TRUE(waitUntil([&] { return panel->idsLineas().size() == 1; }));
    QTest::mouseClick(stepperDe(panel->idsLineas().at(0))->plus(), Qt::LeftButton);
    captura(ventana, 5, u"mesa_ticket"_s);
    const int antesDeMesa = impresos.count();
    QPushButton* enviarMesa = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (enviarMesa = botonVisible(panel, u"PrimaryCtaButton"_s, u"Crear pedido"_s)); }));
    QTest::mouseClick(enviarMesa, Qt::LeftButton);
    confirmarResumen(u"Confirmar y enviar"_s);
    ASSERT_TRUE(waitUntil([&] { return panel->idsLineas().isEmpty(); }, seconds(20)));
    ASSERT_TRUE(waitUntil([&] { return reciboDesde(impresos, antesDeMesa).contains(u"Mesa 1"_s); }, seconds(20)))
        << reciboDesde(impresos, antesDeMesa).toStdString();
    captura(ventana, 5, u"mesa_enviada"_s);

    // Later the table pays by card from its card on the orders board (its context menu, "Cobrar").
    irA(u"orders"_s);
    TarjetaEnTablero mesa;
    ASSERT_TRUE(waitUntil(
        [&] {
            mesa = tarjetaDonde(shell, [](const domain::Venta& v) { return v.idMesa == u"demo-mesa-1"_s; });
            return bool(mesa);
        },
        seconds(20)))
        << "the table's order is on the board";
    const QString idMesaVenta = mesa.venta()->idVenta;
    captura(ventana, 5, u"tablero_mesa"_s);
    ASSERT_TRUE(elegirEnMenu(menuDeTarjeta(mesa.lista, mesa.fila), u"Cobrar"_s));
    ui::CobroDialog* cobroMesa = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cobroMesa = ui::CobroDialog::abierto(&ventana)) != nullptr; }, seconds(10)));
    QWidget* tarjeta = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (tarjeta = visible(cobroMesa, u"metodo_tarjeta"_s)) != nullptr; }));
    QTest::mouseClick(tarjeta, Qt::LeftButton);
    QTest::qWait(50);
    cobroMesa->setFocus();
    captura(*cobroMesa, 5, u"cobro_tarjeta"_s);
    QTest::keyClick(cobroMesa, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return ui::CobroDialog::abierto(&ventana) == nullptr; }, seconds(30)));
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto filas = filasBackend("ventas", "id_venta", idMesaVenta);
            return filas.size() == 1u && filas[0]["metodo_pago"] == "tarjeta" &&
                   filas[0]["estado_venta"] != "pendiente_pago";
        },
        seconds(20)))
        << filasBackend("ventas", "id_venta", idMesaVenta).dump();
    captura(ventana, 5, u"mesa_cobrada"_s);
    irA(u"pos"_s);
    ASSERT_TRUE(waitUntil([&] {
        grid = shell->findChild<ui::ProductGrid*>();
        panel = shell->findChild<ui::TabletCartPanel*>();
        return grid != nullptr && grid->isVisible() && panel != nullptr && panel->isVisible();
    }));

    // 6. The backend goes away mid-shift: a sale still completes, stays on the board with its offline folio,
    // and once the backend is back it arrives there once, with one charge, and the folio becomes a real one.
    plataforma->stop();
    irA(u"pos"_s);
    ASSERT_TRUE(waitUntil([&] {
        grid = shell->findChild<ui::ProductGrid*>();
        panel = shell->findChild<ui::TabletCartPanel*>();
        return grid != nullptr && grid->isVisible() && panel != nullptr && panel->isVisible();
    }));
    tocarProducto(grid, u"demo-prod-flan"_s);
    ASSERT_TRUE(waitUntil([&] { return panel->idsLineas().size() == 1; }));
    cobrarEnEfectivo(ventana, panel, u"50"_s, u"5.00"_s, 6, u"cobro_sin_red"_s);
    irA(u"orders"_s);
    QString idSinRed;
    const bool pendienteVisible = waitUntil(
        [&] {
            const domain::Venta* v = ventaEnTablero(shell, u"OFF-"_s, true);
            idSinRed = v != nullptr ? v->idVenta : QString();
            return v != nullptr;
        },
        seconds(30));
    captura(ventana, 6, u"pendiente"_s);
    ASSERT_TRUE(pendienteVisible) << "the sale made offline shows its offline folio";
    ASSERT_TRUE(plataforma->start()) << plataforma->error().toStdString();
    const auto filasDeVenta = [](const QString& id) { return filasBackend("ventas", "id_venta", id).size(); };
    ASSERT_TRUE(waitUntil([&] { return filasDeVenta(idSinRed) == 1u; }, seconds(60)))
        << "the queued sale reaches the backend";
    ASSERT_TRUE(waitUntil(
        [&] {
            const domain::Venta* v = ventaPorId(shell, idSinRed);
            return v != nullptr && !v->folio.startsWith(u"OFF-"_s);
        },
        seconds(60)))
        << "the offline mark clears";
    QTest::qWait(500);
    const auto filas = filasBackend("ventas", "id_venta", idSinRed);
    ASSERT_EQ(filas.size(), 1u) << "one row";
    EXPECT_EQ(filas[0]["metodo_pago"], "efectivo") << filas[0].dump();
    EXPECT_DOUBLE_EQ(filas[0]["total"].get<double>(), 45.0) << filas[0].dump();
    EXPECT_DOUBLE_EQ(filas[0]["monto_pagado"].get<double>(), 45.0) << "one charge: " << filas[0].dump();
    captura(ventana, 6, u"sincronizado"_s);

    // 7. Closing the register: the cash sales counted, the cut prints and the terminal is back at the PIN.
    const int antesDelCorte = impresos.count();
    irA(u"cash"_s);
    ui::CorteCajaScreen* corte = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            corte = ventana.findChild<ui::CorteCajaScreen*>();
            return corte != nullptr && corte->isVisible() && !corte->esperandoTotales() &&
                   corte->findChild<QToolButton*>(u"mas_500"_s) != nullptr;
        },
        seconds(20)));
    captura(ventana, 7, u"corte"_s);
    QTest::mouseClick(corte->findChild<QToolButton*>(u"mas_500"_s), Qt::LeftButton);
    EXPECT_EQ(corte->findChild<QPushButton*>(u"botonCerrarCaja"_s)->text(), u"Cerrar caja"_s);
    QTest::mouseClick(corte->findChild<QPushButton*>(u"botonCerrarCaja"_s), Qt::LeftButton);
    // The take-away order sent to the kitchen is still unpaid: it is listed and stays pending in the POS.
    QDialog* pendientes = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            pendientes = ventana.findChild<QDialog*>(u"VentasPendientesCierreDialog"_s);
            return pendientes != nullptr && pendientes->isVisible();
        },
        seconds(20)));
    captura(*pendientes, 7, u"pendientes"_s);
    centradoEnLaVentana(*pendientes, ventana);
    EXPECT_EQ(pendientes->findChild<QPushButton*>(u"aplicar"_s)->text(), u"Dejar todas pendientes"_s);
    QTest::mouseClick(pendientes->findChild<QPushButton*>(u"aplicar"_s), Qt::LeftButton);
    ui::ConfirmarCierreDialog* confirmarCierre = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            confirmarCierre = ventana.findChild<ui::ConfirmarCierreDialog*>();
            return confirmarCierre != nullptr && confirmarCierre->isVisible();
        },
        seconds(20)));
    EXPECT_EQ(confirmarCierre->findChild<QPushButton*>(u"siCerrar"_s)->text(), u"Sí, Cerrar Caja"_s);
    centradoEnLaVentana(*confirmarCierre, ventana);
    QTest::mouseClick(confirmarCierre->findChild<QPushButton*>(u"siCerrar"_s), Qt::LeftButton);
    ASSERT_TRUE(
        waitUntil([&] { return reciboDesde(impresos, antesDelCorte).contains(u"CORTE DE CAJA"_s); }, seconds(20)))
        << "the cut ticket";
    const QString ticketCorte = reciboDesde(impresos, antesDelCorte);
    // By method: two cash sales (35.00 after the discount, 45.00 made offline) and the table's card payment.
    const auto renglon = [&](const QString& etiqueta, const QString& monto) {
        const QStringList lineas = ticketCorte.split(u'\n');
        return std::any_of(lineas.begin(), lineas.end(),
                           [&](const QString& l) { return l.startsWith(etiqueta) && l.trimmed().endsWith(monto); });
    };
    EXPECT_TRUE(renglon(u"Efectivo:"_s, u"$80.00"_s)) << ticketCorte.toStdString();
    EXPECT_TRUE(renglon(u"Tarjeta:"_s, u"$44.00"_s)) << ticketCorte.toStdString();
    EXPECT_TRUE(renglon(u"TOTAL VENTAS (3):"_s, u"$124.00"_s)) << ticketCorte.toStdString();
    EXPECT_TRUE(renglon(u"EFECTIVO ESPERADO:"_s, u"$280.00"_s)) << ticketCorte.toStdString();
    ASSERT_TRUE(waitUntil([&] { return mostrando(gates, u"PinLoginScreen"_s); }, seconds(20)));
    captura(ventana, 7, u"cerrado"_s);
}

} // namespace
} // namespace korvel::test
