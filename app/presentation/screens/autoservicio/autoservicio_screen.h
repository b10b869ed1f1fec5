#pragma once

#include "app/presentation/screens/autoservicio/autoservicio_servicios.h"
#include "app/presentation/widgets/pos/product_card.h"

#include <QFuture>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;

namespace korvel::domain {
struct Venta;
}

namespace korvel::ui {

class AutoservicioCatalog;
class CartBar;
class PosSearchBar;
class RejillaSecciones;
class ProductImageStore;

// The whole application on a self-service station: the business's welcome, the table's open account, the menu
// by sections (or the search results) and the floating cart bar that opens the order sheet. No drawer and no
// back: it is left by typing a manager's or cashier's PIN into the search, which the backend checks.
class AutoservicioScreen : public QWidget {
    Q_OBJECT
public:
    explicit AutoservicioScreen(AutoservicioServicios servicios, QWidget* parent = nullptr);
    ~AutoservicioScreen() override;

    const AutoservicioServicios& servicios() const { return _s; }
    QLineEdit* campoBusqueda() const;
    QLabel* leyenda() const { return _leyenda; }
    QLabel* bienvenida() const { return _bienvenida; }
    QLabel* pildora() const { return _pildora; }
    QWidget* banner() const { return _banner; }
    QLabel* bannerFolio() const { return _bannerFolio; }
    QLabel* bannerTotal() const { return _bannerTotal; }
    QPushButton* botonPedirMas() const { return _pedirMas; }
    AutoservicioCatalog* catalogo() const { return _catalogo; }
    RejillaSecciones* resultados() const { return _resultados; }
    QLabel* sinResultados() const { return _sinResultados; }
    QLabel* error() const { return _error; }
    CartBar* barraCarrito() const { return _barra; }
    bool mostrandoCarga() const;
    // How many exit-PIN checks were sent, and how many have answered.
    int intentosPin() const { return _intentosPin; }
    int intentosPinResueltos() const { return _intentosPinResueltos; }

    // True once the PIN was accepted and the kiosk session is over.
    QFuture<bool> intentarSalirConPin(const QString& pin);
    void pedirAlgoMas(const domain::Venta& venta);
    void abrirCarrito();
    // The product's card tap.
    void tocarProducto(const QString& idProducto);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void onSearchChanged(const QString& texto);
    void redibujar();
    void pedirRedibujo();
    void vincularMesaAlAbrir();
    void vincularMesaEnRedibujo();
    void colocarBarra();
    ProductCardView vistaDe(const domain::Producto& producto);

    AutoservicioServicios _s;
    ProductImageStore* _imagenes = nullptr;
    QWidget* _miniatura = nullptr;
    QString _firmaMiniatura;
    QLabel* _leyenda = nullptr;
    QLabel* _bienvenida = nullptr;
    QLabel* _pildora = nullptr;
    QWidget* _banner = nullptr;
    QLabel* _bannerFolio = nullptr;
    QLabel* _bannerTotal = nullptr;
    QPushButton* _pedirMas = nullptr;
    PosSearchBar* _busqueda = nullptr;
    QStackedLayout* _cuerpo = nullptr;
    QWidget* _carga = nullptr;
    QLabel* _error = nullptr;
    QWidget* _paginaResultados = nullptr;
    RejillaSecciones* _resultados = nullptr;
    QLabel* _sinResultados = nullptr;
    AutoservicioCatalog* _catalogo = nullptr;
    CartBar* _barra = nullptr;
    bool _redibujoPendiente = false;
    bool _vinculadaAlAbrir = false;
    int _intentosPin = 0;
    int _intentosPinResueltos = 0;
};

} // namespace korvel::ui
