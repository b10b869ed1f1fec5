#include "app/domain/entities/estaciones/impresoras_estacion.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"
#include "app/domain/errors/korvel_exception.h"

#include <QSet>

#include <algorithm>

namespace korvel::domain::estaciones {

using namespace core::json;

std::vector<PrinterConfig> normalizarImpresoras(const std::vector<PrinterConfig>& impresoras) {
    std::vector<PrinterConfig> resultado;
    QSet<QString> vistos;
    for (const PrinterConfig& impresora : impresoras) {
        if (impresora.id.isEmpty() || vistos.contains(impresora.id)) {
            continue;
        }
        vistos.insert(impresora.id);
        resultado.push_back(impresora);
    }
    return resultado;
}

QStringList sinRepetidos(const QStringList& ids) {
    QStringList resultado;
    for (const QString& id : ids) {
        if (!resultado.contains(id)) {
            resultado.append(id);
        }
    }
    return resultado;
}

QStringList soloDeImpresoras(const QStringList& ids, const std::vector<PrinterConfig>& impresoras) {
    QStringList resultado;
    for (const QString& id : ids) {
        const bool esDeLaEstacion =
            std::any_of(impresoras.cbegin(), impresoras.cend(), [&](const PrinterConfig& p) { return p.id == id; });
        if (esDeLaEstacion) {
            resultado.append(id);
        }
    }
    return resultado;
}

std::vector<PrinterConfig> activas(bool tieneImpresora, const std::vector<PrinterConfig>& impresoras,
                                   const QStringList& apagadas) {
    std::vector<PrinterConfig> resultado;
    if (!tieneImpresora) {
        return resultado;
    }
    for (const PrinterConfig& impresora : impresoras) {
        if (impresora.activa && !apagadas.contains(impresora.id)) {
            resultado.push_back(impresora);
        }
    }
    return resultado;
}

std::optional<PrinterConfig> principal(bool tieneImpresora, const std::vector<PrinterConfig>& impresoras,
                                       const QStringList& apagadas) {
    const std::vector<PrinterConfig> encendidas = activas(tieneImpresora, impresoras, apagadas);
    if (!encendidas.empty()) {
        return encendidas.front();
    }
    if (!impresoras.empty()) {
        return impresoras.front();
    }
    return std::nullopt;
}

std::vector<PrinterConfig> leerImpresoras(const Json& row) {
    std::vector<PrinterConfig> impresoras;
    if (const Json* lista = find(row, "impresoras"); lista != nullptr && lista->is_structured()) {
        // Both a list and a map (keyed by anything) give their elements in order.
        for (const Json& elemento : *lista) {
            if (!elemento.is_object()) {
                continue;
            }
            try {
                impresoras.push_back(PrinterConfig::fromJson(elemento));
            } catch (const KorvelException&) {
                // A malformed printer is skipped; the station still reads.
            }
        }
    }
    if (impresoras.empty()) {
        if (const Json* unica = find(row, "impresora"); unica != nullptr && unica->is_object()) {
            try {
                impresoras.push_back(PrinterConfig::fromJson(*unica));
            } catch (const KorvelException&) {
            }
        }
    }
    return normalizarImpresoras(impresoras);
}

QStringList leerTextos(const Json& row, std::string_view key) {
    QStringList textos;
    const Json* valor = find(row, key);
    if (valor == nullptr || !valor->is_structured()) {
        return textos;
    }
    for (const Json& elemento : *valor) {
        if (!elemento.is_null()) {
            textos.append(textForm(elemento));
        }
    }
    return textos;
}

std::optional<PrinterConfig> leerImpresora(const Json& row, std::string_view key) {
    const Json* valor = find(row, key);
    if (valor == nullptr || !valor->is_object()) {
        return std::nullopt;
    }
    return PrinterConfig::fromJson(*valor);
}

QDateTime leerCreadoEn(const Json& row) {
    if (const auto texto = optTextForm(row, "creado_en")) {
        try {
            return parseIsoDateTime(*texto, false);
        } catch (const FormatError&) {
        }
    }
    return core::Clock::now();
}

QString isoPropia(const QDateTime& fecha) {
    return fecha.toString(Qt::ISODateWithMs);
}

Json impresorasJson(const std::vector<PrinterConfig>& impresoras) {
    Json lista = Json::array();
    for (const PrinterConfig& impresora : impresoras) {
        lista.push_back(impresora.toJson());
    }
    return lista;
}

Json impresoraOrNull(const std::optional<PrinterConfig>& impresora) {
    return impresora ? impresora->toJson() : Json(nullptr);
}

} // namespace korvel::domain::estaciones
