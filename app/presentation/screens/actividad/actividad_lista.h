#pragma once

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/domain/entities/actividad/registro_actividad.h"
#include "app/domain/entities/cortes_caja/ticket_relacionado_ref.h"

#include <QAbstractListModel>
#include <QRectF>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>
#include <vector>

namespace korvel::ui {

// The rows a card has room for, known from the entry without working out its texts, so laying out thousands
// of cards costs little: a description box of two lines when there is a description, a chip row when the entry
// may name a ticket.
struct FormaTarjeta {
    bool descripcion = false;
    bool tickets = false;

    static FormaTarjeta de(const domain::RegistroActividad& registro);
};

// What one entry's card shows, worked out once from the entry.
struct TarjetaActividad {
    QString titulo;
    QString hora;
    // Empty when the amount is not above 0.
    QString monto;
    QString descripcion;
    // "Por: <administrator>" and "Solicitó: <requester>", each empty when there is nobody.
    QString por;
    bool porPin = false;
    QString solicito;
    bool reimprimible = false;
    std::vector<domain::TicketRelacionadoRef> tickets;
    theme::Rol acento = theme::Rol::primario;
    core::MaterialIcon icono = "history";
    bool rechazado = false;
    bool pendiente = false;
    FormaTarjeta forma;

    static TarjetaActividad de(const domain::RegistroActividad& registro, bool reimprimible);
};

// Where the parts of a card go inside its list cell.
struct DisposicionActividad {
    QRectF tarjeta;
    QRectF icono;
    QRectF titulo;
    QRectF hora;
    QRectF monto;
    QRectF descripcion;
    bool conDescripcion = false;
    double divisor = 0;
    QRectF etiquetas;
    QRectF reimprimir; // empty when the entry offers no reprint
    QRectF detalles;
    std::vector<QRectF> tickets; // as many as fit on the card's last row
    double alto = 0;

    static DisposicionActividad de(const TarjetaActividad& tarjeta, const QRect& celda);
    // The card's height for its shape.
    static double altoDe(const FormaTarjeta& forma);
};

// The filtered entries, in order; each card's texts are worked out when it is first laid out.
class ActividadListaModel : public QAbstractListModel {
    Q_OBJECT
public:
    using Reimprimible = std::function<bool(const domain::RegistroActividad&)>;

    explicit ActividadListaModel(Reimprimible reimprimible, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void setRegistros(const std::vector<domain::RegistroActividad>& registros);
    const domain::RegistroActividad& registro(int fila) const { return _registros[static_cast<size_t>(fila)]; }
    const TarjetaActividad& tarjeta(int fila) const;
    FormaTarjeta forma(int fila) const { return FormaTarjeta::de(registro(fila)); }

private:
    Reimprimible _reimprimible;
    std::vector<domain::RegistroActividad> _registros;
    mutable std::vector<std::optional<TarjetaActividad>> _tarjetas;
};

// The painted card of one entry: kind icon, title, time and amount; the description; the tags with the reprint
// and "Ver detalles" buttons; the ticket chips. Rejected cards have a red border, pending ones an amber one.
class ActividadCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kSeparacion = 10;

    explicit ActividadCardDelegate(const ActividadListaModel* modelo, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    enum class Zona {
        ninguna,
        reimprimir,
        detalles,
        ticket,
    };
    struct Toque {
        Zona zona = Zona::ninguna;
        int ticket = -1;
    };
    // What a tap at `punto` (viewport coordinates) inside the cell `celda` of `fila` touches.
    Toque tocar(int fila, const QRect& celda, const QPointF& punto) const;

private:
    const ActividadListaModel* _modelo;
};

} // namespace korvel::ui
