#pragma once

#include "app/domain/entities/creditos/credito_cliente.h"
#include "app/domain/entities/creditos/transaccion_abono_cliente.h"
#include "app/presentation/screens/cuentas_por_cobrar/cuentas_por_cobrar_servicios.h"

#include <QAbstractListModel>
#include <QFrame>
#include <QStyledItemDelegate>

#include <vector>

class QLabel;
class QListView;
class QStackedWidget;

namespace korvel::ui {

class IconBtn;

// The selected account's payments, newest first as the credit state holder keeps them.
class HistorialAbonosModelo : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setAbonos(std::vector<domain::TransaccionAbonoCliente> abonos);
    const domain::TransaccionAbonoCliente* abono(int fila) const;

    int rowCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;

private:
    std::vector<domain::TransaccionAbonoCliente> _abonos;
};

// One payment: concept, method badge, local date and time, "+$amount" in green and a reprint icon.
class TransaccionTileDelegado : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kAlto = 66;
    static constexpr int kSeparacion = 8;

    using QStyledItemDelegate::QStyledItemDelegate;

    // Where the reprint icon sits inside a row's rectangle.
    static QRect rectReimprimir(const QRect& fila);

    void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;
    QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;
    bool editorEvent(QEvent* evento, QAbstractItemModel* modelo, const QStyleOptionViewItem& opcion,
                     const QModelIndex& indice) override;
    bool helpEvent(QHelpEvent* evento, QAbstractItemView* vista, const QStyleOptionViewItem& opcion,
                   const QModelIndex& indice) override;

signals:
    void reimprimir(int fila);
};

// "PAGOS Y ABONOS RECIENTES": the history of the account, its total paid and a reload; each payment can be
// printed again. The list is laid out at full length (the page scrolls).
class HistorialTransaccionesClienteCard : public QFrame {
    Q_OBJECT
public:
    HistorialTransaccionesClienteCard(CuentasPorCobrarServicios servicios, domain::CreditoCliente cuenta,
                                      QWidget* parent = nullptr);

    QListView* lista() const { return _lista; }
    const HistorialAbonosModelo* modelo() const { return _modelo; }

    void recargar();
    void reimprimir(int fila);
    // The cashier named on a reprint: the payment's own, else the operator's, else the profile's, else "Cajero".
    static QString cajeroParaReimpresion(const domain::TransaccionAbonoCliente& abono,
                                         const ServiciosDialogosCredito& s);

private:
    void refrescar();

    CuentasPorCobrarServicios _s;
    domain::CreditoCliente _cuenta;
    QLabel* _totalPagado = nullptr;
    QStackedWidget* _recarga = nullptr;
    IconBtn* _botonRecargar = nullptr;
    QStackedWidget* _cuerpo = nullptr;
    QListView* _lista = nullptr;
    HistorialAbonosModelo* _modelo = nullptr;
};

} // namespace korvel::ui
