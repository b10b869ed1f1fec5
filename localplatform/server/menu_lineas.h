#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace korvel::localplatform {

// Turns the lines read from a menu into the extraction shape {"categorias": [...]}: a line ending in a price
// is a product of the category above it; a line without a price, with letters, heads the products after it
// (products before any heading go to "General"); headings without products and other lines are dropped.
nlohmann::ordered_json menuDesdeLineas(const std::vector<std::string>& lineas);

} // namespace korvel::localplatform
