/*
 * Edits a group and its options in a bottom sheet and hands the result to the caller's save. A
 * GrupoModificadorEstado holds the values: text edits write straight into it, while stepper
 * changes pass through its setters and are then shown again from it. Option rows are rebuilt from
 * that state when an option is added or removed, so row i and option i stay in step. Confirming
 * checks the state, builds the group and emits it; guardarDesdeForm then runs the save with the
 * form marked busy. GrupoModificadorSheet::show connects these signals to the sheet and reports a
 * close without saving as an empty result.
 */
#include "app/presentation/screens/catalogo/widgets/grupo_modificador_sheet.h"
#include "app/presentation/screens/catalogo/widgets/boton_icono_catalogo.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/screens/catalogo/widgets/boton_icono_catalogo.h"
#include "app/presentation/screens/catalogo/widgets/campo_formulario.h"
#include "app/presentation/screens/catalogo/widgets/fila_interruptor.h"
#include "app/presentation/utils/al_terminar_futuro.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

namespace {

QLabel* encabezado(const QString& texto) {
    auto* l = new QLabel(texto);
    l->setFont(core::AppFonts::font(14, core::FontWeight::bold));
    l->setStyleSheet(theme::hoja("color: @textoPrincipal;"));
    return l;
}

} // namespace

// Builds a number with minus and plus buttons that proposes changes but doesn't apply them. A
// click emits cambiado with the wanted value, and the number on screen moves only when the owner
// calls mostrar. This leaves the limits to the owner's rules.
NumStepper::NumStepper(const QString& objectName, const QString& label, Forma forma, QWidget* parent)
    : QWidget(parent) {
    setObjectName(objectName);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    auto* titulo = new QLabel(label);
    titulo->setFont(core::AppFonts::font(12, core::FontWeight::semiBold));
    titulo->setStyleSheet(theme::hoja("color: @textoSecundario;"));
    auto* caja = new QFrame;
    // The style sheet below selects by this name, so the border and background apply to the box
    // and not to the labels inside it.
    caja->setObjectName(QStringLiteral("cajaStepper"));
    caja->setStyleSheet(
        theme::hoja("#cajaStepper { border: 1px solid @borde; border-radius: 10px; background: @superficie; }"));
    auto* h = new QHBoxLayout(caja);
    _menos = botonIconoCatalogo(QStringLiteral("menos"), "remove", Rol::textoPrincipal, QString());
    _mas = botonIconoCatalogo(QStringLiteral("mas"), "add", Rol::textoPrincipal, QString());
    _texto = new QLabel(QStringLiteral("0"));
    _texto->setObjectName(QStringLiteral("valor"));
    // In this form the title sits above the box and the number stands centred between the buttons.
    // In the other, title and number are stacked inside the box with both buttons on the right, so
    // the box style and title font set earlier are replaced.
    if (forma == Forma::hoja) {
        v->addWidget(titulo);
        h->setContentsMargins(4, 2, 4, 2);
        _texto->setAlignment(Qt::AlignCenter);
        _texto->setFont(core::AppFonts::font(16, core::FontWeight::bold));
        h->addWidget(_menos);
        h->addWidget(_texto, 1);
        h->addWidget(_mas);
    } else {
        caja->setStyleSheet(
            theme::hoja("#cajaStepper { border: 1px solid @borde; border-radius: 14px; background: @superficie; }"));
        h->setContentsMargins(14, 8, 8, 8);
        auto* textos = new QVBoxLayout;
        textos->setSpacing(0);
        titulo->setFont(core::AppFonts::font(11, core::FontWeight::semiBold));
        titulo->setWordWrap(true);
        textos->addWidget(titulo);
        _texto->setFont(core::AppFonts::font(22, core::FontWeight::bold));
        _texto->setStyleSheet(theme::hoja("color: @textoPrincipal;"));
        textos->addWidget(_texto);
        h->addLayout(textos, 1);
        h->addWidget(_menos);
        h->addWidget(_mas);
    }
    v->addWidget(caja);
    connect(_menos, &QToolButton::clicked, this, [this] {
        if (_valor > 0) {
            emit cambiado(_valor - 1);
        }
    });
    // There is no upper check here: the limit holds because mostrar disables this button once the
    // value reaches it.
    connect(_mas, &QToolButton::clicked, this, [this] { emit cambiado(_valor + 1); });
}

