#pragma once

#include "app/presentation/screens/precios_programados/arbol_seleccion_logica.h"

#include <QAbstractButton>
#include <QFrame>
#include <QSet>
#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace korvel::ui {

// The 22 (or 18) square box of a category or product: filled with a check, filled with a minus, or empty.
class CajaMarca : public QAbstractButton {
    Q_OBJECT
public:
    explicit CajaMarca(int lado, QWidget* parent = nullptr);
    void setMarca(MarcaCategoria marca);
    MarcaCategoria marca() const { return _marca; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int _lado;
    MarcaCategoria _marca = MarcaCategoria::ninguna;
};

// The visible product rows of one category, painted (one widget however many products it holds), so a search
// keystroke over a large catalogue only recounts rows.
class FilasProductosArbol : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAltoFila = 40;

    explicit FilasProductosArbol(const IndiceArbol::Grupo& grupo, QWidget* parent = nullptr);
    void setVisibles(std::vector<int> visibles);
    void setSeleccion(const QSet<QString>* seleccion);
    const std::vector<int>& visibles() const { return _visibles; }
    // The row of a product among the visible ones, or an empty rectangle.
    QRect filaDe(const QString& idProducto) const;
    QSize sizeHint() const override;

signals:
    void tocado(const QString& idProducto);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const IndiceArbol::Grupo& _grupo;
    std::vector<int> _visibles;
    const QSet<QString>* _seleccion = nullptr;
};

// One category's card: its box, name, status line and chevron, and its products below while open. The header is
// painted and the two children placed by hand, so a search over many categories moves few widgets.
class TarjetaCategoriaArbol : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAltoCabecera = 58;

    TarjetaCategoriaArbol(const IndiceArbol::Grupo& grupo, QWidget* parent = nullptr);
    const IndiceArbol::Grupo& grupo() const { return _grupo; }
    CajaMarca* caja() const { return _caja; }
    FilasProductosArbol* filas() const { return _filas; }
    // "Marcada completa (3 items)" and the like.
    const QString& lineaEstado() const { return _linea; }
    void mostrar(const IndiceArbol::Vista& vista, bool abierta, const QSet<QString>& productos);
    void marcar(const QSet<QString>& productos);
    bool abierta() const { return _abierta; }
    QSize sizeHint() const override;

signals:
    void alternarApertura();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ajustarAlto();

    const IndiceArbol::Grupo& _grupo;
    CajaMarca* _caja;
    FilasProductosArbol* _filas;
    QString _linea;
    bool _marcada = false;
    bool _abierta = false;
    bool _conFilas = false;
};

// The rule editor's check list of categories and products with a search field. It owns no selection: it shows
// the one given and reports each change as a new one.
class ArbolSeleccionProductos : public QWidget {
    Q_OBJECT
public:
    explicit ArbolSeleccionProductos(QWidget* parent = nullptr);

    // A new catalogue: the cards are made again and only the first category is open.
    void setCatalogo(const std::vector<domain::Categoria>& categorias, const std::vector<domain::Producto>& productos);
    void setSeleccion(const SeleccionArbol& seleccion);
    const SeleccionArbol& seleccion() const { return _seleccion; }
    QLineEdit* busqueda() const { return _busqueda; }
    const std::vector<TarjetaCategoriaArbol*>& tarjetas() const { return _tarjetas; }
    TarjetaCategoriaArbol* tarjeta(const QString& idCategoria) const;
    const QSet<QString>& abiertas() const { return _abiertas; }

signals:
    // Categories first, then products, as one new selection.
    void seleccionCambiada(const SeleccionArbol& seleccion);

private:
    void aplicarFiltro();
    void remarcar();
    void cambiar(const SeleccionArbol& nueva);

    IndiceArbol _indice;
    SeleccionArbol _seleccion;
    QSet<QString> _marcados;
    QSet<QString> _abiertas;
    QLineEdit* _busqueda;
    QLabel* _sinProductos;
    QWidget* _lista;
    QVBoxLayout* _columna;
    std::vector<TarjetaCategoriaArbol*> _tarjetas;
};

} // namespace korvel::ui
