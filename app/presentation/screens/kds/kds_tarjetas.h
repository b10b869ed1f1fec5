#pragma once

#include "app/domain/entities/kds/ticket_kds.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QRectF>
#include <QStyledItemDelegate>

#include <optional>
#include <vector>

class QTimer;

namespace korvel::ui {

class KdsControlador;

// The tickets of one list of a kitchen display; a new list resets it (the lists are whole, never merged).
class KdsTicketsModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit KdsTicketsModel(QObject* parent = nullptr);

    // With `retenerSalidas` (the same view as the list before), a ticket that leaves leaves an empty slot in its
    // place and the others close up only after the double-click interval, so a second tap lands on the empty
    // slot, never on the next card.
    void setTickets(std::vector<domain::TicketKds> tickets, bool retenerSalidas = false);
    // The ticket of a row; none for an empty slot.
    const domain::TicketKds* ticket(int fila) const;
    // The ticket a row shows or last showed (an empty slot keeps its card's size).
    const domain::TicketKds* retenido(int fila) const;
    bool reteniendo() const { return _pendiente.has_value(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    void mostrar(std::vector<domain::TicketKds> tickets, std::vector<bool> huecos);
    void soltar();

    std::vector<domain::TicketKds> _tickets;
    std::vector<bool> _huecos;
    // While slots are held: the list as it really is, shown once the interval ends.
    std::optional<std::vector<domain::TicketKds>> _pendiente;
    QTimer* _soltar = nullptr;
};

// Where things sit on one painted card: shared by painting and by taps, so a tap lands on what is drawn.
struct GeometriaTarjeta {
    QRectF tarjeta;
    QRectF cabecera;
    std::optional<QRectF> banner;
    // One per line of the ticket, in order.
    std::vector<QRectF> lineas;
    std::optional<QRectF> boton;
    std::optional<QRectF> reimprimir;
    qreal alto = 0; // the height the content needs
};

// Paints the ticket cards of both displays: the tablet's active and history cards (340 wide) and the phone's
// full-width cards; taps on a line, the main button or the reprint button are reported as signals.
class KdsCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Cara {
        tabletaActiva,
        tabletaHistorial,
        telefono,
    };
    // `vista`: the phone card's view (the tablet reads the board's side).
    KdsCardDelegate(Cara cara, KdsControlador* controlador, QObject* parent = nullptr);

    void setVistaTelefono(domain::KdsStation vista) { _vista = vista; }
    Cara cara() const { return _cara; }

    GeometriaTarjeta geometria(const domain::TicketKds& ticket, const QRectF& area) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    static constexpr int kAnchoTableta = 340;

signals:
    void lineaTocada(const domain::TicketKds& ticket, int linea);
    void botonTocado(const domain::TicketKds& ticket);
    void reimprimirTocado(const domain::TicketKds& ticket);

private:
    domain::KdsStation lado() const;
    bool reimprimirOfrecido(const domain::TicketKds& ticket) const;
    bool conBoton(const domain::TicketKds& ticket) const;
    QString textoBoton(const domain::TicketKds& ticket) const;
    bool lineaMarcada(const domain::TicketKds& ticket, const domain::ItemKds& item) const;
    qreal altoLinea(const domain::TicketKds& ticket, const domain::ItemKds& item, qreal ancho) const;
    void pintarLinea(QPainter& p, const domain::TicketKds& ticket, const domain::ItemKds& item, const QRectF& r) const;

    Cara _cara;
    QPointer<KdsControlador> _controlador;
    domain::KdsStation _vista = domain::KdsStation::cocina;
};

} // namespace korvel::ui