// The limit isn't stored; it only decides whether the plus button is enabled, so the owner must
// call this again when the limit changes, even if the value doesn't. With value 3 and limit 3,
// only minus stays enabled.
void NumStepper::mostrar(int valor, int tope) {
    _valor = valor;
    _texto->setText(QString::number(valor));
    _menos->setEnabled(valor > 0);
    _mas->setEnabled(valor < tope);
}

// The state is read from the member _existente, since the parameter has already been moved from.
// Members are initialised in declaration order, so _existente must be declared before _estado. The
// original group is kept because confirmar needs its id.
GrupoModificadorForm::GrupoModificadorForm(QString idNegocio, std::optional<domain::GrupoPersonalizacion> existente,
                                           bool conCerrar, QWidget* parent)
    : QWidget(parent), _idNegocio(std::move(idNegocio)), _existente(std::move(existente)),
      _estado(GrupoModificadorEstado::desde(_existente)) {
    setObjectName(QStringLiteral("GrupoModificadorForm"));
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(20, 8, 20, 16);
    columna->setSpacing(12);

    auto* cabecera = new QHBoxLayout;
    _titulo = new QLabel(_existente ? QStringLiteral("Editar grupo") : QStringLiteral("Nuevo grupo"));
    _titulo->setObjectName(QStringLiteral("tituloGrupo"));
    _titulo->setFont(core::AppFonts::font(19, core::FontWeight::bold));
    _titulo->setStyleSheet(theme::hoja("color: @textoPrincipal;"));
    cabecera->addWidget(_titulo, 1);
    // The button only emits cerrarPedido. The form doesn't close anything itself; whoever hosts it
    // decides what a close means.
    if (conCerrar) {
        auto* cerrar =
            botonIconoCatalogo(QStringLiteral("cerrarGrupo"), "close", Rol::textoSecundario, QStringLiteral("Cerrar"));
        connect(cerrar, &QToolButton::clicked, this, &GrupoModificadorForm::cerrarPedido);
        cabecera->addWidget(cerrar);
    }
    columna->addLayout(cabecera);

    auto* desplazable = new QScrollArea;
    desplazable->setObjectName(QStringLiteral("cuerpoGrupo"));
    desplazable->setWidgetResizable(true);
    desplazable->setFrameShape(QFrame::NoFrame);
    desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* cuerpo = new QWidget;
    cuerpo->setObjectName(QStringLiteral("cuerpoGrupoInterior"));
    cuerpo->setStyleSheet(QStringLiteral("#cuerpoGrupoInterior { background: transparent; }"));
    desplazable->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* v = new QVBoxLayout(cuerpo);
    v->setContentsMargins(0, 0, 12, 0);
    v->setSpacing(14);
    v->setSizeConstraint(QLayout::SetMinimumSize); // never squeezed below its content: it scrolls

    _nombre = new CampoFormulario(QStringLiteral("campoNombreGrupo"), QStringLiteral("Nombre del grupo *"),
                                  QStringLiteral("Ej: Salsas, Extras, Tipo de pan…"));
    _nombre->linea()->setText(_estado.nombre);
    // Each edit also replaces the field's error with an empty one, so the message that confirmar
    // put there doesn't stay while the user is correcting the name.
    _nombre->alEditar([this](const QString& t) {
        _estado.nombre = t;
        _nombre->mostrarError({});
    });
    v->addWidget(_nombre);
    _etiqueta = new CampoFormulario(QStringLiteral("campoEtiquetaGrupo"), QStringLiteral("Etiqueta (opcional)"),
                                    QStringLiteral("Ej: Elige 1 opción, Hasta 3…"));
    _etiqueta->linea()->setText(_estado.etiqueta);
    _etiqueta->alEditar([this](const QString& t) { _estado.etiqueta = t; });
    v->addWidget(_etiqueta);

    v->addWidget(encabezado(QStringLiteral("Selección")));
    auto* limites = new QHBoxLayout;
    limites->setSpacing(12);
    _minimo = new NumStepper(QStringLiteral("stepperMinimo"), QStringLiteral("Mínimo"));
    _maximo = new NumStepper(QStringLiteral("stepperMaximo"), QStringLiteral("Máximo (0 = Sin límite)"));
    limites->addWidget(_minimo, 1);
    limites->addWidget(_maximo, 1);
    v->addLayout(limites);
    // The stepper's proposal goes through the state's setter first, and the steppers then show
    // what the state accepted rather than what was asked for.
    connect(_minimo, &NumStepper::cambiado, this, [this](int valor) {
        _estado.setMinimo(valor);
        mostrarLimites();
    });
    connect(_maximo, &NumStepper::cambiado, this, [this](int valor) {
        _estado.setMaximo(valor);
        mostrarLimites();
    });

    _repeticion = new FilaInterruptor(QStringLiteral("filaRepeticion"), QStringLiteral("Permitir repetición"),
                                      QStringLiteral("Se puede elegir la misma opción varias veces"));
    _vincular = new FilaInterruptor(
        QStringLiteral("filaVincular"), QStringLiteral("Vincular con la cantidad del producto"),
        QStringLiteral("El número de opciones requeridas se multiplica por la cantidad de piezas (ej. 5 bocoles = 5 "
                       "guisos a elegir con botones +/-)"));
    v->addWidget(_repeticion);
    v->addWidget(_vincular);
    connect(_repeticion->interruptor(), &ToggleSwitch::toggled, this,
            [this](bool on) { _estado.permitirRepeticion = on; });
    // Linking turns repetition on in the state, so the other switch has to be brought into line.
    // mostrar does that without emitting toggled, which keeps the repetition handler above from
    // running.
    connect(_vincular->interruptor(), &ToggleSwitch::toggled, this, [this](bool on) {
        _estado.setVincular(on);
        _repeticion->mostrar(_estado.permitirRepeticion);
    });

    auto* opcionesFila = new QHBoxLayout;
    opcionesFila->addWidget(encabezado(QStringLiteral("Opciones")), 1);
    _agregar = new QPushButton(QStringLiteral("Agregar"));
    _agregar->setObjectName(QStringLiteral("agregarOpcion"));
    _agregar->setIcon(core::MaterialIcon("add").icon(18, theme::color(Rol::primario)));
    _agregar->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(_agregar, theme::Estilo::botonDiscreto);
    opcionesFila->addWidget(_agregar);
    v->addLayout(opcionesFila);
    // The new draft has no id, which tells construir to create one. Rows follow the order of the
    // options, so after the rebuild the last row is the new one and takes the focus.
    connect(_agregar, &QPushButton::clicked, this, [this] {
        _estado.opciones.push_back(OpcionDraft{});
        reconstruirFilas();
        if (!_filas.empty()) {
            _filas.back().nombre->setFocus();
        }
    });

    // This notice and the list of rows share the same place in the column; reconstruirFilas shows
    // the notice only while there are no options.
    _vacio = new QWidget;
    _vacio->setObjectName(QStringLiteral("sinOpciones"));
    auto* vacioFila = new QHBoxLayout(_vacio);
    vacioFila->setContentsMargins(12, 14, 12, 14);
    auto* vacioIcono = new QLabel;
    vacioIcono->setPixmap(core::MaterialIcon("playlist_add").pixmap(22, theme::color(Rol::textoTenue)));
    vacioFila->addWidget(vacioIcono);
    auto* vacioTexto = new QLabel(QStringLiteral("Agrega al menos una opción"));
    vacioTexto->setStyleSheet(theme::hoja("color: @textoSecundario;"));
    vacioFila->addWidget(vacioTexto, 1);
    _vacio->setStyleSheet(theme::hoja("#sinOpciones { background: @superficieTenue; border-radius: 12px; }"));
    v->addWidget(_vacio);
    _listaFilas = new QVBoxLayout;
    _listaFilas->setSpacing(8);
    v->addLayout(_listaFilas);
    v->addStretch(1);
    desplazable->setWidget(cuerpo);
    columna->addWidget(desplazable, 1);

    _error = new QLabel;
    _error->setObjectName(QStringLiteral("errorGuardado"));
    _error->setWordWrap(true);
    _error->setStyleSheet(theme::hoja("color: @peligroFuerte;"));
    _error->hide();
    columna->addWidget(_error);
    _guardar = new QPushButton(QStringLiteral("Guardar grupo"));
    _guardar->setObjectName(QStringLiteral("guardarGrupo"));
    _guardar->setFixedHeight(50);
    _guardar->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(_guardar, theme::Estilo::botonPrimario);
    connect(_guardar, &QPushButton::clicked, this, &GrupoModificadorForm::confirmar);
    columna->addWidget(_guardar);

    // The widgets take their first values from the state here, once all of them exist:
    // reconstruirFilas needs both the empty notice and the row layout. The switches are already
    // connected by now, but mostrar keeps their handlers quiet.
    _repeticion->mostrar(_estado.permitirRepeticion);
    _vincular->mostrar(_estado.vincularCantidad);
    mostrarLimites();
    reconstruirFilas();
    // Rows added or removed: the sheet follows the new height.
    BottomSheet::followHeightOf(this);
}

