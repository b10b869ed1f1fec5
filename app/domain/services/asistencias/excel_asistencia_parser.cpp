/*
 * Turns the workbook exported by a USB attendance clock into attendance rows per employee and day.
 * parseBytes chooses the sheet and parseHojaRegistros reads from it the period, the people and
 * their punches; sugerirEmpleadoMatch then proposes the employee behind each person, and
 * construirAsistenciasParaEmpleado compares that person's punches with the employee's shift. The
 * caller links these steps, and today's date comes in as an argument, so the same input gives the
 * same result. Punches travel as zero-padded "HH:MM" texts in sorted order, which the last step
 * relies on to take the first as entry and the last as exit.
 */
#include "app/domain/services/asistencias/excel_asistencia_parser.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cstdlib>

namespace korvel::domain {

using core::libro::FilaCeldas;
using core::libro::HojaCeldas;
using core::libro::LibroExcelException;

namespace {

QString mensajeSinHoja() {
    return QStringLiteral("No se encontró la hoja \"Registros de asistencia\" en el archivo Excel seleccionado.");
}

// Year, month and day with carry (day 0 is the previous month's last, 31/02 is 3 March): built forward from
// the first of the year, never through an invalid date.
QDate fechaConAcarreo(int anio, int mes, int dia) {
    // Qt has no year 0, so such a year gives an invalid date here, and parseHojaRegistros then
    // goes on looking for a period in other cells.
    const QDate base(anio, 1, 1);
    if (!base.isValid()) {
        return {};
    }
    return base.addMonths(mes - 1).addDays(dia - 1);
}

// The whole trimmed text must be a number: " 7 " gives 7, while "7a" and an empty text give
// nothing.
std::optional<int> entero(QStringView texto) {
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? std::optional(v) : std::nullopt;
}

// The period a title cell names: start and end, both invalid when it names none.
std::pair<QDate, QDate> periodoEn(const QString& texto) {
    // Day-first form, such as "01/03/2025 ~ 15/03/2025"; dates may use slashes or hyphens, and
    // "~", "a" or a dash may stand between them. The four-digit year sits at opposite ends in the
    // two patterns, which tells them apart.
    static const QRegularExpression dma(
        QStringLiteral(R"((\d{1,2})[/-](\d{1,2})[/-](\d{4})\s*(?:~|a|A|-|–)\s*(\d{1,2})[/-](\d{1,2})[/-](\d{4}))"));
    static const QRegularExpression amd(
        QStringLiteral(R"((\d{4})[/-](\d{1,2})[/-](\d{1,2})\s*(?:~|a|A|-|–)\s*(\d{4})[/-](\d{1,2})[/-](\d{1,2}))"));
    const auto n = [](const QRegularExpressionMatch& m, int i) { return m.capturedView(i).toInt(); };
    if (const auto m = dma.match(texto); m.hasMatch()) {
        return std::pair{fechaConAcarreo(n(m, 3), n(m, 2), n(m, 1)), fechaConAcarreo(n(m, 6), n(m, 5), n(m, 4))};
    }
    if (const auto m = amd.match(texto); m.hasMatch()) {
        return std::pair{fechaConAcarreo(n(m, 1), n(m, 2), n(m, 3)), fechaConAcarreo(n(m, 4), n(m, 5), n(m, 6))};
    }
    return {};
}

// Column numbers from left to right, so that "the next cell" means the one to the right whatever
// order the row is iterated in.
std::vector<int> columnasOrdenadas(const FilaCeldas& fila) {
    std::vector<int> columnas;
    columnas.reserve(fila.size());
    for (const auto& [c, _] : fila) {
        columnas.push_back(c);
    }
    std::sort(columnas.begin(), columnas.end());
    return columnas;
}

// The trimmed text of the first filled cell to the right of position `pos`, which skips the blank
// cells between a label and its value. `columnas` must come from this same row, because the
// looked-up cell is dereferenced without a check.
std::optional<QString> siguienteValorNoVacio(const FilaCeldas& fila, const std::vector<int>& columnas,
                                             std::size_t pos) {
    for (std::size_t i = pos + 1; i < columnas.size(); ++i) {
        const QString texto = fila.buscar(columnas[i])->trimmed();
        if (!texto.isEmpty()) {
            return texto;
        }
    }
    return std::nullopt;
}

// Column -> day of the period, for a row holding at least 3 day numbers of the period.
std::optional<std::map<int, QDate>> filaDeDias(const FilaCeldas& fila, const std::map<int, QDate>& diasDelPeriodo) {
    std::map<int, QDate> dias;
    for (const auto& [columna, texto] : fila) {
        // Numeric cells can arrive as "12.0"; only the part before the point is read, giving 12.
        const qsizetype punto = texto.indexOf(u'.');
        const auto numero = entero(punto < 0 ? QStringView(texto) : QStringView(texto).first(punto));
        if (!numero || *numero < 1 || *numero > 31) {
            continue;
        }
        const auto it = diasDelPeriodo.find(*numero);
        if (it != diasDelPeriodo.end()) {
            dias[columna] = it->second;
        }
    }
    return dias.size() >= 3 ? std::optional(std::move(dias)) : std::nullopt;
}

// Whether the row carries an "ID." or "Nombre" label, which means the next person's block has
// begun and the rows of punches are over.
bool cortaChecados(const FilaCeldas& fila) {
    for (const auto& [_, texto] : fila) {
        const QString n = ExcelAsistenciaParser::normalizarTexto(texto);
        if (n == u"id." || n == u"nombre") {
            return true;
        }
    }
    return false;
}

// Each time in the cell, padded and sorted: "18:02 8:05" gives "08:05", "18:02". The padding makes
// text order equal time order. Seconds are left out, as "08:05:30" gives "08:05", and digits or
// letters touching a time keep it from matching.
QStringList checadosDeCelda(const QString& texto) {
    static const QRegularExpression hora(QStringLiteral(R"((?<![A-Za-z0-9_])(\d{1,2}):(\d{2})(?![A-Za-z0-9_]))"));
    QStringList salida;
    auto it = hora.globalMatch(texto);
    while (it.hasNext()) {
        const auto m = it.next();
        salida.append(
            QStringLiteral("%1:%2").arg(m.capturedView(1).toInt(), 2, 10, QLatin1Char('0')).arg(m.captured(2)));
    }
    salida.sort();
    return salida;
}

// A numeric id read as "17.0" becomes "17"; ids are later compared as text, so the suffix would
// prevent the match with the employee's stored clock id.
QString sinPuntoCero(QString id) {
    id = id.trimmed();
    if (id.endsWith(QStringLiteral(".0"))) {
        id.chop(2);
    }
    return id;
}

// Used while trying sheets one after another: a sheet that cannot be read counts as no result
// instead of ending the search.
std::optional<ReporteAsistenciaExcel> intentarParseHojaRegistros(const HojaCeldas& hoja, const QDate& hoy) {
    try {
        return ExcelAsistenciaParser::parseHojaRegistros(hoja, hoy);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int minutosDelDia(const QDateTime& t) {
    return t.time().hour() * 60 + t.time().minute();
}

// Hours past 23 carry into the following day: "24:10" is 1450 minutes, so one day is added and
// 00:10 remains. The division rounds down for negative totals too, which keeps the remainder
// within 0 to 1439 and the QTime valid.
QDateTime combinarFechaHora(const QDate& dia, const QString& checado) {
    const QStringList partes = checado.split(u':');
    const int horas = entero(partes.value(0)).value_or(0);
    const int minutos = partes.size() > 1 ? entero(partes[1]).value_or(0) : 0;
    const qint64 total = qint64(horas) * 60 + minutos;
    const qint64 dias = total >= 0 ? total / 1440 : -((-total + 1439) / 1440);
    const qint64 resto = total - dias * 1440;
    return QDateTime(dia.addDays(dias), QTime(int(resto / 60), int(resto % 60)));
}

} // namespace

// Days that are present in the map with an empty list are not counted.
int EmpleadoChecadorExcel::diasConChecado() const {
    return int(std::count_if(checadosPorDia.begin(), checadosPorDia.end(),
                             [](const auto& par) { return !par.second.isEmpty(); }));
}

// Common form for comparing labels, sheet names and people: trimmed, lower case and without
// Spanish accents, so " José Núñez " becomes "jose nunez". Spaces inside the text stay as they
// are.
QString ExcelAsistenciaParser::normalizarTexto(const QString& texto) {
    QString n = texto.trimmed().toLower();
    for (QChar& c : n) {
        switch (c.unicode()) {
        case u'á':
            c = u'a';
            break;
        case u'é':
            c = u'e';
            break;
        case u'í':
            c = u'i';
            break;
        case u'ó':
            c = u'o';
            break;
        case u'ú':
        case u'ü':
            c = u'u';
            break;
        case u'ñ':
            c = u'n';
            break;
        default:
            break;
        }
    }
    return n;
}

// The words of a name that are worth comparing, in order: "María de la Cruz" gives "maria",
// "cruz". Particles and the single letters c, m and r are dropped, other initials are kept. A name
// made only of dropped words gives an empty list, which sugerirEmpleadoMatch treats as
// unmatchable.
QStringList ExcelAsistenciaParser::tokensNombre(const QString& texto) {
    static const QSet<QString> vacias{QStringLiteral("de"), QStringLiteral("del"), QStringLiteral("la"),
                                      QStringLiteral("c"),  QStringLiteral("m"),   QStringLiteral("r")};
    const QString n = normalizarTexto(texto);
    QStringList tokens;
    QString actual;
    const auto cerrar = [&] {
        if (!actual.isEmpty() && !vacias.contains(actual)) {
            tokens.append(actual);
        }
        actual.clear();
    };
    for (const QChar c : n) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
            actual += c;
        } else {
            cerrar(); // white space and every other character part tokens
        }
    }
    // The last word has no separator after it, so it is closed here.
    cerrar();
    return tokens;
}

// Minutes since midnight: "08:30" and "08:30:00" both give 510, since parts after the minutes are
// ignored. Nothing comes back for an absent text, one without a colon or one with a part that is
// not a number. Hours and minutes are not limited to clock values.
std::optional<int> ExcelAsistenciaParser::parseHoraAMinutos(const std::optional<QString>& texto) {
    if (!texto) {
        return std::nullopt;
    }
    const QStringList partes = texto->trimmed().split(u':');
    if (partes.size() < 2) {
        return std::nullopt;
    }
    const auto h = entero(partes[0]);
    const auto m = entero(partes[1]);
    if (!h || !m) {
        return std::nullopt;
    }
    return *h * 60 + *m;
}

ReporteAsistenciaExcel ExcelAsistenciaParser::parseBytes(const QByteArray& bytes, const QDate& hoy) {
    const core::libro::MapaCeldas libro = core::libro::leerLibroExcel(bytes);
    // A sheet with the expected title wins and its result is returned even without people; an
    // exception while reading it reaches the caller.
    for (const auto& [nombre, hoja] : libro) {
        const QString n = normalizarTexto(nombre);
        if (n.contains(u"registros de asistencia") || n.contains(u"registro de asistencia")) {
            return parseHojaRegistros(hoja, hoy);
        }
    }
    // Without such a title, the first sheet that yields at least one person is taken.
    for (const auto& [_, hoja] : libro) {
        if (auto reporte = intentarParseHojaRegistros(hoja, hoy); reporte && !reporte->empleados.empty()) {
            return std::move(*reporte);
        }
    }
    throw LibroExcelException(mensajeSinHoja());
}

ReporteAsistenciaExcel ExcelAsistenciaParser::parseHojaRegistros(const HojaCeldas& hoja, const QDate& hoy) {
    std::vector<int> filas;
    filas.reserve(hoja.size());
    for (const auto& [f, _] : hoja) {
        filas.push_back(f);
    }
    std::sort(filas.begin(), filas.end());

    ReporteAsistenciaExcel reporte;
    bool visto = false;
    // The period is looked for only in the first ten rows that the sheet holds, and the first cell
    // naming two valid dates ends the search.
    for (std::size_t i = 0; i < filas.size() && i < 10 && !visto; ++i) {
        for (const auto& [_, texto] : *hoja.buscar(filas[i])) {
            if (const auto [inicio, fin] = periodoEn(texto); inicio.isValid() && fin.isValid()) {
                reporte.inicio = inicio;
                reporte.fin = fin;
                visto = true;
                break;
            }
        }
    }
    // No period found: from the first of the current month up to today.
    if (!visto) {
        reporte.inicio = QDate(hoy.year(), hoy.month(), 1);
        reporte.fin = hoy;
    }

    // Only the last days can own a day number: a later day with the same number replaces an earlier one.
    std::map<int, QDate> diasDelPeriodo;
    // With the dates reversed the map stays empty, so no row passes filaDeDias and people are
    // returned without punches. For 25 January to 5 February, number 25 stands for January and 3
    // for February.
    if (reporte.inicio <= reporte.fin) {
        for (QDate d = std::max(reporte.inicio, reporte.fin.addDays(-62)); d <= reporte.fin; d = d.addDays(1)) {
            diasDelPeriodo[d.day()] = d;
        }
    }

    // Every row is tested as a person's heading; labels must match exactly after normalising,
    // except the department's, and the value is the next filled cell. A row lacking the id or the
    // name is passed over.
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const FilaCeldas& fila = *hoja.buscar(filas[i]);
        const std::vector<int> columnas = columnasOrdenadas(fila);
        std::optional<QString> id;
        std::optional<QString> nombre;
        QString departamento;
        for (std::size_t c = 0; c < columnas.size(); ++c) {
            const QString n = normalizarTexto(*fila.buscar(columnas[c]));
            if (n == u"id." || n == u"id" || n == u"no." || n == u"no") {
                id = siguienteValorNoVacio(fila, columnas, c);
            } else if (n == u"nombre" || n == u"name") {
                nombre = siguienteValorNoVacio(fila, columnas, c);
            } else if (n.startsWith(u"depart") || n == u"dept.") {
                departamento = siguienteValorNoVacio(fila, columnas, c).value_or(QString());
            }
        }
        if (!id || !nombre) {
            continue;
        }
        EmpleadoChecadorExcel persona;
        persona.idChecador = sinPuntoCero(*id);
        persona.nombre = nombre->trimmed();
        persona.departamento = departamento.trimmed();

        const int r = filas[i];
        std::optional<std::map<int, QDate>> dias;
        int filaDias = 0;
        // The day numbers are expected one or two sheet rows below the heading. These are real row
        // numbers, not positions in `filas`, so a blank row counts.
        for (const int candidata : {r + 1, r + 2}) {
            if (const FilaCeldas* f = hoja.buscar(candidata); f && (dias = filaDeDias(*f, diasDelPeriodo))) {
                filaDias = candidata;
                break;
            }
        }
        if (dias) {
            // Punches may spread over the three rows below the day numbers. A missing row is
            // skipped, but the next person's heading stops the reading, so that their data is not
            // credited to this person.
            for (int d = filaDias + 1; d <= filaDias + 3; ++d) {
                const FilaCeldas* checados = hoja.buscar(d);
                if (checados == nullptr) {
                    continue;
                }
                if (cortaChecados(*checados)) {
                    break;
                }
                for (const auto& [columna, dia] : *dias) {
                    const QString* texto = checados->buscar(columna);
                    if (texto == nullptr || texto->trimmed().isEmpty()) {
                        continue;
                    }
                    const QStringList encontrados = checadosDeCelda(*texto);
                    if (encontrados.isEmpty()) {
                        continue;
                    }
                    // The day's entry is created only once a punch was found, so days without
                    // punches stay out of the map.
                    QStringList& lista = persona.checadosPorDia[dia];
                    for (const QString& h : encontrados) {
                        // The same time repeated in one or several rows is kept once; otherwise a
                        // doubled single punch would look like an entry and an exit.
                        if (!lista.contains(h)) {
                            lista.append(h);
                        }
                    }
                    lista.sort();
                }
            }
        }
        reporte.empleados.push_back(std::move(persona));
    }
    return reporte;
}

