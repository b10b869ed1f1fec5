#pragma once

#include "app/domain/entities/catalogo/categoria.h"
#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/entities/empleados/empleado.h"

#include <QAbstractListModel>
#include <QHash>
#include <QStringList>

#include <functional>
#include <vector>

namespace korvel::ui {

// The catalogue filter's value: the whole menu, or the categories and products let through.
struct ValorFiltroCatalogo {
    bool todoElMenu = false;
    QStringList categorias;
    QStringList productos;
};

// The rows of the catalogue filter: one header per category (then the uncategorised products under "Sin
// categoría"), and, under an open header, its products shown by the search, or the empty line. Rebuilt from the
// value, the search and the open headers; the catalogue's lower-cased names are kept between keystrokes.
class FiltroCatalogoModelo : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr const char* kSinCategoria = "__sin_categoria__";

    enum class Tipo {
        categoria,
        producto,
        vacio,
    };
    struct Fila {
        Tipo tipo;
        int grupo;
        int producto = -1; // index into productos()
    };
    struct Grupo {
        domain::Categoria categoria;
        std::vector<int> productos; // indexes into productos(), in catalogue order
        std::vector<int> mostrados; // those the search shows
        int seleccionados = 0;      // shown and selected
        bool abierto = false;
    };

    using QAbstractListModel::QAbstractListModel;

    void setCatalogo(std::vector<domain::Categoria> categorias, std::vector<domain::Producto> productos);
    void setValor(ValorFiltroCatalogo valor);
    // Trimmed and lower-cased here.
    void setBusqueda(const QString& texto);
    void alternarGrupo(int grupo);
    // The other cooks who already prepare a product; empty unless the edited employee is a cook.
    void setCompartidos(std::function<QStringList(const QString& idProducto, const QString& idCategoria)> f) {
        _compartidos = std::move(f);
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const Fila& fila(int i) const { return _filas.at(i); }
    const std::vector<Fila>& filas() const { return _filas; }
    const std::vector<Grupo>& grupos() const { return _grupos; }
    const std::vector<domain::Producto>& productos() const { return _productos; }
    const ValorFiltroCatalogo& valor() const { return _valor; }
    const QString& busqueda() const { return _busqueda; }
    bool vacio() const { return _grupos.empty(); }
    bool todoActivo() const;
    int filaDeGrupo(const QString& idCategoria) const;
    int filaDeProducto(const QString& idProducto) const;
    QStringList compartidos(int producto) const;
    QString idCategoriaDe(int producto) const;

    // The value after a switch; the caller passes it back in.
    ValorFiltroCatalogo conTodo(bool encendido) const;
    ValorFiltroCatalogo conGrupo(int grupo, bool encendido) const;
    ValorFiltroCatalogo conProducto(int producto, bool encendido) const;

private:
    void reagrupar();
    void rehacer();
    QString claveAbierto(const QString& idCategoria) const;

    std::vector<domain::Categoria> _categorias;
    std::vector<domain::Producto> _productos;
    std::vector<QString> _nombresMinusculas;
    std::vector<int> _grupoDeProducto;
    std::vector<Grupo> _grupos;
    std::vector<Fila> _filas;
    ValorFiltroCatalogo _valor;
    QString _busqueda;
    QHash<QString, bool> _abiertos;
    std::function<QStringList(const QString&, const QString&)> _compartidos;
};

// The names of the other cooks whose kitchen filter covers a product: no filter at all, its product listed, or
// no products and its category listed. `idEmpleado` never lists itself.
QStringList cocinerosQueCubren(const std::vector<domain::Empleado>& empleados, const std::optional<QString>& idEmpleado,
                               const QString& idProducto, const QString& idCategoria);

} // namespace korvel::ui
