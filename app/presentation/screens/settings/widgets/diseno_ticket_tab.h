#pragma once

#include "app/presentation/screens/settings/cocinas/impresoras_servicios.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace korvel::ui {

class TicketPreviewWidget;
class ToggleSwitch;

// "Diseño Ticket": what the customer receipt shows (seven switches and the logo) beside a simulated receipt
// that follows every change. Keeps nothing of its own: it shows the printers holder's settings.
class DisenoTicketTab : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnchoDosColumnas = 720;

    explicit DisenoTicketTab(ImpresorasServicios servicios, QWidget* parent = nullptr);

    TicketPreviewWidget* vistaPrevia() const { return _preview; }
    // The switch of that title, in the table's order (0 the logo .. 6 the map QR).
    ToggleSwitch* interruptor(int i) const { return _switches.at(static_cast<std::size_t>(i)); }
    QPushButton* botonElegirLogo() const { return _elegir; }
    QPushButton* botonQuitarLogo() const { return _quitar; }
    bool dosColumnas() const { return _dosColumnas; }

    // "Elegir Logo": the picked image shrunk and stored as this business's logo.
    void elegirLogo();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void actualizar();
    void colocar(bool dosColumnas);

    ImpresorasServicios _s;
    bool _dosColumnas = false;
    bool _colocada = false;
    QWidget* _ajustes = nullptr;
    QWidget* _vista = nullptr;
    QScrollArea* _izquierda = nullptr;
    QScrollArea* _derecha = nullptr;
    QWidget* _divisor = nullptr;
    QVBoxLayout* _bajoAjustes = nullptr;
    QWidget* _filaLogo = nullptr;
    QLabel* _miniatura = nullptr;
    QPushButton* _elegir = nullptr;
    QPushButton* _quitar = nullptr;
    std::vector<ToggleSwitch*> _switches;
    TicketPreviewWidget* _preview = nullptr;
};

} // namespace korvel::ui
