// The console controls' plain rules: colour texts and icon keys, the ISO weeks of the week picker, where the
// custom-period picker starts, the group dialog's stored group and the transfer and filter starting states, and
// the ring's arcs as numbers and as painted pixels.

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/utils/erp_icon_helper.h"
#include "app/presentation/screens/erp/grupos/reglas_grupos.h"
#include "app/presentation/screens/erp/widgets/reglas_periodo.h"
#include "app/presentation/widgets/charts/ring_geometry.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <cmath>
#include <numbers>

namespace korvel::ui::erp {
namespace {

using core::ErpIconHelper;
using domain::GrupoNegocio;

QDateTime en(int y, int m, int d, int h = 0, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

TEST(ErpIconHelperTest, ColourTextsReadAsArgbAndAnythingUnreadableIsTheDefaultGreen) {
    const struct {
        const char* texto;
        QRgb esperado;
    } casos[] = {
        {"#EF4444", 0xFFEF4444},
        {"#ef4444", 0xFFEF4444},
        {"EF4444", 0xFFEF4444},
        {"##10b981", 0xFF10B981},
        {"80FF0000", 0x80FF0000},
        {"#800EA5E9", 0x800EA5E9},
        // Other lengths read as they stand: three digits give a transparent blue-ish value.
        {"FFF", 0x00000FFF},
        {"", 0xFF10B981},
        {"#GG4444", 0xFF10B981},
        {"#", 0xFF10B981},
        {"rojo", 0xFF10B981},
        {"#12 456", 0xFF10B981},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ErpIconHelper::parseColor(QString::fromLatin1(c.texto)).rgba(), c.esperado) << c.texto;
    }
    EXPECT_EQ(ErpIconHelper::parseColor(QStringLiteral("80FF0000")).alpha(), 0x80);
}

TEST(ErpIconHelperTest, EveryKeyHasItsOwnGlyphOfTheInstalledFontAndOthersTheDefault) {
    const QRawFont raw = QRawFont::fromFont(core::AppFonts::iconFont(24));
    ASSERT_TRUE(raw.isValid());
    const core::MaterialIcon porDefecto = ErpIconHelper::iconoPorDefecto();
    EXPECT_TRUE(raw.supportsCharacter(QChar(porDefecto.codepoint())));
    for (const auto& e : ErpIconHelper::tabla()) {
        const QString clave = QString::fromLatin1(e.clave.data(), static_cast<qsizetype>(e.clave.size()));
        const core::MaterialIcon icono = ErpIconHelper::getIcon(clave);
        EXPECT_EQ(icono.name(), e.icono.name()) << e.clave;
        EXPECT_FALSE(icono == porDefecto) << e.clave;
        EXPECT_TRUE(raw.supportsCharacter(QChar(icono.codepoint()))) << e.clave << " -> " << icono.name();
    }
    EXPECT_EQ(ErpIconHelper::getIcon(std::nullopt), porDefecto);
    EXPECT_EQ(ErpIconHelper::getIcon(QString()), porDefecto);
    EXPECT_EQ(ErpIconHelper::getIcon(QStringLiteral("nave-espacial")), porDefecto);
    EXPECT_EQ(ErpIconHelper::getIcon(QStringLiteral("Store")), porDefecto) << "keys are lower case";
}

TEST(ReglasPeriodoTest, WeeksTouchingAMonthCarryIsoNumbersAcrossYearTurns) {
    const auto semanas = [](int y, int m) { return calcularSemanasDelMes(QDate(y, m, 15)); };
    // March 2025: six weeks, 24 Feb - 2 Mar (9) to 31 Mar - 6 Apr (14).
    const auto marzo = semanas(2025, 3);
    ASSERT_EQ(marzo.size(), 6u);
    EXPECT_EQ(marzo.front(), (SemanaErp{QDate(2025, 2, 24), QDate(2025, 3, 2), 9}));
    EXPECT_EQ(marzo.back(), (SemanaErp{QDate(2025, 3, 31), QDate(2025, 4, 6), 14}));
    EXPECT_EQ(rangoSemana(marzo.front()), QStringLiteral("24 feb - 2 mar"));
    // The 2025/26 turn: 29 Dec 2025 - 4 Jan 2026 is week 1 of 2026, in December's list and January's.
    EXPECT_EQ(semanas(2025, 12).back(), (SemanaErp{QDate(2025, 12, 29), QDate(2026, 1, 4), 1}));
    const auto enero = semanas(2026, 1);
    EXPECT_EQ(enero[0], (SemanaErp{QDate(2025, 12, 29), QDate(2026, 1, 4), 1}));
    EXPECT_EQ(enero[1].numeroSemana, 2);
    // The 2026/27 turn: 2026 has 53 weeks, so 28 Dec - 3 Jan stays 53.
    EXPECT_EQ(semanas(2026, 12).back(), (SemanaErp{QDate(2026, 12, 28), QDate(2027, 1, 3), 53}));
    EXPECT_EQ(semanas(2027, 1).front().numeroSemana, 53);
    EXPECT_EQ(semanas(2027, 1)[1], (SemanaErp{QDate(2027, 1, 4), QDate(2027, 1, 10), 1}));
    // Four weeks: February 2027 starts on a Monday and ends on a Sunday. A month ending on a Monday ends with it.
    EXPECT_EQ(semanas(2027, 2).size(), 4u);
    EXPECT_EQ(semanas(2027, 2).front().inicio, QDate(2027, 2, 1));
    EXPECT_EQ(semanas(2025, 6).back().inicio, QDate(2025, 6, 30));
    // Five weeks, and six when the 1st is a Sunday of a 31-day month.
    EXPECT_EQ(semanas(2025, 4).size(), 5u);
    EXPECT_EQ(semanas(2026, 3).size(), 6u);
    // Every Monday of six years agrees with Qt's ISO week.
    for (QDate lunes(2022, 1, 3); lunes.year() < 2029; lunes = lunes.addDays(7)) {
        ASSERT_EQ(numeroSemanaIso(lunes), lunes.weekNumber()) << lunes.toString(Qt::ISODate).toStdString();
    }
}

TEST(ReglasPeriodoTest, WeeksAndMonthsAfterTodayAreFutureAndTheReferenceMarksItsWeek) {
    const QDate hoy(2026, 3, 11);
    const SemanaErp semana{QDate(2026, 3, 9), QDate(2026, 3, 15), 11};
    EXPECT_FALSE(semanaFutura(semana, hoy));
    EXPECT_TRUE(semanaFutura({QDate(2026, 3, 16), QDate(2026, 3, 22), 12}, hoy));
    EXPECT_TRUE(semanaContiene(semana, en(2026, 3, 9)));
    EXPECT_TRUE(semanaContiene(semana, en(2026, 3, 15, 23, 59)));
    EXPECT_FALSE(semanaContiene(semana, en(2026, 3, 16)));
    EXPECT_FALSE(semanaContiene(semana, en(2026, 3, 8, 23, 59)));
    EXPECT_FALSE(mesFuturo(2026, 3, hoy));
    EXPECT_TRUE(mesFuturo(2026, 4, hoy));
    EXPECT_TRUE(mesFuturo(2027, 1, hoy));
    EXPECT_FALSE(mesFuturo(2025, 12, hoy));
    EXPECT_EQ(mesCortoAnio(QDate(2026, 9, 1)), QStringLiteral("SEP 2026"));
    EXPECT_EQ(mesLargoAnio(QDate(2026, 9, 1)), QStringLiteral("Septiembre 2026"));
}

TEST(ReglasPeriodoTest, TheCustomRangeStartsWithinTheLast30DaysNeverPastNowAndTheEndNeverBeforeTheStart) {
    const QDateTime ahora = en(2026, 3, 11, 10);
    PeriodoErp p;
    RangoPersonalizado r = rangoPersonalizadoInicial(p, ahora);
    EXPECT_FALSE(r.verTodos);
    EXPECT_EQ(r.inicio, en(2026, 2, 9, 10));
    EXPECT_EQ(r.fin, ahora);

    // A stored end in the future shows as now; an end before the start pulls the start to it.
    p.fechaInicio = en(2026, 3, 20);
    p.fechaFin = en(2026, 4, 2);
    p.filtroTodos = true;
    r = rangoPersonalizadoInicial(p, ahora);
    EXPECT_TRUE(r.verTodos);
    EXPECT_EQ(r.inicio, ahora);
    EXPECT_EQ(r.fin, ahora);
    p.fechaInicio = en(2026, 3, 5);
    p.fechaFin = en(2026, 3, 1);
    r = rangoPersonalizadoInicial(p, ahora);
    EXPECT_EQ(r.inicio, en(2026, 3, 1));

    // The end's days run from the start's day to today; a start after the end moves the end with it.
    r = {false, en(2026, 3, 2, 9), en(2026, 3, 6)};
    const LimitesDia fin = limitesFin(r, ahora);
    EXPECT_EQ(fin.minimo, QDate(2026, 3, 2));
    EXPECT_EQ(fin.inicial, QDate(2026, 3, 6));
    EXPECT_EQ(fin.maximo, QDate(2026, 3, 11));
    const LimitesDia inicio = limitesInicio(r, ahora);
    EXPECT_EQ(inicio.minimo, QDate(2020, 1, 1));
    EXPECT_EQ(inicio.maximo, QDate(2026, 3, 11));
    elegirInicio(r, QDate(2026, 3, 8));
    EXPECT_EQ(r.inicio, en(2026, 3, 8));
    EXPECT_EQ(r.fin, en(2026, 3, 8));
    elegirFin(r, QDate(2026, 3, 10));
    EXPECT_EQ(r.fin, en(2026, 3, 10));
}

GrupoNegocio grupo(const char* id, double balance = 0, int orden = 1) {
    GrupoNegocio g;
    g.idGrupo = QString::fromLatin1(id);
    g.nombre = QStringLiteral("Grupo ") + g.idGrupo;
    g.balance = balance;
    g.orden = orden;
    return g;
}

TEST(ReglasGruposTest, ANewGroupGoesLastWithNothingAndAnEditedOneKeepsItsOrderBalanceAndFilter) {
    const GrupoNegocio nuevo = grupoAGuardar(std::nullopt, QStringLiteral("n1"), QStringLiteral("Bar"),
                                             QStringLiteral("#EC4899"), QStringLiteral("glass-water"), 3);
    EXPECT_TRUE(nuevo.idGrupo.isEmpty());
    EXPECT_EQ(nuevo.orden, 4);
    EXPECT_EQ(nuevo.balance, 0.0);
    EXPECT_FALSE(nuevo.filtroCatalogo.has_value());
    EXPECT_TRUE(nuevo.activo);
    EXPECT_EQ(colorInicialGrupo(std::nullopt), QStringLiteral("#0EA5E9"));
    EXPECT_EQ(iconoInicialGrupo(std::nullopt), QStringLiteral("store"));

    GrupoNegocio viejo = grupo("g7", 1250.10, 2);
    viejo.color = QStringLiteral("#ef4444");
    viejo.filtroCatalogo = nlohmann::ordered_json{{"todo_el_catalogo", false}, {"categorias", {"c1"}}};
    const GrupoNegocio editado = grupoAGuardar(viejo, QStringLiteral("n1"), QStringLiteral("Barra"),
                                               QStringLiteral("#10B981"), QStringLiteral("coffee"), 9);
    EXPECT_EQ(editado.idGrupo, QStringLiteral("g7"));
    EXPECT_EQ(editado.orden, 2);
    EXPECT_DOUBLE_EQ(editado.balance, 1250.10);
    EXPECT_EQ(editado.filtroCatalogo, viejo.filtroCatalogo);
    EXPECT_EQ(colorInicialGrupo(viejo), QStringLiteral("#ef4444"));
    EXPECT_EQ(iconoInicialGrupo(viejo), QStringLiteral("store")) << "no icon stored";
}

TEST(ReglasGruposTest, TheFilterSheetTakesOnlyListsAndTheTransferPairsDistinctGroups) {
    GrupoNegocio g = grupo("g1");
    EXPECT_TRUE(seleccionCatalogoInicial(g).categorias.isEmpty());
    g.filtroCatalogo = nlohmann::ordered_json{{"categorias", {"c1", 7}}, {"productos", "p1"}};
    SeleccionCatalogo s = seleccionCatalogoInicial(g);
    EXPECT_EQ(s.categorias, (QStringList{"c1", "7"}));
    EXPECT_TRUE(s.productos.isEmpty()) << "not a list";
    g.filtroCatalogo = nlohmann::ordered_json{{"categorias", "c1"}, {"productos", {"p1", "p2"}}};
    s = seleccionCatalogoInicial(g);
    EXPECT_TRUE(s.categorias.isEmpty());
    EXPECT_EQ(s.productos, (QStringList{"p1", "p2"}));

    const std::vector<GrupoNegocio> tres = {grupo("a"), grupo("b"), grupo("c")};
    const struct {
        ParTransferencia antes;
        std::vector<GrupoNegocio> grupos;
        ParTransferencia despues;
    } casos[] = {
        {{}, tres, {"a", "b"}},
        {{"b", std::nullopt}, tres, {"b", "a"}},
        {{"b", "b"}, tres, {"b", "a"}},
        {{"a", "c"}, tres, {"a", "c"}},
        {{"a", std::nullopt}, {grupo("a")}, {"a", std::nullopt}},
        {{}, {}, {}},
        // A group deleted while the dialog was open.
        {{"x", "c"}, tres, {"a", "c"}},
        {{"a", "x"}, tres, {"a", "b"}},
    };
    for (const auto& c : casos) {
        ParTransferencia par = c.antes;
        ajustarTransferencia(par, c.grupos);
        EXPECT_EQ(par, c.despues) << c.antes.origen.value_or("-").toStdString();
    }
    const auto destinos = destinosTransferencia(tres, QStringLiteral("b"));
    ASSERT_EQ(destinos.size(), 2u);
    EXPECT_EQ(destinos[0].idGrupo, QStringLiteral("a"));
    EXPECT_EQ(destinos[1].idGrupo, QStringLiteral("c"));
}

TEST(RingGeometryTest, ArcsStartAtTwelveWithTheirGapsAndTheMinimumSweep) {
    constexpr double pi = std::numbers::pi;
    EXPECT_DOUBLE_EQ(charts::radioAnillo(175), 75.5);
    EXPECT_DOUBLE_EQ(charts::radioAnillo(300), 138) << "the width alone";
    const QColor a(Qt::transparent);
    auto arcos = charts::arcosAnillo({{300, a}, {100, a}}, 400, 1.0);
    ASSERT_EQ(arcos.size(), 2u);
    EXPECT_NEAR(arcos[0].inicio, -pi / 2 + 0.0175, 1e-12);
    EXPECT_NEAR(arcos[0].barrido, 1.5 * pi - 0.035, 1e-12);
    EXPECT_NEAR(arcos[1].inicio, -pi / 2 + 1.5 * pi + 0.0175, 1e-12);
    EXPECT_NEAR(arcos[1].barrido, 0.5 * pi - 0.035, 1e-12);
    // Half grown: each sweep halves, the gaps stay.
    arcos = charts::arcosAnillo({{300, a}, {100, a}}, 400, 0.5);
    EXPECT_NEAR(arcos[0].barrido, 0.75 * pi - 0.035, 1e-12);
    EXPECT_NEAR(arcos[1].inicio, -pi / 2 + 0.75 * pi + 0.0175, 1e-12);
    // A sliver keeps the minimum; nothing grown skips every slice; no total draws no arc.
    arcos = charts::arcosAnillo({{1, a}, {9999, a}}, 10000, 1.0);
    EXPECT_DOUBLE_EQ(arcos[0].barrido, 0.001);
    EXPECT_TRUE(charts::arcosAnillo({{300, a}}, 400, 0.0).empty());
    EXPECT_TRUE(charts::arcosAnillo({{300, a}}, 0, 1.0).empty());
    EXPECT_TRUE(charts::arcosAnillo({{300, a}}, -5, 1.0).empty());
}

// The colour at angle `angulo` (screen radians) on the ring's middle line.
QColor enAnillo(const QImage& img, double angulo) {
    const double r = charts::radioAnillo(img.width());
    const QPointF c(img.width() / 2.0, img.height() / 2.0);
    return img.pixelColor(QPoint(qRound(c.x() + r * std::cos(angulo)), qRound(c.y() + r * std::sin(angulo))));
}

TEST(RingGeometryTest, PaintedRingShowsTheSlicesClockwiseFromTwelveAndOnlyTheTrackWithoutATotal) {
    constexpr double pi = std::numbers::pi;
    const QColor rojo = ErpIconHelper::parseColor(QStringLiteral("#EF4444"));
    const QColor azul = ErpIconHelper::parseColor(QStringLiteral("#3B82F6"));
    const QColor pista = theme::color(theme::Rol::textoFuerte);
    const auto pintar = [&](double total, double progreso, QSize tam = {175, 175}) {
        QImage img(tam, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        charts::pintarAnillo(p, QSizeF(tam), {{300, rojo}, {100, azul}}, total, progreso, pista);
        return img;
    };
    const QImage lleno = pintar(400, 1.0);
    // Three o'clock lies in the first three quarters (red), ten o'clock in the last quarter (blue).
    EXPECT_EQ(enAnillo(lleno, 0).rgb(), rojo.rgb());
    EXPECT_EQ(enAnillo(lleno, pi / 2).rgb(), rojo.rgb());
    EXPECT_EQ(enAnillo(lleno, -pi * 0.75).rgb(), azul.rgb());
    // The centre and the corners stay empty.
    EXPECT_EQ(lleno.pixelColor(87, 87).alpha(), 0);
    EXPECT_EQ(lleno.pixelColor(0, 0).alpha(), 0);

    // Half grown: three o'clock is red, nine o'clock is still bare track.
    const QImage medio = pintar(400, 0.5);
    EXPECT_EQ(enAnillo(medio, 0).rgb(), rojo.rgb());
    const QColor bare = enAnillo(medio, pi);
    EXPECT_NE(bare.rgb(), rojo.rgb());
    EXPECT_NE(bare.rgb(), azul.rgb());
    EXPECT_NEAR(bare.alphaF(), 0.6, 0.02);

    // No total: the track alone all around.
    const QImage vacio = pintar(0, 1.0);
    for (double angulo : {0.0, pi / 2, pi, -pi / 2}) {
        EXPECT_NEAR(enAnillo(vacio, angulo).alphaF(), 0.6, 0.02);
        EXPECT_EQ(enAnillo(vacio, angulo).rgb(), enAnillo(vacio, 0).rgb());
    }
    // Wider than high: the radius still comes from the width, so the ring's top runs off the canvas.
    const QImage ancho = pintar(400, 1.0, {215, 175});
    EXPECT_EQ(enAnillo(ancho, 0).rgb(), rojo.rgb());
    EXPECT_EQ(enAnillo(ancho, -pi / 4).rgb(), rojo.rgb()) << "a radius from the height would leave this bare";
}

} // namespace
} // namespace korvel::ui::erp
