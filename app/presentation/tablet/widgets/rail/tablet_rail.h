#pragma once

#include "app/presentation/navigation/pos_nav_items.h"

#include <QAbstractButton>
#include <QFont>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPropertyAnimation;
class QVBoxLayout;

namespace korvel::data {
class RtdbSignalsService;
}

namespace korvel::ui {

class HorariosProvider;
class NegocioProvider;

// What the rail shows besides its selection: read by the shell from its state holders at each rebuild.
struct RailDatos {
    std::vector<PosNavItem> entradas;
    bool admin = false;
    QString idNegocio;
    QString nombreNegocio; // "Korvel" when empty
    QString urlPortada;
    QString urlLogo;
    int pedidosHoy = 0;
    double ventasHoy = 0;
    bool cargandoResumen = false; // the summary's first load runs: its refresh icon turns
    // Footer
    QString nombreOperador; // "Usuario" when empty
    QString rolEtiqueta;
    QString lugar;
    std::shared_ptr<data::RtdbSignalsService> realtime;
    std::shared_ptr<NegocioProvider> negocio;   // the demand light; none hides it
    std::shared_ptr<HorariosProvider> horarios; // the light's open-in-app state
};

// One entry of the rail: glyph, label when expanded, selection highlight and the orders badge.
class RailTile : public QAbstractButton {
    Q_OBJECT
public:
    RailTile(const PosNavItem& item, bool selected, bool expanded, std::optional<int> badge, QWidget* parent = nullptr);
    const PosNavItem& item() const { return _item; }
    bool isSelected() const { return _selected; }
    void setSelected(bool selected);
    // The badge text as drawn ("", "7", "99+").
    QString badgeText() const;
    QSize sizeHint() const override;
    // False when the expanded tile cannot show its whole label, even on two lines.
    bool etiquetaCompleta() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Etiqueta {
        QFont fuente;
        QStringList lineas;
        bool completa;
    };
    Etiqueta etiqueta(int ancho) const;

    PosNavItem _item;
    bool _selected;
    bool _expanded;
    std::optional<int> _badge;
};

// The dark navigation column of the tablet shell. Its width follows `expanded` (pinned or hovered) with a
// 260 ms animation; the content is laid out at the target width at once and clipped meanwhile.
class TabletRail : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int railWidth READ railWidth WRITE setRailWidth)
public:
    explicit TabletRail(QWidget* parent = nullptr);

    void setDatos(const RailDatos& datos);
    // The shell's selection, overlay (none highlighted while set) and effective pin.
    void setEstado(const QString& selectedKey, bool overlay, bool pinned);

    bool isExpanded() const { return _pinned || _hovering; }
    bool isHovering() const { return _hovering; }
    int targetWidth() const;
    int railWidth() const { return _width; }
    void setRailWidth(int width);
    QStringList entryIds() const;
    RailTile* tile(const QString& key) const;

signals:
    void selected(const QString& key);
    void openPerfil();
    void pinChanged(bool pinned);
    void operadorTapped();
    // The shift summary's refresh button (administrators, expanded rail).
    void resumenRefrescar();
    // The width changed (animation step); the shell moves the overlay.
    void widthChanged(int width);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void animateTo(int width);
    QWidget* makeHeader(bool expanded);
    int alturaSemaforo();

    // The expanded header: its 104 card and 8 below.
    static constexpr int kAlturaCabecera = 112;
    QWidget* makeFooter(bool expanded);

    RailDatos _datos;
    QString _selectedKey = QStringLiteral("pos");
    bool _overlay = false;
    bool _pinned = false;
    bool _hovering = false;
    bool _builtExpanded = false;
    bool _built = false;
    int _width = 76;
    int _alturaSemaforo = -1;
    QWidget* _content = nullptr;
    QPropertyAnimation* _animation = nullptr;
};

} // namespace korvel::ui
