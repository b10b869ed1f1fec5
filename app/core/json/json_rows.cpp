#include "app/core/json/json_rows.h"

#include <string>
#include <utility>
#include <vector>

namespace korvel::core::json {

namespace {

// Builds the elements of the outer list; depth 0 is outside it, 1 inside it, deeper inside a row.
class LectorDeFilas {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit LectorDeFilas(const std::function<void(Json&&)>& entregar) : _entregar(entregar) {}

    bool null() { return valor(Json(nullptr)); }
    bool boolean(bool v) { return valor(Json(v)); }
    bool number_integer(number_integer_t v) { return valor(Json(v)); }
    bool number_unsigned(number_unsigned_t v) { return valor(Json(v)); }
    bool number_float(number_float_t v, const string_t&) { return valor(Json(v)); }
    bool string(string_t& v) { return valor(Json(std::move(v))); }
    bool binary(binary_t& v) { return valor(Json::binary(std::move(v))); }

    bool start_object(std::size_t) { return abrir(Json::object()); }
    bool key(string_t& clave) {
        _clave = std::move(clave);
        return true;
    }
    bool end_object() { return cerrar(); }

    bool start_array(std::size_t) {
        if (_fuera) {
            _fuera = false;
            return true;
        }
        return abrir(Json::array());
    }
    bool end_array() {
        if (_pila.empty()) {
            _terminada = true;
            return true;
        }
        return cerrar();
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    long long filas() const { return _filas; }

private:
    // Places a finished value: a row of its own at depth 1, else inside the value being built.
    Json* colocar(Json&& v) {
        if (_pila.empty()) {
            _fila = std::move(v);
            return &_fila;
        }
        Json& arriba = *_pila.back();
        if (arriba.is_object()) {
            Json& hueco = arriba[std::move(_clave)];
            hueco = std::move(v);
            return &hueco;
        }
        arriba.push_back(std::move(v));
        return &arriba.back();
    }

    bool valor(Json&& v) {
        if (_fuera || _terminada) {
            return false;
        }
        const bool suelto = _pila.empty();
        colocar(std::move(v));
        if (suelto) {
            entregar();
        }
        return true;
    }

    bool abrir(Json&& vacio) {
        if (_fuera || _terminada) {
            return false;
        }
        _pila.push_back(colocar(std::move(vacio)));
        return true;
    }

    bool cerrar() {
        _pila.pop_back();
        if (_pila.empty()) {
            entregar();
        }
        return true;
    }

    void entregar() {
        ++_filas;
        _entregar(std::move(_fila));
        _fila = Json();
    }

    const std::function<void(Json&&)>& _entregar;
    std::vector<Json*> _pila;
    Json _fila;
    string_t _clave;
    long long _filas = 0;
    bool _fuera = true;
    bool _terminada = false;
};

} // namespace

long long forEachRow(std::string_view text, const std::function<void(Json&& row)>& row) {
    const auto primero = text.find_first_not_of(" \t\r\n");
    if (primero == std::string_view::npos || text[primero] != '[') {
        return -1;
    }
    LectorDeFilas lector(row);
    if (!Json::sax_parse(text.begin(), text.end(), &lector)) {
        // The document reader names the fault (its place and what was expected) as it always does; text after
        // the closing bracket is refused the same way.
        [[maybe_unused]] const Json documento = Json::parse(text);
    }
    return lector.filas();
}

} // namespace korvel::core::json
