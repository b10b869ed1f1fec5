#pragma once

#include "app/domain/entities/negocio/negocio.h"
#include "app/domain/enums/user_role.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QLabel;
class QVBoxLayout;

namespace korvel::ui {

class PrintersProvider;

// The branches whose name holds the query, accents, ñ and case folded; all of them for a blank query.
std::vector<domain::Negocio> filtrarSucursales(const std::vector<domain::Negocio>& sucursales, const QString& query);

// The searchable branch list of the branch sheet. The active branch is highlighted and inert; a tap on
// another emits its id.
class RailSucursalSearchList : public QWidget {
    Q_OBJECT
public:
    RailSucursalSearchList(std::vector<domain::Negocio> sucursales, std::optional<QString> idActivo,
                           QWidget* parent = nullptr);
    QLineEdit* campo() const { return _campo; }
    // The names listed now, in order.
    QStringList nombresVisibles() const;

signals:
    void elegida(const QString& idNegocio);

private:
    void refrescar();

    std::vector<domain::Negocio> _sucursales;
    std::optional<QString> _idActivo;
    QLineEdit* _campo = nullptr;
    QWidget* _lista = nullptr;
    QVBoxLayout* _listaLayout = nullptr;
};

// Which station this device works as; administrators pin it to a cash, kitchen or kiosk station, or leave it
// free. Nothing shows when the business has no stations and nothing is pinned.
class RailEstacionDispositivoSection : public QWidget {
    Q_OBJECT
public:
    RailEstacionDispositivoSection(std::shared_ptr<PrintersProvider> printers, bool esAdmin,
                                   std::function<void()> onChanged, QWidget* parent = nullptr);
    // "KDS: Parrilla", "Caja: Caja 1", "Terminal Móvil (Libre)"...
    QString estacionActual() const;

private:
    void refrescar();

    std::shared_ptr<PrintersProvider> _printers;
    bool _esAdmin;
    std::function<void()> _onChanged;
    QWidget* _cuerpo = nullptr;
};

// What the branch and session sheet needs; every action is the shell's.
struct OpcionesSucursal {
    std::vector<domain::Negocio> sucursales;
    std::optional<QString> idActivo;
    bool esAdmin = false;                // acting role admin or super_admin
    bool puedeRegistrarSucursal = false; // the profile's own role admin or super_admin
    bool esSuperAdminPerfil = false;
    bool variosRoles = false;
    QString rolActualEtiqueta;
    std::shared_ptr<PrintersProvider> printers;
    std::function<void(const QString& idNegocio)> cambiarSucursal;
    std::function<void(bool nuevoNegocio)> abrirRegistro;
    std::function<void()> cambiarRol;
    std::function<void()> relevoTurno;
    std::function<void()> cerrarSesion; // after the confirmation
};

// Opens the branch and session sheet over `anchor`'s window. Returns the sheet's content.
QWidget* mostrarOpcionesSucursalRail(QWidget* anchor, const OpcionesSucursal& opciones);

} // namespace korvel::ui
