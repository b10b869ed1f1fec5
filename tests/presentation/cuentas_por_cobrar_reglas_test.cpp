// What the accounts-receivable screen and its cards decide, as tables: initials, the debtor line's counts, the staff
// member linked by phone, the limit bar's colours at their thresholds and the used-share text, the overdue day, the
// badges, a voucher with a tiny remainder, the method labels, the name dialog's start, the WhatsApp statement and its
// link, and the lookup digits; and a ticket card's date and hour in the device's time.

#include "app/core/theme/theme_roles.h"
#include "app/presentation/screens/cuentas_por_cobrar/cuentas_por_cobrar_reglas.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/tarjetas_cuenta.h"
#include "tests/support/qstring_printer.h"

#include <QLabel>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;
namespace r = cuentas_por_cobrar;
using theme::Rol;

// The first two words count even when the second is a particle: "maría de la luz" gives MD, not
// ML. Extra spaces make no empty words, accented letters are raised to capitals, and an empty name
// gives C.
TEST(CuentasPorCobrarReglas, InitialsTakeTwoWordsOrTheFirstLetter) {
    const std::pair<QString, QString> casos[] = {
        {u"maría de la luz"_s, u"MD"_s}, {u"ana"_s, u"A"_s}, {u"  Carlos   Méndez "_s, u"CM"_s}, {u""_s, u"C"_s},
        {u"ñoño pérez"_s, u"ÑP"_s},
    };
    for (const auto& [nombre, esperado] : casos) {
        EXPECT_EQ(r::iniciales(nombre), esperado) << nombre.toStdString();
    }
    // The debtor's badge takes a single letter, with the same C for an empty name.
    EXPECT_EQ(r::inicialDeudor(u""_s), u"C"_s);
    EXPECT_EQ(r::inicialDeudor(u"ernesto"_s), u"E"_s);
}

// The notes come from cantidadDeudas, not from the deudas list, which stays empty here. The
// vouchers are counted from the list itself, so default ones made by resize count as well.
TEST(CuentasPorCobrarReglas, TheDebtorLineCountsNotesAndVouchersInTheRightNumber) {
    const std::tuple<int, int, QString> casos[] = {
        {1, 1, u"1 nota · 1 vale"_s},
        {0, 0, u"0 notas · 0 vales"_s},
        {2, 1, u"2 notas · 1 vale"_s},
        {1, 3, u"1 nota · 3 vales"_s},
    };
    for (const auto& [notas, vales, esperado] : casos) {
        domain::CreditoCliente cuenta;
        cuenta.cantidadDeudas = notas;
        cuenta.vales.resize(static_cast<std::size_t>(vales));
        EXPECT_EQ(r::detalleDeudor(cuenta), esperado);
    }
}

// Both phones are reduced to their last ten digits before they are compared, so "+52 (55)
// 8765-4321" and "5587654321" are the same number.
TEST(CuentasPorCobrarReglas, TheLinkedStaffMemberIsTheFirstWithTheSameTenDigits) {
    domain::Empleado sinTel;
    sinTel.nombre = u"Sin teléfono"_s;
    domain::Empleado otro;
    otro.nombre = u"Otro"_s;
    otro.telefono = u"55 1111 2222"_s;
    domain::Empleado cajera;
    cajera.nombre = u"Lupita"_s;
    cajera.rol = domain::UserRole::cajero;
    cajera.telefono = u"+52 (55) 8765-4321"_s;
    domain::Empleado repetida = cajera;
    repetida.nombre = u"Segunda"_s;
    // The order matters: the member without a phone comes first and must be passed over, and
    // Lupita stands before a second member with the same number, so she is the one returned.
    const std::vector<domain::Empleado> personal{sinTel, otro, cajera, repetida};

    // Eight digits match nobody, even though they are the end of Lupita's number. A missing or
    // empty phone must not pair with the member who has none either.
    const std::pair<std::optional<QString>, std::optional<QString>> casos[] = {
        {u"5587654321"_s, u"Lupita"_s}, {u"525587654321"_s, u"Lupita"_s},
        {u"87654321"_s, std::nullopt},  {std::nullopt, std::nullopt},
        {u""_s, std::nullopt},          {u"5599990000"_s, std::nullopt},
    };
    for (const auto& [telefono, nombre] : casos) {
        const auto vinculado = r::empleadoVinculado(personal, telefono);
        // The fatal check comes first because the next step reads both optionals, which must agree
        // on having a value.
        ASSERT_EQ(vinculado.has_value(), nombre.has_value()) << telefono.value_or(u"(none)"_s).toStdString();
        if (vinculado) {
            EXPECT_EQ(vinculado->nombre, *nombre);
        }
    }
    EXPECT_EQ(r::insigniaNomina(cajera), u"EN NÓMINA · CAJERO"_s);
}

