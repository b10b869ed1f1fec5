/*
 * Converts between a small unit, a large unit and a price for goods sold by weight or volume. The
 * typed text _texto and the mode _modo are the source of truth: baseCalculada() turns them into an
 * amount in the small unit, and the amount due and the summary are derived from that on each call.
 * Changing mode rewrites the text so that it stands for the same amount.
 */
#include "app/presentation/screens/catalogo/widgets/modificadores/granel_converter.h"

#include "app/core/utils/formatters.h"
#include "app/core/utils/texto_decimal.h"
#include "app/domain/entities/catalogo/precio_granel.h"

#include <cmath>

namespace korvel::ui {

namespace {

constexpr double kTolerancia = 1e-9;

// Whole values lose their decimals: 2000 gives "2", while 1500 gives "1.500". The tolerance
// absorbs floating-point noise in the division.
QString kilos(double gramos) {
    const double unidades = gramos / 1000.0;
    return std::abs(unidades - std::round(unidades)) < kTolerancia ? QString::number(std::llround(unidades))
                                                                   : QString::number(unidades, 'f', 3);
}

} // namespace

// A starting amount of zero or less falls back to 1000, so the text begins as "1".
GranelConverter::GranelConverter(double precioUnitario, QString unidadMedida, double baseInicial)
    : _precioUnitario(precioUnitario), _unidadMedida(std::move(unidadMedida)),
      _texto(kilos(baseInicial > 0 ? baseInicial : 1000.0)) {}

bool GranelConverter::esVolumen() const {
    const QString unidad = _unidadMedida.trimmed().toLower();
    return unidad == u"lts" || unidad == u"lt" || unidad == u"ml";
}

QString GranelConverter::textoPestana(Modo modo) const {
    switch (modo) {
    case Modo::menor:
        return esVolumen() ? QStringLiteral("ML") : QStringLiteral("G");
    case Modo::mayor:
        return esVolumen() ? QStringLiteral("LTS") : QStringLiteral("KG");
    case Modo::precio:
        break;
    }
    return QStringLiteral("PRECIO $");
}

QString GranelConverter::sufijo() const {
    switch (_modo) {
    case Modo::menor:
        return unidadMenor();
    case Modo::mayor:
        return unidadMayor();
    case Modo::precio:
        break;
    }
    return QStringLiteral("MXN");
}

// Keeps the leading ASCII digits with at most one point or comma and stops at the first other
// character: "1,250.5" becomes "1,250" and "12a3" becomes "12".
QString GranelConverter::filtrar(const QString& texto) {
    QString limpio;
    bool separador = false;
    for (const QChar c : texto) {
        if (c.isDigit() && c.unicode() < 128) {
            limpio.append(c);
        } else if ((c == u'.' || c == u',') && !separador) {
            separador = true;
            limpio.append(c);
        } else {
            break;
        }
    }
    return limpio;
}

bool GranelConverter::cambiarModo(Modo modo) {
    if (modo == _modo) {
        return false;
    }
    // Must be read before _modo changes, because the same text means another amount in the new
    // mode. "0.25" in the large unit is 250, which becomes "250" in the small one.
    const double base = baseCalculada();
    _modo = modo;
    // With no usable amount the text is left as it was.
    if (base > 0) {
        switch (modo) {
        case Modo::menor:
            _texto = QString::number(std::llround(base));
            break;
        case Modo::mayor:
            _texto = kilos(base);
            break;
        case Modo::precio:
            _texto = QString::number(domain::PrecioGranel::importe(_precioUnitario, base, _unidadMedida), 'f', 2);
            break;
        }
    }
    return true;
}

// The price is stored in either case; the result tells whether it moved by more than 0.001. Going
// from 45 to 45.0005 returns false.
bool GranelConverter::setPrecioUnitario(double precio) {
    const bool movido = std::abs(precio - _precioUnitario) > 0.001 + kTolerancia;
    _precioUnitario = precio;
    return movido;
}

std::vector<GranelConverter::Atajo> GranelConverter::atajos() const {
    switch (_modo) {
    case Modo::menor: {
        std::vector<Atajo> lista;
        for (const int valor : {250, 500, 750, 1000}) {
            lista.push_back({QString::number(valor) + u' ' + unidadMenor(), double(valor), QString::number(valor)});
        }
        return lista;
    }
    case Modo::mayor:
        return {{QStringLiteral("1/4 ") + unidadMayor(), 0.25, QStringLiteral("0.25")},
                {QStringLiteral("1/2 ") + unidadMayor(), 0.5, QStringLiteral("0.5")},
                {QStringLiteral("1 ") + unidadMayor(), 1, QStringLiteral("1")},
                {QStringLiteral("2 ") + unidadMayor(), 2, QStringLiteral("2")}};
    case Modo::precio:
        break;
    }
    std::vector<Atajo> lista;
    for (const int valor : {50, 100, 150, 200}) {
        lista.push_back({u'$' + QString::number(valor), double(valor), QString::number(valor)});
    }
    return lista;
}

// Compares within a small margin, so "0.5" and "0.50" both light the same shortcut.
bool GranelConverter::atajoActivo(const Atajo& atajo) const {
    return std::abs(valorIngresado() - atajo.valor) < 0.001;
}

double GranelConverter::valorIngresado() const {
    return core::leerDecimalConComa(_texto).value_or(0.0);
}

double GranelConverter::baseCalculada() const {
    const double valor = valorIngresado();
    // Written as a negation so that NaN also ends up as 0.
    if (!(valor > 0)) {
        return 0.0;
    }
    switch (_modo) {
    case Modo::menor:
        return valor;
    case Modo::mayor:
        return valor * 1000.0;
    case Modo::precio:
        break;
    }
    return domain::PrecioGranel::gramosPorImporte(valor, _precioUnitario, _unidadMedida);
}

double GranelConverter::montoCalculado() const {
    return domain::PrecioGranel::importe(_precioUnitario, baseCalculada(), _unidadMedida);
}

QString GranelConverter::resumen() const {
    const double base = baseCalculada();
    if (!(base > 0)) {
        return QStringLiteral("Ingresa una cantidad o monto válido");
    }
    // Amounts under 10 keep one decimal, such as "9.5"; from 10 up they show none.
    const QString gramos = QString::number(base, 'f', base >= 10 ? 0 : 1);
    return gramos + u' ' + unidadMenor() + QStringLiteral("  ·  ") + QString::number(unidadesCalculadas(), 'f', 3) +
           u' ' + unidadMayor() + QStringLiteral("  ·  ") + core::formatPlainMoney(montoCalculado());
}

} // namespace korvel::ui
