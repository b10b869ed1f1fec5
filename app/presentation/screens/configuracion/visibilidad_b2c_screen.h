#pragma once

#include "app/presentation/screens/configuracion/widgets/disponibilidad_b2c_dialog.h"

#include <QFuture>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace korvel::ui {

class B2cAnticiposReservasCard;
class B2cCatalogoPanel;
class B2cEntregasEnvioCard;
class B2cPagosTransferenciaCard;
class B2cReservasMesaCard;
class ModulosProvider;
class NegocioProvider;
class ProfileProvider;
class SettingsProvider;
class ToggleSwitch;
class VisibilidadB2cProvider;

struct VisibilidadB2cServicios {
    std::shared_ptr<VisibilidadB2cProvider> visibilidad;
    std::shared_ptr<NegocioProvider> negocio;
    std::shared_ptr<ProfileProvider> perfil;
    std::shared_ptr<ModulosProvider> modulos;
    std::shared_ptr<SettingsProvider> settings;
    // Opens the opening hours over the given widget.
    std::function<void(QWidget*)> abrirHorarios;
    // The availability dialog's time picker; empty: the 12-hour picker.
    DisponibilidadB2cDialog::ElegirHora elegirHora;
};

// "App Korvel": how the business shows in the consumer app. The master switch, the catalogue publishing
// panel and the order settings cards; wide (from 750) with a selector between catalogue and settings, narrow
// as four tabs. The one place where a failed change of the switch or the panel is reported.
class VisibilidadB2cScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnchoMinimoAmplio = 750;

    explicit VisibilidadB2cScreen(VisibilidadB2cServicios servicios, QWidget* parent = nullptr);
    ~VisibilidadB2cScreen() override;

    const std::optional<QString>& idNegocio() const { return _idNegocio; }
    // Whether the wide layout is shown (none before the catalogue has loaded).
    std::optional<bool> amplio() const { return _amplio; }
    B2cCatalogoPanel* panel() const { return _panel; }

    // Runs `accion`; when it fails and the screen is still there, "No se pudo guardar el cambio. Intenta de nuevo.".
    void reportarFallo(std::function<QFuture<void>()> accion);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::optional<QString> resolverIdNegocio() const;
    void alCambiarVisibilidad();
    void alCambiarNegocio();
    void construirCuerpo();
    QWidget* cabeceraMaestra(bool amplio);
    QWidget* vistaConfiguracion(bool amplio, int pagina);
    void pintarCabecera();
    void cambiarMaestro(bool publicado);

    VisibilidadB2cServicios _s;
    std::optional<QString> _idNegocio;
    std::optional<bool> _amplio;
    int _vistaEscritorio = 0;
    bool _cargaPedida = false;
    int _estadoMostrado = -1;
    QVBoxLayout* _raiz = nullptr;
    QWidget* _cuerpo = nullptr;
    QWidget* _banda = nullptr;
    ToggleSwitch* _maestro = nullptr;
    QLabel* _iconoBanda = nullptr;
    QLabel* _chipDomicilio = nullptr;
    QLabel* _chipRecoger = nullptr;
    QLabel* _chipTransferencia = nullptr;
    B2cCatalogoPanel* _panel = nullptr;
    B2cEntregasEnvioCard* _entregas = nullptr;
    B2cPagosTransferenciaCard* _pagos = nullptr;
    B2cAnticiposReservasCard* _anticipos = nullptr;
    B2cReservasMesaCard* _mesas = nullptr;
    QString _idTarjetas;
};

} // namespace korvel::ui
