#pragma once

#include "app/presentation/screens/settings/cocinas/impresoras_servicios.h"

#include <QWidget>

#include <functional>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace korvel::ui {

class ImpresoraCard;

// The "Impresoras" tab of the printers screen: the kitchen mode (administrators change it), the print bridge
// banner, and the printers this device knows, one card each, with the printer form to add or edit one.
class DispositivosTab : public QWidget {
    Q_OBJECT
public:
    DispositivosTab(ImpresorasServicios servicios, std::function<void()> recargar, QWidget* parent = nullptr);

    const std::vector<ImpresoraCard*>& tarjetas() const { return _tarjetas; }
    QPushButton* botonAgregar() const { return _agregar; }
    QPushButton* botonRecargar() const { return _recargar; }
    QWidget* vacio() const { return _vacio; }

private:
    void reconstruir();
    void abrirFormulario(const std::optional<domain::PrinterConfig>& printer);

    ImpresorasServicios _s;
    std::function<void()> _accionRecargar;
    QVBoxLayout* _lista = nullptr;
    QWidget* _vacio = nullptr;
    QPushButton* _agregar = nullptr;
    QPushButton* _recargar = nullptr;
    std::vector<ImpresoraCard*> _tarjetas;
    QStringList _ids;
};

} // namespace korvel::ui
