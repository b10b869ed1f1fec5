#pragma once

#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/enums/erp_motivo_merma.h"
#include "app/presentation/screens/erp/mermas/mermas_servicios.h"

#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QComboBox;
class QCompleter;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace korvel::ui {
class BottomSheet;
class RuedaCarga;
class ToggleSwitch;
} // namespace korvel::ui

namespace korvel::ui::erp {

class ProductosSugeridosModel;

// The form that records one loss (ModalRegistrarMerma): a catalogue product and variant, the quantity and unit
// cost, the reason, the cost centre, whether the units leave the stock, and notes. The record's id is made when
// the form opens, so every retry of the same form is the same record for the backend.
class ModalRegistrarMerma : public QWidget {
    Q_OBJECT
public:
    explicit ModalRegistrarMerma(const MermasServicios& servicios, QWidget* parent = nullptr);

    // A dialog at most 520 wide from a 750 px window, else a bottom sheet.
    static BottomSheet* show(QWidget* contexto, const MermasServicios& servicios);

    // Values read from the fields: "," as "."; not a number counts as 0. The total is quantity × cost to the
    // centavo.
    double cantidad() const;
    double costo() const;
    double totalPerdida() const;

    const QString& idMerma() const { return _idMerma; }
    const std::optional<domain::Producto>& productoSeleccionado() const { return _producto; }
    std::optional<QString> idVarianteSeleccionada() const;
    domain::ErpMotivoMerma motivo() const { return _motivo; }
    std::optional<QString> idGrupo() const;
    bool descontarStock() const;
    bool guardando() const { return _guardando; }
    bool cargandoProductos() const { return _cargandoProductos; }

    QLineEdit* busqueda() const { return _busqueda; }
    QCompleter* completer() const { return _completer; }
    ProductosSugeridosModel* sugerencias() const { return _sugerencias; }
    QLabel* infoStock() const { return _infoStock; }
    QComboBox* variantes() const { return _variantes; }
    QLineEdit* campoCantidad() const { return _cantidad; }
    QLineEdit* campoCosto() const { return _costo; }
    QLabel* errorCantidad() const { return _errorCantidad; }
    QLabel* errorCosto() const { return _errorCosto; }
    QLabel* sufijoCantidad() const { return _sufijo; }
    QPushButton* botonCalculadora() const { return _calc; }
    QPushButton* chipMotivo(domain::ErpMotivoMerma motivo) const { return _chips[static_cast<std::size_t>(motivo)]; }
    QComboBox* grupos() const { return _grupos; }
    ToggleSwitch* interruptorStock() const { return _descontar; }
    QPlainTextEdit* notas() const { return _notas; }
    QLabel* total() const { return _total; }
    QPushButton* botonGuardar() const { return _guardar; }

    // Chooses the suggestion in `fila` of the current suggestions.
    void elegirSugerencia(int fila);
    // The products as loaded (the inactive ones are dropped here).
    void ponerProductos(const std::vector<domain::Producto>& productos);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cargarProductos();
    void elegirProducto(const domain::Producto& producto);
    void setMotivo(domain::ErpMotivoMerma motivo);
    void rellenarGrupos();
    void actualizarTotal();
    void abrirCalculadora();
    bool validar();
    void guardarMerma();
    void setGuardando(bool guardando);

    MermasServicios _servicios;
    QString _idMerma;
    bool _iniciado = false;
    bool _cargandoProductos = true;
    bool _guardando = false;
    std::optional<domain::Producto> _producto;
    domain::ErpMotivoMerma _motivo = domain::ErpMotivoMerma::caducidad;
    std::optional<QString> _grupoElegido;

    QProgressBar* _progreso = nullptr;
    QLineEdit* _busqueda = nullptr;
    QAction* _marca = nullptr;
    QCompleter* _completer = nullptr;
    ProductosSugeridosModel* _sugerencias = nullptr;
    QLabel* _infoStock = nullptr;
    QWidget* _filaVariante = nullptr;
    QComboBox* _variantes = nullptr;
    QLineEdit* _cantidad = nullptr;
    QLabel* _sufijo = nullptr;
    QLineEdit* _costo = nullptr;
    QLabel* _errorCantidad = nullptr;
    QLabel* _errorCosto = nullptr;
    QPushButton* _calc = nullptr;
    std::array<QPushButton*, 6> _chips{};
    QComboBox* _grupos = nullptr;
    ToggleSwitch* _descontar = nullptr;
    QPlainTextEdit* _notas = nullptr;
    QLabel* _total = nullptr;
    QPushButton* _guardar = nullptr;
    RuedaCarga* _rueda = nullptr;
};

} // namespace korvel::ui::erp