// Prepares the employees' names once, so that a caller matching many people need not split them
// again each time. Element i belongs to empleados[i], an order the matching overload depends on.
std::vector<ExcelAsistenciaParser::NombreCandidato>
ExcelAsistenciaParser::nombresCandidatos(const std::vector<Empleado>& empleados) {
    std::vector<NombreCandidato> nombres;
    nombres.reserve(empleados.size());
    for (const Empleado& e : empleados) {
        nombres.push_back({tokensNombre(e.nombre), normalizarTexto(e.nombre)});
    }
    return nombres;
}

const Empleado* ExcelAsistenciaParser::sugerirEmpleadoMatch(const EmpleadoChecadorExcel& persona,
                                                            const std::vector<Empleado>& empleados) {
    return sugerirEmpleadoMatch(persona, empleados, nombresCandidatos(empleados));
}

// The employee most likely to be this person, or nullptr. A matching stored clock id decides at
// once, whatever the names say; otherwise the best name score wins. The pointer refers into
// `empleados`, so it is valid only while that vector lives and is not reallocated.
const Empleado* ExcelAsistenciaParser::sugerirEmpleadoMatch(const EmpleadoChecadorExcel& persona,
                                                            const std::vector<Empleado>& empleados,
                                                            const std::vector<NombreCandidato>& nombres) {
    const QString id = persona.idChecador.trimmed();
    for (const Empleado& e : empleados) {
        if (e.idChecadorExterno && e.idChecadorExterno->trimmed() == id) {
            return &e;
        }
    }
    const QStringList tokens = tokensNombre(persona.nombre);
    if (tokens.isEmpty()) {
        return nullptr;
    }
    const QString nombrePersona = normalizarTexto(persona.nombre);
    const Empleado* mejor = nullptr;
    double mejorPuntaje = 0;
    for (std::size_t i = 0; i < empleados.size() && i < nombres.size(); ++i) {
        const QStringList& suyos = nombres[i].tokens;
        if (suyos.isEmpty()) {
            continue;
        }
        int cuenta = 0;
        for (const QString& t : tokens) {
            // Words match when either begins the other, so "fer" fits "fernanda" and the initial
            // "p" fits "perez".
            const bool encaja = std::any_of(suyos.begin(), suyos.end(), [&t](const QString& s) {
                return t.size() == 1 ? s.startsWith(t) : (s.startsWith(t) || t.startsWith(s));
            });
            cuenta += encaja ? 1 : 0;
        }
        if (cuenta == 0) {
            continue;
        }
        // The score is the share of the person's words that matched, plus 0.5 for an identical
        // full name. "Juan P Lopez" against "Juan Perez Garcia" matches 2 of 3 words, about 0.67.
        // Below half there is no candidate, and on a tie the earlier employee stays.
        const double parte = double(cuenta) / double(tokens.size());
        const double puntaje = parte + (nombres[i].normalizado == nombrePersona ? 0.5 : 0.0);
        if (parte >= 0.5 && puntaje > mejorPuntaje) {
            mejor = &empleados[i];
            mejorPuntaje = puntaje;
        }
    }
    return mejor;
}

