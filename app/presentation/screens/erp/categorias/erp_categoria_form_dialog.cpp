/*
 * Builds the form that creates or edits one category and hands the result back through a
 * BottomSheet. The constructor copies the opening data into the dialog's state and builds the
 * widgets from it. Clicks on the two kind buttons and choices in the group box then update that
 * state directly, while name, colour and icon are read only when saving. guardar gathers it all
 * into one ErpCategoria, passes it to the ledger and leaves the end of the save to the base class.
 * The stored category comes back as the sheet's result, which show unpacks for its caller.
 */
#include "app/presentation/screens/erp/categorias/erp_categoria_form_dialog.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/erp_icon_helper.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/erp/categorias/piezas_categorias.h"
#include "app/presentation/screens/erp/categorias/reglas_categorias.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/dialogs/kit_dialogo.h"
#include "app/presentation/widgets/rueda_carga.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using domain::ErpCategoria;
using theme::Rol;

namespace {

// The kinds as ErpCategoria::tipo holds them. tipoDePestana in the categories screen spells the
// same two strings, so a change here must be made there too.
const QString kGasto = QStringLiteral("gasto");
const QString kIngreso = QStringLiteral("ingreso");

// The shared "erp" property gives both sides the same resting look, while the object name picks
// the colour a side takes once selected.
QPushButton* ladoTipo(const QString& texto, const QString& nombre) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setProperty("erp", QStringLiteral("tipo"));
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(core::AppFonts::font(13, core::FontWeight::bold));
    b->setMinimumHeight(40);
    return b;
}

// A changed dynamic property does not restyle a widget by itself, so the style is removed and
// applied again to make the [seleccionado="true"] rules match anew. A property never set reads as
// false, so unmarking a fresh button does nothing.
void marcar(QWidget* w, bool si) {
    if (w->property("seleccionado").toBool() != si) {
        w->setProperty("seleccionado", si);
        w->style()->unpolish(w);
        w->style()->polish(w);
    }
}

} // namespace

// Members initialise in the order the header declares them, and _tipo and _idGrupo read _editada,
// so _editada must stay declared before them. An existing category brings its own kind and group
// and the requested ones are ignored. For a new one, a requested kind other than "ingreso", even
// an empty one, becomes "gasto".
ErpCategoriaFormDialog::ErpCategoriaFormDialog(ErpProvider* erp, const ProfileProvider* perfil,
                                               const AperturaCategoria& apertura, QWidget* parent)
    : DialogoColorIcono(QStringLiteral("ErpCategoriaFormDialog"), erp, perfil, parent), _editada(apertura.existente),
      _idPadre(apertura.idCategoriaPadre),
      _tipo(_editada ? _editada->tipo : (apertura.tipo == kIngreso ? kIngreso : kGasto)),
      _idGrupo(_editada ? _editada->idGrupo : apertura.idGrupo) {
    aplicarHojaConsola(this);
    // setStyleSheet replaces the whole sheet, so the dialog's rules are appended to the current
    // text instead of set alone.
    setStyleSheet(styleSheet() +
                  theme::hoja("QPushButton[erp=\"tipo\"] { background: transparent; color: @textoTenue; border: none; "
                              "border-radius: 10px; }"
                              "QPushButton#tipoGasto[seleccionado=\"true\"] { background: @aviso; color: "
                              "@textoInverso; }"
                              "QPushButton#tipoIngreso[seleccionado=\"true\"] { background: @exito; color: "
                              "@textoInverso; }"
                              "QWidget#conmutadorTipo { background: @textoFuerte(150); border-radius: 12px; }"));
    const CuerpoDialogo marco = cuerpoDesplazableDialogo(this, QMargins(24, 18, 24, 18), 8);
    QWidget* cuerpo = marco.cuerpo;
    QVBoxLayout* v = marco.columna;

    QToolButton* cerrar = nullptr;
    // Editing wins over having a parent: the subcategory title appears only for a new category
    // opened with a parent id.
    v->addLayout(cabeceraConsola(_editada   ? QStringLiteral("Editar Categoría")
                                 : _idPadre ? QStringLiteral("Nueva Subcategoría")
                                            : QStringLiteral("Nueva Categoría"),
                                 &cerrar));
    cerrarHojaAlPulsar(cerrar, this);

    auto* conmutador = new QWidget;
    conmutador->setObjectName(QStringLiteral("conmutadorTipo"));
    conmutador->setAttribute(Qt::WA_StyledBackground, true);
    auto* lados = new QHBoxLayout(conmutador);
    lados->setContentsMargins(4, 4, 4, 4);
    lados->setSpacing(4);
    _gasto = ladoTipo(QStringLiteral("GASTO"), QStringLiteral("tipoGasto"));
    _ingreso = ladoTipo(QStringLiteral("INGRESO"), QStringLiteral("tipoIngreso"));
    connect(_gasto, &QPushButton::clicked, this, [this] { ponerTipo(kGasto); });
    connect(_ingreso, &QPushButton::clicked, this, [this] { ponerTipo(kIngreso); });
    lados->addWidget(_gasto, 1);
    lados->addWidget(_ingreso, 1);
    v->addWidget(conmutador);

    ponerCampoNombre(v, 2, QStringLiteral("Nombre de la Categoría"), _editada ? _editada->nombre : QString(),
                     QStringLiteral("nombreCategoria"), QStringLiteral("Ej. Internet, Químicos, Insumos..."));

    v->addSpacing(2);
    v->addWidget(rotuloConsola(QStringLiteral("Centro de Costos (Grupo ERP)")));
    // Without a ledger the list holds only the entry for no group.
    _grupo = selectorGruposConsola(QStringLiteral("General / Sin Grupo"),
                                   _erp ? _erp->grupos() : std::vector<domain::GrupoNegocio>{},
                                   QStringLiteral("grupoCategoria"));
    // Shown when no entry is current, which happens when _idGrupo names a group that is not in the
    // list. _idGrupo keeps that id until the user picks an entry.
    _grupo->setPlaceholderText(QStringLiteral("Sin Grupo (General / Compartido)"));
    elegirGrupoEn(_grupo, _idGrupo);
    // activated fires only for a choice by the user, so the preselection by elegirGrupoEn above
    // never writes back into _idGrupo.
    connect(_grupo, &QComboBox::activated, this, [this] { _idGrupo = grupoElegidoEn(_grupo); });
    v->addWidget(_grupo);

    _eleccion = new EleccionColorIcono(v, this, {2, QStringLiteral("Color"), kIconosCategoria, 7, 44},
                                       _editada ? _editada->color : QString::fromLatin1(core::kColorErpInicial),
                                       _editada ? _editada->icono : QStringLiteral("tag"));

    ponerBotonGuardar(v, textoBoton(), QStringLiteral("guardarCategoria"));
    // The layout sits on the save button itself, so the spinner appears in the middle of it, where
    // the text was.
    auto* enBoton = new QHBoxLayout(_boton);
    enBoton->setContentsMargins(0, 0, 0, 0);
    _rueda = new RuedaCarga(theme::color(Rol::textoInverso), 20);
    _rueda->setObjectName(QStringLiteral("ruedaGuardando"));
    _rueda->hide();
    enBoton->addWidget(_rueda, 0, Qt::AlignCenter);
    // Needs both kind buttons to exist. It leaves _tipo as it is and only paints the matching side
    // as selected.
    ponerTipo(_tipo);
    // Measured once all the content is in place. A body of 620 gives a minimum of 620, one of 900
    // stops at 700 and the rest is reached by scrolling.
    setMinimumHeight(qMin(cuerpo->sizeHint().height(), 700));
}

