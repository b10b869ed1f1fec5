#pragma once

#include "app/domain/entities/catalogo/producto.h"
#include "app/presentation/screens/catalogo/catalogo_precio_rapido.h"
#include "app/presentation/widgets/filtro_monto.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QToolButton;

namespace korvel::ui {

// What one product row keeps across rebuilds while quick price editing is on.
struct EstadoFilaRapida {
    domain::Producto producto;
    TextosPrecioRapido textos;
    bool guardando = false;
};

// A quick price input: 78 wide, right-aligned, "$" in front, a comma read as the decimal point; Enter saves.
CampoMonto* nuevoCampoPrecioRapido(const QString& hint = {});

// One product row in quick price editing: the base price (no variants) or each variant's price, and each
// package's prices, typed in place and saved with one press. The row writes what it types into its
// EstadoFilaRapida, so the texts outlive the widget.
class CatalogoProductoRow : public QWidget {
    Q_OBJECT
public:
    CatalogoProductoRow(EstadoFilaRapida* estado, const QString& categoria, QWidget* parent = nullptr);

    // The height the row needs for a product in quick editing.
    static int altoPara(const domain::Producto& producto);

    CampoMonto* campoBase() const { return _base; }
    CampoMonto* campoVariante(int i) const;
    CampoMonto* campoPaquete(int i) const;
    CampoMonto* campoPaqueteVariante(const QString& idPaquete, const QString& idVariante) const;
    QToolButton* botonGuardar() const { return _guardar; }
    // The field labels in order ("Grande", "Docena (12 pzas)", …).
    QStringList etiquetas() const;
    const EstadoFilaRapida& estado() const { return *_estado; }
    // Repaints the save button and the border after the state changed elsewhere.
    void actualizarEstado();

signals:
    void guardarPedido(const QString& idProducto);
    void tocada(const QString& idProducto);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CampoMonto* campo(const QString& texto, const QString& hint, std::function<void(const QString&)> alEditar);
    void agregarItem(QWidget* fila, const QString& etiqueta, CampoMonto* campo);

    EstadoFilaRapida* _estado;
    CampoMonto* _base = nullptr;
    std::vector<CampoMonto*> _variantes;
    std::vector<CampoMonto*> _paquetes;
    std::vector<std::pair<std::pair<QString, QString>, CampoMonto*>> _paquetesVariante;
    QStringList _etiquetas;
    QToolButton* _guardar;
    bool _pulsada = false;
};

} // namespace korvel::ui
