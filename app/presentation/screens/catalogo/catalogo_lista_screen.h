#pragma once

#include "app/presentation/screens/catalogo/catalogo_lista_reglas.h"
#include "app/presentation/screens/catalogo/producto_form_servicios.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace korvel::ui {

class CatalogoCategoriasList;
class CatalogoModificadoresTab;
class CatalogoProductosCategoriaList;
class ModificadoresProvider;
class ProductImageStore;

struct CatalogoListaServicios {
    ProductoFormServicios producto;
    std::shared_ptr<ModificadoresProvider> modificadores;
    // "Asistente IA de Stock": the chat page for a business; none hides the button.
    std::function<QWidget*(const QString& idNegocio)> asistenteStock;
    // "Informe de Resurtido de Stock (PDF)": opens the report sheet over the screen; none hides the button.
    std::function<void(QWidget* desde)> informeStock;
};

// The owner's catalogue ("catalog" in the drawer and the rail): categories and their products with search, a kind
// filter, hiding inactive items, quick price editing and scanning; with the modifiers module, the modifier groups in
// a second tab. Wide from 750: the categories beside the products.
class CatalogoListaScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnchoAmplio = 750;

    explicit CatalogoListaScreen(CatalogoListaServicios servicios, QWidget* parent = nullptr);
    ~CatalogoListaScreen() override;

    bool amplia() const;
    const catalogo_lista::Vista& vista() const { return _vista; }
    bool edicionRapida() const { return _edicionRapida; }

    QToolButton* botonInicio() const { return _inicio; }
    QToolButton* botonInactivos() const { return _inactivos; }
    QToolButton* botonEdicionRapida() const { return _rapida; }
    QToolButton* botonEscanear() const { return _escanear; }
    QToolButton* botonAgregarGrupo() const { return _agregarGrupo; }
    QToolButton* botonAsistenteStock() const { return _asistente; }
    QToolButton* botonInformeStock() const { return _informe; }
    QTabBar* pestanas() const { return _pestanas; }
    QLineEdit* busqueda() const { return _busqueda; }
    QPushButton* chipTipo(const QString& tipo) const;
    CatalogoCategoriasList* categorias() const { return _categorias; }
    CatalogoProductosCategoriaList* productos() const { return _productos; }
    CatalogoModificadoresTab* modificadoresTab() const { return _modsTab; }
    QLabel* error() const { return _error; }

    void elegirCategoria(const std::optional<QString>& id);
    void escanear();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void construirCabecera(QWidget* barra);
    QWidget* construirPrimeraPestana();
    void reconstruir();
    void ajustarPestanas();
    void actualizarCabecera();
    void acomodarCabecera();
    void alPulsarInicio();
    QString idNegocio() const;

    CatalogoListaServicios _servicios;
    catalogo_lista::Vista _vista;
    bool _edicionRapida = false;
    bool _ampliaAntes = false;
    std::vector<int> _posiciones;
    bool _posicionesSucias = true;

    ProductImageStore* _imagenes;
    QBoxLayout* _cabeza;
    QToolButton* _inicio;
    QToolButton* _inactivos;
    QToolButton* _rapida;
    QToolButton* _escanear;
    QToolButton* _agregarGrupo;
    QToolButton* _asistente = nullptr;
    QToolButton* _informe = nullptr;
    QTabBar* _pestanas;
    QStackedWidget* _paginas;
    QLineEdit* _busqueda;
    QWidget* _barraFiltros;
    QWidget* _chipsFiltro;
    std::vector<std::pair<QString, QPushButton*>> _chips;
    QStackedWidget* _estadoCarga;
    QWidget* _cargando;
    QLabel* _error;
    QWidget* _contenido;
    CatalogoCategoriasList* _categorias;
    QWidget* _divisor;
    CatalogoProductosCategoriaList* _productos;
    CatalogoModificadoresTab* _modsTab = nullptr;
};

} // namespace korvel::ui
