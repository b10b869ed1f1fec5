#pragma once

#include "app/domain/entities/erp/grupo_negocio.h"
#include "app/domain/entities/erp/prorrateo_item.h"
#include "app/presentation/screens/erp/widgets/reglas_prorrateo.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvel::ui {
class BottomSheet;
} // namespace korvel::ui

namespace korvel::ui::erp {

// Spreads one expense over several business groups by percentages: a row per group with its share of the
// total, "Partes Iguales", a status that says whether the shares make 100 %, and "Confirmar Distribución".
class ModalRepartoProrrateo : public QWidget {
    Q_OBJECT
public:
    ModalRepartoProrrateo(const std::vector<domain::ProrrateoItem>& distribucionActual,
                          std::vector<domain::GrupoNegocio> gruposDisponibles, double montoTotal,
                          QWidget* parent = nullptr);

    // A dialog at most 480 px wide from a 750 px window, else a sheet. `alConfirmar` gets the lines when the
    // user confirms; never when the dialog is closed any other way, nor after `contexto` was destroyed.
    static BottomSheet* show(QWidget* contexto, const std::vector<domain::ProrrateoItem>& distribucionActual,
                             const std::vector<domain::GrupoNegocio>& gruposDisponibles, double montoTotal,
                             std::function<void(const std::vector<domain::ProrrateoItem>&)> alConfirmar);

    const PorcentajesReparto& porcentajes() const { return _porcentajes; }

private:
    struct Fila {
        QString idGrupo;
        QLineEdit* campo;
        QLabel* monto;
    };
    void escribirCampos();
    void refrescar();
    void dividirEnPartesIguales();
    void confirmar();

    std::vector<domain::GrupoNegocio> _grupos;
    double _montoTotal;
    PorcentajesReparto _porcentajes;
    std::vector<Fila> _filas;
    QWidget* _estado;
    QLabel* _iconoEstado;
    QLabel* _textoEstado;
    QPushButton* _confirmar;
};

} // namespace korvel::ui::erp
