#pragma once

#include "app/domain/entities/erp/grupo_negocio.h"
#include "app/presentation/screens/erp/widgets/dialogo_color_icono.h"

#include <functional>
#include <optional>

namespace korvel::ui {
class BottomSheet;
}

namespace korvel::ui::erp {

// Creates or edits a business group: its name, one of twelve colours and one of nine icons. It stores the group
// through the ledger and closes with the stored group; a failed save keeps everything typed.
class ModalCrearEditarGrupo : public DialogoColorIcono {
    Q_OBJECT
public:
    ModalCrearEditarGrupo(ErpProvider* erp, const ProfileProvider* perfil,
                          std::optional<domain::GrupoNegocio> editado = {}, QWidget* parent = nullptr);
    // A dialog whose content is at most 480 wide; `alCerrar` gets the stored group, or none when closed by ×.
    static BottomSheet* show(QWidget* contexto, ErpProvider* erp, const ProfileProvider* perfil,
                             std::optional<domain::GrupoNegocio> editado = {},
                             std::function<void(std::optional<domain::GrupoNegocio>)> alCerrar = {});

protected:
    void guardar() override;
    void ponerGuardando(bool si) override;

private:
    std::optional<domain::GrupoNegocio> _editado;
};

} // namespace korvel::ui::erp
