/*
 * Dialog that creates a business group or edits an existing one, with _editado deciding which
 * throughout: titles, starting values, button text and id. The constructor lays out name, colour,
 * icon and save button on top of DialogoColorIcono; guardar then gathers them into a GrupoNegocio
 * and hands it to the ledger. The saved group travels back as the sheet's result, which show turns
 * into an optional for the caller.
 */
#include "app/presentation/screens/erp/grupos/modal_crear_editar_grupo.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/erp_icon_helper.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/erp/grupos/reglas_grupos.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/erp/widgets/disco_color.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/dialogs/kit_dialogo.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace korvel::ui::erp {

using domain::GrupoNegocio;
using theme::Rol;

namespace {

// The size is written out, so it has to follow the list: too many names do not compile, while too
// few leave null pointers at the end.
constexpr std::array<const char*, 9> kIconosGrupo = {"store",        "car",   "utensils", "glass-water", "coffee",
                                                     "shopping-bag", "users", "wrench",   "landmark"};

} // namespace

ModalCrearEditarGrupo::ModalCrearEditarGrupo(ErpProvider* erp, const ProfileProvider* perfil,
                                             std::optional<GrupoNegocio> editado, QWidget* parent)
    : DialogoColorIcono(QStringLiteral("ModalCrearEditarGrupo"), erp, perfil, parent), _editado(std::move(editado)) {
    aplicarHojaConsola(this);
    const CuerpoDialogo marco = cuerpoDesplazableDialogo(this, QMargins(24, 22, 24, 22), 10);
    QWidget* cuerpo = marco.cuerpo;
    QVBoxLayout* v = marco.columna;

    // An output parameter: cabeceraConsola sets it, so the header has to be built before the close
    // action is connected.
    QToolButton* cerrar = nullptr;
    v->addLayout(
        cabeceraConsola(_editado ? QStringLiteral("Editar Grupo") : QStringLiteral("Nuevo Grupo de Negocio"), &cerrar));
    cerrarHojaAlPulsar(cerrar, this);

    ponerCampoNombre(v, 6, QStringLiteral("Nombre del Grupo"), _editado ? _editado->nombre : QString(),
                     QStringLiteral("nombreGrupo"), QStringLiteral("Ej. Car Wash, Restaurante, Bar"));

    _eleccion = new EleccionColorIcono(v, this, {6, QStringLiteral("Color Representativo"), kIconosGrupo, 5, 48},
                                       colorInicialGrupo(_editado), iconoInicialGrupo(_editado));

    ponerBotonGuardar(v, _editado ? QStringLiteral("Actualizar Grupo") : QStringLiteral("Crear Grupo"),
                      QStringLiteral("guardarGrupo"));
    // Must stay after the last field, because the hint counts only what has been added. A 500 px
    // body asks for 500; one of 900 asks for 640 and scrolls.
    setMinimumHeight(qMin(cuerpo->sizeHint().height(), 640));
}

BottomSheet* ModalCrearEditarGrupo::show(QWidget* contexto, ErpProvider* erp, const ProfileProvider* perfil,
                                         std::optional<GrupoNegocio> editado,
                                         std::function<void(std::optional<GrupoNegocio>)> alCerrar) {
    const BottomSheet::Options opciones = opcionesDialogoConsola(480);
    return BottomSheet::show(contexto, new ModalCrearEditarGrupo(erp, perfil, std::move(editado)), opciones,
                             [alCerrar = std::move(alCerrar)](const QVariant& r) {
                                 // An empty std::function throws when called, and callers may pass
                                 // none. A result that does not hold a group, as when nothing was
                                 // saved, reaches the caller as nullopt.
                                 if (alCerrar) {
                                     alCerrar(r.canConvert<GrupoNegocio>() ? std::optional(r.value<GrupoNegocio>())
                                                                           : std::nullopt);
                                 }
                             });
}

// Disabling the button keeps a second press from starting another save. The idle texts repeat
// those given in the constructor, so both places must change together.
void ModalCrearEditarGrupo::ponerGuardando(bool si) {
    _boton->setEnabled(!si);
    _boton->setText(si ? QStringLiteral("Guardando…")
                       : (_editado ? QStringLiteral("Actualizar Grupo") : QStringLiteral("Crear Grupo")));
}

void ModalCrearEditarGrupo::guardar() {
    const QString nombre = empezarGuardado(QStringLiteral("Ingresa el nombre del grupo."));
    // An empty name means the save did not start, so it stops before anything is built or sent.
    if (nombre.isEmpty()) {
        return;
    }
    GrupoNegocio grupo =
        grupoAGuardar(_editado, idNegocio(), nombre, _eleccion->color(), _eleccion->icono(), _erp->grupos().size());
    // A new group takes the id held in _idAlta, over whatever grupoAGuardar left there; an edited
    // one keeps the id that function returned.
    if (!_editado) {
        grupo.idGrupo = _idAlta;
    }
    terminarAlGuardar(_erp->guardarGrupo(grupo));
}

} // namespace korvel::ui::erp
