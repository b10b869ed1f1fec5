#pragma once

#include "app/domain/entities/erp/grupo_negocio.h"
#include "app/presentation/screens/erp/widgets/disco_color.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace korvel::ui {
class BottomSheet;
class ErpProvider;
class ProfileProvider;
} // namespace korvel::ui

namespace korvel::ui::erp {

// Creates or edits a business group: its name, one of twelve colours and one of nine icons. It stores the group
// through the ledger and closes with the stored group; a failed save keeps everything typed.
class ModalCrearEditarGrupo : public QWidget {
    Q_OBJECT
public:
    ModalCrearEditarGrupo(ErpProvider* erp, const ProfileProvider* perfil,
                          std::optional<domain::GrupoNegocio> editado = {}, QWidget* parent = nullptr);
    // A dialog whose content is at most 480 wide; `alCerrar` gets the stored group, or none when closed by ×.
    static BottomSheet* show(QWidget* contexto, ErpProvider* erp, const ProfileProvider* perfil,
                             std::optional<domain::GrupoNegocio> editado = {},
                             std::function<void(std::optional<domain::GrupoNegocio>)> alCerrar = {});

    const QString& colorSeleccionado() const { return _eleccion->color(); }
    const QString& iconoSeleccionado() const { return _eleccion->icono(); }
    bool guardando() const { return _guardando; }
    const std::vector<DiscoColor*>& discosColor() const { return _eleccion->discos(); }
    const std::vector<QToolButton*>& mosaicosIcono() const { return _eleccion->mosaicos(); }

private:
    void guardar();
    void ponerGuardando(bool si);

    QPointer<ErpProvider> _erp;
    QPointer<const ProfileProvider> _perfil;
    std::optional<domain::GrupoNegocio> _editado;
    // A new group's id, made when the form opens: a save pressed again after a failure writes the same one.
    QString _idAlta;
    bool _guardando = false;
    QLineEdit* _nombre;
    QPushButton* _boton;
    EleccionColorIcono* _eleccion;
};

} // namespace korvel::ui::erp
