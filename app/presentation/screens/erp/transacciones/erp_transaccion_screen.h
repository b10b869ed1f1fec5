#pragma once

#include "app/presentation/screens/erp/consola/registro_consola_erp.h"
#include "app/presentation/screens/erp/transacciones/formulario_transaccion.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QHBoxLayout;

namespace korvel::data {
class ComprobantesErpStore;
}
namespace korvel::platform {
class FileDialogService;
}

namespace korvel::ui {
class ErpConfiguracionProvider;
class ErpProvider;
class ProfileProvider;
class ProveedoresProvider;
class RuedaCarga;
} // namespace korvel::ui

namespace korvel::ui::erp {

class ErpComprobantesPicker;
class ErpEtiquetasSelector;
class TileCategoria;

// What the transaction form reads and calls. `configuracion` and `perfil` may be null.
struct ServiciosTransaccion {
    std::shared_ptr<ErpProvider> erp;
    std::shared_ptr<ErpConfiguracionProvider> configuracion;
    std::shared_ptr<ProfileProvider> perfil;
    std::shared_ptr<RegistroConsolaErp> registro;
    std::shared_ptr<data::ComprobantesErpStore> comprobantes;
    std::shared_ptr<platform::FileDialogService> archivos;
    // May be null: the suppliers, loaded when the form opens.
    std::shared_ptr<ProveedoresProvider> proveedores;
};

// The ledger's entry form, a page pushed over the console: one income or expense of the business, new or
// edited, with its amount (typed or from the calculator), category and subcategory, the account it is booked
// to (a group, the head office or a split), date, method, tags, comment and receipt photos. It saves through
// the ledger's state holder and closes; a failed save keeps everything typed.
class ErpTransaccionScreen : public QWidget {
    Q_OBJECT
public:
    ErpTransaccionScreen(ServiciosTransaccion servicios, const AperturaTransaccion& apertura,
                         QWidget* parent = nullptr);
    ~ErpTransaccionScreen() override;

    const FormularioTransaccion& formulario() const { return _form; }
    bool guardando() const { return _guardando; }
    // The business the entry belongs to: the profile's active one, else the ledger's.
    QString idNegocio() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* construirBarra();
    QWidget* construirCuerpo();
    QWidget* seccionMonto();
    QWidget* seccionFechas();
    QWidget* seccionMetodos();
    void refrescar();
    void refrescarCategorias();
    void refrescarSubcategorias();
    void ajustarAncho();
    void abrirCalculadora();
    void abrirSelectorCuenta();
    void abrirReparto();
    void abrirFormularioCategoria(bool subcategoria);
    void seleccionarFechaCalendario();
    void guardarTransaccion();
    void ponerGuardando(bool guardando);
    void cerrar();

    ServiciosTransaccion _s;
    FormularioTransaccion _form;
    bool _guardando = false;

    QLabel* _titulo = nullptr;
    QPushButton* _chipCuenta = nullptr;
    QLabel* _iconoCuenta = nullptr;
    QLabel* _textoCuenta = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _columna = nullptr;
    QLineEdit* _monto = nullptr;
    QWidget* _rejilla = nullptr;
    QWidget* _seccionSub = nullptr;
    QLabel* _tituloSub = nullptr;
    QHBoxLayout* _chipsSub = nullptr;
    std::vector<QPushButton*> _fechas;
    std::vector<QPushButton*> _metodos;
    ErpEtiquetasSelector* _etiquetas = nullptr;
    QLineEdit* _comentario = nullptr;
    ErpComprobantesPicker* _comprobantes = nullptr;
    QPushButton* _guardar = nullptr;
    RuedaCarga* _rueda = nullptr;

    // What the grid and the chips were last built from, so a keystroke rebuilds nothing.
    QStringList _firmaCategorias;
    std::vector<std::pair<QString, TileCategoria*>> _tiles;
    QString _firmaSub;
    std::vector<std::pair<QString, QPushButton*>> _chipsSubPorId;
};

} // namespace korvel::ui::erp
