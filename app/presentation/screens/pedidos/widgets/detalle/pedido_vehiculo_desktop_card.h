#pragma once

#include "app/domain/entities/ventas/venta.h"
#include "app/presentation/screens/pedidos/widgets/lista/vehiculo_lavado_helper.h"

#include <QFrame>

#include <functional>

class QBoxLayout;
class QLabel;
class QPushButton;

namespace korvel::ui {

// What the wide vehicle card uses: the phase change, the photo and the customer's "car ready" message.
struct VehiculoCardServicios {
    VehiculoLavadoHelper::Servicios fases;
    VehiculoLavadoHelper::ServiciosFoto foto;
    std::function<void(QWidget* contexto, const domain::Venta& venta)> avisarListo;
    std::function<QDateTime()> ahora;
};

// The wide order detail's card of a car wash: the vehicle as received, its mats, the reception notes, the wash
// state with its time, the next phase's buttons and the photo (attach, replace, enlarge). A phase tap while one
// runs sends nothing; the photo actions do nothing while an upload runs.
class PedidoVehiculoDesktopCard : public QFrame {
    Q_OBJECT
public:
    PedidoVehiculoDesktopCard(const domain::Venta& venta, std::function<void()> onRecargar,
                              VehiculoCardServicios servicios, QWidget* parent = nullptr);

    // "Servicio Cancelado", "En lavado · 12 min", ... from the wash state.
    static QString textoEstado(const EstadoLavado& estado);

    bool faseEnCurso() const { return _faseEnCurso; }
    bool subiendo() const { return _subiendo; }
    QLabel* badge() const { return _badge; }
    // The phase buttons shown now ("faseIniciar", "faseTerminar", "faseWhatsApp", "faseEntregar").
    std::vector<QPushButton*> botonesFase() const;
    QWidget* bloqueFoto() const { return _bloqueFoto; }
    // "Cambiar" over a photo, or the placeholder's tap target.
    QPushButton* accionFoto() const { return _accionFoto; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void construir();
    QWidget* construirFoto(bool ancho);
    QWidget* construirAcciones();
    void avanzarFase(const QString& fase, const QString& mensaje);
    void tomarOActualizarFoto();

    domain::Venta _venta;
    std::function<void()> _onRecargar;
    VehiculoCardServicios _s;
    bool _faseEnCurso = false;
    bool _subiendo = false;
    int _formaConstruida = -1;
    QWidget* _contenido = nullptr;
    QLabel* _badge = nullptr;
    QWidget* _acciones = nullptr;
    QWidget* _bloqueFoto = nullptr;
    QPushButton* _accionFoto = nullptr;
};

} // namespace korvel::ui