// Returns null for an index outside the rows, as the three accessors below do. The pointers hold
// only until the next reconstruirFilas, which replaces every row, so they should be fetched again
// after adding or removing an option.
QLineEdit* GrupoModificadorForm::nombreOpcion(int i) const {
    return i >= 0 && i < filas() ? _filas[static_cast<std::size_t>(i)].nombre : nullptr;
}
QLineEdit* GrupoModificadorForm::precioOpcion(int i) const {
    return i >= 0 && i < filas() ? _filas[static_cast<std::size_t>(i)].precio : nullptr;
}
QPushButton* GrupoModificadorForm::pildoraOpcion(int i) const {
    return i >= 0 && i < filas() ? _filas[static_cast<std::size_t>(i)].pildora : nullptr;
}
QToolButton* GrupoModificadorForm::quitarOpcion(int i) const {
    return i >= 0 && i < filas() ? _filas[static_cast<std::size_t>(i)].quitar : nullptr;
}

// Both steppers are refreshed together because one limit affects the other. With minimum 3 and
// maximum 0, pressing plus on the maximum gives 1; the state lowers the minimum to 1, and the
// minimum's plus button is disabled because its bound is now 1 too.
void GrupoModificadorForm::mostrarLimites() {
    _minimo->mostrar(_estado.minSelecciones, _estado.topeMinimo());
    _maximo->mostrar(_estado.maxSelecciones, GrupoModificadorEstado::kTope);
}

