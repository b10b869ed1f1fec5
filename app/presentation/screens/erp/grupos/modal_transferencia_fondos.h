#pragma once

#include "app/presentation/screens/erp/grupos/reglas_grupos.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace korvel::ui {
class BottomSheet;
class ErpProvider;
class ProfileProvider;
} // namespace korvel::ui

namespace korvel::ui::erp {

// Moves money from one business group to another: origin, destination, amount (typed or from the ledger
// calculator) and an optional reason. The move runs in the ledger; the dialog closes with true once it is done and
// keeps its input when it fails.
class ModalTransferenciaFondos : public QWidget {
    Q_OBJECT
public:
    ModalTransferenciaFondos(ErpProvider* erp, const ProfileProvider* perfil,
                             std::optional<QString> initialGrupoOrigenId = {}, QWidget* parent = nullptr);
    // A dialog at most 480 wide from a 750 px window, else a bottom sheet. `alCerrar` gets true after a transfer,
    // false when closed otherwise.
    static BottomSheet* show(QWidget* contexto, ErpProvider* erp, const ProfileProvider* perfil,
                             std::optional<QString> initialGrupoOrigenId = {}, std::function<void(bool)> alCerrar = {});

    const ParTransferencia& par() const { return _par; }
    bool procesando() const { return _procesando; }
    // The calculator's answer, written into the amount field.
    void ponerMonto(double monto);

private:
    void refrescarGrupos();
    void abrirCalculadora();
    void ejecutar();
    void ponerProcesando(bool si);

    QPointer<ErpProvider> _erp;
    QPointer<const ProfileProvider> _perfil;
    ParTransferencia _par;
    bool _procesando = false;
    // One id per transfer as typed: a retry after a lost answer moves nothing twice, while a changed transfer is a
    // new one.
    QString _idOperacion;
    QString _firmaOperacion;
    QComboBox* _origen;
    QComboBox* _destino;
    QLineEdit* _monto;
    QLineEdit* _nota;
    QToolButton* _calculadora;
    QPushButton* _confirmar;
};

} // namespace korvel::ui::erp
