#pragma once

#include <QHash>

#include <utility>
#include <vector>

namespace korvel::core::libro {

// A map that keeps the order in which keys were first written: a later write of a key replaces its value in
// the earlier place.
template <typename K, typename V>
class MapaOrdenado {
public:
    using Par = std::pair<K, V>;

    V& operator[](const K& clave) {
        const auto it = _indice.constFind(clave);
        if (it != _indice.cend()) {
            return _pares[static_cast<std::size_t>(*it)].second;
        }
        _indice.insert(clave, static_cast<qsizetype>(_pares.size()));
        _pares.emplace_back(clave, V{});
        return _pares.back().second;
    }
    void poner(const K& clave, V valor) { (*this)[clave] = std::move(valor); }
    const V* buscar(const K& clave) const {
        const auto it = _indice.constFind(clave);
        return it == _indice.cend() ? nullptr : &_pares[static_cast<std::size_t>(*it)].second;
    }
    bool contiene(const K& clave) const { return _indice.contains(clave); }
    std::size_t size() const { return _pares.size(); }
    bool empty() const { return _pares.empty(); }
    auto begin() const { return _pares.cbegin(); }
    auto end() const { return _pares.cend(); }

private:
    std::vector<Par> _pares;
    QHash<K, qsizetype> _indice;
};

} // namespace korvel::core::libro
