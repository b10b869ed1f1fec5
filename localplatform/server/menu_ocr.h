#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace korvel::localplatform {

// A request the menu reader refuses (bad Base64, too large, bytes that are not the announced kind).
class MenuOcrRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What stands in for the AI proxy's "menu_ocr_pos" mode, without a network: the file's lines through Tesseract
// (Spanish) or a PDF's text layer (poppler; a page without text is rendered and read), then menuDesdeLineas.
class MenuOcr {
public:
    static constexpr std::size_t kMaxBytes = 8 * 1024 * 1024;
    static constexpr int kMaxPaginas = 5;

    // `data`: {mode, base64Data, mimeType}; answers {"data": {"categorias": [...]}}.
    static nlohmann::ordered_json responder(const nlohmann::ordered_json& data);

    // Strict standard Base64 (RFC 4648 alphabet, "=" padding to a multiple of four, no line breaks).
    static std::string decodificarBase64(const std::string& texto);
    static std::vector<std::string> lineasDeImagen(const std::string& bytes);
    static std::vector<std::string> lineasDePdf(const std::string& bytes);
};

} // namespace korvel::localplatform
