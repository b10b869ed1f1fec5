/*
 * Turns an uploaded menu, sent as Base64 inside JSON, into categories and products. The request
 * passes a size limit, strict decoding and a comparison of the leading bytes with the announced
 * type before an image or PDF library sees the bytes. Images go through Tesseract; PDF pages give
 * their own text and fall back to Tesseract when they have none. Both ways end in a list of lines
 * that menuDesdeLineas sorts. Bad input is reported as MenuOcrRefused, while missing Spanish data
 * is a plain runtime_error.
 */
#include "localplatform/server/menu_ocr.h"

#include "localplatform/server/menu_lineas.h"

#include <leptonica/allheaders.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>
#include <tesseract/baseapi.h>

#include <QByteArray>
#include <QString>

#include <memory>
#include <sstream>

namespace korvel::localplatform {

namespace {

using Json = nlohmann::ordered_json;

bool empiezaCon(const std::string& bytes, std::string_view firma) {
    return bytes.size() >= firma.size() && std::string_view(bytes).substr(0, firma.size()) == firma;
}

// A final newline adds no empty line; blank lines inside the text are kept, and menuDesdeLineas
// skips them.
std::vector<std::string> partirLineas(const std::string& texto) {
    std::vector<std::string> lineas;
    std::istringstream entrada(texto);
    for (std::string linea; std::getline(entrada, linea);) {
        lineas.push_back(linea);
    }
    return lineas;
}

struct TesseractLibre {
    void operator()(tesseract::TessBaseAPI* api) const {
        api->End();
        delete api;
    }
};

std::unique_ptr<tesseract::TessBaseAPI, TesseractLibre> tesseractEspanol() {
    std::unique_ptr<tesseract::TessBaseAPI, TesseractLibre> api(new tesseract::TessBaseAPI());
    if (api->Init(nullptr, "spa") != 0) {
        throw std::runtime_error("Tesseract has no Spanish data (tesseract-ocr-spa)");
    }
    // A menu is a block of lines, not a page of paragraphs.
    api->SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
    return api;
}

std::string textoDe(tesseract::TessBaseAPI& api) {
    // GetUTF8Text hands over a new[] buffer, so the owner must be the array form of unique_ptr; a
    // null result reads as empty text.
    std::unique_ptr<char[]> texto(api.GetUTF8Text());
    return texto ? std::string(texto.get()) : std::string();
}

} // namespace

std::string MenuOcr::decodificarBase64(const std::string& texto) {
    if (texto.empty() || texto.size() % 4 != 0) {
        throw MenuOcrRefused("base64Data no es Base64 estándar.");
    }
    // From the first "=" on, only "=" may follow, and at most two of them: "QQ==" passes and gives
    // "A", while "Q===" has three and is refused, as is "QQ=A".
    const std::size_t relleno = texto.find('=');
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(texto[i]);
        const bool alfabeto = std::isalnum(c) != 0 || c == '+' || c == '/';
        const bool enRelleno = relleno != std::string::npos && i >= relleno;
        if (enRelleno ? c != '=' : !alfabeto) {
            throw MenuOcrRefused("base64Data no es Base64 estándar.");
        }
    }
    if (relleno != std::string::npos && texto.size() - relleno > 2) {
        throw MenuOcrRefused("base64Data no es Base64 estándar.");
    }
    const auto decodificado =
        QByteArray::fromBase64Encoding(QByteArray::fromStdString(texto), QByteArray::AbortOnBase64DecodingErrors);
    if (!decodificado) {
        throw MenuOcrRefused("base64Data no es Base64 estándar.");
    }
    return decodificado.decoded.toStdString();
}

std::vector<std::string> MenuOcr::lineasDeImagen(const std::string& bytes) {
    Pix* pix = pixReadMem(reinterpret_cast<const l_uint8*>(bytes.data()), bytes.size());
    if (pix == nullptr) {
        throw MenuOcrRefused("La imagen no se pudo leer.");
    }
    auto api = tesseractEspanol();
    api->SetImage(pix);
    // The text is copied out before the image is released.
    const std::string texto = textoDe(*api);
    pixDestroy(&pix);
    return partirLineas(texto);
}

