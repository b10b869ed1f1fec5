// The notifications search as tables: folios with or without "#", names with their accents, phone digits
// however written, table names through the business's tables, and the input order kept.

#include "app/presentation/widgets/pos/notifications/pos_notifications_filter.h"

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;
namespace filtro = pos_notifications_filter;

// Keeps the order of the result, so comparing these lists checks the order as well as the matches.
QStringList folios(const std::vector<domain::Venta>& v) {
    QStringList s;
    for (const auto& x : v) {
        s << x.folio;
    }
    return s;
}

TEST(PosNotificationsFilter, OrdersMatchByFolioNamesTablesAndPhoneDigits) {
    std::vector<domain::Venta> ventas(3);
    ventas[0].folio = u"A12-0031"_s;
    ventas[0].nombreClienteMostrador = u"José Pérez"_s;
    ventas[1].folio = u"B-7"_s;
    // Its digits run 525598765432, so the search "55 98", read as 5598, is found across the
    // brackets and spaces.
    ventas[1].telefonoCliente = u"+52 (55) 9876-5432"_s;
    ventas[2].folio = u"C-9"_s;
    ventas[2].idVenta = u"v3"_s;
    // Only the expanded copy knows the recipient.
    const auto expandida = [](const domain::Venta& v) {
        auto e = v;
        if (v.idVenta == u"v3") {
            e.nombreDestinatario = u"Mariana"_s;
        }
        return e;
    };
    // Case is ignored but accents are not: "JOSÉ" finds José and "jose" finds nothing. A blank
    // search keeps the whole list, and "-" keeps it too because each folio has a hyphen. "zzz" has
    // no digits, and that empty digit text must not count as contained in a phone number.
    const struct {
        QString busqueda;
        QStringList esperados;
    } casos[] = {
        {u"#A12"_s, {u"A12-0031"_s}},
        {u"JOSÉ"_s, {u"A12-0031"_s}},
        {u"jose"_s, {}},
        {u"55 98"_s, {u"B-7"_s}},
        {u"mariana"_s, {u"C-9"_s}},
        {u"   "_s, {u"A12-0031"_s, u"B-7"_s, u"C-9"_s}},
        {u"-"_s, {u"A12-0031"_s, u"B-7"_s, u"C-9"_s}},
        {u"zzz"_s, {}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(folios(filtro::filterVentas(ventas, c.busqueda, expandida)), c.esperados) << c.busqueda.toStdString();
    }
}

TEST(PosNotificationsFilter, ReservationsMatchTheirTablesOnlyThroughTheBusinesssTables) {
    domain::Reservacion r;
    r.id = u"r1"_s;
    r.nombreCliente = u"Marta"_s;
    // One known table listed twice and one id with no table: the names come out as Terraza twice,
    // with the unknown id left out and the repeat kept.
    r.mesasIds = {u"m1"_s, u"m-perdida"_s, u"m1"_s};
    r.notas = u"Cumpleaños"_s;
    const std::vector<domain::Mesa> mesas = {{u"m1"_s, u"Terraza"_s}, {u"m2"_s, u"  "_s}};
    EXPECT_EQ(filtro::filterReservaciones({r}, u"terraza"_s, mesas).size(), 1u);
    // Notes are searched too, and part of a word is enough.
    EXPECT_EQ(filtro::filterReservaciones({r}, u"cumple"_s, mesas).size(), 1u);
    EXPECT_TRUE(filtro::filterReservaciones({r}, u"m-perdida"_s, mesas).empty()) << "raw ids never match";
    EXPECT_EQ(filtro::nombresMesas(r, mesas), (QStringList{u"Terraza"_s, u"Terraza"_s}));
}

TEST(PosNotificationsFilter, RequestsMatchByFolioRequesterTableAndReason) {
    std::vector<domain::SolicitudCancelacion> lista(2);
    lista[0].folio = u"F-10"_s;
    lista[0].solicitadoPor = u"Ana"_s;
    lista[1].folio = u"F-11"_s;
    lista[1].motivo = u"Cliente molesto"_s;
    lista[1].nombreMesa = u"Barra"_s;
    // The "#" is dropped and case ignored, leaving only F-11; the shorter "f-1" below is part of
    // both folios.
    EXPECT_EQ(filtro::filterSolicitudes(lista, u"#f-11"_s).size(), 1u);
    EXPECT_EQ(filtro::filterSolicitudes(lista, u"ana"_s).front().folio, u"F-10"_s);
    EXPECT_EQ(filtro::filterSolicitudes(lista, u"barra"_s).front().folio, u"F-11"_s);
    EXPECT_EQ(filtro::filterSolicitudes(lista, u"MOLESTO"_s).size(), 1u);
    EXPECT_EQ(filtro::filterSolicitudes(lista, u"f-1"_s).size(), 2u);
}

} // namespace
} // namespace korvel::ui
