#include "app/presentation/providers/catalogo/catalogo_indice_busqueda.h"

#include "app/domain/entities/catalogo/categoria.h"
#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/services/search_utils.h"

#include <QHash>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>

namespace korvel::ui {

using domain::SearchUtils;

CatalogoIndiceBusqueda::CatalogoIndiceBusqueda(const std::vector<domain::Producto>& productos,
                                               const std::vector<domain::Categoria>& categorias) {
    QHash<QString, QString> nombres;
    nombres.reserve(static_cast<qsizetype>(categorias.size()));
    for (const domain::Categoria& categoria : categorias) {
        nombres.insert(categoria.idCategoria, categoria.nombre);
    }
    // Each product's text is its own: built across the thread pool, each into its place (a third of a
    // 20,000-product load).
    _textos.resize(productos.size());
    std::vector<size_t> posiciones(productos.size());
    std::iota(posiciones.begin(), posiciones.end(), size_t{0});
    QtConcurrent::blockingMap(posiciones, [&](size_t i) {
        const domain::Producto& p = productos[i];
        std::optional<QString> categoria;
        if (p.idCategoria) {
            const auto it = nombres.constFind(*p.idCategoria);
            if (it != nombres.constEnd()) {
                categoria = *it;
            }
        }
        _textos[i] = SearchUtils::productHaystack(p, categoria);
    });
    unir();
}

void CatalogoIndiceBusqueda::unir() const {
    _todo.clear();
    _inicios.clear();
    _inicios.reserve(_textos.size() + 1);
    for (const QString& texto : _textos) {
        _inicios.push_back(_todo.size());
        const QByteArray utf8 = texto.toUtf8();
        _todo.append(utf8.constData(), static_cast<size_t>(utf8.size()));
        _todo.push_back('\n');
    }
    _inicios.push_back(_todo.size());
    _unido = true;
}

std::vector<int> CatalogoIndiceBusqueda::buscar(const QString& query) const {
    std::vector<int> posiciones;
    const QStringList palabras = query.trimmed().isEmpty() ? QStringList() : SearchUtils::queryWords(query);
    if (palabras.isEmpty()) {
        posiciones.resize(_textos.size());
        for (int i = 0; i < size(); ++i) {
            posiciones[static_cast<size_t>(i)] = i;
        }
        return posiciones;
    }
    if (!_unido) {
        unir();
    }
    // One scan of the joined text for the longest stem (the rarest, as a rule) gives the candidates; each
    // other stem is then looked for in the candidates' own stretch only. In UTF-8 a text holds a word exactly
    // where its UTF-16 form holds it, and memmem scans bytes fast.
    std::vector<std::string> raices;
    for (const QString& palabra : palabras) {
        std::string raiz = SearchUtils::wordStem(palabra).toStdString();
        if (std::find(raices.begin(), raices.end(), raiz) == raices.end()) {
            raices.push_back(std::move(raiz));
        }
    }
    std::stable_sort(raices.begin(), raices.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    const char* inicio = _todo.data();
    const char* fin = inicio + _todo.size();
    const char* desde = inicio;
    // Matches come in order: the product that holds one is looked for from the last match on, and a short
    // word is mostly found in the very next product (a binary search per match was most of a one-letter scan).
    auto siguiente = _inicios.cbegin() + 1;
    while (desde < fin) {
        const void* hallado =
            memmem(desde, static_cast<size_t>(fin - desde), raices.front().data(), raices.front().size());
        if (hallado == nullptr) {
            break;
        }
        const size_t lugar = static_cast<size_t>(static_cast<const char*>(hallado) - inicio);
        if (*siguiente <= lugar) {
            siguiente = std::upper_bound(siguiente, _inicios.cend(), lugar);
        }
        posiciones.push_back(static_cast<int>(siguiente - _inicios.cbegin()) - 1);
        desde = inicio + *siguiente;
        ++siguiente;
    }
    for (size_t i = 1; i < raices.size() && !posiciones.empty(); ++i) {
        const std::string& otra = raices[i];
        std::erase_if(posiciones, [&](int entrada) {
            const size_t a = _inicios[static_cast<size_t>(entrada)];
            const size_t b = _inicios[static_cast<size_t>(entrada) + 1];
            return memmem(inicio + a, b - a, otra.data(), otra.size()) == nullptr;
        });
    }
    return posiciones;
}

bool CatalogoIndiceBusqueda::coincide(int posicion, const QStringList& palabras) const {
    return posicion >= 0 && posicion < size() &&
           SearchUtils::haystackMatches(palabras, _textos[static_cast<size_t>(posicion)]);
}

void CatalogoIndiceBusqueda::actualizar(int posicion, const domain::Producto& producto,
                                        const std::optional<QString>& categoriaNombre) {
    QString texto = SearchUtils::productHaystack(producto, categoriaNombre);
    if (posicion >= 0 && posicion < size()) {
        _textos[static_cast<size_t>(posicion)] = std::move(texto);
    } else {
        _textos.push_back(std::move(texto));
    }
    _unido = false;
}

} // namespace korvel::ui