// The share is a fraction, and each threshold still belongs to the calmer colour: 0.65 is info and
// 0.651 already avisoFuerte, just as 0.85 is avisoFuerte and 0.851 peligroFuerte.
TEST(CuentasPorCobrarReglas, TheLimitBarChangesColourAboveItsThresholds) {
    const std::pair<double, Rol> casos[] = {
        {0.0, Rol::info},         {0.65, Rol::info},           {0.651, Rol::avisoFuerte},
        {0.85, Rol::avisoFuerte}, {0.851, Rol::peligroFuerte}, {1.0, Rol::peligroFuerte},
    };
    for (const auto& [porcentaje, rol] : casos) {
        EXPECT_EQ(r::colorBarraLimite(porcentaje), rol) << porcentaje;
    }
    // Ties the roles to their actual colours, so a change in the theme that alters the bar is
    // noticed here.
    EXPECT_EQ(theme::color(Rol::peligroFuerte), QColor(u"#DC2626"_s));
    EXPECT_EQ(theme::color(Rol::avisoFuerte), QColor(u"#D97706"_s));
    EXPECT_EQ(theme::color(Rol::info), QColor(u"#2563EB"_s));
}

TEST(CuentasPorCobrarReglas, TheUsedShareReadsOneDecimalAndTheRealAmount) {
    EXPECT_EQ(r::textoUtilizado(0.725, 3625), u"Utilizado (72.5%): $3,625.00"_s);
    EXPECT_EQ(r::textoUtilizado(1.0, 1800.5), u"Utilizado (100.0%): $1,800.50"_s);
    EXPECT_EQ(r::textoUtilizado(0.0, 0), u"Utilizado (0.0%): $0.00"_s);

    // A debt above the limit: a full bar, 100.0 % and nothing available.
    domain::CreditoCliente c;
    c.limiteCredito = 1500;
    // 1700.10 over 1500 would be about 113%, held at 1.0, and 1500 less 1700.10 would be negative,
    // held at 0.
    c.totalDeuda = 1700.10;
    EXPECT_DOUBLE_EQ(c.porcentajeUtilizado(), 1.0);
    EXPECT_DOUBLE_EQ(c.disponibleCredito(), 0.0);
}

// Overdue means 31 full days have passed: one second short of that is still on time. A ticket
// without a valid date is not overdue.
TEST(CuentasPorCobrarReglas, ATicketIsOverdueFromItsThirtyFirstDay) {
    // The present is passed in, so the result does not depend on the day the test runs. In UTC
    // each added day is exactly 24 hours, with no daylight saving shift at the edge.
    const QDateTime ahora(QDate(2026, 3, 31), QTime(12, 0), Qt::UTC);
    const std::pair<QDateTime, bool> casos[] = {
        {ahora.addDays(-30), false},
        {ahora.addDays(-31).addSecs(1), false},
        {ahora.addDays(-31), true},
        {ahora.addDays(-90), true},
        {ahora, false},
        {QDateTime(), false},
    };
    for (const auto& [creado, vencido] : casos) {
        EXPECT_EQ(r::ticketVencido(creado, ahora), vencido) << creado.toString(Qt::ISODate).toStdString();
    }
}

// The caller supplies both words and the count picks one, so zero takes the plural: "0 tickets".
TEST(CuentasPorCobrarReglas, BadgesUseTheSingularOnlyForOne) {
    const std::tuple<int, QString, QString, QString> casos[] = {
        {0, u"ticket"_s, u"tickets"_s, u"0 tickets"_s},       {1, u"ticket"_s, u"tickets"_s, u"1 ticket"_s},
        {2, u"ticket"_s, u"tickets"_s, u"2 tickets"_s},       {1, u"registro"_s, u"registros"_s, u"1 registro"_s},
        {0, u"registro"_s, u"registros"_s, u"0 registros"_s}, {3, u"producto"_s, u"productos"_s, u"3 productos"_s},
    };
    for (const auto& [n, uno, varios, texto] : casos) {
        EXPECT_EQ(r::conteo(n, uno, varios), texto);
    }
}

