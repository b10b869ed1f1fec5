/*
 * Starts the program with one debtor already stored and gives tests the means to work its
 * accounts-receivable page and read what it shows. SetUp prepares the base first, then the link
 * recorder, the printer and the rows; a test adds its own debtors, calls iniciar and reaches the
 * page through the rail, or by another route and pagina. Typing a phone with consultar ends in
 * asentada, which waits for loading to finish. Some helpers look once (hijo, texto, visible) and
 * others poll (abierto, pagina, asentada); on a miss they leave the assertion to the caller.
 */
#pragma once

#include "app/presentation/providers/creditos_provider.h"
#include "app/presentation/screens/cuentas_por_cobrar/cuentas_por_cobrar_screen.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "tests/integration/programa_ticket_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace korvel::test {

// The browser: every link it was asked to open.
class EnlacesRecordados : public platform::LinkOpener {
public:
    // Every link counts as openable and open reports success, so the page follows the path of a
    // browser that works while the link is only stored.
    bool canOpen(const QUrl&) const override { return true; }
    bool open(const QUrl& url) override {
        abiertos.push_back(url);
        return true;
    }
    std::vector<QUrl> abiertos;
};

// The running program with Carlos Méndez owing the business: C-77 ($190.00, three days ago), C-78 ($150.50 with
// $40.00 paid, forty days ago) and the voucher EF-001 ($300.00), a limit of $1,500.00, and a cash
// printer on a virtual printer.
class CuentasPorCobrarProgramaTest : public ProgramaConTicketTest {
protected:
    void SetUp() override {
        ProgramaConTicketTest::SetUp();
        grabados = std::make_shared<EnlacesRecordados>();
        // One recorder behind two pointers: the inherited enlaces takes it as a link opener,
        // grabados keeps its own type so that tests can read abiertos.
        enlaces = grabados;
        // A fatal failure inside the helper would return from the helper alone; the macro makes
        // SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(conectarImpresora("caja-prueba", "Caja", "cajero", false));
        tel = telefonoNuevo();
        admin->from("clientes")
            .insert({{"id", idCliente.toStdString()},
                     {"nombre_completo", "Carlos Méndez"},
                     {"telefono", tel.toStdString()}})
            .execute();
        ticketACreditoAnterior(idTicketViejo, idCliente, 190);
        limiteDeCredito(idCliente, 1500);
        // Owes 150.50 - 40.00 = 110.50; the date forty days back is what makes the page call it
        // overdue.
        admin->from("ventas")
            .insert({{"id_venta", idTicketVencido.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"folio", "C-78"},
                     {"total", 150.5},
                     {"monto_pagado", 40},
                     {"metodo_pago", "credito"},
                     {"estado_venta", "pendiente_pago"},
                     {"id_cliente", idCliente.toStdString()},
                     {"creado_en", QDateTime::currentDateTimeUtc().addDays(-40).toString(Qt::ISODate).toStdString()}})
            .execute();
        admin->from("vales_clientes")
            .insert({{"id_negocio", negocio.toStdString()},
                     {"id_cliente", idCliente.toStdString()},
                     {"nombre_cliente", "Carlos Méndez"},
                     {"telefono_cliente", tel.toStdString()},
                     {"folio", "EF-001"},
                     {"concepto", "Prestamo a Carlos Méndez"},
                     {"monto", 300},
                     {"autorizado_por", "Marisol"},
                     {"estado", "pendiente"}})
            .execute();
    }

    // Ten digits: 55 and an eight-digit number that cannot start with zero, as the lowest draw is
    // 10000000. A draw of 12345678 gives 5512345678.
    static QString telefonoNuevo() { return u"55%1"_s.arg(QRandomGenerator::global()->bounded(10000000, 99999999)); }

    // A registered customer owing one credit ticket of `total`; returns the customer's id.
    QString deudor(const std::string& nombre, const QString& telefonoCliente, const std::string& folio, double total) {
        const QString id = nuevoId();
        admin->from("clientes")
            .insert(
                {{"id", id.toStdString()}, {"nombre_completo", nombre}, {"telefono", telefonoCliente.toStdString()}})
            .execute();
        admin->from("ventas")
            .insert({{"id_venta", nuevoId().toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"folio", folio},
                     {"total", total},
                     {"monto_pagado", 0},
                     {"metodo_pago", "credito"},
                     {"estado_venta", "pendiente_pago"},
                     {"id_cliente", id.toStdString()},
                     {"creado_en", QDateTime::currentDateTimeUtc().addDays(-1).toString(Qt::ISODate).toStdString()}})
            .execute();
        return id;
    }

