#pragma once

#include "app/core/json/json.h"

#include <QDialog>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace korvel::platform {
class BackendClient;
}

namespace korvel::ui {

class ProfileProvider;

// "Administrador de Empleados" of a delivery fleet: its drivers (approval, the cash they hold, the cash cut)
// and its counter operators (switch, linking QR, creation). Reads and writes the fleet's tables directly.
class FlotillaEmpleadosView : public QWidget {
    Q_OBJECT
public:
    struct Servicios {
        std::shared_ptr<platform::BackendClient> backend;
        std::shared_ptr<ProfileProvider> perfil;
        // The administrator's user id when no profile is loaded.
        std::function<std::optional<QString>()> usuarioActual;
        // The side drawer, where the view is the page a fleet lands on; empty: no menu button.
        std::function<void()> abrirMenu;
    };

    explicit FlotillaEmpleadosView(Servicios servicios, QWidget* parent = nullptr);

    void cargar();
    bool cargando() const { return _cargando; }
    const std::optional<QString>& idFlotilla() const { return _idFlotilla; }
    const std::vector<core::json::Json>& repartidores() const { return _repartidores; }
    const std::vector<core::json::Json>& operadores() const { return _operadores; }
    QLabel* total() const { return _total; }
    QLineEdit* busqueda() const { return _busqueda; }
    QPushButton* chip(const QString& filtro) const;
    QPushButton* nuevoOperador() const { return _nuevo; }
    // The cards shown, by row id.
    QWidget* tarjeta(const QString& id) const;

    // The cut of one driver; the dialog it opens (for tests).
    QDialog* abrirCorte(const core::json::Json& repartidor);
    QDialog* abrirNuevoOperador();

signals:
    void cargado();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redibujar();
    QWidget* tarjetaRepartidor(const core::json::Json& r);
    QWidget* tarjetaOperador(const core::json::Json& o);
    void escribir(std::function<void(platform::BackendClient&)> escritura, const QString& prefijoError);
    void mostrarQr(const QString& nombre, const QString& token);

    Servicios _s;
    std::optional<QString> _idFlotilla;
    std::vector<core::json::Json> _repartidores;
    std::vector<core::json::Json> _operadores;
    bool _cargando = false;
    QString _filtro = QStringLiteral("todos");

    QLabel* _total = nullptr;
    QLineEdit* _busqueda = nullptr;
    std::vector<std::pair<QString, QPushButton*>> _chips;
    QWidget* _progreso = nullptr;
    QWidget* _cuerpo = nullptr;
    QVBoxLayout* _lista = nullptr;
    QPushButton* _nuevo = nullptr;
};

} // namespace korvel::ui