// The balance is rounded to centavos before it is judged: 500 less 499.9995 leaves 0.0005, which
// becomes 0, while 500 less 499.99 leaves one centavo and is still pending. The cancelled voucher
// is left out by its state, although 300 of it was not paid.
TEST(CuentasPorCobrarReglas, AVoucherWithATinyRemainderIsNotPending) {
    const auto vale = [](double monto, double pagado, const char* estado) {
        domain::ValeCliente v;
        v.monto = monto;
        v.montoPagado = pagado;
        v.estado = QString::fromLatin1(estado);
        return v;
    };
    domain::CreditoCliente c;
    c.vales = {vale(500, 499.9995, "pendiente"), vale(500, 499.99, "pendiente"), vale(300, 0, "cancelado"),
               vale(200, 200, "pagado")};
    const auto pendientes = r::valesPendientes(c);
    ASSERT_EQ(pendientes.size(), 1u);
    // Compared with a tolerance because 0.01 has no exact binary form.
    EXPECT_NEAR(r::saldoVale(pendientes[0]), 0.01, 1e-9);
    EXPECT_EQ(r::saldoVale(c.vales[0]), 0.0);
    // A remainder that rounds to no centavo is none.
    EXPECT_EQ(r::saldoVale(vale(500, 499.996, "pendiente")), 0.0);
    // The debt card counts only what is pending.
    c.totalDeuda = 10.50;
    // 10.50 in tickets plus the single pending centavo. The cancelled 300 must not appear in the
    // sum.
    EXPECT_DOUBLE_EQ(r::totalAdeudado(c), 10.51);
}

// A debt of one centavo does not bring up the bar, two do. These accounts have no vouchers, so
// totalDeuda alone decides.
TEST(CuentasPorCobrarReglas, TheBottomBarShowsFromTwoCentavos) {
    const std::pair<double, bool> casos[] = {{0.0, false}, {0.01, false}, {0.02, true}, {10.50, true}};
    for (const auto& [deuda, muestra] : casos) {
        domain::CreditoCliente c;
        c.totalDeuda = deuda;
        EXPECT_EQ(r::muestraBarraCobro(c), muestra) << deuda;
    }
}

// Case is ignored, and a method with no label of its own, such as "credito" or an empty text, gets
// the text and the colour of cash.
TEST(CuentasPorCobrarReglas, MethodLabelsFallBackToCash) {
    const std::tuple<QString, QString, Rol> casos[] = {
        {u"tarjeta"_s, u"Tarjeta"_s, Rol::violeta},          {u"TARJETA"_s, u"Tarjeta"_s, Rol::violeta},
        {u"transferencia"_s, u"Transferencia"_s, Rol::info}, {u"efectivo"_s, u"Efectivo"_s, Rol::exitoFuerte},
        {u"credito"_s, u"Efectivo"_s, Rol::exitoFuerte},     {u""_s, u"Efectivo"_s, Rol::exitoFuerte},
    };
    for (const auto& [metodo, texto, rol] : casos) {
        const auto etiqueta = r::etiquetaMetodo(metodo);
        EXPECT_EQ(etiqueta.texto, texto) << metodo.toStdString();
        EXPECT_EQ(etiqueta.color, rol) << metodo.toStdString();
    }
}

// A placeholder is the word "cliente" alone or followed by a number, whatever the case and
// spacing. Other words after it make a real name, "Clientes" is not the same word, and real names
// are kept but trimmed.
TEST(CuentasPorCobrarReglas, TheNameDialogStartsEmptyForPlaceholderNames) {
    const std::pair<QString, QString> casos[] = {
        {u"Cliente"_s, u""_s},
        {u"cliente 12"_s, u""_s},
        {u"  CLIENTE   7 "_s, u""_s},
        {u"Cliente Mostrador"_s, u"Cliente Mostrador"_s},
        {u"  Carlos Méndez "_s, u"Carlos Méndez"_s},
        {u"Clientes"_s, u"Clientes"_s},
    };
    for (const auto& [nombre, inicial] : casos) {
        EXPECT_EQ(r::nombreInicialDialogo(nombre), inicial) << nombre.toStdString();
    }
}

