#pragma once

#include "app/presentation/screens/settings/cocinas/cocina_filtro_estado.h"

#include <QHash>
#include <QListView>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvel::ui {

class ToggleSwitch;
class FilasFiltroModel;

// The list of the filter tree (category groups and their product rows): one model row per shown line,
// painted by a delegate, so a catalogue of thousands stays quick. Clicks on a row's switch, edit icon or
// header reach the section.
class ListaFiltroCocina : public QListView {
    Q_OBJECT
public:
    using QListView::QListView;
    // Where row `fila`'s switch and edit icon are, in viewport coordinates.
    QRect rectInterruptor(int fila) const;
    QRect rectEditar(int fila) const;

signals:
    void interruptor(int fila);
    void editar(int fila);
    void cabecera(int fila);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The station form's menu filter: the whole menu, or categories and products picked in a tree of the
// catalogue; shows which stations print each product, warns about products that reach no kitchen and edits
// a product's kitchen text for this station. Works on the form's copy; nothing is stored here.
class CocinaFiltroSeccion : public QWidget {
    Q_OBJECT
public:
    explicit CocinaFiltroSeccion(cocina_filtro::Filtro inicial, QWidget* parent = nullptr);
    ~CocinaFiltroSeccion() override;

    // The catalogue and stations of this rebuild; `catalogoCargado`: the catalogue has products loaded.
    void setCatalogo(cocina_filtro::Catalogo catalogo, bool catalogoCargado);
    // The form's printer switch and name, read only here.
    void setEstacion(bool interruptorImpresora, const QString& nombre);

    const cocina_filtro::Filtro& filtro() const { return _filtro; }
    const cocina_filtro::Catalogo& catalogo() const { return _catalogo; }
    const std::vector<cocina_filtro::Grupo>& grupos() const { return _grupos; }
    bool interruptorImpresora() const { return _impresora; }
    const QString& nombreEstacion() const { return _nombre; }
    bool expandido(const QString& idCategoria) const;

    ListaFiltroCocina* lista() const { return _lista; }
    QLineEdit* busqueda() const { return _busqueda; }
    // The model row of a category's header, or of a shown product; -1 when not shown.
    int filaDeGrupo(const QString& idCategoria) const;
    int filaDeProducto(const QString& idProducto) const;

    // Runs the kitchen-text dialog; replaceable so tests answer it.
    std::function<std::optional<QString>(QWidget* sobre, const QString& catalogo, const QString& estacion,
                                         const QString& actual)>
        pedirTexto;

signals:
    void cambio();

private:
    void rehacer();
    void refrescarCabecera();
    void alInterruptor(int fila);
    void alEditar(int fila);
    void alCabecera(int fila);

    cocina_filtro::Filtro _filtro;
    cocina_filtro::Catalogo _catalogo;
    bool _catalogoCargado = false;
    bool _impresora = false;
    QString _nombre;
    QString _query;
    bool _avisoOculto = false;
    std::vector<cocina_filtro::Grupo> _grupos;
    std::vector<int> _sinComanda;
    QHash<QString, bool> _expandidos; // "cocina_cat_<id>_<searching>"

    QWidget* _aviso = nullptr;
    QLabel* _avisoTexto = nullptr;
    QPushButton* _asignar = nullptr;
    QWidget* _cajaTodo = nullptr;
    QLabel* _subtituloTodo = nullptr;
    ToggleSwitch* _todo = nullptr;
    QLineEdit* _busqueda = nullptr;
    ListaFiltroCocina* _lista = nullptr;
    FilasFiltroModel* _modelo = nullptr;

    friend class FilasFiltroModel;
    friend class DelegadoFiltroCocina;
};

// The dialog of a product's kitchen text at one station: a text (possibly empty: use the catalogue name)
// or none when cancelled.
std::optional<QString> editarTextoComanda(QWidget* sobre, const QString& nombreCatalogo, const QString& estacion,
                                          const QString& actual);

} // namespace korvel::ui
