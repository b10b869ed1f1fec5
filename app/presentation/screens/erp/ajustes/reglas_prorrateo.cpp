/*
 * Reads, adds, checks and prints split percentages as whole millionths, so 33.3 is 33,300,000.
 * Field texts enter through leerMillonesimas, their sum goes to plantillaValida, and
 * textoUnDecimal turns an amount back into text.
 */
#include "app/presentation/screens/erp/ajustes/reglas_prorrateo.h"

#include <QRegularExpression>

#include <cmath>

namespace korvel::ui::erp {

namespace {

constexpr qint64 kDecimas = 100'000;

} // namespace

qint64 leerMillonesimas(const QString& texto) {
    QString t = texto.trimmed();
    t.replace(u',', u'.');
    static const QRegularExpression decimal(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const auto m = decimal.match(t);
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0)) {
        // "1e2" and the like still read as numbers; anything else counts 0.
        bool ok = false;
        const double valor = t.toDouble(&ok);
        return ok && std::isfinite(valor) && std::fabs(valor) < 1e12 ? std::llround(valor * kMillonesimasPorCiento) : 0;
    }
    const QString entero = m.captured(2);
    // Twelve digits times 1,000,000 stay below 10^18, which fits a qint64; longer numbers count 0.
    if (entero.size() > 12) {
        return 0;
    }
    qint64 valor = entero.isEmpty() ? 0 : entero.toLongLong() * kMillonesimasPorCiento;
    const QString fraccion = m.captured(3);
    // The first decimal weighs 100,000 and each next one a tenth of that; after the sixth the
    // weight reaches 0 and the loop ends.
    qint64 peso = kMillonesimasPorCiento / 10;
    for (qsizetype i = 0; i < fraccion.size() && peso > 0; ++i, peso /= 10) {
        valor += (fraccion.at(i).unicode() - u'0') * peso;
    }
    // The seventh digit alone decides the rounding: 0.9999995 becomes 1,000,000.
    if (fraccion.size() > 6 && fraccion.at(6) >= u'5') {
        ++valor;
    }
    return m.captured(1) == u"-" ? -valor : valor;
}

qint64 sumaMillonesimas(const QStringList& textos) {
    qint64 suma = 0;
    for (const QString& t : textos) {
        suma += leerMillonesimas(t);
    }
    return suma;
}

bool plantillaValida(qint64 suma) {
    return suma == 0 || (suma >= 99'900'000 && suma <= 100'100'000);
}

QString textoUnDecimal(qint64 millonesimas) {
    const bool negativo = millonesimas < 0;
    const qint64 decimas = (std::llabs(millonesimas) + kDecimas / 2) / kDecimas;
    const QString texto = QStringLiteral("%1.%2").arg(decimas / 10).arg(decimas % 10);
    // No minus on a value that rounds to zero: -40,000 gives "0.0".
    return negativo && decimas > 0 ? u'-' + texto : texto;
}

QString textoPorcentajeGuardado(double porcentaje) {
    // Written as a negation so that NaN is caught too.
    if (!(porcentaje > 0) || !std::isfinite(porcentaje)) {
        return QStringLiteral("0.0");
    }
    return textoUnDecimal(std::llround(porcentaje * kMillonesimasPorCiento));
}

QStringList repartoEquitativo(int grupos) {
    QStringList textos;
    if (grupos < 1) {
        return textos;
    }
    // For 3 groups the base is 333 with 1 spare: "33.4", "33.3", "33.3".
    const int base = 1000 / grupos;
    const int sobrantes = 1000 % grupos;
    for (int i = 0; i < grupos; ++i) {
        const int decimas = base + (i < sobrantes ? 1 : 0);
        textos << QStringLiteral("%1.%2").arg(decimas / 10).arg(decimas % 10);
    }
    return textos;
}

} // namespace korvel::ui::erp
