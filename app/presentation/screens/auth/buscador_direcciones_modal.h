#pragma once

#include "app/data/models/clientes/lugar_buscado.h"
#include "app/presentation/screens/auth/mapa_servicios.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QStackedWidget;
class QLabel;
class QTimer;

namespace korvel::ui {

// A full-page place search: typing three letters or more asks for places 380 ms after the last keystroke, and
// only the answer for the latest text is shown; choosing one closes the page with its point
// ({lat, lng, name, formatted_address, address_components}); back or an unresolvable place closes it empty.
class BuscadorDireccionesModal : public QWidget {
    Q_OBJECT
public:
    static constexpr int kEspera = 380;
    static constexpr int kMinimoCaracteres = 3;

    explicit BuscadorDireccionesModal(MapaServicios servicios, QWidget* parent = nullptr);

    bool cargando() const { return _cargando; }
    QLineEdit* campo() const { return _campo; }
    QListWidget* lista() const { return _lista; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void alCambiar(const QString& texto);
    void buscar();
    void seleccionar(int fila);
    void mostrar();
    void cerrar(const QVariant& resultado);

    MapaServicios _servicios;
    QLineEdit* _campo;
    QListWidget* _lista;
    QStackedWidget* _cuerpo;
    QLabel* _vacioTexto;
    QLabel* _vacioIcono;
    QTimer* _espera;
    std::vector<data::PrediccionLugar> _predicciones;
    bool _cargando = false;
    int _ultimaBusqueda = 0;
    QWidget* _columna;
};

} // namespace korvel::ui
