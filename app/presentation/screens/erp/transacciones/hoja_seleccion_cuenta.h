#pragma once

#include "app/domain/entities/erp/grupo_negocio.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace korvel::ui {
class BottomSheet;
}

namespace korvel::ui::erp {

// Where an entry is booked: "Matriz (General Corporativo)", for an expense "Reparto Compartido (Prorrateo)",
// then one row per business group; the current choice carries a check mark. A row closes the sheet and then
// reports the choice.
struct OpcionesCuenta {
    bool esGasto = true;
    QString tipoAsignacion;
    std::optional<QString> idGrupo;
    int lineasReparto = 0;
    std::vector<domain::GrupoNegocio> grupos;
};

struct AccionesCuenta {
    std::function<void()> matriz;
    std::function<void()> reparto;
    std::function<void(const QString& idGrupo)> grupo;
};

class HojaSeleccionCuenta : public QWidget {
    Q_OBJECT
public:
    HojaSeleccionCuenta(const OpcionesCuenta& opciones, AccionesCuenta acciones, QWidget* parent = nullptr);

    // A dark sheet from the bottom over `contexto`'s window; no action runs after `contexto` was destroyed.
    static BottomSheet* show(QWidget* contexto, const OpcionesCuenta& opciones, AccionesCuenta acciones);

private:
    void elegir(const std::function<void()>& accion);
};

} // namespace korvel::ui::erp
