// The time clock's sheet: the period, people and punches, matching to the staff and the attendance rows.

#include "app/domain/services/asistencias/excel_asistencia_parser.h"
#include "tests/support/test_paths.h"

#include <QFile>

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

using core::libro::HojaCeldas;
using namespace Qt::StringLiterals;

// One filled cell of a test sheet, with row and column counted from 0. Tests list just the cells
// they need, so gaps in the numbers stand for cells without text.
struct CeldaDe {
    int fila;
    int columna;
    QString texto;
};

HojaCeldas hoja(const std::vector<CeldaDe>& celdas) {
    HojaCeldas h;
    for (const auto& c : celdas) {
        h[c.fila].poner(c.columna, c.texto);
    }
    return h;
}

// Passed to the parser as today, so the results don't depend on the day the tests run. It also
// sets the fallback period, which runs from 1 January to 20 January 2026.
const QDate kHoy(2026, 1, 20);

ReporteAsistenciaExcel parse(const std::vector<CeldaDe>& celdas) {
    return ExcelAsistenciaParser::parseHojaRegistros(hoja(celdas), kHoy);
}

// Each text has to give both ends of the period, whatever the separator or the order of year and
// day. Parts out of range carry over: 31/02/2025 is three days past 28 February, so 3 March, and
// 00/13/2025 is the day before 1 January 2026, so 31 December 2025. Without dates the period runs
// from the first of the current month to today.
TEST(ExcelAsistenciaParser, PeriodFormsAndCarries) {
    const struct {
        const char* texto;
        QDate inicio;
        QDate fin;
    } casos[] = {
        {"Periodo: 01/12/2025 ~ 15/12/2025", {2025, 12, 1}, {2025, 12, 15}},
        {"2025-12-01 a 2025-12-15", {2025, 12, 1}, {2025, 12, 15}},
        {"1-12-2025 – 15-12-2025", {2025, 12, 1}, {2025, 12, 15}},
        {"31/02/2025~00/13/2025", {2025, 3, 3}, {2025, 12, 31}},
        {"sin fechas", {2026, 1, 1}, kHoy},
    };
    for (const auto& c : casos) {
        // The text sits in column 3, so the period has to be found outside the first column too.
        // One case holds an en dash, which needs the UTF-8 conversion.
        const auto r = parse({{0, 3, QString::fromUtf8(c.texto)}});
        EXPECT_EQ(r.inicio, c.inicio) << c.texto;
        EXPECT_EQ(r.fin, c.fin) << c.texto;
    }
    // Only the first ten rows are searched.
    std::vector<CeldaDe> celdas;
    // Titles fill rows 0 to 9, which puts the valid period in the eleventh row, just past the
    // search. The start then falls back to the first of the month of kHoy.
    for (int f = 0; f < 10; ++f) {
        celdas.push_back({f, 0, u"titulo"_s});
    }
    celdas.push_back({10, 0, u"01/12/2025 ~ 15/12/2025"_s});
    EXPECT_EQ(parse(celdas).inicio, QDate(2026, 1, 1));
}

