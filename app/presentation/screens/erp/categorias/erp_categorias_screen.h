#pragma once

#include "app/domain/entities/erp/erp_categoria.h"
#include "app/presentation/widgets/pantalla_lista_consola.h"

#include <QPointer>

#include <array>
#include <optional>

class QComboBox;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace korvel::ui {
class ErpProvider;
class ProfileProvider;
} // namespace korvel::ui

namespace korvel::ui::erp {

class CategoriasGrid;

// The ledger's categories in two tabs, "GASTOS (<n>)" and "INGRESOS (<n>)", optionally for one group (the bar
// "Centro de Costo:" changes it when the ledger has groups): a tap edits a category, holding it deletes it (a
// system category never), the add buttons open the form for a new one of the open tab's kind in the filtered
// group. It only listens to the ledger; it never loads it.
class ErpCategoriasScreen : public PantallaListaConsola {
    Q_OBJECT
public:
    ErpCategoriasScreen(ErpProvider* erp, const ProfileProvider* perfil, std::optional<QString> idGrupo = {},
                        QWidget* parent = nullptr);

    // 0 GASTOS, 1 INGRESOS.
    void setPestana(int indice);
    int pestana() const { return _pestana; }
    const std::optional<QString>& filtroGrupo() const { return _filtro; }
    void abrirModalCategoria(const std::optional<domain::ErpCategoria>& categoria = {});
    void confirmarEliminarCategoria(const domain::ErpCategoria& categoria);

    QPushButton* botonPestana(int indice) const { return _pestanas[static_cast<std::size_t>(indice)]; }
    CategoriasGrid* grid(int indice) const { return _grids[static_cast<std::size_t>(indice)]; }
    // Null while the ledger has no groups.
    QComboBox* selectorGrupo() const { return _selector; }
    QToolButton* botonAnadir() const { return _anadir; }
    QToolButton* botonAnadirBarra() const { return _anadirBarra; }

protected:
    // It only listens to the ledger.
    void recargar() override {}

private:
    void refrescar();
    void refrescarSelector();

    QPointer<ErpProvider> _erp;
    QPointer<const ProfileProvider> _perfil;
    std::optional<QString> _filtro;
    int _pestana = 0;
    std::array<QPushButton*, 2> _pestanas{};
    std::array<CategoriasGrid*, 2> _grids{};
    QWidget* _barraGrupo = nullptr;
    QComboBox* _selector = nullptr;
    QStackedWidget* _paginas = nullptr;
    QToolButton* _anadir = nullptr;
    QToolButton* _anadirBarra = nullptr;
    // The group ids the selector lists, to rebuild it only when they change.
    QStringList _gruposListados;
};

} // namespace korvel::ui::erp