TEST(CuentasPorCobrarReglas, TheStatementGoesToFiftyTwoAndTheLastTenDigitsOnce) {
    domain::CreditoCliente c;
    c.clienteNombre = u"Carlos Méndez"_s;
    c.totalDeuda = 340.5;
    domain::ValeCliente vale;
    // 300 less 0.01 leaves 299.99 in vouchers, and with 340.50 in tickets the statement's total is
    // 640.49.
    vale.monto = 300;
    vale.montoPagado = 0.01;
    vale.estado = u"pendiente"_s;
    c.vales = {vale};
    core::EnlacesExternos enlaces;
    enlaces.whatsAppBase = u"https://chat.example"_s;
    enlaces.descargaApp = u"https://app.example/descarga"_s;

    const QString mensaje = r::mensajeEstadoCuenta(c, enlaces.descargaApp);
    EXPECT_EQ(mensaje, u"Hola Carlos Méndez, te compartimos el resumen de tu cuenta por cobrar:\n"
                       "• Saldo total pendiente: $640.49 MXN\n"
                       "  - En tickets de consumo: $340.50\n"
                       "  - En vales de efectivo: $299.99\n\n"
                       "Puedes consultar el desglose detallado de tus compras y abonos descargando nuestra app:\n"
                       "https://app.example/descarga\n\n"
                       "¡Agradecemos tu preferencia!"_s);

    // The prefix 52 is put before the last ten digits, so a number that already carries it does
    // not end up with it twice.
    const std::pair<std::optional<QString>, QString> casos[] = {
        {u"5587654321"_s, u"/525587654321"_s},
        {u"525587654321"_s, u"/525587654321"_s},
        {u"+52 (55) 8765-4321"_s, u"/525587654321"_s},
    };
    for (const auto& [telefono, ruta] : casos) {
        c.clienteTelefono = telefono;
        const QUrl url(r::enlaceEstadoCuenta(c, enlaces));
        EXPECT_EQ(url.host(), u"chat.example"_s);
        EXPECT_EQ(url.path(), ruta) << telefono->toStdString();
        // The message holds line breaks, accents and a link, which travel encoded in the address.
        // Decoding it fully and comparing it with the original shows that nothing was cut or
        // altered.
        EXPECT_EQ(QUrlQuery(url).queryItemValue(u"text"_s, QUrl::FullyDecoded), mensaje);
    }
    // Without a phone there is nobody to write to, so the link is empty.
    c.clienteTelefono.reset();
    EXPECT_TRUE(r::enlaceEstadoCuenta(c, enlaces).isEmpty());
}

// Drops whatever is not a digit and then keeps the last ten. A shorter number stays as typed, and
// a text without digits gives an empty one.
TEST(CuentasPorCobrarReglas, LookupDigitsKeepTheLastTen) {
    const std::pair<QString, QString> casos[] = {
        {u"52 55 8765 4321"_s, u"5587654321"_s},
        {u" 55-8765-4321 "_s, u"5587654321"_s},
        {u"8765432"_s, u"8765432"_s},
        {u"abc"_s, u""_s},
    };
    for (const auto& [texto, digitos] : casos) {
        EXPECT_EQ(r::telefonoBusqueda(texto), digitos) << texto.toStdString();
    }
    EXPECT_EQ(r::mensajeClienteRegistrado(u"Ana López"_s, u"5511112222"_s),
              u"Cliente \"Ana López\" (+52 5511112222) registrado en el ecosistema."_s);
    // An empty name switches to a wording that identifies the client by phone alone.
    EXPECT_EQ(r::mensajeClienteRegistrado({}, u"5511112222"_s),
              u"Cliente (+52 5511112222) registrado. Ya puedes asignarle créditos, vales o nómina."_s);
}

// A ticket stored at 02:30 UTC was sold the evening before in Mexico City: the card shows the device's day and hour.
TEST(CuentasPorCobrarTarjetas, ATicketShowsItsDateAndHourInTheDevicesTime) {
    // The trailing Z marks the stored time as UTC. The expected text needs a local zone six hours
    // behind it: 02:30 on 7 March becomes 20:30 on 6 March.
    domain::CreditoCliente cuenta;
    cuenta.deudas.push_back(domain::DeudaItem::fromMap({{"id_venta", "v1"},
                                                        {"folio", "A-12"},
                                                        {"total", 120.50},
                                                        {"monto_pagado", 0},
                                                        {"creado_en", "2026-03-07T02:30:00Z"}}));
    TicketsPendientesList lista(cuenta, {});
    // The label is found by its object name, so renaming it in the card breaks this lookup.
    auto* fecha = lista.findChild<QLabel*>(u"fechaTicket"_s);
    ASSERT_NE(fecha, nullptr);
    EXPECT_EQ(fecha->text(), u"06 mar 2026 - 20:30 hrs"_s);
}

} // namespace
} // namespace korvel::ui
