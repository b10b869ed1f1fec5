#pragma once

#include "app/core/theme/theme_roles.h"
#include "app/presentation/widgets/pos/notifications/tarjetas_notificacion.h"

#include <QFrame>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace korvel::ui {

// An avatar's diagonal gradient, top-left to bottom-right, as two colour roles.
struct DegradadoAvatar {
    theme::Rol desde;
    theme::Rol hasta;
    bool operator==(const DegradadoAvatar&) const = default;
};
// The incoming orders' three gradients; `indice` is taken modulo 3.
DegradadoAvatar degradadoPedido(int indice);
// The reservations' violet one.
DegradadoAvatar degradadoReservacion();

// A circle (or rounded square) filled with a gradient and carrying white initials.
class AvatarIniciales : public QWidget {
public:
    AvatarIniciales(const QString& iniciales, DegradadoAvatar degradado, bool redondo, int lado,
                    QWidget* parent = nullptr);
    const DegradadoAvatar& degradado() const { return _degradado; }
    const QString& iniciales() const { return _iniciales; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _iniciales;
    DegradadoAvatar _degradado;
    bool _redondo;
};

// A small rounded label of an icon and a bold text, in one ink on a fill.
struct EtiquetaTarjeta {
    QString texto;
    const char* icono = nullptr;
    theme::Rol fondo = theme::Rol::superficieApagada;
    int alfaFondo = 255;
    theme::Rol tinta = theme::Rol::textoPrincipal;
};

// What an incoming order's or reservation's card shows in each of its two forms.
struct ContenidoEntrante {
    QString iniciales;
    DegradadoAvatar degradado{theme::Rol::primarioClaro, theme::Rol::violetaClaro};
    bool avatarRedondo = true;
    // A narrow bar along the left edge (orders: the delivery kind's colour, red when cancelled).
    std::optional<theme::Rol> barra;
    theme::Rol borde = theme::Rol::borde;
    int alfaBorde = 255;
    theme::Rol relleno = theme::Rol::superficie;

    QString titulo;
    // The line under the title: the phone, the kind and the time, or when a reservation was received.
    QString detalle;
    std::optional<EtiquetaTarjeta> tipo;
    // Labels under the header in both forms (a reservation's date, party, tables and deposit).
    std::vector<EtiquetaTarjeta> etiquetas;
    QString monto;
    QString pago;
    bool pagoResaltado = false;

    // Compact form: one summary row, a red strip (cancelled orders) and its buttons ("Descartar").
    QString resumen;
    QString franja;
    std::vector<BotonTarjeta> botonesCompactos;
    // Expanded form, below a divider: the rows, then the buttons (contact on their own row).
    QStringList filas;
    std::vector<BotonTarjeta> botones;
};

// The incoming card: compact until tapped anywhere; expanded, its header collapses it again. The expanded
// part (details and decisions) is built on the first expansion, so a full inbox lays out only compact cards.
class TarjetaEntrante : public QFrame {
    Q_OBJECT
public:
    TarjetaEntrante(const QString& nombre, ContenidoEntrante contenido, bool expandida,
                    std::function<void(bool)> alCambiar = {}, QWidget* parent = nullptr);

    bool expandida() const { return _expandida; }
    void setExpandida(bool expandida);
    QWidget* cabecera() const { return _cabecera; }
    AvatarIniciales* avatar() const { return _avatar; }
    const ContenidoEntrante& contenido() const { return _contenido; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void construirExpandida();
    void mostrarForma();

    ContenidoEntrante _contenido;
    bool _expandida = false;
    std::function<void(bool)> _alCambiar;
    QWidget* _cabecera = nullptr;
    AvatarIniciales* _avatar = nullptr;
    QLabel* _indicador = nullptr;
    QLabel* _titulo = nullptr;
    QWidget* _compacta = nullptr;
    QWidget* _expandidaCuerpo = nullptr;
    QVBoxLayout* _columna = nullptr;
};

} // namespace korvel::ui
