/*
 * Orders products by turning each name into a flat sort key, giving every remembered key an
 * integer place and counting products into those places. ordenar chooses which products a view
 * holds and passes them to porNombre, which reads places straight from the catalogue slots when
 * all of them still hold, and otherwise goes through the keys. Keys, places and slots depend on
 * each other: a new key makes the places stale, and a new round of places invalidates every slot.
 * The pointers returned are the ones passed in.
 */
#include "app/presentation/widgets/pos/product_grid_order.h"

#include "app/presentation/providers/catalogo_provider.h"

#include <algorithm>

namespace korvel::ui {

using domain::Categoria;
using domain::Producto;

namespace {

// Ends a run, below every character a name holds, so a run that is a prefix of another sorts first.
constexpr char16_t kFinDeTramo = 0x0001;
// Starts a digit run. Text runs never start with a digit, so against one this compares as the digit did.
constexpr char16_t kTramoNumerico = u'0';
// Length characters start here, above the ASCII digits and kFinDeTramo: a run of 2 digits gives
// 0x0102.
constexpr char16_t kBaseLongitud = 0x0100;

// ASCII digits only. Digits of other scripts stay in text runs and compare by their code.
bool esDigito(QChar c) {
    return c >= u'0' && c <= u'9';
}

QChar longitud(qsizetype n) {
    // Capped so that the result stays at or below 0xD000, under the surrogate range. Runs longer
    // than the cap share one length character.
    return QChar(static_cast<char16_t>(kBaseLongitud + std::min<qsizetype>(n, 0xD000 - kBaseLongitud)));
}

} // namespace

// Each digit run becomes the marker, the length without leading zeros, those digits, then the full
// length. So 9 sorts before 10 because length 1 is below length 2, and 7 before 007 because value
// and first length tie and the full length 1 is below 3. An empty or blank name gives an empty
// key.
QString naturalSortKey(const QString& nombre) {
    const QString texto = nombre.trimmed().toLower();
    QString clave;
    clave.reserve(texto.size() + 8);
    qsizetype i = 0;
    while (i < texto.size()) {
        qsizetype fin = i;
        const bool digitos = esDigito(texto[i]);
        while (fin < texto.size() && esDigito(texto[fin]) == digitos) {
            ++fin;
        }
        if (digitos) {
            qsizetype ceros = i;
            // Stops before the last digit, so a run of zeros such as 000 keeps one 0 as its value.
            while (ceros < fin - 1 && texto[ceros] == u'0') {
                ++ceros;
            }
            clave += QChar(kTramoNumerico);
            clave += longitud(fin - ceros);
            clave += QStringView(texto).mid(ceros, fin - ceros);
            clave += longitud(fin - i);
        } else {
            clave += QStringView(texto).mid(i, fin - i);
        }
        clave += QChar(kFinDeTramo);
        i = fin;
    }
    return clave;
}

OrdenProductosGrid::Clave& OrdenProductosGrid::entrada(const QString& nombre) {
    // The address can stand for the text because the stored Clave shares the same string data:
    // while the entry lives, that memory cannot be reused for another name, and editing a
    // product's name detaches it to a new address. Two equal names with separate data get two
    // entries with equal keys.
    const void* direccion = nombre.constData();
    auto it = _claves.find(direccion);
    if (it != _claves.end() && it->second.nombre.size() == nombre.size()) {
        return it->second;
    }
    _rangosAlDia = false;
    Clave& nueva = _claves[direccion];
    nueva = Clave{nombre, naturalSortKey(nombre), 0};
    return nueva;
}

void OrdenProductosGrid::olvidarClaves() {
    _claves.clear();
    _rangosAlDia = false;
    // The slots hold bare addresses of texts the keys kept alive. Once the keys go, those
    // addresses may be reused, so the new round makes every slot invalid.
    ++_vueltaRangos;
}

QString OrdenProductosGrid::clave(const QString& nombre) {
    // Bounded: a long session of renamed products does not grow it for ever.
    if (_claves.size() > 100'000) {
        olvidarClaves();
    }
    return entrada(nombre).clave;
}

void OrdenProductosGrid::ponerRangos() {
    std::vector<Clave*> todas;
    todas.reserve(_claves.size());
    for (auto& [direccion, clave] : _claves) {
        todas.push_back(&clave);
    }
    std::sort(todas.begin(), todas.end(), [](const Clave* a, const Clave* b) { return a->clave < b->clave; });
    for (size_t i = 0; i < todas.size(); ++i) {
        // Equal keys take the place of the first one, leaving a gap after them: keys a, b, b, c
        // get 0, 1, 1, 3. This is what lets products with equal keys keep their incoming order.
        todas[i]->rango = i > 0 && todas[i]->clave == todas[i - 1]->clave ? todas[i - 1]->rango : static_cast<int>(i);
    }
    _rangosAlDia = true;
    ++_vueltaRangos;
}

bool OrdenProductosGrid::rangosPorLugar(const std::vector<const Producto*>& productos, std::vector<int>& rangos) const {
    if (_catalogo.empty() || !_rangosAlDia) {
        return false;
    }
    const Producto* inicio = _catalogo.data();
    const Producto* fin = inicio + _catalogo.size();
    rangos.resize(productos.size());
    for (size_t i = 0; i < productos.size(); ++i) {
        const Producto* producto = productos[i];
        if (producto < inicio || producto >= fin) {
            return false;
        }
        const Lugar& lugar = _lugares[static_cast<size_t>(producto - inicio)];
        // A slot never filled has round 0, which does not match since rounds start at 1. Address
        // and length catch a product whose name was replaced within the same array. One failure
        // sends the whole list down the slower path, which overwrites the places written so far.
        if (lugar.vuelta != _vueltaRangos || lugar.nombre != producto->nombre.constData() ||
            lugar.largo != producto->nombre.size()) {
            return false;
        }
        rangos[i] = lugar.rango;
    }
    return true;
}

void OrdenProductosGrid::recordarLugar(const Producto* producto, const Clave& clave) {
    const Producto* inicio = _catalogo.data();
    if (_catalogo.empty() || producto < inicio || producto >= inicio + _catalogo.size()) {
        return;
    }
    _lugares[static_cast<size_t>(producto - inicio)] =
        Lugar{clave.nombre.constData(), clave.nombre.size(), _vueltaRangos, clave.rango};
}

std::vector<const Producto*> OrdenProductosGrid::porNombre(const std::vector<const Producto*>& productos) {
    std::vector<int> rangos;
    if (!rangosPorLugar(productos, rangos)) {
        std::vector<const Clave*> claves;
        claves.reserve(productos.size());
        for (const Producto* producto : productos) {
            // These pointers stay valid while later names are added, because an unordered_map does
            // not move its elements when it grows. The keys must not be forgotten until this
            // function ends.
            claves.push_back(&entrada(producto->nombre));
        }
        // Keys already placed stay placed: a keystroke over a catalogue shown before sorts no text.
        if (!_rangosAlDia) {
            ponerRangos();
        }
        rangos.resize(productos.size());
        for (size_t i = 0; i < productos.size(); ++i) {
            rangos[i] = claves[i]->rango;
            recordarLugar(productos[i], *claves[i]);
        }
    }
    // Places are below the number of keys: counted into their slots, equal places keep the list's order.
    _cuenta.assign(_claves.size() + 1, 0);
    for (const int rango : rangos) {
        ++_cuenta[static_cast<size_t>(rango) + 1];
    }
    // After the sums, _cuenta at a place holds the first free slot for it. With two keys and
    // places 1, 0, 1 the counts become 0, 1, 3, so the second product goes to slot 0 and the other
    // two to slots 1 and 2, in their incoming order.
    for (size_t i = 1; i < _cuenta.size(); ++i) {
        _cuenta[i] += _cuenta[i - 1];
    }
    std::vector<const Producto*> orden(productos.size());
    for (size_t i = 0; i < productos.size(); ++i) {
        orden[static_cast<size_t>(_cuenta[static_cast<size_t>(rangos[i])]++)] = productos[i];
    }
    return orden;
}

std::vector<const Producto*> OrdenProductosGrid::ordenar(const std::vector<const Producto*>& productos,
                                                         const std::vector<Categoria>& categorias,
                                                         const std::optional<QString>& filtro, const QString& busqueda,
                                                         std::span<const Producto> catalogo) {
    // Done before any key is looked up, since porNombre holds pointers into the map.
    if (_claves.size() > 100'000) {
        olvidarClaves(); // bounded, as in clave()
    }
    // A different array or size makes positions meaningless, so the slots start empty. An array
    // refilled at the same address and size keeps them, and the name check in rangosPorLugar
    // rejects the changed ones.
    if (catalogo.data() != _catalogo.data() || catalogo.size() != _catalogo.size()) {
        _catalogo = catalogo;
        _lugares.assign(catalogo.size(), Lugar{});
    }
    if (!busqueda.isEmpty() || filtro == CatalogoProvider::kFavoritos || filtro == CatalogoProvider::kTop) {
        return porNombre(productos);
    }
    std::vector<const Producto*> elegidos;

    QHash<QString, int> indice;
    indice.reserve(static_cast<qsizetype>(categorias.size()));
    for (int i = 0; i < static_cast<int>(categorias.size()); ++i) {
        // If two categories share an id, the later one in the list wins.
        indice.insert(categorias[static_cast<size_t>(i)].idCategoria, i);
    }
    // -1: no known category.
    auto categoriaDe = [&](const Producto* producto) {
        if (!producto->idCategoria || producto->idCategoria->isEmpty()) {
            return -1;
        }
        return indice.value(*producto->idCategoria, -1);
    };

    if (filtro == CatalogoProvider::kSinCategoria) {
        for (const Producto* producto : productos) {
            // A product whose category id is not in the list counts as having none; one in an
            // inactive category does not, as that category is still known.
            if (categoriaDe(producto) < 0) {
                elegidos.push_back(producto);
            }
        }
        return porNombre(elegidos);
    }
    // Compares ids directly, so an inactive category, or one absent from the list, still shows its
    // products when chosen.
    if (filtro) {
        for (const Producto* producto : productos) {
            if (producto->idCategoria == *filtro) {
                elegidos.push_back(producto);
            }
        }
        return porNombre(elegidos);
    }

    // Grouped: every product sorted once by name, then dealt into its category's group in that order.
    const std::vector<const Producto*> ordenados = porNombre(productos);
    std::vector<std::vector<const Producto*>> grupos(categorias.size());
    std::vector<const Producto*> sinCategoria;
    for (const Producto* producto : ordenados) {
        // Products of inactive categories are grouped too, but only active groups are copied to
        // the result.
        const int c = categoriaDe(producto);
        (c < 0 ? sinCategoria : grupos[static_cast<size_t>(c)]).push_back(producto);
    }
    std::vector<int> activas;
    for (int i = 0; i < static_cast<int>(categorias.size()); ++i) {
        if (categorias[static_cast<size_t>(i)].activo) {
            activas.push_back(i);
        }
    }
    std::vector<QString> clavesCategoria(categorias.size());
    for (const int i : activas) {
        clavesCategoria[static_cast<size_t>(i)] = naturalSortKey(categorias[static_cast<size_t>(i)].nombre);
    }
    // Stable, so active categories with equal keys stay in list order. Bebidas, Aseo and an
    // inactive Postres give Aseo, Bebidas, then the products without a category.
    std::stable_sort(activas.begin(), activas.end(), [&](int a, int b) {
        return clavesCategoria[static_cast<size_t>(a)] < clavesCategoria[static_cast<size_t>(b)];
    });
    std::vector<const Producto*> resultado;
    resultado.reserve(ordenados.size());
    for (const int i : activas) {
        const auto& grupo = grupos[static_cast<size_t>(i)];
        resultado.insert(resultado.end(), grupo.begin(), grupo.end());
    }
    resultado.insert(resultado.end(), sinCategoria.begin(), sinCategoria.end());
    return resultado;
}

std::vector<const Producto*> ordenarProductosGrid(const std::vector<const Producto*>& productos,
                                                  const std::vector<Categoria>& categorias,
                                                  const std::optional<QString>& filtro, const QString& busqueda) {
    OrdenProductosGrid orden;
    // No catalogue array is passed, so no slots are used and every key is worked out anew.
    return orden.ordenar(productos, categorias, filtro, busqueda);
}

} // namespace korvel::ui
