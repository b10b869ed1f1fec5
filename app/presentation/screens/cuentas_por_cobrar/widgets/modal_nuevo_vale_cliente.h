#pragma once

#include "app/domain/entities/creditos/credito_cliente.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/servicios_dialogos_credito.h"

#include <QFuture>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace korvel::ui {

class CampoMonto;
class SwitchImpresionComprobante;

// Cash lent to a customer from this terminal's register: the customer owes a voucher until it is paid back. A
// cashier confirms with their PIN. The creation runs under one operation id while the dialog is open.
class ModalNuevoValeCliente : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kClaveImpresion = "imprimir_comprobante_vale";

    ModalNuevoValeCliente(ServiciosDialogosCredito servicios, domain::CreditoCliente cuenta, QWidget* parent = nullptr);

    // Opens it over `contexto`; true after a voucher was created.
    static QFuture<bool> mostrar(QWidget* contexto, ServiciosDialogosCredito servicios, domain::CreditoCliente cuenta);

    const QString& autorizadoPor() const { return _autorizadoPor; }
    bool procesando() const { return _procesando; }
    const QString& idOperacion() const { return _idOperacion; }

    // Who authorises a loan at this terminal: the operator, else the first administrator with access, else the
    // profile (unless it bears the business's name), else "Administrador".
    static QString autorizadorDe(const ServiciosDialogosCredito& s);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construir();
    void refrescar();
    void confirmar();
    void emitir(const QString& autorizadoPor, const std::optional<QString>& idUsuario);
    void alFallar(const QString& texto, bool enParte);
    void ocupado(bool si);
    void cerrar(bool creado);

    ServiciosDialogosCredito _s;
    domain::CreditoCliente _cuenta;
    QString _autorizadoPor;
    std::optional<QString> _idGrupo;
    bool _procesando = false;
    bool _imprimir = true;
    QString _idOperacion;
    QString _firmaOperacion;
    bool _bloqueadoEnParte = false;

    CampoMonto* _campo = nullptr;
    QList<QPushButton*> _chips;
    QLineEdit* _concepto = nullptr;
    QLabel* _autorizador = nullptr;
    QLabel* _etiquetaGrupo = nullptr;
    QComboBox* _grupos = nullptr;
    QLabel* _nota = nullptr;
    SwitchImpresionComprobante* _switch = nullptr;
    QPushButton* _cancelar = nullptr;
    QPushButton* _emitir = nullptr;
    QToolButton* _cerrar = nullptr;
};

} // namespace korvel::ui
