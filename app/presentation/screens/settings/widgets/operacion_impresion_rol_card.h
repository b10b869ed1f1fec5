#pragma once

#include "app/presentation/screens/settings/cocinas/impresoras_servicios.h"

#include <QFrame>
#include <QString>

#include <optional>
#include <vector>

class QVBoxLayout;

namespace korvel::ui {

// How this terminal works for the operator's role: the station the device is fixed to, how the kitchen is
// run, where pre-bills print, the printers of their cash and kitchen tickets, and the branch's kitchens.
// Read-only; the settings hub shows it to every role but the administrators.
class OperacionImpresionRolCard : public QFrame {
    Q_OBJECT
public:
    struct Cocina {
        QString nombre;
        bool activa = false;
        bool tuya = false;
        QString linea;
    };
    // Everything the card says, worked out from the holders at one moment.
    struct Contenido {
        QString encabezado; // "Rol: <label> · <station>"
        QString modoTitulo;
        QString modoTexto;
        bool impresorasDesactivadas = false;
        QString precuenta;
        bool precuentaLista = false;
        QString asignadas;
        std::vector<Cocina> cocinas;
        // Without kitchen stations: the general kitchen's block, or the note when it is off.
        std::optional<QString> cocinaGeneral;
        bool sinCocinas = false;
    };

    static Contenido contenido(const ImpresorasServicios& s);

    explicit OperacionImpresionRolCard(ImpresorasServicios servicios, QWidget* parent = nullptr);

    const Contenido& mostrado() const { return _mostrado; }

private:
    void reconstruir();

    ImpresorasServicios _s;
    Contenido _mostrado;
    QVBoxLayout* _cuerpo = nullptr;
};

} // namespace korvel::ui
