#!/usr/bin/env python3
"""Writes the flat ODS sources of the time-clock sample workbooks (run by regenerar.sh).

asistencia_checador: the demo staff's week of 1 to 7 December 2025, laid out as the USB fingerprint clock
exports it (a summary sheet first, then "Registros de asistencia"; punches are text cells, one per line).
asistencia_grande: 300 people over 31 days (1,200 rows), enough for regular sectors and a string table that
runs over CONTINUE records; its source is not kept (this script makes it again).
asistencia_minima: one person over three days, small enough for the compound file's mini stream.
"""
import os
from xml.sax.saxutils import escape

AQUI = os.path.dirname(os.path.abspath(__file__))

CABECERA = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet>
"""
PIE = "</office:spreadsheet></office:body></office:document>\n"


def celda(valor):
    if valor is None or valor == "":
        return "<table:table-cell/>"
    if isinstance(valor, (int, float)):
        return f'<table:table-cell office:value-type="float" office:value="{valor}"><text:p>{valor}</text:p></table:table-cell>'
    lineas = "".join(f"<text:p>{escape(l)}</text:p>" for l in str(valor).split("\n"))
    return f'<table:table-cell office:value-type="string">{lineas}</table:table-cell>'


def hoja(nombre, filas):
    partes = [f'<table:table table:name="{escape(nombre)}">']
    for fila in filas:
        partes.append("<table:table-row>" + "".join(celda(v) for v in fila) + "</table:table-row>")
    partes.append("</table:table>")
    return "\n".join(partes)


def escribir(nombre, hojas, carpeta=AQUI):
    with open(os.path.join(carpeta, nombre), "w", encoding="utf-8") as f:
        f.write(CABECERA + "\n".join(hojas) + PIE)


# The demo staff (localplatform/demo/demo_data.sql) as the clock knows them: upper case, no accents.
DEMO = [
    (1, "MARISOL", "Administración", ["08:50\n18:05", "08:55\n18:00", "09:02\n18:10", "08:58\n18:01", "09:00\n18:00", "08:57\n14:00", ""]),
    (2, "JORGE", "Administración", ["09:05\n18:00", "09:12\n18:00", "08:59\n17:45", "09:00\n18:00", "", "09:00\n18:20", ""]),
    (3, "LUCIA", "Caja", ["08:55\n18:02", "09:25\n18:05", "09:05\n19:10", "09:00\n17:30", "", "08:58\n18:00", ""]),
    (4, "PEDRO", "Salón", ["09:02\n18:20", "08:50", "", "09:40\n18:00", "09:00\n18:10", "09:08\n16:00", ""]),
    (5, "ROSA", "Cocina", ["08:45\n18:00", "08:50\n18:00", "09:15\n18:45", "08:55\n18:05", "09:00\n18:00", "", ""]),
    (6, "IVAN", "Reparto", ["09:00\n18:00", "09:00\n18:00", "09:00\n18:00", "09:11\n18:00", "09:00\n18:00", "09:00\n18:00", ""]),
    (7, "BETO", "Autolavado", ["09:30\n18:00", "09:00\n18:00", "09:10\n18:00", "", "08:59\n20:00", "09:01\n18:00", ""]),
]


def demo():
    resumen = hoja("Resumen", [["Informe de asistencia"], ["Generado por el checador USB"]])
    filas = [
        ["Registros de asistencia"],
        ["Periodo: 01/12/2025 ~ 07/12/2025", "", "", "", "Fecha de impresión: 08/12/2025"],
    ]
    for numero, nombre, depto, checados in DEMO:
        filas.append(["No.", "", numero, "Nombre", nombre, "Departamento", depto])
        filas.append(list(range(1, 8)))
        filas.append(checados)
    escribir("asistencia_checador.fods", [resumen, hoja("Registros de asistencia", filas)])


def minima():
    filas = [["Registros de asistencia"], ["2025-12-01 ~ 2025-12-03"],
             ["No.", 3, "Nombre", "LUCIA"], [1, 2, 3], ["08:55\n18:02", "09:25", ""]]
    escribir("asistencia_minima.fods", [hoja("Registros de asistencia", filas)])


def grande(carpeta):
    filas = [["Registros de asistencia"], ["Periodo: 2025-12-01 ~ 2025-12-31"]]
    for p in range(300):
        filas.append(["No.", "", 1000 + p, "Nombre", f"PERSONA {p:03d} APELLIDO", "Departamento", f"Depto {p % 12}"])
        filas.append(list(range(1, 32)))
        filas.append([f"{7 + (p + d) % 3:02d}:{(p * 7 + d) % 60:02d}\n{17 + (p + d) % 2:02d}:{(p * 11 + d) % 60:02d}" for d in range(31)])
        filas.append([f"{12 + d % 2:02d}:{(p + d * 3) % 60:02d}" if (p + d) % 5 == 0 else "" for d in range(31)])
    escribir("asistencia_grande.fods", [hoja("Registros de asistencia", filas)], carpeta)


if __name__ == "__main__":
    import sys

    demo()
    minima()
    # The large source is big and made from this script alone: written beside the outputs only on request.
    grande(sys.argv[1] if len(sys.argv) > 1 else AQUI)
