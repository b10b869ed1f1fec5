#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace korvel::ui {

class CatalogoProvider;

// What the product grid shows instead of cards when it has none.
class ProductGridEmptyState : public QWidget {
    Q_OBJECT
public:
    enum class Caso {
        catalogoVacio,
        sinFavoritos,
        sinProductosEnVista
    };

    struct Acciones {
        // The product form for a new physical product with a preset category (or none); `guardado` runs
        // with true when a product was saved.
        std::function<void(QWidget* contexto, const std::optional<QString>& categoria,
                           std::function<void(bool guardado)> listo)>
            anadirProducto;
        // The sheet that creates a category for the business.
        std::function<void(QWidget* contexto, const QString& idNegocio)> crearCategoria;
    };

    static Caso resolverCaso(bool hayProductosCargados, const std::optional<QString>& filtro, const QString& busqueda);
    // The category a new product starts in: the filter, unless it is none or a pseudo-category.
    static std::optional<QString> categoriaPreset(const std::optional<QString>& filtro);

    ProductGridEmptyState(CatalogoProvider* catalogo, std::function<QString()> idNegocio, Acciones acciones,
                          QWidget* parent = nullptr);

    // Reads the catalogue again.
    void actualizar();

    Caso caso() const { return _caso; }
    QLabel* titulo() const { return _titulo; }
    QLabel* texto() const { return _texto; }
    QPushButton* botonPrincipal() const { return _principal; }
    QPushButton* botonCategoria() const { return _categoria; }

private:
    void tocarPrincipal();

    CatalogoProvider* _catalogo;
    std::function<QString()> _idNegocio;
    Acciones _acciones;
    Caso _caso = Caso::catalogoVacio;
    QLabel* _icono = nullptr;
    QLabel* _titulo = nullptr;
    QLabel* _texto = nullptr;
    QPushButton* _principal = nullptr;
    QPushButton* _categoria = nullptr;
};

} // namespace korvel::ui
