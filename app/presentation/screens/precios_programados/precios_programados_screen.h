#pragma once

#include "app/presentation/screens/precios_programados/crear_editar_regla_dialog.h"
#include "app/presentation/screens/precios_programados/regla_precio_card.h"
#include "app/presentation/widgets/rejilla_pintada.h"

#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;
class QStackedWidget;

namespace korvel::ui {

class IconBtn;
class ProfileProvider;

struct PreciosProgramadosServicios {
    ReglaEditorServicios editor;
    std::shared_ptr<ProfileProvider> perfil;
    // Opens the side drawer (the narrow layout's menu button); empty: the home screen's drawer around it.
    std::function<void(QWidget*)> abrirMenu;
};

// The owner's scheduled price rules as painted cards (a grid from 750 wide, a list below): switch them, delete them
// after a confirmation, and create or edit them in the rule editor. Everything comes from the rules' state
// holder; on opening it loads the rules and the catalogue the editor's tree shows.
class PreciosProgramadosScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnchoAmplio = 750;

    explicit PreciosProgramadosScreen(PreciosProgramadosServicios servicios, QWidget* parent = nullptr);

    bool amplia() const { return _amplia; }
    RejillaPintada* rejilla() const { return _rejilla; }
    const ModeloTarjetas<domain::ReglaPrecioProgramado, VistaRegla>* modelo() const { return _modelo; }
    // Opens the editor for a new rule (none) or for `regla`.
    CrearEditarReglaDialog* abrirEditor(const std::optional<domain::ReglaPrecioProgramado>& regla);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void reconstruir();
    void tocada(int fila, const QPoint& enTarjeta);
    void confirmarEliminar(const domain::ReglaPrecioProgramado& regla);
    void recargar();
    void ajustarDisposicion();
    QString idNegocio() const;

    PreciosProgramadosServicios _s;
    bool _amplia = false;
    IconBtn* _menu;
    IconBtn* _volver;
    QStackedWidget* _cuerpo;
    QWidget* _cargando;
    QWidget* _vacio;
    RejillaPintada* _rejilla;
    ModeloTarjetas<domain::ReglaPrecioProgramado, VistaRegla>* _modelo;
    QPushButton* _flotante;
};

} // namespace korvel::ui
