#pragma once

#include "app/presentation/screens/configuracion/widgets/disponibilidad_b2c_dialog.h"

#include <QFuture>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QGraphicsOpacityEffect;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace korvel::ui {

class B2cCatalogoDelegado;
class B2cCatalogoModelo;
class VisibilidadB2cProvider;

// What the consumer app shows, category by category and product by product, with each one's availability
// window. Writes nothing itself: every change is one call of the state holder, run through `reportar`, which
// shows the host's message when it fails. Narrow: one list of collapsible category cards; wide: categories
// beside the selected one's products, or one list of matching products while searching.
class B2cCatalogoPanel : public QWidget {
    Q_OBJECT
public:
    using Reportar = std::function<void(std::function<QFuture<void>()> accion)>;

    B2cCatalogoPanel(std::shared_ptr<VisibilidadB2cProvider> provider, QString idNegocio, bool ancho, Reportar reportar,
                     DisponibilidadB2cDialog::ElegirHora elegirHora = {}, QWidget* parent = nullptr);
    ~B2cCatalogoPanel() override;

    // The lists a person taps: the narrow list (or the wide search list), the wide categories and products.
    QListView* lista() const { return _lista; }
    QListView* categoriasVista() const { return _categoriasVista; }
    QListView* productosVista() const { return _productosVista; }
    QLineEdit* busqueda() const { return _busqueda; }
    const std::optional<QString>& seleccion() const { return _seleccion; }

private:
    void construirBarra(QVBoxLayout* v);
    QListView* nuevaLista(B2cCatalogoModelo* modelo, const QString& nombre);
    void refrescar();
    // The state holder notified: a new load rebuilds the rows, a changed flag or window only repaints them.
    void alCambiarEstado();
    void mostrarPublicado();
    void refrescarMovil();
    void refrescarTablet();
    void conectar(B2cCatalogoModelo* modelo);
    void abrirVentana(const std::optional<QString>& id, bool esCategoria);

    std::shared_ptr<VisibilidadB2cProvider> _provider;
    QString _idNegocio;
    bool _ancho;
    Reportar _reportar;
    DisponibilidadB2cDialog::ElegirHora _elegirHora;
    QString _consulta;
    std::optional<QString> _tocada;
    std::optional<QString> _seleccion;
    QSet<QString> _abiertas;
    quint64 _generacionMostrada = 0;

    QWidget* _barra = nullptr;
    QGraphicsOpacityEffect* _atenuarBarra = nullptr;
    QGraphicsOpacityEffect* _atenuarCuerpo = nullptr;
    QLineEdit* _busqueda = nullptr;
    QStackedWidget* _cuerpo = nullptr;
    B2cCatalogoDelegado* _delegado = nullptr;
    B2cCatalogoModelo* _modelo = nullptr;
    B2cCatalogoModelo* _modeloCategorias = nullptr;
    B2cCatalogoModelo* _modeloProductos = nullptr;
    QListView* _lista = nullptr;
    QListView* _categoriasVista = nullptr;
    QListView* _productosVista = nullptr;
    QLabel* _sinResultados = nullptr;
    QLabel* _sinProductos = nullptr;
};

} // namespace korvel::ui
