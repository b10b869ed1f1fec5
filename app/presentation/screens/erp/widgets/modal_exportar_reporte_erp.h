#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace korvel::ui {
class BottomSheet;
} // namespace korvel::ui

namespace korvel::ui::erp {

// The ledger's export dialog for the active period and group, optionally narrowed to one category. Until the
// exports land its content is a labelled placeholder that names what it will export.
class ModalExportarReporteErp : public QWidget {
    Q_OBJECT
public:
    ModalExportarReporteErp(std::optional<QString> idCategoriaFiltro, std::optional<QString> nombreCategoriaFiltro,
                            QWidget* parent = nullptr);
    // A dialog at most 460 wide from 750 px, else a sheet; ends when it closes.
    static BottomSheet* show(QWidget* contexto, std::optional<QString> idCategoriaFiltro = {},
                             std::optional<QString> nombreCategoriaFiltro = {});

    const std::optional<QString>& idCategoriaFiltro() const { return _idCategoria; }
    const std::optional<QString>& nombreCategoriaFiltro() const { return _nombreCategoria; }

private:
    std::optional<QString> _idCategoria;
    std::optional<QString> _nombreCategoria;
};

} // namespace korvel::ui::erp
