#pragma once

#include "app/domain/entities/catalogo/menu_ai_extraido.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QGridLayout;

namespace korvel::ui {

// One extracted product: name and base-price pill, description, variant/group badges, edit and delete. A
// value the catalogue cannot take (negative or huge price, limits out of range) is named on the card in red.
class MenuProductReviewCard : public QWidget {
    Q_OBJECT
public:
    MenuProductReviewCard(const domain::ProductoExtraido& producto, std::function<void()> editar,
                          std::function<void()> eliminar, QWidget* parent = nullptr);

    QLabel* precio() const { return _precio; }
    QLabel* problema() const { return _problema; }
    QPushButton* botonEditar() const { return _editar; }
    QPushButton* botonEliminar() const { return _eliminar; }

private:
    QLabel* _precio;
    QLabel* _problema = nullptr;
    QPushButton* _editar;
    QPushButton* _eliminar;
};

// One extracted category: a header that opens and closes the card (icon, name, product count, edit, delete,
// chevron) over its product cards, in two columns on the wide layout. The product cards are made when the
// card first opens.
class MenuCategoryReviewCard : public QWidget {
    Q_OBJECT
public:
    struct Acciones {
        std::function<void()> editarCategoria;
        std::function<void()> eliminarCategoria;
        std::function<void(int, const domain::ProductoExtraido&)> editarProducto;
        std::function<void(int)> eliminarProducto;
    };

    MenuCategoryReviewCard(const domain::CategoriaExtraida& categoria, bool wide, bool expanded, Acciones acciones,
                           QWidget* parent = nullptr);

    bool expanded() const { return _expanded; }
    void setExpanded(bool abierto);
    QLabel* conteo() const { return _conteo; }
    QPushButton* botonEditar() const { return _editar; }
    QPushButton* botonEliminar() const { return _eliminar; }
    QWidget* cabecera() const { return _cabecera; }

    // "1 producto detectado", else "<n> productos detectados".
    static QString textoConteo(int productos);

signals:
    void expandedChanged(bool abierto);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void construirCuerpo();

    domain::CategoriaExtraida _categoria;
    bool _wide;
    bool _expanded;
    Acciones _acciones;
    QWidget* _cabecera;
    QLabel* _chevron;
    QLabel* _conteo;
    QPushButton* _editar;
    QPushButton* _eliminar;
    QWidget* _cuerpo = nullptr;
};

} // namespace korvel::ui
