#pragma once

#include "app/domain/entities/erp/grupo_negocio.h"
#include "app/presentation/screens/erp/grupos/filtro_catalogo_grupo.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace korvel::ui {
class BottomSheet;
class CatalogoProvider;
class ErpProvider;
class ToggleSwitch;
} // namespace korvel::ui

namespace korvel::ui::erp {

class SeccionCatalogoGrupo;

// Links a business group to part of the sales catalogue: the whole menu, or chosen categories and products, stored
// as the group's catalogue filter when "Guardar Asignación de Productos" is pressed. Sections are painted, one
// widget per category; a category's product rows exist only while it is open.
class GrupoCatalogoFilterSheet : public QWidget {
    Q_OBJECT
public:
    GrupoCatalogoFilterSheet(ErpProvider* erp, CatalogoProvider* catalogo, domain::GrupoNegocio grupo,
                             QWidget* parent = nullptr);
    // A dialog at most 560 × 720 from a 750 px window, else a bottom sheet of 88 % of the height. `alCerrar` runs
    // once it has closed, saved or not.
    static BottomSheet* show(QWidget* contexto, ErpProvider* erp, CatalogoProvider* catalogo,
                             domain::GrupoNegocio grupo, std::function<void()> alCerrar = {});

    // The dialog takes its full height whatever its wrapped texts would ask for, so an opened section has room.
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

    const FiltroCatalogoGrupo& filtro() const { return _filtro; }
    const IndiceCatalogoGrupo& indice() const { return _indice; }
    bool todoSeleccionado() const { return _todo; }
    bool guardando() const { return _guardando; }
    const std::vector<SeccionCatalogoGrupo*>& secciones() const { return _secciones; }

    // From a section: its switch, or one of its product rows.
    void ponerCategoria(int seccion, bool si);
    void ponerProducto(int seccion, int producto, bool si);

private:
    void reconstruirCatalogo();
    void refrescar();
    void guardar();
    void ponerGuardando(bool si);

    QPointer<ErpProvider> _erp;
    QPointer<CatalogoProvider> _catalogo;
    domain::GrupoNegocio _grupo;
    FiltroCatalogoGrupo _filtro;
    IndiceCatalogoGrupo _indice;
    bool _todo = false;
    bool _guardando = false;
    ToggleSwitch* _interruptorTodo = nullptr;
    QLabel* _lineaTodo = nullptr;
    QLabel* _sinCategorias = nullptr;
    QWidget* _lista = nullptr;
    QVBoxLayout* _columnaSecciones = nullptr;
    std::vector<SeccionCatalogoGrupo*> _secciones;
    QPushButton* _guardar = nullptr;
};

// One category of the sheet: a title row (open arrow, name, "<selected>/<total>" badge, switch) and, while open, one
// row per product with its switch, or "Sin productos en esta categoría".
class SeccionCatalogoGrupo : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAltoTitulo = 56;
    static constexpr int kAltoFila = 48;

    SeccionCatalogoGrupo(GrupoCatalogoFilterSheet* hoja, int seccion, QWidget* parent = nullptr);

    bool abierta() const { return _abierta; }
    void setAbierta(bool si);
    const QString& idCategoria() const;
    // Where a user taps: the category's switch, the title row, a product row (position in the category).
    QRect rectInterruptor() const;
    QRect rectTitulo() const;
    QRect rectFila(int i) const;
    // What the title row shows.
    QString insignia() const;
    bool encendida() const;
    bool productoEncendido(int i) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int filas() const;

    GrupoCatalogoFilterSheet* _hoja;
    int _seccion;
    bool _abierta = false;
};

} // namespace korvel::ui::erp