std::vector<std::string> MenuOcr::lineasDePdf(const std::string& bytes) {
    // Poppler does not copy the buffer, so bytes must outlive documento.
    std::unique_ptr<poppler::document> documento(
        poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
    if (!documento || documento->is_locked()) {
        throw MenuOcrRefused("El PDF no se pudo abrir.");
    }
    std::vector<std::string> lineas;
    std::unique_ptr<tesseract::TessBaseAPI, TesseractLibre> api;
    // Pages past kMaxPaginas are left out without an error: a PDF of 8 pages gives the lines of
    // its first 5.
    const int paginas = std::min(documento->pages(), kMaxPaginas);
    for (int i = 0; i < paginas; ++i) {
        std::unique_ptr<poppler::page> pagina(documento->create_page(i));
        if (!pagina) {
            continue;
        }
        const poppler::byte_array utf8 = pagina->text(pagina->page_rect(), poppler::page::physical_layout).to_utf8();
        std::string texto(utf8.begin(), utf8.end());
        if (texto.find_first_not_of(" \t\r\n\f") == std::string::npos) {
            // A scanned page: render it and read it.
            poppler::page_renderer render;
            // This format has 3 bytes per pixel and must agree with the 3 given to SetImage below.
            // The row length is passed separately because rows may be padded.
            render.set_image_format(poppler::image::format_rgb24);
            const poppler::image imagen = render.render_page(pagina.get(), 200, 200);
            if (!imagen.is_valid()) {
                continue;
            }
            // Tesseract is loaded at the first page without text and reused for later ones, so a
            // PDF with text on all its pages never needs the Spanish data.
            if (!api) {
                api = tesseractEspanol();
            }
            api->SetImage(reinterpret_cast<const unsigned char*>(imagen.const_data()), imagen.width(), imagen.height(),
                          3, imagen.bytes_per_row());
            texto = textoDe(*api);
        }
        for (std::string& linea : partirLineas(texto)) {
            lineas.push_back(std::move(linea));
        }
    }
    return lineas;
}

Json MenuOcr::responder(const Json& data) {
    // A missing key or a value that is not a string reads as empty. Empty base64Data is then
    // refused by the decoder, and an empty mimeType by the last branch below.
    const auto textoDe = [&data](const char* clave) {
        const auto it = data.find(clave);
        return it != data.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const std::string base64 = textoDe("base64Data");
    // Checked on the encoded text, before memory is spent on decoding. kMaxBytes is 8388608, so
    // the limit is (2796202 + 1) * 4 = 11184812 characters, the Base64 length of a file of exactly
    // that size.
    if (base64.size() > (kMaxBytes / 3 + 1) * 4) {
        throw MenuOcrRefused("El archivo excede el tamaño máximo de 8 MB.");
    }
    const std::string bytes = decodificarBase64(base64);
    const std::string mime = textoDe("mimeType");
    std::vector<std::string> lineas;
    if (mime == "image/png" || mime == "image/jpeg") {
        const bool coincide =
            mime == "image/png" ? empiezaCon(bytes, "\x89PNG\r\n\x1a\n") : empiezaCon(bytes, "\xFF\xD8\xFF");
        if (!coincide) {
            throw MenuOcrRefused("El contenido no corresponde al tipo " + mime + ".");
        }
        lineas = lineasDeImagen(bytes);
    } else if (mime == "application/pdf") {
        if (!empiezaCon(bytes, "%PDF-")) {
            throw MenuOcrRefused("El contenido no corresponde al tipo application/pdf.");
        }
        lineas = lineasDePdf(bytes);
    } else {
        throw MenuOcrRefused("mimeType debe ser image/png, image/jpeg o application/pdf.");
    }
    return {{"data", menuDesdeLineas(lineas)}};
}

} // namespace korvel::localplatform
