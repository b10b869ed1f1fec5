#pragma once

#include "app/presentation/screens/erp/ajustes/servicios_ajustes_erp.h"

#include <QWidget>

class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace korvel::ui {
class RuedaCarga;
}

namespace korvel::ui::erp {

class SeccionSeguridadPin;
class SeccionPreferenciasContables;
class SeccionProrrateoPredeterminado;
class SeccionAlertasNotificaciones;

// "Ajustes del ERP": loads the signed-in profile's business settings when first shown (and on the reload button
// or a pull), and stacks the PIN, accounting, split template and alerts sections.
class ErpAjustesScreen : public QWidget {
    Q_OBJECT
public:
    explicit ErpAjustesScreen(ServiciosAjustesErp servicios, QWidget* parent = nullptr);

    void recargar();

    SeccionProrrateoPredeterminado* prorrateo() const { return _prorrateo; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refrescar();

    ServiciosAjustesErp _s;
    bool _cargado = false;
    QToolButton* _recargar = nullptr;
    RuedaCarga* _ruedaBarra = nullptr;
    QStackedWidget* _cuerpo = nullptr;
    QScrollArea* _lista = nullptr;
    SeccionProrrateoPredeterminado* _prorrateo = nullptr;
};

} // namespace korvel::ui::erp
