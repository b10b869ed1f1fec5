#pragma once

#include "app/domain/entities/ventas/venta.h"
#include "app/domain/repositories/ventas_repository.h"
#include "app/platform/media/image_picker.h"

#include <QDateTime>
#include <QFuture>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QColor;
class QPushButton;
class QWidget;

namespace korvel::ui {

class PedidosProvider;

// Where a car wash stands. An order can carry more than one flag (a cancelled wash keeps its times).
struct EstadoLavado {
    bool cancelado = false;
    bool pendiente = false;
    bool lavando = false;
    bool listo = false;
    bool entregado = false;
    // From the start to the end, or to now while washing; none before the start.
    std::optional<QString> tiempo;
};

// The wash phases of a car-wash order: its state and the change from one phase to the next.
class VehiculoLavadoHelper {
public:
    static EstadoLavado calcularEstado(const domain::Venta& venta, const QDateTime& ahora);
    // "< 1 min", "45 seg", "12 min", "1 h", "1 h 15 min".
    static QString duracion(qint64 segundos);

    struct Servicios {
        std::shared_ptr<domain::VentasRepository> ventas;
        std::shared_ptr<PedidosProvider> pedidos;
    };
    // Applies "iniciar_lavado", "terminar_lavado" or "entregar" off the GUI thread; on success shows `mensaje`
    // (blue, 2 s), refreshes the board and runs `recargar`; a failure shows "Error: <error>" in red. Answers
    // whether the phase changed. Continues on the board holder, so a closed screen leaves it running.
    static QFuture<bool> avanzarFaseLavado(QWidget* contexto, const QString& fase, const QString& mensaje,
                                           std::function<void()> recargar, const domain::Venta& venta,
                                           const Servicios& servicios);

    // The control of one phase: a filled rounded button (radius 8, 1-px outline), icon, 5 px and the bold label.
    struct EstiloFase {
        double fontSize = 11;
        int iconSize = 13;
        int paddingH = 9;
        int paddingV = 5;
    };
    static QPushButton* botonFase(const QColor& fondo, const QColor& borde, const QString& icono,
                                  const QString& etiqueta, std::function<void()> accion, const QColor& texto,
                                  const EstiloFase& estilo);

    // What storing a vehicle photo uses. Blocking calls throw on failure.
    struct ServiciosFoto {
        std::shared_ptr<platform::ImagePicker> picker;
        // The stored image's public address.
        std::function<QString(const QByteArray& bytes, const QString& ruta)> subir;
        std::function<void(const domain::Venta& venta, const QString& url)> guardarEnVenta;
        std::function<void(const QString& idVehiculo, const QString& url)> guardarEnVehiculo;
        std::shared_ptr<PedidosProvider> pedidos;
        // The source question; none: the "Fotografía física del vehículo" dialog.
        std::function<void(QWidget* contexto, std::function<void(std::optional<platform::OrigenImagen>)>)> elegirFuente;
    };
    // What the picker is asked for: 1600 px wide at most, quality 85.
    static platform::PedidoImagen pedidoFoto();
    // "vehiculos_clientes/veh_<uuid>.<ext>", the extension being what follows the file name's last ".".
    static QString rutaFoto(const QString& archivo);
    // Asks the source, takes the picture, uploads it and stores it with the order (and the customer's vehicle).
    // `onSubiendo` hears true when the upload starts and false last; a closed screen gets no message or reload.
    static QFuture<void> seleccionarYSubirFotoVehiculo(QWidget* contexto, std::function<void()> recargar,
                                                       std::function<void(bool)> onSubiendo, const domain::Venta& venta,
                                                       const ServiciosFoto& servicios);
    // The photo full size over the window (contained, at most 960 × 720); returns at once.
    static QWidget* mostrarFotoCompleta(QWidget* contexto, const QString& url);
    // "Fotografía física del vehículo": the gallery or the camera, none when closed.
    static void elegirFuenteFoto(QWidget* contexto, std::function<void(std::optional<platform::OrigenImagen>)> listo);
};

} // namespace korvel::ui