// One row for each day from `inicio` to `fin`, stopping at today. Days without punches become an
// absence or a rest day; the others are measured against the shift, and shift times that cannot be
// read simply leave out the comparisons that need them.
std::vector<AsistenciaEmpleado>
ExcelAsistenciaParser::construirAsistenciasParaEmpleado(const Empleado& empleado, const EmpleadoChecadorExcel& persona,
                                                        const QDate& fin, const QDate& inicio, const QString& idNegocio,
                                                        int toleranciaDefault, const QDateTime& ahora) {
    // The employee's own tolerance applies only when above zero; otherwise the given default does.
    const int tolerancia = empleado.toleranciaMinutos > 0 ? empleado.toleranciaMinutos : toleranciaDefault;
    const std::optional<int> inicioTurno = parseHoraAMinutos(empleado.horaInicio);
    const std::optional<int> finTurno = parseHoraAMinutos(empleado.horaFin);
    const QDate hoy = ahora.date();
    const QString excel = QStringLiteral("excel_usb");
    std::vector<AsistenciaEmpleado> filas;
    // The validity check is what ends the loop for an invalid `inicio`, since adding days to an
    // invalid date leaves it invalid.
    for (QDate dia = inicio; dia.isValid() && dia <= fin && dia <= hoy; dia = dia.addDays(1)) {
        const auto it = persona.checadosPorDia.find(dia);
        const QStringList checados = it == persona.checadosPorDia.end() ? QStringList() : it->second;
        if (dia == hoy && checados.isEmpty()) {
            continue; // today is not over: no absence yet
        }
        AsistenciaEmpleado a;
        a.idNegocio = idNegocio;
        a.idEmpleado = empleado.id;
        a.fecha = QDateTime(dia, QTime(0, 0));
        a.horaEntradaProgramada = empleado.horaInicio;
        a.horaSalidaProgramada = empleado.horaFin;
        a.creadoEn = ahora;
        a.actualizadoEn = ahora;
        a.nombreEmpleado = empleado.nombre;
        a.rolEmpleado = toWire(empleado.rol);
        a.metodoEntrada = excel;
        if (checados.isEmpty()) {
            // Qt numbers weekdays from 1 for Monday to 7 for Sunday, and `diasLaborales` is
            // compared with those numbers.
            const bool laboral = std::find(empleado.diasLaborales.begin(), empleado.diasLaborales.end(),
                                           dia.dayOfWeek()) != empleado.diasLaborales.end();
            a.estadoEntrada = laboral ? QStringLiteral("falta") : QStringLiteral("descanso");
            a.notas = laboral ? QStringLiteral("Sin registro en lector de huellas USB")
                              : QStringLiteral("Día de descanso asignado");
            a.estadoSalida = QStringLiteral("pendiente");
            filas.push_back(std::move(a));
            continue;
        }
        std::optional<QString> entrada;
        std::optional<QString> salida;
        if (checados.size() == 1) {
            const int p = parseHoraAMinutos(checados.front()).value_or(0);
            // A lone punch counts as whichever end of the shift it is nearer to, with ties going
            // to the entry. For 09:00 to 18:00, 13:30 is 270 minutes from both and is an entry;
            // 14:00 is 300 from the start and 240 from the end, so it is an exit. Without a full
            // shift it is an entry.
            const bool esEntrada = !inicioTurno || !finTurno || std::abs(p - *finTurno) >= std::abs(p - *inicioTurno) ||
                                   p < (*inicioTurno + *finTurno) / 2;
            (esEntrada ? entrada : salida) = checados.front();
            a.notas = esEntrada ? QStringLiteral("Solo registró entrada en checador USB (faltó salida)")
                                : QStringLiteral("Solo registró salida en checador USB (faltó entrada)");
        } else {
            // The list is sorted, so these are the earliest and latest punches; those in between,
            // such as a meal break, are not used.
            entrada = checados.front();
            salida = checados.back();
        }
        if (entrada) {
            a.entradaReal = combinarFechaHora(dia, *entrada);
        }
        if (salida) {
            a.salidaReal = combinarFechaHora(dia, *salida);
            a.metodoSalida = excel;
        }
        a.estadoEntrada = QStringLiteral("puntual");
        if (a.entradaReal && inicioTurno) {
            const int e = minutosDelDia(*a.entradaReal);
            // The tolerance decides whether the entry is late but is not deducted: with a 09:00
            // start and 10 minutes allowed, 09:10 is punctual and 09:12 records 12 minutes late.
            if (e > *inicioTurno + tolerancia) {
                a.estadoEntrada = QStringLiteral("retardo");
                a.minutosRetardo = e - *inicioTurno;
            }
        }
        if (!a.salidaReal) {
            a.estadoSalida = QStringLiteral("sin_checkout");
        } else if (!finTurno) {
            a.estadoSalida = QStringLiteral("a_tiempo");
        } else {
            const int x = minutosDelDia(*a.salidaReal);
            // Leaving early has no margin, while overtime starts after 15 minutes and is then
            // counted from the end of the shift. For an 18:00 end, 17:50 is 10 minutes early,
            // 18:15 is on time and 18:20 gives 20 extra minutes.
            if (x < *finTurno) {
                a.estadoSalida = QStringLiteral("salida_anticipada");
                a.minutosSalidaAnticipada = *finTurno - x;
            } else if (x > *finTurno + 15) {
                a.estadoSalida = QStringLiteral("tiempo_extra");
                a.minutosExtra = x - *finTurno;
            } else {
                a.estadoSalida = QStringLiteral("a_tiempo");
            }
        }
        // Needs both ends; the time between them is counted whole, breaks included, so 08:58 to
        // 18:20 gives 562 minutes.
        if (a.entradaReal && a.salidaReal) {
            a.minutosTrabajados = int(std::max<qint64>(0, a.entradaReal->secsTo(*a.salidaReal) / 60));
        }
        filas.push_back(std::move(a));
    }
    return filas;
}

} // namespace korvel::domain
