#pragma once

#include "app/core/utils/erp_icon_helper.h"
#include "app/domain/entities/erp/proveedor.h"
#include "app/presentation/screens/erp/proveedores/proveedores_servicios.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace korvel::ui {
class BottomSheet;
}

namespace korvel::ui::erp {

class DiscoColor;

// The colours and icon keys a supplier may take, in the form's order.
inline constexpr std::array<const char*, 16> kIconosProveedor = {
    "truck", "store",  "shopping-bag", "utensils", "coffee",  "glass-water", "tool",     "wrench",
    "zap",   "shield", "sparkles",     "laptop",   "receipt", "users",       "landmark", "handshake"};
// The form's colour for a new supplier (the blue of the colour choices).
inline constexpr const char* kColorProveedorNuevo = core::kColoresErp[1];

// Creates or edits a supplier: its name, contact data, credit days, notes, and the colour and icon it and its ledger
// category carry. Saves through the suppliers' holder; a failed save keeps everything typed.
class ModalProveedorForm : public QWidget {
    Q_OBJECT
public:
    using AlCerrar = std::function<void(std::optional<domain::Proveedor>)>;

    ModalProveedorForm(ProveedoresServicios servicios, std::optional<domain::Proveedor> proveedor,
                       QWidget* parent = nullptr);
    // A dialog at most 520 wide from a 750 px window, else a sheet that may take the whole height. `alCerrar` gets
    // the saved supplier, or none when closed without saving.
    static BottomSheet* show(QWidget* contexto, const ProveedoresServicios& servicios,
                             std::optional<domain::Proveedor> proveedor = {}, AlCerrar alCerrar = {});

    const QString& colorSeleccionado() const { return _color; }
    const QString& iconoSeleccionado() const { return _icono; }
    bool guardando() const { return _guardando; }
    const std::vector<DiscoColor*>& discosColor() const { return _discos; }
    const std::vector<QToolButton*>& mosaicosIcono() const { return _mosaicos; }

private:
    void guardar();
    void terminar(const std::optional<domain::Proveedor>& guardado);
    void ponerGuardando(bool si);
    void refrescarSeleccion();
    QString textoBoton() const;

    ProveedoresServicios _s;
    std::optional<domain::Proveedor> _editado;
    // A new supplier's id, made when the form opens: a save pressed again after a failure writes the same one.
    QString _idAlta;
    std::shared_ptr<std::optional<domain::Proveedor>> _resultado;
    QString _color;
    QString _icono;
    bool _guardando = false;
    QLineEdit* _nombre;
    QLabel* _errorNombre;
    QLineEdit* _contacto;
    QLineEdit* _telefono;
    QLineEdit* _email;
    QLineEdit* _direccion;
    QLineEdit* _rfc;
    QLineEdit* _diasCredito;
    QPlainTextEdit* _notas;
    QLabel* _vistaPrevia;
    QPushButton* _boton;
    std::vector<DiscoColor*> _discos;
    std::vector<QToolButton*> _mosaicos;
};

} // namespace korvel::ui::erp
