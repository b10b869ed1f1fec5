#pragma once

#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLabel;

namespace korvel::ui {
class BottomSheet;
class ErpProvider;
} // namespace korvel::ui

namespace korvel::ui::erp {

// The app-bar title of the console's screens: the selected group's icon, its name ("Total" for the consolidated
// view or a group no longer loaded) with a drop-down mark, and its balance; a tap opens the selector.
class ErpGroupSelectorTitle : public QPushButton {
    Q_OBJECT
public:
    explicit ErpGroupSelectorTitle(ErpProvider* erp, QWidget* parent = nullptr);

    QString nombre() const;
    QString balance() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    void refrescar();

    QPointer<ErpProvider> _erp;
    QLabel* _icono;
    QLabel* _nombre;
    QLabel* _balance;
};

// One tile of the selector: the icon in a tinted circle, the title, the balance and the three method figures
// ("Efectivo", "Transf.", "Tarjeta"); selected tiles are tinted and bordered with a check mark.
class TileGrupo : public QPushButton {
    Q_OBJECT
public:
    TileGrupo(const QString& titulo, const QString& balance, const std::vector<std::pair<QString, double>>& metodos,
              const QString& icono, const QColor& color, bool seleccionado, QWidget* parent = nullptr);

    bool seleccionado() const { return _seleccionado; }
    QString titulo() const;
    QString balance() const;
    // "Efectivo: $10.50", "Transf.: $60.00", "Tarjeta: $0.00".
    QStringList metodos() const;

    // The tile's content decides its size (a button's own hint knows only its text).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override;

private:
    bool _seleccionado;
};

// The selector of the ledger's group: "Total Consolidado", then under "CENTROS DE COSTO" one tile per loaded
// group (or the notice "No tienes unidades configuradas todavía."), and "Administrar Cuentas y Grupos". A tile
// selects its group through ErpProvider::seleccionarGrupo and closes the selector.
class ModalSelectorGrupo : public QWidget {
    Q_OBJECT
public:
    // `administrar` opens the groups screen after the selector closed.
    ModalSelectorGrupo(ErpProvider* erp, std::function<void()> administrar, QWidget* parent = nullptr);

    // A dialog at most 480 wide from a 750 px window, else a bottom sheet.
    static BottomSheet* show(QWidget* contexto, ErpProvider* erp, std::function<void()> administrar = {});

    std::vector<TileGrupo*> tiles() const;

private:
    void elegir(const std::optional<QString>& idGrupo);

    QPointer<ErpProvider> _erp;
    std::function<void()> _administrar;
};

} // namespace korvel::ui::erp
