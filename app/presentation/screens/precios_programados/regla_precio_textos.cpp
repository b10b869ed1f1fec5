/*
 * Formats a price rule for its card and supports the editor's fields, with no state kept between
 * calls. The card side builds value, type, schedule, counts and chips from a stored rule. On the
 * editor side, filtrarValorRegla trims what is typed, leerValorRegla turns it into a number, and
 * validarRegla judges that number together with the name and the selection. Unreadable input
 * becomes 0 on the way, which validarRegla then refuses.
 */
#include "app/presentation/screens/precios_programados/regla_precio_textos.h"

#include "app/core/utils/formatters.h"
#include "app/core/utils/time_utils.h"

#include <algorithm>
#include <cmath>

namespace korvel::ui {

using domain::MomentoAplicacionPrecio;
using domain::TipoAjustePrecio;
using domain::UnidadCalculoPrecio;

namespace {

// Days run from 1 for Monday to 7 for Sunday; any other number gives an empty name rather than
// reading outside the table.
QString nombreCortoDia(int dia) {
    static const char* const kNombres[] = {"Lun", "Mar", "Mié", "Jue", "Vie", "Sáb", "Dom"};
    return dia >= 1 && dia <= 7 ? QString::fromUtf8(kNombres[dia - 1]) : QString();
}

// ASCII digits only; QChar::isDigit would also accept digits of other scripts.
bool esDigito(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Minutes since midnight, so two times compare as plain numbers: "22:30" is 22 * 60 + 30 = 1350.
int minutos(const QString& hora) {
    const core::TimeOfDay t = core::TimeUtils::parseTime(hora);
    return t.hour * 60 + t.minute;
}

} // namespace

// The sign comes from the rule's type, and a fixed amount drops its own sign so that it cannot
// show two.
QString textoValorRegla(const domain::ReglaPrecioProgramado& regla) {
    const QString signo = regla.tipoAjuste == TipoAjustePrecio::aumento ? QStringLiteral("+") : QStringLiteral("-");
    if (regla.unidadCalculo == UnidadCalculoPrecio::montoFijo) {
        return signo + core::formatPlainMoney(std::fabs(regla.valor));
    }
    // Whole percentages go without decimals, others with two: 15 gives "15%" and 12.5 gives
    // "12.50%".
    const bool entero = regla.valor == std::floor(regla.valor);
    return signo + QString::number(regla.valor, 'f', entero ? 0 : 2) + QStringLiteral("%");
}

QString textoTipoRegla(TipoAjustePrecio tipo) {
    return tipo == TipoAjustePrecio::aumento ? QStringLiteral("Aumento (+)") : QStringLiteral("Descuento (-)");
}

QString textoDiasRegla(const std::vector<int>& dias) {
    // Only the number of entries is checked, so the list must not repeat a day; alternarDiaRegla
    // keeps to that by never adding one already there.
    if (dias.size() == 7) {
        return QStringLiteral("Todos los días");
    }
    QStringList nombres;
    for (const int d : dias) {
        nombres << nombreCortoDia(d);
    }
    return nombres.join(QStringLiteral(", "));
}

QString textoHorarioRegla(const domain::ReglaPrecioProgramado& regla) {
    QString texto = textoDiasRegla(regla.diasSemana) + QStringLiteral(" · ") +
                    core::TimeUtils::format12HourFromString(regla.horaInicio) + QStringLiteral(" a ") +
                    core::TimeUtils::format12HourFromString(regla.horaFin);
    if (regla.cruzaMedianoche()) {
        texto += QStringLiteral(" (Día sig.)");
    }
    return texto;
}

QString textoConteosRegla(const domain::ReglaPrecioProgramado& regla) {
    return QStringLiteral("%1 cat. · %2 prod.").arg(regla.idsCategorias.size()).arg(regla.idsProductos.size());
}

// The moment chip is added in both cases, so the list is never empty. The card shows the chips in
// this order.
QStringList chipsRegla(const domain::ReglaPrecioProgramado& regla) {
    QStringList chips;
    if (regla.aplicaPos) {
        chips << QStringLiteral("POS");
    }
    if (regla.aplicaB2c) {
        chips << QStringLiteral("App");
    }
    chips << (regla.momentoAplicacion == MomentoAplicacionPrecio::alCobrar ? QStringLiteral("Al cobrar")
                                                                           : QStringLiteral("Al ordenar"));
    return chips;
}

// Adding sorts the whole list, so {6, 7, 1} plus 2 becomes {1, 2, 6, 7}, while removing keeps the
// order of the rest. Tapping 5 in {5} returns {5}: a rule keeps at least one day.
std::vector<int> alternarDiaRegla(const std::vector<int>& dias, int dia) {
    std::vector<int> copia = dias;
    const auto encontrado = std::find(copia.begin(), copia.end(), dia);
    if (encontrado == copia.end()) {
        copia.push_back(dia);
        std::sort(copia.begin(), copia.end());
    } else if (copia.size() > 1) {
        copia.erase(encontrado);
    }
    return copia;
}

// "12.345" becomes "12.34" and "12,5" becomes "12". A trailing point stays, as in "12.", so that
// decimals can still be typed after it, but ".5" gives an empty text.
QString filtrarValorRegla(const QString& texto) {
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n && esDigito(texto[i])) {
        ++i;
    }
    if (i == 0) {
        return {};
    }
    if (i < n && texto[i] == u'.') {
        ++i;
        int decimales = 0;
        while (i < n && decimales < 2 && esDigito(texto[i])) {
            ++i;
            ++decimales;
        }
    }
    return texto.left(i);
}

double leerValorRegla(const QString& texto) {
    bool ok = false;
    const double valor = texto.trimmed().toDouble(&ok);
    return ok && std::isfinite(valor) ? valor : 0.0;
}

QString textoInicialValorRegla(double valor) {
    if (valor <= 0) {
        return {};
    }
    // The shortest form that reads back as the same double, so no rounding noise appears in the
    // field.
    return QString::number(valor, 'g', QLocale::FloatingPointShortest);
}

bool cruzaMedianocheEditor(const QString& inicio, const QString& fin) {
    // Strictly less: 22:00 to 02:00 crosses (120 < 1320), while equal times do not.
    return minutos(fin) < minutos(inicio);
}

// Stops at the first failure, so the caller gets one message and the field it belongs to.
std::optional<ErrorRegla> validarRegla(const QString& nombre, double valor, const QStringList& idsCategorias,
                                       const QStringList& idsProductos) {
    if (nombre.trimmed().isEmpty()) {
        return ErrorRegla{CampoRegla::nombre, QStringLiteral("Ingresa un nombre para la regla")};
    }
    if (valor <= 0) {
        return ErrorRegla{CampoRegla::valor, QStringLiteral("Por favor ingresa un valor de ajuste válido mayor a 0.")};
    }
    // One category or one product is enough; only both lists empty is refused.
    if (idsCategorias.isEmpty() && idsProductos.isEmpty()) {
        return ErrorRegla{CampoRegla::seleccion, QStringLiteral("Selecciona al menos una categoría o producto para "
                                                                "aplicar el precio programado.")};
    }
    return std::nullopt;
}

} // namespace korvel::ui
