#pragma once

#include "app/core/theme/material_icon.h"
#include "app/domain/enums/user_role.h"
#include "app/presentation/screens/ajustes/acerca_de_card.h"
#include "app/presentation/screens/ajustes/ajustes_registro.h"
#include "app/presentation/screens/ajustes/ajustes_vista.h"
#include "app/presentation/screens/ajustes/cuenta_cards.h"
#include "app/presentation/screens/ajustes/delete_account_card.h"
#include "app/presentation/screens/ajustes/windows_startup_card.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace korvel::ui {

class SettingsProvider;

// What the settings hub shows and calls; it has no backend access of its own.
struct AjustesServicios {
    std::shared_ptr<SettingsProvider> ajustes;
    // Who works on the device; the hub follows every `changed()` of `avisosRol`.
    std::function<std::optional<domain::UserRole>()> rolOperador;
    std::function<std::optional<domain::UserRole>()> rolPerfil;
    std::vector<QObject*> avisosRol;
    std::function<std::optional<QString>()> idNegocio;
    // The staff view's first-frame refresh; neither is awaited.
    std::function<void(const QString& idNegocio)> refrescarModulos;
    std::function<void()> sincronizarImpresoras;
    RegistroAjustes::Fabrica abrirModulos;
    RegistroAjustes::Fabrica abrirQrMesas;
    std::shared_ptr<RegistroAjustes> registro;
    WindowsStartupCard::Servicio inicioWindows;
    AcercaDeCard::Servicios acercaDe;
    FuenteCuenta cuenta;
    DeleteAccountCard::Servicios eliminarCuenta;
    std::function<void(QWidget* sobre)> abrirDiagnostico;
};

// "Ajustes": the device's settings and the entries to the business-wide configuration screens. Administrators
// get every section; every other role, and no role, the staff view (display and this device's printing).
class AjustesScreen : public QWidget {
    Q_OBJECT

public:
    explicit AjustesScreen(AjustesServicios servicios, QWidget* parent = nullptr);

    VistaAjustes vista() const { return _vista; }

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void alCambiarRol();

private:
    VistaAjustes vistaActual() const;
    void construir();
    QWidget* pieza(PiezaAjustes pieza);
    QWidget* filaQueAbre(const QString& id, core::MaterialIcon icono, const QString& titulo, const QString& subtitulo,
                         RegistroAjustes::Fabrica abrir);
    void refrescarInfoOperativaSiAplica();

    AjustesServicios _s;
    VistaAjustes _vista = VistaAjustes::personal;
    QVBoxLayout* _columna = nullptr;
    QPointer<QWidget> _contenido;
    bool _primerCuadro = true;
};

// The page a row opens while the feature behind it is not there yet.
QWidget* paginaPendienteAjustes(const QString& titulo);

} // namespace korvel::ui
