#pragma once

#include "app/presentation/providers/printers/destinos_impresion.h"

#include <QFuture>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QGraphicsOpacityEffect;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace korvel::ui {

class PrintersProvider;
class ToggleSwitch;

// One destination of the chooser: a cash station (all its printers) or a printer of no station.
struct TileDestinoImpresion {
    QString titulo;
    QString detalle; // printer names, " · ", the kind line
    QString estado;  // "🟢 En línea", "🔴 Sin conexión" or "🔴 PC apagada"
    bool enLinea = false;
    bool esRed = false; // the reference printer is a network printer
    QString mensajeSinConexion;
    std::vector<domain::PrinterConfig> impresorasEnLinea;
};

// The tiles for the resolved destinations: stations first, then free-standing printers, each printer replaced by
// its live record (same id, else address, else name without regard to case). Pure.
std::vector<TileDestinoImpresion>
tilesDestinosImpresion(const DestinosCajaResueltos& destinos, const std::vector<domain::PrinterConfig>& printers,
                       const std::function<bool(const domain::PrinterConfig&)>& enLinea,
                       const std::function<bool(const domain::PrinterConfig&)>& remota);

// "¿Dónde imprimir?": an administrator without a cash station of this device picks where a cash document goes.
// A tile with a printer online closes it with those printers; "Continuar sin imprimir" (switch off), a tap
// outside or Escape close it with nothing to print. Follows the printers state holder live.
class ModalSeleccionCajaImpresion : public QWidget {
    Q_OBJECT
public:
    ModalSeleccionCajaImpresion(PrintersProvider* printers, const QString& documento,
                                std::shared_ptr<DestinoImpresionResult> eleccion, QWidget* parent = nullptr);

    // A centred card from 750 wide, else a bottom sheet; never fails (a dismissal is `cancelado`).
    static QFuture<DestinoImpresionResult> show(QWidget* contexto, PrintersProvider* printers,
                                                const QString& documento);

    std::vector<QPushButton*> tiles() const { return _tiles; }
    ToggleSwitch* interruptor() const { return _imprimir; }
    QPushButton* botonSinImprimir() const { return _sinImprimir; }

private:
    void reconstruir();
    void elegir(const TileDestinoImpresion& tile);
    void cerrar(bool elegido);

    QPointer<PrintersProvider> _printers;
    std::shared_ptr<DestinoImpresionResult> _eleccion;
    ToggleSwitch* _imprimir;
    QWidget* _scroll;
    QWidget* _contenedorLista;
    QVBoxLayout* _lista;
    QGraphicsOpacityEffect* _opacidad;
    QPushButton* _sinImprimir;
    std::vector<QPushButton*> _tiles;
};

} // namespace korvel::ui
