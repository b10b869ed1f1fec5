#pragma once

#include "app/domain/entities/creditos/credito_cliente.h"
#include "app/domain/entities/creditos/vale_cliente.h"
#include "app/platform/escpos/escpos_types.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/servicios_dialogos_credito.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

#include <optional>

namespace korvel::ui {

// A payment on account as the cashier confirmed it. The operation id stays the same on a retry.
struct PeticionAbono {
    QString idOperacion;
    domain::CreditoCliente cuenta;
    std::optional<domain::ValeCliente> vale; // a payment on this voucher; else on the whole account
    double monto = 0.0;
    double saldoTotal = 0.0;
    QString metodoPago = QStringLiteral("efectivo");
    std::optional<QString> idGrupo;
    bool imprimir = true;
};

// A cash voucher as confirmed: who authorised it (a cashier's PIN, or the administrator at the terminal).
struct PeticionVale {
    QString idOperacion;
    domain::CreditoCliente cuenta;
    double monto = 0.0;
    QString concepto;
    QString autorizadoPor;
    std::optional<QString> idUsuario; // who created it: the PIN's employee, else the terminal's operator
    std::optional<QString> idGrupo;
    bool imprimir = true;
};

// One confirmation of a credit dialog: the write, then the reloads, the log, the alert and the paper. It lives on
// its own (parented to the credit state holder), so everything after the write happens even when the dialog is
// closed meanwhile; only the paper, the drawer and the closing message need the dialog. Deletes itself at the end.
class FlujoCredito : public QObject {
    Q_OBJECT
public:
    static FlujoCredito* abonar(const ServiciosDialogosCredito& s, PeticionAbono peticion, QWidget* dialogo);
    static FlujoCredito* prestar(const ServiciosDialogosCredito& s, PeticionVale peticion, QWidget* dialogo);

signals:
    // Nothing or only part was recorded: the dialog stays open with the text. `enParte`: a retry with the same
    // operation completes it.
    void fallido(const QString& texto, bool enParte);
    // Done, with the dialog still open: it closes with the success text.
    void hecho(const QString& texto);

private:
    FlujoCredito(const ServiciosDialogosCredito& s, QWidget* dialogo);
    void registrarAbono(PeticionAbono p);
    void trasAbono(const PeticionAbono& p, const ActorCredito& actor, const domain::CorteCaja& corte,
                   const QString& idNegocio, const std::vector<domain::AbonoImpactoItem>& impactos,
                   const std::vector<domain::AbonoImpactoItem>& tickets);
    void crearVale(PeticionVale p);
    void trasVale(const PeticionVale& p, const ActorCredito& actor, const domain::CorteCaja& corte,
                  const QString& idNegocio, const domain::ValeCliente& vale);
    // The document on the cash printers (its paper carries the drawer pulse), or only the drawer; then `fin`.
    void imprimirOCajon(bool imprimir, std::function<QByteArray(platform::escpos::PaperSize)> documento,
                        const QString& etiqueta, const QString& motivoCajon, const QString& componente,
                        const QString& exito);
    void terminar();

    ServiciosDialogosCredito _s;
    QPointer<QWidget> _dialogo;
};

} // namespace korvel::ui