// Shows whether option i is available, both on its pill and by striking out and dimming its name.
// It reads the option and the row by the same index, so the row must already be in _filas when
// this is called.
void GrupoModificadorForm::pintarPildora(std::size_t i) {
    const auto& d = _estado.opciones[i];
    auto& f = _filas[i];
    f.pildora->setText(d.activo ? QStringLiteral("Activo") : QStringLiteral("Agotado"));
    f.pildora->setToolTip(d.activo ? QStringLiteral("Disponible (Toca para marcar agotado)")
                                   : QStringLiteral("Agotado (Toca para activar)"));
    f.pildora->setStyleSheet(
        d.activo ? theme::hoja("QPushButton { color: @exitoTexto; background: @exitoFondo; border: 1px solid "
                               "@exitoBorde; border-radius: 12px; padding: 4px 10px; font-weight: 600; }")
                 : theme::hoja("QPushButton { color: @peligroTexto; background: @peligroFondo; border: 1px solid "
                               "@peligroBorde; border-radius: 12px; padding: 4px 10px; font-weight: 600; }"));
    // Starting from the field's current font changes only the strike-out and keeps its family and
    // size.
    QFont fuente = f.nombre->font();
    fuente.setStrikeOut(!d.activo);
    f.nombre->setFont(fuente);
    f.nombre->setStyleSheet(d.activo ? QString() : theme::hoja("color: @textoTenue;"));
}