// Row 2 opens a person with labels and values, row 3 gives the day of each column, and rows 4 and
// 5 hold punches under those days. Row 8 opens the next person, with the labels written as No and
// Name. The empty cell after a label is passed over to reach its value.
TEST(ExcelAsistenciaParser, HeaderIdsDayRowsAcrossAMonthAndPunches) {
    const auto r = parse({
        {0, 0, u"Periodo: 25/12/2025 ~ 05/01/2026"_s},
        {2, 0, u"No."_s},
        {2, 1, u""_s},
        {2, 2, u"7.0"_s},
        {2, 3, u"Nombre"_s},
        {2, 4, u" Ana López "_s},
        {2, 5, u"Departamento"_s},
        {2, 6, u"Ventas"_s},
        {2, 7, u"ID:"_s},
        {2, 8, u"99"_s},
        {3, 0, u"30"_s},
        {3, 1, u"31.0"_s},
        {3, 2, u"1"_s},
        {3, 3, u"12"_s},
        {3, 4, u"x"_s},
        {4, 0, u"8:05\n17:32"_s},
        {4, 1, u"08:0517:32"_s},
        {4, 2, u"09:00 13:00"_s},
        {4, 3, u"09:00"_s},
        {5, 0, u"8:05\n17:32"_s},
        {5, 2, u"Entrada 9:30"_s},
        {6, 0, u"Nombre"_s},
        {6, 1, u"10:00"_s},
        {8, 0, u"No"_s},
        {8, 2, u"8"_s},
        {8, 3, u"Name"_s},
        {8, 4, u"Luis"_s},
    });
    // An ASSERT, because the lines below index the list and would read past its end if a person
    // were missing.
    ASSERT_EQ(r.empleados.size(), 2U);
    const auto& ana = r.empleados[0];
    // The number cell 7.0 loses its decimals, and the later ID: 99 in the same row does not
    // replace it.
    EXPECT_EQ(ana.idChecador, u"7"_s);
    EXPECT_EQ(ana.nombre, u"Ana López"_s);
    EXPECT_EQ(ana.departamento, u"Ventas"_s);
    EXPECT_EQ(ana.diasConChecado(), 2);
    // Rows 4 and 5 repeat the same two punches for the 30th. They are kept once, and 8:05 gains
    // its leading zero.
    EXPECT_EQ(ana.checadosPorDia.at(QDate(2025, 12, 30)), (QStringList{u"08:05"_s, u"17:32"_s}));
    // Day 1 belongs to January, the one month of the period that has it. Punches of both rows are
    // merged and sorted, so the 9:30 taken out of "Entrada 9:30" lands between 09:00 and 13:00.
    EXPECT_EQ(ana.checadosPorDia.at(QDate(2026, 1, 1)), (QStringList{u"09:00"_s, u"09:30"_s, u"13:00"_s}));
    // Two texts stand in the column of the 31st and neither gives a punch: the times run together
    // without a separator, and the 10:00 in the row that begins with Nombre.
    EXPECT_FALSE(ana.checadosPorDia.contains(QDate(2025, 12, 31)));
    const auto& luis = r.empleados[1];
    EXPECT_EQ(luis.idChecador, u"8"_s);
    EXPECT_EQ(luis.departamento, u""_s);
    // No row of days follows this header, so the person is reported without punches instead of
    // being left out.
    EXPECT_EQ(luis.diasConChecado(), 0);

    // Day 12 is not a day of the period and does not count towards the three needed.
    const auto sinDias = parse({{0, 0, u"25/12/2025 ~ 05/01/2026"_s},
                                {2, 0, u"No."_s},
                                {2, 1, u"3"_s},
                                {2, 2, u"Nombre"_s},
                                {2, 3, u"Eva"_s},
                                {3, 0, u"30"_s},
                                {3, 1, u"31"_s},
                                {3, 2, u"12"_s},
                                {4, 0, u"9:00"_s}});
    // With just 30 and 31 valid, row 3 is not taken as the row of days. The 9:00 below it then
    // belongs to no day, yet the person stays in the report.
    ASSERT_EQ(sinDias.empleados.size(), 1U);
    EXPECT_EQ(sinDias.empleados[0].diasConChecado(), 0);
}

