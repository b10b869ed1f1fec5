/*
 * Pure functions that turn what was typed or chosen for a cash movement into a valid amount, a
 * payment method, display texts and concept suggestions. They keep no state between calls beyond
 * constant patterns and tables. The tip withdrawal test is shared by the method rule and the text
 * builders, and one normalised form underlies both the suggestions and the check for a new
 * concept.
 */
#include "app/presentation/screens/caja/movimiento_caja_rules.h"

#include "app/core/utils/formatters.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace korvel::ui::movimiento {

using domain::TipoMovimientoCaja;

std::optional<double> leerMonto(const QString& texto) {
    static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString limpio = texto.trimmed();
    if (!numero.match(limpio).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const double valor = limpio.toDouble(&ok);
    // The pattern alone is not enough: "1e999" matches it but overflows, and "0" or "-5" convert
    // well yet are no valid amount.
    if (!ok || !std::isfinite(valor) || valor <= 0) {
        return std::nullopt;
    }
    return valor;
}

bool esRetiroPropina(TipoMovimientoCaja tipo, const QString& subtipo) {
    return tipo == TipoMovimientoCaja::salida && subtipo == kPropina;
}

QString metodoValido(TipoMovimientoCaja tipo, const QString& subtipo, const QString& metodo) {
    if (tipo == TipoMovimientoCaja::reembolso) {
        return QStringLiteral("efectivo");
    }
    // Just "tarjeta" is replaced here; another method passes through unchanged, so an exit keeps
    // it while a card exit that is not a tip becomes cash.
    if (tipo != TipoMovimientoCaja::entrada && !esRetiroPropina(tipo, subtipo) && metodo == u"tarjeta") {
        return QStringLiteral("efectivo");
    }
    return metodo;
}

QString tituloMovimiento(TipoMovimientoCaja tipo, const QString& subtipo, double monto, const QString& nombreCajita,
                         const QString& metodo) {
    const QString cantidad = core::formatPlainMoney(monto);
    // Tested before the switch, since a tip withdrawal is also a `salida` and would otherwise get
    // the general exit title.
    if (esRetiroPropina(tipo, subtipo)) {
        return QStringLiteral("Retiro de Propinas (%1): %2 (%3)").arg(nombreCajita, cantidad, metodo.toUpper());
    }
    switch (tipo) {
    case TipoMovimientoCaja::salida:
        return QStringLiteral("Salida de Caja: ") + cantidad;
    case TipoMovimientoCaja::reembolso:
        return QStringLiteral("Reembolso en Caja: ") + cantidad;
    case TipoMovimientoCaja::entrada:
        break;
    }
    return {};
}

QString conceptoAutorizado(const QString& aprobador, const QTime& hora, const QString& concepto) {
    // One `arg` call with all three values replaces the markers in a single pass, so a "%1" typed
    // inside the concept stays as it is.
    return QStringLiteral("[Autorizado por %1 a las %2] %3").arg(aprobador, core::formatTime12h(hora), concepto);
}

QString motivoCajon(TipoMovimientoCaja tipo, const QString& subtipo, double monto) {
    const QString cantidad = core::formatPlainMoney(monto);
    if (esRetiroPropina(tipo, subtipo)) {
        return QStringLiteral("Retiro de propina (%1)").arg(cantidad);
    }
    return QStringLiteral("%1 de caja (%2)").arg(domain::toWire(tipo).toUpper(), cantidad);
}

QString referenciaPropina(const QString& idMovimiento) {
    return idMovimiento.left(8);
}

QString normalizarConcepto(const QString& texto) {
    static const std::pair<const char16_t*, QChar> vocales[] = {
        {u"áàäâ", u'a'}, {u"éèëê", u'e'}, {u"íìïî", u'i'}, {u"óòöô", u'o'}, {u"úùüû", u'u'}};
    // Lowering first lets the table hold lower-case vowels alone: " CAFÉ Olé " becomes "cafe ole".
    QString forma = texto.toLower();
    for (QChar& c : forma) {
        for (const auto& [acentos, llana] : vocales) {
            if (QStringView(acentos).contains(c)) {
                c = llana;
            }
        }
    }
    return forma.trimmed();
}

QStringList sugerenciasConcepto(const QStringList& conceptos, const QString& texto) {
    constexpr int kMaximo = 8;
    if (conceptos.isEmpty()) {
        return {};
    }
    const QString consulta = normalizarConcepto(texto);
    if (consulta.isEmpty()) {
        return conceptos.mid(0, kMaximo);
    }
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    const QStringList fichas = consulta.split(blancos, Qt::SkipEmptyParts);
    struct Candidato {
        QString original;
        int score = 0;
    };
    std::vector<Candidato> candidatos;
    for (const QString& concepto : conceptos) {
        const QString forma = normalizarConcepto(concepto);
        // Each word of the query must appear somewhere in the concept, in whatever order, or the
        // concept is dropped.
        if (!std::all_of(fichas.begin(), fichas.end(), [&](const QString& f) { return forma.contains(f); })) {
            continue;
        }
        int score = 0;
        if (forma == consulta) {
            score = 100;
        } else if (forma.startsWith(consulta)) {
            score = 50;
        } else {
            // Without a whole or leading match, each query word adds 10 if it starts a word of the
            // concept and 2 if it is found only inside one. For "hielo ol", "Bolsa de hielo"
            // scores 10 + 2 = 12.
            const QStringList palabras = forma.split(blancos, Qt::SkipEmptyParts);
            for (const QString& ficha : fichas) {
                const bool alInicio = std::any_of(palabras.begin(), palabras.end(),
                                                  [&](const QString& p) { return p.startsWith(ficha); });
                score += alInicio ? 10 : 2;
            }
        }
        candidatos.push_back({concepto, score});
    }
    // The sort must be stable to keep list order among equal scores, and it comes before the cut
    // to eight so that a good match late in the list is not lost.
    std::stable_sort(candidatos.begin(), candidatos.end(),
                     [](const Candidato& a, const Candidato& b) { return a.score > b.score; });
    QStringList resultado;
    for (const Candidato& c : candidatos) {
        if (resultado.size() == kMaximo) {
            break;
        }
        resultado.append(c.original);
    }
    return resultado;
}

bool esConceptoNuevo(const QStringList& conceptos, const QString& texto) {
    const QString forma = normalizarConcepto(texto);
    if (forma.isEmpty()) {
        return false;
    }
    // Compares whole normalised forms, so "CAFÉ" is not new when "cafe" is listed, while a mere
    // partial match still counts as new. With an empty list, any text that is not blank is new.
    return std::none_of(conceptos.begin(), conceptos.end(),
                        [&](const QString& c) { return normalizarConcepto(c) == forma; });
}

} // namespace korvel::ui::movimiento