BottomSheet* ErpCategoriaFormDialog::show(QWidget* contexto, ErpProvider* erp, const ProfileProvider* perfil,
                                          const AperturaCategoria& apertura,
                                          std::function<void(std::optional<ErpCategoria>)> alCerrar) {
    const BottomSheet::Options opciones = opcionesDialogoConsola(480);
    // The sheet may close after the context widget was destroyed; the guarded pointer is then null
    // and the callback is skipped.
    QPointer<QWidget> vivo(contexto);
    return BottomSheet::show(contexto, new ErpCategoriaFormDialog(erp, perfil, apertura), opciones,
                             [vivo, alCerrar = std::move(alCerrar)](const QVariant& r) {
                                 // A result that does not hold an ErpCategoria, as when the sheet
                                 // closes without saving, reaches the caller as nullopt. The
                                 // callback is optional, so it is tested before the call.
                                 if (alCerrar && vivo) {
                                     alCerrar(r.canConvert<ErpCategoria>() ? std::optional(r.value<ErpCategoria>())
                                                                           : std::nullopt);
                                 }
                             });
}

QString ErpCategoriaFormDialog::textoBoton() const {
    return _editada ? QStringLiteral("Actualizar Categoría") : QStringLiteral("Crear Categoría");
}

void ErpCategoriaFormDialog::ponerTipo(const QString& tipo) {
    // A stored category keeps its kind.
    if (!_editada) {
        _tipo = tipo;
    }
    // Both sides are compared with _tipo and not with the argument. Pressing GASTO while editing
    // an "ingreso" category therefore leaves INGRESO lit.
    marcar(_gasto, _tipo == kGasto);
    marcar(_ingreso, _tipo == kIngreso);
}

// Disabling the button keeps a second click from starting another save while one is running. The
// text is emptied so that only the spinner shows, and textoBoton brings it back afterwards.
void ErpCategoriaFormDialog::ponerGuardando(bool si) {
    _boton->setEnabled(!si);
    _boton->setText(si ? QString() : textoBoton());
    _rueda->setVisible(si);
}

void ErpCategoriaFormDialog::guardar() {
    const QString nombre = empezarGuardado(QStringLiteral("Ingresa el nombre de la categoría."));
    // An empty name means that the save must not start, so nothing is sent to the ledger.
    if (nombre.isEmpty()) {
        return;
    }
    ErpCategoria categoria = categoriaAGuardar(_editada, idNegocio(), _idPadre, _idGrupo, nombre, _tipo,
                                               _eleccion->icono(), _eleccion->color(), _erp->categorias().size());
    // Only a new category takes _idAlta; for an edited one the id that categoriaAGuardar returned
    // stands.
    if (!_editada) {
        categoria.idCategoriaErp = _idAlta;
    }
    terminarAlGuardar(_erp->guardarCategoria(categoria));
}

} // namespace korvel::ui::erp
