#include "app/domain/entities/estaciones/impresoras_estacion.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"

#include <QSet>

#include <algorithm>

namespace korvel::domain {

using namespace core::json;

namespace {

std::vector<PrinterConfig> normalizadas(const std::vector<PrinterConfig>& impresoras) {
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

std::optional<PrinterConfig> leerSinFallar(const Json& mapa) {
    try {
        return PrinterConfig::fromJson(mapa);
    } catch (const core::KorvelException&) {
        return std::nullopt; // a malformed printer is skipped; the station still reads
    }
}

} // namespace

std::vector<PrinterConfig> ImpresorasEstacion::impresorasActivas() const {
    std::vector<PrinterConfig> resultado;
    if (!tieneImpresora) {
        return resultado;
    }
    std::copy_if(impresoras.cbegin(), impresoras.cend(), std::back_inserter(resultado),
                 [this](const PrinterConfig& p) { return p.activa && isImpresoraEncendida(p.id); });
    return resultado;
}

std::optional<PrinterConfig> ImpresorasEstacion::impresora() const {
    const std::vector<PrinterConfig> encendidas = impresorasActivas();
    if (!encendidas.empty()) {
        return encendidas.front();
    }
    if (!impresoras.empty()) {
        return impresoras.front();
    }
    return std::nullopt;
}

bool ImpresorasEstacion::isImpresoraEncendida(const QString& idImpresora) const {
    return !impresorasApagadas.contains(idImpresora);
}

void ImpresorasEstacion::_normalizarImpresoras() {
    impresoras = normalizadas(impresoras);
    impresorasApagadas = sinRepetidos(impresorasApagadas);
}

void ImpresorasEstacion::_reemplazarImpresoras(const std::optional<std::vector<PrinterConfig>>& nuevas,
                                               const std::optional<QStringList>& apagadas) {
    impresoras = normalizadas(nuevas.value_or(impresoras));
    QStringList deLaEstacion;
    for (const QString& id : apagadas.value_or(impresorasApagadas)) {
        if (std::any_of(impresoras.cbegin(), impresoras.cend(), [&](const PrinterConfig& p) { return p.id == id; })) {
            deLaEstacion.append(id);
        }
    }
    impresorasApagadas = deLaEstacion;
    _normalizarImpresoras();
}

void ImpresorasEstacion::_leerImpresoras(const Json& row) {
    tieneImpresora = trueOnly(row, "tiene_impresora");
    impresoras.clear();
    if (const Json* lista = find(row, "impresoras"); lista != nullptr && lista->is_structured()) {
        // A list and a map (keyed by anything) both give their elements in order.
        for (const Json& elemento : *lista) {
            if (elemento.is_object()) {
                if (auto impresora = leerSinFallar(elemento)) {
                    impresoras.push_back(*impresora);
                }
            }
        }
    }
    if (impresoras.empty()) {
        if (const Json* unica = find(row, "impresora"); unica != nullptr && unica->is_object()) {
            if (auto impresora = leerSinFallar(*unica)) {
                impresoras.push_back(*impresora);
            }
        }
    }
    impresorasApagadas = estaciones::leerTextos(row, "impresoras_apagadas");
    _normalizarImpresoras();
}

void ImpresorasEstacion::_escribirImpresoras(Json& out) const {
    out["tiene_impresora"] = tieneImpresora;
    out["impresora"] = estaciones::impresoraOrNull(impresora());
    Json lista = Json::array();
    for (const PrinterConfig& p : impresoras) {
        lista.push_back(p.toJson());
    }
    out["impresoras"] = lista;
    out["impresoras_apagadas"] = textList(impresorasApagadas);
}

namespace estaciones {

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
        } catch (const core::FormatError&) {
        }
    }
    return core::Clock::now();
}

QString isoPropia(const QDateTime& fecha) {
    return fecha.toString(Qt::ISODateWithMs);
}

Json impresoraOrNull(const std::optional<PrinterConfig>& impresora) {
    return impresora ? impresora->toJson() : Json(nullptr);
}

} // namespace estaciones

} // namespace korvel::domain