// Throws away all rows and builds new ones from the state. The handlers capture their index by
// value, so removing option 1 of three would leave the last row pointing at index 2 of a two-item
// list if the rows were kept. Typed text survives because each edit is already in the state.
void GrupoModificadorForm::reconstruirFilas() {
    for (auto& f : _filas) {
        // The removal comes from a click on a button inside one of these rows, so deleting at once
        // would destroy the sender while its signal is still running. The row is hidden first so
        // that it takes no room in the layout until the event loop deletes it.
        f.widget->hide();
        f.widget->deleteLater();
    }
    _filas.clear();
    _vacio->setVisible(_estado.opciones.empty());
    for (std::size_t i = 0; i < _estado.opciones.size(); ++i) {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("opcion_%1").arg(i));
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(8);
        // The remove button starts as null and is filled in below, before the row is stored.
        Fila f{w, new QPushButton, new QLineEdit, nuevoCampoPrecio(), nullptr};
        f.pildora->setObjectName(QStringLiteral("pildoraOpcion"));
        f.pildora->setCursor(Qt::PointingHandCursor);
        f.pildora->setFixedWidth(84);
        f.nombre->setObjectName(QStringLiteral("nombreOpcion"));
        f.nombre->setPlaceholderText(QStringLiteral("Ej: Extra queso"));
        f.nombre->setAccessibleName(QStringLiteral("Opción"));
        f.nombre->setText(_estado.opciones[i].nombre);
        theme::aplicarEstilo(f.nombre, theme::Estilo::campo);
        f.precio->setObjectName(QStringLiteral("precioOpcion"));
        f.precio->setPlaceholderText(QStringLiteral("0.00"));
        f.precio->setAccessibleName(QStringLiteral("+Precio"));
        f.precio->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        f.precio->setText(_estado.opciones[i].precio);
        theme::aplicarEstilo(f.precio, theme::Estilo::campo);
        f.quitar = botonIconoCatalogo(QStringLiteral("quitarOpcion"), "delete_outline", Rol::peligro,
                                      QStringLiteral("Quitar opción"));
        h->addWidget(f.pildora);
        h->addWidget(f.nombre, 5);
        h->addWidget(f.precio, 3);
        h->addWidget(f.quitar);
        _listaFilas->addWidget(w);
        connect(f.pildora, &QPushButton::clicked, this, [this, i] {
            _estado.opciones[i].activo = !_estado.opciones[i].activo;
            pintarPildora(i);
        });
        // textEdited fires only for the user's typing, not for setText, so filling the fields
        // above doesn't write back into the state.
        connect(f.nombre, &QLineEdit::textEdited, this,
                [this, i](const QString& t) { _estado.opciones[i].nombre = t; });
        // Enter in the name moves on to the price. The pointer is copied into the handler because
        // f is local to this loop pass.
        connect(f.nombre, &QLineEdit::returnPressed, f.precio, [p = f.precio] { p->setFocus(); });
        connect(f.precio, &QLineEdit::textEdited, this,
                [this, i](const QString& t) { _estado.opciones[i].precio = t; });
        // After the erase, later options move down by one, so the rebuild has to follow directly
        // to give each row its new index.
        connect(f.quitar, &QToolButton::clicked, this, [this, i] {
            _estado.opciones.erase(_estado.opciones.begin() + static_cast<std::ptrdiff_t>(i));
            reconstruirFilas();
        });
        // The row is stored before it is painted, since pintarPildora looks it up in _filas.
        _filas.push_back(f);
        pintarPildora(i);
    }
}

// Checks the state and emits the finished group; it doesn't save anything. While a save runs it
// returns at once, so a second call can't start another one even if it doesn't come from the
// disabled button.
void GrupoModificadorForm::confirmar() {
    if (_ocupado) {
        return;
    }
    _error->hide();
    const auto error = _estado.errorAlConfirmar();
    if (error) {
        // The name is the first thing errorAlConfirmar checks, so when it is blank the error is
        // about the name and belongs at that field. Errors about options have no single field here
        // and go to a snack bar.
        if (_estado.nombre.trimmed().isEmpty()) {
            _nombre->mostrarError(*error);
            _nombre->linea()->setFocus();
        } else {
            SnackBar::show(this, *error, SnackBar::Kind::error, 4000);
        }
        return;
    }
    // The existing group supplies the id to keep, and nuevoUuid supplies ids for whatever has
    // none. The state isn't changed by this, so the user's input is still there if the save fails.
    emit confirmado(_estado.construir(_idNegocio, _existente, nuevoUuid));
}

