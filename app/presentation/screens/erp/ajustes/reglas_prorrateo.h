#pragma once

#include <QString>
#include <QStringList>

namespace korvel::ui::erp {

// The default split template's arithmetic, in exact millionths of a percent so that sums never drift the way
// doubles do (three fields of 33.3 plus one tenth read 100.0, not 99.99999).

constexpr qint64 kMillonesimasPorCiento = 1'000'000;

// A field's text as millionths: "," counts as ".", digits past the sixth decimal are rounded; an unreadable
// text counts 0.
qint64 leerMillonesimas(const QString& texto);
qint64 sumaMillonesimas(const QStringList& textos);
// Between 99.9 and 100.1 both included, or exactly 0 (no split).
bool plantillaValida(qint64 suma);
// One decimal, rounded half away from zero: "100.0", "33.3".
QString textoUnDecimal(qint64 millonesimas);
// A stored percentage as its field shows it: above 0 with one decimal, else "0.0".
QString textoPorcentajeGuardado(double porcentaje);
// 1,000 tenths over `grupos` fields by largest remainder (the first fields take the spare tenths), as texts
// with one decimal; they always sum to exactly 100.0. Empty for no groups.
QStringList repartoEquitativo(int grupos);

} // namespace korvel::ui::erp
