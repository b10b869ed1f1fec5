#pragma once

#include "tests/support/test_paths.h"

#include <QFile>
#include <QString>

#include <stdexcept>
#include <string>

namespace korvel::test {

// An earlier definition of a procedure, as a migration wrote it, renamed into the session's own schema
// (pg_temp.<nombre>): a test or a benchmark runs it beside today's definition on the same rows. `migracion` is
// the file under localplatform/sql/, `funcion` the procedure's name there.
inline std::string definicionAnterior(const QString& migracion, const QString& funcion, const QString& nombre) {
    QFile archivo(sourceDir() + QStringLiteral("/localplatform/sql/") + migracion);
    if (!archivo.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + migracion.toStdString());
    }
    const QString texto = QString::fromUtf8(archivo.readAll());
    const QString cabeza = QStringLiteral("create or replace function ") + funcion + u'(';
    const qsizetype inicio = texto.indexOf(cabeza);
    const qsizetype fin = inicio < 0 ? -1 : texto.indexOf(QStringLiteral("\n$$;"), inicio);
    if (fin < 0) {
        throw std::runtime_error(funcion.toStdString() + " is not in " + migracion.toStdString());
    }
    QString definicion = texto.mid(inicio, fin + 4 - inicio);
    definicion.replace(0, cabeza.size(), QStringLiteral("create or replace function pg_temp.") + nombre + u'(');
    return definicion.toStdString();
}

} // namespace korvel::test
