#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QMainWindow;

namespace korvel::ui {

class CartProvider;
class TicketEnCurso;

// The window's close while a ticket is in progress asks first ("Hay un ticket en curso. ¿Cerrar Korvel de todos
// modos?"); the ticket stays on the device either way, and the close goes on once its last write is on disk.
class ConfirmacionCierre : public QObject {
    Q_OBJECT
public:
    ConfirmacionCierre(QMainWindow* ventana, std::shared_ptr<CartProvider> cart, std::shared_ptr<TicketEnCurso> ticket,
                       QObject* parent = nullptr);

    static inline const QString kPregunta = QStringLiteral("Hay un ticket en curso. ¿Cerrar Korvel de todos modos?");
    static inline const QString kNombreDialogo = QStringLiteral("confirmarCierreConTicket");

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMainWindow* _ventana;
    std::shared_ptr<CartProvider> _cart;
    std::shared_ptr<TicketEnCurso> _ticket;
    bool _confirmado = false;
};

} // namespace korvel::ui
