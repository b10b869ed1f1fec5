// A day at the counter in the running program, driven only through the screens: first start and sign-in,
// opening the register, a counter sale sent to the kitchen whose ticket reaches the printer, checked with the
// project's own decoder. Each step leaves build/screenshots/journey_NN_<step>.png.

#include "app/presentation/screens/auth/login_phone_screen.h"
#include "app/presentation/screens/auth/otp_screen.h"
#include "app/presentation/screens/auth/pin_login_screen.h"
#include "app/presentation/screens/caja/apertura_caja_screen.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_controles.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_vista.h"
#include "app/presentation/screens/cobro/widgets/dialog/cobro_dialog.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"
#include "app/presentation/widgets/pos/cart/qty_stepper.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "tests/journey/journey_fixture.h"

#include <QCursor>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
    QTest::mouseClick(dialogo->botonConfirmar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return dialogoModificadores() == nullptr; }));
}

TEST_F(JourneyTest, ADayAtTheCounter) {
    QSignalSpy impresos(impresora, &platform::escpos::VirtualPrinter::jobStored);
    QCursor::setPos(4000, 4000); // the offscreen pointer off the rail
    const auto programa = arrancar();
    auto& ventana = programa->window;
    auto* gates = programa->gates;
    ASSERT_NE(gates, nullptr);

    // 1. First start: the introduction, the owner's phone, the terms, the code from the stand-in's log, the PIN.
    ASSERT_TRUE(waitUntil([&] { return ventana.findChild<QPushButton*>(u"comenzar"_s) != nullptr; }));
    captura(ventana, 1, u"bienvenida"_s);
    QTest::mouseClick(ventana.findChild<QPushButton*>(u"comenzar"_s), Qt::LeftButton);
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
    QTest::mouseClick(apertura->findChild<QPushButton*>(u"preset1"_s), Qt::LeftButton);
    captura(ventana, 2, u"apertura"_s);
    QTest::mouseClick(apertura->findChild<QPushButton*>(u"abrirCaja"_s), Qt::LeftButton);
    ui::TabletLayout* shell = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (shell = ventana.findChild<ui::TabletLayout*>()) != nullptr && shell->isVisible(); },
                  seconds(20)));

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
    if (auto* llevar = panel->findChild<QWidget*>(u"modalidad_llevar"_s)) {
        QTest::mouseClick(llevar, Qt::LeftButton);
    }
    QPushButton* crear = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (crear = botonVisible(panel, u"SecondaryCtaButton"_s, u"Crear pedido"_s)); }));
    QTest::mouseClick(crear, Qt::LeftButton);
    QPushButton* confirmar = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (confirmar = botonConTexto(u"Confirmar y enviar"_s)) != nullptr; }));
    captura(ventana, 4, u"resumen"_s);
    QTest::mouseClick(confirmar, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return panel->idsLineas().isEmpty(); }, seconds(20)));
    ASSERT_TRUE(waitUntil([&] { return impresos.count() >= 1; }, seconds(20)));
    const QStringList comanda = lineasImpresas(impresos.at(0).at(0).value<platform::escpos::VirtualPrinterJob>());
    const QString texto = comanda.join(u'\n');
    EXPECT_TRUE(texto.contains(u"Agua fresca"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Horchata"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Refresco"_s)) << texto.toStdString();
    captura(ventana, 4, u"comanda_enviada"_s);

    // A second sale charged in cash with a 100 bill: the change shown is right to the cent, and the customer's
    // receipt reaches the printer.
    const int antesDelCobro = impresos.count();
    tocarProducto(grid, u"demo-prod-flan"_s);
    ASSERT_TRUE(waitUntil([&] { return panel->idsLineas().size() == 1; }));
    QPushButton* cobrar = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cobrar = botonVisible(panel, u"PrimaryCtaButton"_s, u"Cobrar"_s)); }));
    QTest::mouseClick(cobrar, Qt::LeftButton);
    if (waitUntil([&] { return botonConTexto(u"Confirmar y cobrar"_s) != nullptr; }, seconds(3))) {
        QTest::mouseClick(botonConTexto(u"Confirmar y cobrar"_s), Qt::LeftButton);
    }
    ui::CobroDialog* cobro = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cobro = ui::CobroDialog::abierto(&ventana)) != nullptr; }, seconds(10)));
    ASSERT_TRUE(waitUntil([&] { return cobro->hasFocus(); }));
    QTest::keyClicks(cobro, u"100"_s);
    // The receipt switch on (a person who wants the customer's receipt).
    auto* imprimir = cobro->findChild<QWidget*>(u"switchImprimir"_s);
    ASSERT_NE(imprimir, nullptr);
    QTest::mouseClick(imprimir, Qt::LeftButton);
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
    EXPECT_TRUE(waitUntil([&] { return muestra(u"55.00"_s); })) << "the change of 100 for 45";
    captura(*cobro, 3, u"cobro_efectivo"_s);
    QTest::keyClick(cobro, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return ui::CobroDialog::abierto(&ventana) == nullptr; }, seconds(20)));
    ASSERT_TRUE(waitUntil(
        [&] {
            for (int i = antesDelCobro; i < impresos.count(); ++i) {
                if (lineasImpresas(impresos.at(i).at(0).value<platform::escpos::VirtualPrinterJob>())
                        .join(u'\n')
                        .contains(u"Efectivo"_s, Qt::CaseInsensitive)) {
                    return true;
                }
            }
            return false;
        },
        seconds(20)))
        << "the customer's receipt";
    captura(ventana, 4, u"cobrado"_s);
}

} // namespace
} // namespace korvel::test
