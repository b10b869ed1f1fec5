#include "app/core/utils/dia_negocio.h"

#include <QFile>

#include <cstdlib>
#include <ctime>

namespace korvel::core::dia_negocio {

QDate fechaDe(const QDateTime& instante) {
    return instante.toUTC().addSecs(-kDesfaseSegundos).date();
}

QDateTime inicioDe(const QDate& fecha) {
    return QDateTime(fecha, QTime(0, 0), Qt::UTC).addSecs(kDesfaseSegundos);
}

QDateTime inicioDelDia(const QDateTime& instante) {
    return inicioDe(fechaDe(instante));
}

QDateTime finDe(const QDate& fecha) {
    return inicioDe(fecha.addDays(1));
}

void usarComoHoraLocal() {
#ifdef Q_OS_WIN
    // The C runtime's own form: six hours behind UTC, no daylight saving.
    _putenv_s("TZ", "CST6");
    _tzset();
#else
    // The zone database's name where it is installed (Qt's own zone reader knows it too), else the same rule
    // written out for the C library.
    const char* zona = QFile::exists(QStringLiteral("/usr/share/zoneinfo/Etc/GMT+6")) ? "Etc/GMT+6" : "<-06>6";
    ::setenv("TZ", zona, 1);
    ::tzset();
#endif
}

} // namespace korvel::core::dia_negocio