// The signal goes out last, when the flag and the button already show the new state. The sheet
// listens to it to decide whether it may be dismissed.
void GrupoModificadorForm::setOcupado(bool ocupado) {
    _ocupado = ocupado;
    _guardar->setEnabled(!ocupado);
    _guardar->setText(ocupado ? QStringLiteral("Guardando…") : QStringLiteral("Guardar grupo"));
    emit ocupadoCambiado(ocupado);
}

// The label above the save button keeps the message until the next confirmar hides it, while the
// snack bar announces it as well.
void GrupoModificadorForm::mostrarErrorGuardado(const QString& error) {
    const QString texto = QStringLiteral("Error al guardar: ") + error;
    _error->setText(texto);
    _error->show();
    SnackBar::show(this, texto, SnackBar::Kind::error);
}

// Runs the caller's save for a confirmed group and calls alGuardar only when it succeeds. Without
// a save function the group counts as accepted straight away, and the form never becomes busy.
void guardarDesdeForm(GrupoModificadorForm* form, const domain::GrupoPersonalizacion& grupo,
                      const GrupoModificadorSheet::Guardar& guardar,
                      std::function<void(const domain::GrupoPersonalizacion&)> alGuardar) {
    if (!guardar) {
        if (alGuardar) {
            alGuardar(grupo);
        }
        return;
    }
    // The form is marked busy before the save is called, so the button is disabled and the sheet
    // held open by the time the write starts.
    form->setOcupado(true);
    // The group is copied into the handler because the reference passed in may not last until the
    // write ends. An empty result means success; a text is the error to show.
    alTerminarFuturo(form, guardar(grupo), [form, grupo, alGuardar](const std::optional<QString>& error) {
        // The busy state ends on both outcomes, before alGuardar runs, so the sheet is dismissible
        // again when the success path finishes it.
        form->setOcupado(false);
        if (error) {
            form->mostrarErrorGuardado(*error);
        } else if (alGuardar) {
            alGuardar(grupo);
        }
    });
}

// Opens the form in a sheet and returns it to the caller. listo receives the group after a
// successful save, or an empty value when the sheet closes without one.
GrupoModificadorForm* GrupoModificadorSheet::show(QWidget* contexto, const QString& idNegocio,
                                                  const std::optional<domain::GrupoPersonalizacion>& existente,
                                                  Guardar guardar, Listo listo) {
    auto* form = new GrupoModificadorForm(idNegocio, existente, true);
    BottomSheet::Options opciones;
    opciones.maxWidth = 560;
    opciones.maxHeightFactor = 0.9;
    // The close handler and the save handler share this flag, and both outlive this call, so it
    // lives on the heap with shared ownership.
    auto hecho = std::make_shared<bool>(false);
    auto* hoja = BottomSheet::show(contexto, form, opciones, [listo, hecho](const QVariant&) {
        if (!*hecho && listo) {
            listo(std::nullopt);
        }
    });
    // The handlers below hold a guarded pointer, which turns null if the sheet is destroyed first,
    // and they check it before each use.
    QPointer<BottomSheet> sheet(hoja);
    // A write that runs holds the sheet open; a failed one leaves it closable again.
    QObject::connect(form, &GrupoModificadorForm::ocupadoCambiado, form, [sheet](bool ocupado) {
        if (sheet) {
            sheet->setDismissible(!ocupado);
        }
    });
    QObject::connect(form, &GrupoModificadorForm::cerrarPedido, form, [sheet] {
        if (sheet) {
            sheet->dismiss();
        }
    });
    QObject::connect(form, &GrupoModificadorForm::confirmado, form,
                     [form, sheet, guardar, listo, hecho](const domain::GrupoPersonalizacion& grupo) {
                         // The flag is set before finish, because closing the sheet runs the close
                         // handler, which would otherwise call listo a second time with an empty
                         // value.
                         guardarDesdeForm(form, grupo, guardar,
                                          [sheet, listo, hecho](const domain::GrupoPersonalizacion& guardado) {
                                              *hecho = true;
                                              if (listo) {
                                                  listo(guardado);
                                              }
                                              if (sheet) {
                                                  sheet->finish();
                                              }
                                          });
                     });
    return form;
}

} // namespace korvel::ui