// Both workbook formats must give the same report, so one set of expectations runs over the two
// files. Changing the sample data in one means changing it in the other.
TEST(ExcelAsistenciaParser, TheSampleWorkbooksGiveTheDemoWeek) {
    for (const char* archivo : {"asistencia_checador.xls", "asistencia_checador.xlsx"}) {
        QFile f(test::sourceDir() + u"/tests/data/workbooks/"_s + QLatin1String(archivo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const auto r = ExcelAsistenciaParser::parseBytes(f.readAll(), kHoy);
        EXPECT_EQ(r.inicio, QDate(2025, 12, 1)) << archivo;
        EXPECT_EQ(r.fin, QDate(2025, 12, 7));
        ASSERT_EQ(r.empleados.size(), 7U);
        EXPECT_EQ(r.empleados[2].nombre, u"LUCIA"_s);
        EXPECT_EQ(r.empleados[2].idChecador, u"3"_s);
        EXPECT_EQ(r.empleados[2].diasConChecado(), 5);
        EXPECT_EQ(r.empleados[3].checadosPorDia.at(QDate(2025, 12, 2)), QStringList{u"08:50"_s});
    }
}

// FAIL covers the case where nothing is thrown. An exception of another type is not caught here
// and fails the test as well.
TEST(ExcelAsistenciaParser, SheetChoiceAndItsFailure) {
    try {
        ExcelAsistenciaParser::parseBytes(QByteArray(7, 'x'), kHoy);
        FAIL();
    } catch (const core::libro::LibroExcelException& e) {
        EXPECT_EQ(e.message(), u"El archivo seleccionado está vacío o dañado."_s);
    }
}

// Staff member with just the fields that matching uses. Without a clock id, the name alone can
// lead to a match.
Empleado empleado(const char* id, const QString& nombre, std::optional<QString> idChecador = std::nullopt) {
    Empleado e;
    e.id = QString::fromLatin1(id);
    e.nombre = nombre;
    e.idChecadorExterno = std::move(idChecador);
    return e;
}

// The order of this list is part of the test: Mariana stands before María, which decides the tie
// on "Maria" below.
TEST(ExcelAsistenciaParser, MatchingByClockIdAndByName) {
    const std::vector<Empleado> staff{empleado("ana", u"Ana López"_s),          empleado("jorge", u"Jorge Ramos"_s),
                                      empleado("mariana", u"Mariana Ruiz"_s),   empleado("maria", u"María Ruiz"_s),
                                      empleado("luis", u"Luis Ángel"_s),        empleado("gomez", u"Ana Gómez"_s),
                                      empleado("beto", u"Roberto"_s, u" 42 "_s)};
    // The default clock id 0 belongs to nobody in the list, so the name decides. A null result
    // becomes "(nadie)", which lets each expectation compare plain texts.
    const auto sugerido = [&](const QString& nombre, const QString& id = u"0"_s) -> QString {
        EmpleadoChecadorExcel p;
        p.nombre = nombre;
        p.idChecador = id;
        const Empleado* e = ExcelAsistenciaParser::sugerirEmpleadoMatch(p, staff);
        return e ? e->id : u"(nadie)"_s;
    };
    // Word order, case and accents make no difference.
    EXPECT_EQ(sugerido(u"LOPEZ ANA"_s), u"ana"_s);
    EXPECT_EQ(sugerido(u"J RAMOS"_s), u"jorge"_s);
    EXPECT_EQ(sugerido(u"Maria"_s), u"mariana"_s) << "both fit: the first in the list wins";
    EXPECT_EQ(sugerido(u"MARIA RUIZ"_s), u"maria"_s) << "the exact name scores higher";
    EXPECT_EQ(sugerido(u"Luis"_s), u"luis"_s);
    EXPECT_EQ(sugerido(u"Ana Ruiz Soto"_s), u"(nadie)"_s) << "a third of the name is not enough";
    EXPECT_EQ(sugerido(u"Xochitl Soto Pérez"_s), u"(nadie)"_s);
    EXPECT_EQ(sugerido(u"de la"_s), u"(nadie)"_s);
    // An equal clock id is enough even when the names share nothing. The stored id has blanks
    // around it, which the comparison has to ignore.
    EXPECT_EQ(sugerido(u"Persona Desconocida"_s, u"42"_s), u"beto"_s);

    // Words come out in lower case without accents, and the hyphen splits a surname in two. The
    // particles "de" and "la" and the single letter C are dropped.
    EXPECT_EQ(ExcelAsistenciaParser::tokensNombre(u"María de la Luz C. Núñez-Peña"_s),
              (QStringList{u"maria"_s, u"luz"_s, u"nunez"_s, u"pena"_s}));
}

// Base schedule for the row tests: 09:00 to 18:00, Monday to Saturday, 10 minutes of tolerance.
// Cases that need another schedule change their own copy.
Empleado conHorario() {
    Empleado e = empleado("e1", u"Ana"_s);
    e.horaInicio = u"09:00"_s;
    e.horaFin = u"18:00"_s;
    e.toleranciaMinutos = 10;
    e.diasLaborales = {1, 2, 3, 4, 5, 6};
    e.rol = UserRole::cajero;
    return e;
}

AsistenciaEmpleado unDia(const Empleado& e, const QStringList& checados, int toleranciaDefault = 10) {
    const QDate dia(2025, 12, 1); // a Monday
    EmpleadoChecadorExcel p;
    // Without punches the day gets no entry at all, not an empty list.
    if (!checados.isEmpty()) {
        p.checadosPorDia[dia] = checados;
    }
    // Start and end are the same day, so exactly one row is due. The present moment is weeks
    // later, which keeps the rule for unfinished days out of these cases.
    const auto filas = ExcelAsistenciaParser::construirAsistenciasParaEmpleado(e, p, dia, dia, u"neg"_s,
                                                                               toleranciaDefault, QDateTime(kHoy, {}));
    EXPECT_EQ(filas.size(), 1U);
    // A function that returns a value can't use ASSERT, so a blank row is returned when there is
    // none. Calling front on an empty vector would be undefined behaviour.
    return filas.empty() ? AsistenciaEmpleado{} : filas.front();
}

TEST(ExcelAsistenciaParser, RowStatesAgainstTheSchedule) {
    const Empleado e = conHorario();
    // The limits are tested from both sides: 09:10 is still punctual and 09:11 is late by 11
    // minutes, counted from 09:00 and not from the end of the tolerance. Leaving at 18:15 is on
    // time, while 18:16 gives 16 extra minutes. With three punches, the first and the last set the
    // states.
    const struct {
        QStringList checados;
        const char* entrada;
        int retardo;
        const char* salida;
        int anticipada;
        int extra;
    } casos[] = {
        {{u"09:10"_s, u"18:15"_s}, "puntual", 0, "a_tiempo", 0, 0},
        {{u"09:11"_s, u"17:59"_s}, "retardo", 11, "salida_anticipada", 1, 0},
        {{u"08:00"_s, u"12:00"_s, u"18:16"_s}, "puntual", 0, "tiempo_extra", 0, 16},
    };
    for (const auto& c : casos) {
        const auto a = unDia(e, c.checados);
        EXPECT_EQ(a.estadoEntrada, QLatin1String(c.entrada)) << c.checados.join(u' ').toStdString();
        EXPECT_EQ(a.minutosRetardo, c.retardo);
        EXPECT_EQ(a.estadoSalida, QLatin1String(c.salida));
        EXPECT_EQ(a.minutosSalidaAnticipada, c.anticipada);
        EXPECT_EQ(a.minutosExtra, c.extra);
        EXPECT_FALSE(a.notas.has_value());
    }
    const auto completo = unDia(e, {u"09:11"_s, u"18:16"_s});
    // From 09:11 to 18:16 are 9 hours and 5 minutes, so 545.
    EXPECT_EQ(completo.minutosTrabajados, 545);
    EXPECT_EQ(completo.entradaReal, QDateTime(QDate(2025, 12, 1), QTime(9, 11)));
    EXPECT_EQ(completo.metodoEntrada, u"excel_usb"_s);
    EXPECT_EQ(completo.metodoSalida, u"excel_usb"_s);
    EXPECT_EQ(completo.rolEmpleado, u"cajero"_s);
    EXPECT_EQ(completo.horaEntradaProgramada, u"09:00"_s);
    EXPECT_TRUE(completo.idAsistencia.isEmpty());

    // One punch: the nearer end of the shift, ties to the entry.
    const auto entrada = unDia(e, {u"13:29"_s});
    EXPECT_TRUE(entrada.entradaReal.has_value());
    EXPECT_EQ(entrada.estadoSalida, u"sin_checkout"_s);
    EXPECT_EQ(entrada.notas, u"Solo registró entrada en checador USB (faltó salida)"_s);
    const auto salida = unDia(e, {u"13:31"_s});
    EXPECT_FALSE(salida.entradaReal.has_value());
    // A missing entry is not counted as a delay: the state stays punctual and the note tells what
    // is missing.
    EXPECT_EQ(salida.estadoEntrada, u"puntual"_s);
    EXPECT_EQ(salida.metodoEntrada, u"excel_usb"_s);
    EXPECT_EQ(salida.notas, u"Solo registró salida en checador USB (faltó entrada)"_s);

    Empleado noche = conHorario();
    noche.horaInicio = u"22:00"_s;
    noche.horaFin = u"06:00"_s;
    EXPECT_TRUE(unDia(noche, {u"05:50"_s}).entradaReal.has_value());

    // Tolerance: the employee's when above 0, else the default.
    Empleado sinTolerancia = conHorario();
    sinTolerancia.toleranciaMinutos = 0;
    EXPECT_EQ(unDia(sinTolerancia, {u"09:10"_s, u"18:00"_s}).estadoEntrada, u"puntual"_s);
    EXPECT_EQ(unDia(sinTolerancia, {u"09:10"_s, u"18:00"_s}, 5).estadoEntrada, u"retardo"_s);
    // The default of 10 would accept 09:06, so the 6 minutes of delay prove that the employee's
    // own 5 was used.
    sinTolerancia.toleranciaMinutos = 5;
    EXPECT_EQ(unDia(sinTolerancia, {u"09:06"_s, u"18:00"_s}).minutosRetardo, 6);

    Empleado libre = conHorario();
    libre.horaInicio.reset();
    libre.horaFin.reset();
    // Without schedule hours there is nothing to compare with, so even 11:40 is punctual and 23:00
    // is on time.
    const auto sinHorario = unDia(libre, {u"11:40"_s, u"23:00"_s});
    EXPECT_EQ(sinHorario.estadoEntrada, u"puntual"_s);
    EXPECT_EQ(sinHorario.estadoSalida, u"a_tiempo"_s);
}

TEST(ExcelAsistenciaParser, DaysWithoutPunchesAndDaysNotYetOver) {
    const Empleado e = conHorario();
    EmpleadoChecadorExcel p;
    p.checadosPorDia[QDate(2025, 12, 3)] = {u"09:00"_s, u"18:00"_s};
    p.checadosPorDia[QDate(2025, 12, 8)] = {u"09:00"_s};
    // Monday 1 to Tuesday 9 December, read on Monday the 8th at noon.
    const auto filas = ExcelAsistenciaParser::construirAsistenciasParaEmpleado(
        e, p, QDate(2025, 12, 9), QDate(2025, 12, 1), u"neg"_s, 10, QDateTime(QDate(2025, 12, 8), QTime(12, 0)));
    ASSERT_EQ(filas.size(), 8U) << "the 9th has not come yet; the 8th has a punch";
    EXPECT_EQ(filas[0].estadoEntrada, u"falta"_s);
    EXPECT_EQ(filas[0].notas, u"Sin registro en lector de huellas USB"_s);
    // An absence leaves the exit pending and without a method, unlike a day with a lone entry,
    // whose exit is sin_checkout.
    EXPECT_EQ(filas[0].estadoSalida, u"pendiente"_s);
    EXPECT_FALSE(filas[0].metodoSalida.has_value());
    EXPECT_EQ(filas[2].estadoEntrada, u"puntual"_s);
    EXPECT_EQ(filas[6].estadoEntrada, u"descanso"_s) << "Sunday";
    EXPECT_EQ(filas[6].notas, u"Día de descanso asignado"_s);
    EXPECT_EQ(filas[7].fecha.date(), QDate(2025, 12, 8));

    // At 23:00 the shift of the 8th ended five hours ago, but the day itself is not over and gives
    // no row. The 7th is complete and keeps its row.
    const auto sinHoy = ExcelAsistenciaParser::construirAsistenciasParaEmpleado(
        e, EmpleadoChecadorExcel{}, QDate(2025, 12, 8), QDate(2025, 12, 7), u"neg"_s, 10,
        QDateTime(QDate(2025, 12, 8), QTime(23, 0)));
    ASSERT_EQ(sinHoy.size(), 1U) << "today without punches is no absence yet";
    EXPECT_EQ(sinHoy[0].fecha.date(), QDate(2025, 12, 7));
}

} // namespace
} // namespace korvel::domain
