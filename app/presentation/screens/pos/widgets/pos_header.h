#pragma once

#include "app/core/theme/material_icon.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace korvel::ui {

class IconBtn;
class NotificationBadge;
class PosSearchBar;

// The top of the phone's selling screen: the menu, "PUNTO DE VENTA" over the table (a tap opens the table
// choice while one is offered), today's orders and the notifications, the product search with the scan
// button, and the shortcut cards for the categories and the favourites. It holds no state: every action is handed in.
class PosHeader : public QWidget {
    Q_OBJECT
public:
    struct Acciones {
        std::function<void()> menu;
        std::function<void()> mesa; // none: the table title is plain text
        std::function<void()> pedidos;
        std::function<void()> categorias;
        std::function<void()> favoritos;
        std::function<void()> notificaciones; // none: no notifications button
        std::function<void()> escanear;       // none: no scan button
        std::function<void(const QString&)> alBuscar;
        std::function<void()> alLimpiar;
    };
    PosHeader(Acciones acciones, int pedidosHoy, int notificaciones, QWidget* extra = nullptr,
              QWidget* parent = nullptr);

    // The cart's table (none: "Sin mesa"), and whether a tap on it opens the table choice now.
    void setMesa(const std::optional<QString>& nombre, bool tocable);
    // Shows the scan button beside the search (only with a scan action; the barcode module's switch).
    void setEscaner(bool visible);
    bool tieneEscaner() const;
    // The number of categories on the first card.
    void setGrupos(int grupos);
    // The count on the orders button's badge.
    void setPedidosHoy(int pedidos);
    int pedidosHoy() const;

    PosSearchBar* busqueda() const { return _busqueda; }
    QString textoMesa() const;
    QString subtituloCategorias() const;

    // "Sin grupos", else the count and " grupos".
    static QString textoGrupos(int grupos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeShortcut(const QString& nombre, const core::MaterialIcon& icono, const QColor& tinte,
                          const QString& titulo, QLabel** subtitulo, std::function<void()> accion);

    Acciones _acciones;
    QWidget* _titulo = nullptr;
    QLabel* _mesa = nullptr;
    QLabel* _chevron = nullptr;
    bool _mesaTocable = false;
    QWidget* _escaner = nullptr;
    QLabel* _grupos = nullptr;
    NotificationBadge* _pedidosHoy = nullptr;
    PosSearchBar* _busqueda = nullptr;
};

} // namespace korvel::ui