    // The program started on a signed-in device.
    std::unique_ptr<Programa> iniciar() {
        // Before arrancar, so that the program finds the device signed in when it starts.
        signDeviceIn();
        return arrancar();
    }

    // From the PIN to the counter, then "Cuentas por Cobrar" from the rail; the page, or none.
    ui::CuentasPorCobrarScreen* abrirDesdeElRiel(Programa& programa, const char* pin = kPin) {
        ui::TabletLayout* shell = hastaElMostrador(programa, pin);
        if (shell == nullptr) {
            return nullptr;
        }
        // Kept for tests that read the list's order and loading state. A test that reaches the
        // page another way has creditos null.
        creditos = programa.startup->container()->get<ui::CreditosProvider>();
        QCursor::setPos(4000, 4000); // the offscreen pointer off the rail
        auto* tile = shell->rail()->tile(u"cuentas_por_cobrar"_s);
        if (tile == nullptr) {
            // ADD_FAILURE records the reason without leaving the function; the fatal ASSERT macros
            // cannot be used where a value is returned.
            ADD_FAILURE() << "no rail tile";
            return nullptr;
        }
        QTest::mouseClick(tile, Qt::LeftButton);
        return pagina(programa);
    }

    // Pages already left may still exist hidden, so visibility decides; null when none shows up in
    // time.
    static ui::CuentasPorCobrarScreen* pagina(Programa& programa) {
        ui::CuentasPorCobrarScreen* p = nullptr;
        waitUntil([&] {
            for (auto* candidata : programa.window.findChildren<ui::CuentasPorCobrarScreen*>()) {
                if (candidata->isVisible()) {
                    p = candidata;
                }
            }
            return p != nullptr;
        });
        return p;
    }

    // Types `texto` into the phone field and presses Enter; waits for the page to settle.
    static bool consultar(ui::CuentasPorCobrarScreen* p, const QString& texto) {
        QLineEdit* campo = p->campoTelefono();
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Return);
        return asentada(p);
    }
    // Any view but cargando counts as settled, the registration form included, so callers check
    // vista afterwards. The lookup must have switched to cargando before this is called; otherwise
    // the old view passes at once.
    static bool asentada(ui::CuentasPorCobrarScreen* p) {
        return waitUntil([&] { return p->vista() != ui::CuentasPorCobrarScreen::Vista::cargando; },
                         std::chrono::seconds(20));
    }

    // isVisibleTo asks whether the widget would show if dentro did, so it also works while dentro
    // is itself hidden. With several of one name the last visible one is returned.
    template <typename W = QLabel>
    static W* hijo(QWidget* dentro, const QString& nombre) {
        W* encontrado = nullptr;
        for (W* w : dentro->findChildren<W*>(nombre)) {
            if (w->isVisibleTo(dentro)) {
                encontrado = w;
            }
        }
        return encontrado;
    }
    static QString texto(QWidget* dentro, const QString& nombre) {
        auto* l = hijo<QLabel>(dentro, nombre);
        return l != nullptr ? l->text() : u"(none)"_s;
    }
    // The first visible widget of its kind in the window or in a window of its own.
    template <typename W>
    static W* visible(QWidget& ventana) {
        for (W* w : ventana.findChildren<W*>()) {
            if (w->isVisible()) {
                return w;
            }
        }
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* w = qobject_cast<W*>(top); w != nullptr && w->isVisible()) {
                return w;
            }
        }
        return nullptr;
    }
    template <typename W>
    static W* abierto(QWidget& ventana) {
        W* w = nullptr;
        waitUntil([&] { return (w = visible<W>(ventana)) != nullptr; });
        return w;
    }

    std::shared_ptr<EnlacesRecordados> grabados;
    std::shared_ptr<ui::CreditosProvider> creditos;
    // googletest builds a new fixture for each test, so the ids are fresh each time and ready
    // before SetUp uses them.
    const QString idCliente = nuevoId();
    // The three-day ticket; the forty-day one has idTicketVencido.
    const QString idTicketViejo = nuevoId();
    const QString idTicketVencido = nuevoId();
    QString tel;
};

} // namespace korvel::test
