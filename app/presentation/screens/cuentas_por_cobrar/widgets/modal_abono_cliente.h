#pragma once

#include "app/domain/entities/creditos/credito_cliente.h"
#include "app/domain/entities/creditos/vale_cliente.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/servicios_dialogos_credito.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace korvel::ui {

class CampoMonto;
class SwitchImpresionComprobante;

// Money a customer pays on credit: on the whole account (spread over the oldest debts first) or on one cash
// voucher. The confirmation runs in a FlujoCredito under the same operation id while the dialog is open, so a
// press after a failure or a lost answer records the payment once.
class ModalAbonoCliente : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kClaveImpresion = "imprimir_comprobante_abono";

    ModalAbonoCliente(ServiciosDialogosCredito servicios, domain::CreditoCliente cuenta,
                      std::optional<domain::ValeCliente> vale = std::nullopt, QWidget* parent = nullptr);

    // Opens it over `contexto` (a card from 750 wide, else a sheet); true after a registered payment.
    static QFuture<bool> mostrar(QWidget* contexto, ServiciosDialogosCredito servicios, domain::CreditoCliente cuenta,
                                 std::optional<domain::ValeCliente> vale = std::nullopt);

    double saldoTotal() const { return _saldoTotal; }
    QString titulo() const;
    QString badgeDetalle() const;
    const QString& metodoPago() const { return _metodo; }
    bool procesando() const { return _procesando; }
    const QString& idOperacion() const { return _idOperacion; }

    // The balance the dialog collects and its badge, from the account and the voucher.
    static double saldoDe(const domain::CreditoCliente& cuenta, const std::optional<domain::ValeCliente>& vale);
    static QString badgeDe(const domain::CreditoCliente& cuenta, const std::optional<domain::ValeCliente>& vale);

private:
    void construir();
    void elegirMetodo(const QString& metodo);
    void refrescarGrupos();
    void refrescarNota();
    void confirmar();
    void alFallar(const QString& texto, bool enParte);
    void ocupado(bool si);
    void cerrar(bool registrado);

    ServiciosDialogosCredito _s;
    domain::CreditoCliente _cuenta;
    std::optional<domain::ValeCliente> _vale;
    double _saldoTotal = 0.0;
    QString _metodo = QStringLiteral("efectivo");
    std::optional<QString> _idGrupo;
    bool _procesando = false;
    bool _imprimir = true;
    // One operation per payment: kept after a failure; a changed payment after a failure that applied nothing
    // is a new one. After a partial one the amount stays as it was until the account is read again.
    QString _idOperacion;
    QString _firmaOperacion;
    bool _bloqueadoEnParte = false;

    CampoMonto* _campo = nullptr;
    QList<QPushButton*> _metodos;
    QList<QPushButton*> _chips;
    QLabel* _etiquetaGrupo = nullptr;
    QComboBox* _grupos = nullptr;
    QLabel* _notaCaja = nullptr;
    SwitchImpresionComprobante* _switch = nullptr;
    QPushButton* _cancelar = nullptr;
    QPushButton* _confirmar = nullptr;
    QToolButton* _cerrar = nullptr;
};

} // namespace korvel::ui
