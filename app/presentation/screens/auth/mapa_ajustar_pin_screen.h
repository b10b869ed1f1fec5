#pragma once

#include "app/presentation/screens/auth/mapa_servicios.h"

#include <QMetaType>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QTimer;

namespace korvel::ui {

class MapCenterPin;
class MapView;

// What "Confirmar Ubicación" hands back: the point under the pin and its address, when one was found.
struct ResultadoMapaPin {
    core::Coordenadas latLng;
    std::optional<data::DireccionGeocodificada> direccionGeocodificada;

    QString calleNumero() const;
    QString colonia() const;
    QString direccionFormulario() const;
    // Always the same as the street line.
    QString name() const { return calleNumero(); }
};

// A full-screen map under a fixed pin. Each time the map comes to rest (380 ms without moving) the address of
// the point under the pin is looked up and shown in the bottom card. Each lookup is tagged with its point: an
// answer for a point the map has left is dropped, and a point without an address shows none.
class MapaAjustarPinScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kEsperaBusqueda = 380;

    MapaAjustarPinScreen(MapaServicios servicios, core::Coordenadas posicionInicial, QWidget* parent = nullptr);

    core::Coordenadas centroActual() const { return _centro; }
    const std::optional<data::DireccionGeocodificada>& direccionActual() const { return _direccion; }
    bool buscandoDireccion() const { return _buscando; }
    MapView* mapa() const { return _mapa; }
    ResultadoMapaPin resultado() const;

signals:
    void confirmado(const ResultadoMapaPin& resultado);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buscarDireccion(core::Coordenadas punto);
    void usarUbicacionActual();
    void abrirBuscador();
    void irA(core::Coordenadas punto);
    void actualizarTarjeta();
    void confirmar();

    MapaServicios _servicios;
    core::Coordenadas _centro;
    std::optional<data::DireccionGeocodificada> _direccion;
    bool _buscando = false;
    bool _localizando = false;
    bool _primeraBusqueda = false;
    int _ultimaBusqueda = 0; // the tag of the newest lookup
    MapView* _mapa;
    MapCenterPin* _pin;
    QTimer* _espera;
    QWidget* _barra;
    QPushButton* _busqueda;
    QWidget* _controles;
    QPushButton* _miUbicacion;
    QWidget* _tarjeta;
    QLabel* _titulo;
    QLabel* _subtitulo;
};

} // namespace korvel::ui

Q_DECLARE_METATYPE(korvel::ui::ResultadoMapaPin)
