#pragma once

#include "app/domain/entities/ventas/venta.h"

#include <QFrame>

#include <functional>

class QLabel;
class QMenu;
class QToolButton;

namespace korvel::ui {

// What the headers' buttons do; each is started without waiting for it.
struct AccionesHeader {
    std::function<void()> atras;
    std::function<void()> copiar;
    // "espera", "caja" or "cocina".
    std::function<void(const QString& clave)> imprimir;
    std::function<void()> recargar;
};

// The phone header: back, "PEDIDO" with the folio and the creation time, copy and the "Reimprimir Pedido" sheet.
class PedidoHeader : public QFrame {
    Q_OBJECT
public:
    PedidoHeader(const domain::Venta& venta, AccionesHeader acciones, QWidget* parent = nullptr);
    // Opens the reprint sheet over the window.
    void mostrarMenuImpresion();

private:
    AccionesHeader _acciones;
};

// The wide header: back, the folio with the kind, state, payment and car-wash pills, "Creado el …", refresh,
// "Copiar datos" and the "Imprimir" menu.
class PedidoHeaderDesktop : public QFrame {
    Q_OBJECT
public:
    PedidoHeaderDesktop(const domain::Venta& venta, bool autolavado, AccionesHeader acciones,
                        QWidget* parent = nullptr);
    // The "Imprimir" menu, built when it is opened.
    QMenu* menuImpresion() const { return _menu; }

private:
    void abrirMenu();

    AccionesHeader _acciones;
    QToolButton* _imprimir = nullptr;
    QMenu* _menu = nullptr;
};

} // namespace korvel::ui
