/*
 * Checks the decision taken before a charge: go ahead, warn, or let the user choose a register.
 * The decision is a plain function of the actor, the operative cut and two lists of open cuts, so
 * a table covers it without widgets or a repository. The texts shown with it, such as cashier
 * names and alert wording, are tested separately.
 */
#include "app/presentation/screens/caja/widgets/guardia_caja_cobro.h"

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using domain::CorteCaja;
using domain::UserRole;
using Tipo = DecisionCajaCobro::Tipo;

// prueba sets esSuperAdmin, which marks a test cut. The float of 500 and the 8:05 opening are
// fixed because the line text test below expects them.
CorteCaja corte(const QString& id, const QString& usuario, bool prueba = false) {
    CorteCaja c;
    c.idCorte = id;
    c.idUsuario = usuario;
    c.esSuperAdmin = prueba;
    c.fondoInicial = 500;
    c.fechaApertura = QDateTime(QDate(2025, 3, 1), QTime(8, 5));
    return c;
}

QStringList ids(const std::vector<CorteCaja>& cortes) {
    QStringList r;
    for (const auto& c : cortes) {
        r << c.idCorte;
    }
    return r;
}

TEST(GuardiaCajaCobroTest, DecisionTable) {
    const CorteCaja propia = corte("c-propia", "u-yo");
    const CorteCaja otra = corte("c-otra", "u-otro");
    const CorteCaja pruebaMia = corte("c-prueba-mia", "u-yo", true);
    const CorteCaja pruebaAjena = corte("c-prueba-ajena", "u-otro", true);
    // An operative cut settles the matter at once, even another user's. Without one, a cashier, a
    // waiter or no role gets the closed alert whatever else is open. An admin picks among the
    // regular cuts, so their own test cut is not offered. A super admin picks among the active
    // ones minus other users' test cuts: otra, pruebaMia and pruebaAjena leave c-otra and
    // c-prueba-mia.
    const struct {
        const char* caso;
        std::optional<UserRole> rol;
        std::optional<CorteCaja> operativa;
        std::vector<CorteCaja> activos;
        std::vector<CorteCaja> regulares;
        Tipo tipo;
        QStringList candidatos;
    } casos[] = {
        {"corte propio abierto: sin preguntar", UserRole::cajero, propia, {propia}, {propia}, Tipo::operativa, {}},
        {"administrador con respaldo de otra caja", UserRole::admin, otra, {otra}, {otra}, Tipo::operativa, {}},
        {"cajero sin corte aunque haya otros",
         UserRole::cajero,
         std::nullopt,
         {otra},
         {otra},
         Tipo::alertaCajaCerrada,
         {}},
        {"mesero sin corte", UserRole::mesero, std::nullopt, {}, {}, Tipo::alertaCajaCerrada, {}},
        {"sin rol", std::nullopt, std::nullopt, {otra}, {otra}, Tipo::alertaCajaCerrada, {}},
        {"admin sin cajas", UserRole::admin, std::nullopt, {pruebaAjena}, {}, Tipo::alertaSinCajas, {}},
        {"admin elige entre regulares",
         UserRole::admin,
         std::nullopt,
         {otra, pruebaMia},
         {otra},
         Tipo::elegirCaja,
         {"c-otra"}},
        {"super_admin: sin pruebas ajenas",
         UserRole::superAdmin,
         std::nullopt,
         {otra, pruebaMia, pruebaAjena},
         {otra},
         Tipo::elegirCaja,
         {"c-otra", "c-prueba-mia"}},
        {"super_admin solo con pruebas ajenas",
         UserRole::superAdmin,
         std::nullopt,
         {pruebaAjena},
         {},
         Tipo::alertaSinCajas,
         {}},
    };
    for (const auto& c : casos) {
        // The actor is u-yo in every case, which is what makes c-prueba-mia their own and
        // c-prueba-ajena someone else's.
        const ActorCaja actor{c.rol, QStringLiteral("u-yo")};
        const auto d = decidirCajaParaCobro(actor, c.operativa, c.activos, c.regulares);
        EXPECT_EQ(d.tipo, c.tipo) << c.caso;
        EXPECT_EQ(ids(d.candidatos), c.candidatos) << c.caso;
    }
}

TEST(GuardiaCajaCobroTest, NamesLinesAndAlertTexts) {
    domain::Empleado ana;
    ana.id = QStringLiteral("u-ana");
    ana.nombre = QStringLiteral("Ana");
    const std::vector<domain::Empleado> staff{ana};
    // The staff list is asked first, then the current user's own name if the cut is theirs, and
    // last the id in brackets. An empty own name counts as none, so u-yo becomes "Cajero (u-yo)".
    EXPECT_EQ(nombreCajeroCorte("u-ana", staff, "u-yo", "Dueño"), "Ana");
    EXPECT_EQ(nombreCajeroCorte("u-yo", staff, "u-yo", QString::fromUtf8("Dueño")), QString::fromUtf8("Dueño"));
    EXPECT_EQ(nombreCajeroCorte("u-yo", staff, "u-yo", ""), "Cajero (u-yo)");
    EXPECT_EQ(nombreCajeroCorte("u-x", staff, "u-yo", "Dueño"), "Cajero (u-x)");
    EXPECT_EQ(lineaCorteAbierto(corte("c", "u")), QString::fromUtf8("Abierta a las 08:05 · Fondo: $500.00"));
    EXPECT_EQ(textosAlertaCaja(Tipo::alertaSinCajas).titulo, "Sin cajas abiertas");
    EXPECT_EQ(textosAlertaCaja(Tipo::alertaCajaCerrada).cuerpo,
              "Para poder realizar cobros y ventas debes realizar la apertura de tu caja con tu fondo inicial.");
}

} // namespace
} // namespace korvel::ui
